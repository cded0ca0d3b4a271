// Keyboard input and waiting.
//
// Keys arrive from the console as one pending key (a wait takes no further
// key from the console while one is pending) and from the key stack that
// features push onto.  WaitFor is the program's only wait: it runs the timers that are due,
// takes the console's events (keys, size changes, the terminal going away)
// and applies a pending change of the grid when it ends.
#include "env/screen/keyboard.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "env/dbf/dbf_table.h"
#include "env/program/modules.h"
#include "env/program/progress.h"
#include "env/program/ui_hooks.h"
#include "env/screen/console.h"
#include "env/screen/dialog/typing.h"
#include "env/text/codepage.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace {

enum { kStackSize = 10 };

int g_pending = 0;
bool g_hasPending = false;
int g_stack[kStackSize];
int g_top = -1;
uint32_t g_modifiers = 0;
bool g_shuttingDown = false;

bool KeyReady() { return g_top >= 0 || g_hasPending; }

int KeyboardMode() {
  Environment* env = EnvCurrent();
  return env ? env->keyboardMode : 0;
}

void StoreModifiers(uint32_t mods) {
  Environment* env = EnvCurrent();
  g_modifiers = mods | (env && env->keyboardFlag ? static_cast<uint32_t>(kModKeyboardFlag) : 0u);
}

void HandleEvent(const platform::ConsoleEvent& ev) {
  switch (ev.kind) {
    case platform::ConsoleEvent::kKey:
      if (ev.recognised) StoreModifiers(ev.modifiers);
      KeySetPending(ev.key);
      break;
    case platform::ConsoleEvent::kNoKey:
      if (ev.recognised) StoreModifiers(ev.modifiers);
      break;
    case platform::ConsoleEvent::kResize:
      DesktopWindowResized(ev.rows, ev.columns);
      break;
    case platform::ConsoleEvent::kShutdown:
      // While the shutdown steps run, every wait they make is answered
      // with Esc (no, cancel).
      if (g_shuttingDown) KeySetPending(kKeyEsc);
      else KeyboardShutdown(ev.signal);
      break;
    default:
      break;
  }
}

// Takes every event that has already arrived, up to a key; true when there
// was one.  A key already pending waits for its reader: the console keeps
// the keys after it (a second look must not put the next key in its place
// and lose it).
bool TakeQueued() {
  bool any = false;
  for (;;) {
    int64_t now = platform::MonotonicMs();
    int64_t due = EnvTimerNextDue();
    if (due >= 0 && due <= now) {
      EnvTimerDispatchDue(now);
      any = true;
      continue;
    }
    if (g_hasPending) return true;
    platform::ConsoleEvent ev = platform::ConsoleWait(now, false, KeyboardMode());
    if (ev.kind == platform::ConsoleEvent::kNone) return any;
    HandleEvent(ev);
    any = true;
    if (g_hasPending) return true;
  }
}

// Steps 1 to 3 of reading a key: wait, take, run a hot key instead.
int ReadKey() {
  // A screen that reads a key runs no long job: the spinner goes.
  EndProgress();
  for (;;) {
    WaitFor(kWaitKey, 0);
    int code;
    if (g_top >= 0) {
      code = g_stack[g_top--];
      if (code == 0) continue;
    } else if (g_hasPending) {
      code = g_pending;
      g_pending = 0;
      g_hasPending = false;
    } else {
      continue;
    }
    Environment* env = EnvCurrent();
    int scan = code >> 8;
    if (env && code < 0x9000 && scan > 0 && scan < kHotKeys) {
      HotKeyEntry& hk = env->hotKeys[scan];
      if (hk.handler && hk.busy == 0) {
        hk.busy = 255;
        hk.handler(scan, 0);
        env->hotKeys[scan].busy = 0;
        continue;
      }
    }
    return code;
  }
}

}  // namespace

void KeySetPending(int key) {
  g_pending = key;
  g_hasPending = true;
}

int KeyPendingCode() { return g_hasPending ? g_pending : 0; }
int KeyStackDepth() { return g_top + 1; }
uint32_t KeyModifierWord() { return g_modifiers; }

int UpperFieldCharacter(int c) { return EnvToUpper(c); }

bool WholeNumberTyping::Refuses(int c) {
  if (c == ',' || c == '.') {
    fraction_ = true;
    return true;
  }
  if (fraction_ && c >= '0' && c <= '9') return true;
  fraction_ = false;
  return false;
}

bool DateTyping::InPart(const char* text, int length, const char* picture) const {
  if (!text || !picture) return false;
  // The positions of each part as the date is read from its picture: two
  // of the century, two of the year, two of the day, two of the month or
  // the whole run of its name.
  std::vector<int> year, month, day;
  int centuryTaken = 0, yearTaken = 0;
  for (int i = 0; i < length && picture[i]; ++i) {
    const char c = picture[i];
    if (c == 'C' && centuryTaken < 2) ++centuryTaken, year.push_back(i);
    else if (c == 'Y' && yearTaken < 2) ++yearTaken, year.push_back(i);
    else if (c == 'D' && day.size() < 2) day.push_back(i);
    else if (c == 'M') {
      int run = 0;
      while (picture[i + run] == 'M') ++run;
      const int take = run >= 3 ? run : std::min(run, 2);
      if (month.empty())
        for (int k = 0; k < take && i + k < length; ++k) month.push_back(i + k);
      i += run - 1;
    }
  }
  auto blank = [&](int pos) { return text[pos] == ' ' || text[pos] == 0; };
  auto allBlank = [&](const std::vector<int>& part) {
    for (int pos : part)
      if (!blank(pos)) return false;
    return true;
  };
  if (allBlank(year) && allBlank(month) && allBlank(day)) return false;
  for (int pos : year)
    if (blank(pos)) return true;
  if ((!day.empty() && allBlank(day)) || (!month.empty() && allBlank(month))) return true;
  if (!year.empty() && WasTyped(year.front()))
    for (int pos : year)
      if (!WasTyped(pos)) return true;
  return false;
}

