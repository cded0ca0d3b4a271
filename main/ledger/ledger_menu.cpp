// The ledger browse's prompts, print items, column reports and searches.
#include "main/ledger/ledger_menu.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cards/contractors.h"
#include "common/fields.h"
#include "common/formatters.h"
#include "common/ledger/posting_order.h"
#include "common/lists/book_tabulogram.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/print/column_report.h"
#include "env/print/page_file.h"
#include "env/print/page_print.h"
#include "env/print/preview.h"
#include "env/print/printer.h"
#include "env/program/environment.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/books/period_prompts.h"
#include "main/ledger/ledger.h"
#include "main/ledger/prints/ledger_prints.h"
#include "main/menus.h"

namespace {

constexpr unsigned kMsgNotFound = 50087;     // "Nie znaleziono."

// Without a ledger screen the answer is 12, so the prompts below are bounded by the whole year.
int LastMonth() {
  LedgerScreen* s = CurrentLedgerScreen();
  return s ? s->lastMonth : 12;
}

BrowseDefinition* Browse() {
  LedgerScreen* s = CurrentLedgerScreen();
  return s ? s->browse : nullptr;
}

// PatternText is called back by LocateEx without arguments, so the kind of search reaches it
// through this variable. SearchLedgerPattern must set it before the search starts.
int g_patternKind = 1;
// Owns the text whose pointer PatternText hands out; that pointer holds only until the next call
// rebuilds the string.
std::string g_patternText;
const char* PatternText() {
  switch (g_patternKind) {
    case 2: g_patternText = JoinedLedgerFields({kLedgerNa1, kLedgerNa2, kLedgerNa3, kLedgerNa4}); break;
    case 3: g_patternText = JoinedLedgerFields({kLedgerOp1, kLedgerOp2}); break;
    // The length is passed explicitly because field data in the record buffer has no terminator of
    // its own.
    case 4: g_patternText.assign(f4ptr(LedgerField(kLedgerLpo)), f4len(LedgerField(kLedgerLpo))); break;
    default: g_patternText.assign(f4ptr(LedgerField(kLedgerNum)), f4len(LedgerField(kLedgerNum))); break;
  }
  return g_patternText.c_str();
}

// The description key of the " Porządek " search: both lines into the field.
int SeekDescriptionKey(EntryField* field, char* buffer, long) { return EventDescriptionListKey(field, buffer, 2); }

// F4 of the contractor search: the chosen name, cut to the width of NA1.
int SeekContractorKey(EntryField*, char* buffer, long) {
  // Reads the key itself: a key other than F4 goes back unchanged. F4 opens the list and answers
  // Enter when a contractor was chosen, which accepts the field, or -1 when nothing was chosen or
  // the table did not open.
  set_fun_help("F4", "Lista", 4);
  int key = g4char();
  if (key != kKeyF4) {
    remove_fun_help("F4");
    return key;
  }
  int window = Desktop.currentWindow;
  bool chosen = false;
  if (OpenContractorsTable(0) == 0 && ContractorsBinding.table && ContractorPickList(5) == 0) {
    // The text already in the buffer sets the width. The name is padded with blanks or cut to
    // exactly that length, so the terminator stays where it is: in a buffer of 20 characters a
    // name of 35 loses its last 15. The name has to be copied before the table is closed below.
    std::size_t len = std::strlen(buffer);
    std::string n(f4ptr(ContractorsBinding.fields[1]), f4len(ContractorsBinding.fields[1]));
    n.resize(len, ' ');
    std::memcpy(buffer, n.data(), len);
    chosen = true;
  }
  // Reached on each path after F4, also when opening failed or the list was left. The binding is
  // cleared because other code takes a non-null table as open.
  if (ContractorsBinding.table) d4close(ContractorsBinding.table);
  ContractorsBinding.table = nullptr;
  w4select(window);
  remove_fun_help("F4");
  return chosen ? kKeyEnter : -1;
}

}  // namespace

