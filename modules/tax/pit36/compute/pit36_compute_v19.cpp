// The PIT-36 computation of the working years 2013 to 2016.  The income of
// each row is typed (no split of revenue and costs); the deductions from
// income are cut in turn at what the income leaves, the attachments' PIT/O
// and PIT/D figures are checked against their limits, and the tax is the
// working year's scale (the tax-scale table of the year).
#include "modules/tax/pit36/compute/pit36_compute_v19.h"

#include <algorithm>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/before2018/pit36_totals.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/pit36/compute/pit36_compute_parts.h"
#include "modules/tax/pit36/compute/pit36_pools.h"
#include "modules/tax/returns/pit/pit36_return.h"

namespace {

using namespace pit36pools;

enum : unsigned {
  kMsgPitOPartCLimited = 171,        // "Ograniczono odliczenia z części C. załącznika PIT/O."
  kMsgSpouseResearchLimited = 319,   // "Za duża kwota odliczenia B+R małżonka."
};

char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
double Pos(double x) { return std::max(x, 0.0); }

// The computed tax of the manner: the scale of the base, or with foreign
// income that sets the rate the scale of the whole income scaled down.
double ComputedTax() {
  const char manner = Char(Pit36Field(kPit36Return, "A01"));
  const double income = V(RO(35)), foreign = V(RO(36)), spouseForeign = V(RO(37)), base = V(RN(1));
  double t = 0;
  if (manner == '1') {
    t = foreign == 0 ? Tax(base) : Tax(ROUND(income + foreign, 0)) * base / (income + foreign);
  } else if (foreign == 0 && spouseForeign == 0) {
    t = 2 * Tax(base);
  } else {
    const double half = (income + foreign + spouseForeign) * 0.5;
    t = half != 0 ? ROUND(Tax(ROUND(half, 0)) / half, 4) * ROUND(income, 0) : 0;
  }
  return Pos(ROUND(t, 2));
}

// PIT/O part C of one person (`p` 0 the taxpayer, 1 the spouse) within
// `room`: taken from the attachment (asking to correct it when above), and
// the child relief not deducted (the six relief fields of every PIT/O row,
// less the deductions of the row numbered 1 beyond the one taken) with its
// base, the person's contributions, when that is still empty.
void PartC(int p, double room) {
  DbfField* deduction = RO(45 + p);
  if (!FindAttachmentOfKind(kAttachmentPitO)) {
    ClampFieldValue(deduction, room, kMsgPitOPartCLimited);
    return;
  }
  CheckAttachmentTotal(deduction, XO(25 + p), room, p ? kMsgSpouseDeductionTooBig : kMsgDeductionTooBig,
                       kMsgFixPitOC, XO(17 + p), kEditPitOPartC);
  Set(deduction, std::min(V(XO(25 + p)), room));
  double relief = 0, deducted = 0;
  DbfTable* t = ReturnAttachmentsBinding.table;
  DbfField* lpo = BoundField(&ReturnAttachmentsBinding, "LPO");
  for (; t && d4eof(t) != 1; d4skip(t, 1)) {
    if (!MatchAttachmentRow(kAttachmentPitO)) continue;
    if (lpo && f4int(lpo) == 1) deducted = Sum({XO(17 + p), XO(19 + p), XO(23 + p), XO(31 + p)});
    const double u = Sum({XO(39 + p), XO(41 + p), XO(43 + p), XO(45 + p), XO(47 + p), XO(55 + p)});
    if (u > 0) relief += u;
  }
  Set(NO(109 + p), ROUND(Pos(relief + deducted - V(deduction)), 2));
  if (V(NO(107 + p)) == 0 && V(NO(109 + p)) > 0) Set(NO(107 + p), V(RO(9 + p)) + V(RO(43 + p)));
}

}  // namespace

