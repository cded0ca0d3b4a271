// The VAT registers' work tables, exchange files and communes: each work
// table created empty with its layout and index (read back by dbfread and
// index_dump), created again empty, and never replaced while another
// station has it open; the exchange files with the purchase layouts; the
// communes found whatever the case of their Polish letters.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/work_tables.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/expr/expr.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/ui_hooks.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "platform/clock.h"
#include "tests/common/catalogue_fixture.h"
#include "tests/env/dbf/index_dump.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;

// Tests write through the engine's bindings and then check the closed file with dbfread, a
// separate reader, so a table is closed before DbfFields is called on it.
class WorkTablesTest : public cattest::InstallationTest {
 protected:
  // The first characters of the print table's current NUM.
  static std::string NumText() {
    DbfField* num = BoundField(&RegisterPrintBinding, "NUM");
    // The length is given because f4ptr points into the record buffer, where a field has no
    // terminating zero. NUM is 40 characters wide, so test numbers read this way are four
    // characters long, such as "FV/1".
    return std::string(f4ptr(num), 4);
  }
  std::string Firm(const std::string& name) const { return dir->file("firm") + "/" + name; }
  // The field names of a table as dbfread reads them, "NAME type length.decimals".
  std::vector<std::string> DbfFields(const std::string& file) {
    const std::string script = dir->file("fields.py");
    // Each line of interest starts with '>' so that the parsing below can pass over anything else
    // Python prints, since stderr is merged into the output. Latin-1 decodes any byte, so code
    // page letters cannot stop the reading. The last line counts the rows, without the deleted
    // ones.
    quiltest::WriteFile(script,
                        "import sys, dbfread\n"
                        "t = dbfread.DBF(sys.argv[1], encoding='latin-1')\n"
                        "for f in t.fields:\n"
                        "    print('>%s %s %d.%d' % (f.name, f.type, f.length, f.decimal_count))\n"
                        "print('>rows %d' % len(list(t)))\n");
    std::string out;
    EXPECT_EQ(quiltest::Run("/usr/bin/python3 " + script + " '" + file + "' 2>&1", &out), 0) << out;
    std::vector<std::string> fields;
    std::size_t at = 0;
    // The search resumes at the line's end. If the last line has no newline, end is npos, substr
    // takes the rest and the next find ends the loop.
    while ((at = out.find('>', at)) != std::string::npos) {
      std::size_t end = out.find('\n', at);
      fields.push_back(out.substr(at + 1, end - at - 1));
      at = end;
    }
    return fields;
  }
  static void AppendRow(TableBinding* b, std::initializer_list<std::pair<const char*, const char*>> values) {
    DbfTable* t = b->table;
    // An ASSERT here leaves this helper but not the test that called it, so after a failed append
    // the test runs on and fails at its later checks.
    ASSERT_EQ(d4append_start(t, 0), 0);
    // Blanks the record buffer, so that a field not named in values is empty instead of keeping
    // what the buffer held.
    d4blank(t);
    for (const auto& [name, value] : values) f4assign(BoundField(b, name), value);
    ASSERT_EQ(d4append(t), 0);
  }
};

