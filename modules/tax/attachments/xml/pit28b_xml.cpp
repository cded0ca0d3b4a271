/*
 * Turns the PIT-28/B rows of the current return into XML for the variants 12 to 20, steered by the
 * flags of one edition record. WritePit28BXml locks the attachment table, walks the matching rows
 * and hands each to the writer of its layout: a whole element per row up to variant 15,
 * partnership groups inside one shared element after that. Running sums and the suspension text
 * gather in its locals and go out after the last row. The field readers work on the current
 * record, so the row helpers must run while the table stands on their row.
 */
#include "modules/tax/attachments/xml/pit28b_xml.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/io/xml_writer.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

enum : unsigned { kMsgMissingDetail = 509 };  // "Błąd podczas eksportu załącznika PIT-28B"
constexpr char kPit28B = '2';
// The tax year of the first edition with a group per partnership.
constexpr int kFirstYearOfGroups = 2022;
constexpr int kRates = 9;
constexpr std::size_t kSuspensionsRoom = 3500;
// The box of the suspensions of the forms up to 2020 holds 3,499 characters.
constexpr std::size_t kSuspensionsRoomTo2020 = 3499;

// One partnership of a row: its fields ("Y." the detail row's).
struct Partnership {
  const char *name1, *name2, *nip, *share, *exempt, *total;
  const char* rateFields[kRates];  // the business revenue by rate over the total; null: no fraction
  const char* rentalField;         // added to the 8.5 % fraction
  const char* art17[kRates];
  const char* taxpayerTotal;
  const char* taxpayerBusiness[kRates];
  const char* taxpayerArt17[kRates];
};
// Entry 0 is the row's first partnership, entry 1 its second; `which` in the writers is this
// index. The writers for variants up to 18 take at most the names, NIP, share and total from here,
// so a changed rate field affects variants 19 and 20 only.
const Partnership kPartnerships[2] = {
    {"I01", "I02", "D03", "M01", "Y.O96", "O01",
     {"O02", "O03", "O04", "O05", "O75", nullptr, "O76", "O06", "O07"}, "Y.O99",
     {"O08", "O09", "O10", "O11", "Y.O77", "O66", "Y.O78", "O12", "O13"}, "O14",
     {"O15", "O16", "O17", "O18", "Y.O79", "O67", "Y.O80", "O19", "O20"},
     {"O21", "O22", "O23", "O24", "Y.O81", "O68", "Y.O82", "O25", "O26"}},
    {"I06", "I07", "D05", "M02", "Y.O98", "O27",
     {"O28", "O29", "O30", "O31", "Y.O83", nullptr, "Y.O84", "O32", "O33"}, "Y.O102",
     {"O34", "O35", "O36", "O37", "Y.O85", "O70", "Y.O86", "O38", "O39"}, "O40",
     {"O41", "O42", "O43", "O44", "Y.O87", "O71", "Y.O88", "O45", "O46"},
     {"O47", "O48", "O49", "O50", "Y.O89", "O72", "Y.O90", "O51", "O52"}},
};

double Amount(const char* name) { return RowAmount(name); }
double Field(const char* name) {
  DbfField* f = RowOrDetailField(name);
  return f ? f4double(f) : 0;
}

// Rounds to two decimals and drops a zero unless `always` is set. The test runs on the rounded
// value, so an optional 0.004 is left out and does not appear as 0.00.
void Number(const AttachmentXmlHeader& h, int indent, const std::string& element, double value, bool always) {
  if (!always && ROUND(value, 2) == 0) return;
  char text[32];
  // Adding 0.0 turns a negative zero left by the rounding into a plain one, so -0.001 comes out as
  // 0.00 and not as -0.00.
  std::snprintf(text, sizeof text, "%.2f", ROUND(value, 2) + 0.0);
  XmlString(indent, h.prefix(element.c_str()), text, 0);
}
std::string Box(const char* group, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "P_%s%d", group, n);
  return name;
}

