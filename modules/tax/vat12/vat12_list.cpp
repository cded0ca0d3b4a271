/*
 * Shows the VAT-12 months of the working year as a list and runs the menu actions on its current
 * record. Vat12List builds the menus and columns in one heap context and hands them to the browse,
 * which calls the item functions. These work on the shared TaxVatReturns record and normally end
 * by drawing the list again at it. Computing and modifying go through EditAction, which holds the
 * sales tables and the locks around the window. A payment order needs its month stored before the
 * order window calls FillOrder.
 */
#include "modules/tax/vat12/vat12_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/decl/payments/payment_orders.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "common/transfer/transfer_window.h"
#include "common/xml/xml_prefix.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/vat12/vat12_print.h"
#include "modules/tax/vat12/vat12_xml.h"

using namespace vat7f;

namespace {

enum : unsigned {
  kMsgTitle = 146,      // "Miesięczne rozliczenie VAT %d"
  kMsgNotFilled = 69,   // "Deklaracja niewypełniona !"
  kMsgOrderTitle = 248, // "VAT-12 za %s %4d"
};
const char* const kFromJuly2018 = "Ta wersja programu obsługuje deklaracje od lipca 2018."_cp;

// The browse and the menu are given pointers into this block (columns, title, the print menu's
// handle), so it must outlive both.
struct Vat12ListContext {
  ScrollColumn columns[8];
  TabuColumn report[8];
  // Stays -1 until a menu is defined, which the closing code tests for.
  int32_t menuWindow = -1, printMenuWindow = -1;
  char title[64];
};
Vat12ListContext* g_list = nullptr;

VatReturnRecord* Rec() { return &TaxVatReturns; }
DbfTable* Table() { return TaxVatReturns.table; }
DbfField** Slot(int16_t f) { return &TaxVatReturns.fields[f]; }
int Year() { return EnvCurrent()->workingYear; }
int32_t Current() { return Table() ? d4recno(Table()) : 0; }
int Month() { return Table() ? f4int(Vat7Field(Rec(), MIE)) : 0; }
// Records count from 1; the 0 that Current gives without a table is passed on as no particular
// record.
int Redraw(int32_t record) { return browse_call(0, record >= 1 ? record : 0); }

// " Oblicz " and " Modyfikuj ": the auxiliary sales register's documents
// and positions opened on the main handle, the positions and the returns
// locked whole around the window.
int EditAction(int modify) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!b || !t || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = Current();
  // Skips a table that is not open, so it also serves when just the first of the two opens
  // succeeded. Clearing the bindings leaves no pointer to a closed table.
  auto closeSales = [] {
    for (TableBinding* binding : {&SalesItemsBinding, &SalesBinding}) {
      if (binding->table) d4close(binding->table);
      binding->table = nullptr;
    }
  };
  if (OpenSalesTable(0, 0, 2) != 0 || OpenSalesItemsTable(0, 0, 2) != 0) {
    closeSales();
    return 0;
  }
  if (set_lock(SalesItemsBinding.table, -1) != 0) {
    closeSales();
    return Redraw(record);
  }
  // From here a failure must also give back the lock on the positions before the tables are
  // closed.
  if (set_lock(t, -1) != 0) {
    d4unlock(SalesItemsBinding.table);
    closeSales();
    return Redraw(record);
  }
  // What another station saved before the lock is read now.
  d4go(t, record);
  // The window redraws the list at its end.
  const int rc = Vat12Edit(modify);
  // The handle is asked for again instead of using t: after a December save Vat12Edit closes the
  // returns table and opens it anew, so t may be stale.
  if (Table()) d4unlock(Table());
  d4unlock(SalesItemsBinding.table);
  closeSales();
  // Without its table (it could not be opened again) the list ends.
  if (!Table()) return browse_zakoncz(0);
  return rc;
}
// 0 makes Vat12Edit compute the month afresh before the window opens; 1 keeps the stored amounts
// and refuses a month not yet filled.
int ComputeItem(int) { return EditAction(0); }
int ModifyItem(int) { return EditAction(1); }

int PaymentItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  Vat12PaymentOrder(Month());
  return Redraw(Current());
}
int PrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  PrintVat12(Month());
  return Redraw(Current());
}
int ArchiveItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  ReprintVat12Archive(Month());
  return Redraw(Current());
}
int ExportItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  Vat12Xml(0);
  return Redraw(Current());
}

// Ins, Del and the rest go to the common keys with every action off; Alt+K
// shows the audit stamp.
int ListKeys(int key) { return hot_keys(key, 27, 0, 27, 0, 27, 0, Vat7Field(Rec(), INF)); }

// Each menu window is selected before its items are defined, and the desktop's window is selected
// again at the end. The print menu comes first, so its handle is set when " Drukuj " refers to it.
void DefineMenus(Vat12ListContext* c) {
  const int desk = Desktop.currentWindow;
  c->printMenuWindow = DefineMenuWindow();
  w4select(c->printMenuWindow);
  MenuDefineItem(" Deklarację "_cp, 8233, 'd', -1, PrintItem, nullptr);
  MenuDefineItem(" Archiwum ", 8232, 'a', -1, ArchiveItem, nullptr);
  MenuDefineItem(" Tabulogram ", 8231, 't', -1, browse_drukuj, nullptr);
  c->menuWindow = DefineMenuWindow();
  w4select(c->menuWindow);
  MenuDefineItem(" Oblicz ", 8210, 'o', -1, ComputeItem, nullptr);
  MenuDefineItem(" Modyfikuj ", 8220, 'm', -1, ModifyItem, nullptr);
  MenuDefineItem(" Przelew ", 8240, 'p', -1, PaymentItem, nullptr);
  MenuDefineItem(" Drukuj ", 8230, 'd', -1, nullptr, &c->printMenuWindow);
  MenuDefineItem(" Export ", 8260, 'e', -1, ExportItem, nullptr);
  w4select(desk);
}

// Screen list and printed table show the same five fields and are kept in step by hand; each array
// has room for eight columns.
void DefineColumns(Vat12ListContext* c) {
  ResetScrollDefinition(c->columns, sizeof c->columns);
  DefineScrollColumn(Slot(MIE), 0, "m-c");
  DefineScrollColumn(Slot(O(1)), kScrollLong, "podstawa");
  DefineScrollColumn(Slot(O(2)), kScrollLong, "należny"_cp);
  DefineScrollColumn(Slot(O(3)), kScrollLong, "odliczenie");
  DefineScrollColumn(Slot(O(4)), kScrollLong, "do zapłacenia"_cp);
  ResetTabuDefinition(c->report, sizeof c->report);
  int group = 1;
  DefineTabuColumn("m-c", nullptr, Slot(MIE), 0, group++);
  DefineTabuColumn("podstawa", nullptr, Slot(O(1)), 0, group++);
  DefineTabuColumn("należny"_cp, nullptr, Slot(O(2)), 0, group++);
  DefineTabuColumn("odliczenie", nullptr, Slot(O(3)), 0, group++);
  DefineTabuColumn("do zapłacenia"_cp, nullptr, Slot(O(4)), 0, group++);
}

// ---- the payment order ------------------------------------------------------------------

int g_orderMonth = 0;
DbfField* Order(const char* name) { return BoundField(&TransferOrdersBinding, name); }

