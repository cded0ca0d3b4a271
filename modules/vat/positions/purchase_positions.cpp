#include "modules/vat/positions/purchase_positions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_browse.h"
#include "common/goods/stock_update.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/purchase_vat_sums.h"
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
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/lists/code_picks.h"
#include "modules/vat/parties/contractor_fields.h"
#include "modules/vat/positions/goods_pick.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/positions_fields.h"
#include "modules/vat/positions/purchase_positions_state.h"
#include "modules/vat/registers/purchase_document.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

using posf::Item;
using posf::ItemChar;
using posf::ItemLong;
using posf::ItemNumber;

constexpr unsigned kMsgValueLimit = 20160;  // "Przekroczona maks. wartość %s !"
constexpr double kValueLimit = 100000000.0;

enum : int { kRightAdd = 1410, kRightModify = 1420, kRightCollector = 1425, kRightDelete = 1430 };

inline constexpr int (*PositionPanelPage)() = VatResource<9>;
inline constexpr int (*ValuePanelPage)() = VatResource<10>;
inline constexpr int (*PositionEntryPage)() = VatResource<11>;
inline constexpr int (*ValueEntryPage)() = VatResource<12>;
enum : int { kPositionPanelLines = 12, kValuePanelLines = 7, kPositionEntryLines = 21, kValueEntryLines = 10 };

PurchasePositionsState* g_s = nullptr;

int Year() { return MainOptions.workingYear; }
void Set(const char* name, double v) { f4assign_double(Item(name), v); }
double N(const char* name) { return ItemNumber(name); }
int I(const char* name) { return static_cast<int>(ItemLong(name)); }

bool IsInvoice(int kind) { return kind == 1 || kind == 6; }

// The limit of a computed value: "Przekroczona maks. wartość <what> !".
bool OverLimit(double value, const char* what) {
  if (value < kValueLimit) return false;
  MessageWindow(kMwWarning, PrintfQStr(MSGID(kMsgValueLimit), what), nullptr);
  return true;
}

}  // namespace

// ---- the arithmetic ----------------------------------------------------------------------

namespace {

// From the net value: VAT, gross (net basis), rounded; the prices as the
// caller set them.
void FromNet(double wan, bool withoutVat) {
  double vas = N("VAS");
  double wav = withoutVat ? 0 : ROUND(vas * wan * 0.01, 2);
  Set("WAN", wan);
  Set("WAV", wav);
  Set("WAB", ROUND(wan + wav, 2));
}
void FromGross(double wab, bool withoutVat) {
  double vas = N("VAS");
  double wav = withoutVat ? 0 : ROUND(wab * vas / (vas + 100), 2);
  Set("WAB", wab);
  Set("WAV", wav);
  Set("WAN", ROUND(wab - wav, 2));
}

}  // namespace

int RecomputePurchasePosition(int basis, int withoutVat) {
  double ilo = N("ILO"), vas = N("VAS");
  if (basis == kBasisGross) {
    double wab = ROUND(ilo * N("CEB"), 2);
    if (OverLimit(wab, "brutto")) return -1;
    Set("CEN", withoutVat ? N("CEB") : ROUND(N("CEB") * 100 / (vas + 100), 2));
    FromGross(wab, withoutVat);
    return 0;
  }
  double wan = ROUND(ilo * N("CEN"), 2);
  if (OverLimit(wan, "netto")) return -1;
  Set("CEB", withoutVat ? N("CEN") : ROUND(N("CEN") * (vas * 0.01 + 1), 2));
  FromNet(wan, withoutVat);
  return 0;
}

int RecomputePurchasePositionValue(int basis, int withoutVat) {
  if (basis == kBasisGross) {
    double wab = ROUND(N("WAB"), 2);
    if (OverLimit(wab, "brutto")) return -1;
    FromGross(wab, withoutVat);
    return 0;
  }
  double wan = ROUND(N("WAN"), 2);
  if (OverLimit(wan, "netto")) return -1;
  FromNet(wan, withoutVat);
  return 0;
}

void SetPurchaseNonDeductibleVat(int documentKind) {
  if (IsInvoice(documentKind))
    Set("KRV", PurchaseItemHalfDeductible() ? -ROUND(N("WAV") * 0.5, 2) : 0.0);
  else if (documentKind == 3)
    Set("KRV", ROUND(N("VAS") * N("KRN") * 0.01, 2));
}

