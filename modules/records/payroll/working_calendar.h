// The working-time calendar of a year: the monthly hours and working days,
// the dates on which the tax advances of each month are transferred and the
// number of jobs in special conditions, kept in the yearly settings store
// Q5PAZR  .DBF of the firm (section 1, 1, "ZUR").
#pragma once

struct PayrollCalendar {
  int hours[12];           // month 1 at [0]
  int days[12];
  char transferDates[12][9];  // CCYYMMDD as stored, blank when none
  int specialJobs;         // parameter 37
  int hoursOfMonth[13];    // [1] to [12]: the same hours and days by month
  int daysOfMonth[13];
  int year;                // the year loaded
};
extern PayrollCalendar PayrollCalendarData;

// The norm of a month when the store holds none.
struct MonthNorm {
  int hours;
  int days;
};
// The year's default norm of a month (1 to 12): the row of the year in the
// year table, or the column of the other years.
MonthNorm DefaultMonthNorm(int year, int month);

// Reads the calendar of the year into PayrollCalendarData (a missing
// parameter is appended with its default).  0, or -1 when the store cannot
// be opened.
int PayrollYearParams(int year);
// Writes the 37 parameters from PayrollCalendarData into the year's store.
// 0, or -1 when the store cannot be opened.
int PayrollMonthParams(int year);

// The working hours of a month (1 to 12) of the working year, or for an
// earlier year of the calendar of the year before the working year (loaded
// for the look, the working year's loaded again).  False with "Wypełnij ilość godzin w m-cu w parametrach płacowych
// dla roku %d !" when the norm is 0, the year is another or its calendar
// cannot be loaded; `hours` is then 0.
bool MonthWorkingHours(int month, int year, int* hours);
