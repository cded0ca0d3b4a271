// Rows of many mixes of filled and empty fields through each attachment
// writer whose schema is stored: the export either refuses the file (no file
// stands, the register gains no row) or writes one its schema accepts,
// never a file the tax office's gateway refuses.  The rows are made from a
// fixed seed, so that a failing mix comes back on every run; the failure
// names the fields it held.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/decl/decl_file.h"
#include "common/decl/entry_helpers.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit28b_xml.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "modules/tax/attachments/xml/pit_m_xml.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_wzr_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using attxmltest::Fields;

// The return of the round being written (each round has its own).
long g_return = 0;

struct RowCase {
  const char* name;
  char kind;        // the rows' TYP
  int year;         // the working and tax year
  Fields fixed;     // fields every row keeps (K01 ...)
  std::set<std::string> days;  // numeric fields holding day numbers
  std::function<int()> writer;  // positions itself and writes the attachments
  const char* element;          // the attachment element validated
  // Fields whose editor gives only some values (a code from a list), with
  // those values ("" for empty).
  std::vector<std::pair<std::string, std::vector<std::string>>> pools = {};
};

// The writers as the returns call them.
int PitB36() {
  if (!FindAttachmentOfKindPerson('3', 'P', 1)) return 0;
  WritePitBXmlV19('P', 18);
  return 0;
}
int PitB36L() {
  if (SeekDeclAttachmentKind('3', g_return) != 0 || !LockAttachmentRows()) return 0;
  const int rc = WritePitBXml(FindPitBXmlEdition(18, 'L', 2020), 'P', false);
  UnlockAttachmentRows();
  return rc;
}
int PitBR36() {
  if (SeekDeclAttachmentKind('8', g_return) == 0) WritePitBRAttachmentsXmlV5(42, '2');
  return 0;
}
int PitBR36L() {
  return SeekDeclAttachmentKind('8', g_return) == 0 ? WritePitBRAttachmentsXml(FindPitBRXmlEdition(42, 'L')) : 0;
}
int PitM() {
  if (FindAttachmentOfKind('5')) WritePitMXmlV8(74);
  return 0;
}
int PitWZ36() { return FindAttachmentOfKindPerson('a', 'P', 1) ? WritePitWZXmlV1(1, 0) : 0; }
int PitWZ36X() { return FindAttachmentOfKind('a') ? WritePitWZXmlV1(1, 1) : 0; }
int PitZG36L() { return FindAttachmentOfKind('b') ? WritePitZGXmlV7(72, 1) : 0; }
int PitZG38() { return FindAttachmentOfKind('b') ? WritePitZGXmlV8(kPitZGPit38) : 0; }
int PitD30() { return FindAttachmentOfKind('4') ? WritePitDXmlV30(false) : 0; }
int PitD31() { return FindAttachmentOfKind('4') ? WritePitDXmlV31(true) : 0; }

// The dates of the PIT/WZ and PIT/WZR entries, kept as day numbers.
const std::set<std::string> kClaimDays = {"O01", "O02", "O04", "O05", "O07", "O08", "O10", "O11",
                                          "O13", "O14", "O15", "O18", "O19", "O20", "O23", "O24",
                                          "O25", "O28", "O29", "O30"};

// The PIT/ZG's country as the countries list gives it: its name and code.
const std::vector<std::pair<std::string, std::vector<std::string>>> kCountries = {
    {"B01", {"", "DE", "PL", "FR"}}, {"F02", {"", "NIEMCY"}}};

// The PIT-28/B partnerships as their editor takes them: a NIP that passed
// its check, a share in percent.
const std::vector<std::pair<std::string, std::vector<std::string>>> kPartnerships = {
    {"D03", {"5213017228"}}, {"D05", {"5260250274"}}, {"M01", {"25", "50"}}, {"M02", {"33.33"}},
    {"I01", {"ALFA SP. J."}}, {"I06", {"BETA SP. J."}}};