TEST_F(WorkTablesTest, RegisterPrintTableStartsEmptyEveryTimeWithItsFieldsAndTag) {
  ASSERT_EQ(CreateRegisterPrintTable(), 0) << ui->all();
  // The rows go in against the expected order. fv/2 comes first but has the later date; fa/9 and
  // FV/1 share a date, so the number decides. Without UPPER, "fa/9" would sort after "FV/1",
  // because lower-case letters have higher codes.
  AppendRow(&RegisterPrintBinding, {{"NUM", "fv/2"}, {"DAW", "20250316"}});
  AppendRow(&RegisterPrintBinding, {{"NUM", "FV/1"}, {"DAW", "20250315"}});
  AppendRow(&RegisterPrintBinding, {{"NUM", "fa/9"}, {"DAW", "20250315"}});
  ASSERT_EQ(d4flush(RegisterPrintBinding.table), 0);
  // The tag is selected: issue date, then the number in upper case.
  std::vector<std::string> order;
  for (int rc = d4top(RegisterPrintBinding.table); rc == 0; rc = d4skip(RegisterPrintBinding.table, 1))
    order.push_back(NumText());
  EXPECT_EQ(order, (std::vector<std::string>{"fa/9", "FV/1", "fv/2"}));
  d4close(RegisterPrintBinding.table);
  // Closing the table must also clear the binding, which would otherwise point at a closed table.
  EXPECT_EQ(RegisterPrintBinding.table, nullptr);

  if (dbftest::HaveIndexDump()) {
    std::vector<dbftest::DumpEntry> keys = dbftest::IndexDump(Firm("Q5ESPP25.MDX"), "--tag 1", 48);
    ASSERT_EQ(keys.size(), 3u);
    // A key is 48 characters: 8 of the date and 40 of NUM, so the 12 characters written here are
    // padded with 36 spaces. The number beside it is the record number, which runs 3, 2, 1 as the
    // rows were entered in reverse.
    EXPECT_EQ(keys[0], (dbftest::DumpEntry{"20250315FA/9" + std::string(36, ' '), 3}));
    EXPECT_EQ(keys[1], (dbftest::DumpEntry{"20250315FV/1" + std::string(36, ' '), 2}));
    EXPECT_EQ(keys[2], (dbftest::DumpEntry{"20250316FV/2" + std::string(36, ' '), 1}));
  } else {
    // A missing tool fails the test instead of skipping it, so the index check cannot drop out
    // unnoticed.
    ADD_FAILURE() << "index_dump (libdbd-xbase-perl) is needed";
  }
  // The tag's expression as the index file keeps it.
  EXPECT_NE(quiltest::ReadFile(Firm("Q5ESPP25.MDX")).find("DTOS(DAW)+UPPER(NUM)"), std::string::npos);
  std::vector<std::string> fields = DbfFields(Firm("Q5ESPP25.DBF"));
  // 79 fields and the closing "rows" line. Positions count from 0, so fields[78] below is the
  // table's last field.
  ASSERT_EQ(fields.size(), 80u);
  EXPECT_EQ(fields.back(), "rows 3");
  const std::vector<std::string> head = {"LPO C 5.0", "NUM C 40.0", "DAW D 8.0", "DAS D 8.0", "DAV D 8.0",
                                         "NA1 C 70.0", "NA2 C 70.0", "AD1 C 32.0", "AD2 C 64.0", "NIP C 20.0",
                                         "BRU N 12.2"};
  EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 11), head);
  EXPECT_EQ(fields[37], "LPK N 5.0");
  EXPECT_EQ(fields[50], "US1 C 40.0");
  EXPECT_EQ(fields[55], "US6 C 40.0");
  EXPECT_EQ(fields[69], "PRO C 17.0");
  EXPECT_EQ(fields[70], "GTU C 17.0");
  EXPECT_EQ(fields[73], "OZN C 22.0");
  EXPECT_EQ(fields[78], "MAN N 12.2");

  // A second run starts from an empty table, without a question, also
  // when the run before it left its table open.
  ASSERT_EQ(CreateRegisterPrintTable(), 0) << ui->all();
  EXPECT_EQ(d4reccount(RegisterPrintBinding.table), 0);
  // Gives the table a row and leaves it open, so that the zero count after the next creation shows
  // the row was really dropped.
  AppendRow(&RegisterPrintBinding, {{"NUM", "FV/5"}, {"DAW", "20250317"}});
  ASSERT_EQ(CreateRegisterPrintTable(), 0) << ui->all();
  EXPECT_EQ(d4reccount(RegisterPrintBinding.table), 0);
  d4close(RegisterPrintBinding.table);
  EXPECT_EQ(DbfFields(Firm("Q5ESPP25.DBF")).back(), "rows 0");
  EXPECT_EQ(ui->all(), "");
}

