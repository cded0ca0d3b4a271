// The lump-sum settlement's prints from 2022: the month's data
// ("Rozliczenie ryczałtu", the stored row), the quarter's and the year's
// settlement recomputed from the partner's month rows, the year's with the
// tax due month by month (quarter by quarter) against the advances paid.
// Each is previewed, printed on F2 and kept as a stored printout that the
// window's archive reopens.
#pragma once

struct LumpSumWindowContext;

// Kinds of the stored printouts (the period: the month, the quarter's last
// month, 13 for the year).
enum : int { kLumpSumStoredOwner = 1, kLumpSumStoredMonth = 10, kLumpSumStoredQuarter = 20, kLumpSumYearPeriod = 13 };

// The print of the partner's row of the month (December's is followed by
// the year's).  0, or -1 when the row is not there.
int PrintLumpSumMonth(LumpSumWindowContext* context, int month);
// The print of the quarter ending in `period` (3, 6, 9, 12) or of the year
// (13).
void PrintLumpSumPeriod(LumpSumWindowContext* context, int period);
// The period's sums into the context's period record; 0, or negative when
// the rows cannot be walked.
int ComputeLumpSumPeriod(LumpSumWindowContext* context, int period);
