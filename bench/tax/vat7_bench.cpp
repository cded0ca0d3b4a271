// " Oblicz " of a quarterly VAT-7K over large registers: the nine register
// tables opened and locked, the purchase, sales and auxiliary sales scans
// of the quarter's three months and the settlement, as the entry window
// runs them.  Run by hand:
//   vat7_bench [sales positions=100000] [purchase positions=50000]
// The positions lie in the quarter's months, a tenth of them in the months
// around it.  Prints the time of the computation and the peak memory.
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/returns/vat/vat7_variants.h"
#include "modules/tax/vat/vat7_compute.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

using namespace benchsupport;

// Day i of the positions: the quarter (January to March) and, one in ten,
// December before it or April after it.
void DateOf(int year, long i, char out[9]) {
  // The digits of i pick the month: in year 2019, i = 9 gives 20181210 and i = 19 gives 20190410.
  // The size 9 is eight digits and the terminating null.
  if (i % 10 == 9) {
    std::snprintf(out, 9, "%04d%02d%02d", i % 20 == 9 ? year - 1 : year, i % 20 == 9 ? 12 : 4, 10);
    return;
  }
  // The first quarter of 2019 has 31 + 28 + 31 = 90 days, so the remainder spreads the rows evenly
  // over it. A leap year would have 91.
  DateOfDay(year, i % 90, out);
}

// Writes a document header before each run of five positions. doc is raised before use, so
// numbering starts at 1, and a last run shorter than five still has its header.
void FillSales(int year, long positions) {
  DbfTable* docs = SalesBinding.table;
  DbfTable* items = SalesItemsBinding.table;
  static const int kRates[] = {1, 2, 8, 4, 1, 1, 3, 1, 2, 1};
  long doc = 0;
  char date[9];
  for (long i = 0; i < positions; ++i) {
    // Rounding i down to a multiple of five gives a document and its positions one date: positions
    // 5 to 9 all use day 5.
    DateOf(year, i - i % 5, date);
    if (i % 5 == 0) {
      d4append_start(docs, 0);
      d4blank(docs);
      ++doc;
      f4assign_long(F(SalesBinding, "TYV"), doc % 13 == 0 ? 9 : 1);
      f4assign(F(SalesBinding, "SDR"), "1");
      f4assign(F(SalesBinding, "STM"), "1");
      f4assign_long(F(SalesBinding, "NRV"), doc);
      f4assign_long(F(SalesBinding, "REC"), doc);
      f4assign(F(SalesBinding, "DAV"), date);
      d4append(docs);
    }
    d4append_start(items, 0);
    d4blank(items);
    const int rate = kRates[i % 10];
    // Runs from 0.37 to 996.37, so no position has a zero amount.
    const double net = static_cast<double>(i % 997) + 0.37;
    f4assign_long(F(SalesItemsBinding, "TYV"), 1);
    // Repeats the REC of the header appended last, which ties the position to its document.
    f4assign_long(F(SalesItemsBinding, "REK"), doc);
    f4assign_long(F(SalesItemsBinding, "NRV"), doc);
    f4assign_long(F(SalesItemsBinding, "VAT"), rate);
    f4assign(F(SalesItemsBinding, "STM"), "1");
    f4assign(F(SalesItemsBinding, "CSS"), "T");
    f4assign_double(F(SalesItemsBinding, "WNE"), net);
    f4assign_double(F(SalesItemsBinding, "WAV"), net * 0.23);
    f4assign_double(F(SalesItemsBinding, "WAB"), net * 1.23);
    f4assign_double(F(SalesItemsBinding, "KVA"), 1.0);
    f4assign(F(SalesItemsBinding, "DAV"), date);
    f4assign_long(F(SalesItemsBinding, "REC"), i + 1);
    d4append(items);
  }
  d4flush(docs);
  d4flush(items);
}

// Adds position rows only, with no purchase document rows. Each position takes its own date, so
// positions sharing a REK can fall on different days.
void FillPurchases(int year, long positions) {
  DbfTable* items = PurchaseItemsBinding.table;
  char date[9];
  for (long i = 0; i < positions; ++i) {
    DateOf(year, i, date);
    d4append_start(items, 0);
    d4blank(items);
    const double net = static_cast<double>(i % 613) + 0.11;
    f4assign_long(F(PurchaseItemsBinding, "TYV"), 1);
    f4assign_long(F(PurchaseItemsBinding, "STM"), 1);
    f4assign_long(F(PurchaseItemsBinding, "VAT"), 1);
    f4assign_double(F(PurchaseItemsBinding, "VAS"), 23);
    f4assign(F(PurchaseItemsBinding, "CZO"), "1");
    // The cycles of 4, 7 and 3 have no common factor, so all eight combinations of TYS, TYZ and
    // TYW occur within 84 positions.
    f4assign_long(F(PurchaseItemsBinding, "TYS"), i % 4 == 0 ? 2 : 1);
    f4assign_long(F(PurchaseItemsBinding, "TYZ"), i % 7 == 0 ? 2 : 1);
    f4assign_long(F(PurchaseItemsBinding, "TYW"), i % 3 == 0 ? 1 : 5);
    f4assign_double(F(PurchaseItemsBinding, "WAN"), net);
    f4assign_double(F(PurchaseItemsBinding, "WAV"), net * 0.23);
    f4assign_double(F(PurchaseItemsBinding, "WAB"), net * 1.23);
    f4assign_double(F(PurchaseItemsBinding, "KVA"), 1.0);
    f4assign(F(PurchaseItemsBinding, "DAV"), date);
    // Four positions share a number: i = 0 to 3 give 1, i = 4 to 7 give 2.
    f4assign_long(F(PurchaseItemsBinding, "REK"), i / 4 + 1);
    f4assign_long(F(PurchaseItemsBinding, "REC"), i + 1);
    d4append(items);
  }
  d4flush(items);
}

}  // namespace

