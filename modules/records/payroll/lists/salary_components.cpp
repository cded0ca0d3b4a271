// The components of a salary row (see salary_components.h).
#include "modules/records/payroll/lists/salary_components.h"

#include <cstdio>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"

// Deletes the component records tied to a salary row by REK, walking them in index order;
// DeleteSalaryComponents runs this for the current row under a table lock.
int DeleteComponentsOfSalaryRow(long row) {
  DbfTable* t = SalaryComponentsBinding.table;
  if (!t) return 0;
  DbfField* rek = BoundField(&SalaryComponentsBinding, "REK");
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, SalaryComponentsBinding.tags[0]);
  char key[8];
  // Right-aligned in five places: 42 is sought as three blanks and "42".
  std::snprintf(key, sizeof key, "%5ld", row);
  int result = 0;
  // The seek again after each deletion: the deleted record keeps its key.
  int rc = d4seek(t, key);
  // The walk ends at the first other REK, so a row without components gives 0.
  for (; rc >= 0 && !d4eof(t) && f4long(rek) == row; rc = d4skip(t, 1)) {
    if (d4deleted(t)) continue;
    d4delete(t);
    if (d4write(t, d4recno(t)) != 0) {
      result = -1;
      break;
    }
  }
  if (rc < 0) result = -1;
  d4flush(t);
  d4tag_select(t, tag);
  return result;
}

int DeleteSalaryComponents() {
  DbfTable* rows = SalariesBinding.table;
  DbfTable* t = SalaryComponentsBinding.table;
  if (!rows) return -1;
  // Without a components table there is nothing to delete, which counts as success.
  if (!t) return 0;
  if (set_lock(t, -1) != 0) return -1;
  const int rc = DeleteComponentsOfSalaryRow(f4long(BoundField(&SalariesBinding, "REC")));
  d4unlock(t);
  return rc;
}
