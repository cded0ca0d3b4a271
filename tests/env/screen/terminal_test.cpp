// The terminal backend on a real terminal: the key-echo program runs under
// tmux, which types xterm key sequences at it, shows its screen, resizes it
// and finally goes away under it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

using quiltest::ReadFile;

class Tmux : public ::testing::Test {
 protected:
  // A server of its own for every test: a server that is still going away
  // must not meet the next test's session.
  static inline int serial = 0;
  std::string socket = "quil-screen-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
  std::string log;
  std::unique_ptr<quiltest::TempDir> dir;

  void SetUp() override {
    if (quiltest::Run("command -v tmux >/dev/null") != 0) GTEST_SKIP() << "tmux is not installed";
    dir = std::make_unique<quiltest::TempDir>();
    log = dir->file("keys.log");
  }
  void TearDown() override {
    if (dir) Tmux::Cmd("kill-server 2>/dev/null");
    dir.reset();
  }

  int Cmd(const std::string& args, std::string* out = nullptr) {
    return quiltest::Run("tmux -L " + socket + " " + args, out);
  }

  // Starts the key echo in a new 100 x 40 terminal.
  void Start(int menuLevel = 1) {
    std::string program = std::string(QUIL_PROGRAM_DIR) + "/../tests/keyecho";
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
    // The program's exit status goes into the log after it.
    quiltest::WriteFile(dir->file("run.sh"), "\"$@\"\necho \"EXIT $?\" >> \"$KEYLOG\"\n");
    std::string cmd = "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 KEYLOG=" + log + " sh " + dir->file("run.sh") +
                      " " + program + " " + log + " " + std::to_string(menuLevel);
    ASSERT_EQ(Cmd("-f /dev/null -u new-session -d -s t -x 100 -y 40 '" + cmd + "'"), 0);
    Cmd("set-option -t t remain-on-exit on");
    ASSERT_TRUE(WaitForLine("READY")) << ReadFile(log);
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(log));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }

  // 30 s at most: a loaded machine may be slow to start the program or to
  // redraw; what comes returns at once.
  bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  }

  bool WaitForLine(const std::string& prefix) {
    return WaitFor([&] {
      for (const auto& l : LogLines())
        if (l.rfind(prefix, 0) == 0) return true;
      return false;
    });
  }

  // Sends one key (tmux key names) and returns the code the program read.
  std::string Key(const std::string& tmuxKeys, bool literal = false) {
    std::size_t before = LogLines().size();
    Cmd(std::string("send-keys -t t ") + (literal ? "-l " : "") + "'" + tmuxKeys + "'");
    if (!WaitFor([&] { return LogLines().size() > before; })) return "(nothing)";
    return LogLines()[before];
  }

  std::string Screen() {
    std::string out;
    Cmd("capture-pane -p -t t", &out);
    return out;
  }

  int Pid() {
    int pid = 0;
    for (const auto& l : LogLines())
      if (std::sscanf(l.c_str(), "READY %d", &pid) == 1) return pid;
    return 0;
  }
};

TEST_F(Tmux, KeysArriveAsTheirCodes) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct {
    const char* keys;
    const char* line;
  } cases[] = {
      {"C-Up", "KEY 0x4c00"},  {"S-Up", "KEY 0x8500"},   {"C-S-Up", "KEY 0x8900"}, {"C-Down", "KEY 0x4a00"},
      {"BTab", "KEY 0x0f00"},  {"M-a", "KEY 0x1e00"},    {"M-z", "KEY 0x2c00"},    {"S-F1", "KEY 0x5400"},
      {"F2", "KEY 0x3c00"},    {"S-F2", "KEY 0x5500"},   {"S-F3", "KEY 0x5600"},   {"F10", "KEY 0x4400"},
      {"C-F1", "KEY 0x5e00"},  {"M-F1", "KEY 0x6800"},   {"PPage", "KEY 0x4900"},  {"NPage", "KEY 0x5100"},
      {"C-PPage", "KEY 0x8400"}, {"Home", "KEY 0x4700"}, {"End", "KEY 0x4f00"},    {"IC", "KEY 0x5200"},
      {"DC", "KEY 0x5300"},    {"Enter", "KEY 0x000d"},  {"Tab", "KEY 0x0009"},    {"BSpace", "KEY 0x0008"},
      {"C-c", "KEY 0x0003"},   {"C-s", "KEY 0x0013"},    {"C-q", "KEY 0x0011"},    {"C-z", "KEY 0x001a"},
      {"C-a", "KEY 0x0001"},   {"Escape", "KEY 0x001b"}, {"x", "KEY 0x0078"},
  };
  for (const auto& c : cases) EXPECT_EQ(Key(c.keys), c.line) << c.keys;
  // Combinations without a code give nothing: the next key comes first.
  Cmd("send-keys -t t F12 M-F12 C-M-a y");
  ASSERT_TRUE(WaitForLine("KEY 0x0079"));
  EXPECT_EQ(LogLines().back(), "KEY 0x0079");
}

