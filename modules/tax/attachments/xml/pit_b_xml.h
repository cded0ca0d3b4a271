// The PIT/B attachment (income or loss from business activity and the
// shares in partnerships) as e-declaration XML, from the rows of kind '3'.
//
// Every published edition is one row of kPitBXmlEditions; its layout says
// which writer reads it: one attachment per row (the editions up to 2018,
// the caller walking the rows) or one per person (from 2019).  The named
// writers below are the entries the return writers call.
#pragma once
#include <cstdint>

#include "modules/tax/attachments/xml/attachment_xml.h"

enum PitBLayout : uint8_t {
  kPitBPerRow,     // the activity and partnership blocks of one row; the person's totals in the last one
  kPitBPerPerson,  // the person's rows as partnership groups, the summary of the first row
};

struct PitBXmlEdition {
  int variant;
  char returnKind;          // '2' PIT-36, '5' PIT-36S
  int16_t firstYear;        // the working years of the export the row serves
  int16_t lastYear;
  AttachmentXmlHeader header;
  AttachmentIdentity identity;
  PitBLayout layout;
  const AttachmentBox* closing;  // kPitBPerRow: the flag boxes after the person's totals
  int closingCount;
  bool countBox;              // kPitBPerPerson: "P_3" = "1" on the first row
  const char* sumBox;         // kPitBPerPerson: the O33 total of the person's rows, or null
  const char* suspensionBox;  // kPitBPerPerson: the description of the suspended partnerships
};

extern const PitBXmlEdition kPitBXmlEditions[];
extern const int kPitBXmlEditionCount;
// The edition of the variant for the return kind in the working year of the
// export; null when there is none.
const PitBXmlEdition* FindPitBXmlEdition(int variant, char returnKind, int workingYear);

// kPitBPerRow: one attachment from the current row; with `lastRow` also the
// person's totals from the return's amounts row.  The table is not moved.
// kPitBPerPerson: the person's attachment from the person's row with
// ordinal 1, on which the table stands, and the person's further rows of the
// return (the other person's rows between them passed over); the table is
// left on the row it started from.
void WritePitBXml(const PitBXmlEdition* edition, char person, bool lastRow);

// The writers of the return writers.
void WritePitBXmlV19(char person, int variant);
void WritePitBXmlV16(int lastRow, char person, int variant, int workingYear, char returnKind);
void WritePitBXmlV12To15(int lastRow, char person, int variant, int workingYear);