int RecomputePurchaseCorrection(int basis, int withoutVat) {
  double ilk = N("ILK"), vas = N("VAS");
  if (basis == kBasisGross) {
    double g = ROUND(ilk * N("CEB"), 2);
    if (OverLimit(g, "korekty netto")) return -1;
    double krv = withoutVat ? 0 : ROUND(g * vas / (vas + 100), 2);
    Set("KRV", krv);
    Set("KRN", ROUND(g - krv, 2));
    return 0;
  }
  double krn = ROUND(ilk * N("CEN"), 2);
  if (OverLimit(krn, "korekty netto")) return -1;
  Set("KRN", krn);
  Set("KRV", withoutVat ? 0 : ROUND(vas * krn * 0.01, 2));
  return 0;
}

int DefaultCostType() {
  if (contractorCostType > 0) return contractorCostType;
  int tko = static_cast<int>(posf::DocLong("TKO"));
  return tko > 0 && RegisterOptions.costTypeFromContractor == 'T' ? tko : RegisterOptions.option120;
}

// ---- the state of the run ----------------------------------------------------------------

namespace {

bool Correction() { return g_s->correction; }
bool WithoutVat() { return g_s->withoutVat; }

// The default VAT kind of new positions.
int DefaultVatKind() {
  int kind = RegisterOptions.purchaseVatKind >= 1 ? RegisterOptions.purchaseVatKind : kVatBasic;
  if (Year() >= 2024) kind = VatKindGroup(kind);
  int stm = static_cast<int>(posf::DocLong("STM"));
  if ((posf::DocChar("TTR") == 'T' && stm == 2) || stm == 13) kind = kVatNotSubject;
  int tyv = static_cast<int>(posf::DocLong("TYV"));
  if (tyv == 5 || (tyv == 3 && posf::DocLong("TYM") == 5)) kind = kVatFarmersRefund;
  return kind;
}

// The display texts of the coded fields from the position.
void CopyItemText(char* buffer, CodeList list, int code) {
  std::memset(buffer, ' ', kCodedTextWidth);
  buffer[kCodedTextWidth] = '\0';
  const char* text = "";
  if (list && code >= 1) {
    int n = 0;
    while (list[n + 1]) ++n;
    if (code <= n) text = list[code];
  }
  std::size_t len = std::strlen(text);
  std::memcpy(buffer, text, len < kCodedTextWidth ? len : kCodedTextWidth);
}

const char* ReverseChargeText(char mark) {
  switch (mark) {
    case 'T': return "TAK art.17 ust.1 pkt 7";
    case '5': return "TAK art.17 ust.1 pkt 5";
    case '8': return "TAK art.17 ust.1 pkt 8";
    default: return "NIE";
  }
}

void RefreshTexts() {
  CopyItemText(g_s->texts.tys, ServedSalesList, I("TYS"));
  CopyItemText(g_s->texts.tyz, PurchaseUseList, I("TYZ"));
  CopyItemText(g_s->texts.tyw, LedgerCostKindTexts(), I("TYW"));
  CopyItemText(g_s->texts.vat, VatRateKindList(), I("VAT"));
  char czo = ItemChar("CZO");
  CopyItemText(g_s->texts.czo, DeductionList, czo >= '1' && czo <= '9' ? czo - '0' : 0);
  std::snprintf(g_s->texts.re3, sizeof g_s->texts.re3, "%-*s", kCodedTextWidth, ReverseChargeText(ItemChar("RE3")));
  AccountNumberByRecord(g_s->texts.account, sizeof g_s->texts.account, Item("KON"));
}

// The form's shown values and its entry fields drawn again.
void Redraw() {
  RefreshTexts();
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->formShown && b->formWindow >= 0) wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  RedrawInputFields();
}

// Recomputes the amounts after a change of the quantity, the price or the
// rate (full mode) or of the value (value mode).
int Recompute() {
  int basis = g_s->basis;
  if (Correction()) {
    int rc = g_s->valueMode ? 0 : RecomputePurchaseCorrection(basis, WithoutVat());
    if (rc == 0 && g_s->valueMode) Set("KRV", WithoutVat() ? 0 : ROUND(N("VAS") * N("KRN") * 0.01, 2));
    if (rc != 0) return rc;
  } else {
    int rc = g_s->valueMode ? RecomputePurchasePositionValue(basis, WithoutVat())
                            : RecomputePurchasePosition(basis, WithoutVat());
    if (rc != 0) return rc;
  }
  SetPurchaseNonDeductibleVat(g_s->kind);
  g_s->lastKrv = N("KRV");
  Redraw();
  return 0;
}

int RecomputeValid(EntryField*) { return Recompute() == 0 ? 0 : -1; }

// The code field: a goods or service card fills the position, whose
// amounts then follow from its quantity and price.
int CodeValid(EntryField* field) {
  if (PositionCodeFieldValid(field) != 0) return -1;
  if (I("ZRP") != 0) Recompute();
  return 0;
}

