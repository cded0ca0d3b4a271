// Renumbering ("sorting") of the ledger: entries numbered again in date
// order, entries of one date in the order they were added, optionally
// restarting at a start number in chosen months; every new number and date
// goes into the entry's source document and cash link.
#pragma once

// The sort window of Alt+F7 (fromCurrent 1: the current entry keeps its
// number and the months from its own on are offered) or Alt+F8 (0: the
// whole year); the start numbers typed are kept also when the window is
// left with Esc.  The renumbering's result, or 0 when nothing ran.
int LedgerSortWindow(int fromCurrent);
// Renumbers the ledger (locked by the caller); 0 when done or empty, -1 at
// a failure (the entries written so far keep their numbers).
int RenumberLedger(const long* startNumbers, int fromCurrent);
// NUM of records 1 to 12 of the totals table.  0, or -1.
int ReadMonthStartNumbers(long* numbers);
int WriteMonthStartNumbers(const long* numbers);
// Alt+F7 / Alt+F8 of the browse after its question: the whole ledger
// locked around the sort window, then the browse back in its month order
// from the top.  0.
int RenumberLedgerKey(int fromCurrent);
