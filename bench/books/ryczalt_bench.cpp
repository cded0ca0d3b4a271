// The revenue register of 2025 with many entries and rent in every month:
// one entry added early in the year with its rent split (and how many
// entries the split rewrote), the monthly totals recomputed over the whole
// register, and the JPK_EWP file of the year written and registered.  Run
// by hand:
//   ryczalt_bench [entries=50000]
// Prints the time of each step and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/ryczalt/rent_split.h"
#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "main/ryczalt/jpk_ewp.h"
#include "main/ryczalt/revenue_entry.h"

namespace fs = std::filesystem;
using namespace benchsupport;

namespace {

void Fill(long lpo, const char* date, long rent, long number) {
  DbfTable* t = RevenueTable();
  f4assign_long(RevenueField(kRevLpo), lpo);
  f4assign(RevenueField(kRevDpr), date);
  f4assign(RevenueField(kRevDat), date);
  f4assign(RevenueField(kRevNum), ("FV/" + std::to_string(number)).c_str());
  f4assign_double(RevenueField(kRevHan), (number % 97) * 1.01);
  f4assign_double(RevenueField(kRevNao), static_cast<double>(rent));
  f4assign_double(RevenueField(kRevNaj), static_cast<double>(rent));
  f4assign_double(RevenueField(kRevRaz), RevenueEntryTotal(2025));
  f4assign(RevenueField(kRevZap), "T");
  f4assign_long(RevenueField(kRevRec), d4reccount(t) + 1);
}

}  // namespace

int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 50000;
  const int year = 2025;
  BenchFirm firm = StartFirm(argv, "qrb", year);
  EngineSettings* s = firm.s;
  s->exclusive = 1;
  LumpSumRatesOfYear(year, MainOptions.lumpSumRates);
  const double limit = 100000;

  PrepareJpkFirm(firm, year);
  if (OpenRevenueRegister(year, 0) != 0 || OpenRevenueTotalsTable(year) != 0) {
    std::fprintf(stderr, "the register cannot be opened\n");
    return 1;
  }
  DbfTable* t = RevenueTable();
  Clock::time_point start = Clock::now();
  for (long i = 1; i <= entries; ++i) {
    char date[9];
    DateOfDay(year, (i - 1) * 365 / entries, date);
    d4append_start(t, 0);
    d4blank(t);
    Fill(i, date, 10 + i % 7, i);  // rent in every month, the limit crossed in the year
    d4append(t);
  }
  d4flush(t);
  long first = SplitRentByYearLimit(limit);  // the year as it stands
  double fill = Ms(start);

  // One entry of January added: everything after it splits anew.
  start = Clock::now();
  ReadCount reads;
  d4append_start(t, 0);
  d4blank(t);
  Fill(1, "20250102", 5000, entries + 1);
  int added = d4append(t);
  MarkRevenueMonthStale(1);
  set_lock(t, -1);
  long rewritten = SplitRentByYearLimit(limit);
  d4unlock(t);
  double split = Ms(start);
  const double splitReads = reads.PerRow(entries);

  start = Clock::now();
  reads.Restart();
  int totals = RecomputeRevenueTotalsForReaders();
  double recompute = Ms(start);
  const double recomputeReads = reads.PerRow(entries);

  start = Clock::now();
  reads.Restart();
  XmlPrefixMode = 1;
  std::string path = (firm.top / "firm" / "ewp.xml").string();
  JpkEwpSums sums{};
  int rc = WriteJpkEwpFile(path.c_str(), "20250101", "20251231", "1402", &sums);
  if (rc == 0 && RegisterJpkExport(kExportJpkEwp, year, 0, 0, path.c_str(), "20250101", "20251231", nullptr) <= 0)
    rc = -1;
  double jpk = Ms(start);
  const double jpkReads = reads.PerRow(entries);

  std::printf("%ld entries (register filled and first split in %.0f ms, %ld rewritten)\n", entries, fill, first);
  std::printf("one add with its rent split: %8.1f ms %6.1f reads/entry (append %d, %ld entries rewritten)\n",
              split, splitReads, added, rewritten);
  std::printf("monthly totals recomputed:   %8.1f ms %6.1f reads/entry (result %d)\n", recompute, recomputeReads,
              totals);
  std::printf("JPK_EWP exported:            %8.1f ms %6.1f reads/entry (result %d, %ld rows, %.1f MB)\n", jpk, jpkReads,
              rc, sums.rows,
              rc == 0 ? static_cast<double>(fs::file_size(path)) / 1e6 : 0.0);
  PrintPeak("peak memory (max RSS):       ", 8);
  StopFirm(firm);
  return rc == 0 && totals == 0 && added == 0 && rewritten >= 0 ? 0 : 1;
}
