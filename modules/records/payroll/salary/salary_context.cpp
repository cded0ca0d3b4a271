// The setup of a salary row (see salary_context.h).
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/salary/salary_context.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/identifiers.h"
#include "common/lists/dialog_pages.h"
#include "common/running_number.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/dbf_def.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/assets/depreciation.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/lists/salary_components.h"
#include "modules/records/payroll/salary/salary_calculation.h"
#include "modules/records/payroll/salary/salary_year_rules.h"

namespace {

enum : unsigned {
  kMsgNoBirthDate = 29, kMsgSalaryExists = 168, kMsgBadWorkingTime = 19, kMsgOutsideMonth = 73,
};
// These are indexes into PayrollParams: the two sick-day entries are read from its integer array,
// all the others from its value array.
enum : int {
  kParamBasicCosts = 1, kParamReduction = 2, kParamRate = 3, kParamSickDays = 37, kParamSickDaysOver50 = 74,
  kParamMaternity = 90, kParamEmployerPpk = 75, kParamIncreasedCosts = 98,
};
constexpr int kFirstYearOfSpecialJobs = 2010, kFirstYearOfNewRules = 2023, kFirstYearOfSpring2018Rate = 2018;
constexpr const char* kPpkStart = "20190701";
// The lock status of a wait the user gave up.
constexpr int kLockGivenUp = 50;

DbfTable* Rows() { return SalariesBinding.table; }
// Fields are looked up by name in the table's current record, so what R, E, Rd and Rl return
// follows the record position. After any go, skip or seek the same call reads another row.
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Rd(const char* name) { return f4double(R(name)); }
long Rl(const char* name) { return f4long(R(name)); }
char Ec(const char* name) { return f4char(E(name)); }
int WorkingYear() { return EnvCurrent()->workingYear; }

std::string FieldText(DbfField* f) { return std::string(f4ptr(f), f4len(f)); }
// Only the first character is tested: a null pointer, an empty string and a date field filled with
// spaces all count as blank.
bool Blank(const char* date) { return !date || date[0] == ' ' || date[0] == 0; }

// The employer PPK payment month and carried sum a row keeps in RE1
// ("%5.2f%5.2f%2i%9.2f").
int Re1Month(DbfField* re1) { return std::atoi(FieldText(re1).substr(10, 2).c_str()); }
// The employer PPK carried into the row, an amount with its grosze.
double Re1Carried(DbfField* re1) { return std::atof(FieldText(re1).substr(12, 9).c_str()); }
// The employee's rate starts at position 0 and the employer's at 5, each five characters wide. RE1
// of " 2.00 1.50 5    75.00" gives 2.00 and 1.50, then month 5 and a carried sum of 75.00.
double Re1Rate(DbfField* re1, int first) { return std::atof(FieldText(re1).substr(first, 5).c_str()); }

void ReadCard(long employee) {
  if (EmployeesBinding.table) GoToPerson(employee);
}

// max(0, DZP + DZN + SZP + SZN - (PZP + PZN)) of the current row.
double InsuredBaseOfRow() {
  // With DZP 4000, DZN 500, SZP 300, SZN 0, PZP 200 and PZN 100 the base is 4800 - 300 = 4500.
  // Deductions larger than the additions give 0, not a negative base.
  return std::max(0.0, Rd("DZP") + Rd("DZN") + Rd("SZP") + Rd("SZN") - (Rd("PZP") + Rd("PZN")));
}

// The carried employer PPK, its flag and its payment month are deliberately absent from the list:
// the callers set them, for January from the previous December, before AccumulateYearToDate clears
// the sums. Clearing them here would lose that amount.
void ClearSums(PayrollListState* st) {
  for (double* d : {&st->healthBaseMonth, &st->grossAndPpkMonth, &st->middleClassMonth, &st->grossEarlierMonths,
                    &st->grossYear, &st->costsYear, &st->socialYear, &st->incomeYear, &st->pensionBaseYear,
                    &st->contractPensionBase, &st->advanceDueYear, &st->advanceToPayYear, &st->deductedHealthYear,
                    &st->healthMonth, &st->costsMonth, &st->socialMonth, &st->grossMonth, &st->taxBaseMonth,
                    &st->advanceDueMonth, &st->deductionMonth, &st->exemptSalaries, &st->exemptContracts,
                    &st->contractIncomeRelief, &st->employerPpkYear, &st->sickBenefitsMonth, &st->zakMonth,
                    &st->insuredBaseMonth, &st->pensionBaseMonth, &st->zerMonth, &st->pitBaseMonth})
    *d = 0;
  st->deductionTaken = 0;
  st->costsTaken = 0;
}

// The sick-pay days the employer pays by the employee's age in the year.
int SickDayLimitOfCard() {
  // Only the year of birth counts, not the day. In working year 2024 a person born in 1973 gets
  // the over-50 limit (2023 < 2024), one born in 1974 still the ordinary one.
  const int born = date4year(f4ptr(E("DAU")));
  return born + 50 < WorkingYear() ? PayrollParams.integer[kParamSickDaysOver50]
                                   : PayrollParams.integer[kParamSickDays];
}

// The reliefs and the advance flags on the payment date (adding and
// modifying alike).
void ReliefsOnDate(PayrollListState* st, const char* date) {
  // Needs st->paymentYear and the row's SKL to be set already, and the employee's card to be
  // current. Advances are not withheld only when BZA is 'N' and BZR names the payment year itself.
  // The advance is not computed under the zero-PIT relief, or under the youth relief when SKL is
  // 'N'.
  st->youthRelief = YouthReliefAppliesOnDate(date);
  st->zeroPitRelief = HasZeroPitRelief(date);
  st->withholdAdvances = !(Ec("BZA") == 'N' && f4long(E("BZR")) == st->paymentYear);
  const char skl = f4char(R("SKL"));
  st->computeAdvance = st->youthRelief && skl == 'N' ? 0 : (st->zeroPitRelief ? 0 : 1);
  st->reliefLimit = SalaryFiguresOfYear(st->paymentYear).reliefLimit;
}

double AccidentRateOfMonth(int month) {
  const int y = WorkingYear();
  // March 2018 still takes the old rate, April 2018 and everything later the new one.
  return y > kFirstYearOfSpring2018Rate || (y == kFirstYearOfSpring2018Rate && month > 3) ? ZusOptions.rateFrom2018
                                                                                           : ZusOptions.rateTo2018;
}

}  // namespace