// The thirty amounts of a partnership in the layout of 2021, in their order.
const char* const kStored2021[2][30] = {
    {"O01", "O02", "O03", "O04", "O05", "O65", "O06", "O07", "O08", "O09", "O10", "O11", "O66", "O12", "O13",
     "O14", "O15", "O16", "O17", "O18", "O67", "O19", "O20", "O21", "O22", "O23", "O24", "O68", "O25", "O26"},
    {"O27", "O28", "O29", "O30", "O31", "O69", "O32", "O33", "O34", "O35", "O36", "O37", "O70", "O38", "O39",
     "O40", "O41", "O42", "O43", "O44", "O71", "O45", "O46", "O47", "O48", "O49", "O50", "O72", "O51", "O52"}};
// The row totals of the layout of 2021, summed into P_40-P_53.
const char* const kRowTotals2021[14] = {"O53", "O54", "O55", "O56", "O73", "O57", "O58",
                                        "O59", "O60", "O61", "O62", "O74", "O63", "O64"};

// Opens the partnership's group with its name, NIP and share.
void OpenPartnership(const AttachmentXmlHeader& h, const Partnership& p) {
  // The group stays open on return: the caller adds its amounts at indent 5 and has to close P_C
  // itself.
  XmlElement(4, kXmlOpenTag, XmlAttrTag(h.prefix("P_C"), "typ=\"G\""));
  std::string name = RowText(p.name1);
  if (const std::string second = RowText(p.name2); !second.empty()) name += " " + second;
  XmlString(5, h.prefix("P_C7"), name.c_str(), 0);
  XmlString(5, h.prefix("P_C8"), NipDigits(RowField(p.nip)), 0);
  Number(h, 5, "P_C9", Amount(p.share), true);
}

// Copies stored amounts and computes none. `which` must be the index of `p` in kPartnerships,
// since it picks the matching row of kStored2021. The fields from O65 up stand between the others
// there, so the names cannot be counted up from an index as AmountField does.
void WritePartnership2021(const Pit28BXmlEdition& e, const Partnership& p, int which) {
  const AttachmentXmlHeader& h = e.header;
  if (Amount(p.total) <= 0) return;
  OpenPartnership(h, p);
  for (int k = 0; k < 30; ++k) Number(h, 5, Box("C", 10 + k), Amount(kStored2021[which][k]), false);
  XmlElement(4, 0, h.prefix("P_C"));
}

// A partnership the row holds (whose data the row's check has passed);
// false for one it does not hold.
bool WritePartnership(const Pit28BXmlEdition& e, const Partnership& p, int which, double totals[2 * kRates]) {
  const AttachmentXmlHeader& h = e.header;
  // Comes before the group is opened, so false means that nothing was written and nothing added to
  // `totals`.
  if (!Pit28BPartnershipOfRowHeld(which)) return false;
  OpenPartnership(h, p);
  const double total = Field(p.total);
  double revenue = total - Field(p.exempt);
  if (e.revenueNotBelowZero && revenue < 0) revenue = 0;
  Number(h, 5, "P_C10", revenue, true);
  for (int k = 0; k < kRates; ++k) {
    double fraction = 0;
    // Each rate gets its part of the revenue left after the exemption. With a total of 1000, 200
    // exempt, O04 = 300 and Y.O99 = 100, index 2 gives (300 + 100) / 1000 = 0.4 and P_C13 becomes
    // 800 * 0.4 = 320.00. A total of 0 leaves the fractions at 0 and avoids the division; the null
    // field at index 5 leaves P_C16 out.
    if (total > 0 && p.rateFields[k]) fraction = (Field(p.rateFields[k]) + (k == 2 ? Field(p.rentalField) : 0)) / total;
    Number(h, 5, Box("C", 11 + k), revenue * fraction, false);
  }
  for (int k = 0; k < kRates; ++k) Number(h, 5, Box("C", 20 + k), Field(p.art17[k]), false);
  Number(h, 5, "P_C29", Field(p.taxpayerTotal), true);
  for (int k = 0; k < kRates; ++k) {
    Number(h, 5, Box("C", 30 + k), Field(p.taxpayerBusiness[k]), false);
    totals[k] += Field(p.taxpayerBusiness[k]);
  }
  for (int k = 0; k < kRates; ++k) {
    Number(h, 5, Box("C", 39 + k), Field(p.taxpayerArt17[k]), false);
    // The second half of `totals` belongs to these amounts: k = 0 goes to totals[9], which ends in
    // P_57.
    totals[kRates + k] += Field(p.taxpayerArt17[k]);
  }
  XmlElement(4, 0, h.prefix("P_C"));
  return true;
}

