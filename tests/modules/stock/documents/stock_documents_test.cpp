// The stock documents' units over the tables of a firm: the position
// arithmetic in both modes, the bookings of issue and goods-in positions on
// the goods card, the numbering, the totals check, and the deletion of a
// document whose taking-back is refused (read back by dbfread).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_positions.h"
#include "tests/modules/stock/stock_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class StockDocuments : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026);
    open_envr_win();
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
    ASSERT_EQ(LoadStockParams(), 0);
    StockParams.roundPrices = 'T';
    for (auto open : {OpenStockIssuesTable, OpenStockIssueItemsTable, OpenStockReceiptsTable,
                      OpenStockReceiptItemsTable, OpenGoodsTable})
      ASSERT_EQ(open(0), 0);
    AddGoods("X100", 20, 12.345, 2);
  }
  void TearDown() override {
    goods::CloseStockUpdateWindow(0);
    StockScreen::TearDown();
  }
  void AddGoods(const char* code, double quantity, double price, int kind) {
    DbfTable* g = GoodsBinding.table;
    ASSERT_EQ(d4append_start(g, 0), 0);
    d4blank(g);
    f4assign(goods::G(goods::kKod), code);
    f4assign(goods::G(goods::kNa1), "Towar");
    f4assign_char(goods::G(goods::kSta), 'A');
    f4assign_double(goods::G(goods::kIlo), quantity);
    f4assign_double(goods::G(goods::kCzn), price);
    f4assign_int(goods::G(goods::kVzt), kind);
    ASSERT_EQ(d4append(g), 0);
    d4flush(g);
  }
  // A header appended to the twin's table: its REC.
  long AddDocument(const StockTwin& twin, long number, const char* date = "20260312") {
    DbfTable* t = DocumentTable(twin);
    EXPECT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(DocumentField(twin, "NUM"), number);
    f4assign(DocumentField(twin, "DAT"), date);
    f4assign_long(DocumentField(twin, "REC"), d4reccount(t) + 1);
    f4assign_long(DocumentField(twin, "TRY"), 1);
    EXPECT_EQ(d4append(t), 0);
    d4flush(t);
    return d4recno(t);
  }
  // A position of the current header with its values computed (net mode).
  int32_t AddPosition(const StockTwin& twin, const char* code, double quantity, double price, double rate) {
    DbfTable* p = PositionTable(twin);
    EXPECT_EQ(d4append_start(p, 0), 0);
    d4blank(p);
    PrepareStockPosition(twin);
    f4assign(PositionField(twin, "KOT"), code);
    f4assign(PositionField(twin, "NA1"), "Towar");
    f4assign_double(PositionField(twin, "ILO"), quantity);
    f4assign_double(PositionField(twin, "CEN"), price);
    f4assign_double(PositionField(twin, "VAS"), rate);
    EXPECT_EQ(ComputePositionValues(twin, kPositionsNet), 0);
    EXPECT_EQ(d4append(p), 0);
    d4flush(p);
    return d4recno(p);
  }
  double Stock(const char* code) {
    for (const std::string& row : DbfRows(data + "/Q5TOWA26.DBF", "KOD,ILO"))
      if (row.substr(0, row.find('|')) == code) return std::stod(row.substr(row.find('|') + 1));
    return -1;
  }
};

// Net mode from the purchase price of X100 (12.345 rounded to 12.35), 4
// pieces at 8 %; gross mode 3 at 9.99 and 5 %, with prices rounded to
// grosze and to four places; a value of 100000000.00 is refused.
TEST_F(StockDocuments, ThePositionValuesInBothModes) {
  struct Case {
    int mode;
    char round;
    double quantity, price, rate;
    double cen, ceb, wan, wav, wab;
    int result;
  };
  const Case cases[] = {
      {kPositionsNet, 'T', 4, 12.35, 8, 12.35, 13.34, 49.40, 3.95, 53.35, 0},
      {kPositionsGross, 'T', 3, 9.99, 5, 9.51, 9.99, 28.54, 1.43, 29.97, 0},
      {kPositionsGross, 'N', 3, 9.99, 5, 9.5143, 9.99, 28.54, 1.43, 29.97, 0},
      {kPositionsGross, 'T', 2, 12.30, 23, 10.00, 12.30, 20.00, 4.60, 24.60, 0},
      {kPositionsNet, 'T', 1000, 100000.00, 23, 100000.00, 0, 0, 0, 0, -1},
  };
  AddDocument(kIssueTwin, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    StockParams.roundPrices = c.round;
    d4blank(PositionTable(kIssueTwin));
    f4assign_double(PositionField(kIssueTwin, "ILO"), c.quantity);
    f4assign_double(PositionField(kIssueTwin, c.mode == kPositionsNet ? "CEN" : "CEB"), c.price);
    f4assign_double(PositionField(kIssueTwin, "VAS"), c.rate);
    if (c.result != 0) Key(kKeyEnter);
    EXPECT_EQ(ComputePositionValues(kIssueTwin, c.mode), c.result);
    EXPECT_NEAR(f4double(PositionField(kIssueTwin, "CEN")), c.cen, 1e-9);
    EXPECT_NEAR(f4double(PositionField(kIssueTwin, "CEB")), c.ceb, 1e-9);
    EXPECT_NEAR(f4double(PositionField(kIssueTwin, "WAN")), c.wan, 1e-9);
    EXPECT_NEAR(f4double(PositionField(kIssueTwin, "WAV")), c.wav, 1e-9);
    EXPECT_NEAR(f4double(PositionField(kIssueTwin, "WAB")), c.wab, 1e-9);
  }
}

