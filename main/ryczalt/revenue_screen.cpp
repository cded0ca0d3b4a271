// The revenue register browse: panel, menus, keys, filters.
#include "main/ryczalt/revenue_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/fields.h"
#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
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
#include "main/ledger/ledger.h"
#include "main/menus.h"
#include "main/ryczalt/jpk_ewp.h"
#include "main/ryczalt/revenue_accounts.h"
#include "main/ryczalt/revenue_entry.h"
#include "main/ryczalt/revenue_links.h"
#include "main/ryczalt/revenue_prints.h"
#include "main/ryczalt/revenue_tools.h"

namespace {

constexpr unsigned kMsgTitle = 17;           // "Ewidencja ryczałtu %d"
constexpr unsigned kMsgTitleCash = 36;       // "Ewidencja ryczałtu %d (kasowa)"
constexpr unsigned kMsgSortQuestion = 14;    // "Czy posortować ewidencję?"
constexpr unsigned kMsgAddQuestion = 20040;  // " Czy dopisać pozycję ?"
constexpr unsigned kMsgNotSaved = 20159;     // "Pozycja nie została zapisana."
constexpr unsigned kMsgDeleteQuestion = 50005;

constexpr int kAltF7 = 0x6E00, kAltF8 = 0x6F00, kAltF9 = 0x7000, kAltF10 = 0x7100, kAltK = 0x2500;
// The rights of " Dopisz " and " Modyfikuj ".
constexpr int kRightAdd = 3100, kRightModify = 3200;

// The panel and form pages of the three layouts (78-character lines).
constexpr int kPanelPages[3] = {2164, 2162, 2160};
// Both page tables are indexed by the screen's layout, so a new layout needs an entry at the same
// position in each.
constexpr int kFormPages[3] = {2165, 2163, 2161};
// Labels are at most 12 characters and PutRates starts them four columns before kPanelRateCol on
// the panel: 46 - 4 = 42, so they end by column 53, clear of the amounts at 58.
constexpr int kPanelRateCol = 46, kPanelAmountCol = 58, kFormRateCol = 3;

// Non-null only while RunRevenueBrowse is running, which creates and deletes it. The browse
// callbacks take no context argument, so they reach their state through this pointer.
RevenueScreen* g_screen = nullptr;

// The definition tables handed to the browse by address, so they must live until the browse has
// been freed. Their sizes are passed in bytes to the routines that reset them; adding a control or
// column must respect the array bounds here.
struct RevenueTables {
  ScrollColumn columns[8];
  TextCtrlDefinition panel[24];
  TextCtrlDefinition formTexts[6];
  EditCtrlDefinition form[24];
  TabuColumn tabu[20];
};
// Allocated in DefineRevenueScreen and deleted in FreeRevenueScreen.
RevenueTables* g_tables = nullptr;

// Without a screen the last page of the table is used, so the callback stays usable outside a
// running browse.
int PanelPage() { return kPanelPages[g_screen ? g_screen->layout : 2]; }
int FormPage() { return kFormPages[g_screen ? g_screen->layout : 2]; }

// Writes the rate labels straight into the page text, which is one run of 78-character lines
// without separators: row 1, column 42 is offset 1 * 78 + 42 = 120. No terminator is written, and
// a label shorter than 12 characters leaves the rest of the page's text in place. A layout without
// panel labels of its own uses those of the form.
void PutRates(char* page, int firstRow, int col, bool panel) {
  if (!g_screen) return;
  const RevenueLayout& l = RevenueLayoutFor(g_screen->year);
  const bool own = panel && l.panelCount > 0;
  for (int i = 0; i < (own ? l.panelCount : l.formCount); ++i) {
    std::string label = own ? l.panelLabels[i] : RevenueRateLabel(l, i);
    std::memcpy(page + (firstRow + i) * 78 + col, label.data(), std::min<std::size_t>(label.size(), 12));
  }
}
// Starts at row 1 because DefinePanel puts the first amount there; the two must move together or
// labels and amounts drift apart.
void PanelTransform(char* page) { PutRates(page, 1, kPanelRateCol - 4, true); }
void FormTransform(char* page) { PutRates(page, RevenueFormRateRow(), kFormRateCol, false); }

// From 2022 the 8.5 % row shows the general and the rent 8.5 % revenue.
void ShowGeneralRate(TextCtrlDefinition* c) {
  // Two fields are added here because the row has a single control: 100.00 and 50.00 give "150.00"
  // right-aligned in 11 characters.
  double v = RevenueAmount(kRevUsl) + RevenueAmount(kRevNaj);
  char text[16];
  std::snprintf(text, sizeof text, "%11.2f", ROUND(v, 2));
  // As the other amount fields: a zero amount stays blank.
  if (ROUND(v, 2) == 0) std::snprintf(text, sizeof text, "%11s", "");
  w4num(c->row, c->col, text, 11);
}

// Draws two things from one control: the account number at the control and the name on the row
// below, from column 1. The text comes from the current record of the accounts table. Both are
// padded to full width, so an entry without an account (a zero link) wipes what the previous entry
// showed.
void ShowAccount(TextCtrlDefinition* c) {
  DbfField* num = AccountsBinding.fields[1];
  DbfField* name = AccountsBinding.fields[0];
  bool has = f4long(RevenueField(kRevKon)) != 0;
  std::string text = num && has ? std::string(f4ptr(num), f4len(num)) : "";
  text.resize(kRevenueAccountTextLength, ' ');
  w4num(c->row, c->col, text.c_str(), kRevenueAccountTextLength);
  std::string n = name && has ? std::string(f4ptr(name), f4len(name)) : "";
  n.resize(34, ' ');
  w4num(c->row + 1, 1, n.c_str(), 34);
}

// Unlike ShowAccount, this takes the name from the screen state and not from the accounts table,
// so the form shows whatever name was last stored there.
void ShowFormAccountName(TextCtrlDefinition* c) {
  std::string n = g_screen ? g_screen->accountName : "";
  n.resize(34, ' ');
  w4num(c->row, c->col, n.c_str(), 34);
}

// Needs g_screen with its year set. Amount i goes to row 1 + i and is chosen by the same
// panelCount test as in PutRates, which keeps a label beside its own amount.
void DefinePanel(TextCtrlDefinition* table, int bytes) {
  const RevenueLayout& l = RevenueLayoutFor(g_screen->year);
  ResetTextCtrlDefinition(table, bytes);
  DefineTextCtrl(0, 9, RevenueFieldSlot(kRevZrk), 0)->valueTexts = LedgerSourceNames;
  const bool own = l.panelCount > 0;
  for (int i = 0; i < (own ? l.panelCount : l.formCount); ++i) {
    int field = own ? l.panelFields[i] : l.formFields[i];
    TextCtrlDefinition* c = DefineTextCtrl(1 + i, kPanelAmountCol, RevenueFieldSlot(field), 0);
    // The combined 8.5 % amount replaces the plain field just in this layout; the other layouts
    // show the stored field.
    if (c && l.kind == kRevenueFrom2022 && field == kRevUsl) c->display = ShowGeneralRate;
  }
  DefineTextCtrl(2, 9, RevenueFieldSlot(kRevKon), 0)->display = ShowAccount;
  DefineTextCtrl(5, 9, RevenueFieldSlot(kRevUw1), 0);
  DefineTextCtrl(6, 9, RevenueFieldSlot(kRevUw2), 0);
  DefineTextCtrl(7, 13, RevenueFieldSlot(kRevZap), 0);
}

void DefineFormTexts(TextCtrlDefinition* table, int bytes) {
  ResetTextCtrlDefinition(table, bytes);
  DefineTextCtrl(0, 22, RevenueFieldSlot(kRevZrk), 0)->valueTexts = LedgerSourceNames;
  DefineTextCtrl(0, 69, RevenueFieldSlot(kRevLpo), 0);
  // The account name stands one row below the first rate row, so it follows the form when the rate
  // rows move.
  DefineTextCtrl(RevenueFormRateRow() + 1, 30, RevenueFieldSlot(kRevKon), 0)->display = ShowFormAccountName;
}

void DefineColumns(ScrollColumn* columns, int bytes) {
  ResetScrollDefinition(columns, bytes);
  DefineScrollColumn(RevenueFieldSlot(kRevLpo), 0, "l.p.");
  DefineScrollColumn(RevenueFieldSlot(kRevDpr), kScrollLong, "data przy.");
  DefineScrollColumn(RevenueFieldSlot(kRevDat), kScrollLong, "data wpisu");
  DefineScrollColumn(RevenueFieldSlot(kRevNum), kScrollFixedWidth, "nr dokumentu")->width = 20;
  DefineScrollColumn(RevenueFieldSlot(kRevRaz), 0, "przychód"_cp);
  DefineScrollColumn(RevenueFieldSlot(kRevZap), 0, "zapł.?"_cp);
}

// A rate column of the tabulogram: its amount, blank for a cancelled entry.
int TabuRateCell(TabuColumn* column, TabuValue* value);
// Runs parallel to RevenueTables::tabu: the rate of column n is at index n, and entries are filled
// only for columns with a computed value.
const RevenueRateColumn* g_tabuRates[20];

// The last argument numbers the columns. Rates take 5, 6 and so on while the total is fixed at 15,
// so up to ten rate columns keep their numbers distinct; with the eight fixed columns that makes
// 18 of the 20 places.
void DefineTabu(TabuColumn* t, int bytes) {
  const RevenueLayout& l = RevenueLayoutFor(g_screen->year);
  ResetTabuDefinition(t, bytes);
  DefineTabuColumn("lp", nullptr, RevenueFieldSlot(kRevLpo), 0, 1);
  DefineTabuColumn("data", "przych.", RevenueFieldSlot(kRevDpr), 0, 2);
  DefineTabuColumn("numer", "dowodu", RevenueFieldSlot(kRevNum), 0, 3);
  DefineTabuColumn("data", "wpisu", RevenueFieldSlot(kRevDat), 0, 4);
  for (int i = 0; i < l.tabuCount; ++i) {
    const RevenueRateColumn& r = l.tabuColumns[i];
    TabuColumn* c = DefineTabuColumn(r.heading, nullptr, RevenueFieldSlot(r.field), kTabuSummed, 5 + i);
    // Such a column cannot be read from one field, so the field is cleared and TabuRateCell
    // supplies the value. The width is then set by hand, matching the length the cell reports.
    if (c && r.plus >= 0) {
      c->field = nullptr;
      c->value = TabuRateCell;
      c->width = 11;
      g_tabuRates[c - t] = &r;
    }
  }
  bool current = l.kind != kRevenueUpTo2020;
  DefineTabuColumn("przychód"_cp, current ? "RAZEM" : nullptr, RevenueFieldSlot(kRevRaz), kTabuSummed, 15);
  DefineTabuColumn(current ? "uwagi 1" : "uwagi1", nullptr, RevenueFieldSlot(kRevUw1), 0, 16);
  DefineTabuColumn(current ? "uwagi 2" : "uwagi2", nullptr, RevenueFieldSlot(kRevUw2), 0, 17);
  DefineTabuColumn("zapłacono"_cp, nullptr, RevenueFieldSlot(kRevZap), 0, 18);
}

}  // namespace

