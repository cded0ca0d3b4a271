/*
 * Serves time and sleep from the system clocks or, once switched, from one virtual millisecond
 * counter. All reads test the same flag, so both clocks and sleeping change over together. In
 * virtual mode SleepMs returns at once and moves the counter on.
 */
#include "platform/clock.h"

#include <ctime>
#include <time.h>

namespace platform {
namespace {
bool g_virtual = false;
int64_t g_virtualMs = 0;
int64_t g_virtualWallBase = 0;
}  // namespace

int64_t MonotonicMs() {
  if (g_virtual) return g_virtualMs;
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t WallSeconds() {
  // Whole seconds only: 2500 ms add 2 to the base.
  if (g_virtual) return g_virtualWallBase + g_virtualMs / 1000;
  return static_cast<int64_t>(std::time(nullptr));
}

LocalTime LocalNow() {
  std::time_t t = static_cast<std::time_t>(WallSeconds());
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void SleepMs(int64_t ms) {
  if (ms <= 0) return;
  if (g_virtual) {
    g_virtualMs += ms;
    return;
  }
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)};
  // An interrupted nanosleep leaves the remaining time in ts, so the loop sleeps just the rest.
  while (nanosleep(&ts, &ts) != 0) {
  }
}

void SetVirtualClock(bool on) {
  // Only the change from off to on restarts the counter; switching on again keeps the virtual
  // time.
  if (on && !g_virtual) {
    g_virtualWallBase = static_cast<int64_t>(std::time(nullptr));
    g_virtualMs = 0;
  }
  g_virtual = on;
}
bool VirtualClockOn() { return g_virtual; }
void AdvanceVirtualClock(int64_t ms) { g_virtualMs += ms; }

}  // namespace platform
