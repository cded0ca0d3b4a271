// The VAT lists' totals over a large year from 2024: " Suma " of the sales
// positions list, " Rejestr " of it (printed to the spool folder), " Suma "
// of the purchase positions list, and the summaries " Suma " of the sales
// and of the purchase register (the pages of the years from 2024), each
// run through the screens with its keys queued as a user presses them.
// Each register or list is also opened and left alone, so that the time of
// the work itself shows.  Run by hand:
//   vat_year_totals_bench [sales positions=100000] [purchase positions=50000]
// Prints the time and the peak memory after each step.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "bench/bench_support.h"
#include "bench/vat/purchase_rows.h"
#include "bench/vat/sales_rows.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/sales/sales_register.h"
#include "platform/console.h"

namespace {

using namespace benchsupport;

constexpr int kYear = 2025;

DbfField* P(const char* name) { return BoundField(&PurchaseItemsBinding, name); }

// Purchase documents of four positions over the year's days: invoices,
// small taxpayers' invoices, VAT RR invoices and corrections, the rate
// kinds and the kinds of purchase varying.
void AppendPurchaseYear(long positions) {
  DbfTable* docs = PurchasesBinding.table;
  DbfTable* items = PurchaseItemsBinding.table;
  static const int kKinds[] = {1, 1, 3, 6, 1, 5, 1, 1, 1, 6};
  static const int kRates[] = {1, 1, 2, 4, 1, 3, 1, 7, 1, 8};
  const long documents = (positions + 3) / 4;
  long item = 0;
  for (long doc = 1; doc <= documents; ++doc) {
    const int kind = kKinds[doc % 10];
    char date[9];
    DateOfDay(kYear, (doc - 1) * 365 / documents, date);
    const std::string number = "FZ/" + std::to_string(doc);
    double net = 0, vat = 0;
    for (int j = 0; j < 4 && item < positions; ++j) {
      ++item;
      const double amount = static_cast<double>(item % 991) + 0.61;
      const double value = ROUND(amount * 0.23, 2);
      d4append_start(items, 0);
      d4blank(items);
      f4assign_long(P("TYV"), kind);
      f4assign(P("NRV"), number.c_str());
      f4assign(P("DAV"), date);
      f4assign(P("NA1"), "towar");
      f4assign_double(P("ILO"), 1);
      f4assign_double(P("CEN"), amount);
      f4assign_double(P("WAN"), amount);
      f4assign_long(P("VAT"), kRates[item % 10]);
      f4assign_double(P("VAS"), 23);
      f4assign_double(P("WAV"), value);
      f4assign_double(P("WAB"), amount + value);
      f4assign_double(P("KRN"), kind == 3 ? -amount : 0);
      f4assign_double(P("KRV"), kind == 3 ? -value : 0);
      f4assign(P("CZO"), "1");
      f4assign_long(P("TYS"), 1 + item % 3);
      f4assign_long(P("TYZ"), 1 + item % 4);
      f4assign_long(P("TYW"), 1 + item % 8);
      f4assign_long(P("REK"), doc);
      f4assign_long(P("REC"), item);
      f4assign(P("WAL"), "PLN");
      f4assign_double(P("KVA"), 1);
      f4assign_double(P("KKS"), 1);
      d4append(items);
      net += amount;
      vat += value;
    }
    if (kind == 3)
      AppendPurchaseDocument(doc, kind, number, date, 0, 0, true, -net, -vat);
    else
      AppendPurchaseDocument(doc, kind, number, date, net, vat, true);
  }
  d4flush(docs);
  d4flush(items);
}

// A key pressed in a register and the virtual milliseconds it waits after
// the one before: the key after a printout waits until the pages are out,
// since a key pressed meanwhile asks whether to stop printing.
struct Press {
  Press(int k, int delay = 0) : key(k), delayMs(delay) {}
  int key, delayMs;
};
constexpr int kAfterPrint = 1000;

// The time of a register's run and the engine's reads meanwhile.
struct Step {
  double ms;
  int64_t reads;
};

// The register run over the keys (Esc after them).
Step Run(int (*reg)(), std::initializer_list<Press> keys) {
  for (const Press& p : keys) platform::HeadlessQueueKey(p.key, p.delayMs);
  platform::HeadlessQueueKey(kKeyEsc);
  auto t0 = Clock::now();
  const ReadCount count;
  reg();
  const Step step{Ms(t0), count.Reads()};
  platform::HeadlessClearScript();
  return step;
}

int Sales() { return RunSalesRegister(1); }

// A step's time, the time and the reads per position of ROWS of the work
// itself (less the register or list opened and left alone, `base`; none
// when not given) and the peak so far.
void Line(const char* what, Step step, long rows = 0, const Step* base = nullptr) {
  if (!base)
    std::printf("%-46s %9.1f ms,                                          peak %ld kB\n", what, step.ms, PeakKb());
  else
    std::printf("%-46s %9.1f ms (the work about %9.1f ms %6.1f reads/position), peak %ld kB\n", what, step.ms,
                step.ms - base->ms, static_cast<double>(step.reads - base->reads) / static_cast<double>(rows),
                PeakKb());
}

}  // namespace

