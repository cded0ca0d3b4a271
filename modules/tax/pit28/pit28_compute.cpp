// The PIT-28 computation of variants 26, 25 and 24 over the rate lines of
// the form: each line names the fields of its columns, the art. 17 amounts
// of the single rates are kept in memory and only their totals stored.
#include "modules/tax/pit28/pit28_compute.h"

#include <algorithm>
#include <initializer_list>

#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/screen/msgbox.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

enum : unsigned {
  kMsgInterestLimited = 166,    // "Ograniczono kwotę ulgi odsetkowej."
  kMsgPitOPartBLimited = 170,   // "Ograniczono odliczenia z części B. załącznika PIT/O."
  kMsgPitOPartCLimited = 171,   // "Ograniczono odliczenia z części C. załącznika PIT/O."
  kMsgSocialLimited = 172,      // "Ograniczono składki na ubezp. społeczne."
  kMsgLossesLimited = 176,      // "Ograniczono straty z lat ubiegłych."
  kMsgFixPitDB1 = 207,          // "Trzeba poprawić załącznik PIT/D część B.1."
  kMsgFixPitOB = 208,           // "Trzeba poprawić załącznik PIT/O część B."
  kMsgFixPitOC = 209,           // "Trzeba poprawić załącznik PIT/O część C."
  kMsgRevenueDeductionsTooBig = 309,
  kMsgLumpSumDeductionsTooBig = 310,
  kMsgInterestTooBig = 312,
  kMsgHealthLimited = 314,      // "Ograniczono składki na ub. zdrowotne do odliczenia."
  kMsgTerminalLimited = 323,    // "Ograniczono wydatki na nabycie terminala."
  kMsgFixRevenueDeductions = 167,  // "Popraw odliczenia od przychodu w cz.D.1 zeznania."
  kMsgHealthToLumpSum = 168,       // "Ograniczono składkę na ubezp. zdrowotne do wysokości ryczałtu."
  kMsgFixBoxes64Or65 = 169,        // "Trzeba poprawić pozycję 64 lub 65 zeznania."
  kMsgBox67Limited = 173,          // "Ograniczono odliczenie w poz. 67."
  kMsgBox65Limited = 182,          // "Ograniczono odliczenie w poz. 65."
  kMsgBox64Limited = 197,          // "Ograniczono odliczenie w poz. 64."
};

// The generation of the rules a run follows.
enum class Gen { k26, k25, k24 };

constexpr char kPitO = '6', kPitD = '4';
constexpr int kEditPart1 = 1, kEditPart2 = 2;

// A field of the return ('R') or of its amounts row ('N'); none (0).
struct Ref {
  char table = 0;
  const char* name = nullptr;
};
constexpr Ref R_(const char* n) { return {'R', n}; }
constexpr Ref N_(const char* n) { return {'N', n}; }
constexpr Ref kNone{};

DbfField* F(const Ref& r) {
  if (!r.table) return nullptr;
  TableBinding* b = r.table == 'R' ? &AnnualReturnsBinding : &ReturnAmountsBinding;
  return b->table ? BoundField(b, r.name) : nullptr;
}
DbfField* RF(const char* n) { return F(R_(n)); }
DbfField* NF(const char* n) { return F(N_(n)); }
double V(const Ref& r) {
  DbfField* f = F(r);
  return f ? f4double(f) : 0;
}
double RV(const char* n) { return V(R_(n)); }
double NV(const char* n) { return V(N_(n)); }
// Stored with the field's decimals; later steps read the stored value.
void Set(const Ref& r, double value) {
  if (DbfField* f = F(r)) f4assign_double(f, value);
}
void SetR(const char* n, double v) { Set(R_(n), v); }
void SetN(const char* n, double v) { Set(N_(n), v); }
char Mark(const char* n) {
  DbfField* f = RF(n);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}
double Pos(double v) { return v > 0 ? v : 0; }
double Percent(double share, double amount) { return share * amount / 100; }

// One rate line of the form: its rate, whether it is a business line (not
// a rental one) and its fields in the columns of sections D to L.
struct Line {
  double rate;
  bool business;
  int column;  // the line's place in columns 1 and 2 (0 to 8 for 3 % to 17 %), -1 none
  Ref col5, col6, share5, share6, f1, f2, g, h1, h2, i, j2, base, lump;
};

