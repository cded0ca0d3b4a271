// The item window of a receipt (see receipt_items.h).
#include "modules/retail/receipts/receipt_items.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_register.h"
#include "common/goods/stock_params.h"
#include "common/goods/stock_update.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/engine_settings.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/shell/retail_resources.h"

namespace {

enum : unsigned {
  kMsgTitle = 3,             // "Paragon nr %s z dnia %s"
  kMsgForbiddenKind = 16,    // "Zabroniony typ stawki VAT"
  kMsgInactive = 17,         // "Towar nieaktywny, nie można sprzedać !"
  kMsgZeroValue = 18,        // "Zerowa wartość towaru."
  kMsgZeroPrice = 19,        // "Zerowa cena towaru."
  kMsgNoName = 20,           // "Brak nazwy towaru."
  kMsgUnknownCode = 32,      // "Niezdefiniowany kod pozycji!"
  kMsgNoStock = 33,          // "Zerowa ilość towaru w magazynie."
  kMsgGoodsList = 20168,     // "Spis towarów"
  kMsgServicesList = 20169,  // "Spis usług"
};
constexpr int kKeyPriceLevel = 0x4100;  // F7: the pick list's next price level
constexpr int kAltI = 0x1700, kCtrlB = 2, kCtrlC = 3;
constexpr int kFormRows = 16;
constexpr int kNoGtu = 14, kMarginKind = 14, kTaxiKind = 12, kNotTaxedKind = 7;
constexpr int kFirstYearOfRatePicker = 2024;
enum : int { kCardNone = 0, kCardGoods = 1, kCardServices = 2 };

// A line as it was before its change.
struct LineBefore {
  std::string code, name;
  int kind = 0;
  double quantity = 0, price = 0, value = 0;
  char booked = 'N';
};

struct ItemsState {
  int mode;          // kItemsAdding or kItemsChanging
  int entryMode;     // kNetItems or kGrossItems
  bool fiscal;       // lines go to the fiscal printer (adding only)
  bool margin;       // a margin receipt: every line kind 14
  LineBefore before;
  char accountText[12];  // "999-9999"
  char accountName[36];
  char gtuText[64];
  char title[96];
  char lineNumber[12];
  ScrollColumn columns[7];
  EditCtrlDefinition form[26];
  TextCtrlDefinition formTexts[6];
};
ItemsState* g_w = nullptr;

// What the code field keeps for the rest of the module's run.
struct CodeState {
  int card = kCardNone;
  std::string lastCode;
  bool picked = false;
  char level = 'A';
};
CodeState g_code;

DbfField* I(const char* name) { return ItemField(name); }
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }
int Year() { return EnvCurrent()->workingYear; }
bool Net() { return g_w->entryMode != kGrossItems; }
bool GoodsLine() { return f4long(I("ZRP")) == 1; }

void Redraw() {
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->formShown && b->formWindow >= 0) wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  RedrawInputFields();
}

int Recompute(LineChange change) {
  if (RecomputeReceiptLine(g_w->entryMode, change) != 0) return -1;
  Redraw();
  return 0;
}

bool UseAccounts() { return RetailOptions.useAccounts == 'T'; }
bool UseMarks() { return RegisterOptions.procedureAndGoodsMarks == 'T'; }

// The line's sales account (KON) as its number and name; blanks for a line
// without one or with an account no longer in the table.
void LineAccountTexts() {
  std::snprintf(g_w->accountText, sizeof g_w->accountText, "%-8s", "");
  g_w->accountName[0] = 0;
  DbfTable* t = AccountsBinding.table;
  const long kon = f4long(I("KON"));
  if (!t || kon == 0 || SeekAccountByRecord(kon) != 0) return;
  std::snprintf(g_w->accountText, sizeof g_w->accountText, "%-8.8s", f4ptr(d4field(t, "NUM")));
  DbfField* name = d4field(t, "NAZ");
  std::snprintf(g_w->accountName, sizeof g_w->accountName, "%.*s", static_cast<int>(f4len(name)), f4ptr(name));
}

// The line's GTU code as its text of the working year's list (14 "e. BRAK").
void LineGtuText() {
  long code = f4long(I("RE2"));
  if (code < 1 || code > kNoGtu) code = kNoGtu;
  std::snprintf(g_w->gtuText, sizeof g_w->gtuText, "%-60.60s", GtuListOfYear(Year())[code]);
}

// ---- the fields -----------------------------------------------------------------------

