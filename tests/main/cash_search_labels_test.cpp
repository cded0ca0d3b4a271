// The browse search dialog over the cash book, the address labels of the
// contractors and the procedure and GTU mark windows on the headless
// screen.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/cards/contractors.h"
#include "common/cards/labels.h"
#include "common/cards/marks.h"
#include "common/lists/browse_search.h"
#include "env/print/printer.h"
#include "env/print/render/raster.h"
#include "env/program/errlog.h"
#include "tests/env/print/print_fixture.h"
#include "tests/main/cash_fixture.h"

namespace QUIL_FILE_SCOPE {

using cashtest::CashTest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

// The program's own folder, where the run's error log lies.
const std::string g_startDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();

// ---- the search dialog ---------------------------------------------------------------------

class SearchTest : public CashTest {
 protected:
  // The names are chosen so that "nowak" occurs in the first two rows and "kowal" only in the
  // third, and the dates leave a gap between 10 and 25 March for the index search. The table is
  // left on record 1 before a test starts.
  void SetUp() override {
    CashTest::SetUp();
    AddRow("20250310", "ADAM NOWAK");
    AddRow("20250325", "EWA NOWAKOWSKA");
    AddRow("20250328", "JAN KOWALSKI");
    ASSERT_EQ(d4go(CashBookBinding.table, 1), 0);
  }
  // Opens the cash book on first use. The last argument of AddCashRow comes from the record count,
  // so the three rows of SetUp get 1, 2 and 3. The name is assigned afterwards to the record that
  // is still current, so it needs a write of its own; the flush follows so that the row does not
  // stay in a buffer.
  void AddRow(const char* date, const char* name) {
    if (!CashBookBinding.table) ASSERT_EQ(OpenCashBookTable(0), 0);
    AddCashRow(kCashReceipt, 10, date, 0, 0, d4reccount(CashBookBinding.table) + 1);
    f4assign(BoundField(&CashBookBinding, "NA1"), name);
    ASSERT_EQ(d4write(CashBookBinding.table, d4recno(CashBookBinding.table)), 0);
    ASSERT_EQ(d4flush(CashBookBinding.table), 0);
  }
  // Runs the browse on the keys and snapshots queued beforehand, so a test must queue its whole
  // script, down to the last Esc, before calling this. Whatever is left of the script is dropped,
  // so that it can't reach a later window.
  void RunBook() {
    EXPECT_EQ(CashBookBrowse(nullptr, 0, 0), 0) << AllShots();
    platform::HeadlessClearScript();
  }
  // The name the record panel shows in a snapshot.
  static std::string PanelName(const std::string& shot) {
    // The offset is in bytes, because the box character takes three of them in UTF-8. The 14 bytes
    // taken include padding: "JAN KOWALSKI" comes back with two trailing spaces, while "EWA
    // NOWAKOWSKA" fills them exactly. A shot without the panel gives "?".
    std::size_t at = shot.find("║ nazwa  ");
    return at == std::string::npos ? "?" : shot.substr(at + std::strlen("║ nazwa  "), 14);
  }
  // The error log's lines (the log of the run, and any under the test's
  // folder).
  std::string Log() {
    std::string all = quiltest::ReadFile(g_startDir + "/" + ErrLogName());
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->path()))
      if (e.path().extension() == ".Log") all += quiltest::ReadFile(e.path().string());
    return all;
  }
};

