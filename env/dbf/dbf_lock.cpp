#include "env/dbf/dbf_lock.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_error.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/dbf_reindex.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/memory.h"
#include "env/program/ui_hooks.h"
#include "env/text/msgtab.h"
#include "platform/clock.h"
#include "platform/dbf_io.h"

namespace {

void NeedTable(const DbfTable* t, unsigned op) {
  if (!t || !t->settings) EngineFatal(kErrParameter, op);
}

IndexFile* FirstIndex(DbfTable* t) { return static_cast<IndexFile*>(l4first(&t->indexFiles)); }
IndexFile* NextIndex(DbfTable* t, IndexFile* i) { return static_cast<IndexFile*>(l4next(&t->indexFiles, i)); }

// A held lock is asked for again after a short pause that grows to a few
// milliseconds, so that a release is seen at once; the screen keeps its
// windows responsive meanwhile when it has filled the hook in.
// The pause never runs past the deadline (-1: none).
constexpr int64_t kFirstPauseMs = 1, kLongestPauseMs = 8;
void Pause(int64_t* ms, int64_t deadline) {
  int64_t now = platform::MonotonicMs();
  int64_t length = deadline < 0 ? *ms : std::clamp<int64_t>(deadline - now, 0, *ms);
  if (auto wait = EnvUiHooks()->idleWait)
    wait(static_cast<int>(length));
  else
    platform::SleepMs(length);
  *ms = std::min(*ms * 2, kLongestPauseMs);
}

// Whether the system is asked at all: exclusive and read-only files are
// never locked.
bool Lockable(const File* f) { return !f->isExclusive && !f->isReadOnly && f->handle >= 0; }

// A station waiting for a range holds a waiting byte of it (beyond every
// range of the file format) while it waits: it is the station next in
// line.  A station that finds it held leaves the range to that waiter and
// waits in turn, so that one locking the same range again and again hands
// it over instead of taking it back at once.  The line has places: the
// first at 2^32 + the range's offset; the next ones (at 3 x 2^32 + 4 x the
// offset + the place) are taken past a waiter that does not run, so that
// the stations that run hand the range over among them meanwhile.
constexpr int kLinePlaces = 4;
uint64_t WaitingByte(uint32_t offset, int place) {
  if (place == 0) return (uint64_t{1} << 32) + offset;
  return (uint64_t{3} << 32) + uint64_t{offset} * kLinePlaces + static_cast<uint64_t>(place);
}

// A station in a place of the line shows that it runs by a beat: a count
// it moves on at every pass of its wait (every kBeatMs at least) and shows
// in the bits of eight bytes it holds (at 2^40 + 8 x (4 x the range's
// offset + the place)).  A stopped station's beat stands still; a count of
// 0 is a waiter that shows none.  A beat that stood still for kStillMs is a
// station that does not run (stopped, or given no processor for that long):
// its place is passed while the beat stays.
constexpr int kBeatBits = 8;
constexpr int64_t kBeatMs = 50, kStillMs = 100;
uint64_t BeatByte(uint32_t offset, int place, int bit) {
  return (uint64_t{1} << 40) + (uint64_t{offset} * kLinePlaces + static_cast<uint64_t>(place)) * kBeatBits +
         static_cast<uint64_t>(bit);
}

// The beat of the station in the place, as the other stations hold it.
unsigned ReadBeat(const File* f, uint32_t offset, int place) {
  unsigned beat = 0;
  for (int bit = 0; bit < kBeatBits; ++bit)
    if (platform::DbfRangeHeldElsewhere(f->handle, BeatByte(offset, place, bit), 1)) beat |= 1u << bit;
  return beat;
}

// Shows the beat `now` instead of `was` (0: none): the bytes of the new
// count are taken before those of the old one are let go.
void ShowBeat(const File* f, uint32_t offset, int place, unsigned was, unsigned now) {
  for (int bit = 0; bit < kBeatBits; ++bit)
    if ((now & ~was) >> bit & 1u) platform::DbfLockRange(f->handle, BeatByte(offset, place, bit), 1);
  for (int bit = 0; bit < kBeatBits; ++bit)
    if ((was & ~now) >> bit & 1u) platform::DbfUnlockRange(f->handle, BeatByte(offset, place, bit), 1);
}

// The next count of a beat: 1..255, never 0; a new waiter starts from the
// clock, so that it seldom shows the count of the one before it.
unsigned NextBeat(unsigned beat) {
  if (beat == 0) beat = static_cast<unsigned>(platform::MonotonicMs() * 37u);
  beat = (beat + 1) & 0xFFu;
  return beat == 0 ? 1 : beat;
}

// What this station last saw of the station in a place of the line for a
// range: its beat, since when it shows it, and whether the waiter does not
// run (the beat stood still for kStillMs, or through a whole pass-over).
// The engine runs in one thread.
struct WaiterSeen {
  const File* file;
  int handle;
  uint32_t offset;
  int place;
  unsigned beat;
  int64_t sinceMs;
  bool stopped;
};
WaiterSeen g_waitersSeen[16];
int g_nextWaiterSeen = 0;

// The record of the waiter in the place with its beat as shown now: a
// beat that moved on is a waiter that ran since (or another waiter), not
// stopped.
WaiterSeen& LookAtWaiter(const File* f, uint32_t offset, int place) {
  WaiterSeen* seen = nullptr;
  for (WaiterSeen& w : g_waitersSeen)
    if (w.file == f && w.handle == f->handle && w.offset == offset && w.place == place) seen = &w;
  if (!seen) {
    seen = &g_waitersSeen[g_nextWaiterSeen];
    g_nextWaiterSeen = (g_nextWaiterSeen + 1) % static_cast<int>(std::size(g_waitersSeen));
    *seen = {f, f->handle, offset, place, 0, 0, false};
  }
  unsigned shown = ReadBeat(f, offset, place);
  int64_t now = platform::MonotonicMs();
  if (shown != seen->beat) {
    seen->beat = shown;
    seen->sinceMs = now;
    seen->stopped = false;
  } else if (shown != 0 && now - seen->sinceMs >= kStillMs) {
    seen->stopped = true;
  }
  return *seen;
}

// The place of the line this station goes to: the first one not held by a
// waiter that does not run; kLinePlaces when every place is.
int PlaceInLine(const File* f, uint32_t offset) {
  int place = 0;
  while (place < kLinePlaces && platform::DbfRangeHeldElsewhere(f->handle, WaitingByte(offset, place), 1) &&
         LookAtWaiter(f, offset, place).stopped)
    ++place;
  return place;
}

// 0 for a lock granted (or a request the system takes for invalid, a range
// it cannot lock at all: the engine goes on as if it were granted), 50 for
// one held elsewhere, or the error.
int Answered(File* f, platform::DbfLockAnswer answer) {
  switch (answer) {
    case platform::DbfLockAnswer::Granted:
    case platform::DbfLockAnswer::Invalid: return 0;
    case platform::DbfLockAnswer::Failed: return EngineFileError(f->settings, kErrLock, f->name);
    case platform::DbfLockAnswer::Held: break;
  }
  return kDbfLocked;
}

int AskRange(File* f, uint32_t offset, uint32_t length) {
  return Answered(f, platform::DbfLockRange(f->handle, offset, length));
}

// A wait in the system for the range lasts kBeatMs at most before the
// deadline is looked at, the beat moves on and the screen gets its turn (a
// release ends it at once).  A station behind the one next in line looks
// this often whether the range lies free while that one keeps waiting
// (stopped, or not running): found free at every look for kPassOverMs (a
// waiter that shows no beat), or the waiter's beat still for kStillMs, the
// range is taken past it.  A live station woken by the release takes the
// range well within that time even on a loaded machine (it needs a
// processor, not a deadline), so it keeps its turn; the one passed over
// keeps its place next in line, so that it waits behind the stations that
// passed it only, not behind every other station's turn.
constexpr int64_t kPassOverLookMs = 2;
constexpr int64_t kPassOverMs = 100;

// Takes a range within the time of the given number of attempts one second
// apart (0 counts as 1, -1 without limit): 0, 50 or -50.  A station that
// has to wait takes a waiting byte of the range, then the range, each by a
// wait in the system, which grants it the moment its holder lets it go;
// under the tests' virtual clock it asks again after short pauses instead.
int LockRange(File* f, uint32_t offset, uint32_t length, int32_t attempts) {
  if (!Lockable(f)) return 0;
  if (attempts == 0) attempts = 1;
  int place = attempts == 1 ? 0 : PlaceInLine(f, offset);
  bool waiterAhead =
      place < kLinePlaces && attempts != 1 && platform::DbfRangeHeldElsewhere(f->handle, WaitingByte(offset, place), 1);
  if (!waiterAhead) {
    int rc = AskRange(f, offset, length);
    if (rc != kDbfLocked || attempts == 1) return rc;
  }
  int64_t deadline = attempts < 0 ? -1 : platform::MonotonicMs() + int64_t{attempts - 1} * 1000;
  bool blocking = !platform::VirtualClockOn();
  bool waiting = false;  // this station holds the waiting byte of the place
  unsigned beat = 0;     // the beat this station shows while it waits there
  int64_t freeSince = -1;  // the first of the looks in a row that found the range free while another waiter was ahead
  unsigned beatAhead = 0;  // the beat the waiter ahead showed meanwhile
  int64_t pause = kFirstPauseMs;
  int rc = kDbfLocked;
  auto sliceFrom = [&](int64_t now, int64_t most) {
    return static_cast<int>(deadline < 0 ? most : std::clamp<int64_t>(deadline - now, 1, most));
  };
  for (;;) {
    int64_t now = platform::MonotonicMs();
    if (!waiting) {
      int was = place;
      place = PlaceInLine(f, offset);
      if (place != was) freeSince = -1;
      if (place == kLinePlaces) {
        // Every place is held by a station that does not run: the range is
        // taken past them whenever it is free.
        rc = platform::DbfRangeHeldElsewhere(f->handle, offset, length) ? kDbfLocked : AskRange(f, offset, length);
        if (rc != kDbfLocked) break;
        if (blocking) platform::SleepMs(kPassOverLookMs);
      } else {
        uint64_t byte = WaitingByte(offset, place);
        waiting = (blocking ? platform::DbfLockRangeWait(f->handle, byte, 1, sliceFrom(now, kPassOverLookMs))
                            : platform::DbfLockRange(f->handle, byte, 1)) == platform::DbfLockAnswer::Granted;
      }
      now = platform::MonotonicMs();
    }
    if (waiting) {
      // In the line: the beat moves on at every pass of the wait.
      unsigned next = NextBeat(beat);
      ShowBeat(f, offset, place, beat, next);
      beat = next;
      freeSince = -1;
      rc = blocking ? Answered(f, platform::DbfLockRangeWait(f->handle, offset, length, sliceFrom(now, kBeatMs)))
                    : AskRange(f, offset, length);
      if (rc != kDbfLocked) break;
    } else if (place == kLinePlaces || platform::DbfRangeHeldElsewhere(f->handle, offset, length)) {
      freeSince = -1;
    } else {
      // A waiter ahead whose beat moved on ran meanwhile (or another one
      // stands there): it gets a whole pass-over's time again.
      WaiterSeen& ahead = LookAtWaiter(f, offset, place);
      if (freeSince >= 0 && ahead.beat != beatAhead) freeSince = -1;
      beatAhead = ahead.beat;
      if (freeSince < 0) {
        freeSince = now;
      } else if (now - freeSince >= kPassOverMs) {
        // The station next in line leaves the range free: passed over.  A
        // beat that stood still meanwhile is a station that does not run:
        // its place is passed from now on while its beat stays.
        rc = AskRange(f, offset, length);
        ahead.stopped = ahead.beat != 0;
        if (rc != kDbfLocked) break;
        freeSince = -1;
      }
    }
    if (deadline >= 0 && platform::MonotonicMs() >= deadline) break;
    if (!blocking) {
      Pause(&pause, deadline);
    } else if (auto wait = EnvUiHooks()->idleWait) {
      wait(0);
    }
  }
  if (waiting) {
    ShowBeat(f, offset, place, beat, 0);
    platform::DbfUnlockRange(f->handle, WaitingByte(offset, place), 1);
  }
  return rc;
}

// Releases a range.  A lock must not outlive the engine's wish to release
// it, so this runs also while errorCode is negative.
int UnlockRange(File* f, uint32_t offset, uint32_t length) {
  if (!Lockable(f)) return 0;
  if (platform::DbfUnlockRange(f->handle, offset, length) == platform::DbfLockAnswer::Failed) {
    // The error window keeps an earlier error's code in place.
    int32_t earlier = f->settings->errorCode;
    EngineFileError(f->settings, kErrUnlock, f->name);
    if (earlier < 0) f->settings->errorCode = earlier;
    return kErrUnlock;
  }
  return 0;
}

bool HoldsRecord(const DbfTable* t, int32_t n) {
  for (int32_t i = 0; i < t->lockCount; ++i)
    if (t->locks[i] == n) return true;
  return false;
}

// Passes of a lock that is retried as a whole: the first one, then more
// for lockAttempts seconds (-1 without limit), a short pause apart.
struct Passes {
  int64_t deadline;
  int64_t pause = kFirstPauseMs;
  explicit Passes(const EngineSettings* s)
      : deadline(s->lockAttempts < 0 ? -1 : platform::MonotonicMs() + int64_t{s->lockAttempts} * 1000) {}
  // True when another pass may follow (after the pause).
  bool Another() {
    if (deadline >= 0 && platform::MonotonicMs() >= deadline) return false;
    Pause(&pause, deadline);
    return true;
  }
};

// The wait window of set_lock, through the screen's hooks.
void WaitWindowOpen() {
  if (auto open = EnvUiHooks()->lockWaitOpen) open(RcQStr(kMsgLockWait));
}
void WaitWindowClose() {
  if (auto close = EnvUiHooks()->lockWaitClose) close();
}
int WaitingKey() {
  auto key = EnvUiHooks()->lockWaitKey;
  return key ? key() : 27;
}

}  // namespace

