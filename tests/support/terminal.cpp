/*
 * Drives a private tmux server through shell commands; Cmd names the server's own socket, so other
 * tmux servers are left alone. Keys go in with send-keys, and the waits poll the captured screen
 * text. A test must create session "t" through Cmd first, since keys and captures are addressed to
 * it.
 */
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
  return WaitForScreen([&text](const std::string& screen) { return screen.find(text) != std::string::npos; });
}

bool Terminal::WaitForScreen(const std::function<bool(const std::string&)>& holds, std::string* shot) {
  std::string screen;
  bool held = false;
  // 600 reads with 50 ms between them make the 30 s; `screen` keeps the last one read, also on a
  // timeout.
  for (int i = 0; i < 600 && !(held = holds(screen = Screen())); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (shot) *shot = screen;
  return held;
}

void Terminal::Keys(const std::string& keys) { Cmd("send-keys -t t " + keys); }

}  // namespace quiltest
