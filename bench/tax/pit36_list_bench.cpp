// Opening the PIT-36 list of 2023 over a large firm and exporting one return:
// 5,000 returns over the ten working years 2014 to 2023 of 300 persons and an
// e-filing register of 20,000 rows (those of the 2023 returns linked by N49:
// sent, receipted, exported only, or gone).  Run by hand:
//   pit36_list_bench [returns=5000] [register=20000] [persons=300]
// Prints the time of the first opening (the return tables opened and the
// status of every 2023 return taken over from the register), of a second
// one with nothing changed, of one person's list (the rows the filter keeps,
// each with its continuation rows sought), of one e-declaration written and
// registered, and the peak memory; exits 1 when the e-declaration was not
// written.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/pit36/pit36_list.h"
#include "modules/tax/pit36/xml/pit36_xml_v31.h"
#include "modules/tax/returns/pit/pit36_return.h"

namespace {

using namespace benchsupport;

constexpr int kWorkingYear = 2023;
constexpr int kYears = 10;

void Fill(long returns, long registerRows, long persons) {
  DbfTable* reg = EFilingRegisterBinding.table;
  DbfTable* t = AnnualReturnsBinding.table;
  for (long k = 1; k <= registerRows; ++k) {
    d4append_start(reg, 0);
    d4blank(reg);
    f4assign_long(F(EFilingRegisterBinding, "KDE"), k % 4 ? 14 : 18);
    f4assign_long(F(EFilingRegisterBinding, "ROK"), kWorkingYear - k % kYears);
    f4assign(F(EFilingRegisterBinding, "NIP"), std::to_string(1000000000 + k % persons).c_str());
    f4assign(F(EFilingRegisterBinding, "WYS"), k % 3 ? "T" : "N");
    f4assign(F(EFilingRegisterBinding, "UPO"), k % 3 == 1 ? "T" : "N");
    f4assign(F(EFilingRegisterBinding, "NRF"), ("REF-" + std::to_string(k)).c_str());
    if (k % 50 == 0) d4delete(reg);
    d4append(reg);
  }
  for (long k = 1; k <= returns; ++k) {
    const long person = k % persons;
    const int year = kWorkingYear - static_cast<int>(k % kYears);
    d4append_start(t, 0);
    d4blank(t);
    f4assign(F(AnnualReturnsBinding, "TYP"), "2");
    f4assign_long(F(AnnualReturnsBinding, "RWS"), 1 + person);
    f4assign_long(F(AnnualReturnsBinding, "REC"), k);
    f4assign_long(F(AnnualReturnsBinding, "L01"), year);
    f4assign(F(AnnualReturnsBinding, "DAT"), "20240410");
    f4assign(F(AnnualReturnsBinding, "A01"), "1");
    f4assign(F(AnnualReturnsBinding, "A02"), "1");
    f4assign(F(AnnualReturnsBinding, "D01"), std::to_string(1000000000 + person).c_str());
    f4assign(F(AnnualReturnsBinding, "F01"), "KOWALSKI");
    f4assign(F(AnnualReturnsBinding, "E01"), "JAN");
    f4assign(F(AnnualReturnsBinding, "DA1"), "19700515");  // the file requires the date of birth
    // A 2023 return points at a register row of its taxpayer and year.
    if (year == kWorkingYear) f4assign_long(F(AnnualReturnsBinding, "N49"), (k % registerRows) + 1);
    d4append(t);
    for (TableBinding* b : {&ReturnAmountsBinding, &ReturnContinuationBinding, &ReturnSupplementBinding}) {
      d4append_start(b->table, 0);
      d4blank(b->table);
      f4assign_long(F(*b, "REK"), k);
      if (b == &ReturnAmountsBinding) f4assign_double(F(*b, "O09"), 100000);
      d4append(b->table);
    }
  }
  for (DbfTable* x : {reg, t, ReturnAmountsBinding.table, ReturnContinuationBinding.table,
                      ReturnSupplementBinding.table})
    d4flush(x);
}

FilingStatusParams Status() {
  FilingStatusParams p{};
  p.formKind = '2';
  p.registerKind = 14;
  p.exportedField = "A03";
  p.sentField = "A04";
  p.receiptField = "A05";
  p.referenceField = "H06";
  p.formName = "PIT-36";
  p.surnameField = "F01";
  p.firstNameField = "E01";
  return p;
}

// The time in ms; the engine's reads meanwhile per return of the ROWS in
// *reads.
double OpenAndSync(long rows, double* reads) {
  const Clock::time_point start = Clock::now();
  const ReadCount count;
  if (OpenPit36ReturnTables(0) != 0) return -1;
  SyncReturnFilingStatus(Status());
  *reads = count.PerRow(rows);
  return Ms(start);
}

}  // namespace

