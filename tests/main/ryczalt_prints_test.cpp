// The revenue register's prints by rate: the work files of the month,
// quarter and year prints of each rate layout against golden files, the
// quarter's months, the page closed when 10 lines are left, the 8.5 %
// column of 2021, the total up to 2020 without the 10 % column, the
// 10-inch printer outside graphic mode, and the statistics page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/ryczalt/revenue_prints.h"
#include "tests/env/print/print_fixture.h"
#include "tests/main/main_fixture.h"
#include "tests/main/ryczalt_fixture.h"

namespace QUIL_FILE_SCOPE {

using ryczalttest::Entry;

int g_rows = 66;
int g_wide = 1;
int g_character = 0;

int RevenueDialog(void* t, const char* r, const char* title, int w, int flags) {
  printtest::g_setup.variant = 0;
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.rows = g_rows;
  Printer.widePaper = g_wide;
  Printer.copies = 0;
  if (g_character) PrnJobSettings.variantFlags |= kVariantCharacter;
  return rc;
}

class RevenuePrintsTest : public ryczalttest::RevenueTest {
 protected:
  void SetUp() override {
    RevenueTest::SetUp();
    maintest::UseMainResources();
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s", dir->file("spool").c_str());
    SetPrintSettingsDialog(RevenueDialog);
    g_rows = 66;
    g_wide = 1;
    g_character = 0;
    std::snprintf(env->firmName1, sizeof env->firmName1, "%s", "Firma Testowa");
    std::snprintf(env->firmName2, sizeof env->firmName2, "%s", "Jan Kowalski");
    std::snprintf(env->firmNip, sizeof env->firmNip, "%s", "5260250274");
    SetRevenueReadersView(nullptr, nullptr);
    // The printer fonts of the page output, in the program folder.
    for (const auto& e : std::filesystem::directory_iterator(QUIL_PROGRAM_DIR))
      if (e.path().extension() == ".fnt")
        std::filesystem::copy_file(e.path(), dir->file("prog/" + e.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    RevenueTest::TearDown();
  }
  // Entries of January, March (two, one with a long number and remarks),
  // July, August, September and October in the rates of the year.
  void AddYear(int y) {
    OpenRegister(y);
    std::string yy = std::to_string(y);
    auto d = [&](const char* md) { return yy + md; };
    dates_.clear();
    for (const char* md : {"0110", "0303", "0331", "0701", "0815", "0930", "1001"}) dates_.push_back(d(md));
    const bool current = y > 2021;
    std::map<int, double> rates = current ? std::map<int, double>{{kRevHan, 3}, {kRevPro, 5.5}, {kRevUsl, 8.5},
                                                                  {kRevNao, 100}, {kRevNie, 10}, {kRevKom, 12},
                                                                  {kRevZdr, 14}, {kRevUin, 15}, {kRevWza, 17}}
                                          : y == 2021 ? std::map<int, double>{{kRevHan, 3}, {kRevPro, 5.5},
                                                                              {kRevUsl, 8.5}, {kRevNie, 10},
                                                                              {kRevUin, 15}, {kRevWza, 17},
                                                                              {kRevNaj, 100}, {kRevNaw, 12.5}}
                                                      : std::map<int, double>{{kRevUsl, 8.5}, {kRevPro, 5.5},
                                                                              {kRevHan, 3}, {kRevUin, 17},
                                                                              {kRevWza, 20}, {kRevNie, 10},
                                                                              {kRevNaw, 2}};
    for (std::size_t i = 0; i < dates_.size(); ++i) {
      Entry e{.dpr = dates_[i].c_str(), .num = "FV", .amounts = rates};
      if (i == 2) {
        e.num = "FZ/2025/03/0001/ODDZIAL-POLNOCNY/XYZ";
        e.uw1 = "uwagi pierwsze do wpisu";
        e.uw2 = "i drugie";
      }
      Add(e);
    }
  }
  std::string WorkFile(const char* name) { return quiltest::ReadFile(Firm(name)); }
  std::vector<std::string> dates_;
};

void ExpectGolden(const std::string& name, const std::string& bytes) {
  std::string path = std::string(QUIL_SOURCE_DIR) + "/tests/main/golden/" + name;
  if (const char* u = std::getenv("QUIL_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    quiltest::WriteFile(path, bytes);
    return;
  }
  std::string golden = quiltest::ReadFile(path);
  ASSERT_FALSE(golden.empty()) << "missing golden file " << path;
  EXPECT_TRUE(golden == bytes) << name << ": differs from the golden file";
}

// The line of the work file that holds `text` (CR LF ended).
std::string LineWith(const std::string& page, const std::string& text) {
  std::size_t at = page.find(text);
  if (at == std::string::npos) return {};
  std::size_t start = page.rfind('\n', at);
  start = start == std::string::npos ? 0 : start + 1;
  return page.substr(start, page.find("\r\n", at) - start);
}

TEST_F(RevenuePrintsTest, EachRateLayoutPrintsItsMonthQuarterAndYearAsItsGoldenFile) {
  for (int y : {2020, 2021, 2025}) {
    SCOPED_TRACE(y);
    CloseAll();
    AddYear(y);
    ASSERT_EQ(PrintRevenueRegisterPeriod(3, 0), 0) << ui->all();
    ExpectGolden("ryczalt_month_" + std::to_string(y) + ".txt", WorkFile("Ryczgr.$MC"));
    ASSERT_EQ(PrintRevenueRegisterPeriod(3, 1), 0);
    ExpectGolden("ryczalt_quarter_" + std::to_string(y) + ".txt", WorkFile("Ryczgr.$KW"));
    ASSERT_EQ(PrintRevenueRegisterYear(), 0);
    ExpectGolden("ryczalt_year_" + std::to_string(y) + ".txt", WorkFile("Ryczgr.$RO"));
  }
}

TEST_F(RevenuePrintsTest, TheThirdQuarterTakesJulyToSeptemberOnly) {
  AddYear(2025);
  ASSERT_EQ(PrintRevenueRegisterPeriod(3, 1), 0);
  std::string page = WorkFile("Ryczgr.$KW");
  EXPECT_NE(page.find("01-07-25"), std::string::npos);
  EXPECT_NE(page.find("30-09-25"), std::string::npos);
  EXPECT_EQ(page.find("01-10-25"), std::string::npos);
  EXPECT_EQ(page.find("31-03-25"), std::string::npos);
  // Three entries of 185.00 (RAZ from 2022 without the rent as entered).
  EXPECT_NE(LineWith(page, "Suma przych.").find("555.00"), std::string::npos) << LineWith(page, "Suma przych.");
}

// 2021: the 8.5 % column holds the general and the rent 8.5 % revenue;
// up to 2020 the total leaves out the 10 % revenue printed after it.
TEST_F(RevenuePrintsTest, The2021EightAndAHalfColumnAndThe2020TotalFollowTheirLayouts) {
  AddYear(2021);
  ASSERT_EQ(PrintRevenueRegisterPeriod(1, 0), 0);
  std::string line = LineWith(WorkFile("Ryczgr.$MC"), "10-01-21");
  EXPECT_NE(line.find("    108.50|"), std::string::npos) << line;  // USL 8.5 + NAJ 100
  EXPECT_NE(line.find("    171.50|"), std::string::npos) << line;  // RAZ
  CloseAll();
  AddYear(2020);
  ASSERT_EQ(PrintRevenueRegisterPeriod(1, 0), 0);
  line = LineWith(WorkFile("Ryczgr.$MC"), "10-01-20");
  EXPECT_NE(line.find("     56.00|     10.00|"), std::string::npos) << line;  // RAZ 66 - NIE 10, then NIE
}

// A page is closed once no more than 10 lines are left; the sums carried
// on the next page are those of the pages before.
TEST_F(RevenuePrintsTest, APageIsClosedWhenTenLinesAreLeft) {
  OpenRegister(2025);
  for (int i = 0; i < 12; ++i) Add({.dpr = "20250310", .num = "FV", .amounts = {{kRevHan, 1}}});
  g_rows = 30;  // 10 header lines, then 2 lines an entry: 5 entries leave 10
  ASSERT_EQ(PrintRevenueRegisterPeriod(3, 0), 0);
  std::string pages = WorkFile("Ryczgr.$MC");
  int feeds = 0;
  for (char c : pages) feeds += c == '\f';
  EXPECT_EQ(feeds, 3);
  std::size_t second = pages.find('\f');
  ASSERT_NE(second, std::string::npos);
  std::string carried = LineWith(pages.substr(second), "Przeniesienie");
  EXPECT_NE(carried.find("      5.00|"), std::string::npos) << carried;
}

TEST_F(RevenuePrintsTest, ATenInchPrinterOutsideGraphicModeIsTold) {
  AddYear(2025);
  g_wide = 0;
  g_character = 1;
  std::filesystem::remove(Firm("Ryczgr.$MC"));
  EXPECT_EQ(PrintRevenueRegisterPeriod(3, 0), -1) << ui->all();
  EXPECT_EQ(quiltest::Utf8(EnvFindString(MSGID(11))),
            "Wydruk na drukarce 10 calowej dostępny tylko w trybie graficznym !");
  EXPECT_FALSE(std::filesystem::exists(Firm("Ryczgr.$MC")));
}

TEST_F(RevenuePrintsTest, TheStatisticsPageShowsTheMonthsAndTheYearFromTheTotals) {
  AddYear(2025);
  ASSERT_EQ(RecomputeRevenueTotalsForReaders(), 0);
  const int w = RevenueStatisticsWidth(2025), r = RevenueStatisticsRows(2025);
  std::string page(static_cast<std::size_t>(w * r), ' ');
  FillRevenueStatistics(page.data(), w, r);
  std::string march = page.substr(static_cast<std::size_t>((2 * 3 + 1) * w), static_cast<std::size_t>(w));
  EXPECT_EQ(march.substr(4, 11), "      34.00") << march;   // WZA of two entries
  EXPECT_EQ(march.substr(112, 11), "     370.00") << march;  // RAZ
  std::string year = page.substr(static_cast<std::size_t>((2 * 13 + 1) * w), static_cast<std::size_t>(w));
  EXPECT_EQ(year.substr(112, 11), "    1295.00") << year;
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A 10-inch printer in graphic mode gets the 209-column page of the column
// engine: a page comes out, and no text work file is written.
TEST_F(RevenuePrintsTest, ATenInchPrinterInGraphicModeGetsTheGraphicPage) {
  AddYear(2025);
  g_wide = 0;
  std::filesystem::remove(Firm("Ryczgr.$MC"));
  ASSERT_EQ(PrintRevenueRegisterPeriod(3, 0), 0) << ui->all();
  std::size_t pages = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec))
    if (std::filesystem::file_size(e.path()) > 0) ++pages;
  EXPECT_GE(pages, 1u);
  EXPECT_FALSE(std::filesystem::exists(Firm("Ryczgr.$MC")));
  ASSERT_EQ(PrintRevenueRegisterYear(), 0) << ui->all();
}

}  // namespace
