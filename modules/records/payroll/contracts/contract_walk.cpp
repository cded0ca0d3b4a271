// The walks of the contracts register (see contract_walk.h).
#include "modules/records/payroll/contracts/contract_walk.h"

#include <cstdlib>
#include <cstring>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {
// The selected tag put back when the walk ends (after the record: the
// engine's KeptRecord goes back to the record under the tag it finds).
struct TagKept {
  explicit TagKept(DbfTable* t) : table(t), tag(d4tag_selected(t)) {}
  ~TagKept() { d4tag_select(table, tag); }
  DbfTable* table;
  DbfTag* tag;
};
}  // namespace

namespace {
// The person's live records of a table on its person tag (seek), the
// buffer, position and tag kept.
int WalkPerson(TableBinding* b, int (*seek)(long), long person, const std::function<void(int32_t, bool)>& each) {
  DbfTable* t = b->table;
  const int32_t own = d4recno(t);
  KeptRecord kept(t);
  d4changed(t, 0);  // a move must not write the buffer being entered
  TagKept tag(t);
  DbfField* kod = BoundField(b, "KOD");
  int rc = seek(person);
  if (rc < 0) return -1;
  for (; rc >= 0 && !d4eof(t) && f4long(kod) == person; rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    each(d4recno(t), d4recno(t) == own);
  }
  return rc < 0 ? -1 : 0;
}
}  // namespace

int WalkPersonContracts(long person, const std::function<void(int32_t, bool)>& each) {
  if (!ContractsBinding.table) return -1;
  return WalkPerson(&ContractsBinding, SeekContractByEmployee, person, each);
}

int WalkPersonSalaries(long person, const std::function<void()>& each) {
  if (!SalariesBinding.table) return 0;
  return WalkPerson(&SalariesBinding, SeekSalaryByEmployee, person, [&](int32_t, bool) { each(); });
}
