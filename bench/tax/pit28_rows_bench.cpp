// The PIT-28/B rows of 2021 built from one partner's lump-sum advance rows
// and the attachment pass that takes them into the return.  Run by hand:
//   pit28_rows_bench [shares=40] [repeats=20]
// Twelve monthly advance rows hold the distinct partnership shares (the
// first set's and the groups' own, up to seven a row); each repeat builds
// the rows (one per two shares) into a fresh return and runs one pass.
// Prints the time of both and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "modules/tax/attachments/rows/pit28_rows.h"
#include "modules/tax/pit28/pit28_return.h"

namespace {

using namespace benchsupport;

constexpr int kWorkingYear = 2021;
const char* const kShares[7] = {"UDZ", "UHA", "UPR", "UUS", "UNI", "UUI", "UWZ"};
const char* const kFirst[6] = {"EHA", "EPR", "EUS", "ENI", "EUI", "EWZ"};
const char* const kOwn[6] = {"IHA", "IPR", "IUS", "INI", "IUI", "IWZ"};

// Twelve rows; share number k (from 0) is 1 + k, placed in turn on the
// rows' seven share columns with revenue beside it.
void FillAdvances(int shares) {
  DbfTable* t = LumpSumTaxAdvancesBinding.table;
  for (int month = 1; month <= 12; ++month) {
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(F(LumpSumTaxAdvancesBinding, "KOD"), 1);
    f4assign_long(F(LumpSumTaxAdvancesBinding, "MIE"), month);
    for (int column = 0; column < 7; ++column) {
      const int k = (month - 1) * 7 + column;
      if (k >= shares) break;
      f4assign_double(F(LumpSumTaxAdvancesBinding, kShares[column]), 1 + k);
      if (column == 0)
        for (const char* e : kFirst) f4assign_double(F(LumpSumTaxAdvancesBinding, e), 1000 + k);
      else
        f4assign_double(F(LumpSumTaxAdvancesBinding, kOwn[column - 1]), 500 + k);
    }
    d4append(t);
  }
  d4flush(t);
}

// A fresh return of the partner, both rows current.
void NewReturn(long rec) {
  d4append_start(AnnualReturnsBinding.table, 0);
  d4blank(AnnualReturnsBinding.table);
  f4assign(F(AnnualReturnsBinding, "TYP"), "1");
  f4assign_long(F(AnnualReturnsBinding, "RWS"), 1);
  f4assign_long(F(AnnualReturnsBinding, "REC"), rec);
  f4assign_long(F(AnnualReturnsBinding, "L01"), kWorkingYear);
  d4append(AnnualReturnsBinding.table);
  d4append_start(ReturnAmountsBinding.table, 0);
  d4blank(ReturnAmountsBinding.table);
  f4assign_long(F(ReturnAmountsBinding, "REK"), rec);
  d4append(ReturnAmountsBinding.table);
}

}  // namespace

int main(int argc, char** argv) {
  const int shares = argc > 1 ? std::atoi(argv[1]) : 40;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 20;
  BenchFirm firm = StartFirm(argv, "qp28r", kWorkingYear);
  firm.s->exclusive = 0;
  OpenHeadlessScreen(true);
  auto failed = [](const char* what, int rc) {
    if (rc != 0) std::fprintf(stderr, "%s: %d\n", what, rc);
    return rc != 0;
  };
  if (failed("partners", OpenPartnersTable(0)) || failed("returns", OpenAnnualReturnsTable(0, '1')) ||
      OpenReturnAmountsTable(0) != 0 || OpenReturnAttachmentsTable(0) != 0 ||
      OpenReturnAttachmentDetailsTable(0) != 0 || failed("advances", OpenLumpSumTaxAdvancesTable(0, 'N'))) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    return 1;
  }
  // The firm's record: the partnerships' name and NIP.
  OpenTaxpayerTable();  // an empty new table reports its missing record 1
  firm.s->errorCode = 0;
  if (!TaxpayerBinding.table) return 1;
  d4append_start(TaxpayerBinding.table, 0);
  d4blank(TaxpayerBinding.table);
  f4assign(F(TaxpayerBinding, "NA1"), "ABC SPOLKA CYWILNA");
  f4assign(F(TaxpayerBinding, "NIP"), "5250000015");
  d4append(TaxpayerBinding.table);
  d4append_start(PartnersBinding.table, 0);
  d4blank(PartnersBinding.table);
  f4assign(F(PartnersBinding, "NAZ"), "NOWAK");
  d4append(PartnersBinding.table);
  d4go(PartnersBinding.table, 1);
  FillAdvances(shares);
  double build = 0, pass = 0;
  int64_t buildReads = 0, passReads = 0;
  for (int r = 0; r < repeats; ++r) {
    NewReturn(1 + r);
    Clock::time_point start = Clock::now();
    ReadCount reads;
    BuildPit28BRows();
    build += Ms(start);
    buildReads += reads.Reads();
    start = Clock::now();
    reads.Restart();
    ApplyPit28AttachmentsV24();
    pass += Ms(start);
    passReads += reads.Reads();
  }
  const double rows = static_cast<double>(d4reccount(ReturnAttachmentsBinding.table)) / repeats;
  // The reads of one return per PIT-28/B row it got.
  auto perRow = [&](int64_t total) { return rows > 0 ? static_cast<double>(total) / repeats / rows : 0.0; };
  CloseHeadlessScreen();
  std::printf("shares %d, repeats %d, PIT-28/B rows a return %.0f\n", shares, repeats, rows);
  std::printf("PIT-28/B rows built, one return          %10.2f ms %7.1f reads/row\n", build / repeats,
              perRow(buildReads));
  std::printf("attachment pass, one return              %10.2f ms %7.1f reads/row\n", pass / repeats, perRow(passReads));
  PrintPeak("peak memory", 41);
  StopFirm(firm);
  return 0;
}
