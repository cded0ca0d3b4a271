#include "env/dbf/mdx/dbf_reindex.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/msgtab.h"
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

// ================================================================== the sorter

// Pool blocks are chained through their first bytes.
constexpr int32_t kPoolLink = 8;

enum : unsigned { kMsgSortMemory = 50257, kMsgUniqueRepeated = 50258 };

int OutOfMemory(EngineSettings* s) { return EngineError(s, kErrMemory, MSGID(kMsgSortMemory)); }

int32_t ItemRecNo(const Sorter* so, const char* item) {
  int32_t r;
  std::memcpy(&r, item + so->keyLength, 4);
  return r;
}

// By key, then by ascending (or descending) record number.
int CompareItems(const Sorter* so, const char* a, const char* b) {
  auto len = static_cast<uint32_t>(so->keyLength);
  int c = so->compare ? so->compare(a, b, len) : std::memcmp(a, b, len);
  if (c != 0) return c;
  int32_t ra = ItemRecNo(so, a), rb = ItemRecNo(so, b);
  if (so->newestFirst) std::swap(ra, rb);
  return ra < rb ? -1 : ra > rb ? 1 : 0;
}

bool Less(const Sorter* so, const char* a, const char* b) { return CompareItems(so, a, b) < 0; }

// Quicksort over the item pointers: median of three, the larger part kept
// on an explicit stack, short ranges by insertion.  Every index stays
// within its range whatever the comparison answers.
void SortItems(const Sorter* so, char** a, int32_t n) {
  struct Range {
    int32_t lo, hi;
  };
  Range stack[64];
  int top = 0;
  int32_t lo = 0, hi = n - 1;
  for (;;) {
    while (hi - lo >= 8) {
      int32_t mid = lo + (hi - lo) / 2;
      if (Less(so, a[mid], a[lo])) std::swap(a[mid], a[lo]);
      if (Less(so, a[hi], a[lo])) std::swap(a[hi], a[lo]);
      if (Less(so, a[hi], a[mid])) std::swap(a[hi], a[mid]);
      char* pivot = a[mid];
      int32_t i = lo - 1, j = hi + 1;
      for (;;) {
        do ++i;
        while (i < hi && Less(so, a[i], pivot));
        do --j;
        while (j > lo && Less(so, pivot, a[j]));
        if (i >= j) break;
        std::swap(a[i], a[j]);
      }
      if (j >= hi) j = hi - 1;
      // [lo, j] and [j + 1, hi]: the smaller part next, the larger later.
      if (j - lo < hi - j - 1) {
        stack[top++] = {j + 1, hi};
        hi = j;
      } else {
        stack[top++] = {lo, j};
        lo = j + 1;
      }
    }
    for (int32_t k = lo + 1; k <= hi; ++k) {
      char* x = a[k];
      int32_t m = k;
      while (m > lo && Less(so, x, a[m - 1])) {
        a[m] = a[m - 1];
        --m;
      }
      a[m] = x;
    }
    if (top == 0) break;
    --top;
    lo = stack[top].lo;
    hi = stack[top].hi;
  }
}

// ---- sorting by the keys' leading bytes held beside the item pointers
//
// A run is sorted as an array of entries that hold the first 16 bytes of
// each key (and its record number) beside the item's place, so that most
// comparisons read the array alone instead of two items elsewhere in the
// pool.  The order is exactly CompareItems': the leading bytes decide only
// where they decide the comparison itself, the whole items are compared
// otherwise.

constexpr int kLeadBytes = 16;

enum LeadKind : int32_t {
  kLeadNone = 0,     // every pair compared as whole items
  kLeadOrdered = 1,  // the two numbers order as the keys wherever they differ
  kLeadWhole = 2,    // the key is all in the leading bytes, compared by the tag's comparison
};

// The leading bytes of a key are held as two numbers that order as the
// keys do (the bytes or their collation ranks, most significant first), or
// as the key's own bytes.
using SortEntry = SortLead;

LeadKind LeadKindOf(const Sorter* so) {
  if (!so->compare || so->compare == CollationCompare) return kLeadOrdered;
  return so->keyLength <= kLeadBytes ? kLeadWhole : kLeadNone;
}

void FillEntry(const Sorter* so, LeadKind kind, char* item, SortEntry* e) {
  e->item = item;
  const auto recNo = static_cast<uint32_t>(ItemRecNo(so, item));
  e->tie = so->newestFirst ? ~recNo : recNo;
  unsigned char lead[kLeadBytes] = {};
  const int n = std::min(so->keyLength, kLeadBytes);
  std::memcpy(lead, item, static_cast<std::size_t>(n));
  if (kind == kLeadWhole) {
    std::memcpy(&e->high, lead, 8);
    std::memcpy(&e->low, lead + 8, 8);
    return;
  }
  if (so->compare)
    for (int i = 0; i < n; ++i) lead[i] = kKeyCollationRank[lead[i]];
  uint64_t high = 0, low = 0;
  for (int i = 0; i < 8; ++i) high = high << 8 | lead[i];
  for (int i = 8; i < kLeadBytes; ++i) low = low << 8 | lead[i];
  e->high = high;
  e->low = low;
}

