// What the posters of the VAT registers share around the posting engine:
// the contractor's lines of a request, the batch window that lists every
// document a batch posting visits, and the guard against a second entry
// for a document whose own write failed after its entry was written.
#pragma once
#include <cstdint>
#include <string>

struct DbfField;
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
// " Naciśnij dowolny klawisz... " awaited, then the window closes.
void CloseBatchWindow();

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
