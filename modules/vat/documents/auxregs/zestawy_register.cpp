// The register of sales summaries (see zestawy_register.h).
#include "modules/vat/documents/auxregs/zestawy_register.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/formatters.h"
#include "common/goods/catalogue_browse.h"
#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/vat/code_lists.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/documents/auxregs/aux_browse.h"
#include "modules/vat/documents/auxregs/aux_numbers.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "modules/vat/registers/vat_resources.h"

namespace {

// Keeps a browse over the sales summaries table, with hooks and menu items that add, modify,
// renumber, delete, search, filter and print its records. ZestawyBrowse builds the state,
// publishes it in g_s, hands the hooks to the browse and tears all down when the browse ends. An
// add runs from ZestawAddItem (type and date) through PrepareNewZestaw (defaults and number) and
// ConfirmTypedNumber to FillUnderLock, which settles the number before the record is stored. On
// the form, leaving an amount recomputes its group where needed, then the totals. The field
// helpers work on the table's current record, so code that moves it has to return to it.
constexpr unsigned kMsgTitle = 26;         // "Zestawienie dokumentów sprzedaży"
constexpr unsigned kMsgYearDiffers = 50132;  // "Rok różny od rozrachunkowego!"

// The same numbers identify the items " Dopisz ", " Modyfikuj " and " Usuń " in DefineMenus, so a
// change here has to be made there too.
enum : int { kRightAdd = 1810, kRightModify = 1830, kRightDelete = 1833 };
constexpr int kAltD = 0x2000;
constexpr int kFormRows = 14;

// The fields of the summaries' layout, in its order.
enum : int {
  // Neighbouring positions matter: PrepareNewZestaw clears kNPO to kBRA in one loop and
  // DefineControls reaches the three rows without VAT as kNZK + i. The positions 30 to 33 have no
  // name here, so kINF is given its 34 outright.
  kTYD, kPRE, kNRV, kPOS, kDAW, kNIP, kNPO, kSPO, kVPO, kBPO, kNP1, kSP1, kVP1, kBP1, kNP2, kSP2, kVP2, kBP2,
  kNZK, kNZE, kNZW, kNP3, kSP3, kVP3, kBP3, kNRA, kVRA, kBRA, kREC, kAKT, kINF = 34,
};
// The rate groups: net, rate, VAT, gross; their rows on the entry screen.
constexpr int kGroups[4][4] = {{kNPO, kSPO, kVPO, kBPO}, {kNP1, kSP1, kVP1, kBP1}, {kNP2, kSP2, kVP2, kBP2},
                               {kNP3, kSP3, kVP3, kBP3}};
// Indexed like kGroups. The gap between 6 and 10 holds rows 7 to 9, the amounts without VAT.
constexpr int kGroupRows[4] = {5, 6, 10, 11};
// Tags 1 to 3: number order, date order, numbering series.
enum { kTagNumber = 0, kTagDate = 1, kTagSeries = 2 };

DbfTable* Table() { return SalesSummariesBinding.table; }
// The address of the binding's slot, not the field itself: the control, column and tabulogram
// definitions take this form, and the hooks find the date control by comparing it.
DbfField** Slot(int i) { return &SalesSummariesBinding.fields[i]; }
DbfField* F(int i) { return SalesSummariesBinding.fields[i]; }
double D(int i) { return f4double(F(i)); }
// Amounts pass through here so that the stored value has 2 decimals, the same ones the totals are
// later added from.
void Set(int i, double v) { f4assign_double(F(i), ROUND(v, 2)); }
DbfTag* Tag(int i) { return SalesSummariesBinding.tags[i]; }
int Year() { return MainOptions.workingYear; }
// Any option value but 'N', a blank one included, means automatic numbering.
bool AutoNumbers() { return RegisterOptions.autoNumberSales != 'N'; }

// All that one run of the register needs. The browse and its definitions hold pointers into these
// arrays, so the state has to outlive the browse; its number, prefix and suffix are a working copy
// that reaches the record only by explicit assignment.
struct ZestawyState {
  int32_t type = 0;          // chosen through " Dopisz "
  char date[9] = {};         // for new records
  char prefix[8] = {};       // the number being entered
  int32_t number = 0;
  char suffix[12] = {};
  int32_t renumbered = 0;    // the record given a new number, 0 in an add
  char typeText[32] = {};    // TYD as shown on the entry screen
  char errorText[24] = {};   // AKT as shown
  char title[96] = {};
  int32_t mainMenu = -1, modifyMenu = -1, searchMenu = -1;
  FilterDefinition filters{};
  FilterItem filterItems[6]{};
  ScrollColumn columns[8]{};
  TextCtrlDefinition formTexts[40]{};
  EditCtrlDefinition controls[40]{};
  TabuColumn tabu[32]{};
  int32_t rowCounter = 0, countedRecord = 0;
  bool passOver = false;     // the net was left with Enter
  int numberWindow = -1;
};
// The hooks and menu items get no context argument, so they find the state here. It is null
// outside ZestawyBrowse, which is why many of them test it first.
ZestawyState* g_s = nullptr;

// Declared ahead because ZestawKeys starts the same add as the menu item defined further down.
int ZestawAddItem(int);

int RedrawOn(int32_t record) { return AuxRedrawAt(record); }

// ---- codes shown ---------------------------------------------------------------------------

const char* ShortKind(int type) {
  // The lists count from 1 and their texts begin with three characters that are skipped; a type
  // outside the list gives an empty text instead of a read past its end.
  return type >= 1 && type <= PickListCount(SalesKindShortList) ? SalesKindShortList[type] + 3 : "";
}
// The kind's name over the number window.
const char* KindTitle(int type) {
  // The list depends on the working year: 2023 takes SalesKindPickBasic, 2024 takes
  // SalesKindNames. The bound is taken from the list chosen.
  CodeList names = Year() < 2024 ? SalesKindPickBasic : SalesKindNames;
  return type >= 1 && type <= PickListCount(names) ? names[type] + 3 : "";
}
// The form shows these two texts in place of the stored codes, so they have to be rebuilt whenever
// the form turns to another record. Padding to 20 and 16 characters lets a shorter text cover a
// longer one; a mark other than 1 shows as blanks.
void RefreshShownCodes() {
  if (!g_s) return;
  std::snprintf(g_s->typeText, sizeof g_s->typeText, "%-20s", ShortKind(f4int(F(kTYD))));
  int akt = f4int(F(kAKT));
  std::snprintf(g_s->errorText, sizeof g_s->errorText, "%-16s",
                akt == 1 && PickListCount(SummaryErrorMarkList) >= 1 ? SummaryErrorMarkList[1] + 3 : "");
}

void KindCell(ScrollCell* cell) { SetScrollCellText(cell, ShortKind(f4int(F(kTYD))), 3); }
void NumberCell(ScrollCell* cell) { SetScrollCellText(cell, DocumentNumberFieldText(F(kPRE), F(kNRV), F(kPOS)), 20); }

// ---- the number series -------------------------------------------------------------------

AuxNumberSeries Series(int type, const char* prefix, const char* suffix, int32_t number) {
  // Gathers what the number functions need: the table, the series tag, the fields that make up the
  // key, and the values sought. It reads no record by itself.
  return {Table(), Tag(kTagSeries), F(kTYD), F(kPRE), F(kPOS), F(kNRV), type, prefix, suffix, number};
}
AuxNumberSeries EnteredSeries() { return Series(g_s->type, g_s->prefix, g_s->suffix, g_s->number); }

// Brings a prefix to the form in which it is stored and compared: cut or padded to 4 characters,
// upper case, aligned right. So "ab" becomes "  AB"; a prefix that skipped this step would count
// as another series. Null gives four blanks.
void SetPrefix(const char* text) {
  std::snprintf(g_s->prefix, sizeof g_s->prefix, "%-4.4s", text ? text : "");
  for (char* c = g_s->prefix; *c; ++c) *c = QuickStr(c, 1, kQsUpper)[0];
  RightAlignInField(g_s->prefix, 4);
}

// The suffix is padded to its 9 characters and put in upper case, but stays aligned left, unlike
// the prefix. The copy of 9 bytes leaves the terminator written by snprintf in place.
void SetSuffix(const char* text) {
  std::snprintf(g_s->suffix, sizeof g_s->suffix, "%-9.9s", text ? text : "");
  std::string upper = QuickStr(g_s->suffix, 9, kQsUpper);
  std::memcpy(g_s->suffix, upper.data(), 9);
}

// The next number depends on the type, prefix and suffix, so these have to be set first. The
// window is redrawn only while one is open; PrepareNewZestaw calls this before opening it.
int Propose() {
  int32_t next = NextAuxNumber(EnteredSeries());
  if (next < 0) return -1;
  g_s->number = next;
  // numberWindow is -1 whenever no number window is on the screen.
  if (g_s->numberWindow >= 0) EntryDisplayWindow(g_s->numberWindow);
  return 0;
}

bool EnterLike(int key) { return key == kKeyEnter || key == kKeyDown || key == kKeyCtrlDown; }

// The checks of the window: Home keeps the cursor in the field, Esc ends
// the window on a table error.
int Checked(int key, bool numberTest, bool existenceTest) {
  if (numberTest && AuxNumberFilled(g_s->number) != 0) return kKeyHome;
  if (!existenceTest) return key;
  // The renumbered record goes along with the series, 0 standing for an add, where no stored
  // record is concerned.
  int taken = AuxNumberTaken(EnteredSeries(), g_s->renumbered);
  if (taken < 0) return kKeyEsc;
  return taken ? kKeyHome : key;
}

int PrefixKeys(EntryField*, char* buffer, long proposing) {
  int key = g4char();
  // Other keys go back untouched. On a leaving key the normalised prefix is written back to the
  // buffer, so the field shows what will be stored; F2 accepts the whole window from here and so
  // needs the full check at once.
  if (EnterLike(key) || key == kKeyF2) {
    SetPrefix(buffer);
    std::memcpy(buffer, g_s->prefix, 4);
    if (key == kKeyF2) return Checked(key, true, true);
    // A changed prefix may mean another series, so in an add the number is proposed anew before
    // the cursor reaches it.
    if (proposing && Propose() != 0) return kKeyEsc;
  }
  return key;
}
int NumberKeys(EntryField*, char* buffer, long) {
  int key = g4char();
  if (EnterLike(key) || key == kKeyF2) {
    // The typed digits are put in the state before the check; otherwise F2 would test the number
    // that stood there earlier.
    g_s->number = static_cast<int32_t>(std::atol(buffer));
    if (key == kKeyF2) return Checked(key, true, true);
  }
  return key;
}
int SuffixKeys(EntryField*, char* buffer, long) {
  int key = g4char();
  if (!EnterLike(key) && key != kKeyF2) return key;
  SetSuffix(buffer);
  std::memcpy(buffer, g_s->suffix, 9);
  // Leaving the last field accepts the window: a number 0 is refused too.
  return Checked(key, true, true);
}

// The window "Podaj numer dokumentu:" over the entered parts (with a
// proposal of the next number in an add): 0 accepted with a number that
// was free, -1 given up.
int NumberWindow(bool proposing) {
  for (;;) {
    int window = DefineWprowadzWindow(12, 17, 3, 46, KindTitle(g_s->type), nullptr, 0);
    w4activate(window);
    g_s->numberWindow = window;
    // The slashes fall in columns 28 and 34, which leaves 24 to 27 for the prefix, 29 to 33 for
    // the number and 35 to 43 for the suffix. The positions below have to move together with this
    // text.
    w4(1, 0, "Podaj numer dokumentu:      /     /");
    g4(1, 24, g_s->prefix);
    g4width(4, 4);
    g4upper();
    g4call(PrefixKeys, proposing ? 1 : 0);
    g4int(1, 29, &g_s->number);
    g4picture("99999");
    g4call(NumberKeys, 0);
    g4(1, 35, g_s->suffix);
    g4width(9, 9);
    g4upper();
    g4call(SuffixKeys, 0);
    int key = g4read();
    // Cleared before the window closes, so that Propose does not draw in a window that is gone.
    g_s->numberWindow = -1;
    w4deactivate(window);
    w4close(window);
    if (key != kKeyEnter && key != kKeyF2) return -1;
    // Tested again after the window has closed: a number 0 or a taken one opens it anew with the
    // entered parts kept, while a table error gives up.
    if (AuxNumberFilled(g_s->number) != 0) continue;
    int taken = AuxNumberTaken(EnteredSeries(), g_s->renumbered);
    if (taken < 0) return -1;
    if (taken == 0) return 0;
  }
}

// ---- dates -------------------------------------------------------------------------------

bool OutsideYear(const char* date) { return !BufferIsEmpty(date, 8) && c4atoi(date, 4) != Year(); }

// An empty date is refused with -1, but a date of another year only raises the message and is
// accepted.
int DateInYearWarning(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  if (OutsideYear(static_cast<const char*>(field->data))) Alarm(MSGID(kMsgYearDiffers));
  return 0;
}
// The same rule for the form, where the date is read from the record's field and not from the
// entry field's data.
int FieldDateWarning(EntryField* field) {
  if (test_daty_niepustej(field) != 0) return -1;
  if (OutsideYear(f4ptr(F(kDAW)))) Alarm(MSGID(kMsgYearDiffers));
  return 0;
}

// ---- amounts -------------------------------------------------------------------------------

int Redrawn() {
  ZestawTotals();
  RedrawInputFields();
  return 0;
}
template <int G>
int NetLeft(EntryField*) {
  ZestawGroupFromNet(G);
  return Redrawn();
}
template <int G>
int VatLeft(EntryField*) {
  Set(kGroups[G][3], D(kGroups[G][0]) + D(kGroups[G][2]));
  return Redrawn();
}
// Serves the gross and the rows without VAT: the typed amount stays as it is and only the totals
// change.
int TotalsOnly(EntryField*) { return Redrawn(); }

// Enter on a net passes over the computed VAT and gross; the arrows reach them.
int NetKeys(EntryField*, char*, long) {
  int key = g4char();
  // Set anew at each key in a net field, so any key but Enter also takes back an earlier pass
  // over.
  if (g_s) g_s->passOver = key == kKeyEnter;
  return key;
}
int VatKeys(EntryField*, char*, long last) {
  // While passing over, Enter is returned without waiting for a key. The VAT field leaves the mark
  // set for the gross, and the gross, whose call value is 1, clears it; without that, later VAT
  // and gross fields would be skipped too.
  if (g_s && g_s->passOver) {
    if (last) g_s->passOver = false;
    return kKeyEnter;
  }
  return g4char();
}

// ---- the hooks ---------------------------------------------------------------------------

// Before each new record: the number parts of the type's numbering, the
// typed number asked when numbering is not automatic, the record's
// defaults.
int PrepareNewZestaw() {
  ZestawyState* s = g_s;
  if (!s || s->type < 1) return 1;
  s->renumbered = 0;
  const RegisterOptionsRecord& o = RegisterOptions;
  // Type 1 and type 2 have their own prefix and suffix in the options; any other type starts with
  // blank ones.
  SetPrefix(s->type == 1 ? o.summaryPrefix : s->type == 2 ? o.billSummaryPrefix : "");
  SetSuffix(s->type == 1 ? o.summarySuffix : s->type == 2 ? o.billSummarySuffix : "");
  s->number = 0;
  if (!AutoNumbers()) {
    if (Propose() != 0 || NumberWindow(true) != 0) return 1;
  }
  d4blank(Table());
  f4assign_int(F(kTYD), s->type);
  f4assign(F(kPRE), s->prefix);
  // With automatic numbering the record carries 0 while it is edited; the real number comes in
  // FillUnderLock.
  f4assign_long(F(kNRV), AutoNumbers() ? 0 : s->number);
  f4assign(F(kPOS), s->suffix);
  f4assign(F(kDAW), s->date);
  // The loop clears the rates together with the amounts, so the rates of the year have to be
  // assigned after it.
  for (int i = kNPO; i <= kBRA; ++i) f4assign_double(F(i), 0);
  const double* rates = MainOptions.vatRates;
  f4assign_double(F(kSPO), rates[0]);
  f4assign_double(F(kSP1), rates[1]);
  f4assign_double(F(kSP2), rates[2]);
  f4assign_double(F(kSP3), rates[3]);
  f4assign_int(F(kAKT), 0);
  RefreshShownCodes();
  // In an add the date was chosen before: the cursor passes over it.
  for (EditCtrlDefinition* c = s->controls;; ++c) {
    if (c->data == Slot(kDAW)) c->flags |= kEditDisabled;
    // The mark is tested after the control has been handled, so the control carrying it is not
    // left out.
    if (c->flags & kCtrlEndMark) break;
  }
  return 0;
}

// The controls are shared by adding and modifying, so the date closed by PrepareNewZestaw has to
// be opened again here.
void ZestawModifyStart() {
  RefreshShownCodes();
  for (EditCtrlDefinition* c = g_s->controls;; ++c) {
    if (c->data == Slot(kDAW)) c->flags &= ~static_cast<uint32_t>(kEditDisabled);
    if (c->flags & kCtrlEndMark) break;
  }
}

// A typed number another station stored meanwhile is asked again before
// the record is written.
int ConfirmTypedNumber() {
  if (AutoNumbers() || !g_s) return 0;
  for (;;) {
    // The field's memory runs on into the next field without a terminator, so the length is cut
    // explicitly, here 4 for the prefix and 9 for the suffix.
    SetPrefix(std::string(f4ptr(F(kPRE)), 4).c_str());
    SetSuffix(std::string(f4ptr(F(kPOS)), 9).c_str());
    g_s->number = static_cast<int32_t>(f4long(F(kNRV)));
    int taken = AuxNumberTaken(EnteredSeries(), 0);
    if (taken == 0) return 0;
    if (taken < 0 || NumberWindow(false) != 0) return 1;
    f4assign(F(kPRE), g_s->prefix);
    f4assign_long(F(kNRV), g_s->number);
    f4assign(F(kPOS), g_s->suffix);
  }
}

// Under the append lock: the automatic number given from the series as it
// stands now, a typed one checked again, the ordinal, the record complete.
int FillUnderLock(int) {
  if (!g_s) return 1;
  // Computed from the groups once more, so the stored totals do not depend on which fields the
  // cursor visited.
  ZestawTotals();
  AuxNumberSeries series = Series(f4int(F(kTYD)), std::string(f4ptr(F(kPRE)), 4).c_str(),
                                  std::string(f4ptr(F(kPOS)), 9).c_str(), static_cast<int32_t>(f4long(F(kNRV))));
  if (AutoNumbers()) {
    int32_t next = NextAuxNumber(series);
    if (next < 0) return 1;
    f4assign_long(F(kNRV), next);
  } else if (AuxNumberTaken(series, 0) != 0) {
    return 1;
  }
  // The place the appended record will take: with 41 records in the table it gets 42. This holds
  // only while the append lock is kept.
  f4assign_long(F(kREC), d4reccount(Table()) + 1);
  f4assign_int(F(kAKT), 0);
  return 0;
}

int ZestawKeys(int key) {
  // Type 0 means that no add has been prepared in this run. Once " Dopisz " has set the type and
  // date, the same keys go on to hot_keys and the add reuses both.
  if ((key == kKeyIns || key == kAltD) && g_s && g_s->type < 1) {
    // The add key before any " Dopisz ": the type and date are asked first.
    if (!pass_tab_test_and_inform(kRightAdd)) return 1;
    ZestawAddItem(0);
    return 1;
  }
  return hot_keys(key, 0, kRightAdd, 0, kRightModify, 1, kRightDelete, F(kINF));
}

// ---- menu items ---------------------------------------------------------------------------

int ModifyItem(int) { return browse_modyfikuj(0); }
int DeleteItem(int parameter) { return AuxDeleteItem(parameter); }

// " Numer ": the record's number changed under the table's lock.
int RenumberItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!b || EmptyBrowseWarning(b) != 0 || !g_s) return 0;
  const int32_t rec = d4recno(t);
  ZestawyState* s = g_s;
  const int32_t savedType = s->type;
  s->type = f4int(F(kTYD));
  SetPrefix(std::string(f4ptr(F(kPRE)), 4).c_str());
  SetSuffix(std::string(f4ptr(F(kPOS)), 9).c_str());
  s->number = static_cast<int32_t>(f4long(F(kNRV)));
  s->renumbered = rec;
  // The window comes before the lock, so other stations are not held up while the user types.
  if (NumberWindow(false) == 0 && set_lock(t, -1) == 0) {
    // Checked again under the lock: another station may have taken it.
    if (AuxNumberTaken(EnteredSeries(), rec) == 0 && go_and_lock(t, rec) == 0) {
      f4assign(F(kPRE), s->prefix);
      f4assign_long(F(kNRV), s->number);
      f4assign(F(kPOS), s->suffix);
      d4write(t, rec);
      // Flushed before the unlock, so the new number is written out before another station can
      // lock the table and test its own.
      d4flush(t);
    }
    d4unlock(t);
  }
  s->renumbered = 0;
  s->type = savedType;
  return RedrawOn(rec);
}

