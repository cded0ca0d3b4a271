#include "modules/tax/pit37/pit37_compute.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/returns/scale_tax.h"

namespace {

enum : unsigned {
  kMsgInterestLimited = 166,      // "Ograniczono kwotę ulgi odsetkowej."
  kMsgPitOPartBLimited = 170,     // "Ograniczono odliczenia z części B. załącznika PIT/O."
  kMsgSpouseHealthLimited = 186,  // "Ograniczono wysokość składki na zdrowotne małżonka"
  kMsgHealthLimited = 187,        // "Ograniczono wysokość składki na zdrowotne podatnika"
  kMsgSpouseSocialLimited = 188,  // "Ograniczono wysokość składek ZUS małżonka."
  kMsgFixPitDB1 = 207,            // "Trzeba poprawić załącznik PIT/D część B.1."
  kMsgFixPitOB = 208,             // "Trzeba poprawić załącznik PIT/O część B."
  kMsgFixPitOC = 209,             // "Trzeba poprawić załącznik PIT/O część C."
  kMsgSpouseDeductionTooBig = 308,
  kMsgDeductionTooBig = 311,
  kMsgInterestTooBig = 312,
  kMsgFixPitDB3 = 475,
  kMsgSocialLimited = 528,        // "Ograniczono wysokość składek ZUS podatnika."
  kMsgPitOPartCLimited = 529,     // "Ograniczono odliczenia z części C. załącznika PIT/O."
  kMsgFixPitDC2 = 530,            // "Trzeba poprawić załącznik PIT/D część C.2."
};

constexpr char kPitO = '6', kPitD = '4';
constexpr int kEditPart1 = 1, kEditPart2 = 2;

DbfField* Named(TableBinding* b, const char* pool, int n) {
  char name[8];
  std::snprintf(name, sizeof name, "%s%02d", pool, n);
  return b->table ? BoundField(b, name) : nullptr;
}
DbfField* RO(int n) { return Named(&AnnualReturnsBinding, "O", n); }
DbfField* RN(int n) { return Named(&AnnualReturnsBinding, "N", n); }
DbfField* NO(int n) { return Named(&ReturnAmountsBinding, "O", n); }
DbfField* XO(int n) { return Named(&ReturnAttachmentsBinding, "O", n); }

double V(DbfField* f) { return f ? f4double(f) : 0; }
void Set(DbfField* f, double value) {
  if (f) f4assign_double(f, value);
}
double Sum(std::initializer_list<DbfField*> fields) {
  double s = 0;
  for (DbfField* f : fields) s += V(f);
  return s;
}
double Positive(double v) { return v > 0 ? v : 0; }
void Clamp(DbfField* f, double limit, unsigned message) {
  if (f) ClampFieldValue(f, limit, message);
}

long ReturnYear() {
  DbfField* l01 = BoundField(&AnnualReturnsBinding, "L01");
  return l01 ? f4long(l01) : 0;
}

Pit37Limits g_limits{};

// A PIT/O row's child-relief slots of one person, summed.
double ChildSlots(std::initializer_list<int> slots) {
  double s = 0;
  for (int n : slots) s += V(XO(n));
  return s;
}

// The child relief of the return's PIT/O rows for one person: D the relief
// deducted on the row of ordinal 1 (the fields summed), E the relief due
// summed over every row (a row's sum counting when positive).  The rows
// follow the first one in the order of kind, return and ordinal.
struct ChildRelief {
  double deducted = 0, due = 0;
};
ChildRelief ScanChildRelief(std::initializer_list<int> deductedFields, std::initializer_list<int> dueSlots) {
  ChildRelief r;
  DbfTable* rows = ReturnAttachmentsBinding.table;
  DbfField* lpo = BoundField(&ReturnAttachmentsBinding, "LPO");
  if (!rows || !FindAttachmentOfKind(kPitO)) return r;
  for (; !d4eof(rows) && MatchAttachmentRow(kPitO); d4skip(rows, 1)) {
    if (lpo && f4int(lpo) == 1) {
      r.deducted = 0;
      for (int n : deductedFields) r.deducted += V(XO(n));
    }
    r.due += Positive(ChildSlots(dueSlots));
  }
  FindAttachmentOfKind(kPitO);
  return r;
}

// One person's side of the computation.
struct Person {
  bool spouse;
  // Return fields.
  int social, paid, health, healthAbroad, partB, partC, afterSocial, socialAbroad, healthPaid;
  // Amounts fields.
  int income, refundBase, refundDiff;
  // Attachment fields and questions.
  int pitOPartB, pitOPartBCursor, pitOPartC, pitOPartCCursor, pitOChildDeducted;
  std::initializer_list<int> childSlots, childSlotsBefore2018, otherPartCBefore2018;
  unsigned socialMessage, healthMessage, tooBigMessage;
  const char* zeroedText;  // program code page
};

const Person kTaxpayer{false, 9, 25, 43, 63, 13, 45, 11, 65, 27, 42, 107, 109, 15, 5, 25, 17, 21,
                       {39, 41, 43, 45, 47, 55}, {39, 41, 43, 45, 47}, {17, 19, 31, 23},
                       kMsgSocialLimited, kMsgHealthLimited, kMsgDeductionTooBig,
                       "Kwoty odliczeń podatnika zostały wyzerowane."_cp};
const Person kSpouse{true, 10, 26, 44, 64, 14, 46, 12, 66, 28, 85, 108, 110, 16, 6, 26, 18, 22,
                     {40, 42, 44, 46, 48, 56}, {40, 42, 44, 46, 48}, {18, 20, 32, 24},
                     kMsgSpouseSocialLimited, kMsgSpouseHealthLimited, kMsgSpouseDeductionTooBig,
                     "Kwoty odliczeń małżonka zostały wyzerowane."_cp};

// Steps 4 and 5: the social contributions deducted, up to the income.
void SocialContributions(const Person& p, Pit37Rules rules) {
  DbfField* deducted = RO(p.social);
  const double income = V(NO(p.income));
  if (rules == Pit37Rules::kFrom2023) {
    // The paid contributions are taken again unless they stand above the
    // income and the box already holds them or the income: then the cut
    // was told already and is not told again.
    const double box = V(deducted), paid = V(RO(p.paid));
    const bool keep = box != 0 && paid >= income && (box == paid || box == income);
    if (!keep) Set(deducted, paid);
  }
  Clamp(deducted, income, p.socialMessage);
  if (rules == Pit37Rules::k2022 || rules == Pit37Rules::kFrom2023) return;
  Set(RO(p.afterSocial), income - V(deducted));
  if (rules != Pit37Rules::k2021) Clamp(RO(p.socialAbroad), V(deducted), 0);
}

// Steps 7 and 8: part B of PIT/O up to the income left.  The remainder.
double PartB(const Person& p, double left) {
  DbfField* box = RO(p.partB);
  if (FindAttachmentOfKind(kPitO)) {
    CheckAttachmentTotal(box, XO(p.pitOPartB), left, p.tooBigMessage, kMsgFixPitOB, XO(p.pitOPartBCursor), kEditPart1);
    FindAttachmentOfKind(kPitO);
    Set(box, std::min(V(XO(p.pitOPartB)), left));
  } else {
    Clamp(box, left, kMsgPitOPartBLimited);
  }
  return left - V(box);
}

// Step 15 and 16: part C of PIT/O up to the tax left, with the child
// relief's additional refund.
void PartC(const Person& p, Pit37Rules rules, double limit) {
  DbfField* box = RO(p.partC);
  if (!FindAttachmentOfKind(kPitO)) {
    if (rules != Pit37Rules::kFrom2023) {
      Clamp(box, limit, kMsgPitOPartCLimited);
      return;
    }
    // Told when there is something to zero (the deduction, the health
    // contributions of the refund, or the child relief's refund taken over
    // from the PIT/O), so once.
    bool zeroing = false;
    for (DbfField* f : {box, RO(p.healthPaid), NO(p.refundBase), NO(p.refundDiff)}) {
      zeroing = zeroing || V(f) > 0;
      Set(f, 0);
    }
    if (zeroing) MessageWindow(kMwInfo, "Brak załącznika PIT/O"_cp, p.zeroedText, nullptr);
    return;
  }
  CheckAttachmentTotal(box, XO(p.pitOPartC), limit, p.tooBigMessage, kMsgFixPitOC, XO(p.pitOPartCCursor), kEditPart2);
  FindAttachmentOfKind(kPitO);
  Set(box, std::min(V(XO(p.pitOPartC)), limit));
  if (rules == Pit37Rules::kBefore2018) {
    const ChildRelief c = ScanChildRelief(p.otherPartCBefore2018, p.childSlotsBefore2018);
    Set(NO(p.refundDiff), Positive(ROUND(c.due + c.deducted - V(box), 2)));
  } else if (rules == Pit37Rules::kFrom2023) {
    const ChildRelief c = ScanChildRelief({p.pitOChildDeducted}, p.childSlots);
    if (c.due > 0) {
      Set(NO(p.refundDiff), Positive(c.due - c.deducted));
      if (V(NO(p.refundDiff)) > 0) Set(NO(p.refundBase), V(RO(p.paid)) + V(RO(p.healthPaid)));
    } else {
      // No child relief to refund: its health contributions go with it.
      for (DbfField* f : {RO(p.healthPaid), NO(p.refundBase), NO(p.refundDiff)}) Set(f, 0);
    }
    return;
  } else {
    const ChildRelief c = ScanChildRelief({p.pitOChildDeducted}, p.childSlots);
    Set(NO(p.refundDiff), Positive(c.due - c.deducted));
  }
  // Up to 2022 the contributions of the refund are taken once, and kept.
  if (V(NO(p.refundBase)) == 0 && V(NO(p.refundDiff)) > 0) Set(NO(p.refundBase), V(RO(p.social)) + V(RO(p.health)));
}

// K05 the number of the return's PIT/O rows, K02 1 when it has a PIT/D row.
void CountPit37Attachments() {
  int pitO = 0;
  if (FindAttachmentOfKind(kPitO))
    for (DbfTable* rows = ReturnAttachmentsBinding.table; !d4eof(rows) && MatchAttachmentRow(kPitO); d4skip(rows, 1))
      ++pitO;
  Set(BoundField(&AnnualReturnsBinding, "K05"), pitO);
  Set(BoundField(&AnnualReturnsBinding, "K02"), FindAttachmentOfKind(kPitD) ? 1 : 0);
}

// The PIT/D row's interest relief of part B.1: O06 when positive, else O03.
DbfField* InterestField() { return V(XO(6)) > 0 ? XO(6) : XO(3); }

}  // namespace

