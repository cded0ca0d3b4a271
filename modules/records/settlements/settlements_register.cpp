// The settlements register (see settlements_register.h).
#include "modules/records/settlements/settlements_register.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/contractors.h"
#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/lists/browse_search.h"
#include "common/lists/dialog_pages.h"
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
#include "env/screen/dialog/entry.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/envwin.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/records/shell/records_page.h"
#include "modules/records/shell/records_resources.h"

namespace {

const char* const kTitle = "ROZLICZENIA";
enum : int {
  kRightModify = 4151, kRightFilters = 4152, kRightDelete = 4153, kRightPrint = 4154, kRightSum = 4155,
  kRightTabulogram = 4156, kRightSearch = 4157,
};
// The summary page.
constexpr int kSummaryRows = 14, kSummaryWidth = 78;

DbfTable* Rows() { return SettlementsBinding.table; }
DbfField* R(const char* name) { return BoundField(&SettlementsBinding, name); }
// Gives the address of the bound pointer for column and control definitions, where R gives the
// field itself for reading and writing values.
DbfField** S(const char* name) { return BoundFieldSlot(&SettlementsBinding, name); }

// The code lists of the status, the kind and the source.
const CodeListEntry kStatusCodes[] = {{"1. Niezapłacony"_cp, 'N'}, {"2. Zapłacony"_cp, 'R'}, {nullptr, 0}};
// The letters hold only within their own field: 'N' is a receivable here but an unpaid document in
// kStatusCodes. The null text ends each list.
const CodeListEntry kKindCodes[] = {{"1. Należność"_cp, 'N'}, {"2. Zobowiązanie"_cp, 'Z'}, {nullptr, 0}};
// These values are numbers, not letters, in step with TYZ being read by f4int.
const CodeListEntry kSourceCodes[] = {{"1. Ewidencja sprzedaży"_cp, 1}, {"2. Ewidencja zakupów"_cp, 2},
                                      {"3. Księga"_cp, 3},              {"4. Ew. sprzedaży pomoc."_cp, 4},
                                      {"5. Import ze sprzedaży"_cp, 5}, {nullptr, 0}};

// The kind's text without its number, "" for another kind.
const char* KindText(char kind) {
  if (kind == 'N') return "Należność"_cp;
  if (kind == 'Z') return "Zobowiązanie"_cp;
  return "";
}
// The source's text as the panel shows it (" 6." for none).
std::string SourcePanelText(int source) {
  char text[40];
  if (source >= 1 && source <= 5) std::snprintf(text, sizeof text, "%d.%s", source, SettlementSourceName(source));
  else std::snprintf(text, sizeof text, "6.");
  return text;
}

// One run's working data, reached through g_screen by the menu routines, which get no pointer to
// it. The filters and subtitle are handed to the browse by address, so the object must outlive the
// list.
struct SettlementsScreen {
  FilterDefinition filters;
  FilterItem filterItems[9];
  char subtitle[512];
  SearchField search[5];
  SearchWindowHolder searchHolder{-1, 0};
  char searchDate[9], searchDocument[31], searchCode[21], searchName[31];
  int32_t printMenu = -1;
};
SettlementsScreen* g_screen = nullptr;

// Also true when there is no browse at all, so a caller that passes this test may use
// CurrentBrowse without a null check.
bool Empty() {
  BrowseDefinition* b = CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}
int Redraw(int32_t record) { return browse_call(0, record) == 0 ? 0 : -1; }

std::string TwoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ROUND(value, 2));
  return text;
}

// ---- the list and the panel ------------------------------------------------------------

void DueCell(ScrollCell* cell) {
  char text[16];
  // The amount still due is gross less paid, right-aligned in 11 places: 1230.00 with 1000.00 paid
  // shows 230.00. An overpaid row shows a negative amount.
  std::snprintf(text, sizeof text, "%11.2f", ROUND(f4double(R("KWO")) - f4double(R("ZAP")), 2));
  SetScrollCellText(cell, text, 11);
}