// ------------------------------------------------------------------ byte ranges

int file4lock(File* f, uint32_t offset, uint32_t length) {
  if (!f || !f->settings) EngineFatal(kErrParameter, kMsgFile4Lock);
  if (f->settings->errorCode < 0) return -1;
  return LockRange(f, offset, length, f->settings->lockAttempts);
}

int file4unlock(File* f, uint32_t offset, uint32_t length) {
  if (!f || !f->settings) EngineFatal(kErrParameter, kMsgFile4Unlock);
  return UnlockRange(f, offset, length);
}

// ------------------------------------------------------------------ tests

int d4lock_test(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4LockTest);
  return t->dataFile.isExclusive || t->fileLocked || HoldsRecord(t, n) ? 1 : 0;
}

int d4lock_test_append(DbfTable* t) {
  NeedTable(t, kMsgD4LockTest);
  return t->dataFile.isExclusive || t->fileLocked || t->appendLocked ? 1 : 0;
}

int d4lock_test_file(DbfTable* t) {
  NeedTable(t, kMsgD4LockTest);
  return t->dataFile.isExclusive || t->fileLocked ? 1 : 0;
}

int d4lock_test_index(DbfTable* t) {
  NeedTable(t, kMsgD4LockTest);
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    if (!i->file.isExclusive && !i->locked) return 0;
  return 1;
}

