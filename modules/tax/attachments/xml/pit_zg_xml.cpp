/*
 * Writes one attachment document for each row of the return's table that matches, with the
 * differences between forms held as data. A lookup by code and return kind yields an edition,
 * whose header, identity and box runs steer the single writer. The entry points at the end only
 * pick the edition; a combination that is not in the table reaches the writer as null and comes
 * back as -1 before the table is touched. The prefix functions feed the headers, which call them
 * for element names.
 */
#include "modules/tax/attachments/xml/pit_zg_xml.h"

#include <cstdio>
#include <string>

#include "common/xml/xml_prefix.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

// A null name becomes an empty string, so the result is usable text even with the prefix mode off.
const char* NsPrefixZg36lx(int flag, const char* name) {
  if (!name) name = "";
  if (XmlPrefixMode == 0) return name;
  return SerialQStr_(flag ? "zg36lx:" : "zg36:", -1, name, -1, nullptr);
}

const char* NsPrefixZgByKind(int kind, const char* name) {
  if (kind == kPitZGPit36) return NsPrefixZg36lx(0, name);
  if (kind == kPitZGPit36L) return NsPrefixZg36lx(1, name);
  if (!name) name = "";
  if (XmlPrefixMode == 0) return name;
  return SerialQStr_("zg38:", -1, name, -1, nullptr);
}

namespace {

// A header's name function receives only the element name, so each of these adapters fixes the
// flag or kind beforehand.
const char* Zg36(const char* n) { return NsPrefixZg36(0, n); }
const char* Zg36l(const char* n) { return NsPrefixZg36(1, n); }
const char* Zg36lx(const char* n) { return NsPrefixZg36lx(1, n); }
const char* Zg38(const char* n) { return NsPrefixZgByKind(kPitZGPit38, n); }

constexpr const char* kCode = "PIT/ZG (%i)";
constexpr const char* kName = "PIT/ZG";

}  // namespace

#define ZG_PATH(date, folder) "/xml/schematy/dziedzinowe/mf/" date "/eD/" folder "/"

// A run reads as first box, first field, count, rule: {18, 14, 9} writes P_18 to P_26 from O14 to
// O22. Code and return kind together must stay unique, because the search stops at the first
// match.
const PitZGXmlEdition kPitZGXmlEditions[] = {
    {72, kPitZGPit36, {451, Zg36, "zg36", ZG_PATH("2021/01/20", "PITZG36"), kCode, "2-0E", 7, kName},
     kIdentityPersonId, {{8, 1, 22, kBoxNonZero}}, 1},
    // The income of a PIT-36L's PIT/ZG and the tax paid abroad are
    // required, the income above zero.
    {72, kPitZGPit36L, {450, Zg36l, "zg36l", ZG_PATH("2021/02/08", "PITZG36L"), kCode, "2-0E", 7, kName},
     kIdentityNone, {{30, 23, 2, kBoxAlways}}, 1, true},
    {73, kPitZGPit36, {484, Zg36, "zg36", ZG_PATH("2021/12/23", "PITZG36"), kCode, "3-0E", 7, kName},
     kIdentityPersonId, {{8, 1, 22, kBoxNonZero}}, 1},
    {73, kPitZGPit36L, {485, Zg36l, "zg36l", ZG_PATH("2021/12/23", "PITZG36L"), kCode, "3-0E", 7, kName},
     kIdentityNone, {{30, 23, 2, kBoxAlways}}, 1},
    {2022, kPitZGPit36, {499, Zg36, "zg36", ZG_PATH("2022/12/05", "PITZG36"), kCode, "4-0E", 7, kName},
     kIdentityPersonId, {{8, 1, 22, kBoxNonZero}}, 1},
    {2022, kPitZGPit36L, {500, Zg36lx, "zg36lx", ZG_PATH("2022/12/15", "PITZG36LX"), kCode, "4-0E", 7, kName},
     kIdentityNone, {{30, 23, 2, kBoxAlways}}, 1},
    {8, kPitZGPit36, {525, Zg36, "zg36", ZG_PATH("2023/10/30", "PITZG36"), kCode, "1-0E", 8, kName},
     kIdentityPersonId, {{8, 1, 10, kBoxNonZero}, {18, 14, 9, kBoxNonZero}}, 2},
    {8, kPitZGPit36L, {526, Zg36lx, "zg36lx", ZG_PATH("2023/11/20", "PITZG36LX"), kCode, "1-0E", 8, kName},
     kIdentityNone, {{27, 23, 2, kBoxAlways}}, 1},
    {8, kPitZGPit38, {527, Zg38, "zg38", ZG_PATH("2023/10/18", "PITZGZ38"), kCode, "1-0E", 8, kName},
     kIdentityNone, {{29, 25, 4, kBoxAlways}}, 1},
};
const int kPitZGXmlEditionCount = static_cast<int>(sizeof kPitZGXmlEditions / sizeof kPitZGXmlEditions[0]);

