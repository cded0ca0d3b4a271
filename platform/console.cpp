// The console backends.  Both keep the image of what is shown (`shown`) and
// draw only the cells that differ from it; the terminal backend sends those
// cells through ncursesw, the headless one only counts them.  Input comes
// from the terminal's bytes or from the headless script, and both go through
// the same key translator.
#include "platform/console.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <map>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#undef lines
#undef columns

#include "platform/clock.h"
#include "platform/keys.h"

namespace platform {

namespace {

// ---- signals -------------------------------------------------------------

volatile sig_atomic_t g_shutdownSignal = 0;   // SIGHUP or SIGTERM that arrived
volatile sig_atomic_t g_resized = 0;          // SIGWINCH since the last look
bool g_terminalGone = false;                  // the terminal closed under us
int g_keyboardMode = 0;                       // of the wait running now
int g_wakePipe[2] = {-1, -1};                 // the handlers wake the wait through it

void OnSignal(int signo) {
  int saved = errno;
  if (signo == SIGWINCH) g_resized = 1;
  else if (g_shutdownSignal == 0) g_shutdownSignal = signo;
  if (g_wakePipe[1] >= 0) {
    char c = 1;
    ssize_t r = write(g_wakePipe[1], &c, 1);
    (void)r;
  }
  errno = saved;
}

// Seconds a headless program (a test) has, after a shutdown signal, to
// reach its next wait and end there; then the alarm's default action ends it.
constexpr unsigned kHeadlessShutdownGraceSeconds = 5;
volatile sig_atomic_t g_headlessSignals = 0;   // the handlers serve the headless console

// A signal that came from outside.  The program on the terminal always
// ends through its next wait, closing its tables.  A headless program (a
// test) that gets a second shutdown signal before it acted on the first
// ends at once, as the signal's default does, and one that does not reach
// a wait in time ends by the alarm: a test stuck outside the console would
// else outlive the test runner's timeout.
void OnOutsideSignal(int signo) {
  if (signo != SIGWINCH && g_headlessSignals) {
    if (g_shutdownSignal != 0) {
      signal(signo, SIG_DFL);
      raise(signo);
      return;
    }
    alarm(kHeadlessShutdownGraceSeconds);
  }
  OnSignal(signo);
}

struct sigaction g_oldHup, g_oldTerm, g_oldWinch;
bool g_signalsInstalled = false;

void InstallSignals(bool winch) {
  if (g_wakePipe[0] < 0 && pipe(g_wakePipe) == 0) {
    for (int fd : g_wakePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  g_headlessSignals = winch ? 0 : 1;
  if (g_signalsInstalled) return;
  struct sigaction sa{};
  sa.sa_handler = OnOutsideSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;   // no SA_RESTART: the wait sees EINTR
  sigaction(SIGHUP, &sa, &g_oldHup);
  sigaction(SIGTERM, &sa, &g_oldTerm);
  if (winch) sigaction(SIGWINCH, &sa, &g_oldWinch);
  else sigaction(SIGWINCH, nullptr, &g_oldWinch);
  g_signalsInstalled = true;
}

void RestoreSignals() {
  if (!g_signalsInstalled) return;
  sigaction(SIGHUP, &g_oldHup, nullptr);
  sigaction(SIGTERM, &g_oldTerm, nullptr);
  sigaction(SIGWINCH, &g_oldWinch, nullptr);
  g_signalsInstalled = false;
}

void DrainWakePipe() {
  if (g_wakePipe[0] < 0) return;
  char buf[64];
  while (read(g_wakePipe[0], buf, sizeof buf) > 0) {
  }
}

// ---- shared state ---------------------------------------------------------

enum class ColourMode { kNone, k8, k16, k256 };

struct ScriptItem {
  enum Kind { kKey, kNoKey, kBytes, kResize, kSignal } kind;
  int value = 0;            // key code, signal
  uint32_t modifiers = 0;
  bool recognised = false;
  int rows = 0, columns = 0;
  std::string bytes;
  int delayMs = 0;
};

struct State {
  bool open = false;
  bool headless = false;
  int rows = 30, columns = 80;        // the grid
  int termRows = 30, termColumns = 80;
  std::vector<uint16_t> shown;
  std::vector<int16_t> shade;          // shading colour over a shown cell, -1 none
  std::array<char32_t, 256> glyphs{};
  std::array<unsigned char, 48> palette{};
  struct {
    int row = -1, col = -1, mode = 1;
    bool visible = false;
  } caret;
  bool pictureShown = false;
  uint64_t cellsDrawn = 0;

  // terminal
  SCREEN* screen = nullptr;
  ColourMode colours = ColourMode::kNone;
  std::array<short, 16> termColour{};   // terminal colour of each PC colour
  std::array<bool, 16> bright{};        // 8-colour terminals: bold for a bright foreground
  std::string input;                    // bytes read and not yet translated
  int nextPicturePair = 0;
  bool cursorShapes = false;

  // headless
  std::deque<ScriptItem> script;
  int64_t headDue = 0;
  int exhausted = 0;
  int exhaustedInRow = 0;   // Esc answers since the last key of the script
  std::string lastItemScreen;   // the shown screen when the script's last item was taken
  HeadlessPicture picture;
  std::vector<std::string> boxes;
  std::string title;
  int pictureCostMs = 0;
} g;

bool g_atexitRegistered = false;

// The PC colour pair of a cell, with the cell of character 0 drawn as a blank
// in red on green.
inline void CellLook(uint16_t cell, int shade, unsigned& ch, int& fg, int& bg) {
  ch = cell & 0xFF;
  unsigned attr = cell >> 8;
  if (ch == 0) {
    ch = ' ';
    attr = 0xA4;
  }
  fg = attr & 15;
  bg = attr >> 4;
  if (shade >= 0) fg = shade;
}

// ---- terminal colours -------------------------------------------------------

struct Rgb {
  int r, g, b;
};

// The 16 colours of an xterm-compatible terminal.
constexpr Rgb kAnsi16[16] = {
    {0, 0, 0},       {205, 0, 0},     {0, 205, 0},     {205, 205, 0},   {0, 0, 238},     {205, 0, 205},
    {0, 205, 205},   {229, 229, 229}, {127, 127, 127}, {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
    {92, 92, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

Rgb Xterm256(int i) {
  if (i < 16) return kAnsi16[i];
  if (i < 232) {
    static constexpr int level[6] = {0, 95, 135, 175, 215, 255};
    int k = i - 16;
    return {level[k / 36], level[(k / 6) % 6], level[k % 6]};
  }
  int v = 8 + 10 * (i - 232);
  return {v, v, v};
}

int Distance(Rgb a, Rgb b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// The nearest terminal colour; the 256-colour search leaves out the first
// 16, which terminals theme as they like.
int NearestColour(Rgb c, ColourMode mode) {
  int from = mode == ColourMode::k256 ? 16 : 0;
  int to = mode == ColourMode::k256 ? 256 : 16;
  int best = from, bestD = INT_MAX;
  for (int i = from; i < to; ++i) {
    int d = Distance(c, Xterm256(i));
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

int PairOf(int fg, int bg) {
  if (g.colours == ColourMode::k8) return g.termColour[bg] * 8 + g.termColour[fg];
  return 1 + bg * 16 + fg;
}

void SetupColourPairs() {
  if (g.colours == ColourMode::kNone) return;
  for (int i = 0; i < 16; ++i) {
    Rgb c{g.palette[3 * i], g.palette[3 * i + 1], g.palette[3 * i + 2]};
    int t = NearestColour(c, g.colours == ColourMode::k8 ? ColourMode::k16 : g.colours);
    if (g.colours == ColourMode::k8) {
      g.bright[i] = t >= 8;
      t &= 7;
    }
    g.termColour[i] = static_cast<short>(t);
  }
  if (g.colours == ColourMode::k8) {
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < 8; ++fg)
        if (bg * 8 + fg != 0) init_pair(static_cast<short>(bg * 8 + fg), static_cast<short>(fg), static_cast<short>(bg));
    return;
  }
  for (int bg = 0; bg < 16; ++bg)
    for (int fg = 0; fg < 16; ++fg) init_pair(static_cast<short>(PairOf(fg, bg)), g.termColour[fg], g.termColour[bg]);
}

int Luminance(int pc) { return g.palette[3 * pc] * 3 + g.palette[3 * pc + 1] * 6 + g.palette[3 * pc + 2]; }

// ---- terminal drawing ---------------------------------------------------------

int OffsetRow() { return std::max(0, (g.termRows - g.rows) / 2); }
int OffsetCol() { return std::max(0, (g.termColumns - g.columns) / 2); }

void TermDrawCell(int r, int c) {
  int tr = r + OffsetRow(), tc = c + OffsetCol();
  if (tr >= g.termRows || tc >= g.termColumns) return;
  unsigned ch;
  int fg, bg;
  std::size_t i = static_cast<std::size_t>(r) * g.columns + c;
  CellLook(g.shown[i], g.shade[i], ch, fg, bg);
  wchar_t w[2] = {static_cast<wchar_t>(g.glyphs[ch]), 0};
  attr_t a = A_NORMAL;
  short pair = 0;
  switch (g.colours) {
    case ColourMode::kNone:
      if (Luminance(bg) > Luminance(fg)) a |= A_REVERSE;
      break;
    case ColourMode::k8:
      pair = static_cast<short>(PairOf(fg, bg));
      if (g.bright[fg]) a |= A_BOLD;
      break;
    default:
      pair = static_cast<short>(PairOf(fg, bg));
      break;
  }
  cchar_t cc;
  setcchar(&cc, w, a, pair, nullptr);
  mvadd_wch(tr, tc, &cc);
}

void TermPlaceCaret() {
  bool vis = g.caret.visible && g.caret.row >= 0 && g.caret.col >= 0 && g.caret.row < g.rows &&
             g.caret.col < g.columns && !g.pictureShown;
  int tr = g.caret.row + OffsetRow(), tc = g.caret.col + OffsetCol();
  if (vis && (tr >= g.termRows || tc >= g.termColumns)) vis = false;
  if (vis) {
    move(tr, tc);
    curs_set(1);
  } else {
    curs_set(0);
  }
}

void TermFlush() {
  TermPlaceCaret();
  refresh();
}

// Blank, black bands around the grid and every cell of the grid.
void TermRedrawAll() {
  cchar_t blank;
  wchar_t w[2] = {L' ', 0};
  setcchar(&blank, w, A_NORMAL, static_cast<short>(g.colours == ColourMode::kNone ? 0 : PairOf(0, 0)), nullptr);
  wbkgrndset(stdscr, &blank);
  erase();
  clearok(stdscr, TRUE);
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) TermDrawCell(r, c);
  g.cellsDrawn += static_cast<uint64_t>(g.rows) * g.columns;
  TermFlush();
}

void SetCursorShape(int mode) {
  if (!g.cursorShapes) return;
  const char* ss = tigetstr(const_cast<char*>("Ss"));
  if (!ss || ss == reinterpret_cast<const char*>(-1)) return;
  // 1 blinking block, 3 blinking underline, 0 the terminal's default.
  int shape = mode < 0 ? 0 : mode == 0 ? 3 : 1;
  putp(tiparm(ss, shape));
}

void ReadTerminalSize(int* rows, int* columns) {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    *rows = ws.ws_row;
    *columns = ws.ws_col;
  } else {
    *rows = LINES > 0 ? LINES : 24;
    *columns = COLS > 0 ? COLS : 80;
  }
}

// ---- the picture on the terminal: two pixels per cell, one above the other --

void TermShowPicture(const unsigned char* pixels, int width, int height, const unsigned char* palette) {
  erase();
  if (g.colours != ColourMode::k256 || COLOR_PAIRS < 400) {
    TermFlush();
    return;
  }
  // Pairs from 300 upwards are the picture's; they are made again for
  // every picture and every palette step.
  std::map<int, short> pairs;
  int next = 300;
  std::array<short, 256> nearest{};
  for (int i = 0; i < 256; ++i)
    nearest[i] = static_cast<short>(NearestColour({palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]}, ColourMode::k256));
  int cellsH = std::min(g.rows, g.termRows), cellsW = std::min(g.columns, g.termColumns);
  for (int r = 0; r < cellsH; ++r) {
    for (int c = 0; c < cellsW; ++c) {
      int x = (2 * c + 1) * width / (2 * g.columns);
      int yTop = (4 * r + 1) * height / (4 * g.rows);
      int yBottom = (4 * r + 3) * height / (4 * g.rows);
      short top = nearest[pixels[static_cast<std::size_t>(yTop) * width + x]];
      short bottom = nearest[pixels[static_cast<std::size_t>(yBottom) * width + x]];
      int key = top * 256 + bottom;
      auto it = pairs.find(key);
      short pair;
      if (it != pairs.end()) {
        pair = it->second;
      } else {
        if (next >= COLOR_PAIRS || next > SHRT_MAX) continue;
        pair = static_cast<short>(next++);
        init_pair(pair, top, bottom);
        pairs.emplace(key, pair);
      }
      wchar_t w[2] = {L'\u2580', 0};
      cchar_t cc;
      setcchar(&cc, w, A_NORMAL, pair, nullptr);
      mvadd_wch(r + OffsetRow(), c + OffsetCol(), &cc);
    }
  }
  TermFlush();
}

// ---- headless script ---------------------------------------------------------

void QueueItem(ScriptItem item) {
  if (g.script.empty()) g.headDue = MonotonicMs() + item.delayMs;
  g.script.push_back(std::move(item));
}

// Splits a bytes item into the keys it holds, placed at the front.
void ExpandBytes(const std::string& bytes, int keyboardMode) {
  std::vector<ScriptItem> keys;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t n = bytes.size(), pos = 0;
  while (pos < n) {
    KeyParseResult r = TranslateKeyBytes(b + pos, n - pos, true, keyboardMode);
    if (r.consumed == 0) break;
    pos += r.consumed;
    ScriptItem it;
    it.kind = r.status == KeyParseStatus::kKey ? ScriptItem::kKey : ScriptItem::kNoKey;
    it.value = r.code;
    it.modifiers = r.modifiers;
    it.recognised = r.recognised;
    keys.push_back(it);
  }
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) g.script.push_front(*k);
}

ConsoleEvent EventOf(const ScriptItem& it) {
  ConsoleEvent ev{};
  switch (it.kind) {
    case ScriptItem::kKey:
      ev.kind = ConsoleEvent::kKey;
      ev.key = it.value;
      ev.modifiers = it.modifiers;
      ev.recognised = it.recognised;
      break;
    case ScriptItem::kNoKey:
      ev.kind = ConsoleEvent::kNoKey;
      ev.modifiers = it.modifiers;
      ev.recognised = it.recognised;
      break;
    case ScriptItem::kResize:
      ev.kind = ConsoleEvent::kResize;
      ev.rows = it.rows;
      ev.columns = it.columns;
      break;
    default:
      break;
  }
  return ev;
}

ConsoleEvent ShutdownEvent() {
  ConsoleEvent ev{};
  ev.kind = ConsoleEvent::kShutdown;
  ev.signal = g_shutdownSignal > 0 ? static_cast<int>(g_shutdownSignal) : 0;
  return ev;
}

// Esc answers in a row to a key wait that found the script empty before the
// program counts as never ending.
constexpr int kExhaustedAnswersInRow = 200;

// The time of a wait that found nothing due before `wakeAt`: the virtual
// clock moves to it; on the real clock (a test beside a device that answers
// in real time) the wait sleeps a slice of it instead of returning at once,
// so that a caller waiting for a deadline does not spin the processor the
// device needs.
void WaitUntil(int64_t wakeAt, int64_t now) {
  if (wakeAt <= now) return;
  if (VirtualClockOn()) AdvanceVirtualClock(wakeAt - now);
  else SleepMs(std::min<int64_t>(wakeAt - now, 10));
}

ConsoleEvent HeadlessWait(int64_t wakeAt, bool untilKey, int keyboardMode) {
  for (;;) {
    if (g_shutdownSignal) return ShutdownEvent();
    int64_t now = MonotonicMs();
    if (g.script.empty()) {
      if (untilKey) {
        // Nothing will ever come: answer with Esc, so that a screen whose
        // script ran out ends instead of hanging the test.  A program that
        // goes on waiting for keys after that many answers in a row never
        // ends by Esc: it fails at once, with the screen it shows.
        ++g.exhausted;
        if (++g.exhaustedInRow > kExhaustedAnswersInRow) {
          std::fprintf(stderr, "headless console: the key script ran out %d times in a row; the screen:\n%s\n",
                       g.exhaustedInRow, HeadlessDump().c_str());
          std::fflush(stderr);
          std::abort();
        }
        ConsoleEvent ev{};
        ev.kind = ConsoleEvent::kKey;
        ev.key = kKeyEsc;
        ev.recognised = true;
        return ev;
      }
      WaitUntil(wakeAt, now);
      return ConsoleEvent{};
    }
    if (g.script.front().delayMs == kHeadlessWhenAsked) {
      if (!untilKey) {
        WaitUntil(wakeAt, now);
        return ConsoleEvent{};
      }
    } else if (g.headDue > now) {
      if (wakeAt >= 0 && wakeAt < g.headDue) {
        WaitUntil(wakeAt, now);
        return ConsoleEvent{};
      }
      AdvanceVirtualClock(g.headDue - now);
    }
    if (g.script.size() == 1) g.lastItemScreen = HeadlessDump();
    ScriptItem it = std::move(g.script.front());
    g.script.pop_front();
    g.exhaustedInRow = 0;
    if (!g.script.empty()) g.headDue = MonotonicMs() + g.script.front().delayMs;
    switch (it.kind) {
      case ScriptItem::kBytes:
        ExpandBytes(it.bytes, keyboardMode);
        if (!g.script.empty()) g.headDue = MonotonicMs() + g.script.front().delayMs;
        continue;
      case ScriptItem::kSignal:
        OnSignal(it.value);
        continue;
      case ScriptItem::kResize:
        g.termRows = it.rows;
        g.termColumns = it.columns;
        return EventOf(it);
      default:
        return EventOf(it);
    }
  }
}

// ---- terminal input ------------------------------------------------------------

constexpr int kEscDelayMs = 40;

// Reads what the terminal has sent; false when it went away.
bool ReadInput(int timeoutMs, bool* gotSomething) {
  *gotSomething = false;
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_wakePipe[0], POLLIN, 0}};
  int n = poll(fds, g_wakePipe[0] >= 0 ? 2 : 1, timeoutMs);
  if (n < 0) return true;   // EINTR: a signal; the caller looks at the flags
  if (n == 0) return true;
  if (g_wakePipe[0] >= 0 && (fds[1].revents & POLLIN)) DrainWakePipe();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buf[256];
    ssize_t got = read(STDIN_FILENO, buf, sizeof buf);
    if (got > 0) {
      g.input.append(buf, static_cast<std::size_t>(got));
      *gotSomething = true;
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      return false;
    }
  }
  return true;
}

bool TakeKey(bool final, int keyboardMode, ConsoleEvent* ev) {
  if (g.input.empty()) return false;
  auto* b = reinterpret_cast<const unsigned char*>(g.input.data());
  KeyParseResult r = TranslateKeyBytes(b, g.input.size(), final, keyboardMode);
  if (r.status == KeyParseStatus::kIncomplete || r.consumed == 0) return false;
  g.input.erase(0, r.consumed);
  *ev = ConsoleEvent{};
  ev->kind = r.status == KeyParseStatus::kKey ? ConsoleEvent::kKey : ConsoleEvent::kNoKey;
  ev->key = r.code;
  ev->modifiers = r.modifiers;
  ev->recognised = r.recognised;
  return true;
}

ConsoleEvent TerminalResized() {
  g_resized = 0;
  int r, c;
  ReadTerminalSize(&r, &c);
  g.termRows = r;
  g.termColumns = c;
  resize_term(r, c);
  if (g.pictureShown) erase();
  else TermRedrawAll();
  ConsoleEvent ev{};
  ev.kind = ConsoleEvent::kResize;
  ev.rows = r;
  ev.columns = c;
  return ev;
}

ConsoleEvent TerminalWait(int64_t wakeAt) {
  int keyboardMode = g_keyboardMode;
  for (;;) {
    if (g_shutdownSignal || g_terminalGone) return ShutdownEvent();
    if (g_resized) return TerminalResized();
    ConsoleEvent ev;
    if (TakeKey(false, keyboardMode, &ev)) return ev;
    int64_t now = MonotonicMs();
    int timeout = -1;
    if (wakeAt >= 0) timeout = static_cast<int>(std::clamp<int64_t>(wakeAt - now, 0, INT_MAX));
    bool partial = !g.input.empty();
    if (partial && (timeout < 0 || timeout > kEscDelayMs)) timeout = kEscDelayMs;
    bool got = false;
    if (!ReadInput(timeout, &got)) {
      g_terminalGone = true;
      return ShutdownEvent();
    }
    if (got || g_shutdownSignal || g_resized) continue;
    // Quiet: a partial sequence is complete as it stands.
    if (partial && TakeKey(true, keyboardMode, &ev)) return ev;
    if (wakeAt >= 0 && MonotonicMs() >= wakeAt) return ConsoleEvent{};
  }
}

void CloseAtExit() { ConsoleClose(); }

void CommonOpen(int rows, int columns) {
  g.open = true;
  g.termRows = rows;
  g.termColumns = columns;
  if (g.shown.empty()) {
    g.shown.assign(static_cast<std::size_t>(g.rows) * g.columns, 0x0020);
    g.shade.assign(g.shown.size(), -1);
  }
  g.cellsDrawn = 0;
  g_shutdownSignal = 0;
  g_resized = 0;
  g_terminalGone = false;
  if (!g_atexitRegistered) {
    std::atexit(CloseAtExit);
    g_atexitRegistered = true;
  }
}

}  // namespace

// ---- opening and closing ---------------------------------------------------------

bool ConsoleOpenTerminal() {
  if (g.open) return !g.headless;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
  std::setlocale(LC_CTYPE, "");
  const char* cs = nl_langinfo(CODESET);
  if (!cs || std::strcmp(cs, "UTF-8") != 0) {
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
  }
  g.screen = newterm(nullptr, stdout, stdin);
  if (!g.screen) return false;
  set_term(g.screen);
  raw();      // Ctrl+C, Ctrl+Z, Ctrl+S and Ctrl+Q are keys: no signals, no XON/XOFF
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  meta(stdscr, TRUE);
  typeahead(-1);
  scrollok(stdscr, FALSE);
  // raw() leaves flow control to the terminal driver on some systems.
  termios t{};
  if (tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | ISTRIP);
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | IEXTEN | ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
    def_prog_mode();
  }
  g.colours = ColourMode::kNone;
  if (has_colors() && start_color() == OK) {
    if (COLORS >= 256 && COLOR_PAIRS > 300) g.colours = ColourMode::k256;
    else if (COLORS >= 16 && COLOR_PAIRS > 256) g.colours = ColourMode::k16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      g.colours = ColourMode::k8;
      assume_default_colors(COLOR_BLACK, COLOR_BLACK);
    }
  }
  const char* ss = tigetstr(const_cast<char*>("Ss"));
  g.cursorShapes = ss && ss != reinterpret_cast<const char*>(-1);
  g.headless = false;
  InstallSignals(true);
  int r, c;
  ReadTerminalSize(&r, &c);
  resize_term(r, c);
  CommonOpen(r, c);
  // Glyphs a terminal would draw wider than one cell become '?'.
  for (auto& gl : g.glyphs)
    if (gl >= 0x80 && wcwidth(static_cast<wchar_t>(gl)) != 1) gl = U'?';
  SetupColourPairs();
  SetCursorShape(g.caret.mode);
  TermRedrawAll();
  // A title given before the terminal was opened.
  if (!g.title.empty()) ConsoleSetTitle(g.title.c_str());
  return true;
}

