// The frame of the EU returns' lists and their range filters.
#include "modules/vat/eu/eu_lists.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/key_rows.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/memory.h"
#include "env/screen/browse/filters.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/vat/eu/eu_common.h"
#include "modules/vat/registers/vat_menu.h"

namespace {

// The range items of the running lists by their field.
std::vector<std::pair<DbfField*, FilterItem*>>& RangeItems() {
  // The test routine gets only the field and the first text, so this list is how it reaches the
  // filter item with the second text and the flags. It lives as long as the program.
  static std::vector<std::pair<DbfField*, FilterItem*>> items;
  return items;
}

FilterItem* RangeItemOf(DbfField* field) {
  for (auto& [f, item] : RangeItems())
    if (f == field) return item;
  return nullptr;
}

// Takes at most `length` bytes, stopping at a zero, and pads with blanks to exactly that length.
// This suits field buffers, which have no terminator of their own, and makes the texts comparable
// byte by byte.
std::string Cut(const char* text, int length, bool upper) {
  std::string s(text ? text : "", text ? strnlen(text, static_cast<std::size_t>(length)) : 0);
  s.resize(static_cast<std::size_t>(length), ' ');
  return upper ? std::string(QuickStr(s.c_str(), length, kQsUpper)) : s;
}

// Answers 45 to keep the row and 40 to leave it out. The field and both bounds are cut to the same
// length and raised to capitals together when the item asks for it.
int RangeTest(DbfField* field, const char* text, int length, DbfTable*) {
  if (!field) return 45;
  FilterItem* item = RangeItemOf(field);
  const bool upper = item && (item->flags & kFilterUpper);
  const int n = std::min<int>(length, static_cast<int>(f4len(field)));
  const std::string value = Cut(f4ptr(field), n, upper);
  const std::string from = Cut(text, n, upper);
  const std::string fromTrimmed = QuickStr(from.c_str(), n, kQsTrimRight);
  const bool secondGiven = item && item->text2 && !BufferIsEmpty(item->text2, item->length2);
  // With no second text the first one is a prefix: "AB" keeps "ABC1" and leaves out "AC". A blank
  // first text is an empty prefix and keeps every row.
  if (!secondGiven) return value.compare(0, fromTrimmed.size(), fromTrimmed) == 0 ? 45 : 40;
  const std::string to = QuickStr(Cut(item->text2, n, upper).c_str(), n, kQsTrimRight);
  // The value is cut to the length of the upper bound, so that bound includes whatever begins with
  // it. For "AB" to "AD", "ADX" is kept because "AD" <= "AD", while "AE" is left out.
  const std::string head = value.substr(0, to.size());
  return value >= from && head <= to ? 45 : 40;
}

}  // namespace

FilterItem* DefineEuRangeFilter(DbfField* source, const char* label, const char* description, uint32_t flags,
                                EntryKeyRoutine call, long callValue) {
  const int length = source ? static_cast<int>(f4len(source)) : 0;
  FilterItem* item = DefineFilter(source, label, description, kFilterText, flags, length, call, callValue,
                                  static_cast<EntryValidRoutine>(nullptr));
  if (!item) return nullptr;
  item->test.text = RangeTest;
  // A field has one entry. When its filter is defined again, the new item replaces the old
  // pointer, so RangeTest works with the item of the latest definition.
  for (auto& entry : RangeItems())
    if (entry.first == source) {
      entry.second = item;
      return item;
    }
  RangeItems().emplace_back(source, item);
  return item;
}

// `quarterlyOption` comes as a pointer because it is read only after both option loads. Every
// path, including a failed load or opening, goes through EndVatMenuItem, whose answer is returned.
int RunEuReturnsList(int (*openRows)(int mode, char variant), const char* quarterlyOption, int (*run)()) {
  if (LoadMainOptions() != 0 || LoadRegisterOptions() != 0) return EndVatMenuItem();
  if (OpenTaxpayerTable() != 0 || openRows(0, *quarterlyOption) != 0 || OpenContractorsTable(0) != 0 ||
      OpenEFilingRegisterTable(0) != 0)
    return EndVatMenuItem();
  run();
  return EndVatMenuItem();
}

// Moves the contractors table to the row's contractor before the filters are run, so they can test
// its fields. Deleted rows are answered with 40 before any lookup.
int EuRowRelation(DbfTable* rows, DbfField* code, intptr_t filters) {
  if (d4deleted(rows)) return 40;
  if (DbfTable* k = ContractorsBinding.table) {
    DbfTag* saved = d4tag_selected(k);
    d4tag_select(k, ContractorsBinding.tags[1]);
    const int rc = d4seek(k, QuickStr(MaxFldQStr(code), 20, kQsUpper));
    if (rc < 0) return -1;
    // Without a match the lookup record is emptied; otherwise the contractor of the row tested
    // before would stay current and be taken for this one's.
    if (rc != 0) EmptyLookupRecord(k);
    d4tag_select(k, saved);
  }
  return FilterRoutine(filters);
}

