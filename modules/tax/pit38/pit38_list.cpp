/*
 * Shows the current partner's PIT-38 returns for the working year in a browse and carries out its
 * menu commands. Pit38List opens the tables, builds the menus and columns in a ListRun on its
 * stack and publishes it through g_list, where the menu hooks find the variant. The hooks work on
 * the current row of the shared annual returns table. Editing and exporting run under that table's
 * lock, while the commands that may move the row note its record number first and redraw the
 * browse there afterwards.
 */
#include "modules/tax/pit38/pit38_list.h"

#include <cstdio>
#include <vector>

#include "common/decl/check_mark.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/keyboard.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/attachments/list/attachments_list.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit38/pit38_print.h"
#include "modules/tax/pit38/pit38_return.h"
#include "modules/tax/pit38/pit38_variants.h"
#include "modules/tax/pit38/pit38_window.h"
#include "modules/tax/pit38/pit38_xml.h"

namespace {

enum : int {
  kItemAdd = 160, kItemModify, kItemDelete, kItemPrint, kItemAttachments, kItemPrintForm, kItemArchive,
  kItemExport,
};
constexpr int kKeyOff = 27;
constexpr int kFilterKeep = 45, kFilterSkip = 40;
constexpr int kColumns = 8;

// State of one open list. It must stay in place while the menus exist, because the " Drukuj " item
// keeps the address of printMenu; -1 marks a menu not yet defined, which the cleanup then skips.
struct ListRun {
  int listMenu = -1, printMenu = -1;
  const Pit38Variant* variant = nullptr;
  // One slot more than the eight columns DefineColumns fills; a ninth column needs kColumns raised
  // with it.
  std::vector<ScrollColumn> columns = std::vector<ScrollColumn>(kColumns + 1);
};
// Null while no list runs, which the hooks test before using the variant.
ListRun* g_list = nullptr;

DbfTable* Returns() { return AnnualReturnsBinding.table; }
// Null without an open table; Char and Long turn a null field into a blank and 0, so callers need
// no check of their own.
DbfField* R(const char* name) { return Returns() ? BoundField(&AnnualReturnsBinding, name) : nullptr; }
char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
long Long(DbfField* f) { return f ? f4long(f) : 0; }

void PurposeColumn(ScrollCell* cell) { SetScrollCellText(cell, FilingPurposeText(Char(cell->field)), 8); }

void DefineColumns(ListRun* c) {
  ResetScrollDefinition(c->columns.data(), static_cast<int>(c->columns.size() * sizeof(ScrollColumn)));
  auto slot = [](const char* name) { return BoundFieldSlot(&AnnualReturnsBinding, name); };
  ScrollColumn* purpose = DefineScrollColumn(slot("A04"), 0, " cel ");
  purpose->cell = PurposeColumn;
  purpose->width = 8;
  DefineScrollColumn(slot("DAT"), kScrollLong, "data wypełnienia"_cp);
  for (const char* f : {"A01", "A02", "A03"}) {
    // The third character of the field name picks the heading: "A02" has '2' there and gets "wys".
    ScrollColumn* mark = DefineScrollColumn(slot(f), 0, f[2] == '1' ? "exp" : f[2] == '2' ? "wys" : "UPO");
    mark->cell = CheckMarkColumn;
    mark->width = 2;
  }
  DefineScrollColumn(slot("K01"), 0, "PIT/ZG");
  DefineScrollColumn(slot("O23"), 0, "do zapłaty"_cp);
  DefineScrollColumn(slot("O24"), 0, " nadpłata "_cp);
}

// Items go into the selected window, so each menu is selected before its items are added, and the
// caller's window is selected again at the end.
void DefineMenus(ListRun* c) {
  const int desk = w4select(-1);
  c->printMenu = DefineMenuWindow();
  w4select(c->printMenu);
  MenuDefineItem(" Zeznanie ", kItemPrintForm, 'z', 1, Pit38PrintHook, nullptr);
  MenuDefineItem(" Archiwum ", kItemArchive, 'a', -1, Pit38ReprintHook, nullptr);
  c->listMenu = DefineMainMenuWindow();
  w4select(c->listMenu);
  MenuDefineItem(" Dopisz ", kItemAdd, 'd', 0, Pit38EditHook, nullptr);
  MenuDefineItem(" Modyfikuj ", kItemModify, 'm', 1, Pit38EditHook, nullptr);
  MenuDefineItem(" Usuń "_cp, kItemDelete, 'u', -1, browse_skasuj, nullptr);
  MenuDefineItem(" Export ", kItemExport, 'e', 0, Pit38ExportHook, nullptr);
  MenuDefineItem(" Drukuj ", kItemPrint, 'r', -1, nullptr, &c->printMenu);
  MenuDefineItem(" Załączniki "_cp, kItemAttachments, 'z', -1, Pit38AttachmentsHook, nullptr);
  w4select(desk);
}

}  // namespace