TEST_F(WorkTablesTest, EveryWorkTableHasItsLayoutIndexAndBinding) {
  // fields is the number of fields in the file, bound the number of leading ones the binding
  // points to, and tags the index expressions in order. An empty tags list means that no MDX file
  // may exist.
  struct Case {
    const char* what;
    int (*create)();
    TableBinding* binding;
    const char* file;
    int fields;
    int bound;
    std::vector<const char*> tags;
  };
  const Case cases[] = {
      {"purchase sheet", CreatePurchaseSheetTable, &PurchaseSheetBinding, "Q5EZAP25", 48, 48, {}},
      {"margin sheet", CreateMarginWorkTable, &MarginWorkBinding, "Q5ESMA25", 8, 8, {}},
      {"register print", CreateRegisterPrintTable, &RegisterPrintBinding, "Q5ESPP25", 79, 79,
       {"DTOS(DAW)+UPPER(NUM)"}},
      {"register sheet", CreateRegisterSheetTable, &RegisterSheetBinding, "Q5ESZT25", 46, 46,
       {"DTOS(DAV)+UPPER(NUM)"}},
      {"account structure", CreateAccountStructureTable, &AccountStructureBinding, "Q5KONTE", 7, 7,
       {"NUM", "STR(REC,5,0)"}},
      {"account structure sums", CreateAccountStructureSumTable, &AccountStructureSumBinding, "Q5KONTES", 7, 6, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.create(), 0) << ui->all();
    DbfTable* t = c.binding->table;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(d4num_fields(t), c.fields);
    // Bound fields must come first without a gap. For the account structure sums, fields 0 to 5
    // are set and field 6 is null.
    for (int i = 0; i < c.fields; ++i) EXPECT_EQ(c.binding->fields[i] != nullptr, i < c.bound) << i;
    for (std::size_t i = 0; i < c.tags.size(); ++i) {
      ASSERT_NE(c.binding->tags[i], nullptr);
      EXPECT_STREQ(c.binding->tags[i]->expr->source, c.tags[i]);
    }
    // The entry after the last tag must be null; for a table without an index that is entry 0.
    EXPECT_EQ(c.binding->tags[c.tags.size()], nullptr);
    // The selected tag is checked for single-tag tables; for the account structure, with two, the
    // selection is left open.
    if (c.tags.size() == 1) {
      EXPECT_EQ(d4tag_selected(t), c.binding->tags[0]);
    }
    d4close(t);
    EXPECT_EQ(fs::exists(Firm(std::string(c.file) + ".MDX")), !c.tags.empty());
    // One more than the field count, for the "rows" line: a table of 7 fields gives 8.
    EXPECT_EQ(static_cast<int>(DbfFields(Firm(std::string(c.file) + ".DBF")).size()), c.fields + 1);
  }
  // The working year names the yearly ones.
  MainOptions.workingYear = 2024;
  // The year is taken when the table is created: the same call made Q5ESMA25 in the loop above and
  // makes Q5ESMA24 now.
  ASSERT_EQ(CreateMarginWorkTable(), 0);
  d4close(MarginWorkBinding.table);
  EXPECT_TRUE(fs::exists(Firm("Q5ESMA24.DBF")));
}

TEST_F(WorkTablesTest, ExchangeFilesHaveThePurchaseLayouts) {
  fs::create_directory(dir->file("out"));
  const std::string out = dir->file("out");
  // Puts the firm's own purchase files on disk, empty, as the pattern the exchange files are
  // compared with below.
  ASSERT_EQ(OpenPurchasesTable(0, 0), 0);
  ASSERT_EQ(OpenPurchaseItemsTable(0, 0), 0);
  CloseAll();
  // With 1 the file is created and the year passed is ignored: 2019 goes in, yet the names checked
  // below end in 25. With 0, further down, the year chooses the file.
  ASSERT_EQ(OpenPurchaseDocsExchange(1, out.c_str(), 2019), 0) << ui->all();
  ASSERT_EQ(OpenPurchaseItemsExchange(1, out.c_str(), 2019), 0) << ui->all();
  EXPECT_NE(BoundField(&PurchaseDocsExchangeBinding, "REC"), nullptr);
  EXPECT_NE(BoundField(&PurchaseItemsExchangeBinding, "REK"), nullptr);
  AppendRow(&PurchaseDocsExchangeBinding, {{"NRV", "FV 1/2025"}, {"REC", "7"}});
  CloseAll();
  // The working year's files, with exactly the purchase layouts.
  EXPECT_TRUE(fs::exists(out + "/Q5ZAEX25.DBF"));
  EXPECT_TRUE(fs::exists(out + "/Q5EZEX25.DBF"));
  EXPECT_FALSE(fs::exists(out + "/Q5ZAEX25.MDX"));
  std::vector<std::string> documents = DbfFields(Firm("Q5ZAKU25.DBF"));
  std::vector<std::string> exchange = DbfFields(out + "/Q5ZAEX25.DBF");
  ASSERT_EQ(documents.size(), 65u);
  // The firm's table is empty and the exchange file has one row, so the count line is evened out
  // and the rest must match exactly. The items files are both empty and need no such step.
  documents.back() = "rows 1";
  EXPECT_EQ(exchange, documents);
  std::vector<std::string> items = DbfFields(Firm("Q5ZAKE25.DBF"));
  ASSERT_EQ(items.size(), 57u);
  EXPECT_EQ(DbfFields(out + "/Q5EZEX25.DBF"), items);

  // Read back with the year given; a year without a file fails.
  ASSERT_EQ(OpenPurchaseDocsExchange(0, out.c_str(), 2025), 0) << ui->all();
  ASSERT_EQ(d4go(PurchaseDocsExchangeBinding.table, 1), 0);
  EXPECT_EQ(f4long(BoundField(&PurchaseDocsExchangeBinding, "REC")), 7);
  CloseAll();
  EXPECT_EQ(ui->all(), "");
  EXPECT_EQ(OpenPurchaseDocsExchange(0, out.c_str(), 2024), -1);
  EXPECT_EQ(PurchaseDocsExchangeBinding.table, nullptr);
  EXPECT_NE(ui->all(), "");  // the engine said why
  // The engine's error code stays set until cleared and makes later calls fail at once, so it is
  // reset to let the next open fail for its own reason.
  s->errorCode = 0;
  EXPECT_EQ(OpenPurchaseItemsExchange(0, out.c_str(), 2024), -1);
  s->errorCode = 0;
}

