// The yearly sales structure (Q5VATR.DBF, one record per year): taxed and
// exempt sales, the share of taxed sales in whole per cent, the input VAT
// charged, deducted and deductible for other purchases, investments and
// real estate, and the corrections that follow from them in the later
// years; with the browse of " Kor.rok ".
#pragma once
#include <cstdint>

// The share in per cent rounded up to a whole per cent (after rounding to
// two decimals); in working years before 2011 below 2 becomes 0 and above
// 98 becomes 100.
int RoundSharePercent(double percent, int workingYear);
// The share of taxed sales T in T + E: 100 with no exempt sales, 0 without
// taxed sales.
int SetSharePercent(double taxed, double exempt, int workingYear);
// 0 when |base| * 0.0001 exceeds |v|, else v rounded to grosze.
double CorrectionOrZero(double v, double base);

// Computes the year's record from the VAT returns of that year into the
// record buffer of the open Q5VATR.DBF; with the write flag it writes it
// (appending the year when missing) and recomputes the corrections of the
// earlier years.  0 (also when no returns table was found: "Brak danych."),
// -1 when a write fails.
int ComputeSalesStructureYear(int year, int writeFlag);
// The year's record computed and written from the returns as saved, with the
// returns table of R closed for the time of it (the computation opens the
// returns tables of the year itself) and opened again on record RECNO (no
// table bound to R when that fails); Q5VATR.DBF is opened and closed here.
struct VatReturnRecord;
void StoreSalesStructureOfYear(VatReturnRecord* r, int year, int kind, int32_t recno);
// Rewrites the later-year corrections of up to nine earlier years from the
// share; 0 after nine years, -1 when it stopped at a missing year (or at
// 2003) or a write failed.
int RecomputeAssetCorrections(int year, int share);
// Closes Q5VATR.DBF when open.
void CloseVatDeductionRatioTable();

// The browse of the records (family 0 VAT-7, 1 JPK); 0.
int SalesStructureList(int family);
