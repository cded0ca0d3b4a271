// The posting of payroll lists (see payroll_posting.h).
#include "modules/records/payroll/posting/payroll_posting.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "common/formatters.h"
#include "common/posting/posting_engine.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "modules/records/assets/depreciation.h"
#include "modules/records/payroll/lists/payroll_list_filter.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

enum : unsigned {
  kMsgSetMonth = 252, kMsgNoWages = 47, kMsgNoContributions = 39, kMsgWages = 266, kMsgContributions = 198,
  kMsgTwoEntries = 176, kMsgListPosted = 138, kMsgZusPosted = 196,
};
// The kinds double as data: Post sends them as sourceKind and FindBookEntryForList compares them
// with the ledger's ZRK, so they cannot be renumbered freely.
enum : int { kGross = 5, kZus = 6 };

DbfTable* Rows() { return SalariesBinding.table; }
DbfField* R(const char* name) { return BoundField(&SalariesBinding, name); }
DbfField* L(const char* name) { return BoundField(&LedgerBinding, name); }
int WorkingYear() { return EnvCurrent()->workingYear; }
// The length comes from f4len because a field's bytes are fixed width, blank padded and not ended
// by a zero. A null field gives an empty string, so callers need no check of their own.
std::string Trimmed(DbfField* f) {
  if (!f) return "";
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Zero stands for no list chosen in the filter. It goes into the request and is compared with NLP
// like a real number, so a posting without a list does not match the entry of list 2.
int ListNumber(const PayrollListState* st) { return st->listOn ? st->listValue : 0; }

// The second description line of a list's entry: what the posting writes
// and what names a later month's entry as this list's own.
std::string EntryDescription(int kind, int month, int list) {
  // With kind 5, month 3 and list 2 the text is "m-c  3 lista  2"; with list 0 it is "za m-c  3".
  // The search compares this text exactly, so a changed wording or width would stop it from
  // recognising entries already in the book.
  char text[48];
  if (kind == kGross)
    list != 0 ? std::snprintf(text, sizeof text, "m-c %2d lista %2d", month, list)
              : std::snprintf(text, sizeof text, "za m-c %2d", month);
  else
    list != 0 ? std::snprintf(text, sizeof text, "FEP m-c %2d lista %2d", month, list)
              : std::snprintf(text, sizeof text, "FEP m-c %2d", month);
  return text;
}

// The book of the year open for a search; `opened` tells whether it was
// opened here.
bool OpenBook(int year, bool* opened) {
  *opened = false;
  // A ledger the caller already has open is used as it stands and `opened` stays false, so that
  // CloseBook leaves it open.
  if (LedgerBinding.table) return true;
  if (OpenLedgerTable(year, 0) != 0 || !LedgerBinding.table) return false;
  *opened = true;
  return true;
}
void CloseBook(bool opened) {
  if (opened && LedgerBinding.table) {
    d4close(LedgerBinding.table);
    // The pointer is cleared because OpenBook takes a non-null table for an open one.
    LedgerBinding.table = nullptr;
  }
}

// 'A' when the book entry of that record is cancelled (another mark, or
// blank, otherwise).
char EntryMark(int year, int32_t entry) {
  bool opened = false;
  // A record number of zero, a book that does not open and a record past the end all give a blank,
  // which the caller reads as not cancelled.
  if (entry <= 0 || !OpenBook(year, &opened)) return ' ';
  DbfTable* t = LedgerBinding.table;
  char mark = ' ';
  if (entry <= d4reccount(t) && d4go(t, entry) == 0) mark = f4char(L("ANU"));
  CloseBook(opened);
  return mark;
}

// Posts the request over the state's entry; 1 when the engine wrote one.
int Post(int kind, int month);

// The choice of the entry and the posting of the gross pay (5) or the
// contributions (6).
void PostList(int kind, int year, int month) {
  PayrollListState* st = CurrentPayrollList();
  // This resets postedEntry and fills it from the salary rows themselves. An entry recorded there
  // takes precedence, and the book is searched just when the rows name none.
  CheckPostingConsistency(kind);
  if (st->postedEntry > 0) {
    Post(kind, month);
    return;
  }
  const int found = FindBookEntryForList(year, month, kind);
  // The search returns 0 also when it finds nothing, so postedEntry has to be tested as well.
  if (found == 0 && st->postedEntry > 0) {
    const int32_t offered = st->postedEntry;
    if (Post(kind, month) != 0 || month >= 12) return;
    // Nothing written: the user ended the dialogue, unless the entry the
    // engine was offered had been cancelled meanwhile.
    if (EntryMark(year, offered) != 'A') return;
    // The offered entry was cancelled, so this list's own entry may stand under the next month, as
    // when March pay is booked in April. December is excluded above because month + 1 would be 13.
    FindBookEntryForList(year, month + 1, kind, true, month);
    Post(kind, month);
    return;
  }
  if (month < 12) FindBookEntryForList(year, month + 1, kind, true, month);
  // Reached when the list's month holds no entry. postedEntry is then the list's own entry of the
  // next month, or 0 when there is none.
  Post(kind, month);
}

// Sums the filtered rows, hands the request to the posting engine and marks the same rows with the
// entry written. A 0 covers a missing table, a failed lock, an amount that cannot be posted and a
// dialogue left without writing.
int Post(int kind, int month) {
  PayrollListState* st = CurrentPayrollList();
  DbfTable* t = Rows();
  if (!st || !t) return 0;
  d4changed(t, 0);
  // The lock is held from the sum until the rows are marked, so that the rows marked are those
  // whose amounts were posted.
  if (set_lock(t, -1) != 0) return 0;
  int written = 0;
  if (SumFilteredSalaryRows() == 0) {
    const SalaryRowSums& s = st->sums;
    const double amount =
        kind == kGross ? s.brp + s.re2 - s.odb : s.fep + s.fpp + s.fgp + s.kwp + s.krp + s.kep;
    // Gross pay has to be positive, while contributions need only differ from zero. With brp 5000,
    // re2 200 and odb 300 the gross is 4900; a total of -50 is refused as gross but posted as
    // contributions.
    if (kind == kGross ? amount <= 0 : amount == 0) {
      Uwaga(MSGID(kind == kGross ? kMsgNoWages : kMsgNoContributions));
    } else {
      auto request = std::make_unique<PostingRequest>();
      PostingRequest* r = request.get();
      std::memset(r, 0, sizeof *r);
      const int list = ListNumber(st);
      std::snprintf(r->description1, sizeof r->description1, "%s",
                    EnvFindString(MSGID(kind == kGross ? kMsgWages : kMsgContributions)));
      std::snprintf(r->description2, sizeof r->description2, "%s", EntryDescription(kind, month, list).c_str());
      if (kind == kGross) {
        r->bookAmounts[kBookWyn] = amount;
      } else {
        r->bookAmounts[kBookInn] = amount;
        std::snprintf(r->partyLines[0], kRequestTextSize, "%s", Trimmed(BoundField(&TaxpayerBinding, "ZNA")).c_str());
        std::snprintf(r->partyLines[4], kRequestTextSize, "%s",
                      JoinFieldsWithBlank(BoundField(&TaxpayerBinding, "ZKO"), BoundField(&TaxpayerBinding, "ZMI")));
        std::string street = Trimmed(BoundField(&TaxpayerBinding, "ZUL"));
        const std::string house = Trimmed(BoundField(&TaxpayerBinding, "ZDO"));
        if (!house.empty()) street += (street.empty() ? "" : " ") + house;
        std::snprintf(r->partyLines[5], kRequestTextSize, "%s", street.c_str());
      }
      r->sourceKind = kind;
      r->listNumber = list;
      r->entryRecord = st->postedEntry;
      // A blank date means that neither the rows nor the ZUS settlement gave one; the last day of
      // the list's month is used instead.
      if (st->postingDate[0] == ' ' || st->postingDate[0] == 0)
        LastDayOfMonth(WorkingYear(), month, r->postingDate);
      else
        std::snprintf(r->postingDate, sizeof r->postingDate, "%.8s", st->postingDate);
      r->dueDay = static_cast<int32_t>(date4long(r->postingDate));
      r->paidMark = 'T';
      r->cashMark = ' ';
      r->annulMark = ' ';
      r->useAccounts = 1;
      std::memset(r->issueDate, ' ', 8);
      std::memset(r->paymentDate, ' ', 8);
      // The engine takes its request from this global. The earlier pointer is put back because
      // `request` is freed at the end of this block.
      PostingRequest* previous = CurrentPostingRequest;
      CurrentPostingRequest = r;
      PostToBook(0);
      CurrentPostingRequest = previous;
      if (r->written) {
        written = 1;
        MarkListPosted(kind, r->entryRecord, r->entryNumber, r->entryDate);
      }
    }
  }
  d4unlock(t);
  return written;
}

}  // namespace

