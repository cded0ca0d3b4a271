// The printed PIT-38 (16): the three drawn pages against a golden file with
// the values at their slots (the sums of boxes 22 and 32, the rates in six
// characters, the months in ten), the identifier's label, the stored
// printout, variant 17 with box 68 on page 3, and the ORD-ZU of a
// correction after Esc in the options.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/text/codepage.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit38/pit38_print.h"
#include "modules/tax/pit38/pit38_return.h"
#include "modules/tax/pit38/pit38_variants.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace QUIL_FILE_SCOPE {

using Values = std::vector<std::pair<const char*, std::string>>;
using uitest::Key;
using uitest::Type;

constexpr int kAfterJob = 100;

class Pit38Print : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(printtest::WideDialog);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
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
    ReturnTables::TearDown();
  }
  // A return of the year with the amounts and a PIT/ZG's revenue
  // taken over, computed and written.
  void Return(int year, const Values& extra = {}) {
    OpenAttachmentTables(year);
    AppendBlank(&AnnualReturnsBinding);
    AppendBlank(&ReturnAmountsBinding);
    Values values = {{"TYP", "b"}, {"REC", "1"}, {"L01", std::to_string(year)}, {"A04", "1"}, {"A05", "1"},
                     {"D01", "1234563218"}, {"F01", "KOWALSKI"}, {"E01", "JAN"}, {"DA1", "19800101"},
                     {"H02", "Urząd Skarbowy Łódź-Bałuty"}, {"M01", "19"}, {"M02", "19"}, {"B03", "PLN"},
                     {"O01", "25000.00"}, {"O02", "18000.00"}, {"O03", "0"}, {"O27", "1000.00"}, {"O04", "500.00"},
                     {"O09", "2000.00"}, {"O11", "20.00"}, {"O28", "30.00"}, {"O12", "3000.00"}, {"O13", "1200.00"},
                     {"O14", "300.00"}, {"N06", "15"}, {"N17", "120"}, {"I02", "uwagi do zeznania"}};
    values.insert(values.end(), extra.begin(), extra.end());
    for (const auto& [name, value] : values) {
      DbfField* f = Field(&AnnualReturnsBinding, name);
      ASSERT_NE(f, nullptr) << name;
      if (f4type(f) == 'N')
        f4assign_double(f, std::stod(value));
      else
        FldCopyString(f, Utf8ToCodePage(value).c_str());
    }
    f4assign_long(Field(&ReturnAmountsBinding, "REK"), 1);
    ComputePit38();
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  }
  // The options (zero amounts, pages 1 to 3) accepted and the preview left
  // with F2; a correction's ORD-ZU without reasons then says so.
  void PrintForm(int variant, bool ordZuMessage = false) {
    Type("n");
    Type("1");
    Key(kKeyEnter);
    Type("3");
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyF2, kAfterJob);
    if (ordZuMessage) Key(kKeyEnter, kAfterJob);
    int rc = -9;
    RunScreen([&] { rc = variant == 16 ? PrintPit38FormV16(0) : PrintPit38FormV17(0); });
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
  static std::string Row(const std::string& page, int row) {
    std::size_t at = 0;
    for (int r = 1; r < row && at != std::string::npos; ++r) at = page.find('\n', at) + 1;
    if (at == std::string::npos || at > page.size()) return {};
    return Utf8ToCodePage(page.substr(at, page.find('\n', at) - at));
  }
  // The text of a page's row at the slot (row from 1, column from 0).
  static std::string At(const std::vector<std::string>& pages, int page, int row, int col, std::size_t length) {
    const std::string r = Row(pages[static_cast<std::size_t>(page - 1)], row);
    return r.size() >= col + length ? CodePageToUtf8(r.substr(static_cast<std::size_t>(col), length)) : "<short>";
  }
  // Whether a page shows the text anywhere.
  static bool Shows(const std::vector<std::string>& pages, int page, const std::string& text) {
    return pages[static_cast<std::size_t>(page - 1)].find(text) != std::string::npos;
  }
};

