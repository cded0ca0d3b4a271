// The purchase positions list "Ewidencja zakupów" (see positions_lists.h):
// its definition (menus, columns, preview, tabulograms), its run, and the
// routines its definition hooks in: the searches, the record test of its
// filter, the printouts, totals and chart, the guard that keeps positions
// of existing documents from being deleted here, and the currency view.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/fields.h"
#include "common/lists/positions_search.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "common/vat/vat_kinds.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/poslists/purchase_register_sheet.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/purchase_fields.h"
#include "modules/vat/registers/purchase_register.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/turnover/turnover_lists.h"
#include "modules/vat/views/currency_views.h"

namespace {

constexpr unsigned kMsgTitle = 10;          // "Ewidencja zakupów"
constexpr unsigned kMsgCheckRegister = 20052;  // "Czy sumować kontrolując stan rejestru dokumentów?"

// The preview pages: with goods data (14 lines) and values only (8 lines).
inline constexpr int (*GoodsPreviewPage)() = VatResource<18>;
inline constexpr int (*ValuePreviewPage)() = VatResource<19>;
// These counts must agree with the rows laid out by DefinePreview, whose last row is 13 with goods
// data and 7 without.
constexpr int kGoodsPreviewLines = 14, kValuePreviewLines = 8;

// The positions table's tags.
enum : int { kTagNumber, kTagVatDate, kTagName, kTagDocument };

// Printouts of " Drukuj ".
enum : int {
  kPrintRegister1 = 1, kPrintTabulogram, kPrintAccounts, kPrintGoods, kPrintRegister2, kPrintServices,
};

constexpr int kRrKind = 5;

// Everything one run of the list needs, in a single heap block. The browse, its columns, preview
// controls and tabulogram keep pointers into it, so it must stay in place until the browse is
// freed.
struct PurchasePositionsListDef {
  int32_t mainMenu = -1, searchMenu = -1, nameMenu = -1, numberMenu = -1, printMenu = -1;
  ScrollColumn columns[8];
  TextCtrlDefinition preview[48];
  TabuColumn tabu[40];
  PurchaseListFilter filter;
  // Needs one entry for each Slot and AccountSlot call, which do not test the count. With goods
  // data the preview takes 29, the columns 5 and the tabulogram 20, together 54 of the 64; count
  // again when adding a field.
  DbfField* fields[64];  // the variables the columns and controls point to
  int fieldCount = 0;
  int printKind = 0;     // 1 goods, 2 services: the turnover list of the printout
  char title[64];
};

// The hooks receive no list argument and find their state here. It is null outside a run, and
// PurchasePositionsList puts the former value back at its end.
PurchasePositionsListDef* g_list = nullptr;

int Year() { return MainOptions.workingYear; }
DbfTable* Items() { return PurchaseItemsBinding.table; }
DbfField* Item(const char* name) { return BoundField(&PurchaseItemsBinding, name); }
int ItemInt(const char* name) { return static_cast<int>(f4long(Item(name))); }
char ItemChar(const char* name) { return f4char(Item(name)); }

// A variable of the list holding the field of the positions table.
DbfField** Slot(const char* name) {
  PurchasePositionsListDef* d = g_list;
  d->fields[d->fieldCount] = Item(name);
  return &d->fields[d->fieldCount++];
}
// The same for a field of the chart of accounts; its contents are those of the account the record
// test positioned last.
DbfField** AccountSlot(const char* name) {
  PurchasePositionsListDef* d = g_list;
  d->fields[d->fieldCount] = BoundField(&AccountsBinding, name);
  return &d->fields[d->fieldCount++];
}

int View() { return g_list ? g_list->filter.currencyView : 2; }
// A position of a VAT RR document keeps its own currency view.
int ViewOfPosition() { return ItemInt("TYV") == kRrKind ? 2 : View(); }

// ---- cells and preview ---------------------------------------------------------------------

void PositionsAmountCell(ScrollCell* cell) {
  cell->value = cell->field ? f4double(cell->field) : 0;
  ConvertAmountToView(cell, ViewOfPosition(), Item("KVA"), Item("KKS"));
}

void ShowAmount(TextCtrlDefinition* c) { ShowAmountInView(c, ViewOfPosition(), Item("KVA"), Item("KKS")); }
void ShowPrice(TextCtrlDefinition* c) { ShowPriceInView(c, ViewOfPosition(), Item("KVA"), Item("KKS")); }
void ShowCurrency(TextCtrlDefinition* c) { ShowCurrencyCell(c, ViewOfPosition(), c->row, c->col + 4); }

// Pads or cuts to exactly `width`, so a short text also overwrites what a longer one left in the
// same place.
void ShowText(TextCtrlDefinition* c, const std::string& text, int width) {
  std::string s = text;
  s.resize(static_cast<std::size_t>(width), ' ');
  w4num(c->row, c->col, s.c_str(), width);
}
void ShowKind(TextCtrlDefinition* c) {
  int kind = ItemInt("TYV");
  // The first three characters of the list text are dropped and two are shown; a kind outside 1-6
  // gives blanks instead of reading past the list.
  ShowText(c, kind >= 1 && kind <= 6 ? PurchaseKindShortList[kind] + 3 : "", 2);
}
// The string is built with the field's length, since field data has no terminator of its own.
void ShowNumber(TextCtrlDefinition* c) { ShowText(c, std::string(f4ptr(Item("NRV")), f4len(Item("NRV"))), 30); }
// Name lines shown two to a row.
void ShowHalfName(TextCtrlDefinition* c) {
  ShowText(c, std::string(f4ptr(*c->field), f4len(*c->field)), 30);
}
void ShowReverseCharge(TextCtrlDefinition* c) { ShowText(c, ReverseChargeText(ItemChar("RE3")), 22); }
void ShowMargin(TextCtrlDefinition* c) { ShowText(c, ItemChar("CET") == 'T' ? "TAK" : "NIE", 3); }
// The account's number and name from the chart of accounts (positioned by
// the record test).
void ShowAccount(TextCtrlDefinition* c) {
  DbfField* f = *c->field;
  // When the account field or the chart of accounts is not available, blanks are shown; without a
  // field the width is unknown and a single blank is written.
  ShowText(c, f && AccountsBinding.table ? std::string(f4ptr(f), f4len(f)) : std::string(), f ? f4len(f) : 1);
}
// A coded value as the text of its list without its number.
void Coded(int row, int col, const char* field, CodeList list) {
  // The control displays through valueTexts, so no display routine is set. DefineTextCtrl can give
  // null, which leaves the control out.
  if (TextCtrlDefinition* t = DefineTextCtrl(row, col, Slot(field), 0)) t->valueTexts = list;
}

// Lays out the preview in two variants sharing the amounts block, which is placed relative to `r`.
// With goods data r is 7 and the block ends in row 13, giving 14 lines; with values only r is 1
// and it ends in row 7, giving 8. A row added here has to be matched in the line counts and in the
// preview page resource.
void DefinePreview(PurchasePositionsListDef* d, bool valuesOnly) {
  ResetTextCtrlDefinition(d->preview, sizeof d->preview);
  auto shown = [](int row, int col, const char* field, TextCtrlDisplayRoutine display = nullptr) {
    TextCtrlDefinition* t = DefineTextCtrl(row, col, Slot(field), 0);
    if (t) t->display = display;
  };
  shown(0, 17, "TYV", ShowKind);
  shown(0, 24, "NRV", ShowNumber);
  shown(0, 64, "WAL", ShowCurrency);
  int r = 1;
  if (!valuesOnly) {
    shown(1, 17, "KOT");
    shown(1, 43, "JED");
    shown(1, 55, "KWU");
    for (int i = 0; i < 6; ++i) {
      char name[4] = {'N', 'A', static_cast<char>('1' + i), '\0'};
      // Six name lines in three rows: i = 3 is NA4, in row 2 + 3 / 2 = 3 and, being odd, in the
      // right column 48.
      shown(2 + i / 2, i % 2 ? 48 : 17, name, ShowHalfName);
    }
    shown(5, 17, "ILO");
    shown(5, 56, "ILK");
    shown(6, 17, "CEN", ShowPrice);
    shown(6, 56, "KRN", ShowAmount);
    r = 7;
  } else {
    // Without goods data the net correction moves up beside the net value, because r keeps its
    // value 1.
    shown(1, 56, "KRN", ShowAmount);
  }
  // The amounts block: net, VAT, gross, then the classification.
  shown(r, 17, "WAN", ShowAmount);
  shown(r + 1, 17, "WAV", ShowAmount);
  shown(r + 1, 56, "VAS");
  shown(r + 2, 17, "WAB", ShowAmount);
  Coded(r + 2, 56, "VAT", VatRateKindList());
  Coded(r + 3, 24, "CZO", DeductionList);
  shown(r + 3, 52, "RE3", ShowReverseCharge);
  Coded(r + 4, 17, "TYS", ServedSalesList);
  Coded(r + 4, 56, "TYZ", PurchaseUseList);
  Coded(r + 5, 17, "TYW", LedgerCostKindTexts());
  shown(r + 5, 56, "CET", ShowMargin);
  // The two account controls read the chart of accounts and not the position, so they are right
  // only while the record test relates the account for each position.
  if (TextCtrlDefinition* t = DefineTextCtrl(r + 6, 17, AccountSlot("NUM"), 0)) t->display = ShowAccount;
  if (TextCtrlDefinition* t = DefineTextCtrl(r + 6, 38, AccountSlot("NAZ"), 0)) t->display = ShowAccount;
}

void DefineColumns(PurchasePositionsListDef* d) {
  ResetScrollDefinition(d->columns, sizeof d->columns);
  DefineScrollColumn(Slot("DAV"), 0, "data VAT");
  if (ScrollColumn* c = DefineScrollColumn(Slot("NRV"), kScrollFixedWidth, "numer")) c->width = 20;
  if (ScrollColumn* c = DefineScrollColumn(Slot("NA1"), kScrollFixedWidth, "nazwa")) c->width = 20;
  // Only the net value needs a cell routine, for the currency view; the other columns show their
  // fields as stored.
  if (ScrollColumn* c = DefineScrollColumn(Slot("WAN"), kScrollGrouped, "netto")) c->cell = PositionsAmountCell;
  DefineScrollColumn(Slot("VAS"), 0, "[%]");
}

// ---- the positions tabulogram -----------------------------------------------------------------

// A price or value column by the printout's currency basis.
int PositionsTabuAmount(TabuColumn*, TabuValue* value) {
  int basis = g_list ? g_list->filter.currencyBasis : 2;
  value->amount = ROUND(value->amount * PositionsTabuRate(basis), 2);
  return 0;
}

void DefineTabu(PurchasePositionsListDef* d) {
  ResetTabuDefinition(d->tabu, sizeof d->tabu);
  int g = 1;
  // An `amount` column is both summed and converted to the currency basis. With `next` false the
  // number g is kept, so the following column shares it.
  auto column = [&](const char* name, const char* description, DbfField** field, bool amount, bool next = true) {
    TabuColumn* c = DefineTabuColumn(name, description, field, amount ? kTabuSummed : 0, g);
    if (c && amount) c->value = PositionsTabuAmount;
    if (next) ++g;
  };
  column("data VAT", nullptr, Slot("DAV"), false);
  column("numer dokumentu", nullptr, Slot("NRV"), false);
  // Comes from the document and not from the position, so it is right only when the record test
  // has sought the document; PrintTabulogram sets `computing` for that.
  column("NIP", nullptr, PurchaseDocSlot(kPdNIP), false);
  // Pairs the name fields under one number: for i = 2 the fields NA3 and NA4 both get g = 5, the
  // second as the continuation.
  for (int i = 0; i < 6; i += 2) {
    char first[4] = {'N', 'A', static_cast<char>('1' + i), '\0'};
    char second[4] = {'N', 'A', static_cast<char>('2' + i), '\0'};
    column("nazwa towaru", nullptr, Slot(first), false, false);
    column("nazwa towaru", "c.d.", Slot(second), false);
  }
  column("j.m", nullptr, Slot("JED"), false);
  column("KWiU", nullptr, Slot("KWU"), false);
  // Quantities are not marked as amounts: a currency rate must not change them, and they are not
  // summed.
  column("ilość towaru"_cp, nullptr, Slot("ILO"), false);
  column("cena netto", nullptr, Slot("CEN"), true);
  column("VAT [%]", nullptr, Slot("VAS"), false);
  column("cena brutto", nullptr, Slot("CEB"), true);
  column("wartość netto"_cp, nullptr, Slot("WAN"), true);
  column("wartość VAT"_cp, nullptr, Slot("WAV"), true);
  column("wartość brutto"_cp, nullptr, Slot("WAB"), true);
  column("korekta ilości"_cp, nullptr, Slot("ILK"), false);
  column("korekta netto", nullptr, Slot("KRN"), true);
  column("korekta VAT", nullptr, Slot("KRV"), true);
}

// ---- searches ---------------------------------------------------------------------------------

int PositionsListSearch(int kind) {
  DbfTag** tags = PurchaseItemsBinding.tags;
  return RunPositionsSearch(CurrentBrowse(), kind,
                            {tags[kTagVatDate], tags[kTagName], tags[kTagNumber], Item("NRV"), Item("NA1"), Item("NRV")});
}

int Redraw() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Items();
  // Record 0 stands for no current position, when the browse is empty or the table is at its end;
  // otherwise the redraw is asked to stay on the same record.
  int32_t rec = b && !b->empty && t && !d4eof(t) ? d4recno(t) : 0;
  return browse_call(0, rec);
}

