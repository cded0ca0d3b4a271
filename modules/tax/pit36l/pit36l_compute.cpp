// The PIT-36L computation of every variant, the attachment totals and the
// import of the linear-tax advances.
#include "modules/tax/pit36l/pit36l_compute.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/shares/shares.h"
#include "modules/tax/pit36l/pit36l_record.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

// The three question ids go with `ask` to the advance import. The others go to Cap, which uses
// them when it has to cut a field.
enum : unsigned {
  kMsgHealthQuestion = 50,       // "Czy przepisać składkę na ubezpieczenie zdrowotne z bazy zaliczek?"
  kMsgSocialQuestion = 52,       // "Czy przepisać składki ZUS z bazy zaliczek?"
  kMsgLossQuestion = 53,         // "Czy przepisać straty z bazy zaliczek?"
  kMsgExemptLimited = 163,       // "Ograniczono dochód zwolniony art. 21 ust.1 pkt 63b."
  kMsgOtherIncomeDeductions = 164,  // "Ograniczono inne odliczenia od dochodu."
  kMsgOtherTaxDeductions = 165,  // "Ograniczono inne odliczenia od podatku."
  kMsgPitOPartB = 170,           // "Ograniczono odliczenia z części B. załącznika PIT/O."
  kMsgPitOPartC = 171,           // "Ograniczono odliczenia z części C. załącznika PIT/O."
  kMsgLosses = 175,              // "Ograniczono straty z lat ubiegłych podatnika"
  kMsgRelief27g = 178,           // "Ograniczono ulgę z art.27g."
  kMsgIkze = 179,                // "Ograniczono wpłaty na IKZE."
  kMsgHealth = 187,              // "Ograniczono wysokość składki na zdrowotne podatnika"
  kMsgSocial = 189,              // "Ograniczono wysokość składek ZUS podatnika."
};

constexpr double kTaxRate = 0.19;
// The environment's working year, not a date read from the return row. It picks the variant, the
// caps and the year branches below.
int Year() { return EnvCurrent()->workingYear; }
// The year's caps: of the deductible health contributions (2022: of what
// the import carries) and of the three exempt revenues of section D together.
double HealthCap(int year) {
  // A year without figures gives 0. ComputePit36LV20 then passes a zero healthCap, and O36 is
  // limited by the remaining income alone.
  const TaxYearFigures* f = TaxFiguresOfYear(year);
  return f ? f->linearHealthDeductionCap : 0;
}
double ExemptRevenueCap(int year) {
  // A year without figures gives 0, so CapExemptRevenue leaves no allowance and cuts positive
  // amounts to 0.
  const TaxYearFigures* f = TaxFiguresOfYear(year);
  return f ? f->pit0Limit : 0;
}

// Short names over the current buffers: R the return row, A the
// continuation row.
double R(const char* n) { return Pit36LValue(n); }
// A return's fields are spread over two tables, so a name has to be read and written through the
// right pair: R and SetR, or A and SetA. N01 is in the return row, N136 in the continuation.
double A(const char* n) { return Pit36LNextValue(n); }
void SetR(const char* n, double v) { SetPit36LValue(n, v); }
void SetA(const char* n, double v) { SetPit36LNextValue(n, v); }
double RN(const char* pool, int n) { return R(Pit36LFieldName(pool, n).c_str()); }
double AN(const char* pool, int n) { return A(Pit36LFieldName(pool, n).c_str()); }

// ±(v) into the pair: the first max(0, v), the second max(0, -v).
void Split(double v, const char* positive, const char* negative, bool continuation = false) {
  (continuation ? SetA : SetR)(positive, std::max(0.0, v));
  (continuation ? SetA : SetR)(negative, std::max(0.0, -v));
}
// Caps the field at the limit, with the message when it cuts (0: none).
void Cap(const char* name, double limit, unsigned message = 0) { ClampFieldValue(Pit36LField(name), limit, message); }
double SumR(std::initializer_list<const char*> names) {
  double s = 0;
  for (const char* n : names) s += R(n);
  return s;
}
// Both ends are included, so 36 to 47 adds twelve fields.
double SumRange(double (*get)(const char*, int), const char* pool, int first, int last) {
  double s = 0;
  for (int n = first; n <= last; ++n) s += get(pool, n);
  return s;
}

