// The table catalogue's openers: every table of a firm opened through its
// opener, first in new empty folders (each opener creates its file and
// index), then again with the files in place (each opener opens, checks the
// layout against the file and binds).  Run by hand:
//   catalogue_bench [working year=2025] [rounds=5]
// Prints the time of each pass (the best and the mean of the rounds) with
// the engine's reads per opener (the mean of the rounds).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "tests/common/every_opener.h"

namespace fs = std::filesystem;

namespace {

using namespace benchsupport;
using every_opener::kOpeners;
using every_opener::Opener;

void CloseAll(EngineSettings* s) {
  for (void* n = l4first(&s->openTables); n; n = l4first(&s->openTables)) {
    auto* t = static_cast<DbfTable*>(n);
    while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
    d4close(t);
  }
}

// One pass over every opener, its reads added to READS; false when one
// failed.
bool OpenEveryTable(EngineSettings* s, double* seconds, int64_t* reads) {
  const ReadCount count;
  Clock::time_point start = Clock::now();
  for (const Opener& o : kOpeners) {
    if (o.open() != 0) {
      std::fprintf(stderr, "%s failed (%d)\n", o.what, s->errorCode);
      return false;
    }
    CloseAll(s);
  }
  *seconds = Seconds(start);
  *reads += count.Reads();
  return true;
}

void EmptyFolders(const fs::path& top) {
  for (const char* d : {"prog", "common", "firm"})
    for (const auto& e : fs::directory_iterator(top / d)) fs::remove_all(e.path());
}

}  // namespace

int main(int argc, char** argv) {
  int year = argc > 1 ? std::atoi(argv[1]) : 2025;
  int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
  if (rounds < 1) rounds = 1;
  BenchFirm firm = StartFirm(argv, "qcb", year);
  EngineSettings* s = firm.s;
  RegisterOptions = RegisterOptionsRecord{};

  std::size_t openers = sizeof kOpeners / sizeof kOpeners[0];
  double createBest = 1e9, createSum = 0, openBest = 1e9, openSum = 0;
  int64_t createReads = 0, openReads = 0;
  bool ok = true;
  for (int r = 0; r < rounds && ok; ++r) {
    EmptyFolders(firm.top);
    double create = 0, open = 0;
    ok = OpenEveryTable(s, &create, &createReads) && OpenEveryTable(s, &open, &openReads);
    createBest = std::min(createBest, create), createSum += create;
    openBest = std::min(openBest, open), openSum += open;
  }
  std::size_t files = 0;
  for (const char* d : {"prog", "common", "firm"})
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(firm.top / d)) ++files;

  if (ok) {
    std::printf("%zu openers, %zu files, working year %d, %d rounds, folder %s\n", openers, files, year, rounds,
                firm.top.c_str());
    const double perOpener = static_cast<double>(rounds) * static_cast<double>(openers);
    std::printf("empty folders (create): best %8.2f ms  mean %8.2f ms  %6.1f reads/opener\n", createBest * 1e3,
                createSum / rounds * 1e3, static_cast<double>(createReads) / perOpener);
    std::printf("files in place (open):  best %8.2f ms  mean %8.2f ms  %6.1f reads/opener\n", openBest * 1e3,
                openSum / rounds * 1e3, static_cast<double>(openReads) / perOpener);
    std::printf("messages answered: %d\n", g_messages);
  }
  CloseAll(s);
  StopFirm(firm);
  return ok ? 0 : 1;
}
