// The payroll's KEDU file from report rows written straight into the
// tables: the layouts by period and the documents' numbering, the persons'
// blocks of ZUSRCA, ZUSRSA and ZUSRZA, block II and platnik.rep by the kind
// of payer, and what a failed export leaves (nothing, nowhere).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/firm/zus_options.h"
#include "common/tables/special.h"
#include "common/zus/kedu_frame.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/text/msgtab.h"
#include "modules/records/declarations/zus/zus_kedu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;
namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa". The opening tags counted here cannot overlap.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A table that does not open fails the export helper.
#define ASSERT_EQ_RC(x) \
  if ((x) != 0) {       \
    ADD_FAILURE();      \
    return -98;         \
  }

// A test describes the report, persons and breaks as field lists, Export writes them into the
// tables and runs the real export, and File, Document, Validate and WellFormed then examine the
// result. They all depend on payer and on the name set by the last Export, so Export has to come
// first.
class ZusKedu : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    // The folder is only named here, not created; most tests export without making it and expect
    // the file to be there afterwards.
    payer = data + "/platnik";
  }
  // The date follows the year: 2025 gives 20250410. The DWY that Export writes into the report
  // stays 20250410 whatever the year.
  void Year(int year) { SetYear(year, (std::to_string(year) + "0410").c_str()); }
  // The report REC 5 of the month with the persons (REK 5, REC 1, 2 ...) and
  // the breaks (REC of their person); the file exported; its result.
  int Export(int month, Fields report, std::vector<Fields> persons, std::vector<Fields> breaks = {},
             const std::string& folder = "") {
    // The ASSERT macros of gtest return without a value and do not compile in a function returning
    // int, hence the local macro. Its -98 differs from the export's own failure result, -1.
    ASSERT_EQ_RC(OpenZusDeclarationsTable(0));
    // The defaults go in front so that a field the test names itself is written later and wins.
    // The persons below work the same way: ANNA and 85031512344 replace JAN and 80031512345.
    report.insert(report.begin(), {{"MIE", std::to_string(month)}, {"INR", "1"}, {"REC", "5"}, {"DWY", "20250410"}});
    Append(&ZusDeclarationsBinding, {report});
    ASSERT_EQ_RC(OpenZusPersonContributionsTable(0));
    long rec = 0;
    for (Fields& p : persons) {
      // REC numbers the persons 1, 2 and so on in the order given. Breaks refer to it by their REC
      // and the yearly rows by their REK, so reordering the persons in a test moves those rows to
      // someone else.
      p.insert(p.begin(), {{"REK", "5"}, {"REC", std::to_string(++rec)}, {"TID", "P"}, {"NID", "80031512345"}, {"IMI", "JAN"},
                           {"PMA", "1"}});
    }
    Append(&ZusPersonContributionsBinding, persons);
    ASSERT_EQ_RC(OpenZusBreaksTable(0));
    Append(&ZusBreaksBinding, breaks);
    ASSERT_EQ_RC(OpenZusZTable(0));
    Append(&ZusYearAmountsBinding, yearRows);
    // Stays -99 if the screen ends before the export is reached, which keeps that case apart from
    // a result of the export.
    int rc = -99;
    RunScreen([&] {
      // The options are loaded first and then overridden in memory; loading them after the
      // assignments could replace the test's folder and its option 51.
      LoadZusOptions();
      std::snprintf(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder, "%s",
                    (folder.empty() ? payer : folder).c_str());
      ZusOptions.rateFrom2018 = 1.67;
      ZusOptions.option51 = option51;
      LoadPayrollParameters();
      OpenTaxpayerTable();
      OpenZusDeclarationsTable(0);
      OpenZusPersonContributionsTable(0);
      OpenZusBreaksTable(0);
      // Goes to the row appended last. A test that exports twice without Clear, as
      // ThePayerByItsKind does, has two reports with REC 5, and the newer one is meant.
      d4go(ZusDeclarationsBinding.table, d4reccount(ZusDeclarationsBinding.table));
      rc = ExportKeduFile();
      // Kept for File, Validate and WellFormed, which run after the tables are closed.
      name = ZusKeduFileName();
      for (TableBinding* b : {&ZusDeclarationsBinding, &ZusPersonContributionsBinding, &ZusBreaksBinding, &TaxpayerBinding})
        if (b->table) {
          d4close(b->table);
          b->table = nullptr;
        }
    });
    return rc;
  }
  std::string File() const { return quiltest::ReadFile(payer + "/" + name); }
  // Returns an empty string for a valid file and the whole output of xmllint otherwise, so a
  // failing EXPECT_EQ shows the reasons. The schema is fixed at KEDU 5.6, so this suits only
  // periods from September 2024 on; tests of earlier periods use WellFormed.
  std::string Validate() const {
    const std::string xsd = quiltest::SchemaDir(), file = payer + "/" + name;
    std::string out;
    // The catalog resolves the schema's references to local copies and --nonet forbids fetching
    // them. Error output is joined in, so even a warning next to the success line makes the result
    // non-empty.
    quiltest::Run("XML_CATALOG_FILES='" + xsd + "/catalog.xml' xmllint --noout --nonet --schema '" + xsd +
                      "/www.zus.pl/2024/KEDU_5_6/kedu_5_6.xsd' '" + file + "' 2>&1",
                  &out);
    return out == file + " validates\n" ? "" : out;
  }
  // With --noout xmllint prints nothing for a well-formed file, so empty output means success here
  // too.
  std::string WellFormed() const {
    std::string out;
    quiltest::Run("xmllint --noout '" + payer + "/" + name + "' 2>&1", &out);
    return out;
  }
  // The text of one document.
  static std::string Document(const std::string& xml, const char* name) {
    // The blank after the name requires an attribute in the start tag, as in <ZUSRCA
    // id_dokumentu=...>. A document that is not in the file gives an empty string.
    const std::size_t from = xml.find(std::string("<") + name + " ");
    if (from == std::string::npos) return "";
    const std::size_t to = xml.find(std::string("</") + name + ">", from);
    // The end tag is left out of the result, so a pattern that needs it must add it back. If the
    // end tag is missing, substr cuts the oversized length and returns the rest of the file.
    return xml.substr(from, to - from);
  }
  // Empties the report tables and the payer folder between cases, so that REC 5 and the persons'
  // numbers are unique again. The taxpayer's data is expected to survive, and the members option51
  // and yearRows are not touched.
  void Clear() {
    ClearDataFolder();
    for (const auto& e : fs::directory_iterator(data))
      if (e.path().filename().string().rfind("Q5ZUS", 0) == 0) fs::remove(e.path());
    fs::remove_all(payer);
  }
  std::string payer, name;
  // With 'N' the payer's short name is expected to be left out of platnik.rep.
  char option51 = 'T';
  std::vector<Fields> yearRows;  // Q5ZUSZ rows appended by Export
};

