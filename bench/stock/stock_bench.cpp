// The warehouse's issue register over a large year: the position
// register's " Suma " with the check of every position's document, its
// " Obroty " (every goods card copied into the work table and one seek per
// position) and the export of one month's documents of one receiver.
// Run by hand:
//   stock_bench [positions=100000] [goods=5000]
// Prints the time of each step with the engine's reads per position (per
// document exported for the export) and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "modules/stock/documents/stock_twins.h"
#include "modules/stock/exchange/stock_exchange.h"
#include "modules/stock/registers/position_register.h"
#include "platform/console.h"

extern const ResourceDirectory StockModuleResources;

namespace {

using namespace benchsupport;

int ModuleTable() { return 1; }
constexpr int kYear = 2026;
constexpr int kPositionsPerDocument = 5;

void Code(char* out, long i) { std::snprintf(out, 19, "T%06ld", i); }

void FillGoods(long goods) {
  DbfTable* g = GoodsBinding.table;
  for (long i = 0; i < goods; ++i) {
    char code[20];
    Code(code, i);
    d4append_start(g, 0);
    d4blank(g);
    f4assign(BoundField(&GoodsBinding, "KOD"), code);
    f4assign(BoundField(&GoodsBinding, "NA1"), "Towar");
    f4assign(BoundField(&GoodsBinding, "STA"), "A");
    d4append(g);
  }
  d4flush(g);
}

// Documents of five positions each over the year, every fourth for the
// receiver SKLEP1; kinds 1, 2 and 4.
void FillDocuments(long positions, long goods) {
  DbfTable* t = DocumentTable(kIssueTwin);
  DbfTable* p = PositionTable(kIssueTwin);
  auto D = [](const char* n) { return DocumentField(kIssueTwin, n); };
  auto P = [](const char* n) { return PositionField(kIssueTwin, n); };
  static const int kKinds[] = {1, 1, 2, 4};
  const long documents = (positions + kPositionsPerDocument - 1) / kPositionsPerDocument;
  long written = 0;
  for (long d = 0; d < documents; ++d) {
    char date[9];
    DateOfDay(kYear, d * 365 / documents, date);
    double net = 0, vat = 0;
    for (int k = 0; k < kPositionsPerDocument && written < positions; ++k, ++written) {
      const int kind = kKinds[written % 4];
      const double wan = static_cast<double>(written % 997) + 0.35;
      const double wav = kind == 1 ? wan * 0.23 : kind == 2 ? wan * 0.08 : 0;
      char code[20];
      Code(code, (written * 7) % goods);
      d4append_start(p, 0);
      d4blank(p);
      f4assign_long(P("REK"), d + 1);
      f4assign_long(P("NUM"), d + 1);
      f4assign(P("KOT"), code);
      f4assign(P("NA1"), "Towar");
      f4assign(P("DAT"), date);
      f4assign_long(P("VAT"), kind);
      f4assign_double(P("ILO"), 1 + written % 3);
      f4assign_double(P("CEN"), wan);
      f4assign_double(P("WAN"), wan);
      f4assign_double(P("WAV"), wav);
      f4assign_double(P("WAB"), wan + wav);
      f4assign(P("STP"), "N");
      d4append(p);
      net += wan;
      vat += wav;
    }
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(D("NUM"), d + 1);
    f4assign(D("DAT"), date);
    f4assign(D("KOO"), d % 4 == 0 ? "SKLEP1" : "SKLEP2");
    f4assign_double(D("NET"), net);
    f4assign_double(D("VAT"), vat);
    f4assign_double(D("BRU"), net + vat);
    f4assign_long(D("TRY"), 1);
    f4assign_long(D("REC"), d + 1);
    d4append(t);
  }
  d4flush(p);
  d4flush(t);
}

// The register run on the keys queued, timed as a whole; printed as HEAD
// with its reads per position of POSITIONS.
void RunRegister(const char* head, long positions) {
  Clock::time_point t0 = Clock::now();
  const ReadCount reads;
  PositionRegister(kIssueTwin);
  platform::HeadlessClearScript();
  std::printf("%-22s %9.1f ms %6.1f reads/position\n", head, Ms(t0), reads.PerRow(positions));
}

}  // namespace

int main(int argc, char** argv) {
  const long positions = argc > 1 ? std::atol(argv[1]) : 100000;
  const long goods = argc > 2 ? std::atol(argv[2]) : 5000;
  if (positions < 1 || goods < 1) {
    std::fprintf(stderr, "stock_bench: bad sizes\n");
    return 2;
  }
  BenchFirm firm = StartFirm(argv, "qsb", kYear);
  ActiveInstance = &StockModuleResources;
  EnvAddRcsObj(ModuleTable, kMsgClassActive);
  OpenHeadlessScreen(false);
  if (LoadStockParams() != 0 || OpenStockIssuesTable(0) != 0 || OpenStockIssueItemsTable(0) != 0 ||
      OpenGoodsTable(0) != 0) {
    std::fprintf(stderr, "stock_bench: the tables do not open\n");
    return 1;
  }
  std::snprintf(StockParams.warehouseCode, sizeof StockParams.warehouseCode, "CENTRALA");
  Clock::time_point t0 = Clock::now();
  FillGoods(goods);
  FillDocuments(positions, goods);
  d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  std::printf("%ld positions over %ld goods written in %.1f s\n", positions, goods, Seconds(t0));

  // " Suma ": the filter window confirmed (F2), the check asked for (Enter),
  // the page left (Esc), the register left (Esc).
  platform::HeadlessQueueKey('a');
  platform::HeadlessQueueKey(0x3C00);  // F2
  platform::HeadlessQueueKey(13);
  platform::HeadlessQueueKey(27);
  platform::HeadlessQueueKey(27);
  RunRegister("Suma with the check:", positions);
  // " Drukuj " / " Obroty ": the filter confirmed, the list left.
  platform::HeadlessQueueKey('r');
  platform::HeadlessQueueKey('o');
  platform::HeadlessQueueKey(0x3C00);
  platform::HeadlessQueueKey(27);
  platform::HeadlessQueueKey(27);
  platform::HeadlessQueueKey(27);
  RunRegister("Obroty:", positions);

  // The export of March for SKLEP1.
  const std::string folder = (firm.top / "export").string();
  std::filesystem::create_directories(folder);
  long count = 0;
  t0 = Clock::now();
  const ReadCount reads;
  const int rc = ExportIssueDocumentsTo(folder.c_str(), "20260301", "20260331", "SKLEP1", &count, nullptr);
  std::printf("export of one month:   %9.1f ms %6.1f reads/document (%ld documents, result %d)\n", Ms(t0),
              reads.PerRow(count), count, rc);
  PrintPeak("peak memory:");
  CloseHeadlessScreen();
  StopFirm(firm);
  return rc == 0 ? 0 : 1;
}
