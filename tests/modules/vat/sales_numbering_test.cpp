// The number of a sales document: proposals over a fixture of stored
// numbers, the prefix taken over in upper case and right-aligned, a taken
// number refused in the window, the question of the proper number, and two
// stations accepting a number at once, each in a process of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/fields.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/io/folders.h"
#include "env/program/ui_hooks.h"
#include "env/screen/screen.h"
#include "main/main_program.h"
#include "modules/vat/numbering/sales_numbering.h"
#include "tests/modules/vat/vat_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class SalesNumbering : public vattest::VatScreen {
 protected:
  void SetUp() override {
    VatScreen::SetUp();
    RegisterOptions.autoNumberSales = 'N';
    RegisterOptions.proposeSalesNumber = 'N';
    std::snprintf(RegisterOptions.numbering[kNumberingFV].prefix, 5, "FV  ");
    std::snprintf(RegisterOptions.numbering[kNumberingFV].suffix, 10, "         ");
    SalesEntry = SalesEntryState{};
    SalesEntry.kind = 1;
    SalesEntry.registerKind = 1;
  }
  void TearDown() override {
    d4close_all(s);
    SalesBinding.table = nullptr;
    VatScreen::TearDown();
  }
  // Opens the basic register's sales table of 2025 in the firm folder.
  void OpenSales() { ASSERT_EQ(OpenSalesTable(0, 0, 1), 0) << ui->all(); }
  // Appends a document with its kind and number.
  static void AddDocument(int kind, const char* prefix, long number, const char* suffix, const char* osm = "") {
    DbfTable* t = SalesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_int(BoundField(&SalesBinding, "TYV"), kind);
    f4assign(BoundField(&SalesBinding, "PRE"), prefix);
    f4assign_long(BoundField(&SalesBinding, "NRV"), number);
    f4assign(BoundField(&SalesBinding, "POS"), suffix);
    f4assign(BoundField(&SalesBinding, "OSM"), osm);
    f4assign_long(BoundField(&SalesBinding, "REC"), d4reccount(t) + 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // FV 1, 2 and 7 with the prefix "FV", FV 3 with the suffix "A", and
  // documents of other kinds and prefixes around them.
  void AddFixture() {
    OpenSales();
    AddDocument(1, "  FV", 1, "");
    AddDocument(1, "  FV", 7, "");
    AddDocument(1, "  FV", 3, "A");
    AddDocument(1, "  FV", 2, "");
    AddDocument(2, "  FV", 40, "");
    AddDocument(1, "  FW", 90, "");
    AddDocument(11, "  FV", 99, "");
  }
  // The entry's number as "prefix|number|suffix".
  static std::string EntryNumber() {
    return std::string(SalesEntry.number.prefix) + "|" + std::to_string(SalesEntry.number.number) + "|" +
           SalesEntry.number.suffix;
  }
};

TEST_F(SalesNumbering, ProposalIsTheHighestOfTheKindPrefixAndSuffixPlusOne) {
  AddFixture();
  struct Case {
    int kind;
    const char* prefix;
    const char* suffix;
    int expected;
  };
  const Case cases[] = {
      {1, "  FV", "", 8},       // 1, 2, 7: gaps are not filled
      {1, "  FV", "A", 4},      // 3 with the suffix
      {1, "  FW", "", 91},
      {1, "  FX", "", 1},       // none with this prefix
      {2, "  FV", "", 41},
      {3, "  FV", "", 1},       // none of this kind
      {11, "  FV", "", 100},    // the last kind of the table
      {1, "  FV", "B", 1},
  };
  DbfTag* before = SalesBinding.tags[1];
  d4tag_select(SalesBinding.table, before);
  for (const Case& c : cases) {
    SalesEntry.kind = c.kind;
    MakeDocumentNumber(&SalesEntry.number, c.prefix, 0, c.suffix);
    ASSERT_EQ(ProposeNextSalesNumber(0), 0);
    EXPECT_EQ(SalesEntry.number.number, c.expected) << c.kind << " '" << c.prefix << "' '" << c.suffix << "'";
    EXPECT_EQ(d4tag_selected(SalesBinding.table), before);  // the tag is put back
  }
  // Free or taken; a taken number is said with its formatted number.
  SalesEntry.kind = 1;
  MakeDocumentNumber(&SalesEntry.number, "  FV", 7, "");
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(CheckSalesNumberFree(), 1);
  MakeDocumentNumber(&SalesEntry.number, "  FV", 3, "");
  EXPECT_EQ(CheckSalesNumberFree(), 0);
  MakeDocumentNumber(&SalesEntry.number, "  FV", 3, "A");
  EXPECT_EQ(CheckSalesNumberFree(), 1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Podany numer już istnieje!")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "FV/7")) << Snapshots()[0];
  EXPECT_EQ(d4tag_selected(SalesBinding.table), before);
}

TEST_F(SalesNumbering, RightAlignmentOfAPrefix) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  const Case cases[] = {{"FV  ", 4, "  FV"}, {"FV", 4, "  FV"}, {"ABCD", 4, "ABCD"}, {"    ", 4, "    "},
                        {"A B ", 4, " A B"}, {"", 4, "    "},   {"X        ", 9, "        X"}};
  for (const Case& c : cases) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "%s", c.text);
    RightAlignInField(text, c.width);
    EXPECT_STREQ(text, c.expected) << "'" << c.text << "'";
  }
}

