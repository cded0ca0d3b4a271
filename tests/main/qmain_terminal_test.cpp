// The program as a user starts it: the built qmain copied into an empty
// program folder and run in a real terminal (tmux), keys typed at it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/terminal.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

class QmainTerminal : public ::testing::Test, protected quiltest::Terminal {
 protected:
  QmainTerminal() : quiltest::Terminal("qmain") {}
  std::unique_ptr<quiltest::TempDir> dir;
  std::string programDir, dataDir, shareDir, root;

  void SetUp() override {
    if (!Available()) GTEST_SKIP() << "tmux is not installed";
    dir = std::make_unique<quiltest::TempDir>();
    programDir = dir->file("prog");
    dataDir = dir->file("data");
    // The user's data folder of this run: the program makes its data root
    // below it on the first start.
    shareDir = dir->file("share");
    root = shareDir + "/quillaner";
    std::string bin = QUIL_PROGRAM_DIR;
    ASSERT_TRUE(std::filesystem::exists(bin + "/qmain")) << bin;
    // An empty program folder: the program, its library and its fonts only.
    ASSERT_EQ(quiltest::Run("mkdir -p " + programDir + " " + dataDir + " && cp " + bin + "/qmain " + bin +
                            "/libqenv.so " + bin + "/*.fnt " + programDir),
              0);
  }
  void TearDown() override {
    Cmd("kill-server 2>/dev/null");
    dir.reset();
  }
};

TEST_F(QmainTerminal, FirstStartLoginMainMenuAndEnd) {
  std::string cmd = "cd " + dataDir + " && env XDG_DATA_HOME=" + shareDir + " TERM=xterm-256color LANG=C.UTF-8 " + programDir + "/qmain -#01; echo EXIT $? > " +
                    dataDir + "/exit";
  ASSERT_EQ(Cmd("-f /dev/null -u new-session -d -s t -x 100 -y 40 '" + cmd + "'"), 0);
  // The logo first, drawn with half blocks; a key ends it (Up, which the
  // login window would pass over if it came late).
  ASSERT_TRUE(WaitFor("▀▀▀▀▀▀▀▀")) << Screen();
  Keys("Up");
  ASSERT_TRUE(WaitFor("Pierwszy użytkownik")) << Screen();
  Keys("Szef Enter tajne Enter tajne Enter");
  ASSERT_TRUE(WaitFor("Zakończ")) << Screen();
  // The menu bar's items in their order on the first row.
  auto barInOrder = [](const std::string& screen) {
    const std::string bar = screen.substr(0, screen.find('\n'));
    std::size_t at = 0;
    for (const char* item : {" Quillaner ", " Katalogi ", " Hasła ", " Opcje główne ", " Pomoc ", " Zakończ"}) {
      const std::size_t found = bar.find(item, at);
      if (found == std::string::npos) return false;
      at = found + 1;
    }
    return true;
  };
  std::string screen;
  ASSERT_TRUE(WaitForScreen(barInOrder, &screen)) << screen;
  // The global options window; Esc and the question whether to give up the
  // changes bring the main menu back.
  Keys("o");
  EXPECT_TRUE(WaitFor("Rok rozrachunkowy")) << Screen();
  Keys("Escape");
  EXPECT_TRUE(WaitFor("Czy rezygnujesz z zapisu ?")) << Screen();
  Keys("Escape");
  // 'z' only once the window has gone, so that the terminal does not read
  // Escape and 'z' as one Alt key.
  ASSERT_TRUE(WaitForScreen([](const std::string& screen) { return screen.find("Rok rozrachunkowy") == std::string::npos; }))
      << Screen();
  Keys("z");
  for (int i = 0; i < 600 && quiltest::ReadFile(dataDir + "/exit").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(quiltest::ReadFile(dataDir + "/exit"), "EXIT 0\n");
  // What the program wrote is in its data root; the program folder holds
  // what it held and the start-up folder only the test's own mark.
  std::string log = quiltest::ReadFile(root + "/ER#01.Log");
  std::size_t start = log.find("Start: QUILLANER WIN ver. 2025.00.01 kom. 1 <91>");
  ASSERT_NE(start, std::string::npos) << log;
  EXPECT_NE(log.find("Koniec:", start), std::string::npos) << log;
  // Every main option read has its row at the default: option 3 the year.
  std::string out;
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 -c \"import dbfread, datetime; "
                          "rows = {int(r['K3']): r for r in dbfread.DBF('" + root + "/Q5PAQM01.DBF')}; "
                          "print(int(rows[3]['IN']) == datetime.date.today().year)\"",
                          &out),
            0);
  EXPECT_EQ(out, "True\n");
  // The password is not kept in the clear.
  std::string users = quiltest::ReadFile(root + "/Q5PASS.DBF");
  EXPECT_FALSE(users.empty());
  EXPECT_EQ(users.find("tajne"), std::string::npos);
  std::string listed;
  quiltest::Run("ls " + programDir + " | grep -v '\\.fnt$'; echo --; ls " + dataDir, &listed);
  EXPECT_EQ(listed, "libqenv.so\nqmain\n--\nexit\n");
}