int main(int argc, char** argv) {
  // Text that atol cannot read gives 0, and the fill then adds no rows.
  const long salesRows = argc > 1 ? std::atol(argv[1]) : 100000;
  const long purchaseRows = argc > 2 ? std::atol(argv[2]) : 50000;
  const int year = 2019;
  BenchFirm firm = StartFirm(argv, "qv7", year);
  PrepareJpkFirm(firm, year);
  EngineSettings* s = firm.s;
  const double rates[4] = {23, 8, 5, 7};
  for (int i = 0; i < 4; ++i) MainOptions.vatRatesFrom2011[i] = MainOptions.vatRates[i] = rates[i];
  MainOptions.vatRate5 = 4;

  // The registers, filled as one station would (shared, not exclusive).
  s->exclusive = 0;
  // Of these nine tables only the sales documents, sales positions and purchase positions receive
  // rows.
  if (OpenSalesTable(year, 0, 1) != 0 || OpenSalesItemsTable(year, 0, 1) != 0 || OpenSalesTable(year, 0, 4) != 0 ||
      OpenSalesItemsTable(year, 0, 4) != 0 || OpenPurchasesTable(year, 0) != 0 ||
      OpenPurchaseItemsTable(year, 0) != 0 || OpenReceiptInvoicesTable(0) != 0 || OpenReceiptItemsTable(0) != 0 ||
      OpenReceiptsTable(0) != 0) {
    std::fprintf(stderr, "the registers cannot be opened\n");
    return 1;
  }
  Clock::time_point start = Clock::now();
  FillSales(year, salesRows);
  FillPurchases(year, purchaseRows);
  const double fill = Ms(start);
  // Closed here so that the timed run below has to open the registers itself.
  CloseVatRegisterTables();

  TaxOptions.vatDeclarationType = 2;
  // The computation and the amounts printed at the end use this binding, so it must stand on a
  // record first.
  if (OpenVatReturnsTable(&Vat7Returns(), 1, year, 2, 0) != 0 || d4go(Vat7Returns().table, 1) != 0) {
    std::fprintf(stderr, "the returns table cannot be opened\n");
    return 1;
  }
  Vat7ListState state{};
  state.action = kVat7Compute;
  state.kind = 2;
  state.quarterly = 1;
  state.period = 1;
  state.variant = SelectVatFormVariant(year, 1, 1);
  state.record = &Vat7Returns();

  // A process's peak never falls, so the later figure grows only if the computation needs more
  // than the fill already did.
  const long peakBefore = PeakKb();
  start = Clock::now();
  const ReadCount reads;
  const int opened = OpenVatRegisterTables();
  // This time is also part of totalMs: 40 ms here within a total of 900 leaves 860 for computing
  // and closing.
  const double openMs = Ms(start);
  if (opened == 0) {
    ComputeVat7Return(&state);
    CloseVatRegisterTables();
  }
  const double totalMs = Ms(start);
  const double o24 = Vat7Amount(&Vat7Returns(), vat7f::O(24)), o37 = Vat7Amount(&Vat7Returns(), vat7f::O(37));

  std::printf("registers filled in %.0f ms (%ld sales, %ld purchase positions)\n", fill, salesRows, purchaseRows);
  // The divisor counts positions, not sales document rows. O40 is read here, so the returns table
  // must still be open.
  std::printf("VAT-7K quarter 1 computed in %.1f ms, %.1f reads/row (opening and locking %.1f ms): O24 %.0f, O37 %.0f, O40 %.0f\n",
              totalMs, reads.PerRow(salesRows + purchaseRows), openMs, o24, o37, Vat7Amount(&Vat7Returns(), vat7f::O(40)));
  std::printf("peak memory (max RSS): %ld kB before the computation, %ld kB after\n", peakBefore, PeakKb());
  std::printf("messages shown: %d\n", g_messages);
  d4close(Vat7Returns().table);
  Vat7Returns().table = nullptr;
  StopFirm(firm);
  // Only a failed opening of the registers gives 1; the figures are printed even then.
  return opened == 0 ? 0 : 1;
}
