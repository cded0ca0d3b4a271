// The PIT-36L e-declarations: the driver, the writing of the element tables
// and the layouts of the variants with the attachments each embeds.
#include "modules/tax/pit36l/pit36l_xml.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/decl/decl_file.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/xml_writer.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "modules/tax/pit36l/pit36l_record.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "modules/tax/pit36l/pit36l_xml_rows.h"
#include "modules/tax/returns/partner_helpers.h"

using namespace pit36lxml;

namespace {

enum : unsigned {
  kMsgFormCodeTag = 20189,  // KodFormularza with its four attributes
  kMsgSubjectRole = 20198,  // rola="Podatnik"
};

// A name with the prefix "A." is looked up in the continuation row, any other in the return
// itself: "A.O124" reads O124 of the continuation. The null result for a null name lets table rows
// without a field pass through the helpers below.
DbfField* FieldOf(const char* name) {
  if (!name) return nullptr;
  if (std::strncmp(name, "A.", 2) == 0) return Pit36LNextField(name + 2);
  return Pit36LField(name);
}
// An absent field counts as 0, so conditions such as "above zero" are simply not met.
double Value(const char* name) {
  DbfField* f = FieldOf(name);
  return f ? f4double(f) : 0;
}
// Goes straight to Pit36LText without the "A." routing of FieldOf, so pass names of the return's
// own fields.
bool Filled(const char* name) { return !Pit36LText(name).empty(); }
// The field buffer is not a terminated string, so the length is checked first. A position past the
// end reads as a blank, which no marker test accepts.
char CharAt(const char* name, int position) {
  DbfField* f = FieldOf(name);
  return f && static_cast<int>(f4len(f)) > position ? f4ptr(f)[position] : ' ';
}

// Whole numbers are rounded half away from zero before printing, because printf alone would turn
// an exact 2.5 into "2" instead of "3". With a value such as -0.4 and no decimals, rounding leaves
// a negative zero, which the check below turns into "0".
std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, decimals == 0 ? std::round(value) : value);
  // No "-0".
  if (std::strcmp(text, "-0") == 0 || std::strcmp(text, "-0.00") == 0) std::snprintf(text, sizeof text, "%.*f", decimals, 0.0);
  return text;
}
// An absent field falls back to two decimals, so an amount that must be written comes out as
// "0.00".
int DecimalsOf(const char* name) {
  DbfField* f = FieldOf(name);
  return f ? static_cast<int>(f4decimals(f)) : 2;
}
void Put(const char* element, const std::string& text) { XmlString(2, element, text.c_str(), 0); }
// The zero test uses the value rounded to the field's own decimals: 0.004 in a two-decimal field
// is left out unless `always` is set, which writes "0.00".
void PutAmount(const char* element, const char* field, bool always) {
  const double v = Value(field);
  const int decimals = DecimalsOf(field);
  if (!always && ROUND(v, decimals) == 0) return;
  Put(element, Number(v, decimals));
}

// What stays the same for all elements of one document. The column picks the element name within a
// table row, so one table can serve several variants; the purpose is the one WritePit36LXml
// derives from the register's number.
struct Context {
  int column;
  int purpose;  // CelZlozenia
  bool revenueAddition;
};

// Decides whether a table row takes part at all, before its rule looks at the value. The "No"
// conditions accept everything except 'T', a blank included. A condition without a case here
// counts as met, so a new one needs its own case or its element is written unconditionally.
bool Applies(uint8_t when, const Context& c) {
  switch (when) {
    case kCorrection: return c.purpose == 2;
    case kA03: return Pit36LChar("A03") == 'T';
    case kA06: return Pit36LChar("A06") == 'T';
    case kA13No: return Pit36LChar("A13") != 'T';
    case kBusiness: return Value("O01") > 0 || Value("O02") > 0;
    case kSocial: return Value("O10") > 0;
    case kHealth: return Value("O23") > 0;
    case kA10No: return Pit36LChar("A10") != 'T';
    case kA12No: return Pit36LChar("A12") != 'T';
    case kRelief1: return CharAt("B04", 0) == 'T';
    case kRelief2: return CharAt("B04", 1) == 'T';
    case kRelief3: return CharAt("B04", 2) == 'T';
    case kAgriculture: return Value("O05") > 0 || Value("O06") > 0;
    case kLosses: return Value("O09") > 0;
    case kAddition: return Value("O20") > 0;
    case kShare: return Value("O32") > 0;
    case kAccount: return Filled("I10") && Filled("H05");
    case kSwift: return Filled("I10") && Filled("H05") && Filled("G02") && Filled("C01");
    default: return true;
  }
}

