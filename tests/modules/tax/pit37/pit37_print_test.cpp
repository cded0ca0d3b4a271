// The printed PIT-37 (30): the whole drawn form against a golden file with
// the values at the places of slot table 2154, the identifier labels, the
// zero amounts by the option, the stored printout kept after F2 and left
// after Esc, the archive, and the ORD-ZU of a correction also after Esc in
// the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "modules/tax/annual_print/annual_print.h"
#include "modules/tax/pit37/pit37_compute.h"
#include "modules/tax/pit37/pit37_print.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace QUIL_FILE_SCOPE {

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
  // with `preview` (F2 prints); a correction's ORD-ZU without reasons then
  // says so.
  void PrintForm(const char* zeros = "n", int preview = kKeyF2, bool ordZuMessage = false) {
    Type(zeros);
    Type("1");
    Key(kKeyEnter);
    Type("5");
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(preview, kAfterJob);
    if (ordZuMessage) Key(kKeyEnter, kAfterJob);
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

// A correction with its reasons: the PIT-37 pages, then the ORD-ZU page
// with the reasons, each kept as its stored printout (6/11 and 8/13).
TEST_F(Pit37Print, ACorrectionWithReasonsPrintsItsOrdZuAfterThePit37) {
  Put({{"A02", "2"}, {"A07", "1"}, {"I05", "Błędnie wykazany przychód"}, {"I06", "ze stosunku pracy"}});
  Save();
  Type("n");
  Type("1");
  Key(kKeyEnter);
  Type("5");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyF2, kAfterJob);
  Key(kKeyF2, kAfterJob);  // the ORD-ZU's options
  Key(kKeyF2, kAfterJob);  // its preview
  int rc = -9;
  RunScreen([&] { rc = PrintPit37FormV30(0); });
  EXPECT_EQ(rc, 0) << AllShots();
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 6u) << AllShots();
  EXPECT_NE(pages[5].find("Błędnie wykazany przychód"), std::string::npos) << pages[5];
  EXPECT_NE(pages[5].find("ze stosunku pracy"), std::string::npos) << pages[5];
  PrintoutKey key = AnnualPrintoutKey(kPit37PrintV30);
  EXPECT_EQ(PrintoutExists(&key), 1);
  key.owner = 8;
  key.form = 13;
  EXPECT_EQ(PrintoutExists(&key), 1);
}

// The blocks of page 4 and the purpose marks of page 1 by the answers that
// decide them: an attached PIT/D prints "1" and no filer marks; the
// spouse's PIT/D marks, form and person with the office; the refund
// account only when someone reports one; a correction's squares.
struct BlockCase {
  const char* name;
  pit37test::Values values;
  std::vector<std::tuple<int, int, int, std::string>> expected;  // page, row, column, text
  bool pitD = false;  // the return has its PIT/D row (its count follows the rows)
};
std::ostream& operator<<(std::ostream& os, const BlockCase& c) { return os << c.name; }
class Pit37PrintBlocks : public Pit37Print, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(Pit37PrintBlocks, TheAnswersDecideWhatTheBlocksPrint) {
  const BlockCase& c = GetParam();
  Put(c.values);
  if (c.pitD) Attachment('4', 1, {});
  Save();
  PrintForm("n", kKeyF2, Text("A02") == "2");
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 5u) << Printed();
  for (const auto& [page, row, col, text] : c.expected)
    EXPECT_EQ(At(pages, page, row, col, Utf8ToCodePage(text).size()), text)
        << "page " << page << " row " << row << "\n" << pages[static_cast<std::size_t>(page - 1)];
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Pit37PrintBlocks,
    ::testing::Values(
        BlockCase{"attached", {{"K02", "1"}, {"A11", "1"}, {"A12", "1"}},
                  {{4, 35, 107, "1"}, {4, 37, 4, " "}, {4, 37, 40, " "}, {4, 39, 4, " "}}, true},
        BlockCase{"spouse",
                  {{"K02", "0"}, {"A11", "2"}, {"A12", "3"}, {"H03", "NOWAK ANNA 12345678903"}, {"H02", "US ŁÓDŹ"}},
                  {{4, 35, 107, " "}, {4, 37, 4, " "}, {4, 37, 40, "X"}, {4, 39, 76, "X"}, {4, 39, 4, " "},
                   {4, 41, 13, "NOWAK ANNA 12345678903"}, {4, 42, 13, "US ŁÓDŹ"}}},
        BlockCase{"nobody", {{"K02", "0"}, {"A11", "3"}, {"A12", "1"}, {"H03", "NOWAK ANNA"}},
                  {{4, 37, 4, " "}, {4, 37, 40, " "}, {4, 39, 4, " "}, {4, 41, 13, "          "}}},
        BlockCase{"account",
                  {{"A03", "T"}, {"A04", "N"}, {"G03", "JAN KOWALSKI"}, {"H05", "PL61109010140000071219812874"},
                   {"D03", "WBKPPLPP"}},
                  {{4, 45, 4, "X"}, {4, 45, 40, " "}, {4, 48, 13, "JAN KOWALSKI"},
                   {4, 58, 51, "PL61109010140000071219812874"}, {4, 58, 107, "WBKPPLPP"}}},
        BlockCase{"no account", {{"A03", "N"}, {"A04", "N"}, {"G03", "JAN KOWALSKI"}, {"D03", "WBKPPLPP"}},
                  {{4, 45, 4, " "}, {4, 48, 13, "            "}, {4, 58, 107, "        "}}},
        BlockCase{"correction", {{"A02", "2"}, {"A07", "2"}},
                  {{1, 23, 4, " "}, {1, 25, 4, "X"}, {1, 23, 44, " "}, {1, 25, 44, "X"}}},
        BlockCase{"filing", {{"A02", "1"}, {"A07", "2"}},
                  {{1, 23, 4, "X"}, {1, 25, 4, " "}, {1, 23, 44, " "}, {1, 25, 44, " "}}}));