int NavigationKey(EntryField*, char*, long) {
  const int key = g4char();
  return key == kCtrlB ? kKeyEnter : key;
}
int CardFieldKey(EntryField* field, char* buffer, long value) {
  if (!Text(I("KOT")).empty()) return kKeyDown;
  return NavigationKey(field, buffer, value);
}
// The price of a coded line is the card's unless the options allow a change.
int PriceKey(EntryField* field, char* buffer, long value) {
  if (!Text(I("KOT")).empty() && RetailOptions.allowPriceChange != 'T') return kKeyDown;
  return NavigationKey(field, buffer, value);
}

int QuantityValid(EntryField*) { return Recompute(LineChange::Quantity); }
int PriceValid(EntryField*) { return Recompute(LineChange::Price); }
int DiscountValid(EntryField*) { return Recompute(LineChange::Discount); }
int DiscountedValid(EntryField*) { return Recompute(LineChange::DiscountedPrice); }
int ValueValid(EntryField*) { return Recompute(LineChange::Value); }
int VatValueValid(EntryField*) { return Recompute(LineChange::VatValue); }

// Alt+I on the value: the quantity from the typed value and the price.
int ValueKey(EntryField* field, char* buffer, long value) {
  const int key = NavigationKey(field, buffer, value);
  if (key != kAltI) return key;
  const double price = f4double(I(Net() ? "CNR" : "CBR"));
  if (price != 0) {
    f4assign_double(I("ILO"), std::atof(buffer) / price);
    Redraw();
  }
  return kKeyEnter;
}

// The VAT kind: the kinds' list before 2024, the rate picker from 2024; on a
// margin receipt the kind stays 14.
int VatKindKey(EntryField*, char* buffer, long) {
  if (g_w->margin) return kKeyDown;
  const int kind = static_cast<int>(f4long(I("VAT")));
  int chosen;
  if (Year() >= kFirstYearOfRatePicker)
    chosen = ChooseVatKind2024(kind, 0);
  else
    chosen = ChooseFromList(VatRateKindList(), kind >= 1 ? kind : 1, -1, -1, kChoiceVatKinds);
  if (chosen < 1) return kKeyUp;
  f4assign_long(I("VAT"), chosen);
  f4assign_double(I("VAS"), ReceiptKindRate(chosen));
  std::snprintf(buffer, 3, "%2d", chosen % 100);
  EntryShowEditBuffer();
  if (Recompute(LineChange::VatKind) != 0) return kKeyUp;
  return kKeyEnter;
}

// The account number: checked in the accounts table into KON.
int AccountValid(EntryField* field) {
  const int rc = ValidAccountField(field, I("KON"), nullptr, g_w->accountName);
  Redraw();
  return rc == 0 ? 0 : 1;
}

// The GTU code from the working year's list; Esc goes back a field.
int GtuKey(EntryField*, char* buffer, long) {
  long code = f4long(I("RE2"));
  const int chosen = get_menu_function(" WYBIERZ ", GtuListOfYear(Year()),
                                       static_cast<int>(code >= 1 && code <= kNoGtu ? code : kNoGtu), -1, -1);
  if (chosen < 1) return kKeyUp;
  f4assign_long(I("RE2"), chosen);
  LineGtuText();
  std::memcpy(buffer, g_w->gtuText, std::strlen(g_w->gtuText));
  EntryShowEditBuffer();
  return kKeyEnter;
}

// ---- filling a line from the card files ----------------------------------------------------

// The price level's fields of a goods card (D: the purchase price).
void GoodsPrices(char level, double* net, double* gross) {
  using namespace goods;
  int n = kCsn, g = kCsb;
  if (level == 'B') n = kCbn, g = kCbb;
  if (level == 'C') n = kCcn, g = kCcb;
  if (level == 'D') n = kCzn, g = kCzb;
  *net = f4double(G(n));
  *gross = f4double(G(g));
}

void SetKind(int kind, double rate) {
  f4assign_long(I("VAT"), kind);
  f4assign_double(I("VAS"), rate);
}

