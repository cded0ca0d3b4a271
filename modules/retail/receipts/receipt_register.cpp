// The receipt register (see receipt_register.h).
#include "modules/retail/receipts/receipt_register.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/cards/marks.h"
#include "common/cash/settlement.h"
#include "common/formatters.h"
#include "common/identifiers.h"
#include "common/lists/browse_search.h"
#include "common/running_number.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/retail/invoices/receipt_invoice.h"
#include "modules/retail/jpk/receipt_jpk_fa.h"
#include "modules/retail/options/retail_options.h"
#include "modules/retail/print/receipt_print.h"
#include "modules/retail/printers/printer_context.h"
#include "modules/retail/receipts/receipt_correction.h"
#include "modules/retail/receipts/receipt_items.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_numbers.h"
#include "modules/retail/registers/receipt_filters.h"
#include "modules/retail/registers/receipt_item_register.h"
#include "modules/retail/shell/retail_resources.h"

namespace {

enum : unsigned {
  kMsgTitle = 1,              // "Rejestr paragonów. "
  kMsgNoInvoice = 12,         // "Brak zdefiniowanego dokumentu VAT !"
  kMsgPrinted = 15,           // "Paragon został wydrukowany !"
  kMsgPrintAgain = 23,        // "Czy wydrukować ponownie?"
  kMsgInvoiceAssigned = 24,  // "Dokument VAT już przydzielony !"
  kMsgOtherYear = 26,         // "Data systemowa różna od roku rozrachunkwego."
  kMsgNotBuilt = 269,         // "Funkcja niedostępna w tej wersji programu."
  kMsgBadNip = 20020,         // "Błędny NIP !"
  kMsgStartPrint = 20051,     // " Czy rozpocząć wydruk ?"
  kMsgNumberTaken = 20155,    // "Podany numer już istnieje!"
  kMsgFillNumber = 20186,     // "Wypełnij numer dokumentu."
};
constexpr int kCtrlP = 16, kAltO = 0x1800, kAltP = 0x1900;
constexpr int kRows = 15;

const char* const kStateTexts[] = {"  ", "1. BŁĄD DOKUMENTU"_cp, nullptr};
const char* const kModeTexts[] = {"  ", "1.NETTO", "2.BRUTTO", nullptr};
const char* const kKinds[] = {"          ", "1. ZWYKŁY"_cp, "2. MARŻA"_cp, nullptr};

struct RegisterState {
  char title[96];
  ScrollColumn columns[6];
  ScrollColumn related[5];
  TextCtrlDefinition view[24];
  TextCtrlDefinition formTexts[20];
  EditCtrlDefinition form[6];
  SearchField search[5];
  char searchDate[9], searchName[71], searchNumber[6], searchInvoice[6];
  SearchWindowHolder searchHolder{-1, 0};
  int32_t menu = -1, printMenu = -1, modifyMenu = -1, descriptionMenu = -1, numberMenu = -1, deleteMenu = -1;
  int32_t appended = 0;       // the receipt appended for the add
  bool itemsOpened = false;   // the add's item window was opened from the date
  bool saveFailed = false;    // the save of the add failed and took the receipt away
  FilterDefinition filters{};
  FilterItem filterItems[kReceiptFilterItems];
  TabuColumn tabu[14];
  char subtitle[228] = "";
};
RegisterState* g_r = nullptr;

DbfField* R(const char* name) { return ReceiptField(name); }
DbfField** RS(const char* name) { return BoundFieldSlot(&ReceiptsBinding, name); }
DbfField** IS(const char* name) { return BoundFieldSlot(&ReceiptInvoicesBinding, name); }
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }
int Year() { return EnvCurrent()->workingYear; }
bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}
bool Adding() {
  BrowseDefinition* b = CurrentBrowse();
  return b && !b->modifying;
}
int NotBuilt(int) {
  Informacja(MSGID(kMsgNotBuilt));
  return 0;
}
void RedrawForm() {
  BrowseDefinition* b = CurrentBrowse();
  if (b && b->formShown && b->formWindow >= 0) wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
  RedrawInputFields();
}
int Redraw(int32_t rec) {
  DbfTable* t = ReceiptsTable();
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
  return browse_call(0, rec >= 1 ? rec : 0);
}
bool Printed() { return f4ptr(R("WYD"))[0] == 'T'; }
bool HasInvoice() { return f4long(R("TYF")) != 0; }

int SeekInvoice() { return SeekReceiptInvoice(); }

// The invoice row of the current receipt deleted (none counts as done).
int DeleteInvoiceRow() {
  DbfTable* v = InvoicesTable();
  if (!v || !HasInvoice()) return 0;
  const int rc = SeekInvoice();
  if (rc < 0) return -1;
  if (rc == 1) return 0;
  const int32_t at = d4recno(v);
  if (go_and_lock(v, at) != 0) return -1;
  d4delete(v);
  return write_and_unlock(v) == 0 ? 0 : -1;
}

// ---- the items of the receipt -------------------------------------------------------------

}  // namespace

