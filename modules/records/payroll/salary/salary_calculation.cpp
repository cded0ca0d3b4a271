// The salary calculation (see salary_calculation.h).  The calculation of
// the amounts is not part of this version: the row keeps the amounts as
// they were typed.
#include "modules/records/payroll/salary/salary_calculation.h"

int RecalculateSalary() { return 0; }
