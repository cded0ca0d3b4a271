// The two printouts of an owner's ZUS records of the working year: the
// settlement declaration of a range of months and the summary of the
// twelve months.
#pragma once

// The sums of an owner's declaration over months first..last: each month
// the owner's record with the highest number and the co-workers' records
// of that month and number.
struct ZusReportSums {
  double insured = 0;  // count of records
  double pension = 0, disability = 0, both = 0;
  double insuredPension = 0, insuredDisability = 0;
  double payerPension = 0, payerDisability = 0, payerBoth = 0;
  double budgetPension = 0, budgetDisability = 0;
  double sickness = 0, insuredSickness = 0, insuredAccident = 0, payerAccident = 0;
  double budgetSickness = 0, budgetAccident = 0;
  double health = 0, fund = 0;
  double socialPaid = 0, fundPaid = 0, surcharges = 0;
  // Derived before printing.
  double InsuredBoth() const { return insuredPension + insuredDisability; }
  double BudgetBoth() const { return budgetPension + budgetDisability; }
  double AccidentTotal() const { return insuredAccident + payerAccident; }
  double SicknessAndAccident() const { return AccidentTotal() + sickness; }
  double InsuredSicknessAndAccident() const { return insuredSickness + insuredAccident; }
  double BudgetSicknessAndAccident() const { return budgetSickness + budgetAccident; }
  double ToTransfer() const { return InsuredBoth() + payerBoth + InsuredSicknessAndAccident() + payerAccident; }
  double TotalToPay() const { return ToTransfer() + health + fund; }
  double TotalPaid() const { return health + socialPaid + fundPaid + surcharges; }
};

// Adds up the owner's records (owner = its record number in the partners
// table) of the open Q5ZUWS of the working year; the table's tag and
// position are kept.
ZusReportSums SumOwnerZusMonths(long owner, int firstMonth, int lastMonth);

// " Raport ": asks the owner and the range of months and previews the two
// pages (print job "DRR").  0.
int ZusSettlementReport();

// " Sumuj ": the one-page summary of the chosen owner's twelve months,
// shown in the text preview and printed on F2 (print job "ZSU").  0.
int ZusAnnualSummary();

// The summary page of the owner of the current partner row (owner = its
// record number): 53 lines of 81 characters, line after line.
#include <string>
std::string ZusSummaryPageText(long owner);