int EditReceiptItems(int mode) {
  const int window = w4select(-1);
  const int entryMode = f4long(R("TRY")) == kGrossItems ? kGrossItems : kNetItems;
  const int rc = ReceiptItemsWindow(mode, entryMode, 0);
  w4select(window);
  if (rc < 0) return 0;
  // A receipt added with VAT from the rates' totals has its correction
  // lines brought up to date first; when another station holds the items
  // the lines' own sums stand.
  if (std::string(f4ptr(R("OP")), 3) == "TAK" && CorrectReceiptSummary() < 0) return 0;
  ReceiptTotals totals;
  if (SumReceiptItems(&totals) != 0) return 0;
  f4assign_double(R("NET"), ROUND(totals.net, 2));
  f4assign_double(R("VAT"), ROUND(totals.vat, 2));
  f4assign_double(R("BRU"), ROUND(totals.gross, 2));
  f4assign_double(R("ZAP"), ROUND(totals.gross, 2));
  return 1;
}

namespace {

// ---- the entry screen's fields ------------------------------------------------------------

// The date of a receipt being added is not typed: the item window opens on
// a new line at once (its " Dopisz " chosen by the pushed key).
int ReceiptDateKey(EntryField*, char*, long) {
  if (!Adding() || g_r->itemsOpened) return kKeyEnter;
  g_r->itemsOpened = true;
  PushKeyMessage('D', 1);
  const int ok = EditReceiptItems(kItemsAdding);
  RedrawForm();
  return ok ? kKeyEnter : kKeyEsc;
}

// The remarks of a receipt being added: an empty receipt is not kept; with
// the remarks not filled the screen is accepted at once; F4 the items again.
int ReceiptRemarksKey(EntryField*, char*, long) {
  if (!Adding()) return g4char();
  if (f4double(R("NET")) == 0 && f4double(R("VAT")) == 0 && f4double(R("BRU")) == 0) return kKeyEsc;
  if (RetailOptions.fillRemarks == 'N') return kKeyF2;
  add_help_line();
  set_fun_help("F4", "Pozycje", 1);
  int key = g4char();
  if (key == kKeyF4) {
    EditReceiptItems(kItemsAdding);
    RedrawForm();
    key = kKeyHome;
  }
  if (WigetCtrlKey(key)) remove_fun_help("F4");
  remove_help_line();
  return key;
}

int ValidReceiptNip(EntryField*) {
  const std::string nip = Text(R("RE1"));
  const int rc = CheckNipText(nip.c_str());
  if (rc == 0 || rc == -1 || rc == 1) return 0;
  Alarm(MSGID(kMsgBadNip));
  return -1;
}

void ShowNumber(TextCtrlDefinition* c) {
  char text[32];
  std::snprintf(text, sizeof text, "%-20.20s", DocumentNumberText(R("PRE"), R("NRV"), R("POS")));
  w4(c->row, c->col, text);
}
void ShowInvoiceNumber(TextCtrlDefinition* c) {
  char text[32];
  std::snprintf(text, sizeof text, "%-20.20s", HasInvoice() ? DocumentNumberText(R("PRF"), R("NRF"), R("POF")) : "");
  w4(c->row, c->col, text);
}

// The invoice's long names and street are shown up to the screen's edge.
void ShowClipped(TextCtrlDefinition* c) { ShowTextCtrlClipped(c, 78); }

void DefineTexts(TextCtrlDefinition* table, int bytes, bool withEditable) {
  ResetTextCtrlDefinition(table, bytes);
  DefineTextCtrl(0, 21, RS("NRV"), 0)->display = ShowNumber;
  if (withEditable) {
    DefineTextCtrl(0, 63, RS("DSP"), 0);
    DefineTextCtrl(1, 8, RS("UWA"), 0)->display = ShowClipped;
    DefineTextCtrl(2, 8, RS("RE1"), 0);
  }
  DefineTextCtrl(2, 58, RS("AKT"), 0)->valueTexts = kStateTexts;
  DefineTextCtrl(4, 17, RS("NRF"), 0)->display = ShowInvoiceNumber;
  DefineTextCtrl(4, 60, IS("DPL"), 0);
  DefineTextCtrl(5, 17, IS("KZA"), 0);
  DefineTextCtrl(6, 17, IS("KNA"), 0);
  DefineTextCtrl(7, 17, IS("NA1"), 0)->display = ShowClipped;
  DefineTextCtrl(8, 17, IS("NA2"), 0)->display = ShowClipped;
  DefineTextCtrl(9, 17, IS("KOP"), 0);
  DefineTextCtrl(9, 24, IS("MIA"), 0);
  DefineTextCtrl(10, 17, IS("ULI"), 0)->display = ShowClipped;
  DefineTextCtrl(12, 17, RS("NET"), 0);
  DefineTextCtrl(13, 17, RS("VAT"), 0);
  DefineTextCtrl(14, 17, RS("BRU"), 0);
  DefineTextCtrl(12, 67, RS("WYD"), 0);
  DefineTextCtrl(13, 66, RS("TRY"), 0)->valueTexts = kModeTexts;
}

void DefineForm(RegisterState* s) {
  ResetEditCtrlDefinition(s->form, sizeof s->form);
  if (EditCtrlDefinition* c = DefineEditCtrl(0, 63, RS("DSP"), kEditField)) {
    c->call = ReceiptDateKey;
    c->picture = "DD-MM/YY";
  }
  if (EditCtrlDefinition* c = DefineEditCtrl(1, 8, RS("UWA"), kEditField)) c->call = ReceiptRemarksKey;
  if (EditCtrlDefinition* c = DefineEditCtrl(2, 8, RS("RE1"), kEditField | kEditUpper)) c->valid = ValidReceiptNip;
  DefineTexts(s->formTexts, sizeof s->formTexts, false);
  DefineTexts(s->view, sizeof s->view, true);
}

// " M " for a margin receipt, blanks for an ordinary one.
void KindCell(ScrollCell* cell) { SetScrollCellText(cell, f4ptr(R("STA"))[0] == 'T' ? " M " : "   ", 3); }
// The invoice's number text, blank without an invoice.
void InvoiceCell(ScrollCell* cell) {
  SetScrollCellText(cell, HasInvoice() ? DocumentNumberText(R("PRF"), R("NRF"), R("POF")) : "", 20);
}

void DefineColumns(RegisterState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  if (ScrollColumn* c = DefineScrollColumn(RS("STA"), 0, "typ")) {
    c->cell = KindCell;
    c->width = 3;
  }
  if (ScrollColumn* c = DefineScrollColumn(RS("NRV"), 0, "numer")) c->tag = &ReceiptsBinding.tags[kReceiptsByNumber];
  if (ScrollColumn* c = DefineScrollColumn(RS("DSP"), 0, "data wyst")) c->tag = &ReceiptsBinding.tags[kReceiptsByDate];
  DefineScrollColumn(RS("BRU"), 0, "brutto");
  if (ScrollColumn* c = DefineScrollColumn(RS("NRF"), 0, "faktura")) {
    c->tag = &ReceiptsBinding.tags[kReceiptsByInvoiceNumber];
    c->cell = InvoiceCell;
    c->width = 20;
  }
  ResetScrollDefinition(s->related, sizeof s->related);
  TableBinding* p = &ReceiptItemsBinding;
  if (ScrollColumn* c = DefineScrollColumn(BoundFieldSlot(p, "NA1"), 0, "nazwa")) c->width = 30;
  DefineScrollColumn(BoundFieldSlot(p, "ILO"), 0, "ilość"_cp);
  DefineScrollColumn(BoundFieldSlot(p, "CBR"), 0, "cena");
  DefineScrollColumn(BoundFieldSlot(p, "WAB"), 0, "brutto");
}

void DefineSearch(RegisterState* s) {
  BeginSearchFieldList(s->search, sizeof s->search);
  AddSearchField("data wyst", nullptr, ReceiptsBinding.tags[kReceiptsByDate], s->searchDate, sizeof s->searchDate,
                 kSearchDate);
  AddSearchField("nabywca", InvoiceField("NA1"), nullptr, s->searchName, sizeof s->searchName, kSearchText);
  AddSearchField("nr paragonu", nullptr, ReceiptsBinding.tags[kReceiptsByNumber], s->searchNumber,
                 sizeof s->searchNumber, kSearchLong | SearchWidth(5));
  AddSearchField("nr faktury", nullptr, ReceiptsBinding.tags[kReceiptsByInvoiceNumber], s->searchInvoice,
                 sizeof s->searchInvoice, kSearchLong | SearchWidth(5));
}

// ---- the hooks of an add ----------------------------------------------------------------------

int NextReceiptRecordId(int done) {
  if (done) return 0;
  const long rec = NextRunningNumber(ReceiptsTable(), R("REC"));
  if (rec < 1) return -1;
  f4assign_long(R("REC"), rec);
  return 0;
}

// The kind asked, the blank header appended at once marked AKT 1 (so that
// an add a station never finishes stays visible as a faulty receipt) and,
// while receipts print during issuing, the fiscal receipt begun.
int NewReceiptHeader() {
  g_r->appended = 0;
  g_r->itemsOpened = false;
  g_r->saveFailed = false;
  const int kind = get_menu_function("DOPISZ PARAGON", kKinds, 1, -1, -1);
  if (kind < 1) return -1;
  const std::string today(get_cur_das(0), 8);
  if (std::atoi(today.substr(0, 4).c_str()) != Year()) {
    Alarm(MSGID(kMsgOtherYear));
    return -1;
  }
  DbfTable* t = ReceiptsTable();
  d4blank(t);
  char pre[5];
  RightAlignPrefix(RetailOptions.receiptPrefix, pre);
  f4assign(R("PRE"), pre);
  f4assign_long(R("NRV"), 0);
  char pos[10];
  std::snprintf(pos, sizeof pos, "%.9s", RetailOptions.receiptSuffix);
  f4assign(R("POS"), pos);
  f4assign_char(R("STA"), kind == 2 ? 'T' : 'N');
  f4assign_long(R("TRY"), RetailOptions.netItems == 'T' ? kNetItems : kGrossItems);
  f4assign_char(R("WYD"), 'N');
  f4assign(R("DSP"), today.c_str());
  f4assign(R("OP"), RetailOptions.vatFromRateTotals == 'T' ? "TAK" : "NIE");
  f4assign_long(R("AKT"), 1);
  if (lock_and_append(t, NextReceiptRecordId, nullptr) != 0) return -1;
  d4unlock(t);
  g_r->appended = d4recno(t);
  if (PrintingDuringIssue() && FiscalReceiptBegin(0, 0, nullptr) != 0) FiscalReceiptCancel();
  return 0;
}

// The appended receipt removed with its invoice row and its lines (their
// stock given back).
void DropAppended() {
  DbfTable* t = ReceiptsTable();
  const int32_t rec = g_r->appended;
  g_r->appended = 0;
  if (rec < 1 || rec > d4reccount(t) || go_and_lock(t, rec) != 0) return;
  const bool gone = DeleteInvoiceRow() == 0 && DeleteReceiptItems() == 0;
  if (gone) d4delete(t);
  write_and_unlock(t);
  d4flush(t);
}

int CancelNewReceipt() {
  if (PrintingDuringIssue()) FiscalReceiptCancel();
  DropAppended();
  return 0;
}

// F2 of an add: under the locks of both tables the receipt is written with
// AKT 1, numbered after the last receipt of its prefix and suffix, its lines
// stamped and checked, and AKT 0 written.  Locks not had: the form stays;
// any later failure removes the receipt with its lines.
int SaveNewReceipt(DbfTable*, LockAppendRoutine, LockAppendRoutine) {
  DbfTable* t = ReceiptsTable();
  const int32_t rec = g_r->appended;
  if (rec < 1) return -1;
  {
    WholeTableLocks locks({t, ItemsTable()});
    if (!locks.ok()) return -1;
    f4assign_long(R("AKT"), 1);
    bool ok = d4write(t, rec) == 0;
    ReceiptNumber n;
    std::snprintf(n.prefix, sizeof n.prefix, "%.4s", f4ptr(R("PRE")));
    std::snprintf(n.suffix, sizeof n.suffix, "%.9s", f4ptr(R("POS")));
    const long number = ok ? ProposeNextNumber(n) : -1;
    ok = number > 0 && d4go(t, rec) == 0;
    if (ok) {
      f4assign_long(R("NRV"), number);
      ok = d4write(t, rec) == 0 && StampAndCheckReceiptItems() == 0;
    }
    if (ok && d4go(t, rec) == 0) {
      f4assign_long(R("AKT"), 0);
      ok = d4write(t, rec) == 0 && d4flush(t) == 0;
    }
    if (ok) {
      g_r->appended = 0;
      return 0;
    }
  }
  // A fiscal receipt opened while the receipt was issued is not left open.
  if (PrintingDuringIssue()) FiscalReceiptCancel();
  DropAppended();
  g_r->saveFailed = true;
  return 0;
}

int AfterNewReceipt() {
  if (g_r->saveFailed) {
    g_r->saveFailed = false;
    return -1;
  }
  if (RetailOptions.printAfterSave != 'T') return 0;
  DbfTable* t = ReceiptsTable();
  if (PrintingDuringIssue()) {
    const std::string nip(f4ptr(R("RE1")), 30);
    // The printer sums the lines it was sent, which the correction lines
    // are not.
    double printed = 0, paid = 0, change = 0;
    if (SumPrintedReceiptLines(&printed) != 0) {
      FiscalReceiptCancel();
      return 0;
    }
    if (RetailOptions.showPaymentWindow == 'T') PaymentSettlementWindow(&paid, &change);
    if (FiscalReceiptFinish(ROUND(printed, 2), paid, change, nip.c_str()) != 0) {
      FiscalReceiptCancel();
      return 0;
    }
    const int32_t rec = d4recno(t);
    if (go_and_lock(t, rec) == 0) {
      f4assign_char(R("WYD"), 'T');
      write_and_unlock(t);
      d4flush(t);
    }
    return 0;
  }
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgStartPrint), nullptr) != kKeyEsc) PrintReceiptDocument(0);
  return 0;
}

