// The PIT-36L e-declaration from 2022: the driver, the element table of
// variants 20 and 19 (one row per element with its number in each) and
// the attachments each layout embeds.
#include "modules/tax/pit36l/pit36l_xml.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/decl/decl_file.h"
#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/export_register.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml_prefix.h"
#include "common/xml_subject.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx.h"
#include "env/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/msgtab.h"
#include "env/qstr.h"
#include "env/screen/msgbox.h"
#include "modules/tax/attachments/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "modules/tax/partners/partner_helpers.h"
#include "modules/tax/pit36l/pit36l_record.h"
#include "modules/tax/pit36l/pit36l_variants.h"

namespace {

enum : unsigned {
  kMsgFormCodeTag = 20189,  // KodFormularza with its four attributes
  kMsgSubjectRole = 20198,  // rola="Podatnik"
};

// How an element takes its value.
enum Rule : uint8_t {
  kAlways,          // the field with its decimals, also zero
  kNonZero,         // the same, left out when zero
  kMark,            // "1" when the field is 'T' (a count: above zero), else nothing
  kMarkAt1,         // "1" when the first, second, third character of the field is 'T'
  kMarkAt2,
  kMarkAt3,
  kText,            // the text, left out when empty
  kOne,             // the text "1"
  kCorrectionKind,  // "1" when the field is '1', else "2"
  kRevenue,         // O01 + O68 (+ O124 in variant 20's numbering), two decimals, always
  kSumWhole,        // the two fields added, whole, always
  kWholeNonZero,    // the field as a whole number, left out when zero
  kOneDecimal,      // the field with one decimal, always
  kEitherPositive,  // the first element with the field when it is above zero, else the second with `second`; whole
  kEitherNonZero,   // the first element with the field when it is not zero, else the second with `second`; whole
  kMonthly,         // the monthly table K from the first element's number
  kCountry,         // the country code of the named country
  kAccountNumber,   // the digits of the account number, at most 40 characters
};

// When an element is written.
enum When : uint8_t {
  kEvery,
  kCorrection,  // CelZlozenia 2
  kA03,         // A03 'T'
  kA10No,       // A10 not 'T'
  kA12No,
  kRelief1,     // the characters of B04
  kRelief2,
  kRelief3,
  kAgriculture,  // O05 or O06 above zero
  kLosses,       // O09 above zero
  kAddition,     // O20 above zero
  kShare,        // O32 above zero
  kAccount,      // I10 and H05 filled
  kSwift,        // kAccount, G02 and C01 filled
};

// One element: its name in variant 20's and in variant 19's numbering
// (null: not in that numbering), the rule, the condition and the fields
// ("A." names a field of the continuation row).
struct Element {
  const char* name[2];
  uint8_t rule;
  uint8_t when;
  const char* field;
  const char* second = nullptr;
  const char* otherName[2] = {nullptr, nullptr};  // kEither*: the second element
};

const Element kElements[] = {
    {{"P_7", "P_7"}, kCorrectionKind, kCorrection, "A14"},
    {{"P_11", "P_11"}, kOne, kA03, nullptr},
    {{"P_21", "P_21"}, kAlways, kA03, "L02"},
    {{"P_12", "P_12"}, kMark, kEvery, "A05"},
    {{"P_13", "P_13"}, kMark, kEvery, "A09"},
    {{"P_14", "P_14"}, kMark, kEvery, "A10"},
    {{"P_15", "P_15"}, kMark, kA10No, "A11"},
    {{"P_16", "P_16"}, kMark, kEvery, "A02"},
    {{"P_17", "P_17"}, kMark, kEvery, "A12"},
    {{"P_18", "P_18"}, kMark, kA12No, "A13"},
    {{"P_19", "P_19"}, kMark, kEvery, "A16"},
    {{"P_20", "P_20"}, kMark, kEvery, "A08"},
    {{"P_22", "P_22"}, kMarkAt1, kEvery, "B04"},
    {{"P_23", "P_23"}, kAlways, kRelief1, "O70"},
    {{"P_24", "P_24"}, kMarkAt2, kEvery, "B04"},
    {{"P_25", "P_25"}, kAlways, kRelief2, "O71"},
    {{"P_26", "P_26"}, kMarkAt3, kEvery, "B04"},
    {{"P_27", "P_27"}, kAlways, kRelief3, "O25"},
    {{"P_28", "P_28"}, kRevenue, kEvery, nullptr},
    {{"P_29", "P_29"}, kNonZero, kEvery, "O02"},
    {{"P_30", "P_30"}, kAlways, kEvery, "O03"},
    {{"P_31", "P_31"}, kNonZero, kEvery, "O04"},
    {{"P_32", "P_32"}, kSumWhole, kEvery, "N01", "O69"},
    {{"P_33", "P_33"}, kAlways, kAgriculture, "O05"},
    {{"P_34", "P_34"}, kNonZero, kAgriculture, "O06"},
    {{"P_35", "P_35"}, kAlways, kAgriculture, "O07"},
    {{"P_36", "P_36"}, kNonZero, kAgriculture, "O08"},
    {{"P_37", "P_37"}, kAlways, kAgriculture, "N02"},
    {{"P_38", "P_38"}, kText, kLosses, "I01"},
    {{"P_39", "P_39"}, kAlways, kLosses, "O09"},
    {{"P_40", "P_40"}, kNonZero, kEvery, "O10"},
    {{"P_41", "P_41"}, kNonZero, kEvery, "O36"},
    {{"P_42", "P_42"}, kNonZero, kEvery, "O31"},
    {{"P_43", "P_43"}, kNonZero, kEvery, "O43"},
    {{"P_44", "P_44"}, kNonZero, kEvery, "O44"},
    {{"P_45", "P_45"}, kNonZero, kEvery, "O45"},
    {{"P_46", "P_46"}, kNonZero, kEvery, "O47"},
    {{"P_47", "P_47"}, kNonZero, kEvery, "O39"},
    {{"P_48", "P_48"}, kNonZero, kEvery, "O46"},
    {{"P_49", "P_49"}, kNonZero, kEvery, "O11"},
    {{"P_50", "P_50"}, kNonZero, kEvery, "O12"},
    {{"P_51", "P_51"}, kNonZero, kEvery, "O13"},
    {{"P_52", "P_52"}, kNonZero, kEvery, "O14"},
    {{"P_53", "P_53"}, kNonZero, kEvery, "O15"},
    {{"P_54", "P_54"}, kNonZero, kEvery, "O16"},
    {{"P_55", "P_55"}, kNonZero, kEvery, "O17"},
    {{"P_56", "P_56"}, kNonZero, kEvery, "O49"},
    {{"P_57", "P_57"}, kNonZero, kEvery, "O54"},
    {{"P_58", "P_58"}, kNonZero, kEvery, "O55"},
    {{"P_59", "P_59"}, kNonZero, kEvery, "O56"},
    {{"P_60", "P_60"}, kNonZero, kEvery, "O57"},
    {{"P_61", "P_61"}, kNonZero, kEvery, "O58"},
    {{"P_62", "P_62"}, kNonZero, kEvery, "O59"},
    {{"P_63", "P_63"}, kNonZero, kEvery, "O60"},
    {{"P_64", "P_64"}, kNonZero, kEvery, "O61"},
    {{"P_65", "P_65"}, kNonZero, kEvery, "O62"},
    {{"P_66", "P_66"}, kAlways, kEvery, "O63"},
    {{"P_67", "P_67"}, kNonZero, kEvery, "O64"},
    {{"P_68", "P_68"}, kNonZero, kEvery, "O65"},
    {{"P_69", "P_69"}, kAlways, kEvery, "O66"},
    {{"P_70", "P_70"}, kNonZero, kEvery, "O33"},
    {{"P_71", "P_71"}, kAlways, kEvery, "O34"},
    {{nullptr, "P_72"}, kAlways, kEvery, "O18"},
    {{"P_72", "P_73"}, kAlways, kEvery, "N03"},
    {{"P_73", "P_74"}, kAlways, kEvery, "O19"},
    {{"P_74", "P_75"}, kText, kAddition, "I11"},
    {{"P_75", "P_76"}, kNonZero, kEvery, "O20"},
    {{"P_76", "P_77"}, kNonZero, kEvery, "O21"},
    {{"P_77", "P_78"}, kAlways, kEvery, "O22"},
    {{"P_78", "P_79"}, kNonZero, kEvery, "O35"},
    {{"P_79", "P_80"}, kAlways, kEvery, "O24"},
    {{"P_80", "P_81"}, kAlways, kEvery, "N04"},
    {{"P_81", "P_82"}, kWholeNonZero, kEvery, "O26"},
    {{"P_82", "P_83"}, kEitherPositive, kEvery, "O27", "O28", {"P_83", "P_84"}},
    {{"P_84", "P_85"}, kMonthly, kEvery, nullptr},
    {{"P_136", "P_137"}, kNonZero, kEvery, "A.N158"},
    {{"P_137", "P_138"}, kNonZero, kEvery, "A.N159"},
    {{"P_138", "P_139"}, kNonZero, kEvery, "O37"},
    {{"P_139", "P_140"}, kNonZero, kEvery, "O29"},
    {{"P_140", "P_141"}, kNonZero, kEvery, "O30"},
    {{"P_141", "P_142"}, kNonZero, kEvery, "O38"},
    {{"P_142", "P_143"}, kNonZero, kEvery, "N07"},
    {{"P_143", "P_144"}, kNonZero, kEvery, "O23"},
    {{"P_145", "P_146"}, kEitherNonZero, kEvery, "O41", "O40", {"P_144", "P_145"}},
    {{"P_146", "P_147"}, kNonZero, kEvery, "N12"},
    {{"P_147", "P_148"}, kNonZero, kEvery, "N13"},
    {{"P_148", "P_149"}, kNonZero, kEvery, "N14"},
    {{"P_149", "P_150"}, kNonZero, kEvery, "N15"},
    {{"P_150", "P_151"}, kNonZero, kEvery, "N16"},
    {{"P_151", "P_152"}, kNonZero, kEvery, "N17"},
    {{"P_152", "P_153"}, kNonZero, kEvery, "N18"},
    {{"P_153", "P_154"}, kNonZero, kEvery, "N19"},
    {{"P_154", "P_155"}, kNonZero, kEvery, "N20"},
    {{"P_155", "P_156"}, kNonZero, kEvery, "N21"},
    {{"P_156", "P_157"}, kNonZero, kEvery, "N22"},
    {{"P_157", "P_158"}, kNonZero, kEvery, "N23"},
    {{"P_158", "P_159"}, kNonZero, kEvery, "N24"},
    {{"P_159", "P_160"}, kNonZero, kEvery, "N25"},
    {{"P_160", "P_161"}, kNonZero, kEvery, "N26"},
    {{"P_161", "P_162"}, kNonZero, kEvery, "N27"},
    {{"P_162", "P_163"}, kNonZero, kEvery, "N28"},
    {{"P_163", "P_164"}, kNonZero, kEvery, "N29"},
    {{"P_164", "P_165"}, kNonZero, kEvery, "N30"},
    {{"P_165", "P_166"}, kNonZero, kEvery, "N31"},
    {{"P_166", "P_167"}, kNonZero, kEvery, "N32"},
    {{"P_167", "P_168"}, kNonZero, kEvery, "N33"},
    {{"P_168", "P_169"}, kNonZero, kEvery, "N34"},
    {{"P_169", "P_170"}, kNonZero, kEvery, "N35"},
    {{"P_170", "P_171"}, kNonZero, kEvery, "O42"},
    {{"P_171", "P_172"}, kText, kShare, "F05"},
    {{"P_172", "P_173"}, kOneDecimal, kShare, "O32"},
    {{"P_173", "P_174"}, kText, kShare, "I04"},
    {{"P_174", "P_175"}, kMark, kShare, "A04"},
    {{"P_175", "P_176"}, kText, kEvery, "I02"},
    {{"P_176", "P_177"}, kMark, kEvery, "K01"},
    {{"P_179", "P_180"}, kMark, kEvery, "K04"},
    {{"P_178", "P_179"}, kNonZero, kEvery, "K03"},
    {{"P_183", "P_184"}, kMark, kEvery, "K10"},
    {{nullptr, "P_187"}, kMark, kEvery, "K06"},
    {{"P_187", "P_189"}, kText, kAccount, "I10"},
    {{"P_188A", "P_190A"}, kCountry, kSwift, "G02"},
    {{"P_190_2", "P_192_2"}, kText, kSwift, "C01"},
    {{"P_189", "P_191"}, kText, kAccount, "B02"},
    {{"P_190_1", "P_192_1"}, kAccountNumber, kAccount, "H05"},
    {{"P_191", "P_193"}, kMark, kEvery, "A07"},
};

DbfField* FieldOf(const char* name) {
  if (!name) return nullptr;
  if (std::strncmp(name, "A.", 2) == 0) return Pit36LNextField(name + 2);
  return Pit36LField(name);
}
double Value(const char* name) {
  DbfField* f = FieldOf(name);
  return f ? f4double(f) : 0;
}
bool Filled(const char* name) { return !Pit36LText(name).empty(); }
char CharAt(const char* name, int position) {
  DbfField* f = FieldOf(name);
  return f && static_cast<int>(f4len(f)) > position ? f4ptr(f)[position] : ' ';
}

std::string Number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, decimals == 0 ? std::round(value) : value);
  // No "-0".
  if (std::strcmp(text, "-0") == 0 || std::strcmp(text, "-0.00") == 0) std::snprintf(text, sizeof text, "%.*f", decimals, 0.0);
  return text;
}
int DecimalsOf(const char* name) {
  DbfField* f = FieldOf(name);
  return f ? static_cast<int>(f4decimals(f)) : 2;
}
void Put(const char* element, const std::string& text) { XmlString(2, element, text.c_str(), 0); }
void PutAmount(const char* element, const char* field, bool always) {
  const double v = Value(field);
  const int decimals = DecimalsOf(field);
  if (!always && ROUND(v, decimals) == 0) return;
  Put(element, Number(v, decimals));
}

