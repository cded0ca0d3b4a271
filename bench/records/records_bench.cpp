// The records module's fixed assets and accounting documents over large
// tables of 2026: one month's depreciation of many assets (the total and the
// write-offs), and over many documents with their positions the next number
// of a type, the next key, the sums of one document and its posting into
// the tax book.  Run by hand:
//   records_bench [assets=5000] [documents=20000] [positions=100000]
// Prints the time of each step with the engine's reads (per asset, per
// position of the document; all of them for the number, the key and the
// posting) and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "common/cost_corrections/corrections_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "modules/records/assets/depreciation.h"
#include "modules/records/documents/document_positions.h"
#include "modules/records/documents/document_posting.h"
#include "modules/records/documents/documents_register.h"
#include "platform/console.h"
#include "platform/keys.h"

using namespace benchsupport;

namespace {

constexpr int kYear = 2026;

void FillAssets(long count) {
  DbfTable* t = FixedAssetsBinding.table;
  for (long i = 1; i <= count; ++i) {
    d4append_start(t, 0);
    d4blank(t);
    f4assign(F(FixedAssetsBinding, "NAZ"), ("Środek " + std::to_string(i)).c_str());
    f4assign(F(FixedAssetsBinding, "DAN"), "20250101");
    f4assign(F(FixedAssetsBinding, "DPU"), i % 10 == 0 ? "20260315" : "20250110");
    f4assign_double(F(FixedAssetsBinding, "WPZ"), 12000);
    f4assign_double(F(FixedAssetsBinding, "WUZ"), i % 7 == 0 ? 11950 : 0);
    f4assign_double(F(FixedAssetsBinding, "RSO"), 1200);
    f4assign_double(F(FixedAssetsBinding, "RMO"), 100);
    f4assign(F(FixedAssetsBinding, "AKT"), i % 13 == 0 ? "N" : "A");
    d4append(t);
  }
  d4flush(t);
}

void FillDocuments(long documents, long positions) {
  DbfTable* t = VouchersBinding.table;
  for (long i = 1; i <= documents; ++i) {
    char number[16], date[9];
    std::snprintf(number, sizeof number, "%10s", (std::to_string(i) + "/2026").c_str());
    DateOfDay(kYear, (i - 1) * 365 / documents, date);
    d4append_start(t, 0);
    d4blank(t);
    f4assign_int(F(VouchersBinding, "TYP"), static_cast<int>(1 + i % 4));
    f4assign(F(VouchersBinding, "NUM"), number);
    f4assign(F(VouchersBinding, "DAT"), date);
    f4assign_long(F(VouchersBinding, "REC"), i);
    d4append(t);
  }
  d4flush(t);
  DbfTable* p = VoucherItemsBinding.table;
  for (long i = 0; i < positions; ++i) {
    d4append_start(p, 0);
    d4blank(p);
    f4assign_long(F(VoucherItemsBinding, "REK"), 1 + i % documents);
    f4assign_double(F(VoucherItemsBinding, "WAR"), 10 + i % 90);
    f4assign_int(F(VoucherItemsBinding, "RYT"), static_cast<int>(1 + i % 6));
    d4append(p);
  }
  d4flush(p);
}

}  // namespace

int main(int argc, char** argv) {
  const long assets = argc > 1 ? std::atol(argv[1]) : 5000;
  const long documents = argc > 2 ? std::atol(argv[2]) : 20000;
  const long positions = argc > 3 ? std::atol(argv[3]) : 100000;
  BenchFirm firm = StartFirm(argv, "qrb", kYear);
  OpenHeadlessScreen(true);
  EnvCurrent()->workingYear = kYear;
  RegisterOptions.option15 = 1;
  if (OpenFixedAssetsTable(0) != 0 || OpenVouchersTable(0) != 0 || OpenVoucherItemsTable(0) != 0) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    return 1;
  }
  Clock::time_point start = Clock::now();
  FillAssets(assets);
  FillDocuments(documents, positions);
  const double fill = Ms(start);

  start = Clock::now();
  ReadCount reads;
  double total = 0;
  const int totalRc = MonthDepreciationTotal(4, &total);
  const double totalMs = Ms(start), totalReads = reads.PerRow(assets);
  start = Clock::now();
  reads.Restart();
  const int addRc = AddMonthWriteOffs(4);
  const double addMs = Ms(start), addReads = reads.PerRow(assets), addSyncs = reads.SyncsPerRow(assets);

  start = Clock::now();
  reads.Restart();
  f4assign_int(F(VouchersBinding, "TYP"), 2);
  d4changed(VouchersBinding.table, 0);
  NextDocumentNumber();
  const double numberMs = Ms(start), numberReads = reads.PerRow(1);
  start = Clock::now();
  reads.Restart();
  const int32_t key = NextProofKey();
  const double keyMs = Ms(start), keyReads = reads.PerRow(1);
  d4go(VouchersBinding.table, documents / 2);
  start = Clock::now();
  reads.Restart();
  DocumentSums sums{};
  const int sumRc = SumDocumentPositions(true, &sums);
  const double sumMs = Ms(start), sumReads = reads.PerRow(positions / documents);
  // " Księguj " of the same document into the tax book, the posting form
  // accepted with F2 and its question with T.
  platform::HeadlessQueueKey(kKeyF2);
  platform::HeadlessQueueKey('t');
  start = Clock::now();
  reads.Restart();
  const int postRc = PostDocument();
  const double postMs = Ms(start), postReads = reads.PerRow(1);

  std::printf("tables filled (%ld assets, %ld documents, %ld positions): %.0f ms\n", assets, documents, positions,
              fill);
  std::printf("month's depreciation total:  %10.2f  %8.2f ms %7.1f reads/asset\n", total, totalMs, totalReads);
  std::printf("month's write-offs added:              %8.2f ms %7.1f reads/asset %.3f syncs/asset\n", addMs, addReads,
              addSyncs);
  std::printf("next number of a type:                 %8.2f ms %7.1f reads\n", numberMs, numberReads);
  std::printf("next document key (%ld):           %8.2f ms %7.1f reads\n", static_cast<long>(key), keyMs, keyReads);
  std::printf("one document's sums by column: %8.2f  %8.2f ms %7.1f reads/position\n", sums.total, sumMs, sumReads);
  std::printf("one document posted (entry %ld):         %8.2f ms %7.1f reads\n", f4long(F(VouchersBinding, "LPO")),
              postMs, postReads);
  PrintPeak("peak memory (max RSS):       ", 8);
  CloseHeadlessScreen();
  StopFirm(firm);
  return totalRc == 0 && addRc == 0 && sumRc == 0 && postRc == 0 ? 0 : 1;
}