// ---- the hooks of a change and a delete --------------------------------------------------------

void BeforeReceiptModify() {
  if (Printed()) Uwaga(MSGID(kMsgPrinted));
}

// " Opis " accepted: the receipt written with AKT 1, its lines brought in
// step and checked; AKT 0 (written by the browse) only when they agree.  The
// buyer's NIP goes to the invoice row.
int SaveReceiptChange() {
  DbfTable* t = ReceiptsTable();
  DbfTable* p = ItemsTable();
  const int32_t rec = d4recno(t);
  if (set_lock(p, -1) != 0) return 1;
  f4assign_long(R("AKT"), 1);
  int rc = d4write(t, rec) == 0 ? StampAndCheckReceiptItems() : -1;
  if (d4go(t, rec) != 0) rc = -1;
  if (rc == 0) f4assign_long(R("AKT"), 0);
  d4unlock(p);
  if (rc != 0) return 1;
  DbfTable* v = InvoicesTable();
  if (HasInvoice() && v && set_lock(v, -1) == 0) {
    const std::string nip = Text(R("RE1"));
    if (SeekInvoice() == 0) {
      f4assign(InvoiceField("NIP"), nip.c_str());
      set_pass_inf(1, InvoiceField("INF"));
      d4write(v, d4recno(v));
      d4flush(v);
    }
    d4unlock(v);
    d4go(t, rec);
    f4assign_long(R("AKT"), 0);
  }
  return 0;
}

