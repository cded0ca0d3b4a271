// Index blocks in memory and the tag cursor: the path of blocks from the
// root down to the current entry, descents with their consistency checks,
// seeking, moving and finding a key with its record number.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/dbf_reindex.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "platform/clock.h"

namespace {

uint32_t Get32(const char* p) {
  auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint32_t>(u[0]) | (static_cast<uint32_t>(u[1]) << 8) | (static_cast<uint32_t>(u[2]) << 16) |
         (static_cast<uint32_t>(u[3]) << 24);
}
void Put32(char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (8 * i));
}

int Group(const IndexBlock* b) { return b->tag->header.groupLength; }
char* Entry(const IndexBlock* b, int i) { return b->data + kMdxBlockHeader + i * Group(b); }

// A descent deeper than this runs round a loop of pointers.
constexpr int kMaxDepth = 40;

}  // namespace

// ------------------------------------------------------------------ blocks

int b4num_keys(const IndexBlock* b) { return static_cast<int>(Get32(b->data) & 0xFFFF); }
void b4set_num_keys(IndexBlock* b, int n) { Put32(b->data, static_cast<uint32_t>(n)); }
char* b4key(const IndexBlock* b, int i) { return Entry(b, i) + 4; }
int32_t b4pointer(const IndexBlock* b, int i) { return static_cast<int32_t>(Get32(Entry(b, i))); }
void b4set_pointer(IndexBlock* b, int i, int32_t pointer) { Put32(Entry(b, i), static_cast<uint32_t>(pointer)); }
int b4leaf(const IndexBlock* b) { return b4pointer(b, b4num_keys(b)) == 0; }

void b4insert(IndexBlock* b, const void* key, int32_t pointer) {
  if (!b) EngineFatal(kErrParameter, kMsgB4Insert);
  int n = b4num_keys(b);
  int p = b->keyOn;
  const TagHeaderImage& h = b->tag->header;
  if (p < 0 || p > n || n >= h.keysPerBlock) EngineFatal(kErrInfo, kMsgB4Insert);
  int g = h.groupLength;
  // The later entries and the pointer slot after the last key move up.
  std::memmove(Entry(b, p + 1), Entry(b, p), static_cast<std::size_t>((n - p) * g + 4));
  char* e = Entry(b, p);
  Put32(e, static_cast<uint32_t>(pointer));
  std::memcpy(e + 4, key, h.keyLength);
  std::memset(e + 4 + h.keyLength, 0, static_cast<std::size_t>(g - 4 - h.keyLength));
  b4set_num_keys(b, n + 1);
  b->changed = 1;
}

void b4remove(IndexBlock* b) {
  if (!b) EngineFatal(kErrParameter, kMsgB4Remove);
  int n = b4num_keys(b);
  int p = b->keyOn;
  if (p < 0 || p >= n) EngineFatal(kErrInfo, kMsgB4Remove);
  int g = Group(b);
  std::memmove(Entry(b, p), Entry(b, p + 1), static_cast<std::size_t>((n - 1 - p) * g + 4));
  // The slot that became the one after the last key keeps only its pointer.
  std::memset(Entry(b, n - 1) + 4, 0, static_cast<std::size_t>(g - 4));
  std::memset(Entry(b, n), 0, 4);
  b4set_num_keys(b, n - 1);
  b->changed = 1;
}

// ------------------------------------------------------------------ block records

bool IndexStable(const IndexFile* index) {
  return index->file.isExclusive || index->file.isReadOnly || index->locked;
}

int IndexBlockWrite(IndexBlock* b) {
  if (!b->changed || b->blockNo < 0) return 0;
  IndexFile* index = b->tag->index;
  if (file4write(&index->file, static_cast<int64_t>(b->blockNo) * kMdxUnit, b->data, index->blockSize) != 0)
    return -1;
  b->changed = 0;
  return 0;
}

IndexBlock* TagTakeBlock(DbfTag* tag, int32_t blockNo) {
  for (void* n = l4first(&tag->released); n; n = l4next(&tag->released, n)) {
    auto* b = static_cast<IndexBlock*>(n);
    if (b->blockNo == blockNo) {
      l4remove(&tag->released, b);
      b->keyOn = 0;
      return b;
    }
  }
  IndexBlock* b = static_cast<IndexBlock*>(l4first(&tag->released));
  if (b) {
    if (IndexBlockWrite(b) < 0) return nullptr;
    l4remove(&tag->released, b);
  } else {
    IndexFile* index = tag->index;
    b = static_cast<IndexBlock*>(mem4alloc_checked(index->blockPool, tag->settings));
    if (!b) {
      if (tag->settings->errorCode >= 0) EngineError(tag->settings, kErrMemory);
      return nullptr;
    }
    b->data = reinterpret_cast<char*>(b + 1);
    b->tag = tag;
  }
  b->blockNo = blockNo;
  b->changed = 0;
  b->keyOn = 0;
  return b;
}

