// The PIT-4R versions (see pit4r_variants.h).
#include "modules/records/declarations/pit4r/pit4r_variants.h"

#include <iterator>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "modules/records/declarations/pit4r/pit4r_resources.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

using I = Pit4rItem;
// Group B: 2018 (offset 0) and 2019 (offset 1).
#define PIT4R_GROUP_B(c)                                                                                          \
  {I::kP01, 1, 6, (c) + 9}, {I::kZ01, 1, 6, (c) + 15}, {I::kP01, 7, 12, (c) + 21}, {I::kZ01, 7, 12, (c) + 27},    \
      {I::kZ02, 1, 12, (c) + 33}, {I::kD04, 1, 12, (c) + 45}, {I::kD03, 1, 12, (c) + 57},                         \
      {I::kTotal, 1, 12, (c) + 69}, {I::kO01, 1, 12, (c) + 81}, {I::kD01, 1, 12, (c) + 93},                       \
      {I::kD02, 1, 4, (c) + 105}, {I::kO02, 1, 12, (c) + 109}, {I::kO03, 1, 12, (c) + 121},                       \
      {I::kZAP, 1, 12, (c) + 133}, {I::kWYN, 1, 12, (c) + 145}, {I::kKZA, 1, 12, (c) + 157}
// Describes each yearly version of PIT-4R as data and turns the twelve month rows into values
// indexed by box number. A placement names an item, its first and last month and the box of that
// first month; a version joins its placements with the form to print on. A caller picks the
// version with Pit4rVariantOfYear and passes it to CollectPit4rBoxes, which reads the open
// advances table through ItemOfRow. A new yearly layout is therefore mostly a matter of new table
// entries.
const Pit4rPlacement k2018[] = {PIT4R_GROUP_B(0)};
// Every box lies one higher than in 2018: the number of persons for August is in box 21 + 8 - 7 =
// 22 there and in 23 here.
const Pit4rPlacement k2019[] = {PIT4R_GROUP_B(1)};
#undef PIT4R_GROUP_B
// Group C: from 2020, without the overpayments.
const Pit4rPlacement kFrom2020[] = {
    {I::kP01, 1, 6, 10},    {I::kZ01, 1, 6, 16},   {I::kP01, 7, 12, 22},  {I::kZ01, 7, 12, 28},
    {I::kZ02, 1, 12, 34},   {I::kD04, 1, 12, 46},  {I::kD03, 1, 12, 58},  {I::kTotal, 1, 12, 70},
    {I::kO01, 1, 12, 82},   {I::kD01, 1, 12, 94},  {I::kD02, 1, 4, 106},  {I::kO03, 1, 12, 110},
    {I::kZAP, 1, 12, 122},  {I::kWYN, 1, 12, 134}, {I::kKZA, 1, 12, 146},
};

// From 2023 the reduction of the advances and the amount to pay after it.
const Pit4rPlacement kFrom2023[] = {
    {I::kP01, 1, 6, 10},    {I::kZ01, 1, 6, 16},   {I::kP01, 7, 12, 22},  {I::kZ01, 7, 12, 28},
    {I::kZ02, 1, 12, 34},   {I::kD04, 1, 12, 46},  {I::kD03, 1, 12, 58},  {I::kTotal, 1, 12, 70},
    {I::kO01, 1, 12, 82},   {I::kD01, 1, 12, 94},  {I::kD02, 1, 4, 106},  {I::kO03, 1, 12, 110},
    {I::kZAP, 1, 12, 122},  {I::kWYN, 1, 12, 134}, {I::kKZA, 1, 12, 146}, {I::kRWY, 1, 12, 159},
    {I::kO04, 1, 12, 171},
};

// Group A, 2013 to 2017: the stored total among the amounts.
const Pit4rPlacement kGroupA[] = {
    {I::kP01, 1, 6, 9},    {I::kZ01, 1, 6, 15},   {I::kP01, 7, 12, 21}, {I::kZ01, 7, 12, 27},
    {I::kZ02, 1, 12, 33},  {I::kRZA, 1, 12, 45},  {I::kO01, 1, 12, 57}, {I::kD01, 1, 12, 69},
    {I::kD02, 1, 4, 81},   {I::kO02, 1, 12, 85},  {I::kO03, 1, 12, 97}, {I::kD04, 1, 12, 109},
    {I::kD03, 1, 12, 121}, {I::kZAP, 1, 12, 133}, {I::kWYN, 1, 12, 145}, {I::kKZA, 1, 12, 157},
};

