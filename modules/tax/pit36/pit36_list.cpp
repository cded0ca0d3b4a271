// The PIT-36 and PIT-36S return list.
#include "modules/tax/pit36/pit36_list.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <new>
#include <string>

#include "common/decl/check_mark.h"
#include "common/formatters.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/xml/export_register.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/msgbox.h"
#include "env/screen/screendef.h"
#include "env/screen/windows.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/declaration_attachments.h"
#include "modules/tax/attachments/filing_status.h"
#include "modules/tax/attachments/list/attachments_list.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/pit36/pit36_attachments.h"
#include "modules/tax/pit36/pit36_edit.h"
#include "modules/tax/pit36/pit36_variants.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"

namespace {

// The e-filing kind of the list's returns.
constexpr int kEFilingPit36 = 14;
// The first working year whose returns keep their e-filing status.
constexpr int kFirstStatusYear = 2022;
// The first working year of the list of the PIT menu from 2018 (the PIT-36S
// year); the years before are the older advance list's.
constexpr int kFirstListYear = 2018;

// Points at the list being browsed. Pit36ReturnList sets it for the duration of the browse and
// puts the earlier value back, so it is null outside a list and the menu actions test it first.
Pit36ListContext* g_list = nullptr;

int WorkingYear() { return EnvCurrent()->workingYear; }

// The first working year of the returns of 2013 to 2017.
constexpr int kFirstOlderYear = 2013;
constexpr unsigned kMsgFromYear2013 = 236;  // "Ta wersja programu obsługuje deklaracje od roku 2013."

// Field of the table's current record, so the value changes whenever the table is moved. Callers
// test the result for null before reading it.
DbfField* R(const char* name) { return BoundField(&AnnualReturnsBinding, name); }
DbfField** RS(const char* name) { return BoundFieldSlot(&AnnualReturnsBinding, name); }
DbfTable* Returns() { return AnnualReturnsBinding.table; }
// First character of a one-letter mark; a missing or zero-length field reads as a blank, so
// comparing with 'T' is then false.
char Flag(const char* name) {
  DbfField* f = R(name);
  return f && f4len(f) > 0 ? f4ptr(f)[0] : ' ';
}

// ---- the columns ---------------------------------------------------------------------------

void PurposeColumn(ScrollCell* cell) {
  // A missing or empty field is passed on as a blank code. The text width 8 matches the column
  // width given where this routine is attached.
  const char code = cell->field && f4len(cell->field) > 0 ? f4ptr(cell->field)[0] : ' ';
  SetScrollCellText(cell, FilingPurposeText(code), 8);
}

// The columns of the returns of 2013 to 2017.
void DefineOlderColumns(Pit36ListContext* c) {
  DefineScrollColumn(RS("DAT"), kScrollLong, " data wypeł. "_cp);
  if (ScrollColumn* col = DefineScrollColumn(RS("A02"), kScrollFixedWidth, " cel ")) {
    col->cell = PurposeColumn;
    col->width = 8;
  }
  const char* const counts[][2] = {{"K01", "PIT/B"}, {"K02", "PIT/D"}, {"K04", "PIT/M"}, {"K05", "PIT/O"},
                                   {"K13", "PIT/BR"}};
  for (const auto& k : counts) DefineScrollColumn(RS(k[0]), 0, k[1]);
  DefineScrollColumn(RS("O52"), 0, "do zapłaty"_cp);
  // The overpayment is held in the ReturnAmountsBinding table, unlike the other columns, which are
  // fields of the return row itself.
  DefineScrollColumn(BoundFieldSlot(&ReturnAmountsBinding, "O88"), 0, " nadpłata "_cp);
}

// The working year picks the set: before 2018 the older columns, from 2022 also the three filing
// marks. For example, 2021 gets WZ and ZG without marks, 2022 gets the marks, WZ and ZG, and 2023
// the marks and ZG.
void DefineColumns(Pit36ListContext* c) {
  const int year = WorkingYear();
  // Comes first because the DefineScrollColumn calls name no array: they fill the one given here.
  ResetScrollDefinition(c->columns, sizeof c->columns);
  if (year < kFirstListYear) return DefineOlderColumns(c);
  if (ScrollColumn* col = DefineScrollColumn(RS("A02"), kScrollFixedWidth, " cel ")) {
    col->cell = PurposeColumn;
    col->width = 8;
  }
  DefineScrollColumn(RS("DAT"), kScrollLong, " data wyp. ");
  if (year >= kFirstStatusYear) {
    for (const char* f : {"A03", "A04", "A05"}) {
      // The third character of the field name picks the header: A03 gives exp, A04 gives wys and
      // A05 gives UPO.
      const char* header = f[2] == '3' ? "exp" : f[2] == '4' ? "wys" : "UPO";
      if (ScrollColumn* col = DefineScrollColumn(RS(f), kScrollFixedWidth, header)) {
        col->cell = CheckMarkColumn;
        col->width = 2;
      }
    }
  }
  DefineScrollColumn(RS("K01"), 0, " B ");
  DefineScrollColumn(RS("K02"), 0, " D ");
  DefineScrollColumn(RS("K04"), 0, " M ");
  DefineScrollColumn(RS("K05"), 0, " O ");
  DefineScrollColumn(RS("K13"), 0, "BR ");
  // The two year tests that add K06 exclude each other, so ZG appears once at most; before 2020 it
  // does not appear.
  if (year > 2022) DefineScrollColumn(RS("K06"), 0, "ZG ");
  if (year >= 2020 && year <= 2022) {
    DefineScrollColumn(RS("K10"), 0, "WZ ");
    DefineScrollColumn(RS("K06"), 0, "ZG ");
  }
  DefineScrollColumn(RS("O52"), 0, "do zapłaty"_cp);
  DefineScrollColumn(BoundFieldSlot(&ReturnAmountsBinding, "O88"), 0, " nadpłata "_cp);
}

// ---- the menu actions ------------------------------------------------------------------------

int AddOrModify(int action) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_list || !b) return 0;
  // Action 1 needs an existing row, so an empty list stops it here; other actions go on, which
  // lets the first return be added.
  if (action == 1 && EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = Returns();
  // A non-zero result means the lock was not obtained and nothing is edited. Once it is held, the
  // only way out passes through the unlock, so keep early returns out of the lines between.
  if (set_lock(t, -1) != 0) return 0;
  const int rc = EditPit36Return(g_list, action);
  d4unlock(t);
  return rc;
}