// Writes four monthly series, of which the first comes from the return and the others from the
// continuation row. With `first` 84, January fills P_84, P_90, P_96 and P_102, then February P_85,
// P_91 and so on: the order is by month, not by box number. Another first box moves all numbers by
// the same shift.
void WriteMonthly(int first) {
  auto put = [](int box, const std::string& field) {
    char element[12];
    std::snprintf(element, sizeof element, "P_%i", box);
    PutAmount(element, field.c_str(), false);
  };
  const int shift = first - 84;
  for (int m = 1; m <= 6; ++m) {
    put(83 + m + shift, Pit36LFieldName("N", 35 + m));
    put(89 + m + shift, "A." + Pit36LFieldName("N", 117 + m));
    put(95 + m + shift, "A." + Pit36LFieldName("N", 123 + m));
    put(101 + m + shift, "A." + Pit36LFieldName("N", 129 + m));
  }
  // From July the series lie seven boxes apart instead of six: with `first` 84 they start at
  // P_108, P_115, P_122 and P_129. The field numbers of the continuation row make the same jump,
  // so the offsets differ from those of the first half.
  for (int m = 7; m <= 12; ++m) {
    put(101 + m + shift, Pit36LFieldName("N", 35 + m));
    put(108 + m + shift, "A." + Pit36LFieldName("N", 130 + m));
    put(115 + m + shift, "A." + Pit36LFieldName("N", 137 + m));
    put(122 + m + shift, "A." + Pit36LFieldName("N", 144 + m));
  }
  // The seventh box of each block, left free by the loop above: P_108 to P_113 hold six months and
  // P_114 follows them.
  put(114 + shift, "A.N136");
  put(121 + shift, "A.N143");
  put(128 + shift, "A.N150");
  put(135 + shift, "A.N157");
}

// The fields from `from` to `to` of one pool ("N12" to "N35"), the
// elements numbered on from the first; each left out when zero.
void WriteRange(const char* first, const char* from, const char* to) {
  // Strips the trailing digits to get the pool's name, whose length then tells where the number
  // starts in both names. `from` and `to` must therefore belong to the same pool. With "P_20",
  // "N12" and "N35" the loop runs over 24 fields and ends at P_43.
  std::string pool(from);
  while (!pool.empty() && std::isdigit(static_cast<unsigned char>(pool.back()))) pool.pop_back();
  const int start = std::atoi(from + pool.size());
  const int end = std::atoi(to + pool.size());
  int box = std::atoi(first + 2);
  for (int n = start; n <= end; ++n, ++box) {
    char element[12];
    std::snprintf(element, sizeof element, "P_%i", box);
    PutAmount(element, Pit36LFieldName(pool.c_str(), n).c_str(), false);
  }
}

