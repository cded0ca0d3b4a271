// The text console: the screen-state record `Desktop`, the cell image, the
// glyph fonts, the caret and the logo.  Text windows, entry fields and menus
// write the cell image and show what they wrote with RefreshCells (or with
// the Image* calls below, which do both).
#pragma once
#include <cstdint>

#include "env/program/environment.h"

// Records owned by the text windows, entry fields and menus (defined there).
struct RecordPool;
struct WindowRecord;

// The caret of the console.
struct CaretState {
  int32_t mode;          // 0 underline, 1 block, 2 outline of a two-cell box
  int32_t row, col;      // screen cell
  int32_t hideCounter;   // 0 visible, below 0 hidden (nested hides)
  uint8_t drawn;         // blink phase: drawn now
  int32_t blinkCount;    // ticks of the blink timer since the last change
};

struct DesktopRecord {
  int32_t rows;                  // grid size, never below 30 x 80
  int32_t columns;
  int32_t cellHeight;            // pixels of one cell of the current font
  int32_t cellWidth;
  const unsigned char* glyphs;   // glyphs of the current font
  RecordPool* menuItemPool;
  RecordPool* windowPool;
  RecordPool* entryFieldPool;
  WindowRecord* currentWindowRecord;
  uint16_t* cells;               // rows x columns cells, (attr << 8) | char
  int32_t exitKeys[2];           // default exit keys of menus: 27 and 3
  int32_t lastHiddenWindow;      // TextWindow handles, -1 when none
  int32_t topWindow;
  int32_t currentWindow;
  int32_t caretTimer;            // timer id of the blink timer
  int32_t menuLevel;             // menu loops running now
  uint8_t resizePending;         // the grid changed while only the main menu ran
  int32_t lastItemRow;           // row and column of the menu item drawn last
  int32_t lastItemCol;

  // ---- private to the environment library ----
  // Entry-field editor state.
  uint8_t insertMode;            // 0 overwrite (start state)
  int32_t editField;             // field being edited, -1 none
  char* editBuffer;
  uint8_t pagedRead;
  int32_t fontNumber;            // -1 until the first selection
  CaretState caret;
  int32_t drawForeground, drawBackground;
  uint8_t drawOpaque;
  int32_t caretColour;
  unsigned char frameChars[8];   // top, bottom, left, right, four corners
  unsigned char shadingGlyph;
  int32_t pendingRows, pendingColumns;   // the grid that fits the window
  int32_t cellCapacity;          // cells allocated in `cells`
};

// The screen state, shared with every deliverable.
extern DesktopRecord Desktop;

// What the text windows unit lends the console.
struct ScreenHooks {
  // Creates the window pool (10 records, growing by 5); called by
  // w4init_video while Desktop.windowPool is null.  0, or -1 on failure.
  int (*createWindowPool)();
  // The screen cell of the current window's top-left content cell.
  void (*windowOrigin)(int* row, int* col);
};
ScreenHooks* DesktopScreenHooks();

inline uint16_t MakeCell(unsigned char ch, unsigned char attr) {
  return static_cast<uint16_t>((attr << 8) | ch);
}

// ---- the console ----
int w4init_video(int recreate);
void w4close_video(int release);
// Fills a cell rectangle with blanks in `attr` and shows it; nothing when it
// passes the right edge.
void ImageClear(int col, int row, int width, int height, int attr);
// Moves the rows of a rectangle one up (dir > 0) or down (dir < 0); the row
// that becomes free keeps its content.
void ImageScroll(int col, int row, int width, int height, int dir);
void DesktopHideCaret();
void DesktopShowCaret();
// The caret taken off the screen while a menu runs (a menu has none; the
// caret of the field under it would stand on the menu's window), and put
// back as it was when the menu ends.
struct HeldCaret {
  CaretState caret;
  int row, col;
};
HeldCaret DesktopHoldCaret();
void DesktopReleaseCaret(const HeldCaret& held);
// Places the caret at (row, col) of the current window; negative hides it.
void w4cursor(int row, int col);
void SetCaretMode(int mode);
void ShowLogo(ResourceIdFunc resourceIdFn, int size);
void ScreenSwitchFont(int font);
void SelectScreenFont(int font);

// ---- drawing steps of the windows, entry fields and menus ----
// Screen coordinates (not window-relative).
void RefreshCells(int col, int row, int width, int height);
void InvalidateCells(int col, int row, int width, int height);
// Shading glyph in colour attr >> 4 over `count` cells of the current window
// from (row, col) (window-relative); the image is not changed.
void ShadeCells(int row, int col, int count, int attr);

// Cell access in screen coordinates, clipped to the grid.  The writes change
// the image and show the changed cells at once.
uint16_t ImageRead(int row, int col);
void ImageWrite(int row, int col, const char* text, int count, int attr);
void ImageFill(int row, int col, int count, unsigned char ch, int attr);

// ---- internal steps, visible for the key reader and the tests ----
// The grid that fits a client area of the given pixel size with the current
// cell size (never below 30 rows and 80 columns).
void DesktopGridFor(int clientWidth, int clientHeight, int* rows, int* columns);
// A new size of the console's window in cells (the terminal was resized).
void DesktopWindowResized(int termRows, int termColumns);
// The menu loop's step when only the main menu runs again (it opened, or a
// deeper menu or item returned to it): a grid refused while deeper screens
// ran becomes a pending resize, so that the main menu ends and the screen
// is built again at the terminal's size.
void DesktopMainMenuReached();
// Applies a pending resize (end of every key wait).
void DesktopApplyPendingResize();
// The Unicode glyph of a code-page byte on the terminal.
char32_t DesktopGlyph(unsigned char ch);
// The caret blink step (the blink timer's routine).
void DesktopCaretTick(int32_t value);
