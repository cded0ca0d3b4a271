// The program menu and the desktop around it as a new user meets them: the
// module items of this version, the spinner after a job, the firm's line
// under the status-line prompts and after the database service, the service
// in a fresh installation, a resize refused under the main menu and taken
// there, and the command line's help.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_write.h"
#include "env/program/progress.h"
#include "env/screen/screen.h"
#include "env/text/cp_literal.h"
#include "main/firms.h"
#include "main/ledger/ledger.h"
#include "main/menus.h"
#include "tests/main/main_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kYear = 2025;
const char* const kFirm = "Zakład Stolarski Łódź";
const char* const kNotBuilt = "Funkcja niedostępna w tej wersji programu.";

std::set<std::string> FilesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The row of a snapshot (its lines as the dump has them).
std::string RowOf(const std::string& shot, int row) {
  std::vector<std::string> lines = screentest::Lines(shot);
  return row < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row)] : std::string();
}

// The desktop of a program pass over a firm of its own: the environment
// windows, the front window, the firm's line with the taxpayer's name, and
// the module libraries in the program folder.
class ProgramMenu : public maintest::MainScreen {
 protected:
  ProgramMenu() { folders = {.data = "firma", .shared = true}; }
  void SetUp() override {
    MainScreen::SetUp();
    env->workingYear = kYear;
    MainOptions.workingYear = kYear;
    common = fs::canonical(dir->file("common")).string();
    for (const char* m : {"Qvat", "Qrec", "Qstock", "Qretail", "Qtax"})
      fs::copy_file(std::string(QUIL_PROGRAM_DIR) + "/" + m + ".so", prog + "/" + m + ".so");
    DbfTable* t = TaxpayerRecord();
    ASSERT_NE(t, nullptr);
    f4assign(BoundField(&TaxpayerBinding, "NA1"), Utf8ToCodePage(kFirm).c_str());
    ASSERT_EQ(d4write(t, 1), 0);
    d4close_all(s);
    // (The fixture's first read of the new taxpayer table reported the
    // missing record.)
    ui->shown.clear();
    open_envr_win();
    FrontWindow = DefineFrontoweWindow(" Quillaner WIN ");
    w4activate(FrontWindow);
    env->taxpayerWindow = DefinePodatnikWindow();
    init_help_line();
    add_help_line();
  }
  void TearDown() override {
    remove_help_line();
    if (env->taxpayerWindow >= 0) w4close(env->taxpayerWindow);
    env->taxpayerWindow = -1;
    if (FrontWindow >= 0) w4close(FrontWindow);
    FrontWindow = -1;
    MainScreen::TearDown();
  }
  // The program menu over the current folder, without the firm choice.
  void RunMenu() {
    EXPECT_EQ(RunProgramMenu(1), 0);
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    platform::HeadlessClearScript();
  }
  // The firm's line (the status row) of a snapshot, trimmed.
  static std::string FirmLine(const std::string& shot) {
    std::string row = RowOf(shot, 28);
    std::size_t a = row.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : row.substr(a);
  }
  std::string AllShots() const {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
  std::string common;
};

// ---- the module items -------------------------------------------------------------------

// " Detal " runs the retail module: its bar, and Esc back to the program
// menu with the firm's line.  (" Ewidencje " has its module's menu:
// tests/main/vat_module_test.cpp; " Podatki ", " Kartoteki " and
// " Magazyn " have their own, below.)
TEST_F(ProgramMenu, RetailItemRunsTheRetailModulesMenu) {
  Key('d');
  Snap();
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  RunMenu();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 0), " Paragon  Opcje  Drukarki")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], kNotBuilt)) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[1], 0), " Ewidencje  Księga  Ryczałt")) << Snapshots()[1];
  EXPECT_EQ(FirmLine(Snapshots()[1]), kFirm) << Snapshots()[1];
}

// " Podatki " runs the tax module from the program folder: its menu bar is
// shown, Esc leaves it for the program menu with the firm's line.
TEST_F(ProgramMenu, TaxItemRunsTheTaxModulesMenu) {
  Key('p');
  Snap();
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  RunMenu();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 0), " PIT  PIT-L  VAT  Ryczałt  ZUS  Remanent  Wspólnik  Opcje"))
      << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], kNotBuilt)) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[1], 0), " Ewidencje  Księga  Ryczałt")) << Snapshots()[1];
  EXPECT_EQ(FirmLine(Snapshots()[1]), kFirm) << Snapshots()[1];
}

// " Magazyn " runs the warehouse module: its bar, and Esc back to the
// program menu with the firm's line.
TEST_F(ProgramMenu, StockItemRunsTheWarehouseModulesMenu) {
  Key('m');
  Snap();
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  RunMenu();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 0), " Wydanie  Przyjęcie  Towary  Usługi  Opcje")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], kNotBuilt)) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[1], 0), " Ewidencje  Księga  Ryczałt")) << Snapshots()[1];
  EXPECT_EQ(FirmLine(Snapshots()[1]), kFirm) << Snapshots()[1];
}

