/*
 * Writes the PIT/BR attachment of a tax return as XML, driven by a table of editions that holds
 * the header, the box tables and the layout of the unit list. A caller finds an edition by code
 * and return kind; the main writer then reads the current row of the shared attachment table,
 * writing the numbered boxes, the year pairs where the edition has them, and up to three unit
 * groups per row. Writing may move that table forward over continuation rows, so the walk over two
 * persons seeks again for the second. The closing functions write one unit group from fields their
 * caller passes in.
 */
#include "modules/tax/attachments/xml/pit_br_xml.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

// These wrappers fix the first argument of the shared prefix helpers, so that each fits the
// one-argument function pointer kept in an edition's header.
const char* Zbr36(const char* n) { return NsPrefixZbr36(0, n); }
const char* Zbr36s(const char* n) { return NsPrefixZbr36(1, n); }
const char* Zbr36x(const char* n) { return NsPrefixZbr36x(1, n); }
const char* Zbr36l(const char* n) { return NsPrefixZbr36l(0, n); }
const char* Zbr36ls(const char* n) { return NsPrefixZbr36l(1, n); }

// The conditions of the box tables.
enum : uint8_t {
  // The numbering starts at 1, so zero is no condition. When() evaluates these codes, and a new
  // one needs a case there or its boxes are never written.
  kWhenPeriod = 1,    // A08 'T' and the period is not the whole calendar year of the return
  kWhenPartnership,   // D02 not blank
  kWhenBasic,         // A08 not 'T' and A05 'T'
  kWhenApplied,       // A08 not 'T' and A06 'T'
  kWhenCosts,         // O01 above zero
  kWhenRelief,        // O07 above zero
  kWhenReliefPair,    // O07 and O13 above zero
  kWhenResearch1,     // A03 and A05 'T'
  kWhenResearch2,     // A03 and A06 'T'
  kWhenResearch3,     // A03 and A07 'T'
};

// The layout of the editions from 2018 (variants 3 to 6).
const AttachmentBox kMainBoxes[] = {
    {"P_9", "A08", kBoxFlag12},
    {"P_10", "DA0", kBoxDate, kWhenPeriod},
    {"P_11", "DA2", kBoxDate, kWhenPeriod},
    {"P_12", "A02", kBoxFlag12},
    {"P_13", "O01", kBoxNonZero},
    {"P_14", "O17", kBoxNonZero},
    {"P_15", "O03", kBoxNonZero},
    {"P_16", "O18", kBoxNonZero},
    {"P_17", "O19", kBoxNonZero},
    {"P_18", "O20", kBoxNonZero},
    {"P_19", "O04", kBoxNonZero},
    {"P_20", "O21", kBoxNonZero},
    {"P_21", "O05", kBoxNonZero},
    {"P_22", "O22", kBoxNonZero},
    {"P_23", "O23", kBoxNonZero},
    {"P_24", "O24", kBoxNonZero},
    {"P_25", "O13", kBoxNonZero},
    {"P_26", "O25", kBoxNonZero},
    {"P_27", "O26", kBoxNonZero},
    {"P_28", "O27", kBoxNonZero},
    {"P_29", "O06", kBoxNonZero},
    {"P_30", "O28", kBoxNonZero},
    {"P_31", "O29", kBoxNonZero},
    {"P_32", "O30", kBoxNonZero},
    {"P_33", "O14", kBoxNonZero},
    {"P_34", "O08", kBoxNonZero},
    {"P_35", "O31", kBoxNonZero},
    {"P_36", "O32", kBoxNonZero},
    {"P_37", "O33", kBoxAlways},
    {"P_38", "O34", kBoxNonZero},
    {"P_39", "O35", kBoxNonZero},
    {"P_40", "O09", kBoxNonZero},
    {"P_41", "O36", kBoxNonZero},
    {"P_42", "O15", kBoxAlways},
    {"P_43", "O11", kBoxNonZero},
    {"P_44", "O37", kBoxAlways},
    {"P_45", "O16", kBoxNonZero},
    {"P_46", "O38", kBoxNonZero},
    {"P_47", "O39", kBoxNonZero},
    {"P_48", "O40", kBoxNonZero},
    {"P_49", "O41", kBoxNonZero},
    {"P_50", "O42", kBoxNonZero},
    {"P_51", "O43", kBoxNonZero},
    {"P_52", "I04", kBoxText, kWhenPartnership},
    {"P_53", "D02", kBoxNip, kWhenPartnership},
    {"P_54", "A09", kBoxFlag12, kWhenPartnership},
    {"P_55", "O44", kBoxNonZero, kWhenPartnership},
    {"P_56", "O45", kBoxNonZero, kWhenPartnership},
    {"P_57", "O46", kBoxNonZero, kWhenPartnership},
    {"P_58", "O47", kBoxNonZero, kWhenPartnership},
    {"P_59", "A03", kBoxFlag12},
    {"P_60", "A04", kBoxFlag12},
};
// With no field to read, these boxes hang on their condition alone. The two conditions test
// different flags, so a row with both A05 and A06 set gets both boxes.
const AttachmentBox kResearch2018[] = {
    {"P_61", nullptr, kBoxOne, kWhenBasic},
    {"P_62", nullptr, kBoxOne, kWhenApplied},
};
// The conditions are those of the 2018 table; only the element names differ. The unit list of
// variant 6 accordingly starts at box 62 instead of 63.
const AttachmentBox kResearch2022[] = {
    {"P_61_1", nullptr, kBoxOne, kWhenBasic},
    {"P_61_2", nullptr, kBoxOne, kWhenApplied},
};