// A null name means that the variant of this column has no such element. After that the condition
// is checked, and last the rule decides on the form of the value; an unknown rule writes nothing.
void WriteElement(const Element& e, const Context& c) {
  const char* name = e.name[c.column];
  if (!name || !Applies(e.when, c)) return;
  switch (e.rule) {
    case kAlways: PutAmount(name, e.field, true); break;
    case kNonZero: PutAmount(name, e.field, false); break;
    case kMark: {
      DbfField* f = FieldOf(e.field);
      // A character field is marked by a leading 'T', a numeric one by a value above zero. An
      // unmarked box is left out rather than written as 0.
      const bool set = f && (f4type(f) == 'C' ? f4len(f) > 0 && f4ptr(f)[0] == 'T' : f4double(f) > 0);
      if (set) Put(name, "1");
      break;
    }
    case kMarkAt1: case kMarkAt2: case kMarkAt3:
      // Turns the rule into a character position, kMarkAt2 into 1 for example, which needs the
      // three rules to stay consecutive in their enum.
      if (CharAt(e.field, e.rule - kMarkAt1) == 'T') Put(name, "1");
      break;
    case kText: XmlField(2, name, FieldOf(e.field), 0); break;
    case kTextOrEmpty: XmlField(2, name, FieldOf(e.field), kXmlEmptyElem); break;
    case kYearOrEmpty:
      // Unlike kWholeNonZero, the element stays in the document when the year is zero, with no
      // content.
      if (std::lround(Value(e.field)) != 0) Put(name, Number(Value(e.field), 0));
      else XmlString(2, name, "", kXmlEmptyElem);
      break;
    case kOne: Put(name, "1"); break;
    // Any character other than '1', a blank included, gives "2".
    case kCorrectionKind: Put(name, CharAt(e.field, 0) == '1' ? "1" : "2"); break;
    case kRevenue:
      // The amounts are added first and formatted once: 1000.00, 250.50 and 100.00 give 1350.50,
      // or 1250.50 in a layout without the addition.
      Put(name, Number(Value("O01") + Value("O68") + (c.revenueAddition ? Value("A.O124") : 0), 2));
      break;
    // Adds before rounding: 10.4 and 10.4 give 21, whereas two rounded parts would give 20.
    case kSumWhole: Put(name, Number(Value(e.field) + Value(e.second), 0)); break;
    case kWhole: Put(name, Number(Value(e.field), 0)); break;
    case kWholeNonZero:
      if (std::lround(Value(e.field)) != 0) Put(name, Number(Value(e.field), 0));
      break;
    case kOneDecimal: Put(name, Number(Value(e.field), 1)); break;
    case kEitherPositive:
      // One of the two boxes is written in every case, the second even when it is zero. A negative
      // first value also leads to the second box; kEitherNonZero below would write it in the
      // first.
      if (Value(e.field) > 0) Put(name, Number(Value(e.field), 0));
      else Put(e.otherName[c.column], Number(Value(e.second), 0));
      break;
    case kEitherNonZero:
      if (Value(e.field) != 0) Put(name, Number(Value(e.field), 0));
      else Put(e.otherName[c.column], Number(Value(e.second), 0));
      break;
    case kEitherPositiveAmount:
      // Same choice as kEitherPositive, but with the decimals of the field instead of whole
      // numbers.
      if (Value(e.field) > 0) PutAmount(name, e.field, true);
      else PutAmount(e.otherName[c.column], e.second, true);
      break;
    case kRange: WriteRange(name, e.field, e.second); break;
    // The element name only carries the first box number, which is read after "P_".
    case kMonthly: WriteMonthly(std::atoi(name + 2)); break;
    case kCountry: {
      const std::string country = Pit36LText(e.field);
      Put(name, CountryCodeOfName(country.c_str(), "PL"));
      break;
    }
    case kAccountNumber: {
      std::string digits = StripBlanksDashesOfField(FieldOf(e.field));
      // Cut after the separators are gone, so that blanks and dashes do not use up the 40
      // characters.
      if (digits.size() > 40) digits.resize(40);
      XmlString(2, name, digits.c_str(), 0);
      break;
    }
    default: break;
  }
}

// ---- the attachments ---------------------------------------------------------------------

long Rec() { return static_cast<long>(Pit36LValue("REC")); }
// Read from the return, not from the working year. The header's year, the file name, the register
// entry and the choice of the PIT/B edition all use it and so agree.
int ReturnYear() { return static_cast<int>(Pit36LValue("L01")); }
// The seek functions answer 0 for "found", while FindAttachmentOfKind is used as a plain truth
// value; keep the two conventions apart when adding a check.
bool HasPitB() { return SeekDeclAttachmentKind('3', Rec()) == 0; }
bool HasPitBR() { return SeekDeclAttachmentKind('8', Rec()) == 0; }
// From 2022 the PIT/BR is written from the main rows of the persons: a
// return whose rows name none has no attachment to open.
bool HasPitBRMainRows() { return HasPitBRMainRow() && HasPitBR(); }
bool HasPitZG() { return FindAttachmentOfKind('b'); }
bool HasPitO() { return SeekDeclAttachment('6', Rec(), 1) == 0; }
bool HasPitWZ() { return FindAttachmentOfKind('a'); }

