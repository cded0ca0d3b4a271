// Writing and appending records: the file layout of an append, the key
// changes a write makes in every tag (filters included), unique tags that
// refuse a key and the undo that keeps data and index in step, writes that
// change nothing, and the pending changes that flushes, unlocks and closes
// write.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"
#include "tests/env/dbf/dbf_fixture.h"
#include "tests/env/dbf/index_dump.h"

using namespace dbftest;
using quiltest::ReadFile;

namespace QUIL_FILE_SCOPE {

const DbfFieldInfo kFields[] = {
    {"NAZWA", 'C', 10, 0}, {"NUM", 'N', 5, 0}, {"STAN", 'C', 1, 0}, {nullptr, 0, 0, 0}};

using Entry = std::pair<std::string, int32_t>;  // key bytes, record number

class WriteTest : public DbfTest {
 protected:

  // A shared table with three tags in this order: NUM (numeric), NAZWA
  // (unique with the action given) and AKT (NAZWA of the records not
  // deleted).
  DbfTable* Make(const char* name, int16_t uniqueAction, int exclusive = 0) {
    s->exclusive = exclusive;
    DbfTable* t = d4create(s, name, kFields, nullptr);
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    const DbfTagInfo tags[] = {{"NUM", "NUM", nullptr, 0, 0},
                               {"NAZWA", "NAZWA", nullptr, uniqueAction, 0},
                               {"AKT", "NAZWA", ".NOT.DELETED()", 0, 0},
                               {nullptr, nullptr, nullptr, 0, 0}};
    EXPECT_NE(i4create(t, nullptr, tags), nullptr);
    EXPECT_EQ(d4unlock(t), 0);  // the creation's locks
    return t;
  }

  static int Add(DbfTable* t, const char* name, long num) {
    int rc = d4append_start(t, 0);
    if (rc != 0) return rc;
    d4blank(t);
    f4assign(d4field(t, "NAZWA"), name);
    f4assign_long(d4field(t, "NUM"), num);
    f4assign(d4field(t, "STAN"), "A");
    return d4append(t);
  }

  static std::vector<Entry> Walk(DbfTag* tag) {
    std::vector<Entry> out;
    EXPECT_EQ(t4top(tag), 0);
    if (t4eof(tag)) return out;
    do out.emplace_back(std::string(t4key(tag), tag->header.keyLength), t4recno(tag));
    while (t4skip(tag, 1) == 1);
    return out;
  }
  static std::vector<int32_t> Records(DbfTable* t, const char* tag) {
    std::vector<int32_t> r;
    for (const auto& e : Walk(d4tag(t, tag))) r.push_back(e.second);
    return r;
  }
  // Character keys without their trailing blanks, with the record numbers.
  static std::vector<std::string> Names(DbfTable* t, const char* tag) {
    std::vector<std::string> r;
    for (auto [key, rec] : Walk(d4tag(t, tag))) {
      key.erase(key.find_last_not_of(' ') + 1);
      r.push_back(key + "/" + std::to_string(rec));
    }
    return r;
  }
  static std::string Stored(DbfTable* t, int32_t n) {
    std::string r(d4record_width(t), '\0');
    EXPECT_EQ(d4read(t, n, r.data()), 0);
    return r;
  }
  static bool IndexLocked(DbfTable* t) {
    for (void* n = l4first(&t->indexFiles); n; n = l4next(&t->indexFiles, n))
      if (static_cast<IndexFile*>(n)->locked) return true;
    return false;
  }
  static bool HoldsNothing(DbfTable* t) {
    return !t->fileLocked && !t->appendLocked && t->lockCount == 0 && !IndexLocked(t);
  }
  void CloseIndexes(DbfTable* t) {
    while (auto* i = static_cast<IndexFile*>(l4first(&t->indexFiles))) IndexFileClose(i);
  }
  // The production index of a table just opened.
  static bool OpenIndex(DbfTable* t) { return l4first(&t->indexFiles) || i4open(t, nullptr, nullptr); }
};

std::string Today3() {
  platform::LocalTime now = platform::LocalNow();
  return {static_cast<char>(now.year - 1900), static_cast<char>(now.month), static_cast<char>(now.day)};
}

uint32_t Get32(const std::string& b, std::size_t o) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[o + i]);
  return v;
}

// ------------------------------------------------------------------ appending

