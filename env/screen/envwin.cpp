/*
 * Creates the standing windows for critical errors, messages, the status line, the help line and
 * lock waits, and points the user-interface hooks at them so that lower layers can talk to the
 * user without knowing about windows. open_envr_win builds the windows and installs the hooks;
 * close_envr_win closes them and puts the saved hooks back. The w4 drawing calls act on the
 * selected window, so the routines that borrow a standing window remember the selection and
 * restore it. The named window styles go through Make, which leaves the new window selected for
 * its caller. The help line shows the top frame of a stack, so a form can lay its own key hints
 * over those of its caller.
 */
#include "env/screen/envwin.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "env/program/ui_hooks.h"
#include "env/screen/dialog/entry.h"
#include "env/screen/keyboard.h"
#include "env/screen/msgbox.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"

namespace {

// Handles of the standing windows kept here, -1 while closed; the hooks and DrawHelpLine test for
// that before drawing. The message and status handles live in the Environment instead.
int g_critical = -1, g_help = -1, g_network = -1;
UiHooks g_savedHooks{};
bool g_hooksSet = false;

// Make stores only the address of such a table in the window record, so a table must live as long
// as any window that uses it.
const unsigned char kSeekTable[4] = {0x8E, 0x8F, 0x8F, 0x70};
const unsigned char kWprowadzTable[4] = {0x8E, 0x8F, 0x8D, 0x70};
const unsigned char kOpcjeTable[4] = {0x17, 0x1F, 0x1D, 0x70};
const unsigned char kDochodoweTable[4] = {0x1E, 0x1F, 0x1F, 0x70};

const char* CriticalTitle() { return "BŁĄD KRYTYCZNY"_cp; }

// One window style: DefineWindow with the defaults, then attribute, title,
// frame and popup.
struct Style {
  int defaultRow, defaultCol, defaultRows, defaultCols;
  int placement;
  int attr;
  int titleAttr;
  // With frameOnlyWhenFits the frame also needs bit 0 of the result DefineWindow reports.
  int frameAttr;           // -1: no frame
  bool frameOnlyWhenFits;
  bool popup;
};

// Returns the handle, or -1 when DefineWindow fails. The attribute, title, border and popup calls
// take no handle: they rely on DefineWindow having left the new window selected. The former
// selection is not restored here, so a caller that needs it must save it first, as open_envr_win
// does.
int Make(const Style& s, int row, int col, int rows, int cols, int flags, const char* title,
         const unsigned char* table = nullptr, WigetDefinition* controls = nullptr, int32_t userValue = 0) {
  // Starts at 1 so that a frame is drawn unless DefineWindow reports otherwise.
  int result = 1;
  int h = DefineWindow(row, col, rows, cols, flags, s.defaultRow, s.defaultCol, s.defaultRows, s.defaultCols,
                       s.placement, &result);
  if (h < 0) return -1;
  w4attribute(s.attr);
  if (title) w4title(0, -1, title, s.titleAttr);
  if (s.frameAttr >= 0 && (!s.frameOnlyWhenFits || (result & 1))) w4border(DefaultFrameChars(), s.frameAttr);
  if (s.popup) w4popup();
  // controls and userValue are stored only together with a table; a style that passes none leaves
  // the dialog part of the record untouched.
  if (table) {
    WindowRecord* w = w4record(h);
    w->dialog.controls = controls;
    w->dialog.userValue = userValue;
    w->dialog.attributes = table;
  }
  return h;
}

// ---- what the lower layers show through the environment windows -----------------

int HookMessageBox(uint32_t kind, const char* l1, const char* l2, const char* l3) {
  // The tests run in order of weight: a kind with both the error and the question bit becomes an
  // error box, without kMwYesEsc. A kind with none of the three bits is a warning.
  int flags = kMwWarning;
  if (kind & kMbError) flags = kMwError;
  else if (kind & kMbQuestion) flags = kMwQuestion | kMwYesEsc;
  else if (kind & kMbInfo) flags = kMwInfo;
  const char* lines[4] = {nullptr, nullptr, nullptr, nullptr};
  int n = 0;
  // Null lines are closed up, so (null, "a", null) shows "a" on the first line; an empty string
  // that is not null keeps its place.
  for (const char* l : {l1, l2, l3})
    if (l) lines[n++] = l;
  return MessageWindow(flags, lines[0], lines[1], lines[2], nullptr);
}

// Each CR or LF ends a line and empty lines are dropped, so CR LF counts as one break and
// "a\r\n\r\nb" gives just "a" and "b". Null text gives no lines.
std::vector<std::string> SplitLines(const char* text) {
  std::vector<std::string> lines;
  std::string cur;
  for (const char* p = text ? text : ""; ; ++p) {
    if (*p == '\r' || *p == '\n' || *p == 0) {
      if (!cur.empty()) lines.push_back(cur);
      cur.clear();
      if (*p == 0) break;
    } else {
      cur += *p;
    }
  }
  return lines;
}

// A line broken into pieces of at most `width` characters, each piece
// ending after the last blank or '/' that fits (a word longer than the
// width is cut where the width ends), so that no part of it is lost.
std::vector<std::string> Wrapped(const std::string& line, int width) {
  std::vector<std::string> pieces;
  // At least 1, so that w - 1 below cannot wrap round and every pass shortens the rest.
  const std::size_t w = static_cast<std::size_t>(std::max(width, 1));
  std::string rest = line;
  while (rest.size() > w) {
    // A blank just past the width means that the first w characters end on a whole word. Otherwise
    // the cut goes back to the last blank or '/', and a '/' stays with the left piece:
    // "dir/sub/name" at width 8 gives "dir/sub/" and "name".
    std::size_t cut = rest[w] == ' ' ? w : rest.find_last_of(" /", w - 1);
    if (cut == std::string::npos || cut == 0) cut = w;
    else if (rest[cut] == '/') cut += 1;
    std::string piece = rest.substr(0, cut);
    while (!piece.empty() && piece.back() == ' ') piece.pop_back();
    pieces.push_back(piece);
    rest.erase(0, cut);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  }
  if (!rest.empty()) pieces.push_back(rest);
  return pieces;
}

void HookCriticalError(const char* lines, const char* note, int fatal) {
  WindowRecord* w = w4record(g_critical);
  // Without its window the error goes to the hook that was installed before open_envr_win, if
  // there was one.
  if (g_critical < 0 || !w) {
    if (g_savedHooks.criticalError) g_savedHooks.criticalError(lines, note, fatal);
    return;
  }
  int remembered = w4select(g_critical);
  // An error that is not fatal borrows the same window under a milder title and frame colour. Both
  // are put back after the key press, since the window is reused.
  if (!fatal) {
    w4title(0, -1, "BŁĄD"_cp, 0xF4);
    w4record(g_critical)->frameAttr = 0x4F;
  }
  DesktopHideCaret();
  w4activate(g_critical);
  w = w4record(g_critical);
  int row = 1;
  // Text starts on row 1 and whatever would pass the window's height is dropped. The break leaves
  // only the inner loop, but row no longer changes, so the remaining lines stop at once too.
  for (const std::string& line : SplitLines(lines))
    for (const std::string& piece : Wrapped(line, w->width)) {
      if (row >= w->height) break;
      w4centre(row++, piece.c_str());
    }
  std::string prompt = RcQStr(50011);
  if (note && *note && row < w->height) w4centre(row++, std::string(note).substr(0, static_cast<std::size_t>(w->width)).c_str());
  // The prompt belongs on row 6 and gives way when that row is taken: five lines of text fill rows
  // 1 to 5 and leave it free, but a note after them uses it. A note equal to the prompt is not
  // shown twice.
  if (row <= 6 && 6 < w->height && !(note && prompt == note)) w4centre(6, prompt.c_str());
  g4char();
  // Drops keys typed ahead, so that they do not answer whatever is read next.
  clr_key_buf();
  w4deactivate(g_critical);
  if (!fatal) {
    w4select(g_critical);
    // 0xE4 and 0x4E are the 228 and 78 of this window's style in open_envr_win; change them
    // together.
    w4title(0, -1, CriticalTitle(), 0xE4);
    w4record(g_critical)->frameAttr = 0x4E;
  }
  w4select(remembered);
  DesktopShowCaret();
}

// Edits buffer in place and returns the key that ended the entry. size counts the closing NUL, so
// below 2 there is no room for a character and the call answers Esc, as it does when the window
// cannot be defined.
int HookInputLine(const char* title, char* buffer, int size) {
  if (!buffer || size < 2) return kKeyEsc;
  // The box is centred on 80 columns. With size 21 and a title of 10 characters, width is 20,
  // content 22, the left column (80 - 22 - 2) / 2 = 28, and the field starts at column 1 inside
  // the frame.
  int width = std::min(size - 1, Desktop.columns - 6);
  int titleLen = title ? static_cast<int>(std::strlen(EnvFindString(title))) : 0;
  int content = std::max(width + 2, titleLen + 2);
  int remembered = Desktop.currentWindow;
  int h = DefineWindow(-1, -1, -1, -1, 0, 12, std::max((80 - content - 2) / 2, 0), 3, content + 2, 0, nullptr);
  if (h < 0) return kKeyEsc;
  w4attribute(143);
  if (title) w4title(0, -1, title, 232);
  w4border(DefaultFrameChars(), 142);
  w4popup();
  w4activate(h);
  g4(0, (content - width) / 2, buffer);
  // Gets both the shown width and the full capacity, which differ when the buffer is wider than
  // the screen allows.
  g4width(width, size - 1);
  int key = g4read();
  w4deactivate(h);
  w4close(h);
  w4select(remembered);
  return key;
}

int HookWaitKey() { return g4char(); }

// The wait for a lock held by another station, in the network box.
int g_beforeLockWait = -1;

void HookLockWaitOpen(const char* text) {
  if (g_network < 0 || !w4record(g_network)) return;
  g_beforeLockWait = w4select(g_network);
  w4activate(g_network);
  w4clear(0);
  if (text) w4centre(1, text);
  // The box stays on screen, but the selection goes back so that the waiting code keeps its own
  // window.
  w4select(g_beforeLockWait);
}

// Polls for a key: 0 when neither the keyboard nor the key stack has one, so that the wait loop
// can go on trying. A key from the keyboard comes first and clears the rest of the buffer.
int HookLockWaitKey() {
  if (KeyPressed()) {
    int key = KeyPendingCode();
    clr_key_buf();
    return key;
  }
  return KeyStackDepth() > 0 ? g4char() : 0;
}

void HookLockWaitClose() {
  if (g_network < 0 || !w4record(g_network)) return;
  int current = Desktop.currentWindow;
  w4deactivate(g_network);
  // A window selected during the wait stays selected; the one from before the wait is used only
  // when the network box itself is current.
  w4select(current != g_network ? current : g_beforeLockWait);
}

void HookIdleWait(int ms) { WaitFor(0, ms); }

void HookScreenShutdown() {
  w4init_undo();
  // The console's own step closes the video and gives the terminal back.
  if (g_savedHooks.screenShutdown) g_savedHooks.screenShutdown();
  else w4close_video(1);
}

// ---- the help line -----------------------------------------------------------------

struct Hint {
  std::string label, description;
  int order;
};
// The last frame is the one on screen; removing it brings back the hints beneath.
std::vector<std::vector<Hint>> g_frames;

void DrawHelpLine() {
  if (g_help < 0 || !w4record(g_help)) return;
  int remembered = w4select(g_help);
  WindowRecord* w = w4record(g_help);
  int limit = Desktop.columns - 3;
  // The first argument carries the character code of a blank in place of an address; this call
  // clears the line before the hints are drawn.
  PutCells(0, 0, reinterpret_cast<const char*>(static_cast<uintptr_t>(' ')), limit, 14);
  int pos = 0;
  if (!g_frames.empty()) {
    for (const Hint& h : g_frames.back()) {
      std::string key = "[" + h.label + "]-";
      // A hint whose key does not fit whole is skipped, while a description is cut. With limit 77
      // and pos 70, "[F2]-" takes 5 cells and only "Za" of "Zapisz" follows. The loop goes on,
      // since a later, shorter hint may still fit.
      if (pos + static_cast<int>(key.size()) > limit) continue;
      PutCells(pos, 0, key.c_str(), static_cast<int>(key.size()), 7);
      pos += static_cast<int>(key.size());
      int room = limit - pos;
      int n = std::min(static_cast<int>(h.description.size()), room);
      if (n > 0) PutCells(pos, 0, h.description.c_str(), n, 14);
      pos += n + 1;
    }
  }
  int c0 = std::max(w->startCol, 0), c1 = std::min(w->startCol + limit, Desktop.columns);
  if (w->startRow >= 0 && w->startRow < Desktop.rows && c0 < c1) RefreshCells(c0, w->startRow, c1 - c0, 1);
  w4select(remembered);
}

// Text that does not fit in room with a closing NUL becomes empty rather than cut: room 12 allows
// 11 characters.
std::string HintText(const char* text, std::size_t room) {
  std::string s = text ? EnvFindString(text) : "";
  return s.size() >= room ? std::string() : s;
}

}  // namespace

