// The PIT-36 computation of the working years from 2023.
#include "modules/tax/pit36/compute/pit36_compute_v31.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>

#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/before2018/pit36_totals.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/pit36/compute/pit36_compute_v29.h"
#include "modules/tax/pit36/pit36_attachments.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/scale_tax.h"

namespace {

enum : unsigned {
  kMsgSpouseLossLimited = 174,        // "Ograniczono straty z lat ubiegłych małżonka"
  kMsgLossLimited = 175,              // "Ograniczono straty z lat ubiegłych podatnika"
  kMsgSpouseReductionLimited = 184,   // "Ograniczono wysokość dodatkowej obniżki małżonka"
  kMsgReductionLimited = 185,         // "Ograniczono wysokość dodatkowej obniżki podatnika"
  kMsgSpouseSocialLimited = 188,      // "Ograniczono wysokość składek ZUS małżonka."
  kMsgSocialLimited = 189,            // "Ograniczono wysokość składek ZUS podatnika"
  kMsgReturnDiffers = 157,            // "Niezgodność zeznania z załącznikiem."
  kMsgFixPitDB1 = 207,                // "Trzeba poprawić załącznik PIT/D część B.1."
  kMsgFixPitOB = 208,                 // "Trzeba poprawić załącznik PIT/O część B."
  kMsgFixPitOC = 209,                 // "Trzeba poprawić załącznik PIT/O część C."
  kMsgSpouseDeductionTooBig = 308,    // "Za duża kwota odliczenia małżonka."
  kMsgDeductionTooBig = 311,          // "Za duża kwota odliczenia podatnika."
  kMsgInterestTooBig = 312,           // "Za duża kwota odsetek od kredytu mieszkaniowego."
  kMsgFixPitDB3 = 475,                // "Trzeba poprawić załącznik PIT/D część B.3."
};

// The editor kinds of the PIT/O parts B and C (and of PIT/D).
constexpr int kEditPartB = 1, kEditPartC = 2;
constexpr int kLastBox = 530;

// The boxes of the variant's map by number (the boxes with a suffix are
// texts and marks the computation does not read).
const Pit36Box* BoxOf(int n) {
  static const std::array<const Pit36Box*, kLastBox + 1> index = [] {
    std::array<const Pit36Box*, kLastBox + 1> boxes{};
    for (int i = 0; i < kPit36BoxMapV31.count; ++i) {
      const Pit36Box& b = kPit36BoxMapV31.boxes[i];
      if (b.number >= 0 && b.number <= kLastBox && !*b.suffix && !boxes[static_cast<std::size_t>(b.number)])
        boxes[static_cast<std::size_t>(b.number)] = &b;
    }
    return boxes;
  }();
  return n >= 0 && n <= kLastBox ? index[static_cast<std::size_t>(n)] : nullptr;
}
DbfField* Fld(int n) {
  const Pit36Box* b = BoxOf(n);
  return b ? Pit36Field(b->field) : nullptr;
}
double V(DbfField* f) { return f ? f4double(f) : 0; }
void Set(DbfField* f, double value) {
  if (f) f4assign_double(f, value);
}
double V(int n) { return V(Fld(n)); }
void Set(int n, double value) { Set(Fld(n), value); }
double Sum(std::initializer_list<int> boxes) {
  double s = 0;
  for (int n : boxes) s += V(n);
  return s;
}
double SumRange(int first, int last) {
  double s = 0;
  for (int n = first; n <= last; ++n) s += V(n);
  return s;
}
double Max0(double x) { return x > 0 ? x : 0; }
void Split(double revenue, double costs, int income, int loss) { SplitIncomeLoss(revenue, costs, Fld(income), Fld(loss)); }

DbfField* Pool(Pit36Table table, const char* pool, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%02d", pool, n);
  return Pit36Field(table, name);
}
DbfField* RO(int n) { return Pool(kPit36Return, "O", n); }
DbfField* NO(int n) { return Pool(kPit36Amounts, "O", n); }
DbfField* AO(int n) { return Pool(kPit36Continuation, "O", n); }
DbfField* BO(int n) { return Pool(kPit36Supplement, "O", n); }
// A field of the attachment row the last search left current.
DbfField* XO(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "O%02d", n);
  return BoundField(&ReturnAttachmentsBinding, name);
}
char Mark(const char* field, int position) {
  DbfField* f = Pit36Field(kPit36Return, field);
  return f && static_cast<uint32_t>(position) < f4len(f) ? f4ptr(f)[position] : ' ';
}

