/*
 * Runs the PIT-37 list for one form variant: opens the tables, builds the menus and columns, lets
 * a browse run over the annual returns and then releases it all. The handlers receive no pointer
 * to the list, so they find it through g_list, which RunList sets before the menus are defined and
 * restores afterwards. The filter picks the returns shown and positions the amounts row along with
 * them. Printing, export and attachments note the record number first and finish with browse_call
 * on it. Editing and export hold the lock of the returns table while they work.
 */
#include "modules/tax/pit37/pit37_list.h"

#include <cstdio>
#include <new>
#include <string>

#include "common/decl/check_mark.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/attachments/list/attachments_list.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/pit37/pit37_variants.h"
#include "modules/tax/pit37/pit37_window.h"
#include "modules/tax/returns/function_not_built.h"
#include "platform/keys.h"

namespace {

// The menu items, which are also the access rights and help topics.
enum : int {
  // The values run on from 160, so Modify is 161 and Export 167. An item put in the middle shifts
  // the rights and help topics of those after it.
  kItemAdd = 160, kItemModify, kItemDelete, kItemPrint, kItemAttachments, kItemPrintForm, kItemArchive,
  kItemExport,
};
constexpr int kKeyOff = 27;
constexpr int kKeyAltD = 0x2000, kKeyAltM = 0x3200, kKeyAltU = 0x1600;
constexpr int kFilterKeep = 45, kFilterSkip = 40;
// The columns each layout defines, without the spare entry added where they are used; every
// variant below 30 has the shorter layout. A column added to DefineColumns needs its constant
// raised too, as the array is sized from the larger one.
constexpr int kColumnsV30 = 9, kColumnsV29 = 6;
constexpr int kLastUnnumbered = 24;  // the variants of 2015 to 2017
constexpr int kFirstListedYear = 2015;

// Handlers run against the innermost list, because RunList keeps the previous pointer and puts it
// back.
Pit37ListContext* g_list = nullptr;

DbfTable* Returns() { return AnnualReturnsBinding.table; }
DbfField* R(const char* name) { return Returns() ? BoundField(&AnnualReturnsBinding, name) : nullptr; }
// A missing or empty field reads as a blank, so code comparing with ' ' can't tell it from a blank
// one.
char Char(DbfField* f) { return f && f4len(f) > 0 ? f4ptr(f)[0] : ' '; }
long Long(DbfField* f) { return f ? f4long(f) : 0; }
int Year() { return EnvCurrent()->workingYear; }


void PurposeColumn(ScrollCell* cell) { SetScrollCellText(cell, FilingPurposeText(Char(cell->field)), 8); }

// Fills c->columns, which RunList has allocated with ten entries. The reset covers ten of them for
// variant 30 and seven for the others.
void DefineColumns(Pit37ListContext* c) {
  const int room = (c->variant == 30 ? kColumnsV30 : kColumnsV29) + 1;
  ResetScrollDefinition(c->columns, room * static_cast<int>(sizeof(ScrollColumn)));
  // Columns are bound to the binding's slot for the field, not to the field itself.
  auto slot = [](const char* name) { return BoundFieldSlot(&AnnualReturnsBinding, name); };
  auto purpose = [&] {
    ScrollColumn* p = DefineScrollColumn(slot("A02"), 0, " cel ");
    p->cell = PurposeColumn;
    p->width = 8;
  };
  if (c->variant == 30) {
    purpose();
    DefineScrollColumn(slot("DAT"), kScrollLong, "data wypełnienia"_cp);
    for (const char* f : {"A08", "A09", "A10"}) {
      // The third character of the field name picks the heading: A08 gives "exp", A09 gives "wys",
      // and A10, ending in '0', falls through to "UPO".
      ScrollColumn* mark = DefineScrollColumn(slot(f), 0, f[2] == '8' ? "exp" : f[2] == '9' ? "wys" : "UPO");
      mark->cell = CheckMarkColumn;
      mark->width = 2;
    }
  } else {
    DefineScrollColumn(slot("DAT"), kScrollLong, "data wypełnienia"_cp);
    purpose();
  }
  DefineScrollColumn(slot("K02"), 0, "PIT/D");
  DefineScrollColumn(slot("K05"), 0, "PIT/O");
  DefineScrollColumn(slot("N04"), 0, "do zapłaty"_cp);
  DefineScrollColumn(slot("N05"), 0, " nadpłata "_cp);
}

// MenuDefineItem names no window, so each menu is selected before its items are defined, and the
// window selected on entry is selected again at the end.
void DefineMenus(Pit37ListContext* c) {
  const int desk = w4select(-1);
  c->printMenu = DefineMenuWindow();
  w4select(c->printMenu);
  MenuDefineItem(" Zeznanie ", kItemPrintForm, 'z', 1, Pit37PrintForm, nullptr);
  MenuDefineItem(" Archiwum ", kItemArchive, 'a', -1, Pit37Reprint, nullptr);
  c->listMenu = DefineMainMenuWindow();
  w4select(c->listMenu);
  // Adding and modifying share one handler, told apart by the 0 or 1 given here, which are the
  // values of Pit37ListContext::mode.
  MenuDefineItem(" Dopisz ", kItemAdd, 'd', 0, Pit37AddOrModify, nullptr);
  MenuDefineItem(" Modyfikuj ", kItemModify, 'm', 1, Pit37AddOrModify, nullptr);
  MenuDefineItem(" Usuń "_cp, kItemDelete, 'u', -1, browse_skasuj, nullptr);
  MenuDefineItem(" Export ", kItemExport, 'e', 0, Pit37Export, nullptr);
  // The submenu is given by the address of the handle inside the context, so the context must
  // outlive the menu.
  MenuDefineItem(" Drukuj ", kItemPrint, 'r', -1, nullptr, &c->printMenu);
  MenuDefineItem(" Załączniki "_cp, kItemAttachments, 'z', -1, Pit37Attachments, nullptr);
  w4select(desk);
}

// Releases the context itself as well as its menus and columns, so c is unusable afterwards. A
// handle still at -1 was never opened and is skipped.
void FreeMenus(Pit37ListContext* c) {
  if (c->listMenu >= 0) w4close(c->listMenu);
  if (c->printMenu >= 0) w4close(c->printMenu);
  delete[] c->columns;
  delete c;
}

// Gives 0 on every path, also when the tables don't open or memory runs out, so a caller learns
// nothing from the result.
int RunList(int variant) {
  if (OpenAnnualReturnListTables() != 0) return 0;
  const int selected = w4select(-1);
  // Done once the tables are open and before the browse draws, so the marks in A08, A09 and A10
  // are shown as they stand after the synchronisation.
  if (variant == 30) SyncReturnFilingStatus(kPit37FilingStatus);
  auto* c = new (std::nothrow) Pit37ListContext{};
  if (c) {
    c->variant = variant;
    c->columns = new (std::nothrow) ScrollColumn[kColumnsV30 + 1]{};
  }
  if (c && c->columns) {
    Pit37ListContext* outer = g_list;
    g_list = c;
    DefineMenus(c);
    DefineColumns(c);
    // The lists of 2015 to 2017 name no variant.
    char title[16];
    // Variant 24 gives "PIT-37" and variant 28 "PIT-37(28)". The browse keeps a pointer to this
    // local buffer, which therefore has to live until free_browse.
    if (variant <= kLastUnnumbered)
      std::snprintf(title, sizeof title, "%s", "PIT-37");
    else
      std::snprintf(title, sizeof title, "%s(%i)", "PIT-37", variant);
    BrowseDefinition* b = nullptr;
    d4tag_select(Returns(), AnnualReturnsBinding.tags[0]);
    if (allocate_browse(&b, Returns(), AnnualReturnsBinding.tags[0], c->columns, c->listMenu) == 0) {
      b->title = title;
      b->filter = Pit37ListFilter;
      b->deleteVeto = variant == 30 ? Pit37DeleteGuard : Pit37DeleteGuard2022;
      b->keyHook = Pit37ListKeys;
      b->historyField = R("INF");
      zrob_browse(-1, -1, 0);
      free_browse(&b);
    }
    g_list = outer;
    FreeMenus(c);
  } else if (c) {
    // Only the column array failed here; no menu exists yet, so the context alone is released.
    delete c;
  }
  w4select(selected);
  CloseAnnualReturnListTables();
  return 0;
}

}  // namespace

