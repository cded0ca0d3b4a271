// The printouts of the PIT-11 informations of the register (from 2018):
// one printer per record layout (variant 29 from 2022, variants 25 to 27,
// variant 24), each run from the working year's row of the variant table:
// the text form on plain paper or on the pre-printed form, kept as a stored
// printout and printed again from it, with the ORD-ZU sheet of a
// correction.  The information (Q5PDRR, and for variant 29 its amounts
// row) is current, the taxpayer (Q5PAWL) open on its record.
#pragma once

// 0 when the options dialog was left or the pages were printed, -1 when a
// page failed.
int PrintPit11Form(int);
int PrintPit11FormV25(int);
int PrintPit11FormV24(int);
// The stored printout of the information (and of its ORD-ZU sheet) shown
// and printed again.  0.
int ReprintPit11Archive(int);
int ReprintPit11ArchiveV25(int);
int ReprintPit11ArchiveV24(int);
