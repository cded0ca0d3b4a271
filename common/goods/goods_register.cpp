// The goods register (see goods_register.h).
#include "common/goods/goods_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_browse.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_pages.h"
#include "common/goods/goods_prices.h"
#include "common/goods/goods_record.h"
#include "common/goods/stock_params.h"
#include "common/identifiers.h"
#include "common/tables/options.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_export.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/modules.h"
#include "env/program/rights.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace goods {

namespace {

constexpr unsigned kMsgTitle = 20168;          // "Spis towarów"
constexpr unsigned kMsgUnknownCode = 20127;    // " Niezdefiniowany kod towaru !"
constexpr unsigned kMsgAddGoods = 20039;       // "Czy dopisać towar do spisu?"

// Access rights of the register's items.
enum : int {
  kRightModule = 7000, kRightRegister = 7500,
  kRightAdd = 7510, kRightModify = 7520, kRightModifyItem = 7521, kRightDeleteMenu = 7522,
  kRightMarkdown = 7523, kRightRecalc = 7524, kRightDelete = 7531, kRightMarkers = 7532,
  kRightSeek = 7540, kRightSeekCode = 7541, kRightSeekName = 7542,
  kRightPrint = 7550, kRightGroups = 7551, kRightSheet = 7552, kRightTabu = 7553,
  kRightFilters = 7560, kRightValue = 7570, kRightCollector = 7580, kRightCollectorZero = 7581,
  kRightCollectorUpdate = 7582, kRightCash = 7590,
};
// Runs parallel to kCashTexts, to the letters in DefineMenus and to the setup's cashRoutines. The
// last two rights are not in numeric order: " Usuń " has 7596 and " Opcje " 7595.
constexpr int kCashRights[6] = {7591, 7592, 7593, 7594, 7596, 7595};
const char* const kCashTexts[6] = {" Cennik ", " Raport ", " Zerowanie ", " Weryfikacja ", " Usuń "_cp, " Opcje "};

constexpr int kAltD = 0x2000, kAltM = 0x3200, kAltU = 0x1600;
constexpr int kCtrlZ = 26, kCtrlO = 15;
// Stands for "no marking" while a record is being edited. The table holds 0 instead:
// GoodsModifyLoaded turns 0 into 14 and BeforeGoodsWrite turns it back.
constexpr int kNoMarking = 14;
constexpr int kLastYearBefore2022 = 2021;

// Filled by SetGoodsRegisterSetup. Its list and key routines may be null; the code that uses them
// then falls back to no list or to the default routine.
GoodsRegisterSetup g_setup{};

}  // namespace

// Everything one open register or one add window needs. The controls point into the state's own
// texts, so it must stay at its address until the window is closed. Fields that
// DefineGoodsRegister does not set are expected to start as zero: FreeGoodsRegister tests the
// clipboard pointer even when no clipboard was taken.
struct GoodsRegisterState {
  int32_t menu, modifyMenu, deleteMenu, seekMenu, printMenu, cashMenu, collectorMenu;
  FilterDefinition filters;
  FilterItem filterItems[10];
  ScrollColumn columns[10];
  TextCtrlDefinition panel[48];
  EditCtrlDefinition controls[64];
  TextCtrlDefinition formTexts[64];
  TabuColumn tabu[40];
  TabuColumn exportColumns[40];
  // One raw record of the goods table, allocated only by GoodsRegister. It stays null in the state
  // OfferAddUnknownGoods defines, where GoodsRecordClipboard then does nothing.
  char* clipboard;
  uint8_t clipboardFilled;
  uint8_t fromBrowse;       // the entry is an add of the browse
  uint8_t fromDocument;     // the entry is AddGoodsWithCode's
  uint8_t withMenus;
  // Gross price A as loaded for modification; BeforeGoodsModifyWrite compares the edited price
  // with it.
  double grossBeforeModify;
  CodedTexts texts;         // the popup texts of the coded fields
  InventorySettings inventory;
  double valueSums[8];
};

