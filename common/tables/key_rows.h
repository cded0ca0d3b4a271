// The rows of one key of a tag (a month's rows, a document's rows) changed
// as a group: found first in one pass along the tag, then each changed by
// its record number.  A pass that writes as it goes loses its place in the
// tag of a shared table at every write and finds it again by walking the
// key's rows from the first: with many rows of one key that is read upon
// read for every row.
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

// Every row RowsOfKey finds marked deleted and written, one by one; the
// number of rows marked (deleted ones taken are passed over), or -1 when a
// row could not be read or written (the rows before it stay deleted).
int DeleteRowsOfKey(DbfTable* t, DbfTag* tag, const char* key, int length,
                    const std::function<KeyRowAnswer()>& answer);