TEST_F(WorkTablesTest, CommunesAreFoundWhateverTheCaseOfTheirLetters) {
  ASSERT_EQ(OpenCommunesTable(0), 0) << ui->all();
  EXPECT_TRUE(fs::exists(dir->file("common") + "/Q5GMINY.DBF"));
  // The communes table lies in the common directory, but opening it must leave the firm's
  // directory current.
  EXPECT_EQ(Cwd(), dir->file("firm"));
  for (const char* name : {"ŁÓDŹ", "Kraków", "Gmina o nazwie dłuższej niż czterdzieści znaków"})
    AppendRow(&CommunesBinding, {{"NAZ", Utf8ToCodePage(name).c_str()}});
  struct Case {
    const char* typed;
    bool found;
  };
  // Case and trailing spaces do not matter, but missing Polish marks ("LODZ") and a mere beginning
  // ("Krak") do not match. The long name differs from the stored one only after its 40th
  // character, so it is still found.
  const Case cases[] = {{"łódź", true},   {"ŁÓDŹ", true},    {"Łódź", true}, {"LODZ", false},
                        {"KRAKÓW", true}, {"kraków ", true}, {"Krak", false},
                        {"gmina o nazwie dłuższej niż czterdzieści innych", true}};
  for (const Case& c : cases) {
    std::string typed = Utf8ToCodePage(c.typed);
    EXPECT_EQ(SeekCommune(typed.c_str()) == 0, c.found) << c.typed;
  }
  EXPECT_EQ(d4tag_selected(CommunesBinding.table), CommunesBinding.tags[0]);
}

// ---- two stations ----------------------------------------------------------------------

std::string g_top;
bool WaitForFile(const std::string& path) {
  // 1200 tries 25 ms apart, so about 30 seconds before giving up.
  for (int i = 0; i < 1200; ++i) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}
std::string g_waitTexts;
int g_keyAnswer = 0;
// Keeps the text of each wait window opened, so the result shows how many there were, and creates
// B.waiting, the sign RunOther waits for. The hooks capture nothing, so they work through the
// globals.
void RecordWait(const char* text) {
  g_waitTexts += quiltest::Utf8(text) + "\n";
  std::ofstream(g_top + "/B.waiting") << "1";
}