// Variant 7 (from 2023): the boxes of the editions from 2018 up to P_39,
// then the year pairs, the boxes after them and the research boxes.
constexpr int kBoxesBeforePairs = 31;
// The position in this array fixes the box numbers: pair i takes boxes 40 + 2i and 41 + 2i. The
// twelve pairs fill P_40 to P_63, which is why the closing table starts at P_64; adding or
// removing a pair shifts that boundary.
const PitBRYearPair kPairs2023[] = {
    {"L02", "O02"},   {"L03", "O07"},   {"L04", "O09"},   {"L05", "O10"},   {"Y.L06", "O36"}, {"Y.L07", "O48"},
    {"Y.L08", "O49"}, {"Y.L09", "O50"}, {"Y.L10", "O51"}, {"Y.L11", "O52"}, {"Y.L12", "O53"}, {"Y.L13", "O54"},
};
// The fields of the centre partnership sit here for variant 7, because its cut of the main table
// ends before them. The check for missing fields therefore has to search this table as well.
const AttachmentBox kClosing2023[] = {
    {"P_64", "O15", kBoxAlways},
    {"P_65", "O11", kBoxNonZero},
    {"P_66", "O37", kBoxAlways},
    {"P_67", "O16", kBoxNonZero},
    {"P_68", "O40", kBoxNonZero},
    {"P_69", "O41", kBoxNonZero},
    {"P_70", "O42", kBoxNonZero},
    {"P_71", "O43", kBoxNonZero},
    {"P_72", "I04", kBoxTextNonZero, kWhenPartnership},
    {"P_73", "D02", kBoxNip, kWhenPartnership},
    {"P_74", "A09", kBoxFlag12, kWhenPartnership},
    {"P_75", "O44", kBoxNonZero, kWhenPartnership},
    {"P_76", "O45", kBoxNonZero, kWhenPartnership},
    {"P_77", "O46", kBoxNonZero, kWhenPartnership},
    {"P_78", "O47", kBoxNonZero, kWhenPartnership},
    {"P_79", "A03", kBoxFlag12},
    {"P_80", "A04", kBoxFlag12},
};
// These follow P_80 of the closing table and come before the unit list, which starts at box 82 in
// this variant.
const AttachmentBox kResearch2023[] = {
    {"P_81_1", nullptr, kBoxOne, kWhenBasic},
    {"P_81_2", nullptr, kBoxOne, kWhenApplied},
};

// Variant 2 (2017).
const AttachmentBox kBoxes2017[] = {
    {"P_7", "A02", kBoxFlag12},
    {"P_8", "O01", kBoxAlways, kWhenCosts},
    {"P_9", "O02", kBoxNonZero, kWhenCosts},
    {"P_10", "O03", kBoxNonZero, kWhenRelief},
    {"P_11", "O04", kBoxNonZero, kWhenRelief},
    {"P_12", "O05", kBoxNonZero, kWhenRelief},
    {"P_13", "O13", kBoxNonZero, kWhenReliefPair},
    {"P_14", "O14", kBoxNonZero, kWhenReliefPair},
    {"P_15", "O06", kBoxNonZero, kWhenRelief},
    {"P_16", "O07", kBoxAlways, kWhenRelief},
    {"P_17", "O08", kBoxNonZero, kWhenRelief},
    {"P_18", "O15", kBoxAlways},
    {"P_19", "O09", kBoxNonZero},
    {"P_20", "O10", kBoxAlways},
    {"P_21", "O11", kBoxNonZero},
    {"P_22", "O16", kBoxNonZero},
    {"P_23", "A03", kBoxFlag12},
    {"P_24", "A04", kBoxFlag12},
    {"P_25", nullptr, kBoxOne, kWhenResearch1},
    {"P_26", nullptr, kBoxOne, kWhenResearch2},
    {"P_27", nullptr, kBoxOne, kWhenResearch3},
};

