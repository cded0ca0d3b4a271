// The text console: the cell image and what is shown of it, the caret, the
// glyph fonts, the logo, and the window's size.
//
// The cell image lives here; the platform console shows it (terminal or
// headless).  Window metrics keep the pixel meaning they have for the glyph
// fonts: the console's window is the terminal, its client area the
// terminal's cells times the cell size of the current font.
#include "env/screen/console.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "env/program/modules.h"
#include "env/program/ui_hooks.h"
#include "env/screen/glyphs.h"
#include "env/screen/keyboard.h"
#include "env/text/codepage.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "platform/clock.h"
#include "platform/codepage_data.h"
#include "platform/console.h"

DesktopRecord Desktop = {
    30, 80,                  // rows, columns
    16, 8,                   // cellHeight, cellWidth
    nullptr,                 // glyphs
    nullptr, nullptr, nullptr,
    nullptr,                 // currentWindowRecord
    nullptr,                 // cells
    {27, 3},                 // exit keys of menus
    -1, -1, -1,              // last hidden, top and current window
    0,                       // caret timer
    0,                       // menuLevel
    0,                       // resizePending
    0, 0,                    // menu item drawn last
    0, -1, nullptr, 0,       // editor state
    -1,                      // font number
    {1, -1, -1, -1, 0, 0},   // caret
    7, 0, 1, 1,              // drawing colours, caret colour
    {0xCB, 0xCA, 0xCC, 0xB9, 0xC9, 0xBB, 0xC8, 0xBC},
    0xB1,                    // shading glyph
    30, 80,                  // pending grid
    0,                       // cells allocated
};

