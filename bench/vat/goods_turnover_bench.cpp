// The goods and services turnover of the purchase positions list over a
// large year: every goods card (and every service) copied into its work
// table, then every purchase position summed into its card's copy, then
// the work files deleted.  Run by hand:
//   goods_turnover_bench [positions=100000] [goods=2000]
// Prints the time of each step with the engine's reads per card copied and
// per position summed, the cards summed and the peak memory.
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "modules/vat/turnover/turnover_sums.h"

extern const ResourceDirectory VatModuleResources;

namespace {

using namespace benchsupport;

int ModuleTable() { return 1; }
constexpr int kYear = 2025;

DbfField* P(const char* name) { return BoundField(&PurchaseItemsBinding, name); }

void Code(char* out, long i, bool service) { std::snprintf(out, 19, "%s%06ld", service ? "U" : "T", i); }

// The cards: `goods` goods items and a tenth of that many services.
void FillCards(long goods) {
  for (int side = 0; side < 2; ++side) {
    TableBinding* b = side ? &ServicesBinding : &GoodsBinding;
    long count = side ? goods / 10 + 1 : goods;
    for (long i = 0; i < count; ++i) {
      char code[20];
      Code(code, i, side == 1);
      d4append_start(b->table, 0);
      d4blank(b->table);
      f4assign(BoundField(b, "KOD"), code);
      f4assign(BoundField(b, "NA1"), side ? "Usługa" : "Towar");
      d4append(b->table);
    }
    d4flush(b->table);
  }
}

// Positions of every kind, one in nine of a service, one in thirteen in a
// foreign currency, one in eleven half deductible.
void FillPositions(long positions, long goods) {
  DbfTable* items = PurchaseItemsBinding.table;
  static const int kKinds[] = {1, 1, 3, 6, 1, 5, 1, 2, 1, 4};
  for (long i = 0; i < positions; ++i) {
    const int kind = kKinds[i % 10];
    const bool service = i % 9 == 0;
    const double net = static_cast<double>(i % 991) + 0.61;
    char code[20];
    Code(code, service ? (i * 7) % (goods / 10 + 1) : (i * 7) % goods, service);
    d4append_start(items, 0);
    d4blank(items);
    f4assign_long(P("TYV"), kind);
    f4assign(P("KOT"), code);
    f4assign_long(P("ZRP"), service ? 2 : 1);
    f4assign(P("CZO"), i % 11 ? "1" : "4");
    f4assign_double(P("VAS"), 23);
    f4assign_double(P("ILO"), 1 + i % 5);
    f4assign_double(P("ILK"), kind == 3 || kind == 4 ? -1 : 0);
    f4assign_double(P("WAN"), net);
    f4assign_double(P("WAV"), net * 0.23);
    f4assign_double(P("WAB"), net * 1.23);
    f4assign_double(P("KRN"), kind == 3 || kind == 4 ? -net : 0);
    f4assign_double(P("KRV"), kind == 3 || kind == 4 ? -net * 0.23 : 0);
    f4assign_double(P("KVA"), i % 13 ? 1.0 : 4.3125);
    f4assign_double(P("KKS"), i % 13 ? 1.0 : 4.2875);
    f4assign_long(P("REK"), i / 4 + 1);
    f4assign_long(P("REC"), i + 1);
    d4append(items);
  }
  d4flush(items);
}

// One list: the work table made and filled, the positions summed, the
// work files deleted.
int Run(const char* name, bool goods) {
  TableBinding* work = goods ? &GoodsWorkBinding : &ServicesWorkBinding;
  Clock::time_point t0 = Clock::now();
  ReadCount reads;
  int rc = (goods ? ReserveGoodsWorkFiles() : ReserveServicesWorkFiles()) == 0 &&
                   (goods ? CreateGoodsWorkTable() : CreateServicesWorkTable()) == 0 &&
                   (goods ? CopyGoodsToWorkTable() : CopyServicesToWorkTable()) == 0
               ? 0
               : -1;
  double copyMs = Ms(t0);
  const int64_t copyReads = reads.Reads();
  t0 = Clock::now();
  reads.Restart();
  if (rc == 0) {
    TableScan scan{};
    x4init(&scan, PurchaseItemsBinding.table, nullptr, 0);
    rc = goods ? SumGoodsTurnover(&scan, 0, 1, 0) : SumServicesTurnover(&scan, 0, 1, 0);
  }
  double sumMs = Ms(t0);
  const double sumReads = reads.PerRow(d4reccount(PurchaseItemsBinding.table));
  long cards = work->table ? d4reccount(work->table) : 0;
  if (work->table) d4close(work->table);
  if (goods) DeleteGoodsWorkFiles();
  else DeleteServicesWorkFiles();
  std::printf("%-8s %6ld cards copied in %9.1f ms %5.1f reads/card, positions summed in %9.1f ms %5.1f reads/position "
              "(result %d)\n",
              name, cards, copyMs, cards > 0 ? static_cast<double>(copyReads) / static_cast<double>(cards) : 0.0, sumMs,
              sumReads, rc);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  const long positions = argc > 1 ? std::atol(argv[1]) : 100000;
  const long goods = argc > 2 ? std::atol(argv[2]) : 2000;
  if (positions < 1 || goods < 1) {
    std::fprintf(stderr, "goods_turnover_bench: bad sizes\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qgt", kYear);
  ActiveInstance = &VatModuleResources;
  EnvAddRcsObj(ModuleTable, kMsgClassActive);
  RegisterOptions = {};
  if (OpenPurchaseItemsTable(0, 0) != 0 || OpenGoodsTable(0) != 0 || OpenServicesTable(0) != 0) {
    std::fprintf(stderr, "goods_turnover_bench: the tables do not open\n");
    return 1;
  }
  Clock::time_point t0 = Clock::now();
  FillCards(goods);
  FillPositions(positions, goods);
  std::printf("%ld positions over %ld goods written in %.1f s\n", positions, goods, Seconds(t0));
  int rc = Run("goods", true) | Run("services", false);
  PrintPeak("peak memory:");
  StopFirm(firm);
  return rc == 0 ? 0 : 1;
}
