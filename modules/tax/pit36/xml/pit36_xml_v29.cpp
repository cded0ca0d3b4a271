// The positions of the PIT-36 (29) e-declaration as a rule table in
// document order over the variant's box map, and its attachments.
#include "modules/tax/pit36/xml/pit36_xml_v29.h"

#include <array>

#include "common/decl/entry_helpers.h"
#include "common/decl/ord_zu.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "modules/tax/attachments/xml/pit_m_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "modules/tax/returns/pit/pit36_xml.h"

namespace {

using Rule = Pit36XmlRule;

// The rules of a run of boxes.
constexpr uint8_t kSkip = kXmlRuleSkipZero, kAlways = kXmlRuleAlways, kWhole = kXmlRuleWhole,
                  kSum = kXmlRuleTwo, kChoice1 = kXmlRuleChoice1, kChoice2 = kXmlRuleChoice2;

// The rule table, built in document order.
struct Table {
  std::array<Rule, 420> rules{};
  int count = 0;

  constexpr Rule& Add(int box, int count, uint8_t kind, uint8_t when = kXmlWhenAlways,
                      std::array<int16_t, 4> boxes = {0, 0, 0, 0}, uint8_t who = kXmlWhoByMap,
                      const char* suffix = "") {
    Rule& r = rules[static_cast<std::size_t>(this->count++)];
    r.box = static_cast<int16_t>(box);
    r.count = static_cast<int16_t>(count);
    r.kind = kind;
    r.when = when;
    for (int i = 0; i < 4; ++i) r.boxes[i] = boxes[static_cast<std::size_t>(i)];
    r.who = who;
    r.suffix = suffix;
    return r;
  }
  // One box.
  constexpr Rule& Box(int box, uint8_t kind, uint8_t when = kXmlWhenAlways, std::array<int16_t, 4> boxes = {},
                      uint8_t who = kXmlWhoByMap, const char* suffix = "") {
    return Add(box, 1, kind, when, boxes, who, suffix);
  }
  // An income row of part E: its boxes from `first` by their rules, all
  // written when one of `tests` is above 0 (the revenue box as written, the
  // PIT/ZG income included).
  template <std::size_t n>
  constexpr void Row(int first, std::array<int16_t, 4> tests, const uint8_t (&kinds)[n]) {
    for (std::size_t i = 0; i < n; ++i) Box(first + static_cast<int>(i), kinds[i], kXmlWhenAnyPositive, tests);
  }
  // Part L of one person: months I-VI column by column within each month,
  // months VII-XI the same way, December (its first box always, and all four
  // only when one of them is above 0 when `december` is set), the totals.
  constexpr void Months(int first, int second, bool december, uint8_t who) {
    for (int m = 0; m < 6; ++m)
      for (int c = 0; c < 4; ++c) Add(first + 6 * c + m, 1, kSkip, kXmlWhenAlways, {}, who);
    for (int m = 0; m < 5; ++m)
      for (int c = 0; c < 4; ++c) Add(second + 7 * c + m, 1, kSkip, kXmlWhenAlways, {}, who);
    const std::array<int16_t, 4> dec = {static_cast<int16_t>(second + 5), static_cast<int16_t>(second + 12),
                                        static_cast<int16_t>(second + 19), static_cast<int16_t>(second + 26)};
    for (int c = 0; c < 4; ++c)
      Add(second + 7 * c + 5, 1, december && c == 0 ? kAlways : kSkip,
          december ? kXmlWhenAnyPositive : kXmlWhenAlways, december ? dec : std::array<int16_t, 4>{}, who);
    for (int c = 0; c < 4; ++c) Add(second + 7 * c + 6, 1, kSkip, kXmlWhenAlways, {}, who);
  }
};

constexpr Table Build() {
  Table t;
  constexpr uint8_t kAnyone = kXmlWhoAnyone, kSpouse = kXmlWhoSpouse;
  // Heading and A.
  t.Box(6, kAlways);
  t.Add(7, 2, kChoice1);
  t.Box(11, kChoice2, kXmlWhenCorrection);
  // C: the flags of the two persons, the years of line 3 beside its flags,
  // lines 8 and 11 only when line 7 and line 10 are not ticked.
  t.Add(36, 7, kChoice1);
  t.Box(60, kAlways, kXmlWhenTicked, {42}, kXmlWhoByMap, "_1");
  t.Box(43, kChoice1);
  t.Box(60, kAlways, kXmlWhenTicked, {43}, kXmlWhoByMap, "_2");
  t.Add(44, 5, kChoice1);
  t.Box(50, kChoice1, kXmlWhenNotTicked, {48});
  t.Box(49, kChoice1);
  t.Box(51, kChoice1, kXmlWhenNotTicked, {49});
  t.Add(52, 3, kChoice1);
  t.Box(56, kChoice1, kXmlWhenNotTicked, {54});
  t.Box(55, kChoice1);
  t.Box(57, kChoice1, kXmlWhenNotTicked, {55});
  t.Add(58, 2, kChoice1, kXmlWhenAlways, {}, kAnyone);
  // D.
  t.Add(61, 6, kSkip);
  // E.1, the taxpayer's rows.
  t.Row(67, {67, 68, 70}, {kSum, kSkip, kAlways, kSkip, kWhole, kSkip, kSkip});
  t.Row(74, {74}, {kAlways, kAlways, kWhole});
  t.Row(77, {77, 78, 82}, {kSum, kSkip, kAlways, kSkip, kWhole});
  // Box 82 (exempt income) only with line 2 of part C ticked.
  Rule& exempt = t.Box(82, kSkip, kXmlWhenAnyPositive, {77, 78, 82});
  exempt.also = kXmlWhenTicked;
  exempt.alsoBox = 40;
  t.Row(83, {83, 84}, {kAlways, kSkip, kAlways, kSkip, kWhole});
  t.Row(88, {88, 89, 93, 94}, {kSum, kSkip, kAlways, kSkip, kWhole, kSkip, kSkip});
  t.Row(95, {95, 96}, {kSum, kSkip, kAlways, kSkip, kWhole});
  t.Row(100, {100, 101, 105}, {kSum, kSkip, kAlways, kSkip, kWhole, kSkip, kSkip});
  t.Row(107, {107, 108}, {kAlways, kSkip, kAlways, kSkip});
  t.Row(111, {111, 112}, {kAlways, kSkip, kAlways, kSkip});
  t.Row(115, {115, 116}, {kAlways, kSkip, kAlways, kSkip});
  t.Row(119, {119, 120}, {kSum, kSkip, kAlways, kSkip, kWhole});
  t.Row(125, {125, 126}, {kAlways, kSkip, kAlways, kWhole});
  // E.2, the spouse's rows (their boxes are the spouse's in the map).
  t.Row(129, {129, 130, 134}, {kSum, kSkip, kAlways, kSkip, kWhole, kSkip, kSkip});
  t.Row(136, {136}, {kAlways, kAlways, kWhole});
  t.Row(139, {139, 140, 144}, {kSum, kSkip, kAlways, kSkip, kWhole, kSkip});
  t.Row(145, {145, 146}, {kAlways, kSkip, kAlways, kSkip, kWhole});
  t.Row(150, {150, 151, 155}, {kSum, kSkip, kAlways, kSkip, kWhole, kSkip, kSkip});
  t.Row(157, {157, 158}, {kSum, kSkip, kAlways, kSkip, kWhole});
  t.Row(162, {162, 163, 167}, {kSum, kSkip, kAlways, kSkip, kWhole, kSkip, kSkip});
  t.Row(169, {169, 170}, {kAlways, kSkip, kAlways, kSkip});
  t.Row(173, {173, 174}, {kAlways, kSkip, kAlways, kSkip});
  t.Row(177, {177, 178}, {kAlways, kSkip, kAlways, kSkip});
  t.Row(181, {181, 182}, {kSum, kSkip, kAlways, kSkip, kWhole});
  t.Row(187, {187, 188, 189, 190}, {kAlways, kAlways, kAlways, kWhole});
  // E.3 to K.
  t.Box(191, kAlways, kXmlWhenAnyPositive, {191});
  t.Box(193, kAlways, kXmlWhenAnyPositive, {191});
  t.Box(192, kAlways, kXmlWhenAnyPositive, {192}, kSpouse);
  t.Box(194, kAlways, kXmlWhenAnyPositive, {192}, kSpouse);
  t.Add(195, 4, kSkip);
  t.Box(199, kAlways, kXmlWhenAnyPositive, {200}, kXmlWhoByMap, "_1");
  t.Box(200, kAlways, kXmlWhenAnyPositive, {200});
  t.Box(199, kAlways, kXmlWhenAnyPositive, {201}, kSpouse, "_2");
  t.Box(201, kAlways, kXmlWhenAnyPositive, {201}, kSpouse);
  t.Add(202, 2, kAlways);
  t.Add(204, 11, kSkip);
  t.Box(215, kSkip, kXmlWhenAlways, {}, kAnyone);
  t.Add(216, 3, kSkip);
  t.Box(219, kSkip, kXmlWhenAlways, {}, kAnyone);
  t.Box(220, kSkip);
  t.Box(221, kSkip, kXmlWhenAlways, {}, kAnyone);
  t.Add(222, 2, kSkip);
  t.Box(224, kAlways);
  for (int n : {226, 228, 230}) t.Box(n, kSkip);
  t.Box(225, kAlways, kXmlWhenAlways, {}, kSpouse);
  for (int n : {227, 229, 231}) t.Box(n, kSkip, kXmlWhenAlways, {}, kSpouse);
  t.Add(232, 48, kSkip);
  t.Box(280, kAlways);
  t.Add(281, 2, kSkip);
  t.Add(283, 2, kAlways);
  t.Box(285, kAlways, kXmlWhenAnyPositive, {286});
  t.Add(286, 3, kSkip);
  t.Add(289, 3, kAlways);
  t.Add(292, 2, kSkip);
  t.Box(294, kAlways);
  t.Box(295, kSkip);
  t.Box(296, kAlways);
  t.Box(297, kSkip);
  t.Box(298, kAlways, kXmlWhenAllZero, {299});
  t.Box(299, kAlways, kXmlWhenAnyPositive, {299});
  // L: the taxpayer's months, then the spouse's.
  t.Months(300, 324, true, kXmlWhoByMap);
  t.Months(352, 376, false, kSpouse);
  // M and N.
  t.Add(404, 4, kSkip);
  t.Box(408, kAlways);
  t.Add(409, 12, kSkip);
  t.Box(421, kAlways, kXmlWhenAllZero, {423});
  t.Box(423, kAlways, kXmlWhenAnyPositive, {423});
  t.Box(422, kSkip);
  t.Box(424, kSkip);
  // O, P and Q: each twelve months only when they sum to more than 0.
  for (int first = 425; first <= 485; first += 12)
    t.Add(first, 12, kSkip, kXmlWhenRangePositive, {static_cast<int16_t>(first), static_cast<int16_t>(first + 11)});
  // R, S and T.
  t.Box(497, kSkip);
  t.Box(498, kAlways, kXmlWhenAnyPositive, {499});
  t.Box(499, kXmlRuleOneDecimal, kXmlWhenAnyPositive, {499});
  t.Box(500, kAlways, kXmlWhenAnyPositive, {499});
  t.Box(501, kChoice1, kXmlWhenAnyPositive, {499});
  t.Box(502, kAlways);
  // U: the attachments and the proxy.
  t.Add(503, 2, kChoice2);
  t.Box(509, kXmlRuleOne, kXmlWhenAnyPositive, {509});
  t.Add(520, 2, kAlways, kXmlWhenProxy, {509, 520});
  t.Box(522, kAlways, kXmlWhenProxy, {509, 520});
  t.Box(511, kChoice2);
  t.Box(512, kChoice1);
  t.Box(513, kSkip);
  t.Box(516, kChoice2);
  // V: the refund account, when one of the two is ticked; W.
  t.Box(523, kChoice1, kXmlWhenAnyTicked, {523}, kAnyone, "_1");
  t.Box(523, kChoice1, kXmlWhenAnyTicked, {523}, kAnyone, "_2");
  t.Box(524, kAlways, kXmlWhenAnyTicked, {523});
  Rule& country = t.Box(525, kXmlRuleCountry, kXmlWhenAnyTicked, {523}, kAnyone, "A");
  country.also = kXmlWhenFilled;
  country.alsoBox = 525;
  Rule& beside = t.Box(527, kAlways, kXmlWhenAnyTicked, {523}, kAnyone, "_2");
  beside.also = kXmlWhenFilled;
  beside.alsoBox = 525;
  t.Box(527, kXmlRuleDigits, kXmlWhenAnyTicked, {523}, kAnyone, "_1");
  t.Box(528, kChoice1, kXmlWhenAlways, {}, kAnyone, "_1");
  t.Box(528, kChoice1, kXmlWhenAlways, {}, kAnyone, "_2");
  return t;
}

constexpr Table kTable = Build();

DbfField* R(const char* name) { return Pit36Field(kPit36Return, name); }
double V(DbfField* f) { return f ? f4double(f) : 0; }
char FirstChar(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }

// The attachment rows of the return, in the order of the form.
bool Attachments(const Pit36XmlRun& run) {
  const long rec = V(R("REC")) > 0 ? static_cast<long>(V(R("REC"))) : 0;
  for (char person : {'P', 'M'}) {
    if (person == 'M' && !run.joint) continue;
    if (!FindAttachmentOfKindPerson(kAttachmentPitB, person, 1)) continue;
    OpenPit36XmlAttachments();
    WritePitBXmlV19(person, 19);
  }
  if (HasPitBRMainRow() && SeekDeclAttachmentKind(kAttachmentPitBR, rec) == 0) {
    OpenPit36XmlAttachments();
    WritePitBRAttachmentsXmlV5(5, kPit36Form);
  }
  if (FindAttachmentOfKind(kAttachmentPitD)) {
    const PitDXmlEdition* edition = FindPitDXmlEdition(30);
    if (!edition) {
      Uwaga("Brak wzoru e-deklaracji załącznika PIT/D (30). Eksport zostanie przerwany."_cp);
      return false;
    }
    OpenPit36XmlAttachments();
    if (WritePitDXml(edition, run.joint) != 0) return false;
  }
  if (FindAttachmentOfKind(kAttachmentPitM)) {
    OpenPit36XmlAttachments();
    WritePitMXmlV8(8);
    DbfTable* t = ReturnAttachmentsBinding.table;
    if (d4skip(t, 1) == 0 && !d4eof(t) && MatchAttachmentRow(kAttachmentPitM)) WritePitMXmlV8(8);
  }
  if (SeekDeclAttachment(kAttachmentPitO, rec, 1) == 0) {
    // PIT/O (26) is an edition of the writer of the years up to 2021.
    OpenPit36XmlAttachments();
    if (WritePitOXmlV26(false, run.joint, 26) != 0) return false;
  }
  if (FindAttachmentOfKind(kAttachmentPitZG)) {
    OpenPit36XmlAttachments();
    if (WritePitZGXmlV7(73, 0) != 0) return false;
  }
  for (char person : {'P', 'M'}) {
    if (person == 'M' && !run.joint) continue;
    if (!FindAttachmentOfKindPerson(kAttachmentPitWZ, person, 1)) continue;
    OpenPit36XmlAttachments();
    if (WritePitWZXmlV2(2, 0, person) != 0) return false;
  }
  DbfField* reasons[5] = {R("I05"), R("I06"), R("I07"), R("I08"), R("I09")};
  if (FirstChar(R("A02")) == '2' && OrdZuReasonText(reasons)[0] != 0) {
    OpenPit36XmlAttachments();
    WriteOrdZuXml(37, 0, reasons);
  }
  return true;
}

}  // namespace

const Pit36XmlRules kPit36XmlV29 = {kTable.rules.data(), kTable.count, nullptr, Attachments, true, false};

int WritePit36XmlV29(int automatic) {
  const Pit36Variant* v = Pit36VariantRecord(kPit36Form, 29);
  return v ? WritePit36Xml(*v, automatic) : 0;
}
