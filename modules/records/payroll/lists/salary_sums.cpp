// The sums of the payroll lists' filtered salary rows (see salary_sums.h).
#include "modules/records/payroll/lists/salary_sums.h"
#include "modules/records/payroll/payroll_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_print.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/salary/component_totals.h"
#include "modules/records/payroll/salary/salary_field_handlers.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Sums the filtered salary rows and prints them on a two-page sheet. PrintSalarySums locks the
// table, opens the filter window and lets SumFilteredSalaries visit the rows; SalarySumsSheet then
// writes the totals over a text template, and FillSums prints the lines from g_sheet. The working
// year chooses the template and the PIT-11 part: AddSalaryToPit11Breakdown feeds it before 2022,
// AccumulateSalarySumsOfRow from 2022 on. The earlier breakdown depends on row order, since each
// row is measured against the exempt revenue gathered so far.
enum : unsigned { kMsgRowDetails = 139, kMsgComponentsDiffer = 153 };
constexpr int kParamHealthFee = 56, kParamPayerFee = 57, kParamDeductedHealth = 73;
constexpr int kFirstYear2022 = 2022, kYouthLimitYear = 2019;
constexpr double kYouthLimit2019 = 35636.67, kYouthLimit = 85528;
constexpr int kWidth = 96, kFirstPageRows = 63, kSecondPageFrom = 63;

inline constexpr int (*SumsPageBefore2022)() = RecordsResource<146>;
inline constexpr int (*SumsPage2022)() = RecordsResource<316>;

// SalarySumsSheet looks its totals up by these names, so a field shown on the sheet has to be
// listed here to be summed.
const char* const kSummed[] = {"BRP", "KUZ", "PER", "KEU", "KEP", "KRU", "KRP", "PCW", "KCU", "KWP", "WZC",
                               "PSZ", "KZU", "DOP", "POP", "POD", "ODL", "NPO", "ODZ", "OBP", "ZAZ", "WYP",
                               "PCO", "SCO", "DPI", "DZP", "DNI", "DZN", "SPI", "SZP", "SNI", "SZN", "PPI",
                               "PZP", "PNI", "PZN", "FPP", "FGP", "FEP", "ODB", "RE2", "PFE"};

DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
double Rd(const char* name) { return f4double(R(name)); }
// The field's bytes carry no terminator, hence the explicit length. Trailing blanks stay, which
// lets RE1 be read by position.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
double r2(double x) { return ROUND(x, 2); }
double max0(double x) { return x > 0 ? x : 0; }
double P(int key) { return PayrollParams.value[key]; }
int WorkingYear() { return EnvCurrent()->workingYear; }

// The employer PPK taxed with the row: the carried part of RE1, RE2 in
// the PPK tax month, and RE2 again in the month of the employee's leaving
// when it is not that month and not December.
double TaxedEmployerPpk() {
  const std::string re1 = Text(R("RE1"));
  // RE1 is read by offset: characters 10 and 11 hold the tax month, 12 to 20 the carried amount. A
  // field too short for a part gives 0 for it.
  const int taxMonth = re1.size() >= 12 ? std::atoi(re1.substr(10, 2).c_str()) : 0;
  const double carried = re1.size() >= 21 ? std::atof(re1.substr(12, 9).c_str()) : 0;
  const long month = f4long(R("MIE"));
  double p = carried;
  // With 30 carried, RE2 60 and tax month 5, a row of month 5 gives 90 and one of month 4 gives
  // 30. A row of month 7 gives 90 if the employee leaves in that month.
  if (taxMonth == 0 || month == taxMonth) p += Rd("RE2");
  const std::string left = Text(E("DAZ"));
  if (!left.empty() && left[0] != ' ' && date4month(left.c_str()) == month && month != taxMonth && month < 12)
    p += Rd("RE2");
  return p;
}

// ---- the page -------------------------------------------------------------------------------------

