// The tax rules of a salary row that change with the law: one table of
// periods, read by the setup of a new row and of a changed one.  A value
// of the table left at 0 means "the payroll parameter in force".
#pragma once

// The rate of the second tax bracket.
inline constexpr double kSecondBracketRate = 32;
// The rule of 2021 that bounds the health contribution from 2022 on: the
// first-bracket rate of 2021 on the tax base less its monthly reduction.
inline constexpr double kRule2021Rate = 17, kRule2021Reduction = 43.76;

struct SalaryYearRule {
  const char* from;              // first payment date CCYYMMDD the row governs
  const char* to;                // last one
  double firstBracketRate;       // percent
  double increasedRate;          // percent with the employee's GOS 'T' (0: the first-bracket rate)
  double monthlyReduction;
  double basicCosts, increasedCosts;
  // The figures of the period before it that a list copied into it from
  // that period has replaced (0: none).
  double previousRate, previousReduction, previousBasicCosts, previousIncreasedCosts;
};
// The rule of the payment date, or null when the payroll parameters hold.
const SalaryYearRule* SalaryRuleOnDate(const char* date);

// The figures of a working or payment year.
struct SalaryYearFigures {
  int fromYear;
  double secondThreshold;        // income from which the 32 % rate applies
  double reliefLimit;            // exempt revenue under the youth and PIT-0 reliefs
  bool reductionByShare;         // the monthly reduction by the employee's share and settlement kind
  bool costsByKind;              // the costs by the employee's costs kind RKO
  double moreJobsCosts, moreJobsIncreasedCosts;  // RKO 2 and 4
  // What a payroll list copied into the year takes (0: kept): the rate of
  // the first bracket, the monthly reduction of the months before a
  // period rule begins, and whether the reduction is payroll parameter 2
  // divided by the employee's share.
  double copyRate, copyReduction;
  bool copyReductionByShare;
};
const SalaryYearFigures& SalaryFiguresOfYear(int year);

// The monthly costs by the costs kind RKO from 2023: 1 basic, 2 more jobs,
// 3 increased, 4 more jobs increased, other none.
double CostsOfKind(int kind, int year, double basic, double increased);