namespace {

// The state that the hooks and key routines work on, as their signatures have no room for it.
// GoodsRegister and AddGoodsWithCode set it and put the previous one back, so an add window can
// open while a register is running.
GoodsRegisterState* g_state = nullptr;

int Year() { return MainOptions.workingYear; }
bool Markings() { return g_setup.goodsMarkings == 'T'; }
DbfTable* Table() { return GoodsBinding.table; }

// ---- coded fields ------------------------------------------------------------------------

const CodedFields kCoded{Gp(kVzt), Gp(kVzs), Gp(kVst), Gp(kVss), Gp(kRe2), Gp(kNas), Gp(kTyz),
                         Gp(kTyk), Gp(kCva), Gp(kTyp), Gp(kRyt), Gp(kRty), Gp(kRys), GoodsRateOfKind};

int CodeOf(int field) { return f4int(G(field)); }
// The flat rate code is kept in RYT for working years up to 2021 and in RTY from 2022 on, so the
// panel has to choose the field by year.
int FlatRateField() { return Year() > kLastYearBefore2022 ? kRty : kRyt; }
PickList GtuList() { return g_setup.gtuList ? g_setup.gtuList(Year()) : nullptr; }
PickList FlatRateList() { return g_setup.flatRateList ? g_setup.flatRateList(Year()) : nullptr; }

// The goods' coded fields are the current ones while the state's entry runs.
void RefreshGoodsPopupTexts(GoodsRegisterState* s) {
  // The popup routines work on whichever coded fields were named last, so the goods' set is chosen
  // before the texts are rebuilt from the codes in the record.
  UseCodedFields(&kCoded, &s->texts);
  RefreshCodedTexts();
}

// ---- the code field and the clipboard ---------------------------------------------------

int ValidUniqueGoodsCode(EntryField*) {
  BrowseDefinition* b = CurrentBrowse();
  // An add from a document is never a modification, even if the browse beneath it is modifying a
  // record. A code already taken returns a nonzero key, which refuses the entry.
  bool modifying = b && b->modifying && !g_state->fromDocument;
  return CodeTaken(Table(), GoodsBinding.tags[kTagCode], G(kKod), modifying) ? kKeyUp : 0;
}

int GoodsCodeKey(EntryField*, char* buffer, long) {
  GoodsRegisterState* s = g_state;
  BrowseDefinition* b = CurrentBrowse();
  // Pasting is offered only during an add of the browse and only once something has been copied;
  // it would overwrite the record in any other entry.
  bool adding = s->fromBrowse && !s->fromDocument && b && !b->modifying;
  bool offer = adding && s->clipboardFilled;
  if (offer) set_fun_help("Ctrl+O", "Schowek-odczyt", 9);
  Environment* env = EnvCurrent();
  uint8_t flag = env->keyboardFlag;
  env->keyboardFlag = 1;
  int key = g4char();
  env->keyboardFlag = flag;
  if (key == kCtrlO && offer) {
    // The paste replaces the whole record buffer. The code field being edited has its own copy in
    // the edit buffer, so that is refilled by hand, and the coded texts are rebuilt before the
    // redraw. The -1 tells the caller that the key is used up.
    GoodsRecordClipboard(s, 'O', false);
    std::memcpy(buffer, f4ptr(G(kKod)), f4len(G(kKod)));
    RefreshGoodsPopupTexts(s);
    EntryShowEditBuffer();
    RedrawInputFields();
    return -1;
  }
  if (offer && (WigetCtrlKey(key) || key == kKeyEsc)) remove_fun_help("Ctrl+O");
  return key;
}

// ---- hooks --------------------------------------------------------------------------------

int NewGoodsDefaults() {
  // Starting values of a new record, used by the browse and by AddGoodsWithCode. The quantity
  // starts at 1 in the register but at 0 when the item is added from a document. The popup texts
  // come last, because they are made from the codes assigned here.
  GoodsRegisterState* s = g_state;
  double basic = VatRateOfKind(kVatBasic);
  f4assign_double(G(kIlo), s->fromDocument ? 0 : 1);
  f4assign_int(G(kDzi), 1);
  f4assign_int(G(kVzt), kVatBasic);
  f4assign_double(G(kVzs), basic);
  f4assign_int(G(kVst), kVatBasic);
  f4assign_double(G(kVss), basic);
  f4assign_int(G(kRyt), 3);
  f4assign_int(G(kRty), 1);
  f4assign_double(G(kRys), 3.0);
  for (int f : {kNas, kTyz, kTyk, kTyp}) f4assign_char(G(f), '1');
  // With prices not taken from margins the three margins start at 0, in step with their controls
  // being disabled in DefineEntry.
  bool margins = StockParams.priceFromMargin != 'N';
  f4assign_double(G(kMra), margins ? StockParams.marginA : 0);
  f4assign_double(G(kMrb), margins ? StockParams.marginB : 0);
  f4assign_double(G(kMrc), margins ? StockParams.marginC : 0);
  f4assign_char(G(kTrc), 'T');
  f4assign_char(G(kBut), 'N');
  f4assign_char(G(kCva), '1');
  f4assign_char(G(kSta), 'A');
  // With the option on, a new item counts as changed and starts out marked.
  f4assign_char(G(kZna), StockParams.markOnChange == 'T' ? kMarker : ' ');
  f4assign_int(G(kRe2), StockParams.defaultGoodsMark);
  RefreshGoodsPopupTexts(s);
  return 0;
}

void BeforeGoodsWrite() {
  // The marking shown as 14 in the form goes into the table as 0, so both the append and the
  // modification pass through here.
  if (CodeOf(kRe2) == kNoMarking) f4assign_int(G(kRe2), 0);
}

// Under the lock of the append: the code is checked once more, so that two
// stations adding the same code meanwhile do not both store it.
int BeforeGoodsAppend(int) {
  BeforeGoodsWrite();
  return CodeTaken(Table(), GoodsBinding.tags[kTagCode], G(kKod), false) ? 1 : 0;
}

int AfterGoodsAdded() {
  // Each added record becomes the clipboard content without a beep, so Ctrl+O can offer it as the
  // pattern for the next add.
  GoodsRecordClipboard(g_state, 'Z', true);
  return 0;
}

void GoodsModifyLoaded() {
  // Remembered under the lock, from the record as it is stored now.
  g_state->grossBeforeModify = f4double(G(kCsb));
  // The counterpart of BeforeGoodsWrite: a stored 0 becomes 14 so that the form has a code to
  // show. It alters the record buffer, which is why PreviewGoods has to undo it.
  if (CodeOf(kRe2) == 0) f4assign_int(G(kRe2), kNoMarking);
  RefreshGoodsPopupTexts(g_state);
}

int BeforeGoodsModifyWrite() {
  // Four places are compared, so 12.30 and 12.30001 count as the same price. Only gross price A is
  // watched, as in the markdown.
  if (StockParams.markOnChange == 'T' && ROUND(f4double(G(kCsb)), 4) != ROUND(g_state->grossBeforeModify, 4))
    f4assign_char(G(kZna), kMarker);
  BeforeGoodsWrite();
  return 0;
}

void ClearGtuLabelRow() {
  // The painted entry page carries the label of the marking field, so without markings the first
  // 70 columns of row 8 are blanked. It has to run after the page is painted.
  if (!Markings()) w4repeat(8, 0, ' ', 70);
}

// ---- list keys --------------------------------------------------------------------------

int ChangePointed(void (*change)(int), int value) {
  // Needs the right to the modify menu as well as the right to its item, the same pair a user
  // passes on the way through the menu.
  return ChangeListedRecord(Table(), {kRightModify, kRightModifyItem}, change, value);
}
bool Allowed(std::initializer_list<int> rights) { return AllowedRights(rights); }

// This and the next two fit the field helpers to the void (*)(int) shape that ChangePointed and
// ChooseMarking pass on; the toggles ignore the value.
void ToggleMarker(int) { ToggleMarkerField(G(kZna)); }
void ToggleStatus(int) { ToggleStatusField(G(kSta)); }
void StoreMarking(int chosen) { StoreMarkingField(G(kRe2), chosen); }

int ChooseMarking() {
  return ChooseListedMarking(Table(), {kRightModify, kRightModifyItem}, G(kRe2), GtuList(), StoreMarking);
}

int PreviewGoods() {
  BrowseDefinition* b = CurrentBrowse();
  int window = w4select(-1);
  // Brings the record into its form shape, with marking 0 shown as 14. Clearing the changed flag
  // right after keeps that display value from being written to the table.
  GoodsModifyLoaded();
  d4changed(Table(), 0);
  DefineEditModifyWindow(b);
  if (b->formWindow < 0) return 1;
  w4activate(b->formWindow);
  wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  ClearGtuLabelRow();
  g4char();
  w4deactivate(b->formWindow);
  w4close(b->formWindow);
  b->formWindow = -1;
  // Goes to the same record again, so the buffer holds the stored values and not the ones prepared
  // for display.
  d4go(Table(), d4recno(Table()));
  w4select(window);
  return 1;
}

}  // namespace

