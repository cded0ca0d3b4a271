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
  kPitBRPit36LS = 'S',
};

// A year and the amount of the costs not deducted in that year: the two
// boxes are written only when both are above zero.  "Y." names a field of
// the row's detail row.
struct PitBRYearPair {
  const char* year;
  const char* amount;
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
  // From variant 7: the year pairs after `boxes`, numbered from
  // `firstPairBox`, then the boxes of `closing` before `research`.
  const PitBRYearPair* pairs = nullptr;
  int pairCount = 0;
  int firstPairBox = 0;
  const AttachmentBox* closing = nullptr;
  int closingCount = 0;
};

extern const PitBRXmlEdition kPitBRXmlEditions[];
extern const int kPitBRXmlEditionCount;
// The edition of the code for the return kind; null when there is none.
const PitBRXmlEdition* FindPitBRXmlEdition(int code, char returnKind);

// One person's attachment from the main row the attachment table stands on
// and the person's continuation rows after it; the table is left where the
// walk ended.  0 written, -1 when there was nothing to write from (no
// edition, the attachment table closed): the return's writer then writes
// no file.
// `person` kPitBREveryPerson takes every continuation row of the return.
constexpr char kPitBREveryPerson = 0;
int WritePitBRXml(const PitBRXmlEdition* edition, char person);
// The taxpayer's and then the spouse's attachment of the current return,
// each from the person's main row (A01 the person, K01 1); a person
// without one has none.  The caller has sought the return's first PIT/BR
// row (SeekDeclAttachmentKind).  0, or -1 as WritePitBRXml.
int WritePitBRAttachmentsXml(const PitBRXmlEdition* edition);
// Whether WritePitBRAttachmentsXml writes an attachment of the current
// return: a main row of the taxpayer or the spouse exists.  The attachment
// table keeps its position.  A return writer asks this before it opens
// its attachments, so that a return whose PIT/BR rows name no person
// writes no empty attachments' element.
bool HasPitBRMainRow();
// One attachment of the current return from its first PIT/BR row, whoever
// it names, with every continuation row after it (the PIT-36L writers up
// to 2021).  0, also when there is no row, or -1 as WritePitBRXml.
int WritePitBRXmlOfFirstRow(const PitBRXmlEdition* edition);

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
// Variant 7 of the returns from 2023, PIT-36 or (`pit36l`) PIT-36L.
int WritePitBRXmlV7(char person, int pit36l);
int WritePitBRAttachmentsXmlV7(int pit36l);

// One scientific unit's group of the variant from the fields of a unit slot:
// full name, country, province, county, commune, street, house, flat,
// locality, postcode (and the post office where the variant has one);
// nothing when the name is blank.  Part D of variants 1 and 2, part F of
// variants 3 to 5 (the return kind '5' a PIT-36S), of variant 6 and 7.
void WritePitBRPartD(int variant, DbfField* name, DbfField* country, DbfField* province, DbfField* county,
                     DbfField* commune, DbfField* street, DbfField* house, DbfField* flat, DbfField* locality,
                     DbfField* postcode, DbfField* postOffice, char returnKind);
void WritePitBRPartF(int variant, DbfField* name, DbfField* country, DbfField* province, DbfField* county,
                     DbfField* commune, DbfField* street, DbfField* house, DbfField* flat, DbfField* locality,
                     DbfField* postcode, DbfField* postOffice, char returnKind);
void WritePitBRPartFV6(DbfField* name, DbfField* country, DbfField* province, DbfField* county, DbfField* commune,
                       DbfField* street, DbfField* house, DbfField* flat, DbfField* locality, DbfField* postcode,
                       int pit36l);
void WritePitBRPartFV7(DbfField* name, DbfField* country, DbfField* province, DbfField* county, DbfField* commune,
                       DbfField* street, DbfField* house, DbfField* flat, DbfField* locality, DbfField* postcode,
                       int pit36l);