void DateTyping::Refuse(const char* text, int length, const char* picture) const {
  std::string typed(text ? text : "", text ? static_cast<std::size_t>(length) : 0);
  if (overflow_.empty()) {
    RefuseDateTypedInPart(typed.c_str(), picture);
    return;
  }
  RefuseDateNotFitting((typed + overflow_).c_str(), picture);
}

int WaitFor(int flags, int ms) {
  Environment* env = EnvCurrent();
  if ((flags & kWaitKey) && env && !env->windowShown) env->windowShown = 1;
  int64_t deadline = ms > 0 ? platform::MonotonicMs() + ms : -1;
  bool onlyQueued = (flags & kWaitQueueEmpty) || (!(flags & kWaitKey) && deadline < 0);
  for (;;) {
    if ((flags & kWaitKey) && KeyReady()) break;
    // Timers that are due run first, also those due at the very end.
    int64_t now = platform::MonotonicMs();
    int64_t due = EnvTimerNextDue();
    if (due >= 0 && due <= now) {
      EnvTimerDispatchDue(now);
      continue;
    }
    if (deadline >= 0 && now >= deadline) break;
    if (g_hasPending && !(flags & kWaitKey)) {
      // A key taken meanwhile waits for its reader: the events after it
      // stay with the console until then instead of replacing it.
      if (onlyQueued) break;
      int64_t wake = deadline;
      if (due >= 0 && due < wake) wake = due;
      platform::SleepMs(wake - now);
      continue;
    }
    if (onlyQueued) {
      platform::ConsoleEvent ev = platform::ConsoleWait(now, false, KeyboardMode());
      if (ev.kind == platform::ConsoleEvent::kNone) break;
      HandleEvent(ev);
      continue;
    }
    int64_t wake = deadline;
    if (due >= 0 && (wake < 0 || due < wake)) wake = due;
    bool untilKey = (flags & kWaitKey) && deadline < 0;
    HandleEvent(platform::ConsoleWait(wake, untilKey, KeyboardMode()));
  }
  if (g_hasPending) {
    EnvTimerRestartIdle(platform::MonotonicMs());
    if (env) ++env->keyCounter;
  }
  DesktopApplyPendingResize();
  return KeyReady() ? 1 : 0;
}

int g4char() {
  int key = ReadKey();
  Environment* env = EnvCurrent();
  if (key == kKeyCtrlB && !(env && env->keyboardFlag)) {
    // Ctrl+B swallows keys until Ctrl+C or Esc.
    do key = ReadKey();
    while (key != kKeyCtrlC && key != kKeyEsc);
  }
  return key;
}

int KeyPressed() {
  TakeQueued();
  return g_hasPending ? 1 : 0;
}

int PushKeyMessage(int key, int count) {
  for (int i = 0; i < count; ++i)
    if (g_top < kStackSize - 1) g_stack[++g_top] = key;
  return count;
}

void ClearKeyMessages() { g_top = -1; }

void clr_key_buf() {
  g_pending = 0;
  g_hasPending = false;
}

int WigetCtrlKey(int key) {
  switch (key) {
    case kKeyTab: case kKeyEnter: case kKeyEsc: case kKeyShiftTab: case kKeyF2:
    case kKeyUp: case kKeyDown: case kKeyPgUp: case kKeyPgDn: case kKeyIns:
    case kKeyCtrlUp: case kKeyCtrlDown: case kKeyCtrlPgUp: case kKeyCtrlPgDn:
      return 1;
    default:
      return 0;
  }
}

int g4set_key_to(int key, HotKeyHandler handler) {
  int scan = (key >> 8) & 0xFF;
  Environment* env = EnvCurrent();
  if (env && scan >= 1 && scan <= 143) {
    env->hotKeys[scan].handler = handler;
    env->hotKeys[scan].busy = 0;
  }
  return key >> 8;
}

void KeyboardShutdown(int signo) {
  g_shuttingDown = true;
  UiHooks* hooks = EnvUiHooks();
  // Tables first, while the screen can still tell about a failure; the
  // screen's own step after them; the terminal is given back in any case.
  if (hooks->engineShutdown) {
    hooks->engineShutdown();
  } else if (Environment* env = EnvCurrent()) {
    // Nothing registered: stop the environment's engine, which writes and
    // closes every open table.
    if (env->engineSettings.initMarker == kEngineInitMarker) d4init_undo(&env->engineSettings);
  }
  if (hooks->screenShutdown) hooks->screenShutdown();
  platform::ConsoleClose();
  std::exit(signo > 0 ? 128 + signo : 128 + SIGHUP);
}
