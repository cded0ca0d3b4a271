// The payroll lists' printouts over the filtered salary rows: the title
// and subtitle of the payroll list "LISTA PŁAC" (the period its components
// pay), and the count of salaries by month and list number " Ilość pensji ".
#pragma once
#include <string>

// The title ("LISTA PŁAC nr 2025/03", with "/001" under a list filter)
// and the subtitle ("za marzec 2025", the second period met, the payment
// date under a list filter) of the filtered rows; the filter holds a
// month.  True when both were built, false on a read error.
bool BuildPayrollListTitles(std::string* title, std::string* subtitle);

// The counts of every salary row of the year (the filter aside) by month
// and list number, lists 10 and above together, under the table's lock,
// shown on the sheet "Ilość pensji." that prints (job "ILO").  0, 1 when
// the lock was refused or the table is empty, -1 on a read error.
int PrintSalaryCounts();

// The grid of the counts: [month 1-12][list 1-9, 10 for ">=10", 11 the
// month's total with list 0].
struct SalaryCountGrid {
  int cells[13][12] = {};
};
// The counts of the open salary table (every live row).  0, -1 on a read
// error.
int CountSalaryRows(SalaryCountGrid* grid);
