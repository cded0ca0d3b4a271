// The goods register's passes over a large register: " Przelicz " (the
// recalculation), " Przecena " (the markdown), the group list's build into
// the goods work table and the inventory value, each over every item of
// the list.  Run by hand:
//   goods_bench [goods=50000]
// Prints the time of each pass with the engine's reads per item and the
// peak memory of the process.
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "common/goods/goods_prices.h"
#include "common/goods/goods_record.h"
#include "common/goods/inventory.h"
#include "common/goods/stock_params.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"

using namespace benchsupport;
using namespace goods;

namespace {

// Appends made-up items whose fields vary with the item's number alone, so that runs of one size
// work on the same data. The goods table must be open; each record is blanked before its fields
// are set, and d4append ends what d4append_start began.
void Fill(long count) {
  DbfTable* t = GoodsBinding.table;
  char code[48];
  for (long i = 0; i < count; ++i) {
    d4append_start(t, 0);
    d4blank(t);
    // Groups of about forty items share the first three characters.
    std::snprintf(code, sizeof code, "%03ld%07ld", i / 40, i);
    // Item 81 gets the code 0020000081: 81 / 40 gives 002, and the running number keeps the codes
    // of a group apart.
    f4assign(G(kKod), code);
    f4assign(G(kNa1), "Towar magazynowy");
    f4assign(G(kSta), "A");
    f4assign(G(kTrc), i % 3 ? "T" : "N");
    f4assign(G(kZna), " ");
    f4assign_int(G(kVzt), i % 5 == 0 ? 2 : 1);
    f4assign_int(G(kVst), i % 7 == 0 ? 8 : 1);
    double price = static_cast<double>(i % 997) + 0.25;
    // Runs from -5 to 44, so that of fifty items five are below zero and one is at zero.
    f4assign_double(G(kIlo), static_cast<double>(i % 50) - 5);
    f4assign_double(G(kCzn), price);
    f4assign_double(G(kCsn), price * 1.3);
    // The factor 1.23 adds the first rate main sets, 23 percent, to the amount of the line before.
    f4assign_double(G(kCsb), price * 1.3 * 1.23);
    f4assign_double(G(kCbn), price * 1.2);
    f4assign_double(G(kCbb), price * 1.2 * 1.23);
    f4assign_double(G(kCcn), price * 1.1);
    f4assign_double(G(kCcb), price * 1.1 * 1.23);
    f4assign_int(G(kRty), 1);
    d4append(t);
  }
  d4flush(t);
}

}  // namespace

int main(int argc, char** argv) {
  const long goodsCount = argc > 1 ? std::atol(argv[1]) : 50000;
  const int year = 2025;
  BenchFirm firm = StartFirm(argv, "qgb", year);
  firm.s->exclusive = 1;
  const double rates[4] = {23, 8, 5, 7};
  // StartFirm has replaced MainOptions as a whole, so the rates are set after it, and before
  // LoadStockParams and the passes.
  for (int i = 0; i < 4; ++i) MainOptions.vatRatesFrom2011[i] = MainOptions.vatRates[i] = rates[i];
  LoadStockParams();

  if (OpenGoodsTable(0) != 0) {
    std::fprintf(stderr, "the goods table cannot be opened\n");
    return 1;
  }
  d4tag_select(GoodsBinding.table, GoodsBinding.tags[kTagCode]);
  Clock::time_point start = Clock::now();
  Fill(goodsCount);
  const double fill = Ms(start);

  // The clock and the read count start anew after the filling, whose flush falls within its own
  // time. The passes run in turn on one table, so each meets the goods as the passes before left
  // them.
  start = Clock::now();
  ReadCount reads;
  int recalc = RecalcGoods(nullptr, 0);
  const double recalcMs = Ms(start), recalcReads = reads.PerRow(goodsCount);

  start = Clock::now();
  reads.Restart();
  int markdown = MarkDownGoods(nullptr, 0, {-10, 5, 0}, true);
  const double markdownMs = Ms(start), markdownReads = reads.PerRow(goodsCount);

  start = Clock::now();
  reads.Restart();
  // Stays -1 when the work files cannot be reserved or created, so the step is printed as failed.
  int groups = -1;
  if (ReserveGoodsWorkFiles() == 0 && CreateGoodsWorkTable() == 0) {
    groups = BuildGoodsGroupList(nullptr, 0);
    // The table is closed and its binding cleared before the files under it are deleted; the
    // deletion runs after a failed start too.
    d4close(GoodsWorkBinding.table);
    GoodsWorkBinding.table = nullptr;
  }
  DeleteGoodsWorkFiles();
  const double groupsMs = Ms(start), groupsReads = reads.PerRow(goodsCount);

  start = Clock::now();
  reads.Restart();
  double sums[8];
  SumInventoryValue(nullptr, 0, sums);
  const double valueMs = Ms(start), valueReads = reads.PerRow(goodsCount);

  std::printf("goods: %ld (filled in %.0f ms)\n", goodsCount, fill);
  std::printf("Przelicz:        %8.1f ms %6.1f reads/item%s\n", recalcMs, recalcReads, recalc == 0 ? "" : " (failed)");
  std::printf("Przecena:        %8.1f ms %6.1f reads/item%s\n", markdownMs, markdownReads,
              markdown == 0 ? "" : " (failed)");
  std::printf("group list build:%8.1f ms %6.1f reads/item%s\n", groupsMs, groupsReads, groups == 0 ? "" : " (failed)");
  std::printf("inventory value: %8.1f ms %6.1f reads/item (purchase net %.2f)\n", valueMs, valueReads, sums[0]);
  PrintPeak("peak memory: ");
  StopFirm(firm);
  return 0;
}
