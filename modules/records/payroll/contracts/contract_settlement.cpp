// The settlement of a contract (see contract_settlement.h).
#include "modules/records/payroll/contracts/contract_settlement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/contracts/contract_walk.h"
#include "modules/records/payroll/employees/employee_reliefs.h"

namespace {

// Works out a contract's contributions, costs, tax advance and net pay directly in the fields of
// the current contract record. The steps form a chain, contributions, costs, income, tax base,
// advance, payout, in which each one calls the next, so entering at any step refreshes what
// follows it. Rates and flags live in the single shared g_settlement and must be set first, by
// SetNewContractDefaults, PrepareContractChange or SetContractDateRates. While a stored contract
// is being changed the chain does nothing unless RecalculateContract starts it. The walks at the
// end supply sums from the person's other contracts and salaries for the monthly and yearly
// limits.
enum : unsigned {
  kMsgNegative = 50133,
  kMsgNoExceedDate = 260, kMsgExceedDateOutside = 74, kMsgMaxBase = 190, kMsgReduced = 301, kMsgSetCode = 251,
  kMsgCostsCapped = 161, kMsgFlatTooBig = 286, kMsgShouldBeFlat = 207,
};

// Keys of the payroll parameters the settlement reads.
enum : int {
  // One numbering serves three arrays of PayrollParams: most keys index value, the exemption ages
  // integer, and kPFlatHealthDeducted flag.
  kPMonthlyCosts = 1, kPMonthlyReduction = 2, kPLabourFund = 5, kPFgsp = 6, kPContractCosts = 7,
  kPScaleRate = 8, kPSmallFlatLimit = 10, kPFlatRate = 11, kPForeignRate = 22, kPAverageWage = 23,
  kPExemptAgeWomen = 24, kPExemptAgeMen = 25, kPPensionPerson = 47, kPPensionPayer = 48,
  kPDisabilityPerson = 49, kPDisabilityPayer = 50, kPSickness = 51, kPHealth = 53, kPYearlyCap = 54,
  kPFlatHealthDeducted = 68, kPDeductibleHealth = 73, kPPpkPayer = 75, kPHourlyRate = 99,
};
// Titles of income.
enum : int { kTitleContracts = 5, kTitleRights = 6, kTitleOther = 7, kTitleTransport = 9 };

double P(int key) { return PayrollParams.value[key]; }
DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Cd(const char* name) { return f4double(C(name)); }
long Cl(const char* name) { return f4long(C(name)); }
void Set(const char* name, double v) { f4assign_double(C(name), v); }
double r2(double x) { return ROUND(x, 2); }
double r0(double x) { return ROUND(x, 0); }
// Stops a base, tax or payout from falling below zero when deductions exceed it.
double pos(double x) { return x > 0 ? x : 0; }
int WorkingYear() { return EnvCurrent()->workingYear; }
int Type() { return static_cast<int>(Cl("TYP")); }
int Title() { return static_cast<int>(Cl("TYT")); }
bool ScaleType() { return Type() == 1 || Type() == 2; }

// Without an employees table the answer is a blank, so tests for 'T' fail while tests for "not
// 'N'" pass.
char Ec(const char* name) {
  DbfField* f = EmployeesBinding.table ? E(name) : nullptr;
  return f ? f4ptr(f)[0] : ' ';
}
double Ed(const char* name) {
  DbfField* f = EmployeesBinding.table ? E(name) : nullptr;
  return f ? f4double(f) : 0.0;
}
// Returns a copy, so the date survives a move to another record. The YYYYMMDD form lets plain
// string comparison follow the calendar.
std::string Date(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), 8);
  return s.find_first_not_of(' ') == std::string::npos ? "" : s;
}
std::string BillDate() { return Date(C("DAR")); }

// The one settlement state, shared by the steps, the flag setters and the walks; it describes one
// contract at a time.
ContractSettlement g_settlement{};

// The dated rules: a rule applies from `from` up to `to` (inclusive; empty
// without an end).
struct DatedRuleRow {
  ContractDatedRule rule;
  const char* from;
  const char* to;
};
// ContractRuleApplies stops at the first row with the wanted rule, so each rule may have a single
// period here.
const DatedRuleRow kDatedRules[] = {
    {kRuleAccidentRateFrom2018, "20180401", ""},
    {kRuleRate2019End, "20191001", "20191231"},
    {kRuleCostsFrom2019, "20191001", ""},
    {kRuleRatesFrom2022July, "20220701", ""},
    {kRuleReductionShares, "20230101", ""},
};

// One row per year from which the figures hold.
const ContractYearFigures kYearFigures[] = {
    {0, 0.0, 85528.0},
    {2019, 35636.67, 85528.0},
    {2020, 85528.0, 85528.0},
    {2022, 85528.0, 120000.0},
};

double EmployeeContributions() { return Cd("KEU") + Cd("KRU") + Cd("KCU"); }