// An installed copy is one folder of its own: it starts from there, finds
// its modules and kits beside itself and keeps its data in its data root,
// from which it loads nothing.
TEST_F(QmainTerminal, AnInstalledCopyRunsFromItsOwnFolder) {
  const std::string prefix = dir->file("inst");
  std::string out;
  ASSERT_EQ(quiltest::Run("cmake --install " + std::string(QUIL_PROGRAM_DIR) + "/.. --prefix " + prefix + " 2>&1", &out),
            0)
      << out;
  const std::string bin = prefix + "/bin";
  for (const char* f : {"qmain", "q5tabw", "libqenv.so", "Qvat.so", "Qtax.so", "Qrec.so", "Qstock.so", "Qretail.so",
                        "QD_Daz5.so", "eNipyQD4.so", "he8x18.fnt", "courn.fnt"})
    EXPECT_TRUE(std::filesystem::exists(bin + "/" + f)) << f;
  // A library of a module's name in the data root must never be taken.
  ASSERT_EQ(quiltest::Run("mkdir -p " + root + " && echo broken > " + root + "/Qvat.so"), 0);
  std::string cmd = "cd " + dataDir + " && env XDG_DATA_HOME=" + shareDir + " TERM=xterm-256color LANG=C.UTF-8 " + bin +
                    "/qmain -#01; echo EXIT $? > " + dataDir + "/exit";
  ASSERT_EQ(Cmd("-f /dev/null -u new-session -d -s t -x 100 -y 40 '" + cmd + "'"), 0);
  ASSERT_TRUE(WaitFor("▀▀▀▀▀▀▀▀")) << Screen();
  Keys("Up");
  ASSERT_TRUE(WaitFor("Pierwszy użytkownik")) << Screen();
  Keys("Szef Enter tajne Enter tajne Enter");
  ASSERT_TRUE(WaitFor("Zakończ")) << Screen();
  Keys("q");  // an empty catalogue: the program menu at once
  ASSERT_TRUE(WaitFor(" Ewidencje  Księga")) << Screen();
  Keys("e");
  // The module of the installation shows its menu (the one in the data root
  // could not be loaded: "Brak modułu").
  ASSERT_TRUE(WaitFor(" Sprzedaż  Zakupy  Skup")) << Screen();
  std::string maps;
  quiltest::Run("cat /proc/$(pgrep -n -f '^" + bin + "/qmain')/maps", &maps);
  EXPECT_NE(maps.find(bin + "/libqenv.so"), std::string::npos) << maps;
  EXPECT_EQ(maps.find(root), std::string::npos) << maps;
  EXPECT_EQ(maps.find(QUIL_PROGRAM_DIR), std::string::npos) << maps;
  Keys("Escape");
  ASSERT_TRUE(WaitFor(" Ewidencje  Księga")) << Screen();
  Keys("Escape");
  ASSERT_TRUE(WaitFor(" Quillaner  Katalogi")) << Screen();
  Keys("z");
  for (int i = 0; i < 600 && quiltest::ReadFile(dataDir + "/exit").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(quiltest::ReadFile(dataDir + "/exit"), "EXIT 0\n");
  EXPECT_TRUE(std::filesystem::exists(root + "/Q5PASS.DBF"));
  EXPECT_FALSE(std::filesystem::exists(bin + "/Q5PASS.DBF"));
}

// A data root that cannot be made is said on the terminal and the program
// ends with 1, writing nothing anywhere.
TEST_F(QmainTerminal, ADataRootThatCannotBeMadeEndsTheProgramWithItsReason) {
  quiltest::WriteFile(shareDir, "not a folder");
  for (const std::string& args : {std::string(), "--dane=" + shareDir + "/inny"}) {
    SCOPED_TRACE(args);
    std::string out;
    int rc = quiltest::Run("cd " + dataDir + " && env XDG_DATA_HOME=" + shareDir + " " + programDir + "/qmain " +
                               args + " </dev/null 2>&1; echo EXIT $?",
                           &out);
    EXPECT_EQ(rc, 0);
    EXPECT_NE(out.find("Nie można utworzyć katalogu danych ani w nim zapisywać: " + shareDir + ": Not a directory"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("EXIT 1"), std::string::npos) << out;
    EXPECT_EQ(out.find("\033"), std::string::npos) << out;
  }
  std::string listed;
  quiltest::Run("ls " + programDir + " | grep -v '\\.fnt$'; echo --; ls " + dataDir, &listed);
  EXPECT_EQ(listed, "libqenv.so\nqmain\n--\n");
}

// A size change below the main menu is refused: what fits of the screen is
// shown as it was, all of it again once the terminal is large enough, and
// back at the main menu the screen is built at the terminal's size.
TEST_F(QmainTerminal, ASizeRefusedInTheProgramMenuIsTakenAtTheMainMenu) {
  std::string cmd = "cd " + dataDir + " && env XDG_DATA_HOME=" + shareDir + " TERM=xterm-256color LANG=C.UTF-8 " +
                    programDir + "/qmain -#01; echo EXIT $? > " + dataDir + "/exit";
  ASSERT_EQ(Cmd("-f /dev/null -u new-session -d -s t -x 100 -y 40 '" + cmd + "'"), 0);
  ASSERT_TRUE(WaitFor("▀▀▀▀▀▀▀▀")) << Screen();
  Keys("Up");
  ASSERT_TRUE(WaitFor("Pierwszy użytkownik")) << Screen();
  Keys("Szef Enter tajne Enter tajne Enter");
  ASSERT_TRUE(WaitFor("Zakończ")) << Screen();
  Keys("q");   // an empty catalogue: the program menu at once
  ASSERT_TRUE(WaitFor(" Ewidencje  Księga")) << Screen();
  const std::string box = "Zmiana rozmiaru pulpitu jest możliwa tylko na poziomie menu głównego.";
  auto linesOf = [](const std::string& screen) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < screen.size();) {
      std::size_t end = screen.find('\n', at);
      if (end == std::string::npos) end = screen.size();
      out.push_back(screen.substr(at, end - at));
      at = end + 1;
    }
    return out;
  };
  auto frameRow = [](int width) {
    std::string row = "╚";
    for (int i = 0; i < width - 2; ++i) row += "═";
    return row + "╝";
  };
  auto waitGone = [&](const std::string& text) {
    return WaitForScreen([&text](const std::string& screen) { return screen.find(text) == std::string::npos; });
  };

  // Smaller: the box tells why, and stays while the terminal changes again
  // under it (one box, not one per change); after it the top left of the
  // old screen.
  ASSERT_EQ(Cmd("resize-window -t t -x 80 -y 25"), 0);
  ASSERT_TRUE(WaitFor(box)) << Screen();
  ASSERT_EQ(Cmd("resize-window -t t -x 90 -y 28"), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The terminal redraws after its change: read until the box is drawn.
  EXPECT_TRUE(WaitFor(box)) << Screen();
  Keys("Enter");
  ASSERT_TRUE(waitGone(box)) << Screen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Screen().find(box), std::string::npos) << Screen();
  // The old screen's top left, once drawn again where the box was.
  auto topLeft = [&](const std::string& screen) {
    const std::vector<std::string> rows = linesOf(screen);
    if (rows.size() < 28 || rows[0].rfind(" Ewidencje  Księga  Ryczałt  Kartoteki  Magazyn  Detal  Podatki", 0) != 0)
      return false;
    for (std::size_t r = 3; r < 28; ++r)
      if (rows[r].rfind("║", 0) != 0) return false;
    return true;
  };
  std::string small;
  EXPECT_TRUE(WaitForScreen(topLeft, &small)) << small;

  // Back to the grid's size: the whole screen as it was.
  ASSERT_EQ(Cmd("resize-window -t t -x 100 -y 40"), 0);
  ASSERT_TRUE(WaitFor(frameRow(100))) << Screen();
  EXPECT_EQ(Screen().find(box), std::string::npos) << Screen();
  EXPECT_TRUE(WaitFor(" Ewidencje  Księga")) << Screen();

  // Larger: refused again; at the main menu the screen is built at 120 x 44.
  ASSERT_EQ(Cmd("resize-window -t t -x 120 -y 44"), 0);
  ASSERT_TRUE(WaitFor(box)) << Screen();
  Keys("Enter");
  ASSERT_TRUE(waitGone(box)) << Screen();
  Keys("Escape");
  ASSERT_TRUE(WaitFor(frameRow(120))) << Screen();
  ASSERT_TRUE(WaitFor(" Quillaner  Katalogi")) << Screen();
  std::string large;
  EXPECT_TRUE(WaitForScreen(
      [&](const std::string& screen) {
        const std::vector<std::string> rows = linesOf(screen);
        return rows.size() >= 42 && rows[41] == frameRow(120) && screen.find(" Quillaner  Katalogi") != std::string::npos;
      },
      &large))
      << large;
  EXPECT_EQ(Screen().find("Ewidencje"), std::string::npos) << Screen();
  Keys("z");
  for (int i = 0; i < 600 && quiltest::ReadFile(dataDir + "/exit").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(quiltest::ReadFile(dataDir + "/exit"), "EXIT 0\n");
}

}  // namespace