const RowCase kCases[] = {
    {"PIT/B (18) PIT-36", '3', 2020, {}, {}, PitB36, "Zalacznik_PIT_B"},
    {"PIT/B (18) PIT-36L", '3', 2020, {}, {}, PitB36L, "Zalacznik_PIT_B"},
    {"PIT/BR (4) PIT-36", '8', 2020, {{"K01", "1"}}, {}, PitBR36, "Zalacznik_PIT_BR"},
    {"PIT/BR (4) PIT-36L", '8', 2020, {{"K01", "1"}}, {}, PitBR36L, "Zalacznik_PIT_BR"},
    {"PIT/M (7)", '5', 2020, {}, {}, PitM, "Zalacznik_PIT_M"},
    {"PIT/WZ (1) PIT-36", 'a', 2020, {{"K01", "1"}}, kClaimDays, PitWZ36, "Zalacznik_PIT_WZ"},
    {"PIT/WZ (1) PIT-36L", 'a', 2020, {{"K01", "1"}}, kClaimDays, PitWZ36X, "Zalacznik_PIT_WZ"},
    {"PIT/ZG (7) PIT-36L", 'b', 2020, {}, {}, PitZG36L, "Zalacznik_PIT_ZG", kCountries},
    {"PIT/ZG (8) PIT-38", 'b', 2023, {}, {}, PitZG38, "Zalacznik_PIT_ZG", kCountries},
    {"PIT/D (30)", '4', 2022, {}, {}, PitD30, "Zalacznik_PIT_D"},
    {"PIT/D (31) joint", '4', 2023, {{"D02", "7740001454"}, {"E04", "Ewa"}, {"F07", "Kowalska"}, {"DA2", "19820202"}},
     {}, PitD31, "Zalacznik_PIT_D"},
    {"PIT-28/B (19)", '2', 2022, {}, {}, [] { return WritePit28BXmlV19(); }, "Zalacznik_PIT-28_B", kPartnerships},
    {"PIT-28/B (20)", '2', 2023, {}, {}, [] { return WritePit28BXmlV20(); }, "Zalacznik_PIT-28_B", kPartnerships},
    {"PIT/WZR (2) business", '9', 2022, {{"K01", "1"}}, kClaimDays, [] { return WritePitWzrXml(2); },
     "Zalacznik_PIT_WZR"},
    {"PIT/WZR (2) farming", '9', 2022, {{"K01", "3"}}, kClaimDays, [] { return WritePitWzrXml(2); },
     "Zalacznik_PIT_WZR"},
};

// The fields a row keeps whatever the mix: its keys and its person, whom
// the person blocks' own tests cover.
const std::set<std::string> kKept = {"TYP", "REK", "REC", "LPO", "INF", "A01", "K01", "D01", "E01", "F01", "DA1"};

class StoredSchemaRows : public attxmltest::AttachmentXml, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    AttachmentXml::SetUp();
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  void TearDown() override {
    if (EFilingRegisterBinding.table) d4close(EFilingRegisterBinding.table);
    EFilingRegisterBinding.table = nullptr;
    AttachmentXml::TearDown();
  }

  // A value for the field that the row's editor could hold: amounts of a
  // few sizes (or none), day numbers of the year, NIPs, country codes and
  // names, marks, texts with Polish letters; empty often.
  std::string Value(DbfField* f, const RowCase& c, std::mt19937& random) {
    const std::string name = f4name(f);
    auto pick = [&](std::initializer_list<const char*> values) {
      std::vector<const char*> v(values);
      return std::string(v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(random)]);
    };
    for (const auto& [field, values] : c.pools)
      if (field == name) return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
    const char type = f4type(f);
    if (type == 'D') {
      const std::string day = pick({"", "0115", "1231"});
      return day.empty() ? day : std::to_string(c.year) + day;
    }
    if (type == 'N') {
      if (c.days.count(name)) {
        const long first = date4long((std::to_string(c.year) + "0101").c_str());
        return pick({"0", "1"}) == "0" ? "0" : std::to_string(first + random() % 365);
      }
      if (f4len(f) <= 3) return pick({"0", "1", "2"});
      if (name[0] == 'M') return pick({"0", "25", "50", "100"});  // shares
      return pick({"0", "0.01", "100", "2500.50", "123456.78"});
    }
    if (f4len(f) == 1) return pick({"", "T", "N", "1", "2"});
    if (f4len(f) == 2) return pick({"", "DE", "PL"});
    if (name[0] == 'G') return pick({"", "NIEMCY", "POLSKA"});  // the PIT/BR units' countries
    if (name[0] == 'D') return pick({"", "5213017228", "526-025-02-74"});
    std::string text = pick({"", "ALFA SP. Z O.O.", "FV 7/2020", "Łódź"});
    return text;
  }

  // A row of the case's kind (with its detail row) filled at the density.
  std::string FillRow(const RowCase& c, std::mt19937& random, double density, int ordinal) {
    Fields fields = c.fixed;
    std::string held;
    DbfTable* t = ReturnAttachmentsBinding.table;
    std::bernoulli_distribution filled(density);
    for (int j = 1; j <= d4num_fields(t); ++j) {
      DbfField* f = d4field_j(t, j);
      const std::string name = f4name(f);
      if (kKept.count(name) || !filled(random)) continue;
      const std::string value = Value(f, c, random);
      if (value.empty() || value == "0") continue;
      bool fixed = false;
      for (const auto& [n, v] : c.fixed) fixed = fixed || name == n;
      if (fixed) continue;
      fields.push_back({f4name(f), value});
      held += name + "=" + value + " ";
    }
    Row(c.kind, g_return, 'P', ordinal, fields);
    DetailOfLastRow({{"TYP", std::string(1, c.kind)}, {"LPO", std::to_string(ordinal)}});
    return held;
  }
};

