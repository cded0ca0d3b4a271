// The text-form print of a PIT-37 return: variant 30 on its five drawn
// pages (templates 2155-2159, slot table 2154) through the annual returns'
// print frame (modules/tax/annual_print), and the stored printout shown
// again from the archive.
#pragma once

struct AnnualPrintForm;

// The descriptor row of variant 30's print.
extern const AnnualPrintForm kPit37PrintV30;

// Prints the current return of the list (`fromMenu` non-zero from the
// list's menu: an empty list only warns), then the ORD-ZU of a correction.
// 0.
int PrintPit37FormV30(int fromMenu);
// Shows and prints the stored printout of the current return again, then
// that of its ORD-ZU for a correction.  0.
int ReprintPit37Archive();

// The prints of the working years 2015 to 2021 (pit37_print_old.cpp): four
// pages, the drawn form or the official one with the page shifts; 2021,
// 2018 to 2020 by the return's year (another year as variant 24), up to
// 2017 by the return's year.  0.
int PrintPit37FormV28(int fromMenu);
int PrintPit37FormV27(int fromMenu);
int PrintPit37FormV24(int fromMenu);
// The descriptor row of an older variant's print (22 to 28).
const AnnualPrintForm& Pit37OldPrintForm(int variant);
