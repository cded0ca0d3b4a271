// The printed PIT-28 of variants 26 (ten pages, slot table 2130, templates
// 2131-2140) and 25 (1153, 1154-1163) as rows of the annual returns' print
// frame.  Each box prints what the variant's element table writes into the
// e-declaration (field, condition), in the box's slot; the pages hold the
// boxes of pit28_print_pages.cpp.  The stored printout is kept under (6, 1,
// record, 0, working year), the ORD-ZU of a correction under (8, 8, ...).
#pragma once
#include <cstdint>

struct Pit28PrintPage {
  const int16_t* boxes;
  int count;
};
extern const Pit28PrintPage kPit28PrintPagesV26[10], kPit28PrintPagesV25[10];

struct AnnualPrintForm;
extern const AnnualPrintForm kPit28PrintV26, kPit28PrintV25;

// The print of the current return (the revenue with additions computed
// first for variant 26); `fromMenu` set and the list empty gives the
// list's warning.  0.
int PrintPit28FormV26(int fromMenu);
int PrintPit28FormV25(int fromMenu);
// The revenue with additions of the current return into the module's
// array for the print and the e-declaration.
void PreparePit28RateRevenues();
