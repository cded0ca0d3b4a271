// Two opens of one shared table, as two stations: what one changes the
// other's next move, seek or lock finds, also when the change brought a
// tag's version byte round to the value it had; the tag headers keep every
// byte but the ones an update writes; a view's move looks at the index once
// however many records it passes; moves in record-number order read ahead
// and still show this open's writes at once and the other's after a moment,
// under a lock or past the end; all of it also with the block cache on.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "env/dbf/dbf_cache.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/pack.h"
#include "env/program/errlog.h"
#include "platform/clock.h"
#include "platform/dbf_io.h"
#include "tests/env/dbf/dbf_fixture.h"

using namespace dbftest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

const DbfFieldInfo kFields[] = {{"NUM", 'N', 7, 0}, {"KTO", 'C', 1, 0}, {"TXT", 'C', 10, 0}, {nullptr, 0, 0, 0}};
const DbfTagInfo kTags[] = {{"NUMER", "NUM", nullptr, 0, 0},
                            {"NRKTO", "STR(NUM,7,0)+KTO", nullptr, 0, 0},
                            {"TYLKOY", "TXT", "KTO='Y'", 0, 0},
                            {nullptr, nullptr, nullptr, 0, 0}};

// The reads (system calls) this process made so far.
long ReadCalls() {
  std::ifstream io("/proc/self/io");
  std::string name;
  long value = 0;
  while (io >> name >> value)
    if (name == "syscr:") return value;
  return -1;
}

// Each test runs without and with the block cache (small enough that blocks
// leave it on the way), which holds the blocks of the shared index too.
class SharedTest : public DbfTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::string logPath() const { return std::string(env->programDir.directory) + "/" + ErrLogName(); }
  void SetUp() override {
    DbfTest::SetUp();
    s->lockAttempts = 2;
    if (GetParam()) {
      s->cacheMemory = 64 * 1024;
      s->cacheBufferSize = 4096;
      ASSERT_EQ(d4opt_start(s), 0);
    }
  }
  void TearDown() override {
    s->errorCode = 0;
    for (void* n = l4first(&s->openTables); n; n = l4next(&s->openTables, n)) {
      auto* t = static_cast<DbfTable*>(n);
      while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
    }
    DbfTest::TearDown();
  }

  // The shared table T with records numbered 1 to `records` (KTO "X") and
  // its production index, closed again.
  void Make(int records) {
    DbfTable* t = d4create(s, "T", kFields, nullptr);
    ASSERT_NE(t, nullptr);
    for (int n = 1; n <= records; ++n) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign_long(d4field(t, "NUM"), n);
      f4assign(d4field(t, "KTO"), "X");
      f4assign(d4field(t, "TXT"), ("T" + std::to_string(n)).c_str());
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_NE(i4create(t, nullptr, kTags), nullptr);
    ASSERT_EQ(d4unlock(t), 0);
    Close(t);
  }
  DbfTable* Open() {
    s->exclusive = 0;
    DbfTable* t = d4open(s, "T");
    EXPECT_NE(t, nullptr);
    if (t && !l4first(&t->indexFiles)) { EXPECT_NE(i4open(t, nullptr, nullptr), nullptr); }
    return t;
  }
  void Close(DbfTable* t) {
    while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
    EXPECT_EQ(d4close(t), 0);
  }
  // Record r takes the number `num` (and KTO), written and unlocked.
  static void Renumber(DbfTable* t, int32_t r, long num, const char* kto = "X") {
    ASSERT_EQ(d4go(t, r), 0);
    f4assign_long(d4field(t, "NUM"), num);
    f4assign(d4field(t, "KTO"), kto);
    ASSERT_EQ(d4write(t, r), 0);
    ASSERT_EQ(d4unlock(t), 0);
  }
  // Appends a record numbered `num` (KTO "X"), prepared while the table is
  // appending so that nothing of it is written over the current record:
  // durable as a register stores its entry (lock_and_append: the whole table
  // locked, flushed), or plain (d4append, d4unlock).
  static void Append(DbfTable* t, long num, bool durable) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(d4field(t, "NUM"), num);
    f4assign(d4field(t, "KTO"), "X");
    if (durable) {
      ASSERT_EQ(lock_and_append(t, nullptr, nullptr), 0) << num;
    } else {
      ASSERT_EQ(d4append(t), 0) << num;
      ASSERT_EQ(d4unlock(t), 0);
    }
  }
  // The seek's answer and the record it stands on.
  static std::pair<int, int32_t> Seek(DbfTable* t, long num) {
    d4tag_select(t, d4tag(t, "NUMER"));
    int rc = d4seek_double(t, static_cast<double>(num));
    return {rc, d4recno(t)};
  }
  static std::vector<long> Walk(DbfTable* t, const char* tag) {
    d4tag_select(t, d4tag(t, tag));
    std::vector<long> out;
    for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) out.push_back(f4long(d4field(t, "NUM")));
    return out;
  }
  // The version byte of the tag as the file holds it.
  static int FileVersion(DbfTag* tag) {
    std::string f = ReadFile("T.MDX");
    return static_cast<unsigned char>(f[static_cast<std::size_t>(tag->headerPosition + kMdxVersionOffset)]);
  }
};

