// The cash book's list (see cash_browse.h).
#include "common/cash/cash_browse.h"

#include "common/cash/settlement.h"
#include "common/formatters.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/cash/cash_book.h"
#include "common/cash/cash_prints.h"
#include "common/fields.h"
#include "common/lists/browse_search.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

// These are positions in CashBookBinding.fields, so their order must follow the table's field
// order. Up to kInf they repeat the enum of cash_entry.cpp, and a shift made in one has to be made
// in the other too.
enum {
  kTyp, kTka, kTyk, kDat, kPre, kNum, kPos, kLpo, kKod, kNa1, kNa2, kKop, kMia, kUli, kKra, kDok, kTyt, kKwo,
  kWal, kKur, kZap, kKuz, kTyz, kRek, kRok, kOdb, kKas, kInf, kKsi, kRks, kLks, kDks, kKks,
};
DbfField* F(int i) { return CashBookBinding.fields[i]; }
DbfField** Fp(int i) { return &CashBookBinding.fields[i]; }

// Indexed by the account type TYK itself. Slot 0 is a filler, because entries other than
// statements are stored with account 0.
const char* const kAccountNames[] = {"", "PODSTAWOWE", "POMOCNICZE 1", "POMOCNICZE 2", "POMOCNICZE 3",
                                     "POMOCNICZE 4", "INNE"};
// The panel's value texts (shown without their first two characters).
const char* const kSourceTexts[] = {"  ", "1 Ewidencja sprzedaży"_cp, "2 Ewidencja zakupów"_cp, "3 Księga"_cp,
                                    "4 Ew. sprzedaży pomoc."_cp, "5 Import ze sprzedaży"_cp, nullptr};
const char* const kPostedTexts[] = {"  ", "1 KPiR", "2 ewidencja przychodów"_cp, nullptr};
const char* const kTypeFilterList[] = {"                   ", "1. WPŁATA GOTÓWKI"_cp, "2. WYPŁATA GOTÓWKI"_cp,
                                       "3. WYCIĄG"_cp, "4. SUMA ZALICZEK", nullptr};
const char* const kAccountFilterList[] = {"                 ", "1. PODSTAWOWE", "2. POMOCNICZE 1", "3. POMOCNICZE 2",
                                          "4. POMOCNICZE 3", "5. POMOCNICZE 4", "6. INNE", nullptr};
const char* const kSourceFilterList[] = {"                        ", "1. Ewidencja sprzedaży"_cp,
                                         "2. Ewidencja zakupów"_cp, "3. Księga"_cp, "4. Ew. sprzedaży pomoc."_cp,
                                         "5. Import ze sprzedaży"_cp, nullptr};

enum : int { kRightAdd = 4101, kRightModify = 4102, kRightDelete = 4103 };

// What one running list owns besides the state.
struct CashBrowse {
  // Must stay the first member: callers hold a CashBookState pointer, and FreeCashBookBrowse casts
  // it back to the enclosing CashBrowse before deleting it.
  CashBookState state{};
  // The running browse points into these arrays, so this object has to outlive it; CashBookBrowse
  // therefore calls free_browse before FreeCashBookBrowse.
  ScrollColumn columns[7];
  TextCtrlDefinition panel[16];
  TabuColumn tabu[14];
  FilterDefinition filters{};
  // DefineCashFilters fills ten of these slots; another filter there needs the array checked.
  FilterItem filterItems[11];
  SearchField search[6];
  // The number buffer holds the five digits set by SearchWidth(5) and a terminating null, so the
  // two change together.
  char searchDate[9], searchDocument[31], searchNumber[6], searchCode[21], searchName[71], searchTitle[71];
  SearchWindowHolder searchHolder{-1, 0};
  char sumText[16];
};
// The menu, paint and delete routines get no list object from the browse, so they reach the
// running list through this pointer. CashBookBrowse saves the previous value and puts it back,
// which lets one list open above another.
CashBrowse* g_browse = nullptr;
CashBookState* State() { return g_browse ? &g_browse->state : nullptr; }

// ---- columns and panel -------------------------------------------------------------------