// The sheet being filled: its lines, in the program's code page, each as
// wide as the page.
struct Sheet {
  std::vector<std::string> lines;
  void Put(int row, int col, const std::string& text) {
    // Rows outside the sheet are dropped silently. Inside it, a short line is first padded with
    // blanks, and the text then overwrites the template in place.
    if (row < 0 || row >= static_cast<int>(lines.size())) return;
    std::string& l = lines[static_cast<std::size_t>(row)];
    if (l.size() < static_cast<std::size_t>(col) + text.size()) l.resize(static_cast<std::size_t>(col) + text.size(), ' ');
    l.replace(static_cast<std::size_t>(col), text.size(), text);
  }
  void Amount(int row, int col, double v, int width = 11) {
    char text[32];
    // A value that rounds to zero is replaced by a plain 0, so -0.004 prints as 0.00 and not
    // -0.00. The width is a minimum; a longer number runs on to the right.
    std::snprintf(text, sizeof text, "%*.2f", width, r2(v) == 0 ? 0.0 : r2(v));
    Put(row, col, text);
  }
  void Whole(int row, int col, double v, int width = 11) {
    char text[32];
    std::snprintf(text, sizeof text, "%*.0f", width, std::round(v) == 0 ? 0.0 : std::round(v));
    Put(row, col, text);
  }
};

// The PIT-11 rows of the salaries before 2022: revenue, costs, income,
// advance, social and health.
void Pit11Row(Sheet& s, int row, double revenue, double costs, double income, double advance, double social,
              double health) {
  s.Amount(row, 7, revenue);
  s.Amount(row, 21, costs);
  s.Amount(row, 35, income);
  s.Whole(row, 49, advance);
  s.Amount(row, 63, social);
  s.Amount(row, 77, health);
}
void Pit11Before2022(Sheet& sheet, const SalarySums& s) {
  const Pit11Breakdown& b = s.pit11;
  for (const auto& [row, part] : {std::pair<int, const Pit11Part*>{71, &b.e1}, {78, &b.e2}}) {
    const Pit11Part& p = *part;
    // The income on the main row covers both cost kinds. Revenue 1000 with costs 250, and 50 %
    // revenue 400 with costs 200, show 950 here, while the row two lines below shows 200 for the
    // 50 % part alone.
    Pit11Row(sheet, row, p.revenue, p.costs, p.revenue + p.revenue50 - p.costs - p.costs50, p.advance, p.social,
             p.health);
    Pit11Row(sheet, row + 2, p.revenue50, p.costs50, p.revenue50 - p.costs50, 0, 0, 0);
  }
  Pit11Row(sheet, 84, b.e8Revenue, 0, b.e8Revenue, b.e8Advance, 0, 0);
  Pit11Row(sheet, 88, b.exemptRevenue, 0, 0, 0, b.exemptSocial, b.exemptHealth);
}
// The PIT-11 rows from 2022: the yearly sums of the declarations, fed row
// by row (rows E.1 to E.3 with their 50 % parts, E.12 to E.15, the exempt
// revenue of the young and of the PIT-0 reliefs).
void Pit11From2022(Sheet& sheet, const SalarySums& sums) {
  const PayrollSums& s = sums.pit11From2022;
  const struct {
    int row;
    double revenue, costs, advance, social;
  } employment[] = {{71, s.e1Revenue, s.e1Costs, s.e1Advance, s.e1Social}, {73, s.e1Revenue50, s.e1Costs50, 0, 0},
                    {77, s.e2Revenue, s.e2Costs, s.e2Advance, s.e2Social}, {79, s.e2Revenue50, s.e2Costs50, 0, 0},
                    {83, s.e3Revenue, s.e3Costs, s.e3Advance, s.e3Social}, {85, s.e3Revenue50, s.e3Costs50, 0, 0}};
  for (const auto& r : employment) {
    sheet.Amount(r.row, 10, r.revenue);
    sheet.Amount(r.row, 25, r.costs);
    // Costs above revenue show as zero income, not as a loss.
    sheet.Amount(r.row, 40, std::max(0.0, r.revenue - r.costs));
    sheet.Whole(r.row, 54, r.advance);
    sheet.Amount(r.row, 71, r.social);
  }
  const std::pair<double, double> others[] = {{s.maternity, s.maternityAdvance},
                                              {s.maternityYouth, s.maternityYouthAdvance},
                                              {s.maternityRetired, s.maternityRetiredAdvance},
                                              {s.e15SalaryRevenue, s.e15Advance}};
  // The four pairs land on rows 89, 93, 97 and 101, so their order in the array must follow the
  // template.
  int row = 89;
  for (const auto& [revenue, advance] : others) {
    sheet.Amount(row, 10, revenue);
    sheet.Whole(row, 54, advance);
    row += 4;
  }
  sheet.Amount(105, 10, s.youthExemptSalary + s.maternityYouthExempt);
  sheet.Amount(105, 71, s.youthExemptSocialSalary);
  sheet.Amount(109, 10, s.pit0ExemptSalary + s.maternityPit0Exempt);
  sheet.Amount(109, 71, s.pit0ExemptSocialSalary);
}