const Line kLines[12] = {
    {0.02, true, -1, R_("O22"), R_("O33"), R_("M01"), R_("M11"), R_("O55"), kNone, N_("O09"), N_("O23"), N_("O35"),
     N_("O46"), N_("O57"), R_("N01"), N_("O68")},
    {0.03, true, 0, R_("O23"), R_("O34"), R_("M02"), R_("M12"), R_("O56"), N_("O01"), N_("O10"), N_("O24"), N_("O36"),
     N_("O47"), N_("O58"), R_("N02"), N_("O69")},
    {0.055, true, 1, R_("O24"), R_("O35"), R_("M03"), R_("M13"), R_("O57"), N_("O02"), N_("O11"), N_("O25"),
     N_("O37"), N_("O48"), N_("O59"), R_("N03"), N_("O70")},
    {0.085, false, -1, R_("O25"), kNone, R_("M04"), kNone, R_("O58"), kNone, N_("O12"), kNone, kNone, kNone, kNone,
     R_("N04"), N_("O71")},
    {0.085, true, 2, R_("O26"), R_("O36"), R_("M05"), R_("M14"), R_("O59"), N_("O03"), N_("O13"), N_("O26"),
     N_("O38"), N_("O49"), N_("O60"), R_("N05"), N_("O72")},
    {0.10, true, 3, R_("O27"), R_("O37"), R_("M06"), R_("O42"), R_("O60"), N_("O04"), N_("O14"), N_("O27"), N_("O39"),
     N_("O50"), N_("O61"), R_("N06"), N_("O73")},
    {0.12, true, 4, N_("O93"), N_("O95"), N_("O97"), N_("O99"), N_("O101"), N_("O103"), N_("O105"), N_("O107"),
     N_("O109"), N_("O111"), N_("O113"), R_("N30"), N_("O117")},
    {0.125, false, -1, R_("O28"), kNone, R_("M07"), kNone, R_("O61"), kNone, N_("O15"), kNone, kNone, kNone, kNone,
     R_("N07"), N_("O74")},
    {0.125, true, 5, R_("O29"), R_("O38"), R_("M08"), R_("O43"), R_("O62"), N_("O05"), N_("O16"), N_("O28"),
     N_("O40"), N_("O51"), N_("O62"), R_("N08"), N_("O75")},
    {0.14, true, 6, N_("O94"), N_("O96"), N_("O98"), N_("O100"), N_("O102"), N_("O104"), N_("O106"), N_("O108"),
     N_("O110"), N_("O112"), N_("O114"), R_("N31"), N_("O118")},
    {0.15, true, 7, R_("O30"), R_("O39"), R_("M09"), R_("O44"), R_("O63"), N_("O06"), N_("O17"), N_("O29"), N_("O41"),
     N_("O52"), N_("O63"), R_("N09"), N_("O76")},
    {0.17, true, 8, R_("O31"), R_("O40"), R_("M10"), R_("O45"), R_("O64"), N_("O07"), N_("O18"), N_("O30"), N_("O42"),
     N_("O53"), N_("O64"), R_("N10"), N_("O77")},
};

// Columns 1 and 2 of section D: the nine rates 3 % to 17 %.
const Ref kOwn[9] = {R_("O01"), R_("O02"), R_("O03"), R_("O04"), N_("O89"),
                     R_("O05"), N_("O90"), R_("O06"), R_("O07")};
const Ref kPartnership[9] = {R_("O09"), R_("O10"), R_("O11"), R_("O12"), N_("O91"),
                             R_("O13"), N_("O92"), R_("O14"), R_("O15")};

// The art. 17 amounts of the single rates (the ten business lines), kept
// unrounded for one run.
struct Art17 {
  double f1 = 0, f2 = 0, g = 0, h1 = 0, h2 = 0, i = 0, j2 = 0;
};

// The first row of a kind on the current return: the field of it, null
// without such a row (the row stays current).
DbfField* AttachmentField(char kind, const char* name) {
  if (!FindAttachmentOfKind(kind)) return nullptr;
  return ReturnAttachmentsBinding.table ? BoundField(&ReturnAttachmentsBinding, name) : nullptr;
}
double AttachmentAmount(char kind, const char* name) {
  DbfField* f = AttachmentField(kind, name);
  return f ? f4double(f) : 0;
}

// The return's boxes of the deductions from revenue: losses, social
// contributions, PIT/O part B, the revenue after them, the interest
// relief, the revenue after it, the housing deductions and their total.
struct DeductionBoxes {
  const char *losses, *social, *pitO, *after, *interest, *afterInterest, *housing, *total;
};
constexpr DeductionBoxes kDeductionsFrom2021{"O46", "O47", "O48", "O49", "O50", "O51", "O52", "O53"};
constexpr DeductionBoxes kDeductions2018{"O32", "O33", "O34", "O35", "O36", "O37", "O38", "O41"};
// Before 2018 the housing deductions limited are those of this year (O39).
constexpr DeductionBoxes kDeductions2013{"O32", "O33", "O34", "O35", "O36", "O37", "O39", "O41"};

// The texts of the limits: the hint beside "Za duża kwota odliczeń od
// przychodu." without a PIT/O row, and the cuts of PIT/O part B, the
// social contributions and the losses.
struct DeductionTexts {
  unsigned hint, pitOCut, socialCut, lossesCut;
};
constexpr DeductionTexts kDeductionTexts{kMsgFixRevenueDeductions, kMsgPitOPartBLimited, kMsgSocialLimited,
                                         kMsgLossesLimited};