// Default key routine of the purchase VAT kind, as the next one is of the sale kind; DefineEntry
// uses them when the setup names none of its own.
int PickPurchaseVatKindKey(EntryField* f, char* buffer, long v) { return CodedPurchaseKindKey(f, buffer, v); }
int PickSaleVatKindKey(EntryField* f, char* buffer, long v) { return CodedSaleKindKey(f, buffer, v); }

int GoodsBrowseKeys(int key) {
  BrowseDefinition* b = CurrentBrowse();
  // F8 is a list key only with markings switched on; otherwise it falls through to hot_keys like
  // any other key. The four keys need a record to act on, so an empty list gives its warning and
  // ends there.
  bool listKey = key == kKeyF2 || key == kKeyF6 || key == kKeyF7 || (key == kKeyF8 && Markings());
  if (listKey) {
    if (!b || EmptyBrowseWarning(b) != 0) return 1;
    switch (key) {
      case kKeyF2: return PreviewGoods();
      case kKeyF6: return ChangePointed(ToggleMarker, 0);
      case kKeyF7: return ChangePointed(ToggleStatus, 0);
      case kKeyF8: return ChooseMarking();
    }
  }
  if (key == kCtrlZ) {
    // Copying from an empty list is skipped, but the key still counts as handled.
    if (b && !b->empty) GoodsRecordClipboard(g_state, 'Z', false);
    return 1;
  }
  // The hot keys ask every right on the menu's way to their item.
  if (key == kAltM && !Allowed({kRightModify})) return 1;
  // Deleting sits two menus deep, so both the modify and the delete menu rights are asked here;
  // the item's own right goes to hot_keys below.
  if ((key == kKeyDel || key == kAltU) && !Allowed({kRightModify, kRightDeleteMenu})) return 1;
  return hot_keys(key, 0, kRightAdd, 0, kRightModifyItem, 1, kRightDelete, G(kInf));
}

// 'Z' copies the current record into the clipboard and 'O' copies it back over the record buffer.
// Whole records are moved, so every field comes along, the code included. 'O' does nothing until a
// first 'Z' has filled the clipboard.
void GoodsRecordClipboard(GoodsRegisterState* s, char operation, bool silent) {
  if (!s || !s->clipboard) return;
  DbfTable* t = Table();
  uint32_t width = d4record_width(t);
  if (operation == 'Z') {
    s->clipboardFilled = 1;
    std::memcpy(s->clipboard, d4record(t), width);
    if (!silent) write_beep();
  } else if (operation == 'O' && s->clipboardFilled) {
    std::memcpy(d4record(t), s->clipboard, width);
    // The bytes were copied behind the table's back, so the record is flagged as changed by hand;
    // otherwise it would not be seen as needing a write.
    d4changed(t, 1);
    write_beep();
  }
}

