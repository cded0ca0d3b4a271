// The preparation of the JPK_V7 register rows.
#include "modules/tax/jpkv7/jpkv7_prepare.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/cash_book.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/key_rows.h"
#include "common/tables/options.h"
#include "common/vat/purchase_vat_sums.h"
#include "common/vat/sales_vat_sums.h"
#include "common/vat/vat_decl_sums.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/pack.h"
#include "env/program/environment.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/windows.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/jpkv7/jpkv7_row.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat/vat7_list.h"

namespace {

using namespace jpkf;

enum : unsigned {
  kMsgPurchaseScan = 2,         // "Analiza ewidencji zakupów"
  kMsgJpkWriteError = 423,      // "Błąd zapisu do pomocniczej bazy JPK!"
  kMsgAnnualCorrection = 430,   // "Korekty podatku naliczonego, o których mowa w art.90a-90c i art.91"
  kMsgPurchaseError = 455,      // "Błąd w ewidencji zakupów !"
  kMsgZeroInvoice = 456,        // "Wartość faktury nr %s%s jest równa zero."
  kMsgInvoiceSkipped = 457,     // "Faktura zostanie pominięta."
};

// Document kinds (TYV) of the sales registers and of the purchase register.
enum : int { kSaleFV = 1, kSaleFK = 3, kSaleBR = 5, kSalePF = 6, kSaleMP = 7, kSaleFP = 9, kSaleZP = 10, kSaleFZ = 11 };
// The two registers number their kinds separately: 6 is kSalePF in a sales document but kBuyMP in
// a purchase, and 5 is kSaleBR or kBuyRR. A TYV or TYM value may only be compared with the
// constants of its own register.
enum : int { kBuyFK = 3, kBuyRA = 2, kBuyRK = 4, kBuyRR = 5, kBuyMP = 6 };
// The OSS delivery type of a sales document, and the acquisition types met here.
constexpr char kSupplyOss = '4';
// These are compared with the purchase field STM read as a number, while kSupplyOss is compared
// with the sales field STM read as a character.
enum : int { kBuyWnt = 2, kBuyImport33a = 5, kBuyImport = 6, kBuyTriangularSecond = 13 };

// The tags read.
constexpr int kSalesByIssueDate = 1;   // DTOS(DAW)+...
// The tag numbers are indexes into the tags array of the matching binding. The order of the key
// matters to the walks: ForItems relies on the items of one document standing together.
constexpr int kItemsByDocument = 3;    // STR(REK,7,0)+STR(RECNO(),7,0)
constexpr int kPurchasesByReceipt = 1; // DTOS(DZK)+STR(REC,7,0)
constexpr int kReceiptsBySaleDate = 1; // DTOS(DSP)+...
constexpr int kInvoicesByReceipt = 1;  // REK
constexpr int kBadDebtsByDocument = 0; // STR(ETY,1,0)+STR(ERO,4,0)+STR(ERE,7,0)
// The day the unpaid rest of a cash-method sale is due: 179 days after the sale.
constexpr long kCashMethodRestDays = 179;
// The first year of the VAT sums of 2024 and the first month without MPP.
constexpr int kSums2024 = 2024;
// Months are counted in one running number so that a single comparison covers year and month. July
// 2021 gives 2021 * 12 + 6 = 24258 and is the first to pass WithoutMpp; June 2021 gives 24257 and
// does not.
constexpr int kNoMppFrom = 2021 * 12 + 7 - 1;

int Year() { return EnvCurrent()->workingYear; }
// A positive jpkMonth overrides the month chosen in the list. PrepareJpkV7Rows sets it back to 0
// when it ends, so the override lasts for one preparation.
int Month(const Vat7ListState* s) { return s->jpkMonth > 0 ? s->jpkMonth : s->chosenMonth; }
bool WithoutMpp(int year, int month) { return year * 12 + month - 1 >= kNoMppFrom; }
bool MarksCopied() { return RegisterOptions.procedureAndGoodsMarks == 'T'; }

// A closed table gives a null field, and Num, Int, Chr and Txt read a null field as 0, 0, a blank
// and an empty text. Code that takes f4ptr of a field has to test the pointer itself.
DbfField* Fld(const TableBinding& b, const char* name) { return b.table ? BoundField(&b, name) : nullptr; }
double Num(DbfField* f) { return f ? f4double(f) : 0.0; }
int Int(DbfField* f) { return f ? f4int(f) : 0; }
char Chr(DbfField* f) { return f ? f4char(f) : ' '; }
std::string Txt(DbfField* f) { return f ? std::string(FldQStr(f, kQsTrimLeft | kQsTrimRight)) : std::string(); }
// A date field in the month of the working year.
bool InMonth(DbfField* date, int month) {
  // Only the first six characters, year and month, are compared: "20250314" matches the key
  // "20250301" for March 2025. A blank date matches no month, and the same month of another year
  // does not match either.
  if (!date) return false;
  const char* d = f4ptr(date);
  char key[9] = {};
  set_data_str(Year(), month, 1, key);
  return std::memcmp(d, key, 6) == 0;
}

// Empty parts are passed over before the blank is added, so a missing middle part leaves no double
// blank and an all-empty list gives an empty text, which PutParty turns into "BRAK".
std::string Joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

// The contractor fields of a document table.
struct Party {
  DbfField *nip, *na1, *na2, *kra, *kop, *mia, *uli;
  // The pointers belong to the table's record buffer, so one Bind before a walk serves every
  // document: the fields show whichever record the table stands on.
  void Bind(const TableBinding& b) {
    nip = Fld(b, "NIP"), na1 = Fld(b, "NA1"), na2 = Fld(b, "NA2"), kra = Fld(b, "KRA"), kop = Fld(b, "KOP"),
    mia = Fld(b, "MIA"), uli = Fld(b, "ULI");
  }
};

// NIP, KRA, NAZ and ADR of the row from the document's contractor; the
// country is left out of the address when it reads "POLSKA" (or always,
// without `country`).
void PutParty(const Party& p, bool country) {
  std::string nip = p.nip ? NipDigits(p.nip) : "";
  if (nip.empty()) nip = "BRAK";
  // Two leading characters above '9' are taken as a country prefix: "DE123456789" puts "DE" into
  // KRA and "123456789" into NIP. The placeholder "BRAK" has to be excluded first, or it would be
  // split into "BR" and "AK".
  if (nip != "BRAK" && nip.size() >= 2 && static_cast<unsigned char>(nip[0]) > '9' &&
      static_cast<unsigned char>(nip[1]) > '9') {
    SetJpkRowText(KRA, nip.substr(0, 2).c_str());
    nip = nip.substr(2, 20);
  }
  SetJpkRowText(NIP, nip.c_str());
  std::string name = Joined({Txt(p.na1), Txt(p.na2)});
  SetJpkRowText(NAZ, name.empty() ? "BRAK" : name.c_str());
  std::string land = country ? Txt(p.kra) : "";
  if (EqualText(land.c_str(), "POLSKA", 5)) land.clear();
  std::string address = Joined({land, Txt(p.kop), Txt(p.mia), Txt(p.uli)});
  SetJpkRowText(ADR, address.empty() ? "BRAK" : address.c_str());
}

// ROK, MIE, KOR, RED and REW of a new row of the state's period.
void PutPeriod(const Vat7ListState* s) {
  f4assign_int(JpkRowField(ROK), Year());
  f4assign_int(JpkRowField(MIE), Month(s));
  f4assign_int(JpkRowField(KOR), s->chosenCorrection);
  DbfTable* returns = Vat7Returns().table;
  // RED ties the row to the declaration by its record number, so the returns table must stand on
  // that declaration while rows are written. REW starts as the working year; BadDebts replaces it
  // with the year of the source document.
  f4assign_long(JpkRowField(RED), returns ? d4recno(returns) : 0);
  f4assign_long(JpkRowField(REW), Year());
}

// The per-document sales sums into K10 to K22, MAR, BRU and NET.
void PutSalesAmounts(const VatDeclSums& d, bool margin) {
  const struct {
    int16_t field;
    double value;
  } amounts[] = {{K(10), d.exemptAll},       {K(11), d.outsideCountryAll}, {K(12), d.euServicesAll},
                 {K(13), d.zeroDomesticAll}, {K(14), d.taxFreeAll},        {K(15), d.reduced2NetAll},
                 {K(16), d.reduced2VatAll},  {K(17), d.reduced1NetAll},    {K(18), d.reduced1VatAll},
                 {K(19), d.basicNetAll},     {K(20), d.basicVatAll},       {K(21), d.wdtAll},
                 {K(22), d.exportAll},       {BRU, d.rowsGross},           {NET, d.rowsNet}};
  // The sums must hold one document only, which is why the callers clear them before adding its
  // items. Each amount is rounded to grosze on its own as it enters the row.
  for (const auto& a : amounts) SetJpkRowAmount(a.field, ROUND(a.value, 2));
  if (margin) SetJpkRowAmount(MAR, ROUND(d.marginGross, 2));
}

// A new row: the append started and the buffer blank.
void StartRow() {
  // Fields may be set only after this and before AppendRow. Blanking matters because amounts that
  // do not apply, such as K(46) beside K(47), are not set by the writers and are later read as
  // zero.
  d4append_start(JpkRows(), 0);
  d4blank(JpkRows());
}
// Appends the row buffer; 0 or -1.
int AppendRow() { return d4append(JpkRows()) == 0 ? 0 : -1; }

// ---- the purchase block ---------------------------------------------------------------

// The fields of the purchase block of the sums, as the declaration reads
// them: the preparation clears the block for every document, so it keeps
// the running totals of the period beside it and puts them back at the end.
constexpr double VatDeclSums::*kPurchaseBlock[] = {
    &VatDeclSums::tradeGrossBasic,    &VatDeclSums::tradeGrossReduced1,  &VatDeclSums::tradeGrossReduced2,
    &VatDeclSums::tradeGrossExempt,   &VatDeclSums::tradeGrossZero,      &VatDeclSums::wntNet,
    &VatDeclSums::wntVat,             &VatDeclSums::import33aNet,        &VatDeclSums::import33aVat,
    &VatDeclSums::importServicesNet,  &VatDeclSums::importServicesVat,   &VatDeclSums::buyerSettledPurchNet,
    &VatDeclSums::buyerSettledPurchVat, &VatDeclSums::wntTransportVat,   &VatDeclSums::import28bNet,
    &VatDeclSums::import28bVat,       &VatDeclSums::otherForTaxedNet,    &VatDeclSums::otherForMixedNet,
    &VatDeclSums::otherForTaxedVat,   &VatDeclSums::otherForMixedVat,    &VatDeclSums::investForTaxedNet,
    &VatDeclSums::investForMixedNet,  &VatDeclSums::investForTaxedVat,   &VatDeclSums::investMixedVat,
    &VatDeclSums::investCostsMixedVat, &VatDeclSums::realEstateMixedVat, &VatDeclSums::other20MixedVat,
    &VatDeclSums::other75MixedVat,    &VatDeclSums::buyerPaysNet,        &VatDeclSums::buyerPaysVat,
    &VatDeclSums::wntFuelVat,         &VatDeclSums::item8Net,            &VatDeclSums::item8Vat,
    &VatDeclSums::purchasesGross,
};
constexpr int kPurchaseBlockSize = sizeof kPurchaseBlock / sizeof kPurchaseBlock[0];
// Holds one number for each entry of kPurchaseBlock, matched by position. A sum added to that list
// is at once kept, totalled and put back; one left out of it is not protected from the clearing
// done for each document.
struct PurchaseTotals {
  double value[kPurchaseBlockSize]{};
  void Take(const VatDeclSums& d) {
    for (int i = 0; i < kPurchaseBlockSize; ++i) value[i] = d.*kPurchaseBlock[i];
  }
  void Add(const VatDeclSums& d) {
    for (int i = 0; i < kPurchaseBlockSize; ++i) value[i] += d.*kPurchaseBlock[i];
  }
  void Put(VatDeclSums* d) const {
    for (int i = 0; i < kPurchaseBlockSize; ++i) d->*kPurchaseBlock[i] = value[i];
  }
};

// ---- the message window ------------------------------------------------------------------

class Progress {
 public:
  // The window selected before is remembered in the initializer, ahead of any w4select here, so
  // that Close can return to it. With no message window window_ stays negative and the other calls
  // draw nothing.
  explicit Progress(bool writing) : previous_(w4select(-1)) {
    Environment* env = EnvCurrent();
    window_ = env ? env->messageWindow : -1;
    if (window_ < 0) return;
    w4select(window_);
    w4activate(window_);
    w4clear(0);
    if (writing) {
      w4centre(0, "Przygotowanie bazy danych JPK_VAT."_cp);
      w4centre(1, "Proszę czekać."_cp);
    }
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  void Title(const char* title, const char* counterLine) {
    if (window_ < 0) return;
    w4select(window_);
    w4clear(0);
    w4centre(0, title);
    w4(1, 0, counterLine);
  }
  void Count(int n) {
    if (window_ < 0) return;
    w4select(window_);
    w4int(1, 19, n, 5);
  }
  // Setting window_ to -1 makes a second call harmless: PrepareJpkV7Rows closes the window itself,
  // and the destructor calls this again on leaving the block.
  void Close() {
    if (window_ >= 0) w4deactivate(window_);
    window_ = -1;
    w4select(previous_);
  }
  ~Progress() { Close(); }

 private:
  int previous_;
  int window_ = -1;
};

// ---- one preparation ---------------------------------------------------------------------

struct Counters {
  // salesRows and purchaseRows also supply the running number LPO, so they carry on from one step
  // of the preparation to the next. The sales counters advance in a run without writing too, the
  // purchase counters only when rows are written.
  int salesDocuments = 0, salesRows = 0, purchaseDocuments = 0, purchaseRows = 0;
};

// One object serves one run. The steps share the caller's sums and the counters, so their order
// decides the row numbers: purchase rows with output tax are numbered on from the sales rows.
// Month and year are fixed at construction.
class Preparation {
 public:
  Preparation(Vat7ListState* s, bool write) : s_(s), write_(write), month_(Month(s)), year_(Year()) {}

