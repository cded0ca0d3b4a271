#include "modules/tax/attachments/xml/pit_wzr_xml.h"

#include <cstdio>
#include <string>

#include "common/tables/catalogue.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/io/xml_writer.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

constexpr char kPitWzr = '9';

// An entry of a row: name, identifier, document number, date of issue (a
// day number) and its value (in the settled parts the value within the
// year, and the value after it, which only lets the entry be written).
struct Entry {
  const char *name, *id, *document, *date, *value, *after;
};
// The four parts of one kind of activity, two entries each.
struct Part {
  const char* group;  // "B" ... "I"
  int firstBox;       // P_B7 ...
  int activity;       // K01
  Entry entries[2];
};
const Entry kB[2] = {{"I01", "D02", "I02", "O01", "O03", nullptr}, {"I03", "D03", "I04", "O04", "O06", nullptr}};
const Entry kC[2] = {{"I05", "D04", "I06", "O07", "O09", nullptr}, {"I07", "D05", "I08", "O10", "O12", nullptr}};
const Entry kD[2] = {{"I09", "D06", "I10", "O13", "O16", "O17"}, {"I11", "D07", "I12", "O18", "O21", "O22"}};
const Entry kE[2] = {{"I13", "D08", "I14", "O23", "O26", "O27"}, {"I15", "D09", "I16", "O28", "O31", "O32"}};
const Part kParts[8] = {
    {"B", 7, 1, {kB[0], kB[1]}},  {"C", 13, 1, {kC[0], kC[1]}}, {"D", 19, 1, {kD[0], kD[1]}},
    {"E", 25, 1, {kE[0], kE[1]}}, {"F", 31, 3, {kB[0], kB[1]}}, {"G", 37, 3, {kC[0], kC[1]}},
    {"H", 43, 3, {kD[0], kD[1]}}, {"I", 49, 3, {kE[0], kE[1]}},
};

void Text(const AttachmentXmlHeader& h, const std::string& element, const char* field) {
  const std::string t = RowText(field);
  if (!t.empty()) XmlString(5, h.prefix(element.c_str()), QuickStr(t.c_str(), -1, kQsUpper), 0);
}
// The entry's NIP or PESEL as its digits, left out when there are none.
void Id(const AttachmentXmlHeader& h, const std::string& element, const char* field) {
  WriteAttachmentBox(h, 5, {element.c_str(), field, kBoxNip});
}
// The name, the invoice number and the dates of an entry are required: a
// row whose entry lacks one refuses the file.
void RequireEntries(const AttachmentXmlHeader& h, int taxYear) {
  const std::string missing = MissingRequiredAttachmentField(kPitWzr, taxYear);
  if (!missing.empty()) RefuseAttachmentXml(h, missing);
}
std::string Name(const char* group, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "P_%s%d", group, n);
  return name;
}
void Amount(const AttachmentXmlHeader& h, int indent, const std::string& element, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ROUND(value, 2) + 0.0);
  XmlString(indent, h.prefix(element.c_str()), text, 0);
}

// A date held as a day number, as CCYY-MM-DD; nothing for day 0 or a
// number that is no date.
void DayDate(const AttachmentXmlHeader& h, const std::string& element, double dayNumber) {
  const long day = static_cast<long>(dayNumber);
  if (day <= 0) return;
  char date[9] = {};
  date4assign(date, day);
  if (date[0] == ' ') return;
  const std::string iso = std::string(date, 4) + "-" + std::string(date + 4, 2) + "-" + std::string(date + 6, 2);
  XmlString(5, h.prefix(element.c_str()), iso.c_str(), 0);
}

// The form of 2020: four sections of the rows of kind '9' whatever their
// activity, an entry of two or three dates and one or two amounts.
struct Entry2020 {
  const char *name, *id, *document;
  const char* dates[3];    // null: fewer
  const char* amounts[2];  // the last one decides (B, C); either (D, E)
};
struct Part2020 {
  const char* group;
  int firstBox;  // P_B7 ...
  bool settled;  // D and E: three dates, two amounts each written only above 0
  Entry2020 entries[2];
};
const Part2020 kParts2020[4] = {
    {"B", 7, false,
     {{"I01", "D02", "I02", {"O01", "O02", nullptr}, {"O03", nullptr}},
      {"I03", "D03", "I04", {"O04", "O05", nullptr}, {"O06", nullptr}}}},
    {"C", 14, false,
     {{"I05", "D04", "I06", {"O07", "O08", nullptr}, {"O09", nullptr}},
      {"I07", "D05", "I08", {"O10", "O11", nullptr}, {"O12", nullptr}}}},
    {"D", 21, true,
     {{"I09", "D06", "I10", {"O13", "O14", "O15"}, {"O16", "O17"}},
      {"I11", "D07", "I12", {"O18", "O19", "O20"}, {"O21", "O22"}}}},
    {"E", 30, true,
     {{"I13", "D08", "I14", {"O23", "O24", "O25"}, {"O26", "O27"}},
      {"I15", "D09", "I16", {"O28", "O29", "O30"}, {"O31", "O32"}}}},
};

