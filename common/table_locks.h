// Whole-table locks of a run that reads several tables and writes a result
// from all of them (an export, a generation): every table is locked before
// anything is written, so that a table another station holds stops the run
// instead of leaving it out.
#pragma once

#include <initializer_list>
#include <vector>

struct DbfTable;

// Locks every table whole (set_lock -1: "Oczekiwanie na dostęp do danych."
// while another station holds one, Esc gives up); null tables are passed
// over.  0 when all are locked; else -1 and none of them stays locked.
int LockTablesWhole(DbfTable* const* tables, int count);
// Releases the locks of the tables (null tables passed over).
void UnlockTables(DbfTable* const* tables, int count);

// The locks of one run: taken at construction, released at destruction.
class WholeTableLocks {
 public:
  WholeTableLocks(std::initializer_list<DbfTable*> tables);
  ~WholeTableLocks();
  WholeTableLocks(const WholeTableLocks&) = delete;
  WholeTableLocks& operator=(const WholeTableLocks&) = delete;
  // Whether every table was locked.
  bool ok() const { return ok_; }

 private:
  std::vector<DbfTable*> tables_;
  bool ok_ = false;
};