struct Context {
  int numbering;
  int purpose;  // CelZlozenia
};

bool Applies(uint8_t when, const Context& c) {
  switch (when) {
    case kCorrection: return c.purpose == 2;
    case kA03: return Pit36LChar("A03") == 'T';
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
  for (int m = 7; m <= 12; ++m) {
    put(101 + m + shift, Pit36LFieldName("N", 35 + m));
    put(108 + m + shift, "A." + Pit36LFieldName("N", 130 + m));
    put(115 + m + shift, "A." + Pit36LFieldName("N", 137 + m));
    put(122 + m + shift, "A." + Pit36LFieldName("N", 144 + m));
  }
  put(114 + shift, "A.N136");
  put(121 + shift, "A.N143");
  put(128 + shift, "A.N150");
  put(135 + shift, "A.N157");
}

void WriteElement(const Element& e, const Context& c) {
  const char* name = e.name[c.numbering];
  if (!name || !Applies(e.when, c)) return;
  switch (e.rule) {
    case kAlways: PutAmount(name, e.field, true); break;
    case kNonZero: PutAmount(name, e.field, false); break;
    case kMark: {
      DbfField* f = FieldOf(e.field);
      const bool set = f && (f4type(f) == 'C' ? f4len(f) > 0 && f4ptr(f)[0] == 'T' : f4double(f) > 0);
      if (set) Put(name, "1");
      break;
    }
    case kMarkAt1: case kMarkAt2: case kMarkAt3:
      if (CharAt(e.field, e.rule - kMarkAt1) == 'T') Put(name, "1");
      break;
    case kText: XmlField(2, name, FieldOf(e.field), 0); break;
    case kOne: Put(name, "1"); break;
    case kCorrectionKind: Put(name, CharAt(e.field, 0) == '1' ? "1" : "2"); break;
    case kRevenue:
      Put(name, Number(Value("O01") + Value("O68") + (c.numbering == 0 ? Value("A.O124") : 0), 2));
      break;
    case kSumWhole: Put(name, Number(Value(e.field) + Value(e.second), 0)); break;
    case kWholeNonZero:
      if (std::lround(Value(e.field)) != 0) Put(name, Number(Value(e.field), 0));
      break;
    case kOneDecimal: Put(name, Number(Value(e.field), 1)); break;
    case kEitherPositive:
      if (Value(e.field) > 0) Put(name, Number(Value(e.field), 0));
      else Put(e.otherName[c.numbering], Number(Value(e.second), 0));
      break;
    case kEitherNonZero:
      if (Value(e.field) != 0) Put(name, Number(Value(e.field), 0));
      else Put(e.otherName[c.numbering], Number(Value(e.second), 0));
      break;
    case kMonthly: WriteMonthly(std::atoi(name + 2)); break;
    case kCountry: {
      const std::string country = Pit36LText(e.field);
      Put(name, CountryCodeOfName(country.c_str(), "PL"));
      break;
    }
    case kAccountNumber: {
      std::string digits = StripBlanksDashesOfField(FieldOf(e.field));
      if (digits.size() > 40) digits.resize(40);
      XmlString(2, name, digits.c_str(), 0);
      break;
    }
    default: break;
  }
}

// ---- the attachments ---------------------------------------------------------------------

long Rec() { return static_cast<long>(Pit36LValue("REC")); }
bool HasPitB() { return SeekDeclAttachmentKind('3', Rec()) == 0; }
bool HasPitBR() { return SeekDeclAttachmentKind('8', Rec()) == 0; }
bool HasPitZG() { return FindAttachmentOfKind('b'); }
bool HasPitO() { return SeekDeclAttachment('6', Rec(), 1) == 0; }
bool HasPitWZ() { return FindAttachmentOfKind('a'); }

int PitBV21() { return WritePitBXmlV21(0, true); }
int PitBV21For2024() { return WritePitBXmlV21For2024(0, true); }
int PitBV20() { return WritePitBXmlV20(0, true); }
int PitBRV7() { return WritePitBRAttachmentsXmlV7(1); }
int PitBRV6() {
  WritePitBRAttachmentsXmlV6(1);
  return 0;
}
int PitZGV8() { return WritePitZGXmlV8(kRegisterPit36L); }
int PitZGV7For2022() { return WritePitZGXmlV7For2022(1); }
int PitOV28() { return WritePitOXmlV28(kRegisterPit36L, false); }
int PitOV29() { return WritePitOXmlV29(kRegisterPit36L, false); }
int PitWZV2For2022() { return WritePitWZXmlV2For2022(1, 'P'); }

const Pit36LAttachmentWriter kAttachments2023[] = {
    {HasPitB, PitBV21}, {HasPitBR, PitBRV7}, {HasPitZG, PitZGV8}, {HasPitO, PitOV28}};
const Pit36LAttachmentWriter kAttachments2024[] = {
    {HasPitB, PitBV21For2024}, {HasPitBR, PitBRV7}, {HasPitZG, PitZGV8}, {HasPitO, PitOV29}};
// The PIT/O attachment of 2022 for this form has no writer yet: it is not
// embedded.
const Pit36LAttachmentWriter kAttachments2022[] = {
    {HasPitB, PitBV20}, {HasPitBR, PitBRV6}, {HasPitZG, PitZGV7For2022}, {HasPitWZ, PitWZV2For2022}};

DbfField* Reason(int i) { return Pit36LField(Pit36LFieldName("I", 5 + i).c_str()); }
bool HasOrdZu() {
  if (Pit36LChar("A01") != '2') return false;
  for (int i = 0; i < 5; ++i)
    if (Reason(i) && !FieldIsEmpty(Reason(i))) return true;
  return false;
}

// The attachments and the ORD-ZU; false when a writer gave up.
bool WriteAttachments(const Pit36LXmlLayout& layout) {
  bool open = false;
  auto start = [&open] {
    if (!open) XmlElement(1, kXmlOpenTag, "Zalaczniki");
    open = true;
  };
  bool whole = true;
  for (int i = 0; i < layout.attachmentCount && whole; ++i) {
    const Pit36LAttachmentWriter& a = layout.attachments[i];
    if (!a.present()) continue;
    start();
    whole = a.write() >= 0;
  }
  if (whole && HasOrdZu()) {
    start();
    DbfField* const reasons[5] = {Reason(0), Reason(1), Reason(2), Reason(3), Reason(4)};
    WriteOrdZuXml(310, 0, reasons);
  }
  if (open) XmlElement(1, 0, "Zalaczniki");
  return whole;
}

bool WriteDocument(const Pit36LVariant& v, int purpose, const std::string& office) {
  const Pit36LXmlLayout& layout = *v.xml;
  XmlElement(0, kXmlOpenTag, RcQStr(v.rootMessage));
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string code = PrintfQStr(MSGID(kMsgFormCodeTag), v.systemCode, "PPL", "Z", v.schemaVersion);
  XmlString(2, code.c_str(), v.title, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%i", v.variant);
  XmlString(2, "WariantFormularza", text, 0);
  XmlString(2, XmlAttrTag("CelZlozenia", "poz=\"P_6\""), purpose == 2 ? "2" : "1", 0);
  std::snprintf(text, sizeof text, "%i", static_cast<int>(Pit36LValue("L01")));
  XmlString(2, "Rok", text, 0);
  XmlString(2, "KodUrzedu", office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", MSGID(kMsgSubjectRole)));
  XmlElement(2, kXmlOpenTag, "OsobaFizyczna");
  XmlString(3, NsPrefixEtd("NIP"), StripBlanksDashesOfField(Pit36LField("D01")), 0);
  XmlField(3, NsPrefixEtd("ImiePierwsze"), Pit36LField("E01"), kXmlEmptyElem);
  XmlField(3, NsPrefixEtd("Nazwisko"), Pit36LField("F01"), kXmlEmptyElem);
  XmlField(3, NsPrefixEtd("DataUrodzenia"), Pit36LField("DA1"), 0);
  XmlElement(2, 0, "OsobaFizyczna");
  XmlElement(1, 0, "Podmiot1");
  XmlElement(1, kXmlOpenTag, "PozycjeSzczegolowe");
  const Context c{layout.numbering, purpose};
  for (const Element& e : kElements) WriteElement(e, c);
  XmlElement(1, 0, "PozycjeSzczegolowe");
  if (!WriteAttachments(layout)) return false;
  XmlString(1, "Pouczenia", "1", 0);
  XmlElement(0, 0, "Deklaracja");
  return true;
}

// The XML code of the partner's tax office; empty when the office or its
// code is not in the table.
std::string OfficeCode(long office) {
  DbfTable* t = TaxOfficesBinding.table;
  if (!t) return {};
  if (TaxOfficesBinding.tags[0]) d4tag_select(t, TaxOfficesBinding.tags[0]);
  if (d4seek_double(t, static_cast<double>(office)) != 0) return {};
  DbfField* xml = BoundField(&TaxOfficesBinding, "XML");
  return xml ? std::string(FldQStr(xml, kQsTrimLeft | kQsTrimRight)) : std::string();
}

// N49 of the return and A18 of its continuation row, each written under
// its record's lock (held already when the caller locked the table).
void StoreExported(long registerRow) {
  for (TableBinding* b : {&AnnualReturnsBinding, &ReturnContinuationBinding}) {
    DbfTable* t = b->table;
    if (!t || d4recno(t) < 1 || d4recno(t) > d4reccount(t)) continue;
    const int32_t n = d4recno(t);
    const bool held = d4lock_test(t, n) == 1;
    if (!held && set_lock(t, n) != 0) continue;
    if (b == &AnnualReturnsBinding) SetPit36LValue("N49", static_cast<double>(registerRow));
    else SetPit36LNextChar("A18", 'T');
    d4write(t, n);
    d4flush(t);
    if (!held) d4unlock(t);
  }
}

}  // namespace

const Pit36LXmlLayout kPit36LXmlV19 = {1, kAttachments2022, 4};
const Pit36LXmlLayout kPit36LXmlV20For2023 = {0, kAttachments2023, 4};
const Pit36LXmlLayout kPit36LXmlV20For2024 = {0, kAttachments2024, 4};

std::string Pit36LXmlFileName(const Pit36LVariant* variant, int year, int number) {
  std::string name = TrimStringsToQStr_(Pit36LText("F01").c_str(), Pit36LText("E01").c_str(), nullptr);
  if (name.size() > 38) name.resize(38);
  return PrintfQStr("%s %i(%i) %s.xml", variant ? variant->title : "PIT-36L", year, number >= 100 ? number - 100 : number,
                    name.c_str());
}

int WritePit36LXml(const Pit36LVariant* variant, int automatic) {
  if (!variant || !variant->xml) return -1;
  XmlPrefixMode = 1;
  const int purpose = Pit36LChar("A01") == '2' ? 2 : 1;
  const int year = static_cast<int>(Pit36LValue("L01"));
  const long office = PartnerNumber("URZ");
  if (office == 0) {
    Uwaga("Brak urzędu skarbowego wspólnika !"_cp);
    return -1;
  }
  // A file without the office's code is refused by the e-filing service:
  // nothing is written.
  const std::string code = OfficeCode(office);
  if (code.empty()) {
    Uwaga("Nie znaleziono kodu urzędu skarbowego."_cp);
    return -1;
  }
  const int number = NextExportNumber(variant->registerKind, year, 0, purpose, 1);
  if (number < 0) return -1;
  // What RegisterExport will record: the version, and a correction for
  // every version but the first.
  const int version = number >= 100 ? number - 100 : number;
  const int filed = version != 0 ? 2 : 1;
  const std::string made = Pit36LXmlFileName(variant, year, number);
  DeclFileExport file{number, variant->registerKind, year, 0, automatic, made.c_str(), variant->title,
                      [&] { return WriteDocument(*variant, filed, code); }};
  long row = 0;
  if (WriteRegisteredDeclFile(file, &row) != 0) return -1;
  if (row > 0) StoreExported(row);
  return 0;
}
