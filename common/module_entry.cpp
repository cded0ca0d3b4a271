/*
 * Admits a module only with the right interface number and a non-null environment; otherwise
 * neither ModuleEnv nor the message table changes.
 */
#include "common/module_entry.h"

#include "env/msgtab.h"

Environment* ModuleEnv = nullptr;

namespace {
int ModuleMessageTable() { return 1; }
}  // namespace

int ModuleEnter(Environment* env, int interfaceNumber) {
  if (interfaceNumber != kInterfaceNumber || !env) return -1;
  ModuleEnv = env;
  EnvAddRcsObj(ModuleMessageTable, kMsgClassActive);
  return 0;
}
