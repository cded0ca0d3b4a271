/*
 * Runs the list of one partner's monthly advances, for the tax scale and the linear tax alike,
 * with its menus, keys and side pane. OpenAdvances picks the partner, opens the tables, ensures
 * the month records, fills a Screen and hands control to the browse until the user leaves. The
 * browse's callbacks get no screen pointer, so they find their state through g_screen. Most
 * actions note the record number first, do their work through the current AdvanceKind and end by
 * redisplaying the list.
 */
#include "modules/tax/advances/advance_screen.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/decl/entry_helpers.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_order.h"
#include "modules/tax/advances/advance_print.h"
#include "modules/tax/advances/advance_record.h"
#include "modules/tax/advances/advance_window.h"
#include "modules/tax/advances/return_items.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/vat/return_window.h"

namespace {

enum : unsigned { kMsgLinearTitle = 452 };  // "PODATEK DOCHODOWY liniowy za rok %d"

constexpr int kKeyAltM = 0x3200, kKeyAltD = 0x2000, kKeyAltU = 0x1600, kKeyAltK = 0x2500;
// kPaneRows is both the number of fields DefineColumns puts in the pane and the line count given
// to the browse, so the two change together.
constexpr int kPaneRows = 7, kPaneCol = 60;

inline constexpr int (*AdvancePane)() = TaxResource<1006>;

// The right of " Modyfikuj " of the tax scale, which Alt+M asks in both
// screens.
constexpr int kModifyRight = 8110;

// The menu ids of one screen.
struct ScreenIds {
  int compute, modify, transfer, print, settlement, archive;
};
// The settlement id serves two items of the print menu, the settlement and the tabular report.
constexpr ScreenIds kScaleIds{8120, 8110, 8130, 8140, 8141, 8150};
constexpr ScreenIds kLinearIds{8920, 8910, 8930, 8940, 8941, 8950};

// One running screen.
struct Screen {
  AdvanceWorkRecord w{};
  // The linear form fills eight of these columns, the pane seven controls and the report ten;
  // additions must stay within the array sizes.
  ScrollColumn columns[10];
  TextCtrlDefinition panel[10];
  TabuColumn report[16];
  char title[128];
};
// Null while no screen runs. OpenAdvances saves the former value and puts it back, so a screen
// opened from within another returns to the right state.
Screen* g_screen = nullptr;

int WorkingYear() { return EnvCurrent()->workingYear; }
AdvanceWorkRecord* W() { return &g_screen->w; }
// Valid only once g_screen is set and StartAdvanceWork has stored the kind; callbacks that may run
// earlier test g_screen first.
const AdvanceKind& Kind() { return *g_screen->w.kind; }
DbfTable* Table() { return AdvanceTable(Kind()); }
int CurrentMonth() { return static_cast<int>(AdvanceAmount(Kind(), "MIE")); }
bool PaysInMonth(int month) { return W()->quarterly != 'T' || IsQuarterEndMonth(month); }
// Quarterly, months 4, 5 and 6 give 6/3, 7/3 and 8/3, all 2 in whole numbers; monthly, the period
// is the month itself.
int PeriodOf(int month) { return W()->quarterly == 'T' ? (month + 2) / 3 : month; }

// ---- the list ----------------------------------------------------------------------

int RecordFilter(intptr_t) {
  // 40 keeps a record out of the list and 45 lets it in. The table holds the records of several
  // partners, so the partner's code is compared for each one.
  if (!g_screen) return 40;
  const AdvanceKind& k = Kind();
  DbfField* kod = AdvanceField(k, "KOD");
  if (!kod || f4long(kod) != W()->partnerCode) return 40;
  if (W()->quarterEndsOnly && !IsQuarterEndMonth(CurrentMonth())) return 40;
  return 45;
}

// Both forms are seven characters wide, matching the length set at the end. For a quarterly
// partner month 6 picks index 6 / 3 - 1 = 1, giving " II kw."; months inside a quarter keep their
// number. The index is in range only because the quarter-end test comes first.
void MonthCell(ScrollCell* cell) {
  static const char* const kQuarters[] = {"  I", " II", "III", " IV"};
  const int month = cell->field ? f4int(cell->field) : 0;
  cell->type = 'C';
  if (g_screen && W()->quarterly == 'T' && IsQuarterEndMonth(month))
    std::snprintf(cell->text, sizeof cell->text, "%s kw.", kQuarters[month / 3 - 1]);
  else
    std::snprintf(cell->text, sizeof cell->text, "  %2i   ", month);
  cell->length = 7;
}

void SuspendedCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 3;
  // Only the first character of the field counts, and 'Z' marks a suspended month, as SuspendKey
  // stores it.
  std::snprintf(cell->text, sizeof cell->text, "%s", cell->field && f4ptr(cell->field)[0] == 'Z' ? "TAK" : "   ");
}

