// What every feature module does first when the main program enters it.
#pragma once
#include "env/environment.h"

// The environment the running module was entered with (each module library
// has its own copy of this variable).
extern Environment* ModuleEnv;

// Checks the interface number and keeps the environment; registers the
// module's message table (resource 1 of the module) as the active
// instance's table.  Returns 0, or -1 for a wrong interface number.
int ModuleEnter(Environment* env, int interfaceNumber);

// The two exports of a module library: its entry and its resources.  `run`
// is the module's own work after ModuleEnter succeeded.
#define QUIL_MODULE_EXPORTS(run)                                                                      \
  extern const ResourceDirectory ModuleResources;                                                     \
  extern "C" __attribute__((visibility("default"))) const ResourceDirectory* ModuleResourceDirectory() { \
    return &ModuleResources;                                                                          \
  }                                                                                                   \
  extern "C" __attribute__((visibility("default"))) int ModuleProc(Environment* env, int interfaceNumber) { \
    if (ModuleEnter(env, interfaceNumber) != 0) return -1;                                            \
    return run();                                                                                     \
  }
