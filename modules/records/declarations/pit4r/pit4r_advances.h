// The PIT-4R register of the monthly income-tax advances: the twelve rows
// of Q5PZAL of the working year (row n is month n), computed from the
// salary rows and contracts paid in the month, corrected in the month
// window of the year's layout.
#pragma once

// The payroll lists' " PIT ": the register; -1 when Q5PZAL cannot be opened.
int Pit4rAdvancesBrowse(int);

// The advances paid in month m of the working year: a salary row counts
// when its payment date DWY, a contract of type 1 or 2 when its bill date
// DAR, lies in that month of that year; January also takes the rows of the
// previous year's tables paid in it.  The salaries give the number of
// persons with a positive advance and the advances' sum (ODZ); the
// contracts the advances' sum (NPO).  0; 50 when the user gave up waiting
// for a table (nothing is to be stored from the sums); -1 on an error.
int SumSalaryAdvancesOfMonth(int month, long* persons, double* advances);
int SumContractAdvancesOfMonth(int month, double* advances);

// The computation rules on the current Q5PZAL row: from 2018, and before.
void RecalcPit4rMonth();
void RecalcPit4rMonthBefore2018();

// " Drukuj ": the sheet "PIT zaliczki" of the current month (before 2023),
// its transfer date asked; once printed the date is kept in the year's
// calendar and the sheet stored under (1, 16, row, month, year).  0 when
// printed, 1 when left, -1 on a failure.
int PrintPit4rMonth();
