// Entry of the Qtax module.
#include "common/module_entry.h"
#include "env/modules.h"

namespace {
// The module's menus are built here as its features land; until then it
// answers that this version has no function for its entry, and the program
// menu says so.
int Run() { return kModuleNotBuilt; }
}  // namespace

QUIL_MODULE_EXPORTS(Run)
