// The file layer: names, files, the block cache, sequential readers and
// writers, and the engine's lists.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/dbf_io.h"
#include "tests/env/dbf/dbf_fixture.h"

namespace fs = std::filesystem;
using namespace dbftest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

std::vector<std::pair<int64_t, std::size_t>> g_reads;
void RecordRead(int, int64_t pos, std::size_t len) { g_reads.emplace_back(pos, len); }

struct ReadRecorder {
  ReadRecorder() {
    g_reads.clear();
    platform::DbfSetReadObserver(RecordRead);
  }
  ~ReadRecorder() { platform::DbfSetReadObserver(nullptr); }
};

std::string Pattern(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>('a' + rng() % 26);
  return s;
}

// "" when the file holds the model, else where they part.
std::string Differs(const std::string& file, const std::string& model) {
  if (file == model) return "";
  std::size_t i = 0;
  while (i < file.size() && i < model.size() && file[i] == model[i]) ++i;
  return "file " + std::to_string(file.size()) + " bytes, model " + std::to_string(model.size()) + ", first difference at " +
         std::to_string(i);
}

// An exclusive file holding `content`, opened through the file layer.
void OpenExclusiveFile(EngineSettings* s, File* f, const std::string& name, const std::string& content) {
  WriteFile(name, content);
  s->exclusive = 1;
  ASSERT_EQ(file4open(f, s, name.c_str(), 1), 0);
  s->exclusive = 0;
}

class CacheTest : public DbfTest {
 protected:
  // A small cache (16 KB in 4 KB buffers): twelve blocks of 1024 in six
  // buffers, so that a few blocks already make it choose.
  void StartCache() {
    s->cacheMemory = 16384;
    s->cacheBufferSize = 4096;
    ASSERT_EQ(d4opt_start(s), 0);
  }
  void OpenExclusive(File* f, const std::string& name, const std::string& content) {
    OpenExclusiveFile(s, f, name, content);
  }
};


// ------------------------------------------------------------------ names

TEST(DbfNames, NameExtension) {
  struct Case {
    const char* name;
    const char* ext;
    int replace;
    const char* result;
  } cases[] = {
      {"Q5KHNT", "DBF", 0, "Q5KHNT.DBF"},
      {"Q5KHNT.DBF", "MDX", 1, "Q5KHNT.MDX"},
      {"Q5KHNT.DBF", "MDX", 0, "Q5KHNT.DBF"},
      {"dane.2024\\q5khnt  ", ".dbf", 0, "DANE.2024\\Q5KHNT.DBF"},
      {"dane.2024/q5khnt", "DBF", 0, "DANE.2024/Q5KHNT.DBF"},
      {"Q5DANE  .DBF", "DBF", 0, "Q5DANE  .DBF"},
  };
  for (const Case& c : cases) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s", c.name);
    u4name_ext(buf, sizeof buf, c.ext, c.replace);
    EXPECT_STREQ(buf, c.result) << c.name;
  }
  char tiny[10] = "ABCDEFG";
  EXPECT_EXIT(u4name_ext(tiny, sizeof tiny, "DBF", 0), ::testing::ExitedWithCode(1), "");
}

TEST(DbfNames, NamePieces) {
  char out[11];
  NamePiece(out, sizeof out, "c:\\firma\\q5khnt.dbf", 0, 0);
  EXPECT_STREQ(out, "Q5KHNT");
  NamePiece(out, sizeof out, "c:q5khnt.dbf", 0, 1);
  EXPECT_STREQ(out, "Q5KHNT.DBF");
  NamePiece(out, sizeof out, "/tmp/a.b/verylongname12.dbf", 0, 0);
  EXPECT_STREQ(out, "VERYLONGNA");
  char wide[40];
  NamePiece(wide, sizeof wide, "dane/x.y/t1.dbf", 1, 0);
  EXPECT_STREQ(wide, "DANE/X.Y/T1");
}

// ------------------------------------------------------------------ files

TEST_F(DbfTest, FileOpenCreateAndSafety) {
  File f;
  EXPECT_EQ(file4open(&f, s, "NONE.DAT", 1), kErrOpen);
  EXPECT_EQ(CriticalCount(), 1);
  s->errorCode = 0;
  s->openErrors = 0;
  EXPECT_EQ(file4open(&f, s, "NONE.DAT", 1), kDbfNoOpen);
  EXPECT_EQ(s->errorCode, kDbfNoOpen);

  WriteFile("OLD.DAT", "old");
  EXPECT_EQ(file4create(&f, s, "OLD.DAT", 1), kErrCreate);
  EXPECT_EQ(ReadFile("OLD.DAT"), "old");
  s->errorCode = 0;
  s->createErrors = 0;
  EXPECT_EQ(file4create(&f, s, "OLD.DAT", 1), kDbfNoCreate);
  s->safety = 0;
  ASSERT_EQ(file4create(&f, s, "OLD.DAT", 1), 0);
  EXPECT_EQ(file4len(&f), 0);
  EXPECT_EQ(file4write(&f, 3, "xyz", 3), 0);
  EXPECT_EQ(file4len(&f), 6);
  char buf[8] = {};
  EXPECT_EQ(file4read(&f, 3, buf, 8), 3);
  EXPECT_STREQ(buf, "xyz");
  EXPECT_EQ(file4read_all(&f, 3, buf, 8), kErrRead);
  s->errorCode = 0;
  EXPECT_EQ(file4len_set(&f, 4), 0);
  EXPECT_EQ(file4close(&f), 0);
  EXPECT_EQ(ReadFile("OLD.DAT"), std::string("\0\0\0x", 4));
  EXPECT_EQ(file4close(&f), 0);  // a closed file is accepted
  EXPECT_EQ(file4close(nullptr), 0);
}

