// The benefit calculation (see benefit_calculation.h).
#include "modules/records/payroll/components/benefit_calculation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/form_page.h"
#include "common/decl/payroll_params.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/shell/records_resources.h"

namespace {

enum : unsigned { kMsgNoEmployee = 37 };
// Both are compared with the program's working year, not with the year of the benefit.
constexpr int kFirstHalfYearWage = 2023, kFirstYearWithoutLook = 2022;
// Twelve lines from row 5 end at row 16, which leaves row 18 free for the sums; raising kMaxLines
// means moving the fixed rows in SheetText.
constexpr int kSheetWidth = 78, kSheetRows = 25, kFirstLine = 5, kMaxLines = 12;
constexpr int kMaxEndSteps = 20;

inline constexpr int (*SheetPage)() = RecordsResource<151>;

// These accessors read whatever record is current in their table, so the wanted row must be
// selected before the call.
DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* V(const char* name) { return BoundField(&PayAveragesBinding, name); }
// Takes the full width of the field with its padding, so an unfilled field comes back as blanks
// rather than as an empty string.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
char Flag(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
double P(int key) { return PayrollParams.value[key]; }
double r2(double x) { return ROUND(x, 2); }

struct YM {
  int y, m;
  bool operator==(const YM& o) const { return y == o.y && m == o.m; }
  bool after(const YM& o) const { return y > o.y || (y == o.y && m > o.m); }
};
// Works on its own copy, so the caller's month stays as it was.
YM Step(YM v, int direction) {
  MonthStep(&v.y, &v.m, direction);
  return v;
}
YM Back(YM v, int months) {
  for (int i = 0; i < months; ++i) v = Step(v, -1);
  return v;
}

// A copy of one averages row; it stays valid after the next seek moves the table. When nothing was
// found the numbers are 0 and the fraction is 0 too.
struct AverageRow {
  bool found = false;
  long wy1 = 0, wy2 = 0, idr = 0, idp = 0;
  double spm = 0, spk = 0, spr = 0;
  std::string dro, drd;
  char ccw = ' ';
  double fraction() const { return wy2 > 0 ? static_cast<double>(wy1) / static_cast<double>(wy2) : 0; }
};

// With `warn` a missing month also shows the user a message; without it the caller gets just found
// == false and decides what the gap means.
AverageRow Row(long employee, YM at, bool warn) {
  AverageRow r;
  const int rc = warn ? SeekAverageRowWithWarning(employee, at.y, at.m)
                      : (SeekAverageByEmployeeMonth(employee, at.y, at.m) == 0 ? 0 : -1);
  if (rc != 0) return r;
  r.found = true;
  r.wy1 = f4long(V("WY1"));
  r.wy2 = f4long(V("WY2"));
  r.idr = f4long(V("IDR"));
  r.idp = f4long(V("IDP"));
  r.spm = f4double(V("SPM"));
  r.spk = f4double(V("SPK"));
  r.spr = f4double(V("SPR"));
  r.dro = Text(V("DRO"));
  r.drd = Text(V("DRD"));
  r.ccw = Flag(V("CCW"));
  return r;
}

// The percentage of a benefit code's amount and whether its reduced days
// count; -1: the code keeps its amount; -2: no rule.
struct CodeRate {
  double percent;
  bool reduced;
};
CodeRate RateOf(const std::string& code) {
  auto is = [&](std::initializer_list<const char*> codes) {
    // Four characters are compared, so padding after the code in the field does not matter.
    for (const char* c : codes)
      if (code.compare(0, 4, c) == 0) return true;
    return false;
  };
  if (is({"S311", "S319", "S325", "S327", "S337"})) return {P(90), false};
  if (is({"S338"})) return {70, false};
  if (is({"S312"})) return {P(40), false};
  if (is({"S313"})) return {P(38), true};
  if (is({"S314"})) return {P(39), true};
  if (is({"S398"})) return {100, true};
  if (is({"S321"})) return {P(88), false};
  if (is({"S322"})) return {P(89), false};
  if (is({"S331", "S332"})) return {P(38), false};
  if (is({"S333", "S334"})) return {P(39), false};
  if (is({"S399"})) return {100, false};
  if (is({"S212", "S214", "S215", "S216", "S315", "S316", "S317", "S318", "S320", "S323", "S324", "S326", "S328",
          "S350"}))
    return {-1, false};
  return {-2, false};
}

// The amount of the code from the base: a daily rate by the days (rounded
// before the days multiply it), the reduced days at the reduced rate.
double AmountOf(const std::string& code, double base, int days, int reduced) {
  // Rounding the daily rate first is what sets this apart from ShortAmountOf. Base 1000 at 80 per
  // cent for 10 days: 1000 * 80 / 100 / 30 = 26.67 a day, so 266.70, where the other gives 266.67.
  const CodeRate rate = RateOf(code);
  // The amount already in the component row is returned whole; days and base play no part.
  if (rate.percent == -1) return f4double(C("KWO"));
  if (rate.percent == -2) {
    Alarm("Błąd typu świadczenia !"_cp);
    return 0;
  }
  if (!rate.reduced) return days * r2(base * rate.percent / 100.0 / 30.0);
  // The share left after the reduction: with a parameter of 25 the reduced days are paid at 0.75
  // of the daily rate. `reduced` is part of `days`, not added to it.
  const double cut = 1.0 - P(87) / 100.0;
  return (days - reduced) * r2(base * rate.percent / 100.0 / 30.0) +
         reduced * r2(cut * base * rate.percent / 100.0 / 30.0);
}

// The same by the hire-month formula: the days by the base at the code's
// percentage, rounded once.
double ShortAmountOf(const std::string& code, double base, int days, int reduced) {
  const CodeRate rate = RateOf(code);
  if (rate.percent == -1) return f4double(C("KWO"));
  if (rate.percent == -2) {
    Alarm("Błąd typu świadczenia !"_cp);
    return 0;
  }
  if (!rate.reduced) return r2(days * base * rate.percent / 100.0 / 30.0);
  // The same remaining share as in AmountOf, but both groups of days are summed unrounded and r2
  // is applied once to the total.
  const double cut = 1.0 - P(87) / 100.0;
  return r2((days - reduced) * base * rate.percent / 100.0 / 30.0 + reduced * cut * base * rate.percent / 100.0 / 30.0);
}

// ---- the sheet ------------------------------------------------------------------------

struct SheetLine {
  YM at;
  long wy1, wy2;
  long idp, half;
  bool plus;
  double spm;
};
// One full calculation as SheetText draws it. In the arrays of three, index 0 is the monthly part,
// 1 the quarterly and 2 the annual; the vectors run from the end month backwards, so equal
// positions mean equal months.
struct Sheet {
  std::string name, hired, code, note;
  YM of{};
  std::vector<SheetLine> monthly;
  std::vector<double> quarterly, annual;
  double sums[3] = {}, shares[3] = {};
  int counts[3] = {};
  double base = 0, amount = 0;
  int days = 0, reduced = 0;
};
// Replaced as a whole near the end of a full calculation; an early return or the short path leaves
// the former contents in place.
Sheet g_sheet;
double g_lastBase = 0;

// The parameter is long, so int arguments are widened on the way in and the formats must use %ld.
std::string Format(const char* format, long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// An amount as the sheet shows it: 11 characters, two decimals, a space
// between thousands.
std::string AmountText(double value) {
  char text[64];
  const int n = MemPrintDoubleFmt(text, value, 11, 2u);
  // A negative length is cut to 0, as the cast to size_t would turn it into a huge one.
  return std::string(text, static_cast<std::size_t>(std::max(n, 0)));
}

// The sheet's page: the template with the values laid over it.
std::string SheetText() {
  const Sheet& s = g_sheet;
  decl::Form f(kSheetRows, kSheetWidth);
  const std::vector<std::string> lines = decl::TemplateLines(SheetPage());
  for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < kSheetRows; ++r)
    f.Put(static_cast<int>(r), 0, lines[r], 1, true);
  auto put = [&f](int row, int col, const std::string& text) { f.Put(row, col, text); };
  put(0, 19, s.name);
  put(1, 19, Format("%2ld", s.of.m));
  put(1, 22, Format("%4ld", s.of.y));
  put(1, 67, s.hired);
  int row = kFirstLine;
  for (const SheetLine& l : s.monthly) {
    put(row, 1, Format("%4ld", l.at.y));
    put(row, 6, Format("%3ld", l.at.m));
    put(row, 10, Format("%3ld", l.wy1));
    put(row, 13, "/");
    put(row, 14, Format("%-3ld", l.wy2));
    put(row, 20, Format("%2ld", l.idp));
    put(row, 26, Format("%2ld", l.half));
    if (l.plus) put(row, 30, "+");
    put(row, 34, AmountText(l.spm));
    ++row;
  }
  // A zero amount leaves its cell blank but still uses up its row, which keeps the columns level
  // with the months.
  for (std::size_t i = 0; i < s.quarterly.size() && i < kMaxLines; ++i)
    if (s.quarterly[i] > 0) put(kFirstLine + static_cast<int>(i), 49, AmountText(s.quarterly[i]));
  for (std::size_t i = 0; i < s.annual.size() && i < kMaxLines; ++i)
    if (s.annual[i] > 0) put(kFirstLine + static_cast<int>(i), 64, AmountText(s.annual[i]));
  if (s.quarterly.size() < 7) {
    // The dashes go under the longest of the three columns, and are dropped when that column
    // already fills the twelve lines.
    const std::size_t longest = std::max({s.monthly.size(), s.quarterly.size(), s.annual.size()});
    if (longest < kMaxLines) put(kFirstLine + static_cast<int>(longest), 18, std::string(29, '-'));
  }
  // The three parts sit 15 columns apart: amounts at 34, 49 and 64.
  for (int k = 0; k < 3; ++k) {
    put(18, 34 + 15 * k, AmountText(s.sums[k]));
    if (s.counts[k] > 0) put(19, 41 + 15 * k, Format("%2ld", s.counts[k]));
    put(20, 34 + 15 * k, AmountText(s.shares[k]));
  }
  if (!s.note.empty()) put(22, 1, s.note);
  put(23, 26, AmountText(s.base));
  put(23, 74, Format("%2ld", s.days));
  put(24, 19, s.code);
  put(24, 26, AmountText(s.amount));
  put(24, 74, Format("%2ld", s.reduced));
  // Bold characters are held in a layer of their own; they are merged here because just the text
  // layer is returned.
  for (std::size_t i = 0; i < f.text.size(); ++i)
    if (f.bold[i] != ' ') f.text[i] = f.bold[i];
  return f.text;
}

// Also leaves the employee's record current, which the later reads through E() depend on.
bool SeekEmployee(long employee) {
  return EmployeesBinding.table && GoToPerson(employee) == 0;
}

// The minimum base: the employee's share of the minimum wage by the
// working-time fraction.
double MinimumBase(double h, double j, int month) {
  // With contributions of 0.1371, a wage of 4000 and half time: 0.8629 * 4000 * 0.5 = 1725.80.
  // From 2023 the month picks the wage: January to June index 0, July to December index 1.
  double w = P(kPayMinimumWage);
  if (EnvCurrent()->workingYear >= kFirstHalfYearWage) w = PayrollParams.minimumWageHalf[month > 6 ? 1 : 0];
  return r2((1.0 - h) * w * j);
}

bool ExemptFromMinimum() { return Text(R("KTU")).compare(0, 4, "0120") == 0; }

}  // namespace

// Moves by one month, and a direction other than 1 means backwards: January 2022 becomes December
// 2021.
void MonthStep(int* year, int* month, int direction) {
  if (direction == 1) {
    if (++*month > 12) {
      *month = 1;
      ++*year;
    }
  } else if (--*month < 1) {
    *month = 12;
    --*year;
  }
}

// March gives 1, April 2, December 4; a month outside 1 to 12 gives 0.
int QuarterOfMonth(int month) { return month >= 1 && month <= 12 ? (month - 1) / 3 + 1 : 0; }

int SeekAverageRowWithWarning(long employee, int year, int month) {
  if (SeekAverageByEmployeeMonth(employee, year, month) == 0) return 0;
  char text[64];
  std::snprintf(text, sizeof text, "Brak danych o średniej za %d/%d!"_cp, month, year);
  MessageWindow(kMwWarning, text, "Uzupełnij dane !"_cp, nullptr);
  return -1;
}

double LastBenefitBase() { return g_lastBase; }

// Expects the benefit's component row and its salary row to be current. After the checks it takes
// either the short path, from basic pay, or the full one, which finds the end month, sets the
// window, sums three averages and fills the sheet. A failure returns 0 with the last base left at
// 0.
double ComputeBenefitAmount(int show, int days, int reducedDays, int year, int month) {
  g_lastBase = 0;
  TableUse averages(&PayAveragesBinding, [] { return OpenPayAveragesTable(0); });
  const long employee = f4long(C("KOD"));
  const std::string code = Text(C("KGS"));
  if (!SeekEmployee(employee)) {
    Alarm(MSGID(kMsgNoEmployee));
    return 0;
  }
  const std::string hired = Text(E("DAP"));
  // The date is tested as text before it is split, since a blank field holds spaces.
  if (hired.empty() || hired[0] == ' ') {
    Alarm("Brak daty zatrudnienia !"_cp);
    return 0;
  }
  YM hire{date4year(hired.c_str()), date4month(hired.c_str())};
  const YM of{year, month};
  // The employee's pension, disability and sickness rates as one fraction: 9.76 + 1.50 + 2.45
  // gives 0.1371.
  const double h = (P(47) + P(49) + P(51)) / 100.0;
  const long wy1 = f4long(R("WY1")), wy2 = f4long(R("WY2"));
  const double j = wy2 > 0 ? static_cast<double>(wy1) / static_cast<double>(wy2) : 0;
  const double minimum = MinimumBase(h, j, month);
  const YM before = Step(of, -1);

  // The short path: the hire month, or a fraction changed since the month
  // before.
  bool shortPath = of == hire;
  if (!shortPath) {
    // Checked here and not at the opening, because the hire month is worked out without the
    // averages table.
    if (!averages.ok()) return 0;
    const AverageRow prev = Row(employee, before, true);
    if (!prev.found) return 0;
    // The two numbers are compared, not their quotient, so a move from 1/2 to 2/4 counts as a
    // change.
    shortPath = prev.wy1 != wy1 || prev.wy2 != wy2;
  }
  if (shortPath) {
    double pay;
    if (Flag(E("CZG")) == 'T') {
      int hours = 0;
      MonthWorkingHours(month, year, &hours);
      // Hourly pay: 160 hours at 30.00 on half time give 2400. A 'T' in CPM puts the minimum rate
      // in place of the employee's own.
      pay = (Flag(E("CPM")) == 'T' ? P(kPayMinimumHourlyRate) : f4double(E("STG"))) * hours * j;
    } else {
      pay = Flag(E("CPM")) == 'T' ? P(kPayMinimumWage) * j : f4double(E("BRG"));
    }
    double base = r2((1.0 - h) * pay);
    if (base < minimum && !ExemptFromMinimum()) base = minimum;
    // Kept for LastBenefitBase; this path shows a message instead of a sheet, whatever `show`
    // says.
    g_lastBase = base;
    MessageWindow(kMwInfo, "Zasiłek w miesiącu zatrudnienia lub"_cp, "zmiana czasu pracy w miesiącu pensji."_cp,
                  "Zasiłek został obliczony na podstawie pensji zasadniczej pracownika."_cp, nullptr);
    return ShortAmountOf(code, base, days, reducedDays);
  }

  // The full calculation from the first full month of employment.
  if (date4day(hired.c_str()) != 1) hire = Step(hire, 1);
  YM end = before;
  {
    YM at = before;
    // Steps back over months flagged 'T': for a June benefit with May and April flagged, the end
    // is March. Meeting a gap or the first full month on the way falls back to the month before
    // the benefit.
    for (int i = 0; i < kMaxEndSteps; ++i) {
      const AverageRow r = Row(employee, at, false);
      if (!r.found || at == hire) {
        at = before;
        break;
      }
      if (r.ccw != 'T') break;
      at = Step(at, -1);
    }
    end = at;
  }
  if (EnvCurrent()->workingYear < kFirstYearWithoutLook) {
    // For working years before 2022 the end month and the two before it must be free of the flag.
    // A flagged one moves the end to the month before it and the look starts again; a missing row
    // ends the calculation with 0.
    for (bool moved = true; moved;) {
      moved = false;
      YM at = end;
      for (int k = 0; k < 3; ++k) {
        const AverageRow r = Row(employee, at, false);
        if (!r.found) return 0;
        if (r.ccw == 'T') {
          end = Step(at, -1);
          moved = true;
          break;
        }
        if (at == hire) break;
        at = Step(at, -1);
      }
    }
  }
  const AverageRow last = Row(employee, end, true);
  if (!last.found) return 0;
  YM start;
  bool changed = false;
  YM change{};
  if (last.wy1 == wy1 && last.wy2 == wy2) {
    // Twelve months with both ends included: an end in March 2022 starts in April 2021, or at the
    // first full month if that is later.
    start = Back(end, 11);
    if (hire.after(start)) start = hire;
  } else {
    // The month before the benefit has the current fraction, or the short path would have been
    // taken. So a differing `end` lies further back, and the window from the month after it to
    // `before` holds at least one month.
    change = Step(end, 1);
    changed = true;
    start = change;
    end = before;
  }

  Sheet s;
  s.name = std::string(FldQStr(E("NAZ"), kQsTrimRight)) + " " + FldQStr(E("IM1"), kQsTrimRight);
  // Turns 20210315 into 15-03-2021.
  s.hired = hired.substr(6, 2) + "-" + hired.substr(4, 2) + "-" + hired.substr(0, 4);
  s.of = of;
  s.code = code;
  // The monthly and annual passes, from the end month back to the start.
  for (YM at = end; !start.after(at); at = Step(at, -1)) {
    const AverageRow r = Row(employee, at, true);
    if (!r.found) break;
    // Half of IDR rounded up: for 21 it is 11, so a month with IDP 10 is left out of the sum and
    // the count, and one with 11 enters both.
    const long half = (r.idr + 1) / 2;
    const bool counted = r.idp >= half;
    if (counted) {
      s.sums[0] += r.spm;
      ++s.counts[0];
    }
    // The limit holds for the printed lines alone; the sums above have already taken the month in.
    // The plus marks a month that counts although its IDP is below IDR.
    if (s.monthly.size() < kMaxLines) s.monthly.push_back({at, r.wy1, r.wy2, r.idp, half, counted && r.idp < r.idr, r.spm});
    const bool lastYear = r.dro.size() >= 4 && r.drd.size() >= 4 && r.dro[0] != ' ' && r.drd[0] != ' ' &&
                          date4year(r.dro.c_str()) == year - 1 && date4year(r.drd.c_str()) == year - 1;
    // SPR is added only when both of the row's dates fall in the year before the benefit.
    if (lastYear) s.sums[2] += r.spr;
    s.annual.push_back(r.spr);
  }
  s.shares[0] = s.counts[0] > 0 ? r2(s.sums[0] / s.counts[0]) : 0;
  // The quarterly pass over the twelve months ending with the end month.
  {
    // Ignores `start`, so a changed fraction does not shorten this pass; a missing row or the
    // first full month does.
    YM at = end;
    for (int i = 0; i < 12; ++i) {
      const AverageRow r = Row(employee, at, false);
      if (!r.found) break;
      s.sums[1] += r.spk;
      s.quarterly.push_back(r.spk);
      if (at == hire) break;
      at = Step(at, -1);
    }
  }
  if (s.sums[1] > 0) {
    // The last quarter closed before the end month's own: an end in May gives March, an end in
    // February gives December of the year before.
    int q = QuarterOfMonth(end.m) - 1;
    YM quarterEnd{end.y, q * 3};
    if (q == 0) quarterEnd = {end.y - 1, 12};
    double fractions = 0;
    int k = 0;
    YM at = quarterEnd;
    for (int i = 0; i < 12; ++i) {
      const AverageRow r = Row(employee, at, false);
      if (!r.found) break;
      fractions += r.fraction();
      ++k;
      if (at == hire) break;
      at = Step(at, -1);
    }
    s.counts[1] = k;
    // The mean fraction of those months scales the average to the current one: a sum of 1200 over
    // 12 months at a mean of 0.5, now full time, gives 100 * (1 / 0.5) = 200.
    const double a = k > 0 ? fractions / k : 0;
    if (a > 0) s.shares[1] = r2(s.sums[1] / k * (j / a));
  }
  if (s.sums[2] > 0) {
    double fractions = 0;
    int c = 0;
    // Walks last year from December down to January; stepping into the year before that ends the
    // loop.
    for (YM at{year - 1, 12}; at.y == year - 1; at = Step(at, -1)) {
      const AverageRow r = Row(employee, at, false);
      if (!r.found) break;
      fractions += r.fraction();
      ++c;
      if (at == hire) break;
    }
    s.counts[2] = c;
    // The count cancels out, so both branches amount to the sum times j over the summed fractions:
    // 2400 with twelve months at 0.5 and j = 1 gives 2400 / 6 = 400.
    if (changed && change.y == year && c > 0 && fractions / c > 0)
      s.shares[2] = r2(s.sums[2] / c * (j / (fractions / c)));
    else if (fractions > 0)
      s.shares[2] = r2(s.sums[2] / fractions * j);
  }
  double base = s.shares[0] + s.shares[1] + s.shares[2];
  if (base < minimum && !ExemptFromMinimum()) {
    base = minimum;
    // The note is set nowhere else, so an empty one means the base was not raised.
    s.note = "Uwaga! Podstawa wymiaru skorygowana do płacy minimalnej."_cp;
  }
  s.base = base;
  g_lastBase = base;
  s.days = days;
  s.reduced = reducedDays;
  s.amount = AmountOf(code, base, days, reducedDays);
  // Must come before SheetText, which reads g_sheet; it is stored even when nothing is shown, so
  // that BenefitSheetNote can answer.
  g_sheet = s;
  // The sheet is shown first; F2 there prints it.
  if (show)
    PreviewThenPrintTextPage(TaxpayerBinding.table, "SRD", "Obliczenie kwoty świadczenia"_cp, SheetText(), {},
                             kSheetWidth, kSheetRows);
  return s.amount;
}

// The pointer is into g_sheet, so copy the text before another calculation replaces it.
const char* BenefitSheetNote() { return g_sheet.note.c_str(); }
