// The monthly chart of a list's positions (" Wykres "): the choice of a
// quantity or a value chart, the test of an account number typed into a
// line definition, and the drawing of up to four lines of twelve months of
// the working year.  The VAT positions lists and the receipt item register
// draw their charts with it; each defines and sums its lines itself.
#pragma once

#include <string>

struct EntryField;

// One line of the chart: shown when it has a criterion, its legend name,
// and its sums per month (January first).
struct MonthlyChartLine {
  bool shown = false;
  std::string name;
  double quantities[12] = {};
  double values[12] = {};
};

// " WYBIERZ ": 1 "1. ILOŚCIOWY", 2 "2. WARTOŚCIOWY", 0 after Esc.
int AskMonthlyChartKind();

// Whether an account number field ("999-9999") holds anything but blanks
// and the dash of its picture.
bool AccountNumberGiven(const char* text);

// One column of the line definitions: where its field stands on each
// line's row (4, 6, 8, 10), its width, picture and case, its key and check
// routines, and the four lines' buffers (width + 1 characters each).
struct ChartLineColumn {
  int col;
  int width;
  const char* picture;  // or null
  bool upper;
  int (*key)(EntryField* field, char* buffer, long value);
  long keyValue;
  int (*valid)(EntryField* field);
  char* buffers[4];
};
// The line definitions window: the "FILTRY" popup from row 8, its labels
// drawn by `paint`, the columns' fields of the four lines read with F2
// "Zapisz".  1 when accepted, 0 after Esc (or when the popup cannot open).
int ReadChartLinesWindow(void (*paint)(), const ChartLineColumn* columns, int count);

// Draws the four lines (quantities for kind 1 with no unit, values for
// kind 2 with `valueUnit`) over the months of `year`.
void DrawMonthlyChart(const MonthlyChartLine (&lines)[4], int kind, int year, const char* valueUnit);
