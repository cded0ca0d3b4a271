// The parts of the posting engine that the ledger and the register share.
#include "modules/vat/posting/posting_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/ledger/entry_number.h"
#include "common/ledger/ledger_table.h"
#include "common/ryczalt/revenue_register.h"
#include "common/tables/options.h"
#include "env/convert.h"
#include "env/cp_literal.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx.h"
#include "env/environment.h"
#include "env/msgtab.h"
#include "env/qstr.h"
#include "env/rights.h"
#include "env/screen/screen.h"

// Carries a posting request through the steps that bring it into the ledger or the revenue
// register. The request's date is split and completed, the book is opened in place of the one
// already bound, and the entry is numbered, or found again for a repost, before it is written. The
// request itself holds the state between the steps: the entry's number, its record and the mark
// that it was written. The last functions scale a request to the part paid in cash and look for an
// entry of the same document number that nothing has claimed yet.
PostingRequest* CurrentPostingRequest = nullptr;

namespace posting {

namespace {

constexpr unsigned kMsgBadDate = 50136;     // "Nielegalna data !"
constexpr unsigned kMsgAddEntry = 20040;    // " Czy dopisać pozycję ?"
constexpr unsigned kMsgRepost = 20060;      // "Czy zaksięgować ponownie ?"
constexpr unsigned kMsgNotWritten = 20159;  // "Pozycja nie została zapisana."

// The current environment's year wins; the options' year serves when there is no environment.
int WorkingYear() { return EnvCurrent() ? EnvCurrent()->workingYear : MainOptions.workingYear; }

// One character outside 0 to 9 makes the whole result 0, so a blank or half-typed part counts as
// missing: "2 " gives 0, not 2.
int Digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return 0;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

}  // namespace

// Opens a book in place of whatever the binding held. The old binding is saved and the binding
// cleared first, so that open() works on an empty one. Success needs both a zero result and a
// bound table.
BookTable::BookTable(TableBinding* binding, const std::function<int()>& open) : binding_(binding) {
  saved_ = *binding_;
  *binding_ = TableBinding{};
  ok_ = open() == 0 && binding_->table;
}

// Closes what was opened here, even if the open reported failure after binding a table, and then
// puts the caller's binding back. Several objects over one binding must be destroyed in the
// reverse order of their creation.
BookTable::~BookTable() {
  if (binding_->table) d4close(binding_->table);
  *binding_ = saved_;
}

// Reads the CCYYMMDD text. A missing year becomes the working year, while a missing month or day
// stays 0 for DefaultEntryDate to fill: "202403  " gives 2024, 3 and 0.
void SplitPostingDate(PostingRequest* r) {
  const char* d = r->postingDate;
  r->year = Digits(d, 4);
  r->month = Digits(d + 4, 2);
  r->day = Digits(d + 6, 2);
  if (r->year == 0) r->year = WorkingYear();
  if (r->paidMark != 'N' && r->paidMark != 'T') r->paidMark = 'T';
}

// Fills a missing month or day from the CCYYMMDD text in latest, or with 1 January when that is
// null or unusable. Run SplitPostingDate first, as the year decides the length of February.
void DefaultEntryDate(PostingRequest* r, const char* latest) {
  int lastMonth = latest ? Digits(latest + 4, 2) : 0;
  int lastDay = latest ? Digits(latest + 6, 2) : 0;
  if (lastMonth < 1 || lastMonth > 12 || lastDay < 1) {
    r->latestMonth = 1;
    if (r->month == 0) r->month = 1;
    if (r->day == 0) r->day = 1;
    return;
  }
  r->latestMonth = lastMonth;
  if (r->month == 0) r->month = lastMonth;
  // The day is cut to the length of the month: latest 20240131 with month 2 of 2024 gives day 29.
  // The max keeps it at 1 or more even if the month has no valid length.
  if (r->day == 0) r->day = std::min(lastDay, std::max(1, DaysOfMonth(r->year, r->month)));
}

// The month is tested before the day, so that DaysOfMonth is asked about months 1 to 12 only.
int CheckEntryDate(int day, int month, int year) {
  if (month >= 1 && month <= 12 && day >= 1 && day <= DaysOfMonth(year, month)) return 0;
  char text[24];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
  MessageWindow(kMwError, MSGID(kMsgBadDate), text, nullptr);
  return -1;
}

// The caller's buffer needs nine bytes, eight for the date and one for the terminator.
void EntryDateText(int year, int month, int day, char* out) {
  set_data_str(year, month, day, out);
  out[8] = 0;
}

// Whatever key is not Esc counts as consent, here and in the two questions that follow.
bool ConfirmZeroPosting() {
  return MessageWindow(kMwQuestion | kMwYesEsc, "Wartość księgowa dokumentu jest równa 0"_cp, "Czy zaksięgować ?"_cp,
                       nullptr) != kKeyEsc;
}

bool ConfirmAddEntry() { return Pytanie(MSGID(kMsgAddEntry)) != kKeyEsc; }

bool ConfirmRepost() { return Pytanie(MSGID(kMsgRepost)) != kKeyEsc; }

void ReportNotWritten() { MessageWindow(kMwError, MSGID(kMsgNotWritten), nullptr); }

// Null and text of blanks alone both give an empty string. Comparisons with blank-padded fields
// rely on this trimming at both ends.
std::string RequestText(const char* text) {
  std::string s = text ? text : "";
  std::size_t a = s.find_first_not_of(' ');
  s = a == std::string::npos ? std::string() : s.substr(a);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void AssignText(DbfField* field, const char* text) {
  if (field) f4assign(field, RequestText(text).c_str());
}

// The first three characters of the list item are skipped and the rest is padded or cut to 13, so
// that columns line up. A source outside 1 to 9 gives 13 blanks.
std::string SourceText(int source) {
  std::string s = source >= 1 && source <= 9 ? LedgerSourceNames[source] + 3 : "";
  s.resize(13, ' ');
  return s;
}

std::string AmountText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%11.2f", ROUND(value, 2));
  return text;
}

// The new record will stand at the present record count plus one, and that number is stored before
// the append. It holds only while nobody else can append, so this has to run under the append
// lock.
int NumberNewEntry(PostingRequest* r, DbfTable* book, DbfTag* monthTag, DbfField* lpo, DbfField* rec,
                   int (*markStale)(int month)) {
  long number = NextEntryNumberOfYear(book, monthTag, lpo);
  if (number < 0) return -1;
  r->entryNumber = static_cast<int32_t>(number);
  r->entryRecord = d4reccount(book) + 1;
  f4assign_long(lpo, r->entryNumber);
  f4assign_long(rec, r->entryRecord);
  if (markStale(r->month) != 0) return -1;
  // Clears the changed mark that the assignments set, so that the prepared buffer is not written
  // over the record the table stands on.
  d4changed(book, 0);
  return 0;
}

// Gives 1 with the table on the earlier entry, 0 when there is none and -1 on an error. When the
// entry is gone, the request's record number is reset to 0, so that no later step trusts it.
int SeekRepostEntry(PostingRequest* r, DbfTable* book, DbfTag* recTag, DbfField* rec) {
  if (r->entryRecord == 0) return 0;
  d4tag_select(book, recTag);
  int rc = d4seek_double(book, r->entryRecord);
  if (rc < 0) return -1;
  // A hit in the index is not enough: the record itself must carry the number too.
  if (rc == 0 && !d4eof(book) && f4long(rec) == r->entryRecord) return 1;
  r->entryRecord = 0;
  return 0;
}

// A repost marks the month stale before the write, so a failure there leaves the record unwritten.
// A new entry is not marked here, because NumberNewEntry does that. The request counts as written
// only after success.
int WriteEntry(PostingRequest* r, DbfTable* book, DbfField* inf, bool repost, int (*markStale)(int month),
               int (*fill)(int)) {
  if (repost) {
    if (markStale(r->month) != 0) return -1;
    set_pass_inf(1, inf);
    if (write_and_unlock(book) != 0) {
      ReportNotWritten();
      return -1;
    }
  } else {
    set_pass_inf(0, inf);
    if (lock_and_append(book, fill, nullptr) != 0) {
      ReportNotWritten();
      return -1;
    }
  }
  r->written = 1;
  return 0;
}

// If no window can be opened the answer is no, without a question. The window selected before is
// selected again at the end.
bool RunRepostComparison(int row, int rows, int page, const std::function<void()>& draw) {
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(row, 0, rows + 2, kPageColumns + 2, "POWTÓRNE KSIĘGOWANIE"_cp, nullptr, 0, 0);
  if (window < 0) return false;
  w4activate(window);
  // The page goes on first, since draw() puts its values over it.
  DrawPage(page, kPageColumns, rows, kPageAttribute);
  w4attribute(kPageAttribute);
  draw();
  g4char();
  bool again = ConfirmRepost();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return again;
}

// The field's bytes lie inside the record with no terminator of their own, hence the copy by
// length.
std::string FieldText(DbfField* f) {
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The text is clipped at the right edge of the page and padded to its width, so that no remains of
// a longer older text are left.
void ShowText(int row, int col, const std::string& text, int width) {
  width = std::min(width, kPageColumns - col);
  if (width <= 0) return;
  std::string s = text;
  s.resize(static_cast<std::size_t>(width), ' ');
  w4num(row, col, s.c_str(), width);
}

// The active message class is tried before the program's own, and nothing is drawn when neither
// has the page. The text is brought to exactly width times rows characters, the size the screen
// call is told to show.
void DrawPage(int page, int width, int rows, int attribute) {
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, page, &size);
  if (!data) data = FindResourceData(kMsgClassExe, page, &size);
  if (!data) return;
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), ' ');
  write_to_screen(text.c_str(), 0, width, 0, rows, attribute);
}

}  // namespace posting