// A file made for one open that denies others its writing is never seen by
// another station before that denial holds: another station opening it for
// writing meanwhile would refuse its maker.  A second process opens the name
// for writing in a loop while this one makes the file again and again.
TEST_F(DbfTest, FileMadeForOneWriterIsHeldFromTheMomentItAppears) {
  const std::string name = "NOWY.MDX";
  const std::string stop = "STOP";
  const pid_t self = getpid();
  pid_t other = fork();
  if (other == 0) {
    int opened = 0;
    // Until told to stop, or this test's process is gone.
    while (!fs::exists(stop) && getppid() == self) {
      platform::DbfIoError error;
      int fd = platform::DbfOpen(name.c_str(), false, platform::DbfShare::DenyNone, &error);
      if (fd >= 0) {
        // Got while its maker still holds it (it still has its name; an
        // open that took its bytes after the maker let go of a file
        // already removed is fair).
        struct stat st;
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0) ++opened;
        platform::DbfClose(fd);
      }
    }
    _exit(opened > 0 ? 1 : 0);
  }
  int refused = 0;
  for (int round = 0; round < 3000; ++round) {
    platform::DbfIoError error = platform::DbfIoError::None;
    int fd = platform::DbfCreate(name.c_str(), true, platform::DbfShare::DenyWrite, &error);
    if (fd < 0) {
      ++refused;
      platform::DbfRemove(name.c_str());
      continue;
    }
    // Another writer is refused here too (and the other process gets a few
    // tries meanwhile).
    for (int k = 0; k < 3; ++k) EXPECT_LT(platform::DbfOpen(name.c_str(), false, platform::DbfShare::DenyNone, &error), 0);
    platform::DbfRemove(name.c_str());
    platform::DbfClose(fd);
  }
  WriteFile(stop, "");
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_EQ(refused, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process opened the file being made";
}

TEST_F(DbfTest, FileNamesAreFoundWithoutRegardToCase) {
  fs::create_directory("Dane");
  WriteFile("Dane/Lower.dbf", "x");
  File f;
  ASSERT_EQ(file4open(&f, s, "DANE\\LOWER.DBF", 1), 0);
  char c = 0;
  EXPECT_EQ(file4read(&f, 0, &c, 1), 1);
  EXPECT_EQ(c, 'x');
  file4close(&f);
}

