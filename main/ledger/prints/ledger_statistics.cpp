// Statistics, account summary and charts of the ledger.
#include "main/ledger/prints/ledger_statistics.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/charts.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/glyphs.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/ledger/account_list.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_helpers.h"
#include "main/ledger/prints/account_totals.h"

namespace {

// ShowTotalsBrowse adds kind - 1 to kMsgRevenueHeading, so the headings for kinds 1, 2 and 3 must
// stay in a row as messages 58, 59 and 60.
enum : unsigned {
  kMsgSummaryPeriod = 18,  // "Zestawienie stanu kont za okres %s - %s%c"
  kMsgStatsTitle = 35,     // "%s. Dla roku -  %d"
  kMsgFourSeries = 37,     // "Można wybrać tylko 4 dane do wykresów."
  kMsgSummaryTitle = 38,   // "Zestawienie stanu kont"
  kMsgRevenueHeading = 58,
};
constexpr const char* kIgnoreRegisters = "Czy ignorować konta z ewidencji?"_cp;
constexpr unsigned char kChartMark = kScreenMark;

LedgerScreen* Screen() { return CurrentLedgerScreen(); }

// Gives the address of the binding's field pointer, not the pointer itself; the column definitions
// take it in that form.
DbfField** Slot(TableBinding* b, const char* name) { return BoundFieldSlot(b, name); }

// The filter window and the check for entries; false when nothing is to show.
bool FiltersAndEntries() {
  LedgerScreen* s = Screen();
  if (!s || !s->browse) return false;
  // The filters come before the emptiness check, so a selection that leaves no entries ends the
  // menu item here.
  OpenFiltersWindow(&s->filters);
  browse_call(0, 0);
  return EmptyBrowseWarning(s->browse) == 0;
}

// The month totals over the browse's view with the ledger locked meanwhile.
bool Recompute() {
  LedgerScreen* s = Screen();
  DbfTable* t = LedgerTable();
  if (set_lock(t, -1) != 0) return false;
  int rc = RecomputeLedgerMonthTotals(&s->browse->relation, &s->filters);
  // Unlocks before the result is looked at, so a failed recompute does not leave the ledger
  // locked.
  d4unlock(t);
  return rc == 0;
}

// After an item: the filters offered to be switched off, and the list.
int Finish(LedgerPlace place) {
  LedgerScreen* s = Screen();
  if (s) AskResetFilter(&s->filters);
  return BackToLedgerPlace(place);
}

// The buffer's size is not passed on; the callers here give 256 bytes. The text is empty when
// there is no ledger screen or its filters are off.
void FilterStatus(char* text) {
  LedgerScreen* s = Screen();
  text[0] = '\0';
  if (s && !s->filters.off) MakeFilterStatusString(&s->filters, text);
}

// ---- the monthly browses ---------------------------------------------------------------

struct StatColumn {
  // One column of a monthly browse: the heading on screen, the heading in print and the field name
  // in the totals table. An entry with a null header ends each list.
  const char *header, *report, *field;
};

// Builds the screen and print columns from one list, so both show the same fields in the same
// order. A kind other than 1 or 2 gives the expense columns.
void ShowTotalsBrowse(int kind) {
  TableBinding* b = &LedgerTotalsBinding;
  LedgerScreen* s = Screen();
  static const StatColumn kRevenue[] = {{"m-c", "m-c", "MIE"},          {"sprzedaż"_cp, "sprzedaż"_cp, "WYR"},
                                        {"pozostałe"_cp, "pozostałe"_cp, "USL"}, {"przychód"_cp, "przychód"_cp, "RAZ"},
                                        {"razem koszty", "razem koszty", "RAK"}, {"dochód"_cp, "dochód"_cp, "RAD"},
                                        {nullptr, nullptr, nullptr}};
  static const StatColumn kCosts[] = {{"m-c", "m-c", "MIE"},
                                      {"zakup towarów"_cp, "zakup", "ZAK"},
                                      {"koszty uboczne", "uboczne", "UBO"},
                                      {"wydatki", "wydatki", "RAW"},
                                      {"razem koszty", "łączne"_cp, "RAK"},
                                      {nullptr, nullptr, nullptr}};
  static const StatColumn kExpenses[] = {{"m-c", "m-c", "MIE"},
                                         {"wynagrodzenia", "wynagrodzenia", "WYN"},
                                         {"inne", "inne", "INN"},
                                         {"B+R", "B+R", "BRK"},
                                         {nullptr, nullptr, nullptr}};
  const StatColumn* columns = kind == 1 ? kRevenue : kind == 2 ? kCosts : kExpenses;
  ScrollColumn list[8];
  TabuColumn report[8];
  ResetScrollDefinition(list, sizeof list);
  ResetTabuDefinition(report, sizeof report);
  int group = 1;
  for (const StatColumn* c = columns; c->header; ++c) {
    // The old layout goes without BRK. The skip comes before group++, so the group numbers stay
    // consecutive: the expense print then has 1 to 3 instead of 1 to 4.
    if (std::strcmp(c->field, "BRK") == 0 && s && s->oldLayout) continue;
    DefineScrollColumn(Slot(b, c->field), 0, c->header);
    // strcmp gives non-zero for every field but MIE, so the amounts are summed in print and the
    // month number is not.
    DefineTabuColumn(c->report, nullptr, Slot(b, c->field), std::strcmp(c->field, "MIE") ? kTabuSummed : 0, group++);
  }
  const char* heading = RcQStr(kMsgRevenueHeading + static_cast<unsigned>(kind - 1));
  char headingText[96], title[128], subtitle[256];
  std::snprintf(headingText, sizeof headingText, "%s", heading);
  // The browse keeps pointers to title and subtitle, so the texts are copied into local buffers
  // that outlive it.
  std::snprintf(title, sizeof title, "%s", PrintfQStr(MSGID(kMsgStatsTitle), headingText, LedgerWorkingYear()));
  FilterStatus(subtitle);
  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Drukuj ", 2660, 'd', 0, browse_drukuj, nullptr);
  // Goes back to the window that was current before the menu was defined; without this the browse
  // would start with the menu window selected.
  w4select(desk);
  BrowseDefinition* browse = nullptr;
  DbfTable* t = b->table;
  // With no tag selected the rows come in record order, which is month order here: LedgerCharts
  // reads month n from record n of the same table.
  d4tag_select(t, nullptr);
  if (allocate_browse(&browse, t, nullptr, list, menu) == 0) {
    browse->title = title;
    browse->printTitle = title;
    browse->printSubtitle = subtitle;
    browse->footer = subtitle[0] ? subtitle : nullptr;
    browse->tabuColumns = report;
    zrob_browse(0, 0, 1);
    free_browse(&browse);
  }
  w4close(menu);
}

// ---- the account summary ----------------------------------------------------------------

FilterDefinition g_summaryFilters;
FilterItem g_summaryItems[6];
FilterItem *g_nonZero, *g_revenueItem, *g_purchasesItem, *g_expensesItem, *g_costsItem;

DbfField* W(const char* name) { return BoundField(&LedgerAccountTotalsBinding, name); }
// A filter counts as on when it was defined, is active and the whole set is not switched off.
bool On(const FilterItem* item) { return item && item->active && !g_summaryFilters.off; }
// Group and total rows are told from accounts by a name that starts with an asterisk.
bool IsGroupRow() { return f4ptr(W("NAZ"))[0] == '*'; }

// The tests answer 45 to keep a row and 40 to drop it, as SummaryFilter's 45 with the filters off
// shows. They read the current record and ignore their arguments. A row with PRZ 0, KOS 120 and
// WYD 0 passes this test, the purchases test and the costs test, but not those for revenue and
// expenses. Amounts are tested one by one, so 100 and -100 do not cancel out.
int NonZeroTest(DbfField*, DbfTable*) {
  return f4double(W("PRZ")) != 0 || f4double(W("KOS")) != 0 || f4double(W("WYD")) != 0 ? 45 : 40;
}
int RevenueTest(DbfField*, DbfTable*) { return f4double(W("PRZ")) != 0 ? 45 : 40; }
int PurchasesTest(DbfField*, DbfTable*) { return f4double(W("KOS")) != 0 ? 45 : 40; }
int ExpensesTest(DbfField*, DbfTable*) { return f4double(W("WYD")) != 0 ? 45 : 40; }
int CostsTest(DbfField*, DbfTable*) { return f4double(W("KOS")) != 0 || f4double(W("WYD")) != 0 ? 45 : 40; }

// Must run before the browse is drawn, because the cell routines and the row filter read these
// items. All five hang on NAZ, since each test fetches the amounts it needs itself.
void DefineSummaryFilters() {
  ResetFiltersDefinition(&g_summaryFilters, g_summaryItems, sizeof g_summaryItems);
  auto mark = [](const char* label, FilterMarkTest test) {
    FilterItem* f = DefineFilter(W("NAZ"), label, label, kFilterMark, 0, 'T');
    if (f) f->test.mark = test;
    return f;
  };
  g_nonZero = mark("konto     <> 0 ", NonZeroTest);
  g_revenueItem = mark("przychody <> 0 ", RevenueTest);
  g_purchasesItem = mark("zakupy    <> 0 ", PurchasesTest);
  g_expensesItem = mark("wydatki   <> 0 ", ExpensesTest);
  g_costsItem = mark("koszty    <> 0 ", CostsTest);
  // Starts switched off, so the summary opens with all its rows.
  g_summaryFilters.off = 1;
}

int SummaryFilter(intptr_t) { return g_summaryFilters.off ? 45 : FilterFunction(&g_summaryFilters); }

// The amounts of group and total rows while a filter of another column is on.
void Cell(ScrollCell* cell, const char* name, bool zero) {
  cell->type = 'N';
  cell->length = 11;
  cell->decimals = 2;
  // Only group rows are blanked to 0; an account row keeps its own amount. With the purchases
  // filter on, a group row with PRZ 500 shows 0.00 as revenue, while an account with PRZ 500 still
  // shows 500.00.
  cell->value = IsGroupRow() && zero ? 0 : f4double(W(name));
}
void RevenueCell(ScrollCell* c) { Cell(c, "PRZ", On(g_purchasesItem) || On(g_expensesItem) || On(g_costsItem)); }
// The costs filter is left out here and in ExpensesCell because it accepts rows by either of these
// two amounts.
void PurchasesCell(ScrollCell* c) { Cell(c, "KOS", On(g_revenueItem) || On(g_expensesItem)); }
void ExpensesCell(ScrollCell* c) { Cell(c, "WYD", On(g_revenueItem) || On(g_purchasesItem)); }

TabuColumn g_summaryReport[6];

int SummaryPrintItem(int) {
  BrowseDefinition* b = CurrentBrowse();
  OpenFiltersWindow(&g_summaryFilters);
  // Prints after the filters window only when it left the filters stored; otherwise control goes
  // straight back to the browse.
  if (b && g_summaryFilters.stored)
    prn_tab_rap(g_summaryReport, &b->relation, LedgerAccountTotalsBinding.table, nullptr, b->printTitle, nullptr,
                nullptr, 0);
  return browse_call(0, 0);
}
int SummaryFiltersItem(int) {
  OpenFiltersWindow(&g_summaryFilters);
  return browse_call(0, 0);
}

// ---- charts -----------------------------------------------------------------------------

struct ChartItem {
  // The first character holds the mark or a blank, and the label follows. The UTF-8 form must fit
  // in 16 bytes with its NUL: "  sprzedaż" takes 11 and the NUL.
  char text[16];
  const char* field;
};
ChartItem g_chart[] = {
    {"  sprzedaż", "WYR"}, {"  pozostałe", "USL"}, {"  zakup", "ZAK"},   {"  uboczne", "UBO"},
    {"  wynagro.", "WYN"}, {"  inne", "INN"},      {"  przychód", "RAZ"}, {"  wydatki", "RAW"},
    {"  koszty", "RAK"},   {"  dochód", "RAD"},
};
// Must equal the number of entries in g_chart; the popup's row numbers are worked out from it.
constexpr int kChartItems = 10;
bool g_chartTextsReady = false;

// Converts the labels in place, so it may run once only: a second pass would take code page bytes,
// and any mark already set, for UTF-8.
void PrepareChartTexts() {
  if (g_chartTextsReady) return;
  for (ChartItem& item : g_chart) {
    std::string cp = Utf8ToCodePage(item.text);
    std::snprintf(item.text, sizeof item.text, "%s", cp.c_str());
  }
  g_chartTextsReady = true;
}
// The cast matters where char is signed: a mark above 127 would read as negative and not match.
bool Marked(const ChartItem& item) { return static_cast<unsigned char>(item.text[0]) == kChartMark; }

bool SkipSeparator(int item, int) { return item == kChartItems + 1; }

}  // namespace

