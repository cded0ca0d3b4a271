// A module for the loader's tests: registers its own message table and a
// hot key, and leaves what it saw in the environment for the test to read.
#include <cstring>

#include "common/shell/module_entry.h"
#include "env/text/msgtab.h"

namespace {
int ModuleHotKey(int, int) { return 1; }

int Run() {
  // Inside the module its own text is found under id 100.
  std::strncpy(ModuleEnv->firmName1, RcQStr(100), sizeof ModuleEnv->firmName1 - 1);
  ModuleEnv->hotKeys[0x3B].handler = ModuleHotKey;
  return 0;
}
}  // namespace

QUIL_MODULE_EXPORTS(Run)
