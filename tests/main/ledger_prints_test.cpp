// The ledger's page prints and character prints: the month print's work
// file against its golden file, the month totals made fresh by a print,
// the amounts carried into a later month, annulled entries left out of the
// sums, and the character layouts on a print file.
#include "main/ledger_prints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/ledger_totals.h"
#include "env/cp_literal.h"
#include "env/msgtab.h"
#include "env/print/raster.h"
#include "env/print/printer.h"
#include "main/ledger_income.h"
#include "main/ledger_report.h"
#include "tests/common/ledger_fixture.h"
#include "tests/env/print/print_fixture.h"

// Declared outside the unnamed namespace; inside it the name would refer to a different object,
// local to these tests.
extern const ResourceDirectory MainResources;

namespace {

using ledgertest::Entry;

int CommonTable() { return 1; }
int OwnTable() { return 2; }

// What the next print dialog will answer. The dialog is a plain callback, so tests pass their
// choices through these globals.
int g_variant = 0;
int g_rows = 66;
int g_wide = 0;

// Stands in for the print settings window. The variant is set before TestDialog runs, as that
// reads g_setup; the Printer fields are set after it, so that these values are the ones the print
// meets.
int LedgerDialog(void* t, const char* r, const char* title, int w, int flags) {
  printtest::g_setup.variant = g_variant;
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.rows = g_rows;
  Printer.widePaper = g_wide;
  Printer.copies = 0;
  return rc;
}

class LedgerPrintsTest : public ledgertest::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    ExecutableInstance = &MainResources;
    ActiveInstance = &MainResources;
    EnvAddRcsObj(CommonTable, kMsgClassExe);
    EnvAddRcsObj(OwnTable, kMsgClassActive);
    // The spool folder lies in the test's own directory, where Spool looks for the output.
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(LedgerDialog);
    // A test may leave these changed, as the year test does with variant 2 and wide paper, so each
    // test starts again from the defaults.
    g_variant = 0;
    g_rows = 66;
    g_wide = 0;
    std::snprintf(env->firmName1, sizeof env->firmName1, "%s", "Firma Testowa");
    std::snprintf(env->firmName2, sizeof env->firmName2, "%s", "Jan Kowalski");
    std::snprintf(env->firmNip, sizeof env->firmNip, "%s", "5260250274");
    SetLedgerReadersView(nullptr, nullptr);
    // The printer fonts of the page output, in the program folder.
    for (const auto& e : std::filesystem::directory_iterator(QUIL_PROGRAM_DIR))
      if (e.path().extension() == ".fnt")
        std::filesystem::copy_file(e.path(), dir->file("prog/" + e.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    // The settings are global and would go on naming this test's spool folder.
    PrnJobSettings = PrintJobSettings{};
    LedgerTest::TearDown();
  }
  // The sums the tests look for come from here. Sales of January and February are 1000 + 250.50 =
  // 1250.50, and April's 10 makes 1260.50 for the year; purchases are 100 + 12345.67 = 12445.67.
  // The annulled 999 belongs to none of them. It is the fourth entry added, hence the 4 printed
  // beside its 'A'.
  void AddMonths() {
    Add({.date = "20250110", .num = "FV 1/01", .na = {"Alfa sp. z o.o."}, .mia = "00-001 Warszawa"_cp,
         .ul1 = "ul. Prosta 1", .op1 = "sprzedaż towarów"_cp, .psp = 1000});
    Add({.date = "20250220", .num = "FV 2/02", .na = {"Beta"}, .op1 = "usługa"_cp, .psp = 250.50, .zak = 100});
    Add({.date = "20250303", .num = "FZ 12/2025/03/ABCDEFGHIJKLMNOP", .na = {"Gamma", "Oddział"_cp, "Trzeci", "Czwarty"},
         .mia = "30-002 Kraków"_cp, .ul1 = "ul. Długa 5"_cp, .ul2 = "lok. 7", .op1 = "zakup materiałów"_cp, .op2 = "do produkcji",
         .zak = 12345.67, .ubo = 10, .k15 = "kolumna piętnaście xx"_cp, .uwa = "uwagi do wpisu 123", .re1 = "prace B+R"});
    Add({.date = "20250315", .num = "A/1", .na = {"Delta"}, .op1 = "anulowana", .psp = 999, .anu = "A"});
    Add({.date = "20250331", .num = "LP 3", .na = {"Pracownik"}, .op1 = "wynagrodzenia", .wyn = 4000, .inn = 55.55,
         .re2 = 120});
    Add({.date = "20250405", .num = "FV 4", .na = {"Epsilon"}, .op1 = "sprzedaż"_cp, .psp = 10});
  }
  std::string WorkFile(const char* name) { return quiltest::ReadFile(Firm(name)); }
  // Returns the content of the last file the folder lists, in no fixed order, so it is reliable
  // with one spool file only. With no folder the error code ends the loop and the result is empty.
  std::string Spool() {
    std::string found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir->file("spool"), ec))
      found = quiltest::ReadFile(e.path().string());
    return found;
  }
};

