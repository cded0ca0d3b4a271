// Stock and purchase-price updates of documents: two stations updating one
// item lose no change, a stock issued beyond its quantity goes negative
// with values of 0, the minimum warning, a change of 0, a missing code with
// and without the report, and the price update: the same price asks
// nothing, Esc to its question leaves the file as it was and the record
// free for another station, and the sale prices window left keeps the old
// sale prices with the new purchase price.
#include "common/goods/stock_update.h"

#include <gtest/gtest.h>

#include <string>

#include "env/dbf/mdx/mdx.h"

#include "tests/common/goods/goods_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace goodstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

std::string Station() { return std::string(QUIL_PROGRAM_DIR) + "/../tests/goodsstation"; }

class StockUpdate : public GoodsScreen {
 protected:
  void TearDown() override {
    CloseStockUpdateWindow(0);
    GoodsScreen::TearDown();
  }
  std::string Screen() { return platform::HeadlessDump(); }
};

TEST_F(StockUpdate, TwoStationsUpdatingOneItemLoseNoChange) {
  Add({.code = "A1", .ilo = 500, .czn = 2, .czb = 2.46});
  d4close(t);
  GoodsBinding.table = nullptr;
  std::string start = dir->file("go");
  std::string script = dir->file("stations.sh");
  std::string one = "'" + Station() + "' update '" + data + "' A1 100 1 '" + start + "'";
  quiltest::WriteFile(script, one + " & a=$!\n" + one + " & b=$!\nsleep 0.2; touch '" + start +
                                  "'\nwait $a; x=$?; wait $b; y=$?; echo $x $y\n");
  std::string out;
  ASSERT_EQ(quiltest::Run("sh '" + script + "' 2>&1", &out), 0) << out;
  EXPECT_EQ(out, "0 0\n");
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,ILO,WZN"), std::vector<std::string>{"A1|300.0|600.0"});
}

TEST_F(StockUpdate, AnIssueBeyondTheStockGoesNegativeWithValuesOfNothing) {
  Add({.code = "A1", .ilo = 5, .czn = 2, .czb = 2.46, .csn = 3, .csb = 3.69, .cbn = 1, .cbb = 1.23, .ccn = 1,
       .ccb = 1.23});
  ASSERT_EQ(UpdateGoodsQuantity("A1", "Towar", 8, 1), 0);
  EXPECT_DOUBLE_EQ(Num("A1", kIlo), -3);
  for (int f : {kWzn, kWzb, kWsn, kWsb, kWbn, kWbb, kWcn, kWcb}) EXPECT_EQ(Num("A1", f), 0) << f;
  // Goods in again: the values follow the stock.
  ASSERT_EQ(UpdateGoodsQuantity("A1", "Towar", -10, 1), 0);
  EXPECT_DOUBLE_EQ(Num("A1", kIlo), 7);
  EXPECT_DOUBLE_EQ(Num("A1", kWsb), 25.83);
  EXPECT_TRUE(Shows(Screen(), "AKTUALIZACJA ILOŚCI"));
}

TEST_F(StockUpdate, TheMinimumWarningFiresAtTheMinimumItself) {
  StockParams.minimumWarning = 'T';
  Add({.code = "M1", .ilo = 6, .ilm = 4});
  ASSERT_EQ(UpdateGoodsQuantity("M1", "Mąka"_cp, 1, 1), 0);
  EXPECT_FALSE(Shows(Screen(), "MINIMUM !"));
  ASSERT_EQ(UpdateGoodsQuantity("M1", "Mąka"_cp, 1, 1), 0);
  EXPECT_TRUE(Shows(Screen(), "MINIMUM !"));
  EXPECT_DOUBLE_EQ(Num("M1", kIlo), 4);
}

TEST_F(StockUpdate, ACodeIsSoughtWholeAndTheCallersTableStaysWhereItStood) {
  Add({.code = "A10", .ilo = 5});
  int32_t b = Add({.code = "B1", .ilo = 5});
  d4tag_select(t, GoodsBinding.tags[kTagName]);
  ASSERT_EQ(d4go(t, b), 0);
  Key(kKeyEnter);
  EXPECT_EQ(UpdateGoodsQuantity("A1", "Towar", 1, 0), 0);  // not the code A10
  EXPECT_EQ(d4recno(t), b);
  EXPECT_EQ(d4tag_selected(t), GoodsBinding.tags[kTagName]);
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,ILO"), (std::vector<std::string>{"A10|5.0", "B1|5.0"}));
}

TEST_F(StockUpdate, AChangeOfNothingOpensNoWindow) {
  Add({.code = "Z1", .ilo = 6});
  ASSERT_EQ(UpdateGoodsQuantity("Z1", "Towar", 0, 1), 0);
  EXPECT_EQ(StockUpdateWindowOpen(), 0);
  ASSERT_EQ(UpdateGoodsQuantity("", "Towar", 3, 1), 0);
  EXPECT_EQ(StockUpdateWindowOpen(), 0);
  EXPECT_DOUBLE_EQ(Num("Z1", kIlo), 6);
}

