// Declaration pages: values laid into slots, the checks that keep them
// inside the page, zero amounts, split texts, templates and area copies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "env/print/dekl.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/resource_dir.h"
#include "tests/env/io/mem_table.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

constexpr int kWidth = 20, kHeight = 8;

// Slots 1..6: (row from 1, column from 0); slot 5 unused.
const unsigned char kSlots[12] = {1, 0, 2, 5, 3, 10, 8, 0, 0, 0, 4, 15};

class DeklPageTest : public quiltest::EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    // The bytes either side of the grid catch a write that leaves the page.
    std::memset(buffer, '#', sizeof buffer);
    std::memset(buffer + kGuard, ' ', kWidth * kHeight);
    DeklCtx = DeklPage{buffer + kGuard, kSlots, kWidth, kHeight, 0, sizeof kSlots};
    env->printZeroAmounts = 'N';
  }
  void TearDown() override {
    DeklCtx = DeklPage{};
    EnvTest::TearDown();
  }
  std::string Row(int row) const { return std::string(buffer + kGuard + (row - 1) * kWidth, kWidth); }
  std::string Page() const { return std::string(buffer + kGuard, kWidth * kHeight); }
  bool GuardsIntact() const {
    for (int i = 0; i < kGuard; ++i)
      if (buffer[i] != '#' || buffer[kGuard + kWidth * kHeight + i] != '#') return false;
    return true;
  }
  int Boxes() const {
    int n = 0;
    for (const auto& s : ui->shown) n += s.text.find("Błąd wpisania danej") != std::string::npos;
    return n;
  }
  static constexpr int kGuard = 64;
  char buffer[kGuard * 2 + kWidth * kHeight];
};

TEST_F(DeklPageTest, AmountsGoToTheirSlotsAsMemPrintDoubleFmtWritesThem) {
  struct Case {
    double amount;
    unsigned format;
    char zeroAmounts;
    const char* expected;  // the 10 characters from the slot's column
  } const cases[] = {
      {1234.5, 546, 'N', " 1234.50  "},
      {1234.5, 514, 'N', " 1 234.50 "},
      {-7, 546, 'N', "   -7.00  "},
      {0, 546, 'N', "          "},
      {0.004, 514, 'N', "          "},
      {0, 546, 'T', "    0.00  "},
      {0, 2, 'N', "    0.00  "},
  };
  for (const Case& c : cases) {
    std::memset(buffer + kGuard, ' ', kWidth * kHeight);
    env->printZeroAmounts = static_cast<uint8_t>(c.zeroAmounts);
    copy_dekl_double(2, 0, c.amount, 8, c.format);
    EXPECT_EQ(Row(2).substr(5, 10), c.expected) << c.amount << " " << c.format << " " << c.zeroAmounts;
  }
  EXPECT_EQ(Boxes(), 0);
  copy_dekl_double_m(2, 1, 5, 8, 546, 0);
  EXPECT_EQ(Row(3), std::string(kWidth, ' '));
  copy_dekl_double_m(2, 1, 5, 8, 546, 1);
  EXPECT_EQ(Row(3).substr(5, 8), "    5.00");
}

TEST_F(DeklPageTest, TextsAreCopiedExactlyAndRaiseTheLastRow) {
  copy_dekl_str(1, 0, "ABCDEFGH", 3);
  EXPECT_EQ(Row(1), "ABC                 ");
  copy_dekl_maxstring(3, 0, "xy");
  EXPECT_EQ(Row(3), "          xy        ");
  EXPECT_EQ(DeklCtx.lastRow, 3u);
  // Row offsets count for texts and amounts alike, so a page stored up to
  // its last row keeps the values of the rows below a slot.
  copy_dekl_maxstring(1, 4, "r5");
  EXPECT_EQ(DeklCtx.lastRow, 5u);
  copy_dekl_double(2, 5, 1, 6, 546);
  EXPECT_EQ(DeklCtx.lastRow, 7u);
  EXPECT_EQ(Row(7).substr(5, 6), "  1.00");
  copy_dekl_string_m(1, 1, "no", 0);
  EXPECT_EQ(Row(2).substr(0, 2), "  ");
  std::string before = Page();
  copy_dekl_maxstring(1, 1, "");
  EXPECT_EQ(Page(), before);
}

TEST_F(DeklPageTest, FieldsAreCopiedWholeWithTheirTrailingBlanks) {
  quiltest::MemTable table;
  DbfField* name = table.Add("NAZW", 'C', 12);
  DbfField* flag = table.Add("FLAG", 'C', 1);
  table.Set(name, "Kowal");
  std::memset(buffer + kGuard, '.', kWidth * kHeight);
  copy_dekl_maxfield(1, 0, name);
  EXPECT_EQ(Row(1), "Kowal       ........");
  copy_dekl_field_m(1, 1, name, 0);
  EXPECT_EQ(Row(2), std::string(kWidth, '.'));
  EXPECT_STREQ(FldYesNoAsX(flag), " ");
  table.Set(flag, "N");
  EXPECT_STREQ(FldYesNoAsX(flag), " ");
  table.Set(flag, "T");
  EXPECT_STREQ(FldYesNoAsX(flag), "X");
}