// The kinds 1 to 3 are the parameters given to the items in DefineMenus; the NIP search takes
// whatever is neither 1 nor 2.
int SearchItem(int kind) {
  switch (kind) {
    case 1: return AuxSearchDate(Tag(kTagDate), RedrawOn);
    case 2: return AuxSearchNumber(Tag(kTagNumber), RedrawOn);
    default: return AuxSearchPattern(F(kNIP), "Szukaj wzoru w NIP-ie -", 20, true, RedrawOn);
  }
}

int FiltersItem(int) {
  if (!g_s) return 0;
  OpenFiltersWindow(&g_s->filters);
  // The filter keeps an "off" flag while the indicator wants "on", hence the negation.
  BrowseDispFilterState(!g_s->filters.off);
  return RedrawOn(0);
}

int RowNumberValue(TabuColumn*, TabuValue* v) {
  // The row counter counts each record once, however often its row asks.
  if (g_s && d4recno(Table()) != g_s->countedRecord) {
    g_s->countedRecord = d4recno(Table());
    ++g_s->rowCounter;
  }
  v->type = 'N';
  v->length = 5;
  v->decimals = 0;
  v->amount = g_s ? g_s->rowCounter : 0;
  return 0;
}
int NumberValue(TabuColumn*, TabuValue* v) {
  AuxNumberTabuValue(v, F(kPRE), F(kNRV), F(kPOS));
  return 0;
}

int PrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0 || !g_s) return 0;
  OpenFiltersWindow(&g_s->filters);
  // A filter window left without storing cancels the printout.
  if (!g_s->filters.stored) return RedrawOn(0);
  DbfTable* t = Table();
  // The report runs in date order, so the tag selected in the browse is remembered and put back
  // after it.
  DbfTag* saved = d4tag_selected(t);
  // Both are cleared together: otherwise a second printout would continue the numbering of the
  // first.
  g_s->rowCounter = 0;
  g_s->countedRecord = 0;
  std::string subtitle = ZestawyFilterDescription(&g_s->filters);
  prn_tab_rap(g_s->tabu, &b->relation, t, Tag(kTagDate), b->printTitle, subtitle.c_str(), nullptr, 0);
  d4tag_select(t, saved);
  AskResetFilter(&g_s->filters);
  return RedrawOn(0);
}

int SummaryItem(int) {
  if (!g_s) return 0;
  ZestawySummaryPrintout(&g_s->filters);
  return RedrawOn(0);
}

// ---- the definitions ---------------------------------------------------------------------

void DefineFilters(ZestawyState* s) {
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  DefineFilter(F(kDAW), "od daty wystawienia..", " od:", kFilterDate, kFilterNotEmpty);
  DefineFilter(F(kDAW), "do daty wystawienia..", " do:", kFilterDate, kFilterUpperBound | kFilterNotEmpty);
  DefineFilter(F(kTYD), "faktura .............", "Faktury VAT", kFilterMark, kFilterOrMember,
               (kMarkStarts << 8) | '1');
  // The two marks form one alternative, closed by the flag on the second: with both active,
  // records of type 1 or type 2 pass. The condition's code sits in the high byte and the compared
  // character in the low one.
  if (FilterItem* f = DefineFilter(F(kTYD), "rachunek.............", "Rachunki uproszczone", kFilterMark,
                                   kFilterOrMember, (kMarkStarts << 8) | '2'))
    f->flags |= kFilterOrClose;
  // The register opens with the filter switched off.
  s->filters.off = 1;
}