int MarkedChartSeries() {
  PrepareChartTexts();
  int n = 0;
  for (const ChartItem& item : g_chart) n += Marked(item);
  return n;
}

// Popup rows: 0 is the heading, 1 to 10 the series, 11 the separator and 12 "Rysuj", with the null
// at 13. Row 12 returns 1 even with nothing marked, so LedgerCharts checks the count as well.
int ChooseChartSeries() {
  PrepareChartTexts();
  int start = 1;
  for (;;) {
    const char* pick[kChartItems + 4];
    pick[0] = "                ";
    for (int i = 0; i < kChartItems; ++i) pick[i + 1] = g_chart[i].text;
    pick[kChartItems + 1] = "------------";
    pick[kChartItems + 2] = "Rysuj";
    pick[kChartItems + 3] = nullptr;
    int chosen = get_menu_function_skipping("Wybierz dane do wykresów (max.4)"_cp, pick, start, -1, -1,
                                            SkipSeparator, 0);
    if (chosen < 0) return 0;
    if (chosen == kChartItems + 2) return 1;
    if (chosen < 1 || chosen > kChartItems) continue;
    ChartItem& item = g_chart[chosen - 1];
    // Tested before the limit, so with four series marked one can still be cleared, while marking
    // a fifth brings the warning.
    if (Marked(item)) {
      item.text[0] = ' ';
    } else if (MarkedChartSeries() >= 4) {
      Uwaga(MSGID(kMsgFourSeries));
    } else {
      item.text[0] = static_cast<char>(kChartMark);
    }
    // The popup opens again on the row just toggled.
    start = chosen;
  }
}

