// The rows of one key of a tag (a month's rows, a document's rows) changed
// as a group: found first in one pass along the tag, then each changed by
// its record number.  A pass that writes as it goes loses its place in the
// tag of a shared table at every write and finds it again by walking the
// key's rows from the first: with many rows of one key that is read upon
// read for every row.  Rows found so (or by any other pass) are changed by
// their record numbers under one lock with one sync at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct DbfTable;
struct DbfTag;

// What the pass makes of the row it stands on.
enum class KeyRowAnswer { Take, Skip, Stop };

// The record numbers of the rows from the first key of TAG at or after the
// LENGTH bytes of KEY on, in the tag's order, that ANSWER takes, until it
// answers Stop or the tag ends.  The selected tag is kept.  0, or -1 on an
// engine error.
int RowsOfKey(DbfTable* t, DbfTag* tag, const char* key, int length, const std::function<KeyRowAnswer()>& answer,
              std::vector<int32_t>* records);

// Every row RowsOfKey finds marked deleted and written, one by one (as
// ChangeRows writes them); the number of rows marked (deleted ones taken are
// passed over), or -1 when a row could not be read or written (the rows
// before it stay deleted).
int DeleteRowsOfKey(DbfTable* t, DbfTag* tag, const char* key, int length,
                    const std::function<KeyRowAnswer()>& answer);

// What a change makes of the row it was handed: written, left as it was
// read, or the work ended (the change of this row undone).
enum class RowChange { Write, Leave, Fail };

// Each row of RECORDS (record numbers) read in turn and handed to CHANGE,
// which changes the record's buffer and answers for it, all under the lock
// of the table and its index files (unless the caller holds it: it then
// stays held), and the table synced once after the last row, before the
// lock is given back.  A sync for every row (go_and_lock + write_and_unlock,
// or d4write + d4flush) waits for the disk once a row: seconds for a few
// thousand rows.  The number of rows written, or -1 when the lock was
// refused, a row could not be read or written, CHANGE answered Fail or the
// sync failed (the rows written before stay written and are synced).
int ChangeRows(DbfTable* t, const std::vector<int32_t>& records, const std::function<RowChange()>& change);
