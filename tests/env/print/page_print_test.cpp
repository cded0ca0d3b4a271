// The page printing interface: page definitions, the tagged put calls, text
// layout in the box, amounts and fields, and declaration pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "env/print/dekl.h"
#include "env/print/page_print.h"
#include "env/print/page_sink.h"
#include "env/text/resource_dir.h"
#include "tests/env/io/mem_table.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

// Two 4 x 2 templates and a slot table: slot 1 at row 2, column 3.
const unsigned char kTemplateA[8] = {'A', 'A', 'A', 'A', 'a', 'a', 'a', 'a'};
const unsigned char kTemplateB[8] = {'B', 'B', 'B', 'B', 'b', 'b', 'b', 'b'};
const unsigned char kSlots[4] = {2, 3, 6, 10};
const ResourceEntry kEntries[] = {{801, kTemplateA, 8}, {802, kTemplateB, 8}, {803, kSlots, 4}};
const ResourceDirectory kInstance = {"page-print-test", kEntries, 3};
int TemplateA() { return 801; }
int TemplateB() { return 802; }
int SlotTable() { return 803; }

class PagePrintTest : public quiltest::EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    saved_ = ActiveInstance;
    ActiveInstance = &kInstance;
    PageSinkClose();
  }
  void TearDown() override {
    PageSinkClose();
    ActiveInstance = saved_;
    EnvTest::TearDown();
  }
  // A plain page of 40 x 10 without definitions, begun.
  void BeginPlain() {
    InitPrint(&ctx, 40, 10, 0, 0, nullptr, 0, "Test");
    ASSERT_EQ(PrintBeginPage(&ctx), 1);
  }
  std::string GridRow(int row) const { return std::string(ctx.grid + row * ctx.pageWidth, ctx.pageWidth); }
  int Errors(int code) const {
    int n = 0;
    for (const auto& s : ui->shown) n += s.text.find("(" + std::to_string(code) + ")") != std::string::npos;
    return n;
  }
  PrintContext ctx{};
  const ResourceDirectory* saved_ = nullptr;
};

TEST_F(PagePrintTest, PagesUseTheirDefinitionsAndTheLastOneRepeats) {
  PrintPageDefinition defs[3];
  InitPrint(&ctx, 40, 10, 0, 0, defs, sizeof defs, "Polecenie");
  EXPECT_STREQ(ctx.job.title, "Polecenie");
  EXPECT_EQ(std::string(ctx.job.subtitle).rfind("Data opracowania - ", 0), 0u);
  PrintDefinePage(&ctx, TemplateA, 4, 2, 5, 7, nullptr, nullptr, 0);
  PrintDefinePage(&ctx, TemplateB, 4, 2, 5, 7, nullptr, nullptr, 0);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(PrintBeginPage(&ctx), 1);
    PrintString(&ctx, kPtCell, 0, i, kPtValue, "x", 0u);
    PrintEndPage(&ctx);
  }
  EXPECT_FALSE(ctx.failed);
  EXPECT_EQ(ctx.job.pageCount, 3);
  ASSERT_EQ(PageSinkPages().size(), 3u);
  EXPECT_EQ(PageSinkDump(1), "xAAA\naaaa\n");
  EXPECT_EQ(PageSinkDump(2), "BxBB\nbbbb\n");
  EXPECT_EQ(PageSinkDump(3), "BBxB\nbbbb\n");
  // On plain paper the shifts are those of the print settings.
  EXPECT_EQ(PageSinkPages()[2].margin, -1);
  EXPECT_EQ(PageSinkPages()[2].lineFeeds, 0);
  EXPECT_EQ(ctx.grid, nullptr);
}

