#include "modules/tax/attachments/before2018/pit36_totals.h"

#include <algorithm>
#include <cstdio>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/text/qstr.h"

namespace {

constexpr int kFirstMonthField = 49, kLastMonthField = 60;

DbfField* Amount(const char* name) { return BoundField(&ReturnAmountsBinding, name); }

}  // namespace

int ZeroPit36Totals() {
  // A closed table leaves no fields to look up.
  if (!ReturnAmountsBinding.table) return -1;
  DbfField *o09 = Amount("O09"), *o10 = Amount("O10"), *o13 = Amount("O13"), *o29 = Amount("O29"),
           *o87 = Amount("O87");
  if (!ReturnAmountsBinding.table || !o09 || !o10 || !o13 || !o29 || !o87) return -1;
  double sum = 0;
  for (int n = kFirstMonthField; n <= kLastMonthField; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "N%02d", n);
    DbfField* month = Amount(name);
    if (!month) return -1;
    sum += f4double(month);
  }
  // The part of the rent advance O29 that is the month sum: the advances go
  // into one box only, so when the business figures arrive the sum leaves
  // O29 again and what the user typed there stays.
  DbfTable* supplement = ReturnSupplementBinding.table;
  DbfField* placed = supplement && d4recno(supplement) >= 1 && d4recno(supplement) <= d4reccount(supplement)
                         ? BoundField(&ReturnSupplementBinding, "O263")
                         : nullptr;
  const double before = placed ? f4double(placed) : 0;
  if (static_cast<long>(f4double(o09)) == 0 && static_cast<long>(f4double(o10)) == 0) {
    f4assign_double(o29, sum);
    f4assign_double(o13, 0);
    f4assign_double(o87, 0);
    if (placed) f4assign_double(placed, sum);
  } else {
    f4assign_double(o13, sum);
    if (placed && before != 0) {
      f4assign_double(o29, std::max(ROUND(f4double(o29) - before, 2), 0.0));
      f4assign_double(placed, 0);
    }
  }
  return 0;
}