// Leaves the record number of the first matching entry in the state's postedEntry, or 0. The
// result tells only whether the book could be read. `listMonth` matters just with `ownOnly`.
int FindBookEntryForList(int year, int month, int kind, bool ownOnly, int listMonth) {
  PayrollListState* st = CurrentPayrollList();
  st->postedEntry = 0;
  bool opened = false;
  if (!OpenBook(year, &opened)) return -1;
  DbfTable* t = LedgerBinding.table;
  const int list = ListNumber(st);
  const std::string own = EntryDescription(kind, listMonth, list);
  // The caller may share this ledger handle, so its selected tag is remembered and put back before
  // CloseBook.
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, LedgerBinding.tags[0]);
  char first[16];
  std::snprintf(first, sizeof first, "%04d%02d01", WorkingYear(), month);
  int result = 0;
  // The key is the first day of the month, such as 20250301. A positive status still leaves the
  // table on the next later entry, so the loop starts there and ends at the first date outside the
  // month.
  int rc = d4seek(t, first);
  for (; rc >= 0 && !d4eof(t); rc = d4skip(t, 1)) {
    if (rc > 0 && d4eof(t)) break;
    const char* date = f4ptr(L("DAT"));
    if (date4year(date) != WorkingYear() || date4month(date) != month) break;
    if (d4deleted(t)) continue;
    if (f4long(L("ZRK")) != kind || f4char(L("ANU")) == 'A' || f4long(L("NLP")) != list) continue;
    // Next month's list can have the same kind and number. Looking in April for list 2 of March,
    // "m-c  4 lista  2" is passed over and "m-c  3 lista  2" is taken.
    if (ownOnly && Trimmed(L("OP2")) != own) continue;
    st->postedEntry = static_cast<int32_t>(f4long(L("REC")));
    break;
  }
  if (rc < 0) result = -1;
  d4tag_select(t, tag);
  CloseBook(opened);
  return result;
}

