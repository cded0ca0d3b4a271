// The register of purchases from individuals (see skup_register.h).
#include "modules/vat/documents/auxregs/skup_register.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "common/formatters.h"
#include "common/goods/catalogue_browse.h"
#include "common/goods/catalogue_helpers.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/modules.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/auxregs/aux_browse.h"
#include "modules/vat/documents/auxregs/aux_numbers.h"
#include "modules/vat/exchange/exchange_period.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

// The register runs as one browse whose form, columns, report and menus are built by SkupBrowse
// into a SkupState on the heap. The callbacks get no pointer to that state and reach it through
// g_s, while the current record is reached through FarmPurchasesBinding. During entry the key
// handlers store the typed number parts in the record, then ask aux_numbers for the next number or
// for a duplicate; the hooks repeat that check before storing. Price, rate and duty feed the
// amount to pay. The report and the summary set a period in the state for the length of their run
// and clear it before the list is shown again.
constexpr unsigned kMsgTitle = 7;          // "Ewidencja skupu"
constexpr unsigned kMsgPeriodTitle = 123;  // "Ewidencja skupu. Od dnia %s do dnia %s"

// The same numbers stand on the menu items for adding, modifying and deleting, so a change here
// must be made in DefineMenus too.
enum : int { kRightAdd = 1510, kRightModify = 1530, kRightDelete = 1540 };
constexpr int kCtrlO = 15, kCtrlZ = 26;
constexpr int kFormRows = 14;

// The fields of the layout, in its order.
enum : int {
  // The values index FarmPurchasesBinding.fields, so their order must follow the layout. kWYS is
  // 23 and kINF jumps to 29; the slots between them have no name here.
  kPRE, kNUM, kPOS, kDAT, kDAS, kKOD, kNA1, kNA2, kKOP, kMIA, kULI, kNRD, kPES, kPR1, kPR2, kPR3, kNET, kPST,
  kPWA, kBRU, kDET, kUW1, kUW2, kWYS, kINF = 29,
};
// Tags 1 to 5: number, purchase date, seller, resale date, series.
enum { kTagNumber = 0, kTagBought = 1, kTagSeller = 2, kTagSold = 3, kTagSeries = 4 };

DbfTable* Table() { return FarmPurchasesBinding.table; }
// Controls and columns are given the address of the binding's slot, not the field pointer itself.
DbfField** Slot(int i) { return &FarmPurchasesBinding.fields[i]; }
DbfField* F(int i) { return FarmPurchasesBinding.fields[i]; }
double D(int i) { return f4double(F(i)); }
DbfTag* Tag(int i) { return FarmPurchasesBinding.tags[i]; }
// The length is passed explicitly, so trailing blanks stay in the text.
std::string Text(int i) { return std::string(f4ptr(F(i)), f4len(F(i))); }

// One run of SkupBrowse owns this. The browse, form and report definitions are handed pointers
// into its arrays, so it must outlive the browse. The window numbers start at -1, which tells
// FreeState that there is nothing to close.
struct SkupState {
  char title[64] = {};
  char periodTitle[160] = {};
  int32_t mainMenu = -1, printMenu = -1, searchMenu = -1, sellerMenu = -1;
  ScrollColumn columns[8]{};
  TextCtrlDefinition formTexts[40]{};
  EditCtrlDefinition controls[32]{};
  TabuColumn tabu[16]{};
  // The period filter: 0 off, 1 by resale date, 2 by purchase date.
  int periodBy = 0;
  bool notResold = false;
  // The clipboard slots carry no PES field, so the seller's PES is kept beside them. It is lost
  // when the register closes.
  char pesel[80] = {};
};
// Null until SkupBrowse sets it, which is why several callbacks test it first.
SkupState* g_s = nullptr;

int RedrawOn(int32_t record) { return AuxRedrawAt(record); }
bool Modifying() {
  BrowseDefinition* b = CurrentBrowse();
  return b && b->modifying;
}