namespace {

ScreenHooks g_hooks{};

// ---- glyphs -------------------------------------------------------------

// The upper half of the PC character set: the positions of the frames,
// shading and signs that the code page leaves free.
constexpr char32_t kPcHigh[128] = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// The control positions draw the PC signs (arrows for the calendar's hint,
// and so on).
constexpr char32_t kPcLow[32] = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

std::array<char32_t, 256> MakeGlyphs() {
  std::array<char32_t, 256> g{};
  for (int i = 0; i < 32; ++i) g[i] = kPcLow[i];
  for (int i = 32; i < 127; ++i) g[i] = static_cast<char32_t>(i);
  g[127] = U'⌂';
  for (int i = 0; i < 128; ++i) g[128 + i] = kPcHigh[i];
  // The letters and signs of the program code page take their positions.
  for (const auto& row : quil::cp::kChars) g[row.code] = row.unicode;
  // The edges of the default frame: the fonts draw the tee positions as
  // plain double lines, since the code page has letters where the PC set
  // has its double-line edges.
  g[0xCB] = U'═';
  g[0xCA] = U'═';
  g[0xCC] = U'║';
  g[0xB9] = U'║';
  // The signs the screens draw in free positions: the PC set has a yen and
  // a florin there, which would show a check mark as "¥" and an arrow as
  // "ƒ".
  g[kScreenMark] = U'✓';
  g[kScreenArrow] = U'→';
  return g;
}

const std::array<char32_t, 256> kGlyphs = MakeGlyphs();

// ---- palettes --------------------------------------------------------------

constexpr unsigned char kColourPalette[48] = {
    0, 0, 0,      0, 0, 168,     0, 168, 0,     0, 168, 168,   168, 0, 0,     168, 0, 168,
    168, 84, 0,   168, 168, 168, 84, 84, 84,    84, 84, 252,   84, 252, 84,   84, 252, 252,
    252, 84, 84,  208, 208, 168, 252, 252, 84,  252, 252, 252,
};
constexpr unsigned char kGreyPalette[48] = {
    0, 0, 0,        20, 20, 20,     120, 120, 120,  0, 0, 0,        60, 60, 60,     60, 60, 60,
    0, 0, 0,        120, 120, 120,  48, 48, 48,     152, 152, 152,  180, 180, 180,  0, 0, 0,
    180, 180, 180,  180, 180, 180,  200, 200, 200,  248, 248, 248,
};

void ApplyPalette() {
  Environment* env = EnvCurrent();
  bool colour = !env || env->colourScheme == 'T';
  platform::ConsoleSetPalette(colour ? kColourPalette : kGreyPalette);
}

// ---- fonts -----------------------------------------------------------------

struct FontRow {
  int resource, width, height;
};
// Font numbers 0 to 5.
constexpr FontRow kFonts[6] = {{3, 8, 16}, {1, 8, 16}, {2, 8, 16}, {4, 8, 13}, {5, 10, 20}, {6, 12, 24}};

// ---- metrics -----------------------------------------------------------------

int g_clientWidth = 0, g_clientHeight = 0;   // when there is no environment

void StoreMetrics(int termRows, int termColumns) {
  int cw = termColumns * Desktop.cellWidth, ch = termRows * Desktop.cellHeight;
  g_clientWidth = cw;
  g_clientHeight = ch;
  Environment* env = EnvCurrent();
  if (!env) return;
  env->clientWidth = cw;
  env->clientHeight = ch;
  env->frameWidth = 0;
  env->frameHeight = 0;
  env->windowWidth = cw;
  env->windowHeight = ch;
}

void RecomputeMargins() {
  Environment* env = EnvCurrent();
  if (!env) return;
  env->marginX = std::max(0, env->clientWidth - Desktop.columns * Desktop.cellWidth);
  env->marginY = std::max(0, env->clientHeight - Desktop.rows * Desktop.cellHeight);
}

// ---- cells -------------------------------------------------------------------

bool InGrid(int row, int col) { return Desktop.cells && row >= 0 && col >= 0 && row < Desktop.rows && col < Desktop.columns; }

// Gives the image the size of the grid, keeping what fits.
bool SizeImage(int rows, int columns) {
  std::size_t n = static_cast<std::size_t>(rows) * columns;
  auto* cells = static_cast<uint16_t*>(std::malloc(n * sizeof(uint16_t)));
  if (!cells) return false;
  std::fill(cells, cells + n, MakeCell(' ', 0));
  if (Desktop.cells) {
    int oldRows = Desktop.cellCapacity / std::max(Desktop.columns, 1);
    for (int r = 0; r < std::min(rows, oldRows); ++r)
      for (int c = 0; c < std::min(columns, Desktop.columns); ++c)
        cells[static_cast<std::size_t>(r) * columns + c] = Desktop.cells[static_cast<std::size_t>(r) * Desktop.columns + c];
    std::free(Desktop.cells);
  }
  Desktop.cells = cells;
  Desktop.cellCapacity = static_cast<int32_t>(n);
  return true;
}

// ---- caret -------------------------------------------------------------------

int g_cursorRow = -1, g_cursorCol = -1;   // when there is no environment

int& CursorRow() {
  Environment* env = EnvCurrent();
  return env ? env->cursorRow : g_cursorRow;
}
int& CursorCol() {
  Environment* env = EnvCurrent();
  return env ? env->cursorCol : g_cursorCol;
}

void ShowCaretState() {
  const CaretState& c = Desktop.caret;
  platform::ConsoleCaret(c.row, c.col, c.mode, c.hideCounter == 0 && c.row >= 0 && c.col >= 0);
}

void WindowOrigin(int* row, int* col) {
  *row = 0;
  *col = 0;
  if (g_hooks.windowOrigin) g_hooks.windowOrigin(row, col);
}

void ScreenShutdown() {
  w4close_video(1);
  platform::ConsoleClose();
}

void SystemBoxOnConsole(const char* caption, const char* text) { platform::ConsoleSystemBox(caption, text); }

// ---- logo -------------------------------------------------------------------

unsigned Le16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// Decodes a 256-colour PCX picture of n bytes centred into a bitmap of
// bmWidth x bmHeight colour indexes.  False (nothing to show) when the file
// is not such a picture, is cut short, or is wider than the bitmap.
bool DecodeLogo(const unsigned char* d, std::size_t n, int bmWidth, int bmHeight, std::vector<unsigned char>& bitmap,
                unsigned char palette[768]) {
  if (n < 128 + 2 + 769) return false;
  if (d[0] != 10 || d[2] != 1 || d[3] != 8 || d[65] != 1) return false;
  if (d[n - 769] != 12) return false;   // the 256-colour palette follows its mark
  int width = static_cast<int>(Le16(d + 66));
  int yMin = static_cast<int>(Le16(d + 6)), yMax = static_cast<int>(Le16(d + 10));
  int height = yMax - yMin + 1;
  if (width <= 0 || width > bmWidth || height <= 0) return false;
  int shownHeight = std::min(height, bmHeight);
  std::memcpy(palette, d + n - 768, 768);
  const std::size_t end = n - 769;
  // The background is the first colour of the picture data.
  unsigned char background = d[128] >= 192 ? d[129] : d[128];
  bitmap.assign(static_cast<std::size_t>(bmWidth) * bmHeight, background);
  std::vector<unsigned char> picture(static_cast<std::size_t>(width) * shownHeight);
  std::size_t pos = 128, out = 0, total = picture.size();
  while (out < total) {
    if (pos >= end) return false;   // the data ends before the picture does
    unsigned char b = d[pos++];
    unsigned count = 1;
    if (b >= 192) {
      count = b - 192u;
      if (pos >= end) return false;
      b = d[pos++];
    }
    // A run may go on into the next line: the data is one stream of lines.
    for (; count > 0 && out < total; --count) picture[out++] = b;
  }
  int x0 = (bmWidth - width) / 2, y0 = (bmHeight - shownHeight) / 2;
  for (int y = 0; y < shownHeight; ++y)
    std::memcpy(&bitmap[static_cast<std::size_t>(y0 + y) * bmWidth + x0], &picture[static_cast<std::size_t>(y) * width],
                static_cast<std::size_t>(width));
  return true;
}

}  // namespace

