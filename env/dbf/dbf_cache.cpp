#include "env/dbf/dbf_cache.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_file.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "platform/dbf_io.h"

namespace {

enum : unsigned { kMsgBadCacheSizes = 50376 };

BlockCache& CacheOf(const File* file) { return file->settings->cache; }

// ---------------------------------------------------------------- block lists

// The lists of blocks: each list runs through one pair of a block's links,
// so that a block is taken off any of its lists in a constant time.
template <CacheLinks CacheBlock::*L>
void Append(CacheList& list, CacheBlock* b) {
  (b->*L).next = nullptr;
  (b->*L).prev = list.last;
  if (list.last)
    (list.last->*L).next = b;
  else
    list.first = b;
  list.last = b;
  ++list.count;
}

template <CacheLinks CacheBlock::*L>
void Unlink(CacheList& list, CacheBlock* b) {
  CacheLinks& l = b->*L;
  if (l.prev)
    (l.prev->*L).next = l.next;
  else
    list.first = l.next;
  if (l.next)
    (l.next->*L).prev = l.prev;
  else
    list.last = l.prev;
  l.next = l.prev = nullptr;
  --list.count;
}

CacheList& KindList(BlockCache& c, int kind) { return c.kindLists[(kind >= 1 && kind <= 3 ? kind : 3) - 1]; }

CacheBlock*& BucketOf(BlockCache& c, const File* file, int64_t position) {
  uint64_t h = static_cast<uint64_t>(position + file->hashOffset) >> c.shift;
  return c.buckets[h & c.hashMask];
}

CacheBlock* FindBlock(BlockCache& c, const File* file, int64_t position) {
  for (CacheBlock* b = BucketOf(c, file, position); b; b = b->bucket.next)
    if (b->file == file && b->position == position) return b;
  return nullptr;
}

void Hash(BlockCache& c, CacheBlock* b) {
  CacheBlock*& head = BucketOf(c, b->file, b->position);
  b->bucket.prev = nullptr;
  b->bucket.next = head;
  if (head) head->bucket.prev = b;
  head = b;
}

void Unhash(BlockCache& c, CacheBlock* b) {
  if (b->bucket.prev)
    b->bucket.prev->bucket.next = b->bucket.next;
  else
    BucketOf(c, b->file, b->position) = b->bucket.next;
  if (b->bucket.next) b->bucket.next->bucket.prev = b->bucket.prev;
  b->bucket.next = b->bucket.prev = nullptr;
}

void Unkeep(BlockCache& c, CacheBlock* b) {
  if (b->kept) {
    b->kept = 0;
    --c.keptCount;
  }
}

// The block moves to the most recently used end of its kind's list.
void Touch(BlockCache& c, CacheBlock* b) {
  CacheList& list = KindList(c, b->file->cacheKind);
  if (list.last == b) return;
  Unlink<&CacheBlock::use>(list, b);
  Append<&CacheBlock::use>(list, b);
}

void MarkChanged(CacheBlock* b) {
  if (b->changed) return;
  b->changed = 1;
  Append<&CacheBlock::change>(b->file->cacheChanged, b);
}

void MarkClean(CacheBlock* b) {
  if (!b->changed) return;
  b->changed = 0;
  Unlink<&CacheBlock::change>(b->file->cacheChanged, b);
}

// A block that holds nothing goes to the free list.
void PutFree(BlockCache& c, CacheBlock* b) {
  b->file = nullptr;
  b->changed = 0;
  b->length = 0;
  Append<&CacheBlock::use>(c.freeList, b);
}

// ---------------------------------------------------------------- write-behind buffer

int FlushWriteBuffer(BlockCache& c) {
  if (c.writeBlocks == 0) return 0;
  File* f = c.writeFile;
  int64_t start = c.writeStart, len = c.writeEnd - c.writeStart;
  c.writeBlocks = 0;
  c.writeFile = nullptr;
  c.writeStart = c.writeEnd = 0;
  return FileWriteDirect(f, start, c.writeBuffer, len);
}

// The pending write-behind bytes go out before the disk is read under them.
int FlushWriteBufferIfOverlap(BlockCache& c, const File* file, int64_t position, int64_t length) {
  if (c.writeBlocks && c.writeFile == file && position < c.writeEnd && c.writeStart < position + length)
    return FlushWriteBuffer(c);
  return 0;
}

// A changed block on its way to the disk.
int WriteBlockOut(BlockCache& c, CacheBlock* b) {
  if (c.readInUse && c.readFile == b->file && b->position >= c.readPosition &&
      b->position < c.readPosition + c.bufferSize) {
    int64_t off = b->position - c.readPosition;
    std::memcpy(c.readBuffer + off, b->data, b->length);
    if (off + b->length > c.readLength) c.readLength = static_cast<int32_t>(off + b->length);
  }
  int rc = 0;
  if (!(c.writeBlocks && c.writeFile == b->file && c.writeBlocks < c.blocksPerBuffer &&
        b->position == c.writeEnd)) {
    rc = FlushWriteBuffer(c);
    c.writeFile = b->file;
    c.writeStart = c.writeEnd = b->position;
  }
  std::memcpy(c.writeBuffer + (c.writeEnd - c.writeStart), b->data, b->length);
  c.writeEnd += b->length;
  ++c.writeBlocks;
  MarkClean(b);
  return rc;
}

// Takes a block that holds a file's bytes off the file's lists, its bucket
// and its kind's list (its contents are lost).
void Forget(BlockCache& c, CacheBlock* b, CacheList& kindList) {
  MarkClean(b);
  Unkeep(c, b);
  Unhash(c, b);
  Unlink<&CacheBlock::use>(kindList, b);
  Unlink<&CacheBlock::owner>(b->file->cacheBlocks, b);
  b->file = nullptr;
}

void FreeBlock(BlockCache& c, CacheBlock* b) {
  if (b->file) Forget(c, b, KindList(c, b->file->cacheKind));
  PutFree(c, b);
}

// A block for new contents: a free one, else the least recently used one of
// the first list in the priority order that is longer than the minimum.
CacheBlock* ChooseBlock(EngineSettings* s) {
  BlockCache& c = s->cache;
  CacheBlock* b = nullptr;
  if (c.freeList.count > 0) {
    b = c.freeList.first;
    Unlink<&CacheBlock::use>(c.freeList, b);
  } else {
    if (++c.chooseCounter > 10) d4update_priority(s);
    CacheList* list = nullptr;
    for (int i = 0; i < 2 && !list; ++i)
      if (KindList(c, c.listOrder[i]).count > c.minListLength) list = &KindList(c, c.listOrder[i]);
    if (!list) list = &KindList(c, c.listOrder[2]);
    if (list->count == 0) EngineFatal(kErrInfo, kMsgD4OptStart);
    // Kept blocks go round to the other end while the others are at least
    // a quarter of the list.
    if (list == &KindList(c, kCacheIndex)) {
      for (int32_t turned = 0; turned < list->count && c.keptCount * 4 < list->count * 3 && list->first->kept;
           ++turned) {
        CacheBlock* kept = list->first;
        Unlink<&CacheBlock::use>(*list, kept);
        Append<&CacheBlock::use>(*list, kept);
      }
    }
    b = list->first;
    if (b->changed) WriteBlockOut(c, b);
    Forget(c, b, *list);
  }
  b->file = nullptr;
  b->changed = 0;
  b->length = 0;
  return b;
}

void EnterBlock(BlockCache& c, CacheBlock* b, File* file, int64_t position) {
  b->file = file;
  b->position = position;
  b->freshAtUs = CacheNowUs();
  Hash(c, b);
  Append<&CacheBlock::use>(KindList(c, file->cacheKind), b);
  Append<&CacheBlock::owner>(file->cacheBlocks, b);
}

// Bytes of the disk a block may hold: the cached length cuts what the disk
// still has past the file's end.
int64_t ClampToFile(const File* file, int64_t position, int64_t n) {
  if (LengthIsOurs(file)) n = std::min<int64_t>(n, std::max<int64_t>(0, file->cachedLength - position));
  return n;
}

int ReadBlockFromDisk(EngineSettings* s, File* file, CacheBlock* b, int64_t position) {
  BlockCache& c = s->cache;
  if (FlushWriteBufferIfOverlap(c, file, position, c.blockSize) < 0) return -1;
  int64_t n = FileReadDirect(file, position, b->data, c.blockSize);
  if (n < 0) return -1;
  n = ClampToFile(file, position, n);
  std::memset(b->data + n, 0, static_cast<std::size_t>(c.blockSize - n));
  b->length = static_cast<uint32_t>(n);
  b->freshAtUs = CacheNowUs();
  if (file->cachedLength >= 0 && position + n > file->cachedLength) file->cachedLength = position + n;
  return 0;
}

// Whether a clean block of a file other stations write must be read again
// before it answers: always while the read-through flag is up, and for data
// and memo files once it is older than kSharedBlockFreshUs or was read
// before the last CacheReadSharedAgain.
bool ReadAgain(const BlockCache& c, const File* file, const CacheBlock* b) {
  if (b->changed || file->isExclusive || file->isReadOnly || file->writeBehind) return false;
  if (c.readThrough) return true;
  if (file->cacheKind == kCacheIndex) return false;
  return b->freshAtUs <= c.sharedReadFromUs || CacheNowUs() - b->freshAtUs >= kSharedBlockFreshUs;
}

bool ReadAheadFits(const BlockCache& c, const File* file) {
  // A shared file's blocks last only until the next look at other stations'
  // changes: only the block asked for is read.
  if (!file->isExclusive && !file->isReadOnly) return false;
  if (c.readAheadMode == 1) return file->cacheKind == kCacheData;
  if (c.readAheadMode == 2 || c.readAheadMode == 3) return file->cacheKind == kCacheIndex;
  return false;
}

// Reads `bytes` (at most a buffer) from `start` in one read and spreads
// them over the blocks not cached yet; the block at `position`.
CacheBlock* ReadSpan(EngineSettings* s, File* file, int64_t start, int64_t bytes, int64_t position) {
  BlockCache& c = s->cache;
  if (FlushWriteBufferIfOverlap(c, file, start, bytes) < 0) return nullptr;
  int64_t n = FileReadDirect(file, start, c.readBuffer, bytes);
  if (n < 0) return nullptr;
  n = ClampToFile(file, start, n);
  c.readFile = file;
  c.readPosition = start;
  c.readLength = static_cast<int32_t>(n);
  c.readInUse = 1;
  for (int64_t q = start; q < start + c.readLength; q += c.blockSize) {
    if (FindBlock(c, file, q)) continue;
    CacheBlock* b = ChooseBlock(s);
    int64_t len = std::min<int64_t>(c.blockSize, start + c.readLength - q);
    std::memcpy(b->data, c.readBuffer + (q - start), static_cast<std::size_t>(len));
    std::memset(b->data + len, 0, static_cast<std::size_t>(c.blockSize - len));
    b->length = static_cast<uint32_t>(len);
    EnterBlock(c, b, file, q);
  }
  c.readInUse = 0;
  c.readFile = nullptr;
  return FindBlock(c, file, position);
}

// Reads a whole buffer around the missing block and spreads it over blocks.
CacheBlock* ReadAhead(EngineSettings* s, File* file, int64_t position) {
  BlockCache& c = s->cache;
  int64_t start = position;
  if (FindBlock(c, file, position + c.blockSize))  // reading backwards
    start = std::max<int64_t>(0, position + c.blockSize - c.bufferSize);
  return ReadSpan(s, file, start, c.bufferSize, position);
}

int64_t ReadPiece(EngineSettings* s, File* file, int64_t position, char* out, int64_t length) {
  BlockCache& c = s->cache;
  int64_t done = 0;
  while (done < length) {
    int64_t p = position + done;
    int64_t bpos = p / c.blockSize * c.blockSize;
    int64_t off = p - bpos;
    if (LengthIsOurs(file) && bpos >= file->cachedLength) break;  // the end of the file
    CacheBlock* b = FindBlock(c, file, bpos);
    if (b && ReadAgain(c, file, b)) {
      if (ReadBlockFromDisk(s, file, b, bpos) < 0) return -1;
    }
    // Another station may have appended past the end this block saw: a
    // short clean block of a shared file is read again before it answers
    // for bytes it does not hold.
    if (b && !b->changed && !LengthIsOurs(file) && b->length < static_cast<uint32_t>(c.blockSize) &&
        off + (length - done) > b->length) {
      if (ReadBlockFromDisk(s, file, b, bpos) < 0) return -1;
    }
    if (!b && ReadAheadFits(c, file)) b = ReadAhead(s, file, bpos);
    // A piece that runs on into the next block, missing too (a record
    // across a block boundary), takes both blocks in one read.
    if (!b && off + (length - done) > c.blockSize && c.bufferSize >= 2 * c.blockSize &&
        !FindBlock(c, file, bpos + c.blockSize)) {
      b = ReadSpan(s, file, bpos, 2 * static_cast<int64_t>(c.blockSize), bpos);
      if (!b && s->errorCode < 0) return -1;
    }
    if (!b) {
      b = ChooseBlock(s);
      if (ReadBlockFromDisk(s, file, b, bpos) < 0) {
        PutFree(c, b);
        return -1;
      }
      EnterBlock(c, b, file, bpos);
    } else {
      Touch(c, b);
    }
    // A block that ends before the file does lies before a gap that a write
    // past the end left: the gap reads as zeros.
    if (b->length < static_cast<uint32_t>(c.blockSize) && LengthIsOurs(file) && bpos + b->length < file->cachedLength)
      b->length = static_cast<uint32_t>(std::min<int64_t>(c.blockSize, file->cachedLength - bpos));
    int64_t take = std::min<int64_t>(length - done, static_cast<int64_t>(b->length) - off);
    if (take > 0) {
      std::memcpy(out + done, b->data + off, static_cast<std::size_t>(take));
      done += take;
    }
    if (b->length < static_cast<uint32_t>(c.blockSize)) break;  // the end of the file
  }
  return done;
}

int WritePiece(EngineSettings* s, File* file, int64_t position, const char* in, int64_t length) {
  BlockCache& c = s->cache;
  // Only this station's own files may trust the length it knows; a shared
  // file may have grown since, and the bytes around a piece written into a
  // block come from the disk.
  int64_t fileLen = LengthIsOurs(file) ? file->cachedLength : -1;
  // A shared file is written through: its bytes reach the disk in any case,
  // so a piece of a block the cache does not hold is not worth a read of
  // the block; only the blocks cached, and whole blocks, take the bytes.
  bool throughShared = !file->writeBehind && !file->isExclusive && !file->isReadOnly && file->onDisk;
  auto knowLength = [&]() -> int {
    if (fileLen >= 0) return 0;
    fileLen = file->onDisk ? platform::DbfLength(file->handle) : 0;
    if (fileLen < 0) return EngineFileError(s, kErrLength, file->name);
    if (file->cachedLength < fileLen) file->cachedLength = fileLen;
    return 0;
  };
  if (!throughShared && knowLength() < 0) return -1;
  int64_t done = 0;
  while (done < length) {
    int64_t p = position + done;
    int64_t bpos = p / c.blockSize * c.blockSize;
    int64_t off = p - bpos;
    int64_t n = std::min<int64_t>(c.blockSize - off, length - done);
    CacheBlock* b = FindBlock(c, file, bpos);
    if (!b && throughShared && !(off == 0 && n == c.blockSize)) {
      if (file->cachedLength >= 0 && p + n > file->cachedLength) file->cachedLength = p + n;
      done += n;
      continue;
    }
    // The length is asked for only where the bytes around the piece may
    // have to come from the disk (asking it of a file others write makes
    // the system stamp the file's next change with a time of its own, which
    // costs every sync of the file a journal commit).
    bool whole = off == 0 && n == c.blockSize;
    bool around = b ? !b->changed && !LengthIsOurs(file) && off > b->length : !whole;
    if (throughShared && around && knowLength() < 0) return -1;
    if (!b) {
      b = ChooseBlock(s);
      if (!whole && bpos < fileLen) {
        if (ReadBlockFromDisk(s, file, b, bpos) < 0) {
          PutFree(c, b);
          return -1;
        }
      } else {
        std::memset(b->data, 0, static_cast<std::size_t>(c.blockSize));
        b->length = whole ? static_cast<uint32_t>(c.blockSize) : 0;
      }
      EnterBlock(c, b, file, bpos);
    } else {
      Touch(c, b);
      if (!b->changed && !LengthIsOurs(file) && off > b->length && bpos + b->length < fileLen &&
          ReadBlockFromDisk(s, file, b, bpos) < 0)
        return -1;
    }
    if (off > b->length) std::memset(b->data + b->length, 0, static_cast<std::size_t>(off - b->length));
    std::memcpy(b->data + off, in + done, static_cast<std::size_t>(n));
    if (off + n > b->length) b->length = static_cast<uint32_t>(off + n);
    if (file->writeBehind) MarkChanged(b);
    if (file->cachedLength >= 0 && bpos + b->length > file->cachedLength) file->cachedLength = bpos + b->length;
    done += n;
  }
  return 0;
}

// The file's changed blocks in position order.
std::vector<CacheBlock*> ChangedInOrder(const File* file) {
  std::vector<CacheBlock*> v;
  v.reserve(static_cast<std::size_t>(file->cacheChanged.count));
  for (CacheBlock* b = file->cacheChanged.first; b; b = b->change.next) v.push_back(b);
  std::sort(v.begin(), v.end(), [](const CacheBlock* x, const CacheBlock* y) { return x->position < y->position; });
  return v;
}

// Frees every block of the file (written out or not).
void FreeFileBlocks(BlockCache& c, File* file) {
  while (CacheBlock* b = file->cacheBlocks.first) FreeBlock(c, b);
}

void FreeCacheMemory(BlockCache& c) {
  if (c.bufferMemory) {
    for (int32_t i = 0; i < c.bufferCount; ++i) u4free(c.bufferMemory[i]);
    u4free(c.bufferMemory);
  }
  u4free(c.blocks);
  u4free(c.buckets);
  u4free(c.readBuffer);
  u4free(c.writeBuffer);
  c.bufferMemory = nullptr;
  c.blocks = nullptr;
  c.buckets = nullptr;
  c.readBuffer = c.writeBuffer = nullptr;
}

// Takes n buffers of bufSize bytes with the read and write buffers and the
// block records; with fewer than four buffers obtained, nothing is kept.
bool AllocateCache(BlockCache& c, int32_t n, int32_t bufSize, int32_t blockSize) {
  c.bufferMemory = static_cast<char**>(u4alloc(sizeof(char*) * static_cast<std::size_t>(n)));
  c.readBuffer = static_cast<char*>(u4alloc(static_cast<std::size_t>(bufSize)));
  c.writeBuffer = static_cast<char*>(u4alloc(static_cast<std::size_t>(bufSize)));
  if (!c.bufferMemory || !c.readBuffer || !c.writeBuffer) {
    c.bufferCount = 0;
    FreeCacheMemory(c);
    return false;
  }
  int32_t got = 0;
  while (got < n && (c.bufferMemory[got] = static_cast<char*>(u4alloc(static_cast<std::size_t>(bufSize)))))
    ++got;
  c.bufferCount = got;
  int32_t perBuffer = bufSize / blockSize;
  if (got > 3)
    c.blocks = static_cast<CacheBlock*>(u4alloc(sizeof(CacheBlock) * static_cast<std::size_t>(got * perBuffer)));
  if (got <= 3 || !c.blocks) {
    FreeCacheMemory(c);
    c.bufferCount = 0;
    return false;
  }
  return true;
}

}  // namespace