// ---- the document of a position ---------------------------------------------------------------

// Positions the purchase documents on the document of the current position
// (its REK on the REC tag): 0 found, 1 none (blank record), -1 an error.
int SeekDocumentOfPosition() {
  DbfTable* t = PurchaseTable();
  if (!t) return 1;
  // Changes the order and the record of the documents table, which the register browse also uses;
  // PurchasePositionsList restores both when the list closes.
  d4tag_select(t, PurchasesBinding.tags[kPdTagRec]);
  int rc = d4seek_double(t, static_cast<double>(f4long(Item("REK"))));
  if (rc < 0) return -1;
  if (rc != 0 || d4eof(t)) {
    // Blanks the record so that the contractor test and the printouts do not read the previously
    // found document as this position's own.
    EmptyRecord(t);
    return 1;
  }
  return 0;
}

// ---- actions ----------------------------------------------------------------------------------

PurchaseListFilter* Filter() { return g_list ? &g_list->filter : nullptr; }

// Opens the filter window and tells whether it was closed with acceptance. The totals, chart and
// printouts go on only then, whereas " Filtry " redraws the list in either case.
bool FilterAccepted() {
  PurchaseListFilter* f = Filter();
  if (!f) return false;
  PurchaseTotalsFilterWindow(f);
  BrowseDispFilterState(f->noFilter ? 0 : 1);
  return f->accepted != 0;
}