// Opening a stored contract for change must not alter its amounts, so the steps stay idle until a
// recalculation is asked for.
bool Guarded() {
  const ContractSettlement& s = g_settlement;
  return s.modifying && !s.recalculation;
}

// The health contribution deducted from the advance before 2022.
double DeductibleHealth() {
  // For flat-rate contracts the parameter flag 'N' switches the deduction off altogether.
  if (IsFlatRateContract() && PayrollParams.flag[kPFlatHealthDeducted] == 'N') return 0.0;
  return r2(Cd("PSZ") * P(kPDeductibleHealth) / 100.0);
}

void Redraw() { RedrawInputFields(); }

// The scale and flat rates of the bill date into the state, and the rate of
// the contract's type on that date (the register-state rate it starts with).
double SetRatesOfDate(const char* date) {
  // Stores the scale and flat rates as a side effect, then picks by type. Types 5 and 6 leave
  // first, then 3 and 4; the late-2019 rate touches only what remains. A type 1 contract dated
  // 20191115 gets 17, or 17.75 when GOS is 'T'.
  ContractSettlement& s = g_settlement;
  s.scaleRate = P(kPScaleRate);
  s.flatRate = P(kPFlatRate);
  if (ContractRuleApplies(kRuleRatesFrom2022July, date)) {
    s.scaleRate = static_cast<int>(Ed("RPO")) == 1 ? 32.0 : 12.0;
    s.flatRate = 12.0;
  }
  const int type = Type();
  if (type == 5 || type == 6) return P(kPForeignRate);
  if (type == 3 || type == 4) return ContractRuleApplies(kRuleCostsFrom2019, date) ? s.flatRate : 18.0;
  if (ContractRuleApplies(kRuleRate2019End, date)) return Ec("GOS") == 'T' ? 17.75 : 17.0;
  return s.scaleRate;
}

}  // namespace

// An empty or blank date falls under no rule, so callers get the older figures for it.
bool ContractRuleApplies(ContractDatedRule rule, const char* date) {
  if (!date || date[0] == ' ' || date[0] == 0) return false;
  for (const DatedRuleRow& r : kDatedRules)
    if (r.rule == rule)
      return std::strncmp(date, r.from, 8) >= 0 && (r.to[0] == 0 || std::strncmp(date, r.to, 8) <= 0);
  return false;
}

// Keeps the last row whose year is not later than the one asked for, which requires the table in
// ascending order: 2021 takes the 2020 row. The row for year 0 serves anything before 2019.
const ContractYearFigures& ContractFiguresOfYear(int year) {
  const ContractYearFigures* found = &kYearFigures[0];
  for (const ContractYearFigures& f : kYearFigures)
    if (f.year <= year) found = &f;
  return *found;
}

ContractSettlement& Settlement() { return g_settlement; }

// Restores 17.75 from a stored 17.8; other rates pass unchanged. The tolerance is there because
// the value is a double.
double ContractShownRate(double stored) { return std::fabs(stored - 17.8) < 0.001 ? 17.75 : stored; }

bool IsFlatRateContract() {
  const int t = ContractsBinding.table ? Type() : 0;
  return t >= 3 && t <= 6;
}

// Both end days count as employed, and one missing date leaves that side open. With a start of
// 20200301 and no end, 20200301 is inside and 20200229 is not. Without either date there is no
// employment.
bool WithinEmployment(const char* date) {
  if (!EmployeesBinding.table || !date || date[0] == ' ' || date[0] == 0) return false;
  const std::string hired = Date(E("DAP")), ended = Date(E("DAZ"));
  if (hired.empty() && ended.empty()) return false;
  if (!hired.empty() && std::strncmp(date, hired.c_str(), 8) < 0) return false;
  if (!ended.empty() && std::strncmp(date, ended.c_str(), 8) > 0) return false;
  return true;
}

// Derives the flags from the insurance code KTU and the person's card. It reads ageExempt, so
// SetContractReliefFlags has to run before it.
void SetContractInsuranceFlags() {
  ContractSettlement& s = g_settlement;
  const std::string code(f4ptr(C("KTU")), 6);
  auto begins = [&code](const char* p) { return code.compare(0, std::strlen(p), p) == 0; };
  s.pension = Ec("UBS") == 'T';
  s.sickness = s.accident = s.health = s.labourFund = s.fgsp = false;
  if (begins("01")) {
    s.pension = s.sickness = s.accident = true;
    s.labourFund = Ec("FPU") != 'N';
    s.fgsp = Ec("FGU") != 'N';
    s.health = !begins("0111");
  } else {
    // Outside the 01 codes, sickness needs both pension insurance and its own mark, while pension
    // insurance brings health insurance with it.
    s.sickness = s.pension && Ec("UBC") == 'T';
    s.health = s.pension || Ec("UBZ") == 'T';
    if (begins("0417") || begins("0418") || begins("0424") || begins("0425")) s.health = false;
    if (s.pension) {
      s.accident = true;
      s.labourFund = Ec("FPU") != 'N';
      s.fgsp = Ec("FGU") != 'N';
    }
    // These codes override the card: 2240 and 2250 leave health alone, 2241 pension and health,
    // 2242 pension alone.
    if (begins("2240") || begins("2250") || begins("2241") || begins("2242")) {
      s.pension = begins("2241") || begins("2242");
      s.health = !begins("2242");
      s.sickness = s.accident = s.labourFund = s.fgsp = false;
    }
  }
  // Comes last so that the age exemption wins over whatever the code or the card has switched on.
  if (s.ageExempt) s.labourFund = s.fgsp = false;
}

