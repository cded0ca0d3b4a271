// The data archives over a large firm: the firm's tables of the year (about
// `megabytes` MB of record-like data in files of up to 32 MB) written into
// the firm archive with its verification, then restored over the same
// folder (every table moved into the backup folder).  Run by hand:
//   archive_bench [megabytes=300] [working year=2025]
// Prints the time of each step with the engine's reads per table (the
// archive reads and writes the files by itself, beside the engine's
// reads) and the peak memory of the process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "common/firm/zus_options.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/program/environment.h"
#include "main/archives/archives.h"

namespace fs = std::filesystem;
using namespace benchsupport;

namespace {

// Rows of a table: fixed-width texts and numbers, as compressible as a
// firm's tables are.
void WriteTable(const fs::path& path, std::size_t bytes, std::mt19937& random) {
  static const char* const kWords[] = {"FAKTURA", "Sprzedaz", "Kowalski", "Warszawa", "ul. Prosta", "uslugi",
                                       "towary", "Alfa sp. z o.o.", "Beta", "korekta"};
  std::ofstream out(path, std::ios::binary);
  std::string row;
  for (std::size_t written = 0; written < bytes; written += row.size()) {
    row = " ";
    for (int field = 0; field < 12; ++field) {
      std::string w = kWords[random() % 10];
      w.resize(20, ' ');
      row += w;
      char number[16];
      std::snprintf(number, sizeof number, "%11.2f", static_cast<double>(random() % 1000000) / 100);
      row += number;
    }
    out << row;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 300;
  const int year = argc > 2 ? std::atoi(argv[2]) : 2025;
  BenchFirm firm = StartFirm(argv, "qab", year);
  const fs::path& top = firm.top;
  fs::create_directories(top / "arch");
  firm.env->dataRootDir = firm.env->programDir;
  ZusOptions = ZusOptionsRecord{};

  // The yearly tables of the list, the largest ones first.
  const std::vector<ArchiveEntry> list = ArchiveList(year);
  std::mt19937 random(7);
  const std::size_t total = static_cast<std::size_t>(megabytes) << 20;
  std::size_t made = 0;
  int files = 0;
  for (const ArchiveEntry& e : list) {
    if (made >= total) break;
    if (!(e.flags & kArcFirm) || e.pattern.find('*') != std::string::npos) continue;
    std::size_t size = std::min<std::size_t>(total - made, 32u << 20);
    WriteTable(top / "firm" / e.pattern, size, random);
    made += size;
    ++files;
  }
  const std::string archive = (top / "arch" / ArchiveFileName(year, false)).string();
  std::printf("firm of %zu MB in %d tables, folder %s\n", made >> 20, files, top.c_str());

  Clock::time_point start = Clock::now();
  ReadCount reads;
  int written = WriteArchive(list, archive, kArcFirmMask);
  double write = Seconds(start), writeReads = reads.PerRow(files);
  start = Clock::now();
  reads.Restart();
  int verified = written ? VerifyArchive(list, archive, kArcFirmMask) : 0;
  double verify = Seconds(start), verifyReads = reads.PerRow(files);
  std::printf("write:   %7.2f s  %5.1f reads/table (%s, archive %ld MB)\n", write, writeReads,
              written ? "ok" : "FAILED", static_cast<long>(fs::exists(archive) ? fs::file_size(archive) >> 20 : 0));
  std::printf("verify:  %7.2f s  %5.1f reads/table (%s)\n", verify, verifyReads, verified ? "ok" : "FAILED");
  // The restore moves every table it replaces: they must be older than it.
  for (const auto& e : fs::directory_iterator(top / "firm"))
    fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  start = Clock::now();
  reads.Restart();
  int read = ReadArchive(list, archive);
  double restore = Seconds(start);
  std::printf("restore: %7.2f s  %5.1f reads/table (%s)\n", restore, reads.PerRow(files), read ? "ok" : "FAILED");
  std::printf("peak memory: %ld kB, messages answered: %d\n", PeakKb(), g_messages);
  StopFirm(firm);
  return written && verified && read ? 0 : 1;
}
