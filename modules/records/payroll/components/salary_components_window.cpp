// The components window of a salary row (see salary_components_window.h).
#include "modules/records/payroll/components/salary_components_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/cash/settlement.h"
#include "common/decl/payroll_params.h"
#include "common/identifiers.h"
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
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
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
#include "modules/records/payroll/components/benefit_calculation.h"
#include "modules/records/payroll/components/component_code_rules.h"
#include "modules/records/payroll/components/component_fields.h"
#include "modules/records/payroll/dictionary/component_dictionary.h"
#include "modules/records/payroll/payroll_tables.h"
#include "modules/records/payroll/salary/component_totals.h"
#include "modules/records/payroll/working_calendar.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Message numbers handed to MSGID, or to RcQStr where the text is a format: kMsgAbsenceQuestion
// takes a month name and a year; kMsgTitle takes the list, month name, year and person, in that
// order.
enum : unsigned {
  kMsgTypeHint = 8, kMsgBadType = 16, kMsgBadFraction = 20, kMsgNoJanuary = 32, kMsgNoStanding = 42,
  kMsgAbsenceQuestion = 49, kMsgCopyQuestion = 57, kMsgReduceQuestion = 66, kMsgNoRight = 122,
  kMsgAbsencesTitle = 143, kMsgTitle = 144, kMsgDictionaryTitle = 146, kMsgFirstDays = 148, kMsgUnknownCode = 152,
};
// The menu of SalaryComponentsBrowse and hot_keys in Keys both take these numbers, so a menu entry
// and its key ask for the same right.
constexpr int kRightAdd = 5781, kRightModify = 5782, kRightDelete = 5783;
constexpr int kLayoutRows = 12;
// The two answers of the row filters OfTheRow and OfTheEmployeeMonth.
constexpr int kKeep = 45, kSkip = 40;

inline constexpr int (*AdditionPage)() = RecordsResource<148>;
inline constexpr int (*DeductionPage)() = RecordsResource<149>;
inline constexpr int (*BenefitPage)() = RecordsResource<150>;

// The short accessors look a column up by name in a table's binding at each call and read or write
// that table's current record. Any seek or skip therefore changes what they return. Those ending
// in S give the slot of the field, which the list columns take.
DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
DbfField** CS(const char* name) { return BoundFieldSlot(&SalaryComponentsBinding, name); }
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* E(const char* name) { return BoundField(&EmployeesBinding, name); }
DbfField* D(const char* name) { return BoundField(&SalaryComponentTypesBinding, name); }
DbfField* A(const char* name) { return BoundField(&AbsencesBinding, name); }
DbfField** AS(const char* name) { return BoundFieldSlot(&AbsencesBinding, name); }
DbfField** DS(const char* name) { return BoundFieldSlot(&SalaryComponentTypesBinding, name); }
DbfTable* Components() { return SalaryComponentsBinding.table; }
// The length comes from f4len and trailing blanks are kept, so a short code comes back padded to
// the width of its field. A missing field gives an empty string.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }
std::string Code() { return Text(C("KGS")); }
char Letter() { return Code().empty() ? ' ' : Code()[0]; }
// A missing field reads as a blank flag, the same as one not filled in.
char Flag(DbfField* f) { return f ? f4ptr(f)[0] : ' '; }
double P(int key) { return PayrollParams.value[key]; }
int PI(int key) { return PayrollParams.integer[key]; }
double r2(double x) { return ROUND(x, 2); }

// Dates are handled as CCYYMMDD text throughout: 2024, 3, 1 gives 20240301. The day is not checked
// here; callers take it from LastDay or a constant.
std::string DateText(int year, int month, int day) {
  char d[12];
  std::snprintf(d, sizeof d, "%04d%02d%02d", year, month, day);
  return d;
}
// February of the working year comes from MonthTable, other months from DaysOfMonth. A month
// outside 1 to 12, as a damaged date may give, counts as 30 days.
int LastDay(int year, int month) {
  if (month == 2 && year == EnvCurrent()->workingYear) return MonthTable[1].days;
  return month >= 1 && month <= 12 ? DaysOfMonth(year, month) : 30;
}
// Only the first byte is looked at, so a date counts as filled in as soon as its century is there.
bool BlankDate(DbfField* f) { return !f || f4ptr(f)[0] == ' ' || f4ptr(f)[0] == 0; }

