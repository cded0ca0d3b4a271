// The printed VAT-12 month on plain paper and over the pre-printed form,
// through a character job into the spool folder, against golden files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/decl/decl_options.h"
#include "common/vat/vat_decl_sums.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "modules/tax/vat12/vat12_print.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/vat12/vat12_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace vat7f;
using uitest::Key;

// The test job's settings, one copy.
int OneCopy(void* table, const char* report, const char* title, int width, int flags) {
  const int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.copies = 0;
  return rc;
}

class Vat12Print : public vat12test::Vat12Firm {
 protected:
  void SetUp() override {
    Vat12Firm::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(OneCopy);
    AddSales({{12, 10000, 400, "20250515"}}, true);
    Open(5);
    OpenSales();
    VatDeclSums sums{};
    ComputeVat12(&sums);
    SetVat7Amount(Rec(), O(3), 100);
    SetVat7Amount(Rec(), O(4), 300);
    SetVat7Mark(Rec(), A(4), 'T');
    SetVat7Text(Rec(), F(1), "Jan");
    SetVat7Text(Rec(), F(2), "Kowalski");
    SetVat7Text(Rec(), E(1), "601200300");
    SetVat7Text(Rec(), I(2), "Oddział Wschód"_cp);
    ASSERT_EQ(d4write(TaxVatReturns.table, 5), 0);
  }
  void TearDown() override {
    close_tmp_edit_file(nullptr, 1);
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    Vat12Firm::TearDown();
  }
  // The print options as stored for the next dialog.
  void Options(char form, int across, int down) {
    ASSERT_EQ(LoadDeclarationOptions(), 0);
    DeclarationOptions.flag[41] = form;
    DeclarationOptions.number[64] = across;
    DeclarationOptions.number[68] = down;
    DeclarationOptions.flag[kDeclPrintZeros] = 'N';
    ASSERT_EQ(SaveDeclarationOptions(), 0);
  }
  // The month printed: the options confirmed, the preview printed into the
  // print file.
  std::string Printed() {
    fs::remove_all(dir->file("spool"));
    // The keys after the options come later: the print job looks at the
    // keyboard while it writes and takes what is there.
    Key(kKeyF2);       // the options
    Key(kKeyF2, 100);  // the preview prints
    RunScreen([] { PrintVat12(5); });
    // Every value found its slot.
    EXPECT_FALSE(maintest::Shows(ui->all(), "Błąd wpisania danej")) << ui->all();
    return printtest::SpoolText(dir->file("spool"));
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else if (c != '\f') {
        line += c;
      }
    }
    lines.push_back(line);
    return lines;
  }
};

TEST_F(Vat12Print, ThePlainPageCarriesTheBoxesOverItsTemplate) {
  Options('N', 0, 0);
  const std::string out = Printed();
  printtest::ExpectGoldenIn("tests/modules/tax/vat12/golden", "vat12_plain.txt", out);
  const auto lines = Lines(out);
  ASSERT_GE(lines.size(), 45u) << out;
  // Boxes 10 to 14 in their cells, the footer on the last line, one page.
  EXPECT_NE(lines[26].find("|10.     10000  |11.       400 |"), std::string::npos) << lines[26];
  EXPECT_NE(lines[30].find("|12.       100 |"), std::string::npos) << lines[30];
  EXPECT_NE(lines[32].find("|13.       300 |"), std::string::npos) << lines[32];
  EXPECT_NE(lines[36].find("|  [X]  "), std::string::npos) << lines[36];
  EXPECT_NE(lines[62].find("QUILLANER      VAT-12(4)  1/1"), std::string::npos) << lines[62];
  EXPECT_EQ(out.find("QUILLANER", out.find("QUILLANER") + 1), std::string::npos);
  // The stored printout of the month is what the archive shows again.
  PrintoutKey key{1, 6, 0, 5, 2025};
  EXPECT_TRUE(PrintoutExists(&key));
}

TEST_F(Vat12Print, ThePreprintedFormGetsTheValuesOnlyShiftedByTheOptions) {
  Options('T', 3, 2);
  const std::string out = Printed();
  printtest::ExpectGoldenIn("tests/modules/tax/vat12/golden", "vat12_form.txt", out);
  EXPECT_EQ(out.find("SKRÓCONA DEKLARACJA"), std::string::npos);
  const auto lines = Lines(out);
  // Two line feeds and three columns before the page: box 10 of line 33,
  // column 44, stands on line 35 from column 47.
  ASSERT_GE(lines.size(), 40u) << out;
  EXPECT_EQ(lines[34].substr(47, 10), "     10000") << out;
  EXPECT_EQ(lines[3].substr(12, 10), "5250001009") << out;
}

}  // namespace