void NumberCell(ScrollCell* cell) { SetScrollCellText(cell, DocumentNumberFieldText(F(kPRE), F(kNUM), F(kPOS)), 20); }

// ---- numbers -----------------------------------------------------------------------------

AuxNumberSeries Series() {
  // The values come from the record's fields, not from the edit buffers, so a key handler must
  // store what was typed before calling this. The series has no lead, hence the null field and the
  // 0.
  return {Table(), Tag(kTagSeries), nullptr, F(kPRE), F(kPOS), F(kNUM), 0, Text(kPRE), Text(kPOS),
          static_cast<int32_t>(f4long(F(kNUM)))};
}
// While a record is being added nothing is excluded from the duplicate check; while one is
// modified, its own number must not count as taken.
int32_t OwnRecord() { return Modifying() ? d4recno(Table()) : 0; }

bool EnterLike(int key) { return key == kKeyEnter || key == kKeyDown || key == kKeyCtrlDown; }

// The number 0 and a number another record holds keep the cursor in the
// field (Home); a table error ends the entry (Esc).
int Tested(int key) {
  if (AuxNumberFilled(static_cast<int32_t>(f4long(F(kNUM)))) != 0) return kKeyHome;
  int taken = AuxNumberTaken(Series(), OwnRecord());
  if (taken < 0) return kKeyEsc;
  return taken ? kKeyHome : key;
}

// Upper case matches the series tag, which is built on UPPER of the prefix and suffix.
void StoreText(int field, const char* buffer) {
  const int n = static_cast<int>(f4len(F(field)));
  f4assign(F(field), QuickStr(buffer, n, kQsUpper));
}

int DateKeys(EntryField*, char*, long) {
  int key = g4char();
  // F2 pressed in the date field still passes the number test, so it cannot get round a zero or a
  // duplicate number.
  return key == kKeyF2 ? Tested(key) : key;
}
int PrefixKeys(EntryField*, char* buffer, long) {
  int key = g4char();
  if (!EnterLike(key) && key != kKeyF2) return key;
  // The prefix goes into the record first because Series reads it from there for both the test and
  // the next number.
  StoreText(kPRE, buffer);
  if (key == kKeyF2) return Tested(key);
  // Only a new record is given a number. It follows the highest one under this prefix and the
  // suffix now in the record: after 41 comes 42, and an empty series starts at 1. A modified
  // record keeps its number.
  if (!Modifying()) {
    int32_t next = NextAuxNumber(Series());
    if (next < 0) return kKeyEsc;
    f4assign_long(F(kNUM), next);
    RedrawInputFields();
  }
  return key;
}
int NumberKeys(EntryField*, char* buffer, long) {
  int key = g4char();
  if (!EnterLike(key) && key != kKeyF2) return key;
  // Blank text converts to 0, which the check below sends back to the start of the field.
  f4assign_long(F(kNUM), std::atol(buffer));
  if (key == kKeyF2) return Tested(key);
  // Enter and the down keys test only for zero here, since the suffix that completes the series
  // may still change; SuffixKeys makes the duplicate test.
  return AuxNumberFilled(static_cast<int32_t>(f4long(F(kNUM)))) != 0 ? kKeyHome : key;
}
int SuffixKeys(EntryField*, char* buffer, long) {
  int key = g4char();
  if (!EnterLike(key) && key != kKeyF2) return key;
  StoreText(kPOS, buffer);
  // Prefix, number and suffix are now all in the record, so the full test can run for Enter, the
  // down keys and F2 alike.
  return Tested(key);
}

// ---- amounts -----------------------------------------------------------------------------

int DutyFromPrice(EntryField*) {
  SkupDutyFromPrice();
  RedrawInputFields();
  return 0;
}
int PayFromDuty(EntryField*) {
  // A duty typed by hand is kept and only the payment follows: a price of 250.00 with a duty of
  // 6.00 gives 244.00.
  f4assign_double(F(kBRU), D(kNET) - D(kPWA));
  RedrawInputFields();
  return 0;
}
// Used where nothing else is derived, so an amount to pay that was typed by hand stands until the
// price, rate or duty is validated again.
int Redrawn(EntryField*) {
  RedrawInputFields();
  return 0;
}

