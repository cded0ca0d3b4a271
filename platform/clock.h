// Clock: monotonic milliseconds, local time, sleeping.  Tests switch to a
// virtual clock that only moves when they move it.
#pragma once
#include <cstdint>

namespace platform {

struct LocalTime {
  int year, month, day, hour, minute, second;
};

int64_t MonotonicMs();
// Whole seconds of the wall clock (for "two seconds since the last line").
int64_t WallSeconds();
LocalTime LocalNow();
void SleepMs(int64_t ms);

// Virtual clock: MonotonicMs and WallSeconds then return the virtual time and
// SleepMs advances it instead of sleeping.
void SetVirtualClock(bool on);
bool VirtualClockOn();
void AdvanceVirtualClock(int64_t ms);

}  // namespace platform
