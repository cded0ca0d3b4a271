// The filter of the payroll lists (see payroll_list_filter.h).
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/payroll_tables.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/lists/dialog_pages.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/filters/employee_filter_line.h"
#include "modules/records/payroll/lists/payroll_list_state.h"

namespace {

// Decides which salary rows the payroll lists show, count and print. The window edits a copy of
// the filter and writes it to the shared work record when accepted; the record test then reads
// that record for the browse and for the row walk alike. The walk hands the rows that pass to a
// callback, and the sums are built on it. The noFilter mark is derived from the switches and must
// be set again whenever they change, since the test looks at it first.
constexpr int kKeep = 45, kSkip = 40;
enum : int { kModeAll = 0, kModeMonthList = 1, kModeEmployee = 2, kModePpk = 4 };

DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }

// The name of the person at the record number (the card's buffer kept).
std::string PersonName(long record) {
  char name[64];
  return EmployeeNameOf(record, name, sizeof name);
}

// The window's working copy, so that leaving without accepting changes nothing in the lists'
// state. The switches hold 'T' or 'N', and the name holds 48 characters and the terminator.
struct FilterEdit {
  char monthOn, listOn, employeeOn, ppk;
  int32_t month, list;
  long employee;
  char name[49];
};
// Lets the control's routine reach the copy, which is a local of the window function; it is set
// only while the dialog runs.
FilterEdit* g_edit = nullptr;

// Handles the name field, which is filled from the employee list and not by typing. F4 opens the
// list, and its key hint is shown only while the field is entered.
int EmployeeChoice(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeEntered) set_fun_help("F4", "Lista", 5);
  if (e->code == kWeLeaving) remove_fun_help("F4");
  if (e->code != kWeKey) return 0;
  if (e->key != kKeyF4) {
    // A key that is not a control key is turned into Home, so typing does not alter the name.
    if (!WigetCtrlKey(e->key)) e->key = kKeyHome;
    return 0;
  }
  // Home is set first, so that F4 without a choice leaves the field as it was; a choice replaces
  // it with Enter below.
  e->key = kKeyHome;
  DbfTable* p = EmployeesBinding.table;
  if (!p || !g_edit) return 0;
  if (PickEmployeeFromList(nullptr)) {
    // The filter works by this record number; the name beside it is only for display.
    g_edit->employee = PersonNumber();
    g_edit->employeeOn = 'T';
    std::snprintf(g_edit->name, sizeof g_edit->name, "%-48.48s", PersonName(g_edit->employee).c_str());
    WigetSetString(control, g_edit->name);
    e->key = kKeyEnter;
  }
  return 0;
}

}  // namespace

int PayrollListFilterWindow(int mode) {
  PayrollListState* st = CurrentPayrollList();
  if (!st) return 0;
  FilterEdit edit{};
  edit.monthOn = st->monthOn ? 'T' : 'N';
  edit.listOn = st->listOn ? 'T' : 'N';
  edit.employeeOn = st->employeeOn ? 'T' : 'N';
  edit.ppk = st->ppkOnly || mode == kModePpk ? 'T' : 'N';
  // A month or list number not set before starts from the current month and from list 1.
  edit.month = st->monthValue > 0 ? st->monthValue : date4month(get_cur_das(0));
  edit.list = st->listValue > 0 ? st->listValue : 1;
  edit.employee = st->employee;
  std::snprintf(edit.name, sizeof edit.name, "%-48.48s", PersonName(edit.employee).c_str());
  g_edit = &edit;
  const bool monthList = mode == kModeAll || mode == kModeMonthList || mode == kModePpk;
  const bool person = mode == kModeAll || mode == kModeEmployee || mode == kModePpk;
  WigetDefinition controls[16];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  // Counts only the items shown, so the window shrinks with the mode. Mode 2 has one item: row
  // ends at 2, the F2 label stands on 3 and the dialog gets 6. Mode 0 has four: row ends at 5 and
  // the dialog gets 9.
  int row = 1;
  if (monthList) {
    DefineWigetEx(row, 1, "miesiąc......"_cp, 0, kWigetLabel);
    DefineWigetEx(row, 15, &edit.monthOn, 0, kWigetSwitch);
    DefineWigetEx(row++, 19, &edit.month, 0, kWigetSmall | kWigetMonth);
    DefineWigetEx(row, 1, "numer listy..", 0, kWigetLabel);
    DefineWigetEx(row, 15, &edit.listOn, 0, kWigetSwitch);
    DefineWigetEx(row++, 19, &edit.list, 0, kWigetNumber | WigetWidth(3) | kWigetNotNegative);
  }
  if (person) {
    DefineWigetEx(row, 1, "pracownik....", 0, kWigetLabel);
    DefineWigetEx(row, 15, &edit.employeeOn, 0, kWigetSwitch);
    if (WigetDefinition* c = DefineWigetEx(row++, 19, edit.name, 30, kWigetText)) c->routine = EmployeeChoice;
  }
  if (mode == kModeAll || mode == kModePpk) {
    DefineWigetEx(row, 1, "czy PPK......", 0, kWigetLabel);
    DefineWigetEx(row++, 15, &edit.ppk, 0, kWigetSwitch);
  }
  DefineWigetEx(row + 1, 1, " Zapamiętaj [F2] "_cp, 0, kWigetLabel);
  const int key = RunListDialog(6, 14, row + 4, 52, "FILTRY", controls);
  // The copy dies with this function, so the pointer must not outlive the dialog.
  g_edit = nullptr;
  if (key != kDlgAccepted && key != kKeyEnter) return 0;
  if (monthList) {
    st->monthOn = edit.monthOn == 'T';
    st->monthValue = edit.month;
    st->listOn = edit.listOn == 'T';
    st->listValue = edit.list;
  } else {
    // Items the mode does not show are switched off on acceptance, or an unseen condition would go
    // on hiding rows. Their values stay for the next window.
    st->monthOn = st->listOn = 0;
  }
  if (person) {
    // The switch counts only with a person chosen; 'T' with record number 0 leaves the employee
    // filter off.
    st->employeeOn = edit.employeeOn == 'T' && edit.employee > 0;
    st->employee = static_cast<int32_t>(edit.employee);
  } else {
    st->employeeOn = 0;
  }
  st->ppkOnly = (mode == kModeAll || mode == kModePpk) && edit.ppk == 'T';
  st->noFilter = !(st->monthOn || st->listOn || st->employeeOn || st->ppkOnly);
  BrowseDispFilterState(st->noFilter ? 0 : 1);
  return 1;
}

