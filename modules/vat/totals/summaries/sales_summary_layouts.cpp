// The layout tables of the sales summaries (see sales_summary_layouts.h).
#include "modules/vat/totals/summaries/sales_summary_layouts.h"

#include "modules/vat/registers/vat_resources.h"

namespace {

// The number is the highest slot shown; slots are printed from 1, so slot 0 has no row.
constexpr SplitRows kLedgerSlots{3};   // "sprzedaż", "inne", "wyn. w nat."
constexpr SplitRows kLumpSum2022{9};   // the nine lump-sum rates from 2022
constexpr SplitRows kLumpSum2021{8};
constexpr SplitRows kLumpSum2020{7};

// One row for each pair of register and book. The last split row must fit the page: with 9 rates
// and corrections at row 25 the split takes rows 32 to 40 of 42.
const SalesLayout2024 kLayouts2024[] = {
    {1, true, {VatResource<178>, 104, 30}, kLedgerSlots, 4, 6,
     {{1, 14, 21}, {5, 29, 36}, {7, 44, 51}, {8, 59, 66}, {2, 74, 81}, {}}, 89,
     19, {{3, 14, 21}, {4, 29, 36}, {}}, 44, 89},
    {1, false, {VatResource<180>, 104, 42}, kLumpSum2022, 4, 6,
     {{1, 14, 21}, {5, 29, 36}, {7, 44, 51}, {8, 59, 66}, {2, 74, 81}, {}}, 89,
     25, {{3, 14, 21}, {4, 29, 36}, {}}, 44, 89},
    {2, true, {VatResource<179>, 89, 30}, kLedgerSlots, 4, 6,
     {{11, 14, 21}, {10, 29, 36}, {9, 44, 51}, {6, 59, 66}, {}, {}}, 74,
     19, {{3, 14, 21}, {}, {}}, 0, 74},
    {2, false, {VatResource<181>, 89, 42}, kLumpSum2022, 4, 6,
     {{11, 14, 21}, {10, 29, 36}, {9, 44, 51}, {6, 59, 66}, {}, {}}, 74,
     25, {{3, 14, 21}, {}, {}}, 0, 74},
};

// The year ranges are inclusive and must not overlap within a register and book. The rows move
// with the split: with 9 rates the corrections split takes rows 27 to 35, the lower box counts in
// row 42 and its amounts end in row 47 of 49.
const SalesLayoutBefore2024 kLayoutsBefore2024[] = {
    {true, 1, 0, 2023, {VatResource<25>, 104, 38}, kLedgerSlots, 15, 31},
    {true, 2, 0, 2023, {VatResource<138>, 104, 38}, kLedgerSlots, 15, 31},
    {false, 1, 0, 2020, {VatResource<26>, 104, 47}, kLumpSum2020, 19, 40},
    {false, 1, 2021, 2021, {VatResource<164>, 104, 47}, kLumpSum2021, 19, 40},
    {false, 1, 2022, 2023, {VatResource<172>, 104, 49}, kLumpSum2022, 20, 42},
    {false, 2, 0, 2020, {VatResource<139>, 104, 47}, kLumpSum2020, 19, 40},
    {false, 2, 2021, 2021, {VatResource<165>, 104, 47}, kLumpSum2021, 19, 40},
    {false, 2, 2022, 2023, {VatResource<173>, 104, 49}, kLumpSum2022, 20, 42},
};

}  // namespace

const SalesLayout2024& SalesSummaryLayout2024(int registerKind, bool ledger) {
  for (const SalesLayout2024& l : kLayouts2024)
    if (l.registerKind == registerKind && l.ledger == ledger) return l;
  return kLayouts2024[0];
}

const SalesLayoutBefore2024& SalesSummaryLayoutBefore2024(int registerKind, bool ledger, int year) {
  // The first match wins: register 1, lump sum, 2021 passes over the row ending in 2020 and takes
  // the one with 8 rates.
  for (const SalesLayoutBefore2024& l : kLayoutsBefore2024)
    if (l.registerKind == registerKind && l.ledger == ledger && year >= l.fromYear && year <= l.toYear) return l;
  return kLayoutsBefore2024[0];
}
