// The headless console's waits in a test process: a program that keeps
// waiting for keys the script no longer has fails at once, and a shutdown
// signal ends a test process even when it never reaches another wait.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "platform/console.h"
#include "platform/keys.h"

namespace QUIL_FILE_SCOPE {

using platform::ConsoleEvent;

// Waits for a key `times` times, as a screen that never ends by Esc does;
// exits with 0 when every wait was answered.
void WaitForKeys(int times) {
  platform::ConsoleOpenHeadless(30, 80);
  for (int i = 0; i < times; ++i) {
    ConsoleEvent ev = platform::ConsoleWait(-1, true, 0);
    if (ev.kind != ConsoleEvent::kKey || ev.key != kKeyEsc) std::exit(3);
  }
  std::exit(0);
}

TEST(HeadlessWaitDeathTest, AProgramWaitingOnAfterTheScriptRanOutFailsAtOnce) {
  EXPECT_EXIT(WaitForKeys(1000), testing::KilledBySignal(SIGABRT), "the key script ran out");
}

TEST(HeadlessWaitDeathTest, AScreenEndedByEscWhenTheScriptRanOutGoesOn) {
  // A few answers, each after a key of the script, are how screens end.
  EXPECT_EXIT(
      {
        platform::ConsoleOpenHeadless(30, 80);
        for (int round = 0; round < 500; ++round) {
          platform::HeadlessQueueKey('a');
          if (platform::ConsoleWait(-1, true, 0).key != 'a') std::exit(3);
          for (int i = 0; i < 3; ++i)
            if (platform::ConsoleWait(-1, true, 0).key != kKeyEsc) std::exit(4);
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// A test stuck outside the console (a loop, a child it waits for) ends
// when the test runner's timeout sends its signal, and a second signal
// ends it at once.
TEST(HeadlessWaitDeathTest, AShutdownSignalEndsAProcessThatReachesNoWait) {
  EXPECT_EXIT(
      {
        platform::ConsoleOpenHeadless(30, 80);
        raise(SIGTERM);
        for (int i = 0; i < 60; ++i) sleep(1);
        std::exit(0);
      },
      testing::KilledBySignal(SIGALRM), "");
  EXPECT_EXIT(
      {
        platform::ConsoleOpenHeadless(30, 80);
        raise(SIGTERM);
        raise(SIGTERM);
        std::exit(0);
      },
      testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