// Looks up the KPS code of the current employee card in groups 1 and 2 of the codes table. Gives 0
// for working years before 2010 and when the table cannot be opened.
int HasSpecialConditionsJob() {
  if (WorkingYear() < kFirstYearOfSpecialJobs) return 0;
  // The table is closed at the end only if it was opened here. If it was already open it stays
  // open, and its selected tag is put back, so another user of the table finds its order
  // unchanged.
  const bool own = ZusCodesBinding.table == nullptr;
  if (own && OpenZusCodesTable(0) != 0) return 0;
  DbfTable* codes = ZusCodesBinding.table;
  int found = 0;
  if (codes) {
    const std::string code = FieldText(E("KPS"));
    DbfTag* tag = d4tag_selected(codes);
    d4tag_select(codes, ZusCodesBinding.tags[0]);
    for (const char* group : {"1", "2"}) {
      char key[32];
      // The key is fixed width: the number 2 in two places, then the group and the code, each cut
      // or padded to ten characters, 22 characters in all.
      std::snprintf(key, sizeof key, "%2d%-10.10s%-10.10s", 2, group, code.c_str());
      if (d4seek(codes, key) == 0) found = 1;
      if (found) break;
    }
    d4tag_select(codes, tag);
  }
  if (own && ZusCodesBinding.table) {
    d4close(ZusCodesBinding.table);
    ZusCodesBinding.table = nullptr;
  }
  return found;
}

void SetPpkRates(PayrollListState* st, const char* date) {
  // In mode 1 the rates stay as they are; PrepareSalaryModify takes them from RE1 of the stored
  // row, so later changes on the employee's card do not alter an old salary.
  if (st->mode == 1) return;
  const double kzp = f4double(E("KZP"));
  const double additional = kzp > 0 ? kzp : ZusOptions.option2;
  const char* agreement = ZusOptions.date57;
  // Both comparisons are strict and work on YYYYMMDD text. With an agreement date of 20210401 a
  // payment on 20210401 has no PPK, and one on 20210402 has it.
  if (!Blank(agreement) && std::strncmp(agreement, kPpkStart, 8) > 0 && !Blank(date) &&
      std::strncmp(date, agreement, 8) > 0) {
    const double kzr = f4double(E("KZR"));
    // A card without an employee rate (KZR 0) gets no employer rate either, whatever KZP says.
    // Otherwise the employer pays the basic parameter plus the additional rate, from the card or,
    // if that is 0, from the firm's options.
    st->employerPpkRate = kzr > 0 ? PayrollParams.value[kParamEmployerPpk] + additional : 0;
    st->employeePpkRate = kzr;
    st->ppkOn = st->employeePpkRate > 0 && st->employerPpkRate > 0;
  } else {
    st->employerPpkRate = st->employeePpkRate = 0;
    st->ppkOn = 0;
  }
}