const Pit37Limits& LastPit37Limits() { return g_limits; }

int Pit37BaseDivisor() {
  DbfField* a01 = BoundField(&AnnualReturnsBinding, "A01");
  return a01 && f4ptr(a01)[0] == '1' ? 1 : 2;
}

void ComputePit37(Pit37Rules rules) {
  if (!AnnualReturnsBinding.table || !ReturnAmountsBinding.table) return;
  const bool joint = !IsSingleFilingA();
  const bool from2022 = rules == Pit37Rules::kFrom2023 || rules == Pit37Rules::k2022;
  const bool year2018 = rules == Pit37Rules::k2018To2020 && ReturnYear() == 2018;
  const double divisor = Pit37BaseDivisor();

  // The attachments counted as they stand (variant 30 shows the counts, not
  // types them): a PIT/O or PIT/D row gone is no longer counted.
  if (rules == Pit37Rules::kFrom2023) CountPit37Attachments();

  // 1. The exempt revenue of the reliefs.
  if (rules == Pit37Rules::kFrom2023) {
    Set(RO(23), Sum({RO(1), RO(3), RO(53), NO(8)}));
    Set(RO(24), Sum({RO(2), RO(4), RO(54), NO(9)}));
  }
  // 2 and 3. The totals of the income rows; the internship and maternity
  // rows count from 2022, the contracts of mandate from 2018.
  const bool mandate = rules != Pit37Rules::kBefore2018;
  auto totals = [&](std::initializer_list<int> revenue, int mandateRevenue, int internship, int maternity,
                    std::initializer_list<int> costs, int mandateCosts, std::initializer_list<int> income,
                    int revenueBox, int costsBox, int incomeBox) {
    double r = 0, c = 0, i = 0;
    for (int n : revenue) r += V(NO(n));
    for (int n : costs) c += V(NO(n));
    for (int n : income) i += V(NO(n));
    if (mandate) {
      r += V(RO(mandateRevenue));
      c += V(RO(mandateCosts));
    }
    if (from2022) r += V(RO(internship)) + V(NO(maternity));
    Set(NO(revenueBox), r);
    Set(NO(costsBox), c);
    Set(NO(incomeBox), i);
  };
  totals({1, 89, 6, 20, 30, 91, 35}, 5, 21, 10, {2, 90, 21, 31, 92, 36}, 6, {3, 7, 22, 32, 37}, 40, 41, 42);
  totals({44, 93, 49, 63, 73, 95, 78}, 7, 22, 11, {45, 94, 64, 74, 96, 79}, 8, {46, 50, 65, 75, 80}, 83, 84, 85);
  Set(RN(11), Sum({RN(6), RN(7), RN(8), RN(9), RN(10)}));
  Set(RN(17), Sum({RN(12), RN(13), RN(14), RN(15), RN(16)}));

  // 4 and 5. The social contributions.
  SocialContributions(kTaxpayer, rules);
  if (joint) SocialContributions(kSpouse, rules);

  // 6 to 8. Part B of PIT/O, up to the income left after the contributions.
  double t = from2022 ? V(NO(42)) - V(RO(9)) : V(RO(11));
  double s = from2022 ? V(NO(85)) - V(RO(10)) : V(RO(12));
  g_limits.taxpayerPartB = t;
  t = PartB(kTaxpayer, t);
  g_limits.spousePartB = joint ? s : 0;
  if (joint) s = PartB(kSpouse, s);
  else s -= V(RO(14));

  // 9. The interest relief of PIT/D part B.1.
  const double interestLimit = t + s;
  if (FindAttachmentOfKind(kPitD)) {
    CheckAttachmentTotal(RO(15), InterestField(), interestLimit, kMsgInterestTooBig, kMsgFixPitDB1, XO(1), kEditPart1);
    FindAttachmentOfKind(kPitD);
    Set(RO(15), std::min(V(InterestField()), interestLimit));
  } else {
    Clamp(RO(15), interestLimit, kMsgInterestLimited);
  }

  // 10. The income after the deductions.
  if (rules != Pit37Rules::kBefore2018)
    Set(NO(5), V(NO(42)) + V(NO(85)) - Sum({RO(9), RO(10), RO(13), RO(14), RO(15)}));

  // 11 and 12. The housing deductions of part B.3 and the tax base.
  if (from2022) {
    Set(RO(18), 0);
    if (FindAttachmentOfKind(kPitD)) {
      CheckAttachmentTotal(RO(18), XO(12), V(NO(5)), kMsgInterestTooBig, kMsgFixPitDB3, XO(12), kEditPart1);
      FindAttachmentOfKind(kPitD);
      Set(RO(18), std::min(V(XO(12)), V(NO(5))));
    }
    Set(RN(1), ROUND((V(NO(5)) - V(RO(18))) / divisor, 0));
  } else {
    const double left = V(RO(11)) + V(RO(12)) - Sum({RO(13), RO(14), RO(15)});
    Set(RO(19), std::min(V(RO(18)), left));
    Set(RO(20), V(RO(18)) - V(RO(19)));
    Set(RO(35), left - V(RO(19)));
    Set(RN(1), ROUND((year2018 ? V(NO(5)) - V(RO(18)) : V(RO(35))) / divisor, 0));
  }

  // 13. The tax by the scale.
  double tax = 0;
  if (from2022)
    ScaleTax2022(&tax, V(RN(1)), 0);
  else if (ScaleTax(&tax, V(RN(1)), 0) != 0)
    tax = 0;
  Set(RO(38), Positive(ROUND(divisor * tax, 2)));

  // The health contributions deducted from the tax, up to 2021.
  double partCLimit = V(RO(38)) + V(RO(39));
  if (!from2022) {
    Set(RO(42), V(RO(38)) + V(RO(39)));
    Clamp(RO(43), V(RO(42)), kMsgHealthLimited);
    Clamp(RO(63), V(RO(43)), 0);
    partCLimit = Positive(V(RO(42)) - V(RO(43)));
    if (joint) {
      Clamp(RO(44), partCLimit, kMsgSpouseHealthLimited);
      Clamp(RO(64), V(RO(44)), 0);
      partCLimit = Positive(V(RO(42)) - V(RO(43)) - V(RO(44)));
    }
  }

  // 14 to 16. Part C of PIT/O with the child relief.
  g_limits.partC = partCLimit;
  PartC(kTaxpayer, rules, partCLimit);
  if (joint) {
    const double spouseLimit =
        from2022 ? partCLimit - V(RO(45)) : Positive(V(RO(42)) - Sum({RO(43), RO(44), RO(45)}));
    PartC(kSpouse, rules, spouseLimit);
  }

  // 17. The tax after the deductions.
  if (from2022)
    Set(RO(50), V(RO(38)) + V(RO(39)) - (V(RO(45)) + V(RO(46))));
  else
    Set(RO(50), V(RO(42)) - Sum({RO(43), RO(44), RO(45), RO(46)}));

  // 18 and 19. The housing deductions from the tax of part C.2 and the
  // tax due.
  if (from2022) {
    Set(RO(47), 0);
    if (FindAttachmentOfKind(kPitD)) {
      CheckAttachmentTotal(RO(47), XO(21), V(RO(50)), kMsgInterestTooBig, kMsgFixPitDC2, XO(21), kEditPart1);
      FindAttachmentOfKind(kPitD);
      Set(RO(47), std::min(V(XO(21)), V(RO(50))));
    }
    Set(RN(2), ROUND(V(RO(50)) - V(RO(47)), 0));
  } else if (year2018) {
    Set(RN(2), ROUND(V(RO(50)) - V(RO(47)), 0));
  } else {
    Set(RO(48), std::min(V(RO(47)), V(RO(50))));
    Set(RO(49), Positive(V(RO(47)) - V(RO(48))));
    Set(RN(2), ROUND(V(RO(50)) - V(RO(48)), 0));
  }

  // 20. The tax to pay or the overpayment.
  const double advances = V(RN(11)) + V(RN(17));
  if (!from2022 && !year2018) Set(RN(3), advances);
  const double due = V(RN(2)) - advances;
  Set(RN(4), Positive(due));
  Set(RN(5), Positive(-due));

  // 21 and 22. The additional refund of the child relief and the total.
  if (V(NO(109)) > 0 || V(NO(110)) > 0)
    Set(NO(111), std::min(V(NO(109)) + V(NO(110)), V(NO(107)) + V(NO(108))));
  else
    Set(NO(111), 0);
  Set(NO(106), V(RN(5)) + V(NO(111)));
}

void ComputePit37V30() { ComputePit37(Pit37Rules::kFrom2023); }
void ComputePit37V29() { ComputePit37(Pit37Rules::k2022); }
void ComputePit37V28() { ComputePit37(Pit37Rules::k2021); }
void ComputePit37Years2018To2020() { ComputePit37(Pit37Rules::k2018To2020); }
void ComputePit37Before2018() { ComputePit37(Pit37Rules::kBefore2018); }
