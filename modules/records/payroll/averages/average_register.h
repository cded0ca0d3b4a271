// The register of the averages of pay (Q5SRDN of the firm): one row per
// employee, year and month with what a benefit's base needs; its list with
// " Dopisz ", " Modyfikuj ", " Usuń ", " Drukuj ", " Filtry " and
// " Przelicz ", and the form of a row for corrections by hand.  The payroll
// menu's " Średnie " runs it with the calendar, the ZUS options, the
// payroll parameters, the salaries, contracts, salary components and
// employees of the working year and the averages open.
#pragma once

// The list "Podstawy do średniego wynagrodzenia".  0.
int AverageEarningsBrowse();

// The checks of the year and month of a new row: 0, or the message that
// refuses them ("Nielegalny rok !", "Tylko grudzień.", "Nielegalny
// miesiąc !").
const char* CheckAverageMonth(int year, int month, int workingYear);
// IDR of a row: the month's working days by the working-time fraction
// (integer division; unscaled when the two are equal or WY2 is 0).
long FractionDays(long monthDays, long wy1, long wy2);
