// The settings store: the rows a read appends, keys with their type
// letters, text sizes, the error state of a pass, every store's file and
// folder, and the option readers built on it.
#include "common/tables/settings.h"

#include <cstring>
#include <string>

#include "common/tables/options.h"
#include "env/dbf/dbf_nav.h"
#include "env/text/convert.h"
#include "tests/common/catalogue_fixture.h"

namespace QUIL_FILE_SCOPE {

using cattest::InstallationTest;
namespace fs = std::filesystem;

// Tests the settings store on a scratch installation. OpenTest gives a test its own store in the
// firm folder, the ParamGet and ParamPut calls work on it, and Rows then reads the file through
// the engine to show what was really stored. Rows closes every open table first, so a ParamTable
// opened before it has to be opened again before it is used.
class SettingsTest : public InstallationTest {
 protected:
  // Opens a firm-folder store of the test.
  void OpenTest(ParamTable* p, const char* title = "TEST") {
    *p = ParamTable{};
    // k1 and k2 become the first two parts of every key in this store, so they are set before
    // ParamOpen and turn up as "1|1|" at the start of each row.
    p->k1 = 1;
    p->k2 = 1;
    p->title = title;
    ASSERT_EQ(ParamOpen(p, "Q5PATE.DBF", 0, kParamFolderCurrent), 0);
  }
  // The rows of a store file, read back by the engine: "K1|K2|K3|TY|DO|LO|IN|CH".
  std::vector<std::string> Rows(const std::string& path) {
    // The tables are closed first, so the rows are read from the finished file and not past a
    // handle that still has it open.
    CloseAll();
    std::vector<std::string> rows;
    DbfTable* t = d4open(s, path.c_str());
    EXPECT_NE(t, nullptr) << path;
    if (!t) return rows;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      d4go(t, r);
      std::string row;
      for (const char* f : {"K1", "K2", "K3", "TY", "DO", "LO", "IN", "CH"}) {
        DbfField* field = d4field(t, f);
        std::string v(f4ptr(field), f4len(field));
        // For an all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole value is erased.
        v.erase(v.find_last_not_of(' ') + 1);
        // Numbers are right-aligned in their fields, so leading blanks go too. The min covers an
        // empty value, where npos as a count is replaced by the size, 0.
        v.erase(0, std::min(v.find_first_not_of(' '), v.size()));
        // The bar is written once row has text, so this relies on K1 being filled. Blank later
        // fields still get their bar: an integer row reads "1|1|3|I|||2025|", with DO, LO and CH
        // empty.
        row += (row.empty() ? "" : "|") + v;
      }
      rows.push_back(row);
    }
    d4close(t);
    return rows;
  }
};

int ThisYear() {
  // Eight characters of date text with no terminator, which is why the year is taken with a length
  // of 4 and not as a C string.
  char today[8];
  TodayAsDateText(today);
  return c4atoi(today, 4);
}