void DefineColumns(Screen* s) {
  const AdvanceKind& k = *s->w.kind;
  const bool linear = k.linear;
  // The reset comes before the definitions, which name no array of their own; the pane and the
  // report below follow the same pattern.
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(AdvanceSlot(k, "MIE"), 0, "miesiąc"_cp)->cell = MonthCell;
  DefineScrollColumn(AdvanceSlot(k, "ZAW"), 0, "zaw")->cell = SuspendedCell;
  DefineScrollColumn(AdvanceSlot(k, k.revenueTotal), 0, "przychód"_cp);
  DefineScrollColumn(AdvanceSlot(k, k.incomeTotal), 0, "dochód"_cp);
  ScrollColumn* base = DefineScrollColumn(AdvanceSlot(k, k.base), 0, "podstawa");
  DefineScrollColumn(AdvanceSlot(k, k.tax), 0, "podatek");
  ScrollColumn* advance = DefineScrollColumn(AdvanceSlot(k, k.advance), 0, "zaliczka");
  if (linear) {
    base->cell = WholeAmountColumn;
    advance->cell = WholeAmountColumn;
    DefineScrollColumn(AdvanceSlot(k, "R78"), 0, "odl. zdrow.");
  }

  ResetTextCtrlDefinition(s->panel, sizeof s->panel);
  // The position in this list is the row in the pane, and the list needs exactly kPaneRows names.
  const char* pane[kPaneRows] = {k.monthRevenue, k.monthCosts, k.social, k.increase, k.decrease, k.toPay, k.paid};
  for (int i = 0; i < kPaneRows; ++i) DefineTextCtrl(i, kPaneCol, AdvanceSlot(k, pane[i]), 0);

  ResetTabuDefinition(s->report, sizeof s->report);
  int group = 1;
  DefineTabuColumn("miesiąc"_cp, nullptr, AdvanceSlot(k, "MIE"), 0, group++);
  // Revenue, income and base repeat the fields that AdvanceKind names as revenueTotal, incomeTotal
  // and base, so a change there is needed here too. The cumulative costs have no member in
  // AdvanceKind.
  const char* cumulative[4] = {linear ? "R19" : "R27", linear ? "R20" : "R28", linear ? "R21" : "R29",
                               linear ? "R27" : "R44"};
  const char* names[4] = {"przychód"_cp, "koszty", "dochód"_cp, "podstawa"};
  for (int i = 0; i < 4; ++i) DefineTabuColumn(names[i], "narastająco"_cp, AdvanceSlot(k, cumulative[i]), 0, group++);
  DefineTabuColumn("zaliczka", nullptr, AdvanceSlot(k, k.advance), 0, group++);
  DefineTabuColumn("zaliczka", "zapłacona"_cp, AdvanceSlot(k, k.paid), 0, group++);
  DefineTabuColumn("składki ZUS"_cp, nullptr, AdvanceSlot(k, k.social), 0, group++);
  DefineTabuColumn("zwiększenia "_cp, "podstawy", AdvanceSlot(k, k.increase), 0, group++);
  DefineTabuColumn("zmniejszenia", "podstawy", AdvanceSlot(k, k.decrease), 0, group++);
}

int Redisplay(int32_t record) { return browse_call(0, record); }

// ---- the actions -------------------------------------------------------------------

