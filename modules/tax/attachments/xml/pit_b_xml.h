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
  // As kPitBPerPerson, with the suspended revenue and costs and the
  // contributions' total inside the totals after adding (from 2022).
  kPitBPerPersonSuspended,
};

// How a partnership group tells its result.
enum PitBResult : uint8_t {
  kPitBIncomeOrLoss,    // the loss pair when the partnership's loss is above zero, else the income pair
  kPitBIncomeAndLoss,   // each pair when one of its amounts is above zero
};

struct PitBXmlEdition {
  int variant;
  char returnKind;          // '2' PIT-36, '5' PIT-36S, 'L' PIT-36L (every row, whoever's), 'S' PIT-36LS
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
  PitBResult result;
  int suspensionLimit;        // the description's most characters (0: no limit)
  // The description takes a row's piece only while it fits whole within the
  // limit (else the text is cut at the limit).
  bool wholePieces = false;
  // A partnership group is written when either of its two name fields is
  // filled (else when the first is).
  bool eitherName = false;
};

extern const PitBXmlEdition kPitBXmlEditions[];
extern const int kPitBXmlEditionCount;
// The edition of the variant for the return kind in the working year of the
// export (from 2022: the return's tax year); null when there is none.
const PitBXmlEdition* FindPitBXmlEdition(int variant, char returnKind, int workingYear);

// kPitBPerRow: one attachment from the current row; with `lastRow` also the
// person's totals from the return's amounts row (of a PIT-36L or PIT-36LS:
// the return's own revenue, costs, income and loss).  The table is not moved.
// kPitBPerPerson: the person's attachment from the person's row with
// ordinal 1, on which the table stands, and the person's further rows of the
// return (the other person's rows between them passed over); the table is
// left on the row it started from.  0 written, -1 when there was nothing to
// write from (no edition, the attachment table closed): the return's writer
// then writes no file.
int WritePitBXml(const PitBXmlEdition* edition, char person, bool lastRow);

// The writers of the return writers.  From 2022 one attachment per person of
// a PIT-36 (`person` 'P' or 'M') or one of every row of a PIT-36L
// (`pit36l` set, the person not looked at): variant 20 (2022), 21 (2023) and
// 21 with the schemas of 2024 (2024 on).
int WritePitBXmlV20(char person, bool pit36l);
int WritePitBXmlV21(char person, bool pit36l);
int WritePitBXmlV21For2024(char person, bool pit36l);
void WritePitBXmlV19(char person, int variant);
void WritePitBXmlV16(int lastRow, char person, int variant, int workingYear, char returnKind);
void WritePitBXmlV12To15(int lastRow, char person, int variant, int workingYear);
