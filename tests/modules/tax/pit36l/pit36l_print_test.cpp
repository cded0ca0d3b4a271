// The printed PIT-36L of 2025 (variant 20) and of 2022 (variant 19): six
// pages with the computed boxes at the places of their slot tables, the
// footers, the squares of boxes 6 and 7, zero amounts left out, box 2 from
// H04, the stored printout's key and the archive without one.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/print/dekl.h"
#include "env/print/page_file.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/msgtab.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "modules/tax/pit36l/pit36l_print.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/keys.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/tax/pit36l/pit36l_fixture.h"
#include "tests/modules/vat/documents/printout_text.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

constexpr int kAfterJob = 100;

class Pit36LPrint : public pit36ltest::Pit36LTables {
 protected:
  void SetUp() override {
    Pit36LTables::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(printtest::WideDialog);
    env->printZeroAmounts = 'N';
    ASSERT_EQ(OpenTaxpayerTable(), 0);
  }
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    Pit36LTables::TearDown();
  }
  // The six pages printed (zero amounts as given) from the entry screen.
  void PrintForm(const char* zeros = "n", bool ordZu = false) {
    Type(zeros);
    Type("1");
    Key(kKeyEnter);
    Type("6");
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyF2, kAfterJob);
    if (ordZu) {
      Key(kKeyF2, kAfterJob);  // the ORD-ZU's options, after the form's job
      Key(kKeyF2, kAfterJob);  // its preview prints
    }
    RunScreen([&] { PrintPit36LReturn(work->variant, 0); });
  }
  // The pages of the forms of 2013-2021 (the dialog asks for the
  // pre-printed form after the zero amounts).
  void PrintOlder(int last, bool preprinted = false) {
    Type("n");
    Type(preprinted ? "t" : "n");
    Type("1");
    Key(kKeyEnter);
    Type(std::to_string(last).c_str());
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyF2, kAfterJob);
    RunScreen([&] { PrintPit36LReturn(work->variant, 0); });
  }
  std::string Printed() { return printtest::SpoolText(dir->file("spool")); }
  static std::vector<std::string> Pages(const std::string& printed) { return printouttest::Pages(printed); }
  static std::string Row(const std::string& page, int row) {
    std::size_t at = 0;
    for (int r = 1; r < row && at != std::string::npos; ++r) at = page.find('\n', at) + 1;
    if (at == std::string::npos || at > page.size()) return {};
    return Utf8ToCodePage(page.substr(at, page.find('\n', at) - at));
  }
  // What the page printed at the slot of the table, `length` characters.
  std::string At(const std::vector<std::string>& pages, ResourceIdFunc table, int count, int page, int slot,
                 int length) {
    std::vector<unsigned char> s(static_cast<std::size_t>(2 * count));
    EnvLoadBinResource(s.data(), 2 * count, table);
    const std::string row = Row(pages.at(static_cast<std::size_t>(page - 1)), s[2 * slot - 2]);
    const std::size_t col = s[2 * slot - 1];
    std::string text = col < row.size() ? row.substr(col, static_cast<std::size_t>(length)) : std::string();
    text.resize(static_cast<std::size_t>(length), ' ');
    return text;
  }
};

TEST_F(Pit36LPrint, TheReturnOf2025PrintsSixPagesWithItsBoxes) {
  FixtureReturn(2025);
  Set("H04", "REF-2025");
  WriteReturn();
  PrintForm();
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 6u) << AllShots();
  const struct {
    int page, slot;
    const char* value;
  } cases[] = {
      {1, 1, "5260001246"}, {1, 2, "REF-2025"},  {1, 4, "2025"},          {1, 6, "X"},
      {1, 195, " "},        {1, 7, " "},         {1, 196, " "},           {1, 8, "KOWALSKI"}, {1, 10, "15-01-1980"},
      {2, 28, "  300000.00"}, {2, 30, "  120000.00"}, {2, 31, "           "}, {2, 32, "      18000"},
      {2, 41, "   12900.00"}, {3, 72, "      89100"}, {3, 73, "   16929.00"}, {4, 80, "      16929"},
      {4, 82, "           "}, {4, 83, "       1071"}, {4, 84, "     1500"},   {4, 145, "    1071.00"},
      {5, 176, " 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(At(pages, TaxResource<2093>, 197, c.page, c.slot, static_cast<int>(std::strlen(c.value))), c.value);
  }
  for (int p = 1; p <= 6; ++p) {
    const std::string footer = p < 6 ? "QuillanerWIN  PIT-36L(20)   " + std::to_string(p) + "/6"
                                     : std::string("QuillanerWIN  PIT-36L(20)    6/6");
    EXPECT_NE(Row(pages[static_cast<std::size_t>(p - 1)], 63).find(footer), std::string::npos) << p;
  }
  PrintoutKey key{};
  key.owner = 6;
  key.form = 5;
  key.record = d4recno(AnnualReturnsBinding.table);
  key.period = 0;
  key.year = 2025;
  EXPECT_EQ(PrintoutExists(&key), 1);
}