#undef ZG_PATH

const PitZGXmlEdition* FindPitZGXmlEdition(int code, int returnKind) {
  for (const PitZGXmlEdition& e : kPitZGXmlEditions)
    if (e.code == code && e.returnKind == returnKind) return &e;
  return nullptr;
}

int WritePitZGXml(const PitZGXmlEdition* edition) {
  if (!edition) return -1;
  const PitZGXmlEdition& e = *edition;
  const AttachmentXmlHeader& h = e.header;
  const bool done = ScanAttachmentRows([&] {
    // The pass visits rows of other attachments too; returning here only skips the row.
    if (!MatchAttachmentRow(kAttachmentPitZG)) return;
    // The country (P_7) is required: a row without it refuses the file.
    if (const std::string missing = MissingRequiredAttachmentField(kAttachmentPitZG, 0); !missing.empty())
      RefuseAttachmentXml(h, missing);
    // Both refusals stand ahead of OpenAttachmentXml, so they are raised before anything of this
    // row is written.
    if (e.positiveIncome && RowAmount("O23") <= 0)
      RefuseAttachmentXml(h, "\"Dochód art. 30c ust. 4 i 5\" (więcej niż zero)"_cp);
    OpenAttachmentXml(h);
    WriteAttachmentPerson(h, e.identity, nullptr, RowField("D01"), RowField("E01"), RowField("F01"), RowField("DA1"));
    AttachmentElement(h, 3, true, "PozycjeSzczegolowe");
    WriteAttachmentBox(h, 4, {"P_7", "B01", kBoxText});
    for (int r = 0; r < e.runCount; ++r)
      for (int i = 0; i < e.runs[r].count; ++i) {
        char element[16], field[16];
        // Boxes carry no leading zero but fields have two digits: box 8 with field 1 pairs P_8
        // with O01.
        std::snprintf(element, sizeof element, "P_%i", e.runs[r].firstBox + i);
        std::snprintf(field, sizeof field, "O%02i", e.runs[r].firstField + i);
        WriteAttachmentAmount(h, 4, element, RowAmount(field), e.runs[r].rule);
      }
    AttachmentElement(h, 3, false, "PozycjeSzczegolowe");
    CloseAttachmentXml(h);
  });
  return done ? 0 : -1;
}

int WritePitZGXmlV7(int code, int pit36l) {
  return WritePitZGXml(FindPitZGXmlEdition(code, pit36l ? kPitZGPit36L : kPitZGPit36));
}
// The 2022 editions are filed under the full year as their code, hence an entry of its own without
// a code argument.
int WritePitZGXmlV7For2022(int pit36l) {
  return WritePitZGXml(FindPitZGXmlEdition(2022, pit36l ? kPitZGPit36L : kPitZGPit36));
}
// Takes the e-filing kind itself; a kind other than 14, 15 or 27 finds no edition and gives -1.
int WritePitZGXmlV8(int kind) { return WritePitZGXml(FindPitZGXmlEdition(8, kind)); }