int BeforeReceiptDelete() {
  if (Printed()) Uwaga(MSGID(kMsgPrinted));
  DbfTable* t = ReceiptsTable();
  DbfTable* p = ItemsTable();
  if (set_lock(p, -1) != 0) return 1;
  const int32_t rec = d4recno(t);
  f4assign_long(R("AKT"), 1);
  int rc = d4write(t, rec) == 0 && d4flush(t) == 0 ? 0 : -1;
  if (rc == 0) rc = DeleteInvoiceRow();
  if (rc == 0) rc = DeleteReceiptItems();
  d4unlock(p);
  d4go(t, rec);
  return rc == 0 ? 0 : 1;
}

// Each receipt's invoice row is looked up for the screen's invoice fields
// and the invoice filters; the register's filters keep (45) or skip (40).
int ReceiptFilter(intptr_t) {
  if (SeekInvoice() < 0) return -1;
  return g_r ? FilterFunction(&g_r->filters) : 45;
}
int KeepsReceipt() { return ReceiptFilter(0); }

// ---- the menu actions ----------------------------------------------------------------------------

// " Pozycje ": the receipt locked and marked while its lines change.
int ModifyReceiptItems(int) {
  if (Empty()) return 0;
  if (Printed()) Uwaga(MSGID(kMsgPrinted));
  DbfTable* t = ReceiptsTable();
  const int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return 0;
  f4assign_long(R("AKT"), 1);
  d4write(t, rec);
  d4flush(t);
  const int ok = EditReceiptItems(kItemsChanging);
  if (ok) f4assign_long(R("AKT"), 0);
  write_and_unlock(t);
  d4flush(t);
  return Redraw(rec) == 0 ? 0 : -1;
}