void ConsoleOpenHeadless(int rows, int columns) {
  if (g.open) ConsoleClose();
  g.headless = true;
  SetVirtualClock(true);
  g.script.clear();
  g.exhausted = 0;
  g.exhaustedInRow = 0;
  g.lastItemScreen.clear();
  g.picture = HeadlessPicture{};
  g.boxes.clear();
  g.pictureCostMs = 0;
  g.pictureShown = false;
  InstallSignals(false);
  CommonOpen(rows, columns);
}

bool ConsoleIsOpen() { return g.open; }
bool ConsoleIsHeadless() { return g.open && g.headless; }

void ConsoleClose() {
  if (!g.open) return;
  if (!g.headless && g.screen) {
    SetCursorShape(-1);
    curs_set(1);
    endwin();
    delscreen(g.screen);
    g.screen = nullptr;
    g.input.clear();
  }
  RestoreSignals();
  g.open = false;
  g.headless = false;
  g.pictureShown = false;
  g.shown.clear();
  g.shade.clear();
}

void ConsoleTerminalSize(int* rows, int* columns) {
  *rows = g.termRows;
  *columns = g.termColumns;
}

// ---- output ----------------------------------------------------------------------

void ConsoleSetGlyphs(const char32_t glyphs[256]) {
  for (int i = 0; i < 256; ++i) {
    char32_t gl = glyphs[i];
    if (g.open && !g.headless && gl >= 0x80 && wcwidth(static_cast<wchar_t>(gl)) != 1) gl = U'?';
    g.glyphs[i] = gl;
  }
  if (g.open && !g.headless && !g.pictureShown) TermRedrawAll();
}

