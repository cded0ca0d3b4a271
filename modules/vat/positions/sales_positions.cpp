#include "modules/vat/positions/sales_positions.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/goods/catalogue_browse.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/stock_update.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/numbering/document_names.h"
#include "modules/vat/positions/goods_pick.h"
#include "modules/vat/positions/positions_fields.h"
#include "modules/vat/positions/sales_position_form.h"
#include "modules/vat/positions/sales_sums.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_fields.h"

namespace {

enum : unsigned {
  kMsgAccountantMode = 66,  // "Opcja niedostępna - ustawiony tryb wypełniania dla biura rachunkowego."
  kMsgInvoicesOnly = 67,    // "Opcja tylko dla faktur."
  kMsgNoCountry = 2850,     // "Nie znaleziono kraju %s."
};
enum : int { kRightAdd = 1210, kRightModify = 1220, kRightDelete = 1230, kRightDiscount = 1240 };

inline constexpr int (*PanelNetPage)() = VatResource<4>;
inline constexpr int (*PanelGrossPage)() = VatResource<85>;
inline constexpr int (*ValuePanelPage)() = VatResource<5>;
inline constexpr int (*EntryPage)() = VatResource<6>;
inline constexpr int (*ValueEntryPage)() = VatResource<7>;
enum : int { kPanelLines = 13, kValuePanelLines = 8, kEntryLines = 23, kValueEntryLines = 10 };

DbfTable* Items() { return SalesItemsBinding.table; }
DbfField* I(const char* name) { return BoundField(&SalesItemsBinding, name); }
double N(const char* name) { return f4double(I(name)); }
int Int(const char* name) { return static_cast<int>(f4long(I(name))); }
char C(const char* name) { return f4char(I(name)); }
std::string Text(const char* name) {
  DbfField* f = I(name);
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
int Year() { return MainOptions.workingYear; }

SalesPositionsBrowseDef* Def() { return CurrentSalesPositions; }

// ---- the countries' rates ------------------------------------------------------------------

// The countries table positioned on the country: 1 found, 0 not there (told)
// or the table not available.  The table is opened for the call unless it
// is open, and closed again then.
template <typename Read>
auto WithCountry(const char* country, Read read) -> decltype(read()) {
  using Result = decltype(read());
  const bool wasOpen = CountriesBinding.table != nullptr;
  if (!wasOpen && (OpenCountriesTable(0) != 0 || !CountriesBinding.table)) return Result{};
  DbfTable* t = CountriesBinding.table;
  std::string shown = country ? country : "";
  shown.erase(shown.find_last_not_of(' ') + 1);
  const int rc = SeekCountryByName(country);
  Result result{};
  if (rc == 0) result = read();
  if (!wasOpen) {
    d4close(t);
    CountriesBinding.table = nullptr;
  }
  if (rc > 0) MessageWindow(kMwWarning, PrintfQStr(MSGID(kMsgNoCountry), shown.c_str()), nullptr);
  return result;
}

double CountryField(const char* name) {
  DbfField* f = BoundField(&CountriesBinding, name);
  return f ? f4double(f) : 0.0;
}

}  // namespace

int CountryVatRateCount(const char* country) {
  return WithCountry(country, [] {
    int count = 0;
    for (const char* name : {"VPO", "VO1", "VO2", "VSO"})
      if (CountryField(name) > 0) ++count;
    return count;
  });
}

double CountryVatRate(const char* country, int kind) {
  static const char* const kRates[] = {"VPO", "VO1", "VO2", "VSO"};
  return WithCountry(country, [kind] { return kind >= 1 && kind <= 4 ? CountryField(kRates[kind - 1]) : 0.0; });
}

// ---- the record callbacks --------------------------------------------------------------------

namespace {

bool StockOption() { return RegisterOptions.updateStockOnVatDocuments == 'T'; }
bool ProFormaStock() { return RegisterOptions.updateStockOnProForma == 'T'; }
bool ReceiptInvoiceStock() { return RegisterOptions.updateStockOnReceiptInvoices == 'T'; }

// Invoices to receipts (and advance invoices to receipts) and their
// corrections: the receipt moved the goods already.
bool ReceiptInvoiceDocument() {
  const int kind = SdInt(kSdTYV), tym = SdInt(kSdTYM);
  if (Year() >= 2024) return kind == 9 || kind == 10 || (kind == 3 && (tym == 9 || tym == 10));
  if (Def()->registerKind == 2) return kind == 9 && SdInt(kSdSDR) == 3;
  return kind == 9 || (kind == 3 && tym == 9);
}

// Whether a goods position of the document moves the stock: not a pro
// forma invoice without the pro-forma option, nor an invoice to a receipt
// without the receipt-invoice option.
bool DocumentMovesStock() {
  const int kind = SdInt(kSdTYV);
  if (kind == 6 && !ProFormaStock()) return false;
  if (ReceiptInvoiceDocument() && !ReceiptInvoiceStock()) return false;
  return true;
}

// A quantity taken off (positive) or given back (negative) to the goods:
// 0 done, non-zero a refusal.
int MoveStock(const std::string& code, const std::string& name, double quantity) {
  return goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), quantity, 1);
}

