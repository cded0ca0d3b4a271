// What every feature module does first when the main program enters it.
#pragma once
#include "env/program/environment.h"

// The environment the running module was entered with (each module library
// has its own copy of this variable).
extern Environment* ModuleEnv;

// Resource 1: the message table of the modules that keep it there.
int ModuleMessageTable();

// Checks the interface number and keeps the environment; registers the
// module's message table (the resource `messages` names, resource 1 by
// default) as the active instance's table.  Returns 0, or -1 for a wrong
// interface number (then nothing is kept or registered).
int ModuleEnter(Environment* env, int interfaceNumber, ResourceIdFunc messages = ModuleMessageTable);

// The two exports of a module library: its entry and its resources.  `run`
// is the module's own work after ModuleEnter succeeded; `messages` the
// resource-id function of the module's message table.
#define QUIL_MODULE_EXPORTS_WITH(run, messages)                                                       \
  extern const ResourceDirectory ModuleResources;                                                     \
  extern "C" __attribute__((visibility("default"))) const ResourceDirectory* ModuleResourceDirectory() { \
    return &ModuleResources;                                                                          \
  }                                                                                                   \
  extern "C" __attribute__((visibility("default"))) int ModuleProc(Environment* env, int interfaceNumber) { \
    if (ModuleEnter(env, interfaceNumber, messages) != 0) return -1;                                  \
    return run();                                                                                     \
  }
#define QUIL_MODULE_EXPORTS(run) QUIL_MODULE_EXPORTS_WITH(run, ModuleMessageTable)
