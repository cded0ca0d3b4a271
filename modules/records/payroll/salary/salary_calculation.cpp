// The salary calculation (see salary_calculation.h).
#include "modules/records/payroll/salary/salary_calculation.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/salary/salary_year_rules.h"

namespace {

// Turns the revenue fields of the current salary row into contribution bases, contributions, tax,
// health contribution and payout. The Calc functions form a chain: each writes its fields into the
// row and calls the next, so starting at a later step recomputes only what follows. Values such as
// taxableRevenue, pensionBase, ppkBase and taxRate travel in the current list's work record, so a
// late start relies on those left by an earlier pass. Sums of earlier lists in the month and year
// also come from that record and drive the limits and thresholds.
enum : unsigned { kMsgExemptionAge = 310, kMsgExemptionAgeFunds = 311 };

// The payroll parameters the chain reads.
enum : int {
  // These are indexes into the PayrollParams arrays, not rates or amounts; P reads the value
  // array, while ages and flags are read from integer and flag.
  kReduction = 2, kRate = 3, kFpRate = 5, kFgspRate = 6, kFepRate = 12, kAverageWage = 23, kAgeWoman = 24,
  kAgeMan = 25, kPensionEmployee = 47, kPensionEmployer = 48, kDisabilityEmployee = 49,
  kDisabilityEmployer = 50, kSickness = 51, kHealth = 53, kCeiling = 54, kMinimumWage = 55,
  kFpBelowMinimum = 72, kHealthDeducted = 73,
};

// The fixed numbers of the law the chain applies.
constexpr double kUpperRate = kSecondBracketRate, kLowRate2021 = kRule2021Rate, kLowRateFromJuly2022 = 12;
constexpr double kThreshold2021 = 85528, kReducing2021 = kRule2021Reduction;
// 17.75 percent rounds to 17.8 at one decimal; CalcTax recognises the rounded form and applies the
// exact rate.
constexpr double kStoredRate1775 = 17.8, kRate1775 = 0.1775;
constexpr double kAdviceGrossLimit2022 = 12800;
constexpr double kMiddleClassIncomeLimit = 133692, kMiddleClassFrom = 5701, kMiddleClassMiddle = 8549,
                 kMiddleClassTo = 11141, kMiddleClassRise = 0.0668, kMiddleClassRiseLess = 380.5,
                 kMiddleClassFall = 0.0735, kMiddleClassFallFrom = 819.08,
                 kMiddleClassMultiplier = 5.88235294117647;
constexpr double kTaxFreeShare = 0.3;  // of the D510 and D511 totals
constexpr int kFundRulesYear = 2009, kFundRulesMonth = 7;

PayrollListState* St() { return CurrentPayrollList(); }
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Rd(const char* name) { return f4double(R(name)); }
void Set(const char* name, double value) { f4assign_double(R(name), value); }
char Ec(const char* name) { return f4char(E(name)); }

double r0(double x) { return ROUND(x, 0); }
double r2(double x) { return ROUND(x, 2); }
double pos(double x) { return ZerujMinusowe(x); }
double Min(double a, double b) { return MniejszaWartosc(a, b); }
double Max(double a, double b) { return WiekszaWartosc(a, b); }
double Pct(double amount, double rate) { return amount * rate * 0.01; }
double P(int key) { return PayrollParams.value[key]; }

int WorkingYear() { return EnvCurrent()->workingYear; }
int SalaryMonth() { return static_cast<int>(f4long(R("MIE"))); }
int PayYear() { return date4year(St()->paymentDate); }
int PayMonth() { return date4month(St()->paymentDate); }

// The employee's ZUS title is compared by its first four characters.
bool Title(const char* code) { return std::strncmp(f4ptr(E("KTU")), code, 4) == 0; }
bool AnyTitle(std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (Title(c)) return true;
  return false;
}

// A stored row being modified changes only on a recalculation request.
bool Guarded() {
  // A missing list also counts as guarded, so code behind this test can use St() without a null
  // check.
  const PayrollListState* st = St();
  return !st || (st->mode == 1 && !st->recalculateInModify);
}

bool BlankDate(DbfField* f) {
  const char* p = f4ptr(f);
  return !p || p[0] == ' ' || p[0] == 0;
}

// True from July 2009 on: June 2009 fails, July 2009 and any month of 2010 pass.
bool FundRulesApply() {
  return WorkingYear() > kFundRulesYear || (WorkingYear() == kFundRulesYear && SalaryMonth() >= kFundRulesMonth);
}

// The social-insurance revenue of the row.
double InsuredRevenue() {
  // Taxed and untaxed insured additions and benefits, less the insured deductions, never below
  // zero.
  return pos(Rd("DZP") + Rd("DZN") + Rd("SZP") + Rd("SZN") - Rd("PZP") - Rd("PZN"));
}

// The three contributions of the employee at the parameters' rates.
double EmployeeContributionsOn(double base) {
  // Each contribution is rounded by itself, as the chain does for KEU, KRU and KCU; rounding only
  // the sum could differ by a grosz.
  return r2(Pct(base, P(kPensionEmployee))) + r2(Pct(base, P(kDisabilityEmployee))) +
         r2(Pct(base, P(kSickness)));
}
double EmployeeContributions() { return Rd("KEU") + Rd("KRU") + Rd("KCU"); }

// The employer's PPK contribution counted into this row's income.
double PpkIncome() {
  const PayrollListState* st = St();
  // RE2 of this row counts only when the PPK payment falls in the list's month; the carried amount
  // counts in either case.
  return st->ppkPaymentMonth == st->month ? Rd("RE2") + st->employerPpkCarried : st->employerPpkCarried;
}

double TaxedRevenue() { return St()->taxableRevenue - r2(kTaxFreeShare * Rd("VDI")); }

// The minimum wage the FP test compares with.
double MinimumWage() {
  const PayrollListState* st = St();
  // From 2023 the list's own minimum wage goes first, and the parameter serves when that is not
  // set.
  return WorkingYear() >= 2023 && st->minimumWage > 0 ? st->minimumWage : P(kMinimumWage);
}

void WriteRe1() {
  const PayrollListState* st = St();
  char re1[40];
  // Fixed columns of 5, 5, 2 and 9 characters: rates 2 and 1.5, month 3 and 45 carried give " 2.00
  // 1.50 3    45.00". Changing one width shifts whatever follows.
  std::snprintf(re1, sizeof re1, "%5.2f%5.2f%2i%9.2f", st->employeePpkRate, st->employerPpkRate,
                st->ppkPaymentMonth, st->employerPpkCarried);
  f4assign(R("RE1"), re1);
}

// The row's social-insurance base after the reductions of D510, D511 and
// D520 (the base of PPK, sickness, accident, FP and FGŚP).
double ReducedInsuredBase() {
  const PayrollListState* st = St();
  double base = InsuredRevenue();
  const double average = P(kAverageWage);
  const double zer = Rd("ZER"), mob = Rd("MOB"), vdi = Rd("VDI");
  const bool reductionRules = WorkingYear() > 2023 || (WorkingYear() == 2023 && SalaryMonth() >= 8);
  // From August 2023 the ZER reduction works on the month's total, not on this row alone.
  if (zer + st->zerMonth > 0 && reductionRules) {
    const double h = st->insuredBaseMonth + base;
    if (h > average) {
      // The reduction stops at the average wage, then the base already charged this month comes
      // off. With average 7000, 5000 from earlier lists, a row of 4000 and ZER 1500: 9000 falls to
      // 7500, and 2500 is left for this row.
      base = Max(average, pos(h - st->zerMonth - zer));
      base = pos(base - st->pensionBaseMonth);
    }
  } else if (mob + vdi > 0 && base > average) {
    // The same floor for one row: average 7000, base 8000 and MOB 2000 give 7000, not 6000.
    base = Max(average, pos(base - mob - vdi));
  }
  return base;
}

double FundAmount(double base, int key) {
  if (Title("0920") || Title("0511")) return 0;
  return r2(Pct(base, P(key)));
}

}  // namespace

