// The PIT-28 computation of the working years from 2013: every derived box
// of the current return (AnnualReturnsBinding) and of its amounts row
// (ReturnAmountsBinding) recomputed in their record buffers from the
// amounts entered or taken over and from the return's PIT/O and PIT/D
// rows.  Nothing is written to disk here.
#pragma once

// The revenue of lines 1 and 2 of section D with the additions to revenue
// spread over them: the nine rates 3 % to 17 % of the own business and
// their total, then those of the partnerships.
struct Pit28RateRevenues {
  double own[9] = {};
  double ownTotal = 0;
  double partnership[9] = {};
  double partnershipTotal = 0;
};

// Variant 26 (from 2023): fills `revenues` (may be null) on the way.
void ComputePit28V26(Pit28RateRevenues* revenues);
void ComputePit28V26();
// Variant 25 (2022): no additions, the E.4 deductions not limited, the
// increases and decreases those of the PIT/WZR attachment.
void ComputePit28V25();
// Variant 24 (2021): no 12 % and 14 % lines, the e-Toll relief spread over
// the business revenue but the art. 17 revenue at 2 %, the health
// contribution deducted from the lump sum up to it.
void ComputePit28V24();
// Variants 21 to 23 (2018 to 2020, PIT-28 and PIT-28S): eight rates from
// 2 % to 20 %, the column 6 revenue deducted and taxed by its rates, the
// PIT/WZR decreases and increases (2020) over the six business rates, the
// 8.5 % one by its business part only; the lump sum not below 0.
void ComputePit28V23();
// Variants 17 to 20 (up to 2017): the rates of 2018 without 12.5 %, the 2 %
// row from 2016, the housing deductions of this year and those left for
// later years; the lump sum not below 0.
void ComputePit28V20();

// The additions to revenue (amounts O116) spread over the own-business and
// partnership revenue of the current return in proportion to it; the
// stored amounts stay as they are.
Pit28RateRevenues ApportionRevenueAdditions();

// The revenue with additions of the current return, computed afresh for
// the e-declaration and the print of variant 26, and the last result.
const Pit28RateRevenues& ComputePit28RateRevenues();
const Pit28RateRevenues& Pit28RateRevenuesNow();

// Losses, social contributions and the PIT/O part B deductions (O46 + O47
// + O48) of the current return.
double SumPit28RevenueDeductions();
double SumPit28RevenueDeductionsV25();
