// The column-report engine and the ledger's character prints.  The engine
// drives a report line by line through five callbacks (first-page header,
// next-page header, row, page footer, final summary), breaks pages and
// keeps four sets of sums.  The ledger's monthly, quarterly and yearly
// prints in the variant "- Znakowy" are its layouts of 131 characters (a
// narrow sheet) and 220 characters (a wide one); the revenue register's
// character prints use the engine with their own callbacks.
#pragma once
#include <cstdint>

#include "main/books/column_pages.h"

// ---- the ledger's character prints (on an open print job) -------------------------
// Each recomputes the month totals first (over the ledger readers' view),
// sets the top and left margins to 0 and runs the engine with output kind
// 1.  0, or -1 when the totals or the ledger could not be read.

// Month 1..12, or quarter 1..4 with `quarterly` set.
int PrintLedgerPeriodNarrow(int number, int quarterly);  // 131 characters
int PrintLedgerPeriodWide(int number, int quarterly);    // 220 characters
int PrintLedgerYearNarrow();
int PrintLedgerYearWide();

// The wide-amount switch of the older form (working years before 2016):
// 1 when the month-total rows 1..lastMonth sum above 99,999,999.99 in
// sales, other revenue or purchases, or above their column's limit in the
// others (the character prints allow 99,999,999.99 also in the old column,
// wages and other expenses and 9,999,999.99 in incidental costs; the page
// prints, `pagePrint` set, 9,999,999.99 in all four).  Always 1 from 2016.
// -1 when a row cannot be read.
int LedgerWideAmounts(int lastMonth, int pagePrint);
