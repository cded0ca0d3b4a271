// What the ledger posting and the register posting of the engine share: the
// yearly tables opened for one posting beside whatever the caller has open,
// the date of the entry with its defaults and checks, the questions, and
// the drawing of a request's texts.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "common/tables/catalogue.h"
#include "common/posting/posting_engine.h"

struct DbfField;
struct DbfTable;
struct DbfTag;
struct EditCtrlDefinition;
struct EntryField;

namespace posting {

// A table of the catalogue opened into its binding for one posting: what
// the binding held before (a browse of the same table, or of another year)
// is put aside and given back, so that the posting never closes or moves a
// caller's table.
class BookTable {
 public:
  BookTable(TableBinding* binding, const std::function<int()>& open);
  ~BookTable();
  BookTable(const BookTable&) = delete;
  BookTable& operator=(const BookTable&) = delete;
  bool ok() const { return ok_; }

 private:
  TableBinding* binding_;
  TableBinding saved_;
  bool ok_ = false;
};

// Splits postingDate into year, month and day (blanks 0; a missing year is
// the working year) and puts paidMark right.
void SplitPostingDate(PostingRequest* r);
// The defaults of a month or day 0 from the latest entry's date (`latest`
// CCYYMMDD, empty when the book is empty): the month of the latest entry
// and its day, a day the month does not have becoming the month's last
// (31 January gives 28 February); 1 and 1 for an empty book.  Sets
// latestMonth.
void DefaultEntryDate(PostingRequest* r, const char* latest);
// 0 when day, month and year make a real date, else "Nielegalna data !"
// with the date, and -1.
int CheckEntryDate(int day, int month, int year);
// The entry date CCYYMMDD of year, month and day into `out` (9 bytes).
void EntryDateText(int year, int month, int day, char* out);

// ---- one posting, whichever the book ------------------------------------------------------

struct BookPosting;

// The state of one posting.
struct PostingRun {
  PostingRequest* r;
  const BookPosting* book;
  bool repost;
  int oldMonth;            // the re-posted entry's stored month
  int formMonth, formDay;  // the form's date fields
  char accountText[9];     // "999-9999"
  char accountName[35];
  bool advancing;          // the form's first run through its fields (the ledger's)
};

// What a book gives PostEntry: its table, the fields and tags the common
// steps use, and the steps in which the ledger and the register differ.
struct BookPosting {
  DbfTable* table;
  DbfTag* monthTag;   // month and number: the entry number
  DbfTag* dateTag;    // the order of the latest entry
  DbfTag* recTag;     // the identifier: the entry to re-post
  DbfField* lpo;
  DbfField* rec;
  DbfField* inf;
  DbfField* kon;
  DbfField* date;     // the entry's date by which the book is ordered (ledger DAT, register DPR)
  int (*markStale)(int month);
  int formRow, formRows;                 // the "KSIĘGOWANIE" window's place and page rows
  void (*fill)(PostingRun& run);         // the request into the record buffer
  bool (*compare)(PostingRun& run);      // "POWTÓRNE KSIĘGOWANIE" drawn: true to post again
  bool (*form)(PostingRun& run);         // the form: true when the entry is to be written
  bool (*allZero)();                     // the entry's amounts are all 0
  void (*afterWrite)(PostingRun& run);   // after a written entry, the window still open; may be null
  void (*finish)(PostingRun& run, int result);  // after the window closed; may be null
};

// The posting in progress (its form's checks read it), null outside one.
extern PostingRun* ActiveRun;

// One posting over the book's open tables: the entry number and the date
// defaults from the book, the entry to re-post sought and compared (its
// month and the request's marked stale first), the working record filled
// and, unless `quiet`, shown in the form inside "KSIĘGOWANIE", the
// zero-value question, the write and the book's closing steps.  0 in order
// (`written` tells whether an entry was written), -1 on a table error.
int PostEntry(PostingRun& run, int quiet);

// PostToBook and PostToRevenueRegister: CurrentPostingRequest's date split,
// the book and its month totals of the request's year opened (`openBook`
// with mode 0), the accounts too when the request asks for them, and the
// request posted by PostEntry over the steps `steps` gives for the open
// book and the year.  The caller's tables and description targets are
// given back afterwards.
int PostCurrentRequest(TableBinding* book, int (*openBook)(int year, int mode), TableBinding* totals,
                       int (*openTotals)(int year), BookPosting (*steps)(int year), int quiet);

// The date of the latest entry in `dateTag` order, `date` of it into `out`
// (blank when the book is empty); -1 on a read error.  The record buffer
// stays as it was.
int LatestEntryDate(DbfTable* book, DbfTag* dateTag, DbfField* date, char out[9]);
// The month of that entry, 1 when the book is empty; -1 on a read error.
int LatestEntryMonth(DbfTable* book, DbfTag* dateTag, DbfField* date);

// The form's day check (ActiveRun's month and year): 0 with the date put
// into `date`, else -1 after "Nielegalna data !".
int CheckFormDay(EntryField* field, DbfField* date);
// The form's account check: the account's name kept for the screen; 0 or 1.
int CheckFormAccount(EntryField* field, DbfField* kon);
// The form over `form` after it was drawn: F2 accepts; the date checked
// again (F2 may end the form before its checks ran), `check` (may be null)
// asked, " Czy dopisać pozycję ?", and the request's month and day taken
// from the form with the date put into the book's date field.  True when
// the entry is to be written.
bool RunFormKeys(PostingRun& run, EditCtrlDefinition* form, bool (*check)());

// The fill step of an append, with the book locked: the request's entry
// number taken again (the year's next, from the month-and-number order
// `monthTag`) and its identifier (record count + 1), both put into LPO and
// REC of the record buffer, the entry's month marked stale by
// `markStale`.  0, or -1 when the numbering or the mark failed.
int NumberNewEntry(PostingRequest* r, DbfTable* book, DbfTag* monthTag, DbfField* lpo, DbfField* rec,
                   int (*markStale)(int month));

// The entry a request re-posts, sought by its entryRecord in the book's
// identifier order `recTag`: 1 found (the record buffer holds it), 0 when
// the request names none or its entry is gone (entryRecord then 0), -1 on
// a read error.
int SeekRepostEntry(PostingRequest* r, DbfTable* book, DbfTag* recTag, DbfField* rec);
// The write of the working record: a re-post marks the month stale again
// (its failure -1, no message) and rewrites the entry under its record
// lock; a new entry goes through lock_and_append with `fill`.  INF is
// stamped for the change or the addition.  0 with `written` 1, or -1 after
// "Pozycja nie została zapisana." when the write or the append failed.
int WriteEntry(PostingRequest* r, DbfTable* book, DbfField* inf, bool repost, int (*markStale)(int month),
               int (*fill)(int));
// "POWTÓRNE KSIĘGOWANIE" at `row`, `rows` rows of page `page` inside its
// frame, `draw` showing both entries; a key awaited, then "Czy zaksięgować
// ponownie ?".  True for yes.
bool RunRepostComparison(int row, int rows, int page, const std::function<void()>& draw);
// A field's text without its trailing blanks.
std::string FieldText(DbfField* f);

// "Wartość księgowa dokumentu jest równa 0" / "Czy zaksięgować ?": true
// when the user goes on.
bool ConfirmZeroPosting();
// " Czy dopisać pozycję ?": true for yes.
bool ConfirmAddEntry();
// "Czy zaksięgować ponownie ?" after a key: true for yes.
bool ConfirmRepost();
// "Pozycja nie została zapisana." (an error box).
void ReportNotWritten();

// A request text as it is written: leading blanks dropped, cut to the
// field's width.
std::string RequestText(const char* text);
// True when a description of the request leaves the entry's text as it is
// (its first byte is 1).
inline bool KeepsText(const char* text) { return static_cast<unsigned char>(text[0]) == 1; }
// Assigns a request text to a field (leading blanks dropped).
void AssignText(DbfField* field, const char* text);

// The source name of ZRK without its number ("ZAKUPY"), blank-padded to
// 13 characters.
std::string SourceText(int source);
// An amount as the windows show it: 11 characters, 2 decimals.
std::string AmountText(double value);

// The inner width of the posting windows (full width less the frame).
constexpr int kPageColumns = 78;
// The attribute the posting pages are drawn in.
constexpr int kPageAttribute = 31;
// A text shown at row, col padded or cut to `width`, and cut at the
// window's inner width so that it never runs on into the next row.
void ShowText(int row, int col, const std::string& text, int width);

// The page resource loaded (the module's, else the program's) and drawn on
// the current window from row 0: `width` characters a row, `rows` rows.
void DrawPage(int page, int width, int rows, int attribute);

}  // namespace posting
