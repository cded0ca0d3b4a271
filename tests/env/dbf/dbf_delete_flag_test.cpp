// Records whose deletion byte is neither a blank nor '*' (0x00 as some
// writers leave it, or a damaged byte): they read as records that are not
// deleted everywhere the engine looks at the flag, and the first one met is
// written to the error log once per opening of the table.
#include <string>
#include <vector>

#include "env/dbf/expr/expr.h"
#include "env/io/pack.h"
#include "env/program/errlog.h"
#include "tests/env/dbf/dbf_fixture.h"

using namespace dbftest;
using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

// The record flags of the table, in record order, and whether each record
// counts as deleted.
struct Flag {
  char byte;
  bool deleted;
};
const Flag kFlags[] = {
    {' ', false}, {'\0', false}, {'*', true}, {'X', false}, {'\xFF', false}, {'\x1A', false}, {'?', false}, {' ', false},
};
constexpr int kRecords = static_cast<int>(std::size(kFlags));
constexpr int kLive = kRecords - 1;

class DeleteFlagTest : public DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    std::vector<std::string> records;
    for (int i = 0; i < kRecords; ++i) {
      char amount[8];
      std::snprintf(amount, sizeof amount, "%6.2f", (i + 1) * 1.5);
      records.push_back(std::string(1, kFlags[i].byte) + "rec" + std::to_string(i + 1) + "  " + amount);
    }
    logStart = Log().size();
    WriteFile("FLAGS.DBF", RawTable({{"NAZWA", 'C', 6, 0}, {"KWOTA", 'N', 6, 2}}, kRecords, records));
  }
  // The error log, which other tests of this program may have written to.
  std::string Log() { return ReadFile(std::string(env->programDir.directory) + "/" + ErrLogName()); }
  std::size_t logStart = 0;
  // What the error log says of damaged deletion bytes, one text for each
  // (the log puts a repeated code within two seconds on the line before).
  std::vector<std::string> FlagLogLines() {
    std::string log = Log().substr(logStart);
    std::vector<std::string> lines;
    for (std::size_t at = log.find("FLAGS.DBF, rec("); at != std::string::npos; at = log.find("FLAGS.DBF, rec(", at + 1))
      lines.push_back(log.substr(at, log.find(')', log.find("DelFlag(", at)) + 1 - at));
    return lines;
  }
  std::string Name(DbfTable* t) { return std::string(f4ptr(d4field(t, "NAZWA")), 6); }
};


TEST_F(DeleteFlagTest, OddBytesReadAsLiveRecordsAndAreLoggedOnce) {
  DbfTable* t = d4open(s, "FLAGS");
  ASSERT_NE(t, nullptr);
  ExprPtr live(expr4parse(t, ".NOT. DELETED()"));
  ExprPtr dead(expr4parse(t, "DELETED() .AND. KWOTA > 0"));
  ASSERT_TRUE(live && dead);
  // Twice through the table, by record number and by skipping.
  for (int pass = 0; pass < 2; ++pass) {
    int n = 0, counted = 0;
    for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1), ++n) {
      SCOPED_TRACE(n + 1);
      ASSERT_LT(n, kRecords);
      EXPECT_EQ(d4recno(t), n + 1);
      EXPECT_EQ(d4deleted(t), kFlags[n].deleted ? 1 : 0);
      EXPECT_EQ(expr4true(live.get()), kFlags[n].deleted ? 0 : 1);
      EXPECT_EQ(expr4true(dead.get()), kFlags[n].deleted ? 1 : 0);
      EXPECT_EQ(d4record(t)[0], kFlags[n].byte) << "reading changes no byte";
      counted += !d4deleted(t);
    }
    EXPECT_EQ(n, kRecords);
    EXPECT_EQ(counted, kLive);
    EXPECT_EQ(d4go(t, 4), 0);
    EXPECT_EQ(d4deleted(t), 0);
  }
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
  ASSERT_EQ(d4close(t), 0);

  // One line for the opening: the table, the first such record and its byte.
  std::vector<std::string> lines = FlagLogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "FLAGS.DBF, rec(2), DelFlag(0x00)");
  EXPECT_NE(Log().find("LGM(1084): FLAGS.DBF", logStart), std::string::npos);
  EXPECT_EQ(ReadFile("FLAGS.DBF").substr(0, 1), "\x03") << "the file is not touched";

  // The next opening logs anew (here from a scan that meets 'X' first).
  t = d4open(s, "FLAGS");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4go(t, 4), 0);
  EXPECT_EQ(d4deleted(t), 0);
  ASSERT_EQ(d4go(t, 2), 0);
  EXPECT_EQ(d4deleted(t), 0);
  ASSERT_EQ(d4close(t), 0);
  lines = FlagLogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "FLAGS.DBF, rec(4), DelFlag(0x58)");
}

TEST_F(DeleteFlagTest, PackKeepsThemAndDeleteMarksThem) {
  s->exclusive = 1;
  DbfTable* t = d4open(s, "FLAGS");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(d4pack(t), 0);
  ASSERT_EQ(d4reccount(t), kLive);
  std::vector<std::string> kept;
  for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) kept.push_back(std::string(1, d4record(t)[0]) + Name(t));
  const std::vector<std::string> want = {" rec1  ", std::string("\0rec2  ", 7), "Xrec4  ", "\xFFrec5  ",
                                         "\x1Arec6  ", "?rec7  ", " rec8  "};
  EXPECT_EQ(kept, want);
  ASSERT_EQ(FlagLogLines().size(), 1u) << "the pack met them within the same opening";

  // Deleting one puts '*' over the odd byte; the next pack removes it.
  ASSERT_EQ(d4go(t, 2), 0);
  d4delete(t);
  EXPECT_EQ(d4deleted(t), 1);
  ASSERT_EQ(d4pack(t), 0);
  EXPECT_EQ(d4reccount(t), kLive - 1);
  ASSERT_EQ(d4go(t, 2), 0);
  EXPECT_EQ(Name(t), "rec4  ");
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
  ASSERT_EQ(d4close(t), 0);
}

}  // namespace