TEST_F(WriteTest, AppendWritesRecordEndByteHeaderAndEveryKey) {
  for (int exclusive : {0, 1}) {
    SCOPED_TRACE(exclusive ? "exclusive" : "shared");
    const char* name = exclusive ? "EXCL" : "SHARED";
    DbfTable* t = Make(name, 0, exclusive);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(Add(t, "GAMMA", 30), 0);
    ASSERT_EQ(Add(t, "ALFA", 10), 0);
    d4append_start(t, 0);
    d4blank(t);
    f4assign(d4field(t, "NAZWA"), "BETA");
    f4assign_long(d4field(t, "NUM"), 20);
    d4delete(t);
    ASSERT_EQ(d4append(t), 0);
    EXPECT_EQ(d4recno(t), 3);
    EXPECT_EQ(d4changed(t, -1), 0);
    std::string last(d4record(t), d4record_width(t));
    ASSERT_EQ(d4flush(t), 0);

    std::string dbf = ReadFile(std::string(name) + ".DBF");
    uint32_t headerLen = static_cast<unsigned char>(dbf[8]) | (static_cast<unsigned char>(dbf[9]) << 8);
    ASSERT_EQ(dbf.size(), headerLen + 3 * d4record_width(t) + 1);
    EXPECT_EQ(dbf.back(), '\x1A');
    EXPECT_EQ(dbf.substr(headerLen + 2 * d4record_width(t), d4record_width(t)), last);
    EXPECT_EQ(dbf.substr(1, 3), Today3());
    EXPECT_EQ(Get32(dbf, 4), 3u);
    EXPECT_EQ(d4reccount(t), 3);

    EXPECT_EQ(Records(t, "NUM"), (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"ALFA/2", "BETA/3", "GAMMA/1"}));
    EXPECT_EQ(Names(t, "AKT"), (std::vector<std::string>{"ALFA/2", "GAMMA/1"}));  // 3 is deleted
    // The append byte and the index bytes are let go; the new record stays
    // locked for its writer.
    EXPECT_FALSE(t->appendLocked);
    EXPECT_EQ(d4lock_test_index(t), exclusive);
    EXPECT_EQ(d4lock_test(t, 3), 1);
  }
}

TEST_F(WriteTest, AppendBlankAddsABlankRecord) {
  DbfTable* t = Make("T", 0);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  ASSERT_EQ(d4append_blank(t), 0);
  EXPECT_EQ(Stored(t, 2), std::string(d4record_width(t), ' '));
  EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"/2", "ALFA/1"}));
}

struct Refusal {
  int16_t action;
  bool shown;  // -340 shows the error window and stays in errorCode
};

class UniqueRefusal : public WriteTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UniqueRefusal, AppendAddsNoRecordAndTakesBackTheKeysOfEarlierTags) {
  const Refusal p = GetParam();
  DbfTable* t = Make("T", p.action);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  ASSERT_EQ(Add(t, "BETA", 2), 0);
  ASSERT_EQ(d4unlock(t), 0);
  std::string before = ReadFile("T.DBF");
  auto num = Walk(d4tag(t, "NUM"));

  // NUM takes the key of record 3 before NAZWA refuses it.
  EXPECT_EQ(Add(t, "ALFA", 3), p.action);
  int32_t code = s->errorCode;
  s->errorCode = 0;
  EXPECT_EQ(ReadFile("T.DBF"), before);
  EXPECT_EQ(Walk(d4tag(t, "NUM")), num);
  EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"ALFA/1", "BETA/2"}));
  EXPECT_EQ(Names(t, "AKT"), (std::vector<std::string>{"ALFA/1", "BETA/2"}));
  EXPECT_EQ(d4recno(t), 0);
  EXPECT_TRUE(HoldsNothing(t));
  if (p.shown) {
    EXPECT_EQ(code, kErrUnique);
    EXPECT_EQ(CriticalCount(), 1);
    EXPECT_NE(ui->all().find("Błąd unikalnego klucza"), std::string::npos) << ui->all();
    EXPECT_NE(ui->all().find("T.MDX"), std::string::npos) << ui->all();
  } else {
    EXPECT_GE(code, 0);
    EXPECT_EQ(CriticalCount(), 0);
  }

  // The next record takes the number the refused one would have had.
  ASSERT_EQ(Add(t, "GAMMA", 3), 0);
  EXPECT_EQ(d4recno(t), 3);
  EXPECT_EQ(Records(t, "NUM"), (std::vector<int32_t>{1, 2, 3}));
}