void TypeCell(ScrollCell* cell) {
  cell->type = 'C';
  cell->length = 18;
  // The longest text just fits: "konto " takes 6 characters and "POMOCNICZE 1" takes 12, which
  // makes 18.
  std::snprintf(cell->text, sizeof cell->text, "%-18.18s", CashEntryTypeText());
}

void PaintPanel() {
  w4(0, 1, "źródło "_cp);
  w4(1, 1, "numer");
  w4(2, 1, "tytuł"_cp);
  w4(3, 1, "nazwa");
  w4(5, 1, "kod, miejscowość "_cp);
  w4(6, 1, "ulica");
  w4(7, 1, "odebrał/wpłacił"_cp);
  w4(7, 47, "kasjer");
  CashBookState* st = State();
  // The sum belongs to one document, so the whole cash book shows none. It is the cached paidSum,
  // not a fresh count, so whatever changes the rows must also refresh that value.
  if (st && st->link) {
    w4(1, 46, "suma wpłat/wypłat"_cp);
    std::snprintf(g_browse->sumText, sizeof g_browse->sumText, "%11.2f", st->paidSum);
    w4(1, 64, g_browse->sumText);
  }
  if (st && st->postingPanel) w4(8, 1, "zaksięgowano:                       lp       data            kwota"_cp);
}

// ---- the record filter of a link ------------------------------------------------------------

int LinkFilter(intptr_t value) {
  // The filter value carries the link's address as an integer, so the caller's link must stay
  // alive as long as the list runs.
  auto* link = reinterpret_cast<DocumentPaymentLink*>(value);
  // In this file's row tests 45 keeps a row and 40 skips it.
  return CashRowMatchesDocument(link->kind, link->year, link->recordNumber) ? 45 : 40;
}

// Installed as the test of the "bez sum zaliczek" mark, where it skips the advance totals and
// keeps the other types.
int NoAdvancesTest(DbfField* field, DbfTable*) { return f4char(field) == kCashAdvances ? 40 : 45; }

// Called just for the whole book. A list opened for a document filters by its link instead, so its
// menu offers no filters and FreeCashBookBrowse frees none.
void DefineCashFilters(CashBrowse* cb) {
  ResetFiltersDefinition(&cb->filters, cb->filterItems, sizeof cb->filterItems);
  DefineFilter(F(kPre), "kod kasy...........", "kod kasy", kFilterText, kFilterUpper, 4, nullptr, 0L, nullptr);
  // Two filters on the same field form a range: this one is the lower bound and the next, through
  // kFilterUpperBound, the upper one.
  DefineFilter(F(kDat), "od dnia............", "od", kFilterDate, 0);
  DefineFilter(F(kDat), "do dnia............", "do", kFilterDate, kFilterUpperBound);
  DefineFilter(F(kTyp), "typ zapisu.........", "typ", kFilterChoice, 0, kTypeFilterList);
  DefineFilter(F(kTyk), "typ konta..........", "konto", kFilterChoice, 0, kAccountFilterList);
  DefineFilter(F(kNum), "numer KP,KW,.......", "numer", kFilterNumber, 0, "99999", nullptr);
  DefineFilter(F(kKod), "kod kontrahenta....", "kontrahent", kFilterText, kFilterUpper, 20, nullptr, 0L, nullptr);
  DefineFilter(F(kTyz), "źródło dokumentu..."_cp, "źródło"_cp, kFilterChoice, 0, kSourceFilterList);
  DefineFilter(F(kDok), "nr dokumentu.......", "dokument", kFilterText, kFilterUpper, 30, nullptr, 0L, nullptr);
  if (FilterItem* f = DefineFilter(F(kTyp), "bez sum zaliczek...", "bez zaliczek", kFilterMark, 0, ' '))
    f->test.mark = NoAdvancesTest;
  cb->filters.off = 1;
}

