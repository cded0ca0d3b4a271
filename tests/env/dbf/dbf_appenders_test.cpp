// Several processes appending to one shared table with an index of several
// tags, each append the moment the one before it ended (no pause between
// them): each record is numbered under the table's lock after the last one
// and carries its process's letter.  Afterwards no number is missing or
// taken twice, each number is its record's, every process got the lock
// many times along the file (the lock is handed over to a waiting station
// rather than taken again by the one that let it go), and every tag, as the
// engine walks it and as index_dump reads it, lists every record once in
// its order.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "tests/env/dbf/dbf_fixture.h"
#include "tests/env/dbf/index_dump.h"

using namespace dbftest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

// Records per process.  The sanitizer build runs several times slower, so
// it appends fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kEach = 2000;
#else
constexpr int kEach = 10000;
#endif

const DbfFieldInfo kFields[] = {{"NUM", 'N', 7, 0}, {"KTO", 'C', 1, 0}, {"TXT", 'C', 10, 0}, {nullptr, 0, 0, 0}};
// A unique numeric tag (a number taken twice is refused), two character
// tags of number and letter, and a descending numeric tag.
const DbfTagInfo kTags[] = {{"NUMER", "NUM", nullptr, kDbfUniqueRefused, 0},
                            {"NRKTO", "STR(NUM,7,0)+KTO", nullptr, 0, 0},
                            {"KTONR", "KTO+STR(NUM,7,0)", nullptr, 0, 0},
                            {"MALEJE", "NUM", nullptr, 0, 10},
                            {nullptr, nullptr, nullptr, 0, 0}};