// ---- the key routines of the coded fields -------------------------------------------------

void ShowBuffer(char* buffer, const char* text) {
  std::memcpy(buffer, text, kCodedTextWidth);
  EntryShowEditBuffer();
}

// The picks of the coded fields: Enter after a choice (or when the field
// is passed over), -1 when the pick was left with Esc (the field stays).
int PickServedSales(char* buffer) {
  int code = I("TYS");
  if (PickListCode(kServedSalesTitle, ServedSalesList, &code, -1, -1) != 0) return -1;
  f4assign_int(Item("TYS"), code);
  RefreshTexts();
  ShowBuffer(buffer, g_s->texts.tys);
  return kKeyEnter;
}

int PickPurchaseUse(char* buffer) {
  int code = I("TYZ");
  if (PickListCode(" WYBIERZ ", PurchaseUseList, &code, -1, -1) != 0) return -1;
  f4assign_int(Item("TYZ"), code);
  // Investments and real estate have no cost column.
  if (code == 2 || code == 4) f4assign_int(Item("TYW"), 0);
  Redraw();
  ShowBuffer(buffer, g_s->texts.tyz);
  return kKeyEnter;
}

int PickCostType(char* buffer) {
  int use = I("TYZ");
  if (use == 2 || use == 4) return kKeyEnter;
  int current = I("TYW");
  int chosen = ChooseLedgerCostKind(current < 1 ? 1 : current, -1, -1);
  if (chosen < 1) return -1;
  f4assign_int(Item("TYW"), chosen);
  // "INNE 75%" and "INNE 20%" deduct half of the VAT.
  if (chosen == 7 || chosen == 8) f4assign_char(Item("CZO"), '4');
  SetPurchaseNonDeductibleVat(g_s->kind);
  Redraw();
  ShowBuffer(buffer, g_s->texts.tyw);
  return kKeyEnter;
}

int PickVatRateKind(char* buffer) {
  if (ItemChar("CET") == 'T') return kKeyEnter;
  // From 2024 the positions of a VAT RR document keep the farmers' rate.
  if (Year() >= 2024 && g_s->defaultVatKind == kVatFarmersRefund) return kKeyEnter;
  int kind = I("VAT");
  if (PickVatKind(Year(), 1, &kind, -1, -1) != 0) return -1;
  f4assign_int(Item("VAT"), kind);
  Set("VAS", VatRateOfKind(kind));
  if (Recompute() != 0) return -1;
  ShowBuffer(buffer, g_s->texts.vat);
  return kKeyEnter;
}

int MarginValid(EntryField*) {
  if (ItemChar("CET") == 'T') {
    f4assign_int(Item("VAT"), kVatNotSubject);
    Set("VAS", 0);
  } else if (g_s->valueMode) {
    f4assign_int(Item("VAT"), g_s->remembered.vatKind > 0 ? g_s->remembered.vatKind : g_s->defaultVatKind);
    Set("VAS", VatRateOfKind(I("VAT")));
  }
  return Recompute() == 0 ? 0 : -1;
}

// The VAT value is passed over for a purchase for margin sales, in the
// direction the cursor came from.
int VatValueKey(EntryField*, char*, long) {
  if (ItemChar("CET") != 'T') return g4char();
  Environment* env = EnvCurrent();
  return env && env->lastKey == kKeyUp ? kKeyUp : kKeyEnter;
}

int VatValueValid(EntryField*) {
  if (g_s->basis == kBasisGross) Set("WAN", ROUND(N("WAB") - N("WAV"), 2));
  else Set("WAB", ROUND(N("WAN") + N("WAV"), 2));
  SetPurchaseNonDeductibleVat(g_s->kind);
  g_s->lastKrv = N("KRV");
  Redraw();
  return 0;
}

// F5 "50% VAT" on the non-deductible VAT.  The field's edit buffer takes
// the new amount too: leaving the field stores the buffer.
int NonDeductibleKey(EntryField*, char* buffer, long) {
  set_fun_help("F5", "50% VAT", 5);
  int key = g4char();
  if (key == kKeyF5) {
    if (IsInvoice(g_s->kind)) Set("KRV", -ROUND(N("WAV") * 0.5, 2));
    else Set("KRV", ROUND(N("VAS") * N("KRN") * 0.01, 2));
    f4assign_char(Item("CZO"), '4');
    g_s->lastKrv = N("KRV");
    DbfField* krv = Item("KRV");
    std::memcpy(buffer, f4ptr(krv), f4len(krv));
    Redraw();
    EntryShowEditBuffer();
    key = kKeyEnter;
  }
  if (key >= 0x100 || key == kKeyEnter || key == kKeyEsc) remove_fun_help("F5");
  return key;
}