void SetContractReliefFlags(const char* date, bool ageByDate) {
  ContractSettlement& s = g_settlement;
  const bool dated = date && date[0] != ' ' && date[0] != 0;
  s.young = dated && YouthReliefAppliesOnDate(date) != 0;
  s.zeroPit = dated && HasZeroPitRelief(date) != 0;
  const int year = dated ? date4year(date) : WorkingYear();
  // An advance is taken unless something cancels it: the person's request for the matching year,
  // or one of the two reliefs. Type 2 contracts are outside the reliefs, so these never cancel
  // their advance.
  s.advance = true;
  if (Ec("BZA") == 'N' && static_cast<int>(Ed("BZR")) == year) s.advance = false;
  if (s.young && Ec("GUS") == 'N' && Type() != 2) s.advance = false;
  if (s.zeroPit && Type() != 2) s.advance = false;

  if (!ageByDate) {
    s.ageExempt = false;
    return;
  }
  // The age from which the person pays neither the Labour Fund nor FGŚP:
  // from the month after the birthday's month, or that month for a
  // birthday on the 1st.
  const std::string born = Date(E("DAU"));
  if (!dated || born.empty()) return;
  const int age = PayrollParams.integer[Ec("PLE") == 'K' ? kPExemptAgeWomen : kPExemptAgeMen];
  int y = date4year(born.c_str()) + age;
  // With an age of 60, a birthday of 19640315 gives April 2024 and 19640301 gives March 2024. One
  // of 19631215 gives month 13, turned below into January 2024.
  int m = date4month(born.c_str()) + (std::atoi(born.substr(6, 2).c_str()) > 1 ? 1 : 0);
  if (m == 13) {
    m = 1;
    ++y;
  }
  const int billYear = date4year(date), billMonth = date4month(date);
  const bool exempt = billYear > y || (billYear == y && billMonth >= m);
  // The message appears when the exemption begins and the card still marks one of the two funds as
  // paid, not on every pass over the same contract.
  if (exempt && !s.ageExempt && (Ec("FPU") == 'T' || Ec("FGU") == 'T')) {
    char line[96];
    std::snprintf(line, sizeof line, "Zleceniobiorca osiągnął wiek %i lat i jest zwolniony"_cp, age);
    MessageWindow(kMwWarning, line, "z opłacania składek na FP i FGŚP."_cp, nullptr);
  }
  s.ageExempt = exempt;
}

void SetContractPpkRates(const char* date) {
  ContractSettlement& s = g_settlement;
  // Refreshes the pension flag, which the last test of this function depends on.
  SetContractInsuranceFlags();
  const double additional = Ed("KZP") > 0 ? Ed("KZP") : ZusOptions.option2;
  // A new contract takes its rates from the card, and only when the bill date is later than the
  // option's starting date. A stored one keeps the rates it was settled with, read back from RE1.
  if (!s.modifying) {
    const char* ppkFrom = ZusOptions.date57;
    const bool dated = date && date[0] != ' ' && date[0] != 0;
    if (ppkFrom[0] != ' ' && ppkFrom[0] != 0 && std::strncmp(ppkFrom, "20190701", 8) > 0 && dated &&
        std::strncmp(date, ppkFrom, 8) > 0) {
      s.ppkPerson = Ed("KZR");
      s.ppkPayer = Ed("KZR") > 0 ? P(kPPpkPayer) + additional : 0.0;
    } else {
      s.ppkPerson = s.ppkPayer = 0;
    }
    char re1[16];
    // Two five-character columns: 2 and 1.5 become " 2.00 1.50". The change branch cuts RE1 at the
    // same positions, so the two formats must stay alike.
    std::snprintf(re1, sizeof re1, "%5.2f%5.2f", s.ppkPerson, s.ppkPayer);
    f4assign(C("RE1"), re1);
  } else {
    const std::string re1(f4ptr(C("RE1")), 10);
    s.ppkPerson = std::atof(re1.substr(0, 5).c_str());
    s.ppkPayer = std::atof(re1.substr(5, 5).c_str());
    if (s.ppkPerson == 0 || s.ppkPayer == 0) s.ppkPerson = s.ppkPayer = 0;
  }
  // PPK applies to title 5 with pension insurance; otherwise the rates drop to zero in the state,
  // while RE1 keeps what was written.
  if (!(Title() == kTitleContracts && s.pension)) s.ppkPerson = s.ppkPayer = 0;
  s.ppkActive = s.ppkPerson > 0 && s.ppkPayer > 0;
}

