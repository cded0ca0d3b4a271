// Shared-mode appends to a table with five tags, made by several stations
// (processes) at once, as an accounting office's stations add entries to one
// register.  Run by hand:
//   append_bench [appends per station=5000] [stations=2] [folder]
// Prints the time and the appends per second of all the stations together,
// with the engine's reads per append (every station's reads summed).
// bench/dbf/compare_appends runs it against an earlier revision of the engine
// and prints the ratio.
//
// Every station opens the table shared with its index and appends with the
// record, append and index locks that a register's append takes; between
// two appends it waits for nothing.  The table and its index are made anew
// before the stations start (not timed).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "platform/dbf_io.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

const DbfFieldInfo kFields[] = {
    {"NAZ", 'C', 30, 0}, {"KWO", 'N', 12, 2}, {"DAT", 'D', 8, 0}, {"NUM", 'N', 8, 0},
    {"KTO", 'C', 1, 0},  {nullptr, 0, 0, 0},
};
const DbfTagInfo kTags[] = {
    {"NAZ", "NAZ", nullptr, 0, 0},
    {"KWO", "KWO", nullptr, 0, 0},
    {"DAT", "DAT", nullptr, 0, 0},
    {"NUM", "NUM", nullptr, 0, 0},
    {"KTODAT", "KTO+DTOS(DAT)", nullptr, 0, 0},
    {nullptr, nullptr, nullptr, 0, 0},
};

const char kTable[] = "BENCHAPP";

EngineSettings* Start(char* program) {
  char* argv[] = {program, nullptr};
  CreateEnvironment(1, argv);
  EngineSettings* s = &EnvCurrent()->engineSettings;
  d4init(s);
  return s;
}

void Stop(EngineSettings* s) {
  s->errorCode = 0;
  d4init_undo(s);
  DeleteEnvironment();
}

bool Make(char* program) {
  EngineSettings* s = Start(program);
  s->exclusive = 1;
  s->safety = 0;
  DbfTable* t = d4create(s, kTable, kFields, kTags);
  bool ok = t && d4close(t) == 0 && s->errorCode >= 0;
  Stop(s);
  return ok;
}

// One station: `count` appends, each record told apart by its station and
// running number, its engine's reads written into REPORT at the end.  Exit
// code 0 when every append succeeded.
int Station(char* program, int station, int count, int report) {
  EngineSettings* s = Start(program);
  s->lockAttempts = -1;  // a held lock is waited for
  DbfTable* t = d4open(s, kTable);
  if (!t) return 1;
  DbfField* naz = d4field(t, "NAZ");
  DbfField* kwo = d4field(t, "KWO");
  DbfField* dat = d4field(t, "DAT");
  DbfField* num = d4field(t, "NUM");
  DbfField* kto = d4field(t, "KTO");
  int rc = 0;
  for (int i = 0; i < count && rc == 0; ++i) {
    if (d4append_start(t, 0) != 0) {
      rc = 1;
      break;
    }
    d4blank(t);
    char name[32];
    std::snprintf(name, sizeof name, "Kontrahent %d-%d", station, (i * 7919) % count);
    f4assign(naz, name);
    f4assign_double(kwo, ((i * 31 + station) % 100000) / 100.0);
    f4assign_long(dat, 2460000 + (i * 13) % 1000);
    f4assign_long(num, station * 1000000L + i);
    f4assign_char(kto, static_cast<char>('A' + station));
    if (d4append(t) != 0 || d4unlock(t) != 0) rc = 1;
  }
  if (d4close(t) != 0) rc = 1;
  if (s->errorCode < 0) rc = 1;
  Stop(s);
  const int64_t reads = platform::DbfIoCount().reads;
  if (write(report, &reads, sizeof reads) != static_cast<ssize_t>(sizeof reads)) rc = 1;
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 5000;
  int stations = argc > 2 ? std::atoi(argv[2]) : 2;
  fs::path dir = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / ("append_bench_" + std::to_string(getpid()));
  if (count <= 0 || stations <= 0 || stations > 26) {
    std::fprintf(stderr, "append_bench [appends per station] [stations 1..26] [folder]\n");
    return 2;
  }
  fs::create_directories(dir);
  fs::current_path(dir);
  fs::remove(std::string(kTable) + ".DBF");
  fs::remove(std::string(kTable) + ".MDX");
  if (!Make(argv[0])) {
    std::fprintf(stderr, "the table could not be made\n");
    return 1;
  }
  // Every station writes its reads (8 bytes) into one pipe: far below the
  // size a pipe writes whole.
  int report[2];
  if (pipe(report) != 0) return 1;
  auto start = Clock::now();
  for (int k = 0; k < stations; ++k) {
    pid_t pid = fork();
    if (pid == 0) _exit(Station(argv[0], k, count, report[1]));
    if (pid < 0) return 1;
  }
  close(report[1]);
  int failed = 0;
  for (int k = 0; k < stations; ++k) {
    int status = 0;
    wait(&status);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
  }
  double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  int64_t reads = 0;
  for (int64_t one = 0; read(report[0], &one, sizeof one) == static_cast<ssize_t>(sizeof one);) reads += one;
  close(report[0]);
  if (argc <= 3) fs::remove_all(dir);
  if (failed) {
    std::fprintf(stderr, "%d station(s) failed\n", failed);
    return 1;
  }
  long total = static_cast<long>(count) * stations;
  std::printf("%d stations x %d appends, 5 tags: %.3f s, %.0f appends/s, %.1f reads/append\n", stations, count,
              seconds, total / seconds, static_cast<double>(reads) / static_cast<double>(total));
  return 0;
}
