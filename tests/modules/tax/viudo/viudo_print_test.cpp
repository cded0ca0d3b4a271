// The printed VIU-DO return through a character job into the spool folder:
// the example quarter against a golden file, a return of many states going
// on over further pages, and the stored printout of the return.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/decl_options.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "modules/tax/viudo/viudo_print.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/viudo/viudo_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;

int OneCopy(void* table, const char* report, const char* title, int width, int flags) {
  const int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.copies = 0;
  return rc;
}

class ViuDoPrint : public viudotest::ViuDoFirm {
 protected:
  void SetUp() override {
    ViuDoFirm::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(OneCopy);
    AddRate(3, "GBP", 0.85);
    ASSERT_EQ(LoadDeclarationOptions(), 0);
    DeclarationOptions.flag[kDeclPrintZeros] = 'N';
    ASSERT_EQ(SaveDeclarationOptions(), 0);
  }
  void TearDown() override {
    close_tmp_edit_file(nullptr, 1);
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    ViuDoFirm::TearDown();
  }
  // A submission of the third quarter prepared from the register.
  long Prepared() {
    const long record = NewReturn(3);
    Key(kKeyEnter);  // "Aktualizacja ewidencji VAT-VIU zakończona."
    int rc = -1;
    RunScreen([&] { rc = PrepareViuDo(0, record); });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(d4go(ViuDoBinding.table, static_cast<int32_t>(record)), 0);
    return record;
  }
  // The current return printed: the options confirmed, the preview printed.
  std::string Printed() {
    fs::remove_all(dir->file("spool"));
    Key(kKeyF2);       // the options
    Key(kKeyF2, 100);  // the preview prints (the job reads the keyboard)
    RunScreen([] { PrintViuDo(0); });
    return printtest::SpoolText(dir->file("spool"));
  }
  static std::vector<std::string> Pages(const std::string& text) {
    std::vector<std::string> pages(1);
    for (char c : text) {
      if (c == '\f') {
        pages.emplace_back();
      } else {
        pages.back() += c;
      }
    }
    while (!pages.empty() && pages.back().find_first_not_of("\r\n ") == std::string::npos) pages.pop_back();
    return pages;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

// The states in the order of their names with their rows on the first
// page; C.4 does not fit below them and opens the second page with the
// balance and the amount to pay.
TEST_F(ViuDoPrint, TheExampleQuarterPrintsTheStatesAndTheAmountToPay) {
  ThirdQuarter();
  const long record = Prepared();
  const std::string out = Printed();
  printtest::ExpectGoldenIn("tests/modules/tax/viudo/golden", "viudo_q3.txt", out);
  const auto pages = Pages(out);
  ASSERT_EQ(pages.size(), 2u) << out;
  const std::string& first = pages[0];
  EXPECT_LT(first.find("FRANCJA"), first.find("IRLANDIA PŁN"));
  EXPECT_LT(first.find("IRLANDIA PŁN"), first.find("NIEMCY"));
  // Northern Ireland: 1000.00 base and 200.00 tax in euro.
  EXPECT_NE(first.find("|                 1000.00|                 200.00 | EUR   |"), std::string::npos) << first;
  EXPECT_NE(first.find("QUILLANER  VIU-DO(2)  str. 1"), std::string::npos);
  // 490.00 in C.4 and C.7.
  EXPECT_EQ(Count(pages[1], "|                 490.00 | EUR   |"), 2) << pages[1];
  EXPECT_NE(pages[1].find("QUILLANER  VIU-DO(2)  str. 2"), std::string::npos);
  PrintoutKey key{1, 13, static_cast<int32_t>(record), 3, 2025};
  EXPECT_TRUE(PrintoutExists(&key));
}

// Fifteen states of two rows each do not fit on the first page: the table
// goes on over the next pages, each with its footer and number.
TEST_F(ViuDoPrint, ManyStatesGoOnOverFurtherPages) {
  static const char* const kStates[][2] = {
      {"AT", "AUSTRIA"}, {"BE", "BELGIA"},   {"BG", "BUŁGARIA"_cp}, {"CY", "CYPR"},     {"CZ", "CZECHY"},
      {"DE", "NIEMCY"},  {"DK", "DANIA"},    {"EE", "ESTONIA"},  {"EL", "GRECJA"},   {"ES", "HISZPANIA"},
      {"FI", "FINLANDIA"}, {"FR", "FRANCJA"}, {"HR", "CHORWACJA"}, {"HU", "WĘGRY"_cp}, {"IE", "IRLANDIA"}};
  for (const auto& s : kStates) {
    AddOss({{7, s[0], s[1], 1, 20, 100, "EUR"}, {8, s[0], s[1], 2, 10, 100, "EUR"}});
  }
  Prepared();
  ASSERT_EQ(Amount("KWO"), 15 * 30.0);
  const std::string out = Printed();
  const auto pages = Pages(out);
  ASSERT_GE(pages.size(), 2u) << out;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Count(pages[i], "QUILLANER  VIU-DO(2)"), 1) << pages[i];
  }
  // Every state once in the supplies and once in the balance, the amount
  // to pay on the last page.
  EXPECT_EQ(Count(out, "WĘGRY"), 2) << out;
  EXPECT_EQ(Count(out, "CHORWACJA"), 2) << out;
  EXPECT_NE(pages.back().find("450.00"), std::string::npos) << pages.back();
}

}  // namespace