// The PIT/B editions up to 2018: one attachment per PIT/B row of the
// return, the return's totals in the one whose count is the return's K01;
// the attachment table locked for the walk.  `kind` 'L' PIT-36L, 'S'
// PIT-36LS.
int PitBPerRow(int variant, char kind) {
  // The lock is tried last, so the early return leaves nothing to release. The -1 makes
  // WriteAttachments give up on the document.
  const PitBXmlEdition* edition = FindPitBXmlEdition(variant, kind, ReturnYear());
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!edition || !rows || !LockAttachmentRows()) return -1;
  const int last = static_cast<int>(Pit36LValue("K01"));
  int rc = 0, count = 0;
  // `found` is set once by the seek; after each skip it is MatchAttachmentRow that ends the walk
  // at the first row that no longer belongs. With K01 equal to 3, the third matching row is the
  // one written with the totals.
  for (int found = SeekDeclAttachmentKind('3', Rec()); found == 0 && MatchAttachmentRow('3'); d4skip(rows, 1)) {
    ++count;
    // Leaves the loop instead of returning, so that the lock is released on failure too.
    if (WritePitBXml(edition, 'P', count == last) != 0) {
      rc = -1;
      break;
    }
  }
  UnlockAttachmentRows();
  return rc;
}
// From 2019 one attachment of every PIT/B row, from the first.
int PitBOfRows(int variant) {
  const PitBXmlEdition* edition = FindPitBXmlEdition(variant, 'L', ReturnYear());
  if (!edition || !LockAttachmentRows()) return -1;
  // The result is kept until the rows are unlocked, so a failed writer does not leave the table
  // locked.
  const int rc = WritePitBXml(edition, 'P', false);
  UnlockAttachmentRows();
  return rc;
}
// Up to 2021 the PIT/BR is written from the return's first row.
int PitBRof(int code, char kind) { return WritePitBRXmlOfFirstRow(FindPitBRXmlEdition(code, kind)); }

// The attachment tables hold plain function pointers without arguments, so each edition gets a
// small function that fixes its numbers and form kind.
int PitBV12() { return PitBPerRow(12, 'L'); }
int PitBV13() { return PitBPerRow(13, 'L'); }
int PitBV14() { return PitBPerRow(14, 'L'); }
int PitBV15() { return PitBPerRow(15, 'L'); }
int PitBV16() { return PitBPerRow(16, 'L'); }
int PitBV16S() { return PitBPerRow(16, 'S'); }
int PitBV17() { return PitBOfRows(17); }
int PitBV18() { return PitBOfRows(18); }
int PitBV19() { return PitBOfRows(19); }
int PitBV20() { return WritePitBXmlV20(0, true); }
int PitBV21() { return WritePitBXmlV21(0, true); }
int PitBV21For2024() { return WritePitBXmlV21For2024(0, true); }
int PitBRV1() { return PitBRof(1, kPitBRPit36L); }
int PitBRV2() { return PitBRof(2, kPitBRPit36L); }
int PitBRV3() { return PitBRof(3, kPitBRPit36L); }
int PitBRV3S() { return PitBRof(3, kPitBRPit36LS); }
int PitBRV4() { return PitBRof(4, kPitBRPit36L); }
// The argument is an edition key, not always the form's number: 42 selects the PIT/BR of 2020, as
// 72 and 73 below select the PIT/ZG of 2020 and 2021.
int PitBRV4For2020() { return PitBRof(42, kPitBRPit36L); }
int PitBRV5() { return PitBRof(5, kPitBRPit36L); }
int PitBRV6() {
  WritePitBRAttachmentsXmlV6(1);
  return 0;
}
int PitBRV7() { return WritePitBRAttachmentsXmlV7(1); }
int PitZGV7For2020() { return WritePitZGXmlV7(72, 1); }
int PitZGV7For2021() { return WritePitZGXmlV7(73, 1); }
int PitZGV7For2022() { return WritePitZGXmlV7For2022(1); }
int PitZGV8() { return WritePitZGXmlV8(kRegisterPit36L); }
int PitOV24() { return WritePitOXmlV25(true, false, 24); }
int PitOV25() { return WritePitOXmlV25(true, false, 25); }
int PitOV26() { return WritePitOXmlV26(true, false, 26); }
int PitOV27() { return WritePitOXmlV27(kRegisterPit36L, false); }
int PitOV28() { return WritePitOXmlV28(kRegisterPit36L, false); }
int PitOV29() { return WritePitOXmlV29(kRegisterPit36L, false); }
int PitWZV1() { return WritePitWZXmlV1(1, 1); }
int PitWZV2() { return WritePitWZXmlV2(2, 1, 'P'); }
int PitWZV2For2022() { return WritePitWZXmlV2For2022(1, 'P'); }

