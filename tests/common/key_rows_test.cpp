// The rows of one key deleted as a group: the rows the answer takes and no
// other, few reads per row on a shared table with many rows of the key (in
// every tag of the table), and the lock of the table as the caller had it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/key_rows.h"
#include "env/dbf/dbf_create.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "platform/dbf_io.h"
#include "tests/common/common_fixture.h"

namespace QUIL_FILE_SCOPE {

class KeyRowsTest : public commontest::CommonTest {
 protected:
  // ROWS rows of the months MONTHS[i % size] numbered from 0 in NR, made
  // exclusive and opened again shared with the month tag selected.
  DbfTable* Rows(int rows, const std::vector<int>& months, const char* filter = nullptr) {
    DbfFieldInfo fields[] = {{"MIE", 'N', 2, 0}, {"NR", 'N', 6, 0}, {nullptr, 0, 0, 0}};
    DbfTagInfo tags[] = {{"MIE", "STR(MIE,2,0)", filter, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
    DbfTable* t = d4create(s, "WIERSZE", fields, tags);
    if (!t) return nullptr;
    for (int i = 0; i < rows; ++i) {
      d4append_start(t, 0);
      d4blank(t);
      f4assign_long(d4field(t, "MIE"), months[static_cast<std::size_t>(i) % months.size()]);
      f4assign_long(d4field(t, "NR"), i);
      if (d4append(t) != 0) return nullptr;
    }
    d4close(t);
    s->exclusive = 0;
    t = d4open(s, "WIERSZE");
    if (t) d4tag_select(t, d4tag(t, "MIE"));
    return t;
  }
  // The numbers NR of the rows not deleted, in record order.
  static std::vector<long> Kept(DbfTable* t) {
    std::vector<long> kept;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      EXPECT_EQ(d4go(t, r), 0);
      if (!d4deleted(t)) kept.push_back(f4long(d4field(t, "NR")));
    }
    return kept;
  }
};

TEST_F(KeyRowsTest, TheRowsTheAnswerTakesAreDeletedAndNoOther) {
  struct Case {
    const char* what;
    const char* filter;
    bool evenOnly;       // Skip the odd numbers
    long deletedBefore;  // a row of month 2 deleted before (-1: none)
    int marked;
    std::vector<long> kept;
  };
  // Twelve rows of the months 1, 2, 3 in turn: month 2 holds 1, 4, 7, 10.
  const std::vector<Case> cases = {
      {"all of month 2", nullptr, false, -1, 4, {0, 2, 3, 5, 6, 8, 9, 11}},
      {"the even ones", nullptr, true, -1, 2, {0, 1, 2, 3, 5, 6, 7, 8, 9, 11}},
      {"one deleted before", nullptr, false, 7, 3, {0, 2, 3, 5, 6, 8, 9, 11}},
      {"a tag without the deleted", ".NOT.DELETED()", false, 7, 3, {0, 2, 3, 5, 6, 8, 9, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->exclusive = 1;
    DbfTable* t = Rows(12, {1, 2, 3}, c.filter);
    ASSERT_NE(t, nullptr);
    if (c.deletedBefore >= 0) {
      ASSERT_EQ(d4go(t, static_cast<int32_t>(c.deletedBefore) + 1), 0);
      d4delete(t);
      ASSERT_EQ(write_and_unlock(t), 0);
    }
    DbfTag* month = d4tag(t, "MIE");
    d4tag_select(t, nullptr);
    DbfField* mie = d4field(t, "MIE");
    DbfField* nr = d4field(t, "NR");
    const int marked = DeleteRowsOfKey(t, month, " 2", 2, [&] {
      if (f4int(mie) != 2) return KeyRowAnswer::Stop;
      return c.evenOnly && f4long(nr) % 2 != 0 ? KeyRowAnswer::Skip : KeyRowAnswer::Take;
    });
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(d4tag_selected(t), nullptr);  // the record order kept
    EXPECT_EQ(d4lock_test_file(t), 0);       // the lock it took given back
    EXPECT_EQ(Kept(t), c.kept);
    // The tag still finds the rows of the other months.
    d4tag_select(t, month);
    ASSERT_EQ(d4seek_n(t, " 3", 2), 0);
    EXPECT_EQ(f4int(mie), 3);
    d4close_all(s);
    ASSERT_EQ(std::remove("WIERSZE.DBF"), 0);
    ASSERT_EQ(std::remove("WIERSZE.MDX"), 0);
  }
}

// A month of many rows under one key in a shared table whose tag leaves the
// deleted rows out, as the tables of the program are made: a pass that
// deletes as it goes takes the row it stands on out of the tag and looks for
// it again among all rows of the key for every row.
TEST_F(KeyRowsTest, ManyRowsOfOneKeyCostFewReadsEach) {
  constexpr int kRows = 4000;
  for (bool callerLocks : {true, false}) {
    SCOPED_TRACE(callerLocks ? "locked by the caller" : "locked by itself");
    s->exclusive = 1;
    DbfTable* t = Rows(kRows, {3}, ".NOT.DELETED()");
    ASSERT_NE(t, nullptr);
    DbfField* mie = d4field(t, "MIE");
    if (callerLocks) ASSERT_EQ(set_lock(t, -1), 0);
    platform::DbfIoResetCount();
    EXPECT_EQ(DeleteRowsOfKey(t, d4tag(t, "MIE"), " 3", 2,
                              [&] { return f4int(mie) == 3 ? KeyRowAnswer::Take : KeyRowAnswer::Stop; }),
              kRows);
    EXPECT_LT(platform::DbfIoCount().reads, 3 * kRows);
    // The caller's lock stays; the one it took itself is given back.
    EXPECT_EQ(d4lock_test_file(t) != 0, callerLocks);
    ASSERT_EQ(d4unlock(t), 0);
    EXPECT_TRUE(Kept(t).empty());
    d4close_all(s);
    ASSERT_EQ(std::remove("WIERSZE.DBF"), 0);
    ASSERT_EQ(std::remove("WIERSZE.MDX"), 0);
  }
}

// The month sought along a tag of month and kind (the kinds alternate, so
// the rows come kind by kind), while a second tag holds the whole month
// under one key, newest row first, as appends leave it: each row deleted
// must be found in that tag without passing the month's other rows.
TEST_F(KeyRowsTest, RowsSoughtAlongAnotherTagAreTakenOutOfEveryTagCheaply) {
  constexpr int kRows = 4000;
  DbfFieldInfo fields[] = {{"MIE", 'N', 2, 0}, {"TYP", 'N', 1, 0}, {nullptr, 0, 0, 0}};
  DbfTagInfo tags[] = {{"MIT", "STR(MIE,2,0)+STR(TYP,1,0)", ".NOT.DELETED()", 0, 0},
                       {"MIE", "STR(MIE,2,0)", ".NOT.DELETED()", 0, 0},
                       {nullptr, nullptr, nullptr, 0, 0}};
  DbfTable* t = d4create(s, "WIERSZE", fields, tags);
  ASSERT_NE(t, nullptr);
  for (int i = 0; i < kRows; ++i) {
    d4append_start(t, 0);
    d4blank(t);
    f4assign_long(d4field(t, "MIE"), 3);
    f4assign_long(d4field(t, "TYP"), 1 + i % 2);
    ASSERT_EQ(d4append(t), 0);
  }
  d4close(t);
  s->exclusive = 0;
  t = d4open(s, "WIERSZE");
  ASSERT_NE(t, nullptr);
  DbfField* mie = d4field(t, "MIE");
  platform::DbfIoResetCount();
  EXPECT_EQ(DeleteRowsOfKey(t, d4tag(t, "MIT"), " 3", 2,
                            [&] { return f4int(mie) == 3 ? KeyRowAnswer::Take : KeyRowAnswer::Stop; }),
            kRows);
  // About 3 a row for the row and its two tags; oldest first it was 18.
  EXPECT_LT(platform::DbfIoCount().reads, 5 * kRows);
  EXPECT_TRUE(Kept(t).empty());
  // Neither tag holds a row of the month any more.
  for (const char* name : {"MIT", "MIE"}) {
    d4tag_select(t, d4tag(t, name));
    EXPECT_NE(d4seek_n(t, " 3", 2), 0) << name;
  }
}

// Rows changed by their record numbers: those the change writes are
// written, those it leaves keep what they had (even what it put into the
// buffer), a failure ends the work with the rows before it kept, and the
// table is synced once whatever the number of rows, under the lock of the
// caller or its own.
TEST_F(KeyRowsTest, ChangedRowsAreWrittenUnderOneLockWithOneSync) {
  struct Case {
    const char* what;
    bool callerLocks;
    long failAt;  // the change fails on this row (-1: never)
    int written;
    std::vector<long> numbers;  // NR of the rows afterwards
  };
  // Eight rows numbered 0..7; the change adds 100 to the even ones of
  // records 2..7 and leaves the odd ones (after putting 50 into them).
  const std::vector<Case> cases = {
      {"locked by itself", false, -1, 3, {0, 1, 102, 3, 104, 5, 106, 7}},
      {"locked by the caller", true, -1, 3, {0, 1, 102, 3, 104, 5, 106, 7}},
      {"a failure on the fifth row", false, 4, -1, {0, 1, 102, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->exclusive = 1;
    DbfTable* t = Rows(8, {1});
    ASSERT_NE(t, nullptr);
    DbfField* nr = d4field(t, "NR");
    if (c.callerLocks) ASSERT_EQ(set_lock(t, -1), 0);
    platform::DbfIoResetCount();
    const int written = ChangeRows(t, {3, 4, 5, 6, 7, 8}, [&] {
      const long n = f4long(nr);
      if (n == c.failAt) {
        f4assign_long(nr, 999);
        return RowChange::Fail;
      }
      f4assign_long(nr, n % 2 == 0 ? n + 100 : 50);
      return n % 2 == 0 ? RowChange::Write : RowChange::Leave;
    });
    EXPECT_EQ(written, c.written);
    // One sync of the table (and one of its index, unless written behind),
    // not one a row.
    EXPECT_GE(platform::DbfIoCount().syncs, 1);
    EXPECT_LE(platform::DbfIoCount().syncs, 2);
    EXPECT_EQ(d4lock_test_file(t) != 0, c.callerLocks);
    ASSERT_EQ(d4unlock(t), 0);
    std::vector<long> numbers;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      ASSERT_EQ(d4go(t, r), 0);
      numbers.push_back(f4long(nr));
    }
    EXPECT_EQ(numbers, c.numbers);
    d4close_all(s);
    ASSERT_EQ(std::remove("WIERSZE.DBF"), 0);
    ASSERT_EQ(std::remove("WIERSZE.MDX"), 0);
  }
}

}  // namespace QUIL_FILE_SCOPE