// With messageMode 0 the amount is set to 0 once the age is reached. In the other mode the amount
// is left alone and a warning is shown, and only when CFP is T or Z.
void CheckFundExemptionAge(double* amount, int messageMode) {
  const int age = PayrollParams.integer[Ec("PLE") == 'K' ? kAgeWoman : kAgeMan];
  const char* born = f4ptr(E("DAU"));
  int year = date4year(born) + age;
  // A birthday on the 1st frees its own month, a later day the month after. At an age of 60, birth
  // on 1 May 1965 counts from May 2025 and birth on 2 May from June; a December birthday can roll
  // into January.
  int month = date4month(born) + (date4day(born) == 1 ? 0 : 1);
  if (month > 12) month = 1, ++year;
  const bool reached = year < WorkingYear() || (year == WorkingYear() && month <= SalaryMonth());
  if (!reached) return;
  if (!messageMode) {
    *amount = 0;
    return;
  }
  const char fp = Ec("CFP");
  if (fp != 'T' && fp != 'Z') return;
  char line[128];
  std::snprintf(line, sizeof line, EnvFindString(MSGID(kMsgExemptionAge)), age);
  MessageWindow(kMwWarning, line, MSGID(kMsgExemptionAgeFunds), nullptr);
}

// The month of the date is still exempt: a date in June 2024 clears the amount for June and leaves
// it for July. A blank date changes nothing.
void ApplyExemptionUntilDate(DbfField* date, double* amount) {
  if (BlankDate(date)) return;
  const int year = date4year(f4ptr(date)), month = date4month(f4ptr(date));
  if (WorkingYear() < year || (WorkingYear() == year && SalaryMonth() <= month)) *amount = 0;
}