constexpr DeductionTexts kDeductionTexts2013{kMsgFixBoxes64Or65, kMsgBox67Limited, kMsgBox65Limited,
                                             kMsgBox64Limited};

// The deductions from revenue against the total revenue G; without a PIT/O
// row the forms up to 2021 first tell the user to mend the deductions.
void LimitRevenueDeductions(double g, bool tellWithoutPitO, const DeductionBoxes& d = kDeductionsFrom2021,
                            const DeductionTexts& texts = kDeductionTexts) {
  const double s = RV(d.losses) + RV(d.social) + RV(d.pitO);
  const bool pitO = FindAttachmentOfKind(kPitO);
  if (s > g) {
    const double l = RV(d.losses) + RV(d.social);
    if (pitO)
      CheckAttachmentTotal(RF(d.pitO), AttachmentField(kPitO, "O15"), g - l, kMsgRevenueDeductionsTooBig,
                           kMsgFixPitOB, AttachmentField(kPitO, "O05"), kEditPart1);
    else if (tellWithoutPitO)
      MessageWindow(kMwWarning, MSGID(kMsgRevenueDeductionsTooBig), MSGID(texts.hint), nullptr);
    // Cut only when it changes the amount: no warning over a zero deduction.
    if (RV(d.losses) + RV(d.social) + RV(d.pitO) > g && RV(d.pitO) > Pos(g - l)) {
      Uwaga(MSGID(texts.pitOCut));
      SetR(d.pitO, Pos(g - l));
    }
    if (l > g) {
      Uwaga(MSGID(texts.socialCut));
      SetR(d.social, Pos(g - RV(d.losses)));
      if (RV(d.losses) > g) {
        Uwaga(MSGID(texts.lossesCut));
        SetR(d.losses, g);
      }
    }
  } else if (s < g && pitO) {
    SetR(d.pitO, std::min(AttachmentAmount(kPitO, "O15"), g - (RV(d.losses) + RV(d.social))));
  }
}

// The interest relief and the housing deductions against what the revenue
// deductions leave of the total revenue G.
void LimitHousingDeductions(double g, const DeductionBoxes& d = kDeductionsFrom2021) {
  SetR(d.after, g - (RV(d.losses) + RV(d.social) + RV(d.pitO)));
  if (FindAttachmentOfKind(kPitD)) {
    const char* b1 = AttachmentAmount(kPitD, "O04") > 0 ? "O04" : "O02";
    CheckAttachmentTotal(RF(d.interest), AttachmentField(kPitD, b1), RV(d.after), kMsgInterestTooBig, kMsgFixPitDB1,
                         AttachmentField(kPitD, "O01"), kEditPart1);
    const char* again = AttachmentAmount(kPitD, "O04") > 0 ? "O04" : "O02";
    SetR(d.interest, std::min(AttachmentAmount(kPitD, again), RV(d.after)));
  } else {
    ClampFieldValue(RF(d.interest), RV(d.after), kMsgInterestLimited);
  }
  SetR(d.afterInterest, RV(d.after) - RV(d.interest));
  ClampFieldValue(RF(d.housing), RV(d.afterInterest), 0);
  SetR(d.total, RV(d.losses) + RV(d.social) + RV(d.pitO) + RV(d.interest) + RV(d.housing));
}

// The deductions from the lump sum: the health contribution up to the lump
// sum (the forms up to 2021), then PIT/O part C up to what is left.
void LimitLumpSumDeductions(double lumpSum, DbfField* health, DbfField* pitOPartC) {
  if (health) ClampFieldValue(health, lumpSum, kMsgHealthToLumpSum);
  const double room = lumpSum - (health ? f4double(health) : 0);
  if (FindAttachmentOfKind(kPitO)) {
    CheckAttachmentTotal(pitOPartC, AttachmentField(kPitO, "O25"), room, kMsgLumpSumDeductionsTooBig, kMsgFixPitOC,
                         AttachmentField(kPitO, "O17"), kEditPart2);
    if (pitOPartC) f4assign_double(pitOPartC, std::min(AttachmentAmount(kPitO, "O25"), room));
  } else {
    ClampFieldValue(pitOPartC, room, kMsgPitOPartCLimited);
  }
}

// Variant 24 has no 12 % and 14 % lines (columns 4 and 6).
bool Skipped(Gen gen, int column) { return gen == Gen::k24 && (column == 4 || column == 6); }