// Order matters here: the relief flags settle the age exemption, which the insurance flags set
// inside SetContractPpkRates then read.
void SetContractDateRates(const char* date, bool ageByDate) {
  ContractSettlement& s = g_settlement;
  s.accidentRate = ContractRuleApplies(kRuleAccidentRateFrom2018, date) ? ZusOptions.rateFrom2018
                                                                         : ZusOptions.rateTo2018;
  s.exemptionLimit = ContractFiguresOfYear(date4year(date)).exemptionLimit;
  SetContractReliefFlags(date, ageByDate);
  SetContractPpkRates(date);
  s.monthlyCosts = ContractRuleApplies(kRuleCostsFrom2019, date) ? 250.0 : P(kPMonthlyCosts);
  s.taxRate = SetRatesOfDate(date);
  if (ScaleType() && ContractRuleApplies(kRuleReductionShares, date)) {
    // The monthly reduction is shared among n payers, with ZMR standing in for an empty ZMN. A
    // parameter of 300 and n = 3 would give 100; no n, or 'W' in ROD, gives none.
    int n = static_cast<int>(Ed("ZMN"));
    if (n == 0 && Ed("ZMR") > 0) n = static_cast<int>(Ed("ZMR"));
    Set("ODL", n == 0 || Ec("ROD") == 'W' ? 0.0 : r0(P(kPMonthlyReduction) / n));
  }
  Redraw();
}

void SetNewContractDefaults() {
  ContractSettlement& s = g_settlement;
  // RE1 here is a one-letter mark on the person's card, unlike the contract's RE1, which holds the
  // PPK rates.
  f4assign_long(C("PLA"), Ec("RE1") == 'T' ? 2 : 1);
  const char* today = get_cur_das(0);
  f4assign(C("DAR"), today);
  f4assign(C("DAW"), today);
  Set("UZP", P(kPContractCosts));
  double rate = P(kPScaleRate);
  if (ContractRuleApplies(kRuleRatesFrom2022July, today)) rate = static_cast<int>(Ed("RPO")) == 1 ? 32.0 : 12.0;
  Set("POS", rate);
  s.taxRate = rate;
  if (ContractRuleApplies(kRuleRate2019End, today)) s.taxRate = Ec("GOS") == 'T' ? 17.75 : 17.0;
  // Must be cleared before SetContractDateRates below, which would otherwise read PPK rates from
  // the new record's RE1.
  s.modifying = false;
  s.employeeContributions = EmployeeContributions();
  s.revenueLessExempt = pos(Cd("BRU") - Cd("IPI"));
  // The rates of the working date offered as the bill date; the age
  // exemption is the bill date's the user leaves (the working date may lie
  // in another year than the working year's), so it stays clear, untold,
  // until then.
  SetContractDateRates(today, false);
}

// Loads the state for a stored contract without touching its amounts: the tax rate comes from POS
// instead of being chosen by date.
void PrepareContractChange() {
  ContractSettlement& s = g_settlement;
  s.modifying = true;
  const std::string date = BillDate();
  s.accidentRate = ContractRuleApplies(kRuleAccidentRateFrom2018, date.c_str()) ? ZusOptions.rateFrom2018
                                                                                 : ZusOptions.rateTo2018;
  s.exemptionLimit = ContractFiguresOfYear(date.empty() ? WorkingYear() : date4year(date.c_str())).exemptionLimit;
  s.monthlyCosts = ContractRuleApplies(kRuleCostsFrom2019, date.c_str()) ? 250.0 : P(kPMonthlyCosts);
  s.scaleRate = P(kPScaleRate);
  s.flatRate = P(kPFlatRate);
  if (ContractRuleApplies(kRuleRatesFrom2022July, date.c_str())) s.scaleRate = s.flatRate = 12.0;
  s.taxRate = ContractShownRate(Cd("POS"));
  // Remembered so that ApplyTypedContractRate can tell a rate the user typed from the one already
  // there.
  s.writtenRate = Cd("POS");
  // Cleared first because the next call leaves it alone when the bill date or birth date is
  // missing, and a value from the previous contract would remain.
  s.ageExempt = false;
  SetContractReliefFlags(date.c_str());
  SetContractPpkRates(date.c_str());
  s.employeeContributions = EmployeeContributions();
  s.revenueLessExempt = pos(Cd("BRU") - Cd("IPI"));
}

// ---- the steps ------------------------------------------------------------------------

