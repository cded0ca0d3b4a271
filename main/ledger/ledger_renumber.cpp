// The ledger's renumbering and its sort window.
#include "main/ledger/ledger_renumber.h"

#include "common/ledger/ledger_table.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "main/ledger/ledger_helpers.h"
#include "main/ledger/ledger_links.h"
#include "main/ledger/ledger_screen.h"

namespace {

constexpr const char* kMonthsLine = "m-c:     1     2     3     4     5     6     7     8     9    10    11    12";
constexpr const char* kNumbersLine = "lp :";

int MonthOf() { return date4month(f4ptr(LedgerField(kLedgerDat))); }

DbfField* StartNumberField() { return BoundField(&LedgerTotalsBinding, "NUM"); }

// The cash book stays open over the whole run, so that the entries' cash
// links are not opened once per entry.
class CashBookForRun {
 public:
  // Opens the cash book only when no one has it open yet and remembers that, so the destructor
  // closes just what this object opened. A cash book that was open before the run stays open after
  // it.
  CashBookForRun() : opened_(!CashBookBinding.table && OpenCashBookTable(0) == 0) {}
  ~CashBookForRun() {
    if (opened_ && CashBookBinding.table) {
      d4close(CashBookBinding.table);
      CashBookBinding.table = nullptr;
    }
  }

 private:
  bool opened_;
};

}  // namespace

int ReadMonthStartNumbers(long* numbers) {
  DbfTable* totals = LedgerTotalsBinding.table;
  if (!totals || !StartNumberField()) return -1;
  // Record m of the totals table belongs to month m, so the record is reached by its number and
  // not through a tag.
  for (int m = 1; m <= 12; ++m) {
    if (d4go(totals, m) != 0) return -1;
    numbers[m - 1] = f4long(StartNumberField());
  }
  return 0;
}

int WriteMonthStartNumbers(const long* numbers) {
  DbfTable* totals = LedgerTotalsBinding.table;
  if (!totals || !StartNumberField()) return -1;
  for (int m = 1; m <= 12; ++m) {
    // Each month is locked, written and unlocked by itself, so a failure part way leaves the
    // earlier months already stored.
    if (go_and_lock(totals, m) != 0) return -1;
    f4assign_long(StartNumberField(), numbers[m - 1]);
    if (write_and_unlock(totals) != 0) return -1;
  }
  return 0;
}

int RenumberLedger(const long* start, int fromCurrent) {
  DbfTable* t = LedgerTable();
  LedgerScreen* s = CurrentLedgerScreen();
  if (s) {
    s->filters.off = 1;
    for (int i = 0; i < s->filters.count; ++i) s->filters.items[i].active = 0;
    BrowseDispFilterState(0);
  }
  int32_t current = d4recno(t);
  // The walk below uses d4skip on the table itself in the order of this tag, not the relation of
  // the browse.
  d4tag_select(t, LedgerTag(kLedgerTagDate));
  long number = 1;
  int previousMonth = 0;
  if (fromCurrent) {
    if (current < 1 || d4go(t, current) != 0) return -1;
    number = f4long(LedgerField(kLedgerLpo));
    // With the entry's own month as the previous one, the first pass sees no change of month, so
    // the start number of that month does not replace the entry's own number.
    previousMonth = MonthOf();
  } else {
    int rc = d4top(t);
    if (rc != 0 || d4eof(t)) return rc < 0 ? -1 : 0;
  }
  if (OpenRegistersForRenumbering() != 0) return -1;
  CashBookForRun cash;
  // The progress goes into the sort window of the browse.
  const bool show = s != nullptr;
  if (show) {
    w4repeat(4, 0, 0xC4, w4width());
    w4(6, 0, "stary.");
    w4(7, 0, "nowy..");
    w4(8, 0, "numer dokumentu..");
    w4(9, 0, "data.............");
  }
  int result = 0;
  for (;;) {
    int month = MonthOf();
    // A start number applies at the first entry of its month; 0 means the count runs on. If
    // February ends at 57 and March has 100, the first March entry gets 100 and not 58; with 0 it
    // gets 58.
    if (month != previousMonth && month >= 1 && month <= 12 && start[month - 1] != 0) number = start[month - 1];
    int col = 6 * (month > 0 ? month : 1);
    if (show) {
      w4long(6, col, f4long(LedgerField(kLedgerLpo)), 5);
      w4field(8, 18, LedgerField(kLedgerNum));
      w4(9, 18, DateFmtQStr(f4ptr(LedgerField(kLedgerDat)), "DD-MM-CCYY"));
      w4long(7, col, number, 5);
    }
    f4assign_long(LedgerField(kLedgerLpo), number);
    // The entry is written before its links are updated. A failure of either ends the run, and the
    // numbers already given stay.
    if (d4write(t, d4recno(t)) != 0 || PropagateLedgerEntry(0) != 0) {
      result = -1;
      break;
    }
    int rc = d4skip(t, 1);
    if (rc != 0 || d4eof(t)) {
      if (rc < 0) result = -1;
      break;
    }
    previousMonth = month;
    ++number;
  }
  d4flush(t);
  CloseRegistersForRenumbering();
  return result;
}

int LedgerSortWindow(int fromCurrent) {
  LedgerScreen* s = CurrentLedgerScreen();
  if (!s || !s->browse || EmptyBrowseWarning(s->browse) != 0) return 0;
  long numbers[12];
  if (ReadMonthStartNumbers(numbers) != 0) return 0;
  // Only the months from here on are offered. The earlier ones keep the values just read and are
  // written back unchanged.
  int first = fromCurrent ? MonthOf() : 1;
  if (first < 1 || first > 12) first = 1;
  int window = DefineWprowadzWindow(3, 0, 12, 80, "SORTOWANIE", nullptr, 0);
  if (window < 0) return 0;
  w4activate(window);
  w4(1, 0, kMonthsLine);
  w4(2, 0, kNumbersLine);
  for (int m = first; m <= 12; ++m) {
    g4long(2, 6 * m - 1, &numbers[m - 1]);
    g4picture("99999");
  }
  clr_key_buf();
  int key = g4read();
  int rc = 0;
  if (key != kKeyEsc) rc = RenumberLedger(numbers, fromCurrent);
  w4deactivate(window);
  w4close(window);
  // The outcome of this write does not change the result, which is that of the renumbering alone.
  WriteMonthStartNumbers(numbers);
  return rc;
}

int RenumberLedgerKey(int fromCurrent) {
  DbfTable* t = LedgerTable();
  // Taken before the run, because the renumbering moves the record pointer.
  int32_t current = d4recno(t);
  if (set_lock(t, -1) == 0) {
    LedgerSortWindow(fromCurrent);
    d4unlock(t);
  }
  d4tag_select(t, LedgerTag(kLedgerTagMonth));
  // The record is found again by its record number, which a renumbering does not change, unlike
  // the entry's own number.
  if (current >= 1 && current <= d4reccount(t)) d4go(t, current);
  RedrawLedger(0);
  return 0;
}
