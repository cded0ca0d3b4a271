// The month's depreciation of the fixed assets (see depreciation.h).
#include "modules/records/assets/depreciation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include "common/posting/posting_engine.h"
#include "common/posting/posting_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/key_rows.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/msgbox.h"
#include "env/screen/wait_message.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Works out which fixed assets are written off in a month and by how much, posts the sum to the
// tax book and then raises AWO of each asset concerned. PostMonthDepreciation drives the job:
// ledger check, total, posting, write-offs, all while the asset table is locked. The total and the
// later write-offs both come from WriteOffBetween with the same month bounds, so the booked amount
// matches what the assets receive. The calculation reads the current record of the shared asset
// table, which the loops move.
constexpr unsigned kMsgWriteOff = 159;  // "Odpis amortyzacyjny"
const char* const kComputing = " Obliczanie amortyzacji ! ";
const char* const kCorrecting = " Korekcja pozycji amortyzacji ! ";
const char* const kAlreadyPosted = "Amortyzację już dopisano !"_cp;
const char* const kNothingDue = "Brak środków trwałych podlegających amortyzacji!"_cp;
constexpr unsigned kMsgPleaseWait = 50030;  // " Proszę czekać. "

// The book entries of depreciation.
constexpr int kSourceDepreciation = 4;

DbfTable* Assets() { return FixedAssetsBinding.table; }
DbfField* A(const char* name) { return BoundField(&FixedAssetsBinding, name); }

double Round2(double v) { return ROUND(v, 2); }

// The remaining value of the current asset: WPZ - (WUZ + AWO).
double Remaining() { return Round2(f4double(A("WPZ")) - (f4double(A("WUZ")) + f4double(A("AWO")))); }

// The current asset's write-off; the month's bounds as CCYYMMDD texts.
double WriteOffBetween(const char* previousEnd, const char* firstDay) {
  if (f4char(A("AKT")) != 'A') return 0;
  // Dates are compared as eight-character CCYYMMDD texts, whose text order is date order. A blank
  // DLI would sort before every digit and pass for an early disposal, so emptiness is tested
  // first. With a disposal on 20240315 the March write-off is still due (not below 20240301), the
  // April one is not.
  const char* dli = f4ptr(A("DLI"));
  if (!FieldIsEmpty(A("DLI")) && std::memcmp(dli, firstDay, 8) < 0) return 0;
  // For March 2024 the limit is 20240231: a DPU of 20240229 counts, one of 20240301 waits until
  // April.
  if (std::memcmp(f4ptr(A("DPU")), previousEnd, 8) > 0) return 0;
  const double left = Remaining();
  if (left <= 0) return 0;
  // The last instalment is cut to what is left: WPZ 1000, WUZ 600 and AWO 350 leave 50, so an RMO
  // of 100 yields 50 and later months yield 0.
  return Round2(std::min(f4double(A("RMO")), left));
}

// The end of the previous month (always the 31st, as text) and the first
// day of the month.
struct MonthBounds {
  // The 31st need not exist in the calendar; the text only has to sort after each real day of its
  // month and before the next month.
  char previousEnd[9];
  char firstDay[9];
  MonthBounds(int year, int month) {
    if (month <= 1)
      std::snprintf(previousEnd, sizeof previousEnd, "%04d1231", year - 1);
    else
      std::snprintf(previousEnd, sizeof previousEnd, "%04d%02d31", year, month - 1);
    std::snprintf(firstDay, sizeof firstDay, "%04d%02d01", year, month);
  }
};

int WorkingYear() { return EnvCurrent()->workingYear; }

}  // namespace

void LastDayOfMonth(int year, int month, char* out) {
  char next[9];
  if (month >= 12)
    std::snprintf(next, sizeof next, "%04d0101", year + 1);
  else
    std::snprintf(next, sizeof next, "%04d%02d01", year, month + 1);
  // Stepping back one day from the first of the next month leaves month lengths and leap years to
  // the date library: 20240301 less one day is 20240229.
  date4assign(out, date4long(next) - 1);
  out[8] = 0;
}

double AssetMonthWriteOff(int year, int month) {
  // Uses the record the asset table stands on and does not look at its deleted mark; the loops
  // over the table do that themselves.
  const MonthBounds m(year, month);
  return WriteOffBetween(m.previousEnd, m.firstDay);
}

int MonthDepreciationTotal(int month, double* total) {
  WaitMessage wait(kComputing, nullptr, true, false);
  *total = 0;
  DbfTable* t = Assets();
  if (!t) return -1;
  const MonthBounds m(WorkingYear(), month);
  const int32_t count = d4reccount(t);
  if (count < 0) return -1;
  double sum = 0;
  // Goes by record number, so the selected tag does not matter; the table is left on the last
  // record read.
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) return -1;
    // An asset deleted from the register (marked, not yet packed away) is
    // depreciated no more.
    if (!d4deleted(t)) sum += WriteOffBetween(m.previousEnd, m.firstDay);
  }
  *total = Round2(sum);
  return 0;
}

