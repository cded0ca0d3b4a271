// The printouts of the VAT-27 return and its correction: the version 2 form
// (from 2017, composed pages) and the stored printouts.
#pragma once

struct PrintJob;
struct EuFilerData;

// The period's return (correction 0) or correction (1): an empty period, or
// a correction without a corrected row, is told; otherwise the filer's data
// and the form of the working year.
void PrintVat27Period(int period, int correction);

// " Drukuj " / " VAT-27 " (0) and " Korekta " (1): the period asked, then
// PrintVat27Period.  0, or -3 when the redraw of the list failed.
int PrintVat27Item(int parameter);
// " Archiwum ": the period's stored VAT-27 printout.  0.
int Vat27ArchiveItem(int parameter);

// The version 2 form of the period composed into the print job's page
// file; the number of pages, or -1.
int ComposeVat27Form(PrintJob* job, int correction, int period, const EuFilerData& filer);
