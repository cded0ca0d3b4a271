// The printouts of the VAT-UE return and its correction VAT-UEK: the forms
// of the working years from 2017 (composed pages, with the call-off-stock
// part from June 2020), of 2010 to 2016 (with the attachments VAT-UE/A, /B
// and /C and a form of its own for the correction) and of the years before
// (with the attachments /A and /B), the stored printouts and the summary
// by country.
#pragma once

#include "modules/vat/eu/eu_common.h"
#include "modules/vat/eu/vat_ue_rows.h"

// The return of the period with its rows counted by kind: an empty period
// asks first, then the filer's data, then the form of the working year.
void PrintVatUe(int period, const VatUeCounts& counts);

// " Drukuj " / " VAT-UE ", " Korekta " and " Podsumowanie ": 0, or -3 when
// the redraw of the list failed.
int PrintVatUeItem(int parameter);
int PrintVatUeCorrectionItem(int parameter);
int PrintVatUeSummary(int parameter);

// " Archiwum ": the period's stored printout, 0 VAT-UE, 1 VAT-UE/A, 2 /B,
// 3 /C, 4 VAT-UEK.  0.
int VatUeArchiveItem(int parameter);

// The form from 2017 of the return (correction 0) or the correction (1),
// composed into the print job's page file; the number of pages.
struct PrintJob;
int ComposeVatUeForm(PrintJob* job, int correction, int period, const VatUeCounts& counts,
                     const EuFilerData& filer);