// From here on, one table per year's layout. The order of the entries is the order in the file,
// and it is not the same each year: 2020 has the PIT/WZ before the PIT/ZG, 2021 has it last. Each
// check stands beside its writer and runs just before it.
const Pit36LAttachmentWriter kAttachments2013[] = {{HasPitB, PitBV12}};
const Pit36LAttachmentWriter kAttachments2014[] = {{HasPitB, PitBV13}};
const Pit36LAttachmentWriter kAttachments2015[] = {{HasPitB, PitBV14}};
const Pit36LAttachmentWriter kAttachments2016[] = {{HasPitB, PitBV14}, {HasPitBR, PitBRV1}};
const Pit36LAttachmentWriter kAttachments2017[] = {{HasPitB, PitBV15}, {HasPitBR, PitBRV2}};
const Pit36LAttachmentWriter kAttachments2018[] = {{HasPitB, PitBV16}, {HasPitBR, PitBRV3}};
const Pit36LAttachmentWriter kAttachments2018S[] = {{HasPitB, PitBV16S}, {HasPitBR, PitBRV3S}};
const Pit36LAttachmentWriter kAttachments2019[] = {{HasPitB, PitBV17}, {HasPitBR, PitBRV4}, {HasPitO, PitOV24}};
const Pit36LAttachmentWriter kAttachments2020[] = {
    {HasPitB, PitBV18}, {HasPitBR, PitBRV4For2020}, {HasPitWZ, PitWZV1}, {HasPitZG, PitZGV7For2020}, {HasPitO, PitOV25}};
const Pit36LAttachmentWriter kAttachments2021[] = {
    {HasPitB, PitBV19}, {HasPitBR, PitBRV5}, {HasPitZG, PitZGV7For2021}, {HasPitO, PitOV26}, {HasPitWZ, PitWZV2}};
const Pit36LAttachmentWriter kAttachments2022[] = {
    {HasPitB, PitBV20}, {HasPitBRMainRows, PitBRV6}, {HasPitZG, PitZGV7For2022}, {HasPitO, PitOV27}, {HasPitWZ, PitWZV2For2022}};
const Pit36LAttachmentWriter kAttachments2023[] = {
    {HasPitB, PitBV21}, {HasPitBRMainRows, PitBRV7}, {HasPitZG, PitZGV8}, {HasPitO, PitOV28}};
const Pit36LAttachmentWriter kAttachments2024[] = {
    {HasPitB, PitBV21For2024}, {HasPitBRMainRows, PitBRV7}, {HasPitZG, PitZGV8}, {HasPitO, PitOV29}};

// `i` from 0 to 4 gives the numbers 5 to 9 of pool I.
DbfField* Reason(int i) { return Pit36LField(Pit36LFieldName("I", 5 + i).c_str()); }
// An explanation goes out for a correction with at least one filled line; a correction with five
// empty lines gets none.
bool HasOrdZu() {
  if (Pit36LChar("A01") != '2') return false;
  for (int i = 0; i < 5; ++i)
    if (Reason(i) && !FieldIsEmpty(Reason(i))) return true;
  return false;
}

