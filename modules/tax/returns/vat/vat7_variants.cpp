// The table of the published VAT-7 editions and what is read from it.
#include "modules/tax/returns/vat/vat7_variants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "common/tables/options.h"
#include "env/print/page_file.h"
#include "env/program/environment.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/vat/vat7_record.h"

using namespace vat7f;

// Finds the form edition that covers a period and answers questions about it: box numbers, cash
// register relief, labels and keys. FindVat7Variant picks a row of kVat7Variants by month or
// quarter, and Vat7Box and the relief functions then work on that row. The box arrays are built at
// compile time and indexed by Vat7Value, as is this table of record fields, so a change to that
// enumeration must be carried through all of them. An entry here has a second field where two
// fields belong to one value, else kNone.
const Vat7ValueFields kVat7ValueFields[kVvCount] = {
    {O(1), kNone}, {O(2), kNone}, {O(53), kNone}, {O(3), kNone}, {O(4), kNone},
    {O(5), O(58)}, {O(6), O(61)}, {O(7), O(57)}, {O(8), O(60)}, {O(9), O(56)}, {O(10), O(59)},
    {O(11), kNone}, {O(12), kNone}, {O(13), kNone}, {O(14), kNone}, {O(15), kNone}, {O(16), kNone},
    {O(17), kNone}, {O(18), kNone}, {O(54), kNone}, {O(55), kNone},
    {O(66), kNone}, {O(67), kNone}, {O(68), kNone}, {O(19), kNone}, {O(20), kNone}, {O(21), kNone},
    {O(70), kNone}, {O(22), kNone}, {O(26), kNone}, {O(23), kNone}, {O(24), kNone}, {O(25), kNone},
    {O(28), O(64)}, {O(30), O(65)}, {O(32), O(62)}, {O(34), O(63)}, {O(35), kNone}, {O(36), kNone},
    {O(69), kNone}, {O(71), kNone},
    {O(37), kNone}, {O(38), kNone}, {O(39), kNone}, {O(40), kNone}, {O(41), kNone}, {O(42), kNone},
    {O(43), kNone}, {O(44), kNone}, {O(45), kNone}, {O(46), kNone},
    {O(72), kNone}, {K(2), kNone},
    {O(47), kNone}, {A(3), kNone}, {A(4), kNone}, {A(5), kNone}, {A(6), kNone}, {A(13), kNone},
    {A(9), kNone}, {A(10), kNone}, {A(11), kNone}, {A(7), kNone}, {A(8), kNone}, {A(14), kNone},
    {K(1), kNone}, {F(6), kNone}, {F(7), kNone}, {H(2), kNone}, {E(2), kNone}, {DAT, kNone},
    {O(45), kNone}, {O(45), kNone}, {I(17), kNone}, {O(48), kNone}, {O(44), kNone},
    {O(49), kNone}, {O(50), kNone}, {O(51), kNone}, {O(52), kNone},
};