// Equal keys by their ties: the record numbers rising, or falling newest
// first.
int CompareTies(uint32_t a, uint32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

// The comparison of two entries, for a kind of lead and keys no longer
// than the lead (Short) or longer.
template <LeadKind Kind, bool Short>
int CompareLeads(const Sorter* so, const SortEntry& a, const SortEntry& b) {
  if constexpr (Kind == kLeadOrdered) {
    if (a.high != b.high) return a.high < b.high ? -1 : 1;
    if (a.low != b.low) return a.low < b.low ? -1 : 1;
    // Keys no longer than the leading bytes are equal here.
    if constexpr (Short) return CompareTies(a.tie, b.tie);
  } else if constexpr (Kind == kLeadWhole) {
    int c = so->compare(&a.high, &b.high, static_cast<uint32_t>(so->keyLength));
    if (c != 0) return c;
    return CompareTies(a.tie, b.tie);
  }
  return CompareItems(so, a.item, b.item);
}

int CompareEntries(const Sorter* so, LeadKind kind, const SortEntry& a, const SortEntry& b) {
  const bool shortKeys = so->keyLength <= kLeadBytes;
  if (kind == kLeadOrdered)
    return shortKeys ? CompareLeads<kLeadOrdered, true>(so, a, b) : CompareLeads<kLeadOrdered, false>(so, a, b);
  if (kind == kLeadWhole) return CompareLeads<kLeadWhole, true>(so, a, b);
  return CompareLeads<kLeadNone, false>(so, a, b);
}

template <LeadKind Kind, bool Short>
void SortEntries(const Sorter* so, SortEntry* entries, int32_t n) {
  std::sort(entries, entries + n,
            [so](const SortEntry& a, const SortEntry& b) { return CompareLeads<Kind, Short>(so, a, b) < 0; });
}

// Sorts the items in memory through their entries: false when the entries
// could not be allocated (the items are then sorted as they are).
bool SortByEntries(Sorter* so) {
  if (so->itemCount > so->entryCapacity) {
    u4free(so->entries);
    so->entryCapacity = 0;
    so->entries =
        static_cast<SortEntry*>(EngineAlloc(so->settings, static_cast<uint32_t>(so->itemCapacity) * sizeof(SortEntry)));
    if (!so->entries) return false;
    so->entryCapacity = so->itemCapacity;
  }
  SortEntry* entries = so->entries;
  const LeadKind kind = LeadKindOf(so);
  for (int32_t k = 0; k < so->itemCount; ++k) FillEntry(so, kind, so->items[k], &entries[k]);
  const bool shortKeys = so->keyLength <= kLeadBytes;
  if (kind == kLeadOrdered && shortKeys)
    SortEntries<kLeadOrdered, true>(so, entries, so->itemCount);
  else if (kind == kLeadOrdered)
    SortEntries<kLeadOrdered, false>(so, entries, so->itemCount);
  else if (kind == kLeadWhole)
    SortEntries<kLeadWhole, true>(so, entries, so->itemCount);
  else
    SortEntries<kLeadNone, false>(so, entries, so->itemCount);
  for (int32_t k = 0; k < so->itemCount; ++k) so->items[k] = entries[k].item;
  return true;
}

void SortInMemory(Sorter* so) {
  if (!SortByEntries(so)) SortItems(so, so->items, so->itemCount);
}

// New item places: a pool block, or, when the pool cannot give one, the
// rest of the pointer array itself (growth then stops).  False when none
// could be added.
bool MorePlaces(Sorter* so) {
  if (!so->growing || so->itemPlaces >= so->itemCapacity) return false;
  EngineSettings* s = so->settings;
  if (so->itemsPerBlock > 0) {
    if (auto* block = static_cast<char*>(EngineAlloc(s, static_cast<uint32_t>(s->sortPoolSize)))) {
      std::memcpy(block, &so->pool, sizeof so->pool);
      so->pool = block;
      ++so->poolBlocks;
      int32_t n = std::min(so->itemsPerBlock, so->itemCapacity - so->itemPlaces);
      for (int32_t k = 0; k < n; ++k) so->items[so->itemPlaces++] = block + kPoolLink + k * so->itemLength;
      return true;
    }
  }
  auto rest = static_cast<std::size_t>(so->itemCapacity - so->itemPlaces) * sizeof(char*);
  auto n = static_cast<int32_t>(rest / (sizeof(char*) + static_cast<std::size_t>(so->itemLength)));
  char* space = reinterpret_cast<char*>(so->items + so->itemPlaces + n);
  for (int32_t k = 0; k < n; ++k) so->items[so->itemPlaces + k] = space + k * so->itemLength;
  so->itemPlaces += n;
  so->itemCapacity = so->itemPlaces;
  so->growing = 0;
  return n > 0;
}

// Sorts the items in memory and writes them to the spool file as one run.
int SpoolRun(Sorter* so) {
  EngineSettings* s = so->settings;
  SortInMemory(so);
  if (!so->spoolOpen) {
    if (file4temp(&so->spool, s, so->spoolName, 1) != 0) return -1;
    so->spoolOpen = 1;
    int32_t size = std::max(s->seqBufferSize, 1024);
    so->spoolBuffer = static_cast<char*>(EngineAlloc(s, static_cast<uint32_t>(size)));
    if (!so->spoolBuffer) return OutOfMemory(s);
    file4seq_write_init(&so->spoolWriter, &so->spool, 0, so->spoolBuffer, size);
  }
  for (int32_t k = 0; k < so->itemCount; ++k)
    if (file4seq_write(&so->spoolWriter, so->items[k], so->itemLength) != 0) return -1;
  auto need = static_cast<uint32_t>(sizeof(int32_t)) * static_cast<uint32_t>(so->runCount + 1);
  if (need > so->runLengthBytes &&
      u4alloc_again(s, reinterpret_cast<char**>(&so->runLengths), &so->runLengthBytes, need * 2) != 0)
    return -1;
  so->runLengths[so->runCount++] = so->itemCount;
  so->itemCount = 0;
  return 0;
}

void FreePool(Sorter* so) {
  while (char* block = so->pool) {
    std::memcpy(&so->pool, block, sizeof so->pool);
    u4free(block);
  }
  so->poolBlocks = 0;
}

// Reads the run's next buffer-full; a run whose items are all read is
// marked exhausted.  0, or -1 after the error.
int Refill(Sorter* so, SortRun* run) {
  run->position = 0;
  run->available = 0;
  if (run->nextPosition < 0) return 0;
  int64_t left = (run->endPosition - run->nextPosition) / so->itemLength;
  auto n = static_cast<int32_t>(std::min<int64_t>(left, run->capacity));
  int64_t want = static_cast<int64_t>(n) * so->itemLength;
  int64_t got = file4read(&so->spool, run->nextPosition, run->buffer, want);
  if (so->settings->errorCode < 0) return -1;
  // A run shorter than written would lose keys: any short read is an error.
  if (got != want || n == 0) return EngineFileError(so->settings, kErrRead, so->spool.name);
  run->available = n;
  run->nextPosition += want;
  if (run->nextPosition >= run->endPosition) run->nextPosition = -1;
  return 0;
}

const char* RunItem(const Sorter* so, const SortRun* run) { return run->buffer + run->position * so->itemLength; }

// Puts the run into the merge order by its current item.
void InsertRun(Sorter* so, int32_t r) {
  SortRun* run = &so->runs[r];
  const LeadKind kind = LeadKindOf(so);
  FillEntry(so, kind, run->buffer + run->position * so->itemLength, &run->head);
  int32_t lo = 0, hi = so->activeRuns;
  while (lo < hi) {
    int32_t mid = (lo + hi) / 2;
    if (CompareEntries(so, kind, so->runs[so->order[mid]].head, run->head) <= 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  std::memmove(so->order + lo + 1, so->order + lo, static_cast<std::size_t>(so->activeRuns - lo) * sizeof(int32_t));
  so->order[lo] = r;
  ++so->activeRuns;
}

void FreeRunBuffers(Sorter* so) {
  for (int32_t r = 0; so->runs && r < so->runCount; ++r) {
    u4free(so->runs[r].buffer);
    so->runs[r].buffer = nullptr;
  }
}

// Sets up the merge of the spooled runs.
int MergeInit(Sorter* so) {
  EngineSettings* s = so->settings;
  if (so->itemCount > 0 && SpoolRun(so) < 0) return -1;
  if (file4seq_write_flush(&so->spoolWriter) != 0) return -1;
  // The memory of the pool and of the pointer array becomes the runs' read
  // buffers.
  int64_t budget = static_cast<int64_t>(so->poolBlocks) * s->sortPoolSize + so->itemArrayBytes;
  FreePool(so);
  u4free(so->items);
  so->items = nullptr;
  u4free(so->entries);
  so->entries = nullptr;
  so->entryCapacity = 0;
  u4free(so->spoolBuffer);
  so->spoolBuffer = nullptr;
  auto runs = static_cast<uint32_t>(so->runCount);
  so->outItem = static_cast<char*>(EngineAlloc(s, static_cast<uint32_t>(so->itemLength)));
  so->runs = static_cast<SortRun*>(EngineAlloc(s, runs * static_cast<uint32_t>(sizeof(SortRun))));
  so->order = static_cast<int32_t*>(EngineAlloc(s, runs * static_cast<uint32_t>(sizeof(int32_t))));
  if (!so->outItem || !so->runs || !so->order) return OutOfMemory(s);
  for (;;) {
    int64_t perRun = budget / so->runCount / so->itemLength;
    if (perRun < 1) return OutOfMemory(s);
    bool allocated = true;
    int64_t position = 0;
    for (int32_t r = 0; r < so->runCount; ++r) {
      SortRun& run = so->runs[r];
      run.number = r;
      run.capacity = static_cast<int32_t>(std::min<int64_t>(perRun, so->runLengths[r]));
      run.nextPosition = position;
      position += static_cast<int64_t>(so->runLengths[r]) * so->itemLength;
      run.endPosition = position;
      run.buffer = static_cast<char*>(EngineAlloc(s, static_cast<uint32_t>(run.capacity * so->itemLength)));
      if (!run.buffer) allocated = false;
    }
    if (allocated) break;
    FreeRunBuffers(so);
    budget /= 2;
  }
  so->activeRuns = 0;
  for (int32_t r = 0; r < so->runCount; ++r) {
    if (Refill(so, &so->runs[r]) < 0) return -1;
    if (so->runs[r].available > 0) InsertRun(so, r);
  }
  return 0;
}

void Deliver(const Sorter* so, char* item, int32_t* recNo, char** key, char** extra) {
  if (recNo) *recNo = ItemRecNo(so, item);
  if (key) *key = item;
  if (extra) *extra = item + so->keyLength + 4;
}

}  // namespace

int sort4init(Sorter* so, EngineSettings* s, int keyLength, int extraLength) {
  if (!so || !s || keyLength <= 0 || extraLength < 0) EngineFatal(kErrParameter, kMsgSort4Init);
  std::memset(so, 0, sizeof *so);
  so->settings = s;
  so->spool.handle = -1;
  if (s->errorCode < 0) return -1;
  so->keyLength = keyLength;
  so->extraLength = extraLength;
  so->itemLength = keyLength + 4 + extraLength;
  so->itemsPerBlock = (s->sortPoolSize - kPoolLink) / so->itemLength;
  so->growing = 1;
  for (int32_t capacity = s->sortPoolSize / 4; capacity >= 512; capacity /= 2) {
    auto bytes = static_cast<uint32_t>(capacity) * static_cast<uint32_t>(sizeof(char*));
    so->items = static_cast<char**>(EngineAlloc(s, bytes));
    if (so->items) {
      so->itemCapacity = capacity;
      so->itemArrayBytes = bytes;
      return 0;
    }
  }
  return OutOfMemory(s);
}

int sort4put(Sorter* so, int32_t recNo, const void* key, const void* extra) {
  if (!so || !so->settings || !key || so->output) EngineFatal(kErrParameter, kMsgSort4Put);
  EngineSettings* s = so->settings;
  if (s->errorCode < 0) return -1;
  if (so->itemCount == so->itemPlaces && !MorePlaces(so)) {
    if (so->itemCount == 0) return OutOfMemory(s);
    if (SpoolRun(so) < 0) return -1;
  }
  char* item = so->items[so->itemCount++];
  std::memcpy(item, key, static_cast<std::size_t>(so->keyLength));
  std::memcpy(item + so->keyLength, &recNo, 4);
  if (so->extraLength > 0) {
    if (extra)
      std::memcpy(item + so->keyLength + 4, extra, static_cast<std::size_t>(so->extraLength));
    else
      std::memset(item + so->keyLength + 4, 0, static_cast<std::size_t>(so->extraLength));
  }
  return 0;
}

int sort4get_init(Sorter* so) {
  if (!so || !so->settings || so->output) EngineFatal(kErrParameter, kMsgSort4GetInit);
  if (so->settings->errorCode < 0) return -1;
  so->output = 1;
  if (so->runCount == 0) {
    SortInMemory(so);
    so->nextOut = 0;
    return 0;
  }
  return MergeInit(so);
}

int sort4get(Sorter* so, int32_t* recNo, char** key, char** extra) {
  if (!so || !so->settings || !so->output) EngineFatal(kErrParameter, kMsgSort4Get);
  if (so->settings->errorCode < 0) return -1;
  if (so->runCount == 0) {
    if (so->nextOut >= so->itemCount) {
      sort4free(so);
      return 1;
    }
    Deliver(so, so->items[so->nextOut++], recNo, key, extra);
    return 0;
  }
  if (so->activeRuns == 0) {
    sort4free(so);
    return 1;
  }
  int32_t r = so->order[0];
  SortRun* run = &so->runs[r];
  std::memcpy(so->outItem, RunItem(so, run), static_cast<std::size_t>(so->itemLength));
  --so->activeRuns;
  std::memmove(so->order, so->order + 1, static_cast<std::size_t>(so->activeRuns) * sizeof(int32_t));
  if (++run->position == run->available && Refill(so, run) < 0) return -1;
  if (run->position < run->available) InsertRun(so, r);
  Deliver(so, so->outItem, recNo, key, extra);
  return 0;
}

void sort4free(Sorter* so) {
  if (!so || !so->settings) return;
  EngineSettings* s = so->settings;
  FreePool(so);
  u4free(so->items);
  u4free(so->spoolBuffer);
  u4free(so->runLengths);
  FreeRunBuffers(so);
  u4free(so->runs);
  u4free(so->order);
  u4free(so->outItem);
  u4free(so->entries);
  if (so->spoolOpen) {
    // The spool's contents die with it; a failure to close it must not
    // become the engine's error.
    int32_t saved = s->errorCode;
    file4close(&so->spool);
    s->errorCode = saved;
  }
  std::memset(so, 0, sizeof *so);
  so->spool.handle = -1;
}

// ================================================================== the rebuild

namespace {

IndexFile* FirstIndex(DbfTable* t) { return static_cast<IndexFile*>(l4first(&t->indexFiles)); }
IndexFile* NextIndex(DbfTable* t, IndexFile* i) { return static_cast<IndexFile*>(l4next(&t->indexFiles, i)); }
DbfTag* FirstTag(IndexFile* i) { return static_cast<DbfTag*>(l4first(&i->tags)); }
DbfTag* NextTag(IndexFile* i, DbfTag* t) { return static_cast<DbfTag*>(l4next(&i->tags, t)); }

// One rebuild of one index file.
struct Reindex {
  IndexFile* index;
  DbfTable* table;
  EngineSettings* settings;
  int32_t minKeysPerBlock;
  int32_t blockSize;
  int32_t units;               // U
  int32_t tagCount;
  int32_t counter;             // the last block written
  int32_t recordCount;
  char* seqBuffer;
  int32_t seqSize;
  char* levels;                // levelCount blocks, the leaf first
  int32_t levelCount;
  DbfTag* tag;                 // the tag being written
  int32_t keyLength, groupLength, keysPerBlock;
  std::vector<Sorter> sorters;  // one for each tag, in the order of the tags
  Sorter* sorter;               // the tag's being written
  int32_t keysSupplied;
  FileSeqWriter writer;
  int32_t lastWritten;

  ~Reindex() {
    for (Sorter& so : sorters) sort4free(&so);
    u4free(seqBuffer);
    u4free(levels);
  }
};

char* Level(Reindex* r, int level) { return r->levels + static_cast<std::ptrdiff_t>(level) * r->blockSize; }
int NumKeys(const char* block) { return static_cast<int>(Get32(block) & 0xFFFF); }
char* EntryAt(Reindex* r, char* block, int i) { return block + kMdxBlockHeader + i * r->groupLength; }

// The key type and comparison from the compiled key expression.
int BindTag(Reindex* r, DbfTag* tag) {
  int keyLen = expr4key_width(tag->expr);
  if (keyLen < 0) return -1;
  if (keyLen == 0 || keyLen > kMdxMaxKeyLength) EngineFatal(kErrInfo, kMsgReindexWriteKeys);
  char type;
  switch (expr4result_type(tag->expr)) {
    case kExprNumText:
    case kExprNumber: type = 'N'; break;
    case kExprDateText:
    case kExprDate: type = 'D'; break;
    default: type = static_cast<char>(expr4result_type(tag->expr)); break;
  }
  KeyFunctions f = KeyFunctionsFor(type, (tag->header.typeCode & kMdxTypeDescending) != 0);
  tag->compare = f.compare;
  tag->fromText = f.fromText;
  tag->fromDouble = f.fromDouble;
  TagHeaderImage& h = tag->header;
  h.keyType = type;
  h.keyLength = static_cast<uint16_t>(keyLen);
  h.groupLength = static_cast<uint16_t>((keyLen + 4 + 3) / 4 * 4);
  h.keysPerBlock = static_cast<uint16_t>((r->blockSize - 12) / h.groupLength);
  tag->hasKeys = 0;
  if (r->minKeysPerBlock == 0 || h.keysPerBlock < r->minKeysPerBlock) r->minKeysPerBlock = h.keysPerBlock;
  return 0;
}

// Every record's key of every tag (when the tag's filter takes the record)
// into the tag's sorter, in one pass over the table.
int r4reindex_supply_keys(Reindex* r) {
  DbfTable* t = r->table;
  IndexFile* i = r->index;
  FileSeqReader reader;
  file4seq_read_init(&reader, &t->dataFile, d4record_position(t, 1), r->seqBuffer, r->seqSize);
  r->sorters.assign(static_cast<std::size_t>(r->tagCount), Sorter{});
  std::vector<DbfTag*> tags;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    Sorter* so = &r->sorters[tags.size()];
    so->spool.handle = -1;
    tags.push_back(tag);
    if (sort4init(so, r->settings, tag->header.keyLength, 0) != 0) return -1;
    so->compare = tag->compare;
    // Equal keys as the engine keeps them (newest first); a unique tag keeps
    // the lowest record number of a repeated key, which comes first.
    so->newestFirst = tag->header.uniqueWord || r->settings->risingEqualKeys ? 0 : 1;
    if (tag->filter && expr4result_type(tag->filter) != kExprLogical) EngineFatal(kErrResult, kMsgReindexSupplyKeys);
  }
  for (int32_t n = 1; n <= r->recordCount; ++n) {
    if (file4seq_read_all(&reader, t->record, static_cast<int32_t>(t->recordWidth)) != 0) return -1;
    t->recNo = n;
    t->bof = 0;
    t->eof = 0;
    for (std::size_t j = 0; j < tags.size(); ++j) {
      DbfTag* tag = tags[j];
      if (tag->filter) {
        int take = expr4true(tag->filter);
        if (take < 0) return -1;
        if (!take) continue;
        tag->hasKeys = 1;
      }
      char* key;
      int len = expr4key(tag->expr, &key);
      if (len < 0) return -1;
      if (len != tag->header.keyLength) EngineFatal(kErrResult, kMsgReindexSupplyKeys);
      if (sort4put(&r->sorters[j], n, key, nullptr) != 0) return -1;
      ++r->keysSupplied;
    }
  }
  return 0;
}

// The level's buffer as the next block of the file.
int EmitLevel(Reindex* r, int level) {
  r->counter += r->units;
  if (file4seq_write(&r->writer, Level(r, level), r->blockSize) != 0) return -1;
  std::memset(Level(r, level), 0, static_cast<std::size_t>(r->blockSize));
  r->lastWritten = r->counter;
  return 0;
}

// Writes the full leaf and hangs it under its parent, writing full parents
// on the way up.
int EmitLeaf(Reindex* r) {
  char last[kMdxMaxKeyLength];
  char* leaf = Level(r, 0);
  std::memcpy(last, EntryAt(r, leaf, NumKeys(leaf) - 1) + 4, static_cast<std::size_t>(r->keyLength));
  if (EmitLevel(r, 0) < 0) return -1;
  for (int level = 1;; ++level) {
    // The levels were counted for the table's records: more is a broken count.
    if (level >= r->levelCount) EngineFatal(kErrInfo, kMsgReindexWriteKeys);
    char* b = Level(r, level);
    int n = NumKeys(b);
    Put32(EntryAt(r, b, n), static_cast<uint32_t>(r->lastWritten));
    if (n < r->keysPerBlock) {
      std::memcpy(EntryAt(r, b, n) + 4, last, static_cast<std::size_t>(r->keyLength));
      Put32(b, static_cast<uint32_t>(n + 1));
      return 0;
    }
    if (EmitLevel(r, level) < 0) return -1;
  }
}

// The sorted keys into fully packed blocks, bottom-up; the last block
// written is the tag's root.
int r4reindex_write_keys(Reindex* r) {
  DbfTag* tag = r->tag;
  EngineSettings* s = r->settings;
  std::memset(r->levels, 0, static_cast<std::size_t>(r->levelCount) * r->blockSize);
  if (sort4get_init(r->sorter) != 0) return -1;
  file4seq_write_init(&r->writer, &r->index->file, static_cast<int64_t>(r->counter + r->units) * kMdxUnit,
                      r->seqBuffer, r->seqSize);
  if (r->keyLength > kMdxMaxKeyLength) EngineFatal(kErrInfo, kMsgReindexWriteKeys);
  bool unique = tag->header.uniqueWord != 0;
  bool havePrevious = false;
  char previous[kMdxMaxKeyLength];
  auto keyLen = static_cast<uint32_t>(r->keyLength);
  for (;;) {
    int32_t recNo;
    char* key;
    int rc = sort4get(r->sorter, &recNo, &key, nullptr);
    if (rc < 0) return -1;
    if (rc == 1) break;
    if (unique && havePrevious && tag->compare(key, previous, keyLen) == 0) {
      if (tag->duplicateAction == kErrUnique) return EngineError(s, kErrUnique, MSGID(kMsgUniqueRepeated), tag->name);
      if (tag->duplicateAction == kDbfUniqueRefused) return kDbfUniqueRefused;
      continue;
    }
    std::memcpy(previous, key, keyLen);
    havePrevious = true;
    char* leaf = Level(r, 0);
    if (NumKeys(leaf) == r->keysPerBlock && EmitLeaf(r) < 0) return -1;
    int n = NumKeys(leaf);
    char* e = EntryAt(r, leaf, n);
    Put32(e, static_cast<uint32_t>(recNo));
    std::memcpy(e + 4, key, keyLen);
    Put32(leaf, static_cast<uint32_t>(n + 1));
  }
  // The last leaf (an empty one for a tag without keys), then each level
  // that holds keys with the last block written as its rightmost pointer.
  if (EmitLevel(r, 0) < 0) return -1;
  for (int level = 1; level < r->levelCount; ++level) {
    char* b = Level(r, level);
    int n = NumKeys(b);
    if (n == 0) continue;
    Put32(EntryAt(r, b, n), static_cast<uint32_t>(r->lastWritten));
    if (EmitLevel(r, level) < 0) return -1;
  }
  tag->header.root = r->lastWritten;
  return file4seq_write_flush(&r->writer) == 0 ? 0 : -1;
}

// The file header, the tag table and every tag header, written in one pass
// from the file's start; the file ends after the last block written.
int r4reindex_tag_headers_write(Reindex* r) {
  IndexFile* i = r->index;
  int32_t nextBlock = r->counter + r->units;
  char* h = reinterpret_cast<char*>(i->header);
  Put32(h + kMdxHdrNextBlock, static_cast<uint32_t>(nextBlock));
  Put32(h + kMdxHdrFreeChain, 0);
  platform::LocalTime now = platform::LocalNow();
  h[kMdxHdrRebuildDate] = static_cast<char>(now.year - 1900);
  h[kMdxHdrRebuildDate + 1] = static_cast<char>(now.month);
  h[kMdxHdrRebuildDate + 2] = static_cast<char>(now.day);
  i->headerChanged = 1;
  if (IndexStampCount(i) < 0) return -1;

  char area[kMdxFirstTagBlock * kMdxUnit] = {};
  std::memcpy(area, h, kMdxHeaderSize);
  // The boot bytes of a mark of writes without a sync, which the header
  // carries on, stay as they are (a new file has none).
  if (h[kMdxHdrUnsynced] && FileReadDirect(&i->file, kMdxBootOffset, area + kMdxBootOffset, kMdxBootSize) != kMdxBootSize)
    std::memset(area + kMdxBootOffset, 0, kMdxBootSize);
  area[529] = 0x01;
  char* table = area + kMdxTagTableOffset;
  int j = 0;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag), ++j) {
    char* e = table + j * kMdxTagEntrySize;
    int32_t block = r->units * j + kMdxFirstTagBlock;
    Put32(e, static_cast<uint32_t>(block));
    tag->headerPosition = static_cast<int64_t>(block) * kMdxUnit;
    std::memcpy(e + 4, tag->name, std::strlen(tag->name));
    e[15] = 0x10;
    e[19] = 2;
    e[20] = tag->header.keyType;
  }
  LinkTagNames(reinterpret_cast<unsigned char*>(table), j);

  FileSeqWriter& w = r->writer;
  file4seq_write_init(&w, &i->file, 0, r->seqBuffer, r->seqSize);
  if (file4seq_write(&w, area, sizeof area) != 0) return -1;
  if (h[kMdxHdrProduction] == 1 && MarkKeyFields(r->index) < 0) return -1;
  char* block = i->scratch;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    std::memset(block, 0, static_cast<std::size_t>(r->blockSize));
    EncodeTagHeader(tag->header, reinterpret_cast<unsigned char*>(block));
    std::memcpy(block + kMdxKeyExprOffset, tag->expr->source, std::strlen(tag->expr->source));
    if (tag->filter) {
      block[kMdxHasFilterOffset] = 1;
      block[kMdxHasKeysOffset] = static_cast<char>(tag->hasKeys);
      std::memcpy(block + kMdxFilterOffset, tag->filter->source, std::strlen(tag->filter->source));
    }
    if (file4seq_write(&w, block, r->blockSize) != 0) return -1;
  }
  if (file4seq_write_flush(&w) != 0) return -1;
  if (file4len_set(&i->file, static_cast<int64_t>(nextBlock) * kMdxUnit) != 0) return -1;
  // The file is whole again.
  const char whole = 0;
  if (file4write(&i->file, kMdxHdrChanging, &whole, 1) != 0) return -1;
  i->header[kMdxHdrChanging] = 0;
  i->markedHere = 0;
  // What this station keeps of the file is what it now holds.
  i->headerChanged = 0;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    tag->hasKeysWritten = tag->hasKeys;
    tag->changed = 0;
    tag->rootChanged = 0;
  }
  return 0;
}

