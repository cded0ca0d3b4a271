// The KEDU file of an owner's record and the payer-data file beside it:
// the documents and blocks by the persons, breaks and holiday month of the
// declaration, each layout by its period, the file against the published
// schema (xmllint), and no cut file after a table error.
#include <cstdlib>
#include <fstream>
#include <regex>

#include "modules/tax/zus/kedu_file.h"
#include "common/zus/kedu_frame.h"
#include "tests/modules/tax/zus/zus_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace zustest;


int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class Kedu : public ZusFirm {
 protected:
  void SetUp() override {
    ZusFirm::SetUp();
    payer = dir->file("platnik");
    fs::create_directory(payer);
    UsePayerFolder();
  }
  // The options are read again with each year: the payer folder is the
  // test's.
  void UsePayerFolder() {
    ZusOptions.option27 = 'N';
    std::snprintf(ZusOptions.payerFolder, sizeof ZusOptions.payerFolder, "%s", payer.c_str());
  }
  // Appends a break of the record.
  void AddBreak(long record, const char* code, const char* from, const char* to) {
    DbfTable* t = PartnerContributionItemsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&PartnerContributionItemsBinding, "REK"), record);
    f4assign(BoundField(&PartnerContributionItemsBinding, "KZU"), code);
    f4assign(BoundField(&PartnerContributionItemsBinding, "KTU"), "051000");
    f4assign(BoundField(&PartnerContributionItemsBinding, "DOD"), from);
    f4assign(BoundField(&PartnerContributionItemsBinding, "DDO"), to);
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
  }
  // Exports the owner's record; the file's text.
  std::string Export(long record, const std::string& name) {
    EXPECT_EQ(d4go(OwnerZusContributionsBinding.table, static_cast<int32_t>(record)), 0);
    EXPECT_EQ(ExportOwnerKedu(), 0) << AllShots();
    return quiltest::ReadFile(payer + "/" + name);
  }
  std::string Validate(const std::string& file, const char* schema = "www.zus.pl/2024/KEDU_5_6/kedu_5_6.xsd") {
    const std::string xsd = quiltest::SchemaDir();
    std::string out;
    quiltest::Run("XML_CATALOG_FILES='" + xsd + "/catalog.xml' xmllint --noout --nonet --schema '" + xsd + "/" +
                      schema + "' '" + file + "' 2>&1",
                  &out);
    return out;
  }
  static std::string WellFormed(const std::string& file) {
    std::string out;
    quiltest::Run("xmllint --noout '" + file + "' 2>&1", &out);
    return out;
  }
  std::string payer;
};

TEST_F(Kedu, EachPeriodHasItsLayout) {
  struct Case {
    int year, month, version;
  };
  const Case cases[] = {{2015, 1, 1}, {2018, 12, 1}, {2019, 1, 2}, {2020, 5, 2}, {2020, 6, 3}, {2021, 12, 3},
                        {2022, 1, 4}, {2022, 12, 4}, {2023, 1, 5}, {2024, 8, 5}, {2024, 9, 6}, {2026, 3, 6}};
  for (const Case& c : cases) EXPECT_EQ(KeduLayoutOfPeriod(c.year, c.month)->version, c.version) << c.year << "/" << c.month;
}

