// The PIT-36 computation of the working year 2022.
#include "modules/tax/pit36/compute/pit36_compute_v30.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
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
#include "modules/tax/pit36/compute/pit36_pools.h"
#include "modules/tax/pit36/pit36_attachments.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/scale_tax.h"

namespace {

// Fills the derived boxes of the return in one forward pass, with the record fields as shared
// state: a step stores its result in a field and later steps read it back from there, so the steps
// cannot be reordered freely. ComputePit36V30 drives the pass from exempt revenue through sources,
// deductions, losses and base to the tax and settlement. The helpers above it each work on one
// person and get that person's fields or box numbers as arguments. Attachment amounts are read
// from the row that the latest attachment search made current.
enum : unsigned {
  kMsgSpouseLossLimited = 174,       // "Ograniczono straty z lat ubiegłych małżonka"
  kMsgLossLimited = 175,             // "Ograniczono straty z lat ubiegłych podatnika"
  kMsgSpouseReductionLimited = 184,  // "Ograniczono wysokość dodatkowej obniżki małżonka"
  kMsgReductionLimited = 185,        // "Ograniczono wysokość dodatkowej obniżki podatnika"
  kMsgSpouseSocialLimited = 188,     // "Ograniczono wysokość składek ZUS małżonka."
  kMsgSocialLimited = 189,           // "Ograniczono wysokość składek ZUS podatnika"
  kMsgReturnDiffers = 157,           // "Niezgodność zeznania z załącznikiem."
  kMsgFixPitOB = 208,                // "Trzeba poprawić załącznik PIT/O część B."
  kMsgFixPitOC = 209,                // "Trzeba poprawić załącznik PIT/O część C."
  kMsgDeductionTooBig = 311,         // "Za duża kwota odliczenia podatnika."
  kMsgInterestTooBig = 312,          // "Za duża kwota odsetek od kredytu mieszkaniowego."
  kMsgFixPitDB3 = 475,               // "Trzeba poprawić załącznik PIT/D część B.3."
};

// The editor kinds of the PIT/O parts B and C.
constexpr int kEditPartB = 1, kEditPartC = 2;

using namespace pit36pools;

double Max0(double x) { return x > 0 ? x : 0; }
// Position counts from 0. The length is tested before the byte is read because f4ptr points into
// the record buffer, where no terminator ends the field. A missing or shorter field counts as not
// ticked.
bool Ticked(const char* flags, int position) {
  DbfField* f = Pit36Field(kPit36Return, flags);
  return f && static_cast<int>(f4len(f)) > position && f4ptr(f)[position] == 'T';
}

// Section D of one person: the four exempt revenues in their order cut to
// what the year's limit leaves after the exempt business revenue (a room
// never below 0, so that no amount is stored negative).
void CapExemptRevenue(double limit, DbfField* business, std::initializer_list<DbfField*> amounts) {
  // With a limit of 100, business revenue of 30 and amounts of 50, 40, 10 and 5, the room is 70.
  // The first keeps 50, the second is cut to the remaining 20, and the last two become 0.
  double room = Max0(limit - V(business));
  if (Sum(amounts) <= room) return;
  bool cut = false;
  for (DbfField* f : amounts) {
    if (cut) {
      Set(f, 0);
      continue;
    }
    // An amount of zero or less is left as it is and takes no room, so it cannot widen the room
    // for the amounts after it.
    if (V(f) <= 0) continue;
    if (V(f) > room) {
      Set(f, room);
      cut = true;
    }
    room -= V(f);
  }
}

// An income row of section E: the revenue terms, the cost terms, the income
// and the loss.
struct Row {
  // These lists only view arrays built at the call, so a Row must be used within that call and not
  // stored for later.
  std::initializer_list<DbfField*> revenue, costs;
  DbfField *income, *loss;
};
struct Totals {
  double revenue = 0, costs = 0, income = 0;
};
// Revenue and costs are totalled in full, but the income is totalled after the split, so a loss in
// one row does not lower the income of another. Revenue of 100 with costs of 150 adds 100, 150 and
// 0. The income is read back from its field, so the total agrees with what was stored.
void SplitRow(const Row& r, Totals* t) {
  const double revenue = Sum(r.revenue), costs = Sum(r.costs);
  SplitIncomeLoss(revenue, costs, r.income, r.loss);
  t->revenue += revenue;
  t->costs += costs;
  t->income += V(r.income);
}

// Section E of one person: `first` the first of the four totals (revenue,
// costs, income, advances).
void PersonRows(std::initializer_list<Row> rows, DbfField* pension, DbfField* pensionIncome, int first,
                const char* flags, DbfField* exemptIncome, std::initializer_list<int> advances) {
  Totals t;
  // The pension has no cost terms here, so its income equals its revenue and it bypasses SplitRow.
  Set(pensionIncome, V(pension));
  t.revenue += V(pension);
  t.income += V(pensionIncome);
  for (const Row& r : rows) SplitRow(r, &t);
  // The second character of the flags decides this. The exempt income joins the income total only;
  // the revenue and cost totals do not include it.
  if (Ticked(flags, 1)) t.income += V(exemptIncome);
  Set(NO(first), t.revenue);
  Set(NO(first + 1), t.costs);
  Set(NO(first + 2), t.income);
  double a = 0;
  // The advances are read from their boxes, so any advance that is itself computed must be stored
  // before this call.
  for (int n : advances) a += V(NO(n));
  Set(NO(first + 3), a);
}

// Caps each field in turn, silently, at what the ones before it left.
double CapInTurn(double room, std::initializer_list<DbfField*> fields) {
  // The room shrinks by the value read back after the clamp, not by the amount entered, so each
  // later field sees what is really left.
  for (DbfField* f : fields) {
    ClampFieldValue(f, room, 0);
    room -= V(f);
  }
  return room;
}

// Section G of one person, up to the income after the deductions.
struct SectionG {
  DbfField *income, *pitO;
  // Both are field numbers in the PIT/O row: the one holding the person's total, and the one
  // handed to the check as the place where correcting starts.
  int pitOField, pitOStart;
  bool askPitO;
  std::initializer_list<DbfField*> costs;
  DbfField *business, *interest;
  int interestField;
  DbfField* reduction;
  unsigned reductionMessage;
  DbfField* after;
};
// Each deduction is limited to the income left by those before it, so their order decides which
// one is cut when the income runs out. The section's income must already be in its field.
void Deductions(const SectionG& g) {
  double room = V(g.income);
  Set(g.pitO, 0);
  if (FindAttachmentOfKind(kAttachmentPitO)) {
    if (g.askPitO)
      CheckAttachmentTotal(g.pitO, XO(g.pitOField), room, kMsgDeductionTooBig, kMsgFixPitOB, XO(g.pitOStart),
                           kEditPartB);
    // The total is read again after the check and capped here whatever the check did. For the
    // spouse, who is not asked, this is the whole treatment.
    Set(g.pitO, std::min(V(XO(g.pitOField)), room));
  }
  room -= V(g.pitO);
  CapInTurn(room, g.costs);
  // The costs have two ceilings: the income left and the business income. With 100 left, business
  // income of 60 and costs of 50 and 30, the first pass changes nothing; since 80 exceeds 60, the
  // second gives 50 and 10.
  if (Sum(g.costs) > V(g.business)) CapInTurn(V(g.business), g.costs);
  // The room is rebuilt from the stored fields because the second pass may have lowered the costs
  // after the first one computed its remainder.
  room = V(g.income) - V(g.pitO) - Sum(g.costs);
  Set(g.interest, 0);
  // The search must come directly before the read, since XO would otherwise still refer to the
  // PIT/O row.
  if (FindAttachmentOfKind(kAttachmentPitD)) Set(g.interest, std::min(V(XO(g.interestField)), room));
  room -= V(g.interest);
  ClampFieldValue(g.reduction, room, g.reductionMessage);
  Set(g.after, V(g.income) - V(g.pitO) - Sum(g.costs) - V(g.interest) - V(g.reduction));
}

// The field of the taxpayer's increase of the H.4 loss, as the variant's map
// holds it.
DbfField* TaxpayerH4Increase() {
  // The field is looked up by box number in the map of variant 30; a box absent from the map
  // yields a null pointer.
  const Pit36Box* box = FindPit36Box(Pit36VariantRecord(kPit36Form, 30), 280);
  return box ? Pit36Field(box->field) : nullptr;
}

// Section J and the child relief of one person.
void TaxDeductions(bool taxpayer, double room) {
  DbfField* deduction = RO(taxpayer ? 45 : 46);
  DbfField* base = NO(taxpayer ? 107 : 108);
  DbfField* diff = NO(taxpayer ? 109 : 110);
  if (!FindAttachmentOfKind(kAttachmentPitO)) {
    if (V(deduction) > 0) {
      MessageWindow(kMwInfo | kMwNoPrompt, "Brak załącznika PIT/O"_cp,
                    taxpayer ? "Kwoty odliczeń podatnika zostały wyzerowane."_cp
                             : "Kwoty odliczeń małżonka zostały wyzerowane."_cp,
                    nullptr);
      for (DbfField* f : {deduction, base, diff}) Set(f, 0);
    }
    return;
  }
  const int total = taxpayer ? 25 : 26;
  Set(deduction, std::min(V(XO(total)), room));
  CheckAttachmentField(kAttachmentPitO, deduction, XO(total), room, kMsgReturnDiffers, kMsgFixPitOC,
                       XO(taxpayer ? 17 : 18), kEditPartC);
  double due = 0, deducted = 0;
  const int first = taxpayer ? 39 : 40;
  // The search gives the first PIT/O row; after each skip the match test decides whether the new
  // row still belongs to the set. A failed skip or the end of the table also stops the loop.
  for (bool found = FindAttachmentOfKind(kAttachmentPitO); found; found = MatchAttachmentRow(kAttachmentPitO)) {
    DbfField* lpo = BoundField(&ReturnAttachmentsBinding, "LPO");
    // The relief already deducted is taken from the row numbered 1 alone, while the relief due is
    // added up over the rows.
    if (lpo && f4long(lpo) == 1) deducted = V(XO(taxpayer ? 21 : 22));
    const double s = Sum({XO(first), XO(first + 2), XO(first + 4), XO(first + 6), XO(first + 8), XO(first + 16)});
    if (s > 0) due += s;
    DbfTable* t = ReturnAttachmentsBinding.table;
    if (d4skip(t, 1) != 0 || d4eof(t)) break;
  }
  if (due > 0) {
    // With 1000 and 500 due on two rows and 600 deducted on the first, the difference is 900. It
    // stays at 0 when more was deducted than was due.
    Set(diff, Max0(due - deducted));
    if (V(diff) > 0) Set(base, V(BO(taxpayer ? 254 : 255)) + V(RO(taxpayer ? 43 : 44)));
  } else {
    Set(base, 0);
    Set(diff, 0);
  }
}

double Scale(double income) {
  double tax = 0;
  ScaleTax2022(&tax, income, 0);
  return tax;
}

}  // namespace