// " Kartoteki " runs the records module: its bar, and Esc back to the
// program menu with the firm's line.
TEST_F(ProgramMenu, RecordsItemRunsTheRecordsModulesMenu) {
  Key('r');
  Snap();
  Key(kKeyEsc);
  Snap();
  Key(kKeyEsc);
  RunMenu();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 0),
                    " Płace  Dowody  Transp  Wyposażenie  Amort  Kasa  Rozlicz  Noty  Pomocnicze"))
      << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], kNotBuilt)) << Snapshots()[0];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[1], 0), " Ewidencje  Księga  Ryczałt")) << Snapshots()[1];
  EXPECT_EQ(FirmLine(Snapshots()[1]), kFirm) << Snapshots()[1];
}

TEST_F(ProgramMenu, AMissingModuleIsReportedAndNothingMore) {
  fs::remove(prog + "/Qvat.so");
  Key('e');
  Snap();
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  RunMenu();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak modułu")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], kNotBuilt));
  EXPECT_FALSE(Shows(Snapshots()[1], "Brak modułu")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], kNotBuilt)) << Snapshots()[1];
}

// ---- the spinner ------------------------------------------------------------------------

bool IsSpinnerStep(uint16_t cell) {
  char c = static_cast<char>(cell & 0xFF);
  return c == '/' || c == '-' || c == '\\' || c == '|';
}

TEST_F(ProgramMenu, TheSpinnerGoesOnceABrowseWaitsForItsKey) {
  // The firm catalogue's browse steps through its rows (each step turns the
  // spinner at the end of the status row) and then waits for a key.
  ASSERT_EQ(OpenFirmCatalogueTable(0), 0);
  for (const char* name : {"Alfa", "Beta", "Gamma"}) {
    ASSERT_EQ(d4append_start(FirmCatalogueBinding.table, 0), 0);
    d4blank(FirmCatalogueBinding.table);
    f4assign(FirmCatalogueBinding.fields[0], "A");
    f4assign(FirmCatalogueBinding.fields[1], name);
    f4assign(FirmCatalogueBinding.fields[2], name);
    ASSERT_EQ(d4append(FirmCatalogueBinding.table), 0);
  }
  d4close_all(s);
  w4activate(env->taxpayerWindow);
  ASSERT_EQ(RefreshTaxpayerLine(), 0);
  const int row = Desktop.rows - 2, col = Desktop.columns - 1;
  const uint16_t under = platform::HeadlessCell(row, col);
  Key(kKeyDown);
  Snap();
  Key(kKeyEsc);
  ASSERT_EQ(FirmCatalogue(), 0) << ui->all();
  platform::HeadlessClearScript();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Beta")) << Snapshots()[0];
  // The firm's line ends with the name: no spinner after it.
  EXPECT_EQ(FirmLine(Snapshots()[0]), kFirm) << Snapshots()[0];
  EXPECT_EQ(uitest::SnapAttr(0, row, col), under >> 8);
  EXPECT_FALSE(IsSpinnerStep(platform::HeadlessCell(row, col)));
}

TEST_F(ProgramMenu, TheSpinnerGivesBackItsCellUnlessSomethingWasDrawnThere) {
  w4activate(env->taxpayerWindow);
  ASSERT_EQ(RefreshTaxpayerLine(), 0);
  const int row = Desktop.rows - 2, col = Desktop.columns - 1;
  const uint16_t under = platform::HeadlessCell(row, col);
  struct Case {
    const char* what;
    bool drawnOver;
  } cases[] = {{"nothing drawn since", false}, {"a mark drawn over it", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) SpinProgress();
    ASSERT_TRUE(IsSpinnerStep(platform::HeadlessCell(row, col)));
    if (c.drawnOver) ImageWrite(row, col, "*", 1, 0x1F);
    Key('x');
    EXPECT_EQ(g4char(), 'x');
    if (c.drawnOver) {
      EXPECT_EQ(platform::HeadlessCell(row, col), MakeCell('*', 0x1F));
      const char ch = static_cast<char>(under & 0xFF);
      ImageWrite(row, col, &ch, 1, under >> 8);
    } else {
      EXPECT_EQ(platform::HeadlessCell(row, col), under);
    }
  }
  // A key read with no spinner shown changes nothing.
  Key('y');
  EXPECT_EQ(g4char(), 'y');
  EXPECT_EQ(platform::HeadlessCell(row, col), under);
}

// ---- the database service ---------------------------------------------------------------