void FillFromGoods() {
  using namespace goods;
  static const int kNames[] = {kNa1, kNa2, kNa3, kNa4, kNa5, kNa6};
  static const char* const kItemNames[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  for (int i = 0; i < 6; ++i) f4assign(I(kItemNames[i]), Text(G(kNames[i])).c_str());
  f4assign(I("KWU"), Text(G(kKwu)).c_str());
  f4assign(I("JED"), Text(G(kJed)).c_str());
  const int kind = static_cast<int>(f4long(G(kVst)));
  if (RegisterOptions.salesVatKind == 5)
    SetKind(5, 0);
  else
    SetKind(kind, VatRateOfKind(kind));
  double net, gross;
  GoodsPrices(g_code.level, &net, &gross);
  f4assign_double(I("CNB"), ROUND(net, 2));
  f4assign_double(I("CBB"), ROUND(gross, 2));
  f4assign_long(I("KON"), f4long(G(kKos)));
  f4assign_long(I("ZRP"), 1);
  const long gtu = f4long(G(kRe2));
  f4assign_long(I("RE2"), gtu >= 1 && gtu <= 13 ? gtu : kNoGtu);
  LineAccountTexts();
  LineGtuText();
}

void FillFromService() {
  using namespace goods;
  static const int kNames[] = {kSNa1, kSNa2, kSNa3, kSNa4, kSNa5, kSNa6};
  static const char* const kItemNames[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  for (int i = 0; i < 6; ++i) f4assign(I(kItemNames[i]), Text(S(kNames[i])).c_str());
  f4assign(I("KWU"), Text(S(kSKwu)).c_str());
  f4assign(I("JED"), Text(S(kSJed)).c_str());
  const int kind = static_cast<int>(f4long(S(kSVts)));
  SetKind(kind, VatRateOfKind(kind));
  int n = kSCsn, g = kSCsb;
  if (g_code.level == 'B') n = kSCbn, g = kSCbb;
  if (g_code.level == 'C') n = kSCcn, g = kSCcb;
  f4assign_double(I("CNB"), ROUND(f4double(S(n)), 2));
  f4assign_double(I("CBB"), ROUND(f4double(S(g)), 2));
  f4assign_long(I("KON"), f4long(S(kSKos)));
  f4assign_long(I("ZRP"), 2);
  const long gtu = f4long(S(kSRe2));
  f4assign_long(I("RE2"), gtu >= 1 && gtu <= 13 ? gtu : kNoGtu);
  LineAccountTexts();
  LineGtuText();
}

void CloseCardTables() {
  for (TableBinding* b : {&GoodsBinding, &ServicesBinding})
    if (b->table) {
      d4close(b->table);
      b->table = nullptr;
    }
}

int SeekServiceByCode(const std::string& code) {
  DbfTable* t = ServicesBinding.table;
  d4tag_select(t, ServicesBinding.tags[0]);
  char key[24];
  std::snprintf(key, sizeof key, "%-18.18s", code.c_str());
  return d4seek(t, key);
}

// The code of a line left: an empty code makes a free item; a code fills
// the line from the card file in use (goods unless services were chosen).
int ItemCodeValid(EntryField*) {
  if (!g_w) return 0;
  const std::string code = Text(I("KOT"));
  if (code.empty()) {
    f4assign_long(I("ZRP"), 0);
    g_code.lastCode.clear();
    Redraw();
    return 0;
  }
  BrowseDefinition* b = CurrentBrowse();
  const bool changing = b && b->modifying;
  // The line keeps what it has while its own code is left unchanged.
  const bool same = changing && code == g_w->before.code && !g_code.picked;
  if (same) {
    // Its own card file's line, whichever file typed codes go to now.
    g_code.lastCode = code;
    Redraw();
    return 0;
  }
  if (g_code.card == kCardNone) g_code.card = kCardGoods;
  int result = 0;
  if (g_code.card == kCardServices) {
    if (OpenServicesTable(0) != 0) return -1;
    if (SeekServiceByCode(code) != 0) {
      Alarm(MSGID(kMsgUnknownCode));
      result = -1;
    } else if (!same) {
      FillFromService();
    }
  } else {
    if (OpenGoodsTable(0) != 0) return -1;
    int rc = goods::SeekGoodsByCode(code.c_str());
    if (rc > 0 && goods::OfferAddUnknownGoods(code.c_str()) > 0) rc = goods::SeekGoodsByCode(code.c_str());
    if (rc != 0) {
      result = -1;
    } else if (f4long(goods::G(goods::kVst)) == kNotTaxedKind) {
      Alarm(MSGID(kMsgForbiddenKind));
      result = -1;
    } else if (f4ptr(goods::G(goods::kSta))[0] == 'N') {
      Alarm(MSGID(kMsgInactive));
      result = -1;
    } else if (!changing && RegisterOptions.blockSaleWithoutStock == 'T' &&
               f4double(goods::G(goods::kIlo)) <= 0) {
      Uwaga(MSGID(kMsgNoStock));
      result = -1;
    } else if (!same) {
      FillFromGoods();
    }
  }
  CloseCardTables();
  if (result != 0) return result;
  if (g_w->margin) SetKind(kMarginKind, 0);
  g_code.lastCode = code;
  g_code.picked = false;
  if (!same) return Recompute(LineChange::Price) == 0 ? 0 : -1;
  Redraw();
  return 0;
}

// The pick lists hide the inactive cards.
int ActiveGoods(intptr_t) { return f4ptr(goods::G(goods::kSta))[0] == 'N' ? kDbfFilterSkip : kDbfFilterKeep; }
int ActiveServices(intptr_t) {
  return f4ptr(goods::S(goods::kSSta))[0] == 'N' ? kDbfFilterSkip : kDbfFilterKeep;
}
// The lists add nothing: F6 closes them.
int NoAdd() { return -1; }

// The net and gross price fields of a price level on the goods or services
// cards.
void LevelPriceFields(bool services, char level, int* net, int* gross) {
  using namespace goods;
  if (services) {
    *net = level == 'B' ? kSCbn : level == 'C' ? kSCcn : kSCsn;
    *gross = level == 'B' ? kSCbb : level == 'C' ? kSCcb : kSCsb;
  } else {
    *net = level == 'B' ? kCbn : level == 'C' ? kCcn : kCsn;
    *gross = level == 'B' ? kCbb : level == 'C' ? kCcb : kCsb;
  }
}

// A pick list over the goods (F4) or the services (F5) with the prices of
// the level in use, F7 moving to the next level (A, B, C, A) and showing the
// list again on the same card; the chosen code in the buffer and its card
// file the one in use.
int PickFromCards(bool services, char* buffer) {
  TableBinding* binding = services ? &ServicesBinding : &GoodsBinding;
  if ((services ? OpenServicesTable(0) : OpenGoodsTable(0)) != 0) return -1;
  DbfTable* t = binding->table;
  Environment* env = EnvCurrent();
  const uint8_t remembered = env->rememberCodedChoice;
  env->rememberCodedChoice = 1;
  env->lastCodedChoice = 0;
  const bool byName = RetailOptions.goodsByName == 'T';
  using namespace goods;
  const int code = services ? static_cast<int>(kSKod) : static_cast<int>(kKod);
  const int name = services ? static_cast<int>(kSNa1) : static_cast<int>(kNa1);
  int answer;
  for (;;) {
    CodedFieldEntry columns[8];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    char netHeading[16], grossHeading[16];
    std::snprintf(netHeading, sizeof netHeading, "c.netto %c", g_code.level);
    std::snprintf(grossHeading, sizeof grossHeading, "c.brutto %c", g_code.level);
    int net, gross;
    LevelPriceFields(services, g_code.level, &net, &gross);
    if (byName) DefinePoleKodowane(0, "nazwa", &binding->fields[name], &binding->tags[1], 1, 24);
    DefinePoleKodowane(0, "kod", &binding->fields[code], &binding->tags[0], byName ? 0 : 1, -1);
    if (!byName) DefinePoleKodowane(0, "nazwa", &binding->fields[name], &binding->tags[1], 0, 24);
    // (The second name line is left out: with it the prices fall off the
    // list's width.)
    if (!services) DefinePoleKodowane(0, "ilość"_cp, &binding->fields[kIlo], nullptr, 0, -1);
    const int shown = RetailOptions.goodsListPrices;
    if (services || shown != 3) DefinePoleKodowane(0, netHeading, &binding->fields[net], nullptr, 0, -1);
    if (services || shown == 1 || shown == 3)
      DefinePoleKodowane(0, grossHeading, &binding->fields[gross], nullptr, 0, -1);
    answer = pole_kodowane_fun(NoAdd, MSGID(services ? kMsgServicesList : kMsgGoodsList), columns,
                               services ? ActiveServices : ActiveGoods, -1, 0, t);
    if (answer != kKeyPriceLevel) break;
    g_code.level = g_code.level == 'A' ? 'B' : g_code.level == 'B' ? 'C' : 'A';
  }
  env->rememberCodedChoice = remembered;
  env->lastCodedChoice = 0;
  if (answer == kKeyEnter) {
    std::snprintf(buffer, 19, "%-18s", Text(binding->fields[code]).c_str());
    EntryShowEditBuffer();
    g_code.card = services ? kCardServices : kCardGoods;
    g_code.picked = !services;
  }
  CloseCardTables();
  return answer == kKeyEnter ? kKeyEnter : -1;
}

// ---- the line hooks ------------------------------------------------------------------------

int CountLines() {
  const long rec = f4long(ReceiptField("REC"));
  DbfTable* p = ItemsTable();
  const int32_t at = d4recno(p);
  int count = 0;
  int rc = SeekFirstReceiptItem(rec);
  for (; rc == 0 && ItemOfReceipt(rec); rc = d4skip(p, 1)) ++count;
  if (at >= 1 && at <= d4reccount(p)) d4go(p, at);
  return count;
}

int NewReceiptItem() {
  const int lines = CountLines();
  std::snprintf(g_w->lineNumber, sizeof g_w->lineNumber, "%3d", lines + 1);
  d4blank(ItemsTable());
  set_fun_help("F1", "Rezygnuj", 3);
  f4assign_double(I("ILO"), 1);
  f4assign_char(I("BUT"), 'N');
  f4assign_char(I("AKC"), 'N');
  f4assign_char(I("STA"), 'N');
  f4assign_long(I("RE2"), StockParams.defaultGoodsMark);
  int kind = g_w->margin ? kMarginKind : RegisterOptions.salesVatKind;
  switch (kind) {
    case 2: case 8: case 9: case 12: break;
    case 3: case 4: case 5: case 13: case 14: break;
    default: kind = 1;
  }
  SetKind(kind, ReceiptKindRate(kind));
  g_code.lastCode.clear();
  g_code.picked = false;
  g_w->before = {};
  LineAccountTexts();
  LineGtuText();
  f4assign_long(I("REK"), f4long(ReceiptField("REC")));
  f4assign(I("PRE"), std::string(f4ptr(ReceiptField("PRE")), 4).c_str());
  f4assign_long(I("NRV"), f4long(ReceiptField("NRV")));
  f4assign(I("POS"), std::string(f4ptr(ReceiptField("POS")), 9).c_str());
  f4assign(I("DAV"), std::string(f4ptr(ReceiptField("DSP")), 8).c_str());
  if (RetailOptions.startField == 1) PushKeyMessage(kKeyEnter, 1);
  return 0;
}

// Sends a line to the printer (taken back with a negative quantity); a
// failure cancels the whole fiscal receipt.
void SendLine(const std::string& name, int kind, double quantity, double price, double value) {
  if (FiscalReceiptLine(name.c_str(), kind, quantity, price, value) != 0) FiscalReceiptCancel();
}

bool Fiscal() { return g_w && g_w->fiscal && PrintingDuringIssue(); }

int Book(const std::string& code, const std::string& name, double quantity) {
  return goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), quantity, 1);
}