// Works in whole months, both ends included: a start on 20 March covers all of March. A blank
// start clears the amount, while a blank end leaves the period open.
void ApplyContributionPeriod(DbfField* start, DbfField* end, double* amount) {
  const int now = WorkingYear() * 12 + SalaryMonth();
  bool keep = !BlankDate(start) && now >= date4year(f4ptr(start)) * 12 + date4month(f4ptr(start));
  if (keep && !BlankDate(end)) keep = date4year(f4ptr(end)) * 12 + date4month(f4ptr(end)) >= now;
  if (!keep) *amount = 0;
}

int RecalculateSalary() { return CalcGrossAndBases(); }

int CalcGrossAndBases() {
  if (Guarded()) return 0;
  PayrollListState* st = St();
  const double dpi = Rd("DPI"), spi = Rd("SPI"), ppi = Rd("PPI");
  // Set before the rest because CalcIncome and CalcHealthContribution read it. It leaves out PZW,
  // whereas BRP below keeps PZW and adds the untaxed share of MOB.
  st->taxableRevenue = pos(dpi + spi - ppi - Rd("PZW"));
  Set("BRP", pos(dpi + spi + r2(kTaxFreeShare * Rd("MOB")) - ppi));

  const double b0 = ReducedInsuredBase();
  st->ppkBase = b0;
  // In the full chain this is where PFE is filled, since CalcPpkEmployee is not one of its steps.
  Set("PFE", r2(Pct(b0, st->employeePpkRate)));
  Set("RE2", r2(Pct(b0, st->employerPpkRate)));
  WriteRe1();

  // The yearly ceiling of the pension and disability base.
  double pension = b0;
  const double ceiling = P(kCeiling);
  const double earlier = st->pensionBaseYear + st->contractPensionBase;
  // Only the room left under the ceiling is charged: ceiling 200000, earlier 195000 and a base of
  // 8000 give 5000, and nothing once the ceiling is passed. A ceiling of 0 switches the limit off.
  if (ceiling > 0 && earlier + b0 > ceiling) pension = pos(ceiling - earlier);
  const char pma = Ec("PMA");
  if ((pma == '1' || pma == '2' || pma == '3') && !BlankDate(E("DPM")) &&
      date4year(f4ptr(E("DPM"))) == WorkingYear() && SalaryMonth() > date4month(f4ptr(E("DPM"))))
    pension = 0;
  // Kept before the titles below can zero PER, so this value can be positive while PER is 0; the
  // health base and income steps read this one.
  st->pensionBase = pension;
  Set("PER", AnyTitle({"2240", "2250", "0511"}) ? 0 : pension);
  // Starts from b0, not from pension, so the yearly ceiling does not limit the sickness and
  // accident base.
  const double sickBase = AnyTitle({"2250", "2240", "2241", "2242", "0511"}) ? 0 : b0;
  Set("PCW", sickBase);
  Set("PSW", sickBase);

  double fp = FundAmount(b0, kFpRate), fgsp = FundAmount(b0, kFgspRate);
  const char cfp = Ec("CFP");
  // N waives FP outright, T and Z test age and date, and only T also tests the minimum wage. Any
  // other value leaves the contribution charged.
  if (cfp == 'N') {
    fp = 0;
  } else if (cfp == 'T' || cfp == 'Z') {
    CheckFundExemptionAge(&fp, 0);
    if (fp > 0 && FundRulesApply()) ApplyExemptionUntilDate(E("DFP"), &fp);
    // Both sides are rounded to 4 places so that binary residue cannot decide; a base equal to the
    // minimum wage is still charged.
    if (cfp == 'T' && PayrollParams.flag[kFpBelowMinimum] == 'N' && ROUND(MinimumWage(), 4) > ROUND(b0, 4)) fp = 0;
  }
  if (FundRulesApply()) {
    const char cfg = Ec("CFG");
    if (cfg == 'N') {
      fgsp = 0;
    } else if (cfg == 'T') {
      CheckFundExemptionAge(&fgsp, 0);
      if (fgsp > 0) ApplyExemptionUntilDate(E("DFG"), &fgsp);
    }
  } else {
    // Before July 2009 the row's own FGP is kept, so the write below changes nothing.
    fgsp = Rd("FGP");
  }
  Set("FPP", fp);
  Set("FGP", fgsp);
  if (st->specialConditionsJob) {  // FEP is charged for work in special conditions
    double fep = r2(Pct(pension, P(kFepRate)));
    ApplyContributionPeriod(E("PSP"), E("PSK"), &fep);
    Set("FEP", fep);
  }
  return CalcPensionEmployee();
}