// Integer division groups the months by three: month 3 gives 2 / 3 + 1 = 1, month 4 gives 3 / 3 +
// 1 = 2 and month 12 gives 11 / 3 + 1 = 4. Anything below 1 counts as the first quarter; callers
// keep the month at 12 or less.
int QuarterOfMonth(int month) { return month < 1 ? 1 : (month - 1) / 3 + 1; }

int AskLedgerPrintMonth(int defaultMonth) { return AskBookPrintMonth(defaultMonth, LastMonth()); }
int AskLedgerPrintQuarter(int defaultQuarter) { return AskBookPrintQuarter(defaultQuarter, LastMonth()); }
int AskLedgerSettlementMonth(int defaultMonth) { return AskBookSettlementMonth(defaultMonth, LastMonth()); }

// Works on the current record in the buffer and is handed to the reports as a callback, so that a
// cancelled entry (ANU is 'A') is printed without its six amounts. Other entries pass untouched.
int BlankCancelledAmounts(void*) {
  if (f4char(LedgerField(kLedgerAnu)) != 'A') return 0;
  for (int f : {kLedgerPsp, kLedgerPop, kLedgerZak, kLedgerUbo, kLedgerWyn, kLedgerInn}) f4blank(LedgerField(f));
  // Blanking marks the record as changed, and a changed record would be written when the table
  // moves on. Dropping the mark keeps the amounts in the table itself.
  LedgerTable()->recordChanged = 0;
  return 0;
}

int PrintLedgerTabulogram() {
  LedgerScreen* s = CurrentLedgerScreen();
  BrowseDefinition* b = Browse();
  if (!s || !b) return 0;
  return PrintBookTabulogram(b, LedgerTable(), &s->filters, BlankCancelledAmounts);
}

// The cash-method registers' date cells: the full date in 10 characters,
// blanks for an empty date.
int FullDateCell(TabuColumn* column, TabuValue* value) {
  DbfField* f = column->field ? *column->field : nullptr;
  // The cell starts as ten blanks, so a column without a field, an empty date or a text shorter
  // than ten characters still yields a full-width cell.
  std::memset(value->text, ' ', 10);
  value->text[10] = 0;
  if (f && f4ptr(f)[0] != ' ' && f4ptr(f)[0] != 0) {
    const char* d = FldFullDateQStr(f);
    std::memcpy(value->text, d, std::min<std::size_t>(std::strlen(d), 10));
  }
  value->type = 'C';
  value->length = 10;
  return 0;
}