// The section K column totals (variant 20 recomputes them; variant 19's
// columns sum them in their own routines, which call this too).
void SectionKTotals() {
  // N01 adds the twelve months of the first column, and N136 repeats it in the continuation row.
  // The other three columns are stored in two runs of six fields, months I-VI and VII-XII, hence
  // two ranges for each.
  SetR("N01", SumRange(RN, "N", 36, 47));
  SetA("N136", R("N01"));
  SetA("N143", SumRange(AN, "N", 118, 123) + SumRange(AN, "N", 137, 142));
  SetA("N150", SumRange(AN, "N", 124, 129) + SumRange(AN, "N", 144, 149));
  SetA("N157", SumRange(AN, "N", 130, 135) + SumRange(AN, "N", 151, 156));
}

// Variants 19 and 20 differ in a few steps only.
struct Pit36LRules {
  // ComputePit36LV20 and ComputePit36LV19 fill these members by position, so a new or moved member
  // changes what both pass.
  bool sectionK;        // the column totals recomputed here
  bool revenueAddition; // O124 adds to the revenue
  double healthCap;     // 0: O36 capped at what is left only
  // When false, O64 and O65 keep the amounts they hold, unless a loss remains in O16 or O17.
  bool lossIncreasesFromWz;  // O64 and O65 from the PIT/WZ totals
};

// Works down the form in one pass, from income through deductions, loss and bad-debt relief to tax
// and balance. Each step reads fields that earlier steps have just stored or capped, so the order
// is part of the calculation.
void ComputeFrom2022(const Pit36LRules& rules) {
  if (rules.sectionK) SectionKTotals();
  const double addition = rules.revenueAddition ? A("O124") : 0;
  Split(R("O01") + R("O68") + addition - R("O02"), "O03", "O04");
  // Variant 19's agricultural controls set O07 and O08 themselves.
  if (rules.revenueAddition) Split(R("O05") - R("O06"), "O07", "O08");
  // r is the income still open to deduction. Each field is capped before it is subtracted, so r
  // does not go below 0: with 100 of income, O09 of 80 and O10 of 50, O09 stays 80, O10 is cut to
  // 20 and nothing is left for O36.
  double r = R("O03") + R("O07");
  Cap("O09", r, kMsgLosses);
  r -= R("O09");
  Cap("O10", r, kMsgSocial);
  r -= R("O10");
  if (rules.healthCap > 0) {
    // O36 is derived anew here, not merely capped. With 30,000 left, a yearly cap of 10,000 and
    // O123 + O121 - O122 equal to 12,000, it becomes 10,000. A negative sum counts as 0.
    SetR("O36", std::max(0.0, std::min({r, rules.healthCap, std::max(0.0, A("O123") + A("O121") - A("O122"))})));
  } else {
    Cap("O36", r);
  }
  r -= R("O36");
  Cap("O31", r, kMsgPitOPartB);
  // The six deductions below may use up O03 but not O07. With O03 of 40, O07 of 100 and no earlier
  // deductions, they share 40, in list order, and are cut without a message.
  double s = std::min(r - R("O31"), R("O03"));
  for (const char* n : {"O43", "O44", "O45", "O47", "O39", "O46"}) {
    Cap(n, s);
    s -= R(n);
  }
  // Summed from the fields because s may have been limited by O03: in the case of 40 and 100, s
  // can reach 0 while 100 of O07 is still taxable.
  SetR("O11", R("O03") + R("O07") -
                  SumR({"O09", "O10", "O36", "O31", "O43", "O44", "O45", "O47", "O39", "O46"}));
  // What remains of each loss after O14 and O15. A value above 0 turns on the matching block
  // below.
  SetR("O16", std::max(0.0, R("O04") - R("O14")));
  SetR("O17", std::max(0.0, R("O08") - R("O15")));
  // The blocks below fill these fields only when a loss remains, yet O57 and O62 are added to O63
  // in every case. Without the reset, amounts from an earlier run would stay in the income.
  for (const char* n : {"O49", "O54", "O55", "O56", "O57", "O58", "O59", "O60", "O61", "O62"}) SetR(n, 0);
  // The loss is raised by O50 and set against O51. With O16 of 100, O50 of 30 and O51 of 150, O54
  // is 130, O56 is 0 and the surplus of 20 goes to O57, then into O63.
  if (R("O16") > 0) {
    SetR("O49", R("O50"));
    SetR("O54", R("O49") + R("O16"));
    SetR("O55", R("O51"));
    SetR("O56", std::max(0.0, R("O54") - R("O55")));
    SetR("O57", std::max(0.0, R("O55") - R("O54")));
  }
  // The same settlement for the second loss, with O52 and O53 as its increase and decrease. Its
  // surplus O62 also goes into O63.
  if (R("O17") > 0) {
    SetR("O58", R("O52"));
    SetR("O59", R("O58") + R("O17"));
    SetR("O60", R("O53"));
    SetR("O61", std::max(0.0, R("O59") - R("O60")));
    SetR("O62", std::max(0.0, R("O60") - R("O59")));
  }
  SetR("O63", R("O11") + R("O13") + R("O57") + R("O62"));
  const bool loss = R("O16") != 0 || R("O17") != 0;
  if (rules.lossIncreasesFromWz) {
    // A pair already settled against its loss above is left out, or it would count twice. With O16
    // above 0 and O17 at 0, O64 takes only O53 and O65 only O52.
    SetR("O64", (R("O16") != 0 ? 0 : R("O51")) + (R("O17") != 0 ? 0 : R("O53")));
    SetR("O65", (R("O16") != 0 ? 0 : R("O50")) + (R("O17") != 0 ? 0 : R("O52")));
  } else if (loss) {
    SetR("O64", 0);
    SetR("O65", 0);
  }
  SetR("O66", R("O63") + R("O64") - R("O65"));
  // O33 and O39 change their role between variants: here O33 is taken off O66, while
  // ComputePit36LV15To17 holds it within O10. Check each compute function before reusing a field
  // number.
  Cap("O33", R("O66"));
  SetR("O34", R("O66") - R("O33"));
  SetR("O18", R("O34"));
  // The base is rounded to whole units before the rate is applied, the tax to two decimals after
  // it: 100,000.60 becomes 100,001 and the tax 19,000.19.
  SetR("N03", ROUND(R("O18"), 0));
  SetR("O19", ROUND(R("N03") * kTaxRate, 2));
  SetR("O22", std::max(0.0, R("O19") + R("O20") - R("O21")));
  Cap("O35", R("O22"), kMsgPitOPartC);
  SetR("O24", R("O22") - R("O35"));
  SetR("N04", ROUND(R("O24"), 0));
  SetR("O26", R("N01") + R("N02"));
  // Sets the year's tax against the advances in O26: a shortfall goes to O27, an excess to O28.
  Split(R("N04") - R("O26"), "O27", "O28");
  SetA("N158", A("N150") + A("N157"));
  // N150 and N157 are section K column totals, so SectionKTotals must have run on current months
  // before this point. N159 is the part of N143 above the tax: 500 against 400 gives 100.
  SetA("N159", std::max(0.0, A("N143") - R("N04")));
  Cap("O30", R("O29"));
  SetR("O38", std::max(0.0, R("O29") - R("O30")));
  // The final balance: an amount due goes to O40, an overpayment to O41. With N04 of 1,000, N158
  // of 1,200 and the rest 0, O40 is 0 and O41 is 200.
  Split(R("N04") + A("N159") + R("O37") + R("O38") + R("N07") + R("O23") - A("N158"), "O40", "O41");
}

}  // namespace

