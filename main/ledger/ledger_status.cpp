// Status changes, deletion and cash documents of ledger entries.
#include "main/ledger/ledger_status.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/cash/cash_book.h"
#include "common/cash/settlement.h"
#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/rights.h"
#include "env/screen/browse/browse.h"
#include "env/screen/screen.h"
#include "env/text/convert.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "main/ledger/ledger.h"
#include "main/ledger/ledger_helpers.h"
#include "main/ledger/ledger_links.h"

namespace {

enum : unsigned {
  kMsgAdvanceChange = 5,     // "Zmiany tej pozycji mogą zmienić wartość zaliczek !"
  kMsgCancelQuestion = 25,   // "Czy anulować pozycję wskazaną znacznikiem?"
  kMsgRestoreQuestion = 26,  // "Czy przywrócić pozycję wskazaną znacznikiem?"
  kMsgNoCancelDepreciation = 27,
  kMsgCashAdded = 62,        // "Dopisano dokumentów kasowych: %i"
  kMsgAddCashQuestion = 63,  // "Czy dopisać dokumenty kasowe ?"
  kMsgCheckPaidQuestion = 64,
  kMsgCancelledEntry = 65,   // "Ten zapis jest anulowany. Przed zmianą statusu przywróć."
  kMsgPostedFrom = 20071,    // "Dokument został zaksięgowany na podstawie:%s"
};

DbfTable* T() { return LedgerTable(); }
char Status() { return f4char(LedgerField(kLedgerAnu)); }
int EntryMonth() { return date4month(f4ptr(LedgerField(kLedgerDat))); }

bool EmptyList() {
  LedgerScreen* s = CurrentLedgerScreen();
  // Without a ledger context the browse on screen is asked instead. No browse at all counts as an
  // empty list, so the actions end quietly.
  BrowseDefinition* b = s ? s->browse : CurrentBrowse();
  return !b || EmptyBrowseWarning(b) != 0;
}

std::string Trimmed(DbfField* f) {
  std::string s(f4ptr(f), f4len(f));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void TellSource() {
  int source = f4int(LedgerField(kLedgerZrk));
  // A source outside 1 to 9 has no label, and then no message is shown. The label leaves out the
  // first three characters of the name in the table.
  if (source < 1 || source > 9) return;
  const char* label = LedgerSourceNames[source] + 3;
  Informacja(PrintfQStr(MSGID(kMsgPostedFrom), label));
}

void WarnWhenNotLastMonth() {
  LedgerScreen* s = CurrentLedgerScreen();
  // Compares the entry's month with that of the latest entry in date order. Without a browse
  // context there is nothing to compare with and no warning.
  if (s && EntryMonth() != s->lastMonth) Uwaga(MSGID(kMsgAdvanceChange));
}

// The status change of the entry under its record lock.
int ChangeStatus(char status) {
  DbfTable* t = T();
  int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return -1;
  int rc = SetLedgerEntryStatus(status);
  // A failed unlock makes the result -1 even when the status itself has been written.
  if (d4unlock(t) != 0) rc = -1;
  RedrawLedger(rec);
  return rc;
}

// The view of the browse (the whole ledger without one).
TableScan* View(TableScan* whole) {
  LedgerScreen* s = CurrentLedgerScreen();
  if (s && s->browse) return &s->browse->relation;
  // Only this branch fills the caller's scan. The result may point to it, so the caller has to
  // keep it alive as long as the view is used.
  x4init(whole, T(), nullptr, 0);
  return whole;
}

DbfField* Cash(const char* name) { return BoundField(&CashBookBinding, name); }

void Join(DbfField* target, DbfField* a, DbfField* b) {
  std::string s = Trimmed(a), t = Trimmed(b);
  // The space goes in only between two filled parts: "Polna" and "5" give "Polna 5", while an
  // empty second part gives "Polna" with no trailing space.
  if (!s.empty() && !t.empty()) s += ' ';
  FldCopyString(target, (s + t).c_str());
}

bool PostalCodeAtStart(const char* text) {
  // Digits are needed at positions 0, 1, 3, 4 and 5, and position 2 may be any character, as in
  // "00-950". A shorter text fails at its terminating zero, so nothing behind it is read.
  for (int i = 0; i < 6; ++i)
    if (i == 2 ? text[i] == '\0' : (text[i] < '0' || text[i] > '9')) return false;
  return true;
}

// The cash row of the current entry into the cash book's buffer.
void PrepareCashRow(double amount) {
  DbfTable* cash = CashBookBinding.table;
  EmptyRecord(cash);
  // The sign chooses the kind of row and is also kept in KWO: 100 gives "1" with 100, and -50
  // gives "2" with -50.
  FldCopyString(Cash("TYP"), amount >= 0 ? "1" : "2");
  FldCopyString(Cash("TKA"), "G");
  f4assign_long(Cash("TYK"), 0);
  FldCopyString(Cash("WAL"), "PLN");
  f4assign_double(Cash("KUR"), 1);
  f4assign_double(Cash("KUZ"), 1);
  f4assign_n(Cash("DAT"), f4ptr(LedgerField(kLedgerDat)), 8);
  FldCopyString(Cash("PRE"), RegisterOptions.cashRegisterCode);
  f4assign_double(Cash("KWO"), amount);
  FldCopyString(Cash("DOK"), Trimmed(LedgerField(kLedgerNum)).c_str());
  Join(Cash("TYT"), LedgerField(kLedgerOp1), LedgerField(kLedgerOp2));
  Join(Cash("NA1"), LedgerField(kLedgerNa1), LedgerField(kLedgerNa2));
  Join(Cash("NA2"), LedgerField(kLedgerNa3), LedgerField(kLedgerNa4));
  std::string mia(f4ptr(LedgerField(kLedgerMia)), f4len(LedgerField(kLedgerMia)));
  if (PostalCodeAtStart(mia.c_str())) {
    FldCopyString(Cash("KOP"), mia.substr(0, 6).c_str());
    // The character after the code is skipped as well: "00-950 Warszawa" gives KOP "00-950" and
    // MIA "Warszawa". Seven characters or fewer leave no town.
    mia = mia.size() > 7 ? mia.substr(7) : "";
  }
  while (!mia.empty() && mia.back() == ' ') mia.pop_back();
  FldCopyString(Cash("MIA"), mia.c_str());
  Join(Cash("ULI"), LedgerField(kLedgerUl1), LedgerField(kLedgerUl2));
  f4assign_long(Cash("ROK"), LedgerWorkingYear());
  // The ledger's payment link names the entry by its identifier; so does
  // the check for an existing row above, so a second run adds nothing.
  f4assign_long(Cash("REK"), f4long(LedgerField(kLedgerRec)));
  f4assign_long(Cash("TYZ"), kSettlementLedger);
  set_pass_inf(0, Cash("INF"));
  // With the changed flag cleared the prepared values count as no edit of the record under the
  // buffer; the append that follows is what writes them.
  cash->recordChanged = 0;
}

// 1 when the entry already has a cash row.
int HasCashRow() {
  DbfTable* cash = CashBookBinding.table;
  long rec = f4long(LedgerField(kLedgerRec));
  int year = LedgerWorkingYear();
  d4tag_select(cash, CashBookBinding.tags[1]);
  char key[13];
  std::memcpy(key, SettlementKey(kSettlementLedger, year, rec), 12);
  // The key goes in with its length, so it needs no terminator. A hit counts only when
  // CashRowMatchesDocument confirms the row for the same year and identifier.
  int rc = d4seek_n(cash, key, 12);
  if (rc < 0) return -1;
  return rc == 0 && CashRowMatchesDocument(kSettlementLedger, year, rec) ? 1 : 0;
}

}  // namespace

int ToggleCostCorrection() {
  if (EmptyList()) return 0;
  if (Status() == 'A') {
    Uwaga(MSGID(kMsgCancelledEntry));
    return 0;
  }
  DbfTable* t = T();
  int32_t rec = d4recno(t);
  if (go_and_lock(t, rec) != 0) return 0;
  // Checked again under the lock, since another station may have cancelled the entry between the
  // first check and the lock.
  if (Status() == 'A') {
    d4unlock(t);
    Uwaga(MSGID(kMsgCancelledEntry));
    return 0;
  }
  // Only 'K' goes back to a blank; any other status that gets this far becomes 'K'.
  f4assign(LedgerField(kLedgerAnu), Status() == 'K' ? " " : "K");
  if (d4write(t, rec) == 0) d4flush(t);
  d4unlock(t);
  RedrawLedger(rec);
  return 0;
}

int CancelLedgerEntry(int) {
  if (EmptyList() || Status() == 'A') return 0;
  // Entries posted from depreciation are refused before the question is asked.
  if (f4int(LedgerField(kLedgerZrk)) == kSourceDepreciation) {
    Uwaga(MSGID(kMsgNoCancelDepreciation));
    return 0;
  }
  // Esc alone means no; any other key returned by the question goes on.
  if (Pytanie(MSGID(kMsgCancelQuestion)) == kKeyEsc) return 0;
  WarnWhenNotLastMonth();
  ChangeStatus('A');
  return 0;
}

int RestoreLedgerEntry(int) {
  if (EmptyList() || Status() != 'A') return 0;
  if (Pytanie(MSGID(kMsgRestoreQuestion)) == kKeyEsc) return 0;
  WarnWhenNotLastMonth();
  // The field holds a single character, so the status from before the cancelling is not known any
  // more. A former cost correction comes back as a normal entry.
  ChangeStatus(' ');
  return 0;
}

int SetLedgerEntryStatus(char status) {
  DbfTable* t = T();
  // The month is marked stale before the entry is touched. If the write then fails, the cost is a
  // needless recomputation; in the other order a changed entry could stand beside totals still
  // taken as current.
  if (MarkLedgerMonthStale(EntryMonth()) != 0) return -1;
  TellSource();
  f4assign_char(LedgerField(kLedgerAnu), status);
  if (d4write(t, d4recno(t)) != 0) return -1;
  d4flush(t);
  // The new status is already in the file here, so -1 from this call does not mean that the status
  // is unchanged.
  return PropagateLedgerEntry(1);
}

int DeleteCurrentLedgerEntry() {
  DbfTable* t = T();
  int32_t rec = d4recno(t);
  // Given up waiting for the record: nothing is deleted.
  if (go_and_lock(t, rec) != 0) return 0;
  int rc = DeleteLedgerEntry();
  if (d4unlock(t) != 0) rc = -1;
  RedrawLedger(0);
  return rc;
}

int DeleteLedgerEntry() {
  DbfTable* t = T();
  int32_t rec = d4recno(t);
  if (MarkLedgerMonthStale(EntryMonth()) != 0) return -1;
  TellSource();
  // The entry before this one in the view is where the list goes on.
  TableScan whole{};
  TableScan* view = View(&whole);
  int32_t redraw = 0;
  int moved = x4skip(view, -1);
  if (moved == 0) redraw = d4recno(t);
  else if (moved != 4 && moved != 3) return -1;
  // The step back moved the ledger itself. The entry is made current again here and before each
  // later use of its fields, so no step depends on where the one before left the table.
  if (d4go(t, rec) != 0) return -1;
  // The links go first: a refused clearing leaves the entry, its payments
  // and its cash rows as they were.
  if (ClearLedgerSourceLinks() != 0) return -1;
  if (d4go(t, rec) != 0) return -1;
  bool opened = !CashBookBinding.table;
  if (OpenCashBookTable(0) != 0 || !CashBookBinding.table) return -1;
  int deleted = DeleteCashEntriesOfDocument(kSettlementLedger, LedgerWorkingYear(), f4long(LedgerField(kLedgerRec)));
  // Closed before the result is tested, so that the error return does not leave open a cash book
  // opened here.
  if (opened) {
    d4close(CashBookBinding.table);
    CashBookBinding.table = nullptr;
  }
  if (deleted < 0) return -1;
  // The entry's settlement row goes with it: a deleted entry is never again
  // offered as owing.
  if (d4go(t, rec) != 0) return -1;
  if (DeleteSettlementRow(kSettlementLedger, LedgerWorkingYear(), f4long(LedgerField(kLedgerRec))) != 0) return -1;
  if (d4go(t, rec) != 0) return -1;
  // This only marks the record in the buffer; the d4write after it puts the mark into the file.
  d4delete(t);
  if (d4write(t, rec) != 0) return -1;
  d4flush(t);
  RedrawLedger(redraw);
  return 0;
}

int AddLedgerCashDocuments() {
  if (Pytanie(MSGID(kMsgAddCashQuestion)) == kKeyEsc) return 0;
  // Esc at this second question does not stop the work; it means that entries not marked as paid
  // are taken too.
  bool checkPaid = Pytanie(MSGID(kMsgCheckPaidQuestion)) != kKeyEsc;
  DbfTable* t = T();
  int count = 0;
  {
    // The inner block ends the note's life before the count is shown.
    LedgerWaitNote note;
    bool opened = !CashBookBinding.table;
    if (OpenCashBookTable(0) != 0 || !CashBookBinding.table) return -1;
    TableScan whole{};
    TableScan* view = View(&whole);
    // When the lock is not obtained the loop is skipped and the count reported is 0.
    if (set_lock(t, -1) == 0) {
      for (int rc = x4top(view); rc == 0; rc = x4skip(view, 1)) {
        char status = Status();
        if (status == 'K' || status == 'A') continue;
        if (checkPaid && f4char(LedgerField(kLedgerZap)) != 'T') continue;
        int source = f4int(LedgerField(kLedgerZrk));
        if (source == kSourceSales || source == kSourcePurchases || source == kSourceDepreciation ||
            source == kSourceSecondarySales)
          continue;
        // Rounding first keeps tiny remainders of binary fractions from counting as an amount in
        // the test against zero below.
        double revenue = ROUND(f4double(LedgerField(kLedgerPsp)) + f4double(LedgerField(kLedgerPop)), 2);
        double costs = ROUND(f4double(LedgerField(kLedgerZak)) + f4double(LedgerField(kLedgerUbo)) +
                                 f4double(LedgerField(kLedgerWyn)) + f4double(LedgerField(kLedgerInn)),
                             2);
        // Exactly one side must have an amount. Revenue 100 with costs 0 goes on; 100 with 40, or
        // 0 with 0, is passed over.
        if ((revenue == 0) == (costs == 0)) continue;
        int has = HasCashRow();
        // An error ends the loop but not the function: the rows written so far are still counted
        // and reported.
        if (has < 0) break;
        if (has) continue;
        // Costs go in with the sign turned, so costs of 50 become -50 and a row of TYP "2".
        PrepareCashRow(revenue != 0 ? revenue : -costs);
        if (AppendNumberedCashEntry(nullptr, nullptr) != 0) break;
        // The entry is marked as paid only after its cash row exists. If this write fails, the
        // next run finds the row through HasCashRow and adds no second one.
        f4assign(LedgerField(kLedgerZap), "T");
        if (d4write(t, d4recno(t)) != 0) break;
        ++count;
      }
      d4flush(t);
      d4unlock(t);
    }
    if (opened && CashBookBinding.table) {
      d4close(CashBookBinding.table);
      CashBookBinding.table = nullptr;
    }
  }
  Informacja(PrintfQStr(MSGID(kMsgCashAdded), count));
  RedrawLedger(0);
  return count;
}
