#include "modules/tax/attachments/list/attachments_list.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/keyboard.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/before2018/old_pito_totals.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "modules/tax/attachments/list/attachment_totals.h"
#include "modules/tax/attachments/pages/page_fields.h"
#include "modules/tax/attachments/print/attachment_print.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"

namespace {

enum : unsigned {
  kMsgListTitle = 383,  // "ZAŁĄCZNIKI DO ZEZNANIA %s"
};
// The menu items, which are also the access rights and help topics.
enum : int { kItemAdd = 170, kItemModify, kItemDelete, kItemPrint, kItemPrintForm, kItemReprint };
// The browse's parameter that switches a key of hot_keys off.
constexpr int kKeyOff = 27;
constexpr int kKeyAltD = 0x2000, kKeyAltM = 0x3200, kKeyAltU = 0x1600;
constexpr int kTitleWidth = 79;
// The working years that show the PIT/WZ activity column.
constexpr int kFirstActivityYear = 2021, kLastActivityYear = 2022;
// The first working year of the current editor; the years before keep the
// older numbering and totals.
constexpr int kFirstYearOfTheEditor = 2018;
constexpr int kActivityWidth = 41;

DbfTable* Rows() { return ReturnAttachmentsBinding.table; }
DbfField* Row(const char* name) { return BoundField(&ReturnAttachmentsBinding, name); }
char RowChar(const char* name) {
  DbfField* f = Row(name);
  return f ? f4ptr(f)[0] : ' ';
}
int Year() { return EnvCurrent()->workingYear; }

AttachmentContext* Context() { return CurrentAttachmentContext(); }

// ---- the columns ---------------------------------------------------------------------

void KindColumnText(ScrollCell* cell) { SetScrollCellText(cell, AttachmentTitle(RowChar("TYP")), 8); }

bool IsSpouseRow() {
  switch (RowChar("TYP")) {
    case kAttachmentPitB:
    case kAttachmentPitBR:
    case kAttachmentPitWZ:
    case kAttachmentPitZG:
      return RowChar("A01") == 'M';
    case kAttachmentPitM:
      return RowChar("A02") == 'M';
    default:
      return false;
  }
}
void PersonColumnText(ScrollCell* cell) { SetScrollCellText(cell, IsSpouseRow() ? "małżonek"_cp : "", 8); }

void ActivityColumnText(ScrollCell* cell) {
  const char kind = RowChar("TYP");
  const char* text = "";
  if (kind == kAttachmentPitWZ || kind == kAttachmentPitWZR) {
    DbfField* k01 = Row("K01");
    switch (k01 ? f4int(k01) : 0) {
      case 1: text = "działalność gospodarcza"_cp; break;
      case 2: text = "działy specjalne produkcji rolnej"_cp; break;
      case 3: text = "sprzedaż przetworzonych produktów rolnych"_cp; break;
      default: break;
    }
  }
  char padded[kActivityWidth + 1];
  std::snprintf(padded, sizeof padded, "%-40s", text);
  SetScrollCellText(cell, padded, kActivityWidth);
}

void DefineColumns(AttachmentContext* c) {
  ResetScrollDefinition(c->listColumns, kAttachmentListColumns * static_cast<int>(sizeof(ScrollColumn)));
  ScrollColumn* kind = DefineScrollColumn(BoundFieldSlot(&ReturnAttachmentsBinding, "TYP"), 0, "typ załącznika"_cp);
  kind->cell = KindColumnText;
  kind->width = 8;
  DefineScrollColumn(BoundFieldSlot(&ReturnAttachmentsBinding, "LPO"), 0, "numer");
  ScrollColumn* person = DefineScrollColumn(BoundFieldSlot(&ReturnAttachmentsBinding, "A01"), 0, "dla kogo");
  person->cell = PersonColumnText;
  person->width = 8;
  if (Year() >= kFirstActivityYear && Year() <= kLastActivityYear) {
    ScrollColumn* activity =
        DefineScrollColumn(BoundFieldSlot(&ReturnAttachmentsBinding, "K01"), 0, "rodzaj PIT/WZ, PIT/WZR");
    activity->cell = ActivityColumnText;
    activity->width = kActivityWidth;
  }
}

// ---- the print dispatch --------------------------------------------------------------

constexpr int16_t kAll = 0, kEver = 9999;

// The prints of the attachments (their own and those of the PIT-36 and
// PIT-28 returns) hang on these rows as they are built; each of this
// family's entries finds the edition of the working year itself.
const AttachmentPrintEntry kPrints[] = {
    {kAttachmentPit28A, kAll, kEver, PrintPit28AForm, ReprintPit28AArchive},
    {kAttachmentPit28B, kAll, 2021, PrintPit28BForm2018, ReprintPit28BArchive},
    {kAttachmentPit28B, 2022, kEver, PrintPit28BForm, ReprintPit28BArchive},
    {kAttachmentPitB, kAll, kEver, PrintPitBForm, ReprintPitBArchive},
    {kAttachmentPitD, kAll, kEver, PrintPitDForm, ReprintPitDArchive},
    {kAttachmentPitM, kAll, kEver, PrintPitMForm, ReprintPitMArchive},
    {kAttachmentPitO, kAll, kEver, PrintPitOForm, ReprintPitOArchive},
    {kAttachmentPitUZ, kAll, kEver, PrintPitUZForm, ReprintPitUZArchive},
    {kAttachmentPitBR, kAll, kEver, PrintPitBRForm, ReprintPitBRArchive},
    {kAttachmentPitWZR, kAll, 2020, PrintPitWZRForm2020, ReprintPitWZRArchive},
    {kAttachmentPitWZR, 2021, kEver, PrintPitWZRForm2021, ReprintPitWZRArchive},
    {kAttachmentPitWZ, kAll, 2020, PrintPitWZForm2020, ReprintPitWZArchive},
    {kAttachmentPitWZ, 2021, kEver, PrintPitWZForm2021, ReprintPitWZArchive},
    {kAttachmentPitZG, 2023, kEver, PrintPitZGForm2023, ReprintPitZGArchive2023},
    {kAttachmentPitZG, kAll, 2022, PrintPitZGForm, ReprintPitZGArchive},
};

int DispatchPrint(bool reprint) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  const AttachmentPrintEntry* entry = FindAttachmentPrint(RowChar("TYP"), Year());
  int (*routine)() = entry ? (reprint ? entry->reprint : entry->print) : nullptr;
  return routine ? routine() : 0;
}