// ------------------------------------------------------------------ locks

int d4lock(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgD4Lock);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (n < 1) EngineFatal(kErrParameter, kMsgD4Lock);
  if (d4lock_test(t, n)) return 0;
  if (d4unlock_index(t) < 0 || d4unlock_records(t) < 0) return -1;
  File* f = &t->dataFile;
  int rc = LockRange(f, kLockControlOffset, 1, s->lockAttempts);
  if (rc != 0) return rc;
  rc = LockRange(f, LockRecordOffset(n), 1, s->lockAttempts);
  int released = UnlockRange(f, kLockControlOffset, 1);
  if (rc == 0 && released != 0) {
    UnlockRange(f, LockRecordOffset(n), 1);
    rc = released;
  }
  if (rc != 0) return rc;
  t->locks[0] = n;
  t->lockCount = 1;
  return 0;
}

int d4lock_group(DbfTable* t, const int32_t* recNos, int count) {
  NeedTable(t, kMsgD4LockGroup);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (count < 0 || (count > 0 && !recNos)) EngineFatal(kErrParameter, kMsgD4LockGroup);
  for (int k = 0; k < count; ++k)
    if (recNos[k] < 1) EngineFatal(kErrParameter, kMsgD4LockGroup);
  if (d4lock_test_file(t)) return 0;
  if (d4unlock(t) < 0) return -1;
  if (count > t->lockCapacity) {
    auto* grown = static_cast<int32_t*>(EngineAlloc(s, static_cast<uint32_t>(sizeof(int32_t) * count)));
    if (t->locks != &t->lockSlot) u4free(t->locks);
    t->locks = &t->lockSlot;
    t->lockCapacity = 1;
    if (!grown) return EngineError(s, kErrMemory);
    t->locks = grown;
    t->lockCapacity = count;
  }
  File* f = &t->dataFile;
  Passes passes(s);
  bool control = false;
  for (;;) {
    int rc = 0;
    if (!control) {
      rc = LockRange(f, kLockControlOffset, 1, 1);
      control = rc == 0;
    }
    if (control) {
      for (int k = 0; k < count && rc == 0; ++k) {
        rc = LockRange(f, LockRecordOffset(recNos[k]), 1, 1);
        if (rc == 0) t->locks[t->lockCount++] = recNos[k];
      }
      if (rc == 0) return UnlockRange(f, kLockControlOffset, 1);
      if (d4unlock_records(t) < 0) rc = -1;
    }
    if (rc != kDbfLocked || !passes.Another()) {
      if (control) UnlockRange(f, kLockControlOffset, 1);
      return rc;
    }
  }
}

