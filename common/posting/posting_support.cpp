// The parts of the posting engine that the ledger and the register share.
#include "common/posting/posting_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/fields.h"
#include "common/ledger/entry_number.h"
#include "common/ledger/keep_record.h"
#include "common/ledger/ledger_table.h"
#include "common/ryczalt/revenue_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/rights.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

// The poster owns the request and must keep it alive through the call; while this is null,
// PostCurrentRequest returns -1.
PostingRequest* CurrentPostingRequest = nullptr;

namespace posting {

namespace {

constexpr unsigned kMsgBadDate = 50136;     // "Nielegalna data !"
constexpr unsigned kMsgAddEntry = 20040;    // " Czy dopisać pozycję ?"
constexpr unsigned kMsgRepost = 20060;      // "Czy zaksięgować ponownie ?"
constexpr unsigned kMsgNotWritten = 20159;  // "Pozycja nie została zapisana."

int WorkingYear() { return EnvCurrent() ? EnvCurrent()->workingYear : MainOptions.workingYear; }

// Reads n digits, and gives 0 if one of them is not a digit: "07" is 7, while "  " and "7 " are 0.
// The date code takes 0 as "not given". A null byte ends the reading too, so a short text is not
// read past its end.
int Digits(const char* p, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (p[i] < '0' || p[i] > '9') return 0;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

}  // namespace

BookTable::BookTable(TableBinding* binding, const std::function<int()>& open) : binding_(binding) {
  // The whole binding is set aside and emptied before `open` fills it, so a table that the program
  // already has open keeps its own handle and position.
  saved_ = *binding_;
  *binding_ = TableBinding{};
  // An opener that reports success without a table still counts as a failure.
  ok_ = open() == 0 && binding_->table;
}

BookTable::~BookTable() {
  // Closes the table opened here, if any, and only then gives the saved binding back; the other
  // way round the earlier table would be closed. Guards over one binding must end in reverse order
  // of their making.
  if (binding_->table) d4close(binding_->table);
  *binding_ = saved_;
}

void SplitPostingDate(PostingRequest* r) {
  const char* d = r->postingDate;
  r->year = Digits(d, 4);
  r->month = Digits(d + 4, 2);
  r->day = Digits(d + 6, 2);
  // The year is settled at once, because it decides which book is opened. A blank month or day
  // stays 0 until DefaultEntryDate can look at the entries of that book.
  if (r->year == 0) r->year = WorkingYear();
  if (r->paidMark != 'N' && r->paidMark != 'T') r->paidMark = 'T';
}

void DefaultEntryDate(PostingRequest* r, const char* latest) {
  // A null `latest` (an empty book) gives zeros and so takes the same branch as an unusable date.
  int lastMonth = latest ? Digits(latest + 4, 2) : 0;
  int lastDay = latest ? Digits(latest + 6, 2) : 0;
  if (lastMonth < 1 || lastMonth > 12 || lastDay < 1) {
    // With no entry to follow, blank parts become 1 January; a month or day the request does give
    // is kept.
    r->latestMonth = 1;
    if (r->month == 0) r->month = 1;
    if (r->day == 0) r->day = 1;
    return;
  }
  r->latestMonth = lastMonth;
  if (r->month == 0) r->month = lastMonth;
  // The latest entry's day is limited to the length of the entry's month: latest 31 March, request
  // February 2023 with a blank day, gives min(31, 28) = 28. The inner max keeps the day from
  // falling below 1.
  if (r->day == 0) r->day = std::min(lastDay, std::max(1, DaysOfMonth(r->year, r->month)));
}

int CheckEntryDate(int day, int month, int year) {
  // The month is tested first, so DaysOfMonth is asked only about months 1 to 12.
  if (month >= 1 && month <= 12 && day >= 1 && day <= DaysOfMonth(year, month)) return 0;
  char text[24];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
  MessageWindow(kMwError, MSGID(kMsgBadDate), text, nullptr);
  return -1;
}

void EntryDateText(int year, int month, int day, char* out) {
  set_data_str(year, month, day, out);
  // `out` needs 9 bytes: eight date characters and this terminator.
  out[8] = 0;
}

bool ConfirmZeroPosting() {
  // Esc declines; any other key the window returns goes on with the posting.
  return MessageWindow(kMwQuestion | kMwYesEsc, "Wartość księgowa dokumentu jest równa 0"_cp, "Czy zaksięgować ?"_cp,
                       nullptr) != kKeyEsc;
}

bool ConfirmAddEntry() { return Pytanie(MSGID(kMsgAddEntry)) != kKeyEsc; }

bool ConfirmRepost() { return Pytanie(MSGID(kMsgRepost)) != kKeyEsc; }

void ReportNotWritten() { MessageWindow(kMwError, MSGID(kMsgNotWritten), nullptr); }

std::string RequestText(const char* text) {
  std::string s = text ? text : "";
  std::size_t a = s.find_first_not_of(' ');
  // Text of blanks alone becomes empty; substr from npos would throw.
  s = a == std::string::npos ? std::string() : s.substr(a);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void AssignText(DbfField* field, const char* text) {
  // A null field is passed over, so a book layout may lack it.
  if (field) f4assign(field, RequestText(text).c_str());
}

std::string SourceText(int source) {
  // The first three characters of the name are skipped. A source outside 1 to 9 gives 13 blanks,
  // which also keeps the index inside the names.
  std::string s = source >= 1 && source <= 9 ? LedgerSourceNames[source] + 3 : "";
  s.resize(13, ' ');
  return s;
}

std::string AmountText(double value) {
  char text[32];
  // Right-aligned in 11 places: 1234.5 becomes four blanks and "1234.50".
  std::snprintf(text, sizeof text, "%11.2f", ROUND(value, 2));
  return text;
}

int NumberNewEntry(PostingRequest* r, DbfTable* book, DbfTag* monthTag, DbfField* lpo, DbfField* rec,
                   int (*markStale)(int month)) {
  // Runs as the fill step of the append, under the book's lock. A number taken earlier could
  // meanwhile have been used by another workstation, so the one shown in the form may differ from
  // the one written.
  long number = NextEntryNumberOfYear(book, monthTag, lpo);
  if (number < 0) return -1;
  r->entryNumber = static_cast<int32_t>(number);
  // The number the appended record will have: with 120 records in the book the new entry gets 121.
  r->entryRecord = d4reccount(book) + 1;
  f4assign_long(lpo, r->entryNumber);
  f4assign_long(rec, r->entryRecord);
  if (markStale(r->month) != 0) return -1;
  d4changed(book, 0);
  return 0;
}

int SeekRepostEntry(PostingRequest* r, DbfTable* book, DbfTag* recTag, DbfField* rec) {
  // 0 means that the document has no entry yet.
  if (r->entryRecord == 0) return 0;
  d4tag_select(book, recTag);
  int rc = d4seek_double(book, r->entryRecord);
  if (rc < 0) return -1;
  if (rc == 0 && !d4eof(book) && f4long(rec) == r->entryRecord) return 1;
  // The identifier names no entry of this book, so it is cleared and the document is posted as a
  // new entry instead of failing.
  r->entryRecord = 0;
  return 0;
}

int WriteEntry(PostingRequest* r, DbfTable* book, DbfField* inf, bool repost, int (*markStale)(int month),
               int (*fill)(int)) {
  if (repost) {
    // The form may have run since PostOpen marked the months. A new entry needs no mark here, as
    // NumberNewEntry sets it within the append.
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
  // Reached only after a successful write; the poster relies on it before it stores the number and
  // identifier.
  r->written = 1;
  return 0;
}

// ---- one posting, whichever the book ------------------------------------------------------

PostingRun* ActiveRun = nullptr;

namespace {

constexpr unsigned kMsgBadMonth = 50137;  // "Nielegalny miesiąc !"
constexpr int kFieldAttr = 112;

// The fill step of lock_and_append, with the book locked: the number and
// the identifier taken again, the month marked stale.
int FillNewEntry(int) {
  // lock_and_append hands the fill step nothing but an int, so the posting is found through
  // ActiveRun, which PostEntry sets.
  PostingRun* run = ActiveRun;
  if (!run) return -1;
  const BookPosting& b = *run->book;
  return NumberNewEntry(run->r, b.table, b.monthTag, b.lpo, b.rec, b.markStale);
}

int PostOpen(PostingRun& run, int quiet) {
  PostingRequest* r = run.r;
  const BookPosting& b = *run.book;
  DbfTable* t = b.table;
  // A provisional number for the form and the comparison.
  long number = NextEntryNumberOfYear(t, b.monthTag, b.lpo);
  if (number < 0) return -1;
  r->entryNumber = static_cast<int32_t>(number);
  char latest[9];
  if (LatestEntryDate(t, b.dateTag, b.date, latest) != 0) return -1;
  // Must come before the re-post branch and the fill, which use the request's month and day.
  DefaultEntryDate(r, latest[0] == ' ' ? nullptr : latest);

  run.repost = false;
  int found = SeekRepostEntry(r, t, b.recTag, b.rec);
  if (found < 0) return -1;
  if (found == 1) {
    // The months of the stored entry and of the request are marked stale
    // before the comparison; a failed mark declines.
    run.oldMonth = date4month(f4ptr(b.date));
    if (b.markStale(run.oldMonth) != 0 || b.markStale(r->month) != 0) return 0;
    if (!b.compare(run)) return 0;
    run.repost = true;
    // The stored number replaces the provisional one.
    r->entryNumber = static_cast<int32_t>(f4long(b.lpo));
  } else {
    // Starts from an empty record, so nothing of the entry the book stood on gets into the new
    // one.
    d4blank(t);
    d4changed(t, 0);
  }
  // Eight blanks match the form's picture "999-9999"; for a re-post with accounts the stored
  // account's number takes their place.
  std::memset(run.accountText, ' ', 8);
  run.accountText[8] = 0;
  if (run.repost && r->useAccounts) AccountNumberByRecord(run.accountText, sizeof run.accountText, b.kon);
  run.accountName[0] = 0;

  int window = -1, previous = w4select(-1);
  bool go = true;
  // Done in a quiet posting as well, since the buffer is what gets written.
  b.fill(run);
  if (!quiet) {
    // The page inside the frame: its rows and the two of the frame.
    window = DefineOpcjeWindow(b.formRow, 0, b.formRows + 2, kPageColumns + 2, "KSIĘGOWANIE"_cp, nullptr, 0, 0);
    if (window < 0) return -1;
    w4activate(window);
    go = b.form(run);
    // After Esc the buffer holds unwanted edits; with the mark cleared, a later move does not
    // write them over a record.
    d4changed(t, 0);
  } else if (CheckEntryDate(r->day, r->month, r->year) != 0) {
    // A batch has no form to mend an impossible date in: nothing is written.
    go = false;
  }
  // Asked after the form, so that the amounts as the user left them are judged; a quiet posting
  // asks too.
  if (go && b.allZero()) go = ConfirmZeroPosting();
  int result = 0;
  if (go) {
    result = WriteEntry(r, t, b.inf, run.repost, b.markStale, FillNewEntry);
    if (result == 0 && b.afterWrite) b.afterWrite(run);
  }
  d4changed(t, 0);
  if (window >= 0) {
    w4deactivate(window);
    w4close(window);
  }
  w4select(previous);
  // Runs after a declined form as well, with result 0 and `written` still 0.
  if (b.finish) b.finish(run, result);
  return result;
}

}  // namespace

int PostEntry(PostingRun& run, int quiet) {
  // The outer run is put back afterwards, so that a posting started from within another leaves the
  // first one's form callbacks their own run.
  PostingRun* outer = ActiveRun;
  ActiveRun = &run;
  int result = PostOpen(run, quiet);
  ActiveRun = outer;
  return result;
}

int PostCurrentRequest(TableBinding* book, int (*openBook)(int year, int mode), TableBinding* totals,
                       int (*openTotals)(int year), BookPosting (*steps)(int year), int quiet) {
  PostingRequest* r = CurrentPostingRequest;
  if (!r) return -1;
  // Cleared before anything can fail, so that an early return cannot leave the mark of an earlier
  // posting.
  r->written = 0;
  SplitPostingDate(r);
  BookTable bookTable(book, [&] { return openBook(r->year, 0); });
  if (!bookTable.ok()) return -1;
  // The guards are locals and close in reverse order on every return below, which also brings back
  // the bindings the caller had.
  BookTable totalsTable(totals, [&] { return openTotals(r->year); });
  if (!totalsTable.ok()) return -1;
  // Held outside the block, so that the accounts table stays open while the form validates and
  // lists accounts.
  std::unique_ptr<BookTable> accounts;
  if (r->useAccounts) {
    accounts = std::make_unique<BookTable>(&AccountsBinding, [] { return OpenAccountsTable(0); });
    if (!accounts->ok()) return -1;
  }
  // The ledger's form aims the description list at its own fields.
  DbfField* savedTarget1 = descriptionTarget1;
  DbfField* savedTarget2 = descriptionTarget2;
  // Only now, with the book open, are there table and field pointers to collect.
  BookPosting posted = steps(r->year);
  PostingRun run{};
  run.r = r;
  run.book = &posted;
  int result = PostEntry(run, quiet);
  descriptionTarget1 = savedTarget1;
  descriptionTarget2 = savedTarget2;
  return result;
}

int LatestEntryDate(DbfTable* book, DbfTag* dateTag, DbfField* date, char out[9]) {
  // Eight blanks with result 0 are the answer for an empty book; callers test the first character.
  std::memset(out, ' ', 8);
  out[8] = 0;
  if (d4reccount(book) <= 0) return 0;
  KeepRecord keep(book);
  d4tag_select(book, dateTag);
  int rc = d4bottom(book);
  // 3 means that the tag has no entries, which is not an error.
  if (rc == 3) return 0;
  if (rc != 0) return -1;
  // Copied out, because the field pointer shows the buffer of whatever record the book stands on.
  std::memcpy(out, f4ptr(date), 8);
  return 0;
}

int LatestEntryMonth(DbfTable* book, DbfTag* dateTag, DbfField* date) {
  char latest[9];
  if (LatestEntryDate(book, dateTag, date, latest) != 0) return -1;
  int month = latest[0] == ' ' ? 0 : date4month(latest);
  // An empty book or an unusable month gives 1.
  return month >= 1 && month <= 12 ? month : 1;
}

int CheckFormDay(EntryField* field, DbfField* date) {
  PostingRun* run = ActiveRun;
  if (!run) return 0;
  int day = *static_cast<int*>(field->data);
  // Checked against the month in the form, which the user may have changed, not the request's.
  if (CheckEntryDate(day, run->formMonth, run->r->year) != 0) return -1;
  char text[9];
  EntryDateText(run->r->year, run->formMonth, day, text);
  f4assign(date, text);
  return 0;
}

int CheckFormAccount(EntryField* field, DbfField* kon) {
  long record = 0;
  char name[35] = {};
  // `name` starts empty, so unless the check fills it in, the name shown before is cleared.
  int rc = ValidAccountField(field, kon, &record, name);
  if (ActiveRun) std::snprintf(ActiveRun->accountName, sizeof ActiveRun->accountName, "%s", name);
  return rc == 0 ? 0 : 1;
}

bool RunFormKeys(PostingRun& run, EditCtrlDefinition* form, bool (*check)()) {
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  int key = build_get_struct(2, form, kFieldAttr);
  remove_fun_help("F2");
  remove_help_line();
  if (key == kKeyEsc) return false;
  // F2 may end the form before the date's checks ran.
  if (run.formMonth < 1 || run.formMonth > 12) {
    Uwaga(MSGID(kMsgBadMonth));
    return false;
  }
  // The day was checked against the month of that moment: 31 accepted with March and the month
  // then changed to April is caught here. A refusal ends the form without a write; the user is not
  // taken back to it.
  if (CheckEntryDate(run.formDay, run.formMonth, run.r->year) != 0) return false;
  if (check && !check()) return false;
  if (!ConfirmAddEntry()) return false;
  run.r->month = run.formMonth;
  run.r->day = run.formDay;
  char date[9];
  EntryDateText(run.r->year, run.r->month, run.r->day, date);
  // DAT may still hold the month that was in the form when the day was checked, so it is written
  // again from the final values.
  f4assign(run.book->date, date);
  return true;
}

bool RunRepostComparison(int row, int rows, int page, const std::function<void()>& draw) {
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(row, 0, rows + 2, kPageColumns + 2, "POWTÓRNE KSIĘGOWANIE"_cp, nullptr, 0, 0);
  // Without a window the user cannot agree, so this counts as a refusal and the entry stays as it
  // is.
  if (window < 0) return false;
  w4activate(window);
  DrawPage(page, kPageColumns, rows, kPageAttribute);
  w4attribute(kPageAttribute);
  draw();
  // Waits for a key, so that both sides can be read before the question appears.
  g4char();
  bool again = ConfirmRepost();
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return again;
}

std::string FieldText(DbfField* f) {
  if (!f) return {};
  // A field's data has no terminator, so its length bounds the copy. Leading blanks stay, unlike
  // in RequestText.
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void ShowText(int row, int col, const std::string& text, int width) {
  // Cut at the right edge of the page; a column at or past the edge draws nothing.
  width = std::min(width, kPageColumns - col);
  if (width <= 0) return;
  std::string s = text;
  // Padding to the full width wipes what a longer earlier text left behind.
  s.resize(static_cast<std::size_t>(width), ' ');
  w4num(row, col, s.c_str(), width);
}

void DrawPage(int page, int width, int rows, int attribute) {
  unsigned size = 0;
  const unsigned char* data = FindResourceData(kMsgClassActive, page, &size);
  // The active class is searched first, then the program's own; with neither, nothing is drawn.
  if (!data) data = FindResourceData(kMsgClassExe, page, &size);
  if (!data) return;
  std::string text(reinterpret_cast<const char*>(data), size);
  // The page is one run of width × rows characters without line breaks. Short data is filled with
  // blanks, so that the write does not read past its end.
  text.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows), ' ');
  write_to_screen(text.c_str(), 0, width, 0, rows, attribute);
}

}  // namespace posting

// ---- what the posters share ---------------------------------------------------------------

double CashPaymentShare(double paidPln, double base, double rate) {
  // A rate of 0 or less counts as 1, for amounts already in złoty. Paid 430 on a base of 200 at
  // 4.30: the base is 860.00 and the share 0.5.
  double basePln = ROUND(base * (rate > 0 ? rate : 1), 2);
  if (basePln == 0) return 1;
  double k = paidPln / basePln;
  // An overpayment, 1000 against 860.00, books the whole document and no more.
  return k > 1 ? 1 : k;
}

void ApplyCashShare(PostingRequest* r, double k) {
  // Every slot is rounded by itself, so the parts may miss the rounded total: three slots of 10.00
  // at one third give 3.33 each, 9.99 together.
  for (double& v : r->bookAmounts) v = ROUND(v * k, 2);
  for (double& v : r->flatRateAmounts) v = ROUND(v * k, 2);
}

namespace {

// The walk of FindUnclaimedEntry over the open book's number tag.
int32_t WalkSameNumber(const PostingRequest& r, TableBinding* book, int numberTag,
                       int (*claimed)(int32_t, const char*), bool ledger) {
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
  // A blank number identifies no document and would match unrelated entries without one.
  if (number.empty()) return 0;
  // The key gets exactly the width of NUM, so whole numbers are compared: "12" does not match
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
    // Equal numbers stand together in the tag, so the first different one ends the walk.
    if (std::memcmp(f4ptr(num), number.data(), number.size()) != 0) break;
    if (f4int(zrk) != r.sourceKind) continue;
    // The request's name is cut to the width of NA1 first, as the stored one was; otherwise a long
    // name would never match its own entry.
    if (na1 && posting::RequestText(std::string(f4ptr(na1), f4len(na1)).c_str()) !=
                   posting::RequestText(name.substr(0, f4len(na1)).c_str()))
      continue;
    if (cash) {
      // Several payments of one document share its number, so the source record and payment date
      // tell them apart. A book without these fields gives no match for a cash posting.
      if (!rew || !dnf || f4long(rew) != r.sourceRecord) continue;
      if (std::memcmp(f4ptr(dnf), r.paymentDate, 8) != 0) continue;
    }
    char date[9] = {};
    std::memcpy(date, f4ptr(dat), 8);
    int32_t id = static_cast<int32_t>(f4long(rec));
    // Equal numbers stand in the index's own order: the oldest entry wins.
    if ((found == 0 || id < found) && (!claimed || claimed(id, date) == 0)) found = id;
  }
  // A negative code is a failed move, and an entry found before it is not reported, since the walk
  // was incomplete. Reaching the end of the book is a normal finish.
  return rc < 0 ? -1 : found;
}

}  // namespace

int32_t FindUnclaimedEntry(const PostingRequest& r, int target, int (*claimed)(int32_t, const char*)) {
  // The request is const, while splitting the date fills in its year, month and day, so a copy is
  // split; its year chooses the book.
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
