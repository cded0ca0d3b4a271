// The converter as a user runs it: the built q5tabw in a real terminal
// (tmux) over a data root with the fixture table, keys typed at it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "env/dbf/dbf.h"
#include "tests/support/terminal.h"
#include "tests/tools/tabconv/tabconv_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using tabconvtest::Bytes;

class Q5TabwTerminal : public quiltest::EnvTest, protected quiltest::Terminal {
 protected:
  Q5TabwTerminal() : quiltest::Terminal("q5tabw") {}
  std::string root;

  void SetUp() override {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    EnvTest::SetUp();
    StartProgramEngine(&env->engineSettings);
    root = fs::canonical(dir->path()).string() + "/R";
    tabconvtest::WriteTable(root, tabconvtest::FixtureRows());
    ASSERT_TRUE(fs::exists(root + "/Q5TABW.MDX"));
    before = Bytes(root + "/Q5TABW.DBF");
  }
  void TearDown() override {
    Cmd("kill-server 2>/dev/null");
    d4close_all(&env->engineSettings);
    d4init_undo(&env->engineSettings);
    EnvTest::TearDown();
  }
  // Starts the program; `prefix` comes before it on the command line.
  void Start(const std::string& prefix = "") {
    std::string cmd = "cd / && env TERM=xterm-256color LANG=C.UTF-8 " + prefix + std::string(QUIL_PROGRAM_DIR) +
                      "/q5tabw --dane=" + root + " -#01; echo EXIT $? > " + root + "/../exit; sleep 30";
    ASSERT_EQ(Cmd("-f /dev/null -u new-session -d -s t -x 100 -y 35 '" + cmd + "'"), 0);
    ASSERT_TRUE(WaitFor("Parametry konwersji")) << Screen();
  }
  // Whether the program ended within `ms` (long enough for a loaded machine
  // where it must end; a while to see it does not, where it must not).
  bool Ended(int ms = 30000) {
    for (int i = 0; i < ms / 50; ++i) {
      if (fs::exists(root + "/../exit")) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool Shows(const std::string& text) { return Screen().find(text) != std::string::npos; }
  std::string Log() { return Bytes(root + "/ER#01.Log"); }

  std::string before;
};

TEST_F(Q5TabwTerminal, TheDialogTakesItsValuesAndF2Converts) {
  Start();
  std::string title;
  Cmd("display-message -p -t t '#{pane_title}'", &title);
  EXPECT_EQ(title, "Konwerter Q5TABW.DBF\n");
  EXPECT_TRUE(WaitFor("Konwerter ustawień wydruków i tabulogramów")) << Screen();
  EXPECT_TRUE(WaitFor("Konwersja wg kartoteki firm.. N")) << Screen();
  EXPECT_TRUE(WaitFor("Konwersja z 2024 na 2025")) << Screen();
  EXPECT_NE(Log().find("Start: Konwerter Q5TABW.DBF"), std::string::npos) << Log();

  // The year: 2031 beside 2030 once the field is left.
  Keys("Enter 2 0 3 0 Up");
  ASSERT_TRUE(WaitFor("Konwersja z 2030 na 2031")) << Screen();
  // The switch takes t, T, n and N only.
  Keys("x 5");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(WaitFor("Konwersja wg kartoteki firm.. N")) << Screen();
  Keys("t");
  ASSERT_TRUE(WaitFor("Konwersja wg kartoteki firm.. T")) << Screen();
  // Back to 2024, through the switch again.
  Keys("Up n 2 0 2 4 Up");
  ASSERT_TRUE(WaitFor("Konwersja z 2024 na 2025")) << Screen();
  EXPECT_TRUE(WaitFor("Konwersja wg kartoteki firm.. N")) << Screen();

  // A resize while the dialog is open draws it again at the new size.
  // The window's left edge: column 10 on 100 columns, 20 on 120.
  // The edge is judged on one capture: a capture taken while the terminal
  // redraws after the resize can hold no frame at all.
  auto leftEdge = [](const std::string& screen) {
    for (const std::string& line : screentest::Lines(screen)) {
      std::size_t at = line.find("║");
      if (at != std::string::npos) return static_cast<int>(at);
    }
    return -1;
  };
  std::string shot = Screen();
  EXPECT_EQ(leftEdge(shot), 10) << shot;
  Cmd("resize-window -t t -x 120 -y 40");
  WaitForScreen([&](const std::string& screen) { return leftEdge(screen) == 20; }, &shot);
  ASSERT_EQ(leftEdge(shot), 20) << shot;
  ASSERT_TRUE(WaitFor("          ║ ║ Konwersja wg kartoteki firm.. N")) << Screen();
  // The terminal may deliver the resize twice: the second redraw clears the
  // screen first, so a single capture can fall between the clear and the draw.
  EXPECT_TRUE(WaitFor("Konwersja z 2024 na 2025")) << Screen();
  EXPECT_EQ(Bytes(root + "/Q5TABW.DBF"), before);

  Keys("F2");
  ASSERT_TRUE(WaitFor("Naciśnij dowolny klawisz...")) << Screen();
  std::string screen = Screen();
  std::size_t ok = screen.find(root + "/Q5TABW.DBF -> OK");
  ASSERT_NE(ok, std::string::npos) << screen;
  std::size_t done = screen.find("Konwersja z 2024 na 2025 zakończona pomyślnie.");
  ASSERT_NE(done, std::string::npos) << screen;
  // An empty line between them.
  std::string between = screen.substr(ok, done - ok);
  EXPECT_EQ(std::count(between.begin(), between.end(), '\n'), 2) << between;
  EXPECT_FALSE(Ended(5000));
  Keys("Space");
  ASSERT_TRUE(Ended()) << Screen();
  EXPECT_EQ(tabconvtest::Records(root + "/Q5TABW.DBF").size(), 6u);
  EXPECT_FALSE(fs::exists(root + "/Q5TABW.MDX"));
}

// The layouts the main program saves name a year's table by its alias
// ("Q5NOTY26"): from 2026 each is kept and copied for 2027, its RE1 with it
// when RE1 names the same year; a row of 2027 is replaced; a row that
// reaches a table of 2026 only through RE1 stays and is named on the screen
// as not carried.
TEST_F(Q5TabwTerminal, TheProgramsOwnLayoutRowsAreCarriedAndTheRestNamed) {
  fs::remove(root + "/Q5TABW.DBF");
  fs::remove(root + "/Q5TABW.MDX");
  tabconvtest::WriteTable(root, {{"TA1", "Q5NOTY26", "NUM", "Numer noty", "Q5NOTY26"},
                                 {"TA1", "Q5NOTY26", "NA1", "Kontrahent", "Q5KONT"},
                                 {"PAR", "Q5NOTY26", "PARAMETR", "", ""},
                                 {"TA1", "Q5NOTY27", "NUM", "stara", "Q5NOTY27"},
                                 {"TA1", "Q5KONT", "KWO", "Kwota noty", "Q5NOTY26"},
                                 {"TA1", "Q5KONT", "NA1", "Nazwa", "Q5KONT"}});
  Start();
  Keys("Enter 2 0 2 6 Up");
  ASSERT_TRUE(WaitFor("Konwersja z 2026 na 2027")) << Screen();
  Keys("F2");
  ASSERT_TRUE(WaitFor("Naciśnij dowolny klawisz...")) << Screen();
  const std::string screen = Screen();
  EXPECT_NE(screen.find(root + "/Q5TABW.DBF -> OK"), std::string::npos) << screen;
  EXPECT_NE(screen.find("nie przeniesiono: TA1 Q5KONT KWO (Q5NOTY26)"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("nie przeniesiono: TA1 Q5KONT NA1"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Konwersja z 2026 na 2027 zakończona pomyślnie."), std::string::npos) << screen;
  Keys("Space");
  ASSERT_TRUE(Ended()) << Screen();
  EXPECT_EQ(tabconvtest::DbfRows(root + "/Q5TABW.DBF"),
            (std::vector<std::string>{"TA1|Q5NOTY26|NUM|Numer noty|Q5NOTY26", "TA1|Q5NOTY27|NUM|Numer noty|Q5NOTY27",
                                      "TA1|Q5NOTY26|NA1|Kontrahent|Q5KONT", "TA1|Q5NOTY27|NA1|Kontrahent|Q5KONT",
                                      "PAR|Q5NOTY26|PARAMETR||", "PAR|Q5NOTY27|PARAMETR||",
                                      "TA1|Q5KONT|KWO|Kwota noty|Q5NOTY26", "TA1|Q5KONT|NA1|Nazwa|Q5KONT"}));
}

TEST_F(Q5TabwTerminal, EscAsksAndYesEndsWithNothingChanged) {
  Start();
  Keys("Escape");
  ASSERT_TRUE(WaitFor("Zakończyć działanie programu ?")) << Screen();
  Keys("Escape");  // no: the dialog again, the question gone
  std::string shot;
  EXPECT_TRUE(WaitForScreen(
      [](const std::string& screen) {
        return screen.find("Parametry konwersji") != std::string::npos &&
               screen.find("Zakończyć działanie programu ?") == std::string::npos;
      },
      &shot))
      << shot;
  Keys("Escape");
  ASSERT_TRUE(WaitFor("Zakończyć działanie programu ?")) << Screen();
  Keys("t");
  ASSERT_TRUE(Ended()) << Screen();
  EXPECT_EQ(Bytes(root + "/Q5TABW.DBF"), before);
  EXPECT_TRUE(fs::exists(root + "/Q5TABW.MDX"));
}

// A write that fails at the end byte (a file-size limit of 1605 bytes) is
// told, and the dialog comes back with the values entered.
TEST_F(Q5TabwTerminal, AFailedWriteIsToldAndTheDialogComesBack) {
  if (quiltest::Run("command -v prlimit >/dev/null") != 0) GTEST_SKIP() << "prlimit is not installed";
  Start("prlimit --fsize=1605 ");
  Keys("t");
  ASSERT_TRUE(WaitFor("Konwersja wg kartoteki firm.. T")) << Screen();
  Keys("F2");
  ASSERT_TRUE(WaitFor("err(-5), " + root + "/Q5TABW.DBF")) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Błąd zapisu do pliku")) << Screen();
  EXPECT_TRUE(WaitFor(root + "/Q5TABW.DBF")) << Screen();
  Keys("Enter");
  // The empty catalogue is told, and the dialog is back with T.
  ASSERT_TRUE(WaitFor("Kartoteka firm jest pusta.")) << Screen();
  Keys("Enter");
  ASSERT_TRUE(WaitFor("Konwersja wg kartoteki firm.. T")) << Screen();
  EXPECT_FALSE(Shows("zakończona pomyślnie")) << Screen();
  EXPECT_EQ(Bytes(root + "/Q5TABW.DBF"), before);
  EXPECT_FALSE(fs::exists(root + "/Q5TABW$$.DBF"));
}

}  // namespace
