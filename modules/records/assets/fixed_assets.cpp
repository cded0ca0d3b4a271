// The fixed-assets register (see fixed_assets.h).
#include "modules/records/assets/fixed_assets.h"

#include <cstdio>
#include <cstring>

#include "common/fields.h"
#include "common/identifiers.h"
#include "common/lists/list_screen.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/assets/depreciation.h"
#include "modules/records/rates/rate_list.h"
#include "modules/records/shell/records_resources.h"

namespace {

// Runs the register's list screen and supplies its entry checks, menu actions, F7 key and print
// columns. FixedAssetsBrowse fills the definition arrays on its own stack, hands them to
// RunListScreen and reports afterwards whether a posting failed. The callbacks have no parameter
// for the screen's state, so they reach it through g_screen, which is set before the list runs and
// put back after it. Posting goes to PostMonthDepreciation, and printing renumbers the filtered
// assets first.
constexpr unsigned kMsgTitle = 119;        // "Środki trwałe oraz wartości niematerialne i prawne za %d"
constexpr unsigned kMsgBadYear = 20125;    // "Nielegalny rok !"

// One right for each menu action; Keys hands those for adding, changing and deleting to ListKeys
// as well, so menu and keyboard ask for the same ones.
enum : int {
  kRightAdd = 5910, kRightPost = 5920, kRightModify = 5930, kRightFilters = 5931, kRightDelete = 5940,
  kRightPrint = 5950,
};

DbfTable* Assets() { return FixedAssetsBinding.table; }
DbfField* A(const char* name) { return BoundField(&FixedAssetsBinding, name); }
// Gives the address of the field pointer, which the column, edit, text and print definitions take;
// A gives the field itself.
DbfField** S(const char* name) { return BoundFieldSlot(&FixedAssetsBinding, name); }

// The active-mark filter: T keeps the depreciated assets ('A'), N the
// others.
const CodeListEntry kActiveChoice[] = {{"T. tak", 'A'}, {"N. nie", 'N'}, {nullptr, 0}};

// What the screen keeps while it runs.
struct AssetsScreen {
  FilterDefinition filters;
  FilterItem filterItems[4];
  char title[128];
  char subtitle[256];
  // Set by PostItem and turned into the result of FixedAssetsBrowse once the list has closed.
  int failed;
};
// Points to a local of FixedAssetsBrowse and is null while no such screen runs. RenumberAssets
// allows for null; the menu actions do not, so they may run only from the list.
AssetsScreen* g_screen = nullptr;

// ---- the entry checks --------------------------------------------------------------------

// A valid, non-blank date whose year is not after the working year.
int ValidAcquisitionDate(EntryField* field) {
  // The blank and validity test comes first, so the year is taken only from a real date. With
  // working year 2024 a date in 2023 passes and one in 2025 raises the alarm.
  if (test_daty_niepustej(field) != 0) return -1;
  if (date4year(static_cast<const char*>(field->data)) <= EnvCurrent()->workingYear) return 0;
  Alarm(MSGID(kMsgBadYear));
  return -1;
}

int ValidNotNegative(EntryField* field) { return valid_wart_nieujemna(field); }

// The annual amount and the monthly instalment from the base and the rate.
int ValidBase(EntryField* field) {
  // Hangs on WPZ, which is entered after STA, so the rate is already there. Each pass overwrites
  // RSO and RMO, even if they were typed by hand. A yearly 2000.00 gives 166.67 a month; twelve of
  // these make 2000.04, and the depreciation run cuts the final instalment to the remaining value.
  if (ValidNotNegative(field) != 0) return -1;
  const double yearly = ROUND(ProcentKwoty(A("WPZ"), A("STA")), 2);
  f4assign_double(A("RSO"), yearly);
  f4assign_double(A("RMO"), ROUND(yearly / 12, 2));
  RedrawInputFields();
  return 0;
}

// The monthly instalment from the annual amount.
int ValidYearly(EntryField* field) {
  // RMO comes after RSO in the entry order, so the proposed instalment can still be changed by
  // hand.
  if (ValidNotNegative(field) != 0) return -1;
  f4assign_double(A("RMO"), ROUND(f4double(A("RSO")) / 12, 2));
  RedrawInputFields();
  return 0;
}

int PrepareAsset() {
  // AKT has no place in the entry form, and an asset whose mark is not 'A' gets no write-off.
  f4assign(A("AKT"), "A");
  return 0;
}

// ---- the actions -------------------------------------------------------------------------

bool Empty() {
  // Also true when no browse is current, so callers simply stop on it.
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}

int PostItem(int) {
  // Month 0 lets the posting choose the month of the ledger's latest entry.
  const int rc = PostMonthDepreciation(EnvCurrent()->workingYear, 0);
  // Comes before the test of `rc`, because even a failed posting may have moved the table to
  // another record.
  browse_call(0, 0);
  if (rc != 0) {
    g_screen->failed = 1;
    return -1;
  }
  return 0;
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_screen->filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int PrintItem(int) {
  if (Empty()) return 0;
  FilterDefinition* f = &g_screen->filters;
  OpenFiltersWindow(f);
  // Nothing is renumbered or printed unless the filter window left the filter stored; the list is
  // only shown again.
  if (!f->stored) return browse_call(0, 0) == 0 ? 0 : -1;
  // LPO is the first printed column, so the numbers must be renewed for the filter just chosen.
  if (RenumberAssets() == 0) {
    BrowseDefinition* b = CurrentBrowse();
    g_screen->subtitle[0] = 0;
    MakeFilterStatusString(f, g_screen->subtitle);
    b->printSubtitle = g_screen->subtitle;
    b->printTitle = g_screen->title;
    browse_drukuj(0);
    // The subtitle belongs to this printout only; its buffer lives in the screen state, which ends
    // with FixedAssetsBrowse.
    b->printSubtitle = nullptr;
  }
  AskResetFilter(f);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// F7: the active mark of the current asset between 'A' and 'N' (anything
// else becomes 'A').
void SwitchActive() {
  DbfTable* t = Assets();
  const int32_t current = d4recno(t);
  if (go_and_lock(t, current) != 0) return;
  // The mark is read only once the record is locked, so the switch starts from the value held
  // under the lock.
  f4assign(A("AKT"), f4char(A("AKT")) == 'A' ? "N" : "A");
  write_and_unlock(t);
  browse_call(0, current);
}

int Keys(int key) {
  if (key == kKeyF7) {
    if (!Empty()) SwitchActive();
    // F7 counts as handled even on an empty list and never reaches ListKeys.
    return 1;
  }
  return ListKeys(key, kRightAdd, kRightModify, kRightDelete, A("INF"));
}

// ---- the tabulogram ----------------------------------------------------------------------

struct TabuRow {
  // `name` and `second` are the two heading lines; `amount` makes the column a summed one.
  const char* name;
  const char* second;
  const char* field;
  bool amount;
};
// The order here is the order of the printed columns.
const TabuRow kTabu[] = {
    {"lp", nullptr, "LPO", false},
    {"nazwa", nullptr, "NAZ", false},
    {"symbol", "KŚT"_cp, "KST", false},
    {"wartość"_cp, "począt."_cp, "WAP", true},
    {"wartość"_cp, "począt. zakt."_cp, "WPZ", true},
    {"dotych.", "wart. umorz."_cp, "DWU", true},
    {"data nabycia", nullptr, "DAN", false},
    {"data przek.", "do użytkow."_cp, "DPU", false},
    {"wartość"_cp, "umorz.zakt.", "WUZ", true},
    {"stopa", nullptr, "STA", false},
    {"roczna kwota", "odpisów"_cp, "RSO", true},
    {"odpisy", "miesięcznie"_cp, "RMO", true},
    {"akt. wartość"_cp, "odpisów"_cp, "AWO", true},
    {"numer", "dokum.", "NRD", false},
    {"uwagi", nullptr, "UW1", false},
    {"uwagi", nullptr, "UW2", false},
    {"data likwid.", nullptr, "DLI", false},
    {"przyczyna likwid.", nullptr, "PLI", false},
    {"numer", "inwent.", "NRI", false},
    {"wartość"_cp, "ulepsz.", "WUL", false},
};

}  // namespace

int RenumberAssets() {
  DbfTable* t = Assets();
  if (!t) return -1;
  DbfTag* previous = d4tag_selected(t);
  d4tag_select(t, FixedAssetsBinding.tags[0]);
  int number = 0, rc = 0;
  for (int r = d4top(t); r == 0 && !d4eof(t); r = d4skip(t, 1)) {
    // A record left out keeps its old LPO and uses up no number: if the first and third of three
    // are kept, they become 1 and 2.
    if (g_screen && FilterFunction(&g_screen->filters) != 45) continue;
    f4assign_long(A("LPO"), ++number);
    // Only LPO changes, not the acquisition date that orders the tag, so writing does not disturb
    // the walk.
    if (d4write(t, d4recno(t)) != 0) {
      rc = -1;
      break;
    }
  }
  if (rc == 0 && d4flush(t) != 0) rc = -1;
  // Reached after a failed write too, so the caller always gets its tag back.
  d4tag_select(t, previous);
  return rc;
}

int FixedAssetsBrowse() {
  DbfTable* t = Assets();
  if (!t) return 0;
  AssetsScreen screen{};
  // Kept so that the pointer returns to its earlier value when this screen ends.
  AssetsScreen* previous = g_screen;
  g_screen = &screen;
  std::snprintf(screen.title, sizeof screen.title, EnvFindString(MSGID(kMsgTitle)), EnvCurrent()->workingYear);
  // The Define calls name no target array, so each group must directly follow the reset of its own
  // array.
  ResetFiltersDefinition(&screen.filters, screen.filterItems, sizeof screen.filterItems);
  DefineFilter(A("AKT"), "czy aktywny T/N", " aktywny ?:", kFilterCodeList, 0, kActiveChoice);
  // The same field is defined twice, once as the lower and once as the upper end of a date range.
  DefineFilter(A("DAN"), "data nabycia OD", "data nabycia OD:", kFilterDate, 0);
  DefineFilter(A("DAN"), "data nabycia DO", "data nabycia DO:", kFilterDate, kFilterUpperBound);

  // Five columns are defined in six entries. The edit, text, tabulogram and filter arrays likewise
  // keep one entry beyond those defined; enlarge them when adding one.
  ScrollColumn columns[6];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(S("AKT"), 0, "S");
  DefineScrollColumn(S("DAN"), 0, "data nabycia")->tag = &FixedAssetsBinding.tags[0];
  DefineScrollColumn(S("DPU"), 0, "data przek.");
  DefineScrollColumn(S("NAZ"), 0, "nazwa");
  DefineScrollColumn(S("STA"), 0, "stopa");

  // The panel's fields: entered in this order, shown at the same places.
  struct Place {
    int row, col;
    const char* field;
    EntryValidRoutine valid;
    const char* picture;
  };
  // The order matters beyond the layout: STA before WPZ, WPZ before RSO and RSO before RMO, as the
  // checks compute later fields from earlier ones.
  const Place places[] = {
      {0, 18, "DAN", ValidAcquisitionDate, "DD-MM/YY"},
      {0, 35, "NRD", nullptr, nullptr},
      {1, 18, "DPU", test_daty_niepustej, "DD-MM/YY"},
      {1, 35, "NRI", nullptr, nullptr},
      {2, 18, "DAP", ValidAcquisitionDate, "DD-MM/YY"},
      {3, 7, "NAZ", valid_empty_get, nullptr},
      {4, 18, "KST", nullptr, nullptr},
      {5, 34, "WAP", ValidNotNegative, nullptr},
      {5, 68, "STA", ValidNotNegative, nullptr},
      {6, 34, "WPZ", ValidBase, nullptr},
      {7, 34, "DWU", ValidNotNegative, nullptr},
      {8, 34, "WUZ", ValidNotNegative, nullptr},
      {9, 34, "RSO", ValidYearly, nullptr},
      {10, 34, "RMO", ValidNotNegative, nullptr},
      {11, 34, "AWO", nullptr, nullptr},
      {12, 20, "DLI", test_daty, "DD-MM/YY"},
      {13, 10, "PLI", nullptr, nullptr},
      {14, 20, "WUL", nullptr, nullptr},
      {15, 7, "UW1", nullptr, nullptr},
      {16, 7, "UW2", nullptr, nullptr},
  };
  constexpr int kPlaces = sizeof places / sizeof places[0];
  EditCtrlDefinition edits[kPlaces + 1];
  ResetEditCtrlDefinition(edits, sizeof edits);
  TextCtrlDefinition texts[kPlaces + 1];
  ResetTextCtrlDefinition(texts, sizeof texts);
  for (const Place& p : places) {
    EditCtrlDefinition* e = DefineEditCtrl(p.row, p.col, S(p.field), kEditField);
    e->valid = p.valid;
    e->picture = p.picture;
    DefineTextCtrl(p.row, p.col, S(p.field), 0);
  }

  TabuColumn tabu[sizeof kTabu / sizeof kTabu[0] + 1];
  ResetTabuDefinition(tabu, sizeof tabu);
  int group = 0;
  // Each column gets a group number of its own, from 1 to 20.
  for (const TabuRow& c : kTabu)
    DefineTabuColumn(c.name, c.second, S(c.field), c.amount ? kTabuChosen | kTabuSummed : kTabuChosen, ++group);

  // Drukuj answers to 'r' because 'd' already belongs to Dopisz.
  const int menu = BuildListMenu({{" Dopisz ", kRightAdd, 'd', 0, browse_dopisz},
                                  {" Księguj "_cp, kRightPost, 'k', 0, PostItem},
                                  {" Modyfikuj ", kRightModify, 'm', 0, browse_modyfikuj},
                                  {" Filtry ", kRightFilters, 'f', 0, FiltersItem},
                                  {" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj},
                                  {" Drukuj ", kRightPrint, 'r', 0, PrintItem}});
  // The list refers to arrays and a title that are locals here, so it must not outlive this call.
  // The setup lambda captures nothing and finds the filters through g_screen.
  ListScreen list{t, FixedAssetsBinding.tags[0], screen.title, columns, edits, texts, tabu, FixedAssetsPage,
                  17 + 2, 17, A("INF"), Keys, PrepareAsset, nullptr, -1,
                  [](BrowseDefinition* b) {
                    b->filter = FilterRoutine;
                    b->filterValue = reinterpret_cast<intptr_t>(&g_screen->filters);
                    set_fun_help("F7", "Status", 6);
                  }};
  RunListScreen(list, menu);
  // Undoes the set_fun_help of the setup lambda, so the F7 hint does not stay on after the list.
  remove_fun_help("F7");
  // Must come while `screen` still exists, since the filter definition and its items are part of
  // it.
  FreeFilters(&screen.filters);
  const int failed = screen.failed;
  g_screen = previous;
  return failed ? -1 : 0;
}