  int Sales(Progress& window);
  int AuxiliarySales(Progress& window);
  int ReceiptInvoices(Progress& window);
  int Purchases(Progress& window);
  int BadDebts(Progress& window);
  int AnnualCorrection();
  const Counters& counters() const { return c_; }

 private:
  void AddSalesItems(const TableBinding& items, long rec, double weight, bool auxiliary);
  Vat7ListState* s_;
  bool write_;
  int month_, year_;
  Counters c_;
};

// Walks the positions of a document (REK = its REC) on the items tag.
template <typename Each>
void ForItems(const TableBinding& items, long rec, Each each) {
  // The callback runs with the items table on the item and reads its fields from there, so it must
  // not move that table. Without the table or its REK field the document simply has no items.
  DbfTable* t = items.table;
  DbfField* rek = Fld(items, "REK");
  if (!t || !rek) return;
  d4tag_select(t, items.tags[kItemsByDocument]);
  // The key is the record number right-aligned in seven characters, as STR(REK,7,0) builds it:
  // document 42 is sought as five blanks and "42". The array has one more place for the closing
  // zero.
  char key[8];
  std::snprintf(key, sizeof key, "%7ld", rec);
  // The seek lands on the document's first item and the walk stops at the first one with another
  // REK. Deleted items are stepped over without ending it.
  for (int rc = d4seek_n(t, key, 7); rc == 0 && !d4eof(t) && f4long(rek) == rec; rc = d4skip(t, 1))
    if (!d4deleted(t)) each();
}

// The year picks the set of summing functions: those for the declaration sums before 2024, the VAT
// sums from 2024 on. `weight` scales ordinary sales items only; auxiliary documents are summed in
// full, and their caller passes 1.0.
void Preparation::AddSalesItems(const TableBinding& items, long rec, double weight, bool auxiliary) {
  VatDeclSums* sums = &s_->sums;
  ForItems(items, rec, [&] {
    if (auxiliary) {
      if (year_ < kSums2024)
        AddSecondSalesItemToDeclSums(sums, 0);
      else
        AddSecondSalesItemToVatSums(sums);
    } else if (year_ < kSums2024) {
      AddSalesItemToDeclSums(sums, 0, 1, 1, weight);
    } else {
      AddSalesItemToVatSums(sums, 1, 1, weight);
    }
  });
}

int Preparation::Sales(Progress& window) {
  const TableBinding& docs = SalesBinding;
  DbfTable* t = docs.table;
  if (!t) return 0;
  window.Title("SPRZEDAŻ"_cp, "Ilość dokumentów ="_cp);
  DbfField *tyv = Fld(docs, "TYV"), *stm = Fld(docs, "STM"), *bru = Fld(docs, "BRU"), *rec = Fld(docs, "REC"),
           *re3 = Fld(docs, "RE3"), *das = Fld(docs, "DAS"), *dav = Fld(docs, "DAV");
  d4tag_select(t, docs.tags[kSalesByIssueDate]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    const int kind = Int(tyv);
    // Documents of kind PF and OSS supplies get no row, whatever their date.
    if (kind == kSalePF || Chr(stm) == kSupplyOss) continue;
    double weight = 1.0;
    bool cash = false;
    // A cash-method document counts by what was paid, not by its date. With a gross of 1230 and
    // 615 paid in the month, weight is 0.5 and half of each item enters the sums. It is capped at
    // 1, so an overpayment does not raise the amounts, and a zero gross gives 0 instead of a
    // division.
    if (kind == kSaleMP) {
      const double gross = Num(bru);
      const double paid = DocumentPaymentsInMonth(1, year_, f4long(rec), month_, 0);
      weight = gross != 0 ? paid / gross : 0.0;
      if (weight > 1) weight = 1.0;
      cash = paid > 0;
      // Unless RE3 is 'T', the unpaid rest falls due 179 days after the sale: one of 2025-01-10 is
      // due on 2025-07-08. In that month the weight becomes the unpaid share, so a rest of 400 on
      // a gross of 1230 gives 400 / 1230. Without a sale date no due day can be worked out.
      if (Chr(re3) != 'T' && das && !FieldIsEmpty(das)) {
        char due[9];
        date4assign(due, date4long(f4ptr(das)) + kCashMethodRestDays);
        due[8] = 0;
        if (date4year(due) == year_ && date4month(due) == month_) {
          double rest = gross - DocumentPaymentsInMonth(1, year_, f4long(rec), month_, 1);
          if (rest < 0) rest = 0;
          weight = gross != 0 ? rest / gross : 0.0;
          if (weight > 1) weight = 1.0;
          cash = rest > 0;
        }
      }
    }
    // Cash-method documents get here by a payment or a due rest, and the others by their DAV date.
    // `cash` stays false for every other kind, so for those only the month test decides.
    if (!cash && (kind == kSaleMP || !InMonth(dav, month_))) continue;
    ++c_.salesDocuments;
    ++c_.salesRows;
    window.Count(c_.salesDocuments);
    ClearSalesVatSums(&s_->sums);
    // d4skip moves on from the current record, so the walk has to stand on this document again
    // before the next step, should the calls between have moved the table.
    const int32_t at = d4recno(t);
    AddSalesItems(SalesItemsBinding, f4long(rec), weight, false);
    // A result of 1 means that the document has no number and got no row; the walk goes on. Only a
    // negative result, a failed write, ends the preparation.
    if (write_ && WriteSalesDocumentJpkRow(s_, 1, c_.salesRows) < 0) return -1;
    if (d4recno(t) != at) d4go(t, at);
  }
  return 0;
}

int Preparation::AuxiliarySales(Progress& window) {
  const TableBinding& docs = SecondSalesBinding;
  DbfTable* t = docs.table;
  if (!t) return 0;
  DbfField *tyv = Fld(docs, "TYV"), *tym = Fld(docs, "TYM"), *rec = Fld(docs, "REC"), *dav = Fld(docs, "DAV"),
           *bru = Fld(docs, "BRU");
  d4tag_select(t, docs.tags[kSalesByIssueDate]);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    const int kind = Int(tyv), corrected = Int(tym);
    // A correction (FK) carries the kind of the document it corrects in TYM, so it is taken only
    // when that kind would be taken itself. From 2024 on ZP and FZ documents and their corrections
    // join in.
    bool taken = kind == kSaleFP || (kind == kSaleFK && corrected == kSaleFP);
    if (year_ >= kSums2024)
      taken = taken || kind == kSaleZP || kind == kSaleFZ ||
              (kind == kSaleFK && (corrected == kSaleZP || corrected == kSaleFZ));
    if (!taken || !InMonth(dav, month_)) continue;
    ++c_.salesDocuments;
    ++c_.salesRows;
    window.Count(c_.salesDocuments);
    ClearSalesVatSums(&s_->sums);
    const int32_t at = d4recno(t);
    AddSalesItems(SecondSalesItemsBinding, f4long(rec), 1.0, true);
    // The position is restored before the row is written, because WriteSalesDocumentJpkRow reads
    // the contractor, number and dates from the current document.
    if (d4recno(t) != at) d4go(t, at);
    // A document with a gross of zero is counted and summed but gets no row.
    if (write_ && Num(bru) != 0 && WriteSalesDocumentJpkRow(s_, 2, c_.salesRows) < 0) return -1;
  }
  return 0;
}

int Preparation::ReceiptInvoices(Progress& window) {
  DbfTable* receipts = ReceiptsBinding.table;
  DbfTable* invoices = ReceiptInvoicesBinding.table;
  if (!receipts || !invoices) return 0;
  window.Title("FAKTURY DO PARAGONÓW"_cp, "Ilość dokumentów ="_cp);
  DbfField *tyf = Fld(ReceiptsBinding, "TYF"), *rec = Fld(ReceiptsBinding, "REC");
  DbfField* daw = Fld(ReceiptInvoicesBinding, "DAW");
  d4tag_select(receipts, ReceiptsBinding.tags[kReceiptsBySaleDate]);
  d4tag_select(invoices, ReceiptInvoicesBinding.tags[kInvoicesByReceipt]);
  // The walk follows the receipts, and each one looks up its invoice by REC. Receipts with TYF 0
  // are passed over without a search.
  for (int rc = d4top(receipts); rc == 0 && !d4eof(receipts); rc = d4skip(receipts, 1)) {
    if (d4deleted(receipts) || Int(tyf) == 0) continue;
    char key[8];
    std::snprintf(key, sizeof key, "%7ld", f4long(rec));
    // The invoice's issue date decides the month, not the date of the receipt. A successful seek
    // also leaves the invoice table on the record that WriteReceiptInvoiceJpkRow reads, so nothing
    // may move it before that call.
    if (d4seek_n(invoices, key, 7) != 0 || d4deleted(invoices) || !InMonth(daw, month_)) continue;
    ++c_.salesDocuments;
    ++c_.salesRows;
    window.Count(c_.salesDocuments);
    ClearSalesVatSums(&s_->sums);
    ForItems(ReceiptItemsBinding, f4long(rec), [&] { AddReceiptItemToVatSums(s_); });
    if (write_ && s_->sums.rowsGross != 0 && WriteReceiptInvoiceJpkRow(s_, c_.salesRows) < 0) return -1;
  }
  return 0;
}

// The purchase document's number: NRV immediately followed by NKV.
std::string PurchaseNumber(DbfField* nrv, DbfField* nkv) {
  std::string number = nrv ? FldQStr(nrv, kQsTrimRight) : "";
  if (nkv) number += FldQStr(nkv, kQsTrimRight);
  return number;
}

int Preparation::Purchases(Progress& window) {
  const TableBinding& docs = PurchasesBinding;
  DbfTable* t = docs.table;
  if (!t) return 0;
  window.Title(RcQStr(kMsgPurchaseScan), "Ilość dokumentów ="_cp);
  DbfField *tyv = Fld(docs, "TYV"), *tym = Fld(docs, "TYM"), *stm = Fld(docs, "STM"), *bru = Fld(docs, "BRU"),
           *kva = Fld(docs, "KVA"), *rec = Fld(docs, "REC"), *dav = Fld(docs, "DAV"), *nrv = Fld(docs, "NRV"),
           *nkv = Fld(docs, "NKV"), *dam = Fld(docs, "DAM"), *dzk = Fld(docs, "DZK"), *khc = Fld(docs, "KHC"),
           *khd = Fld(docs, "KHD"), *ttr = Fld(docs, "TTR");
  Party party{};
  party.Bind(docs);
  VatDeclSums& d = s_->sums;
  PurchaseTotals totals;
  // The totals start from what the sums hold on entry, so amounts already there are kept and the
  // documents are added on top.
  totals.Take(d);
  const double r = s_->shareFraction;
  d4tag_select(t, docs.tags[kPurchasesByReceipt]);
  int rc = 0;
  for (int move = d4top(t); move == 0 && !d4eof(t); move = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    const int kind = Int(tyv);
    if (kind == kBuyRA || kind == kBuyRK) continue;
    double weight = 1.0;
    if (kind == kBuyMP) {
      const double gross = Num(bru) * (kva ? FldKurs(kva) : 1.0);
      // The gross is the divisor of the weight below, so a document of zero or less is reported by
      // number and left out. The test uses BRU itself; the KVA factor only enters `gross`.
      if (!(Num(bru) > 0)) {
        MessageWindow(kMwError, MSGID(kMsgPurchaseError),
                      PrintfQStr(MSGID(kMsgZeroInvoice), FldQStr(nrv, kQsTrimRight), nkv ? FldQStr(nkv, kQsTrimRight) : ""),
                      MSGID(kMsgInvoiceSkipped), nullptr);
        continue;
      }
      const double paid = DocumentPaymentsInMonth(2, year_, f4long(rec), month_, 0);
      if (!(paid > 0)) continue;
      // With BRU 100 and a KVA factor of 4.30, gross is 430; a payment of 215 in the month gives a
      // weight of 0.5. The payment function has already turned the sign for register 2, so a paid
      // amount is positive here.
      weight = paid / gross;
    } else if (!InMonth(dav, month_)) {
      continue;
    }
    // The row is built from these sums, so they must hold this document alone; the totals of the
    // period are kept in `totals` meanwhile.
    ClearPurchaseVatSums(&d);
    ClearSalesVatSums(&d);
    const int32_t at = d4recno(t);
    ForItems(PurchaseItemsBinding, f4long(rec), [&] {
      if (year_ < kSums2024)
        AddPurchaseItemToVatSumsByKind(&d, weight);
      else
        AddPurchaseItemToVatSums(&d, weight, 0);
    });
    if (d4recno(t) != at) d4go(t, at);
    // Added before the tests that may skip the row, so the declaration gets its purchase totals
    // even in a run without writing.
    totals.Add(d);
    const double fixedTaxes = d.investMixedVat + d.investCostsMixedVat + d.realEstateMixedVat;
    const double otherTaxes = d.otherForMixedVat + d.other20MixedVat + d.other75MixedVat;
    // A document whose amounts here are all zero gives no row. The comparison is with exact zero
    // and each amount is tested by itself, so a net and a tax of opposite sign cannot cancel out.
    const double checked[] = {d.wntNet,          d.wntVat,           d.import33aNet,         d.import33aVat,
                              d.importServicesNet, d.importServicesVat, d.buyerSettledPurchNet, d.buyerSettledPurchVat,
                              d.import28bNet,    d.import28bVat,     d.investForTaxedNet,    d.investForTaxedVat,
                              d.investForMixedNet, fixedTaxes,        d.otherForTaxedNet,     d.otherForTaxedVat,
                              d.otherForMixedNet, d.otherForMixedVat};
    bool any = false;
    for (double v : checked) any = any || v != 0;
    if (!any || !write_) continue;

    const int type = Int(stm);
    // A document of type 13 does not advance the purchase numbering, though it is counted as a
    // document.
    if (type != kBuyTriangularSecond) ++c_.purchaseRows;
    ++c_.purchaseDocuments;
    window.Count(c_.purchaseDocuments);
    const double output[] = {d.wntNet,       d.wntVat,       d.import33aNet,         d.import33aVat,
                             d.importServicesNet, d.importServicesVat, d.import28bNet, d.import28bVat,
                             d.buyerPaysNet, d.buyerPaysVat, d.wntTransportVat,      d.wntFuelVat,
                             d.buyerSettledPurchNet, d.buyerSettledPurchVat};
    // Any amount of output tax or its base makes the row belong to both sides. It is then numbered
    // with the sales rows: after 40 of them the first such purchase becomes 41. That is why the
    // purchases have to run after all the sales steps.
    bool withOutput = false;
    for (double v : output) withOutput = withOutput || v != 0;

    StartRow();
    PutPeriod(s_);
    f4assign_long(JpkRowField(RSZ), f4long(rec));
    if (withOutput) {
      f4assign_char(JpkRowField(TYE), kJpkBothRow);
      f4assign_long(JpkRowField(LPO), ++c_.salesRows);
    } else {
      f4assign_char(JpkRowField(TYE), kJpkPurchaseRow);
      f4assign_long(JpkRowField(LPO), c_.purchaseRows);
    }
    PutParty(party, true);
    std::string number = PurchaseNumber(nrv, nkv);
    SetJpkRowText(NRD, number.empty() ? "BRAK" : number.c_str());
    if (dam) f4assign_n(JpkRowField(DWY), f4ptr(dam), 8);
    if (dzk && !FieldIsEmpty(dzk)) f4assign_n(JpkRowField(DSZ), f4ptr(dzk), 8);
    const int corrected = Int(tym);
    const char* document = "";
    // The order sets the priority: a KHC of 'T' comes last and replaces "MK" or "VAT_RR" with
    // "WEW". A correction gets the code of the kind it corrects, read from TYM.
    if (kind == kBuyMP || (kind == kBuyFK && corrected == kBuyMP)) document = "MK";
    if (kind == kBuyRR || (kind == kBuyFK && corrected == kBuyRR)) document = "VAT_RR";
    if (Chr(khc) == 'T') document = "WEW";
    SetJpkRowText(TYD, document);
    // From July 2021 on the mark is a fixed 'N'. Before that it follows KHD, with a blank where
    // that is not 'T'.
    SetJpkRowMarkAt(PRO, kJpkProcPurchaseMpp, WithoutMpp(year_, month_) ? 'N' : (Chr(khd) == 'T' ? 'T' : ' '));
    SetJpkRowMarkAt(PRO, kJpkProcImport, type == kBuyImport33a || type == kBuyImport ? 'T' : 'N');
    // The mark is written only from 2024 on; for earlier years the position stays as the blank row
    // left it. Type 13 sets it by itself, type 2 only when TTR is 'T'.
    if (year_ >= kSums2024)
      SetJpkRowMarkAt(PRO, kJpkProcTtWnt,
                      type == kBuyTriangularSecond || (type == kBuyWnt && Chr(ttr) == 'T') ? 'T' : 'N');

    // Returns the amount as the row now holds it, so the totals below are sums of rounded amounts
    // and agree with the boxes shown in the row.
    auto put = [](int16_t field, double v) {
      SetJpkRowAmount(field, ROUND(v, 2));
      return JpkRowAmount(field);
    };
    const double k24 = put(K(24), d.wntVat), k26 = put(K(26), d.import33aVat), k28 = put(K(28), d.importServicesVat),
                 k30 = put(K(30), d.import28bVat), k32 = put(K(32), d.buyerPaysVat), k35 = put(K(35), d.wntTransportVat),
                 k36 = put(K(36), d.wntFuelVat);
    put(K(23), d.wntNet);
    put(K(25), d.import33aNet);
    put(K(27), d.importServicesNet);
    put(K(29), d.import28bNet);
    put(K(31), d.buyerPaysNet);
    // The two deductions k35 and k36 lower the output tax: with k24 at 230 and k35 at 30, VNA is
    // 200.
    put(VNA, k24 + k26 + k28 + k30 + k32 - k35 - k36);
    // The share of mixed purchases that may not be deducted is taken off. With 1000 in the first
    // sum, 400 in the mixed one and r at 0.75, the box gets 1000 - 0.25 * 400 = 900. At r = 1
    // nothing is taken off; at r = 0 the whole mixed amount goes.
    const double k40 = put(K(40), d.investForTaxedNet - (1 - r) * d.investForMixedNet);
    const double k41 = put(K(41), d.investForTaxedVat - (1 - r) * fixedTaxes);
    const double k42 = put(K(42), d.otherForTaxedNet - (1 - r) * d.otherForMixedNet);
    const double k43 = put(K(43), d.otherForTaxedVat - (1 - r) * otherTaxes);
    put(VOD, k41 + k43);
    const double gross = put(BRU, d.rowsGross);
    // For type 13 NET repeats the gross; for the others it is the sum of the two deductible net
    // boxes.
    put(NET, type == kBuyTriangularSecond ? gross : k40 + k42);
    if (AppendRow() != 0) {
      // The loop is left with a break, not a return, so that the totals of the period are still
      // put back into the sums.
      rc = -1;
      break;
    }
  }
  // From here on the purchase block again holds the whole period. The sales amounts are not part
  // of the block, so they are not restored.
  totals.Put(&d);
  return rc;
}

int Preparation::BadDebts(Progress& window) {
  const TableBinding& b = BadDebtReliefBinding;
  DbfTable* t = b.table;
  if (!t || !write_) return 0;
  // The lock is on the bad-debt table itself, since every record taken is also rewritten below
  // with the period it was settled in.
  if (set_lock(t, -1) != 0) return 0;
  window.Title("Analiza korekt VAT"_cp, "Ilość korekt = "_cp);
  DbfField *ety = Fld(b, "ETY"), *ero = Fld(b, "ERO"), *ere = Fld(b, "ERE"), *nip = Fld(b, "NIP"), *na1 = Fld(b, "NA1"),
           *na2 = Fld(b, "NA2"), *adr = Fld(b, "ADR"), *nrd = Fld(b, "NRD"), *dwy = Fld(b, "DWY"), *dpl = Fld(b, "DPL"),
           *dza = Fld(b, "DZA"), *net = Fld(b, "NET"), *vat = Fld(b, "VAT"), *nes = Fld(b, "NES"), *neo = Fld(b, "NEO"),
           *nep = Fld(b, "NEP"), *vas = Fld(b, "VAS"), *vao = Fld(b, "VAO"), *vap = Fld(b, "VAP"), *vax = Fld(b, "VAX"),
           *kne = Fld(b, "KNE"), *kpo = Fld(b, "KPO"), *rde = Fld(b, "RDE"), *mde = Fld(b, "MDE"), *okr = Fld(b, "OKR"),
           *rzl = Fld(b, "RZL"), *mzl = Fld(b, "MZL"), *akt = Fld(b, "AKT");
  const bool quarterly = s_->quarterly != 0;
  int rc = 0;
  int count = 0;
  d4tag_select(t, b.tags[kBadDebtsByDocument]);
  for (int move = d4top(t); move == 0 && !d4eof(t); move = d4skip(t, 1)) {
    if (d4deleted(t) || Int(rde) != year_) continue;
    // A quarterly return goes by the month of the date DZA, a monthly one by MDE. An empty DZA
    // gives 0, which matches no month, so the record is left out.
    const int month = quarterly ? (dza && !FieldIsEmpty(dza) ? date4month(f4ptr(dza)) : 0) : Int(mde);
    if (month != month_) continue;
    window.Count(++count);
    StartRow();
    PutPeriod(s_);
    f4assign_char(JpkRowField(RKO), kJpkFromBadDebts);
    // Replaces the working year set by PutPeriod, because the document being corrected may come
    // from an earlier year. REW and RSZ together point to it.
    f4assign_long(JpkRowField(REW), f4long(ero));
    f4assign_long(JpkRowField(RSZ), f4long(ere));
    SetJpkRowText(NIP, nip ? NipDigits(nip) : "");
    SetJpkRowText(NAZ, Joined({Txt(na1), Txt(na2)}).c_str());
    SetJpkRowText(ADR, Txt(adr).c_str());
    SetJpkRowText(NRD, Txt(nrd).c_str());
    if (dwy) f4assign_n(JpkRowField(DWY), f4ptr(dwy), 8);
    const double netCorrection = Num(kne), vatCorrection = Num(kpo);
    // The correction is spread over the rates in proportion. With NET 1000 and KNE -500 the factor
    // is -0.5, so a NES of 400 becomes -200 in K(15). Net and tax have a factor each, and a zero
    // base gives 0 instead of a division.
    const double a = Num(net) != 0 ? netCorrection / Num(net) : 0.0;
    const double bb = Num(vat) != 0 ? vatCorrection / Num(vat) : 0.0;
    if (Int(ety) == 1) {
      ++c_.salesDocuments;
      f4assign_char(JpkRowField(TYE), kJpkSalesRow);
      f4assign_long(JpkRowField(LPO), ++c_.salesRows);
      const bool corrected = netCorrection != 0 || vatCorrection != 0;
      SetJpkRowMarkAt(PRO, kJpkProcBaseCorrection, corrected ? 'T' : ' ');
      f4assign_char(JpkRowField(KON), corrected ? 'T' : ' ');
      // The sign of the correction picks the date: a decrease takes DPL into RD1, an increase DZA
      // into RD2. Should net and tax differ in sign, both dates are filled.
      if ((netCorrection < 0 || vatCorrection < 0) && dpl) f4assign_n(JpkRowField(RD1), f4ptr(dpl), 8);
      if ((netCorrection > 0 || vatCorrection > 0) && dza) f4assign_n(JpkRowField(RD2), f4ptr(dza), 8);
      SetJpkRowAmount(K(15), ROUND(Num(nes) * a, 2));
      SetJpkRowAmount(K(17), ROUND(Num(neo) * a, 2));
      SetJpkRowAmount(K(19), ROUND(Num(nep) * a, 2));
      double negative = 0, positive = 0;
      // Each tax amount is rounded into the row first and read back before it is sorted by sign,
      // so KNP and KNU add up to KNR exactly as the boxes show.
      for (auto [field, source] : {std::pair{K(16), vas}, std::pair{K(18), vao}, std::pair{K(20), vap}}) {
        SetJpkRowAmount(field, ROUND(Num(source) * bb, 2));
        const double v = JpkRowAmount(field);
        (v < 0 ? negative : positive) += v;
      }
      SetJpkRowAmount(KNP, negative);
      SetJpkRowAmount(KNU, positive);
      SetJpkRowAmount(KNR, negative + positive);
    } else {
      ++c_.purchaseDocuments;
      f4assign_char(JpkRowField(TYE), kJpkPurchaseRow);
      f4assign_long(JpkRowField(LPO), ++c_.purchaseRows);
      // The four tax amounts are added before scaling and rounded once. An increase goes to K(47),
      // anything else to K(46); the other box is still blank, so ONR equals the one that was set.
      const double v = ROUND((Num(vap) + Num(vas) + Num(vao) + Num(vax)) * bb, 2);
      SetJpkRowAmount(vatCorrection > 0 ? K(47) : K(46), v);
      SetJpkRowAmount(ONR, JpkRowAmount(K(46)) + JpkRowAmount(K(47)));
    }
    if (AppendRow() != 0) {
      rc = -1;
      break;
    }
    // The source record is marked as settled only after its row was appended, so a failed append
    // leaves that record as it was.
    f4assign_char(okr, quarterly ? 'K' : 'M');
    f4assign_int(rzl, year_);
    f4assign_int(mzl, month_);
    f4assign_int(akt, 0);
    if (d4write(t, d4recno(t)) != 0) {
      rc = -1;
      break;
    }
  }
  // Reached after a break as well, so that records already marked are flushed and the lock is
  // released on failure too.
  d4flush(t);
  d4unlock(t);
  return rc;
}

int Preparation::AnnualCorrection() {
  Vat7ReturnRecord* r = &Vat7Returns();
  const double box44 = Vat7Amount(r, vat7f::O(35)), box45 = Vat7Amount(r, vat7f::O(36));
  // The amounts come from the declaration's current record, O(35) and O(36). One of them being
  // nonzero is enough for a row, so two that cancel out still give one.
  if (!write_ || (box44 == 0 && box45 == 0)) return 0;
  StartRow();
  PutPeriod(s_);
  f4assign_char(JpkRowField(TYE), kJpkPurchaseRow);
  f4assign_char(JpkRowField(RKO), kJpkFromAnnualCorrection);
  // PrepareJpkV7Rows runs this step alone on a new object, so purchaseRows is still 0 and the row
  // gets number 1.
  f4assign_long(JpkRowField(LPO), c_.purchaseRows + 1);
  // The fixed code stands in place of a source record number. UpdateDeclarationJpkRow searches by
  // the same code, type, month and correction, and so finds this row later instead of adding a
  // second one.
  f4assign_long(JpkRowField(RSZ), kJpkAnnualRow);
  SetJpkRowText(NIP, "BRAK");
  SetJpkRowText(NAZ, RcQStr(kMsgAnnualCorrection));
  SetJpkRowText(ADR, "BRAK");
  SetJpkRowText(NRD, "BRAK");
  SetJpkRowText(TYD, "WEW");
  char date[9] = {};
  set_data_str(year_, 1, 31, date);
  f4assign_n(JpkRowField(DWY), date, 8);
  SetJpkRowAmount(K(44), box44);
  SetJpkRowAmount(K(45), box45);
  return AppendRow();
}

// The rows of the month and correction of one origin, deleted (without
// pack): whether any row was marked, or a write failed.
bool DeleteOrigin(DbfTable* t, int month, int correction, char origin) {
  DbfField* rko = JpkRowField(RKO);
  DbfField* mie = JpkRowField(MIE);
  DbfField* kor = JpkRowField(KOR);
  const int marked =
      DeleteRowsOfKey(t, JpkVatReturnsBinding.tags[kJpkTagMonth], JpkMonthKey(month, correction), 4, [&] {
        // The key covers month and correction but not the origin, so rows of other origins lie in
        // between. They are skipped, while the first row of another period ends the search.
        if (f4int(mie) != month || f4int(kor) != correction) return KeyRowAnswer::Stop;
        return f4char(rko) == origin ? KeyRowAnswer::Take : KeyRowAnswer::Skip;
      });
  return marked != 0;
}

// After a failed write, whose index may lack the last row: the rows of the
// month, correction and origin marked deleted in record order (no pack: a
// full disk would refuse it).
void DeleteInRecordOrder(const Vat7ListState* s, char origin) {
  DbfTable* t = JpkRows();
  // The engine refuses further work while its error code is set, so it is cleared before the
  // clean-up and once more after it, in case a step here failed too.
  EnvCurrent()->engineSettings.errorCode = 0;
  DbfTag* saved = d4tag_selected(t);
  // Without a selected tag the table is in record order, so a row missing from the index is
  // reached as well.
  d4tag_select(t, nullptr);
  const int month = Month(s);
  for (int32_t r = 1; r <= d4reccount(t); ++r) {
    if (d4go(t, r) != 0) break;
    if (d4deleted(t) || f4int(JpkRowField(MIE)) != month || f4int(JpkRowField(KOR)) != s->chosenCorrection ||
        f4char(JpkRowField(RKO)) != origin)
      continue;
    // d4delete only marks the record in the buffer; the write stores the mark. The loop goes by
    // record number, so marking does not disturb its course.
    d4delete(t);
    d4write(t, r);
  }
  d4flush(t);
  EnvCurrent()->engineSettings.errorCode = 0;
  d4tag_select(t, saved);
}

}  // namespace