// " Oblicz " and " Modyfikuj ": the month computed with the advance table
// locked whole, another station's computation waited for.
int RunCalculation(int code) {
  // The code comes from the menu item, 0 for computing and 1 for modifying, and passes unchanged
  // to the calculation.
  BrowseDefinition* b = CurrentBrowse();
  if (!g_screen || !b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = Table();
  // The number is noted before the lock, and going to the record again under the lock reads it
  // afresh, so the month's computation starts from what another station may have just written.
  const int32_t record = d4recno(t);
  if (set_lock(t, -1) == 0 && d4go(t, record) == 0) {
    const int month = CurrentMonth();
    Kind().linear ? CalculatePit5LAdvance(W(), month, code) : CalculatePit5Advance(W(), month, code);
  }
  // Reached also when the lock or the positioning failed, in which case nothing was computed.
  d4unlock(t);
  return Redisplay(Kind().linear ? 0 : record);
}

int TransferAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_screen || !b || EmptyBrowseWarning(b) != 0) return 0;
  const int32_t record = d4recno(Table());
  const int month = CurrentMonth();
  // A quarterly partner can transfer only from a quarter-end month: May stops here with the
  // message, while June goes on as period 2. For a monthly partner June is period 6.
  if (!PaysInMonth(month)) {
    Uwaga("Za ten miesiąc nie płacimy zaliczki!"_cp);
    return Redisplay(record);
  }
  const double amount = AdvanceAmount(Kind(), Kind().toPay);
  Kind().linear ? Pit5LTransfer(W(), PeriodOf(month), amount) : Pit5Transfer(W(), PeriodOf(month), amount);
  return Redisplay(record);
}

int SettlementPrint(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_screen || !b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = Table();
  const int32_t record = d4recno(t);
  const int month = CurrentMonth();
  // The print functions receive the whole work record, so its month is set to the selected one
  // before they run.
  W()->month = month;
  if (Kind().linear) {
    PrintPit5LAdvance(W(), month);
    PrintPit5LSourcesSummary2022(W(), PeriodOf(month));
  } else {
    PrintPit5Advance(W(), month);
    PrintPit5IncomeSummary(W(), PeriodOf(month));
  }
  // The summary goes through the partner's other months, so the table is brought back to the
  // selected record before the list is redrawn.
  d4go(t, record);
  return Redisplay(record);
}

int ArchivePrint(int variant) {
  BrowseDefinition* b = CurrentBrowse();
  if (!g_screen || !b || EmptyBrowseWarning(b) != 0) return 0;
  Kind().linear ? Pit5LPrintArchive(variant) : Pit5PrintArchive(variant);
  return Redisplay(d4recno(Table()));
}

// F6: the paid advance, the advance to pay offered when none was paid.
void PaidAdvanceKey() {
  DbfTable* t = Table();
  const int32_t record = d4recno(t);
  // Without the lock nothing is changed and the key has no effect.
  if (go_and_lock(t, record) != 0) return;
  const AdvanceKind& k = Kind();
  // The suggestion goes straight into the record buffer because the entry window edits the field
  // itself. An amount already entered is kept; only a zero is replaced.
  if (AdvanceAmount(k, k.paid) == 0) SetAdvanceAmount(k, k.paid, AdvanceAmount(k, k.toPay));
  if (EnterPaidAdvance(AdvanceSlot(k, k.paid))) {
    write_and_unlock(t);
  } else {
    // After a cancel the buffer may still hold the suggestion or a half-made edit, so the record
    // is read again before the lock is released.
    RereadReturnRecord(t, record);
    d4unlock(t);
  }
  Redisplay(record);
}

// F7: the month suspended or not.
void SuspendKey() {
  DbfTable* t = Table();
  const int32_t record = d4recno(t);
  if (go_and_lock(t, record) != 0) return;
  DbfField* zaw = AdvanceField(Kind(), "ZAW");
  // A toggle: 'Z' becomes a blank and anything else becomes 'Z'. Only the mark is stored; the
  // month's amounts are not recomputed here.
  if (zaw) f4assign(zaw, f4ptr(zaw)[0] == 'Z' ? " " : "Z");
  write_and_unlock(t);
  Redisplay(record);
}

int ListKeys(int key) {
  // In this hook 1 means that the key has been dealt with, and 0 leaves it to the browse.
  if (!g_screen) return 0;
  BrowseDefinition* b = CurrentBrowse();
  switch (key) {
    case kKeyIns: case kKeyAltD: case kKeyDel: case kKeyAltU:
      // Taking these keys without acting on them keeps the browse from adding or deleting month
      // records.
      return 1;
    case kKeyAltM:
      // Does the same as the Modyfikuj item, but a key bypasses the menu, so the right is asked
      // here.
      if (pass_tab_test_and_inform(kModifyRight)) RunCalculation(1);
      return 1;
    case kKeyAltK:
      return hot_keys(key, 27, 0, 27, 0, 27, 0, AdvanceField(Kind(), "INF"));
    case kKeyF6:
      // PaidAdvanceKey and SuspendKey work on the current record without checking that there is
      // one, so the empty list is ruled out here.
      if (b && EmptyBrowseWarning(b) == 0) PaidAdvanceKey();
      return 1;
    case kKeyF7:
      if (b && EmptyBrowseWarning(b) == 0) SuspendKey();
      return 1;
    case kKeyF8:
      if (W()->quarterly != 'T') return 0;
      W()->quarterEndsOnly = !W()->quarterEndsOnly;
      // The selected record may no longer pass the filter, as May does not once only quarter ends
      // are shown, so no record number is given.
      Redisplay(0);
      return 1;
    default:
      return 0;
  }
}

