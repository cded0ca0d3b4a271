// A station that appends to the crash tests' table (crash_table.h) until it
// is killed, run as a separate process in the test's folder.
//
//   dbfcrasher <table> <mode> [<point> <n>]
//
// The table is opened with its production index (created with it when the
// file is missing).  The mode is "shared" (opened for every station) or
// "exclusive" (for this station alone), followed by any of
//   +cache   the block cache started as the program starts it, so that the
//            files opened alone are written behind
//   +locked  each record by lock_and_append (the whole table and its index
//            locked, the record appended and flushed, the locks released),
//            as the program's forms append; without it by d4append, which
//            takes the append lock and the index lock itself
//   +flushed each append by d4append followed by d4flush, as a screen that
//            stores a record under its own locks
//   +changes after each append a record already there is changed as a
//            screen stores a change: go_and_lock, its amount, code and
//            group moved to its next version, write_and_unlock (flushed);
//            every fifth change instead marks the record deleted the same
//            way
// Record n carries the values of crashtable::FillRecord(n), n being the
// number the record gets.  Once the table is open the line "ready" goes to
// stdout; then after each append that answered success the record's number
// goes there on a line of its own, flushed at once: those lines are the
// records this station was told are saved.  A change of record r to version
// v is announced by "C r v" before it starts and acknowledged by "c r v";
// a deletion mark by "D r" and "d r".
//
// With a point ("split": both halves of a split block written, the parent
// not yet; "appendkeys": an appended record and its count written, its
// keys not yet; "torn": the point of "appendkeys", where the process also
// writes the first half of the next record after the count, as a kill
// inside that record's write leaves it; "changekeys": the keys of a changed
// record written, the record not yet) the process kills itself with
// SIGKILL the n-th time the engine passes that point.  With "wait" it
// prints "done" after its n-th append and waits (until it is killed).  Without one it
// appends until it is killed.
// It ends by itself after 20 s or 100000 records (exit code 0), or with
// the point not reached then (exit code 3); an engine failure is exit code
// 1 with the reason on stderr, wrong arguments 2, a failed write of the
// half record 4.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "platform/clock.h"
#include "tests/programs/crash_table.h"

