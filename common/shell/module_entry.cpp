/*
 * Admits a module only with the matching interface number and an environment, then stores that
 * environment and registers the message table.
 */
#include "common/shell/module_entry.h"

#include "env/text/msgtab.h"

Environment* ModuleEnv = nullptr;

int ModuleMessageTable() { return 1; }

int ModuleEnter(Environment* env, int interfaceNumber, ResourceIdFunc messages) {
  if (interfaceNumber != kInterfaceNumber || !env) return -1;
  ModuleEnv = env;
  EnvAddRcsObj(messages ? messages : ModuleMessageTable, kMsgClassActive);
  return 0;
}