void PanelDisplay() {
  const char kind = f4char(R("TYP"));
  // The three texts are equally long, so each fully covers what the previous row left on the
  // panel.
  w4(0, 18, kind == 'N' ? "1. Należność   "_cp : kind == 'Z' ? "2. Zobowiązanie"_cp : "               ");
  // An empty source field is turned into 0, which SourcePanelText shows as "6.". The padding to 24
  // then wipes the rest of a longer earlier text.
  std::string source = SourcePanelText(FieldIsEmpty(R("TYZ")) ? 0 : f4int(R("TYZ")));
  source.resize(24, ' ');
  w4(2, 18, source.c_str());
}

// ---- the actions ----------------------------------------------------------------------------

int ModifyItem(int) {
  if (Empty()) return 0;
  // The change routine answers 0 whether or not it wrote, so the row is redrawn in either case.
  ChangeSettlementRow();
  return Redraw(d4recno(Rows()));
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_screen->filters);
  return Redraw(0);
}

int SearchItem(int) {
  RunSearchDialog(&g_screen->searchHolder);
  return 0;
}

int SumItem(int) {
  if (Empty()) return 0;
  FilterDefinition* f = &g_screen->filters;
  // Taken before the filter window and the summing, so that the list can return to the same row
  // afterwards.
  const int32_t current = d4recno(Rows());
  OpenFiltersWindow(f);
  // Without a stored filter nothing is summed; the list is just redrawn at its row.
  if (!f->stored) return Redraw(current);
  g_screen->subtitle[0] = 0;
  MakeFilterStatusString(f, g_screen->subtitle);
  SettlementSums sums;
  if (SumSettlements(f, &sums) == 0 && sums.rows > 0) {
    // The summary's heading reads the taxpayer's name through TaxpayerBinding, so the table must
    // be in use before the page is filled. If it can't be opened, no page is shown.
    TableUse taxpayer(&TaxpayerBinding, [] { return OpenTaxpayerTable(); });
    if (taxpayer.ok()) {
      RecordsPage page(kSummaryRows, kSummaryWidth, SettlementsSummaryPage);
      FillSettlementsSummary(sums, QuickStr(g_screen->subtitle, -1, kQsTrimRight), &page);
      PreviewRecordsPage(Rows(), "RSU", "Podsumowanie rozliczeń"_cp, page);
    }
  }
  AskResetFilter(f);
  return Redraw(current);
}

// The tabulogram's computed cells.
int SourceValue(TabuColumn*, TabuValue* value) { return DocumentSourceColumn(R("TYZ"), value); }
int KindValue(TabuColumn*, TabuValue* value) { return TabuTextValue(value, KindText(f4char(R("TYP"))), 12); }
int TownValue(TabuColumn*, TabuValue* value) {
  TabuTextValue(value, JoinFieldsWithBlank(R("KOP"), R("MIA")), 32);
  // The cell joins two fields and so has no single field to take a name from; it is given this
  // one.
  std::snprintf(value->fieldName, sizeof value->fieldName, "%s", "_KM");
  return 0;
}

int TabulogramItem(int) {
  if (Empty()) return 0;
  FilterDefinition* f = &g_screen->filters;
  OpenFiltersWindow(f);
  if (!f->stored) return Redraw(0);
  g_screen->subtitle[0] = 0;
  MakeFilterStatusString(f, g_screen->subtitle);
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = Rows();
  DbfTag* previous = d4tag_selected(t);
  // The printout runs in the order of tags[1], whatever column the user has sorted by; the earlier
  // order is put back after printing.
  d4tag_select(t, SettlementsBinding.tags[1]);
  b->printTitle = kTitle;
  b->printSubtitle = g_screen->subtitle;
  browse_drukuj(0);
  // The browse must not keep pointing at the screen's subtitle buffer once the printout is done.
  b->printSubtitle = nullptr;
  d4tag_select(t, previous);
  AskResetFilter(f);
  return Redraw(0);
}

int Keys(int key) { return hot_keys(key, 27, 0, 27, 0, 27, 0, R("INF")); }

// The change window's date: valid and not blank.
int ValidPaymentDate(EntryField* field) { return test_daty_niepustej(field); }

}  // namespace

