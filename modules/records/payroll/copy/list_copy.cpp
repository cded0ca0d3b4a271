// Copying a month's payroll lists (see list_copy.h).
#include "modules/records/payroll/copy/list_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/salary/component_totals.h"
#include "modules/records/payroll/salary/salary_calculation.h"
#include "modules/records/payroll/salary/salary_context.h"
#include "modules/records/payroll/salary/salary_year_rules.h"
#include "modules/records/payroll/working_calendar.h"

namespace {

enum : unsigned { kMsgBadMonth = 50137, kMsgWait = 50030, kMsgNoRows = 50007 };
// kParamHealthCap and kParamFpBelowMinimum index PayrollParams.flag and are read as 'T' or 'N';
// the others index PayrollParams.value through P(). kParamReduction is an amount, which is shared
// among payers, not a percentage.
enum : int {
  kParamReduction = 2, kParamFp = 5, kParamFgsp = 6, kParamFep = 12, kParamPensionE = 47, kParamPensionR = 48,
  kParamDisabilityE = 49, kParamDisabilityR = 50, kParamSickness = 51, kParamHealth = 53,
  kParamHealthCap = 67, kParamFpBelowMinimum = 72, kParamDeductedHealth = 73,
};
constexpr int kYear2022 = 2022, kFirstYearOfNewRules = 2023;

// R, C and E read the salary, component and employee record current at the moment of the call, so
// a seek or skip on one of these tables changes what later calls return.
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Rd(const char* name) { return f4double(R(name)); }
void Set(const char* name, double v) { f4assign_double(R(name), v); }
// The whole width of the field, trailing blanks included, taken by length because field data in a
// record buffer has no terminator. A missing field gives an empty text.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
char Flag(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
double r2(double x) { return ROUND(x, 2); }
double r0(double x) { return ROUND(x, 0); }
double max0(double x) { return x > 0 ? x : 0; }
double P(int key) { return PayrollParams.value[key]; }
int WorkingYear() { return EnvCurrent()->workingYear; }
bool BlankDate(const std::string& d) { return d.empty() || d[0] == ' ' || d[0] == 0; }
// Only the first four characters count. An empty text, such as the title of a row without an
// employee, matches no code.
bool Title(const std::string& ktu, const char* code) { return ktu.compare(0, 4, code) == 0; }

// Year, month, day as fixed-width digits: 2024, 3, 1 gives "20240301". Texts in this form sort by
// date, so they can be compared as strings.
std::string DateText(int year, int month, int day) {
  char d[12];
  std::snprintf(d, sizeof d, "%04d%02d%02d", year, month, day);
  return d;
}
// The month's length in the module's month table (February by the working
// year).
int TableDays(int month) { return month >= 1 && month <= 12 ? MonthTable[month - 1].days : 31; }

// The result starts with a blank, and an out-of-range month gives that blank alone. The padding is
// trimmed because the name goes into the middle of a message.
std::string MonthName(int month) {
  std::string name = month >= 1 && month <= 12 ? MonthTable[month - 1].name : "";
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return " " + name;
}

// The code of a component compared over the whole field.
bool CodeIs(const std::string& code, std::initializer_list<const char*> list) {
  // Both sides are brought to four characters, so "D11" matches a field holding "D11 " but not
  // "D112".
  std::string c = code;
  c.resize(4, ' ');
  for (const char* l : list) {
    std::string x = l;
    x.resize(4, ' ');
    if (c == x) return true;
  }
  return false;
}

// A record image kept and put back: the copy changes the source rows'
// buffers only to compute, never writes them.
class KeptImage {
 public:
  // The table must stand on the same record when the object is created and when it is destroyed,
  // because the destructor writes into whatever record is current then.
  explicit KeptImage(DbfTable* t) : t_(t), bytes_(d4record(t), d4record_width(t)) {}
  ~KeptImage() {
    std::memcpy(d4record(t_), bytes_.data(), bytes_.size());
    // Clearing the changed mark keeps the next skip or go from writing the record to the file.
    d4changed(t_, 0);
  }
  KeptImage(const KeptImage&) = delete;
  KeptImage& operator=(const KeptImage&) = delete;

 private:
  DbfTable* t_;
  std::string bytes_;
};

// The image of the current record of `from` appended to `to` (the same
// layout).  0 or -1.
int AppendImage(DbfTable* from, DbfTable* to) {
  // The source buffer is taken as it stands, edits included, so a row can be changed in memory,
  // appended elsewhere and then put back by KeptImage.
  if (d4append_start(to, 0) != 0) return -1;
  const std::size_t width = std::min<std::size_t>(d4record_width(from), d4record_width(to));
  std::memcpy(d4record(to), d4record(from), width);
  return d4append(to) == 0 ? 0 : -1;
}

// The base pay of the current component from the employee: the hours of
// the month at the hourly rate, or the monthly pay, or the minimum wage by
// the working-time fraction.
void RecomputeBasePayComponent(int month, int year) {
  const long wy1 = f4long(E("WY1")), wy2 = f4long(E("WY2"));
  // WY1 over WY2: 1 and 2 give 0.5 of full time. If either is zero the person counts as full time,
  // which also avoids a division by zero.
  const double fraction = wy1 != 0 && wy2 != 0 ? static_cast<double>(wy1) / wy2 : 1.0;
  const double minimum = P(kPayMinimumWage) * fraction;
  if (Flag(E("CZG")) == 'T') {
    int hours = 0;
    // A month whose hours cannot be found counts as zero hours, so the amount becomes zero as
    // well.
    if (!MonthWorkingHours(month, year, &hours)) hours = 0;
    const double ilg = hours * fraction;
    f4assign_double(C("ILG"), ilg);
    // ILG is read back from the field, so the amount agrees with the hours as stored. With 168
    // hours, half time and a rate of 30.00, ILG is 84 and KWO is 2520.00.
    f4assign_double(C("KWO"), r2(f4double(E("STG")) * f4double(C("ILG"))));
    return;
  }
  const char cpm = Flag(E("CPM"));
  // With no BRG to take the pay from, the component keeps the amount copied from the source month.
  if (cpm == 'N' && f4double(E("BRG")) == 0) return;
  double amount = cpm == 'N' ? f4double(E("BRG")) : r2(minimum);
  if (amount == 0) amount = r2(minimum);
  f4assign_double(C("KWO"), amount);
}

// The salary message windows of a copied row that the user must recompute
// (the middle-class relief's window heads its first line in capitals).
void RowMessage(const CopyPeriod& p, long list, std::initializer_list<const char*> lines, bool capitals = false) {
  char head[64], who[96];
  std::snprintf(head, sizeof head, "%s za m-c = %i  lista nr = %i", capitals ? "PENSJA" : "Pensja", p.targetMonth,
                static_cast<int>(list));
  std::snprintf(who, sizeof who, "dla %s %s", FldQStr(E("IM1"), kQsTrimRight), FldQStr(E("NAZ"), kQsTrimRight));
  std::vector<const char*> texts{head, who};
  for (const char* l : lines) texts.push_back(l);
  // Nine texts reach the window and two are the heading, so a caller has room for seven lines.
  // Unused places are null.
  texts.resize(10, nullptr);
  MessageWindow(kMwInfo, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7], texts[8],
                nullptr);
}

// ---- the salary's computation -------------------------------------------------------------------

struct RowContext {
  // CopySalaryRows sets the period, octoberSwitch and accidentRate once for the run, and the other
  // members again for each salary.
  const CopyPeriod* period;
  bool employee;         // the row's employee exists
  bool adviceDue;        // the advance is due (no youth exemption asked, no PIT-0 relief)
  // The source month is January to September 2019 and the target is October 2019 or later, so the
  // row still holds tax figures from before the change.
  bool octoberSwitch;
  double accidentRate;
  long list;
};

// Steps 1 to 20 of the computation on the current salary buffer.
void ComputeCopiedSalary(const RowContext& x) {
  // Works on the salary buffer in place and expects StageComponents to have summed this row's
  // components, and DWY, NRL and MIE to be set for the target already. The steps depend on their
  // order, since later ones read back fields stored by earlier ones.
  const CopyPeriod& p = *x.period;
  const ComponentTotals& t = CurrentPayrollList()->totals;
  const std::string ktu = Text(R("KTU")), eKtu = x.employee ? Text(E("KTU")) : std::string();
  // Both are read before PER and POS are overwritten. A zero PER and a second-bracket rate of the
  // source row decide steps further down.
  const double sourcePer = Rd("PER");
  const double sourceRate = Rd("POS");
  Set("DPI", t.dpi);
  Set("DZP", t.dzp);
  Set("DNI", t.dni);
  Set("DZN", t.dzn);
  Set("PZW", t.pzw);
  Set("SPI", t.spi);
  Set("SZP", t.szp);
  Set("SNI", t.sni);
  Set("SZN", t.szn);
  Set("PPI", t.ppi);
  Set("PZP", t.pzp);
  Set("PNI", t.pni);
  Set("PZN", t.pzn);
  Set("PFP", t.pfp);
  Set("ODB", t.odb);
  Set("ZZW", t.zzw);
  Set("WZC", 0);
  Set("BRP", max0(t.dpi + t.spi - t.ppi));
  // No costs are deducted when the gross is zero or equals SPI. With DPI 0, SPI 500 and PPI 0, BRP
  // is 500 and KUZ becomes 0.
  if (Rd("BRP") == 0 || Rd("BRP") == Rd("SPI")) Set("KUZ", 0);

  // The tax rules of the target period, from the year table.
  const std::string targetDate = DateText(p.targetYear, p.targetMonth, 1);
  if (x.octoberSwitch) {
    if (const SalaryYearRule* rule = SalaryRuleOnDate("20191001")) {
      // Only a value equal to the former standard figure is replaced by its successor; a different
      // amount entered for this person stays.
      if (Rd("KUZ") == rule->previousBasicCosts) Set("KUZ", rule->basicCosts);
      if (Rd("KUZ") == rule->previousIncreasedCosts) Set("KUZ", rule->increasedCosts);
      if (Rd("ODL") == rule->previousReduction) Set("ODL", rule->monthlyReduction);
      if (Rd("POS") == rule->previousRate) Set("POS", rule->firstBracketRate);
      if (x.employee && Flag(E("GOS")) == 'T') Set("POS", 17.8);  // 17.75 % held in one decimal
    }
  }
  const SalaryYearFigures& year = SalaryFiguresOfYear(p.targetYear);
  const long zmn = x.employee ? f4long(E("ZMN")) : 0, zmr = x.employee ? f4long(E("ZMR")) : 0;
  // ZMN takes precedence and ZMR is used only when ZMN is zero; 0 means that neither gives a
  // divisor.
  const long divisor = zmn != 0 ? zmn : zmr > 0 ? zmr : 0;
  bool relief = divisor > 0 || (x.employee && Flag(E("ULG")) == 'T');
  // The later assignment wins here: first the figures of the year, then from 2022 the rule valid
  // on the first day of the target month, and last the reduction by share. A year without copyRate
  // leaves the row's POS and ODL alone.
  if (year.copyRate > 0) {
    Set("POS", year.copyRate);
    if (year.copyReduction > 0) Set("ODL", year.copyReduction);
    if (const SalaryYearRule* rule = SalaryRuleOnDate(targetDate.c_str()); rule && p.targetYear >= kYear2022) {
      Set("POS", rule->firstBracketRate);
      Set("ODL", rule->monthlyReduction);
    }
    // The reduction is split by the divisor and rounded to whole units: 300 shared by 2 gives 150.
    // Without a divisor ODL becomes 0, even if a rule has just set it.
    if (year.copyReductionByShare) Set("ODL", divisor > 0 ? r0(P(kParamReduction) / divisor) : 0);
  }
  // A salary taxed at the second bracket keeps that rate: the copy never
  // lowers the tax of an employee past the threshold.
  const bool secondBracket = sourceRate == kSecondBracketRate;
  // This must follow the assignments of POS above, which would otherwise replace the
  // second-bracket rate.
  if (secondBracket) Set("POS", kSecondBracketRate);

  const double s = max0(t.dzp + t.dzn + t.szp + t.szn - t.pzp - t.pzn);
  // A source row with PER zero stays at zero in the copy. Only s1 follows this; PCW, PSW, FPP and
  // FGP are computed from s.
  const double s1 = sourcePer == 0 ? 0 : s;
  Set("PER", Title(ktu, "2240") ? 0 : s1);
  Set("KEU", max0(r2(Rd("PER") * P(kParamPensionE) / 100)));
  Set("KEP", max0(r2(Rd("PER") * P(kParamPensionR) / 100)));
  Set("KRU", max0(r2(Rd("PER") * P(kParamDisabilityE) / 100)));
  Set("KRP", max0(r2(Rd("PER") * P(kParamDisabilityR) / 100)));
  const bool noSickness = Title(ktu, "2240") || Title(ktu, "2241") || Title(ktu, "2242");
  Set("PCW", noSickness ? 0 : s);
  Set("PSW", noSickness ? 0 : s);
  // KCU and KWP are taken from the PCW just stored, so the titles under noSickness come out as
  // zero here too, besides the codes named in these lines.
  Set("KCU", Title(ktu, "0200") || Title(ktu, "0920") ? 0 : max0(r2(Rd("PCW") * P(kParamSickness) / 100)));
  Set("KWP", Title(ktu, "0200") ? 0 : max0(r2(Rd("PCW") * x.accidentRate / 100)));
  // The first two codes are looked for in the salary's own title, the third in the employee's.
  const bool noHealth = Title(ktu, "0111") || Title(ktu, "2242") || Title(eKtu, "0511");
  // Turns the one-decimal 17.8 back into 17.75 before it is used as a rate. The tolerance absorbs
  // the floating-point noise of the stored value.
  const double rate = std::fabs(Rd("POS") - 17.8) < 0.001 ? 17.75 : Rd("POS");
  // The base is s1 less the person's social contributions, plus the part from benefits. With s1
  // 5000.00 and contributions of 488.00, 75.00 and 122.50 the first part is 4314.50. It is held at
  // zero on its own, so a negative value cannot eat into the benefits part.
  Set("PSZ", noHealth ? 0
                      : max0(Rd("WZC") + s1 - Rd("KEU") - Rd("KRU") - Rd("KCU")) +
                            BenefitsHealthBase(Rd("ODB"), rate));
  Set("KZU", max0(r2(Rd("PSZ") * P(kParamHealth) / 100)));

  // Zeroed first, because a row without an employee skips the block below, and FEP is set there
  // only for a special-conditions job. Otherwise the source month's amounts would remain.
  Set("FPP", 0);
  Set("FGP", 0);
  Set("FEP", 0);
  if (x.employee) {
    double fp = 0, fgsp = 0;
    if (!Title(eKtu, "0920")) {
      fp = r2(s * P(kParamFp) / 100);
      fgsp = r2(s * P(kParamFgsp) / 100);
    }
    // 'N' means no contribution, 'T' and 'Z' apply the age and date exemptions, and another value
    // keeps the plain percentage.
    const char cfp = Flag(E("CFP"));
    if (cfp == 'N') {
      fp = 0;
    } else if (cfp == 'T' || cfp == 'Z') {
      CheckFundExemptionAge(&fp, 0);
      if (fp > 0) ApplyExemptionUntilDate(E("DFP"), &fp);
      // Only 'T' loses the contribution when the base is under the minimum wage; 'Z' keeps it.
      // With a minimum of 4300 and s of 4000, 'T' gives 0. Rounding to four places keeps noise in
      // the sums from deciding a base that equals the minimum.
      if (cfp == 'T' && PayrollParams.flag[kParamFpBelowMinimum] == 'N' &&
          ROUND(P(kPayMinimumWage), 4) > ROUND(s, 4))
        fp = 0;
    }
    const char cfg = Flag(E("CFG"));
    if (cfg == 'N') {
      fgsp = 0;
    } else if (cfg == 'T') {
      CheckFundExemptionAge(&fgsp, 0);
      if (fgsp > 0) ApplyExemptionUntilDate(E("DFG"), &fgsp);
    }
    Set("FPP", fp);
    Set("FGP", fgsp);
    if (HasSpecialConditionsJob()) {
      double fep = r2(s1 * P(kParamFep) / 100);
      ApplyContributionPeriod(E("PSP"), E("PSK"), &fep);
      Set("FEP", fep);
    }
  }

  // PPK.
  double employeeRate = 0, employerRate = 0, carried = 0;
  int ppkMonth = p.targetMonth;
  const std::string agreed = ZusOptions.date57;
  const std::string paid = Text(R("DWY"));
  // The dates are compared as year-month-day texts. DWY has already been moved to the target
  // period, so it is the copy's payment date that must be later than the agreed one.
  if (!BlankDate(agreed) && agreed > "20190701" && !BlankDate(paid) && paid > agreed.substr(0, 8)) {
    // RE1 packs four values by column: five characters for the employee's rate, five for the
    // employer's, two for a month and nine for a carried amount. The snprintf below writes the
    // same layout, so both must change together.
    const std::string re1 = Text(R("RE1"));
    employeeRate = re1.size() >= 5 ? std::atof(re1.substr(0, 5).c_str()) : 0;
    employerRate = re1.size() >= 10 ? std::atof(re1.substr(5, 5).c_str()) : 0;
    const int m = re1.size() >= 12 ? std::atoi(re1.substr(10, 2).c_str()) : 0;
    // A month of 0 or the source month becomes the target month; another month becomes the one
    // after the target. Copying March with a stored 4 into May gives 6, and for a December target
    // the remainder gives 1.
    ppkMonth = m == 0 || m == p.sourceMonth ? p.targetMonth : p.targetMonth % 12 + 1;
    // RE2 still holds the source row's amount here and is overwritten a few lines below, so it has
    // to be read now.
    carried = ppkMonth == p.targetMonth ? 0 : Rd("RE2");
    const double base = max0(t.dzp + t.dzn + t.szp + t.szn - t.pzp - t.pzn);
    Set("PFE", r2(base * employeeRate / 100));
    Set("RE2", r2(base * employerRate / 100));
  }
  char re1[40];
  std::snprintf(re1, sizeof re1, "%5.2f%5.2f%2i%9.2f", employeeRate, employerRate, ppkMonth, carried);
  f4assign(R("RE1"), re1);

  const double social = Rd("KEU") + Rd("KRU") + Rd("KCU");
  // The employer's payment is taxed in the month RE1 names: the new amount when that is the target
  // month, otherwise the amount carried from the source row.
  const double ppkTaxed = ppkMonth == p.targetMonth ? Rd("RE2") : carried;
  Set("DOP", max0(Rd("BRP") + ppkTaxed - Rd("KUZ") - social));
  Set("UKS", 0);
  const bool firstHalf2022 = p.targetYear == kYear2022 && p.targetMonth <= 6;
  if (firstHalf2022 && x.employee && Flag(E("UKS")) != 'N' && x.adviceDue) {
    const double brp = Rd("BRP");
    double uks = 0;
    // The relief rises up to 8549 and then falls: a BRP of 6000 gives (400.80 - 380.50) / 0.17 =
    // 119.41, and 10000 gives (819.08 - 735.00) / 0.17 = 494.59. Outside 5701 to 11141 it is zero.
    if (brp >= 5701 && brp <= 8549) uks = r2((brp * 0.0668 - 380.5) / 0.17);
    else if (brp > 8549 && brp <= 11141) uks = r2((-brp * 0.0735 + 819.08) / 0.17);
    Set("UKS", uks);
    Set("DOP", Rd("DOP") - uks);
    if (uks > 0)
      RowMessage(p, x.list,
                 {" ", "Odliczono ulgę dla klasy średniej."_cp,
                  "Jeżeli są pensje wcześniejsze, w których jest ulga należy"_cp,
                  "zmodyfikować dopisaną pensję.                            "_cp,
                  "Jeżli są pensje późniejsze, także je należy zmodyfikować."_cp, "(MODYFIKUJ / [F7]-Przelicz)", " "},
                 true);
  }
  // The relief is subtracted from DOP after DOP was held at zero, so the limit is applied again
  // before rounding to whole units.
  Set("POP", r0(max0(Rd("DOP"))));
  if (!x.adviceDue)
    RowMessage(p, x.list, {"może być zwolniona od podatku."_cp, "Po zakończeniu kopiowania uruchom modyfikację."_cp});
  if (secondBracket) {
    // Clearing relief takes kRule2021Reduction out of the comparison with the 2021 rules below.
    relief = false;
    Set("POD", r2(Rd("POP") * kSecondBracketRate / 100));
    RowMessage(p, x.list, {"jest opodatkowana stawką 32 %."_cp, "Po zakończeniu kopiowania uruchom modyfikację."_cp});
  } else if (Rd("POS") == 17.8) {
    Set("POD", paid.compare(0, 4, "2019") == 0 ? r2(Rd("POP") * 0.1775) : 0);
  } else {
    Set("POD", r2(Rd("POP") * Rd("POS") / 100));
  }
  if (p.targetYear < kYear2022) {
    // The cap on KZU comes first because OBP on the next line may not exceed KZU.
    if (PayrollParams.flag[kParamHealthCap] == 'T') Set("KZU", max0(std::min(Rd("KZU"), Rd("POD") - Rd("ODL"))));
    Set("OBP", std::min(r2(Rd("PSZ") * P(kParamDeductedHealth) / 100), Rd("KZU")));
    // Before 2022 the deductible health part lowers the tax: POD 680.00, ODL 43.76 and OBP 310.10
    // leave 326.14, so NPO is 326.
    Set("NPO", r0(max0(Rd("POD") - Rd("ODL") - Rd("OBP"))));
  } else {
    Set("NPO", r0(max0(Rd("POD") - Rd("ODL"))));
    // From 2022 the tax is worked out a second time by the 2021 rules, without the middle-class
    // relief. The result `a` serves as the limit of the health contribution and, in the first half
    // of 2022, as the start of OBP.
    const double base2021 = r0(max0(Rd("BRP") + Rd("RE2") - Rd("KUZ") - social));
    const double a = r2(max0(base2021 * kRule2021Rate / 100 - (relief ? kRule2021Reduction : 0)));
    if (firstHalf2022) Set("OBP", r0(max0(a - r2(Rd("PSZ") * P(kParamDeductedHealth) / 100))));
    if (!x.adviceDue) Set("OBP", 0);
    // The health contribution may not exceed the advance by the 2021 rules: with KZU 360 and `a`
    // 300, KZU becomes 300.
    if (Rd("KZU") > a) Set("KZU", a);
  }
  Set("ODZ", Rd("NPO"));
  // For January to June 2022 the advance withheld is OBP instead of NPO while BRP is under 12800;
  // at exactly 12800 it stays NPO. An employee's CTZ of 'N' opts out, whereas a row without an
  // employee takes OBP.
  if (firstHalf2022 && !(x.employee && Flag(E("CTZ")) == 'N') && Rd("BRP") < 12800) Set("ODZ", r0(Rd("OBP")));
  // Needs the final ODZ and KZU, so it must follow their limits. BRP 6000.00 less 250.00, 822.60
  // and 465.97, with PFP 0, gives 4461.43.
  Set("ZAZ", max0(Rd("BRP") - Rd("ODZ") - social - Rd("KZU") - Rd("PFP")));
  Set("WYP", max0(Rd("ZAZ") + Rd("DNI") + Rd("SNI") - Rd("PNI") - Rd("PFE")));
  // A split between PCO and SCO is not carried over: a source row with a positive PCO gets the
  // whole of WYP there and SCO 0; without one, all of WYP goes to SCO.
  if (Rd("PCO") > 0) Set("PCO", Rd("WYP"));
  Set("SCO", Rd("WYP") - Rd("PCO"));
  for (const char* mark : {"BRE", "BLP", "BDZ", "ZRE", "ZLP", "ZDZ"})
    if (DbfField* f = R(mark)) f4assign(f, "");
}

// The row's employee current in Q5PRAC: false when the salary names none.
bool SeekEmployee() {
  // On false the employee table may stand on an unrelated or deleted record, so the computations
  // test the row's employee flag before using E().
  return GoToPerson(f4long(R("KOD"))) == 0 && !d4deleted(EmployeesBinding.table);
}

// The components of the current salary carried into the staging table;
// false on an append error.  `carried` counts them.
bool StageComponents(const CopyPeriod& p, long rec, bool employee, int* carried) {
  // Walks the components of salary `rec`, moves each one kept to the target period, adds it to the
  // running sums and appends it to the staging table. REK is left as it was, because
  // TransferStagedSalaries matches components to salaries by it.
  DbfTable* t = SalaryComponentsBinding.table;
  DbfTable* staged = ComponentExportBinding.table;
  ClearComponentSums();
  int rc = SeekComponentsBySalaryRow(rec);
  // 0 is an exact hit and 2 a stop on the following key, so the REK test below decides whether the
  // record belongs to this salary.
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(C("REK")) != rec) break;
    if (d4deleted(t)) continue;
    const std::string code = Text(C("KGS"));
    const std::string to = Text(C("DDO"));
    if (CodeIs(code, {"S502", "P121", "P122", "S311", "P311", "S319", "P319"}) && !BlankDate(to)) {
      const int day = date4day(to.c_str()), m = date4month(to.c_str());
      // For these codes a period that ended before the last day of its month is over and is not
      // carried: an end of 15 April drops the component, 30 April keeps it.
      if (day >= 1 && day < TableDays(m)) continue;
    }
    const bool carriedCode = CodeIs(code, {"D11", "D211", "D503", "D504", "D505", "D507", "D508", "S500", "S501",
                                           "S502", "P121", "P122", "S311", "P311", "S319", "P319", "P901", "P902",
                                           "P903", "S329"});
    // A code outside the list is carried only when its STA is 'T'.
    if (!carriedCode && Flag(C("STA")) != 'T') continue;
    // Lives for one pass of the loop, so the record is put back before the d4skip in the loop
    // header moves off it. The continues above come before any change.
    KeptImage keep(t);
    ++*carried;
    char from[9], until[9];
    // Exactly eight characters, padded with blanks, as ShiftDateToTargetPeriod reads and writes
    // eight.
    std::snprintf(from, sizeof from, "%-8.8s", Text(C("DOD")).c_str());
    std::snprintf(until, sizeof until, "%-8.8s", to.c_str());
    ShiftDateToTargetPeriod(p, from);
    ShiftDateToTargetPeriod(p, until);
    f4assign(C("DOD"), from);
    f4assign(C("DDO"), until);
    // Month and year come from the shifted start, which may lie in the month before the target;
    // only a blank start falls back to the target itself.
    const int m = BlankDate(from) ? p.targetMonth : date4month(from), y = BlankDate(from) ? p.targetYear : date4year(from);
    if (CodeIs(code, {"D11"})) {
      // D11 is stretched to the whole month: a start of 15 April 2024 gives 1 to 30 April.
      f4assign(C("DOD"), DateText(y, m, 1).c_str());
      f4assign(C("DDO"), DateText(y, m, DaysOfMonth(y, m)).c_str());
      if (employee) RecomputeBasePayComponent(m, y);
    } else if (CodeIs(code, {"S502", "P121", "P122", "P311", "P319"})) {
      // Here only the start moves to the first day; the end stays as shifted.
      f4assign(C("DOD"), DateText(y, m, 1).c_str());
      if (employee) {
        if (CodeIs(code, {"S502"})) f4assign_double(C("KWO"), f4double(E("KZW")));
        else RecomputeBasePayComponent(m, y);
      }
      const std::string a = Text(C("DOD")), b = Text(C("DDO"));
      // Both ends count, hence the added one: 1 to 30 April gives 30 days.
      if (!BlankDate(a) && !BlankDate(b)) f4assign_long(C("ILD"), date4long(b.c_str()) - date4long(a.c_str()) + 1);
    }
    // A target list of 0 means that all lists are copied, each under its own number.
    f4assign_long(C("NRL"), p.targetList != 0 ? p.targetList : f4long(C("NRL")));
    f4assign_long(C("MIE"), p.targetMonth);
    if (code.empty() || code[0] != 'D') f4assign_long(C("ROD"), 0);
    // Summed only after the amount has been recomputed, so that the salary is built from the new
    // figures and not from the source month's.
    AddComponentToSums();
    for (const char* name : {"PRO", "KCH", "DDZ", "IDO", "INF", "RE1", "RE2"})
      if (DbfField* f = C(name)) {
        if (f4type(f) == 'N') f4assign_double(f, 0);
        else f4assign(f, "");
      }
    if (AppendImage(t, staged) != 0) return false;
  }
  // Running out of matching records is a success, even with nothing carried; a negative code from
  // the seek or skip is a failure.
  return rc >= 0;
}

