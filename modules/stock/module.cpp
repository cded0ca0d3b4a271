// Entry of the Qstock module: the interface number checked, the environment
// kept and the module's message table (resource 1) registered, then the
// warehouse menu.
#include "common/shell/module_entry.h"
#include "modules/stock/shell/stock_menu.h"
#include "modules/stock/shell/stock_resources.h"

QUIL_MODULE_EXPORTS_WITH(RunStockModule, StockMessages)