// The other station: creates the register print table while the first one
// holds it; waits (key 0) or gives up (Esc) as QUIL_WORK_ANSWER says.
TEST_F(WorkTablesTest, DISABLED_OtherStation) {
  // Runs in a process of its own, started by RunOther, which sets both variables. The DISABLED_
  // prefix keeps it out of an ordinary run, where it would fail for lack of them.
  const char* top = std::getenv("QUIL_WORK_TOP");
  const char* answer = std::getenv("QUIL_WORK_ANSWER");
  ASSERT_TRUE(top && answer);
  g_top = top;
  // Leaves this process's own fixture directory for the first station's firm directory, so that
  // both processes create the same file.
  SplitPathInto((g_top + "/firm/").c_str(), &env->dataDir);
  ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
  g_keyAnswer = std::atoi(answer);
  UiHooks* hooks = EnvUiHooks();
  hooks->lockWaitOpen = RecordWait;
  hooks->lockWaitKey = [] { return g_keyAnswer; };
  hooks->lockWaitClose = [] {};
  hooks->idleWait = nullptr;
  // The wait lasts until another process closes the table, so it has to pass in real time.
  platform::SetVirtualClock(false);
  int rc = CreateRegisterPrintTable();
  long rows = rc == 0 ? d4reccount(RegisterPrintBinding.table) : -1;
  if (rc == 0) d4close(RegisterPrintBinding.table);
  // B.result is also the sign that this station is done: RunOther reads it once it appears, so it
  // is written last, after the table is closed. A failed creation gives "-1 -1".
  quiltest::WriteFileWhole(g_top + "/B.result",
                           std::to_string(rc) + " " + std::to_string(rows) + "\n" + g_waitTexts + ui->all() + "\n");
}

class WorkTablesStations : public WorkTablesTest {
 protected:
  // Holds the print table with a row, starts the other station, and waits
  // for it to wait; then the row is checked and the table closed.
  std::string RunOther(int answer) {
    const std::string top = dir->path();
    g_top = top;
    // A marker left from before would end the waits below at once.
    fs::remove(top + "/B.waiting");
    fs::remove(top + "/B.result");
    EXPECT_EQ(CreateRegisterPrintTable(), 0) << ui->all();
    AppendRow(&RegisterPrintBinding, {{"NUM", "FV/1"}, {"DAW", "20250315"}});
    EXPECT_EQ(d4flush(RegisterPrintBinding.table), 0);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // The trailing & returns control while the other station still runs, so the 0 tells only that
    // it was launched. What it prints goes to B.out, shown if a wait times out.
    EXPECT_EQ(quiltest::Run("QUIL_WORK_TOP=" + top + " QUIL_WORK_ANSWER=" + std::to_string(answer) + " " + self +
                            " --gtest_also_run_disabled_tests --gtest_filter=WorkTablesTest.DISABLED_OtherStation > " +
                            top + "/B.out 2>&1 &"),
              0);
    EXPECT_TRUE(WaitForFile(top + "/B.waiting")) << quiltest::ReadFile(top + "/B.out");
    if (answer == 0) {
      // Still this station's table and row while the other one waits.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      // A result at this point would mean that the other station got past the open table.
      EXPECT_FALSE(fs::exists(top + "/B.result"));
    }
    EXPECT_EQ(d4go(RegisterPrintBinding.table, 1), 0);
    EXPECT_EQ(NumText(), "FV/1");
    EXPECT_EQ(d4reccount(RegisterPrintBinding.table), 1);
    // A station that gives up must finish while the table is still open here; one that waits can
    // finish only after the close below.
    if (answer != 0) {
      EXPECT_TRUE(WaitForFile(top + "/B.result")) << quiltest::ReadFile(top + "/B.out");
    }
    d4close(RegisterPrintBinding.table);
    EXPECT_TRUE(WaitForFile(top + "/B.result")) << quiltest::ReadFile(top + "/B.out");
    return quiltest::ReadFile(top + "/B.result");
  }
};

TEST_F(WorkTablesStations, SecondStationWaitsWhileTheTableIsOpenElsewhere) {
  std::string result = RunOther(0);
  // Return code 0 and 0 rows, then the wait text once, so a single window was opened. The empty
  // line at the end stands for no other message.
  EXPECT_EQ(result, "0 0\nOczekiwanie na dostęp do danych.\n\n") << quiltest::ReadFile(dir->file("B.out"));
  // The other station's run left an empty table.
  EXPECT_EQ(DbfFields(Firm("Q5ESPP25.DBF")).back(), "rows 0");
}

TEST_F(WorkTablesStations, SecondStationThatGivesUpIsToldAndLeavesTheTable) {
  std::string result = RunOther(27);
  // The creation failed, so there is no row count; after the wait text comes message 20601, shown
  // to the user who pressed Esc (27).
  EXPECT_EQ(result, "-1 -1\nOczekiwanie na dostęp do danych.\n?20601\n\n") << quiltest::ReadFile(dir->file("B.out"));
  std::vector<std::string> fields = DbfFields(Firm("Q5ESPP25.DBF"));
  EXPECT_EQ(fields.back(), "rows 1");
}

}  // namespace
