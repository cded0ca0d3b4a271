// What the posters of the VAT registers share (see poster_support.h).
#include "modules/vat/posters/poster_support.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "common/cash/cash_pick.h"
#include "common/cash/settlement.h"
#include "common/formatters.h"
#include "common/ledger/keep_record.h"
#include "common/posting/posting_engine.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/screen/browse/browse.h"
#include "env/screen/menus.h"
#include "env/screen/screen.h"
#include "env/text/codepage.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"

namespace {

// Carries the register documents into the books, one at a time or as a run over a browse.
// RunPostingBatch walks the filtered browse and locks each admitted document, leaving the
// register's own work to the callbacks of PostingBatch. A single posting picks a payment when
// posted by the cash method, fills a PostingRequest, hands it to the engine through PostRequest
// and has the result stored by WritePostingOutcome. The batch window is kept in two file-level
// variables, so one run is shown at a time. EntryClaimedByRegister tells whether a document
// already points at a given book entry.
constexpr unsigned kMsgContinue = 50006;  // "Czy kontynuować ?"
constexpr unsigned kMsgPostAll1 = 108;    // "Czy zaksięgować wszystkie (od wskazanego)"
constexpr unsigned kMsgPostAll2 = 109;    // "kolejne niezaksięgowane dokumenty ?"
constexpr const char* kPostingItem = " Księguj "_cp;

constexpr int kBatchRow = 17, kBatchRows = 11, kBatchWidth = 80;
// Negative while no window is open, which turns BatchWindowLine into a no-op and lets
// CloseBatchWindow skip its box.
int g_batchWindow = -1;
int g_batchPrevious = -1;

// The halves of a field's text wrapped at `width` into two request lines.
void Halves(DbfField* field, int width, char* first, char* second) {
  // Both lines are emptied first, so a null field still leaves two valid empty strings.
  std::memset(first, 0, kRequestTextSize);
  std::memset(second, 0, kRequestTextSize);
  if (!field) return;
  // The buffers hold exactly `width` blanks and no terminator; the trailing blanks are trimmed
  // before the text is copied out.
  std::string a(static_cast<std::size_t>(width), ' '), b(static_cast<std::size_t>(width), ' ');
  // A field's text is not terminated by a zero, so its length is passed along with the pointer.
  div_str(f4ptr(field), static_cast<int>(f4len(field)), a.data(), width, b.data(), width, nullptr);
  while (!a.empty() && a.back() == ' ') a.pop_back();
  while (!b.empty() && b.back() == ' ') b.pop_back();
  std::snprintf(first, kRequestTextSize, "%s", a.c_str());
  std::snprintf(second, kRequestTextSize, "%s", b.c_str());
}

}  // namespace

void FillRequestParty(PostingRequest* r, DbfField* na1, DbfField* na2, DbfField* kop, DbfField* mia, DbfField* uli) {
  Halves(na1, 35, r->partyLines[0], r->partyLines[1]);
  Halves(na2, 35, r->partyLines[2], r->partyLines[3]);
  // The postal code and the town go in only together: when either field is null the line stays
  // empty.
  std::snprintf(r->partyLines[4], kRequestTextSize, "%s", kop && mia ? JoinFieldsWithBlank(kop, mia) : "");
  Halves(uli, 32, r->partyLines[5], r->partyLines[6]);
}

// ---- the batch window ---------------------------------------------------------------------

int OpenBatchWindow() {
  // The window selected until now is remembered before the new one is activated, for
  // CloseBatchWindow to select it again.
  g_batchPrevious = w4select(-1);
  g_batchWindow = DefinePopupWindow(kBatchRow, 0, kBatchRows, kBatchWidth, "KSIĘGOWANIE"_cp);
  if (g_batchWindow < 0) return -1;
  w4activate(g_batchWindow);
  return 0;
}

void BatchWindowLine(const char* text) {
  if (g_batchWindow < 0) return;
  w4select(g_batchWindow);
  int rows = w4height();
  // The content moves up one row first, which frees the bottom row for the new line.
  w4scroll(1);
  std::string line = text ? text : "";
  // Padded or cut to the window's width, so a line never runs over the edge; a null text gives a
  // blank line.
  line.resize(static_cast<std::size_t>(w4width()), ' ');
  w4num(rows - 1, 0, line.c_str(), w4width());
}

bool BatchKeyStop() {
  if (!KeyPressed()) return false;
  if (g4char() != kKeyEsc) return false;
  return Pytanie(MSGID(kMsgContinue)) == kKeyEsc;
}