// The window of the browse: its month and list, the layouts by letter.
struct Window {
  int month = 0, year = 0, list = 0;
  long row = 0, employee = 0;
  // The first index is the result of LayoutOf. Each layout has room for 24 controls, and the byte
  // size of its row is what DefineComponentLayout is given.
  EditCtrlDefinition edits[3][24];
  TextCtrlDefinition texts[3][24];
  std::string title;
};
// Points at a local of SalaryComponentsBrowse and is null outside it. The browse hooks use it
// directly, but the automatic additions of OpenSalaryComponents run before it is set, so code they
// reach has to test it.
Window* g_window = nullptr;

// Any letter other than P and S, a blank included, falls to the addition layout.
int LayoutOf(char letter) { return letter == 'P' ? 1 : letter == 'S' ? 2 : 0; }

// The page of the current component's letter, with its controls made the
// ones painted under it.
int CurrentPage() {
  // The list moves over components of different letters, so the texts are switched with each page
  // asked for. The edit controls are left alone here; UseLayout sets them when a form is about to
  // open.
  const int layout = LayoutOf(Letter());
  if (BrowseDefinition* b = CurrentBrowse(); b && g_window) {
    b->textControls = g_window->texts[layout];
    b->formTextControls = g_window->texts[layout];
  }
  return layout == 1 ? DeductionPage() : layout == 2 ? BenefitPage() : AdditionPage();
}

// The employee of the salary row current in Q5PRAC.
void SeekEmployee() { GoToPerson(f4long(R("KOD"))); }

// Only an explicit N refuses: a missing taxpayer table, a missing field or a blank counts as
// permission.
bool FirmMayPayBenefits() {
  DbfField* pls = TaxpayerBinding.table ? BoundField(&TaxpayerBinding, "PLS") : nullptr;
  return !pls || Flag(pls) != 'N';
}


// The dictionary's fields of the entry copied into the component.
void CopyFromDictionary() {
  // Needs the dictionary on the wanted entry. The code is among the fields copied, so Letter and
  // Code below already read the new component.
  for (const char* name : {"KGS", "KZU", "NA1", "NA2", "PRO", "POD", "ZUS", "SRE", "OBN"})
    f4assign(C(name), Text(D(name)).c_str());
  const char letter = Letter();
  if (letter == 'D' || letter == 'S' || letter == 'P') f4assign_double(C("KWO"), f4double(D("KWO")));
  if (letter == 'D') {
    f4assign_long(C("ROD"), f4long(D("ROD")));
    // A blank PLC becomes T; ModifyStart gives the same default to additions that were stored with
    // a blank.
    f4assign_char(C("PLC"), Flag(D("PLC")) == ' ' ? 'T' : Flag(D("PLC")));
  } else {
    f4assign_long(C("ROD"), 0);
  }
  // The loop above copied OBN for every letter, but only deductions keep it.
  if (letter != 'P') f4assign(C("OBN"), " ");
  // A prorated code also holds the dictionary's amount in RE2, so that figure remains when KWO is
  // changed.
  if (HasRule(Code().c_str(), kRuleProrated)) f4assign_double(C("RE2"), f4double(D("KWO")));
}

// The salary row's own fields of a component.
void SetRowFields() {
  // REK is the link to the salary row: the list filter and the test for an empty row in
  // OpenSalaryComponents compare it with REC. Employee, month and list are what
  // CopyStandingComponents matches a month later.
  f4assign_long(C("REK"), f4long(R("REC")));
  f4assign_long(C("KOD"), f4long(R("KOD")));
  f4assign_long(C("NRL"), f4long(R("NRL")));
  f4assign_long(C("MIE"), f4long(R("MIE")));
}

void SetMonthDates(int year, int month) {
  f4assign(C("DOD"), DateText(year, month, 1).c_str());
  f4assign(C("DDO"), DateText(year, month, LastDay(year, month)).c_str());
}

// The component takes over the row's title code, but under a title rule only its fifth and sixth
// characters survive: with a row code of 041012 and the 1211 rule the result is 121112. The first
// matching rule wins, and a row code shorter than six characters gives two blanks as the tail.
void SetTitleCode() {
  const std::string code = Code(), own = Text(R("KTU"));
  const std::string tail = own.size() >= 6 ? own.substr(4, 2) : std::string("  ");
  if (HasRule(code.c_str(), kRuleTitle1211)) f4assign(C("KTU"), ("1211" + tail).c_str());
  else if (HasRule(code.c_str(), kRuleTitle1240)) f4assign(C("KTU"), ("1240" + tail).c_str());
  else if (HasRule(code.c_str(), kRuleTitle12xx)) f4assign(C("KTU"), ("12xx" + tail).c_str());
  else f4assign(C("KTU"), own.c_str());
}