// Each value is stored before the next one reads it, so the assignments must stay in this order. A
// loss of 100 with an increase of 20 and a decrease of 150 gives 120 after the increase, nothing
// left and 30 added to the base.
void ApplyLossChain(DbfField* loss, DbfField* increase, DbfField* increaseWz, DbfField* afterIncrease,
                    DbfField* decrease, DbfField* decreaseWz, DbfField* left, DbfField* added) {
  if (V(loss) <= 0) {
    for (DbfField* f : {increase, afterIncrease, decrease, left, added}) Set(f, 0);
    return;
  }
  Set(increase, V(increaseWz));
  Set(afterIncrease, V(loss) + V(increase));
  Set(decrease, V(decreaseWz));
  Set(left, Max0(V(afterIncrease) - V(decrease)));
  Set(added, Max0(V(decrease) - V(afterIncrease)));
}

void ComputePit36V30(int) {
  // Sections D and E are computed for both persons regardless of this flag; from section F on, it
  // guards the spouse's own steps.
  const bool spouse = !IsFiledWithoutSpouse();
  const double limit = TaxFiguresOfYearOrFirst(EnvCurrent()->workingYear)->pit0Limit;

  // The taxpayer's business advance follows the twelve months due.
  ZeroPit36Totals();

  // 1. Section D, both persons.
  CapExemptRevenue(limit, BO(244), {AO(131), AO(133), BO(199), BO(242)});
  CapExemptRevenue(limit, BO(245), {AO(132), AO(134), BO(200), BO(243)});

  // 2. E.1.
  PersonRows({{{NO(1), NO(89), AO(175)}, {NO(2), NO(90)}, NO(3), NO(4)},
              {{NO(9), AO(177)}, {NO(10)}, NO(11), NO(12)},
              {{NO(15)}, {NO(16)}, NO(17), NO(18)},
              {{NO(20), AO(179), AO(135)}, {NO(21), AO(136)}, NO(22), NO(23)},
              {{NO(25), AO(181)}, {NO(26)}, NO(27), NO(28)},
              {{NO(30), AO(183), NO(91)}, {NO(31), NO(92)}, NO(32), NO(33)},
              {{NO(97)}, {NO(98)}, NO(99), NO(100)},
              {{NO(119)}, {NO(120)}, AO(121), AO(122)},
              {{BO(201)}, {BO(202)}, BO(203), BO(204)},
              {{NO(35), AO(185), BO(205), BO(246)}, {NO(36)}, NO(37), NO(38)}},
             NO(6), NO(7), 40, "E09", NO(14), {5, 8, 13, 19, 24, 29, 34, 39});

  // 3, 4. E.2 (always), the spouse's business advance from the months due
  // before the spouse's totals.
  Set(NO(56), SumRange(NN, 61, 72));
  // The four totals land in NO(83) to NO(86). Section F starts from the income in NO(85), and
  // section K takes the advances from NO(86). NO(56) is among the advances summed here.
  PersonRows({{{NO(44), NO(93), AO(187)}, {NO(45), NO(94)}, NO(46), NO(47)},
              {{NO(52), AO(189)}, {NO(53)}, NO(54), NO(55)},
              {{NO(58)}, {NO(59)}, NO(60), NO(61)},
              {{NO(63), AO(191), AO(137)}, {NO(64), AO(138)}, NO(65), NO(66)},
              {{NO(68), AO(193)}, {NO(69)}, NO(70), NO(71)},
              {{NO(73), AO(195), NO(95)}, {NO(74), NO(96)}, NO(75), NO(76)},
              {{NO(101)}, {NO(102)}, NO(103), NO(104)},
              {{AO(123)}, {AO(124)}, AO(125), AO(126)},
              {{BO(206)}, {BO(207)}, BO(208), BO(209)},
              {{NO(78), AO(197), BO(229), BO(247)}, {NO(79)}, NO(80), NO(81)}},
             NO(49), NO(50), 83, "E10", NO(57), {48, 51, 56, 62, 67, 72, 77, 82});

  // 5. Section F.
  double room = V(NO(42)) + V(RO(1));
  // Losses are limited first, and the contributions then get only the income they leave. With 100
  // of income and 80 of losses, 20 remains for the contributions.
  ClampFieldValue(RO(7), room, kMsgLossLimited);
  ClampKeptDeduction(Pit36Contributions(false), room - V(RO(7)), kMsgSocialLimited);
  Set(RO(11), V(NO(42)) + V(RO(1)) - (V(RO(7)) + V(RO(9))));
  if (spouse) {
    room = V(NO(85)) + V(RO(2));
    ClampFieldValue(RO(8), room, kMsgSpouseLossLimited);
    ClampKeptDeduction(Pit36Contributions(true), room - V(RO(8)), kMsgSpouseSocialLimited);
    Set(RO(12), V(NO(85)) + V(RO(2)) - Sum({RO(6), AO(128), RO(8), RO(10)}));
  }

  // 6, 7. Section G.
  const bool alone = !spouse;
  // Starts from RO(11), which section F has just stored, and leaves the result in AO(130) for the
  // housing interest and the base. The costs are held within NO(11), the income of the second E.1
  // row.
  Deductions({RO(11), RO(13), 15, 5, true, {NO(113), NO(115), NO(117), BO(248), BO(250), BO(252)}, NO(11), RO(15),
              PitDInterestField(2022, alone, 0), RO(16), kMsgReductionLimited, AO(130)});
  Set(RO(19), 0);
  if (FindAttachmentOfKind(kAttachmentPitD)) Set(RO(19), std::min(V(XO(12)), V(AO(130))));
  if (spouse) {
    Deductions({RO(12), RO(14), 16, 6, false, {NO(114), NO(116), NO(118), BO(249), BO(251), BO(253)}, NO(54),
                AO(129), 7, RO(17), kMsgSpouseReductionLimited, RO(18)});
    // The attachment is searched for again because XO needs its row current. The amount is read
    // once more after the check and held to RO(18).
    if (FindAttachmentOfKind(kAttachmentPitD)) {
      CheckAttachmentTotal(RO(20), XO(16), V(RO(18)), kMsgInterestTooBig, kMsgFixPitDB3, XO(16), kEditPartB);
      Set(RO(20), std::min(V(XO(16)), V(RO(18))));
    } else {
      Set(RO(20), 0);
    }
  }

  // 8. H.1.
  Set(RO(31), Max0(V(NO(12)) - V(RO(27))));
  Set(RO(33), Max0(V(NO(18)) - V(RO(29))));
  if (spouse) {
    Set(RO(32), Max0(V(NO(55)) - V(RO(28))));
    Set(RO(34), Max0(V(NO(61)) - V(RO(30))));
  }

  // 9. H.2 to H.4.
  ApplyLossChain(RO(31), AO(152), BO(230), AO(166), AO(156), BO(232), AO(160), RO(65));
  ApplyLossChain(RO(33), BO(210), BO(234), BO(212), BO(214), BO(236), BO(216), BO(218));
  ApplyLossChain(BO(204), TaxpayerH4Increase(), BO(238), BO(221), BO(223), BO(240), BO(225), BO(227));
  if (spouse) {
    ApplyLossChain(RO(32), AO(153), BO(231), AO(167), AO(157), BO(233), AO(161), RO(66));
    ApplyLossChain(RO(34), BO(211), BO(235), BO(213), BO(215), BO(237), BO(217), BO(219));
    ApplyLossChain(BO(209), BO(220), BO(239), BO(222), BO(224), BO(241), BO(226), BO(228));
  }

  // 10, 11. H.5 and H.6: a nil loss moves its PIT/WZ amounts to the base.
  auto whenNoLoss = [](DbfField* loss, DbfField* amount) { return V(loss) == 0 ? V(amount) : 0.0; };
  // The two persons' boxes lie side by side, so p is 0 for the taxpayer and 1 for the spouse and
  // selects the field of each pair. The loss chains must have run, since their additions to the
  // base are read here.
  auto base = [&](int p, DbfField* after, DbfField* housing, DbfField* zone, DbfField* raise, DbfField* loss,
                  DbfField* branchLoss, DbfField* productLoss) {
    Set(AO(158 + p), Max0(V(after) - (V(housing) + V(zone)) + V(raise) + V(RO(65 + p)) + V(BO(218 + p)) +
                          V(BO(227 + p))));
    // Where a source has no loss, its decrease raises the base and its increase, below, lowers it.
    // With a nil loss, a decrease of 500 and an increase of 200 raise the base by 300. A source
    // with a loss contributes 0 here because its chain has already used both amounts.
    Set(AO(154 + p), whenNoLoss(loss, BO(232 + p)) + whenNoLoss(branchLoss, BO(236 + p)) +
                         whenNoLoss(productLoss, BO(240 + p)));
    Set(AO(148 + p), whenNoLoss(loss, BO(230 + p)) + whenNoLoss(branchLoss, BO(234 + p)) +
                         whenNoLoss(productLoss, BO(238 + p)));
    Set(AO(162 + p), Max0(V(AO(158 + p)) + V(AO(154 + p)) - V(AO(148 + p))));
    // Capping the deduction at the base keeps the next difference from going below 0.
    if (V(AO(162 + p)) < V(AO(150 + p))) Set(AO(150 + p), V(AO(162 + p)));
    Set(AO(168 + p), V(AO(162 + p)) - V(AO(150 + p)));
  };
  base(0, AO(130), RO(19), RO(21), RO(25), RO(31), RO(33), BO(204));
  if (spouse) base(1, RO(18), RO(20), RO(22), RO(26), RO(32), RO(34), BO(209));

  // 12, 13. The tax.
  Set(RO(35), V(AO(168)) + V(AO(169)));
  DbfField* a01 = Pit36Field(kPit36Return, "A01");
  const char manner = a01 ? f4ptr(a01)[0] : ' ';
  const double p = V(RO(35)), foreign = V(RO(36)), spouseForeign = V(RO(37));
  // Any manner other than '1', including a blank or a missing field, halves the base: 120000
  // becomes 60000.
  Set(RN(1), ROUND(p / (manner == '1' ? 1 : 2), 0));
  const double n = V(RN(1));
  double tax = 0;
  if (manner == '1') {
    // Foreign income sets the rate but is not taxed itself. With a base of 60000 and foreign
    // income of 40000, the tax is 60% of the scale tax on 100000.
    tax = foreign == 0 ? Scale(n) : n * Scale(ROUND(p + foreign, 0)) / (p + foreign);
  } else if (foreign == 0 && spouseForeign == 0) {
    tax = 2 * Scale(n);
  } else {
    const double h = (p + foreign + spouseForeign) * 0.5;
    // The rate found on half of all income is rounded to four decimals and applied to the whole
    // joint base, so nothing is doubled here. If the scale gave 8000 on a half of 80000, the rate
    // would be 0.1 and a base of 100000 would bear 10000. A zero half is skipped to avoid dividing
    // by it.
    if (h != 0) tax = ROUND(p, 0) * ROUND(Scale(ROUND(h, 0)) / h, 4);
  }
  Set(RO(38), Max0(ROUND(tax, 2)));
  Set(RO(42), Max0(V(RO(38)) + V(RO(39)) - (V(RO(40)) + V(RO(41)))));

  // 14, 15. Section J and the child relief.
  TaxDeductions(true, V(RO(42)));
  // The taxpayer's deduction must be stored first, as the spouse gets only the tax it leaves: of
  // 1000, with 700 deducted, 300.
  if (spouse) TaxDeductions(false, Max0(V(RO(42)) - V(RO(45))));

  // 16, 17. The tax due, section K.
  Set(RO(50), Max0(V(RO(42)) - (V(RO(45)) + V(RO(46)))));
  // RO(47) may not exceed the tax left, so the rounded tax in RN(2) cannot become negative.
  if (V(RO(50)) < V(RO(47))) Set(RO(47), V(RO(50)));
  Set(RN(2), ROUND(V(RO(50)) - V(RO(47)), 0));
  Set(RO(53), Sum({NO(43), NO(86), RO(3), RO(4)}));
  Set(RO(54), Max0(V(RN(2)) - V(RO(53))));
  Set(RO(55), Max0(V(RO(53)) - V(RN(2))));

  // 18. Section L.
  Set(AN(136), SumRange(NN, 49, 60));
  // The twelve months lie in two separate blocks of six, with other totals between them, so one
  // continuous range would count those totals too.
  Set(AN(143), SumRange(AN, 118, 123) + SumRange(AN, 137, 142));
  Set(AN(150), SumRange(AN, 124, 129) + SumRange(AN, 144, 149));
  Set(AN(157), SumRange(AN, 130, 135) + SumRange(AN, 151, 156));
  Set(NO(87), V(AN(157)));
  if (spouse) {
    Set(AN(176), SumRange(NN, 61, 72));
    Set(AN(183), SumRange(AN, 158, 163) + SumRange(AN, 177, 182));
    Set(AN(190), SumRange(AN, 164, 169) + SumRange(AN, 184, 189));
    Set(AN(197), SumRange(AN, 170, 175) + SumRange(AN, 191, 196));
  }

  // 19, 20. Sections M and N.
  Set(NO(111), std::min(V(NO(107)) + V(NO(108)), V(NO(109)) + V(NO(110))));
  // Section L must be complete by now, because its totals AN(150), AN(157), AN(190) and AN(197)
  // are part of this sum.
  Set(RN(3), Sum({NO(5), NO(8), NO(19), NO(24), NO(34), NO(39), AN(157), AN(150), RO(3), NO(48), NO(51), NO(62),
                  NO(67), NO(77), NO(82), AN(197), AN(190), RO(4)}));
  Set(AN(222), Max0(V(AN(143)) + V(AN(183)) - V(RN(2))));
  if (V(RO(56)) < V(RO(58))) Set(RO(58), V(RO(56)));
  if (V(RO(57)) < V(RO(59))) Set(RO(59), V(RO(57)));
  Set(RO(69), V(RO(56)) - V(RO(58)));
  Set(RO(70), V(RO(57)) - V(RO(59)));
  const double t = V(RN(2)) + Sum({AN(222), RO(67), RO(68), RO(69), RO(70), RO(71), RO(51), RN(6), RN(7)});
  // Payment and overpayment are the two sides of one difference, so at most one is positive, and
  // the relief in NO(111) is then set against the payment. With t of 1000, 800 paid and relief of
  // 500, RO(52) is 200, NO(105) and NO(88) are 0 and NO(106) is 300.
  Set(RO(52), Max0(t - V(RN(3))));
  Set(NO(105), Max0(V(RO(52)) - V(NO(111))));
  Set(NO(88), Max0(V(RN(3)) - t));
  Set(NO(106), Max0(V(NO(111)) + V(NO(88)) - V(RO(52))));
}