TEST_P(UniqueRefusal, WriteChangesNeitherDataNorIndex) {
  const Refusal p = GetParam();
  DbfTable* t = Make("T", p.action);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  ASSERT_EQ(Add(t, "BETA", 2), 0);
  ASSERT_EQ(d4flush(t), 0);
  std::vector<std::vector<Entry>> before;
  for (const char* tag : {"NUM", "NAZWA", "AKT"}) before.push_back(Walk(d4tag(t, tag)));
  std::string stored = Stored(t, 2);

  ASSERT_EQ(d4go(t, 2), 0);
  f4assign_long(d4field(t, "NUM"), 7);  // moves in NUM, which comes first
  f4assign(d4field(t, "NAZWA"), "ALFA");
  EXPECT_EQ(d4write(t, 2), p.action);
  EXPECT_EQ(d4changed(t, -1), 1);  // the buffer keeps the refused change
  EXPECT_FALSE(IndexLocked(t));
  if (p.shown) {
    // The error stays until it is reset; closing drops the refused change.
    EXPECT_EQ(s->errorCode, kErrUnique);
    EXPECT_EQ(CriticalCount(), 1);
    CloseIndexes(t);
    d4close(t);
    s->errorCode = 0;
    t = d4open(s, "T");
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(OpenIndex(t));
  }
  EXPECT_EQ(Stored(t, 2), stored);
  int k = 0;
  for (const char* tag : {"NUM", "NAZWA", "AKT"}) EXPECT_EQ(Walk(d4tag(t, tag)), before[k++]) << tag;
  if (!p.shown) {
    // A change the tag takes goes through afterwards.
    f4assign(d4field(t, "NAZWA"), "DELTA");
    EXPECT_EQ(d4write(t, 2), 0);
    EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"ALFA/1", "DELTA/2"}));
    EXPECT_EQ(Records(t, "NUM"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(d4changed(t, -1), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, UniqueRefusal,
                         ::testing::Values(Refusal{kDbfUniqueRefused, false}, Refusal{kErrUnique, true}),
                         [](const auto& info) { return info.param.shown ? std::string("Error340") : "Refused20"; });

TEST_F(WriteTest, SkippedDuplicateIsWrittenWithoutItsKeyInThatTag) {
  DbfTable* t = Make("T", kDbfUniqueSkipped);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  ASSERT_EQ(Add(t, "ALFA", 2), 0);  // appended, but not in NAZWA
  ASSERT_EQ(Add(t, "BETA", 3), 0);
  EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"ALFA/1", "BETA/3"}));
  ASSERT_EQ(d4go(t, 3), 0);
  f4assign(d4field(t, "NAZWA"), "ALFA");
  EXPECT_EQ(d4write(t, 3), 0);
  EXPECT_EQ(Stored(t, 3).substr(1, 4), "ALFA");
  EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"ALFA/1"}));
  std::vector<std::string> akt = Names(t, "AKT");
  std::sort(akt.begin(), akt.end());
  EXPECT_EQ(akt, (std::vector<std::string>{"ALFA/1", "ALFA/2", "ALFA/3"}));
}

TEST_F(WriteTest, AppendWhoseRecordCannotBeWrittenTakesItsKeysBack) {
  DbfTable* t = Make("T", 0);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  CloseIndexes(t);
  ASSERT_EQ(d4close(t), 0);
  // The data file refuses writes; the index file takes them.
  std::filesystem::permissions("T.DBF", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  t = d4open(s, "T");
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(OpenIndex(t));
  std::vector<std::vector<Entry>> before;
  for (const char* tag : {"NUM", "NAZWA", "AKT"}) before.push_back(Walk(d4tag(t, tag)));

  EXPECT_EQ(Add(t, "BETA", 2), -1);
  EXPECT_LT(s->errorCode, 0);
  s->errorCode = 0;
  int k = 0;
  for (const char* tag : {"NUM", "NAZWA", "AKT"}) EXPECT_EQ(Walk(d4tag(t, tag)), before[k++]) << tag;
  EXPECT_EQ(d4recno(t), 0);
  EXPECT_FALSE(IndexLocked(t));
  CloseIndexes(t);
  ASSERT_EQ(d4close(t), 0);
  t = d4open(s, "T");
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(OpenIndex(t));
  k = 0;
  for (const char* tag : {"NUM", "NAZWA", "AKT"}) EXPECT_EQ(Walk(d4tag(t, tag)), before[k++]) << tag;
}

TEST_F(WriteTest, AppendWithoutAppendStartIsRefused) {
  DbfTable* t = Make("T", 0);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  ASSERT_EQ(d4go(t, 1), 0);
  EXPECT_EQ(d4append(t), -1);
  EXPECT_EQ(s->errorCode, kErrResult);
  EXPECT_NE(ui->all().find("d4append()\nDopisanie bez przygotowania rekordu"), std::string::npos) << ui->all();
  s->errorCode = 0;
  EXPECT_EQ(d4reccount(t), 1);
}

// ------------------------------------------------------------------ writing

TEST_F(WriteTest, WriteThatChangesNoKeyLeavesTheIndexFileAsItWas) {
  DbfTable* t = Make("T", kDbfUniqueRefused);
  ASSERT_NE(t, nullptr);
  for (long n = 1; n <= 3; ++n) ASSERT_EQ(Add(t, n == 2 ? "BETA" : n == 1 ? "ALFA" : "GAMMA", n), 0);
  ASSERT_EQ(d4unlock(t), 0);
  std::string mdx = ReadFile("T.MDX");

  ASSERT_EQ(d4go(t, 2), 0);
  EXPECT_EQ(d4write(t, 2), 0);  // the bytes as stored
  EXPECT_EQ(ReadFile("T.MDX"), mdx);
  f4assign(d4field(t, "STAN"), "Z");  // no key reads STAN
  EXPECT_EQ(d4write(t, 2), 0);
  ASSERT_EQ(d4unlock(t), 0);
  EXPECT_EQ(ReadFile("T.MDX"), mdx);
  EXPECT_EQ(Stored(t, 2)[16], 'Z');
}

TEST_F(WriteTest, WriteMovesKeysWithinTagsAndAcrossFilters) {
  DbfTable* t = Make("T", kDbfUniqueRefused);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  ASSERT_EQ(Add(t, "BETA", 2), 0);
  ASSERT_EQ(Add(t, "GAMMA", 3), 0);
  auto num = Walk(d4tag(t, "NUM"));

  ASSERT_EQ(d4go(t, 2), 0);
  f4assign(d4field(t, "NAZWA"), "HETA");
  ASSERT_EQ(d4write(t, 2), 0);
  EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"ALFA/1", "GAMMA/3", "HETA/2"}));
  EXPECT_EQ(Names(t, "AKT"), (std::vector<std::string>{"ALFA/1", "GAMMA/3", "HETA/2"}));
  EXPECT_EQ(Walk(d4tag(t, "NUM")), num);

  // Deleted: out of the filtered tag only.
  ASSERT_EQ(d4go(t, 2), 0);
  d4delete(t);
  ASSERT_EQ(d4write(t, 2), 0);
  EXPECT_EQ(Names(t, "AKT"), (std::vector<std::string>{"ALFA/1", "GAMMA/3"}));
  EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"ALFA/1", "GAMMA/3", "HETA/2"}));
  EXPECT_EQ(Stored(t, 2)[0], '*');

  // Recalled: back in it.
  ASSERT_EQ(d4go(t, 2), 0);
  d4record(t)[0] = ' ';
  d4changed(t, 1);
  ASSERT_EQ(d4write(t, 2), 0);
  EXPECT_EQ(Names(t, "AKT"), (std::vector<std::string>{"ALFA/1", "GAMMA/3", "HETA/2"}));
}