// The browse does the deletion; the checks and the removal of dependent rows sit in
// Pit36DeleteVeto, which the list hangs on the browse.
int DeleteAction(int) { return browse_skasuj(1); }
int ExportAction(int) { return ExportPit36Return(); }

// The print and the stored printout of the list's variant.
int PrintAction(int reprint) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_list || !b || EmptyBrowseWarning(b) != 0) return 0;
  // Taken before positioning and printing, which may move the table, so that the browse can be
  // called again on the same return.
  const int32_t record = d4recno(Returns());
  const Pit36Variant* v = Pit36VariantOfList(g_list->entry.returnKind, WorkingYear());
  const Pit36Units* u = v ? v->units : nullptr;
  if (PositionPit36Return() < 0) return 0;
  // A missing variant, missing units and a missing routine all end in the same message. Each kind
  // of print tests its own routine, so a variant may have one without the other.
  if (reprint ? !(u && u->reprint) : !(u && u->print)) {
    Pit36NotBuilt();
  } else if (reprint) {
    u->reprint();
  } else {
    u->print(0);
  }
  return browse_call(0, record);
}
int PrintFormAction(int) { return PrintAction(0); }
int ReprintAction(int) { return PrintAction(1); }

int ListKeys(int key) { return hot_keys(key, 27, -1, 27, -1, 27, -1, R("INF")); }

// ---- the e-filing status ---------------------------------------------------------------------

FilingStatusParams StatusParams() {
  // The value initialisation zeroes whatever is not set below. The field names must stay in step
  // with the exp, wys and UPO columns, which show A03 to A05.
  FilingStatusParams p{};
  p.formKind = kPit36Form;
  p.registerKind = kEFilingPit36;
  p.exportedField = "A03";
  p.sentField = "A04";
  p.receiptField = "A05";
  p.referenceField = "H06";
  p.formName = "PIT-36";
  p.surnameField = "F01";
  p.firstNameField = "E01";
  p.keepUnlinked = false;
  return p;
}

}  // namespace