int AddMonthWriteOffs(int month) {
  WaitMessage wait(kCorrecting, nullptr, true, false);
  DbfTable* t = Assets();
  if (!t) return -1;
  const MonthBounds m(WorkingYear(), month);
  const int32_t count = d4reccount(t);
  if (count < 0) return -1;
  std::vector<int32_t> every(static_cast<std::size_t>(count));
  std::iota(every.begin(), every.end(), 1);
  const int written = ChangeRows(t, every, [&] {
    // The amount is worked out afresh from the row being changed. Raising AWO lowers the remaining
    // value, so a second run for the same month would add another instalment; the ledger check in
    // PostMonthDepreciation stands before it.
    const double writeOff = d4deleted(t) ? 0 : WriteOffBetween(m.previousEnd, m.firstDay);
    if (writeOff <= 0) return RowChange::Leave;
    f4assign_double(A("AWO"), Round2(f4double(A("AWO")) + writeOff));
    set_pass_inf(1, A("INF"));
    return RowChange::Write;
  });
  return written < 0 ? -1 : 0;
}

int DepreciationAlreadyPosted(int year, int month) {
  posting::BookTable book(&LedgerBinding, [&] { return OpenLedgerTable(year, 0); });
  if (!book.ok()) return -1;
  DbfTable* ledger = LedgerBinding.table;
  d4tag_select(ledger, LedgerBinding.tags[0]);
  char first[9];
  std::snprintf(first, sizeof first, "%04d%02d01", year, month);
  // An inexact match is no error: the seek then stops at the next later key, and the loop leaves
  // at the first entry outside the month.
  if (d4seek(ledger, first) < 0) return -1;
  for (; !d4eof(ledger); d4skip(ledger, 1)) {
    const char* date = f4ptr(BoundField(&LedgerBinding, "DAT"));
    if (date4year(date) != year || date4month(date) != month) break;
    if (f4int(BoundField(&LedgerBinding, "ZRK")) == kSourceDepreciation &&
        FieldIsEmpty(BoundField(&LedgerBinding, "ANU"))) {
      Informacja(kAlreadyPosted);
      return 1;
    }
  }
  return 0;
}

int PostMonthDepreciation(int year, int month) {
  DbfTable* t = Assets();
  if (!t) return -1;
  // `year` must be the working year, because the total and the write-offs take theirs from the
  // environment.
  if (month <= 0) month = LastLedgerMonth(year);
  if (month < 0) return -1;
  if (month == 0) return 0;
  if (set_lock(t, -1) != 0) return 0;  // given up while waiting
  int rc = 0;
  int posted;
  {
    WaitMessage wait(nullptr, nullptr, true, false);
    posted = DepreciationAlreadyPosted(year, month);
  }
  double total = 0;
  // When the month is already posted no branch applies, and the result is 0 with nothing changed.
  if (posted < 0) {
    rc = -1;
  } else if (posted == 0 && MonthDepreciationTotal(month, &total) != 0) {
    rc = -1;
  } else if (posted == 0 && total == 0) {
    Informacja(kNothingDue);
  } else if (posted == 0) {
    auto request = std::make_unique<PostingRequest>();
    PostingRequest* r = request.get();
    std::memset(r, 0, sizeof *r);
    LastDayOfMonth(year, month, r->postingDate);
    std::snprintf(r->description1, sizeof r->description1, "%s", EnvFindString(MSGID(kMsgWriteOff)));
    r->description2[0] = 1;  // no second line
    r->bookAmounts[kBookInn] = total;
    r->sourceKind = kSourceDepreciation;
    r->dueDay = static_cast<int32_t>(date4long(r->postingDate));
    r->paidMark = 'T';
    r->annulMark = ' ';
    r->cashMark = ' ';
    std::memset(r->issueDate, ' ', 8);
    std::memset(r->paymentDate, ' ', 8);
    // PostToBook gets its request through this global, so the previous one is put back as soon as
    // it returns, before `request` is freed.
    PostingRequest* previous = CurrentPostingRequest;
    CurrentPostingRequest = r;
    rc = PostToBook(0);
    CurrentPostingRequest = previous;
    // A result of 0 does not prove that an entry was made; without `written` the assets must stay
    // as they are.
    if (rc == 0 && r->written && AddMonthWriteOffs(month) != 0) rc = -1;
  }
  d4unlock(t);
  return rc;
}
