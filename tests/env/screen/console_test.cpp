// The text console on the headless backend: the cell image and what is
// shown of it, frames and Polish letters, the caret, fonts and resizing.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>

#include "env/screen/glyphs.h"
#include "env/text/cp_literal.h"
#include "platform/codepage_data.h"
#include "tests/env/screen/screen_fixture.h"

namespace QUIL_FILE_SCOPE {

using screentest::HeadlessScreen;
using screentest::Lines;
using screentest::Repeat;

// A frame of the default frame characters around the whole grid, with a
// Polish text inside, as every framed window draws it.
void DrawFramedScreen() {
  // Where each entry is drawn below gives the order of the frame table: 0 top, 1 bottom, 2 left, 3
  // right, then the corners 4 top left, 5 top right, 6 bottom left and 7 bottom right.
  const unsigned char* f = Desktop.frameChars;
  int rows = Desktop.rows, cols = Desktop.columns;
  // ImageFill takes row, column, count, character and attribute. The horizontal runs start at
  // column 1 and are cols - 2 long, so they stop short of the corners, which are written
  // separately.
  ImageFill(0, 0, 1, f[4], 0x1F);
  ImageFill(0, 1, cols - 2, f[0], 0x1F);
  ImageFill(0, cols - 1, 1, f[5], 0x1F);
  for (int r = 1; r < rows - 1; ++r) {
    ImageFill(r, 0, 1, f[2], 0x1F);
    ImageFill(r, cols - 1, 1, f[3], 0x1F);
  }
  ImageFill(rows - 1, 0, 1, f[6], 0x1F);
  ImageFill(rows - 1, 1, cols - 2, f[1], 0x1F);
  ImageFill(rows - 1, cols - 1, 1, f[7], 0x1F);
  // A length of -1 writes the text up to its end. The text starts at column 3 and the frame takes
  // column 0, which is why ExpectedFramedScreen puts two blanks before it.
  ImageWrite(2, 3, "Zażółć gęślą jaźń – ŻÓŁW, Ąę §"_cp, -1, 0x1E);
  ImageFill(4, 3, 5, 0xB1, 0x17);
  // These are raw screen bytes, not UTF-8: the single-line frame pieces and the two triangles that
  // row 5 of ExpectedFramedScreen spells out in Unicode.
  ImageWrite(5, 3, "\xDA\xC4\xC2\xBF \xB3 \xC0\xC1\xD9 \xC3\xC5\xB4 \x1E\x1F", -1, 0x17);
}

// Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. "ż" is
// stored in two bytes and counts once. The input has to be valid UTF-8.
int CodePoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// Builds the text that HeadlessDump must give after DrawFramedScreen: UTF-8 rows joined by a
// newline, with none after the last. The rows and texts here have to be changed together with that
// function.
std::string ExpectedFramedScreen(int rows, int cols) {
  std::string out = "╔" + Repeat("═", cols - 2) + "╗";
  for (int r = 1; r < rows - 1; ++r) {
    std::string inner;
    if (r == 2) inner = "  Zażółć gęślą jaźń – ŻÓŁW, Ąę §";
    if (r == 4) inner = "  ▒▒▒▒▒";
    if (r == 5) inner = "  ┌─┬┐ │ └┴┘ ├┼┤ ▲▼";
    // The padding is counted in characters, because size() would count the Polish letters and
    // frame signs more than once. The text of row 2 has 32 characters, so at 80 columns 78 - 32 =
    // 46 blanks follow. A grid narrower than the text would make this negative, and the cast below
    // would turn it into a huge length.
    int blanks = cols - 2 - CodePoints(inner);
    out += "\n║" + inner + std::string(static_cast<std::size_t>(blanks), ' ') + "║";
  }
  out += "\n╚" + Repeat("═", cols - 2) + "╝";
  return out;
}

class Console80x30 : public HeadlessScreen {};

TEST_F(Console80x30, FramesAndPolishLettersAreShownAsUnicode) {
  EXPECT_EQ(Desktop.rows, 30);
  EXPECT_EQ(Desktop.columns, 80);
  DrawFramedScreen();
  EXPECT_EQ(platform::HeadlessDump(), ExpectedFramedScreen(30, 80));
  // What is shown keeps the attribute of every cell.
  EXPECT_EQ(platform::HeadlessCell(0, 0), MakeCell(0xC9, 0x1F));
  EXPECT_EQ(platform::HeadlessCell(2, 3), MakeCell('Z', 0x1E));
}

class Console100x40 : public HeadlessScreen {
 protected:
  void SetUp() override {
    // The size must be set before the base SetUp runs, since that is what builds the screen from
    // it.
    rows = 40;
    columns = 100;
    HeadlessScreen::SetUp();
  }
};

TEST_F(Console100x40, TheGridFillsALargerTerminal) {
  EXPECT_EQ(Desktop.rows, 40);
  EXPECT_EQ(Desktop.columns, 100);
  DrawFramedScreen();
  std::string dump = platform::HeadlessDump();
  EXPECT_EQ(dump, ExpectedFramedScreen(40, 100));
  EXPECT_EQ(Lines(dump).size(), 40u);
}

TEST_F(Console80x30, ACellNeverWrittenShowsRedOnGreen) {
  // The image is stored row by row, so row 7, column 9 is 7 * 80 + 9 = 569. Writing to the array
  // directly shows nothing by itself; RefreshCells, which takes the column before the row, brings
  // the cell to the display.
  Desktop.cells[7 * 80 + 9] = 0;
  RefreshCells(9, 7, 1, 1);
  EXPECT_EQ(platform::HeadlessCell(7, 9), 0xA420);
  EXPECT_EQ(platform::HeadlessCell(7, 10), MakeCell(' ', 0));
}

TEST_F(Console80x30, OnlyChangedCellsAreDrawn) {
  ImageWrite(3, 0, "abcdef", -1, 0x07);
  // The counter is cumulative, so the checks below compare with this starting value.
  uint64_t before = platform::ConsoleCellsDrawn();
  ImageWrite(3, 0, "abcdef", -1, 0x07);
  EXPECT_EQ(platform::ConsoleCellsDrawn(), before);
  ImageWrite(3, 0, "abXdef", -1, 0x07);
  EXPECT_EQ(platform::ConsoleCellsDrawn(), before + 1);
  ImageFill(3, 0, 6, 'a', 0x70);   // same characters, new colour
  // The seven are the one cell of the "X" and all six cells of this fill. Even the first cell,
  // which already holds 'a', counts, because its attribute differs.
  EXPECT_EQ(platform::ConsoleCellsDrawn(), before + 7);
}

TEST_F(Console80x30, ImageClearFillsOrRefusesARectangle) {
  ImageFill(10, 0, 80, 'x', 0x07);
  // The arguments are column, row, width, height and attribute, unlike ImageFill, where the row
  // comes first. Here 70 + 11 = 81 exceeds 80 columns, and the whole call is refused instead of
  // being cut.
  ImageClear(70, 10, 11, 1, 0x70);   // passes the right edge: nothing
  EXPECT_EQ(ImageRead(10, 79), MakeCell('x', 0x07));
  EXPECT_EQ(platform::HeadlessCell(10, 79), MakeCell('x', 0x07));
  // The width now just fits, 70 + 10 = 80. Rows 10 to 34 are asked for and rows 10 to 29 are
  // cleared.
  ImageClear(70, 10, 10, 25, 0x70);   // the rows are cut at the bottom
  EXPECT_EQ(ImageRead(10, 69), MakeCell('x', 0x07));
  EXPECT_EQ(ImageRead(10, 70), MakeCell(' ', 0x70));
  EXPECT_EQ(platform::HeadlessCell(29, 79), MakeCell(' ', 0x70));
}

TEST_F(Console80x30, ImageScrollMovesRowsAndKeepsTheFreedRow) {
  for (int r = 0; r < 4; ++r) ImageFill(r, 0, 10, static_cast<unsigned char>('a' + r), 0x07);
  // Direction 1 moves the rows up: a b c d becomes b c d d, the last row keeping its old content.
  ImageScroll(0, 0, 10, 4, 1);
  EXPECT_EQ(Lines(platform::HeadlessDump())[0], "bbbbbbbbbb");
  EXPECT_EQ(Lines(platform::HeadlessDump())[2], "dddddddddd");
  EXPECT_EQ(Lines(platform::HeadlessDump())[3], "dddddddddd");
  // Direction -1 moves them down from that state: b c d d becomes b b c d, and now the top row is
  // the one that keeps its content.
  ImageScroll(0, 0, 10, 4, -1);
  EXPECT_EQ(Lines(platform::HeadlessDump())[0], "bbbbbbbbbb");
  EXPECT_EQ(Lines(platform::HeadlessDump())[1], "bbbbbbbbbb");
  EXPECT_EQ(Lines(platform::HeadlessDump())[3], "dddddddddd");
  ImageScroll(0, 0, 10, 1, 1);   // a height of one and a direction of 0 do nothing
  ImageScroll(0, 0, 10, 4, 0);
  EXPECT_EQ(Lines(platform::HeadlessDump())[0], "bbbbbbbbbb");
}

TEST_F(Console80x30, ShadingGreysCellsUntilTheyAreDrawnAgain) {
  int origin[2] = {5, 10};
  static int* o = origin;
  DesktopScreenHooks()->windowOrigin = [](int* r, int* c) {
    *r = o[0];
    *c = o[1];
  };
  ImageWrite(6, 10, "Pozycja", -1, 0x07);
  // The position is relative to the window origin: row 5 + 1 = 6, column 10 + 0 = 10. Seven cells
  // reach column 16, so column 17 reports -1, no shade.
  ShadeCells(1, 0, 7, 0x80);
  EXPECT_EQ(platform::HeadlessShade(6, 10), 8);
  EXPECT_EQ(platform::HeadlessShade(6, 16), 8);
  EXPECT_EQ(platform::HeadlessShade(6, 17), -1);
  EXPECT_EQ(ImageRead(6, 10), MakeCell('P', 0x07));   // the image keeps its cells
  // Four letters redraw columns 10 to 13 only, so column 15 stays shaded.
  ImageWrite(6, 10, "Inna", -1, 0x07);
  EXPECT_EQ(platform::HeadlessShade(6, 10), -1);
  EXPECT_EQ(platform::HeadlessShade(6, 15), 8);
}

TEST_F(Console80x30, CaretFollowsTheWindowAndNestsHiding) {
  // Static storage lets the lambda below use the array without a capture.
  static int origin[2] = {4, 20};
  DesktopScreenHooks()->windowOrigin = [](int* r, int* c) {
    *r = origin[0];
    *c = origin[1];
  };
  // w4cursor takes a place within the window. The environment keeps 2, 3 as given, while the caret
  // appears at 4 + 2 = 6 and 20 + 3 = 23.
  w4cursor(2, 3);
  EXPECT_EQ(env->cursorRow, 2);
  EXPECT_EQ(env->cursorCol, 3);
  auto caret = platform::HeadlessCaret();
  EXPECT_TRUE(caret.visible);
  EXPECT_EQ(caret.row, 6);
  EXPECT_EQ(caret.col, 23);
  // Hiding is counted: after two hides the first show is not enough, and the second brings the
  // caret back.
  DesktopHideCaret();
  DesktopHideCaret();
  DesktopShowCaret();
  EXPECT_FALSE(platform::HeadlessCaret().visible);
  DesktopShowCaret();
  EXPECT_TRUE(platform::HeadlessCaret().visible);
  DesktopShowCaret();   // already visible: the count stays
  // One hide suffices here. Had the surplus show above been counted, the caret would still be
  // visible.
  DesktopHideCaret();
  EXPECT_FALSE(platform::HeadlessCaret().visible);
  w4cursor(-1, 0);   // hidden; showing does nothing while there is no place
  DesktopShowCaret();
  DesktopShowCaret();
  EXPECT_FALSE(platform::HeadlessCaret().visible);
  EXPECT_EQ(Desktop.caret.hideCounter, -1);
  SetCaretMode(0);
  EXPECT_EQ(platform::HeadlessCaret().mode, 0);
}

TEST_F(Console80x30, CaretBlinksEvery200MsAndShowsSolidAfterAMove) {
  w4cursor(1, 1);
  ASSERT_NE(Desktop.caretTimer, 0);
  EXPECT_EQ(Desktop.caret.drawn, 1);
  WaitFor(0, 200);
  EXPECT_EQ(Desktop.caret.drawn, 0);
  WaitFor(0, 100);
  // The move comes 100 ms into the dark phase and must restart the 200 ms period. Without the
  // restart the caret would change again 100 ms later, and the check after 150 ms would fail.
  w4cursor(1, 2);
  EXPECT_EQ(Desktop.caret.drawn, 1);
  WaitFor(0, 150);
  EXPECT_EQ(Desktop.caret.drawn, 1);
  WaitFor(0, 50);
  EXPECT_EQ(Desktop.caret.drawn, 0);
}

TEST_F(Console80x30, FontsCycleAndSetTheCellSize) {
  // Number 9 has no font of its own and gets the same 8 by 16 cell as font 0.
  struct {
    int font, width, height;
  } fonts[] = {{0, 8, 16}, {1, 8, 16}, {2, 8, 16}, {3, 8, 13}, {4, 10, 20}, {5, 12, 24}, {9, 8, 16}};
  for (auto f : fonts) {
    SelectScreenFont(f.font);
    EXPECT_EQ(Desktop.cellWidth, f.width) << f.font;
    EXPECT_EQ(Desktop.cellHeight, f.height) << f.font;
    EXPECT_EQ(Desktop.caret.mode, 1);
  }
  ScreenSwitchFont(5);
  // -1 selects the next font, and after 5 it wraps round to 0.
  ScreenSwitchFont(-1);
  EXPECT_EQ(Desktop.fontNumber, 0);
  ScreenSwitchFont(-1);
  EXPECT_EQ(Desktop.fontNumber, 1);
  // The grid keeps its size in cells; the window's pixels follow the font.
  ScreenSwitchFont(4);
  EXPECT_EQ(Desktop.rows, 30);
  EXPECT_EQ(Desktop.columns, 80);
  EXPECT_EQ(env->clientWidth, 80 * 10);
  EXPECT_EQ(env->clientHeight, 30 * 20);
  EXPECT_FALSE(Desktop.resizePending);
  SelectScreenFont(0);
}

TEST_F(Console80x30, TheGridForAClientAreaNeverGoesBelow80x30) {
  struct {
    int width, height, rows, columns;
  } cases[] = {{700, 600, 37, 87}, {640, 480, 30, 80}, {100, 100, 30, 80}, {1600, 400, 30, 200}, {0, 0, 30, 80}};
  for (auto c : cases) {
    int rows, columns;
    DesktopGridFor(c.width, c.height, &rows, &columns);
    EXPECT_EQ(rows, c.rows) << c.width << "x" << c.height;
    EXPECT_EQ(columns, c.columns) << c.width << "x" << c.height;
  }
}

TEST_F(Console80x30, GlyphTable) {
  struct {
    unsigned char ch;
    char32_t glyph;
  } cases[] = {{0xCB, U'═'}, {0xCA, U'═'}, {0xCC, U'║'}, {0xB9, U'║'}, {0xC9, U'╔'}, {0xBB, U'╗'},
               {0xC8, U'╚'}, {0xBC, U'╝'}, {0xB1, U'▒'}, {0xC4, U'─'}, {0xB3, U'│'}, {0xDA, U'┌'},
               {0x86, U'ą'}, {0x8F, U'Ą'}, {0x92, U'ł'}, {0x9C, U'Ł'}, {0xA1, U'Ż'}, {0xA7, U'ż'},
               {0xCD, U'Š'}, {0x9B, U'–'}, {0x1E, U'▲'}, {0x1F, U'▼'}, {'A', U'A'}, {0x00, U' '}};
  for (auto c : cases) EXPECT_EQ(DesktopGlyph(c.ch), c.glyph) << int(c.ch);
}

// Every character of the code page is drawn as the character it stands
// for, the signs the screens put in the free positions as the signs they
// are, and every glyph takes one cell of a UTF-8 terminal (the terminal
// shows a wider one as '?').
TEST_F(Console80x30, EveryCodePageCharacterAndScreenSignIsDrawnAsWhatItStandsFor) {
  for (int c = 0x20; c < 0x7F; ++c) EXPECT_EQ(DesktopGlyph(static_cast<unsigned char>(c)), static_cast<char32_t>(c)) << c;
  for (const auto& row : quil::cp::kChars) EXPECT_EQ(DesktopGlyph(row.code), row.unicode) << int(row.code);
  struct {
    unsigned char ch;
    char32_t glyph;
    const char* what;
  } signs[] = {
      {kScreenMark, U'✓', "check mark of marked rows, columns and filter items"},
      {kScreenArrow, U'→', "arrow between an old and a new value, label of the index keys"},
      {0xB1, U'▒', "shading"},
      {0xB3, U'│', "column separator"}, {0xC4, U'─', "rule"}, {0xC5, U'┼', "rule at a separator"},
      {0xDA, U'┌', "single frame"}, {0xBF, U'┐', "single frame"}, {0xC0, U'└', "single frame"},
      {0xD9, U'┘', "single frame"}, {0xC3, U'├', "single frame"}, {0xB4, U'┤', "single frame"},
      {0xC2, U'┬', "single frame"}, {0xC1, U'┴', "single frame"},
      {0xBA, U'║', "double frame"}, {0xC9, U'╔', "double frame"}, {0xBB, U'╗', "double frame"},
      {0xC8, U'╚', "double frame"}, {0xBC, U'╝', "double frame"},
  };
  for (const auto& s : signs) EXPECT_EQ(DesktopGlyph(s.ch), s.glyph) << int(s.ch) << " " << s.what;
  // The default frame is drawn with double lines.
  const char32_t frame[8] = {U'═', U'═', U'║', U'║', U'╔', U'╗', U'╚', U'╝'};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(DesktopGlyph(Desktop.frameChars[i]), frame[i]) << i;
  // wcwidth depends on the LC_CTYPE locale and needs a UTF-8 one to know these signs. The setting
  // is process-wide, so it is put back to "C" below for the tests that follow.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  // Control codes are included, so they too need a printable glyph: wcwidth gives -1 for a control
  // character.
  for (int c = 1; c < 0x100; ++c)
    EXPECT_EQ(wcwidth(static_cast<wchar_t>(DesktopGlyph(static_cast<unsigned char>(c)))), 1) << c;
  std::setlocale(LC_CTYPE, "C");
}

// ---- resizing ----------------------------------------------------------------

class Resize : public HeadlessScreen {};

TEST_F(Resize, AtTheMainMenuEndsItWithEscAndRebuildsTheGrid) {
  // menuLevel decides what a resize does: 1 is the main menu, where the grid may change, 2 is
  // below it, and 0 means the desktop is still being built.
  Desktop.menuLevel = 1;
  platform::HeadlessQueueResize(40, 100);
  // No key was queued; the resize itself makes g4char return Esc (27), which unwinds the menu.
  EXPECT_EQ(g4char(), 27);
  EXPECT_TRUE(Desktop.resizePending);
  EXPECT_EQ(Desktop.rows, 40);
  EXPECT_EQ(Desktop.columns, 100);
  // Until the screen is rebuilt, everything drawn stays inside the image.
  ImageWrite(39, 99, "X", 1, 0x07);
  EXPECT_EQ(ImageRead(39, 99), MakeCell('X', 0x07));
  EXPECT_EQ(Desktop.cellCapacity, 4000);
  // The main program closes the screen and builds it again.
  Desktop.resizePending = 0;
  w4close_video(1);
  ASSERT_EQ(w4init_video(1), 0);
  DrawFramedScreen();
  EXPECT_EQ(platform::HeadlessDump(), ExpectedFramedScreen(40, 100));
  EXPECT_EQ(env->marginX, 0);
  EXPECT_EQ(env->marginY, 0);
}

TEST_F(Resize, NeverBelow80x30AndTheGridIsCentred) {
  Desktop.menuLevel = 1;
  platform::HeadlessQueueResize(40, 100);
  EXPECT_EQ(g4char(), 27);
  // Cleared so that the check below proves the second resize set it again.
  Desktop.resizePending = 0;
  platform::HeadlessQueueResize(20, 60);
  EXPECT_EQ(g4char(), 27);
  EXPECT_TRUE(Desktop.resizePending);
  EXPECT_EQ(Desktop.rows, 30);
  EXPECT_EQ(Desktop.columns, 80);
  // A terminal larger than the grid leaves margins.
  Desktop.resizePending = 0;
  Desktop.menuLevel = 2;
  // At level 2 the grid stays 80 by 30, and the spare space becomes margins in pixels: 5 columns
  // of 8 and 3 rows of 16, that is 40 and 48.
  platform::HeadlessQueueResize(33, 85);
  platform::HeadlessQueueKey('k');
  EXPECT_EQ(g4char(), 'k');
  EXPECT_EQ(env->marginX, 5 * 8);
  EXPECT_EQ(env->marginY, 3 * 16);
}

TEST_F(Resize, BelowTheMainMenuTheUserIsToldAndTheGridStays) {
  Desktop.menuLevel = 2;
  platform::HeadlessQueueResize(40, 100);
  // Below the main menu a resize does not end the wait, so g4char needs a real key to return.
  platform::HeadlessQueueKey('a');
  EXPECT_EQ(g4char(), 'a');
  EXPECT_FALSE(Desktop.resizePending);
  EXPECT_EQ(Desktop.rows, 30);
  EXPECT_EQ(Desktop.columns, 80);
  ASSERT_EQ(ui->shown.size(), 1u);
  EXPECT_EQ(ui->shown[0].kind, "system");
  EXPECT_EQ(ui->shown[0].text, "Zmiana rozmiaru pulpitu jest możliwa tylko na poziomie menu głównego.");
  // The same size again changes nothing and tells nothing.
  platform::HeadlessQueueResize(40, 100);
  platform::HeadlessQueueKey('b');
  EXPECT_EQ(g4char(), 'b');
  // Still one message, the one from the first resize.
  EXPECT_EQ(ui->shown.size(), 1u);
}

TEST_F(Resize, WhileTheDesktopIsBuiltNothingHappens) {
  Desktop.menuLevel = 0;
  platform::HeadlessQueueResize(40, 100);
  platform::HeadlessQueueKey('a');
  EXPECT_EQ(g4char(), 'a');
  EXPECT_FALSE(Desktop.resizePending);
  EXPECT_EQ(Desktop.columns, 80);
  // Unlike at level 2, the resize is ignored without a message.
  EXPECT_TRUE(ui->shown.empty());
}

}  // namespace