TEST_P(StoredSchemaRows, EveryFileWrittenPassesItsSchemaOrTheExportIsRefused) {
  const RowCase& c = kCases[GetParam()];
  Open(c.year);
  std::mt19937 random(1090u + static_cast<unsigned>(GetParam()));
  // Empty rows, sparse ones, dense ones and full ones.
  const double densities[] = {0.0, 0.15, 0.3, 0.5, 0.7, 0.85, 1.0};
  constexpr int kRoundsPerDensity = 3;
  int validated = 0, refused = 0, round = 0;
  std::set<std::string> refusals;  // what the refused rounds asked for
  for (double density : densities)
    for (int n = 0; n < kRoundsPerDensity; ++n, ++round) {
      // A return of its own for each round, one or two rows.
      g_return = 100 + round;
      Return(g_return, c.year, {{"A01", "1"}});
      std::string held = "row 1: " + FillRow(c, random, density, 1);
      if (n == 2) held += "\nrow 2: " + FillRow(c, random, density, 2);
      Current(g_return);
      const std::string file = "round" + std::to_string(round) + ".xml";
      DeclFileExport e{0, 14, c.year, 0, 1, file.c_str(), "PIT-36", DeclarationBody(c.year, c.writer)};
      e.quiet = 1;
      platform::HeadlessClearScript();
      uitest::Snapshots().clear();
      uitest::Snap();
      const int rc = WriteRegisteredDeclFile(e, nullptr);
      const fs::path written = fs::current_path() / file;
      if (rc != 0) {
        EXPECT_TRUE(DeclFileRefused()) << c.name << " round " << round << ": the export failed unrefused\n" << held;
        EXPECT_FALSE(fs::exists(written)) << c.name << " round " << round;
        ++refused;
        for (const std::string& shot : uitest::Snapshots())
          if (const std::size_t at = shot.find("wypełnij pole"); at != std::string::npos)
            refusals.insert(shot.substr(at, shot.find('\n', shot.find('\n', at) + 1) - at));
        continue;
      }
      ASSERT_TRUE(fs::exists(written)) << c.name << " round " << round;
      const quiltest::XmlJudgement j = quiltest::JudgeXmlFile(written.string());
      EXPECT_EQ(j.errors, "") << c.name << " round " << round << "\n" << held;
      for (const auto& use : j.validated) validated += use.element == c.element;
      fs::remove(written);
    }
  // The mixes reach both ends: files the schema judged, and refusals.
  std::string asked;
  for (const std::string& r : refusals) asked += r + "\n";
  EXPECT_GT(validated, 0) << c.name << ", refused for:\n" << asked;
  RecordProperty("validated", validated);
  RecordProperty("refused", refused);
}

INSTANTIATE_TEST_SUITE_P(Writers, StoredSchemaRows,
                         ::testing::Range(0, static_cast<int>(sizeof kCases / sizeof kCases[0])),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string n = kCases[info.param].name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace QUIL_FILE_SCOPE
