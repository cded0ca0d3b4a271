// The revenue register's monthly totals by rate.
#include "common/ryczalt/revenue_totals.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "common/ryczalt/revenue_register.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/browse/filters.h"
#include "env/text/qstr.h"

namespace {

// The slots of a month in the recompute's work area.
enum : int {
  // The order is shared with the pointer list in ReadRevenueMonthTotals, so a new slot goes into
  // both at the same place, before kSlots, which is the count.
  kSlotHan, kSlotPro, kSlotUsl, kSlotNaj, kSlotNaw, kSlotNie, kSlotKom, kSlotZdr, kSlotUin, kSlotWza, kSlotRaz,
  kSlotNao, kSlots,
};
using MonthSlots = std::array<double, kSlots>;
// Points to the local work area of RecomputeRevenueMonthTotals while that runs and is null
// otherwise. It thus also tells whether a recompute is in progress.
std::array<MonthSlots, 12>* g_work = nullptr;

// Both pointers are borrowed: whoever registers them keeps the objects alive and registers null
// before they go away.
TableScan* g_readersView = nullptr;
FilterDefinition* g_readersFilters = nullptr;

// The register field feeding each slot, and the totals field it lands in
// (new name, old name; null: the old table has none).
struct SlotField {
  int slot;
  int entryField;
  const char* current;
  const char* old;
};
constexpr SlotField kSlotFields[] = {
    {kSlotHan, kRevHan, "HAN", "HAN"}, {kSlotPro, kRevPro, "PRO", "PRO"}, {kSlotUsl, kRevUsl, "USL", "USL"},
    {kSlotNaj, kRevNaj, "NAJ", "RE1"}, {kSlotNaw, kRevNaw, "NAW", "ROL"}, {kSlotNie, kRevNie, "NIE", "NIE"},
    {kSlotKom, kRevKom, "KOM", nullptr}, {kSlotZdr, kRevZdr, "ZDR", nullptr}, {kSlotUin, kRevUin, "UIN", "UIN"},
    {kSlotWza, kRevWza, "WZA", "WZA"}, {kSlotRaz, kRevRaz, "RAZ", "RAZ"}, {kSlotNao, kRevNao, "RNN", nullptr},
};

bool NewTotals() { return RevenueTotalsYear > 2021; }

DbfField* Totals(const char* name) { return name ? BoundField(&RevenueTotalsBinding, name) : nullptr; }
// Null for a field the old table lacks; WriteSlots then skips it and Amount reads it as 0.
DbfField* TotalsOf(const SlotField& s) { return Totals(NewTotals() ? s.current : s.old); }
double Amount(DbfField* f) { return f ? f4double(f) : 0.0; }

bool FilterActive(const FilterDefinition* filters) { return filters && filters->off != 1; }

// Year * 100 + month of a DBF date, 0 when empty.
int YearMonthOf(DbfField* d) {
  // "20220315" gives 202203. One character that is not a digit among the first six makes the whole
  // result 0, which ends the month loop of AccumulateRevenueMonth.
  if (!d) return 0;
  const char* p = f4ptr(d);
  int v = 0;
  for (int i = 0; i < 6; ++i) {
    if (p[i] < '0' || p[i] > '9') return 0;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

// Writes one totals record under its own lock. With fil given it also clears the stale mark and
// notes whether a filter applied; null, used for the year record, leaves STA and FIL as they are.
int WriteSlots(DbfTable* totals, int record, const MonthSlots& slots, const char* fil) {
  if (go_and_lock(totals, record) != 0) return -1;
  for (const SlotField& s : kSlotFields)
    if (DbfField* f = TotalsOf(s)) f4assign_double(f, ROUND(slots[s.slot], 2));
  if (fil) {
    f4assign(Totals("STA"), " ");
    f4assign(Totals("FIL"), fil);
  }
  return write_and_unlock(totals) == 0 ? 0 : -1;
}

}  // namespace

// The month serves directly as the record number in the totals table.
int MarkRevenueMonthStale(int month) {
  DbfTable* totals = RevenueTotalsBinding.table;
  if (month < 1 || month > 12 || !totals || go_and_lock(totals, month) != 0) return -1;
  f4assign(Totals("STA"), "A");
  if (write_and_unlock(totals) != 0) return -1;
  return d4flush(totals) == 0 ? 0 : -1;
}

int AccumulateRevenueMonth(TableScan* view, int month) {
  if (!g_work || !view || !view->table || month < 1 || month > 12 || !RevenueTag(kRevTagDate)) return -1;
  DbfField* dpr = RevenueField(kRevDpr);
  if (!dpr) return -1;
  // The date tag stays selected on return, so a caller that needs another order selects it again.
  d4tag_select(view->table, RevenueTag(kRevTagDate));
  char key[16];
  // For March 2022 the key is "20220301". The remainder keeps the year to four digits.
  std::snprintf(key, sizeof key, "%04d%02d01", RevenueTotalsYear % 10000, month);
  int rc = x4seek(view, key);
  if (rc == kDbfEof) return 0;
  // kDbfSeekAfter means that no entry has exactly this date and the view stands on the next one.
  // If that lies in a later month, the loop below does not run and the month adds nothing.
  if (rc != 0 && rc != kDbfSeekAfter) return -1;
  MonthSlots& slots = (*g_work)[month - 1];
  const bool withNew = NewTotals();
  DbfField* fields[kSlots] = {};
  for (const SlotField& s : kSlotFields) fields[s.slot] = RevenueField(s.entryField);
  const int wanted = RevenueTotalsYear * 100 + month;
  while (YearMonthOf(dpr) == wanted) {
    for (const SlotField& s : kSlotFields) {
      if (!withNew && (s.slot == kSlotKom || s.slot == kSlotZdr || s.slot == kSlotNao)) continue;
      // The amounts are added to what the slot holds, so the work area must start at zero; running
      // a month twice in one recompute would double it.
      slots[s.slot] += ROUND(Amount(fields[s.slot]), 2);
    }
    rc = x4skip(view, 1);
    // The end of the view is the normal end of the last month with entries, not a failure.
    if (rc == kDbfEof) break;
    if (rc != 0) return -1;
  }
  return 0;
}

int RecomputeRevenueMonthTotals(TableScan* view, const FilterDefinition* filters) {
  DbfTable* totals = RevenueTotalsBinding.table;
  // A work area already set means a recompute is running; a second one is refused, as it would
  // redirect the shared pointer.
  if (!totals || !view || !view->table || g_work) return -1;
  std::array<MonthSlots, 12> work{};
  g_work = &work;
  const char* fil = FilterActive(filters) ? "T" : "N";
  int rc = 0;
  for (int month = 1; rc == 0 && month <= 12; ++month)
    if (AccumulateRevenueMonth(view, month) != 0 || WriteSlots(totals, month, work[month - 1], fil) != 0) rc = -1;
  if (rc == 0) {
    // The year is summed from the unrounded work area in memory, not from the records just
    // written; WriteSlots rounds the result.
    MonthSlots year{};
    for (int month = 1; month <= 12; ++month)
      for (int i = 0; i < kSlots; ++i) year[i] += work[month - 1][i];
    if (WriteSlots(totals, 13, year, nullptr) != 0 || d4flush(totals) != 0) rc = -1;
  }
  // Reached after success and failure alike. Left set, the pointer would outlive the local array
  // and every later recompute would be refused.
  g_work = nullptr;
  return rc;
}

int ReadRevenueMonthTotals(int record, RevenueMonthTotals* out) {
  DbfTable* totals = RevenueTotalsBinding.table;
  if (!out || !totals || record < 1 || record > 13 || d4go(totals, record) != 0) return -1;
  *out = RevenueMonthTotals{};
  // Two characters are copied; the third was zeroed by the reset above and ends the string.
  if (DbfField* f = Totals("MIE")) std::memcpy(out->mie, f4ptr(f), 2);
  out->sta = f4char(Totals("STA"));
  out->fil = f4char(Totals("FIL"));
  // Listed in the order of the slot enum, so that the slot number picks the member; the last one,
  // kSlotNao, lands in rnn.
  double* slots[kSlots] = {&out->han, &out->pro, &out->usl, &out->naj, &out->naw, &out->nie,
                           &out->kom, &out->zdr, &out->uin, &out->wza, &out->raz, &out->rnn};
  for (const SlotField& s : kSlotFields) *slots[s.slot] = Amount(TotalsOf(s));
  if (DbfField* f = Totals("NUM")) out->num = f4long(f);
  return 0;
}

// After a failure the numbers of the months before the failing one are already filled in, so the
// array is to be used only on 0.
int ReadRevenueStartNumbers(long numbers[12]) {
  for (int m = 1; m <= 12; ++m) {
    RevenueMonthTotals t{};
    if (ReadRevenueMonthTotals(m, &t) != 0) return -1;
    numbers[m - 1] = t.num;
  }
  return 0;
}

int WriteRevenueStartNumbers(const long numbers[12]) {
  DbfTable* totals = RevenueTotalsBinding.table;
  DbfField* num = Totals("NUM");
  if (!totals || !num) return -1;
  int rc = 0;
  for (int m = 1; m <= 12; ++m) {
    // A month that cannot be locked is passed over and the others are still written; the -1 then
    // says that at least one failed.
    if (go_and_lock(totals, m) != 0) {
      rc = -1;
      continue;
    }
    f4assign_long(num, numbers[m - 1]);
    if (write_and_unlock(totals) != 0) rc = -1;
  }
  if (d4flush(totals) != 0) rc = -1;
  return rc;
}

void SetRevenueReadersView(TableScan* view, FilterDefinition* filters) {
  g_readersView = view;
  g_readersFilters = filters;
}
TableScan* RevenueReadersView() { return g_readersView; }
FilterDefinition* RevenueReadersFilters() { return g_readersFilters; }

int RecomputeRevenueTotalsForReaders() {
  if (g_readersView) return RecomputeRevenueMonthTotals(g_readersView, g_readersFilters);
  if (!RevenueTable()) return -1;
  TableScan whole{};
  // With no view registered, a temporary scan over the whole register, without a filter, takes its
  // place.
  x4init(&whole, RevenueTable(), nullptr, 0);
  return RecomputeRevenueMonthTotals(&whole, nullptr);
}

int LockAndRecomputeRevenueTotals() {
  DbfTable* t = RevenueTable();
  if (!t || set_lock(t, -1) != 0) return -1;
  // The result is kept until after the unlock, so the lock is released when the recompute fails
  // too.
  int rc = RecomputeRevenueTotalsForReaders();
  d4unlock(t);
  return rc;
}
