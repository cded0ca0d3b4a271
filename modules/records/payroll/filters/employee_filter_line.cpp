// The employee line of the payroll registers' filter windows (see
// employee_filter_line.h).
#include "modules/records/payroll/filters/employee_filter_line.h"

#include <cstdio>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/dialog/dialog.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/keyboard.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

// The line of the dialog that runs (one line per dialog).
EmployeeFilterLine* g_line = nullptr;

// Handles the control's events. Every key except F4 and the control keys is turned into Home, so
// typed characters never edit the name and it changes only through the list.
int LineRoutine(WigetEvent* e, WigetDefinition* control, int32_t) {
  if (e->code == kWeEntered) set_fun_help("F4", "Lista", 5);
  if (e->code == kWeLeaving) remove_fun_help("F4");
  if (e->code != kWeKey) return 0;
  if (e->key != kKeyF4) {
    if (!WigetCtrlKey(e->key)) e->key = kKeyHome;
    return 0;
  }
  // Replaced before the checks below, so F4 is not handed on even when there is no table or line.
  e->key = kKeyHome;
  EmployeeFilterLine* line = g_line;
  if (!EmployeesBinding.table || !line) return 0;
  const bool chosen = PickEmployeeFromList(line->pick);
  line->employee = chosen ? PersonNumber() : 0;
  ShowEmployeeFilterLine(line);
  WigetSetString(control, line->name);
  // A choice ends the field as Enter would; without one the key stays Home.
  if (chosen) e->key = kKeyEnter;
  return 0;
}

}  // namespace


const char* EmployeeNameOf(long record, char* out, int size) {
  out[0] = 0;
  DbfTable* p = EmployeesBinding.table;
  if (!p || record < 1) return out;
  // GoToPerson moves the shared employees table, so the position is noted first.
  const int32_t at = d4recno(p);
  if (GoToPerson(record) == 0) {
    const std::string name = std::string(FldQStr(BoundField(&EmployeesBinding, "NAZ"), kQsTrimRight)) + " " +
                             FldQStr(BoundField(&EmployeesBinding, "IM1"), kQsTrimRight);
    std::snprintf(out, static_cast<std::size_t>(size), "%s", name.c_str());
  }
  // A position outside 1 to the record count, such as end of file, is not gone back to.
  if (at >= 1 && at <= d4reccount(p)) d4go(p, at);
  return out;
}

void ShowEmployeeFilterLine(EmployeeFilterLine* line) {
  char name[64];
  EmployeeNameOf(line->employee, name, sizeof name);
  // The name is padded or cut to 48 characters, which with the terminator fills the 49 bytes
  // exactly.
  std::snprintf(line->name, sizeof line->name, "%-48.48s", line->employee > 0 ? name : "?");
}

WigetDefinition* DefineEmployeeFilterLine(int row, int col, EmployeeFilterLine* line) {
  ShowEmployeeFilterLine(line);
  WigetDefinition* c = DefineWigetEx(row, col, line->name, 30, kWigetText);
  // LineRoutine gets no line of its own, so it works on the one defined last.
  g_line = line;
  if (c) c->routine = LineRoutine;
  return c;
}
