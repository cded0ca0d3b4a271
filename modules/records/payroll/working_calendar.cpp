// The working-time calendar (see working_calendar.h).
#include "modules/records/payroll/working_calendar.h"

#include <cstdio>
#include <cstring>

#include "common/tables/settings.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"

// Loads a year's monthly hours, working days, transfer dates and special job count from the
// settings store into one shared record, and writes that record back. Loading fills gaps with the
// default norms, and both directions refresh the copies indexed by month number. Writing takes
// whatever the record holds, so it must already be loaded or filled for the year passed in. A
// question about an earlier year borrows the same record and then loads the working year again.
PayrollCalendar PayrollCalendarData;

namespace {

// The first numbers of three runs of twelve parameters, then one single parameter. March is month
// 3, so its days are parameter 13 + 2 = 15.
enum : int { kHoursParam = 1, kDaysParam = 13, kDatesParam = 25, kSpecialJobsParam = 37 };

// The monthly norms of the years that have their own, and of every other
// year.  A year whose calendar changes is a new row here.
struct YearNorms {
  int year;  // 0: every other year
  MonthNorm months[12];
};
// The row of year 0 must stay first, because NormsOf falls back to index 0.
constexpr YearNorms kYearNorms[] = {
    {0, {{152, 19}, {160, 20}, {184, 23}, {160, 19}, {168, 21}, {168, 21},
         {168, 21}, {176, 22}, {176, 21}, {168, 22}, {160, 20}, {168, 21}}},
    {2023, {{168, 21}, {160, 20}, {184, 23}, {152, 19}, {168, 21}, {168, 21},
            {168, 21}, {176, 22}, {168, 21}, {176, 22}, {160, 20}, {152, 19}}},
    {2024, {{168, 21}, {168, 21}, {168, 21}, {168, 21}, {160, 20}, {160, 20},
            {184, 23}, {168, 21}, {168, 21}, {184, 23}, {152, 19}, {160, 20}}},
    // 24 December is a public holiday from 2025.
    {2025, {{168, 21}, {160, 20}, {168, 21}, {168, 21}, {160, 20}, {160, 20},
            {184, 23}, {160, 20}, {176, 22}, {184, 23}, {144, 18}, {160, 20}}},
    {2026, {{160, 20}, {160, 20}, {176, 22}, {168, 21}, {160, 20}, {168, 21},
            {184, 23}, {160, 20}, {176, 22}, {176, 22}, {160, 20}, {160, 20}}},
};

const YearNorms& NormsOf(int year) {
  for (const YearNorms& row : kYearNorms)
    if (row.year == year) return row;
  return kYearNorms[0];
}

// January moves from [0] to [1], and [0] of the copies is not written here. MonthWorkingHours
// reads the copies, so they must be refreshed after each change of hours or days.
void RefreshMonthCopies() {
  PayrollCalendar& c = PayrollCalendarData;
  for (int m = 1; m <= 12; ++m) {
    c.hoursOfMonth[m] = c.hours[m - 1];
    c.daysOfMonth[m] = c.days[m - 1];
  }
}

int OpenCalendar(ParamTable* store, int year) {
  std::memset(store, 0, sizeof *store);
  return ParamOpenStore(store, kStoreWorkingTime, year, 0) == 0 ? 0 : -1;
}

void CloseCalendar(ParamTable* store) {
  if (store->table) d4close(store->table);
  store->table = nullptr;
}

}  // namespace

MonthNorm DefaultMonthNorm(int year, int month) {
  if (month < 1 || month > 12) return {0, 0};
  return NormsOf(year).months[month - 1];
}

int PayrollYearParams(int year) {
  ParamTable store;
  if (OpenCalendar(&store, year) != 0) return -1;
  PayrollCalendar& c = PayrollCalendarData;
  // Cleared only once the store is open, so a failed open leaves the calendar loaded before
  // intact.
  std::memset(&c, 0, sizeof c);
  for (int m = 1; m <= 12; ++m) {
    const MonthNorm norm = DefaultMonthNorm(year, m);
    ParamGetInt(&store, kHoursParam + m - 1, &c.hours[m - 1], norm.hours);
    ParamGetInt(&store, kDaysParam + m - 1, &c.days[m - 1], norm.days);
  }
  for (int m = 0; m < 12; ++m) {
    ParamGetString(&store, kDatesParam + m, c.transferDates[m], sizeof c.transferDates[m], "");
    c.transferDates[m][8] = 0;
  }
  ParamGetInt(&store, kSpecialJobsParam, &c.specialJobs, 0);
  // MonthWorkingHours compares this year to decide whether the record must be loaded again.
  c.year = year;
  RefreshMonthCopies();
  CloseCalendar(&store);
  return 0;
}

// With the working year 2025, March 2022 is answered from March 2024. A later year or a month
// outside 1 to 12 loads nothing and ends in the alarm.
bool MonthWorkingHours(int month, int year, int* hours) {
  *hours = 0;
  const int working = EnvCurrent()->workingYear;
  if (month >= 1 && month <= 12) {
    if (year == working) {
      if (PayrollCalendarData.year != working) PayrollYearParams(working);
      *hours = PayrollCalendarData.hoursOfMonth[month];
    } else if (year < working) {
      // The calendar of the year before the working year, never another
      // year's norm.
      if (PayrollYearParams(working - 1) == 0) *hours = PayrollCalendarData.hoursOfMonth[month];
      // Done even when the earlier calendar could not be loaded, so that later readers of the
      // shared record find the working year in it.
      PayrollYearParams(working);
    }
  }
  if (*hours > 0) return true;
  char text[96];
  std::snprintf(text, sizeof text, "Wypełnij ilość godzin w m-cu w parametrach płacowych dla roku %d !"_cp, year);
  Alarm(text);
  return false;
}

int PayrollMonthParams(int year) {
  ParamTable store;
  if (OpenCalendar(&store, year) != 0) return -1;
  PayrollCalendar& c = PayrollCalendarData;
  for (int m = 0; m < 12; ++m) {
    ParamPutInt(&store, kHoursParam + m, &c.hours[m]);
    ParamPutInt(&store, kDaysParam + m, &c.days[m]);
    char date[9];
    // Copies exactly eight characters and ends them itself, whatever the ninth byte of the record
    // holds.
    std::memcpy(date, c.transferDates[m], 8);
    date[8] = 0;
    ParamPutString(&store, kDatesParam + m, date);
  }
  ParamPutInt(&store, kSpecialJobsParam, &c.specialJobs);
  RefreshMonthCopies();
  CloseCalendar(&store);
  return 0;
}