TEST_F(Pit38Print, TheDrawnFormPrintsThreePagesWithTheValuesAtTheirSlots) {
  Return(2023);
  PrintForm(16);
  const std::string printed = Printed();
  printtest::ExpectGoldenIn("tests/modules/tax/pit38/golden", "pit38_v16.txt", printed);
  const auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 3u) << printed;
  EXPECT_EQ(At(pages, 1, 2, 6, 37), "Identyfikator podatkowy NIP podatnika");
  EXPECT_EQ(At(pages, 1, 2, 46, 10), "1234563218");
  // Box 22 is O03 + O27 and box 32 O11 + O28, in eleven characters; the
  // rate in six.
  EXPECT_TRUE(Shows(pages, 1, "22.  inne przychody    1000.00")) << pages[0];
  EXPECT_TRUE(Shows(pages, 1, "32.  podatek zagr.       50.00")) << pages[0];
  EXPECT_TRUE(Shows(pages, 1, "30.  stawka %       19.00 ")) << pages[0];
  EXPECT_TRUE(Shows(pages, 1, "4.   Rok           2023")) << pages[0];
  // The months in ten characters; box 68 on page 2 in variant 16.
  EXPECT_TRUE(Shows(pages, 2, "51.  I                     15")) << pages[1];
  EXPECT_TRUE(Shows(pages, 2, "62.  XII                  120")) << pages[1];
  EXPECT_TRUE(Shows(pages, 2, "UWAGI DO ZEZNANIA") || Shows(pages, 2, "uwagi do zeznania")) << pages[1];
  PrintoutKey key = AnnualPrintoutKey(kPit38PrintV16);
  EXPECT_EQ(key.owner, 6);
  EXPECT_EQ(key.form, 16);
  EXPECT_EQ(key.year, 2023);
  EXPECT_EQ(PrintoutExists(&key), 1);
}

TEST_F(Pit38Print, Variant17ShowsItsAdditionalInformationOnPage3) {
  Return(2024);
  PrintForm(17);
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_FALSE(Shows(pages, 2, "uwagi do zeznania"));
  EXPECT_TRUE(Shows(pages, 3, "uwagi do zeznania")) << pages[2];
  EXPECT_TRUE(Shows(pages, 3, "PIT-38 (17)  3/3")) << pages[2];
}

// A correction goes on to ORD-ZU after the PIT-38 print, also when the
// options were left with Esc; with no reasons ORD-ZU says so.
TEST_F(Pit38Print, ACorrectionGoesOnToOrdZuAlsoAfterEsc) {
  Return(2023, {{"A04", "2"}});
  uitest::Snapshots().clear();
  Key(kKeyEsc);
  uitest::Snap();
  Key(kKeyEnter);
  RunScreen([] { PrintPit38FormV16(0); });
  bool said = false;
  for (const std::string& shot : uitest::Snapshots())
    said = said || shot.find("Brak danych dla wydruku ORD-ZU.") != std::string::npos;
  EXPECT_TRUE(said) << AllShots();
}

// The purpose marks: box 6 for a return, its second square for a
// correction, and the kind of a correction in box 7 or its second square;
// a correction's print goes on to its ORD-ZU (here without reasons).
struct MarksCase {
  const char *purpose, *kind;
  const char* marks;  // slots 6, 77, 7, 78
};
std::ostream& operator<<(std::ostream& os, const MarksCase& c) { return os << c.purpose << c.kind; }
class Pit38PrintMarks : public Pit38Print, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(Pit38PrintMarks, ThePurposeAndCorrectionMarksStandInTheirSquares) {
  const MarksCase& c = GetParam();
  Return(2023, {{"A04", c.purpose}, {"A05", c.kind}});
  PrintForm(16, c.purpose[0] == '2');
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 3u) << AllShots();
  const std::string marks =
      At(pages, 1, 9, 21, 1) + At(pages, 1, 9, 53, 1) + At(pages, 1, 10, 21, 1) + At(pages, 1, 10, 53, 1);
  EXPECT_EQ(marks, c.marks) << pages[0];
}

INSTANTIATE_TEST_SUITE_P(Purposes, Pit38PrintMarks,
                         ::testing::Values(MarksCase{"1", "1", "X   "}, MarksCase{"1", "2", "X   "},
                                           MarksCase{"2", "1", " XX "}, MarksCase{"2", "2", " X X"}));

}  // namespace
