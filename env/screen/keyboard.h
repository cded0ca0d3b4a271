// Keyboard input and waiting: the pending key, the key stack, hot keys and
// the one wait of the program (`WaitFor`), which also runs the timers.
#pragma once
#include <cstdint>

#include "env/program/environment.h"
#include "platform/keys.h"   // KeyCode and the key constants

// Flags of WaitFor.
enum : int {
  kWaitKey = 1,          // return when a key is on the stack or pending
  kWaitQueueEmpty = 2,   // return as soon as nothing more is queued
};

// The next key code (hot keys run instead of being returned).
int g4char();
// Waits as the flags ask; ms > 0 also ends the wait after ms milliseconds.
// Returns 1 when a key is on the stack or pending afterwards, else 0.
int WaitFor(int flags, int ms);
// Takes what has arrived; nonzero when a keyboard key is pending (keys on the
// stack do not count).
int KeyPressed();
// Pushes `key` count times onto the key stack (ten keys; a push onto a full
// stack is dropped); returns count.
int PushKeyMessage(int key, int count);
void ClearKeyMessages();
// Drops the pending keyboard key.
void clr_key_buf();
// 1 for the keys that end or move between dialog controls.
int WigetCtrlKey(int key);
// Binds `handler` to the scan code key >> 8 (1 to 143); null unbinds.
// Returns key >> 8.
int g4set_key_to(int key, HotKeyHandler handler);
// The modifier word of the last handled key (kModShift, kModAlt, kModCtrl,
// kModKeyboardFlag).
uint32_t KeyModifierWord();

// ---- internal steps, visible for the console and the tests ----
// Sets the pending key, as the console's window procedure does.
void KeySetPending(int key);
// The pending keyboard key (0 when none) without taking it.
int KeyPendingCode();
// Number of keys on the key stack.
int KeyStackDepth();
// The terminal went away (SIGHUP, SIGTERM, or the terminal closed): runs the
// engine's and the screen's shutdown steps (EnvUiHooks), restores the
// terminal and ends the process with 128 + signal (129 without one).
[[noreturn]] void KeyboardShutdown(int signo);