// ---- the contractor clipboard ------------------------------------------------------------

void SaveSeller() {
  goods::SaveContractorToClipboard();
  if (g_s) std::snprintf(g_s->pesel, sizeof g_s->pesel, "%s", Text(kPES).c_str());
}
int NameKeys(EntryField*, char* buffer, long) {
  int key = g4char();
  if (key != kCtrlO) return key;
  if (goods::ClipboardReadKey(key, nullptr)) {
    // An empty saved PES leaves the field of the record as it is.
    if (g_s && g_s->pesel[0]) f4assign(F(kPES), g_s->pesel);
    // The clipboard fills the record, but the name being edited lives in its own buffer. Without
    // this copy the field would go on showing the old text.
    std::memcpy(buffer, f4ptr(F(kNA1)), f4len(F(kNA1)));
    EntryShowEditBuffer();
    RedrawInputFields();
  }
  // Ctrl+O is used up here even when the clipboard gave nothing; the key itself is not returned.
  return -1;
}

// ---- hooks -------------------------------------------------------------------------------

int NewSkupDefaults() {
  f4assign(F(kDAT), get_cur_das(0));
  const DocumentNumbering& n = RegisterOptions.numbering[kNumberingRU];
  // The prefix and suffix set here choose the series in which PrefixKeys looks for the next
  // number.
  f4assign(F(kPRE), n.prefix);
  f4assign(F(kPOS), n.suffix);
  f4assign(F(kWYS), RegisterOptions.issuingPerson);
  return 0;
}

// Under the append lock: the number is checked again, so that two
// stations that typed one number at once cannot both store it.
int CheckUnderLock(int) {
  if (AuxNumberFilled(static_cast<int32_t>(f4long(F(kNUM)))) != 0) return 1;
  // The own record is 0 because the new one is not stored yet, so a match in any record refuses
  // it. A table error gives -1 and refuses it as well.
  return AuxNumberTaken(Series(), 0) == 0 ? 0 : 1;
}
int CheckModified() {
  if (AuxNumberFilled(static_cast<int32_t>(f4long(F(kNUM)))) != 0) return 1;
  // The record's own number is left out of the check, so saving without changing the number
  // passes.
  return AuxNumberTaken(Series(), d4recno(Table())) == 0 ? 0 : 1;
}
int AfterSkupAdd() {
  // The seller just added can be recalled with Ctrl+O in the next purchase.
  SaveSeller();
  return 0;
}

// A record gets 45 only when it passes both the period and the not-resold condition; failing
// either gives 40. Without the state nothing is filtered.
int SkupFilter(intptr_t) {
  SkupState* s = g_s;
  if (!s) return 45;
  if (s->periodBy != 0) {
    DbfField* date = F(s->periodBy == 2 ? kDAT : kDAS);
    const char* d = f4ptr(date);
    // A blank date never belongs to a period, so goods not yet resold drop out when the period
    // goes by resale date.
    if (BufferIsEmpty(d, 8) || ExchangePeriod.fromDay == 0 || !WithinExchangePeriod(d)) return 40;
  }
  if (s->notResold && !BufferIsEmpty(f4ptr(F(kDAS)), 8)) return 40;
  return 45;
}

int SkupKeys(int key) {
  if (key == kCtrlZ) {
    BrowseDefinition* b = CurrentBrowse();
    // With no record to copy from, the key is still reported as handled and the clipboard keeps
    // its content.
    if (b && (b->empty || EmptyBrowseWarning(b) != 0)) return 1;
    SaveSeller();
    write_beep();
    return 1;
  }
  return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, F(kINF));
}

// ---- menu items ---------------------------------------------------------------------------

int AddItem(int) { return browse_dopisz(0); }
int ModifyItem(int) { return browse_modyfikuj(0); }
int DeleteItem(int parameter) { return AuxDeleteItem(parameter); }