// In the window: the proposal shown, "fv" taken over as "  FV", the taken
// number 7 refused, another one accepted under the table's lock; the number
// stored into a document reads back through dbfread.
TEST_F(SalesNumbering, WindowTakesThePrefixInUpperCaseAndRefusesATakenNumber) {
  AddFixture();
  Snap();
  Type("fv");
  Key(kKeyEnter);  // the prefix: the proposal again
  Type("7");
  Key(kKeyEnter);  // taken
  Snap();
  Key(kKeyEsc);    // the box; the cursor stays in the number
  Type("9");
  Key(kKeyF2);
  ASSERT_EQ(AskDocumentNumberDate(1, 0, 0), 0) << ui->all();
  platform::HeadlessClearScript();
  EXPECT_EQ(EntryNumber(), "  FV|9|         ");
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Podaj numer dokumentu:")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "    8")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Podany numer już istnieje!")) << Snapshots()[1];
  // Accepted under the lock of the whole table.
  DbfTable* t = SalesBinding.table;
  EXPECT_EQ(d4lock_test_file(t), 1);
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign_int(BoundField(&SalesBinding, "TYV"), 1);
  StoreDocumentNumber(BoundField(&SalesBinding, "PRE"), BoundField(&SalesBinding, "NRV"),
                      BoundField(&SalesBinding, "POS"), &SalesEntry.number);
  ASSERT_EQ(d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);
  ASSERT_EQ(d4unlock(t), 0);
  d4close_all(s);
  std::vector<std::string> rows = DbfRows(data + "/Q5SPRZ25.DBF", "TYV,PRE,NRV", "encoding='latin-1'");
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.back(), "1|  FV|9");
}