// The script relies on the dialog reopening on the page last used: the second 's' is followed by
// no PgDn, yet "nowak" is typed into the name page again. Home goes back to the first row, so both
// matching names lie ahead; two Downs then run past EWA NOWAKOWSKA, and the browse has to stay on
// her row and not move on to JAN KOWALSKI.
TEST_F(SearchTest, PatternFindsTheLettersMidTextAndStopsPastTheLastMatch) {
  // "nazwa" is the fifth page.
  Key('s');
  for (int i = 0; i < 4; ++i) Key(kKeyPgDn);
  Snap();                       // 0: the page and its counter
  Type("kowal");
  Key(kKeyEnter);
  Snap();                       // 1: the hit
  Key(kKeyEnter);
  Snap();                       // 2: the dialog closed on it
  Key(kKeyHome);
  Key('s');
  Type("nowak");
  Key(kKeyEnter);
  Key(kKeyDown);
  Key(kKeyDown);
  Snap();                       // 3: past the last match
  Key(kKeyEnter);
  Key(kKeyEsc);
  Snap();                       // 4: back on the last match
  Key(kKeyEsc);
  RunBook();
  ASSERT_GE(Snapshots().size(), 5u) << AllShots();
  EXPECT_NE(Snapshots()[0].find("nazwa............ "), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[0].find("(wzorzec)   5/6"), std::string::npos) << Snapshots()[0];
  EXPECT_EQ(PanelName(Snapshots()[1]), "JAN KOWALSKI  ") << Snapshots()[1];
  EXPECT_EQ(PanelName(Snapshots()[2]), "JAN KOWALSKI  ") << Snapshots()[2];
  EXPECT_EQ(Snapshots()[2].find("(wzorzec)"), std::string::npos) << Snapshots()[2];
  EXPECT_NE(Snapshots()[3].find("Więcej nie ma."), std::string::npos) << Snapshots()[3];
  EXPECT_EQ(PanelName(Snapshots()[4]), "EWA NOWAKOWSKA") << Snapshots()[4];
}

// The entry is read day first: 200325 is 20 March 2025, which no row has. The next key in date
// order is 25 March, so the panel must show EWA NOWAKOWSKA.
TEST_F(SearchTest, IndexSearchForAMissingKeyMovesToTheNextOneWithTheDialogOpen) {
  Key('s');
  Type("200325");
  Key(kKeyEnter);
  Snap();                       // 0: "Nie znaleziono."
  Key(kKeyEnter);
  Snap();                       // 1: the dialog still open on the next key
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunBook();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_NE(Snapshots()[0].find("Nie znaleziono."), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[1].find("(porządek)  1/6"), std::string::npos) << Snapshots()[1];
  EXPECT_EQ(PanelName(Snapshots()[1]), "EWA NOWAKOWSKA") << Snapshots()[1];
}

SearchField g_one[1];
char g_oneEntry[21];
SearchWindowHolder g_holder{-1, 0};
// Called from the menu item, which passes only an int, so the field list, the entry buffer and the
// window holder live at file scope. The list has to be begun before a field is added, and both
// come before the dialog runs.
int OneItemSearch(int) {
  BeginSearchFieldList(g_one, sizeof g_one);
  AddSearchField("nazwa", BoundField(&CashBookBinding, "NA1"), nullptr, g_oneEntry, sizeof g_oneEntry, kSearchText);
  return RunSearchDialog(&g_holder);
}

// The list's capacity comes from the byte size given to BeginSearchFieldList. With room for two,
// the third field gets nullptr and its name goes to the error log, while the count stays 2 and the
// `last` mark stays on the second field.
TEST_F(SearchTest, OneItemShowsItsCounterAndAFullListLogsTheItemLeftOut) {
  ScrollColumn columns[2];
  ResetScrollDefinition(columns, sizeof columns);
  DefineScrollColumn(&CashBookBinding.fields[9], 0, "nazwa");
  // w4select(-1) only reports the current window. It is kept so that it can be selected again once
  // the item has been defined in the menu window.
  int desk = w4select(-1);
  int menu = DefineMenuWindow();
  w4select(menu);
  MenuDefineItem(" Szukaj ", 1, 's', 0, OneItemSearch, nullptr);
  w4select(desk);
  Key('s');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  BrowseDefinition* b = nullptr;
  ASSERT_EQ(allocate_browse(&b, CashBookBinding.table, CashBookBinding.tags[0], columns, menu), 0);
  zrob_browse(0, 0, 0);
  free_browse(&b);
  w4close(menu);
  platform::HeadlessClearScript();
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_NE(Snapshots()[0].find("(wzorzec)   1/1"), std::string::npos) << Snapshots()[0];

  SearchField two[2];
  char a[9], c[9], e[9];
  BeginSearchFieldList(two, sizeof two);
  EXPECT_NE(AddSearchField("pierwsze", nullptr, CashBookBinding.tags[0], a, sizeof a, kSearchDate), nullptr);
  EXPECT_NE(AddSearchField("drugie", BoundField(&CashBookBinding, "NA1"), nullptr, c, sizeof c, kSearchText), nullptr);
  EXPECT_EQ(AddSearchField("trzecie", BoundField(&CashBookBinding, "TYT"), nullptr, e, sizeof e, kSearchText), nullptr);
  EXPECT_EQ(SearchFieldCount(), 2);
  EXPECT_EQ(two[0].last, 0);
  EXPECT_EQ(two[1].last, 1);
  EXPECT_NE(Log().find("trzecie"), std::string::npos) << Log();
}