int NonDeductibleValid(EntryField*) {
  if (IsInvoice(g_s->kind) && N("KRV") > 0) return -1;
  if (g_s->kind == 3 && PurchaseItemHalfDeductible()) Set("KRV", ROUND(N("VAS") * N("KRN") * 0.01, 2));
  g_s->lastKrv = N("KRV");
  Redraw();
  return 0;
}

int PickDeductionCode(char* buffer) {
  char code = ItemChar("CZO");
  if (PickDeduction(Year(), &code, -1, -1) != 0) return -1;
  int stm = static_cast<int>(posf::DocLong("STM"));
  if ((code == '5' && stm != 2) || (code == '6' && stm != 3)) code = '1';
  f4assign_char(Item("CZO"), code);
  if (IsInvoice(g_s->kind))
    Set("KRV", PurchaseItemHalfDeductible() ? -ROUND(N("WAV") * 0.5, 2) : g_s->lastKrv);
  Redraw();
  ShowBuffer(buffer, g_s->texts.czo);
  return kKeyEnter;
}

int PickReverseCharge(char* buffer) {
  // From 2024 the mark is only shown.
  if (Year() >= 2024) return kKeyEnter;
  char mark = ItemChar("RE3");
  int chosen;
  if (Year() < 2020) {
    int start = mark == 'T' ? 2 : mark == '5' ? 4 : mark == '8' ? 3 : 1;
    chosen = get_menu_function(" WYBIERZ ", ReverseChargeList, start, -1, -1);
    if (chosen < 1) return -1;
    const char marks[] = {'N', 'N', 'T', '8', '5'};
    mark = marks[chosen];
  } else {
    chosen = get_menu_function(" WYBIERZ ", ReverseChargeList2020, mark == '5' ? 2 : 1, -1, -1);
    if (chosen < 1) return -1;
    mark = chosen == 2 ? '5' : 'N';
  }
  f4assign_char(Item("RE3"), mark);
  Redraw();
  ShowBuffer(buffer, g_s->texts.re3);
  return kKeyEnter;
}

// The key routine of a coded field: Enter or F4 opens its pick; any other
// key does what it does in any field (F2 saves, Esc gives up, the arrows
// move).
template <int (*Pick)(char*)>
int PickKey(EntryField*, char* buffer, long) {
  int key = g4char();
  if (key != kKeyEnter && key != kKeyF4) return key;
  return Pick(buffer);
}
constexpr EntryKeyRoutine ServedSalesKey = PickKey<PickServedSales>;
constexpr EntryKeyRoutine PurchaseUseKey = PickKey<PickPurchaseUse>;
constexpr EntryKeyRoutine CostTypeKey = PickKey<PickCostType>;
constexpr EntryKeyRoutine VatKindKey = PickKey<PickVatRateKind>;
constexpr EntryKeyRoutine DeductionKey = PickKey<PickDeductionCode>;
constexpr EntryKeyRoutine ReverseChargeKey = PickKey<PickReverseCharge>;

int AccountValid(EntryField* field) {
  long record = 0;
  return ValidAccountField(field, Item("KON"), &record, nullptr);
}

// ---- the hooks ---------------------------------------------------------------------------

int NewPurchasePosition() {
  set_fun_help("F1", "Rezygnuj", 1);
  int stm = static_cast<int>(posf::DocLong("STM"));
  Set("ILO", 1);
  char czo = WithoutVat() || stm == 13 ? '2' : '1';
  if (RegisterOptions.option103 == 2 || RegisterOptions.option103 == 3) czo = '2';
  f4assign_char(Item("CZO"), czo);
  f4assign_char(Item("RE3"), stm == 4 ? '5' : 'N');
  f4assign_int(Item("VAT"), g_s->defaultVatKind);
  Set("VAS", VatRateOfKind(g_s->defaultVatKind));
  f4assign_int(Item("TYS"), 1);
  f4assign_int(Item("TYW"), DefaultCostType());
  f4assign_int(Item("TYZ"), 1);
  f4blank(Item("KOT"));
  CopyDocumentIntoPosition();
  f4assign_char(Item("CET"), 'N');
  f4assign_char(Item("STA"), 'N');
  f4assign_int(Item("ZRP"), 0);
  g_s->remembered = {};
  g_s->lastKrv = 0;
  BeginPositionCodeField();
  RefreshTexts();
  return 0;
}

int PurchasePositionRecNo(int) {
  DbfTable* t = posf::Items();
  f4assign_long(Item("REC"), d4reccount(t) + 1);
  return 0;
}