void DefineSearchList(CashBrowse* cb) {
  BeginSearchFieldList(cb->search, sizeof cb->search);
  // A search by a tag passes the tag and no field, as here and for the number; the others name a
  // field and have no tag.
  AddSearchField("data", nullptr, CashBookBinding.tags[0], cb->searchDate, sizeof cb->searchDate, kSearchDate);
  AddSearchField("nr dokumentu", F(kDok), nullptr, cb->searchDocument, sizeof cb->searchDocument, kSearchText);
  AddSearchField("numer KP,KW,", nullptr, CashBookBinding.tags[2], cb->searchNumber, sizeof cb->searchNumber,
                 kSearchLong | SearchWidth(5));
  AddSearchField("kod kontrahenta", F(kKod), nullptr, cb->searchCode, sizeof cb->searchCode, kSearchText);
  AddSearchField("nazwa", F(kNa1), nullptr, cb->searchName, sizeof cb->searchName, kSearchText);
  AddSearchField("tytuł"_cp, F(kTyt), nullptr, cb->searchTitle, sizeof cb->searchTitle, kSearchText);
}

// ---- menu actions -----------------------------------------------------------------------------

int AddAction(int type) { return AddOrChangeCashEntry(State(), kCashAdd, static_cast<char>(type)); }

int ModifyAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  // An entry may be changed only under the register code it was numbered with. Both codes are
  // compared in upper case over 4 characters, and the option is padded with blanks because PRE is
  // a fixed-width field: "K1" has to become "K1  " to match.
  std::string code = QuickStr(f4ptr(F(kPre)), 4, kQsUpper);
  std::string own = QuickStr(RegisterOptions.cashRegisterCode, 4, kQsUpper);
  own.resize(4, ' ');
  if (code != own) {
    MessageWindow(kMwWarning, "Niezgodność kodu kasy."_cp, "Nie można modyfikować!"_cp, nullptr);
    return 0;
  }
  // A posted entry gets just a warning here and can still be changed, whereas DeleteAction refuses
  // it.
  if (f4int(F(kKsi)) > 0)
    MessageWindow(kMwWarning, "Ta pozycja została zaksięgowana."_cp, "Modyfikacje nie są wskazane."_cp,
                  "Po modyfikacji nie zapomnij zaksięgować ponownie."_cp, nullptr);
  CashBookState* st = State();
  // PrepareChange takes the entry's old amount off paidSum, so the sum is first read afresh from
  // the rows. With 300 paid and an entry of 100 changed to 150, it goes 300, 200, 350.
  if (st->link) st->paidSum = CashPaidForDocument(st->link->kind, st->link->year, st->link->recordNumber);
  return AddOrChangeCashEntry(st, kCashChange, f4char(F(kTyp)));
}

// Just before the entry goes, its document's payments are recomputed
// without it.
int BeforeDelete() {
  // The row is still in the table and still counted, so its amount is passed with the sign turned:
  // 500 paid in all and an entry of 200 leave 300 for the document. An entry with REK below 1 pays
  // no document. The description is null because deleting does not supply a new one.
  if (f4long(F(kRek)) >= 1) PostCashPaymentToDocument(-f4double(F(kKwo)), nullptr, CashPostFlags(State()));
  return 0;
}

int AfterDelete() {
  CashBookState* st = State();
  // The sum is taken here and not in BeforeDelete, where the deleted row would still be included.
  if (st && st->link) st->paidSum = CashPaidForDocument(st->link->kind, st->link->year, st->link->recordNumber);
  return 0;
}

int DeleteAction(int) {
  BrowseDefinition* b = CurrentBrowse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  // KSI tells where the entry was posted: 1 is the ledger, a higher value the income register. The
  // entry there has to be removed first, so the deletion is refused.
  if (int posted = f4int(F(kKsi)); posted > 0) {
    MessageWindow(kMwWarning, "Nie można usunąć zaksięgowanego zapisu."_cp,
                  PrintfQStr("Trzeba najpierw usunąć pozycję z %s"_cp,
                             posted == 1 ? "księgi."_cp : "ewidencji przychodów."_cp),
                  nullptr);
    return 0;
  }
  return browse_skasuj(1);
}

int FiltersAction(int) {
  OpenFiltersWindow(&g_browse->filters);
  // The rows shown may differ under the new filter, so the list is positioned again before control
  // returns to it.
  return browse_call(0, 0) == 0 ? 0 : -1;
}

int SearchAction(int) {
  RunSearchDialog(&g_browse->searchHolder);
  return 0;
}

int SummaryAction(int) { return PrintCashSummary(&g_browse->filters); }