TEST_P(SharedTest, TheOtherOpensChangesAreFoundAlsoWhenTheVersionCameRound) {
  Make(300);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Seek(a, 150), std::make_pair(0, 150));

  // A key that moves: the old one is gone for the other open, the new one
  // found, in seeks and walks along both tags.
  Renumber(b, 150, 100000);
  EXPECT_EQ(Seek(a, 150), std::make_pair(2, 151));
  EXPECT_EQ(Seek(a, 100000), std::make_pair(0, 150));
  std::vector<long> numbers = Walk(a, "NUMER");
  ASSERT_EQ(numbers.size(), 300u);
  EXPECT_EQ(numbers.back(), 100000);
  EXPECT_EQ(Walk(a, "NRKTO"), numbers);

  // 256 more changes of that key, each within the same last block: the
  // tags' version bytes come round to the values the first open knows, and
  // no block is split or freed.
  EXPECT_EQ(Seek(a, 100000), std::make_pair(0, 150));
  DbfTag* tag = d4tag(a, "NUMER");
  int before = FileVersion(tag);
  for (int k = 1; k <= 256; ++k) Renumber(b, 150, 100000 + k);
  EXPECT_EQ(FileVersion(tag), before);
  EXPECT_EQ(Seek(a, 100256), std::make_pair(0, 150));
  EXPECT_EQ(Seek(a, 100000), std::make_pair(2, 150));
  numbers = Walk(a, "NUMER");
  ASSERT_EQ(numbers.size(), 300u);
  EXPECT_EQ(numbers.back(), 100256);

  // What the first open writes under its lock keeps the other's changes.
  Renumber(a, 1, 200000);
  Renumber(b, 2, 200001);
  std::vector<long> expected;
  for (long n = 3; n <= 300; ++n)
    if (n != 150) expected.push_back(n);
  expected.insert(expected.end(), {100256, 200000, 200001});
  for (DbfTable* t : {a, b}) {
    EXPECT_EQ(Walk(t, "NUMER"), expected);
    EXPECT_EQ(Walk(t, "NRKTO"), expected);
  }
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_EQ(CriticalCount(), 0) << ui->all();
  Close(a);
  Close(b);
}