void ClearGtuNone() {
  if (Int("RE5") == 14) f4assign_int(I("RE5"), 0);
}

int NewSalesPositionDefaults() {
  SalesPositionsBrowseDef* d = Def();
  set_fun_help("F1", "Rezygnuj", 1);
  f4assign_char(I("CSS"), 'T');
  f4assign_char(I("RE3"), 'N');
  f4assign_char(I("RE4"), 'N');
  f4assign_double(I("RAS"), d->defaultDiscount);
  f4assign_double(I("KRAS"), d->defaultDiscount);
  f4assign_double(I("ILO"), 1);
  f4assign_double(I("KILO"), 1);
  // Zero, not blank: the shown amounts read 0.00 before anything is typed.
  for (const char* amount : {"WNE", "WAV", "WAB", "KWNE", "KWAV", "KWAB"}) f4assign_double(I(amount), 0);
  ToFieldCopyField(I("STM"), SalesDoc(kSdSTM));
  ToFieldCopyField(I("STV"), SalesDoc(kSdTTR));
  f4assign_int(I("RFK"), SdInt(kSdAKT));
  const int kind = d->defaultVatKind;
  d->lastVatKind = kind;
  f4assign_int(I("VAT"), kind);
  const double rate = SdInt(kSdSTM) == 4 ? CountryVatRate(SdText(kSdKRA).c_str(), 1) : VatRateOfKind(kind);
  f4assign_double(I("VAS"), rate);
  f4assign_int(I("KVAT"), kind);
  f4assign_double(I("KVAS"), rate);
  if (RegisterOptions.option15 == 2) {
    const int flat = Year() >= 2022 ? RegisterOptions.documentKind37 : RegisterOptions.registerDocumentKind;
    f4assign_int(I("RYT"), flat);
    f4assign_double(I("RYS"), goods::FlatRatePercent(flat));
  }
  f4assign_int(I("TYP"), 1);
  f4blank(I("KOT"));
  f4assign_int(I("TYV"), SdInt(kSdTYV));
  ToFieldCopyField(I("REK"), SalesDoc(kSdREC));
  for (int id : {kSdPRE, kSdNRV, kSdPOS}) ToFieldCopyField(I(f4name(SalesDoc(id))), SalesDoc(id));
  if (SdChar(kSdRE4) == 'N') ToFieldCopyField(I("RE1"), SalesDoc(kSdOSM));
  for (int id : {kSdDAW, kSdDAV, kSdWAL, kSdKVA, kSdKKS}) ToFieldCopyField(I(f4name(SalesDoc(id))), SalesDoc(id));
  f4assign_char(I("STA"), 'N');
  f4assign_int(I("ZRP"), 0);
  SalesPick.availableStock = 0;
  SalesPick.ownQuantity = 0;
  if (SdInt(kSdTYV) != 5) f4assign_int(I("RE5"), RegisterOptions.option132);
  f4assign_char(I("AKC"), '1');
  d->remembered = {};
  d->correctionCode[0] = '\0';
  d->namesUnlocked = 0;
  BeginPositionCodeField();
  ClearPositionFreeText();
  RefreshPositionTexts(d);
  return 0;
}