// Variant 1 (up to 2016).
const AttachmentBox kBoxes2016[] = {
    {"P_7", "A02", kBoxFlag12},
    {"P_8", "O01", kBoxAlways, kWhenCosts},
    {"P_9", "O02", kBoxNonZero, kWhenCosts},
    {"P_10", "O03", kBoxNonZero, kWhenRelief},
    {"P_11", "O04", kBoxNonZero, kWhenRelief},
    {"P_12", "O05", kBoxNonZero, kWhenRelief},
    {"P_13", "O06", kBoxNonZero, kWhenRelief},
    {"P_14", "O07", kBoxAlways, kWhenRelief},
    {"P_15", "O08", kBoxNonZero, kWhenRelief},
    {"P_16", "O09", kBoxNonZero},
    {"P_17", "O10", kBoxAlways},
    {"P_18", "O11", kBoxNonZero},
    {"P_19", "A03", kBoxFlag12},
    {"P_20", "A04", kBoxFlag12},
    {"P_21_1", nullptr, kBoxOne, kWhenResearch1},
    {"P_21_2", nullptr, kBoxOne, kWhenResearch2},
    {"P_21_3", nullptr, kBoxOne, kWhenResearch3},
};

// The argument must be a real array: a pointer would compile too but give a wrong count. For
// example, N(kMainBoxes) is 52, for P_9 to P_60.
constexpr int N(const auto& table) { return static_cast<int>(sizeof table / sizeof table[0]); }

constexpr const char* kFormName = "PIT/BR";
// Variant 1 does not use this constant, as its code is spelled with a slash, "PIT/BR (%i)".
constexpr const char* kCode = "PITBR (%i)";

}  // namespace