namespace {

// ---- menu items ---------------------------------------------------------------------------

int Redraw(int32_t start) { return RedrawBrowse(start); }

int FiltersItem(int) {
  OpenFiltersWindow(&g_state->filters);
  return Redraw(0);
}

int ExportGoodsList(int) {
  GoodsRegisterState* s = g_state;
  // The filters window accepted ("Zapamiętaj") starts the export.
  OpenFiltersWindow(&s->filters);
  if (s->filters.stored) {
    TableScan scan{};
    // The scan gets the register's own filters, so the export file holds the records those filters
    // let through.
    x4init(&scan, Table(), FilterRoutine, reinterpret_cast<intptr_t>(&s->filters));
    ustaw_export(s->exportColumns, &scan, Table(), "ExSpis.DBF");
  }
  return Redraw(0);
}

int TabuItem(int) { return browse_drukuj(0); }

int Markdown(int p) { return GoodsMarkdownItem(p); }
int Recalc(int p) { return RecalcGoodsItem(p); }
int Delete(int) { return browse_skasuj(1); }
int Value(int p) { return InventoryValueItem(p); }

// ---- the definition ----------------------------------------------------------------------

int MinimumTest(DbfField*, DbfTable*) { return AtOrBelowMinimumFilter(); }
int ActiveTest(DbfField* f, DbfTable*) { return f4char(f) == 'A' ? 45 : 40; }
int InactiveTest(DbfField* f, DbfTable*) { return f4char(f) == 'N' ? 45 : 40; }

void DefineGoodsFilters(GoodsRegisterState* s) {
  // The Define calls below name no target and fill the array that was reset last, so the reset has
  // to come first. With markings eight of the ten items are used, without them seven.
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  DefineCodeFilter(G(kKod), "kod towaru.......");
  DefineFilter(G(kIlo), "ilość = 0........"_cp, "ilość=0"_cp, kFilterMark, 0, kMarkZero << 8);
  DefineFilter(G(kIlo), "ilość <> 0......."_cp, "ilość<>0"_cp, kFilterMark, 0, kMarkNotZero << 8);
  DefineMarkerFilter(G(kZna), "znacznik.........");
  // Where a filter needs its own test, the result is checked first, as the routine is hung on the
  // item that was just defined.
  if (FilterItem* f = DefineFilter(G(kIlm), "ilość <= minim..."_cp, "minimum", kFilterMark, 0, kMarkStarts << 8))
    f->test.mark = MinimumTest;
  if (FilterItem* f = DefineFilter(G(kSta), "towar aktywny....", "aktywne", kFilterMark, 0, (kMarkStarts << 8) | 'A'))
    f->test.mark = ActiveTest;
  if (FilterItem* f = DefineFilter(G(kSta), "towar nieaktywny.", "nieaktywne", kFilterMark, 0, (kMarkStarts << 8) | 'N'))
    f->test.mark = InactiveTest;
  if (Markings()) DefineMarkingFilter(G(kRe2), "oznaczenie.......");
  s->filters.off = 1;
}

void PriceCell(ScrollCell* cell) { PriceCellOfWidth(cell, 11); }

// A column of its own width: the list fits 80 columns.
ScrollColumn* Narrow(ScrollColumn* c, int width) {
  // Accepts null and returns its argument, so it can wrap a definition. The width is held in eight
  // signed bits and therefore must not exceed 127.
  if (c) {
    c->width = static_cast<int8_t>(width);
    c->flags |= kScrollFixedWidth;
  }
  return c;
}

void DefineColumns(GoodsRegisterState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineMarkerColumns(Gp(kZna), Gp(kSta), Gp(kRe2), Markings());
  DefineScrollColumn(Gp(kKod), 0, "kod")->tag = &GoodsBinding.tags[kTagCode];
  // The name gives up three characters, 19 down to 16, when the marking is shown as well. The tag
  // ties the column to the index by name.
  Narrow(DefineScrollColumn(Gp(kNa1), 0, "nazwa"), Markings() ? 16 : 19)->tag = &GoodsBinding.tags[kTagName];
  DefineScrollColumn(Gp(kIlo), 0, "ilość"_cp);
  Narrow(DefineScrollColumn(Gp(kCzn), 0, "cena zakup"), 11)->cell = PriceCell;
  Narrow(DefineScrollColumn(Gp(kCsn), 0, "cena sprz A"), 11)->cell = PriceCell;
}

void DefinePanel(GoodsRegisterState* s) {
  ResetTextCtrlDefinition(s->panel, sizeof s->panel);
  for (int i = 0; i < 6; ++i) DefineTextCtrl(i, 0, Gp(kNa1 + i), 0);
  DefineTextCtrl(0, 53, Gp(kIlo), 0);
  DefineTextCtrl(1, 53, Gp(kIlm), 0);
  DefineTextCtrl(2, 53, Gp(kJed), 0);
  DefineTextCtrl(3, 53, Gp(kKwu), 0);
  // The year picks both the field and its list of texts, so the two always belong together.
  DefineTextCtrl(4, 57, Gp(FlatRateField()), 0)->valueTexts = FlatRateList();
  DefineTextCtrl(6, 16, Gp(kVzt), 0)->valueTexts = VatRateKindList();
  DefineTextCtrl(6, 36, Gp(kVzs), 0);
  DefineTextCtrl(6, 50, Gp(kVst), 0)->valueTexts = VatRateKindList();
  DefineTextCtrl(6, 72, Gp(kVss), 0);
  // One row for each price line and one column for each amount; -1 leaves the cell empty, since
  // the purchase price has no margin. For r = 2 and c = 1 the cell is CBN, placed at row 10,
  // column 18.
  const int rows[4][5] = {{-1, kCzn, kCzb, kWzn, kWzb},
                          {kMra, kCsn, kCsb, kWsn, kWsb},
                          {kMrb, kCbn, kCbb, kWbn, kWbb},
                          {kMrc, kCcn, kCcb, kWcn, kWcb}};
  const int cols[5] = {11, 18, 31, 44, 56};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      if (rows[r][c] >= 0) DefineTextCtrl(8 + r, cols[c], Gp(rows[r][c]), 0);
  DefineTextCtrl(12, 6, Gp(kUwa), 0);
}

// Defines the controls of the entry window, shared by the browse and AddGoodsWithCode. The order
// of the calls is the order of the fields. Amounts that follow from others, such as the stock
// values, are shown disabled, because the validators compute them.
void DefineEntry(GoodsRegisterState* s) {
  const bool margins = StockParams.priceFromMargin != 'N';
  ResetEditCtrlDefinition(s->controls, sizeof s->controls);
  EditCtrlDefinition* e = DefineEditCtrl(0, 7, Gp(kKod), kEditField | kEditUpper);
  e->call = GoodsCodeKey;
  e->valid = ValidUniqueGoodsCode;
  for (int i = 0; i < 6; ++i) DefineEditCtrl(1 + i, 7, Gp(kNa1 + i), kEditField);
  // The department cannot be edited when the environment's cash register model is 1.
  e = DefineEditCtrl(0, 53, Gp(kDzi), kEditField | (EnvCurrent()->cashRegisterModel == 1 ? kEditDisabled : 0u));
  e->picture = "99";
  DefineEditCtrl(1, 61, Gp(kKwu), kEditField);
  DefineEditCtrl(2, 61, Gp(kJed), kEditField);
  DefineEditCtrl(3, 61, Gp(kIlo), kEditField)->valid = QuantityChanged;
  DefineEditCtrl(4, 61, Gp(kIlm), kEditField);
  // Key routines from the setup take precedence over the defaults. The change routines are fixed,
  // so a new VAT kind always leads to recalculated prices.
  DefineVatKindControls(&s->texts, Gp(kVzs), Gp(kVss),
                        g_setup.purchaseKindKey ? g_setup.purchaseKindKey : PickPurchaseVatKindKey,
                        PurchaseVatKindChanged, g_setup.saleKindKey ? g_setup.saleKindKey : PickSaleVatKindKey,
                        SaleVatKindChanged, Markings());
  e = DefineEditCtrl(10, 18, Gp(kCzn), kEditField);
  e->call = PurchasePriceRecalcKey;
  e->valid = ValidPurchaseNet;
  DefineEditCtrl(10, 31, Gp(kCzb), kEditField)->valid = ValidPurchaseGross;
  DefineEditCtrl(10, 44, Gp(kWzn), kEditField | kEditDisabled);
  DefineEditCtrl(10, 56, Gp(kWzb), kEditField | kEditDisabled);
  e = DefineEditCtrl(10, 68, Gp(kKoz), kEditField);
  e->picture = "999-9999";
  DefineEditCtrl(14, 26, Gp(kTrc), kEditField | kEditUpper)->call = wybierz_tak_nie;
  const int margin[3] = {kMra, kMrb, kMrc}, net[3] = {kCsn, kCbn, kCcn}, gross[3] = {kCsb, kCbb, kCcb};
  const int vnet[3] = {kWsn, kWbn, kWcn}, vgross[3] = {kWsb, kWbb, kWcb};
  const EntryValidRoutine nets[3] = {ValidSaleNetA, ValidSaleNetB, ValidSaleNetC};
  const EntryValidRoutine grosses[3] = {ValidSaleGrossA, ValidSaleGrossB, ValidSaleGrossC};
  // Rows 11 to 13 hold prices A, B and C. The call value is the PriceLetter that
  // PriceFieldRecalcKey expects, and margin, net and gross must follow one another, as F7 confirms
  // three fields in a row.
  for (int l = 0; l < 3; ++l) {
    e = DefineEditCtrl(11 + l, 11, Gp(margin[l]), kEditField | (margins ? 0u : static_cast<uint32_t>(kEditDisabled)));
    e->call = PriceFieldRecalcKey;
    e->callValue = l;
    DefineEditCtrl(11 + l, 18, Gp(net[l]), kEditField)->valid = nets[l];
    DefineEditCtrl(11 + l, 31, Gp(gross[l]), kEditField)->valid = grosses[l];
    DefineEditCtrl(11 + l, 44, Gp(vnet[l]), kEditField | kEditDisabled);
    DefineEditCtrl(11 + l, 56, Gp(vgross[l]), kEditField | kEditDisabled);
    // Only the row of price A has this field; the purchase row has KOZ in the same column.
    if (l == 0) DefineEditCtrl(11, 68, Gp(kKos), kEditField)->picture = "999-9999";
  }
  // This and the following coded fields show a text from the state instead of a table field. The
  // text is derived from the code in the record, which is why RefreshGoodsPopupTexts has to run
  // whenever a record is loaded, pasted or given its defaults.
  DefineEditCtrl(15, 15, s->texts.nas, kEditTextInPlace)->call = CodedSaleUseKey;
  DefineEditCtrl(15, 63, s->texts.cva, kEditTextInPlace)->call = CodedDeductionKey;
  DefineEditCtrl(16, 15, s->texts.tyz, kEditTextInPlace)->call = CodedPurchaseTypeKey;
  DefineEditCtrl(16, 63, s->texts.typ, kEditTextInPlace)->call = CodedRevenueTypeKey;
  DefineEditCtrl(17, 15, s->texts.tyk, kEditTextInPlace)->call = CodedCostKindKey;
  DefineEditCtrl(18, 19, s->texts.flat, kEditTextInPlace)->call = CodedFlatRateKey;
  DefineEditCtrl(19, 7, Gp(kUwa), kEditField);

  // The form window paints the values from text controls.
  DefineFormTexts(s->formTexts, sizeof s->formTexts, s->controls);
}

void DefineTabu(GoodsRegisterState* s) {
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  // A column as the table below lists it. The flag `value` marks the stock value columns, which
  // are defined with 12 in place of 4.
  struct Col {
    const char* name;
    const char* description;
    int field;
    bool value;
  };
  const Col tabu[] = {
      {"kod", nullptr, kKod, false}, {"dział"_cp, nullptr, kDzi, false}, {"nazwa", nullptr, kNa1, false},
      {" cd ", nullptr, kNa2, false}, {" cd ", nullptr, kNa3, false}, {" cd ", nullptr, kNa4, false},
      {" cd ", nullptr, kNa5, false}, {" cd ", nullptr, kNa6, false}, {"ilość"_cp, nullptr, kIlo, false},
      {"KWiU", nullptr, kKwu, false}, {" jm ", nullptr, kJed, false}, {"cena zakup", "netto", kCzn, false},
      {"VAT [%]", nullptr, kVzs, false}, {"cena zakup", "brutto", kCzb, false},
      {"wart.zakup", "netto", kWzn, true}, {"wart.zakup", "brutto", kWzb, true}, {"marża A"_cp, nullptr, kMra, false},
      {"cena sprz A", "netto", kCsn, false}, {"VAT [%]", nullptr, kVss, false}, {"cena sprz A", "brutto", kCsb, false},
      {"wart.sprz A", "netto", kWsn, true}, {"wart.sprz A", "brutto", kWsb, true},
      {"marża B"_cp, nullptr, kMrb, false}, {"cena sprz B", "netto", kCbn, false},
      {"cena sprz B", "brutto", kCbb, false}, {"marża C"_cp, nullptr, kMrc, false},
      {"cena sprz C", "netto", kCcn, false}, {"cena sprz C", "brutto", kCcb, false}, {"uwagi", nullptr, kUwa, false},
  };
  int group = 0;
  // The counter rises with each column, so every column gets a group number of its own, from 1 to
  // 29.
  for (const Col& c : tabu) DefineTabuColumn(c.name, c.description, Gp(c.field), c.value ? 12 : 4, ++group);

  ResetTabuDefinition(s->exportColumns, sizeof s->exportColumns);
  // The export names each column in full where the printed list shortens it, and includes the
  // stock values for price A. Its columns are all defined with 4, and their numbering starts again
  // at 1.
  const Col exported[] = {
      {"kod", nullptr, kKod, false}, {"dział"_cp, nullptr, kDzi, false}, {"nazwa", nullptr, kNa1, false},
      {"nazwa", nullptr, kNa2, false}, {"nazwa", nullptr, kNa3, false}, {"nazwa", nullptr, kNa4, false},
      {"nazwa", nullptr, kNa5, false}, {"nazwa", nullptr, kNa6, false}, {"KWiU", nullptr, kKwu, false},
      {" jm ", nullptr, kJed, false}, {"ilość"_cp, nullptr, kIlo, false}, {"cena zakupu netto", nullptr, kCzn, false},
      {"wartość zakupu netto"_cp, nullptr, kWzn, false}, {"cena zakupu brutto", nullptr, kCzb, false},
      {"wartość zakupu brutto"_cp, nullptr, kWzb, false}, {"stawka VAT zakupu", nullptr, kVzs, false},
      {"marża A"_cp, nullptr, kMra, false}, {"cena netto A", "CAN", kCsn, false},
      {"wartość netto wg ceny A"_cp, "WAN", kWsn, false}, {"cena brutto A", "CAB", kCsb, false},
      {"wartość brutto wg ceny A"_cp, "WAB", kWsb, false}, {"marża B"_cp, nullptr, kMrb, false},
      {"cena netto B", nullptr, kCbn, false}, {"cena brutto B", nullptr, kCbb, false},
      {"marża C"_cp, nullptr, kMrc, false}, {"cena netto C", nullptr, kCcn, false},
      {"cena brutto C", nullptr, kCcb, false}, {"stawka VAT sprzedaży"_cp, nullptr, kVss, false},
      {"uwagi", nullptr, kUwa, false},
  };
  group = 0;
  for (const Col& c : exported) DefineTabuColumn(c.name, c.description, Gp(c.field), 4, ++group);
}

// All the cash routines or none: one null entry leaves out the whole submenu, so no item can end
// up without an action.
bool CashSubmenu() {
  for (MenuAction a : g_setup.cashRoutines)
    if (!a) return false;
  return true;
}
bool CollectorSubmenu() { return g_setup.collectorRoutines[0] && g_setup.collectorRoutines[1]; }

// Submenus are built before the menus that lead to them. A parent item keeps the address of its
// submenu's handle, which therefore lives in the state. The window selected on entry is selected
// again at the end.
void DefineMenus(GoodsRegisterState* s) {
  int desk = w4select(-1);
  s->deleteMenu = DefineItemsMenu({{" Pozycje ", kRightDelete, 'p', 0, Delete, nullptr},
                                    {" Znacznik ", kRightMarkers, 'z', 0, ClearGoodsMarkers, nullptr}});
  s->modifyMenu = DefineItemsMenu({{" Pozycje ", kRightModifyItem, 'p', 0, browse_modyfikuj, nullptr},
                                    {" Usuń "_cp, kRightDeleteMenu, 'u', 0, nullptr, &s->deleteMenu},
                                    {" Przecena ", kRightMarkdown, 'c', 0, Markdown, nullptr},
                                    {" Przelicz ", kRightRecalc, 'l', 0, Recalc, nullptr}});
  // The numbers 1, 2 and 3 reach SeekGoodsItem as its kind: code, name and marker.
  s->seekMenu = DefineItemsMenu({{" Kod ", kRightSeekCode, 'k', 1, SeekGoodsItem, nullptr},
                                  {" Nazwa ", kRightSeekName, 'n', 2, SeekGoodsItem, nullptr},
                                  {" Znacznik ", kRightMarkers, 'z', 3, SeekGoodsItem, nullptr}});
  s->printMenu = DefineItemsMenu({{" Grupy ", kRightGroups, 'g', 1, GoodsPrintItem, nullptr},
                                   {" Tabulogram ", kRightTabu, 't', 0, TabuItem, nullptr},
                                   {" Spis ", kRightSheet, 's', 2, GoodsPrintItem, nullptr}});
  // Stays -1 when the setup lacks the routines. The main menu reads that as its sign to disable "
  // Kasa ", so it can be defined only after this block; " Kolektor " works the same way.
  s->cashMenu = -1;
  if (CashSubmenu()) {
    s->cashMenu = DefineMenuWindow();
    w4select(s->cashMenu);
    const char letters[6] = {'c', 'r', 'z', 'w', 'u', 'o'};
    for (int i = 0; i < 6; ++i)
      MenuDefineItem(kCashTexts[i], kCashRights[i], letters[i], 0, g_setup.cashRoutines[i],
                     nullptr);
  }
  s->collectorMenu = -1;
  if (CollectorSubmenu()) {
    s->collectorMenu =
        DefineItemsMenu({{" Zerowanie ", kRightCollectorZero, 'z', 0, g_setup.collectorRoutines[0], nullptr},
                         {" Aktualizacja ", kRightCollectorUpdate, 'a', 0, g_setup.collectorRoutines[1], nullptr}});
  }
  s->menu = DefineItemsMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz, nullptr},
                              {" Modyfikuj ", kRightModify, 'm', 0, nullptr, &s->modifyMenu},
                              {" Szukaj ", kRightSeek, 's', 0, nullptr, &s->seekMenu},
                              {" Drukuj ", kRightPrint, 'r', 0, nullptr, &s->printMenu},
                              {" Filtry ", kRightFilters, 'f', 0, FiltersItem, nullptr},
                              {" Kasa ", kRightCash, 'k', 0, nullptr, &s->cashMenu, s->cashMenu < 0},
                              {" Kolektor ", kRightCollector, 'l', 0, nullptr, &s->collectorMenu,
                               s->collectorMenu < 0},
                              {" Suma ", kRightValue, 'u', 0, Value, nullptr},
                              {" Export ", kRightValue, 'e', 0, ExportGoodsList, nullptr}});
  w4select(desk);
}