// ---- environment windows ----------------------------------------------------------

void open_envr_win() {
  Environment* env = EnvCurrent();
  int remembered = Desktop.currentWindow;
  g_critical = Make({10, 1, 9, 78, 0, 79, 228, 78, false, true}, -1, -1, -1, -1, 0, CriticalTitle());
  int message = Make({12, 22, 5, 40, 0, 143, 248, 143, false, true}, -1, -1, -1, -1, 0, "KOMUNIKAT");
  int status = Make({28, 0, 1, 80, 176, 142, 0, -1, false, true}, -1, -1, -1, -1, 0, nullptr);
  g_help = Make({29, 0, 1, 80, 176, 14, 0, -1, false, true}, -1, -1, -1, -1, 0, nullptr);
  g_network = Make({12, 22, 5, 36, 0, 143, 232, 142, false, true}, -1, -1, -1, -1, 0, "SIEĆ"_cp);
  if (env) {
    env->messageWindow = message;
    env->statusWindow = status;
  }
  w4select(remembered);

  UiHooks* hooks = EnvUiHooks();
  // Saved on the first open only; a second open would otherwise save the hooks of this file, and
  // HookCriticalError would then fall back on itself.
  if (!g_hooksSet) g_savedHooks = *hooks;
  g_hooksSet = true;
  hooks->messageBox = HookMessageBox;
  hooks->criticalError = HookCriticalError;
  hooks->inputLine = HookInputLine;
  hooks->waitKey = HookWaitKey;
  hooks->screenShutdown = HookScreenShutdown;
  hooks->lockWaitOpen = HookLockWaitOpen;
  hooks->lockWaitKey = HookLockWaitKey;
  hooks->lockWaitClose = HookLockWaitClose;
  hooks->idleWait = HookIdleWait;
  hooks->windowsReady = 1;
}