void ConsoleSetPalette(const unsigned char rgb[48]) {
  std::memcpy(g.palette.data(), rgb, 48);
  if (g.open && !g.headless) {
    SetupColourPairs();
    if (!g.pictureShown) TermRedrawAll();
  }
}

void ConsoleSetGrid(int rows, int columns) {
  if (rows <= 0 || columns <= 0) return;
  if (rows != g.rows || columns != g.columns || g.shown.empty()) {
    std::vector<uint16_t> shown(static_cast<std::size_t>(rows) * columns, 0x0020);
    for (int r = 0; r < std::min(rows, g.rows); ++r)
      for (int c = 0; c < std::min(columns, g.columns); ++c)
        if (static_cast<std::size_t>(r) * g.columns + c < g.shown.size())
          shown[static_cast<std::size_t>(r) * columns + c] = g.shown[static_cast<std::size_t>(r) * g.columns + c];
    g.shown = std::move(shown);
    g.shade.assign(g.shown.size(), -1);
    g.rows = rows;
    g.columns = columns;
  }
  if (g.open && !g.headless && !g.pictureShown) TermRedrawAll();
}

void ConsoleShow(const uint16_t* image, int row, int col, int width, int height) {
  if (!image || g.shown.empty()) return;
  int r0 = std::max(row, 0), c0 = std::max(col, 0);
  int r1 = std::min(row + height, g.rows), c1 = std::min(col + width, g.columns);
  bool term = g.open && !g.headless && !g.pictureShown;
  uint64_t drawn = 0;
  for (int r = r0; r < r1; ++r) {
    for (int c = c0; c < c1; ++c) {
      std::size_t i = static_cast<std::size_t>(r) * g.columns + c;
      if (g.shown[i] == image[i] && g.shade[i] < 0) continue;
      g.shown[i] = image[i];
      g.shade[i] = -1;
      ++drawn;
      if (term) TermDrawCell(r, c);
    }
  }
  g.cellsDrawn += drawn;
  if (term) TermFlush();
}

