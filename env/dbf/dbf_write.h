// Writing, appending and deleting records.  Changes are made in the record
// buffer (field assignments, d4blank, d4delete) and reach the file when the
// record is written: explicitly (d4write) or before any move, flush or
// close.  A write updates every tag of every index file first and the data
// second, under the record lock and the index locks; an append adds the
// record at the end under the append lock and rewrites the header's count
// and date.  A unique tag that refuses a key makes the engine take back the
// key changes it had made, so that data and index stay in step.
//
// d4blank, d4delete and d4deleted live with the record buffer (dbf_table.h).
#pragma once
#include <cstdint>

#include "env/dbf/engine_settings.h"

struct DbfTable;

// The previous record-changed flag; a flag of 0 or above sets it (1 for any
// positive flag), a negative one only asks.
int d4changed(DbfTable* table, int flag);

// ---- writing -----------------------------------------------------------------------

// Updates the keys (d4write_keys) and, only when that succeeded, the data
// (d4write_data).  0, a lock status (50), 20 (a unique tag refused the new
// key) or an error (-340 and others).
int d4write(DbfTable* table, int32_t recNo);
// The key changes of writing the record buffer as record recNo: for each tag
// the old key (from the stored record) is removed and the new one added,
// under the record lock and the index locks.  As d4write.
int d4write_keys(DbfTable* table, int32_t recNo);
// Locks the record, clears the record-changed flag, sets the header-changed
// flag and writes the record buffer at the record's position.  0, a lock
// status or -1.
int d4write_data(DbfTable* table, int32_t recNo);
// A changed current record is written (d4write); without a current record,
// or at the end of file, the changes are dropped.  The old copy becomes
// invalid; with releaseLocks 1 the record locks are released.  0 or the
// write's result.
int d4update_record(DbfTable* table, int releaseLocks);
// d4update_record without releasing locks, then t4update of every tag.
int d4update(DbfTable* table);
// d4update_record without releasing locks, a flush of the data file and
// i4flush of every index file.  0 or -1.
int d4flush(DbfTable* table);
// d4flush of every open table; 0 or the last failure.
int d4flush_files(EngineSettings* settings);

// ---- appending ---------------------------------------------------------------------

// Writes a changed record and releases the record locks; unless the whole
// file is locked, releases the file and append locks too; the current
// record number becomes 0 (appending).  The caller then fills the buffer.
int d4append_start(DbfTable* table, int unused);
// Appends the record buffer as a new record: its keys to every tag, then
// the record and the header's count and date.  0, 20, a lock status or an
// error; -1 (after error -950) without d4append_start.
int d4append(DbfTable* table);
// d4append_start, a blank record buffer, d4append.
int d4append_blank(DbfTable* table);
// Writes the record buffer and the end-of-file byte after the last record
// and makes it the current record.  0 or -1.
int d4append_data(DbfTable* table);

// Message ids naming the write operations on the fatal path.
enum : unsigned {
  kMsgD4Write = 50287, kMsgD4WriteKeys, kMsgD4WriteData, kMsgD4UpdateRecord, kMsgD4Update,
  kMsgD4Flush, kMsgD4FlushFiles, kMsgD4AppendStart, kMsgD4Append, kMsgD4AppendData,
  kMsgD4Changed, kMsgD4AppendBlank,  // ..50298
};
