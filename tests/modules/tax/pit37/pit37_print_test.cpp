// The printed PIT-37 (30): the whole drawn form against a golden file with
// the values at the places of slot table 2154, the identifier labels, the
// zero amounts by the option, the stored printout kept after F2 and left
// after Esc, the archive, and the ORD-ZU of a correction also after Esc in
// the options.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/codepage.h"
#include "env/msgtab.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit37/pit37_compute.h"
#include "modules/tax/pit37/pit37_print.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/shell/tax_resources.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace {

using uitest::Key;
using uitest::Type;

// A key behind the start of a print job is due a while later: the job takes
// a key pressed while it writes as a request to stop.
constexpr int kAfterJob = 100;

class Pit37Print : public pit37test::Pit37Return {
 protected:
  void SetUp() override {
    Pit37Return::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(printtest::WideDialog);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    // The return of the export's example, computed.
    Open(2023, '1');
    Put({{"A02", "1"}, {"D01", "1234563218"}, {"F01", "KOWALSKI"}, {"E01", "JAN"}, {"DA1", "19800101"},
         {"H01", "Urząd Skarbowy Warszawa-Mokotów"}, {"N.O01", "100000.00"}, {"N.O02", "3000.00"},
         {"N.O03", "97000.00"}, {"O25", "13710.00"}, {"N06", "8500"}});
    Save();
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    for (TableBinding* b : {&EFilingRegisterBinding, &TaxpayerBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    Pit37Return::TearDown();
  }
  // The return computed and written, current with its amounts row.
  void Save() {
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_TRUE(PositionPit37Amounts());
    ComputePit37(Pit37Rules::kFrom2023);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table)), 0);
  }
  // The options (zero amounts, pages 1 to 5) accepted and the preview left
  // with `preview` (F2 prints).
  void PrintForm(const char* zeros = "n", int preview = kKeyF2) {
    Type(zeros);
    Type("1");
    Key(kKeyEnter);
    Type("5");
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(preview, kAfterJob);
    int rc = -9;
    RunScreen([&] { rc = PrintPit37FormV30(0); });
    EXPECT_EQ(rc, 0) << AllShots();
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  static std::vector<std::string> Pages(const std::string& printed) {
    std::vector<std::string> pages;
    std::size_t at = 0;
    for (std::size_t ff; (ff = printed.find('\f', at)) != std::string::npos; at = ff + 1)
      pages.push_back(printed.substr(at, ff - at));
    return pages;
  }
  // The printed row (from 1) of a page, in the program code page.
  static std::string Row(const std::string& page, int row) {
    std::size_t at = 0;
    for (int r = 1; r < row && at != std::string::npos; ++r) at = page.find('\n', at) + 1;
    if (at == std::string::npos || at > page.size()) return {};
    return Utf8ToCodePage(page.substr(at, page.find('\n', at) - at));
  }
  // The printed text at a page's row (from 1) and column (from 0).
  static std::string At(const std::vector<std::string>& pages, int page, int row, int col, std::size_t length) {
    const std::string r = Row(pages[static_cast<std::size_t>(page - 1)], row);
    return r.size() >= col + length ? CodePageToUtf8(r.substr(static_cast<std::size_t>(col), length)) : "<short>";
  }
};

// The drawn form: five pages of 129 columns as the golden file has them,
// the labels and values where the slot table puts them, and the stored
// printout of the return.
TEST_F(Pit37Print, TheDrawnFormPrintsFivePagesWithTheValuesAtTheirSlots) {
  PrintForm();
  const std::string printed = Printed();
  printtest::ExpectGoldenIn("tests/modules/tax/pit37/golden", "pit37_v30_individual.txt", printed);
  const auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 5u) << printed;
  EXPECT_EQ(At(pages, 1, 2, 6, 37), "Identyfikator podatkowy NIP podatnika");
  EXPECT_EQ(At(pages, 1, 2, 46, 10), "1234563218");
  EXPECT_EQ(At(pages, 1, 23, 4, 1), "X");
  EXPECT_EQ(At(pages, 1, 32, 4, 1), "X");
  EXPECT_EQ(At(pages, 1, 25, 4, 1), " ");
  EXPECT_EQ(At(pages, 1, 45, 13, 8), "KOWALSKI");
  EXPECT_EQ(At(pages, 1, 10, 62, 4), "2023");
  EXPECT_EQ(At(pages, 2, 40, 51, 11), "  100000.00");
  EXPECT_EQ(At(pages, 2, 40, 99, 11), "       8500");
  EXPECT_EQ(At(pages, 4, 8, 101, 11), "       2105");
  for (int p = 1; p <= 5; ++p) {
    const std::string footer = "QuillanerWIN   PIT-37(30)  " + std::to_string(p) + "/5";
    EXPECT_EQ(At(pages, p, 63, 129 - static_cast<int>(footer.size()), footer.size()), footer) << p;
  }
  PrintoutKey key = AnnualPrintoutKey(kPit37PrintV30);
  EXPECT_EQ(key.owner, 6);
  EXPECT_EQ(key.form, 11);
  EXPECT_EQ(key.record, 1);
  EXPECT_EQ(key.period, 0);
  EXPECT_EQ(key.year, 2023);
  EXPECT_EQ(PrintoutExists(&key), 1);
}

// Box 138 (tax to pay) is 0 here: blank without zero amounts, "0" with.
TEST_F(Pit37Print, ZeroAmountsFollowTheOption) {
  PrintForm("n");
  auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(At(pages, 4, 6, 101, 11), "           ");
  std::filesystem::remove_all(dir->file("spool"));
  PrintForm("t");
  pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 5u);
  EXPECT_EQ(At(pages, 4, 6, 101, 11), "          0");
}

// Esc in the preview keeps the stored printout of the print before.
TEST_F(Pit37Print, EscInThePreviewKeepsThePreviousPrintout) {
  const PrintoutKey key = AnnualPrintoutKey(kPit37PrintV30);
  PrintForm("n", kKeyEsc);
  EXPECT_EQ(PrintoutExists(&key), 0);
  PrintForm("n");
  ASSERT_EQ(PrintoutExists(&key), 1);
  Put({{"F01", "NOWAK"}});
  Save();
  PrintForm("n", kKeyEsc);
  PrintJob job{};
  ASSERT_EQ(PageFileOpenStored(&key, &job), 0);
  EXPECT_EQ(job.pageCount, 5);
  close_tmp_edit_file(nullptr, 1);
}

// A correction goes on to ORD-ZU after the PIT-37 print, also when the
// options were left with Esc; with no reasons ORD-ZU says so.
TEST_F(Pit37Print, ACorrectionGoesOnToOrdZuAlsoAfterEsc) {
  Put({{"A02", "2"}});
  Save();
  uitest::Snapshots().clear();
  Key(kKeyEsc);  // the PIT-37 options
  uitest::Snap();
  Key(kKeyEnter);
  RunScreen([] { PrintPit37FormV30(0); });
  bool said = false;
  for (const std::string& shot : uitest::Snapshots()) said = said || shot.find("Brak danych dla wydruku ORD-ZU.") != std::string::npos;
  EXPECT_TRUE(said) << AllShots();
}

}  // namespace