void DefineMenus(Screen* s, const ScreenIds& ids) {
  AdvanceWorkRecord& w = s->w;
  const bool linear = w.kind->linear;
  const int year = WorkingYear();
  const int desk = w4select(-1);
  // The print menu is built first, then the main menu. Items go to the selected window, so each
  // window is selected before its items are defined, and the caller's window is selected again at
  // the end.
  w.printMenuWindow = DefineMenuWindow();
  w4select(w.printMenuWindow);
  MenuDefineItem(" Rozliczenie ", ids.settlement, 'r', 1, SettlementPrint, nullptr);
  MenuDefineItem(" Tabulogram ", ids.settlement, 't', 1, browse_drukuj, nullptr);
  // The item's value becomes the variant given to ArchivePrint: 2 for a quarterly partner,
  // otherwise 1.
  MenuDefineItem(" Archiwum ", ids.archive, 'a', w.quarterly == 'T' ? 2 : 1, ArchivePrint, nullptr);
  w.menuWindow = DefineMenuWindow();
  w4select(w.menuWindow);
  MenuDefineItem(" Oblicz ", ids.compute, 'o', 0, RunCalculation, nullptr);
  MenuDefineItem(" Modyfikuj ", ids.modify, 'm', 1, RunCalculation, nullptr);
  MenuDefineItem(" Przelew ", ids.transfer, 'p', -1, TransferAction, nullptr);
  // The submenu is passed as the address of its handle, which lives in the Screen, so the Screen
  // must outlast the menu.
  MenuDefineItem(" Drukuj ", ids.print, 'd', -1, nullptr, &w.printMenuWindow);
  // The annual returns of the working year.
  DefineAnnualReturnItems(linear ? ReturnItemsMenu::kLinear : ReturnItemsMenu::kScale, year);
  w4select(desk);
}

// The partner's record of the month before the working date's month (the
// first record for January).
int32_t StartRecord(DbfTable* t, long code) {
  // A working date in March gives 2, so the list opens on February. January gives 0, and a month
  // without a record ends the same way.
  const int month = date4month(get_cur_das(0)) - 1;
  if (month < 1 || SeekAdvancePeriod(t, code, month) != 0) return 0;
  return d4recno(t);
}

