// A text screen on the headless console, with an environment and the
// virtual clock.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "env/screen/screen.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "tests/support/test_support.h"

namespace screentest {

// SetUp opens the console before w4init_video builds the screen on it, and TearDown closes them in
// the opposite order. The desktop state, key messages and key buffer outlive a test, so both ends
// reset them.
class HeadlessScreen : public quiltest::EnvTest {
 protected:
  // SetUp reads these, so another grid size must be set before it runs.
  int rows = 30, columns = 80;

  void SetUp() override {
    EnvTest::SetUp();
    // Copied by value, so hooks that a test replaces can be put back.
    savedHooks_ = *DesktopScreenHooks();
    platform::ConsoleOpenHeadless(rows, columns);
    Desktop.menuLevel = 0;
    Desktop.resizePending = 0;
    ClearKeyMessages();
    clr_key_buf();
    ASSERT_EQ(w4init_video(1), 0);
  }

  void TearDown() override {
    w4close_video(1);
    platform::ConsoleClose();
    ClearKeyMessages();
    clr_key_buf();
    Desktop.menuLevel = 0;
    Desktop.resizePending = 0;
    *DesktopScreenHooks() = savedHooks_;
    platform::SetVirtualClock(false);
    EnvTest::TearDown();
  }

  static int64_t Now() { return platform::MonotonicMs(); }

 private:
  ScreenHooks savedHooks_{};
};

// The rows of a dump.
inline std::vector<std::string> Lines(const std::string& dump) {
  std::vector<std::string> out;
  std::string line;
  for (char c : dump) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // The last row has no newline after it: "a\nb" gives two rows, and an empty dump gives one empty
  // row.
  out.push_back(line);
  return out;
}

// n copies of a UTF-8 text.
inline std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace screentest