void close_envr_win() {
  // The message and status handles come from the current environment, so it must be the one that
  // was current in open_envr_win.
  Environment* env = EnvCurrent();
  int message = env ? env->messageWindow : -1, status = env ? env->statusWindow : -1;
  for (int h : {g_help, status, message, g_critical, g_network})
    if (h >= 0) w4close(h);
  g_help = g_critical = g_network = -1;
  if (env) env->messageWindow = env->statusWindow = -1;
  // Restoring the whole structure also returns windowsReady to its earlier value.
  if (g_hooksSet) {
    *EnvUiHooks() = g_savedHooks;
    g_hooksSet = false;
  }
}

// ---- prompts on the status line ----------------------------------------------------------

int StatusLinePrompt(const char* prompt, int* remembered) {
  // Leaves the status line selected and returns the length of the prompt, which is the column just
  // after it, or -1 without a status window. The caller can then define a field there and pass the
  // remembered window to StatusLineRead.
  Environment* env = EnvCurrent();
  int line = env ? env->statusWindow : -1;
  if (remembered) *remembered = Desktop.currentWindow;
  if (line < 0 || !w4record(line)) return -1;
  w4select(line);
  w4activate(line);
  w4clear(0);
  const char* text = prompt ? EnvFindString(prompt) : "";
  int len = static_cast<int>(std::strlen(text));
  if (len > 0) w4num_att(0, 0, text, len, 143);
  return len;
}

