// The averages of pay of a month (see month_average.h).
#include "modules/records/payroll/averages/month_average.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/decl/payroll_params.h"
#include "common/tables/catalogue.h"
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
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/components/benefit_calculation.h"
#include "modules/records/payroll/components/component_code_rules.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/working_calendar.h"
#include "platform/keys.h"

namespace {

// Both are indexes into PayrollParams.value, read through P(), not amounts.
constexpr int kForecastWage = 23, kCeiling = 54;

// These four helpers reach the fields of the record their table stands on at that moment, so a
// seek or skip changes what they read.
DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
DbfField* V(const char* name) { return BoundField(&PayAveragesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* K(const char* name) { return BoundField(&ContractsBinding, name); }
// The text is copied because f4ptr points into the record buffer, which the next move overwrites.
// The copy keeps the field's full width with its trailing blanks; a null field gives an empty
// string.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
char Flag(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
// A look at the first character is enough for a CCYYMMDD date, as an empty one is stored as
// blanks.
bool Blank(const std::string& date) { return date.empty() || date[0] == ' ' || date[0] == 0; }
double P(int key) { return PayrollParams.value[key]; }
double r2(double x) { return ROUND(x, 2); }
double Vd(const char* name) { return f4double(V(name)); }
long Vl(const char* name) { return f4long(V(name)); }
void SetV(const char* name, double v) { f4assign_double(V(name), v); }

// The month's data gathered from the salaries and the contracts.
struct MonthData {
  double monthly = 0, deductions = 0, nonAverage = 0, overtime = 0, quarterly = 0, annual = 0, contracts = 0;
  std::string quarterFrom, quarterTo, yearFrom, yearTo;
  // D511 and D520 share the second sum. If either sum is positive, CollectMonth works out
  // `limited`.
  double d510 = 0, d511 = 0;
  int absenceDays = 0;
  long wy1 = 0, wy2 = 0;
  // One walk that ends without an error sets `searched`, even if it found no rows; an error in
  // either walk sets `failed`. The two can therefore both be true.
  bool searched = false;
  bool failed = false;
  char benefitMonth = 'N';
  // Stays 0 without D510, D511 or D520 amounts, and DOM then takes `monthly`.
  double limited = 0;
};

// Codes are compared at a width of four, so "D31" matches "D31 " but not "D310".
bool Is(const std::string& code, const char* c) {
  std::string p(c);
  p.resize(4, ' ');
  return code == p;
}

// Adds the current component to the sums. The first letter and the ZUS and SRE flags choose the
// sum, and some D codes have a fixed place whatever their ROD says.
void Count(MonthData& d, bool mayPayBenefits) {
  const std::string code = Text(C("KGS"));
  const double kwo = f4double(C("KWO"));
  const char letter = code.empty() ? ' ' : code[0];
  const bool zus = Flag(C("ZUS")) == 'T', average = Flag(C("SRE")) == 'T';
  // These sums ignore the flags and are taken besides the sorting below, so the same amount may
  // also enter `monthly` or another sum.
  if (Is(code, "D510")) d.d510 += kwo;
  if (Is(code, "D511") || Is(code, "D520")) d.d511 += kwo;
  if (letter == 'D' && zus && average) {
    if (Is(code, "D121") || Is(code, "D122") || Is(code, "D123")) {
      d.overtime += kwo;
    } else if (Is(code, "D221")) {
      d.quarterly += kwo;
      // Amounts of several such rows add up, but the period kept is that of the last row read.
      d.quarterFrom = Text(C("DOD"));
      d.quarterTo = Text(C("DDO"));
    } else if (Is(code, "D31")) {
      d.annual += kwo;
      d.yearFrom = Text(C("DOD"));
      d.yearTo = Text(C("DDO"));
    } else if (Is(code, "D32") || Is(code, "D501") || Is(code, "D505")) {
      d.monthly += kwo;
    } else {
      // For the remaining codes ROD decides: 2 is quarterly, 3 is annual and any other value is
      // monthly.
      const long kind = f4long(C("ROD"));
      if (kind == 2) d.quarterly += kwo;
      else if (kind == 3) d.annual += kwo;
      else d.monthly += kwo;
    }
  } else if (letter == 'D' && zus) {
    d.nonAverage += kwo;
  } else if (letter == 'P' && zus && average) {
    d.deductions += kwo;
    if (HasRule(code.c_str(), kRuleAverageAbsenceDays)) d.absenceDays += static_cast<int>(f4long(C("ILD")));
  }
  // Tested for whatever code reaches this point, regardless of letter and flags. Once set to 'T'
  // the mark is not taken back by later rows.
  if (HasRule(code.c_str(), kRuleBenefitMonth) ||
      (!mayPayBenefits && HasRule(code.c_str(), kRuleBenefitMonthWithoutRight)))
    d.benefitMonth = 'T';
}

// The components of the employee's salary of `salaryMonth` of `year` that
// belong to month m of year Y.
void WalkSalary(MonthData& d, long employee, int salaryMonth, int year, int m, int y, bool own, bool mayPay) {
  const int working = EnvCurrent()->workingYear;
  // The working year's table is asked for with 0, another year's by its number.
  YearTableUse table(&SalaryComponentsBinding, [year, working] {
    return OpenSalaryComponentsTable(year == working ? 0 : year, 0, 0);
  });
  if (!table.ok()) {
    d.failed = true;
    return;
  }
  DbfTable* t = SalaryComponentsBinding.table;
  int rc = SeekComponentsByEmployeeMonth(employee, salaryMonth);
  if (rc < 0) {
    d.failed = true;
    return;
  }
  // A seek result of 2 means the table stands on the next greater key, so the test below must
  // confirm the employee and month. The walk ends at the first row of another key, which relies on
  // the index order.
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(C("KOD")) != employee || f4long(C("MIE")) != salaryMonth) break;
    if (d4deleted(t)) continue;
    const std::string code = Text(C("KGS")), dod = Text(C("DOD"));
    const char letter = code.empty() ? ' ' : code[0];
    const bool inMonth = !Blank(dod) && date4year(dod.c_str()) == y && date4month(dod.c_str()) == m;
    bool counts = false;
    // S and P rows, and D rows with ROD 1, go by their DOD date; other D rows go by the salary
    // they are in. For March, a P row dated 20 March counts even from April's salary, while a D
    // row with ROD 2 counts just from March's own.
    if (letter == 'S' || letter == 'P' || (letter == 'D' && f4long(C("ROD")) == 1)) counts = inMonth;
    else if (letter == 'D') counts = own;
    if (counts) Count(d, mayPay);
  }
  // Reaching the end of the table gives a positive code and is a normal end; a negative one is an
  // error.
  if (rc < 0) d.failed = true;
  else d.searched = true;
}

bool CollectMonth(MonthData& d, long employee, int m, int y) {
  d = MonthData{};
  d.wy1 = f4long(E("WY1"));
  d.wy2 = f4long(E("WY2"));
  // Without the taxpayer table, or with PLS other than 'N', the right to pay benefits is assumed.
  DbfField* pls = TaxpayerBinding.table ? BoundField(&TaxpayerBinding, "PLS") : nullptr;
  const bool mayPay = !pls || Flag(pls) != 'N';
  WalkSalary(d, employee, m, y, m, y, true, mayPay);
  // The next month's salary may hold rows dated in this month. After December the step leads to
  // January of the next year, so this walk can open another year's table.
  int ny = y, nm = m;
  MonthStep(&ny, &nm, 1);
  WalkSalary(d, employee, nm, ny, m, y, false, mayPay);
  if (d.d510 + d.d511 > 0) {
    // With a forecast wage of 4000, t of 6000 and 2500 in the two sums, 3500 would remain, so the
    // result is raised to 4000. A t of 3000 is not above the wage and stays 3000.
    const double t = d.monthly + d.quarterly + d.annual + d.overtime - d.deductions;
    d.limited = t > P(kForecastWage) ? std::max(P(kForecastWage), std::max(0.0, t - d.d510 - d.d511)) : t;
  }
  // The contracts settled in the month.
  const int working = EnvCurrent()->workingYear;
  YearTableUse contracts(&ContractsBinding, [y, working] { return OpenContractsTable(y == working ? 0 : y, 0); });
  if (!contracts.ok()) return true;
  DbfTable* k = ContractsBinding.table;
  int rc = SeekContractByEmployee(employee);
  for (; rc == 0 || rc == 2; rc = d4skip(k, 1)) {
    if (d4eof(k) || f4long(K("KOD")) != employee) break;
    if (d4deleted(k)) continue;
    const std::string dar = Text(K("DAR"));
    // A contract belongs to the month of its DAR date, and its gross BRU is added.
    if (!Blank(dar) && date4year(dar.c_str()) == y && date4month(dar.c_str()) == m) d.contracts += f4double(K("BRU"));
  }
  if (rc < 0) {
    Alarm("Błąd sumowania umów !"_cp);
    return false;
  }
  return true;
}

// Each contribution is rounded before adding, which can differ from rounding the total: three
// rates of 10% on 10.24 give 3 x 1.02 = 3.06, not 3.07.
double Contributions(double v, double r1, double r2_, double r3) {
  return r2(r1 * v) + r2(r2_ * v) + r2(r3 * v);
}

// The rows of the months of a period (CCYYMMDD to CCYYMMDD) summed: the
// working and the worked days.  False when the user gave up at a missing
// month; a missing month agreed to clears the sums.
bool PeriodDays(long employee, const std::string& from, const std::string& to, long* idr, long* idp) {
  *idr = *idp = 0;
  // An empty period gives zero days and success; the caller then leaves the addition unscaled.
  if (Blank(from) || Blank(to)) return true;
  DbfTable* t = PayAveragesBinding.table;
  // The seeks below move the table, so the caller's record is remembered and restored at the end.
  const int32_t current = d4recno(t);
  int y = date4year(from.c_str()), m = date4month(from.c_str());
  const int ty = date4year(to.c_str()), tm = date4month(to.c_str());
  bool ok = true, first = true;
  // The guard bounds the walk at 240 months, whatever end date the row holds.
  for (int guard = 0; (y < ty || (y == ty && m <= tm)) && guard < 240; ++guard) {
    if (SeekAverageByEmployeeMonth(employee, y, m) == 0) {
      *idr += f4long(V("IDR"));
      *idp += f4long(V("IDP"));
    } else {
      char text[64];
      int answer;
      if (first) {
        std::snprintf(text, sizeof text, "Brak średniej dla %2i/%4i"_cp, m, y);
        answer = MessageWindow(kMwQuestion | kMwYesEsc, text, "Czy liczyć podstawę przyjmując, że"_cp,
                               "ilość dni przepracowanych = ilość dni roboczych ?"_cp, nullptr);
      } else {
        SeekAverageRowWithWarning(employee, y, m);
        answer = MessageWindow(kMwQuestion | kMwYesEsc, "Czy liczyć podstawę przyjmując, że"_cp,
                               "ilość dni przepracowanych = ilość dni roboczych ?"_cp, nullptr);
      }
      // Esc makes the caller stop with -1. Any other answer clears the days gathered so far, with
      // the same effect as an empty period.
      if (answer == kKeyEsc) ok = false;
      *idr = *idp = 0;
      break;
    }
    first = false;
    MonthStep(&y, &m, 1);
  }
  d4go(t, current);
  return ok;
}

// The sum of the contribution base of the year's rows from January to
// `last`; false on a table error.
bool YearBase(long employee, int year, int last, double* sum) {
  *sum = 0;
  DbfTable* t = PayAveragesBinding.table;
  const int32_t current = d4recno(t);
  // With `last` 0, as for the month before January, the loop does not run and the sum is 0. Months
  // without a row add nothing.
  for (int m = 1; m <= last; ++m) {
    const int rc = SeekAverageByEmployeeMonth(employee, year, m);
    if (rc < 0) return false;
    if (rc == 0)
      *sum += Vd("DOM") - Vd("POM") + Vd("DNP") + Vd("DOK") + Vd("DOR") + Vd("DUZ") + Vd("DGN");
  }
  d4go(t, current);
  return true;
}

}  // namespace

// Works in stages: the row's amounts are gathered and stored, or taken as typed; then the ceiling
// state is settled, the days of the additions' periods are summed, and contributions and net
// amounts are written. Returns 0, or -1 when a stage fails or the user gives up.
int ComputeMonthAverage(long employee, int month, int year, bool asTyped) {
  TableUse averages(&PayAveragesBinding, [] { return OpenPayAveragesTable(0); });
  DbfTable* t = PayAveragesBinding.table;
  DbfTable* persons = EmployeesBinding.table;
  if (!averages.ok() || !t || !persons) return -1;
  // Must come first, since all the E() reads below use the employee's current record.
  if (GoToPerson(employee) != 0) return -1;
  int32_t rec;
  if (asTyped) {
    // The row's own amounts: only what is computed from them.
    if (SeekAverageByEmployeeMonth(employee, year, month) != 0) return -1;
    rec = d4recno(t);
    // A monthly amount typed over the limited one of the components.
    if (Vd("RE2") > 0 && Vd("RE2") != Vd("DOM")) {
      if (set_lock(t, rec) != 0) return -1;
      SetV("RE2", 0);
      const int written = d4write(t, rec);
      d4unlock(t);
      if (written != 0) return -1;
    }
  } else {
    MonthData d;
    if (!CollectMonth(d, employee, month, year)) return -1;
    if (d.failed && !d.searched) {
      // Both searches failed: the month's row, maybe corrected by hand, is
      // not rewritten with pay of nothing.
      char period[32];
      std::snprintf(period, sizeof period, "za okres %d/%d", month, year);
      const std::string name = std::string(FldQStr(E("NAZ"), kQsTrimRight)) + " " + FldQStr(E("IM1"), kQsTrimRight);
      MessageWindow(kMwInfo, "Brak składników pensji dla -"_cp, name.c_str(), period, nullptr);
      return -1;
    }
    const int working = EnvCurrent()->workingYear;
    if (PayrollYearParams(year) != 0) return -1;
    // The calendar has to be read between the two calls: the second goes back to the working year,
    // before P() is used for the new row's rates.
    const int monthDays = PayrollCalendarData.daysOfMonth[month];
    PayrollYearParams(working);

    // The row: found, or a new one with its keys, names and rates.
    const bool found = SeekAverageByEmployeeMonth(employee, year, month) == 0;
    if (!found) {
      // Clears the buffer so that nothing of the row last read gets into the new one.
      d4blank(t);
      f4assign_long(V("KOD"), employee);
      f4assign_long(V("ROK"), year);
      f4assign_long(V("MIE"), month);
      f4assign(V("NAZ"), Text(E("NAZ")).c_str());
      f4assign(V("IM1"), Text(E("IM1")).c_str());
      // The rates are set in a new row alone; a row that was found keeps its own, including ones
      // corrected by hand.
      SetV("SSE", P(47));
      SetV("SSR", P(49));
      SetV("SSC", P(51));
    }
    f4assign_char(V("CCW"), d.benefitMonth);
    const double dom = d.limited > 0 ? d.limited : d.monthly;
    SetV("DOM", dom);
    SetV("RE2", d.limited);
    // Capped at DOM, so that DOM - POM cannot go below zero: deductions of 500 against 300 are
    // stored as 300.
    SetV("POM", std::min(d.deductions, dom));
    SetV("DNP", d.nonAverage);
    f4assign_long(V("WY1"), d.wy1);
    f4assign_long(V("WY2"), d.wy2);
    long idr = monthDays;
    // Multiplication comes first because the division is in integers: 21 days at 3/4 give 63 / 4 =
    // 15, whereas 3 / 4 alone would be 0.
    if (d.wy2 != 0 && d.wy2 != d.wy1) idr = monthDays * d.wy1 / d.wy2;
    f4assign_long(V("IDR"), idr);
    f4assign_long(V("IDP"), std::max(0L, idr - d.absenceDays));
    SetV("DGN", d.overtime);
    SetV("DOK", d.quarterly);
    // Eight blanks make an empty date, which PeriodDays takes as no period, and clear a period
    // left from an earlier calculation.
    f4assign(V("DKO"), d.quarterFrom.empty() ? "        " : d.quarterFrom.c_str());
    f4assign(V("DKD"), d.quarterTo.empty() ? "        " : d.quarterTo.c_str());
    SetV("DOR", d.annual);
    f4assign(V("DRO"), d.yearFrom.empty() ? "        " : d.yearFrom.c_str());
    f4assign(V("DRD"), d.yearTo.empty() ? "        " : d.yearTo.c_str());
    SetV("DUZ", d.contracts);
    if (!found) {
      set_pass_inf(0, V("INF"));
      // The assignments marked the buffer as changed; clearing the mark keeps the library from
      // writing it over the record the table stood on.
      d4changed(t, 0);
      if (lock_and_append(t, [](int) { return 0; }, nullptr) != 0) return -1;
      rec = d4recno(t);
    } else {
      rec = d4recno(t);
      if (set_lock(t, rec) != 0) return -1;
      const int written = d4write(t, rec);
      d4unlock(t);
      if (written != 0) return -1;
    }
  }

  // The ceiling of the year (a row typed as past it stays so).
  const bool typedPast = asTyped && Flag(V("PMA")) == 'T';
  char state = 'N';
  // The state carries over from the previous month's row of the same year; January starts from
  // 'N'.
  if (month > 1 && SeekAverageByEmployeeMonth(employee, year, month - 1) == 0) state = Flag(V("PMA"));
  if (state != 'T') state = 'N';
  d4go(t, rec);
  if (typedPast) state = 'T';
  const char pma = Flag(E("PMA"));
  const std::string dpm = Text(E("DPM"));
  // The employee's own mark counts from the month of DPM within that year: with 20240501, May 2024
  // is past the ceiling and April is not.
  if (state == 'N' && (pma == '1' || pma == '2' || pma == '3') && !Blank(dpm) && date4year(dpm.c_str()) == year &&
      date4month(dpm.c_str()) <= month)
    state = 'T';
  // 'A' is a month below the ceiling, 'B' the month that crosses it and 'C' a month already past
  // it.
  char set = state == 'T' ? 'C' : 'A';
  double before = 0;
  if (state != 'T') {
    double upTo = 0;
    // YearBase reads stored rows, so this month's amounts must have been written before this
    // point. `before` leaves this month out.
    if (!YearBase(employee, year, month, &upTo) || !YearBase(employee, year, month - 1, &before)) return -1;
    d4go(t, rec);
    if (upTo > P(kCeiling)) {
      state = 'T';
      set = 'B';
      // Esc leaves the employee's record alone, but this row is still marked as past the ceiling.
      if (MessageWindow(kMwQuestion | kMwYesEsc, "Przekroczona max. podstawa składek !"_cp,
                        "Czy zaktualizować dane pracownika ?"_cp, nullptr) != kKeyEsc) {
        char first[9];
        std::snprintf(first, sizeof first, "%04d%02d01", year, month);
        f4assign_char(E("PMA"), '2');
        f4assign(E("DPM"), first);
        d4write(persons, d4recno(persons));
        d4flush(persons);
      }
    }
  }

  // The periods of the quarterly and annual additions.
  long qIdr = 0, qIdp = 0, yIdr = 0, yIdp = 0;
  if (!PeriodDays(employee, Text(V("DKO")), Text(V("DKD")), &qIdr, &qIdp)) return -1;
  if (!PeriodDays(employee, Text(V("DRO")), Text(V("DRD")), &yIdr, &yIdp)) return -1;
  d4go(t, rec);

  const double r1 = Vd("SSE") / 100, rr = Vd("SSR") / 100, r3 = Vd("SSC") / 100;
  // The limited amount, if there is one, stands in for the monthly pay.
  const double x = Vd("RE2") > 0 ? Vd("RE2") : Vd("DOM");
  const double pom = Vd("POM"), dgn = Vd("DGN"), duz = Vd("DUZ"), dok = Vd("DOK"), dor = Vd("DOR");
  const long rIdr = Vl("IDR"), rIdp = Vl("IDP");
  // Half is rounded up: of 21 working days, 11 to 20 worked days make the month `counted`, 21 make
  // it `full`, and fewer than 11 give no monthly average.
  const long half = (rIdr + 1) / 2;
  const bool full = rIdp == rIdr, counted = rIdp >= half && rIdp < rIdr, over = rIdp > rIdr;
  // The stored values are the starting point, so a row with more worked than working days keeps
  // them through the block below.
  double sms = Vd("SMS"), sns = Vd("SNS"), sus = Vd("SUS"), sks = Vd("SKS"), srs = Vd("SRS"), spm = Vd("SPM");
  if (!over) {
    if (set == 'A') {
      // Deductions are taken off in a full month only.
      const double base = full ? x - pom : x;
      if (full || counted) {
        sms = Contributions(base, r1, rr, r3);
        sns = Contributions(dgn, r1, rr, r3);
        sus = Contributions(duz, r1, rr, r3);
        spm = dgn + duz + base - (sms + sns + sus);
      } else {
        sms = sns = sus = spm = 0;
      }
      sks = Contributions(dok, r1, rr, r3);
      srs = Contributions(dor, r1, rr, r3);
    } else if (set == 'B') {
      const double total = std::max(0.0, Vd("DOM") - pom + dok + dor + duz + dgn + Vd("DNP"));
      // The first two rates apply just to the room left under the ceiling, the third to the whole
      // month. With 4000 of room, a total of 8000 and rates of 10, 2 and 3%, pe is 400, pr 80 and
      // pc 240.
      const double pe = std::max(0.0, Vd("SSE") * (P(kCeiling) - before) / 100);
      const double pr = std::max(0.0, Vd("SSR") * (P(kCeiling) - before) / 100);
      const double pc = std::max(0.0, Vd("SSC") * total / 100);
      if (full) {
        auto part = [&](double v) {
          // The first two contributions are shared out by each amount's part of the total: 2000 of
          // 8000 carries 100 of a pe of 400.
          return total != 0 ? r2(pe * v / total) + r2(pr * v / total) + r2(r3 * v) : 0.0;
        };
        const double base = x - pom;
        sms = part(base);
        sns = part(dgn);
        sus = part(duz);
        sks = part(dok);
        srs = part(dor);
        spm = duz + dgn + base - (sms + sns + sus);
      } else {
        // One blended rate replaces the separate sharing: (400 + 80 + 240) / 8000 = 0.09, so an
        // addition of 1000 carries 90.
        const double w = total != 0 ? (pe + pr + pc) / total : 0;
        sks = r2(dok * w);
        srs = r2(dor * w);
        if (counted) {
          sms = r2(x * w);
          sns = r2(dgn * w);
          sus = r2(duz * w);
          spm = r2(dgn + duz + x - (sms + sns + sus));
        } else {
          sms = sns = sus = spm = 0;
        }
      }
    } else {
      if (full || counted) {
        // Past the ceiling the third rate alone is charged.
        sms = r2(r3 * (x - pom));
        sns = r2(r3 * dgn);
        sus = r2(r3 * duz);
        sks = r2(r3 * dok);
        srs = r2(r3 * dor);
        if (full) {
          spm = r2(duz + dgn + (Vd("DOM") - pom) - (sms + sns + sus));
        } else {
          // Scales the net monthly pay up to a whole month: 2800 for 14 of 21 days is 200 a day,
          // so 4200. SMS is already taken off here, hence its absence from the next line.
          const double m = rIdp >= 1 ? r2(rIdr * ((Vd("DOM") - pom - sms) / rIdp)) : 0;
          spm = r2(dgn + m + duz - (sns + sus));
        }
      } else {
        sms = sns = sus = spm = 0;
        sks = r2(r3 * dok);
        srs = r2(r3 * dor);
      }
    }
  }
  SetV("SMS", sms);
  SetV("SNS", sns);
  SetV("SUS", sus);
  SetV("SKS", sks);
  SetV("SRS", srs);
  SetV("SPM", spm);
  // The net addition is scaled by working to worked days of its period: 620 with 62 working and 52
  // worked days gives 739.23. Zero worked days leave it as it is, which also avoids dividing by
  // zero.
  SetV("SPK", qIdp != 0 ? r2((dok - sks) * qIdr / qIdp) : r2(dok - sks));
  SetV("SPR", yIdp != 0 ? r2((dor - srs) * yIdr / yIdp) : r2(dor - srs));
  if (rIdp < half) SetV("SPM", 0);
  // The next month's calculation starts from this mark, so months of a year depend on being
  // computed in order.
  f4assign_char(V("PMA"), state);
  const int written = d4write(t, rec);
  d4flush(t);
  d4unlock(t);
  return written == 0 ? 0 : -1;
}
