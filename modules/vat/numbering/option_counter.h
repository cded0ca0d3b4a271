// The numbering counters of the register options (the VAT RR counter 82,
// the corrective note counter 54): a counter is read and raised only under
// the record lock of its row in the firm's options store, never from the
// module's copy of the options, so that two stations never give one
// number twice.
#pragma once
#include <cstdint>

#include "common/tables/settings.h"

struct OptionCounterHold {
  ParamTable store{};
  int option = 0;
  int32_t record = 0;
  int counter = 0;      // the value current under the lock
  bool held = false;
};

// Opens the store, finds the counter's row (appending it with `fallback`
// when the store lacks it) and locks it, waiting while another station
// holds it; `counter` is then the current value.  False when the store
// cannot be opened or the lock is refused (nothing is held then).
bool TakeOptionCounter(OptionCounterHold* hold, int option, int fallback);
// With `advance` the counter becomes `to` (written before the unlock);
// then the row is unlocked and the store closed.  The value the counter
// has afterwards.
int ReleaseOptionCounter(OptionCounterHold* hold, bool advance, int to);
