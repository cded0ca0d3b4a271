// The ledger of a year with many entries: the monthly totals recomputed over
// the whole ledger, and the JPK_KPiR file of the year written and
// registered.  Run by hand:
//   ledger_bench [entries=50000]
// Prints the time of each step and the peak memory of the process.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "common/export_register.h"
#include "common/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/environment.h"
#include "env/folders.h"
#include "env/ui_hooks.h"
#include "main/jpk_kpir.h"
#include "bench/bench_support.h"

namespace fs = std::filesystem;

namespace {

using namespace benchsupport;




}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 50000;
  const int year = 2025;
  // A random folder per run, with separate program, common and firm folders below it.
  fs::path top = fs::path("/tmp") / ("qlb" + std::to_string(std::random_device{}() % 1000000));
  for (const char* d : {"prog", "common", "firm"}) fs::create_directories(top / d);
  fs::current_path(top);

  // Only the program name is passed on, so the entry count is not taken for an argument of the
  // program.
  Environment* env = CreateEnvironment(1, argv);
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  // Stays set for the whole run, so the tables below are opened for exclusive use.
  s->exclusive = 1;
  // Messages are counted instead of shown, so no window holds up the run; the count is printed at
  // the end.
  EnvUiHooks()->messageBox = CountMessage;
  // The added slash makes the last part of the path a folder rather than a file name.
  SplitPathInto(((top / "prog").string() + "/").c_str(), &env->programDir);
  std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", (top / "common").c_str());
  SplitPathInto(((top / "firm").string() + "/").c_str(), &env->dataDir);
  ChangeDir(&env->dataDir, 0, 0);
  MainOptions = MainOptionsRecord{year, 'N', {}};
  MainOptions.formatJpkFileNames = 'T';
  env->workingYear = year;
  // Nine bytes: the eight digits and the closing null.
  std::memcpy(env->workingDate, "20251231", 9);

  // The firm and its ledger.
  OpenTaxpayerTable();
  DbfTable* t = TaxpayerBinding.table;
  // Clears any error left over from opening before the first append.
  s->errorCode = 0;
  d4append_start(t, 0);
  d4blank(t);
  f4assign(d4field(t, "NA1"), "Firma testowa");
  f4assign(d4field(t, "NIP"), "5260250274");
  f4assign(d4field(t, "KRA"), "POLSKA");
  f4assign(d4field(t, "MIA"), "Warszawa");
  d4append(t);
  OpenStockTakingTable();
  OpenEFilingRegisterTable(0);
  if (OpenLedgerTable(year, 0) != 0 || OpenLedgerTotalsTable(year) != 0) {
    std::fprintf(stderr, "the ledger cannot be opened\n");
    return 1;
  }
  DbfTable* l = LedgerBinding.table;
  Clock::time_point start = Clock::now();
  for (long i = 1; i <= entries; ++i) {
    d4append_start(l, 0);
    d4blank(l);
    char date[32];
    // Whole-number division keeps the days in rising order from 0 to 364: with 50000 entries the
    // first gets 0 and the last 49999 * 365 / 50000 = 364. It stays below 365, so the month search
    // below ends by December.
    long day = (i - 1) * 365 / entries;  // spread over the year in order
    // Whole months are taken off until the rest fits: day 59 loses 31 and then 28, leaving 0 in
    // month 3, which is written as 1 March.
    int month = 1, d = static_cast<int>(day);
    // February has 28 days because the year is fixed at 2025; the days add up to the 365 used
    // above.
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (d >= kDays[month - 1]) d -= kDays[month++ - 1];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, month, d + 1);
    f4assign_long(d4field(l, "LPO"), i);
    f4assign(d4field(l, "DAT"), date);
    f4assign(d4field(l, "NUM"), ("FV/" + std::to_string(i)).c_str());
    f4assign(d4field(l, "NA1"), "Kontrahent");
    f4assign(d4field(l, "OP1"), "Sprzedaz");
    // Amounts vary with i in short cycles: entry 100 gets 3 * 10.01 = 30.03 here and 9 * 3.5 =
    // 31.50 in ZAK.
    f4assign_double(d4field(l, "PSP"), (i % 97) * 10.01);
    f4assign_double(d4field(l, "ZAK"), (i % 13) * 3.5);
    // Every fiftieth entry carries the mark, 1000 of the default 50000.
    f4assign(d4field(l, "ANU"), i % 50 == 0 ? "A" : " ");
    d4append(l);
  }
  // Flushed inside the fill time, so that these writes do not fall into the steps timed next.
  d4flush(l);
  double fill = Ms(start);

  start = Clock::now();
  TableScan view{};
  // Setting up the scan over the ledger counts towards the recomputation.
  x4init(&view, l, nullptr, 0);
  int totals = RecomputeLedgerMonthTotals(&view, nullptr);
  double recompute = Ms(start);

  start = Clock::now();
  XmlPrefixMode = 1;
  JpkKpirSummary sum{};
  // The same summary passes through all the steps: counted, completed with the income, then handed
  // to the writer. A nonzero rc skips writing and registering.
  int rc = CountJpkKpirEntries("20250101", "20251231", &sum, 0);
  JpkKpirIncome("20250101", "20251231", &sum);
  std::string path = (top / "firm" / "jpk.xml").string();
  if (rc == 0) rc = WriteJpkKpirFile(path.c_str(), "20250101", "20251231", "1402", &sum);
  // Registering reports success with a positive number, unlike the calls before it, so anything
  // else is turned into -1 for the exit code.
  if (rc == 0 && RegisterJpkExport(kExportJpkKpir, year, 0, 0, path.c_str(), "20250101", "20251231", nullptr) <= 0)
    rc = -1;
  double jpk = Ms(start);

  std::printf("%ld entries (ledger filled in %.0f ms)\n", entries, fill);
  std::printf("monthly totals recomputed: %8.1f ms (result %d)\n", recompute, totals);
  std::printf("JPK_KPiR exported:         %8.1f ms (result %d, %ld rows, %.1f MB)\n", jpk, rc, sum.rows,
              static_cast<double>(fs::file_size(path)) / 1e6);
  std::printf("peak memory (max RSS):     %8ld kB; messages answered: %d\n", PeakKb(), g_messages);
  // Tables first, then the engine, then the environment that holds its settings; the folder is
  // removed last.
  d4close_all(s);
  d4init_undo(s);
  DeleteEnvironment();
  fs::current_path("/tmp");
  fs::remove_all(top);
  // Both steps must have returned 0 for the run to count as successful.
  return rc == 0 && totals == 0 ? 0 : 1;
}
