// The warehouse module's units on the headless console: the modules' screen
// fixture with the warehouse module's resources as the active instance and
// its message table registered, as they are while the module runs.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "common/goods/goods_record.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "modules/stock/shell/stock_menu.h"
#include "modules/stock/shell/stock_resources.h"
#include "tests/modules/module_fixture.h"

extern const ResourceDirectory StockModuleResources;

namespace stocktest {

class StockScreen : public moduletest::ModuleScreen {
 protected:
  StockScreen() : ModuleScreen(&StockModuleResources, {StockMessages}) {}
  // The module as the loader enters it, on the queued keys, every key used.
  int RunModule() { return EnterModule(StockMessages, RunStockModule); }
  int OpenTables() const { return s->openTables.count; }
  // A goods card of the working year, active, in department 1: its code,
  // name, unit, stock, net purchase price with its VAT kind and gross price
  // A with its VAT kind.
  struct GoodsCard {
    const char *code, *name, *unit = "";
    double quantity = 0, purchaseNet = 0;
    int purchaseKind = 1;
    double grossA = 0;
    int saleKind = 1;
  };
  // The card appended; the goods table stays open.
  static void AddGoodsCard(const GoodsCard& c) {
    if (!GoodsBinding.table) {
      ASSERT_EQ(OpenGoodsTable(0), 0);
    }
    DbfTable* g = GoodsBinding.table;
    ASSERT_EQ(d4append_start(g, 0), 0);
    d4blank(g);
    f4assign(goods::G(goods::kKod), c.code);
    f4assign(goods::G(goods::kNa1), c.name);
    f4assign(goods::G(goods::kJed), c.unit);
    f4assign_char(goods::G(goods::kSta), 'A');
    f4assign_int(goods::G(goods::kDzi), 1);
    f4assign_double(goods::G(goods::kIlo), c.quantity);
    f4assign_double(goods::G(goods::kCzn), c.purchaseNet);
    f4assign_int(goods::G(goods::kVzt), c.purchaseKind);
    f4assign_double(goods::G(goods::kCsb), c.grossA);
    f4assign_int(goods::G(goods::kVst), c.saleKind);
    ASSERT_EQ(d4append(g), 0);
    d4flush(g);
  }
};

}  // namespace stocktest
