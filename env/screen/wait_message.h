// The environment's message window standing while a long call runs: one or
// two lines centred and " Proszę czekać. " below them, closed on every way
// out with the window selected before it selected again.
#pragma once
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/msgtab.h"

class WaitMessage {
 public:
  // Nothing is shown unless `show` (or without a message window); a null
  // line stays blank.  `keepSelected` leaves the message window selected
  // while it stands, else the caller's window is selected again at once.
  WaitMessage(const char* line0, const char* line1, bool show, bool keepSelected) : previous_(w4select(-1)) {
    Environment* env = EnvCurrent();
    window_ = show && env ? env->messageWindow : -1;
    if (window_ < 0) return;
    w4select(window_);
    w4activate(window_);
    w4clear(0);
    if (line0) w4centre(0, line0);
    if (line1) w4centre(1, line1);
    w4centre(2, EnvFindString(MSGID(kMsgPleaseWait)));
    if (!keepSelected) w4select(previous_);
  }
  WaitMessage(const WaitMessage&) = delete;
  WaitMessage& operator=(const WaitMessage&) = delete;
  void Close() {
    if (window_ >= 0) w4deactivate(window_);
    window_ = -1;
    w4select(previous_);
  }
  ~WaitMessage() { Close(); }

 private:
  static constexpr unsigned kMsgPleaseWait = 50030;  // " Proszę czekać. "
  int previous_;
  int window_ = -1;
};
