// The posting engine in batch mode over large books of 2025: purchases
// posted one by one into a ledger that holds many entries already, and
// rental sales posted into a lump-sum register whose rent is split again
// after every posting, then as many again in one batch (the split once, at
// its end).  Run by hand:
//   posting_bench [ledger=50000] [purchases=5000] [register=20000] [rentals=2000]
// Prints the time per posted document of each run and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "common/ledger/ledger_table.h"
#include "common/ryczalt/revenue_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "common/posting/posting_engine.h"

using namespace benchsupport;

namespace {

constexpr int kYear = 2025;

// The books filled straight, `entries` each, spread over the year.
void FillLedger(long entries) {
  DbfTable* t = LedgerTable();
  for (long i = 1; i <= entries; ++i) {
    char date[9];
    DateOfDay(kYear, (i - 1) * 365 / entries, date);
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(LedgerField(kLedgerLpo), i);
    f4assign(LedgerField(kLedgerDat), date);
    f4assign(LedgerField(kLedgerNum), ("FV/" + std::to_string(i)).c_str());
    f4assign(LedgerField(kLedgerNa1), "Kontrahent");
    f4assign_double(LedgerField(kLedgerZak), 100 + i % 50);
    f4assign_long(LedgerField(kLedgerZrk), 2);
    f4assign_long(LedgerField(kLedgerRec), d4reccount(t) + 1);
    d4append(t);
  }
  d4flush(t);
}
void FillRegister(long entries) {
  DbfTable* t = RevenueTable();
  for (long i = 1; i <= entries; ++i) {
    char date[9];
    DateOfDay(kYear, (i - 1) * 365 / entries, date);
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(RevenueField(kRevLpo), i);
    f4assign(RevenueField(kRevDpr), date);
    f4assign(RevenueField(kRevDat), date);
    f4assign(RevenueField(kRevNum), ("FS/" + std::to_string(i)).c_str());
    f4assign_double(RevenueField(kRevNao), 10 + i % 7);
    f4assign_double(RevenueField(kRevNaj), 10 + i % 7);
    f4assign_double(RevenueField(kRevRaz), 10 + i % 7);
    f4assign(RevenueField(kRevZap), "T");
    f4assign_long(RevenueField(kRevRec), d4reccount(t) + 1);
    d4append(t);
  }
  d4flush(t);
}

// `count` batch postings of one engine call each; how many were written.
long Post(long count, bool intoRegister) {
  auto r = std::make_unique<PostingRequest>();
  long written = 0;
  for (long i = 0; i < count; ++i) {
    std::memset(r.get(), 0, sizeof(PostingRequest));
    DateOfDay(kYear, i * 365 / count, r->postingDate);
    std::snprintf(r->number, sizeof r->number, "%s/%ld", intoRegister ? "FR" : "FZ", i + 1);
    std::snprintf(r->partyLines[0], sizeof r->partyLines[0], "Hurtownia");
    std::snprintf(r->description1, sizeof r->description1, "zakup");
    std::memset(r->issueDate, ' ', 8);
    std::memset(r->paymentDate, ' ', 8);
    r->paidMark = 'T';
    r->cashMark = ' ';
    r->annulMark = ' ';
    r->sourceKind = intoRegister ? 1 : 2;
    if (intoRegister)
      r->flatRateAmounts[kFlatRent] = 100 + i % 13;
    else
      r->bookAmounts[kBookZak] = 100 + i % 13;
    CurrentPostingRequest = r.get();
    int rc = intoRegister ? PostToRevenueRegister(1) : PostToBook(1);
    CurrentPostingRequest = nullptr;
    if (rc != 0) break;
    written += r->written;
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  const long ledgerEntries = argc > 1 ? std::atol(argv[1]) : 50000;
  const long purchases = argc > 2 ? std::atol(argv[2]) : 5000;
  const long registerEntries = argc > 3 ? std::atol(argv[3]) : 20000;
  const long rentals = argc > 4 ? std::atol(argv[4]) : 2000;
  BenchFirm firm = StartFirm(argv, "qpb", kYear);
  OpenHeadlessScreen(true);
  RegisterOptions.option56 = 2;

  if (OpenLedgerTable(kYear, 0) != 0 || OpenRevenueRegister(kYear, 0) != 0) {
    std::fprintf(stderr, "the books cannot be opened\n");
    return 1;
  }
  Clock::time_point start = Clock::now();
  FillLedger(ledgerEntries);
  FillRegister(registerEntries);
  double fill = Ms(start);
  // The postings open the books themselves, as a poster's call does.
  d4close_all(firm.s);
  LedgerBinding.table = nullptr;
  RevenueRegisterBinding.table = nullptr;

  start = Clock::now();
  ReadCount reads;
  long posted = Post(purchases, false);
  double ledgerMs = Ms(start);
  const double ledgerReads = reads.PerRow(posted);
  start = Clock::now();
  reads.Restart();
  long rented = Post(rentals, true);
  double registerMs = Ms(start);
  const double registerReads = reads.PerRow(rented);
  // As many again as a batch posting (Alt+G) posts them: the split once,
  // after the last.
  start = Clock::now();
  reads.Restart();
  long batched = 0;
  {
    HeldRentSplits held;
    batched = Post(rentals, true);
  }
  double batchMs = Ms(start);
  const double batchReads = reads.PerRow(batched);

  std::printf("books filled (%ld ledger entries, %ld register entries): %.0f ms\n", ledgerEntries, registerEntries,
              fill);
  std::printf("purchases into the ledger:   %ld of %ld posted, %8.2f ms %8.1f reads a document\n", posted, purchases,
              posted ? ledgerMs / posted : 0.0, ledgerReads);
  std::printf("rentals into the register:   %ld of %ld posted, %8.2f ms %8.1f reads a document (split each time)\n",
              rented, rentals, rented ? registerMs / rented : 0.0, registerReads);
  std::printf("the same again in one batch: %ld of %ld posted, %8.2f ms %8.1f reads a document (split at the end)\n",
              batched, rentals, batched ? batchMs / batched : 0.0, batchReads);
  PrintPeak("peak memory (max RSS):       ", 8);
  CloseHeadlessScreen();
  StopFirm(firm);
  return posted == purchases && rented == rentals && batched == rentals ? 0 : 1;
}