Pit37ListContext* CurrentPit37List() { return g_list; }

int Pit37List(int) { return RunList(30); }
int Pit37List2022(int) { return RunList(29); }
int Pit37ListBefore2022(int) {
  const int year = Year();
  if (year < kFirstListedYear) {
    Uwaga("Ta wersja programu obsługuje deklarację PIT-37 od roku 2015."_cp);
    return 0;
  }
  const Pit37Variant* v = FindPit37Variant(year);
  return v ? RunList(v->variant) : TaxFunctionNotBuilt();
}

// Keeps a return of this form that belongs to the person at the current record of the partners
// table, is of the working year and has a blank A17. Moving the partners table while the list is
// open would change which returns it shows.
int Pit37ListFilter(intptr_t) {
  PositionPit37Amounts();
  DbfTable* people = PartnersBinding.table;
  const bool keep = Char(R("TYP")) == kPit37Form && people && Long(R("RWS")) == d4recno(people) &&
                    Long(R("L01")) == Year() && Char(R("A17")) == ' ';
  return keep ? kFilterKeep : kFilterSkip;
}

int Pit37ListKeys(int key) {
  switch (key) {
    case kKeyIns: case kKeyAltD: case kKeyAltM: case kKeyDel: case kKeyAltU:
      // The keys for inserting and deleting and the three Alt keys are answered here and never
      // reach hot_keys.
      return 1;
    default:
      return hot_keys(key, kKeyOff, 0, kKeyOff, 0, kKeyOff, 0, R("INF"));
  }
}

