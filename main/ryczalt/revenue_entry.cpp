// The revenue register's entry form and its hooks.
#include "main/ryczalt/revenue_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/ledger/entry_number.h"
#include "common/ledger/keep_record.h"
#include "common/ryczalt/rent_split.h"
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
#include "env/screen/dialog/validators.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/ryczalt/revenue_links.h"
#include "main/ryczalt/revenue_screen.h"

namespace {

// Carries a revenue entry from the form to the stored record and sets in the record what the user
// does not type. Adding runs PrepareNewRevenueEntry, the form with its field checks,
// CompleteNewRevenueEntry before the write and AfterRevenueAppend after it; modifying runs
// BeginRevenueEdit, the form, CompleteRevenueEdit and AfterRevenueEdit. Day, month and account
// number are typed into the current RevenueScreen, not into the record, and the completing hooks
// build DPR from that day and month. The split after a write runs in the layout from 2022 and
// moves the table, so the entry's record is found again afterwards.
constexpr unsigned kMsgBadDate = 50136;     // "Nielegalna data !"
constexpr unsigned kMsgBadMonth = 50137;    // "Nielegalny miesiąc !"
constexpr unsigned kMsgEmptyField = 50140;  // "Pole nie może być puste."
constexpr unsigned kMsgAdvanceChange = 16;  // "Zmiany tej pozycji mogą zmienić wartość zaliczek na podatek !"
constexpr unsigned kMsgNotSaved = 20159;    // "Pozycja nie została zapisana."
constexpr unsigned kMsgPleaseWait = 50030;  // " Proszę czekać. "

RevenueScreen* Screen() { return CurrentRevenueScreen(); }
int WorkingYear() { return EnvCurrent()->workingYear; }
bool Adding() {
  BrowseDefinition* b = CurrentBrowse();
  return b && !b->modifying;
}

// Strips trailing blanks and zero bytes, then leading blanks, so a field of blanks and a missing
// field both give an empty string; the number checks rely on that.
std::string FieldText(DbfField* f) {
  if (!f) return {};
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && (s.back() == ' ' || s.back() == 0)) s.pop_back();
  std::size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a);
}

// Needs nine bytes in out: eight digits, year first, and the terminator set here.
void DateOf(int day, int month, int year, char* out) {
  set_data_str(year, month, day, out);
  out[8] = 0;
}

// A month outside 1 to 12 has 0 days, so ValidRevenueDay refuses any day for it.
int MonthDays(int month) {
  return month >= 1 && month <= 12 ? MonthTable[month - 1].days : 0;
}


long NextOrdinal() { return NextEntryNumberOfYear(RevenueTable(), RevenueTag(kRevTagMonth), RevenueField(kRevLpo)); }

// Selects the window that was current before again, so a field check can redraw the form without
// moving the output elsewhere.
void RedisplayForm() {
  if (BrowseDefinition* b = CurrentBrowse(); b && b->formWindow >= 0) {
    int r = w4select(b->formWindow);
    wyswietl_edit_window_modify(b, b->formWindow, 23, 31);
    EntryDisplayWindow(b->formWindow);
    w4select(r);
  }
}

// Both completing hooks call this after CopyRentToLowerRate, so that the total is worked out on
// the final amounts.
void SetTotal() { f4assign_double(RevenueField(kRevRaz), RevenueEntryTotal(WorkingYear())); }

}  // namespace

// ---- checks ------------------------------------------------------------------------------

int CheckRevenueDate(int day, int month, int year) {
  int days = DaysOfMonth(year, month);
  // With 31-04 the month has 30 days, so the text "31-04-" and the year is shown and -1 returned.
  if (month >= 1 && month <= 12 && day >= 1 && day <= days) return 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, month, year);
  MessageWindow(kMwError, MSGID(kMsgBadDate), text, nullptr);
  return -1;
}

