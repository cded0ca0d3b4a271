/*
 * Runs the browse list of one variant's annual returns: it opens the tables, builds the menus and
 * columns from the variant record, lets the browse run and then closes everything again. The menu
 * hooks and the filter find their variant, form kind and window state through g_list, which points
 * to a ListRun living on the stack of Pit28ListOfVariant, so it is set only while a list is
 * running. Editing and export hold a lock on the returns table while they work. Export, printing
 * and attachments first move the amounts row to the current return, because their figures come
 * from both tables.
 */
#include "modules/tax/pit28/pit28_list.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "common/decl/check_mark.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/page_file.h"
#include "env/print/preview.h"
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
#include "modules/tax/pit28/pit28_print.h"
#include "modules/tax/pit28/pit28_return.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "modules/tax/pit28/pit28_window.h"
#include "modules/tax/pit28/pit28_xml.h"
#include "modules/tax/returns/function_not_built.h"

namespace {

enum : int {
  kItemAdd = 160, kItemModify, kItemDelete, kItemPrint, kItemAttachments, kItemPrintForm, kItemArchive,
  kItemExport,
};
constexpr int kKeyOff = 27;
// The two answers of Pit28ListFilter to the browse: show the record or pass over it.
constexpr int kFilterKeep = 45, kFilterSkip = 40;
constexpr int kColumns = 11;
constexpr int kAttachmentsOfPit28 = 13;

// The list that runs: its menus, columns and the window's state.
struct ListRun {
  int listMenu = -1, printMenu = -1;
  Pit28ListState state;
  std::vector<ScrollColumn> columns = std::vector<ScrollColumn>(kColumns + 1);
  char kind = kPit28Form;
};
// Null while no list runs, which is why the hooks test it before reading the variant.
ListRun* g_list = nullptr;

DbfTable* Returns() { return AnnualReturnsBinding.table; }
// With the returns table closed this gives null, which Char turns into a blank and Long into 0, so
// callers can compare without a check of their own.
DbfField* R(const char* name) { return Returns() ? BoundField(&AnnualReturnsBinding, name) : nullptr; }
char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
long Long(DbfField* f) { return f ? f4long(f) : 0; }

void PurposeColumn(ScrollCell* cell) { SetScrollCellText(cell, FilingPurposeText(Char(cell->field)), 8); }

int Reprint(int) { return ReprintPit28Archive(); }

// Clears the whole column array by its size in bytes, then adds columns until the variant's table
// ends with a null field.
void DefineColumns(ListRun* c) {
  ResetScrollDefinition(c->columns.data(), static_cast<int>(c->columns.size() * sizeof(ScrollColumn)));
  for (const Pit28ListColumn* k = c->state.variant->listColumns; k && k->field; ++k) {
    const std::string_view field = k->field;
    const bool mark = field == "A13" || field == "A14" || field == "A15";
    ScrollColumn* column = DefineScrollColumn(BoundFieldSlot(&AnnualReturnsBinding, k->field),
                                              field == "DAT" ? static_cast<int>(kScrollLong) : 0, k->header);
    // The purpose and the three mark fields hold codes, so a cell routine draws them and the width
    // is set to suit the drawn text instead of the field.
    if (field == "A01") {
      column->cell = PurposeColumn;
      column->width = 8;
    } else if (mark) {
      column->cell = CheckMarkColumn;
      column->width = 2;
    }
  }
}

void DefineMenus(ListRun* c) {
  // The window selected on entry is kept and selected again at the end, as each menu must be the
  // selected window while its items are defined.
  const int desk = w4select(-1);
  c->printMenu = DefineMenuWindow();
  w4select(c->printMenu);
  MenuDefineItem(" Zeznanie ", kItemPrintForm, 'z', 1, Pit28PrintHook, nullptr);
  MenuDefineItem(" Archiwum ", kItemArchive, 'a', -1, Reprint, nullptr);
  c->listMenu = DefineMainMenuWindow();
  w4select(c->listMenu);
  MenuDefineItem(" Dopisz ", kItemAdd, 'd', 0, Pit28EditHook, nullptr);
  MenuDefineItem(" Modyfikuj ", kItemModify, 'm', 1, Pit28EditHook, nullptr);
  MenuDefineItem(" Usuń "_cp, kItemDelete, 'u', -1, browse_skasuj, nullptr);
  MenuDefineItem(" Export ", kItemExport, 'e', 0, Pit28ExportHook, nullptr);
  // This item has no hook of its own; it gets the address of the print menu's handle, which lies
  // in the ListRun.
  MenuDefineItem(" Drukuj ", kItemPrint, 'r', -1, nullptr, &c->printMenu);
  MenuDefineItem(" Załączniki "_cp, kItemAttachments, 'z', -1, Pit28AttachmentsHook, nullptr);
  w4select(desk);
}

}  // namespace