void Compute(Gen gen, Pit28RateRevenues* out) {
  const bool v26 = gen == Gen::k26, v24 = gen == Gen::k24;
  auto skipped = [&](const Line& l) { return Skipped(gen, l.column); };
  // 1-2: the business columns and the additions spread over them.
  double ownSum = 0, partnershipSum = 0;
  for (int k = 0; k < 9; ++k) {
    if (Skipped(gen, k)) continue;
    ownSum += V(kOwn[k]);
    partnershipSum += V(kPartnership[k]);
  }
  SetR("O08", ownSum);
  SetR("O16", partnershipSum);
  Pit28RateRevenues rev = v26 ? ApportionRevenueAdditions() : Pit28RateRevenues{};
  if (!v26) {
    for (int k = 0; k < 9; ++k) {
      rev.own[k] = V(kOwn[k]);
      rev.partnership[k] = V(kPartnership[k]);
    }
    rev.ownTotal = RV("O08");
    rev.partnershipTotal = RV("O16");
  }
  if (out) *out = rev;
  // 3: the PIT-0 reliefs (from 2022).
  const char* flags[3] = {"A10", "A11", "A12"};
  const char* exempt[3] = {"O66", "O67", "O68"};
  for (int k = 0; k < 3 && !v24; ++k)
    if (Mark(flags[k]) == 'T') SetR(exempt[k], NV("O119") + NV("O120"));
  // 4-5: rental, farm products and column 5.
  SetR("O19", RV("O17") + RV("O18"));
  SetR("O21", RV("O20"));
  SetR("O22", RV("O20"));
  for (const Line& l : kLines)
    if (l.column >= 0 && !skipped(l)) Set(l.col5, rev.own[l.column] + rev.partnership[l.column]);
  SetR("O25", RV("O17"));
  SetR("O28", RV("O18"));
  // 6-7: totals and shares.
  double total5 = 0, total6 = 0;
  for (const Line& l : kLines) {
    if (skipped(l)) continue;
    total5 += V(l.col5);
    total6 += V(l.col6);
  }
  SetR("O32", total5);
  SetR("O41", total6);
  const double g = RV("O32") + RV("O41");
  for (const Line& l : kLines) {
    if (skipped(l)) continue;
    Set(l.share5, g > 0 ? ROUND(V(l.col5) * 100 / g, 2) : 0);
    Set(l.share6, g > 0 ? ROUND(V(l.col6) * 100 / g, 2) : 0);
  }
  // The coefficients (variant 24: the e-Toll relief's base leaves out the
  // art. 17 revenue at 2 %, its ratios unrounded).
  const double t4 = v26   ? RV("O41") + rev.ownTotal + rev.partnershipTotal
                    : v24 ? RV("O08") + RV("O16") + RV("O41") - RV("O33")
                          : RV("O08") + RV("O16") + RV("O41");
  const double t6 = RV("O08") + RV("O16") + RV("O21") + RV("O41");
  double c4[12] = {}, c4r[12] = {}, c6[12] = {}, c6r[12] = {};
  for (int k = 0; k < 12; ++k) {
    const Line& l = kLines[k];
    if (!l.business || skipped(l)) continue;
    if (t4 > 0 && l.column >= 0) {
      c4[k] = v24 ? V(l.col5) / t4 : ROUND(V(l.col5) / t4, 4);
      c4r[k] = v24 ? V(l.col6) / t4 : ROUND(V(l.col6) / t4, 4);
    }
    if (t6 > 0) {
      c6[k] = ROUND(V(l.col5) / t6, 6);
      c6r[k] = ROUND(V(l.col6) / t6, 6);
    }
  }
  // 8-9: sections E.1 to E.3.
  LimitRevenueDeductions(g, gen == Gen::k24);
  LimitHousingDeductions(g);
  // 10: F1.
  Art17 a[12];
  const double o53 = RV("O53");
  double f1Art = 0;
  for (int k = 0; k < 12; ++k) {
    const Line& l = kLines[k];
    if (skipped(l)) continue;
    Set(l.f1, ROUND(Percent(V(l.share5), o53), 2));
    if (!l.business) continue;
    a[k].f1 = std::min(Percent(V(l.share6), o53), V(l.col6));
    f1Art += a[k].f1;
  }
  SetR("O65", f1Art);
  // 11: section E.4 against the business revenue.
  double business = 0;
  for (const Line& l : kLines)
    if (l.business) business += V(l.col5);
  if (v26) {
    ClampFieldValue(NF("O84"), business, kMsgHealthLimited);
    ClampFieldValue(RF("O54"), business - NV("O84"), kMsgTerminalLimited);
  }
  // Variant 24: the e-Toll relief alone (the health contribution lowers
  // the lump sum instead).
  if (!v24) SetR("O69", NV("O84") + RV("O54"));
  // 12-13: F2 and G.
  const double o69 = v24 ? RV("O54") : RV("O69");
  double f2Art = 0, gArt = 0, gTotal = 0;
  for (int k = 0; k < 12; ++k) {
    const Line& l = kLines[k];
    if (skipped(l)) continue;
    double f2 = 0;
    if (l.column >= 0) {
      f2 = std::min(ROUND(o69 * c4[k], 2), Pos(V(l.col5) - V(l.f1)));
      Set(l.f2, f2);
      f2 = V(l.f2);
      a[k].f2 = std::min(o69 * c4r[k], V(l.col6) - a[k].f1);
      f2Art += a[k].f2;
    }
    Set(l.g, V(l.col5) - V(l.f1) - f2);
    gTotal += V(l.g);
    if (l.business) {
      a[k].g = V(l.col6) - a[k].f1 - a[k].f2;
      gArt += a[k].g;
    }
  }
  SetN("O08", f2Art);
  SetN("O19", gArt);
  SetN("O20", gTotal + NV("O19"));
  // 14: H.1 (variant 25: the increases of the PIT/WZR rows).
  if (!v26) SetN("O22", NV("O21"));
  const double o22 = NV("O22");
  double h1Art = 0, h1Total = 0;
  for (int k = 0; k < 12; ++k) {
    const Line& l = kLines[k];
    if (!l.business || skipped(l)) continue;
    Set(l.h1, o22 * c6[k]);
    h1Total += V(l.h1);
    a[k].h1 = o22 * c6r[k];
    h1Art += a[k].h1;
  }
  SetN("O31", h1Art);
  SetN("O32", h1Total + NV("O31"));
  // 15-16: the decreases, limited, and H.2.
  const double d = (NV("O20") + NV("O22")) - (NV("O12") + NV("O15"));
  SetN("O34", v26 ? (d > 0 ? std::min(NV("O33"), d) : 0) : std::min(NV("O33"), d));
  const double o34 = NV("O34");
  double h2Art = 0, h2Total = 0;
  for (int k = 0; k < 12; ++k) {
    const Line& l = kLines[k];
    if (!l.business || skipped(l)) continue;
    Set(l.h2, o34 * c6[k]);
    h2Total += V(l.h2);
    a[k].h2 = o34 * c6r[k];
    h2Art += a[k].h2;
  }
  SetN("O43", h2Art);
  SetN("O44", h2Total + NV("O43"));
  SetN("O45", Pos(NV("O33") - NV("O44")));
  // 17: I.
  double iArt = 0, iTotal = 0;
  for (int k = 0; k < 12; ++k) {
    const Line& l = kLines[k];
    if (!l.business || skipped(l)) continue;
    Set(l.i, V(l.g) + V(l.h1) - V(l.h2));
    iTotal += V(l.i);
    a[k].i = a[k].g + a[k].h1 - a[k].h2;
    iArt += a[k].i;
  }
  SetN("O54", iArt);
  SetN("O55", iTotal + NV("O54"));
  // 18: J, the decreases of earlier years.
  SetN("O56", std::min(NV("O55"), NV("O56")));
  const double o56 = NV("O56");
  double j2Art = 0;
  for (int k = 0; k < 12; ++k) {
    const Line& l = kLines[k];
    if (!l.business || skipped(l)) continue;
    Set(l.j2, o56 * c6[k]);
    a[k].j2 = o56 * c6r[k];
    j2Art += a[k].j2;
  }
  SetN("O65", j2Art);
  // 19-20: the bases and the lump sum of each rate.  The art. 17 base of a
  // single rate is bounded at 0 like the business lines', so that a
  // negative rate base cannot lower the other rates' lump sum.
  for (const Line& l : kLines)
    if (l.business && !skipped(l)) Set(l.base, ROUND(Pos(V(l.i) - V(l.j2)), 0));
  SetR("N04", ROUND(NV("O12"), 0));
  SetR("N07", ROUND(NV("O15"), 0));
  double baseArt = 0, lumpArt = 0, lumpTotal = 0;
  for (int k = 0; k < 12; ++k) {
    const Line& l = kLines[k];
    if (skipped(l)) continue;
    Set(l.lump, ROUND(V(l.base) * l.rate, 2));
    lumpTotal += V(l.lump);
    if (!l.business) continue;
    const double base = ROUND(Pos(a[k].i - a[k].j2), 0);
    baseArt += base;
    lumpArt += ROUND(base * l.rate, 2);
  }
  SetR("N11", baseArt);
  SetN("O78", lumpArt);
  SetN("O79", lumpTotal + NV("O78"));
  // 21-23: the lump sum after the additions, the tax paid abroad and the
  // deductions (variant 24: the health contribution first, up to the lump
  // sum).
  SetN("O83", Pos(NV("O79") + NV("O80") - NV("O82")));
  LimitLumpSumDeductions(NV("O83"), v24 ? NF("O84") : nullptr, NF("O85"));
  const double health = v24 ? NV("O84") : 0;
  SetN("O86", NV("O83") - (health + NV("O85")));
  ClampFieldValue(NF("O87"), NV("O86"), 0);
  SetR("N12", ROUND(NV("O86") - NV("O87"), 0));
  // 24: the months' total (variant 24), to pay or overpaid.
  if (v24) {
    double months = 0;
    for (const char* m : {"N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24", "N25", "N26", "N27"}) months += RV(m);
    SetR("N28", months);
  }
  const double due = RV("N12") + RV("N13") - RV("N14");
  SetR("N15", Pos(due));
  SetR("N16", Pos(-due));
}

