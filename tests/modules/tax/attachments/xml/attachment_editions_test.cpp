// The edition tables of the attachments: each row's start tag declares the
// prefix its elements carry, on the schema path the row names, for the
// element of its family; each row is found by the keys the writers pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/xml/xml_prefix.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_m_xml.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "modules/tax/attachments/xml/pit_uz_xml.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

struct Family {
  const char* element;
  std::vector<const AttachmentXmlHeader*> headers;
};

std::vector<Family> Families() {
  std::vector<Family> f{{"Zalacznik_PIT_BR", {}}, {"Zalacznik_PIT_B", {}}, {"Zalacznik_PIT_M", {}},
                        {"Zalacznik_PIT_WZ", {}}, {"Zalacznik_PIT_ZG", {}}, {"Zalacznik_PIT_UZ", {&kPitUZXmlHeader}},
                        {"Zalacznik_PIT_O", {}}};
  for (int i = 0; i < kPitBRXmlEditionCount; ++i) f[0].headers.push_back(&kPitBRXmlEditions[i].header);
  for (int i = 0; i < kPitBXmlEditionCount; ++i) f[1].headers.push_back(&kPitBXmlEditions[i].header);
  for (int i = 0; i < kPitMXmlEditionCount; ++i) f[2].headers.push_back(&kPitMXmlEditions[i].header);
  for (int i = 0; i < kPitWZXmlEditionCount; ++i) f[3].headers.push_back(&kPitWZXmlEditions[i].header);
  for (int i = 0; i < kPitZGXmlEditionCount; ++i) f[4].headers.push_back(&kPitZGXmlEditions[i].header);
  for (int i = 0; i < kPitOXmlEditionCount; ++i) f[6].headers.push_back(&kPitOXmlEditions[i].header);
  return f;
}

class AttachmentEditions : public attxmltest::AttachmentXml {};

TEST_F(AttachmentEditions, EachStartTagDeclaresItsRowsPrefixAndPath) {
  std::set<unsigned> tags;
  for (const Family& family : Families())
    for (const AttachmentXmlHeader* h : family.headers) {
      const std::string expected = std::string(family.element) + " xmlns:" + h->prefixName + "=\"http://crd.gov.pl" +
                                   h->path + "\"";
      EXPECT_EQ(std::string(RcQStr(h->startTag)), expected) << h->startTag;
      EXPECT_EQ(std::string(h->prefix("P_1")), std::string(h->prefixName) + ":P_1") << h->startTag;
      char code[48];
      std::snprintf(code, sizeof code, h->formCode, h->variant);
      EXPECT_NE(std::string(code).find(std::to_string(h->variant)), std::string::npos) << h->startTag;
      EXPECT_TRUE(tags.insert(h->startTag).second) << "message " << h->startTag << " of two rows";
    }
}

