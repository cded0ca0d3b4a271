#include "common/decl/tax_year.h"

namespace {

constexpr TaxScaleRates kScaleUntilJune2022{120000, 0.17, 0.32, 5100};
constexpr TaxScaleRates kScaleFromJuly2022{120000, 0.12, 0.32, 3600};
constexpr TaxScaleRates kNoScale{0, 0, 0, 0};

constexpr TaxReductionBands kBands2017{1188, 6600, 11000, 556.02, 0.18, 15395.04, 85528, 127000, 0.32};
constexpr TaxReductionBands kBands2018{1440, 8000, 13000, 556.02, 0.18, 15395.04, 85528, 127000, 0.32};
constexpr TaxReductionBands kBands2019{1420, 8000, 13000, 548.30, 0.1775, 15181.22, 85528, 127000, 0.32};
constexpr TaxReductionBands kBands2020{1360, 8000, 13000, 525.12, 0.17, 14539.76, 85528, 127000, 0.32};

constexpr AdvanceScaleRates kAdvance18{0.18, 556.02, 15395.04};
constexpr AdvanceScaleRates kAdvance1775{0.1775, 548.30, 15181.22};
constexpr AdvanceScaleRates kAdvance17{0.17, 525.12, 14539.76};
constexpr AdvanceScaleRates kNoAdvance{0, 0, 0};

constexpr MiddleClassRelief kMiddleClass2022{68412, 102588, 133692, 0.0668, 4566, 9829, 0.0735, 0.17, 5};

// year, scale, early scale and its last month; the bands, advances, early
// advances and their end, advances by the table; PIT-0 limit, linear health
// cap, January health share, middle-class relief; the lump sum's health
// limits and factors, the joint rental limit and its first month; the IKZE
// limit of the self-employed; the standard employment costs and their
// maximum, the share of the tax for an organisation, the PIT-36 screens'
// amount limit
const TaxYearFigures kYears[] = {
    {2017, kNoScale, kNoScale, 0, &kBands2017, kAdvance18, kNoAdvance, 0, true, 0, 0, 0, nullptr, {}, {}, 0, 0, 0,
     {1335.00, 2002.05, 1668.72, 2502.56}, 2502.56, 0.01, 42764},
    {2018, kNoScale, kNoScale, 0, &kBands2018, kAdvance18, kNoAdvance, 0, true, 0, 0, 0, nullptr, {}, {}, 0, 0, 0,
     {1335.00, 2002.05, 1668.72, 2502.56}, 2502.56, 0.01, 42764},
    {2019, kNoScale, kNoScale, 0, &kBands2019, kAdvance1775, kAdvance18, 9, false, 0, 0, 0, nullptr, {}, {}, 0, 0, 0,
     {1751.25, 2626.54, 2151.54, 3226.92}, 3226.92, 0.01, 42764},
    {2020, kNoScale, kNoScale, 0, &kBands2020, kAdvance17, kNoAdvance, 0, false, 0, 0, 0, nullptr, {}, {}, 0, 0, 0,
     {3000, 4500, 3600, 5400}, 5400, 0.01, 85528},
    {2022, kScaleFromJuly2022, kScaleUntilJune2022, 5, nullptr, kNoAdvance, kNoAdvance, 0, false, 85528, 8700, 0.75,
     &kMiddleClass2022, {60000, 300000}, {0.6, 1.0, 1.8}, 200000, 0, 0, {3000, 4500, 3600, 5400}, 5400, 0.015, 85528, 100000},
    {2023, kScaleFromJuly2022, kNoScale, 0, nullptr, kNoAdvance, kNoAdvance, 0, false, 85528, 10200, 0, nullptr,
     {60000, 300000}, {0.6, 1.0, 1.8}, 200000, 7, 12483.00, {3000, 4500, 3600, 5400}, 5400, 0.015, 85528, 100000},
    {2024, kScaleFromJuly2022, kNoScale, 0, nullptr, kNoAdvance, kNoAdvance, 0, false, 85528, 11600, 0, nullptr,
     {60000, 300000}, {0.6, 1.0, 1.8}, 200000, 1, 14083.20, {3000, 4500, 3600, 5400}, 5400, 0.015, 85528, 100000},
    {2025, kScaleFromJuly2022, kNoScale, 0, nullptr, kNoAdvance, kNoAdvance, 0, false, 85528, 12900, 0, nullptr,
     {60000, 300000}, {0.6, 1.0, 1.8}, 200000, 1, 15611.40, {3000, 4500, 3600, 5400}, 5400, 0.015, 85528, 100000},
    {2026, kScaleFromJuly2022, kNoScale, 0, nullptr, kNoAdvance, kNoAdvance, 0, false, 85528, 14100, 0, nullptr,
     {60000, 300000}, {0.6, 1.0, 1.8}, 200000, 1, 16956.00, {3000, 4500, 3600, 5400}, 5400, 0.015, 85528, 100000},
};

}  // namespace

const TaxYearFigures* TaxFiguresOfYear(int year) {
  const TaxYearFigures* found = nullptr;
  for (const TaxYearFigures& f : kYears)
    if (f.year <= year) found = &f;
  return found;
}

const TaxYearFigures* TaxFiguresOfYearOrFirst(int year) {
  const TaxYearFigures* f = TaxFiguresOfYear(year);
  return f ? f : &kYears[0];
}

const TaxScaleRates* AdvanceScaleOfMonth(int year, int month) {
  const TaxYearFigures* f = TaxFiguresOfYear(year);
  if (!f || f->scale.threshold <= 0) return nullptr;
  return month <= f->earlyScaleLastMonth ? &f->earlyScale : &f->scale;
}

const TaxScaleRates& ScaleFromJuly2022() { return kScaleFromJuly2022; }
