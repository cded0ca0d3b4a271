// The JPK files of the VAT registers over a large month: the JPK_VAT file of
// May 2019 from both sales registers and the purchase register, the JPK_FA
// (4) file of the sales register, and that file imported into an emptied
// register.  The menu handlers run as the user runs them, their dialogs
// answered on the headless console.  Run by hand:
//   jpk_files_bench [sales documents=100000] [positions=300000] [purchases=50000]
// Prints the time of each step with the engine's reads per document and the
// peak memory; fails (exit status 1) when a step wrote nothing or the import
// did not bring back every document and position of the file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "bench/vat/sales_rows.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "platform/console.h"
#include "platform/keys.h"

extern const ResourceDirectory MainResources;
extern const ResourceDirectory VatModuleResources;

namespace {

using namespace benchsupport;

int CommonTable() { return 1; }
int ModuleTable() { return 1; }

constexpr int kYear = 2019;

void DayOfMay(long i, char out[9]) { std::snprintf(out, 9, "201905%02ld", 1 + i % 31); }

void FillSales(long documents, long positions) {
  long item = 0;
  char date[9];
  for (long doc = 1; doc <= documents; ++doc) {
    const long count = positions / documents + (doc <= positions % documents ? 1 : 0);
    DayOfMay(doc, date);
    double net = 0, vat = 0;
    for (long i = 0; i < count; ++i) {
      ++item;
      const double amount = static_cast<double>(item % 997) + 0.25;
      const double value = ROUND(amount * 0.23, 2);
      AppendSalesPosition(doc, 1, date, item, 1, 23, amount, value, 0);
      net += amount;
      vat += value;
    }
    AppendSalesDocument(doc, 1, date, net, vat);
  }
  d4flush(SalesBinding.table);
  d4flush(SalesItemsBinding.table);
}

void FillPurchases(long documents) {
  auto H = [](const char* n) { return BoundField(&PurchasesBinding, n); };
  auto P = [](const char* n) { return BoundField(&PurchaseItemsBinding, n); };
  char date[9], number[32];
  for (long d = 1; d <= documents; ++d) {
    DayOfMay(d, date);
    std::snprintf(number, sizeof number, "Z/%ld/2019", d);
    const double net = static_cast<double>(d % 613) + 0.11, vat = ROUND(net * 0.23, 2);
    d4append_start(PurchasesBinding.table, 0);
    d4blank(PurchasesBinding.table);
    f4assign_long(H("TYV"), 1);
    f4assign(H("STM"), "1");
    f4assign(H("NRV"), number);
    for (const char* f : {"DAM", "DZK", "DAV"}) f4assign(H(f), date);
    f4assign(H("NA1"), "Dostawca");
    f4assign(H("NIP"), "7740001454");
    f4assign(H("KRA"), "POLSKA");
    f4assign(H("MIA"), "Radom");
    f4assign_double(H("KVA"), 1);
    f4assign_double(H("NET"), net);
    f4assign_double(H("VAT"), vat);
    f4assign_double(H("BRU"), net + vat);
    f4assign_long(H("REC"), d);
    d4append(PurchasesBinding.table);
    d4append_start(PurchaseItemsBinding.table, 0);
    d4blank(PurchaseItemsBinding.table);
    f4assign_long(P("TYV"), 1);
    f4assign(P("STM"), "1");
    f4assign_long(P("VAT"), 1);
    f4assign_double(P("VAS"), 23);
    f4assign(P("CZO"), "1");
    f4assign_long(P("TYS"), 1);
    f4assign_long(P("TYZ"), 1);
    f4assign_long(P("TYW"), 5);
    f4assign_double(P("WAN"), net);
    f4assign_double(P("WAV"), vat);
    f4assign_double(P("WAB"), net + vat);
    f4assign_double(P("KVA"), 1);
    f4assign(P("DAV"), date);
    f4assign_long(P("REK"), d);
    d4append(PurchaseItemsBinding.table);
  }
  d4flush(PurchasesBinding.table);
  d4flush(PurchaseItemsBinding.table);
}

void Keys(std::initializer_list<int> keys) {
  for (int k : keys) platform::HeadlessQueueKey(k);
}

long FileSize(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? -1 : static_cast<long>(size);
}

bool OpenRegister() { return OpenSalesTable(0, 0, 1) == 0 && OpenSalesItemsTable(0, 0, 1) == 0; }
void CloseRegister() {
  for (TableBinding* b : {&SalesBinding, &SalesItemsBinding, &SecondSalesBinding, &SecondSalesItemsBinding}) {
    if (b->table) d4close(b->table);
    b->table = nullptr;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long sales = argc > 1 ? std::atol(argv[1]) : 100000;
  const long positions = argc > 2 ? std::atol(argv[2]) : 300000;
  const long purchases = argc > 3 ? std::atol(argv[3]) : 50000;
  if (sales < 1 || positions < sales) {
    std::fprintf(stderr, "jpk_files_bench: too few positions for the documents\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qjf", kYear);
  // The dialogs end on F2 without asking whether to keep the changes.
  firm.env->askConfirmations = 'N';
  ExecutableInstance = &MainResources;
  ActiveInstance = &VatModuleResources;
  EnvAddRcsObj(CommonTable, kMsgClassExe);
  EnvAddRcsObj(ModuleTable, kMsgClassActive);
  OpenHeadlessScreen(true);
  // The proposed file names are taken as they stand.
  EnvUiHooks()->inputLine = [](const char*, char*, int) { return 13; };
  PrepareJpkFirm(firm, kYear);
  d4flush(TaxpayerBinding.table);
  d4lock(TaxpayerBinding.table, 1);
  f4assign(BoundField(&TaxpayerBinding, "TLX"), "1402");
  f4assign(BoundField(&TaxpayerBinding, "SKN"), "Firma testowa");
  f4assign(BoundField(&TaxpayerBinding, "EMA"), "biuro@firma.pl");
  // The seat's address in full: the header of a JPK_FA file needs it, and
  // without it the export names what is missing and writes nothing.
  f4assign(BoundField(&TaxpayerBinding, "WOJ"), "MAZOWIECKIE");
  f4assign(BoundField(&TaxpayerBinding, "POW"), "Warszawa");
  f4assign(BoundField(&TaxpayerBinding, "GMI"), "Warszawa");
  f4assign(BoundField(&TaxpayerBinding, "ULI"), "Marszałkowska"_cp);
  f4assign(BoundField(&TaxpayerBinding, "NRD"), "1");
  f4assign(BoundField(&TaxpayerBinding, "KOD"), "00-001");
  f4assign(BoundField(&TaxpayerBinding, "POC"), "Warszawa");
  d4write(TaxpayerBinding.table, 1);
  d4unlock(TaxpayerBinding.table);
  firm.s->exclusive = 0;
  RegisterOptions = {};
  RegisterOptions.option15 = 1;
  RegisterOptions.option131 = RegisterOptions.option132 = 14;
  TaxOptions.vatDeclarationType = 1;
  SaveTaxParams();
  SaveRegisterOptions();
  VatReturnRecord returns{};
  if (OpenVatReturnsTable(&returns, 1, kYear, 1, 0) == 0) {
    while (d4reccount(returns.table) < 5) {
      d4append_start(returns.table, 0);
      d4blank(returns.table);
      d4append(returns.table);
    }
    d4go(returns.table, 5);
    f4assign_double(d4field(returns.table, "L01"), 100);
    d4write(returns.table, 5);
    d4close(returns.table);
  }

  if (!OpenRegister() || OpenSalesTable(0, 0, 4) != 0 || OpenSalesItemsTable(0, 0, 4) != 0 ||
      OpenPurchasesTable(0, 0) != 0 || OpenPurchaseItemsTable(0, 0) != 0) {
    std::fprintf(stderr, "jpk_files_bench: the registers do not open\n");
    return 1;
  }
  auto t0 = Clock::now();
  FillSales(sales, positions);
  FillPurchases(purchases);
  std::printf("%ld sales documents, %ld positions, %ld purchases written in %.1f s\n", sales, positions, purchases,
              Seconds(t0));
  d4close_all(firm.s);
  for (TableBinding* b : {&SalesBinding, &SalesItemsBinding, &SecondSalesBinding, &SecondSalesItemsBinding,
                          &PurchasesBinding, &PurchaseItemsBinding, &TaxpayerBinding, &EFilingRegisterBinding})
    b->table = nullptr;

  // JPK_VAT of May: the month typed, the period and the name accepted, the
  // closing box left.
  Keys({'5', kKeyEnter, kKeyF2, kKeyEnter, kKeyEnter, kKeyEnter});
  // Each step fails the run when it wrote nothing: a step that stopped at
  // a question or a refusal is not a measurement.
  int failed = 0;
  auto report = [&failed](const char* step, double seconds, const ReadCount& reads, long rows, const char* what,
                          long count, const std::string& more = "") {
    std::printf("%-30s %8.1f s %7.1f reads/document (%ld %s%s)\n", step, seconds, reads.PerRow(rows), count, what,
                more.c_str());
    if (count <= 0) {
      std::printf("%-30s wrote nothing\n", step);
      failed = 1;
    }
  };
  t0 = Clock::now();
  ReadCount reads;
  JpkVatRegisterExport(0);
  report("JPK_VAT of May:", Seconds(t0), reads, sales + purchases, "bytes",
         FileSize("JPK_VAT_2019-05_00_Firma_testowa.XML"));
  platform::HeadlessClearScript();

  // JPK_FA (4) of May: the working date selects the edition.
  std::snprintf(firm.env->workingDate, sizeof firm.env->workingDate, "20220401");
  OpenRegister();
  OpenSalesTable(0, 0, 4);
  OpenSalesItemsTable(0, 0, 4);
  Keys({'5', kKeyEnter, kKeyF2, kKeyEnter, kKeyEnter, kKeyEnter});
  t0 = Clock::now();
  reads.Restart();
  JpkFaInvoiceExport(1);
  const std::string fa = "JPK_FA_2019-05_00_Firma_testowa.XML";
  report("JPK_FA (4) of May:", Seconds(t0), reads, sales, "bytes", FileSize(fa));
  platform::HeadlessClearScript();
  d4close_all(firm.s);
  CloseRegister();

  // The file imported into the emptied register: the folder proposed, the
  // file picked, ordinary invoices, the import confirmed, the end shown.
  std::filesystem::create_directory("import");
  std::error_code ec;
  std::filesystem::rename(fa, "import/" + fa, ec);
  for (const char* t : {"Q5SPRZ19", "Q5SPRE19"})
    for (const char* ext : {".DBF", ".MDX"}) std::filesystem::remove(std::string(t) + ext, ec);
  const std::string folder = (std::filesystem::current_path() / "import").string();
  std::snprintf(RegisterOptions.jpkFaImportDir, sizeof RegisterOptions.jpkFaImportDir, "%s", folder.c_str());
  OpenRegister();
  Keys({kKeyEnter, kKeyEnter, kKeyEsc, 'T', kKeyEnter, kKeyEsc, kKeyEsc});
  t0 = Clock::now();
  reads.Restart();
  JpkFaInvoiceImport(1);
  const double importSeconds = Seconds(t0);
  const long imported = SalesBinding.table ? static_cast<long>(d4reccount(SalesBinding.table)) : 0;
  const long importedPositions = SalesItemsBinding.table ? static_cast<long>(d4reccount(SalesItemsBinding.table)) : 0;
  report("JPK_FA import:", importSeconds, reads, imported, "documents", imported,
         ", " + std::to_string(importedPositions) + " positions");
  if (imported != sales || importedPositions != positions) {
    std::printf("JPK_FA import: %ld documents of %ld, %ld positions of %ld\n", imported, sales, importedPositions,
                positions);
    failed = 1;
  }
  platform::HeadlessClearScript();
  CloseRegister();
  PrintPeak("peak memory:                   ", 8);
  CloseHeadlessScreen();
  StopFirm(firm);
  return failed;
}
