// The PIT-28/B attachment (revenue from partnerships) of the PIT-28
// e-declaration: one "Zalacznik_PIT-28_B" from every PIT-28/B row of the
// return (kind '2'), each row with up to two partnerships as "P_C" groups,
// then the taxpayer's totals by rate and the periods of suspension.  Every
// edition is one row of kPit28BXmlEditions; one writer reads it.
#pragma once
#include "modules/tax/attachments/xml/attachment_xml.h"

struct Pit28BXmlEdition {
  AttachmentXmlHeader header;
  bool revenueNotBelowZero;  // P_C10 written as 0 when the exempt revenue exceeds the total
  bool totals;               // the eighteen totals P_48-P_65 (the suspensions then P_66, else P_48)
  // The layout of 2021 (variant 18): no detail row; a partnership written
  // when its business total is above 0; P_C10-P_C39 its thirty stored
  // amounts; P_40-P_53 the sums of the rows' fourteen totals; the
  // suspensions P_54.
  bool layout2021 = false;
  // The layouts of 2019 and 2020 (variants 16, 17): P_C10-P_C35 the
  // twenty-six stored amounts of a partnership with a business total, the
  // twelve totals P_36-P_47 of the taxpayer's shares, the suspensions P_48
  // (whole entries up to 3,499 characters).
  bool layout2019 = false;
  // The layouts of 2013 to 2018 (variants 12 to 15): one attachment element
  // per row, its own boxes P_6-P_76 (see WritePit28BRowXml).
  bool perRow = false;
};
extern const Pit28BXmlEdition kPit28BXmlEditions[];
extern const int kPit28BXmlEditionCount;
const Pit28BXmlEdition* FindPit28BXmlEdition(int variant);

// The attachment of the current return from its PIT-28/B rows, under the
// attachment table's lock (the current row kept).  0; -1 when the lock was
// refused (nothing written, the caller writes no file).
int WritePit28BXml(const Pit28BXmlEdition* edition);
int WritePit28BXmlV20();
int WritePit28BXmlV19();
int WritePit28BXmlV18(int variant);
// Variants 16 and 17 (the return years 2019 and 2020): all rows in one.
int WritePit28BXmlV23(int variant);
// Variants 12 to 15 (2013 to 2018): one attachment element for every
// PIT-28/B row of the return, P_6 the return's count K07.
int WritePit28BXmlV20(int variant);
int WritePit28BXmlV21(int variant);