int Rebuild(IndexFile* i) {
  EngineSettings* s = i->settings;
  Reindex r{};
  r.index = i;
  r.table = i->table;
  r.settings = s;
  r.blockSize = i->blockSize;
  r.units = i->units;
  r.seqSize = std::max(s->seqBufferSize, 1024) / 1024 * 1024;
  r.seqBuffer = static_cast<char*>(EngineAlloc(s, static_cast<uint32_t>(r.seqSize)));
  if (!r.seqBuffer) return EngineError(s, kErrMemory);
  // Blocks of the old tree are written over from here on: a station that
  // dies before the headers are all written leaves the change mark, and the
  // next station to hold the lock builds the file again.
  if (IndexMarkChanging(i) < 0) return -1;
  // The tag headers are written anew: what the last look read of them goes.
  i->lookValid = 0;

  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag)) {
    TagDropBlocks(tag, false);
    if (BindTag(&r, tag) < 0) return -1;
    ++r.tagCount;
  }
  r.counter = r.units * (r.tagCount - 1) + kMdxFirstTagBlock;
  r.recordCount = d4reccount(r.table);
  if (r.recordCount < 0) return -1;
  r.levelCount = 2;
  if (r.minKeysPerBlock > 0)
    for (int32_t n = r.recordCount / r.minKeysPerBlock; n > 0; n /= r.minKeysPerBlock) ++r.levelCount;
  r.levels = static_cast<char*>(EngineAlloc(s, static_cast<uint32_t>(r.levelCount * r.blockSize)));
  if (!r.levels) return EngineError(s, kErrMemory);

  if (r4reindex_supply_keys(&r) != 0) return -1;
  std::size_t j = 0;
  for (DbfTag* tag = FirstTag(i); tag; tag = NextTag(i, tag), ++j) {
    r.tag = tag;
    r.sorter = &r.sorters[j];
    r.keyLength = tag->header.keyLength;
    r.groupLength = tag->header.groupLength;
    r.keysPerBlock = tag->header.keysPerBlock;
    tag->header.version = static_cast<uint8_t>(tag->header.version + 1);
    int rc = r4reindex_write_keys(&r);
    if (rc != 0) return rc;
  }
  return r4reindex_tag_headers_write(&r);
}

}  // namespace

