// The records lists' key routine (see rate_list.h).
#include "modules/records/rates/rate_list.h"

#include "common/lists/record_history.h"
#include "env/screen/browse/browse.h"
#include "env/screen/browse/browse_actions.h"

namespace {
constexpr int kAltK = 0x2500;
}

int ListKeys(int key, int addRight, int modifyRight, int deleteRight, DbfField* stamp) {
  // Alt+K is caught here only with a stamp; with a null one the key goes on to hot_keys, which
  // gets the null too.
  if (key == kAltK && stamp) {
    EditRecordHistory(stamp);
    return 1;
  }
  return hot_keys(key, 0, addRight, 0, modifyRight, 1, deleteRight, stamp);
}