// An owner alone: one ZUSDRA with the insured person's X and XI, the
// payer-data file beside it.
TEST_F(Kedu, AnOwnerAloneGivesOneDeclarationAndThePayerFile) {
  long owner = AddPerson(Owner({{"NAZ", "Wójcik"}, {"IM1", "Paweł"}, {"KNT", "12 1020 1026 0000 1234 5678 9012"}}));
  long record = MakeRecord(owner, 9);
  const std::string xml = Export(record, "ZUS 2025-09_01 Wojcik Pawel.xml");
  ASSERT_FALSE(xml.empty()) << AllShots();
  EXPECT_EQ(Validate(payer + "/ZUS 2025-09_01 Wojcik Pawel.xml"), payer + "/ZUS 2025-09_01 Wojcik Pawel.xml validates\n");
  EXPECT_EQ(Count(xml, "<ZUSDRA "), 1);
  EXPECT_EQ(Count(xml, "<ZUSRCA "), 0);
  EXPECT_EQ(Count(xml, "<ZUSRSA "), 0);
  EXPECT_NE(xml.find("<ZUSDRA id_dokumentu=\"1\">"), std::string::npos);
  EXPECT_NE(xml.find("xmlns=\"http://www.zus.pl/2024/KEDU_5_6\""), std::string::npos);
  EXPECT_NE(xml.find("<producent>Quillaner</producent>"), std::string::npos);
  EXPECT_NE(xml.find("<p7>WÓJCIK</p7>"), std::string::npos) << xml;
  // IV: the insured's pension, disability, sickness and accident; VII the
  // Labour Fund; IX the total; X the bases; XI the scale health block.
  EXPECT_NE(xml.find("<p4>1015.78</p4>"), std::string::npos);
  EXPECT_NE(xml.find("<p37>1646.47</p37>"), std::string::npos);
  EXPECT_EQ(Count(xml, "<X>"), 1);
  EXPECT_EQ(Count(xml, "<XI>"), 1);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(xml, m, std::regex("<IX>\\s*<p2>([0-9.]+)</p2>")));
  EXPECT_EQ(m[1], "1773.96");
  ASSERT_TRUE(std::regex_search(xml, m, std::regex("<X>\\s*<p1>\\s*<p1>0510</p1>\\s*<p2>0</p2>\\s*<p3>0</p3>\\s*</p1>"
                                                   "\\s*<p2>5203.80</p2>\\s*<p3>5203.80</p3>\\s*<p4>5203.80</p4>")));
  ASSERT_TRUE(std::regex_search(xml, m, std::regex("<XI>\\s*<p1>true</p1>")));

  const std::string rep = quiltest::ReadFile(payer + "/platnik.rep");
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; (nl = rep.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(rep.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 47u) << rep;
  EXPECT_EQ(lines[0], "<!DOCTYPE BDPLAT SYSTEM 'BDPLAT.DTD'[");
  EXPECT_EQ(lines[6], "F");
  EXPECT_EQ(lines[23], "5261040828");
  EXPECT_EQ(lines[25], "80011512345");
  EXPECT_EQ(lines[26], " ");  // a PESEL, no document kind
  EXPECT_EQ(lines[27], std::string(9, ' '));
  // The surname in capitals, ISO 8859-2 (Ó is D3), padded to 31.
  EXPECT_EQ(lines[29], std::string("W\xD3JCIK") + std::string(25, ' '));
  EXPECT_EQ(lines[31], "15011980");
  EXPECT_EQ(lines[34], std::string(146, ' '));
  EXPECT_EQ(lines[38].substr(0, 32), "12 1020 1026 0000 1234 5678 9012");
  EXPECT_EQ(lines[38].size(), 36u);
  EXPECT_EQ(lines[46], "</BDPLAT>");

  // A payer-data file already there is left alone.
  quiltest::WriteFile(payer + "/platnik.rep", "kept\n");
  Export(record, "ZUS 2025-09_01 Wojcik Pawel.xml");
  EXPECT_EQ(quiltest::ReadFile(payer + "/platnik.rep"), "kept\n");
}

// With a co-worker and a break: ZUSDRA, ZUSRCA with both persons and
// ZUSRSA, numbered 1 to 3.
TEST_F(Kedu, ACoworkerAndABreakAddTheReports) {
  long owner = AddPerson(Owner());
  long coworker = AddPerson(Coworker(owner, {{"RZA", "T"}}));
  long record = MakeRecord(owner, 9);
  long second = MakeRecord(coworker, 9);
  AddBreak(record, "331", "20250901", "20250910");
  AddBreak(second, "313", "20250915", "20250916");
  const std::string file = payer + "/ZUS 2025-09_01 Kowalski Jan.xml";
  const std::string xml = Export(record, "ZUS 2025-09_01 Kowalski Jan.xml");
  EXPECT_EQ(Validate(file), file + " validates\n") << xml;
  EXPECT_NE(xml.find("<ZUSDRA id_dokumentu=\"1\">"), std::string::npos);
  EXPECT_NE(xml.find("<ZUSRCA id_dokumentu=\"2\">"), std::string::npos);
  EXPECT_NE(xml.find("<ZUSRSA id_dokumentu=\"3\">"), std::string::npos);
  const std::string rca = xml.substr(xml.find("<ZUSRCA"), xml.find("</ZUSRCA>") - xml.find("<ZUSRCA"));
  EXPECT_EQ(Count(rca, "<III id_bloku="), 2);
  const std::string rsa = xml.substr(xml.find("<ZUSRSA"));
  EXPECT_EQ(Count(rsa, "<III id_bloku="), 2);
  EXPECT_NE(rsa.find("<p2>331</p2>"), std::string::npos);
  EXPECT_NE(rsa.find("<p3>2025-09-01</p3>"), std::string::npos);
  EXPECT_NE(rsa.find("<p2>313</p2>"), std::string::npos);
  // Two insured persons; no X in the declaration when the report is made.
  EXPECT_NE(xml.find("<III>\n\t\t\t<p1>2</p1>"), std::string::npos) << xml;
  EXPECT_EQ(Count(xml, "<X>"), 0);
  // The co-worker's FGŚP and the payer's contributions.
  EXPECT_NE(xml.find("<VII>\n\t\t\t<p1>254.98</p1>\n\t\t\t<p2>5.20</p2>"), std::string::npos) << xml;

  // A third break numbered on.
  AddBreak(record, "121", "20250920", "20250921");
  const std::string again = Export(record, "ZUS 2025-09_01 Kowalski Jan.xml");
  EXPECT_EQ(Count(again.substr(again.find("<ZUSRSA")), "<III id_bloku="), 3);
  EXPECT_NE(again.find("<III id_bloku=\"3\">"), std::string::npos);
}