void SumPit36LSectionK() { SectionKTotals(); }

void ComputePit36L() {
  // A TYP other than the PIT-36LS one is treated as PIT-36L. If no variant is found for the year,
  // or it has no compute routine, the fields stay as they are.
  const Pit36LVariant* v = FindPit36LVariant(Pit36LChar("TYP") == kPit36LSForm ? kPit36LSForm : kPit36LForm, Year());
  if (v && v->compute) v->compute();
}

void ComputePit36LV20() { ComputeFrom2022({true, true, HealthCap(Year()), false}); }

void ComputePit36LV19() { ComputeFrom2022({false, false, 0, true}); }

// Differs from ComputeFrom2022 in three ways: the exempt income O25 comes off first, O44 is
// deducted from income after O11, and the health contribution O23 reduces the tax instead of the
// income.
void ComputePit36LV18() {
  Split(R("O01") + R("O68") - R("O02"), "O03", "O04");
  const double d = R("O03") + R("O07");
  Cap("O25", d, kMsgExemptLimited);
  Cap("O09", d - R("O25"), kMsgLosses);
  Cap("O10", d - R("O25") - R("O09"), kMsgSocial);
  Cap("O31", std::max(0.0, d - SumR({"O25", "O09", "O10"})), kMsgPitOPartB);
  SetR("O11", d - SumR({"O25", "O09", "O10", "O31"}));
  // O44 is the part of O43 that fits into O11, and O45 is the rest: O43 of 500 against O11 of 300
  // gives 300 and 200.
  SetR("O44", ROUND(R("O43"), 2));
  Cap("O44", R("O11"));
  SetR("O45", std::max(0.0, R("O43") - R("O44")));
  SetR("O16", std::max(0.0, R("O04") - R("O14")));
  SetR("O17", std::max(0.0, R("O08") - R("O15")));
  for (const char* n : {"O49", "O54", "O55", "O56", "O57", "O58", "O59", "O60", "O61", "O62"}) SetR(n, 0);
  if (R("O16") > 0) {
    SetR("O49", R("O50"));
    SetR("O54", R("O49") + R("O16"));
    SetR("O55", R("O51"));
    SetR("O56", std::max(0.0, R("O54") - R("O55")));
    SetR("O57", std::max(0.0, R("O55") - R("O54")));
  }
  if (R("O17") > 0) {
    SetR("O58", R("O52"));
    SetR("O59", R("O58") + R("O17"));
    SetR("O60", R("O53"));
    SetR("O61", std::max(0.0, R("O59") - R("O60")));
    SetR("O62", std::max(0.0, R("O60") - R("O59")));
  }
  SetR("O63", R("O11") + R("O13") + R("O57") + R("O62") - R("O44"));
  SetR("O64", (R("O16") != 0 ? 0 : R("O51")) + (R("O17") != 0 ? 0 : R("O53")));
  SetR("O65", (R("O16") != 0 ? 0 : R("O50")) + (R("O17") != 0 ? 0 : R("O52")));
  SetR("O66", R("O63") + R("O64") - R("O65"));
  // The part of the reduction O65 that the income could not absorb.
  SetR("O67", std::max(0.0, R("O65") - (R("O63") + R("O64"))));
  Cap("O33", R("O66"));
  SetR("O34", R("O66") - R("O33"));
  SetR("O18", R("O34"));
  SetR("N03", ROUND(R("O18"), 0));
  SetR("O19", ROUND(R("N03") * kTaxRate, 2));
  SetR("O22", std::max(0.0, R("O19") + R("O20") - R("O21")));
  // Health comes before O35, so O35 can use only the tax that O23 leaves.
  Cap("O23", R("O22"), kMsgHealth);
  Cap("O35", R("O22") - R("O23"), kMsgPitOPartC);
  SetR("O24", R("O22") - (R("O23") + R("O35")));
  SetR("N04", ROUND(R("O24"), 0));
  SetR("O26", R("N01") + R("N02"));
  Split(R("N04") - R("O26"), "O27", "O28");
  SetA("N158", A("N150") + A("N157"));
  SetA("N159", std::max(0.0, A("N143") - R("N04")));
  SetR("O38", std::max(0.0, R("O29") - R("O30")));
  Split(R("N04") + A("N159") + R("O37") + R("O38") + R("N07") - A("N158"), "O40", "O41");
}

