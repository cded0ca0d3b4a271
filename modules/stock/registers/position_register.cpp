// The position registers (see position_register.h).
#include "modules/stock/registers/position_register.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/docprint/totals_page.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/goods/catalogue_helpers.h"
#include "common/goods/goods_record.h"
#include "common/goods/goods_turnover.h"
#include "common/lists/positions_search.h"
#include "common/table_locks.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "common/vat/vat_kinds.h"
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
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"
#include "env/screen/browse/filters.h"
#include "env/screen/msgbox.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/stock/documents/positions_window.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_positions.h"
#include "modules/stock/documents/stock_register.h"

namespace {

enum : unsigned {
  kMsgTotalsDiffer = 20131,    // "Nie zgadza się podsumowanie dokumentu z sumą pozycji !"
  kMsgGoOn = 50006,            // "Czy kontynuować ?"
  kMsgDocumentsWrong = 20004,  // "Błąd dokumentów !"
  kMsgAskCheck = 20052,        // "Czy sumować kontrolując stan rejestru dokumentów?"
  kMsgEnterCode = 20185,       // "Wprowadź kod !"
  kMsgUnknownGoods = 20127,    // " Niezdefiniowany kod towaru !"
};
constexpr int kViewRows = 11;
const char* const kSumsTitle = "Sumy rejestru przesunięć."_cp;

// Everything one open register needs, kept on the stack of PositionRegister. The browse, the menus
// and the filters hold pointers into it, so it must not move or end before they are freed.
struct RegisterState {
  const StockTwin* twin;
  char title[96];
  ScrollColumn columns[6];
  TextCtrlDefinition view[16];
  TabuColumn tabu[16];
  FilterDefinition filters;
  FilterItem filterItems[6];
  // Null until DefineFilters has run, and they stay null in the state DocumentSums makes for
  // itself; code reachable outside a register tests them first.
  FilterItem *from = nullptr, *to = nullptr, *code = nullptr, *contractor = nullptr;
  bool relation = false;  // the position's document is read for every row
  char subtitle[256];
  int32_t menu = -1, searchMenu = -1, nameMenu = -1, printMenu = -1;
};
// The callbacks get no context argument and find their register here. PositionRegister and
// DocumentSums save the outer value and put it back, so one may run inside the other.
RegisterState* g_r = nullptr;

// This and the helpers below work only while g_r is set; they do not test it.
const StockTwin& Twin() { return *g_r->twin; }
DbfTable* Positions() { return PositionTable(Twin()); }
DbfTable* Documents() { return DocumentTable(Twin()); }
DbfField* P(const char* name) { return PositionField(Twin(), name); }
// Gives the place of the field pointer in the binding, which the column and view definitions take,
// where P gives the field itself.
DbfField** PS(const char* name) { return BoundFieldSlot(Twin().positions, name); }
std::string Text(DbfField* f) { return TrimFldsToQStr_(f, nullptr); }
int Year() { return EnvCurrent()->workingYear; }

// The current position's document into the header buffer (blank when it
// is not there): 0 found, 1 not found, -1 an engine error.
int ReadDocument() {
  // Moves the documents table and leaves it on the order by record number, so a caller that needs
  // another order or record must restore it.
  DbfTable* d = Documents();
  const long rek = f4long(P("REK"));
  d4tag_select(d, Twin().documents->tags[kDocumentsByRec]);
  char key[16];
  // The index key is the number right-aligned in seven places: 42 is sought as five blanks and
  // "42".
  std::snprintf(key, sizeof key, "%7ld", rek);
  const int rc = d4seek(d, key);
  if (rc < 0) return -1;
  if (rc == 0 && f4long(DocumentField(Twin(), "REC")) == rek) return 0;
  // With the buffer blank, the document's REC reads as 0, which SumFilteredPositions uses to
  // recognise a position without a document. The changed flag is cleared so that the blanks are
  // not written back as an edit.
  d4blank(d);
  d->recordChanged = 0;
  return 1;
}

int CodePatternRule(DbfField* field, const char* pattern, int, DbfTable*) {
  // 45 accepts the row and 40 rejects it; the loops over the filtered positions compare with 45.
  return PositionCodeMatches(field, pattern) ? 45 : 40;
}

// The row filter: the document read when it is wanted, then the items.
int PositionFilter(intptr_t) {
  // The contractor item tests a field of the document, so the document must be in the buffer
  // before the items are evaluated. Without that item or `relation` the seek for each row is
  // spared.
  if ((g_r->relation || (g_r->contractor && g_r->contractor->active)) && ReadDocument() < 0) return -1;
  return FilterFunction(&g_r->filters);
}

// The goods code of the filter: a pattern with '*' or '?' as it stands,
// an exact code only when the goods register knows it (its name shown).
int FilterCodeValid(EntryField* field) {
  std::string code = field && field->data ? static_cast<const char*>(field->data) : "";
  code.erase(code.find_last_not_of(' ') + 1);
  if (code.empty()) {
    Uwaga(MSGID(kMsgEnterCode));
    return -1;
  }
  FilterItem* item = g_r ? g_r->code : nullptr;
  // The name beside the field is cleared first, so a rejected code or a pattern does not keep the
  // name of the goods entered before.
  ShowFilterSecondText(item, nullptr);
  if (code.find_first_of("*?") != std::string::npos) return 0;
  // The lambda captures nothing, so that it can pass as a plain function pointer; the filter item
  // reaches it through the last argument.
  return goods::CheckGoodsCode(
      code.c_str(), [](DbfField* name, void* shown) { ShowFilterSecondText(static_cast<FilterItem*>(shown), name); },
      item);
}

// The contractor code of the filter: a known contractor, its name shown.
int FilterContractorValid(EntryField* field) {
  FilterItem* item = g_r ? g_r->contractor : nullptr;
  ShowFilterSecondText(item, nullptr);
  if (ContractorCodeValid(field) != 0) return -1;
  std::string code(static_cast<const char*>(field->data));
  code.erase(code.find_last_not_of(' ') + 1);
  // The code has already been accepted above, so a contractors table that does not open costs only
  // the name on the screen.
  if (OpenContractorsTable(0) != 0) return 0;
  if (SeekContractorByCode(code.c_str()) == 0) ShowFilterSecondText(item, d4field(ContractorsBinding.table, "NA1"));
  d4close(ContractorsBinding.table);
  // The table is opened for this one look-up, and the binding is cleared with it so that no
  // pointer to the closed table remains.
  ContractorsBinding.table = nullptr;
  return 0;
}

constexpr int kGoodsNameWidth = 40, kContractorNameWidth = 60;

// Five of the six items are defined. The two date items test the same field; the upper-bound flag
// makes the second one the end of the period.
void DefineFilters(RegisterState* s) {
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  s->from = DefineFilter(P("DAT"), "od dnia........", " od:", kFilterDate, 0);
  s->to = DefineFilter(P("DAT"), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  s->code = DefineFilter(P("KOT"), "kod towaru.....", " kod tow:", kFilterText, kFilterUpper, kGoodsNameWidth,
                         GoodsCodeKey, 5L, FilterCodeValid);
  // Replaces the comparison of this item with the pattern rule, which is how '*' and '?' get their
  // meaning in the filter.
  if (s->code) s->code->test.text = CodePatternRule;
  // The only item on a field of the documents table rather than the positions; PositionFilter
  // reads the document when it is active.
  s->contractor = DefineFilter(DocumentField(*s->twin, "KOO"), "kod kontrahenta", " kod kontr:", kFilterText,
                               kFilterUpper, kContractorNameWidth, ContractorCodeKey, 7L, FilterContractorValid);
  DefineFilter(P("VAT"), "stawka VAT.....", " VAT:", kFilterChoice, 0, VatRateKindList());
}

void DefineColumns(RegisterState* s) {
  ResetScrollDefinition(s->columns, sizeof s->columns);
  DefineScrollColumn(PS("DAT"), 0, "data");
  DefineScrollColumn(PS("NUM"), 0, "numer");
  if (ScrollColumn* c = DefineScrollColumn(PS("NA1"), 0, "nazwa")) c->width = 30;
  DefineScrollColumn(PS("WAN"), 0, "netto");
  DefineScrollColumn(PS("VAS"), 0, "[%]");
  ResetTextCtrlDefinition(s->view, sizeof s->view);
  static const char* const kNames[] = {"KOT", "NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  for (int i = 0; i < 7; ++i) DefineTextCtrl(i, 15, PS(kNames[i]), 0);
  DefineTextCtrl(7, 15, PS("ILO"), 0);
  DefineTextCtrl(8, 15, PS("VAT"), 0)->display = ShowPositionVatKind;
  DefineTextCtrl(9, 15, PS("CEN"), 0);
  DefineTextCtrl(10, 15, PS("WAV"), 0);
  DefineTextCtrl(7, 55, PS("WAN"), 0);
  DefineTextCtrl(8, 55, PS("WAB"), 0);
  // The definitions below fill all sixteen entries of the array, so a further column needs a
  // larger one.
  ResetTabuDefinition(s->tabu, sizeof s->tabu);
  DefineTabuColumn("numer dokumentu", nullptr, PS("NUM"), 0, 1);
  DefineTabuColumn("data", nullptr, PS("DAT"), 0, 1);
  static const char* const kLines[] = {"NA1", "NA2", "NA3", "NA4", "NA5", "NA6"};
  // The last argument puts two name lines side by side: i from 0 to 5 gives 2, 2, 3, 3, 4, 4.
  for (int i = 0; i < 6; ++i) DefineTabuColumn("nazwa towaru", nullptr, PS(kLines[i]), 0, 2 + i / 2);
  DefineTabuColumn("j.m", nullptr, PS("JED"), 0, 5);
  DefineTabuColumn("ilość towaru"_cp, nullptr, PS("ILO"), 0, 5);
  DefineTabuColumn("cena netto", nullptr, PS("CEN"), 0, 6);
  DefineTabuColumn("VAT[%]", nullptr, PS("VAS"), 0, 6);
  DefineTabuColumn("cena brutto", nullptr, PS("CEB"), 0, 7);
  DefineTabuColumn("wartość netto"_cp, nullptr, PS("WAN"), 0, 7);
  DefineTabuColumn("wartość VAT"_cp, nullptr, PS("WAV"), 0, 8);
  DefineTabuColumn("wartość brutto"_cp, nullptr, PS("WAB"), 0, 8);
}

// Every item of the filter off, unless the filter is empty or the user
// keeps them (Esc to "Czy usunąć filtry ?").
void ClearPositionFilter() { AskResetFilter(&g_r->filters); }

// ---- the menu actions ----------------------------------------------------------------

int SearchItem(int kind) {
  // `kind` comes from the menu items: 1 date, 2 order by name, 3 number, 4 pattern. The three
  // orders and the fields are handed over, so the shared search works for either register.
  BrowseDefinition* b = CurrentBrowse();
  TableBinding* p = Twin().positions;
  const PositionsSearchKeys keys{p->tags[kPositionsByDate], p->tags[kPositionsByName], p->tags[kPositionsByNumber],
                                 P("NUM"), P("NA1"), nullptr};
  return RunPositionsSearch(b, kind, keys) == 0 ? 0 : -1;
}

int FiltersItem(int) {
  OpenFiltersWindow(&g_r->filters);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// " Towary ": the filtered list printed with the filters' description.
int ColumnPrintItem(int) {
  FilterDefinition* f = &g_r->filters;
  OpenFiltersWindow(f);
  // Nothing is printed unless the filter window was left with a stored filter; the register is
  // shown again in both cases.
  if (f->stored) {
    // From here every row has its document read, also without a contractor filter. The flag is
    // taken back after the print so that ordinary browsing does not pay for it.
    g_r->relation = true;
    g_r->subtitle[0] = '\0';
    MakeFilterStatusString(f, g_r->subtitle);
    BrowseDefinition* b = CurrentBrowse();
    // The browse keeps only the pointer, so it is reset after the print; the next print from the
    // browse would otherwise carry this filter's description.
    b->printSubtitle = g_r->subtitle;
    browse_drukuj(0);
    b->printSubtitle = nullptr;
    g_r->relation = false;
    ClearPositionFilter();
  }
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int TurnoverItem(int);

// " Suma ": the filter window, the question of the check, the page.
int SumsItem(int) {
  FilterDefinition* f = &g_r->filters;
  OpenFiltersWindow(f);
  if (f->stored) {
    // The check in SumFilteredPositions looks at the document's record number, which is current
    // only when the document is read for every position.
    g_r->relation = true;
    // Esc means a sum without the check; the positions are then added whether or not their
    // document exists.
    const bool check = MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgAskCheck), nullptr) != kKeyEsc;
    KindSums sums;
    if (SumFilteredPositions(&sums, check) == 0) PositionSumsPage(sums);
    g_r->relation = false;
    ClearPositionFilter();
  }
  return browse_call(0, 0) == 0 ? 0 : -1;
}

void DefineMenus(RegisterState* s) {
  // Each register has its own range of item numbers starting at this base, for instance base + 20
  // for the sums, so the offsets must stay distinct.
  const int base = s->twin->positionRegisterMenuBase;
  // Defining menus changes the selected window, so the present one is remembered and selected
  // again at the end.
  const int window = w4select(-1);
  s->nameMenu = DefineMenuWindow();
  if (s->nameMenu >= 0) {
    MenuDefineItem(" Porządek "_cp, base + 3, 'p', 2, SearchItem, nullptr);
    MenuDefineItem(" Wzorzec ", base + 4, 'w', 4, SearchItem, nullptr);
  }
  s->searchMenu = DefineMenuWindow();
  if (s->searchMenu >= 0) {
    MenuDefineItem(" Data ", base + 1, 'd', 1, SearchItem, nullptr);
    MenuDefineItem(" Nazwa ", base + 2, 'z', 0, nullptr, &s->nameMenu);
    MenuDefineItem(" Numer ", base + 5, 'n', 3, SearchItem, nullptr);
  }
  s->printMenu = DefineMenuWindow();
  if (s->printMenu >= 0) {
    MenuDefineItem(" Towary ", base + 11, 't', 1, ColumnPrintItem, nullptr);
    MenuDefineItem(" Obroty ", base + 12, 'o', 2, TurnoverItem, nullptr);
  }
  s->menu = DefineMenuWindow();
  if (s->menu >= 0) {
    // The item keeps the address of the submenu's handle, not its value, which is another reason
    // the state must stay in place while the menu is in use.
    MenuDefineItem(" Szukaj ", base, 's', 0, nullptr, &s->searchMenu);
    MenuDefineItem(" Drukuj ", base + 10, 'r', 0, nullptr, &s->printMenu);
    MenuDefineItem(" Suma ", base + 20, 'a', 0, SumsItem, nullptr);
    MenuDefineItem(" Usuń "_cp, base + 30, 'u', 1, browse_skasuj, nullptr);
    MenuDefineItem(" Filtry ", base + 40, 'f', 1, FiltersItem, nullptr);
  }
  w4select(window);
}

void CloseMenus(RegisterState* s) {
  // Handles are set to -1 after closing, so menus that were never made are passed over and a
  // second call does nothing.
  for (int32_t* m : {&s->menu, &s->searchMenu, &s->nameMenu, &s->printMenu}) {
    if (*m >= 0) w4close(*m);
    *m = -1;
  }
}

int Keys(int key) { return hot_keys(key, 27, 0, 27, 0, 27, 0, P("INF")); }

// ---- the turnover list ---------------------------------------------------------------------

// The turnover of the goods over the positions the filter accepts: every
// goods card, also one without positions.
void ShowGoodsTurnover() {
  // GoodsTurnover calls the lambda, which walks the positions and hands each accepted one to
  // `add`; a nonzero answer from `add` breaks off with -1. The walk moves the positions table.
  goods::GoodsTurnover(RcQStr(Twin().turnoverTitle), Positions(), [](const goods::TurnoverAdd& add) {
    DbfTable* p = Positions();
    for (int rc = d4top(p); rc == 0 && !d4eof(p); rc = d4skip(p, 1)) {
      if (PositionFilter(0) != 45) continue;
      if (add(Text(P("KOT")).c_str(), f4double(P("WAN")), f4double(P("WAB")), f4double(P("ILO"))) != 0) return -1;
    }
    return 0;
  });
}

int TurnoverItem(int) {
  FilterDefinition* f = &g_r->filters;
  OpenFiltersWindow(f);
  if (f->stored) {
    // `relation` is not set here: the turnover needs nothing from the document, and a contractor
    // filter makes PositionFilter read it anyway.
    ShowGoodsTurnover();
    ClearPositionFilter();
  }
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// The sums of the documents' positions, the header's buffer left alone.
int SumOfPositions(long rec, double* net, double* vat, double* gross) {
  *net = *vat = *gross = 0;
  DbfTable* p = Positions();
  // Result 3 means a document without positions: the sums stay 0 and the call still succeeds.
  int rc = SeekFirstStockPosition(Twin(), rec);
  if (rc != 0 && rc != 3) return -1;
  for (; rc == 0 && PositionOfDocument(Twin(), rec); rc = d4skip(p, 1)) {
    *net += f4double(P("WAN"));
    *vat += f4double(P("WAV"));
    *gross += f4double(P("WAB"));
  }
  // The walk ends with 0 at another document's position or with 3 at the end of the table; both
  // are normal, and anything else is a failed read.
  return rc == 0 || rc == 3 ? 0 : -1;
}

// The document-sums page: the count and the three totals.
void DocumentSumsPage(long count, double net, double vat, double gross) {
  // Each cell begins with the index of its value, then the page row and column. The indexes follow
  // the order of `values` below: count, net, VAT, gross.
  static const TotalsCell kCells[] = {{0, 1, 13, 5}, {1, 3, 13, 0}, {2, 4, 13, 0}, {3, 5, 13, 0}};
  const TotalsPageLayout layout{0, 9999, Twin().documentSums, 78, 7, kCells, 4};
  const double values[] = {static_cast<double>(count), net, vat, gross};
  docprint::PrintPage page;
  if (FillTotalsPage(&page, layout, values) != 0) return;
  // The count is a whole number.
  char text[24];
  std::snprintf(text, sizeof text, "%5ld", count);
  // FillTotalsPage has already written the count like an amount. The blanks wipe that text first,
  // because the shorter whole number would not cover it.
  docprint::PutText(&page, 1, 1, 13, "            ");
  docprint::PutText(&page, 1, 1, 13, text);
  ShowTotalsPage(&page, layout, Twin().documentSumsTitle, Twin().documentSumsTitle, Documents(),
                 Twin().documentSumsTitle);
}

}  // namespace

// Works on the register in g_r and its filter, so it must be called while a register is open. -1
// means that the lock failed or the user broke off, and the sums are then incomplete.
int SumFilteredPositions(KindSums* sums, bool check) {
  *sums = {};
  DbfTable* p = Positions();
  // The whole table is locked, so no position can change between the first and the last one added.
  if (set_lock(p, -1) != 0) return -1;
  const int32_t at = d4recno(p);
  int result = 0;
  for (int rc = d4top(p); rc == 0 && !d4eof(p); rc = d4skip(p, 1)) {
    if (PositionFilter(0) != 45) continue;
    // A blank document buffer, REC 0, marks a position whose document was not found. Esc ends the
    // summing; any other answer adds the position all the same and goes on.
    if (check && f4long(DocumentField(Twin(), "REC")) == 0) {
      const std::string number = std::to_string(f4long(P("NUM")));
      if (MessageWindow(kMwError | kMwYesEsc, MSGID(kMsgTotalsDiffer), number.c_str(), MSGID(kMsgGoOn), nullptr) ==
          kKeyEsc) {
        result = -1;
        break;
      }
    }
    sums->Add(static_cast<int>(f4long(P("VAT"))), f4double(P("WAN")), f4double(P("WAV")), f4double(P("WAB")),
              f4double(P("ILO")));
  }
  d4unlock(p);
  // Returns to the record the browse stood on. The range test leaves out a position past the end,
  // as in an empty table.
  if (at >= 1 && at <= d4reccount(p)) d4go(p, at);
  return result;
}

void PositionSumsPage(const KindSums& sums) {
  std::vector<TotalsCell> cells;
  std::vector<double> values;
  // The cell takes the present count of values as its index before its value is added, so the
  // fourth cell gets index 3 and points to the fourth value. Reversing the two lines would shift
  // every figure by one.
  auto cell = [&](double value, int row, int col) {
    cells.push_back({static_cast<int16_t>(values.size()), static_cast<int16_t>(row), static_cast<int16_t>(col), 0});
    values.push_back(value);
  };
  for (int i = 0; i < kKindSumRows; ++i) {
    // The row table says which of the three cells a VAT kind has on the page; a row marked
    // net-as-gross is also printed in the gross column.
    const KindSumRow& r = kKindSumRowTable[i];
    if (r.cells & kKindSumNet) cell(sums.net[i], r.pageRow, kKindSumNetCol);
    if (r.cells & kKindSumVat) cell(sums.vat[i], r.pageRow, kKindSumVatCol);
    if (r.cells & (kKindSumGross | kKindSumNetAsGross)) cell(sums.gross[i], r.pageRow, kKindSumGrossCol);
  }
  cell(sums.totalNet, kKindSumTotalRow, kKindSumNetCol);
  cell(sums.totalVat, kKindSumTotalRow, kKindSumVatCol);
  cell(sums.totalGross, kKindSumTotalRow, kKindSumGrossCol);
  // The layout keeps a pointer into `cells`, so no cell may be added after this line.
  const TotalsPageLayout layout{0, 9999, Twin().positionSums, 78, 22, cells.data(), static_cast<int>(cells.size())};
  docprint::PrintPage page;
  if (FillTotalsPage(&page, layout, values.data()) != 0) return;
  // The goods-in page carries the quantity of the goods filtered by code.
  if (Twin().sumsQuantityLine && g_r && g_r->code && g_r->code->active) {
    docprint::PutText(&page, 0, 21, 2, "Il.towaru-");
    docprint::PutNumber(&page, 21, 13, sums.quantity, 12, 2);
  }
  std::string header = kSumsTitle;
  header += " ";
  // Only active dates enter the heading: with just the lower one set it ends after "Od dnia" and
  // that date.
  if (g_r && g_r->from && g_r->from->active) header += std::string("Od dnia ") + DateQStr(g_r->from->date);
  if (g_r && g_r->to && g_r->to->active) header += std::string(" do dnia ") + DateQStr(g_r->to->date);
  ShowTotalsPage(&page, layout, kSumsTitle, header.c_str(), Positions(), kSumsTitle);
}

int DocumentSums(const StockTwin& twin, FilterDefinition* filters) {
  // A state with nothing but the twin, enough for the helpers that go through g_r; no browse, menu
  // or position filter belongs to it.
  RegisterState s{};
  s.twin = &twin;
  RegisterState* outer = g_r;
  g_r = &s;
  OpenFiltersWindow(filters);
  if (filters->stored) {
    DbfTable* d = DocumentTable(twin);
    // Documents and positions are both locked for the comparison, so neither side can change under
    // it. The locks last to the end of this block, which includes showing the page.
    WholeTableLocks locks({d, PositionTable(twin)});
    if (locks.ok()) {
      long count = 0;
      double net = 0, vat = 0, gross = 0;
      bool failed = false;
      for (int rc = d4top(d); rc == 0 && !d4eof(d); rc = d4skip(d, 1)) {
        if (FilterFunction(filters) != 45) continue;
        double n, v, g;
        if (SumOfPositions(f4long(DocumentField(twin, "REC")), &n, &v, &g) != 0) {
          failed = true;
          break;
        }
        // Both sides are rounded to the cent first, since sums of binary fractions drift: 0.1 +
        // 0.2 is not exactly 0.3 and would otherwise count as a difference.
        const bool agree = ROUND(n, 2) == ROUND(f4double(DocumentField(twin, "NET")), 2) &&
                           ROUND(v, 2) == ROUND(f4double(DocumentField(twin, "VAT")), 2) &&
                           ROUND(g, 2) == ROUND(f4double(DocumentField(twin, "BRU")), 2);
        // Going on only lets the user see further differing documents. `failed` stays set, so the
        // page of totals is not shown even if the rest agree.
        if (!agree) {
          failed = true;
          const std::string what = std::to_string(f4long(DocumentField(twin, "NUM"))) + " z dnia " +
                                   FldDateQStr(DocumentField(twin, "DAT"));
          if (MessageWindow(kMwError | kMwYesEsc, MSGID(kMsgTotalsDiffer), what.c_str(), MSGID(kMsgGoOn), nullptr) ==
              kKeyEsc)
            break;
          continue;
        }
        ++count;
        // The totals come from the document headers; the positions serve only to confirm them.
        net += f4double(DocumentField(twin, "NET"));
        vat += f4double(DocumentField(twin, "VAT"));
        gross += f4double(DocumentField(twin, "BRU"));
      }
      if (failed)
        Uwaga(MSGID(kMsgDocumentsWrong));
      else
        DocumentSumsPage(count, ROUND(net, 2), ROUND(vat, 2), ROUND(gross, 2));
    }
  }
  AskResetFilter(filters);
  g_r = outer;
  return 0;
}

// Compares place by place without regard to case. '?' accepts one character and '*' everything
// from there on, so "A?1*" matches "AB1-20" and whatever follows a '*' is not looked at. The field
// has no closing zero, hence the loop by its width.
bool PositionCodeMatches(DbfField* code, const char* pattern) {
  const int width = static_cast<int>(f4len(code));
  const char* c = f4ptr(code);
  for (int i = 0; i < width; ++i) {
    const char p = pattern && pattern[i] ? pattern[i] : ' ';
    if (p == '*') return true;
    if (p == '?') continue;
    if (EnvToUpper(static_cast<unsigned char>(p)) != EnvToUpper(static_cast<unsigned char>(c[i]))) return false;
  }
  return true;
}

// Returns 1 to forbid the deletion and 0 to allow it. A position whose document still exists
// cannot be deleted from this register.
int PositionDeleteVeto() {
  DbfTable* d = Documents();
  const long rek = f4long(P("REK"));
  int seek = 1;
  // REK is used here directly as the record number of the document. A number outside the table
  // keeps `seek` at 1, meaning that there is no such document.
  if (rek >= 1 && rek <= d4reccount(d)) seek = d4go(d, static_cast<int32_t>(rek)) == 0 ? 0 : -1;
  if (seek < 0) {
    // A failed read is treated as a missing document, and the engine's error code is cleared so
    // that it does not disturb the calls that follow.
    EnvCurrent()->engineSettings.errorCode = 0;
    seek = 1;
  }
  // A document marked as deleted counts as gone, so its positions are handled as orphans.
  if (seek == 0 && !d4deleted(d)) {
    Uwaga(MSGID(20178));
    return 1;
  }
  // An orphaned position: its booking is taken back before it goes.
  return UnbookStockPosition(Twin()) == 0 ? 0 : 1;
}

int PositionRegister(const StockTwin& twin) {
  // Both tables must be open already; the register neither opens nor closes them.
  DbfTable* p = PositionTable(twin);
  if (!p || !DocumentTable(twin)) return -1;
  RegisterState s{};
  s.twin = &twin;
  RegisterState* outer = g_r;
  // Set before the definitions below, because P and PS find their twin through it.
  g_r = &s;
  std::snprintf(s.title, sizeof s.title, "%s %d", RcQStr(twin.positionRegisterTitle), Year());
  DefineColumns(&s);
  DefineFilters(&s);
  DefineMenus(&s);
  BrowseDefinition* b = nullptr;
  // Stays -1 when the menu or the browse cannot be made; the clean-up below runs in that case too.
  int rc = -1;
  if (s.menu >= 0 && allocate_browse(&b, p, twin.positions->tags[kPositionsByDate], s.columns, s.menu) == 0) {
    b->title = s.title;
    b->printTitle = s.title;
    b->textControls = s.view;
    b->textPage = twin.positionView;
    b->textPageLines = kViewRows;
    b->historyField = P("INF");
    // Called by the browse before it deletes a position; this is the place where the stock booking
    // of an orphan is undone.
    b->deleteVeto = PositionDeleteVeto;
    b->keyHook = Keys;
    b->filter = PositionFilter;
    b->tabuColumns = s.tabu;
    rc = zrob_browse(kViewRows, kViewRows, 0);
    // Positive results of the browse are of no interest to the caller and become 0; only errors
    // pass through.
    rc = rc < 0 ? rc : 0;
    free_browse(&b);
  }
  CloseMenus(&s);
  FreeFilters(&s.filters);
  g_r = outer;
  return rc;
}