TEST_F(ZusKedu, TheLayoutsByPeriodAndTheDocumentsNumbers) {
  // The cases stand on both sides of a change where they can: May 2020 is still version 2 and June
  // 2020 is 3, August 2024 is 5 and September 2024 is 6. The last one checks that later years stay
  // with the newest layout.
  struct Case {
    int year, month, version;
    const char* ns;
  } cases[] = {{2018, 12, 1, "/2016/KEDU_4_3"}, {2019, 1, 2, "/2018/KEDU_5"}, {2020, 5, 2, "/2018/KEDU_5"},
               {2020, 6, 3, "/2020/KEDU_5_2"}, {2022, 1, 4, "/2021/KEDU_5_4"}, {2024, 8, 5, "/2022/KEDU_5_5"},
               {2024, 9, 6, "/2024/KEDU_5_6"}, {2026, 1, 6, "/2024/KEDU_5_6"}};
  for (const Case& c : cases) {
    const KeduLayout* l = KeduLayoutOfPeriod(c.year, c.month);
    EXPECT_EQ(l->version, c.version) << c.year << "/" << c.month;
    const std::string root = RcQStr(l->rootMessage);
    EXPECT_NE(root.find(std::string("xmlns=\"http://www.zus.pl") + c.ns + "\""), std::string::npos) << root;
    EXPECT_NE(root.find("wersja_schematu=\"1\""), std::string::npos);
  }
  // Writes each entry as document:id. The id counts the documents present, not their kinds: in
  // version 4 document 3 drops out and document 4 moves from id 5 to id 4.
  auto numbers = [](int version) {
    std::string out;
    for (const ZusKeduEntry& e : ZusKeduDocuments(true, true, true, true, version))
      out += std::to_string(e.document) + ":" + std::to_string(e.id) + " ";
    return out;
  };
  EXPECT_EQ(numbers(3), "0:1 1:2 2:3 3:4 4:5 ");  // 2021: DRA, RCA, RSA, RZA, RPA
  EXPECT_EQ(numbers(4), "0:1 1:2 2:3 4:4 ");      // 2022: no RZA, RPA the 4th
}