void ConsoleShade(int row, int col, int count, int colour, uint8_t glyph) {
  (void)glyph;   // the terminal greys the characters instead of covering them
  if (row < 0 || row >= g.rows || g.shown.empty()) return;
  bool term = g.open && !g.headless && !g.pictureShown;
  for (int c = std::max(col, 0); c < std::min(col + count, g.columns); ++c) {
    std::size_t i = static_cast<std::size_t>(row) * g.columns + c;
    g.shade[i] = static_cast<int16_t>(colour & 15);
    ++g.cellsDrawn;
    if (term) TermDrawCell(row, c);
  }
  if (term) TermFlush();
}

void ConsoleInvalidate(int row, int col, int width, int height) {
  if (!g.open || g.headless || g.pictureShown || g.shown.empty()) return;
  for (int r = std::max(row, 0); r < std::min(row + height, g.rows); ++r)
    for (int c = std::max(col, 0); c < std::min(col + width, g.columns); ++c) TermDrawCell(r, c);
  TermFlush();
}

void ConsoleCaret(int row, int col, int mode, bool visible) {
  bool shapeChanged = mode != g.caret.mode;
  g.caret.row = row;
  g.caret.col = col;
  g.caret.mode = mode;
  g.caret.visible = visible;
  if (g.open && !g.headless) {
    if (shapeChanged) SetCursorShape(mode);
    TermFlush();
  }
}

