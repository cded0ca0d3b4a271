// The console: shows the text screen's cell image and delivers keys.  Two
// backends sit behind one code path:
//   terminal: ncursesw in raw mode on the controlling terminal, UTF-8 output
//             through the glyph table, 16 PC colours, resize as a size event;
//   headless: the same shown-cell image in memory, keys from a script, the
//             virtual millisecond clock, and a text dump of the screen.
// The cell image itself belongs to the text screen: each call here receives
// the cells to show.  A cell is (attribute << 8) | character, the attribute
// holding the background colour in its high nibble and the foreground in its
// low nibble.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- opening and closing ----------------------------------------------

// Opens the terminal backend on standard input and output.  False when they
// are not a terminal or the terminal cannot be set up.
bool ConsoleOpenTerminal();
// Opens the headless backend with a terminal of the given size and turns the
// virtual clock on.  Any script left from before is dropped.
void ConsoleOpenHeadless(int rows, int columns);
bool ConsoleIsOpen();
bool ConsoleIsHeadless();
// Restores the terminal (terminal backend) and closes the console.  Safe to
// call twice; also run at process exit.
void ConsoleClose();

// The size of the terminal in cells.
void ConsoleTerminalSize(int* rows, int* columns);

// ---- output -------------------------------------------------------------

// Unicode glyph of every code-page byte.
void ConsoleSetGlyphs(const char32_t glyphs[256]);
// The 16 colours as red, green, blue triples (48 bytes).
void ConsoleSetPalette(const unsigned char rgb[48]);
// The size of the cell grid; what was shown is kept where it fits.
void ConsoleSetGrid(int rows, int columns);
// Shows a rectangle of `image` (the whole grid, row-major, `columns` wide):
// only cells that differ from what is shown are drawn.
void ConsoleShow(const uint16_t* image, int row, int col, int width, int height);
// Draws the shading glyph in `colour` over `count` shown cells (a look over
// the cells, not part of the image; the next show of a cell removes it).
void ConsoleShade(int row, int col, int count, int colour, uint8_t glyph);
// Marks a rectangle to be drawn again at the next show.
void ConsoleInvalidate(int row, int col, int width, int height);
// The caret: mode 0 underline, 1 block, 2 two-cell box; hidden when
// `visible` is false or the cell is outside the grid.
void ConsoleCaret(int row, int col, int mode, bool visible);
// Shows a picture of width x height colour indexes with its 256-colour
// palette (768 bytes) over the whole grid, in place of the cells.
void ConsoleShowPicture(const unsigned char* pixels, int width, int height, const unsigned char* palette);
// Ends the picture: the cells are shown again.
void ConsoleEndPicture();
// A message box of the console itself (before or around the screens):
// caption and text in UTF-8; waits for Enter, Esc or a blank.
void ConsoleSystemBox(const char* caption, const char* text);
// The title of the program's window (UTF-8): the terminal's title (control
// characters are left out), or kept for HeadlessTitle.
void ConsoleSetTitle(const char* title);

// ---- input --------------------------------------------------------------

struct ConsoleEvent {
  enum Kind : uint8_t { kNone, kKey, kNoKey, kResize, kShutdown } kind;
  int key;               // kKey: the key code
  uint32_t modifiers;    // kKey, kNoKey: modifier bits of a recognised key
  bool recognised;       // kKey, kNoKey: a key of the key table's rows
  int rows, columns;     // kResize: the new terminal size in cells
  int signal;            // kShutdown: the signal (SIGHUP, SIGTERM), 0 when the terminal went away
};

// Waits until an event arrives or the monotonic clock reaches `wakeAt`
// (milliseconds; -1 waits without limit, a time already past only looks).
// `untilKey`: the caller waits for a key and has no deadline of its own
// (the headless backend answers an empty script with Esc then).
ConsoleEvent ConsoleWait(int64_t wakeAt, bool untilKey, int keyboardMode);

// True once SIGHUP or SIGTERM has arrived (set by the signal handler).
bool ConsoleShutdownRequested();

// ---- headless script and inspection ---------------------------------------

// Script items are delivered in order; each becomes available `delayMs`
// virtual milliseconds after the previous one was taken (or after it was
// queued, when the script was empty).
//
// A delay of kHeadlessWhenAsked holds the item back from every look at the
// keyboard and every wait with a deadline of its own: the first wait for a
// key without one takes it.  So a key "typed once the program asks" comes
// after whatever work came before (a device's reply awaited in real time),
// however long that work takes, and is not taken (and then dropped) by a
// look made while the work runs.
constexpr int kHeadlessWhenAsked = -1;
void HeadlessQueueKey(int code, int delayMs = 0);
// A key put before every key already in the script, due at once.
void HeadlessQueueKeyFirst(int code);
void HeadlessQueueBytes(std::string_view bytes, int delayMs = 0);
void HeadlessQueueResize(int rows, int columns, int delayMs = 0);
void HeadlessQueueSignal(int signo, int delayMs = 0);
int HeadlessScriptLength();
void HeadlessClearScript();
// Waits for a key that found the script empty (each was answered with Esc).
int HeadlessExhaustedWaits();
// The shown screen (as HeadlessDump) when the script's last item was taken.
const std::string& HeadlessScreenAtLastItem();
// Virtual milliseconds that showing a picture takes (a slow display).
void HeadlessSetPictureCost(int ms);

// The shown screen as UTF-8 text, one line per row joined by '\n'; trailing
// blanks of each row are dropped.  A caret cell is not marked.
std::string HeadlessDump();
// The shown cell as it is drawn (attribute << 8 | character; a cell of
// character 0 is drawn as a blank in red on green), 0 outside the grid.
uint16_t HeadlessCell(int row, int col);
// The shading colour over a cell, -1 when not shaded.
int HeadlessShade(int row, int col);
struct HeadlessCaretState {
  int row, col, mode;
  bool visible;
};
HeadlessCaretState HeadlessCaret();
// The picture shown last (empty when none) and whether it is still shown.
struct HeadlessPicture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  std::vector<unsigned char> palette;        // of the last show
  std::vector<unsigned char> firstPalette;   // of the first show of this picture
  int shows = 0;       // how often a picture was shown (palette steps count)
  bool showing = false;
};
const HeadlessPicture& HeadlessLastPicture();
// System boxes shown (caption and text), in order.
const std::vector<std::string>& HeadlessSystemBoxes();
// The last title ConsoleSetTitle was given.
const std::string& HeadlessTitle();
// Number of cells drawn since the console opened (both backends count).
uint64_t ConsoleCellsDrawn();

}  // namespace platform
