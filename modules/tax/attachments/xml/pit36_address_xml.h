// The residence address of a PIT-36 return's taxpayer or spouse as the
// e-declaration's "AdresZamieszkania" block.
#pragma once

struct DbfField;

// "AdresZamieszkania" (with the "etd:" prefix only `prefixElement`) at the
// indent from the fields of the current record: "AdresPol" for a blank
// country or "POLSKA" (the post office only `withPostOffice`), else
// "AdresZagr" with the country's code from the countries table (left out,
// after the warning, when the table does not know the name).  Every name
// inside carries "etd:" while the prefix mode is on.
void WriteAddressXmlPit36(int indent, DbfField* country, DbfField* province, DbfField* county, DbfField* commune,
                          DbfField* street, DbfField* house, DbfField* flat, DbfField* locality, DbfField* postcode,
                          DbfField* postOffice, bool prefixElement, bool withPostOffice);