void BatchDocumentLine(const char* date, const std::string& kind, const std::string& number, int outcome,
                       int32_t entryNumber) {
  // For 20240305, "FV", "12" and entry 7 the line reads "Data -05-03-2024 FV 12 Lp.-7".
  std::string line = std::string("Data -") + DateFmtQStr(date, "DD-MM-CCYY") + " " + kind + " " + number + " ";
  if (outcome == 1)
    line += "Lp.-" + std::to_string(entryNumber);
  else
    line += outcome == 0 ? "Niezaksięgowano !"_cp : "Błąd !"_cp;
  BatchWindowLine(line.c_str());
}

// The box says whether the run went to its end and waits for any key
// before the window goes.
void CloseBatchWindow(bool stopped) {
  if (g_batchWindow >= 0) {
    MessageWindow(kMwInfo, stopped ? "Księgowanie przerwane."_cp : "Księgowanie zakończone."_cp, nullptr);
    w4deactivate(g_batchWindow);
    w4close(g_batchWindow);
  }
  g_batchWindow = -1;
  w4select(g_batchPrevious);
}

// ---- the batch posting ----------------------------------------------------------------------

bool OnPostingItem(int tell) {
  Environment* env = EnvCurrent();
  MenuItem* item = env ? MenuItemAt(env->activeMenuItem) : nullptr;
  if (!item || !item->text) return false;
  // The whole text must match, the blanks at both ends included.
  if (std::strcmp(item->text, kPostingItem) == 0) return true;
  if (tell) {
    char text[120];
    std::snprintf(text, sizeof text, "'%s' nie rowne '%s'", item->text, kPostingItem);
    Uwaga(text);
  }
  return false;
}

int RunPostingBatch(const PostingBatch& batch) {
  DbfTable* t = batch.documents;
  BrowseDefinition* b = batch.browse;
  if (EmptyBrowseWarning(b) != 0) return 0;
  if (MessageWindow(kMwQuestion | kMwYesEsc, MSGID(kMsgPostAll1), MSGID(kMsgPostAll2), nullptr) == kKeyEsc) return 0;
  TableUse cash(&CashBookBinding, [] { return OpenCashBookTable(0); });
  // Starts at the pointed document, so that a run that posts nothing brings the browse back to it.
  int32_t last = d4recno(t);
  // The result is not needed: without a window the lines are dropped and the posting goes on.
  OpenBatchWindow();
  TableScan view{};
  x4init(&view, t, b->filter, b->filterValue);
  bool stopped = false;
  // The rent split of the lump-sum register once, after the last document.
  std::optional<HeldRentSplits> splits(std::in_place);
  // The pointed document may itself fall outside the filter; then the run begins with the next one
  // that passes it.
  for (int move = x4go(&view, d4recno(t)) == 0 ? 0 : x4skip(&view, 1); move == 0 && !stopped;
       move = x4skip(&view, 1)) {
    if (BatchKeyStop()) {
      stopped = true;
      break;
    }
    const int32_t rec = d4recno(t);
    double rate = 1;
    // A document not admitted is passed by before any lock is taken and gets no line.
    if (!batch.admit(&rate)) continue;
    if (go_and_lock(t, rec) != 0) {
      stopped = true;
      break;
    }
    int32_t entryNumber = 0;
    // Tested under the lock, so that no other station can post the document between the test and
    // the posting.
    int rc = batch.posted() ? kBatchPass : batch.post(rate, cash.ok(), &entryNumber);
    // Only -1, 0 and 1 get a line. kBatchPass (2) goes on silently, kBatchStop (-2) ends the run
    // silently, and -1 both shows its line and ends the run.
    if (rc >= -1 && rc <= 1) batch.line(rc, entryNumber);
    if (rc == 1) last = rec;
    // Clears the mark of a changed buffer, so that the moves that follow do not write leftover
    // changes to the file.
    t->recordChanged = 0;
    d4unlock(t);
    // Back on the document just handled, wherever its posting left the table, because the next
    // x4skip goes on from here.
    d4go(t, rec);
    if (rc < 0) stopped = true;
  }
  // Ended by hand rather than at the return, so that its closing work comes before the box and
  // before the table is moved to `last`.
  splits.reset();
  CloseBatchWindow(stopped);
  if (last >= 1 && last <= d4reccount(t)) d4go(t, last);
  batch.redraw(last);
  return 0;
}

// ---- one posting ------------------------------------------------------------------------------

int PostRequest(PostingRequest* r, int target, int quiet, int (*claimed)(int32_t entryRecord, const char* entryDate)) {
  if (r->entryRecord == 0) {
    int32_t found = FindUnclaimedEntry(*r, target, claimed);
    if (found < 0) return -1;
    // A result of 0 leaves the request a new posting; a record number makes the engine work on
    // that entry.
    r->entryRecord = found;
  }
  // The engine's calls take only `quiet` and find the request through this global. The outer one
  // is put back on success and failure alike, so a posting started within another does not lose
  // it.
  PostingRequest* outer = CurrentPostingRequest;
  CurrentPostingRequest = r;
  int rc = target == kTargetLedger ? PostToBook(quiet) : PostToRevenueRegister(quiet);
  CurrentPostingRequest = outer;
  if (rc < 0) return -1;
  // A call that ended without an error may still have written nothing, so the request's own mark
  // decides between 1 and 0.
  return r->written == 1 ? 1 : 0;
}