TEST_F(StockUpdate, AMissingCodeIsSkippedWithoutTheReportAndAskedAboutWithIt) {
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(UpdateGoodsQuantity("BRAK", "Towar", 1, 0), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "-  Brak towaru w spisie !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Nie zaktualizowano stanu ilościowego !"));
  CloseStockUpdateWindow(0);
  // With the report the user is asked; Esc stops the document.
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(UpdateGoodsQuantity("BRAK", "Towar", 1, 1), -1);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[1], "Czy kontynuować operację ?"));
  EXPECT_EQ(StockUpdateWindowOpen(), 0);
  // Any other answer goes on.
  Key(kKeyEnter);
  Key('T');
  EXPECT_EQ(UpdateGoodsQuantity("BRAK", "Towar", 1, 1), 0);
}

// The box that holds the report window until a key says how the updates
// ended: after the last position of a document, and after Esc to "Czy
// kontynuować operację ?".  It is never a box with only its prompt.
TEST_F(StockUpdate, TheBoxAtTheEndOfTheReportSaysHowTheUpdatesEnded) {
  Add({.code = "A1", .ilo = 5});
  ASSERT_EQ(UpdateGoodsQuantity("A1", "Towar", 2, 1), 0);
  Snap();
  Key(kKeyEnter);
  CloseStockUpdateWindow(1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "INFORMACJA")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Aktualizacja spisu towarów zakończona.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Naciśnij dowolny klawisz")) << Snapshots()[0];
  EXPECT_EQ(StockUpdateWindowOpen(), 0);

  Key(kKeyEnter);  // the error box
  Key(kKeyEsc);    // "Czy kontynuować operację ?"
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(UpdateGoodsQuantity("BRAK", "Towar", 1, 1), -1);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[1], "INFORMACJA")) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[1], "Aktualizacja spisu towarów przerwana.")) << Snapshots()[1];
  EXPECT_EQ(StockUpdateWindowOpen(), 0);
}

TEST_F(StockUpdate, TheSamePriceToFourPlacesAsksNothing) {
  Add({.code = "C1", .ilo = 2, .czn = 10.1235, .czb = 12.45});
  ASSERT_EQ(UpdateGoodsPrice("C1", "Towar", 2, 10.12346, 1), 0);
  EXPECT_EQ(StockUpdateWindowOpen(), 0);
  EXPECT_EQ(Snapshots().size(), 0u);
}

TEST_F(StockUpdate, EscToThePriceQuestionLeavesTheFileAsItWasAndTheRecordFree) {
  Add({.code = "C1", .name = "Cukier", .ilo = 2, .czn = 10, .czb = 12.3});
  d4flush(t);
  std::string before = quiltest::ReadFile(GoodsFile());
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(UpdateGoodsPrice("C1", "Cukier", 2, 11, 1), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Czy aktualizować cenę  zakupu w spisie ?"));
  EXPECT_TRUE(Shows(Snapshots()[0], "AKTUALIZACJA"));
  // Another station locks the record at once.
  EXPECT_EQ(quiltest::Run("'" + Station() + "' lock '" + data + "' C1"), 0);
  // Nothing written, not even when the table closes.
  EXPECT_EQ(quiltest::ReadFile(GoodsFile()), before);
  d4close(t);
  GoodsBinding.table = nullptr;
  EXPECT_EQ(quiltest::ReadFile(GoodsFile()), before);
}

TEST_F(StockUpdate, SalePricesLeftKeepTheOldSalePricesWithTheNewPurchasePrice) {
  StockParams.markOnChange = 'T';
  Add({.code = "C1", .ilo = 2, .czn = 10, .czb = 12.3, .csn = 15, .csb = 18.45});
  Key('T');          // Czy aktualizować cenę zakupu w spisie ?
  Key('T');          // Czy ustalić nowe ceny sprzedaży w spisie ?
  Snap();
  Key(kKeyEsc);      // the window left
  Snap();
  Key(kKeyEnter);    // the warning
  ASSERT_EQ(UpdateGoodsPrice("C1", "Towar", 2, 11, 1), 0);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "USTALENIE CEN SPRZEDAŻY"));
  EXPECT_TRUE(Shows(Snapshots()[1], "Nie zaktualizowano ceny sprzedaży !"));
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,CZN,CZB,WZN,CSN,CSB,ZNA", "encoding='latin-1'"),
            std::vector<std::string>{"C1|11.0|13.53|22.0|15.0|18.45|"});
  // Saved with a new price A: the record is marked.
  Key('T');
  Key('T');
  uitest::Type("20");               // net A (the margins are off)
  Key(kKeyEnter);
  Key(kKeyF2);
  ASSERT_EQ(UpdateGoodsPrice("C1", "Towar", 2, 12, 1), 0);
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,CZN,CSN,CSB,ZNA", "encoding='latin-1'"),
            std::vector<std::string>{"C1|12.0|20.0|24.6|\xC2\x9D"});
}

TEST_F(StockUpdate, AMarginTypedInTheSalePricesWindowSetsThePricesWithF7) {
  StockParams.priceFromMargin = 'T';
  Add({.code = "C1", .ilo = 2, .czn = 8, .czb = 9.84, .csn = 15, .csb = 18.45});
  Key('T');          // Czy aktualizować cenę zakupu w spisie ?
  Key('T');          // Czy ustalić nowe ceny sprzedaży w spisie ?
  uitest::Type("50");
  Key(kKeyF7);       // margin A on the new purchase price
  Key(kKeyF2);
  ASSERT_EQ(UpdateGoodsPrice("C1", "Towar", 2, 10, 1), 0);
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,CZN,MRA,CSN,CSB,WSB"), std::vector<std::string>{"C1|10.0|50.0|15.0|18.45|36.9"});
}

}  // namespace