// The holiday month: the owner's own contributions in the budget columns
// and a first block with the holiday title code.
TEST_F(Kedu, TheHolidayMonthMovesTheContributionsToTheBudget) {
  long owner = AddPerson(Owner({{"MWS", "9"}, {"KTW", "051000"}}));
  long record = MakeRecord(owner, 9);
  const std::string file = payer + "/ZUS 2025-09_01 Kowalski Jan.xml";
  const std::string xml = Export(record, "ZUS 2025-09_01 Kowalski Jan.xml");
  EXPECT_EQ(Validate(file), file + " validates\n") << xml;
  const std::string iv = xml.substr(xml.find("<IV>"), xml.find("</IV>") - xml.find("<IV>"));
  EXPECT_NE(iv.find("<p10>1015.78</p10>"), std::string::npos) << iv;
  EXPECT_NE(iv.find("<p11>416.30</p11>"), std::string::npos);
  EXPECT_NE(iv.find("<p29>86.90</p29>"), std::string::npos);
  EXPECT_EQ(iv.find("<p4>"), std::string::npos);
  EXPECT_NE(iv.find("<p22>127.49</p22>"), std::string::npos);
  const std::string rca = xml.substr(xml.find("<ZUSRCA"));
  EXPECT_EQ(Count(rca, "<III id_bloku="), 2);
  EXPECT_NE(rca.find("<p15>1015.78</p15>"), std::string::npos) << rca;
}

// April after the annual health settlement: XII with the previous year.
TEST_F(Kedu, AnAprilDeclarationCarriesTheAnnualHealthSettlement) {
  long owner = AddPerson(Owner({{"ILR", "3"}, {"N62", "T"}, {"PZD", "5203.80"}, {"ZAR", "100000"}}));
  long record = MakeRecord(owner, 4);
  for (auto [name, value] : {std::pair{"FORR", "T"}, {"ZFO", "1"}}) f4assign(ZusField(name), value);
  for (auto [name, value] : {std::pair{"PRZR", 100000.0}, {"RPWR", 93214.20}, {"RSKR", 8389.28}, {"SSKR", 8000.0},
                             {"ZAPR", 389.28}})
    f4assign_double(ZusField(name), value);
  d4write(OwnerZusContributionsBinding.table, static_cast<int32_t>(record));
  const std::string file = payer + "/ZUS 2025-04_01 Kowalski Jan.xml";
  const std::string xml = Export(record, "ZUS 2025-04_01 Kowalski Jan.xml");
  EXPECT_EQ(Validate(file), file + " validates\n") << xml;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(xml, m, std::regex("<XII>\\s*<p1>2024</p1>\\s*<p2>false</p2>\\s*<p3>false</p3>"
                                                   "\\s*<p19>true</p19>\\s*<p20>100000.00</p20>"))) << xml;
  EXPECT_NE(xml.find("<p26>389.28</p26>"), std::string::npos);
  // The declaration's health part adds what is to be paid.
  const std::string vi = xml.substr(xml.find("<VI>"), xml.find("</VI>") - xml.find("<VI>"));
  EXPECT_NE(vi.find("<p2>857.62</p2>"), std::string::npos) << vi;
}