void ConsoleShowPicture(const unsigned char* pixels, int width, int height, const unsigned char* palette) {
  if (!g.open || !pixels || width <= 0 || height <= 0) return;
  g.pictureShown = true;
  if (g.headless) {
    auto& p = g.picture;
    p.width = width;
    p.height = height;
    p.pixels.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    p.palette.assign(palette, palette + 768);
    if (!p.showing) p.firstPalette = p.palette;
    ++p.shows;
    p.showing = true;
    if (g.pictureCostMs > 0) AdvanceVirtualClock(g.pictureCostMs);
    return;
  }
  TermShowPicture(pixels, width, height, palette);
}

void ConsoleEndPicture() {
  if (!g.pictureShown) return;
  g.pictureShown = false;
  g.picture.showing = false;
  // The picture leaves a black screen; the cells come back as they are shown.
  std::fill(g.shown.begin(), g.shown.end(), static_cast<uint16_t>(0x0020));
  std::fill(g.shade.begin(), g.shade.end(), static_cast<int16_t>(-1));
  if (g.open && !g.headless) {
    SetupColourPairs();
    TermRedrawAll();
  }
}

void ConsoleSetTitle(const char* title) {
  std::string t;
  for (const char* p = title ? title : ""; *p; ++p)
    if (static_cast<unsigned char>(*p) >= 0x20 && *p != 0x7F) t.push_back(*p);
  g.title = t;
  if (!g.open || g.headless) return;
  // The window title sequence of xterm and its kin; other terminals pass
  // over it.
  std::string seq = "\033]2;" + t + "\007";
  putp(seq.c_str());
  std::fflush(stdout);
  TermFlush();
}

