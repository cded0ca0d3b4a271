#include "env/program/memory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "env/dbf/dbf_error.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"

namespace {

// Layout of a guarded block (also of every pool unit):
//   [32-bit total length][12 guard bytes][caller's n bytes][10 guard bytes]
// The head is 16 bytes so that the caller's area keeps the heap's 16-byte
// alignment; the length comes first so that a write just before the caller's
// area hits guard bytes before it can spoil the length.
constexpr unsigned char kGuard = 0x55;
constexpr std::size_t kLengthBytes = 4;
constexpr std::size_t kHeadGuard = 12;
constexpr std::size_t kHead = kLengthBytes + kHeadGuard;
constexpr std::size_t kTailGuard = 10;
constexpr std::size_t kOverhead = kHead + kTailGuard;
constexpr std::size_t kAlign = 16;
// A request whose total length would not fit the 32-bit length word.
constexpr std::size_t kMaxRequest = 0xFFFFFFFFu - kOverhead - kAlign;

// A pool block starts with the link to the pool's next block, padded so that
// the units after it stay aligned.
constexpr std::size_t kBlockLink = 16;

constexpr int kTableStep = 100;
constexpr int kTableLimit = 10000;

constexpr int kRecordsPerBlock = 10;

// Messages of the fatal path (operation names where the table has one).
enum : unsigned {
  kMsgGuardDamaged = 50420,
  kMsgTableFull = 50421,
  kMsgNotAllocated = 50422,
  kMsgMem4alloc = 50424,
  kMsgMem4create = 50425,
  kMsgMem4free = 50426,
  kMsgZeroSize = 50427,
  kMsgWriteError = 50033,
  kMsgNoPath = 50034,
  kMsgNoHandle = 50035,
};

// The live-block table: caller areas of all live blocks and units, in the
// order they were taken.  Searched from the end, since blocks are usually
// released soon after they were taken.
struct LiveTable {
  void** entries = nullptr;
  int count = 0;
  int capacity = 0;
};
LiveTable g_live;

// Pool records come from blocks of ten records.
struct PoolRecordBlock {
  PoolRecordBlock* next;
  MemoryPool records[kRecordsPerBlock];
};

MemoryPool* g_pools = nullptr;          // pools in use
MemoryPool* g_spare = nullptr;          // spare pool records
PoolRecordBlock* g_recordBlocks = nullptr;

int g_arcEndFlag = 0;

// Zeroing a block that is about to go back to the heap is a dead store to
// the compiler; calling memset through a volatile pointer keeps it.
void* (*volatile g_wipe)(void*, int, std::size_t) = std::memset;

unsigned char* HeadOf(void* caller) { return static_cast<unsigned char*>(caller) - kHead; }
void* CallerOf(unsigned char* head) { return head + kHead; }

std::uint32_t LengthOf(const unsigned char* head) {
  std::uint32_t len;
  std::memcpy(&len, head, sizeof len);
  return len;
}

// Writes the length and both guards around a caller area of n bytes.
void WriteGuards(unsigned char* head, std::size_t n) {
  std::uint32_t len = static_cast<std::uint32_t>(n + kOverhead);
  std::memcpy(head, &len, sizeof len);
  std::memset(head + kLengthBytes, kGuard, kHeadGuard);
  std::memset(head + kHead + n, kGuard, kTailGuard);
}

bool GuardIntact(const unsigned char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != kGuard) return false;
  return true;
}

// Checks both guards of a block.  `expected` is the total length the block
// must have (0 when only the block itself knows it).
void CheckGuards(const unsigned char* head, std::size_t expected) {
  if (!GuardIntact(head + kLengthBytes, kHeadGuard)) EngineFatal(-950, kMsgGuardDamaged);
  std::uint32_t len = LengthOf(head);
  if (len < kOverhead || (expected && len != expected)) EngineFatal(-950, kMsgGuardDamaged);
  if (!GuardIntact(head + len - kTailGuard, kTailGuard)) EngineFatal(-950, kMsgGuardDamaged);
}

void Register(void* caller) {
  if (g_live.count == g_live.capacity) {
    int grown = g_live.capacity + kTableStep;
    if (grown > kTableLimit) EngineFatal(-950, kMsgTableFull);
    void* p = std::realloc(g_live.entries, sizeof(void*) * static_cast<std::size_t>(grown));
    if (!p) EngineFatal(-920, kMsgTableFull);
    g_live.entries = static_cast<void**>(p);
    g_live.capacity = grown;
  }
  g_live.entries[g_live.count++] = caller;
}