// The attachments and the ORD-ZU; false when a writer gave up.
bool WriteAttachments(const Pit36LXmlLayout& layout) {
  bool open = false;
  // Opens the enclosing element at the first attachment or ORD-ZU, so a return with neither has no
  // empty Zalaczniki. `open` also tells the end of the function whether there is anything to
  // close.
  auto start = [&open] {
    if (!open) XmlElement(1, kXmlOpenTag, "Zalaczniki");
    open = true;
  };
  bool whole = true;
  for (int i = 0; i < layout.attachmentCount && whole; ++i) {
    const Pit36LAttachmentWriter& a = layout.attachments[i];
    if (!a.present()) continue;
    start();
    // Zero and positive results count as success; a negative one ends the loop and also keeps the
    // ORD-ZU from being written.
    whole = a.write() >= 0;
  }
  if (whole && HasOrdZu()) {
    start();
    DbfField* const reasons[5] = {Reason(0), Reason(1), Reason(2), Reason(3), Reason(4)};
    WriteOrdZuXml(layout.ordZuCode, 0, reasons);
  }
  if (open) XmlElement(1, 0, "Zalaczniki");
  return whole;
}

// With the texts rule, each entry up to the terminating 0 becomes a numbered element: 299, 300,
// 302 give Pouczenie1 to Pouczenie3. Otherwise, or when no texts are set, a single Pouczenia with
// the value 1 is written.
void WriteInstructions(const Pit36LXmlLayout& layout) {
  if (layout.instructions != kInstructionTexts || !layout.texts) {
    XmlString(1, "Pouczenia", "1", 0);
    return;
  }
  for (int i = 0; layout.texts[i]; ++i) {
    char element[16];
    std::snprintf(element, sizeof element, "Pouczenie%i", i + 1);
    XmlString(1, element, RcQStr(layout.texts[i]), 0);
  }
}

// Runs as the callback of the registered export and writes header, subject, boxes, instructions
// and attachments in sequence. The variant must have a layout, which WritePit36LXml has checked
// before.
bool WriteDocument(const Pit36LVariant& v, int purpose, const std::string& office) {
  const Pit36LXmlLayout& layout = *v.xml;
  XmlElement(0, kXmlOpenTag, RcQStr(v.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  // The message is a format filled with the four values; the result, name and attributes together,
  // is then passed as the element's name.
  const std::string code = PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode, "PPL", "Z", v.schemaVersion);
  XmlString(2, code.c_str(), v.title, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(v.variant));
  XmlString(2, "WariantFormularza", text, 0);
  XmlString(2, XmlAttrTag("CelZlozenia", "poz=\"P_6\""), purpose == 2 ? "2" : "1", 0);
  std::snprintf(text, sizeof text, "%i", ReturnYear());
  XmlString(2, "Rok", text, 0);
  XmlString(2, "KodUrzedu", office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", MSGID(kMsgSubjectRole)));
  if (layout.plainSubject) {
    WriteOsobaFizycznaXml(2, Pit36LField("D01"), Pit36LField("E01"), Pit36LField("F01"), Pit36LField("DA1"), nullptr,
                          0, 0, PersonIdCheck::kTaxpayerNip);
  } else {
    XmlElement(2, kXmlOpenTag, "OsobaFizyczna");
    // The identifiers are checked before any of the person's elements is written, with the NIP
    // normalised the same way as in the element below.
    CheckPersonId(NipDigits(Pit36LField("D01")), Pit36LField("E01"), Pit36LField("F01"), Pit36LField("DA1"),
                  PersonIdCheck::kTaxpayerNip);
    XmlString(3, NsPrefixEtd("NIP"), NipDigits(Pit36LField("D01")), 0);
    XmlField(3, NsPrefixEtd("ImiePierwsze"), Pit36LField("E01"), kXmlEmptyElem);
    XmlField(3, NsPrefixEtd("Nazwisko"), Pit36LField("F01"), kXmlEmptyElem);
    XmlField(3, NsPrefixEtd("DataUrodzenia"), Pit36LField("DA1"), 0);
    XmlElement(2, 0, "OsobaFizyczna");
  }
  XmlElement(1, 0, "Podmiot1");
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  const Context c{layout.column, purpose, layout.revenueAddition};
  // Rows are written as they stand in the table, so their order there is the order of the elements
  // in the document.
  for (int i = 0; i < layout.elements->count; ++i) WriteElement(layout.elements->rows[i], c);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  // The instructions stand before the attachments unless the layout puts them last; the two
  // opposite tests around WriteAttachments ensure that they appear once.
  if (layout.instructions != kInstructionsLast) WriteInstructions(layout);
  // Returns with the root element still open; false tells the export that the document is not
  // complete.
  if (!WriteAttachments(layout)) return false;
  if (layout.instructions == kInstructionsLast) WriteInstructions(layout);
  XmlElement(0, 0, "Deklaracja");
  return true;
}

// N49 of the return and (`mark`) A18 of its continuation row, each written
// under its record's lock (held already when the caller locked the table).
void StoreExported(long registerRow, bool mark) {
  for (TableBinding* b : {&AnnualReturnsBinding, &ReturnContinuationBinding}) {
    if (b == &ReturnContinuationBinding && !mark) continue;
    DbfTable* t = b->table;
    // Excludes a table that is not open and one without a current record: the number is below 1,
    // or past the record count when the table stands at its end.
    if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) continue;
    const int32_t n = d4recno(t);
    // Remembers whether the record was locked on entry, so that only a lock taken here is released
    // below and the caller's own lock survives.
    const bool held = d4lock_test(t, n) == 1;
    if (!held && set_lock(t, n) != 0) continue;
    if (b == &AnnualReturnsBinding) SetPit36LValue("N49", static_cast<double>(registerRow));
    else SetPit36LNextChar("A18", 'T');
    d4write(t, n);
    // Flushed while the lock is still held, so that others do not get at the record before the
    // change is written out.
    d4flush(t);
    if (!held) d4unlock(t);
  }
}

}  // namespace

