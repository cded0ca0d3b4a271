// A cash book of many rows over five years: a pattern search from the first
// row to the only match in the last one, the summary of one year by
// account, and the number of a new KP.  Run by hand:
//   cash_bench [rows=100000]
// Prints the time of each step with the engine's reads per row (per number
// for the KP's number) and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "bench/bench_support.h"
#include "common/cash/cash_book.h"
#include "common/cash/cash_prints.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/locate.h"
#include "env/screen/screen.h"
#include "platform/console.h"

using namespace benchsupport;

namespace {

DbfField* F(const char* name) { return BoundField(&CashBookBinding, name); }

const char* NameText() { return FldQStr(F("NA1"), 0); }

}  // namespace

int main(int argc, char** argv) {
  const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
  BenchFirm firm = StartFirm(argv, "qcb", 2025);
  EngineSettings* s = firm.s;
  s->exclusive = 1;
  std::snprintf(RegisterOptions.cashRegisterCode, sizeof RegisterOptions.cashRegisterCode, "K1  ");
  // The search shows its hit and reads a key: a headless screen answers.
  OpenHeadlessScreen(false);

  if (OpenCashBookTable(0) != 0) {
    std::fprintf(stderr, "the cash book cannot be opened\n");
    return 1;
  }
  DbfTable* t = CashBookBinding.table;
  Clock::time_point start = Clock::now();
  std::mt19937 rng(7);
  long numbers[4][5] = {};
  for (long i = 0; i < rows; ++i) {
    int year = 2021 + static_cast<int>(i * 5 / rows);
    int day = static_cast<int>(i % 365);
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d%02d", year, 1 + day / 31 % 12, 1 + day % 28);
    char type = "1123"[rng() % 4];
    int account = type == '3' ? 1 + static_cast<int>(rng() % 6) : 0;
    d4append_start(t, 0);
    d4blank(t);
    char typeText[2] = {type, 0};
    f4assign(F("TYP"), typeText);
    f4assign(F("TKA"), type == '3' ? "K" : "G");
    f4assign_long(F("TYK"), account);
    f4assign(F("DAT"), date);
    f4assign(F("PRE"), "K1");
    f4assign_long(F("NUM"), ++numbers[type - '1'][year - 2021]);
    double amount = 1 + static_cast<double>(rng() % 100000) / 100;
    f4assign_double(F("KWO"), type == '2' ? -amount : (type == '3' && rng() % 2 ? -amount : amount));
    f4assign(F("NA1"), i == rows - 1 ? "OSTATNI KONTRAHENT SZUKANY" : "KONTRAHENT ZWYKLY");
    f4assign(F("WAL"), "PLN");
    d4append(t);
  }
  d4flush(t);
  std::printf("cash book of %ld rows written in %.0f ms\n", rows, Ms(start));

  // The pattern search from the first row in date order to the last one.
  TableScan relation{};
  x4init(&relation, t, browse_empty_filter, 0);
  d4tag_select(t, CashBookBinding.tags[0]);
  d4top(t);
  platform::HeadlessQueueKey(27, 0);
  start = Clock::now();
  ReadCount reads;
  int found = 0;
  int32_t hit = LocateEx(&relation, "szukany", NameText, &found);
  std::printf("pattern search to the last row: %.1f ms %.1f reads/row (found %d at record %d of %d)\n", Ms(start),
              reads.PerRow(rows), found, hit, d4reccount(t));

  // The summary of 2023.
  FilterItem items[2];
  FilterDefinition filters{};
  ResetFiltersDefinition(&filters, items, sizeof items);
  FilterItem* from = DefineFilter(F("DAT"), "od", "od", kFilterDate, 0);
  FilterItem* to = DefineFilter(F("DAT"), "do", "do", kFilterDate, kFilterUpperBound);
  std::memcpy(from->date, "20230101", 9);
  std::memcpy(to->date, "20231231", 9);
  from->active = to->active = 1;
  filters.off = 0;
  CashAccountSums sums{};
  start = Clock::now();
  reads.Restart();
  SumCashEntries(&filters, &sums);
  std::printf("summary of 2023: %.1f ms %.1f reads/row of the book (cash %.2f in, %.2f out)\n", Ms(start),
              reads.PerRow(rows), sums.income[0], sums.expense[0]);
  FreeFilters(&filters);

  // The number of a new KP of 2025.
  start = Clock::now();
  reads.Restart();
  long next = 0;
  const int kRepeats = 1000;
  for (int i = 0; i < kRepeats; ++i) next = FindCashDocumentNumber('1', 0, 2025) + 1;
  std::printf("number of a new KP: %.3f ms %.1f reads each (%ld)\n", Ms(start) / kRepeats, reads.PerRow(kRepeats),
              next);
  std::printf("peak memory %ld kB, messages %d\n", PeakKb(), g_messages);

  CloseHeadlessScreen();
  StopFirm(firm);
  return 0;
}