// " Filtry ": the window, then the list from its first receipt.
int ReceiptFilters(int) {
  ReceiptFilterDialog(&g_r->filters);
  return Redraw(0);
}

// " Suma ": the filters, the sums of the receipts they keep, the question
// that clears them.
int ReceiptSumsItem(int) {
  ReceiptFilterDialog(&g_r->filters);
  if (g_r->filters.stored) ReceiptPeriodSums(&g_r->filters, KeepsReceipt);
  ClearReceiptFiltersAsk(&g_r->filters);
  return Redraw(0);
}

// " Drukuj " / " Tabulogram ": the filters, then the column report of the
// receipts they keep in date order, with their description as subtitle.
int ReceiptTabulogram(int) {
  ReceiptFilterDialog(&g_r->filters);
  if (!g_r->filters.stored) return Redraw(0);
  g_r->subtitle[0] = 0;
  ReceiptFilterText(&g_r->filters, g_r->subtitle);
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = ReceiptsTable();
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, ReceiptsBinding.tags[kReceiptsByDate]);
  b->printSubtitle = g_r->subtitle;
  browse_drukuj(0);
  b->printSubtitle = nullptr;
  d4tag_select(t, previous);
  ClearReceiptFiltersAsk(&g_r->filters);
  return Redraw(0);
}

// The tabulogram's number columns: the receipt's and the invoice's number
// texts, 20 wide.
int ReceiptNumberValue(TabuColumn*, TabuValue* value) {
  TabuTextValue(value, DocumentNumberText(R("PRE"), R("NRV"), R("POS")), 20);
  std::snprintf(value->fieldName, sizeof value->fieldName, "%s", "_NP");
  return 0;
}
int InvoiceNumberValue(TabuColumn*, TabuValue* value) {
  TabuTextValue(value, HasInvoice() ? DocumentNumberText(R("PRF"), R("NRF"), R("POF")) : "", 20);
  std::snprintf(value->fieldName, sizeof value->fieldName, "%s", "_ND");
  return 0;
}

void DefineTabulogram(RegisterState* s) {
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  if (TabuColumn* c = DefineTabuColumn("numer", "paragonu", nullptr, kTabuChosen, 1)) c->value = ReceiptNumberValue;
  DefineTabuColumn("data wyst", nullptr, RS("DSP"), kTabuChosen, 1);
  DefineTabuColumn("kod", nullptr, IS("KNA"), kTabuChosen, 2);
  DefineTabuColumn("NIP", nullptr, RS("RE1"), kTabuChosen, 2);
  DefineTabuColumn("nazwa", nullptr, IS("NA1"), kTabuChosen, 3);
  DefineTabuColumn("nazwa cd", nullptr, IS("NA2"), kTabuChosen, 3);
  DefineTabuColumn("miasto", nullptr, IS("MIA"), kTabuChosen, 4);
  DefineTabuColumn("ulica", nullptr, IS("ULI"), kTabuChosen, 4);
  DefineTabuColumn("wartość"_cp, "netto", RS("NET"), kTabuChosen, 5);
  DefineTabuColumn("wartość"_cp, "VAT", RS("VAT"), kTabuChosen, 5);
  DefineTabuColumn("wartość"_cp, "brutto", RS("BRU"), kTabuChosen, 6);
  DefineTabuColumn("uwagi", nullptr, RS("UWA"), kTabuChosen, 6);
  if (TabuColumn* c = DefineTabuColumn("numer", "dokumentu", nullptr, kTabuChosen, 7)) c->value = InvoiceNumberValue;
  DefineTabuColumn("fiskalny", nullptr, RS("WYD"), kTabuChosen, 7);
}