int64_t CacheNowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void CacheReadSharedAgain(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4OptSuspend);
  s->cache.sharedReadFromUs = CacheNowUs();
}

// ---------------------------------------------------------------- interface

void CacheKeepBlocks(File* file, int64_t position, int64_t length) {
  if (!CacheActive(file) || file->cacheKind != kCacheIndex || length <= 0) return;
  BlockCache& c = CacheOf(file);
  for (int64_t q = position / c.blockSize * c.blockSize; q < position + length; q += c.blockSize) {
    CacheBlock* b = FindBlock(c, file, q);
    if (b && !b->kept) {
      b->kept = 1;
      ++c.keptCount;
    }
  }
}

bool CacheActive(const File* file) { return file->attached && file->settings && file->settings->cache.started; }

bool LengthIsOurs(const File* file) {
  return file->cachedLength >= 0 &&
         (file->isExclusive || file->isReadOnly || file->writeBehind || !file->onDisk || file->lengthHeld);
}

bool LengthSetByCache(const File* file) { return LengthIsOurs(file) && !file->lengthHeld; }

int CacheSettleLength(File* file) {
  // A shared file's length is the disk's: other stations append to it, and
  // cutting it to what this station last knew would take their records.
  if (!file->onDisk || file->isReadOnly || !LengthSetByCache(file)) return 0;
  int64_t disk = platform::DbfLength(file->handle);
  if (disk < 0 || disk == file->cachedLength) return 0;
  return FileSetLengthDirect(file, file->cachedLength) == 0 ? 0 : -1;
}