int CheckLine(int) { return CheckReceiptItem(); }

int AfterItemAppended() {
  DbfTable* p = ItemsTable();
  if (Text(I("NA1")).empty()) Uwaga(MSGID(kMsgNoName));
  if (Fiscal())
    SendLine(Text(I("NA1")), static_cast<int>(f4long(I("VAT"))), f4double(I("ILO")), f4double(I("CBR")),
             f4double(I("WAB")));
  else if (g_w->fiscal)
    ShowItemOnDisplay(0);
  f4assign_char(I("STA"), 'N');
  int rc = 0;
  if (RetailOptions.updateGoodsQuantity == 'T' && GoodsLine()) {
    if (Book(Text(I("KOT")), Text(I("NA1")), f4double(I("ILO"))) == 0)
      f4assign_char(I("STA"), 'T');
    else
      rc = -1;
  }
  goods::CloseStockUpdateWindow(1);
  d4write(p, d4recno(p));
  d4flush(p);
  return rc;
}

void BeforeItemModify() {
  const int32_t at = d4recno(ItemsTable());
  std::snprintf(g_w->lineNumber, sizeof g_w->lineNumber, "%3d", 0);
  // The line's place among the receipt's lines.
  const long rec = f4long(ReceiptField("REC"));
  int n = 0;
  for (int rc = SeekFirstReceiptItem(rec); rc == 0 && ItemOfReceipt(rec); rc = d4skip(ItemsTable(), 1)) {
    ++n;
    if (d4recno(ItemsTable()) == at) break;
  }
  d4go(ItemsTable(), at);
  std::snprintf(g_w->lineNumber, sizeof g_w->lineNumber, "%3d", n);
  LineBefore& b = g_w->before;
  b.code = Text(I("KOT"));
  b.name = Text(I("NA1"));
  b.kind = static_cast<int>(f4long(I("VAT")));
  b.quantity = f4double(I("ILO"));
  b.price = f4double(I("CBR"));
  b.value = f4double(I("WAB"));
  b.booked = f4ptr(I("STA"))[0] == 'T' ? 'T' : 'N';
  LineAccountTexts();
  LineGtuText();
  g_code.lastCode = b.code;
  g_code.picked = false;
}

