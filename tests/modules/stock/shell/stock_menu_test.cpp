// The warehouse module's entry, its menu, the notes of Shift+F2, the items
// that leave no table open, and the options window over the firm's
// warehouse settings (read back by dbfread).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "common/goods/goods_pages.h"
#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/program/environment.h"
#include "modules/stock/options/warehouse_options.h"
#include "tests/modules/stock/stock_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

using StockMenu = stocktest::StockScreen;

TEST_F(StockMenu, AnotherInterfaceNumberRegistersNothing) {
  ClearModuleTables();
  EXPECT_EQ(ModuleEnter(env, 90, StockMessages), -1);
  for (const auto& slot : env->messageTables) EXPECT_FALSE(slot.idFunc && slot.cls == kMsgClassActive);
}

TEST_F(StockMenu, EveryResourceFunctionNamesAResourceTheModuleCarries) {
  for (auto f : kStockResourceFunctions) {
    const ResourceEntry* e = FindResource(&StockModuleResources, f());
    ASSERT_NE(e, nullptr) << f();
    EXPECT_GT(e->size, 0u) << f();
  }
}

// The goods and services registers the module opens find their pages
// among its own resources.
TEST_F(StockMenu, TheModuleCarriesThePagesOfTheGoodsRegisters) {
  for (auto f : goods::kGoodsPageFunctions) {
    const ResourceEntry* e = FindResource(&StockModuleResources, f());
    ASSERT_NE(e, nullptr) << f();
    EXPECT_GT(e->size, 0u) << f();
  }
}

// The five items on one row; '/' redraws and stays; Shift+F2 the notes of
// the warehouse; Esc leaves with 0.
TEST_F(StockMenu, TheFiveItemsOnOneRowAndTheNotes) {
  SetYear(2026);
  Snap();
  Key('/');
  Key(kKeyShiftF2);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_EQ(RowOf(Snapshots()[0], 0), " Wydanie  Przyjęcie  Towary  Usługi  Opcje");
  EXPECT_TRUE(Shows(Snapshots()[1], "Notes - magazyn")) << Snapshots()[1];
}

// A goods table that cannot be read: " Towary " comes back to the menu
// with no table open.
TEST_F(StockMenu, AnUnreadableGoodsTableLeavesNoTableOpen) {
  SetYear(2026);
  ASSERT_EQ(OpenGoodsTable(0), 0);
  d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  // Not a table any more.
  quiltest::WriteFile(data + "/Q5TOWA26.DBF", "to nie jest tabela");
  Key('t');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  EXPECT_TRUE(Shows(AllShots(), "Q5TOWA26.DBF")) << AllShots();
  EXPECT_FALSE(Shows(AllShots(), "Spis towarów")) << AllShots();
  EXPECT_EQ(OpenTables(), 0);
  EXPECT_EQ(GoodsBinding.table, nullptr);
}

class StockOptions : public stocktest::StockScreen {
 protected:
  // Option rows of the warehouse settings: "K3|CH|IN|DO".
  std::vector<std::string> Stored() { return DbfRows(data + "/Q5PAQS.DBF", "K3,CH,IN,DO"); }
  std::string Option(int number) {
    for (const std::string& row : Stored())
      if (row.substr(0, row.find('|')) == std::to_string(number)) return row.substr(row.find('|') + 1);
    return "missing";
  }
  // From the window's first control to the port field of page 2.
  void ToThePort() {
    Key(kKeyPgDn);
    for (int i = 0; i < 13; ++i) Key(kKeyDown);
  }
};

// A new firm's first " Opcje ": every option with its default, the two
// document names shown; Esc after changes leaves the store as it was.
TEST_F(StockOptions, ANewFirmShowsTheDefaultsAndEscWritesNothing) {
  SetYear(2026);
  Key('o');
  Snap();
  Type("centrala");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& shot = Snapshots()[0];
  EXPECT_TRUE(Shows(shot, "OPCJE")) << shot;
  EXPECT_TRUE(Shows(shot, "Dokument wydania nr")) << shot;
  EXPECT_TRUE(Shows(shot, "Dokument przyjęcia nr")) << shot;
  EXPECT_EQ(Option(12), "|None|None");
  EXPECT_EQ(Option(11), "Dokument wydania nr|None|None");
  EXPECT_EQ(Stored().size(), 31u);
  EXPECT_EQ(OpenTables(), 0);
}

// The warehouse code is typed in upper case and stored by F2; the port
// refuses 0 and 100 and takes 99.
TEST_F(StockOptions, F2StoresTheCodeAndThePortTakesOnly1To99) {
  SetYear(2026);
  Key('o');
  Type("centrala");
  Key(kKeyEnter);
  Key(kKeyUp);
  ToThePort();
  for (const char* typed : {"0", "100"}) {
    Type(typed);
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);
  }
  Type("99");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  EXPECT_EQ(RunModule(), 0);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  for (const std::string& shot : Snapshots()) EXPECT_TRUE(Shows(shot, "Numery od 1 do 99.")) << shot;
  EXPECT_EQ(Option(12), "CENTRALA|None|None");
  EXPECT_EQ(Option(20), "|99|None");
}

TEST_F(StockMenu, TheCashRegisterTypeNameIsTheListTextWithoutItsKey) {
  env->cashRegisterModel = 16;
  EXPECT_STREQ(CashRegisterTypeName(), "TOTAL TAX");
  env->cashRegisterModel = 3;
  EXPECT_STREQ(CashRegisterTypeName(), "CR280 PLUS");
  env->cashRegisterModel = 0;
  EXPECT_STREQ(CashRegisterTypeName(), "");
}

}  // namespace
