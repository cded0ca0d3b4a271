// cashappender <firm folder> <first record> <count>
// Another station paying documents in the cash book of a shared firm folder:
// appends one receipt (KP, 10.00, dated 15-03-2025) for each of `count`
// imported sales documents numbered from <first record> on, each through
// AppendCashEntryForDocument, so that each number is taken under the cash
// book's file lock.  Exits 0 when every row was appended, else with the
// step that failed.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/cash/document_cash.h"
#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"

namespace {
int Quiet(uint32_t, const char*, const char*, const char*) { return 13; }
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  if (chdir(argv[1]) != 0) return 3;
  long first = std::atol(argv[2]);
  int count = std::atoi(argv[3]);
  Environment* env = CreateEnvironment(1, argv);
  if (!env) return 4;
  EnvUiHooks()->messageBox = Quiet;
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  MainOptions.workingYear = 2025;
  std::snprintf(RegisterOptions.cashRegisterCode, sizeof RegisterOptions.cashRegisterCode, "K1  ");
  for (int i = 0; i < count; ++i) {
    DocumentPaymentLink link{};
    link.direction = '1';
    link.bankAccount = 1;
    link.kind = kSettlementSalesImport;
    link.year = 2025;
    link.recordNumber = static_cast<int32_t>(first + i);
    link.amountDue = link.amountPaid = 10;
    link.amountDueRate = link.amountPaidRate = 1;
    std::memcpy(link.documentDate, "20250315", 9);
    std::snprintf(link.documentNumber, sizeof link.documentNumber, "FV %ld", first + i);
    if (AppendCashEntryForDocument(&link) != 0) return 10;
  }
  d4close_all(s);
  d4init_undo(s);
  DeleteEnvironment();
  return 0;
}
