// The averages of pay of an employee's month (a row of Q5SRDN): the
// month's pay from the salary components and the contracts, the working
// days, the yearly ceiling of the pension and disability base, the social
// contributions on each part of the pay and the benefit bases from the
// monthly, quarterly and annual components.
#pragma once

// Computes and writes the row of the employee (record number in Q5PRAC)
// for the month of the year; the averages table stays on it.  0, or -1
// after a failure (the calendar, a table error, Esc on a period question);
// a failure before the row is written writes nothing.  With `asTyped` the
// stored row's own amounts (typed by hand) are kept and only the
// contributions and the benefit bases are computed from them.
int ComputeMonthAverage(long employee, int month, int year, bool asTyped = false);
