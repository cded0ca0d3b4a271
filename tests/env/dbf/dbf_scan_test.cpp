// Table scans against locks held by another handle of the same table (an
// open file description of its own, as another station has), and the
// restore of a record buffer that was never saved.
#include "tests/env/dbf/nav_fixture.h"

using namespace dbftest;

namespace QUIL_FILE_SCOPE {

class ScanTest : public NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    t = Make("SCAN", true);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(d4unlock(t), 0);  // the last append's record lock
    other = d4open(s, "SCAN");
    ASSERT_NE(other, nullptr);
    s->lockAttempts = 1;  // one try per pass; the wait window's key gives up
  }
  DbfTable* t = nullptr;
  DbfTable* other = nullptr;
};

TEST_F(ScanTest, LockStepAnswers2WhileTheTableIsLockedElsewhere) {
  ASSERT_EQ(d4lock_file(other), 0);
  TableScan scan{};
  Select(t, "NAZWA");
  ASSERT_EQ(d4go(t, 3), 0);
  EXPECT_EQ(InitDbScan(&scan, t, nullptr, 0, kScanLock | kScanTop), 2);
  EXPECT_FALSE(t->fileLocked);
  EXPECT_EQ(d4recno(t), 3);  // nothing moved
  EXPECT_EQ(scan.savedRecNo, 3);

  ASSERT_EQ(d4unlock(other), 0);
  EXPECT_EQ(InitDbScan(&scan, t, nullptr, 0, kScanLock | kScanTop), 0);
  EXPECT_TRUE(t->fileLocked);
  EXPECT_EQ(Name(t), "ADAM");
  EXPECT_EQ(DbScan(&scan, kScanUnlock | kScanBack), 0);
  EXPECT_FALSE(t->fileLocked);
  EXPECT_EQ(Name(t), "NOWAK");
}

TEST_F(ScanTest, SkipAnswers50WhenTheNextRecordIsLockedElsewhere) {
  ASSERT_EQ(d4lock(other, 1), 0);
  s->readLock = 1;
  Select(t, "NAZWA");
  int rc = View(t, Recs({1, 2, 3, 4, 5}), 0, [](TableScan* v) {
    int top = x4top(v);  // ADAM, record 4
    return top != 0 ? -100 : x4skip(v, 1);  // KOWAL, record 1, is held
  });
  EXPECT_EQ(rc, kDbfLocked);
  EXPECT_EQ(s->errorCode, 0);
  ASSERT_EQ(d4unlock(other), 0);
  rc = View(t, Recs({1, 2, 3, 4, 5}), 0, [](TableScan* v) { return x4top(v) != 0 ? -100 : x4skip(v, 1); });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Name(t), "KOWAL");
}

TEST_F(ScanTest, RestoringWithoutASavedCopyIsLoggedAndShown) {
  ASSERT_EQ(d4go(t, 2), 0);
  TableScan scan{};
  ASSERT_EQ(InitDbScan(&scan, t, nullptr, 0, 0), 0);
  EXPECT_EQ(DbScan(&scan, kScanRestoreRecord | kScanFreeRecord), 0);
  EXPECT_NE(ui->all().find("ERRCODE(17)"), std::string::npos) << ui->all();
  EXPECT_EQ(Name(t), "KOWALSKI");  // the buffer is left as it was
}

}  // namespace
