// The ledger's page prints and character prints: the month print's work
// file against its golden file, the month totals made fresh by a print,
// the amounts carried into a later month, annulled entries left out of the
// sums, and the character layouts on a print file.
#include "main/ledger/prints/ledger_prints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/ledger/ledger_totals.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/ledger/prints/ledger_income.h"
#include "main/ledger/prints/ledger_report.h"
#include "tests/common/ledger_fixture.h"
#include "tests/env/print/print_fixture.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

using ledgertest::Entry;

int g_variant = 0;
int g_rows = 66;
int g_wide = 0;
int g_needles = 0;  // a 9-pin printer taking the graphic variants raw

int LedgerDialog(void* t, const char* r, const char* title, int w, int flags) {
  printtest::g_setup.variant = g_variant;
  int rc = printtest::TestDialog(t, r, title, w, flags);
  if (g_needles) {
    PrnJobSettings.variantFlags |= kVariantCharacter;
    PrnOpenPrinter();
    Printer.kind = kPrnEpson9;
  }
  Printer.rows = g_rows;
  Printer.widePaper = g_wide;
  Printer.copies = 0;
  return rc;
}

class LedgerPrintsTest : public ledgertest::LedgerTest {
 protected:
  void SetUp() override {
    LedgerTest::SetUp();
    maintest::UseMainResources();
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(LedgerDialog);
    g_variant = 0;
    g_rows = 66;
    g_wide = 0;
    g_needles = 0;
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
    PrnJobSettings = PrintJobSettings{};
    LedgerTest::TearDown();
  }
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
  if (const char* u = std::getenv("QUIL_UPDATE_GOLDEN"); u && std::string(u) == "1") {
    quiltest::WriteFile(path, bytes);
    return;
  }
  std::string golden = quiltest::ReadFile(path);
  ASSERT_FALSE(golden.empty()) << "missing golden file " << path;
  EXPECT_TRUE(golden == bytes) << name << ": differs from the golden file (" << bytes.size() << " bytes against "
                               << golden.size() << ")";
}

TEST_F(LedgerPrintsTest, MonthPrintMatchesItsGoldenFileAndMakesTheMonthFresh) {
  OpenLedger();
  AddMonths();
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
  ASSERT_EQ(PrintLedgerPeriod(1, 1), 0);
  std::string pages = WorkFile("Kpirgr.$KW");
  int count = 0;
  for (char c : pages) count += c == '\f';
  EXPECT_GE(count, 2);
  std::size_t carried = pages.find("Przeniesienie");
  ASSERT_NE(carried, std::string::npos);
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
  for (int wide = 0; wide <= 1; ++wide) {
    g_variant = 2;
    g_wide = wide;
    std::filesystem::remove_all(dir->file("spool"));
    ASSERT_EQ(PrintLedgerPeriod(3, 0), 0);
    std::string text = Spool() + quiltest::ReadFile(dir->file("Wydruk.prn"));
    EXPECT_NE(text.find("RAZEM"), std::string::npos) << wide;
    EXPECT_NE(text.find("12345.67"), std::string::npos) << wide;
    if (!wide) { EXPECT_NE(text.find("A    4"), std::string::npos); }  // the annulled entry, marked
    std::filesystem::remove_all(dir->file("spool"));
    ASSERT_EQ(PrintLedgerYear(), 0);
    text = Spool() + quiltest::ReadFile(dir->file("Wydruk.prn"));
    EXPECT_NE(text.find("RAZEM"), std::string::npos) << wide;
    EXPECT_NE(text.find("1260.50"), std::string::npos) << wide;  // year sales
  }
}

TEST_F(LedgerPrintsTest, OlderFormUsesThousandsSeparatorsUntilTheAmountsGrow) {
  year = 2015;
  OpenLedger(2015);
  Add({.date = "20150110", .num = "FV 1", .na = {"Alfa"}, .op1 = "sprzedaż"_cp, .psp = 123456.78});
  ASSERT_EQ(PrintLedgerPeriod(1, 0), 0);
  EXPECT_NE(WorkFile("Kpirgr.$MC").find("123 456.78"), std::string::npos);
  Add({.date = "20150111", .num = "FV 2", .na = {"Beta"}, .op1 = "sprzedaż"_cp, .psp = 99999999.99});
  ASSERT_EQ(MarkLedgerMonthStale(1), 0);
  ASSERT_EQ(PrintLedgerPeriod(1, 0), 0);
  std::string wide = WorkFile("Kpirgr.$MC");
  EXPECT_NE(wide.find("123456.78"), std::string::npos);
  EXPECT_EQ(wide.find("123 456.78"), std::string::npos);
}