namespace {

using Boxes = std::array<int16_t, kVvCount>;
using Entry = std::pair<Vat7Value, int>;

// The boxes of an edition from the pairs (value, box); a run of values that
// follow each other in the enumeration is given by its first value and box.
constexpr Boxes MakeBoxes(std::initializer_list<Entry> single, std::initializer_list<std::pair<Entry, int>> runs) {
  // Starts zero-filled, so a value that an edition does not list keeps box 0, which Vat7Box hands
  // on as "no box".
  Boxes b{};
  for (const Entry& e : single) b[e.first] = static_cast<int16_t>(e.second);
  // Value and box advance together: a run starting at kVvAssetsBase with box 49 and length 6 fills
  // boxes 49 to 54. A value inserted into the enumeration inside a run would shift the boxes after
  // it.
  for (const auto& [start, length] : runs)
    for (int i = 0; i < length; ++i) b[start.first + i] = static_cast<int16_t>(start.second + i);
  return b;
}

// Totals through O40 in their shared arrangement: O23-O25, the purchase
// boxes, O35-O36, then O37-O40 (each run starting at the box given).
constexpr Boxes kBoxes3 = MakeBoxes(
    {{kVvO19, 41}, {kVvO20, 42}, {kVvO21, 43}, {kVvO22, 44}, {kVvO23, 45}, {kVvO24, 46}, {kVvO25, 47},
     {kVvO26, 48}, {kVvA13, 70}, {kVvA07, 71}, {kVvA08, 72}, {kVvA14, 73}, {kVvZdCount, 74}, {kVvF06, 75},
     {kVvF07, 76}, {kVvE02, 78}, {kVvDAT, 79}, {kVvO47, 65}},
    {{{kVvAssetsBase, 49}, 6}, {{kVvO37, 55}, 10}, {{kVvA03, 66}, 4}});
// Each box is ten lower than in kBoxes3 (O19 is 31 instead of 41), matching the shift of 10 that
// only the row of variant 3 carries.
constexpr Boxes kBoxes1 = MakeBoxes(
    {{kVvO19, 31}, {kVvO20, 32}, {kVvO21, 33}, {kVvO22, 34}, {kVvO23, 35}, {kVvO24, 36}, {kVvO25, 37},
     {kVvO26, 38}, {kVvA13, 60}, {kVvA07, 61}, {kVvA08, 62}, {kVvA14, 63}, {kVvZdCount, 64}, {kVvF06, 65},
     {kVvF07, 66}, {kVvE02, 68}, {kVvDAT, 69}, {kVvO47, 55}},
    {{{kVvAssetsBase, 39}, 6}, {{kVvO37, 45}, 10}, {{kVvA03, 56}, 4}});
// O66 to O68 take boxes 31 to 33 and push O19 to 34; O26 has no box. O69 sits at 47, between the
// purchase run (41 to 46) and O37 at 48.
constexpr Boxes kBoxes4 = MakeBoxes(
    {{kVvO66, 31}, {kVvO67, 32}, {kVvO68, 33}, {kVvO19, 34}, {kVvO20, 35}, {kVvO21, 36}, {kVvO22, 37},
     {kVvO23, 38}, {kVvO24, 39}, {kVvO25, 40}, {kVvO69, 47}, {kVvA13, 63}, {kVvA07, 64}, {kVvA08, 65},
     {kVvA14, 66}, {kVvZdCount, 67}, {kVvF06, 68}, {kVvF07, 69}, {kVvE02, 71}, {kVvDAT, 72}, {kVvO47, 58}},
    {{{kVvAssetsBase, 41}, 6}, {{kVvO37, 48}, 10}, {{kVvA03, 59}, 4}});
// O70 comes in at 37, so the values from O22 on lie one box higher than in kBoxes4.
constexpr Boxes kBoxes5 = MakeBoxes(
    {{kVvO66, 31}, {kVvO67, 32}, {kVvO68, 33}, {kVvO19, 34}, {kVvO20, 35}, {kVvO21, 36}, {kVvO70, 37},
     {kVvO22, 38}, {kVvO23, 39}, {kVvO24, 40}, {kVvO25, 41}, {kVvO69, 48}, {kVvA13, 64}, {kVvA07, 65},
     {kVvA08, 66}, {kVvA14, 67}, {kVvZdCount, 68}, {kVvF06, 69}, {kVvF07, 70}, {kVvE02, 72}, {kVvDAT, 73},
     {kVvO47, 59}},
    {{{kVvAssetsBase, 42}, 6}, {{kVvO37, 49}, 10}, {{kVvA03, 60}, 4}});
// O26 at 39 and O71 at 50 are added, so O37 moves from 49 to 51. A13 has no box any more, which
// leaves A07 only one higher than in kBoxes5.
constexpr Boxes kBoxes6 = MakeBoxes(
    {{kVvO66, 31}, {kVvO67, 32}, {kVvO68, 33}, {kVvO19, 34}, {kVvO20, 35}, {kVvO21, 36}, {kVvO70, 37},
     {kVvO22, 38}, {kVvO26, 39}, {kVvO23, 40}, {kVvO24, 41}, {kVvO25, 42}, {kVvO69, 49}, {kVvO71, 50},
     {kVvA07, 66}, {kVvA08, 67}, {kVvA14, 68}, {kVvZdCount, 69}, {kVvF06, 70}, {kVvF07, 71}, {kVvE02, 73},
     {kVvDAT, 74}, {kVvO47, 61}},
    {{{kVvAssetsBase, 43}, 6}, {{kVvO37, 51}, 10}, {{kVvA03, 62}, 4}});
// Variants 7 to 9 up to O43: as 6 without the three terms.
constexpr Boxes Boxes7to9(std::initializer_list<Entry> own) {
  // The O37 run is 7 long here and stops at O43 in box 57, so O44 to O46 stay at 0. The shared
  // part ends with A10 at 68, and the editions' own boxes start at 69.
  Boxes b = MakeBoxes(
      {{kVvO66, 31}, {kVvO67, 32}, {kVvO68, 33}, {kVvO19, 34}, {kVvO20, 35}, {kVvO21, 36}, {kVvO70, 37},
       {kVvO22, 38}, {kVvO26, 39}, {kVvO23, 40}, {kVvO24, 41}, {kVvO25, 42}, {kVvO69, 49}, {kVvO71, 50},
       {kVvO72Term, 58}, {kVvO47, 62}, {kVvA09, 67}, {kVvA10, 68}},
      {{{kVvAssetsBase, 43}, 6}, {{kVvO37, 51}, 7}, {{kVvA03, 63}, 4}});
  // Written after the shared boxes, so an own entry would replace a shared one for the same value.
  for (const Entry& e : own) b[e.first] = static_cast<int16_t>(e.second);
  return b;
}
constexpr Boxes kBoxes7 = Boxes7to9(
    {{kVvA07, 69}, {kVvA08, 70}, {kVvA14, 71}, {kVvF06, 72}, {kVvF07, 73}, {kVvH02, 74}, {kVvE02, 75}, {kVvDAT, 76}});
// Without A07 and A08, A14 moves up from 71 to 69 and the boxes after it follow.
constexpr Boxes kBoxes8 = Boxes7to9(
    {{kVvA14, 69}, {kVvF06, 70}, {kVvF07, 71}, {kVvH02, 72}, {kVvE02, 73}, {kVvDAT, 74}});
// A11 takes 69, which puts A14 and the boxes after it one higher than in kBoxes8.
constexpr Boxes kBoxes9 = Boxes7to9(
    {{kVvA11, 69}, {kVvA14, 70}, {kVvF06, 71}, {kVvF07, 72}, {kVvH02, 73}, {kVvE02, 74}, {kVvDAT, 75}});
// The JPK declaration part: from O67 on, without O66, O19 and O20.
constexpr Boxes BoxesJpk(std::initializer_list<Entry> own) {
  // The purchase run fills 40 to 45 and the O37 run 48 to 54, with O69 and O71 between them at 46
  // and 47. Boxes from 59 on differ between the two editions and come from `own`.
  Boxes b = MakeBoxes(
      {{kVvO67, 31}, {kVvO68, 32}, {kVvO21, 33}, {kVvO70, 34}, {kVvO22, 35}, {kVvO26, 36}, {kVvO23, 37},
       {kVvO24, 38}, {kVvO25, 39}, {kVvO69, 46}, {kVvO71, 47}, {kVvTermMark, 55}},
      {{{kVvAssetsBase, 40}, 6}, {{kVvO37, 48}, 7}});
  for (const Entry& e : own) b[e.first] = static_cast<int16_t>(e.second);
  return b;
}
constexpr Boxes kBoxes10 = BoxesJpk({{kVvO47, 62}, {kVvA03, 63}, {kVvA04, 64}, {kVvA05, 65}, {kVvA06, 66},
                                     {kVvA09, 67}, {kVvF06, 70}, {kVvF07, 71}, {kVvH02, 72}, {kVvE02, 73},
                                     {kVvDAT, 74}, {kVvFutureMark, 59}, {kVvFutureO45, 60}, {kVvFutureI17, 61},
                                     {kVvO48, 68}, {kVvO44Correction, 69}});
// Up to A06 the own boxes are two higher than in kBoxes10 (O47 is 64 instead of 62). A11 at 69
// adds one more, so from A09 on they are three higher.
constexpr Boxes kBoxes11 = BoxesJpk({{kVvO47, 64}, {kVvA03, 65}, {kVvA04, 66}, {kVvA05, 67}, {kVvA06, 68},
                                     {kVvA11, 69}, {kVvA09, 70}, {kVvF06, 73}, {kVvF07, 74}, {kVvH02, 75},
                                     {kVvE02, 76}, {kVvDAT, 77}, {kVvFutureMark, 61}, {kVvFutureO45, 62},
                                     {kVvFutureI17, 63}, {kVvO48, 71}, {kVvO44Correction, 72}});

// The largest int32_t, so no later period passes the end of a row that uses it; it serves month
// and quarter indexes alike.
constexpr int32_t kOpen = 0x7FFFFFFF;

}  // namespace

