// The running number of a new record: the highest the table holds plus
// one, whatever the record count says, the record buffer and position kept.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/running_number.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "tests/common/common_fixture.h"

namespace QUIL_FILE_SCOPE {

class RunningNumber : public commontest::CommonTest {
 protected:
  void SetUp() override {
    CommonTest::SetUp();
    t = MakeTable("numbers", {{"REC", 'N', 7, 0}, {"NAM", 'C', 10, 0}});
    ASSERT_NE(t, nullptr);
    rec = d4field(t, "REC");
    nam = d4field(t, "NAM");
  }
  void TearDown() override {
    if (t) d4close(t);
    CommonTest::TearDown();
  }
  void Add(long number) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(rec, number);
    ASSERT_EQ(d4append(t), 0);
  }
  DbfTable* t = nullptr;
  DbfField* rec = nullptr;
  DbfField* nam = nullptr;
};

TEST_F(RunningNumber, TheHighestPlusOne) {
  struct Case {
    std::vector<long> stored;
    long next;
  } cases[] = {
      {{}, 1},
      {{1, 2, 3}, 4},
      // What is left after a packed table lost its first records: the count
      // plus one would repeat 5.
      {{4, 5}, 6},
      {{9, 2}, 10},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    d4close(t);
    t = MakeTable(("numbers" + std::to_string(++n)).c_str(), {{"REC", 'N', 7, 0}, {"NAM", 'C', 10, 0}});
    ASSERT_NE(t, nullptr);
    rec = d4field(t, "REC");
    nam = d4field(t, "NAM");
    for (long n : c.stored) Add(n);
    EXPECT_EQ(NextRunningNumber(t, rec), c.next);
  }
}

// A deleted record's number is not taken again either; the buffer (a new
// record being prepared), its changed mark and the position stay.
TEST_F(RunningNumber, DeletedRecordsCountAndTheBufferStays) {
  for (long n : {1, 2, 3}) Add(n);
  ASSERT_EQ(d4go(t, 3), 0);
  d4delete(t);
  ASSERT_EQ(d4write(t, 3), 0);
  ASSERT_EQ(d4go(t, 2), 0);
  f4assign(nam, "NOWY");
  d4changed(t, 1);
  EXPECT_EQ(NextRunningNumber(t, rec), 4);
  EXPECT_EQ(d4recno(t), 2);
  EXPECT_EQ(std::string(f4ptr(nam), 4), "NOWY");
  EXPECT_NE(d4changed(t, -1), 0);
}

}  // namespace
