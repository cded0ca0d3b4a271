// The equipment register (see equipment_register.h).
#include "modules/records/equipment/equipment_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/identifiers.h"
#include "common/ledger/keep_record.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Runs the list screen over the equipment table. EquipmentBrowse builds the filters, columns,
// form, print columns and menu as local arrays and hands them to RunListScreen, which works back
// through the hooks and menu actions above it. These reach the filters and titles through
// g_screen, so it must point at the running screen. The register number is tested twice by
// EquipmentNumberTaken: when it is typed, and again from the record buffer just before the write.
constexpr unsigned kMsgTitle = 113;          // "Ewidencja wyposażenia"
constexpr unsigned kMsgNumberTaken = 20155;  // "Podany numer już istnieje!"
constexpr unsigned kMsgNotPositive = 50134;  // "Wartość musi być większa od zera."
const char* const kBadYear = "Rok musi być większy od 1900 i mniejszy niż 2030."_cp;
// The book years the register takes lie between these (both refused).
constexpr int kYearAbove = 1900, kYearBelow = 2030;

enum : int { kRightAdd = 5810, kRightModify = 5820, kRightFilters = 5821, kRightPrint = 5830, kRightDelete = 5840 };

DbfTable* Items() { return EquipmentBinding.table; }
DbfField* E(const char* name) { return BoundField(&EquipmentBinding, name); }
// The control and column definitions take the address of the field's slot, while reading and
// assigning go through the field that E gives.
DbfField** S(const char* name) { return BoundFieldSlot(&EquipmentBinding, name); }

// The user chooses T or N, but the code searched for is the letter held in STA, so T stands for
// 'A'. These codes must match what PrepareItem, DisposedMark and SwitchStatus store. The null
// entry ends the list.
const CodeListEntry kActiveChoice[] = {{"T. tak", 'A'}, {"N. nie", 'N'}, {nullptr, 0}};

struct EquipmentScreen {
  FilterDefinition filters;
  FilterItem filterItems[4];
  char title[96];
  char subtitle[256];
  bool numberTaken = false;
};
// Set while EquipmentBrowse runs. NumberFreeNow, FiltersItem and PrintItem use it without a null
// test, so they may run only under that screen; EquipmentNumberTaken does not need it.
EquipmentScreen* g_screen = nullptr;

std::string Upper(const std::string& text) { return QuickStr(Trim(text).c_str(), -1, kQsUpper); }
// The field's bytes in the record buffer have no end mark, so the length is passed explicitly.
std::string BufferNumber() { return std::string(f4ptr(E("NRE")), f4len(E("NRE"))); }

// Gives the record whose own number must not count as a clash. While an item is being added it
// gives 0, which no record has, so nothing is exempted.
int32_t Editing() {
  BrowseDefinition* b = CurrentBrowse();
  return b && b->modifying ? d4recno(Items()) : 0;
}

// ---- the entry checks ----------------------------------------------------------------

int ValidNumber(EntryField* field) {
  if (EquipmentNumberTaken(EntryText(field).c_str(), Editing())) {
    Uwaga(MSGID(kMsgNumberTaken));
    return -1;
  }
  return 0;
}

int ValidPositive(EntryField* field) {
  // Blank or non-numeric text reads as 0 and is refused together with zero and negative values.
  if (std::atof(Trim(EntryText(field)).c_str()) > 0) return 0;
  Uwaga(MSGID(kMsgNotPositive));
  return -1;
}

int ValidBookYear(EntryField* field) {
  const int year = std::atoi(Trim(EntryText(field)).c_str());
  // Both limits are exclusive: 1901 and 2029 pass, 1900 and 2030 do not. A blank entry reads as 0
  // and is refused.
  if (year > kYearAbove && year < kYearBelow) return 0;
  Uwaga(kBadYear);
  return -1;
}

// ---- the hooks ---------------------------------------------------------------------------

int PrepareItem() {
  f4assign(E("DAZ"), get_cur_das(0));
  f4assign(E("STA"), "A");
  return 0;
}

// An item with a disposal date is stored as disposed of.
void DisposedMark() {
  // This works one way: clearing the disposal date later leaves the status at N until F7 switches
  // it back.
  if (!FieldIsEmpty(E("DAL"))) f4assign(E("STA"), "N");
}
int AddAccepted() {
  DisposedMark();
  return 0;
}

// Under the table's lock before the append, and with the record locked
// before its write: the number checked again, as another station may have
// stored it meanwhile; the form stays open on a clash.
int NumberFreeNow(int32_t except) {
  // Reads the number from the record buffer, as the form's text is not at hand in these hooks. A
  // result of 1 refuses the write.
  g_screen->numberTaken = EquipmentNumberTaken(BufferNumber().c_str(), except);
  if (!g_screen->numberTaken) return 0;
  Uwaga(MSGID(kMsgNumberTaken));
  return 1;
}
int BeforeAppend(int) { return NumberFreeNow(0); }

