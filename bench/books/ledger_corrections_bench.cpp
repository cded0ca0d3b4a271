// The ledger's corrections over a large year: 50,000 entries added out of
// date order, 10,000 of them posted from sales documents with cash rows
// posted back into the ledger.  Timed: the renumbering of the whole year
// (every sales document and cash link rewritten), the cost corrections of
// unpaid costs with 2,000 proofs relinked to the rebuilt register, and the
// account summary split by the sales documents' positions.  Run by hand:
//   ledger_corrections_bench [entries=50000] [posted=10000] [proofs=2000]
// Prints the time of each step and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "common/cash/settlement.h"
#include "common/cost_corrections/corrections_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/private_tables.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "main/ledger/account_list.h"
#include "main/ledger/cost_corrections.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_renumber.h"
#include "main/ledger/prints/account_totals.h"
#include "main/main_program.h"

using namespace benchsupport;

namespace {

// Takes a pointer to the binding, where benchsupport's F takes a reference, so the two overloads
// stand side by side. The table is looked up through the binding on each call and must be open.
DbfField* F(TableBinding* b, const char* name) { return d4field(b->table, name); }

}  // namespace

// Builds ledger entries, sales, positions and cash rows from one running number, then times the
// jobs in a fixed order: the renumbering, the corrections with their proofs, and the account
// summary. Each works on the ledger as the job before left it.
int main(int argc, char** argv) {
  const long entries = argc > 1 ? std::atol(argv[1]) : 50000;
  const long posted = argc > 2 ? std::atol(argv[2]) : 10000;
  const long proofs = argc > 3 ? std::atol(argv[3]) : 2000;
  const int year = 2025;
  BenchFirm firm = StartFirm(argv, "qlc", year);
  EngineSettings* s = firm.s;
  // Starts the engine again over StartFirm's settings, this time as the program does, with shared
  // tables; hence the lock around the renumbering.
  StartProgramEngine(s);
  std::memcpy(firm.env->workingDate, "20251231", 9);
  RegisterOptions.option15 = 1;

  if (OpenLedgerTable(year, 0) != 0 || OpenLedgerTotalsTable(year) != 0 || OpenAccountsTable(0) != 0 ||
      OpenCashBookTable(0) != 0 || OpenSalesTable(year, 0, 1) != 0 || OpenSalesItemsTable(year, 0, 1) != 0) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    return 1;
  }
  Clock::time_point start = Clock::now();
  for (int a = 1; a <= 50; ++a) {
    DbfTable* t = AccountsBinding.table;
    d4append_start(t, 0);
    d4blank(t);
    char number[16];
    // Account 1 becomes 100-0001 and account 50 becomes 105-0050; REC repeats the number, which
    // the entries' KON refers to.
    std::snprintf(number, sizeof number, "%03d-%04d", 100 + a / 10, a);
    f4assign(F(&AccountsBinding, "NUM"), number);
    f4assign(F(&AccountsBinding, "NAZ"), "Konto");
    f4assign_long(F(&AccountsBinding, "REC"), a);
    d4append(t);
  }
  // The fixed seed gives the same dates on each run, so times of different runs compare.
  std::mt19937 rng(7);
  DbfTable* l = LedgerBinding.table;
  DbfTable* cash = CashBookBinding.table;
  DbfTable* sales = SalesBinding.table;
  DbfTable* items = SalesItemsBinding.table;
  for (long i = 1; i <= entries; ++i) {
    char date[9];
    // The day is drawn at random while LPO counts up, so the numbers do not follow the dates and
    // the renumbering has entries to move.
    DateOfDay(year, static_cast<long>(rng() % 365), date);
    bool sale = i <= posted;
    d4append_start(l, 0);
    d4blank(l);
    f4assign_long(d4field(l, "LPO"), i);
    f4assign(d4field(l, "DAT"), date);
    f4assign(d4field(l, "NUM"), ("D/" + std::to_string(i)).c_str());
    f4assign(d4field(l, "NA1"), "Kontrahent");
    // The number i is the link between the tables: it is also the sale's REC, REK and LPO, the
    // positions' REK and the cash row's REK, RKS and LKS.
    f4assign_long(d4field(l, "REC"), i);
    // Gives 1 to 50, the REC values of the accounts made above; entry 50 wraps to account 1.
    f4assign_long(d4field(l, "KON"), 1 + static_cast<long>(i % 50));
    if (sale) {
      f4assign_long(d4field(l, "ZRK"), kSourceSales);
      f4assign_double(d4field(l, "PSP"), 100);
    } else {
      // ZAK runs from 40 to 46. REL holds a date as a day number, from 10 January up to 29 days
      // later.
      f4assign_double(d4field(l, "ZAK"), 40 + static_cast<double>(i % 7));
      // Costs due in January, most of them paid in time.
      f4assign_double(d4field(l, "REL"), static_cast<double>(date4long("20250110") + i % 30));
    }
    d4append(l);
    if (sale) {
      d4append_start(sales, 0);
      d4blank(sales);
      f4assign_long(F(&SalesBinding, "REC"), i);
      f4assign_long(F(&SalesBinding, "REK"), i);
      f4assign_long(F(&SalesBinding, "LPO"), i);
      f4assign(F(&SalesBinding, "DZA"), date);
      f4assign_long(F(&SalesBinding, "TRK"), 1);
      d4append(sales);
      // The two positions of 40 and 60 add up to the entry's 100. The first has the entry's own
      // account and the second the next one, so a split by positions spreads the sale over two
      // accounts.
      for (int p = 0; p < 2; ++p) {
        d4append_start(items, 0);
        d4blank(items);
        f4assign_long(F(&SalesItemsBinding, "REK"), i);
        f4assign_long(F(&SalesItemsBinding, "TYV"), 1);
        f4assign_long(F(&SalesItemsBinding, "TYP"), 1 + p);
        f4assign_long(F(&SalesItemsBinding, "VAT"), 1);
        f4assign_double(F(&SalesItemsBinding, "WNE"), 40 + p * 20);
        f4assign_long(F(&SalesItemsBinding, "KON"), 1 + static_cast<long>((i + p) % 50));
        d4append(items);
      }
    }
    // A cash row for every posted sale (posted into the ledger) and every
    // other cost entry (its payment).
    if (sale || i % 2 == 0) {
      d4append_start(cash, 0);
      d4blank(cash);
      f4assign(F(&CashBookBinding, "TYP"), sale ? "1" : "2");
      f4assign(F(&CashBookBinding, "DAT"), date);
      f4assign_long(F(&CashBookBinding, "NUM"), i);
      // Money in is positive and money out negative; the 20 paid is less than the 40 to 46 the
      // cost entry carries.
      f4assign_double(F(&CashBookBinding, "KWO"), sale ? 100 : -20);
      f4assign_long(F(&CashBookBinding, "TYZ"), sale ? kSettlementSales : 3);
      f4assign_long(F(&CashBookBinding, "ROK"), year);
      f4assign_long(F(&CashBookBinding, "REK"), i);
      if (sale) {
        f4assign_long(F(&CashBookBinding, "KSI"), 1);
        f4assign_long(F(&CashBookBinding, "RKS"), i);
        f4assign_long(F(&CashBookBinding, "LKS"), i);
        f4assign(F(&CashBookBinding, "DKS"), date);
      }
      d4append(cash);
    }
  }
  d4flush(l);
  d4close(sales);
  SalesBinding.table = nullptr;
  double fill = Ms(start);

  // The renumbering of the whole year, the ledger locked.
  start = Clock::now();
  ReadCount reads;
  long numbers[12] = {};
  set_lock(l, -1);
  int renumbered = RenumberLedger(numbers, 0);
  d4unlock(l);
  double renumber = Ms(start);
  const double renumberReads = reads.PerRow(entries);

  // The cost corrections and the proofs of the first rows.
  start = Clock::now();
  reads.Restart();
  // Carries the work table's name from its creation to DropPrivateWorkTable at the end.
  char name[kPrivateTableNameSize] = "";
  CreatePrivateWorkTable("Q5KORE.DBF", "Q5KR", &CostCorrectionsBinding, name);
  int built = BuildCostCorrections(nullptr);
  double corrections = Ms(start);
  const double correctionsReads = reads.PerRow(entries);
  // Opened after the corrections' time is taken, so making the proofs counts towards neither step.
  OpenVouchersTable(0);
  OpenVoucherItemsTable(0);
  DbfTable* k = CostCorrectionsBinding.table;
  long made = 0;
  // Goes by record number, from 1, until enough proofs are made or the rows run out; made then
  // holds the number really made, and the reads of the relinking are divided by it.
  for (int32_t r = 1; r <= d4reccount(k) && made < proofs; ++r) {
    d4go(k, r);
    if (f4char(d4field(k, "STA")) == '*') continue;
    ++made;
    d4append_start(VouchersBinding.table, 0);
    d4blank(VouchersBinding.table);
    f4assign_long(F(&VouchersBinding, "TYP"), 5);
    f4assign(F(&VouchersBinding, "NUM"), std::to_string(made).c_str());
    f4assign(F(&VouchersBinding, "DAT"), "20250430");
    f4assign_long(F(&VouchersBinding, "REC"), made);
    d4append(VouchersBinding.table);
    d4append_start(VoucherItemsBinding.table, 0);
    d4blank(VoucherItemsBinding.table);
    f4assign_long(F(&VoucherItemsBinding, "REK"), made);
    // f4ptr points into the record, where no zero ends the field, so the length is given. NA2, ILO
    // and WAR repeat the row's NRD, DWY (as a day number) and KTO.
    f4assign_n(F(&VoucherItemsBinding, "NA2"), f4ptr(d4field(k, "NRD")), 30);
    f4assign_double(F(&VoucherItemsBinding, "ILO"), static_cast<double>(date4long(f4ptr(d4field(k, "DWY")))));
    f4assign_double(F(&VoucherItemsBinding, "WAR"), f4double(d4field(k, "KTO")));
    f4assign_long(F(&VoucherItemsBinding, "RYT"), 1);
    d4append(VoucherItemsBinding.table);
  }
  // Both tables are closed and unbound before the clock starts, so the relinking does not begin
  // with them open.
  d4close(VouchersBinding.table);
  VouchersBinding.table = nullptr;
  d4close(VoucherItemsBinding.table);
  VoucherItemsBinding.table = nullptr;
  start = Clock::now();
  reads.Restart();
  int relinked = RelinkCorrectionProofs(3);
  double relink = Ms(start);
  const double relinkReads = reads.PerRow(made);
  // Read before the drop, after which k is no longer usable.
  long rows = d4reccount(k);
  DropPrivateWorkTable(&CostCorrectionsBinding, name);

  // The account summary split by the documents' positions.
  start = Clock::now();
  reads.Restart();
  TableScan view{};
  x4init(&view, l, nullptr, 0);
  int summed = AccumulateLedgerByAccount(1, &view);
  char summary[kPrivateTableNameSize] = "";
  int listed = BuildAccountSummary(kAccountsBothGroups, summary);
  // The summary's name comes from BuildAccountSummary; dropping its table is part of the time
  // measured.
  DropAccountSummary(summary);
  double accounts = Ms(start);
  const double accountsReads = reads.PerRow(entries);

  std::printf("%ld entries, %ld posted from sales (filled in %.0f ms)\n", entries, posted, fill);
  std::printf("renumbering of the year:        %8.0f ms %7.1f reads/entry  (%s)\n", renumber, renumberReads,
              renumbered == 0 ? "ok" : "failed");
  std::printf("cost corrections (%ld rows):    %8.0f ms %7.1f reads/entry  (%s)\n", rows, corrections,
              correctionsReads, built >= 0 ? "ok" : "failed");
  std::printf("relinking %ld proofs:           %8.0f ms %7.1f reads/proof  (%s)\n", made, relink, relinkReads,
              relinked == 0 ? "ok" : "failed");
  std::printf("account summary by positions:   %8.0f ms %7.1f reads/entry  (%s)\n", accounts, accountsReads,
              summed == 0 && listed == 0 ? "ok" : "failed");
  PrintPeak("peak memory: ");
  StopFirm(firm);
  return 0;
}
