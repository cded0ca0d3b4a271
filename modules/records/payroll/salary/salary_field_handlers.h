// The routines of the salary window's entry fields: leaving a changed
// amount stores it and recomputes the salary from the step below it; F7
// "Przelicz" asks a stored row for that recalculation; F5 "koszt 50%" sets
// the 50 % costs; F3 "Składniki" on the components line opens the row's
// components and copies their totals into the row; the PPK fields and the
// net-pay split are checked.  While a row is added every change recomputes
// at once; while a stored row is changed only F7 and F3 recompute.
#pragma once

struct EntryField;
struct EditCtrlDefinition;

// The typed text of an entry field (its edit buffer) put into the field's
// storage, as leaving the field would (the F7 recalculations of the salary
// and contract forms).
void StoreTypedEntry(EntryField* field, const char* buffer);

// The routines of the amount field bound to the salary row's field `name`
// set on the control (nothing for a field without routines).
void InstallSalaryFieldRoutines(EditCtrlDefinition* control, const char* name);

// The validator of every amount field of the table: the value (negative
// refused, but for DOP) stays in the row and the chain runs from the
// field's step.  0, 1 when the step failed, -1 to stay in the field.
int SalaryAmountValid(EntryField* field);
// F7 of the fields of a stored row: the typed value taken and the field's
// validator run with the recalculation asked for.  The key read.
int SalaryRecalcKey(EntryField* field, char* buffer, long value);
// The costs field: F5 "koszt 50%" for the 50 % costs, F7 as above.
int SalaryCostsKey(EntryField* field, char* buffer, long value);
// The components line: F3 opens the components and copies their totals,
// F3 and F7 recompute the whole row; a stored row is written at once.
int SalaryComponentsKey(EntryField* field, char* buffer, long value);
// The tax rate of the work record into POS, then the tax.
int SalaryTaxRateValid(EntryField* field);
// The PPK fields: passed over for a non-participant.
int SalaryPpkKey(EntryField* field, char* buffer, long value);
int SalaryPpkEmployeeRateValid(EntryField* field);
int SalaryPpkEmployerRateValid(EntryField* field);
int SalaryPpkMonthValid(EntryField* field);
// The net pay and its bank and cash parts.
int SalaryNetPayValid(EntryField* field);
int SalaryBankPartValid(EntryField* field);
int SalaryCashPartValid(EntryField* field);

// The component totals of the work record copied into the current row,
// with the monthly limit of 500 on D512 (ZKZ within it, ZAP over it unless
// a part is paid out).
void CopyComponentTotalsToRow();
// Whether the work record's totals equal the row's amounts.
bool SalaryAmountsUnchanged();