int d4lock_append(DbfTable* t) {
  NeedTable(t, kMsgD4LockAppend);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (d4lock_test_append(t)) return 0;
  if (d4unlock_records(t) < 0) return -1;
  int rc = LockRange(&t->dataFile, kLockAppendOffset, 1, s->lockAttempts);
  if (rc != 0) return rc;
  t->appendLocked = 1;
  return 0;
}

int d4lock_file(DbfTable* t) {
  NeedTable(t, kMsgD4LockFile);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (d4lock_test_file(t)) return 0;
  // The whole-file range covers every record and the append byte: what the
  // table held of them goes first, so that no narrower lock hides inside it.
  if (d4unlock(t) < 0) return -1;
  int rc = LockRange(&t->dataFile, kLockFileOffset, kLockFileLength, s->lockAttempts);
  if (rc != 0) return rc;
  t->fileLocked = 1;
  if (file4refresh(&t->dataFile) < 0) {
    d4unlock_file(t);
    return -1;
  }
  return 0;
}

int i4lock(IndexFile* i) {
  if (!i || !i->settings) EngineFatal(kErrParameter, kMsgI4Lock);
  EngineSettings* s = i->settings;
  if (s->errorCode < 0) return -1;
  // Taking it again would drop changes made under the lock held.
  if (i->locked) return 0;
  int rc = LockRange(&i->file, kLockIndexOffset, 1, s->lockAttempts);
  if (rc != 0) return rc;
  // What this station knew of the file may be stale: the header and tag
  // versions come from the disk again (the length when it is asked for),
  // and the look at them keeps the cached blocks only when nobody else
  // changed the file meanwhile.
  bool shared = !i->file.isExclusive && !i->file.isReadOnly;
  if (shared) i->file.cachedLength = -1;
  if (IndexLook(i, 1, true) < 0) {
    UnlockRange(&i->file, kLockIndexOffset, 1);
    return -1;
  }
  i->locked = 1;
  // Nobody else writes the file while the lock is held: the length the
  // cache learns (at the first question) is the file's.
  if (shared) i->file.lengthHeld = 1;
  // A change mark seen under the lock was left by a station that died half
  // way through its change: the index is rebuilt before it is changed again.
  bool repaired = IndexAbandoned(i);
  if ((repaired && IndexRepairAbandoned(i) != 0) || IndexCheckUnsynced(i, repaired) != 0) {
    i->locked = 0;
    i->file.lengthHeld = 0;
    if (shared) i->file.cachedLength = -1;
    UnlockRange(&i->file, kLockIndexOffset, 1);
    return -1;
  }
  return 0;
}

