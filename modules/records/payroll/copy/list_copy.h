// Copying a month's payroll lists (" Kopiuj "): every salary row of the
// source month (and list) with the components that still apply is
// collected in the staging tables Q5PENSEX and Q5PESKEX with the pay,
// contributions, tax and net pay computed again by the rules of the new
// period, then moved into the salary tables of the working year or of the
// next one.
#pragma once

// The period of the copy: the source (always in the working year) and the
// target (the working year or the next); list 0 is every list of the
// month, or as the target each salary's own list.
struct CopyPeriod {
  int sourceYear = 0, sourceMonth = 0, sourceList = 0;
  int targetYear = 0, targetMonth = 0, targetList = 0;
};

// " Kopiuj ": the window "KOPIOWANIE LISTY PŁAC", the copy and the
// transfer.  0.
int CopyPayrollListDialog();

// The steps, over the period (the working year's salary tables open and
// locked, next year's on the second handles, the staging tables made).
// The date (CCYYMMDD, changed in place) moved into the target period: the
// month after the source's, a month end to the target month's end, a day
// the target month does not have to its last day.
void ShiftDateToTargetPeriod(const CopyPeriod& period, char* date);
// The source rows copied into the staging tables: 0 when at least one
// salary was staged, 1 when none, -1 on an error.
int CopySalaryRows(const CopyPeriod& period);
// The staged salaries with their components appended to the target pair
// (next year's under their lock), each salary's REC and its components'
// REK the salary's new record number.  The count, -1 on an error, 1 when
// no staged component exists.
int TransferStagedSalaries(const CopyPeriod& period);
// Whether salary rows of the period exist (the next year's tables for the
// year after the working year); with `mode` 0 none is told ("brak pensji"),
// with 1 some are ("pensje w tym miesiącu już są").  1 when some exist.
int CheckListPeriod(int year, int month, int list, int mode);