int PayrollListFilter(intptr_t value) {
  PayrollListState* st = value ? reinterpret_cast<PayrollListState*>(value) : CurrentPayrollList();
  DbfTable* p = EmployeesBinding.table;
  const long person = f4long(R("KOD"));
  // The card is positioned before any condition is tested, so it matches the row even when there
  // is no filter. A negative answer is a read error and is neither 45 nor 40.
  if (p && GoToPerson(person) < 0) return -1;
  if (!st || st->noFilter) return kKeep;
  // The conditions that are on must all hold: with month 3 and list 2 set, a row of month 3 and
  // list 1 is skipped.
  if (st->monthOn && f4long(R("MIE")) != st->monthValue) return kSkip;
  if (st->listOn && f4long(R("NRL")) != st->listValue) return kSkip;
  if (st->employeeOn && person != st->employee) return kSkip;
  if (st->ppkOnly && f4double(R("RE2")) == 0) return kSkip;
  return kKeep;
}

void PayrollListFilterReset(int flag) {
  PayrollListState* st = CurrentPayrollList();
  if (!st) return;
  // The values are kept; only the switches go off.
  st->employeeOn = st->monthOn = st->listOn = 0;
  st->ppkOnly = 0;
  st->noFilter = 1;
  if (flag) BrowseDispFilterState(0);
}

void PayrollFilterDescription(char* text) {
  PayrollListState* st = CurrentPayrollList();
  if (!st || !text) return;
  std::string d;
  char part[80];
  if (st->monthOn) {
    std::snprintf(part, sizeof part, " miesiąc:%d"_cp, st->monthValue);
    d += part;
  }
  if (st->listOn) {
    std::snprintf(part, sizeof part, " lista nr:%d", st->listValue);
    d += part;
  }
  if (st->employeeOn) d += " pracownik:" + PersonName(st->employee);
  if (st->ppkOnly) d += " PPK";
  // Appends without knowing the size of the buffer: the caller passes a terminated text with room
  // for all four parts, the employee's name included.
  std::strcat(text, d.c_str());
}

// The callback finds the salary row and its employee current. It must leave the salary table's
// position and tag alone, because the next skip goes on from them.
int ForEachFilteredRow(const std::function<int()>& row) {
  PayrollListState* st = CurrentPayrollList();
  DbfTable* t = SalariesBinding.table;
  if (!st || !t) return -1;
  const int32_t remembered = d4recno(t);
  DbfTag* tag = d4tag_selected(t);
  // Clears the changed mark of the current record, so that moving away does not write its buffer
  // to the table.
  d4changed(t, 0);
  d4tag_select(t, SalariesBinding.tags[2]);
  int result = 0;
  for (int rc = d4top(t); !d4eof(t); rc = d4skip(t, 1)) {
    if (rc < 0) {
      result = -1;
      break;
    }
    // A positive code, such as the end of the file, ends the walk without an error.
    if (rc != 0) break;
    if (d4deleted(t)) continue;
    const int keep = PayrollListFilter(reinterpret_cast<intptr_t>(st));
    if (keep < 0) {
      result = -1;
      break;
    }
    if (keep != kKeep) continue;
    if (row() != 0) {
      result = 1;
      break;
    }
  }
  d4tag_select(t, tag);
  // The old position may lie outside the records, for instance past the end or in an empty table;
  // then no move is made.
  if (remembered >= 1 && remembered <= d4reccount(t)) d4go(t, remembered);
  return result;
}

int SumFilteredSalaryRows() {
  PayrollListState* st = CurrentPayrollList();
  if (!st) return -1;
  // Cleared first, so repeated calls do not pile up. After a read error the state holds the part
  // summed so far.
  st->sums = SalaryRowSums{};
  SalaryRowSums& s = st->sums;
  return ForEachFilteredRow([&] {
           s.brp += f4double(R("BRP"));
           s.re2 += f4double(R("RE2"));
           s.odb += f4double(R("ODB"));
           s.kep += f4double(R("KEP"));
           s.krp += f4double(R("KRP"));
           s.kwp += f4double(R("KWP"));
           s.fpp += f4double(R("FPP"));
           s.fgp += f4double(R("FGP"));
           s.fep += f4double(R("FEP"));
           return 0;
         }) < 0
             ? -1
             : 0;
}
