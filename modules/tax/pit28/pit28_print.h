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
// The printed forms of 2021 (seven pages, slot table 982, templates
// 984-990, the drawn form only), 2020 (631, 633-638), 2019 (624,
// 626-630), 2018 (97, 99-102; PIT-28S on the same pages), 2017 (55, 57-59
// and 88), 2016 (55, 57-60), 2015 (70, 72-75) and 2014 (55, 57-60); the
// older ones also on the pre-printed form (slot tables 632, 625, 98, 56,
// 56, 71, 61).
extern const AnnualPrintForm kPit28PrintV24, kPit28PrintV23, kPit28PrintV22, kPit28PrintV21, kPit28PrintV21S,
    kPit28PrintV20, kPit28PrintV19, kPit28PrintV18, kPit28PrintV17;

struct Pit28Variant;
// The print of the current return on the variant's form (PIT-28S on its
// own), the revenue with additions computed first from 2023; `fromMenu`
// set and the list empty gives the list's warning; a variant without its
// form the not-built message.  0.
int PrintPit28Return(const Pit28Variant& variant, int fromMenu);

// The print of the current return (the revenue with additions computed
// first for variant 26); `fromMenu` set and the list empty gives the
// list's warning.  0.
int PrintPit28FormV26(int fromMenu);
int PrintPit28FormV25(int fromMenu);
// The revenue with additions of the current return into the module's
// array for the print and the e-declaration.
void PreparePit28RateRevenues();
