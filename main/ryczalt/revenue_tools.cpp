// Renumbering, searches and prompts of the revenue register browse.
#include "main/ryczalt/revenue_tools.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/locate.h"
#include "env/screen/envwin.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "main/books/period_prompts.h"
#include "main/ryczalt/revenue_links.h"
#include "main/ryczalt/revenue_screen.h"

namespace {

constexpr int kWindowAttr = 0x1F, kEntryAttr = 0x70;

// Supplies the latest entry's month to the period prompts below; without a screen 12 stands in, so
// the prompts still get a month of the year.
int LastMonth() {
  RevenueScreen* s = CurrentRevenueScreen();
  return s ? s->lastMonth : 12;
}

// Clears the pointer as well, so that a later check of the binding finds no table.
void Close(TableBinding* b) {
  if (b->table) d4close(b->table);
  b->table = nullptr;
}

// The source tables of the renumbering, opened and locked for its run.
struct SourceTables {
  // Runs at any return that follows the declaration in RenumberRevenueEntries, also when Open
  // stopped halfway: a binding without a table is skipped, and the lock goes before its table is
  // closed.
  ~SourceTables() {
    for (TableBinding* b : {&SalesBinding, &SecondSalesBinding, &PurchasesBinding, &VouchersBinding}) {
      if (b->table) d4unlock(b->table);
      Close(b);
    }
  }
  // Stops at the first failure with -1 and leaves what is already open to the destructor. The last
  // argument of OpenSalesTable picks the binding: 1 goes with SalesBinding, 4 with
  // SecondSalesBinding.
  int Open() {
    int year = EnvCurrent()->workingYear;
    if (OpenSalesTable(year, 0, 1) != 0 || set_lock(SalesBinding.table, -1) != 0) return -1;
    if (OpenSalesTable(year, 0, 4) != 0 || set_lock(SecondSalesBinding.table, -1) != 0) return -1;
    if (OpenPurchasesTable(year, 0) != 0 || set_lock(PurchasesBinding.table, -1) != 0) return -1;
    if (OpenVouchersTable(0) != 0) return -1;
    return 0;
  }
};

int g_window = -1;

// Does nothing while g_window is -1, so the renumbering can also run without its window. Each
// month has its own column six apart: March gives 6 + 2 * 6 = 18, under its heading and start
// number.
void ShowProgress(int month, long oldNumber, long newNumber) {
  if (g_window < 0) return;
  int r = w4select(g_window);
  int col = 6 + (month - 1) * 6;
  char text[16];
  // The remainder keeps the number within its five-character cell: 123456 shows as 23456.
  std::snprintf(text, sizeof text, "%5ld", oldNumber % 100000);
  w4num(5, col, text, 5);
  std::snprintf(text, sizeof text, "%5ld", newNumber % 100000);
  w4num(6, col, text, 5);
  std::string num(f4ptr(RevenueField(kRevNum)), f4len(RevenueField(kRevNum)));
  w4num(7, 19, num.c_str(), static_cast<int>(std::min<std::size_t>(num.size(), 40)));
  const char* d = DateFmtQStr(f4ptr(RevenueField(kRevDpr)), "DD-MM-CCYY");
  w4num(8, 19, d, 10);
  w4select(r);
}

}  // namespace

int RenumberRevenueEntries(int fromCurrent, const long start[12]) {
  DbfTable* t = RevenueTable();
  if (!t) return -1;
  const int year = EnvCurrent()->workingYear;
  d4tag_select(t, RevenueTag(kRevTagDate));
  long number = 1;
  int previousMonth = 0;
  int rc;
  if (fromCurrent) {
    // A record number outside 1 to d4reccount means there is no current entry; 3 then takes the
    // same way out as an empty register, returning 0.
    rc = d4recno(t) >= 1 && d4recno(t) <= d4reccount(t) ? d4go(t, d4recno(t)) : 3;
    if (rc == 0) {
      number = f4long(RevenueField(kRevLpo));
      // Taking the entry's own month here keeps that month's start number from replacing its LPO.
      // With LPO 40 in March and a March start of 1, the entry stays 40 and the next one in March
      // gets 41.
      previousMonth = date4month(f4ptr(RevenueField(kRevDpr)));
    }
  } else {
    rc = d4top(t);
  }
  if (rc == 3 || d4eof(t)) return 0;
  if (rc != 0) return -1;
  // The order is taken first: a revenue date moved into the working year
  // moves its entry within the date order.
  std::vector<int32_t> order;
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) order.push_back(d4recno(t));
  if (rc < 0) return -1;
  SourceTables sources;
  if (sources.Open() != 0) return -1;
  for (int32_t rec : order) {
    if (d4go(t, rec) != 0) return -1;
    char* dpr = f4ptr(RevenueField(kRevDpr));
    int month = date4month(dpr);
    // A start number counts only at the first entry of a month, and 0 means the count runs on. If
    // February ends at 8, March starts at 100 when start[2] is 100, and at 9 when it is 0.
    if (month != previousMonth && month >= 1 && month <= 12 && start[month - 1] != 0) number = start[month - 1];
    previousMonth = month;
    ShowProgress(month >= 1 ? month : 1, f4long(RevenueField(kRevLpo)), number);
    f4assign_long(RevenueField(kRevLpo), number);
    if (date4year(dpr) != year && month >= 1) {
      // The working year in the revenue date; 29 February of another year
      // becomes the 28th in a working year that is not a leap year.
      int day = date4day(dpr);
      if (month == 2 && day > FebruaryDays(year)) day = FebruaryDays(year);
      char date[9];
      set_data_str(year, month, day, date);
      f4assign(RevenueField(kRevDpr), date);
    }
    // The entry is written and flushed before the source documents are updated. A failure ends the
    // run at once, and the entries already passed keep their new numbers.
    if (d4write(t, rec) != 0 || d4flush(t) != 0) return -1;
    if (UpdateSourcePostingLinks(0) != 0) return -1;
    MarkRevenueMonthStale(month);
    ++number;
  }
  return 0;
}

