// The JPK_FA export of the sales registers.
//
// Every invoice of the period becomes an 'S' row of the rows table beside
// the file and every one of its positions a 'W' row; the file is then
// written from the rows table in the edition of the working date, whole,
// and registered.
#include <cstring>
#include <string>

#include "common/file_copy.h"
#include "common/formatters.h"
#include "common/jpk/jpk_fa_file.h"
#include "common/jpk/jpk_fa_variants.h"
#include "common/jpk/jpk_period.h"
#include "common/jpk/jpk_values.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/sales_vat_sums.h"
#include "common/xml/export_register.h"
#include "common/xml/xml_prefix.h"
#include "common/xml/xml_subject.h"
#include "common/xml/xml_whole_file.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/io/folders.h"
#include "env/io/xml_writer.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "modules/vat/jpk/jpk_fields.h"
#include "modules/vat/jpk/jpk_rows.h"
#include "modules/vat/jpk/jpk_scan.h"

namespace {

enum : unsigned {
  kMsgTaxpayerOpen = 20012,   // "Błód otwarcia bazy danych firmy!"
  kMsgRegisterOpen = 20013,   // "Błód otwarcia bazy danych JPK!"
  kMsgOfficesOpen = 20014,    // "Błód otwarcia bazy danych urzędów skarbowych!"
  kMsgNoData = 20027,         // "Brak danych do eksportu!"
  kMsgExportDone = 20080,     // "Eksport zakończony."
  kMsgPleaseWait = 50030,     // " Proszę czekać. "
};
constexpr int kSums2024 = 2024;

int Year() { return EnvCurrent()->workingYear; }
DbfField* Field(const TableBinding& b, const char* name) { return b.table ? BoundField(&b, name) : nullptr; }

// The tables of the run the browse does not hold: opened when they are not
// open yet, closed again at the end only then.
class RunTables {
 public:
  ~RunTables() {
    for (TableBinding* b : opened_) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  // 0, or -1 after the warning of the table that failed.
  int Open() {
    if (!Take(&TaxOfficesBinding, [] { return OpenTaxOfficesTable(0); }, kMsgOfficesOpen)) return -1;
    if (!Take(&EFilingRegisterBinding, [] { return OpenEFilingRegisterTable(0); }, kMsgRegisterOpen)) return -1;
    if (!Take(&TaxpayerBinding, [] { return OpenTaxpayerTable(); }, kMsgTaxpayerOpen)) return -1;
    return 0;
  }

 private:
  template <class Opener>
  bool Take(TableBinding* b, Opener open, unsigned failure) {
    if (b->table) return true;
    if (open() != 0 || !b->table) {
      EnvCurrent()->engineSettings.errorCode = 0;
      Uwaga(MSGID(failure));
      return false;
    }
    opened_[count_++] = b;
    return true;
  }
  TableBinding* opened_[3] = {};
  int count_ = 0;
};

class FaExport {
 public:
  FaExport(JpkExportContext* c, int reg) : c_(c), reg_(reg), v_(JpkFaVariantOfDate(get_cur_das(0))) {}
  void Run();

 private:
  int Scan(int reg);
  bool Enters(int reg, int kind, int tym, char sdr) const;