// ---- the list's windows --------------------------------------------------------------

void DefineMenus(AttachmentContext* c) {
  const int desk = w4select(-1);
  c->printMenu = DefineMenuWindow();
  w4select(c->printMenu);
  MenuDefineItem(" Załącznik "_cp, kItemPrintForm, 'z', 0, PrintAttachment, nullptr);
  MenuDefineItem(" Archiwum ", kItemReprint, 'a', 0, ReprintAttachment, nullptr);
  c->listMenu = DefineMenuWindow();
  w4select(c->listMenu);
  MenuDefineItem(" Dopisz ", kItemAdd, 'd', 0, EditAttachmentFromList, nullptr);
  MenuDefineItem(" Modyfikuj ", kItemModify, 'm', 1, EditAttachmentFromList, nullptr);
  MenuDefineItem(" Usuń "_cp, kItemDelete, 'u', 1, browse_skasuj, nullptr);
  MenuDefineItem(" Drukuj ", kItemPrint, 'r', -1, nullptr, &c->printMenu);
  w4select(desk);
}

// The prepared or edited row left behind by a run that did not store it is
// dropped: the tables read their rows again from the record before.
void DropUnstored(int32_t record) {
  for (TableBinding* b : {&ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding})
    if (b->table) d4changed(b->table, 0);
  DbfTable* rows = Rows();
  if (record >= 1 && record <= d4reccount(rows))
    d4go(rows, record);
  else
    d4go_eof(rows);
}