int LedgerStatisticsMenu(int kind) {
  LedgerPlace place = NoteLedgerPlace();
  if (!FiltersAndEntries()) return Finish(place);
  if (Recompute()) ShowTotalsBrowse(kind);
  return Finish(place);
}

int ShowAccountSummary() {
  DbfTable* t = LedgerAccountTotalsBinding.table;
  if (!t) return 0;
  // Besides catching an empty table, this moves to the first record, from which the period's dates
  // POC and KON are read next.
  if (d4top(t) != 0 || d4eof(t)) return 0;
  char from[16], to[16];
  std::snprintf(from, sizeof from, "%s", DateFmtQStr(f4ptr(W("POC")), "DD-MM-CCYY"));
  std::snprintf(to, sizeof to, "%s", DateFmtQStr(f4ptr(W("KON")), "DD-MM-CCYY"));
  char title[96], header[128], subtitle[256];
  std::snprintf(title, sizeof title, "%s %d", RcQStr(kMsgSummaryTitle), LedgerWorkingYear());
  std::snprintf(header, sizeof header, "%s", PrintfQStr(MSGID(kMsgSummaryPeriod), from, to, ' '));
  FilterStatus(subtitle);
  DefineSummaryFilters();
  TableBinding* b = &LedgerAccountTotalsBinding;
  ScrollColumn list[6];
  ResetScrollDefinition(list, sizeof list);
  DefineScrollColumn(Slot(b, "NUM"), 0, "numer");
  DefineScrollColumn(Slot(b, "NAZ"), 0, "konto");
  DefineScrollColumn(Slot(b, "PRZ"), 0, "przychód"_cp)->cell = RevenueCell;
  DefineScrollColumn(Slot(b, "KOS"), 0, "zakupy")->cell = PurchasesCell;
  DefineScrollColumn(Slot(b, "WYD"), 0, "wydatki")->cell = ExpensesCell;
  ResetTabuDefinition(g_summaryReport, sizeof g_summaryReport);
  DefineTabuColumn("numer", nullptr, Slot(b, "NUM"), 0, 1);
  DefineTabuColumn("konto", nullptr, Slot(b, "NAZ"), 0, 2);
  // The amounts are not flagged as summed, because the table can hold group rows beside the
  // accounts: accounts of 100 and 50 with their group row of 150 would add up to 300.
  DefineTabuColumn("przychód"_cp, nullptr, Slot(b, "PRZ"), 0, 3);
  DefineTabuColumn("zakupy", nullptr, Slot(b, "KOS"), 0, 4);
  DefineTabuColumn("wydatki", nullptr, Slot(b, "WYD"), 0, 5);
  int desk = Desktop.currentWindow;
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Drukuj ", 2644, 'd', 0, SummaryPrintItem, nullptr);
  MenuDefineItem(" Filtry ", 2645, 'f', 0, SummaryFiltersItem, nullptr);
  w4select(desk);
  BrowseDefinition* browse = nullptr;
  if (allocate_browse(&browse, t, nullptr, list, menu) == 0) {
    browse->title = title;
    browse->printTitle = header;
    browse->printSubtitle = subtitle;
    browse->footer = header;
    browse->tabuColumns = g_summaryReport;
    browse->filter = SummaryFilter;
    zrob_browse(0, 0, 0);
    free_browse(&browse);
  }
  w4close(menu);
  // Freed after the browse, whose row filter and cells use these filters until it closes.
  FreeFilters(&g_summaryFilters);
  return 0;
}