int64_t CacheRead(File* file, int64_t position, void* buffer, int64_t length) {
  EngineSettings* s = file->settings;
  BlockCache& c = s->cache;
  int64_t total = static_cast<int64_t>(c.totalBlocks) * c.blockSize;
  int64_t piece = length > total ? static_cast<int64_t>(c.totalBlocks - 1) * c.blockSize : length;
  auto* out = static_cast<char*>(buffer);
  int64_t done = 0;
  while (done < length) {
    int64_t want = std::min(piece, length - done);
    int64_t n = ReadPiece(s, file, position + done, out + done, want);
    if (n < 0) return done ? done : -1;
    done += n;
    if (n < want) break;
  }
  return done;
}

int CacheWrite(File* file, int64_t position, const void* data, int64_t length) {
  EngineSettings* s = file->settings;
  BlockCache& c = s->cache;
  int64_t total = static_cast<int64_t>(c.totalBlocks) * c.blockSize;
  int64_t piece = length > total ? static_cast<int64_t>(c.totalBlocks - 1) * c.blockSize : length;
  const auto* in = static_cast<const char*>(data);
  for (int64_t done = 0; done < length; done += piece)
    if (WritePiece(s, file, position + done, in + done, std::min(piece, length - done)) < 0) return -1;
  return 0;
}