// The editor under the lock of the whole attachment table (another station
// editing or deleting waits; Esc while waiting gives up).
int EditLocked(AttachmentContext* c, int mode, const void* startSource) {
  DbfTable* rows = Rows();
  const int32_t before = d4recno(rows);
  int key = 0;
  if (set_lock(rows, -1) == 0) {
    key = EditAttachment(c, mode, startSource);
    if (key != kAttachmentStored) DropUnstored(before);
    d4unlock(rows);
    if (ReturnAttachmentDetailsBinding.table) d4unlock(ReturnAttachmentDetailsBinding.table);
  }
  return key;
}

// Whether character `position` (from 1) of the return's field is 'T'.
int MarkAt(const char* name, int position) {
  DbfField* f = BoundField(&AnnualReturnsBinding, name);
  return f && static_cast<int>(f4len(f)) >= position && f4ptr(f)[position - 1] == 'T' ? 1 : 0;
}

// The person's three relief marks: the relief flag when any is set, and
// the second one.
void SetReliefs(int* relief, int* second, int m1, int m2, int m3) {
  *relief = m1 || m2 || m3;
  *second = m2;
}

// The return's relief marks that the family's number selects.
void ReadReliefMarks(AttachmentContext* c, int declarationKind) {
  switch (declarationKind) {
    case 13:
      SetReliefs(&c->taxpayerRelief, &c->taxpayerSecondRelief, MarkAt("A10", 1), MarkAt("A11", 1), MarkAt("A12", 1));
      c->reliefPageFlag = c->taxpayerSecondRelief;
      break;
    case 14:
      SetReliefs(&c->taxpayerRelief, &c->taxpayerSecondRelief, MarkAt("D03", 2), MarkAt("D03", 3), MarkAt("D03", 4));
      SetReliefs(&c->spouseRelief, &c->spouseSecondRelief, MarkAt("D04", 2), MarkAt("D04", 3), MarkAt("D04", 4));
      c->pit36AsPit36L = MarkAt("E09", 13);
      c->pit36AsPit28 = MarkAt("E09", 15);
      break;
    case 15:
      SetReliefs(&c->taxpayerRelief, &c->taxpayerSecondRelief, MarkAt("B04", 1), MarkAt("B04", 2), MarkAt("B04", 3));
      c->reliefPageFlag = c->taxpayerSecondRelief;
      break;
    case 18:
      SetReliefs(&c->taxpayerRelief, &c->taxpayerSecondRelief, MarkAt("D04", 3), MarkAt("D04", 5), MarkAt("D04", 7));
      SetReliefs(&c->spouseRelief, &c->spouseSecondRelief, MarkAt("D04", 4), MarkAt("D04", 6), MarkAt("D04", 8));
      break;
    default:
      break;
  }
}

}  // namespace

const AttachmentPrintEntry* FindAttachmentPrint(char kind, int year) {
  for (const AttachmentPrintEntry& entry : kPrints)
    if (entry.kind == kind && year >= entry.firstYear && year <= entry.lastYear) return &entry;
  return nullptr;
}

const char* AttachmentsListTitle(char returnKind) {
  static char title[kTitleWidth + 1];
  const char* name = "";
  switch (returnKind) {
    case kReturnPit28: name = "PIT-28"; break;
    case kReturnPit28S: name = "PIT-28S"; break;
    case kReturnPit36: name = "PIT-36"; break;
    case kReturnPit36S: name = "PIT-36S"; break;
    case kReturnPit36L: name = "PIT-36L"; break;
    case kReturnPit36LS: name = "PIT-36LS"; break;
    case kReturnPit37: name = "PIT-37"; break;
    case kReturnPit38: name = "PIT-38"; break;
    default: break;
  }
  std::snprintf(title, sizeof title, EnvFindString(MSGID(kMsgListTitle)), name);
  return title;
}