// The next year's pair on the second handles while the object lives.
struct NextYearTables {
  explicit NextYearTables(int year) {
    // `ok` needs both tables. If only the first opens, the destructor still closes it.
    ok = OpenSalariesTable(year, 0, 1) == 0 && SecondSalariesBinding.table &&
         OpenSalaryComponentsTable(year, 0, 1) == 0 && SecondSalaryComponentsBinding.table;
  }
  ~NextYearTables() {
    for (TableBinding* b : {&SecondSalariesBinding, &SecondSalaryComponentsBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  }
  bool ok = false;
};

// The salary table the period's year names.
DbfTable* SalariesOfYear(int year) {
  // Any year other than the working one maps to the second handle, which is null unless a
  // NextYearTables object has opened it.
  return year == WorkingYear() ? SalariesBinding.table : SecondSalariesBinding.table;
}

// ---- the window ---------------------------------------------------------------------------------

// The values being entered, for the fields' checks.
struct PeriodEntry {
  long sourceYear, sourceMonth, sourceList, targetYear, targetMonth, targetList;
  // Lets SourceMonthValid tell a changed month from one merely passed through, so that a target
  // typed by the user is not overwritten.
  long shownMonth;  // the source month the target was proposed for
};
// Set only while AskPeriod is running its input, because the field checks receive nothing but the
// field and still have to see the other values.
PeriodEntry* g_entry = nullptr;

long Value(EntryField* field) { return *static_cast<long*>(field->data); }

// The fields keep the cursor with their message: a month of the year, a
// target year of the source's or the next, a target month after the
// source's in the same year.
int SourceMonthValid(EntryField* field) {
  const long m = Value(field);
  if (m < 1 || m > 12) {
    Alarm(MSGID(kMsgBadMonth));
    return -1;
  }
  // A new source month proposes the month after it (January of the next
  // year after December).
  if (g_entry && m != g_entry->shownMonth) {
    g_entry->shownMonth = m;
    if (m == 12) {
      g_entry->targetYear = g_entry->sourceYear + 1;
      g_entry->targetMonth = 1;
    } else {
      g_entry->targetMonth = m + 1;
    }
    // The target values were changed in memory, so the fields have to be drawn again to show them.
    RedrawInputFields();
  }
  return 0;
}
int TargetYearValid(EntryField* field) {
  const long y = Value(field);
  if (g_entry && y != g_entry->sourceYear && y != g_entry->sourceYear + 1) {
    Alarm("Zły rok !"_cp);
    return -1;
  }
  return 0;
}
int TargetMonthValid(EntryField* field) {
  const long m = Value(field);
  // Within one year the target must be later than the source; in the following year any month will
  // do. From March 2024, March 2024 is refused and January 2025 accepted.
  if (m < 1 || m > 12 || (g_entry && g_entry->targetYear == g_entry->sourceYear && m <= g_entry->sourceMonth)) {
    Alarm(MSGID(kMsgBadMonth));
    return -1;
  }
  return 0;
}

// Fills `p` with a checked period and returns true only when the input ended with Enter or F2. On
// Esc the values of that last input are not copied to `p`.
bool AskPeriod(CopyPeriod* p) {
  const int remembered = w4select(-1);
  const int window = DefineBroAppeWindow(11, 10, 10, 60, "KOPIOWANIE LISTY PŁAC"_cp, 0, nullptr, 0);
  if (window < 0) return false;
  w4activate(window);
  w4(2, 1, "Lista do skopiowania:");
  w4(3, 1, "Rok:        Miesiąc:      Nr listy:"_cp);
  w4(4, 1, "Nr listy = 0 - kopiowanie wszystkich list w miesiącu."_cp);
  w4(6, 1, "Nowa lista:");
  w4(7, 1, "Rok:        Miesiąc:      Nr listy:"_cp);
  char year[8];
  std::snprintf(year, sizeof year, "%4d", p->sourceYear);
  w4(3, 6, year);
  int key = kKeyEsc;
  PeriodEntry entry{};
  g_entry = &entry;
  for (;;) {
    // Reloaded from `p` on each pass. `p` takes the typed values before they are checked, so a
    // refused period comes back as the user entered it.
    entry = {p->sourceYear, p->sourceMonth, p->sourceList, p->targetYear, p->targetMonth, p->targetList,
             p->sourceMonth};
    long &sm = entry.sourceMonth, &sl = entry.sourceList, &ty = entry.targetYear, &tm = entry.targetMonth,
         &tl = entry.targetList;
    g4long(3, 22, &sm);
    g4picture("99");
    g4valid(SourceMonthValid);
    g4long(3, 37, &sl);
    g4picture("999");
    g4long(7, 6, &ty);
    g4picture("9999");
    g4valid(TargetYearValid);
    g4long(7, 22, &tm);
    g4picture("99");
    g4valid(TargetMonthValid);
    g4long(7, 37, &tl);
    g4picture("999");
    key = g4read();
    if (key == kKeyEsc) break;
    p->sourceMonth = static_cast<int>(sm);
    p->sourceList = static_cast<int>(sl);
    p->targetYear = static_cast<int>(ty);
    p->targetMonth = static_cast<int>(tm);
    p->targetList = static_cast<int>(tl);
    // The field checks look at one field at a time, so the period is checked again as a whole
    // before it is accepted.
    if (p->sourceMonth < 1 || p->sourceMonth > 12) {
      Alarm(MSGID(kMsgBadMonth));
      continue;
    }
    // The source must exist and, further down, the target must not. CheckListPeriod shows its own
    // message, so the loop simply asks again.
    if (CheckListPeriod(p->sourceYear, p->sourceMonth, p->sourceList, 0) != 1) continue;
    if (p->targetYear != p->sourceYear && p->targetYear != p->sourceYear + 1) {
      Alarm("Zły rok !"_cp);
      continue;
    }
    if (p->targetMonth < 1 || p->targetMonth > 12 ||
        (p->targetYear == p->sourceYear && p->targetMonth <= p->sourceMonth)) {
      Alarm(MSGID(kMsgBadMonth));
      continue;
    }
    if (CheckListPeriod(p->targetYear, p->targetMonth, p->targetList, 1) != 0) continue;
    break;
  }
  // `entry` is local, so the pointer must not outlive this function.
  g_entry = nullptr;
  w4deactivate(window);
  w4close(window);
  w4select(remembered);
  return key == kKeyEnter || key == kKeyF2;
}

}  // namespace

// Changes the eight characters of `date` in place and needs no terminator. A blank or invalid date
// is left untouched.
void ShiftDateToTargetPeriod(const CopyPeriod& p, char* date) {
  const std::string d(date, 8);
  if (BlankDate(d) || date4long(d.c_str()) <= 0) return;
  const int y = date4year(d.c_str()), m = date4month(d.c_str()), day = date4day(d.c_str());
  // A date before the source month keeps its distance and lands in the month before the target.
  // From December 2023 to January 2024, 15 November becomes 15 December 2023, with the year
  // stepped back below.
  int month = y < p.sourceYear || m < p.sourceMonth ? p.targetMonth - 1 : p.targetMonth;
  int year = p.targetYear;
  if (month == 0) {
    month = 12;
    --year;
  }
  // The last day is that of the resulting month: 31 March becomes 30 April, and 30 April, being a
  // month's end, becomes 31 May.
  const int last = DaysOfMonth(year, month);
  // A month's end stays the month's end; a day the target month does not
  // have (30 January into February) becomes its last day, never an
  // impossible date.
  const int shifted = day == TableDays(m) || day > last ? last : day;
  std::memcpy(date, DateText(year, month, shifted).c_str(), 8);
}

// Returns whether the month, or the given list in it, has a salary; a list of 0 matches any list.
// `mode` only chooses the message: 0 complains when nothing is found, 1 when something is. A year
// whose table is not open counts as having none.
int CheckListPeriod(int year, int month, int list, int mode) {
  DbfTable* t = SalariesOfYear(year);
  if (!t) return 0;
  DbfField* mie = BoundField(year == WorkingYear() ? &SalariesBinding : &SecondSalariesBinding, "MIE");
  DbfField* nrl = BoundField(year == WorkingYear() ? &SalariesBinding : &SecondSalariesBinding, "NRL");
  const int32_t at = d4recno(t), count = d4reccount(t);
  bool found = false;
  for (int32_t r = 1; r <= count && !found; ++r) {
    if (d4go(t, r) != 0) break;
    if (d4deleted(t)) continue;
    found = f4long(mie) == month && (list == 0 || f4long(nrl) == list);
  }
  // The scan moves the table, so the caller's record is made current again, provided there was a
  // valid one.
  if (at >= 1 && at <= count) d4go(t, at);
  d4changed(t, 0);
  char text[96];
  const std::string name = MonthName(month);
  if (mode == 0 && !found) {
    if (list == 0) std::snprintf(text, sizeof text, "%s %i - brak pensji w tym miesiącu !"_cp, name.c_str(), year);
    else std::snprintf(text, sizeof text, "%s %i - brak pensji lub listy !"_cp, name.c_str(), year);
    Alarm(text);
  }
  if (mode == 1 && found) {
    if (list == 0) std::snprintf(text, sizeof text, "%s %i - pensje w tym miesiącu już są !"_cp, name.c_str(), year);
    else std::snprintf(text, sizeof text, "%s %i lista nr %i już jest !"_cp, name.c_str(), year, list);
    Alarm(text);
  }
  return found ? 1 : 0;
}

// Stages a target-period copy of each matching source salary with its components, without writing
// the source tables. Returns 0 when something was staged, 1 when there was nothing to copy and -1
// on an error. TransferStagedSalaries then numbers the rows and appends them.
int CopySalaryRows(const CopyPeriod& p) {
  DbfTable* t = SalariesBinding.table;
  DbfTable* staged = SalaryExportBinding.table;
  if (!t || !staged || !SalaryComponentsBinding.table || !ComponentExportBinding.table) return -1;
  RowContext x{};
  x.period = &p;
  // The accident rate changes with April 2018 and is chosen by the target period, not the source.
  const bool from2018 = p.targetYear > 2018 || (p.targetYear == 2018 && p.targetMonth >= 4);
  x.accidentRate = from2018 ? ZusOptions.rateFrom2018 : ZusOptions.rateTo2018;
  x.octoberSwitch = p.sourceYear == 2019 && p.sourceMonth < 10 &&
                    (p.targetYear > 2019 || (p.targetYear == 2019 && p.targetMonth >= 10));
  DbfTag* tag = d4tag_selected(t);
  int staging = 0;
  int rc = SeekSalaryByMonth(p.sourceMonth);
  if (rc < 0 || rc == 3) {
    d4tag_select(t, tag);
    return rc < 0 ? -1 : 1;
  }
  int result = 0;
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    // The rows come in month order, so the first one of another month ends the walk.
    if (d4eof(t) || f4long(R("MIE")) != p.sourceMonth) break;
    if (d4deleted(t)) continue;
    if (p.sourceList != 0 && f4long(R("NRL")) != p.sourceList) continue;
    const long rec = f4long(R("REC"));
    x.employee = SeekEmployee();
    x.list = p.targetList != 0 ? p.targetList : f4long(R("NRL"));
    int carried = 0;
    if (!StageComponents(p, rec, x.employee, &carried)) {
      result = -1;
      break;
    }
    // A salary with no component carried is not copied at all, so each staged salary has at least
    // one staged component.
    if (carried == 0) continue;
    // Restores the source row at the end of each pass, before the skip, and also when the loop is
    // left through the break below.
    KeptImage keep(t);
    char paid[9];
    std::snprintf(paid, sizeof paid, "%-8.8s", Text(R("DWY")).c_str());
    ShiftDateToTargetPeriod(p, paid);
    // The shifted payment date is stored first, because the PPK step reads DWY back; the two
    // reliefs are tested on the same date.
    f4assign(R("DWY"), paid);
    const bool young = x.employee && YouthReliefAppliesOnDate(paid) != 0;
    const bool zeroPit = x.employee && HasZeroPitRelief(paid) != 0;
    // No advance is due when the youth relief applies and SKL is 'N', or when the person has the
    // zero-PIT relief.
    x.adviceDue = !(young && Flag(R("SKL")) == 'N') && !zeroPit;
    f4assign_long(R("NRL"), x.list);
    f4assign_long(R("MIE"), p.targetMonth);
    ComputeCopiedSalary(x);
    if (AppendImage(t, staged) != 0) {
      result = -1;
      break;
    }
    ++staging;
  }
  if (rc < 0) result = -1;
  d4tag_select(t, tag);
  if (result < 0) return -1;
  d4flush(staged);
  d4flush(ComponentExportBinding.table);
  // Components alone do not count; without a staged salary the result is "nothing to copy".
  return staging > 0 ? 0 : 1;
}