int main(int argc, char** argv) {
  const long sales = argc > 1 ? std::atol(argv[1]) : 100000;
  const long purchases = argc > 2 ? std::atol(argv[2]) : 50000;
  if (sales < 4 || purchases < 1) {
    std::fprintf(stderr, "vat_year_totals_bench: bad sizes\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qyt", kYear);
  if (!OpenSalesRegisterTables("vat_year_totals_bench")) return 1;
  if (OpenAccountsTable(0) != 0 || OpenPurchaseItemsTable(0, 0) != 0 || OpenPurchasesTable(0, 0) != 0) {
    std::fprintf(stderr, "vat_year_totals_bench: the purchase tables do not open\n");
    return 1;
  }
  // A line wide enough for the register printouts.
  SpoolEveryPrint(firm, 1400, 1);
  auto t0 = Clock::now();
  AppendSalesYear(kYear, sales / 4, sales);
  AppendPurchaseYear(purchases);
  std::printf("%ld sales and %ld purchase positions written in %.1f s, peak %ld kB\n", sales, purchases,
              Seconds(t0), PeakKb());

  const Step salesOpen = Run(Sales, {});
  Line("the sales register opened and left:", salesOpen);
  Line("\" Suma \" of the sales register (summary):", Run(Sales, {'a', kKeyF2, kKeyEnter, kKeyEsc, kKeyEsc}), sales,
       &salesOpen);
  const Step salesList = Run(Sales, {'e', 'e', kKeyEsc});
  Line("the sales positions list opened and left:", salesList);
  // The filters as they are, no check of the documents, the page left.
  Line("\" Suma \" of the sales positions list:", Run(Sales, {'e', 'e', 'a', kKeyF2, kKeyEsc, kKeyEsc, kKeyEsc}),
       sales, &salesList);
  // The filters and the columns as they are, printed to the spool folder.
  Line("\" Rejestr \" of the sales positions list:",
       Run(Sales, {'e', 'e', 'r', 'r', kKeyF2, kKeyF2, {kKeyEsc, kAfterPrint}, kKeyEsc, kKeyEsc}), sales, &salesList);

  const Step purchaseOpen = Run(PurchaseRegister, {});
  Line("the purchase register opened and left:", purchaseOpen);
  Line("\" Suma \" of the purchase register (summary):",
       Run(PurchaseRegister, {'a', kKeyF2, kKeyEnter, kKeyEsc, kKeyEsc}), purchases, &purchaseOpen);
  const Step purchaseList = Run(PurchaseRegister, {'e', 'e', kKeyEsc});
  Line("the purchase positions list opened and left:", purchaseList);
  // The filters as they are, summed checking the documents, the VAT basis.
  Line("\" Suma \" of the purchase positions list:",
       Run(PurchaseRegister, {'e', 'e', 'a', kKeyF2, 't', kKeyEnter, kKeyEsc, kKeyEsc, kKeyEsc}), purchases,
       &purchaseList);

  std::error_code ec;
  long printed = 0;
  for (const auto& e : std::filesystem::directory_iterator(firm.top / "spool", ec))
    printed += static_cast<long>(e.file_size(ec));
  std::printf("printed to the spool folder: %ld bytes\n", printed);
  PrintPeak("peak memory:");
  EndSpooledPrints();
  CloseHeadlessScreen();
  StopFirm(firm);
  return 0;
}