// ---- the forms of 2018 to 2020 (variants 21 to 23) ----------------------------------------

// One rate row: its rate, its column 5 and 6 revenue and shares, the
// deduction of column 5, the base after deductions and the lump sum;
// `wzr` its place among the six rates of the PIT/WZR sections (-1 none).
struct Line2018 {
  double rate;
  Ref col5, col6, share5, share6, e, base, lump;
  int wzr;
};
const Line2018 kLines2018[8] = {
    {0.02, N_("O01"), N_("O02"), R_("M13"), R_("M14"), N_("O03"), R_("N27"), N_("O04"), -1},
    {0.03, R_("O18"), R_("O25"), R_("M01"), R_("M07"), R_("O42"), R_("N01"), R_("O49"), 0},
    {0.055, R_("O19"), R_("O26"), R_("M02"), R_("M08"), R_("O43"), R_("N02"), R_("O50"), 1},
    {0.085, R_("O20"), R_("O27"), R_("M03"), R_("M09"), R_("O44"), R_("N03"), R_("O51"), 2},
    {0.10, R_("O21"), R_("O28"), R_("M04"), R_("M10"), R_("O45"), R_("N04"), R_("O52"), 3},
    {0.125, N_("O06"), N_("O07"), N_("O08"), N_("O09"), N_("O10"), R_("N28"), N_("O11"), -1},
    {0.17, R_("O22"), R_("O29"), R_("M05"), R_("M11"), R_("O46"), R_("N05"), R_("O53"), 4},
    {0.20, R_("O23"), R_("O30"), R_("M06"), R_("M12"), R_("O47"), R_("N06"), R_("O54"), 5},
};
// The PIT/WZR boxes of the six rates: the decreases, the revenue decreased,
// the increases, the revenue increased and the base after both.
const char* const kDecreases[6] = {"O14", "O15", "O16", "O17", "O18", "O19"};
const char* const kDecreased[6] = {"O22", "O23", "O24", "O25", "O26", "O27"};
const char* const kIncreases[6] = {"O30", "O31", "O32", "O33", "O34", "O35"};
const char* const kIncreased[6] = {"O37", "O38", "O39", "O40", "O41", "O42"};
const char* const kWzrBases[6] = {"N29", "N30", "N31", "N32", "N33", "N34"};
constexpr int kWzr85 = 2;