void CloseMenus(GoodsRegisterState* s) {
  for (int32_t* w : {&s->menu, &s->modifyMenu, &s->deleteMenu, &s->seekMenu, &s->printMenu, &s->cashMenu,
                     &s->collectorMenu}) {
    // Handles below 0 were never opened. Each one is reset to -1 after closing, so a second call
    // closes nothing twice.
    if (*w >= 0) w4close(*w);
    *w = -1;
  }
}

void HelpLine() {
  add_help_line();
  set_fun_help("F2", "Podgląd"_cp, 1);
  set_fun_help("F6", "Znacznik", 2);
  set_fun_help("F7", "Status", 3);
  // Shown under the same condition that makes GoodsBrowseKeys react to F8.
  if (Markings()) set_fun_help("F8", "Oznaczenie", 4);
  set_fun_help("Ctrl+Z", "Schowek-zapis", 5);
}

// Runs the browse over the state; the browse's result.
int RunBrowse(GoodsRegisterState* s) {
  DbfTable* t = Table();
  // The list starts in code order, and the browse below is given the same tag.
  d4tag_select(t, GoodsBinding.tags[kTagCode]);
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, GoodsBinding.tags[kTagCode], s->columns, s->menu) != 0) return -1;
  // Hands the browse its entry form and the hooks around it: defaults for a new record, the code
  // check before an append, and the loading and writing steps of a modification.
  SetRegisterEntry(b, {MSGID(kMsgTitle), s->controls, s->formTexts, GoodsEntryPage, kEntryPageLines, ClearGtuLabelRow,
                       s->tabu, G(kInf), NewGoodsDefaults, BeforeGoodsAppend, GoodsModifyLoaded,
                       BeforeGoodsModifyWrite, GoodsBrowseKeys, &s->filters});
  b->textControls = s->panel;
  b->textPage = GoodsPanelPage;
  b->textPageLines = kPanelPageLines;
  b->afterAdd = AfterGoodsAdded;
  // Set only while the browse runs, so that GoodsCodeKey offers the clipboard to its adds alone.
  // The result is read before free_browse releases the definition.
  s->fromBrowse = 1;
  zrob_browse(kPanelPageLines + 2, kEntryPageLines, 0);
  int result = b->result;
  s->fromBrowse = 0;
  free_browse(&b);
  return result;
}

}  // namespace