// As the browse's delete veto it answers 0 to let the deletion go on and 1 to refuse it. The
// amounts row is removed through the callback, whose argument isn't needed.
int Pit37DeleteGuard() {
  return RemoveReturnWithItsRows("A10", "A09", "Deklaracja została wysłana do M.F. !"_cp,
                                 [](long) { DeletePit37Amounts(); })
             ? 0
             : 1;
}

int Pit37DeleteGuard2022() {
  // The attachments go first: if that step is refused, the amounts row is left alone and the
  // return stays whole.
  if (!DeleteDeclarationAttachments()) return 1;
  DeletePit37Amounts();
  return 0;
}

int Pit37AddOrModify(int mode) {
  BrowseDefinition* b = CurrentBrowse();
  Pit37ListContext* c = g_list;
  if (!b || !c || !Returns()) return 0;
  // Only modifying needs a current row; adding must work on an empty list.
  if (mode == 1 && EmptyBrowseWarning(b) != 0) return 0;
  // The lock is held for the whole time the entry window is open and released at the single exit
  // below. Without it nothing is edited.
  if (set_lock(Returns(), -1) != 0) return 0;
  c->mode = mode;
  // The exact variants are tested before the range: 25 to 27 reach the 2018 to 2020 window, and 22
  // to 24 fall through to the last one.
  const int rc = c->variant == 30   ? EditPit37(c, mode)
                 : c->variant == 29 ? EditPit37V29(c, mode)
                 : c->variant == 28 ? EditPit37V28(c, mode)
                 : c->variant >= 25 ? EditPit37Years2018To2020(c, mode)
                                    : EditPit37Before2018(c, mode);
  d4unlock(Returns());
  return rc;
}

namespace {

// The print or the stored printout of the list's variant.
int Print(bool again) {
  BrowseDefinition* b = CurrentBrowse();
  Pit37ListContext* c = g_list;
  if (!b || !c || !Returns() || EmptyBrowseWarning(b) != 0) return 0;
  const Pit37Variant* v = Pit37VariantRecord(c->variant);
  if (!v || (again ? !v->reprint : !v->printForm)) return TaxFunctionNotBuilt();
  // Noted before the variant's routine runs, which may move the table; browse_call takes the list
  // back to this record.
  const int32_t record = d4recno(Returns());
  PositionPit37Amounts();
  if (again)
    v->reprint();
  else
    v->printForm(0);
  return browse_call(0, record) == 0 ? 0 : -1;
}

}  // namespace

int Pit37PrintForm(int) { return Print(false); }
int Pit37Reprint(int) { return Print(true); }

int Pit37Export(int) {
  BrowseDefinition* b = CurrentBrowse();
  Pit37ListContext* c = g_list;
  if (!b || !c || !Returns() || EmptyBrowseWarning(b) != 0) return 0;
  const Pit37Variant* v = Pit37VariantRecord(c->variant);
  if (!v || !v->writeXml) return TaxFunctionNotBuilt();
  // The export stores the register row's number and the exported mark in
  // the return: under the table's lock, as a change is, so that no window
  // of another station writes its older copy over them.
  const int32_t record = d4recno(Returns());
  if (set_lock(Returns(), -1) != 0) return 0;
  // The record is chosen again once the lock is held, and the amounts row only after it, since it
  // has to match the current return.
  d4go(Returns(), record);
  PositionPit37Amounts();
  v->writeXml(0);
  d4unlock(Returns());
  return browse_call(0, record) == 0 ? 0 : -1;
}

int Pit37Attachments(int) {
  BrowseDefinition* b = CurrentBrowse();
  Pit37ListContext* c = g_list;
  if (!b || !c || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(Returns());
  // The lists before 2022 preset no attachment flags from the return, those
  // before 2018 keep the older attachments list.
  if (c->variant <= kLastUnnumbered)
    AttachmentsListOld();
  else
    AttachmentsList(c->variant >= 29 ? kPit37RegisterKind : 0);
  if (record >= 1) d4go(Returns(), record);
  PositionPit37Amounts();
  // Runs after both the return and its amounts row are in place again, as the attachments list may
  // have moved them. A variant without the routine skips it.
  if (const Pit37Variant* v = Pit37VariantRecord(c->variant); v && v->takeOver) v->takeOver();
  return browse_call(0, record) == 0 ? 0 : -1;
}