int ValidRevenueMonth(EntryField* field) {
  RevenueScreen* s = Screen();
  int month = *static_cast<int*>(field->data);
  bool ok = month >= 1 && month <= 12;
  // Under protection a new entry may not go back before the last month: with lastMonth 5, month 4
  // is refused and 5 accepted. A modified entry is not held to this.
  if (ok && s && Adding() && s->protection && month < s->lastMonth) ok = false;
  if (!ok) {
    Uwaga(MSGID(kMsgBadMonth));
    return 1;
  }
  // ValidRevenueDay measures the day against this month. A month changed after the day was
  // accepted is caught by CheckRevenueDate when the entry is completed.
  if (s) s->formMonth = month;
  return 0;
}

int ValidRevenueDay(EntryField* field) {
  RevenueScreen* s = Screen();
  if (!s) return 0;
  int day = *static_cast<int*>(field->data);
  int year = WorkingYear();
  // The program's month table: February as long as in the working year.
  if (day < 1 || day > MonthDays(s->formMonth)) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", day, s->formMonth, year);
    MessageWindow(kMwError, MSGID(kMsgBadDate), text, nullptr);
    return 1;
  }
  s->formDay = day;
  // While modifying, DPR keeps its old date here, because CompleteRevenueEdit still takes the year
  // from it.
  if (Adding()) {
    char date[9];
    DateOf(day, s->formMonth, year, date);
    f4assign(RevenueField(kRevDpr), date);
  }
  return 0;
}

int ValidRevenueNumber(EntryField*) {
  if (FieldText(RevenueField(kRevNum)).empty()) {
    Uwaga(MSGID(kMsgEmptyField));
    return 1;
  }
  return 0;
}

int ValidRevenueAccount(EntryField* field) {
  RevenueScreen* s = Screen();
  long record = 0;
  char name[35] = {};
  // The name found is copied to the screen and the form redrawn whether or not the account is
  // accepted, so the name of an earlier choice does not stay beside a new number.
  int rc = ValidAccountField(field, RevenueField(kRevKon), &record, name);
  if (s) std::snprintf(s->accountName, sizeof s->accountName, "%s", name);
  RedisplayForm();
  return rc == 0 ? 0 : 1;
}

// F4 of the account field, except for entries posted from sales or purchases.
static int RevenueAccountKey(EntryField* field, char* buffer, long value) {
  int source = f4int(RevenueField(kRevZrk));
  if (source == 1 || source == 2) return g4char();
  return AccountListKey(field, buffer, value);
}

// ---- the form ----------------------------------------------------------------------------

int RevenueFormRateRow() { return 6; }

// Needs a current RevenueScreen, since its year picks the fields and its members serve as edit
// buffers for as long as the form is used.
void DefineRevenueForm(EditCtrlDefinition* table, int bytes) {
  RevenueScreen* s = Screen();
  const RevenueLayout& l = RevenueLayoutFor(s->year);
  ResetEditCtrlDefinition(table, bytes);
  // Wipes the account text, so a number placed by BeginRevenueEdit shows only if that hook runs
  // after this definition.
  std::memset(s->accountText, ' ', kRevenueAccountTextLength);
  s->accountText[kRevenueAccountTextLength] = 0;
  EditCtrlDefinition* c = DefineEditCtrl(1, 18, &s->formMonth, kEditInt);
  c->picture = "99";
  c->valid = ValidRevenueMonth;
  c = DefineEditCtrl(2, 18, &s->formDay, kEditInt);
  c->picture = "99";
  c->valid = ValidRevenueDay;
  DefineEditCtrl(3, 18, RevenueFieldSlot(kRevNum), kEditField)->valid = ValidRevenueNumber;
  c = DefineEditCtrl(4, 18, RevenueFieldSlot(kRevDat), kEditField);
  c->picture = s->layout == kRevenueFrom2022 ? "DD-MM-CCYY" : "DD-MM/YY";
  c->valid = test_daty_niepustej;
  for (int i = 0; i < l.formCount; ++i) {
    int flags = kEditField;
    // The 2 % row of the layout up to 2020 is open from working year 2016.
    if (l.formFields[i] == kRevNaw && s->layout == kRevenueUpTo2020 && s->year <= 2015) flags |= kEditDisabled;
    // Rate field i stands on row 6 + i; the account shares row 6 with the first one, at column 38.
    DefineEditCtrl(RevenueFormRateRow() + i, 16, RevenueFieldSlot(l.formFields[i]), flags);
    if (i == 0) {
      c = DefineEditCtrl(RevenueFormRateRow(), 38, s->accountText, kEditTextInPlace);
      c->picture = "999-9999";
      c->call = RevenueAccountKey;
      c->valid = ValidRevenueAccount;
    }
  }
  c = DefineEditCtrl(RevenueFormRateRow() + 2, 52, RevenueFieldSlot(kRevZap), kEditField | kEditUpper);
  c->call = wybierz_tak_nie;
  DefineEditCtrl(RevenueFormRateRow() + 4, 38, RevenueFieldSlot(kRevUw1), kEditField);
  DefineEditCtrl(RevenueFormRateRow() + 5, 38, RevenueFieldSlot(kRevUw2), kEditField);
}

