// The sums of a generated ZUS settlement: the DRA totals of its ZUSDRA
// document, the print totals of the summary declaration and the benefit
// groups of its periods; and the title-code tests the printouts and the
// export share.  The one place where a person row's class (budget row,
// owner code, other "05" code, ordinary code) is decided.
#pragma once
#include <string>

struct DraTotals {
  double pensionInsured, disabilityInsured, pensionPayer, disabilityPayer, pensionOther, disabilityOther;
  double healthSecondTitle, sicknessInsured, sicknessOther, sicknessOwnerOwn;
  double accidentPayer, accidentOwner, accidentOwnerOwn, kwzTotal, healthMain, healthOther;
  double labourFund, guaranteeFund, bridgingFund, sicknessBenefits, accidentBenefits;
};
struct ZusPrintTotals {
  double pensionInsured, disabilityInsured, pensionPayer, disabilityPayer, pensionBudget, disabilityBudget;
  double sicknessPerson, sicknessBudget, accidentPerson, accidentPayer, accidentBudget;
  double allowances, health, labourFund, guaranteeFund, surcharges, feeHealth, feeBenefits;
};
// The benefit groups of the periods: amount and count.
enum ZusBenefitGroup : int {
  kBenefitSickness, kBenefitRehabilitation, kBenefitCare, kBenefitMaternity, kBenefit211, kBenefit212,
  kBenefitAccidentSickness, kBenefitAccidentRehabilitation, kBenefitAccidentPayer, kBenefitAccidentFund,
  kBenefitGroupA, kBenefitGroupB, kBenefitGroupC, kBenefitGroups
};
struct ZusBenefitSums {
  double amount[kBenefitGroups];
  double count[kBenefitGroups];
};
struct ZusReportSums {
  DraTotals dra;
  ZusPrintTotals print;
  ZusBenefitSums benefits;
};
ZusReportSums& ZusSums();

// The current report row's person rows and their periods added into the
// sums (nothing is cleared).  0, or the first negative engine status.
int ComputeZusReportTotals();
// The periods of the current person row added into the benefit groups.
int SumZusBenefitRows();

int IsCoworkerTitleCode(const char* code);
int IsOwnerTitleCode(const char* code);
int IsNoWorkTimeTitleCode(const char* code);
// The NFZ branch (KKC) of the current person row's card; empty when none.
std::string EmployeeNfzBranchCode();