// The proper number asked for after the suffix, and taken with T; with
// automatic numbering no window at all.
TEST_F(SalesNumbering, SuffixAsksForTheProperNumberAndAutomaticNumberingAsksNothing) {
  AddFixture();
  RegisterOptions.proposeSalesNumber = 'T';
  Key(kKeyEnter);  // the prefix as proposed
  Key(kKeyEnter);  // the number 8
  Type("a");
  Key(kKeyEnter);  // the suffix: FV/4/A is proper
  Snap();
  Key('T');
  ASSERT_EQ(AskDocumentNumberDate(1, 0, 0), 0) << ui->all();
  platform::HeadlessClearScript();
  EXPECT_EQ(EntryNumber(), "  FV|4|A        ");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Ten dokument powinien mieć numer:")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "FV/4/A")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Czy skorygować numer?")) << Snapshots()[0];
  d4unlock(SalesBinding.table);

  RegisterOptions.autoNumberSales = 'T';
  SalesEntry.number.number = 55;
  EXPECT_EQ(AskDocumentNumberDate(1, 0, 0), 0);
  EXPECT_EQ(EntryNumber(), "  FV|0|         ");  // the set's prefix, numbered elsewhere
  EXPECT_TRUE(Snapshots().size() == 1u);
  // Esc gives the window up.
  RegisterOptions.autoNumberSales = 'N';
  Key(kKeyEsc);
  EXPECT_EQ(AskDocumentNumberDate(1, 0, 0), -1);
}

// The issue date asked with the number: one outside the working year is
// warned about and accepted, an empty one refused.
TEST_F(SalesNumbering, IssueDateOutsideTheWorkingYearIsWarnedAbout) {
  AddFixture();
  std::memcpy(SalesEntry.issueDate, "20250310", 9);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Snap();
  Type("150324");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(AskDocumentNumberDate(1, 0, 1), 0) << ui->all();
  platform::HeadlessClearScript();
  EXPECT_STREQ(SalesEntry.issueDate, "20240315");
  EXPECT_EQ(SalesEntry.number.number, 8);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Podaj datę wystawienia:")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "10-03/25")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Rok różny od rozrachunkowego!")) << Snapshots()[1];
  d4unlock(SalesBinding.table);
}

TEST_F(SalesNumbering, FreeTextNumberOfAnotherDocumentIsAskedAbout) {
  OpenSales();
  AddDocument(1, "", 0, "", "ZAM/2025/01");
  AddDocument(1, "", 0, "", "ZAM/2025/02");
  // The edited document itself (record 2) is no duplicate.
  Type("zam/2025/02");
  Key(kKeyF2);
  EXPECT_EQ(AskDocumentNumberDate(0, 2, 0), 0) << ui->all();
  EXPECT_EQ(SalesEntry.freeNumberMark, 'N');
  // Another document's number: asked; 'T' refuses it, then another one.
  Type("zam/2025/01");
  Key(kKeyF2);
  Snap();
  Key('T');
  Key(kKeyHome);
  Type("ZAM/2025/03");
  Key(kKeyF2);
  EXPECT_EQ(AskDocumentNumberDate(0, 0, 0), 0) << ui->all();
  platform::HeadlessClearScript();
  EXPECT_EQ(Trim(SalesEntry.freeNumber), "ZAM/2025/03");
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Wprowadzony numer: zam/2025/01 już istnieje !")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Czy nowy numer dokumentu ?")) << Snapshots()[0];
  // A blank number gives nothing.
  SalesEntry = SalesEntryState{};
  SalesEntry.kind = 1;
  Key(kKeyF2);
  EXPECT_EQ(AskDocumentNumberDate(0, 0, 0), -1);
}

// ---- two stations ------------------------------------------------------------------------

