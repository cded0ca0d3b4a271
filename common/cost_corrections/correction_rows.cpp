/*
 * Works out how much of a document's late payments may be restored and closes each month of the
 * register with a sum row. RestoreLatePayments only does the arithmetic and hands each row to its
 * callback, while AddCorrectionSummaries reads and appends in the open register through its first
 * tag. The detail rows of a month must therefore be in the table before the summaries are made.
 */
#include "common/cost_corrections/correction_rows.h"

#include <cstring>

#include "common/cost_corrections/corrections_register.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/convert.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"

namespace {

DbfField* K(const char* name) { return BoundField(&CostCorrectionsBinding, name); }

}  // namespace

void KeepLaterDate(char* kept, const char* date) {
  // CCYYMMDD text sorts as the dates do, so comparing eight bytes is enough.
  if (kept[0] && std::memcmp(date, kept, 8) <= 0) return;
  std::memcpy(kept, date, 8);
  kept[8] = 0;
}

int RestoreLatePayments(const LatePayment* slots, int count, double counted, double limit, RestoreRowFn row,
                        void* context) {
  for (int i = 0; i < count; ++i) {
    const LatePayment& slot = slots[i];
    if (slot.amount == 0) continue;
    // With 700 counted, a limit of 1000 and a slot of 500, only 300 is restored; counted becomes
    // 1000 and a later positive slot yields 0 and is skipped.
    double restored = ROUND(counted + slot.amount > limit ? limit - counted : slot.amount, 2);
    if (restored <= 0) continue;
    counted = ROUND(counted + restored, 2);
    if (row(slot, restored, counted, context) != 0) return -1;
  }
  return 0;
}

int AddCorrectionSummaries(int firstYear, int lastYear) {
  DbfTable* t = CostCorrectionsBinding.table;
  const char* names[] = {"KOR", "KTO", "KUB", "KWY", "KIN"};
  for (int year = firstYear; year <= lastYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      double sums[5] = {};
      d4tag_select(t, CostCorrectionsBinding.tags[0]);
      int rc = d4seek_n(t, YearMonthKey(year, month), 6);
      for (; rc == 0 && !d4eof(t); rc = d4skip(t, 1)) {
        if (f4int(K("ROK")) != year || f4int(K("MIE")) != month) break;
        if (f4char(K("STA")) == '*') continue;
        for (int i = 0; i < 5; ++i) sums[i] += f4double(K(names[i]));
      }
      if (rc < 0) return -1;
      // KOR alone decides: a month without rows, or with +100 and -100, gets no summary.
      if (ROUND(sums[0], 2) == 0) continue;
      if (d4append_start(t, 0) != 0) return -1;
      d4blank(t);
      f4assign(K("STA"), "*");
      f4assign_long(K("ROK"), year);
      f4assign_long(K("MIE"), month);
      FldCopyString(K("NRD"), "** podsumowanie miesiąca **"_cp);
      for (int i = 0; i < 5; ++i) f4assign_double(K(names[i]), ROUND(sums[i], 2));
      if (d4append(t) != 0) return -1;
    }
  }
  return 0;
}