namespace {

// The posting sources the cash-method register is printed for.
const CodeListEntry kCashSourceCodes[] = {
    {"1. SPRZEDAŻ     "_cp, kSourceSales},
    {"2. SPRZEDAŻ pom."_cp, kSourceSecondarySales},
    {"3. ZAKUPY       ", kSourcePurchases},
    {nullptr, 0},
};

// The filter items of the cash-method register in place of the browse's
// own: the cash-method mark is always on and not shown in the window.
void DefineLedgerCashMethodFilters() {
  // Refills the same item storage the browse's own filters use, so the pointers kept in the screen
  // must be set anew here. PrintCashMethodRegister puts the browse's items back afterwards through
  // DefineLedgerFilters.
  LedgerScreen* s = CurrentLedgerScreen();
  ResetFiltersDefinition(&s->filters, s->filterItems, sizeof s->filterItems);
  // The last argument packs two values: the comparison kind in the high byte and the mark 'T'
  // sought in KAS in the low byte.
  s->cashMethodItem = DefineFilter(LedgerField(kLedgerKas), "metoda kasowa..", nullptr, kFilterMark,
                                   kFilterHidden | kFilterForceOn, (kMarkStarts << 8) | 'T');
  s->dateFrom = DefineFilter(LedgerField(kLedgerDat), "od dnia........", " od:", kFilterDate, 0);
  s->dateTo = DefineFilter(LedgerField(kLedgerDat), "do dnia........", " do:", kFilterDate, kFilterUpperBound);
  DefineFilter(LedgerField(kLedgerZrk), "źródło księg..."_cp, " źródło:"_cp, kFilterCodeList, 0, kCashSourceCodes);
  // This set has no account item, and the pointer from the earlier set must not outlive the
  // storage that was just reset.
  s->accountNumber = nullptr;
  // Applied even when the window is left with Esc.
  if (s->cashMethodItem) {
    s->cashMethodItem->active = 1;
    s->filters.off = 0;
  }
}


// Rounding comes after the addition, so binary remainders of the sum do not reach the cell: 0.1 +
// 0.2 is stored as 0.30.
void AmountCell(TabuValue* value, double amount) {
  value->type = 'N';
  value->length = 11;
  value->decimals = 2;
  value->amount = ROUND(amount, 2);
}
// Adds both revenue fields of the record now in the buffer; the column has no field of its own, so
// this routine is its only source.
int RevenueCell(TabuColumn*, TabuValue* value) {
  AmountCell(value, f4double(LedgerField(kLedgerPsp)) + f4double(LedgerField(kLedgerPop)));
  return 0;
}
// The cost side in the same way, from the four fields ZAK, UBO, WYN and INN.
int PurchasesCell(TabuColumn*, TabuValue* value) {
  AmountCell(value, f4double(LedgerField(kLedgerZak)) + f4double(LedgerField(kLedgerUbo)) +
                        f4double(LedgerField(kLedgerWyn)) + f4double(LedgerField(kLedgerInn)));
  return 0;
}

// Twelve of the sixteen places are filled below; a new column must still fit in this array.
TabuColumn g_cashColumns[16];

// Every column is printed until the user chooses otherwise.
void DefineCashMethodColumns() {
  // Clears what the previous print left, including the user's choice of columns, before the
  // definitions are added again.
  ResetTabuDefinition(g_cashColumns, sizeof g_cashColumns);
  auto date = [](const char* name, const char* second, int field, int group) {
    // A definition can come back null, and then the routine and width are skipped. The width of 10
    // must agree with the length FullDateCell writes.
    if (TabuColumn* c = DefineTabuColumn(name, second, LedgerFieldSlot(field), kTabuChosen, group)) {
      c->value = FullDateCell;
      c->width = 10;
    }
  };
  auto amount = [](const char* name, const char* second, TabuValueRoutine routine) {
    // No field slot is given because the value is a sum of several fields. The width of 11 matches
    // the length set in AmountCell.
    if (TabuColumn* c = DefineTabuColumn(name, second, nullptr, kTabuChosen | kTabuSummed, 6)) {
      c->value = routine;
      c->width = 11;
    }
  };
  date("data", "wystawienia", kLedgerDwf, 1);
  DefineTabuColumn("nr dokumentu", nullptr, LedgerFieldSlot(kLedgerNum), kTabuChosen, 2);
  DefineTabuColumn("należność"_cp, nullptr, LedgerFieldSlot(kLedgerKnf), kTabuChosen | kTabuSummed, 3);
  date("data", "zapłaty"_cp, kLedgerDnf, 4);
  DefineTabuColumn("lp", "KPiR", LedgerFieldSlot(kLedgerLpo), kTabuChosen, 5);
  date("data", "KPiR", kLedgerDat, 5);
  amount("KPiR", "sprzedaż"_cp, RevenueCell);
  amount("KPiR", "zakupy", PurchasesCell);
  DefineTabuColumn("nazwa", nullptr, LedgerFieldSlot(kLedgerNa1), kTabuChosen, 7);
  DefineTabuColumn("nazwa cd", nullptr, LedgerFieldSlot(kLedgerNa2), kTabuChosen, 7);
  DefineTabuColumn("nazwa cd", nullptr, LedgerFieldSlot(kLedgerNa3), kTabuChosen, 7);
  DefineTabuColumn("nazwa cd", nullptr, LedgerFieldSlot(kLedgerNa4), kTabuChosen, 7);
}

}  // namespace

