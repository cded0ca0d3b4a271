// The add and modify form of the employee register for working years
// before 2023: four pages of controls over the current person record of
// Q5PRAC.DBF (personal data; payroll data in the layout before 2022 or of
// 2022; contracts and other data; the second address and notes).
#pragma once

struct WigetDefinition;

// Mode 0 adds a person, 1 modifies the current one.  0; -1 when the record
// to modify cannot be locked; -3 when the register cannot be redrawn.
int EditEmployeeRecord(int mode);
// Disables or hides the controls whose switches are off: the FP and FGŚP
// exemption dates, the hourly rate, the basic pay and the PIT-0 dates.
void UpdateEmployeeFormStates(WigetDefinition* controls);
// The checks of the form's controls (WigetRoutine bodies): the PPK rates,
// the PIT-0 relief code and its "do" date.
int ZeroPitReliefValid(int code);
int ReliefToDateValid(const char* from, const char* to);
// The employee and employer PPK rate checks: null when accepted, else the
// message that refuses the rate.
const char* EmployeePpkRateRefusal(double rate);
const char* EmployerPpkRateRefusal(double rate);
