// The positions window of a stock document (see positions_window.h).
#include "modules/stock/documents/positions_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_prices.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_register.h"
#include "common/goods/stock_params.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/documents/form_keys.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_positions.h"

namespace {

constexpr unsigned kMsgTitle = 4;              // "Dowód przesunięcia nr %s z dnia %s"
constexpr unsigned kMsgNegative = 50133;       // "Wartość nie może być mniejsza od zera."
constexpr unsigned kMsgGoodsList = 20168;      // "Spis towarów"
constexpr unsigned kMsgUnknownGoods = 20127;   // " Niezdefiniowany kod towaru !"
constexpr unsigned kMsgEnterCode = 20185;      // "Wprowadź kod !"
constexpr int kAltI = 0x1700;
constexpr int kFirstYearOfRatePicker = 2024;
constexpr int kPositionFormRows = 11;

// What one open window keeps.
struct PositionsState {
  // Borrowed from the caller, so the twin must outlive the window.
  const StockTwin* twin;
  int mode;                       // kPositionsNet or kPositionsGross
  // The position as it stood when the modification began; rebooking needs it to work out from the
  // old state, since the form edits the record's own fields.
  RememberedPosition before;
  char title[96];
  ScrollColumn columns[6];
  TextCtrlDefinition view[16];
  TextCtrlDefinition formTexts[4];
  EditCtrlDefinition form[20];
};
// The innermost open window, null when none is open. The hooks and field routines get no context
// argument of their own, so they reach their state through it and must run only between its
// setting and restoring in StockPositionsWindow.
PositionsState* g_p = nullptr;

// What the goods code field keeps between its calls.
struct CodeFieldState {
  int mode = 1;
  // Set when the code was picked with F4 and cleared by typing. A picked code makes GoodsCodeValid
  // copy the card again even if the code itself is unchanged.
  bool fromList = false;
  // The code whose card data the position already carries; empty while a position is being added,
  // until its first code passes.
  std::string lastValidated;
};
CodeFieldState g_code;

const StockTwin& Twin() { return *g_p->twin; }
DbfField* P(const char* name) { return PositionField(Twin(), name); }
DbfField** PS(const char* name) { return BoundFieldSlot(Twin().positions, name); }
// The field without its trailing blanks.
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }
int Year() { return EnvCurrent()->workingYear; }

// Repaints the text page under the form as well as the input fields, because a computed value may
// be shown in both. The page is repainted only while a form window is really open.
void Redraw() {
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->formShown && b->formWindow >= 0) wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  RedrawInputFields();
}

// Recalculates the position's values for the window's mode. On failure it returns -1 without
// repainting, and the validators pass that on as their own refusal.
int Compute() {
  if (ComputePositionValues(Twin(), g_p->mode) != 0) return -1;
  Redraw();
  return 0;
}

// ---- the form's fields -------------------------------------------------------------------

int NavigationKey(EntryField*, char*, long) { return ReadFormKey(); }
// The name and unit of a position with a goods code are the card's.
int CardFieldKey(EntryField* field, char* buffer, long value) {
  // With a code present no key is read at all; the last move is repeated. Going down from the code
  // in row 0, the cursor runs through rows 1 to 7 and stops at the quantity; going up from the
  // quantity, it comes back to the code.
  if (!Text(P("KOT")).empty()) return PassOverKey();
  return NavigationKey(field, buffer, value);
}

int QuantityValid(EntryField*) {
  // A quantity of 0 is accepted; only negative ones are refused, before anything is computed from
  // them.
  if (f4double(P("ILO")) < 0) {
    Uwaga(MSGID(kMsgNegative));
    return -1;
  }
  return Compute();
}
int ComputeValid(EntryField*) { return Compute(); }

// Alt+I on the value: the quantity from the value and the unit price.
int ValueKey(EntryField* field, char* buffer, long value) {
  const int key = NavigationKey(field, buffer, value);
  if (key != kAltI) return key;
  const bool net = g_p->mode == kPositionsNet;
  const double price = f4double(P(net ? "CEN" : "CEB"));
  // A zero price would divide by zero, so the fields then stay as they are and the key merely acts
  // as Enter.
  if (price != 0) {
    // The typed value is still only in the edit buffer, so it is stored first and the quantity is
    // taken from the field. A value of 100 at a price of 25 gives a quantity of 4.
    f4assign_double(P(net ? "WAN" : "WAB"), std::atof(buffer));
    f4assign_double(P("ILO"), f4double(P(net ? "WAN" : "WAB")) / price);
    Redraw();
  }
  return kKeyEnter;
}