// Null while no list is open.
Pit36ListContext* CurrentPit36List() { return g_list; }

void ClearPit36FilingStatus() { ResetReturnFilingStatus(StatusParams()); }

// Returns 45 for a row that belongs to the list and 40 for any other. A row belongs when its kind,
// its partner's record number and its year all match.
int Pit36RowFilter(intptr_t listKind) {
  PositionPit36Return();
  DbfField* typ = R("TYP");
  DbfField* rws = R("RWS");
  DbfField* year = R("L01");
  // Any list kind other than the PIT-36S one counts as PIT-36, so lists '1', '2' and '3' show the
  // same returns.
  const char kind = static_cast<char>(listKind) == kPit36SForm ? kPit36SForm : kPit36Form;
  const DbfTable* partners = PartnersBinding.table;
  const long person = partners ? d4recno(const_cast<DbfTable*>(partners)) : -1;
  if (typ && f4len(typ) > 0 && f4ptr(typ)[0] == kind && rws && f4long(rws) == person && year &&
      f4int(year) == WorkingYear())
    return 45;
  return 40;
}

namespace {

// The sent and receipt marks of the return's e-filing register row (N49):
// from 2022 as the list copies them into the return, before that read from
// the row itself when it is a PIT-36 row of the return's year and NIP (the
// return's A03 to A05 are boxes of its form then).
struct SentMarks {
  // Both start false, so a return whose register row cannot be matched counts as neither sent nor
  // received.
  bool sent = false, receipt = false;
};
SentMarks ReturnSentMarks() {
  SentMarks m;
  if (WorkingYear() >= kFirstStatusYear) {
    m.sent = Flag("A04") == 'T';
    m.receipt = Flag("A05") == 'T';
    return m;
  }
  DbfTable* reg = EFilingRegisterBinding.table;
  DbfField* n49 = R("N49");
  const long link = n49 ? f4long(n49) : 0;
  // N49 is a record number in the register, with values below 1 meaning no link. The range is
  // tested before the move: link 120 in a register of 100 rows leaves here without calling d4go.
  if (!reg || link < 1 || link > d4reccount(reg) || d4go(reg, static_cast<int32_t>(link)) != 0 || d4deleted(reg) > 0)
    return m;
  auto field = [](const char* name) { return BoundField(&EFilingRegisterBinding, name); };
  DbfField* kind = field("KDE");
  DbfField* year = field("ROK");
  // Both numbers go through NipDigits so that they are compared in one form; a missing field gives
  // an empty text.
  const std::string registerNip = field("NIP") ? NipDigits(field("NIP")) : "";
  const std::string returnNip = R("D01") ? NipDigits(R("D01")) : "";
  // The kind must be present and equal 14, while the year is compared only when both tables have
  // the field.
  if (!kind || f4long(kind) != kEFilingPit36 || (year && R("L01") && f4long(year) != f4long(R("L01"))) ||
      registerNip != returnNip)
    return m;
  m.sent = field("WYS") && f4char(field("WYS")) == 'T';
  m.receipt = field("UPO") && f4char(field("UPO")) == 'T';
  return m;
}

}  // namespace

