// The special openers: tables of fixed rows (created, completed, or left
// alone with a message, never emptied), the VAT returns of one record per
// period, the monthly rows of the annual returns, carry-over from last year,
// the upgrades on opening, work tables, export copies and the taxpayer.
#include "common/tables/special.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/tables/options.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/dbf_def.h"
#include "env/program/environment.h"
#include "env/program/errlog.h"
#include "tests/common/catalogue_fixture.h"

namespace QUIL_FILE_SCOPE {

using cattest::InstallationTest;
namespace fs = std::filesystem;
using quiltest::ReadFile;

// Runs the special openers on a scratch firm folder and checks the tables they leave behind. Most
// tests open a table through its opener, change or damage it, close everything and open it again,
// because completing, recoding and carrying over happen during opening. Append and Column write
// and read records through the engine, while Firm and ReadFile look at the files themselves. The
// close between the steps matters: it puts changes on disk before files are compared, removed or
// reopened.
class SpecialTest : public InstallationTest {
 protected:
  // The values of one field in every record, trailing blanks cut.
  std::vector<std::string> Column(DbfTable* t, const char* field) {
    // Leading blanks are kept, unlike trailing ones, so expected numbers are written right-aligned
    // to the field's width. The walk moves the table's position and leaves it on the last record.
    std::vector<std::string> values;
    DbfField* f = d4field(t, field);
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      d4go(t, r);
      std::string v(f4ptr(f), f4len(f));
      v.erase(v.find_last_not_of(' ') + 1);
      values.push_back(v);
    }
    return values;
  }
  // Appends a record with the field values (numbers as numbers).
  void Append(DbfTable* t, const std::vector<std::pair<const char*, std::string>>& values) {
    // The order is fixed: append_start prepares the buffer, d4blank clears what it held, the
    // fields are assigned, and d4append writes the record. Fields not named in values therefore
    // stay blank.
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    for (const auto& [name, value] : values) {
      DbfField* f = d4field(t, name);
      ASSERT_NE(f, nullptr) << name;
      // A number goes through the engine's own formatting, so "1000" in a field of 12 with 2
      // decimals is stored as "     1000.00". The text has to be numeric, as std::stod throws
      // otherwise.
      if (f->type == 'N')
        f4assign_double(f, std::stod(value));
      else
        f4assign(f, value.c_str());
    }
    ASSERT_EQ(d4append(t), 0);
  }
  std::string Firm(const std::string& name) const { return dir->file("firm") + "/" + name; }
};

// Gives the numbers as Column returns them, right-aligned: Numbers(9, 10, 2) is " 9" and "10".
// Each number must fit the width, because the count of blanks is an unsigned difference.
std::vector<std::string> Numbers(int from, int to, int width) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) {
    std::string n = std::to_string(i);
    out.push_back(std::string(width - n.size(), ' ') + n);
  }
  return out;
}

// ---- fixed rows ----------------------------------------------------------------------

TEST_F(SpecialTest, NewStockTakingTableHoldsItsThirteenRows) {
  ASSERT_EQ(OpenStockTakingTable(), 0);
  // Month 0 comes before the twelve months, which makes the thirteen rows.
  EXPECT_EQ(Column(StockTakingBinding.table, "MIE"), Numbers(0, 12, 2));
  EXPECT_EQ(ui->shown.size(), 1u);  // the warning that the table is being opened
  CloseAll();
  EXPECT_TRUE(fs::exists(Firm("Q5REMA25.DBF")));
  ASSERT_EQ(OpenPreviousStockTakingTable(), 0);
  CloseAll();
  EXPECT_TRUE(fs::exists(Firm("Q5REMA24.DBF")));
}

