// The absence register (see absence_register.h).
#include "modules/records/payroll/absences/absence_register.h"
#include "modules/records/payroll/payroll_tables.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "common/cash/settlement.h"
#include "common/decl/payroll_params.h"
#include "common/fields.h"
#include "common/identifiers.h"
#include "common/lists/dialog_pages.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/page_print.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/screen/screendef.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/absences/absence_rules.h"
#include "modules/records/payroll/dictionary/component_dictionary.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/filters/employee_filter_line.h"
#include "modules/records/payroll/salary/salary_context.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Runs the absence list of the working year with its entry form, filter, summary and two
// printouts. AbsencesBrowse fills a Screen on its stack, publishes it through g_screen and hands
// its arrays and hooks to the browse, which calls back for each row, new entry, change and key.
// The rules for dates, days and hours sit in other modules; the hooks here bring the right
// employee current, pass on the sick-day limit and redraw the form. Both the absence and the
// employee table have a current record that many functions read silently, so moves in either must
// be ordered with care.
enum : unsigned {
  kMsgBadType = 16, kMsgNoBirthDate = 29, kMsgUnknownCode = 152,
};
enum : int { kRightAdd = 5610, kRightModify = 5620, kRightPrint = 5630, kRightDelete = 5640, kRightFilter = 5650,
             kRightSum = 5660 };
constexpr int kParamSickDays = 37;
// Answers of the row filters: kKeep lets a row into a list or scan, kSkip passes it over.
constexpr int kKeep = 45, kSkip = 40;
constexpr int kFormRows = 11;
constexpr const char* kDatePicture = "DD-MM/YY";
// The summary's last line falls on row kSheetTop + 5 + 11 = 19, the last of 20 rows counted from
// 0, so another category needs a taller sheet.
constexpr int kSheetWidth = 99, kSheetRows = 20, kSheetTop = 3;

inline constexpr int (*AbsenceFormPage)() = RecordsResource<152>;
inline constexpr int (*AbsenceSummaryPage)() = RecordsResource<160>;

