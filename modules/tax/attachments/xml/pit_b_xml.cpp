/*
 * Writes the PIT/B attachment of a return in one of two ways chosen by the edition. WritePitBXml
 * opens the element, writes the person and then either puts out the boxes of the current row
 * alone, leaving the walk over the rows to its caller, or walks the rows itself, with a group per
 * partnership and closing totals read from the first row. Both ways read the current record, so
 * the table must already stand on the row to write or on the person's first row. The entry points
 * at the end only look up the edition by variant, return kind and working year.
 */
#include "modules/tax/attachments/xml/pit_b_xml.h"

#include <string>

#include "common/tables/catalogue.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/xml_writer.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

// These wrappers fix the first argument of the prefix helpers, so that each fits the one-argument
// `prefix` of an edition's header.
const char* Zb36(const char* n) { return NsPrefixZb36(0, n); }
const char* Zb36s(const char* n) { return NsPrefixZb36(1, n); }
const char* Zb36x(const char* n) { return NsPrefixZb36x(1, n); }
const char* Zb36l(const char* n) { return NsPrefixZb36l(0, n); }
const char* Zb36ls(const char* n) { return NsPrefixZb36l(1, n); }

enum : unsigned {
  kMsgNoPlace9 = 155,  // "Niewypełnione pole 'miejsce prowadzenia działalności' poz.9 PIT/B"
  kMsgNoPlace15 = 151,
  kMsgNoPlace23 = 152,
  kMsgNoPlace34 = 153,
  kMsgNoPlace45 = 154,
};

// The conditions of the per-row layout.
enum : uint8_t {
  // Starts at 1 so that 0, the condition of a box that names none, cannot be mistaken for one of
  // these.
  kWhenBusiness1 = 1,  // I01 not blank
  kWhenBusiness2,      // I03 not blank
  kWhenShare1,         // I05 or I06 not blank
  kWhenShare2,         // I08 or I09 not blank
  kWhenShare3,         // I11 or I12 not blank
};

// The order here is the order of the boxes. Two businesses have six boxes each (P_7-P_12,
// P_13-P_18) and three partnerships eleven each (P_19-P_29, P_30-P_40, P_41-P_51). The boxes of a
// group share one condition, so the group is left out as a whole; a box with another condition
// would break that. The fifth value is the second field of a joined name, the sixth the message
// for an empty place.
const AttachmentBox kRowBoxes[] = {
    {"P_7", "I01", kBoxText, kWhenBusiness1},
    {"P_8", "D03", kBoxText, kWhenBusiness1},
    {"P_9", "I02", kBoxPlace, kWhenBusiness1, nullptr, kMsgNoPlace9},
    {"P_10", "O01", kBoxAlways, kWhenBusiness1},
    {"P_11", "O02", kBoxAlways, kWhenBusiness1},
    {"P_12", "O03", kBoxAlways, kWhenBusiness1},
    {"P_13", "I03", kBoxText, kWhenBusiness2},
    {"P_14", "D04", kBoxText, kWhenBusiness2},
    {"P_15", "I04", kBoxPlace, kWhenBusiness2, nullptr, kMsgNoPlace15},
    {"P_16", "O04", kBoxAlways, kWhenBusiness2},
    {"P_17", "O05", kBoxAlways, kWhenBusiness2},
    {"P_18", "O06", kBoxAlways, kWhenBusiness2},
    {"P_19", "I05", kBoxJoined, kWhenShare1, "I06"},
    {"P_20", "M01", kBoxShare, kWhenShare1},
    {"P_21", "D05", kBoxNip, kWhenShare1},
    {"P_22", "D06", kBoxText, kWhenShare1},
    {"P_23", "I07", kBoxPlace, kWhenShare1, nullptr, kMsgNoPlace23},
    {"P_24", "O07", kBoxAlways, kWhenShare1},
    {"P_25", "O08", kBoxAlways, kWhenShare1},
    {"P_26", "O09", kBoxAlways, kWhenShare1},
    {"P_27", "O10", kBoxAlways, kWhenShare1},
    {"P_28", "O11", kBoxAlways, kWhenShare1},
    {"P_29", "O12", kBoxAlways, kWhenShare1},
    {"P_30", "I08", kBoxJoined, kWhenShare2, "I09"},
    {"P_31", "M02", kBoxShare, kWhenShare2},
    {"P_32", "D07", kBoxNip, kWhenShare2},
    {"P_33", "D08", kBoxText, kWhenShare2},
    {"P_34", "I10", kBoxPlace, kWhenShare2, nullptr, kMsgNoPlace34},
    {"P_35", "O13", kBoxAlways, kWhenShare2},
    {"P_36", "O14", kBoxAlways, kWhenShare2},
    {"P_37", "O15", kBoxAlways, kWhenShare2},
    {"P_38", "O16", kBoxAlways, kWhenShare2},
    {"P_39", "O17", kBoxAlways, kWhenShare2},
    {"P_40", "O18", kBoxAlways, kWhenShare2},
    {"P_41", "I11", kBoxJoined, kWhenShare3, "I12"},
    {"P_42", "M03", kBoxShare, kWhenShare3},
    {"P_43", "D09", kBoxNip, kWhenShare3},
    {"P_44", "D10", kBoxText, kWhenShare3},
    {"P_45", "I13", kBoxPlace, kWhenShare3, nullptr, kMsgNoPlace45},
    {"P_46", "O19", kBoxAlways, kWhenShare3},
    {"P_47", "O20", kBoxAlways, kWhenShare3},
    {"P_48", "O21", kBoxAlways, kWhenShare3},
    {"P_49", "O22", kBoxAlways, kWhenShare3},
    {"P_50", "O23", kBoxAlways, kWhenShare3},
    {"P_51", "O24", kBoxAlways, kWhenShare3},
};
// The person's totals of the return's amounts row: the taxpayer's, the
// spouse's.
const char* const kTotals[2][4] = {{"O09", "O10", "O11", "O12"}, {"O52", "O53", "O54", "O55"}};
// A PIT-36L's (PIT-36LS's) totals are its return's business amounts.
const char* const kLinearTotals[4] = {"O01", "O02", "O03", "O04"};

