// The rows by VAT rate that close the document printouts ("w tym:"): the
// fifteen slots of a VatRateSums record (common/fields.h) in the one fixed
// order every printout lists them, with the text of each row's rate column.
// The narrow printouts (simplified invoice, VAT RR invoice) list the short
// form: the same order without the rows of slots 9, 10 and 7.
#pragma once
#include <string>
#include <vector>

#include "common/fields.h"

namespace docprint {

// What the rate column of a row shows.
enum RateColumn : int {
  kRateExempt,       // " zw."
  kRateBasic,        // the basic rate of the main options
  kRateOfSlot,       // the rate the slot keeps
  kRateReduced1,     // reduced rate 1
  kRateReduced2,     // reduced rate 2
  kRateRefund,       // the rate of VAT kind 9 (farmers' refund)
  kRateTaxi,         // the rate of VAT kind 12 (taxi flat rate)
  kRateZero,         // 0
  kRateNotSubject,   // " np."
  kRateReverse,      // "odwrotne obciążenie"
};

struct RateRow {
  int slot;
  RateColumn column;
  bool inShortList;
};

enum : int { kRateRowCount = 15 };
// The fifteen rows in print order: slot 5 " zw.", 0 basic, 11, 1 reduced 1,
// 12, 2 reduced 2, 13, 3 kind 9, 14, 8 kind 12, 4 zero, 9, 10, 6 " np.",
// 7 reverse charge.
const RateRow* RateRows();

// True when the slot's net, VAT and gross all round to 0.
bool RateSlotEmpty(const VatRateSums& sums, int slot);
// The rows of the order (all fifteen, or the short list) whose slot is not
// empty.
std::vector<const RateRow*> FilledRateRows(const VatRateSums& sums, bool shortList);

// The fixed label of the row (" zw.", " np.", "odwrotne obciążenie"), or
// null when the column is a rate.
const char* RateRowLabel(const RateRow& row);
// The rate of a rate column (per cent); 0 for a labelled row.
double RateOfRow(const RateRow& row, const VatRateSums& sums);
// The label, or the rate 4 wide with 1 decimal.
std::string RateColumnText(const RateRow& row, const VatRateSums& sums);

struct PrintPage;
// One breakdown row of `sums` on `row`: at column 83 the gross value
// (`gross`) or the net one, at 98 the rate column's text, at 102 the VAT
// and at 117 the other value (each of these two left out when 0); nothing
// for an empty slot.
void PutRateRow(PrintPage* page, int row, const RateRow& rateRow, const VatRateSums& sums, bool gross);

// The three totals of a sums record (TotalOfRateSlots of each array).
struct RateTotals {
  double net, vat, gross;
};
RateTotals TotalsOf(const VatRateSums& sums);
// Clears the net, VAT, gross and rate arrays.
void ClearRateSums(VatRateSums* sums);

}  // namespace docprint
