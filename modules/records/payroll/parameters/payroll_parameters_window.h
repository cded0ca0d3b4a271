// The payroll parameters window ("Parametry płacowe %d"): the payroll
// parameters of the working year, the ZUS options and the working-time
// calendar of the year, as the payroll menu loaded them, reviewed and
// changed in one window and written back to their three stores.  Working
// years before 2022 show the five-page form, later ones the three-page
// dialog; both are page sets over the same loaded values.
#pragma once

// 0 when left without saving or when every store was written, -1 when a
// store was not written.  The taxpayer table is open and positioned.
int EditPayrollParameters();
