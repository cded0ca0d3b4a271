// The amount of a sickness, care, maternity or rehabilitation benefit of
// the current salary component from the employee's benefit base: the
// averages of pay of the months before (Q5SRDN), with the sheet
// "Obliczenie kwoty świadczenia" and its printout "SRD"; and the month
// arithmetic the averages share.
#pragma once

// The amount for `days` days, `reducedDays` of them paid reduced (a late
// certificate), of the component current in Q5PESK within the salary row
// current in Q5PENS; `year` and `month` of the component's start.  With
// `show` the sheet of a full calculation is shown (F2 prints it).  0 when
// the calculation cannot be made.
double ComputeBenefitAmount(int show, int days, int reducedDays, int year, int month);
// The base of the last calculation (two decimals).
double LastBenefitBase();

// One month on (direction 1) or back (any other): 12 -> 1 of the next year,
// 1 -> 12 of the year before.
void MonthStep(int* year, int* month, int direction);
// 1 for months 1-3, 2 for 4-6, 3 for 7-9, 4 for 10-12, else 0.
int QuarterOfMonth(int month);
// The averages row of the employee's month current in Q5SRDN: 0, or -1
// after "Brak danych o średniej za %d/%d!" / "Uzupełnij dane !".
int SeekAverageRowWithWarning(long employee, int year, int month);
// The minimum-wage note of the last full calculation's sheet (empty when
// the base was not raised).
const char* BenefitSheetNote();