int PositionsListFilters(int) {
  if (PurchaseListFilter* f = Filter()) {
    PurchaseTotalsFilterWindow(f);
    BrowseDispFilterState(f->noFilter ? 0 : 1);
  }
  return Redraw();
}

// Makes the totals under a filter set for this one run and resets the filters afterwards.
int PositionsListSums(int) {
  PurchaseListFilter* f = Filter();
  if (!f) return 0;
  if (FilterAccepted()) {
    // While this is set the record test seeks the document of every position. It is set ahead of
    // the question and taken back when the answer is Esc, as totals without the check need the
    // document only for a contractor criterion.
    f->computing = 1;
    int check = Pytanie(MSGID(kMsgCheckRegister)) == kKeyEsc ? 0 : 1;
    if (!check) f->computing = 0;
    PrintPurchaseRegisterTotals(check);
    // Has to be cleared before the redraw, or the browse would go on seeking a document for every
    // row it shows.
    f->computing = 0;
    ResetRegisterFilters(f);
  }
  return Redraw();
}

int PositionsListChart(int) {
  PurchaseListFilter* f = Filter();
  if (!f) return 0;
  if (FilterAccepted()) {
    ShowRegisterChart(Items(), 0);
    ResetRegisterFilters(f);
  }
  return Redraw();
}