int CacheFlushFile(File* file, bool drop) {
  BlockCache& c = CacheOf(file);
  if (!c.started) return 0;
  int rc = 0;
  // The changed blocks go out in position order, so that neighbours share
  // a write.
  if (file->cacheChanged.count == 1) {
    if (WriteBlockOut(c, file->cacheChanged.first) < 0) rc = -1;
  } else if (file->cacheChanged.count > 1) {
    for (CacheBlock* b : ChangedInOrder(file))
      if (WriteBlockOut(c, b) < 0) rc = -1;
  }
  if (c.writeFile == file && FlushWriteBuffer(c) < 0) rc = -1;
  if (drop) FreeFileBlocks(c, file);
  if (c.readFile == file) {
    c.readFile = nullptr;
    c.readInUse = 0;
  }
  return rc;
}

void CacheCutFile(File* file, int64_t length) {
  BlockCache& c = CacheOf(file);
  if (!c.started) return;
  if (c.writeFile == file) {
    if (c.writeStart >= length) {
      c.writeBlocks = 0;
      c.writeFile = nullptr;
    } else {
      if (c.writeEnd > length) c.writeEnd = length;
      FlushWriteBuffer(c);
    }
  }
  for (CacheBlock *b = file->cacheBlocks.first, *next; b; b = next) {
    next = b->owner.next;
    if (b->position >= length) {
      FreeBlock(c, b);
    } else if (b->position + b->length > length) {
      b->length = static_cast<uint32_t>(length - b->position);
      std::memset(b->data + b->length, 0, static_cast<std::size_t>(c.blockSize) - b->length);
    }
  }
  file->cachedLength = length;
}