// A code shorter than four characters must be followed by a blank, so D11 matches "D11 " but not
// "D110".
bool Is(const char* code) { return Code().compare(0, std::strlen(code), code) == 0 && (std::strlen(code) == 4 || Code()[std::strlen(code)] == ' '); }

// ---- the code window ----------------------------------------------------------------------

// The code of a new component checked and looked up: the dictionary entry
// current, or false after the message.
bool AcceptCode(const std::string& code) {
  // The cheap checks of the letter and the rules come before the dictionary seek. On success the
  // dictionary stays on the entry found, which CopyFromDictionary relies on.
  const char letter = code.empty() ? ' ' : code[0];
  if (code.find_first_not_of(' ') == std::string::npos || std::strchr("DPS", letter) == nullptr) {
    MessageWindow(kMwWarning, MSGID(kMsgBadType), MSGID(kMsgTypeHint), nullptr);
    return false;
  }
  if (HasRule(code.c_str(), kRuleOutdated)) {
    Uwaga("Ten składnik jest nieaktualny!"_cp);
    return false;
  }
  if (!SeekComponentType(code)) {
    Uwaga(MSGID(kMsgUnknownCode));
    return false;
  }
  if (HasRule(code.c_str(), kRuleNeedsBenefitRight) && !FirmMayPayBenefits()) {
    Alarm(MSGID(kMsgNoRight));
    return false;
  }
  return true;
}

// ---- the browse's hooks ---------------------------------------------------------------

int OfTheRow(intptr_t row) {
  // The value compared is the REC of the salary row, set as filterValue in Setup.
  DbfField* rek = C("REK");
  return rek && f4long(rek) == static_cast<long>(row) ? kKeep : kSkip;
}

// The edit and text tables belong together and must be switched as one, before the form is opened
// for a component of that letter.
void UseLayout(char letter) {
  if (BrowseDefinition* b = CurrentBrowse()) {
    const int layout = LayoutOf(letter);
    b->editControls = g_window->edits[layout];
    b->textControls = g_window->texts[layout];
    b->formTextControls = g_window->texts[layout];
  }
}

// Answers 1 when no component was prepared and 0 when the buffer is ready. The code is accepted
// before d4blank, so a refused code leaves the highlighted record's buffer untouched. The defaults
// come after the dictionary copy because they overwrite some of its fields.
int NewComponent() {
  const std::string code = AskComponentCode("Podaj kod składnika -"_cp, false);
  if (code.empty()) return 1;
  if (!AcceptCode(code)) return 1;
  d4blank(Components());
  f4assign(C("KGS"), code.c_str());
  CopyFromDictionary();
  SetRowFields();
  // A new component starts as not standing; CopyStandingComponents picks up only those marked T.
  f4assign_char(C("STA"), 'N');
  ApplyComponentCodeDefaults(g_window->month, g_window->year);
  // The buffer still belongs to the highlighted record. Clearing the changed mark keeps the new
  // values from being written over it at the next move.
  d4changed(Components(), 0);
  UseLayout(code[0]);
  SetComponentFormMode(0);
  return 0;
}

int OneAddition() { return 1; }

// A component with an unknown letter has no layout of its own and is refused with 1. Otherwise the
// layout and the form mode are set here, before the form reads them.
int ModifyVeto() {
  const char letter = Letter();
  if (letter != 'D' && letter != 'P' && letter != 'S') {
    MessageWindow(kMwWarning, MSGID(kMsgBadType), MSGID(kMsgTypeHint), nullptr);
    return 1;
  }
  UseLayout(letter);
  SetComponentFormMode(1);
  return 0;
}

void ModifyStart() {
  if (Letter() == 'D' && Flag(C("PLC")) == ' ') f4assign_char(C("PLC"), 'T');
}

void Refresh(long at) {
  BrowseDefinition* b = CurrentBrowse();
  if (b) browse_call(0, at > 0 ? static_cast<int32_t>(at) : 0);
}