TEST_F(SpecialTest, StockTakingWithAWrongCountIsCompletedOrLeftAlone) {
  // Completion depends on the records being an unbroken start of the sequence 0 to 12. In the
  // third case the third record holds 3 where 2 belongs, so adding a row at the end could not mend
  // it; the fourth has a record too many.
  struct Case {
    const char* what;
    std::vector<int> months;  // MIE of the records there
    bool completed;
  } cases[] = {
      {"the first twelve months", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true},
      {"the first five months", {0, 1, 2, 3, 4}, true},
      {"a month missing in the middle", {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
      {"fourteen records", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Firm("Q5REMA25.DBF"));
    ASSERT_EQ(OpenStockTakingTable(), 0);
    DbfTable* t = StockTakingBinding.table;
    // Refill the table with the user's values of the case.
    ASSERT_EQ(d4close(t), 0);
    // The definition is built up between Alloc and Release, and d4create takes its fields from
    // GetFieldsInfo, so the release has to wait until the table exists.
    AllocDbfDefinition();
    DefineField(PackedName("MIE"), FieldSpec(2, 0, kSpecNumeric));
    DefineField(PackedName("REM"), FieldSpec(12, 2, kSpecNumeric));
    DefineField(PackedName("INF"), FieldSpec(32, 0, kSpecCharacter));
    t = d4create(s, "Q5REMA25.DBF", GetFieldsInfo(), nullptr);
    ReleaseDbfDefinition();
    ASSERT_NE(t, nullptr);
    // Every REM value is tied to its month (1003 for month 3), so a row that was moved or
    // overwritten would show.
    for (int m : c.months) Append(t, {{"MIE", std::to_string(m)}, {"REM", std::to_string(1000 + m)}});
    d4close(t);
    // Read after the close, so these are the final bytes the refused cases are compared with.
    std::string before = ReadFile(Firm("Q5REMA25.DBF"));
    ui->shown.clear();

    int rc = OpenStockTakingTable();
    if (c.completed) {
      ASSERT_EQ(rc, 0);
      t = StockTakingBinding.table;
      EXPECT_EQ(Column(t, "MIE"), Numbers(0, 12, 2));
      std::vector<std::string> rem = Column(t, "REM");
      // In the completed cases record i holds month i, so its old amount is 1000 + i: five blanks,
      // four digits and ".00" fill the 12 characters.
      for (std::size_t i = 0; i < c.months.size(); ++i) EXPECT_EQ(rem[i], "     " + std::to_string(1000 + i) + ".00");
      // The rows added by the opener have an amount of zero, not a blank one.
      for (std::size_t i = c.months.size(); i < 13; ++i) EXPECT_EQ(rem[i], "        0.00");
      CloseAll();
    } else {
      // A refusal returns -1, leaves the binding without a table and names the file in its
      // message; the file itself is byte for byte the same.
      EXPECT_EQ(rc, -1);
      EXPECT_EQ(StockTakingBinding.table, nullptr);
      EXPECT_EQ(ReadFile(Firm("Q5REMA25.DBF")), before);  // the user's values stay
      EXPECT_NE(ui->all().find("Uszkodzona baza.\nQ5REMA25.DBF\n?20600"), std::string::npos) << ui->all();
    }
  }
}

// With thirteen records the contents are not compared with the expected months: record 5, normally
// month 4, keeps the 77 put there, and no message appears.
TEST_F(SpecialTest, StockTakingWithThirteenRecordsIsOpenedUnchanged) {
  ASSERT_EQ(OpenStockTakingTable(), 0);
  d4go(StockTakingBinding.table, 5);
  f4assign_int(d4field(StockTakingBinding.table, "MIE"), 77);
  CloseAll();
  std::string before = ReadFile(Firm("Q5REMA25.DBF"));
  ui->shown.clear();
  ASSERT_EQ(OpenStockTakingTable(), 0);
  CloseAll();
  EXPECT_EQ(ReadFile(Firm("Q5REMA25.DBF")), before);
  EXPECT_TRUE(ui->shown.empty()) << ui->all();
}

TEST_F(SpecialTest, TotalsTablesHoldTwelveMonthsAndTheirSum) {
  ASSERT_EQ(OpenLedgerTotalsTable(2024), 0);
  DbfTable* t = LedgerTotalsBinding.table;
  std::vector<std::string> months = Numbers(1, 12, 2);
  // The thirteenth row is the sum. It is marked "**" in place of a month and has a blank status,
  // where the months have "A".
  months.push_back("**");
  EXPECT_EQ(Column(t, "MIE"), months);
  std::vector<std::string> sta(12, "A");
  sta.push_back("");
  EXPECT_EQ(Column(t, "STA"), sta);
  EXPECT_EQ(LedgerTotalsYear, 2024);
  EXPECT_TRUE(ui->shown.empty());  // no message
  // Fourteen records: not emptied, the user is told.
  Append(t, {{"MIE", "**"}});
  CloseAll();
  std::string before = ReadFile(Firm("Q5STAK24.DBF"));
  // Fourteen records cannot be completed, so the opener returns -1 and leaves the file alone.
  EXPECT_EQ(OpenLedgerTotalsTable(2024), -1);
  EXPECT_EQ(ReadFile(Firm("Q5STAK24.DBF")), before);
  EXPECT_FALSE(ui->shown.empty());

  ASSERT_EQ(OpenRevenueTotalsTable(2021), 0);
  std::vector<std::string> fil(12, "N");
  fil.push_back("");
  EXPECT_EQ(Column(RevenueTotalsBinding.table, "FIL"), fil);
  CloseAll();
  // The file name depends on the year in more than its digits: 2021 gives Q5STRY21.DBF and 2022
  // gives Q5STRB22.DBF.
  ASSERT_EQ(OpenRevenueTotalsTable(2022), 0);
  CloseAll();
  EXPECT_TRUE(fs::exists(Firm("Q5STRY21.DBF")));
  EXPECT_TRUE(fs::exists(Firm("Q5STRB22.DBF")));
}

// Two stations opening a table of fixed rows that does not exist yet at the
// same moment (a new year's totals, VAT returns or stock-taking): each opens
// it whole, its rows are written once, and nothing is refused; 30 rounds,
// each on a year of its own.
TEST_F(SpecialTest, TwoStationsOpeningANewTableOfFixedRowsAtOnceBothOpenItWhole) {
  struct Opener {
    const char* what;
    // A plain function pointer; the lambdas below capture nothing, so they convert to it.
    int (*open)(int year);
    const char* file;  // the name with "%02d" for the year
    int rows;
  };
  const Opener openers[] = {
      {"ledger totals", [](int year) { return OpenLedgerTotalsTable(year); }, "Q5STAK%02d.DBF", 13},
      {"VAT returns", [](int year) {
         VatReturnRecord r{};
         return OpenVatReturnsTable(&r, 1, year, 8, 0);
       }, "Q5VAT8%02d.DBF", 12},
  };
  for (const Opener& o : openers) {
    for (int round = 0; round < 30; ++round) {
      SCOPED_TRACE(std::string(o.what) + " " + std::to_string(round));
      const int year = 2000 + round;
      const std::string go = dir->file("go");
      // The start signal of the last round must be gone before the fork, or the child would run
      // ahead without waiting.
      fs::remove(go);
      pid_t other = fork();
      if (other == 0) {
        while (!fs::exists(go)) usleep(100);
        const int rc = o.open(year);
        CloseAll();
        // _exit ends the child without running the test framework's or the fixture's cleanup,
        // which belongs to the parent. The exit code is how the result gets back.
        _exit(rc == 0 ? 0 : 1);
      }
      // Creating the file releases the waiting child, so both processes reach the opener at nearly
      // the same time.
      quiltest::WriteFile(go, "");
      // EXPECT and not ASSERT, so a failure here still goes on to waitpid and leaves no child
      // behind.
      EXPECT_EQ(o.open(year), 0) << ui->all();
      CloseAll();
      int status = 0;
      ASSERT_EQ(waitpid(other, &status, 0), other);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      char name[32];
      // The pattern takes the last two digits: round 7 is the year 2007 and gives Q5STAK07.DBF or
      // Q5VAT807.DBF.
      std::snprintf(name, sizeof name, o.file, year % 100);
      DbfTable* t = d4open(&env->engineSettings, Firm(name).c_str());
      ASSERT_NE(t, nullptr) << name;
      // An exact count catches both ways of going wrong: rows written by both processes would give
      // more than o.rows, a half-filled table fewer.
      EXPECT_EQ(d4reccount(t), o.rows) << name;
      d4close(t);
      // Neither process may leave a temporary file in the firm folder.
      for (const std::string& f : Files("firm")) EXPECT_EQ(f.find(".TMP"), std::string::npos) << f;
    }
  }
}

// ---- VAT returns -------------------------------------------------------------------------

TEST_F(SpecialTest, VatReturnTablesHoldOneRecordPerPeriod) {
  // The kind settles the file's letters, the type and the number of periods (4 or 12), while the
  // version also depends on the year: kind 2 has version 7 in 2014 and 9 in 2025.
  struct Case {
    int kind, year;
    const char* file;
    int records;
    const char* typ;
    int version;
  } cases[] = {
      {2, 2014, "Q5VATK14.DBF", 4, "K", 7}, {5, 2012, "Q5VATD12.DBF", 4, "D", 3}, {2, 2025, "Q5VATK25.DBF", 4, "K", 9},
      {8, 2025, "Q5VAT825.DBF", 12, "M", 9}, {1, 2019, "Q5VATM19.DBF", 12, "M", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    VatReturnRecord r{};
    // Without the create flag a missing table gives -1 and no message, so a caller can use this
    // call to ask whether the returns exist.
    EXPECT_EQ(OpenVatReturnsTable(&r, 0, c.year, c.kind, 0), -1);  // missing, not asked to create
    EXPECT_TRUE(ui->shown.empty());
    ASSERT_EQ(OpenVatReturnsTable(&r, 1, c.year, c.kind, 0), 0);
    ASSERT_NE(r.table, nullptr);
    EXPECT_EQ(Column(r.table, "MIE"), Numbers(1, c.records, 2));
    EXPECT_EQ(Column(r.table, "TYP"), std::vector<std::string>(c.records, c.typ));
    // The version is right-aligned in two characters, so 7 is expected as " 7" and 18 as "18".
    EXPECT_EQ(Column(r.table, "VER"), std::vector<std::string>(c.records, Numbers(c.version, c.version, 2)[0]));
    EXPECT_EQ(Column(r.table, "ROK"), std::vector<std::string>(c.records, std::to_string(c.year)));
    EXPECT_EQ(r.fields[0], d4field(r.table, "TYP"));
    CloseAll();
    EXPECT_TRUE(fs::exists(Firm(c.file)));
    // Emptied for the next case, which begins by checking that nothing was shown.
    ui->shown.clear();
  }
}

TEST_F(SpecialTest, VatReturnTableWithAWrongCount) {
  VatReturnRecord r{};
  ASSERT_EQ(OpenVatReturnsTable(&r, 1, 2025, 2, 0), 0);
  // Two quarters kept, the others lost.
  DbfTable* t = r.table;
  d4go(t, 1);
  // An amount in the first quarter, which must survive both the damage and the repair.
  f4assign_double(d4field(t, "P01"), 123.45);
  CloseAll();
  {
    std::string bytes = ReadFile(Firm("Q5VATK25.DBF"));
    // Opened just to learn the header length and record width; it is closed again before the file
    // is rewritten.
    DbfTable* reopened = d4open(s, Firm("Q5VATK25.DBF").c_str());
    int32_t width = static_cast<int32_t>(d4record_width(reopened));
    int32_t header = reopened->header.headerLength;
    d4close(reopened);
    // A DBF file is its header, then records of equal width, then the end mark 0x1A. Keeping two
    // records means cutting at header + 2 * width and putting the mark back.
    bytes.resize(header + 2 * width);
    bytes += '\x1A';
    // Bytes 4 to 7 of a DBF header hold the record count, low byte first. The count was 4, so
    // changing the low byte is enough to make it 2.
    bytes[4] = 2;
    quiltest::WriteFile(Firm("Q5VATK25.DBF"), bytes);
  }
  std::string damaged = ReadFile(Firm("Q5VATK25.DBF"));
  ui->shown.clear();
  // Without the create flag the short table is reported and refused, not repaired, and the record
  // is left with no table.
  EXPECT_EQ(OpenVatReturnsTable(&r, 0, 2025, 2, 0), -1);
  EXPECT_EQ(ui->all(), "Uszkodzona baza.\nQ5VATK25.DBF\n");
  EXPECT_EQ(r.table, nullptr);
  EXPECT_EQ(ReadFile(Firm("Q5VATK25.DBF")), damaged);
  // Asked to create: the missing quarters are added, the first one keeps its amount.
  ASSERT_EQ(OpenVatReturnsTable(&r, 1, 2025, 2, 0), 0);
  EXPECT_EQ(Column(r.table, "MIE"), Numbers(1, 4, 2));
  EXPECT_EQ(Column(r.table, "P01")[0], "      123.45");
  CloseAll();  // before the record goes out of scope
}

TEST_F(SpecialTest, JpkVatReturnsOpenWithTheirTag) {
  VatReturnRecord r{};
  // Kind 13 is created even with the create flag at 0, unlike the kinds above, and comes with an
  // index whose tag is selected on opening.
  ASSERT_EQ(OpenVatReturnsTable(&r, 0, 2024, 13, 0), 0);
  ASSERT_NE(r.tag, nullptr);
  EXPECT_EQ(d4tag_selected(r.table), r.tag);
  CloseAll();
  EXPECT_TRUE(fs::exists(Firm("Q5V7MC24.DBF")));
  EXPECT_TRUE(fs::exists(Firm("Q5V7MC24.MDX")));
}

TEST_F(SpecialTest, MonthlyRowsOfTheAnnualReturnsAreAddedOnce) {
  MainOptions.workingYear = 2024;
  // Opened twice with '9' and once more with 'A': the count stays at 12, so existing rows of the
  // year are recognised and not added again.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(OpenAnnualReturnsTable(0, '9'), 0);
    CloseAll();
  }
  ASSERT_EQ(OpenAnnualReturnsTable(0, 'A'), 0);
  DbfTable* t = AnnualReturnsBinding.table;
  EXPECT_EQ(d4reccount(t), 12);
  EXPECT_EQ(Column(t, "DAT")[0], "20240101");
  EXPECT_EQ(Column(t, "DAT")[11], "20241201");
  EXPECT_EQ(Column(t, "K01")[11], "12");
  EXPECT_EQ(Column(t, "L01")[0], "2024");
  CloseAll();
  MainOptions.workingYear = 2025;  // another year gets its own rows
  ASSERT_EQ(OpenAnnualReturnsTable(0, '9'), 0);
  // Both years share one table, so the 12 rows of 2025 join the 12 of 2024.
  EXPECT_EQ(d4reccount(AnnualReturnsBinding.table), 24);
}

// ---- carry-over and upgrades -----------------------------------------------------------------

TEST_F(SpecialTest, GoodsAreStartedFromLastYearWhenTheUserAgrees) {
  MainOptions.workingYear = 2024;
  ASSERT_EQ(OpenGoodsTable(0), 0);
  Append(GoodsBinding.table, {{"KOD", "T1"}, {"RYT", "1"}, {"RTY", "3"}});
  CloseAll();
  MainOptions.workingYear = 2025;

  ui->answers = {27};  // declined: an empty table of this year
  ASSERT_EQ(OpenGoodsTable(0), 0);
  EXPECT_EQ(d4reccount(GoodsBinding.table), 0);
  EXPECT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].text, "?20029\n?20056");
  CloseAll();
  // Table and index both go, so the next opening finds no table for 2025 and asks again.
  fs::remove(Firm("Q5TOWA25.DBF"));
  fs::remove(Firm("Q5TOWA25.MDX"));

  ui->answers = {'T'};
  ASSERT_EQ(OpenGoodsTable(0), 0);
  DbfTable* t = GoodsBinding.table;
  EXPECT_EQ(Column(t, "KOD"), std::vector<std::string>{"T1"});
  ASSERT_NE(GoodsBinding.tags[0], nullptr);
  EXPECT_EQ(d4seek(t, "T1"), 0);  // the index was built for the copy
  CloseAll();
  // The first 32 bytes are the DBF file header, which holds the date of the last update, so they
  // are left out. The field descriptions and all records must be equal.
  EXPECT_EQ(ReadFile(Firm("Q5TOWA25.DBF")).substr(32), ReadFile(Firm("Q5TOWA24.DBF")).substr(32));

  // Mode 2 makes no offer.
  fs::remove(Firm("Q5TOWA25.DBF"));
  ui->shown.clear();
  EXPECT_EQ(OpenGoodsTable(3), 1);
  EXPECT_TRUE(ui->shown.empty());
}

