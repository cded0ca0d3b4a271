// The ledger's revenue, purchase costs and other expenses summed per account
// of Q5KONT over the entries of the browse's view: each entry whole for its
// own account, or, with `split`, the entries posted from the VAT sales and
// purchase registers position by position for the positions' accounts.
// The sums and the filter's period go into the account rows.
#pragma once

struct TableScan;

// 0, or -1 on a table error or when there are no accounts ("Brak
// zdefiniowanych kont!").  `view` null: the browse's view, else the whole
// ledger.
int AccumulateLedgerByAccount(int split, TableScan* view = nullptr);
// The research and development amounts of the entries counted whole in the
// last run.
double AccountResearchSum();

// The amounts of the open positions' current record by ledger slot (1 to 3
// for a sales position, 1 to 8 for a purchase position) added into `slots`
// (index = slot); `documentRe5` is the sales document's RE5.
void SplitSalesItem(double* slots, int documentRe5);
void SplitPurchaseItem(double* slots);
