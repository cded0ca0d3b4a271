// " Korekty koszt " of the VAT module over four large years and the
// preparation of a large VAT-OSS month.  The purchase registers of the
// working year 2024 and the three years before (each document of two
// positions in two ledger columns, entered into the book, with its payment
// date) and the cash book with their payments: the menu item rebuilds the
// cost-corrections register and shows it (left with Esc).  Then a month of
// OSS sales (delivery type 4, four buyer countries): the month of the
// VAT-OSS register prepared from it, once into an empty month and once over
// the rows of the first run, and then the month's rows deleted alone.  Run
// by hand:
//   vat_corrections_oss_bench [purchase documents=20000] [cash rows=80000] [OSS positions=20000]
// The purchase documents are spread evenly over the four years; document k
// is paid by k % 9 rows of a tenth of its gross every 30 days from its
// payment date on (the first ones in time, the later ones late), as many as
// the cash rows asked for allow.  The OSS positions are four to a document.
// Prints the time and the peak memory of each step.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/vat/sales_rows.h"
#include "common/decl/decl_tables.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "modules/vat/documents/costs/cost_corrections.h"
#include "modules/vat/documents/oss/oss_prepare.h"
#include "platform/console.h"

namespace {

using namespace benchsupport;

constexpr int kWorkingYear = 2024, kYears = 4, kOssMonth = 3, kOssPerDocument = 4;
constexpr const char* kNip = "5260250274";

// COUNT purchases of YEAR, numbered from FIRST, each of two positions (goods
// and incidental costs) posted to the book.
void FillPurchases(int year, long count, long first, std::vector<Doc>* docs) {
  DbfTable* t = PurchasesBinding.table;
  DbfTable* items = PurchaseItemsBinding.table;
  char issued[9], due[9];
  for (long i = 0; i < count; ++i) {
    const long k = first + i;
    const long issueDay = k % 300, dueDay = issueDay + 14 + k % 30;
    DateAfter(year, issueDay, issued);
    DateAfter(year, dueDay, due);
    const double nets[2] = {50.0 + static_cast<double>(k % 613), 10.0 + static_cast<double>(k % 37)};
    double gross = 0;
    for (double n : nets) gross += n + ROUND(n * 0.23, 2);
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(F(PurchasesBinding, "TYV"), 1);
    f4assign_long(F(PurchasesBinding, "STM"), 1);
    f4assign(F(PurchasesBinding, "NRV"), ("FZ/" + std::to_string(k)).c_str());
    f4assign(F(PurchasesBinding, "NA1"), "Dostawca S.A.");
    f4assign(F(PurchasesBinding, "NIP"), kNip);
    f4assign(F(PurchasesBinding, "DAM"), issued);
    f4assign(F(PurchasesBinding, "DAV"), issued);
    f4assign(F(PurchasesBinding, "DZA"), issued);
    f4assign(F(PurchasesBinding, "DPL"), due);
    f4assign_double(F(PurchasesBinding, "BRU"), gross);
    f4assign_double(F(PurchasesBinding, "KVA"), 1.0);
    f4assign_double(F(PurchasesBinding, "KKS"), 1.0);
    f4assign_long(F(PurchasesBinding, "LPO"), i + 1);
    d4append(t);
    const long record = d4recno(t);
    f4assign_long(F(PurchasesBinding, "REC"), record);
    d4write(t, record);
    for (int p = 0; p < 2; ++p) {
      const double net = nets[p], vat = ROUND(net * 0.23, 2);
      d4append_start(items, 0);
      d4blank(items);
      f4assign_long(F(PurchaseItemsBinding, "TYV"), 1);
      f4assign_long(F(PurchaseItemsBinding, "STM"), 1);
      f4assign_long(F(PurchaseItemsBinding, "VAT"), 1);
      f4assign_double(F(PurchaseItemsBinding, "VAS"), 23);
      f4assign(F(PurchaseItemsBinding, "CZO"), "1");
      f4assign_long(F(PurchaseItemsBinding, "TYS"), 1);
      f4assign_long(F(PurchaseItemsBinding, "TYZ"), 1);
      f4assign_long(F(PurchaseItemsBinding, "TYW"), p + 1);
      f4assign_double(F(PurchaseItemsBinding, "ILO"), 1);
      f4assign_double(F(PurchaseItemsBinding, "WAN"), net);
      f4assign_double(F(PurchaseItemsBinding, "WAV"), vat);
      f4assign_double(F(PurchaseItemsBinding, "WAB"), net + vat);
      f4assign_double(F(PurchaseItemsBinding, "KVA"), 1.0);
      f4assign(F(PurchaseItemsBinding, "DAV"), issued);
      f4assign_long(F(PurchaseItemsBinding, "REK"), record);
      f4assign_long(F(PurchaseItemsBinding, "REC"), d4reccount(items) + 1);
      d4append(items);
    }
    docs->push_back({record, year, dueDay, gross});
  }
  d4flush(t);
  d4flush(items);
}

// Document k paid by k % 9 rows of a tenth of its gross, every 30 days
// from its payment date on; at most `rows` rows.  The rows written.
long FillCash(const std::vector<Doc>& purchases, long rows) {
  DbfTable* t = CashBookBinding.table;
  long written = 0;
  char date[9];
  for (std::size_t k = 0; k < purchases.size() && written < rows; ++k) {
    const Doc& d = purchases[k];
    for (std::size_t j = 0; j < k % 9 && written < rows; ++j, ++written) {
      DateAfter(d.year, d.dueDay + 30 * static_cast<long>(j), date);
      d4append_start(t, 0);
      d4blank(t);
      f4assign(F(CashBookBinding, "TYP"), "2");
      f4assign_long(F(CashBookBinding, "TYZ"), 2);
      f4assign_long(F(CashBookBinding, "ROK"), d.year);
      f4assign_long(F(CashBookBinding, "REK"), d.record);
      f4assign(F(CashBookBinding, "DAT"), date);
      f4assign_double(F(CashBookBinding, "KWO"), -0.1 * d.gross);
      d4append(t);
    }
  }
  d4flush(t);
  return written;
}

// The OSS sales of the month: documents of `kOssPerDocument` positions to
// buyers of four countries, every tenth one a service.  The documents.
long FillOssMonth(long positions) {
  static const char* kCountries[] = {"NIEMCY", "FRANCJA", "HISZPANIA", "WŁOCHY"_cp};
  static const double kRates[] = {19, 20, 21, 22};
  DbfTable* docs = SalesBinding.table;
  DbfTable* items = SalesItemsBinding.table;
  auto D = [](const char* name) { return F(SalesBinding, name); };
  auto P = [](const char* name) { return F(SalesItemsBinding, name); };
  long item = 0, documents = 0;
  char date[9];
  while (item < positions) {
    const long doc = ++documents;
    DateOfDay(kWorkingYear, 59 + (doc - 1) % 31, date);  // March
    const int country = static_cast<int>(doc % 4);
    const double rate = kRates[country];
    double net = 0, vat = 0;
    for (int i = 0; i < kOssPerDocument && item < positions; ++i) {
      ++item;
      const double amount = static_cast<double>(item % 997) + 0.25, value = ROUND(amount * rate / 100, 2);
      d4append_start(items, 0);
      d4blank(items);
      f4assign_long(P("TYV"), 1);
      f4assign_long(P("NRV"), doc);
      f4assign(P("DAV"), date);
      f4assign(P("DAW"), date);
      f4assign(P("STM"), "4");
      f4assign(P("NA1"), "towar wysyłkowy"_cp);
      f4assign(P("AKC"), item % 10 == 0 ? "2" : "1");
      f4assign_double(P("ILO"), 1);
      f4assign_double(P("CNB"), amount);
      f4assign_double(P("CNR"), amount);
      f4assign_double(P("WNE"), amount);
      f4assign_long(P("VAT"), 1);
      f4assign_double(P("VAS"), rate);
      f4assign_double(P("WAV"), value);
      f4assign_double(P("WAB"), amount + value);
      f4assign_long(P("TYP"), 1);
      f4assign_long(P("REK"), doc);
      f4assign_long(P("REC"), item);
      f4assign(P("WAL"), "EUR");
      f4assign_double(P("KVA"), 4.3);
      f4assign_double(P("KKS"), 4.3);
      d4append(items);
      net += amount;
      vat += value;
    }
    d4append_start(docs, 0);
    d4blank(docs);
    f4assign_long(D("TYV"), 1);
    f4assign(D("STM"), "4");
    f4assign_long(D("NRV"), doc);
    f4assign(D("DAW"), date);
    f4assign(D("DAS"), date);
    f4assign(D("DAV"), date);
    f4assign(D("NA1"), (std::string("Kupujący "_cp) + std::to_string(doc % 500)).c_str());
    f4assign(D("KRA"), kCountries[country]);
    f4assign(D("MIA"), "Miasto");
    f4assign(D("ULI"), "Ulica 1");
    f4assign(D("KOP"), "10115");
    f4assign_double(D("NET"), net);
    f4assign_double(D("VAT"), vat);
    f4assign_double(D("BRU"), net + vat);
    f4assign_long(D("TRY"), 1);
    f4assign(D("WAL"), "EUR");
    f4assign_double(D("KVA"), 4.3);
    f4assign_double(D("KKS"), 4.3);
    f4assign_long(D("REC"), doc);
    d4append(docs);
  }
  d4flush(docs);
  d4flush(items);
  return documents;
}

// The record count of a closed table from its file's header; -1 without
// the file.
long RecordsInFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[8] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return -1;
  return static_cast<long>(head[4] | head[5] << 8 | head[6] << 16 | static_cast<unsigned long>(head[7]) << 24);
}

