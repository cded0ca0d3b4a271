// The salary calculation of one payroll row: a chain of steps over the
// current salary row (Q5PENS) and the current employee (Q5PRAC) with the
// work record of the payroll lists.  Each step computes its fields and goes
// on with the next one, so that entering the chain at a step recomputes
// what depends on it.  The steps never position, lock or write a table.
// While the lists modify a stored row and no recalculation was asked for,
// a step returns at once and changes nothing.  Every step returns 0.
#pragma once

struct DbfField;

// Recomputes the current row from its component totals and the context of
// the open payroll lists (the first step).  0.
int RecalculateSalary();

// The steps in chain order.
int CalcGrossAndBases();       // BRP, PER, PCW, PSW, FPP, FGP, FEP, PFE, RE2, RE1
int CalcPensionEmployee();     // KEU
int CalcPensionEmployer();     // KEP
int CalcDisabilityEmployee();  // KRU
int CalcDisabilityEmployer();  // KRP
int CalcSickness();            // KCU
int CalcAccident();            // KWP
int CalcHealthBase();          // PSZ
int CalcPpkEmployer();         // RE2
int CalcIncome();              // DOP, PFG, UKS, ODL, the tax rate
int CalcTaxBase();             // POP
int CalcTax();                 // POS, POD
int CalcHealthContribution();  // KZU (and OBP from 2022)
int CalcHealthDeduction();     // OBP before 2022
int CalcAdvanceDue();          // NPO
int CalcAdvancePayable();      // ODZ
int CalcComputedPay();         // ZAZ
int CalcNetPay();              // WYP, PCO, SCO
// PFE, then the net pay.
int CalcPpkEmployee();

// The computed pay (ZAZ) and the net pay (WYP) of the current row as they
// stand, for the chain and for the window's own recomputation.
double ComputedPayOfRow();
double NetPayOfRow();

// The entries of the field handlers: the guard, then the chain from the
// pension contribution, the sickness contribution, the tax and the health
// contribution.
int RecalcFromPension();
int RecalcFromSickness();
int RecalcFromTax();
int RecalcFromHealth();

// The employee's dates.  The FP and FGŚP exemption age (parameter 24 for a
// woman, 25 otherwise) reached by the row's salary month: the amount is
// cleared, or in message mode the employee's exemption is shown (FP paid
// 'T' or 'Z') and the amount kept.
void CheckFundExemptionAge(double* amount, int messageMode);
// The amount cleared up to the month of the employee's date (an empty date
// clears nothing).
void ApplyExemptionUntilDate(DbfField* date, double* amount);
// The amount kept only from the month of the start date to the month of
// the end date (an empty end: open); cleared without a start.
void ApplyContributionPeriod(DbfField* start, DbfField* end, double* amount);

// The health base of the benefits the payer pays for the insurance (ODB:
// sickness, care, maternity): the benefits less their tax advance at the
// rate; they bear no social contributions.
double BenefitsHealthBase(double benefits, double ratePercent);