// ---- address labels ---------------------------------------------------------------------------

int g_columns = 160;
// Lets the fixture's dialog do its work first and then sets the printer width, so that g_columns
// decides whatever the dialog chose. With zero margins a column in the spooled text equals the
// label's own column.
int LabelDialog(void* t, const char* r, const char* title, int w, int flags) {
  int rc = printtest::TestDialog(t, r, title, w, flags);
  Printer.columns = g_columns;
  Printer.leftMargin = 0;
  Printer.topMargin = 0;
  return rc;
}

// Prints three contractors, one label each, into a spool folder under the test's own folder. A
// test sets the label options, queues the keys for the options window, prints, and then looks up
// texts by line and column in the spooled output.
class LabelsTest : public CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    printtest::g_setup = printtest::Setup{};
    std::snprintf(PrnJobSettings.spoolDir, sizeof PrnJobSettings.spoolDir, "%s/spool", dir->path().c_str());
    SetPrintSettingsDialog(LabelDialog);
    g_columns = 160;
    ASSERT_EQ(OpenContractorsTable(0), 0);
    for (const char* name : {"ALFA", "BETA", "GAMMA"})
      Append(&ContractorsBinding, [&] {
        Set(&ContractorsBinding, "KOD", name);
        Set(&ContractorsBinding, "NA1", name);
        Set(&ContractorsBinding, "ULI", "Prosta 1");
        Set(&ContractorsBinding, "KOP", "00-001");
        Set(&ContractorsBinding, "MIA", "Warszawa");
      });
  }
  // The printer settings and the dialog hook are globals that outlive the test, so they are put
  // back here. The printer is shut down first, while its settings still hold.
  void TearDown() override {
    deinit_prn();
    SetPrintSettingsDialog(nullptr);
    PrnJobSettings = PrintJobSettings{};
    CashTest::TearDown();
  }
  // The options are loaded first so that those not set here keep their stored values, then saved
  // for the code under test to find.
  void Options(int perRow, int pitch, int spacing, int headers) {
    ASSERT_EQ(LoadMainOptions(), 0);
    MainOptions.labelsPerRow = perRow;
    MainOptions.labelColumnPitch = pitch;
    MainOptions.labelLineSpacing = spacing;
    MainOptions.labelsPerColumn = 0;
    const char* texts[] = {"NADAWCA", "ul. Boczna 2", "99-999 Gdzieś"};
    // Each header is padded or cut to exactly 35 bytes, and those from `headers` on become 35
    // spaces. With headers = 0 all three are blank.
    for (int i = 0; i < 3; ++i)
      std::snprintf(MainOptions.labelHeader[i], sizeof MainOptions.labelHeader[i], "%-35.35s", i < headers ? texts[i] : "");
    ASSERT_EQ(SaveMainOptions(), 0);
  }
  // Form feeds are dropped without starting a new line, so line numbers run on across pages. The
  // vector starts with one empty line to take the text before the first line break; an empty spool
  // therefore gives one empty line.
  std::vector<std::string> PrintedLines() {
    std::vector<std::string> lines(1);
    for (char ch : printtest::SpoolText(dir->file("spool"))) {
      if (ch == '\n') lines.emplace_back();
      else if (ch != '\f') lines.back() += ch;
    }
    return lines;
  }
  // Gives the index of the first line at or after `from` that holds the text, or -1 when there is
  // none.
  static int LineOf(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
    return -1;
  }
};

