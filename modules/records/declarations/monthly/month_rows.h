// The salary rows and contracts paid in a month of the working year, as
// the monthly tax registers collect them: a salary row counts when its
// payment date DWY, a contract when its bill date DAR, lies in that month of
// that year; January also takes the rows of the previous year's tables paid
// in it (a December list paid in January is January's tax).  Each table is
// scanned in record order under its whole lock.
#pragma once
#include <functional>

// The row callbacks see the current record of SalariesBinding or
// ContractsBinding (in January possibly the previous year's table bound
// there for the scan).  0; 50 when the user gave up waiting for a table
// (nothing is to be stored from the sums); -1 on an error or a table not
// open.
int ForEachSalaryPaidInMonth(int month, const std::function<void()>& row);
int ForEachContractPaidInMonth(int month, const std::function<void()>& row);