// A changed line: on the fiscal printer the old line is taken back and the
// new one sent whenever anything printed of it differs; on the stock the old
// quantity is given back and the new one taken when the code, the quantity
// or the booking state differ.
int AfterItemModified() {
  if (CheckReceiptItem() != 0) return 1;
  const LineBefore& b = g_w->before;
  const std::string code = Text(I("KOT")), name = Text(I("NA1"));
  const int kind = static_cast<int>(f4long(I("VAT")));
  const double quantity = f4double(I("ILO")), price = f4double(I("CBR")), value = f4double(I("WAB"));
  const char option = RetailOptions.updateGoodsQuantity == 'T' ? 'T' : 'N';
  const bool stockSame = code == b.code && quantity == b.quantity && b.booked == option;
  const bool printedSame = code == b.code && quantity == b.quantity && name == b.name && kind == b.kind &&
                           ROUND(price, 2) == ROUND(b.price, 2) && ROUND(value, 2) == ROUND(b.value, 2);
  if (!printedSame) {
    if (Fiscal()) {
      if (FiscalReceiptLine(b.name.c_str(), b.kind, -b.quantity, b.price, b.value) != 0 ||
          FiscalReceiptLine(name.c_str(), kind, quantity, price, value) != 0)
        FiscalReceiptCancel();
    } else if (g_w->fiscal) {
      ShowItemOnDisplay(0);
    }
  }
  if (stockSame) {
    f4assign_char(I("STA"), b.booked);
    return 0;
  }
  int result = 0;
  if (b.booked == 'T' && !b.code.empty() && Book(b.code, b.name, -b.quantity) != 0) {
    result = 1;
  } else if (option == 'T' && GoodsLine()) {
    f4assign_char(I("STA"), Book(code, name, quantity) == 0 ? 'T' : 'N');
  } else {
    f4assign_char(I("STA"), 'N');
  }
  goods::CloseStockUpdateWindow(1);
  return result;
}

