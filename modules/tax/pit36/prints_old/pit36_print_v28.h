// The text-form print of the PIT-36 returns of the years 2017 to 2020 (form
// variants 25 to 28) and of the PIT-36S: one print over the print frame's
// rows of the four forms; the year of the return (L01) chooses the row.
#pragma once

struct AnnualPrintForm;

extern const AnnualPrintForm kPit36PrintV25;
extern const AnnualPrintForm kPit36PrintV26;
extern const AnnualPrintForm kPit36PrintV27;
extern const AnnualPrintForm kPit36PrintV28;
// The PIT-36S of 2018: the 2018 form without the spouse's boxes, its own
// boxes on pages 2 to 7 and its form's name.
extern const AnnualPrintForm kPit36SPrintV26;

// The form row that prints the current return: the variant table's row of
// its kind (TYP '5' a PIT-36S) and its year, 2017 for the years before,
// 2020 for the later.
const AnnualPrintForm& Pit36PrintFormOfReturnV28();

// Prints the current return of the PIT-36 list (`fromMenu` non-zero when
// called from the list's menu: an empty list gives its warning).  0.
int PrintPit36FormV28(int fromMenu);
// Prints its stored printout again, then, for a correction, its ORD-ZU.  0.
int ReprintPit36ArchiveV28();
