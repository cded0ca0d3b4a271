// The VAT declaration sums over large registers: sales positions read
// through the engine, each with its document, into AddSalesItemToDeclSums,
// and purchase positions into AddPurchaseItemToVatSums, the way the VAT
// returns and the JPK files walk them.  Run by hand:
//   vat_sums_bench [sales positions=100000] [purchase positions=100000]
// Prints the time and rows per second of each walk and the peak memory of
// the process.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/purchase_vat_sums.h"
#include "common/vat/sales_vat_sums.h"
#include "common/vat/vat_decl_sums.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"

namespace {

using namespace benchsupport;

// Five positions to a document; the kinds and rates vary as in a real
// register, every rate kind fitting its supply type.
void FillSales(long positions) {
  DbfTable* docs = SalesBinding.table;
  DbfTable* items = SalesItemsBinding.table;
  // The kind is picked by document and the rate by position, so with five positions each an odd
  // document takes the first five rates and an even one the last five. Document 3 (kind 3) gets 1,
  // 2, 8, 4, 1 and document 4 (kind 7) gets 12, 3, 1, 2, 1. Changing the five, or the order of
  // either table, breaks the pairing of rates with supply kinds.
  static const int kKinds[] = {1, 1, 1, 3, 7, 8, 9, 1, 5, 1};
  static const int kRates[] = {1, 2, 8, 4, 1, 12, 3, 1, 2, 1};
  long doc = 0;
  for (long i = 0; i < positions; ++i) {
    // The document is appended before its first position and counted from 1. Seven positions give
    // documents 1 and 2, the second with two positions.
    if (i % 5 == 0) {
      d4append_start(docs, 0);
      d4blank(docs);
      ++doc;
      int kind = kKinds[doc % 10];
      f4assign_long(F(SalesBinding, "TYV"), kind);
      f4assign_long(F(SalesBinding, "TYM"), kind == 3 ? 1 : 0);
      f4assign(F(SalesBinding, "SDR"), "1");
      f4assign(F(SalesBinding, "PRE"), "FV");
      f4assign_long(F(SalesBinding, "NRV"), doc);
      // The walks in main take REK of a position as a record number of this table, so the
      // documents must go into an empty table in the order of their numbers.
      f4assign_long(F(SalesBinding, "REC"), doc);
      d4append(docs);
    }
    d4append_start(items, 0);
    d4blank(items);
    int kind = kKinds[doc % 10];
    int rate = kRates[i % 10];
    // The net runs from 0.37 to 996.37 and starts again at position 997. As 997 shares no factor
    // with 10, each turn pairs the amounts with other rates.
    double net = static_cast<double>(i % 997) + 0.37;
    f4assign_long(F(SalesItemsBinding, "TYV"), kind);
    f4assign_long(F(SalesItemsBinding, "REK"), doc);
    f4assign(F(SalesItemsBinding, "PRE"), "FV");
    f4assign_long(F(SalesItemsBinding, "NRV"), doc);
    f4assign_long(F(SalesItemsBinding, "VAT"), rate);
    f4assign(F(SalesItemsBinding, "STM"), "1");
    f4assign(F(SalesItemsBinding, "CSS"), i % 7 ? "T" : "N");
    f4assign_double(F(SalesItemsBinding, "WNE"), net);
    f4assign_double(F(SalesItemsBinding, "WAV"), net * 0.23);
    f4assign_double(F(SalesItemsBinding, "WAB"), net * 1.23);
    // The condition groups as (kind == 3 && i % 2) ? 2 : rate. In document 3, positions 11 and 13
    // get 2, while 10, 12 and 14 keep their own 1, 8 and 1.
    f4assign_long(F(SalesItemsBinding, "KVAT"), kind == 3 && i % 2 ? 2 : rate);
    f4assign_double(F(SalesItemsBinding, "KWNE"), net + 1);
    f4assign_double(F(SalesItemsBinding, "KWAV"), (net + 1) * 0.08);
    f4assign_double(F(SalesItemsBinding, "KRN"), 1);
    f4assign_double(F(SalesItemsBinding, "KRV"), 0.23);
    // Positions 0, 11, 22 and so on carry a rate other than 1, so the sums also pass through
    // amounts with a foreign exchange rate.
    f4assign_double(F(SalesItemsBinding, "KVA"), i % 11 ? 1.0 : 4.2876);
    f4assign_long(F(SalesItemsBinding, "REC"), i + 1);
    d4append(items);
  }
  d4flush(docs);
  d4flush(items);
}

void FillPurchases(long positions) {
  DbfTable* items = PurchaseItemsBinding.table;
  static const int kKinds[] = {1, 1, 3, 6, 1, 5, 1, 2, 1, 1};
  static const int kTypes[] = {1, 2, 1, 3, 1, 4, 8, 1, 13, 5};
  static const char kCodes[] = "1141291111";
  for (long i = 0; i < positions; ++i) {
    d4append_start(items, 0);
    d4blank(items);
    double net = static_cast<double>(i % 991) + 0.61;
    f4assign_long(F(PurchaseItemsBinding, "TYV"), kKinds[i % 10]);
    // VAT and VAS test the same i % 9 and must stay in step: kind 2 goes with 8 and kind 1 with
    // 23, as the first two rates set in main.
    f4assign_long(F(PurchaseItemsBinding, "VAT"), i % 9 ? 1 : 2);
    f4assign_double(F(PurchaseItemsBinding, "VAS"), i % 9 ? 23 : 8);
    // The type moves on once in ten positions while the kind changes at each one, so a hundred
    // positions meet every pairing of the two tables. Position 25 has type 1 (index 2) and kind 5
    // (index 5).
    f4assign_long(F(PurchaseItemsBinding, "STM"), kTypes[(i / 10) % 10]);
    char code[2] = {kCodes[i % 10], 0};
    f4assign(F(PurchaseItemsBinding, "CZO"), code);
    f4assign_long(F(PurchaseItemsBinding, "TYS"), 1 + i % 3);
    f4assign_long(F(PurchaseItemsBinding, "TYZ"), 1 + i % 4);
    f4assign_long(F(PurchaseItemsBinding, "TYW"), 1 + i % 8);
    f4assign(F(PurchaseItemsBinding, "CET"), "N");
    f4assign_double(F(PurchaseItemsBinding, "WAN"), net);
    f4assign_double(F(PurchaseItemsBinding, "WAV"), net * 0.23);
    f4assign_double(F(PurchaseItemsBinding, "WAB"), net * 1.23);
    f4assign_double(F(PurchaseItemsBinding, "KRN"), -1);
    f4assign_double(F(PurchaseItemsBinding, "KRV"), -0.23);
    f4assign_double(F(PurchaseItemsBinding, "KVA"), i % 13 ? 1.0 : 4.3125);
    // Four positions share a document number, though no purchase document is written: the purchase
    // walks read the positions alone.
    f4assign_long(F(PurchaseItemsBinding, "REK"), i / 4 + 1);
    f4assign_long(F(PurchaseItemsBinding, "REC"), i + 1);
    d4append(items);
  }
  d4flush(items);
}

}  // namespace

