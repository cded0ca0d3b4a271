// The invoice made from advance and pro forma invoices (see advance_invoice.h).
#include "modules/vat/copies/advance_invoice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "common/formatters.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/sales/sales_document.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/salesops/sales_cash.h"
#include "modules/vat/salesops/sales_proforma.h"
#include "modules/vat/salesops/sales_transfer.h"

namespace {

constexpr unsigned kMsgPaidAboveGross = 177;        // "Kwota zapłacona jest większa od wartości brutto!"
constexpr unsigned kMsgPositionsFailed = 180;       // "Błąd przepisania pozycji."
constexpr unsigned kMsgInvoiceAdded = 181;          // "Dodano fakturę nr: %s"
constexpr unsigned kMsgSimilarPosition = 182;       // "Znaleziono podobną pozycję. Czy aktualizować ?"
constexpr unsigned kMsgRaiseQuantity = 183;         // "Czy zwiększyć ilość?"
constexpr unsigned kMsgProFormaSettled = 167;       // "Faktura pro forma ma fakturę zbiorczą."
constexpr unsigned kMsgAdvanceSettled = 168;        // "Faktura ma fakturę końcową."

// The advance groups of the " WYBIERZ " list.
enum Group : int { kGroupAdvance = 1, kGroupProForma = 2, kGroupReceiptAdvance = 3 };

int Year() { return MainOptions.workingYear; }
bool Standard() { return RegisterOptions.standardNumbering == 'T'; }
bool Automatic() { return Standard() && RegisterOptions.autoNumberSales == 'T'; }

DbfTable* Sources() { return SecondSalesBinding.table; }
DbfTable* SourceItems() { return SecondSalesItemsBinding.table; }
DbfTable* Items() { return SalesItemsBinding.table; }
DbfField* Src(const char* name) { return BoundField(&SecondSalesBinding, name); }
DbfField* F(DbfTable* t, const char* name) { return d4field(t, name); }
int SrcInt(const char* name) { return static_cast<int>(f4long(Src(name))); }

std::string Trim(const char* p, int n) {
  std::string s(p, static_cast<std::size_t>(n));
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string FieldText(DbfField* f) { return Trim(f4ptr(f), f4len(f)); }

// The pick list's state: the group chosen and, after the first source, the
// new invoice's NIP the next sources must have.
struct PickState {
  int group = 0;
  bool sameBuyer = false;
  std::string nip;
};
PickState g_pick;

// Whether the current auxiliary document may be settled in the group: not
// yet linked to a final invoice, of the group's kinds by the working year.
bool Offered(int group) {
  const int tyv = SrcInt("TYV"), tym = SrcInt("TYM"), kon = SrcInt("KON");
  const char sdr = f4char(Src("SDR"));
  if (Year() < 2024) {
    switch (group) {
      case kGroupAdvance:
        return (tyv == kSaleFP && tym == 0 && sdr != '3') || (tyv == kSaleFK && kon == 0 && sdr != '3');
      case kGroupProForma: return tyv == kSalePF && tym == 0;
      case kGroupReceiptAdvance: return tyv == kSaleFP && tym == 0 && sdr == '3';
    }
    return false;
  }
  if (kon != 0) return false;
  switch (group) {
    case kGroupAdvance: return tyv == kSaleFZ || (tyv == kSaleFK && tym == kSaleFZ);
    case kGroupProForma: return tyv == kSalePF;
    case kGroupReceiptAdvance: return tyv == kSaleZP || (tyv == kSaleFK && tym == kSaleZP);
  }
  return false;
}

int SourceFilter(intptr_t) {
  if (!Offered(g_pick.group)) return 40;
  if (g_pick.sameBuyer && std::string(NipDigits(Src("NIP"))) != g_pick.nip) return 40;
  return 45;
}

const char* PickTitle(int group) {
  return group == kGroupProForma ? "FAKTURY PRO FORMA"
         : group == kGroupReceiptAdvance ? "FAKTURY ZALICZKOWE do paragonów"_cp
                                         : "FAKTURY ZALICZKOWE";
}

// The pick list over the auxiliary documents in number order; the chosen
// source's record, or 0 on Esc or when none is offered.
int32_t PickSource() {
  DbfTable* t = Sources();
  CodedFieldEntry columns[8];
  ResetPoleKodowaneDefinition(columns, sizeof columns);
  TableBinding* b = &SecondSalesBinding;
  DefinePoleKodowane(0, "numer", BoundFieldSlot(b, "NRV"), &b->tags[kSdTagNumber], 1, -1);
  DefinePoleKodowane(0, "", BoundFieldSlot(b, "PRE"), nullptr, 0, -1);
  DefinePoleKodowane(0, "", BoundFieldSlot(b, "POS"), nullptr, 0, -1);
  DefinePoleKodowane(0, "data", BoundFieldSlot(b, "DAW"), nullptr, 0, -1);
  DefinePoleKodowane(0, "nabywca", BoundFieldSlot(b, "NA1"), nullptr, 0, 22);
  DefinePoleKodowane(0, "NIP", BoundFieldSlot(b, "NIP"), nullptr, 0, 13);
  DefinePoleKodowane(0, "brutto", BoundFieldSlot(b, "BRU"), nullptr, 0, -1);
  d4tag_select(t, b->tags[kSdTagNumber]);
  const int window = w4select(-1);
  const int answer = pole_kodowane_fun(nullptr, PickTitle(g_pick.group), columns, SourceFilter, 5, 0, t);
  w4select(window);
  return answer == 0 && !d4eof(t) ? d4recno(t) : 0;
}

// The source's number as the register shows it.
std::string SourceNumberText() {
  if (f4char(Src("RE4")) == 'N') return FieldText(Src("OSM"));
  const std::string text = DocumentNumberText(Src("PRE"), Src("NRV"), Src("POS"));
  return Trim(text.c_str(), static_cast<int>(text.size()));
}

// What a step under the locks has to tell, told once they are released
// (the other stations do not wait while the user reads).
struct Told {
  std::string added;       // the source's number, once its positions are in
  bool paidAbove = false;  // the paid amount passed the gross
  void Tell() const {
    if (paidAbove) Uwaga(MSGID(kMsgPaidAboveGross));
    if (added.empty()) return;
    char text[160];
    std::snprintf(text, sizeof text, EnvFindString(MSGID(kMsgInvoiceAdded)), added.c_str());
    Informacja(text);
  }
};

// The four tables of the work, locked whole in the order every sales
// operation takes them (the register's documents, its positions, then the
// auxiliary ones); released in the opposite order.
struct Locks {
  DbfTable* tables[4];
  int held = 0;
  Locks() : tables{SalesTable(), Items(), Sources(), SourceItems()} {
    for (DbfTable* t : tables) {
      if (set_lock(t, -1) != 0) return;
      ++held;
    }
  }
  bool ok() const { return held == 4; }
  ~Locks() {
    for (int i = held - 1; i >= 0; --i) {
      d4flush(tables[i]);
      d4unlock(tables[i]);
    }
  }
};

// The source `source` read again under the locks: still unsettled in the
// group (another station may have settled it meanwhile).  Tells why not.
bool SourceStillOffered(int32_t source) {
  if (d4go(Sources(), source) != 0) return false;
  if (Offered(g_pick.group)) return true;
  Uwaga(MSGID(g_pick.group == kGroupProForma ? kMsgProFormaSettled : kMsgAdvanceSettled));
  return false;
}

// ---- the positions ------------------------------------------------------------------------

double Num(DbfTable* t, const char* name) { return f4double(F(t, name)); }
void Set(DbfTable* t, const char* name, double v) { f4assign_double(F(t, name), v); }
double Pos0(double v) { return v > 0 ? v : 0; }

const char* const kCorrectionFields[] = {"KILO", "KCNB", "KCBB", "KRAS", "KCNR", "KCBR", "KWNE", "KVAT",
                                         "KVAS", "KWAV", "KWAB", "ILK", "KRN", "KRV"};
void ClearCorrectionFields(DbfTable* t) {
  for (const char* name : kCorrectionFields) Set(t, name, 0);
}

// Among the new invoice's positions one like the current source position:
// the same goods code (the names when both codes are blank), VAT kind,
// net or gross price and discount.  1 when found and the user agrees to
// update it (the position is current then), else 0.
int FindSimilarPosition(long invoice) {
  DbfTable* items = Items();
  DbfTable* source = SourceItems();
  const std::string code = Upper(FieldText(F(source, "KOT")));
  const std::string name = Upper(FieldText(F(source, "NA1")));
  int rc = SeekSalesItemsByDocument(invoice);
  for (; rc == 0 && !d4eof(items) && f4long(F(items, "REK")) == invoice; rc = d4skip(items, 1)) {
    const std::string ownCode = Upper(FieldText(F(items, "KOT")));
    const bool same = code.empty() && ownCode.empty() ? Upper(FieldText(F(items, "NA1"))) == name : ownCode == code;
    if (!same || f4long(F(items, "VAT")) != f4long(F(source, "VAT"))) continue;
    const bool price = ROUND(Num(items, "CNB"), 4) == ROUND(Num(source, "CNB"), 4) ||
                       ROUND(Num(items, "CBB"), 4) == ROUND(Num(source, "CBB"), 4);
    if (!price || ROUND(Num(items, "RAS"), 1) != ROUND(Num(source, "RAS"), 1)) continue;
    const int32_t found = d4recno(items);
    const int answer = MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgSimilarPosition), nullptr);
    if (answer == kKeyEsc) return 0;
    return d4go(items, found) == 0 ? 1 : 0;
  }
  return 0;
}

