// The ledger of a year with many entries: the monthly totals recomputed over
// the whole ledger, and the JPK_KPiR file of the year written and
// registered.  Run by hand:
//   ledger_bench [entries=50000]
// Prints the time of each step and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/program/environment.h"
#include "main/jpk/jpk_kpir.h"

namespace fs = std::filesystem;
using namespace benchsupport;

// Fills a ledger in date order, then times two jobs over it, each with its own clock and read
// count. The exit code is 0 only when both the totals and the export succeed.
int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 50000;
  const int year = 2025;
  BenchFirm firm = StartFirm(argv, "qlb", year);
  EngineSettings* s = firm.s;
  s->exclusive = 1;

  // The firm and its ledger.
  PrepareJpkFirm(firm, year);
  OpenStockTakingTable();
  if (OpenLedgerTable(year, 0) != 0 || OpenLedgerTotalsTable(year) != 0) {
    std::fprintf(stderr, "the ledger cannot be opened\n");
    return 1;
  }
  DbfTable* l = LedgerBinding.table;
  Clock::time_point start = Clock::now();
  for (long i = 1; i <= entries; ++i) {
    d4append_start(l, 0);
    d4blank(l);
    char date[9];
    // Multiplying before the division keeps the fraction: of 50,000 entries number 1 falls on day
    // 0, number 138 on day 1 (137 * 365 / 50000) and the last on day 364, the highest DateOfDay
    // takes.
    DateOfDay(year, (i - 1) * 365 / entries, date);  // spread over the year in order
    f4assign_long(d4field(l, "LPO"), i);
    f4assign(d4field(l, "DAT"), date);
    f4assign(d4field(l, "NUM"), ("FV/" + std::to_string(i)).c_str());
    f4assign(d4field(l, "NA1"), "Kontrahent");
    f4assign(d4field(l, "OP1"), "Sprzedaz");
    // The amounts repeat with periods of 97 and 13 and include zeros, from 0 to 960.96 here and
    // from 0 to 42 in ZAK.
    f4assign_double(d4field(l, "PSP"), (i % 97) * 10.01);
    f4assign_double(d4field(l, "ZAK"), (i % 13) * 3.5);
    // Every fiftieth entry carries the A, the others a blank, so the passes meet both kinds.
    f4assign(d4field(l, "ANU"), i % 50 == 0 ? "A" : " ");
    d4append(l);
  }
  d4flush(l);
  double fill = Ms(start);

  start = Clock::now();
  ReadCount reads;
  TableScan view{};
  x4init(&view, l, nullptr, 0);
  int totals = RecomputeLedgerMonthTotals(&view, nullptr);
  double recompute = Ms(start);
  const double recomputeReads = reads.PerRow(entries);

  start = Clock::now();
  reads.Restart();
  XmlPrefixMode = 1;
  JpkKpirSummary sum{};
  // The one summary passes through the count and the income before the file is written from it.
  int rc = CountJpkKpirEntries("20250101", "20251231", &sum, 0);
  JpkKpirIncome("20250101", "20251231", &sum);
  std::string path = (firm.top / "firm" / "jpk.xml").string();
  if (rc == 0) rc = WriteJpkKpirFile(path.c_str(), "20250101", "20251231", "1402", &sum);
  // The count and the writing give 0 for success, but this call a number above 0, so its failure
  // is turned into -1. Writing and registering are each skipped once rc is no longer 0.
  if (rc == 0 && RegisterJpkExport(kExportJpkKpir, year, 0, 0, path.c_str(), "20250101", "20251231", nullptr) <= 0)
    rc = -1;
  double jpk = Ms(start);
  const double jpkReads = reads.PerRow(entries);

  std::printf("%ld entries (ledger filled in %.0f ms)\n", entries, fill);
  std::printf("monthly totals recomputed: %8.1f ms %6.1f reads/entry (result %d)\n", recompute, recomputeReads,
              totals);
  std::printf("JPK_KPiR exported:         %8.1f ms %6.1f reads/entry (result %d, %ld rows, %.1f MB)\n", jpk, jpkReads,
              rc, sum.rows,
              static_cast<double>(fs::file_size(path)) / 1e6);
  PrintPeak("peak memory (max RSS):     ", 8);
  StopFirm(firm);
  return rc == 0 && totals == 0 ? 0 : 1;
}
