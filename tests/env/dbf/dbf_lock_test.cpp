// Locking and shared access: the ranges at their offsets as the system sees
// them, which locks exclude which between two opens of one table, group and
// index locks that take all or nothing, the wait of set_lock with its window
// and Esc, the feature operations (lock_and_append, go_and_lock,
// write_and_unlock), and two real processes: one holding a record while the
// other asks for it, and two appending at once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"
#include "platform/dbf_io.h"
#include "tests/env/dbf/dbf_fixture.h"

using namespace dbftest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

const DbfFieldInfo kFields[] = {{"NUM", 'N', 6, 0}, {"KTO", 'C', 1, 0}, {"TXT", 'C', 10, 0}, {nullptr, 0, 0, 0}};
const DbfTagInfo kTags[] = {{"NUMER", "NUM", nullptr, kDbfUniqueRefused, 0},
                            {"NRKTO", "STR(NUM,6,0)+KTO", nullptr, 0, 0},
                            {nullptr, nullptr, nullptr, 0, 0}};

// A byte-range lock as /proc/locks lists it.
struct Range {
  uint64_t start, end;
  bool operator==(const Range& o) const { return start == o.start && end == o.end; }
  bool operator<(const Range& o) const { return start < o.start; }
};

// The file as /proc/locks names it: major:minor:inode, the device numbers in
// hexadecimal, so that a file of the same inode number on another file
// system (other tests run at the same time) is not taken for this one.
std::string Inode(const std::string& file) {
  std::string out;
  quiltest::Run("stat -c '%Hd %Ld %i' " + file, &out);
  unsigned major = 0, minor = 0;
  unsigned long long inode = 0;
  if (std::sscanf(out.c_str(), "%u %u %llu", &major, &minor, &inode) != 3) return "?";
  char id[64];
  std::snprintf(id, sizeof id, "%02x:%02x:%llu", major, minor, inode);
  return id;
}

// The write locks of open file descriptions on the file, in offset order,
// each once.
std::vector<Range> WriteLocks(const std::string& file) {
  std::string inode = Inode(file);
  // The kernel hands the list out a page at a time, and between two pages
  // other processes of the suite lock and unlock, so one reading can skip
  // lines as well as repeat them.  The locks asked about stand still while
  // they are read (this process's own, or a holder's waiting to be told to
  // end), so the union of a few readings is what is held.
  std::string text;
  for (int reading = 0; reading < 8; ++reading) text += ReadFile("/proc/locks");
  std::istringstream in(text);
  std::vector<Range> out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string number, kind, advisory, type, pid, device, start, end;
    f >> number >> kind;
    if (kind == "->") f >> kind;  // a waiter's line
    f >> advisory >> type >> pid >> device >> start >> end;
    if (kind != "OFDLCK" || type != "WRITE") continue;
    if (device != inode) continue;
    out.push_back({std::stoull(start), end == "EOF" ? ~0ull : std::stoull(end)});
  }
  // A line read more than once counts once: two write locks of one range
  // on one file cannot both be held.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

constexpr uint64_t kRecord7 = 0xEFFFFFFEull - 7;

class LockTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    s->lockAttempts = 2;
  }
  void TearDown() override {
    s->errorCode = 0;
    platform::SetVirtualClock(false);
    for (void* n = l4first(&s->openTables); n; n = l4next(&s->openTables, n)) {
      auto* t = static_cast<DbfTable*>(n);
      while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
    }
    DbfTest::TearDown();
  }

  // The shared table T with `records` records numbered 1, 2, ... and its
  // production index, closed again.
  void Make(int records) {
    DbfTable* t = d4create(s, "T", kFields, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(i4create(t, nullptr, kTags), nullptr);
    for (int n = 1; n <= records; ++n) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign_long(d4field(t, "NUM"), n);
      f4assign(d4field(t, "KTO"), "X");
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4unlock(t), 0);
    Close(t);
  }
  // One more open of T (another station's view, as far as locks go).
  DbfTable* Open() {
    DbfTable* t = d4open(s, "T");
    EXPECT_NE(t, nullptr);
    if (t && !l4first(&t->indexFiles)) { EXPECT_NE(i4open(t, nullptr, nullptr), nullptr); }
    return t;
  }
  void Close(DbfTable* t) {
    while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
    EXPECT_EQ(d4close(t), 0);
  }
  static std::vector<int32_t> Numbers(DbfTable* t) {
    std::vector<int32_t> out;
    for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) out.push_back(static_cast<int32_t>(f4long(d4field(t, "NUM"))));
    return out;
  }
  static bool HoldsNothing(DbfTable* t) {
    for (void* n = l4first(&t->indexFiles); n; n = l4next(&t->indexFiles, n))
      if (static_cast<IndexFile*>(n)->locked) return false;
    return !t->fileLocked && !t->appendLocked && t->lockCount == 0;
  }
  std::string probe = std::string(QUIL_PROGRAM_DIR) + "/../tests/dbflockprobe";

  // With the whole table held by `holder`, a station (the probe's "take",
  // writing "got" once it has the table) waits for it next in line, holding
  // the range's waiting byte as `other` sees it, and is stopped there: its
  // process id, or -1 after a failure.
  pid_t StoppedNextInLine(DbfTable* holder, DbfTable* other) {
    if (set_lock(holder, -1) != 0) return ADD_FAILURE() << "the table is not held", -1;
    pid_t waiter = fork();
    if (waiter < 0) return ADD_FAILURE() << "no fork", -1;
    if (waiter == 0) {
      execl(probe.c_str(), probe.c_str(), "take", "T.DBF", "ready", "got", static_cast<char*>(nullptr));
      _exit(127);
    }
    const uint64_t waitingByte = (uint64_t{1} << 32) + kLockFileOffset;
    bool inLine = false;
    for (int k = 0; k < 1000 && !inLine; ++k) {
      inLine = platform::DbfRangeHeldElsewhere(other->dataFile.handle, waitingByte, 1);
      if (!inLine) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!inLine) ADD_FAILURE() << "the other station does not wait";
    // Stopped for sure before the table is let go (else it may take it on
    // its way to the stop).
    int status = 0;
    if (kill(waiter, SIGSTOP) != 0 || waitpid(waiter, &status, WUNTRACED) != waiter || !WIFSTOPPED(status) ||
        !inLine) {
      ADD_FAILURE() << "not stopped next in line";
      kill(waiter, SIGKILL);
      waitpid(waiter, &status, 0);
      return -1;
    }
    return waiter;
  }
};

