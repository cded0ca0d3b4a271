// Reading keys and waiting, on the headless console: the key stack, hot
// keys, Ctrl+B, the waits and their timers, the modifier word, and the end
// of the program when the terminal goes away.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <vector>

#include "env/dbf/dbf_create.h"
#include "env/dbf/dbf_table.h"
#include "env/program/modules.h"
#include "tests/env/screen/screen_fixture.h"

namespace QUIL_FILE_SCOPE {

using screentest::HeadlessScreen;

class Keys : public HeadlessScreen {};

TEST_F(Keys, TheStackHoldsTenAndComesBeforeTheKeyboard) {
  platform::HeadlessQueueKey('k');
  EXPECT_EQ(PushKeyMessage(kKeyF4, 12), 12);
  EXPECT_EQ(KeyStackDepth(), 10);
  PushKeyMessage(kKeyUp, 1);   // full: dropped
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g4char(), kKeyF4) << i;
  EXPECT_EQ(g4char(), 'k');
  // Last in, first out; a pushed 0 is no key.
  PushKeyMessage('a', 1);
  PushKeyMessage(0, 1);
  PushKeyMessage('b', 1);
  EXPECT_EQ(g4char(), 'b');
  EXPECT_EQ(g4char(), 'a');
  PushKeyMessage('c', 3);
  ClearKeyMessages();
  EXPECT_EQ(KeyStackDepth(), 0);
}

TEST_F(Keys, ScriptedBytesGoThroughTheTerminalTranslation) {
  platform::HeadlessQueueBytes("\x1b[1;5A\x1b[Z\xc5\xbc\x1b" "a\x1b[1;2Q\x03");
  std::vector<int> got;
  for (int i = 0; i < 6; ++i) got.push_back(g4char());
  EXPECT_EQ(got, (std::vector<int>{0x4C00, 0x0F00, 0xA7, 0x1E00, 0x5500, 3}));
}

TEST_F(Keys, CombinationsWithoutACodeGiveNoKey) {
  platform::HeadlessQueueBytes("\x1b[1;4P\x1b[23~\x1b[27;5;9~z");
  EXPECT_EQ(g4char(), 'z');
}

TEST_F(Keys, CtrlBSwallowsKeysUntilCtrlCOrEsc) {
  for (int k : std::initializer_list<int>{2, 'x', kKeyF2, 27, 'q', 2, 'y', 3}) platform::HeadlessQueueKey(k);
  EXPECT_EQ(g4char(), 27);
  EXPECT_EQ(g4char(), 'q');
  EXPECT_EQ(g4char(), 3);
  env->keyboardFlag = 1;   // then Ctrl+B is a key like any other
  platform::HeadlessQueueKey(2);
  EXPECT_EQ(g4char(), 2);
}

int g_hotCalls = 0;
std::vector<int> g_insideKeys;

int CountingHotKey(int scan, int arg) {
  ++g_hotCalls;
  EXPECT_EQ(scan, kKeyShiftF2 >> 8);
  EXPECT_EQ(arg, 0);
  return 0;
}

// A hot key whose screen reads keys: its own key comes back as a key.
int ReadingHotKey(int, int) {
  ++g_hotCalls;
  g_insideKeys.push_back(g4char());
  g_insideKeys.push_back(g4char());
  return 0;
}

TEST_F(Keys, HotKeysRunInsteadOfBeingReturned) {
  g_hotCalls = 0;
  EXPECT_EQ(g4set_key_to(kKeyShiftF2, CountingHotKey), kKeyShiftF2 >> 8);
  platform::HeadlessQueueKey(kKeyShiftF2);
  platform::HeadlessQueueKey('a');
  EXPECT_EQ(g4char(), 'a');
  EXPECT_EQ(g_hotCalls, 1);
  // A pushed key runs it too; plain characters can never be hot keys.
  PushKeyMessage(kKeyShiftF2, 1);
  platform::HeadlessQueueKey('b');
  EXPECT_EQ(g4char(), 'b');
  EXPECT_EQ(g_hotCalls, 2);
  EXPECT_EQ(g4set_key_to('b', CountingHotKey), 0);
  EXPECT_EQ(env->hotKeys[0].handler, nullptr);
  g4set_key_to(kKeyShiftF2, nullptr);
  platform::HeadlessQueueKey(kKeyShiftF2);
  EXPECT_EQ(g4char(), kKeyShiftF2);
}

TEST_F(Keys, AHotKeyPressedInsideItsOwnScreenIsAnOrdinaryKey) {
  g_hotCalls = 0;
  g_insideKeys.clear();
  g4set_key_to(kKeyShiftF3, ReadingHotKey);
  for (int k : std::initializer_list<int>{kKeyShiftF3, kKeyShiftF3, 'x', 'z'}) platform::HeadlessQueueKey(k);
  EXPECT_EQ(g4char(), 'z');
  EXPECT_EQ(g_hotCalls, 1);
  EXPECT_EQ(g_insideKeys, (std::vector<int>{kKeyShiftF3, 'x'}));
  EXPECT_EQ(env->hotKeys[kKeyShiftF3 >> 8].busy, 0);
  g4set_key_to(kKeyShiftF3, nullptr);
}