void Unregister(void* caller) {
  for (int i = g_live.count - 1; i >= 0; --i) {
    if (g_live.entries[i] != caller) continue;
    std::memmove(g_live.entries + i, g_live.entries + i + 1,
                 sizeof(void*) * static_cast<std::size_t>(g_live.count - i - 1));
    --g_live.count;
    return;
  }
  EngineFatal(-950, kMsgNotAllocated);
}

// Drops the entries of units that lie in [begin, end) (a pool block that
// is being released with units still taken from it).
void ForgetRange(const unsigned char* begin, const unsigned char* end) {
  int kept = 0;
  for (int i = 0; i < g_live.count; ++i) {
    auto* p = static_cast<const unsigned char*>(g_live.entries[i]);
    if (p >= begin && p < end) continue;
    g_live.entries[kept++] = g_live.entries[i];
  }
  g_live.count = kept;
}

// The allocation behind u4alloc and take_mem: no check of the size.
void* AllocGuarded(std::size_t n) {
  if (n > kMaxRequest) return nullptr;
  auto* head = static_cast<unsigned char*>(std::malloc(n + kOverhead));
  if (!head) return nullptr;
  WriteGuards(head, n);
  void* caller = CallerOf(head);
  Register(caller);
  std::memset(caller, 0, n);
  return caller;
}

std::size_t UnitBytes(std::size_t callerSize) {
  return (callerSize + kOverhead + kAlign - 1) / kAlign * kAlign;
}

// Releases every block of a pool, with the entries of units still taken.
void ReleasePoolBlocks(MemoryPool* pool) {
  void* block = pool->blocks;
  while (block) {
    void* next;
    std::memcpy(&next, block, sizeof next);
    auto* begin = static_cast<unsigned char*>(block);
    ForgetRange(begin + kBlockLink, begin + LengthOf(HeadOf(block)) - kOverhead);
    u4free(block);
    block = next;
  }
  pool->blocks = nullptr;
  pool->freeUnits = nullptr;
}

void Unlink(MemoryPool* pool) {
  for (MemoryPool** p = &g_pools; *p; p = &(*p)->next)
    if (*p == pool) {
      *p = pool->next;
      return;
    }
}

void SetError(EngineSettings* settings, int code) {
  if (settings) settings->errorCode = code;
}

}  // namespace

// ---------------------------------------------------------------- blocks

void* take_mem(std::size_t size) { return AllocGuarded(size); }

void free_mem(void** blockPointer) {
  if (!blockPointer || !*blockPointer) return;
  u4free(*blockPointer);
  *blockPointer = nullptr;
}

void* u4alloc(std::size_t size) {
  if (size == 0) EngineFatal(-930, kMsgZeroSize);
  return AllocGuarded(size);
}

void u4free(void* block) {
  if (!block) return;
  Unregister(block);
  unsigned char* head = HeadOf(block);
  CheckGuards(head, 0);
  g_wipe(head, 0, LengthOf(head));
  std::free(head);
}

// ---------------------------------------------------------------- pools

void mem4reset() {
  for (MemoryPool* pool = g_pools; pool; pool = pool->next) ReleasePoolBlocks(pool);
  g_pools = nullptr;
  g_spare = nullptr;
  while (g_recordBlocks) {
    PoolRecordBlock* next = g_recordBlocks->next;
    u4free(g_recordBlocks);
    g_recordBlocks = next;
  }
  // Blocks of take_mem and u4alloc keep their entries: their owners may
  // release them after the reset.  The table itself goes when it is empty.
  if (g_live.count == 0) {
    std::free(g_live.entries);
    g_live = LiveTable{};
  }
}

MemoryPool* mem4create(EngineSettings* settings, int startUnits, std::size_t unitSize, int expandUnits,
                       int privatePool) {
  if (startUnits < 0 || expandUnits < 0) EngineFatal(-930, kMsgMem4create);
  if (settings && settings->errorCode < 0) return nullptr;
  if (!privatePool) {
    for (MemoryPool* pool = g_pools; pool; pool = pool->next) {
      if (pool->users <= 0 || pool->callerSize != unitSize) continue;
      if (startUnits > pool->startUnits) pool->startUnits = startUnits;
      if (expandUnits > pool->expandUnits) pool->expandUnits = expandUnits;
      ++pool->users;
      return pool;
    }
  }
  if (unitSize > kMaxRequest) {
    SetError(settings, -920);
    return nullptr;
  }
  if (!g_spare) {
    auto* block = static_cast<PoolRecordBlock*>(u4alloc(sizeof(PoolRecordBlock)));
    if (!block) {
      SetError(settings, -920);
      return nullptr;
    }
    block->next = g_recordBlocks;
    g_recordBlocks = block;
    for (int i = kRecordsPerBlock - 1; i >= 0; --i) {
      block->records[i].next = g_spare;
      g_spare = &block->records[i];
    }
  }
  MemoryPool* pool = g_spare;
  g_spare = pool->next;
  *pool = MemoryPool{};
  pool->settings = settings;
  pool->startUnits = startUnits;
  pool->callerSize = unitSize;
  pool->unitSize = UnitBytes(unitSize);
  pool->expandUnits = expandUnits;
  pool->users = privatePool ? -1 : 1;
  pool->next = g_pools;
  g_pools = pool;
  return pool;
}

