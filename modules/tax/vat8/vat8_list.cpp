// The VAT-8 and VAT-9M lists of the working year (one record per month),
// their menus and actions, and the payment order of a month's return.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/transfer/transfer_window.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_tables.h"
#include "modules/tax/returns/vat/vat7_record.h"
#include "modules/tax/returns/vat/vat_tax_order.h"
#include "modules/tax/vat8/vat8.h"
#include "modules/tax/vat8/vat8_forms.h"

namespace {

using namespace vat7f;

enum : unsigned {
  kMsgFrom2017 = 238,      // "Ta wersja programu obsługuje deklaracje od roku 2017."
  kMsgVat9mTitle = 146,    // "Miesięczne rozliczenie VAT %d"
};

constexpr int kFirstYear = 2017;
// Keys without a character carry the scan code in the high byte and 0 in the low one.
constexpr int kKeyAltK = 0x2500, kKeyAltD = 0x2000, kKeyAltM = 0x3200, kKeyAltU = 0x1600;

// One list run: its state, its columns, pane and tabulogram, and menus.
struct ListRun {
  // Handed to the entry windows by address, so what they leave in it lasts until the list is
  // closed.
  Vat8ListState state;
  // Fixed room for either return: VAT-8 needs 5 columns and 9 panel controls, VAT-9M 6 report
  // columns. Check these sizes when a field is added in DefineColumns.
  ScrollColumn columns[8];
  TextCtrlDefinition panel[12];
  TabuColumn report[10];
  char title[96];
  // -1 means not defined yet; ReturnsList closes only handles from 0 up.
  int32_t menuWindow = -1;
  int32_t printMenuWindow = -1;
};
// Menu actions and the key hook get just an int, so they reach their run through this pointer. It
// is null when no list is open, and ReturnsList puts the outer value back at its end.
ListRun* g_run = nullptr;

VatReturnRecord* Rec() { return &TaxVatReturns; }
// Read afresh on each call and not kept in a variable, because the carry-over after December
// closes the table and opens it again under a new handle.
DbfTable* Table() { return TaxVatReturns.table; }
// The address of the field pointer, not the pointer itself: columns and panel controls defined
// once then follow the fields when the table is opened again.
DbfField** Slot(int16_t f) { return &TaxVatReturns.fields[f]; }
int Year() { return EnvCurrent()->workingYear; }
int Kind() { return g_run ? g_run->state.family->kind : 8; }
int PointedMonth() { return f4int(Vat7Field(Rec(), MIE)); }

// " korekta " / "złożenie" by A01.
void PurposeText(TextCtrlDefinition* c) {
  // All three texts are eight characters wide, so each one fully overwrites what the previous
  // record left on the screen.
  const char a01 = Vat7Mark(Rec(), A(1));
  w4(c->row, c->col, a01 == '2' ? "korekta " : a01 == '1' ? "złożenie"_cp : "        ");
}

// ---- the actions -----------------------------------------------------------------------

// The pointed month's entry window, with the purchase positions and the
// returns table locked whole for its time.
int RunAction(int mode) {
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Table();
  if (!g_run || !b || !t || EmptyBrowseWarning(b) != 0) return 0;
  // Remembered before the window runs, since the work on the return may move the table; both the
  // d4go below and the redraw go back to this record.
  const int32_t rec = d4recno(t);
  if (OpenPurchaseItemsTable(0, 0) != 0) return 0;
  // The order matters: both locks come before d4go, so the record is read when no one else can
  // change it any more. If one step fails the window is skipped, but the unlocking and closing
  // below still run.
  if (set_lock(PurchaseItemsBinding.table, -1) == 0 && set_lock(t, -1) == 0 && d4go(t, rec) == 0) {
    Vat8ListState* s = &g_run->state;
    s->record = Rec();
    Kind() == 9 ? Vat9mEntryWindow(s, mode) : Vat8EntryWindow(s, mode);
  }
  // The table is asked for again here, as a failed reopening after December leaves it null.
  if (Table()) d4unlock(Table());
  d4unlock(PurchaseItemsBinding.table);
  d4close(PurchaseItemsBinding.table);
  // Cleared so that the binding does not go on pointing at a closed table.
  PurchaseItemsBinding.table = nullptr;
  // Without its returns table (it could not be opened again) the list ends.
  if (!Table()) return browse_zakoncz(0);
  // The carry-over after December opens the table again: the list goes on
  // over the new handle.
  if (b->table != Table()) {
    // The browse holds its own copies of the handle, tag and stamp field, all belonging to the
    // closed table, so each is renewed. The columns need nothing, because they were defined
    // through Slot.
    b->table = Table();
    b->relation.table = Table();
    b->headerTag = d4tag_selected(Table());
    b->historyField = Vat7Field(Rec(), INF);
  }
  return browse_call(0, rec);
}

// An action on the pointed month of a list that is not empty, the list
// redrawn after it.
template <typename Action>
int OnPointedMonth(Action action) {
  // The action is told whether the list is VAT-9M's and which month is pointed at; what it returns
  // is dropped. An empty list ends here before any field is read.
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  action(Kind() == 9, PointedMonth());
  return browse_call(0, d4recno(Table()));
}
int PayFromList(int) {
  return OnPointedMonth([](bool vat9m, int month) { vat9m ? Vat9mPaymentOrder(month) : Vat8PaymentOrder(month); });
}
int PrintFromList(int) {
  return OnPointedMonth([](bool vat9m, int month) { vat9m ? PrintVat9mReturn(month) : PrintVat8Return(month); });
}
int ReprintFromList(int) {
  return OnPointedMonth([](bool vat9m, int month) { vat9m ? ReprintVat9mArchive(month) : ReprintVat8Archive(month); });
}
int ExportFromList(int) {
  // The month is not needed: the writer works on the current record. The 0 makes it ask for the
  // file name.
  return OnPointedMonth([](bool vat9m, int) { vat9m ? WriteVat9mXml(0) : WriteVat8Xml(0); });
}

// Adding, changing and deleting records is not the list's; Alt+K shows the
// stamp.
int ListKeys(int key) {
  // Returning 1 takes the key away from the browse. StartRecord relies on record number and month
  // being the same, which an inserted or deleted record would upset.
  switch (key) {
    case kKeyIns: case kKeyAltD: case kKeyAltM: case kKeyDel: case kKeyAltU:
      return 1;
    case kKeyAltK:
      return hot_keys(key, 27, 0, 27, 0, 27, 0, Vat7Field(Rec(), INF));
    default:
      return 0;
  }
}

// The print submenu is built first because the main menu's print item points at its window. Items
// go into the selected window, hence the w4select after each definition and the return to the old
// window at the end. Compute and modify pass 0 and 1, the mode RunAction receives.
void DefineMenus(ListRun* run) {
  const int desk = Desktop.currentWindow;
  run->printMenuWindow = DefineMenuWindow();
  w4select(run->printMenuWindow);
  MenuDefineItem(" Deklarację "_cp, 8233, 'd', -1, PrintFromList, nullptr);
  MenuDefineItem(" Archiwum ", 8232, 'a', -1, ReprintFromList, nullptr);
  MenuDefineItem(" Tabulogram ", 8231, 't', -1, browse_drukuj, nullptr);
  run->menuWindow = DefineMenuWindow();
  w4select(run->menuWindow);
  MenuDefineItem(" Oblicz ", 8210, 'o', 0, RunAction, nullptr);
  MenuDefineItem(" Modyfikuj ", 8220, 'm', 1, RunAction, nullptr);
  MenuDefineItem(" Przelew ", 8240, 'p', -1, PayFromList, nullptr);
  MenuDefineItem(" Drukuj ", 8230, 'd', -1, nullptr, &run->printMenuWindow);
  MenuDefineItem(" Export ", 8260, 'e', -1, ExportFromList, nullptr);
  w4select(desk);
}

// The reset calls come first, as the Define calls name no array of their own. Screen columns,
// panel and printed table are then filled side by side for the one kind.
void DefineColumns(ListRun* run, const Vat8Family& f) {
  ResetScrollDefinition(run->columns, sizeof run->columns);
  ResetTextCtrlDefinition(run->panel, sizeof run->panel);
  ResetTabuDefinition(run->report, sizeof run->report);
  DefineScrollColumn(Slot(MIE), 0, "m-c");
  DefineTextCtrl(0, 10, Slot(MIE), 0);
  DefineTextCtrl(0, 69, Slot(A(1)), 0)->display = PurposeText;
  int group = 1;
  DefineTabuColumn("m-c", nullptr, Slot(MIE), 0, group++);
  if (f.kind == 8) {
    // One table feeds both the screen column and the report column, so the two can't differ in
    // field or heading.
    const struct {
      int16_t field;
      const char* heading;
    } columns[] = {{O(16), "należny"_cp}, {O(13), "nadwyżka"_cp}, {O(14), "do zapłacenia"_cp},
                   {O(15), "do rozliczenia"}};
    for (const auto& c : columns) {
      DefineScrollColumn(Slot(c.field), kScrollLong, c.heading);
      DefineTabuColumn(c.heading, nullptr, Slot(c.field), 0, group++);
    }
    // The tax box of each of the five pairs, then O11 and O12, on panel rows 2 to 8. This fits the
    // nine pane rows of the family; the loop's 7 has to match the array.
    const int16_t pane[] = {O(2), O(4), O(6), O(8), O(10), O(11), O(12)};
    for (int i = 0; i < 7; ++i) DefineTextCtrl(2 + i, 64, Slot(pane[i]), 0);
  } else {
    DefineScrollColumn(Slot(O(9)), kScrollLong, "do zapłacenia"_cp);
    DefineTabuColumn("import usług"_cp, "bez art.28b", Slot(O(2)), 0, group++);
    DefineTabuColumn("import usług"_cp, "art.28b", Slot(O(4)), 0, group++);
    DefineTabuColumn("  dostawa towarów  "_cp, "pkt 5", Slot(O(6)), 0, group++);
    DefineTabuColumn(" świadczenie usług "_cp, "pkt 8", Slot(O(8)), 0, group++);
    DefineTabuColumn("do zapłacenia"_cp, nullptr, Slot(O(9)), 0, group++);
    const int16_t pane[] = {O(2), O(4), O(6), O(8)};
    for (int i = 0; i < 4; ++i) DefineTextCtrl(2 + i, 64, Slot(pane[i]), 0);
  }
}

// The record of the working date's month.
int32_t StartRecord() {
  // Record number equals month number: a working date in March starts the list on record 3. A
  // blank date, or a table with fewer records, gives 0.
  const int month = date4month(get_cur_das(0));
  return month >= 1 && month <= d4reccount(Table()) ? month : 0;
}

int ReturnsList(const Vat8Family& f) {
  if (MainOptions.workingYear < kFirstYear) {
    EnvWarning(MSGID(kMsgFrom2017));
    return 0;
  }
  if (!Table()) return 0;
  const int previousWindow = w4select(-1);
  // Taken from the heap and kept to the end, because the menus and the browse hold pointers into
  // it (title, columns, submenu handle). The assignment below then sets the window handles to -1.
  auto* run = static_cast<ListRun*>(take_mem(sizeof(ListRun)));
  if (!run) return 0;
  *run = ListRun{};
  ListRun* outer = g_run;
  // Set before the browse starts, since its hooks and actions look the family up here.
  g_run = run;
  run->state.family = &f;
  run->state.record = Rec();
  DefineMenus(run);
  DefineColumns(run, f);
  if (f.kind == 8)
    std::snprintf(run->title, sizeof run->title, "Deklaracje %s w roku %i", f.name, Year());
  else
    std::snprintf(run->title, sizeof run->title, "%s", PrintfQStr(MSGID(kMsgVat9mTitle), Year()));
  BrowseDefinition* b = nullptr;
  if (allocate_browse(&b, Table(), nullptr, run->columns, run->menuWindow) == 0) {
    b->title = run->title;
    b->printTitle = run->title;
    b->tabuColumns = run->report;
    b->textControls = run->panel;
    b->textPage = f.pane;
    b->textPageLines = f.paneRows;
    b->keyHook = ListKeys;
    b->historyField = Vat7Field(Rec(), INF);
    add_help_line();
    zrob_browse(f.paneRows + 2, 0, StartRecord());
    remove_help_line();
    free_browse(&b);
  }
  if (run->menuWindow >= 0) w4close(run->menuWindow);
  if (run->printMenuWindow >= 0) w4close(run->printMenuWindow);
  // Restored before the memory is freed, so that no hook can follow a pointer to a released run.
  g_run = outer;
  free_mem(&run);
  w4select(previousWindow);
  return 0;
}

// ---- the payment order ------------------------------------------------------------------

const Vat8Family* g_orderFamily = nullptr;
// FillOrder takes no arguments, so PaymentOrder leaves the family and month in these two variables
// before it opens the window.
int g_orderMonth = 0;

// The month's tax to the VAT office: "19M03", the form's symbol and its
// title with the month's name in small letters.
int FillOrder() {
  const Vat8Family& f = *g_orderFamily;
  char declaration[8];
  // March 2019 gives 19, M and 03. Both parts are padded to two digits, and the five characters
  // fit the buffer with its end mark.
  std::snprintf(declaration, sizeof declaration, "%02iM%02i", Year() % 100, g_orderMonth);
  char month[32] = "";
  // The check guards the table index; a month out of range leaves the name empty and the title is
  // made without it.
  if (g_orderMonth >= 1 && g_orderMonth <= 12) {
    std::snprintf(month, sizeof month, "%s", Trim(MonthTable[g_orderMonth - 1].name).c_str());
    c4lower(month);
  }
  const std::string title = PrintfQStr(MSGID(f.orderTitle), month, Year());
  // The amount is read from the current record, not looked up by g_orderMonth, so the table must
  // stand on the month being paid.
  FillVatReturnOrder(Vat7Amount(Rec(), f.toPay), f.name, declaration, title.c_str());
  return 0;
}

int PaymentOrder(const Vat8Family& f, int month) {
  g_orderFamily = &f;
  g_orderMonth = month;
  double amount = -1;
  PaymentOrderWindow(3, FillOrder, &amount, 0);
  return 0;
}

}  // namespace

int Vat8ReturnsList() { return ReturnsList(kVat8Family); }
int Vat9mReturnsList() { return ReturnsList(kVat9mFamily); }

int Vat8PaymentOrder(int month) { return PaymentOrder(kVat8Family, month); }
int Vat9mPaymentOrder(int month) { return PaymentOrder(kVat9mFamily, month); }