int ComputeContractContributions() {
  if (Guarded()) return 0;
  ContractSettlement& s = g_settlement;
  const int title = Title(), type = Type();
  // Titles 2, 4, 7 and 8 have no percentage costs, title 6 may have 50 %, and flat-rate contracts
  // have none whatever their title.
  double percent = P(kPContractCosts);
  if (title == 2 || title == 4 || title == 7 || title == 8) percent = 0;
  if (title == kTitleRights) percent = Ec("N50") == 'T' ? 50.0 : P(kPContractCosts);
  Set("UZP", IsFlatRateContract() ? 0.0 : percent);
  if (type == 5 || type == 6)
    Set("POS", P(kPForeignRate));
  else if (type == 3 || type == 4)
    Set("POS", s.flatRate);
  else
    Set("POS", s.advance ? s.taxRate : 0.0);
  // Cleared so that a contract without pension insurance, which skips the block below, keeps no
  // base from an earlier pass.
  Set("PER", 0);
  s.limitReached = false;
  const std::string code(f4ptr(C("KTU")), 6);
  const bool employeeCode = code.compare(0, 2, "01") == 0;
  bool exceededAfter = false;
  if (s.pension || employeeCode) {
    const double bru = Cd("BRU");
    Set("SEU", bru * s.ppkPerson / 100.0);
    Set("SEP", bru * s.ppkPayer / 100.0);
    const char pma = Ec("PMA");
    // These marks say the yearly limit has already been passed, which makes the date DPM
    // necessary; without one in the working year the settlement stops with 1.
    const bool exceeded = pma == '1' || pma == '2' || pma == '3';
    if (exceeded) {
      const std::string dpm = Date(E("DPM"));
      if (dpm.empty()) {
        Uwaga(MSGID(kMsgNoExceedDate));
        return 1;
      }
      if (date4year(dpm.c_str()) != WorkingYear()) {
        Uwaga(MSGID(kMsgExceedDateOutside));
        return 1;
      }
      const std::string bill = BillDate();
      // Compares months, not days: with DPM 20240315 a bill of 20240328 still bears pension
      // contributions and one of 20240402 does not.
      exceededAfter = !bill.empty() && bill.compare(0, 6, dpm.substr(0, 6)) > 0;
    }
    double base = bru;
    if (!exceededAfter) {
      Set("PER", bru);
      if (title == kTitleTransport) {
        EarlierContractSums earlier{};
        if (SumEarlierContractsInMonth(&earlier) != 0) return 1;
        const double average = P(kPAverageWage);
        // Title 9 is judged on the whole month's gross. With an average of 7000, earlier gross and
        // bases of 5000, a new gross of 4000 and WYP of 1000, the month's base is max(7000, 8000)
        // = 8000, leaving 3000 for this contract.
        if (bru + earlier.gross > average) {
          base = std::max(average, bru + earlier.gross - earlier.reduction - Cd("WYP"));
          Set("PER", base - earlier.pensionBase);
        } else {
          Set("PER", bru);
        }
        // The sickness, accident and fund bases below follow the reduced amount too.
        base = Cd("PER");
      }
      if (employeeCode) {
        double soFar = 0;
        if (SumExemptRevenueSoFar(&soFar) != 0) return 1;
        // Under a cap of 200000 with 198000 already used, a base of 5000 shrinks to 2000. Only PER
        // is cut; base keeps its amount for the other contributions.
        if (Cd("PER") + soFar > P(kPYearlyCap)) {
          Set("PER", pos(P(kPYearlyCap) - soFar));
          s.limitReached = true;
          Uwaga(MSGID(kMsgMaxBase));
          Uwaga(MSGID(exceeded ? kMsgReduced : kMsgSetCode));
        }
      }
    }
    const double per = Cd("PER");
    Set("KEP", r2(per * P(kPPensionPayer) / 100.0));
    Set("KEU", r2(per * P(kPPensionPerson) / 100.0));
    Set("KRP", r2(per * P(kPDisabilityPayer) / 100.0));
    Set("KRU", r2(per * P(kPDisabilityPerson) / 100.0));
    const double average = P(kPAverageWage);
    // The sickness base is held to 2.5 average wages, so 6000 would cap 20000 at 15000. An average
    // of 0 means no cap.
    Set("PCW", s.sickness ? (average > 0 ? std::min(base, 2.5 * average) : base) : 0.0);
    Set("KCU", r2(Cd("PCW") * P(kPSickness) / 100.0));
    Set("PSW", s.accident ? base : 0.0);
    Set("KWP", r2(Cd("PSW") * s.accidentRate / 100.0));
    Set("PFP", s.labourFund ? base : 0.0);
    Set("FUP", r2(Cd("PFP") * P(kPLabourFund) / 100.0));
    Set("PFG", s.fgsp ? base : 0.0);
    Set("FUG", r2(Cd("PFG") * P(kPFgsp) / 100.0));
  }
  double health = 0;
  if (s.health) {
    // Once the yearly limit is passed PER covers little or none of the revenue, so the health base
    // starts from the gross instead.
    if (exceededAfter || s.limitReached)
      health = Cd("BRU") - Cd("KCU");
    else
      health = pos((s.pension ? Cd("PER") : Cd("BRU")) - Cd("KEU") - Cd("KRU") - Cd("KCU"));
  }
  Set("PSZ", health);
  // This is the full contribution; from 2022 ComputeContractPayout may lower KZU.
  Set("KZU", r2(health * P(kPHealth) / 100.0));
  s.employeeContributions = EmployeeContributions();
  s.revenueLessExempt = pos(Cd("BRU") - Cd("IPI"));
  Redraw();
  return ComputeContractCosts();
}