// Sums the employee's rows of the year that come before the row being worked on, then adds the
// contracts. Mode 0 serves adding: the payment date starts as the last day of the month, and an
// existing row for the same employee, month and list is refused with -1. Any other mode serves
// modifying, where meeting that row is the normal end of the scan.
int AccumulateYearToDate(PayrollListState* st, int mode) {
  DbfTable* t = Rows();
  if (!t) return -1;
  ClearSums(st);
  const uint32_t width = d4record_width(t);
  const int32_t remembered = d4recno(t);
  DbfTag* tag = d4tag_selected(t);
  std::string saved;
  if (mode == 0) {
    // The scan overwrites the record buffer, so when adding, its contents are kept aside and
    // copied back at the end.
    saved.assign(d4record(t), width);
    st->paymentDateFromList = 0;
    LastDayOfMonth(WorkingYear(), st->month, st->paymentDate);
  }
  ReadCard(st->employeeRecord);
  // Costs count as taken by an earlier list of the month only when N50 is 'N'. With another value
  // each list of the month may have its own costs.
  const bool fullCosts = Ec("N50") == 'N';
  // Every row of the year in employee, month and list order: the filter
  // of the list on the screen does not narrow what the year holds.
  d4changed(t, 0);
  d4tag_select(t, SalariesBinding.tags[0]);
  int result = 0;
  bool stopped = false;
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (rc < 0) {
      result = -1;
      break;
    }
    if (d4deleted(t)) continue;
    const long month = Rl("MIE"), list = Rl("NRL");
    const bool sameList = month == st->month && list == st->listNumber;
    // This is tested before the employee is compared, because all rows of one list share a payment
    // date: a colleague's row on the same list already supplies it for the new one.
    if (sameList && !FieldIsEmpty(R("DWY"))) {
      std::memcpy(st->paymentDate, f4ptr(R("DWY")), 8);
      st->paymentDate[8] = 0;
      st->paymentDateFromList = 1;
    }
    if (Rl("KOD") != st->employeeRecord) continue;
    // Stopping here keeps the row's own amounts out of the sums, which would otherwise count them
    // twice once the row is recalculated.
    if (sameList) {
      stopped = true;
      break;
    }
    const bool earlier = month < st->month, sameMonth = month == st->month;
    if (earlier) st->grossEarlierMonths += Rd("BRP");
    if (sameMonth) {
      if (Rd("ODL") > 0) st->deductionTaken = 1;
      if (fullCosts && Rd("KUZ") > 0) st->costsTaken = 1;
    }
    // Rows of later months never enter the sums. A row of the same month on a higher list number
    // does enter the year's sums, but not the month's sums below: with month 5 and list 2 in hand,
    // list 3 of May counts for the year only.
    if (!earlier && !sameMonth) continue;
    const double social = Rd("KEU") + Rd("KRU") + Rd("KCU");
    st->grossYear += Rd("BRP");
    st->costsYear += Rd("KUZ");
    st->socialYear += social;
    st->incomeYear += Rd("DOP");
    st->pensionBaseYear += Rd("PER");
    st->advanceDueYear += Rd("NPO");
    st->advanceToPayYear += Rd("ODZ");
    st->employerPpkYear += Rd("RE2");
    st->deductedHealthYear += Rd("OBP");
    // Assigned, not added: ROZ is already a running total (see AccumulateAdvanceDifference), so
    // the last row before this one holds the whole difference.
    st->advanceDifferenceCarried = Rd("ROZ");
    // Employer PPK of the previous month is carried only if that row's RE1 names the current month
    // as the payment month, as when an April row says 5 and May is being computed. January finds
    // no month 0 here; CarryDecemberPpk covers it.
    if (month == st->month - 1) {
      st->ppkCarriedFromPrevious = Re1Month(R("RE1")) == st->month;
      if (st->ppkCarriedFromPrevious) st->employerPpkCarried += Rd("RE2");
    }
    {
      char paid[9];
      std::memcpy(paid, f4ptr(R("DWY")), 8);
      paid[8] = 0;
      // The relief is judged on the payment date of each summed row, not on that of the row being
      // computed, as it may begin or end within the year.
      if (YouthReliefAppliesOnDate(paid) || HasZeroPitRelief(paid)) st->exemptSalaries += Rd("PFG");
    }
    if (sameMonth && list < st->listNumber) {
      st->healthBaseMonth += Rd("PSZ");
      st->insuredBaseMonth += InsuredBaseOfRow();
      // The employer PPK is added after the floor at zero, so it counts even when the deductions
      // exceed the pay. With DZP 5000, PZP 200, VDI 100 and RE2 75 the row gives 5000 - 200 - 30 +
      // 75 = 4845.
      st->pitBaseMonth += std::max(0.0, Rd("DZP") + Rd("SZP") - Rd("PZP") - Rd("PZW") -
                                            std::round(0.3 * Rd("VDI") * 100.0) / 100.0) +
                          Rd("RE2");
      st->pensionBaseMonth += Rd("PER");
      st->grossMonth += Rd("BRP");
      // RE2 belongs to this month only if RE1 names the row's own month as the payment month; an
      // amount put off to the next month is left out.
      st->grossAndPpkMonth += Rd("BRP") + (Re1Month(R("RE1")) == month ? Rd("RE2") : 0.0);
      st->middleClassMonth += Rd("UKS");
      st->zakMonth += Rd("ZAK");
      st->costsMonth += Rd("KUZ");
      st->healthMonth += Rd("KZU");
      st->socialMonth += social;
      st->zerMonth += Rd("ZER");
      st->taxBaseMonth += Rd("POP");
      st->advanceDueMonth += Rd("NPO");
      st->deductionMonth += Rd("ODL");
      st->sickBenefitsMonth += Rd("WZC");
      st->ppkPaymentMonth = Re1Month(R("RE1"));
      // An earlier list of the month has already taken over the carried amount, so it must not be
      // charged again. The rows come in month order, so the previous month has been added up
      // before this line clears it.
      if (Re1Carried(R("RE1")) > 0) st->employerPpkCarried = 0;
    }
  }
  d4tag_select(t, tag);
  if (mode == 0) {
    // A duplicate is reported only after the scan, and the result -1 sends the caller back to the
    // window for another list or month.
    if (result == 0 && stopped) {
      Uwaga(MSGID(kMsgSalaryExists));
      result = -1;
    }
    if (remembered >= 1 && remembered <= d4reccount(t)) d4go(t, remembered);
    // Going to the remembered record reloads it from the table, so the saved buffer is copied over
    // it afterwards. The changed flag is then cleared so that this copy is not written to the
    // table by the next move.
    std::memcpy(d4record(t), saved.data(), width);
    d4changed(t, 0);
  } else if (remembered >= 1) {
    d4go(t, remembered);
  }
  ReadCard(st->employeeRecord);
  // Runs after the scan because it compares contract dates with st->paymentDate, which the scan
  // may have replaced with the date of the list.
  if (AddContractSums(st) < 0) result = -1;
  st->exemptRevenue = st->exemptSalaries + st->exemptContracts;
  st->incomeWithReliefContracts = st->incomeYear + st->contractIncomeRelief;
  return result;
}