TEST_F(ProgramMenu, ServiceOfAFreshInstallationCreatesNoTableAndTheFirmLineStays) {
  // A new firm has only its taxpayer record; the common folder and the
  // program folder have no table at all.  The service is run with the
  // common card-file folder named and with the program folder in its place.
  for (bool namedCommonFolder : {true, false}) {
    SCOPED_TRACE(namedCommonFolder ? "common folder named" : "common tables in the program folder");
    Snapshots().clear();
    ui->shown.clear();
    if (!namedCommonFolder) env->sharedDir[0] = 0;
    // The program menu went back to the start-up folder when it ended.
    ASSERT_EQ(ChangeDir(&env->dataDir, 0, 0), 0);
    std::set<std::string> firmBefore = FilesIn(data), commonBefore = FilesIn(common), progBefore = FilesIn(prog);
    Key('a');
    Key('s');
    Snap();             // " Czy uruchomić serwis baz danych ?"
    Key('t');
    Snap();             // the end of the service
    Key(kKeyEnter);
    Snap();             // the Administrator menu again
    Key(kKeyEsc);
    Snap();             // the program menu
    Key(kKeyEsc);
    RunMenu();
    ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], "Czy uruchomić serwis baz danych ?")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[1], "Serwis zakończony poprawnie.")) << Snapshots()[1];
    // Nothing was said about any table.
    EXPECT_TRUE(ui->shown.empty()) << ui->all();
    EXPECT_FALSE(fs::exists(common + "/Q5USKA.DBF"));
    EXPECT_FALSE(fs::exists(prog + "/Q5USKA.DBF"));
    EXPECT_EQ(FilesIn(common), commonBefore);
    EXPECT_EQ(FilesIn(prog), progBefore);
    // The firm folder gets only the usage history of the marked item.
    std::set<std::string> firmAfter = FilesIn(data);
    firmBefore.insert({"Q5HIST.DBF", "Q5HIST.MDX"});
    EXPECT_EQ(firmAfter, firmBefore);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(FirmLine(Snapshots()[i]), kFirm) << Snapshots()[i];
  }
}

// ---- the firm's line under the status line ----------------------------------------------

TEST_F(ProgramMenu, AStatusLinePromptGivesTheFirmLineBackWhenItEnds) {
  w4activate(env->taxpayerWindow);
  ASSERT_EQ(RefreshTaxpayerLine(), 0);
  struct Case {
    int endKey;
    bool accepted;
  } cases[] = {{kKeyEnter, true}, {kKeyEsc, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endKey);
    Snapshots().clear();
    int front = w4select(FrontWindow);
    char text[21];
    std::memset(text, ' ', 20);
    text[20] = 0;
    Snap();
    Type("Łódź");
    Key(c.endKey);
    int remembered = -1;
    int col = StatusLinePrompt("Szukaj wzoru w nazwie -", &remembered);
    ASSERT_GT(col, 0);
    g4(0, col + 1, text);
    g4width(20, 20);
    int key = StatusLineRead(remembered);
    EXPECT_EQ(key, c.endKey);
    if (c.accepted) { EXPECT_EQ(std::string(text).substr(0, 4), Utf8ToCodePage("Łódź")); }
    // The caller's window is current again.
    EXPECT_EQ(w4select(-1), FrontWindow);
    w4select(front);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 28), "Szukaj wzoru w nazwie -")) << Snapshots()[0];
    EXPECT_FALSE(Shows(RowOf(Snapshots()[0], 28), kFirm)) << Snapshots()[0];
    std::string after = platform::HeadlessDump();
    EXPECT_EQ(FirmLine(after), kFirm) << after;
    EXPECT_FALSE(Shows(after, "Szukaj wzoru")) << after;
  }
}

TEST_F(ProgramMenu, WithoutAStatusLineThePromptAsksNothing) {
  close_envr_win();
  int remembered = -2;
  EXPECT_EQ(StatusLinePrompt("Szukaj wzoru w nazwie -", &remembered), -1);
  EXPECT_EQ(remembered, w4select(-1));
  EXPECT_EQ(StatusLineRead(remembered), kKeyEsc);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
}

