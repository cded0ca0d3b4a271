// The printout of one issue or goods-in document: 131 columns, the two
// parties, the positions with their running totals carried over from page
// to page, the footer with the price basis.
#pragma once

// The pointed document of the register of `kind` (1 issue, 2 goods-in):
// the price basis and the net or gross mode from the options (asked when
// they say "PYTAJ"), then the print.  0.
int PrintStockDocument(int kind);
// The print itself (mode 2 gross, else net): 0, or -1 when nothing was
// printed (" Pusta ewidencja sprzedaży!" for a document without
// positions) or the print failed.
int PrintIssueDocument(int mode);
int PrintGoodsInDocument(int mode);
