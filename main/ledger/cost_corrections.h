// The cost corrections of documents not paid within 90 days of their due
// date: the register is built afresh from the entries of the browse's view
// and their payments in the cash book, with a summary row per month, and
// then opened.
#pragma once

// " Korekty kosztów ": the ledger browse's result after it, 0 when the
// register options cannot be loaded, -1 when the register or the cash book
// cannot be made or opened.
int GenerateCostCorrections(int parameter = 0);
// The building alone, over the open ledger and cash book, into the open
// register: 1 when at least one decrease row was written, 0 when none, -1
// on a failure.  `view` walks the entries (null: the whole ledger).
struct TableScan;
int BuildCostCorrections(TableScan* view);