TEST_F(DbfTest, MisuseOfFilesIsFatal) {
  File f;
  WriteFile("A.DAT", "abc");
  ASSERT_EQ(file4open(&f, s, "A.DAT", 1), 0);
  char buf[4];
  EXPECT_EXIT(file4read(&f, -1, buf, 1), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(file4write(&f, 0, nullptr, 3), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(file4read(nullptr, 0, buf, 1), ::testing::ExitedWithCode(1), "");
  file4close(&f);
  f.settings = s;  // a closed handle
  EXPECT_EXIT(file4read(&f, 0, buf, 1), ::testing::ExitedWithCode(1), "");
}

// An exclusive file is read and written through a view of its bytes in
// memory.  Without the cache every read and write of a block or less goes
// that way (past the end, and longer ones, by calls); the file grows past
// the first views (1 and 2 MB) and is cut, and another open of the file sees
// every write at once.
TEST_F(DbfTest, ExclusiveFileThroughItsViewAgreesWithTheFile) {
  std::mt19937 rng(7);
  std::string model = Pattern(300000, 7);
  File f;
  ASSERT_NO_FATAL_FAILURE(OpenExclusiveFile(s, &f, "V.DAT", model));
  for (int step = 0; step < 3000; ++step) {
    int op = static_cast<int>(rng() % 20);
    int64_t size = static_cast<int64_t>(model.size());
    // Mostly inside the file, now and then at or past its end.
    int64_t pos = rng() % 4 ? static_cast<int64_t>(rng() % (size + 1)) : size + rng() % 3000;
    // Blocks and records mostly (those go through the view), longer pieces
    // now and then, and long ones past the end so that the file grows.
    int64_t len = rng() % 4 ? 1 + rng() % 1024 : 1 + rng() % 20000;
    if (pos >= size) len = 1 + rng() % 30000;
    if (op < 9) {
      std::string piece = Pattern(static_cast<std::size_t>(len), rng());
      ASSERT_EQ(file4write(&f, pos, piece.data(), len), 0);
      if (pos > size) model.resize(static_cast<std::size_t>(pos), '\0');
      model.replace(static_cast<std::size_t>(pos), piece.size(), piece);
    } else if (op < 18) {
      std::string got(static_cast<std::size_t>(len), '?');
      int64_t n = file4read(&f, pos, got.data(), len);
      int64_t want = std::max<int64_t>(0, std::min<int64_t>(len, size - pos));
      ASSERT_EQ(n, want) << "step " << step;
      ASSERT_EQ(Differs(got.substr(0, static_cast<std::size_t>(want)),
                        model.substr(std::min(model.size(), static_cast<std::size_t>(pos)), static_cast<std::size_t>(want))),
                "")
          << "step " << step;
    } else if (step % 500 == 499) {
      int64_t cut = size - static_cast<int64_t>(rng() % (size / 8 + 1));
      ASSERT_EQ(file4len_set(&f, cut), 0);
      model.resize(static_cast<std::size_t>(cut), '\0');
    } else if (op == 18 && rng() % 8 == 0) {
      ASSERT_EQ(Differs(ReadFile("V.DAT"), model), "") << "step " << step;
    }
    ASSERT_EQ(file4len(&f), static_cast<int64_t>(model.size()));
  }
  EXPECT_GT(model.size(), 2u << 20);
  ASSERT_EQ(file4close(&f), 0);
  EXPECT_EQ(Differs(ReadFile("V.DAT"), model), "");
}

// Somebody cuts an exclusive file under its view (a program that ignores
// the sharing mode): what is gone reads as past the end, a write there
// lengthens the file again, and the program goes on.
TEST_F(DbfTest, ExclusiveFileCutUnderItsViewIsReadAndWrittenByCalls) {
  std::string model = Pattern(65536, 3);
  File f;
  ASSERT_NO_FATAL_FAILURE(OpenExclusiveFile(s, &f, "C.DAT", model));
  char buf[1024];
  ASSERT_EQ(file4read(&f, 40960, buf, sizeof buf), 1024);  // the view is made
  ASSERT_EQ(::truncate("C.DAT", 8192), 0);
  EXPECT_EQ(file4read(&f, 40960, buf, sizeof buf), 0);
  ASSERT_EQ(file4read(&f, 4096, buf, sizeof buf), 1024);
  EXPECT_EQ(std::string(buf, 1024), model.substr(4096, 1024));
  ASSERT_EQ(file4write(&f, 30000, "abc", 3), 0);
  EXPECT_EQ(s->errorCode, 0);
  ASSERT_EQ(file4close(&f), 0);
  std::string file = ReadFile("C.DAT");
  ASSERT_EQ(file.size(), 30003u);
  EXPECT_EQ(file.substr(0, 8192), model.substr(0, 8192));
  EXPECT_EQ(file.substr(30000), "abc");
}

// ------------------------------------------------------------------ cache

TEST_F(CacheTest, SixteenKilobytesGiveTwelveBlocksInSixBuffers) {
  StartCache();
  EXPECT_EQ(s->cache.bufferCount, 6);
  EXPECT_EQ(s->cache.bufferSize, 2048);
  EXPECT_EQ(s->cache.blockSize, 1024);
  EXPECT_EQ(s->cache.totalBlocks, 12);
  EXPECT_EQ(s->cache.blocksPerBuffer, 2);
  EXPECT_EQ(s->cache.freeList.count, 12);
  EXPECT_EQ(d4opt_suspend(s), 0);
  EXPECT_EQ(s->cache.started, 0);
}

TEST_F(CacheTest, TooLittleMemoryLeavesTheCacheOff) {
  s->cacheMemory = 4096;
  s->cacheBufferSize = 4096;
  EXPECT_EQ(d4opt_start(s), -1);
  EXPECT_EQ(s->cache.started, 0);
  s->cacheBufferSize = 512;
  EXPECT_EQ(d4opt_start(s), -1);
  EXPECT_EQ(s->errorCode, kErrParameter);
}

TEST_F(CacheTest, OnlyExclusiveAndReadOnlyFilesAreCachedByDefault) {
  StartCache();
  WriteFile("SHARED.DAT", Pattern(3000, 1));
  WriteFile("RONLY.DAT", Pattern(3000, 2));
  ::chmod("RONLY.DAT", 0444);
  File shared, ronly, excl;
  ASSERT_EQ(file4open(&shared, s, "SHARED.DAT", 1), 0);
  ASSERT_EQ(file4open(&ronly, s, "RONLY.DAT", 1), 0);
  OpenExclusive(&excl, "EXCL.DAT", Pattern(3000, 3));
  for (File* f : {&shared, &ronly, &excl}) ASSERT_EQ(file4optimize(f, s->optimizeDefault, kCacheData), 0);
  EXPECT_FALSE(CacheActive(&shared));
  EXPECT_TRUE(CacheActive(&ronly));
  EXPECT_TRUE(CacheActive(&excl));
  EXPECT_EQ(excl.writeBehind, 1);
  EXPECT_EQ(ronly.writeBehind, 0);

  char buf[100];
  struct Expect {
    File* file;
    int64_t secondReads;  // system reads of a second read of the same bytes
  } expects[] = {{&shared, 1}, {&ronly, 0}, {&excl, 0}};
  for (const Expect& e : expects) {
    ASSERT_EQ(file4read(e.file, 1500, buf, 100), 100);
    platform::DbfIoResetCount();
    ASSERT_EQ(file4read(e.file, 1500, buf, 100), 100);
    EXPECT_EQ(platform::DbfIoCount().reads, e.secondReads) << e.file->name;
  }
  for (File* f : {&shared, &ronly, &excl}) file4close(f);
  ::chmod("RONLY.DAT", 0644);
}

TEST_F(CacheTest, TableOpenedExclusivelyIsReadFromTheCache) {
  const DbfFieldInfo fields[] = {{"NAZWA", 'C', 100, 0}, {nullptr, 0, 0, 0}};
  StartCache();
  s->exclusive = 1;
  DbfTable* t = d4create(s, "T1", fields, nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(CacheActive(&t->dataFile));
  for (int i = 0; i < 5; ++i) {
    d4blank(t);
    f4assign(d4field(t, "NAZWA"), ("rekord " + std::to_string(i)).c_str());
    ASSERT_EQ(AppendBuffer(t), 0);
  }
  platform::DbfIoResetCount();
  for (int i = 1; i <= 5; ++i) {
    ASSERT_EQ(d4read(t, i, d4record(t)), 0);
    EXPECT_EQ(std::string(f4ptr(d4field(t, "NAZWA")), 8), "rekord " + std::to_string(i - 1));
  }
  EXPECT_EQ(platform::DbfIoCount().reads, 0);
  EXPECT_EQ(platform::DbfIoCount().writes, 0);  // write-behind: nothing on disk yet
  EXPECT_EQ(ReadFile("T1.DBF").size(), 66u);    // the empty table as created
  ASSERT_EQ(d4close(t), 0);
  std::string file = ReadFile("T1.DBF");
  ASSERT_EQ(file.size(), 65u + 5 * 101 + 1);
  EXPECT_EQ(file.substr(4, 4), Le32(5));
  EXPECT_EQ(file.substr(65 + 4 * 101, 9), " rekord 4");
}

TEST_F(CacheTest, WritesThroughTheCacheReachTheFileOnFlushAndClose) {
  StartCache();
  File f;
  std::string model = Pattern(5000, 4);
  OpenExclusive(&f, "W.DAT", model);
  ASSERT_EQ(file4optimize(&f, 1, kCacheData), 0);
  ASSERT_EQ(f.writeBehind, 1);

  std::string piece = Pattern(2500, 5);
  ASSERT_EQ(file4write(&f, 1000, piece.data(), 2500), 0);
  model.replace(1000, 2500, piece);
  ASSERT_EQ(file4write(&f, 6000, "tail", 4), 0);  // past the end: a gap of zeros
  model += std::string(1000, '\0') + "tail";
  EXPECT_EQ(file4len(&f), 6004);
  EXPECT_EQ(ReadFile("W.DAT"), Pattern(5000, 4));  // not yet on disk

  std::string back(6004, '?');
  EXPECT_EQ(file4read(&f, 0, back.data(), 6004), 6004);
  EXPECT_EQ(back, model);
  ASSERT_EQ(file4flush(&f), 0);
  EXPECT_EQ(ReadFile("W.DAT"), model);

  ASSERT_EQ(file4write(&f, 10, "after flush", 11), 0);
  model.replace(10, 11, "after flush");
  ASSERT_EQ(file4close(&f), 0);
  EXPECT_EQ(ReadFile("W.DAT"), model);

  // A length set past the end, with nothing written there, reaches the
  // file when it closes, as it does on a flush.
  OpenExclusive(&f, "W.DAT", model);
  ASSERT_EQ(file4optimize(&f, 1, kCacheData), 0);
  ASSERT_EQ(file4write(&f, 6000, "TAIL", 4), 0);
  ASSERT_EQ(file4len_set(&f, 9000), 0);
  model.replace(6000, 4, "TAIL");
  model.resize(9000, '\0');
  EXPECT_EQ(file4len(&f), 9000);
  ASSERT_EQ(file4close(&f), 0);
  EXPECT_EQ(Differs(ReadFile("W.DAT"), model), "");
}

TEST_F(CacheTest, SharedFileAttachedByHandIsWrittenThrough) {
  StartCache();
  WriteFile("S.DAT", Pattern(3000, 6));
  File f;
  ASSERT_EQ(file4open(&f, s, "S.DAT", 1), 0);
  ASSERT_EQ(file4optimize(&f, 1, kCacheData), 0);
  EXPECT_TRUE(CacheActive(&f));
  EXPECT_EQ(f.writeBehind, 0);
  // A piece written into a block not cached goes to the disk alone, one
  // into a cached block also into the block.
  ASSERT_EQ(file4write(&f, 2000, "far", 3), 0);
  EXPECT_EQ(ReadFile("S.DAT").substr(2000, 3), "far");
  EXPECT_EQ(f.cacheBlocks.count, 0);
  char first[4] = {};
  ASSERT_EQ(file4read(&f, 100, first, 3), 3);
  ASSERT_EQ(file4write(&f, 100, "now", 3), 0);
  EXPECT_EQ(ReadFile("S.DAT").substr(100, 3), "now");
  // Another writer changes the file; the read-through flag fetches it.
  {
    std::string disk = ReadFile("S.DAT");
    disk.replace(100, 3, "new");
    WriteFile("S.DAT", disk);
  }
  char buf[4] = {};
  file4read(&f, 100, buf, 3);
  EXPECT_STREQ(buf, "now");  // the clean cached block
  s->cache.readThrough = 1;
  file4read(&f, 100, buf, 3);
  s->cache.readThrough = 0;
  EXPECT_STREQ(buf, "new");
  file4close(&f);
}

TEST_F(CacheTest, RandomReadsWritesAndCutsAgreeWithTheFile) {
  StartCache();
  for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::string model = Pattern(20000, seed);
    File f;
    OpenExclusive(&f, "R.DAT", model);
    ASSERT_EQ(file4optimize(&f, 1, seed % 3 == 1 ? kCacheIndex : kCacheData), 0);
    if (seed % 2 == 0) s->accessMask = seed % 3 == 1 ? kAccessTagMove : kAccessRead;  // read-ahead
    for (int step = 0; step < 400; ++step) {
      int op = static_cast<int>(rng() % 10);
      int64_t pos = rng() % 30000;
      int64_t len = 1 + rng() % 5000;
      if (op < 4) {
        std::string piece = Pattern(static_cast<std::size_t>(len), rng());
        ASSERT_EQ(file4write(&f, pos, piece.data(), len), 0);
        if (pos > static_cast<int64_t>(model.size())) model.resize(static_cast<std::size_t>(pos), '\0');
        model.replace(static_cast<std::size_t>(pos), piece.size(), piece);
      } else if (op < 9) {
        std::string got(static_cast<std::size_t>(len), '?');
        int64_t n = file4read(&f, pos, got.data(), len);
        int64_t want = std::max<int64_t>(0, std::min<int64_t>(len, static_cast<int64_t>(model.size()) - pos));
        ASSERT_EQ(n, want) << "step " << step;
        if (n > 0) {
          ASSERT_EQ(got.substr(0, static_cast<std::size_t>(n)),
                    model.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(n)))
              << "step " << step;
        }
      } else if (rng() % 4) {
        int64_t cut = rng() % 25000;
        ASSERT_EQ(file4len_set(&f, cut), 0);
        model.resize(static_cast<std::size_t>(cut), '\0');
      } else if (rng() % 2) {
        ASSERT_EQ(file4flush(&f), 0);
        ASSERT_EQ(ReadFile("R.DAT"), model) << "step " << step;
      } else {
        ASSERT_EQ(d4opt_suspend(s), 0);
        ASSERT_EQ(ReadFile("R.DAT"), model) << "step " << step;
        ASSERT_EQ(d4opt_start(s), 0);
      }
      ASSERT_EQ(file4len(&f), static_cast<int64_t>(model.size()));
    }
    ASSERT_EQ(file4close(&f), 0);
    EXPECT_EQ(ReadFile("R.DAT"), model);
    s->accessMask = 0;
  }
}


// The cache's bookkeeping holds together: every block is free or on the
// list of its file's kind, its file's list and (changed) its file's changed
// list, and is found by its file and position.
void ExpectCacheConsistent(EngineSettings* s, const std::vector<File*>& files) {
  BlockCache& c = s->cache;
  int32_t kinds = 0;
  for (const CacheList& l : c.kindLists) kinds += l.count;
  EXPECT_EQ(c.freeList.count + kinds, c.totalBlocks);
  int32_t owned = 0;
  for (File* f : files) {
    int32_t n = 0, changed = 0;
    for (CacheBlock* b = f->cacheBlocks.first; b; b = b->owner.next) {
      ++n;
      changed += b->changed;
      ASSERT_EQ(b->file, f);
      ASSERT_EQ(b->position % c.blockSize, 0);
    }
    EXPECT_EQ(n, f->cacheBlocks.count) << f->name;
    int32_t onChanged = 0;
    for (CacheBlock* b = f->cacheChanged.first; b; b = b->change.next) {
      ++onChanged;
      ASSERT_TRUE(b->changed);
      ASSERT_EQ(b->file, f);
    }
    EXPECT_EQ(onChanged, changed) << f->name;
    EXPECT_EQ(onChanged, f->cacheChanged.count) << f->name;
    owned += n;
  }
  EXPECT_EQ(owned, kinds);
  for (int k = 0; k < 3; ++k) {
    int32_t n = 0;
    for (CacheBlock* b = c.kindLists[k].first; b; b = b->use.next, ++n) {
      ASSERT_NE(b->file, nullptr);
      ASSERT_EQ(b->file->cacheKind, k + 1);
    }
    EXPECT_EQ(n, c.kindLists[k].count);
  }
  for (int32_t i = 0; i < c.totalBlocks; ++i) {
    const CacheBlock& b = c.blocks[i];
    if (!b.file) continue;
    // Found through its bucket.
    bool found = false;
    uint64_t h = static_cast<uint64_t>(b.position + b.file->hashOffset) >> c.shift;
    for (CacheBlock* p = c.buckets[h & c.hashMask]; p; p = p->bucket.next) found |= p == &b;
    EXPECT_TRUE(found) << i;
  }
}


// Several files of each kind share a cache of 256 blocks that cannot hold
// them all; reads, writes, cuts, flushes, writes around the cache, changes
// of kind and restarts agree with a model of every file.
TEST_F(CacheTest, FilesSharingALargerCacheAgreeWithTheFiles) {
  s->cacheMemory = 264 * 1024;
  s->cacheBufferSize = 4096;
  ASSERT_EQ(d4opt_start(s), 0);
  ASSERT_EQ(s->cache.totalBlocks, 256);
  std::mt19937 rng(21);
  const int kFiles = 4;
  File files[kFiles];
  std::vector<File*> all;
  std::string model[kFiles];
  for (int k = 0; k < kFiles; ++k) {
    model[k] = Pattern(90000, 30 + k);
    std::string name = "M" + std::to_string(k) + ".DAT";
    OpenExclusive(&files[k], name, model[k]);
    ASSERT_EQ(file4optimize(&files[k], 1, k % 3 + 1), 0);
    all.push_back(&files[k]);
  }
  // The last file is written through: writes around the cache drop blocks.
  ASSERT_EQ(file4optimize_write(&files[kFiles - 1], 0), 0);
  char seqBuffer[4096];
  for (int step = 0; step < 1000; ++step) {
    int k = static_cast<int>(rng() % kFiles);
    File* f = &files[k];
    std::string& m = model[k];
    int op = static_cast<int>(rng() % 20);
    int64_t pos = rng() % 110000;
    int64_t len = 1 + rng() % 9000;
    if (op < 8) {
      std::string piece = Pattern(static_cast<std::size_t>(len), rng());
      ASSERT_EQ(file4write(f, pos, piece.data(), len), 0);
      if (pos > static_cast<int64_t>(m.size())) m.resize(static_cast<std::size_t>(pos), '\0');
      m.replace(static_cast<std::size_t>(pos), piece.size(), piece);
    } else if (op < 16) {
      std::string got(static_cast<std::size_t>(len), '?');
      int64_t n = file4read(f, pos, got.data(), len);
      int64_t want = std::max<int64_t>(0, std::min<int64_t>(len, static_cast<int64_t>(m.size()) - pos));
      ASSERT_EQ(n, want) << "step " << step;
      ASSERT_EQ(Differs(got.substr(0, static_cast<std::size_t>(std::max<int64_t>(n, 0))),
                        m.substr(std::min(m.size(), static_cast<std::size_t>(pos)), static_cast<std::size_t>(want))),
                "")
          << "step " << step;
    } else if (op == 16) {
      int64_t cut = rng() % 100000;
      ASSERT_EQ(file4len_set(f, cut), 0);
      m.resize(static_cast<std::size_t>(cut), '\0');
    } else if (op == 17 && k == kFiles - 1 && pos <= static_cast<int64_t>(m.size())) {
      // A sequential writer writes around the cache.
      FileSeqWriter w;
      file4seq_write_init(&w, f, pos, seqBuffer, sizeof seqBuffer);
      std::string piece = Pattern(static_cast<std::size_t>(len), rng());
      ASSERT_EQ(file4seq_write(&w, piece.data(), static_cast<int32_t>(len)), 0);
      ASSERT_EQ(file4seq_write_flush(&w), 0);
      m.replace(static_cast<std::size_t>(pos), piece.size(), piece);
    } else if (op == 17) {
      ASSERT_EQ(file4optimize(f, 1, static_cast<int>(rng() % 3) + 1), 0);
    } else if (op == 18) {
      ASSERT_EQ(file4flush(f), 0);
      ASSERT_EQ(Differs(ReadFile(f->name), m), "") << "step " << step;
    } else if (rng() % 8 == 0) {
      ASSERT_EQ(d4opt_suspend(s), 0);
      for (int j = 0; j < kFiles; ++j) ASSERT_EQ(Differs(ReadFile(files[j].name), model[j]), "") << "step " << step;
      ASSERT_EQ(d4opt_start(s), 0);
      ASSERT_EQ(file4optimize_write(&files[kFiles - 1], 0), 0);
    } else {
      s->accessMask = 1 << (rng() % 7);
    }
    ASSERT_EQ(file4len(f), static_cast<int64_t>(m.size()));
    if (step % 100 == 0) ExpectCacheConsistent(s, all);
  }
  ExpectCacheConsistent(s, all);
  for (int k = 0; k < kFiles; ++k) {
    std::string name = files[k].name;
    ASSERT_EQ(file4close(&files[k]), 0);
    EXPECT_EQ(Differs(ReadFile(name), model[k]), "") << name;
  }
  EXPECT_EQ(s->cache.freeList.count, s->cache.totalBlocks);
  s->accessMask = 0;
}

TEST_F(CacheTest, ChangedBlocksLeaveInWholeBuffers) {
  StartCache();
  File f;
  OpenExclusive(&f, "B.DAT", "");
  ASSERT_EQ(file4optimize(&f, 1, kCacheData), 0);
  std::string data = Pattern(12 * 1024, 7);
  ASSERT_EQ(file4write(&f, 0, data.data(), static_cast<int64_t>(data.size())), 0);
  platform::DbfIoResetCount();
  ASSERT_EQ(file4flush(&f), 0);
  // Twelve changed blocks, two to a write-behind buffer.
  EXPECT_EQ(platform::DbfIoCount().writes, 6);
  EXPECT_EQ(platform::DbfIoCount().bytesWritten, 12 * 1024);
  EXPECT_EQ(ReadFile("B.DAT"), data);
  file4close(&f);
}

TEST_F(CacheTest, ReadAheadFillsWholeBuffersOfDataFiles) {
  StartCache();
  File f;
  OpenExclusive(&f, "RA.DAT", Pattern(8192, 8));
  ASSERT_EQ(file4optimize(&f, 1, kCacheData), 0);
  s->accessMask = kAccessRead;
  d4update_priority(s);
  EXPECT_EQ(s->cache.readAheadMode, 1);
  ReadRecorder rec;
  char buf[100];
  for (int64_t pos = 0; pos < 8192; pos += 100) file4read(&f, pos, buf, 100);
  std::vector<std::pair<int64_t, std::size_t>> expected = {{0, 2048}, {2048, 2048}, {4096, 2048}, {6144, 2048}};
  EXPECT_EQ(g_reads, expected);
  file4close(&f);
}

// A read across a block boundary (a record of a data file met at random)
// takes both blocks in one read when neither is cached, and only the
// missing one otherwise; a changed block in the cache wins over the disk.
TEST_F(CacheTest, ReadAcrossTwoBlocksTakesTheMissingOnesInOneRead) {
  enum Before { kNothing, kSecondRead, kFirstRead, kSecondWritten };
  struct Case {
    const char* what;
    int64_t fileSize;
    Before before;
    int64_t at;
    int64_t length;
    std::vector<std::pair<int64_t, std::size_t>> reads;
  };
  const Case kCases[] = {
      {"neither cached", 4096, kNothing, 1000, 100, {{0, 2048}}},
      {"the second cached", 4096, kSecondRead, 1000, 100, {{0, 1024}}},
      {"the first cached", 4096, kFirstRead, 1000, 100, {{1024, 1024}}},
      {"the second changed in the cache", 4096, kSecondWritten, 1000, 100, {{0, 1024}}},
      {"the file ends in the second", 1500, kNothing, 1000, 100, {{0, 2048}}},
      {"the read runs past the end", 1500, kNothing, 1000, 600, {{0, 2048}}},
  };
  StartCache();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string model = Pattern(static_cast<std::size_t>(c.fileSize), 9);
    File f;
    OpenExclusive(&f, "SPAN.DAT", model);
    ASSERT_EQ(file4optimize(&f, 1, kCacheData), 0);
    ASSERT_EQ(file4optimize_write(&f, 1), 0);
    char byte;
    if (c.before == kSecondRead) {
      ASSERT_EQ(file4read(&f, 1024, &byte, 1), 1);
    }
    if (c.before == kFirstRead) {
      ASSERT_EQ(file4read(&f, 0, &byte, 1), 1);
    }
    if (c.before == kSecondWritten) {
      ASSERT_EQ(file4write(&f, 1030, "CHANGED", 7), 0);
      model.replace(1030, 7, "CHANGED");
    }
    std::vector<std::pair<int64_t, std::size_t>> reads;
    std::string got(static_cast<std::size_t>(c.length), '\0');
    {
      ReadRecorder rec;
      int64_t n = file4read(&f, c.at, got.data(), c.length);
      reads = g_reads;
      ASSERT_EQ(n, std::min<int64_t>(c.length, c.fileSize - c.at));
      got.resize(static_cast<std::size_t>(n));
    }
    EXPECT_EQ(reads, c.reads);
    EXPECT_EQ(got, model.substr(static_cast<std::size_t>(c.at), got.size()));
    // Both blocks are cached now.
    platform::DbfIoResetCount();
    std::string again(got.size(), '\0');
    ASSERT_EQ(file4read(&f, c.at, again.data(), static_cast<int64_t>(again.size())), static_cast<int64_t>(got.size()));
    EXPECT_EQ(again, got);
    EXPECT_EQ(platform::DbfIoCount().reads, 0);
    ASSERT_EQ(file4close(&f), 0);
    EXPECT_EQ(ReadFile("SPAN.DAT"), model);
  }
}