int DeleteJpkV7Rows(const Vat7ListState* s, char origin) {
  DbfTable* t = JpkRows();
  if (!t || !s) return -1;
  DbfTag* saved = d4tag_selected(t);
  int rc = 0;
  if (set_lock(t, -1) != 0) return -1;
  // Packing is done only when something was marked, since it rewrites the table and renumbers its
  // records. Record numbers of JPK_V7 rows noted before this call do not hold after it.
  if (DeleteOrigin(t, Month(s), s->chosenCorrection, origin)) {
    d4flush(t);
    if (d4pack(t) != 0) rc = -1;
  }
  // The lock ends here, so PrepareJpkV7Rows has to take its own before it writes new rows.
  d4unlock(t);
  d4tag_select(t, saved);
  return rc;
}

int PrepareJpkV7Rows(Vat7ListState* s, int badDebts, int annualCorrection, int write) {
  DbfTable* t = JpkRows();
  // The returns table is needed as well as the rows table: every row stores its record number, and
  // the annual correction reads its boxes.
  if (!s || !t || !Vat7Returns().table) return -1;
  // With both flags set the annual correction wins. The origin decides which rows are deleted and
  // which step runs, so preparing one origin leaves the rows of the other two in place.
  const char origin = annualCorrection ? kJpkFromAnnualCorrection : badDebts ? kJpkFromBadDebts : kJpkFromRegister;
  DbfTag* savedTag = d4tag_selected(t);
  // Built before anything resets jpkMonth, because the constructor reads the month from the state.
  Preparation p(s, write != 0);
  int rc = 0;
  {
    Progress window(write != 0);
    if (write) {
      // The rows of the month, correction and origin are this preparation's
      // from their deletion to the last append.
      if (DeleteJpkV7Rows(s, origin) != 0 || set_lock(t, -1) != 0) {
        s->jpkMonth = 0;
        d4tag_select(t, savedTag);
        return -1;
      }
    }
    // Each step runs only if the one before succeeded. The order fixes the running numbers: sales,
    // auxiliary sales, receipt invoices, then the purchases that carry output tax.
    if (origin == kJpkFromRegister) {
      rc = p.Sales(window);
      if (rc == 0) rc = p.AuxiliarySales(window);
      if (rc == 0) rc = p.ReceiptInvoices(window);
      if (rc == 0) rc = p.Purchases(window);
    } else if (origin == kJpkFromBadDebts) {
      rc = p.BadDebts(window);
    } else {
      rc = p.AnnualCorrection();
    }
    if (write) {
      if (rc != 0) {
        // A failed write leaves nothing of this preparation behind: the
        // engine is told to go on, and the rows written so far go again,
        // found in record order (the index may lack the last of them).
        EnvCurrent()->engineSettings.errorCode = 0;
        // The buffer still holds the row that could not be written. Without dropping the change,
        // the next move in the table would try to write it again.
        d4changed(t, 0);
        MessageWindow(kMwError, MSGID(kMsgJpkWriteError), nullptr);
        DeleteInRecordOrder(s, origin);
        d4unlock(t);
      } else {
        d4flush(t);
        d4unlock(t);
      }
    }
    // Closed here so that the earlier window is selected again before the closing message comes
    // up.
    window.Close();
  }
  d4tag_select(t, savedTag);
  // The annual correction ends without a message, as does a run that writes nothing.
  if (write && rc == 0 && origin != kJpkFromAnnualCorrection) {
    const Counters& c = p.counters();
    MessageWindow(kMwInfo, "Aktualizacja ewidencji VAT zakończona."_cp, "Zapisano:",
                  PrintfQStr("  sprzedaż dokumenty - %5i "_cp, c.salesDocuments),
                  PrintfQStr("  sprzedaż pozycje   - %5i "_cp, c.salesRows),
                  PrintfQStr("  zakupy   dokumenty - %5i ", c.purchaseDocuments),
                  PrintfQStr("  zakupy   pozycje   - %5i ", c.purchaseRows), nullptr);
  }
  s->jpkMonth = 0;
  return rc;
}

