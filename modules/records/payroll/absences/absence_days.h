// The days of the absence register: the working days between two dates by
// the weekends and the table of non-working days, and an employee's
// absence days of a month as the ZUS settlement reads them.
#pragma once

// The days from `first` to `last` (CCYYMMDD) inclusive less Saturdays,
// Sundays and the dates of Q5DNWO (opened here when it is not open); 0
// when `last` precedes `first`, -1 on a table error.  A table without rows
// is told ("Brak tabeli dni wolnych !") and only the weekends count.
int WorkingDaysBetween(const char* first, const char* last);

// 1 when the date (CCYYMMDD) is a row of the open non-working days table,
// 0 when not, -1 on a table error.
int ListedNonWorkingDay(const char* date);

// The working days (ILR) of the employee's absences of the month (of DOD)
// in the open absence register: N800 left out, N999 into `unpaidDays`, all
// others into `workingDays`.  The seek's status when the employee has no
// absence in the month, -1 on a table error, else 0.
int SumMonthAbsenceDays(long employee, int month, int* workingDays, int* unpaidDays);