// Holds three rule sets. Years to 2018 cap O36 and O47 separately, 2019 takes the PIT/O total O31
// instead, and from 2020 the relief block is added. 2019 therefore takes the newer branch of the
// first test and the older one of the second.
void ComputePit36LV15To17() {
  const int year = Year();
  Split(R("O01") + R("O68") - R("O02"), "O03", "O04");
  const double d = R("O03") + R("O07");
  Cap("O25", d, kMsgExemptLimited);
  Cap("O09", d - R("O25"), kMsgLosses);
  Cap("O10", d - R("O25") - R("O09"), kMsgSocial);
  // O33 is a part of O10, so it is held within the value O10 has just been cut to. It is not
  // deducted again; O34 follows O23 in the same way.
  Cap("O33", R("O10"));
  const double m = std::max(0.0, d - SumR({"O25", "O09", "O10"}));
  if (year >= 2019) {
    Cap("O31", m, kMsgPitOPartB);
    SetR("O11", d - SumR({"O25", "O09", "O10", "O31"}));
  } else {
    Cap("O36", m, kMsgIkze);
    Cap("O47", m - R("O36"), kMsgOtherIncomeDeductions);
    SetR("O11", d - SumR({"O25", "O09", "O46", "O10", "O36", "O47"}));
  }
  SetR("O44", ROUND(R("O43"), 2));
  Cap("O44", R("O11"));
  SetR("O45", std::max(0.0, R("O43") - R("O44")));
  if (year <= 2019) {
    SetR("O18", R("O11") + R("O13") - R("O44"));
  } else {
    // The bad-debt relief of part F.3.
    SetR("O49", R("O11") - R("O44") + R("O13"));
    // The branches below fill different fields depending on O16, so the whole run is cleared
    // first. Otherwise a return that moves from loss to income would keep both sets.
    for (int n = 54; n <= 67; ++n) SetR(Pit36LFieldName("O", n).c_str(), 0);
    SetR("O54", std::min(R("O49"), R("O50")));
    if (R("O16") != 0) {
      SetR("O56", R("O50"));
      SetR("O58", R("O51"));
      SetR("O60", R("O52"));
    } else {
      SetR("O55", std::max(0.0, R("O50") - R("O49")));
      SetR("O57", R("O51"));
      SetR("O59", R("O52"));
      SetR("O62", std::max(0.0, R("O53") - R("O49")));
    }
    // O53 can use only the income left by O54. With O49 of 100, O50 of 70 and O53 of 50, O54 is 70
    // and O61 is 30.
    if (R("O49") - R("O54") > 0) SetR("O61", std::min(R("O49") - R("O54"), R("O53")));
    if (R("O16") != 0) SetR("O63", R("O53"));
    else SetR("O62", R("O53") - R("O61"));
    SetR("O64", SumR({"O54", "O56", "O61", "O63"}));
    SetR("O65", SumR({"O57", "O58", "O59", "O60"}));
    // With income, increases are added and reductions taken off; without it, the loss O16 is taken
    // off as well. With O49 of 0, O65 of 80, O16 of 50 and O64 of 10, O66 is 20.
    SetR("O66", R("O49") > 0 ? std::max(0.0, R("O65") + R("O49") - R("O64"))
                             : std::max(0.0, R("O65") - R("O16") - R("O64")));
    if (R("O66") == 0) SetR("O67", std::max(0.0, R("O64") + R("O16") - R("O65")));
    SetR("O18", R("O66"));
  }
  SetR("N03", ROUND(R("O18"), 0));
  SetR("O19", ROUND(R("N03") * kTaxRate, 2));
  SetR("O22", std::max(0.0, R("O19") + R("O20") - R("O21")));
  Cap("O23", R("O22"), kMsgHealth);
  Cap("O34", R("O23"));
  if (year >= 2019) {
    Cap("O35", R("O22") - R("O23"), kMsgPitOPartC);
    SetR("O24", R("O22") - (R("O23") + R("O35")));
  } else {
    Cap("O35", R("O22") - R("O23"), kMsgRelief27g);
    Cap("O48", R("O22") - R("O23") - R("O35"), kMsgOtherTaxDeductions);
    SetR("O24", R("O22") - SumR({"O23", "O35", "O48"}));
  }
  SetR("N04", ROUND(R("O24"), 0));
  SetR("O26", R("N01") + R("N02"));
  Split(R("N04") - R("O26"), "O27", "O28");
  SetA("N158", A("N150") + A("N157"));
  SetA("N159", std::max(0.0, A("N143") - R("N04")));
  Split(R("O29") - R("O30"), "O38", "O39");
  Split(R("N04") + A("N159") + R("O37") + R("O38") - A("N158") + (year >= 2019 ? R("N07") : 0), "O40", "O41");
}