void RememberPurchasePosition() {
  PositionMemory& m = g_s->remembered;
  std::snprintf(m.code, sizeof m.code, "%s", posf::ItemText("KOT").c_str());
  std::snprintf(m.name, sizeof m.name, "%s", posf::ItemText("NA1").c_str());
  m.quantity = PurchasePositionQuantity(g_s->kind);
  m.price = N("CEN");
  m.stockMark = ItemChar("STA");
  m.goodsOrService = I("ZRP");
  m.vatKind = I("VAT");
  g_s->lastKrv = N("KRV");
  BeginPositionCodeField();
  RefreshTexts();
}

void RepairPurchasePosition() {
  if (ItemChar("RE3") == ' ') f4assign_char(Item("RE3"), 'N');
  if (ItemChar("CET") == ' ') f4assign_char(Item("CET"), 'N');
  RefreshTexts();
}

bool StockOption() { return RegisterOptions.updateStockOnVatDocuments == 'T'; }

// Adds the position's quantity to the stock of its goods: 0 done.
int AddToStock(const std::string& code, const std::string& name, double quantity) {
  return goods::UpdateGoodsQuantity(code.c_str(), name.c_str(), -quantity, 1);
}

}  // namespace

int ModifiedPositionStock(const PositionMemory& m, int documentKind) {
  std::string code = posf::ItemText("KOT"), name = posf::ItemText("NA1");
  double quantity = PurchasePositionQuantity(documentKind);
  bool goodsPosition = I("ZRP") == 1;
  int result = 0;
  if (code == m.code && quantity == m.quantity && ItemChar("STA") == m.stockMark) {
    // Nothing of the stock changed.
  } else {
    bool oldTaken = false;
    if (m.stockMark == 'T') {
      if (goods::UpdateGoodsQuantity(m.code, m.name, m.quantity, 1) != 0) {
        goods::CloseStockUpdateWindow(1);
        return -1;
      }
      oldTaken = true;
    }
    f4assign_char(Item("STA"), 'N');
    if (StockOption() && goodsPosition) {
      if (AddToStock(code, name, quantity) == 0) {
        f4assign_char(Item("STA"), 'T');
      } else if (oldTaken) {
        // The old quantity went out of the stock already: it goes back in,
        // so that the stored position, kept as it was, is true again.  When
        // even that fails, the position is written with what it now holds
        // and STA 'N': its quantity is in no stock.
        if (AddToStock(m.code, m.name, m.quantity) == 0) result = -1;
      } else {
        result = -1;
      }
    }
  }
  if (result == 0 && RegisterOptions.updatePurchasePrice == 'T' && goodsPosition && code == m.code &&
      N("CEN") != m.price) {
    int kind = documentKind;
    if (kind == 1 || kind == 2 || kind == 5 || kind == 6)
      goods::UpdateGoodsPrice(code.c_str(), name.c_str(), quantity, ROUND(N("CEN") * FldKurs(Item("KVA")), 4), 1);
  }
  goods::CloseStockUpdateWindow(1);
  return result;
}

int PurchasePositionStock() {
  int rc = ModifiedPositionStock(g_s->remembered, g_s->kind);
  if (rc == 0) g_s->changed = 1;
  return rc;
}

namespace {

// Under the append lock: the new position is written with STA 'N'.
int AppendedPurchasePosition(int appended) {
  if (!appended) return 0;
  g_s->changed = 1;
  f4assign_char(Item("STA"), 'N');
  return 0;
}

// The stock of a new position, with the table's lock released: on the
// position's own record lock its quantity into the stock and STA 'T', or
// STA 'N', so that the stock report waiting for its key holds no other
// station's append.
int TakePurchasePositionStock() {
  DbfTable* t = posf::Items();
  if (go_and_lock(t, d4recno(t)) != 0) return 0;
  const bool taken = StockOption() && I("ZRP") == 1 &&
                     AddToStock(posf::ItemText("KOT"), posf::ItemText("NA1"), PurchasePositionQuantity(g_s->kind)) == 0;
  f4assign_char(Item("STA"), taken ? 'T' : 'N');
  const int rc = write_and_unlock(t);
  goods::CloseStockUpdateWindow(1);
  return rc == 0 ? 0 : -1;
}

// After a position is added in the browse (STA 'N' already written).
int AddedPurchasePositionStock() {
  if (!(StockOption() && I("ZRP") == 1)) return 0;
  return TakePurchasePositionStock();
}

// Before a position is deleted: its stock given back; a failure keeps it.
int DeletedPurchasePositionStock() {
  if (ItemChar("STA") == 'T') {
    int rc = goods::UpdateGoodsQuantity(posf::ItemText("KOT").c_str(), posf::ItemText("NA1").c_str(),
                                        PurchasePositionQuantity(g_s->kind), 1);
    goods::CloseStockUpdateWindow(1);
    // Kept, and the browse stays on it.
    if (rc != 0) return 1;
  }
  g_s->changed = 1;
  return 0;
}

int PositionsKeys(int key) {
  if (key == kKeyF1) {
    PushKeyMessage(kKeyEsc, 1);
    return 1;
  }
  if (g_s->viewMode) return 0;
  return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, Item("INF"));
}

