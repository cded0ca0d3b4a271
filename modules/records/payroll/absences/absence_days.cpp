// The days of the absence register (see absence_days.h).
#include "modules/records/payroll/absences/absence_days.h"

#include <string>

#include "common/cash/settlement.h"
#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/msgbox.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

// Counts working days and absence days from the payroll tables. WorkingDaysBetween opens the
// non-working days table for its own use and asks ListedNonWorkingDay about each weekday, while
// SumMonthAbsenceDays needs the absence register already open and leaves it on another record. The
// two day functions put back the index order they found.
std::string Text(DbfField* f) { return f ? std::string(f4ptr(f), f4len(f)) : std::string(); }

}  // namespace

int WorkingDaysBetween(const char* first, const char* last) {
  const long from = date4long(first), to = date4long(last);
  // A date that gives no day number counts as an empty range too.
  if (from <= 0 || to <= 0 || to < from) return 0;
  TableUse days(&NonWorkingDaysBinding, [] { return OpenNonWorkingDaysTable(0); });
  DbfTable* t = days.ok() ? NonWorkingDaysBinding.table : nullptr;
  if (!t) return -1;
  const bool empty = d4reccount(t) == 0;
  if (empty) Uwaga("Brak tabeli dni wolnych !"_cp);
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, NonWorkingDaysBinding.tags[0]);
  int count = 0;
  for (long day = from; day <= to; ++day) {
    char date[9];
    date4assign(date, day);
    date[8] = 0;
    const int dow = date4dow(date);  // 1 Sunday, 7 Saturday
    // Friday to the next Tuesday, with Monday listed, is five days less Saturday, Sunday and
    // Monday: 2.
    if (dow == 1 || dow == 7) continue;
    if (!empty) {
      const int listed = ListedNonWorkingDay(date);
      if (listed < 0) {
        d4tag_select(t, tag);
        return -1;
      }
      if (listed == 1) continue;
    }
    ++count;
  }
  d4tag_select(t, tag);
  return count;
}

int ListedNonWorkingDay(const char* date) {
  DbfTable* t = NonWorkingDaysBinding.table;
  if (!t) return -1;
  DbfTag* tag = d4tag_selected(t);
  d4tag_select(t, NonWorkingDaysBinding.tags[0]);
  const int rc = d4seek(t, date);
  d4tag_select(t, tag);
  // Only an exact hit (0) means listed; a positive status, such as a stop at a later key, means
  // not listed.
  return rc < 0 ? -1 : rc == 0 ? 1 : 0;
}

int SumMonthAbsenceDays(long employee, int month, int* workingDays, int* unpaidDays) {
  *workingDays = 0;
  *unpaidDays = 0;
  DbfTable* t = AbsencesBinding.table;
  if (!t) return -1;
  DbfField* kod = BoundField(&AbsencesBinding, "KOD");
  DbfField* dod = BoundField(&AbsencesBinding, "DOD");
  const int found = SeekAbsenceByEmployeeMonth(employee, month);
  if (found != 0) return found;
  int rc = found;
  for (; rc == 0; rc = d4skip(t, 1)) {
    // The rows of one employee and month lie together in the seek's order, so the first foreign
    // row ends the sum. This test precedes the one for deleted rows, which are merely stepped
    // over.
    if (d4eof(t) || f4long(kod) != employee || date4month(Text(dod).c_str()) != month) return 0;
    if (d4deleted(t)) continue;
    const std::string code = Text(BoundField(&AbsencesBinding, "KGS"));
    const int days = static_cast<int>(f4long(BoundField(&AbsencesBinding, "ILR")));
    if (code.compare(0, 4, "N800") == 0) continue;
    if (code.compare(0, 4, "N999") == 0) *unpaidDays += days;
    else *workingDays += days;
  }
  return rc < 0 ? -1 : 0;
}
