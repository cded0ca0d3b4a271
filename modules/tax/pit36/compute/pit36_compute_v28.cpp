// The PIT-36 computation of the working years 2017 to 2020.
#include "modules/tax/pit36/compute/pit36_compute_v28.h"

#include <algorithm>
#include <initializer_list>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/before2018/pit36_totals.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/pit36/compute/pit36_compute_parts.h"
#include "modules/tax/pit36/compute/pit36_compute_v29.h"
#include "modules/tax/pit36/compute/pit36_pools.h"
#include "modules/tax/pit36/pit36_attachments.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"

namespace {

using namespace pit36pools;

char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
char MarkAt(DbfField* f, int at) { return f && at < static_cast<int>(f4len(f)) ? f4ptr(f)[at] : ' '; }

// Income and loss of one computed row of part E (Q5PDRN, the extra revenue
// and costs of Q5PDRA where the row has them).
struct Row {
  std::initializer_list<DbfField*> revenue, costs;
  int income, loss;
};
void Split(const Row& r) { SplitIncomeLoss(Sum(r.revenue), Sum(r.costs), NO(r.income), NO(r.loss)); }

// Section H.3 of 2020: the bad debts of PIT/WZ move the base and the loss.
void BadDebts(bool alone) {
  for (int n = 150; n <= 171; ++n) Set(AO(n), 0);
  Set(AO(173), 0);
  Set(AO(174), 0);
  if (V(AO(140)) == 0) Set(AO(148), 0);
  if (V(AO(141)) == 0) Set(AO(149), 0);
  const double base = V(AO(139));
  double r = V(AO(140)) + V(AO(141));
  if (base > 0 && r > 0) {
    r = std::min(base, r);
    if (V(AO(148)) + V(AO(149)) != r) {
      if (alone) {
        Set(AO(148), r);
      } else if (V(AO(141)) != 0) {
        if (V(AO(140)) != 0) {
          Set(AO(148), std::min(r, V(AO(140))));
          Set(AO(149), r - V(AO(148)));
        } else {
          Set(AO(149), r);
        }
      } else {
        Set(AO(148), r);
      }
    }
  } else {
    Set(AO(148), 0);
    Set(AO(149), 0);
  }
  // Each person: with a business loss the increases raise the loss, else the
  // base; the taxpayer's fields are the even ones, the spouse's the next.
  for (int p = 0; p < 2; ++p) {
    const double loss = V(RO(31 + p));
    if (loss != 0) {
      Set(AO(152 + p), V(AO(140 + p)));
      Set(AO(156 + p), V(AO(142 + p)));
      Set(AO(160 + p), V(AO(144 + p)));
    } else {
      Set(AO(150 + p), std::max(V(AO(140 + p)) - base, 0.0));
      Set(AO(154 + p), V(AO(142 + p)));
      Set(AO(158 + p), V(AO(144 + p)));
    }
    if (base - V(AO(148 + p)) > 0) Set(AO(162 + p), std::min(V(AO(146 + p)), base - V(AO(148 + p))));
    if (loss != 0) {
      Set(AO(166 + p), V(AO(146 + p)));
    } else {
      Set(AO(164 + p), V(AO(146 + p)) - V(AO(162 + p)));
    }
    Set(AO(168 + p), Sum({AO(148 + p), AO(152 + p), AO(162 + p), AO(166 + p)}));
    Set(AO(170 + p), Sum({AO(154 + p), AO(156 + p), AO(158 + p), AO(160 + p)}));
  }
  if (base > 0) {
    Set(AO(172), std::max(base - V(AO(168)) - V(AO(169)) + V(AO(170)) + V(AO(171)), 0.0));
  } else {
    Set(AO(172), std::max(V(AO(170)) - V(RO(31)) - V(AO(168)), 0.0) +
                     std::max(V(AO(171)) - V(RO(32)) - V(AO(169)), 0.0));
  }
  if (V(AO(172)) == 0) {
    Set(AO(173), std::max(V(RO(31)) + V(AO(168)) - V(AO(170)), 0.0));
    Set(AO(174), std::max(V(RO(32)) + V(AO(169)) - V(AO(171)), 0.0));
  }
}

// The computed tax of the manner and the foreign income that sets the rate.
double ComputedTax() {
  const char manner = Char(Pit36Field(kPit36Return, "A01"));
  const double income = V(RO(35)), foreign = V(RO(36)), spouseForeign = V(RO(37)), base = V(RN(1));
  double t = 0;
  if (manner == '1') {
    t = foreign == 0 ? Tax(base) : base * Tax(ROUND(income + foreign, 0)) / (income + foreign);
  } else if (foreign == 0 && spouseForeign == 0) {
    t = 2 * Tax(base);
  } else {
    const double half = (income + foreign + spouseForeign) * 0.5;
    t = half != 0 ? ROUND(Tax(ROUND(half, 0)) / half, 4) * ROUND(income, 0) : 0;
  }
  return std::max(ROUND(t, 2), 0.0);
}

}  // namespace