int DeleteItem(int) { return browse_skasuj(1); }

// The collector import appends into the browse's table with its hooks.
int CollectorFillHeader() { return NewPurchasePosition(); }
int CollectorBeforeAppend() { return PurchasePositionRecNo(0); }
int CollectorAfterAppend() {
  g_s->changed = 1;
  return TakePurchasePositionStock();
}

int CollectorItem(int) {
  CollectorImportRoutines routines{CollectorFillHeader, CollectorBeforeAppend, CollectorAfterAppend};
  ImportCollectorFile(&routines);
  g_s->changed = 1;
  browse_call(0, 0);
  return 0;
}

// ---- the definition ----------------------------------------------------------------------

EditCtrlDefinition* Field(int row, int col, const char* name, EntryValidRoutine valid = nullptr,
                          const char* picture = nullptr) {
  EditCtrlDefinition* e = DefineEditCtrl(row, col, &g_s->fields[g_s->fieldCount], kEditField);
  g_s->fields[g_s->fieldCount++] = Item(name);
  e->valid = valid;
  e->picture = picture;
  return e;
}
EditCtrlDefinition* Coded(int row, int col, char* text, EntryKeyRoutine key) {
  EditCtrlDefinition* e = DefineEditCtrl(row, col, text, kEditTextInPlace);
  e->call = key;
  return e;
}
void Shown(int row, int col, const char* name) {
  g_s->shown[g_s->shownCount] = Item(name);
  DefineTextCtrl(row, col, &g_s->shown[g_s->shownCount++], 0);
}

// The goods block: the code and the name on rows 0 and 1, the unit, the
// quantities and the prices on the three rows from `unitRow`.
void ShownGoods(bool correction, int unitRow) {
  Shown(0, 17, "KOT");
  Shown(1, 17, "NA1");
  Shown(unitRow, 17, "JED");
  Shown(unitRow, 56, "KWU");
  Shown(unitRow + 1, 17, "ILO");
  if (correction) Shown(unitRow + 1, 56, "ILK");
  Shown(unitRow + 2, 17, "CEN");
  Shown(unitRow + 2, 56, "CEB");
}
// The amounts: the net (and the correction net) on `netRow`, the rate on
// `rateRow`, the VAT (and its non-deductible part) on `vatRow` and the
// gross under it.
// Bills have no VAT: its rate and amounts are not shown.
void ShownAmounts(bool correction, int netRow, int rateRow, int vatRow) {
  Shown(netRow, 17, "WAN");
  if (correction) Shown(netRow, 56, "KRN");
  if (!g_s->withoutVat) {
    Shown(rateRow, 40, "VAS");
    Shown(vatRow, 17, "WAV");
    Shown(vatRow, 56, "KRV");
  }
  Shown(vatRow + 1, 17, "WAB");
}

// The VAT lines of a page blanked for bills: the rate line and the VAT
// line below it.
void BlankVatLines(char* page, int rateRow, int vatRow) {
  if (!g_s->withoutVat) return;
  for (int row : {rateRow, vatRow}) std::memset(page + row * 78, ' ', 78);
}
void FormPageOfKind(char* page) {
  if (g_s->valueMode) BlankVatLines(page, 5, 6);
  else BlankVatLines(page, 11, 12);
}
void PanelPageOfKind(char* page) {
  if (g_s->valueMode) BlankVatLines(page, 1, 2);
  else BlankVatLines(page, 6, 7);
}