TEST_F(ProgramMenu, AfterTheLedgerAndItsSearchTheFirmLineIsBack) {
  // Two entries, so that the ledger's searches have something to search.
  ASSERT_EQ(OpenLedgerTable(kYear, 0), 0);
  DbfTable* t = LedgerTable();
  for (int i = 1; i <= 2; ++i) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(LedgerField(kLedgerLpo), i);
    f4assign(LedgerField(kLedgerDat), "20250305");
    f4assign(LedgerField(kLedgerNum), i == 1 ? "FV 1" : "FV 2");
    f4assign(LedgerField(kLedgerNa1), "Hurtownia");
    f4assign(LedgerField(kLedgerZap), "N");
    f4assign_long(LedgerField(kLedgerRec), i);
    ASSERT_EQ(d4append(t), 0);
  }
  d4close_all(s);
  // " Księga ", " Szukaj ", " Numer dowodu ", " Wzorzec ": the pattern
  // asked on the status line, then back to the program menu.
  Key('k');
  Key('s');
  Key('n');
  Key('w');
  Snap();            // the prompt over the firm's line
  Type("FV 2");
  Key(kKeyEnter);
  Snap();            // the ledger on the entry found, the firm's line back
  for (int i = 0; i < 4; ++i) Key(kKeyEsc);
  Snap();            // the program menu again
  Key(kKeyEsc);
  RunMenu();
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 28), "Szukaj wzoru w numerze dowodu -")) << Snapshots()[0];
  EXPECT_EQ(FirmLine(Snapshots()[1]), kFirm) << Snapshots()[1];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[2], 0), " Ewidencje  Księga")) << Snapshots()[2];
  EXPECT_EQ(FirmLine(Snapshots()[2]), kFirm) << Snapshots()[2];
  // No status line is left shown over it, which would later put back an
  // old firm's line where the program menu has gone.
  EXPECT_FALSE(w4record(env->statusWindow)->shown);
}

// ---- the whole program: a resize refused in the program menu, the help ----------------

class WholeProgramFaults : public maintest::WholeProgram {
 protected:
  void SetUp() override {
    WholeProgram::SetUp();
    dir = std::make_unique<quiltest::TempDir>();   // the start-up folder
  }
  void TearDown() override {
    dir.reset();
    WholeProgram::TearDown();
  }
  std::unique_ptr<quiltest::TempDir> dir;
};

TEST_F(WholeProgramFaults, ASizeRefusedInTheProgramMenuIsTakenBackAtTheMainMenu) {
  FirstUser();
  Key('q');                                 // empty catalogue: the program menu at once
  platform::HeadlessQueueResize(40, 100);   // refused there
  Key(kKeyEsc);                             // back to the main menu: the screen is built again
  Key('z');                                 // read by the rebuilt main menu
  EXPECT_EQ(Run({"-#01"}), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  EXPECT_EQ(Desktop.rows, 40);
  EXPECT_EQ(Desktop.columns, 100);
  // What the main menu showed when it read its last key is the front
  // window of the rebuilt screen, 100 columns wide and 40 rows high, with
  // nothing of the program menu left.
  std::vector<std::string> lines = screentest::Lines(platform::HeadlessScreenAtLastItem());
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_FALSE(Shows(lines[0], "Ewidencje")) << lines[0];
  EXPECT_EQ(lines[2].find("Quillaner WIN"), 43u) << lines[2];
  EXPECT_TRUE(Shows(lines[34], "Data    : ")) << lines[34];
  std::string bottom = lines[37];
  EXPECT_EQ(bottom.rfind("╚", 0), 0u) << bottom;
  EXPECT_EQ(bottom.size() - bottom.rfind("╝"), std::string("╝").size()) << bottom;
  EXPECT_EQ(screentest::Repeat("═", 98), bottom.substr(std::string("╚").size(), 98 * std::string("═").size()));
}

TEST(QmainHelp, HelpPrintsTheCommandLineAndStartsNothing) {
  // The built program in an empty program folder of its own, started from
  // an empty folder: it prints its usage and ends, and leaves no file (no
  // error log, no tables) anywhere.
  quiltest::TempDir dir;
  const std::string prog = dir.file("prog"), start = dir.file("start");
  const std::string bin = QUIL_PROGRAM_DIR;
  ASSERT_EQ(quiltest::Run("mkdir -p " + prog + " " + start + " && cp " + bin + "/qmain " + bin + "/libqenv.so " + prog),
            0);
  for (const char* args : {"--help", "-#01 --help"}) {
    SCOPED_TRACE(args);
    std::string out;
    int rc = quiltest::Run("cd " + start + " && " + prog + "/qmain " + args + " </dev/null 2>&1", &out);
    EXPECT_EQ(rc, 0) << out;
    for (const char* text : {"Użycie: qmain [--dane=KATALOG] [-#NN] [-$TEKST]",
                             "qmain [--dane=KATALOG] FIRMA ARG ARG ARG [-#NN] [-$TEKST]", "  --dane=KATALOG  katalog danych",
                             "~/.local/share/quillaner", "  -#NN      kod stanowiska", "(Q5PAQMNN.DBF)", "(ER#NN.Log)",
                             "katalogiem danych", "  --help    ten opis"})
      EXPECT_NE(out.find(text), std::string::npos) << text << "\n" << out;
    // No terminal was set up: nothing but the text.
    EXPECT_EQ(out.find("\033"), std::string::npos) << out;
  }
  EXPECT_EQ(FilesIn(prog), (std::set<std::string>{"qmain", "libqenv.so"}));
  EXPECT_TRUE(FilesIn(start).empty());
}

}  // namespace
