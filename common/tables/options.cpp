#include "common/tables/options.h"

#include <cstring>

#include "common/tables/settings.h"
#include "env/convert.h"
#include "env/dbf/dbf_table.h"
#include "env/environment.h"

MainOptionsRecord MainOptions;
RegisterOptionsRecord RegisterOptions;

namespace {

enum : int {
  kOptWorkingYear = 3,
  kOptSharedContractors = 71,
  kOptSharedContractorsDir = 72,
  kOptCashRegisterCode = 34,
};

int CurrentYear() {
  char today[8];
  TodayAsDateText(today);
  return c4atoi(today, 4);
}

}  // namespace

int OpenMainOptions(ParamTable* table, int mode) { return ParamOpenStore(table, kStoreMainOptions, 0, mode); }

int OpenRegisterOptions(ParamTable* table, int mode) {
  return ParamOpenStore(table, kStoreRegisterOptions, 0, mode);
}

int LoadMainOptions() {
  ParamTable store{};
  if (OpenMainOptions(&store, 0) != 0) return -1;
  MainOptionsRecord read{};
  ParamGetInt(&store, kOptWorkingYear, &read.workingYear, CurrentYear());
  ParamGetChar(&store, kOptSharedContractors, &read.sharedContractors, 'N');
  ParamGetString(&store, kOptSharedContractorsDir, read.sharedContractorsDir, sizeof read.sharedContractorsDir,
                 nullptr);
  int failed = store.errorState;
  d4close(store.table);
  MainOptions = read;
  if (failed) return -1;
  Environment* env = EnvCurrent();
  env->workingYear = MainOptions.workingYear;
  env->keyboardMode = 3;
  return 0;
}

int LoadRegisterOptions() {
  ParamTable store{};
  if (OpenRegisterOptions(&store, 0) != 0) return -1;
  RegisterOptionsRecord read{};
  ParamGetString(&store, kOptCashRegisterCode, read.cashRegisterCode, sizeof read.cashRegisterCode, nullptr);
  int failed = store.errorState;
  d4close(store.table);
  RegisterOptions = read;
  return failed ? -1 : 0;
}