namespace {

// Takes the table by reference to keep its array type; passed by value it would decay to a pointer
// and the count would be wrong.
constexpr int N(const auto& table) { return static_cast<int>(sizeof table / sizeof table[0]); }
constexpr const char* kFrom2013 = "Eksport danych od roku 2013.";
constexpr const char* kFrom2017 = "Eksport danych od roku 2017.";
// Message numbers in the order of the instructions. The closing 0 is required, since
// WriteInstructions has no other way to find the end.
const unsigned kTexts2013[] = {299, 300, 302, 0};
const unsigned kTexts2014[] = {295, 302, 0};
const unsigned kTexts2015[] = {296, 302, 0};

}  // namespace

// The layouts up to variant 14 share one element table and take its columns 0 to 4. The last two
// values are the first year that may be exported and the message shown for an earlier one; a null
// message, as from variant 18, switches that check off.
const Pit36LXmlLayout kPit36LXmlV9 = {&kElementsTo2017, 0, false, kAttachments2013, N(kAttachments2013), 2,
                                      kInstructionTexts, kTexts2013, false, false, 2013, kFrom2013};
const Pit36LXmlLayout kPit36LXmlV10 = {&kElementsTo2017, 1, false, kAttachments2014, N(kAttachments2014), 2,
                                       kInstructionTexts, kTexts2014, false, false, 2013, kFrom2013};
const Pit36LXmlLayout kPit36LXmlV11 = {&kElementsTo2017, 2, false, kAttachments2015, N(kAttachments2015), 2,
                                       kInstructionTexts, kTexts2015, true, false, 2013, kFrom2013};
const Pit36LXmlLayout kPit36LXmlV12 = {&kElementsTo2017, 3, false, kAttachments2016, N(kAttachments2016), 3,
                                       kInstructionsFirst, nullptr, false, false, 2013, kFrom2013};
const Pit36LXmlLayout kPit36LXmlV14 = {&kElementsTo2017, 4, false, kAttachments2017, N(kAttachments2017), 3,
                                       kInstructionsFirst, nullptr, false, false, 2013, kFrom2013};
const Pit36LXmlLayout kPit36LXmlV15 = {&kElements2018, 0, false, kAttachments2018, N(kAttachments2018), 3,
                                       kInstructionsFirst, nullptr, false, false, 2017, kFrom2017};
const Pit36LXmlLayout kPit36LSXmlV15 = {&kElements2018, 1, false, kAttachments2018S, N(kAttachments2018S), 3,
                                        kInstructionsFirst, nullptr, false, false, 2017, kFrom2017};
const Pit36LXmlLayout kPit36LXmlV16 = {&kElements2019, 0, false, kAttachments2019, N(kAttachments2019), 3,
                                       kInstructionsFirst, nullptr, false, false, 2017, kFrom2017};
