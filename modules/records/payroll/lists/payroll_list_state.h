// The work record of the payroll lists' screen: its filter, its mode, the
// calculation context of the salary row being added or changed, and the
// sums of the filtered rows.  One record per screen, zeroed when the screen
// opens; the salary calculation reads and writes it too.
#pragma once
#include <cstdint>

struct ScrollColumn;
struct TextCtrlDefinition;
struct EditCtrlDefinition;
struct TabuColumn;

// The sums of the filtered rows that the postings read.
struct SalaryRowSums {
  double brp, re2, odb;              // gross, employer PPK, benefits deducted from contributions
  double kep, krp, kwp, fpp, fgp, fep;  // the employer's contributions
};

// The totals of a salary row's components, each named after the row's
// field it fills, and three totals of the payroll printouts.
struct ComponentTotals {
  double dpi, dzp, dni, dzn, pzw;    // additions by tax and insurance; D521
  double spi, szp, sni, szn;         // benefits
  double ppi, pzp, pni, pzn;         // absence deductions
  double pfp, wzc, odb, zzw;         // not paid out; sick pay; offset against contributions; exempt revenue
  double mob, vdi, zak, zaw, zer;    // D510, D511, D512 (paid out: ZAW), D520
  // The printouts', cleared by the printouts themselves.
  double benefitsRefundTotal, payerFeeBaseTotal, s502Total;
};

struct PayrollListState {
  // ---- the screen ----
  int32_t mainMenu, printMenu, postMenu, componentsMenu;
  char componentsEntry[2];           // the components entry of the salary window (a blank)
  double secondThreshold;            // the second tax threshold in force
  // The filter: no filter at all, PPK rows only, and the three (on, value)
  // pairs.
  int32_t noFilter, ppkOnly;
  int32_t employeeOn, employee;      // record number in Q5PRAC
  int32_t monthOn, monthValue;       // 1-12
  int32_t listOn, listValue;
  int32_t mode;                      // 0 adding, 1 modifying
  int32_t sumsParameter;

  // ---- the calculation context of the row ----
  int32_t listNumber, month, paymentYear, employeeRecord;
  char paymentDate[9];               // CCYYMMDD
  int32_t paymentDateFromList;       // the payment date was taken from another row of the list
  int32_t componentsMarker;
  int32_t specialConditionsJob;
  double healthBaseMonth;            // PSZ of the earlier lists of the month
  double grossAndPpkMonth;           // BRP (+ RE2 paid in the row's own month) of the earlier lists
  double middleClassMonth;           // UKS of the earlier lists
  double grossEarlierMonths;         // BRP of the rows of earlier months
  double grossYear, costsYear, socialYear;
  double incomeWithReliefContracts;
  double incomeYear, pensionBaseYear, contractPensionBase;
  double advanceDueYear, advanceToPayYear, deductedHealthYear;
  double healthMonth, costsMonth, socialMonth;
  double advanceDifferenceCarried, runningAdvanceDifference;
  double grossMonth, taxBaseMonth, advanceDueMonth, deductionMonth;
  double exemptRevenue, exemptSalaries, exemptContracts, contractIncomeRelief;
  double reliefLimit;
  double employerPpkYear;
  double taxRate;
  double rateSetAside;               // the rate a pass without income cleared, for the next pass with income
  int32_t recalculateInModify;
  double sickBenefitsMonth;
  double monthlyReduction;
  double insuredBase;
  double employeePpkRate, employerPpkRate;
  int32_t ppkOn, ppkCarriedFromPrevious;
  double employerPpkCarried;
  int32_t ppkPaymentMonth;
  int32_t computeAdvance, youngKeepsCosts, youthRelief, zeroPitRelief, secondBracketAllowed, withholdAdvances;
  double zakMonth, insuredBaseMonth, pensionBaseMonth, zerMonth, pitBaseMonth;
  int32_t deductionTaken, costsTaken;
  // The settings in force for the row that the setup chooses and the
  // calculation reads.
  int32_t sickDayLimit;              // sick-pay days paid by the employer
  double maternityPercent;
  double minimumWage;                // of the row's half of the year
  double accidentRate;
  // The salary calculation's own figures of the row.
  int32_t hasComponents;             // the row has components
  double ppkBase;                    // the PPK base of the row
  double taxableRevenue;             // taxed additions, benefits less deductions
  double pensionBase;                // the pension base after the yearly ceiling
  ComponentTotals totals;            // of the row's components

  // ---- the postings ----
  int32_t postedEntry;               // REC of the book entry the list was posted to
  char postingDate[9];
  SalaryRowSums sums;
};

// The work record of the open payroll lists (null while they are closed).
PayrollListState* CurrentPayrollList();
void SetCurrentPayrollList(PayrollListState* state);