void CacheDropRange(File* file, int64_t position, int64_t length) {
  BlockCache& c = CacheOf(file);
  if (!c.started) return;
  int64_t end = position + length;
  int64_t first = position / c.blockSize * c.blockSize;
  if (length > 0 && (end - first) / c.blockSize < file->cacheBlocks.count) {
    // Fewer blocks in the range than the file has cached: each is looked up.
    for (int64_t q = first; q < end; q += c.blockSize)
      if (CacheBlock* b = FindBlock(c, file, q)) FreeBlock(c, b);
  } else {
    for (CacheBlock *b = file->cacheBlocks.first, *next; b; b = next) {
      next = b->owner.next;
      if (b->position < end && position < b->position + c.blockSize) FreeBlock(c, b);
    }
  }
  if (file->cachedLength >= 0 && end > file->cachedLength) file->cachedLength = end;
}

void CacheAttach(File* file) {
  BlockCache& c = CacheOf(file);
  file->attached = 1;
  int64_t len = file->onDisk ? platform::DbfLength(file->handle) : 0;
  if (len >= 0 && file->onDisk) file->cachedLength = len;
  if (len < 0) len = 0;
  if (file->hashOffset < 0) {
    file->hashOffset = static_cast<int64_t>(c.hashCounter) * c.blockSize;
    c.hashCounter = static_cast<int32_t>((c.hashCounter + len / c.blockSize) % c.totalBlocks);
  }
  file4optimize_write(file, file->settings->writeBehindDefault);
}

