// The PIT-36L e-declarations of the older years over many attachment rows:
// a PIT-36LS return of 2018 with its PIT/B rows (one attachment each) and a
// PIT-36L return of 2021 with its PIT/B rows (one attachment of their
// partnership groups and remarks) and PIT/BR rows (the scientific units'
// groups), the 2021 return printed on the pre-printed form.  Run by hand:
//   pit36l_export_bench [pitb=200] [pitbr=50]
// Prints the time of each export (the file written whole and registered)
// with the file's size, the time of the 2021 return's print on the
// pre-printed form, and the peak memory; exits 1 when an export or the print
// wrote nothing.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/text/msgtab.h"
#include "modules/tax/pit36l/pit36l_print.h"
#include "modules/tax/pit36l/pit36l_record.h"
#include "modules/tax/pit36l/pit36l_variants.h"
#include "modules/tax/pit36l/pit36l_xml.h"
#include "modules/tax/returns/tax_resources.h"
#include "platform/console.h"
#include "platform/keys.h"

extern const ResourceDirectory MainResources;
extern const ResourceDirectory TaxModuleResources;

namespace {

using namespace benchsupport;

int CommonTable() { return 1; }
namespace fs = std::filesystem;

void Row(char kind, long rec, long ordinal) {
  DbfTable* t = ReturnAttachmentsBinding.table;
  d4append_start(t, 0);
  d4blank(t);
  const char typ[2] = {kind, 0};
  f4assign(F(ReturnAttachmentsBinding, "TYP"), typ);
  f4assign_long(F(ReturnAttachmentsBinding, "REK"), rec);
  f4assign_long(F(ReturnAttachmentsBinding, "LPO"), ordinal);
  f4assign(F(ReturnAttachmentsBinding, "A01"), "P");
  const std::string n = std::to_string(ordinal);
  if (kind == '3') {
    f4assign(F(ReturnAttachmentsBinding, "I01"), ("SKLEP " + n).c_str());
    f4assign(F(ReturnAttachmentsBinding, "I02"), "KRAKOW");
    f4assign_double(F(ReturnAttachmentsBinding, "O01"), 1000.0 * ordinal);
    f4assign(F(ReturnAttachmentsBinding, "I05"), ("SPOLKA " + n).c_str());
    f4assign(F(ReturnAttachmentsBinding, "I06"), "SP. J.");
    f4assign_double(F(ReturnAttachmentsBinding, "M01"), 50);
    f4assign(F(ReturnAttachmentsBinding, "D05"), "526-000-12-46");
    f4assign_double(F(ReturnAttachmentsBinding, "O11"), 400.0 * ordinal);
    f4assign(F(ReturnAttachmentsBinding, "I14"), ("UWAGA DO WIERSZA " + n).c_str());
  } else {
    f4assign_long(F(ReturnAttachmentsBinding, "K01"), ordinal == 1 ? 1 : 2);
    f4assign(F(ReturnAttachmentsBinding, "A03"), "T");
    f4assign(F(ReturnAttachmentsBinding, "A05"), "T");
    // Three scientific units, each with the country and town the file
    // requires of a unit.
    for (const char* unit : {"I01", "I02", "I03"})
      f4assign(F(ReturnAttachmentsBinding, unit), ("INSTYTUT " + n).c_str());
    for (const char* country : {"G01", "G02", "G03"}) f4assign(F(ReturnAttachmentsBinding, country), "POLSKA");
    for (const char* town : {"F06", "F11", "F16"}) f4assign(F(ReturnAttachmentsBinding, town), "KRAKOW");
    f4assign_double(F(ReturnAttachmentsBinding, "O01"), 100.0 * ordinal);
  }
  d4append(t);
}

// A return of the working year with `pitb` PIT/B and `pitbr` PIT/BR rows,
// exported as after saving; the time in ms, the file's size in *bytes, the
// engine's reads per attachment row in *reads.
double ExportReturn(char form, long pitb, long pitbr, std::uintmax_t* bytes, double* reads) {
  DbfTable* t = AnnualReturnsBinding.table;
  const long rec = d4reccount(t) + 1;
  d4append_start(t, 0);
  d4blank(t);
  const char typ[2] = {form, 0};
  f4assign(F(AnnualReturnsBinding, "TYP"), typ);
  f4assign_long(F(AnnualReturnsBinding, "RWS"), 1);
  f4assign_long(F(AnnualReturnsBinding, "REC"), rec);
  f4assign_long(F(AnnualReturnsBinding, "L01"), EnvCurrent()->workingYear);
  f4assign(F(AnnualReturnsBinding, "A01"), "1");
  f4assign(F(AnnualReturnsBinding, "F01"), "KOWALSKI");
  f4assign(F(AnnualReturnsBinding, "E01"), "JAN");
  f4assign(F(AnnualReturnsBinding, "D01"), "526-000-12-46");
  f4assign(F(AnnualReturnsBinding, "DA1"), "19700515");  // the file requires the date of birth
  f4assign_long(F(AnnualReturnsBinding, "K01"), pitb);
  f4assign_long(F(AnnualReturnsBinding, "K04"), pitbr > 0 ? 1 : 0);
  d4append(t);
  d4append_start(ReturnContinuationBinding.table, 0);
  d4blank(ReturnContinuationBinding.table);
  f4assign_long(F(ReturnContinuationBinding, "REK"), rec);
  d4append(ReturnContinuationBinding.table);
  for (long i = 1; i <= pitb; ++i) Row('3', rec, i);
  for (long i = 1; i <= pitbr; ++i) Row('8', rec, i);
  for (DbfTable* x : {t, ReturnContinuationBinding.table, ReturnAttachmentsBinding.table}) d4flush(x);
  d4go(t, d4reccount(t));
  PositionPit36LContinuation();
  const Pit36LVariant* v = FindPit36LVariant(form, EnvCurrent()->workingYear);
  const Clock::time_point start = Clock::now();
  const ReadCount count;
  const int rc = WritePit36LXml(v, 1);
  const double ms = Ms(start);
  *reads = count.PerRow(pitb + pitbr);
  *bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(fs::current_path()))
    if (e.path().extension() == ".xml" && e.path().filename().string().find(std::to_string(EnvCurrent()->workingYear)) !=
                                              std::string::npos)
      *bytes = e.file_size();
  return rc == 0 ? ms : -1;
}

