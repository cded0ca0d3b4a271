// The sales register over a large year: opening the register at its last
// record (the browse built, drawn on the headless console and left), and a
// filter of three kinds (invoice, small invoice, invoice correction) with a
// range of VAT dates passed over the whole year as the register's view
// moves through it.
// Run by hand:
//   sales_bench [documents=100000] [positions=300000]
// Prints the time of each step and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_support.h"
#include "bench/vat/sales_rows.h"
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
#include "env/text/qstr.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_filters.h"
#include "modules/vat/sales/sales_register.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

using namespace benchsupport;

constexpr int kYear = 2025;

FilterItem* Item(FilterDefinition* filters, const char* label) {
  for (int i = 0; i < filters->count; ++i)
    if (std::strcmp(filters->items[i].label, label) == 0) return &filters->items[i];
  std::fprintf(stderr, "sales_bench: the register has no filter \"%s\"\n", label);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  long documents = argc > 1 ? std::atol(argv[1]) : 100000;
  long positions = argc > 2 ? std::atol(argv[2]) : 300000;
  if (documents < 2 || positions < documents) {
    std::fprintf(stderr, "sales_bench: too few positions for the documents\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qsb", kYear);
  if (!OpenSalesRegisterTables("sales_bench")) return 1;
  auto t0 = Clock::now();
  AppendSalesYear(kYear, documents, positions);
  std::printf("%ld documents, %ld positions written in %.1f s\n", documents, positions, Seconds(t0));

  // The register opened at its last record and left with Esc: the menus,
  // forms and filters built, the last page of the list and the pointed
  // document's positions drawn.
  platform::HeadlessQueueKey(kKeyEsc);
  t0 = Clock::now();
  int rc = RunSalesRegister(1);
  double openMs = Ms(t0);
  std::printf("opening the register at its last record:     %8.1f ms (result %d)\n", openMs, rc);
  platform::HeadlessClearScript();

  // "faktura", "faktura MP" and "korekta faktury" with the VAT dates of
  // March to September switched on, and the register's filtered view moved
  // from its first accepted document to its last, as the browse moves it.
  SalesRegisterState* state = new SalesRegisterState{};
  state->registerKind = 1;
  DefineSalesFilters(state);
  FilterDefinition* filters = &state->filters;
  Item(filters, "faktura .............")->active = 1;
  Item(filters, "faktura MP...........")->active = 1;
  Item(filters, "korekta faktury......")->active = 1;
  FilterItem* from = Item(filters, "od daty VAT..........");
  FilterItem* to = Item(filters, "do daty VAT..........");
  std::snprintf(from->date, sizeof from->date, "%04d0301", kYear);
  std::snprintf(to->date, sizeof to->date, "%04d0930", kYear);
  from->active = to->active = 1;
  filters->off = 0;
  DbfTable* docs = SalesBinding.table;
  d4tag_select(docs, SalesBinding.tags[kSdTagIssueDate]);
  TableScan view{};
  x4init(&view, docs, FilterRoutine, reinterpret_cast<intptr_t>(filters));
  t0 = Clock::now();
  ReadCount reads;
  long shown = 0;
  for (int r = x4top(&view); r == 0; r = x4skip(&view, 1)) ++shown;
  double filterMs = Ms(t0);
  std::printf("three kinds with VAT dates 1.03-30.09:        %8.1f ms %6.1f reads/document (%ld of %ld documents)\n",
              filterMs, reads.PerRow(documents), shown, documents);
  // The same view walked back from its last document, as Ctrl+PgDn and the
  // list's upward moves do.
  t0 = Clock::now();
  reads.Restart();
  long back = 0;
  for (int r = x4bottom(&view); r == 0; r = x4skip(&view, -1)) ++back;
  std::printf("the same view walked back from its last:      %8.1f ms %6.1f reads/document (%ld documents)\n", Ms(t0),
              reads.PerRow(documents), back);
  // The walk alone, every document passing, for comparison.
  filters->off = 1;
  t0 = Clock::now();
  reads.Restart();
  long all = 0;
  for (int r = x4top(&view); r == 0; r = x4skip(&view, 1)) ++all;
  std::printf("the whole year without a filter:             %8.1f ms %6.1f reads/document (%ld documents)\n", Ms(t0),
              reads.PerRow(documents), all);
  FreeFilters(filters);
  delete state;

  PrintPeak("peak memory:");
  CloseHeadlessScreen();
  StopFirm(firm);
  return 0;
}