// A row is found by its code together with its return kind, and the code is not always the
// variant: 42 is variant 4 with the schema version "2-0E". The pair must stay unique, since the
// search stops at the first match. The braces near the end of a row give the list element, its
// first box number and whether the post office is written. Only the variant 7 rows go on with year
// pairs and closing boxes.
const PitBRXmlEdition kPitBRXmlEditions[] = {
    {1, kPitBRPit36,
     {347, Zbr36, "zbr36", "/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITBR36/", "PIT/BR (%i)", "1-0E", 1, kFormName},
     kIdentityEtd, kBoxes2016, N(kBoxes2016), nullptr, 0, {"P_D", 22, true}},
    {2, kPitBRPit36,
     {341, Zbr36, "zbr36", "/xml/schematy/dziedzinowe/mf/2017/08/02/eD/PITBR36/", kCode, "1-0E", 2, kFormName},
     kIdentityEtd, kBoxes2017, N(kBoxes2017), nullptr, 0, {"P_D", 28, true}},
    {3, kPitBRPit36,
     {343, Zbr36, "zbr36", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITBR36/", kCode, "1-0E", 3, kFormName},
     kIdentityEtd, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, true}},
    {3, kPitBRPit36S,
     {346, Zbr36s, "zbr36s", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITBR36S/", kCode, "1-0E", 3, kFormName},
     kIdentityNone, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, true}},
    {4, kPitBRPit36,
     {414, Zbr36, "zbr36", "/xml/schematy/dziedzinowe/mf/2020/01/14/eD/PITBR36/", kCode, "1-0E", 4, kFormName},
     kIdentityEtd, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, false}},
    {42, kPitBRPit36,
     {441, Zbr36, "zbr36", "/xml/schematy/dziedzinowe/mf/2021/01/20/eD/PITBR36/", kCode, "2-0E", 4, kFormName},
     kIdentityEtd, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, false}},
    {5, kPitBRPit36,
     {478, Zbr36, "zbr36", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITBR36/", kCode, "1-0E", 5, kFormName},
     kIdentityEtd, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, true}},
    {6, kPitBRPit36,
     {494, Zbr36, "zbr36", "/xml/schematy/dziedzinowe/mf/2022/12/05/eD/PITBR36/", kCode, "1-0E", 6, kFormName},
     kIdentityEtd, kMainBoxes, N(kMainBoxes), kResearch2022, N(kResearch2022), {"P_F", 62, false}},
    {6, kPitBRPit36L,
     {511, Zbr36x, "zbr36x", "/xml/schematy/dziedzinowe/mf/2022/12/15/eD/PITBR36X/", kCode, "1-0E", 6, kFormName},
     kIdentityNone, kMainBoxes, N(kMainBoxes), kResearch2022, N(kResearch2022), {"P_F", 62, false}},
    {7, kPitBRPit36,
     {520, Zbr36, "zbr36", "/xml/schematy/dziedzinowe/mf/2023/10/30/eD/PITBR36/", kCode, "1-0E", 7, kFormName},
     kIdentityEtd, kMainBoxes, kBoxesBeforePairs, kResearch2023, N(kResearch2023), {"P_F", 82, false},
     kPairs2023, N(kPairs2023), 40, kClosing2023, N(kClosing2023)},
    // The editions embedded in the PIT-36L (and PIT-36LS) returns of 2016 to
    // 2021.
    {1, kPitBRPit36L,
     {349, Zbr36l, "zbr36l", "/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITBR36L/", "PIT/BR (%i)", "1-0E", 1,
      kFormName},
     kIdentityNone, kBoxes2016, N(kBoxes2016), nullptr, 0, {"P_D", 22, true}},
    {2, kPitBRPit36L,
     {350, Zbr36l, "zbr36l", "/xml/schematy/dziedzinowe/mf/2017/08/02/eD/PITBR36L/", kCode, "1-0E", 2, kFormName},
     kIdentityNone, kBoxes2017, N(kBoxes2017), nullptr, 0, {"P_D", 28, true}},
    {3, kPitBRPit36L,
     {344, Zbr36l, "zbr36l", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITBR36L/", kCode, "1-0E", 3, kFormName},
     kIdentityNone, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, true}},
    {3, kPitBRPit36LS,
     {345, Zbr36ls, "zbr36ls", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITBR36LS/", kCode, "1-0E", 3, kFormName},
     kIdentityNone, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, true}},
    {4, kPitBRPit36L,
     {409, Zbr36l, "zbr36l", "/xml/schematy/dziedzinowe/mf/2020/01/14/eD/PITBR36L/", kCode, "1-0E", 4, kFormName},
     kIdentityNone, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, false}},
    {42, kPitBRPit36L,
     {447, Zbr36l, "zbr36l", "/xml/schematy/dziedzinowe/mf/2021/02/08/eD/PITBR36L/", kCode, "2-0E", 4, kFormName},
     kIdentityNone, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, false}},
    {5, kPitBRPit36L,
     {488, Zbr36x, "zbr36x", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITBR36X/", kCode, "1-0E", 5, kFormName},
     kIdentityNone, kMainBoxes, N(kMainBoxes), kResearch2018, N(kResearch2018), {"P_F", 63, true}},
    {7, kPitBRPit36L,
     {521, Zbr36x, "zbr36x", "/xml/schematy/dziedzinowe/mf/2023/11/06/eD/PITBR36X/", kCode, "1-0E", 7, kFormName},
     kIdentityNone, kMainBoxes, kBoxesBeforePairs, kResearch2023, N(kResearch2023), {"P_F", 82, false},
     kPairs2023, N(kPairs2023), 40, kClosing2023, N(kClosing2023)},
};
const int kPitBRXmlEditionCount = N(kPitBRXmlEditions);

// Not every combination exists: PIT-36S and PIT-36LS have code 3 only. The writers that take an
// edition accept the null returned for the others and report -1.
const PitBRXmlEdition* FindPitBRXmlEdition(int code, char returnKind) {
  for (const PitBRXmlEdition& e : kPitBRXmlEditions)
    if (e.code == code && e.returnKind == returnKind) return &e;
  return nullptr;
}

