// The sums of the positions of one large sales document in a large year:
// SumSalesPositions (the totals, the sums by type of revenue and the GTU
// marks) of a document of 2,000 positions among 300,000.
// Run by hand:
//   sales_positions_bench [documents=100000] [positions=300000] [large document=2000]
// Prints the time of each step and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "bench/vat/sales_rows.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/sales_sums.h"
#include "platform/clock.h"

extern const ResourceDirectory VatModuleResources;

namespace {

using namespace benchsupport;

int ModuleTable() { return 1; }

constexpr int kYear = 2025;

DbfField* D(const char* name) { return BoundField(&SalesBinding, name); }

// The documents of the year with their positions: the document `large`
// (1-based) has `largePositions` of them, the others share the rest; the
// positions carry GTU codes 1 to 13 in turn and three rates.
void Fill(long documents, long positions, long large, long largePositions) {
  long others = documents > 1 ? documents - 1 : 1;
  long rest = positions - largePositions;
  long item = 0;
  static const double kRates[] = {23, 8, 5};
  for (long doc = 1; doc <= documents; ++doc) {
    long count = doc == large ? largePositions : rest / others + (doc <= rest % others ? 1 : 0);
    char date[9];
    DateOfDay(kYear, (doc - 1) * 365 / documents, date);
    double net = 0, vat = 0;
    for (long i = 0; i < count; ++i) {
      ++item;
      const double amount = static_cast<double>(item % 997) + 0.25;
      const int kind = static_cast<int>(item % 3);
      const double value = ROUND(amount * kRates[kind] * 0.01, 2);
      AppendSalesPosition(doc, 1, date, item, kind == 0 ? 1 : kind == 1 ? 2 : 8, kRates[kind], amount, value,
                          static_cast<int>(item % 14));
      net += amount;
      vat += value;
    }
    AppendSalesDocument(doc, 1, date, net, vat);
  }
  d4flush(SalesBinding.table);
  d4flush(SalesItemsBinding.table);
}

}  // namespace

int main(int argc, char** argv) {
  long documents = argc > 1 ? std::atol(argv[1]) : 100000;
  long positions = argc > 2 ? std::atol(argv[2]) : 300000;
  long largePositions = argc > 3 ? std::atol(argv[3]) : 2000;
  if (documents < 2 || largePositions < 1 || positions < largePositions + documents - 1) {
    std::fprintf(stderr, "sales_positions_bench: too few positions for the documents\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qsp", kYear);
  ActiveInstance = &VatModuleResources;
  EnvAddRcsObj(ModuleTable, kMsgClassActive);
  platform::SetVirtualClock(true);
  RegisterOptions = {};
  RegisterOptions.option15 = 1;
  if (OpenSalesTable(0, 0, 1) != 0 || OpenSalesItemsTable(0, 0, 1) != 0) {
    std::fprintf(stderr, "sales_positions_bench: the tables do not open\n");
    return 1;
  }
  long large = documents / 2;
  auto t0 = Clock::now();
  Fill(documents, positions, large, largePositions);
  std::printf("%ld documents, %ld positions written in %.1f s\n", documents, positions, Seconds(t0));

  // The large document, as the register stands on it (tag of REC).
  DbfTable* docs = SalesBinding.table;
  d4tag_select(docs, SalesBinding.tags[4]);
  d4go(docs, static_cast<int32_t>(large));
  const int rounds = 20;
  int rc = 0;
  t0 = Clock::now();
  ReadCount reads;
  int summed = 0;
  for (; summed < rounds && rc == 0; ++summed) rc = SumSalesPositions(0);
  double sumMs = Ms(t0) / rounds;
  std::printf(
      "SumSalesPositions of %ld positions:       %8.2f ms %6.1f reads/position (net %.2f, VAT %.2f, marks %.13s, "
      "result %d)\n",
      largePositions, sumMs, reads.PerRow(largePositions * summed), PositionSums.totals[kSumNet],
      PositionSums.totals[kSumVat], f4ptr(D("NKK")), rc);
  // The same through the check of the header (positions rewritten).
  t0 = Clock::now();
  reads.Restart();
  rc = CheckSalesTotalsOrWarn(1);
  std::printf("CheckSalesTotalsOrWarn of %ld positions:  %8.2f ms %6.1f reads/position (result %d)\n", largePositions,
              Ms(t0), reads.PerRow(largePositions), rc);

  PrintPeak("peak memory:");
  platform::SetVirtualClock(false);
  StopFirm(firm);
  return 0;
}
