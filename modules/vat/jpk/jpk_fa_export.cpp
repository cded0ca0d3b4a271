// The JPK_FA export of the sales registers.
//
// Every invoice of the period becomes an 'S' row of the rows table beside
// the file and every one of its positions a 'W' row; the file is then
// written from the rows table in the edition of the working date, whole,
// and registered.
#include <cstring>
#include <string>

#include "common/export_register.h"
#include "common/file_copy.h"
#include "common/formatters.h"
#include "common/jpk/jpk_period.h"
#include "common/jpk/jpk_values.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/sales_vat_sums.h"
#include "common/xml_prefix.h"
#include "common/xml_subject.h"
#include "common/xml_whole_file.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/environment.h"
#include "env/field_helpers.h"
#include "env/folders.h"
#include "env/io/xml_writer.h"
#include "env/memory.h"
#include "env/msgtab.h"
#include "env/qstr.h"
#include "env/screen/browse.h"
#include "env/screen/msgbox.h"
#include "env/screen/validators.h"
#include "modules/vat/jpk/jpk_exports.h"
#include "modules/vat/jpk/jpk_fa_variants.h"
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
  kMsgFormCodeTag = 20188,    // KodFormularza with kodSystemowy and wersjaSchemy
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
  void WriteFile(const char* path, const std::string& office, long* invoices);
  void WriteInvoice(const JpkRowFields& r, const std::string& seller, const std::string& sellerAddress);
  void WriteLine(const JpkRowFields& r);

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

const char* Mark(DbfField* f) { return JpkText(f); }
bool IsTrue(DbfField* f) { return std::strcmp(JpkText(f), "true") == 0; }
bool NonZero(DbfField* f) { return f && f4double(f) != 0; }