// A new position of the invoice from the current source position.
void FillNewPosition(long invoice, bool advance) {
  DbfTable* items = Items();
  DbfTable* s = SourceItems();
  f4assign(F(items, "ODC"), advance ? "Z" : "P");
  f4assign_long(F(items, "REK"), invoice);
  f4assign_long(F(items, "REC"), d4reccount(items) + 1);
  f4assign(F(items, "STA"), "N");
  static const struct {
    const char* name;
    int field;
  } kFromInvoice[] = {{"TYV", kSdTYV}, {"PRE", kSdPRE}, {"NRV", kSdNRV}, {"POS", kSdPOS}, {"DAW", kSdDAW}, {"DAV", kSdDAV}};
  for (const auto& f : kFromInvoice) ToFieldCopyField(F(items, f.name), SalesDoc(f.field));
  f4assign(F(items, "RE1"), SdChar(kSdRE4) == 'N' ? SdText(kSdOSM).c_str() : "");
  f4assign_long(F(items, "RFK"), SdInt(kSdAKT));
  if (!advance) return;
  if (f4long(F(s, "TYV")) == kSaleFK) {
    ClearCorrectionFields(items);
    const double quantity = Num(s, "KILO") - Num(s, "ILO");
    Set(items, "ILO", quantity == 0 ? 1 : quantity);
    for (const char* name : {"CNB", "CBB", "RAS", "CNR", "CBR"}) Set(items, name, Num(s, (std::string("K") + name).c_str()));
    Set(items, "WNE", Pos0(Num(s, "KWNE") - Num(s, "WNE")));
    Set(items, "VAT", Num(s, "KVAT"));
    Set(items, "VAS", Num(s, "KVAS"));
    Set(items, "WAV", Pos0(Num(s, "KWAV") - Num(s, "WAV")));
    Set(items, "WAB", Num(s, "KWAB") - Num(s, "WAB"));
    return;
  }
  // The advance's position holds the whole order's gross and what the
  // advance paid of its net and VAT; the invoice takes the rest.
  const double r = Num(s, "VAS") / 100, gross = Num(s, "WAB");
  Set(items, "WAV", Pos0(ROUND(gross * r / (r + 1), 2) - Num(s, "WAV")));
  Set(items, "WNE", Pos0(ROUND(gross / (r + 1), 2) - Num(s, "WNE")));
}

