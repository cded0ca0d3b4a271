// The DBF engine's settings and state block, the first member of the
// environment record.  d4init clears it and sets the defaults written next
// to each member.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_list.h"

struct MemoryPool;

// Statuses and errors of the engine.
enum : int32_t {
  kDbfSeekAfter = 2, kDbfEof = 3, kDbfBof = 4, kDbfMissing = 5,
  kDbfUniqueRefused = 20, kDbfUniqueSkipped = 25, kDbfFilterSkip = 40, kDbfFilterKeep = 45,
  kDbfLocked = 50, kDbfNoCreate = 60, kDbfNoOpen = 70, kDbfNoTag = 80,
};
enum : int32_t {
  kErrClose = -10, kErrCreate = -20, kErrLength = -30, kErrSetLength = -40, kErrLock = -50,
  kErrOpen = -60, kErrRead = -70, kErrRemove = -80, kErrRename = -90, kErrSeek = -100,
  kErrUnlock = -110, kErrWrite = -120,
  kErrNotData = -200, kErrFieldName = -210, kErrFieldType = -220, kErrRecordLength = -230,
  kErrIndex = -300, kErrIndexBad = -310, kErrTagName = -330, kErrUnique = -340,
  kErrOptimize = -610, kErrOptSuspend = -620, kErrOptFlush = -630,
  kErrInfo = -910, kErrMemory = -920, kErrParameter = -930, kErrResult = -950,
};

enum : int32_t { kEngineInitMarker = 21121 };

struct EngineSettings {
  // Last engine error (negative) or last silent status (positive).  While it
  // is negative every engine operation does nothing and fails.
  int32_t errorCode;
  List openTables;              // every open DbfTable
  int32_t duplicateAction;      // 25: a repeated key of a unique tag read from a file
  int32_t blockSize;            // 1024: index block and cache block size
  int32_t sortPoolSize;         // 61440
  int32_t seqBufferSize;        // 4096
  int32_t cacheBufferSize;      // 16384
  int32_t tableStart, tableExpand;        // 5, 5
  int32_t indexStart, indexExpand;        // 5, 5
  int32_t tagStart, tagExpand;            // 10, 10
  int32_t blockStart, blockExpand;        // 10, 10
  int32_t cacheMemory;          // 327680
  int32_t autoOpen;             // 1: d4open opens the production index
  int32_t createErrors;         // 1: a failed creation is reported (else status 60)
  int32_t exclusive;            // 0: files are opened for this station alone
  int32_t flushWrites;          // 0: every direct write is flushed
  int32_t fieldNameErrors;      // 1: an unknown field name is reported (-210)
  int32_t goErrors;             // 1: an incomplete record read is -70 (else 5)
  int32_t openErrors;           // 1: a failed open is reported (else status 70)
  int32_t optimizeDefault;      // -1: cache exclusive and read-only files, and index files
                                // (shared ones checked at every look at others' changes)
  int32_t readLock;             // 0: d4go locks the record it reads
  int32_t readOnly;             // 0: files are opened read-only
  int32_t safety;               // 1: creating a file fails when it exists
  int32_t skipErrors;           // 1: d4skip without a current record is -910
  int32_t tagNameErrors;        // 1: an unknown tag name is reported (-330)
  int32_t lockAttempts;         // -1: attempts of a lock, one second apart (-1 no limit)
  int32_t checkIndexBlocks;     // 1
  int32_t writeBehindDefault;   // -1
  MemoryPool* indexPool;
  MemoryPool* tablePool;
  MemoryPool* tagPool;
  MemoryPool* blockPool;
  int32_t initMarker;           // kEngineInitMarker once d4init ran
  char* exprBuffer;             // the expression engine's work buffer
  uint32_t exprBufferSize;
  void* exprOwner;              // the expression bound to the work buffer
  int32_t exprErrors;           // 1
  char* keyBuffer;              // where keys are built
  uint32_t keyBufferSize;
  char datePicture[20];         // the expression engine's date picture
  int16_t pageNumber;
  BlockCache cache;
  int32_t accessMask;           // recent kinds of access (kAccess...)
  char savedKey[112];           // one key entry kept across a cursor refresh
  char lastTableName[260];      // the last table named to the engine
  // Tests only (null otherwise): called at the points of a change where a
  // station that dies leaves it half done (kCrash...), so that a test can end
  // the process exactly there.
  void (*crashPoint)(int point);
  // Tests only (0 otherwise): a rebuild writes the equal keys of a tag by
  // rising record number, as older builds and other programs leave them.
  int32_t risingEqualKeys;
};

// The points of EngineSettings::crashPoint.
enum : int {
  kCrashSplit = 1,       // both halves of a split block written, the parent not yet
  kCrashAppendKeys = 2,  // an appended record and its count written, its keys not yet
  kCrashWriteKeys = 3,   // the keys of a changed record written, the record not yet
};
