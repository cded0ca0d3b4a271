// The purchase register over a large year: opening the register at its last
// record (the browse built, drawn on the headless console and left), the
// filter "niezapłacone" passed over the whole year as the register's view
// moves through it, and the sums of the positions of one large document.
// Run by hand:
//   purchase_bench [documents=50000] [positions=150000] [large document=2000]
// Prints the time of each step and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_support.h"
#include "bench/vat/purchase_rows.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/registers/purchase_register.h"
#include "platform/clock.h"
#include "platform/console.h"

extern const ResourceDirectory MainResources;
extern const ResourceDirectory VatModuleResources;

namespace {

using namespace benchsupport;

int CommonTable() { return 1; }
int ModuleTable() { return 1; }

constexpr int kYear = 2025;

DbfField* P(const char* name) { return BoundField(&PurchaseItemsBinding, name); }

// The documents of the year with their positions: the document `large`
// (1-based) has `largePositions` of them, the others share the rest; one
// document in three is unpaid; the dates of receipt run through the year.
void Fill(long documents, long positions, long large, long largePositions) {
  DbfTable* docs = PurchasesBinding.table;
  DbfTable* items = PurchaseItemsBinding.table;
  long others = documents > 1 ? documents - 1 : 1;
  long rest = positions - largePositions;
  long item = 0;
  static const int kKinds[] = {1, 1, 1, 6, 1, 2, 1, 3, 1, 5};
  for (long doc = 1; doc <= documents; ++doc) {
    long count = doc == large ? largePositions : rest / others + (doc <= rest % others ? 1 : 0);
    int kind = doc == large ? 1 : kKinds[doc % 10];
    char date[9];
    DateOfDay(kYear, (doc - 1) * 365 / documents, date);
    double net = 0, vat = 0;
    for (long i = 0; i < count; ++i) {
      ++item;
      double amount = static_cast<double>(item % 997) + 0.25;
      d4append_start(items, 0);
      d4blank(items);
      f4assign_long(P("TYV"), kind);
      f4assign(P("NRV"), ("FV/" + std::to_string(doc)).c_str());
      f4assign(P("DAV"), date);
      f4assign(P("NA1"), "towar");
      f4assign_double(P("ILO"), 1);
      f4assign_double(P("CEN"), amount);
      f4assign_double(P("WAN"), amount);
      f4assign_long(P("VAT"), 1);
      f4assign_double(P("VAS"), 23);
      f4assign_double(P("WAV"), amount * 0.23);
      f4assign_double(P("WAB"), amount * 1.23);
      f4assign(P("CZO"), "1");
      f4assign_long(P("TYZ"), 1);
      f4assign_long(P("REK"), doc);
      f4assign_long(P("REC"), item);
      f4assign(P("WAL"), "PLN");
      f4assign_double(P("KVA"), 1);
      f4assign_double(P("KKS"), 1);
      d4append(items);
      net += amount;
      vat += amount * 0.23;
    }
    AppendPurchaseDocument(doc, kind, "FV/" + std::to_string(doc), date, net, vat, doc % 3 != 0);
  }
  d4flush(docs);
  d4flush(items);
}

}  // namespace

int main(int argc, char** argv) {
  long documents = argc > 1 ? std::atol(argv[1]) : 50000;
  long positions = argc > 2 ? std::atol(argv[2]) : 150000;
  long largePositions = argc > 3 ? std::atol(argv[3]) : 2000;
  if (documents < 2 || positions < largePositions + documents - 1) {
    std::fprintf(stderr, "purchase_bench: too few positions for the documents\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qpb", kYear);
  // The texts and pages of the main program and of the VAT module, as while
  // the module runs.
  ExecutableInstance = &MainResources;
  ActiveInstance = &VatModuleResources;
  EnvAddRcsObj(CommonTable, kMsgClassExe);
  EnvAddRcsObj(ModuleTable, kMsgClassActive);
  OpenHeadlessScreen(true);
  RegisterOptions = {};
  if (OpenAccountsTable(0) != 0 || OpenPurchaseItemsTable(0, 0) != 0 || OpenPurchasesTable(0, 0) != 0 ||
      OpenCashBookTable(0) != 0) {
    std::fprintf(stderr, "purchase_bench: the tables do not open\n");
    return 1;
  }
  long large = documents / 2;
  auto t0 = Clock::now();
  Fill(documents, positions, large, largePositions);
  std::printf("%ld documents, %ld positions written in %.1f s\n", documents, positions, Seconds(t0));

  // The register opened at its last record and left with Esc: the menus,
  // forms and filters built, the last page of the list and the pointed
  // document's positions drawn.
  platform::HeadlessQueueKey(kKeyEsc);
  t0 = Clock::now();
  ReadCount reads;
  int rc = PurchaseRegister();
  double openMs = Ms(t0);
  std::printf("opening the register at its last record: %8.1f ms (%lld reads, result %d)\n", openMs,
              static_cast<long long>(reads.Reads()), rc);
  platform::HeadlessClearScript();

  // "niezapłacone" switched on and the register's filtered view moved from
  // its first accepted document to its last, as the browse moves it.
  PurchaseRegisterState* state = nullptr;
  if (DefinePurchaseBrowse(&state) != 0 || !state) {
    std::fprintf(stderr, "purchase_bench: the register's definition failed\n");
    return 1;
  }
  FilterDefinition* filters = &state->filters;
  FilterItem* unpaid = nullptr;
  for (int i = 0; i < filters->count; ++i)
    if (filters->items[i].description && std::strstr(filters->items[i].description, "niezap"))
      unpaid = &filters->items[i];
  if (!unpaid) {
    std::fprintf(stderr, "purchase_bench: the register has no filter \"niezapłacone\"\n");
    return 1;
  }
  unpaid->active = 1;
  filters->off = 0;
  DbfTable* docs = PurchasesBinding.table;
  d4tag_select(docs, PurchasesBinding.tags[1]);
  TableScan view{};
  x4init(&view, docs, FilterRoutine, reinterpret_cast<intptr_t>(filters));
  t0 = Clock::now();
  reads.Restart();
  long shown = 0;
  for (int r = x4top(&view); r == 0; r = x4skip(&view, 1)) ++shown;
  double filterMs = Ms(t0);
  std::printf("filter \"niezapłacone\" over the year:      %8.1f ms %6.1f reads/document (%ld of %ld documents)\n",
              filterMs, reads.PerRow(documents), shown, documents);
  FreePurchaseBrowse(state);

  // The sums of the large document's positions.
  d4tag_select(docs, PurchasesBinding.tags[4]);
  d4go(docs, static_cast<int32_t>(large));
  const int rounds = 20;
  t0 = Clock::now();
  reads.Restart();
  for (int i = 0; i < rounds; ++i) SumPurchasePositions();
  double sumMs = Ms(t0) / rounds;
  std::printf("SumPurchasePositions of %ld positions:    %8.2f ms %6.1f reads/position (net %.2f)\n", largePositions,
              sumMs, reads.PerRow(largePositions * rounds), PositionSums.totals[kSumNet]);

  PrintPeak("peak memory:");
  CloseHeadlessScreen();
  StopFirm(firm);
  return 0;
}
