// The totals of a salary row's components (Q5PESK of the year: additions D,
// absence deductions P, benefits S) in the payroll lists' work record, the
// pay reduction of an absence and the sick days and hours already booked.
#pragma once
#include <cstdint>

// Every row-field total of the work record set to 0 (the printout totals
// stay).
void ClearComponentSums();
// The current component added to the totals; a code that is not an
// addition, deduction or benefit is refused with "Błąd składników !" and
// adds nothing.
void AddComponentToSums();
// The totals of the components of the salary row `row` (its REC); `found`,
// when given, is set to 1 when the row has components, else 0.  0, or -1
// when a seek or skip fails (the totals hold what was added).
int SumSalaryComponents(long row, int32_t* found = nullptr);

// The pay reduction of an absence component of the salary month (hourly
// codes by the hours, daily codes by the days), from the employee's pay and
// the working-time fraction of the salary row; written to `result` only
// when the fraction is valid (else "Błąd wymiaru czasu pracy ( = 0 ? ) !").
void AbsenceReductionAmount(int month, const char* code, double hours, double days, double* result,
                            double monthHours);
// The hours of the employee's components of ZUS code 12 and the days of
// the sick pay S331, S333 and S399 from January to the current component's
// month, the current stored component excluded.  The components table keeps
// its tag, position and current buffer.  0, or negative after "Błąd
// sumowania składników !".
int CountPriorSickDaysAndHours(int32_t* hours, int32_t* days);
// The same for the employee (record number in Q5PRAC) from January to
// `month`; with `skipCurrent` the table's current stored record is left
// out.
int CountSickDaysAndHoursUpTo(long employee, long month, bool skipCurrent, int32_t* hours, int32_t* days);
