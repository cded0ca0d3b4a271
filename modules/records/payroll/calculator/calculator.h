// The payroll calculator of the rules before 2022 ("Kalkulator płacowy"):
// one amount (the gross, the amount paid out or the employer's total cost)
// turned into the split of a salary, a mandate contract or a contract for
// specific work, with the tax base in whole złoty, the monthly reduction,
// the deductible part of the health contribution and the health
// contribution bounded by the tax.  It writes nothing to any table.
#pragma once

// The kinds of the amount and of the remuneration, as the lists code them.
enum : int { kOlderGross = 0, kOlderNet = 1, kOlderCost = 2 };
enum : int { kOlderSalary = 0, kOlderMandate = 1, kOlderWork = 2 };
// The seven switches, in their screen order.
enum : int {
  kOlderPension, kOlderDisability, kOlderSickness, kOlderAccident, kOlderHealth, kOlderFp, kOlderFgsp,
  kOlderSwitches
};
// The error codes of a computation that found no gross.
enum : int { kOlderTaxTooHigh = 0, kOlderInsuranceTooHigh = 1, kOlderHealthTooHigh = 2, kOlderCostsTooHigh = 3 };

struct OlderCalculatorState {
  int handBack;      // 1: F8 hands the gross back
  int fixedRates;    // 1: the fixed older tax rate, reduction and cost
  int amountKind, payKind;
  int row;           // the screen row edited
  double amount;
  double taxRate;    // fraction
  double reducingAmount, cost;
  bool costTyped;    // the cost was typed: a contract's is not computed
  int error;
  char switches[kOlderSwitches];  // 'T' / 'N'
  // Fractions.
  double pensionEmployeeRate, pensionEmployerRate, disabilityEmployeeRate, disabilityEmployerRate, sicknessRate,
      accidentRate, healthRate, deductibleRate, fpRate, fgspRate, contractCostFraction;
  double gross, pensionEmployee, pensionEmployer, disabilityEmployee, disabilityEmployer, sickness, accident, health,
      fp, fgsp, advance, net, totalCost;
};
// The state of the last opening; it outlives the window, so the caller
// reads the gross after it closed.
extern OlderCalculatorState OlderCalculator;

// Zeroes the state and stores the opening's arguments, the amount kind and
// the defaults of the kind of remuneration.
void OpenOlderCalculator(OlderCalculatorState* st, int handBack, double amount, int payKind, int fixedRates);
// The defaults of the kind of remuneration (run again whenever it is chosen).
void SetOlderCalculatorDefaults(OlderCalculatorState* st);
// One computation of the amount by its kind, with the adjustment to the
// grosz.  -1 when done, else the error code (the previous results stay).
int ComputeOlderCalculator(OlderCalculatorState* st);
// The message of an error code.
const char* OlderCalculatorMessage(int error);

// The window.  0x4200 when left with F8 "Przepisz" (only with `handBack`),
// the gross then in OlderCalculator.gross; 13 otherwise.
int PayrollCalculator(int handBack, double amount, int payKind, int fixedRates);
// The payroll menu's item: no amount, a salary, no hand-back, the fixed
// older rates.  0.
int PayrollCalculatorItem();