int CalcPensionEmployee() {
  if (Guarded()) return 0;
  // The base is read from the row, so a PER changed there is what the four pension and disability
  // steps use.
  Set("KEU", pos(r2(Pct(Rd("PER"), P(kPensionEmployee)))));
  return CalcPensionEmployer();
}

int CalcPensionEmployer() {
  if (Guarded()) return 0;
  Set("KEP", pos(r2(Pct(Rd("PER"), P(kPensionEmployer)))));
  return CalcDisabilityEmployee();
}

int CalcDisabilityEmployee() {
  if (Guarded()) return 0;
  Set("KRU", pos(r2(Pct(Rd("PER"), P(kDisabilityEmployee)))));
  return CalcDisabilityEmployer();
}

int CalcDisabilityEmployer() {
  if (Guarded()) return 0;
  Set("KRP", pos(r2(Pct(Rd("PER"), P(kDisabilityEmployer)))));
  return CalcSickness();
}

int CalcSickness() {
  if (Guarded()) return 0;
  // Title 0200 is insured for sickness only when UBC is T, and 0920 is not insured at all.
  const bool insured = (!Title("0200") || Ec("UBC") == 'T') && !Title("0920");
  Set("KCU", insured ? pos(r2(Pct(Rd("PCW"), P(kSickness)))) : 0);
  return CalcAccident();
}

int CalcAccident() {
  if (Guarded()) return 0;
  // The accident rate comes from the list's work record, unlike the other rates, which are
  // parameters.
  Set("KWP", Title("0200") ? 0 : pos(r2(Pct(Rd("PCW"), St()->accidentRate))));
  return CalcHealthBase();
}

int CalcHealthBase() {
  if (Guarded()) return 0;
  const PayrollListState* st = St();
  double base = 0;
  if (!Title("0111") && !Title("2242") && !Title("0511")) {
    const bool reduced = Rd("MOB") + Rd("VDI") > 0 || Rd("ZER") > 0 || st->zerMonth > 0;
    // KEU, KRU and KCU must already be written, as they are subtracted here. When MOB, VDI or ZER
    // reduced the base, the reduced pension base replaces the full insured revenue.
    base = pos(Rd("WZC") + (reduced ? st->pensionBase : InsuredRevenue()) - EmployeeContributions()) +
           BenefitsHealthBase(Rd("ODB"), St()->taxRate);
  }
  Set("PSZ", base);
  return CalcPpkEmployer();
}

int CalcPpkEmployer() {
  if (Guarded()) return 0;
  // Must run before CalcIncome, where PpkIncome may add RE2 to the income.
  Set("RE2", r2(Pct(St()->ppkBase, St()->employerPpkRate)));
  return CalcIncome();
}