TEST_F(Kedu, OlderLayoutsByTheirPeriod) {
  struct Case {
    int year, month;
    const char* ns;
    const char* schema;  // validated when given
  };
  const Case cases[] = {{2024, 8, "2022/KEDU_5_5", nullptr}, {2020, 5, "2018/KEDU_5", nullptr},
                        {2020, 6, "2020/KEDU_5_2", nullptr}, {2022, 3, "2021/KEDU_5_4", nullptr},
                        {2018, 3, "2016/KEDU_4_3", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
    OpenYear(c.year);
    UsePayerFolder();
    long owner = AddPerson(Owner());
    long coworker = AddPerson(Coworker(owner));
    long record = MakeRecord(owner, c.month);
    MakeRecord(coworker, c.month);
    AddBreak(record, "331", PrintfQStr("%04d%02d01", c.year, c.month), PrintfQStr("%04d%02d05", c.year, c.month));
    char name[64];
    std::snprintf(name, sizeof name, "ZUS %d-%02d_01 Kowalski Jan.xml", c.year, c.month);
    const std::string xml = Export(record, name);
    EXPECT_EQ(WellFormed(payer + "/" + name), "") << xml;
    EXPECT_NE(xml.find(std::string("http://www.zus.pl/") + c.ns), std::string::npos) << xml;
    EXPECT_EQ(Count(xml, "<ZUSDRA "), 1);
    EXPECT_EQ(Count(xml, "<ZUSRCA "), 1);
    EXPECT_EQ(Count(xml, "<ZUSRSA "), 1);
  }
}

// A table failing while the documents are written leaves no file behind
// for the payer program to import.
TEST_F(Kedu, ATableErrorLeavesNoCutFile) {
  long owner = AddPerson(Owner());
  long record = MakeRecord(owner, 9);
  d4close(PartnerContributionItemsBinding.table);
  PartnerContributionItemsBinding.table = nullptr;
  ASSERT_EQ(d4go(OwnerZusContributionsBinding.table, static_cast<int32_t>(record)), 0);
  EXPECT_EQ(ExportOwnerKedu(), -1);
  EXPECT_FALSE(fs::exists(payer + "/ZUS 2025-09_01 Kowalski Jan.xml"));
  // The folder is the firm's again.
  EXPECT_EQ(fs::current_path().string(), data);
}

TEST_F(Kedu, TheOwnersFolderWithOption27) {
  ZusOptions.option27 = 'T';
  long owner = AddPerson(Owner());
  long record = MakeRecord(owner, 9);
  ASSERT_EQ(d4go(OwnerZusContributionsBinding.table, static_cast<int32_t>(record)), 0);
  EXPECT_EQ(ExportOwnerKedu(), 0);
  EXPECT_TRUE(fs::exists(payer + ".W1/ZUS 2025-09_01 Kowalski Jan.xml"));
  EXPECT_TRUE(fs::exists(payer + ".W1/platnik.rep"));
}

TEST_F(Kedu, AllOwnersInOneFile) {
  long first = AddPerson(Owner());
  long second = AddPerson(Owner({{"NAZ", "Nowak"}, {"IM1", "Ewa"}, {"PES", "85020312349"}}));
  long coworker = AddPerson(Coworker(first));
  MakeRecord(first, 9);
  MakeRecord(coworker, 9);
  MakeRecord(second, 9);
  MakeRecord(second, 9, 2);
  EXPECT_EQ(ExportAllOwnersKedu(9, 1), 0);
  const std::string file = payer + "/ZUS 2025-09_01 wspolnicy.xml";
  const std::string xml = quiltest::ReadFile(file);
  EXPECT_EQ(Validate(file), file + " validates\n") << xml;
  EXPECT_EQ(Count(xml, "<ZUSDRA "), 2);
  EXPECT_EQ(Count(xml, "<ZUSRCA "), 1);
  EXPECT_FALSE(fs::exists(payer + "/platnik.rep"));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A co-worker without a title code (his card made without it, so that he
// counts as an owner of his own): his file and the file of all owners are
// refused, the warning naming him and where the code is typed, and no file
// (nor the payer-data file) is written.
TEST_F(Kedu, APartnerWithoutATitleCodeGetsNoFile) {
  long owner = AddPerson(Owner());
  long coworker = AddPerson(Coworker(owner, {{"KTU", ""}}));
  MakeRecord(owner, 9);
  long record = MakeRecord(coworker, 9);
  for (int all = 0; all < 2; ++all) {
    SCOPED_TRACE(all);
    uitest::Snapshots().clear();
    uitest::Snap();
    uitest::Key(kKeyEnter);
    ASSERT_EQ(d4go(OwnerZusContributionsBinding.table, static_cast<int32_t>(record)), 0);
    int rc = 0;
    RunScreen([&] { rc = all ? ExportAllOwnersKedu(9, 1) : ExportOwnerKedu(); });
    EXPECT_EQ(rc, kOwnerKeduRefused);
    ASSERT_EQ(uitest::Snapshots().size(), 1u);
    const std::string& warning = uitest::Snapshots()[0];
    EXPECT_NE(warning.find("Brak danych ubezpieczonego wymaganych w pliku:"), std::string::npos) << warning;
    EXPECT_NE(warning.find("kod tytułu ubezpieczenia"), std::string::npos) << warning;
    EXPECT_NE(warning.find("Kowalska Anna"), std::string::npos) << warning;
    EXPECT_NE(warning.find("DANE DLA ZUS"), std::string::npos) << warning;
    EXPECT_TRUE(fs::is_empty(payer)) << fs::directory_iterator(payer)->path();
  }
}

}  // namespace
