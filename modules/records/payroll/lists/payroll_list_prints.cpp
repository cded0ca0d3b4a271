// The payroll lists' printouts (see payroll_list_prints.h).
#include "modules/records/payroll/lists/payroll_list_prints.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_print.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Prepares two printed results from the salary table: the heading texts of a payroll list and a
// one-page grid of salary counts. The heading is worked out by walking the filtered rows and
// looking at the dated components of each. The counts ignore the filter and go through the table
// by record number. They are gathered into a shared grid under a lock, and the page routine later
// reads only that grid, so counting must come before printing.
constexpr int kCountsWidth = 63, kCountsRows = 28;
inline constexpr int (*SalaryCountsPage)() = RecordsResource<310>;

DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
int WorkingYear() { return EnvCurrent()->workingYear; }

// The month's name as the subtitle writes it: lower case.
std::string MonthWord(int month) {
  if (month < 1 || month > 12) return "";
  std::string name = MonthTable[month - 1].name;
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // Only ASCII letters are lowered; bytes from 0x80 up, where the code page keeps the Polish
  // letters, stay as they are.
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Turns "20250410" into "10-04-2025"; a short or blank date gives an empty text.
std::string LongDate(const std::string& stored) {
  if (stored.size() < 8 || stored[0] == ' ') return "";
  return stored.substr(6, 2) + "-" + stored.substr(4, 2) + "-" + stored.substr(0, 4);
}

// Passes the counts to FillCounts, which receives nothing but the print context.
SalaryCountGrid g_grid;

int FillCounts(PrintContext* ctx) {
  PrintDefinePage(ctx, nullptr, kCountsWidth, kCountsRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  LayPrintTemplate(ctx, SalaryCountsPage());
  auto put = [&](int row, int col, const std::string& text) {
    PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
  };
  put(0, 39, std::to_string(WorkingYear()));
  for (int m = 1; m <= 12; ++m) {
    // Months stand on every second row of the template: January on 4, December on 26, within the
    // page's 28 rows.
    const int row = 2 * m + 2;
    for (int l = 1; l <= 11; ++l) {
      const int n = g_grid.cells[m][l];
      // A zero is not printed, so its place on the template stays as it is.
      if (n == 0) continue;
      char text[8];
      std::snprintf(text, sizeof text, "%3d", n);
      // Lists 1 to 9 are four columns apart, from 14 to 46; the column of lists from 10 up is at
      // 51 and the month's total at 57.
      put(row, l <= 9 ? 14 + 4 * (l - 1) : l == 10 ? 51 : 57, text);
    }
  }
  PrintEndPage(ctx);
  return 1;
}

}  // namespace

// Walks the filtered rows and, within each, its components, to find the period they pay for. Both
// texts are assigned only after the walk has succeeded, so a false answer leaves the caller's
// strings untouched.
bool BuildPayrollListTitles(std::string* title, std::string* subtitle) {
  PayrollListState* st = CurrentPayrollList();
  DbfTable* components = SalaryComponentsBinding.table;
  if (!st || !components) return false;
  const int month = st->monthValue, year = WorkingYear();
  int mainMonth = 0, mainYear = 0, secondMonth = 0, secondYear = 0;
  std::string paid;
  DbfTag* tag = d4tag_selected(components);
  // The row walk restores only the salary table, so the position and tag of the components are
  // remembered and put back here.
  const int32_t at = d4recno(components);
  bool failed = false;
  const int rc = ForEachFilteredRow([&] {
    paid = Text(R("DWY"));
    const long row = f4long(R("REC"));
    int found = SeekComponentsBySalaryRow(row);
    for (; found == 0 && !d4eof(components); found = d4skip(components, 1)) {
      // The components of one salary row follow each other from the place the seek found, so the
      // first foreign REK ends them.
      if (f4long(C("REK")) != row) break;
      if (d4deleted(components)) continue;
      if (f4long(C("MIE")) != month) continue;
      if (st->listOn && f4long(C("NRL")) != st->listValue) continue;
      const std::string from = Text(C("DOD"));
      if (from.empty() || from[0] == ' ') continue;
      const int m = date4month(from.c_str()), y = date4year(from.c_str());
      // A component counts when it starts in the list's month or the month before. For January the
      // month before is December of the previous year: on a list of January 2025, 12/2024 counts
      // and 12/2025 does not.
      const bool counts = m == month || m == month - 1 || (month == 1 && m == 12 && y == year - 1);
      if (!counts) continue;
      // The first dated component that counts sets the main period.
      if (mainMonth == 0) {
        mainMonth = m;
        mainYear = y;
        continue;
      }
      if (secondMonth == 0 && m != mainMonth) secondMonth = m;
      if (secondYear == 0 && y != mainYear) secondYear = y;
      if (secondMonth != 0 && secondYear != 0) break;
    }
    // Only a negative code is an error; a positive one, from a row without components or from the
    // end of the table, lets the walk go on.
    if (found < 0) failed = true;
    return failed || (secondMonth != 0 && secondYear != 0) ? 1 : 0;
  });
  d4tag_select(components, tag);
  if (at >= 1 && at <= d4reccount(components)) d4go(components, at);
  // An answer of 1 from the walk is only the early stop made above, so it is not taken as a
  // failure.
  if (rc < 0 || failed) return false;
  char text[160];
  std::snprintf(text, sizeof text, "LISTA PŁAC nr %d/%02d"_cp, year, month);
  *title = text;
  if (st->listOn) {
    std::snprintf(text, sizeof text, "/%03d", st->listValue);
    *title += text;
  }
  // With no dated component that counts, the list's own month and the working year stand in as the
  // period.
  if (mainMonth == 0) {
    mainMonth = month;
    mainYear = year;
  }
  std::snprintf(text, sizeof text, "za %s %d", MonthWord(mainMonth).c_str(), mainYear);
  *subtitle = text;
  if (secondMonth != 0 && secondYear != 0) {
    std::snprintf(text, sizeof text, ", %s %d", MonthWord(secondMonth).c_str(), secondYear);
    *subtitle += text;
  }
  if (st->listOn) *subtitle += "   data wypłaty: "_cp + LongDate(paid);
  return true;
}

int CountSalaryRows(SalaryCountGrid* grid) {
  *grid = SalaryCountGrid{};
  DbfTable* t = SalariesBinding.table;
  if (!t) return -1;
  const int32_t at = d4recno(t), count = d4reccount(t);
  int rc = 0;
  // Goes by record number, so neither the selected tag nor the lists' filter affects the counts.
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) {
      rc = -1;
      break;
    }
    if (d4deleted(t)) continue;
    const long m = f4long(R("MIE")), l = f4long(R("NRL"));
    if (m < 1 || m > 12 || l < 0) continue;
    // A March row of list 12 adds one to cells[3][10] and one to cells[3][11]; a row of list 0
    // adds only to the total.
    if (l >= 1) ++grid->cells[m][l >= 10 ? 10 : l];
    ++grid->cells[m][11];
  }
  if (at >= 1 && at <= count) d4go(t, at);
  return rc;
}

int PrintSalaryCounts() {
  DbfTable* t = SalariesBinding.table;
  if (!t || d4reccount(t) == 0) return 1;
  // The lock is held while the rows are counted, so that other users' changes do not mix into the
  // figures.
  if (set_lock(t, -1) != 0) return 1;
  const int rc = CountSalaryRows(&g_grid);
  // Released before the result is looked at, so a read error does not leave the table locked, and
  // before printing, which needs only the grid.
  d4unlock(t);
  if (rc != 0) return -1;
  PrintFixedPages(TaxpayerBinding.table, "ILO", "Ilość pensji."_cp, kCountsWidth, kCountsRows, 1, FillCounts);
  return 0;
}