void ComputePit36V25To28(int /*step*/) {
  const int year = EnvCurrent() ? EnvCurrent()->workingYear : 0;
  const bool from2018 = year >= 2018;
  const bool alone = IsFiledWithoutSpouse();
  const double d = alone ? 1 : 2;
  const bool pit36s = Char(Pit36Field(kPit36Return, "TYP")) == kPit36SForm;

  // 1: the due advances into the business (or the rent) advance.
  ZeroPit36Totals();

  // 2: income and loss of the computed rows.
  const Row rows[] = {
      {{NO(1), AO(175), NO(89)}, {NO(2), NO(90)}, 3, 4},       {{NO(9), AO(177)}, {NO(10)}, 11, 12},
      {{NO(20), AO(179), AO(135)}, {NO(21), AO(136)}, 22, 23}, {{NO(25), AO(181)}, {NO(26)}, 27, 28},
      {{NO(30), AO(183), NO(91)}, {NO(31), NO(92)}, 32, 33},   {{NO(35), AO(185)}, {NO(36)}, 37, 38},
      {{NO(44), AO(187), NO(93)}, {NO(45), NO(94)}, 46, 47},   {{NO(52), AO(189)}, {NO(53)}, 54, 55},
      {{NO(63), AO(191), AO(137)}, {NO(64), AO(138)}, 65, 66}, {{NO(68), AO(193)}, {NO(69)}, 70, 71},
      {{NO(73), AO(195), NO(95)}, {NO(74), NO(96)}, 75, 76},   {{NO(78), AO(197)}, {NO(79)}, 80, 81},
  };
  for (const Row& r : rows) Split(r);

  // 3: the totals of part E.  The business income exempt from the advances
  // (art. 44 ust. 7a) is taxed in the return: it counts while the exemption
  // is marked, up to 2018 by A07 (A08), from 2019 by mark 3 of E09 (E10).
  const bool marks = year >= 2019;
  const bool exemptTaxpayer = marks ? MarkAt(Pit36Field(kPit36Return, "E09"), 2) == 'T'
                                    : Char(Pit36Field(kPit36Return, "A07")) == 'T';
  const bool exemptSpouse = marks ? MarkAt(Pit36Field(kPit36Return, "E10"), 2) == 'T'
                                  : Char(Pit36Field(kPit36Return, "A08")) == 'T';
  Set(NO(40), Sum({NO(1), NO(89), NO(6), NO(9), NO(15), NO(20), AO(135), NO(25), NO(30), NO(91), NO(97), NO(119),
                   NO(35), AO(175), AO(177), AO(179), AO(181), AO(183), AO(185)}));
  Set(NO(41), Sum({NO(2), NO(90), NO(10), NO(16), NO(21), AO(136), NO(26), NO(31), NO(92), NO(98), NO(120), NO(36)}));
  Set(NO(42), Sum({NO(3), NO(7), NO(11), NO(17), NO(22), NO(27), NO(32), NO(99), AO(121), NO(37)}) +
                  (exemptTaxpayer ? V(NO(14)) : 0));
  Set(NO(43), Sum({NO(5), NO(8), NO(13), NO(19), NO(24), NO(29), NO(34), NO(39)}));
  Set(NO(56), SumRange(NN, 61, 72));
  Set(NO(83), Sum({NO(44), NO(93), NO(49), NO(52), NO(58), NO(63), AO(137), NO(68), NO(73), NO(95), NO(101), AO(123),
                   NO(78), AO(187), AO(189), AO(191), AO(193), AO(195), AO(197)}));
  Set(NO(84), Sum({NO(45), NO(94), NO(53), NO(59), NO(64), AO(138), NO(69), NO(74), NO(96), NO(102), AO(124),
                   NO(79)}));
  Set(NO(85), Sum({NO(46), NO(50), NO(54), NO(60), NO(65), NO(70), NO(75), NO(103), AO(125), NO(80)}) +
                  (exemptSpouse ? V(NO(57)) : 0));
  Set(NO(86), Sum({NO(48), NO(51), NO(56), NO(62), NO(67), NO(72), NO(77), NO(82)}));

  // 4: the taxpayer's deductions from income, each within what is left.
  DbfField* deceased = pit36s ? AO(129) : nullptr;  // PIT-36S only
  const double b = V(NO(42)) + V(RO(1));
  ClampFieldValue(RO(5), b, kMsgExemptLimited);
  if (from2018) ClampFieldValue(AO(127), b - V(RO(5)), kMsgExemptLimited);
  const double exempt = V(RO(5)) + (from2018 ? V(AO(127)) : 0);
  ClampFieldValue(RO(7), b - exempt, kMsgLossLimited);
  if (deceased) ClampFieldValue(deceased, b - exempt - V(RO(7)), kMsgDeceasedLossLimited);
  const double beforeContributions = exempt + V(RO(7)) + V(deceased);
  ClampKeptDeduction(Pit36Contributions(false), b - beforeContributions, kMsgSocialLimited);
  ClampFieldValue(RO(65), V(RO(9)), 0);
  Set(RO(11), b - (beforeContributions + V(RO(9))));

  // 5: the spouse's.
  if (!alone) {
    const double bs = V(NO(85)) + V(RO(2));
    ClampFieldValue(RO(6), bs, kMsgSpouseExemptLimited);
    if (from2018) ClampFieldValue(AO(128), bs - V(RO(6)), kMsgSpouseExemptLimited);
    const double spouseExempt = V(RO(6)) + (from2018 ? V(AO(128)) : 0);
    ClampFieldValue(RO(8), bs - spouseExempt, kMsgSpouseLossLimited);
    ClampKeptDeduction(Pit36Contributions(true), bs - spouseExempt - V(RO(8)), kMsgSpouseSocialLimited);
    ClampFieldValue(RO(66), V(RO(10)), 0);
    Set(RO(12), bs - (spouseExempt + V(RO(8)) + V(RO(10))));
  }

  // 6: PIT/O part B.
  bool pitO = FindAttachmentOfKind(kAttachmentPitO);
  DeductFromAttachment(pitO, RO(13), XO(15), V(RO(11)), kMsgDeductionTooBig, kMsgFixPitOB, XO(5), kEditPitOPartB,
                       kMsgPitOPartBLimited);
  if (!alone) {
    pitO = FindAttachmentOfKind(kAttachmentPitO);
    DeductFromAttachment(pitO, RO(14), XO(16), V(RO(12)), kMsgSpouseDeductionTooBig, kMsgFixPitOB, XO(6),
                         kEditPitOPartB, kMsgPitOPartBLimited);
  }

  // 7: the research costs of PIT/BR.
  Set(NO(115), std::min(V(NO(113)), V(RO(11)) - V(RO(13))));
  Set(NO(117), std::max(V(NO(113)) - V(NO(115)), 0.0));
  if (!alone) {
    Set(NO(116), std::min(V(NO(114)), V(RO(12)) - V(RO(14))));
    Set(NO(118), std::max(V(NO(114)) - V(NO(116)), 0.0));
  }

  // 8: the interest relief of PIT/D part B.1 (one for both).
  double room = alone ? V(RO(11)) - (V(RO(13)) + V(NO(115)))
                      : (V(RO(11)) + V(RO(12))) - Sum({RO(13), RO(14), NO(115), NO(116)});
  const bool pitD = FindAttachmentOfKind(kAttachmentPitD);
  DbfField* interest = pitD ? XO(PitDInterestField(year, alone, V(XO(6)))) : nullptr;
  DeductFromAttachment(pitD, RO(15), interest, room, kMsgInterestTooBig, kMsgFixPitDB1, XO(1), kEditPitOPartB,
                       kMsgInterestLimited);

  // 9: the additional reduction, within what the interest relief left.
  room -= V(RO(15)) / d;
  ClampFieldValue(RO(16), room, kMsgReductionLimited);
  if (!alone) ClampFieldValue(RO(17), room, kMsgSpouseReductionLimited);

  // 10, 11: the housing expenses and the special economic zones.
  const double afterDeductions = V(RO(11)) + V(RO(12));
  if (from2018) {
    Set(AO(130), afterDeductions - Sum({RO(13), RO(14), NO(115), NO(116), RO(15), RO(16), RO(17)}));
    ClampFieldValue(RO(18), V(AO(130)), 0);
    const double zones = V(AO(130)) - V(RO(18)) / d;
    ClampFieldValue(RO(21), zones, kMsgZoneLimited);
    if (!alone) ClampFieldValue(RO(22), zones, kMsgSpouseZoneLimited);
  } else {
    Set(RO(19), std::min(V(RO(18)), afterDeductions - Sum({RO(13), RO(14), RO(15), RO(16), RO(17)})));
    Set(RO(20), V(RO(18)) - V(RO(19)));
    ClampFieldValue(RO(21), std::max(V(RO(11)) - V(RO(13)) - V(RO(15)) / d - V(RO(19)) / d, 0.0), kMsgZoneLimited);
    if (!alone)
      ClampFieldValue(RO(22), std::max(V(RO(12)) - V(RO(14)) - V(RO(15)) / 2 - V(RO(19)) / 2, 0.0),
                      kMsgSpouseZoneLimited);
  }

  // 12, 13: the lost investment reliefs, the income to tax.
  if (V(RO(23)) > 0 && V(RO(25)) == 0) Set(RO(25), V(RO(23)));
  if (V(RO(24)) > 0 && V(RO(26)) == 0) Set(RO(26), V(RO(24)));
  if (from2018) {
    Set(RO(35), V(AO(130)) - Sum({RO(18), RO(21), RO(22)}) + V(RO(25)) + V(RO(26)));
    Set(AO(139), V(RO(35)));
  } else {
    Set(RO(35), afterDeductions -
                    Sum({RO(13), RO(14), NO(115), NO(116), RO(15), RO(16), RO(17), RO(19), RO(21), RO(22)}) +
                    V(RO(25)) + V(RO(26)));
  }

  // 14: the bad debts of 2020.
  if (year == 2020) {
    BadDebts(alone);
    Set(RO(35), V(AO(172)));
  }

  // 15 to 17: the base, the computed tax, the tax.
  const double m = Char(Pit36Field(kPit36Return, "A01")) == '1' ? 1 : 2;
  Set(RN(1), ROUND(V(RO(35)) / m, 0));
  Set(RO(38), ComputedTax());
  Set(RO(42), std::max(V(RO(38)) + V(RO(39)) - (V(RO(40)) + V(RO(41))), 0.0));

  // 18: the health contributions.
  if (alone) {
    ClampFieldValue(RO(43), V(RO(42)), kMsgHealthLimited);
    ClampFieldValue(RO(63), V(RO(43)), 0);
  } else {
    if (V(RO(43)) + V(RO(44)) > V(RO(42))) {
      if (V(RO(43)) > V(RO(42))) ClampFieldValue(RO(43), V(RO(42)), kMsgHealthLimited);
      ClampFieldValue(RO(44), std::max(V(RO(42)) - V(RO(43)), 0.0), kMsgSpouseHealthLimited);
    }
    ClampFieldValue(RO(64), V(RO(44)), 0);
  }

  // 19: the monthly sums.
  if (from2018) SumMonthlyTotals(!alone);

  // 20, 21: PIT/O part C and the child relief.
  DeductPitOPartC(!alone);

  // 22, 23: the housing expenses from the tax, the tax due, part K.
  const double afterTaxDeductions = V(RO(42)) - Sum({RO(43), RO(44), RO(45), RO(46)});
  Set(RO(48), std::min(V(RO(47)), std::max(afterTaxDeductions, 0.0)));
  Set(RO(49), V(RO(47)) - V(RO(48)));
  Set(RO(50), std::max(afterTaxDeductions - V(RO(48)), 0.0));
  Set(RN(2), ROUND(V(RO(50)), 0));
  Set(RO(53), Sum({NO(43), NO(86), RO(3), RO(4)}));
  Set(RO(54), std::max(V(RN(2)) - V(RO(53)), 0.0));
  Set(RO(55), std::max(V(RO(53)) - V(RN(2)), 0.0));

  // 24 to 26: the child relief refund, the advances paid, the art. 30g tax.
  Set(NO(111), std::min(V(NO(109)) + V(NO(110)), V(NO(107)) + V(NO(108))));
  if (from2018) {
    Set(RN(3), Sum({NO(5), NO(8), NO(19), NO(24), NO(34), NO(39), AN(157), AN(150), RO(3), NO(48), NO(51), NO(62),
                    NO(67), NO(77), NO(82), AN(197), AN(190), RO(4)}));
  } else {
    Set(RN(3), Sum({NO(5), NO(8), NO(87), NO(19), NO(24), NO(29), NO(34), NO(39), NO(86), RO(3), RO(4)}));
  }
  Set(AN(222), std::max(V(AN(143)) + V(AN(183)) - V(RN(2)), 0.0));

  // 27, 28: the lump-sum taxes and the settlement.
  if (V(RO(56)) < V(RO(58))) Set(RO(58), V(RO(56)));
  if (V(RO(57)) < V(RO(59))) Set(RO(59), V(RO(57)));
  const double difference = V(RO(56)) - V(RO(58)) - (from2018 ? 0 : V(RO(60)));
  Set(RO(69), difference);
  Set(RO(71), std::max(-difference, 0.0));
  Set(RO(70), V(RO(57)) - V(RO(59)) - (from2018 ? 0 : V(RO(61))));
  const double due = V(RN(2)) + Sum({RO(67), RO(68), RO(69), RO(70)}) + (from2018 ? V(AN(222)) : 0);
  Set(RO(52), std::max(due - V(RN(3)), 0.0));
  Set(NO(105), std::max(due - V(RN(3)) - V(NO(111)), 0.0));
  Set(NO(88), std::max(V(RN(3)) - due, 0.0));
  Set(NO(106), std::max(V(NO(111)) + V(NO(88)) - V(RO(52)), 0.0));
}
