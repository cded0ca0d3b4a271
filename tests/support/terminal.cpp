#include "tests/support/terminal.h"

#include <chrono>
#include <thread>

#include "tests/support/test_support.h"

namespace quiltest {

Terminal::Terminal(const std::string& name)
    : socket_("quil-" + name + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) {}

Terminal::~Terminal() { Cmd("kill-server 2>/dev/null"); }

bool Terminal::Available() { return Run("command -v tmux >/dev/null") == 0; }

int Terminal::Cmd(const std::string& args, std::string* out) { return Run("tmux -L " + socket_ + " " + args, out); }

std::string Terminal::Screen() {
  std::string out;
  Cmd("capture-pane -p -t t", &out);
  return out;
}

bool Terminal::WaitFor(const std::string& text) {
  for (int i = 0; i < 100; ++i) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void Terminal::Keys(const std::string& keys) { Cmd("send-keys -t t " + keys); }

}  // namespace quiltest
