// A second station for the engine's lock tests, run as a separate process
// in the test's folder.
//
//   dbflockprobe hold <table> <record> <ready file> <stop file>
//     Opens the table shared, locks the record, creates the ready file and
//     keeps the lock until the stop file appears (20 s at most).
//   dbflockprobe append <table> <count> <letter> <start file> [nopause]
//     Opens the table shared with its index, makes the file named as the
//     start file with "." and the letter after it (go.A) to say it is ready,
//     waits for the start file (20 s at most), then appends count records with lock_and_append: under the
//     lock the fill routine numbers each one after the last record (field
//     NUM) and marks it with the letter (field KTO).  It pauses 1 ms
//     after each append (not at all with "nopause": the next append asks
//     for the lock the moment this one let it go), and between two attempts
//     of a held lock it waits 2 ms (100 microseconds with "nopause") instead
//     of a second, so that the stations really meet; the locking itself is
//     the engine's.
//   dbflockprobe relock <table> <hold ms> <ready file> <stop file>
//     Opens the table shared with its index, then locks the whole table
//     (set_lock of the table and its index), holds it for the given time,
//     lets it go and takes it again at once, over and over, until the stop
//     file appears (20 s at most); the ready file appears after the first
//     lock.  Prints how many times it took the lock.
//   dbflockprobe take <table> <ready file> <got file>
//     Opens the table shared with its index, creates the ready file, locks
//     the whole table (set_lock, waiting as long as it takes), creates the
//     got file, lets the table go and ends.
// Exit code 0 when everything went as asked; the reason goes to stderr.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "env/program/ui_hooks.h"
#include "platform/clock.h"
#include "tests/programs/station_files.h"

namespace {

using station::Touch;
using station::WaitForFile;

DbfTable* g_table = nullptr;
DbfField* g_num = nullptr;
DbfField* g_who = nullptr;
char g_letter = '?';

// Numbers the prepared record after the last one, read under the lock.
int Fill(int) {
  std::vector<char> saved(g_table->record, g_table->record + d4record_width(g_table));
  int32_t count = d4reccount(g_table);
  long last = 0;
  if (count > 0) {
    if (d4go(g_table, count) != 0) return -1;
    last = f4long(g_num);
  }
  std::memcpy(g_table->record, saved.data(), saved.size());
  f4assign_long(g_num, last + 1);
  f4assign_char(g_who, g_letter);
  d4changed(g_table, 0);
  return 0;
}

int Finish(int done) { return done ? 0 : -1; }

int Hold(EngineSettings* s, const char* name, int32_t record, const char* ready, const char* stop) {
  DbfTable* t = d4open(s, name);
  if (!t) return 1;
  s->lockAttempts = 1;
  if (d4lock(t, record) != 0) {
    std::fprintf(stderr, "lock of %d refused\n", record);
    return 1;
  }
  Touch(ready);
  bool stopped = WaitForFile(stop);
  d4close(t);
  return stopped ? 0 : 1;
}

int Append(EngineSettings* s, const char* name, int count, const char* start, bool pause) {
  s->duplicateAction = kDbfUniqueRefused;  // a number taken twice must fail
  s->lockAttempts = -1;
  // Without the pause between appends a waiting station looks again every
  // 100 microseconds, so that the lock passes between the stations about as
  // soon as it is let go.
  if (pause)
    EnvUiHooks()->idleWait = [](int) { platform::SleepMs(2); };
  else
    EnvUiHooks()->idleWait = [](int) { usleep(100); };
  g_table = d4open(s, name);
  if (!g_table) return 1;
  if (!l4first(&g_table->indexFiles) && !i4open(g_table, nullptr, nullptr)) return 1;
  g_num = d4field(g_table, "NUM");
  g_who = d4field(g_table, "KTO");
  if (!g_num || !g_who) return 1;
  Touch((std::string(start) + "." + g_letter).c_str());
  if (!WaitForFile(start)) return 1;
  int failed = 0;
  for (int k = 0; k < count; ++k) {
    d4blank(g_table);
    d4changed(g_table, 0);
    int rc = lock_and_append(g_table, Fill, Finish);
    if (rc != 0) {
      std::fprintf(stderr, "append %d answered %d (error %d)\n", k, rc, s->errorCode);
      failed = 1;
      break;
    }
    if (pause) platform::SleepMs(1);  // as a station between two entries
  }
  while (auto* i = static_cast<IndexFile*>(l4first(&g_table->indexFiles))) IndexFileClose(i);
  if (d4close(g_table) != 0) failed = 1;
  return failed;
}

int Relock(EngineSettings* s, const char* name, int holdMs, const char* ready, const char* stop) {
  s->lockAttempts = -1;
  DbfTable* t = d4open(s, name);
  if (!t) return 1;
  if (!l4first(&t->indexFiles) && !i4open(t, nullptr, nullptr)) return 1;
  long taken = 0;
  int64_t end = platform::MonotonicMs() + 20000;
  while (platform::MonotonicMs() < end && !std::filesystem::exists(stop)) {
    if (set_lock(t, -1) != 0) {
      std::fprintf(stderr, "lock refused after %ld\n", taken);
      return 1;
    }
    if (++taken == 1) Touch(ready);
    platform::SleepMs(holdMs);
    if (d4unlock(t) != 0) return 1;
  }
  std::printf("%ld\n", taken);
  while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
  return d4close(t) == 0 ? 0 : 1;
}

int Take(EngineSettings* s, const char* name, const char* ready, const char* got) {
  s->lockAttempts = -1;
  DbfTable* t = d4open(s, name);
  if (!t) return 1;
  if (!l4first(&t->indexFiles) && !i4open(t, nullptr, nullptr)) return 1;
  Touch(ready);
  if (set_lock(t, -1) != 0) return 1;
  Touch(got);
  if (d4unlock(t) != 0) return 1;
  while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
  return d4close(t) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && !(argc == 7 && std::strcmp(argv[1], "append") == 0 && std::strcmp(argv[6], "nopause") == 0) &&
      !(argc == 5 && std::strcmp(argv[1], "take") == 0))
    return 2;
  CreateEnvironment(1, argv);
  Environment* env = EnvCurrent();
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  int rc = 2;
  if (std::strcmp(argv[1], "hold") == 0)
    rc = Hold(s, argv[2], std::atoi(argv[3]), argv[4], argv[5]);
  else if (std::strcmp(argv[1], "append") == 0) {
    // Appending stations run with the block cache, as the program's do: the
    // shared index's blocks stay cached between this station's own appends.
    if (d4opt_start(s) != 0) return 1;
    g_letter = argv[4][0];
    rc = Append(s, argv[2], std::atoi(argv[3]), argv[5], argc == 6);
  } else if (std::strcmp(argv[1], "relock") == 0) {
    rc = Relock(s, argv[2], std::atoi(argv[3]), argv[4], argv[5]);
  } else if (std::strcmp(argv[1], "take") == 0) {
    rc = Take(s, argv[2], argv[3], argv[4]);
  }
  if (s->errorCode < 0) std::fprintf(stderr, "engine error %d\n", s->errorCode);
  s->errorCode = 0;
  d4init_undo(s);
  DeleteEnvironment();
  return rc;
}