// The number window: prefix, number and suffix; Enter or F2 accepts.
struct NumberEntry {
  char prefix[5];
  long number;
  char suffix[10];
};
NumberEntry g_number;

int NumberKey(EntryField*, char* buffer, long) {
  const int key = g4char();
  if ((key == kKeyEnter || key == kKeyDown || key == kKeyF2) && std::atol(buffer) == 0) {
    Uwaga(MSGID(kMsgFillNumber));
    return kKeyHome;
  }
  return key;
}

bool AskReceiptNumber(NumberEntry* entry) {
  g_number = *entry;
  const int window = DefineWprowadzWindow(8, 14, 5, 51, "FAKTURA DO PARAGONU", nullptr, 0);
  w4activate(window);
  w4(1, 2, "Podaj numer dokumentu -     /     /");
  g4(1, 24, g_number.prefix);
  g4width(4, 4);
  g4upper();
  g4long(1, 29, &g_number.number);
  g4picture("99999");
  g4call(NumberKey, 0);
  g4(1, 35, g_number.suffix);
  g4width(9, 9);
  g4upper();
  const int key = g4read();
  w4deactivate(window);
  w4close(window);
  if (key != kKeyEnter && key != kKeyF2) return false;
  *entry = g_number;
  return true;
}

// " Numer " / " Paragon ": the final number tested under the receipts
// table's lock (the receipt itself not counted) before it is written.
int ChangeReceiptNumber(int) {
  if (Empty()) return 0;
  DbfTable* t = ReceiptsTable();
  const int32_t rec = d4recno(t);
  NumberEntry entry{};
  std::snprintf(entry.prefix, sizeof entry.prefix, "%.4s", f4ptr(R("PRE")));
  entry.number = f4long(R("NRV"));
  std::snprintf(entry.suffix, sizeof entry.suffix, "%.9s", f4ptr(R("POS")));
  for (;;) {
    if (!AskReceiptNumber(&entry)) break;
    if (set_lock(t, -1) != 0) break;
    ReceiptNumber n;
    RightAlignPrefix(entry.prefix, n.prefix);
    n.number = entry.number;
    std::snprintf(n.suffix, sizeof n.suffix, "%s", entry.suffix);
    const int exists = NumberExists(n, rec);
    bool again = false;
    if (exists == 0 && d4go(t, rec) == 0) {
      DbfTable* p = ItemsTable();
      f4assign(R("PRE"), n.prefix);
      f4assign_long(R("NRV"), n.number);
      f4assign(R("POS"), n.suffix);
      if (set_lock(p, -1) == 0) {
        if (StampAndCheckReceiptItems() == 0 && d4go(t, rec) == 0) {
          f4assign(R("PRE"), n.prefix);
          f4assign_long(R("NRV"), n.number);
          f4assign(R("POS"), n.suffix);
          d4write(t, rec);
          d4flush(t);
        } else {
          t->recordChanged = 0;
        }
        d4unlock(p);
      } else {
        t->recordChanged = 0;
      }
    } else if (exists == 1) {
      Uwaga(MSGID(kMsgNumberTaken));
      again = true;
    }
    d4unlock(t);
    if (!again) break;
  }
  return Redraw(rec) == 0 ? 0 : -1;
}

// " Drukuj " / " Dokument ": the list "DRUKUJ" from the item given.  A
// receipt printed before is printed again only when asked; an invoice is
// refused to a receipt without one.
const char* const kPrintChoices[] = {"                   ", "1. PARAGON FISKALNY", "2. FAKTURĘ"_cp, nullptr};
int PrintReceiptMenu(int start) {
  if (Empty()) return 0;
  const int chosen = get_menu_function("DRUKUJ", kPrintChoices, start, -1, -1);
  if (chosen == 1) {
    if (!Printed() || MessageWindow(kMwError | kMwYesEsc, MSGID(kMsgPrinted), MSGID(kMsgPrintAgain), nullptr) != kKeyEsc)
      PrintReceiptDocument(0);
  } else if (chosen == 2) {
    if (!HasInvoice()) Uwaga(MSGID(kMsgNoInvoice));
    else PrintReceiptDocument(1);
  }
  return Redraw(d4recno(ReceiptsTable())) == 0 ? 0 : -1;
}
int PrintDocumentItem(int) { return PrintReceiptMenu(1); }
void OfferInvoicePrint() { PrintReceiptMenu(2); }

