// The PIT/BR attachment (the deduction of research-and-development costs)
// as e-declaration XML: one "Zalacznik_PIT_BR" per person from the person's
// main row (K01 = 1) of kind '8' and the person's continuation rows that
// follow it in the attachment table's order.
//
// Every published edition is one row of kPitBRXmlEditions (header, person
// block, box table, list group); one writer reads it.  The named writers
// below are the entries the return writers call.
#pragma once
#include <cstdint>

#include "modules/tax/attachments/xml/attachment_xml.h"

struct DbfField;

// The list part's group of one scientific unit: "P_F" with the attribute
// typ="G", its children numbered from `firstBox` (the country code is
// firstBox + 1 with the suffix "A"); the post office only `withPostOffice`.
struct PitBRListGroup {
  const char* element;
  int firstBox;
  bool withPostOffice;
};

// The return kinds an edition serves.
enum : char {
  kPitBRPit36 = '2',
  kPitBRPit36S = '5',
  kPitBRPit36L = 'L',
};

struct PitBRXmlEdition {
  int code;         // the variant code the return writers pass (42: variant 4 with the 2021 schema)
  char returnKind;  // kPitBRPit36 ...
  AttachmentXmlHeader header;
  AttachmentIdentity identity;
  const AttachmentBox* boxes;
  int boxCount;
  const AttachmentBox* research;  // the basic and applied research boxes after the table
  int researchCount;
  PitBRListGroup list;
};

extern const PitBRXmlEdition kPitBRXmlEditions[];
extern const int kPitBRXmlEditionCount;
// The edition of the code for the return kind; null when there is none.
const PitBRXmlEdition* FindPitBRXmlEdition(int code, char returnKind);

// One person's attachment from the main row the attachment table stands on
// and the person's continuation rows after it; the table is left where the
// walk ended.
void WritePitBRXml(const PitBRXmlEdition* edition, char person);
// The taxpayer's and then the spouse's attachment of the current return.
// The caller has sought the return's first PIT/BR row (SeekDeclAttachmentKind).
void WritePitBRAttachmentsXml(const PitBRXmlEdition* edition);

// One group of the list part from the eleven fields of an entry set (I, G,
// Fa, Fb, Fc, Fd, Ca, Cb, Fe, B, E); nothing when I is blank.
void WritePitBRListGroupXml(const AttachmentXmlHeader& h, const PitBRListGroup& group, DbfField* const set[11]);

// The writers of the return writers: codes 2, 3, 4, 42, 5 with the return
// kind ('2' PIT-36, '5' PIT-36S); variant 6 with the PIT-36L flag; variants
// 1 and 2 of the returns up to 2017.
void WritePitBRXmlV5(int code, char person, char returnKind);
void WritePitBRAttachmentsXmlV5(int code, char returnKind);
void WritePitBRXmlV6(char person, int pit36l);
void WritePitBRAttachmentsXmlV6(int pit36l);
void WritePitBRXmlV1To2(int variant, char person);
void WritePitBRAttachmentsXmlV1To2(int variant);
void WritePitBRPartDV1To2(int variant, DbfField* i, DbfField* g, DbfField* fa, DbfField* fb, DbfField* fc,
                          DbfField* fd, DbfField* ca, DbfField* cb, DbfField* fe, DbfField* b, DbfField* e);
