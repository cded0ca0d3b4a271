// The monthly attendance sheet "EWIDENCJA CZASU PRACY" of the employees
// register (" Czas pracy "): the days of the month with their weekday
// names and the public holidays of the non-working days table, for one
// employee (in the preview) or for every active employee (printed).
#pragma once
#include <string>
#include <vector>

// The page of a month (81 lines of 119 columns): the month's name and the
// working year, a line per day with "święto" on the days of Q5DNWO (open),
// the closing block after the last day.
std::vector<std::string> WorkingTimePage(int month, int year);
// The page with the current employee's name and working-time fraction.
void PutWorkingTimeEmployee(std::vector<std::string>* page);

// " Czas pracy ": the month asked for all active employees or for one
// chosen; the register's redraw result.
int WorkingTimeDialog(int unused);
int PrintWorkingTimeEmployee(int month);
int PrintWorkingTimeAll(int month);
