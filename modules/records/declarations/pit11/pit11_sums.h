// The yearly payroll and contract sums of one person: the salary rows of
// the year's payroll lists (Q5PENS) and the civil contracts (Q5UMOW) summed
// the way the PIT-11 information from 2022 (variant 29) reports income: by
// its rows E.1 to E.15, by the relief for the young and the PIT-0 reliefs
// with their common yearly limit, by the 50 % authors' costs and by the
// maternity allowance paid with the salary.  The PIT-11 register fills its
// informations from these sums; the payroll summaries feed a record of
// their own row by row.
//
// The current employee is the record of Q5PRAC.
#pragma once
#include <cstdint>

struct PayrollSums {
  int32_t pit0Flag = 0;  // the PIT-0 relief of the row last accumulated (HasZeroPitRelief at its date)
  double health = 0;     // health contributions (box 122)
  // E.1 employment: revenue, costs, those under the 50 % costs, advances,
  // the employee's social contributions.
  double e1Revenue = 0, e1Costs = 0, e1Revenue50 = 0, e1Costs50 = 0, e1Advance = 0, e1Social = 0;
  // E.2 employment under the relief for the young; E.3 past the retirement age.
  double e2Revenue = 0, e2Costs = 0, e2Revenue50 = 0, e2Costs50 = 0, e2Advance = 0, e2Social = 0;
  double e3Revenue = 0, e3Costs = 0, e3Revenue50 = 0, e3Costs50 = 0, e3Advance = 0, e3Social = 0;
  // E.5 personally performed activity; E.6 contracts of mandate, E.7 of the
  // young, E.8 past the retirement age.
  double e5Revenue = 0, e5Costs = 0, e5Advance = 0, e5Social = 0;
  double e6Revenue = 0, e6Costs = 0, e6Advance = 0, e6Social = 0;
  double e7Revenue = 0, e7Costs = 0, e7Advance = 0, e7Social = 0;
  double e8Revenue = 0, e8Costs = 0, e8Advance = 0, e8Social = 0;
  // E.9 property rights: without and under the 50 % costs.
  double e9Revenue = 0, e9Revenue50 = 0, e9Costs50 = 0, e9Advance = 0, e9Social = 0;
  // E.15 other sources: the other-source part of salary rows, contracts of title 7.
  double e15SalaryRevenue = 0, e15ContractRevenue = 0, e15Costs = 0, e15Advance = 0, e15Social = 0;
  // Exempt revenue by the relief for the young and by the PIT-0 reliefs,
  // with the contributions falling on it.
  double youthExemptSalary = 0, pit0ExemptSalary = 0, youthExemptSocialSalary = 0, pit0ExemptSocialSalary = 0;
  double youthExemptContracts = 0, pit0ExemptContracts = 0, youthExemptSocialContracts = 0,
         pit0ExemptSocialContracts = 0;
  // The maternity allowance: taxed (E.12), of the young (E.13), past the
  // retirement age (E.14), each with its advance; exempt.
  double maternity = 0, maternityAdvance = 0, maternityYouth = 0, maternityYouthAdvance = 0;
  double maternityRetired = 0, maternityRetiredAdvance = 0;
  double maternityYouthExempt = 0, maternityPit0Exempt = 0;
};

// Zeroes every amount (the PIT-0 flag stays).  0.
int ClearPayrollSums(PayrollSums* sums);
// Adds the current salary row of Q5PENS, for the current employee.  0.
int AccumulateSalarySums(PayrollSums* sums);
// Adds the current contract of Q5UMOW, for the current employee.  0.
int AccumulateContractSums(PayrollSums* sums);
// As AccumulateSalarySums and AccumulateContractSums for the person of the
// row (its KOD made the current employee card, when the card table is
// open, and the card's position restored): the payroll summaries, whose
// rows belong to many persons.  0.
int AccumulateSalarySumsOfRow(PayrollSums* sums);
int AccumulateContractSumsOfRow(PayrollSums* sums);
// Adds the current employee's salary rows paid within the working year;
// while E.1 has revenue, every row of his (of any date) lets its costs
// set the costs code of the PIT-11 record in the buffer (DeriveCostsCode).
// The engine status that ended the walk (3 at the end).
int AccumulateEmployeeSalaries(PayrollSums* sums);
// Adds the current employee's contracts dated within the working year,
// but the flat-rate and foreign-person ones.  The engine status that
// ended the walk.
int AccumulateEmployeeContracts(PayrollSums* sums);
// The costs code K02 of the PIT-11 record in the buffer from a row's
// monthly costs, while it is 5 ("BRAK"): 1 for the costs of one
// employment, 2 of more than one, 3 increased, 4 of more than one
// increased.
void DeriveCostsCode(double amount);
// Clears the sums and adds the current employee's contracts and salary
// rows, each table locked whole while it is read, then copies the sums into
// the PIT-11 record in the buffers of Q5PDRR and Q5PDRN and recomputes it.
// 0; 50 when the user gave up waiting for a lock (nothing copied: the
// information is not to be stored); -1 on an engine error.
int FillPit11FromPayroll(PayrollSums* sums);
