// The ledger's prints for a month ("Miesięczny"), a quarter ("Kwartalny")
// and the year ("Roczny").  The graphic variants compose the statutory
// ledger form page by page in a page image of 268-character lines (column
// heading, a block of lines per entry, page sums and amounts carried over)
// and send it whole, in two halves, or turned sideways; the character
// variant runs the column reports of ledger_report.h.  A text copy of every
// printed page goes to the work file "Kpirgr.$MC", "Kpirgr.$KW" or
// "Kpirgr.$RO" in the current data folder.
//
// The ledger (OpenLedgerTable) and its totals (OpenLedgerTotalsTable) must
// be open, the ledger locked by the caller for the print (the print menu).
#pragma once

enum : int { kLedgerPageWidth = 268 };

// Month 1..12, or quarter 1..4 with `quarterly` set: starts the print job
// (report key "KSK" quarterly, "KSI" monthly, title "Księga", variants
// "- Graficzny 1 str.", "- Graficzny 2 str.", "- Znakowy"), prints, and
// always ends the job.  0, or -1 when refused or failed.
int PrintLedgerPeriod(int number, int quarterly);
// The yearly print (report key "KSR").
int PrintLedgerYear();

// The graphic compositions on an open job (Printer.variant 0 or 1).  0, or
// -1 when a table operation or the output fails.
int ComposeLedgerPeriodPages(int number, int quarterly);
int ComposeLedgerYearPage();
