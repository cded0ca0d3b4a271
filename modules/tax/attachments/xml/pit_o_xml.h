// The PIT/O attachment (the reliefs and deductions) of the annual returns
// PIT-28, PIT-36, PIT-36L and PIT-37 as e-declaration XML: one
// "Zalacznik_PIT_O" from the return's PIT/O rows of kind '6' (ordinals 1 to
// 3): identification and the amounts from the first row, the donees and the
// children from every row in ordinal order, each row with its detail row.
//
// Every published edition is one row of kPitOXmlEditions (variant, the
// return kinds it serves, header, the numbering of its later boxes); one
// writer reads it.  The named writers below are the entries the return
// writers call.
#pragma once

#include <functional>

#include "modules/tax/attachments/xml/attachment_xml.h"

struct DbfField;

// The return kinds as the e-filing register knows them.
enum : int {
  kPitOReturnPit28 = 13,
  kPitOReturnPit36 = 14,
  kPitOReturnPit36L = 15,
  kPitOReturnPit37 = 18,
};

// The families of return kinds an edition serves.
enum : char {
  kPitOFor28 = '8',   // PIT-28
  kPitOFor36L = 'L',  // PIT-36L
  kPitOFor3x = 'X',   // PIT-36 and PIT-37: the spouse's columns and the children's summary
};

struct PitOXmlEdition {
  int variant;
  char kinds;  // kPitOFor28 ...
  AttachmentXmlHeader header;
  int shiftFrom;       // the boxes from this number on are written one lower (0: none)
  bool disabledChild;  // the box of the only child being disabled is written
  // Variant 27: the four boxes of the pandemic donations follow box 20 and
  // every later box is numbered four higher; the spouse's columns are
  // written for every return kind; seven donees per row (else eight).
  bool pandemicDonations = false;
  bool spouseColumnsForAll = false;
  int doneeSlots = 8;
};

extern const PitOXmlEdition kPitOXmlEditions[];
extern const int kPitOXmlEditionCount;
// The edition of the variant for the return kind (13, 14, 15, 18); null
// when there is none.
const PitOXmlEdition* FindPitOXmlEdition(int variant, int returnKind);

// The attachment of the return kind from the PIT/O row with ordinal 1, on
// which the attachment table stands (SeekDeclAttachment), and the return's
// further PIT/O rows, each read with its own detail row (a row without one
// is warned of once and gives 0 and blanks for the detail fields); the
// spouse's person block only `withSpouse`.  The
// table stands on that first row again afterwards.  0 written; -1 when
// nothing could be written (no edition, the countries table not to be
// opened: the user has been told), the caller then writes no file.
int WritePitOXml(const PitOXmlEdition* edition, int returnKind, bool withSpouse);
int WritePitOXmlV27(int returnKind, bool withSpouse);
int WritePitOXmlV28(int returnKind, bool withSpouse);
int WritePitOXmlV29(int returnKind, bool withSpouse);

// The element name with the prefix of the return kind's schema while the
// prefix mode is on.
const char* NsPrefixPitO(int returnKind, const char* name);

// One donee group "P_D" from the fields of a donee slot; nothing when the
// two amounts add up to zero.
void WritePitODoneeXml(int returnKind, DbfField* name, DbfField* country, DbfField* taxpayerAmount,
                       DbfField* spouseAmount);
// One child group "P_E" from the fields of a child slot and the two
// family marks; nothing without relief and without a mark.
void WritePitOChildXml(int returnKind, bool withSpouse, DbfField* pesel, DbfField* firstName, DbfField* surname,
                       DbfField* birthDate, DbfField* taxpayerMonths, DbfField* taxpayerRelief,
                       DbfField* spouseMonths, DbfField* spouseRelief, bool taxpayerMark, bool spouseMark);

// The frame of one PIT/O attachment around its details: the countries
// table held open while it is written (with `countryLookup`; opened and
// closed here when it was not open, -1 with the export error when it
// cannot be), `before` run once it is, then the taxpayer, the spouse (with
// `spouse`, when the row holds the spouse's identifier) and `details`
// inside PozycjeSzczegolowe.  0 written.
int WritePitODocument(const AttachmentXmlHeader& h, AttachmentIdentity identity, bool countryLookup, bool spouse,
                      const std::function<void()>& before, const std::function<void()>& details);

// Visits every PIT/O row of the return from the current (first) one, each
// with its own detail row, then stands on the first row again (`warning`,
// a module message, when it cannot be found).
void WalkPitORows(long returnNumber, const std::function<void()>& visit, unsigned warning);

// The members of the working years up to 2021 (pit_o_xml_old.cpp), each
// a row of kPitOXmlOldEditions: variant 26 (2021), 25 and 24 (the return
// years 2020 and 2019), 23 and 22 (2018 and 2017), 22 to 19 (up to 2017).
// The PIT-36L flag chooses the PIT-36L form where the variant has one.
// 0 written; -1 for a variant the member does not serve or a countries
// table that cannot be opened (the user has been told), nothing written.
int WritePitOXmlV26(bool pit36L, bool withSpouse, int variant);
int WritePitOXmlV25(bool pit36L, bool withSpouse, int variant);
int WritePitOXmlV23(bool withSpouse, int variant);
int WritePitOXmlV19To22(bool withSpouse, int variant);
// The lump-sum form "PPE/OD" of the PIT-28 return, variants 19 to 26 (the
// return years 2013 to 2021): the taxpayer's column only, section D from
// every PIT/O row of the return, the rest from the first.  0 written; -1
// for a variant without a member or a countries table that cannot be
// opened (the user has been told), nothing written.
int WritePpeOdXml(int variant);

// The code of the country named (a field's text) from the countries table,
// `defaultCode` for a blank name and, after the warning, for a name the
// table does not hold.
const char* FindCountryCode(const char* name, const char* defaultCode);