int TabulogramAction(int) {
  FilterDefinition* f = &g_browse->filters;
  OpenFiltersWindow(f);
  // With no filter stored nothing is printed; the list is still refreshed, since the filter window
  // may have changed what it shows.
  if (!f->stored) return browse_call(0, 0) == 0 ? 0 : -1;
  BrowseDefinition* b = CurrentBrowse();
  DbfTable* t = CashBookBinding.table;
  DbfTag* previous = d4tag_selected(t);
  char subtitle[256] = {0};
  MakeFilterStatusString(f, subtitle);
  b->printSubtitle = subtitle;
  // The print runs in date order whatever order the user has chosen on screen; the earlier tag is
  // selected again afterwards.
  d4tag_select(t, CashBookBinding.tags[0]);
  browse_drukuj(0);
  d4tag_select(t, previous);
  // The subtitle is a local buffer, so the browse must not keep its address after this routine
  // returns.
  b->printSubtitle = nullptr;
  AskResetFilter(f);
  return browse_call(0, 0) == 0 ? 0 : -1;
}

// The tabulogram's text cells: the entry's type text, the source's name.
int TypeTabuCell(TabuColumn*, TabuValue* value) { return TabuTextValue(value, CashEntryTypeText(), 18); }
int SourceTabuCell(TabuColumn*, TabuValue* value) { return DocumentSourceColumn(F(kTyz), value); }

int KeyHook(int key) {
  // Ins, Del and Alt+M are switched off; Alt+K shows the entry's stamp.
  return hot_keys(key, 27, -1, 27, -1, 27, -1, F(kInf));
}

void DefineMenus(CashBrowse* cb, bool forLink) {
  CashBookState* st = &cb->state;
  // Defining a menu selects its window, so the current one is remembered and selected again at the
  // end.
  int desk = w4select(-1);
  st->printMenu = DefineMenuWindow();
  w4select(st->printMenu);
  MenuDefineItem(" Dokument ", 4105, 'd', 0, PrintCashDocument, nullptr);
  if (!forLink) {
    MenuDefineItem(" Suma ", 4106, 's', 0, SummaryAction, nullptr);
    MenuDefineItem(" Tabulogram ", 4107, 't', 0, TabulogramAction, nullptr);
  }
  st->menu = DefineMenuWindow();
  w4select(st->menu);
  if (st->readOnly) {
    MenuDefineItem(" Zakończ "_cp, 6, 'z', 0, browse_zakoncz, nullptr);
  } else {
    int first = MenuDefineItem(" Wpłata "_cp, 4101, 'w', kCashReceipt, AddAction, nullptr);
    int second = MenuDefineItem(" Wypłata "_cp, 4101, 'y', kCashPayment, AddAction, nullptr);
    int third = MenuDefineItem(" Wyciąg "_cp, 4101, 'g', kCashStatement, AddAction, nullptr);
    MenuDefineItem(" Modyfikuj ", 4102, 'm', 0, ModifyAction, nullptr);
    MenuDefineItem(" Usuń "_cp, 4103, 'u', 0, DeleteAction, nullptr);
    MenuDefineItem(" Drukuj ", 4104, 'r', 0, nullptr, &st->printMenu);
    // Filters and search are defined only for the whole book; offering them for a linked list
    // would open windows over empty definitions.
    if (!forLink) {
      MenuDefineItem(" Filtry ", 4120, 'f', 0, FiltersAction, nullptr);
      MenuDefineItem(" Szukaj ", 4121, 's', 0, SearchAction, nullptr);
    }
    MenuDefineItem(" Kod kasy ", 4114, 'k', 0, EditCashCode, nullptr);
    // The cursor starts on the kind of entry the document expects: a payment or a statement as the
    // link says, otherwise a receipt.
    if (forLink && st->link->direction == kCashPayment) n4start_item(second);
    else if (forLink && st->link->direction == kCashStatement) n4start_item(third);
    else n4start_item(first);
  }
  w4select(desk);
}

}  // namespace

const char* CashAccountTypeName(int account) { return account >= 1 && account <= 6 ? kAccountNames[account] : ""; }
const char* CashSourceName(int source) { return SettlementSourceName(source); }

