// The settlement of a civil-law contract (Q5UMOW): the cascade of steps
// that fills the contributions, costs, income, tax base, advance and payout
// of the contract record in the contracts table's buffer, from the person's
// card (the current record of Q5PRAC), the payroll parameters and ZUS
// options of the working year and the person's earlier salaries and
// contracts of the year.
#pragma once

// The rules that begin on a bill date: one table, read by the date rates
// and the steps.
enum ContractDatedRule : int {
  kRuleAccidentRateFrom2018,  // the accident rate of ZUS option 55 (else 52)
  kRuleRate2019End,           // 17 % (17.75 % with GOS 'T') on the scale
  kRuleCostsFrom2019,         // standard monthly costs of 250; flat rate of types 3, 4 from parameter 11
  kRuleRatesFrom2022July,     // scale 12 % (32 % with RPO 1), flat 12 %, the 2021 comparison on the new base
  kRuleReductionShares,       // the reduction of the advance by the person's share (types 1, 2)
};
// Whether the rule applies on the date CCYYMMDD.
bool ContractRuleApplies(ContractDatedRule rule, const char* date);

// The year figures of the contracts: the limit of the exempt revenue of
// the young (0 before it existed) and the limit of the 50 % costs of the
// working year.
struct ContractYearFigures {
  int year;                 // from this year on
  double exemptionLimit;
  double halfCostsLimit;
};
const ContractYearFigures& ContractFiguresOfYear(int year);

// The state of the settlement while the contracts register runs.
struct ContractSettlement {
  // Insurances that apply.
  bool pension, sickness, accident, health, labourFund, fgsp;
  bool ageExempt;    // exempt from the Labour Fund and FGŚP by age
  bool young, zeroPit, advance;
  double taxRate;    // the rate the calculation uses (17.75 for a stored 17.8)
  double writtenRate;  // POS as the last advance step found it
  double ppkPerson, ppkPayer;
  bool ppkActive;
  double exemptionLimit, halfCostsLimit;
  double exemptSalaries, exemptContracts, exemptSoFar;
  double employeeContributions, revenueLessExempt;
  double accidentRate, hourlyRate;
  double scaleRate, flatRate, monthlyCosts;
  bool modifying;      // a stored contract is being changed
  bool recalculation;  // F7 or F8 recalculates a changed contract
  bool limitReached;   // the yearly maximum base was reached in this step
};
ContractSettlement& Settlement();

// A stored rate of 17.8 is 17.75 %.
double ContractShownRate(double stored);
// Whether the current contract is taxed flat-rate (types 3 to 6).
bool IsFlatRateContract();

// The person's settings, on the current employee card.
void SetContractInsuranceFlags();
// The relief flags of the bill date; with `ageByDate` false the age
// exemption is left clear and untold (a date only offered, not yet given).
void SetContractReliefFlags(const char* date, bool ageByDate = true);
void SetContractPpkRates(const char* date);
// On leaving the bill date: the rates, flags and reductions of that date.
void SetContractDateRates(const char* date, bool ageByDate = true);
// The register's defaults for a new contract of the current person (the
// payroll parameters' cost percent and rate, PLA by the card).
void SetNewContractDefaults();
// Before a stored contract is changed: the rates and flags of its bill
// date and its stored rate and PPK rates.
void PrepareContractChange();

// The steps; each returns 0 or non-zero to keep the cursor in its field;
// each does nothing for a changed contract without the recalculation flag.
int ComputeContractContributions();
int ComputeContractCosts();
int ComputeContractIncome();
int ComputeContractTaxBase();
int ComputeContractAdvance();
int ComputeContractPayout();
// Leaving the rate: a rate the user typed (another than the advance step
// last found) becomes the register-state rate; then the advance step.
int ApplyTypedContractRate();
// The advance to pay and the payout after ODL or NPO (no guard).
int ApplyAdvanceReduction();
// The whole cascade with the recalculation flag set (F7 on the amount, a
// changed type).
int RecalculateContract();

// The warnings of the amount (flat-rate limit, flat-rate expected) and the
// hours from the amount; never stop the entry.
void ContractAmountWarnings();
void ContractHoursFromAmount();
// The warning of too few hours for the amount (leaving WOL).
void ContractHoursWarning();
// The hourly rate of the date from 2022: the larger of the person's OER
// and the minimum hourly rate of the date's half-year.
void SetContractHourlyRate(const char* date);

// Whether the date lies within the current person's employment (hire date
// DAP and end date DAZ of the card; never when both are blank).
bool WithinEmployment(const char* date);

// The walks over the contracts table (the buffer, position and tag kept),
// for the person KOD of the current contract.
struct EarlierContractSums {
  double gross, pensionBase, reduction;
};
int SumEarlierContractsInMonth(EarlierContractSums* out);
int SumExemptRevenueSoFar(double* pensionBasesSoFar);
int SumTitleSixCostsSoFar(double* costs);