// A correction prints the second square of box 6 and box 7 by its kind,
// and then its ORD-ZU; zero amounts printed show box 82 as 0.
TEST_F(Pit36LPrint, ACorrectionAndZeroAmounts) {
  FixtureReturn(2025);
  Set("A01", "2");
  Set("A14", "2");
  Set("I05", "BŁĄD W KWOCIE");
  WriteReturn();
  PrintForm("t", true);
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 7u) << AllShots();
  EXPECT_NE(pages[6].find("BŁĄD W KWOCIE"), std::string::npos) << pages[6];
  EXPECT_EQ(At(pages, TaxResource<2093>, 197, 1, 6, 1), " ");
  EXPECT_EQ(At(pages, TaxResource<2093>, 197, 1, 195, 1), "X");
  EXPECT_EQ(At(pages, TaxResource<2093>, 197, 1, 7, 1), " ");
  EXPECT_EQ(At(pages, TaxResource<2093>, 197, 1, 196, 1), "X");
  EXPECT_EQ(At(pages, TaxResource<2093>, 197, 4, 82, 11), "          0");
}

// Variant 19: its own numbers and footers, box 72 the base before rounding.
TEST_F(Pit36LPrint, TheReturnOf2022PrintsVariant19) {
  FixtureReturn(2022);
  PrintForm();
  const auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 6u) << AllShots();
  EXPECT_EQ(At(pages, TaxResource<673>, 198, 3, 72, 11), "   93300.00");
  EXPECT_EQ(At(pages, TaxResource<673>, 198, 3, 73, 11), "      93300");
  EXPECT_EQ(At(pages, TaxResource<673>, 198, 1, 6, 1), "X");
  EXPECT_NE(Row(pages[0], 63).find("QuillanerWIN  PIT-36L(19)   1/6"), std::string::npos);
}

TEST_F(Pit36LPrint, TheArchiveWithoutAStoredPrintoutSaysSo) {
  FixtureReturn(2025);
  RunScreen([&] { ReprintPit36LArchive(work->variant); });
  EXPECT_NE(AllShots().find("Brak zbioru archiwalnego !"), std::string::npos) << AllShots();
}

// The forms of 2013 to 2021: the variant's pages and footers by the working
// year (2018 to 2020 by the return's), the footers of variants 10 and 9 on
// the pages of variant 11, a value at its slot, box 2 empty in 2013.
TEST_F(Pit36LPrint, TheOlderYearsPrintTheirVariantsForms) {
  const struct {
    int year, pages;
    ResourceIdFunc slots;
    int slotCount;
    std::vector<std::string> footers;
  } cases[] = {
      {2021, 5, TaxResource<946>, 194, {"QUILLANER     PIT-36L(18)  1/5", "QUILLANER     PIT-36L(18)  5/5"}},
      {2020, 5, TaxResource<684>, 194, {"QUILLANER     PIT-36L(17)  1/5"}},
      {2019, 4, TaxResource<670>, 173, {"QUILLANER     PIT-36L(16)  1/4", "QUILLANER     PIT-36L(16)  4/4"}},
      {2018, 4, TaxResource<310>, 163, {"QUILLANER     PIT-36L (15) 1/4"}},
      {2017, 3, TaxResource<207>, 123, {"QUILLANER     PIT-36L(14)  1/3", "QUILLANER     PIT-36L(14)  3/3"}},
      {2016, 3, TaxResource<196>, 123, {"QUILLANER     PIT-36L(12)  1/3"}},
      {2015, 3, TaxResource<185>, 123, {"QUILLANER     PIT-36L(11)  1/3"}},
      {2014, 3, TaxResource<2384>, 123,
       {"QUILLANER     PIT-36L(10)  1/3", "QUILLANER     PIT-36L(10)  2/3", "QUILLANER     PIT-36L(10)  3/3"}},
      {2013, 3, TaxResource<319>, 123,
       {"QUILLANER     PIT-36L(9)   1/3", "QUILLANER    PIT-36L (9)   2/3", "QUILLANER    PIT-36L (9)   3/3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    std::filesystem::remove_all(dir->file("spool"));
    UseYear(c.year);
    BlankReturn(d4reccount(AnnualReturnsBinding.table) + 1);
    Set("A01", "1");
    Set("F01", "KOWALSKI");
    Set("H01", "URZĄD SKARBOWY KRAKÓW");
    WriteReturn();
    PrintOlder(c.pages);
    const auto pages = Pages(Printed());
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.pages)) << AllShots();
    for (std::size_t i = 0; i < c.footers.size(); ++i) {
      const int page = c.footers.size() == 2 && i == 1 ? c.pages : static_cast<int>(i) + 1;
      EXPECT_NE(Row(pages[static_cast<std::size_t>(page - 1)], 63).find(c.footers[i]), std::string::npos)
          << Row(pages[static_cast<std::size_t>(page - 1)], 63);
    }
    EXPECT_EQ(At(pages, c.slots, c.slotCount, 1, 4, 4), std::to_string(c.year));
    EXPECT_EQ(CodePageToUtf8(At(pages, c.slots, c.slotCount, 1, 5, 21)), "URZĄD SKARBOWY KRAKÓW");
    EXPECT_EQ(At(pages, c.slots, c.slotCount, 1, 6, 1), "X");
    EXPECT_EQ(At(pages, c.slots, c.slotCount, 1, 2, 8), "        ");
  }
}