// The result is 0 even when the tables do not open, so a caller cannot tell that case from a
// finished list.
int Pit28ListOfVariant(const Pit28Variant& variant, char kind, bool fromLumpSumMenu) {
  if (OpenAnnualReturnListTables() != 0) return 0;
  const int selected = w4select(-1);
  const bool filingState = variant.listKind == Pit28ListKind::kFilingState;
  // The filing state is brought up to date before the browse reads its first row. Variant 26 has
  // its own status table and the other lists with a filing state share that of variant 25.
  if (filingState) SyncReturnFilingStatus(variant.variant == 26 ? kPit28FilingStatusV26 : kPit28FilingStatusV25);
  ListRun c;
  c.state.variant = &variant;
  c.state.kind = kind;
  c.state.fromLumpSumMenu = fromLumpSumMenu;
  c.kind = kind;
  // The previous run is kept and put back at the end, so a list opened from within another leaves
  // the outer one's hooks with their own state.
  ListRun* outer = g_list;
  g_list = &c;
  DefineMenus(&c);
  DefineColumns(&c);
  char title[32];
  const char* form = kind == kPit28SForm ? "PIT-28S" : "PIT-28";
  // Variant 26 gives "PIT-28(26)"; the lists before 2018 carry the bare form name.
  if (variant.listKind == Pit28ListKind::kBefore2018)
    std::snprintf(title, sizeof title, "%s", form);
  else
    std::snprintf(title, sizeof title, "%s(%i)", form, variant.variant);
  BrowseDefinition* b = nullptr;
  d4tag_select(Returns(), AnnualReturnsBinding.tags[0]);
  if (allocate_browse(&b, Returns(), AnnualReturnsBinding.tags[0], c.columns.data(), c.listMenu) == 0) {
    b->title = title;
    b->filter = Pit28ListFilter;
    b->deleteVeto = filingState ? Pit28DeleteGuard : Pit28PlainDeleteGuard;
    b->keyHook = Pit28HotKeys;
    b->historyField = R("INF");
    zrob_browse(-1, -1, 0);
    free_browse(&b);
  }
  // The browse is already freed here, so nothing still uses the columns of c when the outer run
  // takes over and the menu windows close.
  g_list = outer;
  if (c.listMenu >= 0) w4close(c.listMenu);
  if (c.printMenu >= 0) w4close(c.printMenu);
  w4select(selected);
  CloseAnnualReturnListTables();
  return 0;
}

int ReprintPit28Archive() {
  DbfTable* t = Returns();
  // A record number below 1 means there is no current return, and the number is part of the
  // archive key.
  if (!t || d4recno(t) < 1) return 0;
  const int year = EnvCurrent()->workingYear;
  const PrintoutKey key{6, 1, d4recno(t), 0, year};
  edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &key, "P28", Char(R("TYP")) == '7' ? "PIT-28S" : "PIT-28", 2304);
  if (Char(R("A01")) == '2') {
    const PrintoutKey ordZu{8, 8, d4recno(t), 0, year};
    edytuj_i_drukuj_archiwum(TaxpayerBinding.table, &ordZu, "ORD", "ORD-ZU", 2304);
  }
  return 0;
}

namespace {
// Opens returns of the PIT-28 kind only. A variant number without a record gives 0 before any
// table is opened.
int ListOfVariant(int number, int fromLumpSumMenu) {
  const Pit28Variant* v = Pit28VariantRecord(number);
  return v ? Pit28ListOfVariant(*v, kPit28Form, fromLumpSumMenu == 1) : 0;
}
}  // namespace