// A negative menu handle or a failed allocation ends the call with nothing shown. The settings
// have to be made between allocate_browse and zrob_browse, which runs the list.
void RunEuBrowse(const EuBrowse& e) {
  d4tag_select(e.table, e.tag);
  BrowseDefinition* b = nullptr;
  if (e.menu < 0 || allocate_browse(&b, e.table, e.tag, e.columns, e.menu) != 0) return;
  b->title = e.title;
  b->printTitle = e.title;
  b->textControls = e.panel;
  b->textPage = e.page;
  b->textPageLines = e.pageRows;
  b->historyField = e.history;
  b->keyHook = e.keyHook;
  b->filter = e.relation;
  // The browse carries only the address of the filters as a number, so the filter list must
  // outlive the run.
  b->filterValue = reinterpret_cast<intptr_t>(e.filters);
  add_help_line();
  if (e.hintKey) set_fun_help(e.hintKey, e.hintText, 1);
  zrob_browse(e.pageRows + 2, 0, 0);
  remove_help_line();
  free_browse(&b);
}

// Does nothing when no browse is running, so actions may call it from outside a list. Record 0 or
// one out of range is passed on as 0, and a failed browse call gives -3.
int RedrawEuList(DbfTable* table, int32_t record) {
  if (!CurrentBrowse()) return 0;
  // A record past the table's end (where a scan stops) starts the list at its top.
  const bool inTable = table && record >= 1 && record <= d4reccount(table);
  if (inTable) d4go(table, record);
  return browse_call(0, inTable ? record : 0) == 0 ? 0 : -3;
}

namespace {

enum : unsigned {
  kMsgPeriodExists = 59,  // "Informacja za podany okres już istnieje."
  kMsgOverwrite = 60,     // "Czy chcesz nadpisać?"
};

// A submenu's window with its items (those of a later working year left out).
int32_t DefineEuSubmenu(const EuMenuItem* items) {
  const int32_t window = DefineMenuWindow();
  w4select(window);
  // The item list ends at the first entry with a null text. An entry whose fromYear is 0 is shown
  // in every year; one with 2020 is left out while the working year is 2019.
  for (const EuMenuItem* i = items; i && i->text; ++i)
    if (i->fromYear == 0 || EuYear() >= i->fromYear)
      MenuDefineItem(i->text, i->id, i->hotLetter, i->parameter, i->action, nullptr);
  return window;
}

void DefineEuMenus(const EuMenuPlan& p, EuListScreen* c) {
  // The window selected on entry is noted here and selected again at the end, since defining each
  // menu changes the selection.
  const int desk = w4select(-1);
  c->printMenu = DefineEuSubmenu(p.printItems);
  c->deleteMenu = DefineEuSubmenu(p.deleteItems);
  c->exportMenu = DefineEuSubmenu(p.exportItems);
  c->archiveMenu = DefineEuSubmenu(p.archiveItems);
  c->menu = DefineMenuWindow();
  w4select(c->menu);
  MenuDefineItem(" Generuj ", p.ids[0], 'g', 0, p.generate, nullptr);
  // The three editing items share one action and differ by its parameter: 2 appends, 0 modifies, 1
  // corrects. RunEuEditAction relies on the 2.
  MenuDefineItem(" Dopisz ", p.ids[1], 'd', 2, p.edit, nullptr);
  MenuDefineItem(" Modyfikuj ", p.ids[2], 'm', 0, p.edit, nullptr);
  MenuDefineItem(" Koryguj ", p.ids[3], 'k', 1, p.edit, nullptr);
  MenuDefineItem(" Filtry ", p.ids[4], 'f', -1, p.filters, nullptr);
  // The submenus are attached by the address of their handles inside the screen, so the screen
  // must not be freed while the menu is in use.
  MenuDefineItem(" Drukuj ", p.ids[5], 'r', -1, nullptr, &c->printMenu);
  MenuDefineItem(" Usuń "_cp, p.ids[6], 'u', -1, nullptr, &c->deleteMenu);
  MenuDefineItem(" Export ", p.ids[7], 'x', -1, nullptr, &c->exportMenu);
  MenuDefineItem(" Archiwum ", p.ids[8], 'a', -1, nullptr, &c->archiveMenu);
  w4select(desk);
}

int32_t RowOf(DbfTable* table) { return table ? d4recno(table) : 0; }

}  // namespace

