// " Konta " of the revenue register's " Statystyka ": the revenue of the
// filtered register summed per account of Q5KONT, listed in the ledger's
// grouped account list.
#pragma once

// The item: the filter window, the grouping, the sums and the list.  0.
int AccountRevenueItem(int parameter = 0);
// The sums over the browse's view (or the whole register): every account's
// period from the date filters and its PRZ grown by the revenue of its
// entries (HAN + PRO + USL + NIE + UIN + WZA; for an entry of the VAT sales
// register the values of its document's positions of book columns 7 and
// 8, each on its position's account).  0, or -1 ("Brak zdefiniowanych
// kont!" when there is no account).
int RecomputeAccountRevenue();