const char* CashEntryTypeText() {
  // Reads the cash book's current record, so the table must be open and positioned on the row
  // being shown.
  switch (f4char(F(kTyp))) {
    case kCashReceipt: return "wpłata gotówki"_cp;
    case kCashPayment: return "wypłata gotówki"_cp;
    case kCashAdvances: return "suma zaliczek";
    case kCashStatement: return PrintfQStr("konto %s", CashAccountTypeName(f4int(F(kTyk))));
    default: return "";
  }
}

int BuildCashBookBrowse(CashBookState** state, DocumentPaymentLink* link, int readOnly) {
  auto* cb = new (std::nothrow) CashBrowse{};
  if (!cb) return -1;
  cb->state.link = link;
  cb->state.readOnly = readOnly;
  // Below zero means no window yet; FreeCashBookBrowse closes just those numbered 0 or higher.
  cb->state.menu = cb->state.printMenu = -1;
  // The posting line appears when the working year is 2025 or later and the option is 'T'. It adds
  // four panel controls and one line to the panel, so the sizes in CashBookBrowse depend on the
  // same flag.
  cb->state.postingPanel = EnvCurrent()->workingYear > 2024 && RegisterOptions.cashMethodIncome == 'T';
  bool forLink = link != nullptr;

  ResetScrollDefinition(cb->columns, sizeof cb->columns);
  DefineScrollColumn(Fp(kDat), kScrollLong, "data")->tag = &CashBookBinding.tags[0];
  if (ScrollColumn* c = DefineScrollColumn(nullptr, 0, "typ")) {
    c->cell = TypeCell;
    c->width = 18;
  }
  DefineScrollColumn(Fp(kPre), 0, "kod");
  DefineScrollColumn(Fp(kNum), 0, "numer")->tag = &CashBookBinding.tags[2];
  DefineScrollColumn(Fp(kKwo), kScrollGrouped | kScrollLong, "kwota");
  DefineScrollColumn(Fp(kKod), 0, "kod kontrahenta")->tag = &CashBookBinding.tags[3];

  ResetTextCtrlDefinition(cb->panel, sizeof cb->panel);
  // The field holds a number, and the panel shows the text chosen from this table in its place.
  DefineTextCtrl(0, 8, Fp(kTyz), 0)->valueTexts = kSourceTexts;
  DefineTextCtrl(1, 8, Fp(kDok), 0);
  DefineTextCtrl(2, 8, Fp(kTyt), 0);
  DefineTextCtrl(3, 8, Fp(kNa1), 0);
  DefineTextCtrl(4, 8, Fp(kNa2), 0);
  DefineTextCtrl(5, 19, Fp(kKop), 0);
  DefineTextCtrl(5, 26, Fp(kMia), 0);
  DefineTextCtrl(6, 8, Fp(kUli), 0);
  DefineTextCtrl(7, 19, Fp(kOdb), 0);
  DefineTextCtrl(7, 54, Fp(kKas), 0);
  if (cb->state.postingPanel) {
    DefineTextCtrl(8, 15, Fp(kKsi), 0)->valueTexts = kPostedTexts;
    DefineTextCtrl(8, 40, Fp(kLks), 0);
    DefineTextCtrl(8, 51, Fp(kDks), 0);
    DefineTextCtrl(8, 68, Fp(kKks), kTextCtrlGrouped);
  }

  ResetTabuDefinition(cb->tabu, sizeof cb->tabu);
  DefineTabuColumn("data", nullptr, Fp(kDat), 0, 1);
  if (TabuColumn* c = DefineTabuColumn("typ", nullptr, nullptr, 0, 2)) c->value = TypeTabuCell;
  DefineTabuColumn("numer", nullptr, Fp(kNum), 0, 3);
  DefineTabuColumn("kwota", nullptr, Fp(kKwo), 0, 4);
  if (TabuColumn* c = DefineTabuColumn("źródło dokumentu"_cp, nullptr, nullptr, 0, 5)) c->value = SourceTabuCell;
  DefineTabuColumn("nr dokumentu", nullptr, Fp(kDok), 0, 6);
  DefineTabuColumn("tytuł"_cp, nullptr, Fp(kTyt), 0, 6);
  DefineTabuColumn("kod", nullptr, Fp(kKod), 0, 7);
  DefineTabuColumn("nazwa", nullptr, Fp(kNa1), 0, 8);
  DefineTabuColumn("nazwa cd", nullptr, Fp(kNa2), 0, 8);
  DefineTabuColumn("miasto", nullptr, Fp(kMia), 0, 9);
  DefineTabuColumn("ulica", nullptr, Fp(kUli), 0, 9);

  if (!forLink) {
    DefineCashFilters(cb);
    DefineSearchList(cb);
  }
  g_browse = cb;
  DefineMenus(cb, forLink);
  *state = &cb->state;
  return 0;
}