// The period of " Tabulogram " and " Suma ": the date it goes by and the
// two dates; false when given up.
bool ChoosePeriod() {
  static const char* const kBy[] = {"             ", "1. SPRZEDAŻY"_cp, "2. ZAKUPU", nullptr};
  int by = get_menu_function(" WG DATY ", kBy, 1, 8, 30);
  // The first entry of the list is blank; the choices that follow return 1 and 2.
  if (by < 1) return false;
  if (AskPeriodDates() != 0) return false;
  // Set only after both questions are answered, so giving up at either one leaves the period off.
  // The values are those SkupFilter tests: 1 for the resale date, 2 for the purchase date.
  g_s->periodBy = by == 2 ? 2 : 1;
  return true;
}

int TabulogramItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0 || !g_s) return 0;
  if (!ChoosePeriod()) return RedrawOn(0);
  DbfTable* t = Table();
  // The report runs on another tag, so the browse's own order is remembered and put back
  // afterwards.
  DbfTag* saved = d4tag_selected(t);
  std::string from = DateQStr(ExchangePeriod.from), to = DateQStr(ExchangePeriod.to);
  StrCopy(g_s->periodTitle, sizeof g_s->periodTitle, PrintfQStr(MSGID(kMsgPeriodTitle), from.c_str(), to.c_str()));
  // Ordered by the resale date whichever date the period goes by.
  prn_tab_rap(g_s->tabu, &b->relation, t, Tag(kTagSold), g_s->periodTitle, " ", nullptr, 0);
  d4tag_select(t, saved);
  // Cleared before the redraw, otherwise SkupFilter would go on narrowing the list to the report's
  // period.
  g_s->periodBy = 0;
  return RedrawOn(0);
}

struct SkupSums {
  int count = 0;
  double net = 0, duty = 0, paid = 0, resale = 0;
};

int SumPeriod(TableScan* relation, SkupSums* s) {
  int rc = x4top(relation);
  for (; rc == 0; rc = x4skip(relation, 1)) {
    ++s->count;
    s->net += D(kNET);
    s->duty += D(kPWA);
    s->paid += D(kBRU);
    s->resale += D(kDET);
  }
  // The loop stops at the first code other than 0. Codes 3 and 4 count as a normal end, also when
  // no record was met, and the sums are then zero; other codes make the sums unusable and give -1.
  return rc == 3 || rc == 4 ? 0 : -1;
}

std::string SummaryAmount(double value, int field) {
  char text[40];
  // Two places more than the field itself leave room for a sum longer than a single amount: a
  // field 9 wide prints 11 wide.
  const int width = static_cast<int>(f4len(F(field))) + 2;
  std::snprintf(text, sizeof text, "%*.*f", width, f4decimals(F(field)), ROUND(value, 2));
  return text;
}

int SummaryItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0 || !g_s) return 0;
  if (!ChoosePeriod()) return RedrawOn(0);
  SkupSums sums;
  // Copied because the state is cleared before the window below names the date used.
  const int by = g_s->periodBy;
  int rc = SumPeriod(&b->relation, &sums);
  // Cleared whether or not the summing succeeded; after an error no window opens and the list
  // simply returns.
  g_s->periodBy = 0;
  if (rc == 0) {
    int remembered = Desktop.currentWindow;
    int w = DefineWprowadzWindow(4, 40, 13, 37, "PODSUMOWANIE", nullptr, 0);
    w4activate(w);
    w4(1, 1, by == 2 ? "wg daty zakupu" : "wg daty sprzedaży"_cp);
    w4(2, 1, (std::string("od ") + DateQStr(ExchangePeriod.from)).c_str());
    w4(3, 1, (std::string("do ") + DateQStr(ExchangePeriod.to)).c_str());
    w4(4, 1, std::string(33, '-').c_str());
    char count[16];
    std::snprintf(count, sizeof count, "%5d", sums.count);
    w4(5, 1, (std::string("Ilość dokumentów ="_cp) + count).c_str());
    w4(6, 1, (std::string("Wartość zakupu   ="_cp) + SummaryAmount(sums.net, kNET)).c_str());
    w4(7, 1, (std::string("Wartość opłat    ="_cp) + SummaryAmount(sums.duty, kPWA)).c_str());
    w4(8, 1, (std::string("Wartość wypłacona="_cp) + SummaryAmount(sums.paid, kBRU)).c_str());
    w4(9, 1, (std::string("Wartość sprzedaży="_cp) + SummaryAmount(sums.resale, kDET)).c_str());
    // The window stays until a key is pressed.
    g4char();
    w4deactivate(w);
    w4close(w);
    w4select(remembered);
  }
  return RedrawOn(0);
}