const std::string& HeadlessTitle() { return g.title; }

void ConsoleSystemBox(const char* caption, const char* text) {
  std::string cap = caption ? caption : "", txt = text ? text : "";
  if (!g.open || g.headless) {
    g.boxes.push_back(cap + ": " + txt);
    return;
  }
  // A box in the middle of the terminal, drawn over the cells and taken
  // away again when a key closes it.
  std::wstring wcap, wtxt;
  auto widen = [](const std::string& s) {
    std::wstring w;
    std::mbstate_t st{};
    const char* p = s.c_str();
    std::size_t len = std::mbsrtowcs(nullptr, &p, 0, &st);
    if (len == static_cast<std::size_t>(-1)) return std::wstring(s.begin(), s.end());
    w.resize(len);
    p = s.c_str();
    st = {};
    std::mbsrtowcs(w.data(), &p, len, &st);
    return w;
  };
  wcap = widen(cap);
  wtxt = widen(txt);
  // Drawn in the middle of the terminal as it is now, and again after every
  // size change while it waits (the change redraws the cells over it).
  auto draw = [&] {
    int width = std::min<int>(std::max<int>(static_cast<int>(wtxt.size()), static_cast<int>(wcap.size())) + 4,
                              g.termColumns);
    int top = std::max(0, g.termRows / 2 - 2), left = std::max(0, (g.termColumns - width) / 2);
    short pair = static_cast<short>(g.colours == ColourMode::kNone ? 0 : PairOf(0, 7));
    attr_t a = g.colours == ColourMode::kNone ? A_REVERSE : A_NORMAL;
    for (int r = 0; r < 4 && top + r < g.termRows; ++r) {
      std::wstring line(static_cast<std::size_t>(width), L' ');
      const std::wstring& src = r == 0 ? wcap : r == 2 ? wtxt : std::wstring();
      for (std::size_t i = 0; i < src.size() && i + 2 < line.size(); ++i) line[i + 2] = src[i];
      attr_set(r == 0 ? (a | A_BOLD) : a, pair, nullptr);
      mvaddnwstr(top + r, left, line.c_str(), width);
    }
    attr_set(A_NORMAL, 0, nullptr);
    curs_set(0);
    refresh();
  };
  draw();
  bool resized = false;
  for (;;) {
    ConsoleEvent ev = TerminalWait(-1);
    if (ev.kind == ConsoleEvent::kShutdown) break;
    if (ev.kind == ConsoleEvent::kResize) {
      resized = true;
      draw();
      continue;
    }
    if (ev.kind == ConsoleEvent::kKey && (ev.key == kKeyEnter || ev.key == kKeyEsc || ev.key == ' ')) break;
  }
  TermRedrawAll();
  // The size the terminal took meanwhile reaches the next wait, so that the
  // screens learn it as well.
  if (resized) g_resized = 1;
}

