// " Korekty koszt ": the cost-corrections register of the purchases entered
// into the tax book and not paid within 90 days of their payment date,
// rebuilt from the purchase registers of the working year and of up to
// three years before and from their payments in the cash book, then shown
// in the register browse the ledger uses too.
#pragma once

// The menu item: 0, or -1 when the register or the cash book cannot be
// made or opened.  Refused for a firm posting to the lump-sum register,
// and while another station has the register open.
int CostCorrectionsMenuItem(int parameter);

// The rows of the purchases of `year` (documents and positions of that
// year open in PurchasesBinding and PurchaseItemsBinding, the register and
// the cash book open): 0 when at least one row was written, 1 when none,
// -1 on a failure of the position sums or of a write.
int ComputeCostCorrections(int year);