void ComputePit36LOld() {
  // O03 and O07 are taken as stored. Unlike the later routines, this one does not derive O03 from
  // revenue and costs; CollectPitB does that when there are PIT/B rows.
  const double d = R("O03") + R("O07");
  Cap("O09", d, kMsgLosses);
  Cap("O10", d - R("O09"), kMsgSocial);
  Cap("O33", R("O10"));
  SetR("O11", d - SumR({"O09", "O10", "O36"}));
  SetR("O44", ROUND(R("O43"), 2));
  Cap("O44", R("O11"));
  SetR("O45", std::max(0.0, R("O43") - R("O44")));
  SetR("O18", R("O11") + R("O13") - R("O44"));
  SetR("N03", ROUND(R("O18"), 0));
  SetR("O19", ROUND(R("N03") * kTaxRate, 2));
  SetR("O22", std::max(0.0, R("O19") + R("O20") - R("O21")));
  Cap("O23", R("O22"), kMsgHealth);
  Cap("O34", R("O23"));
  Cap("O35", R("O22") - R("O23"), kMsgRelief27g);
  SetR("O24", R("O22") - (R("O23") + R("O35")));
  // The whole-złoty field takes the tax as it is (the field keeps no decimals).
  SetR("N04", R("O24"));
  SetR("O26", R("N01") + R("N02"));
  Split(R("N04") - R("O26"), "O27", "O28");
  Split(R("O29") - (R("O30") + R("O31")), "O38", "O39");
  Split(R("N04") + R("N06") + R("O37") + R("O38") - (R("N05") + R("O39")), "O40", "O41");
}

