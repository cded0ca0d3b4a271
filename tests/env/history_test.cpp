// The environment's own tables and helpers: the usage history written
// around a menu use, the report-layout table and the folder it lives in,
// packing a table, and unique temporary file names.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "env/dbf/dbf_create.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/io/pack.h"
#include "env/program/history.h"
#include "platform/files.h"
#include "tests/env/dbf/dbf_fixture.h"

using quiltest::ReadFile;
using quiltest::WriteFile;

namespace QUIL_FILE_SCOPE {

// A field lies in the record buffer without a closing zero, so its length has to come from f4len.
// The filling spaces stay, which is why the expected texts below are padded.
std::string Field(DbfField* f) { return std::string(f4ptr(f), f4len(f)); }
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}
// Tests the form hh:mm:ss and not the range of the numbers. The length comes first because the
// indexes rely on it, and isdigit needs the cast since a negative char is not a valid argument.
bool IsTime(const std::string& t) {
  return t.size() == 8 && t[2] == ':' && t[5] == ':' && std::isdigit(static_cast<unsigned char>(t[0])) &&
         std::isdigit(static_cast<unsigned char>(t[7]));
}

// ---- usage history --------------------------------------------------------------

class History : public dbftest::DbfTest {
 protected:
  void SetUp() override {
    DbfTest::SetUp();
    env->usageHistoryOn = 'T';
    std::memcpy(env->userName, "ANNA           ", 16);
  }
};

// Each call breaks one condition and keeps the others, so each is shown to stop the writing by
// itself. The last check tells that not even an empty table is created.
TEST_F(History, NothingIsWrittenWhenOffUnmarkedOrNegative) {
  env->usageHistoryOn = 'N';
  EXPECT_EQ(LogMenuUse(1, "Faktury", 0), -1);
  env->usageHistoryOn = 'T';
  EXPECT_EQ(LogMenuUse(0, "Faktury", 0), -1);
  EXPECT_EQ(LogMenuUse(1, "Faktury", -1), -1);
  EXPECT_FALSE(Exists(dir->file("Q5HIST.DBF")));
}

TEST_F(History, StartAndEndFillOneRecord) {
  int first = LogMenuUse(1, "Faktury sprzedaży", 0);
  ASSERT_EQ(first, 1);
  int second = LogMenuUse(1, "Kasa", 0);
  ASSERT_EQ(second, 2);
  // A third argument of 0 starts a record and gives its number; the number passed back ends that
  // record. With 1 only the first record gets its end time, though the second was started later.
  EXPECT_EQ(LogMenuUse(1, "Faktury sprzedaży", first), first);
  // An end for a record that is not there writes nothing, and the engine
  // is left working for the menu function.
  EXPECT_EQ(LogMenuUse(1, "Kasa", 99), -1);
  EXPECT_EQ(s->errorCode, 0);

  HistoryRecord h{};
  ASSERT_EQ(open_hist(&h, 0), 0);
  ASSERT_NE(h.tag, nullptr);
  EXPECT_EQ(d4tag_selected(h.table), h.tag);
  EXPECT_EQ(d4reccount(h.table), 2);
  char today[10] = {};
  ClockDateText(today, sizeof today);
  ASSERT_EQ(d4go(h.table, first), 0);
  EXPECT_EQ(Field(h.COS), "Faktury sprzeda");  // 15 characters
  EXPECT_EQ(Field(h.KTO), "ANNA           ");
  EXPECT_EQ(Field(h.DAT), today);
  EXPECT_TRUE(IsTime(Field(h.OGO))) << Field(h.OGO);
  EXPECT_TRUE(IsTime(Field(h.DGO))) << Field(h.DGO);
  EXPECT_LE(Field(h.OGO), Field(h.DGO));
  ASSERT_EQ(d4go(h.table, second), 0);
  EXPECT_EQ(Field(h.COS), "Kasa           ");
  EXPECT_EQ(Field(h.DGO), "        ");  // not ended yet
  // Both uses are in the tag, under today's date and their start time.
  int inTag = 0;
  // d4top and d4skip give 0 while there is a record and another value past the end, so the loop
  // visits exactly the entries of the selected tag.
  for (int rc = d4top(h.table); rc == 0; rc = d4skip(h.table, 1)) ++inTag;
  EXPECT_EQ(inTag, 2);
  ASSERT_EQ(d4go(h.table, first), 0);
  std::string key = std::string(today) + Field(h.OGO);
  EXPECT_EQ(d4seek(h.table, key.c_str()), 0);
  d4close(h.table);
}

// ---- report-layout table --------------------------------------------------------

class TabuTable : public dbftest::DbfTest {};