// The current return printed on the pre-printed form, as after saving: the
// dialog's answers queued (no zero amounts, the pre-printed form, pages 1 to
// `pages`, the options confirmed); the time in ms, the pages in *printed,
// the engine's reads per attachment row of the ROWS in *reads.
double PrintPrePrinted(const Pit36LVariant* v, const BenchFirm& firm, int pages, long rows, long* printed,
                       double* reads) {
  SpoolEveryPrint(firm);
  for (int key : {'n', 't', '1'}) platform::HeadlessQueueKey(key);
  platform::HeadlessQueueKey(kKeyEnter);
  platform::HeadlessQueueKey('0' + pages);
  platform::HeadlessQueueKey(kKeyEnter);
  platform::HeadlessQueueKey(kKeyF2);
  platform::HeadlessQueueKey(kKeyF2, 100);
  const Clock::time_point start = Clock::now();
  const ReadCount count;
  const int rc = PrintPit36LReturn(v, 0);
  const double ms = Ms(start);
  *reads = count.PerRow(rows);
  EndSpooledPrints();
  *printed = 0;
  std::error_code none;
  for (const auto& e : fs::directory_iterator(firm.top / "spool", none)) {
    (void)e;
    ++*printed;
  }
  return rc == 0 ? ms : -1;
}

// What one return's run measured: the export's time, file size and reads
// per attachment row, and the print's (when asked) with its files.
struct Measured {
  double ms = -1;
  std::uintmax_t bytes = 0;
  double reads = 0;
  double printMs = 0;
  long printed = 0;
  double printReads = 0;
};