// The three revenues share one yearly limit, used up in the order O70, O71, O25. With a limit of
// 100 and marked amounts of 60, 50 and 10, they become 60, 40 and 0. A field whose marker is not
// 'T', or is absent from a short string, is cleared.
void CapExemptRevenue(const char* markers) {
  static const char* const kNames[3] = {"O70", "O71", "O25"};
  const std::string m = markers ? markers : "";
  double left = ExemptRevenueCap(Year());
  for (int i = 0; i < 3; ++i) {
    if (static_cast<int>(m.size()) <= i || m[static_cast<std::size_t>(i)] != 'T') {
      SetR(kNames[i], 0);
      continue;
    }
    SetR(kNames[i], std::min(R(kNames[i]), std::max(0.0, left)));
    left -= R(kNames[i]);
  }
}

namespace {

DbfTable* Rows() { return ReturnAttachmentsBinding.table; }
// Reads the attachment row the table stands on, so it belongs inside an EachRowOfKind visit. A
// closed table or an absent field gives 0.
double X(const char* name) {
  DbfField* f = Rows() ? BoundField(&ReturnAttachmentsBinding, name) : nullptr;
  return f ? f4double(f) : 0;
}

// Runs `visit` on every attachment row of the kind of the current return,
// from the first; true when there was at least one.  The row position is
// kept.
template <typename Visit>
bool EachRowOfKind(char kind, Visit visit) {
  // `visit` must not move this table, because d4skip continues from the position it leaves.
  DbfTable* t = Rows();
  if (!t) return false;
  KeptPosition keep(t);
  bool any = false;
  for (int rc = d4top(t); rc == 0 && d4eof(t) != 1; rc = d4skip(t, 1)) {
    if (!MatchAttachmentRow(kind)) continue;
    any = true;
    visit();
  }
  return any;
}

// The relief markers as edited, or B04's.
std::string Markers(const char* markers) {
  if (markers) return markers;
  DbfField* f = Pit36LField("B04");
  return f ? std::string(f4ptr(f), std::min<std::size_t>(3, f4len(f))) : std::string("NNN");
}

void WriteReturnRows(bool continuation) {
  for (TableBinding* b : {&AnnualReturnsBinding, &ReturnContinuationBinding}) {
    if (!continuation && b == &ReturnContinuationBinding) continue;
    DbfTable* t = b->table;
    // A table that is not open or not on an existing record is passed over.
    if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) continue;
    d4write(t, d4recno(t));
    d4flush(t);
  }
}

// PIT/B: the counts and the revenue and costs.
void CollectPitB(int year, const std::string& markers) {
  // The revenue, costs, income and loss from the fields that carry a PIT/B
  // row's totals in the year.
  const PitBTotalFields& totals = PitBTotalsOfYear(year);
  SetR("K01", 0);
  SetR("O01", 0);
  SetR("O02", 0);
  // In these years income and loss are copied from one row, so old values are cleared in case that
  // row is absent.
  if (totals.firstRowOnly) {
    SetR("O03", 0);
    SetR("O04", 0);
  }
  const bool any = EachRowOfKind('3', [&] {
    SetR("K01", R("K01") + 1);
    // Either every row is summed, or only the row with LPO 1 supplies the amounts. K01 counts all
    // rows in both cases.
    if (!totals.firstRowOnly) {
      SetR("O01", R("O01") + X(totals.revenue));
      SetR("O02", R("O02") + X(totals.costs));
    } else if (X("LPO") == 1) {
      SetR("O01", X(totals.revenue));
      SetR("O02", X(totals.costs));
      SetR("O03", X(totals.income));
      SetR("O04", X(totals.loss));
    }
    // A row's exempt revenue goes to the first marked field only; the break keeps it from being
    // counted twice. With markers "NTT" it goes to O71 and not to O25.
    if (year >= 2022) {
      const double exempt = X("O37") + X("O39") + X("O41");
      static const char* const kRelief[3] = {"O70", "O71", "O25"};
      for (int i = 0; i < 3 && i < static_cast<int>(markers.size()); ++i)
        if (markers[i] == 'T') {
          SetR(kRelief[i], R(kRelief[i]) + exempt);
          break;
        }
    }
  });
  // Without PIT/B rows O03 and O04 are not derived here, though O01 and O02 have been cleared.
  if (any) Split(R("O01") - R("O02"), "O03", "O04");
}

void CollectPitBR() {
  SetR("O43", 0);
  SetR("K04", 0);
  EachRowOfKind('8', [] {
    // The amount comes from the row with K01 equal to 1, while K04 counts them all.
    if (X("K01") == 1) SetR("O43", X("O11"));
    SetR("K04", R("K04") + 1);
  });
}

}  // namespace

