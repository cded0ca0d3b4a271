// The printout of a stock document into the print file: the title line,
// a position line with its columns and code row, the footer with the
// price basis, and a document without positions that prints nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/text/cp_literal.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_positions.h"
#include "modules/stock/print/stock_print.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/stock/stock_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Takes the place of the print settings dialog. TestDialog runs first and its return code is
// passed on; the page settings are written after it so that they hold whatever it stored. The
// tests count on them: At() reads up to column 127 of a position line, which fits in 160 columns,
// and the zero margins keep the fixed line and column numbers valid.
int Dialog(void* table, const char* report, const char* title, int width, int flags) {
  const int rc = printtest::TestDialog(table, report, title, width, flags);
  Printer.columns = 160;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  Printer.copies = 0;
  Printer.rows = 62;
  return rc;
}

class StockPrint : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026);
    open_envr_win();
    printtest::g_setup = printtest::Setup{};
    spool = data + "/spool";
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s", spool.c_str());
    SetPrintSettingsDialog(Dialog);
    env->copiesLeft = 0;
    ASSERT_EQ(LoadStockParams(), 0);
    // Set after LoadStockParams so that the load can't replace them. The first test reads the code
    // row "kod: X100" and the price basis text in the footer.
    StockParams.printGoodsCode = 'T';
    StockParams.printPriceBasis = 1;
    StockParams.issuePrintPrices = 1;
    for (auto open : {OpenStockIssuesTable, OpenStockIssueItemsTable}) ASSERT_EQ(open(0), 0);
    DbfTable* t = StockIssuesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(DocumentField(kIssueTwin, "NUM"), 8);
    f4assign(DocumentField(kIssueTwin, "DAT"), "20260312");
    f4assign(DocumentField(kIssueTwin, "NA1"), "Sklep nr 1");
    f4assign_long(DocumentField(kIssueTwin, "REC"), 1);
    ASSERT_EQ(d4append(t), 0);
  }
  void TearDown() override {
    // The dialog hook and PrnJobSettings are global and outlive the fixture, so they are put back
    // here for the tests that follow.
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    StockScreen::TearDown();
  }
  // Appends one position to the document made in SetUp. Quantity, price and VAS have to be in the
  // record before ComputePositionValues, which works out the rest: 4 x 12.35 = 49.40 net, 8% of
  // that is 3.95 tax, 53.35 gross. The final d4go puts the header table back on record 1, the
  // document the test prints.
  void AddPosition() {
    DbfTable* p = StockIssueItemsBinding.table;
    ASSERT_EQ(d4append_start(p, 0), 0);
    d4blank(p);
    PrepareStockPosition(kIssueTwin);
    f4assign(PositionField(kIssueTwin, "KOT"), "X100");
    f4assign(PositionField(kIssueTwin, "NA1"), "Wkręt"_cp);
    f4assign_double(PositionField(kIssueTwin, "ILO"), 4);
    f4assign_double(PositionField(kIssueTwin, "CEN"), 12.35);
    f4assign_long(PositionField(kIssueTwin, "VAT"), 2);
    f4assign_double(PositionField(kIssueTwin, "VAS"), 8);
    ASSERT_EQ(ComputePositionValues(kIssueTwin, kPositionsNet), 0);
    ASSERT_EQ(d4append(p), 0);
    d4flush(p);
    ASSERT_EQ(d4go(StockIssuesBinding.table, 1), 0);
  }
  // Splits the spool text at line feeds and keeps empty lines, so an index is the line's place in
  // the printout. A last line without a line feed is still taken; a closing line feed adds no
  // empty entry, and an empty spool gives an empty vector.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    const std::string text = printtest::SpoolText(spool);
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
    }
    return lines;
  }
  std::string spool;
};

// A character column of a UTF-8 line.
std::string At(const std::string& line, int col, int length) {
  std::string out;
  std::size_t index = 0;
  for (std::size_t i = 0; i < line.size() && index < static_cast<std::size_t>(col + length);) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    // The lead byte gives the length of the UTF-8 sequence, and the loop steps over it whole.
    // "Wkręt" is six bytes but five columns, so At(position, 7, 5) returns all of it. A line that
    // ends early gives a shorter or empty string.
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (index >= static_cast<std::size_t>(col)) out += line.substr(i, static_cast<std::size_t>(n));
    i += static_cast<std::size_t>(n);
    ++index;
  }
  return out;
}

TEST_F(StockPrint, TheDocumentWithItsPositionAndFooter) {
  AddPosition();
  EXPECT_EQ(PrintIssueDocument(1), 0);
  const std::vector<std::string> lines = Lines();
  // Guards the fixed indexes 2, 16 and 17 used below.
  ASSERT_GT(lines.size(), 25u) << printtest::SpoolText(spool);
  // The title is the line's only text, printed wide on a text printer
  // and placed for that width.
  const std::string title = "Dokument wydania nr 8";
  std::string titleLine = lines[2];
  titleLine.erase(0, titleLine.find_first_not_of(' '));
  titleLine.erase(titleLine.find_last_not_of(' ') + 1);
  EXPECT_EQ(titleLine, title) << lines[2];
  const std::string& position = lines[16];
  EXPECT_EQ(At(position, 3, 3), "  1") << position;
  EXPECT_EQ(At(position, 7, 5), "Wkręt") << position;
  EXPECT_NE(At(position, 55, 13).find('4'), std::string::npos) << position;
  EXPECT_NE(At(position, 70, 12).find("12.35"), std::string::npos) << position;
  EXPECT_EQ(At(position, 83, 11), "      49.40") << position;
  EXPECT_EQ(At(position, 98, 4), " 8.0") << position;
  EXPECT_EQ(At(position, 102, 11), "       3.95") << position;
  EXPECT_EQ(At(position, 117, 11), "      53.35") << position;
  EXPECT_EQ(At(lines[17], 7, 9), "kod: X100") << lines[17];
  // Stays empty when no line has "RAZEM", and the comparisons below then fail on an empty string.
  // With several such lines the last one counts.
  std::string footer;
  for (const std::string& l : lines)
    if (l.find("RAZEM") != std::string::npos) footer = l;
  EXPECT_EQ(At(footer, 4, 17), "* wg cen zakupu *") << footer;
  EXPECT_EQ(At(footer, 76, 5), "RAZEM") << footer;
  EXPECT_EQ(At(footer, 83, 11), "      49.40") << footer;
}

TEST_F(StockPrint, ADocumentWithoutPositionsPrintsNothing) {
  ASSERT_EQ(d4go(StockIssuesBinding.table, 1), 0);
  // The snapshot and the key are queued before the call, because the message is shown, and waits
  // for Enter, inside PrintIssueDocument.
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(PrintIssueDocument(1), -1);
  EXPECT_TRUE(Shows(Snapshots()[0], "Pusta ewidencja sprzedaży!")) << Snapshots()[0];
  // The spool folder may be missing or empty. The existence check comes first because is_empty
  // throws on a missing path.
  EXPECT_FALSE(std::filesystem::exists(spool) && !std::filesystem::is_empty(spool));
}

}  // namespace
