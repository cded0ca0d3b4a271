// The printed PIT-28 (26) filled in memory over its slot table 2130: the
// caption of box 1 by the identifier, the boxes of the computed fixture at
// their slots, the months left blank with the exemption from all revenue
// while the lump sum paid, to pay and overpaid still print, and the ten
// footers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/msgtab.h"
#include "env/print/dekl.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_print.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/shell/tax_resources.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "modules/tax/pit28/pit28_list.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace {

struct FilledPage {
  int width = 129;
  std::vector<char> text, values;
  std::vector<unsigned char> slots;
  std::string At(int slot, int length) const {
    const int row = slots[static_cast<std::size_t>(2 * slot - 2)], col = slots[static_cast<std::size_t>(2 * slot - 1)];
    if (row == 0) return "<no slot>";
    return std::string(values.data() + (row - 1) * width + col, static_cast<std::size_t>(length));
  }
  bool Blank(int slot, int length) const { return At(slot, length) == std::string(static_cast<std::size_t>(length), ' '); }
  std::string TextAt(int row, int col, int length) const {
    return quiltest::Utf8(std::string(text.data() + row * width + col, static_cast<std::size_t>(length)).c_str());
  }
};

class Pit28Print : public pit28test::Pit28Return {
 protected:
  void SetUp() override {
    Pit28Return::SetUp();
    env->printZeroAmounts = 'N';
    OpenReturn(2023);
    Put({{"L01", "2023"}, {"D01", "1234563218"}, {"F01", "KOWALSKI"}, {"E03", "JAN"}, {"A03", "3"},
         {"O03", "200000"}, {"O47", "12000"}, {"N.O84", "8000"}, {"N14", "15000"}, {"N17", "700"}, {"N29", "800"},
         {"O70", "1234.56"}});
    RunScreen([] { ComputePit28V26(); });
    ComputePit28RateRevenues();
  }
  FilledPage Fill(int page) {
    FilledPage p;
    p.text.assign(static_cast<std::size_t>(p.width * 63), ' ');
    p.values = p.text;
    p.slots.assign(2 * 281, 0);
    EnvLoadBinResource(p.slots.data(), 2 * 281, TaxResource<2130>);
    EnvLoadBinResource(p.text.data(), p.width * 63, kPit28PrintV26.pages[page - 1]);
    DeklCtx = DeklPage{p.values.data(), p.slots.data(), static_cast<uint32_t>(p.width), 63, 0, 2 * 281};
    FillAnnualPage(kPit28PrintV26, page, false, p.width, p.text.data());
    DeklCtx = DeklPage{};
    return p;
  }
};

TEST_F(Pit28Print, TheFixtureAtItsSlotsAndTheFooters) {
  for (int page = 1; page <= 10; ++page) {
    SCOPED_TRACE(page);
    const std::string footer = "PIT-28 (26)  " + std::to_string(page) + "/10";
    EXPECT_EQ(Fill(page).TextAt(62, 108, static_cast<int>(footer.size())), footer);
  }
  const FilledPage p1 = Fill(1), p2 = Fill(2), p8 = Fill(8);
  EXPECT_EQ(p1.TextAt(1, 4, 37), "Identyfikator podatkowy NIP podatnika");
  EXPECT_EQ(p1.At(1, 10), "1234563218");
  EXPECT_EQ(p1.At(7, 8), "KOWALSKI");
  EXPECT_TRUE(p1.Blank(2, 10));  // no sent file
  EXPECT_EQ(p2.At(27, 11), "  200000.00");
  EXPECT_EQ(p2.At(54, 11), "  200000.00");
  EXPECT_EQ(p8.At(231, 12), "       15300");
  EXPECT_EQ(p8.At(236, 12), "         300");
  EXPECT_EQ(p8.At(238, 12), "         700");
  EXPECT_EQ(p8.At(249, 12), "         800");
  EXPECT_EQ(p8.At(250, 12), "     1234.56");
  // A PESEL names itself.
  Put({{"D01", "80010112345"}});
  EXPECT_EQ(Fill(1).TextAt(1, 4, 21), "Numer PESEL podatnika");
}

// The exemption from all revenue (A03 '1') leaves the months blank; paid,
// to pay and overpaid still print, as the window and the file keep them.
TEST_F(Pit28Print, TheExemptionFromAllRevenueBlanksOnlyTheMonths) {
  Put({{"A03", "1"}});
  const FilledPage p8 = Fill(8);
  for (int box = 238; box <= 249; ++box) EXPECT_TRUE(p8.Blank(box, 12)) << box;
  EXPECT_EQ(p8.At(235, 12), "       15000");
  EXPECT_EQ(p8.At(236, 12), "         300");
  EXPECT_EQ(p8.At(250, 12), "     1234.56");
}

// The whole print on the headless console: ten pages into the print file
// as the golden file has them, kept as the stored printout (6, 1, record,
// 0, 2023), which the list's " Archiwum " prints again.
class Pit28PrintJob : public Pit28Print {
 protected:
  void SetUp() override {
    Pit28Print::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(printtest::WideDialog);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    Pit28Print::TearDown();
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
};

TEST_F(Pit28PrintJob, TenPagesIntoThePrintFileAndTheStoredPrintout) {
  constexpr int kAfterJob = 100;
  uitest::Key(kKeyF2);
  uitest::Key(kKeyF2, kAfterJob);
  int rc = -9;
  RunScreen([&] { rc = PrintPit28FormV26(0); });
  EXPECT_EQ(rc, 0) << AllShots();
  const std::string printed = Printed();
  ASSERT_FALSE(printed.empty()) << AllShots();
  EXPECT_EQ(printtest::FormFeedPages(printed).size(), 10u);
  printtest::ExpectGoldenIn("tests/modules/tax/pit28/golden", "pit28_v26.txt", printed);
  const PrintoutKey key{6, 1, d4recno(AnnualReturnsBinding.table), 0, 2023};
  ASSERT_TRUE(PrintoutExists(&key));
  std::filesystem::remove_all(dir->file("spool"));
  uitest::Key(kKeyF2, kAfterJob);
  RunScreen([&] { ReprintPit28Archive(); });
  EXPECT_EQ(Printed(), printed);
}

}  // namespace