TEST_F(Keys, WaitForReturnsOnAKeyOrAfterItsTime) {
  int64_t t0 = Now();
  EXPECT_EQ(WaitFor(kWaitQueueEmpty, 0), 0);   // nothing queued: at once
  EXPECT_EQ(Now(), t0);
  EXPECT_EQ(WaitFor(kWaitKey, 5000), 0);
  EXPECT_EQ(Now(), t0 + 5000);
  platform::HeadlessQueueKey('a', 1200);
  EXPECT_EQ(WaitFor(kWaitKey, 5000), 1);
  EXPECT_EQ(Now(), t0 + 6200);
  EXPECT_EQ(KeyPendingCode(), 'a');
  // A wait for the time only keeps a key that comes meanwhile.
  clr_key_buf();
  platform::HeadlessQueueKey('b', 100);
  EXPECT_EQ(WaitFor(0, 300), 1);
  EXPECT_EQ(Now(), t0 + 6500);
  EXPECT_EQ(g4char(), 'b');
  // Keys typed ahead during such a wait are all kept, in their order.
  platform::HeadlessQueueKey('d', 50);
  platform::HeadlessQueueKey(kKeyEsc, 0);
  platform::HeadlessQueueKey('e', 0);
  EXPECT_EQ(WaitFor(0, 300), 1);
  EXPECT_EQ(Now(), t0 + 6800);
  EXPECT_EQ(g4char(), 'd');
  EXPECT_EQ(g4char(), kKeyEsc);
  EXPECT_EQ(g4char(), 'e');
  EXPECT_EQ(Now(), t0 + 6800);
  // A key already waiting ends a key wait at once.
  PushKeyMessage('c', 1);
  EXPECT_EQ(WaitFor(kWaitKey, 1000), 1);
  EXPECT_EQ(Now(), t0 + 6800);
}

TEST_F(Keys, WaitForShowsTheWindowOnTheFirstKeyWait) {
  env->windowShown = 0;
  WaitFor(0, 10);
  EXPECT_EQ(env->windowShown, 0);
  WaitFor(kWaitKey, 10);
  EXPECT_EQ(env->windowShown, 1);
}

int g_ticks = 0;
void CountTick(int32_t) { ++g_ticks; }

TEST_F(Keys, TimersRunWhileWaitingAndIdleTimersRestartOnAKey) {
  g_ticks = 0;
  int periodic = AllocTimer(0, 100, CountTick, 0);
  ASSERT_NE(periodic, 0);
  platform::HeadlessQueueKey('a', 1050);
  EXPECT_EQ(g4char(), 'a');
  EXPECT_EQ(g_ticks, 10);
  FreeTimer(&periodic);

  g_ticks = 0;
  int idle = AllocTimer(1, 1000, CountTick, 0);
  int counter = env->keyCounter;
  platform::HeadlessQueueKey('b', 900);
  EXPECT_EQ(g4char(), 'b');
  EXPECT_EQ(env->keyCounter, counter + 1);
  WaitFor(0, 950);   // the key at 900 moved the tick to 1900
  EXPECT_EQ(g_ticks, 0);
  WaitFor(0, 100);
  EXPECT_EQ(g_ticks, 1);
  FreeTimer(&idle);
}

TEST_F(Keys, KeyPressedLooksAtTheKeyboardOnly) {
  PushKeyMessage('s', 1);
  EXPECT_EQ(KeyPressed(), 0);
  platform::HeadlessQueueKey('k');
  EXPECT_EQ(KeyPressed(), 1);
  EXPECT_EQ(KeyPressed(), 1);   // not taken
  clr_key_buf();
  EXPECT_EQ(KeyPressed(), 0);
  platform::HeadlessQueueKey('l', 500);   // not there yet
  EXPECT_EQ(KeyPressed(), 0);
  ClearKeyMessages();
}

// Keys typed while the program only looks now and then (a device's reply
// awaited) come in the order typed: a second look leaves the first key
// where it is instead of putting the next one in its place.
TEST_F(Keys, LooksWhileAKeyIsPendingLoseNoKey) {
  for (int k : {'a', 'b', 'c'}) platform::HeadlessQueueKey(k);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(KeyPressed(), 1) << i;
  EXPECT_EQ(KeyPendingCode(), 'a');
  EXPECT_EQ(g4char(), 'a');
  EXPECT_EQ(g4char(), 'b');
  EXPECT_EQ(g4char(), 'c');
}