TEST_P(SharedTest, UpdatesWriteOnlyTheRootVersionAndHasKeysBytesOfTagHeaders) {
  Make(40);
  // The index made on the shared table is whole once made: no change mark
  // is left for the next open to rebuild it over.
  EXPECT_EQ(ReadFile("T.MDX")[kMdxHdrChanging], 0);
  // Bytes of the tag headers that the engine neither knows nor changes: the
  // kept bytes, the reserved area after the has-keys byte.
  std::string original = ReadFile("T.MDX");
  std::vector<int64_t> at;
  {
    DbfTable* t = Open();
    ASSERT_NE(t, nullptr);
    for (const char* name : {"NUMER", "NRKTO", "TYLKOY"}) at.push_back(d4tag(t, name)->headerPosition);
    Close(t);
  }
  for (int64_t p : at) {
    for (int k = 4; k < 8; ++k) original[static_cast<std::size_t>(p + k)] = static_cast<char>(0xA0 + k);
    for (int k = 300; k < 310; ++k) original[static_cast<std::size_t>(p + k)] = static_cast<char>(k);
  }
  WriteFile("T.MDX", original);

  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  std::vector<int> versions;
  for (int64_t p : at) versions.push_back(static_cast<unsigned char>(original[static_cast<std::size_t>(p + 20)]));
  // Appends that split the roots, a key entering the filtered tag and
  // leaving it again, from both opens.
  int updates = 0;
  for (int n = 0; n < 300; ++n) {
    // Some appends are the register's, the others plain.
    Append(n % 2 ? a : b, 1000 + n, n % 10 == 0);
    ++updates;
  }
  Renumber(a, 7, 7, "Y");
  std::string middle = ReadFile("T.MDX");
  EXPECT_EQ(middle[static_cast<std::size_t>(at[2] + kMdxHasKeysOffset)], 1);
  Renumber(b, 7, 7, "X");
  std::string after = ReadFile("T.MDX");
  EXPECT_EQ(after[static_cast<std::size_t>(at[2] + kMdxHasKeysOffset)], 0);

  for (std::size_t j = 0; j < at.size(); ++j) {
    auto p = static_cast<std::size_t>(at[j]);
    // Each update of a changed tag moved its version on by one: the
    // renumbering changed the compound key only, the filtered tag took
    // just the record of "Y" and let it go again.
    const int changes[] = {updates, updates + 2, 2};
    EXPECT_EQ(static_cast<unsigned char>(after[p + 20]), (versions[j] + changes[j]) % 256) << j;
    for (std::size_t k = 0; k < static_cast<std::size_t>(1024); ++k) {
      if (k < 4 || k == 20 || k == kMdxHasKeysOffset) continue;
      ASSERT_EQ(after[p + k], original[p + k]) << "tag " << j << ", byte " << k;
    }
  }
  // The tag table and the bytes between the header and it are as they were,
  // but for the boot beside the mark of writes without a sync.
  const std::size_t bootEnd = kMdxBootOffset + kMdxBootSize;
  EXPECT_EQ(after.substr(bootEnd, 2048 - bootEnd), original.substr(bootEnd, 2048 - bootEnd));
  unsigned char boot[kMdxBootSize];
  ASSERT_TRUE(platform::DbfBootId(boot));
  EXPECT_EQ(after[kMdxHdrUnsynced], 1);
  EXPECT_EQ(after.substr(kMdxBootOffset, kMdxBootSize), std::string(reinterpret_cast<char*>(boot), kMdxBootSize));
  EXPECT_EQ(after[kMdxHdrChanging], 0);
  EXPECT_EQ(CriticalCount(), 0) << ui->all();
  Close(a);
  Close(b);
  // A new open finds every key from the roots the file holds.
  std::vector<long> all;
  for (long n = 1; n <= 40; ++n) all.push_back(n);
  for (long n = 1000; n < 1300; ++n) all.push_back(n);
  DbfTable* c = Open();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Walk(c, "NUMER"), all);
  EXPECT_EQ(Walk(c, "NRKTO"), all);
  EXPECT_TRUE(Walk(c, "TYLKOY").empty());
  Close(c);
}