// ---- the prints of 2015 to 2021 ---------------------------------------------------

class Pit37OldPrint : public Pit37Print {
 protected:
  // The return as one of the working year, computed by the year's rules.
  void Year(int year, Pit37Rules rules) {
    SetYear(year);
    Put({{"L01", std::to_string(year)}, {"K05", "1"}, {"H04", "ANNA NOWAK PEŁNOMOCNIK"}});
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_TRUE(PositionPit37Amounts());
    ComputePit37(rules);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table)), 0);
  }
  // The options: zero amounts not printed, the form answer, pages 1 to 4,
  // the first page's shifts; the preview left with F2.
  void PrintOld(int (*print)(int), const char* official, const char* x = "0", const char* y = "0") {
    Type("n");
    Type(official);
    Type("1");
    Key(kKeyEnter);
    Type("4");
    Key(kKeyEnter);
    Type(x);
    Key(kKeyEnter);
    Type(y);
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyF2, kAfterJob);
    int rc = -9;
    RunScreen([&] { rc = print(0); });
    EXPECT_EQ(rc, 0) << AllShots();
  }
  static bool Shows(const std::vector<std::string>& pages, int page, const std::string& text) {
    return pages[static_cast<std::size_t>(page - 1)].find(text) != std::string::npos;
  }
};

// The drawn form of 2019: four pages of 129 columns as the golden file has
// them, the boxes of the variant's map at their slots.
TEST_F(Pit37OldPrint, TheDrawnFormOf2019PrintsFourPagesWithTheBoxesOfItsMap) {
  Year(2019, Pit37Rules::k2018To2020);
  PrintOld(PrintPit37FormV27, "n");
  const std::string printed = Printed();
  printtest::ExpectGoldenIn("tests/modules/tax/pit37/golden", "pit37_v26_individual.txt", printed);
  const auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 4u) << printed;
  EXPECT_EQ(At(pages, 1, 2, 6, 37), "Identyfikator podatkowy NIP podatnika");
  EXPECT_EQ(At(pages, 1, 2, 49, 10), "1234563218");
  EXPECT_TRUE(Shows(pages, 1, "10.  złożenie      X")) << pages[0];
  EXPECT_TRUE(Shows(pages, 1, "12. Nazwisko:                         KOWALSKI")) << pages[0];
  EXPECT_TRUE(Shows(pages, 2, "40.  przychód        100000.00")) << pages[1];
  EXPECT_TRUE(Shows(pages, 2, "44.  zaliczka             8500")) << pages[1];
  // The count of PIT/O in two characters; none of PIT/D, no PIT/D block
  // with A11 '3'.
  EXPECT_TRUE(Shows(pages, 4, "137. PIT/O          1 ")) << pages[3];
  EXPECT_TRUE(Shows(pages, 4, "PIT-37(26)  4/4")) << pages[3];
  const PrintoutKey key = AnnualPrintoutKey(Pit37OldPrintForm(26));
  EXPECT_EQ(PrintoutExists(&key), 1);
}