// Reads the fields defined on the status line after StatusLinePrompt, hides the line and selects
// the remembered window again; a negative value leaves the selection alone. Without a status
// window it answers Esc.
int StatusLineRead(int remembered) {
  Environment* env = EnvCurrent();
  int line = env ? env->statusWindow : -1;
  if (line < 0 || !w4record(line)) return kKeyEsc;
  w4select(line);
  int key = g4read();
  w4deactivate(line);
  if (remembered >= 0 && remembered != line) w4select(remembered);
  return key;
}

void StatusLineHide() {
  Environment* env = EnvCurrent();
  int line = env ? env->statusWindow : -1;
  WindowRecord* w = line >= 0 ? w4record(line) : nullptr;
  // A hidden line is left alone, so this may be called whether or not a prompt is showing. The
  // window is only hidden, not closed, and serves the next prompt.
  if (!w || !w->shown) return;
  int current = Desktop.currentWindow;
  w4deactivate(line);
  if (current >= 0 && current != line) w4select(current);
}

int EnvCriticalWindow() { return g_critical; }
int EnvHelpLineWindow() { return g_help; }
int EnvNetworkWindow() { return g_network; }

// ---- window styles -----------------------------------------------------------------

int DefineFrontoweWindow(const char* title) {
  // The values follow the order of Style: default row, column, rows and columns, placement, three
  // attributes (text, title, frame), then the two switches. This is the one style here that is not
  // a popup.
  return Make({2, 0, 26, 80, 240, 112, 142, 120, false, false}, -1, -1, -1, -1, 0, title);
}

