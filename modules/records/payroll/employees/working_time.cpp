// The attendance sheet (see working_time.h).
#include "modules/records/payroll/employees/working_time.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/cash/settlement.h"
#include "common/decl/form_page.h"
#include "common/lists/dialog_pages.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/absences/absence_days.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Builds the monthly attendance sheet as 81 lines of 119 characters and prints it for one employee
// or for all active ones of kind 'P' or 'W'. WorkingTimeDialog opens the non-working days, asks
// for whom and for which month, and redraws the register. WorkingTimePage makes the part common to
// everybody, and PutWorkingTimeEmployee adds the name and fraction of the current employee. The
// non-working days must stay open while the page is built, or no holiday is marked.
constexpr int kWidth = 119, kRows = 81;
// In the template the closing block stands in rows 72 to 74, right under day 31 in row 71.
constexpr int kClosingRow = 72, kClosingRows = 3;
inline constexpr int (*SheetPage)() = RecordsResource<336>;

DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }

// The line of a day: days 1 to 25 on rows 10, 12, ..., 58, days 26 to 31
// on rows 61, 63, ..., 71.
int DayRow(int day) { return day <= 25 ? 8 + 2 * day : 9 + 2 * day; }

// Overwrites in place and cuts the text at column 119; the row must exist and its line be padded
// to full width already.
void Put(std::vector<std::string>& page, int row, int col, const std::string& text) {
  std::string& l = page[static_cast<std::size_t>(row)];
  for (std::size_t i = 0; i < text.size() && col + static_cast<int>(i) < kWidth; ++i)
    l[static_cast<std::size_t>(col) + i] = text[i];
}

// The month must be 1 to 12. February goes by the leap rule (2000 has 29 days, 2100 has 28), so
// its table entry is not used.
int DaysOf(int month, int year) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
  return kDays[month - 1];
}

// The month pointer carries the value offered and takes the answer. With a name the month field
// moves from row 2 to row 4 to make room.
int AskMonth(const char* employee, int* month) {
  WigetDefinition controls[8];
  ResetWigetsDefinition(controls, sizeof controls, 1);
  int row = 2;
  if (employee) {
    DefineWigetEx(2, 2, "pracownik....", 0, kWigetLabel);
    DefineWigetEx(2, 15, employee, 0, kWigetLabel);
    row = 4;
  }
  DefineWigetEx(row, 2, "miesiąc......"_cp, 0, kWigetLabel);
  DefineWigetEx(row, 15, month, 0, kWigetSmall | kWigetMonth);
  const int key = employee ? RunFormWindow(11, 15, 7, 50, "", controls) : RunFormWindow(13, 28, 3, 24, "", controls);
  FreeWigets(controls);
  return key == kDlgAccepted;
}

int Redraw() {
  DbfTable* t = EmployeesBinding.table;
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !t) return 0;
  return browse_call(0, d4recno(t) >= 1 ? d4recno(t) : 0) == 0 ? 0 : -1;
}

}  // namespace

std::vector<std::string> WorkingTimePage(int month, int year) {
  std::vector<std::string> page = decl::TemplateLines(SheetPage());
  // Both sizes are forced before anything is written, because Put and the moving of the closing
  // block index the lines without a test.
  page.resize(kRows);
  for (std::string& l : page) l.resize(kWidth, ' ');
  std::string name = MonthTable[month - 1].name;
  c4lower(name.data());
  char title[64];
  std::snprintf(title, sizeof title, "%s %4i", name.c_str(), year);
  Put(page, 1, 58, title);
  static const char* const kWeekdays[] = {"niedziela", "poniedziałek"_cp, "wtorek", "środa"_cp,
                                          "czwartek", "piątek"_cp, "sobota"};
  const int days = DaysOf(month, year);
  DbfTable* holidays = NonWorkingDaysBinding.table;
  for (int day = 1; day <= days; ++day) {
    char date[9], text[32];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, day);
    const int dow = date4dow(date);
    // Day 1 of the week is Sunday here, taking niedziela; a value outside 1 to 7 leaves the name
    // empty.
    std::snprintf(text, sizeof text, "%2i  %s", day, dow >= 1 && dow <= 7 ? kWeekdays[dow - 1] : "");
    Put(page, DayRow(day), 2, text);
    if (holidays && ListedNonWorkingDay(date) == 1) Put(page, DayRow(day), 57, "święto"_cp);
  }
  // The closing block follows the last day; the lines below it blank.
  const int after = DayRow(days) + 1;
  if (after != kClosingRow) {
    // Copied before the blanking, which runs over the same rows. With 28 days the last line is row
    // 65: rows 66 to 74 are cleared and the block returns in 66 to 68. With 31 days nothing moves.
    const std::vector<std::string> closing(page.begin() + kClosingRow, page.begin() + kClosingRow + kClosingRows);
    for (int r = after; r < kClosingRow + kClosingRows; ++r) page[static_cast<std::size_t>(r)].assign(kWidth, ' ');
    for (int i = 0; i < kClosingRows; ++i) page[static_cast<std::size_t>(after + i)] = closing[static_cast<std::size_t>(i)];
  }
  return page;
}