double Sum(std::initializer_list<const char*> names, char table = 'R') {
  double s = 0;
  for (const char* n : names) s += V({table, n});
  return s;
}

void Compute2018() {
  // 1: section C.
  SetR("O07", Sum({"O01", "O02", "O03", "O04", "O05", "O06"}));
  SetR("O14", Sum({"O08", "O09", "O10", "O11", "O12", "O13"}));
  SetR("O17", RV("O15") + NV("O05"));
  SetR("O71", RV("O70"));
  SetN("O01", RV("O70"));
  SetR("O18", RV("O01") + RV("O08"));
  SetR("O19", RV("O02") + RV("O09"));
  SetR("O20", RV("O03") + RV("O10") + RV("O15"));
  SetR("O21", RV("O04") + RV("O11"));
  SetN("O06", NV("O05"));
  SetR("O22", RV("O05") + RV("O12"));
  SetR("O23", RV("O06") + RV("O13"));
  double total5 = 0, total6 = 0;
  for (const Line2018& l : kLines2018) {
    total5 += V(l.col5);
    total6 += V(l.col6);
  }
  SetR("O24", total5);
  SetR("O31", total6);
  // 2: the shares; b is the business part's share of the 8.5 % row.
  const double t = RV("O24") + RV("O31");
  const double b85 = RV("O03") + RV("O10");
  const double b = t > 0 ? ROUND(b85 / t * 100, 2) : 0;
  for (const Line2018& l : kLines2018) {
    Set(l.share5, t > 0 ? ROUND(V(l.col5) * 100 / t, 2) : 0);
    Set(l.share6, t > 0 ? ROUND(V(l.col6) * 100 / t, 2) : 0);
  }
  // 3-4: the deductions from revenue.
  LimitRevenueDeductions(t, true, kDeductions2018);
  ClampFieldValue(RF("O65"), RV("O33"), 0);
  LimitHousingDeductions(t, kDeductions2018);
  // 5-6: their spread over the rates and the bases after them.
  const double o41 = RV("O41");
  double e6 = 0, f6 = 0, lump6 = 0, bases = 0;
  for (const Line2018& l : kLines2018) {
    Set(l.e, ROUND(Percent(V(l.share5), o41), 2));
    Set(l.base, ROUND(V(l.col5) - V(l.e), 0));
    bases += V(l.base);
    const double e = std::min(Percent(V(l.share6), o41), V(l.col6));
    const double f = ROUND(V(l.col6) - e, 0);
    e6 += e;
    f6 += f;
    lump6 += ROUND(l.rate * f, 2);
  }
  SetR("O48", e6);
  SetR("N07", f6);
  SetR("N08", bases + RV("N07"));
  const double f85b = ROUND(b85 - o41 * b * 0.01, 0);
  // 7-9: the decreases and increases of PIT/WZR (2020) over the six rates
  // by their shares, the 8.5 % one by its business part.
  double shares[6], bases6[6];
  for (const Line2018& l : kLines2018)
    if (l.wzr >= 0) {
      shares[l.wzr] = l.wzr == kWzr85 ? b : V(l.share5);
      bases6[l.wzr] = l.wzr == kWzr85 ? f85b : V(l.base);
    }
  SetN("O13", std::min(RV("N08"), NV("O44") + NV("O45")));
  double decreases = 0, decreased = 0, increases = 0, increased = 0;
  for (int k = 0; k < 6; ++k) {
    SetN(kDecreases[k], ROUND(shares[k] * NV("O13") * 0.01, 2));
    decreases += NV(kDecreases[k]);
    const double down = bases6[k] - NV(kDecreases[k]);
    SetN(kDecreased[k], k == kWzr85 ? down : Pos(down));
    decreased += NV(kDecreased[k]);
    SetN(kIncreases[k], ROUND(shares[k] * NV("O29") * 0.01, 2));
    increases += NV(kIncreases[k]);
    SetN(kIncreased[k], bases6[k] + NV(kIncreases[k]));
    increased += NV(kIncreased[k]);
  }
  SetN("O20", decreases);
  SetN("O21", Pos(NV("O44") + NV("O45") - NV("O20")));
  SetN("O28", decreased);
  SetN("O36", increases);
  SetN("O43", increased);
  for (const Line2018& l : kLines2018)
    if (l.wzr >= 0)
      SetR(kWzrBases[l.wzr], Pos(ROUND(NV(kIncreases[l.wzr]) + (V(l.base) - NV(kDecreases[l.wzr])), 0)));
  // 10: the lump sum of each rate (the 2 % and 12.5 % rows on their F base).
  double lumpSum = 0;
  for (const Line2018& l : kLines2018) {
    const double base = l.wzr >= 0 ? RV(kWzrBases[l.wzr]) : V(l.base);
    Set(l.lump, ROUND(base * l.rate, 2));
    lumpSum += V(l.lump);
  }
  SetR("O55", lump6);
  SetR("O56", lumpSum + RV("O55"));
  // 11-12: the lump sum, not below 0 (the tax paid abroad refunds nothing),
  // and its deductions.
  SetR("O58", Pos(RV("O56") + RV("O57") - RV("O67")));
  LimitLumpSumDeductions(RV("O58"), RF("O59"), RF("O60"));
  ClampFieldValue(RF("O68"), RV("O59"), 0);
  SetN("O12", RV("O58") - (RV("O59") + RV("O60")));
  ClampFieldValue(RF("O61"), NV("O12"), 0);
  // 13: due, the months, to pay or overpaid.
  SetR("N09", ROUND(NV("O12") - RV("O61"), 0));
  SetR("N25", Sum({"N14", "N15", "N16", "N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24"}));
  const double due = RV("N09") + RV("N10") - RV("N11");
  SetR("N12", Pos(due));
  SetR("N13", Pos(-due));
}