namespace {
// Finds its rate by the column's position in the table, which works because DefineTabu was given
// this same array. A cancelled entry, marked 'A', yields 0 and so adds nothing to the summed
// column.
int TabuRateCell(TabuColumn* column, TabuValue* value) {
  const RevenueRateColumn* r = g_tables ? g_tabuRates[column - g_tables->tabu] : nullptr;
  value->type = 'N';
  value->length = 11;
  value->decimals = 2;
  value->amount = r && f4char(RevenueField(kRevAnu)) != 'A' ? RevenueColumnAmount(*r) : 0.0;
  return 0;
}

// ---- filters ---------------------------------------------------------------------------

int UnpaidTest(DbfField* field, DbfTable*) { return f4char(field) != 'T' ? 45 : 40; }
// The filter tests answer 45 for an entry that meets the condition and 40 for one that does not.
int CashMethodTest(DbfField* field, DbfTable*) { return f4char(field) == 'T' ? 45 : 40; }
// Compares just the beginning of the number, so the text "201-" matches account "201-0001". An
// entry without an account never matches, since the accounts record then has nothing to do with
// it.
int AccountNumberTest(DbfField*, const char* text, int length, DbfTable*) {
  DbfField* num = AccountsBinding.fields[1];
  if (!num || f4long(RevenueField(kRevKon)) == 0) return 40;
  int n = std::min<int>(length, static_cast<int>(f4len(num)));
  return std::memcmp(f4ptr(num), text, static_cast<std::size_t>(n)) == 0 ? 45 : 40;
}
int FilterAccountValid(EntryField* field) { return ValidAccountField(field, nullptr, nullptr, nullptr); }

// ---- keys ------------------------------------------------------------------------------

int WithEntries() { return g_screen && g_screen->browse && !g_screen->browse->empty; }

// Goes to the neighbouring month by seeking its first day in the date order: from March 2024
// forward the key is "20240401", and if nothing is dated that day the seek stops at the next later
// entry. It does nothing in an empty or filtered browse, or in an order other than the month one.
int JumpMonth(int direction) {
  RevenueScreen* s = g_screen;
  BrowseDefinition* b = s->browse;
  DbfTable* t = RevenueTable();
  if (b->empty || !s->filters.off || d4tag_selected(t) != RevenueTag(kRevTagMonth)) return 0;
  int month = date4month(f4ptr(RevenueField(kRevDpr)));
  // lastMonth comes from the latest entry by date, so this stop also keeps the key from asking for
  // month 13.
  if (direction > 0 && month == s->lastMonth) return 0;
  if (direction < 0 && month <= 1) return 0;
  int32_t remembered = d4recno(t);
  char key[9];
  set_data_str(s->year, month + direction, 1, key);
  key[8] = 0;
  d4tag_select(t, RevenueTag(kRevTagDate));
  int rc = d4seek(t, key);
  // The record number is taken before the month order is put back, and the browse is redrawn on it
  // afterwards.
  int32_t found = d4recno(t);
  d4tag_select(t, RevenueTag(kRevTagMonth));
  // On an error or past the last entry, the table returns to the record it stood on.
  if (rc < 0 || rc == 3 || d4eof(t)) {
    d4go(t, remembered);
    return RevenueRedraw(remembered);
  }
  return RevenueRedraw(found);
}

// The star in the list window's corner means the protection is off. The window selected before is
// selected again, as the caller may be drawing elsewhere.
void ShowProtectionMark(RevenueScreen* s) {
  BrowseDefinition* b = s->browse;
  if (!b || b->listWindow < 0) return;
  int r = w4select(b->listWindow);
  w4num(0, 0, s->protection ? " " : "*", 1);
  w4select(r);
}

// Alt+F10: an empty month-opening entry.
int AddEmptyEntry() {
  RevenueScreen* s = g_screen;
  DbfTable* t = RevenueTable();
  // Month 0 means that no month was chosen; nothing has been locked or changed yet.
  int month = AskRevenueSettlementMonth(s->lastMonth);
  if (month == 0) return 0;
  int32_t current = d4recno(t);
  bool ok = false;
  if (set_lock(t, -1) == 0) {
    // Counted under the lock, so that no other station can append in between: with 41 records the
    // new one will be 42, and that number is stored in the entry below.
    int32_t count = d4reccount(t);
    if (d4append_start(t, 0) == 0) {
      // The buffer may still hold the entry the browse stood on; without blanking, its fields
      // would be carried into the new one.
      d4blank(t);
      f4assign_long(RevenueField(kRevLpo), 1);
      char date[9];
      set_data_str(s->year, month, 1, date);
      date[8] = 0;
      f4assign(RevenueField(kRevDpr), date);
      f4assign_long(RevenueField(kRevRec), count + 1);
      set_pass_inf(0, RevenueField(kRevInf));
      ok = d4append(t) == 0 && d4flush(t) == 0;
    }
    // After a successful append the browse opens on the new entry; otherwise it goes back to the
    // earlier one.
    if (ok) current = d4recno(t);
    if (ok) MarkRevenueMonthStale(month);
    // A failed unlock counts as a failed save and leads to the message below.
    if (d4unlock(t) != 0) ok = false;
  }
  if (!ok) Informacja(MSGID(kMsgNotSaved));
  return RevenueRedraw(current);
}

// Alt+F7 / Alt+F8: the renumbering under the lock, then the rent split.
void Renumber(int fromCurrent) {
  // The renumbering and the rent split share one lock, so other stations do not see the state
  // between them. If the lock is refused, nothing is changed and the browse is merely redrawn.
  DbfTable* t = RevenueTable();
  int32_t current = d4recno(t);
  if (set_lock(t, -1) == 0) {
    RunRevenueRenumbering(fromCurrent);
    if (g_screen->layout == kRevenueFrom2022) RunRentSplit();
    d4unlock(t);
  }
  d4tag_select(t, RevenueTag(kRevTagMonth));
  // The browse keeps its own note of the order in use; it has to match the tag just selected.
  if (g_screen->browse) g_screen->browse->headerTag = d4tag_selected(t);
  RefreshRevenueLastDate(g_screen);
  RevenueRedraw(current >= 1 && current <= d4reccount(t) ? current : 0);
}

// The rent split follows only a deletion that succeeded, and still under the same lock. The last
// date is read again because the deleted entry may have been the latest.
void Delete() {
  DbfTable* t = RevenueTable();
  int32_t current = d4recno(t);
  if (set_lock(t, -1) == 0) {
    if (DeleteRevenueEntry() == 0 && g_screen->layout == kRevenueFrom2022) RunRentSplit();
    d4unlock(t);
  }
  RefreshRevenueLastDate(g_screen);
  RevenueRedraw(current);
}

// ---- menu items -----------------------------------------------------------------------

int AddItem(int) { return pass_tab_test_and_inform(kRightAdd) ? browse_dopisz(0) : 0; }
int ModifyItem(int) { return pass_tab_test_and_inform(kRightModify) ? browse_modyfikuj(0) : 0; }
// The entry now shown may fall outside the new filters, so no record is asked for in the redraw.
int FiltersItem(int) {
  if (!g_screen) return 0;
  OpenFiltersWindow(&g_screen->filters);
  return RevenueRedraw(0);
}
int JpkItem(int) { return ExportJpkEwp(); }

int RevenueNotesKey(int, int) {
  edytuj_i_drukuj_notes("ryczałt"_cp, "RYN", 3, EnvCurrent()->workingYear);
  return 0;
}

}  // namespace

