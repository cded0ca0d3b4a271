// Text windows: frames, titles and Polish text on the screen, popups that
// give back what they covered, the w4 output calls and the placing of
// windows laid out for 80 x 30 on larger grids.
#include <gtest/gtest.h>

#include "tests/env/screen/ui_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::AttrAt;
using uitest::Expected;
using uitest::Row;
using uitest::UiScreen;
using uitest::UiScreen100x40;

// A desktop line, and a framed popup with a title over it.
int DrawSample() {
  int base = w4define(0, 0, -1, -1);
  w4activate(base);
  w4(0, 0, "Pulpit");
  w4(7, 0, "pod oknem i dalej");
  int h = w4define(5, 10, 9, 39);
  w4border(DefaultFrameChars(), 0x1F);
  w4title(0, -1, "Zażółć"_cp, 0x1E);
  w4attribute(0x17);
  w4popup();
  w4activate(h);
  w4(0, 1, "gęślą jaźń"_cp);
  w4(2, 0, "ŁÓDŹ"_cp);
  return h;
}

Expected SampleScreen(int rows, int cols) {
  Expected e(rows, cols);
  e.At(0, 0, "Pulpit").At(7, 0, "pod oknem i dalej").Blank(7, 10, 30);
  e.Frame(5, 10, 5, 30).Blank(5, 10, 30).At(5, 22, "Zażółć");
  e.At(6, 12, "gęślą jaźń").At(8, 11, "ŁÓDŹ");
  return e;
}

void CheckSample(int rows, int cols) {
  int h = DrawSample();
  EXPECT_EQ(platform::HeadlessDump(), SampleScreen(rows, cols).Dump());
  EXPECT_EQ(AttrAt(5, 10), 0x1E);   // the title row takes the title attribute over the whole width
  EXPECT_EQ(AttrAt(6, 10), 0x1F);   // frame
  EXPECT_EQ(AttrAt(6, 12), 0x17);   // text
  // Hiding the popup gives back exactly what it covered.
  w4deactivate(h);
  Expected under(rows, cols);
  under.At(0, 0, "Pulpit").At(7, 0, "pod oknem i dalej");
  EXPECT_EQ(platform::HeadlessDump(), under.Dump());
}

TEST_F(UiScreen, AFramedWindowWithTitleAndPolishTextAt80x30) { CheckSample(30, 80); }
TEST_F(UiScreen100x40, AFramedWindowWithTitleAndPolishTextAt100x40) { CheckSample(40, 100); }

TEST_F(UiScreen, AFrameWithoutTitleUsesTheDefaultFrameCharacters) {
  Desk();
  int h = w4define(1, 1, 3, 6);
  w4border(DefaultFrameChars(), 7);
  w4activate(h);
  // The rectangle given to w4define is the framed one: the content shrank.
  EXPECT_EQ(w4start_row(), 2);
  EXPECT_EQ(w4start_col(), 2);
  EXPECT_EQ(w4height(), 1);
  EXPECT_EQ(w4width(), 4);
  // Setting the frame again changes nothing.
  w4border(DefaultFrameChars(), 7);
  EXPECT_EQ(w4width(), 4);
  Expected e(30, 80);
  e.Frame(1, 1, 3, 6);
  EXPECT_EQ(platform::HeadlessDump(), e.Dump());
}

TEST_F(UiScreen, HidingAWindowBelowTheTopGivesBackItsBackgroundOverTheWindowsAbove) {
  Desk();
  for (int r = 0; r < 8; ++r) w4(r, 0, "..........");
  int lower = w4define(1, 1, 3, 5);
  w4attribute(0x70);
  w4popup();
  w4activate(lower);
  w4repeat(0, 0, 'L', 15);
  int upper = w4define(2, 3, 5, 8);
  w4popup();
  w4activate(upper);
  w4repeat(0, 0, 'U', 24);
  EXPECT_EQ(Row(2, 0, 10), ".LLUUUUUU.");
  w4deactivate(lower);
  // The lower window's rectangle shows the desktop again, also where the
  // upper window lay over it.
  EXPECT_EQ(Row(1, 0, 10), "..........");
  EXPECT_EQ(Row(2, 0, 10), "......UUU.");
  EXPECT_EQ(Row(3, 0, 10), "......UUU.");
  EXPECT_EQ(Row(4, 0, 10), "...UUUUUU.");
}

