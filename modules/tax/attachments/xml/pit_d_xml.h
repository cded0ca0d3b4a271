// The PIT/D attachment (housing deductions under acquired rights) as
// e-declaration XML: one "Zalacznik_PIT_D" from the current attachment row
// of kind '4'.  Every edition is a row of kPitDXmlEditions.
#pragma once

#include "modules/tax/attachments/xml/attachment_xml.h"

struct PitDXmlEdition {
  int variant;  // 31: the returns of the working years from 2023
  AttachmentXmlHeader header;
};

extern const PitDXmlEdition kPitDXmlEditions[];
extern const int kPitDXmlEditionCount;
const PitDXmlEdition* FindPitDXmlEdition(int variant);

// The attachment of the current row: the taxpayer (D01, E01, F01, DA1) and,
// when `joint`, the spouse (D02, E04, F07, DA2); the B.1 boxes only with
// interest paid (O01), the B.2 and B.3 boxes only with housing expenses
// (O08), part C always, every amount with two decimals.  0, -1 for an
// edition outside the table.
int WritePitDXml(const PitDXmlEdition* edition, bool joint);
int WritePitDXmlV31(bool joint);