DbfTable* Rows() { return AbsencesBinding.table; }
DbfField* A(const char* name) { return BoundField(&AbsencesBinding, name); }
// Address of the bound field pointer, as the column and control definitions take it; A returns the
// field itself.
DbfField** AS(const char* name) { return BoundFieldSlot(&AbsencesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField** ES(const char* name) { return BoundFieldSlot(&EmployeesBinding, name); }
DbfField* D(const char* name) { return BoundField(&SalaryComponentTypesBinding, name); }
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
char Flag(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
int WorkingYear() { return EnvCurrent()->workingYear; }
// Tells whether the user is leaving a field upwards, which decides where the cursor goes next and
// how the end date is treated.
bool Up() {
  Environment* env = EnvCurrent();
  return env && env->lastKey == kKeyUp;
}
// Repeats the direction of the user's last move, so that a field being passed over does not trap
// the cursor when going up.
int PassOn() { return Up() ? kKeyUp : kKeyEnter; }

// What the screen keeps while it runs.
struct Screen {
  AbsenceFilter filter;
  int limit = 0;  // the employer-paid sick days of the employee being edited
  // The browse and the printouts hold pointers into these arrays, so the Screen has to stay in
  // place until the browse is freed.
  ScrollColumn columns[6];
  EditCtrlDefinition edits[12];
  TextCtrlDefinition texts[16];
  TabuColumn tabu[14];
  TabuColumn byEmployee[6];
  char title[64];
  char printTitle[96];
  // -1 stands for no window; CloseMenu relies on it.
  int32_t mainMenu = -1, printMenu = -1;
  // Keyed by person number and filled by ByEmployeeItem before its report, whose filter and value
  // hooks look the current employee up here.
  std::map<long, EmployeeAbsenceSums> employeeSums;
  // Filled by SumItem before printing and read by FillSummary, which gets no other argument than
  // the print context.
  AbsenceCategorySums sums{};
};
// Null outside AbsencesBrowse. RowFilter and EndValid allow for that; the menu items do not, as
// they are reached only from the running list.
Screen* g_screen = nullptr;

// Turns any failure of the browse into -1; `at` is the record to stand on, 0 when none is asked
// for.
int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -1; }
int32_t Current() { return Rows() ? d4recno(Rows()) : 0; }

// ---- the employee and the code of a new absence ------------------------------------------

// The pick list of a new absence: neither inactive nor a contractor or
// another kind of person.
int AbsenceEmployeeFilter(intptr_t) {
  const char kind = Flag(E("ROD"));
  return Flag(E("STA")) != 'N' && kind != 'Z' && kind != 'A' ? kKeep : kSkip;
}

bool PickEmployee() { return PickEmployeeFromList(AbsenceEmployeeFilter); }


// The code of the new absence asked until it is accepted; the dictionary's
// entry copied.  False when the user gave up.
bool AskCode() {
  for (;;) {
    std::string code = AskComponentCode("Podaj kod nieobecności -"_cp, true);
    // An empty answer means giving up, while one of blanks only is trimmed to nothing below and
    // asked again.
    if (code.empty()) return false;
    // For a text of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    const std::string trimmed = code.substr(0, code.find_last_not_of(' ') + 1);
    if (trimmed.empty()) continue;
    if (trimmed[0] != 'N') {
      MessageWindow(kMwWarning, MSGID(kMsgBadType), "(Nxxx-Nieobecność) !"_cp, nullptr);
      continue;
    }
    // A bare N is taken without looking into the dictionary. Only KGS is set; KZU, NA1 and NA2
    // stay as the blanked record has them.
    if (trimmed == "N") {
      f4assign(A("KGS"), "N");
      return true;
    }
    if (!SeekComponentType(code)) {
      Uwaga(MSGID(kMsgUnknownCode));
      continue;
    }
    // The fields bear the same names in both tables, so one name serves for reading from the
    // dictionary and for writing to the absence.
    for (const char* name : {"KGS", "KZU", "NA1", "NA2"}) f4assign(A(name), Text(D(name)).c_str());
    return true;
  }
}

// ---- the browse's hooks ------------------------------------------------------------------------

int NewAbsence() {
  if (!PickEmployee()) return 1;
  // Checked before the record is blanked, so a refusal here leaves the absence buffer untouched.
  if (FieldIsEmpty(E("DAU"))) {
    Alarm(MSGID(kMsgNoBirthDate));
    return 1;
  }
  d4blank(Rows());
  f4assign(A("NAZ"), Text(E("NAZ")).c_str());
  f4assign(A("IMI"), Text(E("IM1")).c_str());
  f4assign_long(A("KOD"), PersonNumber());
  // Taken while the picked employee is current, and kept for EndValid, which needs it when the end
  // date is left.
  g_screen->limit = EmployerPaidSickDayLimit();
  // AskCode searches this dictionary and copies from it, so it has to be open before the question
  // and stay open until the function ends.
  TableUse dictionary(&SalaryComponentTypesBinding, [] { return OpenSalaryComponentTypesTable(0); });
  if (!dictionary.ok() || !AskCode()) return 1;
  // Comes after the code, so that the defaults can be set on a record whose KGS is already known.
  ApplyAbsenceDefaults(get_cur_das(0));
  // The assignments above marked the buffer as changed; clearing the mark keeps a prepared but not
  // yet accepted entry from counting as an edit.
  d4changed(Rows(), 0);
  return 0;
}

// The employee of the row current in Q5PRAC (a blank card for none).
void SeekEmployee() { GoToPerson(f4long(A("KOD"))); }

// Besides testing the row it makes the row's employee current in the employee table, also when
// every filter is off.
int RowFilter(intptr_t) {
  SeekEmployee();
  return !g_screen || AbsencePasses(g_screen->filter) ? kKeep : kSkip;
}

// The limit belongs to the employee, so the card must be found first; the table may stand on
// someone else.
void ModifyStart() {
  SeekEmployee();
  g_screen->limit = EmployerPaidSickDayLimit();
}

// The form accepted with days meeting another absence of the person (F2
// before the end date was left) stores nothing: a new entry's form comes
// back as typed, a changed entry keeps what was stored.
int OverlapBeforeAppend(int) { return AbsenceOverlapRefused(0) ? 1 : 0; }
// Passes the record's own number, so that a changed absence is not found to overlap itself; an
// addition has no record yet and passes 0.
int OverlapBeforeWrite() { return AbsenceOverlapRefused(d4recno(Rows())) ? 1 : 0; }

// ---- the form's fields ----------------------------------------------------------------------

int StartValid(EntryField* field) {
  if (ValidNonEmptyDateInYear(field) != 0) return -1;
  BrowseDefinition* b = CurrentBrowse();
  // Only a new entry gets the start copied into the end, which makes it a one-day absence until
  // the user says otherwise. On a change the stored end date must survive.
  if (b && !b->modifying) {
    f4assign(A("DDO"), Text(A("DOD")).c_str());
    RedrawInputFields();
  }
  return 0;
}

int EndValid(EntryField* field) {
  if (ValidNonEmptyDateInYear(field) != 0) return -1;
  BrowseDefinition* b = CurrentBrowse();
  // The record's own number keeps a changed absence out of the comparison with the others; 0
  // leaves none out.
  const int32_t own = b && b->modifying ? d4recno(Rows()) : 0;
  // The rules may alter other fields of the form, hence the redraw after the call even when the
  // date is refused. Without a Screen the limit comes from the payroll parameters.
  const int rc = AbsenceEndDateLeft(Up(), g_screen ? g_screen->limit : PayrollParams.integer[kParamSickDays], own);
  RedrawInputFields();
  return rc;
}

// A result of 0 lets the field be edited, which happens only for codes with the kAbsDelivery flag.
// For other codes a key is returned that moves the cursor straight on.
int DeliveryKey(EntryField*, char*, long) {
  return (AbsenceCodeRules(Text(A("KGS")).c_str()) & kAbsDelivery) ? 0 : PassOn();
}

int WorkingDaysValid(EntryField*) {
  const int rc = AbsenceWorkingDaysLeft();
  // Redraws before returning, since leaving the days may have changed fields already shown.
  RedrawInputFields();
  return rc;
}

int HoursValid(EntryField*) {
  const int rc = AbsenceHoursLeft(f4long(A("ILG")));
  RedrawInputFields();
  return rc;
}

int TitleValid(EntryField*) { return AbsenceTitleLeft(); }

// Describes the form twice over: text controls show the stored record and edit controls take the
// input, at the same row and column for a field in both. The name, the code and its descriptions
// have no edit control because NewAbsence fills them. Rows run from 0 to 9 and have to stay below
// kFormRows.
void DefineForm(Screen* s) {
  ResetTextCtrlDefinition(s->texts, sizeof s->texts);
  DefineTextCtrl(0, 17, AS("NAZ"), 0);
  DefineTextCtrl(0, 48, AS("IMI"), 0);
  DefineTextCtrl(1, 17, AS("KGS"), 0);
  DefineTextCtrl(1, 51, AS("KZU"), 0);
  DefineTextCtrl(2, 17, AS("NA1"), 0);
  DefineTextCtrl(3, 17, AS("NA2"), 0);
  DefineTextCtrl(4, 17, AS("KOC"), 0);
  DefineTextCtrl(5, 17, AS("DOD"), 0);
  DefineTextCtrl(6, 17, AS("DDO"), 0);
  DefineTextCtrl(7, 17, AS("ILD"), 0);
  DefineTextCtrl(8, 17, AS("ILR"), 0);
  DefineTextCtrl(9, 17, AS("ILG"), 0);
  DefineTextCtrl(5, 66, AS("DDZ"), 0);
  DefineTextCtrl(6, 66, AS("KTU"), 0);

  ResetEditCtrlDefinition(s->edits, sizeof s->edits);
  DefineEditCtrl(4, 17, AS("KOC"), kEditField | kEditUpper)->picture = "X/X";
  // Dates as the salary window and the components show them.
  EditCtrlDefinition* e = DefineEditCtrl(5, 17, AS("DOD"), kEditField);
  e->valid = StartValid;
  e->picture = kDatePicture;
  e = DefineEditCtrl(6, 17, AS("DDO"), kEditField);
  e->valid = EndValid;
  e->picture = kDatePicture;
  // The calendar days are shown, not entered (a control so that the rules'
  // redraw shows them).
  DefineEditCtrl(7, 17, AS("ILD"), kEditField | kEditDisabled);
  DefineEditCtrl(8, 17, AS("ILR"), kEditField)->valid = WorkingDaysValid;
  DefineEditCtrl(9, 17, AS("ILG"), kEditField)->valid = HoursValid;
  e = DefineEditCtrl(5, 66, AS("DDZ"), kEditField);
  e->call = DeliveryKey;
  e->picture = kDatePicture;
  DefineEditCtrl(6, 66, AS("KTU"), kEditField)->valid = TitleValid;
}

// ---- the filter --------------------------------------------------------------------------

// The " Filtry " window: the working copy made the filter by F2.  True when
// accepted.
bool EditFilter() {
  Screen* s = g_screen;
  // The window edits this copy, so leaving it without F2 or Enter keeps the filter in force as it
  // was.
  struct Edit {
    char employeeOn, monthOn, codeOn;
    int32_t month;
    char code[5];
  } edit{};
  edit.employeeOn = s->filter.employeeOn ? 'T' : 'N';
  edit.monthOn = s->filter.monthOn ? 'T' : 'N';
  edit.codeOn = s->filter.codeOn ? 'T' : 'N';
  // A filter that has no month yet proposes the month of the current date.
  edit.month = s->filter.month > 0 ? s->filter.month : date4month(get_cur_das(0));
  // Pads the code to the four characters of the entry field: "N8" is offered as "N8" and two
  // blanks.
  std::snprintf(edit.code, sizeof edit.code, "%-4.4s", s->filter.code.c_str());
  EmployeeFilterLine line;
  line.employee = s->filter.employee;
  WigetDefinition controls[14];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 1, "pracownik......", 0, kWigetLabel);
  DefineWigetEx(1, 17, &edit.employeeOn, 0, kWigetSwitch);
  DefineEmployeeFilterLine(1, 21, &line);
  DefineWigetEx(2, 1, "miesiąc........"_cp, 0, kWigetLabel);
  DefineWigetEx(2, 17, &edit.monthOn, 0, kWigetSwitch);
  DefineWigetEx(2, 21, &edit.month, 0, kWigetSmall | kWigetMonth);
  DefineWigetEx(3, 1, "kod............", 0, kWigetLabel);
  DefineWigetEx(3, 17, &edit.codeOn, 0, kWigetSwitch);
  DefineWigetEx(3, 21, edit.code, 4, kWigetText | kWigetSub1);
  DefineWigetEx(5, 1, " Zapamiętaj [F2] "_cp, 0, kWigetLabel);
  const int key = RunListDialog(6, 14, 8, 54, "FILTRY", controls);
  if (key != kDlgAccepted && key != kKeyEnter) return false;
  // A switch set to T counts only with something to filter by: an employee chosen, a month from 1
  // to 12, a code that is not blank. Otherwise the filter part is stored as off.
  s->filter.employeeOn = edit.employeeOn == 'T' && line.employee > 0;
  s->filter.employee = line.employee;
  s->filter.monthOn = edit.monthOn == 'T' && edit.month >= 1 && edit.month <= 12;
  s->filter.month = edit.month;
  std::string code(edit.code, 4);
  // Upper case first, then the blanks at the end are cut, so "n8" typed into the field is stored
  // as "N8".
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  code = code.substr(0, code.find_last_not_of(' ') + 1);
  s->filter.codeOn = edit.codeOn == 'T' && !code.empty();
  s->filter.code = code;
  BrowseDispFilterState(s->filter.Any() ? 1 : 0);
  return true;
}

int FiltersItem(int) {
  // The list is redrawn whether or not the window was accepted, as the window has covered it.
  EditFilter();
  return Redraw(0);
}

// ---- the summary ------------------------------------------------------------------------------

std::string Right4(long value) {
  char text[16];
  // Four is the least width: 7 becomes three blanks and the digit, while 12345 is printed in full
  // and moves the columns after it.
  std::snprintf(text, sizeof text, "%4ld", value);
  return text;
}

void Put(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}

// Draws the single page of the summary from sums SumItem has already taken; 0 when the page could
// not be begun.
int FillSummary(PrintContext* ctx) {
  const Screen* s = g_screen;
  PrintDefinePage(ctx, nullptr, kSheetWidth, kSheetRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  Put(ctx, 0, 0, EnvCurrent()->firmName1);
  Put(ctx, 1, 0, "Podsumowanie nieobecności."_cp);
  // The template goes down before the values, which are then written into its empty places.
  LayPrintTemplate(ctx, AbsenceSummaryPage());
  if (s->filter.employeeOn) {
    DbfTable* p = EmployeesBinding.table;
    // Remembered because printing the filtered employee's name moves the employee table.
    const int32_t at = p ? d4recno(p) : 0;
    if (p && GoToPerson(s->filter.employee) == 0) {
      Put(ctx, kSheetTop + 0, 12, FldQStr(E("NAZ"), kQsTrimRight));
      Put(ctx, kSheetTop + 1, 12, FldQStr(E("IM1"), kQsTrimRight));
    }
    // The position is put back only when it names an existing record; a table at its end may
    // report a number past the last one.
    if (p && at >= 1 && at <= d4reccount(p)) d4go(p, at);
  }
  Put(ctx, kSheetTop + 2, 12, std::to_string(WorkingYear()));
  if (s->filter.monthOn) Put(ctx, kSheetTop + 3, 12, std::to_string(s->filter.month));
  for (int c = 1; c <= 11; ++c) {
    // Category 1 lands on row 3 + 5 + 1 = 9 and category 11 on row 19.
    const int row = kSheetTop + 5 + c;
    Put(ctx, row, 1, AbsenceCategoryLabel(c));
    Put(ctx, row, 55, Right4(s->sums[c][0]));
    Put(ctx, row, 69, Right4(s->sums[c][1]));
    Put(ctx, row, 83, Right4(s->sums[c][2]));
  }
  PrintEndPage(ctx);
  return 1;
}

int SumItem(int) {
  // A failed sum prints nothing; the list just comes back at the same record.
  if (SumAbsencesByCategory(g_screen->filter, &g_screen->sums) != 0) return Redraw(Current());
  PrintFixedPages(TaxpayerBinding.table, "SUM", "Podsumowanie nieobecności."_cp, kSheetWidth, kSheetRows, 1,
                  FillSummary);
  return Redraw(Current());
}

// ---- the printouts --------------------------------------------------------------------------

const char* MonthName(int month) { return month >= 1 && month <= 12 ? MonthTable[month - 1].name : ""; }

int TabulogramItem(int) {
  EditFilter();
  // Redrawn under the new filter before the test for an empty list, so that the test sees the rows
  // that would be printed.
  if (Redraw(0) != 0) return -1;
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  Screen* s = g_screen;
  char when[48];
  std::snprintf(when, sizeof when, "%d %s", WorkingYear(), s->filter.monthOn ? MonthName(s->filter.month) : "");
  std::snprintf(s->printTitle, sizeof s->printTitle, "Lista nieobecności za - %s"_cp, when);
  DbfTable* t = Rows();
  DbfTag* tag = d4tag_selected(t);
  // Prints over the browse's own relation, so the listing holds the rows the list shows. The
  // selected tag is put back afterwards in case the printout chose another.
  prn_tab_rap(s->tabu, &b->relation, t, tag, s->printTitle, nullptr, nullptr, 0);
  d4tag_select(t, tag);
  return Redraw(0);
}

// The report by employee prints the sums taken under the employees'
// lock, not the counters another station's report may have written since.
int ListedEmployee(intptr_t) {
  const auto& sums = g_screen->employeeSums;
  const auto it = sums.find(PersonNumber());
  // An employee is listed when there are days in the sums; one with no entry or with zero days is
  // left out.
  return it != sums.end() && it->second.days != 0 ? kKeep : kSkip;
}
const EmployeeAbsenceSums& SumsOfEmployee() {
  // Static because a reference is returned: it has to outlive the call for an employee without
  // sums.
  static const EmployeeAbsenceSums none;
  const auto& sums = g_screen->employeeSums;
  const auto it = sums.find(PersonNumber());
  return it == sums.end() ? none : it->second;
}
void Whole(TabuValue* v, int width, long value) {
  v->type = 'N';
  v->length = width;
  v->decimals = 0;
  v->amount = static_cast<double>(value);
}
int DaysTabu(TabuColumn*, TabuValue* v) {
  Whole(v, 5, SumsOfEmployee().days);
  return 0;
}
int HoursTabu(TabuColumn*, TabuValue* v) {
  Whole(v, 6, SumsOfEmployee().hours);
  return 0;
}

int ByEmployeeItem(int) {
  EditFilter();
  if (Redraw(0) != 0) return -1;
  Screen* s = g_screen;
  // The sums must be complete before the scan starts, as ListedEmployee decides by them which
  // employees are printed.
  if (SumAbsencesByEmployee(s->filter, &s->employeeSums) != 0) return Redraw(Current());
  std::snprintf(s->printTitle, sizeof s->printTitle, "Lista nieobecności wg pracowników za - %d"_cp, WorkingYear());
  if (s->filter.monthOn) {
    // strncat's limit excludes the closing zero, hence the size less the present length less 1; a
    // long title is cut and still ended.
    std::strncat(s->printTitle, " ", sizeof s->printTitle - std::strlen(s->printTitle) - 1);
    std::strncat(s->printTitle, MonthName(s->filter.month), sizeof s->printTitle - std::strlen(s->printTitle) - 1);
  }
  DbfTable* p = EmployeesBinding.table;
  // The report walks the employee table itself, so its record and tag are kept here and restored
  // after printing.
  const int32_t at = d4recno(p);
  DbfTag* tag = d4tag_selected(p);
  TableScan scan{};
  x4init(&scan, p, ListedEmployee, 0);
  prn_tab_rap(s->byEmployee, &scan, p, EmployeesBinding.tags[0], s->printTitle, nullptr, "NIEOPRAC", 0);
  d4tag_select(p, tag);
  if (at >= 1 && at <= d4reccount(p)) d4go(p, at);
  return Redraw(Current());
}

void DefinePrints(Screen* s) {
  // Both kinds are chosen for printing from the start; kSum also totals the column, which suits
  // the counts but not the dates and codes.
  constexpr uint16_t kText = kTabuChosen, kSum = kTabuChosen | kTabuSummed;
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  DefineTabuColumn("nazwisko", nullptr, AS("NAZ"), kText, 1);
  DefineTabuColumn("imię"_cp, nullptr, AS("IMI"), kText, 2);
  DefineTabuColumn("nieobec.", "od dnia", AS("DOD"), kText, 3);
  DefineTabuColumn("nieobec.", "do dnia", AS("DDO"), kText, 4);
  DefineTabuColumn("kod", nullptr, AS("KGS"), kText, 5);
  DefineTabuColumn("opis 1", "nieobec.", AS("NA1"), kText, 6);
  DefineTabuColumn("opis 2", "nieobec.", AS("NA2"), kText, 7);
  DefineTabuColumn("kod", "choroby", AS("KOC"), kText, 8);
  DefineTabuColumn("il.dni", "nieobec.", AS("ILD"), kSum, 9);
  DefineTabuColumn("il.dni", "robocz.", AS("ILR"), kSum, 10);
  DefineTabuColumn("ilość"_cp, "godz.", AS("ILG"), kSum, 11);
  DefineTabuColumn("data dost.", "zaśw.lekar."_cp, AS("DDZ"), kText, 12);

  ResetTabuDefinition(s->byEmployee, sizeof s->byEmployee);
  DefineTabuColumn("nazwisko", nullptr, ES("NAZ"), kText, 1);
  DefineTabuColumn("imię"_cp, nullptr, ES("IM1"), kText, 2);
  // SUN and SUG only give the columns a field; the value hooks print the sums held in the Screen
  // instead of what those fields contain.
  DefineTabuColumn("il.dni", "robocz.", ES("SUN"), kSum, 3)->value = DaysTabu;
  DefineTabuColumn("ilość"_cp, "godz.", ES("SUG"), kSum, 4)->value = HoursTabu;
}

// ---- keys and menus ---------------------------------------------------------------------------

int Keys(int key) { return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, A("INF")); }

// Marking the handle as -1 makes a second call harmless and lets AbsencesBrowse close menus that
// were never built.
void CloseMenu(int32_t* w) {
  if (*w >= 0) w4close(*w);
  *w = -1;
}

int32_t BuildMenus(Screen* s) {
  // Built before the main menu, whose print item refers to it.
  s->printMenu = DefineMenuWindow();
  if (s->printMenu >= 0) {
    // Items go into the window selected at the time, so each menu is selected while it is filled
    // and the former window is put back afterwards.
    const int desk = w4select(s->printMenu);
    MenuDefineItem(" Tabulogram ", 5631, 't', 0, TabulogramItem, nullptr);
    MenuDefineItem(" Pracownik ", 5632, 'p', 0, ByEmployeeItem, nullptr);
    w4select(desk);
  }
  s->mainMenu = DefineMenuWindow();
  // Without the main menu the list cannot run; the print menu already built is still closed by
  // AbsencesBrowse.
  if (s->mainMenu < 0) return -1;
  const int desk = w4select(s->mainMenu);
  MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr);
  MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr);
  MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, nullptr, &s->printMenu);
  MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Filtry ", kRightFilter, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", kRightSum, 's', 0, SumItem, nullptr);
  w4select(desk);
  return s->mainMenu;
}

}  // namespace

