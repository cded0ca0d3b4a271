#include "common/tables/key_rows.h"

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/mdx.h"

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
int DeleteRows(DbfTable* t, DbfTag* tag, const char* key, int length, const std::function<KeyRowAnswer()>& answer);
}

int DeleteRowsOfKey(DbfTable* t, DbfTag* tag, const char* key, int length,
                    const std::function<KeyRowAnswer()>& answer) {
  // The pass and the changes under the lock of the table and its index
  // files (unless the caller holds it): the tag then stays as this station
  // read it, and no other station changes the rows in between.
  const bool held = d4lock_test_file(t) && d4lock_test_index(t);
  if (!held && set_lock(t, -1) != 0) return -1;
  const int marked = DeleteRows(t, tag, key, length, answer);
  if (!held && d4unlock(t) != 0) return -1;
  return marked;
}

namespace {
int DeleteRows(DbfTable* t, DbfTag* tag, const char* key, int length, const std::function<KeyRowAnswer()>& answer) {
  std::vector<int32_t> records;
  if (RowsOfKey(t, tag, key, length, answer, &records) != 0) return -1;
  int marked = 0;
  for (int32_t r : records) {
    if (d4go(t, r) != 0) return -1;
    if (d4deleted(t)) continue;
    d4delete(t);
    if (d4write(t, r) != 0) return -1;
    ++marked;
  }
  return marked;
}
}  // namespace