TEST_F(SettingsTest, ReadingAMissingParameterAppendsOneRowWithItsDefault) {
  ParamTable p;
  OpenTest(&p);
  int year = 0;
  ParamGetInt(&p, 3, &year, 2025);
  EXPECT_EQ(year, 2025);
  // The row's key: each number right-aligned in three characters, then the type.
  EXPECT_EQ(ParamSeek(&p, 3, 'I'), 0);
  EXPECT_EQ(std::string(t4key(p.tag), 10), "  1  1  3I");
  // Read again: found, not appended again.
  ParamGetInt(&p, 3, &year, 1999);
  // The second read passed 1999 as its default. Getting 2025 shows that the value came from the
  // row.
  EXPECT_EQ(year, 2025);
  EXPECT_EQ(Rows("Q5PATE.DBF"), (std::vector<std::string>{"1|1|3|I|||2025|"}));
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(SettingsTest, TypesArePartOfTheKey) {
  ParamTable p;
  OpenTest(&p);
  int n = 0;
  char c = 0;
  double d = 0;
  // The general ParamGet has no default argument: the value already in the variable serves as one,
  // so 7 ends up in the new row.
  long l = 7;
  ParamGetInt(&p, 3, &n, 12);
  ParamGetChar(&p, 3, &c, 'T');
  ParamGetDouble(&p, 3, &d, 23.5);
  ParamGet(&p, 3, 'L', &l, sizeof l);
  EXPECT_EQ(Rows("Q5PATE.DBF"),
            (std::vector<std::string>{"1|1|3|I|||12|", "1|1|3|C||||T", "1|1|3|D|23.50|||", "1|1|3|L||7||"}));
}

TEST_F(SettingsTest, WrittenValuesAreReadBack) {
  ParamTable p;
  OpenTest(&p);
  int n = 41;
  double d = 1234.56;
  ParamPutInt(&p, 5, &n);
  ParamPutDouble(&p, 6, &d);
  ParamPutString(&p, 7, "C:\\KARTOTEKI");
  ParamPutString(&p, 8, std::string(100, 'x').c_str());  // cut at the field's 80
  n = 42;
  ParamPutInt(&p, 5, &n);  // an existing row is overwritten
  CloseAll();

  // Opened anew, so the reads below depend on what reached the file and not on the state of the
  // first handle.
  OpenTest(&p);
  int readInt = 0;
  double readDouble = 0;
  char text[36] = {};
  char longText[101] = {};
  ParamGetInt(&p, 5, &readInt, 0);
  ParamGetDouble(&p, 6, &readDouble, 0);
  ParamGetString(&p, 7, text, sizeof text, nullptr);
  ParamGetString(&p, 8, longText, sizeof longText, nullptr);
  EXPECT_EQ(readInt, 42);
  EXPECT_EQ(readDouble, 1234.56);
  // The path has 12 characters and a 36-byte buffer takes 35, so 23 blanks follow. The terminator
  // is the zero the array was initialised with, since the read leaves the last byte alone.
  EXPECT_EQ(std::string(text), "C:\\KARTOTEKI" + std::string(35 - 12, ' '));
  EXPECT_EQ(std::string(longText, 80), std::string(80, 'x'));
  EXPECT_EQ(std::string(longText + 80), "");  // a read clears what the field does not fill
  // Five writes, four rows: the second write to number 5 replaced 41 with 42 in the same row.
  EXPECT_EQ(Rows("Q5PATE.DBF").size(), 4u);
}

// The buffer is one byte longer than the size passed and filled with '#', so an overrun would
// show. With size 36 the read fills bytes 0 to 34 and writes no terminator at 35; callers have to
// supply it themselves.
TEST_F(SettingsTest, StringReadsStopBeforeTheBuffersLastByte) {
  ParamTable p;
  OpenTest(&p);
  ParamPutString(&p, 9, std::string(60, 'y').c_str());
  char buffer[37];
  std::memset(buffer, '#', sizeof buffer);
  ParamGetString(&p, 9, buffer, 36, "domyslny");
  EXPECT_EQ(std::string(buffer, 35), std::string(35, 'y'));
  EXPECT_EQ(buffer[35], '#');
  // A missing text gets its default, blank padded, and keeps it as its row.
  std::memset(buffer, '#', sizeof buffer);
  ParamGetString(&p, 10, buffer, 36, "domyslny");
  EXPECT_EQ(std::string(buffer, 35), "domyslny" + std::string(27, ' '));
  EXPECT_EQ(buffer[35], '#');
  // Rows come in the order they were appended, so index 1 is number 10, added by the read above.
  // The default is stored as given.
  EXPECT_EQ(Rows("Q5PATE.DBF")[1], "1|1|10|C||||domyslny");
}

// After the first error the table stays in its error state: reads hand out their default, writes
// do nothing, and no further message appears, so a long run of reads does not bury the user in
// messages.
TEST_F(SettingsTest, OneErrorPerPassThenDefaultsWithoutRows) {
  ParamTable p;
  OpenTest(&p, "PODATKI");
  int n = 0;
  ParamGet(&p, 1, 'X', &n, sizeof n);  // a type the store does not have
  EXPECT_EQ(p.errorState, -1);
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].text, "?20008\nPODATKI");  // the main program's table is not loaded here
  ParamGetInt(&p, 2, &n, 17);
  EXPECT_EQ(n, 17);
  ParamPutInt(&p, 4, &n);
  EXPECT_EQ(ui->shown.size(), 1u);
  EXPECT_TRUE(Rows("Q5PATE.DBF").empty());

  // OpenTest assigns a fresh ParamTable, which is what drops the old error state.
  OpenTest(&p, "PODATKI");
  EXPECT_EQ(p.errorState, 0);  // a new pass starts clean
  ParamPut(&p, 1, 'X', &n, sizeof n);
  ASSERT_EQ(ui->shown.size(), 2u);
  EXPECT_EQ(ui->shown[1].text, "?20017\nPODATKI");
  CloseAll();  // before the store's handle goes out of scope
}