double Scale(double income) {
  double tax = 0;
  ScaleTax2022(&tax, income, 0);
  return tax;
}

// Section D of one person: the exempt revenue boxes in their order cut to
// what is left of the year's limit after the exempt business revenue (a
// room never below 0).
void CapExemptRevenue(double limit, int business, std::initializer_list<int> boxes) {
  double room = Max0(limit - V(business));
  double total = 0;
  for (int n : boxes) total += V(n);
  if (total <= room) return;
  bool cut = false;
  for (int n : boxes) {
    if (cut) {
      Set(n, 0);
      continue;
    }
    const double v = V(n);
    if (v <= 0) continue;
    if (v > room) {
      Set(n, room);
      cut = true;
      continue;
    }
    room -= v;
  }
}

// The reliefs of section G capped one after the other at what is left.
void CapChain(double left, int first, std::initializer_list<int> reliefs) {
  int previous = first;
  for (int n : reliefs) {
    left -= V(previous);
    ClampFieldValue(Fld(n), left, 0);
    previous = n;
  }
}

// Section F of one person; the contributions take the smaller of the paid
// ones and the income left after the losses.
void SocialContributions(bool taxpayer) {
  const int income = taxpayer ? 133 : 191, other = taxpayer ? 193 : 194, losses = taxpayer ? 198 : 199;
  const int deducted = taxpayer ? 200 : 201, after = taxpayer ? 202 : 203;
  DbfField* paid = BO(taxpayer ? 254 : 255);
  DbfField* childBase = BO(taxpayer ? 256 : 257);
  double v = V(income) + V(other);
  ClampFieldValue(Fld(losses), v, taxpayer ? kMsgLossLimited : kMsgSpouseLossLimited);
  if (V(childBase) == 0) Set(childBase, V(paid));
  v -= V(losses);
  // The paid contributions, cut to the income left; told when the cut
  // changes the deduction (the spouse's only while there is income).
  ClampKeptDeduction({Fld(deducted), paid, nullptr}, v,
                     taxpayer ? unsigned{kMsgSocialLimited} : v > 0 ? unsigned{kMsgSpouseSocialLimited} : 0u);
  Set(after, V(income) + V(other) - (V(losses) + V(deducted)));
}

// Section G of one person.
struct SectionG {
  int after, pitO, pitOField, pitOStart;
  unsigned tooBig;
  int reliefs[6];
  int business;
  int interest, interestField, interestStart;
  int reduction;
  unsigned reductionMessage;
  int afterAll, housing, housingField;
};
constexpr SectionG kTaxpayerG = {202, 204, 15, 5, kMsgDeductionTooBig, {206, 208, 210, 212, 214, 216}, 89, 218, 3, 3,
                                 220, kMsgReductionLimited, 222, 224, 12};
constexpr SectionG kSpouseG = {203, 205, 16, 6, kMsgSpouseDeductionTooBig, {207, 209, 211, 213, 215, 217}, 147, 219, 7,
                               7, 221, kMsgSpouseReductionLimited, 223, 225, 16};