// The blocks of ZUSRCA by the persons' bases and titles.
TEST_F(ZusKedu, ThePersonsBlocksOfTheContributionsReport) {
  SetTaxpayer({{"NIP", "1234563218"}, {"REG", "123456785"}, {"FIZF", "N"}, {"SKN", "FIRMA"}});
  // A title of six digits is split into four, one and one: 011000 is expected as 0110, 0 and 0.
  // Each of the three titles KTU, KUW and KUM opens a block of its own, in that order. In the
  // budget row the KTW title comes before the person's own, and its total p29 is 100 + 20 = 120.
  struct Case {
    const char* name;
    int year;
    Fields person;
    int blocks;
    const char* pattern;  // in ZUSRCA
  } cases[] = {
      {"health only 0110", 2025, {{"NAZ", "A"}, {"KTU", "011000"}, {"PSZP", "1000"}, {"KZUP", "90"}}, 1,
       "<B>\\s*<p1>\\s*<p1>0110</p1>\\s*<p2>0</p2>\\s*<p3>0</p3>\\s*</p1>\\s*<p2>1</p2>\\s*<p3>\\s*<p1>001</p1>\\s*"
       "<p2>001</p2>\\s*</p3>\\s*</B>\\s*<C>\\s*<p1>1000.00</p1>\\s*<p2>0.00</p2>\\s*<p4>90.00</p4>"},
      {"health only 0411 in 2021", 2021, {{"NAZ", "A"}, {"KTU", "041100"}, {"PSZP", "1000"}, {"KZUP", "90"}}, 0, ""},
      {"health only 0411 in 2022", 2022, {{"NAZ", "A"}, {"KTU", "041100"}, {"PSZP", "1000"}, {"KZUP", "90"}}, 1,
       "<B>\\s*<p1>\\s*<p1>0411</p1>\\s*<p2>0</p2>\\s*<p3>0</p3>\\s*</p1>\\s*<p2>1</p2>\\s*</B>"},
      {"three titles", 2025,
       {{"NAZ", "A"}, {"KTU", "011000"}, {"PERP", "5000"}, {"KUW", "041100"}, {"PERW", "300"}, {"KUM", "022200"},
        {"PERM", "200"}},
       3,
       "<III id_bloku=\"1\">[\\s\\S]*<p1>0110</p1>[\\s\\S]*<III id_bloku=\"2\">[\\s\\S]*<p1>0411</p1>[\\s\\S]*<p4>300.00</p4>[\\s\\S]*"
       "<III id_bloku=\"3\">[\\s\\S]*<p1>0222</p1>[\\s\\S]*<p4>200.00</p4>"},
      {"budget row", 2025,
       {{"NAZ", "A"}, {"KTU", "051000"}, {"KTW", "121100"}, {"MWS", "1"}, {"KEPP", "100"}, {"KRPP", "20"}}, 2,
       "<III id_bloku=\"1\">[\\s\\S]*<p1>1211</p1>\\s*<p2>0</p2>\\s*<p3>0</p3>\\s*</p1>\\s*<p15>100.00</p15>\\s*"
       "<p16>20.00</p16>\\s*<p29>120.00</p29>\\s*</B>\\s*</III>\\s*<III id_bloku=\"2\">[\\s\\S]*<p1>0510</p1>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Year(c.year);
    ASSERT_EQ(Export(3, {{"RCA", "1"}}, {c.person}), 0) << AllShots();
    const std::string rca = Document(File(), "ZUSRCA");
    EXPECT_EQ(Count(rca, "<III id_bloku="), c.blocks) << rca;
    // The case without blocks has no pattern, only the count. The others use [\s\S]* to cross
    // lines, because a dot does not match a line break in this regex syntax.
    if (c.pattern[0]) EXPECT_TRUE(std::regex_search(rca, std::regex(c.pattern))) << rca;
    // March 2025 falls under KEDU 5.6 and can be validated; the cases of 2021 and 2022 use older
    // layouts and are only parsed.
    if (c.year >= 2025) EXPECT_EQ(Validate(), "");
    else EXPECT_EQ(WellFormed(), "");
  }
}

// ZUSRSA: the days by the code; an owner's April settlement block F.
TEST_F(ZusKedu, TheBreaksDaysAndTheAnnualHealthBlock) {
  SetTaxpayer({{"NIP", "1234563218"}, {"REG", "123456785"}, {"FIZF", "N"}, {"SKN", "FIRMA"}});
  Year(2025);
  ASSERT_EQ(Export(3, {{"RCA", "1"}, {"RSA", "1"}}, {{{"NAZ", "A"}, {"KTU", "011000"}, {"PERP", "1000"}}},
                   {{{"REC", "1"}, {"KTU", "011000"}, {"KOD", "312"}, {"DOD", "20250303"}, {"DDO", "20250307"},
                     {"ILZ", "5"}, {"KWO", "100"}},
                    {{"REC", "1"}, {"KTU", "011000"}, {"KOD", "313"}, {"DOD", "20250310"}, {"DDO", "20250313"},
                     {"ILZ", "4"}},
                    {{"REC", "1"}, {"KTU", "011000"}, {"KOD", "331"}, {"DOD", "20250317"}, {"DDO", "20250319"},
                     {"ILZ", "3"}}}),
            0);
  const std::string rsa = Document(File(), "ZUSRSA");
  EXPECT_EQ(Validate(), "");
  // DRA takes id 1 and RCA id 2, so RSA is the third document.
  EXPECT_NE(File().find("<ZUSRSA id_dokumentu=\"3\">"), std::string::npos);
  // Only white space is allowed between p4 and p6, so the pattern also proves that no p5 is
  // written. Codes 312 and 313 leave out the days although ILZ is filled in.
  EXPECT_TRUE(std::regex_search(rsa, std::regex("<p2>312</p2>\\s*<p3>2025-03-03</p3>\\s*<p4>2025-03-07</p4>\\s*"
                                                "<p6>100.00</p6>")))
      << rsa;
  EXPECT_TRUE(std::regex_search(rsa, std::regex("<p2>313</p2>\\s*<p3>[0-9-]+</p3>\\s*<p4>[0-9-]+</p4>\\s*"
                                                "<p6>0.00</p6>")))
      << rsa;
  // Code 331 is the one of the three that carries its days: ILZ 3 becomes p5, with a zero amount
  // after it.
  EXPECT_TRUE(std::regex_search(rsa, std::regex("<p2>331</p2>\\s*<p3>[0-9-]+</p3>\\s*<p4>[0-9-]+</p4>\\s*"
                                                "<p5>3</p5>\\s*<p6>0.00</p6>")))
      << rsa;

  Clear();
  Year(2023);
  // April matters here: the annual health settlement is expected in this month's report and
  // concerns the year before, so the report of April 2023 has 2022 in block F.
  ASSERT_EQ(Export(4, {{"RCA", "1"}},
                   {{{"NAZ", "A"}, {"KTU", "051000"}, {"RZT", "N"}, {"PSZP", "4000"}, {"KZUP", "360"}, {"TZD", "P"}, {"DPM", "5000"},
                     {"FORP", "T"}, {"ZFO", "1"}, {"PRZP", "60000"}, {"ZAPP", "100"}}}),
            0);
  const std::string rca = Document(File(), "ZUSRCA");
  EXPECT_EQ(WellFormed(), "");
  // The health contribution in block C includes the annual surcharge, 360 + 100 = 460, while block
  // D below keeps the monthly 360 alone.
  EXPECT_TRUE(std::regex_search(rca, std::regex("<C>\\s*<p1>4000.00</p1>\\s*<p2>0.00</p2>\\s*<p4>460.00</p4>"))) << rca;
  EXPECT_TRUE(std::regex_search(rca, std::regex("<D>\\s*<p1>true</p1>\\s*<p2>5000.00</p2>\\s*<p3>4000.00</p3>\\s*"
                                                "<p4>360.00</p4>")))
      << rca;
  EXPECT_TRUE(std::regex_search(rca, std::regex("<F>\\s*<p1>2022</p1>\\s*<p2>false</p2>\\s*<p3>false</p3>\\s*"
                                                "<p4>true</p4>\\s*<p5>60000.00</p5>")))
      << rca;
}

// Block II and platnik.rep by the payer: a legal person, a natural person
// with a document of kind 3 and option 51 'N'; an existing platnik.rep
// stays as it was.
TEST_F(ZusKedu, ThePayerByItsKind) {
  Year(2025);
  // The natural person's fields are filled in although FIZF is N. They must not appear in block II
  // now, and the second half of the test relies on them.
  SetTaxpayer({{"NIP", "1234563218"}, {"REG", "123456785"}, {"FIZF", "N"}, {"SKN", "Spółka Ząb"}, {"NRPF", "80031512345"},
            {"NAZF", "NOWAK"}, {"IM1F", "JAN"}, {"NRR1", "12 1020 1026 0000 1234 5678 9012 3456 7"}});
  // No persons and no further documents: the payer's data alone has to give a file that validates.
  ASSERT_EQ(Export(3, {}, {}), 0);
  std::smatch m;
  std::string xml = File();
  ASSERT_TRUE(std::regex_search(xml, m, std::regex("<II>([\\s\\S]*?)</II>")));
  // All white space is removed before comparing, inside the values too, so "Spółka Ząb" becomes
  // SPÓŁKAZĄB. The comparison is of the whole block, so any extra field fails it.
  EXPECT_EQ(std::regex_replace(m[1].str(), std::regex("\\s+"), ""),
            "<p1>1234563218</p1><p2>123456785</p2><p6>SPÓŁKAZĄB</p6>");
  EXPECT_EQ(Validate(), "");
  const std::string rep = quiltest::ReadFile(payer + "/platnik.rep");
  std::vector<std::string> lines;
  // Only lines ended by a line feed are collected; text after the last one would not count towards
  // the 47.
  for (std::size_t at = 0, nl; (nl = rep.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(rep.substr(at, nl - at));
  // Has to be an ASSERT, since the checks below index lines up to 38. The indexes start at 0, so
  // lines[6] is the seventh line.
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(lines[6], "P");
  // These lines belong to a natural person, such as the PESEL at 25 and the birth date at 31, and
  // are blank for a legal person though the data exists.
  for (int blank : {25, 26, 27, 29, 30, 31}) EXPECT_EQ(lines[blank].find_first_not_of(' '), std::string::npos) << blank;
  // The name is upper-cased in a single-byte code page and padded to 31 characters: 10 of the name
  // and 21 blanks. The literal is split before "B" because B is a hexadecimal digit and would
  // otherwise be read as part of the escape.
  EXPECT_EQ(lines[28], "SP\xD3\xA3KA Z\xA1" "B" + std::string(21, ' '));
  // The account entered has 39 characters; the field keeps the first 36 and loses "6 7".
  EXPECT_EQ(lines[38], "12 1020 1026 0000 1234 5678 9012 345");  // 36 characters

  // A natural person: document kind 3, no short name with option 51 'N'.
  SetTaxpayer({{"FIZF", "T"}, {"IDOF", "3"}, {"NUDF", "ABC123456"}, {"DATF", "19800315"}, {"SKN", "Inna Nazwa"}});
  option51 = 'N';
  Clear();
  quiltest::WriteFile(data + "/keep", "");
  // Clear has just removed the folder, and the old platnik.rep must be in place before the export
  // runs. It describes a legal person, so a rewrite would show at once as different content.
  fs::create_directories(payer);
  quiltest::WriteFile(payer + "/platnik.rep", rep);
  ASSERT_EQ(Export(3, {}, {}), 0);
  xml = File();
  ASSERT_TRUE(std::regex_search(xml, m, std::regex("<II>([\\s\\S]*?)</II>")));
  // SetTaxpayer named only the changed fields, so the NIP, REG, PESEL and names set for the legal
  // person are expected here. The short name and the identity document's number do not appear.
  EXPECT_EQ(std::regex_replace(m[1].str(), std::regex("\\s+"), ""),
            "<p1>1234563218</p1><p2>123456785</p2><p3>80031512345</p3><p7>NOWAK</p7><p8>JAN</p8>"
            "<p9>1980-03-15</p9>");
  EXPECT_EQ(Validate(), "");
  // The file of the legal person stays byte for byte.
  EXPECT_EQ(quiltest::ReadFile(payer + "/platnik.rep"), rep);
  // With the file gone, the next export has to write a new one, which shows the natural person's
  // version.
  fs::remove(payer + "/platnik.rep");
  ASSERT_EQ(Export(3, {}, {}), 0);
  const std::string natural = quiltest::ReadFile(payer + "/platnik.rep");
  lines.clear();
  for (std::size_t at = 0, nl; (nl = natural.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(natural.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(lines[6], "F");
  EXPECT_EQ(lines[25], "80031512345");
  EXPECT_EQ(lines[26], " ");
  EXPECT_EQ(lines[28], std::string(31, ' '));
  // The same birth date is written day first and without separators here, but as 1980-03-15 in the
  // XML.
  EXPECT_EQ(lines[31], "15031980");
}

// A failed export leaves nothing: a folder that cannot be entered (nothing
// in the firm's folder either); a NIP with a path character stays in the
// name.
TEST_F(ZusKedu, AFailedExportLeavesNoFile) {
  Year(2025);
  SetTaxpayer({{"NIP", "123/456\\32-18"}, {"REG", "123456785"}, {"FIZF", "N"}, {"SKN", "FIRMA"}});
  // An ordinary file named plik makes data/plik/platnik impossible to create or enter, whatever
  // rights the test runs with.
  quiltest::WriteFile(data + "/plik", "x");
  uitest::Snap();
  // Queued before Export because the message appears while Export is running its screen; without
  // the key nothing would dismiss it.
  uitest::Key(kKeyEnter);  // the folder's error
  EXPECT_EQ(Export(3, {}, {}, {}, data + "/plik/platnik"), -1);
  EXPECT_NE(AllShots().find("Błąd podanej ścieżki do danych !"), std::string::npos) << AllShots();
  // The whole data folder is searched, not just the payer's, because a failed change of folder
  // could leave the files wherever the program happened to be.
  for (const auto& e : fs::recursive_directory_iterator(data)) {
    EXPECT_EQ(e.path().string().find("pracownicy"), std::string::npos) << e.path();
    EXPECT_NE(e.path().filename().string(), "platnik.rep") << e.path();
  }
  Clear();
  EXPECT_EQ(Export(3, {}, {}), 0);
  // The slashes of this NIP test the file's name; no NIP has them, so the
  // file is no KEDU file for the schema.
  quiltest::LeaveXmlUnjudged(payer + "/" + name);
  EXPECT_EQ(name.find('/'), std::string::npos) << name;
  EXPECT_TRUE(fs::exists(payer + "/" + name)) << name;
  // A slash kept from the NIP would turn part of the name into a folder, so the parent must be
  // exactly the payer's folder.
  EXPECT_EQ(fs::path(payer + "/" + name).parent_path().string(), payer);
}

// ZUSRPA: the persons' earlier years, KER in B and KWY in C, newest year
// first, three pairs a block, further blocks continuing each list; the file
// validates against KEDU 5.6.
TEST_F(ZusKedu, TheEarlierYearsDocument) {
  const Fields anna{{"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"NID", "85031512344"}, {"KTU", "011000"}, {"PERP", "1000"}};
  const Fields jan{{"NAZ", "ZIELIŃSKI"}, {"KTU", "011000"}, {"PERP", "1000"}};
  // REK is the person's REC as numbered by Export, so 1 is the first person of the case. TYP 1
  // goes with the amount KER and, in the next helper, TYP 2 with KWY.
  auto ker = [](int rec, int year, const char* amount) {
    return Fields{{"REK", std::to_string(rec)}, {"ROK", std::to_string(year)}, {"TYP", "1"}, {"KER", amount}};
  };
  auto kwy = [](int rec, int year, const char* amount) {
    return Fields{{"REK", std::to_string(rec)}, {"ROK", std::to_string(year)}, {"TYP", "2"}, {"KWY", amount}};
  };
  // Used twice in the first case, because a continuation block repeats the person's full
  // identification before its remaining years.
  const char* annaA =
      "<A>\\s*<p1>NOWAK</p1>\\s*<p2>ANNA</p2>\\s*<p3>P</p3>\\s*<p4>85031512344</p4>\\s*<p5>\\s*<p1>0110</p1>\\s*"
      "<p2>0</p2>\\s*<p3>0</p3>\\s*</p5>\\s*</A>";
  struct Case {
    const char* name;
    std::vector<Fields> persons, rows;
    std::vector<const char*> patterns;  // in ZUSRPA, in order
    // In the first case ANNA's years 2023, 2022 and 2021 fill one block and 2020 opens a second;
    // JAN's single year makes the third. Exactly three years must not open an empty fourth place,
    // as the third case checks.
    int blocks;
  } cases[] = {
      {"four years of one kind continue in a second block",
       {anna, jan},
       {ker(1, 2021, "900"), ker(1, 2023, "1200.50"), ker(1, 2020, "800"), ker(1, 2022, "1000"), ker(2, 2023, "50")},
       {"<ZUSRPA id_dokumentu=\"3\">\\s*<I>", "</II>\\s*<III id_bloku=\"1\">\\s*", annaA,
        "\\s*<B>\\s*<p1>2023</p1>\\s*<p2>1200.50</p2>\\s*<p3>2022</p3>\\s*<p4>1000.00</p4>\\s*<p5>2021</p5>\\s*"
        "<p6>900.00</p6>\\s*</B>\\s*</III>\\s*<III id_bloku=\"2\">\\s*",
        annaA, "\\s*<B>\\s*<p1>2020</p1>\\s*<p2>800.00</p2>\\s*</B>\\s*</III>\\s*<III id_bloku=\"3\">\\s*<A>\\s*<p1>ZIELI",
        "<B>\\s*<p1>2023</p1>\\s*<p2>50.00</p2>\\s*</B>\\s*</III>\\s*<IV>\\s*<p1>2025-04-10</p1>\\s*</IV>\\s*</ZUSRPA>"},
       3},
      // The newest row of the other kind and a zero amount between years
      // leave nothing out.
      {"both kinds, the other kind's row on top",
       {anna},
       {kwy(1, 2023, "300"), ker(1, 2022, "1000"), ker(1, 2021, "0"), ker(1, 2020, "800"), kwy(1, 2020, "200")},
       {"<III id_bloku=\"1\">", "<B>\\s*<p1>2022</p1>\\s*<p2>1000.00</p2>\\s*<p3>2020</p3>\\s*<p4>800.00</p4>\\s*</B>\\s*"
        "<C>\\s*<p1>2023</p1>\\s*<p2>300.00</p2>\\s*<p3>2020</p3>\\s*<p4>200.00</p4>\\s*</C>\\s*</III>\\s*<IV>"},
       1},
      {"three of one kind fill one block", {anna}, {ker(1, 2022, "1"), ker(1, 2021, "2"), ker(1, 2020, "3")},
       {"<p5>2020</p5>\\s*<p6>3.00</p6>\\s*</B>\\s*</III>\\s*<IV>"}, 1},
      {"no amounts: no document", {anna}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Year(2025);
    SetTaxpayer({{"NIP", "1234563218"}, {"REG", "123456785"}, {"FIZF", "N"}, {"SKN", "FIRMA"}});
    // Has to be set before Export, which appends these rows to the table.
    yearRows = c.rows;
    // RMA is 1 in every case, so when the document is absent in the last one, the missing yearly
    // amounts are the reason.
    ASSERT_EQ(Export(3, {{"RCA", "1"}, {"RMA", "1"}}, c.persons), 0) << AllShots();
    const std::string xml = File();
    const std::string rpa = Document(xml, "ZUSRPA");
    EXPECT_EQ(Count(rpa, "<III id_bloku="), c.blocks) << rpa;
    // A count of 0 would also result from a ZUSRPA without blocks, so the whole file is searched
    // for the name.
    if (c.blocks == 0) {
      EXPECT_EQ(xml.find("ZUSRPA"), std::string::npos);
    }
    std::string pattern;
    // The parts are joined by "anything", so their order is enforced but not that one directly
    // follows another; strict adjacency holds only within a part.
    for (const char* p : c.patterns) pattern += std::string(p) + "[\\s\\S]*";
    if (!pattern.empty()) {
      // Document stops before the end tag, and the first case's last part needs it to prove that
      // nothing follows block IV.
      EXPECT_TRUE(std::regex_search(rpa + "</ZUSRPA>", std::regex(pattern))) << rpa;
    }
    EXPECT_EQ(Validate(), "");
  }
  yearRows.clear();
}

}  // namespace