int file4optimize(File* file, int on, int kind) {
  if (!file || !file->settings) EngineFatal(kErrParameter, kMsgFile4Optimize);
  EngineSettings* s = file->settings;
  BlockCache& c = s->cache;
  if (on == -1) {
    if (!file->isExclusive && !file->isReadOnly) return 0;
    on = 1;
  }
  if (on == 1) {
    if (kind < kCacheData || kind > kCacheOther) EngineFatal(kErrParameter, kMsgFile4Optimize);
    if (file->listed && file->cacheKind != kind && file->attached) {
      // The blocks move to the list of the new kind.
      for (CacheBlock* b = file->cacheBlocks.first; b; b = b->owner.next) {
        Unlink<&CacheBlock::use>(KindList(c, file->cacheKind), b);
        Append<&CacheBlock::use>(KindList(c, kind), b);
      }
    }
    file->cacheKind = kind;
    if (!file->listed) {
      l4add(&c.files, file);
      file->listed = 1;
    }
    if (c.started && !file->attached) {
      if (file->onDisk) file->cachedLength = -1;
      CacheAttach(file);
    }
    return 0;
  }
  if (!file->listed) return 0;
  int rc = 0;
  // The blocks go to the disk, and so does the length the cache knows for
  // a file of this station's own (a length set past the last block written
  // behind would otherwise be lost when the file closes).
  if (CacheActive(file) && (CacheFlushFile(file, true) < 0 || CacheSettleLength(file) < 0))
    rc = EngineFileError(s, kErrOptFlush, file->name);
  file->attached = 0;
  file->writeBehind = 0;
  if (file->onDisk) file->cachedLength = -1;
  l4remove(&c.files, file);
  file->listed = 0;
  file->cacheKind = kCacheNone;
  return rc;
}

