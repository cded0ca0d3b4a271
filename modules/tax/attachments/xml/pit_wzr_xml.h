// The PIT/WZR attachment (receivables and liabilities that decrease or
// increase the lump-sum revenue) of the PIT-28 e-declaration: one
// "Zalacznik_PIT_WZR" from the return's rows of kind '9' of business
// activity (K01 1, parts B to E) and of processed agricultural products (K01
// 3, parts F to I), each part one pass over the rows with its sum.  The two
// editions are rows of kPitWzrXmlEditions.
#pragma once
#include "modules/tax/attachments/xml/attachment_xml.h"

extern const AttachmentXmlHeader kPitWzrXmlEditions[];
extern const int kPitWzrXmlEditionCount;

// The attachment under the attachment table's lock.  0; -1 when the lock
// was refused (nothing written).
int WritePitWzrXml(const AttachmentXmlHeader* edition);
// The edition of the working year 2022 with the variant given (2), and that
// of 2021.
int WritePitWzrXml(int variant);
int WritePitWzrXml2021(int variant);
// The form of the return year 2020 (variant 1): parts B to E of the rows
// whatever their activity, two dates in parts B and C, three dates and two
// amounts in D and E; a date of day 0 is left out.
int WritePitWzrXml2020(int variant);