// A deleted line: taken back on the fiscal printer when it was sent (every
// line of a receipt being issued was), and its quantity given back to the
// stock when it is counted there; a refused give-back keeps the line.
int BeforeItemDelete() {
  if (Fiscal())
    SendLine(Text(I("NA1")), static_cast<int>(f4long(I("VAT"))), -f4double(I("ILO")), f4double(I("CBR")),
             f4double(I("WAB")));
  else if (g_w->fiscal)
    ShowItemOnDisplay(1);
  if (f4ptr(I("STA"))[0] != 'T' || !GoodsLine()) return 0;
  const int rc = Book(Text(I("KOT")), Text(I("NA1")), -f4double(I("ILO")));
  goods::CloseStockUpdateWindow(1);
  return rc == 0 ? 0 : 1;
}

// " Rabat ": the discount of every line raised (0 to 99.9) and the lines
// recomputed.
int ItemDiscountAll(int) {
  double increase = 0;
  if (goods::AskDiscountIncrease(&increase) != 0) return 0;
  DbfTable* p = ItemsTable();
  const long rec = f4long(ReceiptField("REC"));
  for (int rc = SeekFirstReceiptItem(rec); rc == 0 && ItemOfReceipt(rec); rc = d4skip(p, 1)) {
    if (go_and_lock(p, d4recno(p)) != 0) continue;
    double ras = f4double(I("RAS")) + increase;
    if (ras < 0) ras = 0;
    if (ras > 99.9) ras = 99.9;
    f4assign_double(I("RAS"), ras);
    RecomputeReceiptLine(g_w->entryMode, LineChange::Discount);
    write_and_unlock(p);
    d4flush(p);
  }
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int Leave(int, int) {
  PushKeyMessage(kKeyEsc, 10);
  return 0;
}

void ShowLineTexts() {
  if (!g_w) return;
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->modifying) {
    w4(0, 71, "lp.");
    w4(0, 75, g_w->lineNumber);
  }
  const long zrp = f4long(I("ZRP"));
  w4(0, 41, zrp == 1 ? "1. TOWARY" : zrp == 2 ? "2. USŁUGI"_cp : "         ");
  const char* name = VatRateKindName(static_cast<int>(f4long(I("VAT"))));
  char text[24];
  std::snprintf(text, sizeof text, "%-12.12s", name ? name : "");
  w4(12, 57, text);
  if (UseAccounts()) {
    char account[40];
    std::snprintf(account, sizeof account, "%-34.34s", g_w->accountName);
    w4(9, 41, account);
  } else {
    w4(8, 41, "              ");  // the account's label
  }
}

