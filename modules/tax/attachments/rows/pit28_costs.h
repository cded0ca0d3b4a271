// The year's costs of a lump-sum taxpayer's business gathered from the
// other books of the working year: the purchase positions, the salaries
// with the employer's contributions, the civil contracts with their
// contributions and the internal vouchers.  Each table is opened for the
// call (a table the caller holds open is used where it stands and put back)
// and a table that cannot be opened adds nothing.
#pragma once

// The costs summed and shown in the information box "Obliczenie kosztów";
// the total.
double ComputePit28Costs();

// The cost of the purchase positions: the net of an invoice (FV, MP), with
// half the VAT of a half-deductible one, of a correction (FK) its
// correction net, with the part of its VAT that is not deducted, each
// times the share of the expense kind (7: 75 %, 8: 20 %); of a bill
// correction (RK) its net and VAT pair; of a bill (RA) or a flat-rate
// farmer's invoice (FR), whose VAT is not deducted, the gross times the
// same share.
double SumPurchaseCosts();
// The salaries (gross with allowances less deductions, and the employer's
// contributions) and the contracts (gross with the costs, and the
// contributions) dated in the working year, added to the two totals; 0.
int SumSalaryCosts(double* gross, double* contributions);
int SumContractCosts(double* gross, double* contributions);
// The sum of the internal vouchers.
double SumVoucherCosts();