int ComputeContractCosts() {
  if (Guarded()) return 0;
  ContractSettlement& s = g_settlement;
  const int title = Title(), type = Type();
  const double e = EmployeeContributions();
  // The payer's PPK payment counts as the person's revenue, so it enters costs and income along
  // with the gross.
  const double r = Cd("BRU") + Cd("SEP");
  const double uzp = Cd("UZP");
  double cost = r2(uzp * pos(r - e) / 100.0);
  double income = r - e - cost;
  // Called with null for its side effect: it refreshes exemptSoFar, which the exemption and the
  // title 6 limit below rely on.
  if (SumExemptRevenueSoFar(nullptr) != 0) return 1;
  if (title == 2 || title == 4 || title == 8) cost = s.monthlyCosts;
  const bool exemptCase = title == kTitleContracts && type == 1 && (s.young || s.zeroPit);
  if (exemptCase) {
    cost = r2(uzp * (r - e) / 100.0);
    double u = r;
    // Only the revenue above the limit is taxed. With 85528 as the limit, 80000 used and revenue
    // of 10000 without contributions, u is 5528; 20 % costs on the remaining 4472 are 894.40.
    if (r + s.exemptSoFar > s.exemptionLimit) {
      u = pos(s.exemptionLimit - s.exemptSoFar);
      // The contributions may exceed the revenue above the limit: no
      // income, and no costs below 0.
      cost = r2(uzp * pos(r - e - u) / 100.0);
    }
    // The exempt part is recorded only when no advance is taken; SumExemptRevenueSoFar reads it
    // back for the person's later contracts.
    Set("IZU", s.advance ? 0.0 : u);
    income = pos(r - e - u);
    if (!s.advance) cost = std::min(cost, income);
    income = pos(income - cost);
  }
  if (title == kTitleRights) {
    // Bills up to 2017 get half the limit: 120000 would allow 60000 for them and 120000 from 2018.
    const double cap = r2(s.halfCostsLimit / (date4year(BillDate().c_str()) > 2017 ? 1 : 2));
    double soFar = 0;
    if (SumTitleSixCostsSoFar(&soFar) != 0) return 1;
    // Revenue exempt under a relief uses up the same limit as the costs do.
    if (s.young || s.zeroPit) soFar += s.exemptSoFar;
    if (soFar + cost > cap) {
      cost = pos(cap - soFar);
      Uwaga(MSGID(kMsgCostsCapped));
    }
  }
  Set("UZW", IsFlatRateContract() ? 0.0 : cost);
  // ComputeContractIncome works DOP out again from the stored UZW, so a change to the costs can
  // start the chain there.
  double dop = Cd("BRU") + Cd("SEP") - cost - e;
  if (title == kTitleTransport) dop = pos(dop - Cd("IPI"));
  Set("DOP", dop);
  if (exemptCase) {
    Set("DOP", income);
    Set("POS", income > 0 ? s.taxRate : 0.0);
  }
  return ComputeContractIncome();
}

int ComputeContractIncome() {
  if (Guarded()) return 0;
  ContractSettlement& s = g_settlement;
  double e = EmployeeContributions();
  s.employeeContributions = e;
  const int title = Title();
  if (title == kTitleContracts && Type() == 1 && (s.young || s.zeroPit)) {
    const double dop = pos(Cd("SEP") + Cd("BRU") - (s.advance ? 0.0 : Cd("IZU")) - Cd("UZW") - e);
    Set("DOP", dop);
    Set("POS", dop > 0 ? s.taxRate : 0.0);
  } else {
    Set("DOP", pos(Cd("SEP") + Cd("BRU") - Cd("UZW") - e));
    if (title == kTitleTransport) {
      const double rev = pos(Cd("BRU") - Cd("IPI"));
      s.revenueLessExempt = rev;
      // Contributions paid on more than the taxable revenue are deducted only as far as they fall
      // on it. With rev 2000, rates of 9.76 and 1.5 and no sickness insurance, e is 195.20 + 30.00
      // = 225.20. The contribution fields themselves do not change.
      if (Cd("PER") > rev) {
        e = r2(rev * P(kPPensionPerson) / 100.0) + r2(rev * P(kPDisabilityPerson) / 100.0) +
            (s.sickness ? r2(rev * P(kPSickness) / 100.0) : 0.0);
        s.employeeContributions = e;
      }
      Set("DOP", pos(Cd("SEP") + rev - Cd("UZW") - e));
    }
  }
  return ComputeContractTaxBase();
}

int ComputeContractTaxBase() {
  if (Guarded()) return 0;
  // Flat-rate contracts are taxed on the gross without costs or contributions; the base is in
  // whole zlotys, so 3577.60 becomes 3578.
  Set("POP", r0(IsFlatRateContract() ? Cd("BRU") : Cd("DOP")));
  return ComputeContractAdvance();
}