int AllocateAttachmentContext(AttachmentContext** out, int mode) {
  *out = nullptr;
  auto* c = new (std::nothrow) AttachmentContext{};
  if (!c) return -1;
  c->controls = new (std::nothrow) WigetDefinition[kAttachmentControlCount]{};
  c->listColumns = new (std::nothrow) ScrollColumn[kAttachmentListColumns + 1]{};
  c->listMenu = c->printMenu = -1;
  if (!c->controls || !c->listColumns) {
    FreeAttachmentContext(c, 1);
    return -1;
  }
  if (mode == 0) DefineMenus(c);
  *out = c;
  return 0;
}

void FreeAttachmentContext(AttachmentContext* c, int mode) {
  if (!c) return;
  // The attachment pages keep the context they run with; a page routine
  // called after the list ends must not reach a freed one.
  if (AttachmentPagesContext() == c) UseAttachmentPagesContext(nullptr);
  if (mode == 0) {
    if (c->listMenu >= 0) w4close(c->listMenu);
    if (c->printMenu >= 0) w4close(c->printMenu);
  }
  delete[] c->controls;
  delete[] c->listColumns;
  delete c;
}

int AttachmentRowFilter(intptr_t) {
  DbfTable* rows = Rows();
  if (DbfTable* details = ReturnAttachmentDetailsBinding.table) {
    d4tag_select(details, ReturnAttachmentDetailsBinding.tags[0]);
    if (d4seek_double(details, d4recno(rows)) != 0) {
      d4go_eof(details);
      EmptyRecord(details);
      d4changed(details, 0);
    }
  }
  DbfField* rek = Row("REK");
  return rek && f4long(rek) == CurrentReturnNumber() ? 45 : 40;
}

// Adding, modifying and deleting go through the menu only: their keys do
// nothing here; Alt+K shows the row's stamp.
int AttachmentsListKeys(int key) {
  switch (key) {
    case kKeyIns: case kKeyAltD: case kKeyAltM: case kKeyDel: case kKeyAltU:
      return 1;
    default:
      return hot_keys(key, kKeyOff, 0, kKeyOff, 0, kKeyOff, 0, Row("INF"));
  }
}

namespace {

// The record number of the row being deleted, whose detail row goes with it.
int32_t g_deletedRecord = 0;

// The detail row of the deleted row is deleted too: no detail row is left
// pointing at a row that is gone.
void DeleteDetailRow(int32_t record) {
  DbfTable* details = ReturnAttachmentDetailsBinding.table;
  if (!details || record < 1) return;
  d4tag_select(details, ReturnAttachmentDetailsBinding.tags[0]);
  if (d4seek_double(details, record) != 0 || d4deleted(details) > 0) return;
  d4delete(details);
  write_and_unlock(details);
}

}  // namespace

int BeforeAttachmentDelete() {
  g_deletedRecord = d4recno(Rows());
  if (AttachmentContext* c = Context()) {
    c->attachmentKind = RowChar("TYP");
    c->deletedPerson = RowChar("A01");
  }
  return 0;
}

int AfterAttachmentDelete() {
  AttachmentContext* c = Context();
  DbfTable* rows = Rows();
  if (!c || !rows || c->attachmentKind == 0) return 0;
  const char kind = c->attachmentKind;
  const int32_t record = d4recno(rows);
  DbfTag* tag = d4tag_selected(rows);
  // The rows are numbered and the totals written under the lock of the
  // whole table, as the editor writes them.
  if (set_lock(rows, -1) == 0) {
    DeleteDetailRow(g_deletedRecord);
    if (Year() < kFirstYearOfTheEditor) {
      // These years number every kind's rows across both persons, and the
      // PIT/O totals follow the rule the editor stores them by.
      RenumberAttachments(kind, true);
      if (kind == kAttachmentPitO) CarryPitOTotalsOld();
    } else {
      RenumberAttachments(kind);
      if (kind == kAttachmentPitO) CarryPitOTotals(c, true, false);
      if (kind == kAttachmentPitB && Year() > 2018) CarryPitBTotals(c, c->deletedPerson);
    }
    d4flush(rows);
    if (ReturnAttachmentDetailsBinding.table) d4flush(ReturnAttachmentDetailsBinding.table);
    d4unlock(rows);
  }
  d4tag_select(rows, tag);
  if (record >= 1 && record <= d4reccount(rows)) d4go(rows, record);
  c->attachmentKind = 0;
  return 0;
}

