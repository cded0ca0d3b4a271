// The column-report engine of the books' prints and the text pieces their
// page prints share.  The engine drives a report line by line through five
// callbacks (first-page header, next-page header, row, page footer, final
// summary), breaks pages and keeps four sets of sums; the ledger's and the
// revenue register's character and graphic prints run it with their own
// callbacks.
#pragma once
#include <cstdint>

enum : int { kReportAmountSlots = 16 };

// The engine's context of one run, handed to every callback.
struct ColumnReportContext {
  long row;        // from 1, increased for each row that produced lines
  int final;       // set only for the final-summary callback
  int count;       // set by the row callback: add the row amounts to the sums
  int end;         // set by the row callback: non-zero ends the report after this row
  int linesLeft;   // lines left on the page
  int page;        // the page number, from 1
  double rowAmounts[kReportAmountSlots];  // cleared before each row
  double pageSums[kReportAmountSlots];
  double reportSums[kReportAmountSlots];  // since the start
  double runningSums[kReportAmountSlots]; // carried amounts plus the report sums
  double carriedSums[kReportAmountSlots];
};

// A callback writes into the text block (and its attribute block) of
// (lines x line width) characters, blank-filled before the call, and
// returns the number of lines it wrote (0 nothing, negative stop).
typedef int (*ColumnReportCallback)(intptr_t user, ColumnReportContext* context, char* text, char* attributes);

// Runs a report on the open print job.  Output kind 0 prints through
// print_lines (bold parts from the attribute block), 1 writes each line in
// the printer's Polish letters followed by a line feed.  `footerReserve`
// lines are kept free at the bottom of every page for the page footer.
// The next-header and page-footer callbacks may be null.  1 when the final
// summary was printed, else 0.
int PrintColumnReport(int outputKind, intptr_t userValue, int lineWidth, int footerReserve,
                      ColumnReportCallback firstHeader, ColumnReportCallback nextHeader, ColumnReportCallback row,
                      ColumnReportCallback pageFooter, ColumnReportCallback finalSummary);

// Prints `count` lines of `width` characters by output kind (above); 0, or
// -1 on an output error.  Kind 1 converts the text in place.
int PrintReportLines(int outputKind, char* text, const char* attributes, int width, int count);

// Writes "<column>)" ending just before `position` of `line`, then the
// amount (MemPrintDoubleFmt with `format`) in `width` characters at it.
void PrintNumberedAmount(char* line, int column, int position, double amount, int width, unsigned format);

// ---- pieces the books' page prints share --------------------------------------------

// Lays the lines of text resource `resource` (of the active instance) into
// `out`, `lines` lines of `width` characters, blank-filled; the number of
// lines the resource held (at most `lines`), 0 when it is missing.
int LoadLedgerTemplate(int resource, char* out, int width, int lines);
// "Styczeń" .. "Grudzień" (program code page), "" outside 1..12.
const char* LedgerMonthName(int month);
// The amount with two decimals right-aligned in `width` characters at
// `at`; `zeroBlank` leaves a zero amount blank, `groups` puts a space
// between thousands.  Nothing is written past the width.
void PutLedgerAmount(char* at, int width, double amount, int zeroBlank, int groups);
// Copies text into the line at `at`, at most `width` characters (-1: all),
// without its NUL.
void PutLedgerText(char* at, const char* text, int width);
// The firm's name lines, "NIP:" and the NIP, trimmed and joined by single
// blanks (a result string).
const char* LedgerFirmLine();