// The current position of the invoice merged with the current source
// position.
void MergePosition(bool advance) {
  DbfTable* p = Items();
  DbfTable* s = SourceItems();
  if (!advance) {
    for (const char* name : {"ILO", "WAV", "WNE", "WAB"}) Set(p, name, Num(p, name) + Num(s, name));
    return;
  }
  if (f4long(F(s, "TYV")) == kSaleFK) {
    ClearCorrectionFields(p);
    for (const char* name : {"ILO", "CNB", "CBB", "RAS", "CNR", "CBR", "WNE"})
      Set(p, name, Pos0(Num(p, name) + Num(s, (std::string("K") + name).c_str()) - Num(s, name)));
    Set(p, "VAT", Num(s, "KVAT"));
    Set(p, "VAS", Num(s, "KVAS"));
    Set(p, "WAV", Pos0(Num(p, "WAV") + Num(s, "KWAV") - Num(s, "WAV")));
    Set(p, "WAB", Pos0(Num(p, "WAB") + Num(s, "KWAB") - Num(s, "WAB")));
    return;
  }
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgRaiseQuantity), nullptr) == kKeyEsc) {
    Set(p, "WAV", Pos0(Num(p, "WAV") - Num(s, "WAV")));
    Set(p, "WNE", Pos0(Num(p, "WNE") - Num(s, "WNE")));
    return;
  }
  const double q = Num(s, "ILO"), r = Num(s, "VAS") / 100, price = Num(p, "CBR");
  Set(p, "ILO", Num(p, "ILO") + q);
  Set(p, "WAV", Pos0(ROUND(Num(p, "WAV") + q * price * r / (r + 1) - Num(s, "WAV"), 2)));
  Set(p, "WNE", Pos0(ROUND(Num(p, "WNE") + q * price / (r + 1) - Num(s, "WNE"), 2)));
  Set(p, "WAB", ROUND(Num(p, "ILO") * price, 2));
}

