// The work record of the open payroll lists (see payroll_list_state.h).
#include "modules/records/payroll/lists/payroll_list_state.h"

namespace {
PayrollListState* g_state = nullptr;
}

PayrollListState* CurrentPayrollList() { return g_state; }
void SetCurrentPayrollList(PayrollListState* state) { g_state = state; }
