// The PIT/UZ attachment (the relief for an entrepreneur's employees) as
// e-declaration XML, one "Zalacznik_PIT_UZ" per return from its row of
// kind '7'.
#pragma once

#include "modules/tax/attachments/xml/attachment_xml.h"

// The one edition (variant 1).
extern const AttachmentXmlHeader kPitUZXmlHeader;

// The attachment from the current row: the taxpayer, the spouse when the
// row names one (D02), and the amounts.
void WritePitUZXmlV1();
