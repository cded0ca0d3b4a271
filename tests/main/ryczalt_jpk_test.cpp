// The JPK_EWP export of the revenue register: files of 2024 and 2020
// against the official schemas (xmllint), their control sums against a sum
// dbfread makes over the period, the entries outside the period, the
// missing document number, the empty period, the next version after a
// sent file, the refusal of 2021, one register row per date range written
// after the whole file, and the taxpayer name kept out of the path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/ryczalt/revenue_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/text/codepage.h"
#include "main/jpk/jpk_period.h"
#include "main/ryczalt/jpk_ewp.h"
#include "platform/clock.h"
#include "tests/main/main_fixture.h"
#include "tests/main/ryczalt_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using ryczalttest::Entry;

const std::string kXsd = quiltest::SchemaDir();
const char* kSchema3 = "jpk.mf.gov.pl/wzor/2022/02/01/02011/Schemat_JPK_EWP(3)_v1-1.xsd";
const char* kSchema1 = "jpk.mf.gov.pl/wzor/2016/03/09/03097/Schemat_JPK_EWP_v1-0.xsd";

class JpkEwpTest : public ryczalttest::RevenueEntriesOn<maintest::MainScreen> {
 protected:
  JpkEwpTest() { folders = {.data = "firm", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    s->lockAttempts = 1;
    platform::SetVirtualClock(true);
    std::memcpy(env->workingDate, "20250415", 9);
    MainOptions.formatJpkFileNames = 'T';
    uitest::DeskWindow();
  }
  void TearDown() override {
    platform::SetVirtualClock(false);
    MainScreen::TearDown();
  }
  // The firm data, the e-filing register and the register of the year.
  void Build(int y, const char* shortName = "Żółw & Syn") {
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    auto set = [&](const char* n, const char* v) { f4assign(d4field(t, n), Utf8ToCodePage(v).c_str()); };
    set("NA1", "Sklep Żółw & Syn");
    set("SKN", shortName);
    set("NIP", "526-025-02-74");
    set("KRA", "POLSKA");
    set("WOJ", "MAZOWIECKIE");
    set("POW", "Warszawa");
    set("GMI", "Warszawa");
    set("ULI", "Prosta");
    set("NRD", "5");
    set("MIA", "Warszawa");
    set("KOD", "00-950");
    set("POC", "Warszawa");
    set("TLX", "14021402");
    ASSERT_EQ(d4write(t, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    OpenRegister(y);
  }
  void Year2024() {
    Add({.dpr = "20240105", .num = "FV 1", .amounts = {{kRevHan, 100.10}, {kRevNao, 5000}}, .uw1 = "najem"});
    Add({.dpr = "20240131", .num = "FV 2", .amounts = {{kRevWza, 17}, {kRevUin, 15}, {kRevZdr, 14}, {kRevKom, 12}}});
    Add({.dpr = "20240415", .num = "FV 3", .amounts = {{kRevUsl, 85.5}, {kRevNie, 10}, {kRevPro, 5.55}},
         .uw1 = "uwaga", .uw2 = "druga"});
    Add({.dpr = "20241231", .num = "FV 4", .amounts = {{kRevNao, 99000}}});
  }
  int Validate(const std::string& file, const std::string& schema, std::string* out) {
    return quiltest::Run("XML_CATALOG_FILES='" + kXsd + "/catalog.xml' xmllint --noout --nonet --schema '" + kXsd +
                             "/" + schema + "' '" + file + "' 2>&1",
                         out);
  }
  JpkEwpSums Write(const char* first, const char* last, const std::string& path) {
    JpkEwpSums sums{};
    XmlPrefixMode = 1;
    EXPECT_EQ(WriteJpkEwpFile(path.c_str(), first, last, "1402", &sums), 0);
    return sums;
  }
  // The count and the revenue dbfread finds in the period (RAZ; up to 2020
  // the five boxes of K_10).
  std::string Independent(const char* first, const char* last) {
    std::string date = year > 2021 ? "DPR" : "DAD";
    std::string total = year > 2021 ? "v(r['RAZ'])"
                                    : "v(r['WZA'])+v(r['UIN'])+v(r['USL'])+v(r['PRO'])+v(r['HAN'])";
    auto lines = Python("import datetime\nv = lambda x: x or 0\n"
                        "rows = [r for r in dbfread.DBF(r'" + RegisterFile() + "') if '" + first +
                        "' <= r['" + date + "'].strftime('%Y%m%d') <= '" + last + "']\n"
                        "print(len(rows), '%.2f' % round(sum(" + total + " for r in rows), 2))\n");
    return lines.empty() ? "" : lines[0];
  }
  std::string Control(const std::string& xml) {
    auto pick = [&](const char* tag) {
      std::string open = std::string("<") + tag + ">";
      std::size_t a = xml.find(open);
      if (a == std::string::npos) return std::string("?");
      a += open.size();
      return xml.substr(a, xml.find('<', a) - a);
    };
    return pick("LiczbaWierszy") + " " + pick("SumaPrzychodow");
  }
  std::string RegisterRows() {
    std::string out;
    quiltest::Run("/usr/bin/python3 -c \"\n"
                  "import dbfread\n"
                  "for r in dbfread.DBF('" + std::string(env->sharedDir) + "/Q5DEKL.DBF', encoding='latin-1'):\n"
                  "  print(r['KDE'], r['NRK'], r['ADA'], r['RDA'], r['XNA'].strip(), r['WYS'].strip() or '-')\n\" 2>&1",
                  &out);
    return out;
  }
  // The tables flushed and closed, so that dbfread reads what they hold.
  void CloseAll() {
    d4close_all(s);
    for (TableBinding* b : {&TaxpayerBinding, &EFilingRegisterBinding, &TaxOfficesBinding}) b->table = nullptr;
  }
  void Reopen() {
    d4close_all(s);
    for (TableBinding* b : {&TaxpayerBinding, &EFilingRegisterBinding, &TaxOfficesBinding}) b->table = nullptr;
    ASSERT_EQ(OpenRevenueRegister(year, 0), 0);
  }
  bool Said(const std::string& text) const {
    for (const std::string& shot : uitest::Snapshots())
      if (shot.find(text) != std::string::npos) return true;
    return ui->all().find(text) != std::string::npos;
  }
  std::string Shots() const {
    std::string all = ui->all() + "\n----\n";
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  const std::string& firm = data;
};

TEST_F(JpkEwpTest, A2024FileValidatesAndItsControlSumsEqualTheRegister) {
  Build(2024);
  Year2024();
  const std::string path = firm + "/ewp2024.xml";
  JpkEwpSums sums = Write("20240101", "20241231", path);
  std::string out;
  EXPECT_EQ(Validate(path, kSchema3, &out), 0) << out;
  std::string xml = quiltest::ReadFile(path);
  CloseAll();
  EXPECT_EQ(Control(xml), Independent("20240101", "20241231"));
  EXPECT_EQ(sums.rows, 4);
  // The rent as entered counts through NAJ; the remarks joined.
  EXPECT_NE(xml.find("<K_11>5000.00</K_11>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<K_15>uwaga druga</K_15>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("kodSystemowy=\"JPK_EWP (3)\""), std::string::npos);
}

TEST_F(JpkEwpTest, A2020FileValidatesAgainstTheFirstVariant) {
  Build(2020);
  Add({.dpr = "20200210", .num = "R 1", .amounts = {{kRevUsl, 85}, {kRevWza, 20}, {kRevNie, 10}, {kRevNaw, 2}}});
  Add({.dpr = "20200311", .num = "R 2", .amounts = {{kRevHan, 3}, {kRevPro, 5.5}, {kRevUin, 17}}});
  const std::string path = firm + "/ewp2020.xml";
  Write("20200101", "20201231", path);
  std::string out;
  EXPECT_EQ(Validate(path, kSchema1, &out), 0) << out;
  std::string xml = quiltest::ReadFile(path);
  CloseAll();
  EXPECT_EQ(Control(xml), Independent("20200101", "20201231"));
  EXPECT_NE(xml.find("<K_10>105.00</K_10>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<K_11>10.00</K_11>"), std::string::npos) << xml;
}

// Entries outside the confirmed period are neither counted nor written, and
// one of them without a number does not stop the export; inside the period
// it does.
TEST_F(JpkEwpTest, OnlyThePeriodCountsAndAnEmptyNumberStopsOnlyInsideIt) {
  Build(2024);
  Year2024();
  Add({.dpr = "20240701", .num = "", .amounts = {{kRevHan, 1}}});
  long rows = 0;
  int32_t faulty = 0;
  EXPECT_EQ(CheckJpkEwpEntries("20240101", "20240630", &rows, &faulty), 0);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(CheckJpkEwpEntries("20240101", "20241231", &rows, &faulty), 1);
  EXPECT_EQ(faulty, 5);
  const std::string path = firm + "/half.xml";
  Write("20240101", "20240630", path);
  std::string xml = quiltest::ReadFile(path);
  CloseAll();
  EXPECT_EQ(Control(xml), Independent("20240101", "20240630"));
  EXPECT_EQ(xml.find("FV 4"), std::string::npos);
}

// The whole export as the user runs it: the missing number inside the
// period is told and nothing is written or registered; then the number is
// given and the file is written before its row; a period of its own gets a
// row and a name of its own; a sent file makes the next export ask for the
// next version.
TEST_F(JpkEwpTest, TheExportWritesTheFileBeforeItsRowOnePerRangeAndTheNextVersionAfterASentOne) {
  Build(2024);
  Year2024();
  Add({.dpr = "20240701", .num = "", .amounts = {{kRevHan, 1}}});
  Reopen();
  ui->inputs = {"brak.xml"};
  uitest::Key(kKeyF2);  // the period as proposed
  uitest::Snap();
  uitest::Key(kKeyEnter);
  EXPECT_EQ(ExportJpkEwp(), 0);
  EXPECT_TRUE(Said("BŁĄD DANYCH!")) << Shots();
  EXPECT_TRUE(Said("l.p. = 5 z 01-07-2024.")) << Shots();
  EXPECT_FALSE(fs::exists(firm + "/brak.xml"));
  EXPECT_EQ(RegisterRows(), "");

  ASSERT_EQ(d4go(RevenueTable(), 5), 0);
  f4assign(RevenueField(kRevNum), "FV 5");
  ASSERT_EQ(d4write(RevenueTable(), 5), 0);
  d4flush(RevenueTable());
  ui->inputs = {"rok.xml"};
  uitest::Key(kKeyF2);
  uitest::Key(kKeyEnter);  // "Eksport zakończony."
  EXPECT_EQ(ExportJpkEwp(), 0);
  EXPECT_TRUE(fs::exists(firm + "/rok.xml"));
  EXPECT_EQ(RegisterRows(), "100 0 2024-01-01 2024-12-31 rok.xml -\n");

  // The first half of the year: a row of its own.
  std::memcpy(JpkDateFrom, "20240101", 9);
  ui->inputs = {"pol.xml"};
  uitest::Key(kKeyEnter);
  uitest::Type("300624");
  uitest::Key(kKeyF2);
  uitest::Key(kKeyEnter);
  EXPECT_EQ(ExportJpkEwp(), 0);
  std::string rows = RegisterRows();
  EXPECT_EQ(rows, "100 0 2024-01-01 2024-12-31 rok.xml -\n100 0 2024-01-01 2024-06-30 pol.xml -\n") << Shots();

  // The whole year's file sent: the next export asks and takes version 1.
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  DbfTable* reg = EFilingRegisterBinding.table;
  ASSERT_EQ(d4go(reg, 1), 0);
  f4assign(d4field(reg, "WYS"), "T");
  d4write(reg, 1);
  d4flush(reg);
  Reopen();
  uitest::Snapshots().clear();
  ui->inputs = {"rok1.xml"};
  uitest::Key(kKeyF2);
  uitest::Snap();  // the question
  uitest::Key('T');
  uitest::Key(kKeyEnter);
  EXPECT_EQ(ExportJpkEwp(), 0);
  EXPECT_TRUE(Said("Czy eksportować kolejną wersję?")) << Shots();
  EXPECT_NE(RegisterRows().find("100 1 2024-01-01 2024-12-31 rok1.xml -"), std::string::npos) << RegisterRows();
}

TEST_F(JpkEwpTest, A2021RegisterIsRefusedAndNothingIsWritten) {
  Build(2021);
  Add({.dpr = "20210210", .num = "R 1", .amounts = {{kRevUin, 15}, {kRevNaw, 12.5}}});
  Reopen();
  uitest::Snap();
  uitest::Key(kKeyEnter);
  EXPECT_EQ(ExportJpkEwp(), 0);
  EXPECT_TRUE(Said("JPK_EWP (2)")) << Shots();
  EXPECT_FALSE(JpkEwpYearWritable(2021));
  EXPECT_TRUE(JpkEwpYearWritable(2020));
  EXPECT_EQ(RegisterRows(), "");
}

TEST_F(JpkEwpTest, NoEntryInThePeriodWritesNothing) {
  Build(2024);
  Add({.dpr = "20240105", .num = "FV 1", .amounts = {{kRevHan, 1}}});
  Reopen();
  std::memcpy(JpkDateFrom, "20240101", 9);
  ui->inputs = {"pusty.xml"};
  uitest::Type("010224");
  uitest::Key(kKeyEnter);
  uitest::Type("280224");
  uitest::Key(kKeyF2);
  uitest::Snap();
  uitest::Key(kKeyEnter);
  EXPECT_EQ(ExportJpkEwp(), 0);
  EXPECT_TRUE(Said("Brak danych do eksportu!")) << Shots();
  EXPECT_FALSE(fs::exists(firm + "/pusty.xml"));
  EXPECT_EQ(RegisterRows(), "");
}

// With option 74 off the name goes into the proposed name as it is, but no
// path separator or ".." of it.
TEST_F(JpkEwpTest, TheTaxpayersNameNeverNamesAFolderInTheProposedFileName) {
  Build(2024, "../../etc/a\\b");
  MainOptions.formatJpkFileNames = 'N';
  std::string name = JpkEwpFileName(2024, 2);
  EXPECT_EQ(name.find('/'), std::string::npos) << name;
  EXPECT_EQ(name.find('\\'), std::string::npos) << name;
  EXPECT_EQ(name.find(".."), std::string::npos) << name;
  EXPECT_EQ(name.substr(0, 16), "JPK_EWP 2024(2) ");
  // A part of the year is named in the proposed name.
  MainOptions.formatJpkFileNames = 'T';
  f4assign(BoundField(&TaxpayerBinding, "SKN"), Utf8ToCodePage("Żółw & Syn").c_str());
  EXPECT_EQ(std::string(JpkEwpFileName(2024, 0, "20240101", "20240630")), "JPK_EWP_2024_0101-0630_0_Zolw___Syn.xml");
}

}  // namespace