TEST_F(AttachmentEditions, TheWritersKeysFindTheirRows) {
  struct Case {
    const AttachmentXmlHeader* header;
    unsigned startTag;
    const char* schema;
    int variant;
  };
  auto br = [](int code, char kind) { return &FindPitBRXmlEdition(code, kind)->header; };
  auto b = [](int variant, char kind, int year) { return &FindPitBXmlEdition(variant, kind, year)->header; };
  auto m = [](int code) { return &FindPitMXmlEdition(code)->header; };
  auto zg = [](int code, int kind) { return &FindPitZGXmlEdition(code, kind)->header; };
  auto o = [](int variant, int kind) { return &FindPitOXmlEdition(variant, kind)->header; };
  const Case cases[] = {
      {br(2, kPitBRPit36), 341, "1-0E", 2},   {br(3, kPitBRPit36S), 346, "1-0E", 3},
      {br(42, kPitBRPit36), 441, "2-0E", 4},  {br(5, kPitBRPit36), 478, "1-0E", 5},
      {br(6, kPitBRPit36L), 511, "1-0E", 6},  {br(1, kPitBRPit36), 347, "1-0E", 1},
      {b(14, '2', 2015), 331, "1-0E", 14},    {b(14, '2', 2016), 330, "2-0E", 14},
      {b(15, '2', 2017), 334, "1-0E", 15},    {b(16, '5', 2018), 339, "1-0E", 16},
      {b(19, '2', 2021), 477, "1-0E", 19},    {m(72), 359, "2-0E", 7},
      {m(73), 360, "3-0E", 7},                {m(74), 442, "4-0E", 7},
      {m(8), 479, "1-0E", 8},                 {m(7), 361, "1-0E", 7},
      {zg(72, kPitZGPit36L), 450, "2-0E", 7}, {zg(73, kPitZGPit36), 484, "3-0E", 7},
      {zg(2022, kPitZGPit36), 499, "4-0E", 7}, {zg(8, kPitZGPit38), 527, "1-0E", 8},
      {br(7, kPitBRPit36), 520, "1-0E", 7},   {br(7, kPitBRPit36L), 521, "1-0E", 7},
      {b(20, 'L', 2022), 493, "1-0E", 20},    {b(21, '2', 2023), 518, "1-0E", 21},
      {b(21, 'L', 2024), 544, "2-0E", 21},    {b(21, '2', 2030), 543, "2-0E", 21},
      {o(28, kPitOReturnPit28), 522, "1-0E", 28}, {o(29, kPitOReturnPit36), 538, "1-0E", 29},
      {o(29, kPitOReturnPit37), 538, "1-0E", 29}, {o(29, kPitOReturnPit36L), 537, "1-0E", 29},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.header->startTag, c.startTag);
    EXPECT_STREQ(c.header->schemaVersion, c.schema) << c.startTag;
    EXPECT_EQ(c.header->variant, c.variant) << c.startTag;
  }
  // A PIT-36S in 2017 has no PIT/BR or PIT/B edition.
  EXPECT_EQ(FindPitBRXmlEdition(2, kPitBRPit36S), nullptr);
  EXPECT_EQ(FindPitBXmlEdition(15, '5', 2017), nullptr);
}

// A message of the attachments that another table of the module holds too
// hides the other one's text (or its own) wherever the module looks it up.
TEST_F(AttachmentEditions, TheAttachmentsMessagesAreTheModulesOnly) {
  namespace fs = std::filesystem;
  std::map<long, std::vector<std::string>> where;
  for (const auto& table : fs::directory_iterator(std::string(QUIL_SOURCE_DIR) + "/resources/qtax"))
    if (table.is_directory())
      for (const auto& file : fs::directory_iterator(table.path()))
        if (file.path().extension() == ".msg") {
          std::ifstream in(file.path());
          for (std::string line; std::getline(in, line);)
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
              where[std::stol(line)].push_back(file.path().filename().string());
        }
  int ours = 0;
  for (const auto& [id, files] : where)
    if (std::find(files.begin(), files.end(), "attachments_xml.msg") != files.end()) {
      ++ours;
      EXPECT_EQ(files.size(), 1u) << "message " << id << " also in " << files.front() << " " << files.back();
    }
  EXPECT_GT(ours, 60);
}

TEST_F(AttachmentEditions, TheOwnPrefixesOfPitZG) {
  EXPECT_STREQ(NsPrefixZg36lx(1, "P_7"), "zg36lx:P_7");
  EXPECT_STREQ(NsPrefixZg36lx(0, "P_7"), "zg36:P_7");
  EXPECT_STREQ(NsPrefixZgByKind(14, "P_7"), "zg36:P_7");
  EXPECT_STREQ(NsPrefixZgByKind(15, "P_7"), "zg36lx:P_7");
  EXPECT_STREQ(NsPrefixZgByKind(27, "P_7"), "zg38:P_7");
  XmlPrefixMode = 0;
  EXPECT_STREQ(NsPrefixZgByKind(27, "P_7"), "P_7");
}

}  // namespace
