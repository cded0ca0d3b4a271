// The register of the averages of pay (see average_register.h).
#include "modules/records/payroll/averages/average_register.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/identifiers.h"
#include "common/lists/dialog_pages.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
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
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/averages/month_average.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/filters/employee_filter_line.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/shell/records_resources.h"

namespace {


// Runs the browse over the averages table with its form, filter, printout and recomputation.
// AverageEarningsBrowse builds one Screen on its stack and publishes it in g_screen, through which
// the menu items and browse callbacks share the filter and the state of a new row. Adding appends
// and computes a row first, then opens it in the ordinary modify form and deletes it again unless
// that form was stored. The payroll calendar is global as well: the form switches it to the row's
// year, and each way out must bring back the working year.
enum : int { kRightAdd = 5710, kRightModify = 5720, kRightPrint = 5730, kRightDelete = 5740, kRightRecompute = 5750,
             kRightFilter = 5760 };
// Indexes into PayrollParams.value, copied into SSE, SSR and SSC of a new row.
constexpr int kParamPension = 47, kParamDisability = 49, kParamSickness = 51;
// The answers of a row filter; RecomputeItem also compares the employee filter's answer with
// kKeep.
constexpr int kKeep = 45, kSkip = 40;
// Must cover the rows used in DefineForm, 0 to 11.
constexpr int kFormRows = 12;
constexpr int kAltD = 0x2000;  // the add key beside Ins

inline constexpr int (*AverageFormPage)() = RecordsResource<153>;

DbfTable* Rows() { return PayAveragesBinding.table; }
DbfField* V(const char* name) { return BoundField(&PayAveragesBinding, name); }
DbfField** VS(const char* name) { return BoundFieldSlot(&PayAveragesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
char Flag(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
bool BlankDate(DbfField* f) { return !f || f4ptr(f)[0] == ' ' || f4ptr(f)[0] == 0; }
int WorkingYear() { return EnvCurrent()->workingYear; }
// The key that carries the cursor past a field it may not enter, in the direction the user was
// already moving. With Enter alone, moving up with the Up key would be turned back down at such a
// field.
int PassOn() {
  Environment* env = EnvCurrent();
  return env && env->lastKey == kKeyUp ? kKeyUp : kKeyEnter;
}
int Refuse(const char* text) {
  Alarm(text);
  return -1;
}

// The browse definition points into these arrays, so the object must outlive the browse.
// DefineForm fills 32 of the texts and 28 of the edits, and DefinePrint 16 of the tabu columns;
// check the sizes before adding fields.
struct Screen {
  bool employeeOn = false, yearOn = false;
  long employee = 0;
  int year = 0;
  ScrollColumn columns[6];
  EditCtrlDefinition edits[32];
  TextCtrlDefinition texts[36];
  TabuColumn tabu[18];
  int32_t mainMenu = -1;
  int32_t newRow = 0;     // the row " Dopisz " added, while its form is open
  // Set in AfterForm, once the form has been stored; AddItem reads it to decide whether the row
  // stays.
  bool newRowKept = false;
};
// Null while no register is open; RowFilter and AfterForm test for that.
Screen* g_screen = nullptr;

int Redraw(int32_t at) { return browse_call(0, at) == 0 ? 0 : -1; }
int32_t Current() { return Rows() ? d4recno(Rows()) : 0; }

// The employees the register offers: active and insured by employment.
bool PickEmployee() { return PickEmployeeFromList(InsuredEmployeePickFilter); }

std::string Name(DbfField* f) { return FldQStr(f, kQsTrimRight); }

// ---- adding ------------------------------------------------------------------------------------

struct YearMonth {
  // Both are long because g4long edits them through a pointer to long.
  long year = 0, month = 0;
};

// The window "ŚREDNIA DLA" of the current employee; false on Esc.
bool AskYearMonth(YearMonth* ym) {
  const int remembered = w4select(-1);
  const int window = DefineBroAppeWindow(8, 20, 6, 44, "ŚREDNIA DLA"_cp, 0, nullptr, 0);
  // A window that cannot be made counts as Esc, so the caller gives up the addition.
  if (window < 0) return false;
  w4activate(window);
  w4(0, 1, "Nazwisko         -");
  w4(0, 20, Name(E("NAZ")).c_str());
  w4(1, 1, "Imię             -"_cp);
  w4(1, 20, Name(E("IM1")).c_str());
  w4(2, 1, "Rok średniej     -"_cp);
  w4(3, 1, "Miesiąc średniej -"_cp);
  int key = kKeyEsc;
  for (;;) {
    // A read ends with its fields: they are made again for every read.
    g4long(2, 20, &ym->year);
    g4picture("9999");
    g4long(3, 20, &ym->month);
    g4picture("99");
    key = g4read();
    if (key == kKeyEsc) break;
    // A refused month goes round again with the typed values still in ym, so the user corrects
    // them and does not start over.
    const char* refusal = CheckAverageMonth(static_cast<int>(ym->year), static_cast<int>(ym->month), WorkingYear());
    if (!refusal) break;
    Alarm(refusal);
  }
  w4deactivate(window);
  w4close(window);
  w4select(remembered);
  return key != kKeyEsc;
}

// Appends the new row of the current employee under the table's lock: 0,
// 1 when the month already has a row (told), -1 on a failure.
int AppendNewRow(const YearMonth& ym) {
  DbfTable* t = Rows();
  // The lock is taken before the search, so that no other station can add the same month between
  // the check and the append.
  if (set_lock(t, -1) != 0) return 1;
  const long employee = PersonNumber();
  if (SeekAverageByEmployeeMonth(employee, static_cast<int>(ym.year), static_cast<int>(ym.month)) == 0) {
    d4unlock(t);
    Uwaga("Średnia za podany miesiąc już zapisana !"_cp);
    return 1;
  }
  const int month = static_cast<int>(ym.month);
  // The calendar's month array is indexed from 1, unlike MonthTable.
  const long days = month >= 1 && month <= 12 ? PayrollCalendarData.daysOfMonth[month] : 0;
  const long wy1 = f4long(E("WY1")), wy2 = f4long(E("WY2"));
  // The search may have loaded another row into the buffer; blanking it keeps that row's values
  // out of the fields not assigned below.
  d4blank(t);
  f4assign_long(V("KOD"), employee);
  f4assign(V("NAZ"), Text(E("NAZ")).c_str());
  f4assign(V("IM1"), Text(E("IM1")).c_str());
  f4assign_long(V("ROK"), ym.year);
  f4assign_long(V("MIE"), ym.month);
  f4assign_long(V("WY1"), wy1);
  f4assign_long(V("WY2"), wy2);
  f4assign_long(V("IDR"), FractionDays(days, wy1, wy2));
  f4assign_long(V("IDP"), days);
  f4assign_double(V("SSE"), PayrollParams.value[kParamPension]);
  f4assign_double(V("SSR"), PayrollParams.value[kParamDisability]);
  f4assign_double(V("SSC"), PayrollParams.value[kParamSickness]);
  const char pma = Flag(E("PMA"));
  // A blank or '0' in the employee's record becomes 'N', anything else 'T'.
  f4assign_char(V("PMA"), pma == ' ' || pma == '0' ? 'N' : 'T');
  f4assign_char(V("CCW"), 'N');
  set_pass_inf(0, V("INF"));
  // Takes the change mark off the buffer; otherwise the values could be written over the record
  // that is still current when the table next moves.
  d4changed(t, 0);
  const int rc = lock_and_append(t, [](int) { return 0; }, nullptr);
  d4unlock(t);
  return rc == 0 ? 0 : -1;
}

void DeleteRow(int32_t rec) {
  DbfTable* t = Rows();
  // A record that cannot be locked stays in the table.
  if (rec < 1 || go_and_lock(t, rec) != 0) return;
  d4delete(t);
  d4flush(t);
  d4unlock(t);
}

int AddItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  // The working year's calendar must be loaded first, since AppendNewRow takes the days of the
  // month from it.
  if (!b || PayrollYearParams(WorkingYear()) != 0) return 0;
  if (!PickEmployee()) return Redraw(Current());
  YearMonth ym;
  ym.year = WorkingYear();
  ym.month = date4month(get_cur_das(0));
  int rc = 1;
  // Both results 1, a refused lock and a month already present, bring the question back with the
  // same values; Esc is the way out.
  while (rc == 1) {
    if (!AskYearMonth(&ym)) return Redraw(Current());
    rc = AppendNewRow(ym);
  }
  if (rc != 0) return Redraw(Current());
  // The record and employee are noted now, because the computation may leave the table on another
  // record.
  const int32_t rec = d4recno(Rows());
  const long employee = f4long(V("KOD"));
  ComputeMonthAverage(employee, static_cast<int>(ym.month), static_cast<int>(ym.year));
  // The row may belong to December of the previous year, so the working year's parameters are
  // loaded again after the computation.
  PayrollYearParams(WorkingYear());
  if (d4go(Rows(), rec) != 0) return Redraw(0);
  // The form of the new row: Esc (or a failed write) takes the row away
  // again, F2 keeps it; the addition's stamp stays.
  g_screen->newRow = rec;
  g_screen->newRowKept = false;
  DbfField* stamp = b->historyField;
  b->historyField = nullptr;
  // The new row has to be the current one before the form opens, as browse_modyfikuj is given no
  // record.
  Redraw(rec);
  browse_modyfikuj(0);
  b->historyField = stamp;
  // Cleared right after the form, so that a later ordinary modification is not taken for an
  // addition.
  g_screen->newRow = 0;
  if (!g_screen->newRowKept) {
    DeleteRow(rec);
    return Redraw(0);
  }
  return Redraw(rec);
}

// ---- the form ---------------------------------------------------------------------------------

long MonthWorkingDays() {
  // Counts by the calendar of the row's year, which ModifyVeto has loaded. A month outside 1 to 12
  // gives 0.
  const long m = f4long(V("MIE"));
  return m >= 1 && m <= 12 ? PayrollCalendarData.daysOfMonth[m] : 0;
}

int FractionValid(EntryField*) {
  // With both parts at least 1, the division in FractionDays has a divisor. A valid pair
  // recomputes IDR and so replaces a value typed there before.
  if (f4long(V("WY1")) < 1 || f4long(V("WY2")) < 1) return Refuse("Wymiar <= 0");
  f4assign_long(V("IDR"), FractionDays(MonthWorkingDays(), f4long(V("WY1")), f4long(V("WY2"))));
  RedrawInputFields();
  return 0;
}

int WorkingDaysValid(EntryField*) {
  const long idr = f4long(V("IDR"));
  const long m = f4long(V("MIE"));
  // The upper limit is the length of the month, not its working days; MonthTable starts at index
  // 0, hence m - 1.
  const long days = m >= 1 && m <= 12 ? MonthTable[m - 1].days : 31;
  if (idr < 0) return Refuse("Liczba dni < 0");
  if (idr > days) return Refuse("Ilość dni > dni w m-cu"_cp);
  return 0;
}

int DaysWorkedValid(EntryField*) {
  const long idp = f4long(V("IDP"));
  if (idp < 0) return Refuse("Liczba dni < 0");
  // Measured against IDR as it stands in the buffer, so IDR has to be settled first; the form
  // places it before IDP.
  if (idp > f4long(V("IDR"))) return Refuse("Ilość dni > od roboczych"_cp);
  return 0;
}

int DateValid(EntryField* field) {
  const char* d = static_cast<const char*>(field->data);
  // A blank date is accepted, since the periods are optional.
  if (!d || d[0] == ' ' || d[0] == 0) return 0;
  return date4long(d) > 0 ? 0 : Refuse("Błędna data !"_cp);
}

// The period's end and amount are entered only when the period before them
// is set; otherwise cleared and passed.
int NeedsStart(EntryField*, char*, long which) {
  // Bit 0 picks the quarterly fields over the yearly ones, bit 1 the amount over the end date: 3
  // is DOK, 2 is DOR, 1 is DKD and 0 is DRD.
  const bool quarter = (which & 1) != 0, amount = (which & 2) != 0;
  DbfField* from = V(quarter ? "DKO" : "DRO");
  DbfField* to = V(quarter ? "DKD" : "DRD");
  // An end date needs its start; an amount needs both start and end.
  const bool open = !BlankDate(from) && (!amount || !BlankDate(to));
  if (open) return 0;
  // A field that is passed over is also emptied, so that no amount or end date remains without its
  // period.
  if (amount) f4assign_double(V(quarter ? "DOK" : "DOR"), 0);
  else f4assign(to, "        ");
  RedrawInputFields();
  return PassOn();
}

void DefineForm(Screen* s) {
  struct Place {
    int row, col;
    const char* name;
  };
  // One table of positions serves the displayed texts and the edit fields, which keeps the two on
  // top of each other.
  const Place places[] = {
      {0, 17, "NAZ"}, {0, 47, "IM1"}, {1, 17, "ROK"}, {1, 47, "MIE"}, {2, 17, "WY1"}, {2, 21, "WY2"},
      {2, 47, "IDR"}, {2, 67, "IDP"}, {3, 17, "SSE"}, {3, 47, "SSR"}, {3, 67, "SSC"}, {4, 17, "DOM"},
      {4, 47, "POM"}, {4, 67, "DGN"}, {5, 17, "DUZ"}, {5, 47, "DNP"}, {6, 17, "DKO"}, {6, 47, "DKD"},
      {6, 67, "DOK"}, {7, 17, "DRO"}, {7, 47, "DRD"}, {7, 67, "DOR"}, {8, 17, "SMS"}, {8, 47, "SNS"},
      {8, 67, "SUS"}, {9, 17, "SKS"}, {9, 47, "SRS"}, {10, 17, "SPM"}, {10, 47, "SPK"}, {10, 67, "SPR"},
      {11, 17, "CCW"}, {11, 47, "PMA"},
  };
  // The define calls below take no array, so the reset must come first to tell them which one to
  // fill; the same holds for the edit controls.
  ResetTextCtrlDefinition(s->texts, sizeof s->texts);
  for (const Place& p : places) DefineTextCtrl(p.row, p.col, VS(p.name), 0);
  ResetEditCtrlDefinition(s->edits, sizeof s->edits);
  for (const Place& p : places) {
    const std::string n = p.name;
    // Shown but not editable: the row belongs to this employee, year and month, and a change here
    // would turn it into another row.
    if (n == "NAZ" || n == "IM1" || n == "ROK" || n == "MIE") continue;
    EditCtrlDefinition* e = DefineEditCtrl(p.row, p.col, VS(p.name), kEditField);
    if (!e) continue;
    if (n == "WY1" || n == "WY2") e->valid = FractionValid;
    else if (n == "IDR") e->valid = WorkingDaysValid;
    else if (n == "IDP") e->valid = DaysWorkedValid;
    else if (n == "CCW" || n == "PMA") e->call = wybierz_tak_nie;
    else if (n == "DKO" || n == "DRO") {
      e->valid = DateValid;
      e->picture = "DD-MM/YY";
    }
    else if (n == "DKD" || n == "DRD") {
      e->call = NeedsStart;
      e->callValue = n == "DKD" ? 1 : 0;
      e->valid = DateValid;
      e->picture = "DD-MM/YY";
    } else if (n == "DOK" || n == "DOR") {
      e->call = NeedsStart;
      e->callValue = n == "DOK" ? 3 : 2;
    }
  }
}

// What the user types in the form and what is computed from it: a row
// whose typed amounts changed while the computed ones were left alone is
// computed again from what was typed when it is stored.
const char* const kTypedFields[] = {"WY1", "WY2", "IDR", "IDP", "SSE", "SSR", "SSC", "DOM", "POM", "DGN",
                                    "DUZ", "DOK", "DOR", "DNP", "DKO", "DKD", "DRO", "DRD", "CCW", "PMA"};
// These can be edited too. A change in any of them counts as the user's own figure and stops the
// recomputation in AfterForm.
const char* const kComputedFields[] = {"SMS", "SNS", "SUS", "SKS", "SRS", "SPM", "SPK", "SPR"};
// Joins the raw contents of the fields into one string, with '|' after each, so that a single
// comparison shows whether anything changed. Unbound fields are passed over.
std::string Values(const char* const* names, std::size_t count) {
  std::string values;
  for (std::size_t i = 0; i < count; ++i)
    if (DbfField* f = V(names[i])) values.append(f4ptr(f), f4len(f)).push_back('|');
  return values;
}
// Carried from ModifyVeto to AfterForm, so they describe one open form at a time.
std::string g_typedBefore, g_computedBefore;

// The calendar of the row's year for the form; the working year's again
// after it.
int ModifyVeto() {
  // The snapshot is taken before the form can touch the buffer; the result is 1 when the year's
  // parameters cannot be loaded.
  g_typedBefore = Values(kTypedFields, std::size(kTypedFields));
  g_computedBefore = Values(kComputedFields, std::size(kComputedFields));
  return PayrollYearParams(static_cast<int>(f4long(V("ROK")))) == 0 ? 0 : 1;
}
int AfterForm() {
  // The only place that keeps a new row; a cancelled form does not come here.
  if (g_screen && g_screen->newRow) g_screen->newRowKept = true;
  // Typing a new DOM alone leads to a recomputation; typing DOM and SPM together keeps the SPM
  // entered by hand.
  if (Values(kTypedFields, std::size(kTypedFields)) != g_typedBefore &&
      Values(kComputedFields, std::size(kComputedFields)) == g_computedBefore) {
    // The browse's record and order are kept.
    const int32_t rec = d4recno(Rows());
    DbfTag* tag = d4tag_selected(Rows());
    ComputeMonthAverage(f4long(V("KOD")), static_cast<int>(f4long(V("MIE"))), static_cast<int>(f4long(V("ROK"))),
                        true);
    // The tag is put back first and the record after it, so that the browse resumes at the same
    // row in its own order.
    d4tag_select(Rows(), tag);
    d4go(Rows(), rec);
  }
  PayrollYearParams(WorkingYear());
  return 0;
}
int FormCancelled() {
  // Leaves newRowKept false, which makes AddItem delete a row whose form was given up.
  PayrollYearParams(WorkingYear());
  return 0;
}

// ---- the filter --------------------------------------------------------------------------

void SeekEmployee() { GoToPerson(f4long(V("KOD"))); }

int RowFilter(intptr_t) {
  // Done before any test, so the employee follows the row even when the row is then skipped.
  SeekEmployee();
  const Screen* s = g_screen;
  if (!s) return kKeep;
  if (s->employeeOn && f4long(V("KOD")) != s->employee) return kSkip;
  if (s->yearOn && f4long(V("ROK")) != s->year) return kSkip;
  return kKeep;
}

int FiltersItem(int) {
  Screen* s = g_screen;
  // The dialog works on copies, so leaving it with Esc keeps the former filter.
  char employeeOn = s->employeeOn ? 'T' : 'N', yearOn = s->yearOn ? 'T' : 'N';
  int32_t year = s->year > 0 ? s->year : WorkingYear();
  EmployeeFilterLine line;
  line.employee = s->employee;
  line.pick = InsuredEmployeePickFilter;
  WigetDefinition controls[10];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(1, 1, "pracownik......", 0, kWigetLabel);
  DefineWigetEx(1, 17, &employeeOn, 0, kWigetSwitch);
  DefineEmployeeFilterLine(1, 21, &line);
  DefineWigetEx(2, 1, "rok............", 0, kWigetLabel);
  DefineWigetEx(2, 17, &yearOn, 0, kWigetSwitch);
  DefineWigetEx(2, 21, &year, 0, kWigetNumber | WigetWidth(4) | kWigetNotNegative);
  DefineWigetEx(4, 1, " Zapamiętaj [F2] "_cp, 0, kWigetLabel);
  const int key = RunListDialog(6, 14, 7, 54, "FILTRY", controls);
  if (key == kDlgAccepted || key == kKeyEnter) {
    // Switching a part on without a chosen employee, or with year 0, leaves that part off; the
    // values are still remembered for the next opening.
    s->employeeOn = employeeOn == 'T' && line.employee > 0;
    s->employee = line.employee;
    s->yearOn = yearOn == 'T' && year > 0;
    s->year = year;
    BrowseDispFilterState(s->employeeOn || s->yearOn ? 1 : 0);
  }
  return Redraw(0);
}

// ---- recomputing ------------------------------------------------------------------------------

// The window of " Przelicz ": the month asked (0 when left empty with Esc);
// false when the question that follows is answered with Esc.
bool AskRecompute(bool one, long* month) {
  const int remembered = w4select(-1);
  const int window = DefineBroAppeWindow(8, 22, 6, 40, nullptr, 0, nullptr, 0);
  if (window < 0) return false;
  w4activate(window);
  w4(0, 1, one ? "Nazwisko -" : "Zrób dla"_cp);
  w4(0, 12, one ? Name(E("NAZ")).c_str() : "wszystkich");
  w4(1, 1, one ? "Imię     -"_cp : "");
  if (one) w4(1, 12, Name(E("IM1")).c_str());
  char year[8];
  std::snprintf(year, sizeof year, "%d", WorkingYear());
  w4(2, 1, "Rok      -");
  w4(2, 12, year);
  w4(3, 1, "miesiąc  -"_cp);
  long m = *month;
  int key = kKeyEsc;
  for (;;) {
    g4long(3, 12, &m);
    g4picture("99");
    key = g4read();
    // Esc is tested before the month, so it gets through even with an illegal number in the field.
    if (key == kKeyEsc || (m >= 1 && m <= 12)) break;
    Alarm("Nielegalny miesiąc !"_cp);
  }
  if (key == kKeyEsc) {
    // Esc in the month field does not cancel but asks for the whole year: 0 stands for months 1 to
    // 12. Cancelling is done with Esc at the question that follows.
    m = 0;
    w4(3, 12, "1-12");
  }
  const bool go = MessageWindow(kMwQuestion | kMwYesEsc, "Czy przeliczyć średnie ?"_cp, nullptr) != kKeyEsc;
  w4deactivate(window);
  w4close(window);
  w4select(remembered);
  *month = m;
  return go;
}

// The month of the last row of the table, or the current month.
long LastRowMonth() {
  DbfTable* t = Rows();
  const int32_t count = t ? d4reccount(t) : 0;
  if (count < 1) return date4month(get_cur_das(0));
  const int32_t at = d4recno(t);
  // The current month stays as the fallback when the last record cannot be read.
  long m = date4month(get_cur_das(0));
  if (d4go(t, count) == 0) m = f4long(V("MIE"));
  // The browse's own record is put back, as this look at the last row moves the same table.
  if (at >= 1 && at <= count) d4go(t, at);
  return m;
}

// One employee's month (or months 1 to 12): false when a computation failed.
bool RecomputeEmployee(long employee, long month) {
  // Month 5 runs the loop once, for 5; month 0 runs it from 1 to 12. The first failure ends it,
  // and months already computed stay computed.
  for (long m = month ? month : 1; m <= (month ? month : 12); ++m)
    if (ComputeMonthAverage(employee, static_cast<int>(m), WorkingYear()) != 0) return false;
  return true;
}

int RecomputeItem(int) {
  DbfTable* p = EmployeesBinding.table;
  if (!p) return 0;
  // Leaving the pick list without a choice is not a cancellation: it means all insured employees.
  const bool one = PickEmployee();
  long month = LastRowMonth();
  if (!AskRecompute(one, &month)) return Redraw(Current());
  // The employees are collected before anything is computed, so the walk through the table does
  // not depend on where a computation leaves its record or tag.
  std::vector<long> employees;
  if (one) {
    employees.push_back(d4recno(p));
  } else {
    DbfTag* tag = d4tag_selected(p);
    d4tag_select(p, EmployeesBinding.tags[0]);
    for (int rc = d4top(p); rc == 0 && !d4eof(p); rc = d4skip(p, 1))
      if (!d4deleted(p) && InsuredEmployeePickFilter(0) == kKeep) employees.push_back(d4recno(p));
    d4tag_select(p, tag);
  }
  for (long e : employees) {
    // The first failure ends the whole run without a message; employees handled before it keep
    // their new averages.
    if (d4go(p, static_cast<int32_t>(e)) != 0) break;
    if (!RecomputeEmployee(e, month)) break;
  }
  // Runs after a broken-off loop as well, so the register goes on with the working year's
  // parameters.
  PayrollYearParams(WorkingYear());
  return Redraw(Current());
}

// ---- keys, the preview and the printout ---------------------------------------------------------


int Keys(int key) {
  BrowseDefinition* b = CurrentBrowse();
  switch (key) {
    case kKeyF2:
      if (b && EmptyBrowseWarning(b) == 0) PreviewCurrentRecord();
      return 1;
    case kKeyF5:
      if (b) BrowseSwitchTag(b);
      return 1;
    case kKeyIns:
    case kAltD:
      // The keys go round the menu, so the right to add has to be tested here before AddItem is
      // called.
      if (pass_tab_test_and_inform(kRightAdd)) AddItem(0);
      return 1;
    default:
      return hot_keys(key, 27, kRightAdd, 0, kRightModify, 1, kRightDelete, V("INF"));
  }
}

int PrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = Rows();
  DbfTag* tag = d4tag_selected(t);
  prn_tab_rap(g_screen->tabu, &b->relation, t, tag, b->printTitle, nullptr, nullptr, 0);
  // The printout is given the browse's table and may change its order, so the tag is selected
  // again before redrawing.
  d4tag_select(t, tag);
  return Redraw(Current());
}

void DefinePrint(Screen* s) {
  // Amounts and hours carry a total, while the identifying columns and the day counts are just
  // listed. The counter g numbers the columns in the order of these calls.
  constexpr uint16_t kText = kTabuChosen, kSum = kTabuChosen | kTabuSummed;
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  int g = 1;
  DefineTabuColumn("nazwisko", nullptr, VS("NAZ"), kText, g++);
  DefineTabuColumn("imię"_cp, nullptr, VS("IM1"), kText, g++);
  DefineTabuColumn("rok", nullptr, VS("ROK"), kText, g++);
  DefineTabuColumn("m-c", nullptr, VS("MIE"), kText, g++);
  DefineTabuColumn("dni", "przeprac.", VS("IDP"), kText, g++);
  DefineTabuColumn("dni", "robocz.", VS("IDR"), kText, g++);
  DefineTabuColumn("składniki"_cp, "m-c", VS("DOM"), kSum, g++);
  DefineTabuColumn("potrącenia"_cp, "m-c", VS("POM"), kSum, g++);
  DefineTabuColumn("godziny", "nadlicz.", VS("DGN"), kSum, g++);
  DefineTabuColumn("umowy", nullptr, VS("DUZ"), kSum, g++);
  DefineTabuColumn("podstawa od", "skł.miesięcz."_cp, VS("SPM"), kSum, g++);
  DefineTabuColumn("składniki"_cp, "kwartalne", VS("DOK"), kSum, g++);
  DefineTabuColumn("podstawa od", "skł.kwartal."_cp, VS("SPK"), kSum, g++);
  DefineTabuColumn("składniki"_cp, "roczne", VS("DOR"), kSum, g++);
  DefineTabuColumn("podstawa od", "skł.rocznych"_cp, VS("SPR"), kSum, g++);
  DefineTabuColumn("składniki"_cp, "inne", VS("DNP"), kSum, g++);
}

}  // namespace

// Returns the text of the refusal, or null when the month is allowed. With the working year 2024,
// months 1 to 12 of 2024 pass, 12/2023 passes and 11/2023 is refused.
const char* CheckAverageMonth(int year, int month, int workingYear) {
  if (year != workingYear && year != workingYear - 1) return "Nielegalny rok !";
  if (month < 1 || month > 12) return "Nielegalny miesiąc !"_cp;
  if (year == workingYear - 1 && month != 12) return "Tylko grudzień."_cp;
  return nullptr;
}

long FractionDays(long monthDays, long wy1, long wy2) {
  // Multiplies before dividing, as integer division would turn 1/2 into 0: 21 days at 1/2 give 10,
  // the remainder dropped. A zero wy2 or equal parts give the full month, so there is no division
  // by zero.
  return wy2 != 0 && wy2 != wy1 ? monthDays * wy1 / wy2 : monthDays;
}

int AverageEarningsBrowse() {
  DbfTable* t = Rows();
  if (!t) return 0;
  Screen s;
  // The former pointer is put back at the end, so a register opened from within another returns
  // that one's state to it.
  Screen* previous = g_screen;
  g_screen = &s;
  ResetScrollDefinition(s.columns, sizeof s.columns);
  DefineScrollColumn(VS("ROK"), 0, "rok");
  DefineScrollColumn(VS("MIE"), 0, "m-c");
  DefineScrollColumn(VS("NAZ"), 0, "nazwisko");
  DefineScrollColumn(VS("IM1"), 0, "imię"_cp);
  DefineForm(&s);
  DefinePrint(&s);
  static const char* const kTitle = "Podstawy do średniego wynagrodzenia"_cp;
  const int remembered = w4select(-1);
  s.mainMenu = DefineMenuWindow();
  if (s.mainMenu >= 0) {
    // The items go into the selected window, so the menu window is selected while they are defined
    // and the former one afterwards.
    const int desk = w4select(s.mainMenu);
    MenuDefineItem(" Dopisz ", kRightAdd, 'd', 0, AddItem, nullptr);
    MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr);
    MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
    MenuDefineItem(" Drukuj ", kRightPrint, 'r', 0, PrintItem, nullptr);
    MenuDefineItem(" Filtry ", kRightFilter, 'f', 0, FiltersItem, nullptr);
    MenuDefineItem(" Przelicz ", kRightRecompute, 'p', 0, RecomputeItem, nullptr);
    w4select(desk);
    DbfTag* tag = PayAveragesBinding.tags[1];
    d4tag_select(t, tag);
    BrowseDefinition* b = nullptr;
    if (allocate_browse(&b, t, tag, s.columns, s.mainMenu) == 0) {
      b->title = kTitle;
      // PrintItem passes this on as the heading of the report.
      b->printTitle = kTitle;
      b->textPage = AverageFormPage;
      b->textPageLines = kFormRows;
      b->textControls = s.texts;
      b->editControls = s.edits;
      b->tabuColumns = s.tabu;
      b->historyField = V("INF");
      b->keyHook = Keys;
      b->filter = RowFilter;
      // These three belong together: the first loads the calendar of the row's year, and each of
      // the other two restores the working year, one after storing and one after giving up.
      b->modifyVeto = ModifyVeto;
      b->afterModify = AfterForm;
      b->modifyCancelled = FormCancelled;
      add_help_line();
      set_fun_help("F2", "Podgląd"_cp, 2);
      set_fun_help("F5", "Kolejność"_cp, 5);
      zrob_browse(kFormRows, kFormRows, 0);
      remove_fun_help("F2");
      remove_fun_help("F5");
      remove_help_line();
      // Freed before the function returns, since the definition points into s, which ends with
      // this call.
      free_browse(&b);
    }
    w4close(s.mainMenu);
  }
  w4select(remembered);
  g_screen = previous;
  return 0;
}