void PutWorkingTimeEmployee(std::vector<std::string>* page) {
  std::string name = std::string(FldQStr(E("NAZ"), kQsTrimLeft | kQsTrimRight)) + " " +
                     std::string(FldQStr(E("IM1"), kQsTrimLeft | kQsTrimRight));
  c4upper(name.data());
  // Both places are blanked first, so that a shorter text leaves no remains of what the template
  // has there.
  Put(*page, 3, 19, std::string(60, ' '));
  Put(*page, 3, 108, std::string(10, ' '));
  Put(*page, 3, 19, name);
  char fraction[24];
  std::snprintf(fraction, sizeof fraction, "%i/%i", static_cast<int>(f4long(E("WY1"))),
                static_cast<int>(f4long(E("WY2"))));
  Put(*page, 3, 108, fraction);
}

int PrintWorkingTimeEmployee(int month) {
  std::vector<std::string> page = WorkingTimePage(month, EnvCurrent()->workingYear);
  PutWorkingTimeEmployee(&page);
  PrintLinePages(EmployeesBinding.table, "CPW", "Czas pracy.", kWidth, kRows, {page});
  return 0;
}

int PrintWorkingTimeAll(int month) {
  DbfTable* t = EmployeesBinding.table;
  if (!t) return 0;
  const std::vector<std::string> page = WorkingTimePage(month, EnvCurrent()->workingYear);
  std::vector<std::vector<std::string>> pages;
  const int32_t at = d4recno(t);
  // Goes by record number, not by a tag, so the sheets come in record order; a failed d4go ends
  // the walk and the sheets gathered until then are printed.
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0) break;
    const char kind = f4char(E("ROD"));
    // Stricter than the choice of one person, where WorkerKindFilter takes any status.
    if (d4deleted(t) || f4char(E("STA")) != 'A' || (kind != 'P' && kind != 'W')) continue;
    // A fresh copy for each person, as the common page is built just once.
    std::vector<std::string> one = page;
    PutWorkingTimeEmployee(&one);
    pages.push_back(std::move(one));
  }
  // Returns the table to the employee current before the walk.
  if (at >= 1 && at <= d4reccount(t)) d4go(t, at);
  PrintLinePages(t, "CPW", "Czas pracy.", kWidth, kRows, pages, false);
  return 0;
}

int WorkingTimeDialog(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!EmployeesBinding.table || (b && EmptyBrowseWarning(b) != 0)) return 0;
  TableUse days(&NonWorkingDaysBinding, [] { return OpenNonWorkingDaysTable(0); });
  if (!days.ok()) return Redraw();
  // The current month is offered: 20240315 gives 3.
  int month = std::atoi(std::string(get_cur_das(0) + 4, 2).c_str());
  const int answer = Pytanie("Czy drukować dla wszystkich, aktywnych pracowników ?"_cp);
  // Any other answer leads to the choice of one person, who is then the current employee
  // PrintWorkingTimeEmployee reads.
  if (answer == 'T' || answer == 't') {
    if (AskMonth(nullptr, &month)) PrintWorkingTimeAll(month);
  } else if (PickEmployeeFromList(WorkerKindFilter)) {
    std::string name = std::string(FldQStr(E("NAZ"), kQsTrimLeft | kQsTrimRight)) + " " +
                       std::string(FldQStr(E("IM1"), kQsTrimLeft | kQsTrimRight));
    if (AskMonth(name.c_str(), &month)) PrintWorkingTimeEmployee(month);
  }
  return Redraw();
}
