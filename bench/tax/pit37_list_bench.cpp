// Opening the PIT-37 list of 2023 over a large firm: 5,000 returns of 300
// persons, each linked to its own row of an e-filing register of 5,000
// rows (sent, receipted, exported only, or gone).  Run by hand:
//   pit37_list_bench [returns=5000] [persons=300]
// Prints the time of the first opening (the tables opened and every
// return's status taken over from the register, written where it changed),
// of a second one with nothing changed, and of one person's list (the
// rows the list's filter keeps, each with its amounts row sought), and the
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
#include "modules/tax/pit37/pit37_list.h"
#include "modules/tax/pit37/pit37_return.h"

namespace {

using namespace benchsupport;

constexpr int kWorkingYear = 2023;

void Fill(long returns, long persons) {
  DbfTable* reg = EFilingRegisterBinding.table;
  DbfTable* t = AnnualReturnsBinding.table;
  DbfTable* amounts = ReturnAmountsBinding.table;
  for (long k = 1; k <= returns; ++k) {
    const std::string nip = std::to_string(1000000000 + k % persons);
    d4append_start(reg, 0);
    d4blank(reg);
    f4assign_long(F(EFilingRegisterBinding, "KDE"), 18);
    f4assign_long(F(EFilingRegisterBinding, "ROK"), kWorkingYear);
    f4assign(F(EFilingRegisterBinding, "NIP"), nip.c_str());
    f4assign(F(EFilingRegisterBinding, "WYS"), k % 3 ? "T" : "N");
    f4assign(F(EFilingRegisterBinding, "UPO"), k % 3 == 1 ? "T" : "N");
    f4assign(F(EFilingRegisterBinding, "NRF"), ("REF-" + std::to_string(k)).c_str());
    if (k % 50 == 0) d4delete(reg);
    d4append(reg);
    d4append_start(t, 0);
    d4blank(t);
    f4assign(F(AnnualReturnsBinding, "TYP"), "4");
    f4assign_long(F(AnnualReturnsBinding, "RWS"), 1 + k % persons);
    f4assign_long(F(AnnualReturnsBinding, "REC"), k);
    f4assign_long(F(AnnualReturnsBinding, "L01"), kWorkingYear);
    f4assign(F(AnnualReturnsBinding, "DAT"), "20240410");
    f4assign(F(AnnualReturnsBinding, "D01"), nip.c_str());
    f4assign(F(AnnualReturnsBinding, "A08"), "T");
    f4assign_long(F(AnnualReturnsBinding, "N49"), k);
    d4append(t);
    d4append_start(amounts, 0);
    d4blank(amounts);
    f4assign_long(F(ReturnAmountsBinding, "REK"), k);
    d4append(amounts);
  }
  d4flush(reg);
  d4flush(t);
  d4flush(amounts);
}

// The time in ms; the engine's reads meanwhile per return of the ROWS in
// *reads.
double OpenAndSync(long rows, double* reads) {
  const Clock::time_point start = Clock::now();
  const ReadCount count;
  if (OpenAnnualReturnsTable(0, '0') != 0 || OpenReturnAmountsTable(0) != 0 || OpenReturnAttachmentsTable(0) != 0 ||
      OpenReturnAttachmentDetailsTable(0) != 0)
    return -1;
  SyncReturnFilingStatus(kPit37FilingStatus);
  *reads = count.PerRow(rows);
  return Ms(start);
}

void CloseReturns() {
  for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &ReturnAttachmentsBinding,
                          &ReturnAttachmentDetailsBinding})
    if (b->table) {
      d4close(b->table);
      b->table = nullptr;
    }
}

}  // namespace

int main(int argc, char** argv) {
  const long returns = argc > 1 ? std::atol(argv[1]) : 5000;
  const long persons = argc > 2 ? std::atol(argv[2]) : 300;
  BenchFirm firm = StartFirm(argv, "qp37", kWorkingYear);
  firm.s->exclusive = 0;
  if (OpenEFilingRegisterTable(0) != 0 || OpenPartnersTable(0) != 0 || OpenAnnualReturnsTable(0, '0') != 0 ||
      OpenReturnAmountsTable(0) != 0) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    return 1;
  }
  for (long p = 0; p < persons; ++p) {
    d4append_start(PartnersBinding.table, 0);
    d4blank(PartnersBinding.table);
    d4append(PartnersBinding.table);
  }
  Fill(returns, persons);
  CloseReturns();

  double firstReads = 0, againReads = 0;
  const double first = OpenAndSync(returns, &firstReads);
  CloseReturns();
  const double again = OpenAndSync(returns, &againReads);
  // One person's list as the browse walks it.
  d4go(PartnersBinding.table, 1 + persons / 2);
  const Clock::time_point start = Clock::now();
  const ReadCount reads;
  long listed = 0;
  DbfTable* t = AnnualReturnsBinding.table;
  d4tag_select(t, AnnualReturnsBinding.tags[0]);
  for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1))
    if (Pit37ListFilter(0) == 45) ++listed;
  const double list = Ms(start);
  const double listReads = reads.PerRow(returns);
  CloseReturns();
  std::printf("returns %ld, persons %ld\n", returns, persons);
  std::printf("first opening with the status taken over  %10.1f ms %7.1f reads/return\n", first,
              firstReads);
  std::printf("second opening, nothing changed           %10.1f ms %7.1f reads/return\n", again,
              againReads);
  std::printf("one person's list (%ld rows) filtered      %10.1f ms %7.1f reads/return\n", listed, list, listReads);
  PrintPeak("peak memory", 43);
  StopFirm(firm);
  return 0;
}
