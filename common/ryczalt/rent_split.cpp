// The rent split of the revenue register.
#include "common/ryczalt/rent_split.h"

#include <algorithm>

#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/qstr.h"

namespace {

// Reads the month from characters 5 and 6 of the stored date: "20220315" gives 3 and a blank date
// gives 0. Two digits above 12 pass through, so the caller checks the range.
int MonthOf(DbfField* d) {
  const char* p = f4ptr(d);
  if (p[4] < '0' || p[4] > '9' || p[5] < '0' || p[5] > '9') return 0;
  return (p[4] - '0') * 10 + (p[5] - '0');
}

}  // namespace

long SplitRentByYearLimit(double limit) {
  DbfTable* t = RevenueTable();
  DbfField* nao = RevenueField(kRevNao);
  DbfField* naj = RevenueField(kRevNaj);
  DbfField* naw = RevenueField(kRevNaw);
  DbfField* raz = RevenueField(kRevRaz);
  DbfField* dpr = RevenueField(kRevDpr);
  if (!t || !nao || !naj || !naw || !raz || !dpr || !RevenueTag(kRevTagMonth)) return -1;
  DbfTag* savedTag = d4tag_selected(t);
  int32_t savedRec = d4recno(t);
  d4tag_select(t, RevenueTag(kRevTagMonth));
  const RevenueLayout& layout = RevenueLayoutFor(2022);
  long rewritten = 0;
  unsigned marked = 0;
  double sum = 0;
  int rc = d4top(t);
  long result = 0;
  for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
    double rent = ROUND(f4double(nao), 2);
    sum = ROUND(sum + rent, 2);
    double high = 0, low = rent;
    // With a limit of 100000 and 90000 already summed, a rent of 30000 makes the sum 120000: 20000
    // goes to high and 10000 to low. For a later rent of 5000 the excess is 25000, so min caps
    // high at 5000 and low is 0.
    if (sum > limit) {
      high = std::min(rent, ROUND(sum - limit, 2));
      low = ROUND(rent - high, 2);
    }
    double total = 0;
    for (int i = 0; i < layout.totalCount; ++i) {
      // The record still holds the former NAJ and NAW here, so the total takes the parts just
      // computed in their place.
      int field = layout.totalFields[i];
      total += field == kRevNaj ? low : field == kRevNaw ? high : ROUND(RevenueAmount(field), 2);
    }
    total = ROUND(total, 2);
    if (ROUND(f4double(naj), 2) == low && ROUND(f4double(naw), 2) == high && ROUND(f4double(raz), 2) == total)
      continue;
    f4assign_double(naj, low);
    f4assign_double(naw, high);
    f4assign_double(raz, total);
    if (d4write(t, d4recno(t)) != 0) continue;
    ++rewritten;
    int month = MonthOf(dpr);
    // Bit n of marked stands for month n, so a month with many rewritten entries has its totals
    // record written once.
    if (month >= 1 && month <= 12 && !(marked & (1u << month))) {
      marked |= 1u << month;
      MarkRevenueMonthStale(month);
    }
  }
  // Only a negative code is an error; a positive one just ends the walk.
  if (rc < 0) result = -1;
  d4tag_select(t, savedTag);
  if (savedRec >= 1 && savedRec <= d4reccount(t)) d4go(t, savedRec);
  return result < 0 ? -1 : rewritten;
}
