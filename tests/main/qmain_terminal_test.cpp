// The program as a user starts it: the built qmain copied into an empty
// program folder and run in a real terminal (tmux), keys typed at it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/test_support.h"

namespace {

class QmainTerminal : public ::testing::Test {
 protected:
  std::string socket =
      "quil-qmain-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  std::unique_ptr<quiltest::TempDir> dir;
  std::string programDir, dataDir;

  void SetUp() override {
    if (quiltest::Run("command -v tmux >/dev/null") != 0) GTEST_SKIP() << "tmux is not installed";
    dir = std::make_unique<quiltest::TempDir>();
    programDir = dir->file("prog");
    dataDir = dir->file("data");
    std::string bin = QUIL_PROGRAM_DIR;
    ASSERT_TRUE(std::filesystem::exists(bin + "/qmain")) << bin;
    // An empty program folder: the program, its library and its fonts only.
    ASSERT_EQ(quiltest::Run("mkdir -p " + programDir + " " + dataDir + " && cp " + bin + "/qmain " + bin +
                            "/libqenv.so " + bin + "/*.fnt " + programDir),
              0);
  }
  void TearDown() override {
    if (dir) Cmd("kill-server 2>/dev/null");
    dir.reset();
  }
  int Cmd(const std::string& args, std::string* out = nullptr) {
    return quiltest::Run("tmux -L " + socket + " " + args, out);
  }
  std::string Screen() {
    std::string out;
    Cmd("capture-pane -p -t t", &out);
    return out;
  }
  // Waits up to five seconds for the text on the screen.
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 100; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void Keys(const std::string& keys) { Cmd("send-keys -t t " + keys); }
};

TEST_F(QmainTerminal, FirstStartLoginMainMenuAndEnd) {
  std::string cmd = "cd " + dataDir + " && env TERM=xterm-256color LANG=C.UTF-8 " + programDir + "/qmain -#01; echo EXIT $? > " +
                    dataDir + "/exit";
  ASSERT_EQ(Cmd("-f /dev/null -u new-session -d -s t -x 100 -y 40 '" + cmd + "'"), 0);
  // The logo first, drawn with half blocks; a key ends it (Up, which the
  // login window would pass over if it came late).
  ASSERT_TRUE(WaitFor("▀▀▀▀▀▀▀▀")) << Screen();
  Keys("Up");
  ASSERT_TRUE(WaitFor("Pierwszy użytkownik")) << Screen();
  Keys("Szef Enter tajne Enter tajne Enter");
  ASSERT_TRUE(WaitFor("Zakończ")) << Screen();
  std::string screen = Screen();
  std::string bar = screen.substr(0, screen.find('\n'));
  std::size_t at = 0;
  for (const char* item : {" Quillaner ", " Katalogi ", " Hasła ", " Opcje główne ", " Pomoc ", " Zakończ"}) {
    std::size_t found = bar.find(item, at);
    ASSERT_NE(found, std::string::npos) << item << "\n" << bar;
    at = found + 1;
  }
  // The global options window; Esc and the question whether to give up the
  // changes bring the main menu back.
  Keys("o");
  EXPECT_TRUE(WaitFor("Rok rozrachunkowy")) << Screen();
  Keys("Escape");
  EXPECT_TRUE(WaitFor("Czy rezygnujesz z zapisu ?")) << Screen();
  Keys("Escape");
  // 'z' only once the window has gone, so that the terminal does not read
  // Escape and 'z' as one Alt key.
  for (int i = 0; i < 100 && Screen().find("Rok rozrachunkowy") != std::string::npos; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Keys("z");
  for (int i = 0; i < 100 && quiltest::ReadFile(dataDir + "/exit").empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(quiltest::ReadFile(dataDir + "/exit"), "EXIT 0\n");
  std::string log = quiltest::ReadFile(programDir + "/ER#01.Log");
  std::size_t start = log.find("Start: QUILLANER WIN ver. 2025.00.01 kom. 1 <91>");
  ASSERT_NE(start, std::string::npos) << log;
  EXPECT_NE(log.find("Koniec:", start), std::string::npos) << log;
  // Every main option read has its row at the default: option 3 the year.
  std::string out;
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 -c \"import dbfread, datetime; "
                          "rows = {int(r['K3']): r for r in dbfread.DBF('" + programDir + "/Q5PAQM01.DBF')}; "
                          "print(int(rows[3]['IN']) == datetime.date.today().year)\"",
                          &out),
            0);
  EXPECT_EQ(out, "True\n");
  // The password is not kept in the clear.
  EXPECT_EQ(quiltest::ReadFile(programDir + "/Q5PASS.DBF").find("tajne"), std::string::npos);
}

}  // namespace