namespace {

int g_point = 0;   // kCrash... to die at, 0 for none
long g_wanted = 0; // the pass of the point to die at
long g_passes = 0;
DbfTable* g_table = nullptr;

bool g_torn = false; // "torn": the next record's write is cut off too
long g_waitAfter = 0; // "wait": the appends after which it waits to be killed

// With "torn" the station also dies inside the write of the next record and
// its end byte, as SIGKILL stops a write the system takes page by page: the
// first half of that record is in the file after the count, the rest and
// the end byte not.
void TearNextRecord() {
  int32_t n = d4reccount(g_table) + 1;
  crashtable::FillRecord(g_table, n);
  int fd = ::open(g_table->dataFile.name, O_WRONLY);
  if (fd < 0 || ::pwrite(fd, d4record(g_table), d4record_width(g_table) / 2, d4record_position(g_table, n)) < 0)
    _exit(4);
}

void CrashPoint(int point) {
  if (point != g_point || ++g_passes < g_wanted) return;
  if (g_torn) TearNextRecord();
  std::raise(SIGKILL);
  _exit(9);
}

// The prepared record of lock_and_append gets its number under the lock.
int Fill(int) {
  int32_t count = d4reccount(g_table);
  if (count < 0) return -1;
  crashtable::FillRecord(g_table, count + 1);
  return 0;
}

int Finish(int) { return 0; }

int Fail(EngineSettings* s, const char* what, long n, int rc) {
  std::fprintf(stderr, "%s of record %ld answered %d (engine error %d)\n", what, n, rc, s->errorCode);
  return 1;
}

void Say(const char* format, long a, long b = 0) {
  std::printf(format, a, b);
  std::fflush(stdout);
}

// The k-th change of the run: record r (one of the `count` there) to its next
// version, or (every fifth) marked deleted; 0 or the answer that failed.
int Change(EngineSettings* s, long k, int32_t count) {
  long r = static_cast<long>((static_cast<uint64_t>(k) * 2654435761u) % static_cast<uint64_t>(count)) + 1;
  int rc = go_and_lock(g_table, static_cast<int32_t>(r));
  if (rc != 0) return Fail(s, "go_and_lock", r, rc);
  long next = 0;
  if (k % 5 == 4) {
    Say("D %ld\n", r);
    d4delete(g_table);
  } else {
    long v = crashtable::VersionOf(g_table);
    if (v < 0) return Fail(s, "version", r, -1);
    next = (v + 1) % crashtable::kVersions;
    bool deleted = d4deleted(g_table) != 0;
    Say("C %ld %ld\n", r, next);
    crashtable::FillRecord(g_table, r, next);
    if (deleted) d4delete(g_table);
  }
  rc = write_and_unlock(g_table);
  if (rc != 0) return Fail(s, "write_and_unlock", r, rc);
  if (k % 5 == 4)
    Say("d %ld\n", r);
  else
    Say("c %ld %ld\n", r, next);
  return 0;
}

int Run(EngineSettings* s, const char* name, const char* mode) {
  std::string m = mode;
  auto option = [&m](const char* what) {
    std::size_t at = m.find(what);
    if (at == std::string::npos) return false;
    m.erase(at, std::strlen(what));
    return true;
  };
  bool locked = option("+locked");
  bool cache = option("+cache");
  bool flushed = option("+flushed");
  bool changes = option("+changes");
  bool exclusive = m == "exclusive";
  if (!exclusive && m != "shared") return 2;
  if (cache) {
    // The program's own cache sizes: small enough that blocks written
    // behind also leave the cache before they are flushed.
    s->cacheMemory = 16384;
    s->cacheBufferSize = 4096;
    if (d4opt_start(s) != 0) return Fail(s, "cache start", 0, -1);
  }
  s->exclusive = exclusive ? 1 : 0;
  char fileName[300];
  std::snprintf(fileName, sizeof fileName, "%s.DBF", name);
  g_table = std::filesystem::exists(fileName) ? d4open(s, name) : d4create(s, name, crashtable::kFields, crashtable::kTags);
  if (!g_table) return Fail(s, "open", 0, -1);
  if (!l4first(&g_table->indexFiles)) return Fail(s, "index open", 0, -1);
  s->crashPoint = g_point ? CrashPoint : nullptr;
  std::printf("ready\n");
  std::fflush(stdout);
  int64_t end = platform::MonotonicMs() + 20000;
  for (long k = 0; k < 100000 && platform::MonotonicMs() < end; ++k) {
    int rc;
    long n;
    if (locked) {
      rc = lock_and_append(g_table, Fill, Finish);
      n = d4recno(g_table);
    } else {
      rc = d4append_start(g_table, 0);
      int32_t count = d4reccount(g_table);
      n = count + 1;
      if (rc == 0 && count < 0) rc = -1;
      if (rc == 0) {
        crashtable::FillRecord(g_table, n);
        rc = d4append(g_table);
      }
      if (rc == 0 && d4recno(g_table) != n) return Fail(s, "number", n, d4recno(g_table));
      if (rc == 0 && flushed) rc = d4flush(g_table);
    }
    if (rc != 0) return Fail(s, "append", n, rc);
    Say("%ld\n", n);
    if (changes && Change(s, k, static_cast<int32_t>(n)) != 0) return 1;
    if (g_waitAfter && k + 1 == g_waitAfter) {
      Say("done\n", 0);
      for (;;) platform::SleepMs(1000);
    }
  }
  s->crashPoint = nullptr;
  while (auto* i = static_cast<IndexFile*>(l4first(&g_table->indexFiles)))
    if (IndexFileClose(i) != 0) return Fail(s, "index close", 0, -1);
  if (d4close(g_table) != 0) return Fail(s, "close", 0, -1);
  return g_point ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) return 2;
  if (argc == 5) {
    if (std::strcmp(argv[3], "split") == 0)
      g_point = kCrashSplit;
    else if (std::strcmp(argv[3], "appendkeys") == 0)
      g_point = kCrashAppendKeys;
    else if (std::strcmp(argv[3], "torn") == 0)
      g_point = kCrashAppendKeys, g_torn = true;
    else if (std::strcmp(argv[3], "changekeys") == 0)
      g_point = kCrashWriteKeys;
    else if (std::strcmp(argv[3], "wait") != 0)
      return 2;
    (g_point ? g_wanted : g_waitAfter) = std::atol(argv[4]);
    if ((g_point ? g_wanted : g_waitAfter) < 1) return 2;
  }
  CreateEnvironment(1, argv);
  EngineSettings* s = &EnvCurrent()->engineSettings;
  d4init(s);
  int rc = Run(s, argv[1], argv[2]);
  s->errorCode = 0;
  d4init_undo(s);
  DeleteEnvironment();
  return rc;
}
