// A size change of the terminal that the screens refuse below the main menu
// is taken once only the main menu runs again: the main menu ends with Esc
// and a pending resize, so that the program builds its screen at the
// terminal's size.  A terminal that went back to the grid's size asks for
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "env/screen/menus.h"
#include "env/screen/screendef.h"
#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

// A screen below the main menu: reads keys until Esc.
int DeeperScreen(int) {
  while (g4char() != kKeyEsc) {
  }
  return 0;
}

class RefusedResize : public uitest::UiScreen {
 protected:
  // The main menu of a program: one item that opens a deeper screen.
  int MainMenu() {
    uitest::DeskWindow();
    int menu = DefineMenuWindow();
    MenuDefineItem(" Quillaner ", 1, 'q', 0, DeeperScreen, nullptr);
    n4lotus(menu);
    return menu;
  }
  // The main menu run as the program runs it (from level 0).
  int RunMainMenu(int menu) {
    Desktop.menuLevel = 0;
    Desktop.resizePending = 0;
    return n4activate(menu, 1, nullptr, nullptr, 1);
  }
  static const std::string kRefusal;
};
const std::string RefusedResize::kRefusal = "Zmiana rozmiaru pulpitu jest możliwa tylko na poziomie menu głównego.";

TEST_F(RefusedResize, BackAtTheMainMenuTheNewSizeIsTaken) {
  struct Case {
    const char* what;
    int rows, columns;         // the terminal's sizes while the deeper screen runs
    int rows2, columns2;       // and a second one (0: none)
    int gridRows, gridColumns; // the grid the main menu ends with
  } cases[] = {
      {"larger", 40, 100, 0, 0, 40, 100},
      {"smaller than the least grid", 25, 80, 0, 0, 30, 80},
      {"larger, then larger still", 36, 90, 44, 120, 44, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui->shown.clear();
    int menu = MainMenu();
    Key('q');
    platform::HeadlessQueueResize(c.rows, c.columns);
    if (c.rows2) platform::HeadlessQueueResize(c.rows2, c.columns2);
    Key('x');
    Key(kKeyEsc);   // the deeper screen ends
    EXPECT_EQ(RunMainMenu(menu), kKeyEsc);
    EXPECT_EQ(platform::HeadlessScriptLength(), 0);
    EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
    // The deeper screen kept the grid and said why.
    ASSERT_FALSE(ui->shown.empty());
    EXPECT_EQ(ui->shown[0].kind, "system");
    EXPECT_EQ(ui->shown[0].text, kRefusal);
    // The main menu ended at once, asking for the screen at the new size.
    EXPECT_TRUE(Desktop.resizePending);
    EXPECT_EQ(Desktop.rows, c.gridRows);
    EXPECT_EQ(Desktop.columns, c.gridColumns);
    // The program builds it again.
    Desktop.resizePending = 0;
    w4close(menu);
    w4init_undo();
    w4close_video(1);
    ASSERT_EQ(w4init_video(1), 0);
    EXPECT_EQ(Desktop.cellCapacity, c.gridRows * c.gridColumns);
    EXPECT_EQ(static_cast<int>(screentest::Lines(platform::HeadlessDump()).size()), c.gridRows);
  }
}

TEST_F(RefusedResize, ATerminalBackAtTheGridsSizeAsksForNothing) {
  int menu = MainMenu();
  Key('q');
  platform::HeadlessQueueResize(40, 100);
  platform::HeadlessQueueResize(30, 80);
  Key(kKeyEsc);   // the deeper screen ends
  Key(kKeyEsc);   // and the user leaves the main menu
  EXPECT_EQ(RunMainMenu(menu), kKeyEsc);
  EXPECT_EQ(platform::HeadlessScriptLength(), 0);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_EQ(ui->shown.size(), 1u) << ui->all();
  EXPECT_FALSE(Desktop.resizePending);
  EXPECT_EQ(Desktop.rows, 30);
  EXPECT_EQ(Desktop.columns, 80);
}

TEST_F(RefusedResize, ASizeRefusedWhileTheDesktopIsBuiltIsTakenWhenTheMainMenuOpens) {
  int menu = MainMenu();
  Desktop.menuLevel = 2;   // the program builds its screens
  platform::HeadlessQueueResize(40, 100);
  Key('a');
  EXPECT_EQ(g4char(), 'a');
  EXPECT_EQ(Desktop.rows, 30);
  EXPECT_EQ(RunMainMenu(menu), kKeyEsc);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
  EXPECT_TRUE(Desktop.resizePending);
  EXPECT_EQ(Desktop.rows, 40);
  EXPECT_EQ(Desktop.columns, 100);
}

}  // namespace
