// The accounts' sums of a book and their grouped list: the sums and period
// of every account of Q5KONT are reset before a book adds into them, and
// the list of accounts with subtotals by account-number groups is built
// into a work table of this run (Q5KONTKS's layout, a name of its own).
// Shared by the ledger's and the revenue register's account summaries.
#pragma once

#include "common/tables/private_tables.h"

// Groupings of the list.
enum : int { kAccountsNoGroups = 0, kAccountsGroup1 = 1, kAccountsGroup2 = 2, kAccountsBothGroups = 3 };

// Over the open accounts table, locked by the caller: POC and KON of every
// account become the dates given (CCYYMMDD; null or blank: empty), PRZ,
// KOS and WYD 0.  0, or -1 when a row cannot be written.
int ResetAccountSums(const char* from, const char* to);

// Creates this run's work table (LedgerAccountTotalsBinding, its name in
// `name`) and appends, in account-number order, every account, the group
// rows the grouping asks for ("*" names, the group's prefix in the number)
// and the total row.  0, or -1 (the work table is dropped again).
int BuildAccountSummary(int grouping, char* name);
// Closes and removes the work table of BuildAccountSummary.
void DropAccountSummary(char* name);
