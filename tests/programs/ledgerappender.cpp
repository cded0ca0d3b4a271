// ledgerappender <firm folder> <tag> <count> [<pace file> <lead>]
// Another station adding entries to the ledger of 2025 in a shared firm
// folder: appends `count` entries of March (document numbers "<tag> <i>")
// through lock_and_append with the ledger's own numbering under the lock,
// as the entry form does.  Exits 0 when every entry was appended, else with
// the step that failed.
// With a pace file the numbers are "<tag> <i>" with i in five digits, so
// each key goes after the last; after each append the count appended is
// written as a 32-bit number at the file's offset 0, and the next append
// waits while it would be more than `lead` ahead of the count another
// process writes at offset 4 (a reader checking each acknowledged entry).
// A reader that stops moving for 60 s ends the run with 11.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_entry.h"

namespace {
int Quiet(uint32_t, const char*, const char*, const char*) { return 13; }
int Fill(int) { return NumberNewLedgerEntry() != 0 || MarkLedgerMonthStale(3) != 0 ? -1 : 0; }

// Waits while `appended` is more than `lead` ahead of the reader's count;
// false when the reader did not move for 60 s.
bool WaitForReader(int pace, int32_t appended, int lead) {
  int32_t seen = -1;
  int still = 0;
  for (;;) {
    int32_t read = 0;
    if (pread(pace, &read, sizeof read, 4) != static_cast<ssize_t>(sizeof read)) read = 0;
    if (appended - read <= lead) return true;
    still = read == seen ? still + 1 : 0;
    seen = read;
    if (still > 60000) return false;
    usleep(1000);
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  if (chdir(argv[1]) != 0) return 3;
  int count = std::atoi(argv[3]);
  int pace = argc > 5 ? open(argv[4], O_RDWR) : -1;
  int lead = argc > 5 ? std::atoi(argv[5]) : 0;
  if (argc > 5 && pace < 0) return 6;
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
    if (pace >= 0 && !WaitForReader(pace, i, lead)) return 11;
    std::snprintf(num, sizeof num, pace >= 0 ? "%s %05d" : "%s %d", argv[2], i);
    f4assign(LedgerField(kLedgerNum), num);
    f4assign(LedgerField(kLedgerDat), "20250315");
    f4assign(LedgerField(kLedgerZap), "T");
    f4assign_double(LedgerField(kLedgerPsp), 10);
    if (lock_and_append(t, Fill, nullptr) != 0) return 10;
    int32_t appended = i + 1;
    if (pace >= 0 && pwrite(pace, &appended, sizeof appended, 0) != static_cast<ssize_t>(sizeof appended)) return 12;
  }
  d4close_all(s);
  d4init_undo(s);
  DeleteEnvironment();
  return 0;
}