TEST_F(SpecialTest, PartnersAreOfferedInEveryModeAndLoseTheirMonthlyFields) {
  MainOptions.workingYear = 2024;
  ASSERT_EQ(OpenPartnersTable(0), 0);
  Append(PartnersBinding.table, {{"NAZ", "Nowak"}, {"MWS", "5"}, {"PCZ", "12"}});
  CloseAll();
  MainOptions.workingYear = 2025;
  ui->answers = {'T'};
  // Goods opened with 3 give 1 and ask nothing; partners opened with 3 still put the question,
  // once, and are copied.
  ASSERT_EQ(OpenPartnersTable(3), 0);
  EXPECT_EQ(ui->shown.size(), 1u);
  DbfTable* t = PartnersBinding.table;
  EXPECT_EQ(Column(t, "NAZ"), std::vector<std::string>{"Nowak"});
  // Of the three values entered last year the name is carried over, while PCZ and MWS start the
  // new year blank.
  EXPECT_EQ(Column(t, "PCZ"), std::vector<std::string>{""});
  EXPECT_EQ(Column(t, "MWS")[0].find_first_not_of(' '), std::string::npos);
}

// A station still working in last year keeps its partners open (and writes
// to them); another station starting this year copies them all the same.
TEST_F(SpecialTest, PartnersAreCarriedOverWhileAnotherStationHasLastYearsOpen) {
  MainOptions.workingYear = 2024;
  ASSERT_EQ(OpenPartnersTable(0), 0);
  Append(PartnersBinding.table, {{"NAZ", "Żak"}});
  // Last year's table is closed before the fork, so the child opens it with a handle of its own
  // and does not inherit one from the parent.
  CloseAll();
  const std::string ready = dir->file("ready"), done = dir->file("done");
  pid_t other = fork();
  if (other == 0) {
    int rc = OpenPartnersTable(0);
    // The signal is given even if the open failed, so the parent does not wait for ever; the
    // failure comes back in the exit code.
    quiltest::WriteFile(ready, "");
    while (!fs::exists(done)) usleep(1000);
    CloseAll();
    _exit(rc == 0 ? 0 : 1);
  }
  while (!fs::exists(ready)) usleep(1000);
  MainOptions.workingYear = 2025;
  ui->answers = {'T'};
  EXPECT_EQ(OpenPartnersTable(0), 0) << ui->all();
  // The opening above is checked with EXPECT, so the test goes on after a failure and the table
  // may be missing here.
  if (PartnersBinding.table) {
    EXPECT_EQ(Column(PartnersBinding.table, "NAZ"), std::vector<std::string>{"Żak"});
  }
  CloseAll();
  // The child holds last year's table until this file exists. It has to be written on every path,
  // or waitpid below would not return.
  quiltest::WriteFile(done, "");
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(SpecialTest, FixedAssetsCarryTheirDepreciationForward) {
  MainOptions.workingYear = 2024;
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  Append(FixedAssetsBinding.table,
         {{"NAZ", "Auto"}, {"WPZ", "1000"}, {"DWU", "600"}, {"WUZ", "700"}, {"AWO", "300"}, {"RSO", "25"}, {"RMO", "2"}});
  Append(FixedAssetsBinding.table,
         {{"NAZ", "Biurko"}, {"WPZ", "5000"}, {"DWU", "100"}, {"WUZ", "100"}, {"AWO", "50"}, {"RSO", "10"}, {"RMO", "1"}});
  CloseAll();
  MainOptions.workingYear = 2025;
  ui->answers = {'T'};
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  DbfTable* t = FixedAssetsBinding.table;
  // Last year's AWO is added to DWU: 600 + 300 = 900 and 100 + 50 = 150.
  EXPECT_EQ(Column(t, "DWU"), (std::vector<std::string>{"      900.00", "      150.00"}));
  // WUZ grows by the same amounts, 700 + 300 = 1000 and 100 + 50 = 150, and AWO then starts the
  // year at zero.
  EXPECT_EQ(Column(t, "WUZ"), (std::vector<std::string>{"     1000.00", "      150.00"}));
  EXPECT_EQ(Column(t, "AWO"), (std::vector<std::string>{"        0.00", "        0.00"}));
  // The first asset's WUZ has reached its WPZ of 1000, and its RSO becomes 0. The second stands at
  // 150 of 5000 and keeps its 10.
  EXPECT_EQ(Column(t, "RSO"), (std::vector<std::string>{"        0.00", "       10.00"}));
}

TEST_F(SpecialTest, LumpSumRatesAreRecodedOnce) {
  ASSERT_EQ(OpenServicesTable(0), 0);
  // These records have no RTY yet; the codes are filled in by the next opening, not by the append.
  for (int old : {0, 1, 4, 7, 12}) Append(ServicesBinding.table, {{"RYT", std::to_string(old)}});
  CloseAll();
  ASSERT_EQ(OpenServicesTable(0), 0);
  DbfTable* t = ServicesBinding.table;
  // The old codes 0, 1, 4, 7 and 12 become 1, 3, 8, 4 and 1, and RYS gets the rate that goes with
  // each: old code 1 gives 3 and 8.5, while 0 and 12 both give 1 and 3.0.
  EXPECT_EQ(Column(t, "RTY"), (std::vector<std::string>{" 1", " 3", " 8", " 4", " 1"}));
  EXPECT_EQ(Column(t, "RYS"), (std::vector<std::string>{" 3.0", " 8.5", "15.0", "12.5", " 3.0"}));
  d4go(t, 2);
  // Recoding old code 1 would give 3, so a 6 here shows whether a later opening recodes the table
  // again.
  f4assign_int(d4field(t, "RTY"), 6);
  CloseAll();
  ASSERT_EQ(OpenServicesTable(0), 0);  // the first record is coded: nothing changes
  EXPECT_EQ(Column(ServicesBinding.table, "RTY")[1], " 6");
}

TEST_F(SpecialTest, SalaryComponentKindsFollowTheirCodes) {
  ASSERT_EQ(OpenSalaryComponentTypesTable(0), 0);
  for (const char* code : {"D31 ", "D221", "D100", "P001"}) Append(SalaryComponentTypesBinding.table, {{"KGS", code}});
  CloseAll();
  ASSERT_EQ(OpenSalaryComponentTypesTable(0), 0);
  // The kind is derived on opening from the code: D31 gives 3, D221 gives 2, D100 gives 1, and
  // P001, which does not start with D, gives 0.
  EXPECT_EQ(Column(SalaryComponentTypesBinding.table, "ROD"), (std::vector<std::string>{"3", "2", "1", "0"}));
}

// ---- work tables and export copies ------------------------------------------------------------

TEST_F(SpecialTest, WorkTablesAreCreatedAfresh) {
  ASSERT_EQ(CreateCostCorrectionsTable(), 0);
  Append(CostCorrectionsBinding.table, {{"NRD", "F/1"}});
  CloseAll();
  ASSERT_EQ(CreateCostCorrectionsTable(), 0);
  // The row added before is gone: a second create replaces the table and does not open the old
  // one.
  EXPECT_EQ(d4reccount(CostCorrectionsBinding.table), 0);
  EXPECT_NE(CostCorrectionsBinding.tags[1], nullptr);
  CloseAll();
  EXPECT_TRUE(fs::exists(Firm("Q5KORE.MDX")));

  // The reservation comes first, because the work table is then created in the reserved files.
  ASSERT_EQ(ReserveGoodsWorkFiles(), 0);
  ASSERT_EQ(CreateGoodsWorkTable(), 0);
  EXPECT_NE(GoodsWorkBinding.tags[0], nullptr);
  EXPECT_EQ(GoodsWorkBinding.tags[1], nullptr);  // only the KOD tag is bound
  CloseAll();
  EXPECT_TRUE(fs::exists(Firm("TEMP0000.TMP")));
  EXPECT_TRUE(fs::exists(Firm("TEMP0001.TMP")));
  // Closing leaves both temporary files in place; they are removed by this call, made once nothing
  // has them open.
  DeleteGoodsWorkFiles();
  EXPECT_FALSE(fs::exists(Firm("TEMP0000.TMP")));
  EXPECT_FALSE(fs::exists(Firm("TEMP0001.TMP")));

  for (auto create : {CreateLedgerAccountTotalsTable, CreateVatUeWorkTable, CreateVatUeErrorsTable})
    ASSERT_EQ(create(), 0);
  CloseAll();
  for (const char* f : {"Q5KONTKS.DBF", "UE_TMP.DBF", "UE_ERR.DBF"}) EXPECT_TRUE(fs::exists(Firm(f))) << f;
}

TEST_F(SpecialTest, ExportCopiesAreMadeAndFoundInTheirFolder) {
  fs::create_directory(dir->file("export"));
  std::string folder = dir->file("export");
  // The two blanks in the name are filled with the year. Year 0 takes the working year, so this
  // makes Q5SOEX25.DBF, and the later call with 2025 finds the same file.
  ASSERT_EQ(OpenSalesRecipientsExportTable("Q5SOEX  .DBF", 1, folder.c_str(), 0), 0);
  Append(SalesRecipientsExportBinding.table, {{"SPR", "1"}, {"REK", "42"}});
  CloseAll();
  EXPECT_TRUE(fs::exists(folder + "/Q5SOEX25.DBF"));
  EXPECT_TRUE(fs::exists(folder + "/Q5SOEX25.MDX"));
  ASSERT_EQ(OpenSalesRecipientsExportTable("Q5SOEX  .DBF", 0, folder.c_str(), 2025), 0);
  EXPECT_EQ(SeekSalesRecipientExport(1, 42), 0);
  EXPECT_NE(SeekSalesRecipientExport(2, 42), 0);

  ASSERT_EQ(OpenCashBookExportTable("Q5KASAEX.DBF", 1, folder.c_str()), 0);
  Append(CashBookExportBinding.table, {{"TYZ", "3"}, {"ROK", "2025"}, {"REK", "17"}});
  // Compares the current record, here the one just appended, with type, year and number; a
  // difference in the year alone gives 0.
  EXPECT_EQ(CashBookExportRowMatches(3, 2025, 17), 1);
  EXPECT_EQ(CashBookExportRowMatches(3, 2024, 17), 0);
  // Without the create flag a missing cash-book copy is not made.
  CloseAll();
  fs::remove(folder + "/Q5KASAEX.DBF");
  EXPECT_EQ(OpenCashBookExportTable("Q5KASAEX.DBF", 0, folder.c_str()), -1);
  EXPECT_FALSE(fs::exists(folder + "/Q5KASAEX.DBF"));
  // Work in the export folder must not change the current folder, since later tables are opened
  // relative to it.
  EXPECT_EQ(Cwd(), dir->file("firm"));
}

TEST_F(SpecialTest, TaxpayerTableNeedsItsRecord) {
  // A new firm folder has no taxpayer record yet: told by the result alone,
  // with nothing logged or shown and the engine ready for the next call.
  s->goErrors = 1;
  std::string logBefore = quiltest::ReadFile(ErrLogName());
  EXPECT_EQ(OpenTaxpayerTable(), -1);
  EXPECT_EQ(s->errorCode, 0);
  EXPECT_TRUE(ui->shown.empty());
  EXPECT_EQ(quiltest::ReadFile(ErrLogName()), logBefore);
  // The result is -1, yet the table stays open and bound, so it has to be closed before it is
  // opened by name below.
  EXPECT_EQ(d4reccount(TaxpayerBinding.table), 0);
  CloseAll();
  DbfTable* t = d4open(s, "Q5PAWL.DBF");
  ASSERT_NE(t, nullptr);
  Append(t, {{"NA1", "Firma Handlowa"}, {"NA2", "Jan Nowak"}, {"NIP", "5260250995"}, {"CNS", "T"}});
  CloseAll();
  ASSERT_EQ(OpenTaxpayerTable(), 0);
  EXPECT_EQ(TaxpayerNameChoiceFlag(), 'T');
  CopyFirmTitleData();
  // The strings are compared up to their terminator, so blanks copied along from the fixed-width
  // fields would fail here.
  EXPECT_STREQ(env->firmName1, "Firma Handlowa");
  EXPECT_STREQ(env->firmName2, "Jan Nowak");
  EXPECT_STREQ(env->firmNip, "5260250995");
  // The change is made in the record buffer and not written. The flag is read from there, and a
  // blank counts as 'N'.
  f4assign(d4field(TaxpayerBinding.table, "CNS"), " ");
  EXPECT_EQ(TaxpayerNameChoiceFlag(), 'N');
}

}  // namespace
