// A terminal of the test's own: a tmux server on a socket of its own, in
// which a test runs a program and types at it as a user would.  The server
// ends with the object.
#pragma once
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
  // Waits up to five seconds for the text on the screen.
  bool WaitFor(const std::string& text);
  // tmux key names (Enter, Escape, F2, Up) or letters, separated by blanks.
  void Keys(const std::string& keys);

 private:
  std::string socket_;
};

}  // namespace quiltest