// The positions of the source (the current auxiliary document) copied into
// the invoice `invoice` (the current document of the register), or merged
// into a like position.  0, 1 when the source has none, -1 on a failure.
int CopyAdvancePositions(long invoice, bool advance) {
  DbfTable* source = SourceItems();
  DbfTable* items = Items();
  const long document = SrcInt("REC");
  int rc = SeekSecondSalesItemsByDocument(document);
  if (rc < 0) return -1;
  if (rc != 0 || d4eof(source) || f4long(F(source, "REK")) != document) return 1;
  while (!d4eof(source) && f4long(F(source, "REK")) == document) {
    const int32_t at = d4recno(source);
    if (FindSimilarPosition(invoice) == 1) {
      MergePosition(advance);
      set_pass_inf(0, F(items, "INF"));
      if (d4write(items, d4recno(items)) != 0) return -1;
    } else if (AppendRecordCopy(items, source, [&] {
                 FillNewPosition(invoice, advance);
                 set_pass_inf(0, F(items, "INF"));
               }) != 0) {
      return -1;
    }
    // The question windows may have redrawn the screen over the tables;
    // the source position is taken again before the next.
    if (d4go(source, at) != 0 || d4skip(source, 1) < 0) return -1;
  }
  return d4flush(items) == 0 ? 0 : -1;
}

// ---- the header and the links ------------------------------------------------------------

// The new invoice appended from the current source as the register's
// document of the entry's kind and number; its record, or -1.
long AppendInvoiceHeader() {
  DbfTable* t = SalesTable();
  const int group = g_pick.group;
  const bool advance = group != kGroupProForma;
  long record = -1;
  const int rc = AppendRecordCopy(t, Sources(), [&] {
    record = d4reccount(t) + 1;
    SdSetInt(kSdREC, record);
    SdSetInt(kSdTYV, SalesEntry.kind);
    StoreSalesEntryNumber();
    for (int field : {kSdDAW, kSdDAS, kSdDAV}) SdSetText(field, SalesEntry.issueDate);
    if (RegisterOptions.cashMethodVat == 'T' && SalesEntry.kind == kSaleMP) SdSetText(kSdDAV, "");
    // A new invoice: neither posted, paid nor settled by another.
    for (int field : {kSdKRN, kSdKRV, kSdTRK, kSdREK, kSdLPO, kSdDZA, kSdNKZ, kSdDAZ, kSdNUK, kSdDAK})
      f4blank(SalesDoc(field));
    SdSetChar(kSdZAP, 'N');
    SdSetNumber(kSdKZA, 0);
    SdSetText(kSdOZA, "");
    SdSetInt(kSdAKT, group);
    SdSetChar(kSdPKA, Year() > 2024 && RegisterOptions.cashMethodIncome == 'T' && group == kGroupProForma ? 'T' : 'N');
    SdSetInt(kSdTYM, 0);
    SdSetInt(kSdKON, 0);
    if (Year() < 2024) SdSetInt(kSdTYM, advance ? kSaleFP : kSalePF);
    else SdSetInt(kSdKON, FinalInvoiceKindOfGroup(group));
    SdSetChar(kSdSDR, group == kGroupReceiptAdvance ? '3' : '1');
    set_pass_inf(0, SalesDoc(kSdINF));
  });
  return rc == 0 ? record : -1;
}

