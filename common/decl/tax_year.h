// The income-tax figures that change with the law each year: the tax
// scale with its thresholds, rates and tax-reducing amount, the reliefs'
// limits and the caps of the deductions, one row per year (a new year is
// a new row).  The minimum wages, the owners' minimum health bases and the
// average-wage bases stay in the payroll year table (payroll_params.h):
// each value has one place.
#pragma once
#include <cstdint>

// A progressive scale of two brackets: the lower rate up to the threshold,
// the higher rate above it; the tax-reducing amount lowers the tax of the
// year.
struct TaxScaleRates {
  double threshold;       // 120000
  double lowRate;         // 0.12
  double highRate;        // 0.32
  double reducingAmount;  // 3600
};

// The tax-reducing amount of the years 2017 to 2021, which fell with the
// income: `a` up to `l1`, falling to `b` at `l2`, `b` up to the scale's
// threshold, falling to 0 at `zeroAt`; the lower rate, the tax of the
// threshold's income and the higher rate above it.
struct TaxReductionBands {
  double a, l1, l2, b;
  double rate;
  double taxAtThreshold;
  double threshold;  // 85528
  double zeroAt;     // 127000
  double highRate;   // 0.32
};

// The advances of the years 2017 to 2021 on the cumulative base: the lower
// rate less the reduction up to the threshold, the tax of the threshold
// plus the higher rate above it.
struct AdvanceScaleRates {
  double rate;
  double reduction;
  double taxAtThreshold;
};

// The middle-class relief of the first months of 2022: the revenue exempt
// on an income between `from` and `to` (rising up to `middle`, falling
// after it), divided by the rate of the scale of those months.
struct MiddleClassRelief {
  double from, middle, to;
  double riseRate, riseConstant;   // (income x riseRate - riseConstant) / divisor
  double fallConstant, fallRate;   // (fallConstant - income x fallRate) / divisor
  double divisor;
  int32_t lastMonth;               // the advances of months 1 to lastMonth take it
};

struct TaxYearFigures {
  int32_t year;
  // From 2022: the year's scale (in 2022 the one from July); in 2022 the
  // scale of the first months too, which the advances of months 1 to
  // earlyScaleLastMonth and the tax of the year by the year's own scale
  // take.
  TaxScaleRates scale;
  TaxScaleRates earlyScale;
  int32_t earlyScaleLastMonth;  // 0: no early scale
  // 2017 to 2021: the tax of the year and the advances.  With
  // advanceByTable the advances read the tax-scale table of the year; in
  // 2019 the advances of the months before earlyAdvanceUntil (quarters:
  // before its quarter) took earlyAdvance.
  const TaxReductionBands* bands;
  AdvanceScaleRates advance;
  AdvanceScaleRates earlyAdvance;
  int32_t earlyAdvanceUntil;  // first month of `advance`; 0: the whole year
  bool advanceByTable;
  // The revenue exempt under the PIT-0 reliefs (from 2022), at most.
  double pit0Limit;
  // The linear taxpayer's health contributions deductible in a year, at
  // most (from 2022).
  double linearHealthDeductionCap;
  // The January health base of the tax-scale and linear taxpayers as a
  // share of the year's average-wage base (2022 only), 0: the minimum base
  // of the payroll year table.
  double januaryHealthBaseShare;
  const MiddleClassRelief* middleClass;
  // The lump-sum health contribution (from 2022): the revenue less the
  // contributions up to limit 1 (a limit itself belongs to the lower tier)
  // takes factor 1 of the average-wage base, up to limit 2 factor 2, above
  // it factor 3.
  double lumpSumHealthLimits[2];
  double lumpSumHealthFactors[3];
  // The lump sum's private rental shared with the spouse: the higher rate
  // above this limit, from this month of the year (0: not in force).
  double jointRentalLimit;
  int32_t jointRentalFirstMonth;
  // The most a self-employed person may pay into an IKZE in the year (from
  // 2023 the PIT/O editor's hint; 0 before).
  double ikzeLimit;
  // The standard costs of employment that the PIT-36 screens offer: one
  // employment, several, one with commuting, several with commuting; and
  // the maximum above which a typed amount is warned about.
  double employmentCosts[4];
  double employmentCostsMax;
  // The share of the tax due that may go to a public-benefit organisation.
  double taxTransferShare;
  // The amount limit of the PIT-36 entry screens (an income row's second
  // correction above it is warned about).
  double pit36ScreenLimit;
  // The lump sum's private rental of one person: the higher rate above it
  // (from 2022; 0 before).
  double singleRentalLimit;
};

// The row of the year, or of the last year before it; null before the
// first row (2017), whose years take the tax-scale table.
const TaxYearFigures* TaxFiguresOfYear(int year);
// The same, the first row for the years before it.
const TaxYearFigures* TaxFiguresOfYearOrFirst(int year);
// The scale of the advance of a month from 2022 (in 2022 the early scale
// of its first months); null before 2022.
const TaxScaleRates* AdvanceScaleOfMonth(int year, int month);
// The scale in force from July 2022: 12 % and 32 %.
const TaxScaleRates& ScaleFromJuly2022();