// Under the append lock: the new record's number.
int NewSalesPositionNumber(int) {
  ClearGtuNone();
  f4assign_long(I("REC"), d4reccount(Items()) + 1);
  return 0;
}

void RememberSalesPosition() {
  SalesPositionsBrowseDef* d = Def();
  if (C("AKC") == ' ') f4assign_char(I("AKC"), Int("ZRP") == 2 ? '2' : '1');
  auto& m = d->remembered;
  std::snprintf(m.code, sizeof m.code, "%s", Text("KOT").c_str());
  std::snprintf(m.name, sizeof m.name, "%s", Text("NA1").c_str());
  m.goodsOrService = Int("ZRP");
  m.quantity = SalesPositionQuantity(d->modes.documentKind);
  m.netPrice = N("CNR");
  m.stockMark = C("STA");
  std::snprintf(d->correctionCode, sizeof d->correctionCode, "%s", m.code);
  d->namesUnlocked = 0;
  d->lastVatKind = Int("VAT");
  SalesPick.availableStock = 0;
  SalesPick.ownQuantity = N("ILO");
  BeginPositionCodeField();
  ClearPositionFreeText();
  RefreshPositionTexts(d);
}

// Under the append lock: the new position is written with STA 'N'.
int NewPositionAppended(int appended) {
  if (appended) Def()->changed = 1;
  return 0;
}

// After a new position was appended, with the table's lock released: its
// goods off the stock, on the position's own record lock, so that the stock
// report waiting for its key holds no other station's append.  A refusal of
// the stock leaves the position with STA 'N' (the report told the user); it
// is not a failure of the write, which would offer to save the same position
// once more.
int StockAfterAdd() {
  SalesPositionsBrowseDef* d = Def();
  if (!(StockOption() && Int("ZRP") == 1 && DocumentMovesStock())) return 0;
  DbfTable* t = Items();
  const int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return 0;
  const bool taken = MoveStock(Text("KOT"), Text("NA1"), SalesPositionQuantity(d->modes.documentKind)) == 0;
  f4assign_char(I("STA"), taken ? 'T' : 'N');
  const int rc = write_and_unlock(t);
  goods::CloseStockUpdateWindow(1);
  return rc == 0 ? 0 : -1;
}

// The stock state a changed position is to have.
char NewStockMark() {
  if (!StockOption()) return 'N';
  const int kind = SdInt(kSdTYV);
  if (Year() < 2024) {
    if ((kind == 1 || kind == 7) && SdInt(kSdAKT) == 3 && Def()->registerKind == 1)
      return ProFormaStock() && ReceiptInvoiceStock() ? 'N' : 'T';
    return DocumentMovesStock() ? 'T' : 'N';
  }
  if ((kind == 9 || kind == 10) && !ReceiptInvoiceStock()) return 'N';
  if (kind == 6 && !ProFormaStock()) return 'N';
  return 'T';
}

// Before a changed position is written: the old quantity back to the old
// goods, the new one off the new goods.  A refusal to give the old one
// back refuses the write, so that the stored position and the stock stay
// as they were; a refusal to take the new one leaves STA 'N'.
int StockBeforeRewrite() {
  SalesPositionsBrowseDef* d = Def();
  ClearGtuNone();
  const auto& m = d->remembered;
  const std::string code = Text("KOT");
  const int zrp = Int("ZRP");
  const double quantity = SalesPositionQuantity(d->modes.documentKind);
  const char mark = NewStockMark();
  d->changed = 1;
  if (code == m.code && zrp == m.goodsOrService && quantity == m.quantity && mark == m.stockMark) return 0;
  int result = 0;
  if (m.stockMark == 'T' && m.goodsOrService == 1) {
    if (MoveStock(m.code, m.name, -m.quantity) != 0) result = -1;
  }
  if (result == 0) {
    f4assign_char(I("STA"), 'N');
    if (mark == 'T' && zrp == 1 && MoveStock(code, Text("NA1"), quantity) == 0) f4assign_char(I("STA"), 'T');
  }
  goods::CloseStockUpdateWindow(1);
  return result;
}