// The filtered currency, or null: the printout then stays in it.
const char* FilteredCurrency(const PurchaseListFilter* f) {
  return f->currencyOn && std::strncmp(f->currency, "PLN", 3) != 0 ? f->currency : nullptr;
}

// The printout's heading: the filter's description and the currency basis.
std::string PrintSubtitle(const PurchaseListFilter* f) {
  char text[400] = "";
  FilterSummaryText(f, text, 0);
  // The label is appended to the filter description in the same buffer, which must have room for
  // both; a filtered foreign currency is named, otherwise an empty text is passed.
  const char* currency = FilteredCurrency(f);
  CurrencyBasisLabel(text + std::strlen(text), f->currencyBasis, currency ? currency : "");
  return text;
}

// Prints through the browse's own relation and the selected tag, so the output follows the list's
// filter and its current order.
int PrintTabulogram(PurchaseListFilter* f) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return -1;
  std::string subtitle = PrintSubtitle(f);
  DbfTable* t = Items();
  // Makes the record test position the document of every printed position, which the NIP column
  // reads.
  f->computing = 1;
  int rc = prn_tab_rap(g_list->tabu, &b->relation, t, d4tag_selected(t), g_list->title, subtitle.c_str(), nullptr, 0);
  f->computing = 0;
  return rc;
}