int TagDropBlocks(DbfTag* tag, bool write) {
  int rc = 0;
  for (List* list : {&tag->path, &tag->released}) {
    while (auto* b = static_cast<IndexBlock*>(l4last(list))) {
      if (write && IndexBlockWrite(b) < 0) rc = -1;
      l4remove(list, b);
      mem4free(tag->index->blockPool, b);
    }
  }
  return rc;
}

int32_t TagRoot(DbfTag* tag) {
  if (tag->header.root < 0) {
    char bytes[4];
    if (file4read(&tag->index->file, tag->headerPosition, bytes, 4) != 4) {
      if (tag->settings->errorCode >= 0) EngineError(tag->settings, kErrIndexBad, tag->index->file.name);
      return -1;
    }
    tag->header.root = static_cast<int32_t>(Get32(bytes));
  }
  return tag->header.root;
}

bool TagRetryWait(DbfTag* tag, int attempt) {
  IndexFile* index = tag->index;
  // A station writing the file finishes its change within a fraction of a
  // millisecond: the first attempts look again soon.
  constexpr int kQuickAttempts = 24;
  if (attempt >= 0 && attempt < kQuickAttempts) {
    std::this_thread::sleep_for(std::chrono::microseconds(std::min(20 << std::min(attempt, 6), 1000)));
    file4refresh(&index->file);
    TagDropBlocks(tag, false);
    tag->header.root = -1;
    index->lastLookUs = 0;
    i4version_check(index, 0);
    return false;
  }
  platform::SleepMs(5);
  file4refresh(&index->file);
  TagDropBlocks(tag, false);
  tag->header.root = -1;
  // Whoever changes the file holds the index lock meanwhile.  When nobody
  // does, the next descent runs under the lock: a block inconsistent even
  // then is damage, reported instead of waited for without end.
  EngineSettings* s = tag->settings;
  int32_t attempts = s->lockAttempts;
  s->lockAttempts = 1;
  int rc = file4lock(&index->file, kLockIndexOffset, 1);
  s->lockAttempts = attempts;
  if (rc != 0) return false;
  index->locked = 1;
  // Under the lock a change mark on the disk is a change whose station died
  // half way: the index is rebuilt before the next look.
  unsigned char mark = 0;
  if (!index->markedHere && file4read(&index->file, kMdxHdrChanging, &mark, 1) == 1 && mark) {
    index->header[kMdxHdrChanging] = mark;
    IndexRepairAbandoned(index);
  }
  return true;
}

void TagRetryDone(DbfTag* tag, bool held) {
  if (!held) return;
  tag->index->locked = 0;
  file4unlock(&tag->index->file, kLockIndexOffset, 1);
}

// ------------------------------------------------------------------ descents