// Adds the employee's contracts dated up to and including the payment date. A closed contracts
// table or an employee without contracts is no error and adds nothing; only a negative seek or
// skip result gives -1. The table's tag and position are restored.
int AddContractSums(PayrollListState* st) {
  DbfTable* c = ContractsBinding.table;
  if (!c) return 0;
  DbfField* kod = BoundField(&ContractsBinding, "KOD");
  DbfField* dar = BoundField(&ContractsBinding, "DAR");
  const int32_t remembered = d4recno(c);
  DbfTag* tag = d4tag_selected(c);
  d4tag_select(c, ContractsBinding.tags[0]);
  char key[8];
  std::snprintf(key, sizeof key, "%5ld", static_cast<long>(st->employeeRecord));
  int result = 0;
  int rc = d4seek(c, key);
  if (rc < 0) result = -1;
  for (; result == 0 && rc >= 0 && !d4eof(c) && f4long(kod) == st->employeeRecord; rc = d4skip(c, 1)) {
    if (d4deleted(c)) continue;
    char date[9];
    std::memcpy(date, f4ptr(dar), 8);
    date[8] = 0;
    // An undated contract counts as not paid yet and is passed over, like one paid after the
    // salary.
    if (Blank(date) || std::strncmp(date, st->paymentDate, 8) > 0) continue;
    // The pension base grows with every contract reached here, but income, exempt revenue and PPK
    // only with those under a relief on their own date.
    st->contractPensionBase += f4double(BoundField(&ContractsBinding, "PER"));
    if (HasZeroPitRelief(date) || YouthReliefAppliesOnDate(date)) {
      st->contractIncomeRelief += f4double(BoundField(&ContractsBinding, "DOP"));
      st->exemptContracts += f4double(BoundField(&ContractsBinding, "IZU"));
      st->employerPpkYear += f4double(BoundField(&ContractsBinding, "SEP"));
    }
  }
  if (rc < 0) result = -1;
  d4tag_select(c, tag);
  if (remembered >= 1 && remembered <= d4reccount(c)) d4go(c, remembered);
  return result;
}

// Opens last year's salaries beside the current ones and closes them again. Must run before
// AccumulateYearToDate, which may drop the carried sum when an earlier January list has already
// used it. If last year's table cannot be opened, nothing is carried.
void CarryDecemberPpk(PayrollListState* st) {
  if (OpenSalariesTable(WorkingYear() - 1, kOpenNoCreate, 1) != 0) return;
  DbfTable* t = SecondSalariesBinding.table;
  if (!t) return;
  DbfField* kod = BoundField(&SecondSalariesBinding, "KOD");
  DbfField* mie = BoundField(&SecondSalariesBinding, "MIE");
  DbfField* re1 = BoundField(&SecondSalariesBinding, "RE1");
  DbfField* re2 = BoundField(&SecondSalariesBinding, "RE2");
  d4tag_select(t, SecondSalariesBinding.tags[0]);
  char key[16];
  std::snprintf(key, sizeof key, "%5ld%2d", static_cast<long>(st->employeeRecord), 12);
  // The first December row decides: its RE1 must name January as the payment month. RE2 is then
  // summed over all undeleted December rows of the employee, and the payment month becomes 2, so
  // that January's own PPK is put off by a month in turn.
  if (d4seek(t, key) == 0 && Re1Month(re1) == 1) {
    st->ppkCarriedFromPrevious = 1;
    st->ppkPaymentMonth = 2;
    double carried = 0;
    for (int rc = 0; rc == 0 && !d4eof(t) && f4long(kod) == st->employeeRecord && f4long(mie) == 12;
         rc = d4skip(t, 1))
      if (!d4deleted(t)) carried += f4double(re2);
    st->employerPpkCarried = carried;
  }
  d4close(t);
  SecondSalariesBinding.table = nullptr;
}

// Rewrites ROZ in the employee's rows as the running sum of NPO less ODZ. Differences of 10 and
// then -5 give ROZ 10 and 5. A change to one row shifts the ROZ of those after it, so the chain is
// rebuilt from the start. If the lock is not obtained, the rows stay as they are and the result is
// still 0.
int AccumulateAdvanceDifference(long employee) {
  DbfTable* t = Rows();
  if (!t) return 0;
  const int32_t remembered = d4recno(t);
  DbfTag* tag = d4tag_selected(t);
  d4changed(t, 0);
  if (set_lock(t, -1) != 0) return 0;
  d4tag_select(t, SalariesBinding.tags[2]);
  double running = 0;
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || Rl("KOD") != employee) continue;
    running += Rd("NPO") - Rd("ODZ");
    f4assign_double(R("ROZ"), running);
    if (d4write(t, d4recno(t)) != 0) break;
  }
  d4flush(t);
  d4unlock(t);
  d4tag_select(t, tag);
  if (remembered >= 1 && remembered <= d4reccount(t)) d4go(t, remembered);
  return 0;
}

// Overwrites entries of the shared PayrollParams for the given date, using GOS of the current card
// to choose the increased rate. Call it before ChooseRateAndReduction and the choice of costs,
// which read these entries.
void ApplyPeriodTaxSettings(const char* date) {
  const SalaryYearRule* rule = SalaryRuleOnDate(date);
  if (rule && rule->basicCosts > 0) {
    // The rule replaces the year's rate, reduction and costs altogether.
    PayrollParams.value[kParamRate] =
        rule->increasedRate > 0 && Ec("GOS") == 'T' ? rule->increasedRate : rule->firstBracketRate;
    PayrollParams.value[kParamReduction] = rule->monthlyReduction;
    PayrollParams.value[kParamBasicCosts] = rule->basicCosts;
    PayrollParams.value[kParamIncreasedCosts] = rule->increasedCosts;
    return;
  }
  // An earlier call for another date may have left its own figures in PayrollParams, so the year's
  // values are loaded again before a rule without costs changes just the rate and the reduction.
  LoadPayrollParameters();
  if (rule) {
    PayrollParams.value[kParamRate] = rule->firstBracketRate;
    PayrollParams.value[kParamReduction] = rule->monthlyReduction;
  }
}

