#include "common/tables/key_rows.h"

#include <algorithm>
#include <functional>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"

int RowsOfKey(DbfTable* t, DbfTag* tag, const char* key, int length, const std::function<KeyRowAnswer()>& answer,
              std::vector<int32_t>* records) {
  DbfTag* saved = d4tag_selected(t);
  d4tag_select(t, tag);
  int rc = d4seek_n(t, key, length);
  for (; (rc == 0 || rc == kDbfSeekAfter) && !d4eof(t); rc = d4skip(t, 1)) {
    const KeyRowAnswer a = answer();
    if (a == KeyRowAnswer::Stop) break;
    if (a == KeyRowAnswer::Take) records->push_back(d4recno(t));
  }
  d4tag_select(t, saved);
  // The end of the tag ends the rows; no tag or a lock refused is a failure.
  return rc == 0 || rc == kDbfSeekAfter || rc == kDbfEof ? 0 : -1;
}

namespace {

// PASS run under the lock of the table and its index files, taken here
// unless the caller holds it (then it stays held): the tag then stays as
// this station read it, and no other station changes the rows in between.
// PASS's result, or -1 when the lock was refused or could not be given back.
int UnderTableLock(DbfTable* t, const std::function<int()>& pass) {
  const bool held = d4lock_test_file(t) && d4lock_test_index(t);
  if (!held && set_lock(t, -1) != 0) return -1;
  const int rc = pass();
  if (!held && d4unlock(t) != 0) return -1;
  return rc;
}

}  // namespace

int DeleteRowsOfKey(DbfTable* t, DbfTag* tag, const char* key, int length,
                    const std::function<KeyRowAnswer()>& answer) {
  // The pass and the changes under one lock: the rows found are the rows
  // marked.
  return UnderTableLock(t, [&] {
    std::vector<int32_t> records;
    if (RowsOfKey(t, tag, key, length, answer, &records) != 0) return -1;
    // The newest row first: appends put a row before the rows of its key in
    // every tag, so each row deleted is the first of its key there and is
    // found without passing the others, whatever tag the rows were sought
    // along (in the order of that tag they may come kind by kind).
    std::sort(records.begin(), records.end(), std::greater<int32_t>());
    return ChangeRows(t, records, [t] {
      if (d4deleted(t)) return RowChange::Leave;
      d4delete(t);
      return RowChange::Write;
    });
  });
}

int ChangeRows(DbfTable* t, const std::vector<int32_t>& records, const std::function<RowChange()>& change) {
  return UnderTableLock(t, [&] {
    int written = 0;
    bool failed = false;
    for (int32_t r : records) {
      if (d4go(t, r) != 0) {
        failed = true;
        break;
      }
      const RowChange c = change();
      if (c != RowChange::Write) {
        d4changed(t, 0);  // the buffer's changes are not the row's
        if (c == RowChange::Fail) {
          failed = true;
          break;
        }
        continue;
      }
      if (d4write(t, r) != 0) {
        failed = true;
        break;
      }
      ++written;
    }
    // What was written reaches the disk whatever ended the work.
    if (d4flush(t) != 0) failed = true;
    return failed ? -1 : written;
  });
}
