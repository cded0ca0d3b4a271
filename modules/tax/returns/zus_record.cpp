/*
 * Fills and computes the monthly ZUS contribution record of a partner or co-worker, and adds up
 * stored records for a settlement period. GenerateZusMonthRecord copies the person's data and
 * declared bases into the bound contributions record, then has ComputeZusContributions derive the
 * effective bases, contributions and totals. Both work on whatever records the partner and
 * contributions bindings currently point at, so these must be positioned first. ZusPaidForPeriod
 * turns a month or quarter into a span of months, which SumZusOfMonths reads through a separate
 * binding of that year's table.
 */
#include "modules/tax/returns/zus_record.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/fields.h"
#include "common/firm/zus_options.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

enum : unsigned {
  kMsgNoHealthBasis = 23,    // "Brak podstawy składek na zdrowotne !"
  kMsgNoContributions = 462, // "Brak danych o składkach ZUS"
  kMsgGoOnComputing = 463,   // "Czy kontynuować obliczenia?"
};

// Payroll parameters by number.
enum : int {
  // The two FP ages index PayrollParams.integer; the other numbers here are read from
  // PayrollParams.value through P().
  kFpRate = 5, kFgspRate = 6, kWomenFpAge = 24, kMenFpAge = 25, kCoworkerHealthBasis = 78, kPensionRate = 93,
  kDisabilityRate = 94, kSicknessRate = 95, kHealthRate = 96, kDeductibleHealthRate = 97, kLinearHealthRate = 77,
};

// The law's turning points the computation follows.
constexpr int kFirstHealthReformYear = 2022;   // the health contribution from the income
// March 2018 still takes the old rate and field, April 2018 the new ones.
constexpr int kRatesSplitYear = 2018, kRatesSplitMonth = 4;  // the accident rate's field and default
constexpr int kFirstFgspYear = 2017, kFirstFgspMonth = 9;    // co-workers' FGŚP
constexpr int kCoworkerBasisChangeYear = 2022, kCoworkerBasisChangeMonth = 7;

double P(int key) { return PayrollParams.value[key]; }
// Each contribution is rounded to the grosz on its own, so the totals are sums of rounded amounts:
// 1000.00 at 2.45 percent gives 24.50.
double Rate(double basis, double percent) { return ROUND(basis * percent * 0.01, 2); }

