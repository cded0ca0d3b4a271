// What both payroll calculators share: the payroll parameters they read,
// the key a caller gets back when the gross is to be copied, and the
// amounts in whole grosze their searches step by.
#pragma once

#include <cmath>

// The keys of the payroll parameters the calculators read.
enum : int {
  kCalcParamCosts = 1, kCalcParamReduction = 2, kCalcParamRate = 3, kCalcParamFp = 5, kCalcParamFgsp = 6,
  kCalcParamContractCosts = 7, kCalcParamContractRate = 8, kCalcParamFlatRateLimit = 10, kCalcParamFlatRate = 11,
  kCalcParamPensionEmployee = 47, kCalcParamPensionEmployer = 48, kCalcParamDisabilityEmployee = 49,
  kCalcParamDisabilityEmployer = 50, kCalcParamSickness = 51, kCalcParamHealth = 53, kCalcParamHealthLimited = 67,
  kCalcParamDeductibleHealth = 73, kCalcParamPpkEmployer = 75, kCalcParamPpkEmployee = 76,
  kCalcParamRaisedCosts = 98,
};
// Returned by a calculator left with the gross to be copied (F8).
inline constexpr int kCalcCopyGross = 0x4200;

inline long CalcCents(double v) { return std::lround(v * 100); }