// The e-declarations of the editions (modules/tax/vat7xml/).
extern const Vat7XmlEdition kVat7Xml1, kVat7Xml3, kVat7Xml4, kVat7Xml5, kVat7Xml6, kVat7Xml7, kVat7Xml8, kVat7Xml9;
// Their printed forms (modules/tax/vat7print/).
extern const Vat7PrintData kVat7Print1, kVat7Print3, kVat7Print4, kVat7Print5, kVat7Print6, kVat7Print7,
    kVat7Print8, kVat7Print9, kVat7Print10, kVat7Print11;

namespace {

constexpr uint32_t kStatesUpTo6 = kVat7LockRefundTerms | kVat7LockZzZt | kVat7LockZdCount;

}  // namespace

// Rows stand in order of time, not of variant number: 3 comes before 1, and 2 has no row. Month
// and quarter ranges each follow on without a gap, but they need not change together: July 2016 as
// a month belongs to variant 5, while the third quarter of 2016 belongs to variant 6. A new
// edition needs both ends of the last row closed and the fallback mark moved to the new row. Rows
// 10 and 11 have a null e-declaration pointer.
const Vat7Variant kVat7Variants[] = {
    {3, 13, 7, 0, Vat7MonthIndex(2013, 1), Vat7MonthIndex(2013, 3), Vat7QuarterIndex(2013, 1),
     Vat7QuarterIndex(2013, 1), false, 10, kBoxes3, kVat7TotalsOld, false, kVat7InputOld, kVat7CashEntered,
     kVat7RefundTerms, kStatesUpTo6, kVat7HeaderPesel, 25, kVat7Pages3, kVat7OldPages, 0, 0, &kVat7Xml3, &kVat7Print3},
    {1, 14, 8, 0, Vat7MonthIndex(2013, 4), Vat7MonthIndex(2015, 6), Vat7QuarterIndex(2013, 2),
     Vat7QuarterIndex(2015, 2), false, 0, kBoxes1, kVat7TotalsOld, false, kVat7InputOld, kVat7CashEntered,
     kVat7RefundTerms, kStatesUpTo6, 0, 25, kVat7Pages1, kVat7OldPages, 0, 0, &kVat7Xml1, &kVat7Print1},
    {4, 15, 9, 0, Vat7MonthIndex(2015, 7), Vat7MonthIndex(2015, 12), Vat7QuarterIndex(2015, 3),
     Vat7QuarterIndex(2015, 4), false, 0, kBoxes4, kVat7TotalsMiddle, false, kVat7InputNew, kVat7CashEntered,
     kVat7RefundTerms, kStatesUpTo6, 0, 26, kVat7Pages4, kVat7OldPages, 0, 0, &kVat7Xml4, &kVat7Print4},
    {5, 16, 10, 0, Vat7MonthIndex(2016, 1), Vat7MonthIndex(2016, 7), Vat7QuarterIndex(2016, 1),
     Vat7QuarterIndex(2016, 2), false, 0, kBoxes5, kVat7TotalsMiddle, false, kVat7InputNew, kVat7CashEntered,
     kVat7RefundTerms, kStatesUpTo6, 0, 26, kVat7Pages5, kVat7OldPages, 0, 0, &kVat7Xml5, &kVat7Print5},
    {6, 17, 11, 8, Vat7MonthIndex(2016, 8), Vat7MonthIndex(2018, 6), Vat7QuarterIndex(2016, 3),
     Vat7QuarterIndex(2018, 2), false, 0, kBoxes6, kVat7TotalsMiddle, true, kVat7InputNew, kVat7CashEntered,
     kVat7RefundTerms, kStatesUpTo6, 0, 26, kVat7Pages6, kVat7OldPages, 0, 0, &kVat7Xml6, &kVat7Print6},
    {7, 18, 12, 0, Vat7MonthIndex(2018, 7), Vat7MonthIndex(2018, 12), Vat7QuarterIndex(2018, 3),
     Vat7QuarterIndex(2018, 4), false, 0, kBoxes7, kVat7TotalsMiddle, true, kVat7InputNew, kVat7CashEntered,
     kVat7RefundTermBox, kVat7LockTermBox | kVat7LockZzZt, kVat7HeaderEmail, 26, kVat7Pages7, kVat7OldPages, 0, 0, &kVat7Xml7, &kVat7Print7},
    {8, 19, 13, 0, Vat7MonthIndex(2019, 1), Vat7MonthIndex(2019, 10), Vat7QuarterIndex(2019, 1),
     Vat7QuarterIndex(2019, 3), false, 0, kBoxes8, kVat7TotalsMiddle, true, kVat7InputNew, kVat7CashEntered,
     kVat7RefundTermBox, kVat7LockTermOnly | kVat7NoRefundRequests, kVat7HeaderEmail, 26, kVat7Pages8,
     kVat7NewPages, 0, 0, &kVat7Xml8, &kVat7Print8},
    {9, 20, 14, 0, Vat7MonthIndex(2019, 11), Vat7MonthIndex(2020, 9), Vat7QuarterIndex(2019, 4),
     Vat7QuarterIndex(2020, 3), false, 0, kBoxes9, kVat7TotalsMiddle, true, kVat7InputNew, kVat7CashCapped,
     kVat7RefundTermBox, kVat7LockTermOnly | kVat7NoRefundRequests, kVat7HeaderEmail, 26, kVat7Pages9,
     kVat7NewPages, 0, 0, &kVat7Xml9, &kVat7Print9},
    {10, 21, 15, 0, Vat7MonthIndex(2020, 10), Vat7MonthIndex(2021, 12), Vat7QuarterIndex(2020, 4),
     Vat7QuarterIndex(2021, 4), false, 0, kBoxes10, kVat7TotalsNew, true, kVat7InputNew, kVat7CashRelief,
     kVat7RefundNew, kVat7LockNewRefund | kVat7LockCashByCount | kVat7NoRefundRequests, kVat7HeaderEmail, 26,
     kVat7Pages10, kVat7NewPages, 0.9, 700, nullptr, &kVat7Print10},
    {11, 22, 16, 0, Vat7MonthIndex(2022, 1), kOpen, Vat7QuarterIndex(2022, 1), kOpen, true, 0, kBoxes11,
     kVat7TotalsNew, true, kVat7InputNew, kVat7CashRelief, kVat7RefundNew,
     kVat7LockNewRefund | kVat7LockCashByCount | kVat7NoRefundRequests, kVat7HeaderEmail, 26, kVat7Pages11,
     kVat7NewPages, 0.9, 700, nullptr, &kVat7Print11},
};
const int kVat7VariantCount = static_cast<int>(sizeof kVat7Variants / sizeof kVat7Variants[0]);