// Returns 1 to keep the return and 0 to let the browse delete it. Before returning 0 it has
// already removed the attachments and dependent rows, so it must not be called merely to ask
// whether deletion is allowed.
int Pit36DeleteVeto() {
  const SentMarks marks = ReturnSentMarks();
  if (marks.receipt) {
    MessageWindow(kMwWarning, "Deklaracja została wysłana do M.F. i pobrano UPO !"_cp, "Nie można jej usunąć."_cp,
                  nullptr);
    return 1;
  }
  const bool sent = marks.sent;
  // Only a sent return raises the question, and only Esc refuses; any other answer goes on to the
  // deletion.
  if (sent && MessageWindow(kMwQuestion | kMwYesEsc, "Deklaracja została już wysłana do M.F. !"_cp,
                            "Czy na pewno chcesz ją usunąć ?"_cp, nullptr) == kKeyEsc)
    return 1;
  DbfTable* t = Returns();
  const int32_t record = d4recno(t);
  // A sent return's register row keeps the reference number its receipt is
  // fetched by: only an unsent file's row goes with the return.
  DbfField* n49 = R("N49");
  // Goes first among the deletions: if it fails, the register entry and the return's dependent
  // rows have not been touched.
  if (!DeleteDeclarationAttachments()) return 1;
  if (!sent && n49 && f4long(n49) > 0) DeleteExportEntry(f4long(n49));
  DbfField* rec = R("REC");
  if (rec) DeleteAnnualReturnRows(f4long(rec));
  // The deletions above may move the table, so the return is made current again before the browse
  // carries on.
  if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
  return 0;
}

int Pit36AttachmentsAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = Returns();
  const int32_t record = d4recno(t);
  AttachmentsList(kEFilingPit36);
  // The return is selected again after the attachments list closes, because the positioning and
  // ApplyPit36Attachments below work on the current record.
  if (record >= 1 && record <= d4reccount(t)) d4go(t, record);
  if (PositionPit36Return() >= 0) ApplyPit36Attachments();
  return browse_call(0, record);
}

// The text lives in one static buffer, so the pointer holds only until the next call. Each header
// is followed by a bar, as in "exp|wys|UPO|".
const char* Pit36ListHeaders(const Pit36ListContext* context) {
  static std::string headers;
  headers.clear();
  for (const ScrollColumn* c = context->columns; c < std::end(context->columns) && c->header; ++c) {
    headers += std::string(c->header) + "|";
    // Tested after the header is added, so the column carrying the end mark is still included.
    if (c->flags & kCtrlEndMark) break;
  }
  return headers.c_str();
}

Pit36ListContext* DefinePit36ListMenu(char listKind) {
  auto* c = static_cast<Pit36ListContext*>(take_mem(sizeof(Pit36ListContext)));
  if (!c) return nullptr;
  // take_mem gives raw memory; the placement new runs the member initialisers, and
  // FreePit36ListMenu must therefore call the destructor itself.
  new (c) Pit36ListContext{};
  const char returnKind = listKind == kPit36SForm ? kPit36SForm : kPit36Form;
  InitReturnEntryContext(&c->entry, WorkingYear(), listKind, returnKind);
  // The entry points into its own enclosing block, so a context must not be copied or moved after
  // this.
  c->entry.controls = c->controls;
  const Pit36Variant* v = Pit36VariantOfList(returnKind, WorkingYear());
  // Without a matching variant, the value left by InitReturnEntryContext stays.
  if (v) c->entry.variant = v->variant;

  const int desk = w4select(-1);
  c->printMenuWindow = DefineMenuWindow();
  // Items go to the selected window, so each group must follow the selection of its own menu; the
  // caller's window is selected again at the end.
  w4select(c->printMenuWindow);
  MenuDefineItem(" Zeznanie ", 165, 'z', 1, PrintFormAction, nullptr);
  MenuDefineItem(" Archiwum ", 166, 'a', -1, ReprintAction, nullptr);
  c->menuWindow = DefineMainMenuWindow();
  w4select(c->menuWindow);
  MenuDefineItem(" Dopisz ", 160, 'd', 0, AddOrModify, nullptr);
  MenuDefineItem(" Modyfikuj ", 161, 'm', 1, AddOrModify, nullptr);
  MenuDefineItem(" Usuń "_cp, 162, 'u', -1, DeleteAction, nullptr);
  MenuDefineItem(" Export ", 167, 'e', 0, ExportAction, nullptr);
  MenuDefineItem(" Drukuj ", 163, 'r', -1, nullptr, &c->printMenuWindow);
  MenuDefineItem(" Załączniki "_cp, 164, 'z', -1, Pit36AttachmentsAction, nullptr);
  w4select(desk);
  DefineColumns(c);
  // For example, variant 30 gives the title "PIT-36(30)".
  std::snprintf(c->title, sizeof c->title, "%s(%i)", returnKind == kPit36Form ? "PIT-36" : "PIT-36S",
                c->entry.variant);
  return c;
}