int WriteSalesDocumentJpkRow(Vat7ListState* s, int registerNumber, long runningNumber) {
  const TableBinding& docs = registerNumber == 2 ? SecondSalesBinding : SalesBinding;
  DbfTable* rows = JpkRows();
  // The document table must stand on the document and s->sums must hold its items already added
  // up; this function only reads them. It returns 0 for a written row, 1 for a document without a
  // number and -1 on failure.
  if (!s || !rows || !docs.table) return -1;
  const int year = Year();
  const int month = Month(s);
  StartRow();
  PutPeriod(s);
  f4assign_char(JpkRowField(TYE), kJpkSalesRow);
  // Sales rows keep the physical record number of the document, while purchase rows keep its REC
  // field. Code that goes from a row back to its source has to tell the two apart.
  f4assign_long(JpkRowField(RSZ), d4recno(docs.table));
  f4assign_long(JpkRowField(LPO), runningNumber);
  Party party{};
  party.Bind(docs);
  PutParty(party, true);
  std::string number = Chr(Fld(docs, "RE4")) == 'N' ? Txt(Fld(docs, "OSM"))
                                                     : DocumentNumberText(Fld(docs, "PRE"), Fld(docs, "NRV"), Fld(docs, "POS"));
  while (!number.empty() && number.back() == ' ') number.pop_back();
  // The row started above is given up: nothing reaches the table without AppendRow.
  if (number.empty()) return 1;
  SetJpkRowText(NRD, number.c_str());
  if (DbfField* daw = Fld(docs, "DAW")) f4assign_n(JpkRowField(DWY), f4ptr(daw), 8);
  if (DbfField* das = Fld(docs, "DAS")) f4assign_n(JpkRowField(DSZ), f4ptr(das), 8);

  const int kind = Int(Fld(docs, "TYV")), corrected = Int(Fld(docs, "TYM")), advances = Int(Fld(docs, "AKT"));
  const char sort = Chr(Fld(docs, "SDR"));
  // Later steps override earlier ones: "WEW" from SDR gives way to "FP", and "RO" for a BR
  // document with RE5 of 1 or 2 replaces either.
  std::string type = sort == '2' ? "WEW" : "";
  const bool fvOrMp = kind == kSaleFV || kind == kSaleMP;
  // Before 2024 the "FP" mark depends on the register and SDR: an FP document from the ordinary
  // register always gets it, one from the auxiliary register only with SDR '3'. From 2024 on every
  // FP and ZP document and its corrections get it.
  if (year < kSums2024) {
    if ((kind == kSaleFK && corrected == kSaleFP) || (fvOrMp && advances == 3) ||
        (fvOrMp && advances == 1 && sort == '3') || (kind == kSaleFP && registerNumber == 1) ||
        (kind == kSaleFP && sort == '3' && registerNumber == 2))
      type = "FP";
  } else if (kind == kSaleFP || kind == kSaleZP || (kind == kSaleFK && (corrected == kSaleFP || corrected == kSaleZP)) ||
             (fvOrMp && advances == 3)) {
    type = "FP";
  }
  const int saleKind = Int(Fld(docs, "RE5"));
  if (kind == kSaleBR && (saleKind == 1 || saleKind == 2)) type = "RO";
  SetJpkRowText(TYD, type.c_str());

  if (MarksCopied()) {
    if (DbfField* nkk = Fld(docs, "NKK")) f4assign_n(JpkRowField(OZN), f4ptr(nkk), f4len(nkk));
    if (DbfField* nkv = Fld(docs, "NKV")) f4assign_n(JpkRowField(PRO), f4ptr(nkv), f4len(nkv));
    // Set after the whole PRO field was copied, since the copy would overwrite this position. The
    // MPP mark below follows the copy for the same reason.
    SetJpkRowMarkAt(PRO, kJpkProcTtD, Chr(Fld(docs, "TTR")) == 'T' ? 'T' : 'N');
  }
  if (WithoutMpp(year, month)) SetJpkRowMarkAt(PRO, kJpkProcMpp, 'N');
  PutSalesAmounts(s->sums, true);
  // VNA is the tax that counts towards the period's total. An "FP" row keeps its amounts in the
  // boxes but leaves VNA blank.
  if (type != "FP") SetJpkRowAmount(VNA, JpkRowAmount(K(16)) + JpkRowAmount(K(18)) + JpkRowAmount(K(20)));
  return AppendRow();
}