// A page variant by working year: its template, its rows of the payroll
// computation and the rows of the PIT-11 below.
struct SumsVariant {
  int (*page)();
  // Put ignores rows past this count, so it has to exceed the last row written: 92 against row 88,
  // and 113 against row 109.
  int lines;
  const char* computation[16];  // rows 45 to 60; "BRP+" the gross with the PPK
  void (*pit11)(Sheet& sheet, const SalarySums& s);
};

const SumsVariant kVariants[] = {
    {SumsPageBefore2022, 92,
     {"BRP+", "KUZ", "DOP", "POP", "POD", "ODL", "OBP", "NPO", "ODZ", "ZAZ", "DNI", "SNI", "PNI", "WYP", "PCO",
      "SCO"},
     Pit11Before2022},
    {SumsPage2022, 113,
     {"BRP+", "KUZ", "DOP", "POP", "POD", "ODL", "NPO", "ODZ", "ZAZ", "KZU", "DNI", "SNI", "PNI", "WYP", "PCO",
      "SCO"},
     Pit11From2022},
};
const SumsVariant& VariantOf(int year) { return kVariants[year < kFirstYear2022 ? 0 : 1]; }

// The template's lines, each cut or padded to the page's width.
std::vector<std::string> TemplateLines(int resource, int count) {
  // Starts from blank lines, so a missing resource or a short template still gives a sheet of full
  // height on which the figures can be put.
  std::vector<std::string> lines(static_cast<std::size_t>(count), std::string(kWidth, ' '));
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, resource, &size);
  if (!data) return lines;
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  std::size_t at = 0;
  for (int i = 0; i < count && at <= text.size(); ++i) {
    const std::size_t end = text.find('\n', at);
    std::string l = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The carriage return goes before the padding; otherwise it would take up a column inside the
    // line.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    l.resize(kWidth, ' ');
    lines[static_cast<std::size_t>(i)] = l;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// Carries the finished lines to FillSums, whose only argument is the print context. Filled just
// before printing and cleared after it.
std::vector<std::string> g_sheet;

// Returns the number of pages finished: 0, 1 or 2. Sheet row 62 lies between the pages and is not
// printed; the figures end at row 60 on the first page and start at row 71 on the second.
int FillSums(PrintContext* ctx) {
  auto put = [&](int row, const std::string& text) {
    PrintString(ctx, kPtCell, row, 0, kPtValue, text.c_str(), 0u);
  };
  // Page 1: the owner's line and sheet rows 0 to 61; page 2: from row 63.
  PrintDefinePage(ctx, nullptr, kWidth, kFirstPageRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  put(0, EnvCurrent()->firmName1);
  for (int r = 0; r < kSecondPageFrom - 1 && r < static_cast<int>(g_sheet.size()); ++r)
    put(r + 1, g_sheet[static_cast<std::size_t>(r)]);
  PrintEndPage(ctx);
  PrintDefinePage(ctx, nullptr, kWidth, kFirstPageRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 1;
  for (int r = kSecondPageFrom; r < static_cast<int>(g_sheet.size()); ++r)
    put(r - kSecondPageFrom, g_sheet[static_cast<std::size_t>(r)]);
  PrintEndPage(ctx);
  return 2;
}

}  // namespace

// Splits the current salary row between the parts of b. Benefits are taken out first; what remains
// goes to e1 without the youth relief, and with it to e2, to the exempt part, or to both. b must
// carry over from row to row, because its exempt revenue is what counts towards the limit.
int AddSalaryToPit11Breakdown(Pit11Breakdown* b, double youthLimit) {
  const double p = TaxedEmployerPpk();
  double g = Rd("BRP");
  const double c = Rd("KUZ"), z = Rd("KEU") + Rd("KRU") + Rd("KCU"), benefits = Rd("ODB");
  double t = Rd("POD"), a = Rd("ODZ");
  const double d = r2(Rd("DOP"));
  double h = Rd("OBP");
  // Without a stored OBP the deductible health amount is computed and capped by KZU: PSZ 3000 at 8
  // percent is 240, but a KZU of 225 gives 225. Benefits that cover the whole income leave 0.
  if (h <= 0) h = d > 0 && benefits >= d ? 0 : std::min(r2(Rd("PSZ") * P(kParamDeductedHealth) / 100), Rd("KZU"));
  if (benefits > 0) {
    b->e8Revenue += benefits;
    // Benefits take their proportion of the advance: income 2000, benefits 500 and an advance of
    // 160 give a share of 0.25, so 40 goes to e8 and 120 stays.
    const double share = d > 0 && benefits < d ? benefits / d : 1;
    b->e8Advance += share * a;
    a -= share * a;
    t -= share * t;
    g -= benefits;
    // A row made up of benefits alone has nothing left to divide.
    if (g <= 0) return 0;
  }
  const bool young = YouthReliefAppliesOnDate(Text(R("DWY")).c_str()) != 0;
  if (!young) {
    // Costs equal to half of the revenue after contributions mark 50 % costs: revenue 1000 and
    // contributions 137.10 give 431.45.
    if (r2((g - z) * 0.5) == c) {
      b->e1.revenue50 += g;
      b->e1.costs50 += c;
    } else {
      // Revenue is rebuilt from the income, so that taking off costs and contributions leads back
      // to DOP less the benefits. Without a positive income the gross is used.
      b->e1.revenue += d > 0 ? d + z + c - benefits : g;
      b->e1.costs += c;
    }
    b->e1.advance += a;
    b->e1.social += z;
    b->e1.health += h;
    return 0;
  }
  if (t > 0) {
    const bool taxedNormally = c + benefits + z <= d || r2(g - z - c) == d;
    double part = 0, social = 0, health = 0, costs = 0, exempt = 0;
    if (taxedNormally) {
      if (b->exemptRevenue + g + p > youthLimit) {
        // Only the excess over the limit is taxed. With 85000 already exempt, a row of 2000 and a
        // limit of 85528, x is 1472 and 528 stays exempt; contributions of 274.20 are divided
        // likewise, 201.81 of them to the taxed part.
        const double x = r2(b->exemptRevenue + g + p - youthLimit);
        part = x;
        exempt = g + p - x;
        social = g != 0 ? r2(x / g * z) : 0;
        health = g != 0 ? r2(x / g * h) : 0;
        costs = std::min(c, x);
      } else {
        part = g + p;
        social = z;
        health = h;
        costs = c;
      }
      b->e2.advance += a;
    } else {
      exempt = g + p;
    }
    if (part > 0) {
      if (std::fabs(c - r2((g - z) * 0.5)) <= 1) {
        b->e2.revenue50 += part - p;
        b->e2.costs50 += costs;
      } else {
        b->e2.revenue += part;
        b->e2.costs += costs;
      }
    }
    b->e2.social += social;
    b->e2.health += health;
    b->exemptRevenue += exempt;
    // What the taxed part did not take goes here, so the two parts together give the row's
    // contributions.
    b->exemptSocial += z - social;
    b->exemptHealth += h - health;
    return 0;
  }
  g += p;
  // No tax was charged. If revenue exceeds costs and contributions, the relief explains that and
  // the row is exempt; otherwise nothing was left to tax, and the row belongs to e2.
  if (c + z < g) {
    b->exemptRevenue += g;
    b->exemptSocial += z;
    b->exemptHealth += h;
  } else {
    b->e2.revenue += g;
    b->e2.costs += c;
    b->e2.social += z;
    b->e2.health += h;
    b->e2.advance += a;
  }
  return 0;
}

int SumFilteredSalaries(SalarySums* sums) {
  *sums = SalarySums{};
  PayrollListState* st = CurrentPayrollList();
  if (!st) return -1;
  const bool before2022 = WorkingYear() < kFirstYear2022;
  sums->youthLimit = WorkingYear() == kYouthLimitYear ? kYouthLimit2019 : kYouthLimit;
  // These totals gather in the shared state during the walk and are copied to sums after it, so
  // what an earlier run left must be cleared first.
  st->totals.benefitsRefundTotal = st->totals.payerFeeBaseTotal = st->totals.s502Total = 0;
  bool failed = false;
  const int rc = ForEachFilteredRow([&] {
    if (SumSalaryComponents(f4long(R("REC"))) != 0) {
      // Returning 1 ends the walk. The flag records the failure, since the final test takes only a
      // negative rc as an error.
      failed = true;
      return 1;
    }
    // A difference between the row and its components only brings up a warning; the row is summed
    // all the same.
    if (before2022 && !SalaryAmountsUnchanged()) {
      char details[128];
      std::snprintf(details, sizeof details, RcQStr(kMsgRowDetails), static_cast<int>(f4long(R("NRL"))),
                    static_cast<int>(f4long(R("MIE"))), FldQStr(R("NAZ"), kQsTrimRight));
      MessageWindow(kMwWarning, MSGID(kMsgComponentsDiffer), details, nullptr);
    }
    for (const char* name : kSummed) {
      if (!before2022 && std::string(name) == "OBP") continue;
      sums->field[name] += Rd(name);
    }
    if (before2022) AddSalaryToPit11Breakdown(&sums->pit11, sums->youthLimit);
    else AccumulateSalarySumsOfRow(&sums->pit11From2022);
    return 0;
  });
  sums->benefitsRefundTotal = st->totals.benefitsRefundTotal;
  sums->payerFeeBaseTotal = st->totals.payerFeeBaseTotal;
  sums->s502Total = st->totals.s502Total;
  return rc < 0 || failed ? -1 : 0;
}

std::vector<std::string> SalarySumsSheet(const SalarySums& s, int year) {
  const SumsVariant& v = VariantOf(year);
  Sheet sheet{TemplateLines(v.page(), v.lines)};
  PayrollListState* st = CurrentPayrollList();
  char text[64];
  // Without a month in the filter the heading shows dashes.
  if (st && st->monthOn) std::snprintf(text, sizeof text, "%02d", st->monthValue);
  else std::snprintf(text, sizeof text, "--");
  sheet.Put(0, 11, text);
  sheet.Put(0, 14, std::to_string(year));
  if (st && st->listOn) {
    std::snprintf(text, sizeof text, "%03d", st->listValue);
    sheet.Put(1, 11, text);
  }
  // The name is printed only when the person's card is found; the lookup works on the shared
  // employees table.
  if (st && st->employeeOn && EmployeesBinding.table && GoToPerson(st->employee) == 0) {
    sheet.Put(0, 21, FldQStr(E("NAZ"), kQsTrimRight));
    sheet.Put(1, 21, FldQStr(E("IM1"), kQsTrimRight));
  }
  // Rows and columns are fixed positions on the template, so a change to its layout has to be
  // matched here.
  auto A = [&](int row, int col, double value, int width = 11) { sheet.Amount(row, col, value, width); };
  A(5, 29, s["PER"]);
  A(5, 53, s["PCW"]);
  A(5, 83, s["PSZ"]);
  A(7, 23, s["KEU"]);
  A(7, 35, s["KRU"]);
  A(7, 47, s["KCU"]);
  A(7, 71, s["KEU"] + s["KRU"] + s["KCU"], 10);
  A(7, 83, s["KZU"]);
  A(9, 23, s["KEP"]);
  A(9, 35, s["KRP"]);
  A(9, 59, s["KWP"]);
  A(9, 71, s["KEP"] + s["KRP"] + s["KWP"], 10);
  A(14, 23, s["FPP"]);
  A(14, 35, s["FGP"]);
  A(14, 47, s["FEP"]);
  A(14, 59, s["FPP"] + s["FGP"] + s["FEP"]);
  const double e = s["KEU"] + s["KRU"] + s["KCU"], r = s["KEP"] + s["KRP"] + s["KWP"];
  const double f = s["FPP"] + s["FGP"], kzu = s["KZU"], fep = s["FEP"];
  // The health contribution less the payer's percentage of it: 1000 at 1 percent leaves 990.
  const double h = r2(kzu - r2(kzu * P(kParamHealthFee) / 100));
  A(19, 23, e);
  A(19, 35, kzu);
  A(19, 71, e + kzu);
  A(19, 83, s["PFE"]);
  A(21, 23, r);
  A(21, 47, f);
  A(21, 59, fep);
  A(21, 71, r + f + fep);
  A(21, 83, s["RE2"]);
  A(23, 23, e + r);
  A(23, 35, kzu);
  A(23, 47, f);
  A(23, 59, fep);
  A(23, 71, e + r + h + f + fep);
  A(23, 83, s["PFE"] + s["RE2"]);
  // Refunds and fees are held as negative amounts, so the totals below simply add them.
  const double refund = -r2(s.benefitsRefundTotal), budget = -r2(s.s502Total);
  A(25, 23, refund);
  A(25, 71, refund);
  A(27, 23, budget);
  A(27, 71, budget);
  const double w = r2(-s.payerFeeBaseTotal * P(kParamPayerFee) / 100), wh = r2(-kzu * P(kParamHealthFee) / 100);
  A(29, 23, w);
  A(29, 35, wh);
  A(29, 71, w + wh);
  // Contributions of 3000 with a refund of -500, a budget part of -200 and a fee of -0.50 leave
  // 2299.50.
  const double due = r2(e + r + refund + budget + w);
  A(31, 23, due);
  A(31, 35, h);
  A(31, 47, f);
  A(31, 59, fep);
  A(31, 71, due + h + f + fep);
  A(34, 83, s["BRP"] + s["RE2"]);
  A(35, 83, s["ODB"]);
  A(39, 83, s["BRP"] + s["RE2"] - s["ODB"]);
  A(40, 83, s["KEP"] + s["KRP"] + s["KWP"] + s["FPP"] + s["FGP"] + s["FEP"]);
  for (int i = 0; i < 16; ++i) {
    const std::string name = v.computation[i];
    const int row = 45 + i;
    if (name == "BRP+") A(row, 73, s["BRP"] + s["RE2"]);
    else if (name == "NPO" || name == "ODZ") sheet.Whole(row, 69, s[name.c_str()], 15);
    else A(row, 73, s[name.c_str()]);
  }
  v.pit11(sheet, s);
  return sheet.lines;
}

int PrintSalarySums() {
  DbfTable* t = SalariesBinding.table;
  if (!t) return 0;
  // Taken before the filter window opens and held until the rows are summed. Printing needs no
  // lock, as it works from the finished lines.
  if (set_lock(t, -1) != 0) return 0;
  PayrollListFilterWindow(0);
  SalarySums sums;
  const int rc = SumFilteredSalaries(&sums);
  d4unlock(t);
  if (rc != 0) return 0;
  g_sheet = SalarySumsSheet(sums, WorkingYear());
  PrintFixedPages(TaxpayerBinding.table, "SUM", "Sumy płac."_cp, kWidth, kFirstPageRows, 2, FillSums);
  g_sheet.clear();
  return 0;
}