// The VAT amount typed: the other value follows it.
int VatAmountValid(EntryField*) {
  // The value typed in the current mode is the fixed one. With VAT 23, net mode turns net 100 into
  // gross 123, and gross mode turns gross 123 into net 100. Compute is not called here, so the
  // typed VAT amount is not recalculated.
  if (g_p->mode == kPositionsNet)
    f4assign_double(P("WAB"), ROUND(f4double(P("WAN")) + f4double(P("WAV")), 2));
  else
    f4assign_double(P("WAN"), ROUND(f4double(P("WAB")) - f4double(P("WAV")), 2));
  Redraw();
  return 0;
}

// Entering the kind opens the choice: the kinds' list before 2024, the rate
// picker from 2024; Esc moves the cursor up.
int VatKindKey(EntryField* field, char* buffer, long value) {
  int kind = static_cast<int>(f4long(P("VAT")));
  int chosen;
  if (Year() >= kFirstYearOfRatePicker) {
    chosen = ChooseVatRate(kind, 1);
  } else {
    // A position without a kind yet holds 0, so the list then starts at its first entry.
    chosen = ChooseFromList(VatRateKindList(), kind >= 1 ? kind : 1, -1, -1, kChoiceVatKinds);
  }
  // Nothing has been stored up to here, so giving up leaves the old kind and rate in place.
  if (chosen < 1) return kKeyUp;
  f4assign_long(P("VAT"), chosen);
  // The rate must follow the kind before Compute runs below. It remains editable in its own field,
  // where ComputeValid recalculates after a change.
  f4assign_double(P("VAS"), ChosenKindRate(chosen));
  // The field stores its edit buffer when it is left: the kind goes there.
  std::snprintf(buffer, 3, "%2d", chosen);
  EntryShowEditBuffer();
  if (Compute() != 0) return kKeyUp;
  (void)field, (void)value;
  return kKeyEnter;
}

