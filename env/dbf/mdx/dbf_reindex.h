// Rebuilding index files and sorting keys.  A rebuild makes one pass over
// the table per tag: every record is read sequentially, its key computed
// (records the tag's filter rejects left out) and handed to the key sorter,
// and the sorted keys are written bottom-up into fully packed B-tree blocks;
// the file header, the tag table and the tag headers are written last.
//
// The sorter keeps items (key, record number, extra bytes) in a pool of
// memory blocks; when the pool is full the items are sorted and spooled to
// a temporary file as one run, and the runs are merged on output.  Items
// come out ordered by key (the given comparison) and, for equal keys, by
// ascending record number, or by descending record number when asked (the
// order of the equal keys of a tag that is not unique: newest first).
#pragma once
#include <cstdint>

#include "env/dbf/dbf_file.h"
#include "env/dbf/engine_settings.h"
#include "env/dbf/mdx/collation.h"

struct DbfTable;
struct IndexFile;

// An item's place with the leading bytes of its key and its record number
// (as it orders equal keys) beside it, which decide most comparisons
// without reading the item.
struct SortLead {
  uint64_t high, low;
  char* item;
  uint32_t tie;
};

// One run of the spool file while the runs are merged.
struct SortRun {
  char* buffer;          // a whole number of items
  int32_t capacity;      // items the buffer holds
  int32_t position;      // the current item in the buffer
  int32_t available;     // items in the buffer
  int64_t nextPosition;  // file position of the run's next unread item; -1 when all were read
  int64_t endPosition;   // file position after the run's last item
  int32_t number;        // the run's number (spool order)
  SortLead head;         // the current item's lead
};

struct Sorter {
  EngineSettings* settings;
  int32_t keyLength;
  int32_t extraLength;
  int32_t itemLength;          // key, record number (4 bytes), extra bytes
  KeyCompareFunction compare;  // the keys' comparison; bytes compared as unsigned when null
  int32_t newestFirst;         // equal keys by descending record number
  // The pool: blocks of sortPoolSize bytes chained through their first
  // eight bytes, each holding itemsPerBlock items after the link.
  char* pool;
  int32_t poolBlocks;
  int32_t itemsPerBlock;
  char** items;                // the item places, in sorted order after a sort
  SortLead* entries;           // the sort's array beside them
  int32_t entryCapacity;       // its entries
  int32_t itemCapacity;        // entries of the pointer array
  uint32_t itemArrayBytes;     // its size as allocated
  int32_t itemCount;           // items in memory
  int32_t itemPlaces;          // places taken from the pool
  int32_t growing;             // new pool blocks may still be taken
  // Spooling.
  File spool;
  int32_t spoolOpen;
  char spoolName[16];
  FileSeqWriter spoolWriter;
  char* spoolBuffer;
  int32_t runCount;
  int32_t* runLengths;         // items of each run spooled
  uint32_t runLengthBytes;
  // Output.
  int32_t output;              // sort4get_init ran
  int32_t nextOut;             // next item in memory (without spooling)
  SortRun* runs;
  int32_t* order;              // the runs still to merge, ordered by their current item
  int32_t activeRuns;
  char* outItem;               // the item handed out last (merge)
};

// Locks the table with its index files (d4lock_all; a status is returned),
// suspends the block cache while it rebuilds every index file of the table
// in order, and restarts it.  The locks stay held for the caller to
// release.  0, the lock status, or -1 at the first index file that failed.
int d4reindex(DbfTable* table);
// Rebuilds all tags of one index file under its lock (which stays held).
// 0, 20 (a duplicate in a unique tag refusing it), a lock status or an
// error.
int i4reindex(IndexFile* index);

// Rebuilds an index file whose header carries the change mark of a station
// that died while changing it (IndexAbandoned), under the index lock this
// station holds (or on a file no one else has open): every change of keys,
// and every appended record with its count, is made under that lock, so the
// records and the count stand still meanwhile.  The wait window says what
// happens, the error log keeps a line of it, and the table's record buffer
// and position are kept.  0 or an error.  With `powerCut` the file is
// rebuilt since its changes may not have reached the disk (its stations
// wrote it without a sync per change, in another boot): the log line says
// so instead.
int IndexRepairAbandoned(IndexFile* index, bool powerCut = false);

// Prepares a sorter; 0 or -920 (shown as out of memory for sorting).
int sort4init(Sorter* sorter, EngineSettings* settings, int keyLength, int extraLength);
// Adds an item (extra may be null when the extra length is 0).  0 or an
// error.
int sort4put(Sorter* sorter, int32_t recNo, const void* key, const void* extra);
// Switches to output.  0 or an error (-920 shown as out of memory for sorting).
int sort4get_init(Sorter* sorter);
// The next item in order: 0 with the record number, the key and the extra
// bytes (valid until the next call), 1 when all were delivered (the sorter
// has then freed itself), or an error.
int sort4get(Sorter* sorter, int32_t* recNo, char** key, char** extra);
// Frees what the sorter holds and removes its spool file (a sorter given up
// before its end).
void sort4free(Sorter* sorter);

// Message ids naming the rebuild and sort operations on the fatal path.
enum : unsigned {
  kMsgD4Reindex = 50240, kMsgI4Reindex, kMsgSort4Init, kMsgSort4Put, kMsgSort4GetInit, kMsgSort4Get,
  kMsgReindexWriteKeys, kMsgReindexSupplyKeys,  // ..50247
};
