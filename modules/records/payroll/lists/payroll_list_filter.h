// The filter of the payroll lists: the month, the list number, the
// employee and the PPK-only mark kept in the lists' work record, the
// window that sets them, the browse's record test, the text that
// describes them, and the sums of the rows they let through.
#pragma once
#include <cstdint>
#include <functional>

struct PayrollListState;

// The "FILTRY" window: mode 0 every item, 1 the month and list number, 2
// the employee, 4 every item with "czy PPK" preset.  The filter is set and
// the "FILTR !!!" mark shown when it is accepted (F2); 1 accepted, 0 left.
int PayrollListFilterWindow(int mode);
// The browse's record test: the employee card positioned at the row's
// person (blank when none), then 45 shown or 40 skipped by the filter.
int PayrollListFilter(intptr_t state);
// Every filter off; with the flag the "FILTR !!!" mark is cleared too.
void PayrollListFilterReset(int flag);
// Appends " miesiąc:", " lista nr:", " pracownik:" and " PPK" for the
// items that are on.
void PayrollFilterDescription(char* text);
// Runs `row` on every row the filter lets through, in month, list and
// name order, until it answers non-zero; the table's position and tag are
// kept.  0, 1 when `row` stopped the walk, -1 on a read error.
int ForEachFilteredRow(const std::function<int()>& row);
// The sums of the rows the filter lets through (all rows of the table in
// month and list order) into the state's sums.  0, or -1 on a read error.
int SumFilteredSalaryRows();
