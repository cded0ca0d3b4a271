// The worksheet "DANE DO OBLICZEN" of a VAT-7 return (F5 of the entry
// window): the split of the input VAT by the deductible share and the data
// of the simplified split of the sales without a rate, from the record and
// from what the computation keeps in the list state; shown in the page
// editor, printed on F2 in two pages of 78 columns.
#pragma once

struct Vat7ListState;

// The page (70 rows of 78 characters, row after row) of the state's record.
void FillVat7Worksheet(const Vat7ListState* s, char* text);

// Shows the worksheet and prints it on F2.  0.
int PrintVat7Worksheet(Vat7ListState* s);
