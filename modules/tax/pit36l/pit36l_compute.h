// The PIT-36L computation: every derived box of the current return and its
// continuation row, from revenue to the tax to pay and the overpayment, by
// the form variant of the working year; the amounts collected from the
// return's attachment rows; the amounts carried from the partner's
// linear-tax advances.  Nothing is written to disk unless said so.
#pragma once

// The working year's computation (the row of the variants table).
void ComputePit36L();
// The computations of the variants: 20 (after 2022), 19 (2022), 18 (2021),
// 15 to 17 (2018-2020, PIT-36LS too) and the returns of 2013-2017.
void ComputePit36LV20();
void ComputePit36LV19();
void ComputePit36LV18();
void ComputePit36LV15To17();
void ComputePit36LOld();

// The totals of section K's four columns (N01 and N136, N143, N150, N157).
void SumPit36LSectionK();

// Section D of variants 19 and 20: each exempt revenue of a relief whose
// marker (the characters of `markers`, as edited) is not 'T' becomes 0, the
// three together at most the joint cap.
void CapExemptRevenue(const char* markers);

// The counts and amounts of the return's attachment rows re-added into the
// return (from 2018 / 2013-2017), recomputed, and the return and (from 2018)
// its continuation row written and flushed.  `markers` are the relief
// markers as edited (null: B04's).
void CollectPit36LAttachmentTotals(const char* markers);
void CollectPit36LAttachmentTotalsOld();

// The partner's linear-tax advances of the working year carried into the
// return (LinearTaxAdvancesBinding open, the partner current); with `ask`
// every value that would change is asked first.
void ImportPitLAdvances(int ask);
void ImportPitLAdvancesOld(int ask);