// The source's recipient row (kind 2 of the recipients table) taken over by
// the invoice through the recipients' work table of the data folder.
int CopyRecipient(long invoice) {
  DbfTable* recipients = SalesRecipientsBinding.table;
  if (!recipients || !SalesRecipientsBinding.tags[0]) return 0;
  char key[9];
  c4ltoa(2, key, 1);
  c4ltoa(SrcInt("REC"), key + 1, 7);
  d4tag_select(recipients, SalesRecipientsBinding.tags[0]);
  if (d4seek_n(recipients, key, 8) != 0) return 0;
  if (OpenSalesRecipientsExportTable("Q5SOEX  .DBF", 1, nullptr, Year()) != 0) return -1;
  DbfTable* work = SalesRecipientsExportBinding.table;
  int rc = AppendRecordCopy(work, recipients, [] {});
  if (rc == 0 && set_lock(recipients, -1) == 0) {
    d4tag_select(work, nullptr);
    rc = d4top(work) == 0 && !d4eof(work) ? AppendRecordCopy(recipients, work, [&] {
      f4assign_long(F(recipients, "SPR"), 1);
      f4assign_long(F(recipients, "REK"), invoice);
      f4assign_long(F(recipients, "REC"), d4reccount(recipients) + 1);
      set_pass_inf(0, F(recipients, "INF"));
    }) : -1;
    if (d4flush(recipients) != 0) rc = -1;
    d4unlock(recipients);
  } else {
    rc = -1;
  }
  CloseSalesWorkTables();
  return rc;
}

// The current source names the invoice (the current register document)
// that settles it, and is written.
int LinkSource(long invoice) {
  DbfTable* t = Sources();
  const std::string number = SalesDocumentNumberText();
  const std::string date(f4ptr(SalesDoc(kSdDAW)), 8);
  f4assign_long(Src("REK"), invoice);
  if (Year() >= 2024) {
    f4assign_long(Src("KON"), g_pick.group);
    f4assign(Src("NKZ"), number.c_str());
    f4assign(Src("DAZ"), date.c_str());
  } else {
    f4assign_long(Src("AKT"), g_pick.group == kGroupProForma ? 2 : 1);
    if (SrcInt("TYV") == kSaleFK) {
      f4assign_long(Src("KON"), 1);
    } else {
      f4assign_long(Src("TYM"), SalesEntry.kind);
      f4assign(Src("NUK"), number.c_str());
      f4assign(Src("DAK"), date.c_str());
    }
  }
  set_pass_inf(0, Src("INF"));
  return d4write(t, d4recno(t)) == 0 ? 0 : -1;
}

// The invoice's totals from its positions, the source's paid amount added
// to its own; `paidAbove` set when the paid amount passed the gross.
int RecountNewInvoiceTotals(long invoice, bool* paidAbove) {
  DbfTable* t = SalesTable();
  DbfTable* items = Items();
  double net = 0, vat = 0, gross = 0;
  int rc = SeekSalesItemsByDocument(invoice);
  for (; rc == 0 && !d4eof(items) && f4long(F(items, "REK")) == invoice; rc = d4skip(items, 1)) {
    net += Num(items, "WNE");
    vat += Num(items, "WAV");
    gross += Num(items, "WAB");
  }
  if (rc < 0 || d4go(t, static_cast<int32_t>(invoice)) != 0) return -1;
  SdSetNumber(kSdNET, ROUND(net, 2));
  SdSetNumber(kSdVAT, ROUND(vat, 2));
  SdSetNumber(kSdBRU, ROUND(gross, 2));
  const double paid = ROUND(SdNumber(kSdKZA) + f4double(Src("KZA")), 2);
  SdSetNumber(kSdKZA, paid);
  SdSetChar(kSdZAP, ROUND(gross, 2) > paid ? 'N' : 'T');
  *paidAbove = paid > ROUND(gross, 2);
  return d4write(t, static_cast<int32_t>(invoice)) == 0 ? 0 : -1;
}