int Pit28ListV26(int fromLumpSumMenu) { return ListOfVariant(26, fromLumpSumMenu); }
int Pit28ListV25(int fromLumpSumMenu) { return ListOfVariant(25, fromLumpSumMenu); }
int Pit28ListV24(int fromLumpSumMenu) { return ListOfVariant(24, fromLumpSumMenu); }

// Moves the amounts row along with each tested return, then keeps the return if its kind is the
// list's, RWS equals the record number of the current partner and L01 is the working year. With
// working year 2022, a return with L01 2021 is passed over.
int Pit28ListFilter(intptr_t) {
  PositionPit28Amounts();
  DbfTable* people = PartnersBinding.table;
  const char kind = g_list ? g_list->kind : kPit28Form;
  const bool keep = Char(R("TYP")) == kind && people && Long(R("RWS")) == d4recno(people) &&
                    Long(R("L01")) == EnvCurrent()->workingYear;
  return keep ? kFilterKeep : kFilterSkip;
}

int Pit28HotKeys(int key) { return hot_keys(key, kKeyOff, 0, kKeyOff, 0, kKeyOff, 0, R("INF")); }

int Pit28EditHook(int mode) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !g_list || !Returns()) return 0;
  // Mode 1 is the modify item and needs a row to work on; mode 0 adds one, so an empty list is
  // fine.
  if (mode == 1 && EmptyBrowseWarning(b) != 0) return 0;
  // Only the variants with their computation and pages have their entry window.
  if (!g_list->state.variant->compute || !Pit28PagesOf(g_list->state.variant->variant)) return TaxFunctionNotBuilt();
  // The lock is held for as long as the entry window is open; without it the hook ends before the
  // window appears.
  if (set_lock(Returns(), -1) != 0) return 0;
  const int rc = Pit28EntryWindow(&g_list->state, mode);
  d4unlock(Returns());
  return rc;
}

int Pit28ExportHook(int) {
  if (!g_list || !Returns()) return 0;
  if (g_list->state.variant->editionCount < 1) return TaxFunctionNotBuilt();
  if (set_lock(Returns(), -1) != 0) return 0;
  const int32_t record = d4recno(Returns());
  PositionPit28Amounts();
  // Only the result 1 writes the return back, and it is written and flushed before the lock is
  // released.
  if (WritePit28Xml(*g_list->state.variant, 0) == 1) {
    d4write(Returns(), d4recno(Returns()));
    d4flush(Returns());
  }
  d4unlock(Returns());
  // The browse is called with the record remembered above, so the list stays on the exported
  // return; -3 reports that this call failed.
  return browse_call(0, record) == 0 ? 0 : -3;
}

int Pit28PrintHook(int parameter) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_list || !b || EmptyBrowseWarning(b) != 0) return 0;
  PositionPit28Amounts();
  return PrintPit28Return(*g_list->state.variant, parameter);
}

int Pit28AttachmentsHook(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || !g_list || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(Returns());
  AttachmentsList(g_list->state.fromLumpSumMenu ? kAttachmentsOfPit28 : 0);
  // The attachments list may leave the returns table on another record. Going back comes before
  // the amounts row is placed and the figures are taken over, or they would land in the wrong
  // return.
  if (record >= 1) d4go(Returns(), record);
  PositionPit28Amounts();
  // The figures of the attachments are taken over by the variants computed here.
  if (g_list->state.variant->compute) TakeOverPit28Attachments(*g_list->state.variant);
  return browse_call(0, record) == 0 ? 0 : -3;
}

int Pit28PlainDeleteGuard() {
  DbfTable* t = Returns();
  if (!t || d4recno(t) < 1) return 1;
  // The attachment rows go first because they can refuse: a result of 1 here stops the deletion
  // while the amounts row is still untouched.
  if (!DeleteDeclarationAttachments()) return 1;
  DeleteAnnualReturnRows(Long(R("REC")));
  return 0;
}
