// " Rejestr 2 " of the purchase positions list over a large year: the rows
// of the purchase register sheet (Q5EZAP) built from every purchase
// position in VAT-date order, each run of a document's positions with its
// document sought, then the sheet's file deleted.  Run by hand:
//   purchase_sheet_bench [positions=100000] [positions per document=4]
// Prints the time of each step, the rows written and the peak memory.
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/work_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "modules/vat/poslists/purchase_register_sheet.h"

extern const ResourceDirectory VatModuleResources;

namespace {

using namespace benchsupport;

int ModuleTable() { return 1; }
constexpr int kYear = 2025;

DbfField* D(const char* name) { return BoundField(&PurchasesBinding, name); }
DbfField* P(const char* name) { return BoundField(&PurchaseItemsBinding, name); }

// The documents over the year's days with their positions: kinds, deduction
// codes, rate kinds, purchase kinds and served sales varying as in a real
// register, one document in thirteen in a foreign currency.
void Fill(long positions, long perDocument) {
  DbfTable* docs = PurchasesBinding.table;
  DbfTable* items = PurchaseItemsBinding.table;
  static const int kKinds[] = {1, 1, 3, 6, 1, 5, 1, 2, 1, 1};
  static const int kRates[] = {1, 1, 2, 4, 1, 3, 1, 7, 1, 8};
  static const char kCodes[] = "1141291111";
  long documents = (positions + perDocument - 1) / perDocument;
  char date[9];
  for (long d = 1; d <= documents; ++d) {
    DateOfDay(kYear, (d * 7) % 365, date);
    const int kind = kKinds[d % 10];
    const double rate = d % 13 ? 1.0 : 4.3125;
    d4append_start(docs, 0);
    d4blank(docs);
    f4assign_long(D("TYV"), kind);
    char number[24];
    std::snprintf(number, sizeof number, "FV/%ld/2025", d);
    f4assign(D("NRV"), number);
    f4assign(D("DAV"), date);
    f4assign(D("DZK"), date);
    f4assign(D("NA1"), "Hurtownia");
    f4assign(D("MIA"), "Warszawa");
    f4assign(D("NIP"), "5260250274");
    f4assign(D("PLA"), "PRZELEW");
    f4assign_long(D("REC"), d);
    d4append(docs);
    for (long j = 0; j < perDocument && (d - 1) * perDocument + j < positions; ++j) {
      long i = (d - 1) * perDocument + j;
      double net = static_cast<double>(i % 991) + 0.61;
      d4append_start(items, 0);
      d4blank(items);
      f4assign_long(P("TYV"), kind);
      f4assign(P("NRV"), number);
      f4assign(P("DAV"), date);
      f4assign_long(P("VAT"), kRates[i % 10]);
      f4assign_double(P("VAS"), 23);
      char code[2] = {kCodes[i % 10], 0};
      f4assign(P("CZO"), code);
      f4assign_long(P("TYS"), 1 + i % 3);
      f4assign_long(P("TYZ"), 1 + i % 4);
      f4assign_long(P("TYW"), 1 + i % 8);
      f4assign_double(P("WAN"), net);
      f4assign_double(P("WAV"), net * 0.23);
      f4assign_double(P("WAB"), net * 1.23);
      f4assign_double(P("KRN"), kind == 3 ? -net : 0);
      f4assign_double(P("KRV"), kind == 3 ? -net * 0.23 : 0);
      f4assign_double(P("KVA"), rate);
      f4assign_long(P("REK"), d);
      f4assign_long(P("REC"), i + 1);
      d4append(items);
    }
  }
  d4flush(docs);
  d4flush(items);
}

}  // namespace

int main(int argc, char** argv) {
  const long positions = argc > 1 ? std::atol(argv[1]) : 100000;
  const long perDocument = argc > 2 ? std::atol(argv[2]) : 4;
  if (positions < 1 || perDocument < 1) {
    std::fprintf(stderr, "purchase_sheet_bench: bad sizes\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qps", kYear);
  ActiveInstance = &VatModuleResources;
  EnvAddRcsObj(ModuleTable, kMsgClassActive);
  RegisterOptions = {};
  if (OpenPurchaseItemsTable(0, 0) != 0 || OpenPurchasesTable(0, 0) != 0) {
    std::fprintf(stderr, "purchase_sheet_bench: the tables do not open\n");
    return 1;
  }
  Clock::time_point t0 = Clock::now();
  Fill(positions, perDocument);
  std::printf("%ld positions (%ld to a document) written in %.1f s\n", positions, perDocument, Seconds(t0));

  DbfTable* items = PurchaseItemsBinding.table;
  t0 = Clock::now();
  ReadCount reads;
  if (CreatePurchaseSheetTable() != 0) {
    std::fprintf(stderr, "purchase_sheet_bench: the sheet cannot be created\n");
    return 1;
  }
  d4tag_select(items, PurchaseItemsBinding.tags[1]);
  TableScan scan{};
  x4init(&scan, items, nullptr, 0);
  int rc = FillPurchaseRegisterSheet(&scan, true);
  long rows = PurchaseSheetBinding.table ? d4reccount(PurchaseSheetBinding.table) : 0;
  double buildMs = Ms(t0);
  const double buildReads = reads.PerRow(positions);
  t0 = Clock::now();
  DropPurchaseSheetTable();
  std::printf("sheet of %ld rows built in %10.1f ms %6.1f reads/position (result %d), dropped in %.1f ms\n", rows,
              buildMs, buildReads, rc, Ms(t0));
  PrintPeak("peak memory:");
  StopFirm(firm);
  return rc == 0 ? 0 : 1;
}