// ---- the hooks ---------------------------------------------------------------------------

int PrepareNewRevenueEntry() {
  RevenueScreen* s = Screen();
  if (!s) return -1;
  DbfTable* t = RevenueTable();
  // Must come before the two proposals below, which copy the last month and day it refreshes.
  RefreshRevenueLastDate(s);
  s->formMonth = s->lastMonth;
  s->formDay = s->lastDay;
  // A provisional number for display; CompleteNewRevenueEntry takes it afresh, as another station
  // may have appended meanwhile.
  long number = NextOrdinal();
  if (number < 0) return -1;
  f4assign_long(RevenueField(kRevRec), d4reccount(t) + 1);
  f4assign_long(RevenueField(kRevLpo), number);
  std::memset(s->accountText, ' ', kRevenueAccountTextLength);
  s->accountName[0] = 0;
  f4assign(RevenueField(kRevZap), "T");
  // The working date: today, or the date given at login.
  char today[9];
  std::memcpy(today, get_cur_das(0), 8);
  today[8] = 0;
  f4assign(RevenueField(kRevDat), today);
  // The proposals alone do not count as a change of the record.
  t->recordChanged = 0;
  return 0;
}

int CopyRentToLowerRate() {
  // Without either field in the table nothing is copied and the result is still 0.
  if (DbfField* naj = RevenueField(kRevNaj); naj && RevenueField(kRevNao))
    f4assign_double(naj, f4double(RevenueField(kRevNao)));
  return 0;
}

// Call it with the table locked up to the append, or two stations could take the same LPO and REC.
// With 41 records in the table REC becomes 42. A failed search for the number returns -1 before
// either field is touched.
int NumberNewRevenueEntry() {
  DbfTable* t = RevenueTable();
  long number = NextOrdinal();
  if (number < 0) return -1;
  f4assign_long(RevenueField(kRevLpo), number);
  f4assign_long(RevenueField(kRevRec), d4reccount(t) + 1);
  t->recordChanged = 0;
  return 0;
}

int CompleteNewRevenueEntry(int) {
  RevenueScreen* s = Screen();
  if (!s) return -1;
  DbfTable* t = RevenueTable();
  // A form saved with F2 from another field did not pass the number's check.
  if (FieldText(RevenueField(kRevNum)).empty()) {
    Uwaga(MSGID(kMsgEmptyField));
    return -1;
  }
  // Day and month are checked again as a pair: 31 accepted for May is no date once the month has
  // been changed to April.
  if (CheckRevenueDate(s->formDay, s->formMonth, WorkingYear()) != 0) return -1;
  if (NumberNewRevenueEntry() != 0) return -1;
  // Marked before the write, so a failure here refuses the entry; if the append itself fails
  // later, the month is merely recomputed.
  if (MarkRevenueMonthStale(s->formMonth) != 0) return -1;
  // With the last date 10 May, an entry of 12 May raises lastDay to 12, one of 8 May leaves it,
  // and one of another month changes neither value.
  if (s->formMonth == s->lastMonth && s->formDay > s->lastDay) s->lastDay = s->formDay;
  f4assign(RevenueField(kRevAnu), " ");
  if (s->layout == kRevenueFrom2022) CopyRentToLowerRate();
  SetTotal();
  char date[9];
  DateOf(s->formDay, s->formMonth, WorkingYear(), date);
  f4assign(RevenueField(kRevDpr), date);
  t->recordChanged = 0;
  return 0;
}