int WriteReceiptInvoiceJpkRow(Vat7ListState* s, long runningNumber) {
  DbfTable* rows = JpkRows();
  DbfTable* invoices = ReceiptInvoicesBinding.table;
  if (!s || !rows || !invoices || !ReceiptsBinding.table) return -1;
  const TableBinding& receipt = ReceiptsBinding;
  std::string number = DocumentNumberText(Fld(receipt, "PRF"), Fld(receipt, "NRF"), Fld(receipt, "POF"));
  while (!number.empty() && number.back() == ' ') number.pop_back();
  StartRow();
  PutPeriod(s);
  f4assign_char(JpkRowField(TYE), kJpkSalesRow);
  // The row refers to the invoice's record, although its number and sale date are taken from the
  // receipt.
  f4assign_long(JpkRowField(RSZ), d4recno(invoices));
  f4assign_long(JpkRowField(LPO), runningNumber);
  Party party{};
  party.Bind(ReceiptInvoicesBinding);
  PutParty(party, false);
  if (number.empty()) return 1;
  SetJpkRowText(NRD, number.c_str());
  if (DbfField* daw = Fld(ReceiptInvoicesBinding, "DAW")) f4assign_n(JpkRowField(DWY), f4ptr(daw), 8);
  if (DbfField* dsp = Fld(receipt, "DSP")) f4assign_n(JpkRowField(DSZ), f4ptr(dsp), 8);
  SetJpkRowText(TYD, "FP");
  if (MarksCopied()) {
    if (DbfField* re1 = Fld(ReceiptInvoicesBinding, "RE1")) {
      const char* text = f4ptr(re1);
      const uint32_t length = f4len(re1);
      // RE1 holds two groups of marks: the first 13 characters go to PRO, characters 16 to 28 to
      // OZN. A field shorter than 28 characters cannot hold the second group, so OZN is then left
      // blank.
      if (length >= 28) f4assign_n(JpkRowField(OZN), text + 15, 13);
      f4assign_n(JpkRowField(PRO), text, length < 13 ? length : 13);
    }
  }
  PutSalesAmounts(s->sums, false);
  return AppendRow();
}

