#include "main/main_program.h"

#include "env/environment.h"
#include "env/errlog.h"
#include "env/folders.h"
#include "env/msgtab.h"

extern const ResourceDirectory MainResources;

namespace {
int CommonMessageTable() { return 1; }
int OwnMessageTable() { return 2; }
}  // namespace

int QmainRun(int argc, char** argv) {
  ExecutableInstance = &MainResources;
  ActiveInstance = &MainResources;
  OpenErrLog(argc, argv);
  ErrLogMessage(kLogFormat, kLcStart, " %s ver. %s kom. %s <%i>", "QUILLANER WIN", "2025.00.01", "1",
                kInterfaceNumber);
  Environment* env = CreateEnvironment(argc, argv);
  EnvAddRcsObj(CommonMessageTable, kMsgClassExe);
  EnvAddRcsObj(OwnMessageTable, kMsgClassActive);

  // The screens come here.

  ChangeDir(&env->startupDir, 0, kChangeDirSilent);
  ErrLogMessage(kLogNoText, kLcKoniec, nullptr);
  DeleteEnvironment();
  return 0;
}