int PrintCashMethodRegister() {
  LedgerScreen* s = CurrentLedgerScreen();
  BrowseDefinition* b = Browse();
  if (!s || !b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = LedgerTable();
  // Noted before the filters and the report move the table.
  int32_t current = d4recno(t);
  FreeFilters(&s->filters);
  DefineLedgerCashMethodFilters();
  // The result is not looked at: printing goes on however the window was left.
  OpenFiltersWindow(&s->filters);
  DefineCashMethodColumns();
  PrintBookColumns(g_cashColumns, b, t, &s->filters, BlankCancelledAmounts, "KSKASA");
  // Back to the browse's own filter items, all off.
  FreeFilters(&s->filters);
  DefineLedgerFilters();
  BrowseDispFilterState(0);
  // The report leaves the table past its last record.
  if (current >= 1 && current <= d4reccount(t)) d4go(t, current);
  return browse_call(0, d4recno(t));
}

int LedgerPrintMenu(int kind) {
  BrowseDefinition* b = Browse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  DbfTable* t = LedgerTable();
  // The proposals follow the last month: for month 8 the quarter is 7 / 3 + 1 = 3.
  int month = LastMonth(), quarter = QuarterOfMonth(LastMonth());
  // Both questions are asked before the table is locked, so other stations are not held up while
  // the user thinks. An answer of 0 ends the action with nothing moved.
  if (kind == 1 && (month = AskLedgerPrintMonth(month)) == 0) return 0;
  if (kind == 4 && (quarter = AskLedgerPrintQuarter(quarter)) == 0) return 0;
  LedgerPlace place = NoteLedgerPlace();
  if (kind == 3) {
    PrintLedgerTabulogram();
  } else if (kind == 5) {
    PrintCashMethodRegister();
  } else if (set_lock(t, -1) == 0) {
    // Month, quarter and year prints run under the whole-table lock, so entries cannot change
    // between pages. When the lock is refused nothing is printed, yet the browse still returns to
    // its place.
    if (kind == 1) PrintLedgerPeriod(month, 0);
    if (kind == 4) PrintLedgerPeriod(quarter, 1);
    if (kind == 2) PrintLedgerYear();
    d4unlock(t);
  }
  return BackToLedgerPlace(place);
}

int SearchLedgerPattern(int kind) {
  BrowseDefinition* b = Browse();
  if (!b || BrowseEmptyNow(b)) return 0;
  DbfTable* t = LedgerTable();
  static const char* const prompts[] = {"Szukaj wzoru w numerze dowodu -", "Szukaj wzoru w nazwie -",
                                        "Szukaj wzoru w opisie zdarzenia -", "Szukaj wzoru w lp -"};
  // The pattern may be as long as the first field of its kind, although PatternText searches the
  // joined name or description lines.
  static const int widths[] = {kLedgerNum, kLedgerNa1, kLedgerOp1, kLedgerLpo};
  if (kind < 1 || kind > 4) return 0;
  // A search by number switches to the month order and leaves it selected; the other kinds search
  // in the order now in use.
  if (kind == 4) d4tag_select(t, LedgerTag(kLedgerTagMonth));
  int width = static_cast<int>(f4len(LedgerField(widths[kind - 1])));
  char text[80];
  int32_t current = d4recno(t);
  if (!AskStatusLineText(prompts[kind - 1], text, width)) return browse_call(0, current);
  // Must come before LocateEx, which reads the text of each entry through PatternText.
  g_patternKind = kind;
  int found = 0;
  add_help_line();
  set_fun_help("F9", "Następny"_cp, 1);
  set_fun_help("F10", "Poprzedni", 2);
  int32_t rec = LocateEx(&b->relation, text, PatternText, &found);
  remove_help_line();
  if (rec < 0) {
    browse_call(0, current);
    return -1;
  }
  // Without a hit the browse goes back to the record it stood on before the search.
  return browse_call(0, found && rec > 0 ? rec : current);
}

int SeekLedgerInOrder(int kind) {
  BrowseDefinition* b = Browse();
  if (!b || kind < 1 || kind > 3 || BrowseEmptyNow(b)) return 0;
  DbfTable* t = LedgerTable();
  char text[80];
  bool ok = false;
  if (kind == 1) {
    ok = AskStatusLineText(" Szukaj numeru dowodu -", text, static_cast<int>(f4len(LedgerField(kLedgerNum))));
  } else if (kind == 2) {
    ok = AskStatusLineText(" Szukaj kontrahenta -", text, static_cast<int>(f4len(LedgerField(kLedgerNa1))),
                           SeekContractorKey, 0);
  } else {
    ok = AskStatusLineText(" Szukaj opisu zdarzenia -", text,
                           static_cast<int>(f4len(LedgerField(kLedgerOp1)) + f4len(LedgerField(kLedgerOp2))),
                           SeekDescriptionKey, 2);
  }
  if (!ok) return browse_call(0, d4recno(t));
  // In the order of the kinds: kind 1 seeks by number, 2 by name, 3 by description.
  static const int tags[] = {kLedgerTagNumber, kLedgerTagName, kLedgerTagDescription};
  d4tag_select(t, LedgerTag(tags[kind - 1]));
  // The browse's header tag has to follow the selected tag, here and on the error path below.
  b->headerTag = d4tag_selected(t);
  std::string key = text;
  while (!key.empty() && key.back() == ' ') key.pop_back();
  // The key is compared in capitals. The cast matters for Polish letters, whose codes above 127
  // could otherwise reach toupper as negative numbers.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Sought in the list as its filter leaves it: an entry it hides is passed
  // over to the next one shown, and past the last one shown nothing is
  // found, whatever entries the filter hides there.
  int rc = x4seek(&b->relation, key.c_str());
  // After an engine error the month order is restored and the list is redrawn from the top.
  if (rc < 0) {
    d4tag_select(t, LedgerTag(kLedgerTagMonth));
    b->headerTag = d4tag_selected(t);
    browse_call(0, 0);
    return -1;
  }
  // Only the end of the list counts as not found. A key that falls between two entries is accepted
  // and shows the one that follows it.
  if (rc == 3 || d4eof(t)) {
    Informacja(MSGID(kMsgNotFound));
    browse_call(0, 0);
  } else {
    browse_call(0, d4recno(t));
  }
  g4char();
  return 0;
}

int PostingOrderForEntry(int) {
  BrowseDefinition* b = Browse();
  if (!b || EmptyBrowseWarning(b) != 0) return 0;
  int window = Desktop.currentWindow;
  DbfTable* t = LedgerTable();
  int32_t rec = d4recno(t);
  if (OpenTaxpayerTable() == 0) {
    // Revenue and costs are rounded before the test against zero, so a remainder such as 0.004
    // prints no order. An entry with PSP 100.00 and POP 50.50 and no costs prints one order for
    // 150.50; one with both sides prints two.
    double revenue = ROUND(f4double(LedgerField(kLedgerPsp)) + f4double(LedgerField(kLedgerPop)), 2);
    double costs = ROUND(f4double(LedgerField(kLedgerZak)) + f4double(LedgerField(kLedgerUbo)) +
                             f4double(LedgerField(kLedgerWyn)) + f4double(LedgerField(kLedgerInn)),
                         2);
    if (revenue != 0) PrintPostingOrder(revenue);
    if (costs != 0) PrintPostingOrder(costs);
  }
  // Also runs when opening failed, so the binding is left empty either way.
  if (TaxpayerBinding.table) d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;
  w4select(window);
  return browse_call(0, rec);
}

