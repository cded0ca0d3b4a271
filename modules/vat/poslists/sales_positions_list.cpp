// The sales positions list "Ewidencja sprzedaży" / "Pomocnicza ewidencja
// sprzedaży" (see positions_lists.h): its definition, menu and dispatch,
// searches, filtering and deletion rules.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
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
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/oss/oss_register.h"
#include "modules/vat/positions/position_sums.h"
#include "modules/vat/positions/sales_position_form.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/register_totals.h"
#include "modules/vat/registers/purchase_entry.h"
#include "modules/vat/registers/vat_menu.h"
#include "modules/vat/registers/vat_resources.h"
#include "modules/vat/sales/sales_fields.h"
#include "modules/vat/sales/sales_register.h"
#include "modules/vat/turnover/turnover_lists.h"
#include "modules/vat/views/currency_views.h"

namespace {

// The message numbers are resolved with MSGID where they are used; the title is then joined with
// the working year in SalesPositionsList.
constexpr unsigned kMsgTitleBasic = 8;       // "Ewidencja sprzedaży"
constexpr unsigned kMsgTitleAuxiliary = 9;   // "Pomocnicza ewidencja sprzedaży"
constexpr unsigned kMsgCheckRegister = 20052;     // "Czy sumować kontrolując stan rejestru dokumentów?"

inline constexpr int (*PreviewPage)() = VatResource<4>;
// The preview controls sit on rows 0 to 12, which makes 13 lines. The browse takes this count as
// its page length and the panel height is worked out from it, so a control on a new row needs a
// larger count.
constexpr int kPreviewLines = 13;

// The sales positions' tags.
enum : int { kTagNumber, kTagVatDate, kTagName };

// Printouts of " Drukuj " and the filter sets they open.
enum : int {
  // The values run from 1 to 7. Each one is passed as the value of its " Drukuj " menu item and
  // comes back to PrintItem as kind, so the switch there and the menu must agree.
  kPrintRegister = 1, kPrintTabulogram, kPrintAccounts, kPrintGoods, kPrintServices, kPrintMargin, kPrintSheet,
};
// The list kinds of the printouts (1 goods, 2 services, 3 margin) and the
// filter set kinds (6 margin register, 7 register summary, 0 the rest).
constexpr int kSaleTypeOss = 4;

struct SalesPositionsListDef {
  // -1 marks a menu not yet made. SalesPositionsList opens no browse while mainMenu is negative,
  // and FreeList closes just the windows with a number from 0 up.
  int32_t mainMenu = -1, searchMenu = -1, nameMenu = -1, printMenu = -1;
  ScrollColumn columns[8];
  TextCtrlDefinition preview[40];
  TabuColumn tabu[40];
  FilterDefinition filters{};
  FilterItem filterItems[40];
  // Field pointers whose addresses are handed to the column, preview and tabulogram definitions.
  // With the RE5 places on, 54 of the 64 slots are taken: 5 by columns, 26 by the preview and 23
  // by the tabulogram. Slot does not check the limit, so count again before adding fields.
  DbfField* fields[64];
  int fieldCount = 0;
  uint8_t relateAccounts = 1;
  // While set, the filter positions the sales header on each position's document even when no
  // filter is on. Set it just around a printout that reads header fields, and clear it afterwards
  // to spare the seeks.
  uint8_t printing = 0;  // a printout that needs the documents runs
  // The currency basis of printouts, asked for in PrintItem. It is separate from currencyView,
  // which F5 changes for the screen, so switching the view does not alter a printout.
  int32_t currencyBasis = 2;
  int32_t listKind = 0;
  int32_t currencyView = 2;
  // 2 for the auxiliary register, 1 for the basic one. It picks the title and the menu items, and
  // goes to the turnover lists.
  int32_t registerKind = 1;
  char title[64];
};

// The list now open. Cell, preview and menu callbacks get no pointer to the list and reach it
// through here. SalesPositionsList saves the former value and puts it back, so a nested list
// leaves the outer one usable.
SalesPositionsListDef* g_list = nullptr;

int Year() { return MainOptions.workingYear; }
DbfTable* Items() { return SalesItemsBinding.table; }
DbfField* Item(const char* name) { return BoundField(&SalesItemsBinding, name); }
int ItemInt(const char* name) { return static_cast<int>(f4long(Item(name))); }

// Stores the field's pointer in the next free slot and returns the slot's address, not the field.
// The address stays valid as long as the list definition lives, and g_list must already be set
// because the slot is taken from it.
DbfField** Slot(const char* name) {
  SalesPositionsListDef* d = g_list;
  d->fields[d->fieldCount] = Item(name);
  return &d->fields[d->fieldCount++];
}

int View() { return g_list ? g_list->currencyView : 2; }

// ---- cells and preview -----------------------------------------------------------------------

// The position's document number: RE1 when not blank (cut to 40), else
// the standard number PRE/NRV/POS.
std::string NumberText() {
  DbfField* re1 = Item("RE1");
  std::string own(f4ptr(re1), f4len(re1));
  if (own.find_first_not_of(' ') != std::string::npos) return own.substr(0, 40);
  return DocumentNumberFieldText(Item("PRE"), Item("NRV"), Item("POS"));
}
void NumberCell(ScrollCell* cell) { SetScrollCellText(cell, NumberText().c_str(), 20); }
// The raw amount of the column's field, or 0 without a field, is placed in the cell first; the
// conversion then works on that cell with the position's own KVA and KKS.
void AmountCell(ScrollCell* cell) {
  cell->value = cell->field ? f4double(cell->field) : 0;
  ConvertAmountToView(cell, View(), Item("KVA"), Item("KKS"));
}

// The text is padded or cut to exactly the given width, so that a shorter value wipes what the
// previous position left on the screen.
void ShowText(TextCtrlDefinition* c, const std::string& text, int width) {
  std::string s = text;
  s.resize(static_cast<std::size_t>(width), ' ');
  w4num(c->row, c->col, s.c_str(), width);
}
void ShowAmount(TextCtrlDefinition* c) { ShowAmountInView(c, View(), Item("KVA"), Item("KKS")); }
void ShowPrice(TextCtrlDefinition* c) { ShowPriceInView(c, View(), Item("KVA"), Item("KKS")); }
// View 2 shows the first three characters of the position's WAL field. The other views show
// amounts in PLN, so the label is fixed there.
void ShowCurrency(TextCtrlDefinition* c) { ShowText(c, View() == 2 ? std::string(f4ptr(Item("WAL")), 3) : "PLN", 3); }
// The first three characters of the list text are skipped, so a text such as "1. ABC" would show
// as "ABC". A text of three characters or fewer shows as blanks. The other code list routines
// below cut their texts the same way.
void ShowKind(TextCtrlDefinition* c) {
  const char* text = CodeListText(SalesKindShortList, ItemInt("TYV"));
  ShowText(c, std::strlen(text) > 3 ? text + 3 : "", 12);
}
void ShowNumber(TextCtrlDefinition* c) { ShowText(c, NumberText(), 20); }
void ShowVatKind(TextCtrlDefinition* c) {
  const char* text = CodeListText(VatRateKindList(), ItemInt("VAT"));
  ShowText(c, std::strlen(text) > 3 ? text + 3 : "", 22);
}
void ShowGoodsKind(TextCtrlDefinition* c) {
  const char* text = CodeListText(GoodsOrServicesList, ItemInt("ZRP"));
  ShowText(c, std::strlen(text) > 3 ? text + 3 : "", 10);
}
void ShowRevenue(TextCtrlDefinition* c) {
  const char* text = CodeListText(RevenueKindList, ItemInt("TYP"));
  ShowText(c, std::strlen(text) > 3 ? text + 3 : "", 15);
}
// Codes 1 to 13 are shown with two digits, 7 as "07". Other values leave two blanks, which also
// clears the code of the previous position.
void ShowGtu(TextCtrlDefinition* c) {
  char text[3] = "  ";
  int code = ItemInt("RE5");
  if (code >= 1 && code <= 13) std::snprintf(text, sizeof text, "%02d", code);
  ShowText(c, text, 2);
}
void ShowAccount(TextCtrlDefinition* c) {
  char number[10];
  AccountNumberByRecord(number, sizeof number, Item("KON"));
  ShowText(c, number, 9);
}

// DefineTextCtrl is not told which array to fill, so the reset must come first to name it. The
// routine passed with a field replaces its plain display; fields without one keep the default.
void DefinePreview(SalesPositionsListDef* d) {
  ResetTextCtrlDefinition(d->preview, sizeof d->preview);
  auto shown = [](int row, int col, const char* field, TextCtrlDisplayRoutine display = nullptr) {
    if (TextCtrlDefinition* t = DefineTextCtrl(row, col, Slot(field), 0)) t->display = display;
  };
  shown(0, 17, "TYV", ShowKind);
  shown(0, 34, "NRV", ShowNumber);
  shown(0, 66, "DAW");
  shown(1, 17, "KOT");
  shown(1, 54, "ZRP", ShowGoodsKind);
  shown(2, 17, "NA1");
  // The RE5 field is left out of the preview unless the register option is 'T'. DefineColumns
  // tests the same option, so the panel and the list agree.
  if (RegisterOptions.procedureAndGoodsMarks == 'T') shown(2, 68, "RE5", ShowGtu);
  shown(3, 17, "NA2");
  shown(4, 17, "JED");
  shown(4, 53, "KWU");
  shown(5, 17, "ILO");
  shown(5, 54, "ILK");
  shown(6, 17, "CNB", ShowPrice);
  shown(6, 54, "RAS");
  shown(7, 17, "CNR", ShowPrice);
  shown(7, 54, "KRN", ShowAmount);
  shown(8, 17, "WNE", ShowAmount);
  shown(8, 54, "VAT", ShowVatKind);
  shown(9, 17, "WAV", ShowAmount);
  shown(9, 54, "VAS");
  shown(10, 17, "WAB", ShowAmount);
  shown(10, 54, "TYP", ShowRevenue);
  shown(11, 17, "KON", ShowAccount);
  shown(12, 17, "STM");
  shown(12, 61, "CSS");
  shown(12, 72, "WAL", ShowCurrency);
}

void DefineColumns(SalesPositionsListDef* d) {
  ResetScrollDefinition(d->columns, sizeof d->columns);
  DefineScrollColumn(Slot("DAV"), 0, "data VAT");
  // The column is bound to RE1, but NumberCell decides the text and falls back to the standard
  // number. The width has to be given here because the shown text does not follow the field's
  // length.
  if (ScrollColumn* c = DefineScrollColumn(Slot("RE1"), kScrollFixedWidth, "numer")) {
    c->cell = NumberCell;
    c->width = 20;
  }
  if (RegisterOptions.procedureAndGoodsMarks == 'T') {
    if (ScrollColumn* c = DefineScrollColumn(Slot("RE5"), kScrollFixedWidth, "OZ")) {
      c->cell = GtuColumn;
      c->width = 2;
    }
  }
  if (ScrollColumn* c = DefineScrollColumn(Slot("NA1"), kScrollFixedWidth, "nazwa")) c->width = 27;
  if (ScrollColumn* c = DefineScrollColumn(Slot("WNE"), kScrollGrouped, "netto")) c->cell = AmountCell;
}

// Runs for the amount columns of the tabulogram. The amount is multiplied by the rate for the
// chosen basis and rounded to 2 decimals, so at a rate of 4.25 an amount of 10.01 becomes 42.54.
// Without an open list basis 2 is used.
int TabuAmount(TabuColumn*, TabuValue* value) {
  int basis = g_list ? g_list->currencyBasis : 2;
  value->amount = ROUND(value->amount * CurrencyViewRate(basis, Item("KVA"), Item("KKS")), 2);
  return 0;
}

void DefineTabu(SalesPositionsListDef* d) {
  ResetTabuDefinition(d->tabu, sizeof d->tabu);
  int g = 1;
  // Defines one column under group number g. With next false the number is kept, so the following
  // column joins the same group. Amounts are summed and go through TabuAmount; quantities and
  // percentages are neither summed nor converted.
  auto column = [&](const char* name, const char* description, DbfField** field, bool amount, bool next = true) {
    TabuColumn* c = DefineTabuColumn(name, description, field, amount ? kTabuSummed : 0, g);
    if (c && amount) c->value = TabuAmount;
    if (next) ++g;
  };
  column("data VAT", nullptr, Slot("DAV"), false);
  column("data wyst", nullptr, Slot("DAW"), false);
  column("numer dokumentu", nullptr, Slot("NRV"), false);
  // This value lies in the sales header, not in the position. It is right only if the filter has
  // moved the header to the position's document, which is why PrintTabulogram sets printing.
  column("NIP", nullptr, SalesDocSlot(kSdNIP), false);
  // The six name fields go in pairs under one group number: NA1 with NA2, NA3 with NA4, NA5 with
  // NA6. They take groups 5, 6 and 7.
  for (int i = 0; i < 6; i += 2) {
    char first[4] = {'N', 'A', static_cast<char>('1' + i), '\0'};
    char second[4] = {'N', 'A', static_cast<char>('2' + i), '\0'};
    column("nazwa pozycji", nullptr, Slot(first), false, false);
    column("nazwa pozycji", "c.d.", Slot(second), false);
  }
  column("j.m", nullptr, Slot("JED"), false);
  column("KWiU", nullptr, Slot("KWU"), false);
  column("ilość pozycji"_cp, nullptr, Slot("ILO"), false);
  column("cena netto", nullptr, Slot("CNR"), true);
  column("VAT [%]", nullptr, Slot("VAS"), false);
  column("cena brutto", nullptr, Slot("CBR"), true);
  column("wartość netto"_cp, nullptr, Slot("WNE"), true);
  column("wartość VAT"_cp, nullptr, Slot("WAV"), true);
  column("wartość brutto"_cp, nullptr, Slot("WAB"), true);
  column("korekta ilości"_cp, nullptr, Slot("ILK"), false);
  column("kor. netto", nullptr, Slot("KRN"), true);
  column("korekta VAT", nullptr, Slot("KRV"), true);
  column("wart. zakupu", nullptr, Slot("ZFM"), true);
  column("ryczałt [%]"_cp, nullptr, Slot("RYS"), false);
}

// ---- the document of a position -----------------------------------------------------------

// The sales header table positioned on the position's document (its REK
// on the REC tag): 0 found, 1 none (blank record), -1 an error.
int SeekDocumentOfPosition() {
  DbfTable* t = SalesTable();
  if (!t) return 1;
  long rek = f4long(Item("REK"));
  // A position without a document number is not looked up. The header is blanked so that a reader
  // of its fields gets no data of the document found before.
  if (rek == 0) {
    EmptyRecord(t);
    return 1;
  }
  // The seek leaves the header table on this tag and on another record. SalesPositionsList
  // therefore notes both before the browse starts and restores them at the end.
  d4tag_select(t, SalesBinding.tags[kSdTagRec]);
  int rc = d4seek_double(t, static_cast<double>(rek));
  if (rc < 0) return -1;
  // A positive result means the key was not matched exactly, even if the table now stands on some
  // record, so that record is blanked as well.
  if (rc != 0 || d4eof(t)) {
    EmptyRecord(t);
    return 1;
  }
  return 0;
}

bool FilterActive(const SalesPositionsListDef* d) { return !d->filters.off; }

// The browse calls this for each position with the list pointer as value. 45 keeps the position,
// 40 drops it and -1 reports an error. The account and the document are positioned before the
// criteria are tested, and also when the filters are off if relateAccounts or printing asks for
// it.
int SalesPositionsFilter(intptr_t value) {
  auto* d = reinterpret_cast<SalesPositionsListDef*>(value);
  if (!d) return 45;
  if (d->relateAccounts && RegisterOptions.useAccounts == 'T') {
    if (RelatePositionAccount(f4long(Item("KON"))) < 0) return -1;
  }
  if (d->printing || FilterActive(d)) {
    if (SeekDocumentOfPosition() < 0) return -1;
  }
  // With the filters off the position is kept here, ahead of the sale type test, so OSS positions
  // then stay in the list.
  if (!FilterActive(d)) return 45;
  // OSS sales only when the sale-type filter asks for them.
  if (f4char(Item("STM")) == '0' + kSaleTypeOss) {
    bool asked = false;
    for (int i = 0; i < d->filters.count; ++i) {
      const FilterItem& item = d->filters.items[i];
      // The criterion is recognised by its field pointer, which must be the one BoundField gives
      // for STM. It must also be active and ask for code 4; a filter on another sale type does not
      // bring OSS positions in.
      if (item.active && item.source == Item("STM") && item.code == kSaleTypeOss) asked = true;
    }
    if (!asked) return 40;
  }
  return FilterFunction(&d->filters);
}

// ---- actions -----------------------------------------------------------------------------

int Redraw() {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Items();
  // 0 is passed when the list is empty or the table stands at its end, as there is no record to
  // return to.
  int32_t rec = b && !b->empty && t && !d4eof(t) ? d4recno(t) : 0;
  return browse_call(0, rec);
}

// The menu passes the search kind: 1 date, 2 name in order, 3 number, 4 name by pattern, 5 the
// non-standard number. The braces hand over the three tags first, then the number, name and RE1
// fields, so their order matters.
int SearchItem(int kind) {
  DbfTag** tags = SalesItemsBinding.tags;
  return RunPositionsSearch(CurrentBrowse(), kind,
                            {tags[kTagVatDate], tags[kTagName], tags[kTagNumber], Item("NRV"), Item("NA1"), Item("RE1")});
}

// The filter window of the printout's kind: true when confirmed.
bool FiltersConfirmed(int filterKind) {
  SalesPositionsListDef* d = g_list;
  // The mark is cleared before the window opens, because one left from an earlier printout would
  // make a cancelled window look confirmed.
  d->filters.stored = 0;
  SetPositionsListFilterParams(&d->filters, filterKind);
  BrowseDispFilterState(FilterActive(d) ? 1 : 0);
  return d->filters.stored != 0;
}

std::string FilterStatus() {
  char text[400] = "";
  MakeFilterStatusString(&g_list->filters, text);
  return text;
}

int PrintTabulogram() {
  BrowseDefinition* b = CurrentBrowse();
  if (!b) return -1;
  char subtitle[400] = "";
  std::snprintf(subtitle, sizeof subtitle, "%s", FilterStatus().c_str());
  // The basis label is written right behind the filter status, in the same buffer.
  CurrencyBasisLabel(subtitle + std::strlen(subtitle), g_list->currencyBasis, "");
  // The browse holds a pointer to the local buffer, so it must be set back to null before this
  // function returns. The same holds for the printing flag, which would otherwise stay on for the
  // screen.
  b->printSubtitle = subtitle;
  g_list->printing = 1;
  int rc = browse_drukuj(0);
  g_list->printing = 0;
  b->printSubtitle = nullptr;
  return rc;
}

// Each printout goes the same way: filter window, currency basis where amounts need one, the print
// itself, the question about resetting the filter, then a redraw. Leaving either window goes
// straight to the redraw. For " Rejestr Marża " the list kind is 3 and the filter set 6, for "
// Zestawienie rej. " 0 and 7.
int PrintItem(int kind) {
  SalesPositionsListDef* d = g_list;
  if (!d) return 0;
  d->listKind = kind == kPrintGoods ? 1 : kind == kPrintServices ? 2 : kind == kPrintMargin ? 3 : 0;
  int filterKind = kind == kPrintMargin ? 6 : kind == kPrintSheet ? 7 : 0;
  if (!FiltersConfirmed(filterKind)) return Redraw();
  if (kind == kPrintTabulogram || kind == kPrintAccounts || kind == kPrintGoods || kind == kPrintServices) {
    // A local value is asked for and stored only after confirmation, so leaving the question keeps
    // the basis of the previous printout.
    int basis = 2;
    if (AskCurrencyBasis(&basis, 0) != 0) return Redraw();
    d->currencyBasis = basis;
  }
  d->printing = 1;
  switch (kind) {
    case kPrintRegister: PrintSalesVatRegister(); break;
    case kPrintTabulogram:
      // PrintTabulogram turns the flag on and off itself, around the browse's own print.
      d->printing = 0;
      PrintTabulogram();
      break;
    case kPrintAccounts:
      // The account structure is built only while the positions are locked. If the lock fails
      // nothing is built, and the filter question and the redraw still follow.
      if (set_lock(Items(), -1) == 0) {
        BuildSalesAccountStructure();
        d4unlock(Items());
      }
      break;
    case kPrintGoods:
    case kPrintServices: {
      SetTurnoverCaller(d->currencyBasis, nullptr, FilterStatus().c_str(), 0);
      if (kind == kPrintGoods) GoodsTurnoverList(Items(), 1, d->registerKind);
      else ServicesTurnoverList(Items(), 1, d->registerKind);
      break;
    }
    case kPrintMargin: PrintMarginRegister(); break;
    case kPrintSheet: PrintSalesRegisterSheet(); break;
    default: break;
  }
  d->printing = 0;
  AskResetFilter(&d->filters);
  return Redraw();
}

int SumsItem(int) {
  if (!FiltersConfirmed(0)) return Redraw();
  // Esc does not cancel the totals; it means they are summed without checking the register state.
  // Any other answer gives 1.
  int check = Pytanie(MSGID(kMsgCheckRegister)) == kKeyEsc ? 0 : 1;
  g_list->printing = 1;
  // The working year decides the layout: 2023 takes the earlier totals, 2024 and later the current
  // ones.
  if (Year() < 2024) PrintSalesRegisterTotalsBefore2024(check);
  else PrintSalesRegisterTotals(check);
  g_list->printing = 0;
  AskResetFilter(&g_list->filters);
  return Redraw();
}

int ChartItem(int) {
  if (FiltersConfirmed(0)) {
    ShowRegisterChart(Items(), 1);
    AskResetFilter(&g_list->filters);
  }
  return Redraw();
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_list->filters);
  BrowseDispFilterState(FilterActive(g_list) ? 1 : 0);
  return Redraw();
}