// Needs the absence table open and returns -1 otherwise, as it also does when the menu or the
// browse cannot be made. When the list has run, the result is that of zrob_browse.
int AbsencesBrowse() {
  DbfTable* t = Rows();
  if (!t) return -1;
  Screen s;
  // Kept so that a list opened from within another one gives the outer Screen back on leaving.
  Screen* previous = g_screen;
  g_screen = &s;
  std::snprintf(s.title, sizeof s.title, "Lista nieobecności za rok %d"_cp, WorkingYear());
  ResetScrollDefinition(s.columns, sizeof s.columns);
  DefineScrollColumn(AS("DOD"), 0, "od dnia");
  DefineScrollColumn(AS("DDO"), 0, "do dnia");
  DefineScrollColumn(AS("NAZ"), 20, "nazwisko");
  DefineScrollColumn(AS("KGS"), 0, "kod");
  DefineScrollColumn(AS("NA1"), 0, "opis");
  DefineForm(&s);
  DefinePrints(&s);
  const int remembered = w4select(-1);
  int result = -1;
  const int32_t menu = BuildMenus(&s);
  DbfTag* tag = AbsencesBinding.tags[1];
  d4tag_select(t, tag);
  BrowseDefinition* b = nullptr;
  // The menu is tested first, so no browse is allocated without one; free_browse is then needed
  // only inside this branch.
  if (menu >= 0 && allocate_browse(&b, t, tag, s.columns, menu) == 0) {
    b->title = s.title;
    b->printTitle = s.title;
    b->textPage = AbsenceFormPage;
    b->textPageLines = kFormRows;
    b->textControls = s.texts;
    b->editControls = s.edits;
    b->tabuColumns = s.tabu;
    b->historyField = A("INF");
    b->keyHook = Keys;
    // The hooks set from here on all work through g_screen or the current records, so g_screen has
    // to be set before the browse starts.
    b->filter = RowFilter;
    b->addPrepare = NewAbsence;
    b->modifyStart = ModifyStart;
    b->beforeAppend = OverlapBeforeAppend;
    b->modifyAccepted = OverlapBeforeWrite;
    result = zrob_browse(kFormRows, kFormRows, 0);
    free_browse(&b);
  }
  // Reached on success and failure alike, and after the browse is freed, since the browse uses the
  // menus until then.
  CloseMenu(&s.mainMenu);
  CloseMenu(&s.printMenu);
  w4select(remembered);
  g_screen = previous;
  return result;
}

int EditAbsencesFromList() {
  // For calling the list from inside another screen: the window and the cursor are put back, so
  // the caller finds its own place again. The outcome of the list is not passed on; the result is
  // 0 in every case.
  Environment* env = EnvCurrent();
  const int row = env->cursorRow, col = env->cursorCol;
  const int window = w4select(-1);
  AbsencesBrowse();
  w4select(window);
  env->cursorRow = row;
  env->cursorCol = col;
  return 0;
}
