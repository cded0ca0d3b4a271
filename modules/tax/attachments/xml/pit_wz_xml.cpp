#include "modules/tax/attachments/xml/pit_wz_xml.h"

#include <cstdio>
#include <string>

#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

const char* Zwz36(const char* n) { return NsPrefixZwz36(0, n); }
const char* Zwz36x(const char* n) { return NsPrefixZwz36(1, n); }

// The fields of one entry: name, NIP or PESEL, document number, its dates
// (variant 2 the first only) and its amounts (variant 2 the first only).
struct Entry {
  const char* texts[3];
  const char* dates[3];
  const char* amounts[2];
};
const Entry kEntries[8] = {
    {{"I01", "D02", "I02"}, {"O01", "O02"}, {"O03"}},
    {{"I03", "D03", "I04"}, {"O04", "O05"}, {"O06"}},
    {{"I05", "D04", "I06"}, {"O07", "O08"}, {"O09"}},
    {{"I07", "D05", "I08"}, {"O10", "O11"}, {"O12"}},
    {{"I09", "D06", "I10"}, {"O13", "O14", "O15"}, {"O16", "O17"}},
    {{"I11", "D07", "I12"}, {"O18", "O19", "O20"}, {"O21", "O22"}},
    {{"I13", "D08", "I14"}, {"O23", "O24", "O25"}, {"O26", "O27"}},
    {{"I15", "D09", "I16"}, {"O28", "O29", "O30"}, {"O31", "O32"}},
};

// A group of the attachment: its letter, the number of its first child,
// how many dates and amounts its entries give, and the amount added to the
// group's total.
struct Group {
  char letter;
  int firstChild;
  int dates;
  int amounts;
  int totalAmount;
};

// The group of one entry, when one of its amounts is above zero; the
// amount for the total is added.
void WriteEntry(const AttachmentXmlHeader& h, const Group& g, const Entry& e, double& total, bool& written) {
  bool any = false;
  for (int i = 0; i < g.amounts; ++i) any = any || RowAmount(e.amounts[i]) > 0;
  if (!any) return;
  written = true;
  char name[8];
  std::snprintf(name, sizeof name, "P_%c", g.letter);
  const std::string open = h.prefix(name);
  XmlElement(4, kXmlOpenTag, XmlAttrTag(open.c_str(), "typ=\"G\""));
  int child = g.firstChild;
  auto element = [&](int number) {
    char text[12];
    std::snprintf(text, sizeof text, "P_%c%i", g.letter, number);
    return std::string(text);
  };
  // The name, the invoice number and the dates are required: an entry
  // without one refuses the file (no date is made up); the NIP is written
  // as its digits, left out when there are none.
  const std::string missing = MissingRequiredAttachmentField(kAttachmentPitWZ, ClaimEntriesYear(g.dates > 1));
  if (!missing.empty()) RefuseAttachmentXml(h, missing);
  WriteAttachmentBox(h, 5, {element(child++).c_str(), e.texts[0], kBoxText});
  WriteAttachmentBox(h, 5, {element(child++).c_str(), e.texts[1], kBoxNip});
  WriteAttachmentBox(h, 5, {element(child++).c_str(), e.texts[2], kBoxText});
  for (int i = 0; i < g.dates; ++i, ++child) {
    const long day = static_cast<long>(RowAmount(e.dates[i]));
    if (day <= 0) continue;
    char date[9];
    date4assign(date, day);
    date[8] = 0;
    WriteAttachmentText(h, 5, element(child).c_str(), DateFmtQStr(date, "CCYY-MM-DD"));
  }
  for (int i = 0; i < g.amounts; ++i)
    WriteAttachmentAmount(h, 5, element(child++).c_str(), RowAmount(e.amounts[i]), kBoxAlways);
  XmlElement(4, 0, open.c_str());
  total += RowAmount(e.amounts[g.totalAmount]);
}

// The group's total, which the schema requires after its entries: written
// whenever an entry was (0.00 when the totalled amounts are zero).
void WriteTotal(const AttachmentXmlHeader& h, int box, double total) {
  char name[16];
  std::snprintf(name, sizeof name, "P_%i", box);
  WriteAttachmentAmount(h, 4, name, total > 0 ? total : 0, kBoxAlways);
}

// Variant 2: the block (1 to 4) of the kind (1 to 3) in one locked pass.
int WriteBlock(const AttachmentXmlHeader& h, int block, int kind, char person) {
  const int order = (kind - 1) * 4 + (block - 1);
  const Group g{static_cast<char>('B' + order), 7 + order * 6, 1, 1, 0};
  const Entry& first = kEntries[(block - 1) * 2];
  const Entry& second = kEntries[(block - 1) * 2 + 1];
  double total = 0;
  bool written = false;
  const bool done = ScanAttachmentRows([&] {
    if (!MatchAttachmentRow(kAttachmentPitWZ) || RowChar("A01") != person) return;
    DbfField* k01 = RowField("K01");
    if (!k01 || f4int(k01) != kind) return;
    WriteEntry(h, g, first, total, written);
    WriteEntry(h, g, second, total, written);
  });
  if (!done) return -1;
  if (written) WriteTotal(h, g.firstChild + 5, total);
  return 0;
}