// A side entry: the employee's PPK lowers the payout but not the income, so it goes straight to
// CalcNetPay.
int CalcPpkEmployee() {
  if (Guarded()) return 0;
  Set("PFE", r2(Pct(St()->ppkBase, St()->employeePpkRate)));
  return CalcNetPay();
}

int CalcIncome() {
  if (Guarded()) return 0;
  PayrollListState* st = St();
  const int year = WorkingYear();
  const double ppk = PpkIncome();
  const double mob = Rd("MOB"), vdi = Rd("VDI"), odb = Rd("ODB");
  const double exempt = Rd("PZW") + r2(kTaxFreeShare * (mob + vdi)) + Rd("ZKZ");
  const double t = TaxedRevenue();
  double c = EmployeeContributions();
  // With exempt revenue in the row, contributions are recomputed on no more than the taxed
  // revenue, so the share on the exempt part does not lower the income.
  if (exempt > 0) c = EmployeeContributionsOn(Min(st->pensionBase, t));
  if (AnyTitle({"2240", "0511"})) c = 0;
  double k = Rd("KUZ");
  // Costs cannot exceed the revenue left after the benefits.
  if (odb > 0) k = pos(Min(k, t - odb));

  double income;
  bool taxedLeft = false;
  if (st->youthRelief || st->zeroPitRelief) {
    double e0 = t - odb;
    if (year > 2022 || (year == 2022 && SalaryMonth() >= 7)) e0 += Rd("ZZW");
    double e = e0;
    // Only the unused part of the limit is exempt: limit 85528, 83000 used and 5000 in this row
    // give 2528 exempt and 2472 taxed.
    if (st->exemptRevenue + e0 > st->reliefLimit) e = pos(st->reliefLimit - st->exemptRevenue);
    // When the advance is to be computed, nothing is exempt and the whole revenue is taxed.
    if (st->computeAdvance) e = 0;
    Set("PFG", e);
    if (st->hasComponents) k = Min(k, pos(e0 - e));
    const double d = EmployeeContributionsOn(e - ppk);
    income = pos(t - e);
    if (income > 0) {
      // Contributions on the exempt part are taken out of the deduction, so only those on the
      // taxed part lower the income.
      income = income + ppk - k - (st->computeAdvance ? c : pos(c - d));
      taxedLeft = true;
    }
  } else {
    if (st->hasComponents) k = Min(k, t);
    income = pos(t + ppk - k - c);
  }

  // The middle-class relief of the first half of 2022.
  double uks = 0;
  if (year == 2022 && PayMonth() <= 6 && Ec("UKS") != 'N' && (st->computeAdvance || taxedLeft)) {
    double a = 0;
    if (t + st->grossEarlierMonths + st->grossAndPpkMonth - odb <= kMiddleClassIncomeLimit)
      a = pos(Rd("BRP") + st->grossAndPpkMonth - odb - r2(kTaxFreeShare * (mob + vdi)));
    double relief = 0;
    // The relief rises to the middle limit and falls after it: for 6000, 6000 * 0.0668 - 380.5 =
    // 20.30, times the multiplier gives 119.41.
    if (a >= kMiddleClassFrom && a <= kMiddleClassMiddle)
      relief = r2((a * kMiddleClassRise - kMiddleClassRiseLess) * kMiddleClassMultiplier);
    else if (a > kMiddleClassMiddle && a <= kMiddleClassTo)
      relief = r2((kMiddleClassFallFrom - a * kMiddleClassFall) * kMiddleClassMultiplier);
    // The relief is worked out on the month's total, so what earlier lists gave is subtracted.
    // Above the top limit the result is negative and adds that earlier relief back to the income.
    uks = a > kMiddleClassTo ? -st->middleClassMonth : relief - st->middleClassMonth;
    income -= uks;
  }
  Set("UKS", uks);
  Set("DOP", pos(income));

  if (income > 0) {
    if (Title("0920")) {
      st->taxRate = 0;
    } else if (st->secondBracketAllowed) {
      // From 2020 this row's income counts too: threshold 120000, earlier 118000 and 5000 now is
      // above it. Before 2020 only the earlier income is compared.
      const bool above = year >= 2020 ? r0(income + st->incomeWithReliefContracts) > st->secondThreshold
                                      : st->incomeWithReliefContracts > st->secondThreshold;
      st->taxRate = above ? kUpperRate : P(kRate);
    } else if (st->taxRate == 0) {
      // The rate an earlier pass without income cleared.
      st->taxRate = st->rateSetAside;
    }
    st->rateSetAside = 0;
    double odl = st->taxRate != 0 ? st->monthlyReduction : 0;
    if (year >= 2020 && st->deductionTaken) odl = 0;
    if (year >= 2023 && !st->withholdAdvances) odl = 0;
    Set("ODL", odl);
  } else if (st->hasComponents && t > 0) {
    Set("ODL", 0);
    // The rate is set aside for a later pass that has income again; the test keeps a repeated
    // empty pass from replacing it with 0.
    if (st->taxRate != 0) st->rateSetAside = st->taxRate;
    st->taxRate = 0;
  }
  return CalcTaxBase();
}