// Adds up gross and paid amounts by kind under a table lock, then restores the order and position.
// The sums are cleared first, so they are zero when -1 reports a table that is not open or a lock
// not obtained. Null filters take in each row that is not deleted.
int SumSettlements(FilterDefinition* filters, SettlementSums* sums) {
  *sums = SettlementSums{};
  DbfTable* t = Rows();
  if (!t) return -1;
  if (set_lock(t, -1) != 0) return -1;
  const int32_t saved = d4recno(t);
  DbfTag* tag = d4tag_selected(t);
  // With no tag selected the walk follows record numbers, independent of the order the list is
  // shown in.
  d4tag_select(t, nullptr);
  for (int rc = d4top(t); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (d4deleted(t) || (filters && FilterFunction(filters) != 45)) continue;
    const double gross = f4double(R("KWO")), paid = f4double(R("ZAP"));
    switch (f4char(R("TYP"))) {
      case 'N':
        sums->receivable += gross;
        sums->receivablePaid += paid;
        break;
      case 'Z':
        sums->payable += gross;
        sums->payablePaid += paid;
        break;
      // This continue belongs to the for loop, not the switch, so a row of another kind is left
      // out of the row count as well as the sums.
      default: continue;
    }
    ++sums->rows;
  }
  d4tag_select(t, tag);
  // The saved number may be below 1 or past the last record when the table stood on no row; then
  // the position is left alone.
  if (saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
  d4unlock(t);
  return 0;
}

// Needs the taxpayer table open for the heading; a name field that is not bound just leaves its
// line unfilled.
void FillSettlementsSummary(const SettlementSums& s, const std::string& description, RecordsPage* page) {
  DbfField* na1 = BoundField(&TaxpayerBinding, "NA1");
  DbfField* na2 = BoundField(&TaxpayerBinding, "NA2");
  if (na1) page->Value(2, 0, FldQStr(na1, kQsTrimRight));
  if (na2) page->Value(3, 0, FldQStr(na2, kQsTrimRight));
  page->Value(5, 0, description);
  struct Line {
    int row;
    double gross, paid;
  };
  // One printed line for receivables and one for payables: gross, paid and the difference. Gross
  // 500.00 with 120.50 paid prints 379.50 in the last column.
  for (const Line& l : {Line{10, s.receivable, s.receivablePaid}, Line{12, s.payable, s.payablePaid}}) {
    page->Value(l.row, 25, TwoDecimals(l.gross));
    page->Value(l.row, 44, TwoDecimals(l.paid));
    page->Value(l.row, 63, TwoDecimals(l.gross - l.paid));
  }
}

// Lets the user change only the payment date and the title of the current row. The lock is taken
// before the row is read and held until it is written or read again, so the values shown are the
// ones being replaced. The result is 0 in each case and doesn't tell whether anything was stored.
int ChangeSettlementRow() {
  DbfTable* t = Rows();
  if (!t || set_lock(t, -1) != 0) return 0;
  const int32_t rec = d4recno(t);
  d4go(t, rec);  // the row as it stands under the lock
  char date[9], title[71];
  // Editing works on copies, because the field's bytes carry no ending null and must stay
  // untouched until F2 is pressed.
  std::memcpy(date, f4ptr(R("DAP")), 8);
  date[8] = 0;
  // Padded or cut to exactly 70 characters, the length written back by f4assign_n.
  std::snprintf(title, sizeof title, "%-70.70s", std::string(f4ptr(R("TYT")), f4len(R("TYT"))).c_str());
  const int remembered = w4select(-1);
  const int window = DefineBroAppeWindow(10, 0, 6, 80, kTitle, 0, nullptr, 0);
  bool written = false;
  if (window >= 0) {
    w4activate(window);
    int row = 0;
    for (const std::string& line : DialogPageLines(SettlementChangeText, 6, 256)) w4(row++, 0, line.c_str());
    add_help_line();
    set_fun_help("F2", "Zapisz", 1);
    for (;;) {
      g4date(1, 18, date);
      g4picture("DD-MM/YY");
      g4valid(ValidPaymentDate);
      g4(3, 7, title);
      const int key = g4read();
      // Only F2 stores; leaving the entry with another key drops what was typed.
      if (key != kKeyF2) break;
      f4assign(R("DAP"), date);
      f4assign_n(R("TYT"), title, 70);
      set_pass_inf(1, R("INF"));
      // A row counts as written only if the flush succeeds too; otherwise the branch below reads
      // it again.
      written = d4write(t, rec) == 0 && d4flush(t) == 0;
      break;
    }
    remove_fun_help("F2");
    remove_help_line();
    w4deactivate(window);
    w4close(window);
  }
  w4select(remembered);
  if (!written) {
    // Nothing typed reaches the row: it is read again as stored.
    t->recordChanged = 0;
    // The changed mark has to be cleared before this call, since going to a record first writes
    // out a changed buffer.
    d4go(t, rec);
  }
  d4unlock(t);
  return 0;
}

// Opens the settlements and contractors tables, runs the list over them and closes both. It
// answers 0 even when a table can't be opened, in which case no list appears.
int SettlementsRegister() {
  if (OpenSettlementsTable(0) != 0) return 0;
  if (OpenContractorsTable(0) != 0) {
    d4close(SettlementsBinding.table);
    SettlementsBinding.table = nullptr;
    return 0;
  }
  DbfTable* t = Rows();
  // The empty parentheses zero the text buffers and apply the -1 defaults. If memory runs out, the
  // list is skipped but the tables are still closed below.
  SettlementsScreen* screen = new (std::nothrow) SettlementsScreen();
  SettlementsScreen* previous = g_screen;
  if (screen) {
    g_screen = screen;
    SettlementsScreen& s = *screen;
    // The definitions that follow name no target, so this call must come first to say which array
    // they fill. That array needs a place for each: here nine for eight filters.
    ResetFiltersDefinition(&s.filters, s.filterItems, sizeof s.filterItems);
    DefineFilter(R("ROL"), "status dokumentu....", " status:", kFilterCodeList, 0, kStatusCodes);
    DefineFilter(R("TYP"), "typ zapisu..........", " typ:", kFilterCodeList, 0, kKindCodes);
    DefineFilter(R("DAW"), "data wystawienia od.", " data wyst. od:", kFilterDate, 0);
    DefineFilter(R("DAW"), "                 do.", " data wyst. do:", kFilterDate, kFilterUpperBound);
    DefineFilter(R("DAP"), "termin płatności od."_cp, " term. płat. od:"_cp, kFilterDate, 0);
    DefineFilter(R("DAP"), "                 do.", " term. płat. do:"_cp, kFilterDate, kFilterUpperBound);
    DefineFilter(R("TYZ"), "źródło dokumentu...."_cp, " źródło:"_cp, kFilterCodeList, 0, kSourceCodes);
    DefineFilter(R("KOD"), "kod kontrahenta.....", " kod kontr:", kFilterText, kFilterUpper, 0,
                 ContractorCodeFilterKey, 0L, nullptr);

    BeginSearchFieldList(s.search, sizeof s.search);
    // The date is searched through an index tag and has no field given; the other three give a
    // field and no tag.
    AddSearchField("data wystawienia", nullptr, SettlementsBinding.tags[1], s.searchDate, sizeof s.searchDate,
                   kSearchDate);
    AddSearchField("nr dokumentu", R("DOK"), nullptr, s.searchDocument, sizeof s.searchDocument, kSearchText);
    AddSearchField("kod kontrahenta", R("KOD"), nullptr, s.searchCode, sizeof s.searchCode, kSearchText);
    AddSearchField("nazwa", R("NA1"), nullptr, s.searchName, sizeof s.searchName, kSearchText);

    ScrollColumn columns[6];
    ResetScrollDefinition(columns, sizeof columns);
    DefineScrollColumn(S("DAW"), 0, "data")->tag = &SettlementsBinding.tags[1];
    DefineScrollColumn(S("DOK"), 0, "nr dokumentu")->tag = &SettlementsBinding.tags[2];
    // The amount due is computed from two fields, so the column has no field of its own. DueCell
    // draws it, and the width must match the 11 characters written there.
    if (ScrollColumn* c = DefineScrollColumn(nullptr, 0, "kwota")) {
      c->cell = DueCell;
      c->width = 11;
    }
    DefineScrollColumn(S("KOD"), 0, "kod kontrahenta")->tag = &SettlementsBinding.tags[3];

    TextCtrlDefinition texts[10];
    ResetTextCtrlDefinition(texts, sizeof texts);
    DefineTextCtrl(1, 18, S("KWO"), 0);
    DefineTextCtrl(1, 62, S("ZAP"), 0);
    DefineTextCtrl(3, 18, S("DAP"), 0);
    DefineTextCtrl(4, 7, S("TYT"), 0);
    DefineTextCtrl(6, 7, S("NA1"), 0);
    DefineTextCtrl(7, 7, S("NA2"), 0);

    TabuColumn tabu[14];
    ResetTabuDefinition(tabu, sizeof tabu);
    DefineTabuColumn("data", "wyst.", S("DAW"), kTabuChosen, 1);
    DefineTabuColumn("termin", "płat."_cp, S("DAP"), kTabuChosen, 1);
    if (TabuColumn* c = DefineTabuColumn("źródło dokumentu"_cp, nullptr, nullptr, kTabuChosen, 2))
      c->value = SourceValue;
    DefineTabuColumn("nr dokumentu", nullptr, S("DOK"), kTabuChosen, 2);
    if (TabuColumn* c = DefineTabuColumn("typ", nullptr, nullptr, kTabuChosen, 3)) c->value = KindValue;
    DefineTabuColumn("brutto", nullptr, S("KWO"), kTabuChosen | kTabuSummed, 4);
    DefineTabuColumn("zapłacono"_cp, nullptr, S("ZAP"), kTabuChosen | kTabuSummed, 4);
    DefineTabuColumn("kod", nullptr, S("KOD"), kTabuChosen, 5);
    DefineTabuColumn("nazwa", nullptr, S("NA1"), kTabuChosen, 6);
    DefineTabuColumn("nazwa cd", nullptr, S("NA2"), kTabuChosen, 6);
    if (TabuColumn* c = DefineTabuColumn("miasto", nullptr, nullptr, kTabuChosen, 7)) c->value = TownValue;
    DefineTabuColumn("ulica", nullptr, S("ULI"), kTabuChosen, 7);

    const int desk = w4select(-1);
    // Built ahead of the main menu, whose print item takes this window's number by address.
    s.printMenu = BuildListMenu({{" Suma ", kRightSum, 's', 0, SumItem},
                                 {" Tabulogram ", kRightTabulogram, 't', 0, TabulogramItem}});
    const int menu = DefineMenuWindow();
    // Menu items are added to the selected window, so the new menu is selected for the definitions
    // and the earlier window afterwards.
    w4select(menu);
    MenuDefineItem(" Modyfikuj ", kRightModify, 'm', 0, ModifyItem, nullptr);
    MenuDefineItem(" Filtry ", kRightFilters, 'f', 0, FiltersItem, nullptr);
    MenuDefineItem(" Usuń "_cp, kRightDelete, 'u', 1, browse_skasuj, nullptr);
    MenuDefineItem(" Drukuj ", kRightPrint, 'r', -1, nullptr, &s.printMenu);
    MenuDefineItem(" Szukaj ", kRightSearch, 's', 0, SearchItem, nullptr);
    w4select(desk);

    ListScreen list{t, SettlementsBinding.tags[1], kTitle, columns, nullptr, texts, tabu, SettlementsPanel, 8 + 2,
                    8, R("INF"), Keys, nullptr, nullptr, 0,
                    [](BrowseDefinition* b) {
                      // The lambda captures nothing and finds the filters through g_screen, which
                      // therefore has to be set before RunListScreen.
                      b->filter = FilterRoutine;
                      b->filterValue = reinterpret_cast<intptr_t>(&g_screen->filters);
                      b->recordDisplay = PanelDisplay;
                    }};
    RunListScreen(list, menu);
    // The order matters: the submenu number and the filters lie inside the screen object, so both
    // are released before it is deleted, and g_screen is turned back before its target disappears.
    w4close(s.printMenu);
    FreeFilters(&s.filters);
    g_screen = previous;
    delete screen;
  }
  if (ContractorsBinding.table) d4close(ContractorsBinding.table);
  ContractorsBinding.table = nullptr;
  if (SettlementsBinding.table) d4close(SettlementsBinding.table);
  SettlementsBinding.table = nullptr;
  return 0;
}