// The forms before 2018 (variants 17 to 20): the rows of 2018 without the
// 12.5 % one, the 2 % row from 2016; the housing deductions split into this
// year's part and the rest.
void Compute2013() {
  const bool farm = EnvCurrent()->workingYear >= 2016;
  auto used = [&](const Line2018& l) { return l.rate != 0.125 && (farm || l.rate != 0.02); };
  // 1-2: section C and the shares.
  SetR("O07", Sum({"O01", "O02", "O03", "O04", "O05", "O06"}));
  SetR("O14", Sum({"O08", "O09", "O10", "O11", "O12", "O13"}));
  SetR("O17", RV("O15"));
  if (farm) {
    SetR("O71", RV("O70"));
    SetN("O01", RV("O70"));
  }
  SetR("O18", RV("O01") + RV("O08"));
  SetR("O19", RV("O02") + RV("O09"));
  SetR("O20", RV("O03") + RV("O10") + RV("O15"));
  SetR("O21", RV("O04") + RV("O11"));
  SetR("O22", RV("O05") + RV("O12"));
  SetR("O23", RV("O06") + RV("O13"));
  double total5 = 0, total6 = 0;
  for (const Line2018& l : kLines2018)
    if (used(l)) {
      total5 += V(l.col5);
      total6 += V(l.col6);
    }
  SetR("O24", total5);
  SetR("O31", total6);
  const double t = RV("O24") + RV("O31");
  for (const Line2018& l : kLines2018)
    if (used(l)) {
      Set(l.share5, t > 0 ? ROUND(V(l.col5) * 100 / t, 2) : 0);
      Set(l.share6, t > 0 ? ROUND(V(l.col6) * 100 / t, 2) : 0);
    }
  // 3-4: the deductions from revenue; the housing ones of this year up to
  // what the interest relief leaves, the rest for later years.
  LimitRevenueDeductions(t, true, kDeductions2018, kDeductionTexts2013);
  ClampFieldValue(RF("O65"), RV("O33"), 0);
  SetR("O39", RV("O38"));
  LimitHousingDeductions(t, kDeductions2013);
  SetR("O40", RV("O38") - RV("O39"));
  // 5-7: the spread, the bases and the lump sums.
  const double o41 = RV("O41");
  double e6 = 0, f6 = 0, lump6 = 0, bases = 0, lumpSum = 0;
  for (const Line2018& l : kLines2018) {
    if (!used(l)) continue;
    Set(l.e, ROUND(Percent(V(l.share5), o41), 2));
    Set(l.base, ROUND(V(l.col5) - V(l.e), 0));
    bases += V(l.base);
    Set(l.lump, ROUND(V(l.base) * l.rate, 2));
    lumpSum += V(l.lump);
    const double e = std::min(Percent(V(l.share6), o41), V(l.col6));
    const double f = ROUND(V(l.col6) - e, 0);
    e6 += l.rate == 0.02 ? ROUND(e, 2) : e;
    f6 += f;
    lump6 += ROUND(l.rate * f, 2);
  }
  SetR("O48", e6);
  SetR("N07", f6);
  SetR("N08", bases + RV("N07"));
  SetR("O55", lump6);
  SetR("O56", lumpSum + RV("O55") + RV("O66"));
  // 8-9: the lump sum, not below 0 (the tax paid abroad refunds nothing),
  // its deductions, the housing ones of this year and the rest.
  SetR("O58", Pos(RV("O56") + RV("O57") - RV("O67")));
  LimitLumpSumDeductions(RV("O58"), RF("O59"), RF("O60"));
  ClampFieldValue(RF("O68"), RV("O59"), 0);
  SetR("O62", std::min(RV("O61"), RV("O58") - (RV("O59") + RV("O60"))));
  SetR("O63", RV("O61") - RV("O62"));
  SetR("N09", ROUND(RV("O58") - (RV("O59") + RV("O60") + RV("O62")), 0));
  // 10: the months, to pay or overpaid.
  SetR("N25", Sum({"N14", "N15", "N16", "N17", "N18", "N19", "N20", "N21", "N22", "N23", "N24"}));
  const double due = RV("N09") + RV("N10") - RV("N11");
  SetR("N12", Pos(due));
  SetR("N13", Pos(-due));
}