TEST_F(CacheTest, PrioritiesFollowTheAccessMask) {
  StartCache();
  struct Case {
    int32_t mask;
    int32_t readAhead;
    int32_t second;  // the kind that gives up blocks after the other files
    int32_t counter;
  } cases[] = {
      {1, 1, kCacheIndex, 0}, {2 + 1, 1, kCacheIndex, 0}, {6, 2, kCacheIndex, 0},  {8, 0, kCacheData, 0},
      {16, 0, kCacheData, 0},  {32 + 1, 0, kCacheData, 0}, {64 + 1, 0, kCacheData, 5},
  };
  for (const Case& c : cases) {
    s->accessMask = c.mask;
    d4update_priority(s);
    EXPECT_EQ(s->cache.readAheadMode, c.readAhead) << c.mask;
    EXPECT_EQ(s->cache.listOrder[0], kCacheOther) << c.mask;
    EXPECT_EQ(s->cache.listOrder[1], c.second) << c.mask;
    EXPECT_EQ(s->cache.chooseCounter, c.counter) << c.mask;
    EXPECT_EQ(s->accessMask, 0);
  }
}

TEST_F(CacheTest, TemporaryFileThatFitsTheCacheNeverReachesTheDisk) {
  StartCache();
  auto tempFiles = [] {
    int n = 0;
    for (const auto& e : fs::directory_iterator(".")) n += e.path().extension() == ".TMP";
    return n;
  };
  File f;
  char name[16] = {};
  ASSERT_EQ(file4temp(&f, s, name, 1), 0);
  EXPECT_EQ(f.onDisk, 0);
  std::string data = Pattern(3000, 9);
  ASSERT_EQ(file4write(&f, 0, data.data(), 3000), 0);
  std::string back(3000, '?');
  EXPECT_EQ(file4read(&f, 0, back.data(), 3000), 3000);
  EXPECT_EQ(back, data);
  EXPECT_EQ(file4len(&f), 3000);
  EXPECT_EQ(tempFiles(), 0);
  ASSERT_EQ(file4close(&f), 0);
  EXPECT_EQ(tempFiles(), 0);

  // One that outgrows the cache goes to the disk with its contents.
  ASSERT_EQ(file4temp(&f, s, name, 1), 0);
  std::string big = Pattern(40000, 10);
  ASSERT_EQ(file4write(&f, 0, big.data(), 40000), 0);
  EXPECT_EQ(f.onDisk, 1);
  EXPECT_EQ(tempFiles(), 1);
  EXPECT_STREQ(name, f.name);
  back.assign(40000, '?');
  EXPECT_EQ(file4read(&f, 0, back.data(), 40000), 40000);
  EXPECT_EQ(back, big);
  ASSERT_EQ(file4close(&f), 0);
  EXPECT_EQ(tempFiles(), 0);
}

