// The block cache: recently used blocks of data, index and other files kept
// in memory with a least-recently-used list per kind of file, read-ahead of
// whole buffers for sequential access and write-behind of changed blocks for
// files that no other station writes.
#pragma once
#include <cstdint>

#include "env/dbf/dbf_list.h"

struct EngineSettings;
struct File;
struct DbfTable;

// Kinds of cached files, which are also the three least-recently-used lists.
enum : int32_t { kCacheNone = 0, kCacheData = 1, kCacheIndex = 2, kCacheOther = 3 };

struct CacheBlock;
// The two links by which a block hangs on one of its lists.
struct CacheLinks {
  CacheBlock* next;
  CacheBlock* prev;
};
// A list of blocks through one pair of links of each block; on the free
// list and the kind lists the least recently used block comes first.
struct CacheList {
  CacheBlock* first;
  CacheBlock* last;
  int32_t count;
};

// A block hangs on up to four lists at once, each through links of its own,
// so that finding it, moving it to the most recently used end and taking it
// off any of them costs the same whatever the cache's size.
struct CacheBlock {
  CacheLinks bucket;    // its hash bucket's chain
  CacheLinks use;       // the free list or its kind's list
  CacheLinks owner;     // its file's blocks
  CacheLinks change;    // its file's changed blocks, while changed
  File* file;           // nullptr while free
  int64_t position;     // a multiple of the block size
  uint32_t length;      // valid bytes
  int8_t changed;
  int8_t kept;          // holds a branch block of a tag (CacheKeepBlocks)
  int64_t freshAtUs;    // when its bytes were last the disk's (CacheNowUs)
  char* data;
};

// A clean cached block of a shared data or memo file answers a read only
// for this long after its bytes came from the disk: a pass over a table
// takes the records of one block within microseconds, while a read that
// comes later (a list's next key, a look-up) reads the disk again and sees
// what another station wrote meanwhile.  Index blocks are checked against
// the index's version marks instead.  The same time limits the records
// read ahead outside the cache.
constexpr int64_t kSharedBlockFreshUs = 20000;
// The steady clock in microseconds, the time base of kSharedBlockFreshUs.
int64_t CacheNowUs();
// A look at other stations' changes that costs nothing until a block is
// used: every clean cached block of a shared data or memo file is read from
// the disk again at its next use, however recently it was read (a list's
// key, after which what the list paints is the file's).  The blocks of
// index files are checked against the index's version marks as ever.
void CacheReadSharedAgain(EngineSettings* settings);

struct BlockCache {
  int32_t started;
  int32_t bufferCount;      // buffers of bufferSize bytes that hold the blocks
  int32_t blockSize;
  int32_t bufferSize;       // a multiple of the block size
  int32_t totalBlocks;
  int32_t blocksPerBuffer;
  int32_t hashCounter;      // rotating counter of the hash offsets, in blocks
  CacheBlock** buckets;     // hashMask + 1 bucket chains (by `bucket` links)
  uint32_t hashMask;
  int32_t shift;            // log2 of the block size
  CacheBlock* blocks;       // totalBlocks block records
  char** bufferMemory;      // the bufferCount buffers
  CacheList freeList;
  CacheList kindLists[3];   // kinds 1 (data), 2 (index), 3 (other)
  int32_t listOrder[3];     // the kinds in the order their lists give up blocks
  int32_t chooseCounter;
  int32_t minListLength;
  char* readBuffer;
  int64_t readPosition;
  int32_t readLength;
  File* readFile;
  int32_t readInUse;
  char* writeBuffer;
  File* writeFile;
  int64_t writeStart;
  int64_t writeEnd;
  int32_t writeBlocks;
  int32_t readAheadMode;    // 0 off, 1 data files, 2 or 3 index files
  int32_t lastAccessMask;
  List files;               // the files that want caching (see File)
  int32_t readThrough;      // clean blocks of shared files are read again
  int32_t keptCount;        // blocks marked kept
  int64_t sharedReadFromUs; // clean blocks of shared data and memo files read
                            // at or before this moment are read again
};

// Kinds of engine access recorded in the settings' access mask; the cache
// sets its priorities from them.
enum : int32_t {
  kAccessRead = 1, kAccessGo = 2, kAccessTagMove = 4, kAccessSeek = 8,
  kAccessAppend = 16, kAccessWriteKeys = 32, kAccessRebuild = 64,
};

// Starts the cache with the settings' sizes; 0, or -1 when it stays off.
int d4opt_start(EngineSettings* settings);
// Writes every changed block, stops caching every file and frees the cache;
// 0 or -620.
int d4opt_suspend(EngineSettings* settings);
// What other stations wrote since this station cached the shared files
// becomes visible: every attached file that is neither exclusive nor
// read-only writes its changed blocks and drops them, and takes its length
// from the disk, as after d4opt_suspend and d4opt_start, while the cache
// keeps its memory and the blocks of the files only this station writes.
// 0 or -620.
int CacheForgetSharedFiles(EngineSettings* settings);
// Attaches (on 1, or -1 when exclusive or read-only) or detaches (on 0) a
// file: kind 1 data, 2 index, 3 other.  0 or an error.
int file4optimize(File* file, int on, int kind);
// Write-behind of an attached file: 1 on (exclusive files only), 0 off
// after writing its changed blocks, -1 on for exclusive files, else off.
int file4optimize_write(File* file, int setting);
// file4optimize of the table's data, index and memo files.
int d4optimize(DbfTable* table, int on);
// Recomputes the order in which the lists give up blocks and the read-ahead
// mode from the access mask.
void d4update_priority(EngineSettings* settings);

// The cache's side of the file layer (used by dbf_file.cpp).
// Whether the file's I/O goes through the cache now.
bool CacheActive(const File* file);
// Whether the length the cache knows is the file's length: nobody else
// writes the file (exclusive, read-only, write-behind or not yet on disk).
// For a shared file the disk has the last word, except while this station's
// lock keeps every other writer out of it (File::lengthHeld).
bool LengthIsOurs(const File* file);
// Whether the cache may give the disk the length it knows (a file of this
// station's own, not a shared one held for a moment).
bool LengthSetByCache(const File* file);
// Gives the disk the length the cache knows, where that length is the
// file's own (a cut or a gap that write-behind left); shared files keep
// their length.  0 or -1.
int CacheSettleLength(File* file);
int64_t CacheRead(File* file, int64_t position, void* buffer, int64_t length);
int CacheWrite(File* file, int64_t position, const void* data, int64_t length);
// Writes the file's changed blocks (and the pending write-behind buffer);
// drops them when drop is set.  0 or -1.
int CacheFlushFile(File* file, bool drop);
// Drops the file's blocks at or past length and cuts the one it ends in.
void CacheCutFile(File* file, int64_t length);
// Drops the blocks of a range written around the cache.
void CacheDropRange(File* file, int64_t position, int64_t length);
// Gives the file its hash offset and write-buffering on attachment.
void CacheAttach(File* file);
// The cached blocks of the index file over the range hold a branch block of
// a tag, which every seek and key write passes again, while a leaf or a data
// block read at random is rarely wanted twice: the index list gives up its
// other blocks first, as long as those are at least a quarter of the list.
// Blocks not cached are passed over.
void CacheKeepBlocks(File* file, int64_t position, int64_t length);