// A file from elsewhere may keep a tag's header after blocks of keys (a tag
// added to a file that had keys already): the appends of both opens, whose
// keys change those blocks, leave every key in every tag.
TEST_P(SharedTest, AppendsKeepEveryKeyWhereATagHeaderLiesAfterBlocksOfKeys) {
  Make(40);
  {
    // The second tag's header moves to a new block at the file's end.
    std::string f = ReadFile("T.MDX");
    auto get32 = [&](std::size_t at) {
      return static_cast<uint32_t>(static_cast<unsigned char>(f[at])) |
             static_cast<uint32_t>(static_cast<unsigned char>(f[at + 1])) << 8 |
             static_cast<uint32_t>(static_cast<unsigned char>(f[at + 2])) << 16 |
             static_cast<uint32_t>(static_cast<unsigned char>(f[at + 3])) << 24;
    };
    auto put32 = [&](std::size_t at, uint32_t v) {
      for (int k = 0; k < 4; ++k) f[at + static_cast<std::size_t>(k)] = static_cast<char>(v >> (8 * k));
    };
    const std::size_t entry = kMdxTagTableOffset + kMdxTagEntrySize;
    uint32_t units = static_cast<unsigned char>(f[kMdxHdrUnits]);
    uint32_t next = get32(kMdxHdrNextBlock);
    std::size_t from = get32(entry) * std::size_t{kMdxUnit}, to = next * std::size_t{kMdxUnit};
    ASSERT_EQ(f.size(), to);
    f += f.substr(from, units * std::size_t{kMdxUnit});
    put32(entry, next);
    put32(kMdxHdrNextBlock, next + units);
    WriteFile("T.MDX", f);
  }
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  ASSERT_GT(d4tag(a, "NRKTO")->headerPosition, d4tag(a, "TYLKOY")->headerPosition);
  std::vector<long> all;
  for (long n = 1; n <= 40; ++n) all.push_back(n);
  for (int n = 0; n < 200; ++n) {
    Append(n % 2 ? a : b, 1000 + n, n % 3 == 0);
    all.push_back(1000 + n);
  }
  for (DbfTable* t : {a, b}) {
    EXPECT_EQ(Walk(t, "NUMER"), all);
    EXPECT_EQ(Walk(t, "NRKTO"), all);
  }
  EXPECT_EQ(CriticalCount(), 0) << ui->all();
  Close(a);
  Close(b);
  DbfTable* c = Open();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Walk(c, "NUMER"), all);
  EXPECT_EQ(Walk(c, "NRKTO"), all);
  EXPECT_EQ(CriticalCount(), 0) << ui->all();
  Close(c);
}

// Durable appends bring the table to the disk each time and the index only
// when a station stops writing it: while any station that wrote so has the
// table open, the index carries the mark of writes without a sync, which
// the last one to close takes away; a new open then takes the index as it
// is.
TEST_P(SharedTest, TheMarkOfWritesWithoutASyncLastsWhileAStationWritingSoIsOpen) {
  Make(40);
  auto mark = [] { return static_cast<int>(ReadFile("T.MDX")[kMdxHdrUnsynced]); };
  EXPECT_EQ(mark(), 0);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  Append(a, 41, true);
  EXPECT_EQ(mark(), 1);
  Append(b, 42, true);
  Append(a, 43, true);
  EXPECT_EQ(mark(), 1);
  Close(a);
  EXPECT_EQ(mark(), 1) << "the other station still writes so";
  Append(b, 44, true);
  Close(b);
  EXPECT_EQ(mark(), 0);
  const std::string closed = ReadFile("T.MDX");
  DbfTable* c = Open();
  ASSERT_NE(c, nullptr);
  std::vector<long> all;
  for (long n = 1; n <= 44; ++n) all.push_back(n);
  EXPECT_EQ(Walk(c, "NUMER"), all);
  EXPECT_EQ(Walk(c, "NRKTO"), all);
  Close(c);
  EXPECT_EQ(ReadFile("T.MDX"), closed) << "not rebuilt";

  // A station closing while another holds the index lock takes the mark
  // away without waiting for the lock.
  DbfTable* d = Open();
  DbfTable* e = Open();
  ASSERT_TRUE(d && e);
  Append(d, 45, true);
  EXPECT_EQ(mark(), 1);
  ASSERT_EQ(d4lock_index(e), 0);
  int64_t start = platform::MonotonicMs();
  Close(d);
  EXPECT_LT(platform::MonotonicMs() - start, 500);
  EXPECT_EQ(mark(), 0);
  ASSERT_EQ(d4unlock(e), 0);
  Close(e);
  EXPECT_EQ(CriticalCount(), 0) << ui->all();
}