int ComputeContractAdvance() {
  if (Guarded()) return 0;
  ContractSettlement& s = g_settlement;
  // The rate the chain wrote or the user typed; it stays the contract's
  // own, so that a pass that taxed nothing (0 %) leaves the register-state
  // rate of the next pass as it was.
  const double rate = ContractShownRate(Cd("POS"));
  s.writtenRate = Cd("POS");
  // A base of 3578 at 12 % gives 429.36, stored as 429.
  Set("POD", r0(rate * Cd("POP") / 100.0));
  const std::string bill = BillDate();
  if (ContractRuleApplies(kRuleRatesFrom2022July, bill.c_str())) {
    const double e = s.employeeContributions;
    const double bru = Cd("BRU");
    // A comparison advance at 17 % that later caps the health contribution. Gross 5000,
    // contributions 500 and 20 % costs give 5000 - 900 - 500 = 3600, hence 612.00.
    Set("RE2", pos(r2(r0(pos(bru - Cd("UZP") * pos(bru - e) / 100.0 - e)) * 17.0 / 100.0)));
  } else {
    // The health contribution of the 2021 rules: from 2022 the stored KZU
    // is the one capped at this advance (the payout step), so the full
    // contribution is taken again; otherwise a second run of this step
    // would give another advance than the first.
    const double health = WorkingYear() >= 2022 ? r2(Cd("PSZ") * P(kPHealth) / 100.0) : Cd("KZU");
    Set("RE2", r0(pos(r2(Cd("POP") * rate / 100.0) - std::min(health, DeductibleHealth()))));
  }
  return ComputeContractPayout();
}

namespace {
// Reads the final KZU and NPO, so it has to follow every change to either.
void SetNet() {
  Set("NET", pos(Cd("BRU") - Cd("KEU") - Cd("KRU") - Cd("KCU") - Cd("KZU") - Cd("NPO") - Cd("SEU")));
}
}  // namespace

int ComputeContractPayout() {
  if (Guarded()) return 0;
  const int year = WorkingYear();
  const std::string bill = BillDate();
  // The working year picks the rule, not the bill's year: before 2022 part of the health
  // contribution lowers the advance, and after 2022 the monthly reduction ODL does.
  if (year < 2022) {
    Set("NPO", r0(pos(Cd("POD") - std::min(Cd("KZU"), DeductibleHealth()))));
  } else if (year == 2022) {
    Set("NPO", r0(Cd("POD")));
    // For bills of January to June 2022 with a gross under 12800, the lower of the two advances is
    // taken unless CTZ is 'N'.
    if (!bill.empty() && bill.compare(0, 6, "202201") >= 0 && bill.compare(0, 6, "202206") <= 0 &&
        Cd("BRU") < 12800.0 && Ec("CTZ") != 'N')
      Set("NPO", r0(std::min(Cd("POD"), Cd("RE2"))));
  } else {
    Set("NPO", r0(pos(Cd("POD") - Cd("ODL"))));
  }
  // Starts again from the base PSZ rather than from the stored KZU, so that repeated runs can
  // raise the contribution as well as lower it.
  if (year >= 2022) Set("KZU", std::min(Cd("RE2"), r2(Cd("PSZ") * P(kPHealth) / 100.0)));
  SetNet();
  Redraw();
  return 0;
}

int ApplyTypedContractRate() {
  if (Guarded()) return 0;
  ContractSettlement& s = g_settlement;
  // A real difference from the last written rate means the user typed one; it becomes taxRate, so
  // later passes through the chain keep it.
  if (std::fabs(Cd("POS") - s.writtenRate) > 0.001) s.taxRate = ContractShownRate(Cd("POS"));
  return ComputeContractAdvance();
}

// Has no guard, so a new ODL takes effect on a stored contract too; just the advance due and the
// net pay are worked out again.
int ApplyAdvanceReduction() {
  Set("NPO", r0(pos(Cd("POD") - Cd("ODL"))));
  SetNet();
  Redraw();
  return 0;
}

// Lifts the guard for one run of the chain. The previous flag is put back even when a step stops
// early, and the step's answer is passed on.
int RecalculateContract() {
  ContractSettlement& s = g_settlement;
  const bool was = s.recalculation;
  s.recalculation = true;
  const int rc = ComputeContractContributions();
  s.recalculation = was;
  return rc;
}

// Informs without altering the contract. A gross equal to the limit still counts as small, and the
// small-contract hint is held back when the signing date falls within the person's employment.
void ContractAmountWarnings() {
  const int year = WorkingYear();
  if (year >= 2004 && year <= 2008) return;
  const double bru = Cd("BRU"), limit = P(kPSmallFlatLimit);
  const int type = Type();
  if ((type == 3 || type == 4) && bru > limit) Uwaga(MSGID(kMsgFlatTooBig));
  if (bru > 0 && bru <= limit && ScaleType() && !WithinEmployment(Date(C("DAW")).c_str()))
    Uwaga(MSGID(kMsgShouldBeFlat));
}

