// " Suma " of the sales register over a large year from 2024: the register
// opened and left alone, then opened again with " Suma " run on every
// document (the filters accepted as they are, the VAT basis, the page
// shown and closed, the filters kept) before it is left.
// Run by hand:
//   sales_summary_bench [documents=25000] [positions=100000]
// Prints the time of each step and the peak memory of the process.
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "bench/vat/sales_rows.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "modules/vat/sales/sales_register.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

using namespace benchsupport;

constexpr int kYear = 2025;

// The register run over the keys (Esc after them): its time in ms and the
// engine's reads meanwhile in *reads.
double RunWith(std::initializer_list<int> keys, int64_t* reads) {
  for (int k : keys) platform::HeadlessQueueKey(k);
  platform::HeadlessQueueKey(kKeyEsc);
  auto t0 = Clock::now();
  const ReadCount count;
  RunSalesRegister(1);
  double ms = Ms(t0);
  *reads = count.Reads();
  platform::HeadlessClearScript();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  long documents = argc > 1 ? std::atol(argv[1]) : 25000;
  long positions = argc > 2 ? std::atol(argv[2]) : 100000;
  if (documents < 2 || positions < documents) {
    std::fprintf(stderr, "sales_summary_bench: too few positions for the documents\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qss", kYear);
  if (!OpenSalesRegisterTables("sales_summary_bench")) return 1;
  auto t0 = Clock::now();
  AppendSalesYear(kYear, documents, positions);
  std::printf("%ld documents, %ld positions written in %.1f s\n", documents, positions, Seconds(t0));
  int64_t openReads = 0, summaryReads = 0;
  const double open = RunWith({}, &openReads);
  std::printf("the register opened and left:                 %8.1f ms (%lld reads)\n", open,
              static_cast<long long>(openReads));
  const double summary = RunWith({'a', kKeyF2, kKeyEnter, kKeyEsc, kKeyEsc}, &summaryReads);
  std::printf(
      "the same with \" Suma \" of the whole year:     %8.1f ms (the summary about %.1f ms, %.1f reads/document)\n",
      summary, summary - open, static_cast<double>(summaryReads - openReads) / static_cast<double>(documents));
  PrintPeak("peak memory:");
  CloseHeadlessScreen();
  StopFirm(firm);
  return 0;
}