int d4lock_index(DbfTable* t) {
  NeedTable(t, kMsgD4LockIndex);
  EngineSettings* s = t->settings;
  if (s->errorCode < 0) return -1;
  if (d4lock_test_index(t)) return 0;
  // Each index file gets one attempt per pass; a file held elsewhere
  // releases the others before the pass is repeated, so that two stations
  // locking the same files never hold one each.
  Passes passes(s);
  int32_t attempts = s->lockAttempts;
  s->lockAttempts = 1;
  int rc;
  for (;;) {
    rc = 0;
    for (IndexFile* i = FirstIndex(t); i && rc == 0; i = NextIndex(t, i)) rc = i4lock(i);
    if (rc == 0) break;
    if (d4unlock_index(t) < 0 || s->errorCode < 0) {
      rc = -1;
      break;
    }
    if (rc != kDbfLocked || !passes.Another()) break;
  }
  s->lockAttempts = attempts;
  return rc;
}

int d4lock_all(DbfTable* t) {
  NeedTable(t, kMsgD4LockAll);
  int rc = d4lock_file(t);
  if (rc == 0) rc = d4lock_index(t);
  if (rc != 0) {
    d4unlock_data(t);
    d4unlock_index(t);
  }
  return rc;
}

// ------------------------------------------------------------------ unlocks