void Deductions(const SectionG& g, bool alone) {
  double e = V(g.after);
  if (FindAttachmentOfKind(kAttachmentPitO)) {
    CheckAttachmentTotal(Fld(g.pitO), XO(g.pitOField), e, g.tooBig, kMsgFixPitOB, XO(g.pitOStart), kEditPartB);
    Set(g.pitO, std::min(V(XO(g.pitOField)), e));
  } else {
    Set(g.pitO, 0);
  }
  const auto& r = g.reliefs;
  CapChain(e, g.pitO, {r[0], r[1], r[2], r[3], r[4], r[5]});
  if (Sum({r[0], r[1], r[2], r[3], r[4], r[5]}) > V(g.business)) {
    // Within the business income: the same chain from nothing deducted yet.
    double left = V(g.business);
    for (int n : r) {
      ClampFieldValue(Fld(n), left, 0);
      left -= V(n);
    }
  }
  e = V(g.after) - Sum({g.pitO, r[0], r[1], r[2], r[3], r[4], r[5]});
  Set(g.interest, 0);
  if (FindAttachmentOfKind(kAttachmentPitD)) {
    CheckAttachmentTotal(Fld(g.interest), XO(g.interestField), e, kMsgInterestTooBig, kMsgFixPitDB1,
                         XO(g.interestStart), kEditPartB);
    const int field = g.interest == 218 ? PitDInterestField(2023, alone, 0) : g.interestField;
    Set(g.interest, std::min(V(XO(field)), e));
  }
  e -= V(g.interest);
  ClampFieldValue(Fld(g.reduction), e, g.reductionMessage);
  Set(g.afterAll, V(g.after) - Sum({g.pitO, r[0], r[1], r[2], r[3], r[4], r[5], g.interest, g.reduction}));
  Set(g.housing, 0);
  if (FindAttachmentOfKind(kAttachmentPitD)) {
    CheckAttachmentTotal(Fld(g.housing), XO(g.housingField), V(g.afterAll), kMsgInterestTooBig, kMsgFixPitDB3,
                         XO(g.housingField), kEditPartB);
    Set(g.housing, std::min(V(XO(g.housingField)), V(g.afterAll)));
  }
}

// Section H of one person: the losses after their reductions and the three
// loss parts with their additions to the basis.
void Losses(bool taxpayer) {
  const int p = taxpayer ? 0 : 1;
  Set(236 + p, Max0(V(taxpayer ? 90 : 148) - V(232 + p)));
  Set(238 + p, Max0(V(taxpayer ? 96 : 154) - V(234 + p)));
  struct Part {
    int loss, increase, after, reduction, left, added;
  };
  const Part parts[] = {{236 + p, 240 + p, 242 + p, 244 + p, 246 + p, 248 + p},
                        {238 + p, 250 + p, 252 + p, 254 + p, 256 + p, 258 + p},
                        {taxpayer ? 123 : 181, 260 + p, 262 + p, 264 + p, 266 + p, 268 + p}};
  for (const Part& h : parts) {
    if (V(h.loss) > 0) {
      Set(h.after, V(h.loss) + V(h.increase));
      Set(h.left, Max0(V(h.after) - V(h.reduction)));
      Set(h.added, Max0(V(h.reduction) - V(h.after)));
    } else {
      for (int n : {h.increase, h.after, h.reduction, h.left, h.added}) Set(n, 0);
    }
  }
}

void Basis(bool taxpayer) {
  const int p = taxpayer ? 0 : 1;
  Set(270 + p, Max0(V(222 + p) - (V(224 + p) + V(226 + p)) + V(230 + p) + V(248 + p) + V(258 + p) + V(268 + p)));
  Set(276 + p, Max0(V(270 + p) + V(272 + p) - V(274 + p)));
  ClampFieldValue(Fld(278 + p), V(276 + p), 0);
  Set(280 + p, V(276 + p) - V(278 + p));
}

// Section J with M of one person: the deductions of part C of PIT/O and the
// child relief not deducted in the return.
void TaxDeductions(bool taxpayer, double e) {
  const int box = taxpayer ? 292 : 293, base = taxpayer ? 404 : 405, diff = taxpayer ? 406 : 407;
  DbfField* social = BO(taxpayer ? 256 : 257);
  DbfField* health = RO(taxpayer ? 43 : 44);
  // Without a relief to refund its figures are 0; the contributions typed
  // for it stay for the next run.
  auto zero = [&] {
    Set(base, 0);
    Set(diff, 0);
  };
  if (!FindAttachmentOfKind(kAttachmentPitO)) {
    if (V(box) > 0)
      MessageWindow(kMwInfo | kMwNoPrompt, "Brak załącznika PIT/O"_cp,
                    taxpayer ? "Kwoty odliczeń podatnika zostały wyzerowane."_cp
                             : "Kwoty odliczeń małżonka zostały wyzerowane."_cp,
                    nullptr);
    Set(box, 0);
    zero();
    return;
  }
  Set(box, std::min(V(XO(taxpayer ? 25 : 26)), e));
  CheckAttachmentField(kAttachmentPitO, Fld(box), XO(taxpayer ? 25 : 26), e, kMsgReturnDiffers, kMsgFixPitOC,
                       XO(taxpayer ? 17 : 18), kEditPartC);
  // Every PIT/O row of the return: the relief due on it, and the relief
  // deducted that the first row holds.
  double due = 0, deducted = 0;
  const int first = taxpayer ? 39 : 40;
  for (bool found = FindAttachmentOfKind(kAttachmentPitO); found; found = MatchAttachmentRow(kAttachmentPitO)) {
    DbfField* lpo = BoundField(&ReturnAttachmentsBinding, "LPO");
    if (lpo && f4long(lpo) == 1) deducted = V(XO(taxpayer ? 21 : 22));
    const double r = V(XO(first)) + V(XO(first + 2)) + V(XO(first + 4)) + V(XO(first + 6)) + V(XO(first + 8)) +
                     V(XO(first + 16));
    if (r > 0) due += r;
    DbfTable* t = ReturnAttachmentsBinding.table;
    if (d4skip(t, 1) != 0 || d4eof(t)) break;
  }
  if (due > 0) {
    Set(diff, Max0(due - deducted));
    if (V(diff) > 0) Set(base, V(social) + V(health));
  } else {
    zero();
  }
}

}  // namespace