// Rebuilds the totals kind by kind, clearing each group before adding, so a repeated call does not
// double them. ComputePit36L caps stored fields in place, which is why they are refilled from the
// attachments, and it runs between groups to bring the results up to date.
void CollectPit36LAttachmentTotals(const char* edited) {
  const int year = Year();
  const std::string markers = Markers(edited);
  // PIT/ZG.
  for (const char* n : {"K03", "O68", "O69", "O21"}) SetR(n, 0);
  EachRowOfKind('b', [] {
    SetR("O68", R("O68") + X("O23"));
    SetR("O69", R("O69") + X("O24"));
    // O21 gets the same sum as O69, and it is O21 that the computation subtracts from the tax.
    SetR("O21", R("O21") + X("O24"));
    SetR("K03", R("K03") + 1);
  });
  // Must precede CollectPitB, which adds to these three fields.
  if (year >= 2022)
    for (const char* n : {"O70", "O71", "O25"}) SetR(n, 0);
  CollectPitB(year, markers);
  ComputePit36L();
  CollectPitBR();
  ComputePit36L();
  // PIT/WZ.
  for (const char* n : {"O50", "O51", "O52", "O53", "K06"}) SetR(n, 0);
  // Up to 2020 one row carries all four amounts. From 2021 K01 chooses the pair: a row with K01 of
  // 2 and groups 10, 20, 5 and 1 adds 11 to O52 and 25 to O53. A row with another K01 is only
  // counted.
  const bool wz = EachRowOfKind('a', [year] {
    const double first = X("O03") + X("O06"), second = X("O09") + X("O12");
    const double third = X("O16") + X("O21"), fourth = X("O26") + X("O31");
    if (year <= 2020) {
      SetR("O50", R("O50") + first);
      SetR("O51", R("O51") + second);
      SetR("O52", R("O52") + third);
      SetR("O53", R("O53") + fourth);
    } else if (X("K01") == 1 || X("K01") == 2) {
      const bool business = X("K01") == 1;
      SetR(business ? "O50" : "O52", R(business ? "O50" : "O52") + first + fourth);
      SetR(business ? "O51" : "O53", R(business ? "O51" : "O53") + second + third);
    }
    SetR("K06", R("K06") + 1);
  });
  if (wz) ComputePit36L();
  // PIT/O.
  for (const char* n : {"O31", "O35", "K10"}) SetR(n, 0);
  EachRowOfKind('6', [] {
    if (X("LPO") == 1) {
      SetR("O31", X("O15"));
      SetR("O35", X("O25"));
    }
    SetR("K10", R("K10") + 1);
  });
  // Applies the caps to the O31 and O35 just copied.
  ComputePit36L();
  // ComputeFrom2022 reads none of the three exempt fields, so no further computation is needed
  // after this cut.
  if (year >= 2022) CapExemptRevenue(markers.c_str());
  WriteReturnRows(true);
}

void CollectPit36LAttachmentTotalsOld() {
  // The fixed 2018 selects that year's PIT/B fields and skips the exempt revenue step, whatever
  // the working year.
  CollectPitB(2018, "NNN");
  CollectPitBR();
  ComputePit36L();
  WriteReturnRows(false);
}

namespace {

DbfField* Advance(const char* name) {
  return LinearTaxAdvancesBinding.table ? BoundField(&LinearTaxAdvancesBinding, name) : nullptr;
}
double AdvanceValue(const char* name) {
  DbfField* f = Advance(name);
  return f ? f4double(f) : 0;
}

// The period's name in the questions: the month's, or the quarter's.
std::string PeriodName(int period, bool quarterly) {
  if (quarterly) return QuarterRoman(period);
  return period >= 1 && period <= 12 ? MonthTable[period - 1].name : "";
}

struct AdvanceTotals {
  double losses = 0, social = 0, health = 0;
};

// Scans the partner's rows of the advance table in key order; `row` gets
// the period's index 0 to 11 (a quarter's last month) and its name.
template <typename Row>
AdvanceTotals ScanAdvances(bool before2022Quarters, bool quarterly, bool healthLargest, Row row) {
  AdvanceTotals totals;
  DbfTable* t = LinearTaxAdvancesBinding.table;
  if (!t) return totals;
  const long code = CurrentPartnerCode();
  // Row order matters: the loss total is taken from the last matching row.
  if (LinearTaxAdvancesBinding.tags[0]) d4tag_select(t, LinearTaxAdvancesBinding.tags[0]);
  for (int rc = d4top(t); rc == 0 && d4eof(t) != 1; rc = d4skip(t, 1)) {
    if (static_cast<long>(AdvanceValue("KOD")) != code) continue;
    const int mie = static_cast<int>(AdvanceValue("MIE"));
    int month = 0, named = 0;
    if (!quarterly) {
      month = mie;
      named = mie;
    } else if (before2022Quarters) {
      // Here MIE is the quarter number: 2 fills June and is named II.
      month = mie * 3;
      named = mie;
    } else {
      // Here MIE is a month: 6 fills June and is named II, while 5 does not end a quarter and is
      // not passed to `row`.
      month = mie;
      named = (mie + 2) / 3;
      if (mie % 3 != 0) month = 0;
    }
    if (month >= 1 && month <= 12) row(month - 1, PeriodName(named, quarterly));
    // Losses are overwritten by each row while social contributions add up. Both, like health,
    // also take in rows not passed to `row`.
    totals.losses = AdvanceValue("R23");
    totals.social += AdvanceValue("R24");
    // The largest R78 is kept, where the other mode sums R29.
    if (healthLargest) totals.health = std::max(totals.health, AdvanceValue("R78"));
    else totals.health += AdvanceValue("R29");
  }
  return totals;
}

// The fields of section K's first and fourth columns of month index 0-11.
std::string DueField(int month) { return Pit36LFieldName("N", 36 + month); }
// The column is stored in two runs: January is N130, June N135 and July N151. SectionKTotals adds
// the same two ranges into N157.
std::string PaidField(int month) { return Pit36LFieldName("N", month < 6 ? 130 + month : 151 + month - 6); }

}  // namespace