int file4optimize_write(File* file, int setting) {
  if (!file || !file->settings) EngineFatal(kErrParameter, kMsgFile4OptimizeWrite);
  file->writeBuffering = setting;
  if (setting == -1) setting = file->isExclusive ? 1 : 0;
  if (setting == 1) {
    if (CacheActive(file) && file->isExclusive) file->writeBehind = 1;
    return 0;
  }
  int rc = 0;
  if (CacheActive(file) && file->writeBehind) rc = CacheFlushFile(file, false);
  file->writeBehind = 0;
  return rc;
}

int d4optimize(DbfTable* table, int on) {
  if (!table) EngineFatal(kErrParameter, kMsgD4Optimize);
  int rc = file4optimize(&table->dataFile, on, kCacheData);
  if (rc < 0) return rc;
  // Index files attach here as kind 2 once tables carry them.
  if (table->memoFile.handle >= 0) rc = file4optimize(&table->memoFile, on, kCacheOther);
  return rc;
}

void d4update_priority(EngineSettings* s) {
  BlockCache& c = s->cache;
  int32_t mask = s->accessMask;
  if (mask == c.lastAccessMask) return;
  c.lastAccessMask = mask;
  s->accessMask = 0;
  c.chooseCounter = 0;
  c.listOrder[0] = kCacheOther;
  // Moves along a tag read the index files ahead; reads and moves by record
  // number alone (a pass of d4skip reads each record it moves to) read the
  // data files ahead.
  c.readAheadMode = mask & kAccessTagMove ? 2 : mask & (kAccessRead | kAccessGo) ? 1 : 0;
  // Seeks, appends, key writes and rebuilds come back to index blocks (the
  // upper levels of every tag), and rarely to a data block once its record
  // was read or written: the data list gives up blocks first.  Reading
  // along an order or by record number reads the data files ahead.
  bool dataFirst = false;
  if (mask > 7) {
    c.readAheadMode = 0;
    dataFirst = true;
    if (mask > 63) c.chooseCounter = 5;
  }
  c.listOrder[1] = dataFirst ? kCacheData : kCacheIndex;
  c.listOrder[2] = dataFirst ? kCacheIndex : kCacheData;
}