ScreenHooks* DesktopScreenHooks() { return &g_hooks; }

char32_t DesktopGlyph(unsigned char ch) { return kGlyphs[ch]; }

// ---- the console ---------------------------------------------------------------

int w4init_video(int recreate) {
  if (!platform::ConsoleIsOpen() && !platform::ConsoleOpenTerminal()) return -1;
  platform::ConsoleSetGlyphs(kGlyphs.data());
  if (Desktop.fontNumber < 0) SelectScreenFont(0);
  int termRows, termColumns;
  platform::ConsoleTerminalSize(&termRows, &termColumns);
  Environment* env = EnvCurrent();
  int storedWidth = env ? env->clientWidth : g_clientWidth;
  if (storedWidth == 0) {
    // The first start: the grid fills the terminal.
    StoreMetrics(termRows, termColumns);
    int cw = termColumns * Desktop.cellWidth, ch = termRows * Desktop.cellHeight;
    DesktopGridFor(cw, ch, &Desktop.pendingRows, &Desktop.pendingColumns);
    Desktop.rows = Desktop.pendingRows;
    Desktop.columns = Desktop.pendingColumns;
  }
  RecomputeMargins();
  if (recreate || !Desktop.cells) {
    ApplyPalette();
    platform::ConsoleSetGrid(Desktop.rows, Desktop.columns);
  }
  if (Desktop.cells && Desktop.cellCapacity != Desktop.rows * Desktop.columns) {
    std::free(Desktop.cells);
    Desktop.cells = nullptr;
    Desktop.cellCapacity = 0;
  }
  if (!Desktop.cells && !SizeImage(Desktop.rows, Desktop.columns)) return -1;
  w4cursor(-1, -1);
  if (Desktop.caretTimer == 0) Desktop.caretTimer = AllocTimer(0, 50, DesktopCaretTick, 0);
  if (!Desktop.windowPool && g_hooks.createWindowPool && g_hooks.createWindowPool() < 0) return -1;
  std::fill(Desktop.cells, Desktop.cells + Desktop.cellCapacity, MakeCell(' ', 0));
  RefreshCells(0, 0, Desktop.columns, Desktop.rows);
  UiHooks* hooks = EnvUiHooks();
  // On the terminal a box written to standard error would land in the
  // screen: the console shows it itself.
  if (!platform::ConsoleIsHeadless()) hooks->systemBox = SystemBoxOnConsole;
  if (!hooks->screenShutdown) hooks->screenShutdown = ScreenShutdown;
  return 0;
}

void w4close_video(int release) {
  if (Desktop.caretTimer != 0) FreeTimer(&Desktop.caretTimer);
  Desktop.caretTimer = 0;
  (void)release;   // the shown image stays with the console until the next start
  std::free(Desktop.cells);
  Desktop.cells = nullptr;
  Desktop.cellCapacity = 0;
}

void RefreshCells(int col, int row, int width, int height) {
  if (!Desktop.cells) return;
  platform::ConsoleShow(Desktop.cells, row, col, width, height);
}

void InvalidateCells(int col, int row, int width, int height) { platform::ConsoleInvalidate(row, col, width, height); }