void SetGoodsRegisterSetup(const GoodsRegisterSetup& setup) { g_setup = setup; }
const GoodsRegisterSetup& CurrentGoodsRegisterSetup() { return g_setup; }
GoodsRegisterState* OpenGoodsRegisterState() { return g_state; }
InventorySettings* RegisterInventorySettings() { return g_state ? &g_state->inventory : nullptr; }

int DefineGoodsRegister(GoodsRegisterState** out, int withMenus) {
  *out = nullptr;
  auto* s = static_cast<GoodsRegisterState*>(take_mem(sizeof(GoodsRegisterState)));
  if (!s) return -1;
  // Zero would pass for an open window in CloseMenus, so all handles become -1 before anything is
  // defined.
  for (int32_t* w : {&s->menu, &s->modifyMenu, &s->deleteMenu, &s->seekMenu, &s->printMenu, &s->cashMenu,
                     &s->collectorMenu})
    *w = -1;
  s->withMenus = static_cast<uint8_t>(withMenus ? 1 : 0);
  // The menus, columns, filters and print tables serve the list alone; an add window needs just
  // the entry controls, which are defined in both cases.
  if (withMenus) {
    DefineGoodsFilters(s);
    DefineColumns(s);
    DefinePanel(s);
    DefineTabu(s);
    DefineMenus(s);
  }
  DefineEntry(s);
  *out = s;
  return 0;
}