// The same element takes another field in each of the two sets: P_56 is A02 here and A03 in
// kClosing2018, so they cannot be merged.
const AttachmentBox kClosing2017[] = {
    {"P_56", "A02", kBoxFlag12},
    {"P_57", "A03", kBoxFlag12},
    {"P_58", "A04", kBoxFlag12},
};
const AttachmentBox kClosing2018[] = {
    {"P_56", "A03", kBoxFlag12},
    {"P_57", "A04", kBoxFlag12},
};

// Works for real arrays only; given a pointer it would divide the size of the pointer instead of
// counting entries.
constexpr int N(const auto& table) { return static_cast<int>(sizeof table / sizeof table[0]); }
constexpr const char* kCode = "PIT/B (%i)";
constexpr const char* kName = "PIT/B";
constexpr int16_t kAny = 9999;
// The suspension text's buffer of the editions from 2022 holds 3,499
// characters.
constexpr int kSuspensionBuffer = 3499;

}  // namespace

// A row is found by variant, return kind and range of working years. Where variant and kind
// repeat, the ranges must not overlap, because the first match wins: variant 14 of kind '2' has
// one row up to 2015 and one from 2016. The kinds have rows of their own since their prefix and
// schema path differ. A suspension limit of 0 means that the text is not cut.
const PitBXmlEdition kPitBXmlEditions[] = {
    {12, '2', 0, kAny, {326, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2013/11/20/eD/PITB36/", kCode, "1-0E", 12, kName},
     kIdentityEtd, kPitBPerRow, nullptr, 0, false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {13, '2', 0, kAny, {328, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2014/12/05/eD/PITB36/", kCode, "1-0E", 13, kName},
     kIdentityEtd, kPitBPerRow, nullptr, 0, false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {14, '2', 0, 2015, {331, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2015/12/31/eD/PITB36/", kCode, "1-0E", 14, kName},
     kIdentityOwnPrefix, kPitBPerRow, nullptr, 0, false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {14, '2', 2016, kAny, {330, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITB36/", kCode, "2-0E", 14, kName},
     kIdentityEtd, kPitBPerRow, nullptr, 0, false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {15, '2', 0, kAny, {334, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2017/12/07/eD/PITB36/", kCode, "1-0E", 15, kName},
     kIdentityEtd, kPitBPerRow, kClosing2017, N(kClosing2017), false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {16, '2', 0, kAny, {336, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITB36/", kCode, "1-0E", 16, kName},
     kIdentityEtd, kPitBPerRow, kClosing2018, N(kClosing2018), false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {16, '5', 0, kAny, {339, Zb36s, "zb36s", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITB36S/", kCode, "1-0E", 16, kName},
     kIdentityNone, kPitBPerRow, kClosing2018, N(kClosing2018), false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {17, '2', 0, kAny, {412, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2020/01/14/eD/PITB36/", kCode, "1-0E", 17, kName},
     kIdentityEtd, kPitBPerPerson, nullptr, 0, true, nullptr, "P_34", kPitBIncomeOrLoss, 0},
    {18, '2', 0, kAny, {440, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2021/01/20/eD/PITB36/", kCode, "1-0E", 18, kName},
     kIdentityEtd, kPitBPerPerson, nullptr, 0, false, "P_34", "P_35", kPitBIncomeOrLoss, 0},
    {19, '2', 0, kAny, {477, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITB36/", kCode, "1-0E", 19, kName},
     kIdentityEtd, kPitBPerPerson, nullptr, 0, false, "P_34", "P_35", kPitBIncomeOrLoss, 0},
    {20, '2', 0, kAny, {492, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2022/12/05/eD/PITB36/", kCode, "1-0E", 20, kName},
     kIdentityEtd, kPitBPerPersonSuspended, nullptr, 0, false, "P_36", "P_37", kPitBIncomeOrLoss, kSuspensionBuffer},
    {20, 'L', 0, kAny, {493, Zb36x, "zb36x", "/xml/schematy/dziedzinowe/mf/2022/12/15/eD/PITB36X/", kCode, "1-0E", 20, kName},
     kIdentityNone, kPitBPerPersonSuspended, nullptr, 0, false, "P_36", "P_37", kPitBIncomeOrLoss, kSuspensionBuffer},
    {21, '2', 0, 2023, {518, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2023/10/30/eD/PITB36/", kCode, "1-0E", 21, kName},
     kIdentityEtd, kPitBPerPersonSuspended, nullptr, 0, false, "P_36", "P_37", kPitBIncomeOrLoss, kSuspensionBuffer},
    {21, 'L', 0, 2023, {519, Zb36x, "zb36x", "/xml/schematy/dziedzinowe/mf/2023/11/06/eD/PITB36X/", kCode, "1-0E", 21, kName},
     kIdentityNone, kPitBPerPersonSuspended, nullptr, 0, false, "P_36", "P_37", kPitBIncomeOrLoss, kSuspensionBuffer},
    {21, '2', 2024, kAny, {543, Zb36, "zb36", "/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITB36/", kCode, "2-0E", 21, kName},
     kIdentityEtd, kPitBPerPersonSuspended, nullptr, 0, false, "P_36", "P_37", kPitBIncomeAndLoss, kSuspensionBuffer},
    {21, 'L', 2024, kAny, {544, Zb36x, "zb36x", "/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITB36X/", kCode, "2-0E", 21, kName},
     kIdentityNone, kPitBPerPersonSuspended, nullptr, 0, false, "P_36", "P_37", kPitBIncomeAndLoss, kSuspensionBuffer},
    // The PIT-36L (and PIT-36LS) editions embedded in the returns of 2013 to
    // 2021, by the working year.
    {12, 'L', 0, kAny, {327, Zb36l, "zb36l", "/xml/schematy/dziedzinowe/mf/2013/11/20/eD/PITB36L/", kCode, "1-0E", 12, kName},
     kIdentityNone, kPitBPerRow, nullptr, 0, false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {13, 'L', 0, kAny, {329, Zb36l, "zb36l", "/xml/schematy/dziedzinowe/mf/2014/12/05/eD/PITB36L/", kCode, "1-0E", 13, kName},
     kIdentityNone, kPitBPerRow, nullptr, 0, false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {14, 'L', 0, 2015, {333, Zb36l, "zb36l", "/xml/schematy/dziedzinowe/mf/2015/12/31/eD/PITB36L/", kCode, "1-0E", 14, kName},
     kIdentityNone, kPitBPerRow, nullptr, 0, false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {14, 'L', 2016, kAny, {332, Zb36l, "zb36l", "/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITB36L/", kCode, "2-0E", 14, kName},
     kIdentityNone, kPitBPerRow, nullptr, 0, false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {15, 'L', 0, kAny, {335, Zb36l, "zb36l", "/xml/schematy/dziedzinowe/mf/2017/12/18/eD/PITB36L/", kCode, "1-0E", 15, kName},
     kIdentityNone, kPitBPerRow, kClosing2017, N(kClosing2017), false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {16, 'L', 0, kAny, {337, Zb36l, "zb36l", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITB36L/", kCode, "1-0E", 16, kName},
     kIdentityNone, kPitBPerRow, kClosing2018, N(kClosing2018), false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {16, 'S', 0, kAny, {338, Zb36ls, "zb36ls", "/xml/schematy/dziedzinowe/mf/2018/11/30/eD/PITB36LS/", kCode, "1-0E", 16, kName},
     kIdentityNone, kPitBPerRow, kClosing2018, N(kClosing2018), false, nullptr, nullptr, kPitBIncomeOrLoss, 0},
    {17, 'L', 0, kAny, {407, Zb36l, "zb36l", "/xml/schematy/dziedzinowe/mf/2020/01/14/eD/PITB36L/", kCode, "1-0E", 17, kName},
     kIdentityNone, kPitBPerPerson, nullptr, 0, true, nullptr, "P_34", kPitBIncomeOrLoss, kSuspensionBuffer, true},
    {18, 'L', 0, kAny, {446, Zb36x, "zb36x", "/xml/schematy/dziedzinowe/mf/2021/02/08/eD/PITB36X/", kCode, "1-0E", 18, kName},
     kIdentityNone, kPitBPerPerson, nullptr, 0, false, "P_34", "P_35", kPitBIncomeOrLoss, kSuspensionBuffer, true},
    {19, 'L', 0, kAny, {489, Zb36x, "zb36x", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITB36X/", kCode, "1-0E", 19, kName},
     kIdentityNone, kPitBPerPerson, nullptr, 0, false, "P_34", "P_35", kPitBIncomeOrLoss, kSuspensionBuffer, true, true},
};
const int kPitBXmlEditionCount = N(kPitBXmlEditions);

// Both ends of the range count: variant 14 of kind '2' gives the row with message 331 for 2015 and
// the one with 330 for 2016. Year 0 finds only rows that start at 0. The result points into the
// static table; null means no edition, which WritePitBXml answers with -1.
const PitBXmlEdition* FindPitBXmlEdition(int variant, char returnKind, int workingYear) {
  for (const PitBXmlEdition& e : kPitBXmlEditions)
    if (e.variant == variant && e.returnKind == returnKind && workingYear >= e.firstYear && workingYear <= e.lastYear)
      return &e;
  return nullptr;
}

namespace {

bool Blank(const char* name) { return RowText(name).empty(); }

// Handed to WriteAttachmentBoxes as the test for a box's condition; it reads the current row. A
// partnership counts as present when either of its two name fields is filled, a business by its
// one name field. An unknown code gives false.
bool RowWhen(uint8_t condition) {
  switch (condition) {
    case kWhenBusiness1: return !Blank("I01");
    case kWhenBusiness2: return !Blank("I03");
    case kWhenShare1: return !Blank("I05") || !Blank("I06");
    case kWhenShare2: return !Blank("I08") || !Blank("I09");
    case kWhenShare3: return !Blank("I11") || !Blank("I12");
  }
  return false;
}

// Handles the current row only and does not move the table. `person` matters just for the totals;
// P_3 is K01 of the return, or 0 when that field is missing.
void WritePerRow(const PitBXmlEdition& e, char person, bool lastRow) {
  const AttachmentXmlHeader& h = e.header;
  DbfField* count = ReturnField("K01");
  WriteAttachmentText(h, 4, "P_3", std::to_string(count ? f4int(count) : 0));
  WriteAttachmentBoxes(h, 4, kRowBoxes, N(kRowBoxes), RowWhen);
  const bool linear = e.returnKind == 'L' || e.returnKind == 'S';
  // The totals belong to the return and not to a row, so they go out once, with the last row, as
  // P_52 to P_55.
  if (lastRow)
    for (int i = 0; i < 4; ++i) {
      char element[16];
      std::snprintf(element, sizeof element, "P_%i", 52 + i);
      // 'M' picks the second set of fields, any other letter the first; a linear return has one
      // set whoever the person is. A missing field is written as 0.
      DbfField* f = linear ? ReturnField(kLinearTotals[i]) : ReturnAmountField(kTotals[person == 'M'][i]);
      WriteAttachmentAmount(h, 4, element, f ? f4double(f) : 0, kBoxAlways);
    }
  // Not tied to the last row: each row's element gets the closing flags when the edition has them.
  if (e.closing) WriteAttachmentBoxes(h, 4, e.closing, e.closingCount, RowWhen);
}

// A partnership group of the per-person layout from one of the row's two
// entries (the fields of entry 1 and of entry 2).
struct PartnershipEntry {
  const char* name1;
  const char* name2;
  const char* share;
  const char* nip;
  const char* amounts[4];  // revenue and its part, costs and their part
  const char* loss[2];     // the partnership's loss and the taxpayer's part
  const char* income[2];   // the income and the taxpayer's part
};
// The two entries do not number their fields alike: the loss stands before the income in the first
// (O05, O06 and O11, O12) and after it in the second (O19, O20 and O17, O18), so the names are
// listed and not computed.
const PartnershipEntry kPartnerships[2] = {
    {"I05", "I06", "M01", "D05", {"O07", "O08", "O09", "O10"}, {"O05", "O06"}, {"O11", "O12"}},
    {"I08", "I09", "M02", "D07", {"O13", "O14", "O15", "O16"}, {"O19", "O20"}, {"O17", "O18"}},
};

void WritePartnership(const PitBXmlEdition& e, const PartnershipEntry& p) {
  // Without `eitherName` the first name alone decides; with it, a partnership named only in the
  // second field is written too.
  if (Blank(p.name1) && (!e.eitherName || Blank(p.name2))) return;
  const AttachmentXmlHeader& h = e.header;
  const std::string open = h.prefix("P_C");
  XmlElement(4, kXmlOpenTag, XmlAttrTag(open.c_str(), "typ=\"G\""));
  WriteAttachmentBox(h, 5, {"P_C11", p.name1, kBoxJoined, 0, p.name2});
  WriteAttachmentAmount(h, 5, "P_C12", RowAmount(p.share), kBoxAlways);
  WriteAttachmentBox(h, 5, {"P_C13", p.nip, kBoxNip});
  const char* const amounts[4] = {"P_C14", "P_C15", "P_C16", "P_C17"};
  for (int i = 0; i < 4; ++i) WriteAttachmentAmount(h, 5, amounts[i], RowAmount(p.amounts[i]), kBoxAlways);
  auto pair = [&](const char* a, const char* b, const char* const (&fields)[2]) {
    WriteAttachmentAmount(h, 5, a, RowAmount(fields[0]), kBoxAlways);
    WriteAttachmentAmount(h, 5, b, RowAmount(fields[1]), kBoxAlways);
  };
  // This kind of result looks at income and loss separately: one pair, both or none may be
  // written, and a single positive amount is enough to bring its pair.
  if (e.result == kPitBIncomeAndLoss) {
    if (RowAmount(p.income[0]) > 0 || RowAmount(p.income[1]) > 0) pair("P_C18", "P_C19", p.income);
    if (RowAmount(p.loss[0]) > 0 || RowAmount(p.loss[1]) > 0) pair("P_C20", "P_C21", p.loss);
  } else if (RowAmount(p.loss[0]) > 0) {
    // For the other kind of result exactly one pair is written. The partnership's own loss
    // decides: above 0 it brings P_C20 and P_C21, otherwise the income pair goes out, even as 0.
    pair("P_C20", "P_C21", p.loss);
  } else {
    pair("P_C18", "P_C19", p.income);
  }
  XmlElement(4, 0, open.c_str());
}

// The suspension entries of the row ("name NIP period"), each added to the
// text with one blank between pieces; with a limit the text is cut there,
// or (`wholePieces`) a piece that does not fit whole is left out.
void AddSuspensions(std::string& text, int limit, bool wholePieces) {
  const char* const entries[2][3] = {{"I14", "D11", "H01"}, {"I15", "D12", "H02"}};
  for (const auto& entry : entries) {
    if (Blank(entry[0])) continue;
    const std::string piece =
        TrimFldsToQStr_(RowField(entry[0]), RowField(entry[1]), RowField(entry[2]), static_cast<DbfField*>(nullptr));
    // The length after adding, with the separating blank counted. With a limit of 3,499 and 3,490
    // characters so far, a piece of 8 makes 3,499 and fits; one of 9 makes 3,500 and is left out,
    // and the next entry is still tried.
    const std::size_t grown = text.size() + (text.empty() ? 0 : 1) + piece.size();
    if (wholePieces && limit > 0 && grown > static_cast<std::size_t>(limit)) continue;
    if (!text.empty()) text += ' ';
    text += piece;
  }
  // Runs for each row, so the text stays within the limit between calls. When the cut falls right
  // behind a separator, that blank goes too: 3,498 characters plus a new piece end as 3,498 again.
  if (limit > 0 && static_cast<int>(text.size()) > limit) {
    text.resize(limit);
    while (!text.empty() && text.back() == ' ') text.pop_back();
  }
}

// The table has to stand on the person's first PIT/B row, since the walk starts there and the
// closing totals are read from it. Partnership groups are written as the rows come, while the sum
// of O33 and the suspension text wait for the end.
void WritePerPerson(const PitBXmlEdition& e, char person) {
  const AttachmentXmlHeader& h = e.header;
  DbfTable* rows = ReturnAttachmentsBinding.table;
  const int32_t first = d4recno(rows);
  // For kind 'L' the person in A01 is not looked at and the walk uses every PIT/B row it meets.
  const bool everyRow = e.returnKind == 'L';
  double sum = 0;
  std::string suspended;
  for (; MatchAttachmentRow(kAttachmentPitB); d4skip(rows, 1)) {
    // Ordered by ordinal, the two persons' rows interleave: the other
    // person's are passed over.
    if (!everyRow && RowChar("A01") != person) continue;
    sum += RowAmount("O33");
    DbfField* lpo = RowField("LPO");
    // P_7 to P_10 come only from a row with LPO 1, and only when O01 or O02 is above 0. Other rows
    // still add their partnerships, their part of the sum and their suspensions.
    if (lpo && f4int(lpo) == 1) {
      if (e.countBox) WriteAttachmentText(h, 4, "P_3", "1");
      if (RowAmount("O01") > 0 || RowAmount("O02") > 0) {
        WriteAttachmentAmount(h, 4, "P_7", RowAmount("O01"), kBoxAlways);
        WriteAttachmentAmount(h, 4, "P_8", RowAmount("O02"), kBoxAlways);
        // The schema takes the income or the loss, one of them always: the
        // loss when there is one, else the income (0.00 when none).
        if (RowAmount("O04") > 0)
          WriteAttachmentAmount(h, 4, "P_10", RowAmount("O04"), kBoxAlways);
        else
          WriteAttachmentAmount(h, 4, "P_9", RowAmount("O03"), kBoxAlways);
      }
    }
    for (const PartnershipEntry& p : kPartnerships) WritePartnership(e, p);
    AddSuspensions(suspended, e.suspensionLimit, e.wholePieces);
  }
  // The loop has run past the matching rows and the amounts below are read from the current
  // record, so without this step they would come from the wrong row.
  d4go(rows, first);
  MatchAttachmentRow(kAttachmentPitB);
  auto amount = [&](const char* element, const char* field, uint8_t rule) {
    WriteAttachmentAmount(h, 4, element, RowAmount(field), rule);
  };
  // The block needs O25 or O26 above 0. Then O28 decides: above 0 it goes to P_25, otherwise O27
  // goes to P_24, even as 0.
  if (RowAmount("O25") > 0 || RowAmount("O26") > 0) {
    amount("P_22", "O25", kBoxAlways);
    amount("P_23", "O26", kBoxAlways);
    if (RowAmount("O28") > 0)
      amount("P_25", "O28", kBoxAlways);
    else
      amount("P_24", "O27", kBoxAlways);
  }
  amount("P_26", "O21", kBoxAlways);
  // One of the two boxes is written in either case; P_28 carries 0.00 when both amounts are 0.
  if (RowAmount("O22") > 0)
    amount("P_27", "O22", kBoxAlways);
  else
    amount("P_28", "O23", kBoxAlways);
  amount("P_29", "O24", kBoxAlways);
  // In the suspended layout extra boxes stand between the older ones: P_30, P_34, P_31, P_35, the
  // sum box, then P_32 or P_33. The calls below give the order of the elements, so they must not
  // be sorted by box number.
  const bool suspendedInTotals = e.layout == kPitBPerPersonSuspended;
  if (RowAmount("O29") > 0 || RowAmount("O30") > 0 || RowAmount("O31") > 0 || RowAmount("O32") > 0) {
    amount("P_30", "O29", kBoxAlways);
    if (suspendedInTotals) amount("P_34", "O34", kBoxNonZero);
    amount("P_31", "O30", kBoxAlways);
    if (suspendedInTotals) {
      amount("P_35", "O35", kBoxNonZero);
      WriteAttachmentAmount(h, 4, e.sumBox, sum, kBoxNonZero);
    }
    if (RowAmount("O31") > 0)
      amount("P_32", "O31", kBoxAlways);
    else
      amount("P_33", "O32", kBoxAlways);
  }
  // Outside the suspended layout the sum does not depend on the block above and is written even
  // when it is 0; an edition without such a box has a null sumBox.
  if (e.sumBox && !suspendedInTotals) WriteAttachmentAmount(h, 4, e.sumBox, sum, kBoxAlways);
  if (e.suspensionBox) WriteAttachmentText(h, 4, e.suspensionBox, suspended);
}

}  // namespace

// Without an edition or a table it gives -1 before the first output. It takes no lock of its own.
// `lastRow` counts for the per-row layout only; the per-person walk goes back to the row it
// started on.
int WritePitBXml(const PitBXmlEdition* edition, char person, bool lastRow) {
  if (!edition || !ReturnAttachmentsBinding.table) return -1;
  const PitBXmlEdition& e = *edition;
  const AttachmentXmlHeader& h = e.header;
  OpenAttachmentXml(h);
  WriteAttachmentPerson(h, e.identity, nullptr, RowField("D01"), RowField("E01"), RowField("F01"), RowField("DA1"));
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  if (e.layout == kPitBPerRow)
    WritePerRow(e, person, lastRow);
  else
    WritePerPerson(e, person);
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
  return 0;
}

int WritePitBXmlV20(char person, bool pit36l) {
  return WritePitBXml(FindPitBXmlEdition(20, pit36l ? 'L' : '2', 2022), person, false);
}
// The year picks the edition: variant 21 has a row up to 2023, used here, and one from 2024 on,
// used by WritePitBXmlV21For2024, which may write income and loss side by side.
int WritePitBXmlV21(char person, bool pit36l) {
  return WritePitBXml(FindPitBXmlEdition(21, pit36l ? 'L' : '2', 2023), person, false);
}
int WritePitBXmlV21For2024(char person, bool pit36l) {
  return WritePitBXml(FindPitBXmlEdition(21, pit36l ? 'L' : '2', 2024), person, false);
}

// Year 0 finds the variants whose row starts at 0, which holds for 17 to 19. The -1 for an unknown
// variant is not passed on.
void WritePitBXmlV19(char person, int variant) { WritePitBXml(FindPitBXmlEdition(variant, '2', 0), person, false); }

// Any return kind other than '5' is looked up as '2'.
void WritePitBXmlV16(int lastRow, char person, int variant, int workingYear, char returnKind) {
  WritePitBXml(FindPitBXmlEdition(variant, returnKind == '5' ? '5' : '2', workingYear), person, lastRow != 0);
}

// The working year matters for variant 14: up to 2015 it gives the row with kIdentityOwnPrefix,
// from 2016 the one with kIdentityEtd.
void WritePitBXmlV12To15(int lastRow, char person, int variant, int workingYear) {
  WritePitBXml(FindPitBXmlEdition(variant, '2', workingYear), person, lastRow != 0);
}
