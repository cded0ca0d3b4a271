// The lump-sum taxpayer's cost summary and a new PIT-28 return over a
// large firm of 2023.  Run by hand:
//   pit28_costs_bench [purchases=200000] [salaries=5000] [contracts=5000]
//                     [vouchers=10000] [returns=10000]
// Prints the time of the cost summary over the purchase positions, salary
// rows, civil contracts and internal vouchers of the year, and of one new
// return of a partner with twelve settlement rows prepared in a returns
// table of that many rows, and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "bench/bench_support.h"
#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "modules/tax/attachments/rows/pit28_costs.h"
#include "modules/tax/pit28/pit28_return.h"
#include "modules/tax/pit28/pit28_variants.h"

namespace {

using namespace benchsupport;

// Fills four cost tables with synthetic rows for one year, closes them, and times the sum over
// each one and then the combined summary. Only after that does it fill the return tables and time
// the making of one new return, so neither measurement includes the filling. The functions share
// the global table bindings: the fills write through them, and the partner record left current
// selects whose return is made.
constexpr int kWorkingYear = 2023;

// Clearing the pointer marks the binding as closed, so a second call skips it.
void Close(std::initializer_list<TableBinding*> bindings) {
  for (TableBinding* b : bindings)
    if (b->table) {
      d4close(b->table);
      b->table = nullptr;
    }
}

// `count` rows of the table, each filled by `fill` with its number.
template <class Fill>
void Rows(TableBinding* b, long count, Fill fill) {
  // The fill callback writes into the record buffer, so it must run between the blanking and the
  // append. Without d4blank, a field the callback leaves out would keep the previous row's value.
  // Numbers start at 0 while records start at 1: in an empty table row 0 becomes record 1.
  for (long k = 0; k < count; ++k) {
    d4append_start(b->table, 0);
    d4blank(b->table);
    fill(k);
    d4append(b->table);
  }
  d4flush(b->table);
}

void FillBooks(long purchases, long salaries, long contracts, long vouchers) {
  // Eight date digits and the terminator; the row callbacks below reuse this one buffer.
  char date[9];
  OpenPurchaseItemsTable(kWorkingYear, 0);
  Rows(&PurchaseItemsBinding, purchases, [&](long k) {
    const TableBinding& p = PurchaseItemsBinding;
    // The day wraps after 365 rows, so 200000 purchases put about 548 rows on each day.
    DateOfDay(kWorkingYear, k % 365, date);
    f4assign(F(p, "DAV"), date);
    // The two cycles, 1 to 6 and 0 to 8, meet in 18 different pairs before repeating.
    f4assign_long(F(p, "TYV"), 1 + k % 6);
    f4assign_long(F(p, "TYW"), k % 9);
    // Three consecutive rows share a number: rows 0 to 2 get 1, row 3 gets 2.
    f4assign_long(F(p, "REK"), 1 + k / 3);
    f4assign_double(F(p, "WAN"), 100 + k % 1000);
    f4assign_double(F(p, "WAV"), 23);
    // Keeps WAB equal to WAN plus WAV: row 250 has 350, 23 and 373.
    f4assign_double(F(p, "WAB"), 123 + k % 1000);
    f4assign_double(F(p, "KRN"), 50);
    f4assign_double(F(p, "KRV"), 11.5);
    f4assign_double(F(p, "VAS"), 23);
    // Rows 0, 4, 8 and so on get "4", the other three quarters "1".
    f4assign(F(p, "CZO"), k % 4 ? "1" : "4");
  });
  OpenSalariesTable(kWorkingYear, 0, 0);
  Rows(&SalariesBinding, salaries, [&](long k) {
    const TableBinding& s = SalariesBinding;
    // Every twentieth row, starting with row 0, is dated in the previous year; of 5000 rows that
    // is 250.
    DateOfDay(k % 20 ? kWorkingYear : kWorkingYear - 1, k % 365, date);
    f4assign(F(s, "DWY"), date);
    f4assign_long(F(s, "KOD"), 1 + k % 400);
    f4assign_double(F(s, "BRP"), 5000 + k % 100);
    for (const char* n : {"KEP", "KRP", "KWP", "FPP", "FGP", "FEP"}) f4assign_double(F(s, n), 50);
  });
  OpenContractsTable(kWorkingYear, 0);
  Rows(&ContractsBinding, contracts, [&](long k) {
    const TableBinding& c = ContractsBinding;
    DateOfDay(kWorkingYear, k % 365, date);
    f4assign(F(c, "DAR"), date);
    f4assign_long(F(c, "KOD"), 1 + k % 400);
    f4assign_double(F(c, "BRU"), 1200);
    for (const char* n : {"FUP", "FUG", "KEP", "KRP", "KWP"}) f4assign_double(F(c, n), 20);
  });
  OpenVouchersTable(0);
  Rows(&VouchersBinding, vouchers, [&](long k) {
    DateOfDay(kWorkingYear, k % 365, date);
    f4assign(F(VouchersBinding, "DAT"), date);
    f4assign_long(F(VouchersBinding, "TYP"), 1);
    f4assign_double(F(VouchersBinding, "RAZ"), 10 + k % 50);
  });
  // Leaves none of the filled tables open when the timing starts.
  Close({&PurchaseItemsBinding, &SalariesBinding, &ContractsBinding, &VouchersBinding});
}

// The partner (record 1) with an office and twelve settlement rows; the
// returns table with `returns` returns of other partners.
bool FillReturns(long returns) {
  // The first failed opening ends the chain, before any row is written.
  if (OpenPartnersTable(0) != 0 || OpenTaxOfficesTable(0) != 0 || OpenEFilingRegisterTable(0) != 0 ||
      OpenAnnualReturnsTable(0, '1') != 0 || OpenReturnAmountsTable(0) != 0 || OpenReturnAttachmentsTable(0) != 0 ||
      OpenReturnAttachmentDetailsTable(0) != 0 || OpenRyczaltYearTable(kWorkingYear, 0, 0) != 0)
    return false;
  Rows(&TaxOfficesBinding, 1, [](long) {
    f4assign_long(F(TaxOfficesBinding, "KOD"), 1471);
    f4assign(F(TaxOfficesBinding, "XML"), "1471");
  });
  // Every partner carries the code of the single office row above.
  Rows(&PartnersBinding, 400, [](long k) {
    f4assign(F(PartnersBinding, "NAZ"), ("KOWALSKI" + std::to_string(k)).c_str());
    f4assign(F(PartnersBinding, "NIP"), "1234563218");
    f4assign_long(F(PartnersBinding, "URZ"), 1471);
  });
  Rows(&RyczaltYearBinding, 12, [](long k) {
    const TableBinding& s = RyczaltYearBinding;
    f4assign_long(F(s, "KOD"), 1);
    f4assign_long(F(s, "MIE"), 1 + k);
    f4assign_double(F(s, "UDZ"), 100);
    f4assign_double(F(s, "EUS"), 10000);
    f4assign_double(F(s, "OZU"), 1300);
    f4assign_double(F(s, "RNA"), 700);
  });
  Rows(&AnnualReturnsBinding, returns, [](long k) {
    f4assign(F(AnnualReturnsBinding, "TYP"), "1");
    // Runs from 2 to 400 and never gives 1, so the partner of the new return has no earlier return
    // here.
    f4assign_long(F(AnnualReturnsBinding, "RWS"), 2 + k % 399);
    f4assign_long(F(AnnualReturnsBinding, "REC"), 1 + k);
    f4assign_long(F(AnnualReturnsBinding, "L01"), kWorkingYear);
  });
  // REK repeats the REC of the return with the same row number, pairing the two tables one to one.
  Rows(&ReturnAmountsBinding, returns, [](long k) { f4assign_long(F(ReturnAmountsBinding, "REK"), 1 + k); });
  // The appends leave another record current, so partner 1 has to be selected again; d4go gives 0
  // on success.
  return d4go(PartnersBinding.table, 1) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Arguments are positional, and text that is not a number counts as 0, which leaves that table
  // empty.
  const long purchases = argc > 1 ? std::atol(argv[1]) : 200000;
  const long salaries = argc > 2 ? std::atol(argv[2]) : 5000;
  const long contracts = argc > 3 ? std::atol(argv[3]) : 5000;
  const long vouchers = argc > 4 ? std::atol(argv[4]) : 10000;
  const long returns = argc > 5 ? std::atol(argv[5]) : 10000;
  BenchFirm firm = StartFirm(argv, "qp28", kWorkingYear);
  firm.s->exclusive = 0;
  OpenHeadlessScreen(true);
  FillBooks(purchases, salaries, contracts, vouchers);

  // Each book's part alone, then the whole summary as the menu item runs it.
  ReadCount reads;
  Clock::time_point start = Clock::now();
  SumPurchaseCosts();
  const double purchaseMs = Ms(start);
  const double purchaseReads = reads.PerRow(purchases);
  // Both sums are passed to the salary and the contract pass but are not printed; only time and
  // reads matter here.
  double gross = 0, contributions = 0;
  start = Clock::now();
  reads.Restart();
  SumSalaryCosts(&gross, &contributions);
  const double salaryMs = Ms(start);
  const double salaryReads = reads.PerRow(salaries);
  start = Clock::now();
  reads.Restart();
  SumContractCosts(&gross, &contributions);
  const double contractMs = Ms(start);
  const double contractReads = reads.PerRow(contracts);
  start = Clock::now();
  reads.Restart();
  SumVoucherCosts();
  const double voucherMs = Ms(start);
  const double voucherReads = reads.PerRow(vouchers);
  start = Clock::now();
  reads.Restart();
  // Runs after each part has already gone over its table once, so this is not a first reading of
  // the data. Its reads are divided by the rows of all four tables, 220000 by default.
  const double costs = ComputePit28Costs();
  const double summary = Ms(start);
  const double summaryReads = reads.PerRow(purchases + salaries + contracts + vouchers);

  if (!FillReturns(returns)) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    return 1;
  }
  start = Clock::now();
  reads.Restart();
  // The result code is only printed and does not change the exit status.
  const int rc = NewPit28Return(*Pit28VariantRecord(26), true);
  const double made = Ms(start);
  const int64_t madeReads = reads.Reads();
  CloseHeadlessScreen();
  std::printf("purchases %ld, salaries %ld, contracts %ld, vouchers %ld, returns %ld\n", purchases, salaries,
              contracts, vouchers, returns);
  std::printf("purchase positions                    %10.1f ms %7.1f reads/row\n", purchaseMs, purchaseReads);
  std::printf("salaries                              %10.1f ms %7.1f reads/row\n", salaryMs, salaryReads);
  std::printf("civil contracts                       %10.1f ms %7.1f reads/row\n", contractMs, contractReads);
  std::printf("internal vouchers                     %10.1f ms %7.1f reads/row\n", voucherMs, voucherReads);
  std::printf("cost summary (%.2f)                 %10.1f ms %7.1f reads/row\n", costs, summary, summaryReads);
  // With no returns in the table the ratio is printed as 0 instead of dividing by zero.
  std::printf("new return of twelve months (rc %d)   %10.1f ms %7.1f reads/return in the table (%lld reads)\n", rc,
              made, returns > 0 ? static_cast<double>(madeReads) / static_cast<double>(returns) : 0.0,
              static_cast<long long>(madeReads));
  PrintPeak("peak memory", 38);
  StopFirm(firm);
  return 0;
}