void ComputePit36V19To25(int /*step*/) {
  const bool alone = IsFiledWithoutSpouse();
  const double k = alone ? 1 : 2;

  // 1: the due advances into the business (or the rent) advance.
  ZeroPit36Totals();

  // 2, 3: the totals of section D.  The business income exempt under art.
  // 44 ust. 7a counts unless the exemption is used (A07, A08).
  Set(NO(40), Sum({NO(1), NO(89), NO(6), NO(9), NO(15), NO(20), NO(25), NO(30), NO(91), NO(35), NO(97)}));
  Set(NO(41), Sum({NO(2), NO(90), NO(10), NO(16), NO(21), NO(26), NO(31), NO(92), NO(36), NO(98)}));
  Set(NO(42), Sum({NO(3), NO(7), NO(11), NO(17), NO(22), NO(27), NO(32), NO(37), NO(99)}) +
                  (Char(Pit36Field(kPit36Return, "A07")) == 'T' ? 0 : V(NO(14))));
  Set(NO(43), Sum({NO(5), NO(8), NO(13), NO(19), NO(24), NO(29), NO(34), NO(39)}));
  Set(NO(56), SumRange(NN, 61, 72));
  Set(NO(83), Sum({NO(44), NO(93), NO(49), NO(52), NO(58), NO(63), NO(68), NO(95), NO(73), NO(78), NO(101)}));
  Set(NO(84), Sum({NO(45), NO(94), NO(53), NO(59), NO(64), NO(69), NO(74), NO(96), NO(79), NO(102)}));
  Set(NO(85), Sum({NO(46), NO(50), NO(54), NO(60), NO(65), NO(70), NO(75), NO(80), NO(103)}) +
                  (Char(Pit36Field(kPit36Return, "A08")) == 'T' ? 0 : V(NO(57))));
  Set(NO(86), Sum({NO(48), NO(51), NO(56), NO(62), NO(67), NO(72), NO(77), NO(82)}));

  // 4, 5: exempt income, losses, contributions, each within what is left.
  for (int p = 0; p < (alone ? 1 : 2); ++p) {
    const double income = V(NO(p ? 85 : 42)) + V(RO(1 + p));
    ClampInTurn(income, {{RO(5 + p), p ? kMsgSpouseExemptLimited : kMsgExemptLimited},
                         {RO(7 + p), p ? kMsgSpouseLossLimited : kMsgLossLimited},
                         ContributionsCapped(p != 0)});
    ClampFieldValue(RO(65 + p), V(RO(9 + p)), 0);
    Set(RO(11 + p), income - Sum({RO(5 + p), RO(7 + p), RO(9 + p)}));
  }

  // 6: PIT/O part B.
  for (int p = 0; p < (alone ? 1 : 2); ++p)
    DeductFromAttachment(FindAttachmentOfKind(kAttachmentPitO), RO(13 + p), XO(15 + p), V(RO(11 + p)),
                         p ? kMsgSpouseDeductionTooBig : kMsgDeductionTooBig, kMsgFixPitOB, XO(5 + p), kEditPitOPartB,
                         kMsgPitOPartBLimited);

  // 7: the research relief of PIT/BR.
  ClampFieldValue(NO(115), V(RO(11)) - V(RO(13)), 0);
  Set(NO(117), Pos(V(NO(113)) - V(NO(115))));
  if (!alone) {
    ClampFieldValue(NO(116), V(RO(12)) - V(RO(14)), kMsgSpouseResearchLimited);
    Set(NO(118), Pos(V(NO(114)) - V(NO(116))));
  }

  // 8, 9: the interest relief of PIT/D part B.1, one for both.
  const double room = alone ? V(RO(11)) - (V(RO(13)) + V(NO(115)))
                            : (V(RO(11)) + V(RO(12))) - Sum({RO(13), RO(14), NO(115), NO(116)});
  const bool pitD = FindAttachmentOfKind(kAttachmentPitD);
  DeductFromAttachment(pitD, RO(15), pitD ? XO(V(XO(6)) > 0 ? 6 : 3) : nullptr, room, kMsgInterestTooBig,
                       kMsgFixPitDB1, XO(1), kEditPitOPartB, kMsgInterestLimited);

  // 10: the additional reduction.
  ClampFieldValue(RO(16), (V(RO(11)) - V(RO(13))) - V(RO(15)) / k, kMsgReductionLimited);
  if (!alone) ClampFieldValue(RO(17), (V(RO(12)) - V(RO(14))) - V(RO(15)) * 0.5, kMsgSpouseReductionLimited);

  // 11: the housing expenses deducted this year and carried forward.
  Set(RO(19), std::min(V(RO(18)), (V(RO(11)) + V(RO(12))) - Sum({RO(13), RO(14), RO(15), RO(16), RO(17)})));
  Set(RO(20), V(RO(18)) - V(RO(19)));

  // 12: the special economic zones.
  ClampFieldValue(RO(21), Pos((V(RO(11)) - V(RO(13))) - V(RO(15)) / k - V(RO(19)) / k), kMsgZoneLimited);
  if (!alone)
    ClampFieldValue(RO(22), Pos((V(RO(12)) - V(RO(14))) - V(RO(15)) / 2 - V(RO(19)) / 2), kMsgSpouseZoneLimited);

  // 13, 14: the lost investment reliefs raise the income to tax.
  Set(RO(25), V(RO(23)));
  if (!alone) Set(RO(26), V(RO(24)));
  Set(RO(35), (V(RO(11)) + V(RO(12))) -
                  Sum({RO(13), RO(14), NO(115), NO(116), RO(15), RO(16), RO(17), RO(19), RO(21), RO(22)}) +
                  (V(RO(25)) + V(RO(26))));

  // 15 to 17: the base, the computed tax, the tax.
  const double q = Char(Pit36Field(kPit36Return, "A01")) == '1' ? 1 : 2;
  Set(RN(1), ROUND(V(RO(35)) / q, 0));
  Set(RO(38), ComputedTax());
  Set(RO(42), Pos((V(RO(38)) + V(RO(39))) - (V(RO(40)) + V(RO(41)))));

  // 18: the health contributions.
  ClampFieldValue(RO(43), V(RO(42)), kMsgHealthLimited);
  ClampFieldValue(RO(63), V(RO(43)), 0);
  double left = Pos(V(RO(42)) - V(RO(43)));
  if (!alone) {
    ClampFieldValue(RO(44), left, kMsgSpouseHealthLimited);
    ClampFieldValue(RO(64), V(RO(44)), 0);
    left = Pos(V(RO(42)) - V(RO(43)) - V(RO(44)));
  }

  // 19, 20: PIT/O part C and the child relief.
  PartC(0, left);
  if (!alone) PartC(1, Pos(V(RO(42)) - Sum({RO(43), RO(44), RO(45)})));

  // 21, 22: the housing reliefs, the tax after deductions and due.
  Set(RO(48), std::min(V(RO(47)), Pos(V(RO(42)) - Sum({RO(43), RO(44), RO(45), RO(46)}))));
  Set(RO(49), V(RO(47)) - V(RO(48)));
  Set(RO(50), V(RO(42)) - Sum({RO(43), RO(44), RO(45), RO(46), RO(48)}));
  Set(RN(2), ROUND(V(RO(50)), 0));

  // 23, 24: the advances due against the tax, the child relief refund.
  Set(RO(53), Sum({NO(43), NO(86), RO(3), RO(4)}));
  Set(RO(54), Pos(V(RN(2)) - V(RO(53))));
  Set(RO(55), Pos(V(RO(53)) - V(RN(2))));
  if (V(NO(109)) > 0 || V(NO(110)) > 0)
    Set(NO(111), std::min(V(NO(109)) + V(NO(110)), V(NO(107)) + V(NO(108))));

  // 25, 26: the flat-rate taxes less the tax paid abroad, the settlement.
  Set(RO(69), Pos(V(RO(56)) - (V(RO(58)) + V(RO(60)))));
  Set(RO(71), Pos((V(RO(58)) + V(RO(60))) - V(RO(56))));
  Set(RO(70), Pos(V(RO(57)) - (V(RO(59)) + V(RO(61)))));
  Set(RO(51), Pos((V(RO(59)) + V(RO(61))) - V(RO(57))));
  const double d = Sum({RN(2), RN(4), RN(5), RO(67), RO(68), RO(69), RO(70)}) - Sum({RN(3), RO(71), RO(51)});
  Set(RO(52), Pos(d));
  Set(NO(105), Pos(d - V(NO(111))));
  Set(NO(88), Pos(-d));
  Set(NO(106), Pos((V(NO(111)) + V(NO(88))) - V(RO(52))));
}
