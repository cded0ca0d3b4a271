// The components window of a salary row: the row's additions (D), absence
// deductions (P) and benefits (S) of Q5PESK of the year in a list with
// " Dopisz ", " Modyfikuj ", " Usuń ", F3 "Stałe" (the standing components
// of the previous month), F4 "Nieobecności" (the components of the
// employee's absences) and F5 "Kwota"; a row without components gets the
// standing and the absence components by itself when the payroll
// parameters say so.  The salary row (Q5PENS) and its employee (Q5PRAC)
// are current throughout.
#pragma once

// The components procedure of the salary window: the automatic additions
// of a row without components, then the list.  0.
int OpenSalaryComponents(int month, int year, int list);
// The list of the current salary row's components.  -1 without a valid
// working-time fraction ("Błąd wymiaru czasu pracy ( = 0 ? ) !"), else 0.
int SalaryComponentsBrowse(int month, int year, int list);
// The current employee's absences of the month of the year in a selection
// list "Lista nieobecności"; the key that closed it (Enter chosen, Esc
// otherwise).
int ShowMonthAbsences(int year, int month);
// The standing components of the previous month of the same list appended
// to the current salary row.  0, or -1 when nothing could be copied.
int CopyStandingComponents(int month, int year);
// The components of the employee's absences of `absenceMonth` of
// `absenceYear` appended to the current salary row (in register order).
// 0, or -1 when a table cannot be opened or read.
int AddAbsenceComponents(int absenceYear, int absenceMonth);
// The absence question (month before the salary month, then the salary
// month): the chosen month and year; false when nothing is to be added.
bool AskAbsenceMonth(int month, int year, int* absenceMonth, int* absenceYear);

// The defaults of a new component of the current salary row with the code
// of its dictionary entry (the component buffer holds that entry's fields):
// dates of the month, the basic pay of D11, the quarter of D221, the year of
// D31, one benefit, the S502 amount and the insurance title code.  `month`
// is the salary month of working year `year`.
void ApplyComponentCodeDefaults(int month, int year);
// The amount of D11 for the current employee in the month of the year:
// hours by the norm for an hourly paid employee (ILG set), else the monthly
// pay or the minimum wage by the working-time fraction.
void SetBasicPayAmount(int month, int year);