void CheckPostingConsistency(int kind) {
  PayrollListState* st = CurrentPayrollList();
  st->postedEntry = 0;
  if (!Rows()) return;
  DbfField* entry = R(kind == kGross ? "BRE" : "ZRE");
  DbfField* number = R(kind == kGross ? "BLP" : "ZLP");
  bool first = true;
  long firstList = 0, firstNumber = 0;
  ForEachFilteredRow([&] {
    // Gross pay is dated by DWY of the first filtered row. For contributions the date set earlier
    // by PostPayrollZus must stay.
    if (first && kind == kGross) std::snprintf(st->postingDate, sizeof st->postingDate, "%.8s", f4ptr(R("DWY")));
    first = false;
    const long posted = f4long(entry);
    if (posted <= 0) return 0;
    if (st->postedEntry == 0) {
      st->postedEntry = static_cast<int32_t>(posted);
      firstList = f4long(R("NRL"));
      firstNumber = f4long(number);
      return 0;
    }
    // Rows with entries 0, 14, 14 and 20 give postedEntry 14, and the row with 20 brings the
    // warning. PostList still goes on with 14.
    if (posted == st->postedEntry) return 0;
    const unsigned id = kind == kGross ? kMsgListPosted : kMsgZusPosted;
    char one[120], two[120];
    std::snprintf(one, sizeof one, RcQStr(id), static_cast<int>(firstList), firstNumber);
    std::snprintf(two, sizeof two, RcQStr(id), static_cast<int>(f4long(R("NRL"))), f4long(number));
    MessageWindow(kMwTitle | kMwWarning, MSGID(kMsgTwoEntries), one, two, nullptr);
    return 1;
  });
}