void DefineControls(ZestawyState* s) {
  ResetEditCtrlDefinition(s->controls, sizeof s->controls);
  // Type, number, rates and totals are shown but closed to the cursor: the type is chosen in
  // ZestawAddItem, the number changes through " Numer ", and the totals are computed.
  DefineEditCtrl(0, 15, s->typeText, kEditTextInPlace | kEditDisabled);
  EditCtrlDefinition* date = DefineEditCtrl(0, 52, Slot(kDAW), kEditField);
  date->picture = "DD-MM/YY";
  date->valid = FieldDateWarning;
  DefineEditCtrl(1, 52, Slot(kNIP), kEditField | kEditUpper);
  DefineEditCtrl(1, 16, Slot(kPRE), kEditField | kEditDisabled);
  DefineEditCtrl(1, 21, Slot(kNRV), kEditField | kEditDisabled);
  DefineEditCtrl(1, 27, Slot(kPOS), kEditField | kEditDisabled);
  DefineEditCtrl(2, 58, s->errorText, kEditTextInPlace | kEditDisabled);
  const EntryValidRoutine nets[4] = {NetLeft<0>, NetLeft<1>, NetLeft<2>, NetLeft<3>};
  const EntryValidRoutine vats[4] = {VatLeft<0>, VatLeft<1>, VatLeft<2>, VatLeft<3>};
  auto group = [&](int g) {
    const int row = kGroupRows[g];
    DefineEditCtrl(row, 11, Slot(kGroups[g][1]), kEditField | kEditDisabled);
    EditCtrlDefinition* net = DefineEditCtrl(row, 19, Slot(kGroups[g][0]), kEditField | kEditFormatted);
    net->valid = nets[g];
    net->call = NetKeys;
    EditCtrlDefinition* vat = DefineEditCtrl(row, 32, Slot(kGroups[g][2]), kEditField | kEditFormatted);
    vat->valid = vats[g];
    vat->call = VatKeys;
    EditCtrlDefinition* gross = DefineEditCtrl(row, 45, Slot(kGroups[g][3]), kEditField | kEditFormatted);
    gross->valid = TotalsOnly;
    gross->call = VatKeys;
    // Marks the gross as the last field passed over, where VatKeys clears passOver.
    gross->callValue = 1;
  };
  // Defined from the top of the form to the bottom: groups 0 and 1, the rows 7 to 9, then groups 2
  // and 3.
  group(0);
  group(1);
  for (int i = 0; i < 3; ++i) DefineEditCtrl(7 + i, 19, Slot(kNZK + i), kEditField | kEditFormatted)->valid = TotalsOnly;
  group(2);
  group(3);
  DefineEditCtrl(13, 18, Slot(kNRA), kEditField | kEditDisabled);
  DefineEditCtrl(13, 31, Slot(kVRA), kEditField | kEditDisabled);
  DefineEditCtrl(13, 44, Slot(kBRA), kEditField | kEditDisabled);
}

