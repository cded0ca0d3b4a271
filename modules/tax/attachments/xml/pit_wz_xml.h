// The PIT/WZ attachment (receivables and liabilities that change the tax
// base) as e-declaration XML, one "Zalacznik_PIT_WZ" per person from the
// return's rows of kind 'a', each row holding eight entries (two per
// group: receivables and liabilities not settled, receivables and
// liabilities settled).
//
// The two editions are rows of kPitWZXmlEditions; the writers gather the
// entries in locked passes over the attachment table, and report a pass the
// user gave up (Esc while another station held the table): the export then
// stops rather than go on with a part of the attachment.
#pragma once

#include "modules/tax/attachments/xml/attachment_xml.h"

struct PitWZXmlEdition {
  int variant;  // 1 (2020), 2 (2021) or 2022 (variant 2 with the schemas of 2022)
  bool pit36l;
  AttachmentXmlHeader header;
  AttachmentIdentity identity;
};

extern const PitWZXmlEdition kPitWZXmlEditions[];
extern const int kPitWZXmlEditionCount;
const PitWZXmlEdition* FindPitWZXmlEdition(int variant, int pit36l);

// The person's attachment; the person block from the current row.  0, or -1
// when a pass was given up (what was written is not complete).
int WritePitWZXml(const PitWZXmlEdition* edition, char person);

// Variant 2 for the person; its four blocks of one PIT/WZ kind (K01: 1, 2
// or 3); variant 1 for the person of the current row.  0 or -1 as above.
int WritePitWZXmlV2(int variant, int pit36l, char person);
// Variant 2 with the schemas of 2022, embedded (`embedded` set) or on its
// own, for the person; 0 or -1 as above.
int WritePitWZXmlV2For2022(int embedded, char person);
int WritePitWZBlockXml1(int kind, int pit36l, char person);
int WritePitWZBlockXml2(int kind, int pit36l, char person);
int WritePitWZBlockXml3(int kind, int pit36l, char person);
int WritePitWZBlockXml4(int kind, int pit36l, char person);
int WritePitWZXmlV1(int variant, int pit36l);
