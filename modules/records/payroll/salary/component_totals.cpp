// The component totals (see component_totals.h).
#include "modules/records/payroll/salary/component_totals.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "common/decl/payroll_params.h"
#include "common/decl/rep_writers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

// Adds the components of one salary row into the totals of the current payroll list, works out
// what an absence takes off the pay, and counts sick days and hours. SumSalaryComponents clears
// the row totals, walks the row's components and hands each live record to AddComponentToSums,
// which sorts the amount by code and flags. Both walks move the shared components table. The
// sick-day count puts the table back as it was, while SumSalaryComponents leaves it where its walk
// ended.
enum : unsigned { kMsgBadComponent = 11, kMsgSumFailed = 13, kMsgZeroWorkingTime = 20 };
enum : int { kMinimumWage = 55 };
constexpr double kD510Taxed = 0.7, kD510Untaxed = 0.3;
constexpr int kDaysOfAMonth = 30;

DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
std::string Code(DbfField* f) { return std::string(f4ptr(f), f4len(f)); }

// The code lists are compared through the component code table.
bool InList(const std::string& code, std::initializer_list<const char*> list) {
  // A code missing from the table is refused here; otherwise two unknown codes with negative
  // indexes could pass as equal.
  const int index = AbsenceCodeIndex(code.c_str());
  if (index < 0) return false;
  for (const char* member : list)
    if (AbsenceCodeIndex(member) == index) return true;
  return false;
}
// D520 and D521 stand outside the code table.
bool Is(const std::string& code, const char* text) { return code.compare(0, 4, text) == 0; }

const std::initializer_list<const char*> kSickPay = {"S331", "S333", "S335", "S399"};
// The benefit lists overlap on purpose of the sums: S311 stands in this one and in the next three,
// so a single S311 amount goes into four separate totals.
const std::initializer_list<const char*> kOffsetBenefits = {
    "S211", "S212", "S214", "S215", "S216", "S311", "S312", "S313", "S314", "S315", "S316", "S317", "S318",
    "S319", "S320", "S321", "S322", "S323", "S324", "S337", "S338", "S350", "S325", "S326", "S327", "S328",
    "S398", "S329", "S339", "S340"};
const std::initializer_list<const char*> kExemptBenefits = {"S311", "S337", "S338", "S319", "S327", "S339", "S340"};
const std::initializer_list<const char*> kRefundBenefits = {
    "S211", "S212", "S215", "S311", "S312", "S313", "S314", "S315", "S316", "S317", "S318", "S319", "S320",
    "S321", "S322", "S323", "S324", "S337", "S338", "S325", "S326", "S327", "S328", "S398", "S329", "S339",
    "S340"};
const std::initializer_list<const char*> kPayerFeeBenefits = {
    "S211", "S212", "S215", "S311", "S312", "S313", "S315", "S316", "S317", "S321", "S323", "S337", "S338",
    "S319", "S320", "S325", "S326", "S327", "S328", "S398", "S329", "S339", "S340"};
const std::initializer_list<const char*> kHourlyAbsences = {"P111", "P112", "P121", "P122", "P151", "P152", "P999"};
const std::initializer_list<const char*> kDailyAbsences = {
    "P155", "P311", "P312", "P313", "P314", "P321", "P322", "P331", "P332", "P333", "P334",
    "P319", "P325", "P327", "P398", "P399", "P337", "P338"};
// S335 is in kSickPay but not here, so its pay is summed while its days are not counted.
const std::initializer_list<const char*> kCountedSickDays = {"S331", "S333", "S399"};

double r2(double x) { return ROUND(x, 2); }

// The employee's monthly pay for the absence: the hourly rate over the
// month's hours, the pay of the card, or the minimum wage, by the fraction.
double MonthlyPay(double monthHours, double fraction, bool hourly) {
  if (hourly) return f4double(E("STG")) * monthHours * fraction;
  // BRG is taken whole; only the hourly pay and the minimum wage are scaled by the fraction.
  return f4char(E("CPM")) == 'N' ? f4double(E("BRG")) : PayrollParams.value[kMinimumWage] * fraction;
}

// A blank date gives 0, which callers must test before subtracting.
long DayNumber(DbfField* f) {
  const char* p = f4ptr(f);
  if (!p || p[0] == ' ' || p[0] == 0) return 0;
  return date4long(p);
}

