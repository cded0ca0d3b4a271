// dbfwriter <table> <milliseconds> <seed>
// Another station working on a shared table with its production index: for
// the given time it appends records, deletes records and renames them
// (changes their NAZWA key), one change at a time, each under the locks the
// engine takes.  Keys are K followed by four digits.  Exits 0 after at least
// one change, else with the step that failed.
#include <cstdio>
#include <random>
#include <string>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  int64_t duration = std::atoll(argv[2]);
  std::mt19937 rng(static_cast<unsigned>(std::atoi(argv[3])));
  Environment* env = CreateEnvironment(1, argv);
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  s->exclusive = 0;
  DbfTable* t = d4open(s, argv[1]);
  if (!t) return 3;
  if (!l4first(&t->indexFiles) && !i4open(t, nullptr, nullptr)) return 4;
  DbfField* name = d4field(t, "NAZWA");
  auto key = [&] {
    char b[12];
    std::snprintf(b, sizeof b, "K%04u", static_cast<unsigned>(rng() % 10000));
    return std::string(b);
  };
  long changes = 0;
  int64_t end = platform::MonotonicMs() + duration;
  while (platform::MonotonicMs() < end) {
    int32_t count = d4reccount(t);
    if (count < 0) return 5;
    // Mostly renames: each leaves for a moment an entry whose record does
    // not carry its key yet.
    unsigned kind = rng() % 8;
    int rc;
    if (kind < 2 || count < 3) {
      if (d4append_start(t, 0) != 0) return 6;
      d4blank(t);
      f4assign(name, key().c_str());
      f4assign_long(d4field(t, "NUM"), changes);
      f4assign(d4field(t, "DATA"), "20240101");
      rc = d4append(t);
    } else {
      int32_t r = 1 + static_cast<int32_t>(rng() % static_cast<unsigned>(count));
      rc = d4go(t, r);
      if (rc == 0) {
        if (kind == 2)
          d4delete(t);
        else
          f4assign(name, key().c_str());
        rc = d4write(t, r);
      }
      if (d4unlock(t) != 0) return 7;
    }
    if (rc != 0) {
      std::fprintf(stderr, "change %ld: %d (error %d)\n", changes, rc, s->errorCode);
      return 8;
    }
    ++changes;
  }
  while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
  if (d4close(t) != 0) return 9;
  d4init_undo(s);
  DeleteEnvironment();
  return changes > 0 ? 0 : 10;
}