// Walks both staging tables side by side, gives each salary its final number and appends it with
// its components to the target year. Returns the number of salaries copied, or -1. The working
// year's tables must already be locked by the caller.
int TransferStagedSalaries(const CopyPeriod& p) {
  const bool nextYear = p.targetYear != p.sourceYear;
  TableBinding* salaries = nextYear ? &SecondSalariesBinding : &SalariesBinding;
  TableBinding* components = nextYear ? &SecondSalaryComponentsBinding : &SalaryComponentsBinding;
  DbfTable* ts = salaries->table;
  DbfTable* tc = components->table;
  DbfTable* ss = SalaryExportBinding.table;
  DbfTable* sc = ComponentExportBinding.table;
  if (!ts || !tc || !ss || !sc || d4reccount(ss) == 0) return -1;
  if (d4reccount(sc) == 0) return 1;
  // Next year's pair is held like the working year's for the transfer, so
  // that a station working in that year cannot take a new salary's number
  // meanwhile.
  if (nextYear && (set_lock(ts, -1) != 0 || set_lock(tc, -1) != 0)) {
    d4unlock(ts);
    return -1;
  }
  DbfTag* tagS = d4tag_selected(ss);
  DbfTag* tagC = d4tag_selected(sc);
  // With no tag selected the records come in the order they were appended, where each salary's
  // components stand together and in the same sequence as the salaries. The single pass below
  // depends on that.
  d4tag_select(ss, nullptr);
  d4tag_select(sc, nullptr);
  DbfField* stagedRec = BoundField(&SalaryExportBinding, "REC");
  DbfField* stagedRek = BoundField(&ComponentExportBinding, "REK");
  int count = 0, result = 0;
  int32_t c = 1;
  const int32_t components_ = d4reccount(sc);
  for (int32_t s = 1; s <= d4reccount(ss) && result == 0; ++s) {
    if (d4go(ss, s) != 0) {
      result = -1;
      break;
    }
    const long rec = f4long(stagedRec);
    if (c > components_ || d4go(sc, c) != 0 || f4long(stagedRek) != rec) continue;
    // The number is the record position the salary is about to take: with 120 records it is 121,
    // written to REK of the components and then to REC of the salary. Another append to this table
    // in between would break the link.
    const long number = d4reccount(ts) + 1;  // taken under the lock
    for (; c <= components_; ++c) {
      if (d4go(sc, c) != 0) {
        result = -1;
        break;
      }
      // `c` stays on the first component of the next salary, where the next pass takes over.
      if (f4long(stagedRek) != rec) break;
      if (d4append_start(tc, 0) != 0) {
        result = -1;
        break;
      }
      std::memcpy(d4record(tc), d4record(sc), std::min(d4record_width(tc), d4record_width(sc)));
      // Must follow the memcpy, which brings in the source year's number.
      f4assign_long(BoundField(components, "REK"), number);
      if (d4append(tc) != 0) result = -1;
    }
    if (result != 0) break;
    if (d4append_start(ts, 0) != 0) {
      result = -1;
      break;
    }
    std::memcpy(d4record(ts), d4record(ss), std::min(d4record_width(ts), d4record_width(ss)));
    f4assign_long(BoundField(salaries, "REC"), number);
    set_pass_inf(0, BoundField(salaries, "INF"));
    if (d4append(ts) != 0) {
      result = -1;
      break;
    }
    ++count;
  }
  d4flush(ts);
  d4flush(tc);
  // Only the locks taken here are released; those of the working year belong to
  // CopyPayrollListDialog.
  if (nextYear) {
    d4unlock(tc);
    d4unlock(ts);
  }
  d4tag_select(ss, tagS);
  d4tag_select(sc, tagC);
  return result < 0 ? -1 : count;
}

