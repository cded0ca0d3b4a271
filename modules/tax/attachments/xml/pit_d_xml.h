// The PIT/D attachment (housing deductions under acquired rights) as
// e-declaration XML: one "Zalacznik_PIT_D" from the current attachment row
// of kind '4'.  Every edition is a row of kPitDXmlEditions.
#pragma once

#include "modules/tax/attachments/xml/attachment_xml.h"

struct PitDXmlEdition {
  int variant;  // 22 .. 31: WariantFormularza
  AttachmentXmlHeader header;
  // How the persons are named: WritePersonIdXml with "etd:" as a rule,
  // the attachment's own prefix in variant 25.
  bool older = false;  // an edition before the working year 2022 (variant 30 has one of each)
  AttachmentIdentity identity = kIdentityPersonId;
  // Variant 22: each person as "OsobaFizyczna" with its residence address,
  // and the boxes numbered from P_30 (this many above the later numbers).
  bool withAddress = false;
  int boxShift = 0;
};

extern const PitDXmlEdition kPitDXmlEditions[];
extern const int kPitDXmlEditionCount;
// The edition of the variant (of the working years before 2022 `older`);
// null when the table holds none.
const PitDXmlEdition* FindPitDXmlEdition(int variant, bool older = false);

// The attachment of the current row: the taxpayer (D01, E01, F01, DA1) and,
// when `joint`, the spouse (D02, E04, F07, DA2); the B.1 boxes only with
// interest paid (O01), the B.2 and B.3 boxes only with housing expenses
// (O08), part C always, every amount with two decimals.  0, -1 for an
// edition outside the table.
int WritePitDXml(const PitDXmlEdition* edition, bool joint);
// The named entries of the return writers: the variant of the working year
// 2023 on, of 2022, of the return years 2017 to 2021 (variants 26 to 30)
// and of the working years up to 2017 (22 to 26).  -1 for a variant the
// table does not hold (nothing written).
int WritePitDXmlV31(bool joint);
int WritePitDXmlV30(bool joint);
int WritePitDXml(bool joint, int variant);
int WritePitDXmlPre2018(bool joint, int variant);