// A 2019 return printed from the list of 2020 is variant 26 (its year
// chooses); 2020 is variant 27 with its own footer.
TEST_F(Pit37OldPrint, TheReturnsYearChoosesTheVariant) {
  const struct {
    int year;
    int (*print)(int);
    const char* footer;
  } cases[] = {{2019, PrintPit37FormV27, "PIT-37(26)  1/4"}, {2020, PrintPit37FormV27, "PIT-37(27)  1/4"},
               {2017, PrintPit37FormV24, "PIT-37(24)  1/4"}, {2018, PrintPit37FormV27, "PIT-37(25)  1/4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    Year(c.year, c.year < 2018 ? Pit37Rules::kBefore2018 : Pit37Rules::k2018To2020);
    SetYear(2020);
    std::filesystem::remove_all(dir->file("spool"));
    PrintOld(c.print, "n");
    const auto pages = Pages(Printed());
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_TRUE(Shows(pages, 1, c.footer)) << pages[0];
  }
}

// The official form of 2021: 79 columns from the page's shifts, dashes in
// place of the identifier's label, the proxy in two lines.
TEST_F(Pit37OldPrint, TheOfficialFormOf2021PrintsOnTheBlankPageWithTheShifts) {
  Year(2021, Pit37Rules::k2021);
  PrintOld(PrintPit37FormV28, "t", "5", "2");
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 4u) << Printed();
  // Two lines fed, five columns of margin: the label's dashes at row 1,
  // column 16 of the form.
  EXPECT_EQ(At(pages, 1, 3, 5 + 16, 13), "-------------") << pages[0];
  EXPECT_EQ(At(pages, 1, 4, 5 + 12, 10), "1234563218") << pages[0];
  for (const auto& page : pages) {
    std::size_t at = 0, widest = 0;
    for (std::size_t nl; (nl = page.find('\n', at)) != std::string::npos; at = nl + 1)
      widest = std::max(widest, Utf8ToCodePage(page.substr(at, nl - at)).size());
    EXPECT_LE(widest, 79u + 5u);
  }
  EXPECT_FALSE(Shows(pages, 1, "Identyfikator podatkowy")) << pages[0];
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The stored printout reopened by " Archiwum " and left with Esc asks
// "Czy zapisać do archiwum ?"; Esc to the question leaves the stored copy
// as it was, 'T' stores it again with the day of the work in its subtitle.
TEST_F(Pit37Print, TheArchivedPrintoutLeftWithEscAsksWhetherToStoreIt) {
  PrintForm();
  std::vector<std::string> stored;  // the stored printouts of the year
  for (const auto& e : std::filesystem::directory_iterator(data))
    if (e.path().extension() == ".B23") stored.push_back(e.path().string());
  ASSERT_EQ(stored.size(), 1u);
  const std::string before = quiltest::ReadFile(stored[0]);
  const std::size_t told = ui->all().size();
  Key(kKeyEsc, kAfterJob);  // the first page left
  ui->answers = {kKeyEsc};  // not stored again
  RunScreen([] { ReprintPit37Archive(); });
  EXPECT_NE(ui->all().find("Czy zapisać do archiwum ?", told), std::string::npos) << AllShots();
  EXPECT_EQ(quiltest::ReadFile(stored[0]), before);
  Key(kKeyEsc, kAfterJob);
  ui->answers = {'T'};  // stored again
  RunScreen([] { ReprintPit37Archive(); });
  const std::string after = quiltest::ReadFile(stored[0]);
  EXPECT_NE(after, before);
  char today[9] = {};
  TodayAsDateText(today);
  const std::string stamp = std::string("Data opracowania - ") + DateFmtQStr(today, "DD.MM.CCYY");
  EXPECT_NE(after.find(stamp), std::string::npos);
}

}  // namespace