void ContractHoursFromAmount() {
  const ContractSettlement& s = g_settlement;
  if (Guarded()) return;
  // A gross of 3000 at 30 an hour gives 100 hours; without a rate the hours stay as entered, which
  // also avoids a division by zero.
  if (s.hourlyRate > 0) Set("WOL", Cd("BRU") / s.hourlyRate);
}

void ContractHoursWarning() {
  const double rate = g_settlement.hourlyRate;
  // Both sides are rounded to whole zlotys so that rounded hours raise no false alarm: 66.67 hours
  // at 30 make 2000.10, which passes for a gross of 2000.
  if (r0(Cd("WOL") * rate) > r0(Cd("BRU"))) {
    char text[96];
    std::snprintf(text, sizeof text, "Kwota umowy nie powinna być niższa niż %9.2f zł.!"_cp, Cd("WOL") * rate);
    Uwaga(text);
  }
}

void SetContractHourlyRate(const char* date) {
  ContractSettlement& s = g_settlement;
  if (WorkingYear() < 2022 || !date || date[0] == ' ' || date[0] == 0) return;
  // There is one minimum for January to June and another from July; the person's own rate counts
  // only when it is higher.
  const double minimum = PayrollParams.minimumHourlyHalf[date4month(date) <= 6 ? 0 : 1];
  s.hourlyRate = std::max(Ed("OER"), minimum);
}

// ---- the walks ----------------------------------------------------------------------

int SumEarlierContractsInMonth(EarlierContractSums* out) {
  *out = {};
  // The person and dates are taken before the walk, because inside it the field helpers read the
  // visited contract.
  const long person = Cl("KOD");
  const std::string bill = BillDate(), signed_ = Date(C("DAW"));
  const bool changing = g_settlement.modifying;
  return WalkPersonContracts(person, [&](int32_t, bool own) {
    // The contract being changed is skipped, or its stored amounts would count against itself.
    if (own && changing) return;
    const std::string b = Date(C("DAR"));
    if (b.empty() || bill.empty() || b.compare(0, 6, bill.substr(0, 6)) != 0) return;
    const std::string w = Date(C("DAW"));
    // Same-day bills are ordered by signing date, and a full tie is not counted. For a bill of
    // 20240320, one of 20240305 counts and one of 20240325 does not.
    if (b < bill || (b == bill && w < signed_)) {
      out->gross += Cd("BRU");
      out->pensionBase += Cd("PER");
      out->reduction += Cd("WYP");
    }
  });
}

// Collects two things in one pass: the pension bases for the yearly cap, returned through the
// pointer, and the relief-exempt revenue, left in the state. Callers continue writing to the
// contract afterwards, so they depend on the walks leaving it current.
int SumExemptRevenueSoFar(double* pensionBasesSoFar) {
  ContractSettlement& s = g_settlement;
  s.exemptSalaries = s.exemptContracts = 0;
  double bases = 0;
  const long person = Cl("KOD");
  const std::string bill = BillDate();
  const bool relief = s.young || s.zeroPit;
  const bool changing = s.modifying;
  int rc = WalkPersonSalaries(person, [&]() {
    const std::string paid = Date(BoundField(&SalariesBinding, "DWY"));
    if (paid.empty() || bill.empty() || paid > bill) return;
    bases += f4double(BoundField(&SalariesBinding, "PER"));
    // The relief is tested on each salary's own payment date, since a person may gain or lose it
    // during the year.
    if (YouthReliefAppliesOnDate(paid.c_str()) || HasZeroPitRelief(paid.c_str()))
      s.exemptSalaries += f4double(BoundField(&SalariesBinding, "PFG"));
  });
  if (rc != 0) return rc;
  rc = WalkPersonContracts(person, [&](int32_t, bool own) {
    if (own && changing) return;
    const std::string b = Date(C("DAR"));
    // Bills of the same day are included here, unlike in SumEarlierContractsInMonth, where the
    // signing date decides.
    if (b.empty() || bill.empty() || b > bill) return;
    bases += Cd("PER");
    if (relief && Cl("TYP") == 1) s.exemptContracts += Cd("IZU");
  });
  s.exemptSoFar = s.exemptSalaries + s.exemptContracts;
  if (pensionBasesSoFar) *pensionBasesSoFar = bases;
  return rc;
}

// Gives the title 6 costs of the person's other contracts up to and including the bill date, which
// ComputeContractCosts sets against the yearly limit.
int SumTitleSixCostsSoFar(double* costs) {
  *costs = 0;
  const long person = Cl("KOD");
  const std::string bill = BillDate();
  const bool changing = g_settlement.modifying;
  return WalkPersonContracts(person, [&](int32_t, bool own) {
    if (own && changing) return;
    const std::string b = Date(C("DAR"));
    if (b.empty() || bill.empty() || b > bill || Cl("TYT") != kTitleRights) return;
    *costs += Cd("UZW");
  });
}
