// The text-form print of a PIT-36 (30) return, the working year 2022:
// eleven pages over the drawn form (templates 1064-1074, slot table 1075),
// painted by the annual returns' print frame from the slot rows of this
// variant.
#pragma once

struct AnnualPrintForm;

// The descriptor row of the print (variant 30's `print`).
extern const AnnualPrintForm kPit36PrintV30;

// Prints the current return of the PIT-36 list (`fromMenu` non-zero when
// called from the list's menu: an empty list only warns).  0.
int PrintPit36FormV30(int fromMenu);
// Prints its stored printout again, then, for a correction, its ORD-ZU.  0.
int ReprintPit36ArchiveV30();
