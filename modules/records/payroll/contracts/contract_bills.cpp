// The bill and the contract document (see contract_bills.h).
#include "modules/records/payroll/contracts/contract_bills.h"
#include "modules/records/payroll/payroll_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/settlement.h"
#include "common/decl/payroll_params.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/print/page_print.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/contracts/contract_settlement.h"
#include "modules/records/payroll/print_lines.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Lays out the printed bill and contract document of the current contract as character grids and
// hands them to the stored-print routines. The page builders read the bound fields of whichever
// records are current, so the print functions first lock the contract, open the taxpayer table and
// seek the person's card. The bill's page is finished before its job starts, while the document's
// page is built in the fill callback. Afterwards the contract is unlocked, made current again and
// the browse redrawn.
constexpr int kBillWidth = 94, kBillRows = 60;
constexpr int kFirstYearOf2022Bill = 2022;
constexpr int kHealthRateKey = 53, kDeductibleHealthKey = 73, kFlatRateHealthKey = 68;
constexpr uint8_t kContractGroup = 9;

DbfField* C(const char* name) { return BoundField(&ContractsBinding, name); }
// Gives null while the taxpayer table is closed; Text turns that into an empty string, so the
// firm's fields come out blank.
DbfField* T(const char* name) { return TaxpayerBinding.table ? BoundField(&TaxpayerBinding, name) : nullptr; }
std::string Text(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
std::string Date(DbfField* f) {
  if (!f || FieldIsEmpty(f)) return {};
  const char* d = f4ptr(f);
  // The field holds year, month and day as eight digits: "20240315" becomes "15-03-2024".
  return std::string(d + 6, 2) + "-" + std::string(d + 4, 2) + "-" + std::string(d, 4);
}
// Width 0 gives the bare number for use inside a sentence, while the default right-aligns it in a
// column: 1234.5 becomes "1234.50" after five blanks.
std::string Amount(double v, int width = 12) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.2f", width, v);
  return text;
}
double R2(double v) { return std::round(v * 100.0) / 100.0; }

// Types 1, 3 and 5 are mandate contracts.
bool Mandate() {
  const long type = f4long(C("TYP"));
  return type == 1 || type == 3 || type == 5;
}
const char* KindText() { return Mandate() ? "zlecenia" : "o dzieło"_cp; }

// The contractor's card current: by the number the contract keeps.
void SeekContractor() {
  DbfTable* p = EmployeesBinding.table;
  if (!p) return;
  // When the person is not found the table is moved to its end, so that the card that happened to
  // be current does not lend its address to this contract.
  if (GoToPerson(f4long(C("KOD"))) == 1) d4go_eof(p);
}

decl::Form TemplatePage(int (*page)(), int rows, int width) {
  decl::Form f(rows, width);
  const std::vector<std::string> lines = decl::TemplateLines(page());
  // Template lines beyond the form's rows are dropped. The template goes in first and the values
  // are put onto it afterwards.
  for (std::size_t r = 0; r < lines.size() && static_cast<int>(r) < rows; ++r)
    f.Put(static_cast<int>(r), 0, lines[r], 1, true);
  return f;
}

// Long amounts take further rows below the first. On the bill the words start in row 18 and the
// next value stands in row 20, which leaves room for two lines.
void PutWords(decl::Form& f, int row, int col, double amount) {
  const std::vector<std::string> words = AmountInWordsLines(amount, 80);
  for (std::size_t i = 0; i < words.size(); ++i) f.Put(row + static_cast<int>(i), col, words[i]);
}

void PutContractor(decl::Form& f, int row, int col) {
  // The name comes from the contract itself but the address from the person's card, so
  // SeekContractor has to run before the page is built.
  f.Put(row, col, Text(C("IMI")) + " " + Text(C("NAZ")));
  f.Put(row + 1, col, PostalLineOf(&EmployeesBinding));
  f.Put(row + 2, col, StreetLineOf(&EmployeesBinding));
}

void PutFirm(decl::Form& f, int row, int col) {
  f.Put(row, col, Text(T("NA1")));
  f.Put(row + 1, col, Text(T("NA2")));
  f.Put(row + 2, col, PostalLineOf(&TaxpayerBinding));
  f.Put(row + 3, col, StreetLineOf(&TaxpayerBinding));
}