// The four totals of a benefit or deduction by its tax and insurance flags.
void AddByFlags(double a, bool taxed, bool insured, double* taxedTotal, double* taxedInsured, double* untaxedTotal,
                double* untaxedInsured) {
  *(taxed ? taxedTotal : untaxedTotal) += a;
  // An insured amount is added a second time here, so the insured total is a part of the taxed or
  // untaxed total, not a remainder beside it.
  if (insured) *(taxed ? taxedInsured : untaxedInsured) += a;
}

}  // namespace

void ClearComponentSums() {
  PayrollListState* st = CurrentPayrollList();
  if (!st) return;
  ComponentTotals& t = st->totals;
  // These three totals run on across rows, so they are carried over the reset. A new field of
  // ComponentTotals is cleared per row unless it is saved here too.
  const double refund = t.benefitsRefundTotal, fee = t.payerFeeBaseTotal, s502 = t.s502Total;
  t = ComponentTotals{};
  t.benefitsRefundTotal = refund;
  t.payerFeeBaseTotal = fee;
  t.s502Total = s502;
}

void AddComponentToSums() {
  PayrollListState* st = CurrentPayrollList();
  if (!st) return;
  ComponentTotals& t = st->totals;
  const std::string code = Code(C("KGS"));
  const double a = f4double(C("KWO"));
  const bool taxed = f4char(C("POD")) == 'T', insured = f4char(C("ZUS")) == 'T';
  const bool paid = f4char(C("PLC")) == 'T';
  switch (code.empty() ? ' ' : code[0]) {
    case 'D':
      // D510 is split by fixed shares whatever its flags say: 1000 adds 700 to dpi and dzp, 300 to
      // dni and dzn, and the whole 1000 to mob. The special codes must be tested before the taxed
      // flag, or they would fall into the general totals.
      if (Is(code, "D510")) {
        t.dpi += r2(kD510Taxed * a);
        t.dzp += r2(kD510Taxed * a);
        t.dni += r2(kD510Untaxed * a);
        t.dzn += r2(kD510Untaxed * a);
        t.mob += a;
      } else if (Is(code, "D520")) {
        t.zer += a;
      } else if (Is(code, "D511")) {
        t.vdi += a;
      } else if (Is(code, "D512")) {
        t.zak += a;
        // zaw is the part of zak whose component is marked as paid.
        if (paid) t.zaw += a;
      } else if (Is(code, "D521")) {
        t.pzw += a;
      } else if (taxed) {
        t.dpi += a;
        // A taxed addition counts in pfp when it is not paid out; D507 and D508 count there even
        // when marked as paid.
        if (!paid || Is(code, "D507") || Is(code, "D508")) t.pfp += a;
        if (insured) t.dzp += a;
      } else {
        t.dni += a;
        if (insured) t.dzn += a;
      }
      break;
    case 'S':
      AddByFlags(a, taxed, insured, &t.spi, &t.szp, &t.sni, &t.szn);
      if (InList(code, kSickPay)) t.wzc += a;
      if (InList(code, kOffsetBenefits)) t.odb += a;
      if (InList(code, kExemptBenefits)) t.zzw += a;
      if (InList(code, kRefundBenefits)) t.benefitsRefundTotal += a;
      if (InList(code, kPayerFeeBenefits)) t.payerFeeBaseTotal += a;
      if (InList(code, {"S502"})) t.s502Total += a;
      break;
    case 'P':
      AddByFlags(a, taxed, insured, &t.ppi, &t.pzp, &t.pni, &t.pzn);
      break;
    default:
      Uwaga(MSGID(kMsgBadComponent));
      break;
  }
}

int SumSalaryComponents(long row, int32_t* found) {
  // Clearing comes first so the row totals hold this row alone. The three kept totals still grow,
  // so summing the same row twice adds its benefits to them twice.
  ClearComponentSums();
  if (found) *found = 0;
  DbfTable* t = SalaryComponentsBinding.table;
  if (!t) return -1;
  int rc = SeekComponentsBySalaryRow(row);
  if (rc < 0) return -1;
  DbfField* rek = C("REK");
  // A seek result of 2 means it stopped on a later key; the row test below then ends the walk at
  // once with found still 0.
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(rek) != row) return 0;
    // The continue still runs the skip in the loop header, and a row with only deleted components
    // reports found as 0.
    if (d4deleted(t)) continue;
    if (found) *found = 1;
    AddComponentToSums();
  }
  return rc < 0 ? -1 : 0;
}