TEST_F(PagePrintTest, TextsAreAlignedInTheirBoxAndMoveThePosition) {
  BeginPlain();
  // Right-aligned in a box of 20 from column 10: columns 27 to 29.
  PrintString(&ctx, kPtCell, 3, 10, kPtWidth, 20, kPtValue, "abc", unsigned(kPtRight));
  EXPECT_EQ(GridRow(3).substr(27, 3), "abc");
  EXPECT_EQ(ctx.column, 27);
  EXPECT_EQ(ctx.row, 3);
  // Centred in a box of 10 from column 0: offset 3.
  PrintString(&ctx, kPtCell, 4, 0, kPtWidth, 10, kPtValue, "abcd", unsigned(kPtCentre));
  EXPECT_EQ(GridRow(4).substr(0, 10), "   abcd   ");
  EXPECT_EQ(ctx.column, 0);
  // Left-aligned, then one blank column further on the same row; a colon.
  PrintString(&ctx, kPtCell, 5, 2, kPtValue, "Nazwa", unsigned(kPtColon));
  EXPECT_EQ(ctx.column, 8);
  PrintString(&ctx, kPtRelCell, 0, 1, kPtValue, "Kowal", 0u);
  EXPECT_EQ(GridRow(5).substr(0, 16), "  Nazwa: Kowal  ");
  // The base row is added to absolute rows; the template layer on request.
  ctx.baseRow = 6;
  PrintString(&ctx, kPtCell, 1, 0, kPtValue, "T", unsigned(kPtTemplate));
  EXPECT_EQ(ctx.templ[7 * 40], 'T');
  EXPECT_EQ(ctx.grid[7 * 40], ' ');
  // The alternative picks among the positions (the first when fewer).
  ctx.baseRow = 0;
  ctx.alternative = 1;
  PrintString(&ctx, kPtCell, 0, 0, kPtCell, 1, 30, kPtValue, "q", 0u);
  EXPECT_EQ(ctx.grid[1 * 40 + 30], 'q');
  ctx.alternative = 3;
  PrintString(&ctx, kPtCell, 0, 35, kPtValue, "r", 0u);
  EXPECT_EQ(ctx.grid[35], 'r');
  PrintEndPage(&ctx);
}

TEST_F(PagePrintTest, WordWrapKeepsWordsWholeUnlessTheLineLimitForbidsIt) {
  BeginPlain();
  int last = PrintString(&ctx, kPtCell, 1, 0, kPtWidth, 10, kPtValue, "aaaaa bbbb ccccc", unsigned(kPtWrap));
  EXPECT_EQ(last, 1);
  EXPECT_EQ(GridRow(1).substr(0, 11), "aaaaa bbbb ");
  EXPECT_EQ(GridRow(2).substr(0, 11), "ccccc      ");
  EXPECT_EQ(ctx.row, 2);
  // With one line allowed the trial fails and the text is cut every 10.
  PrintString(&ctx, kPtCell, 5, 0, kPtWidth, 10, kPtLines, 1, kPtValue, "aaaaa bbbb ccccc", unsigned(kPtWrap));
  EXPECT_EQ(GridRow(5).substr(0, 11), "aaaaa bbbb ");
  EXPECT_EQ(GridRow(6).substr(0, 11), " ccccc     ");
  // Newlines start lines; a word longer than the box is cut at the box.
  PrintString(&ctx, kPtCell, 7, 20, kPtWidth, 4, kPtValue, "ab\nabcdefg", unsigned(kPtWrap));
  EXPECT_EQ(GridRow(7).substr(20, 5), "ab   ");
  EXPECT_EQ(GridRow(8).substr(20, 5), "abcd ");
  EXPECT_EQ(GridRow(9).substr(20, 5), "efg  ");
  PrintEndPage(&ctx);
}

TEST_F(PagePrintTest, AmountsAndFieldsAreFormattedIntoTheGrid) {
  BeginPlain();
  // Digit groups widen the amount, and the column moves past it.
  EXPECT_EQ(PrintDouble(&ctx, kPtCell, 0, 0, kPtValue, 1234.5, PtAmount(9, 2)), 10);
  EXPECT_EQ(GridRow(0).substr(0, 10), "  1 234.50");
  EXPECT_EQ(ctx.column, 10);
  quiltest::MemTable table;
  DbfField* amount = table.Add("KWOT", 'N', 12, 2);
  DbfField* name = table.Add("NAZW", 'C', 8);
  DbfField* date = table.Add("DATA", 'D', 8);
  table.Set(amount, "98765.40");
  table.Set(name, "Nowak");
  table.Set(date, "20240315");
  // A numeric field with format 0 takes its own width and decimals.
  EXPECT_EQ(PrintField(&ctx, kPtCell, 1, 0, kPtValue, amount, 0u), 13);
  EXPECT_EQ(GridRow(1).substr(0, 13), "    98 765.40");
  PrintDouble(&ctx, kPtCell, 2, 0, kPtValue, 98765.4, PtAmount(12, 2));
  EXPECT_EQ(GridRow(2).substr(0, 13), GridRow(1).substr(0, 13));
  PrintField(&ctx, kPtCell, 3, 0, kPtValue, name, 0u);
  EXPECT_EQ(ctx.column, 5);  // without a box the text ends at its last word
  PrintField(&ctx, kPtCell, 4, 0, kPtValue, date, 0u);
  EXPECT_EQ(GridRow(3).substr(0, 10), "Nowak     ");
  EXPECT_EQ(GridRow(4).substr(0, 10), "15-03-2024");
  // A zero amount with the blank-zero flag writes nothing.
  env->printZeroAmounts = 'N';
  EXPECT_EQ(PrintDouble(&ctx, kPtCell, 5, 0, kPtValue, 0.0, PtAmount(9, 0x202)), 0);
  EXPECT_EQ(GridRow(5), std::string(40, ' '));
  PrintEndPage(&ctx);
}