// A key queued "when asked" is seen by no look and by no wait with a
// deadline, however much time passes: the first wait for a key without a
// deadline takes it, and the keys after it follow as usual.
TEST_F(Keys, AKeyTypedWhenAskedWaitsForTheProgramToAsk) {
  platform::HeadlessQueueKey('w', platform::kHeadlessWhenAsked);
  platform::HeadlessQueueKey('x');
  EXPECT_EQ(KeyPressed(), 0);
  const int64_t start = platform::MonotonicMs();
  EXPECT_EQ(WaitFor(kWaitKey, 3000), 0);
  EXPECT_GE(platform::MonotonicMs() - start, 3000);
  EXPECT_EQ(KeyPressed(), 0);
  EXPECT_EQ(platform::HeadlessScriptLength(), 2);
  EXPECT_EQ(g4char(), 'w');
  EXPECT_EQ(KeyPressed(), 1);
  EXPECT_EQ(g4char(), 'x');
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0);
}

TEST_F(Keys, TheModifierWordFollowsTheLastKeyOfTheTable) {
  platform::HeadlessQueueBytes("\x1b[1;6A");
  EXPECT_EQ(g4char(), kKeyCtrlShiftUp);
  EXPECT_EQ(KeyModifierWord(), kModCtrl | kModShift);
  platform::HeadlessQueueBytes("!");   // a typed sign leaves it
  EXPECT_EQ(g4char(), '!');
  EXPECT_EQ(KeyModifierWord(), kModCtrl | kModShift);
  platform::HeadlessQueueBytes("\x1b[1;4P");   // no key, but a key-down
  platform::HeadlessQueueBytes("\x1b[B");
  env->keyboardFlag = 1;
  EXPECT_EQ(g4char(), kKeyDown);
  EXPECT_EQ(KeyModifierWord(), kModKeyboardFlag);
}

TEST(WigetCtrlKeys, TheKeysThatLeaveOrMoveBetweenControls) {
  for (int k : {9, 13, 27, 0x0F00, 0x3C00, 0x4800, 0x5000, 0x4900, 0x5100, 0x5200, 0x4C00, 0x4A00, 0x8400, 0x7600})
    EXPECT_EQ(WigetCtrlKey(k), 1) << k;
  for (int k : std::initializer_list<int>{8, 'a', 0x3B00, 0x4B00, 0x4D00, 0x5300, 0x4700, 0x4F00, 0x8500})
    EXPECT_EQ(WigetCtrlKey(k), 0) << k;
}

// ---- the terminal going away ------------------------------------------------

void TablesClosed() { std::fprintf(stderr, "tables closed\n"); }
void AsksAQuestion() { std::fprintf(stderr, "question answered %d\n", g4char()); }

class Shutdown : public HeadlessScreen {};

TEST_F(Shutdown, ASignalEndsTheProgramFromTheKeyWaitAfterClosingTables) {
  EnvUiHooks()->engineShutdown = TablesClosed;
  EXPECT_EXIT(
      {
        platform::HeadlessQueueSignal(SIGTERM);
        platform::HeadlessQueueKey('a');
        g4char();
        std::fprintf(stderr, "still running\n");
        std::exit(0);
      },
      testing::ExitedWithCode(128 + SIGTERM), "tables closed");
}

TEST_F(Shutdown, TheHandlerOnlyRaisesAFlagThatTheNextWaitSees) {
  EnvUiHooks()->engineShutdown = TablesClosed;
  EXPECT_EXIT(
      {
        raise(SIGHUP);
        // Work in progress goes on to the next wait.
        std::fprintf(stderr, "record written\n");
        WaitFor(kWaitQueueEmpty, 0);
        std::exit(0);
      },
      testing::ExitedWithCode(128 + SIGHUP), "record written\ntables closed\n");
}

TEST_F(Shutdown, WaitsDuringTheShutdownAreAnsweredWithEsc) {
  EnvUiHooks()->engineShutdown = AsksAQuestion;
  EXPECT_EXIT(
      {
        raise(SIGTERM);
        g4char();
        std::exit(0);
      },
      testing::ExitedWithCode(128 + SIGTERM), "question answered 27");
}

void ReportOpenTable() {
  std::fprintf(stderr, "open after shutdown: %s\n", d4data(&EnvCurrent()->engineSettings, "SHUT") ? "yes" : "no");
}

// Opens a table, then the terminal goes away while the next key is awaited.
void OpenTableAndWait(Environment* env) {
  EngineSettings* s = &env->engineSettings;
  d4init(s);
  DbfFieldInfo fields[] = {{"NAZWA", 'C', 10, 0}, {nullptr, 0, 0, 0}};
  if (!d4create(s, "SHUT", fields, nullptr) || !d4data(s, "SHUT")) std::exit(5);
  std::atexit(ReportOpenTable);
  raise(SIGTERM);
  g4char();
  std::exit(0);
}

TEST_F(Shutdown, WithoutAShutdownRoutineTheEnginesTablesAreClosed) {
  EXPECT_EXIT(OpenTableAndWait(env), testing::ExitedWithCode(128 + SIGTERM), "open after shutdown: no");
}

TEST_F(Shutdown, NoSignalNoShutdown) {
  EXPECT_FALSE(platform::ConsoleShutdownRequested());
  platform::HeadlessQueueKey('a');
  EXPECT_EQ(g4char(), 'a');
}

}  // namespace