// A month's rows (one key in two tags, one of them of the rows not deleted)
// changed and deleted one by one in a random order in a shared table, as
// a module prepares the month again: each change finds its entries by key
// and record number, in tags as this engine keeps them (equal keys newest
// first) in a few blocks a row; in tags as older builds rebuilt them (by
// rising record number) through the equal keys, and nothing is left behind
// in either.  What stays is listed in the tags' order by seek and skip, and
// as the independent reader reads the file.
TEST_F(WriteTest, RowsOfOneKeyAreFoundByRecordNumberWhenChangedOrDeleted) {
  constexpr int32_t kRows = 6000;
  struct Case {
    const char* name;
    bool rebuilt;
  };
  for (const Case& c : {Case{"NEWEST", false}, Case{"RISING", true}}) {
    SCOPED_TRACE(c.name);
    DbfTable* t = Make(c.name, 0, 1);
    ASSERT_NE(t, nullptr);
    for (long n = 1; n <= kRows; ++n) ASSERT_EQ(Add(t, "MARZEC", n), 0);
    if (c.rebuilt) {
      // The month's entries of both tags get rising record numbers.
      std::vector<int32_t> rising;
      for (int32_t r = 1; r <= kRows; ++r) rising.push_back(r);
      for (const char* name : {"NAZWA", "AKT"}) ASSERT_TRUE(NumberEqualKeys(d4tag(t, name), "MARZEC    ", rising));
    }
    ASSERT_EQ(d4close(t), 0);
    s->exclusive = 0;
    t = d4open(s, c.name);
    ASSERT_NE(t, nullptr);

    // Rows 3k+1 go to April, rows 3k+2 are deleted, rows 3k stay.
    std::vector<int32_t> order;
    for (int32_t r = 1; r <= kRows; ++r)
      if (r % 3 != 0) order.push_back(r);
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    auto blocksRead = [&] {
      int64_t n = 0;
      for (void* i = l4first(&t->indexFiles); i; i = l4next(&t->indexFiles, i)) n += static_cast<IndexFile*>(i)->blocksRead;
      return n;
    };
    int64_t before = blocksRead();
    for (int32_t r : order) {
      ASSERT_EQ(d4go(t, r), 0);
      if (r % 3 == 1)
        f4assign(d4field(t, "NAZWA"), "KWIECIEN");
      else
        d4delete(t);
      ASSERT_EQ(d4write(t, r), 0) << r;
      ASSERT_EQ(d4unlock(t), 0);
    }
    double perRow = static_cast<double>(blocksRead() - before) / static_cast<double>(order.size());
    // Passing the equal keys from the first cost 150 blocks a row here.
    if (!c.rebuilt) EXPECT_LT(perRow, 40.0);

    // Along each tag by d4seek and d4skip: the rows left of each month.
    auto along = [&](const char* tag, const char* key) {
      d4tag_select(t, d4tag(t, tag));
      std::vector<int32_t> rows;
      for (int rc = d4seek(t, key); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
        std::string k(f4ptr(d4field(t, "NAZWA")), 10);
        if (k.substr(0, std::strlen(key)) != key) break;
        rows.push_back(d4recno(t));
      }
      return rows;
    };
    // Newest first, or by rising record number after the rebuild.
    auto inOrder = [&](std::vector<int32_t> rows, bool rising) {
      if (!rising) std::reverse(rows.begin(), rows.end());
      return rows;
    };
    std::vector<int32_t> april, march, marchAll;
    for (int32_t r = 1; r <= kRows; ++r) {
      if (r % 3 == 1) april.push_back(r);
      if (r % 3 == 0) march.push_back(r);
      if (r % 3 != 1) marchAll.push_back(r);
    }
    EXPECT_EQ(along("AKT", "KWIECIEN"), inOrder(april, false));  // added by this engine
    EXPECT_EQ(along("AKT", "MARZEC"), inOrder(march, c.rebuilt));
    EXPECT_EQ(along("NAZWA", "MARZEC"), inOrder(marchAll, c.rebuilt));

    // April's rows deleted as a pass along the tag of the rows not deleted
    // does it: delete, write, skip to the next.
    d4tag_select(t, d4tag(t, "AKT"));
    before = blocksRead();
    std::size_t deleted = 0;
    for (int rc = d4seek(t, "KWIECIEN"); rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
      if (std::string(f4ptr(d4field(t, "NAZWA")), 8) != "KWIECIEN") break;
      d4delete(t);
      ASSERT_EQ(d4write(t, d4recno(t)), 0);
      ASSERT_EQ(d4unlock(t), 0);
      ++deleted;
    }
    EXPECT_EQ(deleted, april.size());
    EXPECT_TRUE(along("AKT", "KWIECIEN").empty());
    perRow = static_cast<double>(blocksRead() - before) / static_cast<double>(deleted);
    // Looking for each deleted row among the equal keys cost 34 a row.
    EXPECT_LT(perRow, 12.0);
    ASSERT_EQ(d4close(t), 0);
    if (HaveIndexDump()) {
      std::vector<int32_t> dumped;
      for (const auto& [key, rec] : IndexDump(std::string(c.name) + ".MDX", "AKT", 10))
        if (key == "MARZEC    ") dumped.push_back(rec);
      EXPECT_EQ(dumped, inOrder(march, c.rebuilt));
    }
  }
}

