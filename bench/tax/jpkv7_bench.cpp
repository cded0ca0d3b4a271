// A month of a large firm through JPK_V7M: the rows of March prepared from
// the registers, the file written, then correction 1 of the month (one
// invoice changed) prepared and written after its comparison with the
// first filing.  Run by hand:
//   jpkv7_bench [sales documents=20000] [positions per sale=3] [purchases=5000]
// Prints the time of each step and the peak memory.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "modules/tax/jpkv7/jpkv7.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat7_scan.h"
#include "modules/tax/vat/vat7_compute.h"
#include "modules/tax/vat/vat7_list.h"

// Builds a synthetic March of sales and purchase registers, turns it into JPK rows and an XML
// file, then does the same for a correction and measures each step. The two fill functions write
// the registers, which are closed before the measured steps so that each preparation opens them
// itself. Preparation and export share one list state and the global returns record, whose table
// needs a declaration row for a correction before that correction is run. The first filing has to
// be written before the correction, because the closing line count reads both files. The exit
// status depends on both exports and on a repeated preparation giving the same number of rows.
extern const ResourceDirectory MainResources;
extern const ResourceDirectory TaxModuleResources;

namespace {

using namespace benchsupport;

// Handed to EnvAddRcsObj as the callback for the kMsgClassExe texts, beside the tax module's own
// callbacks for the active class.
int CommonTable() { return 1; }

// The period is also spelled out in literals: "25" in POS, "/2025" in the purchase numbers and the
// date 20250420. Another year needs those changed as well, and a shorter month needs another
// divisor in DayOfMarch.
constexpr int kYear = 2025, kMonth = 3;

// Cycles through the 31 days as YYYYMMDD, which with the closing zero fills the nine bytes
// exactly. i = 1 gives 20250302, i = 30 gives 20250331 and i = 31 wraps to 20250301.
void DayOfMarch(long i, char out[9]) { std::snprintf(out, 9, "%04d%02d%02ld", kYear, kMonth, 1 + i % 31); }

// Writes one header per document followed by its positions, linked by the number d: REC in the
// header, REK in each position. The values derive from d and p alone, so equal arguments give
// equal registers.
void FillSales(long documents, int positions) {
  DbfTable* docs = SalesBinding.table;
  DbfTable* items = SalesItemsBinding.table;
  // Picked by (d + p) % 7, so neighbouring positions get different kinds: document 1 with three
  // positions takes 2, 8 and 1.
  static const int kRates[] = {1, 2, 8, 1, 3, 1, 4};
  char date[9];
  for (long d = 1; d <= documents; ++d) {
    DayOfMarch(d, date);
    d4append_start(docs, 0);
    d4blank(docs);
    f4assign_long(F(SalesBinding, "TYV"), 1);
    f4assign(F(SalesBinding, "PRE"), "FV");
    f4assign_long(F(SalesBinding, "NRV"), d);
    f4assign(F(SalesBinding, "POS"), "25");
    f4assign(F(SalesBinding, "DAW"), date);
    f4assign(F(SalesBinding, "DAV"), date);
    f4assign(F(SalesBinding, "DAS"), date);
    // Every fourth buyer has no NIP and gets the retail name to go with it.
    f4assign(F(SalesBinding, "NIP"), d % 4 == 0 ? "" : "5260250274");
    f4assign(F(SalesBinding, "NA1"), d % 4 == 0 ? "Odbiorca detaliczny" : "Odbiorca Sp. z o.o.");
    f4assign(F(SalesBinding, "KRA"), "POLSKA");
    f4assign(F(SalesBinding, "MIA"), "Warszawa");
    f4assign(F(SalesBinding, "STM"), "1");
    f4assign(F(SalesBinding, "SDR"), "1");
    f4assign(F(SalesBinding, "NKK"), d % 9 == 0 ? "T" : "");
    f4assign_long(F(SalesBinding, "REC"), d);
    double net = 0, vat = 0;
    // The sums are needed before the header is appended, so the position amounts are worked out
    // here first. The formula must stay the same as in the loop below, or the header no longer
    // equals the sum of its positions. Document 1 with three positions has 7.37 + 8.37 + 9.37 =
    // 25.11 net.
    for (int p = 0; p < positions; ++p) {
      const double n = static_cast<double>((d * 7 + p) % 997) + 0.37;
      net += n;
      vat += n * 0.23;
    }
    f4assign_double(F(SalesBinding, "NET"), net);
    f4assign_double(F(SalesBinding, "VAT"), vat);
    f4assign_double(F(SalesBinding, "BRU"), net + vat);
    d4append(docs);
    for (int p = 0; p < positions; ++p) {
      const double n = static_cast<double>((d * 7 + p) % 997) + 0.37;
      d4append_start(items, 0);
      d4blank(items);
      f4assign_long(F(SalesItemsBinding, "TYV"), 1);
      f4assign_long(F(SalesItemsBinding, "VAT"), kRates[(d + p) % 7]);
      f4assign(F(SalesItemsBinding, "STM"), "1");
      f4assign(F(SalesItemsBinding, "CSS"), "T");
      f4assign_double(F(SalesItemsBinding, "WNE"), n);
      f4assign_double(F(SalesItemsBinding, "WAV"), n * 0.23);
      f4assign_double(F(SalesItemsBinding, "WAB"), n * 1.23);
      f4assign_double(F(SalesItemsBinding, "KRN"), n);
      f4assign_double(F(SalesItemsBinding, "KRV"), n * 0.23);
      f4assign_double(F(SalesItemsBinding, "KVA"), 1.0);
      f4assign(F(SalesItemsBinding, "DAV"), date);
      f4assign_long(F(SalesItemsBinding, "REK"), d);
      d4append(items);
    }
  }
  d4flush(docs);
  d4flush(items);
}

// Each purchase has exactly one position that repeats the header's amounts, so no summing pass is
// needed. The net runs from 0.11 to 612.11 and repeats every 613 documents.
void FillPurchases(long documents) {
  DbfTable* docs = PurchasesBinding.table;
  DbfTable* items = PurchaseItemsBinding.table;
  char date[9], number[20];
  for (long d = 1; d <= documents; ++d) {
    DayOfMarch(d, date);
    // The fixed parts take seven characters and the closing zero one, which leaves room for a d of
    // twelve digits; snprintf would cut a longer number short.
    std::snprintf(number, sizeof number, "Z/%ld/2025", d);
    const double net = static_cast<double>(d % 613) + 0.11;
    d4append_start(docs, 0);
    d4blank(docs);
    f4assign_long(F(PurchasesBinding, "TYV"), 1);
    f4assign_long(F(PurchasesBinding, "STM"), 1);
    f4assign(F(PurchasesBinding, "NRV"), number);
    f4assign(F(PurchasesBinding, "DAM"), date);
    f4assign(F(PurchasesBinding, "DZK"), date);
    f4assign(F(PurchasesBinding, "DAV"), date);
    f4assign(F(PurchasesBinding, "NIP"), "7740001454");
    f4assign(F(PurchasesBinding, "NA1"), "Dostawca S.A.");
    f4assign(F(PurchasesBinding, "KRA"), "POLSKA");
    f4assign(F(PurchasesBinding, "MIA"), "Radom");
    f4assign_double(F(PurchasesBinding, "KVA"), 1.0);
    f4assign_double(F(PurchasesBinding, "NET"), net);
    f4assign_double(F(PurchasesBinding, "VAT"), net * 0.23);
    f4assign_double(F(PurchasesBinding, "BRU"), net * 1.23);
    f4assign_long(F(PurchasesBinding, "REC"), d);
    d4append(docs);
    d4append_start(items, 0);
    d4blank(items);
    f4assign_long(F(PurchaseItemsBinding, "TYV"), 1);
    f4assign_long(F(PurchaseItemsBinding, "STM"), 1);
    f4assign_long(F(PurchaseItemsBinding, "VAT"), 1);
    f4assign_double(F(PurchaseItemsBinding, "VAS"), 23);
    f4assign(F(PurchaseItemsBinding, "CZO"), "1");
    f4assign_long(F(PurchaseItemsBinding, "TYS"), 1);
    // Every seventh purchase gets the other TYZ value, so the prepared rows come from a mix of
    // both.
    f4assign_long(F(PurchaseItemsBinding, "TYZ"), d % 7 == 0 ? 2 : 1);
    f4assign_long(F(PurchaseItemsBinding, "TYW"), 5);
    f4assign_double(F(PurchaseItemsBinding, "WAN"), net);
    f4assign_double(F(PurchaseItemsBinding, "WAV"), net * 0.23);
    f4assign_double(F(PurchaseItemsBinding, "WAB"), net * 1.23);
    f4assign_double(F(PurchaseItemsBinding, "KVA"), 1.0);
    f4assign(F(PurchaseItemsBinding, "DAV"), date);
    f4assign_long(F(PurchaseItemsBinding, "REK"), d);
    d4append(items);
  }
  d4flush(docs);
  d4flush(items);
}

// The declaration row of March and the correction, made current.
bool AddDeclarationRow(int correction) {
  // The returns table must already be open here; main opens it through the same global record.
  VatReturnRecord* r = &Vat7Returns();
  DbfTable* t = r->table;
  if (d4append_start(t, 0) != 0) return false;
  d4blank(t);
  f4assign_int(Vat7Field(r, vat7f::ROK), kYear);
  f4assign_int(Vat7Field(r, vat7f::MIE), kMonth);
  f4assign_int(Vat7Field(r, vat7f::K(3)), correction);
  // The count is taken before the append, so adding one gives the number of the row being added: 1
  // in an empty table.
  f4assign_long(Vat7Field(r, vat7f::REC), d4reccount(t) + 1);
  f4assign(Vat7Field(r, vat7f::DAT), "20250420");
  // A failed append skips the flush, and either failure makes the result false.
  return d4append(t) == 0 && d4flush(t) == 0;
}

// Preparation and file of the correction; the times.
struct Times {
  double prepare = 0, file = 0;
  int64_t prepareReads = 0, fileReads = 0;  // the engine's reads of each step
  // -1 stands for a step that did not run. Only 0 counts as done in the report.
  int prepared = -1, exported = -1;
  long peak = 0;
};
// The rows of the correction prepared (again over the rows it has: its
// rows deleted and written anew).  The time and the engine's reads.
Times Prepare(Vat7ListState* state, int correction) {
  // The time and the reads include opening and closing the registers. If they do not open,
  // prepared keeps its -1 and the step is reported as failed.
  Times t;
  state->chosenCorrection = correction;
  Clock::time_point start = Clock::now();
  ReadCount reads;
  if (OpenVatRegisterTables() == 0) {
    t.prepared = PrepareJpkV7Rows(state, 0, 0, 1);
    CloseVatRegisterTables();
  }
  t.prepare = Ms(start);
  t.prepareReads = reads.Reads();
  return t;
}

// The export is timed by its own clock and read counter, so the preparation before it does not
// count towards the file figures. The peak is taken last and covers both steps.
Times Run(Vat7ListState* state, int correction) {
  Times t = Prepare(state, correction);
  Clock::time_point start = Clock::now();
  ReadCount reads;
  t.exported = ExportJpkV7Xml(kMonth, correction, 1, 1, 1);
  t.file = Ms(start);
  t.fileReads = reads.Reads();
  t.peak = PeakKb();
  return t;
}

// The lines of the correction that the first filing does not have (each
// line of the first file matches one line of the correction at most), so
// that a part left out does not shift the rest.
long DifferingLines() {
  // Counts lines with their repetitions. If the first file holds A, A, B and the correction A, A,
  // A, C, the third A and the C are counted, giving 2; the missing B is not. A first file that
  // cannot be read makes every line of the correction count, and an unreadable correction gives 0.
  std::ifstream a(JpkV7FileName(kYear, kMonth, 0, 0)), b(JpkV7FileName(kYear, kMonth, 1, 0));
  std::unordered_map<std::string, long> first;
  for (std::string x; std::getline(a, x);) ++first[x];
  long n = 0;
  for (std::string y; std::getline(b, y);) {
    auto it = first.find(y);
    if (it == first.end() || it->second == 0)
      ++n;
    else
      --it->second;
  }
  return n;
}

// The error_code overload keeps a missing file from throwing; the report then shows -1 bytes.
long FileSize(int correction) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(JpkV7FileName(kYear, kMonth, correction, 0), ec);
  return ec ? -1 : static_cast<long>(size);
}

}  // namespace

