// The PIT/ZG attachment (income from abroad and the tax paid there) as
// e-declaration XML: one "Zalacznik_PIT_ZG" for every row of kind 'b' of
// the return, in the table's order, whatever its person.
//
// Every edition is one row of kPitZGXmlEditions (its header and the runs
// of amount boxes of the return kind); one writer reads it in a locked pass
// over the attachment table and reports a pass the user gave up (Esc while
// another station held the table): the export then stops.
#pragma once
#include <cstdint>

#include "modules/tax/attachments/xml/attachment_xml.h"

// The return kinds by their e-filing codes.
enum : int {
  kPitZGPit36 = 14,
  kPitZGPit36L = 15,
  kPitZGPit38 = 27,
};

// P_<firstBox>... from O<firstField>..., by the rule.
struct PitZGRun {
  uint8_t firstBox;
  uint8_t firstField;
  uint8_t count;
  uint8_t rule;
};

struct PitZGXmlEdition {
  int code;        // 72 (2020), 73 (2021), 2022, 8 (from 2023)
  int returnKind;  // kPitZGPit36 ...
  AttachmentXmlHeader header;
  AttachmentIdentity identity;
  PitZGRun runs[2];
  int runCount;
  // The PIT-36L's income (O23) must be above zero: a row without it refuses
  // the file.
  bool positiveIncome = false;
};

extern const PitZGXmlEdition kPitZGXmlEditions[];
extern const int kPitZGXmlEditionCount;
const PitZGXmlEdition* FindPitZGXmlEdition(int code, int returnKind);

// The element name with "zg36lx:" with the flag, else "zg36:"; and by the
// e-filing kind: "zg36:" for 14, "zg36lx:" for 15, "zg38:" otherwise.  Only
// while the prefix mode is on.
const char* NsPrefixZg36lx(int flag, const char* name);
const char* NsPrefixZgByKind(int kind, const char* name);

// Every PIT/ZG attachment of the current return.  0, or -1 when the pass
// was given up (none is written then).
int WritePitZGXml(const PitZGXmlEdition* edition);

int WritePitZGXmlV7(int code, int pit36l);
int WritePitZGXmlV7For2022(int pit36l);
int WritePitZGXmlV8(int kind);