// The goods positions of the invoice taken off the stock, when the options
// ask for it.
void UpdateStockFromNewInvoice(long invoice) {
  if (RegisterOptions.updateStockOnVatDocuments != 'T' || RegisterOptions.stockRulesForAuxiliarySales == 'T') return;
  DbfTable* items = Items();
  if (set_lock(items, -1) != 0) return;
  int rc = SeekSalesItemsByDocument(invoice);
  for (; rc == 0 && !d4eof(items) && f4long(F(items, "REK")) == invoice; rc = d4skip(items, 1)) {
    const std::string code = FieldText(F(items, "KOT"));
    if (f4long(F(items, "ZRP")) != 1 || code.empty() || f4char(F(items, "STA")) == 'T') continue;
    if (goods::UpdateGoodsQuantity(code.c_str(), FieldText(F(items, "NA1")).c_str(), Num(items, "ILO"), 1) == 0) {
      f4assign(F(items, "STA"), "T");
      d4write(items, d4recno(items));
    }
  }
  d4flush(items);
  d4unlock(items);
  goods::CloseStockUpdateWindow(1);
}

// The number and issue date of the new invoice into SalesEntry; a typed
// structured number leaves the documents table locked (checked free under
// the lock).  False when the user gave up.
bool AskNumber() {
  SalesEntry = SalesEntryState{};
  SalesEntry.kind = RegisterOptions.cashMethodVat == 'T' ? kSaleMP : kSaleFV;
  SalesEntry.registerKind = 1;
  std::memcpy(SalesEntry.issueDate, get_cur_das(0), 8);
  SalesEntry.issueDate[8] = 0;
  if (AskDocumentNumberDate(Standard() ? 1 : 0, 0, 1) != 0) {
    d4unlock(SalesTable());
    return false;
  }
  return true;
}

// The automatic number taken under the locks: the next one of the kind's
// prefix and suffix.
bool TakeAutomaticNumber() {
  if (!Automatic()) return true;
  MakeDocumentNumber(&SalesEntry.number, DefaultNumberPrefix(SalesEntry.kind, 1), 0,
                     DefaultNumberSuffix(SalesEntry.kind, 1));
  RightAlignInField(SalesEntry.number.prefix, kNumberPrefixWidth);
  return ProposeNextSalesNumber(0) == 0;
}

// The first source: the invoice appended with its header, positions and
// recipient, the source linked.  The new invoice's record, or 0.
long StartInvoice(int32_t source, Told* told) {
  Locks locks;
  if (!locks.ok() || !SourceStillOffered(source) || !TakeAutomaticNumber()) return 0;
  // A typed number was checked under the documents table's lock the window
  // left; it is checked again now that every table is held.
  if (!Automatic() && Standard() && CheckSalesNumberFree() != 0) return 0;
  if (d4go(Sources(), source) != 0) return 0;
  const long invoice = AppendInvoiceHeader();
  if (invoice <= 0) return 0;
  const bool advance = g_pick.group != kGroupProForma;
  if (d4go(SalesTable(), static_cast<int32_t>(invoice)) != 0) return 0;
  if (CopyAdvancePositions(invoice, advance) < 0) {
    Uwaga(MSGID(kMsgPositionsFailed));
    return invoice;
  }
  CopyRecipient(invoice);
  d4go(SalesTable(), static_cast<int32_t>(invoice));
  if (LinkSource(invoice) != 0 || RecountNewInvoiceTotals(invoice, &told->paidAbove) != 0) return invoice;
  told->added = SourceNumberText();
  return invoice;
}

// A further source merged into the invoice.
void AddSource(long invoice, int32_t source, Told* told) {
  Locks locks;
  if (!locks.ok() || !SourceStillOffered(source)) return;
  if (d4go(SalesTable(), static_cast<int32_t>(invoice)) != 0) return;
  const int rc = CopyAdvancePositions(invoice, g_pick.group != kGroupProForma);
  if (rc < 0) Uwaga(MSGID(kMsgPositionsFailed));
  if (rc != 0 || d4go(SalesTable(), static_cast<int32_t>(invoice)) != 0) return;
  if (LinkSource(invoice) != 0 || RecountNewInvoiceTotals(invoice, &told->paidAbove) != 0) return;
  told->added = SourceNumberText();
}