RevenueScreen* CurrentRevenueScreen() { return g_screen; }

int RevenueRedraw(int32_t record) { return browse_call(0, record); }

// Pairs with BackToRevenuePlace: call this before work that changes the order or the position, and
// pass the result back afterwards.
RevenuePlace NoteRevenuePlace() {
  DbfTable* t = RevenueTable();
  return {d4tag_selected(t), d4recno(t)};
}

// A record number outside the table, for instance after records were removed, is replaced by 0 so
// that the browse is not sent to a missing record.
int BackToRevenuePlace(const RevenuePlace& place) {
  DbfTable* t = RevenueTable();
  d4tag_select(t, place.tag);
  if (g_screen && g_screen->browse) g_screen->browse->headerTag = place.tag;
  int32_t r = place.record >= 1 && place.record <= d4reccount(t) ? place.record : 0;
  return browse_call(0, r);
}

// Finds the month and day of the latest entry without disturbing the caller. It may be called with
// an unsaved entry in the record buffer, so the order, position, buffer and changed flag are all
// saved and put back.
void RefreshRevenueLastDate(RevenueScreen* s) {
  DbfTable* t = RevenueTable();
  // January 1 stands for an empty register and for a latest entry with a blank date, whose month
  // reads as 0.
  s->lastMonth = s->lastDay = 1;
  if (!t || d4reccount(t) <= 0) return;
  DbfTag* saved = d4tag_selected(t);
  int32_t rec = d4recno(t);
  std::string buffer(d4record(t), d4record(t) + d4record_width(t));
  int changed = t->recordChanged;
  // With the flag set, moving to another record would write the half-edited buffer to the file.
  t->recordChanged = 0;
  d4tag_select(t, RevenueTag(kRevTagDate));
  if (d4bottom(t) == 0) {
    const char* d = f4ptr(RevenueField(kRevDpr));
    if (date4month(d) >= 1) {
      s->lastMonth = date4month(d);
      s->lastDay = date4day(d);
    }
  }
  d4tag_select(t, saved);
  t->recordChanged = 0;
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
  // The buffer is copied back after d4go, which would otherwise overwrite it with the stored
  // record; the changed flag follows last.
  std::memcpy(d4record(t), buffer.data(), buffer.size());
  t->recordChanged = changed;
}