// Sets the tax rate and the monthly reduction from PayrollParams, the card and the year's income.
// A new row gets its rate from the income so far; a modified one keeps its stored rate, except
// where the settlement or relief settings below replace it.
void ChooseRateAndReduction(PayrollListState* st, bool fromStoredRate) {
  const bool newRules = st->paymentYear >= kFirstYearOfNewRules;
  const double firstRate = PayrollParams.value[kParamRate];
  const double reductionParameter = PayrollParams.value[kParamReduction];
  st->secondBracketAllowed = WorkingYear() < kFirstYearOfNewRules ? Ec("TBL") == 'T' : f4long(E("ROZ")) == 0;
  st->rateSetAside = 0;
  if (fromStoredRate) {
    double stored = Rd("POS");
    // 17.75 shown to one decimal is 17.8, so a stored 17.8 is turned back into the exact rate
    // before it is used.
    if (std::fabs(stored - 17.8) < 0.001) stored = 17.75;
    st->taxRate = st->withholdAdvances ? stored : 0;
  } else {
    // The income is rounded to a whole amount and must exceed the threshold. With a threshold of
    // 120000 an income of 120000.40 still has the first rate, 120000.60 the second. Only the rows
    // already summed count, not the new one.
    const double income = std::round(st->incomeYear);
    st->taxRate = income > st->secondThreshold && st->secondBracketAllowed ? kSecondBracketRate : firstRate;
  }
  if (!newRules) {
    st->monthlyReduction = Ec("ULG") == 'N' ? 0 : reductionParameter;
  } else {
    // ZMR is used only where ZMN is 0. With a parameter of 300 a share of 1 gives 300, 2 gives 150
    // and 3 gives 100, rounded to whole units; if both are 0 there is no reduction.
    long share = f4long(E("ZMN"));
    if (share == 0) share = f4long(E("ZMR"));
    // One twelfth, twenty-fourth or thirty-sixth of the yearly reduction:
    // the monthly parameter whole, halved or in thirds.
    st->monthlyReduction = share != 0 ? std::round(reductionParameter / static_cast<double>(share)) : 0;
    const long settlement = f4long(E("ROZ"));
    // These settlements hold the first rate whatever the income or the stored rate. RZ1 adds a
    // whole parameter, RZ2 sets exactly one and so overrides RZ1: from 150 with a parameter of
    // 300, RZ1 gives 450, while RZ2, alone or with RZ1, gives 300.
    if (settlement == 1 || settlement == 2) {
      st->taxRate = firstRate;
      if (Ec("RZ1") == 'T') st->monthlyReduction += reductionParameter;
      if (Ec("RZ2") == 'T') st->monthlyReduction = reductionParameter;
    }
    // Must follow the settlement block, which would otherwise put the first rate back for a person
    // whose advance is not to be computed or withheld.
    if (!st->computeAdvance || !st->withholdAdvances) st->taxRate = 0;
  }
  if (!fromStoredRate && std::strncmp(FieldText(R("KTU")).c_str(), "0920", 4) == 0) st->taxRate = 0;
}

namespace {

// The settings of the row that follow the rate: costs, deduction, rate.
void ChooseCostsAndDeduction(PayrollListState* st) {
  const bool newRules = st->paymentYear >= kFirstYearOfNewRules;
  const double basic = PayrollParams.value[kParamBasicCosts];
  const double increased = PayrollParams.value[kParamIncreasedCosts];
  double costs;
  // Costs are granted once a month when AccumulateYearToDate found them on another list; the same
  // holds for the deduction below.
  if (st->costsTaken) {
    costs = 0;
  } else if (!newRules) {
    costs = Ec("KUP") == 'N' ? 0 : Ec("CKU") == 'T' ? increased : basic;
  } else {
    costs = CostsOfKind(static_cast<int>(f4long(E("RKO"))), st->paymentYear, basic, increased);
    if (st->youthRelief && !st->youngKeepsCosts) costs = 0;
  }
  f4assign_double(R("KUZ"), costs);
  f4assign_double(R("POS"), st->taxRate);
  double deduction = 0;
  if (!st->deductionTaken) {
    // Before 2023 the second bracket also takes away the deduction; from 2023 only a zero rate
    // does. The rate must therefore be settled before this point.
    if (!newRules)
      deduction = Ec("ULG") != 'N' && st->taxRate != kSecondBracketRate && st->taxRate != 0 ? st->monthlyReduction : 0;
    else
      deduction = st->taxRate != 0 ? st->monthlyReduction : 0;
  }
  f4assign_double(R("ODL"), deduction);
}

// The settings of the month: maternity percentage, minimum wage, accident
// rate.
void MonthSettings(PayrollListState* st) {
  st->maternityPercent = PayrollParams.value[kParamMaternity];
  // A percentage on the employee's card overrides the general one, but only for payments from 2023
  // on.
  if (st->paymentYear >= kFirstYearOfNewRules && f4double(E("OZR")) > 0) st->maternityPercent = f4double(E("OZR"));
  if (WorkingYear() >= kFirstYearOfNewRules) st->minimumWage = MinimumWageOfMonth(WorkingYear(), st->month);
  st->accidentRate = AccidentRateOfMonth(st->month);
}

void WriteRe1(PayrollListState* st) {
  char re1[40];
  // The widths are a contract with Re1Month, Re1Carried and Re1Rate, which cut the text at fixed
  // positions 0, 5, 10 and 12. Changing one means changing the others.
  std::snprintf(re1, sizeof re1, "%5.2f%5.2f%2i%9.2f", st->employeePpkRate, st->employerPpkRate,
                st->ppkPaymentMonth, st->employerPpkCarried);
  f4assign(R("RE1"), re1);
}

int NumberNewRow(int) {
  // REC ties the row to its components, which hold it in REK, so a row without a valid number is
  // refused with -1.
  const long rec = NextRunningNumber(Rows(), R("REC"));
  if (rec < 0) return -1;
  f4assign_long(R("REC"), rec);
  return 0;
}

// The "PENSJA DLA" window: the list number and month; false when left
// with another key than Enter or F2.
bool AskListAndMonth(PayrollListState* st) {
  int list = st->listNumber, month = st->month;
  char surname[32], first[20];
  std::snprintf(surname, sizeof surname, "%.30s", FieldText(E("NAZ")).c_str());
  std::snprintf(first, sizeof first, "%.17s", FieldText(E("IM1")).c_str());
  WigetDefinition controls[12];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 0, "Nazwisko -", 0, kWigetLabel);
  DefineWigetEx(1, 12, surname, 0, kWigetLabel);
  DefineWigetEx(2, 0, "Imię     -"_cp, 0, kWigetLabel);
  DefineWigetEx(2, 12, first, 0, kWigetLabel);
  DefineWigetEx(3, 0, "Nr listy -", 0, kWigetLabel);
  DefineWigetEx(3, 12, &list, 0, kWigetNumber | WigetWidth(3) | kWigetNotNegative);
  DefineWigetEx(4, 0, "Miesiąc  -"_cp, 0, kWigetLabel);
  DefineWigetEx(4, 12, &month, 0, kWigetSmall | kWigetMonth);
  const int key = RunListDialog(3, 34, 7, 46, "PENSJA DLA", controls);
  // The list number and month reach the state only on acceptance; leaving the window another way
  // keeps the former values.
  if (key != kDlgAccepted && key != kKeyEnter) return false;
  st->listNumber = list;
  st->month = month;
  return true;
}

}  // namespace