void WritePart2020(const AttachmentXmlHeader& h, const Part2020& p) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  double sum = 0;
  bool written = false;
  const int amountCount = p.settled ? 2 : 1;
  if (FindAttachmentOfKind(kPitWzr))
    for (; MatchAttachmentRow(kPitWzr); d4skip(rows, 1))
      for (const Entry2020& e : p.entries) {
        const double last = RowAmount(e.amounts[amountCount - 1]);
        const double first = RowAmount(e.amounts[0]);
        if (!(last > 0 || (p.settled && first > 0))) continue;
        RequireEntries(h, ClaimEntriesYear(true));
        XmlElement(4, kXmlOpenTag, XmlAttrTag(h.prefix(("P_" + std::string(p.group)).c_str()), "typ=\"G\""));
        int box = p.firstBox;
        Text(h, Name(p.group, box++), e.name);
        Id(h, Name(p.group, box++), e.id);
        Text(h, Name(p.group, box++), e.document);
        for (const char* d : e.dates)
          if (d) DayDate(h, Name(p.group, box++), RowAmount(d));
        for (int a = 0; a < amountCount; ++a, ++box) {
          const double value = RowAmount(e.amounts[a]);
          if (!p.settled || value > 0) Amount(h, 5, Name(p.group, box), value);
        }
        XmlElement(4, 0, h.prefix(("P_" + std::string(p.group)).c_str()));
        sum += last;
        written = true;
      }
  // The part's sum follows its entries whenever one was written (0.00 when
  // only amounts settled within the year were).
  const int sumBox = p.firstBox + (p.settled ? 8 : 6);
  if (written) Amount(h, 4, "P_" + std::to_string(sumBox), sum);
}

// One part: its entries in row order and its sum.
void WritePart(const AttachmentXmlHeader& h, const Part& p) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  double sum = 0;
  bool written = false;
  if (FindAttachmentOfKind(kPitWzr))
    for (; MatchAttachmentRow(kPitWzr); d4skip(rows, 1)) {
      if (static_cast<int>(RowAmount("K01")) != p.activity) continue;
      // An entry with a value within the year, or one settled only after
      // it, is written, whatever the row's other entry holds.
      for (const Entry& e : p.entries) {
        const double value = RowAmount(e.value);
        if (value <= 0 && !(e.after && RowAmount(e.after) > 0)) continue;
        RequireEntries(h, ClaimEntriesYear(false));
        XmlElement(4, kXmlOpenTag, XmlAttrTag(h.prefix(("P_" + std::string(p.group)).c_str()), "typ=\"G\""));
        Text(h, Name(p.group, p.firstBox), e.name);
        Id(h, Name(p.group, p.firstBox + 1), e.id);
        Text(h, Name(p.group, p.firstBox + 2), e.document);
        DayDate(h, Name(p.group, p.firstBox + 3), RowAmount(e.date));
        // The entry's value is required: 0.00 for an entry settled only
        // after the year.
        Amount(h, 5, Name(p.group, p.firstBox + 4), value > 0 ? value : 0);
        XmlElement(4, 0, h.prefix(("P_" + std::string(p.group)).c_str()));
        if (value > 0) sum += value;
        written = true;
      }
    }
  if (written) Amount(h, 4, "P_" + std::to_string(p.firstBox + 5), sum);
}

}  // namespace

const AttachmentXmlHeader kPitWzrXmlEditions[] = {
    {506, NsPrefixZwzr, "zwzr", "/xml/schematy/dziedzinowe/mf/2022/11/02/eD/PITWZR/", "PITWZR (%i)", "2-0E", 2,
     "PIT/WZR"},
    {474, NsPrefixZwzr, "zwzr", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITWZR/", "PITWZR (%i)", "1-0E", 2,
     "PIT/WZR"},
    {438, NsPrefixZwzr, "zwzr", "/xml/schematy/dziedzinowe/mf/2020/12/29/eD/PITWZR/", "PITWZR (%i)", "1-0E", 1,
     "PIT/WZR"},
};
const int kPitWzrXmlEditionCount = sizeof kPitWzrXmlEditions / sizeof kPitWzrXmlEditions[0];

int WritePitWzrXml(const AttachmentXmlHeader* edition) {
  DbfTable* rows = ReturnAttachmentsBinding.table;
  if (!edition || !rows) return -1;
  if (set_lock(rows, -1) != 0) return -1;
  {
    KeptPosition keepRow(rows);
    KeptPosition keepDetail(ReturnAttachmentDetailsBinding.table);
    OpenAttachmentXml(*edition);
    AttachmentElement(*edition, 3, true, "PozycjeSzczegolowe");
    if (edition->startTag == kPitWzrXmlEditions[2].startTag)
      for (const Part2020& p : kParts2020) WritePart2020(*edition, p);
    else
      for (const Part& p : kParts) WritePart(*edition, p);
    AttachmentElement(*edition, 3, false, "PozycjeSzczegolowe");
    CloseAttachmentXml(*edition);
  }
  d4unlock(rows);
  return 0;
}

int WritePitWzrXml(int variant) {
  AttachmentXmlHeader h = kPitWzrXmlEditions[0];
  h.variant = variant;
  return WritePitWzrXml(&h);
}
int WritePitWzrXml2021(int variant) {
  AttachmentXmlHeader h = kPitWzrXmlEditions[1];
  h.variant = variant;
  return WritePitWzrXml(&h);
}
int WritePitWzrXml2020(int variant) {
  AttachmentXmlHeader h = kPitWzrXmlEditions[2];
  h.variant = variant;
  return WritePitWzrXml(&h);
}
