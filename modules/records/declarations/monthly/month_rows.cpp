// The rows paid in a month (see month_rows.h).
#include "modules/records/declarations/monthly/month_rows.h"

#include <filesystem>
#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/text/convert.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/payroll_tables.h"

namespace {

constexpr int kLockGivenUp = 50;

int WorkingYear() { return EnvCurrent()->workingYear; }

bool PaidIn(DbfField* date, int year, int month) {
  if (!date) return false;
  const std::string d(f4ptr(date), 8);
  return date4year(d.c_str()) == year && date4month(d.c_str()) == month;
}

// Every live row of the table, in record order, under its whole lock:
// 0, 50 given up, -1 an error.
int ScanLocked(DbfTable* t, const std::function<void()>& row) {
  if (!t) return -1;
  const int lock = set_lock(t, -1);
  if (lock == kLockGivenUp) return kLockGivenUp;
  if (lock != 0) return -1;
  const int32_t count = d4reccount(t);
  int rc = 0;
  for (int32_t r = 1; r <= count; ++r) {
    if (d4go(t, r) != 0) {
      rc = -1;
      break;
    }
    if (!d4deleted(t)) row();
  }
  d4unlock(t);
  return rc;
}

// The working year's table, and in January also the previous year's (held
// open for the scan, the caller's table put back afterwards).
int EachTableOfMonth(TableBinding* b, const char* stem, const char* dateField, int month,
                     const std::function<int(int)>& open, const std::function<void()>& row) {
  const int year = WorkingYear();
  auto scan = [&] {
    return ScanLocked(b->table, [&] {
      if (PaidIn(BoundField(b, dateField), year, month)) row();
    });
  };
  int rc = b->table ? scan() : -1;
  if (rc != 0 || month != 1) return rc;
  const int previous = year - 1;
  // A year without its table paid nothing: none is made for the look.
  if (!std::filesystem::exists(PrintfQStr("%s%02d.DBF", stem, previous % 100))) return 0;
  YearTableUse use(b, [&] { return open(previous); });
  if (!use.ok() || !b->table) return 0;
  return scan();
}

}  // namespace

int ForEachSalaryPaidInMonth(int month, const std::function<void()>& row) {
  return EachTableOfMonth(
      &SalariesBinding, "Q5PENS", "DWY", month, [](int y) { return OpenSalariesTable(y, 0, 0); }, row);
}

int ForEachContractPaidInMonth(int month, const std::function<void()>& row) {
  return EachTableOfMonth(
      &ContractsBinding, "Q5UMOW", "DAR", month, [](int y) { return OpenContractsTable(y, 0); }, row);
}