void ShadeCells(int row, int col, int count, int attr) {
  int r0, c0;
  WindowOrigin(&r0, &c0);
  platform::ConsoleShade(r0 + row, c0 + col, count, (attr >> 4) & 15, Desktop.shadingGlyph);
}

void ImageClear(int col, int row, int width, int height, int attr) {
  if (!Desktop.cells || col < 0 || row < 0 || width <= 0 || height <= 0) return;
  if (col + width > Desktop.columns) return;
  height = std::min(height, Desktop.rows - row);
  if (height <= 0) return;
  uint16_t blank = MakeCell(' ', static_cast<unsigned char>(attr));
  for (int r = row; r < row + height; ++r)
    std::fill(Desktop.cells + static_cast<std::size_t>(r) * Desktop.columns + col,
              Desktop.cells + static_cast<std::size_t>(r) * Desktop.columns + col + width, blank);
  RefreshCells(col, row, width, height);
}

void ImageScroll(int col, int row, int width, int height, int dir) {
  if (dir == 0 || height <= 1 || !Desktop.cells) return;
  if (col < 0 || row < 0 || width <= 0 || col + width > Desktop.columns || row + height > Desktop.rows) return;
  auto line = [](int r, int c) { return Desktop.cells + static_cast<std::size_t>(r) * Desktop.columns + c; };
  std::size_t bytes = static_cast<std::size_t>(width) * sizeof(uint16_t);
  if (dir > 0) {
    for (int r = row; r < row + height - 1; ++r) std::memcpy(line(r, col), line(r + 1, col), bytes);
  } else {
    for (int r = row + height - 1; r > row; --r) std::memcpy(line(r, col), line(r - 1, col), bytes);
  }
  RefreshCells(col, row, width, height);
}

uint16_t ImageRead(int row, int col) {
  if (!InGrid(row, col)) return 0;
  return Desktop.cells[static_cast<std::size_t>(row) * Desktop.columns + col];
}

void ImageWrite(int row, int col, const char* text, int count, int attr) {
  if (!text || row < 0 || row >= Desktop.rows || !Desktop.cells) return;
  if (count < 0) count = static_cast<int>(std::strlen(text));
  int first = std::max(col, 0), last = std::min(col + count, static_cast<int>(Desktop.columns));
  if (first >= last) return;
  uint16_t* p = Desktop.cells + static_cast<std::size_t>(row) * Desktop.columns;
  for (int c = first; c < last; ++c)
    p[c] = MakeCell(static_cast<unsigned char>(text[c - col]), static_cast<unsigned char>(attr));
  RefreshCells(first, row, last - first, 1);
}

void ImageFill(int row, int col, int count, unsigned char ch, int attr) {
  if (row < 0 || row >= Desktop.rows || !Desktop.cells) return;
  int first = std::max(col, 0), last = std::min(col + count, static_cast<int>(Desktop.columns));
  if (first >= last) return;
  uint16_t* p = Desktop.cells + static_cast<std::size_t>(row) * Desktop.columns;
  std::fill(p + first, p + last, MakeCell(ch, static_cast<unsigned char>(attr)));
  RefreshCells(first, row, last - first, 1);
}

// ---- caret -----------------------------------------------------------------------

void DesktopHideCaret() {
  if (CursorRow() < 0 || CursorCol() < 0) return;
  --Desktop.caret.hideCounter;
  Desktop.caret.drawn = 0;
  ShowCaretState();
}

void DesktopShowCaret() {
  if (Desktop.caret.hideCounter >= 0) return;
  if (CursorRow() < 0 || CursorCol() < 0) return;
  if (++Desktop.caret.hideCounter == 0) {
    Desktop.caret.drawn = 1;
    Desktop.caret.blinkCount = 0;
    ShowCaretState();
  }
}

HeldCaret DesktopHoldCaret() {
  HeldCaret held{Desktop.caret, CursorRow(), CursorCol()};
  w4cursor(-1, -1);
  return held;
}

void DesktopReleaseCaret(const HeldCaret& held) {
  Desktop.caret = held.caret;
  CursorRow() = held.row;
  CursorCol() = held.col;
  ShowCaretState();
}

