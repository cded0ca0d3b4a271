// Entry of the Qvat module: the interface number checked, the environment
// kept and the module's message table registered, then the module's menu.
#include "common/shell/module_entry.h"
#include "modules/vat/registers/vat_menu.h"

QUIL_MODULE_EXPORTS(RunVatModule)