namespace {

// The entry sets of a row, each in the role order I, G, Fa, Fb, Fc, Fd, Ca,
// Cb, Fe, B, E.
const char* const kEntrySets[3][11] = {
    {"I01", "G01", "F02", "F03", "F04", "F05", "C01", "C02", "F06", "B01", "E02"},
    {"I02", "G02", "F07", "F08", "F09", "F10", "C03", "C04", "F11", "B02", "E03"},
    {"I03", "G03", "F12", "F13", "F14", "F15", "C05", "C06", "F16", "B03", "E04"},
};

// Takes the three unit slots of the current row. A slot without a name yields nothing, so a row
// gives between zero and three groups. The order of names within a slot must match the indexes
// used by the group writer: 0 name, 1 country, 8 town, 10 post office.
void WriteRowEntries(const PitBRXmlEdition& e) {
  for (const auto& names : kEntrySets) {
    DbfField* set[11];
    for (int i = 0; i < 11; ++i) set[i] = RowField(names[i]);
    WritePitBRListGroupXml(e.header, e.list, set);
  }
}

// The return's year: its status period covers it whole.
bool WholeYear() {
  // For a return of 2023 the period must run from 20230101 to 20231231 exactly. If one of the
  // fields is missing the answer is false, so a centre's period then counts as partial.
  DbfField* l01 = ReturnField("L01");
  DbfField* da0 = RowField("DA0");
  DbfField* da2 = RowField("DA2");
  if (!l01 || !da0 || !da2) return false;
  // Eight digits and the terminating zero.
  char first[9], last[9];
  std::snprintf(first, sizeof first, "%04d0101", f4int(l01));
  std::snprintf(last, sizeof last, "%04d1231", f4int(l01));
  // The dates are compared as day numbers and not as text, so the way the field's text is laid out
  // does not have to match the strings built above.
  return date4long(MaxFldQStr(da0)) == date4long(first) && date4long(MaxFldQStr(da2)) == date4long(last);
}

// Serves both as the callback of the box writer and as the test in MissingCentreField, so the
// check and the output agree on when the period boxes are due.
bool When(uint8_t condition) {
  const bool centre = RowFlag("A08");
  switch (condition) {
    case kWhenPeriod: return centre && !WholeYear();
    case kWhenPartnership: return !RowText("D02").empty();
    // Any mark of the status but 'T' is "no status", as P_9 reads it.
    case kWhenBasic: return !centre && RowFlag("A05");
    // Unlike kWhenResearch1 this does not look at A03, but it does exclude a centre. With A05 'T',
    // A03 unset and A08 unset, this one holds and kWhenResearch1 does not.
    case kWhenApplied: return !centre && RowFlag("A06");
    // Gates the boxes of both O01 and O02 in the editions up to 2017: with O01 at zero, an amount
    // in O02 is left out as well.
    case kWhenCosts: return RowAmount("O01") > 0;
    case kWhenRelief: return RowAmount("O07") > 0;
    // O13 alone is not enough; without a positive O07 its two boxes are left out together with the
    // rest of the relief block.
    case kWhenReliefPair: return RowAmount("O07") > 0 && RowAmount("O13") > 0;
    case kWhenResearch1: return RowFlag("A03") && RowFlag("A05");
    case kWhenResearch2: return RowFlag("A03") && RowFlag("A06");
    case kWhenResearch3: return RowFlag("A03") && RowFlag("A07");
  }
  // A code with no case above counts as not met, which leaves its box out.
  return false;
}

// The key with which the attachment rows of the current return are sought. When the return has no
// REC field the seek is made with -1.
long ReturnNumber() {
  DbfField* rec = ReturnField("REC");
  return rec ? f4long(rec) : -1;
}

}  // namespace

// Writes one unit as a group element with numbered children. The numbers run on from the layout's
// first box in the order of the set: with P_F and 63, the name is P_F63, the country code P_F64A
// and the postcode P_F72. Entries of the set may be null and then count as empty text.
void WritePitBRListGroupXml(const AttachmentXmlHeader& h, const PitBRListGroup& group, DbfField* const set[11]) {
  auto text = [](DbfField* f) {
    // The value is returned as a string of its own, because the name is still needed for the
    // refusal messages after the other fields have been read.
    return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight | kQsUpper)) : std::string();
  };
  const std::string name = text(set[0]);
  // The name decides whether the unit exists: without it the group is dropped even if the address
  // fields are filled.
  if (name.empty()) return;
  // Kept as a string because the same name closes the group at the end, after the prefix function
  // has been called again for the children.
  const std::string open = h.prefix(group.element);
  XmlElement(4, kXmlOpenTag, XmlAttrTag(open.c_str(), "typ=\"G\""));
  auto child = [&](int offset, const char* suffix, const std::string& value) {
    char element[24];
    std::snprintf(element, sizeof element, "%s%i%s", group.element, group.firstBox + offset, suffix);
    WriteAttachmentText(h, 5, element, value);
  };
  child(0, "", name);
  // The unit's country code and its town are required: a unit without
  // them (or with a country the countries table does not know) refuses the
  // file.
  const std::string country = text(set[1]);
  const std::string code = country.empty() ? std::string() : std::string(CountryCodeOfName(country.c_str(), ""));
  const std::string unit = " jednostki naukowej " + name;
  // Country and town are tested separately, and the message carries the unit's name so that the
  // user can find the right entry among several.
  if (code.empty()) RefuseAttachmentXml(h, "\"Kraj\"" + unit);
  if (text(set[8]).empty()) RefuseAttachmentXml(h, "\"Miejscowość\""_cp + unit);
  child(1, "A", code);
  // Offsets 2 to 9 run from the province to the postcode. The country at offset 1 is handled apart
  // because it is written as a code and its element name ends in "A".
  for (int i = 2; i < 10; ++i) child(i, "", text(set[i]));
  // The post office would take the number after the postcode, such as P_F73 in variant 3. Layouts
  // without it never read set[10], so callers may pass null there.
  if (group.withPostOffice) child(10, "", text(set[10]));
  XmlElement(4, 0, open.c_str());
}