int WritePostingOutcome(DbfTable* documents, const PostingMarks& marks, const PostingRequest& r, int target,
                        const CashPayment* payment, double posted) {
  f4assign_long(marks.trk, target);
  // With a payment the entry's number, record and date go to the cash-book row instead, and the
  // document's three fields stay as they were.
  if (!payment) {
    f4assign_long(marks.lpo, r.entryNumber);
    f4assign_long(marks.rek, r.entryRecord);
    f4assign(marks.dza, r.entryDate);
  }
  int rc = d4write(documents, d4recno(documents)) == 0 && d4flush(documents) == 0 ? 0 : -1;
  // Tried even when the document could not be written; a failure of either one gives -1.
  if (payment && WriteCashRowPostingMarks(payment->row, target, r.entryNumber, r.entryRecord, r.entryDate, posted) != 0)
    rc = -1;
  return rc;
}

int PickPaymentToPost(int kind, long record, bool inYear, CashPayment* payment) {
  const int year = MainOptions.workingYear;
  int picked = PickDocumentCashRow(kind, year, record);
  // A negative pick is an error, a positive one means that no payment was picked.
  if (picked != 0) return picked < 0 ? -1 : 1;
  ReadCashPayment(payment);
  if (inYear && date4year(payment->date) != year) {
    MessageWindow(kMwWarning, "Data wpisu w kasie poza rokiem rozrachunkowym."_cp, "Księgowanie nie jest możliwe."_cp,
                  nullptr);
    return 1;
  }
  // Only an exact zero is refused; a negative amount passes.
  if (payment->amount == 0) {
    MessageWindow(kMwWarning, "Kwota zapłacona = 0."_cp, "Nie ma czego księgować!"_cp, nullptr);
    return 1;
  }
  return 0;
}

// ---- documents and their entries ------------------------------------------------------------

int EntryClaimedByRegister(TableBinding* documents, int tagRek, int32_t entryRecord, const char* entryDate) {
  DbfTable* t = documents ? documents->table : nullptr;
  DbfField* rek = documents ? BoundField(documents, "REK") : nullptr;
  DbfField* dza = documents ? BoundField(documents, "DZA") : nullptr;
  // A register that is not open, or lacks a field or the tag, claims nothing.
  if (!t || !rek || !dza || !documents->tags[tagRek]) return 0;
  KeepRecord keep(t);
  d4tag_select(t, documents->tags[tagRek]);
  int rc = d4seek_double(t, entryRecord);
  // Several documents may share a REK, so all equal keys are tried until the date fits too. With
  // REK 12 dated 20240105 and 20240209, a search for 12 and 20240209 succeeds on the second. A
  // null date matches none.
  for (; rc == 0 && !d4eof(t) && f4long(rek) == entryRecord; rc = d4skip(t, 1))
    if (entryDate && std::memcmp(f4ptr(dza), entryDate, 8) == 0) return 1;
  return 0;
}

void ReportUnwrittenDocument(const PostingRequest& r, int target) {
  std::string date = DateFmtQStr(r.entryDate, "DD-MM-CCYY");
  const char* where = target == kTargetLedger ? "w księdze"_cp : "w ewidencji"_cp;
  std::string line = PrintfQStr("Zapis nr %ld z dnia %s pozostał %s."_cp, static_cast<long>(r.entryNumber),
                                date.c_str(), where);
  MessageWindow(kMwError, line.c_str(), "Dokument nie został zapisany."_cp, nullptr);
}

bool AskNewVatDate(char* date, int (*check)(EntryField*)) {
  // Copied before the form opens, since the entry writes straight into `date`.
  const std::string before(date, 8);
  int previous = w4select(-1);
  int window = DefineOpcjeWindow(8, 24, 4, 32, "Aktualizacja daty VAT", nullptr, 0, 0);
  if (window < 0) return false;
  w4activate(window);
  w4(0, 1, "Poprzednia :");
  // A blank date is shown as eight blanks and is not passed to the formatter.
  std::string shown = before.find_first_not_of(" ") == std::string::npos ? std::string() : DateFmtQStr(before.c_str(), "DD-MM/YY");
  shown.resize(8, ' ');
  w4num(0, 14, shown.c_str(), 8);
  w4(1, 1, "Nowa       :");
  g4date(1, 14, date);
  g4picture("DD-MM/YY");
  // The picture and the validator belong to the entry defined last, so they must follow g4date
  // directly.
  g4valid(check);
  int key = ReadFormWithSave(window, previous, nullptr);
  return key == kKeyEnter || key == kKeyF2;
}
