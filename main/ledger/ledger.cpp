// The revenue and expense ledger: the browse of the working year's entries
// with its panel, menus, keys and filters.
#include "main/ledger/ledger.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/cash/cash_browse.h"
#include "common/cash/settlement.h"
#include "common/fields.h"
#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/preview.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/books/book_accounts.h"
#include "main/jpk/jpk_kpir.h"
#include "main/ledger/cost_corrections.h"
#include "main/ledger/ledger_entry.h"
#include "main/ledger/ledger_helpers.h"
#include "main/ledger/ledger_menu.h"
#include "main/ledger/ledger_renumber.h"
#include "main/ledger/ledger_status.h"
#include "main/ledger/prints/ledger_income.h"
#include "main/ledger/prints/ledger_statistics.h"
#include "main/menus.h"

// Runs the interactive browse of one year's ledger. LedgerMenuItem opens the tables, and
// RunLedgerBrowse creates the LedgerScreen, makes it current, has DefineLedgerScreen fill the
// layouts, filters and menus, and hands them with the key and edit callbacks to the browse. Menu
// items and callbacks get no screen argument; they find their state through CurrentLedgerScreen,
// so it must be set before the definitions and cleared after the release. Actions that move the
// ledger note the index and record first and return to them through BackToLedgerPlace. The browse
// is freed before the tables it points to.
const char* const LedgerStatusTexts[] = {"1. NORMALNA", "2. ANULOWANA", "3. KOREKTA KOSZTÓW"_cp, nullptr};