namespace {

// The year pairs of the edition from the row and its detail row.
void WriteYearPairs(const PitBRXmlEdition& e) {
  for (int i = 0; i < e.pairCount; ++i) {
    // Some names refer to the detail row, so SeekRowDetail must have run for the current row
    // before this.
    DbfField* year = RowOrDetailField(e.pairs[i].year);
    DbfField* amount = RowOrDetailField(e.pairs[i].amount);
    const double y = year ? f4double(year) : 0, a = amount ? f4double(amount) : 0;
    // A pair is written whole or not at all: a year without an amount, or an amount without a
    // year, is skipped. The box number comes from the index, so a skipped pair leaves a gap and
    // does not shift the later ones. With only the third pair filled, the output is P_44 and P_45.
    if (y <= 0 || a <= 0) continue;
    const int box = e.firstPairBox + 2 * i;
    WriteAttachmentAmount(e.header, 4, ("P_" + std::to_string(box)).c_str(), y, kBoxWhole);
    WriteAttachmentAmount(e.header, 4, ("P_" + std::to_string(box + 1)).c_str(), a, kBoxAlways);
  }
}

// Whether the edition writes a box of the field.
bool EditionWrites(const PitBRXmlEdition& e, const char* field) {
  // Looks only at the first `count` boxes, which matters for variant 7: it uses 31 entries of the
  // main table, so D02 is found in its closing table instead. Boxes without a field are passed
  // over before the comparison, and a null table counts as empty.
  auto has = [field](const AttachmentBox* boxes, int count) {
    for (int i = 0; boxes && i < count; ++i)
      if (boxes[i].field && std::strcmp(boxes[i].field, field) == 0) return true;
    return false;
  };
  // The research tables need no search, since none of their boxes names a field.
  return has(e.boxes, e.boxCount) || has(e.closing, e.closingCount);
}

// What the editions that write the centre's status period and partnership
// require of the row: both ends of the period of a centre's status (not the
// whole year), the NIP of the centre partnership named; "" when the row
// has them.
std::string MissingCentreField(const PitBRXmlEdition& e) {
  // The tables of 2016 and 2017 have neither DA0 nor D02, so for those editions the result is
  // empty whatever the row holds. Only the first missing value is reported.
  if (EditionWrites(e, "DA0") && When(kWhenPeriod)) {
    if (RowText("DA0").empty()) return "\"Status posiadany od\"";
    if (RowText("DA2").empty()) return "\"Status posiadany ... do\"";
  }
  // The partnership's group (written with its NIP) requires its name and
  // NIP: one named without a NIP would be left out whole.
  const bool named = !RowText("I04").empty();
  // Either half of the partnership is enough to demand the other: a name without a NIP is caught
  // here, and a NIP without a name two lines further down.
  if (EditionWrites(e, "D02") && (named || When(kWhenPartnership))) {
    // The length is taken from the digits of the NIP, so a number with nine digits is refused just
    // like a blank one.
    if (std::string(NipDigits(RowField("D02"))).size() != 10) return "\"NIP\" spółki ze statusem centrum"_cp;
    if (!named) return "\"Pełna nazwa\" spółki ze statusem centrum"_cp;
  }
  return {};
}

}  // namespace