int main(int argc, char** argv) {
  const long salesRows = argc > 1 ? std::atol(argv[1]) : 100000;
  const long purchaseRows = argc > 2 ? std::atol(argv[2]) : 100000;
  const int year = 2025;
  BenchFirm firm = StartFirm(argv, "qvs", year);
  EngineSettings* s = firm.s;
  s->exclusive = 1;
  const double rates[4] = {23, 8, 5, 7};
  // Both rate tables get the same values, so the rates do not depend on which of the two a
  // calculation reads.
  for (int i = 0; i < 4; ++i) MainOptions.vatRatesFrom2011[i] = MainOptions.vatRates[i] = rates[i];
  MainOptions.vatRate5 = 4;

  if (OpenSalesTable(year, 0, 1) != 0 || OpenSalesItemsTable(year, 0, 1) != 0 ||
      OpenPurchaseItemsTable(year, 0) != 0) {
    std::fprintf(stderr, "the registers cannot be opened\n");
    return 1;
  }
  Clock::time_point start = Clock::now();
  FillSales(salesRows);
  FillPurchases(purchaseRows);
  const double fill = Ms(start);

  // The walks alone, for comparison: the engine's share of the times below.
  DbfTable* items = SalesItemsBinding.table;
  // The field is looked up once for both sales walks; f4long then reads it from whatever record
  // the positions table stands on.
  DbfField* rek = F(SalesItemsBinding, "REK");
  start = Clock::now();
  ReadCount reads;
  // This loop moves through both tables just as the summed walk does, so the difference between
  // the two times is the cost of the summing. A document that cannot be reached ends it.
  for (int rc = d4top(items); rc == 0 && !d4eof(items); rc = d4skip(items, 1))
    if (d4go(SalesBinding.table, static_cast<int32_t>(f4long(rek))) != 0) break;
  const double salesWalkMs = Ms(start);
  const double salesWalkReads = reads.PerRow(salesRows);
  DbfTable* bought = PurchaseItemsBinding.table;
  start = Clock::now();
  reads.Restart();
  // The body is empty because the loop's own d4skip is the work being timed.
  for (int rc = d4top(bought); rc == 0 && !d4eof(bought); rc = d4skip(bought, 1)) {
  }
  const double purchasesWalkMs = Ms(start);
  const double purchasesWalkReads = reads.PerRow(purchaseRows);

  // The sales: each position with its document, in file order.
  VatDeclSums sales{};
  long salesDone = 0;
  start = Clock::now();
  reads.Restart();
  for (int rc = d4top(items); rc == 0 && !d4eof(items); rc = d4skip(items, 1)) {
    // The summing call gets no record number, so both tables must stand on the right records
    // before it. A failed d4go leaves the loop before the position is counted.
    if (d4go(SalesBinding.table, static_cast<int32_t>(f4long(rek))) != 0) break;
    AddSalesItemToDeclSums(&sales, 0, 1, 0, 1.0);
    ++salesDone;
  }
  const double salesMs = Ms(start);
  const double salesReads = reads.PerRow(salesDone);

  VatDeclSums purchases{};
  long purchasesDone = 0;
  start = Clock::now();
  reads.Restart();
  for (int rc = d4top(bought); rc == 0 && !d4eof(bought); rc = d4skip(bought, 1)) {
    AddPurchaseItemToVatSums(&purchases, 1.0, 0);
    ++purchasesDone;
  }
  const double purchasesMs = Ms(start);
  const double purchasesReads = reads.PerRow(purchasesDone);

  std::printf("registers filled in %.0f ms\n", fill);
  std::printf(
      "sales:     %7ld positions in %8.1f ms, %9.0f rows/s %5.1f reads/row (basicNet %.2f, structureNet %.2f)\n",
      salesDone, salesMs, salesDone / (salesMs / 1000.0), salesReads, sales.basicNet, sales.structureNet);
  std::printf(
      "purchases: %7ld positions in %8.1f ms, %9.0f rows/s %5.1f reads/row (otherForTaxedVat %.2f, wntNet %.2f)\n",
      purchasesDone, purchasesMs, purchasesDone / (purchasesMs / 1000.0), purchasesReads, purchases.otherForTaxedVat,
      purchases.wntNet);
  std::printf("the walks alone: sales %.1f ms %.1f reads/row, purchases %.1f ms %.1f reads/row\n", salesWalkMs,
              salesWalkReads, purchasesWalkMs, purchasesWalkReads);
  PrintPeak("peak memory (max RSS): ");
  StopFirm(firm);
  // A walk that stopped early has counted fewer rows than were asked for, and the exit code 1
  // tells a script so.
  return salesDone == salesRows && purchasesDone == purchaseRows ? 0 : 1;
}