// ---- what the posters share ---------------------------------------------------------------

double CashPaymentShare(double paidPln, double base, double rate) {
  // A rate of 0 or less counts as 1. Paying 500 on a base of 200 at rate 5 gives 500 / 1000 = 0.5;
  // an overpayment is capped at 1, and a zero base gives 1 instead of a division by zero.
  double basePln = ROUND(base * (rate > 0 ? rate : 1), 2);
  if (basePln == 0) return 1;
  double k = paidPln / basePln;
  return k > 1 ? 1 : k;
}

// Scales in place, so it may run once per request: a second call with 0.5 would leave a quarter.
void ApplyCashShare(PostingRequest* r, double k) {
  for (double& v : r->bookAmounts) v = ROUND(v * k, 2);
  for (double& v : r->flatRateAmounts) v = ROUND(v * k, 2);
}

namespace {

// The walk of FindUnclaimedEntry over the open book's number tag.
int32_t WalkSameNumber(const PostingRequest& r, TableBinding* book, int numberTag,
                       int (*claimed)(int32_t, const char*), bool ledger) {
  // Returns the smallest REC among the matching entries, 0 when none matches and -1 on a failure
  // or a missing column or tag.
  DbfTable* t = book->table;
  DbfField* num = BoundField(book, "NUM");
  DbfField* zrk = BoundField(book, "ZRK");
  DbfField* rec = BoundField(book, "REC");
  DbfField* dat = BoundField(book, "DAT");
  DbfField* na1 = ledger ? BoundField(book, "NA1") : nullptr;
  DbfField* rew = BoundField(book, "REW");
  DbfField* dnf = BoundField(book, "DNF");
  if (!t || !num || !zrk || !rec || !dat || !book->tags[numberTag]) return -1;
  std::string number = posting::RequestText(r.number);
  if (number.empty()) return 0;
  // Padding to the full width of the field makes the comparison exact: number "12" does not match
  // "123".
  number.resize(f4len(num), ' ');
  number.resize(std::min<std::size_t>(number.size(), f4len(num)));
  std::string name = posting::RequestText(r.partyLines[0]);
  bool cash = r.cashMark == 'T';
  d4tag_select(t, book->tags[numberTag]);
  int32_t found = 0;
  int rc = d4seek(t, number.c_str());
  if (rc < 0) return -1;
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    // The tag keeps equal numbers together, so the first different one ends the walk.
    if (std::memcmp(f4ptr(num), number.data(), number.size()) != 0) break;
    if (f4int(zrk) != r.sourceKind) continue;
    // The name is cut to the width of NA1 first, because the field cannot hold more of it.
    if (na1 && posting::RequestText(std::string(f4ptr(na1), f4len(na1)).c_str()) !=
                   posting::RequestText(name.substr(0, f4len(na1)).c_str()))
      continue;
    if (cash) {
      // A cash posting must come from the same source record and payment date. In a book without
      // REW or DNF it therefore matches nothing.
      if (!rew || !dnf || f4long(rew) != r.sourceRecord) continue;
      if (std::memcmp(f4ptr(dnf), r.paymentDate, 8) != 0) continue;
    }
    char date[9] = {};
    std::memcpy(date, f4ptr(dat), 8);
    int32_t id = static_cast<int32_t>(f4long(rec));
    // Equal numbers stand in the index's own order: the oldest entry wins.
    if ((found == 0 || id < found) && (!claimed || claimed(id, date) == 0)) found = id;
  }
  // Running off the end of the table gives a positive code, which is no error.
  return rc < 0 ? -1 : found;
}

}  // namespace

// Works on a copy, because splitting the date fills in the year that chooses the book to open.
// With a null claimed, every matching entry counts as free. BookTable restores the binding on each
// return.
int32_t FindUnclaimedEntry(const PostingRequest& r, int target, int (*claimed)(int32_t, const char*)) {
  PostingRequest copy = r;
  posting::SplitPostingDate(&copy);
  if (target == kTargetLedger) {
    posting::BookTable ledger(&LedgerBinding, [&] { return OpenLedgerTable(copy.year, 0); });
    if (!ledger.ok()) return -1;
    return WalkSameNumber(copy, &LedgerBinding, kLedgerTagNumber, claimed, true);
  }
  posting::BookTable book(&RevenueRegisterBinding, [&] { return OpenRevenueRegister(copy.year, 0); });
  if (!book.ok()) return -1;
  return WalkSameNumber(copy, &RevenueRegisterBinding, kRevTagNumber, claimed, false);
}