  JpkExportContext* c_;
  int reg_;
  const JpkFaVariant* v_;
  long invoices_ = 0;
  JpkScanWindow* window_ = nullptr;
};

bool FaExport::Enters(int reg, int kind, int tym, char sdr) const {
  if (reg == 1) return kind != 6;
  if (Year() >= kSums2024) return kind == 10 || kind == 11 || (kind == 3 && (tym == 10 || tym == 11));
  return kind == 11 || (kind == 9 && sdr != '3') || (kind == 3 && tym == 9 && sdr != '3');
}

// The browsed register (reg 1, main handle) or the auxiliary register taken
// along with the sales register (reg 2, second handle).
int FaExport::Scan(int reg) {
  using namespace jpkdoc;
  const TableBinding& docs = JpkSalesDocs(reg);
  DbfTable* t = docs.table;
  if (!t || d4reccount(t) <= 0 || !docs.tags[1]) return 0;
  const int year = Year();
  const int inCurrency = v_->invoiceCurrency ? 1 : 0;
  auto D = [reg](jpkdoc::Field f) { return JpkDocField(reg, f); };
  d4tag_select(t, docs.tags[1]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    const int kind = JpkInt(D(TYV));
    if (!JpkInPeriod(D(DAV), c_) || !Enters(reg, kind, JpkInt(D(TYM)), JpkChar(D(SDR)))) continue;
    ++invoices_;
    window_->Count(2, 16, invoices_);
    const bool oss = reg == 1 && JpkChar(D(STM)) == '4';
    ClearJpkDocumentSums(c_);
    const int32_t at = d4recno(t);
    ForDocumentPositions(JpkSalesItems(reg), static_cast<long>(JpkNum(D(REC))), [&] {
      if (oss) {
        c_->sums.lastRate = JpkNum(D(KKS));
        AddOssItemToJpkFaSums(c_);
      } else if (reg == 2) {
        if (year >= kSums2024)
          AddSecondSalesItemToVatSums(&c_->sums);
        else
          AddSecondSalesItemToDeclSums(&c_->sums, inCurrency);
      } else if (year >= kSums2024) {
        // The sums family always converts at the position's rate; an
        // edition that keeps the document currency takes it back out.
        const double rate = JpkNum(JpkItemField(1, jpkitem::KVA));
        AddSalesItemToVatSums(&c_->sums, 1, 0, inCurrency && rate > 0 ? 1.0 / rate : 1.0);
      } else {
        AddSalesItemToDeclSums(&c_->sums, inCurrency, 1, 0, 1.0);
      }
      BuildJpkFaItemRow(reg, inCurrency);
    });
    if (d4recno(t) != at) d4go(t, at);
    const int result = oss ? BuildJpkFaOssInvoiceRow(c_) : BuildJpkSalesRow(c_, reg, v_->variant);
    if (result != 0) {
      window_->Hide();
      return JpkSalesRowOutcome(result, reg, f4ptr(D(DAW)));
    }
  }
  return 0;
}

void FaExport::Run() {
  const int year = Year();
  std::string office = TaxOfficeCode(MaxFldQStr(Field(TaxpayerBinding, "TLX")), Field(TaxpayerBinding, "UNAV"));
  if (office.size() > 4) office.resize(4);
  if (office.empty()) return;
  // A file the schema refuses is never written: the taxpayer data first.
  if (!CheckSubjectHeaderData(v_->subjectWithoutPostOffice ? 1 : 0)) return;
  JpkDefaultPeriod(c_);
  if (JpkFaExportDialog(c_) != 0) return;
  JpkSettleMonth(c_);
  const int number = CheckAlreadyExported(kExportJpkFa, year, c_->month, 0, c_->dateFrom, c_->dateTo);
  if (number < 0) return;
  char path[61] = {};
  if (GetFileOutputName(path, sizeof path, JpkFaFileName(year, c_->month, number, c_->dateFrom, c_->dateTo), 1) != 0)
    return;

  // Every register the file is made of is locked before anything is
  // written (see jpk_exports.h).
  const bool withAuxiliary = reg_ == 1;
  WholeTableLocks locks({JpkSalesDocs(1).table, JpkSalesItems(1).table,
                         withAuxiliary ? JpkSalesDocs(2).table : nullptr,
                         withAuxiliary ? JpkSalesItems(2).table : nullptr});
  if (!locks.ok()) return;
  if (CreateJpkRowsBeside(path) != 0) return;
  {
    JpkScanWindow window;
    window_ = &window;
    window.Centre(0, EnvFindString(MSGID(kMsgPleaseWait)));
    window.Centre(1, "Analiza ewidencji sprzedaży."_cp);
    window.Text(2, 1, "Ilość faktur ="_cp);
    const int rc = Scan(1) != 0 || (withAuxiliary && Scan(2) != 0) ? -1 : 0;
    window_ = nullptr;
    if (rc != 0) return;
  }
  if (invoices_ == 0) {
    Informacja(MSGID(kMsgNoData));
    return;
  }
  const long written = WriteJpkFaFile(*v_, *c_, path, office.c_str());
  if (written < 0) return;
  // A file the register could not take (the user was told why) ends
  // without the message of an export done, and is not copied.
  const long row = RegisterJpkExport(kExportJpkFa, year, c_->month, number, path, c_->dateFrom, c_->dateTo, nullptr);
  CloseJpkRows();
  if (row <= 0) return;
  MessageWindow(kMwInfo, MSGID(kMsgExportDone), PrintfQStr("Zapisano faktur - %i ", static_cast<int>(written)),
                nullptr);

  // A copy into the folder of the register option, under the same name.
  std::string folder = RegisterOptions.jpkFaExportDir;
  while (!folder.empty() && folder.back() == ' ') folder.pop_back();
  while (!folder.empty() && folder.front() == ' ') folder.erase(folder.begin());
  if (folder.empty()) return;
  std::string name = path;
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const char last = folder.back();
  const std::string target = folder + (last == '/' || last == '\\' ? "" : "/") + name;
  if (CopyFileBlocks(path, target.c_str()) == 1)
    MessageWindow(kMwInfo, PrintfQStr("Kopia pliku \"%s\"", path),
                  PrintfQStr("zapisana w katalogu \"%s\".", folder.c_str()), nullptr);
}

}  // namespace

int JpkFaInvoiceExport(int registerNumber) {
  auto* context = static_cast<JpkExportContext*>(take_mem(sizeof(JpkExportContext)));
  if (!context) return -1;
  {
    RunTables tables;
    if (tables.Open() != 0) {
      free_mem(&context);
      return 0;
    }
    XmlPrefixMode = 1;
    FaExport(context, registerNumber == 2 ? 2 : 1).Run();
    CloseJpkRows();
  }
  free_mem(&context);
  return CurrentBrowse() ? browse_call(0, 0) : 0;
}
