// The test program plays the executable: its message tables are the
// executable's (class 2) and, until a module runs, the active ones.
#include "env/program/environment.h"

extern const ResourceDirectory TestResources;

namespace QUIL_FILE_SCOPE {
struct UseTestResources {
  UseTestResources() {
    ExecutableInstance = &TestResources;
    ActiveInstance = &TestResources;
  }
} g_useTestResources;
}  // namespace