// Runs as the callback of PaymentOrderWindow. The amount comes from the current returns record and
// the month from g_orderMonth, so the two must belong together.
int FillOrder() {
  f4assign(Order("DAP"), get_cur_das(0));
  f4assign_double(Order("KWO"), Vat7Amount(Rec(), O(4)));
  FillVatTransferPayee("VAT-12");
  ChooseTransferParty(0, 1);
  const int account = TaxOptions.vatAccount;
  f4assign_int(Order("TYB"), account);
  // An index outside 1-5 names no account.
  f4assign(Order("BAZ"), FieldTextOfSlot(account, nullptr));
  f4assign(Order("KNZ"), FieldByIndex(account, nullptr));
  // The option is a single character, and f4assign takes a terminated string.
  const char payment[2] = {MainOptions.taxTransferPaymentForm, 0};
  f4assign(Order("ROW"), payment);
  char declaration[8];
  // Two digits of the year, M and two of the month: July 2018 gives "18M07", five characters.
  std::snprintf(declaration, sizeof declaration, "%02i%c%02i", Year() % 100, 'M', g_orderMonth);
  f4assign(Order("DEK"), declaration);
  f4assign(Order("SYP"), "VAT-12");
  const char* month = g_orderMonth >= 1 && g_orderMonth <= 12 ? MonthTable[g_orderMonth - 1].name : "";
  f4assign(Order("TY1"), PrintfQStr(MSGID(kMsgOrderTitle), month, Year()));
  return 0;
}

}  // namespace

// Returns 1 after a warning: June 2018 is refused, July 2018 and January 2019 pass. The limit
// matches the first edition in Vat12FormOf, so the two must change together.
int Vat12PeriodRefused(int year, int month) {
  if (year > 2018 || (year == 2018 && month >= 7)) return 0;
  Uwaga(kFromJuly2018);
  return 1;
}

int Vat12NotFilled() {
  // ComputeVat12 writes the taxpayer's NIP here, so a filled field marks a computed month.
  // Computed without a NIP, the month still counts as not filled.
  DbfField* nip = Vat7Field(Rec(), D(1));
  if (nip && !FieldIsEmpty(nip)) return 0;
  Uwaga(MSGID(kMsgNotFilled));
  return 1;
}

int Vat12PaymentOrder(int month) {
  // The tests stop at the first refusal, so at most one warning appears. The result is 0 either
  // way and tells the caller nothing.
  if (!Table() || Vat12PeriodRefused(Year(), month) || Vat12NotFilled()) return 0;
  g_orderMonth = month;
  double amount = -1;
  PaymentOrderWindow(3, FillOrder, &amount, 0);
  return 0;
}

int Vat12List() {
  // Tests the year alone: 2018 opens the list, and its months before July are refused action by
  // action.
  if (Year() <= 2017) {
    Uwaga(kFromJuly2018);
    return 0;
  }
  DbfTable* t = Table();
  if (!t) return 0;
  const int previous = w4select(-1);
  auto* c = static_cast<Vat12ListContext*>(take_mem(sizeof(Vat12ListContext)));
  if (!c) return 0;
  *c = Vat12ListContext{};
  Vat12ListContext* outer = g_list;
  g_list = c;
  std::snprintf(c->title, sizeof c->title, "%s", PrintfQStr(MSGID(kMsgTitle), Year()));
  DefineMenus(c);
  DefineColumns(c);
  // Without a tag the records stand in their physical order, where record number and month agree;
  // the starting position below relies on this.
  d4tag_select(t, nullptr);
  const int month = date4month(get_cur_das(0));
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, t, nullptr, c->columns, c->menuWindow) == 0) {
    b->title = c->title;
    b->printTitle = c->title;
    b->tabuColumns = c->report;
    b->keyHook = ListKeys;
    b->historyField = Vat7Field(Rec(), INF);
    add_help_line();
    // Starts at today's month whatever the working year: in May at record 5, or at 0 when the
    // table has fewer records.
    zrob_browse(0, 0, month >= 1 && month <= d4reccount(t) ? month : 0);
    remove_help_line();
    free_browse(&b);
  }
  // Reached also when the browse could not be allocated, so the menus are closed and the context
  // freed on both paths.
  if (c->menuWindow >= 0) w4close(c->menuWindow);
  if (c->printMenuWindow >= 0) w4close(c->printMenuWindow);
  g_list = outer;
  free_mem(&c);
  w4select(previous);
  return 0;
}