int EditAttachmentFromList(int mode) {
  BrowseDefinition* b = CurrentBrowse();
  AttachmentContext* c = Context();
  if (!b || !c) return 0;
  if (mode == 1 && EmptyBrowseWarning(b) != 0) return 0;
  EditLocked(c, mode, nullptr);
  d4tag_select(Rows(), ReturnAttachmentsBinding.tags[2]);
  return browse_call(0, d4recno(Rows())) == 0 ? 0 : -1;
}

int PrintAttachment(int) { return DispatchPrint(false); }
int ReprintAttachment(int) { return DispatchPrint(true); }

int AttachmentsList(int declarationKind) {
  DbfTable* rows = Rows();
  DbfTable* returns = AnnualReturnsBinding.table;
  if (!rows || !returns) return 0;
  if (BrowseDefinition* outer = CurrentBrowse(); outer && outer->table == returns && EmptyBrowseWarning(outer) != 0)
    return 0;
  const int selected = w4select(-1);
  AttachmentContext* c = nullptr;
  if (AllocateAttachmentContext(&c, 0) == 0) {
    AttachmentContext* outer = Context();
    SetCurrentAttachmentContext(c);
    DbfField* typ = BoundField(&AnnualReturnsBinding, "TYP");
    c->returnKind = typ ? f4ptr(typ)[0] : ' ';
    c->reliefPageFlag = 1;
    // The years before 2018 have no e-filing kind nor relief marks.
    if (Year() < kFirstYearOfTheEditor) declarationKind = 0;
    c->pit28EFiling = declarationKind == 13;
    ReadReliefMarks(c, declarationKind);
    DefineColumns(c);
    BrowseDefinition* b = nullptr;
    d4tag_select(rows, ReturnAttachmentsBinding.tags[2]);
    if (allocate_browse(&b, rows, ReturnAttachmentsBinding.tags[2], c->listColumns, c->listMenu) == 0) {
      b->title = AttachmentsListTitle(c->returnKind);
      b->filter = AttachmentRowFilter;
      b->deleteVeto = BeforeAttachmentDelete;
      b->afterDelete = AfterAttachmentDelete;
      b->keyHook = AttachmentsListKeys;
      b->historyField = Row("INF");
      zrob_browse(-1, -1, 0);
      free_browse(&b);
    }
    SetCurrentAttachmentContext(outer);
    FreeAttachmentContext(c, 0);
  }
  w4select(selected);
  return 0;
}

int AttachmentsListOld() { return AttachmentsList(0); }

void OpenAttachmentEditor(int callerMode, const void* startSource, double callerAmount) {
  const int selected = w4select(-1);
  AttachmentContext* c = nullptr;
  if (AllocateAttachmentContext(&c, 1) == 0) {
    AttachmentContext* outer = Context();
    SetCurrentAttachmentContext(c);
    DbfField* typ = BoundField(&AnnualReturnsBinding, "TYP");
    c->returnKind = typ ? f4ptr(typ)[0] : ' ';
    c->callerMode = callerMode;
    c->callerAmount = callerAmount;
    if (Rows()) EditLocked(c, 1, startSource);
    SetCurrentAttachmentContext(outer);
    FreeAttachmentContext(c, 1);
  }
  w4select(selected);
}
