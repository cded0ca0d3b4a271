// Entry of the Qtax module: the interface number checked, the environment
// kept and the module's first message table registered, then the module's
// menu.
#include "common/shell/module_entry.h"
#include "modules/tax/shell/tax_menu.h"

QUIL_MODULE_EXPORTS(RunTaxModule)