// ------------------------------------------------------------------ ranges and exclusion

TEST_F(LockTest, EachLockStandsAtItsOffset) {
  Make(10);
  DbfTable* t = Open();
  ASSERT_NE(t, nullptr);
  struct Case {
    const char* what;
    int (*take)(DbfTable*);
    const char* file;
    Range range;
  };
  const Case cases[] = {
      {"record 7", [](DbfTable* t) { return d4lock(t, 7); }, "T.DBF", {kRecord7, kRecord7}},
      {"record 1", [](DbfTable* t) { return d4lock(t, 1); }, "T.DBF", {4026531837u, 4026531837u}},
      {"append", d4lock_append, "T.DBF", {4026531839u, 4026531839u}},
      {"whole file", d4lock_file, "T.DBF", {1073741824u, 4026531839u}},
      {"index", d4lock_index, "T.MDX", {4026531838u, 4026531838u}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.take(t), 0);
    EXPECT_EQ(WriteLocks(c.file), std::vector<Range>{c.range});  // the control byte is gone again
    ASSERT_EQ(d4unlock(t), 0);
    EXPECT_EQ(WriteLocks("T.DBF"), std::vector<Range>{});
    EXPECT_EQ(WriteLocks("T.MDX"), std::vector<Range>{});
  }
}

