// The conversion of one folder's table, judged by dbfread, index_dump and
// the file's bytes.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "env/dbf/def/dbf_def.h"
#include "tests/env/dbf/index_dump.h"
#include "tests/tools/tabconv/tabconv_fixture.h"
#include "tools/tabconv/tabw_convert.h"

namespace QUIL_FILE_SCOPE {

using tabconvtest::Bytes;
using tabconvtest::DbfRows;
using tabconvtest::FixtureRows;
using tabconvtest::Records;
namespace fs = std::filesystem;

class ConvertFolder : public tabconvtest::Converter {
 protected:
  void SetUp() override {
    Converter::SetUp();
    tabconvtest::WriteTable(root, FixtureRows());
    ASSERT_TRUE(fs::exists(R("Q5TABW.MDX")));
    before = Bytes(Table());
  }
  // The table is as it was, no copy is left beside it and nothing was
  // reported as done.
  void ExpectUnchanged() {
    EXPECT_EQ(Bytes(Table()), before);
    EXPECT_FALSE(fs::exists(R("Q5TABW$$.DBF")));
    EXPECT_EQ(OutputLines().back().find("-> OK"), std::string::npos);
  }
  std::string before;
};

TEST_F(ConvertFolder, From2024KeepsEveryRowAndAddsTheNextYearsCopies) {
  const std::vector<std::string> old = Records(Table());
  ASSERT_EQ(old.size(), 6u);
  ASSERT_EQ(ConvertTabwFolder((root + "/").c_str(), 2024), 0);

  EXPECT_EQ(DbfRows(Table()), (std::vector<std::string>{
                                  "KPR|Q5DANE24.DBF|NRK|Numer|Q5DANE24.DBF",
                                  "KPR|Q5DANE25.DBF|NRK|Numer|Q5DANE25.DBF",
                                  "KPR|Q5DANE24.DBF|DAT|Data|",
                                  "KPR|Q5DANE25.DBF|DAT|Data|",
                                  "EXP|TOWARY|NAZ|Nazwa towaru|",
                                  "KPR|Q5DANE23.DBF|NRK|Numer|",
                              }));
  // Byte for byte: the rows as they were, the copies differing only in the
  // key's places.
  std::vector<std::string> now = Records(Table());
  ASSERT_EQ(now.size(), 6u);
  EXPECT_EQ(now[0], old[0]);
  std::string copy1 = old[0];
  copy1.replace(10, 6, "25.DBF");
  copy1.replace(90, 6, "25.DBF");
  EXPECT_EQ(now[1], copy1);
  EXPECT_EQ(now[2], old[1]);
  std::string copy2 = old[1];
  copy2.replace(10, 6, "25.DBF");
  EXPECT_EQ(now[3], copy2);
  EXPECT_EQ(now[4], old[3]);
  EXPECT_EQ(now[5], old[4]);

  std::string bytes = Bytes(Table());
  EXPECT_EQ(bytes.size(), 705u + 6 * 150 + 1);
  EXPECT_EQ(bytes.back(), '\x1A');
  EXPECT_EQ(tabconvtest::RecordCount(bytes), 6u);
  EXPECT_EQ(tabconvtest::HeaderLength(bytes), 705);
  // The header's fields are the table's, as it was.
  EXPECT_EQ(bytes.substr(10, 695), before.substr(10, 695));
  EXPECT_FALSE(fs::exists(R("Q5TABW.MDX")));
  EXPECT_FALSE(fs::exists(R("Q5TABW$$.DBF")));
  EXPECT_EQ(OutputLines().back(), R("Q5TABW.DBF -> OK"));

  // Once more from the same year: the same table.
  ASSERT_EQ(ConvertTabwFolder((root + "/").c_str(), 2024), 0);
  EXPECT_EQ(Bytes(Table()), bytes);

  // The main program's opener rebuilds the index and finds the new year's row.
  env->tabuInCurrentDir = 'T';
  ASSERT_EQ(open_tabu(0), 0);
  std::string key = "KPRQ5DANE25.DBFNRK     ";
  EXPECT_EQ(d4seek(Tabu.table, key.c_str()), 0);
  EXPECT_EQ(std::string(f4ptr(Tabu.NAZ), 5), "Numer");
  d4close(Tabu.table);
  ASSERT_TRUE(fs::exists(R("Q5TABW.MDX")));
  if (dbftest::HaveIndexDump()) {
    std::vector<dbftest::DumpEntry> keys = dbftest::IndexDump(R("Q5TABW.MDX"), "--tag 1", 23);
    std::vector<dbftest::DumpEntry> expected = {
        {"EXP" "TOWARY      " "NAZ     ", 5}, {"KPR" "Q5DANE23.DBF" "NRK     ", 6},
        {"KPR" "Q5DANE24.DBF" "DAT     ", 3}, {"KPR" "Q5DANE24.DBF" "NRK     ", 1},
        {"KPR" "Q5DANE25.DBF" "DAT     ", 4}, {"KPR" "Q5DANE25.DBF" "NRK     ", 2}};
    EXPECT_EQ(keys, expected);
  } else {
    ADD_FAILURE() << "index_dump (libdbd-xbase-perl) is needed";
  }
}

TEST_F(ConvertFolder, AFolderWithoutATableIsNoFailure) {
  fs::create_directory(R("PUSTY"));
  ASSERT_EQ(ConvertTabwFolder((R("PUSTY") + "/").c_str(), 2024), 0);
  EXPECT_EQ(OutputLines().back(), R("PUSTY/Q5TABW.DBF -> brak"));
  EXPECT_TRUE(fs::is_empty(R("PUSTY")));
}

TEST_F(ConvertFolder, TheTableIsFoundWhateverTheCaseOfItsName) {
  fs::rename(Table(), R("q5tabw.dbf"));
  ASSERT_EQ(ConvertTabwFolder((root + "/").c_str(), 2024), 0);
  EXPECT_EQ(Records(R("q5tabw.dbf")).size(), 6u);
  EXPECT_FALSE(fs::exists(Table()));
  EXPECT_FALSE(fs::exists(R("Q5TABW$$.DBF")));
}

// A table of another layout, or a file cut short, is not converted.
TEST_F(ConvertFolder, ATableOfAnotherLayoutIsLeftAsItIs) {
  struct Case {
    const char* what;
    int cut;             // the file cut to so many bytes (0: not cut)
    bool nineteen;       // a table of 19 fields, without RE4 and RE5
    const char* logged;  // what the log says was found
  };
  for (Case c : {Case{"a file cut to 400 bytes", 400, false, "rozmiar(400)"},
                 Case{"a table of 19 fields", 0, true, "HLEN(641 -> 705)"}}) {
    SCOPED_TRACE(c.what);
    fs::remove(Table());
    fs::remove(R("Q5TABW.MDX"));
    if (c.nineteen) {
      // The definition of the older table: the fields up to RE3.
      DbfFieldInfo fields[20];
      DefineTabu();
      std::memcpy(fields, GetFieldsInfo(), sizeof(DbfFieldInfo) * 19);
      fields[19] = {};
      DbfTable* t = d4create(s, "Q5TABW.DBF", fields, nullptr);
      ReleaseDbfDefinition();
      ASSERT_NE(t, nullptr);
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(d4field(t, "BAZ"), "Q5DANE24.DBF");
      ASSERT_EQ(d4append(t), 0);
      d4close(t);
      ASSERT_EQ(tabconvtest::HeaderLength(Bytes(Table())), 641);
    } else {
      tabconvtest::WriteTable(root, FixtureRows());
      fs::resize_file(Table(), static_cast<uintmax_t>(c.cut));
    }
    before = Bytes(Table());
    ui->shown.clear();
    EXPECT_EQ(ConvertTabwFolder((root + "/").c_str(), 2024), -1);
    ExpectUnchanged();
    EXPECT_NE(Told().find("Błąd otwarcia pliku źródłowego\n" + Table()), std::string::npos) << Told();
    EXPECT_NE(Log().find("LGM(241): " + Table() + ", " + c.logged), std::string::npos) << Log();
  }
  // Once the main program's opener has given the 19-field table its new
  // structure, it converts.
  env->tabuInCurrentDir = 'T';
  ASSERT_EQ(open_tabu(0), 0);
  d4close(Tabu.table);
  ASSERT_EQ(tabconvtest::HeaderLength(Bytes(Table())), 705);
  EXPECT_EQ(ConvertTabwFolder((root + "/").c_str(), 2024), 0);
  EXPECT_EQ(DbfRows(Table(), "BAZ"), (std::vector<std::string>{"Q5DANE24.DBF", "Q5DANE25.DBF"}));
}

// Writes of the copy fail at a file-size limit: each step is told with its
// number, and the table stays as it was.
TEST_F(ConvertFolder, AFailedWriteOfTheCopyLeavesTheTableAsItWas) {
  struct Case {
    rlim_t limit;
    int step;
  };
  // The header (705 bytes), row 1 (to 855), its copy (to 1005), row 2 (to
  // 1155), ...; the end byte at 1605.
  for (Case c : {Case{700, -1}, Case{1000, -4}, Case{1150, -3}, Case{1605, -5}}) {
    SCOPED_TRACE(c.limit);
    ui->shown.clear();
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto old = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = saved;
    limit.rlim_cur = c.limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    int rc = ConvertTabwFolder((root + "/").c_str(), 2024);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old);
    EXPECT_EQ(rc, -1);
    ExpectUnchanged();
    EXPECT_TRUE(fs::exists(R("Q5TABW.MDX")));
    EXPECT_NE(Told().find("ERRCODE(240): err(" + std::to_string(c.step) + "), " + Table()), std::string::npos)
        << Told();
    EXPECT_NE(Told().find("Błąd zapisu do pliku\n" + Table()), std::string::npos) << Told();
  }
}

int FailingRename(const char*, const char*) { return -1; }

TEST_F(ConvertFolder, ACopyThatCannotTakeTheTablesPlaceIsRemoved) {
  DbfConversionFileOps saved = *DbfConversionFiles();
  DbfConversionFiles()->renameFile = FailingRename;
  int rc = ConvertTabwFolder((root + "/").c_str(), 2024);
  *DbfConversionFiles() = saved;
  EXPECT_EQ(rc, -1);
  ExpectUnchanged();
  EXPECT_NE(Told().find("Konwersja tablicy " + Table() + " nie została wykonana:\nnie można zastąpić tablicy jej "
                        "nową postacią.\nDane pozostały bez zmian."),
            std::string::npos)
      << Told();
}

}  // namespace