// The table must stand on the main row, because the person's data, the boxes and the flags are all
// read from there. On return it may stand on a later row. The person matters only for choosing the
// continuation rows.
int WritePitBRXml(const PitBRXmlEdition* edition, char person) {
  // Checked before anything is opened, so -1 means that no part of the attachment has been
  // written.
  if (!edition || !ReturnAttachmentsBinding.table) return -1;
  const PitBRXmlEdition& e = *edition;
  const AttachmentXmlHeader& h = e.header;
  // The main row's own detail row holds some of the year pairs.
  SeekRowDetail();
  OpenAttachmentXml(h);
  WriteAttachmentPerson(h, e.identity, nullptr, RowField("D01"), RowField("E01"), RowField("F01"), RowField("DA1"));
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  // A centre partnership named without its NIP would be left out whole,
  // a period with one end: the file is refused instead.
  if (const std::string missing = MissingCentreField(e); !missing.empty()) RefuseAttachmentXml(h, missing);
  // The order of these four steps keeps the box numbers rising. In variant 7 they give P_9 to
  // P_39, P_40 to P_63, P_64 to P_80 and P_81_1 to P_81_2; in the other editions the pair and
  // closing steps add nothing.
  WriteAttachmentBoxes(h, 4, e.boxes, e.boxCount, When);
  WriteYearPairs(e);
  if (e.closing) WriteAttachmentBoxes(h, 4, e.closing, e.closingCount, When);
  if (e.research) WriteAttachmentBoxes(h, 4, e.research, e.researchCount, When);
  // Both flags are read from the main row before the table moves, and they decide for the
  // continuation rows too, whose own flags are not looked at.
  if (RowFlag("A03") && RowFlag("A05")) {
    WriteRowEntries(e);
    // The continuation rows of the person follow in the table's order,
    // between them the other person's rows, which are passed over.
    DbfTable* rows = ReturnAttachmentsBinding.table;
    // The first skip steps off the main row, which has just been written. The loop ends on the
    // first row that no longer matches, and the table stays there.
    for (d4skip(rows, 1); MatchAttachmentRow(kAttachmentPitBR); d4skip(rows, 1))
      if (person == kPitBREveryPerson || RowChar("A01") == person) WriteRowEntries(e);
  }
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
  return 0;
}

namespace {

// Whether the row the attachment table stands on is the person's main row.
bool IsMainRowOf(char person) {
  // The ordinal K01 tells the main row from the person's continuation rows. A table without that
  // field has no main row.
  DbfField* k01 = RowField("K01");
  return RowChar("A01") == person && k01 && f4int(k01) == 1;
}

}  // namespace

// Writes at most one attachment for 'P' and one for 'M', in that order. The walk for 'P' begins at
// the row the table stands on, so the caller must have placed it on the return's first PIT/BR row.
// A return without a main row still gives 0.
int WritePitBRAttachmentsXml(const PitBRXmlEdition* edition) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!edition || !rows) return -1;
  for (char person : {'P', 'M'}) {
    // The first pass has moved the table, perhaps past the rows of 'M', so the second starts again
    // from the first row of the kind.
    if (person == 'M' && SeekDeclAttachmentKind(kAttachmentPitBR, ReturnNumber()) != 0) return 0;
    for (; MatchAttachmentRow(kAttachmentPitBR); d4skip(rows, 1)) {
      if (IsMainRowOf(person)) {
        if (WritePitBRXml(edition, person) != 0) return -1;
        // Further rows of this person were already taken by the writer, and the table no longer
        // stands on the main row.
        break;
      }
    }
  }
  return 0;
}

// Answers whether the walk over both persons would find something to write. A return that has only
// continuation rows gives false.
bool HasPitBRMainRow() {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!rows) return false;
  // The search below moves the table, so the position is taken before the seek.
  KeptPosition keep(rows);
  for (int found = SeekDeclAttachmentKind(kAttachmentPitBR, ReturnNumber()); found == 0 &&
                                                                             MatchAttachmentRow(kAttachmentPitBR);
       d4skip(rows, 1))
    if (IsMainRowOf('P') || IsMainRowOf('M')) return true;
  return false;
}

// Takes the first row of the kind as the main row whatever its person or ordinal, and adds the
// units of all later PIT/BR rows of the return. Having no such row is not an error and gives 0.
int WritePitBRXmlOfFirstRow(const PitBRXmlEdition* edition) {
  if (!edition || !ReturnAttachmentsBinding.table) return -1;
  if (SeekDeclAttachmentKind(kAttachmentPitBR, ReturnNumber()) != 0) return 0;
  return WritePitBRXml(edition, kPitBREveryPerson);
}

// A return kind other than PIT-36S is treated as PIT-36. The result is dropped, so a code without
// an edition, such as 5 for PIT-36S, writes nothing and the caller is not told.
void WritePitBRXmlV5(int code, char person, char returnKind) {
  WritePitBRXml(FindPitBRXmlEdition(code, returnKind == kPitBRPit36S ? kPitBRPit36S : kPitBRPit36), person);
}
void WritePitBRAttachmentsXmlV5(int code, char returnKind) {
  WritePitBRAttachmentsXml(FindPitBRXmlEdition(code, returnKind == kPitBRPit36S ? kPitBRPit36S : kPitBRPit36));
}
void WritePitBRXmlV6(char person, int pit36l) {
  WritePitBRXml(FindPitBRXmlEdition(6, pit36l ? kPitBRPit36L : kPitBRPit36), person);
}
void WritePitBRAttachmentsXmlV6(int pit36l) {
  WritePitBRAttachmentsXml(FindPitBRXmlEdition(6, pit36l ? kPitBRPit36L : kPitBRPit36));
}
// Unlike the entry for variant 6, this one hands the result back, so the caller can tell -1 from a
// written attachment.
int WritePitBRXmlV7(char person, int pit36l) {
  return WritePitBRXml(FindPitBRXmlEdition(7, pit36l ? kPitBRPit36L : kPitBRPit36), person);
}
int WritePitBRAttachmentsXmlV7(int pit36l) {
  return WritePitBRAttachmentsXml(FindPitBRXmlEdition(7, pit36l ? kPitBRPit36L : kPitBRPit36));
}
void WritePitBRXmlV1To2(int variant, char person) { WritePitBRXml(FindPitBRXmlEdition(variant, kPitBRPit36), person); }
void WritePitBRAttachmentsXmlV1To2(int variant) {
  WritePitBRAttachmentsXml(FindPitBRXmlEdition(variant, kPitBRPit36));
}