// Every row of a key taken out of a filtered tag in one pass along it (seek
// the key; delete, or change the filter's field; move on), as modules clear
// a document's rows: on equal keys newest first as this engine appends
// them, and on equal keys by rising record number as the index writer of
// older builds and other programs leaves them; forward from the first and
// backward from the last; by a write of the current record or under
// go_and_lock and write_and_unlock; with rows of the neighbouring keys
// appended on the way, the pass then going on from the row it left.  Every
// row of the key is taken out, nothing else is, and the independent reader
// finds none of the key's entries left.
TEST_F(WriteTest, APassTakingEveryRowOfAKeyOutOfAFilteredTagTakesThemAll) {
  constexpr int kRows = 300;
  struct Case {
    std::string name;
    bool rising;      // the index written with equal keys by rising record number
    bool deleting;    // delete (tag AKT), else STAN becomes "B" (tag STA)
    int direction;    // 1 forward, -1 backward
    bool locked;      // go_and_lock + write_and_unlock
    bool appending;   // rows of other keys appended every seventh row
  };
  std::vector<Case> cases;
  int number = 0;
  for (bool rising : {false, true})
    for (bool deleting : {true, false})
      for (int direction : {1, -1})
        for (bool locked : {false, true})
          for (bool appending : {false, true})
            cases.push_back({"P" + std::to_string(++number), rising, deleting, direction, locked, appending});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.rising ? " rising" : " newest") + (c.deleting ? " delete" : " field") +
                 (c.direction > 0 ? " forward" : " backward") + (c.locked ? " locked" : "") +
                 (c.appending ? " appending" : ""));
    s->exclusive = 1;
    DbfTable* t = d4create(s, c.name.c_str(), kFields, nullptr);
    ASSERT_NE(t, nullptr);
    const DbfTagInfo tags[] = {{"AKT", "NAZWA", ".NOT.DELETED()", 0, 0},
                               {"STA", "NAZWA", "STAN=\"A\"", 0, 0},
                               {nullptr, nullptr, nullptr, 0, 0}};
    ASSERT_NE(i4create(t, nullptr, tags), nullptr);
    for (long n = 1; n <= 5; ++n) ASSERT_EQ(Add(t, "LUTY", n), 0);
    for (long n = 1; n <= kRows; ++n) ASSERT_EQ(Add(t, "MARZEC", n), 0);
    for (long n = 1; n <= 5; ++n) ASSERT_EQ(Add(t, "ZZZ", n), 0);
    if (c.rising) {
      s->risingEqualKeys = 1;
      ASSERT_EQ(d4reindex(t), 0);
      s->risingEqualKeys = 0;
    }
    ASSERT_EQ(d4unlock(t), 0);
    const char* tagName = c.deleting ? "AKT" : "STA";
    // The key's entries as written: by rising or falling record number.
    std::vector<int32_t> written;
    for (const auto& [key, rec] : Walk(d4tag(t, tagName)))
      if (key == "MARZEC    ") written.push_back(rec);
    ASSERT_EQ(written.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(written.front() < written.back(), c.rising);
    ASSERT_EQ(d4close(t), 0);
    s->exclusive = 0;
    t = d4open(s, c.name.c_str());
    ASSERT_NE(t, nullptr);
    d4tag_select(t, d4tag(t, tagName));

    auto ofKey = [&] { return std::string(f4ptr(d4field(t, "NAZWA")), 6) == "MARZEC"; };
    int rc = 0;
    if (c.direction > 0) {
      rc = d4seek(t, "MARZEC");
    } else {
      rc = d4seek(t, "ZZZ");
      if (rc == 0) rc = d4skip(t, -1);
    }
    int taken = 0, appended = 0;
    for (; rc == 0 && !d4eof(t) && ofKey(); rc = d4skip(t, c.direction)) {
      int32_t r = d4recno(t);
      if (c.locked) ASSERT_EQ(go_and_lock(t, r), 0);
      if (c.deleting)
        d4delete(t);
      else
        f4assign(d4field(t, "STAN"), "B");
      if (c.locked) {
        ASSERT_EQ(write_and_unlock(t), 0);
      } else {
        ASSERT_EQ(d4write(t, r), 0);
        ASSERT_EQ(d4unlock(t), 0);
      }
      ++taken;
      if (c.appending && taken % 7 == 0) {
        ASSERT_EQ(Add(t, taken % 14 ? "LUTY" : "MAJ", 1000 + taken), 0);
        ASSERT_EQ(d4unlock(t), 0);
        ++appended;
        ASSERT_EQ(d4go(t, r), 0);  // back to the row taken out
      }
      ASSERT_LE(taken, kRows);
    }
    EXPECT_EQ(taken, kRows);
    // Every row of the key is out of the tag, every other row in it.
    int left = 0, others = 0;
    for (const auto& [key, rec] : Walk(d4tag(t, tagName))) (key == "MARZEC    " ? left : others)++;
    EXPECT_EQ(left, 0);
    EXPECT_EQ(others, 10 + appended);
    int outOfFilter = 0;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      std::string rec = Stored(t, r);
      outOfFilter += c.deleting ? rec[0] == '*' : rec[1 + 15] == 'B';
    }
    EXPECT_EQ(outOfFilter, kRows);
    ASSERT_EQ(d4close(t), 0);
    if (HaveIndexDump()) {
      int dumped = 0;
      for (const auto& [key, rec] : IndexDump(c.name + ".MDX", tagName, 10))
        dumped += key == "MARZEC    ";
      EXPECT_EQ(dumped, 0);
    }
  }
}