// A window that goes gives back what it covered: hidden or closed, popup
// or not, and closed without being hidden first (the menu line under a
// one-row window, a list's divider under a prompt's frame).
TEST_F(UiScreen, AWindowThatGoesGivesBackWhatItCovered) {
  struct Case {
    const char* name;
    bool popup, framed, hideFirst;
  } cases[] = {
      {"popup closed", true, true, false},
      {"popup hidden and closed", true, false, true},
      {"plain window closed", false, false, false},
      {"plain window hidden and closed", false, true, true},
  };
  for (const Case& c : cases) {
    int desk = Desk();
    w4(0, 0, " Dopisz  Modyfikuj  Szukaj ");
    w4(5, 0, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4");
    const std::string before = platform::HeadlessDump();
    int h = w4define(0, 4, 6, 30);
    if (c.popup) w4popup();
    if (c.framed) w4border(DefaultFrameChars(), 0x1F);
    w4attribute(31);
    w4activate(h);
    w4(0, 0, "Szerokość w znakach = 413"_cp);
    EXPECT_NE(platform::HeadlessDump(), before) << c.name;
    if (c.hideFirst) w4deactivate(h);
    w4close(h);
    EXPECT_EQ(platform::HeadlessDump(), before) << c.name;
    EXPECT_EQ(w4select(-1), desk) << c.name;
    w4close(desk);
  }
}

// A window closed under another gives back what it covered around the one
// above, which stays current and shown.
TEST_F(UiScreen, AWindowClosedUnderAnotherKeepsTheOneAboveCurrent) {
  Desk();
  for (int r = 0; r < 8; ++r) w4(r, 0, "..........");
  int lower = w4define(1, 1, 3, 5);
  w4activate(lower);
  w4repeat(0, 0, 'L', 15);
  int upper = w4define(2, 3, 5, 8);
  w4popup();
  w4activate(upper);
  w4repeat(0, 0, 'U', 24);
  w4close(lower);
  EXPECT_EQ(w4select(-1), upper);
  EXPECT_EQ(Row(1, 0, 10), "..........");
  EXPECT_EQ(Row(2, 0, 10), "......UUU.");
  EXPECT_EQ(Row(5, 0, 10), "...UUUUUU.");
}

TEST_F(UiScreen, AKeepContentWindowComesBackWithWhatItShowed) {
  Desk();
  w4(3, 0, "desktop");
  int h = w4define(2, 0, 4, 19);
  w4popup();
  SetWindowKeepContent();
  w4activate(h);
  w4(1, 0, "kept text");
  w4deactivate(h);
  EXPECT_EQ(Row(3, 0, 9), "desktop  ");
  w4activate(h);
  EXPECT_EQ(Row(3, 0, 9), "kept text");
}

TEST_F(UiScreen, DeactivatingAHiddenWindowChangesNothing) {
  int desk = Desk();
  w4(0, 0, "x");
  int h = w4define(1, 1, 2, 2);
  w4select(desk);
  std::string before = platform::HeadlessDump();
  EXPECT_EQ(w4deactivate(h), desk);
  EXPECT_EQ(w4select(-1), desk);
  EXPECT_EQ(platform::HeadlessDump(), before);
}

TEST_F(UiScreen, TextCarriesOverIntoTheNextRowsAndWrapsToTheTop) {
  Desk();
  int h = w4define(0, 0, 2, 79);
  w4activate(h);
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('A' + i % 26);
  w4num(0, 70, text.c_str(), 100);
  EXPECT_EQ(Row(0, 70, 10), text.substr(0, 10));
  EXPECT_EQ(Row(1, 0, 80), text.substr(10, 80));
  EXPECT_EQ(Row(2, 0, 10), text.substr(90, 10));
  EXPECT_EQ(w4row(), 2);
  EXPECT_EQ(w4col(), 10);

  // Past the last row the text goes on at the top of the window.
  int small = w4define(10, 0, 11, 9);
  w4activate(small);
  w4num(1, 5, "abcdefghijklmnopqrstuvwxy", 25);
  EXPECT_EQ(Row(11, 0, 10), "pqrstuvwxy");
  EXPECT_EQ(Row(10, 0, 10), "fghijklmno");
  // A column past the width carries whole rows; a negative place counts as 0.
  w4clear(0);
  w4num(0, 13, "Z", 1);
  EXPECT_EQ(Row(11, 3, 1), "Z");
  w4num(-4, -2, "Q", 1);
  EXPECT_EQ(Row(10, 0, 1), "Q");
}

TEST_F(UiScreen, NumbersCentringRepeatAndClear) {
  Desk();
  w4double(0, 0, 3.14159, 8, 2);
  w4long(1, 0, -42, 6);
  w4int(2, 0, 7, 3);
  w4centre(3, "srodek");
  w4repeat(4, 2, '*', 3);
  w4repeat(4, 10, '*', -1);
  EXPECT_EQ(Row(0, 0, 8), "    3.14");
  EXPECT_EQ(Row(1, 0, 6), "   -42");
  EXPECT_EQ(Row(2, 0, 3), "  7");
  EXPECT_EQ(Row(3, 37, 6), "srodek");
  EXPECT_EQ(Row(4, 0, 12), "  ***       ");
  w4clear(2);
  EXPECT_EQ(Row(2, 0, 3), "   ");
  EXPECT_EQ(Row(3, 37, 6), "      ");
  EXPECT_EQ(Row(1, 0, 6), "   -42");
  EXPECT_EQ(w4row(), 2);
}

TEST_F(UiScreen, ScrollingMovesTheRowsAndBlanksTheFreedOne) {
  Desk();
  int h = w4define(0, 0, 2, 4);
  w4activate(h);
  w4(0, 0, "aaaaa");
  w4(1, 0, "bbbbb");
  w4(2, 0, "ccccc");
  w4scroll(1);
  EXPECT_EQ(Row(0, 0, 5) + Row(1, 0, 5) + Row(2, 0, 5), "bbbbbccccc     ");
  w4scroll(-1);
  EXPECT_EQ(Row(0, 0, 5) + Row(1, 0, 5) + Row(2, 0, 5), "     bbbbbccccc");
}

TEST_F(UiScreen, AWindowWithNegativeLimitsTakesTheWholeScreenWhenShown) {
  int h = w4define(-1, -1, -1, -1);
  EXPECT_EQ(w4start_row(), -1);
  EXPECT_EQ(w4start_col(), -1);
  EXPECT_EQ(w4height(), 1);
  EXPECT_EQ(w4width(), 1);
  w4activate(h);
  EXPECT_EQ(w4start_row(), 0);
  EXPECT_EQ(w4start_col(), 0);
  EXPECT_EQ(w4height(), 30);
  EXPECT_EQ(w4width(), 80);
  // A row or column limit below the start means the last row or column.
  w4define(3, 4, 0, 0);
  EXPECT_EQ(w4height(), 27);
  EXPECT_EQ(w4width(), 76);
}

TEST_F(UiScreen, DefineWindowPlacesWindowsLaidOutFor80x30) {
  struct Case {
    int gridRows, gridCols;
    int row, col, height, width, flags, style;
    int wantRow, wantCol, wantHeight, wantWidth, wantResult;
  };
  const Case cases[] = {
      // framed 20 x 60 at row 25 of 30 rows: no frame room
      {30, 80, 25, 0, 20, 60, 1, 0, 25, 0, 20, 60, 0},
      // centred on a larger grid: 10 columns right, 5 rows down
      {40, 100, 5, 10, 10, 60, 0, 0, 10, 20, 10, 60, 1},
      // stretched: the width grows by the extra columns
      {40, 100, 5, 10, 10, 60, 0, 0x30, 10, 10, 10, 80, 1},
      // the status line: full width, moved down with the bottom rows
      {40, 100, 28, 0, 1, 80, 0, 176, 38, 0, 1, 100, 1},
      // frame room: the rectangle grows by the frame
      {30, 80, 5, 10, 10, 40, 1, 0, 5, 10, 12, 42, 1},
      {40, 100, 5, 10, 10, 40, 1, 0, 10, 20, 12, 42, 1},
      // the style's frame bit asks for room too, bit 1 of the flags refuses it
      {30, 80, 5, 10, 10, 40, 0, 1, 5, 10, 12, 42, 1},
      {30, 80, 5, 10, 10, 40, 2, 1, 5, 10, 10, 40, 1},
      // placement bits of the flags replace the style's (bit 8: even when 0)
      {40, 100, 5, 10, 10, 60, 0x10, 0x30, 10, 10, 10, 60, 1},
      {40, 100, 5, 10, 10, 60, 0x100, 0x30, 10, 20, 10, 60, 1},
  };
  int savedRows = Desktop.rows, savedCols = Desktop.columns;
  for (const Case& c : cases) {
    Desktop.rows = c.gridRows;
    Desktop.columns = c.gridCols;
    int result = -1;
    int h = DefineWindow(c.row, c.col, c.height, c.width, c.flags, 0, 0, 0, 0, c.style, &result);
    ASSERT_GE(h, 0);
    SCOPED_TRACE(testing::Message() << "grid " << c.gridRows << "x" << c.gridCols << " flags " << c.flags
                                    << " style " << c.style);
    EXPECT_EQ(w4start_row(), c.wantRow);
    EXPECT_EQ(w4start_col(), c.wantCol);
    EXPECT_EQ(w4height(), c.wantHeight);
    EXPECT_EQ(w4width(), c.wantWidth);
    EXPECT_EQ(result & 1, c.wantResult);
    w4close(h);
  }
  Desktop.rows = savedRows;
  Desktop.columns = savedCols;
  // Negative arguments take the defaults.
  int h = DefineWindow(-1, -1, -1, -1, 0, 12, 22, 5, 40, 0, nullptr);
  w4select(h);
  EXPECT_EQ(w4start_row(), 12);
  EXPECT_EQ(w4start_col(), 22);
  EXPECT_EQ(w4height(), 5);
  EXPECT_EQ(w4width(), 40);
}

TEST_F(UiScreen, ThePoolGrowsAndReusesTheHandlesOfClosedWindows) {
  std::vector<int> handles;
  for (int i = 0; i < 32; ++i) {
    int h = w4define(i % 20, 0, i % 20, 9);
    ASSERT_GE(h, 0);
    w4title(0, 0, "t", 7);
    handles.push_back(h);
  }
  EXPECT_EQ(PoolUsed(Desktop.windowPool), 32);
  for (int i = 0; i < 32; ++i) {
    ASSERT_NE(w4record(handles[i]), nullptr);
    EXPECT_EQ(w4record(handles[i])->startRow, i % 20);
  }
  // The current window's record follows its table when the table grows.
  EXPECT_EQ(Desktop.currentWindowRecord, w4record(handles.back()));
  w4close(handles[4]);
  EXPECT_EQ(w4record(handles[4]), nullptr);
  EXPECT_EQ(w4define(0, 0, 0, 0), handles[4]);
  // Releasing a record outside the table is refused and reported.
  EXPECT_EQ(PoolRelease(Desktop.windowPool, 5000), -2);
  EXPECT_NE(ui->all().find("ERRCODE(43)"), std::string::npos) << ui->all();
  w4init_undo();
  EXPECT_EQ(Desktop.windowPool, nullptr);
  EXPECT_EQ(w4define(0, 0, 0, 0), -1);
  EXPECT_EQ(w4select(-1), -1);
}

TEST_F(UiScreen, ATableAboveTheLimitIsReportedAndGrowthPastItRefused) {
  RecordPool* pool = PoolCreate(2, 33000, 1);
  ASSERT_NE(pool, nullptr);
  EXPECT_NE(ui->all().find("ERRCODE(41)"), std::string::npos) << ui->all();
  EXPECT_EQ(PoolTake(&pool), 0);
  EXPECT_EQ(PoolTake(&pool), 1);
  EXPECT_EQ(PoolTake(&pool), -1);
  EXPECT_NE(ui->all().find("ERRCODE(42)"), std::string::npos) << ui->all();
  EXPECT_EQ(PoolRelease(pool, 1), 0);
  EXPECT_EQ(PoolRelease(pool, 1), -2);   // already free
  PoolDestroy(&pool);
}

TEST_F(UiScreen, PutCellsWritesTheImageOnlyUntilTheCellsAreShown) {
  int h = Desk();
  PutCells(2, 1, "abc", -1, 7);
  PutCells(0, 1, reinterpret_cast<const char*>(static_cast<uintptr_t>('#')), 2, 7);
  EXPECT_EQ(Row(1, 0, 5), "     ");
  EXPECT_EQ(ImageRead(1, 0), MakeCell('#', 7));
  w4select(h);
  w4refresh(1, 0, 1, 5);
  EXPECT_EQ(Row(1, 0, 5), "##abc");
}

}  // namespace