// Variant 1: the four sections, every PIT/WZ row of the person, in passes
// under one lock.
const Group kSections1[4] = {
    {'B', 7, 2, 1, 0},
    {'C', 14, 2, 1, 0},
    {'D', 21, 3, 2, 1},
    {'E', 30, 3, 2, 1},
};

int WriteSections1(const AttachmentXmlHeader& h, char person) {
  if (!LockAttachmentRows()) return -1;
  int result = 0;
  for (int s = 0; s < 4 && result == 0; ++s) {
    const Group& g = kSections1[s];
    double total = 0;
    bool written = false;
    const bool done = ScanAttachmentRows(
        [&] {
          if (!MatchAttachmentRow(kAttachmentPitWZ) || RowChar("A01") != person) return;
          WriteEntry(h, g, kEntries[s * 2], total, written);
          WriteEntry(h, g, kEntries[s * 2 + 1], total, written);
        },
        false);
    if (!done) result = -1;
    if (done && written) WriteTotal(h, g.firstChild + 3 + g.dates + g.amounts, total);
  }
  UnlockAttachmentRows();
  return result;
}

constexpr const char* kCode = "PIT/WZ (%i)";

}  // namespace

const PitWZXmlEdition kPitWZXmlEditions[] = {
    // The person of the first edition is named by a NIP only.
    {1, false, {443, Zwz36, "zwz36", "/xml/schematy/dziedzinowe/mf/2021/01/20/eD/PITWZ36/", kCode, "1-0E", 1, "PIT/WZ"},
     kIdentityEtd},
    {1, true, {448, Zwz36x, "zwz36x", "/xml/schematy/dziedzinowe/mf/2021/02/08/eD/PITWZ36X/", kCode, "1-0E", 1, "PIT/WZ"},
     kIdentityNone},
    {2, false, {482, Zwz36, "zwz36", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITWZ36/", kCode, "1-0E", 2, "PIT/WZ"},
     kIdentityPersonId},
    {2, true, {483, Zwz36x, "zwz36x", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITWZ36X/", kCode, "1-0E", 2, "PIT/WZ"},
     kIdentityNone},
    // Variant 2 with the schemas of 2022 (the PIT-36L return of 2022).
    {2022, false, {501, Zwz36, "zwz36", "/xml/schematy/dziedzinowe/mf/2022/12/05/eD/PITWZ36/", kCode, "2-0E", 2,
                   "PIT/WZ"},
     kIdentityPersonId},
    {2022, true, {502, Zwz36x, "zwz36x", "/xml/schematy/dziedzinowe/mf/2022/12/15/eD/PITWZ36X/", kCode, "2-0E", 2,
                  "PIT/WZ"},
     kIdentityNone},
};
const int kPitWZXmlEditionCount = static_cast<int>(sizeof kPitWZXmlEditions / sizeof kPitWZXmlEditions[0]);

const PitWZXmlEdition* FindPitWZXmlEdition(int variant, int pit36l) {
  for (const PitWZXmlEdition& e : kPitWZXmlEditions)
    if (e.variant == variant && e.pit36l == (pit36l != 0)) return &e;
  return nullptr;
}

int WritePitWZXml(const PitWZXmlEdition* edition, char person) {
  if (!edition) return -1;
  const AttachmentXmlHeader& h = edition->header;
  OpenAttachmentXml(h);
  WriteAttachmentPerson(h, edition->identity, nullptr, RowField("D01"), RowField("E01"), RowField("F01"),
                        RowField("DA1"));
  AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
  int result = 0;
  if (edition->variant == 1) {
    result = WriteSections1(h, person);
  } else {
    for (int kind = 1; kind <= 3 && result == 0; ++kind)
      for (int block = 1; block <= 4 && result == 0; ++block) result = WriteBlock(h, block, kind, person);
  }
  AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
  CloseAttachmentXml(h);
  return result;
}

int WritePitWZXmlV2(int variant, int pit36l, char person) {
  return WritePitWZXml(FindPitWZXmlEdition(variant, pit36l), person);
}

int WritePitWZXmlV2For2022(int embedded, char person) {
  return WritePitWZXml(FindPitWZXmlEdition(2022, embedded), person);
}

namespace {
int Block(int block, int kind, int pit36l, char person) {
  const PitWZXmlEdition* e = FindPitWZXmlEdition(2, pit36l);
  return e ? WriteBlock(e->header, block, kind, person) : -1;
}
}  // namespace

int WritePitWZBlockXml1(int kind, int pit36l, char person) { return Block(1, kind, pit36l, person); }
int WritePitWZBlockXml2(int kind, int pit36l, char person) { return Block(2, kind, pit36l, person); }
int WritePitWZBlockXml3(int kind, int pit36l, char person) { return Block(3, kind, pit36l, person); }
int WritePitWZBlockXml4(int kind, int pit36l, char person) { return Block(4, kind, pit36l, person); }

int WritePitWZXmlV1(int variant, int pit36l) {
  const char person = RowChar("A01");
  return WritePitWZXml(FindPitWZXmlEdition(variant, pit36l), person);
}