void FaExport::WriteInvoice(const JpkRowFields& r, const std::string& seller, const std::string& sellerAddress) {
  const std::string currency = JpkText(r.rc2);
  const bool foreign = v_->invoiceCurrency && !currency.empty() && currency != "PLN";
  XmlElement(1, kXmlOpenTag, v_->rowTypeAttribute ? XmlAttrTag("Faktura", "typ=\"G\"") : "Faktura");
  if (v_->invoiceCurrency) XmlString(2, "KodWaluty", currency.empty() ? "PLN" : currency.c_str(), 0);
  XmlField(2, "P_1", r.dwy, 0);
  XmlField(2, "P_2A", r.nrd, 0);
  XmlField(2, "P_3A", r.nab, 0);
  XmlField(2, "P_3B", r.adr, 0);
  XmlString(2, "P_3C", seller.c_str(), 0);
  XmlString(2, "P_3D", sellerAddress.c_str(), 0);
  XmlField(2, "P_4A", r.p4a, 0);
  XmlField(2, "P_4B", r.p4b, 0);
  XmlField(2, "P_5A", r.p5a, 0);
  // An edition that knows only Polish tax numbers gets no other buyer's.
  const std::string buyer = JpkText(r.nip);
  if (!v_->polishBuyerNip || (buyer.size() == 10 && buyer.find_first_not_of("0123456789") == std::string::npos))
    XmlField(2, "P_5B", r.nip, 0);
  XmlField(2, "P_6", r.das, 0);
  const struct {
    const char *net, *vat, *pln;
    DbfField *netField, *vatField, *plnField;
  } groups[] = {{"P_13_1", "P_14_1", "P_14_1W", r.k[19], r.k[20], r.rn4},
                {"P_13_2", "P_14_2", "P_14_2W", r.k[17], r.k[18], r.zza},
                {"P_13_3", "P_14_3", "P_14_3W", r.k[15], r.k[16], r.zpo},
                {"P_13_4", "P_14_4", "P_14_4W", r.rn1, r.rn2, r.p10}};
  for (int g = 0; g < 4; ++g) {
    const auto& x = groups[g];
    if (g == 3 && !v_->fourthRateGroup) break;
    if (!NonZero(x.netField) && !NonZero(x.vatField)) continue;
    XmlField(2, x.net, x.netField, 0);
    XmlField(2, x.vat, x.vatField, 0);
    if (foreign) XmlField(2, x.pln, x.plnField, 0);
  }
  if (v_->ossTax != kFaNoP13_5 && NonZero(r.rn3)) {
    XmlField(2, "P_13_5", r.rn3, 0);
    if (v_->ossTax == kFaP14_5Vat) XmlField(2, "P_14_5", r.vna, 0);
    if (v_->ossTax == kFaP14_5Zero) XmlString(2, "P_14_5", "0", 0);
  }
  XmlField(2, "P_13_6", r.k[13], kXmlSkipZero);
  XmlField(2, "P_13_7", r.k[10], kXmlSkipZero);
  XmlField(2, "P_15", r.p15, 0);
  XmlString(2, "P_16", Mark(r.p16), 0);
  XmlString(2, "P_17", Mark(r.p17), 0);
  XmlString(2, "P_18", Mark(r.p18), 0);
  if (v_->invoiceCurrency) XmlString(2, "P_18A", JpkChar(r.rc1) == 'T' ? "true" : "false", 0);
  XmlString(2, "P_19", Mark(r.p19), 0);
  if (IsTrue(r.p19)) {
    XmlField(2, "P_19A", r.p19a, kXmlKeepCase);
    XmlField(2, "P_19B", r.p19b, kXmlKeepCase);
    XmlField(2, "P_19C", r.p19c, kXmlKeepCase);
  }
  XmlString(2, "P_20", "false", 0);
  XmlString(2, "P_21", "false", 0);
  if (v_->invoiceCurrency) XmlString(2, "P_22", "false", 0);
  XmlString(2, "P_23", Mark(r.p23), 0);
  XmlString(2, "P_106E_2", Mark(r.pe2), 0);
  if (v_->invoiceCurrency || IsTrue(r.pe3)) {
    XmlString(2, "P_106E_3", Mark(r.pe3), 0);
    if (IsTrue(r.pe3)) XmlField(2, "P_106E_3A", r.pe3a, kXmlKeepCase);
  }
  const std::string kind = JpkText(r.rod);
  XmlString(2, "RodzajFaktury", kind.c_str(), 0);
  if (kind == "KOREKTA") {
    XmlField(2, "PrzyczynaKorekty", r.kpk, 0);
    XmlField(2, "NrFaKorygowanej", r.knr, 0);
    XmlField(2, "OkresFaKorygowanej", r.kof, 0);
  }
  if (v_->headerCurrency && kind == "ZAL") {
    XmlField(2, "ZALZaplata", r.zza, 0);
    XmlField(2, "ZALPodatek", r.zpo, 0);
  }
  XmlElement(1, 0, "Faktura");
}

void FaExport::WriteLine(const JpkRowFields& r) {
  XmlElement(1, kXmlOpenTag, v_->rowTypeAttribute ? XmlAttrTag("FakturaWiersz", "typ=\"G\"") : "FakturaWiersz");
  XmlField(2, "P_2B", r.nrd, 0);
  XmlField(2, "P_7", r.p07, 0);
  XmlField(2, "P_8A", r.p8a, 0);
  XmlField(2, "P_8B", r.p8b, 0);
  XmlString(2, "P_9A", JpkAmount(f4double(r.p9a)).c_str(), 0);
  XmlString(2, "P_9B", JpkAmount(f4double(r.p9b)).c_str(), 0);
  XmlString(2, "P_10", "0", 0);
  XmlField(2, "P_11", r.p11, 0);
  XmlField(2, "P_11A", r.p11a, 0);
  // A rate the edition's schema lacks is left out.
  const std::string oss = JpkText(r.rc3);
  if (oss.empty()) {
    const std::string rate = JpkText(r.p12);
    if (JpkFaRateAllowed(v_, rate.c_str())) XmlString(2, "P_12", rate.c_str(), 0);
  } else if (v_->ossLineRate) {
    XmlString(2, "P_12_XII", oss.c_str(), 0);
  }
  XmlElement(1, 0, "FakturaWiersz");
}