// A register default of kind 6 gives kind 1 at the basic rate; kind 2 its
// own rate; kind 4 a rate of 0.
TEST_F(StockDocuments, ANewPositionTakesTheRegistersVatKind) {
  AddDocument(kIssueTwin, 7);
  const std::pair<int, std::pair<int, double>> cases[] = {{6, {1, 23}}, {2, {2, 8}}, {4, {4, 0}}, {0, {1, 23}}};
  for (auto [option, expected] : cases) {
    RegisterOptions.salesVatKind = option;
    d4blank(PositionTable(kIssueTwin));
    PrepareStockPosition(kIssueTwin);
    EXPECT_EQ(f4long(PositionField(kIssueTwin, "VAT")), expected.first) << option;
    EXPECT_DOUBLE_EQ(f4double(PositionField(kIssueTwin, "VAS")), expected.second) << option;
    EXPECT_EQ(f4long(PositionField(kIssueTwin, "NUM")), 7);
    EXPECT_EQ(f4long(PositionField(kIssueTwin, "REK")), 1);
  }
}

// An issue position of 4 lowers the stock of 20 to 16; 4 -> 3 gives 17;
// only the price changed books nothing; its deletion gives 20 back; a
// goods-in position of 4 raises it to 24; with the option 'N' nothing moves.
TEST_F(StockDocuments, PositionsBookTheGoodsStock) {
  AddDocument(kIssueTwin, 1);
  AddPosition(kIssueTwin, "X100", 4, 12.35, 8);
  ASSERT_EQ(BookStockPosition(kIssueTwin, 'T'), 0);
  EXPECT_EQ(f4ptr(PositionField(kIssueTwin, "STP"))[0], 'T');
  EXPECT_DOUBLE_EQ(Stock("X100"), 16);

  RememberedPosition before = RememberStockPosition(kIssueTwin);
  f4assign_double(PositionField(kIssueTwin, "ILO"), 3);
  ASSERT_EQ(RebookStockPosition(kIssueTwin, before, 'T'), 0);
  EXPECT_DOUBLE_EQ(Stock("X100"), 17);

  before = RememberStockPosition(kIssueTwin);
  f4assign_double(PositionField(kIssueTwin, "CEN"), 20);
  ASSERT_EQ(RebookStockPosition(kIssueTwin, before, 'T'), 0);
  EXPECT_DOUBLE_EQ(Stock("X100"), 17);

  ASSERT_EQ(UnbookStockPosition(kIssueTwin), 0);
  EXPECT_DOUBLE_EQ(Stock("X100"), 20);

  AddDocument(kGoodsInTwin, 1);
  AddPosition(kGoodsInTwin, "X100", 4, 12.35, 8);
  ASSERT_EQ(BookStockPosition(kGoodsInTwin, 'T'), 0);
  EXPECT_DOUBLE_EQ(Stock("X100"), 24);

  AddPosition(kGoodsInTwin, "X100", 5, 12.35, 8);
  ASSERT_EQ(BookStockPosition(kGoodsInTwin, 'N'), 0);
  EXPECT_EQ(f4ptr(PositionField(kGoodsInTwin, "STP"))[0], 'N');
  before = RememberStockPosition(kGoodsInTwin);
  f4assign_double(PositionField(kGoodsInTwin, "ILO"), 1);
  ASSERT_EQ(RebookStockPosition(kGoodsInTwin, before, 'N'), 0);
  EXPECT_DOUBLE_EQ(Stock("X100"), 24);
}