void DefineForm(ItemsState* s) {
  ResetEditCtrlDefinition(s->form, sizeof s->form);
  auto field = [](int row, int col, const char* name, EntryKeyRoutine key, EntryValidRoutine valid,
                  const char* picture = nullptr, int flags = kEditField) {
    if (EditCtrlDefinition* c = DefineEditCtrl(row, col, BoundFieldSlot(&ReceiptItemsBinding, name), flags)) {
      c->call = key;
      c->valid = valid;
      c->picture = picture;
      return c;
    }
    return static_cast<EditCtrlDefinition*>(nullptr);
  };
  const bool net = s->entryMode != kGrossItems;
  field(0, 16, "ILO", NavigationKey, QuantityValid, "9999999.999");
  if (EditCtrlDefinition* c = field(1, 15, "KOT", ItemCodeKey, ItemCodeValid, nullptr, kEditField | kEditUpper))
    c->callValue = net ? 3 : 4;
  static const char* const kNames[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  for (int i = 0; i < 6; ++i) field(2 + i, 15, kNames[i], CardFieldKey, nullptr);
  field(8, 15, "JED", CardFieldKey, nullptr);
  field(9, 15, "KWU", CardFieldKey, nullptr);
  field(12, 16, net ? "CNB" : "CBB", PriceKey, PriceValid, "9999999.99");
  field(12, 31, "RAS", NavigationKey, DiscountValid);
  field(12, 54, "VAT", VatKindKey, nullptr);
  field(13, 16, net ? "CNR" : "CBR", NavigationKey, DiscountedValid, "9999999.99");
  field(13, 55, "WAV", NavigationKey, VatValueValid);
  field(14, 15, net ? "WNE" : "WAB", ValueKey, ValueValid);
  if (UseAccounts())
    if (EditCtrlDefinition* c = DefineEditCtrl(8, 55, s->accountText, kEditTextInPlace)) {
      c->picture = "999-9999";
      c->call = AccountListKey;
      c->valid = AccountValid;
    }
  if (UseMarks())
    if (EditCtrlDefinition* c = DefineEditCtrl(15, 5, s->gtuText, kEditTextInPlace)) c->call = GtuKey;
  ResetTextCtrlDefinition(s->formTexts, sizeof s->formTexts);
  DefineTextCtrl(12, 74, BoundFieldSlot(&ReceiptItemsBinding, "VAS"), 0);
  DefineTextCtrl(14, 55, BoundFieldSlot(&ReceiptItemsBinding, net ? "WAB" : "WNE"), 0);
}

void DefineColumns(ItemsState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(BoundFieldSlot(&ReceiptItemsBinding, "KOT"), 0, "kod");
  if (RegisterOptions.procedureAndGoodsMarks == 'T') DefineScrollColumn(BoundFieldSlot(&ReceiptItemsBinding, "RE2"), 0, "OZ");
  if (ScrollColumn* c = DefineScrollColumn(BoundFieldSlot(&ReceiptItemsBinding, "NA1"), 0, "nazwa")) c->width = 27;
  DefineScrollColumn(BoundFieldSlot(&ReceiptItemsBinding, "WNE"), 0, "netto");
  DefineScrollColumn(BoundFieldSlot(&ReceiptItemsBinding, "VAS"), 0, "VAT");
  DefineScrollColumn(BoundFieldSlot(&ReceiptItemsBinding, "WAB"), 0, "brutto");
}

int Keys(int key) { return hot_keys(key, 0, 11421, 0, 11422, 1, 11423, I("INF")); }

}  // namespace