// Before a position is deleted: its stock given back; a refusal keeps it.
int StockBeforeDelete() {
  if (C("STA") == 'T') {
    int rc = MoveStock(Text("KOT"), Text("NA1"), -SalesPositionQuantity(Def()->modes.documentKind));
    goods::CloseStockUpdateWindow(1);
    if (rc != 0) return 1;
  }
  return 0;
}

int MarkPositionsChanged() {
  Def()->changed = 1;
  return 0;
}

// F8 "Oznaczenie": the GTU mark of the pointed position, with the right to
// change positions, on the record read again under its lock.
void GtuMarkKey(BrowseDefinition* b) {
  if (RegisterOptions.procedureAndGoodsMarks != 'T' || b->empty) return;
  if (!pass_tab_test_and_inform(kRightModify)) return;
  DbfTable* t = Items();
  const int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) {
    BrowseDisplayFrom(b, rec);
    return;
  }
  int code = Int("RE5");
  if (code < 1 || code > 13) code = 14;
  if (PickListCode(kMarkingTitle, GtuListOfYear(Year()), &code, -1, -1) == 0) {
    f4assign_int(I("RE5"), code == 14 ? 0 : code);
    if (write_and_unlock(t) == 0) Def()->changed = 1;
  } else {
    d4unlock(t);
  }
  BrowseDisplayFrom(b, rec);
}

int PositionsKeys(int key) {
  BrowseDefinition* b = CurrentBrowse();
  if (key == kKeyF1) {
    PushKeyMessage(kKeyEsc, 1);
    return 1;
  }
  if (Def()->readOnly) return 0;
  if (key == kKeyF8) {
    if (b) GtuMarkKey(b);
    return 1;
  }
  return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, I("INF"));
}

int DeleteItem(int) { return browse_skasuj(1); }

// " Rabat ": a discount increase over every position of an invoice.
int DocumentDiscountKey(int) {
  SalesPositionsBrowseDef* d = Def();
  const int kind = SdInt(kSdTYV);
  if (!(kind == 1 || kind == 2 || (kind >= 6 && kind <= 11))) {
    Uwaga(MSGID(kMsgInvoicesOnly));
    return 0;
  }
  if (RegisterOptions.noGoodsData == 'T') {
    Uwaga(MSGID(kMsgAccountantMode));
    return 0;
  }
  double increase = 0;
  if (goods::AskDiscountIncrease(&increase) != 0) return 0;
  DbfTable* t = Items();
  const long document = SdInt(kSdREC);
  int rc = SeekSalesItemsByDocument(document);
  if (rc < 0) return -1;
  for (; rc == 0 || rc == 2; rc = d4skip(t, 1)) {
    if (d4eof(t) || f4long(I("REK")) != document) break;
    const int32_t rec = d4recno(t);
    f4assign_double(I("RAS"), DiscountWithinField(N("RAS") + increase));
    const SalesPositionModes& m = d->modes;
    int chain = m.priceMode == 2 ? GrossFromListPrice(m) : NetFromListPrice(m);
    if (chain == 0 && m.priceMode == 2 && m.margin) RecalcMarginPosition(m);
    if (chain != 0) {
      // Refused at the value limit: the position stays as it was.
      t->recordChanged = 0;
      if (d4go(t, rec) != 0) return -1;
      continue;
    }
    if (d4write(t, rec) < 0 || d4flush(t) < 0) return -1;
  }
  if (rc < 0) return -1;
  d->changed = 1;
  if (BrowseDefinition* b = CurrentBrowse()) BrowseDisplayFrom(b, 0);
  return 0;
}

int EscapeKey(int, int) {
  PushKeyMessage(kKeyEsc, 1);
  return 0;
}

}  // namespace