namespace {
int NewSalaryRowLocked(PayrollListState* st, DbfTable* t, DbfTable* persons);
}  // namespace

// Returns 0 with the new row appended and the table still locked. 27 means that the lock was not
// obtained, no employee was picked or the card has no birth date; -1 that the state or a table is
// absent, the window was left or the append failed.
int NewSalaryRow() {
  PayrollListState* st = CurrentPayrollList();
  DbfTable* t = Rows();
  DbfTable* persons = EmployeesBinding.table;
  if (!st || !t || !persons) return -1;
  // The whole add runs with the rows locked, the salary window too: a
  // second station's add, copy or posting waits until this row is stored
  // (WriteSalaryRow) or abandoned (DiscardNewSalaryRow), which let go.
  d4changed(t, 0);
  if (set_lock(t, -1) != 0) return 27;
  const int rc = NewSalaryRowLocked(st, t, persons);
  if (rc != 0) d4unlock(t);
  return rc;
}

namespace {

// The order matters: employee, then list and month, then the year's sums, which also settle the
// payment date, then the reliefs and PPK on that date, and last the tax rate, costs and deduction.
// Each stage reads what the one before it left in the state, and the row is appended only when
// filled.
int NewSalaryRowLocked(PayrollListState* st, DbfTable* t, DbfTable* persons) {
  st->componentsMarker = 0;
  st->month = date4month(get_cur_das(0));
  st->listNumber = 1;
  st->ppkPaymentMonth = 0;

  if (PickEmployee(OpenEmployeeRegisterForPick, EmployeePickFilter) != kKeyEnter) return 27;
  st->employeeRecord = static_cast<int32_t>(PersonNumber());
  if (FieldIsEmpty(E("DAU"))) {
    Uwaga(MSGID(kMsgNoBirthDate));
    return 27;
  }
  st->sickDayLimit = SickDayLimitOfCard();
  st->paymentDate[0] = 0;

  for (;;) {
    if (!AskListAndMonth(st)) return -1;
    // Cleared on each pass, so that an amount carried for a January entered first does not remain
    // when the user changes the month.
    st->employerPpkCarried = 0;
    st->ppkCarriedFromPrevious = 0;
    if (st->month == 1) CarryDecemberPpk(st);
    if (AccumulateYearToDate(st, 0) == 0) break;
  }

  d4blank(t);
  d4changed(t, 0);
  ReadCard(st->employeeRecord);
  f4assign(R("DWY"), st->paymentDate);
  st->paymentYear = date4year(st->paymentDate);
  // SKL and the payment year come before ReliefsOnDate, which reads both.
  f4assign_char(R("SKL"), Ec("GUS"));
  ReliefsOnDate(st, st->paymentDate);
  f4assign_char(R("KUM"), Ec("MKO") == 'T' ? 'N' : 'T');
  st->youngKeepsCosts = st->youthRelief && f4char(R("KUM")) == 'T';
  SetPpkRates(st, st->paymentDate);
  // When the previous month's PPK was paid now, this month's is put off likewise: May gives 6 and
  // December gives 12 % 12 + 1 = 1. A month already set by December's carry or an earlier list is
  // kept.
  if (st->ppkPaymentMonth == 0)
    st->ppkPaymentMonth = st->ppkCarriedFromPrevious ? st->month % 12 + 1 : date4month(st->paymentDate);
  WriteRe1(st);

  f4assign_long(R("KOD"), st->employeeRecord);
  f4assign(R("NAZ"), FieldText(E("NAZ")).c_str());
  f4assign(R("IMI"), FieldText(E("IM1")).substr(0, 15).c_str());
  f4assign(R("KTU"), FieldText(E("KTU")).c_str());
  // Only a warning: the row is still made, with the working time as it stands on the card.
  if (f4long(E("WY1")) < 1 || f4long(E("WY2")) < 1) Uwaga(MSGID(kMsgBadWorkingTime));
  f4assign_long(R("WY1"), f4long(E("WY1")));
  f4assign_long(R("WY2"), f4long(E("WY2")));
  st->specialConditionsJob = HasSpecialConditionsJob();
  f4assign_long(R("MIE"), st->month);
  f4assign_long(R("NRL"), st->listNumber);

  ApplyPeriodTaxSettings(st->paymentDate);
  ChooseRateAndReduction(st, false);
  ChooseCostsAndDeduction(st);
  MonthSettings(st);

  // Filling the fields marks the buffer as changed while the table still stands on an older
  // record. The mark is removed so that the new row is appended and not written over that record.
  d4changed(t, 0);
  return lock_and_append(t, NumberNewRow, nullptr) == 0 ? 0 : -1;
}

}  // namespace