// Only the starts are a pitch apart, and the last label adds just its 35 characters: 2 * 40 + 35 =
// 115. The labels start at columns 0, 40 and 80, which fits 160 columns but not 80, where printing
// returns 1.
TEST_F(LabelsTest, ThreeInARowAtPitch40MakeA115CharacterLineThatAn80ColumnPrinterRefuses) {
  EXPECT_EQ(LabelLineWidth(3, 40), 115);
  Options(3, 40, 10, 0);
  Key(kKeyF2);  // the options as they are
  EXPECT_EQ(PrintContractorLabels(nullptr), 0) << AllShots();
  std::vector<std::string> lines = PrintedLines();
  int first = LineOf(lines, "ALFA");
  ASSERT_GE(first, 0);
  const std::string& row = lines[static_cast<std::size_t>(first)];
  EXPECT_EQ(row.find("ALFA"), 0u) << row;
  EXPECT_EQ(row.find("BETA"), 40u) << row;
  EXPECT_EQ(row.find("GAMMA"), 80u) << row;
  std::filesystem::remove_all(dir->file("spool"));

  g_columns = 80;
  Key(kKeyF2);
  Snap(10);
  Key(kKeyEnter, 10);
  EXPECT_EQ(PrintContractorLabels(nullptr), 1);
  platform::HeadlessClearScript();
  EXPECT_TRUE(Said("Błąd szerokości wydruku.")) << AllShots();
}

// The spacing of 10 counts from the start of one label to the start of the next, so the names stay
// 10 lines apart whether a label has 5 lines or 8. Headers go above the name: with three of them
// "NADAWCA" stands three lines before "ALFA", and the postcode line is three below it in both
// cases.
TEST_F(LabelsTest, ALabelTakesFiveLinesAndOneMoreForEachHeaderLine) {
  for (int headers : {0, 3}) {
    SCOPED_TRACE(headers);
    // Without this the second pass could find lines of the first one.
    std::filesystem::remove_all(dir->file("spool"));
    Options(1, 40, 10, headers);
    Key(kKeyF2);
    EXPECT_EQ(PrintContractorLabels(nullptr), 0);
    EXPECT_EQ(LabelLines(), 5 + headers);
    std::vector<std::string> lines = PrintedLines();
    int alfa = LineOf(lines, "ALFA"), beta = LineOf(lines, "BETA");
    ASSERT_GE(alfa, 0);
    EXPECT_EQ(beta - alfa, 10);
    EXPECT_EQ(LineOf(lines, "00-001 Warszawa", alfa), alfa + 3);
    if (headers) EXPECT_EQ(LineOf(lines, "NADAWCA"), alfa - 3);
  }
}

TEST_F(LabelsTest, MoreThanFourInARowIsRefused) {
  Options(2, 40, 10, 0);
  Type("5");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  EXPECT_EQ(EditLabelOptions(nullptr), -1);
  platform::HeadlessClearScript();
  EXPECT_TRUE(Said("Ilość naklejek od 1 do 4.")) << AllShots();
  // Loaded again so that the check sees the stored value and not what the window may have left in
  // memory.
  ASSERT_EQ(LoadMainOptions(), 0);
  EXPECT_EQ(MainOptions.labelsPerRow, 2);
}

// ---- procedure and GTU marks ------------------------------------------------------------------

class MarksTest : public CashTest {
 protected:
  void OpenCard(const std::string& re1) {
    ASSERT_EQ(OpenContractorsTable(0), 0);
    Append(&ContractorsBinding, [&] {
      Set(&ContractorsBinding, "KOD", "K1");
      Set(&ContractorsBinding, "NA1", "JAN KOWALSKI");
      Set(&ContractorsBinding, "RE1", re1.c_str());
    });
  }
  // The bytes are taken by length, as f4ptr points into the record, where no terminator ends the
  // field. The result is a copy, so it keeps its value when the record changes later.
  std::string Re1() { return std::string(f4ptr(BoundField(&ContractorsBinding, "RE1")), 30); }
};

