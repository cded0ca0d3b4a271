// The month's straight-line depreciation of the fixed-assets register
// (Q5AMOR of the working year, open): which assets are written off in a
// month, the month's total, its posting into the tax book as one entry of
// source kind 4 and the write-offs added to the assets afterwards.
#pragma once

// The month's write-off of the current asset: the smaller of its monthly
// instalment RMO and its remaining value WPZ - (WUZ + AWO), when it is
// written off in `month` of `year` at all (active mark 'A', not disposed of
// before the 1st of the month, put into use not after the end of the
// previous month; January counts against 31 December of the year before);
// else 0.
double AssetMonthWriteOff(int year, int month);

// The sum of the month's write-offs of every asset of the table (one marked
// deleted has none), with the
// message " Obliczanie amortyzacji ! " standing.  0 and the total, -1 on an
// engine error.
int MonthDepreciationTotal(int month, double* total);
// Adds each asset's write-off of the month to AWO (record-history stamp),
// the assets written one by one and the table synced once after the last
// (ChangeRows).  0, -1 at the first failed write (the assets before it keep
// their write-off).
int AddMonthWriteOffs(int month);
// Whether the tax book of the year already holds the month's depreciation:
// an entry of the month with source kind 4 and a blank cancel mark ("
// Amortyzację już dopisano !" is shown).  1 posted, 0 not, -1 when the book
// cannot be read.
int DepreciationAlreadyPosted(int year, int month);
// " Księguj ": the depreciation of `month` (0: the month of the book's
// latest entry, 1 for an empty book) of `year`, under the whole register's
// lock (waited for; Esc gives up): the check of an earlier posting, the
// total, one book entry through the posting engine dated the month's last
// day and, when it was written, the write-offs.  0, -1 on a failure.
int PostMonthDepreciation(int year, int month);
// The last day of a month (28 or 29 in February), as CCYYMMDD into `out`
// (9 bytes).
void LastDayOfMonth(int year, int month, char* out);