// Returns -1 only when the partner's tax office is not found; a cancelled choice, a table that
// fails to open and a normal close all give 0.
int OpenAdvances(const AdvanceKind& kind, int form, const ScreenIds& ids) {
  const int previousWindow = w4select(-1);
  if (ChoosePartnerByTaxForm(form) != 1) return 0;
  const long code = CurrentPartnerCode();
  if (SeekPartnerTaxOffice() < 0) return -1;
  CheckPartnerRelief();
  const char quarterly = PartnerFlag("RE5") == 'T' ? 'T' : 'N';

  if (OpenStockTakingTable() != 0) {
    if (StockTakingBinding.table) d4close(StockTakingBinding.table);
    StockTakingBinding.table = nullptr;
    return 0;
  }
  const int opened = kind.linear ? OpenLinearTaxAdvancesTable(0, quarterly) : OpenIncomeTaxAdvancesTable(0, quarterly);
  DbfTable* t = AdvanceTable(kind);
  // A failed open or allocation leaves s null, which skips the screen but still passes through the
  // closing steps below.
  auto* s = opened == 0 && t ? new (std::nothrow) Screen : nullptr;
  // Only the result 1, with the partner's month records in place, lets the screen open.
  if (s && EnsurePartnerPeriodRecords('N', code, t, AdvanceField(kind, "KOD"), AdvanceField(kind, "MIE"),
                                      AdvanceField(kind, "INF")) == 1) {
    Screen* outer = g_screen;
    g_screen = s;
    AdvanceWorkRecord& w = s->w;
    // Has to come before the columns and menus: they read the kind and the quarterly flag, and
    // this call clears the work record, including the menu handles DefineMenus stores.
    StartAdvanceWork(&w, kind, code);
    DefineColumns(s);
    DefineMenus(s, ids);
    const std::string name = TrimFldsToQStr_(PartnerField("NAZ"), PartnerField("IM1"), nullptr);
    const std::string head = kind.linear ? PrintfQStr(MSGID(kMsgLinearTitle), WorkingYear())
                                         : PrintfQStr("PODATEK DOCHODOWY za rok %i", WorkingYear());
    std::snprintf(s->title, sizeof s->title, "%s   %s", head.c_str(), name.c_str());
    // Selected before StartRecord seeks, so that the seek and the browse use the same index.
    d4tag_select(t, kind.binding->tags[0]);
    const int32_t start = StartRecord(t, code);
    BrowseDefinition* b = nullptr;
    if (allocate_browse(&b, t, kind.binding->tags[0], s->columns, w.menuWindow) == 0) {
      // The browse is given pointers into the Screen, so it is freed before the Screen is deleted.
      b->title = s->title;
      b->printTitle = s->title;
      b->tabuColumns = s->report;
      b->textControls = s->panel;
      b->textPage = AdvancePane;
      b->textPageLines = kPaneRows;
      b->filter = RecordFilter;
      b->keyHook = ListKeys;
      b->historyField = AdvanceField(kind, "INF");
      add_help_line();
      set_fun_help("F6", "Wpłacona zaliczka"_cp, 1);
      set_fun_help("F7", "Zawieszenie działalności"_cp, 2);
      if (quarterly == 'T') set_fun_help("F8", "Kwartały / Miesiące"_cp, 3);
      zrob_browse(kPaneRows + 2, 0, start);
      remove_help_line();
      free_browse(&b);
    }
    if (w.menuWindow >= 0) w4close(w.menuWindow);
    if (w.printMenuWindow >= 0) w4close(w.printMenuWindow);
    // Restored before the delete, so that g_screen never points at a freed screen.
    g_screen = outer;
  }
  delete s;
  if (kind.binding->table) d4close(kind.binding->table);
  // The binding outlives this call, so its pointer is cleared once the table is closed.
  kind.binding->table = nullptr;
  if (StockTakingBinding.table) d4close(StockTakingBinding.table);
  StockTakingBinding.table = nullptr;
  w4select(previousWindow);
  return 0;
}

AdvanceOrder OrderOf(const AdvanceWorkRecord* w, int period, double amount) {
  const char* symbol = w->kind->formSymbol;
  return AdvanceOrder{amount, period, w->quarterly, symbol, nullptr, symbol};
}

}  // namespace

int OpenPit5Advances() { return OpenAdvances(kPit5Advances, 1, kScaleIds); }
int OpenPit5LAdvances() { return OpenAdvances(kPit5LAdvances, 2, kLinearIds); }

// Serves both forms, since the table, the paid field and the form symbol all come from the work
// record's kind.
int Pit5Transfer(AdvanceWorkRecord* w, int period, double amount) {
  const AdvanceOrder order = OrderOf(w, period, amount);
  return IssueAdvanceOrder(&order, AdvanceTable(*w->kind), AdvanceField(*w->kind, w->kind->paid));
}
int Pit5LTransfer(AdvanceWorkRecord* w, int period, double amount) { return Pit5Transfer(w, period, amount); }

bool EnterPaidAdvance(DbfField** amount) {
  WigetDefinition controls[4];
  ResetWigetsDefinition(controls, sizeof controls, 0);
  DefineWigetEx(0, 1, "Wpłacona zaliczka"_cp, 0, kWigetLabel);
  DefineWigetEx(0, 20, amount, 0, kWigetField);
  const int previous = w4select(-1);
  // Starting from Esc makes a window that could not be opened count as a cancel.
  int key = kKeyEsc;
  const int window = DefineWprowadzWindow(11, 23, 1, 32, nullptr, controls, 0);
  if (window >= 0) {
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    key = ActivateWindow(window, nullptr, nullptr, kDlgNoQuestions | kDlgEnterStays);
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }
  FreeWigets(controls);
  w4select(previous);
  // Accepting only reports true; the amount is still in the record buffer, and the caller writes
  // it or reads the record back.
  return key == kDlgAccepted;
}