DbfField* W(const char* name) { return PartnerField(name); }
// A missing or empty field reads as a blank, which matches neither 'T' nor 'N' in the tests below.
char WFlag(const char* name) {
  DbfField* f = W(name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}
double WAmount(const char* name) {
  DbfField* f = W(name);
  return f ? f4double(f) : 0;
}
int WInt(const char* name) {
  DbfField* f = W(name);
  return f ? f4int(f) : 0;
}
// The first characters of a field equal the text.
bool Begins(DbfField* f, const char* text) {
  // Compares a prefix, so "0570" also matches a longer code that starts with it; a missing or
  // shorter field does not match.
  const std::size_t n = std::strlen(text);
  return f && f4len(f) >= n && std::memcmp(f4ptr(f), text, n) == 0;
}

double Z(const char* name) { return ZusAmount(name); }
// Rounds to two decimals before storing, and does nothing when the table has no such field.
void SetZ(const char* name, double value) {
  if (DbfField* f = ZusField(name)) ToFieldCopyDouble(f, ROUND(value, 2));
}
void SetZInt(const char* name, long value) {
  if (DbfField* f = ZusField(name)) ToFieldCopyLongint(f, value);
}
void SetZChar(const char* name, char c) {
  if (DbfField* f = ZusField(name)) f4assign_char(f, c);
}
char ZFlag(const char* name) {
  DbfField* f = ZusField(name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}
void CopyFromPartner(const char* to, const char* from) {
  DbfField* t = ZusField(to);
  DbfField* f = W(from);
  if (t && f) ToFieldCopyMaxString(t, FldQStr(f, kQsTrimRight));
}
// Reads the terms back from the record, so each of them must be stored before the sum is taken.
// Absent fields count as 0.
double Sum(std::initializer_list<const char*> names) {
  double s = 0;
  for (const char* n : names) s += Z(n);
  return s;
}

// The month of a date field (0 when it is blank).
int MonthOf(DbfField* f) {
  // Because a blank date gives 0, it counts as earlier than every month in the comparisons with
  // DPM.
  if (!f || FieldIsEmpty(f)) return 0;
  return date4month(f4ptr(f));
}

bool BeforeRateSplit(int year, int month) {
  return year < kRatesSplitYear || (year == kRatesSplitYear && month < kRatesSplitMonth);
}
// The person's own accident rate of the month.
double PersonAccidentRate(int year, int month) {
  return BeforeRateSplit(year, month) ? WAmount("SWY") : WAmount("RE3");
}

// The co-worker's health basis of the month from 2022: the average-wage
// basis in the first half of 2022, then the minimum wage of the month.
double CoworkerHealthBasis(int year, int month) {
  // Expects a year from 2022 on, which its caller checks: June 2022 takes the parameter, July 2022
  // and later the minimum wage.
  if (year == kCoworkerBasisChangeYear && month < kCoworkerBasisChangeMonth) return ROUND(P(kCoworkerHealthBasis), 2);
  return ROUND(MinimumWageOfMonth(year, month), 2);
}

}  // namespace

DbfField* ZusField(const char* name) { return BoundField(&OwnerZusContributionsBinding, name); }

double ZusAmount(const char* name) {
  DbfField* f = ZusField(name);
  return f ? f4double(f) : 0;
}
long ZusNumber(const char* name) {
  DbfField* f = ZusField(name);
  return f ? f4long(f) : 0;
}
char ZusFlag(const char* name) {
  DbfField* f = ZusField(name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}

double DefaultAccidentRate(int year, int month) {
  return BeforeRateSplit(year, month) ? ZusOptions.rateTo2018 : ZusOptions.rateFrom2018;
}

// Only publishes the rate in ZusOptions; the computation below calls DefaultAccidentRate itself
// and does not depend on this having run.
void UseDefaultAccidentRateOf(int year, int month) { ZusOptions.rateInUse = DefaultAccidentRate(year, month); }

// Sets the amount to 0 once the person has reached the age limit and leaves it alone before that,
// or when the sex or birth date is unknown. With a limit of 55, a woman born on 15 June 1965 is
// exempt from July 2020, one born on 1 June 1965 already from June.
void ApplyFpAgeExemption(double* amount, int year, int month) {
  const char sex = WFlag("N60");
  DbfField* born = W("DAU");
  if ((sex != 'K' && sex != 'M') || !born || FieldIsEmpty(born)) return;
  const int limit = PayrollParams.integer[sex == 'K' ? kWomenFpAge : kMenFpAge];
  const char* date = f4ptr(born);
  // The date is text of the form YYYYMMDD, so offset 6 below is the day.
  int startYear = date4year(date) + limit;
  // From the month after the birthday's, or from the birthday's month itself
  // for one born on the first.
  int startMonth = date4month(date) + (std::strncmp(date + 6, "01", 2) == 0 ? 0 : 1);
  // A birthday after the first of December gives month 13, which becomes January of the next year.
  if (startMonth > 12) {
    startMonth = 1;
    ++startYear;
  }
  if (startYear < year || (startYear == year && startMonth <= month)) *amount = 0;
}

// The contributions record to fill must be current, and so must the person's partner record. The
// steps run from identity to declared bases to the computation, which reads back what was stored
// here.
void GenerateZusMonthRecord(int year, int month, int number, long personCode) {
  const bool holiday = WInt("MWS") == month;
  const double minimumWage = MinimumWageOfMonth(year, month);
  // The reduced basis is 30 percent of the month's minimum wage: 3000.00 gives 900.00.
  const double preferential = ROUND(minimumWage * 0.3, 2);

  SetZInt("MIE", month);
  SetZInt("NUM", number);
  // ILR here is the holiday mark of the contributions record. The partner table has an ILR of its
  // own, the form of taxation read below with WInt.
  SetZInt("ILR", holiday ? 1 : 0);
  SetZInt("ILP", holiday && WFlag("CWS") == 'T' ? 1 : 0);
  SetZInt("ILI", holiday && WFlag("FWS") == 'T' ? 1 : 0);

  DbfField* title = W("KTU");
  if (IsPartnerNotCoworker(title)) {
    SetZChar("TYP", 'W');
    static const char kForms[] = {'P', 'L', 'R'};
    const int form = WInt("ILR");
    // Forms 1, 2 and 3 become P, L and R; any other value, a missing field included, becomes K.
    SetZChar("POT", form >= 1 && form <= 3 ? kForms[form - 1] : 'K');
  } else {
    SetZChar("TYP", 'P');
    SetZChar("POT", ' ');
    // Ties the co-worker to the owner: SumZusOfMonths compares RGA with the owner's code.
    SetZInt("RGA", WInt("POC"));
  }

  SetZInt("KOD", personCode);
  SetZChar("TDE", '6');
  CopyFromPartner("NIP", "NIP");
  CopyFromPartner("PES", "PES");
  // (The taxpayer's fields only while its table is open.)
  DbfField* natural = TaxpayerBinding.table ? BoundField(&TaxpayerBinding, "FIZF") : nullptr;
  DbfField* regon = TaxpayerBinding.table ? BoundField(&TaxpayerBinding, "REG") : nullptr;
  if (natural && regon && f4char(natural) == 'T' && ZusField("REG"))
    ToFieldCopyMaxString(ZusField("REG"), FldQStr(regon, kQsTrimRight));
  CopyFromPartner("TID", "TID");
  // The identifier in NUD follows its type: the PESEL for 'P', the digits of the NIP for 'N',
  // otherwise the partner's own NUD.
  const char kind = WFlag("TID");
  if (kind == 'P') {
    CopyFromPartner("NUD", "PES");
  } else if (kind == 'N') {
    if (ZusField("NUD") && W("NIP")) ToFieldCopyMaxString(ZusField("NUD"), NipDigits(W("NIP")));
  } else {
    CopyFromPartner("NUD", "NUD");
  }
  CopyFromPartner("NAZ", "NAZ");
  CopyFromPartner("IMI", "IM1");
  CopyFromPartner("DAU", "DAU");
  SetZInt("LIU", 1);
  CopyFromPartner("KTU", "KTU");
  CopyFromPartner("KTW", "KTW");
  // A blank DPM passes for every month, so PMA is then copied all year.
  if (month >= MonthOf(W("DPM"))) CopyFromPartner("PMA", "PMA");
  CopyFromPartner("SKN", "SKN");

  // The declared bases: pension and disability E, sickness C, accident W,
  // health Z, Labour Fund F.
  double e = 0, c = 0, w = 0, z = 0;
  const char withSickness = WFlag("UCH");
  const bool minimum = WFlag("UBE") == 'T';
  DbfField* holidayTitle = W("KTW");
  if (holiday) {
    const bool preferentialTitle = Begins(holidayTitle, "0574");
    e = preferentialTitle ? preferential : P(kPayOwnersPensionBasis);
    // In the holiday month the sickness basis needs an explicit 'T'; a blank UCH gives 0 as well.
    c = withSickness != 'T' ? 0 : (minimum ? (preferentialTitle ? preferential : P(kPayOwnersSicknessBasis))
                                           : WAmount("PCH"));
    w = e;
    z = P(kPayOwnersHealthBasis);
    // This title replaces all four bases with the person's own amounts, so it has to come after
    // the general assignments.
    if (Begins(holidayTitle, "0594")) {
      e = WAmount("PER");
      c = WAmount("PCH");
      w = WAmount("PWY");
      z = WAmount("PZD");
    }
  } else if (minimum) {
    e = P(kPayOwnersPensionBasis);
    c = P(kPayOwnersSicknessBasis);
    // Must precede the accident basis, which takes over the sickness basis and so becomes the
    // reduced one too. The health basis is not reduced.
    if (Begins(title, "0570")) e = c = preferential;
    w = c;
    z = P(kPayOwnersHealthBasis);
  } else {
    e = WAmount("PER");
    c = WAmount("PCH");
    w = WAmount("PWY");
    z = WAmount("PZD");
  }
  // Taken before the marks below can clear the pension basis, so dropping pension insurance does
  // not by itself remove the Labour Fund basis. With a minimum wage of 3000, a basis of 900 gives
  // 0 and one of 3000 stays 3000.
  double f = e >= minimumWage ? e : 0;

  const bool healthOnlyTitle = Begins(title, "0544") || Begins(title, "0545");
  if (!Begins(title, "0580") && !Begins(title, "0581")) {
    // No pension and disability after the month the yearly limit was
    // exceeded in.
    if (WFlag("PMA") > '0' && MonthOf(W("DPM")) < month) e = 0;
    // The warning below is for a person who owes health contributions but has no basis. From 2022
    // an empty basis is normal at this point, so it stays silent.
    if (healthOnlyTitle || WFlag("UZD") == 'N') {
      z = 0;
    } else if (z == 0 && year < kFirstHealthReformYear) {
      Uwaga(MSGID(kMsgNoHealthBasis));
    }
    if (WFlag("UEM") == 'N') e = 0;
    if (withSickness == 'N') c = 0;
    if (WFlag("UWY") == 'N') w = 0;
    if (WFlag("UFP") == 'N') f = 0;
    // Every mark has to be set explicitly; a blank one does not make the person health-only.
    const bool healthOnly = !healthOnlyTitle && withSickness == 'N' && WFlag("UEM") == 'N' &&
                            WFlag("UWY") == 'N' && WFlag("UZD") == 'T';
    SetZChar("RZT", healthOnly ? 'T' : 'N');
  } else {
    // The health basis is left as it is, and up to 2021 it is still stored in PZD.
    e = c = w = f = 0;
    SetZChar("RZT", year < kFirstHealthReformYear ? 'T' : 'N');
  }

  SetZ("SWY", PersonAccidentRate(year, month));
  CopyFromPartner("ROP", "ROP");
  SetZ("PWE", e);
  SetZ("PCH", c);
  SetZ("PWY", w);
  if (year < kFirstHealthReformYear) {
    SetZ("PZD", z);
  } else {
    const int form = WInt("ILR");
    // From 2022 the basis chosen above is dropped. Form 3 with N62 set takes the partner's amount,
    // form 4 the minimum wage of January for the whole year, and other forms start at 0 until a
    // basis is entered.
    double declared = form == 3 && WFlag("N62") == 'T' ? WAmount("PZD") : 0;
    if (form == 4) declared = MinimumWageOfMonth(year, 1);
    SetZ("PZD", declared);
  }
  // Runs last on this basis, after the marks and the minimum-wage test have settled it.
  if (f > 0) ApplyFpAgeExemption(&f, year, month);
  SetZ("PFP", f);
  if (DbfField* made = ZusField("DWY")) f4assign(made, get_cur_das(0));
  SetZInt("REC", d4reccount(OwnerZusContributionsBinding.table) + 1);
  // With the bases not kept and no absence, the effective bases come out equal to the declared
  // ones.
  ComputeZusContributions(year, 0, 0);
}

// Recomputes the current record in place from its declared bases, the partner record and the
// parameters, so it can be repeated after an edit. A nonzero keepBases leaves the effective social
// and fund bases as they stand, and absenceDays then has no effect.
void ComputeZusContributions(int year, int keepBases, int absenceDays) {
  const bool owner = ZFlag("TYP") == 'W';
  const int m = Z("MIE") > 0 ? static_cast<int>(Z("MIE")) : 1;
  const bool settledWithEmployees = ZFlag("ROP") == 'T';
  const double personRate = PersonAccidentRate(year, m);
  // A person settled with the employees takes the firm's default accident rate instead of a
  // personal one.
  const double accidentRate = settledWithEmployees ? DefaultAccidentRate(year, m) : personRate;

  if (!keepBases) {
    const int days = DaysOfMonth(year, m);
    int d = days - absenceDays;
    // An absence longer than the month gives zero bases, not negative ones.
    if (d < 0) d = 0;
    // Reduces each declared basis in proportion to the days left: 3000.00 with 10 days of absence
    // in a 30-day month gives 20 * 3000 / 30 = 2000.00.
    for (auto [effective, declared] : {std::pair{"WER", "PWE"}, {"WCH", "PCH"}, {"WWY", "PWY"}, {"WFP", "PFP"}})
      SetZ(effective, days > 0 ? ROUND(d * Z(declared) / days, 2) : 0);
    // For this form the health basis is taken afresh from the partner record, replacing the PZD
    // stored before.
    if (ZFlag("POT") == 'R' && WFlag("N62") == 'T') {
      SetZ("PZD", WAmount("PZD"));
      SetZChar("ZPC", 'T');
      SetZ("NSK", WAmount("ZAR"));
    }
  }
  // From 2022 the health basis is entered in PZD and WZD follows it; up to
  // 2021 an edited WZD stands while the bases are kept.
  if (!keepBases || year >= kFirstHealthReformYear) SetZ("WZD", ROUND(Z("PZD"), 2));

  const double pension = Rate(Z("WER"), P(kPensionRate));
  const double disability = Rate(Z("WER"), P(kDisabilityRate));
  // An owner's contributions go into the fields ending in U, a co-worker's into those ending in P.
  // The opposite field is cleared so that an old amount cannot enter the sums.
  SetZ(owner ? "KEU" : "KEP", pension);
  SetZ(owner ? "KRU" : "KRP", disability);
  SetZ(owner ? "KEP" : "KEU", 0);
  SetZ(owner ? "KRP" : "KRU", 0);
  SetZ("KSE", Sum({"KEU", "KEP", "KEB", "KEF", "KEK"}));
  SetZ("KSR", Sum({"KRU", "KRP", "KRB", "KRF", "KRK"}));
  SetZ("SEU", Sum({"KEU", "KRU"}));
  SetZ("SEP", Sum({"KEP", "KRP"}));

  SetZ(owner ? "KCU" : "KCP", Rate(Z("WCH"), P(kSicknessRate)));
  SetZ(owner ? "KCP" : "KCU", 0);

  // A warning only: the computation goes on and the accident contribution comes out as 0.
  if (Z("WWY") > 0 && personRate == 0 && !settledWithEmployees)
    MessageWindow(kMwWarning, "Stopa ubezpieczenia wypadkowego = 0!",
                  owner ? "Popraw w danych wspólnika i oblicz ponownie."_cp
                        : "Popraw w danych współpracownika i oblicz ponownie."_cp,
                  nullptr);
  SetZ(owner ? "KWU" : "KWP", Rate(Z("WWY"), accidentRate));
  SetZ(owner ? "KWP" : "KWU", 0);
  SetZ("SCU", Sum({"KCU", "KWU"}));
  SetZ("SWP", Sum({"KWP", "KCP"}));

  // Health.
  double health = 0;
  DbfField* title = W("KTU");
  if (!Begins(title, "0580") && !Begins(title, "0581")) {
    // The linear rate starts in February 2022; January 2022 still uses the general one.
    const bool linear = owner && ZFlag("POT") == 'L' && (year > kFirstHealthReformYear || (year == kFirstHealthReformYear && m >= 2));
    const double rate = P(linear ? kLinearHealthRate : kHealthRate);
    health = Rate(Z("WZD"), rate);
    if (owner && Z("WZD") > 0) {
      // The minimum is counted at the general rate even for a linear payer. With a rate of 9 and a
      // minimum base of 3000.00 it is 270.00, so 4.9 percent of 5000.00, 245.00, is raised to
      // 270.00. A zero basis gets no minimum.
      const double floor = ROUND(HealthMinimumBaseOfMonth(year, m) * P(kHealthRate) * 0.01, 2);
      if (health < floor) health = floor;
    }
  }
  // From 2022 a co-worker's basis is prescribed, so it overwrites PZD and WZD and replaces the
  // health amount found above.
  if (!owner && year >= kFirstHealthReformYear) {
    const double basis = CoworkerHealthBasis(year, m);
    SetZ("PZD", basis);
    SetZ("WZD", basis);
    health = Rate(basis, P(kHealthRate));
  }
  SetZ("NSP", health);

  SetZ("SES", Sum({"KSE", "KSR"}));
  SetZ("SUC", Sum({"KCU", "KCP", "KCF"}));
  SetZ("SUW", Sum({"KWU", "KWP", "KWF", "KWK"}));
  SetZ("SUS", Sum({"SUC", "SUW"}));

  // In the holiday month an owner's social amount is at most the sickness contribution, and
  // nothing at all when ILP is 1.
  const bool holiday = owner && Z("ILR") == 1;
  if (holiday)
    SetZ("NAL", Z("ILP") == 1 ? 0 : Z("KCU"));
  else
    SetZ("NAL", Sum({"SEU", "SEP", "SCU", "SWP"}));

  SetZ("SFP", Rate(Z("WFP"), P(kFpRate)));
  double fgsp = 0;
  // August 2017 gives no FGŚP, September 2017 does.
  const bool fgspYears = year > kFirstFgspYear || (year == kFirstFgspYear && m >= kFirstFgspMonth);
  if (!owner && WFlag("RZA") == 'T' && fgspYears) {
    fgsp = Rate(Z("WER"), P(kFgspRate));
    // The same age exemption as for the Labour Fund, here applied to the contribution and not to
    // its basis.
    ApplyFpAgeExemption(&fgsp, year, m);
  }
  SetZ("SFG", fgsp);

  SetZ("PLA", Z("NAL"));
  SetZ("KZ1", Z("NSP"));
  SetZ("KZ2", holiday && Z("ILI") == 1 ? 0 : Sum({"SFP", "SFG"}));
  // DUS, DUZ and DFF stay out of this total; they have their own sum in DRA, and SumZusOfMonths
  // adds them separately.
  SetZ("RAZ", Sum({"PLA", "KZ1", "KZ2"}));
  SetZ("DRA", Sum({"DUS", "DUZ", "DFF"}));
}

namespace {

// The table of another year's records, beside the working one's binding.
struct OtherYearTable {
  // Owns the opened table and closes it on destruction. A null binding.table means the year could
  // not be opened, which callers must test before using the table.
  TableBinding binding{};
  explicit OtherYearTable(int year) {
    // A failed opening can still leave a table behind; it is closed and cleared here so that the
    // destructor does not close it again.
    if (OpenCatalogueTable("Q5ZUWS  .DBF", year, 0, &binding) != 0 && binding.table) {
      d4close(binding.table);
      binding.table = nullptr;
    }
  }
  ~OtherYearTable() {
    if (binding.table) d4close(binding.table);
  }
  // A copy would close the same table twice.
  OtherYearTable(const OtherYearTable&) = delete;
  OtherYearTable& operator=(const OtherYearTable&) = delete;
  DbfField* F(const char* name) { return BoundField(&binding, name); }
  double A(const char* name) {
    DbfField* f = F(name);
    return f ? f4double(f) : 0;
  }
  long L(const char* name) {
    DbfField* f = F(name);
    return f ? f4long(f) : 0;
  }
  // Seeks a key prefix on a tag (0 found).
  int Seek(int tag, const std::string& key) {
    if (!binding.table || !binding.tags[tag]) return -1;
    d4tag_select(binding.table, binding.tags[tag]);
    return d4seek_n(binding.table, key.c_str(), static_cast<int>(key.size()));
  }
};

// Pads with blanks on the left to match the index keys: month 3 and owner 12 give " 3" and "
// 12". A value wider than the width is not cut.
std::string Key(long value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*ld", width, value);
  return text;
}

double DeductibleHealth(double health) {
  // Scales the contribution by the ratio of the two rates: with 7.75 and 9, 360.00 gives 310.00. A
  // zero health rate gives 0 instead of a division by zero.
  return P(kHealthRate) != 0 ? ROUND(health * P(kDeductibleHealthRate) / P(kHealthRate), 2) : 0;
}

}  // namespace

// Adds to the three totals without clearing them, so that spans from two years can be joined; the
// caller sets them to 0 first. Returns 0 when at least one month had an owner's record, otherwise
// -1.
int SumZusOfMonths(int firstMonth, int lastMonth, int year, long ownerCode, double* social, double* health,
                   double* fp) {
  OtherYearTable t(year);
  if (!t.binding.table) return -1;
  DbfTable* table = t.binding.table;
  bool found = false;
  for (int month = firstMonth; month <= lastMonth; ++month) {
    const std::string ownerKey = Key(month, 2) + Key(ownerCode, 5);
    if (t.Seek(1, ownerKey) != 0) continue;
    // The last record of the group: the highest number.
    int32_t last = d4recno(table);
    while (d4skip(table, 1) == 0 && !d4eof(table) && t.L("MIE") == month && t.L("KOD") == ownerCode)
      last = d4recno(table);
    // The loop has stepped past the group or to the end of the table, so it returns to the
    // remembered record before reading amounts.
    if (d4go(table, last) != 0) continue;
    found = true;
    // Read before the next seek moves the table, as it selects the co-workers that belong to this
    // very record.
    const long number = t.L("NUM");
    *social += t.A("NAL") + t.A("DUS");
    *health += DeductibleHealth(t.A("NSP")) + t.A("DUZ");
    *fp += t.A("KZ2") + t.A("DFF");
    const std::string coworkerKey = Key(month, 2) + Key(ownerCode, 5) + Key(number, 2);
    // A month without co-workers is complete here, as the owner's amounts are already added.
    if (t.Seek(2, coworkerKey) != 0) continue;
    do {
      if (t.L("MIE") != month || t.L("RGA") != ownerCode || t.L("NUM") != number) break;
      // The two options work independently; this one carries the funds along with the social
      // contributions.
      if (TaxOptions.coWorkersSocialToPartner == 'T') {
        *social += t.A("NAL") + t.A("DUS");
        *fp += t.A("KZ2") + t.A("DFF");
      }
      if (TaxOptions.coWorkersHealthToPartner == 'T') *health += DeductibleHealth(t.A("NSP")) + t.A("DUZ");
    } while (d4skip(table, 1) == 0 && !d4eof(table));
  }
  return found ? 0 : -1;
}

// Returns 0 when contributions were found, 1 when there were none and the user goes on with zero
// totals, and -1 when the user cancels.
int ZusPaidForPeriod(char quarterly, int period, long ownerCode, double* social, double* health, double* fp) {
  *social = *health = *fp = 0;
  const int year = EnvCurrent()->workingYear;
  const bool monthBefore = TaxOptions.contributionsFromMonthBefore == 'T';
  bool found = false;
  // One successful span is enough to set `found`; a later empty one does not clear it.
  auto span = [&](int first, int last, int y) {
    if (SumZusOfMonths(first, last, y, ownerCode, social, health, fp) == 0) found = true;
  };
  if (quarterly == 'T') {
    // The second quarter covers months 4 to 6, or 3 to 5 when contributions count from the month
    // before.
    const int last = 3 * period;
    if (!monthBefore) {
      span(last - 2, last, year);
    } else if (period == 1) {
      // The first quarter pays December of the year before with January and
      // February: without December (or without that year's table) the
      // quarter's contributions are not known, and the user decides.
      span(12, 12, year - 1);
      if (found) span(1, 2, year);
    } else {
      span(last - 3, last - 1, year);
    }
  } else if (!monthBefore) {
    span(period, period, year);
  } else if (period == 1) {
    // January takes December from the table of the previous year.
    span(12, 12, year - 1);
  } else {
    span(period - 1, period - 1, year);
  }
  if (found) return 0;
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgNoContributions), MSGID(kMsgGoOnComputing), nullptr) ==
      kKeyEsc)
    return -1;
  return 1;
}