void* mem4alloc(MemoryPool* pool) {
  if (!pool) EngineFatal(-930, kMsgMem4alloc);
  if (!pool->freeUnits) {
    int units = pool->blocks ? pool->expandUnits : pool->startUnits;
    if (units <= 0) return nullptr;
    if (static_cast<std::size_t>(units) > (kMaxRequest - kBlockLink) / pool->unitSize) return nullptr;
    auto* block = static_cast<unsigned char*>(u4alloc(kBlockLink + pool->unitSize * units));
    if (!block) return nullptr;
    std::memcpy(block, &pool->blocks, sizeof(void*));
    pool->blocks = block;
    // Thread the units so that they are handed out in address order.
    for (int i = units - 1; i >= 0; --i) {
      unsigned char* unit = block + kBlockLink + pool->unitSize * static_cast<std::size_t>(i);
      std::memcpy(unit, &pool->freeUnits, sizeof(void*));
      pool->freeUnits = unit;
    }
  }
  auto* head = static_cast<unsigned char*>(pool->freeUnits);
  std::memcpy(&pool->freeUnits, head, sizeof(void*));
  WriteGuards(head, pool->callerSize);
  ++pool->unitsInUse;
  void* caller = CallerOf(head);
  Register(caller);
  std::memset(caller, 0, pool->callerSize);
  return caller;
}

void mem4free(MemoryPool* pool, void* unit) {
  if (!pool || !unit) return;
  if (--pool->unitsInUse < 0) EngineFatal(-950, kMsgMem4free);
  Unregister(unit);
  unsigned char* head = HeadOf(unit);
  CheckGuards(head, pool->callerSize + kOverhead);
  std::memcpy(head, &pool->freeUnits, sizeof(void*));
  pool->freeUnits = head;
}

void* mem4alloc_checked(MemoryPool* pool, EngineSettings* settings) {
  EngineSettings* s = settings ? settings : pool ? pool->settings : nullptr;
  if (s && s->errorCode < 0) return nullptr;
  void* unit = mem4alloc(pool);
  if (!unit) SetError(s, -920);
  return unit;
}

void* mem4create_alloc(EngineSettings* settings, MemoryPool** poolVariable, int startUnits,
                       std::size_t unitSize, int expandUnits, int privatePool) {
  if (!*poolVariable) {
    *poolVariable = mem4create(settings, startUnits, unitSize, expandUnits, privatePool);
    if (!*poolVariable) return nullptr;
  }
  return mem4alloc_checked(*poolVariable, settings);
}

void mem4release(MemoryPool* pool) {
  if (!pool) return;
  if (--pool->users > 0) return;
  ReleasePoolBlocks(pool);
  Unlink(pool);
  *pool = MemoryPool{};
  pool->next = g_spare;
  g_spare = pool;
}

// ------------------------------------------------- checked file operations

int WriteChecked(std::FILE* file, const void* data, int count) {
  if (count <= 0) return 0;
  if (!file) {
    EnvAlarm(MSGID(kMsgWriteError));
    return -1;
  }
  errno = 0;
  std::size_t written = std::fwrite(data, 1, static_cast<std::size_t>(count), file);
  if (written > 0) return static_cast<int>(written);
  int err = errno;
  std::clearerr(file);
  if (err == ENOSPC) return 0;
  EnvAlarm(MSGID(kMsgWriteError));
  return -1;
}

std::FILE* CreateFileChecked(const char* path) {
  errno = 0;
  std::FILE* f = path ? std::fopen(path, "w+b") : nullptr;
  if (f) {
    std::setvbuf(f, nullptr, _IONBF, 0);
    return f;
  }
  int err = path ? errno : ENOENT;
  if (err == ENOENT || err == ENOTDIR)
    EnvAlarm(MSGID(kMsgNoPath));
  else if (err == EMFILE || err == ENFILE)
    EnvAlarm(MSGID(kMsgNoHandle));
  else
    EnvAlarm(MSGID(kMsgWriteError));
  return nullptr;
}

int ArcSetEndFlag() {
  g_arcEndFlag = 1;
  return 1;
}
int ArcEndFlag() { return g_arcEndFlag; }
void ArcClearEndFlag() { g_arcEndFlag = 0; }