// The controls of the entry form and the texts of the display panel.
void DefineControls(PurchasePositionsState* s) {
  ResetEditCtrlDefinition(s->controls, sizeof s->controls);
  s->fieldCount = s->shownCount = 0;
  const bool full = !s->valueMode;
  const bool gross = s->basis == kBasisGross;
  const bool accounts = RegisterOptions.useAccounts == 'T';
  // Rows of the classification block in each form.
  int tysRow = 0, tyzRow = 1, tywRow = 2, amountRow = 3, cetRow = 4, vatRow = 5, wavRow = 6, czoRow = 8,
      re3Row = 9;
  if (full) {
    EditCtrlDefinition* code = Field(0, 17, "KOT");
    code->flags |= kEditUpper;
    code->call = ChooseGoodsOrService;
    code->callValue = gross ? kPickPurchaseGross : kPickPurchase;
    code->valid = CodeValid;
    for (int i = 0; i < 6; ++i) {
      char name[4] = {'N', 'A', static_cast<char>('1' + i), '\0'};
      Field(1 + i, 17, name);
    }
    Field(7, 17, "JED");
    Field(7, 56, "KWU");
    if (s->correction) Field(8, 56, "ILK", RecomputeValid);
    else Field(8, 17, "ILO", RecomputeValid);
    Field(9, gross ? 56 : 17, gross ? "CEB" : "CEN", RecomputeValid);
    tysRow = 16, tyzRow = 17, tywRow = 18, cetRow = 15, vatRow = 11, wavRow = 12, czoRow = 14, re3Row = 19;
    amountRow = -1;
  }
  Coded(tysRow, 17, s->texts.tys, ServedSalesKey);
  Coded(tyzRow, 17, s->texts.tyz, PurchaseUseKey);
  Coded(tywRow, 17, s->texts.tyw, CostTypeKey);
  if (accounts) {
    EditCtrlDefinition* a = DefineEditCtrl(tywRow, 56, s->texts.account, kEditTextInPlace);
    a->call = AccountListKey;
    a->valid = AccountValid;
    a->picture = "999-9999";
  }
  if (amountRow >= 0) {
    if (s->correction) Field(amountRow, 56, "KRN", RecomputeValid);
    // The value entered stands on its own line: the gross one four rows
    // below the net one.
    else Field(gross ? amountRow + 4 : amountRow, 17, gross ? "WAB" : "WAN", RecomputeValid);
  }
  EditCtrlDefinition* cet = Field(cetRow, 32, "CET", MarginValid);
  cet->flags |= kEditUpper;
  cet->call = wybierz_tak_nie;
  if (!s->withoutVat) {
    Coded(vatRow, 17, s->texts.vat, VatKindKey);
    if (!s->correction) Field(wavRow, 17, "WAV", VatValueValid)->call = VatValueKey;
    if (IsInvoice(s->kind) || s->kind == 3) {
      EditCtrlDefinition* k = Field(wavRow, 56, "KRV", NonDeductibleValid);
      k->call = NonDeductibleKey;
    }
  }
  Coded(czoRow, 24, s->texts.czo, DeductionKey);
  Coded(re3Row, 24, s->texts.re3, ReverseChargeKey);

  // The form's shown values.
  ResetTextCtrlDefinition(s->texts.form, sizeof s->texts.form);
  if (full) {
    ShownGoods(s->correction, 7);
    ShownAmounts(s->correction, 10, 11, 12);
  } else {
    ShownAmounts(s->correction, 3, 5, 6);
  }
  // The panel under the list: the amounts block from row `d`, the coded
  // values as the texts of their lists.
  ResetTextCtrlDefinition(s->texts.panel, sizeof s->texts.panel);
  const int d = full ? 5 : 0;
  if (full) ShownGoods(s->correction, 2);
  ShownAmounts(s->correction, d, d + 1, d + 2);
  struct CodedShown {
    int row, col;
    const char* field;
    CodeList list;
  };
  const CodedShown coded[] = {{d + 1, 17, "VAT", VatRateKindList()}, {d + 3, 56, "TYW", LedgerCostKindTexts()},
                              {d + 4, 24, "CZO", DeductionList},      {d + 5, 17, "TYS", ServedSalesList},
                              {d + 6, 17, "TYZ", PurchaseUseList}};
  for (const CodedShown& c : coded) {
    if (g_s->withoutVat && c.list == VatRateKindList()) continue;
    g_s->shown[g_s->shownCount] = Item(c.field);
    TextCtrlDefinition* t = DefineTextCtrl(c.row, c.col, &g_s->shown[g_s->shownCount++], 0);
    if (t) t->valueTexts = c.list;
  }
}

void DefineColumns(PurchasePositionsState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  auto column = [&](const char* name, const char* header) {
    s->columnFields[s->columnCount] = Item(name);
    DefineScrollColumn(&s->columnFields[s->columnCount++], 0, header);
  };
  s->columnCount = 0;
  column("KOT", "kod");
  column("NA1", "nazwa");
  if (s->correction) {
    column("KRN", "korekta");
    column("KRV", "VAT");
  } else {
    column("WAN", "netto");
    column("VAS", "VAT");
    column("WAB", "brutto");
  }
}

}  // namespace