int main(int argc, char** argv) {
  const long returns = argc > 1 ? std::atol(argv[1]) : 5000;
  const long registerRows = argc > 2 ? std::atol(argv[2]) : 20000;
  const long persons = argc > 3 ? std::atol(argv[3]) : 300;
  BenchFirm firm = StartFirm(argv, "qp36", kWorkingYear);
  firm.s->exclusive = 0;
  if (OpenEFilingRegisterTable(0) != 0 || OpenPartnersTable(0) != 0 || OpenTaxOfficesTable(0) != 0 ||
      OpenPit36ReturnTables(0) != 0) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    return 1;
  }
  d4append_start(TaxOfficesBinding.table, 0);
  d4blank(TaxOfficesBinding.table);
  f4assign_long(F(TaxOfficesBinding, "KOD"), 1471);
  f4assign(F(TaxOfficesBinding, "XML"), "1207");
  d4append(TaxOfficesBinding.table);
  for (long p = 0; p < persons; ++p) {
    d4append_start(PartnersBinding.table, 0);
    d4blank(PartnersBinding.table);
    f4assign_long(F(PartnersBinding, "URZ"), 1471);
    f4assign(F(PartnersBinding, "NIP"), std::to_string(1000000000 + p).c_str());
    d4append(PartnersBinding.table);
  }
  Fill(returns, registerRows, persons);
  ClosePit36ReturnTables();

  double firstReads = 0, againReads = 0;
  const double first = OpenAndSync(returns, &firstReads);
  ClosePit36ReturnTables();
  const double again = OpenAndSync(returns, &againReads);
  // One person's list as the browse walks it.
  const long person = 1 + persons / 2;
  d4go(PartnersBinding.table, person);
  Clock::time_point start = Clock::now();
  ReadCount reads;
  long listed = 0;
  int32_t last = 0;
  DbfTable* t = AnnualReturnsBinding.table;
  d4tag_select(t, AnnualReturnsBinding.tags[0]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1))
    if (Pit36RowFilter('2') == 45) {
      ++listed;
      last = d4recno(t);
    }
  const double list = Ms(start);
  const double listReads = reads.PerRow(returns);
  // One of its returns exported.
  double exported = -1;
  double exportReads = 0;
  int64_t exportAll = 0;
  if (last > 0) {
    d4go(t, last);
    PositionPit36Return();
    const int32_t rows = d4reccount(EFilingRegisterBinding.table);
    start = Clock::now();
    reads.Restart();
    WritePit36XmlV31(1);
    exported = Ms(start);
    // The export tells a refusal to the user only: no new register row is one.
    if (d4reccount(EFilingRegisterBinding.table) == rows) exported = -1;
    exportReads = reads.PerRow(registerRows);
    exportAll = reads.Reads();
  }
  ClosePit36ReturnTables();
  std::printf("returns %ld, register rows %ld, persons %ld\n", returns, registerRows, persons);
  std::printf("first opening with the status taken over  %10.1f ms %7.1f reads/return\n", first,
              firstReads);
  std::printf("second opening, nothing changed           %10.1f ms %7.1f reads/return\n", again,
              againReads);
  std::printf("one person's list (%ld rows) filtered      %10.1f ms %7.1f reads/return\n", listed, list, listReads);
  std::printf("one e-declaration written and registered  %10.1f ms %7.1f reads/register row (%lld reads)\n", exported,
              exportReads, static_cast<long long>(exportAll));
  std::printf("messages answered                         %10d\n", g_messages);
  PrintPeak("peak memory", 43);
  StopFirm(firm);
  return exported >= 0 ? 0 : 1;
}