double Vat7CashRelief(const Vat7Variant* form, double spent, double registers) {
  // The smaller of the share spent and the limit for the registers. At 0.9 and 700, spending 1000
  // on one register gives min(900, 700) = 700, and on two registers min(900, 1400) = 900. Rows
  // with zeros in both places give 0.
  return std::min(ROUND(spent * form->cashReliefShare, 2), registers * form->cashReliefPerRegister);
}

long Vat7CashRegistersFor(const Vat7Variant* form, double spent) {
  // Editions without a limit per register leave here, before the division by it.
  if (!(form->cashReliefPerRegister > 0)) return 1;
  // Rounds to the nearest count, not up, and gives at least 1. At 0.9 and 700, spending 1000 gives
  // 900 / 700 = 1.29, so 1; spending 2000 gives 2.57, so 3.
  return std::max(1L, std::lround(ROUND(spent * form->cashReliefShare / form->cashReliefPerRegister, 0)));
}

const Vat7Variant* FindVat7Variant(int year, int quarterly, int period) {
  // Month and quarter indexes are separate scales, so the bounds compared below must be picked by
  // the same flag.
  const int32_t at = quarterly ? Vat7QuarterIndex(year, period) : Vat7MonthIndex(year, period);
  const Vat7Variant* fallback = nullptr;
  for (const Vat7Variant& v : kVat7Variants) {
    const int32_t first = quarterly ? v.firstQuarter : v.firstMonth;
    const int32_t last = quarterly ? v.lastQuarter : v.lastMonth;
    if (at >= first && at <= last) return &v;
    // Only remembered, so that a row whose range holds the period still wins. As the marked row is
    // open-ended, it serves as fallback for periods before 2013: December 2012 gets variant 11.
    if (v.fallback) fallback = &v;
  }
  return fallback;
}