int FiltersItem(int) {
  if (!g_s) return 0;
  // Unlike the period, this switch stays on until it is chosen again or the register is closed, so
  // it also limits the report and the summary.
  g_s->notResold = !g_s->notResold;
  BrowseDispFilterState(g_s->notResold ? 1 : 0);
  return RedrawOn(0);
}

int SearchItem(int kind) {
  // The kind is the parameter given to the menu items in DefineMenus. Kind 3 seeks the beginning
  // of the name on the seller tag, while 4 looks for a fragment anywhere in it; the resale date,
  // 5, takes the default branch.
  switch (kind) {
    case 1: return AuxSearchDate(Tag(kTagBought), RedrawOn);
    case 2: return AuxSearchNumber(Tag(kTagNumber), RedrawOn);
    case 3: return AuxSearchStart(Tag(kTagSeller), "Szukaj nabywcy -", 35, RedrawOn);
    case 4: return AuxSearchPattern(F(kNA1), "Szukaj wzoru w nazwie nabywcy -", 35, false, RedrawOn);
    default: return AuxSearchDate(Tag(kTagSold), RedrawOn);
  }
}

// ---- the definitions ---------------------------------------------------------------------

void DefineControls(SkupState* s) {
  ResetEditCtrlDefinition(s->controls, sizeof s->controls);
  EditCtrlDefinition* dat = DefineEditCtrl(0, 15, Slot(kDAT), kEditField);
  dat->picture = "DD-MM/YY";
  dat->valid = test_daty_niepustej;
  dat->call = DateKeys;
  // The handlers count on prefix, number and suffix being entered in this order: the prefix
  // proposes the number, and the suffix closes the series and tests it.
  DefineEditCtrl(0, 57, Slot(kPRE), kEditField | kEditUpper)->call = PrefixKeys;
  DefineEditCtrl(0, 62, Slot(kNUM), kEditField)->call = NumberKeys;
  DefineEditCtrl(0, 68, Slot(kPOS), kEditField | kEditUpper)->call = SuffixKeys;
  DefineEditCtrl(2, 8, Slot(kNA1), kEditField)->call = NameKeys;
  DefineEditCtrl(3, 16, Slot(kKOP), kEditField)->picture = "99-999";
  DefineEditCtrl(3, 23, Slot(kMIA), kEditField);
  DefineEditCtrl(4, 6, Slot(kULI), kEditField);
  DefineEditCtrl(5, 6, Slot(kPES), kEditField);
  DefineEditCtrl(5, 50, Slot(kNRD), kEditField);
  DefineEditCtrl(6, 11, Slot(kPR1), kEditField);
  DefineEditCtrl(7, 11, Slot(kPR2), kEditField);
  DefineEditCtrl(8, 11, Slot(kPR3), kEditField);
  DefineEditCtrl(10, 11, Slot(kWYS), kEditField);
  // Validating the price or the rate computes both the duty and the payment anew, replacing values
  // typed by hand; the fields derived from them therefore come after.
  DefineEditCtrl(6, 63, Slot(kNET), kEditField | kEditFormatted)->valid = DutyFromPrice;
  DefineEditCtrl(7, 63, Slot(kPST), kEditField | kEditFormatted)->valid = DutyFromPrice;
  DefineEditCtrl(8, 63, Slot(kPWA), kEditField | kEditFormatted)->valid = PayFromDuty;
  DefineEditCtrl(9, 63, Slot(kBRU), kEditField | kEditFormatted)->valid = Redrawn;
  // No validity check, unlike the purchase date: a blank resale date means the goods are not
  // resold yet, and SkupFilter relies on that.
  EditCtrlDefinition* das = DefineEditCtrl(10, 65, Slot(kDAS), kEditField);
  das->picture = "DD-MM/YY";
  DefineEditCtrl(11, 63, Slot(kDET), kEditField | kEditFormatted)->valid = Redrawn;
  DefineEditCtrl(12, 8, Slot(kUW1), kEditField);
  DefineEditCtrl(13, 8, Slot(kUW2), kEditField);
}

