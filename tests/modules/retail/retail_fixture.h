// The retail module's units on the headless console: the modules' screen
// fixture with the retail module's resources as the active instance and its
// message table registered, as they are while the module runs.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/retail/shell/retail_menu.h"
#include "modules/retail/shell/retail_resources.h"
#include "tests/modules/module_fixture.h"

extern const ResourceDirectory RetailModuleResources;

namespace retailtest {

class RetailScreen : public moduletest::ModuleScreen {
 protected:
  RetailScreen() : ModuleScreen(&RetailModuleResources, {RetailMessages}) {}
  int RunModule() { return EnterModule(RetailMessages, RunRetailModule); }
  int OpenTables() const { return s->openTables.count; }
  std::vector<std::string> Rows(const std::string& file, const char* fields) {
    return DbfRows(data + "/" + file, fields);
  }
};

}  // namespace retailtest