void FaExport::WriteFile(const char* path, const std::string& office, long* invoices) {
  *invoices = -1;
  if (!XmlOpenWhole(path)) return;
  const std::string root = EnvFindString(MSGID(v_->rootMessage));
  XmlElement(0, kXmlOpenTag, root.c_str());
  XmlElement(1, kXmlOpenTag, "Naglowek");
  const std::string system = PrintfQStr("JPK_FA (%i)", v_->variant);
  const std::string formTag = PrintfQStr(MSGID(kMsgFormCodeTag), system.c_str(), "1-0");
  XmlString(2, formTag.c_str(), "JPK_FA", 0);
  XmlString(2, "WariantFormularza", LongQStr(v_->variant, 0), 0);
  XmlString(2, "CelZlozenia", "1", 0);
  XmlString(2, "DataWytworzeniaJPK", IsoTimestamp(), 0);
  XmlString(2, "DataOd", JpkXmlDate(c_->dateFrom).c_str(), 0);
  XmlString(2, "DataDo", JpkXmlDate(c_->dateTo).c_str(), 0);
  if (v_->headerCurrency) XmlString(2, "DomyslnyKodWaluty", "PLN", 0);
  XmlString(2, "KodUrzedu", office.c_str(), 0);
  XmlElement(1, 0, "Naglowek");
  WriteSubjectHeaderXml(1, v_->subjectWithoutPostOffice ? 1 : 0, v_->ownIdentifier ? 1 : 0);

  const TableBinding& p = TaxpayerBinding;
  const std::string seller = JpkJoinedName(Field(p, "NA1"), Field(p, "NA2"));
  std::string sellerAddress;
  for (const char* n : {"KOD", "MIA", "ULI", "NRD", "NRM"}) {
    const std::string part = JpkText(Field(p, n));
    if (part.empty()) continue;
    if (!sellerAddress.empty()) sellerAddress += ' ';
    sellerAddress += part;
  }

  DbfTable* t = JpkRowsTable();
  const JpkRowFields& r = JpkRows();
  if (JpkVatRowsBinding.tags[0]) d4tag_select(t, JpkVatRowsBinding.tags[0]);
  long n = 0, w = 0;
  double due = 0, lines = 0;
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || JpkChar(r.typ) != 'S') continue;
    ++n;
    due += f4double(r.p15);
    WriteInvoice(r, seller, sellerAddress);
  }
  XmlElement(1, kXmlOpenTag, "FakturaCtrl");
  XmlString(2, "LiczbaFaktur", LongQStr(n, 0), 0);
  XmlString(2, "WartoscFaktur", JpkAmount(due).c_str(), 0);
  XmlElement(1, 0, "FakturaCtrl");
  if (v_->headerCurrency) {
    XmlElement(1, kXmlOpenTag, "StawkiPodatku");
    const char* rates[] = {"0.23", "0.08", "0.05", "0.00", "0.00"};
    for (int i = 0; i < 5; ++i) XmlString(2, PrintfQStr("Stawka%d", i + 1), rates[i], 0);
    XmlElement(1, 0, "StawkiPodatku");
  }
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || JpkChar(r.typ) != 'W') continue;
    ++w;
    lines += f4double(r.p11);
    WriteLine(r);
  }
  XmlElement(1, kXmlOpenTag, "FakturaWierszCtrl");
  XmlString(2, "LiczbaWierszyFaktur", LongQStr(w, 0), 0);
  XmlString(2, "WartoscWierszyFaktur", JpkAmount(lines).c_str(), 0);
  XmlElement(1, 0, "FakturaWierszCtrl");
  XmlElement(0, 0, root.c_str());
  if (XmlCloseWhole(path, 1) == 0) *invoices = n;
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
  long written = 0;
  WriteFile(path, office, &written);
  if (written < 0) return;
  RegisterJpkExport(kExportJpkFa, year, c_->month, number, path, c_->dateFrom, c_->dateTo, nullptr);
  CloseJpkRows();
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