// F5: a new amount of the highlighted component, written under the table's
// lock.
void ChangeAmount() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Components();
  if (!b || b->empty || !t) return;
  // The record number is kept because the record is read again once the lock is held, and the list
  // returns to it at the end.
  const int32_t rec = d4recno(t);
  if (set_lock(t, -1) != 0) return;
  d4go(t, rec);
  double amount = f4double(C("KWO"));
  const int remembered = w4select(-1);
  const int window = DefineBroAppeWindow(10, 28, 3, 24, nullptr, 0, nullptr, 0);
  // Preset to Esc, so a window that could not be opened ends in the same branch as a cancelled
  // entry.
  int key = kKeyEsc;
  if (window >= 0) {
    w4activate(window);
    w4(0, 1, "Kwota...");
    g4double(0, 10, &amount);
    g4picture("999999.99");
    // The validator checks against the current component's counts, so the record must stay current
    // while the amount is typed.
    g4valid(CheckTypedComponentAmount);
    key = g4read();
    w4deactivate(window);
    w4close(window);
  }
  w4select(remembered);
  if (key == kKeyEnter || key == kKeyF2) {
    f4assign_double(C("KWO"), amount);
    d4write(t, rec);
    d4flush(t);
  } else {
    // Drops the change mark and reads the record again, so a cancelled entry writes nothing.
    d4changed(t, 0);
    d4go(t, rec);
  }
  d4unlock(t);
  Refresh(rec);
}

// The window's own keys are answered with 1; the rest go to hot_keys with the rights of adding,
// modifying and deleting.
int Keys(int key) {
  switch (key) {
    case kKeyF3:
      if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgCopyQuestion), nullptr) != kKeyEsc) {
        CopyStandingComponents(g_window->month, g_window->year);
        Refresh(0);
      }
      return 1;
    case kKeyF4: {
      int m = 0, y = 0;
      // The month is asked first and the list is shown only when one was chosen. Esc at either
      // step adds nothing. Note the order of arguments: year before month.
      if (AskAbsenceMonth(g_window->month, g_window->year, &m, &y) && ShowMonthAbsences(y, m) == kKeyEnter) {
        AddAbsenceComponents(y, m);
        Refresh(0);
      }
      return 1;
    }
    case kKeyF5:
      ChangeAmount();
      return 1;
    default:
      return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, C("INF"));
  }
}

// The three function key texts and the help line set here are taken down after RunListScreen in
// SalaryComponentsBrowse; a key added here needs its removal there.
void Setup(BrowseDefinition* b) {
  b->filter = OfTheRow;
  b->filterValue = g_window->row;
  b->modifyVeto = ModifyVeto;
  b->modifyStart = ModifyStart;
  b->afterAdd = OneAddition;
  add_help_line();
  set_fun_help("F3", "Stałe"_cp, 3);
  set_fun_help("F4", "Nieobecności"_cp, 4);
  set_fun_help("F5", "Kwota", 5);
}

// ---- the absences ---------------------------------------------------------------------

// The absence register of a year open in its binding while the object
// lives.
struct AbsencesOfYear : YearTableUse {
  explicit AbsencesOfYear(int year) : YearTableUse(&AbsencesBinding, [year] { return OpenAbsencesTable(year, 0); }) {}
};

struct AbsenceOfMonth {
  long employee;
  int month;
};
// The filter below ignores its argument, so ShowMonthAbsences hands the employee and month over
// through this variable before opening the list.
AbsenceOfMonth g_absenceFilter;

// An absence belongs to the month of its first day: one from 28 March to 3 April is listed under
// March only.
int OfTheEmployeeMonth(intptr_t) {
  return f4long(A("KOD")) == g_absenceFilter.employee && !BlankDate(A("DOD")) &&
                 date4month(Text(A("DOD")).c_str()) == g_absenceFilter.month
             ? kKeep
             : kSkip;
}

// Holds copies of the fields, so the list remains usable after the register is closed.
struct Absence {
  std::string code, ktu, dod, ddo, ddz, kch;
  int ild, ilr, ilg;
};

// Starts at the first match and stops at the first record of another employee or month, which
// relies on the order the seek selected. Deleted records are passed over without ending the walk.
// A closed register or a failed seek gives an empty list.
std::vector<Absence> AbsencesOf(long employee, int month) {
  std::vector<Absence> out;
  DbfTable* t = AbsencesBinding.table;
  if (!t) return out;
  int rc = SeekAbsenceByEmployeeMonth(employee, month);
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4long(A("KOD")) != employee || BlankDate(A("DOD")) || date4month(Text(A("DOD")).c_str()) != month) break;
    if (d4deleted(t)) continue;
    out.push_back({Text(A("KGS")), Text(A("KTU")), Text(A("DOD")), Text(A("DDO")), Text(A("DDZ")), Text(A("KOC")),
                   static_cast<int>(f4long(A("ILD"))), static_cast<int>(f4long(A("ILR"))),
                   static_cast<int>(f4long(A("ILG")))});
  }
  return out;
}

int AppendComponent(int) { return 0; }