int LedgerAccountSummary(int) {
  LedgerPlace place = NoteLedgerPlace();
  if (!FiltersAndEntries()) return Finish(place);
  static const char* const kGroupings[] = {" WYBIERZ        ", "1. BEZ GRUP     ", "2. GRUPA 1      ",
                                           "3. GRUPA 2      ", "4. GRUPA 1 i 2  ", nullptr};
  int chosen = get_menu_function(" WYBIERZ ", kGroupings, 1, -1, -1);
  if (chosen < 1) return Finish(place);
  // split is 1 when the question about ignoring the registers' accounts is left with Esc, and 0
  // for any other answer.
  int split = Pytanie(kIgnoreRegisters) == kKeyEsc;
  if (AccumulateLedgerByAccount(split) == 0) {
    char name[kPrivateTableNameSize] = "";
    int rc;
    {
      // The inner block ends the note's life before the browse opens.
      LedgerWaitNote note;
      rc = BuildAccountSummary(chosen - 1, name);
    }
    if (rc == 0) ShowAccountSummary();
    // Runs after a failed build too; name starts as an empty string for that case.
    DropAccountSummary(name);
  }
  return Finish(place);
}

int LedgerCharts(int) {
  LedgerPlace place = NoteLedgerPlace();
  if (!FiltersAndEntries()) return Finish(place);
  Environment* env = EnvCurrent();
  MenuKeyRoutine saved = env->menuKeyRoutine;
  // The menu key routine is off while the popup and the chart run. Every path below reaches the
  // line that puts it back, so do not add a return in between.
  env->menuKeyRoutine = nullptr;
  if (Recompute() && ChooseChartSeries() && MarkedChartSeries() > 0) {
    if (Chart* chart = init_wykres()) {
      int series = 0;
      for (const ChartItem& item : g_chart) {
        if (!Marked(item) || series >= 4) continue;
        ChartSeries& line = chart->series[series++];
        line.shown = 1;
        // Points into g_chart, which outlives the chart, so nothing has to be copied or freed.
        line.name = item.text;
        for (int month = 1; month <= 12; ++month) {
          // The month is the record number: record 3 fills values[2]. The first record that cannot
          // be reached ends the series, and its later months keep what init_wykres left there.
          if (d4go(LedgerTotalsBinding.table, month) != 0) break;
          line.values[month - 1] = f4double(BoundField(&LedgerTotalsBinding, item.field));
        }
      }
      rysuj_wykres(chart, LedgerWorkingYear(), 12, "zł"_cp);
      free_mem(&chart);
    }
  }
  env->menuKeyRoutine = saved;
  return Finish(place);
}