long RunRentSplit() {
  Environment* env = EnvCurrent();
  int window = env->messageWindow;
  // Remembers the selected window, which is selected again whatever the split returns. A negative
  // message window means the split runs without the notice.
  int previous = w4select(-1);
  if (window >= 0) {
    w4activate(window);
    w4centre(0, EnvFindString(MSGID(kMsgPleaseWait)));
  }
  long n = SplitRentByYearLimit(TaxOptions.rentHigherRateThreshold);
  if (window >= 0) w4deactivate(window);
  w4select(previous);
  return n;
}

namespace {
// The split after a write, under the register's lock.
int SplitAfterWrite() {
  RevenueScreen* s = Screen();
  if (!s || s->layout != kRevenueFrom2022) return 0;
  DbfTable* t = RevenueTable();
  int32_t rec = d4recno(t);
  // The entry is already written at this point, so a refused lock skips the split and the hook
  // still returns 0.
  if (set_lock(t, -1) == 0) {
    RunRentSplit();
    d4unlock(t);
  }
  if (rec >= 1 && rec <= d4reccount(t)) d4go(t, rec);
  return 0;
}
}  // namespace

int AfterRevenueAppend() { return SplitAfterWrite(); }

void BeginRevenueEdit() {
  RevenueScreen* s = Screen();
  if (!s) return;
  const char* d = f4ptr(RevenueField(kRevDpr));
  s->formDay = date4day(d);
  // oldMonth keeps the month before the change, so that CompleteRevenueEdit can mark it stale if
  // the entry moves to another one.
  s->formMonth = s->oldMonth = date4month(d);
  char number[16] = {};
  AccountNumberByRecord(number, sizeof number, RevenueField(kRevKon));
  std::memset(s->accountText, ' ', kRevenueAccountTextLength);
  // Copied without its terminator over the blanks, so a short number keeps the text at its fixed
  // length for editing in place.
  std::memcpy(s->accountText, number, std::min<std::size_t>(std::strlen(number), kRevenueAccountTextLength));
  s->accountName[0] = 0;
  // The name comes from the current record of the accounts table, so the lookup of the number
  // above has to run first.
  if (f4long(RevenueField(kRevKon)) != 0 && AccountsBinding.fields[0])
    std::snprintf(s->accountName, sizeof s->accountName, "%s", FieldText(AccountsBinding.fields[0]).c_str());
}

int RevenueEditCancelled() {
  Informacja(MSGID(kMsgNotSaved));
  return 0;
}

// A result of 1 refuses the change. The number and date are checked before any field is altered.
int CompleteRevenueEdit() {
  RevenueScreen* s = Screen();
  if (!s) return 1;
  if (FieldText(RevenueField(kRevNum)).empty()) {
    Uwaga(MSGID(kMsgEmptyField));
    return 1;
  }
  const char* d = f4ptr(RevenueField(kRevDpr));
  // An entry keeps the year of its stored date: 20220315 changed to day 20, month 4 becomes
  // 20220420. An empty date falls back to the working year.
  int year = date4year(d) > 0 ? date4year(d) : WorkingYear();
  if (CheckRevenueDate(s->formDay, s->formMonth, year) != 0) return 1;
  // A warning that does not stop the change.
  if (s->formMonth != s->lastMonth) Uwaga(MSGID(kMsgAdvanceChange));
  if (s->layout == kRevenueFrom2022) CopyRentToLowerRate();
  SetTotal();
  char date[9];
  DateOf(s->formDay, s->formMonth, year, date);
  f4assign(RevenueField(kRevDpr), date);
  // The changed entry's months are stale in every layout: from 2022 the
  // rent split rewrites only the entries whose split changes.
  if (MarkRevenueMonthStale(s->formMonth) != 0) return 1;
  // An entry moved from March to May makes both months stale; oldMonth 0, from an empty date, is
  // passed over.
  if (s->oldMonth != s->formMonth && s->oldMonth >= 1 && MarkRevenueMonthStale(s->oldMonth) != 0) return 1;
  // Runs last because it reads the entry's fields as they will be written; a failure refuses the
  // change.
  if (UpdateSourcePostingLinks(1) != 0) return 1;
  return 0;
}

int AfterRevenueEdit() { return SplitAfterWrite(); }
