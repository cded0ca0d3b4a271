// Opening the PIT-36L list of 2025 over a large firm: returns of ten working
// years (2016-2025) of 300 partners, each with its continuation row and
// linked to its own row of an e-filing register of four rows per return
// (sent, receipted, exported only, deleted, or of another year).  Run by hand:
//   pit36l_list_bench [returns=5000] [partners=300]
// Prints the time of the first opening (the tables opened and the 2025
// returns' status taken over from the register, written where it changed),
// of a second one with nothing changed, and of one partner's list (the rows
// the list's filter keeps, each with its continuation row sought), and the
// peak memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "modules/tax/pit36l/pit36l_record.h"

namespace {

using namespace benchsupport;

constexpr int kWorkingYear = 2025;

void AddRegisterRow(long year, const std::string& nip, long k, bool deleted) {
  DbfTable* reg = EFilingRegisterBinding.table;
  d4append_start(reg, 0);
  d4blank(reg);
  f4assign_long(F(EFilingRegisterBinding, "KDE"), 15);
  f4assign_long(F(EFilingRegisterBinding, "ROK"), year);
  f4assign(F(EFilingRegisterBinding, "NIP"), nip.c_str());
  f4assign(F(EFilingRegisterBinding, "WYS"), k % 3 ? "T" : "N");
  f4assign(F(EFilingRegisterBinding, "UPO"), k % 3 == 1 ? "T" : "N");
  f4assign(F(EFilingRegisterBinding, "NRF"), ("REF-" + std::to_string(k)).c_str());
  if (deleted) d4delete(reg);
  d4append(reg);
}

void Fill(long returns, long partners) {
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* next = ReturnContinuationBinding.table;
  for (long k = 1; k <= returns; ++k) {
    const std::string nip = std::to_string(1000000000 + k % partners);
    const long year = kWorkingYear - k % 10;
    // Three rows of other returns, then the return's own.
    for (int other = 0; other < 3; ++other) AddRegisterRow(year - 1, nip, k + other, false);
    AddRegisterRow(year, nip, k, k % 50 == 0);
    d4append_start(t, 0);
    d4blank(t);
    f4assign(F(AnnualReturnsBinding, "TYP"), "3");
    f4assign_long(F(AnnualReturnsBinding, "RWS"), 1 + k % partners);
    f4assign_long(F(AnnualReturnsBinding, "REC"), k);
    f4assign_long(F(AnnualReturnsBinding, "L01"), year);
    f4assign(F(AnnualReturnsBinding, "DAT"), "20260310");
    f4assign(F(AnnualReturnsBinding, "D01"), nip.c_str());
    f4assign_long(F(AnnualReturnsBinding, "N49"), d4reccount(EFilingRegisterBinding.table));
    d4append(t);
    d4append_start(next, 0);
    d4blank(next);
    f4assign_long(F(ReturnContinuationBinding, "REK"), k);
    f4assign(F(ReturnContinuationBinding, "A18"), "T");
    d4append(next);
  }
  d4flush(EFilingRegisterBinding.table);
  d4flush(t);
  d4flush(next);
}

// The time in ms; the engine's reads meanwhile per return of the ROWS in
// *reads.
double OpenAndSync(long rows, double* reads) {
  const Clock::time_point start = Clock::now();
  const ReadCount count;
  if (OpenAnnualReturnsTable(0, ' ') != 0 || OpenReturnAttachmentsTable(0) != 0 ||
      OpenReturnContinuationTable(0) != 0 || OpenReturnAttachmentDetailsTable(0) != 0)
    return -1;
  SyncReturnFilingStatus(Pit36LFilingStatus());
  *reads = count.PerRow(rows);
  return Ms(start);
}

void CloseReturns() {
  for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAttachmentsBinding, &ReturnContinuationBinding,
                          &ReturnAttachmentDetailsBinding})
    if (b->table) {
      d4close(b->table);
      b->table = nullptr;
    }
}

}  // namespace

int main(int argc, char** argv) {
  const long returns = argc > 1 ? std::atol(argv[1]) : 5000;
  const long partners = argc > 2 ? std::atol(argv[2]) : 300;
  BenchFirm firm = StartFirm(argv, "qp36l", kWorkingYear);
  firm.s->exclusive = 0;
  if (OpenEFilingRegisterTable(0) != 0 || OpenPartnersTable(0) != 0 || OpenAnnualReturnsTable(0, ' ') != 0 ||
      OpenReturnContinuationTable(0) != 0) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    return 1;
  }
  for (long p = 0; p < partners; ++p) {
    d4append_start(PartnersBinding.table, 0);
    d4blank(PartnersBinding.table);
    d4append(PartnersBinding.table);
  }
  Fill(returns, partners);
  CloseReturns();

  double firstReads = 0, againReads = 0;
  const double first = OpenAndSync(returns, &firstReads);
  CloseReturns();
  const double again = OpenAndSync(returns, &againReads);
  // One partner's rows of the working year, as the list's filter keeps them.
  const long partner = 1 + partners / 2;
  const Clock::time_point start = Clock::now();
  const ReadCount reads;
  long listed = 0;
  DbfTable* t = AnnualReturnsBinding.table;
  d4tag_select(t, AnnualReturnsBinding.tags[0]);
  for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) {
    PositionPit36LContinuation();
    if (Pit36LChar("TYP") == '3' && static_cast<long>(Pit36LValue("RWS")) == partner &&
        static_cast<int>(Pit36LValue("L01")) == kWorkingYear)
      ++listed;
  }
  const double list = Ms(start);
  const double listReads = reads.PerRow(returns);
  CloseReturns();
  std::printf("returns %ld, partners %ld, register rows %ld\n", returns, partners, 4 * returns);
  std::printf("first opening with the status taken over  %10.1f ms %7.1f reads/return\n", first,
              firstReads);
  std::printf("second opening, nothing changed           %10.1f ms %7.1f reads/return\n", again,
              againReads);
  std::printf("one partner's list (%ld rows) filtered     %10.1f ms %7.1f reads/return\n", listed, list, listReads);
  PrintPeak("peak memory", 43);
  StopFirm(firm);
  return 0;
}