// Must run after cashMethod is set, because the cash-method mark is defined only then. The two
// date items test the same field, one as the lower and the other as the upper bound.
void DefineRevenueFilters() {
  RevenueScreen* s = g_screen;
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  s->dateFrom = DefineFilter(RevenueField(kRevDpr), "od dnia........", " od:", kFilterDate, 0);
  s->dateTo = DefineFilter(RevenueField(kRevDpr), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  if (FilterItem* f = DefineFilter(RevenueField(kRevZap), "niezapłacone..."_cp, nullptr, kFilterMark, 0, 'N'))
    f->test.mark = UnpaidTest;
  // No field stands behind this item: the pointer argument carries the text length, as
  // kFilterTextLength tells, and must never be dereferenced.
  s->accountNumber = DefineFilter(reinterpret_cast<DbfField*>(static_cast<uintptr_t>(kRevenueAccountTextLength)),
                                  "numer konta....", " konto:", kFilterTextLength, 0, kRevenueAccountTextLength, 0,
                                  AccountListKey, 0L, FilterAccountValid);
  if (s->accountNumber) {
    s->accountNumber->picture = "999-9999";
    s->accountNumber->test.text = AccountNumberTest;
  }
  if (s->cashMethod)
    if (FilterItem* f = DefineFilter(RevenueField(kRevKas), "metoda kasowa..", " metoda kasowa", kFilterMark, 0, 'T'))
      f->test.mark = CashMethodTest;
  // The filters start switched off; JumpMonth relies on this flag.
  s->filters.off = 1;
}

int RevenueFilterRoutine(intptr_t filterSet) {
  return BookFilterRoutine(RevenueField(kRevKon), filterSet);
}

// Alt+K is swallowed here for a user whose record number is above 1; the other keys go on to the
// common handler.
int RevenueHotKeys(int key) {
  if (key == kAltK && EnvCurrent()->userRecNo > 1) return 0;
  return hot_keys(key, 27, kRightAdd, 27, kRightModify, 27, -1, RevenueField(kRevInf));
}

// Answers 1 for a key it knows even when a condition stops the action, so the browse does not
// process it again, and 0 for other keys.
int RevenueBrowseKeys(int key) {
  RevenueScreen* s = g_screen;
  if (!s) return 0;
  int window = Desktop.currentWindow;
  int handled = 1;
  switch (key) {
    case '+':
      JumpMonth(1);
      break;
    case '-':
      clr_key_buf();
      JumpMonth(-1);
      break;
    case kKeyF8:
      s->protection = !s->protection;
      ShowProtectionMark(s);
      break;
    case kAltF7:
    case kAltF8:
      // The tests run from left to right: with the protection on, no entries or no right, the
      // question is never shown. Alt+F7 passes 1 to renumber from the current entry, Alt+F8 passes
      // 0.
      if (!s->protection && WithEntries() && pass_tab_test_and_inform(kRightModify) &&
          Pytanie(MSGID(kMsgSortQuestion)) != kKeyEsc)
        Renumber(key == kAltF7);
      break;
    case kAltF9:
      if (WithEntries() && pass_tab_test_and_inform(kRightModify) && Pytanie(MSGID(kMsgDeleteQuestion)) != kKeyEsc)
        Delete();
      break;
    case kAltF10:
      if (!s->protection && WithEntries() && pass_tab_test_and_inform(kRightAdd) &&
          Pytanie(MSGID(kMsgAddQuestion)) != kKeyEsc)
        AddEmptyEntry();
      break;
    default:
      handled = 0;
      break;
  }
  // Questions and messages may have selected another window.
  w4select(window);
  return handled;
}

namespace {

// Needs g_screen with year, layout and cashMethod set, as the tables depend on them. On failure
// the caller still runs FreeRevenueScreen, which copes with a partly built screen.
int DefineRevenueScreen() {
  RevenueScreen* s = g_screen;
  g_tables = new (std::nothrow) RevenueTables{};
  if (!g_tables) return -1;
  DefineColumns(g_tables->columns, sizeof g_tables->columns);
  DefinePanel(g_tables->panel, sizeof g_tables->panel);
  DefineFormTexts(g_tables->formTexts, sizeof g_tables->formTexts);
  DefineRevenueForm(g_tables->form, sizeof g_tables->form);
  DefineTabu(g_tables->tabu, sizeof g_tables->tabu);
  DefineRevenueFilters();
  int desk = Desktop.currentWindow;
  // Creates a menu window, stores its number and selects it, so that the items defined next belong
  // to it. Submenus are built first: their slots are filled by the time a parent item refers to
  // them.
  auto menu = [](int32_t* slot) {
    *slot = DefineMenuWindow();
    w4select(*slot);
  };
  menu(&s->numberMenu);
  MenuDefineItem(" Porządek "_cp, 3311, 'p', 0, SearchRevenueByNumber, nullptr);
  MenuDefineItem(" Wzorzec ", 3312, 'w', 1, SearchRevenuePattern, nullptr);
  menu(&s->searchMenu);
  MenuDefineItem(" Numer dowodu ", 3310, 'n', -1, nullptr, &s->numberMenu);
  MenuDefineItem(" Pozycja ", 3320, 'p', 2, SearchRevenuePattern, nullptr);
  menu(&s->printMenu);
  MenuDefineItem(" Miesięczny "_cp, 3410, 'm', 1, RevenuePrintItem, nullptr);
  MenuDefineItem(" Kwartalny ", 3440, 'k', 3, RevenuePrintItem, nullptr);
  MenuDefineItem(" Roczny ", 3420, 'r', 2, RevenuePrintItem, nullptr);
  if (s->cashMethod) MenuDefineItem(" Ewid. kasa ", 3430, 'e', 4, RevenuePrintItem, nullptr);
  MenuDefineItem(" Tabulogram ", 3430, 't', 0, PrintRevenueTabulogram, nullptr);
  MenuDefineItem(" PK ", 3450, 'p', 0, RevenuePostingOrderItem, nullptr);
  menu(&s->statsMenu);
  MenuDefineItem(" Przychody ", 3610, 'p', 0, RevenueStatisticsItem, nullptr);
  MenuDefineItem(" Konta ", 3620, 'o', 0, AccountRevenueItem, nullptr);
  menu(&s->mainMenu);
  MenuDefineItem(" Dopisz ", 3100, 'd', 0, AddItem, nullptr);
  MenuDefineItem(" Modyfikuj ", 3200, 'm', 0, ModifyItem, nullptr);
  MenuDefineItem(" Szukaj ", 3300, 's', -1, nullptr, &s->searchMenu);
  MenuDefineItem(" Drukuj ", 3430, 'r', -1, nullptr, &s->printMenu);
  MenuDefineItem(" Filtry ", 3500, 'f', 0, FiltersItem, nullptr);
  MenuDefineItem(" Statystyka ", 3600, 'a', -1, nullptr, &s->statsMenu);
  MenuDefineItem(" JPK przychody ", 3630, 'j', 0, JpkItem, nullptr);
  w4select(desk);
  return 0;
}

// Frees what the screen owns but not the screen itself. A menu slot of -1 means no window was
// made, so a build that stopped halfway can be cleaned up too.
void FreeRevenueScreen() {
  RevenueScreen* s = g_screen;
  if (!s) return;
  FreeFilters(&s->filters);
  for (int32_t* m : {&s->mainMenu, &s->searchMenu, &s->numberMenu, &s->printMenu, &s->statsMenu}) {
    if (*m >= 0) w4close(*m);
    *m = -1;
  }
  delete g_tables;
  g_tables = nullptr;
}

}  // namespace

int RunRevenueBrowse() {
  DbfTable* t = RevenueTable();
  if (!t) return -1;
  int window = Desktop.currentWindow;
  int year = EnvCurrent()->workingYear;
  // Checks that the table can be read before anything is allocated. An empty register passes, as
  // only a negative result is an error.
  d4tag_select(t, RevenueTag(kRevTagDate));
  if (d4bottom(t) < 0) return -1;
  RevenueScreen* s = new (std::nothrow) RevenueScreen{};
  if (!s) return 0;
  // Zero is a possible window number, so the slots must not keep the zeros of the initialisation;
  // FreeRevenueScreen would close a window that is not its own.
  for (int32_t* m : {&s->mainMenu, &s->searchMenu, &s->numberMenu, &s->printMenu, &s->statsMenu}) *m = -1;
  // Set before the definitions below, which read the year and layout through it.
  g_screen = s;
  s->year = year;
  s->layout = RevenueLayoutOfYear(year);
  // The cash method needs a working year from 2025 on and both register options; the title, a
  // filter and a print item depend on it.
  s->cashMethod = year > 2024 && RegisterOptions.option15 == 2 && RegisterOptions.cashMethodIncome == 'T';
  if (DefineRevenueScreen() == 0) {
    RefreshRevenueLastDate(s);
    s->protection = 1;
    char title[96];
    // The browse holds pointers to this local text, so it has to stay in scope until the browse
    // ends.
    std::snprintf(title, sizeof title, "%s", PrintfQStr(MSGID(s->cashMethod ? kMsgTitleCash : kMsgTitle), year));
    const RevenueLayout& l = RevenueLayoutFor(year);
    BrowseDefinition* b = nullptr;
    if (allocate_browse(&b, t, RevenueTag(kRevTagMonth), g_tables->columns, s->mainMenu) == 0) {
      s->browse = b;
      b->title = title;
      b->printTitle = title;
      b->tabuColumns = g_tables->tabu;
      b->otherKey = RevenueBrowseKeys;
      b->keyHook = RevenueHotKeys;
      b->filter = RevenueFilterRoutine;
      b->filterValue = reinterpret_cast<intptr_t>(&s->filters);
      b->textControls = g_tables->panel;
      b->textPage = PanelPage;
      b->textPageTransform = PanelTransform;
      b->textPageLines = l.editRows;
      b->editControls = g_tables->form;
      b->formTextControls = g_tables->formTexts;
      b->formTextPage = FormPage;
      b->formPageTransform = FormTransform;
      // formRows already counts the two frame rows, while editRows does not: hence the subtraction
      // here and the addition in the zrob_browse call.
      b->formPageLines = l.formRows - 2;
      b->addPrepare = PrepareNewRevenueEntry;
      b->beforeAppend = CompleteNewRevenueEntry;
      // The rent hooks belong to the layout that splits the 8.5 % revenue; in the others they stay
      // unset.
      if (s->layout == kRevenueFrom2022) {
        b->addAccepted = CopyRentToLowerRate;
        b->afterAdd = AfterRevenueAppend;
      }
      b->modifyStart = BeginRevenueEdit;
      b->modifyCancelled = RevenueEditCancelled;
      b->modifyAccepted = CompleteRevenueEdit;
      b->afterModify = AfterRevenueEdit;
      b->historyField = RevenueField(kRevInf);
      SetRevenueReadersView(&b->relation, &s->filters);
      add_help_line();
      set_fun_help("F8", "Blokada", 3);
      // The windows hold the pages and their frames.
      zrob_browse(l.editRows + 2, l.formRows, -1);
      remove_help_line();
      // Cleared before free_browse, because the view refers to the relation inside the browse.
      SetRevenueReadersView(nullptr, nullptr);
      free_browse(&b);
      s->browse = nullptr;
    }
  }
  // FreeRevenueScreen still works through g_screen, so the pointer is cleared after it and the
  // object deleted last.
  FreeRevenueScreen();
  g_screen = nullptr;
  delete s;
  w4select(window);
  return 0;
}

int RevenueRegisterMenuItem() {
  Environment* env = EnvCurrent();
  int year = env->workingYear;
  int rc = -1;
  // The chain stops at the first step that fails, which leaves the result at -1 and the browse
  // unopened.
  if (LoadTaxParams() == 0 && OpenAccountsTable(0) == 0 &&
      OpenRevenueRegister(year, 0) == 0 && OpenRevenueTotalsTable(year) == 0 && LoadRegisterOptions() == 0) {
    g4set_key_to(kKeyShiftF2, RevenueNotesKey);
    rc = RunRevenueBrowse();
    // Shift+F2 opens the register's notes only during the browse; afterwards it goes back to the
    // firm's notes.
    g4set_key_to(kKeyShiftF2, FirmNotesKey);
  }
  n4char_routine(nullptr);
  // Reached on failure as well, so tables opened before a failed step are closed too.
  d4close_all(&env->engineSettings);
  return rc;
}