TEST_F(CacheTest, SuspendWritesChangedBlocksAndRestartAttachesAgain) {
  StartCache();
  File f;
  OpenExclusive(&f, "SU.DAT", Pattern(2000, 14));
  ASSERT_EQ(file4optimize(&f, 1, kCacheData), 0);
  ASSERT_EQ(file4write(&f, 1990, "0123456789ABCDEF", 16), 0);
  ASSERT_EQ(file4len_set(&f, 2001), 0);
  ASSERT_EQ(d4opt_suspend(s), 0);
  std::string expected = Pattern(2000, 14).substr(0, 1990) + "0123456789A";
  EXPECT_EQ(ReadFile("SU.DAT"), expected);
  EXPECT_FALSE(CacheActive(&f));
  EXPECT_EQ(f.listed, 1);
  ASSERT_EQ(d4opt_start(s), 0);
  EXPECT_TRUE(CacheActive(&f));
  EXPECT_EQ(f.writeBehind, 1);
  file4close(&f);
  EXPECT_EQ(s->cache.files.count, 0);
}

// ------------------------------------------------------------------ sequential access

TEST_F(DbfTest, SequentialReaderKeepsItsReadsOn1024Boundaries) {
  std::string data = Pattern(20000, 15);
  WriteFile("SEQ.DAT", data);
  File f;
  ASSERT_EQ(file4open(&f, s, "SEQ.DAT", 1), 0);
  char buffer[4096 + 300];
  FileSeqReader r;
  ReadRecorder rec;
  file4seq_read_init(&r, &f, 100, buffer, sizeof buffer);
  EXPECT_EQ(r.size, 4096);
  std::string got;
  char piece[700];
  while (int32_t n = file4seq_read(&r, piece, sizeof piece)) got.append(piece, static_cast<std::size_t>(n));
  EXPECT_EQ(got, data.substr(100));
  ASSERT_GE(g_reads.size(), 3u);
  EXPECT_EQ(g_reads[0], (std::pair<int64_t, std::size_t>{100, 924}));
  EXPECT_EQ(g_reads[1], (std::pair<int64_t, std::size_t>{1024, 4096}));
  EXPECT_EQ(g_reads[2], (std::pair<int64_t, std::size_t>{5120, 4096}));
  EXPECT_EQ(file4seq_read_all(&r, piece, 1), kErrRead);
  file4close(&f);
}

