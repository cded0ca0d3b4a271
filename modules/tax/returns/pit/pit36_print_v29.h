// The text-form print of a PIT-36 (29) return, the working year 2021: ten
// pages over the drawn form (templates 911-920, slot table 921) or the
// pre-printed one (blank pages, slot table 922), painted by the annual
// returns' print frame from the slot rows of this variant.
#pragma once
#include "env/program/environment.h"

struct AnnualPrintForm;
struct PrintJob;

struct AnnualPageRun;
struct AnnualSlot;
// The routines the PIT-36 prints share: boxes 1 and 2, the identifiers,
// with the labels that say which kind each is; the reference number of the
// return's sent e-declaration; the texts H02 and H03 on two rows (on the
// pre-printed form joined and broken into two lines).
void Pit36PrintIdentifiers(const AnnualPageRun& run, const AnnualSlot& slot);
void Pit36PrintDocumentNumber(const AnnualPageRun& run, const AnnualSlot& slot);
void Pit36PrintTwoLines(const AnnualPageRun& run, const AnnualSlot& slot);

// The descriptor row of the print (variant 29's `print`).
extern const AnnualPrintForm kPit36PrintV29;

// Prints the current return of the PIT-36 list (`fromMenu` non-zero when
// called from the list's menu: an empty list only warns).  0.
int PrintPit36FormV29(int fromMenu);
// Prints its stored printout again, then, for a correction, its ORD-ZU.  0.
int ReprintPit36ArchiveV29();

// The page painters, one per page: fill the page of the current return and
// write it into the open page file.  0, or -1.
int FillPit36V29Page1(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page2(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page3(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page4(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page5(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page6(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page7(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page8(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page9(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                      const unsigned char* slots);
int FillPit36V29Page10(PrintJob* job, int width, int height, int y, int x, ResourceIdFunc templ,
                       const unsigned char* slots);
