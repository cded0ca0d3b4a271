// Entry of the Qretail module: the interface number checked, the environment
// kept and the module's message table (resource 1) registered, then the
// retail menu.
#include "common/shell/module_entry.h"
#include "modules/retail/shell/retail_menu.h"
#include "modules/retail/shell/retail_resources.h"

QUIL_MODULE_EXPORTS_WITH(RunRetailModule, RetailMessages)