namespace {

// One unit's group with the list layout of the variant's edition and the
// prefix of the return kind ('5' a PIT-36S, 'L' a PIT-36L).
void WriteUnitGroup(int variant, char returnKind, DbfField* const set[11]) {
  // The layout is taken from the PIT-36 row for every return kind. That works because the rows of
  // one variant share the same list element, first box and post office setting across the kinds.
  const PitBRXmlEdition* edition = FindPitBRXmlEdition(variant, kPitBRPit36);
  if (!edition) return;
  // A copy, so that changing the prefix for this one group leaves the edition table as it is.
  AttachmentXmlHeader h = edition->header;
  if (returnKind == kPitBRPit36S) h.prefix = Zbr36s;
  if (returnKind == kPitBRPit36L) h.prefix = Zbr36x;
  WritePitBRListGroupXml(h, edition->list, set);
}

}  // namespace

void WritePitBRPartDV1To2(int variant, DbfField* i, DbfField* g, DbfField* fa, DbfField* fb, DbfField* fc,
                          DbfField* fd, DbfField* ca, DbfField* cb, DbfField* fe, DbfField* b, DbfField* e) {
  WritePitBRPartD(variant, i, g, fa, fb, fc, fd, ca, cb, fe, b, e, kPitBRPit36);
}

void WritePitBRPartD(int variant, DbfField* name, DbfField* country, DbfField* province, DbfField* county,
                     DbfField* commune, DbfField* street, DbfField* house, DbfField* flat, DbfField* locality,
                     DbfField* postcode, DbfField* postOffice, char returnKind) {
  // Variants 1 and 2 hold the list in P_D elements. Later variants use P_F and are ignored here,
  // having their own entries below.
  if (variant < 1 || variant > 2) return;
  DbfField* const set[11] = {name, country, province, county, commune, street, house, flat, locality, postcode,
                             postOffice};
  WriteUnitGroup(variant, returnKind, set);
}

void WritePitBRPartF(int variant, DbfField* name, DbfField* country, DbfField* province, DbfField* county,
                     DbfField* commune, DbfField* street, DbfField* house, DbfField* flat, DbfField* locality,
                     DbfField* postcode, DbfField* postOffice, char returnKind) {
  // The limits apply to the code of the edition, so 42 is turned away as well. For code 4 the post
  // office passed in is not written, as that layout has no box for it.
  if (variant < 3 || variant > 5) return;
  DbfField* const set[11] = {name, country, province, county, commune, street, house, flat, locality, postcode,
                             postOffice};
  WriteUnitGroup(variant, returnKind, set);
}

void WritePitBRPartFV6(DbfField* name, DbfField* country, DbfField* province, DbfField* county, DbfField* commune,
                       DbfField* street, DbfField* house, DbfField* flat, DbfField* locality, DbfField* postcode,
                       int pit36l) {
  // Variant 6 has no post office box. The null keeps the set at its eleven places, so the other
  // indexes stay valid, and the group writer does not read it.
  DbfField* const set[11] = {name, country, province, county, commune, street, house, flat, locality, postcode,
                             nullptr};
  WriteUnitGroup(6, pit36l ? kPitBRPit36L : kPitBRPit36, set);
}

void WritePitBRPartFV7(DbfField* name, DbfField* country, DbfField* province, DbfField* county, DbfField* commune,
                       DbfField* street, DbfField* house, DbfField* flat, DbfField* locality, DbfField* postcode,
                       int pit36l) {
  // The same set as for variant 6, but the layout of variant 7 numbers it from P_F82 to P_F91.
  DbfField* const set[11] = {name, country, province, county, commune, street, house, flat, locality, postcode,
                             nullptr};
  WriteUnitGroup(7, pit36l ? kPitBRPit36L : kPitBRPit36, set);
}
