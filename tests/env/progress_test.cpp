// The spinner of the status window.
#include <string>

#include "env/program/progress.h"
#include "env/screen/envwin.h"
#include "tests/env/screen/screen_fixture.h"

namespace QUIL_FILE_SCOPE {

class StatusDisplays : public screentest::HeadlessScreen {
 protected:
  void TearDown() override {
    close_envr_win();
    HeadlessScreen::TearDown();
  }
  static std::string Row(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(platform::HeadlessCell(row, col + i) & 0xFF);
    return s;
  }
};

TEST_F(StatusDisplays, SpinnerTurnsInTheLastColumn) {
  SpinProgress();  // no status window yet: nothing, and no turn
  open_envr_win();
  ASSERT_GE(env->statusWindow, 0);
  w4activate(env->statusWindow);
  int desk = w4define(0, 0, 27, 79);
  w4activate(desk);
  std::string seen;
  for (int i = 0; i < 5; ++i) {
    SpinProgress();
    seen += Row(28, 79, 1);
  }
  EXPECT_EQ(seen, "/-\\|/");
  EXPECT_EQ(w4select(-1), desk);  // the current window stays
}

}  // namespace