// Appends the row's entry of a suspended partnership; `wholeEntries`
// keeps only entries that fit whole in `room`.
void AddSuspension(std::string& text, const char* name, const char* nip, const char* periods,
                   std::size_t room = kSuspensionsRoom, bool wholeEntries = false) {
  if (RowText(name).empty()) return;
  std::string entry = RowText(name);
  for (const char* f : {nip, periods})
    if (const std::string t = RowText(f); !t.empty()) entry += " " + t;
  // An entry that does not fit is dropped, but a later, shorter one may still be added. With a
  // room of 3,499 and 3,490 characters gathered, an entry of 10 is dropped and one of 9 fits.
  if (wholeEntries && text.size() + entry.size() > room) return;
  text += entry;
  if (text.size() > room) text.resize(room);
}

// The layouts up to 2020: the first partnership's amounts O01-O26 and the
// second's O27-O52; the taxpayer's shares O15-O26 and O41-O52.
std::string AmountField(int n) {
  // Room for three characters and the terminating zero, so `n` has to stay within 0 to 99; 5 gives
  // "O05".
  char name[4];
  std::snprintf(name, sizeof name, "O%02d", n);
  return name;
}

void WritePartnership2019(const AttachmentXmlHeader& h, int which, double totals[12]) {
  const int first = which == 0 ? 1 : 27;
  if (Amount(AmountField(first).c_str()) <= 0) return;
  const Partnership& p = kPartnerships[which];
  OpenPartnership(h, p);
  for (int k = 0; k < 26; ++k) {
    const std::string field = AmountField(first + k);
    Number(h, 5, Box("C", 10 + k), Amount(field.c_str()), false);
    // Offsets 14 to 25 are the taxpayer's shares. For the second partnership k = 14 is O41,
    // written to P_C24 and added to totals[0], which ends in P_36. Offset 13 is written but not
    // summed.
    if (k >= 14) totals[k - 14] += Amount(field.c_str());
  }
  XmlElement(4, 0, h.prefix("P_C"));
}

// One element of the per-row layout: the return's count, both partnerships
// (the second only with a business total) and the row's totals O53-O64.
void WritePit28BRowXml(const AttachmentXmlHeader& h) {
  auto field = [](int n) { return AmountField(n); };
  auto text = [&](int box, const std::string& t) {
    if (!t.empty()) XmlString(4, h.prefix(("P_" + std::to_string(box)).c_str()), t.c_str(), 0);
  };
  auto joined = [](const char* a, const char* b) {
    std::string name = RowText(a);
    if (const std::string second = RowText(b); !second.empty()) name += (name.empty() ? "" : " ") + second;
    return name;
  };
  OpenAttachmentXml(h);
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  DbfField* k07 = ReturnField("K07");
  text(6, std::to_string(k07 ? f4long(k07) : 0));
  for (int which = 0; which < 2; ++which) {
    // The same 29 boxes come twice: name, NIP, share and 26 amounts, from P_7 and from P_36. For
    // the second partnership O27 lands in P_39 and O52 in P_64, which leaves P_65 free for the
    // row's totals.
    const int first = which == 0 ? 1 : 27, box = which == 0 ? 7 : 36;
    if (which == 1 && Amount(field(27).c_str()) <= 0) break;
    const Partnership& p = kPartnerships[which];
    text(box, QuickStr(joined(p.name1, p.name2).c_str(), -1, kQsUpper));
    text(box + 1, NipDigits(RowField(which == 0 ? "D03" : "D05")));
    Number(h, 4, "P_" + std::to_string(box + 2), Amount(p.share), true);
    for (int k = 0; k < 26; ++k)
      Number(h, 4, "P_" + std::to_string(box + 3 + k), Amount(field(first + k).c_str()), k == 0 || k == 13);
  }
  for (int k = 0; k < 12; ++k) Number(h, 4, "P_" + std::to_string(65 + k), Amount(field(53 + k).c_str()), false);
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
}

}  // namespace