int PrintTurnover(PurchaseListFilter* f, int kind) {
  char text[400] = "";
  FilterSummaryText(f, text, 0);
  // Hands over the basis, currency and filter text first; the turnover lists called next take none
  // of these as arguments.
  SetTurnoverCaller(f->currencyBasis, FilteredCurrency(f), text, 0);
  return kind == kPrintGoods ? GoodsTurnoverList(Items(), 0, 3) : ServicesTurnoverList(Items(), 0, 3);
}

// Common path of all printouts: the tax parameters, the filter window, the currency basis where it
// applies, the printout, then the reset of the filters. Leaving the filter window without
// accepting prints nothing.
int PositionsListPrint(int kind) {
  PurchaseListFilter* f = Filter();
  if (!f || LoadTaxParams() != 0) return 0;
  if (kind == kPrintServices) g_list->printKind = 2;
  if (kind == kPrintGoods) g_list->printKind = 1;
  if (!FilterAccepted()) return Redraw();
  // Registers 1 and 2 are not asked for a basis and leave the last chosen one as it was.
  if (kind == kPrintTabulogram || kind == kPrintAccounts || kind == kPrintGoods || kind == kPrintServices) {
    int basis = 2;
    // The default is 2, the position's currency. The last argument tells the question that the
    // filter already holds the list to one foreign currency.
    if (AskCurrencyBasis(&basis, FilteredCurrency(f) ? 1 : 0) != 0) return Redraw();
    f->currencyBasis = basis;
  }
  switch (kind) {
    case kPrintRegister1:
      // Register 1 is built with every position's document sought, and the mark is taken back at
      // once, before the list is shown again.
      f->computing = 1;
      BuildPurchaseRegisterSheet();
      f->computing = 0;
      break;
    case kPrintTabulogram: PrintTabulogram(f); break;
    case kPrintAccounts:
      // The account structure is built only under a lock on the positions table, released right
      // after; when the lock is not obtained, nothing is printed.
      if (set_lock(Items(), -1) == 0) {
        BuildPurchaseAccountStructure();
        d4unlock(Items());
      }
      break;
    case kPrintRegister2: PurchaseRegisterSheet(); break;
    case kPrintGoods:
    case kPrintServices: PrintTurnover(f, kind); break;
    default: break;
  }
  // The filter window belonged to this printout, so its criteria do not stay on for the list.
  ResetRegisterFilters(f);
  return Redraw();
}

// Deleting a position here: refused while its document exists.
int PositionDeleteGuard() { return RefusePositionOfExistingDocument(SeekDocumentOfPosition(), PurchaseTable()); }

int DeleteItem(int) { return browse_skasuj(1); }

int PositionsListHotKeys(int key) { return hot_keys(key, 27, -1, 27, -1, 27, -1, nullptr); }

void SetPositionsCurrencyView(int view) {
  if (!g_list) return;
  // Wraps in both directions: 3 becomes 0, and -1 becomes 2 although the remainder of a negative
  // number is negative in C++.
  g_list->filter.currencyView = ((view % 3) + 3) % 3;
  SetCurrencyViewKeyLabel(g_list->filter.currencyView, 1);
}

// F5 steps through the views: from 2, the position's currency, to 0, PLN at KVA, then 1 and back
// to 2. Returns 1 when the key was used up and 0 to leave it to the browse.
int PositionsListKeys(int key) {
  if (key != kKeyF5 || !g_list) return 0;
  SetPositionsCurrencyView(g_list->filter.currencyView + 1);
  Redraw();
  return 1;
}

