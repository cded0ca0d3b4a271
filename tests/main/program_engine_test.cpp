// The engine as the main program starts it: a block cache that holds the
// working set of an exclusive table's seeks.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "env/dbf/dbf.h"
#include "env/dbf/mdx/mdx.h"
#include "main/main_program.h"
#include "platform/dbf_io.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

class ProgramEngineTest : public quiltest::EnvTest {
 protected:
  void TearDown() override {
    s->errorCode = 0;
    d4init_undo(s);
    EnvTest::TearDown();
  }
  EngineSettings* s = nullptr;
};

TEST_F(ProgramEngineTest, CacheHoldsTheTagsOfAnExclusiveTable) {
  s = &env->engineSettings;
  StartProgramEngine(s);
  ASSERT_TRUE(s->cache.started);
  int64_t bytes = static_cast<int64_t>(s->cache.totalBlocks) * s->cache.blockSize;
  EXPECT_GE(bytes, 2 << 20);
  EXPECT_LE(bytes, 16 << 20);
  EXPECT_EQ(s->lockAttempts, 5);

  // 4000 records with two tags: some 300 index blocks and 400 data blocks.
  const DbfFieldInfo fields[] = {{"NAZ", 'C', 30, 0}, {"KWO", 'N', 12, 2}, {"OPIS", 'C', 50, 0}, {nullptr, 0, 0, 0}};
  const DbfTagInfo tags[] = {{"NAZ", "NAZ", nullptr, 0, 0}, {"KWO", "KWO", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
  s->exclusive = 1;
  DbfTable* t = d4create(s, "PE", fields, tags);
  ASSERT_NE(t, nullptr);
  const int kRecords = 4000;
  auto name = [](int i) {
    char b[32];
    std::snprintf(b, sizeof b, "Kontrahent %06d", (i * 7919) % 100003);
    return std::string(b);
  };
  for (int i = 0; i < kRecords; ++i) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(d4field(t, "NAZ"), name(i).c_str());
    f4assign_double(d4field(t, "KWO"), i * 1.25);
    ASSERT_EQ(d4append(t), 0);
  }
  // Every record sought by each tag; a second round finds everything in
  // the cache.
  std::mt19937 rng(1);
  for (int round = 0; round < 2; ++round) {
    platform::DbfIoResetCount();
    for (int k = 0; k < 2 * kRecords; ++k) {
      int i = static_cast<int>(rng() % kRecords);
      if (k % 2) {
        d4tag_select(t, d4tag(t, "NAZ"));
        ASSERT_EQ(d4seek(t, name(i).c_str()), 0);
      } else {
        d4tag_select(t, d4tag(t, "KWO"));
        ASSERT_EQ(d4seek_double(t, i * 1.25), 0);
      }
      ASSERT_EQ(d4recno(t), i + 1);
    }
    if (round == 1) EXPECT_EQ(platform::DbfIoCount().reads, 0);
  }
  ASSERT_EQ(d4close(t), 0);
}

}  // namespace