void AbsenceReductionAmount(int month, const char* code, double hours, double days, double* result,
                            double monthHours) {
  const long wy1 = f4long(R("WY1")), wy2 = f4long(R("WY2"));
  // Both must be non-zero: WY2 divides here, and the hourly branch divides again by the fraction.
  if (wy1 == 0 || wy2 == 0) {
    Uwaga(MSGID(kMsgZeroWorkingTime));
    return;
  }
  const double fraction = static_cast<double>(wy1) / static_cast<double>(wy2);
  const bool hourly = f4char(E("CZG")) == 'T';
  const std::string c = code ? code : "";
  // Stays 0 for a code in neither list, and that 0 is written to the result.
  double amount = 0;
  if (InList(c, kHourlyAbsences)) {
    double cap = 0;
    if (hourly) {
      cap = f4double(E("STG")) * monthHours * fraction;
      amount = f4double(E("STG")) * hours;
    } else if (monthHours > 0) {
      cap = MonthlyPay(monthHours, fraction, false);
      // The month's pay is spread over the employee's own hours: pay 4000, 160 month hours and
      // fraction 0.5 give 80 hours, so 8 hours of absence cost 400.
      amount = hours * cap / (monthHours * fraction);
    }
    // The cap keeps the reduction from exceeding the month's pay when more hours are entered than
    // the month holds.
    amount = MniejszaWartosc(amount, cap);
  } else if (InList(c, kDailyAbsences)) {
    const double pay = MonthlyPay(monthHours, fraction, hourly);
    const int monthDays = DaysOfMonth(EnvCurrent()->workingYear, month);
    // A whole calendar month takes the whole pay, other spans count in thirtieths: with pay 3000,
    // 10 days cost 1000, and 28 days of a 28-day February cost 3000 instead of 2800.
    amount = static_cast<int>(days) == monthDays ? pay : MniejszaWartosc(pay * days / kDaysOfAMonth, pay);
  }
  *result = amount;
}

int CountSickDaysAndHoursUpTo(long employee, long month, bool skipCurrent, int32_t* hours, int32_t* days) {
  *hours = 0;
  *days = 0;
  DbfTable* t = SalaryComponentsBinding.table;
  if (!t) return -1;
  const uint32_t width = d4record_width(t);
  // The walk overwrites the record buffer, which may hold values not yet stored, so its bytes are
  // copied first.
  const std::string saved(d4record(t), width);
  const int32_t current = d4recno(t);
  // A number outside the table's range means the buffer is no stored record, so there is nothing
  // to leave out or to go back to.
  const bool stored = current >= 1 && current <= d4reccount(t);
  DbfTag* tag = d4tag_selected(t);
  // With the changed flag set, moving to another record would write the edited buffer to disk.
  d4changed(t, 0);
  int rc = SeekComponentsByEmployeeMonth(employee, 1);
  int result = rc < 0 ? rc : 0;
  for (; result == 0 && (rc == 0 || rc == 2); rc = d4skip(t, 1)) {
    // The records must be in employee and month order, as the first one of another employee or a
    // later month ends the count.
    if (d4eof(t) || f4long(C("KOD")) != employee || f4long(C("MIE")) > month) break;
    if (d4deleted(t) || (skipCurrent && stored && d4recno(t) == current)) continue;
    if (Code(C("KZU")).compare(0, 2, "12") == 0) *hours += static_cast<int32_t>(f4long(C("ILG")));
    if (InList(Code(C("KGS")), kCountedSickDays)) {
      const long from = DayNumber(C("DOD")), to = DayNumber(C("DDO"));
      // Both end days count: the 3rd to the 7th is 5 days. A component lacking either date adds
      // none.
      if (from > 0 && to > 0) *days += static_cast<int32_t>(to - from + 1);
    }
  }
  if (rc < 0) result = rc;
  // The order matters: the tag first, then the record, and the saved bytes last, because d4go
  // reloads the buffer.
  d4tag_select(t, tag);
  if (stored) d4go(t, current);
  std::memcpy(d4record(t), saved.data(), width);
  d4changed(t, 0);
  if (result < 0) Uwaga(MSGID(kMsgSumFailed));
  return result;
}

int CountPriorSickDaysAndHours(int32_t* hours, int32_t* days) {
  if (!SalaryComponentsBinding.table) {
    *hours = *days = 0;
    return -1;
  }
  // Employee and month come from the current buffer and are passed by value, so they stay fixed
  // while the walk moves the table.
  return CountSickDaysAndHoursUpTo(f4long(C("KOD")), f4long(C("MIE")), true, hours, days);
}