int OssItem(int) {
  VatOssMenuItem();
  return Redraw();
}

// Deleting here only a position whose document is gone.
int DeleteGuard() { return RefusePositionOfExistingDocument(SeekDocumentOfPosition(), SalesTable()); }

int DeleteItem(int) { return browse_skasuj(1); }
int HotKeys(int key) { return hot_keys(key, 27, -1, 27, -1, 27, -1, nullptr); }

int ListKeys(int key) {
  if (key != kKeyF5 || !g_list) return 0;
  // Goes round the three views, from the starting 2 to 0, then 1, then back to 2. The key label is
  // set before the redraw, and 1 tells the browse that the key was used.
  g_list->currencyView = (g_list->currencyView + 1) % 3;
  SetCurrencyViewKeyLabel(g_list->currencyView, 1);
  Redraw();
  return 1;
}

void DefineMenus(SalesPositionsListDef* d) {
  // Defining the menus changes the selected window, since items are added to the menu selected
  // last. The caller's window is put back at the end.
  int desk = Desktop.currentWindow;
  const bool basic = d->registerKind != 2;
  auto menu = [](int32_t* slot) {
    *slot = DefineMenuWindow();
    w4select(*slot);
  };
  menu(&d->nameMenu);
  MenuDefineItem(" Porządek "_cp, 1253, 'p', 2, SearchItem, nullptr);
  MenuDefineItem(" Wzorzec ", 1254, 'w', 4, SearchItem, nullptr);
  menu(&d->searchMenu);
  MenuDefineItem(" Data ", 1251, 'd', 1, SearchItem, nullptr);
  // The parent item keeps the address of the submenu's number, which lies in the list definition.
  // The definition must therefore outlive the menus; FreeList closes them before deleting it.
  MenuDefineItem(" Nazwa ", 1252, 'z', -1, nullptr, &d->nameMenu);
  MenuDefineItem(" Numer ", 1255, 'n', 3, SearchItem, nullptr);
  MenuDefineItem(" Numer niestandardowy ", 1255, 'r', 5, SearchItem, nullptr);
  menu(&d->printMenu);
  MenuDefineItem(" Rejestr ", 1261, 'r', kPrintRegister, PrintItem, nullptr);
  // The margin register is missing only from the auxiliary register's menu in years from 2024. The
  // basic register has it in every year.
  if (Year() < 2024 || basic) MenuDefineItem(" Rejestr Marża "_cp, 1266, 'm', kPrintMargin, PrintItem, nullptr);
  if (basic) MenuDefineItem(" Zestawienie rej. ", 1267, 'z', kPrintSheet, PrintItem, nullptr);
  MenuDefineItem(" Tabulogram ", 1262, 't', kPrintTabulogram, PrintItem, nullptr);
  MenuDefineItem(" Konta ", 1263, 'k', kPrintAccounts, PrintItem, nullptr);
  MenuDefineItem(" Towary ", 1264, 'o', kPrintGoods, PrintItem, nullptr);
  MenuDefineItem(" Usługi "_cp, 1265, 'u', kPrintServices, PrintItem, nullptr);
  menu(&d->mainMenu);
  MenuDefineItem(" Szukaj ", 1250, 's', -1, nullptr, &d->searchMenu);
  MenuDefineItem(" Drukuj ", 1260, 'r', -1, nullptr, &d->printMenu);
  MenuDefineItem(" Suma ", 1270, 'a', 0, SumsItem, nullptr);
  MenuDefineItem(" Usuń "_cp, 1280, 'u', 0, DeleteItem, nullptr);
  MenuDefineItem(" Filtry ", 1290, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Wykres ", 1291, 'w', 0, ChartItem, nullptr);
  MenuDefineItem(" VAT OSS ", 1211, 'v', 0, OssItem, nullptr);
  w4select(desk);
}

// Expects the browse to be freed already, because its columns, preview, filter value and title
// point into this definition.
void FreeList(SalesPositionsListDef* d) {
  FreeFilters(&d->filters);
  for (int32_t* m : {&d->mainMenu, &d->searchMenu, &d->nameMenu, &d->printMenu})
    if (*m >= 0) w4close(*m);
  if (g_list == d) g_list = nullptr;
  delete d;
}

}  // namespace