// A folder in memory (when the system has one) that is the current folder
// for the object's life: every append flushes the table and its index, and
// how fast a disk does that is not what the test is about.
class MemoryFolder {
 public:
  MemoryFolder() : back_(fs::current_path().string()) {
    std::error_code ec;
    if (!fs::is_directory("/dev/shm", ec)) return;
    char name[] = "/dev/shm/quil-appenders-XXXXXX";
    if (!mkdtemp(name)) return;
    path_ = name;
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

class AppendersTest : public DbfTest, public ::testing::WithParamInterface<int> {
 protected:
  std::string probe = std::string(QUIL_PROGRAM_DIR) + "/../tests/dbflockprobe";
};

TEST_P(AppendersTest, EveryNumberOnceAndTheLockHandedOverAlongTheFile) {
  const int processes = GetParam();
  const int total = processes * kEach;
  MemoryFolder folder;
  {
    DbfTable* t = d4create(s, "T", kFields, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(i4create(t, nullptr, kTags), nullptr);
    ASSERT_EQ(d4close(t), 0);
  }

  // All processes wait for the start file, given once every one of them has
  // opened the table (a loaded machine can start one long after another),
  // then append at once.
  std::string command;
  std::vector<char> letters;
  std::vector<std::string> ready;
  for (int p = 0; p < processes; ++p) {
    char letter = static_cast<char>('A' + p);
    letters.push_back(letter);
    std::string l(1, letter);
    ready.push_back("go." + l);
    command += "(timeout 240 " + probe + " append T.DBF " + std::to_string(kEach) + " " + l + " go nopause > " + l +
               ".log 2>&1; echo $? > " + l + ".rc) & ";
  }
  command += quiltest::ShellWaitForFiles(ready, 60) + "; date +%s%N > started; touch go; wait; date +%s%N > ended";
  ASSERT_EQ(quiltest::Run(command), 0);
  for (char letter : letters) {
    std::string l(1, letter);
    EXPECT_EQ(ReadFile(l + ".rc"), "0\n") << l << ": " << ReadFile(l + ".log");
  }
  const double seconds = (std::stoll(ReadFile("ended")) - std::stoll(ReadFile("started"))) / 1e9;

  // The stations are gone: the table is read alone.
  auto checkStart = std::chrono::steady_clock::now();
  s->exclusive = 1;
  DbfTable* t = d4open(s, "T");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(l4first(&t->indexFiles), nullptr);
  ASSERT_EQ(d4reccount(t), total);
  DbfField* num = d4field(t, "NUM");
  DbfField* who = d4field(t, "KTO");
  // In record order: each record carries its own number (so no number is
  // missing or repeated), a letter of one of the processes, and where the
  // letter changes the lock went from one process to another.
  std::string byRecord;
  byRecord.reserve(static_cast<std::size_t>(total));
  int wrongNumbers = 0;
  for (int32_t n = 1; n <= total; ++n) {
    ASSERT_EQ(d4go(t, n), 0);
    if (f4long(num) != n && ++wrongNumbers <= 5) ADD_FAILURE() << "record " << n << " numbered " << f4long(num);
    byRecord += f4char(who);
  }
  EXPECT_EQ(wrongNumbers, 0);
  std::map<char, int> records, runs;
  int handOffs = 0;
  for (int32_t k = 0; k < total; ++k) {
    ++records[byRecord[k]];
    if (k == 0 || byRecord[k] != byRecord[k - 1]) {
      ++runs[byRecord[k]];
      handOffs += k > 0;
    }
  }
  std::string perProcess;
  for (char letter : letters) {
    SCOPED_TRACE(letter);
    EXPECT_EQ(records[letter], kEach);
    perProcess += " " + std::string(1, letter) + ":" + std::to_string(runs[letter]);
  }
  EXPECT_EQ(records.size(), letters.size()) << "letters of no process";
  std::printf("[ appenders ] %d processes x %d records in %.2f s: %d hand-offs, runs per process%s\n", processes, kEach,
              seconds, handOffs, perProcess.c_str());
  RecordProperty("seconds", std::to_string(seconds));
  RecordProperty("handOffs", handOffs);
  // A waiting station gets the lock within milliseconds of its release:
  // each process's records come in many runs along the file.  On a machine
  // loaded by other test programs a woken waiter is often not scheduled
  // before the holder takes the lock again, so the runs grow to a few
  // hundred records there: the bound is what a station kept waiting would
  // never reach, not the figure of a quiet machine.
  for (char letter : letters) EXPECT_GE(runs[letter], kEach / 400) << letter << perProcess;
  // And no process kept it for long while another waited: no run of one
  // process's records is long, but for the first and the last, when the
  // others may not have started yet or be done already.  (A waiting station
  // kept off the processor by a loaded machine does not ask meanwhile, so
  // the bound is loose.)
  std::vector<int> lengths;
  for (int32_t k = 0; k < total; ++k) {
    if (k == 0 || byRecord[k] != byRecord[k - 1]) lengths.push_back(0);
    ++lengths.back();
  }
  int longest = 0;
  for (std::size_t k = 1; k + 1 < lengths.size(); ++k) longest = std::max(longest, lengths[k]);
  std::printf("[ appenders ] runs: the first %d, the longest between %d, the last %d\n", lengths.front(), longest,
              lengths.back());
  EXPECT_LE(longest, kEach / 4);

  // Every tag as the engine walks it: record numbers in the tag's order.
  auto walk = [&](const char* tag) {
    std::vector<int32_t> order;
    d4tag_select(t, d4tag(t, tag));
    for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) order.push_back(d4recno(t));
    return order;
  };
  std::vector<int32_t> ascending, descending, byLetter;
  for (int32_t n = 1; n <= total; ++n) ascending.push_back(n);
  descending.assign(ascending.rbegin(), ascending.rend());
  for (char letter : letters)
    for (int32_t n = 1; n <= total; ++n)
      if (byRecord[n - 1] == letter) byLetter.push_back(n);
  EXPECT_TRUE(walk("NUMER") == ascending);
  EXPECT_TRUE(walk("NRKTO") == ascending);
  EXPECT_TRUE(walk("KTONR") == byLetter);
  EXPECT_TRUE(walk("MALEJE") == descending);
  d4tag_select(t, nullptr);
  while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
  ASSERT_EQ(d4close(t), 0);

  // And as the independent reader lists them: every key once, each the key
  // of the record it points at.
  if (!HaveIndexDump()) GTEST_SKIP() << "index_dump is not installed";
  auto records_ = [](const std::vector<DumpEntry>& entries) {
    std::vector<int32_t> r;
    for (const auto& e : entries) r.push_back(e.second);
    return r;
  };
  auto keyOf = [&](int32_t n, bool letterFirst) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%7d", n);
    std::string l(1, byRecord[n - 1]);
    return letterFirst ? l + digits : digits + l;
  };
  std::vector<DumpEntry> nrkto = IndexDump("T.MDX", "NRKTO", 8), ktonr = IndexDump("T.MDX", "KTONR", 8);
  EXPECT_TRUE(records_(nrkto) == ascending);
  EXPECT_TRUE(records_(ktonr) == byLetter);
  int wrongKeys = 0;
  for (const auto& [key, n] : nrkto)
    if (n < 1 || n > total || key != keyOf(n, false)) ++wrongKeys;
  for (const auto& [key, n] : ktonr)
    if (n < 1 || n > total || key != keyOf(n, true)) ++wrongKeys;
  EXPECT_EQ(wrongKeys, 0);
  EXPECT_TRUE(records_(IndexDump("T.MDX", "MALEJE", 12)) == descending);
  std::printf("[ appenders ] checked in %.2f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - checkStart).count());
}

INSTANTIATE_TEST_SUITE_P(Processes, AppendersTest, ::testing::Values(2, 4),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "Processes"; });

// One station appends by lock_and_append while this one, opened shared and
// taking no lock, seeks every record the other has finished appending, on
// every tag: the record it finishes is the one before the count on the disk (a
// single appender starts an append only after the one before ended), right
// after that and again among the last hundred while splits of the leaves
// and branches at the tags' right edge move their keys.  Every seek finds
// its record, and the record found is that one.  Without the block cache,
// with it, and with it holding the shared table's blocks too, as the
// program's table opener asks.
enum SeekerCache { kNoCache, kCache, kCacheWithTable };
class SeekerTest : public DbfTest, public ::testing::WithParamInterface<SeekerCache> {
 protected:
  std::string probe = std::string(QUIL_PROGRAM_DIR) + "/../tests/dbflockprobe";
};

TEST_P(SeekerTest, ASeekWithoutLocksFindsEveryRecordAnotherStationHasAppended) {
  MemoryFolder folder;
  {
    DbfTable* t = d4create(s, "T", kFields, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(i4create(t, nullptr, kTags), nullptr);
    ASSERT_EQ(d4close(t), 0);
  }
  if (GetParam() != kNoCache) {
    ASSERT_EQ(d4opt_start(s), 0);
  }
  DbfTable* t = d4open(s, "T");
  ASSERT_NE(t, nullptr);
  if (GetParam() == kCacheWithTable) ASSERT_EQ(d4optimize(t, 1), 0);
  ASSERT_NE(l4first(&t->indexFiles), nullptr);
  DbfField* num = d4field(t, "NUM");
  ASSERT_EQ(quiltest::Run("(timeout 240 " + probe + " append T.DBF " + std::to_string(kEach) +
                          " A go nopause > A.log 2>&1; echo $? > A.rc) > /dev/null 2>&1 &"),
            0);
  ASSERT_EQ(quiltest::Run(quiltest::ShellWaitForFiles({"go.A"}, 60) + " && touch go"), 0);

  long seeks = 0, misses = 0, wrong = 0;
  auto seekAll = [&](int32_t r) {
    char nrkto[9], ktonr[9];
    std::snprintf(nrkto, sizeof nrkto, "%7dA", r);
    std::snprintf(ktonr, sizeof ktonr, "A%7d", r);
    for (const char* name : {"NUMER", "NRKTO", "KTONR", "MALEJE"}) {
      d4tag_select(t, d4tag(t, name));
      bool numeric = std::strcmp(name, "NUMER") == 0 || std::strcmp(name, "MALEJE") == 0;
      int rc = numeric ? d4seek_double(t, r) : d4seek(t, name[0] == 'N' ? nrkto : ktonr);
      ++seeks;
      if (rc != 0) {
        if (++misses <= 5) ADD_FAILURE() << name << ": record " << r << " not found (" << rc << ")";
      } else if (d4recno(t) != r || f4long(num) != r) {
        if (++wrong <= 5) ADD_FAILURE() << name << ": record " << r << " found as " << d4recno(t);
      }
    }
  };
  unsigned seed = 52;
  int32_t next = 1;
  int32_t acked = 0;
  // The count the other station wrote, read from the disk: this station's
  // own cache is no judge of what the other has acknowledged.
  auto diskCount = [] {
    int32_t count = -1;
    int fd = open("T.DBF", O_RDONLY);
    if (fd >= 0 && pread(fd, &count, sizeof count, 4) != static_cast<ssize_t>(sizeof count)) count = -1;
    if (fd >= 0) close(fd);
    return count;
  };
  while (ReadFile("A.rc").empty() && s->errorCode >= 0) {
    int32_t count = diskCount();
    ASSERT_GE(count, 0);
    acked = std::max(acked, count - 1);
    for (; next <= acked; ++next) seekAll(next);
    for (int k = 0; k < 4 && acked > 0; ++k) {
      seed = seed * 1103515245 + 12345;
      int32_t back = static_cast<int32_t>((seed >> 8) % 100);
      seekAll(std::max<int32_t>(1, acked - back));
    }
  }
  EXPECT_EQ(ReadFile("A.rc"), "0\n") << ReadFile("A.log");
  // The table's count as the cache holds it is taken again from the disk
  // where a list shows the table anew.
  if (GetParam() == kCacheWithTable) ASSERT_EQ(CacheForgetSharedFiles(s), 0);
  ASSERT_EQ(d4reccount(t), kEach);
  for (int32_t r = 1; r <= kEach; ++r) seekAll(r);
  std::printf("[ seeker ] %ld seeks, %ld not found, %ld wrong\n", seeks, misses, wrong);
  EXPECT_EQ(misses, 0);
  EXPECT_EQ(wrong, 0);
  ASSERT_EQ(s->errorCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Cache, SeekerTest, ::testing::Values(kNoCache, kCache, kCacheWithTable),
                         [](const ::testing::TestParamInfo<SeekerCache>& p) {
                           return p.param == kNoCache ? "NoCache" : p.param == kCache ? "Cache" : "CacheWithTable";
                         });

}  // namespace
