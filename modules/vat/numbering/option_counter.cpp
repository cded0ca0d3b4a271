// The numbering counters of the register options (see option_counter.h).
#include "modules/vat/numbering/option_counter.h"

#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"

bool TakeOptionCounter(OptionCounterHold* hold, int option, int fallback) {
  *hold = OptionCounterHold{};
  hold->option = option;
  if (OpenRegisterOptions(&hold->store, 0) != 0) return false;
  DbfTable* t = hold->store.table;
  bool ok = ParamSeek(&hold->store, option, 'I') == 0;
  if (!ok) {
    // The result of the append is not tested: the second seek decides, and also places the table
    // on the new row.
    ParamPutInt(&hold->store, option, &fallback);
    ok = ParamSeek(&hold->store, option, 'I') == 0;
  }
  if (ok) {
    hold->record = d4recno(t);
    ok = go_and_lock(t, hold->record) == 0;
  }
  if (!ok) {
    d4close(t);
    return false;
  }
  // Read only once the lock is held, so no other station can raise the counter between this read
  // and the write in ReleaseOptionCounter.
  hold->counter = static_cast<int>(f4long(hold->store.fieldIN));
  hold->held = true;
  return true;
}

int ReleaseOptionCounter(OptionCounterHold* hold, bool advance, int to) {
  if (!hold->held) return hold->counter;
  DbfTable* t = hold->store.table;
  int value = hold->counter;
  if (advance) {
    f4assign_long(hold->store.fieldIN, to);
    // A failed write returns the old counter: with 7 held and 8 asked for, the result is 8 only if
    // the write succeeds.
    if (d4write(t, hold->record) == 0) value = to;
    d4flush(t);
  }
  d4unlock(t);
  d4close(t);
  hold->held = false;
  return value;
}
