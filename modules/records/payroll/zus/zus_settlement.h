// The monthly ZUS settlement of the employees: for the current report row
// of Q5ZUSR the person rows of Q5ZUSS (bases and contributions of the
// salaries and of the contracts, the budget-financed titles), their break
// and benefit periods (Q5ZUSP), their pay items with ZUS income codes
// (Q5ZUSD) and the amounts of earlier years (Q5ZUSZ), with the documents
// the report needs and the count of insured persons.
#pragma once
#include "modules/records/payroll/zus/zus_workspace.h"

// The generation over the current report row (Q5ZUSR, whose table is
// open): the whole Q5ZUSS table locked while it runs.  0 when generated;
// 1 when the wait for the lock was given up (nothing written);
// kZusNothingToSettle when the firm has no person and no owner is joined
// (after "Brak danych o płacach !"); another non-zero value after a
// failure, the report's rows (and their earlier years' amounts) deleted.
enum : int { kZusNothingToSettle = 2 };
int GenerateZusSettlement();
// The rows of the current report: its Q5ZUSS rows with their Q5ZUSP,
// Q5ZUSD and Q5ZUSZ rows.  0, or a negative engine status.
int DeleteZusReportRows();