// The next number follows the highest; a number of another document
// exists, the document's own does not count.
TEST_F(StockDocuments, NumbersFollowTheHighestAndAreTestedWithoutTheDocumentItself) {
  EXPECT_EQ(NextStockDocumentNumber(kIssueTwin), 1);
  AddDocument(kIssueTwin, 5);
  const long seven = AddDocument(kIssueTwin, 7);
  AddDocument(kIssueTwin, 3);
  EXPECT_EQ(NextStockDocumentNumber(kIssueTwin), 8);
  EXPECT_EQ(StockDocumentNumberExists(kIssueTwin, 5, 0), 1);
  EXPECT_EQ(StockDocumentNumberExists(kIssueTwin, 7, seven), 0);
  EXPECT_EQ(StockDocumentNumberExists(kIssueTwin, 6, 0), 0);
  EXPECT_EQ(d4recno(DocumentTable(kIssueTwin)), 3);
}

// Completing: the automatic number follows the highest stored; the header
// copies its number and date into the positions and AKT becomes 0; a
// position changed behind the header keeps AKT 1 with the message.
TEST_F(StockDocuments, CompletingNumbersChecksAndMarksTheDocument) {
  AddDocument(kIssueTwin, 7);
  AddDocument(kIssueTwin, 0);
  AddPosition(kIssueTwin, "X100", 4, 12.35, 8);
  ASSERT_EQ(SumStockDocumentPositions(kIssueTwin), 0);
  EXPECT_EQ(CompleteStockDocument(kIssueTwin, 'T'), 0);
  EXPECT_EQ(DbfRows(data + "/Q5MAWY26.DBF", "NUM,NET,VAT,BRU,AKT,REC"),
            (std::vector<std::string>{"7|None|None|None|None|1", "8|49.4|3.95|53.35|0|2"}));
  EXPECT_EQ(DbfRows(data + "/Q5MAWE26.DBF", "NUM,DAT,REK"), std::vector<std::string>{"8|2026-03-12|2"});

  ASSERT_EQ(d4go(PositionTable(kIssueTwin), 1), 0);
  f4assign_double(PositionField(kIssueTwin, "WAN"), 50);
  ASSERT_EQ(d4write(PositionTable(kIssueTwin), 1), 0);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(CompleteStockDocument(kIssueTwin, 'N'), 1);
  EXPECT_TRUE(Shows(Snapshots()[0], "Nie zgadza się podsumowanie dokumentu z sumą pozycji !")) << Snapshots()[0];
  EXPECT_EQ(DbfRows(data + "/Q5MAWY26.DBF", "AKT")[1], "1");
  // The goods-in register removes such a document: -1.
  AddDocument(kGoodsInTwin, 1);
  AddPosition(kGoodsInTwin, "X100", 1, 10, 23);
  Key(kKeyEnter);
  EXPECT_EQ(CompleteStockDocument(kGoodsInTwin, 'N'), -1);
}

// Deleting a document's positions takes every booking back; when a
// taking-back is refused the header stays with AKT 1 and the positions
// not yet taken back, and a second deletion finishes the job.
TEST_F(StockDocuments, ARefusedTakingBackKeepsTheDocumentForASecondDeletion) {
  AddDocument(kIssueTwin, 1);
  AddPosition(kIssueTwin, "X100", 4, 12.35, 8);
  ASSERT_EQ(BookStockPosition(kIssueTwin, 'T'), 0);
  ASSERT_EQ(d4write(PositionTable(kIssueTwin), d4recno(PositionTable(kIssueTwin))), 0);
  AddPosition(kIssueTwin, "Y200", 2, 5, 23);
  f4assign_char(PositionField(kIssueTwin, "STP"), 'T');  // booked on a card deleted since
  ASSERT_EQ(d4write(PositionTable(kIssueTwin), d4recno(PositionTable(kIssueTwin))), 0);
  EXPECT_DOUBLE_EQ(Stock("X100"), 16);

  d4go(DocumentTable(kIssueTwin), 1);
  // The report of the missing card, then Esc to "Czy kontynuować operację ?".
  for (int i = 0; i < 4; ++i) Key(kKeyEsc);
  EXPECT_EQ(DeleteStockDocumentPositions(kIssueTwin), -1);
  EXPECT_DOUBLE_EQ(Stock("X100"), 20);
  EXPECT_EQ(DbfRows(data + "/Q5MAWE26.DBF", "KOT,STP"), std::vector<std::string>{"Y200|T"});
  EXPECT_EQ(DbfRows(data + "/Q5MAWY26.DBF", "AKT"), std::vector<std::string>{"1"});

  AddGoods("Y200", 0, 5, 1);
  EXPECT_EQ(DeleteStockDocumentPositions(kIssueTwin), 0);
  EXPECT_TRUE(DbfRows(data + "/Q5MAWE26.DBF", "KOT").empty());
  EXPECT_DOUBLE_EQ(Stock("Y200"), 2);
}

}  // namespace
