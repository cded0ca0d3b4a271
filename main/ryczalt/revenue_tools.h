// The tools of the revenue register browse: the renumbering month by month
// with its start numbers, the searches of " Szukaj " and the period prompts.
#pragma once

// Alt+F7 (from the current entry, `fromCurrent` set) and Alt+F8 (the whole
// register from 1): the start-number window, then the renumbering; the
// caller holds the register's lock.  0, or -1.
int RunRevenueRenumbering(int fromCurrent);
// The renumbering proper, without its window: in date order from the
// current entry (its own LPO first) or from the first entry (number 1),
// restarting at a month's start number; the working year goes into every
// revenue date and the source documents get the new number and date.  The
// source tables are opened and locked here.  0, or -1 at a failure.
int RenumberRevenueEntries(int fromCurrent, const long startNumbers[12]);

// " Wzorzec " (kind 1, NUM) and " Pozycja " (kind 2, LPO).
int SearchRevenuePattern(int kind);
// " Porządek ": seek of a document number in the NUM order.
int SearchRevenueByNumber(int parameter);

// The prompts; the value, or 0 when left with another key than Enter.
int AskRevenueSettlementMonth(int defaultMonth);
int AskRevenuePrintMonth(int defaultMonth);
int AskRevenuePrintQuarter(int defaultQuarter);
