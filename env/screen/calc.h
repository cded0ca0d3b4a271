// The pop-up desk calculator and month calendar, and the display helpers
// for amounts with group separators and short dates.
#pragma once

#include "env/screen/windows.h"

struct DbfField;

// The date chosen in the calendar.
struct CalendarDate {
  int day;
  int month;        // 1-12
  int year;         // year - 1900
  int weekday;      // 0 Sunday to 6 Saturday
  char date[9];     // CCYYMMDD and a NUL
};

// Runs the calculator; returns when it is closed.
void kalkulator();
// Runs the calendar with its framed rectangle's top-left corner at
// (row, col); Enter fills `result` with the chosen date, Esc with today's.
int kalendarz(int row, int col, CalendarDate* result);

// A date as "DD-MM/YY" (8 characters) in the current window, or 8 blanks
// for an empty date: from a table field, a day number or CCYYMMDD text.
void DispDateFld(int row, int col, DbfField* field);
void DispDateLong(int row, int col, long dayNumber);
void DispDateBuf(int row, int col, const char* date);

// Inserts a blank before every group of three digits of the integer part
// of a right-aligned number text of `length` characters; the text then ends
// after length + separators characters.  Returns the separators added.  The
// buffer needs room for length + length / 3 + 1 characters.
int InsertThousandsSeparators(char* text, int length, int decimals);
// A number with separators in length + separators characters.
void w4double_f(int row, int col, double value, int length, int decimals);
// c4dtoa into the buffer (NUL-terminated) with separators; returns their count.
int DoubleToTextGrouped(char* buffer, double value, int length, int decimals);