// Compares with a golden file of tests/main/golden (QUIL_UPDATE_GOLDEN=1 writes it).
void ExpectGolden(const std::string& name, const std::string& bytes) {
  std::string path = std::string(QUIL_SOURCE_DIR) + "/tests/main/golden/" + name;
  // In this mode the file is written and nothing is compared, so such a run passes whatever the
  // print contains.
  if (const char* u = std::getenv("QUIL_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    quiltest::WriteFile(path, bytes);
    return;
  }
  std::string golden = quiltest::ReadFile(path);
  ASSERT_FALSE(golden.empty()) << "missing golden file " << path;
  // Compared as a plain truth value, so a failure reports the two sizes and not the whole pages.
  EXPECT_TRUE(golden == bytes) << name << ": differs from the golden file (" << bytes.size() << " bytes against "
                               << golden.size() << ")";
}

TEST_F(LedgerPrintsTest, MonthPrintMatchesItsGoldenFileAndMakesTheMonthFresh) {
  OpenLedger();
  AddMonths();
  // March is marked stale first, so finding it fresh afterwards shows that the print itself
  // computed the totals.
  ASSERT_EQ(MarkLedgerMonthStale(3), 0);
  ASSERT_EQ(PrintLedgerPeriod(3, 0), 0);
  std::string page = WorkFile("Kpirgr.$MC");
  ExpectGolden("ledger_month_2025_03.txt", page);
  LedgerMonthTotals march{};
  ASSERT_EQ(ReadLedgerMonthTotals(3, &march), 0);
  EXPECT_EQ(march.sta, ' ');  // fresh after the print
  // The annulled entry is printed with its 'A' but left out of every sum.
  EXPECT_NE(page.find("|A   4| 15|A/1"), std::string::npos);
  EXPECT_DOUBLE_EQ(march.wyr, 0);
  // "Przeniesienie" of March: January and February.
  std::size_t carried = page.find("Przeniesienie");
  ASSERT_NE(carried, std::string::npos);
  // The search is limited to the carried line, up to its line end, because the same amounts could
  // stand elsewhere on the page.
  std::string line = page.substr(carried, page.find("\r\n", carried) - carried);
  EXPECT_NE(line.find("1250.50"), std::string::npos) << line;
  EXPECT_NE(line.find("100.00"), std::string::npos) << line;
  // Page print on the printer: every page line printed.
  EXPECT_FALSE(Spool().empty() && quiltest::ReadFile(dir->file("Wydruk.prn")).empty());
}

TEST_F(LedgerPrintsTest, QuarterPrintsBreakPagesAndCarryNothingIntoTheFirstQuarter) {
  OpenLedger();
  for (int i = 0; i < 40; ++i)
    Add({.date = i < 20 ? "20250115" : "20250216", .num = "FV", .na = {"Kontrahent"}, .op1 = "sprzedaż"_cp, .psp = 1});
  // A second argument of 1 prints a quarter, 0 a month; the first argument is the number of that
  // period.
  ASSERT_EQ(PrintLedgerPeriod(1, 1), 0);
  std::string pages = WorkFile("Kpirgr.$KW");
  int count = 0;
  for (char c : pages) count += c == '\f';
  // Forty entries do not fit on one page, so at least two form feeds are expected.
  EXPECT_GE(count, 2);
  std::size_t carried = pages.find("Przeniesienie");
  ASSERT_NE(carried, std::string::npos);
  // The first carried line opens the year, so it has to show zeros and none of the 1.00 amounts.
  std::string line = pages.substr(carried, pages.find("\r\n", carried) - carried);
  EXPECT_NE(line.find("0.00"), std::string::npos);
  EXPECT_EQ(line.find("1.00"), std::string::npos) << line;
  // The period totals on the last page: 40 entries of 1.00.
  EXPECT_NE(pages.find("40.00"), std::string::npos);
  EXPECT_EQ(PrintLedgerPeriod(5, 1), -1);  // no fifth quarter
}

TEST_F(LedgerPrintsTest, YearPageAndCharacterPrintsWriteTheYearsTotals) {
  OpenLedger();
  AddMonths();
  ASSERT_EQ(PrintLedgerYear(), 0);
  std::string year = WorkFile("Kpirgr.$RO");
  EXPECT_NE(year.find("12445.67"), std::string::npos);  // the year's purchases on "Razem"
  // Variant 2 gives the character layouts, tried on narrow and on wide paper.
  for (int wide = 0; wide <= 1; ++wide) {
    g_variant = 2;
    g_wide = wide;
    // Removed before each print, or Spool could return the text of the one before.
    std::filesystem::remove_all(dir->file("spool"));
    ASSERT_EQ(PrintLedgerPeriod(3, 0), 0);
    std::string text = Spool() + quiltest::ReadFile(dir->file("Wydruk.prn"));
    EXPECT_NE(text.find("RAZEM"), std::string::npos) << wide;
    EXPECT_NE(text.find("12345.67"), std::string::npos) << wide;
    // Only the narrow layout is checked for this mark, which has one blank more than on the page
    // print.
    if (!wide) { EXPECT_NE(text.find("A    4"), std::string::npos); }  // the annulled entry, marked
    std::filesystem::remove_all(dir->file("spool"));
    ASSERT_EQ(PrintLedgerYear(), 0);
    text = Spool() + quiltest::ReadFile(dir->file("Wydruk.prn"));
    EXPECT_NE(text.find("RAZEM"), std::string::npos) << wide;
    EXPECT_NE(text.find("1260.50"), std::string::npos) << wide;  // year sales
  }
}

TEST_F(LedgerPrintsTest, OlderFormUsesThousandsSeparatorsUntilTheAmountsGrow) {
  // The fixture's year must agree with the ledger opened, as the older form depends on it.
  year = 2015;
  OpenLedger(2015);
  Add({.date = "20150110", .num = "FV 1", .na = {"Alfa"}, .op1 = "sprzedaż"_cp, .psp = 123456.78});
  ASSERT_EQ(PrintLedgerPeriod(1, 0), 0);
  EXPECT_NE(WorkFile("Kpirgr.$MC").find("123 456.78"), std::string::npos);
  // The month now adds up to 100123456.77, and the separators go from the whole print. That sum
  // does not contain 123456.78, so the text found below is the first entry's own amount.
  Add({.date = "20150111", .num = "FV 2", .na = {"Beta"}, .op1 = "sprzedaż"_cp, .psp = 99999999.99});
  // The totals of the first print do not include the new entry, so the month is marked for
  // computing again.
  ASSERT_EQ(MarkLedgerMonthStale(1), 0);
  ASSERT_EQ(PrintLedgerPeriod(1, 0), 0);
  std::string wide = WorkFile("Kpirgr.$MC");
  EXPECT_NE(wide.find("123456.78"), std::string::npos);
  EXPECT_EQ(wide.find("123 456.78"), std::string::npos);
}

}  // namespace
