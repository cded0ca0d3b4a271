// The environment's windows as the lower layers see them.  The text screen
// fills this table in when it starts; until then (and in tests) the defaults
// answer: system boxes go to standard error, questions answer Esc.
#pragma once
#include <cstdint>

struct UiHooks {
  // A message window of the kind given by the message-box flags: up to three
  // text lines (already resolved, code page).  Returns the key that closed it.
  int (*messageBox)(uint32_t flags, const char* line1, const char* line2, const char* line3);
  // The critical-error window: `lines` is the text to show (code page, lines
  // separated by '\n'), `note` the line under it; waits for a key.
  void (*criticalError)(const char* lines, const char* note, int fatal);
  // A system message box (before the text screen exists): UTF-8 text.
  void (*systemBox)(const char* caption, const char* text);
  // Shutdown steps of the fatal path, filled by the engine and the screen.
  void (*engineShutdown)();
  void (*screenShutdown)();
  // A one-line input window with a title over an editable buffer of `size`
  // bytes (size - 1 characters, space padded); returns the closing key.
  int (*inputLine)(const char* title, char* buffer, int size);
  // Waits for a key (the key reader); returns the key.
  int (*waitKey)();
  // True once the environment's windows exist.
  int windowsReady;
  // The wait for a lock another station holds.  lockWaitOpen shows the wait
  // window with the text (code page) centred on its row 1, lockWaitClose
  // closes it; lockWaitKey takes a key that is waiting (0 when none).  Left
  // null, no window is shown and the wait gives up as if Esc was pressed.
  void (*lockWaitOpen)(const char* text);
  int (*lockWaitKey)();
  void (*lockWaitClose)();
  // Waits ms milliseconds while keeping the windows responsive (the screen's
  // WaitFor); left null, a plain sleep.
  void (*idleWait)(int ms);
};

// Kinds of message windows (the flags of MessageWindow).
enum : uint32_t {
  kMbWarning = 0x01,     // UWAGA
  kMbError = 0x02,       // BŁĄD
  kMbQuestion = 0x04,    // PYTANIE
  kMbInfo = 0x08,        // INFORMACJA
};

UiHooks* EnvUiHooks();
// Restores the defaults (tests).
void EnvResetUiHooks();
// Short forms used by the lower layers: a warning, an error, information and
// a question; texts may be message ids.
int EnvWarning(const char* text1, const char* text2 = nullptr, const char* text3 = nullptr);
int EnvAlarm(const char* text1, const char* text2 = nullptr, const char* text3 = nullptr);
int EnvInformation(const char* text1, const char* text2 = nullptr, const char* text3 = nullptr);
int EnvQuestion(const char* text1, const char* text2 = nullptr, const char* text3 = nullptr);
