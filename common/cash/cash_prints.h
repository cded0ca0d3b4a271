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
// " Suma ": the summary of the entries the filters accept, after the filter
// window; returns after redrawing the list.
int PrintCashSummary(FilterDefinition* filters);