Pit28RateRevenues g_revenues;

}  // namespace

Pit28RateRevenues ApportionRevenueAdditions() {
  Pit28RateRevenues r;
  double a = 0;
  for (int k = 0; k < 9; ++k) a += V(kOwn[k]) + V(kPartnership[k]);
  const double b = NV("O116");
  for (int k = 0; k < 9; ++k) {
    const double own = V(kOwn[k]), part = V(kPartnership[k]);
    r.own[k] = a > 0 && b > 0 ? own + own * b / a : own;
    r.partnership[k] = a > 0 && b > 0 ? part + part * b / a : part;
    r.ownTotal += r.own[k];
    r.partnershipTotal += r.partnership[k];
  }
  return r;
}

void ComputePit28V26(Pit28RateRevenues* revenues) { Compute(Gen::k26, revenues); }
void ComputePit28V26() { Compute(Gen::k26, nullptr); }
void ComputePit28V25() { Compute(Gen::k25, nullptr); }
void ComputePit28V24() { Compute(Gen::k24, nullptr); }
void ComputePit28V23() { Compute2018(); }
void ComputePit28V20() { Compute2013(); }

const Pit28RateRevenues& ComputePit28RateRevenues() {
  g_revenues = ApportionRevenueAdditions();
  return g_revenues;
}
const Pit28RateRevenues& Pit28RateRevenuesNow() { return g_revenues; }

double SumPit28RevenueDeductions() { return RV("O46") + RV("O47") + RV("O48"); }
double SumPit28RevenueDeductionsV25() { return SumPit28RevenueDeductions(); }