namespace {

// Messages.
constexpr unsigned kMsgTitle = 28;          // "Księga przychodów i rozchodów %d"
constexpr unsigned kMsgTitleCash = 32;      // "... %d (kasowa)"
constexpr unsigned kMsgSortQuestion = 15;   // "Czy posortować księgę?"
constexpr unsigned kMsgAddQuestion = 20040; // " Czy dopisać pozycję ?"
constexpr unsigned kMsgNotSaved = 20159;    // "Pozycja nie została zapisana."
constexpr unsigned kMsgDeleteQuestion = 50005;

// Resources: the panel and the form pages (78-character lines).
int PanelPage() { return 2150; }
int FormPage() { return 2151; }
constexpr int kPanelLines = 15, kFormLines = 16;

// Keys of the browse.
constexpr int kCtrlK = 11;
constexpr int kAltF5 = 0x6C00, kAltF7 = 0x6E00, kAltF8 = 0x6F00, kAltF9 = 0x7000, kAltF10 = 0x7100;
constexpr int kAltK = 0x2500;

// Access rights of the items the hot keys would run.
constexpr int kRightAdd = 2100, kRightCorrect = 2200;

// The storage of the screen's tables, alive while the browse runs.
struct LedgerTables {
  ScrollColumn columns[8];
  TextCtrlDefinition panel[36];
  TextCtrlDefinition formTexts[8];
  EditCtrlDefinition form[36];
  TabuColumn tabu[28];
};
// Allocated by DefineLedgerScreen and deleted by FreeLedgerScreen, which must run after
// free_browse because the browse holds pointers into these arrays.
LedgerTables* g_tables = nullptr;

int WorkingYear() { return EnvCurrent()->workingYear; }

// ---- the panel's computed values -----------------------------------------------------

void ShowStatusText(TextCtrlDefinition* c) {
  char s = f4char(LedgerField(kLedgerAnu));
  // The three texts are 15 characters wide, so a shorter status wipes out the longer one shown for
  // the entry before. The _cp form matters for that: the Ó has to be one byte for the length of 15
  // to fit.
  const char* text = s == 'A' ? "ANULOWANA      " : s == 'K' ? "KOREKTA KOSZTÓW"_cp : "               ";
  w4num(c->row, c->col, text, 15);
}

// The number and name of the account that the filter routine positioned.
void ShowAccount(TextCtrlDefinition* c) {
  // The account shown is the accounts table's current record, not one sought here, so the filter
  // routine must have run for this entry. With KON at 0 both texts become spaces, which clears the
  // account of the entry shown before.
  DbfField* num = AccountsBinding.fields[1];
  DbfField* name = AccountsBinding.fields[0];
  // The number is kept as typed in its picture "999-9999".
  std::string text = num && f4long(LedgerField(kLedgerKon)) != 0 ? std::string(f4ptr(num), f4len(num)) : "";
  text.resize(kLedgerAccountTextLength, ' ');
  w4num(c->row, c->col, text.c_str(), kLedgerAccountTextLength);
  std::string n = name && f4long(LedgerField(kLedgerKon)) != 0 ? std::string(f4ptr(name), f4len(name)) : "";
  n.resize(34, ' ');
  // The name goes on the row below, further left than the number: from the panel's column 14 it
  // starts at column 1.
  w4num(c->row + 1, c->col - (c->col > 13 ? 13 : 12), n.c_str(), 34);
}

void ShowDueDate(TextCtrlDefinition* c) {
  // This field holds a day number, not date text, so it is converted before formatting. Zero or
  // less means no due date, and ten spaces cover the date shown before.
  long day = f4long(LedgerField(kLedgerRel));
  char date[9];
  date4assign(date, day);
  date[8] = 0;
  const char* text = day > 0 ? DateFmtQStr(date, "DD-MM-CCYY") : "          ";
  w4num(c->row, c->col, text, 10);
}

void BlankResearchRow(char* page, int lines) {
  // The page is one flat block without line ends, so the last line is found by arithmetic: for the
  // 15 panel lines the blanks start at offset 14 * 78 = 1092. This removes the printed captions of
  // the research fields, which DefinePanel leaves out for the old layout as well.
  if (CurrentLedgerScreen() && CurrentLedgerScreen()->oldLayout) std::memset(page + (lines - 1) * 78, ' ', 78);
}
void PanelTransform(char* page) { BlankResearchRow(page, kPanelLines); }
void FormTransform(char* page) { BlankResearchRow(page, kFormLines); }

// The panel: the form's places one row up and one column on.  The amounts
// are shown without grouping so that they end within the panel's width.
void DefinePanel(TextCtrlDefinition* table, int bytes, int withResearch) {
  // The definition calls below name no table; they add to the one reset last. Two tables therefore
  // cannot be filled in turns, and the reset has to come first.
  ResetTextCtrlDefinition(table, bytes);
  DefineTextCtrl(0, 9, LedgerFieldSlot(kLedgerZrk), 0)->valueTexts = LedgerSourceNames;
  DefineTextCtrl(0, 30, LedgerFieldSlot(kLedgerAnu), 0)->display = ShowStatusText;
  int rows[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  int fields[] = {kLedgerNum, kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4,
                  kLedgerMia, kLedgerUl1, kLedgerUl2, kLedgerOp1, kLedgerOp2};
  for (int i = 0; i < 10; ++i) DefineTextCtrl(rows[i], 9, LedgerFieldSlot(fields[i]), 0);
  DefineTextCtrl(12, 14, LedgerFieldSlot(kLedgerKon), 0)->display = ShowAccount;
  DefineTextCtrl(1, 65, LedgerFieldSlot(kLedgerPsp), 0);
  DefineTextCtrl(2, 65, LedgerFieldSlot(kLedgerPop), 0);
  DefineTextCtrl(4, 65, LedgerFieldSlot(kLedgerZak), 0);
  DefineTextCtrl(5, 65, LedgerFieldSlot(kLedgerUbo), 0);
  DefineTextCtrl(7, 65, LedgerFieldSlot(kLedgerWyn), 0);
  DefineTextCtrl(8, 65, LedgerFieldSlot(kLedgerInn), 0);
  DefineTextCtrl(10, 65, LedgerFieldSlot(kLedgerZap), 0);
  DefineTextCtrl(11, 65, LedgerFieldSlot(kLedgerRel), 0)->display = ShowDueDate;
  DefineTextCtrl(12, 55, LedgerFieldSlot(kLedgerK15), 0);
  DefineTextCtrl(13, 55, LedgerFieldSlot(kLedgerUwa), 0);
  // These two fields lie on row 14, the line that PanelTransform blanks for the old layout. Both
  // depend on oldLayout and have to change together.
  if (withResearch) {
    DefineTextCtrl(14, 14, LedgerFieldSlot(kLedgerRe1), 0);
    DefineTextCtrl(14, 65, LedgerFieldSlot(kLedgerRe2), 0);
  }
}

// The form window's shown-only values: the source, the entry number and
// the account's name.
void ShowFormAccountName(TextCtrlDefinition* c) {
  // The name comes from the screen's own accountName and not from the accounts table as in the
  // panel, so the form can show the account chosen during editing.
  std::string n = CurrentLedgerScreen() ? CurrentLedgerScreen()->accountName : "";
  n.resize(34, ' ');
  w4num(c->row, c->col, n.c_str(), 34);
}
void DefineFormTexts(TextCtrlDefinition* table, int bytes) {
  ResetTextCtrlDefinition(table, bytes);
  DefineTextCtrl(0, 31, LedgerFieldSlot(kLedgerZrk), 0)->valueTexts = LedgerSourceNames;
  DefineTextCtrl(0, 72, LedgerFieldSlot(kLedgerLpo), 0);
  DefineTextCtrl(14, 0, LedgerFieldSlot(kLedgerKon), 0)->display = ShowFormAccountName;
}

void DefineColumns(ScrollColumn* columns, int bytes) {
  ResetScrollDefinition(columns, bytes);
  DefineScrollColumn(LedgerFieldSlot(kLedgerAnu), 0, "S");
  DefineScrollColumn(LedgerFieldSlot(kLedgerZap), 0, "Z");
  DefineScrollColumn(LedgerFieldSlot(kLedgerLpo), 0, "l.p.");
  DefineScrollColumn(LedgerFieldSlot(kLedgerDat), kScrollLong, "data");
  DefineScrollColumn(LedgerFieldSlot(kLedgerNum), kScrollFixedWidth, "numer")->width = 15;
  DefineScrollColumn(LedgerFieldSlot(kLedgerNa1), kScrollFixedWidth, "nazwa")->width = 23;
  DefineScrollColumn(LedgerFieldSlot(kLedgerOp1), 0, "opis");
}

// The ledger tabulogram columns of the environment's print action.
void DefineTabu(TabuColumn* t, int bytes, int withResearch) {
  ResetTabuDefinition(t, bytes);
  DefineTabuColumn("lp", nullptr, LedgerFieldSlot(kLedgerLpo), 0, 1);
  DefineTabuColumn("data", nullptr, LedgerFieldSlot(kLedgerDat), 0, 1);
  DefineTabuColumn("numer", "dowodu", LedgerFieldSlot(kLedgerNum), 0, 1);
  DefineTabuColumn("nazwa", "kontr.", LedgerFieldSlot(kLedgerNa1), 0, 2);
  DefineTabuColumn(" cd kontr.", nullptr, LedgerFieldSlot(kLedgerNa2), 0, 2);
  DefineTabuColumn(" cd kontr.", nullptr, LedgerFieldSlot(kLedgerNa3), 0, 2);
  DefineTabuColumn(" cd kontr.", nullptr, LedgerFieldSlot(kLedgerNa4), 0, 2);
  DefineTabuColumn("adres", nullptr, LedgerFieldSlot(kLedgerMia), 0, 3);
  DefineTabuColumn(" cd adresu", nullptr, LedgerFieldSlot(kLedgerUl1), 0, 3);
  DefineTabuColumn(" cd adresu", nullptr, LedgerFieldSlot(kLedgerUl2), 0, 3);
  DefineTabuColumn("opis", "zdarzenia", LedgerFieldSlot(kLedgerOp1), 0, 4);
  DefineTabuColumn(" cd opisu", nullptr, LedgerFieldSlot(kLedgerOp2), 0, 4);
  DefineTabuColumn("sprzedaż"_cp, nullptr, LedgerFieldSlot(kLedgerPsp), kTabuSummed, 5);
  DefineTabuColumn("pozostałe"_cp, "przychody", LedgerFieldSlot(kLedgerPop), kTabuSummed, 5);
  DefineTabuColumn("zakup", nullptr, LedgerFieldSlot(kLedgerZak), kTabuSummed, 6);
  DefineTabuColumn("koszty ub.", "zakupu ", LedgerFieldSlot(kLedgerUbo), kTabuSummed, 6);
  DefineTabuColumn("wynagrodz.", nullptr, LedgerFieldSlot(kLedgerWyn), kTabuSummed, 6);
  DefineTabuColumn("inne", nullptr, LedgerFieldSlot(kLedgerInn), kTabuSummed, 6);
  DefineTabuColumn("kol. 15", nullptr, LedgerFieldSlot(kLedgerK15), 0, 7);
  DefineTabuColumn("uwagi", nullptr, LedgerFieldSlot(kLedgerUwa), 0, 7);
  DefineTabuColumn("zapłacono"_cp, nullptr, LedgerFieldSlot(kLedgerZap), 0, 8);
  if (withResearch) {
    DefineTabuColumn("B+R", nullptr, LedgerFieldSlot(kLedgerRe1), 0, 9);
    DefineTabuColumn("kwota", nullptr, LedgerFieldSlot(kLedgerRe2), kTabuSummed, 9);
  }
}

// ---- the filters -------------------------------------------------------------------------

// "niezapłacone": keeps the entries not marked paid.
int UnpaidTest(DbfField* field, DbfTable*) { return f4char(field) != 'T' ? 45 : 40; }
// "nie objęte VAT": keeps the entries not posted from a VAT register.
int NoVatTest(DbfField* field, DbfTable*) {
  int z = f4int(field);
  return z != kSourceSales && z != kSourcePurchases && z != kSourceSecondarySales ? 45 : 40;
}
// "metoda kasowa": keeps the entries booked under the cash method.
int CashMethodTest(DbfField* field, DbfTable*) { return f4char(field) == 'T' ? 45 : 40; }
// "numer konta": the number of the account the filter routine positioned.
int AccountNumberTest(DbfField*, const char* text, int length, DbfTable*) {
  DbfField* num = AccountsBinding.fields[1];
  if (!num || f4long(LedgerField(kLedgerKon)) == 0) return 40;
  // Compares no more than the text's length, so a beginning of a number is enough: 401 with length
  // 3 keeps both 401-0001 and 401-0002. Entries without an account were rejected above, because
  // the accounts table's current record says nothing about them.
  int n = std::min<int>(length, static_cast<int>(f4len(num)));
  return std::memcmp(f4ptr(num), text, static_cast<std::size_t>(n)) == 0 ? 45 : 40;
}
// The value routines of the account item: the F4 list and the check that
// puts the account's name into the item.
int FilterAccountValid(EntryField* field) { return ValidAccountField(field, nullptr, nullptr, nullptr); }

// The "źródło księg..." choice: the posting source of the entry.
int SourceTest(DbfField* field, int code, DbfTable*) { return f4int(field) == code ? 45 : 40; }
// The number beside a label is what SourceTest compares with the entry's source field. The null
// label closes the list.
const CodeListEntry kSourceCodes[] = {
    {"1. SPRZEDAŻ     "_cp, 1}, {"2. ZAKUPY       ", 2}, {"3. DOWODY WEWN. ", 3},
    {"4. AMORTYZACJE  ", 4},    {"5. PENSJE-BRUTTO", 5}, {"6. PENSJE-ZUS   ", 6},
    {"7. UMOWY-BRUTTO ", 7},    {"8. UMOWY-ZUS    ", 8}, {"9. SPRZEDAŻ pom."_cp, 9},
    {nullptr, 0},
};

// ---- browse helpers ------------------------------------------------------------------

// The month and day of the latest entry in date order (1 and 1 when the
// ledger is empty); the record buffer and position are kept.
void RefreshLastDate(LedgerScreen* s) {
  DbfTable* t = LedgerTable();
  // The defaults stay in place for an empty ledger, a failed move or a date without a month, so
  // lastMonth is usable as a month by JumpMonth and AddEmptyEntry.
  s->lastMonth = s->lastDay = 1;
  if (!t || d4reccount(t) <= 0) return;
  DbfTag* saved = d4tag_selected(t);
  int32_t rec = d4recno(t);
  d4tag_select(t, LedgerTag(kLedgerTagDate));
  if (d4bottom(t) == 0) {
    const char* d = f4ptr(LedgerField(kLedgerDat));
    if (date4month(d) >= 1) {
      s->lastMonth = date4month(d);
      s->lastDay = date4day(d);
    }
  }
  // The index is put back before the record, so the return is made under the caller's order. A
  // record number outside the table, as after a move past the end, is not gone to.
  d4tag_select(t, saved);
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
}

int Redraw(int32_t start) { return browse_call(0, start); }

// "+" and "-": the first entry of the next or previous month.
int JumpMonth(int direction) {
  LedgerScreen* s = CurrentLedgerScreen();
  BrowseDefinition* b = s->browse;
  DbfTable* t = LedgerTable();
  // The jump works on the unfiltered month order alone: the seek below looks at the whole ledger
  // and could land on an entry that a filter hides.
  if (b->empty || !s->filters.off || d4tag_selected(t) != LedgerTag(kLedgerTagMonth)) return 0;
  int month = date4month(f4ptr(LedgerField(kLedgerDat)));
  if (direction > 0 && month >= s->lastMonth) return 0;
  if (direction < 0 && month <= 1) return 0;
  int32_t remembered = d4recno(t);
  char key[9];
  // Builds the first day of the target month: "+" in May 2024 seeks 20240601. If June has no
  // entries, the seek stops at the next later date, so the jump lands on the first entry after
  // June began.
  set_data_str(WorkingYear(), month + direction, 1, key);
  key[8] = 0;
  d4tag_select(t, LedgerTag(kLedgerTagDate));
  int rc = d4seek(t, key);
  int32_t found = d4recno(t);
  d4tag_select(t, LedgerTag(kLedgerTagMonth));
  // The month index is already selected again here, so both ways out leave the order the browse
  // expects. An error goes back to the remembered record, and so does result 3, where no date is
  // as late as the key.
  if (rc < 0) {
    d4go(t, remembered);
    return 0;
  }
  // Drops keys typed ahead, so that a held "+" does not run on through several months after the
  // redraw.
  clr_key_buf();
  return Redraw(rc == 3 ? remembered : found);
}

// Alt+F10: an empty entry for a chosen month, numbered later by the
// renumbering.
int AddEmptyEntry() {
  LedgerScreen* s = CurrentLedgerScreen();
  DbfTable* t = LedgerTable();
  int month = AskLedgerSettlementMonth(s->lastMonth);
  // Month 0 means that no month was chosen, so nothing is locked or written.
  if (month == 0) return 0;
  int32_t current = d4recno(t);
  bool ok = false;
  // The whole table is locked because the new entry stores its own record number, counted as
  // d4reccount + 1. Another station appending between the count and the write would make that
  // number wrong.
  if (set_lock(t, -1) == 0) {
    // Clears the changed flag of the current record, so that starting the append does not write
    // the browsed entry's buffer back.
    d4changed(t, 0);
    int32_t count = d4reccount(t);
    if (d4append_start(t, 0) == 0) {
      d4blank(t);
      f4assign_long(LedgerField(kLedgerLpo), 1);
      char date[9];
      set_data_str(WorkingYear(), month, 1, date);
      date[8] = 0;
      f4assign(LedgerField(kLedgerDat), date);
      f4assign_long(LedgerField(kLedgerRec), count + 1);
      set_pass_inf(0, LedgerField(kLedgerInf));
      ok = d4append(t) == 0 && d4flush(t) == 0;
    }
    // The record number is read while the lock is still held. After a failed append, current keeps
    // the entry the user stood on, and the redraw returns there.
    if (ok) current = d4recno(t);
    if (d4unlock(t) != 0) ok = false;
  }
  if (!ok) Informacja(MSGID(kMsgNotSaved));
  return Redraw(current);
}

void ShowUnlockedMark(LedgerScreen* s) {
  BrowseDefinition* b = s->browse;
  // The list window may not exist yet, and without it there is nowhere to put the mark.
  if (!b || b->listWindow < 0) return;
  int r = w4select(b->listWindow);
  w4num(1, 0, s->unlocked ? "*" : " ", 1);
  w4select(r);
}

int WithEntries() { return CurrentLedgerScreen() && CurrentLedgerScreen()->browse && !CurrentLedgerScreen()->browse->empty; }

// " Dochód " and " Narastająco " bring the month totals up to date over the
// browse's view first, which leaves the ledger in date order on another
// entry.
int IncomeItem(int) {
  // The place has to be noted before the calculation, since afterwards the ledger stands on
  // another entry under another index.
  LedgerPlace place = NoteLedgerPlace();
  ComputeIncome();
  return BackToLedgerPlace(place);
}
int YearlyStatementItem(int) {
  LedgerPlace place = NoteLedgerPlace();
  ShowYearlyStatement();
  return BackToLedgerPlace(place);
}

int FiltersItem(int) {
  if (!CurrentLedgerScreen()) return 0;
  OpenFiltersWindow(&CurrentLedgerScreen()->filters);
  return Redraw(0);
}

int MainMenuAdd(int) { return browse_dopisz(0); }

int LedgerNotesKey(int, int) {
  edytuj_i_drukuj_notes("księga"_cp, "KSN", 3, WorkingYear());
  return 0;
}

}  // namespace

// ---- the table ---------------------------------------------------------------------------

LedgerPlace NoteLedgerPlace() {
  DbfTable* t = LedgerTable();
  // Keeps the index together with the record, because a record number alone would not bring back
  // the order of the list.
  return {d4tag_selected(t), d4recno(t)};
}

int BackToLedgerPlace(const LedgerPlace& place) {
  DbfTable* t = LedgerTable();
  d4tag_select(t, place.tag);
  // The record can lie outside the table, for example in an empty ledger. The browse is then
  // redrawn with start 0 and no record is read.
  bool onEntry = place.record >= 1 && place.record <= d4reccount(t);
  if (onEntry) d4go(t, place.record);
  return browse_call(0, onEntry ? place.record : 0);
}

// ---- the filters ---------------------------------------------------------------------------

void DefineLedgerFilters() {
  LedgerScreen* s = CurrentLedgerScreen();
  // The items live in the screen's own array, and the definitions below bind them to fields of the
  // open ledger, so the ledger must be open and the screen current at this point.
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  s->dateFrom = DefineFilter(LedgerField(kLedgerDat), "od dnia........", " od:", kFilterDate, 0);
  s->dateTo = DefineFilter(LedgerField(kLedgerDat), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  DefineFilter(LedgerField(kLedgerNa1), "kontrahent.....", " kontr:", kFilterText, kFilterUpper, 0,
               LedgerContractorKeys, 1L, ValidLedgerContractorCode);
  DefineFilter(LedgerField(kLedgerOp1), "opis zdarzenia.", " opis:", kFilterText, kFilterUpper, 0,
               EventDescriptionListKey, 1L, ValidEventDescriptionCode);
  // DefineFilter can return null, so a test is attached just to an item that was made.
  if (FilterItem* f = DefineFilter(LedgerField(kLedgerZap), "niezapłacone..."_cp, nullptr, kFilterMark, 0, 'N'))
    f->test.mark = UnpaidTest;
  if (FilterItem* f = DefineFilter(LedgerField(kLedgerZrk), "nie objęte VAT."_cp, " bez VAT", kFilterMark, 0, 'T'))
    f->test.mark = NoVatTest;
  // An account number is not a field of the ledger, so there is no field to pass. For a
  // kFilterTextLength item this argument carries the text's length instead, cast to a pointer; it
  // must not be read as a field. AccountNumberTest does the comparing.
  s->accountNumber = DefineFilter(reinterpret_cast<DbfField*>(static_cast<uintptr_t>(kLedgerAccountTextLength)),
                                  "numer konta....", " konto:", kFilterTextLength, 0, kLedgerAccountTextLength, 0,
                                  AccountListKey, 0L, FilterAccountValid);
  if (s->accountNumber) {
    s->accountNumber->picture = "999-9999";
    s->accountNumber->test.text = AccountNumberTest;
  }
  if (FilterItem* f = DefineFilter(LedgerField(kLedgerZrk), "źródło księg..."_cp, " źródło:"_cp, kFilterCodeList, 0,
                                   kSourceCodes))
    f->test.choice = SourceTest;
  // The item exists just under the cash method, so code that uses this pointer has to expect null.
  s->cashMethodItem = nullptr;
  if (s->cashMethod) {
    s->cashMethodItem =
        DefineFilter(LedgerField(kLedgerKas), "metoda kasowa..", " metoda kasowa", kFilterMark, 0, 'T');
    if (s->cashMethodItem) s->cashMethodItem->test.mark = CashMethodTest;
  }
  // The browse starts unfiltered. JumpMonth relies on this flag too.
  s->filters.off = 1;
}

int LedgerFilterRoutine(intptr_t filterSet) {
  // Passes the entry's account field along with the filter set, so that the accounts table follows
  // the entry; ShowAccount and AccountNumberTest read the account found there.
  return BookFilterRoutine(LedgerField(kLedgerKon), filterSet);
}

// ---- keys --------------------------------------------------------------------------------

int LedgerHotKeys(int key) {
  // The browse hands the keys of a ledger without records straight to its
  // menu, past the ledger's own keys: Ins must still add there.
  if (key == kKeyIns && d4reccount(LedgerTable()) <= 0) return LedgerBrowseKeys(key);
  Environment* env = EnvCurrent();
  // For user records above 1 the key ends here and does not reach hot_keys.
  if (key == kAltK && env->userRecNo > 1) return 0;
  return hot_keys(key, 27, kRightAdd, 27, kRightCorrect, 27, -1, LedgerField(kLedgerInf));
}

int LedgerBrowseKeys(int key) {
  LedgerScreen* s = CurrentLedgerScreen();
  if (!s) return 0;
  // The actions below may select other windows, so the current one is noted here and selected
  // again before the return.
  int window = Desktop.currentWindow;
  int handled = 1;
  switch (key) {
    case kCtrlK:
      LedgerPayments(s->cashMethod ? 2 : 0);
      break;
    case '+':
      JumpMonth(1);
      break;
    case '-':
      JumpMonth(-1);
      break;
    case kKeyF8:
      // F8 switches the lock on the sorting, deleting and empty-entry keys below. It starts locked
      // with each browse, and the star in the list shows when it is open.
      s->unlocked = !s->unlocked;
      ShowUnlockedMark(s);
      break;
    case kKeyIns:
      browse_dopisz(0);
      break;
    case kKeyF7:
      if (MayChangeLedgerEntries()) ToggleCostCorrection();
      break;
    case kAltF5:
      if (MayChangeLedgerEntries()) AddLedgerCashDocuments();
      break;
    case kAltF7:
    case kAltF8:
      // The conditions run from left to right, so the question appears only when the action could
      // go ahead. A refused key still counts as handled and is not passed on.
      if (s->unlocked && WithEntries() && MayChangeLedgerEntries() &&
          Pytanie(MSGID(kMsgSortQuestion)) != kKeyEsc)
        RenumberLedgerKey(key == kAltF7);
      break;
    case kAltF9:
      if (s->unlocked && WithEntries() && MayChangeLedgerEntries() &&
          Pytanie(MSGID(kMsgDeleteQuestion)) != kKeyEsc)
        DeleteCurrentLedgerEntry();
      break;
    case kAltF10:
      if (s->unlocked && WithEntries() && Pytanie(MSGID(kMsgAddQuestion)) != kKeyEsc) AddEmptyEntry();
      break;
    // Returning 0 tells the caller that the key was not one of the ledger's own.
    default:
      handled = 0;
      break;
  }
  w4select(window);
  return handled;
}

int LedgerPaymentItem(int) { return LedgerPayments(CurrentLedgerScreen() && CurrentLedgerScreen()->cashMethod ? 2 : 0); }

// ---- the screen ----------------------------------------------------------------------------

int DefineLedgerScreen() {
  LedgerScreen* s = CurrentLedgerScreen();
  g_tables = new (std::nothrow) LedgerTables{};
  if (!g_tables) return -1;
  // The research fields belong to the new layout, and the panel, form and tabulogram get the same
  // flag so that they agree.
  int withResearch = !s->oldLayout;
  DefineColumns(g_tables->columns, sizeof g_tables->columns);
  DefinePanel(g_tables->panel, sizeof g_tables->panel, withResearch);
  DefineFormTexts(g_tables->formTexts, sizeof g_tables->formTexts);
  DefineLedgerForm(g_tables->form, sizeof g_tables->form, withResearch);
  DefineTabu(g_tables->tabu, sizeof g_tables->tabu, withResearch);
  DefineLedgerFilters();

  int desk = Desktop.currentWindow;
  // The items that follow a call go into the menu window it has just selected. Each group must
  // therefore stay directly under its own menu call, and the window current before is selected
  // again at the end.
  auto menu = [](int32_t* slot) {
    *slot = DefineMenuWindow();
    w4select(*slot);
  };
  menu(&s->searchNumberMenu);
  // The three search menus share the same two routines; the number before the routine (1, 2 or 3)
  // tells them whether to search by document number, contractor or description.
  MenuDefineItem(" Porządek "_cp, 2311, 'p', 1, SeekLedgerInOrder, nullptr);
  MenuDefineItem(" Wzorzec ", 2312, 'w', 1, SearchLedgerPattern, nullptr);
  menu(&s->searchContractorMenu);
  MenuDefineItem(" Porządek "_cp, 2321, 'p', 2, SeekLedgerInOrder, nullptr);
  MenuDefineItem(" Wzorzec ", 2322, 'w', 2, SearchLedgerPattern, nullptr);
  menu(&s->searchDescriptionMenu);
  MenuDefineItem(" Porządek "_cp, 2331, 'p', 3, SeekLedgerInOrder, nullptr);
  MenuDefineItem(" Wzorzec ", 2332, 'w', 3, SearchLedgerPattern, nullptr);

  menu(&s->correctMenu);
  MenuDefineItem(" Modyfikuj ", 2210, 'm', 0, browse_modyfikuj, nullptr);
  MenuDefineItem(" Anuluj ", 2220, 'a', 0, CancelLedgerEntry, nullptr);
  MenuDefineItem(" Przywróć "_cp, 2230, 'p', 0, RestoreLedgerEntry, nullptr);
  MenuDefineItem(" Płatność "_cp, 2231, 't', 0, LedgerPaymentItem, nullptr);

  menu(&s->searchMenu);
  // A parent item holds the address of the submenu's slot in the LedgerScreen, so the screen has
  // to outlive the menus.
  MenuDefineItem(" Numer dowodu ", 2310, 'n', -1, nullptr, &s->searchNumberMenu);
  MenuDefineItem(" Kontrahent ", 2320, 'k', -1, nullptr, &s->searchContractorMenu);
  MenuDefineItem(" Opis ", 2330, 'o', -1, nullptr, &s->searchDescriptionMenu);
  MenuDefineItem(" Pozycja ", 2340, 'p', 4, SearchLedgerPattern, nullptr);

  menu(&s->printMenu);
  // The number before the routine tells LedgerPrintMenu which print was chosen. It does not follow
  // the order on the screen: the quarterly print, second in the menu, is 4.
  MenuDefineItem(" Miesięczny "_cp, 2410, 'm', 1, LedgerPrintMenu, nullptr);
  MenuDefineItem(" Kwartalny ", 2450, 'k', 4, LedgerPrintMenu, nullptr);
  MenuDefineItem(" Roczny ", 2420, 'r', 2, LedgerPrintMenu, nullptr);
  MenuDefineItem(" Tabulogram ", 2430, 't', 3, LedgerPrintMenu, nullptr);
  if (s->cashMethod) MenuDefineItem(" Ewid. kasa ", 2440, 'e', 5, LedgerPrintMenu, nullptr);
  MenuDefineItem(" PK ", 2440, 'p', 0, PostingOrderForEntry, nullptr);
  MenuDefineItem(" Korekty kosztów "_cp, 2232, 'o', 0, GenerateCostCorrections, nullptr);

  menu(&s->statsMenu);
  MenuDefineItem(" Przychody ", 2610, 'p', 1, LedgerStatisticsMenu, nullptr);
  MenuDefineItem(" Koszty ", 2620, 'k', 2, LedgerStatisticsMenu, nullptr);
  MenuDefineItem(" Wydatki ", 2630, 'w', 3, LedgerStatisticsMenu, nullptr);
  MenuDefineItem(" Konta ", 2640, 'o', 1, LedgerAccountSummary, nullptr);
  MenuDefineItem(" Wykresy ", 2650, 's', 0, LedgerCharts, nullptr);
  MenuDefineItem(" Dochód "_cp, 2670, 'd', 0, IncomeItem, nullptr);
  MenuDefineItem(" Narastająco "_cp, 2671, 'n', 0, YearlyStatementItem, nullptr);

  menu(&s->mainMenu);
  MenuDefineItem(" Dopisz ", 2100, 'd', 0, MainMenuAdd, nullptr);
  MenuDefineItem(" Korekta ", 2200, 'k', -1, nullptr, &s->correctMenu);
  MenuDefineItem(" Szukaj ", 2300, 's', -1, nullptr, &s->searchMenu);
  MenuDefineItem(" Drukuj ", 2400, 'r', -1, nullptr, &s->printMenu);
  MenuDefineItem(" Filtry ", 2500, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Statystyka ", 2600, 't', -1, nullptr, &s->statsMenu);
  // The wrapper fits the export to the form of a menu routine and returns 0 whatever the export
  // answers.
  MenuDefineItem(" JPK KPiR ", 2510, 'j', 0, [](int) { return ExportJpkKpir(), 0; }, nullptr);
  w4select(desk);
  return 0;
}

void FreeLedgerScreen() {
  LedgerScreen* s = CurrentLedgerScreen();
  if (!s) return;
  FreeFilters(&s->filters);
  for (int32_t* m : {&s->mainMenu, &s->statsMenu, &s->correctMenu, &s->printMenu, &s->searchMenu,
                     &s->searchNumberMenu, &s->searchContractorMenu, &s->searchDescriptionMenu}) {
    // A negative slot means that the window was not made, so this also works after
    // DefineLedgerScreen has stopped early. The slots go back to -1 so that a second call would
    // not close them again.
    if (*m >= 0) w4close(*m);
    *m = -1;
  }
  delete g_tables;
  g_tables = nullptr;
}

int RunLedgerBrowse() {
  DbfTable* t = LedgerTable();
  if (!t) return -1;
  int window = Desktop.currentWindow;
  int year = WorkingYear();
  d4tag_select(t, LedgerTag(kLedgerTagDate));
  // Moving to the last entry proves that the ledger can be read before anything is allocated. An
  // empty ledger gives a positive code and still goes on to the browse.
  int rc = d4bottom(t);
  if (rc < 0) return -1;

  LedgerScreen* s = new (std::nothrow) LedgerScreen{};
  if (!s) return 0;
  // The screen starts zeroed, but 0 would pass for a window number when the menus are closed, so
  // the slots are set to -1 before the definitions can fail.
  for (int32_t* m : {&s->mainMenu, &s->statsMenu, &s->correctMenu, &s->printMenu, &s->searchMenu,
                     &s->searchNumberMenu, &s->searchContractorMenu, &s->searchDescriptionMenu})
    *m = -1;
  // This has to precede DefineLedgerScreen, which takes the screen from here and not as an
  // argument.
  SetCurrentLedgerScreen(s);
  // Ledgers up to 2015 use the layout without research fields. The cash method needs a year from
  // 2025 on and both register options, and it also decides the title, one filter and one print
  // item.
  s->oldLayout = year < 2016;
  s->cashMethod = year > 2024 && RegisterOptions.option15 == 1 && RegisterOptions.cashMethodIncome == 'T';
  if (DefineLedgerScreen() == 0) {
    RefreshLastDate(s);
    s->unlocked = 0;
    char title[96];
    std::snprintf(title, sizeof title, "%s", PrintfQStr(MSGID(s->cashMethod ? kMsgTitleCash : kMsgTitle), year));
    BrowseDefinition* b = nullptr;
    if (allocate_browse(&b, t, LedgerTag(kLedgerTagMonth), g_tables->columns, s->mainMenu) == 0) {
      s->browse = b;
      b->title = title;
      b->printTitle = title;
      b->tabuColumns = g_tables->tabu;
      b->otherKey = LedgerBrowseKeys;
      b->keyHook = LedgerHotKeys;
      b->filter = LedgerFilterRoutine;
      // The filter set travels as an integer and comes back as the argument of
      // LedgerFilterRoutine.
      b->filterValue = reinterpret_cast<intptr_t>(&s->filters);
      b->textControls = g_tables->panel;
      b->textPage = PanelPage;
      b->textPageTransform = PanelTransform;
      b->textPageLines = kPanelLines;
      b->editControls = g_tables->form;
      b->formTextControls = g_tables->formTexts;
      b->formTextPage = FormPage;
      b->formPageTransform = FormTransform;
      b->formPageLines = kFormLines;
      // A new entry goes through prepare, complete and after-append; a changed one through begin,
      // then either cancelled, or accepted and after-modify.
      b->addPrepare = PrepareNewLedgerEntry;
      b->beforeAppend = CompleteNewLedgerEntry;
      b->afterAdd = AfterLedgerAppend;
      b->modifyStart = BeginLedgerEdit;
      b->modifyCancelled = LedgerEditCancelled;
      b->modifyAccepted = CompleteLedgerEdit;
      b->afterModify = AfterLedgerEdit;
      b->historyField = LedgerField(kLedgerInf);
      SetLedgerReadersView(&b->relation, &s->filters);
      add_help_line();
      set_fun_help("F7", "Status korekta", 3);
      set_fun_help("Ctrl+K", "Kasa", 4);
      set_fun_help("Alt+F5", "Płatności"_cp, 5);
      zrob_browse(17, 16, -1);
      remove_help_line();
      // The view belongs to the browse, so the readers must let go of it before free_browse.
      SetLedgerReadersView(nullptr, nullptr);
      free_browse(&b);
      // Other code tests this pointer, as WithEntries and ShowUnlockedMark do, so it must not
      // outlast the browse.
      s->browse = nullptr;
    }
  }
  // Runs while the screen is still current, because FreeLedgerScreen finds it that way and would
  // otherwise release nothing.
  FreeLedgerScreen();
  SetCurrentLedgerScreen(nullptr);
  delete s;
  w4select(window);
  return 0;
}

int LedgerMenuItem() {
  Environment* env = EnvCurrent();
  int year = env->workingYear;
  int rc = -1;
  // The openings stop at the first failure, and rc then stays -1. d4close_all below closes
  // whatever had been opened by then.
  if (OpenAccountsTable(0) == 0 && OpenLedgerTable(year, 0) == 0 && OpenLedgerTotalsTable(year) == 0 &&
      LoadRegisterOptions() == 0) {
    // Shift+F2 opens the ledger's notes while the browse runs and is given back to the firm's
    // notes afterwards.
    g4set_key_to(kKeyShiftF2, LedgerNotesKey);
    rc = RunLedgerBrowse();
    g4set_key_to(kKeyShiftF2, FirmNotesKey);
  }
  n4char_routine(nullptr);
  d4close_all(&env->engineSettings);
  return rc;
}
