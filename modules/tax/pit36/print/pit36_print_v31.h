// The text-form print of a PIT-36 (31) return, the working years from 2023:
// ten pages over the drawn form (templates 2073-2082, slot table 2083),
// painted by the annual returns' print frame from the slot rows of this
// variant.
#pragma once

struct AnnualPrintForm;

// The descriptor row of the print (variant 31's `print`).
extern const AnnualPrintForm kPit36PrintV31;

// Prints the current return of the PIT-36 list (`fromMenu` non-zero when
// called from the list's menu: an empty list only warns).  0.
int PrintPit36FormV31(int fromMenu);
// Prints its stored printout again, then, for a correction, its ORD-ZU.  0.
int ReprintPit36ArchiveV31();