// RE1 holds the procedure marks at offsets 0 to 12, two blanks, then the GTU marks at 15 to 27.
// Space turns a box and Enter goes on to the next one that can be entered. Eleven turns make T of
// every N among the first twelve except the fourth; the thirteenth was T before and stays so,
// which gives "TTTNTTTTTTTTT".
TEST_F(MarksTest, In2022TwelveProcedureBoxesTheFourthReadOnlyAndTheThirteenthUntouched) {
  env->workingYear = 2022;
  OpenCard(std::string(12, 'N') + "T" + "  " + std::string(13, 'N'));
  // Eleven boxes to enter: the fourth is passed over.
  for (int i = 0; i < 11; ++i) {
    Key(' ');
    Key(kKeyEnter);
  }
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(EditProcedureMarks(0), kDlgAccepted);
  platform::HeadlessClearScript();
  EXPECT_EQ(Re1().substr(0, 13), "TTTNTTTTTTTTT") << AllShots();
  EXPECT_EQ(Re1().substr(15), std::string(13, 'N') + "  ");
  ASSERT_FALSE(Snapshots().empty());
  const std::string& shot = Snapshots()[0];
  EXPECT_NE(shot.find("B_MPV_PRO"), std::string::npos) << shot;
  EXPECT_EQ(shot.find("Transakcja objęta"), std::string::npos) << shot;
}

// Esc must leave all 30 blanks, and after F2 the first GTU box must be T at offset 15.
TEST_F(MarksTest, GtuBoxesFollowTheYearAndEscLeavesTheMarks) {
  env->workingYear = 2021;
  OpenCard(std::string(30, ' '));
  Key(' ');
  Snap();
  Key(kKeyEsc);
  EXPECT_NE(EditGtuMarks(0), kDlgAccepted);
  EXPECT_EQ(Re1(), std::string(30, ' '));
  env->workingYear = 2022;
  Key(' ');
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(EditGtuMarks(0), kDlgAccepted);
  platform::HeadlessClearScript();
  EXPECT_EQ(Re1()[15], 'T');
  // The last argument is a position counted from 1, so 16 means offset 15. Starting at 1 gives 0
  // although a GTU mark is set, so the procedure group is looked at without running on into the
  // GTU marks.
  EXPECT_EQ(AnyMarkSet(Re1().c_str(), 30, 16), 1);
  EXPECT_EQ(AnyMarkSet(Re1().c_str(), 30, 1), 0);
  ASSERT_GE(Snapshots().size(), 2u);
  EXPECT_NE(Snapshots()[0].find("napoje alkoholowe - piwa"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[1].find("napoje alkoholowe pow. 1,2%"), std::string::npos) << Snapshots()[1];
  // Read-only: no box changes.
  Key(' ');
  Key(kKeyF2);
  // The first box already holds T, so a Space that took effect would clear it; finding T
  // afterwards shows that the key did nothing.
  EditGtuMarks(1);
  platform::HeadlessClearScript();
  EXPECT_EQ(Re1()[15], 'T');
}

// The contractor card: F4 on "procedury" opens the procedure window, whose
// marks the card then shows and stores; the list offers " Naklejki ".
TEST_F(MarksTest, TheCardOpensTheProcedureWindowWithF4AndStoresItsMarks) {
  env->workingYear = 2025;
  OpenCard(std::string(30, ' '));
  Snap();                  // 0: the list
  Key('m');
  Key(kKeyCtrlDown);       // the last field: the GTU marks
  Key(kKeyUp);             // the procedures
  Key(kKeyF4);
  Snap();                  // 1: the window
  Key(' ');
  Key(kKeyF2);
  Snap();                  // 2: the card again
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(RunContractorBrowse(), 0);
  platform::HeadlessClearScript();
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_NE(Snapshots()[0].find(" Naklejki"), std::string::npos) << Snapshots()[0];
  EXPECT_NE(Snapshots()[1].find("PROCEDURY"), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[2].find("procedury: TAK"), std::string::npos) << Snapshots()[2];
  // The table is closed before its file is read back. Accepting the window turned the blank marks
  // of its twelve boxes into N, apart from the first, which became T. The thirteenth mark and the
  // GTU marks stay blank and so don't show at the end of the value.
  cashtest::Close(&ContractorsBinding);
  // The first mark set, the thirteenth left as it was.
  EXPECT_EQ(Read("Q5KHNT.DBF", "KOD,RE1"), std::vector<std::string>{"K1|TNNNNNNNNNNN"}) << AllShots();
}

}  // namespace
