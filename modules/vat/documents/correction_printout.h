// The printout of a sales correction (kinds FK and RK): every corrected
// position in three rows (before, the change, after), the correction's
// totals by VAT rate, its reason, the amount to pay or to return and the
// buyer's confirmation of receipt.  Polish only.
#pragma once

// `priceMode` 1 net prices, 2 gross prices.  1 printed, 0 nothing printed
// (the job did not start, or a position was entered by an older version of
// the program), -1 the document has no positions.
int PrintSalesCorrection(int kind, int priceMode, int registerKind);
