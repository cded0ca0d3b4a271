// ledgerappender <firm folder> <tag> <count>
// Another station adding entries to the ledger of 2025 in a shared firm
// folder: appends `count` entries of March (document numbers "<tag> <i>")
// through lock_and_append with the ledger's own numbering under the lock,
// as the entry form does.  Exits 0 when every entry was appended, else with
// the step that failed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "common/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/environment.h"
#include "env/ui_hooks.h"
#include "main/ledger.h"
#include "main/ledger_entry.h"

namespace {
int Quiet(uint32_t, const char*, const char*, const char*) { return 13; }
int Fill(int) { return NumberNewLedgerEntry() != 0 || MarkLedgerMonthStale(3) != 0 ? -1 : 0; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  if (chdir(argv[1]) != 0) return 3;
  int count = std::atoi(argv[3]);
  Environment* env = CreateEnvironment(1, argv);
  if (!env) return 4;
  EnvUiHooks()->messageBox = Quiet;
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  s->exclusive = 0;
  s->lockAttempts = -1;
  MainOptions.workingYear = env->workingYear = 2025;
  if (OpenLedgerTable(2025, 0) != 0 || OpenLedgerTotalsTable(2025) != 0) return 5;
  DbfTable* t = LedgerTable();
  for (int i = 0; i < count; ++i) {
    d4blank(t);
    char num[32];
    std::snprintf(num, sizeof num, "%s %d", argv[2], i);
    f4assign(LedgerField(kLedgerNum), num);
    f4assign(LedgerField(kLedgerDat), "20250315");
    f4assign(LedgerField(kLedgerZap), "T");
    f4assign_double(LedgerField(kLedgerPsp), 10);
    if (lock_and_append(t, Fill, nullptr) != 0) return 10;
  }
  d4close_all(s);
  d4init_undo(s);
  DeleteEnvironment();
  return 0;
}
