// The text-form print of the PIT-36 returns of the years 2013 to 2020 (form
// variants 19 to 28) and of the PIT-36S: one print over the print frame's
// rows of the forms; the year of the return (L01) chooses the row.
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

// The forms of 2013 to 2016 (variants 19, 20, 22, 23).
extern const AnnualPrintForm kPit36PrintV19;
extern const AnnualPrintForm kPit36PrintV20;
extern const AnnualPrintForm kPit36PrintV22;
extern const AnnualPrintForm kPit36PrintV23;
// The form row of the current return by its year for the list of 2013 to
// 2017: 19 up to 2013, 20 for 2014, 22 for 2015, 23 for 2016, else 25.
const AnnualPrintForm& Pit36PrintFormOfReturnV19To25();
int PrintPit36FormV19To25(int fromMenu);
int ReprintPit36ArchiveV19To25();

// Prints the current return of the PIT-36 list (`fromMenu` non-zero when
// called from the list's menu: an empty list gives its warning).  0.
int PrintPit36FormV28(int fromMenu);
// Prints its stored printout again, then, for a correction, its ORD-ZU.  0.
int ReprintPit36ArchiveV28();