// Esc for every window the measured work may still wait on.
void QueueEscapes(int count) {
  for (int i = 0; i < count; ++i) platform::HeadlessQueueKey(kKeyEsc);
}

}  // namespace

int main(int argc, char** argv) {
  const long purchaseDocs = argc > 1 ? std::atol(argv[1]) : 20000;
  const long cashRows = argc > 2 ? std::atol(argv[2]) : 80000;
  const long ossPositions = argc > 3 ? std::atol(argv[3]) : 20000;
  if (purchaseDocs < kYears || cashRows < 0 || ossPositions < 1) {
    std::fprintf(stderr, "vat_corrections_oss_bench: too few documents or positions\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qco", kWorkingYear);
  PrepareJpkFirm(firm, kWorkingYear);
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  MainOptions.vatRates[0] = 23;
  MainOptions.vatRates[1] = 8;
  MainOptions.vatRates[2] = 5;
  MainOptions.vatRates[3] = 7;
  if (!OpenSalesRegisterTables("vat_corrections_oss_bench")) return 1;
  if (SaveRegisterOptions() != 0) {
    std::fprintf(stderr, "the register options cannot be saved\n");
    return 1;
  }
  d4close_all(firm.s);
  firm.s->exclusive = 0;

  // The purchase registers of the four years and the cash book, filled as
  // one station would (shared, not exclusive).
  std::vector<Doc> purchases;
  Clock::time_point start = Clock::now();
  for (int y = kWorkingYear - kYears + 1; y <= kWorkingYear; ++y) {
    const int n = y - (kWorkingYear - kYears + 1);
    if (OpenPurchasesTable(y, 0) != 0 || OpenPurchaseItemsTable(y, 0) != 0) {
      std::fprintf(stderr, "the purchase registers of %d cannot be opened\n", y);
      return 1;
    }
    FillPurchases(y, purchaseDocs / kYears, n * (purchaseDocs / kYears), &purchases);
    d4close_all(firm.s);
  }
  if (OpenCashBookTable(0) != 0) {
    std::fprintf(stderr, "the cash book cannot be opened\n");
    return 1;
  }
  const long paid = FillCash(purchases, cashRows);
  d4close_all(firm.s);
  std::printf("filled in %.1f s: %zu purchase documents (%zu positions) in %d years, %ld cash-book rows\n",
              Seconds(start), purchases.size(), 2 * purchases.size(), kYears, paid);

  int rc = 0;
  for (const char* run : {"\" Korekty koszt \" rebuilt", "rebuilt again over its rows"}) {
    const long peakBefore = PeakKb();
    const int before = g_messages;
    QueueEscapes(4);
    start = Clock::now();
    const int item = CostCorrectionsMenuItem(0);
    const double ms = Ms(start);
    platform::HeadlessClearScript();
    const long rows = RecordsInFile(firm.top / "firm" / "Q5KORE.DBF");
    d4close_all(firm.s);
    std::printf("%-30s %8.0f ms (result %d, %d messages), %ld rows; peak memory %ld kB before, %ld kB after\n",
                run, ms, item, g_messages - before, rows, peakBefore, PeakKb());
    if (item != 0 || rows <= 0) rc = 1;
  }

  // The OSS month in the sales register of the working year.
  start = Clock::now();
  if (OpenSalesItemsTable(0, 0, 1) != 0 || OpenSalesTable(0, 0, 1) != 0) {
    std::fprintf(stderr, "the sales register cannot be opened\n");
    return 1;
  }
  const long documents = FillOssMonth(ossPositions);
  std::printf("filled in %.1f s: %ld OSS sales documents with %ld positions in month %d\n", Seconds(start),
              documents, ossPositions, kOssMonth);
  if (OpenTaxpayerTable() != 0 || OpenOssTable(0) != 0 || !OssBinding.table) {
    std::fprintf(stderr, "the VAT-OSS register cannot be opened\n");
    return 1;
  }
  for (const char* run : {"the OSS month prepared", "prepared again over its rows"}) {
    const long peakBefore = PeakKb();
    const int before = g_messages;
    QueueEscapes(4);
    start = Clock::now();
    const ReadCount reads;
    // Under the locks the register's " Dopisz " takes before it prepares.
    WholeTableLocks locks({SalesBinding.table, SalesItemsBinding.table, OssBinding.table});
    const int prepared = locks.ok() ? PrepareOssMonth(kOssMonth) : -1;
    const double ms = Ms(start);
    platform::HeadlessClearScript();
    const long rows = static_cast<long>(d4reccount(OssBinding.table));
    std::printf("%-30s %8.0f ms %7.1f reads/row (result %d, %d messages), %ld rows; peak memory %ld kB before, %ld kB after\n",
                run, ms, reads.PerRow(rows), prepared, g_messages - before, rows, peakBefore, PeakKb());
    if (prepared != 0) rc = 1;
  }
  // The deletion the second preparation began with, on its own (taking the
  // lock itself).
  {
    const long peakBefore = PeakKb();
    const long rows = static_cast<long>(d4reccount(OssBinding.table));
    start = Clock::now();
    const ReadCount reads;
    const int deleted = DeleteOssMonth(kOssMonth);
    const double ms = Ms(start);
    std::printf("%-30s %8.0f ms %7.1f reads/row (result %d), %ld rows, %ld left; peak memory %ld kB before, %ld kB after\n",
                "the OSS month's rows deleted", ms, reads.PerRow(rows), deleted, rows,
                static_cast<long>(d4reccount(OssBinding.table)), peakBefore, PeakKb());
    if (deleted != 0) rc = 1;
  }
  PrintPeak("peak memory:");
  CloseHeadlessScreen();
  StopFirm(firm);
  return rc;
}