// Loads the state from the stored row before it is edited. Returns 27 when there is no state or
// table, the birth date is empty or the sums cannot be read, otherwise 0.
int PrepareSalaryModify() {
  PayrollListState* st = CurrentPayrollList();
  DbfTable* t = Rows();
  if (!st || !t) return 27;
  std::memcpy(st->paymentDate, f4ptr(R("DWY")), 8);
  st->paymentDate[8] = 0;
  st->paymentYear = date4year(st->paymentDate);
  st->month = static_cast<int32_t>(Rl("MIE"));
  st->listNumber = static_cast<int32_t>(Rl("NRL"));
  st->employeeRecord = static_cast<int32_t>(Rl("KOD"));
  st->insuredBase = InsuredBaseOfRow();
  st->accidentRate = AccidentRateOfMonth(st->month);
  ReadCard(st->employeeRecord);
  if (FieldIsEmpty(E("DAU"))) {
    Uwaga(MSGID(kMsgNoBirthDate));
    return 27;
  }
  st->sickDayLimit = SickDayLimitOfCard();
  st->specialConditionsJob = HasSpecialConditionsJob();
  ReliefsOnDate(st, st->paymentDate);
  // The fourth quarter of 2019 goes by the working year and the list's
  // month, the rules of later years by the payment date.
  char ruleDate[9];
  if (WorkingYear() == 2019)
    std::snprintf(ruleDate, sizeof ruleDate, "%04d%02d01", WorkingYear(), st->month);
  else
    std::memcpy(ruleDate, st->paymentDate, 9);
  ApplyPeriodTaxSettings(ruleDate);
  ChooseRateAndReduction(st, true);
  if (st->paymentYear >= kFirstYearOfNewRules && f4double(E("OZR")) > 0) st->maternityPercent = f4double(E("OZR"));

  st->employerPpkCarried = 0;
  st->ppkCarriedFromPrevious = 0;
  if (st->month == 1) CarryDecemberPpk(st);
  if (AccumulateYearToDate(st, 1) != 0) return 27;

  // Read only after AccumulateYearToDate, which may set the payment month from an earlier list;
  // the row's own RE1 takes precedence.
  DbfField* re1 = R("RE1");
  // The two rates hold together or not at all: if either one in RE1 is 0, both become 0 and PPK is
  // off.
  st->employerPpkRate = Re1Rate(re1, 0) != 0 ? Re1Rate(re1, 5) : 0;
  st->employeePpkRate = st->employerPpkRate != 0 ? Re1Rate(re1, 0) : 0;
  st->ppkOn = st->employeePpkRate > 0 && st->employerPpkRate > 0;
  st->ppkPaymentMonth = Re1Month(re1);
  const int next = st->month % 12 + 1;
  if (st->ppkPaymentMonth == 0) st->ppkPaymentMonth = st->ppkCarriedFromPrevious ? next : date4month(st->paymentDate);
  // Only the row's own month or the one after it can be a payment month. For a December row that
  // is 12 or 1; another value falls back to the month of the payment date.
  if (st->ppkPaymentMonth != st->month && st->ppkPaymentMonth != next)
    st->ppkPaymentMonth = date4month(st->paymentDate);

  // These assignments come after the year's scan, since it returns by reloading the record and
  // would throw away changes made to the buffer earlier.
  if (st->deductionTaken) f4assign_double(R("ODL"), 0);
  if (st->costsTaken) f4assign_double(R("KUZ"), 0);
  if (WorkingYear() >= kFirstYearOfNewRules) st->minimumWage = MinimumWageOfMonth(WorkingYear(), st->month);
  return 0;
}

// Accepts a date only within the working year and the row's month, as the row would otherwise
// belong to another list. A new date can change the reliefs, so they are taken again and the whole
// row is recomputed. Returns 0 when accepted.
int PaymentDateValid(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return 1;
  PayrollListState* st = CurrentPayrollList();
  if (!st) return 0;
  char date[9];
  std::memcpy(date, static_cast<const char*>(field->data), 8);
  date[8] = 0;
  if (date4year(date) != WorkingYear() || date4month(date) != st->month) {
    Uwaga(MSGID(kMsgOutsideMonth));
    return -1;
  }
  std::memcpy(st->paymentDate, date, 9);
  st->sickDayLimit = SickDayLimitOfCard();
  ReliefsOnDate(st, date);
  if (st->mode == 0) SetPpkRates(st, date);
  // Without this flag the calculation steps would leave a stored row untouched and the new date
  // would have no effect on the amounts.
  st->recalculateInModify = 1;
  RecalculateSalary();
  RedrawInputFields();
  return 0;
}

int WriteSalaryRow() {
  DbfTable* t = Rows();
  DbfTable* components = SalaryComponentsBinding.table;
  PayrollListState* st = CurrentPayrollList();
  if (st) st->sickDayLimit = PayrollParams.integer[kParamSickDays];
  if (!t) return -1;
  const int32_t row = d4recno(t);
  // The row is written under its lock, waiting (with the locking window)
  // while another station holds the rows, for example in its own add.  A
  // wait the user gave up stores nothing and keeps the row as typed, to be
  // saved again with F2 or discarded with Esc; only a failed write takes
  // the row and its components away.
  const int lock = components ? set_lock(components, -1) : 0;
  if (lock == kLockGivenUp) return -1;
  int written = -1;
  if (lock == 0) {
    written = write_and_unlock(t);
    if (components) d4unlock(components);
  }
  if (written == 0) return 0;
  if (written == kLockGivenUp) return -1;
  // The components go first, so that none remain pointing to a deleted salary. The changed flag is
  // cleared before the row is read again, so the buffer that failed to be written is not tried
  // once more on the move.
  if (DeleteSalaryComponents() == 0) {
    d4changed(t, 0);
    if (go_and_lock(t, row) == 0) {
      d4delete(t);
      write_and_unlock(t);
    }
  }
  return -1;
}