// Proposes the period from the pointed salary, asks for it, then stages and transfers the copies
// while both working-year tables are locked. Each later exit returns to the list at the row
// remembered in `at`.
int CopyPayrollListDialog() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = SalariesBinding.table;
  if (!b || !t || EmptyBrowseWarning(b) != 0) return 0;
  CopyPeriod p;
  p.sourceYear = WorkingYear();
  p.sourceMonth = static_cast<int>(f4long(R("MIE")));
  p.sourceList = static_cast<int>(f4long(R("NRL")));
  p.targetList = p.sourceList;
  // The month after the source is proposed: December 2024 leads to January 2025.
  p.targetYear = p.sourceMonth == 12 ? p.sourceYear + 1 : p.sourceYear;
  p.targetMonth = p.sourceMonth == 12 ? 1 : p.sourceMonth + 1;
  const int32_t at = d4recno(t);
  // Opened before the question, because AskPeriod already looks for existing salaries in the next
  // year. The object closes the tables on every way out.
  NextYearTables next(WorkingYear() + 1);
  if (!next.ok) return browse_call(0, at) == 0 ? 0 : -1;
  DbfTag* tag = d4tag_selected(t);
  const double minimum = PayrollParams.value[kPayMinimumWage];
  const bool asked = AskPeriod(&p);
  if (asked && WorkingYear() >= kFirstYearOfNewRules)
    PayrollParams.value[kPayMinimumWage] = MinimumWageOfMonth(p.targetYear, p.targetMonth);
  (void)minimum;  // the minimum wage stays until the parameters are loaded again
  if (asked && Pytanie("Czy rozpocząć kopiowanie ?"_cp) != kKeyEsc && set_lock(t, -1) == 0) {
    DbfTable* tc = SalaryComponentsBinding.table;
    if (tc && set_lock(tc, -1) == 0) {
      if (OpenSalaryExportTable(1) == 0 && OpenComponentExportTable(1) == 0) {
        const int rc = CopySalaryRows(p);
        if (rc == 1) {
          Uwaga(MSGID(kMsgNoRows));
        } else if (rc < 0) {
          Alarm("Kopiowanie zakończone błędnie."_cp);
        } else {
          const int n = TransferStagedSalaries(p);
          if (n > 0) {
            char text[48];
            std::snprintf(text, sizeof text, "Skopiowano pensji: %i", n);
            Informacja(text);
          }
        }
      }
      // Closes whichever staging table was opened, also when the second could not be, and clears
      // the handle so that it is not taken for an open table.
      for (TableBinding* s : {&SalaryExportBinding, &ComponentExportBinding})
        if (s->table) {
          d4close(s->table);
          s->table = nullptr;
        }
      d4unlock(tc);
    }
    d4unlock(t);
  }
  d4tag_select(t, tag);
  return browse_call(0, at) == 0 ? 0 : -1;
}
