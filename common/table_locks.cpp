// Whole-table locks of a run over several tables.
#include "common/table_locks.h"

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"

int LockTablesWhole(DbfTable* const* tables, int count) {
  for (int i = 0; i < count; ++i) {
    // Null entries are skipped, so a caller may list tables that are not open.
    if (!tables[i] || set_lock(tables[i], -1) == 0) continue;
    // If the table at index 2 fails, those at 1 and 0 are released: the locks are held together or
    // not at all.
    UnlockTables(tables, i);
    return -1;
  }
  return 0;
}

void UnlockTables(DbfTable* const* tables, int count) {
  for (int i = count - 1; i >= 0; --i)
    if (tables[i]) d4unlock(tables[i]);
}

WholeTableLocks::WholeTableLocks(std::initializer_list<DbfTable*> tables) : tables_(tables) {
  ok_ = LockTablesWhole(tables_.data(), static_cast<int>(tables_.size())) == 0;
}

WholeTableLocks::~WholeTableLocks() {
  // When the constructor failed nothing is held, so nothing is released.
  if (ok_) UnlockTables(tables_.data(), static_cast<int>(tables_.size()));
}
