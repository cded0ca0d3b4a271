// Locking and shared access.  Stations that share a data folder exclude
// each other only through byte-range locks on the .DBF and .MDX files, at
// fixed offsets far beyond any real data, so that locks never block reading
// and every station computes the same offsets:
//
//   record n          data file  0xEFFFFFFE - n       1 byte
//   lock-control byte data file  0xEFFFFFFE           1 byte (held while record locks are taken)
//   append byte       data file  0xEFFFFFFF           1 byte
//   whole file        data file  0x40000000           0xB0000000 bytes (through 0xEFFFFFFF)
//   index file        .MDX       0xEFFFFFFE           1 byte
//
// Files opened exclusively or read-only are never locked: every lock on them
// succeeds at once.  A lock held elsewhere is retried once a second,
// `lockAttempts` times (0 counts as 1, -1 without limit); when none is left
// the answer is 50.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_file.h"
#include "env/dbf/engine_settings.h"

struct DbfTable;
struct IndexFile;

// The lock ranges.
enum : uint32_t {
  kLockControlOffset = 0xEFFFFFFEu,
  kLockAppendOffset = 0xEFFFFFFFu,
  kLockFileOffset = 0x40000000u,
  kLockFileLength = 0xB0000000u,
  kLockIndexOffset = 0xEFFFFFFEu,
  // Of an index file: held shared by each station that writes it without a
  // sync per change.
  kLockIndexLiveOffset = 0xEFFFFFF0u,
};
// The byte of record n.
constexpr uint32_t LockRecordOffset(int32_t n) { return kLockControlOffset - static_cast<uint32_t>(n); }

// ---- byte ranges of a file ---------------------------------------------------------

// 0, 50 (held by another station after all attempts) or -50 (shown).
int file4lock(File* file, uint32_t offset, uint32_t length);
// 0 or -110 (shown).
int file4unlock(File* file, uint32_t offset, uint32_t length);

// ---- tests (1 or 0; a table whose file is exclusive counts as locked) ---------------

int d4lock_test(DbfTable* table, int32_t recNo);   // the whole file or that record
int d4lock_test_append(DbfTable* table);           // the whole file or the append byte
int d4lock_test_file(DbfTable* table);             // the whole file
int d4lock_test_index(DbfTable* table);            // every index file of the table

// ---- locks (0, 50 or an error; -1 while errorCode is negative) ----------------------

// One record; holding it releases the table's other record locks and its
// index locks.  A record number below 1 is fatal.
int d4lock(DbfTable* table, int32_t recNo);
// A set of records, all or none; everything the table held is released (and
// pending changes written) first.
int d4lock_group(DbfTable* table, const int32_t* recNos, int count);
// The append byte; the table's record locks are released first.
int d4lock_append(DbfTable* table);
// Releases everything (d4unlock), locks the whole data file and drops the
// file's cached blocks.
int d4lock_file(DbfTable* table);
// Every index file of the table, all or none.
int d4lock_index(DbfTable* table);
// d4lock_file, then d4lock_index; when either fails everything is released.
int d4lock_all(DbfTable* table);
// The index byte; then the file's cached blocks are dropped and its header
// and tag versions read again (keeping the selected tag's position).
int i4lock(IndexFile* index);

// ---- unlocks -----------------------------------------------------------------------

// Writes the changed record and changed index blocks (d4update), then
// releases the data locks and the index locks.  0 or -1.
int d4unlock(DbfTable* table);
// d4unlock_file, d4unlock_append, d4unlock_records.
int d4unlock_data(DbfTable* table);
// As d4unlock, but a whole-table lock stays: for a station that holds its
// table whole across several changes (a register kept for one station),
// each change let go of with the index and its records.  0 or -1.
int d4unlock_keeping_file(DbfTable* table);
// The whole-file range; the old-record copy becomes invalid and the header
// copy's count is forgotten.
int d4unlock_file(DbfTable* table);
// The append byte; the header copy's count is forgotten.
int d4unlock_append(DbfTable* table);
// Marks the old-record copy invalid and releases the record locks, the last
// taken first.
int d4unlock_records(DbfTable* table);
// i4unlock of each index file.
int d4unlock_index(DbfTable* table);
// Writes the index header and changed blocks (i4update), then releases the
// index byte.
int i4unlock(IndexFile* index);
// d4unlock of every open table; 0 or the last failure.
int d4unlock_files(EngineSettings* settings);

// ---- the features' way to lock -------------------------------------------------------

// n < 0 the whole table with its index files, n > 0 record n, n = 0 the
// append byte.  While another station holds the range the wait window shows
// "Oczekiwanie na dostęp do danych." and Esc gives up.  0, 50 when the user
// gave up, or an error.
int set_lock(DbfTable* table, int32_t n);
// Locks the current record (set_lock), writes it, flushes and unlocks; 0,
// a lock status, or -1 when the write or the unlock failed.
int write_and_unlock(DbfTable* table);
// Reads the record, locks it (set_lock), drops what the block cache holds
// and reads it again, so that the buffer holds the copy current under the
// lock.  0, -1 when the record cannot be read, or a lock status.
int go_and_lock(DbfTable* table, int32_t recNo);

// The routines of lock_and_append: fill gets 0 and answers 0 to go on;
// finish gets 1 when the record was appended, else 0, and answers 0.
typedef int (*LockAppendRoutine)(int done);
// Locks the whole table with its index files (set_lock -1), runs fill,
// appends the record buffer (d4append_start, d4append, d4flush), runs
// finish, unlocks.  The new record must be prepared in the buffer without
// marking it changed.  0, -1, or the lock status.
int lock_and_append(DbfTable* table, LockAppendRoutine fill, LockAppendRoutine finish);

// Message ids naming the lock operations on the fatal path.
enum : unsigned {
  kMsgFile4Lock = 50270, kMsgFile4Unlock, kMsgD4Lock, kMsgD4LockGroup, kMsgD4LockAppend,
  kMsgD4LockFile, kMsgD4LockIndex, kMsgD4LockAll, kMsgI4Lock, kMsgI4Unlock, kMsgD4Unlock,
  kMsgD4LockTest, kMsgSetLock, kMsgWriteAndUnlock, kMsgGoAndLock, kMsgLockAndAppend,
  kMsgD4UnlockFiles,  // ..50286
  kMsgLockWait = 50050,
};