int DefinePodatnikWindow() { return Make({28, 0, 1, 80, 176, 142, 0, -1, false, true}, -1, -1, -1, -1, 0, nullptr); }

int DefineSeekWindow(int row, int col, int rows, int cols, const char* title, int flags, WigetDefinition* controls,
                     int32_t userValue) {
  // Bit 1 of flags takes the frame away; the same flags also go on to DefineWindow.
  int frame = (flags & 2) ? -1 : 142;
  return Make({28, 0, 1, 80, 176, controls ? 143 : 113, 232, frame, false, true}, row, col, rows, cols, flags, title,
              kSeekTable, controls, userValue);
}

int DefineWprowadzWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                         int32_t userValue) {
  return Make({10, 14, 6, 51, 0, 143, 232, 142, false, true}, row, col, rows, cols, 0, title, kWprowadzTable,
              controls, userValue);
}

int DefineOpcjeWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                      int32_t userValue, int flags) {
  // The requested place serves as its own default, and the frame depends on the result of
  // DefineWindow.
  return Make({row, col, rows, cols, 0, 31, 241, 31, true, true}, row, col, rows, cols, flags, title, kOpcjeTable,
              controls, userValue);
}

int DefineDeklaracjaWindow(const char* title) {
  return Make({1, 0, 26, 80, 0, 112, 240, 127, false, true}, -1, -1, -1, -1, 0, title);
}

int DefineDochodoweWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                          int32_t userValue) {
  return Make({2, 0, 23, 78, 1, 31, 225, 30, true, true}, row, col, rows, cols, 0, title, kDochodoweTable, controls,
              userValue);
}

int DefineBroAppeWindow(int row, int col, int rows, int cols, const char* title, int flags,
                        WigetDefinition* controls, int32_t userValue) {
  return Make({2, 0, 25, 80, 0, 31, 225, 30, false, true}, row, col, rows, cols, flags, title, kOpcjeTable, controls,
              userValue);
}

int DefineDaneDoWykresowWindow() {
  return Make({-1, -1, 1, 1, 0, 249, 159, 249, false, true}, -1, -1, -1, -1, 0,
              "Wybierz dane do wykresów (max.4)"_cp);
}

int DefineRaportoweWindow(int row, int col, int rows, int cols, const char* title, WigetDefinition* controls,
                          int32_t userValue, int flags) {
  int frame = (flags & 2) ? -1 : 142;
  return Make({2, 0, 25, 80, 0, 143, 232, frame, false, true}, row, col, rows, cols, flags, title, kWprowadzTable,
              controls, userValue);
}

int DefineBlackWindow() { return Make({0, 0, 30, 80, 240, 7, 0, -1, false, true}, -1, -1, -1, -1, 0, nullptr); }

int DefineOpcjeGlobalneWindow(int row, int col, int rows, int cols, const char* title,
                              WigetDefinition* controls, int32_t userValue) {
  return Make({3, 0, 25, 80, 0, 143, 232, 142, false, true}, row, col, rows, cols, 0, title, kSeekTable, controls,
              userValue);
}

int DefineAutoModyfikacjaWindow(int row, int col, int rows, int cols, const char* title) {
  return Make({3, 0, 25, 80, 0, 143, 232, 142, false, true}, row, col, rows, cols, 0, title);
}

int DefineChartWindow(const char* title) {
  return Make({1, 0, 27, 80, 240, 7, 144, 9, false, true}, -1, -1, -1, -1, 0, title);
}

int DefineWyboruWindow(int row, int col, const char* title) {
  return Make({row, col, -1, -1, 0, 249, 159, 249, false, true}, row, col, -1, -1, 0, title ? title : "WYBIERZ");
}

int DefinePopupWindow(int row, int col, int rows, int cols, const char* title) {
  return Make({row, col, rows, cols, 0, 95, 245, 95, false, true}, row, col, rows, cols, 0, title);
}

int DefineEksportoweWindow(int row, int col, int rows, int cols, const char* title) {
  return Make({3, 0, 25, 80, 0, 31, 158, 25, false, true}, row, col, rows, cols, 0, title);
}