int d4opt_start(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4OptStart);
  BlockCache& c = s->cache;
  if (c.started) return 0;
  if (s->initMarker != kEngineInitMarker) EngineFatal(kErrResult, kMsgD4OptStart);
  int32_t bs = s->blockSize;
  if (bs <= 0 || s->cacheBufferSize < bs) {
    EngineError(s, kErrParameter, MSGID(kMsgD4OptStart), MSGID(kMsgBadCacheSizes));
    return -1;
  }
  int32_t bufSize = s->cacheBufferSize / bs * bs;
  int32_t n = s->cacheMemory / bufSize - 2;
  while (n <= 3) {
    if (bufSize <= bs) return -1;
    bufSize -= bs;
    n = s->cacheMemory / bufSize - 2;
  }
  while (!AllocateCache(c, n, bufSize, bs)) {
    bufSize = bufSize / 2 / bs * bs;
    n = std::min(n, 4);
    if (bufSize < bs) return -1;
  }
  c.blockSize = bs;
  c.bufferSize = bufSize;
  c.blocksPerBuffer = bufSize / bs;
  c.totalBlocks = c.bufferCount * c.blocksPerBuffer;
  int32_t pow2 = 1;
  while (pow2 * 2 <= c.totalBlocks) pow2 *= 2;
  int32_t buckets = 2 * pow2;
  c.buckets = static_cast<CacheBlock**>(u4alloc(sizeof(CacheBlock*) * static_cast<std::size_t>(buckets)));
  if (!c.buckets) {
    FreeCacheMemory(c);
    c.bufferCount = 0;
    return -1;
  }
  c.hashMask = static_cast<uint32_t>(buckets - 1);
  c.shift = 0;
  while ((2 << c.shift) <= bs) ++c.shift;
  c.freeList = {};
  for (CacheList& l : c.kindLists) l = {};
  c.keptCount = 0;
  for (int32_t i = 0; i < c.totalBlocks; ++i) {
    CacheBlock& b = c.blocks[i];
    b = CacheBlock{};
    b.data = c.bufferMemory[i / c.blocksPerBuffer] + static_cast<std::size_t>(i % c.blocksPerBuffer) * bs;
    PutFree(c, &b);
  }
  c.writeBlocks = 0;
  c.writeFile = nullptr;
  c.readInUse = 0;
  c.readFile = nullptr;
  c.hashCounter = 0;
  c.started = 1;
  for (void* n2 = l4first(&c.files); n2; n2 = l4next(&c.files, n2)) {
    File* f = static_cast<File*>(n2);
    f->cacheBlocks = {};
    f->cacheChanged = {};
    if (f->onDisk) f->cachedLength = -1;
    CacheAttach(f);
  }
  c.listOrder[0] = kCacheOther;
  c.listOrder[1] = kCacheIndex;
  c.listOrder[2] = kCacheData;
  c.minListLength = c.blocksPerBuffer;
  c.chooseCounter = 10;
  c.lastAccessMask = 128;
  c.readAheadMode = 0;
  // The index layer's own block buffers are dropped here once tables carry
  // index files.
  return 0;
}

int CacheForgetSharedFiles(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4OptSuspend);
  BlockCache& c = s->cache;
  if (!c.started) {
    d4opt_start(s);  // a cache that stays off is no error here
    return 0;
  }
  int rc = 0;
  for (void* n = l4first(&c.files); n; n = l4next(&c.files, n)) {
    File* f = static_cast<File*>(n);
    if (!f->attached || f->isExclusive || f->isReadOnly) continue;
    if (CacheFlushFile(f, true) < 0 || CacheSettleLength(f) < 0) rc = kErrOptSuspend;
    f->writeBehind = 0;
    if (f->onDisk) f->cachedLength = -1;
    CacheAttach(f);
  }
  if (rc < 0) {
    EngineError(s, kErrOptSuspend);
    return kErrOptSuspend;
  }
  return 0;
}

int d4opt_suspend(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4OptSuspend);
  BlockCache& c = s->cache;
  if (!c.started) return 0;
  int rc = 0;
  for (void* n = l4first(&c.files); n; n = l4next(&c.files, n)) {
    File* f = static_cast<File*>(n);
    if (!f->attached) continue;
    if (CacheFlushFile(f, true) < 0) rc = kErrOptSuspend;
    if (CacheSettleLength(f) < 0) rc = kErrOptSuspend;
  }
  if (FlushWriteBuffer(c) < 0) rc = kErrOptSuspend;
  for (void* n = l4first(&c.files); n; n = l4next(&c.files, n)) {
    File* f = static_cast<File*>(n);
    f->attached = 0;
    f->writeBehind = 0;
    f->cacheBlocks = {};
    f->cacheChanged = {};
    if (f->onDisk) f->cachedLength = -1;
  }
  FreeCacheMemory(c);
  c.bufferCount = 0;
  c.totalBlocks = 0;
  c.freeList = {};
  for (CacheList& l : c.kindLists) l = {};
  c.started = 0;
  if (rc < 0) {
    EngineError(s, kErrOptSuspend);
    return kErrOptSuspend;
  }
  return 0;
}
