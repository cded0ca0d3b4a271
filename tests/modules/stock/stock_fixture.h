// The warehouse module's units on the headless console: the modules' screen
// fixture with the warehouse module's resources as the active instance and
// its message table registered, as they are while the module runs.
#pragma once
#include <gtest/gtest.h>

#include <string>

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
};

}  // namespace stocktest
