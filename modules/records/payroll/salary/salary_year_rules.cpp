// The salary rows' tax rules by period (see salary_year_rules.h).
#include "modules/records/payroll/salary/salary_year_rules.h"

#include <cstring>

namespace {

// The periods whose rules differ from the payroll parameters of their year.
const SalaryYearRule kRules[] = {
    // The fourth quarter of 2019: 17 % (17.75 % on request), the reduction
    // of 43.76 and the costs of the new law.
    {"20191001", "20191231", 17.0, 17.75, 43.76, 250.0, 300.0, 18.0, 46.33, 111.25, 139.06},
    // From July 2022: 12 % and the reduction of 300.
    {"20220701", "20221231", 12.0, 0.0, 300.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
};

// The years in order: the row of a year is the last one starting at or
// before it.
const SalaryYearFigures kFigures[] = {
    {0, 85528.0, 0.0, false, false, 0.0, 0.0, 0.0, 0.0, false},
    {2019, 85528.0, 35636.67, false, false, 0.0, 0.0, 0.0, 0.0, false},
    {2020, 85528.0, 85528.0, false, false, 0.0, 0.0, 17.0, 0.0, false},
    {2022, 120000.0, 85528.0, false, false, 375.0, 450.0, 17.0, 425.0, false},
    {2023, 120000.0, 85528.0, true, true, 375.0, 450.0, 12.0, 0.0, true},
};

}  // namespace

const SalaryYearRule* SalaryRuleOnDate(const char* date) {
  if (!date || date[0] == ' ' || date[0] == 0) return nullptr;
  for (const SalaryYearRule& r : kRules)
    if (std::strncmp(date, r.from, 8) >= 0 && std::strncmp(date, r.to, 8) <= 0) return &r;
  return nullptr;
}

const SalaryYearFigures& SalaryFiguresOfYear(int year) {
  const SalaryYearFigures* found = &kFigures[0];
  for (const SalaryYearFigures& f : kFigures)
    if (f.fromYear <= year) found = &f;
  return *found;
}

double CostsOfKind(int kind, int year, double basic, double increased) {
  const SalaryYearFigures& f = SalaryFiguresOfYear(year);
  switch (kind) {
    case 1: return basic;
    case 2: return f.moreJobsCosts;
    case 3: return increased;
    case 4: return f.moreJobsIncreasedCosts;
    default: return 0.0;
  }
}