TEST_F(DbfTest, SequentialWriterCollectsAndFlushes) {
  s->safety = 0;
  File f;
  ASSERT_EQ(file4create(&f, s, "OUT.DAT", 1), 0);
  char buffer[2048];
  FileSeqWriter w;
  file4seq_write_init(&w, &f, 10, buffer, sizeof buffer);
  platform::DbfIoResetCount();
  std::string data = Pattern(5000, 16);
  ASSERT_EQ(file4seq_write(&w, data.data(), 5000), 0);
  ASSERT_EQ(file4seq_write_repeat(&w, 1200, '#'), 0);
  ASSERT_EQ(file4seq_write_flush(&w), 0);
  // 1014 bytes to the first boundary, then whole buffers, then the rest.
  EXPECT_EQ(platform::DbfIoCount().writes, 4);
  file4close(&f);
  EXPECT_EQ(ReadFile("OUT.DAT"), std::string(10, '\0') + data + std::string(1200, '#'));
}

// ------------------------------------------------------------------ lists

struct Item {
  ListNode link;
  int value;
};
std::vector<int> Values(const List& l) {
  std::vector<int> v;
  for (void* n = l4first(&l); n; n = l4next(&l, n)) v.push_back(static_cast<Item*>(n)->value);
  return v;
}

