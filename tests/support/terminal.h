// A terminal of the test's own: a tmux server on a socket of its own, in
// which a test runs a program and types at it as a user would.  The server
// ends with the object.
#pragma once
#include <functional>
#include <string>

namespace quiltest {

class Terminal {
 public:
  explicit Terminal(const std::string& name);
  ~Terminal();
  // True when tmux is installed.
  static bool Available();
  // A tmux command on the test's server; its exit status and output.
  int Cmd(const std::string& args, std::string* out = nullptr);
  // The screen of session "t" as text.
  std::string Screen();
  // Waits for the text on the screen: 30 s at most (a loaded machine may be
  // slow to start the program or to redraw; a text that comes returns at once).
  bool WaitFor(const std::string& text);
  // Waits the same way for a screen that `holds`; the last screen read in
  // *shot.  A single read right after a redraw (a resize, a closed box) can
  // fall between the terminal's clear and the program's drawing.
  bool WaitForScreen(const std::function<bool(const std::string&)>& holds, std::string* shot = nullptr);
  // tmux key names (Enter, Escape, F2, Up) or letters, separated by blanks.
  void Keys(const std::string& keys);

 private:
  std::string socket_;
};

}  // namespace quiltest