void AddReceiptItemToVatSums(Vat7ListState* s) {
  if (!s || !ReceiptItemsBinding.table) return;
  VatDeclSums& d = s->sums;
  const int code = Int(Fld(ReceiptItemsBinding, "VAT"));
  // Items with code 14 are left out of the totals as well, so they must be turned away before the
  // additions below.
  if (code == 14) return;
  const double net = Num(Fld(ReceiptItemsBinding, "WNE")), vat = Num(Fld(ReceiptItemsBinding, "WAV")),
               gross = Num(Fld(ReceiptItemsBinding, "WAB"));
  d.netTotal += net;
  d.rowsNet += net;
  d.grossTotal += gross;
  d.rowsGross += gross;
  // Codes 11 and 13 add their net to two sums: 100 under code 13 enters both the zero-rate and the
  // tax-free sum, hence K(13) and K(14). rowsNet got it only once, above. A code without a case
  // counts in the totals alone.
  switch (code) {
    case 1: d.basicNetAll += net, d.basicVatAll += vat; break;
    case 2: d.reduced1NetAll += net, d.reduced1VatAll += vat; break;
    case 8: d.reduced2NetAll += net, d.reduced2VatAll += vat; break;
    case 3:
    case 5: d.zeroDomesticAll += net; break;
    case 13: d.zeroDomesticAll += net, d.taxFreeAll += net; break;
    case 4: d.exemptAll += net; break;
    case 10: d.outsideCountryAll += net; break;
    case 11: d.outsideCountryAll += net, d.euServicesAll += net; break;
    case 12: d.taxiNetAll += net, d.taxiVatAll += vat; break;
    default: break;
  }
}