int NumberValue(TabuColumn*, TabuValue* v) {
  AuxNumberTabuValue(v, F(kPRE), F(kNUM), F(kPOS));
  return 0;
}

void DefineListAndTabu(SkupState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  if (ScrollColumn* c = DefineScrollColumn(Slot(kNUM), kScrollFixedWidth, "numer")) {
    // The column is bound to the number field, but its cell shows prefix, number and suffix
    // together, hence the width of 20.
    c->cell = NumberCell;
    c->width = 20;
  }
  DefineScrollColumn(Slot(kDAT), 0, "data zaku");
  DefineScrollColumn(Slot(kNA1), kScrollFixedWidth, "nazwa")->width = 30;
  DefineScrollColumn(Slot(kDAS), 0, "data sprz");

  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  int g = 1;
  DefineTabuColumn("data", "zakupu", Slot(kDAT), 0, g++);
  DefineTabuColumn("data", "sprzed", Slot(kDAS), 0, g++);
  // No field stands behind this column; NumberValue supplies the text, and the width must agree
  // with the 20 characters it fills.
  TabuColumn* nd = DefineTabuColumn("numer", "dokumentu", nullptr, 0, g++);
  nd->value = NumberValue;
  nd->width = 20;
  DefineTabuColumn("nazwa", nullptr, Slot(kNA1), 0, g++);
  DefineTabuColumn("przedmiot", nullptr, Slot(kPR1), 0, g++);
  DefineTabuColumn("cena", "zakupu", Slot(kNET), kTabuSummed, g++);
  DefineTabuColumn("podatek", nullptr, Slot(kPWA), kTabuSummed, g++);
  DefineTabuColumn("do wypłaty"_cp, nullptr, Slot(kBRU), kTabuSummed, g++);
  DefineTabuColumn("cena", "sprzed", Slot(kDET), kTabuSummed, g++);
}

void DefineMenus(SkupState* s) {
  int desk = Desktop.currentWindow;
  // Defines a menu window, stores its number in the state and selects it, so that the items
  // defined next go into that menu. A new menu must go through this before its items.
  auto menu = [](int32_t* slot) {
    *slot = DefineMenuWindow();
    w4select(*slot);
  };
  menu(&s->printMenu);
  MenuDefineItem(" Dokument ", 1521, 'd', 0, PrintSkupContract, nullptr);
  MenuDefineItem(" Tabulogram ", 1522, 't', 0, TabulogramItem, nullptr);
  menu(&s->sellerMenu);
  MenuDefineItem(" Porządek "_cp, 1554, 'p', 3, SearchItem, nullptr);
  MenuDefineItem(" Wzorzec ", 1555, 'w', 4, SearchItem, nullptr);
  menu(&s->searchMenu);
  MenuDefineItem(" Zakup-data ", 1551, 'z', 1, SearchItem, nullptr);
  MenuDefineItem(" Numer ", 1552, 'n', 2, SearchItem, nullptr);
  // An item with a submenu has no function of its own and passes the address of the slot holding
  // the submenu's window.
  MenuDefineItem(" Nabywca ", 1553, 'b', -1, nullptr, &s->sellerMenu);
  MenuDefineItem(" Sprzedaż-data "_cp, 1556, 's', 5, SearchItem, nullptr);
  menu(&s->mainMenu);
  MenuDefineItem(" Dopisz ", 1510, 'd', 0, AddItem, nullptr);
  MenuDefineItem(" Drukuj ", 1520, 'r', -1, nullptr, &s->printMenu);
  MenuDefineItem(" Modyfikuj ", 1530, 'm', 0, ModifyItem, nullptr);
  MenuDefineItem(" Usuń "_cp, 1540, 'u', 0, DeleteItem, nullptr);
  MenuDefineItem(" Szukaj ", 1550, 's', -1, nullptr, &s->searchMenu);
  MenuDefineItem(" Suma ", 1560, 'a', 0, SummaryItem, nullptr);
  MenuDefineItem(" Filtry ", 1570, 'f', 0, FiltersItem, nullptr);
  // Each menu changed the selected window, so the one selected on entry is put back.
  w4select(desk);
}

