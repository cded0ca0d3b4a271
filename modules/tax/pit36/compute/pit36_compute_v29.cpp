// The PIT-36 computation of working year 2021.
#include "modules/tax/pit36/compute/pit36_compute_v29.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/before2018/pit36_totals.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/pit36/compute/pit36_compute_parts.h"
#include "modules/tax/pit36/compute/pit36_pools.h"
#include "modules/tax/pit36/pit36_attachments.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/scale_tax.h"

namespace {

using namespace pit36pools;

// Computes the derived boxes of the 2021 return: income rows, deductions, loss corrections, tax
// base, tax and settlement. The return's fields are the only working storage, so a step reads what
// earlier steps have just written or capped, and moving a step changes its result. Two tables of
// income rows drive part E through one shared routine, once for the taxpayer and once for the
// spouse; the later steps treat the spouse's fields only when the return is filed with one. The
// split into income and loss is also used by the 2017 to 2020 computation, so a change to it
// reaches those years too.
bool FlagSet(DbfField* flags, int position) {
  return flags && static_cast<int>(f4len(flags)) > position && f4ptr(flags)[position] == 'T';
}

// An income row: up to three revenue fields, two cost fields, the income
// and the loss (a field of 0: none).
struct IncomeRow {
  // A pool function and a number together name a field, so the constant tables hold no field
  // pointers and the field is looked up on each run.
  DbfField* (*revenuePool[3])(int);
  int revenue[3];
  DbfField* (*costPool[2])(int);
  int costs[2];
  DbfField* (*resultPool)(int);
  int income, loss;
};

struct RowTotals {
  double revenue = 0, costs = 0, income = 0;
};

// Adds up the table's rows. Income is read back from the result field after the split, so a loss
// in one row never lowers the income of another: rows of 100 - 150 and 80 - 0 give revenue 180,
// costs 150 and income 80, not 30.
void SplitRows(const IncomeRow* rows, int count, RowTotals* totals) {
  for (int i = 0; i < count; ++i) {
    const IncomeRow& r = rows[i];
    double revenue = 0, costs = 0;
    for (int k = 0; k < 3; ++k)
      if (r.revenue[k]) revenue += V(r.revenuePool[k](r.revenue[k]));
    for (int k = 0; k < 2; ++k)
      if (r.costs[k]) costs += V(r.costPool[k](r.costs[k]));
    SplitIncomeLoss(revenue, costs, r.resultPool(r.income), r.resultPool(r.loss));
    totals->revenue += revenue;
    totals->costs += costs;
    totals->income += V(r.resultPool(r.income));
  }
}

// The taxpayer's rows 1 and 3 to 11 (row 2 copies its amount).
const IncomeRow kTaxpayerRows[] = {
    {{NO, NO, AO}, {1, 89, 175}, {NO, NO}, {2, 90}, NO, 3, 4},
    {{NO, AO, NO}, {9, 177, 0}, {NO, NO}, {10, 0}, NO, 11, 12},
    {{NO, NO, NO}, {15, 0, 0}, {NO, NO}, {16, 0}, NO, 17, 18},
    {{NO, AO, AO}, {20, 179, 135}, {NO, AO}, {21, 136}, NO, 22, 23},
    {{NO, AO, NO}, {25, 181, 0}, {NO, NO}, {26, 0}, NO, 27, 28},
    {{NO, AO, NO}, {30, 183, 91}, {NO, NO}, {31, 92}, NO, 32, 33},
    {{NO, NO, NO}, {97, 0, 0}, {NO, NO}, {98, 0}, NO, 99, 100},
    {{NO, NO, NO}, {119, 0, 0}, {NO, NO}, {120, 0}, AO, 121, 122},
    {{BO, NO, NO}, {201, 0, 0}, {BO, NO}, {202, 0}, BO, 203, 204},
    {{NO, AO, BO}, {35, 185, 205}, {NO, NO}, {36, 0}, NO, 37, 38},
};
// Must keep ten rows, like the taxpayer's table, because ComputeRows passes that count for both.
const IncomeRow kSpouseRows[] = {
    {{NO, NO, AO}, {44, 93, 187}, {NO, NO}, {45, 94}, NO, 46, 47},
    {{NO, AO, NO}, {52, 189, 0}, {NO, NO}, {53, 0}, NO, 54, 55},
    {{NO, NO, NO}, {58, 0, 0}, {NO, NO}, {59, 0}, NO, 60, 61},
    {{NO, AO, AO}, {63, 191, 137}, {NO, AO}, {64, 138}, NO, 65, 66},
    {{NO, AO, NO}, {68, 193, 0}, {NO, NO}, {69, 0}, NO, 70, 71},
    {{NO, AO, NO}, {73, 195, 95}, {NO, NO}, {74, 96}, NO, 75, 76},
    {{NO, NO, NO}, {101, 0, 0}, {NO, NO}, {102, 0}, NO, 103, 104},
    {{AO, NO, NO}, {123, 0, 0}, {AO, NO}, {124, 0}, AO, 125, 126},
    {{BO, NO, NO}, {206, 0, 0}, {BO, NO}, {207, 0}, BO, 208, 209},
    {{NO, AO, BO}, {78, 197, 229}, {NO, NO}, {79, 0}, NO, 80, 81},
};

// Part E of one person: the rows, the copied row 2 and the totals.
struct PersonRows {
  const IncomeRow* rows;
  int row2From, row2To;  // the second row's amount and its income
  // The four totals have consecutive numbers: 40 to 43 for the taxpayer, 83 to 86 for the spouse.
  int totals;            // the first of the four totals: revenue, costs, income, advances
  int exemptIncome;      // the exempt business income counted when the flag is set
  DbfField* (*flags)();
  int advances[8];       // the advances summed into the fourth total
};

DbfField* TaxpayerFlags() { return Pit36Field(kPit36Return, "E09"); }
DbfField* SpouseFlags() { return Pit36Field(kPit36Return, "E10"); }

// Character of the flag strings that ticks the exempt business income.
constexpr int kExemptIncomeFlag = 2;

// Fills part E for one person. Row 2 has no costs, so its amount goes straight into its income
// field and is added to the revenue and income totals outside the table.
void ComputeRows(const PersonRows& p) {
  RowTotals t;
  Set(NO(p.row2To), V(NO(p.row2From)));
  SplitRows(p.rows, 10, &t);
  t.revenue += V(NO(p.row2From));
  t.income += V(NO(p.row2To));
  // Position 2 counts from zero, so this is the third character of the flag string. Without the
  // mark the exempt income stays out of the total and therefore out of the base.
  if (FlagSet(p.flags(), kExemptIncomeFlag)) t.income += V(NO(p.exemptIncome));
  Set(NO(p.totals), t.revenue);
  Set(NO(p.totals + 1), t.costs);
  Set(NO(p.totals + 2), t.income);
  double advances = 0;
  for (int n : p.advances) advances += V(NO(n));
  Set(NO(p.totals + 3), advances);
}

// The field of the taxpayer's increase of the H.4 loss, as the variant's map
// holds it.
DbfField* TaxpayerH4Increase() {
  // Yields null when the variant's map has no box 256.
  const Pit36Box* box = FindPit36Box(Pit36VariantRecord(kPit36Form, 29), 256);
  return box ? Pit36Field(box->field) : nullptr;
}

}  // namespace

