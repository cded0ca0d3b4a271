// The rows by VAT rate of the document printouts (see rate_rows.h).
#include "common/docprint/rate_rows.h"

#include "common/docprint/print_page.h"
#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace docprint {

namespace {

constexpr unsigned kMsgReverseCharge = 158;  // "odwrotne obciążenie"

// Each slot from 0 to 14 occurs once, and the array order is the print order. Keep the entries
// equal to kRateRowCount: a shorter list would still compile, and its zero-filled tail would show
// slot 0 again as " zw.".
constexpr RateRow kRows[kRateRowCount] = {
    {5, kRateExempt, true},      {0, kRateBasic, true},      {11, kRateOfSlot, true},
    {1, kRateReduced1, true},    {12, kRateOfSlot, true},    {2, kRateReduced2, true},
    {13, kRateOfSlot, true},     {3, kRateRefund, true},     {14, kRateOfSlot, true},
    {8, kRateTaxi, true},        {4, kRateZero, true},       {9, kRateOfSlot, false},
    {10, kRateOfSlot, false},    {6, kRateNotSubject, true}, {7, kRateReverse, false},
};

}  // namespace

const RateRow* RateRows() { return kRows; }

// The range test comes before any indexing, so a slot outside the arrays counts as empty. The
// amounts are tested one by one: 0.004 counts as 0, but a slot with only VAT left in it is still
// filled.
bool RateSlotEmpty(const VatRateSums& sums, int slot) {
  if (slot < 0 || slot >= kRateSlots) return true;
  return ROUND(sums.net[slot], 2) == 0 && ROUND(sums.vat[slot], 2) == 0 && ROUND(sums.gross[slot], 2) == 0;
}

// The pointers lead into the static table, so they stay valid after `sums` is gone and must not be
// freed.
std::vector<const RateRow*> FilledRateRows(const VatRateSums& sums, bool shortList) {
  std::vector<const RateRow*> rows;
  for (const RateRow& row : kRows)
    if ((!shortList || row.inShortList) && !RateSlotEmpty(sums, row.slot)) rows.push_back(&row);
  return rows;
}

const char* RateRowLabel(const RateRow& row) {
  switch (row.column) {
    case kRateExempt: return " zw.";
    case kRateNotSubject: return " np.";
    case kRateReverse: return EnvFindString(MSGID(kMsgReverseCharge));
    default: return nullptr;
  }
}

// Only kRateOfSlot rows use the rate kept in `sums`; the named rates come from the main options as
// they are at the time of the call. kRateZero falls to the default together with the labelled
// rows.
double RateOfRow(const RateRow& row, const VatRateSums& sums) {
  switch (row.column) {
    case kRateBasic: return MainOptions.vatRates[0];
    case kRateReduced1: return MainOptions.vatRates[1];
    case kRateReduced2: return MainOptions.vatRates[2];
    case kRateRefund: return MainOptions.vatRates[3];
    case kRateTaxi: return MainOptions.vatRate5;
    case kRateOfSlot: return sums.rate[row.slot];
    default: return 0;
  }
}

std::string RateColumnText(const RateRow& row, const VatRateSums& sums) {
  // A null label is the sign that the column holds a rate, so a new labelled column needs its case
  // in RateRowLabel or it prints as a number.
  if (const char* label = RateRowLabel(row)) return label;
  return RateText(RateOfRow(row, sums));
}

// For net 100, VAT 23 and gross 123, `gross` puts 123 at column 83, 23 at 102 and 100 at 117;
// without it 100 and 123 change places. The value at 83 is printed even when it rounds to 0.
void PutRateRow(PrintPage* page, int row, const RateRow& rateRow, const VatRateSums& sums, bool gross) {
  if (RateSlotEmpty(sums, rateRow.slot)) return;
  const int slot = rateRow.slot;
  const double value = gross ? sums.gross[slot] : sums.net[slot];
  const double other = gross ? sums.net[slot] : sums.gross[slot];
  PutAmount(page, row, 83, value);
  PutText(page, kData, row, 98, RateColumnText(rateRow, sums));
  if (ROUND(sums.vat[slot], 2) != 0) PutAmount(page, row, 102, sums.vat[slot]);
  if (ROUND(other, 2) != 0) PutAmount(page, row, 117, other);
}

RateTotals TotalsOf(const VatRateSums& sums) {
  return {TotalOfRateSlots(sums.net), TotalOfRateSlots(sums.vat), TotalOfRateSlots(sums.gross)};
}

void ClearRateSums(VatRateSums* sums) {
  if (!sums) return;
  ClearRateSlots(sums->net);
  ClearRateSlots(sums->vat);
  ClearRateSlots(sums->gross);
  ClearRateSlots(sums->rate);
}

}  // namespace docprint