int SalesPositionsBrowse(int takeDefaultDiscount, int documentKind, int priceMode, int readOnly, int titleKind) {
  DbfTable* t = Items();
  if (!t || !SalesBinding.table) return -1;
  posf::SalesSide side;
  const int window = w4select(-1);
  const bool countriesOpened = !CountriesBinding.table && OpenCountriesTable(0) == 0 && CountriesBinding.table;
  SalesPositionsBrowseDef* d = nullptr;
  if (DefineSalesPositionsBrowse(&d, documentKind, priceMode, readOnly, titleKind) != 0) {
    if (countriesOpened) {
      d4close(CountriesBinding.table);
      CountriesBinding.table = nullptr;
    }
    return -1;
  }
  SalesPositionsBrowseDef* previous = CurrentSalesPositions;
  CurrentSalesPositions = d;
  d->defaultDiscount = takeDefaultDiscount ? DiscountWithinField(SdNumber(kSdUPU)) : 0;
  d->countryRateCount =
      CountriesBinding.table && SdInt(kSdSTM) == 4 ? CountryVatRateCount(SdText(kSdKRA).c_str()) : 0;
  const SalesPickState pickBefore = SalesPick;
  SalesPick.countryRateCount = d->countryRateCount;
  if (readOnly)
    d->menu = goods::DefineItemsMenu({{" Zakończ "_cp, 0, 'z', 0, browse_zakoncz, nullptr}});
  else
    d->menu = goods::DefineItemsMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr},
                                      {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr},
                                      {" Usuń "_cp, kRightDelete, 'u', 0, DeleteItem, nullptr},
                                      {" Rabat ", kRightDiscount, 'r', 0, DocumentDiscountKey, nullptr}});
  w4select(window);
  const bool simple = d->modes.simpleForm != 0;
  const std::string title = SalesDocumentCaption(titleKind);
  add_help_line();
  d4tag_select(t, SalesItemsBinding.tags[posf::kItemsByDocumentTag]);
  BrowseDefinition* b = nullptr;
  int result = -1;
  if (allocate_browse(&b, t, SalesItemsBinding.tags[posf::kItemsByDocumentTag], d->columns, d->menu) == 0) {
    b->top = dynfiltr_top;
    b->bottom = dynfiltr_bottom;
    b->skip = dynfiltr_skip;
    b->parentField = I("REK");
    b->parentValue = SdInt(kSdREC);
    b->title = title.c_str();
    b->editControls = d->controls;
    b->textControls = d->panel;
    b->formTextControls = d->form;
    b->textPage = simple ? ValuePanelPage : priceMode == 2 ? PanelGrossPage : PanelNetPage;
    b->textPageTransform = PositionPanelLabels;
    b->textPageLines = simple ? kValuePanelLines : kPanelLines;
    b->formTextPage = simple ? ValueEntryPage : EntryPage;
    b->formPageTransform = PositionFormLabels;
    b->formPageLines = simple ? kValueEntryLines : kEntryLines;
    b->historyField = I("INF");
    b->addPrepare = NewSalesPositionDefaults;
    b->beforeAppend = NewSalesPositionNumber;
    b->afterAppend = NewPositionAppended;
    b->afterAdd = StockAfterAdd;
    b->modifyStart = RememberSalesPosition;
    b->modifyAccepted = StockBeforeRewrite;
    b->deleteVeto = StockBeforeDelete;
    b->afterDelete = MarkPositionsChanged;
    b->keyHook = PositionsKeys;
    g4set_key_to(kKeyF1, EscapeKey);
    if (!readOnly) set_fun_help("F8", "Oznaczenie", 8);
    zrob_browse((simple ? kValuePanelLines : kPanelLines) + 2, (simple ? kValueEntryLines : kEntryLines) + 2, 0);
    g4set_key_to(kKeyF1, nullptr);
    remove_fun_help("F8");
    result = b->result == 0 ? (d->changed ? 1 : 0) : (d->changed ? 1 : -1);
    free_browse(&b);
  }
  remove_help_line();
  SalesPick = pickBefore;
  CurrentSalesPositions = previous;
  FreeSalesPositionsBrowse(d);
  if (countriesOpened && CountriesBinding.table) {
    d4close(CountriesBinding.table);
    CountriesBinding.table = nullptr;
  }
  ClearKeyMessages();
  w4select(window);
  return result;
}