// At most one of the two results is above zero, and both are zero when revenue equals costs. Both
// are written on each run, so a row that turns from loss to income clears its old loss.
void SplitIncomeLoss(double revenue, double costs, DbfField* income, DbfField* loss) {
  Set(income, std::max(revenue - costs, 0.0));
  Set(loss, std::max(costs - revenue, 0.0));
}

// Corrects one loss for bad debts. Whatever the decrease takes beyond the increased loss becomes
// income in `added`: loss 100, increase 20 and decrease 150 give 120 after the increase, 0 left
// and 30 added. The loss field itself is not changed, because the base step tests it again.
void AdjustLoss(DbfField* loss, DbfField* increase, DbfField* increaseWz, DbfField* afterIncrease,
                DbfField* decrease, DbfField* decreaseWz, DbfField* left, DbfField* added) {
  if (V(loss) > 0) {
    Set(increase, V(increaseWz));
    Set(decrease, V(decreaseWz));
  }
  Set(afterIncrease, V(loss) + V(increase));
  Set(left, std::max(V(afterIncrease) - V(decrease), 0.0));
  Set(added, std::max(V(decrease) - V(afterIncrease), 0.0));
}

void ComputePit36V29(int /*page*/) {
  DbfField* a01 = Pit36Field(kPit36Return, "A01");
  const char manner = a01 ? f4ptr(a01)[0] : ' ';
  const bool spouse = !IsFiledWithoutSpouse();

  // 1, 2, 3: the advances of the business, the income rows of both persons.
  ZeroPit36Totals();
  ComputeRows({kTaxpayerRows, 6, 7, 40, 14, TaxpayerFlags, {5, 8, 13, 19, 24, 29, 34, 39}});
  // Has to come before the spouse's rows, whose advances include NO(56).
  Set(NO(56), SumRange(NN, 61, 72));
  ComputeRows({kSpouseRows, 49, 50, 83, 57, SpouseFlags, {48, 51, 56, 62, 67, 72, 77, 82}});

  // 4, 5: part F.
  ClampInTurn(V(NO(42)) + V(RO(1)), {{RO(5), kMsgExemptLimited},
                                       {AO(127), kMsgExemptLimited},
                                       {RO(7), kMsgLossLimited},
                                       ContributionsCapped(false)});
  // Computed after the capping, since the amounts subtracted here may just have been lowered.
  Set(RO(11), V(NO(42)) + V(RO(1)) - Sum({RO(5), AO(127), RO(7), RO(9)}));
  if (spouse) {
    ClampInTurn(V(NO(85)) + V(RO(2)), {{RO(6), kMsgSpouseExemptLimited},
                                         {AO(128), kMsgSpouseExemptLimited},
                                         {RO(8), kMsgSpouseLossLimited},
                                         ContributionsCapped(true)});
    Set(RO(12), V(NO(85)) + V(RO(2)) - Sum({RO(6), AO(128), RO(8), RO(10)}));
  }

  // 6: PIT/O part B.
  bool pitO = FindAttachmentOfKind(kAttachmentPitO);
  DeductFromAttachment(pitO, RO(13), XO(15), V(RO(11)), kMsgDeductionTooBig, kMsgFixPitOB, XO(5), kEditPitOPartB,
                       kMsgPitOPartBLimited);
  if (spouse)
    DeductFromAttachment(pitO, RO(14), XO(16), V(RO(12)), kMsgSpouseDeductionTooBig, kMsgFixPitOB, XO(6),
                         kEditPitOPartB, kMsgPitOPartBLimited);

  // 7: the qualified R&D costs of PIT/BR.
  Set(NO(115), std::min(V(NO(113)), V(RO(11)) - V(RO(13))));
  Set(NO(117), std::max(V(NO(113)) - V(NO(115)), 0.0));
  if (spouse) {
    Set(NO(116), std::min(V(NO(114)), V(RO(12)) - V(RO(14))));
    Set(NO(118), std::max(V(NO(114)) - V(NO(116)), 0.0));
  }

  // 8: the interest relief of PIT/D part B.1.
  const bool pitD = FindAttachmentOfKind(kAttachmentPitD);
  DbfField* interest = XO(PitDInterestField(2021, !spouse, 0));
  DeductFromAttachment(pitD, RO(15), interest, V(RO(11)) - V(RO(13)) - V(NO(115)), kMsgInterestTooBig,
                       kMsgFixPitDB1, interest, 0, kMsgInterestLimited);
  // Each person has a separate interest relief here, limited by that person's own income. AO(129)
  // holds the spouse's; in the 2017 to 2020 computation the same field serves another deduction.
  if (spouse)
    DeductFromAttachment(pitD, AO(129), XO(7), V(RO(12)) - V(RO(14)) - V(NO(116)), kMsgInterestTooBig,
                         kMsgFixPitDB1, XO(7), 0, kMsgInterestLimited);

  // 9, 10: the additional reduction, the income after the deductions.
  ClampFieldValue(RO(16), V(RO(11)) - V(RO(13)) - V(NO(115)) - V(RO(15)), kMsgReductionLimited);
  if (spouse)
    ClampFieldValue(RO(17), V(RO(12)) - V(RO(14)) - V(NO(116)) - V(AO(129)), kMsgSpouseReductionLimited);
  Set(AO(130), V(RO(11)) - Sum({RO(13), NO(115), RO(15), RO(16)}));
  // RO(18) is the spouse's counterpart of AO(130), the income left for housing and zones. The 2017
  // to 2020 computation uses RO(18) for the housing expenses, so its formulas can't be copied
  // across.
  Set(RO(18), V(RO(12)) - Sum({RO(14), NO(116), AO(129), RO(17)}));

  // 11: the housing deductions of PIT/D part B.3; 12: the special zones.
  DbfField* housing = XO(spouse ? 15 : 12);
  DeductFromAttachment(pitD, RO(19), housing, V(AO(130)), kMsgInterestTooBig, kMsgFixPitDB3, housing, 0,
                       kMsgInterestLimited);
  if (spouse)
    DeductFromAttachment(pitD, RO(20), XO(16), V(RO(18)), kMsgInterestTooBig, kMsgFixPitDB3, XO(16), 0,
                         kMsgInterestLimited);
  ClampFieldValue(RO(21), V(AO(130)) - V(RO(19)), kMsgZoneLimited);
  if (spouse) ClampFieldValue(RO(22), V(RO(18)) - V(RO(20)), kMsgZoneLimited);

  // 13: H.1.
  if (V(RO(23)) > 0 && V(RO(25)) == 0) Set(RO(25), V(RO(23)));
  if (V(RO(24)) > 0 && V(RO(26)) == 0) Set(RO(26), V(RO(24)));
  // NO(12) and NO(18) are losses split off in part E, so the rows must be computed first. The
  // floor keeps the remaining loss from going negative.
  Set(RO(31), std::max(V(NO(12)) - V(RO(27)), 0.0));
  Set(RO(33), std::max(V(NO(18)) - V(RO(29)), 0.0));
  if (spouse) {
    Set(RO(32), std::max(V(NO(55)) - V(RO(28)), 0.0));
    Set(RO(34), std::max(V(NO(61)) - V(RO(30)), 0.0));
  }

  // 14: H.2 to H.4.
  AdjustLoss(RO(31), AO(152), BO(230), AO(166), AO(156), BO(232), AO(160), RO(65));
  if (spouse) AdjustLoss(RO(32), AO(153), BO(231), AO(167), AO(157), BO(233), AO(161), RO(66));
  AdjustLoss(RO(33), BO(210), BO(234), BO(212), BO(214), BO(236), BO(216), BO(218));
  if (spouse) AdjustLoss(RO(34), BO(211), BO(235), BO(213), BO(215), BO(237), BO(217), BO(219));
  AdjustLoss(BO(204), TaxpayerH4Increase(), BO(238), BO(221), BO(223), BO(240), BO(225), BO(227));
  if (spouse) AdjustLoss(BO(209), BO(220), BO(239), BO(222), BO(224), BO(241), BO(226), BO(228));

  // 15 to 17: the base of each person.
  auto whenNoLoss = [](DbfField* loss, DbfField* amount) { return V(loss) == 0 ? V(amount) : 0.0; };
  Set(AO(158), V(AO(130)) - (V(RO(19)) + V(RO(21))) + Sum({RO(25), RO(65), BO(218), BO(227)}));
  Set(AO(154), whenNoLoss(RO(31), BO(232)) + whenNoLoss(RO(33), BO(236)) + whenNoLoss(BO(204), BO(240)));
  Set(AO(148), whenNoLoss(RO(31), BO(230)) + whenNoLoss(RO(33), BO(234)) + whenNoLoss(BO(204), BO(238)));
  if (spouse) {
    Set(AO(159), V(RO(18)) - (V(RO(20)) + V(RO(22))) + Sum({RO(26), RO(66), BO(219), BO(228)}));
    Set(AO(155), whenNoLoss(RO(32), BO(233)) + whenNoLoss(RO(34), BO(237)) + whenNoLoss(BO(209), BO(241)));
    Set(AO(149), whenNoLoss(RO(32), BO(231)) + whenNoLoss(RO(34), BO(235)) + whenNoLoss(BO(209), BO(239)));
  }
  // Applies the corrections to one person's income; the arguments are AO numbers. A sum of 100
  // raised by 20 and lowered by 150 gives a positive part of 0 and a negative part of 30. `taken`
  // is then cut to the positive part, so the result does not fall below zero through it.
  auto base = [](int sum, int raise, int lower, int positive, int negative, int taken, int result) {
    Set(AO(positive), std::max(V(AO(sum)) + V(AO(raise)) - V(AO(lower)), 0.0));
    Set(AO(negative), std::max(V(AO(lower)) - V(AO(sum)) - V(AO(raise)), 0.0));
    if (V(AO(taken)) > V(AO(positive))) Set(AO(taken), V(AO(positive)));
    Set(AO(result), V(AO(positive)) - V(AO(taken)));
  };
  base(158, 154, 148, 162, 164, 150, 168);
  if (spouse) base(159, 155, 149, 163, 165, 151, 169);

  // 18: the tax.
  Set(RO(35), V(AO(168)) + V(AO(169)));
  const double income = V(RO(35)), foreign = V(RO(36)), spouseForeign = V(RO(37));
  // The divisor depends on A01 alone, not on `spouse`: any manner other than '1' is taxed on half
  // the income.
  Set(RN(1), ROUND(income / (manner == '1' ? 1 : 2), 0));
  double tax = 0;
  if (manner == '1') {
    // Foreign income only sets the rate. With income 60000 and foreign 40000, the tax on 100000 is
    // taken at 60000/100000, which is 60 percent of it.
    tax = foreign == 0 ? Tax(V(RN(1))) : Tax(ROUND(income + foreign, 0)) * V(RN(1)) / (income + foreign);
  } else if (foreign == 0 && spouseForeign == 0) {
    tax = 2 * Tax(V(RN(1)));
  } else {
    const double half = (income + foreign + spouseForeign) * 0.5;
    // The rate found on half of the combined income is rounded to four places and applied to the
    // whole income, so unlike the branch above it needs no doubling.
    if (half != 0) tax = ROUND(Tax(ROUND(half, 0)) / half, 4) * ROUND(income, 0);
  }
  Set(RO(38), std::max(ROUND(tax, 2), 0.0));
  Set(RO(42), std::max(V(RO(38)) + V(RO(39)) - (V(RO(40)) + V(RO(41))), 0.0));

  // 19: the health contributions.
  if (!spouse) {
    ClampFieldValue(RO(43), V(RO(42)), kMsgHealthLimited);
    ClampFieldValue(RO(63), V(RO(43)), 0);
  } else if (V(RO(43)) + V(RO(44)) > V(RO(42))) {
    if (V(RO(43)) > V(RO(42))) ClampFieldValue(RO(43), V(RO(42)), kMsgHealthLimited);
    const double rest = std::max(V(RO(42)) - V(RO(43)), 0.0);
    if (V(RO(44)) > rest) ClampFieldValue(RO(44), rest, kMsgSpouseHealthLimited);
  }

  // 20, 21: PIT/O part C and the child relief.
  DeductPitOPartC(spouse);

  // 22, 23: the tax due and part K.
  Set(RO(50), std::max(V(RO(42)) - Sum({RO(43), RO(44), RO(45), RO(46)}), 0.0));
  // RO(50) is still the tax before RO(47) here, so capping RO(47) to it keeps RN(2) from going
  // negative.
  if (V(RO(47)) > V(RO(50))) Set(RO(47), V(RO(50)));
  Set(RN(2), ROUND(V(RO(50)) - V(RO(47)), 0));
  // NO(43) and NO(86) are the fourth totals of part E, the advances of each person.
  Set(RO(53), Sum({NO(43), NO(86), RO(3), RO(4)}));
  Set(RO(54), std::max(V(RN(2)) - V(RO(53)), 0.0));
  Set(RO(55), std::max(V(RO(53)) - V(RN(2)), 0.0));

  // 24: part L.
  SumMonthlyTotals(spouse);

  // 25, 26: part M, part N.
  Set(NO(111), std::min(V(NO(109)) + V(NO(110)), V(NO(107)) + V(NO(108))));
  // Not the same sum as RO(53): it leaves out NO(13), NO(29), NO(56) and NO(72), which the part E
  // totals include, and takes four AN fields instead.
  Set(RN(3), Sum({NO(5), NO(8), NO(19), NO(24), NO(34), NO(39), AN(157), AN(150), RO(3), NO(48), NO(51), NO(62),
                  NO(67), NO(77), NO(82), AN(197), AN(190), RO(4)}));
  // Tops the tax up to AN(143) + AN(183) when that sum is larger. With 130 there and a tax of 100
  // this is 30, so the amount due starts from 130.
  Set(AN(222), std::max(V(AN(143)) + V(AN(183)) - V(RN(2)), 0.0));
  // Capped before the subtraction below, so RO(69) cannot turn negative and reduce the amount due.
  if (V(RO(58)) > V(RO(56))) Set(RO(58), V(RO(56)));
  if (V(RO(59)) > V(RO(57))) Set(RO(59), V(RO(57)));
  Set(RO(69), V(RO(56)) - V(RO(58)));
  Set(RO(70), V(RO(57)) - V(RO(59)));
  const double due = V(RN(2)) + Sum({AN(222), RO(67), RO(68), RO(69), RO(70)});
  Set(RO(52), std::max(due - V(RN(3)), 0.0));
  // The child relief refund first covers the amount to pay, and NO(106) gets what remains. With
  // 500 due, 300 paid and a refund of 250, RO(52) is 200, NO(105) is 0 and NO(106) is 50.
  Set(NO(105), std::max(V(RO(52)) - V(NO(111)), 0.0));
  Set(NO(88), std::max(V(RN(3)) - (due + V(RO(71)) + V(RO(51))), 0.0));
  Set(NO(106), std::max(V(NO(111)) + V(NO(88)) - V(RO(52)), 0.0));
}