// Deletes the row appended by NewSalaryRow and gives back the lock taken there. The browse's empty
// flag is 0 only during the deletion and is then restored; edits not yet written are dropped.
int DiscardNewSalaryRow() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Rows();
  if (!b || !t) return 0;
  const uint8_t empty = b->empty;
  b->empty = 0;
  d4changed(t, 0);
  browse_skasuj(0);
  b->empty = empty;
  // The add's hold on the rows ends with the abandoned row.
  d4unlock(t);
  return 0;
}

namespace {

// The row and its components when the change began.
struct SalaryBeforeModify {
  bool active = false;
  int32_t row = 0;
  long number = 0;  // REC, the components' REK
  std::string image;
  std::vector<std::pair<int32_t, std::string>> components;  // record numbers and images, deleted ones too
};
// Holds one change at a time: a new RememberSalaryBeforeModify replaces the former copy, and an
// inactive one makes the restoring do nothing.
SalaryBeforeModify g_before;

// The image is the raw record with its deletion mark, so copying it back also revives a component
// deleted during the change.
std::string RecordImage(DbfTable* t) { return std::string(d4record(t), d4record_width(t)); }

// The record numbers of the components of the row `number`; the table's
// tag is kept.
std::vector<int32_t> ComponentRecordsOf(DbfTable* c, long number) {
  std::vector<int32_t> out;
  DbfTag* tag = d4tag_selected(c);
  DbfField* rek = BoundField(&SalaryComponentsBinding, "REK");
  // A result of 2 means the seek stopped after the place of the key; the REK test then ends the
  // loop if the record belongs to another salary. The numbers are collected first because callers
  // jump between records, which would upset a running skip.
  for (int rc = SeekComponentsBySalaryRow(number); rc == 0 || rc == 2; rc = d4skip(c, 1)) {
    if (d4eof(c) || f4long(rek) != number) break;
    out.push_back(d4recno(c));
  }
  d4tag_select(c, tag);
  return out;
}

}  // namespace

void RememberSalaryBeforeModify() {
  DbfTable* t = Rows();
  DbfTable* c = SalaryComponentsBinding.table;
  g_before = SalaryBeforeModify{};
  if (!t) return;
  g_before.active = true;
  g_before.row = d4recno(t);
  g_before.number = Rl("REC");
  g_before.image = RecordImage(t);
  if (!c) return;
  const int32_t at = d4recno(c);
  for (int32_t r : ComponentRecordsOf(c, g_before.number))
    if (d4go(c, r) == 0) g_before.components.emplace_back(r, RecordImage(c));
  // Reading the images moved the components table, so its position is put back if that record
  // still exists.
  if (at >= 1 && at <= d4reccount(c)) d4go(c, at);
}

void ForgetSalaryBeforeModify() { g_before = SalaryBeforeModify{}; }

int RestoreSalaryAfterDecline() {
  DbfTable* t = Rows();
  DbfTable* c = SalaryComponentsBinding.table;
  if (!g_before.active || !t) return 0;
  // The copy is taken and the global cleared at once, so a second call finds nothing to restore
  // and cannot undo later work.
  const SalaryBeforeModify before = g_before;
  g_before = SalaryBeforeModify{};
  // The components first, under the table's lock: each one as it was, and
  // those added since deleted.
  if (c && set_lock(c, -1) == 0) {
    auto restore = [c](int32_t r, const std::string& image) {
      // A component equal to its image is not written, so only those really changed, or deleted
      // meanwhile, cost a write.
      if (d4go(c, r) != 0 || RecordImage(c) == image) return;
      std::memcpy(d4record(c), image.data(), image.size());
      d4changed(c, 1);
      d4write(c, r);
    };
    for (const auto& [r, image] : before.components) restore(r, image);
    for (int32_t r : ComponentRecordsOf(c, before.number)) {
      bool known = false;
      // A component whose record number was not remembered was added during the change and is
      // deleted; one already deleted is left alone.
      for (const auto& kept : before.components) known = known || kept.first == r;
      if (known || d4go(c, r) != 0 || d4deleted(c)) continue;
      d4delete(c);
      d4write(c, r);
    }
    d4flush(c);
    d4unlock(c);
  }
  // The row as it was stored, where the window wrote it on the way.
  d4changed(t, 0);
  // The record is read again from the table first, so the comparison is with what was stored and
  // not with what was typed. Nothing is written if the window never saved the row.
  if (d4go(t, before.row) == 0 && RecordImage(t) != before.image) {
    std::memcpy(d4record(t), before.image.data(), before.image.size());
    d4changed(t, 1);
    if (d4write(t, before.row) == 0) d4flush(t);
  }
  return 0;
}

// A stored salary changes the advance differences of the employee's later rows, so these are
// rebuilt. The parameters are loaded again because ApplyPeriodTaxSettings put the figures of one
// payment date into the shared PayrollParams.
int RefreshAfterSalaryWrite() {
  if (Rows()) AccumulateAdvanceDifference(Rl("KOD"));
  LoadPayrollParameters();
  return 0;
}

// Works on the current employee card, so the card must already stand on the right person.
int EmployerPaidSickDayLimit() { return SickDayLimitOfCard(); }
