/*
 * Turns the current PIT-38 return into an XML declaration by describing the form to the annual
 * returns' shared writer. WritePit38Xml picks the variant by the return's year, fills a
 * Pit36Variant with the box map and the rule set, and hands it to WritePit36Xml. The map tells
 * which field or pair of fields stands behind a box; the rules from Positions tell when and how a
 * box is written. Subjects, Tail and Attachments are callbacks for the parts that are not plain
 * boxes. They read the fields of the current record through R, so the list must stand on the right
 * return before the call.
 */
#include "modules/tax/pit38/pit38_xml.h"

#include <array>
#include <string>

#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit36_address_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "modules/tax/pit38/pit38_return.h"
#include "modules/tax/pit38/pit38_variants.h"
#include "modules/tax/returns/pit/pit36_boxes.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/pit/pit36_xml.h"

namespace {

constexpr const char* kEtd2022 = "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/";
constexpr int kIndent = 2;
constexpr int kOrdZu3 = 310;
constexpr unsigned kMsgSubjectRole = 20198;  // rola="Podatnik"

// A null pool means "no field"; Box tests it to tell a single field from a pair.
constexpr Pit36FieldRef kNone = {kPit36Return, nullptr, 0};
constexpr Pit36FieldRef F(const char* pool, int n) { return {kPit36Return, pool, static_cast<int16_t>(n)}; }
// A second field turns the box into a sum: Box(20, F("O", 1)) takes one field, while box 22 adds O
// 3 and O 27.
constexpr Pit36Box Box(int n, Pit36FieldRef f, Pit36FieldRef second = kNone) {
  return {static_cast<int16_t>(n), "", ' ', second.pool ? kPit36BoxSum : kPit36BoxField, f, second, 0, nullptr};
}

// The boxes of the form: section C and D (20-33), E and F (34-43), G
// (44-50), the monthly flat-rate tax (51-62), I to L (63-69), the card (74).
constexpr Pit36Box kBoxes[] = {
    {7, "", ' ', kPit36BoxField, F("A", 5), kNone, 0, nullptr},
    Box(20, F("O", 1)), Box(21, F("O", 2)), Box(22, F("O", 3), F("O", 27)), Box(23, F("O", 4)),
    Box(24, F("O", 5)), Box(25, F("O", 6)), Box(26, F("O", 7)), Box(27, F("O", 8)), Box(28, F("O", 9)),
    Box(29, F("N", 1)), Box(30, F("M", 1)), Box(31, F("O", 10)), Box(32, F("O", 11), F("O", 28)),
    Box(33, F("N", 2)), Box(34, F("O", 12), F("O", 29)), Box(35, F("O", 13)), Box(36, F("O", 14)),
    Box(37, F("O", 15)), Box(38, F("O", 16)), Box(39, F("N", 3)), Box(40, F("M", 2)), Box(41, F("O", 17)),
    Box(42, F("O", 18), F("O", 30)), Box(43, F("N", 4)), Box(44, F("O", 19)), Box(45, F("O", 20)),
    Box(46, F("O", 21)), Box(47, F("O", 22)), Box(48, F("N", 5)), Box(49, F("O", 23)), Box(50, F("O", 24)),
    Box(51, F("N", 6)), Box(52, F("N", 7)), Box(53, F("N", 8)), Box(54, F("N", 9)), Box(55, F("N", 10)),
    Box(56, F("N", 11)), Box(57, F("N", 12)), Box(58, F("N", 13)), Box(59, F("N", 14)), Box(60, F("N", 15)),
    Box(61, F("N", 16)), Box(62, F("N", 17)), Box(63, F("O", 25)), Box(64, F("F", 6)), Box(65, F("O", 26)),
    Box(66, F("I", 1)), Box(67, F("A", 6)), Box(68, F("I", 2)), Box(69, F("K", 1)), Box(74, F("A", 7)),
};
// The count comes from the array itself, so a box added above needs no other change here.
const Pit36BoxMap kMap = {kBoxes, static_cast<int16_t>(std::size(kBoxes))};

using Rule = Pit36XmlRule;
constexpr uint8_t kZ = kXmlRuleSkipZero, kA = kXmlRuleAlways, kX = kXmlRuleChoice1, kV = kXmlRuleChoice2,
                  kTwo = kXmlRuleTwo;

// Filled during compilation. Positions uses 51 of the 64 slots; a 65th rule would stop the build,
// because indexing past the array is not allowed in a constant expression.
struct Table {
  std::array<Rule, 64> rules{};
  int count = 0;
  constexpr void Box(int box, uint8_t kind, uint8_t when = kXmlWhenAlways, int16_t on = 0) {
    Rule& r = rules[static_cast<std::size_t>(count++)];
    r.box = static_cast<int16_t>(box);
    r.kind = kind;
    r.when = when;
    // The box whose value the condition looks at, which need not be the box being written.
    r.boxes[0] = on;
  }
};

constexpr Table Positions() {
  Table t;
  t.Box(7, kV, kXmlWhenCorrection);
  t.Box(20, kA);
  t.Box(21, kA);
  t.Box(22, kTwo);
  for (int n : {23, 24, 25}) t.Box(n, kA);
  // Boxes 26 and 27 exclude each other, and both conditions look at box 27: with 500 in it 27 is
  // written and 26 left out, with 0 it is the other way round. Boxes 49 and 50 form the same kind
  // of pair around box 50.
  t.Box(26, kA, kXmlWhenAllZero, 27);
  t.Box(27, kA, kXmlWhenAnyPositive, 27);
  t.Box(28, kZ);
  for (int n : {29, 30, 31}) t.Box(n, kA);
  t.Box(32, kZ);
  t.Box(33, kZ);
  t.Box(34, kTwo);
  for (int n : {35, 36, 37, 38}) t.Box(n, kZ);
  for (int n : {39, 40, 41}) t.Box(n, kA);
  for (int n = 42; n <= 48; ++n) t.Box(n, kZ);
  t.Box(49, kA, kXmlWhenAllZero, 50);
  t.Box(50, kA, kXmlWhenAnyPositive, 50);
  for (int n = 51; n <= 63; ++n) t.Box(n, kZ);
  // The 1.5 % for an organisation.
  for (int n : {64, 65, 66}) t.Box(n, kA, kXmlWhenAnyPositive, 65);
  // A choice and not an amount, yet tied to box 65 like boxes 64 to 66: without a positive amount
  // there, none of the four is written. Box 68 below does not depend on it.
  t.Box(67, kX, kXmlWhenAnyPositive, 65);
  t.Box(68, kA);
  // Box 74 is in the map but has no rule here, because Tail writes P_74 itself.
  t.Box(69, kZ);
  return t;
}
constexpr Table kPositions = Positions();

DbfField* R(const char* name) { return Pit36Field(kPit36Return, name); }
// A missing or empty field gives a blank, so comparing the result with a code simply fails.
char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
// A missing field gives the same empty string as a blank one, so the tests for "given" below need
// no null check.
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
// The number goes out without its separators, cut to 40 characters at most.
void Digits(const char* name, DbfField* f) {
  std::string digits = StripBlanksDashesOfField(f);
  if (digits.size() > 40) digits.resize(40);
  XmlString(kIndent, name, digits.c_str(), 0);
}

// The refund account (with the holder and the account number given; the
// bank's country and SWIFT code only both given) and the Large Family Card.
void Tail(const Pit36XmlRun&) {
  if (!Trimmed(R("G02")).empty() && !Trimmed(R("H03")).empty()) {
    XmlField(kIndent, "P_70", R("G02"), 0);
    // Half a pair is dropped: a country without a SWIFT code, or the reverse, writes neither
    // element, but the account number below still goes out.
    if (!Trimmed(R("F07")).empty() && !Trimmed(R("C03")).empty()) {
      const std::string country = QuickStr(Trimmed(R("F07")).c_str(), -1, kQsUpper);
      XmlString(kIndent, "P_71A", CountryCodeOfName(country.c_str(), nullptr), 0);
      XmlField(kIndent, "P_73_2", R("C03"), 0);
    }
    Digits("P_72", R("B03"));
    Digits("P_73_1", R("H03"));
  }
  // Outside the account's condition, so the card is handled for a return without a refund account
  // too.
  XmlFldWybor1(kIndent, "P_74", R("A07"), 0, 1);
}

void Subjects(const Pit36XmlRun&) {
  XmlElement(1, kXmlOpenTag, XmlAttrTag("Podmiot1", RcQStr(kMsgSubjectRole)));
  XmlElement(2, kXmlOpenTag, "OsobaFizyczna");
  WritePersonIdXml(3, R("D01"), R("E01"), R("F01"), R("DA1"), PersonIdCheck::kTaxpayer);
  // The person closes before the address starts, which makes the address a sibling of
  // OsobaFizyczna inside Podmiot1.
  XmlElement(2, 0, "OsobaFizyczna");
  WritePit38AddressXml(2, R("G01"), R("E02"), R("F02"), R("F03"), R("F04"), R("C01"), R("C02"), R("F05"), R("B02"));
  XmlElement(1, 0, "Podmiot1");
}

// The PIT/ZG attachments, then the ORD-ZU of a correction with its reasons.
bool Attachments(const Pit36XmlRun&) {
  if (FindAttachmentOfKind(kPit38PitZG)) {
    OpenPit36XmlAttachments();
    // A failed PIT/ZG ends the attachments at once with false, before the ORD-ZU is tried; a
    // return with no attachments gives true.
    if (WritePitZGXmlV8(kPit38RegisterKind) != 0) return false;
  }
  DbfField* reasons[5] = {R("I03"), R("I04"), R("I05"), R("I06"), R("I07")};
  bool given = false;
  for (DbfField* f : reasons) given = given || !Trimmed(f).empty();
  // Both conditions are needed: reasons left in a return whose purpose is not '2' are ignored, and
  // a correction with five blank reasons gets no ORD-ZU.
  if (Char(R("A04")) == '2' && given) {
    OpenPit36XmlAttachments();
    WriteOrdZuXml(kOrdZu3, 0, reasons);
  }
  return true;
}

Pit36XmlRules MakeRules() {
  // Only a pointer to the rules is stored, so kPositions has to live as long as kRules; both are
  // namespace constants.
  Pit36XmlRules r{kPositions.rules.data(), kPositions.count, Tail, Attachments, false, true};
  r.purposeBox = "P_6";
  r.fileForm = "PIT-38";
  r.exportedMark = "A01";
  r.subjects = Subjects;
  r.taxCode = "PPW";
  r.declaration = false;
  r.spouse = false;
  r.purposeField = "A04";
  return r;
}
const Pit36XmlRules kRules = MakeRules();

}  // namespace