TEST_F(TabuTable, OpensInTheCurrentFolderWhenAsked) {
  env->tabuInCurrentDir = 'T';
  ASSERT_EQ(open_tabu(0), 0);
  EXPECT_TRUE(Exists(dir->file("Q5TABW.DBF")));
  EXPECT_EQ(d4num_fields(Tabu.table), 21);
  EXPECT_STREQ(f4name(Tabu.WER), "WER");
  EXPECT_STREQ(f4name(Tabu.RE3), "RE3");
  EXPECT_EQ(f4len(Tabu.SOD), 5u);
  EXPECT_EQ(f4type(Tabu.KOL), 'N');
  EXPECT_EQ(d4tag_selected(Tabu.table), Tabu.tag);
  ASSERT_EQ(d4append_start(Tabu.table, 0), 0);
  d4blank(Tabu.table);
  f4assign(Tabu.WER, "EXP");
  f4assign(Tabu.BAZ, "TOWARY");
  f4assign(Tabu.POL, "NAZ");
  ASSERT_EQ(d4append(Tabu.table), 0);
  // The key joins the three fields in order, with the spaces that fill BAZ kept: TOWARY is
  // followed by six before NAZ. A key without them would not match.
  EXPECT_EQ(d4seek(Tabu.table, "EXPTOWARY      NAZ"), 0);
  d4close(Tabu.table);
}

TEST_F(TabuTable, OpensInTheSettingsFolderAndComesBack) {
  ASSERT_EQ(::mkdir(dir->file("USTAW").c_str(), 0755), 0);
  std::string folder = dir->file("USTAW");
  // Clearing first and copying at most one byte less than the array leaves a closing zero in any
  // case. The assertion after it ends the test if the path was cut.
  std::memset(env->printSettingsDir, 0, sizeof env->printSettingsDir);
  std::memcpy(env->printSettingsDir, folder.data(), std::min(folder.size(), sizeof env->printSettingsDir - 1));
  ASSERT_LT(folder.size(), sizeof env->printSettingsDir) << "temporary folder name too long for the setting";
  env->tabuInCurrentDir = 'N';
  std::string before = platform::CurrentDir();
  ASSERT_EQ(open_tabu(0), 0);
  EXPECT_EQ(platform::CurrentDir(), before);
  EXPECT_TRUE(Exists(folder + "/Q5TABW.DBF"));
  EXPECT_FALSE(Exists(dir->file("Q5TABW.DBF")));
  d4close(Tabu.table);
}

// ---- packing --------------------------------------------------------------------

const DbfFieldInfo kPackFields[] = {{"NAZ", 'C', 6, 0}, {"NUM", 'N', 3, 0}, {nullptr, 0, 0, 0}};

class Pack : public dbftest::DbfTest {
 protected:
  // Writes records whose NAZ runs against NUM: with 5 records, record 1 gets R5 and record 5 gets
  // R1. File order and tag order thus differ, so a pack that mixes them up is noticed. The
  // exclusive setting must be in place before d4create, which opens the table with it.
  DbfTable* Make(int records, int exclusive = 1) {
    s->exclusive = exclusive;
    DbfTable* t = d4create(s, "PACK", kPackFields, nullptr);
    EXPECT_NE(t, nullptr);
    const DbfTagInfo tags[] = {{"NAZ", "NAZ", nullptr, 0, 0}, {nullptr, nullptr, nullptr, 0, 0}};
    EXPECT_NE(i4create(t, nullptr, tags), nullptr);
    d4unlock(t);
    for (int n = 1; n <= records; ++n) {
      d4append_start(t, 0);
      d4blank(t);
      f4assign(d4field(t, "NAZ"), ("R" + std::to_string(records + 1 - n)).c_str());  // R5 first
      f4assign_long(d4field(t, "NUM"), n);
      EXPECT_EQ(d4append(t), 0);
    }
    return t;
  }
  // d4delete marks only the copy in memory; d4write puts the mark into the file. The record keeps
  // its place until d4pack. The method returns nothing because ASSERT_EQ leaves by a plain return.
  static void Delete(DbfTable* t, int n) {
    ASSERT_EQ(d4go(t, n), 0);
    d4delete(t);
    ASSERT_EQ(d4write(t, n), 0);
  }
  // The keys of the tag in order (record numbers).
  static std::string Order(DbfTable* t) {
    // NUM is the number a record had when Make wrote it, so it still identifies the record after a
    // pack has renumbered the file.
    std::string order;
    d4tag_select(t, d4tag(t, "NAZ"));
    for (int rc = d4top(t); rc == 0; rc = d4skip(t, 1)) order += std::to_string(f4long(d4field(t, "NUM")));
    return order;
  }
};

