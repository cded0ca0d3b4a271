// The number of a sales document: the next free number of a kind, prefix
// and suffix, the check that a number is free, the right alignment of a
// prefix, and the window that asks for the number (structured as prefix,
// number and suffix, or free text) and, on request, the issue date before a
// document is added, copied or renumbered.
//
// The helpers work on the sales table of the register (SalesBinding, with
// its numbering tag 6 "STR(TYV,2,0)+UPPER(PRE)+UPPER(POS)+STR(NRV,5,0)" and
// its free-number tag 8 "STR(TYV,2,0)+UPPER(OSM)") and on the register's
// entry state below.  Numbers are unique per kind, prefix and suffix; a
// free-text number (OSM, used when RE4 is 'N') is checked against the
// documents of the same kind.  Each helper restores the tag of the sales
// table that was selected.
#pragma once
#include <cstdint>

#include "modules/vat/numbering/document_names.h"

struct EntryField;
struct TableBinding;

// The sales register's entry state of the document being added or edited.
struct SalesEntryState {
  int32_t kind;            // TYV
  int32_t registerKind;    // 1 the basic register, 2 the auxiliary one
  DocumentNumber number;   // PRE (right-aligned), NRV, POS; upper case
  char issueDate[9];       // DAW, CCYYMMDD
  char freeNumber[41];     // OSM
  char freeNumberMark;     // 'N' when the free text is the number (RE4)
  int32_t recordNo;        // the record being edited, 0 for a new one
};
extern SalesEntryState SalesEntry;

// Chooses the sales table the helpers below work on (null: the
// register's, SalesBinding, as they do unless told otherwise), for a copy
// numbered in another year's table; the earlier choice.  Another year's
// table that is not open (not there yet) holds no numbers: the next is 1
// and every number is free.
TableBinding* SalesNumberingTable(TableBinding* binding);

// Removes the trailing blanks of the first `width` characters of the text
// and writes them back right-aligned in `width` characters, blank-filled on
// the left (the text must hold `width` characters and a NUL).
void RightAlignInField(char* text, int width);

// Sets the entry's number to the highest stored number of its kind, prefix
// and suffix plus 1 (1 when there is none); with `redisplay` the number
// window's fields are shown again.  0, or -1 on a table error.
int ProposeNextSalesNumber(int redisplay);
// 0 when no document of the entry's kind, prefix and suffix has its
// number; 1 when one has (after "Podany numer już istnieje!" with the
// number); -1 on a table error.
int CheckSalesNumberFree();
// 0, or -1 after "Wypełnij numer dokumentu." when the entry's number is 0.
int RequireDocumentNumber();

// Asks for the number of the document of the entry state (and with
// `askDate` its issue date).  Structured (1): the prefix and suffix start
// at the kind's numbering set; with automatic numbering (register option
// 62 not 'N') nothing is asked and 0 returned; otherwise the next number is
// proposed and the window accepted only once the whole sales table is
// locked (waiting while another station holds it) and the number is free
// under the lock; the lock then stays set for the caller, who adds or
// renumbers the document and releases it.  Free text (0): the entry's
// number becomes the free text (mark 'N'), accepted when not blank.
// `recordNo` is the record being edited (0 for a new one).  0 accepted, -1
// cancelled or failed.
int AskDocumentNumberDate(int structured, int32_t recordNo, int askDate);

// The same window for a stored document (`recordNo`) given a new number,
// asked whatever the automatic numbering, under `title`: structured with
// `keep` the entry's number as set by the caller (the document's own, which
// it may keep), otherwise the kind's prefix, suffix and next number
// proposed; the whole table stays locked after an accepted structured
// number.  Free text as above.  0 accepted, -1 cancelled or failed.
int AskChangedDocumentNumber(int structured, int32_t recordNo, int keep, const char* title);

// The structured number's fields on the current window at `row`: the
// prefix at `col` (its key routine `prefixKeys`, value 1), the number 5
// and the suffix 11 columns further, bound to the entry's number, behind a
// label "...     /     /" that ends just before `col`.
void DefineNumberFields(int row, int col, int (*prefixKeys)(EntryField*, char*, long));

// Key routines of the number window's fields (value 1 in the structured
// window) and its checks.
int PrefixFieldKeys(EntryField* field, char* buffer, long structured);
int NumberFieldKeys(EntryField* field, char* buffer, long structured);
int SuffixFieldKeys(EntryField* field, char* buffer, long structured);
// An empty date is refused; a date outside the working year is accepted
// after "Rok różny od rozrachunkowego!".
int IssueDateInYearCheck(EntryField* field);
// A date outside the working year is accepted with the same warning.
int IssueDateYearWarning(EntryField* field);
// A typed free-text number that another document of the kind holds is
// shown with that document (buyer, NIP, issue date) and the question "Czy
// nowy numer dokumentu ?": Esc empties the number, 'T' refuses it, any
// other answer accepts it.
int FreeNumberDuplicateCheck(EntryField* field);