// Takes the same withMenus value as the definition did, because filters and menus exist only in a
// state defined with them. An already empty pointer is accepted.
void FreeGoodsRegister(GoodsRegisterState** state, int withMenus) {
  GoodsRegisterState* s = *state;
  if (!s) return;
  if (withMenus) {
    FreeFilters(&s->filters);
    CloseMenus(s);
  }
  if (s->clipboard) free_mem(&s->clipboard);
  // Keeps the hooks from reaching a released state; a caller that had a previous state restores it
  // afterwards.
  if (g_state == s) g_state = nullptr;
  free_mem(state);
}

int GoodsRegister() {
  if (!Table()) return -1;
  // Kept so that a register opened on top of another gives its state back. The restore has to
  // follow FreeGoodsRegister, which sets g_state to null.
  GoodsRegisterState* previous = g_state;
  GoodsRegisterState* s = nullptr;
  if (DefineGoodsRegister(&s, 1) != 0) return -1;
  // Holds one full record. Without it the register does not open, and the state defined so far is
  // released.
  s->clipboard = static_cast<char*>(take_mem(d4record_width(Table()) + 1));
  if (!s->clipboard) {
    FreeGoodsRegister(&s, 1);
    return -1;
  }
  g_state = s;
  int desk = w4select(-1);
  HelpLine();
  int result = RunBrowse(s);
  remove_help_line();
  FreeGoodsRegister(&s, 1);
  g_state = previous;
  w4select(desk);
  return result;
}