int SelectVatFormVariant(int year, int quarterly, int period) {
  const Vat7Variant* v = FindVat7Variant(year, quarterly, period);
  // 0 would need a table without a fallback row.
  return v ? v->variant : 0;
}

// Searches by number because a variant is not its row's position; null for a number without a row,
// such as 2.
const Vat7Variant* Vat7VariantRecord(int variant) {
  for (const Vat7Variant& v : kVat7Variants)
    if (v.variant == variant) return &v;
  return nullptr;
}

int Vat7Box(const Vat7Variant* form, Vat7Value value) {
  if (!form || value >= kVvCount) return 0;
  // Values before kVvO66 are numbered in one unbroken sequence, so their box is computed and their
  // zeros in `box` are not read. The first value gets box 10, or 20 in variant 3, and the last
  // gets 30 or 40, just below the first box listed in the arrays.
  if (value < kVvO66) return 10 + value + form->lowBoxShift;
  return form->box[value];
}

const char* Vat7KindCode(int kind) { return kind == 1 ? "V7M" : kind == 2 ? "V7K" : ""; }

const char* Vat7FormName(int kind) { return kind == 1 ? "VAT-7" : kind == 2 ? "VAT-7K" : ""; }

// Kinds 1 and 2 become 10 and 11; others, such as 13 and 14, pass unchanged. Vat7PeriodSent
// compares the result with KDE.
int Vat7RegisterKind(int kind) { return kind == 1 ? 10 : kind == 2 ? 11 : kind; }

const char* Vat7EditionLabel(int variant, int quarterly) {
  const Vat7Variant* v = Vat7VariantRecord(variant);
  // One buffer shared by all calls: the next label overwrites the last, so a caller that needs two
  // must copy the first. Variant 3 gives "(13)", or "(7)" when quarterly.
  static char label[8];
  if (!v) return "";
  std::snprintf(label, sizeof label, "(%i)", quarterly ? v->editionK : v->edition);
  return label;
}

void Vat7PrintoutKey(PrintoutKey* key, int period) {
  if (!key) return;
  key->owner = 1;
  // Any declaration type other than 2 is keyed as form 1.
  key->form = static_cast<uint8_t>(TaxOptions.vatDeclarationType == 2 ? 2 : 1);
  key->record = 0;
  key->period = period;
  key->year = EnvCurrent() ? EnvCurrent()->workingYear : 0;
}

char* BadDebtReliefKey(char* key, int year, int period, char letter) {
  // Needs room for 9 bytes: eight characters and the terminator. The period is padded with a
  // blank, so 2020, 3 and 'A' give "12020 3A"; a longer year or period would cut off the letter.
  std::snprintf(key, 9, "1%04i%2i%c", year, period, letter);
  return key;
}