// Appends the buffer as a new record. The changed mark is cleared first because the buffer was
// filled over an existing record, which would otherwise be overwritten when the table moves.
bool Append() {
  set_pass_inf(0, C("INF"));
  d4changed(Components(), 0);
  return lock_and_append(Components(), AppendComponent, nullptr) == 0;
}

// Both ends count: 20240105 to 20240107 gives 3. An open or missing end gives 0.
int Days(const std::string& from, const std::string& to) {
  if (from[0] == ' ' || to[0] == ' ') return 0;
  return static_cast<int>(date4long(to.c_str()) - date4long(from.c_str()) + 1);
}

// One component made from an absence and the dictionary entry of `code`.
void AddFromAbsence(const Absence& a, const std::string& code) {
  // A code without a dictionary entry adds nothing. AddAbsenceComponents depends on this, as it
  // tries codes that need not exist.
  if (!SeekComponentType(code)) return;
  // A benefit the firm may not pay is refused before the buffer is touched:
  // the buffer is the record the window points at.
  if (code[0] == 'S' && code != "S502" && HasRule(code.c_str(), kRuleAbsenceNeedsRight) && !FirmMayPayBenefits())
    return;
  DbfTable* t = Components();
  d4blank(t);
  f4assign(C("KGS"), code.c_str());
  CopyFromDictionary();
  SetRowFields();
  f4assign_long(C("ROD"), 0);
  f4assign_char(C("STA"), 'N');
  f4assign_long(C("ILD"), a.ild);
  f4assign(C("KTU"), a.ktu.c_str());
  f4assign(C("DOD"), a.dod.c_str());
  f4assign(C("DDO"), a.ddo.c_str());
  f4assign(C("DDZ"), a.ddz.c_str());
  f4assign_long(C("ILG"), a.ilg);
  // These two codes get a count of one benefit, the register having no such number to copy.
  if (code == "S321" || code == "S322") f4assign_long(C("ILS"), 1);
  const int d = Days(a.dod, a.ddo);
  if (code[0] == 'S') {
    f4assign(C("KCH"), a.kch.c_str());
    // The S502 amount comes from the employee, not from the days of absence, so the delivery date
    // and the counts copied above are cleared again.
    if (code == "S502") {
      f4assign(C("DDZ"), "        ");
      f4assign_long(C("ILG"), 0);
      f4assign_long(C("ILS"), 0);
      f4assign_double(C("KWO"), f4double(E("KZW")));
    } else {
      // An own benefit code of the user has no rule of the calculation: it
      // keeps the dictionary's amount.
      const bool calculated = IsTableComponentCode(code.c_str());
      // Days lost to a late DDZ, counted only when it is more than PI(86) days after the start.
      // Were that parameter 7, an absence of 1 to 10 March with a DDZ of 12 March would give 10 -
      // 1 - 7 = 2. The length of the absence sets the result, not how late the date is.
      int ido = 0;
      if (a.ddz[0] != ' ' && a.dod[0] != ' ' && date4long(a.ddz.c_str()) > date4long(a.dod.c_str()) + PI(86))
        ido = std::max(0, d - 1 - PI(86));
      f4assign_long(C("IDO"), ido);
      // The register's day count is used unless the absence is short enough for the first-days
      // rule and the user agrees to the reduction. The question stands last in the condition, so
      // it appears only when the rest holds. The reduced count starts from the calendar length and
      // stops at 0.
      int days = a.ild;
      if (calculated && HasRule(code.c_str(), kRuleFirstDaysUnpaid) && d <= PI(91) &&
          MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgFirstDays), MSGID(kMsgReduceQuestion), nullptr) !=
              kKeyEsc)
        days = std::max(0, d - PI(92));
      // The year and month are those of the absence's start, which may lie before the salary
      // month.
      if (calculated)
        f4assign_double(C("KWO"), ComputeBenefitAmount(1, days, ido, date4year(a.dod.c_str()),
                                                       date4month(a.dod.c_str())));
    }
  } else {
    // A deduction whose code does not reduce by hours is added with an amount of 0.
    double amount = 0;
    if (HasRule(code.c_str(), kRuleReducesByHours)) {
      int hours = 0;
      // The norm is that of the salary month, not of the absence. With no window open yet the
      // month is taken from the salary row.
      MonthWorkingHours(g_window ? g_window->month : static_cast<int>(f4long(R("MIE"))),
                        EnvCurrent()->workingYear, &hours);
      AbsenceReductionAmount(static_cast<int>(f4long(R("MIE"))), code.c_str(), a.ilg, d, &amount, hours);
    }
    f4assign_double(C("KWO"), r2(amount));
    // Replaces the ILD set above: a deduction carries the register's ILR, a benefit its ILD.
    f4assign_long(C("ILD"), a.ilr);
  }
  Append();
}

}  // namespace

