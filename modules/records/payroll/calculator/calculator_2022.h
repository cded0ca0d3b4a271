// The payroll calculator of the rules from 2022 ("KALKULATOR PŁACOWY"):
// one amount (the gross, the net to pay out or the employer's total cost)
// turned into the split of a salary or a civil-law contract, from the
// payroll parameters and ZUS options of the working year.  It writes
// nothing to any table.
#pragma once

// The amount kinds (as the list codes them), pay kinds, tax kinds, cost
// kinds; the reducing share is 0 (none) or the divisor 1 to 3.
enum : int { kCalcNet = 1, kCalcGross = 2, kCalcCost = 3 };
enum : int { kCalcSalary = 1, kCalcContract = 2 };
enum : int { kCalcTaxNormal = 1, kCalcTaxRaised = 2, kCalcTaxZero = 3 };
enum : int { kCalcCostNormal = 1, kCalcCostRaised = 2, kCalcCostNone = 3 };
// The eight rows with a T/N flag.
enum : int {
  kCalcPension, kCalcDisability, kCalcSickness, kCalcAccident, kCalcFp, kCalcFgsp, kCalcPpk, kCalcHealth,
  kCalcFlags
};

struct PayrollCalculatorState {
  double input;
  int amountKind, payKind, taxKind, reducingShare, costKind;
  char flags[kCalcFlags];  // 'T' / 'N'
  int opening;             // 0 menu, 1 salary, 2 contract
  // The rates in per cent.
  double taxRate, contractCostRate;
  double pensionEmployeeRate, pensionEmployerRate, disabilityEmployeeRate, disabilityEmployerRate;
  double sicknessRate, accidentRate, fpRate, fgspRate, ppkEmployeeRate, ppkEmployerRate, healthRate;
  // The amounts.
  double reducingAmount, salaryCost;
  double gross, pensionEmployee, pensionEmployer, disabilityEmployee, disabilityEmployer, sicknessEmployee;
  double accidentEmployer, fpEmployer, fgspEmployer, ppkEmployee, ppkEmployer;
  double health, costOfIncome, taxBase, advance, net, totalCost;
};

// The state of an opening: the defaults, the opening kind and its pay kind,
// the amount.
void ResetPayrollCalculator(PayrollCalculatorState* st, double amount, int opening);
// One computation: the rates from the loaded parameters, then the gross
// found from the amount kind and split.  0, or -1 when no gross pays the
// net asked for (the last computation stays).
int ComputePayrollCalculator(PayrollCalculatorState* st);

// What an opening from a contract knows of it: its insurance flags ('T' /
// 'N': pension and disability together, sickness, accident, health, FP,
// FGŚP) and its PPK rates.
struct CalculatorContractFlags {
  char pensionDisability, sickness, accident, health, fp, fgsp;
  double ppkEmployeeRate, ppkEmployerRate;
};

// The window.  `opening` 0 from the menu, 1 from a salary's amount (the
// current salary row and employee read for the PPK flag, costs kind and
// reducing share), 2 from a contract's (with `contract`).  From a field,
// the question "Czy przepisać kwotę brutto?" ends it: F8 (0x4200) when
// answered yes, the gross then in `gross`; else 0.
int PayrollCalculator2022(double amount, int opening, const CalculatorContractFlags* contract = nullptr,
                          double* gross = nullptr);
// The payroll menu's item: the calculator from the menu.  0.
int PayrollCalculator2022Item();
