// The tax module's units on the headless console: the modules' screen
// fixture with the tax module's resources as the active instance and its
// two message tables registered in the module's order, as they are while
// the module runs.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/shell/tax_menu.h"
#include "tests/modules/module_fixture.h"

extern const ResourceDirectory TaxModuleResources;

namespace taxtest {

class TaxScreen : public moduletest::ModuleScreen {
 protected:
  TaxScreen() : ModuleScreen(&TaxModuleResources, {TaxMessages, TaxMessagesMore}) {}
  void SetUp() override {
    savedTax_ = TaxOptions;
    ModuleScreen::SetUp();
  }
  void TearDown() override {
    TaxOptions = savedTax_;
    ModuleScreen::TearDown();
  }
  // The module as the loader enters it: its tables registered by the entry
  // and the menu, the menu run on the queued keys, every key used; what the
  // module answered.
  int RunModule() { return EnterModule(ModuleMessageTable, RunTaxModule); }

 private:
  TaxOptionsRecord savedTax_{};
};

}  // namespace taxtest