// The mark found with nobody holding the live byte was left by stations
// that all ended without taking it away.  Killed while the system ran on
// (the mark names this boot), they left every write in the system's memory:
// the index is taken as it is and keeps the mark until a station brings it
// to the disk.  After a power cut (the mark names another boot) the open
// rebuilds the index from the table and takes the mark away.  While another
// station holds the byte the mark is its own, and the index is taken as it
// is.
TEST_P(SharedTest, AMarkOfWritesWithoutASyncThatNoLiveStationHoldsRebuildsTheIndex) {
  Make(40);
  std::string dbf, mdx;
  {
    DbfTable* a = Open();
    ASSERT_NE(a, nullptr);
    Append(a, 41, true);
    // The files as a power cut would leave them now.
    dbf = ReadFile("T.DBF");
    mdx = ReadFile("T.MDX");
    Close(a);
  }
  ASSERT_EQ(mdx[kMdxHdrUnsynced], 1);
  unsigned char boot[kMdxBootSize];
  ASSERT_TRUE(platform::DbfBootId(boot));
  EXPECT_EQ(mdx.substr(kMdxBootOffset, kMdxBootSize), std::string(reinterpret_cast<char*>(boot), kMdxBootSize));
  std::string otherBoot = mdx;
  otherBoot.replace(kMdxBootOffset, kMdxBootSize, std::string(kMdxBootSize, '\x33'));
  std::vector<long> all;
  for (long n = 1; n <= 41; ++n) all.push_back(n);
  struct Case {
    const char* what;
    bool alive;
    const std::string& mdx;
    bool rebuilt;
  };
  for (const Case& c : {Case{"another station alive", true, mdx, false},
                        Case{"nobody alive, killed in this boot", false, mdx, false},
                        Case{"nobody alive after a power cut", false, otherBoot, true},
                        Case{"another station of another boot alive", true, otherBoot, false}}) {
    SCOPED_TRACE(c.what);
    WriteFile("T.DBF", dbf);
    WriteFile("T.MDX", c.mdx);
    int other = -1;
    if (c.alive) {
      other = open("T.MDX", O_RDWR);
      ASSERT_GE(other, 0);
      ASSERT_EQ(platform::DbfShareRange(other, kLockIndexLiveOffset, 1), platform::DbfLockAnswer::Granted);
    }
    std::size_t logFrom = ReadFile(logPath()).size();
    DbfTable* t = Open();
    ASSERT_NE(t, nullptr);
    std::string opened = ReadFile("T.MDX");
    EXPECT_EQ(opened != c.mdx, c.rebuilt);
    EXPECT_EQ(opened[kMdxHdrUnsynced], c.rebuilt ? 0 : 1);
    // A rebuild after a power cut is logged as such, never as a change a
    // station left half done.
    const std::string logged = ReadFile(logPath()).substr(logFrom);
    EXPECT_EQ(logged.find("przed awarią zasilania lub restartem systemu, indeks odbudowany") != std::string::npos,
              c.rebuilt)
        << logged;
    EXPECT_EQ(logged.find("przerwana zmiana indeksu"), std::string::npos) << logged;
    EXPECT_EQ(Walk(t, "NUMER"), all);
    EXPECT_EQ(Walk(t, "NRKTO"), all);
    Close(t);
    if (other >= 0) close(other);
    EXPECT_EQ(CriticalCount(), 0) << ui->all();
  }
}

TEST_P(SharedTest, AViewsMoveLooksAtTheIndexOnceForAllTheRecordsItPasses) {
  Make(1200);
  DbfTable* t = Open();
  ASSERT_NE(t, nullptr);
  d4tag_select(t, d4tag(t, "NRKTO"));
  TableScan scan;
  // Every 400th record is accepted.
  x4init(&scan, t, [](intptr_t v) -> int {
    auto* table = reinterpret_cast<DbfTable*>(v);
    return f4long(d4field(table, "NUM")) % 400 == 0 ? kDbfFilterKeep : kDbfFilterSkip;
  }, reinterpret_cast<intptr_t>(t));
  ASSERT_EQ(x4top(&scan), 0);
  EXPECT_EQ(f4long(d4field(t, "NUM")), 400);
  long reads = ReadCalls();
  ASSERT_GE(reads, 0);
  ASSERT_EQ(x4skip(&scan, 1), 0);
  reads = ReadCalls() - reads;
  EXPECT_EQ(f4long(d4field(t, "NUM")), 800);
  // One read of each of the 400 records passed, and of the index its look
  // and the dozen leaves the records' keys fill.
  EXPECT_LE(reads, 400 + 25);
  EXPECT_GE(reads, 400);
  // The next call looks again: a record another open renumbered is found
  // where it now belongs.
  DbfTable* b = Open();
  ASSERT_NE(b, nullptr);
  Renumber(b, 1200, 1200001);  // leaves the view
  Renumber(b, 1001, 1200400);  // joins it, at the end
  ASSERT_EQ(x4skip(&scan, 1), 0);
  EXPECT_EQ(d4recno(t), 1001);
  EXPECT_EQ(f4long(d4field(t, "NUM")), 1200400);
  EXPECT_EQ(x4skip(&scan, 1), kDbfEof);
  Close(b);
  Close(t);
}

