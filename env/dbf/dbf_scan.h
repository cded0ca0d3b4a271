// Filtered views and table scans.  A view walks a table in its selected
// order while a routine of the caller accepts (45) or skips (40) each
// record; any other answer stops the move and is passed back.  The x4
// operations move like their d4 counterparts but stop only on accepted
// records; without a routine they are the plain d4 operations.
//
// DbScan bundles the usual bracket around a pass over a table: save the
// current record, lock the table, choose the order, go to the first
// accepted record, and afterwards unlock, go back to the saved record and
// restore the buffer.
#pragma once
#include <cstdint>

#include "env/dbf/engine_settings.h"

struct DbfTable;
struct DbfTag;

// Called with the view's user value for the table's current record.
typedef int (*ScanFilterRoutine)(intptr_t value);

// A filtered view of a table, owned by the caller.  x4init fills the first
// three members, InitDbScan all six.
struct TableScan {
  DbfTable* table;
  ScanFilterRoutine filter;   // null: every record is accepted
  intptr_t value;             // given to the routine
  int32_t savedRecNo;         // -1 when the table was at its beginning or end
  DbfTag* savedTag;           // the tag selected when the scan was set up
  char* savedRecord;          // a copy of the record buffer (take_mem), or null
};

// The steps of DbScan, applied in the order listed.
enum : uint32_t {
  kScanSaveRecord = 4,      // copy the record buffer into the saved copy
  kScanLock = 1,            // set_lock (table, -1): the table with its index files
  kScanRecordOrder = 512,   // record-number order
  kScanSavedTag = 128,      // the saved tag again
  kScanTop = 32,            // x4top
  kScanUnlock = 2,          // d4unlock
  kScanBack = 256,          // x4go to the saved record (when there was one)
  kScanRestoreRecord = 8,   // the saved copy back into the record buffer
  kScanFreeRecord = 16,     // free the saved copy
};

// Sets the table, the routine and the value; the other members are left.
TableScan* x4init(TableScan* scan, DbfTable* table, ScanFilterRoutine filter, intptr_t value);
// 0 on the first (last) accepted record, 3 when none is accepted (the table
// then at its end position with the beginning flag set), or another status
// or answer.
int x4top(TableScan* scan);
int x4bottom(TableScan* scan);
// 0 when the record is read and accepted, 5 when the routine skips it (the
// record stays in the buffer), the routine's other answer, or d4go's status.
int x4go(TableScan* scan, int32_t recNo);
// 0 on an accepted record with the sought key, 2 when the first accepted
// record at or after the key has another key, 3 when no accepted record
// follows, or another status or answer.
int x4seek(TableScan* scan, const char* text);
// n accepted records along the order: 0; 3 past the last one (end
// position); 4 before the first one (the last accepted record stays
// current); 50 when a move met a lock; or another status or answer.
int x4skip(TableScan* scan, int32_t n);

// With a table, clears the scan and sets table, routine and value (with
// NULL the scan keeps its own); saves the current record number and the
// selected tag; then DbScan with the flags.
int InitDbScan(TableScan* scan, DbfTable* table, ScanFilterRoutine filter, intptr_t value, uint32_t flags);
// 0; 1 when kScanTop found no accepted record; 2 when kScanLock could not
// lock; -1 on an error.
int DbScan(TableScan* scan, uint32_t flags);

// Message ids naming the scan operations on the fatal path.
enum : unsigned {
  kMsgX4Init = 50248, kMsgX4Top, kMsgX4Bottom, kMsgX4Go, kMsgX4Seek, kMsgX4Skip, kMsgInitDbScan,
  kMsgDbScan,  // ..50255
};
