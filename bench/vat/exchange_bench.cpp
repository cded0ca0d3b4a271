// Menu / Export and Menu / Import of the sales register over a large year:
// the documents with their positions and a recipient for every second
// document exported into a folder, the register emptied, and the files
// imported back with every check of the import (the layouts, the REC and
// REK chain, the codes, dates and recipients, the question of documents
// already in the register).
// Run by hand:
//   exchange_bench [documents=10000] [positions=50000]
// Prints the time of each step with the engine's reads per document and the
// peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "bench/vat/sales_rows.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/screen/envwin.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/sales/sales_register.h"
#include "platform/console.h"
#include "platform/keys.h"

extern const ResourceDirectory MainResources;
extern const ResourceDirectory VatModuleResources;

namespace {

using namespace benchsupport;
namespace fs = std::filesystem;

int CommonTable() { return 1; }
int ModuleTable() { return 1; }

constexpr int kYear = 2025;

// The year's documents, a recipient for every second one.
void Fill(long documents, long positions) {
  DbfTable* recipients = SalesRecipientsBinding.table;
  AppendSalesYear(kYear, documents, positions, [recipients](long doc) {
    if (doc % 2 != 0) return;
    d4append_start(recipients, 0);
    d4blank(recipients);
    f4assign_long(d4field(recipients, "SPR"), 1);
    f4assign_long(d4field(recipients, "REK"), doc);
    f4assign_long(d4field(recipients, "REC"), d4reccount(recipients) + 1);
    f4assign(d4field(recipients, "NA1"), ("Odbiorca towaru " + std::to_string(doc)).c_str());
    d4append(recipients);
  });
  d4flush(recipients);
}

bool OpenRegister() {
  return OpenSalesItemsTable(0, 0, 1) == 0 && OpenSalesTable(0, 0, 1) == 0 && OpenSalesItemsTable(0, 0, 4) == 0 &&
         OpenSalesTable(0, 0, 4) == 0 && OpenCashBookTable(0) == 0 && OpenSalesRecipientsTable(0, 0, 1) == 0;
}

void Keys(std::initializer_list<int> keys) {
  for (int k : keys) platform::HeadlessQueueKey(k);
}
void Text(const char* text) {
  for (const char* p = text; *p; ++p) platform::HeadlessQueueKey(static_cast<unsigned char>(*p));
}

}  // namespace

int main(int argc, char** argv) {
  long documents = argc > 1 ? std::atol(argv[1]) : 10000;
  long positions = argc > 2 ? std::atol(argv[2]) : 50000;
  if (documents < 2 || positions < documents) {
    std::fprintf(stderr, "exchange_bench: too few positions for the documents\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qxb", kYear);
  ExecutableInstance = &MainResources;
  ActiveInstance = &VatModuleResources;
  EnvAddRcsObj(CommonTable, kMsgClassExe);
  EnvAddRcsObj(ModuleTable, kMsgClassActive);
  OpenHeadlessScreen(true);
  open_envr_win();  // the status line the import asks its year in
  RegisterOptions = {};
  RegisterOptions.option15 = 1;
  RegisterOptions.updateStockOnSalesImport = 'N';
  const fs::path folder = firm.top / "wymiana";
  fs::create_directories(folder);
  std::snprintf(RegisterOptions.documentExportDir, sizeof RegisterOptions.documentExportDir, "%s",
                folder.string().c_str());
  std::snprintf(RegisterOptions.documentImportDir, sizeof RegisterOptions.documentImportDir, "%s",
                folder.string().c_str());
  if (!OpenRegister()) {
    std::fprintf(stderr, "exchange_bench: the tables do not open\n");
    return 1;
  }
  auto t0 = Clock::now();
  Fill(documents, positions);
  std::printf("%ld documents, %ld positions, %ld recipients written in %.1f s\n", documents, positions,
              documents / 2, Seconds(t0));

  // Menu / Export, "1. wg daty wystawienia" over the whole year.
  Keys({'e', 'x', kKeyEnter});
  Text("010125");
  Keys({kKeyEnter});
  Text("311225");
  Keys({kKeyEnter, kKeyEnter, 'T', kKeyEnter, kKeyEsc});
  t0 = Clock::now();
  ReadCount reads;
  RunSalesRegister(1);
  std::printf("export of the year:                          %8.1f ms %6.1f reads/document %.3f syncs/document\n",
              Ms(t0), reads.PerRow(documents), reads.SyncsPerRow(documents));
  platform::HeadlessClearScript();

  // The register emptied: the other installation's.
  const std::string dataDir = fs::current_path().string();
  d4close_all(firm.s);
  for (const char* base : {"Q5SPRZ25", "Q5SPRE25", "Q5SPRO25"})
    for (const char* ext : {".DBF", ".MDX"}) fs::remove(fs::path(dataDir) / (std::string(base) + ext));
  if (!OpenRegister()) {
    std::fprintf(stderr, "exchange_bench: the emptied tables do not open\n");
    return 1;
  }
  // One document of its own (numbered apart), the import from the menu.
  AppendSalesPosition(1, 1, "20250102", 1, 1, 23, 10, 2.3, 0);
  AppendSalesDocument(1, 1, "20250102", 10, 2.3);
  f4assign_long(BoundField(&SalesBinding, "NRV"), 99999);
  d4write(SalesBinding.table, 1);
  d4flush(SalesBinding.table);
  d4flush(SalesItemsBinding.table);
  Keys({'e', 'i', kKeyEnter, kKeyEnter, 'T', kKeyEnter, kKeyEsc});
  t0 = Clock::now();
  reads.Restart();
  RunSalesRegister(1);
  std::printf("import with its checks:                      %8.1f ms %6.1f reads/document %.3f syncs/document\n",
              Ms(t0), reads.PerRow(documents), reads.SyncsPerRow(documents));
  platform::HeadlessClearScript();
  std::printf("register after the import: %ld documents, %ld positions, %ld recipients\n",
              static_cast<long>(d4reccount(SalesBinding.table)), static_cast<long>(d4reccount(SalesItemsBinding.table)),
              static_cast<long>(d4reccount(SalesRecipientsBinding.table)));

  PrintPeak("peak memory:");
  CloseHeadlessScreen();
  StopFirm(firm);
  return 0;
}