// The " WYBIERZ " list of the advance groups (the texts of the groups'
// pairs under a blank heading as wide as the widest).
int PickGroup() {
  static std::string heading;
  static const char* items[5];
  std::size_t width = 0;
  int n = 0;
  for (CodeListPairs p = AdvanceGroupPairs; p->text && n < 3; ++p) {
    items[++n] = p->text;
    width = std::max(width, std::strlen(p->text));
  }
  heading.assign(width, ' ');
  items[0] = heading.c_str();
  items[n + 1] = nullptr;
  const int pick = get_menu_function(" WYBIERZ ", items, 1, 8, 30);
  return pick >= 1 && pick <= 3 ? pick : 0;
}

// Walks the auxiliary documents settled by the final invoice, `change`
// applied to each and written; the walk seeks again after each write, as
// the change may move the record in the REK order, and passes over the
// documents it has visited.
template <typename Change>
int WalkSettledSources(long finalRecord, Change change) {
  DbfTable* t = Sources();
  if (!t || finalRecord <= 0) return 0;
  if (set_lock(t, -1) != 0) return -1;
  std::set<int32_t> visited;
  int rc = 0;
  while (rc == 0 && SeekSalesDocumentsLinkedTo(finalRecord) == 0) {
    while (!d4eof(t) && SrcInt("REK") == finalRecord && visited.count(d4recno(t)) > 0)
      if (d4skip(t, 1) != 0) break;
    if (d4eof(t) || SrcInt("REK") != finalRecord || visited.count(d4recno(t)) > 0) break;
    const int32_t at = d4recno(t);
    visited.insert(at);
    change();
    set_pass_inf(0, Src("INF"));
    rc = d4write(t, at) == 0 ? 0 : -1;
  }
  if (d4flush(t) != 0) rc = -1;
  d4unlock(t);
  return rc;
}

}  // namespace

int FinalInvoiceKindOfGroup(int group) {
  switch (group) {
    case kGroupAdvance: return 1;
    case kGroupReceiptAdvance: return 3;
    case kGroupProForma: return kSalePF;
  }
  return 0;
}

int CreateInvoiceFromAdvances() {
  DbfTable* t = SalesTable();
  if (!t || !Items() || !Sources() || !SourceItems()) return 0;
  const int32_t pointed = d4eof(t) ? 0 : d4recno(t);
  g_pick = PickState{};
  g_pick.group = PickGroup();
  if (g_pick.group == 0) return RedrawSalesBrowse(pointed);
  const int32_t first = PickSource();
  if (first <= 0 || !AskNumber()) return RedrawSalesBrowse(pointed);
  Told told;
  const long invoice = StartInvoice(first, &told);
  d4unlock(t);
  told.Tell();
  if (invoice <= 0) return RedrawSalesBrowse(pointed);
  d4go(t, static_cast<int32_t>(invoice));
  g_pick.sameBuyer = true;
  g_pick.nip = std::string(NipDigits(SalesDoc(kSdNIP)));
  for (;;) {
    const int32_t next = PickSource();
    if (next <= 0) break;
    Told further;
    AddSource(invoice, next, &further);
    further.Tell();
  }
  UpdateStockFromNewInvoice(invoice);
  // The browse shows the invoice (it may have been empty) before the cash
  // book takes the pointed document.
  RedrawSalesBrowse(static_cast<int32_t>(invoice));
  if (SdNumber(kSdKZA) > 0 && RegisterOptions.paidToCashBook == 'T') SalesToCashBook(1, SdNumber(kSdKZA), 1);
  return RedrawSalesBrowse(static_cast<int32_t>(invoice));
}

int ClearFinalInvoiceLinks(long finalRecord) {
  return WalkSettledSources(finalRecord, [] {
    if (Year() >= 2024) {
      for (const char* name : {"KON", "NKZ", "DAZ"}) f4blank(Src(name));
    } else if (SrcInt("AKT") == kGroupReceiptAdvance || SrcInt("TYV") == kSaleFK) {
      f4blank(Src("KON"));
    } else {
      for (const char* name : {"TYM", "NUK", "DAK"}) f4blank(Src(name));
    }
  });
}

int SetFinalInvoiceLinks(long finalRecord) {
  const std::string number = SalesDocumentNumberText();
  const std::string date(f4ptr(SalesDoc(kSdDAW)), 8);
  return WalkSettledSources(finalRecord, [&] {
    f4assign(Src(Year() >= 2024 ? "NKZ" : "NUK"), number.c_str());
    f4assign(Src(Year() >= 2024 ? "DAZ" : "DAK"), date.c_str());
  });
}