int CalcTaxBase() {
  if (Guarded()) return 0;
  Set("POP", r0(pos(Rd("DOP"))));
  return CalcTax();
}

int CalcTax() {
  if (Guarded()) return 0;
  const PayrollListState* st = St();
  const double threshold = st->secondThreshold;
  // Splits this row at the yearly threshold: with 120000, 117000 earlier and 5000 now, y is
  // 122000, d is 2000 above and g is 3000 below.
  const double y = r0(Rd("DOP") + st->incomeYear), c = r0(Rd("DOP"));
  double d = r0(pos(y - threshold));
  const double g = r0(pos(c - d));
  Set("POS", st->taxRate);
  // Read back from the row, so the comparison for years before 2020 sees the rate as the field
  // stores it.
  const double rate = Rd("POS");
  double tax;
  if (WorkingYear() < 2020) {
    tax = ROUND(rate, 1) == kStoredRate1775 ? r2(Rd("POP") * kRate1775) : r2(Pct(Rd("POP"), rate));
  } else if (st->secondBracketAllowed && d > 0) {
    const double low = PayYear() > 2022 || (PayYear() == 2022 && PayMonth() >= 7) ? kLowRateFromJuly2022 : kLowRate2021;
    // With the threshold passed before this row, d would include the earlier excess, so it is set
    // to this row's income alone.
    if (r0(st->incomeYear) > threshold) d = c;
    tax = r2(Pct(g, low)) + r2(Pct(d, kUpperRate));
  } else {
    tax = r2(Pct(c, st->taxRate));
  }
  Set("POD", tax);
  return CalcHealthContribution();
}