// A pass of reads by record number (d4read of 1, 2, 3 ...) reads ahead as
// the moves do, on the same terms: a read out of the pass reads its record
// alone, this open's own writes show at once, another open's once what was
// read ahead is a moment old, and at once under a lock or for the stored
// copy of a record.
TEST_P(SharedTest, APassOfReadsReadsAheadAndStillShowsWhatChanged) {
  Make(300);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  DbfField* field = d4field(a, "NUM");
  std::vector<char> record(static_cast<std::size_t>(d4record_width(a)));
  auto numberIn = [&](const std::vector<char>& r) {
    return std::stol(std::string(r.data() + field->offset, field->length));
  };
  auto read = [&](int32_t n) {
    EXPECT_EQ(d4read(a, n, record.data()), 0) << n;
    return numberIn(record);
  };
  long reads = ReadCalls();
  const auto passStart = std::chrono::steady_clock::now();
  for (int32_t n = 1; n <= 300; ++n) ASSERT_EQ(read(n), n);
  // About ten reads for the pass; what was read ahead goes stale after
  // kSharedBlockFreshUs, so a pass that a loaded machine stretches reads
  // again at most once for each such span it took.
  const long passUs = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - passStart).count());
  EXPECT_LE(ReadCalls() - reads, 10 + passUs / kSharedBlockFreshUs) << passUs << " us";
  // Once what was read ahead is a moment old, reads here and there read one
  // record each.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  reads = ReadCalls();
  const long counting = ReadCalls() - reads;  // what reading the count reads
  reads = ReadCalls();
  for (int32_t n : {200, 50, 120}) EXPECT_EQ(read(n), n);
  EXPECT_EQ(ReadCalls() - reads - counting, 3);
  EXPECT_EQ(d4read(a, 301, record.data()), kDbfMissing);

  // This open's own write shows at once.
  read(10);
  read(11);  // reads ahead from record 11
  Renumber(a, 12, 5012);
  EXPECT_EQ(read(12), 5012);
  // The other open's write shows once what was read ahead is a moment old,
  // and at once under a lock and in the stored copy.
  read(22);
  read(23);  // reads ahead from record 23
  Renumber(b, 24, 5024);
  Renumber(b, 25, 5025);
  ASSERT_EQ(d4read_old(a, 24), 0);
  EXPECT_EQ(numberIn(std::vector<char>(a->oldRecord, a->oldRecord + d4record_width(a))), 5024);
  read(23);
  ASSERT_EQ(d4lock(a, 24), 0);
  EXPECT_EQ(read(24), 5024);
  ASSERT_EQ(d4unlock(a), 0);
  read(20);
  read(21);  // reads ahead from record 21
  Renumber(b, 22, 5022);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(read(22), 5022);
  EXPECT_EQ(read(25), 5025);
  EXPECT_EQ(s->errorCode, 0);
  Close(a);
  Close(b);
}