void DefineListAndTabu(ZestawyState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(Slot(kTYD), kScrollFixedWidth, "TYP")->cell = KindCell;
  // The column is bound to the number field, but NumberCell draws prefix, number and suffix
  // together, hence the width of 20.
  if (ScrollColumn* c = DefineScrollColumn(Slot(kNRV), kScrollFixedWidth, "numer")) {
    c->cell = NumberCell;
    c->width = 20;
    c->tag = &SalesSummariesBinding.tags[kTagNumber];
  }
  DefineScrollColumn(Slot(kDAW), 0, "data")->tag = &SalesSummariesBinding.tags[kTagDate];
  DefineScrollColumn(Slot(kNIP), 0, "NIP");
  DefineScrollColumn(Slot(kBRA), kScrollGrouped, "brutto");

  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  TabuColumn* lp = DefineTabuColumn("l.p.", nullptr, nullptr, 0, 1);
  lp->value = RowNumberValue;
  lp->width = 5;
  TabuColumn* nz = DefineTabuColumn("numer", "dokumentu", nullptr, 0, 2);
  nz->value = NumberValue;
  nz->width = 20;
  DefineTabuColumn("data", nullptr, Slot(kDAW), 0, 3);
  DefineTabuColumn("NIP", nullptr, Slot(kNIP), 0, 4);
  const char* groupNames[4] = {"23,22 [%]", " 8,7 [%]", " 5,3 [%]", " 7,6 [%]"};
  // Four groups of three columns take the orders 5 to 16, and the amounts without VAT 17 to 19.
  int order = 5;
  for (int g = 0; g < 4; ++g) {
    DefineTabuColumn(groupNames[g], "netto", Slot(kGroups[g][0]), kTabuSummed, order++);
    DefineTabuColumn(groupNames[g], "VAT", Slot(kGroups[g][2]), kTabuSummed, order++);
    DefineTabuColumn(groupNames[g], "brutto", Slot(kGroups[g][3]), kTabuSummed, order++);
  }
  DefineTabuColumn("0 [%]", "kraj", Slot(kNZK), kTabuSummed, order++);
  DefineTabuColumn("0 [%]", "eksport", Slot(kNZE), kTabuSummed, order++);
  DefineTabuColumn("zwolniona", nullptr, Slot(kNZW), kTabuSummed, order++);
  order = 26;
  DefineTabuColumn("RAZEM", "netto", Slot(kNRA), kTabuSummed, order++);
  DefineTabuColumn("RAZEM", "VAT", Slot(kVRA), kTabuSummed, order++);
  DefineTabuColumn("RAZEM", "brutto", Slot(kBRA), kTabuSummed, order++);
}