// The text forms.
Pit4rPrint GroupAPrint() {
  // The values are matched to the members by position alone, here and in the forms below, so a
  // member added in the middle of Pit4rPrint would shift them all without an error wherever the
  // types still fit.
  Pit4rPrint p{Pit4rSlots2013, {Pit4rPage2013_1, Pit4rPage2013_2, Pit4rPage2013_3, Pit4rPage2013_4}, "PIT-4R",
               6, 190, 0, 0, 7, 191, 8, 193, 169, 0, 170, 0, 0, 2, true, true};
  p.pageCount = 4;
  p.countWidth = p.amountWidth = 9;
  // A surname box of its own makes FillReturn split the signatory: the first name goes to
  // signatoryBox, the surname here. The forms that leave it unset get both in one text.
  p.fillerSurnameBox = 171;
  return p;
}
const Pit4rPrint kPrintGroupA = GroupAPrint();
const Pit4rPrint kPrint2018 = {Pit4rSlots2018, {Pit4rPage2018_1, Pit4rPage2018_2, Pit4rPage2018_3}, "PIT-4R (8)",
                               6, 171, 0, 0, 7, 172, 8, 174, 169, 0, 170, 0, 0, 3, true, true};
const Pit4rPrint kPrint2019 = {Pit4rSlots2019, {Pit4rPage2019_1, Pit4rPage2019_2, Pit4rPage2019_3}, "PIT-4R (9)",
                               6, 172, 7, 173, 8, 174, 9, 0, 170, 0, 171, 0, 0, 3, false, true};
const Pit4rPrint kPrint2020 = {Pit4rSlots2020, {Pit4rPage2020_1, Pit4rPage2020_2, Pit4rPage2020_3}, "PIT-4R (11)",
                               6, 172, 7, 173, 8, 174, 9, 0, 158, 159, 165, 0, 0, 3, true, true};
// Used by the versions of both 2021 and 2022, so a box changed here moves on both.
const Pit4rPrint kPrint2021 = {Pit4rSlots2021, {Pit4rPage2021_1, Pit4rPage2021_2, Pit4rPage2021_3}, "PIT-4R (12)",
                               6, 172, 7, 173, 8, 174, 9, 0, 158, 159, 171, 0, 0, 2, true, true};
const Pit4rPrint kPrint2023 = {Pit4rSlots2023, {Pit4rPage2023_1, Pit4rPage2023_2, Pit4rPage2023_3}, "PIT-4R (13)",
                               6, 197, 7, 198, 8, 199, 9, 0, 183, 184, 196, 158, 200, 3, false, false};

Pit4rVariant From2023() {
  // The last year 9999 leaves this version open-ended: 2024 and later years get it too. When a
  // newer version is added, this bound has to be closed, or the search, which takes the first
  // match, may never reach the new entry.
  Pit4rVariant v{2023, 9999, 13, "PIT-4R (13)", "1-0E", 325, kFrom2023, static_cast<int>(std::size(kFrom2023)),
                 10, 182, 183, 12, true, 310, Pit4rPayer::kFrom2019};
  v.postponementPosition = 184;
  v.reductionAnswer = 158;
  v.pitOffice = true;
  v.print = &kPrint2023;
  return v;
}

// Works on its own copy and returns it, so a braced list can be completed with its form inside the
// table. Only the form's address is kept, which is why the forms are objects that live as long as
// the program.
Pit4rVariant Printed(Pit4rVariant v, const Pit4rPrint* print) {
  v.print = print;
  return v;
}

