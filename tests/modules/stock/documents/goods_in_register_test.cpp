// The goods-in register of a new firm on the headless console: with the
// entry option as a new firm has it (NIE) a stored position leaves the
// stock as it was and the first save says so, once; with the option
// switched on, storing the position again books it.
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
#include "env/dbf/dbf_write.h"
#include "env/text/cp_literal.h"
#include "modules/stock/documents/stock_register.h"
#include "tests/modules/stock/stock_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class GoodsInRegisterTest : public stocktest::StockScreen {
 protected:
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026, "20260312");
    open_envr_win();
    MainOptions.vatRates[0] = 23;
    MainOptions.vatRates[1] = 8;
    MainOptions.vatRates[2] = 5;
    ASSERT_EQ(LoadStockParams(), 0);
    ASSERT_EQ(StockParams.updateQuantities, 'N');  // a new firm's default
    AddGoodsCard({.code = "KAWA", .name = "Kawa ziarnista", .unit = "kg", .purchaseNet = 45.5});
    d4close(GoodsBinding.table);
    GoodsBinding.table = nullptr;
    for (auto open : {OpenStockReceiptItemsTable, OpenStockReceiptsTable}) ASSERT_EQ(open(0), 0);
  }
  void TearDown() override {
    goods::CloseStockUpdateWindow(0);
    StockScreen::TearDown();
  }
  // A position of KAWA typed in the positions window, stored with F2.
  static void TypePosition(const char* quantity) {
    Type("kawa");
    Key(kKeyEnter);
    Key(kKeyDel);
    Type(quantity);
    Key(kKeyEnter);
    Key(kKeyEnter);  // the rate picker: the card's kind
    Key(kKeyF2);
  }
  std::vector<std::string> Positions() { return DbfRows(data + "/Q5MAPE26.DBF", "NUM,KOT,ILO,STP"); }
  std::vector<std::string> Stock() { return DbfRows(data + "/Q5TOWA26.DBF", "KOD,ILO"); }
};

const char* const kUnbooked = "Pozycja zapisana bez zmiany stanu towaru w spisie:";

TEST_F(GoodsInRegisterTest, AnUnbookedPositionIsToldOnceAndBookedWhenStoredAgainWithTheOptionOn) {
  Key('d');
  Key(kKeyEnter);  // the number proposed
  Type("120326");
  Key(kKeyEnter);
  Key(kKeyEnter);  // no contractor code
  Key(kKeyF4);     // the positions, adding
  TypePosition("10");
  Snap();          // the notice
  Key(kKeyEnter);
  TypePosition("2,5");
  Snap();          // the second save says nothing
  Key(kKeyEsc);    // the next position given up
  Key(kKeyEsc);    // out of the positions
  Key(kKeyF2);     // the document stored
  Key(kKeyEsc);    // the next document given up
  Key(kKeyEsc);
  EXPECT_EQ(GoodsInRegister(), 0);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], kUnbooked)) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "- przy wprowadzaniu dokumentów\" ma wartość NIE (Magazyn / Opcje).")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], kUnbooked)) << Snapshots()[1];
  EXPECT_EQ(Positions(), (std::vector<std::string>{"1|KAWA|10.0|N", "1|KAWA|2.5|N"}));
  EXPECT_EQ(Stock(), std::vector<std::string>{"KAWA|0.0"});

  // The option on: the first position opened and stored again is booked,
  // the second is left as it is; nothing more is told.
  Snapshots().clear();
  StockParams.updateQuantities = 'T';
  ASSERT_EQ(SaveStockParams(), 0);
  Key('m');
  Key('p');        // " Pozycje "
  Key('m');        // the first position
  Key(kKeyF2);
  Snap();          // the stock report, no notice
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(GoodsInRegister(), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "AKTUALIZACJA ILOŚCI")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], kUnbooked)) << Snapshots()[0];
  EXPECT_EQ(Positions(), (std::vector<std::string>{"1|KAWA|10.0|T", "1|KAWA|2.5|N"}));
  EXPECT_EQ(Stock(), std::vector<std::string>{"KAWA|10.0"});
  EXPECT_EQ(DbfRows(data + "/Q5MAPR26.DBF", "NUM,NET,AKT"), std::vector<std::string>{"1|568.75|0"});
}

}  // namespace