// ---- the defaults of a code -----------------------------------------------------------------

void SetBasicPayAmount(int month, int year) {
  // The rates below are read from the employee's record, so it has to be made current first.
  SeekEmployee();
  const double wy1 = static_cast<double>(f4long(R("WY1"))), wy2 = static_cast<double>(f4long(R("WY2")));
  // A zero WY2 gives a fraction of 0 instead of a division by zero.
  const double fraction = wy2 > 0 ? wy1 / wy2 : 0;
  if (Flag(E("CZG")) == 'T') {
    int hours = 0;
    MonthWorkingHours(month, year, &hours);
    // The norm is cut to the working-time fraction and rounded to whole hours before the rate is
    // applied: 165 hours at 3/4 are 123.75, so 124, and at a rate of 30.00 the pay is 3720.00.
    const long ilg = static_cast<long>(ROUND(hours * fraction, 0));
    f4assign_long(C("ILG"), ilg);
    f4assign_double(C("KWO"), r2(ilg * f4double(E("STG"))));
  } else if (Flag(E("CPM")) == 'T') {
    f4assign_double(C("KWO"), r2(P(kPayMinimumWage) * fraction));
  } else {
    // BRG is taken as it stands; the fraction enters only the hourly pay and the minimum wage.
    f4assign_double(C("KWO"), f4double(E("BRG")));
  }
}

// The order matters, since later steps overwrite earlier ones: the salary month is set for
// additions and deductions, then single codes replace it, then the two span rules have the last
// word on the dates. Benefits keep blank dates unless S502 or a span rule sets them.
void ApplyComponentCodeDefaults(int month, int year) {
  SeekEmployee();
  const std::string code = Code();
  const char letter = Letter();
  if (letter == 'D' || letter == 'P') SetMonthDates(year, month);
  if (Is("D11")) SetBasicPayAmount(month, year);
  if (Is("D221")) {
    // First month of the quarter by integer division: month 5 gives 4 / 3 * 3 + 1 = 4, so the
    // dates run from 1 April to 30 June.
    const int first = (month - 1) / 3 * 3 + 1;
    f4assign(C("DOD"), DateText(year, first, 1).c_str());
    f4assign(C("DDO"), DateText(year, first + 2, LastDay(year, first + 2)).c_str());
  }
  if (Is("D31")) {
    f4assign(C("DOD"), DateText(year, 1, 1).c_str());
    f4assign(C("DDO"), DateText(year, 12, 31).c_str());
  }
  if (HasRule(code.c_str(), kRuleOneBenefit)) f4assign_long(C("ILS"), 1);
  if (Is("S502")) {
    SetMonthDates(year, month);
    f4assign_double(C("KWO"), f4double(E("KZW")));
  }
  // Starts at the employee's DPM and is left without an end date.
  if (Is("P140")) {
    f4assign(C("DOD"), Text(E("DPM")).c_str());
    f4assign(C("DDO"), "        ");
  }
  if (HasRule(code.c_str(), kRuleSpansMonth)) SetMonthDates(year, month);
  if (HasRule(code.c_str(), kRuleSpansMonthFrom2003)) {
    // The choice is made by the working year, not by the year passed in; before 2003 the dates are
    // those of October 2003.
    if (EnvCurrent()->workingYear < 2003) SetMonthDates(2003, 10);
    else SetMonthDates(year, month);
  }
  SetTitleCode();
}

// ---- the interfaces -------------------------------------------------------------------------

int ShowMonthAbsences(int year, int month) {
  AbsencesOfYear open(year);
  // A register that cannot be opened answers like Esc, so the caller adds nothing.
  if (!open.ok()) return kKeyEsc;
  g_absenceFilter = {static_cast<long>(f4long(R("KOD"))), month};
  CodedFieldEntry columns[7];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  DefinePoleKodowane(0, "kod", AS("KGS"), nullptr, 0, -1);
  DefinePoleKodowane(0, "nazwa", AS("NA1"), nullptr, 0, 24);
  DefinePoleKodowane(0, "od dnia", AS("DOD"), nullptr, 0, -1);
  DefinePoleKodowane(0, "do dnia", AS("DDO"), nullptr, 0, -1);
  DefinePoleKodowane(0, "dni", AS("ILD"), nullptr, 0, -1);
  DefinePoleKodowane(0, "godz.", AS("ILG"), nullptr, 0, -1);
  const int window = w4select(-1);
  const int rc = pole_kodowane_fun(nullptr, MSGID(kMsgAbsencesTitle), columns, OfTheEmployeeMonth, 5, 0,
                                   AbsencesBinding.table);
  w4select(window);
  return rc == 0 ? kKeyEnter : kKeyEsc;
}