TEST_F(Tmux, TypedPolishLettersArriveAsCodePageBytes) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct {
    const char* text;
    const char* line;
  } letters[] = {
      {"ą", "KEY 0x0086"}, {"ć", "KEY 0x008d"}, {"ę", "KEY 0x0091"}, {"ł", "KEY 0x0092"}, {"ń", "KEY 0x00a4"},
      {"ó", "KEY 0x00a2"}, {"ś", "KEY 0x009e"}, {"ź", "KEY 0x00a6"}, {"ż", "KEY 0x00a7"}, {"Ą", "KEY 0x008f"},
      {"Ć", "KEY 0x0095"}, {"Ę", "KEY 0x0090"}, {"Ł", "KEY 0x009c"}, {"Ń", "KEY 0x00a5"}, {"Ó", "KEY 0x00a3"},
      {"Ś", "KEY 0x0098"}, {"Ź", "KEY 0x00a0"}, {"Ż", "KEY 0x00a1"},
  };
  for (const auto& l : letters) EXPECT_EQ(Key(l.text, true), l.line) << l.text;
}

TEST_F(Tmux, TheScreenShowsFramesAndPolishLetters) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // The arrow and the check mark of the screen font, not the PC set's yen
  // and florin of their positions.  Read until all is drawn.
  const std::vector<std::string> parts = {"GRID 40 x 100", "╔═══", "╝", "║ Zażółć gęślą jaźń ŻÓŁW",
                                          "║ 12→ 10 [→]-Indeks wys ✓"};
  std::string screen;
  EXPECT_TRUE(WaitFor([&] {
    screen = Screen();
    for (const std::string& part : parts)
      if (screen.find(part) == std::string::npos) return false;
    return true;
  })) << screen;
}

TEST_F(Tmux, AResizeRebuildsTheGridNeverBelow80x30) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_EQ(Cmd("resize-window -t t -x 120 -y 50"), 0);
  ASSERT_TRUE(WaitForLine("GRID 50 120")) << ReadFile(log);
  ASSERT_EQ(Cmd("resize-window -t t -x 70 -y 20"), 0);
  ASSERT_TRUE(WaitForLine("GRID 30 80")) << ReadFile(log);
  // Keys still arrive after the rebuild.
  EXPECT_EQ(Key("F2"), "KEY 0x3c00");
}

TEST_F(Tmux, BelowTheMainMenuAResizeIsExplainedAndTheGridStays) {
  ASSERT_NO_FATAL_FAILURE(Start(2));
  ASSERT_EQ(Cmd("resize-window -t t -x 110 -y 44"), 0);
  const std::string box = "Zmiana rozmiaru pulpitu jest możliwa tylko na poziomie menu głównego.";
  ASSERT_TRUE(WaitFor([&] { return Screen().find(box) != std::string::npos; })) << Screen();
  EXPECT_TRUE(WaitFor([&] { return Screen().find("Quillaner WIN") != std::string::npos; })) << Screen();
  // Enter closes the box; the grid is the one from before, centred (read
  // until drawn again where the box was).
  Cmd("send-keys -t t Enter");
  ASSERT_TRUE(WaitFor([&] { return Screen().find(box) == std::string::npos; })) << Screen();
  EXPECT_TRUE(WaitFor([&] { return Screen().find("GRID 40 x 100") != std::string::npos; })) << Screen();
  EXPECT_EQ(Key("F2"), "KEY 0x3c00");
  EXPECT_EQ(LogLines().size(), 2u);   // READY and F2: no GRID line, and the Enter went to the box
}

TEST_F(Tmux, SigtermClosesTablesRestoresTheTerminalAndEnds) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_TRUE(WaitFor([&] { return Screen().find("Zażółć") != std::string::npos; }));
  int pid = Pid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(WaitForLine("SHUTDOWN")) << ReadFile(log);
  ASSERT_TRUE(WaitForLine("EXIT")) << ReadFile(log);
  EXPECT_EQ(LogLines().back(), "EXIT 143");
  // The terminal left the program's screen (once it has read the program's
  // last output).
  EXPECT_TRUE(WaitFor([&] { return Screen().find("Zażółć") == std::string::npos; })) << Screen();
}

TEST_F(Tmux, TheTerminalGoingAwayEndsTheProgramCleanly) {
  ASSERT_NO_FATAL_FAILURE(Start());
  int pid = Pid();
  ASSERT_GT(pid, 0);
  Cmd("kill-server");
  ASSERT_TRUE(WaitForLine("SHUTDOWN")) << ReadFile(log);
  EXPECT_TRUE(WaitFor([&] { return kill(pid, 0) != 0; })) << "still running";
}

}  // namespace
