// The salary calculation the payroll lists' window calls: the full
// recalculation of a row from its components and the context.
#pragma once

// Recomputes the current row from its components and the context of the
// open payroll lists.  0.
int RecalculateSalary();