// The date joins the schema path as a string literal, so it has to be one. Uses that stop at
// `layout2021` leave a trailing comma in the braces, which an initializer list allows, and the
// last two flags keep their default false.
#define PIT28B_EDITION(variant, message, date, notBelowZero, totals, layout2021, ...)                        \
  {{message, NsPrefixZ28b, "z28b", "/xml/schematy/dziedzinowe/mf/" date "/eD/PIT28B/", "PIT28B (%i)", "1-0E", \
    variant, "PIT-28/B"},                                                                                    \
   notBelowZero, totals, layout2021, __VA_ARGS__}

// No variant comes twice, so the lookup does not depend on the order. At most one of the three
// layout flags is set in a row; with none set, as for 19 and 20, the groups by rate are written.
const Pit28BXmlEdition kPit28BXmlEditions[] = {
    PIT28B_EDITION(20, 534, "2023/10/27", true, true, false),
    PIT28B_EDITION(19, 507, "2022/11/02", false, false, false),
    PIT28B_EDITION(18, 473, "2021/12/23", false, false, true, false, false),
    PIT28B_EDITION(17, 437, "2020/12/29", false, false, false, true, false),
    PIT28B_EDITION(16, 405, "2020/01/03", false, false, false, true, false),
    PIT28B_EDITION(15, 382, "2018/12/17", false, false, false, false, true),
    PIT28B_EDITION(14, 381, "2016/06/13", false, false, false, false, true),
    PIT28B_EDITION(13, 380, "2014/11/28", false, false, false, false, true),
    PIT28B_EDITION(12, 379, "2013/11/26", false, false, false, false, true),
};
const int kPit28BXmlEditionCount = sizeof kPit28BXmlEditions / sizeof kPit28BXmlEditions[0];

const Pit28BXmlEdition* FindPit28BXmlEdition(int variant) {
  for (const Pit28BXmlEdition& e : kPit28BXmlEditions)
    if (e.header.variant == variant) return &e;
  return nullptr;
}