// PIT-36LS of 2018: its name in the title and every footer of the drawn
// form; on the pre-printed form only values, 79 wide, the name that does
// not apply struck out by 7 dashes on the third row from the second column.
TEST_F(Pit36LPrint, APit36LSReturnPrintsItsNameOrStrikesTheOtherOut) {
  UseYear(2018, "1207", kPit36LSForm);
  BlankReturn();
  Set("TYP", "6");
  Set("A01", "1");
  Set("F01", "KOWALSKI");
  WriteReturn();
  PrintOlder(4);
  auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 4u) << AllShots();
  EXPECT_EQ(Row(pages[0], 4).substr(4, 9), "PIT-36LS ");
  for (const std::string& page : pages) EXPECT_NE(Row(page, 63).find("PIT-36LS(15) "), std::string::npos);
  std::filesystem::remove_all(dir->file("spool"));
  PrintOlder(4, true);
  pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 4u) << AllShots();
  const std::string third = Row(pages[0], 3);
  EXPECT_EQ(third.substr(0, 8), " -------");
  EXPECT_TRUE(third.size() <= 8 || third[8] != '-') << third;
  for (const std::string& page : pages) {
    std::size_t start = 0;
    for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string row = Utf8ToCodePage(page.substr(start, end - start));
      EXPECT_LE(row.size(), 79u) << row;
      EXPECT_EQ(row.find("QUILLANER"), std::string::npos);
    }
  }
}

// 2016 prints O13 to O17 in boxes 32 to 36, as its e-declaration files
// them; on the pre-printed form of 2017 the monthly amounts are 9 wide and
// the purpose of the share is broken between words over 58 and 42.
TEST_F(Pit36LPrint, The2016IncreasesPrintAndThePrePrintedFormOf2017NarrowsItsAmounts) {
  UseYear(2016);
  BlankReturn();
  Set("A01", "1");
  for (int n = 13; n <= 17; ++n) Set(("O" + std::to_string(n)).c_str(), 100.0 * n);
  WriteReturn();
  PrintOlder(3);
  auto pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 3u) << AllShots();
  for (int box = 32; box <= 36; ++box)
    EXPECT_EQ(At(pages, TaxResource<196>, 123, 2, box, 11), std::string("    ") + std::to_string(100 * (box - 19)) +
                                                               ".00")
        << box;
  std::filesystem::remove_all(dir->file("spool"));
  UseYear(2017);
  BlankReturn(2);
  Set("A01", "1");
  Set("N12", 123456789);
  Set("I04", "NA LECZENIE I REHABILITACJĘ DZIECI Z DOMU DZIECKA W KRAKOWIE ORAZ NA ZAKUP SPRZĘTU");
  WriteReturn();
  PrintOlder(3, true);
  pages = Pages(Printed());
  ASSERT_EQ(pages.size(), 3u) << AllShots();
  EXPECT_EQ(At(pages, TaxResource<208>, 123, 3, 58, 10), "123456789 ");
  std::vector<unsigned char> slots(2 * 123);
  EnvLoadBinResource(slots.data(), 2 * 123, TaxResource<208>);
  const int row = slots[2 * 97 - 2], col = slots[2 * 97 - 1];
  EXPECT_EQ(CodePageToUtf8(Row(pages[2], row).substr(static_cast<std::size_t>(col))),
            "NA LECZENIE I REHABILITACJĘ DZIECI Z DOMU DZIECKA W");
  EXPECT_EQ(CodePageToUtf8(Row(pages[2], row + 1).substr(static_cast<std::size_t>(col))),
            "KRAKOWIE ORAZ NA Z");  // the field holds 70 characters
}

}  // namespace
