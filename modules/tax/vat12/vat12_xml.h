// The e-declaration file of a VAT-12 month (register kind 21): written
// whole and closed first, then registered in the e-filing register, whose
// row number goes into the month's M01.
#pragma once

// The current month of TaxVatReturns.  Flag 1: the default name in the
// current folder; 0: the name asked.  0 when the file was written and
// registered, 1 when the user gave it up, -1 when it was refused or could
// not be written (the user has been told).
int Vat12Xml(int flag);

// "VAT-12 <year>-<month>(<number>) <taxpayer>.xml" (a result string); a
// number above 99 loses its 100.
const char* Vat12FileName(int number, int year, int month);

// The body of the file into the open XML output: the version decides the
// purpose written (0 a submission, else a correction).
void WriteVat12XmlBody(int version, const char* officeCode);
