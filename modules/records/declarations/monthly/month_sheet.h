// The monthly sheet of a tax register ("PIT zaliczki", "PIT ryczałt"): one
// page of the firm's name, the sheet's caption, the month's items each with
// its label and amount, and the tax office, previewed and printed, and kept
// as the stored printout of its key once printed.
#pragma once
#include <string>
#include <vector>

struct PrintoutKey;

struct MonthSheetLine {
  std::string label;
  std::string amount;  // as printed, right-aligned in the amount column
};

struct MonthSheet {
  const char* title;    // the job's title ("PIT zaliczki")
  const char* report;   // the printer settings' report name ("PZA")
  int width, rows;      // the page
  std::string caption;  // "PIT zaliczki za Styczeń 2022"
  std::vector<std::string> payer;  // the payer's lines
  std::vector<MonthSheetLine> lines;
  int firstLine, lineStep;  // the row of the first item and the rows between items
  int amountEnd;            // the column after the amounts
  std::string office;
  const PrintoutKey* key;
};

// 0 when printed, 1 when the preview was left, -1 when nothing could be printed.
int PrintMonthSheet(const MonthSheet& sheet);

// An amount of whole złoty or with its grosze, as the sheets print them.
std::string SheetAmount(double value, bool twoDecimals);