const char* Pit38XmlFileName(int year, int registerNumber) {
  return AnnualReturnXmlFileName("PIT-38", year, registerNumber);
}

void WritePit38AddressXml(int indent, DbfField* country, DbfField* voivodeship, DbfField* county,
                          DbfField* commune, DbfField* street, DbfField* house, DbfField* flat, DbfField* town,
                          DbfField* postcode) {
  WriteAddressXmlPit36(indent, country, voivodeship, county, commune, street, house, flat, town, postcode, nullptr,
                       false, false);
}

int WritePit38Xml(int batch) {
  if (!AnnualReturnsBinding.table) return 0;
  // Comes before the lookup of the variant and before any amount is read for the file.
  PositionPit38Amounts();
  DbfField* l01 = R("L01");
  const Pit38Variant* v = FindPit38Variant(l01 ? f4int(l01) : 0);
  // A year that no variant covers, or a missing L01, falls back to the first variant instead of
  // refusing.
  if (!v) v = &kPit38Variants[0];
  static std::string systemCode;
  // Variant 17 gives "PIT-38 (17)". The record below keeps only a pointer to this text, so the
  // string must stay unchanged until the writer has finished.
  systemCode = "PIT-38 (" + std::to_string(v->variant) + ")";
  Pit36Variant record{kPit38Form, v->variant, v->firstYear, 9999, 0, "PIT-38", systemCode.c_str(), v->schemaVersion,
                      v->rootMessage, v->formPath, kEtd2022, kPit38RegisterKind, &kMap};
  record.xml = &kRules;
  return WritePit36Xml(record, batch);
}