int DefinePurchasePositionsBrowse(PurchasePositionsState** out, int kind, int valueMode, int viewMode, int basis) {
  auto* s = static_cast<PurchasePositionsState*>(take_mem(sizeof(PurchasePositionsState)));
  if (!s) return -1;
  s->menu = -1;
  s->kind = kind;
  s->valueMode = valueMode;
  s->viewMode = viewMode;
  s->basis = basis == kBasisGross ? kBasisGross : kBasisNet;
  s->correction = kind == 3 || kind == 4;
  s->withoutVat = kind == 2 || kind == 4;
  s->halfApplies = IsInvoice(kind);
  PurchasePositionsState* previous = g_s;
  g_s = s;
  s->defaultVatKind = DefaultVatKind();
  DefineColumns(s);
  DefineControls(s);
  int desk = w4select(-1);
  if (viewMode)
    s->menu = goods::DefineItemsMenu({{" Zakończ "_cp, 0, 'z', 0, browse_zakoncz, nullptr}});
  else
    s->menu = goods::DefineItemsMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr},
                                      {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj, nullptr},
                                      {" Kolektor ", kRightCollector, 'k', 0, CollectorItem, nullptr,
                                       valueMode != 0},
                                      {" Usuń "_cp, kRightDelete, 'u', 0, DeleteItem, nullptr}});
  w4select(desk);
  g_s = previous;
  *out = s;
  return 0;
}

void FreePurchasePositionsBrowse(PurchasePositionsState* s) {
  if (!s) return;
  if (s->menu >= 0) w4close(s->menu);
  free_mem(&s);
}

int EditPurchasePositions(int mode, int documentKind, int basis) {
  DbfTable* t = posf::Items();
  if (!t || !posf::Docs()) return -1;
  PurchasePositionsState* s = nullptr;
  int valueMode = RegisterOptions.noGoodsData == 'T' ? 1 : 0;
  if (DefinePurchasePositionsBrowse(&s, documentKind, valueMode, mode == 1 ? 1 : 0, basis) != 0) return -1;
  PurchasePositionsState* previous = g_s;
  g_s = s;
  int desk = w4select(-1);
  add_help_line();
  d4tag_select(t, PurchaseItemsBinding.tags[posf::kItemsByDocumentTag]);
  BrowseDefinition* b = nullptr;
  int result = -1;
  if (allocate_browse(&b, t, PurchaseItemsBinding.tags[posf::kItemsByDocumentTag], s->columns, s->menu) == 0) {
    b->top = dynfiltr_top;
    b->bottom = dynfiltr_bottom;
    b->skip = dynfiltr_skip;
    b->parentField = Item("REK");
    b->parentValue = posf::DocLong("REC");
    b->title = PurchaseDocumentCaption();
    b->editControls = s->controls;
    b->textControls = s->texts.panel;
    b->formTextControls = s->texts.form;
    b->textPage = valueMode ? ValuePanelPage : PositionPanelPage;
    b->textPageTransform = PanelPageOfKind;
    b->formPageTransform = FormPageOfKind;
    b->textPageLines = valueMode ? kValuePanelLines : kPositionPanelLines;
    b->formTextPage = valueMode ? ValueEntryPage : PositionEntryPage;
    b->formPageLines = valueMode ? kValueEntryLines : kPositionEntryLines;
    b->historyField = Item("INF");
    b->addPrepare = NewPurchasePosition;
    b->beforeAppend = PurchasePositionRecNo;
    b->afterAppend = AppendedPurchasePosition;
    b->afterAdd = AddedPurchasePositionStock;
    b->modifyStart = RememberPurchasePosition;
    b->modifyAccepted = PurchasePositionStock;
    b->recordDisplay = RepairPurchasePosition;
    b->deleteVeto = DeletedPurchasePositionStock;
    b->keyHook = PositionsKeys;
    // The windows hold the pages inside their frames.
    zrob_browse((valueMode ? kValuePanelLines : kPositionPanelLines) + 2,
                (valueMode ? kValueEntryLines : kPositionEntryLines) + 2, 0);
    result = s->changed ? 1 : b->result;
    free_browse(&b);
  }
  remove_help_line();
  w4select(desk);
  g_s = previous;
  FreePurchasePositionsBrowse(s);
  return result;
}

int EnterPurchasePositions(int viewMode, int documentKind, int basis) {
  int rc = EditPurchasePositions(viewMode, documentKind, basis);
  if (rc != 0 && rc != 1) return -1;
  if (viewMode == 0 && SumPurchasePositions() != 0) return -1;
  return rc;
}
