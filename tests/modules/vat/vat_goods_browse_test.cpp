// The goods register of the VAT build: its menu without the cash-register
// and data-collector submenus, and its VAT kind keys choosing from the
// purchase list "ZAKUP" before 2024 and from "Wybierz stawkę VAT" from 2024.
#include "modules/vat/goods/goods_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/goods/goods_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace goodstest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class VatGoodsBrowse : public GoodsScreen {
 protected:
  void SetUp() override {
    GoodsScreen::SetUp();
    env->cashRegisterModel = 2;  // the department field is entered
  }
  void TearDown() override {
    env->cashRegisterModel = 0;
    GoodsScreen::TearDown();
  }
  // The entry of a new item up to its purchase VAT kind, whose key opens
  // the picker; the picker's snapshot.
  std::string PurchaseKindPicker() {
    Snapshots().clear();
    Key(kKeyIns);
    for (int i = 0; i < 12; ++i) Key(kKeyEnter);
    Snap();
    Key(kKeyEsc);  // the picker
    Key(kKeyEsc);  // the entry
    Key(kKeyEsc);  // the register
    RunVatGoodsRegister();
    platform::HeadlessClearScript();
    EXPECT_EQ(Snapshots().size(), 1u);
    return Snapshots().empty() ? std::string() : Snapshots()[0];
  }
};

TEST_F(VatGoodsBrowse, TheMenuHasNoCashRegisterAndNoCollector) {
  Snap();
  Key(kKeyEsc);
  RunVatGoodsRegister();
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& screen = Snapshots()[0];
  EXPECT_TRUE(Shows(screen, " Dopisz  Modyfikuj  Szukaj  Drukuj  Filtry  Suma  Export")) << screen;
  EXPECT_FALSE(Shows(screen, " Kasa "));
  EXPECT_FALSE(Shows(screen, " Kolektor "));
  EXPECT_TRUE(Shows(screen, "Spis towarów"));
}

TEST_F(VatGoodsBrowse, ThePurchaseKindIsChosenByTheListOfTheYear) {
  SetYear(2023);
  std::string before2024 = PurchaseKindPicker();
  EXPECT_TRUE(Shows(before2024, "ZAKUP")) << before2024;
  EXPECT_TRUE(Shows(before2024, "5. ZEROWA-Eksport"));
  EXPECT_FALSE(Shows(before2024, "Wybierz stawkę VAT"));
  SetYear(2024);
  std::string from2024 = PurchaseKindPicker();
  EXPECT_TRUE(Shows(from2024, "Wybierz stawkę VAT")) << from2024;
  EXPECT_TRUE(DbfRows(GoodsFile(), "KOD").empty());
}

}  // namespace