int RunEuList(const EuList& l) {
  DbfTable* t = l.table();
  auto* c = static_cast<EuListScreen*>(take_mem(sizeof(EuListScreen)));
  if (!c) return 0;
  *c = EuListScreen{};
  // The screen running before is kept and put back at the end, so one list can be opened from
  // within another. The new one is set before the define callbacks run, so they can already find
  // it through `running`.
  EuListScreen* outer = *l.running;
  *l.running = c;
  std::snprintf(c->title, sizeof c->title, "%s", l.title);
  const int previous = w4select(-1);
  DefineEuMenus(*l.menus, c);
  l.defineScreen(c);
  l.defineFilters(c);
  RunEuBrowse({t, l.tag(), c->columns, c->menu, c->title, c->panel, l.page, l.pageRows, l.history(), l.keyHook,
               l.relation, &c->filters, l.hintKey, l.hintText});
  // Filters and menus are released while the screen still exists, because their handles lie in it.
  // Handles below 0 were not opened and are passed over.
  FreeFilters(&c->filters);
  for (int32_t m : {c->menu, c->printMenu, c->deleteMenu, c->exportMenu, c->archiveMenu})
    if (m >= 0) w4close(m);
  *l.running = outer;
  free_mem(&c);
  w4select(previous);
  return 0;
}

int EuListFiltersItem(EuListScreen* running, DbfTable* table) {
  if (running) OpenFiltersWindow(&running->filters);
  // The row is read after the filter window closes, so the redraw starts from where the table
  // stands then.
  return RedrawEuList(table, RowOf(table));
}

// Parameter 2, the append, needs no current row, so it skips both the empty-list warning and the
// return to the row. The whole table stays locked during the edit; without the lock the list is
// only redrawn.
int RunEuEditAction(DbfTable* t, int parameter, void (*edit)(int)) {
  if (!t) return 0;
  BrowseDefinition* b = CurrentBrowse();
  if (parameter != 2 && b && EmptyBrowseWarning(b) != 0) return 0;
  if (set_lock(t, -1) != 0) return RedrawEuList(t, RowOf(t));
  const int32_t here = RowOf(t);
  if (parameter != 2 && here >= 1 && here <= d4reccount(t)) d4go(t, here);
  edit(parameter);
  // The position is read after the edit, so the list comes back on the row the edit left current,
  // such as a new one.
  const int32_t record = RowOf(t);
  d4unlock(t);
  return RedrawEuList(t, record);
}

// Fills only what has no value yet, so amounts already entered are kept. In a numeric field 0
// counts as not entered.
void FillEuCorrectedValue(DbfField* c, DbfField* reported) {
  if (f4type(c) == 'N') {
    if (f4double(c) == 0) f4assign_double(c, f4double(reported));
  } else if (FieldIsEmpty(c)) {
    f4assign(c, FldQStr(reported, 0));
  }
}

void DropEuRowEdit(DbfTable* t, int32_t before) {
  // The changed mark is cleared before moving, because going to another record would otherwise
  // write the abandoned edit to the table.
  d4changed(t, 0);
  if (before >= 1 && before <= d4reccount(t)) d4go(t, before);
}

// `*before` is set ahead of the prompt, since hasRows may move the table, and so it is also set
// when the answer is 0. The overwrite question comes up only for a period that has rows, and Esc
// there gives 0.
int AskEuGenerationPeriod(DbfTable* t, int (*askPeriod)(), bool (*hasRows)(int), int32_t* before) {
  if (!t) return 0;
  *before = d4recno(t);
  const int period = askPeriod();
  if (period == 0) return 0;
  if (hasRows(period) &&
      MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPeriodExists), MSGID(kMsgOverwrite), nullptr) == kKeyEsc)
    return 0;
  return period;
}

int RunEuPeriodDeletion(DbfTable* t, int (*askPeriod)(), void (*remove)(int)) {
  if (!t) return 0;
  // The period is asked before locking, so the table is not held while the user is deciding.
  const int period = askPeriod();
  if (period == 0) return 0;
  if (set_lock(t, -1) != 0) return RedrawEuList(t, RowOf(t));
  remove(period);
  d4unlock(t);
  // The row the list stood on may have been deleted, so the redraw gets record 0 and starts at the
  // top.
  return RedrawEuList(t, 0);
}

// The key is matched over its full length, and the first row of another month stops the deletion.
// The tag must therefore keep a period's rows together, with the key leading to the first of them.
// The flush follows before returning, while a caller's lock is still held.
void DeleteEuPeriodRows(DbfTable* t, DbfTag* tag, const char* key, DbfField* month, int period) {
  DeleteRowsOfKey(t, tag, key, static_cast<int>(std::strlen(key)),
                  [month, period] { return f4int(month) == period ? KeyRowAnswer::Take : KeyRowAnswer::Stop; });
  d4flush(t);
}