int CalcHealthContribution() {
  if (Guarded()) return 0;
  const PayrollListState* st = St();
  const double mob = Rd("MOB"), vdi = Rd("VDI"), pzw = Rd("PZW"), zkz = Rd("ZKZ"), odb = Rd("ODB");
  double z = InsuredRevenue();
  if (pzw > 0) z = pos(z - pzw);
  if (mob + vdi > 0) z = pos(z - kTaxFreeShare * (mob + vdi));
  if (zkz > 0) z = pos(z - zkz);
  // These titles pay no health contribution, but the chain must go on to settle the advance and
  // payout.
  if (Title("0111") || Title("2242")) {
    Set("KZU", 0);
    return CalcHealthDeduction();
  }
  const double h9 = r2(Pct(Rd("PSZ"), P(kHealth)));
  Set("KZU", h9);

  // The advance by the rules of 2021.
  const double v = Rd("BRP") + Rd("RE2");
  // Costs already taken elsewhere in the month are not counted again, and they are capped by the
  // revenue without benefits.
  double k = st->costsTaken ? 0 : Rd("KUZ");
  k = Min(k, pos(v - odb));
  if (Ec("KUP") == 'N') k = 0;
  const double v2 = v - EmployeeContributions();
  const bool zeroTitle = Title("0920");
  const double sum = r0(st->incomeYear + v2);
  const double s = zeroTitle ? 0 : (sum > st->secondThreshold && st->secondBracketAllowed ? kUpperRate : P(kRate));
  const double s21 = zeroTitle ? 0 : (sum > kThreshold2021 && st->secondBracketAllowed ? kUpperRate : kLowRate2021);
  const double l = st->deductionTaken || s == kUpperRate || s == 0 ? 0 : P(kReduction);
  const double base = st->computeAdvance ? Rd("POP") : r0(pos(v2 - k));
  const double advance = pos(r2(Pct(base, s)) - l);

  if (WorkingYear() < 2022) {
    // Before 2022 the contribution cannot exceed the tax advance: 270 against an advance of 200
    // gives 200.
    Set("KZU", st->computeAdvance ? pos(Min(h9, Rd("POD") - Rd("ODL"))) : Min(h9, advance));
    return CalcHealthDeduction();
  }

  const double ppk = PpkIncome();
  const double v3 = pos(Rd("DZP") + Rd("SZP") - Rd("PZP") - pzw + ppk - r2(kTaxFreeShare * vdi));
  // The benefits are revenue of the 2021 rules too: the cap of the health
  // contribution by that advance counts them.
  const double rt = Rd("WZC") + v3 + odb + st->pitBaseMonth + st->sickBenefitsMonth;
  const double zc = EmployeeContributionsOn(st->insuredBaseMonth + z);
  // ZMR stands in when ZMN is 0. The number is only tested: from payments of 2023, both being 0
  // removes the 2021 reduction.
  long divisor = f4long(E("ZMN"));
  if (divisor == 0) divisor = f4long(E("ZMR"));
  double l21 = kReducing2021;
  if (Ec("ULG") == 'N' || s21 == kUpperRate || s == 0 || (PayYear() >= 2023 && divisor == 0)) l21 = 0;
  const double cumulated = st->grossYear - st->costsYear - st->socialYear;
  const double b21 = r0(pos(rt - (k + st->costsMonth) - zc));
  const double c21 = r0(pos(b21 + cumulated));
  // o is the part over the 2021 threshold, u the rest: b21 6000 and 83000 cumulated give 89000, so
  // o is 3472 and u is 2528.
  double o = r0(pos(c21 - kThreshold2021));
  double u = r0(pos(b21 - o));
  double a21;
  if (st->secondBracketAllowed && o > 0)
    a21 = r2(Pct(u, kLowRate2021)) + r2(Pct(r0(st->incomeYear) > kThreshold2021 ? b21 : o, kUpperRate));
  else
    a21 = pos(r2(Pct(u + o, kLowRate2021)) - l21);
  double obp = r0(a21);
  // Settled for the month as a whole, then less what earlier lists charged: at 9 percent a joint
  // base of 5000 gives 450, a cap of 300 lowers it, and 180 already charged leaves 120.
  Set("KZU", pos(Min(r2(Pct(pos(Rd("PSZ") + st->healthBaseMonth), P(kHealth))), a21) - st->healthMonth));

  if (!st->computeAdvance) {
    double zc2 = EmployeeContributions();
    // When PER is larger than the revenue, contributions are counted on the revenue only.
    if (Rd("PER") > rt) zc2 = EmployeeContributionsOn(rt);
    const double rt2 = ppk + st->taxableRevenue - r2(kTaxFreeShare * vdi);
    const double b2 = r0(pos(rt2 - k - zc2));
    const double c2 = r0(pos(b2 + cumulated));
    if (b2 + st->grossYear < st->reliefLimit) {
      obp = 0;
    } else {
      // The relief limit is added to the threshold here, so the upper rate starts that much later
      // than in the first pass.
      o = r0(pos(c2 - kThreshold2021 - st->reliefLimit));
      u = r0(pos(b2 - o));
      if (st->secondBracketAllowed && o > 0)
        a21 = r2(Pct(u, kLowRate2021)) + r2(Pct(r0(st->incomeYear) > kThreshold2021 ? b2 : o, kUpperRate));
      else
        a21 = pos(r2(Pct(u, kLowRate2021)) - l21);
      obp = r0(a21);
    }
  }
  // For payments from July 2022 no 2021 advance is kept; CalcAdvancePayable uses it only for
  // earlier months of 2022.
  if (PayYear() > 2022 || (PayYear() == 2022 && PayMonth() >= 7)) obp = 0;
  Set("OBP", obp);
  return CalcHealthDeduction();
}

int CalcHealthDeduction() {
  if (Guarded()) return 0;
  if (WorkingYear() < 2022) {
    // Before 2022 OBP is the deductible part of the health contribution. It is 0 when the benefits
    // cover the income, and below also when no tax is left after the reduction.
    double obp = Rd("ODB") >= Rd("DOP") ? 0 : Min(Rd("KZU"), r2(Pct(Rd("PSZ"), P(kHealthDeducted))));
    if (Rd("POD") - Rd("ODL") <= 0) obp = 0;
    Set("OBP", obp);
  }
  return CalcAdvanceDue();
}

