// The payroll parameters of the working year ("PARAMETRY PŁACOWE"): legal
// and payroll constants kept in the yearly settings table Q5PAPL of the
// common card-file folder, loaded into one block that the computations read.
#pragma once
#include <cstdint>

struct ParamTable;

enum : int { kPayrollMaxKey = 100 };

// Names of the keys the year rules and their readers use.
enum PayrollKey : int {
  kPayOwnersPensionBasis = 14,
  kPayOwnersSicknessBasis = 15,
  kPayOwnersHealthBasis = 16,
  kPayParentalBasis = 17,      // 17 to 21: the five period groups before 2022
  kPayAverageWageForecast = 23,
  kPayAnnualBasisCap = 54,
  kPayMinimumWage = 55,
  kPayMinimumWage2022 = 58,
  kPayMinimumWagePrevious = 59,
  kPayMinimumWageFurther = 60,
  kPayAbsenceAutomatic = 61,
  kPayFixedAutomatic = 62,
  kPayZusBank = 63,
  kPayZusSocialAccount = 64,
  kPayZusHealthAccount = 65,
  kPayZusFundAccount = 66,
  kPayZusFourthAccount = 13,
  kPayLinearHealthRate = 77,   // per cent
  kPayLumpSumHealthBasis = 78,
  kPayLumpSumHealthBasis2022 = 79,
  kPayHealthRate = 96,         // per cent
  kPayMinimumHourlyRate = 99,
};

// The block of one load: decimal keys in `value`, integer keys in
// `integer`, one-letter keys in `flag` (keys 61 and 62 are stored as 1 or 2
// and held here as 'T' or 'N'), the texts by name.
struct PayrollParamSet {
  double value[kPayrollMaxKey];
  int32_t integer[kPayrollMaxKey];
  char flag[kPayrollMaxKey];
  char zusBank[32];            // 63
  char zusAccounts[4][29];     // 64, 65, 66, 13
  double parentalBasis[5];     // keys 17 to 21 before 2022; key 17 five times from 2022
  // Not stored: set by the year rules.
  double minimumWageHalf[2];   // January-June, July-December
  double minimumHourlyHalf[2];
  double healthMinimum[2];     // the owners' minimum health basis: January, February to December
};
extern PayrollParamSet PayrollParams;

// The figures that change with the law each year: one row per year, the
// only place of these values (a new year is a new row).
struct PayrollYearFigures {
  int32_t year;
  double minimumWageHalf[2];   // January-June, July-December
  double minimumHourlyHalf[2];
  double lumpSumHealthBasis;   // key 78 forced to it; 0: not known, the stored value stays
  // The owners' minimum health basis of January and of February to
  // December (the health year runs from February to January).
  double healthMinimum[2];
  // Defaults of a new year's table (0: the list's own default).
  double minimumWage;          // keys 55, 59, 60
  double minimumHourlyRate;    // key 99
  double averageWageForecast;  // key 23
  double annualBasisCap;       // key 54
  double ownersBasis;          // keys 14, 15
  double parentalBasis;        // key 17 (from 2022; 0: 5203.8)
  double ownersHealthBasis;    // key 16
  double socialAllowance;      // key 71: the permanent social-assistance allowance (0: the list's)
  // The tax figures of the year's first months (the dated rules of the
  // salary rows and contracts replace them later in 2019 and 2022).
  double basicCosts;           // key 1: the monthly costs of earning
  double monthlyReduction;     // key 2: the monthly tax reduction
  double taxRate;              // keys 3 and 8: the rate of the first bracket
  double flatRate;             // key 11: the flat rate of small contracts
};
// The figures of a year: the row of the year, or of the last year before it
// (the list's defaults for years before the first row); null before the
// first row, whose half-year values are then 0.
const PayrollYearFigures* PayrollFiguresOfYear(int year);

// Readers of the rows for the ZUS and health computations (0 before the
// first row).
// The minimum wage in force in the month (its half of the year).
double MinimumWageOfMonth(int year, int month);
// The owners' minimum health basis of the month.
double HealthMinimumBaseOfMonth(int year, int month);
// The minimum health basis of the health year's months February to
// December of the year.
double HealthMinimumBaseOfYear(int year);
// The average-wage basis of the lump-sum health contribution of the year:
// the year's own, or the last one known before it.
double LumpSumHealthBaseOfYear(int year);

int OpenPayrollParamTable(ParamTable* table, int mode);
// 0, -1 when the table cannot be opened (the block untouched), else the
// table's error state.
int LoadPayrollParameters();
int SavePayrollParameters();