int ModifyAccepted() {
  DisposedMark();
  DbfTable* t = Items();
  if (set_lock(t, -1) != 0) return 1;
  const int refused = NumberFreeNow(d4recno(t));
  // On a refusal the lock is released here. On success it stays held, so that no other station can
  // store the same number between the check and the write; AfterModify then releases it.
  if (refused) d4unlock(t);
  return refused;
}
// The table's lock of the check is given back after the write.
int AfterModify() {
  d4unlock(Items());
  return 0;
}

// ---- the actions -----------------------------------------------------------------------------

bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  // A missing browse counts as empty as well, so callers need no null test of their own.
  return !b || EmptyBrowseWarning(b) != 0;
}

void SwitchStatus() {
  DbfTable* t = Items();
  const int32_t current = d4recno(t);
  if (go_and_lock(t, current) != 0) return;
  // Any status other than A, a blank one included, becomes A. An item with a disposal date can be
  // made active this way, but the next accepted modification marks it N again.
  f4assign(E("STA"), f4char(E("STA")) == 'A' ? "N" : "A");
  // Stamped before the write, so that the change and its INF entry are stored together.
  set_pass_inf(1, E("INF"));
  write_and_unlock(t);
  browse_call(0, current);
}

int Keys(int key) {
  if (key == kKeyF7) {
    if (!Empty()) SwitchStatus();
    // F7 is reported as handled even on an empty list, so it does not go on to ListKeys.
    return 1;
  }
  return ListKeys(key, kRightAdd, kRightModify, kRightDelete, E("INF"));
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_screen->filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int PrintItem(int) {
  if (Empty()) return 0;
  FilterDefinition* f = &g_screen->filters;
  OpenFiltersWindow(f);
  // Leaving the filter window without storing it cancels the print, and the list is just called up
  // again.
  if (!f->stored) return browse_call(0, 0) == 0 ? 0 : -1;
  BrowseDefinition* b = CurrentBrowse();
  g_screen->subtitle[0] = 0;
  MakeFilterStatusString(f, g_screen->subtitle);
  b->printTitle = g_screen->title;
  b->printSubtitle = g_screen->subtitle;
  browse_drukuj(0);
  // The subtitle describes the filters of this print, so it is taken off the browse before
  // AskResetFilter may change them.
  b->printSubtitle = nullptr;
  AskResetFilter(f);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// One print column: a heading of one or two parts (second is null for one), the field, its group,
// and whether the column is summed.
struct TabuRow {
  const char* name;
  const char* second;
  const char* field;
  int group;
  bool amount;
};
const TabuRow kTabu[] = {
    {"data", "nabycia", "DAZ", 1, false},       {"data", "likwidacji", "DAL", 1, false},
    {"numer", "dowodu nabycia", "NUM", 2, false}, {"nr ewidencyjny", nullptr, "NRE", 2, false},
    {"nazwa", nullptr, "NA1", 3, false},        {"c.d.", nullptr, "NA2", 3, false},
    {"cena", nullptr, "CEN", 5, true},          {"przyczyna", "likwidacji", "PRZ", 5, false},
    {"rok", nullptr, "ROK", 6, false},          {"l.p", nullptr, "LPO", 6, false},
};

}  // namespace

// Seeks the first record with the number in the number tag and walks on while the numbers stay
// equal. For example, with record 12 being modified to "k7 ", "K7" is sought, record 12 itself is
// passed over, and a live record 30 holding "K7" gives true.
bool EquipmentNumberTaken(const char* number, int except) {
  DbfTable* t = Items();
  const std::string wanted = Upper(number ? number : "");
  if (!t || wanted.empty()) return false;
  // Restores the table's state on each way out. The hooks call this with the entered values still
  // in the record buffer, and the seek would otherwise overwrite them.
  KeepRecord keep(t);
  d4tag_select(t, EquipmentBinding.tags[1]);
  for (int rc = d4seek(t, wanted.c_str()); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    // A seek can match just the beginning of a key, "K1" landing on "K12", so the whole number is
    // compared. Equal numbers lie together in the tag, and the first different one ends the
    // search.
    if (Upper(std::string(f4ptr(E("NRE")), f4len(E("NRE")))) != wanted) break;
    if (!d4deleted(t) && d4recno(t) != except) return true;
  }
  return false;
}

int EquipmentBrowse() {
  DbfTable* t = Items();
  if (!t) return 0;
  EquipmentScreen screen{};
  EquipmentScreen* previous = g_screen;
  g_screen = &screen;
  std::snprintf(screen.title, sizeof screen.title, "%s", RcQStr(kMsgTitle));
  // DefineFilter names no set, so its calls must follow this reset; the same order holds for the
  // column, control and print column definitions below.
  ResetFiltersDefinition(&screen.filters, screen.filterItems, sizeof screen.filterItems);
  DefineFilter(E("STA"), "czy aktywny T/N", " aktywny ?:", kFilterCodeList, 0, kActiveChoice);
  DefineFilter(E("DAZ"), "data nabycia OD", "data nabycia OD:", kFilterDate, 0);
  // Two filters on the same field form a date range; the flag makes this one the upper end.
  DefineFilter(E("DAZ"), "data nabycia DO", "data nabycia DO:", kFilterDate, kFilterUpperBound);

  // Seven columns are defined and one slot is left over, as in the arrays below. Enlarge the array
  // when adding a column.
  ScrollColumn columns[8];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(S("STA"), 0, "S");
  DefineScrollColumn(S("DAZ"), 0, "data")->tag = &EquipmentBinding.tags[0];
  if (ScrollColumn* c = DefineScrollColumn(S("NRE"), 0, "nr ewidencyjny")) {
    c->width = 20;
    c->tag = &EquipmentBinding.tags[1];
  }
  if (ScrollColumn* c = DefineScrollColumn(S("NA1"), 0, "nazwa")) c->width = 20;
  DefineScrollColumn(S("CEN"), 0, "cena");
  DefineScrollColumn(S("ROK"), 0, "rok");
  DefineScrollColumn(S("LPO"), 0, "l.p");

  struct Place {
    int row, col;
    const char* field;
    EntryValidRoutine valid;
    const char* picture;
    uint32_t flags;
  };
  const Place places[] = {
      {0, 17, "DAZ", test_daty_niepustej, "DD-MM/YY", 0},
      {0, 43, "NUM", nullptr, nullptr, 0},
      {1, 17, "NRE", ValidNumber, nullptr, kEditUpper},
      {2, 8, "NA1", valid_empty_get, nullptr, 0},
      {3, 8, "NA2", nullptr, nullptr, 0},
      {4, 17, "CEN", ValidPositive, nullptr, 0},
      {5, 17, "DAL", test_daty, "DD-MM/YY", 0},
      {6, 17, "PRZ", nullptr, nullptr, 0},
      {7, 17, "ROK", ValidBookYear, nullptr, 0},
      {7, 43, "LPO", ValidPositive, nullptr, 0},
  };
  constexpr int kPlaces = sizeof places / sizeof places[0];
  EditCtrlDefinition edits[kPlaces + 1];
  ResetEditCtrlDefinition(edits, sizeof edits);
  TextCtrlDefinition texts[kPlaces + 1];
  ResetTextCtrlDefinition(texts, sizeof texts);
  // Each place defines both the entry control and the text control, so the two stay at the same
  // position.
  for (const Place& p : places) {
    EditCtrlDefinition* e = DefineEditCtrl(p.row, p.col, S(p.field), static_cast<int>(kEditField | p.flags));
    e->valid = p.valid;
    e->picture = p.picture;
    DefineTextCtrl(p.row, p.col, S(p.field), 0);
  }

  TabuColumn tabu[sizeof kTabu / sizeof kTabu[0] + 1];
  ResetTabuDefinition(tabu, sizeof tabu);
  for (const TabuRow& c : kTabu)
    DefineTabuColumn(c.name, c.second, S(c.field), c.amount ? kTabuChosen | kTabuSummed : kTabuChosen, c.group);

  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Filtry ", kRightFilters, 'f', 0, FiltersItem},
                                  {" Drukuj ", kRightPrint, 'r', 0, PrintItem},
                                  {" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj}});
  ListScreen list{t, EquipmentBinding.tags[0], screen.title, columns, edits, texts, tabu, EquipmentPanel,
                  8 + 2, 8, E("INF"), Keys, PrepareItem, BeforeAppend, -1,
                  [](BrowseDefinition* b) {
                    // The lambda captures nothing and finds the filters through g_screen, which
                    // must therefore be set before RunListScreen is called.
                    b->filter = FilterRoutine;
                    b->filterValue = reinterpret_cast<intptr_t>(&g_screen->filters);
                    b->addAccepted = AddAccepted;
                    b->modifyAccepted = ModifyAccepted;
                    b->afterModify = AfterModify;
                    // Nothing needs undoing on a cancel, because the table's lock is taken only
                    // once the form has been accepted.
                    b->modifyCancelled = nullptr;
                    set_fun_help("F7", "Status", 6);
                  }};
  RunListScreen(list, menu);
  remove_fun_help("F7");
  FreeFilters(&screen.filters);
  // Put back last, so that a screen this one was opened from finds its own state again.
  g_screen = previous;
  return 0;
}