// Another station's append at work: its record's write has made the file
// longer while the system still shows the old end byte where the record
// starts.  A read ahead over that place keeps none of it, so once the count
// says the record is there the next read shows it whole, at once.
TEST_P(SharedTest, ARecordAnotherStationIsStillWritingIsNotReadAhead) {
  Make(300);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  const int32_t width = d4record_width(b);
  std::string torn(static_cast<std::size_t>(width), ' ');
  torn[0] = 0x1A;
  torn += '\x1A';
  ASSERT_EQ(file4write(&b->dataFile, d4record_position(b, 301), torn.data(), width + 1), 0);
  std::vector<char> record(static_cast<std::size_t>(width));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));  // what the open read ahead is old
  ASSERT_EQ(d4read(a, 299, record.data()), 0);
  ASSERT_EQ(d4read(a, 300, record.data()), 0);  // reads ahead from record 300
  // The append ends: its record whole, then its count.
  ASSERT_EQ(d4append_start(b, 0), 0);
  d4blank(b);
  f4assign_long(d4field(b, "NUM"), 301);
  std::string whole(d4record(b), static_cast<std::size_t>(width));
  whole += '\x1A';
  ASSERT_EQ(file4write(&b->dataFile, d4record_position(b, 301), whole.data(), width + 1), 0);
  const unsigned char count[4] = {0x2D, 0x01, 0, 0};  // 301
  ASSERT_EQ(file4write(&b->dataFile, 4, count, 4), 0);
  ASSERT_EQ(d4read(a, 301, record.data()), 0);
  EXPECT_EQ(record[0], ' ');
  DbfField* field = d4field(a, "NUM");
  EXPECT_EQ(std::string(record.data() + field->offset, field->length), "    301");
  b->recNo = 301;  // the append is over, nothing left to write
  Close(a);
  Close(b);
}

TEST_P(SharedTest, MovesInRecordOrderReadAheadAndStillShowWhatChanged) {
  Make(300);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  d4tag_select(a, nullptr);
  auto num = [](DbfTable* t) { return f4long(d4field(t, "NUM")); };
  // The whole table in a handful of reads, every record in order.
  long reads = ReadCalls();
  std::vector<long> seen;
  for (int rc = d4top(a); rc == 0; rc = d4skip(a, 1)) seen.push_back(num(a));
  reads = ReadCalls() - reads;
  ASSERT_EQ(seen.size(), 300u);
  for (long n = 1; n <= 300; ++n) ASSERT_EQ(seen[static_cast<std::size_t>(n - 1)], n);
  EXPECT_LE(reads, 10);
  // Backward as well, ending on the first record with the beginning flag.
  seen.clear();
  for (int rc = d4bottom(a); rc == 0; rc = d4skip(a, -1)) seen.push_back(num(a));
  ASSERT_EQ(seen.size(), 300u);
  EXPECT_EQ(seen.front(), 300);
  EXPECT_EQ(seen.back(), 1);
  EXPECT_EQ(d4recno(a), 1);
  EXPECT_EQ(d4bof(a), 1);

  // This open's own write shows at once.
  ASSERT_EQ(d4go(a, 10), 0);
  ASSERT_EQ(d4skip(a, 1), 0);  // reads ahead from record 11
  Renumber(a, 12, 5012);
  ASSERT_EQ(d4go(a, 11), 0);
  ASSERT_EQ(d4skip(a, 1), 0);
  EXPECT_EQ(num(a), 5012);
  // The other open's write shows once what was read ahead is a moment old,
  // and at once under a lock.
  ASSERT_EQ(d4go(a, 20), 0);
  ASSERT_EQ(d4skip(a, 1), 0);
  Renumber(b, 22, 5022);
  Renumber(b, 23, 5023);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  ASSERT_EQ(d4skip(a, 1), 0);
  EXPECT_EQ(num(a), 5022);
  Renumber(b, 24, 5024);
  ASSERT_EQ(d4lock_file(a), 0);
  ASSERT_EQ(d4skip(a, 2), 0);
  EXPECT_EQ(num(a), 5024);
  ASSERT_EQ(d4unlock(a), 0);
  // Records the other open appends past the end are found by the next move.
  ASSERT_EQ(d4bottom(a), 0);
  ASSERT_EQ(d4skip(a, -1), 0);
  ASSERT_EQ(d4skip(a, 1), 0);
  EXPECT_EQ(d4recno(a), 300);
  for (long n : {301L, 302L}) {
    ASSERT_EQ(d4append_start(b, 0), 0);
    d4blank(b);
    f4assign_long(d4field(b, "NUM"), n);
    ASSERT_EQ(d4append(b), 0);
    ASSERT_EQ(d4unlock(b), 0);
  }
  ASSERT_EQ(d4skip(a, 1), 0);
  EXPECT_EQ(num(a), 301);
  ASSERT_EQ(d4skip(a, 1), 0);
  EXPECT_EQ(num(a), 302);
  EXPECT_EQ(d4skip(a, 1), kDbfEof);

  EXPECT_EQ(s->errorCode, 0);
  Close(a);
  Close(b);

  // A pack moves the records: what was read ahead of them goes (also on a
  // table opened alone, which the pack needs no lock for).
  s->exclusive = 1;
  a = d4open(s, "T");
  s->exclusive = 0;
  ASSERT_NE(a, nullptr);
  d4tag_select(a, nullptr);
  for (int32_t r : {2, 3}) {
    ASSERT_EQ(d4go(a, r), 0);
    d4delete(a);
    ASSERT_EQ(d4write(a, r), 0);
  }
  ASSERT_EQ(d4go(a, 1), 0);
  ASSERT_EQ(d4skip(a, 1), 0);
  EXPECT_EQ(num(a), 2);
  ASSERT_EQ(d4pack(a), 0);
  ASSERT_EQ(d4go(a, 1), 0);
  ASSERT_EQ(d4skip(a, 1), 0);
  EXPECT_EQ(num(a), 4);
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_EQ(CriticalCount(), 0) << ui->all();
  Close(a);
}