int SalesPositionsList() {
  DbfTable* items = Items();
  DbfTable* documents = SalesTable();
  if (!items || !documents) return -1;
  int window = Desktop.currentWindow;
  // The header's record and tag are noted before anything can seek in it, so that the sales list
  // underneath finds its table as it left it.
  int32_t document = d4recno(documents);
  DbfTag* documentTag = d4tag_selected(documents);
  auto* d = new (std::nothrow) SalesPositionsListDef{};
  if (!d) return -1;
  SalesPositionsListDef* previous = g_list;
  // Must come before the definitions below, since Slot writes through g_list. The register kind is
  // set next because the menus and the title depend on it.
  g_list = d;
  d->registerKind = SalesRegisterKind() == 2 ? 2 : 1;
  DefineColumns(d);
  DefinePreview(d);
  DefineTabu(d);
  DefinePositionsListFilters(&d->filters, d->filterItems, sizeof d->filterItems);
  DefineMenus(d);
  char name[48];
  StrCopy(name, sizeof name, MSGID(d->registerKind == 2 ? kMsgTitleAuxiliary : kMsgTitleBasic));
  std::snprintf(d->title, sizeof d->title, "%s %d", name, Year());
  BrowseDefinition* b = nullptr;
  int rc = -1;
  // If the main menu or the browse cannot be made, rc stays -1, and the clean-up below runs just
  // the same.
  if (d->mainMenu >= 0 &&
      allocate_browse(&b, items, SalesItemsBinding.tags[kTagVatDate], d->columns, d->mainMenu) == 0) {
    b->title = d->title;
    b->printTitle = d->title;
    b->tabuColumns = d->tabu;
    b->deleteVeto = DeleteGuard;
    b->filter = SalesPositionsFilter;
    b->filterValue = reinterpret_cast<intptr_t>(d);
    b->textControls = d->preview;
    b->textPage = PreviewPage;
    b->textPageLines = kPreviewLines;
    b->otherKey = ListKeys;
    b->keyHook = HotKeys;
    add_help_line();
    SetCurrencyViewKeyLabel(d->currencyView, 1);
    int rows = Desktop.rows;
    // From 25 screen rows up the panel takes 15 lines, the 13 of the preview and 2 more. A smaller
    // screen leaves 10 rows for the rest, so 24 rows give a panel of 14.
    int panel = rows >= kPreviewLines + 12 ? kPreviewLines + 2 : rows - 10;
    rc = RunPositionsBrowse(panel);
    remove_help_line();
    free_browse(&b);
  }
  FreeList(d);
  g_list = previous;
  d4tag_select(documents, documentTag);
  // The record is looked for only if its number lies within the table, as a table standing at its
  // end has no such record. The tag is restored first so that the position is set in the order
  // used before.
  if (document >= 1 && document <= d4reccount(documents)) d4go(documents, document);
  w4select(window);
  return rc;
}

// For printouts outside this unit, which cannot see the list definition. Without an open list they
// get basis 2 and an empty filter text.
int SalesPositionsListCurrencyBasis() { return g_list ? g_list->currencyBasis : 2; }
std::string SalesPositionsListFilterStatus() { return g_list ? FilterStatus() : std::string(); }
void SetSalesPositionsListPrinting(int on) {
  if (g_list) g_list->printing = on ? 1 : 0;
}

int SalesPositionsListItem(int) {
  SalesPositionsList();
  // The browse result is not used. The sales list is redrawn on the record that SalesPositionsList
  // has just restored, or from 0 when there is none.
  DbfTable* t = SalesTable();
  return RedrawSalesBrowse(t && !d4eof(t) ? d4recno(t) : 0);
}