int FillOne(PrintContext* ctx, void* user) {
  const decl::Form& page = *static_cast<const decl::Form*>(user);
  PrintDefinePage(ctx, nullptr, page.width, page.rows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  for (int r = 0; r < page.rows; ++r) {
    // Text and bold are flat strings without line breaks, so a row is found by offset: at width
    // 94, row 2 starts at 188. Both layers are printed on the same row, one after the other.
    const std::size_t at = static_cast<std::size_t>(r * page.width);
    PrintString(ctx, kPtCell, r, 0, kPtValue, page.text.substr(at, static_cast<std::size_t>(page.width)).c_str(),
                static_cast<unsigned>(kPtTemplate));
    PrintString(ctx, kPtCell, r, 0, kPtValue, page.bold.substr(at, static_cast<std::size_t>(page.width)).c_str(),
                0u);
  }
  PrintEndPage(ctx);
  return 1;
}

// The contract document, built once the job's print settings are known:
// form type 1 of the settings chooses the alternative layout.  The job's
// page takes the size of the chosen layout.
int FillDocument(PrintContext* ctx, void*) {
  decl::Form page = ContractDocumentPage(Printer.formType == 1);
  // ContractDocumentPrint starts the job with 122 or 114 columns, but the alternative layout for a
  // specific work is 117 by 59. The size has to be replaced before FillOne defines the page.
  ctx->job.pageWidth = static_cast<int16_t>(page.width);
  ctx->job.pageHeight = static_cast<int16_t>(page.rows);
  return FillOne(ctx, &page);
}

int Redraw() {
  DbfTable* t = ContractsBinding.table;
  return browse_call(0, t && d4recno(t) >= 1 ? d4recno(t) : 0) == 0 ? 0 : -1;
}

bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return !ContractsBinding.table || (b && EmptyBrowseWarning(b) != 0);
}

// Printing and the archive both build their key here, so a kept copy is found again as long as the
// contract's record, its kind and the working year are the same. The contract must be current.
PrintoutKey DocumentKey() {
  return PrintoutKey{kContractGroup, static_cast<uint8_t>(Mandate() ? 1 : 2),
                     static_cast<int32_t>(d4recno(ContractsBinding.table)), 0, EnvCurrent()->workingYear};
}

}  // namespace

decl::Form ContractBillPage(int year) {
  // The working year decides, not the contract's dates: 2021 takes template 404 and 2022 takes
  // 405.
  const bool from2022 = year >= kFirstYearOf2022Bill;
  decl::Form f = TemplatePage(from2022 ? RecordsResource<405> : RecordsResource<404>, kBillRows, kBillWidth);
  f.Put(0, 83, Date(C("DAR")));
  PutContractor(f, 1, 0);
  PutFirm(f, 8, 14);
  f.Put(13, 31, KindText());
  f.Put(13, 47, Date(C("DAW")));
  f.Put(16, 18, KindText());
  const double gross = f4double(C("BRU"));
  f.Put(17, 13, Amount(gross, 0) + " zł"_cp);
  PutWords(f, 18, 9, gross);
  f.Put(20, 57, Amount(f4double(C("WOL")), 0));
  f.Put(22, 30, Date(C("DOD")));
  f.Put(22, 44, Date(C("DDO")));
  const long payment = f4long(C("PLA"));
  // Zero leaves the payment line off the bill, 1 means cash and other values mean a transfer.
  if (payment != 0) {
    f.Put(31, 0, "Płatność"_cp);
    f.Put(31, 9, payment == 1 ? "gotówką."_cp : "przelewem.");
  }
  f.Put(33, 47, Text(T("UNA4")));
  auto rate = [&](int row, double v) {
    char text[16];
    std::snprintf(text, sizeof text, "%5.2f", v);
    f.Put(row, 52, text);
  };
  f.Put(42, 61, Amount(gross));
  rate(43, f4double(C("UZP")));
  f.Put(43, 61, Amount(f4double(C("UZW"))));
  f.Put(44, 61, Amount(f4double(C("KEU")) + f4double(C("KRU")) + f4double(C("KCU"))));
  f.Put(45, 61, Amount(f4double(C("SEP"))));
  f.Put(46, 61, Amount(f4double(C("DOP"))));
  rate(47, ContractShownRate(f4double(C("POS"))));
  f.Put(47, 61, Amount(f4double(C("POD"))));
  // The two templates agree down to row 47. The older one then has rows for the health rate and
  // the deducted part, so its net amount lands in row 52 instead of 51.
  if (from2022) {
    f.Put(48, 61, Amount(f4double(C("NPO"))));
    f.Put(49, 61, Amount(f4double(C("KZU"))));
    f.Put(50, 61, Amount(f4double(C("SEU"))));
    f.Put(51, 61, Amount(f4double(C("NET"))));
  } else {
    rate(48, PayrollParams.value[kHealthRateKey]);
    f.Put(48, 61, Amount(f4double(C("KZU"))));
    // The deducted health contribution: none for a flat-rate contract
    // when the parameter keeps it out.
    double deductibleRate = PayrollParams.value[kDeductibleHealthKey];
    // The deduction cannot exceed the tax in POD: with PSZ 1000, a rate of 7.75 and POD 60, the
    // computed 77.50 is cut to 60. DeductedHealthTabu in the outputs follows the same rule, so the
    // two must change together.
    double deducted = std::min(f4double(C("POD")), R2(f4double(C("PSZ")) * deductibleRate / 100.0));
    // The rate is cleared together with the amount, so the printed row shows 0.00 in both places.
    if (IsFlatRateContract() && PayrollParams.flag[kFlatRateHealthKey] == 'N') deductibleRate = deducted = 0;
    rate(49, deductibleRate);
    f.Put(49, 61, Amount(deducted));
    f.Put(50, 61, Amount(f4double(C("NPO"))));
    f.Put(51, 61, Amount(f4double(C("SEU"))));
    f.Put(52, 61, Amount(f4double(C("NET"))));
  }
  const double net = f4double(C("NET"));
  f.Put(55, 10, Amount(net, 0) + " zł"_cp);
  PutWords(f, 56, 10, net);
  return f;
}