// " Faktura ": a receipt's one invoice; " Modyfikuj " / " Faktura ",
// " Numer " / " Faktura " and " Usuń " / " Faktura " on the one it has.
int CreateInvoiceItem(int) {
  if (Empty()) return 0;
  if (HasInvoice()) {
    Uwaga(MSGID(kMsgInvoiceAssigned));
    return 0;
  }
  const int32_t rec = d4recno(ReceiptsTable());
  const int created = CreateReceiptInvoice();
  const int rc = Redraw(rec) == 0 ? 0 : -1;
  if (created) OfferInvoicePrint();
  return rc;
}
bool InvoiceDefined() {
  if (Empty()) return false;
  if (HasInvoice()) return true;
  Uwaga(MSGID(kMsgNoInvoice));
  return false;
}
int ModifyInvoiceItem(int) {
  if (!InvoiceDefined()) return 0;
  const int32_t rec = d4recno(ReceiptsTable());
  ModifyReceiptInvoice();
  return Redraw(rec) == 0 ? 0 : -1;
}
int RenumberInvoiceItem(int) {
  if (!InvoiceDefined()) return 0;
  const int32_t rec = d4recno(ReceiptsTable());
  RenumberReceiptInvoice();
  return Redraw(rec) == 0 ? 0 : -1;
}
int DeleteInvoiceItem(int) {
  if (!InvoiceDefined()) return 0;
  const int32_t rec = d4recno(ReceiptsTable());
  DeleteReceiptInvoice();
  return Redraw(rec) == 0 ? 0 : -1;
}

int SearchItem(int) {
  DefineSearch(g_r);  // the item register may have put its own list in place
  RunSearchDialog(&g_r->searchHolder);
  return 0;
}

// " Ewidencja ": the register of every receipt item.
int ItemRegisterItem(int) {
  if (ReceiptItemRegister() < 0) return 0;
  return Redraw(d4recno(ReceiptsTable()));
}

// Alt+O and Alt+P: the markings of the receipt's invoice.
int EditInvoiceMarks(int key) {
  DbfTable* v = InvoicesTable();
  if (!v || set_lock(v, -1) != 0) return 1;
  if (SeekInvoice() != 0) {
    Uwaga("Brak faktury.");
  } else {
    // RE1 of the invoice row: the procedure marks from its first character,
    // the goods-and-services marks from the sixteenth.
    constexpr int kAccepted = 15360;
    const int closed = key == kAltO ? EditGtuMarksOf(InvoiceField("RE1"), 16, 0)
                                    : EditProcedureMarksOf(InvoiceField("RE1"), 1, 0);
    if (closed == kAccepted) {
      d4write(v, d4recno(v));
      d4flush(v);
    } else {
      v->recordChanged = 0;
    }
  }
  d4unlock(v);
  return 1;
}

int Keys(int key) {
  if (key == kKeyF2) {
    if (!Empty()) {
      const int window = w4select(-1);
      ReceiptItemsWindow(kItemsChanging, f4long(R("TRY")) == kGrossItems ? kGrossItems : kNetItems, 1);
      w4select(window);
      Redraw(d4recno(ReceiptsTable()));
    }
    return 1;
  }
  if (key == kCtrlP) {
    if (!Empty()) ReceiptPayment();
    return 1;
  }
  if ((key == kAltO || key == kAltP) && RegisterOptions.procedureAndGoodsMarks == 'T') {
    if (!Empty()) EditInvoiceMarks(key);
    return 1;
  }
  return hot_keys(key, 0, 11100, 27, 0, 27, 0, R("INF"));
}

void DefineMenus(RegisterState* s) {
  const int window = w4select(-1);
  s->printMenu = DefineMenuWindow();
  if (s->printMenu >= 0) {
    MenuDefineItem(" Dokument ", 11210, 'd', 1, PrintDocumentItem, nullptr);
    MenuDefineItem(" Tabulogram ", 11220, 't', 0, ReceiptTabulogram, nullptr);
  }
  s->descriptionMenu = DefineMenuWindow();
  if (s->descriptionMenu >= 0) {
    MenuDefineItem(" Paragon ", 11411, 'p', 1, browse_modyfikuj, nullptr);
    MenuDefineItem(" Faktura ", 11412, 'f', 2, ModifyInvoiceItem, nullptr);
  }
  s->numberMenu = DefineMenuWindow();
  if (s->numberMenu >= 0) {
    MenuDefineItem(" Paragon ", 11431, 'p', 1, ChangeReceiptNumber, nullptr);
    MenuDefineItem(" Faktura ", 11432, 'f', 2, RenumberInvoiceItem, nullptr);
  }
  s->deleteMenu = DefineMenuWindow();
  if (s->deleteMenu >= 0) {
    MenuDefineItem(" Paragon ", 11441, 'p', 1, browse_skasuj, nullptr);
    MenuDefineItem(" Faktura ", 11442, 'f', 2, DeleteInvoiceItem, nullptr);
  }
  s->modifyMenu = DefineMenuWindow();
  if (s->modifyMenu >= 0) {
    MenuDefineItem(" Opis ", 11420, 'o', 0, nullptr, &s->descriptionMenu);
    MenuDefineItem(" Pozycje ", 11420, 'p', 0, ModifyReceiptItems, nullptr);
    MenuDefineItem(" Numer ", 11430, 'n', 0, nullptr, &s->numberMenu);
    MenuDefineItem(" Usuń "_cp, 11440, 'u', 0, nullptr, &s->deleteMenu);
  }
  s->menu = DefineMenuWindow();
  if (s->menu >= 0) {
    MenuDefineItem(" Dopisz ", 11100, 'd', 0, browse_dopisz, nullptr);
    MenuDefineItem(" Drukuj ", 11200, 'r', 0, nullptr, &s->printMenu);
    MenuDefineItem(" Faktura ", 11300, 'k', 0, CreateInvoiceItem, nullptr);
    MenuDefineItem(" Modyfikuj ", 11400, 'm', 0, nullptr, &s->modifyMenu);
    MenuDefineItem(" Szukaj ", 11500, 's', 0, SearchItem, nullptr);
    MenuDefineItem(" Filtry ", 11600, 'f', 1, ReceiptFilters, nullptr);
    MenuDefineItem(" Suma ", 11700, 'a', 0, ReceiptSumsItem, nullptr);
    MenuDefineItem(" Ewidencja ", 12000, 'e', 0, ItemRegisterItem, nullptr);
    MenuDefineItem(" JPK fakt.", 12000, 'j', 0, [](int) { return ExportReceiptInvoicesJpkFa(); }, nullptr);
  }
  w4select(window);
}