int RunRevenueRenumbering(int fromCurrent) {
  long start[12] = {};
  if (ReadRevenueStartNumbers(start) != 0) return -1;
  int remembered = w4select(-1);
  g_window = w4define(3, 0, 14, Desktop.columns - 1);
  if (g_window < 0) return -1;
  w4popup();
  w4attribute(kWindowAttr);
  w4activate(g_window);
  w4centre(0, "SORTOWANIE");
  w4(2, 1, "m-c:");
  w4(3, 1, "lp :");
  for (int m = 1; m <= 12; ++m) w4int(2, 6 + (m - 1) * 6, m, 5);
  // Twelve fields are defined; the thirteenth element stays as the reset left it, since
  // build_get_struct is given no count.
  EditCtrlDefinition edits[13];
  ResetEditCtrlDefinition(edits, sizeof edits);
  for (int m = 0; m < 12; ++m) DefineEditCtrl(3, 6 + m * 6, &start[m], kEditLong)->picture = "99999";
  int key = build_get_struct(2, edits, kEntryAttr);
  int rc = 0;
  if (key == kKeyEnter) {
    // The filters are switched off only after Enter, so leaving the window with another key keeps
    // them.
    if (RevenueScreen* s = CurrentRevenueScreen()) {
      s->filters.off = 1;
      BrowseDispFilterState(0);
    }
    w4select(g_window);
    for (int r = 2; r <= 10; ++r) w4clear(r);
    w4repeat(0, 0, ' ', w4width());
    w4centre(0, " ** Sortowanie ** ");
    w4(5, 0, "Stary:");
    w4(6, 0, "Nowy :");
    w4(7, 0, "Numer dokumentu :");
    w4(8, 0, "Data            :");
    rc = RenumberRevenueEntries(fromCurrent, start);
  }
  w4deactivate(g_window);
  w4close(g_window);
  // Back to -1, or ShowProgress would write to a closed window at the next run.
  g_window = -1;
  w4select(remembered);
  // The start numbers are stored whichever key ended the editing; a failure here turns even a good
  // renumbering into -1.
  if (WriteRevenueStartNumbers(start) != 0) rc = -1;
  return rc;
}

// ---- searches -----------------------------------------------------------------------------

namespace {

int g_patternKind = 1;
std::string g_patternText;
// LocateEx takes this as a callback without parameters, so the field to read comes through
// g_patternKind. The returned pointer holds until the next call, which refills the shared string.
const char* PatternText() {
  DbfField* f = RevenueField(g_patternKind == 2 ? kRevLpo : kRevNum);
  // The field's bytes are copied by length because they carry no terminating zero of their own.
  g_patternText.assign(f4ptr(f), f4len(f));
  return g_patternText.c_str();
}

}  // namespace

int SearchRevenuePattern(int kind) {
  RevenueScreen* s = CurrentRevenueScreen();
  BrowseDefinition* b = s ? s->browse : nullptr;
  if (!b || (kind != 1 && kind != 2) || BrowseEmptyNow(b)) return 0;
  DbfTable* t = RevenueTable();
  if (kind == 2) {
    // The order changes before the prompt, so it stays on the month tag even when the prompt is
    // left.
    d4tag_select(t, RevenueTag(kRevTagMonth));
    b->headerTag = d4tag_selected(t);
  }
  int width = static_cast<int>(f4len(RevenueField(kind == 2 ? kRevLpo : kRevNum)));
  char text[64];
  // Noted before the search moves the table: a cancelled prompt or a search without a match
  // returns the browse to this entry.
  int32_t current = d4recno(t);
  if (!AskStatusLineText(kind == 1 ? "Szukaj wzoru w numerze dowodu -" : "Szukaj wzoru w lp -", text, width))
    return browse_call(0, current);
  g_patternKind = kind;
  int found = 0;
  int32_t rec = LocateEx(&b->relation, text, PatternText, &found);
  return browse_call(0, found && rec > 0 ? rec : current);
}

int SearchRevenueByNumber(int) {
  RevenueScreen* s = CurrentRevenueScreen();
  BrowseDefinition* b = s ? s->browse : nullptr;
  if (!b || BrowseEmptyNow(b)) return 0;
  DbfTable* t = RevenueTable();
  char text[64];
  if (!AskStatusLineText(" Szukaj numeru dowodu -", text, static_cast<int>(f4len(RevenueField(kRevNum)))))
    return browse_call(0, d4recno(t));
  std::string key = text;
  while (!key.empty() && key.back() == ' ') key.pop_back();
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // letters above 127 would give where char is signed.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  d4tag_select(t, RevenueTag(kRevTagNumber));
  b->headerTag = d4tag_selected(t);
  // An error or a seek past the last key passes record 0 to the browse. Any other result is
  // accepted, so the browse goes to the entry where the seek stopped.
  int rc = x4seek(&b->relation, key.c_str());
  if (rc < 0) return browse_call(0, 0);
  if (rc == kDbfEof || d4eof(t)) return browse_call(0, 0);
  return browse_call(0, d4recno(t));
}

int AskRevenueSettlementMonth(int defaultMonth) { return AskBookSettlementMonth(defaultMonth, LastMonth()); }
int AskRevenuePrintMonth(int defaultMonth) { return AskBookPrintMonth(defaultMonth, LastMonth()); }
int AskRevenuePrintQuarter(int defaultQuarter) { return AskBookPrintQuarter(defaultQuarter, LastMonth()); }
