// What the posters of the VAT registers share around the posting engine:
// the contractor's lines of a request, the batch window and the batch run
// over a register's browse with the register's steps passed in, one
// posting's hand-over to the engine and its outcome written back, the cash
// method's pick of a payment, and the guard against a second entry for a
// document whose own write failed after its entry was written.
#pragma once
#include <cstdint>
#include <string>

struct BrowseDefinition;
struct CashPayment;
struct DbfField;
struct EntryField;
struct DbfTable;
struct PostingRequest;
struct TableBinding;

// The request's party lines from a document: NA1 and NA2 the halves of
// `na1` word-wrapped at 35 characters, NA3 and NA4 those of `na2`, MIA the
// postal code and the town joined by a blank, UL1 and UL2 the halves of
// `uli` at 32.
void FillRequestParty(PostingRequest* r, DbfField* na1, DbfField* na2, DbfField* kop, DbfField* mia, DbfField* uli);

// ---- the batch window ---------------------------------------------------------------
// "KSIĘGOWANIE", full width, 11 rows at row 17; every document adds a line
// at the bottom.  0, or -1 when the window cannot be opened.
int OpenBatchWindow();
void BatchWindowLine(const char* text);
// A key pressed meanwhile is read; Esc asks "Czy kontynuować ?" and Esc
// there stops the run: true to stop.
bool BatchKeyStop();
// The line of one document the run visited: "Data -" with its date
// (CCYYMMDD), its kind and number, then "Lp.-" with the entry number when
// it was posted (`outcome` 1), "Niezaksięgowano !" when not (0), "Błąd !"
// when the posting failed (-1).
void BatchDocumentLine(const char* date, const std::string& kind, const std::string& number, int outcome,
                       int32_t entryNumber);
// An information box says that the run ended ("Księgowanie zakończone.")
// or was stopped (`stopped`: "Księgowanie przerwane.") and awaits any
// key, then the window closes.
void CloseBatchWindow(bool stopped);

// ---- the batch posting ----------------------------------------------------------------
// True when the program's current menu item is " Księguj " (the batch is
// run from it only); otherwise false, and with `tell` 1 the item's text and
// the awaited one shown.
bool OnPostingItem(int tell);

// What `post` of a batch answers besides the outcomes of a posting (1
// written, 0 not, -1 failed): the document passed by without a line, or the
// run stopped without one.
constexpr int kBatchPass = 2;
constexpr int kBatchStop = -2;

// A register's steps of a batch posting.
struct PostingBatch {
  DbfTable* documents;
  BrowseDefinition* browse;
  // The pointed document before it is locked: true to post it at *rate,
  // false to pass it by (with any message shown).
  bool (*admit)(double* rate);
  // True when the locked document holds its entry already (passed by).
  bool (*posted)();
  // The posting of the locked document without the engine's windows;
  // `cashBookOpen` whether the cash book could be opened.  1, 0 or -1 as a
  // posting ends, kBatchPass or kBatchStop.
  int (*post)(double rate, bool cashBookOpen, int32_t* entryNumber);
  // The document's line in the window after a posting (BatchDocumentLine).
  void (*line)(int outcome, int32_t entryNumber);
  int (*redraw)(int32_t record);
};

// The batch over the register's browse: after the empty-list test and the
// question "Czy zaksięgować wszystkie (od wskazanego) kolejne
// niezaksięgowane dokumenty ?", every document from the pointed one on, in
// the browse's order and filter, each unlocked again after its step; a key
// Esc confirmed, a lock refused or a failed posting stops the run.  The
// browse is redrawn on the last document posted (else the pointed one).  0.
int RunPostingBatch(const PostingBatch& batch);

// ---- one posting ----------------------------------------------------------------------
// Posts the filled request `r` into the ledger (target 1) or the lump-sum
// register (2), with the engine's windows (`quiet` 0) or without them (1).
// A new posting (no entryRecord) first looks for the entry of the same
// source a failed write left behind, that `claimed` does not claim, and
// re-posts it.  1 when the engine wrote the entry, 0 when not, -1 failed.
int PostRequest(PostingRequest* r, int target, int quiet, int (*claimed)(int32_t entryRecord, const char* entryDate));

// The fields of a register's document that keep its posting: the book
// (TRK), and by the accrual method the entry's number (LPO), record (REK)
// and date (DZA).
struct PostingMarks {
  DbfField* trk;
  DbfField* lpo;
  DbfField* rek;
  DbfField* dza;
};

// The outcome of the posting `r` into `target` written into the current
// document of `documents` (locked by the caller): TRK always, LPO, REK and
// DZA unless by the cash method; by the cash method `payment`'s cash-book
// row gets its posting marks with `posted` as the amount posted.  0, or -1
// when the document or the row could not be written.
int WritePostingOutcome(DbfTable* documents, const PostingMarks& marks, const PostingRequest& r, int target,
                        const CashPayment* payment, double posted);

// The cash method's payment of one posting: the document's cash-book rows
// listed and one picked (PickDocumentCashRow, with its messages) and read
// into *payment; with `inYear` a payment dated outside the working year is
// refused ("Data wpisu w kasie poza rokiem rozrachunkowym."), and a payment
// of 0 always ("Kwota zapłacona = 0.").  0 a payment to post, 1 none or
// refused (told), -1 error.
int PickPaymentToPost(int kind, long record, bool inYear, CashPayment* payment);

// ---- documents and their entries ------------------------------------------------------
// 1 when a document of the register claims the book entry: one of its
// records found on the REK tag `tagRek` with REK = entryRecord and DZA =
// entryDate.  The register's tag, position and record buffer are kept.
// Suits FindUnclaimedEntry through a small wrapper per register.
int EntryClaimedByRegister(TableBinding* documents, int tagRek, int32_t entryRecord, const char* entryDate);

// After the book entry was written and the document (or payment) could
// not be: which entry stayed in the book (target 1 the ledger, 2 the
// lump-sum register), so that the user knows what the next posting will
// find and offer again.
void ReportUnwrittenDocument(const PostingRequest& r, int target);

// ---- the VAT date of a document ----------------------------------------------------------
// "Aktualizacja daty VAT" of a register's Ctrl+V: the previous VAT date
// (the first 8 characters of `date`, CCYYMMDD, blank for none) shown, the
// new one entered into `date` (9 bytes) with `check` as its validator.
// True when it was left with Enter or F2.
bool AskNewVatDate(char* date, int (*check)(EntryField*));
