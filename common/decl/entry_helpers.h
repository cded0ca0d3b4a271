// Small routines the declaration entry screens share: the duplicate-date
// check of the annual returns, value setters with a question or a limit,
// number helpers, the identity-document names, a list-column hook and the
// keyed seeks on the owners' ZUS table and the return attachments.
#pragma once

struct DbfField;
struct DbfTable;
struct ScrollCell;
struct EntryField;

enum : unsigned { kMsgDuplicateReturnDate = 20217 };

// 1 after showing message `messageId` when the current browse already holds
// another row (or, with otherRecord 0, any row) dated `dayNumber`; the
// record buffers of the browse's table and of the further tables (a
// null-ended list of at most four) are kept as they were.
int CheckDuplicateReturnDate(long dayNumber, int otherRecord, unsigned messageId, ...);
void SetAmountAskFirst(DbfField* field, double value, unsigned questionId, int ask);
// The same with the question's text (or message id) given.
void SetAmountAskText(DbfField* field, double value, const char* question, int ask);
void ClampFieldValue(DbfField* field, double limit, unsigned messageId);
// A deduction typed or taken from the books that the computation caps
// without losing the amount typed or taken: `kept` holds that amount and
// `box` the deduction made of it; `last` (may be null when nothing but the
// kept field is typed) the deduction the cap left in the box, so that a box
// changed since (typed on the screen, taken from the books) becomes the new
// kept amount.  The box := the kept amount cut to the limit (0 when the
// limit is not above 0); the message is shown when the cut changes what the
// deduction was, not on every computation.
struct KeptDeduction {
  DbfField* box;
  DbfField* kept;
  DbfField* last;
};
void ClampKeptDeduction(const KeptDeduction& deduction, double limit, unsigned messageId);
// `value` taken as the kept amount as SetAmountAskFirst takes a value (asked
// first with `questionId` when `ask` and the value differs); a new amount
// goes into the box too, for the next cut.
void TakeKeptDeduction(const KeptDeduction& deduction, double value, unsigned questionId, int ask);
double TruncateOneDecimal(double value);
int MaxOfInts(int count, ...);
const char* IdDocumentName(char code);
// A list cell showing its field as a whole number 12 characters wide.
void WholeAmountColumn(ScrollCell* cell);

// The key routine of a NIP entry field: F4 opens the contractors' list
// "Ewidencja kontrahentów"; a chosen contractor's NIP (mode 1: its digits)
// goes into the buffer at the field's width without a two-letter country
// prefix and its blank, and the key becomes Enter; nothing chosen gives
// Home.  Other keys are returned as they are.
int ContractorNipListKey(EntryField* field, char* buffer, long mode);

// The seeks: the seek status (0 found), the tag left selected.
int SeekZusByMonthNum(int month, int num);
int SeekZusByMonthKod(int month, long kod);
int SeekZusByMonthKodNum(int month, long kod, int num);
int SeekZusByMonthRgaNum(int month, long rga, int num);
int SeekDeclAttachment(char kind, long returnNumber, int ordinal);
int SeekDeclAttachmentKind(char kind, long returnNumber);
