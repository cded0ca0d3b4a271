/*
 * Checks the memory layer through its public calls: single blocks, pools of equal units, the
 * reset, the endings on damaged memory, and the checked file writes. Blocks and pool units are
 * entered in one table of live addresses, which a release looks up, so the tests pair takes and
 * releases except where misuse is the point. Pools outlive the call that made them and are shared
 * by unit size, so the fixture resets them after each test. Misuse that ends the program runs in a
 * child process, where its exit status and error text can be matched.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "env/program/memory.h"
#include "env/text/msgtab.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

// Returns true for n = 0, since there is no byte to contradict it.
bool AllZero(const void* p, std::size_t n) {
  auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

// Each test gets a new fixture object, so settings starts with errorCode 0. That matters because
// the checked pool calls refuse to work while an error stands there.
class MemoryTest : public quiltest::EnvTest {
 protected:
  void TearDown() override {
    // Without this, a pool left by one test would be joined by a later request for the same unit
    // size, and the checks on users and startUnits would see the old counts.
    mem4reset();
    EnvTest::TearDown();
  }
  EngineSettings settings{};
};

// ---------------------------------------------------------------- blocks

TEST_F(MemoryTest, BlocksAreZeroedAlignedAndFreeMemClearsThePointer) {
  // None of these sizes is a multiple of 16, so an aligned result cannot come from the size
  // itself.
  for (std::size_t n : {1u, 7u, 24u, 1000u}) {
    SCOPED_TRACE(n);
    auto* p = static_cast<unsigned char*>(take_mem(n));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Aligned(p));
    EXPECT_TRUE(AllZero(p, n));
    std::memset(p, 0xAA, n);  // the whole area is the caller's: no guard inside it
    free_mem(&p);
    EXPECT_EQ(p, nullptr);
    free_mem(&p);  // a pointer holding null: nothing
  }
  free_mem(static_cast<void**>(nullptr));

  // A released block comes back zeroed even when the heap hands out the same memory.
  auto* a = static_cast<unsigned char*>(u4alloc(64));
  // Dirties the block before its release; if the heap returns the same memory, the zero check
  // below fails unless the allocator clears it.
  std::memset(a, 0xFF, 64);
  u4free(a);
  auto* b = static_cast<unsigned char*>(u4alloc(64));
  EXPECT_TRUE(AllZero(b, 64));
  u4free(b);
  u4free(nullptr);

  void* empty = take_mem(0);  // a block of no bytes is still a block
  ASSERT_NE(empty, nullptr);
  free_mem(&empty);
}

TEST_F(MemoryTest, LiveTableGrowsAndReleasesInAnyOrder) {
  // 250 blocks need the table to grow twice; releasing from the middle and
  // from both ends must close every gap without losing an entry (a lost
  // entry ends the test program).
  std::vector<int*> blocks;
  for (int i = 0; i < 250; ++i) {
    blocks.push_back(static_cast<int*>(u4alloc(sizeof(int) * 3)));
    // The index stored in each block shows later that releasing its neighbours did not disturb its
    // contents.
    blocks.back()[0] = i;
  }
  for (int i = 1; i < 250; i += 2) u4free(blocks[static_cast<std::size_t>(i)]);
  // The odd blocks are gone by now, so this walks the surviving even ones from the last taken to
  // the first.
  for (int i = 248; i >= 0; i -= 2) {
    EXPECT_EQ(blocks[static_cast<std::size_t>(i)][0], i);
    u4free(blocks[static_cast<std::size_t>(i)]);
  }
}

TEST_F(MemoryTest, HeapExhaustionGivesNull) {
  // The largest size_t value: adding room for guards to it would wrap round to a small number, so
  // a null result shows that the request was not shrunk by overflow. The next size does not wrap
  // but is more than the heap can supply.
  EXPECT_EQ(take_mem(static_cast<std::size_t>(-1)), nullptr);
  EXPECT_EQ(u4alloc(static_cast<std::size_t>(1) << 62), nullptr);
}

// ---------------------------------------------------------------- pools

TEST_F(MemoryTest, SharedPoolsAreReusedPrivatePoolsAreNot) {
  MemoryPool* p1 = mem4create(&settings, 2, 40, 3, 0);
  ASSERT_NE(p1, nullptr);
  // Same unit size, so the request joins p1. Each count keeps the larger of the two requests:
  // start max(2, 5) = 5, expand max(3, 1) = 3.
  MemoryPool* p2 = mem4create(&settings, 5, 40, 1, 0);
  EXPECT_EQ(p2, p1);
  EXPECT_EQ(p1->startUnits, 5);
  EXPECT_EQ(p1->expandUnits, 3);
  EXPECT_EQ(p1->users, 2);

  // The last argument asks for a private pool. It is marked with users = -1 instead of a count,
  // and the shared request for 40 bytes that follows must pass over it.
  MemoryPool* priv = mem4create(&settings, 1, 40, 1, 1);
  EXPECT_NE(priv, p1);
  EXPECT_EQ(priv->users, -1);
  EXPECT_EQ(mem4create(&settings, 1, 40, 1, 0), p1) << "a shared request must not get the private pool";
  EXPECT_NE(mem4create(&settings, 1, 41, 1, 0), p1);

  // More than ten pools need a second block of pool records.
  std::vector<MemoryPool*> many;
  for (std::size_t size = 100; size < 125; ++size) many.push_back(mem4create(&settings, 1, size, 1, 0));
  for (std::size_t i = 0; i < many.size(); ++i) {
    ASSERT_NE(many[i], nullptr);
    // Compares each pool with those made before it, so a record handed out twice, or overwritten
    // when the second block of records is added, would show up as an equal pointer.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(many[i], many[j]);
  }
}

TEST_F(MemoryTest, PoolBlocksGoOnlyWithTheLastUser) {
  MemoryPool* pool = mem4create(&settings, 2, 32, 2, 0);
  // The second request raises users to 2, which is why the first release below must leave the
  // unit's memory in place.
  ASSERT_EQ(mem4create(&settings, 2, 32, 2, 0), pool);
  auto* unit = static_cast<char*>(mem4alloc(pool));
  ASSERT_NE(unit, nullptr);

  mem4release(pool);  // one user left: the unit stays valid
  std::memset(unit, 'x', 32);
  mem4free(pool, unit);  // guards and table entry still there
  EXPECT_EQ(pool->unitsInUse, 0);

  mem4release(pool);  // the last user: the pool is gone
  MemoryPool* fresh = mem4create(&settings, 7, 32, 1, 0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->users, 1);
  EXPECT_EQ(fresh->startUnits, 7) << "a new pool, not the old one's larger counts";
}

TEST_F(MemoryTest, UnitsAreZeroedAlignedAndTheirOwn) {
  // Starts with 2 units and grows by 3, so eight units need 2 + 3 + 3.
  MemoryPool* pool = mem4create(&settings, 2, 20, 3, 0);
  std::vector<unsigned char*> units;
  for (int i = 0; i < 8; ++i) {  // the first block and two more
    auto* u = static_cast<unsigned char*>(mem4alloc(pool));
    ASSERT_NE(u, nullptr);
    EXPECT_TRUE(Aligned(u));
    EXPECT_TRUE(AllZero(u, 20));
    // Two units closer than 20 bytes would overlap, and filling one with 0xFF would spoil the
    // other.
    for (auto* other : units) EXPECT_GE(std::abs(u - other), 20);
    std::memset(u, 0xFF, 20);
    units.push_back(u);
  }
  EXPECT_EQ(pool->unitsInUse, 8);
  for (auto* u : units) mem4free(pool, u);
  EXPECT_EQ(pool->unitsInUse, 0);
  for (int i = 0; i < 8; ++i) {  // from the free list now
    auto* u = static_cast<unsigned char*>(mem4alloc(pool));
    // These units were filled with 0xFF before their release, so zeros here mean that the pool
    // clears a unit on reuse and not just when its block is new.
    EXPECT_TRUE(AllZero(u, 20));
  }
  mem4free(nullptr, units[0]);  // ignored
  mem4free(pool, nullptr);
  EXPECT_EQ(pool->unitsInUse, 8);
}

TEST_F(MemoryTest, ErrorReportingAllocations) {
  MemoryPool* fixed = mem4create(&settings, 2, 16, 0, 0);  // never grows
  EXPECT_NE(mem4alloc_checked(fixed, &settings), nullptr);
  void* second = mem4alloc_checked(fixed, &settings);
  EXPECT_NE(second, nullptr);
  // The plain call reports a full pool by null alone and leaves errorCode at 0; the checked call
  // also records -920 in the settings.
  EXPECT_EQ(mem4alloc(fixed), nullptr);
  EXPECT_EQ(settings.errorCode, 0);
  EXPECT_EQ(mem4alloc_checked(fixed, &settings), nullptr);
  EXPECT_EQ(settings.errorCode, -920);

  // While the error stands, nothing is handed out, even with room left.
  mem4free(fixed, second);
  // One unit was just given back, so the refusal comes from the standing error code and not from
  // lack of room.
  EXPECT_EQ(mem4alloc_checked(fixed, &settings), nullptr);
  EXPECT_EQ(mem4create(&settings, 1, 16, 1, 0), nullptr);
  MemoryPool* none = nullptr;
  EXPECT_EQ(mem4create_alloc(&settings, &none, 1, 16, 1, 0), nullptr);
  EXPECT_EQ(none, nullptr);

  // The caller clears the error; until then the checked calls would go on returning null.
  settings.errorCode = 0;
  MemoryPool* var = nullptr;
  // With var null the call creates the pool, stores it in var and takes a unit from it. The next
  // call finds var set and just allocates, growing the one-unit pool by one.
  void* a = mem4create_alloc(&settings, &var, 1, 24, 1, 0);
  ASSERT_NE(var, nullptr);
  void* b = mem4create_alloc(&settings, &var, 1, 24, 1, 0);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  EXPECT_EQ(var->users, 1) << "the second call must use the pool, not create it again";
  EXPECT_EQ(var->unitsInUse, 2);
}

// ---------------------------------------------------------------- reset

TEST_F(MemoryTest, BlockTakenBeforeResetIsFreedAfterIt) {
  void* record = take_mem(100);
  void* other = u4alloc(10);
  MemoryPool* pool = mem4create(&settings, 4, 50, 4, 0);
  mem4alloc(pool);
  mem4alloc(pool);

  // The reset discards the pools, but blocks from take_mem and u4alloc stay valid and are still
  // found in the table when released afterwards.
  mem4reset();

  free_mem(&record);  // used to end the program: the reset had emptied the table
  EXPECT_EQ(record, nullptr);
  u4free(other);
  MemoryPool* again = mem4create(&settings, 1, 50, 1, 0);
  ASSERT_NE(again, nullptr);
  // A count of 1 shows that the pool from before the reset was not joined.
  EXPECT_EQ(again->users, 1);
}

TEST_F(MemoryTest, ResetDropsTheEntriesOfUnitsStillTaken) {
  // Each round leaves 9,000 units taken; if the reset kept their entries the
  // second round would overflow the table of 10,000 entries.
  for (int round = 0; round < 2; ++round) {
    MemoryPool* pool = mem4create(&settings, 9000, 8, 100, 0);
    for (int i = 0; i < 9000; ++i) ASSERT_NE(mem4alloc(pool), nullptr);
    mem4reset();
  }
}

// ---------------------------------------------------- the fatal path

std::string RegexEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    // Message texts may hold characters with a meaning in a regular expression; for example "a.b"
    // becomes "a\.b" and matches just itself.
    if (std::strchr("\\^$.|?*+()[]{}", c)) out += '\\';
    out += c;
  }
  return out;
}

// GoogleTest runs suites whose names end in DeathTest before the others; the fixture itself is
// inherited unchanged.
class MemoryDeathTest : public MemoryTest {};

TEST_F(MemoryDeathTest, DamageAndMisuseEndTheProgram) {
  // Each case names a misuse, the code to report and the number of the message expected with it.
  // The message text is looked up at run time, so rewording the table does not break the test.
  struct Case {
    const char* what;
    std::function<void()> run;
    int code;
    unsigned message;
  } cases[] = {
      {"one byte past a block",
       [] {
         auto* p = static_cast<char*>(take_mem(16));
         // Index 16 is the first byte after the block. Writing 0 counts as damage because the
         // guard there holds another value.
         p[16] = 0;
         free_mem(&p);
       },
       -950, 50420},
      {"one byte before a block",
       [] {
         auto* p = static_cast<char*>(u4alloc(16));
         p[-1] = 0;
         u4free(p);
       },
       -950, 50420},
      {"a block released twice",
       [] {
         void* p = take_mem(16);
         // u4free gets the pointer by value and cannot clear it, so the second call passes the
         // same address again; free_mem would have set p to null.
         u4free(p);
         u4free(p);
       },
       -950, 50422},
      {"a block never taken here",
       [] {
         // Aligned like a real block and with 16 bytes of the array in front, so the address looks
         // plausible and is refused for not being in the table.
         alignas(16) static char local[64];
         u4free(local + 16);
       },
       -950, 50422},
      {"a block released twice across a reset",
       [] {
         void* p = take_mem(16);
         mem4reset();
         // This release is valid, since blocks survive the reset; the one after it must end the
         // program.
         u4free(p);
         u4free(p);
       },
       -950, 50422},
      {"a request of no bytes", [] { u4alloc(0); }, -930, 50427},
      {"more than 10,000 live blocks",
       [] {
         // The loop makes 10,001 requests, one more than the table can hold.
         for (int i = 0; i <= 10000; ++i) u4alloc(1);
       },
       -950, 50421},
      {"a unit from no pool", [] { mem4alloc(nullptr); }, -930, 50424},
      {"a negative start count", [] { mem4create(nullptr, -1, 8, 1, 0); }, -930, 50425},
      {"a negative expand count", [] { mem4create(nullptr, 1, 8, -1, 0); }, -930, 50425},
      {"one byte past a unit",
       [] {
         MemoryPool* pool = mem4create(nullptr, 2, 24, 2, 0);
         auto* u = static_cast<char*>(mem4alloc(pool));
         u[24] = 1;
         mem4free(pool, u);
       },
       -950, 50420},
      {"a unit released twice",
       [] {
         MemoryPool* pool = mem4create(nullptr, 2, 24, 2, 0);
         void* u = mem4alloc(pool);
         // Keeps one unit in use after the first release. Otherwise the count would already be 0
         // and the second release would end with 50426, as in the next case.
         mem4alloc(pool);
         mem4free(pool, u);
         mem4free(pool, u);
       },
       -950, 50422},
      {"more releases than allocations",
       [] {
         MemoryPool* pool = mem4create(nullptr, 2, 24, 2, 0);
         void* u = mem4alloc(pool);
         mem4free(pool, u);
         mem4free(pool, u);
       },
       -950, 50426},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The critical-error window of the default hooks writes its text on
    // standard error in UTF-8: the code line, then the message.
    std::string pattern = "Błąd numer +" + std::to_string(c.code) + "\n" +
                          RegexEscaped(quiltest::Utf8(RcQStr(c.message))) + "\n";
    // The statement runs in a child process, so the damage and the exit do not reach the next
    // case. In the pattern " +" stands for one or more spaces, so -950 is matched however it is
    // padded.
    EXPECT_EXIT(
        {
          EnvResetUiHooks();
          c.run();
        },
        ::testing::ExitedWithCode(1), pattern);
  }
}

// ------------------------------------------------- checked file operations

TEST_F(MemoryTest, WriteCheckedWritesAndCreateFileCheckedTruncates) {
  std::string path = dir->file("out.bin");
  // Longer than the five bytes written later, so a file that was not truncated would keep a tail
  // and fail the comparison.
  quiltest::WriteFile(path, "old content that is longer");
  std::FILE* f = CreateFileChecked(path.c_str());
  ASSERT_NE(f, nullptr);
  // The zero byte, 0xFF and the newline would be cut or altered by string handling or text
  // translation; the explicit length 5 below keeps the zero byte in the comparison.
  const char data[] = {'a', 0, '\xFF', '\n', 'b'};
  EXPECT_EQ(WriteChecked(f, data, 5), 5);
  EXPECT_EQ(WriteChecked(f, data, 0), 0);
  // C requires repositioning between writing and reading on the same stream.
  std::rewind(f);  // opened for reading as well
  char back[8] = {};
  EXPECT_EQ(std::fread(back, 1, sizeof back, f), 5u);
  std::fclose(f);
  EXPECT_EQ(quiltest::ReadFile(path), std::string(data, 5));
  EXPECT_TRUE(ui->shown.empty());
}

TEST_F(MemoryTest, WriteToAFullMediumGivesZeroAndShowsNothing) {
  // On Linux a write to this device fails with "no space left". A hundred bytes would fit in the
  // stream's buffer, so getting 0 shows that WriteChecked notices the failure within the call and
  // not at fclose.
  std::FILE* f = CreateFileChecked("/dev/full");
  ASSERT_NE(f, nullptr);
  char data[100] = {};
  EXPECT_EQ(WriteChecked(f, data, 100), 0);
  EXPECT_EQ(WriteChecked(f, data, 100), 0) << "the stream stays usable for the next try";
  std::fclose(f);
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(MemoryTest, OtherWriteFailuresShowTheMessage) {
  std::string path = dir->file("ro.bin");
  quiltest::WriteFile(path, "x");
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The stream is open for reading, so the write fails for a reason other than a full medium. That
  // gives a negative result and one message, whereas a full medium gives 0 and silence.
  EXPECT_LT(WriteChecked(f, "abc", 3), 0);
  std::fclose(f);
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].text, "Błąd zapisu na dysk lub brak miejsca na dysku.");
}

TEST_F(MemoryTest, CreateFileFailuresShowTheCause) {
  struct Case {
    std::string path;
    const char* message;
  } cases[] = {
      {dir->file("no/such/folder/a.arc"), "Nie znaleziono ścieżki."},
      {dir->path(), "Błąd zapisu na dysk lub brak miejsca na dysku."},  // a folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Cleared for each case so that the count of one below covers just this failure.
    ui->shown.clear();
    EXPECT_EQ(CreateFileChecked(c.path.c_str()), nullptr);
    ASSERT_EQ(ui->shown.size(), 1u);
    EXPECT_EQ(ui->shown[0].text, c.message);
  }
}

TEST_F(MemoryTest, ArchiveEndFlag) {
  ArcClearEndFlag();
  EXPECT_EQ(ArcEndFlag(), 0);
  EXPECT_EQ(ArcSetEndFlag(), 1);
  EXPECT_EQ(ArcEndFlag(), 1);
  // Leaves the flag cleared for tests that run later in the same process.
  ArcClearEndFlag();
}

}  // namespace