// The fields are bound to slots of the positions table, so the form edits the current record
// directly. The mode decides which price and value are the input (row 9 and row 10, left) and
// which value is the result (row 10, right).
void DefineForm(PositionsState* s) {
  ResetEditCtrlDefinition(s->form, sizeof s->form);
  const bool net = s->mode == kPositionsNet;
  if (EditCtrlDefinition* c = DefineEditCtrl(0, 14, PS("KOT"), kEditField | kEditUpper)) {
    c->call = GoodsCodeKey;
    // Handed to GoodsCodeKey as its mode argument, which keeps it for GoodsCodeValid; the value 5
    // makes the code compulsory.
    c->callValue = s->twin->goodsFieldMode;
    c->valid = GoodsCodeValid;
  }
  static const char* const kCard[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6", "JED"};
  for (int i = 0; i < 7; ++i)
    if (EditCtrlDefinition* c = DefineEditCtrl(1 + i, 14, PS(kCard[i]), kEditField)) c->call = CardFieldKey;
  auto field = [&](int row, int col, const char* name, EntryKeyRoutine key, EntryValidRoutine valid) {
    if (EditCtrlDefinition* c = DefineEditCtrl(row, col, PS(name), kEditField)) {
      c->call = key;
      c->valid = valid;
    }
  };
  field(8, 16, "ILO", NavigationKey, QuantityValid);
  // No validator is needed here: VatKindKey has already stored the kind and recomputed the values
  // before it returns Enter.
  field(8, 49, "VAT", VatKindKey, nullptr);
  field(8, 70, "VAS", NavigationKey, ComputeValid);
  field(9, 15, net ? "CEN" : "CEB", NavigationKey, ComputeValid);
  field(9, 50, "WAV", NavigationKey, VatAmountValid);
  field(10, 14, net ? "WAN" : "WAB", ValueKey, ComputeValid);
  field(10, 50, net ? "WAB" : "WAN", NavigationKey, nullptr);
}

// The labels of rows 9 and 10 follow the mode.
void ShowModeLabels() {
  // The choice must match the fields bound in DefineForm, or a label would name the wrong amount.
  // The strings of each pair are equally long, so one fully overwrites the other.
  const bool net = g_p && g_p->mode == kPositionsNet;
  w4(9, 5, net ? "cena netto " : "cena brutto");
  w4(10, 1, net ? "wart. netto " : "wart. brutto");
  w4(10, 37, net ? "wart. brutto" : "wart. netto ");
}

void DefineView(PositionsState* s) {
  ResetTextCtrlDefinition(s->view, sizeof s->view);
  static const char* const kNames[] = {"KOT", "NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  for (int i = 0; i < 7; ++i) DefineTextCtrl(i, 15, PS(kNames[i]), 0);
  DefineTextCtrl(7, 15, PS("ILO"), 0);
  DefineTextCtrl(8, 15, PS("VAT"), 0)->display = ShowPositionVatKind;
  DefineTextCtrl(9, 15, PS("CEN"), 0);
  DefineTextCtrl(10, 15, PS("WAV"), 0);
  DefineTextCtrl(7, 55, PS("WAN"), 0);
  DefineTextCtrl(8, 55, PS("WAB"), 0);
  ResetTextCtrlDefinition(s->formTexts, sizeof s->formTexts);
  DefineTextCtrl(8, 53, PS("VAT"), 0)->display = ShowPositionVatKind;
}

void DefineColumns(PositionsState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(PS("KOT"), 0, "kod");
  if (ScrollColumn* c = DefineScrollColumn(PS("NA1"), 0, "nazwa")) c->width = 27;
  DefineScrollColumn(PS("WAN"), 0, "netto");
  DefineScrollColumn(PS("VAS"), 0, "[%]");
  DefineScrollColumn(PS("WAB"), 0, "brutto");
}

// ---- the hooks ------------------------------------------------------------------------------

int Prepare() {
  set_fun_help("F1", "Rezygnuj", 3);
  PrepareStockPosition(Twin());
  // A new position has no validated code, so the first code entered cannot be mistaken for an
  // unchanged one.
  g_code.lastValidated.clear();
  return 0;
}

int AfterAdd() {
  DbfTable* p = PositionTable(Twin());
  // Booking comes before the write, so whatever it changes in the position record is saved with
  // it. The record is written and flushed even when booking fails; the result is handed on
  // afterwards.
  const int rc = BookStockPosition(Twin(), StockParams.updateQuantities);
  d4write(p, d4recno(p));
  d4flush(p);
  TellUnbookedPosition(Twin(), StockParams.updateQuantities);
  return rc;
}

void ModifyStart() {
  g_p->before = RememberStockPosition(Twin());
  // Seeding the remembered code lets an unchanged code pass without the card overwriting the name,
  // unit, rate and prices stored in the position.
  g_code.lastValidated = g_p->before.code;
  g_code.fromList = false;
}

int ModifyAccepted() {
  // The remembered state goes along so that the old booking can be replaced by the new one. A
  // failure returns 1 and the message about unbooked positions is skipped.
  if (RebookStockPosition(Twin(), g_p->before, StockParams.updateQuantities) != 0) return 1;
  TellUnbookedPosition(Twin(), StockParams.updateQuantities);
  return 0;
}

// More than a question: the position is unbooked from stock here, before its record is deleted,
// and a failure to do so returns 1 to stop the deletion.
int DeleteVeto() { return UnbookStockPosition(Twin()) == 0 ? 0 : 1; }

// F1: out of the form and the window at once.
int Leave(int, int) {
  // Queues Esc for the forms and windows still to be closed; StockPositionsWindow clears what is
  // left over.
  PushKeyMessage(kKeyEsc, 10);
  return 0;
}

int Keys(int key) {
  const int base = Twin().positionsMenuBase;
  // The offsets 0, 10 and 20 are those of the add, modify and delete menu items in
  // StockPositionsWindow; the two places must be changed together.
  return hot_keys(key, 0, base, 0, base + 10, 1, base + 20, P("INF"));
}

}  // namespace

int GoodsCodeKey(EntryField* field, char* buffer, long mode) {
  g_code.mode = static_cast<int>(mode);
  add_help_line();
  set_fun_help("F4", "Lista", 1);
  int key = NavigationKey(field, buffer, mode);
  // If the goods table cannot be opened, the key falls to the branch below and is returned as
  // plain F4.
  if (key == kKeyF4 && OpenGoodsTable(0) == 0) {
    DbfTable* g = GoodsBinding.table;
    CodedFieldEntry columns[5];
    ResetPoleKodowaneDefinition(columns, sizeof columns);
    // The setting moves the flag between the code and name columns, so exactly one of them carries
    // it.
    const bool byName = StockParams.findGoodsByName == 'T';
    DefinePoleKodowane(0, "kod", &GoodsBinding.fields[goods::kKod], &GoodsBinding.tags[goods::kTagCode],
                       byName ? 0 : 1, -1);
    DefinePoleKodowane(0, "nazwa", &GoodsBinding.fields[goods::kNa1], &GoodsBinding.tags[goods::kTagName],
                       byName ? 1 : 0, StockParams.pickPrices == 1 ? 18 : 30);
    // Setting 2 lists only the net price, 3 only the gross one, other values both. With setting 1
    // the name column is narrowed from 30 to 18 to make room.
    if (StockParams.pickPrices != 3)
      DefinePoleKodowane(0, "c.netto", &GoodsBinding.fields[goods::kCzn], nullptr, 0, -1);
    if (StockParams.pickPrices != 2)
      DefinePoleKodowane(0, "c.brutto", &GoodsBinding.fields[goods::kCzb], nullptr, 0, -1);
    const int answer = pole_kodowane_fun(nullptr, MSGID(kMsgGoodsList), columns, nullptr, -1, 0, g);
    if (answer == 0) {
      std::string code = Text(goods::G(goods::kKod));
      // The code is padded with blanks to 18 characters, so the buffer must hold at least 19
      // bytes. A code of 4 characters gets 14 blanks, which wipe out any longer text typed before.
      std::snprintf(buffer, 19, "%-18s", code.c_str());
      EntryShowEditBuffer();
      g_code.fromList = true;
    }
    d4close(g);
    GoodsBinding.table = nullptr;
    // A pick acts as Enter, which leaves the field and leads to the check; otherwise -1 is
    // returned and the buffer is unchanged.
    key = answer == 0 ? kKeyEnter : -1;
  } else if (key != kKeyEnter && key != kKeyUp && key != kKeyDown && key != kKeyF2 && key != kKeyEsc) {
    g_code.fromList = false;
  }
  remove_fun_help("F4");
  remove_help_line();
  return key;
}

int GoodsCodeValid(EntryField*) {
  if (!g_p) return 0;
  const std::string code = Text(P("KOT"));
  if (code.empty()) {
    // An empty code means a position described by hand, allowed in every mode but 5; the card is
    // then not consulted.
    if (g_code.mode != 5) return 0;
    Uwaga(MSGID(kMsgEnterCode));
    return -1;
  }
  BrowseDefinition* b = CurrentBrowse();
  // True only while modifying, with the code unchanged and not picked from the list. The code is
  // still looked up, but the position's own data are not replaced by the card's.
  const bool keep = b && b->modifying && code == g_code.lastValidated && !g_code.fromList;
  if (OpenGoodsTable(0) != 0) return -1;
  int rc = goods::SeekGoodsByCode(code.c_str());
  // A positive result means the code was not found. The user may add the goods at once, and the
  // second search then places the table on the new card; a negative result is refused without the
  // offer.
  if (rc > 0) {
    if (goods::OfferAddUnknownGoods(code.c_str()) > 0) rc = goods::SeekGoodsByCode(code.c_str());
  }
  int result = rc == 0 ? 0 : -1;
  if (rc == 0 && !keep) {
    static const int kNames[] = {goods::kNa1, goods::kNa2, goods::kNa3, goods::kNa4, goods::kNa5, goods::kNa6};
    static const char* const kPositionNames[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
    for (int i = 0; i < 6; ++i) f4assign(P(kPositionNames[i]), Text(goods::G(kNames[i])).c_str());
    f4assign(P("JED"), Text(goods::G(goods::kJed)).c_str());
    const int kind = static_cast<int>(f4long(goods::G(goods::kVzt)));
    f4assign_long(P("VAT"), kind);
    const double rate = VatRateOfKind(kind);
    f4assign_double(P("VAS"), rate);
    const double net = goods::RoundSalePrice(f4double(goods::G(goods::kCzn)));
    f4assign_double(P("CEN"), net);
    // The gross price comes from the rounded net price and the rate, not from the card's gross
    // price: net 100 at 23% gives 123 before rounding.
    f4assign_double(P("CEB"), goods::RoundSalePrice(net * (1 + rate / 100)));
  }
  d4close(GoodsBinding.table);
  GoodsBinding.table = nullptr;
  if (result == 0) {
    // Remembered only after success, so a refused code is treated as new when it is tried again.
    // Compute runs after the goods table is closed.
    g_code.lastValidated = code;
    if (!keep) Compute();
  }
  (void)kMsgUnknownGoods;
  return result;
}

int StockPositionsWindow(const StockTwin& twin, int mode, int view) {
  DbfTable* p = PositionTable(twin);
  DbfTable* t = DocumentTable(twin);
  // Both tables must already be open; this check comes before g_p is touched, so an early return
  // leaves an outer window's state intact.
  if (!p || !t) return -1;
  // The browse receives pointers into this local state, so it has to be freed before the function
  // returns.
  PositionsState s{};
  s.twin = &twin;
  s.mode = mode == kPositionsGross ? kPositionsGross : kPositionsNet;
  PositionsState* outer = g_p;
  // Must precede the Define calls, which find their field slots through g_p.
  g_p = &s;
  const std::string number = std::to_string(f4long(DocumentField(twin, "NUM")));
  const std::string date(FldDateQStr(DocumentField(twin, "DAT")));
  std::snprintf(s.title, sizeof s.title, "%s", PrintfQStr(MSGID(kMsgTitle), number.c_str(), date.c_str()));
  DefineColumns(&s);
  DefineView(&s);
  DefineForm(&s);
  const int window = w4select(-1);
  int menu = DefineMenuWindow();
  if (menu >= 0) {
    if (view) {
      MenuDefineItem(" Zakończ "_cp, 6, 'z', 0, browse_zakoncz, nullptr);
    } else {
      MenuDefineItem(" Dopisz ", twin.positionsMenuBase, 'd', 0, browse_dopisz, nullptr);
      MenuDefineItem(" Modyfikuj ", twin.positionsMenuBase + 10, 'm', 0, browse_modyfikuj, nullptr);
      MenuDefineItem(" Usuń "_cp, twin.positionsMenuBase + 20, 'u', 1, browse_skasuj, nullptr);
    }
  }
  BrowseDefinition* b = nullptr;
  int rc = -1;
  if (menu >= 0 && allocate_browse(&b, p, twin.positions->tags[kPositionsByDocument], s.columns, menu) == 0) {
    b->title = s.title;
    b->top = dynfiltr_top;
    b->bottom = dynfiltr_bottom;
    b->skip = dynfiltr_skip;
    // Limits the list to the positions whose REK equals the REC of the current document.
    b->parentField = PositionField(twin, "REK");
    b->parentValue = f4long(DocumentField(twin, "REC"));
    b->textControls = s.view;
    b->textPage = twin.positionView;
    b->textPageLines = 11;
    b->editControls = s.form;
    b->formTextControls = s.formTexts;
    b->formTextPage = twin.positionForm;
    b->formPageLines = kPositionFormRows;
    b->formDisplay = ShowModeLabels;
    b->historyField = PositionField(twin, "INF");
    b->addPrepare = Prepare;
    b->afterAdd = AfterAdd;
    b->modifyStart = ModifyStart;
    b->modifyAccepted = ModifyAccepted;
    b->deleteVeto = DeleteVeto;
    // In view mode the hot keys are left out, just as the menu offers only closing, so neither
    // path leads to a change.
    if (!view) b->keyHook = Keys;
    g4set_key_to(kKeyF1, Leave);
    rc = zrob_browse(11, kPositionFormRows, 0);
    g4set_key_to(kKeyF1, nullptr);
    // Drops keys queued by Leave that the closing windows did not use; otherwise they would go on
    // to close the caller's window too.
    ClearKeyMessages();
    remove_fun_help("F1");
    free_browse(&b);
  }
  if (menu >= 0) w4close(menu);
  w4select(window);
  // Restores the state of the window underneath, or null, before the local state goes out of
  // scope.
  g_p = outer;
  d4tag_select(p, twin.positions->tags[kPositionsByDocument]);
  return rc;
}