// Offers the previous month, then the salary month: for January 2024 first December 2023, then
// January 2024. The two results are written only when the answer is true.
bool AskAbsenceMonth(int month, int year, int* absenceMonth, int* absenceYear) {
  int m = month - 1, y = year;
  if (m < 1) {
    m = 12;
    --y;
  }
  for (int pass = 0; pass < 2; ++pass) {
    char text[128];
    std::snprintf(text, sizeof text, RcQStr(kMsgAbsenceQuestion), MonthTable[m - 1].name, y);
    if (MessageWindow(kMwQuestion | kMwYesEsc, text, nullptr) != kKeyEsc) {
      *absenceMonth = m;
      *absenceYear = y;
      return true;
    }
    m = month;
    y = year;
  }
  return false;
}

int AddAbsenceComponents(int absenceYear, int absenceMonth) {
  TableUse dictionary(&SalaryComponentTypesBinding, [] { return OpenSalaryComponentTypesTable(0); });
  if (!dictionary.ok() || !Components()) return -1;
  // The absences are read into memory and the register is closed at the end of the block, before
  // the first component is appended.
  std::vector<Absence> absences;
  {
    AbsencesOfYear open(absenceYear);
    if (!open.ok()) return -1;
    absences = AbsencesOf(f4long(R("KOD")), absenceMonth);
  }
  SeekEmployee();
  DbfTag* tag = d4tag_selected(Components());
  for (const Absence& a : absences) {
    // The first letter of the absence code is replaced to find its benefit and its deduction: N121
    // tries S121 and P121, and whichever the dictionary has is added. N121 and N122 also try S502.
    std::string s = a.code, p = a.code;
    s[0] = 'S';
    p[0] = 'P';
    AddFromAbsence(a, s);
    AddFromAbsence(a, p);
    if (a.code.compare(0, 4, "N121") == 0 || a.code.compare(0, 4, "N122") == 0) AddFromAbsence(a, "S502");
  }
  d4tag_select(Components(), tag);
  return 0;
}

int CopyStandingComponents(int month, int year) {
  DbfTable* t = Components();
  if (!t) return -1;
  // The previous month is looked for in the same table as month - 1, which does not exist for
  // January.
  if (month == 1) {
    Uwaga(MSGID(kMsgNoJanuary));
    return -1;
  }
  const long employee = f4long(R("KOD"));
  const int list = static_cast<int>(f4long(R("NRL")));
  DbfTag* tag = d4tag_selected(t);
  // Record numbers are collected before anything is appended, because an append moves the table
  // and would disturb the walk along the index.
  std::vector<int32_t> standing;
  bool any = false;
  int rc = SeekComponentsByList(employee, month - 1, list);
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (f4long(C("KOD")) != employee || f4long(C("MIE")) != month - 1 || f4long(C("NRL")) != list) break;
    if (d4deleted(t)) continue;
    // Set by any component of the previous month, so the message appears only when that month's
    // list is empty. A list without standing components ends with 0 and no message.
    any = true;
    if (Flag(C("STA")) == 'T') standing.push_back(d4recno(t));
  }
  if (rc < 0) {
    d4tag_select(t, tag);
    return -1;
  }
  if (!any) {
    Uwaga(MSGID(kMsgNoStanding));
    d4tag_select(t, tag);
    return -1;
  }
  SeekEmployee();
  // The minimum wage used by SetBasicPayAmount must be that of the target year; the working year's
  // parameters are loaded again after the loop.
  PayrollYearParams(year);
  const int last = LastDay(year, month);
  for (int32_t rec : standing) {
    if (d4go(t, rec) != 0) break;
    // Moves a date into the salary month whatever month it had, cutting the day to the month's
    // length. With keepEnd a last day stays a last day: from April to May an end of 30 April
    // becomes 31 May, while a start of 30 April becomes 30 May. Blank dates stay blank.
    auto moved = [&](DbfField* f, bool keepEnd) {
      if (BlankDate(f)) return;
      const std::string old = Text(f);
      const int y = date4year(old.c_str()), m = date4month(old.c_str()), d = date4day(old.c_str());
      int day = std::min(d, last);
      if (keepEnd && d == LastDay(y, m)) day = last;
      f4assign(f, DateText(year, month, day).c_str());
    };
    // The changes are made in the buffer of the source record. Append clears its changed mark, so
    // last month's component stays as it was and a new one is written.
    moved(C("DOD"), false);
    moved(C("DDO"), true);
    f4assign_long(C("MIE"), month);
    f4assign_long(C("REK"), f4long(R("REC")));
    // These two amounts are worked out anew for the month; other standing components keep the
    // amount they had.
    if (Is("D11")) SetBasicPayAmount(month, year);
    if (Is("S502")) f4assign_double(C("KWO"), f4double(E("KZW")));
    if (!Append()) break;
  }
  PayrollYearParams(EnvCurrent()->workingYear);
  d4tag_select(t, tag);
  return 0;
}