// Opens each store, makes it write one row, and checks the folder, file name, index, K2 and title
// against the list.
TEST_F(SettingsTest, EveryStoreOpensInItsFolder) {
  struct Want {
    int store;
    const char* folder;
    const char* file;
    int k2;
    const char* title;
  } stores[] = {
      {kStoreMainOptions, "prog", "Q5PAQM.DBF", 1, "OPCJE GŁÓWNE"},
      {kStoreRegisterOptions, "firm", "Q5PAQV.DBF", 1, "EWIDENCJE"},
      {kStoreTaxOptions, "firm", "Q5PAQT.DBF", 1, "PODATKI"},
      {kStoreZusOptions, "firm", "Q5PAZU.DBF", 1, "ZUS"},
      {kStoreDeclarationOptions, "firm", "Q5PADE.DBF", 1, "DEKLARACJE"},
      {kStorePayrollParameters, "common", "Q5PAPL24.DBF", 1, "PARAMETRY PŁACOWE"},
      {kStoreWorkingTime, "firm", "Q5PAZR24.DBF", 1, "ZUR"},
      {kStoreWarehouseOptions, "firm", "Q5PAQS.DBF", 1, "MAGAZYN"},
      {kStoreRetailOptions, "firm", "Q5PAQP.DBF", 1, "DETAL"},
      {kStoreCashRegisters, "firm", "Q5PAKF.DBF", 1, "KASY FISKALNE"},
      {kStorePosnet, "firm", "Q5PAPO.DBF", 2, "POSNET"},
      {kStoreSpark, "firm", "Q5PASP.DBF", 2, "SPARK"},
      {kStoreCompart, "firm", "Q5PACO.DBF", 3, "COMPART"},
      {kStoreElzab, "firm", "Q5PAEL.DBF", 4, "ELZAB"},
      {kStoreOrhmet, "firm", "Q5PAOR.DBF", 5, "ORHMET"},
  };
  std::string firm = Cwd();
  for (const Want& w : stores) {
    SCOPED_TRACE(w.file);
    ParamTable p{};
    // The year 2024 shows in two names, Q5PAPL24.DBF and Q5PAZR24.DBF; the other names carry no
    // year. The current folder must be the firm's again afterwards, even for stores kept
    // elsewhere.
    ASSERT_EQ(ParamOpenStore(&p, w.store, 2024, 0), 0) << ui->all();
    EXPECT_EQ(Cwd(), firm);
    EXPECT_EQ(p.k1, 1);
    EXPECT_EQ(p.k2, w.k2);
    EXPECT_EQ(quiltest::Utf8(p.title), w.title);
    int v = 0;
    // Reading a missing number appends a row, which puts the store's K2 into the file for the
    // check below. For COMPART the row is "1|3|1|I|||5|".
    ParamGetInt(&p, 1, &v, 5);
    CloseAll();
    EXPECT_TRUE(fs::exists(dir->file(w.folder) + "/" + w.file));
    EXPECT_TRUE(fs::exists(dir->file(w.folder) + "/" + std::string(w.file).substr(0, std::string(w.file).find('.')) +
                           ".MDX"));
    EXPECT_EQ(Rows(dir->file(w.folder) + "/" + w.file),
              (std::vector<std::string>{"1|" + std::to_string(w.k2) + "|1|I|||5|"}));
  }
  EXPECT_EQ(ParamOpenStore(nullptr, kStoreCount, 0, 0), -1);
}

// With mode 2 a missing store gives 1, distinct from success (0) and failure (-1), and neither the
// table nor its index is created.
TEST_F(SettingsTest, NoCreateModeLeavesAMissingStoreMissing) {
  ParamTable p{};
  EXPECT_EQ(ParamOpenStore(&p, kStoreRegisterOptions, 0, 2), 1);
  EXPECT_EQ(p.table, nullptr);
  EXPECT_TRUE(Files("firm").empty());
}

// ---- option readers ------------------------------------------------------------------