// Gives eight characters and a closing zero, left blank when the table does not open or the month
// has no usable record. With several undeleted records of the month the last one read decides.
void ZusSettlementDate(char out[9], int month) {
  std::memset(out, ' ', 8);
  out[8] = 0;
  const bool own = ZusDeclarationsBinding.table == nullptr;
  if (own && OpenZusDeclarationsTable(0) != 0) return;
  DbfTable* t = ZusDeclarationsBinding.table;
  if (t && SeekZusSettlementByMonth(month) == 0) {
    DbfField* mie = BoundField(&ZusDeclarationsBinding, "MIE");
    DbfField* daz = BoundField(&ZusDeclarationsBinding, "DAZ");
    for (int rc = 0; rc == 0 && !d4eof(t) && f4long(mie) == month; rc = d4skip(t, 1))
      if (!d4deleted(t)) std::memcpy(out, f4ptr(daz), 8);
  }
  if (own && ZusDeclarationsBinding.table) {
    d4close(ZusDeclarationsBinding.table);
    ZusDeclarationsBinding.table = nullptr;
  }
}

void MarkListPosted(int kind, int entryRecord, int entryNumber, const char* entryDate) {
  DbfTable* t = Rows();
  if (!t) return;
  DbfField* rec = R(kind == kGross ? "BRE" : "ZRE");
  DbfField* number = R(kind == kGross ? "BLP" : "ZLP");
  DbfField* date = R(kind == kGross ? "BDZ" : "ZDZ");
  // Walks the rows by the filter, so it must not change between the sum and this call.
  ForEachFilteredRow([&] {
    f4assign_long(rec, entryRecord);
    f4assign_long(number, entryNumber);
    f4assign(date, entryDate);
    return d4write(t, d4recno(t)) != 0 ? 1 : 0;
  });
  d4flush(t);
}

void PostPayrollGross(int year, int month) { PostList(kGross, year, month); }

void PostPayrollZus(int year, int month) {
  PayrollListState* st = CurrentPayrollList();
  ZusSettlementDate(st->postingDate, month);
  int bookYear = year;
  // The settlement may fall in the next year: with working year 2025 and the date 20260115,
  // bookYear becomes 2026.
  if (st->postingDate[0] != ' ' && date4year(st->postingDate) != WorkingYear()) bookYear = date4year(st->postingDate);
  PostList(kZus, bookYear, month);
}

// Here kind 0 means gross pay and other values mean contributions, unlike the 5 and 6 used further
// down. The result reports the browse calls, not whether an entry was written.
int PostPayrollAction(int kind) {
  PayrollListState* st = CurrentPayrollList();
  if (!st) return 0;
  PayrollListFilterWindow(1);
  BrowseDefinition* b = CurrentBrowse();
  const int32_t at = Rows() ? d4recno(Rows()) : 0;
  if (browse_call(0, at) != 0) return -1;
  if (!st->monthOn) {
    Uwaga(MSGID(kMsgSetMonth));
    return 0;
  }
  // The state outlives one action, so the date of an earlier posting is cleared; otherwise a gross
  // posting whose filter meets no rows would keep it.
  std::memset(st->postingDate, ' ', 8);
  st->postingDate[8] = 0;
  if (kind == 0)
    PostPayrollGross(WorkingYear(), st->monthValue);
  else
    PostPayrollZus(WorkingYear(), st->monthValue);
  PayrollListFilterReset(1);
  (void)b;
  return browse_call(0, at) == 0 ? 0 : -1;
}
