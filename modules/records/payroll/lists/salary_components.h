// The components of a salary row (Q5PESK of the year, REK = the row's REC).
#pragma once

// Deletes the components whose REK is the row's number.  0, or -1 on a
// read error.
int DeleteComponentsOfSalaryRow(long row);
// The delete hook of the payroll lists: the current row's components
// deleted with the components table locked.  0, or -1 when the lock or the
// deletion fails (the row then stays).
int DeleteSalaryComponents();