// The sideways page of the 9-pin printer: the raster of every character
// position decoded back into an image, against the same page lines drawn
// upright by the raster pages' renderer with the 8 x 16 font (read back by
// the independent PCL reader), turned a quarter.
TEST_F(LedgerPrintsTest, NinePinSidewaysPageIsThePageDrawnUprightTurnedAQuarter) {
  OpenLedger();
  AddMonths();
  g_variant = 1;
  g_needles = 1;
  ASSERT_EQ(PrintLedgerPeriod(3, 0), 0);
  std::string raw = Spool();
  std::string work = WorkFile("Kpirgr.$MC");
  std::string first = work.substr(0, work.find('\f'));
  int used = 0;
  for (std::size_t at = first.find("\r\n"); at != std::string::npos; at = first.find("\r\n", at + 2)) ++used;
  ASSERT_GT(used, 20);

  // Each character position: ESC '*' 2, the count low byte first, the
  // columns, and the paper advance ESC 'J' 17 with a carriage return.
  std::size_t at = raw.find(std::string("\x1b*\x02", 3));
  ASSERT_NE(at, std::string::npos);
  const int count = used * 16;
  std::vector<std::string> columns;
  for (int pos = 0; pos < kLedgerPageWidth; ++pos) {
    ASSERT_LE(at + 5, raw.size());
    ASSERT_EQ(raw.substr(at, 3), std::string("\x1b*\x02", 3)) << pos;
    int n = static_cast<unsigned char>(raw[at + 3]) | (static_cast<unsigned char>(raw[at + 4]) << 8);
    ASSERT_EQ(n, count) << pos;
    columns.push_back(raw.substr(at + 5, static_cast<std::size_t>(n)));
    at += 5 + static_cast<std::size_t>(n);
    ASSERT_EQ(raw.substr(at, 4), std::string("\x1bJ\x11\r", 4)) << pos;
    at += 4;
  }
  std::string advances;
  for (int i = 0; i < 37; ++i) advances += std::string("\x1bJ\x11\r", 4);
  EXPECT_EQ(raw.substr(at, advances.size()), advances);

  // The same lines upright through the raster renderer.
  PrnLoadDefaults(&Printer);
  Printer.fontCode = 41;
  Printer.orientation = 1;
  Printer.graphicDensity = 1;
  Printer.rasterCompression = 0;
  Printer.bold = 0;
  Printer.perPageOrientation = 0;
  Printer.extraSpacingEvery = Printer.extraSpacingRows = 0;
  PrnJobSettings.variantFlags = 0;
  std::FILE* capture = std::tmpfile();
  std::string upright = dir->file("upright.prn");
  std::FILE* out = std::fopen(upright.c_str(), "wb");
  ASSERT_TRUE(capture && out);
  std::fwrite(first.data(), 1, first.size(), capture);
  ASSERT_EQ(PrnRenderCapture(capture, out), 0);
  std::fclose(capture);
  std::fclose(out);
  std::string decoded;
  ASSERT_EQ(quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tests/env/print/pcl_raster_reader.py '" + upright +
                              "' '" + dir->file("upright") + "'",
                          &decoded),
            0)
      << decoded;
  std::string pbm = quiltest::ReadFile(dir->file("upright-1.pbm"));
  int width = 0, height = 0, consumed = 0;
  ASSERT_EQ(std::sscanf(pbm.c_str(), "P4\n%d %d\n%n", &width, &height, &consumed), 2);
  ASSERT_EQ(height, count);
  ASSERT_GE(width, kLedgerPageWidth * 8);
  int stride = width / 8;
  ASSERT_EQ(pbm.size(), static_cast<std::size_t>(consumed) + static_cast<std::size_t>(stride) * height);
  const unsigned char* image = reinterpret_cast<const unsigned char*>(pbm.data()) + consumed;

  // Column X of position `pos` is upright row (count - 1 - X), byte `pos`.
  long ink = 0, differing = 0;
  for (int pos = 0; pos < kLedgerPageWidth; ++pos)
    for (int x = 0; x < count; ++x) {
      unsigned char sideways = static_cast<unsigned char>(columns[static_cast<std::size_t>(pos)][static_cast<std::size_t>(x)]);
      unsigned char drawn = image[static_cast<std::size_t>(count - 1 - x) * stride + pos];
      differing += sideways != drawn;
      ink += __builtin_popcount(sideways);
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 20000);  // the form's rules and letters, not blank cells

  // Without the font file the print fails after naming it.
  std::filesystem::remove(dir->file("prog/he8x18.fnt"));
  std::filesystem::remove_all(dir->file("spool"));
  EXPECT_EQ(PrintLedgerPeriod(3, 0), -1);
  EXPECT_NE(ui->all().find("Brak pliku czcionki he8x18.fnt"), std::string::npos) << ui->all();
}

}  // namespace