// ---- input -----------------------------------------------------------------------

ConsoleEvent ConsoleWait(int64_t wakeAt, bool untilKey, int keyboardMode) {
  g_keyboardMode = keyboardMode;
  if (!g.open) {
    // No console: time passes, and a key wait is answered with Esc.
    if (g_shutdownSignal) return ShutdownEvent();
    if (untilKey) {
      ConsoleEvent ev{};
      ev.kind = ConsoleEvent::kKey;
      ev.key = kKeyEsc;
      return ev;
    }
    int64_t now = MonotonicMs();
    if (wakeAt > now) SleepMs(wakeAt - now);
    return ConsoleEvent{};
  }
  if (g.headless) return HeadlessWait(wakeAt, untilKey, keyboardMode);
  return TerminalWait(wakeAt);
}

bool ConsoleShutdownRequested() { return g_shutdownSignal != 0 || g_terminalGone; }

// ---- headless script and inspection ----------------------------------------------------

void HeadlessQueueKey(int code, int delayMs) {
  ScriptItem it;
  it.kind = ScriptItem::kKey;
  it.value = code;
  it.delayMs = delayMs;
  QueueItem(std::move(it));
}

void HeadlessQueueKeyFirst(int code) {
  ScriptItem it;
  it.kind = ScriptItem::kKey;
  it.value = code;
  it.delayMs = 0;
  g.script.push_front(std::move(it));
  g.headDue = MonotonicMs();
}