TEST_F(PagePrintTest, PutsOutsideThePageAndUnknownTagsWriteNothing) {
  BeginPlain();
  std::string blank(ctx.grid, 400);
  PrintString(&ctx, kPtCell, 2, 38, kPtValue, "abc", 0u);   // past the last column
  PrintString(&ctx, kPtCell, 10, 0, kPtValue, "abc", 0u);   // below the last row
  PrintString(&ctx, kPtCell, 2, 1, kPtValue, "abc", unsigned(kPtRight));  // starts before column 0
  PrintDouble(&ctx, kPtCell, 0, 35, kPtValue, 1.0, PtAmount(9, 2));
  EXPECT_EQ(Errors(85), 4);
  EXPECT_EQ(std::string(ctx.grid, 400), blank);
  PrintString(&ctx, kPtCell, 2, 2, 7, 1, kPtValue, "abc", 0u);
  EXPECT_EQ(Errors(84), 1);
  EXPECT_EQ(std::string(ctx.grid, 400), blank);
  PrintEndPage(&ctx);
  // Before a page is begun there is nothing to write into.
  PrintString(&ctx, kPtCell, 0, 0, kPtValue, "abc", 0u);
  EXPECT_EQ(Errors(85), 5);
}

TEST_F(PagePrintTest, DeclarationPagesOnThePrePrintedFormKeepOnlyTheirUsedRows) {
  PrintPageDefinition defs[1];
  InitPrint(&ctx, 129, 63, 1, 1, defs, sizeof defs, "PIT");
  PrintDefinePage(&ctx, TemplateA, 129, 63, 4, 2, nullptr, SlotTable, sizeof kSlots);
  ASSERT_EQ(PrintBeginPage(&ctx), 1);
  EXPECT_EQ(ctx.pageWidth, 79);
  EXPECT_EQ(ctx.pageHeight, 63);
  ASSERT_EQ(DeklCtx.grid, ctx.grid);
  EXPECT_EQ(DeklCtx.lastRow, 1u);
  copy_dekl_maxstring(1, 0, "NIP");
  copy_dekl_double(2, 2, 12.5, 6, 546);  // slot 2 on row 6, two rows below
  PrintEndPage(&ctx);
  EXPECT_EQ(DeklCtx.grid, nullptr);
  ASSERT_EQ(PageSinkPages().size(), 1u);
  const SinkPage& page = PageSinkPages()[0];
  EXPECT_EQ(page.height, 8);
  EXPECT_EQ(page.width, 79);
  EXPECT_EQ(page.margin, 4);
  EXPECT_EQ(page.lineFeeds, 2);
  std::string dump = PageSinkDump(1);
  EXPECT_EQ(dump, "\n   NIP\n\n\n\n\n\n           12.50\n");
}

TEST_F(PagePrintTest, AFailedPageStopsThePrintout) {
  InitPrint(&ctx, 0, 0, 0, 0, nullptr, 0, nullptr);
  EXPECT_EQ(PrintBeginPage(&ctx), 0);
  EXPECT_TRUE(ctx.failed);
  InitPrint(&ctx, 4, 2, 0, 0, nullptr, 0, nullptr);
  EXPECT_EQ(EnoughPrintSpace(&ctx, 2), 0);  // no page yet
  ASSERT_EQ(PrintBeginPage(&ctx), 1);
  EXPECT_EQ(EnoughPrintSpace(&ctx, 2), 1);
  EXPECT_EQ(EnoughPrintSpace(&ctx, 3), 0);
  PrintEndPage(&ctx);
  EXPECT_FALSE(ctx.failed);
}

}  // namespace
