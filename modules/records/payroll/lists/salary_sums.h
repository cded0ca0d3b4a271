// The sums of the payroll lists' filtered salary rows: their amounts, the
// printout totals of their components and, before 2022, the breakdown of
// the rows of the PIT-11 information; the page "Sumy płac." that shows and
// prints them (" Suma ").
#pragma once
#include <map>
#include <string>
#include <vector>

#include "modules/records/declarations/pit11/pit11_sums.h"

// The PIT-11 breakdown of the salaries before 2022: the pairs of rows E.1
// and E.2 (the young) with their 50 % costs parts, the benefits of E.8 and
// the young's exempt revenue.
struct Pit11Part {
  double revenue = 0, costs = 0, revenue50 = 0, costs50 = 0, advance = 0, social = 0, health = 0;
};
struct Pit11Breakdown {
  Pit11Part e1, e2;
  double e8Revenue = 0, e8Advance = 0;
  double exemptRevenue = 0, exemptSocial = 0, exemptHealth = 0;
};

struct SalarySums {
  std::map<std::string, double> field;  // by the salary row's field name
  double benefitsRefundTotal = 0, s502Total = 0, payerFeeBaseTotal = 0;
  Pit11Breakdown pit11;
  PayrollSums pit11From2022;  // the PIT-11 rows from 2022: the yearly sums of the declarations
  double youthLimit = 0;
  double operator[](const char* name) const {
    const auto it = field.find(name);
    return it == field.end() ? 0 : it->second;
  }
};

// The sums of the rows the payroll lists' filter lets through (the lists'
// tables open, their work record current).  Before 2022 a row whose
// components no longer match its amounts is told ("Niezgodność sumy
// składników z listą !") and its stored amounts summed, and each row goes
// into the PIT-11 breakdown.  0, or -1 when a read failed.
int SumFilteredSalaries(SalarySums* sums);
// The current salary row into the breakdown (before 2022; its employee
// current in Q5PRAC).  0.
int AddSalaryToPit11Breakdown(Pit11Breakdown* b, double youthLimit);

// The lines of the page "Sumy płac." of the working year's variant (92
// lines before 2022, 113 from 2022, 96 wide, in the program's code page)
// with the sums and the lists' filter in its header.
std::vector<std::string> SalarySumsSheet(const SalarySums& sums, int year);

// " Suma ": the filter window, the sums under the salary table's lock, the
// page of the working year's variant in the preview, F2 prints it (job
// "SUM").  0, also when the lock was refused.
int PrintSalarySums();
