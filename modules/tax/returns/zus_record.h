// The owners' and co-workers' monthly ZUS records (Q5ZUWS of a year, bound
// in OwnerZusContributionsBinding): one record per person, month and
// declaration number with the social-insurance, health and Labour Fund
// contributions of that month, made from the person's row of the partners
// table and computed from the payroll parameters and the year table of
// the payroll figures.
#pragma once

struct DbfField;

// The monthly ZUS record's field of that name (null when it is not bound).
DbfField* ZusField(const char* name);
// The current record's value of that field as an amount, a number and its
// first character (0, 0 and a blank when the field is not bound).
double ZusAmount(const char* name);
long ZusNumber(const char* name);
char ZusFlag(const char* name);

// The default accident rate of a month of a year (ZUS option 52 for the
// months before April 2018, option 55 from April 2018).
double DefaultAccidentRate(int year, int month);
// Sets it as the rate in use of the ZUS options.
void UseDefaultAccidentRateOf(int year, int month);

// Fills the record buffer of Q5ZUWS (started for appending by the caller)
// for the person of the current partner row: month, number, the person's
// data and declared bases; `personCode` (the person's record number in the
// partners table) goes into KOD.  Then the contributions are computed.
void GenerateZusMonthRecord(int year, int month, int number, long personCode);

// Recomputes the current record's effective bases (unless keepBases; the
// month's days less absenceDays, February by the year) and every
// contribution and sum; the partner row of the person must be current.
void ComputeZusContributions(int year, int keepBases, int absenceDays);

// Sets the amount to 0 when the person of the current partner row has
// passed the Labour Fund exemption age in month `month` of `year`.
void ApplyFpAgeExemption(double* amount, int year, int month);

// Adds an owner's paid amounts of months first..last of a year (the last
// record of each month, and its co-workers' of the same number as tax
// options 8 and 9 say) to the three totals; opens Q5ZUWS of that year
// beside the one the caller may have open.  0, or -1 when no month had a
// record or the table cannot be opened.
int SumZusOfMonths(int firstMonth, int lastMonth, int year, long ownerCode, double* social, double* health,
                   double* fp);

// The paid totals of a month or quarter of the working year for the
// tax-advance computations (tax option 2: the declarations of the month
// before).  0 when found; when nothing was found the question "Brak danych
// o składkach ZUS": 1 to go on with zero totals, -1 after Esc.
int ZusPaidForPeriod(char quarterly, int period, long ownerCode, double* social, double* health, double* fp);
