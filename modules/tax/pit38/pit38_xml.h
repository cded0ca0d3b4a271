// The PIT-38 e-declaration of variants 16 and 17 on the annual returns'
// writer (modules/tax/pit36/pit36_xml.h): the variant by the return's year,
// the positions as a rule table over the form's box map, the taxpayer's
// address, the PIT/ZG attachments and the ORD-ZU of a correction; the file
// written whole and then registered (kind 27), N49 and A01 'T' stored.
#pragma once

// Writes the current return of the list: `batch` 1 under the default name
// (the window after F2), 0 asking for the name (the list's " Export ").
// 0 in every case (a refusal has been told to the user).
int WritePit38Xml(int batch);

// "PIT-38 year(n) surname first-name.xml".
const char* Pit38XmlFileName(int year, int registerNumber);

struct DbfField;
// "AdresZamieszkania" of the taxpayer at the indent: "AdresPol" for a blank
// country or "POLSKA", else "AdresZagr" with the country's code.
void WritePit38AddressXml(int indent, DbfField* country, DbfField* voivodeship, DbfField* county,
                          DbfField* commune, DbfField* street, DbfField* house, DbfField* flat, DbfField* town,
                          DbfField* postcode);
