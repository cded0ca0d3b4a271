// Pieces every timed benchmark program uses: the clock, the peak memory and
// an answer to the windows the measured work shows.
#pragma once
#include <sys/resource.h>

#include <chrono>
#include <cstdint>

namespace benchsupport {

using Clock = std::chrono::steady_clock;
inline double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}
inline double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The largest resident set of the process so far, in kB.
inline long PeakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Messages shown meanwhile (EnvUiHooks()->messageBox): counted and answered
// with Esc, as the tests' windows do.
inline int g_messages = 0;
inline int CountMessage(uint32_t, const char*, const char*, const char*) {
  ++g_messages;
  return 27;
}

}  // namespace benchsupport