int main(int argc, char** argv) {
  const long sales = argc > 1 ? std::atol(argv[1]) : 20000;
  const int positions = argc > 2 ? std::atoi(argv[2]) : 3;
  const long purchases = argc > 3 ? std::atol(argv[3]) : 5000;
  BenchFirm firm = StartFirm(argv, "qjv", kYear);
  // The texts of the main program and of the tax module, as while the
  // module runs (the file's root element and register texts are among them).
  ExecutableInstance = &MainResources;
  ActiveInstance = &TaxModuleResources;
  EnvAddRcsObj(CommonTable, kMsgClassExe);
  EnvAddRcsObj(TaxMessages, kMsgClassActive);
  EnvAddRcsObj(TaxMessagesMore, kMsgClassActive);
  PrepareJpkFirm(firm, kYear);
  EngineSettings* s = firm.s;
  const double rates[4] = {23, 8, 5, 7};
  for (int i = 0; i < 4; ++i) MainOptions.vatRatesFrom2011[i] = MainOptions.vatRates[i] = rates[i];
  MainOptions.vatRate5 = 4;
  TaxOptions.vatDeclarationType = 1;
  TaxOptions.vatReturnsKind = 13;
  RegisterOptions.procedureAndGoodsMarks = 'T';
  std::snprintf(firm.env->workingDate, sizeof firm.env->workingDate, "20250420");
  d4flush(TaxpayerBinding.table);
  // The lock is held from before the fields are set until record 1 is written.
  d4lock(TaxpayerBinding.table, 1);
  f4assign(BoundField(&TaxpayerBinding, "EMA"), "biuro@firma.pl");
  f4assign(BoundField(&TaxpayerBinding, "TLX"), "14021402");
  f4assign(BoundField(&TaxpayerBinding, "SKN"), "Firma testowa");
  d4write(TaxpayerBinding.table, 1);
  d4unlock(TaxpayerBinding.table);

  s->exclusive = 0;
  if (OpenSalesTable(kYear, 0, 1) != 0 || OpenSalesItemsTable(kYear, 0, 1) != 0 || OpenSalesTable(kYear, 0, 4) != 0 ||
      OpenSalesItemsTable(kYear, 0, 4) != 0 || OpenPurchasesTable(kYear, 0) != 0 ||
      OpenPurchaseItemsTable(kYear, 0) != 0 || OpenReceiptInvoicesTable(0) != 0 || OpenReceiptItemsTable(0) != 0 ||
      OpenReceiptsTable(0) != 0) {
    std::fprintf(stderr, "the registers cannot be opened\n");
    return 1;
  }
  // The clock starts after the opens, so the fill time covers only the writing of the rows.
  Clock::time_point start = Clock::now();
  FillSales(sales, positions);
  FillPurchases(purchases);
  const double fill = Ms(start);
  CloseVatRegisterTables();

  // The order matters: AddDeclarationRow comes last because it appends to the table opened just
  // before it, and the chain stops at the first failure.
  if (OpenCashBookTable(0) != 0 || OpenBadDebtReliefTable(1, 0) != 0 || OpenJpkVatReturnsTable(0, 13) != 0 ||
      OpenVatReturnsTable(&Vat7Returns(), 1, kYear, 13, 0) != 0 || !AddDeclarationRow(0)) {
    std::fprintf(stderr, "the JPK tables cannot be opened\n");
    return 1;
  }
  Vat7ListState state{};
  state.kind = 13;
  state.jpk = 1;
  state.chosenMonth = kMonth;
  state.period = kMonth;
  // This is the same global record that AddDeclarationRow appends to, so the state sees the
  // correction's row once that is current.
  state.record = &Vat7Returns();
  state.shareFraction = 1.0;

  const long peakBefore = PeakKb();
  const Times first = Run(&state, 0);
  const long rows = d4reccount(JpkRows());
  // A second preparation of the same filing must replace its rows, not add to them. The two counts
  // are compared in the exit status.
  const Times again = Prepare(&state, 0);
  const long rowsAgain = d4reccount(JpkRows());

  // The last invoice changed, so that the comparison reads the whole month.
  OpenSalesItemsTable(kYear, 0, 1);
  // The last record is the last position of the last invoice. Only its WNE changes; the other
  // amounts and the header stay as filled.
  d4go(SalesItemsBinding.table, d4reccount(SalesItemsBinding.table));
  f4assign_double(F(SalesItemsBinding, "WNE"), 1.00);
  d4write(SalesItemsBinding.table, d4recno(SalesItemsBinding.table));
  CloseVatRegisterTables();
  // The correction needs its own declaration row, made current before the run.
  if (!AddDeclarationRow(1)) return 1;
  const Times second = Run(&state, 1);

  std::printf("registers filled in %.0f ms (%ld sales with %d positions each, %ld purchases)\n", fill, sales,
              positions, purchases);
  // The engine's reads per document of the registers.
  const double documents = static_cast<double>(sales + purchases);
  // The divisor is sales plus purchases, not positions: with the default 25,000 documents, 50,000
  // reads print as 2.0.
  std::printf("rows of March prepared in %.0f ms, %.1f reads/document (%s), %ld rows\n", first.prepare,
              static_cast<double>(first.prepareReads) / documents, first.prepared == 0 ? "done" : "failed", rows);
  std::printf("rows of March prepared again over its rows in %.0f ms, %.1f reads/document (%s), %ld rows\n",
              again.prepare, static_cast<double>(again.prepareReads) / documents,
              again.prepared == 0 ? "done" : "failed", rowsAgain);
  std::printf("JPK_V7M written in %.0f ms, %.1f reads/document (%s, %ld bytes)\n", first.file,
              static_cast<double>(first.fileReads) / documents, first.exported == 0 ? "done" : "failed", FileSize(0));
  std::printf("correction 1 prepared in %.0f ms, %.1f reads/document (%s)\n", second.prepare,
              static_cast<double>(second.prepareReads) / documents, second.prepared == 0 ? "done" : "failed");
  std::printf("correction 1 compared and written in %.0f ms, %.1f reads/document (%s, %ld bytes)\n", second.file,
              static_cast<double>(second.fileReads) / documents, second.exported == 0 ? "done" : "failed",
              FileSize(1));
  std::printf("lines of the correction that the first file does not have: %ld\n", DifferingLines());
  // A maximum never falls, so a step that needs less than an earlier one leaves the figure
  // unchanged.
  std::printf("peak memory (max RSS): %ld kB before, %ld kB after the first file, %ld kB at the end\n", peakBefore,
              first.peak, second.peak);
  std::printf("messages answered: %d\n", g_messages);
  d4close(Vat7Returns().table);
  // Cleared along with the close, so that the global record does not keep a pointer to a closed
  // table.
  Vat7Returns().table = nullptr;
  StopFirm(firm);
  return first.exported == 0 && second.exported == 0 && again.prepared == 0 && rowsAgain == rows ? 0 : 1;
}