double DocumentPaymentsInMonth(int registerNumber, int year, long sourceRecord, int month, int mode) {
  char first[9] = {}, last[9] = {};  // set_data_str writes the eight digits alone
  // Mode 0 covers the one month, any other mode the year up to the end of that month. For March
  // 2025 mode 0 runs from 20250301 to 20250331, mode 1 from 20250101 to 20250331.
  set_data_str(year, mode == 0 ? month : 1, 1, first);
  set_data_str(year, month, DaysOfMonth(year, month), last);
  const double paid = CashPaidForDocumentBetween(registerNumber, year, sourceRecord, first, last);
  // The sign is turned for purchases so that callers can treat a payment as positive in both
  // registers.
  return registerNumber == 2 ? -paid : paid;
}

// Keeps the row of one declaration box in step with its amount: a nonzero amount updates or adds
// the row, zero deletes it. The period comes from the declaration's current record, so that record
// must hold the new values already.
int UpdateDeclarationJpkRow(long code, double amount) {
  DbfTable* t = JpkRows();
  Vat7ReturnRecord* r = &Vat7Returns();
  if (!t || !r->table) return 0;
  const int month = f4int(Vat7Field(r, vat7f::MIE));
  const int correction = f4int(Vat7Field(r, vat7f::K(3)));
  const char type = code == kJpkAnnualRow ? kJpkPurchaseRow : kJpkSalesRow;
  const double box44 = Vat7Amount(r, vat7f::O(35)), box45 = Vat7Amount(r, vat7f::O(36));
  DbfTag* saved = d4tag_selected(t);
  if (set_lock(t, -1) != 0) return 0;
  d4tag_select(t, JpkVatReturnsBinding.tags[kJpkTagTypeSource]);
  bool found = false;
  // The seek gives the first row with the key, which may be a deleted one not yet packed away. The
  // loop goes on to a live row and stops as soon as any part of the key differs.
  for (int rc = d4seek_n(t, JpkSourceKey(type, month, correction, code), 11); rc == 0 && !d4eof(t);
       rc = d4skip(t, 1)) {
    if (f4char(JpkRowField(TYE)) != type || f4int(JpkRowField(MIE)) != month ||
        f4int(JpkRowField(KOR)) != correction || f4long(JpkRowField(RSZ)) != code)
      break;
    if (!d4deleted(t)) {
      found = true;
      break;
    }
  }
  DbfField* date = Vat7Field(r, vat7f::DAT);
  auto putAmounts = [&] {
    // For the annual correction `amount` only decides whether the row exists; its figures come
    // from the two boxes of the declaration. The other two codes put `amount` itself into K(33) or
    // K(34).
    if (code == kJpkRemanentRow || code == kJpkRefundRow) {
      SetJpkRowAmount(code == kJpkRemanentRow ? K(33) : K(34), amount);
      SetJpkRowAmount(KNR, JpkRowAmount(K(33)) + JpkRowAmount(K(34)));
    } else {
      SetJpkRowAmount(K(44), box44);
      SetJpkRowAmount(K(45), box45);
      SetJpkRowAmount(ONR, JpkRowAmount(K(44)) + JpkRowAmount(K(45)));
    }
  };
  if (found) {
    if (amount != 0) {
      if (date) f4assign_n(JpkRowField(DWY), f4ptr(date), 8);
      putAmounts();
    } else {
      d4delete(t);
    }
    // Stores either the new amounts or the deletion mark, whichever was set above.
    d4write(t, d4recno(t));
  } else if (amount != 0 && !(code == kJpkAnnualRow && box44 + box45 == 0)) {
    d4append_start(t, 0);
    d4blank(t);
    f4assign_char(JpkRowField(TYE), type);
    f4assign_int(JpkRowField(ROK), EnvCurrent()->workingYear);
    f4assign_int(JpkRowField(MIE), month);
    f4assign_int(JpkRowField(KOR), correction);
    f4assign_long(JpkRowField(RED), d4recno(r->table));
    f4assign_long(JpkRowField(REW), EnvCurrent()->workingYear);
    f4assign_long(JpkRowField(RSZ), code);
    SetJpkRowText(ADR, "BRAK");
    if (date) f4assign_n(JpkRowField(DWY), f4ptr(date), 8);
    SetJpkRowText(TYD, "WEW");
    SetJpkRowText(NIP, "BRAK");
    if (code == kJpkRemanentRow) {
      SetJpkRowText(NRD, "WEW podatek od spisu z natury");
      SetJpkRowText(NAZ, "Podatek należny od towarów objętych spisem z natury"_cp);
    } else if (code == kJpkRefundRow) {
      SetJpkRowText(NRD, "WEW zwrot kasa");
      SetJpkRowText(NAZ, "Zwrot odliczonej lub zwróconej kwoty na zakup kas rejestrujących"_cp);
    } else {
      SetJpkRowText(NAZ, RcQStr(kMsgAnnualCorrection));
      SetJpkRowText(NRD, "BRAK");
    }
    putAmounts();
    if (d4append(t) != 0) {
      // Clearing the engine's error lets the flush, unlock and tag change below still run. The
      // failure is told to the user here, as the function returns 0 in any case.
      EnvCurrent()->engineSettings.errorCode = 0;
      MessageWindow(kMwError, MSGID(kMsgJpkWriteError), nullptr);
    }
  }
  d4flush(t);
  d4unlock(t);
  d4tag_select(t, saved);
  return 0;
}
