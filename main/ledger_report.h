// The column-report engine and the ledger's character prints.  The engine
// drives a report line by line through five callbacks (first-page header,
// next-page header, row, page footer, final summary), breaks pages and
// keeps four sets of sums.  The ledger's monthly, quarterly and yearly
// prints in the variant "- Znakowy" are its layouts of 131 characters (a
// narrow sheet) and 220 characters (a wide one); the revenue register's
// character prints use the engine with their own callbacks.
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

// ---- the ledger's character prints (on an open print job) -------------------------
// Each recomputes the month totals first (over the ledger readers' view),
// sets the top and left margins to 0 and runs the engine with output kind
// 1.  0, or -1 when the totals or the ledger could not be read.

// Month 1..12, or quarter 1..4 with `quarterly` set.
int PrintLedgerPeriodNarrow(int number, int quarterly);  // 131 characters
int PrintLedgerPeriodWide(int number, int quarterly);    // 220 characters
int PrintLedgerYearNarrow();
int PrintLedgerYearWide();

// The wide-amount switch of the older form (working years before 2016):
// 1 when the month-total rows 1..lastMonth sum above 99,999,999.99 in
// sales, other revenue or purchases, or above their column's limit in the
// others (the character prints allow 99,999,999.99 also in the old column,
// wages and other expenses and 9,999,999.99 in incidental costs; the page
// prints, `pagePrint` set, 9,999,999.99 in all four).  Always 1 from 2016.
// -1 when a row cannot be read.
int LedgerWideAmounts(int lastMonth, int pagePrint);

// ---- pieces the ledger's prints share ------------------------------------------------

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