TEST_F(DeklPageTest, ValuesThatWouldLeaveThePageAreRefusedWithTheSlotNumbers) {
  std::string blank = Page();
  copy_dekl_maxstring(3, 0, "0123456789X");  // column 10 + 11 > 20
  ASSERT_EQ(Boxes(), 1);
  EXPECT_NE(ui->shown.back().text.find("Nr(3),  XY(21,2),  WidHig(20,8)"), std::string::npos)
      << ui->shown.back().text;
  copy_dekl_maxstring(4, 1, "x");       // row 8 + 1 below the page
  copy_dekl_maxstring(5, 0, "unused");  // slot (0, 0): would land before the grid
  copy_dekl_maxstring(7, 0, "beyond");  // past the slot table
  copy_dekl_maxstring(0, 0, "zero");
  copy_dekl_maxstring(1, -1, "above");
  // An amount is checked by its formatted length: 1 234 567.00 is 12 wide.
  copy_dekl_double(6, 0, 1234567, 10, 514);
  EXPECT_EQ(Boxes(), 7);
  EXPECT_EQ(Page(), blank);
  EXPECT_EQ(DeklCtx.lastRow, 0u);
  EXPECT_TRUE(GuardsIntact());
  // No page being filled: refused, not written through a null grid.
  DeklCtx = DeklPage{};
  copy_dekl_maxstring(1, 0, "x");
  EXPECT_EQ(Boxes(), 8);
}

TEST_F(DeklPageTest, SplitTextsFillBothLinesWithBlanksAndCutWhatDoesNotFit) {
  std::memset(buffer + kGuard, '.', kWidth * kHeight);
  copy_dekl_splitstring(1, "ala ma kota", 6, 12);
  EXPECT_EQ(Row(1), "ala ma..............");
  EXPECT_EQ(Row(2), " kota       ........");  // div_str carries the blank over
  copy_dekl_splitstring(1, "", 6, 12);
  EXPECT_EQ(Row(1), "      ..............");
  EXPECT_EQ(Row(2), "            ........");
  // A word longer than the line: the text is cut plainly, each line
  // exactly its width.
  std::memset(buffer + kGuard, '.', kWidth * kHeight);
  copy_dekl_splitstring(1, "Przedsiębiorstwo Handlowo Usługowe"_cp, 10, 10);
  EXPECT_EQ(quiltest::Utf8(Row(1).c_str()), "Przedsiębi..........");
  EXPECT_EQ(Row(2), "orstwo Han..........");
  EXPECT_EQ(DeklCtx.lastRow, 2u);
  EXPECT_TRUE(GuardsIntact());
}

TEST_F(DeklPageTest, AreaCopyMovesFooterRowsUpWithinOneGrid) {
  char grid[5 * 4];
  std::memcpy(grid, "aaaaabbbbbcccccddddd", 20);
  patt_copy_area(grid, 5, 1, 1, grid, 2, 0, 3, 2);
  EXPECT_EQ(std::string(grid, 20), "aaaaabcccbcdddcddddd");
  std::memcpy(grid, "aaaaabbbbbcccccddddd", 20);
  patt_copy_area(grid, 5, 0, 0, grid, 2, 0, 5, 2);
  EXPECT_EQ(std::string(grid, 20), "cccccdddddcccccddddd");
  // An area that passes the row width is not copied.
  patt_copy_area(grid, 5, 0, 3, grid, 1, 0, 3, 1);
  EXPECT_EQ(std::string(grid, 20), "cccccdddddcccccddddd");
}

// A resource instance with one page template.
const unsigned char kTemplate[6] = {'+', '-', '+', '|', ' ', '|'};
const ResourceEntry kEntries[] = {{701, kTemplate, sizeof kTemplate}};
const ResourceDirectory kInstance = {"dekl-test", kEntries, 1};
int TemplateId() { return 701; }
int MissingId() { return 702; }

TEST_F(DeklPageTest, PagesTakeTheirTemplateFromTheActiveInstance) {
  const ResourceDirectory* saved = ActiveInstance;
  ActiveInstance = &kInstance;
  char* templ = nullptr;
  char* grid = nullptr;
  ASSERT_EQ(print_alloc(&templ, &grid, 6, TemplateId), 0);
  EXPECT_EQ(std::string(templ, 6), "+-+| |");
  EXPECT_EQ(std::string(grid, 6), "      ");
  DeklCtx = DeklPage{grid, kSlots, 3, 2, 0, sizeof kSlots};
  print_free(&templ, &grid);
  EXPECT_EQ(templ, nullptr);
  EXPECT_EQ(grid, nullptr);
  EXPECT_EQ(DeklCtx.grid, nullptr);  // never left naming a freed grid

  ASSERT_EQ(print_alloc(&templ, &grid, 6, nullptr), 0);
  EXPECT_EQ(std::string(templ, 6), "      ");
  print_free(&templ, &grid);
  // A missing template stays zeroed, as it was taken.
  ASSERT_EQ(print_alloc(&templ, &grid, 6, MissingId), 0);
  EXPECT_EQ(std::string(templ, 6), std::string(6, '\0'));
  print_free(&templ, &grid);
  EXPECT_EQ(print_alloc(&templ, &grid, 0, nullptr), -1);
  print_free(&templ, &grid);
  ActiveInstance = saved;
}

}  // namespace