// ---- the definition ---------------------------------------------------------------------------

void DefineMenus(PurchasePositionsListDef* d) {
  int desk = Desktop.currentWindow;
  auto menu = [](int32_t* slot) {
    *slot = DefineMenuWindow();
    w4select(*slot);
  };
  menu(&d->nameMenu);
  // The fourth argument reaches the action as its parameter: here 2, which PositionsListSearch
  // gets as `kind`. Items that open a submenu have -1 and no action.
  MenuDefineItem(" Porządek "_cp, 1443, 'p', 2, PositionsListSearch, nullptr);
  MenuDefineItem(" Wzorzec ", 1444, 'w', 4, PositionsListSearch, nullptr);
  menu(&d->numberMenu);
  MenuDefineItem(" Porządek "_cp, 1446, 'p', 3, PositionsListSearch, nullptr);
  MenuDefineItem(" Wzorzec ", 1447, 'w', 5, PositionsListSearch, nullptr);
  menu(&d->searchMenu);
  MenuDefineItem(" Data ", 1441, 'd', 1, PositionsListSearch, nullptr);
  MenuDefineItem(" Nazwa ", 1442, 'z', -1, nullptr, &d->nameMenu);
  MenuDefineItem(" Numer ", 1445, 'n', -1, nullptr, &d->numberMenu);
  menu(&d->printMenu);
  MenuDefineItem(" Rejestr 1 ", 1451, '1', kPrintRegister1, PositionsListPrint, nullptr);
  MenuDefineItem(" Rejestr 2 ", 1452, '2', kPrintRegister2, PositionsListPrint, nullptr);
  MenuDefineItem(" Tabulogram ", 1453, 't', kPrintTabulogram, PositionsListPrint, nullptr);
  MenuDefineItem(" Konta ", 1454, 'k', kPrintAccounts, PositionsListPrint, nullptr);
  MenuDefineItem(" Towary ", 1455, 'o', kPrintGoods, PositionsListPrint, nullptr);
  MenuDefineItem(" Usługi "_cp, 1456, 'u', kPrintServices, PositionsListPrint, nullptr);
  menu(&d->mainMenu);
  MenuDefineItem(" Szukaj ", 1440, 's', -1, nullptr, &d->searchMenu);
  MenuDefineItem(" Drukuj ", 1450, 'r', -1, nullptr, &d->printMenu);
  MenuDefineItem(" Suma ", 1460, 'a', 0, PositionsListSums, nullptr);
  MenuDefineItem(" Usuń "_cp, 1470, 'u', 0, DeleteItem, nullptr);
  MenuDefineItem(" Filtry ", 1480, 'f', 0, PositionsListFilters, nullptr);
  MenuDefineItem(" Wykres ", 1490, 'w', 0, PositionsListChart, nullptr);
  w4select(desk);
}

// Closes only the menus that were created, as handles start at -1, so it also serves a run whose
// browse never opened. Call it after free_browse, which must still find the columns and controls.
void FreeList(PurchasePositionsListDef* d) {
  for (int32_t* m : {&d->mainMenu, &d->searchMenu, &d->nameMenu, &d->numberMenu, &d->printMenu})
    if (*m >= 0) w4close(*m);
  if (g_list == d) g_list = nullptr;
  delete d;
}

}  // namespace

// ---- the record test and the column routines ------------------------------------------------

PurchaseListFilter* CurrentPurchaseListFilter() { return Filter(); }

// Works in a fixed order: the account and the document are positioned first, because
// PurchaseListFilterPasses reads NUM and KDO from those tables and does no seeking itself.
int PositionsListFilterTest(intptr_t value) {
  auto* f = reinterpret_cast<PurchaseListFilter*>(value);
  if (!f) return 45;
  if (f->relateAccounts && RegisterOptions.useAccounts == 'T') {
    if (RelatePositionAccount(f4long(Item("KON"))) < 0) return -1;
  }
  // Seeking a document for every row costs time, so it is done only for sums and printouts or when
  // the contractor criterion is active. A position without a document is no error: it is tested
  // against a blank record.
  if (f->computing || (!f->noFilter && f->contractorOn)) {
    if (SeekDocumentOfPosition() < 0) return -1;
  }
  // Stands after the seeks on purpose: an unfiltered printout still needs each position's document
  // and account.
  if (f->noFilter) return 45;
  return PurchaseListFilterPasses(*f) ? 45 : 40;
}

