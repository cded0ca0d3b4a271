// The smaller actions of the ledger browse: the one-line prompts for a
// month or a quarter, the " Drukuj " items, the column reports of the ledger
// and of the cash-method register, the " Szukaj " items and the posting
// order " PK " of the current entry.
#pragma once
#include <cstdint>

// The prompts on the status line: the value, or 0 when left with Esc.
int AskLedgerPrintMonth(int defaultMonth);
int AskLedgerPrintQuarter(int defaultQuarter);
int AskLedgerSettlementMonth(int defaultMonth);
// The quarter of a month (1..4).
int QuarterOfMonth(int month);

// The " Drukuj " items: 1 monthly, 2 yearly, 3 tabulogram, 4 quarterly,
// 5 the cash-method register.
int LedgerPrintMenu(int kind);
int PrintLedgerTabulogram();
int PrintCashMethodRegister();
// The row routine of both column reports: a cancelled entry's amounts are
// blanked in the record buffer (nothing is written).  0.
int BlankCancelledAmounts(void* table);
// The date cells of the cash-method registers' column reports: the full
// date in 10 characters, blanks for an empty date.
struct TabuColumn;
struct TabuValue;
int FullDateCell(TabuColumn* column, TabuValue* value);

// " Wzorzec " / " Pozycja ": 1 document number, 2 contractor, 3 description,
// 4 entry number.  0, or -1 on an error.
int SearchLedgerPattern(int kind);
// " Porządek ": 1 document number, 2 contractor, 3 description.
int SeekLedgerInOrder(int kind);

// " PK ": the posting orders of the current entry (revenue and costs).
int PostingOrderForEntry(int parameter);

