// Entry of the Qrec module.
#include "common/module_entry.h"

namespace {
// The module's menus are built here as its features land.
int Run() { return 0; }
}  // namespace

QUIL_MODULE_EXPORTS(Run)