// Copies monthly amounts during the scan, while the table stands on their row, and the yearly
// totals after it. The closing ComputePit36L then limits losses and contributions to the income.
void ImportPitLAdvances(int ask) {
  const int year = Year();
  const bool quarterly = PartnerFlag("RE5") == 'T';
  const AdvanceTotals totals = ScanAdvances(year < 2022, quarterly, year >= 2022, [ask](int month, const std::string& name) {
    SetAmountAskText(Pit36LField(DueField(month).c_str()), AdvanceValue("R32"),
                          PrintfQStr("Czy przepisać zaliczkę za %s?"_cp, name.c_str()), ask);
    SetAmountAskText(Pit36LNextField(PaidField(month).c_str()), AdvanceValue("P41"),
                          PrintfQStr("Czy przepisać zapłaconą zaliczkę za %s?"_cp, name.c_str()), ask);
  });
  // The year decides where health goes: O36 for 2022, O121 of the continuation later, both capped
  // and set without a question, and O23, which reduces the tax, before 2022. ComputeFrom2022
  // combines O121 with O123 and O122 and applies the cap again.
  if (year == 2022) {
    SetR("O36", std::min(HealthCap(year), totals.health));
  } else if (year > 2022) {
    SetA("O121", std::min(HealthCap(year), totals.health));
  } else {
    SetAmountAskFirst(Pit36LField("O23"), totals.health, kMsgHealthQuestion, ask);
  }
  SetAmountAskFirst(Pit36LField("O09"), totals.losses, kMsgLossQuestion, ask);
  SetAmountAskFirst(Pit36LField("O10"), totals.social, kMsgSocialQuestion, ask);
  ComputePit36L();
}

void ImportPitLAdvancesOld(int ask) {
  const bool quarterly = PartnerFlag("PLK") == 'T';
  double paid = 0;
  const AdvanceTotals totals = ScanAdvances(true, quarterly, false, [ask](int month, const std::string& name) {
    SetAmountAskText(Pit36LField(DueField(month).c_str()), AdvanceValue("R32"),
                          PrintfQStr("Czy przepisać zaliczkę za %s?"_cp, name.c_str()), ask);
  });
  {
    // A second pass adds up P41 for the whole year, because this form takes the paid advances as
    // the single amount N05, not by month.
    DbfTable* t = LinearTaxAdvancesBinding.table;
    const long code = CurrentPartnerCode();
    if (t)
      for (int rc = d4top(t); rc == 0 && d4eof(t) != 1; rc = d4skip(t, 1))
        if (static_cast<long>(AdvanceValue("KOD")) == code) paid += AdvanceValue("P41");
  }
  SetAmountAskFirst(Pit36LField("O09"), totals.losses, kMsgLossQuestion, ask);
  SetAmountAskFirst(Pit36LField("O10"), totals.social, kMsgSocialQuestion, ask);
  SetAmountAskFirst(Pit36LField("O23"), totals.health, kMsgHealthQuestion, ask);
  // N05 is filled only by an import that asks no questions.
  if (!ask) SetR("N05", paid);
  SetR("N01", SumRange(RN, "N", 36, 47));
}