int WritePit28BXml(const Pit28BXmlEdition* e) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!e || !rows) return -1;
  // No output precedes the lock, and both branches below run on to the single d4unlock at the end;
  // a new early return would have to release the lock itself.
  if (set_lock(rows, -1) != 0) return -1;
  int rc = 0;
  if (e->perRow) {
    KeptPosition keepRow(rows);
    if (FindAttachmentOfKind(kPit28B))
      for (; MatchAttachmentRow(kPit28B); d4skip(rows, 1)) WritePit28BRowXml(e->header);
  } else {
    // Both objects end with this block, so they are done with their tables before d4unlock.
    KeptPosition keepRow(rows);
    KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
    const AttachmentXmlHeader& h = e->header;
    OpenAttachmentXml(h);
    AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
    XmlString(4, h.prefix("P_6"), "1", 0);
    double totals[2 * kRates] = {};
    double rowTotals[14] = {};
    double totals2019[12] = {};
    std::string suspensions;
    // The editions of the groups per partnership require one group at
    // least and each group's name, NIP and share: a row lacking one refuses
    // the file.
    bool grouped = false;
    int32_t firstRow = 0;
    if (FindAttachmentOfKind(kPit28B))
      for (; MatchAttachmentRow(kPit28B); d4skip(rows, 1)) {
        if (firstRow == 0) firstRow = d4recno(rows);
        if (e->layout2019) {
          for (int which = 0; which < 2; ++which) WritePartnership2019(h, which, totals2019);
          AddSuspension(suspensions, "I03", "D04", "H01", kSuspensionsRoomTo2020, true);
          AddSuspension(suspensions, "I04", "D06", "H02", kSuspensionsRoomTo2020, true);
          continue;
        }
        if (e->layout2021) {
          for (int which = 0; which < 2; ++which) WritePartnership2021(*e, kPartnerships[which], which);
          for (int k = 0; k < 14; ++k) rowTotals[k] += Amount(kRowTotals2021[k]);
        } else {
          if (!DetailField("REK")) Uwaga(MSGID(kMsgMissingDetail));
          if (const std::string missing = MissingRequiredAttachmentField(kPit28B, kFirstYearOfGroups);
              !missing.empty())
            RefuseAttachmentXml(h, missing);
          // The call has to stand on the left of `||`: with `grouped` first, a true value would
          // skip it and the second partnership would get no group.
          for (int which = 0; which < 2; ++which)
            grouped = WritePartnership(*e, kPartnerships[which], which, totals) || grouped;
        }
        AddSuspension(suspensions, "I03", "D04", "H01");
        AddSuspension(suspensions, "I04", "D06", "H02");
      }
    // Concerns variants 19 and 20 only. The loop has moved the table past the matching rows, so it
    // goes back to the first of them before the refusal; when there was none, firstRow is still 0
    // and the table stays where it is.
    if (!e->layout2019 && !e->layout2021 && !grouped) {
      if (firstRow > 0) d4go(rows, firstRow);
      RefuseAttachmentXml(h, "\"NIP\" spółki 1"_cp);
    }
    if (e->layout2019)
      for (int k = 0; k < 12; ++k) Number(h, 4, "P_" + std::to_string(36 + k), totals2019[k], true);
    if (e->layout2021)
      for (int k = 0; k < 14; ++k) Number(h, 4, "P_" + std::to_string(40 + k), rowTotals[k], true);
    // Variant 19 gathers these sums too but does not write them; for variant 20 totals[17] goes to
    // P_65.
    if (e->totals)
      for (int k = 0; k < 2 * kRates; ++k) Number(h, 4, "P_" + std::to_string(48 + k), totals[k], true);
    // The suspended partnerships' text: P_48 of the forms of 2019 and
    // 2020, P_54 of 2021's, P_66 of the forms with a group per partnership.
    const char* suspensionBox = e->layout2021 ? "P_54" : e->layout2019 ? "P_48" : "P_66";
    if (!suspensions.empty())
      XmlString(4, h.prefix(suspensionBox), QuickStr(suspensions.c_str(), -1, kQsUpper), 0);
    AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
    CloseAttachmentXml(h);
  }
  d4unlock(rows);
  return rc;
}

// The overload without an argument stands for variant 20; the one with an argument further down
// serves variants 12 to 14.
int WritePit28BXmlV20() { return WritePit28BXml(FindPit28BXmlEdition(20)); }
int WritePit28BXmlV19() { return WritePit28BXml(FindPit28BXmlEdition(19)); }
int WritePit28BXmlV18(int variant) {
  const Pit28BXmlEdition* e = FindPit28BXmlEdition(18);
  if (!e) return -1;
  // A copy, because the table is const: the layout stays that of variant 18 and only the number in
  // the header is the caller's.
  Pit28BXmlEdition asked = *e;
  asked.header.variant = variant;
  return WritePit28BXml(&asked);
}

namespace {
// The edition of the variant when it has the layout asked for.
int WriteOfLayout(int variant, bool Pit28BXmlEdition::*layout) {
  // `layout` names the flag to test: variant 16 with layout2019 is written, while variant 18 with
  // layout2019 gives -1, just like an unknown variant.
  const Pit28BXmlEdition* e = FindPit28BXmlEdition(variant);
  return e && e->*layout ? WritePit28BXml(e) : -1;
}
}  // namespace

int WritePit28BXmlV23(int variant) { return WriteOfLayout(variant, &Pit28BXmlEdition::layout2019); }
// The bound leaves out variant 15, which has the same layout flag but belongs to
// WritePit28BXmlV21.
int WritePit28BXmlV20(int variant) { return variant <= 14 ? WriteOfLayout(variant, &Pit28BXmlEdition::perRow) : -1; }
int WritePit28BXmlV21(int variant) { return variant == 15 ? WriteOfLayout(variant, &Pit28BXmlEdition::perRow) : -1; }