namespace {

// The checks of a block reached from its parent's current entry.
bool Consistent(DbfTag* tag, const IndexBlock* parent, const IndexBlock* child) {
  int n = b4num_keys(child);
  if (n == 0) return false;
  if (!tag->settings->checkIndexBlocks) return true;
  int pn = b4num_keys(parent);
  int pk = parent->keyOn;
  if (pn == 0) return false;
  uint32_t len = tag->header.keyLength;
  if (b4leaf(child)) {
    int c = tag->compare(b4key(child, n - 1), b4key(parent, pk < pn ? pk : pn - 1), len);
    return pk < pn ? c == 0 : c >= 0;
  }
  if (pk == 0) return tag->compare(b4key(child, 0), b4key(parent, 0), len) <= 0;
  return tag->compare(b4key(child, 0), b4key(parent, pk - 1), len) >= 0;
}

// What a descent answers when another station changed the file while it
// read its blocks: start again soon.
constexpr int kChanged = 3;

// The retry after a descent answered 1 (a block inconsistent with its
// parent: start again after a pause, under the lock when nobody holds it)
// or kChanged (start again soon, `*changes` times so far, then as after 1).
bool Retry(DbfTag* tag, int rc, int* changes) { return TagRetryWait(tag, rc == kChanged ? (*changes)++ : -1); }

// After a descent that found what it looked for: 0 when every block it read
// (the blocks read since the count `read`) is of one state of the file,
// kChanged when another station changed the file meanwhile, or -1.
int Held(DbfTag* tag, int64_t read) {
  IndexFile* index = tag->index;
  if (index->blocksRead == read || IndexStable(index)) return 0;
  // What this station changed and has not written yet is not on the disk
  // to compare with (a file being made, under the table's lock).
  if (index->markedHere || index->headerChanged || tag->changed || tag->rootChanged) return 0;
  int rc = TagDescentHeld(tag);
  return rc < 0 ? -1 : rc == 1 ? 0 : kChanged;
}

// 1 (start again) for a file others may be changing, else the error.
int Broken(DbfTag* tag) {
  if (!IndexStable(tag->index)) return 1;
  EngineError(tag->settings, kErrIndexBad, tag->index->file.name, MSGID(kMsgBrokenBlock));
  return -1;
}

// The first entry of the block whose key is not less than the key over
// `length` bytes (the key count when there is none).
int Search(DbfTag* tag, const IndexBlock* b, const void* key, int length) {
  int lo = 0, hi = b4num_keys(b);
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (tag->compare(b4key(b, mid), key, static_cast<uint32_t>(length)) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Puts the root on an empty path; 0, 1 (start again) or -1.
int EnsureRoot(DbfTag* tag) {
  if (l4last(&tag->path)) return 0;
  return t4down(tag);
}

// Descends from the root to the first (or last) key; 0, 1 (start again)
// or -1.
int EdgeOnce(DbfTag* tag, bool last) {
  t4up_to_root(tag);
  int rc = EnsureRoot(tag);
  for (;;) {
    if (rc != 0) return rc;
    IndexBlock* b = t4block(tag);
    int n = b4num_keys(b);
    if (b4leaf(b)) {
      b->keyOn = last && n > 0 ? n - 1 : 0;
      return 0;
    }
    b->keyOn = last ? n : 0;
    rc = t4down(tag);
  }
}

// Runs one descent (0, 2, 1 to start again, or -1) until it found its
// place in one state of the file: again after a block met half changed, or
// when another station changed the file while it read.  0, 2 or -1.
template <class Once>
int Descend(DbfTag* tag, Once once) {
  bool held = false;
  for (int changes = 0;;) {
    int64_t read = tag->index->blocksRead;
    int rc = once();
    if (rc == 0 || rc == 2) {
      int holds = Held(tag, read);
      if (holds != 0) rc = holds;
    }
    TagRetryDone(tag, held);
    if (rc != 1 && rc != kChanged) return rc;
    held = Retry(tag, rc, &changes);
  }
}

int Edge(DbfTag* tag, bool last) {
  return Descend(tag, [&] { return EdgeOnce(tag, last); }) < 0 ? -1 : 0;
}

// One descent from the root: at each branch `child` sets the entry to go
// down from (0, or 1 and -1 as a descent answers them), at the leaf `leaf`
// places the cursor and answers 0 (found) or 2.  0, 2, 1 (start again) or
// -1.
template <class Child, class Leaf>
int DescendOnce(DbfTag* tag, Child child, Leaf leaf) {
  t4up_to_root(tag);
  int rc = EnsureRoot(tag);
  for (;;) {
    if (rc != 0) return rc == 1 ? 1 : -1;
    IndexBlock* b = t4block(tag);
    if (b4leaf(b)) return leaf(b);
    rc = child(b);
    if (rc == 0) rc = t4down(tag);
  }
}

// One descent of a seek: 0, 2, 1 (start again) or -1.
int SeekOnce(DbfTag* tag, const void* key, int length) {
  auto at = [&](IndexBlock* b) {
    b->keyOn = Search(tag, b, key, length);
    return 0;
  };
  return DescendOnce(tag, at, [&](IndexBlock* b) {
    at(b);
    int i = b->keyOn;
    return i < b4num_keys(b) && tag->compare(b4key(b, i), key, static_cast<uint32_t>(length)) == 0 ? 0 : 2;
  });
}

// Where the entry (k, r) stands against the pair (key, recNo): below 0
// before it, 0 on it, above 0 after it; equal keys newest first (by falling
// record number), the order in which appends have always put them.
int ComparePair(DbfTag* tag, const char* k, int32_t r, const char* key, int32_t recNo) {
  int c = tag->compare(k, key, tag->header.keyLength);
  if (c != 0) return c;
  return r > recNo ? -1 : r < recNo ? 1 : 0;
}

// The first entry of the leaf not before the pair (the key count when
// there is none).
int SearchPair(DbfTag* tag, const IndexBlock* b, const char* key, int32_t recNo) {
  int lo = 0, hi = b4num_keys(b);
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (ComparePair(tag, b4key(b, mid), b4pointer(b, mid), key, recNo) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The first entry of the block whose key is greater than the key (the key
// count when there is none).
int SearchAbove(DbfTag* tag, const IndexBlock* b, const char* key) {
  int lo = 0, hi = b4num_keys(b);
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (tag->compare(b4key(b, mid), key, tag->header.keyLength) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// Compares the last entry under the branch's child `c` (reached along the
// rightmost pointers below it) with the pair into *order; the branch is the
// current block again afterwards.  0, 1 (start again) or -1.
int CompareLastOfChild(DbfTag* tag, IndexBlock* branch, int c, const char* key, int32_t recNo, int* order) {
  branch->keyOn = c;
  for (;;) {
    int rc = t4down(tag);
    if (rc != 0) return rc;
    IndexBlock* b = t4block(tag);
    int n = b4num_keys(b);
    if (n == 0) return Broken(tag);
    if (b4leaf(b)) {
      *order = ComparePair(tag, b4key(b, n - 1), b4pointer(b, n - 1), key, recNo);
      break;
    }
    b->keyOn = n;
  }
  while (t4block(tag) != branch) t4up(tag);
  return 0;
}

// The branch's child whose entries hold the pair's place: a branch's key
// is only the greatest key of its child, so among the children that end
// with the pair's key (and the one after them) it is the first whose last
// entry is not before the pair, found by looking at the last entries of a
// few of them: the first one first (a new record goes in front of every
// equal key), then the last, then halves.  0, 1 (start again) or -1.
int ChildOfPair(DbfTag* tag, IndexBlock* b, const char* key, int32_t recNo, int* child) {
  int lo = Search(tag, b, key, tag->header.keyLength);
  int hi = SearchAbove(tag, b, key);
  for (int look = 0; lo < hi; ++look) {
    int mid = look == 0 ? lo : look == 1 ? hi - 1 : (lo + hi) / 2;
    int order = 0;
    int rc = CompareLastOfChild(tag, b, mid, key, recNo, &order);
    if (rc != 0) return rc;
    if (order >= 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  *child = lo;
  return 0;
}

// One descent to the pair's place in the tag's order (keys, equal keys
// newest first): 0 on
// the pair, 2 on the first entry after its place (or past the last key), 1
// (start again) or -1.
int PairOnce(DbfTag* tag, const char* key, int32_t recNo) {
  auto child = [&](IndexBlock* b) {
    int c = 0;
    int rc = ChildOfPair(tag, b, key, recNo, &c);
    b->keyOn = c;
    return rc;
  };
  return DescendOnce(tag, child, [&](IndexBlock* b) {
    int i = SearchPair(tag, b, key, recNo);
    b->keyOn = i;
    return i < b4num_keys(b) && ComparePair(tag, b4key(b, i), b4pointer(b, i), key, recNo) == 0 ? 0 : 2;
  });
}

}  // namespace

int t4seek_pair(DbfTag* tag, const void* key, int32_t recNo) {
  if (!tag || !key) EngineFatal(kErrParameter, kMsgT4Seek);
  EngineSettings* s = tag->settings;
  if (s->errorCode < 0) return -1;
  s->accessMask |= kAccessSeek;
  char want[kMdxMaxKeyLength];
  std::memcpy(want, key, tag->header.keyLength);
  // The leaf the cursor stands in (as the last look or change left it)
  // holds the pair's place when the pair lies between its first and its
  // last entry: the next of a month's rows taken away or changed one after
  // the other is found there without a descent.
  auto* leaf = static_cast<IndexBlock*>(l4last(&tag->path));
  if (leaf && b4leaf(leaf)) {
    int n = b4num_keys(leaf);
    if (n > 0 && ComparePair(tag, b4key(leaf, 0), b4pointer(leaf, 0), want, recNo) <= 0 &&
        ComparePair(tag, b4key(leaf, n - 1), b4pointer(leaf, n - 1), want, recNo) >= 0) {
      int i = SearchPair(tag, leaf, want, recNo);
      leaf->keyOn = i;
      return ComparePair(tag, b4key(leaf, i), b4pointer(leaf, i), want, recNo) == 0 ? 0 : 2;
    }
  }
  return Descend(tag, [&] { return PairOnce(tag, want, recNo); });
}

IndexBlock* t4block(DbfTag* tag) {
  if (!tag) EngineFatal(kErrParameter, kMsgT4Block);
  auto* b = static_cast<IndexBlock*>(l4last(&tag->path));
  if (!b) EngineFatal(kErrInfo, kMsgT4Block);
  return b;
}

int i4read_block(DbfTag* tag, IndexBlock* b, const IndexBlock* parent) {
  IndexFile* index = tag->index;
  EngineSettings* s = tag->settings;
  int64_t got = file4read(&index->file, static_cast<int64_t>(b->blockNo) * kMdxUnit, b->data, index->blockSize);
  if (s->errorCode < 0) return -1;
  ++index->blocksRead;
  bool ok = got == index->blockSize && b4num_keys(b) <= tag->header.keysPerBlock &&
            (!parent || Consistent(tag, parent, b));
  if (!ok) return Broken(tag);
  // Every descent passes the branch blocks again.
  if (!b4leaf(b)) CacheKeepBlocks(&index->file, static_cast<int64_t>(b->blockNo) * kMdxUnit, index->blockSize);
  return 0;
}

int t4down(DbfTag* tag) {
  EngineSettings* s = tag->settings;
  if (s->errorCode < 0) return -1;
  auto* parent = static_cast<IndexBlock*>(l4last(&tag->path));
  int32_t blockNo;
  if (parent) {
    if (tag->path.count >= kMaxDepth) return Broken(tag);
    blockNo = b4pointer(parent, parent->keyOn);
  } else {
    blockNo = TagRoot(tag);
    if (blockNo < 0) return -1;
  }
  // Tag headers and the file header are never B-tree blocks.
  if (blockNo < kMdxFirstTagBlock) return Broken(tag);
  bool fresh = true;
  for (void* n = l4first(&tag->released); n; n = l4next(&tag->released, n))
    if (static_cast<IndexBlock*>(n)->blockNo == blockNo) fresh = false;
  IndexBlock* b = TagTakeBlock(tag, blockNo);
  if (!b) return -1;
  if (fresh) {
    int rc = i4read_block(tag, b, parent);
    if (rc != 0) {
      // The copy read is not the block: it must not be taken again later.
      b->blockNo = -1;
      l4add(&tag->released, b);
      return rc;
    }
  }
  l4add(&tag->path, b);
  b->keyOn = 0;
  if (fresh) {
    // Blocks read before may be stale now: only those on the path stay.
    for (void* n = l4first(&tag->released); n; n = l4next(&tag->released, n)) {
      auto* other = static_cast<IndexBlock*>(n);
      if (IndexBlockWrite(other) < 0) return -1;
      other->blockNo = -1;
    }
  }
  return 0;
}

int t4up(DbfTag* tag) {
  auto* b = static_cast<IndexBlock*>(l4last(&tag->path));
  if (!b || tag->path.count == 1) return 1;
  l4remove(&tag->path, b);
  l4add(&tag->released, b);
  return 0;
}

void t4up_to_root(DbfTag* tag) {
  while (t4up(tag) == 0) {
  }
}

int t4top(DbfTag* tag) {
  if (!tag) EngineFatal(kErrParameter, kMsgT4Seek);
  if (tag->settings->errorCode < 0) return -1;
  return Edge(tag, false);
}

int t4bottom(DbfTag* tag) {
  if (!tag) EngineFatal(kErrParameter, kMsgT4Seek);
  if (tag->settings->errorCode < 0) return -1;
  return Edge(tag, true);
}

int t4seek(DbfTag* tag, const void* key, int length) {
  if (!tag || !key) EngineFatal(kErrParameter, kMsgT4Seek);
  EngineSettings* s = tag->settings;
  if (s->errorCode < 0) return -1;
  int keyLen = tag->header.keyLength;
  if (length != keyLen && (tag->header.keyType != 'C' || length <= 0 || length > keyLen))
    EngineFatal(kErrParameter, kMsgT4Seek);
  s->accessMask |= kAccessSeek;
  return Descend(tag, [&] { return SeekOnce(tag, key, length); });
}

int32_t t4recno(DbfTag* tag) {
  auto* b = static_cast<IndexBlock*>(l4last(&tag->path));
  if (!b || !b4leaf(b) || b->keyOn < 0 || b->keyOn >= b4num_keys(b)) return -2;
  return b4pointer(b, b->keyOn);
}

char* t4key(DbfTag* tag) {
  auto* b = static_cast<IndexBlock*>(l4last(&tag->path));
  if (!b || b->keyOn < 0 || b->keyOn >= b4num_keys(b)) return nullptr;
  return b4key(b, b->keyOn);
}

int t4eof(DbfTag* tag) {
  auto* b = static_cast<IndexBlock*>(l4last(&tag->path));
  return !b || b->keyOn >= b4num_keys(b) ? 1 : 0;
}

// ------------------------------------------------------------------ moving

namespace {

// Keeps the entry at the cursor (key, then record number) in the settings'
// key save area.
void SavePosition(DbfTag* tag) {
  EngineSettings* s = tag->settings;
  int keyLen = tag->header.keyLength;
  int32_t recNo = t4recno(tag);
  std::memcpy(s->savedKey, t4key(tag), static_cast<std::size_t>(keyLen));
  std::memcpy(s->savedKey + keyLen, &recNo, 4);
}

// Moves up to `want` keys in one direction: the keys moved.  *retry is set
// (to 1 or kChanged, as a descent answers) when a descent met a block that
// another station is changing; the entry the cursor stood on before that
// descent is then in the key save area.
int32_t SkipPass(DbfTag* tag, bool forward, int32_t want, int* retry, bool* error) {
  int32_t moved = 0;
  while (moved < want) {
    IndexBlock* leaf = t4block(tag);
    int keys = b4num_keys(leaf);
    int room = forward ? keys - 1 - leaf->keyOn : leaf->keyOn;
    if (room > 0) {
      int step = want - moved < room ? want - moved : room;
      leaf->keyOn += forward ? step : -step;
      moved += step;
      continue;
    }
    // The leaf's edge: the nearest ancestor that can move one entry.
    IndexBlock* up = nullptr;
    for (void* p = l4prev(&tag->path, leaf); p; p = l4prev(&tag->path, p)) {
      auto* a = static_cast<IndexBlock*>(p);
      if (forward ? a->keyOn < b4num_keys(a) : a->keyOn > 0) {
        up = a;
        break;
      }
    }
    if (!up) {
      // The tag's edge: the cursor stays on the last (first) key.
      leaf->keyOn = forward && keys > 0 ? keys - 1 : 0;
      break;
    }
    SavePosition(tag);
    while (t4block(tag) != up) t4up(tag);
    up->keyOn += forward ? 1 : -1;
    int64_t read = tag->index->blocksRead;
    for (;;) {
      int rc = t4down(tag);
      if (rc == 0 && b4leaf(t4block(tag))) rc = Held(tag, read);
      if (rc < 0) *error = true;
      if (rc != 0) {
        if (rc > 0) *retry = rc;
        return moved;
      }
      IndexBlock* b = t4block(tag);
      int bk = b4num_keys(b);
      if (b4leaf(b)) {
        b->keyOn = forward ? 0 : bk - 1;
        break;
      }
      b->keyOn = forward ? 0 : bk;
    }
    ++moved;
  }
  return moved;
}

}  // namespace

int32_t t4skip(DbfTag* tag, int32_t n) {
  if (!tag) EngineFatal(kErrParameter, kMsgT4Skip);
  EngineSettings* s = tag->settings;
  // Moves start from a key of a leaf (after a seek, a move or a change).
  auto* at = static_cast<IndexBlock*>(l4last(&tag->path));
  if (s->errorCode < 0 || n == 0 || !at || !b4leaf(at)) return 0;
  s->accessMask |= kAccessTagMove;
  bool forward = n > 0;
  int32_t want = forward ? n : -n;
  int32_t moved = 0;
  int keyLen = tag->header.keyLength;
  bool held = false;
  int changes = 0;
  while (moved < want) {
    int retry = 0;
    bool error = false;
    moved += SkipPass(tag, forward, want - moved, &retry, &error);
    TagRetryDone(tag, held);
    held = false;
    if (!retry) break;
    held = Retry(tag, retry, &changes);
    char key[kMdxMaxKeyLength];
    int32_t recNo;
    std::memcpy(key, s->savedKey, static_cast<std::size_t>(keyLen));
    std::memcpy(&recNo, s->savedKey + keyLen, 4);
    int rc = t4go_toward(tag, key, recNo, forward ? 1 : -1);
    if (rc < 0) break;
    // The entry is gone: the cursor already stands on the one after it.
    if (rc != 0 && forward) ++moved;
  }
  TagRetryDone(tag, held);
  return forward ? moved : -moved;
}

namespace {

// The cursor past the tag's last key.  0 or -1.
int PastLast(DbfTag* tag) {
  if (t4bottom(tag) < 0) return -1;
  if (IndexBlock* b = static_cast<IndexBlock*>(l4last(&tag->path))) b->keyOn = b4num_keys(b);
  return 0;
}

// From the cursor on an entry of the key, one entry on: true while the
// cursor stands on another entry of the key; false at the first entry past
// them, the cursor then standing there (or past the last key).
bool NextOfKey(DbfTag* tag, const char* want) {
  if (t4skip(tag, 1) != 1) {
    if (tag->settings->errorCode >= 0) PastLast(tag);
    return false;
  }
  char* k = t4key(tag);
  return k && tag->compare(k, want, tag->header.keyLength) == 0;
}

}  // namespace

int t4go_toward(DbfTag* tag, const void* key, int32_t recNo, int direction) {
  if (!tag || !key) EngineFatal(kErrParameter, kMsgT4Seek);
  EngineSettings* s = tag->settings;
  uint32_t keyLen = tag->header.keyLength;
  char want[kMdxMaxKeyLength];
  std::memcpy(want, key, keyLen);
  int rc = t4seek_pair(tag, want, recNo);
  if (rc != 2) return rc;
  // Not at its place.  This engine keeps equal keys newest first, built or
  // rebuilt alike, but older builds rebuilt them by rising record number
  // and put a changed key in front of its equals whatever its record, and
  // other programs may order them otherwise: the record is looked for
  // through every equal key before it counts as missing, and their order
  // is learnt on the way (1 rising, -1 falling, 0 not known, 2 none).
  rc = t4seek(tag, want, static_cast<int>(keyLen));
  if (rc != 0) return rc;
  int order = 0;
  int32_t previous = 0;
  bool first = true;
  do {
    int32_t r = t4recno(tag);
    if (r == recNo) return 0;
    int step = r > previous ? 1 : -1;
    if (!first && order != 2) order = order == 0 || order == step ? step : 2;
    previous = r;
    first = false;
  } while (NextOfKey(tag, want));
  if (s->errorCode < 0) return -1;
  // A single entry tells no order.
  if (order == 0) order = 2;
  // The cursor stands after the key's entries: the place of a pair in no
  // known order for a move backward.
  if (order == 2 && direction < 0) return 1;
  if (order < 0) return t4seek_pair(tag, want, recNo) < 0 ? -1 : 1;
  // Onto the first entry of the key (no order), or the first above the
  // record number (rising).
  if (t4seek(tag, want, static_cast<int>(keyLen)) < 0) return -1;
  if (order == 2) return 1;
  while (t4recno(tag) < recNo && NextOfKey(tag, want)) {
  }
  return s->errorCode < 0 ? -1 : 1;
}

int t4go(DbfTag* tag, const void* key, int32_t recNo) { return t4go_toward(tag, key, recNo, 1); }

int t4go_removed(DbfTag* tag, const void* key, int32_t recNo, int direction) {
  if (!tag || !key) EngineFatal(kErrParameter, kMsgT4Seek);
  if (tag->settings->errorCode < 0) return -1;
  if (tag->removedRecNo != 0 && tag->removedRecNo == recNo &&
      tag->compare(tag->removedKey, static_cast<const char*>(key), tag->header.keyLength) == 0) {
    if (tag->followerRecNo == 0) return PastLast(tag) < 0 ? -1 : 2;
    char follower[kMdxMaxKeyLength];
    std::memcpy(follower, tag->followerKey, tag->header.keyLength);
    int rc = t4go_toward(tag, follower, tag->followerRecNo, direction);
    if (rc < 0) return -1;
    if (rc == 0) return 2;
  }
  // Not removed here, or the entry after it is gone as well.
  return t4go_toward(tag, key, recNo, direction);
}