void FreeState(SkupState* s) {
  // Menus that were not defined keep -1 and are skipped, so a partly built state can be freed too.
  for (int32_t* m : {&s->mainMenu, &s->printMenu, &s->searchMenu, &s->sellerMenu})
    if (*m >= 0) w4close(*m);
  delete s;
}

int FormPage() { return VatResource<74>(); }

}  // namespace

void SkupDutyFromPrice() {
  // With a price of 250.00 and a rate of 2.0 the duty is 5.00 and the payment 245.00.
  f4assign_double(F(kPWA), D(kNET) * D(kPST) * 0.01);
  // The amount to pay from the duty as stored (2 decimals).
  f4assign_double(F(kBRU), D(kNET) - D(kPWA));
}

int SkupBrowse() {
  DbfTable* t = Table();
  if (!t) return -1;
  auto* s = new (std::nothrow) SkupState{};
  if (!s) return -1;
  // Kept so that the state of an outer run is back in place when this one ends.
  SkupState* previous = g_s;
  g_s = s;
  StrCopy(s->title, sizeof s->title, MSGID(kMsgTitle));
  DefineControls(s);
  DefineListAndTabu(s);
  DefineMenus(s);
  // The last slot is null; PES has no place in this list and travels through SaveSeller and
  // NameKeys instead.
  DbfField* const slots[goods::kClipboardSlots] = {F(kKOD), F(kNA1), F(kNA2), F(kKOP),
                                                   F(kMIA), F(kULI), F(kNRD), nullptr};
  goods::DesignateClipboardFields(slots);
  int window = Desktop.currentWindow;
  // Stays -1 when the menu, the clipboard or the browse cannot be set up; each step is undone only
  // if it was reached.
  int result = -1;
  BrowseDefinition* b = nullptr;
  if (s->mainMenu >= 0 && goods::AllocContractorClipboard() == 0) {
    if (allocate_browse(&b, t, Tag(kTagBought), s->columns, s->mainMenu) == 0) {
      goods::DefineFormTexts(s->formTexts, sizeof s->formTexts, s->controls);
      // CheckUnderLock guards records being added and CheckModified those being changed; the two
      // differ in whether an own record is excluded.
      goods::SetRegisterEntry(b, {s->title, s->controls, s->formTexts, FormPage, kFormRows, nullptr, s->tabu,
                                  F(kINF), NewSkupDefaults, CheckUnderLock, nullptr, CheckModified, SkupKeys,
                                  nullptr});
      b->afterAdd = AfterSkupAdd;
      // The filter and the hook after adding must be in place before the browse starts to run.
      b->filter = SkupFilter;
      zrob_browse(0, kFormRows, 0);
      // Read before free_browse releases the definition.
      result = b->result;
      free_browse(&b);
    }
    goods::FreeContractorClipboard();
  }
  goods::DesignateClipboardFields(nullptr);
  // The state can go only now, after the browse that used its columns, controls and menus has been
  // freed.
  FreeState(s);
  g_s = previous;
  w4select(window);
  return result;
}
