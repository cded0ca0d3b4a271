// The PIT-37 e-declarations of variants 30 and 29 as rule tables.
#include "modules/tax/pit37/pit37_xml.h"

#include <array>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_box.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit36_address_xml.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/pit37/pit37_variants.h"
#include "modules/tax/returns/function_not_built.h"
#include "modules/tax/returns/pit/pit36_boxes.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/pit/pit36_xml.h"

namespace {

using Rule = Pit36XmlRule;
constexpr uint8_t kZ = kXmlRuleSkipZero, kA = kXmlRuleAlways, kX = kXmlRuleChoice1, kV = kXmlRuleChoice2;
constexpr int kIndent = 2;  // the children of PozycjeSzczegolowe
constexpr unsigned kMsgFrom2017 = 129;  // "Eksport danych od roku 2017."
constexpr unsigned kMsgFrom2015 = 130;  // "Eksport danych od roku 2015."

// The rule table in document order.
struct Table {
  std::array<Rule, 200> rules{};
  int count = 0;
  using Boxes = std::array<int16_t, 6>;

  constexpr Rule& Box(int box, uint8_t kind, uint8_t when = kXmlWhenAlways, Boxes boxes = {},
                      const char* suffix = "") {
    Rule& r = rules[static_cast<std::size_t>(count++)];
    r.box = static_cast<int16_t>(box);
    r.kind = kind;
    r.when = when;
    for (std::size_t i = 0; i < boxes.size(); ++i) r.boxes[i] = boxes[i];
    r.suffix = suffix;
    return r;
  }
  // Boxes from `first` by their rules, all under one condition.
  template <std::size_t n>
  constexpr void Run(int first, const uint8_t (&kinds)[n], uint8_t when = kXmlWhenAlways, Boxes boxes = {}) {
    for (std::size_t i = 0; i < n; ++i) Box(first + static_cast<int>(i), kinds[i], when, boxes);
  }
};

// An income row: revenue, costs, income, loss, advance and the row's pair
// (50 % costs, mandate contracts, internships and the maternity allowance).
constexpr uint8_t kRow[] = {kA, kZ, kA, kZ, kA, kZ, kZ};
constexpr uint8_t kPensions[] = {kA, kA, kA};
constexpr uint8_t kTotals[] = {kA, kZ, kA, kA};

// Boxes 52 to 150, the same in variants 29 and 30 (the spouse's boxes are
// written only with the spouse's part, by the box map).
constexpr void Incomes(Table& t) {
  t.Run(52, kRow, kXmlWhenAnyNonZero, {52, 53, 57, 58, 56});
  t.Run(59, kPensions, kXmlWhenAnyPositive, {59});
  t.Run(62, kRow, kXmlWhenAnyNonZero, {62, 63, 67, 68, 66});
  t.Run(69, kRow, kXmlWhenAnyNonZero, {69, 70, 74, 75, 73});
  t.Run(76, kRow, kXmlWhenAnyNonZero, {76, 77, 81, 82});
  t.Run(83, kTotals);
  t.Run(87, kRow, kXmlWhenAnyNonZero, {87, 88, 92, 93, 91});
  t.Run(94, kPensions, kXmlWhenAnyPositive, {94});
  t.Run(97, kRow, kXmlWhenAnyNonZero, {97, 98, 102, 103, 101});
  t.Run(104, kRow, kXmlWhenAnyNonZero, {104, 105, 109, 110, 108});
  t.Run(111, kRow, kXmlWhenAnyNonZero, {111, 112, 115});
  t.Run(118, kTotals);
  for (int n : {122, 123, 124, 125, 126}) t.Box(n, kZ);
  t.Box(127, kA);
  t.Box(128, kZ);
  t.Box(129, kA);
  t.Box(130, kA);
  t.Box(131, kA, kXmlWhenAnyPositive, {132});
  for (int n : {132, 133, 134, 135, 136}) t.Box(n, kZ);
  t.Box(137, kA);
  t.Box(138, kA, kXmlWhenAllZero, {139});
  t.Box(139, kA, kXmlWhenAnyPositive, {139});
  for (int n : {140, 142, 141, 143}) t.Box(n, kZ);
  t.Run(144, kPensions);
  t.Run(147, kPensions, kXmlWhenAnyPositive, {148});
  t.Box(150, kX, kXmlWhenAnyPositive, {148});
}

// The PIT/D block: the count of attachments, else who filed it and with
// which form, and the spouse's name of a spouse's filing.
constexpr void PitD(Table& t, int count, int filer) {
  t.Box(count, kX, kXmlWhenAnyPositive, {static_cast<int16_t>(count)});
  t.Box(filer, kA, kXmlWhenProxy, {static_cast<int16_t>(count), static_cast<int16_t>(filer)});
  t.Box(filer + 1, kA, kXmlWhenProxy, {static_cast<int16_t>(count), static_cast<int16_t>(filer)});
  Rule& spouse = t.Box(filer + 2, kA, kXmlWhenProxy, {static_cast<int16_t>(count), static_cast<int16_t>(filer)});
  spouse.also = kXmlWhenHoldsTwo;
  spouse.alsoBox = static_cast<int16_t>(filer);
}

constexpr Table V30() {
  Table t;
  t.Box(8, kV, kXmlWhenCorrection);
  t.Box(9, kA);
  t.Box(9, kX, kXmlWhenAlways, {}, "_5");
  t.Box(9, kX, kXmlWhenAlways, {}, "_6");
  // The reliefs, the taxpayer's then the spouse's.
  for (int p = 0; p < 2; ++p) {
    t.Box(34 + p, kX);
    t.Box(46 + p, kZ, kXmlWhenTicked, {static_cast<int16_t>(34 + p)});
    for (int n : {40, 36, 38}) t.Box(n + p, kX);
    for (int n : {42, 44, 48}) t.Box(n + p, kZ);
    t.Box(50 + p, kA);
  }
  Incomes(t);
  t.Box(151, kX);
  PitD(t, 154, 155);
  return t;
}

constexpr Table V29() {
  Table t;
  t.Box(6, kA);
  t.Box(7, kX);
  t.Box(8, kX);
  t.Box(11, kV, kXmlWhenCorrection);
  // The taxpayer's marks in the order 0, 6, 2, 4 of D04, the spouse's 1, 3,
  // 5, 7.
  for (int p = 0; p < 2; ++p) {
    t.Box(36 + p, kX);
    t.Box(48 + p, kZ, kXmlWhenTicked, {static_cast<int16_t>(36 + p)});
    for (int n : p ? std::array<int, 3>{39, 41, 43} : std::array<int, 3>{42, 38, 40}) t.Box(n, kX);
    for (int n : {44, 46, 50}) t.Box(n + p, kZ);
  }
  Incomes(t);
  t.Box(151, kA);
  t.Box(152, kX);
  t.Box(153, kZ);
  t.Box(154, kX, kXmlWhenAnyPositive, {155});
  PitD(t, 155, 156);
  return t;
}

// Variants 28 and 26-27: no relief marks, the reliefs' revenues always
// written, the fifth source row without the maternity allowance (28) or
// without the internships either (26, 27), the health contributions in the
// tax part.
constexpr uint8_t kRow5V28[] = {kA, kZ, kA, kZ, kA, kZ};
constexpr uint8_t kRow5V26[] = {kA, kZ, kA, kA, kA};
constexpr uint8_t kAllA4[] = {kA, kA, kA, kA};

// The tax part from `first`: the deductions, the tax, the tax due and the
// results (19 boxes), the child relief's refund (4 in the order of the
// boxes), the refunds, the OPP, the additional information and the counts.
constexpr void TaxPartBefore2022(Table& t, int first) {
  constexpr uint8_t kinds[] = {kZ, kZ, kZ, kZ, kZ, kA, kZ, kA, kA, kZ, kZ, kZ, kZ, kZ, kZ, kZ, kA};
  t.Run(first, kinds);
  const int16_t overpaid = static_cast<int16_t>(first + 18);
  t.Box(first + 17, kA, kXmlWhenAllZero, {overpaid});
  t.Box(first + 18, kA, kXmlWhenAnyPositive, {overpaid});
  for (int n = first + 19; n <= first + 22; ++n) t.Box(n, kZ);
  t.Run(first + 23, kPensions);
  const int16_t opp = static_cast<int16_t>(first + 27);
  t.Run(first + 26, kPensions, kXmlWhenAnyPositive, {opp});
  t.Box(first + 29, kX, kXmlWhenAnyPositive, {opp});
  t.Box(first + 30, kA);  // the additional information
  t.Box(first + 31, kX);  // PIT/O
  t.Box(first + 32, kZ);  // the certificates of residence
  t.Box(first + 33, kX, kXmlWhenAnyPositive, {static_cast<int16_t>(first + 34)});  // PIT/2K
  PitD(t, first + 34, first + 35);
}

constexpr void HeadBefore2022(Table& t) {
  t.Box(6, kA);
  t.Box(7, kX);
  t.Box(8, kX);
  t.Box(11, kV, kXmlWhenCorrection);
}

constexpr Table V28() {
  Table t;
  HeadBefore2022(t);
  for (int n = 36; n <= 41; ++n) t.Box(n, kA);
  t.Run(42, kRow, kXmlWhenAnyNonZero, {42, 43, 47, 48, 46});
  t.Run(49, kPensions, kXmlWhenAnyPositive, {49});
  t.Run(52, kRow, kXmlWhenAnyNonZero, {52, 53, 57, 58, 56});
  t.Run(59, kRow, kXmlWhenAnyNonZero, {59, 60, 64, 65, 63});
  t.Run(66, kRow5V28, kXmlWhenAnyNonZero, {66, 67, 71});
  t.Run(72, kTotals);
  t.Run(76, kRow, kXmlWhenAnyNonZero, {76, 77, 81, 82, 80});
  t.Run(83, kPensions, kXmlWhenAnyPositive, {83});
  t.Run(86, kRow, kXmlWhenAnyNonZero, {86, 87, 91, 92, 90});
  t.Run(93, kRow, kXmlWhenAnyNonZero, {93, 94, 98, 99, 97});
  t.Run(100, kRow5V28, kXmlWhenAnyNonZero, {100, 101, 104});
  t.Run(106, kAllA4);
  TaxPartBefore2022(t, 110);
  return t;
}

constexpr Table V26() {
  Table t;
  HeadBefore2022(t);
  for (int n = 36; n <= 39; ++n) t.Box(n, kA);
  t.Run(40, kRow, kXmlWhenAnyNonZero, {40, 41, 45, 46, 44});
  t.Run(47, kPensions, kXmlWhenAnyPositive, {47});
  t.Run(50, kRow, kXmlWhenAnyNonZero, {50, 51, 55, 56, 54});
  t.Run(57, kRow, kXmlWhenAnyNonZero, {57, 58, 62, 63, 61});
  t.Run(64, kRow5V26, kXmlWhenAnyNonZero, {64, 65, 68});
  t.Run(69, kAllA4);
  t.Run(73, kRow, kXmlWhenAnyNonZero, {73, 74, 78, 79, 77});
  t.Run(80, kPensions, kXmlWhenAnyPositive, {80});
  t.Run(83, kRow, kXmlWhenAnyNonZero, {83, 84, 88, 89, 87});
  t.Run(90, kRow, kXmlWhenAnyNonZero, {90, 91, 95, 96, 94});
  t.Run(97, kRow5V26, kXmlWhenAnyNonZero, {97, 98, 101});
  t.Run(102, kAllA4);
  TaxPartBefore2022(t, 106);
  return t;
}

// Variants 22 to 25: the manner, twelve source rows and the tax part.  A row
// is written when its fields sum to more than 0, the taxpayer's totals
// always; the spouse's rows whatever the manner of taxation.
constexpr uint8_t kOldRow[] = {kA, kZ, kA, kZ, kA, kZ, kZ};  // rows 1 and 4 with their 50 % pair
constexpr uint8_t kOldShortRow[] = {kA, kZ, kA, kZ, kA};     // rows 3 and 5
constexpr int kOldRowSize[] = {7, 3, 5, 7, 5, 4};
constexpr const uint8_t* kOldRowKinds[] = {kOldRow, kPensions, kOldShortRow, kOldRow, kOldShortRow, kAllA4};

constexpr void OldHead(Table& t, int firstRow) {
  t.Box(6, kA);
  t.Box(7, kX);
  t.Box(8, kX);
  int n = firstRow;
  for (int r = 0; r < 12; ++r) {
    const int size = kOldRowSize[r % 6];
    const int16_t from = static_cast<int16_t>(n), to = static_cast<int16_t>(n + size - 1);
    const uint8_t when = r == 5 ? kXmlWhenAlways : kXmlWhenRangePositive;
    for (int i = 0; i < size; ++i) {
      Rule& b = t.Box(n + i, kOldRowKinds[r % 6][i], when, {from, to});
      if (r >= 6) b.who = kXmlWhoAnyone;
    }
    n += size;
  }
}

// The PIT/D filer of variants 22 to 25: `count` the box of the PIT/D count,
// `filer` the first of the filer's three boxes, written under `when`.
constexpr void OldPitDFiler(Table& t, int filer, uint8_t when, Table::Boxes boxes, uint8_t also, int16_t alsoBox) {
  for (int i = 0; i < 2; ++i) {
    Rule& r = t.Box(filer + i, kA, when, boxes);
    r.also = also;
    r.alsoBox = alsoBox;
  }
}

constexpr Table V25() {
  Table t;
  OldHead(t, 35);
  for (int n = 97; n <= 101; ++n) t.Box(n, kZ);
  t.Box(102, kA);
  t.Box(103, kZ);
  t.Box(104, kA);
  t.Box(105, kA);
  for (int n = 106; n <= 112; ++n) t.Box(n, kZ);
  t.Box(113, kA);
  t.Box(114, kA, kXmlWhenAnyPositive, {114});
  t.Box(115, kA, kXmlWhenAllZero, {114});
  for (int n : {116, 118, 117, 119}) t.Box(n, kZ, kXmlWhenRangePositive, {120, 121});
  t.Box(120, kA, kXmlWhenRangePositive, {120, 121});
  t.Box(121, kA, kXmlWhenRangePositive, {120, 121});
  t.Box(122, kZ);
  t.Run(123, kPensions, kXmlWhenAnyPositive, {124});
  t.Box(126, kX, kXmlWhenAnyPositive, {124});
  t.Box(127, kA);
  t.Box(128, kX);
  t.Box(129, kZ);
  // With a PIT/D attached its counts, else who filed it.
  t.Box(130, kX, kXmlWhenAnyPositive, {131});
  t.Box(131, kX, kXmlWhenAnyPositive, {131});
  OldPitDFiler(t, 132, kXmlWhenAllZero, {131}, kXmlWhenAlways, 0);
  Rule& spouse = t.Box(134, kA, kXmlWhenAllZero, {131});
  spouse.also = kXmlWhenHoldsTwo;
  spouse.alsoBox = 132;
  return t;
}

// Variants 22 to 24; the filer of a PIT/D is written with one attached and
// a filer number up to `filerLimit`.
constexpr Table V22(int filerLimit) {
  Table t;
  OldHead(t, 37);
  for (int n = 99; n <= 102; ++n) t.Box(n, kZ);
  t.Box(103, kA);
  for (int n = 104; n <= 107; ++n) t.Box(n, kZ);
  t.Run(108, kPensions, kXmlWhenAnyPositive, {108});
  t.Run(111, kPensions);
  t.Box(114, kZ);
  t.Box(115, kA);
  for (int n : {116, 118, 117, 119, 120, 121}) t.Box(n, kZ);
  t.Box(122, kA);
  t.Run(123, kPensions, kXmlWhenAnyPositive, {123});
  t.Box(126, kA);
  t.Box(127, kA);
  t.Box(128, kA, kXmlWhenAnyPositive, {128});
  t.Box(129, kA, kXmlWhenAllZero, {128});
  for (int n = 130; n <= 133; ++n) t.Box(n, kZ, kXmlWhenRangePositive, {134, 135});
  t.Box(134, kA, kXmlWhenRangePositive, {134, 135});
  t.Box(135, kA, kXmlWhenRangePositive, {134, 135});
  t.Box(136, kZ);
  t.Run(137, kPensions, kXmlWhenAnyPositive, {138});
  t.Box(140, kX, kXmlWhenAnyPositive, {138});
  t.Box(141, kA);
  for (int n : {142, 143, 144}) t.Box(n, kX);
  t.Box(145, kZ);
  OldPitDFiler(t, 146, kXmlWhenAtMost, {146, static_cast<int16_t>(filerLimit)}, kXmlWhenAnyPositive, 143);
  Rule& spouse = t.Box(148, kA, kXmlWhenAnyPositive, {143});
  spouse.also = kXmlWhenHoldsTwo;
  spouse.alsoBox = 146;
  return t;
}

constexpr Table kV30 = V30();
constexpr Table kV29 = V29();
constexpr Table kV28 = V28();
constexpr Table kV26 = V26();
constexpr Table kV25 = V25();
constexpr Table kV24 = V22(2);      // a 2017 return in the lists of 2018 to 2020
constexpr Table kV22To24 = V22(3);  // the lists of 2015 to 2017

// The last boxes: the refund account (when either person reports one), the
// Large Family Card, the contact.
struct Tail {
  int account;          // P_<account>_1, _2: who reports the account
  bool spouseByManner;  // the spouse's mark only when filed jointly ('2')
  int bank, country, bic, currency, iban;  // P_<bank>, P_<country>A, P_<bic>_2, P_<currency> (0: none), P_<iban>_1
  bool bankNeedsAccount;  // the bank's boxes only with the bank and the account number given
  int card;     // P_<card>_1, _2
  int contact;  // P_<contact>, P_<contact + 1>; 0: none
};

DbfField* R(const char* name) { return Pit36Field(kPit36Return, name); }
char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
std::string Trimmed(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
std::string Name(int n, const char* suffix = "") { return std::string(PozName(n)) + suffix; }

void Digits(const std::string& name, DbfField* f) {
  std::string digits = StripBlanksDashesOfField(f);
  if (digits.size() > 40) digits.resize(40);
  XmlString(kIndent, name.c_str(), digits.c_str(), 0);
}

void WriteTail(const Tail& t) {
  if (Char(R("A03")) == 'T' || Char(R("A04")) == 'T') {
    XmlFldWybor1(kIndent, Name(t.account, "_1").c_str(), R("A03"), 0, 1);
    XmlFldWybor1(kIndent, Name(t.account, "_2").c_str(), R("A04"), 0, !t.spouseByManner || Char(R("A01")) == '2');
    if (!t.bankNeedsAccount || (!Trimmed(R("G03")).empty() && !Trimmed(R("H05")).empty())) {
      XmlField(kIndent, Name(t.bank).c_str(), R("G03"), 0);
      if (!Trimmed(R("F12")).empty() && !Trimmed(R("D03")).empty()) {
        const std::string country = QuickStr(Trimmed(R("F12")).c_str(), -1, kQsUpper);
        XmlString(kIndent, Name(t.country, "A").c_str(), CountryCodeOfName(country.c_str(), nullptr), 0);
        XmlField(kIndent, Name(t.bic, "_2").c_str(), R("D03"), 0);
      }
      if (t.currency) Digits(Name(t.currency), R("B04"));
      Digits(Name(t.iban, "_1"), R("H05"));
    }
  }
  XmlFldWybor1(kIndent, Name(t.card, "_1").c_str(), R("A05"), 0, 1);
  XmlFldWybor1(kIndent, Name(t.card, "_2").c_str(), R("A06"), 0, 1);
  if (t.contact) {
    XmlField(kIndent, Name(t.contact).c_str(), R("I02"), 0);
    XmlField(kIndent, Name(t.contact + 1).c_str(), R("I10"), 0);
  }
}

constexpr Tail kTailV30 = {158, true, 159, 160, 162, 161, 162, false, 163, 164};
constexpr Tail kTailV29 = {159, false, 160, 161, 163, 162, 163, false, 164, 0};
constexpr Tail kTailV28 = {148, false, 149, 150, 152, 151, 152, false, 153, 0};
constexpr Tail kTailV26 = {144, false, 145, 146, 147, 0, 147, true, 148, 0};

void TailV30(const Pit36XmlRun&) { WriteTail(kTailV30); }
void TailV29(const Pit36XmlRun&) { WriteTail(kTailV29); }
void TailV28(const Pit36XmlRun&) { WriteTail(kTailV28); }
void TailV26(const Pit36XmlRun&) { WriteTail(kTailV26); }

// Variant 25: the refund account (the bank's country by name, its SWIFT
// code only abroad) and the Large Family Card.
void TailV25(const Pit36XmlRun&) {
  if (Char(R("A03")) == 'T' || Char(R("A04")) == 'T') {
    XmlFldWybor1(kIndent, "P_135_1", R("A03"), 0, 1);
    XmlFldWybor1(kIndent, "P_135_2", R("A04"), 0, 1);
    XmlField(kIndent, "P_136", R("G03"), 0);
    const std::string country = QuickStr(Trimmed(R("F12")).c_str(), -1, kQsUpper);
    if (!country.empty() && !Trimmed(R("D03")).empty() && country != "POLSKA") {
      XmlField(kIndent, "P_137", R("F12"), 0);
      XmlField(kIndent, "P_138_2", R("D03"), 0);
    }
    Digits("P_138_1", R("H05"));
  }
  XmlFldWybor1(kIndent, "P_139_1", R("A05"), 0, 1);
  XmlFldWybor1(kIndent, "P_139_2", R("A06"), 0, 1);
}

// The persons of the lists of 2015 to 2017 (variants 22, 23, 24): the
// taxpayer's names and address (with the post office) carry "etd:" from
// 2016; the spouse's in 2016 only, and in 2017 the spouse is written as in
// the later variants.
constexpr unsigned kMsgSubjectRole = 20198;  // rola="Podatnik"
void OldPerson(bool spouse, bool prefixed) {
  XmlElement(1, kXmlOpenTag, XmlAttrTag(spouse ? "Podmiot2" : "Podmiot1",
                                        spouse ? "rola=\"Małżonek\""_cp : RcQStr(kMsgSubjectRole)));
  if (spouse)
    WriteOsobaFizycznaXml(2, R("D02"), R("E05"), R("F05"), R("DA2"), nullptr, 1, prefixed, PersonIdCheck::kSpouse);
  else
    WriteOsobaFizycznaXml(2, R("D01"), R("E01"), R("F01"), R("DA1"), nullptr, 1, prefixed,
                          PersonIdCheck::kTaxpayer);
  const int kept = XmlPrefixMode;
  XmlPrefixMode = prefixed ? 1 : 0;
  if (spouse)
    WriteAddressXmlPit36(2, R("G02"), R("E06"), R("F06"), R("F07"), R("F11"), R("C03"), R("C04"), R("F08"),
                         R("B02"), R("E08"), false, true);
  else
    WriteAddressXmlPit36(2, R("G01"), R("E02"), R("F02"), R("F03"), R("F10"), R("C01"), R("C02"), R("F04"),
                         R("B01"), R("E04"), prefixed, true);
  XmlPrefixMode = kept;
  XmlElement(1, 0, spouse ? "Podmiot2" : "Podmiot1");
}
void SubjectsBefore2018(const Pit36XmlRun& run) {
  const int workingYear = 2015 + run.variant->variant - 22;
  OldPerson(false, workingYear >= 2016);
  if (!run.joint) return;
  if (workingYear >= 2017)
    WritePit36XmlPerson(true, false, false);
  else
    OldPerson(true, workingYear == 2016);
}

// The edition being written: its attachments.
const Pit37XmlEdition* g_edition = nullptr;

bool OrdZuGiven() {
  if (Char(R("A02")) != '2') return false;
  for (const char* f : {"I05", "I06", "I07", "I08", "I09"})
    if (!Trimmed(R(f)).empty()) return true;
  return false;
}

// PIT/O, PIT/D and the ORD-ZU of a correction, "Zalaczniki" around them;
// false when an attachment could not be written (the user has been told):
// the file is then removed and nothing registered.
bool Attachments(const Pit36XmlRun& run) {
  const Pit37XmlEdition* e = g_edition;
  if (!e) return true;
  DbfField* rec = R("REC");
  const long number = rec ? f4long(rec) : 0;
  bool whole = true;
  if (e->pitO && SeekDeclAttachment(kAttachmentPitO, number, 1) == 0) {
    OpenPit36XmlAttachments();
    whole = e->pitO(kPit37RegisterKind, run.joint) == 0;
  }
  if (whole && e->pitD && FindAttachmentOfKind(kAttachmentPitD)) {
    OpenPit36XmlAttachments();
    whole = e->pitD(run.joint) == 0;
  }
  if (whole && e->ordZuEdition && OrdZuGiven()) {
    OpenPit36XmlAttachments();
    DbfField* reasons[5] = {R("I05"), R("I06"), R("I07"), R("I08"), R("I09")};
    WriteOrdZuXml(e->ordZuEdition, 0, reasons);
  }
  return whole;
}

// The rules of a variant: only variant 30 marks the exported return; the
// variants up to 28 write the declaration before the attachments and the
// taxpayer's person and address with "etd:".
enum : uint8_t { kVariant30, kVariant29, kBefore2022 };
Pit36XmlRules Rules(const Table& t, void (*tail)(const Pit36XmlRun&), uint8_t generation) {
  Pit36XmlRules r{t.rules.data(), t.count, tail, Attachments, generation == kBefore2022, generation == kVariant30};
  r.purposeBox = generation == kVariant30 ? "P_7" : "P_10";
  r.fileForm = "PIT-37";
  r.exportedMark = "A08";
  r.firstYear = 2017;
  r.yearRefusal = kMsgFrom2017;
  r.declarationFirst = generation == kBefore2022;
  r.prefixedPerson = generation == kBefore2022;
  return r;
}

}  // namespace

const Pit36XmlRules kPit37XmlV30 = Rules(kV30, TailV30, kVariant30);
const Pit36XmlRules kPit37XmlV29 = Rules(kV29, TailV29, kVariant29);
const Pit36XmlRules kPit37XmlV28 = Rules(kV28, TailV28, kBefore2022);
const Pit36XmlRules kPit37XmlV26 = Rules(kV26, TailV26, kBefore2022);
const Pit36XmlRules kPit37XmlV25 = Rules(kV25, TailV25, kBefore2022);
const Pit36XmlRules kPit37XmlV24 = Rules(kV24, nullptr, kBefore2022);

namespace {
// The lists of 2015 to 2017: their own persons, the returns from 2015, and
// in 2015 the statutory texts of the declaration and the instructions.
Pit36XmlRules RulesBefore2018(bool statutoryTexts) {
  Pit36XmlRules r = Rules(kV22To24, nullptr, kBefore2022);
  r.subjects = SubjectsBefore2018;
  r.firstYear = 2015;
  r.yearRefusal = kMsgFrom2015;
  if (statutoryTexts) {
    r.declarationText = 291;
    r.instructionTexts[0] = 301;
    r.instructionTexts[1] = 302;
  }
  return r;
}
}  // namespace

const Pit36XmlRules kPit37XmlV22 = RulesBefore2018(true);
const Pit36XmlRules kPit37XmlV23To24 = RulesBefore2018(false);

const char* Pit37XmlFileName(int year, int registerNumber) {
  return AnnualReturnXmlFileName("PIT-37", year, registerNumber);
}

int WritePit37Xml(const Pit37Variant& variant, int batch, const Pit37XmlEdition* edition) {
  DbfTable* returns = AnnualReturnsBinding.table;
  if (!returns) return 0;
  PositionPit37Amounts();
  DbfField* l01 = R("L01");
  const int year = l01 ? f4int(l01) : 0;
  const Pit37XmlEdition* e = edition ? edition : FindPit37XmlEdition(&variant, year);
  if (!e || !e->xml) return TaxFunctionNotBuilt();
  // The edition as a record of the annual returns' writer.
  static std::string systemCode;
  systemCode = "PIT-37 (" + std::to_string(variant.variant) + ")";
  Pit36Variant record{kPit37Form,       variant.variant, variant.firstYear, variant.lastYear, 0,
                      "PIT-37",         systemCode.c_str(), e->schemaVersion, e->rootMessage, e->formPath,
                      e->etdPath,       kPit37RegisterKind, variant.boxes};
  record.xml = e->xml;
  const Pit37XmlEdition* outer = g_edition;
  g_edition = e;
  const int rc = WritePit36Xml(record, batch);
  g_edition = outer;
  return rc;
}

int WritePit37XmlV30(int batch) {
  const Pit37Variant* v = Pit37VariantRecord(30);
  return v ? WritePit37Xml(*v, batch) : 0;
}
int WritePit37XmlV29(int batch) {
  const Pit37Variant* v = Pit37VariantRecord(29);
  return v ? WritePit37Xml(*v, batch) : 0;
}
int WritePit37XmlV28(int batch) {
  const Pit37Variant* v = Pit37VariantRecord(28);
  return v ? WritePit37Xml(*v, batch) : 0;
}

namespace {
int ReturnYear() {
  DbfField* l01 = R("L01");
  return l01 ? f4int(l01) : 0;
}
}  // namespace

int WritePit37XmlV24To27(int batch) {
  const int year = ReturnYear();
  if (year < 2017) {
    Uwaga(MSGID(kMsgFrom2017));
    return 0;
  }
  const Pit37Variant* v = Pit37VariantRecord(year >= 2020 ? 27 : year == 2019 ? 26 : year == 2018 ? 25 : 24);
  // A return of 2017 is written as variant 24 of these lists, not of the
  // list of 2017.
  return v ? WritePit37Xml(*v, batch, year == 2017 ? &kPit37XmlEdition24Of2018Lists : nullptr) : 0;
}

int WritePit37XmlV22To24(int batch) {
  if (ReturnYear() < 2015) {
    Uwaga(MSGID(kMsgFrom2015));
    return 0;
  }
  // The variant of the working year.
  const int workingYear = EnvCurrent()->workingYear;
  const Pit37Variant* v = Pit37VariantRecord(workingYear >= 2017 ? 24 : workingYear == 2016 ? 23 : 22);
  return v ? WritePit37Xml(*v, batch) : 0;
}