int SalaryComponentsBrowse(int month, int year, int list) {
  // Both numbers are needed for the working-time fraction behind the pay amounts, so the list is
  // not opened when either is 0.
  if (f4long(R("WY1")) == 0 || f4long(R("WY2")) == 0) {
    Alarm(MSGID(kMsgBadFraction));
    return -1;
  }
  DbfTable* t = Components();
  if (!t) return 0;
  // The dictionary stays open for as long as the list does, since adding a component looks its
  // code up there.
  TableUse dictionary(&SalaryComponentTypesBinding, [] { return OpenSalaryComponentTypesTable(0); });
  PayrollYearParams(EnvCurrent()->workingYear);
  SeekEmployee();
  Window w;
  w.month = month;
  w.year = year;
  w.list = list;
  w.row = f4long(R("REC"));
  w.employee = f4long(R("KOD"));
  char title[160];
  // For months 1 to 12 the index is month - 1; the remainder also keeps a month of 0 inside the
  // table, as December.
  std::snprintf(title, sizeof title, RcQStr(kMsgTitle), list, MonthTable[(month + 11) % 12].name, year,
                (std::string(FldQStr(R("NAZ"), kQsTrimRight)) + " " + FldQStr(R("IMI"), kQsTrimRight)).c_str());
  w.title = title;
  for (int layout = 0; layout < 3; ++layout)
    DefineComponentLayout(layout, w.edits[layout], sizeof w.edits[layout], w.texts[layout], sizeof w.texts[layout]);
  // The former pointer is put back at the end, so the hooks do not keep the address of a local
  // that is gone.
  Window* previous = g_window;
  g_window = &w;

  ScrollColumn columns[8];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(CS("KGS"), 0, "kod");
  DefineScrollColumn(CS("KZU"), 0, "ZUS");
  DefineScrollColumn(CS("NA1"), 0, "nazwa");
  DefineScrollColumn(CS("KWO"), 0, "kwota");
  DefineScrollColumn(CS("DOD"), 0, "od dnia");
  DefineScrollColumn(CS("DDO"), 0, "do dnia");
  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj}});
  // The list begins with the addition layout; CurrentPage and UseLayout switch it to suit the
  // component at hand.
  RunListScreen({t, SalaryComponentsBinding.tags[0], w.title.c_str(), columns, w.edits[0], w.texts[0], nullptr,
                 CurrentPage, kLayoutRows, kLayoutRows, C("INF"), Keys, NewComponent, nullptr, 0, Setup},
                menu);
  remove_fun_help("F3");
  remove_fun_help("F4");
  remove_fun_help("F5");
  remove_help_line();
  g_window = previous;
  return 0;
}

int OpenSalaryComponents(int month, int year, int list) {
  DbfTable* t = Components();
  if (!t) return 0;
  // With a zero fraction nothing is added automatically; the message about it comes from
  // SalaryComponentsBrowse below.
  if (f4long(R("WY1")) != 0 && f4long(R("WY2")) != 0) {
    DbfTag* tag = d4tag_selected(t);
    const long row = f4long(R("REC"));
    // The row is empty when the seek fails or lands on a component of another row. The tag is
    // restored because the seek may have selected its own.
    const bool none = SeekComponentsBySalaryRow(row) != 0 || f4long(C("REK")) != row;
    d4tag_select(t, tag);
    if (none) {
      SeekEmployee();
      // January is left out beforehand, so the refusal message of CopyStandingComponents does not
      // appear on merely opening the window.
      if (month != 1 && PayrollParams.flag[kPayFixedAutomatic] == 'T') CopyStandingComponents(month, year);
      int m = 0, y = 0;
      if (PayrollParams.flag[kPayAbsenceAutomatic] == 'T' && AskAbsenceMonth(month, year, &m, &y))
        AddAbsenceComponents(y, m);
    }
  }
  SalaryComponentsBrowse(month, year, list);
  return 0;
}