void FreePit36ListMenu(Pit36ListContext** context) {
  if (!context || !*context) return;
  Pit36ListContext* c = *context;
  // The window handles are kept in the context, so both are closed before it is destroyed; a
  // negative handle means there is no window to close.
  if (c->printMenuWindow >= 0) w4close(c->printMenuWindow);
  if (c->menuWindow >= 0) w4close(c->menuWindow);
  c->~Pit36ListContext();
  free_mem(context);
}

int Pit36ReturnList(int listKind) {
  // The older advance list's item (parameter 0): the returns of 2013 to 2017
  // in the list of the PIT menu.
  if (listKind == 0 && WorkingYear() < kFirstListYear) {
    // With parameter 0, year 2015 opens as list '2', while 2012 only shows the message.
    if (WorkingYear() < kFirstOlderYear) {
      Uwaga(MSGID(kMsgFromYear2013));
      return 0;
    }
    listKind = '2';
  }
  const char kind = static_cast<char>(listKind);
  // The lists of the years before 2017 are not this one.
  if (kind != '1' && kind != '2' && kind != '3' && kind != kPit36SForm) {
    Pit36NotBuilt();
    return 0;
  }
  // The list belongs to the current partner: the row filter compares its record number and the
  // footer shows its name.
  if (!PartnersBinding.table) return 0;
  // The tables the caller did not open are opened here and closed again.
  const bool offices = !TaxOfficesBinding.table, reg = !EFilingRegisterBinding.table;
  if (offices && OpenTaxOfficesTable(0) != 0) return 0;
  if (reg && OpenEFilingRegisterTable(0) != 0) {
    // The comma joins the close and the clearing under the one condition. Only a table opened by
    // this call is closed.
    if (offices && TaxOfficesBinding.table) d4close(TaxOfficesBinding.table), TaxOfficesBinding.table = nullptr;
    return 0;
  }
  if (OpenPit36ReturnTables(0) == 0) {
    const int desk = w4select(-1);
    // Runs before the browse so that the marks are up to date when drawn. PIT-36S is left out, as
    // the parameters name the PIT-36 form.
    if (WorkingYear() >= kFirstStatusYear && kind != kPit36SForm) SyncReturnFilingStatus(StatusParams());
    Pit36ListContext* outer = g_list;
    if (Pit36ListContext* c = DefinePit36ListMenu(kind)) {
      // Must be set before the browse starts, since adding, modifying and printing do nothing
      // without it.
      g_list = c;
      DbfTable* t = Returns();
      BrowseDefinition* b = nullptr;
      if (allocate_browse(&b, t, AnnualReturnsBinding.tags[0], c->columns, c->menuWindow) == 0) {
        std::snprintf(c->footer, sizeof c->footer, "%s",
                      TrimFldsToQStr_(BoundField(&PartnersBinding, "NAZ"), BoundField(&PartnersBinding, "IM1"),
                                      nullptr));
        b->title = c->title;
        b->footer = c->footer;
        b->filter = Pit36RowFilter;
        b->filterValue = kind;
        b->deleteVeto = Pit36DeleteVeto;
        b->keyHook = ListKeys;
        b->historyField = R("INF");
        zrob_browse(-1, -1, 0);
        free_browse(&b);
      }
      // Restored before the context is freed, so the pointer never refers to released memory; an
      // enclosing list gets its own context back.
      g_list = outer;
      FreePit36ListMenu(&c);
    }
    w4select(desk);
  }
  // Also reached when opening the tables failed.
  ClosePit36ReturnTables();
  // Closed in the reverse order of opening, and only if opened here; the cleared binding tells
  // later callers that the table is not open.
  if (reg && EFilingRegisterBinding.table) d4close(EFilingRegisterBinding.table), EFilingRegisterBinding.table = nullptr;
  if (offices && TaxOfficesBinding.table) d4close(TaxOfficesBinding.table), TaxOfficesBinding.table = nullptr;
  return 0;
}
