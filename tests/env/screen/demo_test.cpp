// The same session of windows, menu, question and help line on the
// headless console and on a real terminal (tmux, 100 x 40): both show the
// same screens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "tests/env/screen/demo_screens.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::UiScreen;
using uitest::UiScreen100x40;
using uitest::Snap;
using uitest::Snapshots;

// Plays one scripted session on two consoles and holds both to the same expected dumps. On the
// headless console the keys are queued before the menu call, because that call returns only once
// the menu closes; the snapshot queued first catches the menu as drawn, the one after Enter the
// question. On the terminal a separate program runs inside tmux, and the test sends it keys while
// polling the pane and the program's log. The rows and columns given here must be those of the
// fixture's screen, since the expected screens are computed from them.
void RunHeadless(int rows, int cols) {
  demo::Desktop();
  EXPECT_EQ(platform::HeadlessDump(), demo::DesktopScreen(rows, cols).Dump());
  Snap();
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);
  Snap();
  Key('t');
  EXPECT_EQ(demo::Menu(), -1);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_EQ(Snapshots()[0], demo::MenuScreen(rows, cols).Dump());
  EXPECT_EQ(Snapshots()[1], demo::QuestionScreen(rows, cols).Dump());
  EXPECT_EQ(platform::HeadlessDump(), demo::DesktopScreen(rows, cols).Dump());
}

TEST_F(UiScreen, TheDemoSessionOnTheHeadlessConsoleAt80x30) { RunHeadless(30, 80); }
TEST_F(UiScreen100x40, TheDemoSessionOnTheHeadlessConsoleAt100x40) { RunHeadless(40, 100); }

class DemoTerminal : public ::testing::Test {
 protected:
  // The process id keeps parallel runs on separate tmux servers, so kill-server in TearDown ends
  // only the one started here.
  std::string socket = "quil-demo-" + std::to_string(getpid());
  std::string log;
  std::unique_ptr<quiltest::TempDir> dir;

  void SetUp() override {
    if (quiltest::Run("command -v tmux >/dev/null") != 0) GTEST_SKIP() << "tmux is not installed";
    dir = std::make_unique<quiltest::TempDir>();
    log = dir->file("demo.log");
  }
  void TearDown() override {
    // The directory exists only if tmux was found, so a skipped test runs no tmux command here.
    // The server goes first because its program writes the log in that directory.
    if (dir) Cmd("kill-server 2>/dev/null");
    dir.reset();
  }
  int Cmd(const std::string& args, std::string* out = nullptr) {
    return quiltest::Run("tmux -L " + socket + " " + args, out);
  }
  // 30 s at most: a loaded machine may be slow; what comes returns at once.
  bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
    for (int waited = 0; waited < ms; waited += 20) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look after the final sleep, so a condition that came true during it still counts.
    return done();
  }
  bool LogHas(const std::string& line) { return quiltest::ReadFile(log).find(line) != std::string::npos; }
  // The pane as text, each row without its trailing blanks.
  std::string Screen() {
    std::string out;
    Cmd("capture-pane -p -t t", &out);
    std::istringstream in(out);
    std::string result, row;
    for (int r = 0; r < 40 && std::getline(in, row); ++r) {
      while (!row.empty() && row.back() == ' ') row.pop_back();
      // The line break goes before each row but the first, so the text ends without one.
      result += (r ? "\n" : "") + row;
    }
    return result;
  }
  bool ScreenIs(const std::string& want) {
    return WaitFor([&] { return Screen() == want; });
  }
};

TEST_F(DemoTerminal, TheSameScreensInARealTerminal) {
  std::string program = std::string(QUIL_PROGRAM_DIR) + "/../tests/screendemo";
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
  std::string cmd = "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 " + program + " " + log;
  // The empty configuration keeps the user's tmux settings out, -d needs no terminal of its own,
  // and the single quotes pass the command with its log path as one argument.
  ASSERT_EQ(Cmd("-f /dev/null -u new-session -d -s t -x 100 -y 40 '" + cmd + "'"), 0);
  Cmd("set-option -t t remain-on-exit on");
  // No key may be sent before this line is logged; it also proves that the program sees 40 rows
  // and 100 columns.
  ASSERT_TRUE(WaitFor([&] { return LogHas("READY 40 100"); })) << quiltest::ReadFile(log);

  EXPECT_TRUE(ScreenIs(demo::MenuScreen(40, 100).Dump())) << Screen();
  Cmd("send-keys -t t Down Down Enter");
  EXPECT_TRUE(ScreenIs(demo::QuestionScreen(40, 100).Dump())) << Screen();
  // The first t names the session, the second is the key that answers yes.
  Cmd("send-keys -t t t");
  ASSERT_TRUE(WaitFor([&] { return LogHas("RESULT -1"); })) << quiltest::ReadFile(log);
  EXPECT_TRUE(ScreenIs(demo::DesktopScreen(40, 100).Dump())) << Screen();
  Cmd("send-keys -t t Escape");
  EXPECT_TRUE(WaitFor([&] { return LogHas("EXIT"); })) << quiltest::ReadFile(log);
}

}  // namespace