void HeadlessQueueBytes(std::string_view bytes, int delayMs) {
  ScriptItem it;
  it.kind = ScriptItem::kBytes;
  it.bytes.assign(bytes.data(), bytes.size());
  it.delayMs = delayMs;
  QueueItem(std::move(it));
}

void HeadlessQueueResize(int rows, int columns, int delayMs) {
  ScriptItem it;
  it.kind = ScriptItem::kResize;
  it.rows = rows;
  it.columns = columns;
  it.delayMs = delayMs;
  QueueItem(std::move(it));
}

void HeadlessQueueSignal(int signo, int delayMs) {
  ScriptItem it;
  it.kind = ScriptItem::kSignal;
  it.value = signo;
  it.delayMs = delayMs;
  QueueItem(std::move(it));
}

int HeadlessScriptLength() { return static_cast<int>(g.script.size()); }
void HeadlessClearScript() { g.script.clear(); }
int HeadlessExhaustedWaits() { return g.exhausted; }
const std::string& HeadlessScreenAtLastItem() { return g.lastItemScreen; }
void HeadlessSetPictureCost(int ms) { g.pictureCostMs = ms; }

std::string HeadlessDump() {
  std::string out;
  for (int r = 0; r < g.rows; ++r) {
    std::string line;
    for (int c = 0; c < g.columns; ++c) {
      unsigned ch;
      int fg, bg;
      std::size_t i = static_cast<std::size_t>(r) * g.columns + c;
      if (i >= g.shown.size()) break;
      CellLook(g.shown[i], -1, ch, fg, bg);
      char32_t u = g.glyphs[ch] ? g.glyphs[ch] : U' ';
      if (u < 0x80) {
        line += static_cast<char>(u);
      } else if (u < 0x800) {
        line += static_cast<char>(0xC0 | (u >> 6));
        line += static_cast<char>(0x80 | (u & 0x3F));
      } else if (u < 0x10000) {
        line += static_cast<char>(0xE0 | (u >> 12));
        line += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        line += static_cast<char>(0x80 | (u & 0x3F));
      } else {
        line += static_cast<char>(0xF0 | (u >> 18));
        line += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        line += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        line += static_cast<char>(0x80 | (u & 0x3F));
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    if (r + 1 < g.rows) out += '\n';
  }
  return out;
}

uint16_t HeadlessCell(int row, int col) {
  if (row < 0 || col < 0 || row >= g.rows || col >= g.columns || g.shown.empty()) return 0;
  unsigned ch;
  int fg, bg;
  CellLook(g.shown[static_cast<std::size_t>(row) * g.columns + col], -1, ch, fg, bg);
  return static_cast<uint16_t>(((bg << 4 | fg) << 8) | ch);
}

int HeadlessShade(int row, int col) {
  if (row < 0 || col < 0 || row >= g.rows || col >= g.columns || g.shade.empty()) return -1;
  return g.shade[static_cast<std::size_t>(row) * g.columns + col];
}

HeadlessCaretState HeadlessCaret() { return {g.caret.row, g.caret.col, g.caret.mode, g.caret.visible}; }
const HeadlessPicture& HeadlessLastPicture() { return g.picture; }
const std::vector<std::string>& HeadlessSystemBoxes() { return g.boxes; }
uint64_t ConsoleCellsDrawn() { return g.cellsDrawn; }

}  // namespace platform