void DefineMenus(ZestawyState* s) {
  int desk = Desktop.currentWindow;
  // Selects the new menu window, because MenuDefineItem names no window and adds to the selected
  // one. The desktop's window is selected again at the end.
  auto menu = [](int32_t* slot) {
    *slot = DefineMenuWindow();
    w4select(*slot);
  };
  menu(&s->modifyMenu);
  MenuDefineItem(" Opis ", 1831, 'o', 0, ModifyItem, nullptr);
  MenuDefineItem(" Numer ", 1832, 'n', 0, RenumberItem, nullptr);
  MenuDefineItem(" Usuń "_cp, 1833, 'u', 0, DeleteItem, nullptr);
  menu(&s->searchMenu);
  MenuDefineItem(" Data ", 1841, 'd', 1, SearchItem, nullptr);
  MenuDefineItem(" Numer ", 1842, 'n', 2, SearchItem, nullptr);
  MenuDefineItem(" NIP ", 1843, 'i', 3, SearchItem, nullptr);
  menu(&s->mainMenu);
  MenuDefineItem(" Dopisz ", 1810, 'd', 0, ZestawAddItem, nullptr);
  MenuDefineItem(" Drukuj ", 1820, 'r', 0, PrintItem, nullptr);
  MenuDefineItem(" Modyfikuj ", 1830, 'm', -1, nullptr, &s->modifyMenu);
  MenuDefineItem(" Szukaj ", 1840, 's', -1, nullptr, &s->searchMenu);
  MenuDefineItem(" Filtry ", 1850, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Suma ", 1860, 'a', 0, SummaryItem, nullptr);
  w4select(desk);
}

// Handles still at -1 were not created and are skipped. The filters are freed before the state
// that contains them.
void FreeState(ZestawyState* s) {
  FreeFilters(&s->filters);
  for (int32_t* m : {&s->mainMenu, &s->modifyMenu, &s->searchMenu})
    if (*m >= 0) w4close(*m);
  delete s;
}

int FormPage() { return VatResource<73>(); }

// " Dopisz ": the type and the date, then records added until Esc.
int ZestawAddItem(int) {
  ZestawyState* s = g_s;
  DbfTable* t = Table();
  if (!s || !t) return 0;
  // The proposed type is that of the pointed record, else the one used last, else 1.
  int start = s->type >= 1 ? s->type : 1;
  BrowseDefinition* b = CurrentBrowse();
  if (b && !b->empty && !d4eof(t) && f4int(F(kTYD)) >= 1) start = f4int(F(kTYD));
  int type = get_menu_function(" WYBIERZ ", SummaryDocKinds, start, 8, 20);
  if (type < 1) return RedrawOn(0);
  int remembered = Desktop.currentWindow;
  char date[9];
  // The date is edited in a copy; type and date reach the state together only after the window is
  // accepted, so giving up leaves the earlier choice whole.
  std::memcpy(date, s->date, 9);
  int window = DefineWprowadzWindow(10, 20, 3, 40, nullptr, nullptr, 0);
  w4activate(window);
  w4(1, 1, "Podaj datę zestawienia -"_cp);
  g4date(1, 26, date);
  g4picture("DD-MM/YY");
  g4valid(DateInYearWarning);
  int key = g4read();
  w4deactivate(window);
  w4close(window);
  w4select(remembered);
  if (key != kKeyEnter && key != kKeyF2) return RedrawOn(0);
  s->type = type;
  std::memcpy(s->date, date, 9);
  return browse_dopisz(0);
}

}  // namespace