int Pit38List(int) {
  const Pit38Variant* variant = FindPit38Variant(EnvCurrent()->workingYear);
  // A working year without a variant still opens the list, under the first variant row, so the
  // hooks can rely on a non-null variant.
  if (!variant) variant = &kPit38Variants[0];
  if (OpenAnnualReturnListTables() != 0) return 0;
  const int selected = w4select(-1);
  SyncReturnFilingStatus(kPit38FilingStatus);
  ListRun c;
  c.variant = variant;
  ListRun* outer = g_list;
  g_list = &c;
  DefineMenus(&c);
  DefineColumns(&c);
  char title[16];
  std::snprintf(title, sizeof title, "%s(%i)", "PIT-38", variant->variant);
  BrowseDefinition* b = nullptr;
  d4tag_select(Returns(), AnnualReturnsBinding.tags[0]);
  // When the browse cannot be allocated, only its run is skipped; the cleanup below still closes
  // the menus and tables.
  if (allocate_browse(&b, Returns(), AnnualReturnsBinding.tags[0], c.columns.data(), c.listMenu) == 0) {
    b->title = title;
    b->filter = Pit38ListFilter;
    b->deleteVeto = Pit38DeleteHook;
    b->keyHook = Pit38HotKeys;
    b->historyField = R("INF");
    zrob_browse(-1, -1, 0);
    free_browse(&b);
  }
  // Must happen before the return, since c dies with this call; restoring the outer pointer also
  // lets lists nest.
  g_list = outer;
  if (c.listMenu >= 0) w4close(c.listMenu);
  if (c.printMenu >= 0) w4close(c.printMenu);
  w4select(selected);
  CloseAnnualReturnListTables();
  return 0;
}

// Keeps a row whose form is PIT-38, whose RWS equals the record number of the current partner and
// whose L01 is the working year: with 2023 as the working year, a 2022 return is skipped. Without
// the partners table nothing is kept.
int Pit38ListFilter(intptr_t) {
  PositionPit38Amounts();
  DbfTable* people = PartnersBinding.table;
  const bool keep = Char(R("TYP")) == kPit38Form && people && Long(R("RWS")) == d4recno(people) &&
                    Long(R("L01")) == EnvCurrent()->workingYear;
  return keep ? kFilterKeep : kFilterSkip;
}

int Pit38HotKeys(int key) { return hot_keys(key, kKeyOff, 0, kKeyOff, 0, kKeyOff, 0, R("INF")); }

// Mode 1 needs an existing row, while adding also works in an empty list. The lock is held for as
// long as the window is open; if it is not obtained, the window does not open.
int Pit38EditHook(int mode) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !g_list || !Returns()) return 0;
  if (mode == 1 && EmptyBrowseWarning(b) != 0) return 0;
  if (set_lock(Returns(), -1) != 0) return 0;
  const int rc = Pit38EntryWindow(*g_list->variant, mode);
  d4unlock(Returns());
  return rc;
}

int Pit38ExportHook(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !g_list || !Returns() || EmptyBrowseWarning(b) != 0) return 0;
  // The export stores the register row's number and the exported mark in
  // the return: under the table's lock, as a change is, so that no window
  // of another station writes its older copy over them.
  const int32_t record = d4recno(Returns());
  if (set_lock(Returns(), -1) != 0) return 0;
  // The chosen row is made current again once the lock is held, and the amounts are positioned
  // after it because they belong to that return.
  d4go(Returns(), record);
  PositionPit38Amounts();
  WritePit38Xml(0);
  d4unlock(Returns());
  return browse_call(0, record) == 0 ? 0 : -3;
}

int Pit38PrintHook(int parameter) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_list || !b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(Returns());
  PositionPit38Amounts();
  PrintPit38Form(*g_list->variant, parameter);
  return browse_call(0, record) == 0 ? 0 : -3;
}

int Pit38ReprintHook(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_list || !b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(Returns());
  ReprintPit38Archive(*g_list->variant);
  return browse_call(0, record) == 0 ? 0 : -3;
}

int Pit38AttachmentsHook(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !g_list || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(Returns());
  AttachmentsList(kPit38RegisterKind);
  // The attachments list may leave another row current, so the return is restored before its
  // attachments are taken over; a number below 1 means there was no row to go back to.
  if (record >= 1) d4go(Returns(), record);
  TakeOverPit38Attachments();
  return browse_call(0, record) == 0 ? 0 : -3;
}

// Serves as the browse's veto, so the helper's result is inverted: success gives 0 and a refusal
// gives 1.
int Pit38DeleteHook() {
  return RemoveReturnWithItsRows("A03", "A02", "Deklaracja została wysłana do M.F. !"_cp,
                                 [](long rec) { DeleteAnnualReturnRows(rec); })
             ? 0
             : 1;
}