TEST(DbfList, AddRemoveAndWalk) {
  List l{};
  Item a{{}, 1}, b{{}, 2}, c{{}, 3}, d{{}, 4};
  l4add(&l, &a);
  l4add(&l, &c);
  l4add_before(&l, &c, &b);
  l4add_after(&l, &c, &d);
  EXPECT_EQ(Values(l), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(l4last(&l), &d);
  EXPECT_EQ(l4prev(&l, nullptr), &d);
  EXPECT_EQ(l4prev(&l, &a), nullptr);
  EXPECT_EQ(l4next(&l, &d), nullptr);
  l.current = reinterpret_cast<ListNode*>(&c);
  l4remove(&l, &c);
  EXPECT_EQ(l.current, reinterpret_cast<ListNode*>(&b));
  l.current = reinterpret_cast<ListNode*>(&a);
  l4remove(&l, &a);
  EXPECT_EQ(l.current, nullptr);
  EXPECT_EQ(l4pop(&l), &d);
  EXPECT_EQ(Values(l), (std::vector<int>{2}));
  l.current = reinterpret_cast<ListNode*>(&b);
  l4remove(&l, &b);
  EXPECT_EQ(l.count, 0);
  EXPECT_EQ(l.lastNode, nullptr);
  EXPECT_EQ(l.current, nullptr);
  EXPECT_EQ(l4first(&l), nullptr);
  EXPECT_EQ(l4pop(&l), nullptr);
  l4remove(&l, nullptr);
}

TEST(DbfList, BrokenUseEndsTheProgram) {
  List l{};
  Item a{{}, 1}, b{{}, 2};
  l4add(&l, &a);
  EXPECT_EXIT(l4remove(&l, &b), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(l4add_after(&l, &b, &a), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(l4add(&l, &a), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(l4add(nullptr, &b), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(
      {
        l.count = 3;
        l4check(&l);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(DbfList, TestsRunTheFullChecks) { EXPECT_TRUE(l4full_checks_on()); }

// Without the full checks the lists do the same, and a broken use that the
// node's own links show still ends the program.
TEST(DbfList, WithoutTheFullChecksTheListsAgreeAndCheckTheirLinks) {
  struct Restore {
    bool was = l4full_checks(false);
    ~Restore() { l4full_checks(was); }
  } restore;
  std::mt19937 rng(3);
  std::vector<Item> items(40);
  for (int i = 0; i < 40; ++i) items[static_cast<std::size_t>(i)] = Item{{}, i};
  std::vector<int> model;
  List l{};
  for (int step = 0; step < 2000; ++step) {
    int v = static_cast<int>(rng() % 40);
    Item* it = &items[static_cast<std::size_t>(v)];
    auto at = std::find(model.begin(), model.end(), v);
    if (at != model.end()) {
      l4remove(&l, it);
      model.erase(at);
    } else if (model.empty() || rng() % 3 == 0) {
      l4add(&l, it);
      model.push_back(v);
    } else {
      std::size_t k = rng() % model.size();
      Item* anchor = &items[static_cast<std::size_t>(model[k])];
      if (rng() % 2) {
        l4add_after(&l, anchor, it);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(k) + 1, v);
      } else {
        l4add_before(&l, anchor, it);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(k), v);
      }
    }
    ASSERT_EQ(Values(l), model) << step;
    ASSERT_EQ(l.count, static_cast<int32_t>(model.size()));
  }
  l4check(&l);  // asked for, the walk runs all the same

  List m{};
  Item a{{}, 1}, b{{}, 2}, c{{}, 3}, d{{}, 4};
  l4add(&m, &a);
  l4add(&m, &c);
  EXPECT_EXIT(l4remove(&m, &b), ::testing::ExitedWithCode(1), "");          // never added
  EXPECT_EXIT(l4add(&m, &c), ::testing::ExitedWithCode(1), "");             // already the last
  EXPECT_EXIT(l4add_after(&m, &b, &d), ::testing::ExitedWithCode(1), "");   // anchor not linked
  EXPECT_EXIT(l4add_before(&m, &c, &c), ::testing::ExitedWithCode(1), "");  // its own anchor
  l4remove(&m, &a);
  EXPECT_EXIT(l4remove(&m, &a), ::testing::ExitedWithCode(1), "");          // removed twice
  EXPECT_EQ(Values(m), (std::vector<int>{3}));
  EXPECT_EXIT(l4add(nullptr, &b), ::testing::ExitedWithCode(1), "");
}

}  // namespace