decl::Form ContractDocumentPage(bool alternative) {
  const bool mandate = Mandate();
  decl::Form f = mandate ? (alternative ? TemplatePage(RecordsResource<408>, 60, 122)
                                        : TemplatePage(RecordsResource<406>, 60, 122))
                         : (alternative ? TemplatePage(RecordsResource<409>, 59, 117)
                                        : TemplatePage(RecordsResource<407>, 56, 114));
  const int top = mandate ? 2 : 4, col = mandate ? 36 : 35;
  f.Put(top, 7, Date(C("DAW")));
  f.Put(top, col, Text(T("NA1")));
  f.Put(top + 1, col, Text(T("NA2")));
  f.Put(top + 2, col, PostalLineOf(&TaxpayerBinding));
  f.Put(top + 3, col, StreetLineOf(&TaxpayerBinding));
  f.Put(top + 5, col, Text(T("IMIP")) + " " + Text(T("NAZP")));
  PutContractor(f, top + 7, col);
  const int subject = mandate ? 18 : 20;
  for (int i = 0; i < 6; ++i) {
    char name[4];
    // The buffer fits exactly "PR1" to "PR6" and the terminator; a two-digit index would need a
    // longer one.
    std::snprintf(name, sizeof name, "PR%d", i + 1);
    f.Put(subject + i, 5, Text(C(name)));
  }
  const std::string gross = Amount(f4double(C("BRU")), 0);
  if (mandate) {
    f.Put(26, 95, Date(C("DOD")));
    f.Put(26, 109, Date(C("DDO")));
    if (alternative) f.Put(38, 106, gross);
    else f.Put(35, 17, gross);
    // Subject to social insurance: the settlement stored a pension
    // contribution of the contractor.
    f.Put(alternative ? 48 : 46, 55, f4double(C("KEU")) > 0 ? "  podlega  " : "nie podlega");
  } else {
    f.Put(28, 34, Date(C("DDO")));
    if (alternative) f.Put(38, 102, gross);
    else f.Put(37, 17, gross);
  }
  return f;
}

int ContractBillPrint() {
  if (Empty()) return 0;
  DbfTable* t = ContractsBinding.table;
  const int32_t at = d4recno(t);
  // The lock is taken before anything is read for the page; if it fails, nothing is printed and
  // the register is only redrawn.
  if (go_and_lock(t, at) != 0) return Redraw();
  {
    TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
    SeekContractor();
    // The page is built while the taxpayer table is in use, because its fields are read at this
    // moment, and it stays alive until PrintStoredPages returns, since FillOne gets its address.
    decl::Form page = ContractBillPage(EnvCurrent()->workingYear);
    const StoredPrintout printout{t, "RAC", "Rachunek do umowy", kBillWidth, 0, "Rachunek do umowy", nullptr};
    PrintStoredPages(printout, kBillRows, 1, FillOne, &page);
  }
  d4unlock(t);
  // Redraw starts from the table's current record, so the contract is made current again first.
  d4go(t, at);
  return Redraw();
}

int ContractDocumentPrint() {
  if (Empty()) return 0;
  DbfTable* t = ContractsBinding.table;
  const int32_t at = d4recno(t);
  if (go_and_lock(t, at) != 0) return 0;
  {
    TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
    SeekContractor();
    const PrintoutKey key = DocumentKey();
    const bool mandate = Mandate();
    const char* title = mandate ? "Umowa zlecenia" : "Umowa o dzieło"_cp;
    // The settings dialog offers the form type, which chooses the layout.
    StoredPrintout printout{t, mandate ? "UZL" : "UDZ", title, mandate ? 122 : 114, kPrnShowFormType, title, &key};
    printout.keepUnprinted = true;
    // No page is passed along, as FillDocument builds its own. The 60 or 56 rows given here are a
    // starting size that it overwrites.
    PrintStoredPages(printout, mandate ? 60 : 56, 1, FillDocument, nullptr);
  }
  d4unlock(t);
  d4go(t, at);
  Redraw();
  return 0;
}

int ContractDocumentArchive() {
  if (Empty()) return 0;
  const PrintoutKey key = DocumentKey();
  const bool mandate = Mandate();
  // The form code must match the one ContractDocumentPrint used for the same kind of contract.
  edytuj_i_drukuj_archiwum(ContractsBinding.table, &key, mandate ? "UZL" : "UDZ",
                           mandate ? "Umowa zlecenia" : "Umowa o dzieło"_cp, 0);
  Redraw();
  return 0;
}