int CheckReceiptItem() {
  if (f4long(I("RE2")) == kNoGtu) f4assign_long(I("RE2"), 0);
  if (ROUND(f4double(I("WAB")), 2) == 0) {
    Alarm(MSGID(kMsgZeroValue));
    return -1;
  }
  if (ROUND(f4double(I("CBR")), 2) == 0) {
    Alarm(MSGID(kMsgZeroPrice));
    return -1;
  }
  // No printer setting holds a letter of the taxi lump sum.
  if (Fiscal() && f4long(I("VAT")) == kTaxiKind) {
    Alarm(MSGID(kMsgForbiddenKind));
    return -1;
  }
  return 0;
}

void ResetItemCodeState() { g_code = CodeState{}; }

int ItemCodeKey(EntryField*, char* buffer, long) {
  add_help_line();
  set_fun_help("F4", "Towar", 1);
  set_fun_help("F5", "Usługa"_cp, 2);
  switch (RetailOptions.defaultSalePrice) {
    case 2: g_code.level = 'B'; break;
    case 3: g_code.level = 'C'; break;
    default: g_code.level = 'A';
  }
  int key = g4char();
  if (key == kCtrlC) key = kKeyF2;
  if (key == kKeyF4 || key == kKeyF5) key = PickFromCards(key == kKeyF5, buffer);
  remove_fun_help("F4");
  remove_fun_help("F5");
  remove_help_line();
  return key;
}

int ReceiptItemsWindow(int mode, int entryMode, int viewOnly) {
  DbfTable* p = ItemsTable();
  if (!p || !ReceiptsTable()) return -1;
  ItemsState s{};
  s.mode = mode;
  s.entryMode = entryMode == kGrossItems ? kGrossItems : kNetItems;
  s.fiscal = mode == kItemsAdding && !viewOnly;
  s.margin = f4ptr(ReceiptField("STA"))[0] == 'T';
  ItemsState* outer = g_w;
  g_w = &s;
  const std::string number = std::to_string(f4long(ReceiptField("NRV")));
  const std::string date(FldDateQStr(ReceiptField("DSP")));
  std::snprintf(s.title, sizeof s.title, "%s", PrintfQStr(MSGID(kMsgTitle), number.c_str(), date.c_str()));
  DefineColumns(&s);
  DefineForm(&s);
  const int window = w4select(-1);
  int menu = DefineMenuWindow();
  if (menu >= 0) {
    if (viewOnly) {
      MenuDefineItem(" Zakończ "_cp, 6, 'z', 0, browse_zakoncz, nullptr);
    } else {
      MenuDefineItem(" Dopisz ", 11421, 'd', 0, browse_dopisz, nullptr);
      MenuDefineItem(" Modyfikuj ", 11422, 'm', 0, browse_modyfikuj, nullptr);
      MenuDefineItem(" Usuń "_cp, 11423, 'u', 1, browse_skasuj, nullptr);
      MenuDefineItem(" Rabat ", 11424, 'r', 0, ItemDiscountAll, nullptr);
    }
  }
  BrowseDefinition* b = nullptr;
  int rc = -1;
  if (menu >= 0 && allocate_browse(&b, p, ReceiptItemsBinding.tags[kItemsByReceipt], s.columns, menu) == 0) {
    b->title = s.title;
    b->top = dynfiltr_top;
    b->bottom = dynfiltr_bottom;
    b->skip = dynfiltr_skip;
    b->parentField = I("REK");
    b->parentValue = f4long(ReceiptField("REC"));
    b->editControls = s.form;
    b->formTextControls = s.formTexts;
    // The changed line's page is the new line's with its number drawn.
    b->formTextPage = s.entryMode == kGrossItems ? NewGrossItemForm : NewNetItemForm;
    b->formPageLines = kFormRows;
    b->formDisplay = ShowLineTexts;
    b->historyField = I("INF");
    b->addPrepare = NewReceiptItem;
    b->beforeAppend = CheckLine;
    b->afterAdd = AfterItemAppended;
    b->modifyStart = BeforeItemModify;
    b->modifyAccepted = AfterItemModified;
    b->deleteVeto = BeforeItemDelete;
    if (!viewOnly) b->keyHook = Keys;
    g4set_key_to(kKeyF1, Leave);
    rc = zrob_browse(16, kFormRows, 0);
    g4set_key_to(kKeyF1, nullptr);
    ClearKeyMessages();
    remove_fun_help("F1");
    free_browse(&b);
  }
  if (menu >= 0) w4close(menu);
  w4select(window);
  g_w = outer;
  d4tag_select(p, ReceiptItemsBinding.tags[kItemsByReceipt]);
  return rc;
}