int i4reindex(IndexFile* i) {
  if (!i || !i->settings) EngineFatal(kErrParameter, kMsgI4Reindex);
  EngineSettings* s = i->settings;
  if (s->errorCode < 0) return -1;
  s->accessMask |= kAccessRebuild;
  // The cache's memory is better spent on the sorter meanwhile.  It runs
  // again afterwards also when the rebuild failed, as the settings ask.
  bool cacheWasOn = s->cache.started != 0;
  if (cacheWasOn) d4opt_suspend(s);
  int rc = i4lock(i);
  if (rc == 0) rc = Rebuild(i);
  if (cacheWasOn) d4opt_start(s);
  return rc;
}

int d4reindex(DbfTable* t) {
  if (!t || !t->settings) EngineFatal(kErrParameter, kMsgD4Reindex);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  int rc = d4lock_all(t);
  if (rc != 0) return rc;
  bool cacheWasOn = s->cache.started != 0;
  if (cacheWasOn) d4opt_suspend(s);
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    if (i4reindex(i) != 0) {
      rc = -1;
      break;
    }
  if (cacheWasOn) d4opt_start(s);
  return rc;
}

int IndexRepairAbandoned(IndexFile* i, bool powerCut) {
  if (!i || !i->settings) EngineFatal(kErrParameter, kMsgI4Reindex);
  EngineSettings* s = i->settings;
  if (s->errorCode < 0) return -1;
  const char* name = i->file.name ? i->file.name : "";
  ErrLogMessage(kLogFormat | kLogFlush, kLcIndexRepaired, MSGID(powerCut ? kMsgIndexPowerCutLog : kMsgIndexRepairLog),
                name);
  std::string format = RcQStr(kMsgIndexRepairing);
  char text[400];
  std::snprintf(text, sizeof text, format.c_str(), name);
  UiHooks* ui = EnvUiHooks();
  if (ui->lockWaitOpen) ui->lockWaitOpen(text);
  int rc;
  {
    KeptRecord kept(i->table);
    rc = i4reindex(i);
  }
  if (ui->lockWaitClose) ui->lockWaitClose();
  return rc;
}