int d4unlock(DbfTable* t) {
  NeedTable(t, kMsgD4Unlock);
  int rc = d4update(t);
  // The locks go even when the pending changes could not be written.  The
  // index goes first: a station waiting for the whole table, granted it the
  // moment it is let go, then finds the index free as well.
  if (d4unlock_index(t) < 0) rc = -1;
  if (d4unlock_data(t) < 0) rc = -1;
  return rc < 0 ? -1 : 0;
}

int d4unlock_keeping_file(DbfTable* t) {
  NeedTable(t, kMsgD4Unlock);
  int rc = d4update(t);
  if (d4unlock_index(t) < 0) rc = -1;
  if (d4unlock_append(t) < 0) rc = -1;
  if (d4unlock_records(t) < 0) rc = -1;
  return rc < 0 ? -1 : 0;
}

int d4unlock_data(DbfTable* t) {
  NeedTable(t, kMsgD4Unlock);
  int rc = 0;
  if (d4unlock_file(t) < 0) rc = -1;
  if (d4unlock_append(t) < 0) rc = -1;
  if (d4unlock_records(t) < 0) rc = -1;
  return rc;
}

int d4unlock_file(DbfTable* t) {
  NeedTable(t, kMsgD4Unlock);
  if (!t->fileLocked) return 0;
  t->fileLocked = 0;
  t->oldRecNo = -1;
  t->oldUnderLock = 0;
  t->header.recordCount = -1;
  return UnlockRange(&t->dataFile, kLockFileOffset, kLockFileLength) < 0 ? -1 : 0;
}

int d4unlock_append(DbfTable* t) {
  NeedTable(t, kMsgD4Unlock);
  if (!t->appendLocked) return 0;
  t->appendLocked = 0;
  t->header.recordCount = -1;
  return UnlockRange(&t->dataFile, kLockAppendOffset, 1) < 0 ? -1 : 0;
}

int d4unlock_records(DbfTable* t) {
  NeedTable(t, kMsgD4Unlock);
  t->oldRecNo = -1;
  t->oldUnderLock = 0;
  int rc = 0;
  while (t->lockCount > 0) {
    int32_t n = t->locks[--t->lockCount];
    if (UnlockRange(&t->dataFile, LockRecordOffset(n), 1) < 0) rc = -1;
  }
  return rc;
}

int i4unlock(IndexFile* i) {
  if (!i || !i->settings) EngineFatal(kErrParameter, kMsgI4Unlock);
  if (!i->locked) return 0;
  // What changed under the lock reaches the file before others may read it.
  int rc = i4update(i);
  i->locked = 0;
  i->lookValid = 0;  // others may write the file from now on
  if (i->file.lengthHeld) {
    i->file.lengthHeld = 0;
    i->file.cachedLength = -1;
  }
  if (UnlockRange(&i->file, kLockIndexOffset, 1) < 0) rc = -1;
  return rc < 0 ? -1 : 0;
}

