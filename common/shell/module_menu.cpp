/*
 * Runs the modules' menu bars and the load steps behind their items, and closes the tables
 * afterwards. A chain stops at its first failing step, leaving the earlier ones in effect.
 */
#include "common/shell/module_menu.h"

#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"

namespace {
// n4activate's answer that keeps the module's menu running.
constexpr int kKeepMenu = '/';
}  // namespace

int ModuleMenuKeyRoutine() {
  // The key is read before the buffer is cleared, or it would be dropped as well.
  const int key = g4char();
  clr_key_buf();
  return key;
}

void RunModuleBar(int bar) {
  n4lotus(bar);
  while (n4activate(bar, 1, nullptr, nullptr, 1) == kKeepMenu) {
  }
}

bool RunModuleSteps(std::initializer_list<ModuleStep> steps) {
  for (ModuleStep step : steps)
    if (step() != 0) return false;
  return true;
}
int MainOptionsStep() { return LoadMainOptions(); }
int RegisterOptionsStep() { return LoadRegisterOptions(); }
int StockParamsStep() { return LoadStockParams(); }
int AccountsStep() { return OpenAccountsTable(0); }

void CloseModuleTables(TableBinding* const* bindings, int count) {
  d4close_all(&EnvCurrent()->engineSettings);
  // The closed tables' handles would dangle, so the bindings are set to null.
  for (int i = 0; i < count; ++i) bindings[i]->table = nullptr;
}