int GoodsRegisterHotKey() { return RunRegisterFromHotKey(kRightModule, kRightRegister, GoodsRegister, true); }

// Opens the entry window for one new item outside the list. Once the table and the state are
// there, -1 comes only from a failed append; leaving the window without saving also returns 1, and
// the caller finds out by seeking the code.
int AddGoodsWithCode(GoodsRegisterState* s, const char* code) {
  DbfTable* t = Table();
  if (!t || !s) return -1;
  GoodsRegisterState* previous = g_state;
  g_state = s;
  // Makes the hooks treat this as an add from a document: quantity 0, no clipboard offer and a
  // code check that ignores the browse.
  s->fromDocument = 1;
  int remembered = w4select(-1);
  int32_t before = d4recno(t);
  int result = 1;
  int w = DefineAutoModyfikacjaWindow(3, 0, 25, 80, nullptr);
  if (w >= 0) {
    w4activate(w);
    PaintGoodsPage(GoodsEntryPage, kAddEntryPageLines);
    ClearGtuLabelRow();
    // Blanks the record buffer for the new item. The changed flag is cleared at once, so the blank
    // is not written over the record the table stands on.
    d4blank(t);
    d4changed(t, 0);
    NewGoodsDefaults();
    // The code goes in after the defaults and is limited to the length of its field.
    FldCopyStringEx(G(kKod), code, static_cast<int>(f4len(G(kKod))));
    add_help_line();
    set_fun_help("F2", "Zapisz", 2);
    int rc = build_get_struct(0, s->controls, 112);
    remove_help_line();
    if (rc == 0) {
      // INF is filled before the append, so it is stored with the record. The append then checks
      // the code again through BeforeGoodsAppend.
      set_pass_inf(0, G(kInf));
      if (lock_and_append(t, BeforeGoodsAppend, nullptr) != 0) result = -1;
    }
    // Whatever is left in the buffer, after a cancelled entry too, must not be written when the
    // table moves back below.
    d4changed(t, 0);
    w4deactivate(w);
    w4close(w);
  }
  if (result == 1 && before > 0 && d4reccount(t) >= before) {
    // The caller seeks the code again; the table stands where it stood.
    d4go(t, before);
  }
  s->fromDocument = 0;
  g_state = previous;
  w4select(remembered);
  return result;
}

int OfferAddUnknownGoods(const char* code) {
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgUnknownCode), MSGID(kMsgAddGoods), nullptr) == kKeyEsc)
    return -1;
  // Adding an item is the add right's, wherever the entry comes from.
  if (!pass_tab_test_and_inform(kRightAdd)) return -1;
  Environment* env = EnvCurrent();
  int window = w4select(-1);
  // The dialog moves the cursor and changes the last key. Both are put back, so the field that
  // asked carries on as if nothing had come between.
  int row = env->cursorRow, col = env->cursorCol, lastKey = env->lastKey;
  GoodsRegisterState* s = nullptr;
  int result = -1;
  // Defined without menus, and released with the same 0. If the memory is not had, the result
  // stays -1, as for a refused question.
  if (DefineGoodsRegister(&s, 0) == 0) {
    result = AddGoodsWithCode(s, code);
    FreeGoodsRegister(&s, 0);
  }
  env->cursorRow = row;
  env->cursorCol = col;
  env->lastKey = lastKey;
  w4select(window);
  return result;
}

int SeekGoodsItem(int kind) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!b || !t) return 0;
  // The marker has no text to search for, so this kind switches the list to the order of the
  // marked tag and redraws it. The header tag is changed along with the table's, so the browse and
  // the table agree on the order.
  if (kind == 3) {
    b->headerTag = GoodsBinding.tags[kTagMarked];
    d4tag_select(t, GoodsBinding.tags[kTagMarked]);
    return Redraw(0);
  }
  return SeekCodeOrName(t, kind, G(kKod), GoodsBinding.tags[kTagCode], G(kNa1), GoodsBinding.tags[kTagName],
                        "Szukaj kodu towaru - ", "Szukaj nazwy towaru - ");
}

// Works on the listed records through the shared helper, with ZNA as the marker field; the menu
// parameter is not used.
int ClearGoodsMarkers(int) { return ClearListedMarkers(Table(), Gp(kZna)); }

}  // namespace goods