std::string g_top;
void WriteMark(const std::string& name, const std::string& text) {
  std::ofstream(g_top + "/" + name) << text;
}
bool WaitForMark(const std::string& name) {
  for (int i = 0; i < 1200; ++i) {
    if (fs::exists(g_top + "/" + name)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

void (*g_shownWait)(const char*) = nullptr;
std::string g_waitTexts;
void RecordWait(const char* text) {
  g_waitTexts += quiltest::Utf8(text) + "\n";
  WriteMark("B.waiting", "1");
  if (g_shownWait) g_shownWait(text);
}

class SalesNumberingStations : public SalesNumbering {
 protected:
  void WorkIn(const std::string& top) {
    g_top = top;
    SplitPathInto((top + "/firm/").c_str(), &env->dataDir);
    ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
    StartProgramEngine(s);
    // The stations wait for each other in real time.
    platform::SetVirtualClock(false);
    OpenSales();
  }
};

// The second station: accepts the proposed number 8 while the first one
// holds the table for its own accepted 8, waits, is told the number is
// taken and accepts the next one.
TEST_F(SalesNumberingStations, DISABLED_SecondStation) {
  const char* top = std::getenv("QUIL_NUMBERING_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  s->lockAttempts = 1;  // the wait window after one second of attempts
  UiHooks* hooks = EnvUiHooks();
  g_shownWait = hooks->lockWaitOpen;
  hooks->lockWaitOpen = RecordWait;
  hooks->lockWaitKey = [] { return 0; };  // waits as long as it takes
  Key(kKeyF2);      // the proposal 8, free before the lock
  Snap();           // under the lock: taken
  Key(kKeyEnter);
  Key(kKeyEnter);   // the prefix again: the next proposal
  Key(kKeyF2);
  int rc = AskDocumentNumberDate(1, 0, 0);
  platform::HeadlessClearScript();
  std::ofstream out(g_top + "/B.result");
  out << rc << "\n" << SalesEntry.number.number << "\n" << g_waitTexts << "----\n";
  for (const std::string& shot : Snapshots()) out << shot << "\n----\n";
  out.close();
  d4unlock(SalesBinding.table);
  WriteMark("B.done", "1");
}

TEST_F(SalesNumberingStations, SecondStationWaitsForTheAcceptedNumberAndFindsItTaken) {
  const std::string top = fs::path(data).parent_path().string();
  AddFixture();
  d4close_all(s);
  WorkIn(top);
  // This station accepts the proposal 8 and holds the table.
  Key(kKeyF2);
  ASSERT_EQ(AskDocumentNumberDate(1, 0, 0), 0) << ui->all();
  platform::HeadlessClearScript();
  ASSERT_EQ(SalesEntry.number.number, 8);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  ASSERT_EQ(quiltest::Run("QUIL_NUMBERING_TOP=" + top + " " + self +
                          " --gtest_also_run_disabled_tests --gtest_filter=SalesNumberingStations.DISABLED_SecondStation"
                          " > " + top + "/B.out 2>&1 &"),
            0);
  // While the other one waits for the table, this one adds its document.
  bool waiting = WaitForMark("B.waiting");
  EXPECT_TRUE(waiting) << quiltest::ReadFile(top + "/B.out");
  DbfTable* t = SalesBinding.table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign_int(BoundField(&SalesBinding, "TYV"), 1);
  StoreDocumentNumber(BoundField(&SalesBinding, "PRE"), BoundField(&SalesBinding, "NRV"),
                      BoundField(&SalesBinding, "POS"), &SalesEntry.number);
  ASSERT_EQ(d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);
  ASSERT_EQ(d4unlock(t), 0);
  ASSERT_TRUE(WaitForMark("B.done")) << quiltest::ReadFile(top + "/B.out");
  std::vector<std::string> parts;
  std::string result = quiltest::ReadFile(top + "/B.result"), piece;
  for (std::size_t at = 0; at < result.size();) {
    std::size_t end = result.find("\n----\n", at);
    if (end == std::string::npos) end = result.size();
    parts.push_back(result.substr(at, end - at));
    at = end + 6;
  }
  ASSERT_GE(parts.size(), 2u) << result << quiltest::ReadFile(top + "/B.out");
  EXPECT_EQ(parts[0], "0\n9\nOczekiwanie na dostęp do danych.") << quiltest::ReadFile(top + "/B.out");
  EXPECT_TRUE(maintest::Shows(parts[1], "Podany numer już istnieje!")) << parts[1];
  EXPECT_TRUE(maintest::Shows(parts[1], "FV/8")) << parts[1];
  d4close_all(s);
  std::vector<std::string> rows = DbfRows(data + "/Q5SPRZ25.DBF", "TYV,PRE,NRV", "encoding='latin-1'");
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.back(), "1|  FV|8");
}

}  // namespace