const Pit36LXmlLayout kPit36LXmlV17 = {&kElements2019, 1, false, kAttachments2020, N(kAttachments2020), 34,
                                       kInstructionsLast, nullptr, false, false, 2017, kFrom2017};
const Pit36LXmlLayout kPit36LXmlV18 = {&kElements2021, 0, false, kAttachments2021, N(kAttachments2021), 37,
                                       kInstructionsLast, nullptr, false, false, 0, nullptr};
const Pit36LXmlLayout kPit36LXmlV19 = {&kElementsFrom2022, 1, false, kAttachments2022, N(kAttachments2022), 310,
                                       kInstructionsLast, nullptr, false, true, 0, nullptr};
const Pit36LXmlLayout kPit36LXmlV20For2023 = {&kElementsFrom2022, 0, true, kAttachments2023, N(kAttachments2023),
                                              310, kInstructionsLast, nullptr, false, true, 0, nullptr};
// Differs from the 2023 layout in its attachments alone; the new schema version and namespace come
// from the variant's row.
const Pit36LXmlLayout kPit36LXmlV20For2024 = {&kElementsFrom2022, 0, true, kAttachments2024, N(kAttachments2024),
                                              310, kInstructionsLast, nullptr, false, true, 0, nullptr};

// Joins F01 and E01, cuts the result to 38 characters and puts title, year and version in front.
// Numbers from 100 are reduced by 100, so 102 is shown as 2: "PIT-36L 2023(2) ...". Without a
// variant the title falls back to PIT-36L.
std::string Pit36LXmlFileName(const Pit36LVariant* variant, int year, int number) {
  std::string name = TrimStringsToQStr_(Pit36LText("F01").c_str(), Pit36LText("E01").c_str(), nullptr);
  if (name.size() > 38) name.resize(38);
  return PrintfQStr("%s %i(%i) %s.xml", variant ? variant->title : "PIT-36L", year, number >= 100 ? number - 100 : number,
                    name.c_str());
}

// Makes the checks that can refuse the export first, then asks for the number, writes the file
// through the register and finally stores the register row in the return. Returns 0 when the file
// was written and -1 otherwise; a missing layout gives -1 without a message.
int WritePit36LXml(const Pit36LVariant* variant, int automatic) {
  if (!variant || !variant->xml) return -1;
  XmlPrefixMode = 1;
  const int purpose = Pit36LChar("A01") == '2' ? 2 : 1;
  const int year = ReturnYear();
  if (variant->xml->refusal && year < variant->xml->firstYear) {
    Uwaga(variant->xml->refusal);
    return -1;
  }
  const long office = PartnerNumber("URZ");
  if (office == 0) {
    Uwaga("Brak urzędu skarbowego wspólnika !"_cp);
    return -1;
  }
  // A file without the office's code is refused by the e-filing service:
  // nothing is written.
  const std::string code = PartnerOfficeXmlCode();
  if (code.empty()) {
    Uwaga("Nie znaleziono kodu urzędu skarbowego."_cp);
    return -1;
  }
  // Asked for only after the year and the tax office have been accepted, so a refused export does
  // not get this far. A negative number ends the export.
  const int number = NextExportNumber(variant->registerKind, year, 0, purpose, 1);
  if (number < 0) return -1;
  // What RegisterExport will record: the version, and a correction for
  // every version but the first.
  const int version = number >= 100 ? number - 100 : number;
  // Number 100 gives version 0 and is filed as purpose 1; 101 gives version 1 and is filed as a
  // correction, 2. This value, not A01, goes into CelZlozenia and the correction conditions of the
  // elements.
  const int filed = version != 0 ? 2 : 1;
  const std::string made = Pit36LXmlFileName(variant, year, number);
  // The structure holds a pointer into `made`, and the callback refers to local variables, so it
  // must be used before this function returns.
  DeclFileExport file{number, variant->registerKind, year, 0, automatic, made.c_str(), variant->title,
                      [&] { return WriteDocument(*variant, filed, code); }};
  long row = 0;
  if (WriteRegisteredDeclFile(file, &row) != 0) return -1;
  // A positive row number is needed to link the return to its register entry; with 0 the stored
  // N49 stays as it was.
  if (row > 0) StoreExported(row, variant->xml->exportedMark);
  return 0;
}
