// Numbers and dates as the tables hold them: numbers as right-aligned text
// with '.' and a leading '-', dates as CCYYMMDD (eight spaces when empty).
// Day numbers are Julian day numbers of the proleptic Gregorian calendar
// (0001-01-01 is 1721426); 0 stands for the empty date.
#pragma once

// ---- Numbers -------------------------------------------------------------

// The first `length` characters (at most 127, stopping at a NUL) read as a
// decimal integer: leading spaces, a sign, digits up to the first other
// character.
int c4atoi(const char* text, int length);
long c4atol(const char* text, int length);
// The value right-aligned in |length| characters, no NUL.  length > 0 pads
// with spaces and puts '-' before the first digit; length <= 0 pads with '0'
// (a negative value does not fit).  A value that does not fit gives a row
// of '*'.
char* c4ltoa(long value, char* buffer, int length);
// The value right-aligned in `length` characters with `decimals` decimals
// (up to 15 are written), a NUL after it when `terminate`.  Halves are
// rounded away from zero.  A row of '*' when the value does not fit.  A
// length outside 0 to 128 or decimals outside 0 to length - 1 is a fatal
// engine error (-910).
char* c4dtoa(double value, char* buffer, int length, int decimals, int terminate);
// Puts a NUL at size - 1 at the latest and turns the trailing spaces into
// NULs; returns the text.
char* c4trim_n(char* text, int size);
// How many times n can be halved before it is 1 or less (0 for n < 2).
int BitWidth(long n);

// ---- Dates -----------------------------------------------------------------

// Characters 1-4, 5-6 and 7-8 of a date text as integers (0 for blanks).
int date4year(const char* date);
int date4month(const char* date);
int date4day(const char* date);
// The day number; 0 for the empty date, -1 for an invalid date.
long date4long(const char* date);
// 0 and the day number in *result; -2 and 1e100 for the empty date; -1 for
// an invalid date (*result untouched).
int c4dt_julian(const char* date, double* result);
// Writes the 8 characters of the date.  A day number below 1 (the empty
// date) or before 0001-01-01 writes spaces; a year beyond 9999 shows as
// "****".
void date4assign(char* buffer, long dayNumber);
// Weekday 1 (Sunday) to 7 (Saturday); 0 for an invalid date (the empty
// date gives 2).
int date4dow(const char* date);
// The weekday's name ("" for an invalid date).
const char* date4cdow(const char* date);
// The date laid into a picture: C, Y, M and D take the century, year, month
// and day digits, a run of three or more M the month's name, every other
// character is copied.  The result is in the result-string ring.
const char* DateFmtQStr(const char* date, const char* picture);
// Reads a date typed in a picture back into 8 characters CCYYMMDD (eight
// spaces when nothing was typed).
void DateFromPicture(const char* typed, const char* picture, char* result);

// ---- For the expression engine ---------------------------------------------

// CTOD(): as DateFromPicture, with the picture taken in upper case.
void CtodFromPicture(const char* typed, const char* picture, char* result);
// Today's local date as 8 characters CCYYMMDD (no NUL).
void TodayAsDateText(char* result);
// The local time as 8 characters HH:MM:SS (no NUL).
void NowAsTimeText(char* result);
// The day number of a date text as a double: 1e100 for the empty date, -1
// for an invalid date.
double DateTextAsDouble(const char* date);
