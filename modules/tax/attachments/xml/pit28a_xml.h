// The PIT-28/A attachment (the lump-sum revenue of the firm's own business
// by rate) of the PIT-28 e-declarations of 2013 to 2018: one
// "Zalacznik_PIT-28_A" from the current PIT-28/A row.  Every variant is one
// row of kPit28AXmlEditions (header and box numbering); one writer reads it.
#pragma once
#include "modules/tax/attachments/xml/attachment_xml.h"

struct Pit28AXmlEdition {
  AttachmentXmlHeader header;
  const AttachmentBox* boxes;
  int boxCount;
};
extern const Pit28AXmlEdition kPit28AXmlEditions[];
extern const int kPit28AXmlEditionCount;

// The attachment of the variant from the current attachment row.  0; -1
// for a variant without an edition (nothing written).
int WritePit28AXmlVariant(int variant);
// Variant 18 (2018) and variants 14 to 17 (2013 to 2017).
int WritePit28AXml(int variant);
int WritePit28AXmlV20(int variant);
