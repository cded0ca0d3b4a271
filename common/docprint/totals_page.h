// One-page reports of the registers (totals and summaries): a page template
// of the module's resources filled with amounts at fixed cells, shown in
// the page preview and printed on F2 under the report key "SUM".  The
// layout of a year is data: a table of cells, each naming the index of its
// amount in the caller's block of doubles, and the template with its size;
// a report keeps one layout per range of working years.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "common/docprint/print_page.h"
#include "env/program/environment.h"

// An amount of the block at a cell of the page (rows and columns from 0);
// width 0 means 12.  Amounts have 2 decimals.
struct TotalsCell {
  int16_t value;
  int16_t row, col;
  int16_t width;
};

struct TotalsPageLayout {
  int firstYear, lastYear;  // the working years served
  ResourceIdFunc templ;
  int width, rows;
  const TotalsCell* cells;
  int cellCount;
};

// The layout whose years hold `year` (null when none does).
const TotalsPageLayout* TotalsLayoutOfYear(const TotalsPageLayout* layouts, int count, int year);

// Allocates the page from the layout's template and writes the amount of
// every cell.  0, or -1 when the page could not be allocated.
int FillTotalsPage(docprint::PrintPage* page, const TotalsPageLayout& layout, const double* values);

// Shows the filled page in the preview with the title; F2 prints it
// (init_prn with `table`, report key "SUM", `reportName`, the page width):
// for each copy the top margin, the owner's name line, the header line, a
// line feed, the page's rows and a form feed.  The page is freed.  The key
// that closed the preview.
int ShowTotalsPage(docprint::PrintPage* page, const TotalsPageLayout& layout, const char* title, const char* header,
                   void* table, const char* reportName);

// The print job of a one-page report: init_prn with `table`, report key
// "SUM", `reportName`, `width` and `mode`; then for each copy the top
// margin, the owner's name line, each header line with a line feed, the
// first `rows` rows of the page and a form feed (with pageBreak > 0 a form
// feed and the top margin after that many rows too).  0, or -1 when the job
// could not start or a write failed.
int PrintOnePageReport(docprint::PrintPage* page, int rows, void* table, const char* reportName, int width, int mode,
                       std::initializer_list<const char*> headers, int pageBreak = 0);