void w4cursor(int row, int col) {
  CursorRow() = row;
  CursorCol() = col;
  Desktop.caret.blinkCount = 0;
  if (row < 0 || col < 0) {
    Desktop.caret.hideCounter = -1;
    Desktop.caret.drawn = 0;
    Desktop.caret.row = -1;
    Desktop.caret.col = -1;
  } else {
    int r0, c0;
    WindowOrigin(&r0, &c0);
    Desktop.caret.row = r0 + row;
    Desktop.caret.col = c0 + col;
    Desktop.caret.hideCounter = 0;
    Desktop.caret.drawn = 1;
  }
  ShowCaretState();
}

void SetCaretMode(int mode) {
  DesktopHideCaret();
  Desktop.caret.mode = mode;
  DesktopShowCaret();
  ShowCaretState();
}

void DesktopCaretTick(int32_t) {
  CaretState& c = Desktop.caret;
  if (c.hideCounter != 0) return;
  if (++c.blinkCount >= 4) {
    c.blinkCount = 0;
    c.drawn = !c.drawn;
  }
}

// ---- fonts -------------------------------------------------------------------------

void SelectScreenFont(int font) {
  if (font < 0 || font > 5) font = 0;
  const FontRow& f = kFonts[font];
  Desktop.cellWidth = f.width;
  Desktop.cellHeight = f.height;
  Desktop.fontNumber = font;
  if (Environment* env = EnvCurrent()) {
    std::size_t want = std::min<std::size_t>(static_cast<std::size_t>(f.height) * ((f.width + 7) / 8) * 256,
                                             sizeof env->glyphFont);
    std::memset(env->glyphFont, 0, sizeof env->glyphFont);
    unsigned size = 0;
    if (const unsigned char* data = FindResourceData(kMsgClassEnv, f.resource, &size))
      std::memcpy(env->glyphFont, data, std::min<std::size_t>(want, size));
    Desktop.glyphs = env->glyphFont;
  }
  SetCaretMode(1);
}

void ScreenSwitchFont(int font) {
  int next = font < 0 ? (Desktop.fontNumber + 1) % 6 : font;
  if (next < 0 || next > 5) next = 0;
  bool changed = next != Desktop.fontNumber;
  if (changed) SelectScreenFont(next);
  ApplyPalette();
  platform::ConsoleSetGrid(Desktop.rows, Desktop.columns);
  if (changed) {
    // The window keeps its size in cells; its pixel metrics follow the font.
    int termRows, termColumns;
    platform::ConsoleTerminalSize(&termRows, &termColumns);
    DesktopWindowResized(termRows, termColumns);
  }
  if (!Desktop.resizePending && Desktop.cells) {
    platform::ConsoleInvalidate(0, 0, Desktop.columns, Desktop.rows);
    RefreshCells(0, 0, Desktop.columns, Desktop.rows);
  }
}

// ---- the window's size -------------------------------------------------------------

void DesktopGridFor(int clientWidth, int clientHeight, int* rows, int* columns) {
  *columns = std::max(clientWidth / std::max(Desktop.cellWidth, 1), 80);
  *rows = std::max(clientHeight / std::max(Desktop.cellHeight, 1), 30);
}

void DesktopWindowResized(int termRows, int termColumns) {
  static bool refusing = false;
  int cw = termColumns * Desktop.cellWidth, ch = termRows * Desktop.cellHeight;
  Environment* env = EnvCurrent();
  int oldW = env ? env->clientWidth : g_clientWidth, oldH = env ? env->clientHeight : g_clientHeight;
  if (cw == oldW && ch == oldH) return;
  StoreMetrics(termRows, termColumns);
  int rows, columns;
  DesktopGridFor(cw, ch, &rows, &columns);
  Desktop.pendingRows = rows;
  Desktop.pendingColumns = columns;
  if (rows != Desktop.rows || columns != Desktop.columns) {
    if (Desktop.menuLevel == 1) {
      KeySetPending(kKeyEsc);
      Desktop.resizePending = 1;
    } else if (Desktop.menuLevel >= 2 && !refusing) {
      // A terminal cannot refuse its new size: the grid stays as it is
      // (centred or clipped) and the user is told why.
      refusing = true;
      EnvUiHooks()->systemBox(
          "Quillaner WIN",
          CodePageToUtf8("Zmiana rozmiaru pulpitu jest możliwa tylko na poziomie menu głównego."_cp).c_str());
      refusing = false;
      // The terminal may have changed its size again while the box waited:
      // the grid it asks for is the one it has now (taken at the main menu).
      int nowRows, nowColumns;
      platform::ConsoleTerminalSize(&nowRows, &nowColumns);
      StoreMetrics(nowRows, nowColumns);
      DesktopGridFor(nowColumns * Desktop.cellWidth, nowRows * Desktop.cellHeight, &Desktop.pendingRows,
                     &Desktop.pendingColumns);
    }
  }
  RecomputeMargins();
  platform::ConsoleInvalidate(0, 0, Desktop.columns, Desktop.rows);
}

