// " Oblicz " of the bad-debt relief corrections over four large years: the
// sales and purchase registers of the working year 2019 and the three years
// before, each document of one position with its due date, and the cash
// book with its payments; the computation locks the table and the
// registers, collects each document's payments and writes its rows.  Run
// by hand:
//   baddebt_bench [sales documents=20000] [purchase documents=20000] [cash rows=100000]
// The documents are spread evenly over the four years; document k is paid
// by k % 6 rows (before and after its bad-debt date), as many as the cash
// rows asked for allow.  Prints the time of a first computation and of a
// second one over the rows written by the first, the rows written and the
// peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "modules/tax/baddebt/baddebt_compute.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_scan.h"

namespace {

using namespace benchsupport;

constexpr int kWorkingYear = 2019, kYears = 4;
constexpr const char* kNip = "5260250274";

void FillSales(int year, long count, long first, std::vector<Doc>* docs) {
  DbfTable* t = SalesBinding.table;
  DbfTable* items = SalesItemsBinding.table;
  char issued[9], due[9];
  for (long i = 0; i < count; ++i) {
    const long k = first + i;
    const long issueDay = k % 300, dueDay = issueDay + 14 + k % 30;
    DateAfter(year, issueDay, issued);
    DateAfter(year, dueDay, due);
    const double net = 100.0 + static_cast<double>(k % 997), vat = net * 0.23;
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(F(SalesBinding, "TYV"), 1);
    f4assign(F(SalesBinding, "STM"), "1");
    f4assign(F(SalesBinding, "SDR"), "1");
    f4assign(F(SalesBinding, "PRE"), "FV");
    f4assign(F(SalesBinding, "OSM"), ("FV/" + std::to_string(k)).c_str());
    f4assign(F(SalesBinding, "NA1"), "Odbiorca Sp. z o.o.");
    f4assign(F(SalesBinding, "NIP"), kNip);
    f4assign(F(SalesBinding, "DAW"), issued);
    f4assign(F(SalesBinding, "DAV"), issued);
    f4assign(F(SalesBinding, "DPL"), due);
    f4assign_double(F(SalesBinding, "NET"), net);
    f4assign_double(F(SalesBinding, "VAT"), vat);
    f4assign_double(F(SalesBinding, "BRU"), net + vat);
    f4assign_double(F(SalesBinding, "KVA"), 1.0);
    d4append(t);
    const long record = d4recno(t);
    f4assign_long(F(SalesBinding, "REC"), record);
    d4write(t, record);
    d4append_start(items, 0);
    d4blank(items);
    f4assign_long(F(SalesItemsBinding, "TYV"), 1);
    f4assign_long(F(SalesItemsBinding, "VAT"), 1);
    f4assign_double(F(SalesItemsBinding, "VAS"), 23);
    f4assign(F(SalesItemsBinding, "STM"), "1");
    f4assign_double(F(SalesItemsBinding, "WNE"), net);
    f4assign_double(F(SalesItemsBinding, "WAV"), vat);
    f4assign_double(F(SalesItemsBinding, "WAB"), net + vat);
    f4assign_double(F(SalesItemsBinding, "KVA"), 1.0);
    f4assign(F(SalesItemsBinding, "DAV"), issued);
    f4assign_long(F(SalesItemsBinding, "REK"), record);
    d4append(items);
    docs->push_back({record, year, dueDay, net + vat});
  }
  d4flush(t);
  d4flush(items);
}

void FillPurchases(int year, long count, long first, std::vector<Doc>* docs) {
  DbfTable* t = PurchasesBinding.table;
  DbfTable* items = PurchaseItemsBinding.table;
  char issued[9], due[9];
  for (long i = 0; i < count; ++i) {
    const long k = first + i;
    const long issueDay = k % 300, dueDay = issueDay + 21 + k % 20;
    DateAfter(year, issueDay, issued);
    DateAfter(year, dueDay, due);
    const double net = 50.0 + static_cast<double>(k % 613), vat = net * 0.23;
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(F(PurchasesBinding, "TYV"), 1);
    f4assign_long(F(PurchasesBinding, "STM"), 1);
    f4assign(F(PurchasesBinding, "NRV"), ("FZ/" + std::to_string(k)).c_str());
    f4assign(F(PurchasesBinding, "NA1"), "Dostawca S.A.");
    f4assign(F(PurchasesBinding, "NIP"), kNip);
    f4assign(F(PurchasesBinding, "DAM"), issued);
    f4assign(F(PurchasesBinding, "DAV"), issued);
    f4assign(F(PurchasesBinding, "DPL"), due);
    f4assign_double(F(PurchasesBinding, "BRU"), net + vat);
    f4assign_double(F(PurchasesBinding, "KVA"), 1.0);
    d4append(t);
    const long record = d4recno(t);
    f4assign_long(F(PurchasesBinding, "REC"), record);
    d4write(t, record);
    d4append_start(items, 0);
    d4blank(items);
    f4assign_long(F(PurchaseItemsBinding, "TYV"), 1);
    f4assign_long(F(PurchaseItemsBinding, "STM"), 1);
    f4assign_long(F(PurchaseItemsBinding, "VAT"), 1);
    f4assign_double(F(PurchaseItemsBinding, "VAS"), 23);
    f4assign(F(PurchaseItemsBinding, "CZO"), "1");
    f4assign_long(F(PurchaseItemsBinding, "TYS"), 1);
    f4assign_long(F(PurchaseItemsBinding, "TYZ"), 1);
    f4assign_long(F(PurchaseItemsBinding, "TYW"), 1);
    f4assign_double(F(PurchaseItemsBinding, "WAN"), net);
    f4assign_double(F(PurchaseItemsBinding, "WAV"), vat);
    f4assign_double(F(PurchaseItemsBinding, "WAB"), net + vat);
    f4assign_double(F(PurchaseItemsBinding, "KVA"), 1.0);
    f4assign(F(PurchaseItemsBinding, "DAV"), issued);
    f4assign_long(F(PurchaseItemsBinding, "REK"), record);
    d4append(items);
    docs->push_back({record, year, dueDay, net + vat});
  }
  d4flush(t);
  d4flush(items);
}

// Document k paid by k % 6 rows of a tenth of its gross, every 40 days from
// its due date on (the first ones before its bad-debt date, the later ones
// after it); at most `rows` rows.  The rows written.
long FillCash(const std::vector<Doc>& sales, const std::vector<Doc>& purchases, long rows) {
  DbfTable* t = CashBookBinding.table;
  long written = 0;
  char date[9];
  for (const std::vector<Doc>* side : {&sales, &purchases}) {
    const int kind = side == &sales ? 1 : 2;
    for (std::size_t k = 0; k < side->size() && written < rows; ++k) {
      const Doc& d = (*side)[k];
      for (std::size_t j = 0; j < k % 6 && written < rows; ++j, ++written) {
        DateAfter(d.year, d.dueDay + 40 * static_cast<long>(j), date);
        d4append_start(t, 0);
        d4blank(t);
        f4assign(F(CashBookBinding, "TYP"), kind == 1 ? "1" : "2");
        f4assign_long(F(CashBookBinding, "TYZ"), kind);
        f4assign_long(F(CashBookBinding, "ROK"), d.year);
        f4assign_long(F(CashBookBinding, "REK"), d.record);
        f4assign(F(CashBookBinding, "DAT"), date);
        f4assign_double(F(CashBookBinding, "KWO"), (kind == 1 ? 0.1 : -0.1) * d.gross);
        d4append(t);
      }
    }
  }
  d4flush(t);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  const long salesDocs = argc > 1 ? std::atol(argv[1]) : 20000;
  const long purchaseDocs = argc > 2 ? std::atol(argv[2]) : 20000;
  const long cashRows = argc > 3 ? std::atol(argv[3]) : 100000;
  BenchFirm firm = StartFirm(argv, "qbd", kWorkingYear);
  PrepareJpkFirm(firm, kWorkingYear);
  EngineSettings* s = firm.s;
  const double rates[4] = {23, 8, 5, 7};
  for (int i = 0; i < 4; ++i) MainOptions.vatRatesFrom2011[i] = MainOptions.vatRates[i] = rates[i];
  MainOptions.vatRate5 = 4;
  TaxOptions.vatDeclarationType = 1;
  TaxOptions.unpaidDaysBefore20181003 = 150;
  TaxOptions.unpaidDays = 90;

  // The registers of the four years and the cash book, filled as one
  // station would (shared, not exclusive); each year's monthly returns with
  // the share of taxed sales, so that nobody is asked for it.
  s->exclusive = 0;
  std::vector<Doc> sales, purchases;
  Clock::time_point start = Clock::now();
  for (int y = kWorkingYear - kYears + 1; y <= kWorkingYear; ++y) {
    const int n = y - (kWorkingYear - kYears + 1);
    if (OpenSalesTable(y, 0, 1) != 0 || OpenSalesItemsTable(y, 0, 1) != 0 || OpenPurchasesTable(y, 0) != 0 ||
        OpenPurchaseItemsTable(y, 0) != 0) {
      std::fprintf(stderr, "the registers of %d cannot be opened\n", y);
      return 1;
    }
    FillSales(y, salesDocs / kYears, n * (salesDocs / kYears), &sales);
    FillPurchases(y, purchaseDocs / kYears, n * (purchaseDocs / kYears), &purchases);
    CloseVatRegisterTables();
    VatReturnRecord returns{};
    if (OpenVatReturnsTable(&returns, 1, y, 1, 0) != 0 || d4go(returns.table, 1) != 0) {
      std::fprintf(stderr, "the returns of %d cannot be opened\n", y);
      return 1;
    }
    SetVat7Amount(&returns, vat7f::L(1), 100);
    d4write(returns.table, 1);
    d4close(returns.table);
  }
  if (OpenCashBookTable(0) != 0) {
    std::fprintf(stderr, "the cash book cannot be opened\n");
    return 1;
  }
  const long paid = FillCash(sales, purchases, cashRows);
  d4close(CashBookBinding.table);
  CashBookBinding.table = nullptr;
  const double fill = Ms(start);
  std::printf("filled in %.0f ms: %zu sales and %zu purchase documents in %d years, %ld cash-book rows\n", fill,
              sales.size(), purchases.size(), kYears, paid);

  if (OpenBadDebtReliefTable(1, 0) != 0) {
    std::fprintf(stderr, "the bad-debt table cannot be opened\n");
    return 1;
  }
  int rc = 0;
  for (const char* run : {"first computation", "computed again over its rows"}) {
    const long peakBefore = PeakKb();
    BadDebtListState state;
    start = Clock::now();
    const ReadCount reads;
    rc = ComputeBadDebtCorrections(&state);
    const double ms = Ms(start);
    const long rows = static_cast<long>(d4reccount(BadDebtReliefBinding.table));
    std::printf("%s: %.0f ms, %.1f reads/row (result %d), %ld rows in the table; peak memory %ld kB before, %ld kB after\n",
                run, ms, reads.PerRow(rows), rc, rows, peakBefore, PeakKb());
    if (rc != 0) break;
  }
  std::printf("messages shown: %d\n", g_messages);
  StopFirm(firm);
  return rc == 0 ? 0 : 1;
}