double PositionsTabuRate(int view) { return CurrencyViewRate(view, Item("KVA"), Item("KKS")); }

// All results are 22 characters long, the width ShowReverseCharge writes; they are constant texts,
// not to be changed or freed by the caller.
const char* ReverseChargeText(char re3) {
  switch (re3) {
    case 'T': return "TAK art.17 ust.1 pkt 7";
    case '5': return "TAK art.17 ust.1 pkt 5";
    case '8': return "TAK art.17 ust.1 pkt 8";
    default: return "NIE                   ";
  }
}

// Runs the list from building its definition to giving the register back. Every path after the
// allocation reaches the cleanup, even when the menu or the browse could not be made, so the
// menus, the former g_list, the documents table and the window are put back each time.
int PurchasePositionsList() {
  DbfTable* items = Items();
  DbfTable* documents = PurchaseTable();
  if (!items || !documents) return 0;
  int window = Desktop.currentWindow;
  // The register's document and order, taken again afterwards (the record
  // test moves the documents table).
  int32_t document = d4recno(documents);
  DbfTag* documentTag = d4tag_selected(documents);
  auto* d = new (std::nothrow) PurchasePositionsListDef{};
  if (!d) return 0;
  PurchasePositionsListDef* previous = g_list;
  // Must come before the Define routines, since Slot writes into g_list.
  g_list = d;
  const bool valuesOnly = RegisterOptions.noGoodsData == 'T';
  // The zero-filled record would read as having an active filter, so the flag is set before the
  // first record test.
  d->filter.noFilter = 1;
  d->filter.relateAccounts = 1;
  d->filter.currencyView = 2;
  d->filter.currencyBasis = 2;
  DefineColumns(d);
  DefinePreview(d, valuesOnly);
  DefineTabu(d);
  DefineMenus(d);
  char name[48];
  StrCopy(name, sizeof name, MSGID(kMsgTitle));
  std::snprintf(d->title, sizeof d->title, "%s %d", name, Year());
  BrowseDefinition* b = nullptr;
  // Starts in VAT-date order; without a main menu no browse is opened.
  if (d->mainMenu >= 0 &&
      allocate_browse(&b, items, PurchaseItemsBinding.tags[kTagVatDate], d->columns, d->mainMenu) == 0) {
    b->title = d->title;
    b->printTitle = d->title;
    b->tabuColumns = d->tabu;
    b->deleteVeto = PositionDeleteGuard;
    b->filter = PositionsListFilterTest;
    // The record test gets the filter by address, so changes made in the filter window work
    // without telling the browse.
    b->filterValue = reinterpret_cast<intptr_t>(&d->filter);
    b->textControls = d->preview;
    b->textPage = valuesOnly ? ValuePreviewPage : GoodsPreviewPage;
    b->textPageLines = valuesOnly ? kValuePreviewLines : kGoodsPreviewLines;
    b->otherKey = PositionsListKeys;
    b->keyHook = PositionsListHotKeys;
    add_help_line();
    SetPositionsCurrencyView(2);
    int lines = valuesOnly ? kValuePreviewLines : kGoodsPreviewLines;
    int rows = Desktop.rows;
    // The panel is the preview with two more rows, provided 10 rows remain for the rest. With
    // goods data a screen of 26 rows or more gives 16, while 25 rows give 25 - 10 = 15; with
    // values only, 20 rows are enough for the full 10.
    int panel = rows >= lines + 12 ? lines + 2 : rows - 10;
    RunPositionsBrowse(panel);
    remove_help_line();
    free_browse(&b);
  }
  FreeList(d);
  // FreeList has set g_list to null, so the former list is put back only after it.
  g_list = previous;
  d4tag_select(documents, documentTag);
  // The remembered number may lie outside the table, for instance when it stood past the last
  // record; then no record is sought.
  if (document >= 1 && document <= d4reccount(documents)) d4go(documents, document);
  w4select(window);
  return RedrawPurchaseBrowse(document);
}

int PurchasePositionsListItem(int) { return PurchasePositionsList(); }
