// The employee line of the payroll registers' filter windows: the name of
// the chosen employee shown in a text control, F4 "Lista" choosing one from
// the employees pick list (the register itself to add to), Esc in that
// list clearing the choice to "?".
#pragma once
#include <cstdint>

struct WigetDefinition;
using EmployeeLineFilter = int (*)(intptr_t);

struct EmployeeFilterLine {
  long employee = 0;         // record number in Q5PRAC, 0 none
  char name[49] = {};        // shown
  EmployeeLineFilter pick = nullptr;  // which employees the list offers (null: all)
};

// The name of the employee at the record number ("" when none; the
// employees table's position kept).
const char* EmployeeNameOf(long record, char* out, int size);
// Shows the line's employee into its name.
void ShowEmployeeFilterLine(EmployeeFilterLine* line);
// Defines the line's text control at row and column, width 30; the line
// lives while the dialog runs.
WigetDefinition* DefineEmployeeFilterLine(int row, int col, EmployeeFilterLine* line);
