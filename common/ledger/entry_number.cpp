// The year's next entry number of a book (see entry_number.h).
#include "common/ledger/entry_number.h"

#include <cstdio>

#include "common/ledger/keep_record.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"

long NextEntryNumberOfYear(DbfTable* t, DbfTag* monthTag, DbfField* lpo) {
  if (d4reccount(t) <= 0) return 1;
  KeepRecord keep(t);
  d4tag_select(t, monthTag);
  long highest = 0;
  // The last entry of the months up to m is the one before the first key
  // of month m + 1; the last of the order closes the walk.
  for (int next = 1; next <= 13; ++next) {
    int rc;
    if (next <= 12) {
      char key[3];
      std::snprintf(key, sizeof key, "%2d", next);
      rc = d4seek(t, key);
      if (rc == 0 || rc == 2) {
        rc = d4skip(t, -1);
        if (rc == 4) continue;  // nothing before month `next`
      } else if (rc == 3) {
        rc = d4bottom(t);
        next = 13;
      }
    } else {
      rc = d4bottom(t);
    }
    if (rc == 3) break;
    if (rc != 0) return -1;
    long number = f4long(lpo);
    if (number > highest) highest = number;
  }
  return highest + 1;
}