// A move from a deleted row that is not the one this station took out of
// the tag last (d4go onto it, then d4skip) goes on from its place among the
// entries of its key: by falling record number as this engine keeps them,
// by rising record number as the index writer of older builds leaves them;
// among entries in no order, from the first of them forward and from the
// last backward, passing none.
TEST_F(WriteTest, AMoveFromADeletedRowGoesOnFromItsPlaceWhateverTheOrderOfItsKey) {
  struct Case {
    const char* name;
    long rows;                     // of the key MARZEC: records 2..rows+1 (1 and rows+2 other keys)
    std::vector<int32_t> entries;  // the order of its entries (none: as appended)
    std::vector<int32_t> deleted;  // in this order; the first is the row moved from
    int32_t forward, backward;     // the row a move from it reaches
  };
  const Case cases[] = {
      {"NEWEST", 8, {}, {5, 6}, 4, 7},
      {"RISING", 8, {2, 3, 4, 5, 6, 7, 8, 9}, {5, 6}, 7, 4},
      {"MIXED", 8, {9, 8, 2, 3, 4, 5, 6, 7}, {5, 6}, 9, 7},
      // A key left with one entry tells no order: the move goes onto it
      // either way (rising, the row after the deleted one).
      {"ONE-NEWEST", 2, {}, {2, 4}, 3, 3},
      {"ONE-RISING", 2, {2, 3}, {2, 4}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DbfTable* t = Make(c.name, 0, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(Add(t, "LUTY", 1), 0);
    for (long n = 2; n <= c.rows + 1; ++n) ASSERT_EQ(Add(t, "MARZEC", n), 0);
    ASSERT_EQ(Add(t, "ZZZ", c.rows + 2), 0);
    if (!c.entries.empty()) ASSERT_TRUE(NumberEqualKeys(d4tag(t, "AKT"), "MARZEC    ", c.entries));
    d4tag_select(t, d4tag(t, "AKT"));
    // The last entry taken out of the tag is not the one of the row moved
    // from.
    for (int32_t r : c.deleted) {
      ASSERT_EQ(d4go(t, r), 0);
      d4delete(t);
      ASSERT_EQ(d4write(t, r), 0);
    }
    for (int direction : {1, -1}) {
      ASSERT_EQ(d4go(t, c.deleted.front()), 0);
      ASSERT_EQ(d4skip(t, direction), 0);
      EXPECT_EQ(d4recno(t), direction > 0 ? c.forward : c.backward) << direction;
    }
    ASSERT_EQ(d4close(t), 0);
  }
}

TEST_F(WriteTest, DeleteOfAnUnknownDeletionByteMarksTheRecord) {
  DbfTable* t = Make("T", 0);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  ASSERT_EQ(d4go(t, 1), 0);
  d4record(t)[0] = '\0';
  d4changed(t, 0);
  d4delete(t);
  EXPECT_EQ(d4record(t)[0], '*');
  EXPECT_EQ(d4changed(t, -1), 1);
  ASSERT_EQ(d4write(t, 1), 0);
  EXPECT_EQ(Names(t, "AKT"), std::vector<std::string>{});
}

TEST_F(WriteTest, ChangesWithoutACurrentRecordAreDropped) {
  DbfTable* t = Make("T", 0);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(Add(t, "ALFA", 1), 0);
  ASSERT_EQ(d4unlock(t), 0);
  std::string dbf = ReadFile("T.DBF");
  std::string mdx = ReadFile("T.MDX");
  struct Case {
    const char* name;
    int (*position)(DbfTable*);
  };
  const Case cases[] = {
      {"appending", [](DbfTable* t) { return d4append_start(t, 0); }},
      {"end of file", [](DbfTable* t) { return d4go_eof(t) == kDbfEof ? 0 : -1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.position(t), 0);
    f4assign(d4field(t, "NAZWA"), "ZETA");
    EXPECT_EQ(d4update_record(t, 1), 0);
    EXPECT_EQ(d4changed(t, -1), 0);
    EXPECT_EQ(d4flush(t), 0);
    EXPECT_EQ(ReadFile("T.DBF"), dbf);
    EXPECT_EQ(ReadFile("T.MDX"), mdx);
  }
}

// A shared table's index grows block by block while each append holds it
// locked: what the cache knows of the file's length (asked for only when
// a piece of a block needs the bytes around it) never hides blocks of the
// file, so that every key stays found.
TEST_F(WriteTest, LockedAppendsToASharedTableKeepEveryKeyFound) {
  // A cache of a few blocks: most blocks come from the disk.
  d4opt_suspend(s);
  s->cacheMemory = 16 * 1024;
  s->cacheBufferSize = 2048;
  ASSERT_EQ(d4opt_start(s), 0);
  DbfTable* t = Make("GROW", 0);
  ASSERT_NE(t, nullptr);
  constexpr long kRows = 600;
  static long next;
  static DbfTable* table;
  table = t;
  for (next = 1; next <= kRows; ++next) {
    d4blank(t);
    ASSERT_EQ(lock_and_append(t, [](int) {
                char name[11];
                std::snprintf(name, sizeof name, "N%05ld", next * 7919 % 100003);
                f4assign(d4field(table, "NAZWA"), name);
                f4assign_long(d4field(table, "NUM"), next * 37 % 1009);
                return 0;
              }, nullptr), 0) << next;
  }
  ASSERT_EQ(d4reccount(t), kRows);
  for (const char* tag : {"NUM", "NAZWA", "AKT"}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(Walk(d4tag(t, tag)).size(), static_cast<std::size_t>(kRows));
  }
  d4tag_select(t, d4tag(t, "NAZWA"));
  for (long n = 1; n <= kRows; ++n) {
    char name[11];
    std::snprintf(name, sizeof name, "N%05ld", n * 7919 % 100003);
    ASSERT_EQ(d4seek(t, name), 0) << name;
    EXPECT_EQ(d4recno(t), n);
  }
}

// Records past the count when a station appends: one is an append whose
// station died before its count, and the new record takes its place; more
// are records the count lost, which no append may overwrite.  The file's
// length is asked for when the count is not the one this station's own last
// append wrote (another station appended since), so the record of a station
// that died after that station's append is found either way.
TEST_F(WriteTest, AnAppendTakesTheRecordOfADeadAppendButNotRecordsTheCountLost) {
  struct Case {
    const char* what;
    bool otherAppended;  // another station's append (its record and count) came first
    int past;            // records past the count
    bool appended;
  };
  const Case kCases[] = {
      {"a dead append after this station's", false, 1, true},
      {"a dead append after another station's", true, 1, true},
      {"records the count lost after another station's append", true, 2, false},
  };
  int number = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string name = "PAST" + std::to_string(++number);
    DbfTable* t = Make(name.c_str(), 0);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(Add(t, "ALFA", 1), 0);
    ASSERT_EQ(d4unlock(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    // What the others left in the file: records after the last one, and
    // the count of one of them.
    std::string dbf = ReadFile(name + ".DBF");
    uint32_t width = d4record_width(t);
    std::string record = dbf.substr(dbf.size() - 1 - width, width);
    dbf.pop_back();  // the end-of-file byte
    int written = (c.otherAppended ? 1 : 0) + c.past;
    for (int i = 0; i < written; ++i) dbf += record;
    if (c.otherAppended) dbf.replace(4, 4, Le32(2));
    quiltest::WriteFile(name + ".DBF", dbf);
    ui->shown.clear();
    int rc = Add(t, "BETA", 2);
    if (c.appended) {
      EXPECT_EQ(rc, 0);
      int32_t count = c.otherAppended ? 3 : 2;
      EXPECT_EQ(d4reccount(t), count);
      ASSERT_EQ(d4unlock(t), 0);
      EXPECT_EQ(ReadFile(name + ".DBF").size(), d4record_position(t, count) + width + 1);
      EXPECT_TRUE(ui->shown.empty()) << ui->all();
    } else {
      EXPECT_NE(rc, 0);
      s->errorCode = 0;
      ASSERT_EQ(d4unlock(t), 0);
      EXPECT_NE(ui->all().find("jest uszkodzona"), std::string::npos) << ui->all();
      EXPECT_EQ(ReadFile(name + ".DBF").size(), dbf.size());  // nothing overwritten
    }
    ASSERT_EQ(d4close(t), 0);
  }
}

TEST_F(WriteTest, FlushUnlockAndCloseWriteThePendingRecord) {
  DbfTable* t = Make("T", 0);
  ASSERT_NE(t, nullptr);
  for (long n = 1; n <= 3; ++n) ASSERT_EQ(Add(t, "X", n), 0);
  ASSERT_EQ(d4go(t, 1), 0);
  f4assign(d4field(t, "NAZWA"), "FLUSH");
  EXPECT_EQ(d4flush(t), 0);
  ASSERT_EQ(d4go(t, 2), 0);
  f4assign(d4field(t, "NAZWA"), "UNLOCK");
  EXPECT_EQ(d4unlock(t), 0);
  EXPECT_EQ(Stored(t, 1).substr(1, 5), "FLUSH");
  EXPECT_EQ(Stored(t, 2).substr(1, 6), "UNLOCK");
  EXPECT_EQ(Names(t, "NAZWA"), (std::vector<std::string>{"FLUSH/1", "UNLOCK/2", "X/3"}));

  ASSERT_EQ(d4go(t, 3), 0);
  f4assign(d4field(t, "STAN"), "C");
  CloseIndexes(t);
  EXPECT_EQ(d4close(t), 0);
  t = d4open(s, "T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Stored(t, 3)[16], 'C');
}

// An append the disk refuses (here the size limit of the process) leaves the
// count as it was, also when the exclusive table is written behind through
// the cache: the header written at the close counts only the records the
// file holds, and the table opens again with them.
TEST_F(WriteTest, AnAppendTheDiskRefusesIsNotCountedAtTheClose) {
  s->cacheMemory = 65536;
  s->cacheBufferSize = 4096;
  ASSERT_EQ(d4opt_start(s), 0);
  s->exclusive = 1;
  DbfTable* t = d4create(s, "T", kFields, nullptr);
  ASSERT_NE(t, nullptr);
  for (long n = 1; n <= 300; ++n) ASSERT_EQ(Add(t, "X", n), 0);
  ASSERT_EQ(d4flush(t), 0);
  const auto size = std::filesystem::file_size("T.DBF");
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit lowered = saved;
  lowered.rlim_cur = static_cast<rlim_t>(size);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
  const int refused = Add(t, "Y", 301);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_NE(refused, 0);
  s->errorCode = 0;
  EXPECT_EQ(d4reccount(t), 300);
  d4close(t);
  s->errorCode = 0;
  s->exclusive = 0;
  t = d4open(s, "T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(d4reccount(t), 300);
  EXPECT_EQ(std::filesystem::file_size("T.DBF"), size);
  EXPECT_EQ(Stored(t, 300).substr(1, 1), "X");
}

}  // namespace