int CalcAdvanceDue() {
  // After 2021 OBP holds an advance by the 2021 rules, not a deduction, so it must not be
  // subtracted.
  const double due = Rd("POD") - Rd("ODL") - (WorkingYear() > 2021 ? 0 : Rd("OBP"));
  Set("NPO", r0(pos(due)));
  return CalcAdvancePayable();
}

int CalcAdvancePayable() {
  if (Guarded()) return 0;
  const PayrollListState* st = St();
  const double n = Rd("NPO"), a21 = r0(Rd("OBP"));
  const double zpz = f4double(E("ZPZ"));
  // Only the part of ZPZ not yet used up by the year's advances lowers this one: ZPZ 300, 200 due
  // earlier and 500 now give 400.
  double x = pos(r0(n - pos(zpz - st->advanceDueYear)));
  if (Ec("CTZ") != 'N' && PayYear() == 2022 && PayMonth() < 7) {
    if (Rd("BRP") + st->grossMonth > kAdviceGrossLimit2022) {
      // Above the gross limit the payable advance is settled from the month's joint tax base, less
      // the reductions and the advances already counted.
      x = r0(st->advanceDueYear + r2(Pct(Rd("POP") + st->taxBaseMonth, st->taxRate)) - st->deductionMonth -
             Rd("ODL") - st->advanceDueMonth - st->advanceToPayYear);
    } else {
      // Below the limit the advance by the 2021 rules is payable; without a ZPZ amount it is also
      // held to what the year still owes.
      x = pos(r0(a21 - pos(zpz - st->deductedHealthYear)));
      const double left = st->advanceDueYear + n - st->advanceToPayYear;
      if (zpz == 0 && left < x) x = left;
    }
  }
  Set("ODZ", WorkingYear() >= 2022 ? x : n);
  return CalcComputedPay();
}

double ComputedPayOfRow() {
  return pos(Rd("BRP") - Rd("ZAP") - (Rd("ODZ") + EmployeeContributions() + Rd("KZU")) - Rd("PFP"));
}

double NetPayOfRow() {
  // The untaxed share of D510 reaches the payout twice, through BRP into ZAZ and through the
  // untaxed additions, so it is subtracted once.
  return pos(Rd("ZAW") + Rd("ZAZ") + Rd("DNI") + Rd("SNI") - pos(Rd("ZAK") - Rd("ZAP")) - Rd("PNI") - Rd("PFE") -
             r2(kTaxFreeShare * Rd("MOB")));
}

int CalcComputedPay() {
  if (Guarded()) return 0;
  // ZAZ must be stored before CalcNetPay, since NetPayOfRow reads it from the row.
  Set("ZAZ", ComputedPayOfRow());
  return CalcNetPay();
}

int CalcNetPay() {
  if (Guarded()) return 0;
  const double net = NetPayOfRow();
  Set("WYP", net);
  if (Ec("RE1") == 'T' && Rd("PCO") == 0) Set("PCO", net);
  // PCO is held to the net pay and SCO takes the rest: net 4000 with PCO 1500 gives SCO 2500,
  // while PCO 5000 becomes 4000 and SCO 0.
  Set("PCO", Min(Rd("PCO"), net));
  Set("SCO", Min(net - Rd("PCO"), net));
  RedrawInputFields();
  return 0;
}

// These entries restart the chain midway, so a base or rate field changed in the row is kept, not
// derived afresh by the earlier steps.
int RecalcFromPension() { return Guarded() ? 0 : CalcPensionEmployee(); }
int RecalcFromSickness() { return Guarded() ? 0 : CalcSickness(); }
int RecalcFromTax() { return Guarded() ? 0 : CalcTax(); }
int RecalcFromHealth() { return Guarded() ? 0 : CalcHealthContribution(); }

double BenefitsHealthBase(double benefits, double ratePercent) {
  // The tax is rounded to whole units before it is taken off: 1005 at 12 percent is 120.60,
  // rounded to 121, which leaves 884.
  return pos(benefits - r0(Pct(benefits, ratePercent)));
}
