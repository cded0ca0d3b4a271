// Entry of the Qrec module: the interface number checked, the environment
// kept and the module's message table (resource 47) registered, then the
// records menu.
#include "common/shell/module_entry.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"

QUIL_MODULE_EXPORTS_WITH(RunRecordsModule, RecordsMessages)
