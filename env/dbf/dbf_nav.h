// Record navigation and seeking: the current record of a table moves to a
// record number, to the first or last record of the selected order, by a
// number of records, past the end, or to a key of the selected tag (record-
// number order when no tag is selected).  A changed record is written before
// every move.  Moves keep working while other stations change the table:
// index entries pointing past the record count this station knows are
// passed over, and a seek never stops on an entry whose record no longer
// carries the entry's key.
#pragma once
#include <cstdint>

#include "env/dbf/engine_settings.h"

struct DbfTable;

// 0; 5 when the record cannot be read whole (goErrors 0); -70 (logged, not
// shown as an engine error) with goErrors 1; a lock status of readLock; or
// another error.
int d4go(DbfTable* table, int32_t recNo);
// Reads the record into the buffer without d4go's writes and locks: 0, 5 or
// -70 as d4go.
int d4go_data(DbfTable* table, int32_t recNo);
// The end-of-file position: record count + 1, blank buffer, end flag (and
// the beginning flag on an empty table).  3, or the error of the write
// before it.
int d4go_eof(DbfTable* table);
// The first (last) record of the order: 0, 3 when the order holds no record
// (both flags then set), or an error.
int d4top(DbfTable* table);
int d4bottom(DbfTable* table);
// n records along the order: 0; 3 past the last record (end position); 4
// before the first one (the first record stays current, beginning flag
// set); or an error.
int d4skip(DbfTable* table, int32_t n);
// d4seek_n with the text's length.
int d4seek(DbfTable* table, const char* text);
// Seeks the key in the selected tag (else the first tag of the first index
// file): 0 found, 2 on the record with the next greater key, 3 no greater
// key (end position), 50 locked, 80 the table has no tag, or an error.  A
// character key may be a prefix (the given length, the text's length when 0
// or less); numeric and date keys are given as text.
int d4seek_n(DbfTable* table, const char* key, int length);
// As d4seek_n for a numeric or date tag, with the value as a double.
int d4seek_double(DbfTable* table, double value);
// The flags; -1 while errorCode is negative.
int d4bof(DbfTable* table);
int d4eof(DbfTable* table);

// Forgets the records a table read ahead for its moves in record-number
// order: called wherever the table writes or moves records (its own
// writes, a pack).  Moves under a lock never take records read ahead.
void DbfForgetReadAhead(DbfTable* table);
// d4read's records read ahead: record n into the buffer from them, read
// ahead from n on when the read before was of record n - 1, as a pass over
// the table reads, on the terms the moves take them on (no lock of this
// station on it, no read that must come from the disk).  False when the
// record is to be read alone.
bool DbfReadFromAhead(DbfTable* table, int32_t n, char* buffer);

// While one lives (they may nest), the moves look at each index file for
// other stations' changes once only, the first time they use it: a pass
// over many records, such as a view's move to its next accepted record or a
// browse's page, looks once instead of at every record it passes.  What
// the pass reads meanwhile may be as old as any read made without a lock.
class IndexCheckOnce {
 public:
  IndexCheckOnce();
  ~IndexCheckOnce();
  IndexCheckOnce(const IndexCheckOnce&) = delete;
  IndexCheckOnce& operator=(const IndexCheckOnce&) = delete;
};

// Message ids naming the navigation operations on the fatal path, and the
// log line of an incomplete record read.
enum : unsigned {
  kMsgD4Go = 50230, kMsgD4GoData, kMsgD4GoEof, kMsgD4Top, kMsgD4Bottom, kMsgD4Skip, kMsgD4Seek,
  kMsgD4SeekDouble, kMsgD4Bof, kMsgD4Eof,  // ..50239
  kMsgShortRecordRead = 50014,
};