// The year ranges follow one another without gap or overlap from 2013 on, so each year has exactly
// one version. The two entries for 2021 and 2022 share placements and form and differ in their
// other values.
const Pit4rVariant kVariants[] = {
    Printed({2013, 2017, 6, nullptr, "1-0E", 0, kGroupA, static_cast<int>(std::size(kGroupA)), 9, 168, 169, 0, false,
             2, Pit4rPayer::k2018},
            &kPrintGroupA),
    Printed({2018, 2018, 8, "PIT-4R (8)", "1-0E", 88, k2018, static_cast<int>(std::size(k2018)), 9, 168, 169, 0,
             false, 3, Pit4rPayer::k2018},
            &kPrint2018),
    Printed({2019, 2019, 9, "PIT-4R (9)", "1-2E", 318, k2019, static_cast<int>(std::size(k2019)), 10, 169, 170, 0,
             true, 33, Pit4rPayer::kFrom2019},
            &kPrint2019),
    Printed({2020, 2020, 11, "PIT-4R (11)", "1-0E", 312, kFrom2020, static_cast<int>(std::size(kFrom2020)), 10, 157,
             158, 6, true, 33, Pit4rPayer::kFrom2019},
            &kPrint2020),
    Printed({2021, 2021, 12, "PIT-4R (12)", "1-0E", 316, kFrom2020, static_cast<int>(std::size(kFrom2020)), 10, 157,
             158, 12, true, 33, Pit4rPayer::kFrom2019},
            &kPrint2021),
    Printed({2022, 2022, 12, "PIT-4R (12)", "3-0E", 320, kFrom2020, static_cast<int>(std::size(kFrom2020)), 10, 157,
             158, 12, true, 310, Pit4rPayer::kFrom2019},
            &kPrint2021),
    From2023(),
};

DbfField* F(const char* name) { return BoundField(&Pit4AdvancesBinding, name); }

// Works on the row that is current at the call. A field absent from the year's table counts as 0,
// so one function serves all the layouts.
double ItemOfRow(Pit4rItem item) {
  auto v = [](const char* name) { return F(name) ? f4double(F(name)) : 0.0; };
  switch (item) {
    case I::kP01: return v("P01");
    case I::kZ01: return v("Z01");
    case I::kZ02: return v("Z02");
    case I::kD04: return v("D04");
    case I::kD03: return v("D03");
    // Computed from its four parts, not read: 100, 20, 0 and 5 give 125. The placements up to 2017
    // use the stored RZA instead, so there the printed total does not follow a change of the
    // parts.
    case I::kTotal: return v("Z01") + v("Z02") + v("D04") + v("D03");
    case I::kRZA: return v("RZA");
    case I::kO01: return v("O01");
    case I::kD01: return v("D01");
    case I::kD02: return v("D02");
    case I::kO02: return v("O02");
    case I::kO03: return v("O03");
    case I::kZAP: return v("ZAP");
    case I::kWYN: return v("WYN");
    case I::kKZA: return v("KZA");
    case I::kRWY: return v("RWY");
    case I::kO04: return v("O04");
  }
  return 0;
}

}  // namespace

// Both bounds are inclusive; a year before 2013 gives null, which the caller has to test.
const Pit4rVariant* Pit4rVariantOfYear(int year) {
  for (const Pit4rVariant& v : kVariants)
    if (year >= v.firstYear && year <= v.lastYear) return &v;
  return nullptr;
}

// Leaves the table on the last row it reached, so a caller that needs its own row must restore it.
// On the first month row that cannot be reached it returns false; the months already read stay in
// the vectors and the other boxes keep the caller's initial values.
bool CollectPit4rBoxes(const Pit4rVariant& v, std::vector<double>* values, std::vector<bool>* always,
                       bool* reduced) {
  DbfTable* t = Pit4AdvancesBinding.table;
  *reduced = false;
  for (int month = 1; month <= 12; ++month) {
    if (!t || d4go(t, month) != 0) return false;
    for (int i = 0; i < v.placementCount; ++i) {
      const Pit4rPlacement& p = v.placements[i];
      // D02 has boxes for January to April only. Without this test its May value would land in box
      // 106 + 4 = 110 of the later layouts, which is January of O03.
      if (month < p.firstMonth || month > p.lastMonth) continue;
      const std::size_t position = static_cast<std::size_t>(p.firstPosition + month - p.firstMonth);
      // The caller's vector sets the limit: a position beyond it is dropped, not written outside.
      // Both vectors need the same size, since only this one is checked.
      if (position >= values->size()) continue;
      (*values)[position] = ItemOfRow(p.item);
      // KZA boxes are flagged even when the amount is 0, so that a caller can tell them from boxes
      // that may be left out when empty.
      if (p.item == I::kKZA) (*always)[position] = true;
    }
    // One positive month sets the answer and no later month clears it; a table without the RWY
    // field leaves it false.
    if (F("RWY") && f4double(F("RWY")) > 0) *reduced = true;
  }
  return true;
}
