// The rows of the account structure list: the source rows of Q5KONTE (one
// per ledger account, built by the caller) copied in account-number order
// into Q5KONTES, with subtotal rows of the synthetic accounts between the
// groups.  The VAT registers' totals and the retail receipts module build
// their account structure lists with it.
#pragma once

// Grouping of the subtotals: 0 none ("1. BEZ GRUP"), 1 by the first
// character of the account number ("2. GRUPA 1"), 2 by its first three
// characters ("3. GRUPA 2"), 3 both ("4. GRUPA 1 i 2").
enum AccountGrouping : int {
  kGroupNone = 0, kGroupLevel1 = 1, kGroupLevel3 = 2, kGroupBoth = 3,
};

// Appends to the open target table (AccountStructureSumBinding) every row
// of the open source table (AccountStructureBinding, read in NUM order):
// its name, number and four amounts (NET, VAT, NIV, BRU).  With level-3
// grouping a change of the first three characters of the number appends
// the subtotal of the group that ended, numbered by those characters and
// '*' to the field's end; with level-1 grouping a change of the first
// character appends the level-1 subtotal after it.  After the last row the
// subtotals of the last group follow by the same rules.  A subtotal's name
// is all '*'.  An empty source appends nothing.  0, or -1 when a table is
// not open or an append failed.
int BuildAccountStructureRows(int grouping);