TEST_F(LockTest, WhatOneOpenHoldsTheOtherWaitsFor) {
  Make(10);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  platform::SetVirtualClock(true);
  using Take = int (*)(DbfTable*);
  const Take rec7 = [](DbfTable* t) { return d4lock(t, 7); };
  const Take rec8 = [](DbfTable* t) { return d4lock(t, 8); };
  const Take append = d4lock_append, file = d4lock_file, index = d4lock_index;
  struct Case {
    const char* held;
    Take hold;
    int rec7, rec8, append, file, index;  // what B's locks answer
  };
  const Case cases[] = {
      {"record 7", rec7, 50, 0, 0, 50, 0},
      {"append", append, 0, 0, 50, 50, 0},
      {"whole file", file, 50, 50, 50, 50, 0},
      {"index", index, 0, 0, 0, 0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    ASSERT_EQ(c.hold(a), 0);
    const std::pair<Take, int> asks[] = {{rec7, c.rec7}, {rec8, c.rec8}, {append, c.append}, {file, c.file},
                                         {index, c.index}};
    int k = 0;
    for (auto [ask, expected] : asks) {
      SCOPED_TRACE(k++);
      int64_t start = platform::MonotonicMs();
      EXPECT_EQ(ask(b), expected);
      // Two attempts one second apart before giving up (the index lock
      // repeats its whole pass twice more); no wait when granted.
      EXPECT_EQ(platform::MonotonicMs() - start, expected == 0 ? 0 : ask == index ? 2000 : 1000);
      EXPECT_TRUE(expected == 0 || HoldsNothing(b));
      ASSERT_EQ(d4unlock(b), 0);
    }
    ASSERT_EQ(d4unlock(a), 0);
  }
}

TEST_F(LockTest, ExclusiveTableLocksWithoutAskingTheSystem) {
  Make(10);
  s->exclusive = 1;
  DbfTable* t = Open();
  ASSERT_NE(t, nullptr);
  const int32_t group[] = {2, 3};
  EXPECT_EQ(d4lock(t, 7), 0);
  EXPECT_EQ(d4lock_group(t, group, 2), 0);
  EXPECT_EQ(d4lock_append(t), 0);
  EXPECT_EQ(d4lock_all(t), 0);
  EXPECT_EQ(set_lock(t, 5), 0);
  EXPECT_EQ(WriteLocks("T.DBF"), std::vector<Range>{});
  EXPECT_EQ(WriteLocks("T.MDX"), std::vector<Range>{});
  EXPECT_EQ(d4lock_test(t, 9), 1);
  EXPECT_EQ(d4lock_test_append(t), 1);
  EXPECT_EQ(d4lock_test_file(t), 1);
  EXPECT_EQ(d4lock_test_index(t), 1);
  EXPECT_EQ(d4unlock(t), 0);
}

TEST_F(LockTest, GroupLockTakesAllOrNone) {
  Make(10);
  DbfTable* a = Open();
  DbfTable* b = Open();
  DbfTable* c = Open();
  ASSERT_TRUE(a && b && c);
  platform::SetVirtualClock(true);
  const int32_t group[] = {3, 5, 9};
  ASSERT_EQ(d4lock(b, 9), 0);
  EXPECT_EQ(d4lock_group(a, group, 3), kDbfLocked);
  EXPECT_EQ(a->lockCount, 0);
  // 3, 5 and the control byte were let go: another open takes them at once.
  int64_t start = platform::MonotonicMs();
  const int32_t two[] = {3, 5};
  EXPECT_EQ(d4lock_group(c, two, 2), 0);
  EXPECT_EQ(platform::MonotonicMs(), start);
  ASSERT_EQ(d4unlock(c), 0);

  ASSERT_EQ(d4unlock(b), 0);
  ASSERT_EQ(d4lock_group(a, group, 3), 0);
  EXPECT_EQ(d4lock_test(a, 3) + d4lock_test(a, 5) + d4lock_test(a, 9), 3);
  EXPECT_EQ(WriteLocks("T.DBF"), (std::vector<Range>{{0xEFFFFFFEull - 9, 0xEFFFFFFEull - 9},
                                                     {0xEFFFFFFEull - 5, 0xEFFFFFFEull - 5},
                                                     {0xEFFFFFFEull - 3, 0xEFFFFFFEull - 3}}));
  // A single record lock replaces the group.
  ASSERT_EQ(d4lock(a, 4), 0);
  EXPECT_EQ(WriteLocks("T.DBF"), (std::vector<Range>{{0xEFFFFFFEull - 4, 0xEFFFFFFEull - 4}}));
}

TEST_F(LockTest, IndexLockOfSeveralFilesTakesAllOrNone) {
  Make(5);
  {
    DbfTable* t = Open();
    ASSERT_NE(t, nullptr);
    const DbfTagInfo extra[] = {{"KTO", "KTO", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
    ASSERT_NE(i4create(t, "EXTRA", extra), nullptr);
    Close(t);
  }
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  ASSERT_NE(i4open(a, "EXTRA", nullptr), nullptr);
  IndexFile* bExtra = i4open(b, "EXTRA", nullptr);
  ASSERT_NE(bExtra, nullptr);
  platform::SetVirtualClock(true);
  ASSERT_EQ(i4lock(bExtra), 0);
  EXPECT_EQ(d4lock_index(a), kDbfLocked);
  EXPECT_TRUE(HoldsNothing(a));
  EXPECT_EQ(WriteLocks("T.MDX"), std::vector<Range>{});
  ASSERT_EQ(i4unlock(bExtra), 0);
  EXPECT_EQ(d4lock_index(a), 0);
  EXPECT_EQ(d4lock_test_index(a), 1);
  EXPECT_EQ(WriteLocks("EXTRA.MDX"), (std::vector<Range>{{4026531838u, 4026531838u}}));
  EXPECT_EQ(WriteLocks("T.MDX"), (std::vector<Range>{{4026531838u, 4026531838u}}));
}

TEST_F(LockTest, AppendsFromTwoOpensKeepEveryKey) {
  Make(0);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  // Each index lock reads what the other open wrote, blocks and header
  // (next free block) included: splits on both sides must not collide.
  for (int n = 1; n <= 400; ++n) {
    DbfTable* t = n % 3 ? a : b;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(d4field(t, "NUM"), n);
    f4assign(d4field(t, "KTO"), t == a ? "A" : "B");
    ASSERT_EQ(d4append(t), 0) << n;
    EXPECT_EQ(d4recno(t), n);
  }
  ASSERT_EQ(d4unlock(a), 0);
  ASSERT_EQ(d4unlock(b), 0);
  std::vector<int32_t> all(400);
  for (int n = 1; n <= 400; ++n) all[n - 1] = n;
  for (DbfTable* t : {a, b}) {
    d4tag_select(t, d4tag(t, "NRKTO"));
    EXPECT_EQ(Numbers(t), all);
  }
}

TEST_F(LockTest, UnlockLetsGoEvenAfterAnError) {
  Make(3);
  DbfTable* t = Open();
  ASSERT_NE(t, nullptr);
  d4tag(t, "NUMER")->duplicateAction = kErrUnique;
  ASSERT_EQ(go_and_lock(t, 2), 0);
  ASSERT_EQ(d4lock_index(t), 0);
  f4assign_long(d4field(t, "NUM"), 1);
  EXPECT_EQ(d4write(t, 2), kErrUnique);
  EXPECT_EQ(s->errorCode, kErrUnique);
  EXPECT_EQ(d4unlock(t), -1);  // the refused record cannot be written
  EXPECT_TRUE(HoldsNothing(t));
  EXPECT_EQ(WriteLocks("T.DBF"), std::vector<Range>{});
  EXPECT_EQ(WriteLocks("T.MDX"), std::vector<Range>{});
  // What the undo put back is in the file.
  while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
  EXPECT_EQ(d4close(t), kErrUnique);
  s->errorCode = 0;
  t = Open();
  ASSERT_NE(t, nullptr);
  d4tag_select(t, d4tag(t, "NUMER"));
  EXPECT_EQ(Numbers(t), (std::vector<int32_t>{1, 2, 3}));
}

// ------------------------------------------------------------------ set_lock

struct WaitRecord {
  std::vector<std::string> opened;
  int closed = 0;
  int waits = 0;
  int key = 0;                  // what lockWaitKey answers
  int64_t releaseAt = 0;        // the holder lets go at this virtual time (0: never)
  DbfTable* holder = nullptr;
};
WaitRecord* g_wait = nullptr;

void InstallWaitHooks(WaitRecord* w) {
  g_wait = w;
  UiHooks* h = EnvUiHooks();
  h->lockWaitOpen = [](const char* text) { g_wait->opened.push_back(quiltest::Utf8(text)); };
  h->lockWaitClose = [] { ++g_wait->closed; };
  h->lockWaitKey = [] { return g_wait->key; };
  h->idleWait = [](int ms) {
    platform::SleepMs(ms);
    ++g_wait->waits;
    if (g_wait->releaseAt && platform::MonotonicMs() >= g_wait->releaseAt && g_wait->holder) {
      d4unlock(g_wait->holder);
      g_wait->holder = nullptr;
    }
  };
}

TEST_F(LockTest, SetLockWaitsWithItsWindowUntilGrantedOrEsc) {
  Make(10);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  platform::SetVirtualClock(true);
  struct Case {
    const char* name;
    int32_t n;            // what B asks for
    int (*hold)(DbfTable*);
    bool hooks;
    int key;
    int releaseAfter;  // seconds after the ask
    int expected;
    int windows;
  };
  const Case cases[] = {
      {"record, released", 7, [](DbfTable* t) { return d4lock(t, 7); }, true, 0, 5, 0, 1},
      {"record, Esc", 7, [](DbfTable* t) { return d4lock(t, 7); }, true, 27, 0, kDbfLocked, 1},
      {"other keys do not stop it", 7, [](DbfTable* t) { return d4lock(t, 7); }, true, 'x', 6, 0, 1},
      {"whole table, released", -1, [](DbfTable* t) { return d4lock(t, 3); }, true, 0, 3, 0, 1},
      {"append byte, Esc", 0, d4lock_append, true, 27, 0, kDbfLocked, 1},
      {"granted at once", 8, [](DbfTable* t) { return d4lock(t, 7); }, true, 27, 0, 0, 0},
      {"no window hooks", 7, [](DbfTable* t) { return d4lock(t, 7); }, false, 0, 0, kDbfLocked, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaitRecord w;
    w.key = c.key;
    w.releaseAt = c.releaseAfter ? platform::MonotonicMs() + c.releaseAfter * 1000 : 0;
    w.holder = a;
    if (c.hooks) InstallWaitHooks(&w);
    ASSERT_EQ(c.hold(a), 0);
    EXPECT_EQ(set_lock(b, c.n), c.expected);
    EXPECT_EQ(w.opened.size(), static_cast<std::size_t>(c.windows));
    if (c.windows) { EXPECT_EQ(w.opened[0], "Oczekiwanie na dostęp do danych."); }
    EXPECT_EQ(w.closed, c.windows);
    if (c.expected == 0 && c.n > 0) { EXPECT_EQ(d4lock_test(b, c.n), 1); }
    if (c.expected == 0 && c.n < 0) { EXPECT_EQ(d4lock_test_file(b) + d4lock_test_index(b), 2); }
    EnvUiHooks()->lockWaitOpen = nullptr;
    EnvUiHooks()->lockWaitClose = nullptr;
    EnvUiHooks()->lockWaitKey = nullptr;
    EnvUiHooks()->idleWait = nullptr;
    ASSERT_EQ(d4unlock(a), 0);
    ASSERT_EQ(d4unlock(b), 0);
  }
}

// ------------------------------------------------------------------ the feature operations

struct AppendRecord {
  DbfTable* table = nullptr;
  int fillAnswer = 0;
  int finishAnswer = 0;
  std::vector<int> finishGot;
  int fills = 0;
};
AppendRecord* g_append = nullptr;

// Numbers the prepared record after the last one, as the features do.
int FillNext(int) {
  AppendRecord& r = *g_append;
  ++r.fills;
  if (r.fillAnswer) return r.fillAnswer;
  DbfTable* t = r.table;
  std::string saved(d4record(t), d4record_width(t));
  long last = 0;
  if (d4bottom(t) == 0) last = f4long(d4field(t, "NUM"));
  std::copy(saved.begin(), saved.end(), d4record(t));
  f4assign_long(d4field(t, "NUM"), last + 1);
  d4changed(t, 0);
  return 0;
}
int Finish(int done) {
  g_append->finishGot.push_back(done);
  return g_append->finishAnswer;
}

TEST_F(LockTest, LockAndAppendRunsFillAndFinishUnderTheLock) {
  Make(3);
  DbfTable* t = Open();
  ASSERT_NE(t, nullptr);
  d4tag_select(t, d4tag(t, "NUMER"));
  struct Case {
    const char* name;
    int fill, finish;
    int expected;
    int added;
    int finishGot;
  };
  const Case cases[] = {
      {"appended", 0, 0, 0, 1, 1},
      {"fill says no", 1, 0, -1, 0, 0},
      {"finish bad", 0, 5, -1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppendRecord r;
    r.table = t;
    r.fillAnswer = c.fill;
    r.finishAnswer = c.finish;
    g_append = &r;
    int32_t before = d4reccount(t);
    d4blank(t);
    d4changed(t, 0);
    f4assign(d4field(t, "TXT"), c.name);
    d4changed(t, 0);
    EXPECT_EQ(lock_and_append(t, FillNext, Finish), c.expected);
    EXPECT_EQ(r.finishGot, std::vector<int>{c.finishGot});
    EXPECT_EQ(d4reccount(t), before + c.added);
    EXPECT_TRUE(HoldsNothing(t));
    if (c.added) {
      ASSERT_EQ(d4go(t, before + 1), 0);
      EXPECT_EQ(f4long(d4field(t, "NUM")), before + 1);
      EXPECT_EQ(std::string(f4ptr(d4field(t, "TXT")), std::string(c.name).size()), c.name);
    }
  }
}

TEST_F(LockTest, LockAndAppendNeverWritesThePreparedRecordOverTheCurrentOne) {
  Make(3);
  DbfTable* t = Open();
  ASSERT_NE(t, nullptr);
  d4tag_select(t, d4tag(t, "NUMER"));
  std::string second(d4record_width(t), '\0');
  ASSERT_EQ(d4read(t, 2, second.data()), 0);
  ASSERT_EQ(d4go(t, 2), 0);
  // Prepared with assignments, which mark the buffer changed.
  d4blank(t);
  f4assign(d4field(t, "TXT"), "NOWY");
  AppendRecord r;
  r.table = t;
  g_append = &r;
  EXPECT_EQ(lock_and_append(t, FillNext, Finish), 0);
  std::string now(d4record_width(t), '\0');
  ASSERT_EQ(d4read(t, 2, now.data()), 0);
  EXPECT_EQ(now, second);
  ASSERT_EQ(d4go(t, 4), 0);
  EXPECT_EQ(f4long(d4field(t, "NUM")), 4);
  EXPECT_EQ(std::string(f4ptr(d4field(t, "TXT")), 4), "NOWY");
}

TEST_F(LockTest, LockAndAppendGivesUpWithoutFillingWhenTheTableIsHeld) {
  Make(3);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  platform::SetVirtualClock(true);
  ASSERT_EQ(d4lock(a, 2), 0);
  AppendRecord r;
  r.table = b;
  g_append = &r;
  EXPECT_EQ(lock_and_append(b, FillNext, Finish), kDbfLocked);
  EXPECT_EQ(r.fills, 0);
  EXPECT_TRUE(r.finishGot.empty());
  EXPECT_TRUE(HoldsNothing(b));
  EXPECT_EQ(d4reccount(b), 3);
}

// A table its station holds whole (a register kept for one station while it
// runs) stays held after an append through lock_and_append: the other
// station still waits, and gets the table once the holder lets go.
TEST_F(LockTest, LockAndAppendKeepsTheWholeTableItsCallerHolds) {
  Make(3);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  platform::SetVirtualClock(true);
  ASSERT_EQ(d4lock_file(a), 0);
  AppendRecord r;
  r.table = a;
  g_append = &r;
  EXPECT_EQ(lock_and_append(a, FillNext, Finish), 0);
  EXPECT_EQ(d4reccount(a), 4);
  EXPECT_TRUE(a->fileLocked);
  EXPECT_EQ(d4lock_file(b), 50);
  EXPECT_EQ(d4lock_append(b), 50);
  ASSERT_EQ(d4unlock(a), 0);
  EXPECT_TRUE(HoldsNothing(a));
  EXPECT_EQ(d4lock_file(b), 0);
  EXPECT_EQ(d4reccount(b), 4);
  ASSERT_EQ(d4unlock(b), 0);
}

TEST_F(LockTest, GoAndLockReadsTheCopyCurrentUnderTheLock) {
  Make(5);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  platform::SetVirtualClock(true);
  ASSERT_EQ(d4go(b, 3), 0);  // read before the change, without a lock
  ASSERT_EQ(go_and_lock(a, 3), 0);
  f4assign(d4field(a, "TXT"), "ZMIANA");
  ASSERT_EQ(write_and_unlock(a), 0);
  EXPECT_TRUE(HoldsNothing(a));

  ASSERT_EQ(go_and_lock(b, 3), 0);
  EXPECT_EQ(std::string(f4ptr(d4field(b, "TXT")), 6), "ZMIANA");
  EXPECT_EQ(d4lock(a, 3), kDbfLocked);
  f4assign(d4field(b, "TXT"), "DRUGA");
  ASSERT_EQ(write_and_unlock(b), 0);
  EXPECT_EQ(d4lock(a, 3), 0);
  ASSERT_EQ(d4go(a, 3), 0);
  EXPECT_EQ(std::string(f4ptr(d4field(a, "TXT")), 5), "DRUGA");

  s->goErrors = 0;
  EXPECT_EQ(go_and_lock(b, 99), -1);
}

// Two stations on one table, each with the block cache as the main program
// sizes it and the table attached to it: whatever one station appends, the
// other's flushes, cache restarts and reads never cut away or blank.
TEST_F(LockTest, CachedStationsKeepWhatTheOtherAppended) {
  Make(6);
  s->cacheMemory = 16384;
  s->cacheBufferSize = 4096;
  ASSERT_EQ(d4opt_start(s), 0);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  ASSERT_EQ(d4optimize(a, 1), 0);
  ASSERT_EQ(d4optimize(b, 1), 0);
  auto add = [](DbfTable* t, int n, const char* who) {
    d4blank(t);
    f4assign_long(d4field(t, "NUM"), n);
    f4assign(d4field(t, "KTO"), who);
    f4assign(d4field(t, "TXT"), "WPIS");
    return lock_and_append(t, nullptr, nullptr);
  };
  auto width = [&] { return static_cast<int64_t>(d4record_width(a)); };
  auto expectWhole = [&](int records, const char* when) {
    int64_t length = static_cast<int64_t>(fs::file_size("T.DBF"));
    EXPECT_EQ(length, d4record_position(a, records + 1) + 1) << when;
    std::string disk = ReadFile("T.DBF");
    for (int n = 1; n <= records; ++n) {
      std::size_t at = static_cast<std::size_t>(d4record_position(a, n));
      ASSERT_LE(at + static_cast<std::size_t>(width()), disk.size()) << when << " " << n;
      EXPECT_NE(disk[at], '\0') << when << ": record " << n << " blanked";
    }
  };
  // Both read the last record, so their caches hold the block the file
  // ends in.
  ASSERT_EQ(d4go(a, 6), 0);
  ASSERT_EQ(d4go(b, 6), 0);
  int next = 7;
  for (int round = 0; round < 12; ++round) {
    ASSERT_EQ(add(a, next++, "A"), 0) << round;
    ASSERT_EQ(add(b, next++, "B"), 0) << round;
    // The first station's flush, its cache restart and its reads come after
    // the second one's append.
    ASSERT_EQ(d4flush(a), 0);
    expectWhole(next - 1, "after a flush");
    ASSERT_EQ(d4go(a, next - 1), 0) << round;
    EXPECT_EQ(f4long(d4field(a, "NUM")), next - 1);
    EXPECT_EQ(std::string(f4ptr(d4field(a, "KTO")), 1), "B");
    ASSERT_EQ(go_and_lock(a, next - 2), 0);
    ASSERT_EQ(d4unlock(a), 0);
    ASSERT_EQ(d4optimize(a, 1), 0);
    ASSERT_EQ(d4optimize(b, 1), 0);
    expectWhole(next - 1, "after a cache restart");
    ASSERT_EQ(d4go(b, next - 2), 0);
    EXPECT_EQ(std::string(f4ptr(d4field(b, "KTO")), 1), "A");
  }
  d4opt_suspend(s);
  expectWhole(next - 1, "after the cache stopped");
  d4tag_select(a, d4tag(a, "NUMER"));
  std::vector<int32_t> all;
  for (int n = 1; n < next; ++n) all.push_back(n);
  EXPECT_EQ(Numbers(a), all);
  EXPECT_EQ(CriticalCount(), 0);
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

// ------------------------------------------------------------------ two processes

bool WaitForFile(const std::string& name, int ms) {
  for (int i = 0; i < ms / 10; ++i) {
    if (fs::exists(name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(LockTest, RecordHeldByAnotherProcess) {
  Make(10);
  ASSERT_EQ(quiltest::Run(probe + " hold T.DBF 7 ready stop > probe.log 2>&1 &"), 0);
  ASSERT_TRUE(WaitForFile("ready", 10000)) << ReadFile("probe.log");
  DbfTable* b = Open();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(WriteLocks("T.DBF"), (std::vector<Range>{{kRecord7, kRecord7}}));

  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(d4lock(b, 7), kDbfLocked);
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  // The time of two attempts a second apart, asked again every few
  // milliseconds meanwhile.
  EXPECT_GE(waited.count(), 990);
  EXPECT_LT(waited.count(), 5000);
  EXPECT_EQ(d4lock(b, 8), 0);
  EXPECT_EQ(WriteLocks("T.DBF"), (std::vector<Range>{{kRecord7 - 1, kRecord7 - 1}, {kRecord7, kRecord7}}));

  // The holder ends: its lock goes with it.
  quiltest::WriteFile("stop", "");
  for (int i = 0; i < 1000 && WriteLocks("T.DBF").size() > 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(d4lock(b, 7), 0);
}

// Another station takes the whole table again the moment it has let it go;
// a station asking for it meanwhile is handed it within milliseconds of a
// release, every time, instead of finding it taken at each look.
TEST_F(LockTest, AStationRelockingInALoopHandsTheTableOver) {
  Make(3);
  ASSERT_EQ(quiltest::Run(probe + " relock T.DBF 3 ready stop > probe.log 2>&1 &"), 0);
  ASSERT_TRUE(WaitForFile("ready", 10000)) << ReadFile("probe.log");
  DbfTable* b = Open();
  ASSERT_NE(b, nullptr);
  std::vector<long> waits;
  for (int k = 0; k < 30; ++k) {
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(set_lock(b, -1), 0) << k;
    waits.push_back(static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    ASSERT_EQ(d4unlock(b), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  quiltest::WriteFile("stop", "");
  for (int i = 0; i < 500 && !WriteLocks("T.DBF").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::vector<long> sorted = waits;
  std::sort(sorted.begin(), sorted.end());
  std::string all;
  for (long w : waits) all += std::to_string(w) + " ";
  // The other station holds it 3 ms at a time.
  EXPECT_LE(sorted[sorted.size() / 2], 20) << all;
  EXPECT_LE(sorted.back(), 200) << all;
}

// The station next in line for the whole table (it waits for it, holding
// the range's waiting byte) stops running; when the holder lets the table
// go, another station asking for it takes it past the stopped one after a
// moment (the range seen free for 100 ms) instead of waiting until that
// one runs again; the stopped
// one, let run again, is next: it takes the table the moment the other
// lets it go.
TEST_F(LockTest, AStationNextInLineThatDoesNotRunIsPassedOverAndKeepsItsPlace) {
  Make(3);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  // Next in line: it holds the waiting byte of the whole-table range.
  pid_t waiter = StoppedNextInLine(a, b);
  ASSERT_GT(waiter, 0);
  int status = 0;
  ASSERT_EQ(d4unlock(a), 0);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(set_lock(b, -1), 0);
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LT(waited.count(), 2000) << "passed over after a moment";
  EXPECT_FALSE(fs::exists("got"));
  ASSERT_EQ(kill(waiter, SIGCONT), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists("got")) << "the table is held";
  ASSERT_EQ(d4unlock(b), 0);
  // The stopped station is still next: the table goes to it, not to this
  // station asking again at once.
  EXPECT_EQ(set_lock(a, -1), 0);
  EXPECT_TRUE(fs::exists("got")) << "the station next in line had its turn first";
  ASSERT_EQ(d4unlock(a), 0);
  ASSERT_EQ(waitpid(waiter, &status, 0), waiter);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  Close(a);
  Close(b);
}

// While the station next in line stays stopped, it costs the others one
// pass-over of the stop, not one at each lock: a station taking and letting
// go the whole table fifty times waits for the first only; let run again,
// the stopped station has its turn at the next release.
TEST_F(LockTest, AStoppedStationNextInLineHoldsTheOthersOnePassOverPerStop) {
  Make(3);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  // Next in line: it holds the waiting byte of the whole-table range.
  pid_t waiter = StoppedNextInLine(a, b);
  ASSERT_GT(waiter, 0);
  int status = 0;
  ASSERT_EQ(d4unlock(a), 0);
  std::vector<long> waits;
  for (int k = 0; k < 50; ++k) {
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(set_lock(b, -1), 0) << k;
    waits.push_back(static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    if (k + 1 < 50) {
      ASSERT_EQ(d4unlock(b), 0);
    }
  }
  std::string all;
  long after = 0, longest = 0;
  for (std::size_t k = 0; k < waits.size(); ++k) {
    all += std::to_string(waits[k]) + " ";
    if (k > 0) after += waits[k], longest = std::max(longest, waits[k]);
  }
  EXPECT_LT(waits[0], 2000) << all;
  // One pass-over (100 ms) at each lock made these 49 cost 5 s. A loaded
  // machine can keep a running station off a processor for a few hundred
  // ms once; the fault, a pass-over at every lock, shows in their sum.
  EXPECT_LT(after, 1000) << all;
  EXPECT_LT(longest, 400) << all;
  // The stations that run hand the table over among them meanwhile: one
  // taking it again the moment it let it go does not keep it from this one.
  ASSERT_EQ(d4unlock(b), 0);
  pid_t relocker = fork();
  ASSERT_GE(relocker, 0);
  if (relocker == 0) {
    execl(probe.c_str(), probe.c_str(), "relock", "T.DBF", "3", "ready2", "stop2", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_TRUE(WaitForFile("ready2", 10000));
  waits.clear();
  for (int k = 0; k < 30; ++k) {
    auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(set_lock(b, -1), 0) << k;
    waits.push_back(static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
    ASSERT_EQ(d4unlock(b), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  quiltest::WriteFile("stop2", "");
  ASSERT_EQ(waitpid(relocker, &status, 0), relocker);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  all.clear();
  for (long w : waits) all += std::to_string(w) + " ";
  std::vector<long> sorted = waits;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_LE(sorted[sorted.size() / 2], 20) << all;
  EXPECT_LE(sorted.back(), 200) << all;
  ASSERT_EQ(set_lock(b, -1), 0);
  EXPECT_FALSE(fs::exists("got"));
  ASSERT_EQ(kill(waiter, SIGCONT), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EQ(d4unlock(b), 0);
  // Running again, it is next: the table goes to it, not to this station
  // asking again at once.
  EXPECT_EQ(set_lock(a, -1), 0);
  EXPECT_TRUE(fs::exists("got")) << "the station next in line had its turn first";
  ASSERT_EQ(d4unlock(a), 0);
  ASSERT_EQ(waitpid(waiter, &status, 0), waiter);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  Close(a);
  Close(b);
}

// Makes a folder in memory (when the system has one) the current folder for
// the object's life: two thousand appends flush the files two thousand times,
// and how fast a disk does that is not what the test is about.
class MemoryFolder {
 public:
  explicit MemoryFolder(const std::string& back) : back_(back) {
    std::error_code ec;
    if (!fs::is_directory("/dev/shm", ec)) return;
    path_ = "/dev/shm/" + fs::path(back).filename().string();
    if (!fs::create_directory(path_, ec)) {
      path_.clear();
      return;
    }
    for (const char* f : {"T.DBF", "T.MDX"}) fs::copy_file(f, fs::path(path_) / f, ec);
    fs::current_path(path_, ec);
  }
  ~MemoryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::current_path(back_, ec);
    fs::remove_all(path_, ec);
  }

 private:
  std::string back_, path_;
};

TEST_F(LockTest, TwoProcessesAppendingTakeDistinctSequentialNumbers) {
  Make(0);
  MemoryFolder folder(dir->path());
  const int kEach = 1000;
  std::string run = "timeout 25 " + probe + " append T.DBF " + std::to_string(kEach);
  std::string out;
  ASSERT_EQ(quiltest::Run("(" + run + " A go > a.log 2>&1; echo $? > a.rc) & (" + run +
                              " B go > b.log 2>&1; echo $? > b.rc) & " + quiltest::ShellWaitForFiles({"go.A", "go.B"}, 20) +
                              "; touch go; wait",
                          &out),
            0);
  EXPECT_EQ(ReadFile("a.rc"), "0\n") << ReadFile("a.log");
  EXPECT_EQ(ReadFile("b.rc"), "0\n") << ReadFile("b.log");

  DbfTable* t = Open();
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4reccount(t), 2 * kEach);
  int byA = 0, byB = 0;
  std::vector<int32_t> expected;
  for (int32_t n = 1; n <= 2 * kEach; ++n) {
    ASSERT_EQ(d4go(t, n), 0);
    ASSERT_EQ(f4long(d4field(t, "NUM")), n) << "record " << n;
    char who = f4char(d4field(t, "KTO"));
    byA += who == 'A';
    byB += who == 'B';
    expected.push_back(n);
  }
  EXPECT_EQ(byA, kEach);
  EXPECT_EQ(byB, kEach);
  // Both ran at the same time: their records alternate along the file.
  int changes = 0;
  for (int32_t n = 2; n <= 2 * kEach; ++n) {
    d4go(t, n - 1);
    char prev = f4char(d4field(t, "KTO"));
    d4go(t, n);
    changes += f4char(d4field(t, "KTO")) != prev;
  }
  EXPECT_GT(changes, 20);

  for (const char* tag : {"NUMER", "NRKTO"}) {
    SCOPED_TRACE(tag);
    d4tag_select(t, d4tag(t, tag));
    EXPECT_EQ(Numbers(t), expected);
  }
  if (quiltest::Run("command -v index_dump >/dev/null") != 0) GTEST_SKIP() << "index_dump is not installed";
  ASSERT_EQ(quiltest::Run("index_dump T.MDX NRKTO", &out), 0) << out;
  std::istringstream dump(out);
  std::vector<int32_t> dumped;
  std::set<int32_t> records;
  for (std::string line; std::getline(dump, line);) {
    // Seven key characters (the number and the letter), a blank, the record.
    ASSERT_GE(line.size(), 9u) << line;
    int32_t num = std::stoi(line.substr(0, 6));
    char who = line[6];
    int32_t rec = std::stoi(line.substr(8));
    EXPECT_TRUE(who == 'A' || who == 'B') << line;
    EXPECT_EQ(rec, num) << line;
    dumped.push_back(num);
    records.insert(rec);
  }
  EXPECT_EQ(dumped, expected);
  EXPECT_EQ(records.size(), static_cast<std::size_t>(2 * kEach));
  Close(t);
}

}  // namespace
