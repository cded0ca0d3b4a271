// The running number of a record (see running_number.h).
#include "common/running_number.h"

#include <cstring>
#include <string>

#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"

long NextRunningNumber(DbfTable* table, DbfField* field) {
  if (!table || !field) return -1;
  const uint32_t width = d4record_width(table);
  // The walk below reads other records into the same buffer, so its bytes, edits included, are
  // copied out first.
  const std::string saved(d4record(table), width);
  const int32_t position = d4recno(table);
  const int changed = d4changed(table, 0);
  long highest = 0;
  bool failed = false;
  const int32_t count = d4reccount(table);
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(table, r) != 0) {
      failed = true;
      break;
    }
    // Starting from 0, fields holding 3, 7 and 5 give 8; a blank or negative field never lowers
    // the result.
    const long value = f4long(field);
    if (value > highest) highest = value;
  }
  // The move reloads the buffer from the file, so the saved bytes go back after it and the changed
  // mark last.
  if (position >= 1 && position <= count) d4go(table, position);
  std::memcpy(d4record(table), saved.data(), width);
  d4changed(table, changed);
  return failed ? -1 : highest + 1;
}