void FreeCashBookBrowse(CashBookState** state) {
  if (!state || !*state) return;
  auto* cb = reinterpret_cast<CashBrowse*>(*state);
  // A linked list never had its filters defined, so there is nothing to free for it.
  if (!cb->state.link) FreeFilters(&cb->filters);
  if (cb->state.menu >= 0) w4close(cb->state.menu);
  if (cb->state.printMenu >= 0) w4close(cb->state.printMenu);
  delete cb;
  *state = nullptr;
}

int CashBookBrowse(DocumentPaymentLink* link, int openTable, int readOnly) {
  // Noted before the table is opened: a cash book that the caller already had open must stay open
  // on return.
  bool ownCash = openTable && !CashBookBinding.table;
  if (openTable && !CashBookBinding.table && (OpenCashBookTable(0) != 0 || !CashBookBinding.table)) return -1;
  if (!CashBookBinding.table) return -1;
  {
    // This inner scope ends before the cash book is closed below, so the contractors are released
    // first.
    TableUse contractors(&ContractorsBinding, [] { return OpenContractorsTable(0); });
    // Kept for a list already running underneath, and restored after this one is freed.
    CashBrowse* outer = g_browse;
    CashBookState* st = nullptr;
    if (contractors.ok() && BuildCashBookBrowse(&st, link, readOnly) == 0) {
      CashBrowse* cb = g_browse;
      DbfTable* t = CashBookBinding.table;
      // PaintPanel shows this sum and a new entry proposes its amount from it, so it is needed
      // before the list starts.
      if (link) st->paidSum = CashPaidForDocument(link->kind, link->year, link->recordNumber);
      int desk = w4select(-1);
      d4tag_select(t, CashBookBinding.tags[0]);
      BrowseDefinition* b = nullptr;
      if (allocate_browse(&b, t, CashBookBinding.tags[0], cb->columns, st->menu) == 0) {
        b->title = "KASA";
        b->printTitle = "KASA";
        b->textControls = cb->panel;
        // The panel uses rows 0 to 7, which is 8 lines, and row 8 as well when the posting line is
        // shown. The size passed to zrob_browse grows by one with it.
        b->textPageLines = st->postingPanel ? 9 : 8;
        b->recordDisplay = PaintPanel;
        b->tabuColumns = cb->tabu;
        b->historyField = F(kInf);
        b->keyHook = KeyHook;
        // Runs while the row still exists and answers 0, so it never stops a deletion; it is used
        // here to recompute the document's payment.
        b->deleteVeto = BeforeDelete;
        b->afterDelete = AfterDelete;
        if (link) {
          // The filter routine and its value go together: LinkFilter reads a DocumentPaymentLink,
          // FilterRoutine the filter definition.
          b->filter = LinkFilter;
          b->filterValue = reinterpret_cast<intptr_t>(link);
        } else {
          b->filter = FilterRoutine;
          b->filterValue = reinterpret_cast<intptr_t>(&cb->filters);
        }
        zrob_browse(st->postingPanel ? 11 : 10, 17, 0);
        free_browse(&b);
      }
      FreeCashBookBrowse(&st);
      w4select(desk);
    }
    g_browse = outer;
  }
  // Closes just what was opened here and clears the binding, since other code takes a non-null
  // table as open.
  if (ownCash && CashBookBinding.table) {
    d4close(CashBookBinding.table);
    CashBookBinding.table = nullptr;
  }
  return 0;
}
