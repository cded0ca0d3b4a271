// The VAT-UE printouts of the working years before 2017: the form of 2010
// to 2016 with its attachments VAT-UE/A, /B and /C and the correction form
// VAT-UEK, and the form before 2010 with its attachments /A and /B.
#pragma once

struct EuFilerData;
struct VatUeCounts;

// The return: the main form through its options dialog, then each
// attachment whose kind has more rows than the main form holds, through its
// own dialog of copies.  A refused dialog skips that printout only.
void PrintVatUeForm2010(int period, const VatUeCounts& counts, const EuFilerData& filer);
void PrintVatUeForm2004(int period, const VatUeCounts& counts, const EuFilerData& filer);
// The correction of 2010 to 2016: copies of the VAT-UEK form.
void PrintVatUekForm2010(int period, const EuFilerData& filer);