// The main-options store as an independent reader sees it: "K3 TY value" per row.
std::string MainOptionRows(const std::string& path) {
  std::string out;
  // The file is read by Python's dbfread and not by the engine, so a mistake shared by the
  // engine's writing and reading would still show. Error output is merged into out, so a failed
  // run explains itself in the message.
  int rc = quiltest::Run("/usr/bin/python3 -c \"\n"
                         "import dbfread\n"
                         "for r in dbfread.DBF('" + path + "', encoding='latin-1'):\n"
                         "    v = {'I': r['IN'], 'C': r['CH'], 'D': r['DO'], 'L': r['LO']}[r['TY']]\n"
                         "    print(r['K1'], r['K2'], r['K3'], r['TY'], repr(v))\n"
                         "\" 2>&1",
                         &out);
  EXPECT_EQ(rc, 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
  return out;
}

TEST_F(SettingsTest, MainOptionsOfANewStationAreItsDefaults) {
  // Stale values are planted first, so each check below proves that loading replaced them.
  MainOptions = MainOptionsRecord{1990, 'X', "stare"};
  env->keyboardMode = 0;
  std::string firm = Cwd();
  ASSERT_EQ(LoadMainOptions(), 0) << ui->all();
  EXPECT_EQ(Cwd(), firm);
  EXPECT_EQ(Files("prog"), (std::vector<std::string>{"Q5PAQM.DBF", "Q5PAQM.MDX"}));
  // Every main option got its row (tests/common/options_test.cpp checks them
  // all); among them the three the catalogue reads.
  std::string rows = MainOptionRows(dir->file("prog") + "/Q5PAQM.DBF");
  // repr puts quotes round text and none round numbers, hence 'N' but a bare year. dbfread strips
  // trailing blanks, so the blank folder text prints as ''.
  for (std::string row : {"1 1 3 I " + std::to_string(ThisYear()) + "\n", std::string("1 1 71 C 'N'\n"),
                          std::string("1 1 72 C ''\n")})
    EXPECT_NE(rows.find(row), std::string::npos) << row << rows;
  EXPECT_EQ(MainOptions.workingYear, ThisYear());
  EXPECT_EQ(MainOptions.sharedContractors, 'N');
  EXPECT_EQ(std::string(MainOptions.sharedContractorsDir), std::string(34, ' '));
  EXPECT_EQ(env->workingYear, ThisYear());
  EXPECT_EQ(env->keyboardMode, 3);
  EXPECT_TRUE(s->openTables.count == 0);  // the store is closed again

  // A second reading finds the rows and adds none.
  std::size_t count = Rows(dir->file("prog") + "/Q5PAQM.DBF").size();
  ASSERT_EQ(LoadMainOptions(), 0);
  EXPECT_EQ(Rows(dir->file("prog") + "/Q5PAQM.DBF").size(), count);
}

TEST_F(SettingsTest, MainOptionsAreReadFromTheStore) {
  ParamTable p{};
  ASSERT_EQ(OpenMainOptions(&p, 0), 0);
  int year = 2016;
  ParamPutInt(&p, 3, &year);
  ParamPutString(&p, 71, "T");
  ParamPutString(&p, 72, "/dane/kontrahenci");
  CloseAll();
  ASSERT_EQ(LoadMainOptions(), 0);
  EXPECT_EQ(MainOptions.workingYear, 2016);
  EXPECT_EQ(env->workingYear, 2016);
  EXPECT_EQ(MainOptions.sharedContractors, 'T');
  // The folder text holds 34 characters; the path takes 17 of them and blanks fill the rest.
  EXPECT_EQ(std::string(MainOptions.sharedContractorsDir), "/dane/kontrahenci" + std::string(34 - 17, ' '));
}

// A failed load must leave both the record and the environment's year as they were, so the program
// can go on with its earlier options.
TEST_F(SettingsTest, MainOptionsStayWhenTheStoreCannotBeOpened) {
  fs::create_directory(dir->file("prog") + "/Q5PAQM.DBF");  // in the way of the file
  MainOptions = MainOptionsRecord{2019, 'T', "x"};
  env->workingYear = 2019;
  EXPECT_EQ(LoadMainOptions(), -1);
  EXPECT_FALSE(ui->shown.empty());  // the engine told the user
  EXPECT_EQ(MainOptions.workingYear, 2019);
  EXPECT_EQ(MainOptions.sharedContractors, 'T');
  EXPECT_EQ(env->workingYear, 2019);
  // Clears the error of the failed open, so the fixture's teardown starts with the engine in its
  // normal state.
  s->errorCode = 0;
}

class StationSettingsTest : public SettingsTest {
 protected:
  // The argument has to be in place before the base SetUp runs, since the environment is set up
  // there.
  void SetUp() override {
    args = {"-#07"};
    SettingsTest::SetUp();
  }
};

TEST_F(StationSettingsTest, EachStationHasItsOwnMainOptions) {
  ASSERT_EQ(LoadMainOptions(), 0);
  // The station number 07 from the argument is appended to the file name, so stations sharing a
  // program folder do not share these options.
  EXPECT_EQ(Files("prog"), (std::vector<std::string>{"Q5PAQM07.DBF", "Q5PAQM07.MDX"}));
}

TEST_F(SettingsTest, RegisterOptionsGiveTheCashRegisterCode) {
  ASSERT_EQ(LoadRegisterOptions(), 0);
  EXPECT_EQ(std::string(RegisterOptions.cashRegisterCode), "    ");
  std::vector<std::string> rows = Rows(dir->file("firm") + "/Q5PAQV.DBF");
  EXPECT_NE(std::find(rows.begin(), rows.end(), "1|1|34|C||||"), rows.end());
  ParamTable p{};
  ASSERT_EQ(OpenRegisterOptions(&p, 0), 0);
  ParamPutString(&p, 34, "K2");
  CloseAll();
  ASSERT_EQ(LoadRegisterOptions(), 0);
  // The code is held in four characters, so "K2" comes back with two blanks after it.
  EXPECT_EQ(std::string(RegisterOptions.cashRegisterCode), "K2  ");
}

}  // namespace