// The gross is built from the rounded VAT, so net + VAT = gross holds to the cent: net 99.99 at
// 23% gives VAT 23.00 and gross 122.99. A group outside 0 to 3 changes nothing.
void ZestawGroupFromNet(int g) {
  if (g < 0 || g > 3) return;
  DbfField* net = F(kGroups[g][0]);
  double vat = ROUND(ProcentKwoty(net, F(kGroups[g][1])), 2);
  Set(kGroups[g][2], vat);
  Set(kGroups[g][3], f4double(net) + vat);
}

// With net 100.00, VAT 23.00, gross 123.00 and an exempt amount of 50.00 the totals are 150.00,
// 23.00 and 173.00. SumZestawy adds up the printout by the same rule, so both have to change
// together.
void ZestawTotals() {
  Set(kNRA, D(kNPO) + D(kNP1) + D(kNZK) + D(kNZE) + D(kNZW) + D(kNP2) + D(kNP3));
  Set(kVRA, D(kVPO) + D(kVP1) + D(kVP2) + D(kVP3));
  Set(kBRA, D(kBPO) + D(kBP1) + D(kNZK) + D(kNZE) + D(kNZW) + D(kBP2) + D(kBP3));
}

int ZestawyBrowse() {
  DbfTable* t = Table();
  if (!t) return -1;
  auto* s = new (std::nothrow) ZestawyState{};
  if (!s) return -1;
  // The earlier state is remembered and put back at the end, so a register opened from within
  // another leaves the outer one's state in force.
  ZestawyState* previous = g_s;
  g_s = s;
  // Eight characters are copied; the ninth stays 0 from the initialisation and ends the text.
  std::memcpy(s->date, get_cur_das(0), 8);
  char name[64];
  StrCopy(name, sizeof name, MSGID(kMsgTitle));
  std::snprintf(s->title, sizeof s->title, "%s %d", name, Year());
  DefineFilters(s);
  DefineControls(s);
  DefineListAndTabu(s);
  DefineMenus(s);
  int window = Desktop.currentWindow;
  // Stays -1 unless the browse was made and run.
  int result = -1;
  BrowseDefinition* b = nullptr;
  if (s->mainMenu >= 0 && allocate_browse(&b, t, Tag(kTagDate), s->columns, s->mainMenu) == 0) {
    goods::DefineFormTexts(s->formTexts, sizeof s->formTexts, s->controls);
    goods::SetRegisterEntry(b, {s->title, s->controls, s->formTexts, FormPage, kFormRows, nullptr, s->tabu, F(kINF),
                                PrepareNewZestaw, FillUnderLock, ZestawModifyStart, nullptr, ZestawKeys,
                                &s->filters});
    b->addAccepted = ConfirmTypedNumber;
    zrob_browse(0, kFormRows, 0);
    result = b->result;
    // The browse is freed before the state, whose columns, controls and filters it points to.
    free_browse(&b);
  }
  FreeState(s);
  g_s = previous;
  w4select(window);
  return result;
}