void ComputePit36V31(int) {
  const int year = EnvCurrent()->workingYear;
  const bool alone = IsFiledWithoutSpouse();
  const double limit = TaxFiguresOfYearOrFirst(year)->pit0Limit;

  // The taxpayer's business advance follows the twelve months due.
  ZeroPit36Totals();

  // 1. Section D.
  CapExemptRevenue(limit, 75, {67, 69, 71, 73});
  CapExemptRevenue(limit, 76, {68, 70, 72, 74});

  // 2. Sources of E.1 and E.2 (the PIT/ZG income counts as revenue).
  const double zg1 = V(AO(175)), zg3 = V(AO(177)), zg5 = V(AO(179)), zg6 = V(AO(183)), zg10 = V(AO(185));
  Split(V(77) + V(82) + zg1, V(78) + V(83), 79, 80);
  Set(85, V(84));
  Split(V(87) + zg3, V(88), 89, 90);
  Split(V(93), V(94), 95, 96);
  Split(V(98) + zg5 + V(103), V(99) + V(104), 100, 101);
  Split(V(105) + zg6 + V(110), V(106) + V(111), 107, 108);
  Split(V(112), V(113), 114, 115);
  Split(V(116), V(117), 118, 119);
  Split(V(120), V(121), 122, 123);
  Split(V(124) + zg10 + V(129) + V(130), V(125), 126, 127);
  Set(131, V(77) + zg1 + V(82) + V(84) + V(87) + zg3 + V(93) + V(98) + V(103) + zg5 + V(NO(25)) + V(AO(181)) +
               V(105) + V(110) + zg6 + V(112) + V(116) + V(120) + V(124) + zg10 + V(129) + V(130));
  Set(132, Sum({78, 83, 88, 94, 99, 104}) + V(NO(26)) + Sum({106, 111, 113, 117, 121, 125}));
  Set(133, Sum({79, 85, 89, 95, 100}) + V(NO(27)) + Sum({107, 114, 118, 122, 126}) +
               (Mark("E09", 1) == 'T' ? V(92) : 0));
  Set(134, Sum({81, 86, 91, 97, 102}) + V(NO(29)) + Sum({109, 128}));

  const double zs1 = V(AO(187)), zs3 = V(AO(189)), zs5 = V(AO(191)), zs6 = V(AO(195)), zs10 = V(AO(197));
  Split(V(135) + V(140) + zs1, V(136) + V(141), 137, 138);
  Set(143, V(142));
  Split(V(145) + zs3, V(146), 147, 148);
  Split(V(151), V(152), 153, 154);
  Split(V(156) + zs5 + V(161), V(157) + V(162), 158, 159);
  Split(V(163) + zs6 + V(168), V(164) + V(169), 165, 166);
  Split(V(170), V(171), 172, 173);
  Split(V(174), V(175), 176, 177);
  Split(V(178), V(179), 180, 181);
  Split(V(182) + zs10 + V(187) + V(188), V(183), 184, 185);
  Set(189, V(135) + V(140) + zs1 + V(142) + V(145) + zs3 + V(151) + V(156) + V(161) + zs5 + V(NO(68)) +
               V(AO(193)) + V(163) + V(168) + zs6 + V(170) + V(174) + V(178) + V(182) + zs10 + V(187) + V(188));
  Set(190, Sum({136, 141, 146, 152, 157, 162}) + V(NO(69)) + Sum({164, 169, 171, 175, 179, 183}));
  Set(191, Sum({137, 143, 147, 153, 158}) + V(NO(70)) + Sum({165, 172, 176, 180, 184}) +
               (Mark("E10", 1) == 'T' ? V(150) : 0));
  Set(192, Sum({139, 144, 149, 155, 160}) + V(NO(72)) + Sum({167, 186}));

  // 3. The spouse's business advance.
  Set(149, SumRange(352, 357) + SumRange(376, 381));

  // 4, 5. Section F.
  SocialContributions(true);
  if (!alone) SocialContributions(false);

  // 6, 7. Section G.
  Deductions(kTaxpayerG, alone);
  if (!alone) Deductions(kSpouseG, alone);

  // 8, 9. Section H, 10, 11 the basis.
  Losses(true);
  if (!alone) Losses(false);
  Basis(true);
  if (!alone) Basis(false);

  // 12. The tax.
  Set(282, V(280) + V(281));
  const char manner = Mark("A01", 0);
  const double divisor = manner == '1' ? 1 : 2;
  Set(285, ROUND(V(282) / divisor, 0));
  double tax = 0;
  if (manner == '1') {
    const double all = V(282) + V(283);
    tax = V(283) == 0 || all <= 0 ? Scale(V(285)) : V(285) * Scale(ROUND(all, 0)) / all;
  } else if (V(283) == 0 && V(284) == 0) {
    tax = 2 * Scale(V(285));
  } else {
    const double g = (V(282) + V(283) + V(284)) * 0.5;
    tax = g > 0 ? ROUND(Scale(ROUND(g, 0)) / g, 4) * ROUND(V(282), 0) : 0;
  }
  Set(286, Max0(ROUND(tax, 2)));
  Set(291, Max0(V(286) + V(288) - (V(289) + V(290))));

  // 13, 14. Deductions from the tax and the child relief.
  TaxDeductions(true, V(291));
  if (!alone) TaxDeductions(false, Max0(V(291) - V(292)));

  // 15. The tax due.
  Set(294, Max0(V(291) - (V(292) + V(293))));
  if (V(294) < V(295)) Set(295, V(294));
  Set(296, ROUND(V(294) - V(295), 0));
  Set(297, V(134) + V(192) + V(195) + V(196));
  Set(298, Max0(V(296) - V(297)));
  Set(299, Max0(V(297) - V(296)));

  // 16. The monthly totals.
  Set(330, SumRange(300, 305) + SumRange(324, 329));
  Set(337, SumRange(306, 311) + SumRange(331, 336));
  Set(344, SumRange(312, 317) + SumRange(338, 343));
  Set(351, SumRange(318, 323) + SumRange(345, 350));
  Set(NO(87), V(351));
  if (!alone) {
    Set(382, SumRange(352, 357) + SumRange(376, 381));
    Set(389, SumRange(358, 363) + SumRange(383, 388));
    Set(396, SumRange(364, 369) + SumRange(390, 395));
    Set(403, SumRange(370, 375) + SumRange(397, 402));
  }

  // 17 to 19. The relief granted, the tax to pay and the overpayment.
  Set(408, std::min(V(406) + V(407), V(404) + V(405)));
  Set(409, Sum({81, 86, 97, 102, 109, 128, 351, 344, 195, 139, 144, 155, 160, 167, 186, 403, 396, 196}));
  Set(410, Max0(V(337) + V(389) - V(296)));
  if (V(413) < V(415)) Set(415, V(413));
  if (V(414) < V(416)) Set(416, V(414));
  Set(417, V(413) - V(415));
  Set(418, V(414) - V(416));
  const double t = Sum({296, 410, 411, 412, 417, 418, 419, 420, 421, 422});
  Set(423, Max0(t - V(409)));
  Set(424, Max0(V(423) - V(408)));
  Set(425, Max0(V(409) - t));
  Set(426, Max0(V(408) + V(425) - V(423)));
}