TEST_F(Pack, AllDeletedLeavesTheHeaderAndTheEndMark) {
  DbfTable* t = Make(3);
  for (int n = 1; n <= 3; ++n) Delete(t, n);
  const int64_t headerLength = d4record_position(t, 1);
  ASSERT_EQ(d4pack(t), 0);
  EXPECT_EQ(d4reccount(t), 0);
  EXPECT_TRUE(d4bof(t));
  EXPECT_TRUE(d4eof(t));
  EXPECT_EQ(d4top(t), 3);  // the index is empty
  ASSERT_EQ(d4close(t), 0);
  std::string file = ReadFile(dir->file("PACK.DBF"));
  ASSERT_EQ(static_cast<int64_t>(file.size()), headerLength + 1);
  EXPECT_EQ(file.back(), '\x1A');
  EXPECT_EQ(file.substr(4, 4), std::string(4, '\0'));  // the header's count
  t = d4open(s, "PACK");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(d4reccount(t), 0);
  EXPECT_EQ(Order(t), "");
  d4close(t);
}

TEST_F(Pack, KeepsTheLiveRecordsInOrderWithTheirKeys) {
  DbfTable* t = Make(5);  // NUM 1..5, NAZ R5..R1
  Delete(t, 2);
  Delete(t, 4);
  ASSERT_EQ(d4pack(t), 0);
  EXPECT_EQ(d4reccount(t), 3);
  std::string nums;
  for (int n = 1; n <= 3; ++n) {
    ASSERT_EQ(d4go(t, n), 0);
    EXPECT_FALSE(d4deleted(t));
    nums += std::to_string(f4long(d4field(t, "NUM")));
  }
  EXPECT_EQ(nums, "135");
  EXPECT_EQ(Order(t), "531");  // by NAZ: R1 (5), R3 (3), R5 (1)
  // With three records left, the place of a fourth is where the data ends; the file must be cut
  // there, with one byte more for the end mark.
  const int64_t end = d4record_position(t, 4);
  ASSERT_EQ(d4close(t), 0);
  std::string file = ReadFile(dir->file("PACK.DBF"));
  ASSERT_EQ(static_cast<int64_t>(file.size()), end + 1);
  EXPECT_EQ(file.back(), '\x1A');
}

TEST_F(Pack, TableLockedByAnotherStationIsLeftAlone) {
  DbfTable* mine = Make(3, 0);
  Delete(mine, 1);
  // The locks from writing must go first, or the second opening could not lock the whole file.
  d4unlock(mine);
  DbfTable* other = d4open(s, "PACK");  // a second open file: another station's locks
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(d4lock_file(other), 0);
  const std::string before = ReadFile(dir->file("PACK.DBF"));
  // Both openings belong to this test, so waiting for the lock would never end.
  s->lockAttempts = 0;
  EXPECT_EQ(d4pack(mine), kDbfLocked);
  EXPECT_EQ(ReadFile(dir->file("PACK.DBF")), before);
  d4unlock(other);
  d4close(other);
  s->errorCode = 0;
  ASSERT_EQ(d4pack(mine), 0);
  EXPECT_EQ(d4reccount(mine), 2);
  d4close(mine);
}

// ---- temporary files ------------------------------------------------------------

class TempName : public dbftest::DbfTest {};

TEST_F(TempName, SkipsNamesThatExist) {
  WriteFile(dir->file("TEMP0000.TMP"), "taken");
  File f{};
  char name[16] = {};
  ASSERT_EQ(open_tmp(&f, name), 0);
  EXPECT_STREQ(name, "TEMP0001.TMP");
  EXPECT_TRUE(Exists(dir->file("TEMP0001.TMP")));
  EXPECT_EQ(ReadFile(dir->file("TEMP0001.TMP")), "");
  EXPECT_EQ(ReadFile(dir->file("TEMP0000.TMP")), "taken");
  EXPECT_EQ(f.handle, -1);  // closed again
  // An empty name asks open_tmp to choose one; a name left from the first call would be taken as
  // given. TEMP0001 stays on the disk after closing, so the search goes on to 0002.
  name[0] = 0;
  ASSERT_EQ(open_tmp(&f, name), 0);
  EXPECT_STREQ(name, "TEMP0002.TMP");
}

TEST_F(TempName, NameAlreadyGivenMakesNoFile) {
  File f{};
  char name[16] = "MOJ.TMP";
  EXPECT_EQ(open_tmp(&f, name), 0);
  EXPECT_STREQ(name, "MOJ.TMP");
  EXPECT_FALSE(Exists(dir->file("TEMP0000.TMP")));
}

TEST_F(TempName, AllNamesTakenIsTheTemporaryFileError) {
  // Fills the whole range 0000 to 0999, which is all that open_tmp tries.
  for (int i = 0; i < 1000; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "TEMP%04d.TMP", i);
    WriteFile(dir->file(n), "");
  }
  File f{};
  char name[16] = {};
  EXPECT_EQ(open_tmp(&f, name), -1);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(s->errorCode, kErrCreate);
  EXPECT_NE(ui->all().find("Zbiór tymczasowy"), std::string::npos) << ui->all();
}

}  // namespace