// A table opened as the program opens its tables has its data blocks in the
// cache too.  A record another station changed shows a moment later however
// this open reads it again: by number, along a tag, by a seek, in a pass in
// record order, and the count with the records appended since.
TEST_P(SharedTest, ARecordAnotherStationChangedShowsAMomentLaterThoughItsBlockIsCached) {
  Make(300);
  DbfTable* a = Open();
  DbfTable* b = Open();
  ASSERT_TRUE(a && b);
  ASSERT_EQ(d4optimize(a, 1), 0);
  auto text = [](DbfTable* t) {
    DbfField* f = d4field(t, "TXT");
    std::string v(f4ptr(f), f->length);
    return v.substr(0, v.find_last_not_of(' ') + 1);
  };
  auto change = [&](int32_t r, const char* value) {
    ASSERT_EQ(d4go(b, r), 0);
    f4assign(d4field(b, "TXT"), value);
    ASSERT_EQ(d4write(b, r), 0);
    ASSERT_EQ(d4unlock(b), 0);
  };
  struct Read {
    const char* how;
    int32_t record;
    std::function<int()> read;
  };
  const std::vector<Read> reads = {
      {"by number", 5, [&] { return d4go(a, 5); }},
      {"along a tag", 150, [&] {
         d4tag_select(a, d4tag(a, "NUMER"));
         int rc = d4go(a, 149);
         return rc != 0 ? rc : d4skip(a, 1);
       }},
      {"by a seek", 200, [&] { return Seek(a, 200).first; }},
      {"in record order", 251, [&] {
         d4tag_select(a, nullptr);
         int rc = d4go(a, 250);
         return rc != 0 ? rc : d4skip(a, 1);
       }},
  };
  // Every record read once, and the whole table walked: the cache holds them.
  for (const Read& r : reads) ASSERT_EQ(r.read(), 0) << r.how;
  ASSERT_EQ(Walk(a, "NUMER").size(), 300u);
  ASSERT_EQ(d4reccount(a), 300);
  for (const Read& r : reads) change(r.record, "ZMIANA");
  Append(b, 301, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  for (const Read& r : reads) {
    SCOPED_TRACE(r.how);
    ASSERT_EQ(r.read(), 0);
    EXPECT_EQ(d4recno(a), r.record);
    EXPECT_EQ(text(a), "ZMIANA");
  }
  EXPECT_EQ(d4reccount(a), 301);
  ASSERT_EQ(d4go(a, 6), 0);
  EXPECT_EQ(text(a), "T6");
  EXPECT_EQ(s->errorCode, 0);
  Close(a);
  Close(b);
}

INSTANTIATE_TEST_SUITE_P(Cache, SharedTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Cached" : "Uncached"; });

}  // namespace