int d4unlock_index(DbfTable* t) {
  NeedTable(t, kMsgD4Unlock);
  int rc = 0;
  for (IndexFile* i = FirstIndex(t); i; i = NextIndex(t, i))
    if (i4unlock(i) < 0) rc = -1;
  return rc;
}

int d4unlock_files(EngineSettings* s) {
  if (!s) EngineFatal(kErrParameter, kMsgD4UnlockFiles);
  int rc = 0;
  for (void* n = l4first(&s->openTables); n; n = l4next(&s->openTables, n))
    if (d4unlock(static_cast<DbfTable*>(n)) < 0) rc = -1;
  return rc;
}

// ------------------------------------------------------------------ the features' operations

int set_lock(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgSetLock);
  if (t->settings->errorCode < 0) return -1;
  auto attempt = [t, n] { return n < 0 ? d4lock_all(t) : n > 0 ? d4lock(t, n) : d4lock_append(t); };
  int rc = attempt();
  bool shown = false;
  while (rc == kDbfLocked) {
    // Each attempt already waited lockAttempts seconds; between them the
    // user sees why nothing happens and may give up.
    if (!shown) {
      WaitWindowOpen();
      shown = true;
    } else if (WaitingKey() == 27) {
      break;
    }
    rc = attempt();
  }
  if (shown) WaitWindowClose();
  return rc;
}

int write_and_unlock(DbfTable* t) {
  NeedTable(t, kMsgWriteAndUnlock);
  int32_t n = t->recNo;
  if (n < 1) EngineFatal(kErrParameter, kMsgWriteAndUnlock);
  int rc = set_lock(t, n);
  if (rc != 0) return rc;
  int written = d4write(t, n);
  int flushed = d4flush(t);
  int unlocked = d4unlock(t);
  return written != 0 || flushed != 0 || unlocked != 0 ? -1 : 0;
}

int go_and_lock(DbfTable* t, int32_t n) {
  NeedTable(t, kMsgGoAndLock);
  EngineSettings* s = t->settings;
  auto read = [t, n] {
    int rc = d4go(t, n);
    return rc == 0 || rc == kDbfLocked ? rc : -1;
  };
  int rc = read();
  if (rc != 0) return rc;
  rc = set_lock(t, n);
  if (rc != 0) return rc;
  // Nothing read before the lock may answer for the record now: the cached
  // blocks and the records read ahead of files others write are read from
  // the disk again (those of a file only this station writes are the
  // file's).  Restarting the whole cache would give the same, at the cost
  // of its memory given back and taken again.
  CacheReadSharedAgain(s);
  DbfForgetReadAhead(t);
  return read();
}

int lock_and_append(DbfTable* t, LockAppendRoutine fill, LockAppendRoutine finish) {
  NeedTable(t, kMsgLockAndAppend);
  // The buffer holds the prepared new record, which belongs to no record of
  // the file: a changed mark left on it would make the lock (which writes
  // pending changes), a move inside fill or d4append_start write it over the
  // current record.
  d4changed(t, 0);
  // A table the caller holds whole stays held after the append: only the
  // lock taken here is let go.
  const bool held = t->fileLocked != 0;
  int rc = set_lock(t, -1);
  if (rc != 0) return rc;
  int result = fill ? fill(0) : 0;
  bool done = false;
  if (result != 0) {
    result = -1;
  } else {
    d4changed(t, 0);
    rc = d4append_start(t, 0);
    t->flushingAppend = 1;
    if (rc == 0) rc = d4append(t);
    t->flushingAppend = 0;
    if (rc == 0) {
      done = true;
      if (d4flush(t) != 0) result = -1;
    } else {
      result = -1;
    }
  }
  int finished = finish ? finish(done ? 1 : 0) : 0;
  const int released = held ? d4unlock_keeping_file(t) : d4unlock(t);
  if (released != 0 || finished != 0) return -1;
  return result;
}
