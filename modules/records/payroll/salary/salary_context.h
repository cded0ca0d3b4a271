// The setup of a salary row of the payroll lists: the employee, list and
// month it belongs to, its payment date, the employee's year-to-date
// figures from the other rows and the contracts, the tax rate, reduction
// and costs, the reliefs and the PPK rates, all in the payroll lists' work
// record; and the hooks of the lists' browse that make, store and drop the
// row.
#pragma once

struct EntryField;
struct PayrollListState;

// 1 when the working year is 2010 or later and the employee's code of work
// in special conditions (KPS) is one of the ZUS code dictionary's list 2,
// groups "1" and "2".
int HasSpecialConditionsJob();
// The PPK rates and flag of a new row on the date (nothing while
// modifying).
void SetPpkRates(PayrollListState* st, const char* date);
// Rebuilds the year-to-date and same-month sums of the employee from every
// row of the year, whatever the lists' filter shows (mode 0 adding, 1
// modifying).  0, or -1 on a read error or (adding) a second row for the
// employee, month and list ("Pensja za podany miesiąc już zapisana !").
int AccumulateYearToDate(PayrollListState* st, int mode);
// The employee's contracts settled up to the payment date.  Negative on a
// read error.
int AddContractSums(PayrollListState* st);
// January rows: the employer PPK of last December's rows paid in January.
void CarryDecemberPpk(PayrollListState* st);
// The running difference between the advance due and the advance paid,
// written into ROZ of every row of the employee in month-and-list order.
int AccumulateAdvanceDifference(long employee);

// The tax settings of a row by the rules of its period (the payroll
// parameters otherwise): rate, reduction, costs.  `date` decides.
void ApplyPeriodTaxSettings(const char* date);
// The tax rate and monthly reduction of the row from the employee's card
// (steps shared by a new and a changed row).
void ChooseRateAndReduction(PayrollListState* st, bool fromStoredRate);

// The sick days the employer pays the current employee in the working
// year: payroll parameter 74 after the year of the 50th birthday, else 37.
int EmployerPaidSickDayLimit();

// The browse hooks.  An appended new row keeps the salary rows locked
// whole until WriteSalaryRow stores it or DiscardNewSalaryRow drops it.
int NewSalaryRow();               // 0 appended, 27 abandoned, -1 cancelled or failed
int PrepareSalaryModify();        // 0, or 27 to refuse
int PaymentDateValid(EntryField* field);  // 0, or 1 / -1 to stay
int WriteSalaryRow();             // 0 or -1
int DiscardNewSalaryRow();        // 0
int RefreshAfterSalaryWrite();    // 0
// A stored row taken into the window (its record locked): the row and its
// components as they are, so that declining the change puts back both
// what the window wrote on the way (F3, F7) and the components added,
// changed or deleted in the components window.
void RememberSalaryBeforeModify();
int RestoreSalaryAfterDecline();  // 0 (the browse drops the buffer next)
void ForgetSalaryBeforeModify();