void CloseMenus(RegisterState* s) {
  for (int32_t* m : {&s->menu, &s->printMenu, &s->modifyMenu, &s->descriptionMenu, &s->numberMenu, &s->deleteMenu}) {
    if (*m >= 0) w4close(*m);
    *m = -1;
  }
}

}  // namespace

int ReceiptPayment() {
  if (!HasInvoice()) {
    Uwaga(MSGID(kMsgNoInvoice));
    return 0;
  }
  DbfTable* v = InvoicesTable();
  if (!v || SeekInvoice() != 0) return 0;
  double due = ROUND(f4double(R("BRU")) - f4double(InvoiceField("KZA")), 2);
  double paid = due;
  char description[61];
  std::snprintf(description, sizeof description, "%-60.60s", f4ptr(InvoiceField("OZA")));
  const int window = DefineWprowadzWindow(8, 14, 5, 51, "Wprowadź kwotę płatności"_cp, nullptr, 0);
  w4activate(window);
  char dueText[32];
  std::snprintf(dueText, sizeof dueText, "%12.2f", due);
  w4(0, 4, "Należna  :"_cp);
  w4(0, 15, dueText);
  w4(1, 4, "Wpłacana :"_cp);
  g4double(1, 15, &paid);
  g4picture("999999999.99");
  w4(2, 4, "Opis :");
  g4(2, 15, description);
  g4width(40, 60);
  const int key = g4read();
  w4deactivate(window);
  w4close(window);
  if (key != kKeyEnter && key != kKeyF2) return 0;
  if (set_lock(v, -1) != 0) return 0;
  if (SeekInvoice() == 0) {
    const double total = ROUND(f4double(InvoiceField("KZA")) + paid, 2);
    f4assign_double(InvoiceField("KZA"), total);
    f4assign_char(InvoiceField("ZAP"), AmountFullyPaid(f4double(R("BRU")), total) ? 'T' : 'N');
    f4assign(InvoiceField("OZA"), description);
    d4write(v, d4recno(v));
    d4flush(v);
  }
  d4unlock(v);
  return Redraw(d4recno(ReceiptsTable()));
}

int ReceiptRegister() {
  DbfTable* t = ReceiptsTable();
  if (!t || !ItemsTable() || !InvoicesTable()) return -1;
  RegisterState s{};
  RegisterState* outer = g_r;
  g_r = &s;
  std::snprintf(s.title, sizeof s.title, "%s%d", RcQStr(kMsgTitle), Year());
  DefineColumns(&s);
  DefineForm(&s);
  DefineMenus(&s);
  DefineSearch(&s);
  DefineTabulogram(&s);
  DefineReceiptFilters(&s.filters, s.filterItems, sizeof s.filterItems);
  BrowseDefinition* b = nullptr;
  int rc = -1;
  if (s.menu >= 0 && allocate_browse(&b, t, ReceiptsBinding.tags[kReceiptsByDate], s.columns, s.menu) == 0) {
    b->title = s.title;
    b->printTitle = s.title;
    b->tabuColumns = s.tabu;
    b->textControls = s.view;
    b->textPage = ReceiptForm;
    b->textPageLines = kRows;
    b->editControls = s.form;
    b->formTextControls = s.formTexts;
    b->formTextPage = ReceiptForm;
    b->formPageLines = kRows;
    b->historyField = R("INF");
    b->addPrepare = NewReceiptHeader;
    b->addCancelled = CancelNewReceipt;
    b->append = SaveNewReceipt;
    b->afterAdd = AfterNewReceipt;
    b->modifyStart = BeforeReceiptModify;
    b->modifyAccepted = SaveReceiptChange;
    b->deleteVeto = BeforeReceiptDelete;
    b->keyHook = Keys;
    b->filter = ReceiptFilter;
    b->relatedTable = ItemsTable();
    b->relatedTag = ReceiptItemsBinding.tags[kItemsByReceipt];
    b->parentKeyField = R("REC");
    b->relatedKeyField = ItemField("REK");
    b->relatedColumns = s.related;
    add_help_line();
    set_fun_help("F2", "Podgląd"_cp, 1);
    set_fun_help("F3", "Pozycje", 2);
    set_fun_help("Ctrl+P", "Płatność"_cp, 3);
    zrob_browse(kRows, kRows, -1);
    rc = 0;
    remove_help_line();
    free_browse(&b);
  }
  CloseMenus(&s);
  FreeFilters(&s.filters);
  g_r = outer;
  return rc;
}