Measured Run(char** argv, int year, char form, long pitb, long pitbr, bool print) {
  Measured m;
  BenchFirm firm = StartFirm(argv, "qp36lx", year);
  firm.s->exclusive = 0;
  // The texts of the main program and of the tax module, as while the
  // module runs (the files' element names, the print dialog and the form's
  // pages are among them), made known to the firm's new environment.
  ExecutableInstance = &MainResources;
  ActiveInstance = &TaxModuleResources;
  EnvAddRcsObj(CommonTable, kMsgClassExe);
  EnvAddRcsObj(TaxMessages, kMsgClassActive);
  EnvAddRcsObj(TaxMessagesMore, kMsgClassActive);
  if (OpenEFilingRegisterTable(0) != 0 || OpenPartnersTable(0) != 0 || OpenTaxOfficesTable(0) != 0 ||
      OpenAnnualReturnsTable(0, ' ') != 0 || OpenReturnAttachmentsTable(0) != 0 ||
      OpenReturnContinuationTable(0) != 0 || OpenReturnAttachmentDetailsTable(0) != 0) {
    std::fprintf(stderr, "the tables cannot be opened\n");
    StopFirm(firm);
    return m;
  }
  d4append_start(TaxOfficesBinding.table, 0);
  d4blank(TaxOfficesBinding.table);
  f4assign_long(F(TaxOfficesBinding, "KOD"), 1471);
  f4assign(F(TaxOfficesBinding, "XML"), "1207");
  d4append(TaxOfficesBinding.table);
  d4append_start(PartnersBinding.table, 0);
  d4blank(PartnersBinding.table);
  f4assign(F(PartnersBinding, "NAZ"), "KOWALSKI");
  f4assign(F(PartnersBinding, "IM1"), "JAN");
  f4assign_long(F(PartnersBinding, "URZ"), 1471);
  d4append(PartnersBinding.table);
  d4go(PartnersBinding.table, 1);
  d4tag_select(ReturnAttachmentsBinding.table, ReturnAttachmentsBinding.tags[0]);
  m.ms = ExportReturn(form, pitb, pitbr, &m.bytes, &m.reads);
  if (print) {
    OpenHeadlessScreen(true);
    firm.env->printZeroAmounts = 'N';  // the dialog asks about zero amounts
    OpenTaxpayerTable();
    firm.s->errorCode = 0;
    m.printMs = PrintPrePrinted(FindPit36LVariant(form, year), firm, 5, pitb + pitbr, &m.printed, &m.printReads);
    CloseHeadlessScreen();
  }
  StopFirm(firm);
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const long pitb = argc > 1 ? std::atol(argv[1]) : 200;
  const long pitbr = argc > 2 ? std::atol(argv[2]) : 50;
  const Measured ls = Run(argv, 2018, kPit36LSForm, pitb, 0, false);
  const Measured l = Run(argv, 2021, kPit36LForm, pitb, pitbr, true);
  std::printf("PIT-36LS 2018, %ld PIT/B rows               %10.1f ms  %8ju bytes %7.1f reads/row\n", pitb, ls.ms,
              ls.bytes, ls.reads);
  std::printf("PIT-36L 2021, %ld PIT/B and %ld PIT/BR rows  %10.1f ms  %8ju bytes %7.1f reads/row\n", pitb, pitbr, l.ms,
              l.bytes, l.reads);
  std::printf("PIT-36L 2021 on the pre-printed form          %10.1f ms  %8ld print files %7.1f reads/row\n", l.printMs,
              l.printed, l.printReads);
  std::printf("messages answered                            %10d\n", g_messages);
  PrintPeak("peak memory", 46);
  return ls.ms >= 0 && ls.bytes > 0 && l.ms >= 0 && l.bytes > 0 && l.printMs >= 0 && l.printed > 0 ? 0 : 1;
}