void DesktopMainMenuReached() {
  if (Desktop.menuLevel != 1 || Desktop.resizePending) return;
  if (Desktop.rows == Desktop.pendingRows && Desktop.columns == Desktop.pendingColumns) return;
  // The grid the terminal asked for while the screens refused it: taken now,
  // as a size change at the main menu is.  The Esc goes on the key stack,
  // which the menu's dropping of keys typed ahead leaves alone.
  PushKeyMessage(kKeyEsc, 1);
  Desktop.resizePending = 1;
}

void DesktopApplyPendingResize() {
  if (!Desktop.resizePending) return;
  if (Desktop.rows == Desktop.pendingRows && Desktop.columns == Desktop.pendingColumns) return;
  // The image takes the new size at once, so that everything drawn before
  // the screen is rebuilt stays inside it.
  if (Desktop.cells) {
    int oldColumns = Desktop.columns;
    std::size_t oldCount = static_cast<std::size_t>(Desktop.cellCapacity);
    std::vector<uint16_t> old(Desktop.cells, Desktop.cells + oldCount);
    std::size_t n = static_cast<std::size_t>(Desktop.pendingRows) * Desktop.pendingColumns;
    auto* cells = static_cast<uint16_t*>(std::malloc(n * sizeof(uint16_t)));
    if (!cells) return;   // the grid stays; the next wait tries again
    std::fill(cells, cells + n, MakeCell(' ', 0));
    int oldRows = static_cast<int>(oldCount / std::max(oldColumns, 1));
    for (int r = 0; r < std::min(oldRows, static_cast<int>(Desktop.pendingRows)); ++r)
      for (int c = 0; c < std::min(oldColumns, static_cast<int>(Desktop.pendingColumns)); ++c)
        cells[static_cast<std::size_t>(r) * Desktop.pendingColumns + c] = old[static_cast<std::size_t>(r) * oldColumns + c];
    std::free(Desktop.cells);
    Desktop.cells = cells;
    Desktop.cellCapacity = static_cast<int32_t>(n);
  }
  Desktop.rows = Desktop.pendingRows;
  Desktop.columns = Desktop.pendingColumns;
  RecomputeMargins();
  platform::ConsoleSetGrid(Desktop.rows, Desktop.columns);
  RefreshCells(0, 0, Desktop.columns, Desktop.rows);
}

// ---- logo -----------------------------------------------------------------------------

void ShowLogo(ResourceIdFunc resourceIdFn, int size) {
  if (!resourceIdFn) return;
  const ResourceEntry* res = FindResource(ActiveInstance, resourceIdFn());
  if (!res || !res->data) return;
  std::size_t n = size > 0 ? std::min<std::size_t>(static_cast<std::size_t>(size), res->size) : res->size;
  int bmWidth = Desktop.columns * Desktop.cellWidth, bmHeight = Desktop.rows * Desktop.cellHeight;
  std::vector<unsigned char> bitmap;
  unsigned char palette[768];
  if (!DecodeLogo(res->data, n, bmWidth, bmHeight, bitmap, palette)) return;

  int64_t t0 = platform::MonotonicMs();
  platform::ConsoleShowPicture(bitmap.data(), bmWidth, bmHeight, palette);
  int64_t took = platform::MonotonicMs() - t0;
  WaitFor(kWaitKey, 5000);
  clr_key_buf();

  long step = std::max(1L, std::lround(static_cast<double>(took) * 256.0 / 1300.0));
  if (step <= 5) {
    for (long i = 0; i < 256 / step; ++i) {
      for (unsigned char& v : palette) v = static_cast<unsigned char>(std::max(0L, v - step));
      platform::ConsoleShowPicture(bitmap.data(), bmWidth, bmHeight, palette);
      if (KeyPressed()) {
        clr_key_buf();
        break;
      }
    }
  }
  ApplyPalette();
  platform::ConsoleEndPicture();
  RefreshCells(0, 0, Desktop.columns, Desktop.rows);
}