namespace {
int g_filterRow = 0, g_filterCol = 0, g_filterHeight = 0;
}

int OpenFiltryWindow(int row) {
  // The height shrinks as the row goes down, so the bottom stays put: row 5 asks for 23 rows and
  // ends on row 27.
  int h = Make({0, 0, 30, 80, 176, 142, 232, 142, false, true}, row, -1, 28 - row, -1, 0, "FILTRY");
  if (h < 0) return -1;
  w4activate(h);
  WindowRecord* w = w4record(h);
  // Read back from the record because the column was left to DefineWindow. DefineFiltryMenu places
  // its menu by these values, so this window must be opened first.
  g_filterRow = w->startRow;
  g_filterCol = w->startCol;
  g_filterHeight = w->height;
  return h;
}

int DefineFiltryMenu(const char* widestText) {
  int len = widestText ? static_cast<int>(std::strlen(EnvFindString(widestText))) : 0;
  // w4define takes the last row and column, not sizes: from column 10 a text of 12 characters
  // gives columns 10 to 23, one spare cell on each side.
  int h = w4define(g_filterRow, g_filterCol, g_filterRow + g_filterHeight - 1, g_filterCol + len + 1);
  if (h < 0) return -1;
  w4attribute(142);
  return h;
}

// ---- the help line -----------------------------------------------------------------

void init_help_line() { g_frames.clear(); }

// Opens an empty frame, so the line is blank until set_fun_help fills it. Each call needs its
// remove_help_line to bring the former hints back.
void add_help_line() {
  g_frames.emplace_back();
  DrawHelpLine();
}

int remove_help_line() {
  if (g_frames.empty()) return 0;
  g_frames.pop_back();
  DrawHelpLine();
  return 1;
}

int set_fun_help(const char* label, const char* description, int order) {
  if (g_frames.empty()) return 0;
  // The order is kept as a signed byte, so it should stay within -128 to 127.
  Hint hint{HintText(label, 12), HintText(description, 30), static_cast<int8_t>(order)};
  std::vector<Hint>& frame = g_frames.back();
  // An exact repeat is refused with 0; the same label with another description or order is added
  // beside the first.
  for (const Hint& h : frame)
    if (h.label == hint.label && h.description == hint.description && h.order == hint.order) return 0;
  // Goes before the first hint with a greater order, so hints of equal order stay in the order
  // they were added.
  auto at = std::find_if(frame.begin(), frame.end(), [&](const Hint& h) { return h.order > hint.order; });
  frame.insert(at, hint);
  DrawHelpLine();
  return 1;
}

int remove_fun_help(const char* label) {
  if (g_frames.empty()) return 0;
  // Shortened by the same rule as in set_fun_help, so that both sides compare alike. Only the
  // first hint with this label is removed.
  std::string wanted = HintText(label, 12);
  std::vector<Hint>& frame = g_frames.back();
  auto at = std::find_if(frame.begin(), frame.end(), [&](const Hint& h) { return h.label == wanted; });
  if (at == frame.end()) return 0;
  frame.erase(at);
  DrawHelpLine();
  return 1;
}

// Runs the form and returns the key that ended it: F2 for a save, including an Enter confirmed
// with yes, or another key such as Esc, for which accepted is not asked. The window is closed on
// return, so its handle must not be used again; the saving itself is left to the caller.
int ReadFormWithSave(int window, int previous, int (*accepted)()) {
  add_help_line();
  set_fun_help("F2", "Zapisz", 1);
  // The fields stay for the reads after the first (a refused F2, a save
  // not confirmed); closing the window frees them.
  w4select(window);
  g4release(0);
  int key = 0;
  for (;;) {
    key = g4read();
    // Enter on the last field never ends the form silently: it asks to
    // save, as F2 does; without a yes the form is read again from its
    // first field, so nothing typed is lost without a word.
    if (key == kKeyEnter) {
      if (!AskSaveForm(0)) continue;
      key = kKeyF2;
    }
    // accepted runs while the form is still open, and 0 from it sends the user back to the fields.
    // A null accepted lets F2 through at once.
    if (key == kKeyF2 && accepted && !accepted()) continue;
    break;
  }
  remove_fun_help("F2");
  remove_help_line();
  // Hidden first: closing alone leaves its image over what is below.
  w4deactivate(window);
  w4close(window);
  w4select(previous);
  return key;
}
