// The printouts of the cash book: the cash voucher of a KP or KW entry
// (ORYGINAŁ and KOPIA, two vouchers to a page), the statement page of a bank
// statement entry and the summary of the filtered entries by account.  They
// read the current entry of the open cash book and the firm's name and
// address from the taxpayer table, which they open when it is not open and
// close again afterwards.
#pragma once

struct FilterDefinition;

// " Dokument ": the statement page for a statement entry, else the voucher.
// 0.
int PrintCashDocument(int ignored);
// The voucher of the current entry; 0, or -1 when printing failed.
int PrintCashVoucher();
// The statement page of the current entry; 0.
int PrintCashStatement();
// What the summary sums, by its rows: 0 cash, 1 the basic account, 2-5
// the auxiliary accounts, 6 other accounts.
struct CashAccountSums {
  double income[7];
  double expense[7];
};
// Sums the entries of the open cash book that the filters (null: all)
// accept: KP into the cash row's income, KW with the sign turned into its
// expense, a statement entry of account type 1 to 6 into that account's
// row by its sign; sums of advances and other account types are left out.
// The table's tag and record are kept.
void SumCashEntries(FilterDefinition* filters, CashAccountSums* sums);
// " Suma ": the summary of the entries the filters accept, after the filter
// window; returns after redrawing the list.
int PrintCashSummary(FilterDefinition* filters);
