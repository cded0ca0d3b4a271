/*
 * Keeps the ledger's column sums in the totals table, one record per month plus record 13 for the
 * year. A recompute goes through the months in order: each month that cannot be kept is added up
 * from the view into a work area on the recompute's stack and then written under its record lock.
 * Record 13 is summed last, from the stored month records. SumLedgerMonth reaches the work area
 * through a file-wide pointer, which also shows that a recompute is running. The readers'
 * registration only decides which view and filter set such a recompute gets.
 */
#include "common/ledger/ledger_totals.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "env/screen/browse/filters.h"

namespace {

// Slots of a month in the work area of a recompute.
enum : int {
  // The values are indexes into MonthSlots; indexes without a name here are never added to and
  // stay 0.
  kSlotPsp = 0, kSlotPop = 1, kSlotZak = 2, kSlotUbo = 3, kSlotRe2 = 5, kSlotWyn = 6, kSlotInn = 7,
  kSlotRevenue = 8, kSlotExpenses = 9, kSlotCosts = 10, kSlotIncome = 11, kSlots = 16,
};
using MonthSlots = std::array<double, kSlots>;

// The work area of the recompute in progress (null between recomputes).
std::array<MonthSlots, 12>* g_work = nullptr;

// Both pointers are borrowed, so the registered objects must live until SetLedgerReadersView
// replaces or clears them.
TableScan* g_readersView = nullptr;
FilterDefinition* g_readersFilters = nullptr;

DbfField* Ledger(const char* name) { return BoundField(&LedgerBinding, name); }
DbfField* Totals(const char* name) { return BoundField(&LedgerTotalsBinding, name); }
// A column the table lacks counts as 0 instead of stopping the sum.
double Amount(DbfField* f) { return f ? f4double(f) : 0.0; }

// Year * 100 + month of a DBF date (CCYYMMDD), 0 when the date is empty.
int YearMonthOf(DbfField* dat) {
  // Only the first six characters are read: "20240315" gives 202403. The 0 for a blank date never
  // equals a wanted month, so it ends the walk in SumLedgerMonth.
  const char* p = f4ptr(dat);
  int v = 0;
  for (int i = 0; i < 6; ++i) {
    if (p[i] < '0' || p[i] > '9') return 0;
    v = v * 10 + (p[i] - '0');
  }
  return v;
}

// The eleven sums that record 13 holds, and which slot of a month feeds each.
struct SumField {
  const char* name;
  int slot;
};
// WriteMonth and WriteYear both run over this list, so a column added here reaches the month
// records and record 13 alike.
constexpr SumField kSums[] = {
    {"WYR", kSlotPsp}, {"USL", kSlotPop}, {"ZAK", kSlotZak},         {"UBO", kSlotUbo},
    {"WYN", kSlotWyn}, {"INN", kSlotInn}, {"BRK", kSlotRe2},         {"RAZ", kSlotRevenue},
    {"RAW", kSlotExpenses}, {"RAK", kSlotCosts}, {"RAD", kSlotIncome},
};

// An `off` of 1 switches the whole set off; a missing set counts as not active too.
bool FilterActive(const FilterDefinition* filters) { return filters && filters->off != 1; }

// Writes the month's sums into its record under the record lock.
int WriteMonth(DbfTable* totals, int month, const MonthSlots& slots, char fil) {
  if (go_and_lock(totals, month) != 0) return -1;
  for (const SumField& s : kSums)
    if (DbfField* f = Totals(s.name)) f4assign_double(f, slots[s.slot]);
  // The stale mark is cleared in the same record write as the sums, so a month does not turn
  // current without them.
  f4assign(Totals("STA"), " ");
  f4assign_char(Totals("FIL"), fil);
  return write_and_unlock(totals) == 0 ? 0 : -1;
}

// Record 13 as the sums of records 1 to 12.
int WriteYear(DbfTable* totals) {
  std::array<double, std::size(kSums)> year{};
  for (int month = 1; month <= 12; ++month) {
    if (d4go(totals, month) != 0) return -1;
    // The stored records are read, not the work area, because a month the recompute kept has only
    // zeros there.
    for (std::size_t i = 0; i < std::size(kSums); ++i) year[i] += Amount(Totals(kSums[i].name));
  }
  // The move to record 13 comes after the loop, since the field accessors read whichever record is
  // current.
  if (go_and_lock(totals, 13) != 0) return -1;
  for (std::size_t i = 0; i < std::size(kSums); ++i)
    if (DbfField* f = Totals(kSums[i].name)) f4assign_double(f, year[i]);
  if (write_and_unlock(totals) != 0) return -1;
  return d4flush(totals) == 0 ? 0 : -1;
}

}  // namespace

int MarkLedgerMonthStale(int month) {
  if (month < 1 || month > 12) return 0;
  DbfTable* totals = LedgerTotalsBinding.table;
  if (!totals || go_and_lock(totals, month) != 0) return -1;
  // The old sums and FIL stay as they are; this mark alone makes the next unfiltered recompute sum
  // the month again.
  f4assign(Totals("STA"), "A");
  return write_and_unlock(totals) == 0 ? 0 : -1;
}

int SumLedgerMonth(TableScan* view, int month) {
  if (!g_work || !view || !view->table || month < 1 || month > 12) return -1;
  DbfTable* ledger = view->table;
  DbfField* dat = Ledger("DAT");
  DbfField* anu = Ledger("ANU");
  DbfField* psp = Ledger("PSP");
  DbfField* pop = Ledger("POP");
  DbfField* zak = Ledger("ZAK");
  DbfField* ubo = Ledger("UBO");
  DbfField* wyn = Ledger("WYN");
  DbfField* inn = Ledger("INN");
  DbfField* re2 = Ledger("RE2");
  // Only the date, the cancel mark and the first tag are indispensable; Amount covers absent
  // amount columns.
  if (!dat || !anu || !LedgerBinding.tags[0]) return -1;
  d4tag_select(ledger, LedgerBinding.tags[0]);
  char key[16];
  // For 2024 and month 3 the key is "20240301".
  std::snprintf(key, sizeof key, "%04d%02d01", LedgerTotalsYear % 10000, month);
  int rc = x4seek(view, key);
  // No entry lies on or after the first of the month: its sums stay 0, which is a success.
  if (rc == kDbfEof) return 0;
  // A seek that lands after the key is normal when day 1 has no entry. The entry found may belong
  // to a later month, which the loop condition then rejects at once.
  if (rc != 0 && rc != kDbfSeekAfter) return -1;
  MonthSlots& slots = (*g_work)[month - 1];
  const int wanted = LedgerTotalsYear * 100 + month;
  while (YearMonthOf(dat) == wanted) {
    if (f4char(anu) != 'A') {
      double p = Amount(psp), o = Amount(pop), z = Amount(zak), u = Amount(ubo), w = Amount(wyn), i = Amount(inn);
      slots[kSlotPsp] += p;
      slots[kSlotPop] += o;
      slots[kSlotZak] += z;
      slots[kSlotUbo] += u;
      slots[kSlotWyn] += w;
      slots[kSlotInn] += i;
      slots[kSlotRe2] += Amount(re2);
      // With p 1000, o 200, z 300, u 50, w 400 and i 100, revenue grows by 1200, expenses by 500,
      // costs by 850 and income by 350.
      slots[kSlotRevenue] += p + o;
      slots[kSlotExpenses] += w + i;
      slots[kSlotCosts] += z + u + (w + i);
      slots[kSlotIncome] += (p + o) - (z + u + w + i);
    }
    rc = x4skip(view, 1);
    // Running off the end is the normal finish for the last month that has entries.
    if (rc == kDbfEof) break;
    if (rc != 0) return -1;
  }
  return 0;
}

int RecomputeLedgerMonthTotals(TableScan* view, const FilterDefinition* filters) {
  DbfTable* totals = LedgerTotalsBinding.table;
  // A set g_work means a recompute is already running; a second one would redirect its sums.
  if (!totals || !view || !view->table || g_work) return -1;
  std::array<MonthSlots, 12> work{};
  // The pointer refers to a local, so every later failure goes through `rc` down to the reset
  // instead of returning directly.
  g_work = &work;
  bool filtered = FilterActive(filters);
  int rc = 0;
  for (int month = 1; rc == 0 && month <= 12; ++month) {
    // The record must be current before its STA and FIL are tested below.
    if (d4go(totals, month) != 0) {
      rc = -1;
      break;
    }
    // Stored sums that are current and came from the whole ledger are kept.
    if (filters && !filtered && f4char(Totals("STA")) != 'A' && f4char(Totals("FIL")) == 'N') continue;
    // A month whose summing failed is not written, so partial sums never reach its record.
    if (SumLedgerMonth(view, month) != 0 || WriteMonth(totals, month, work[month - 1], filtered ? 'T' : 'N') != 0)
      rc = -1;
  }
  if (rc == 0) rc = WriteYear(totals);
  g_work = nullptr;
  return rc;
}

int ReadLedgerMonthTotals(int record, LedgerMonthTotals* out) {
  DbfTable* totals = LedgerTotalsBinding.table;
  // On failure `out` is left untouched.
  if (!out || !totals || record < 1 || record > 13 || d4go(totals, record) != 0) return -1;
  *out = LedgerMonthTotals{};
  // Two characters are copied; the cleared struct supplies the terminator.
  if (DbfField* f = Totals("MIE")) std::memcpy(out->mie, f4ptr(f), 2);
  out->sta = f4char(Totals("STA"));
  out->fil = f4char(Totals("FIL"));
  out->wyr = Amount(Totals("WYR"));
  out->usl = Amount(Totals("USL"));
  out->raz = Amount(Totals("RAZ"));
  out->zak = Amount(Totals("ZAK"));
  out->ubo = Amount(Totals("UBO"));
  out->rek = Amount(Totals("REK"));
  out->wyn = Amount(Totals("WYN"));
  out->inn = Amount(Totals("INN"));
  out->raw = Amount(Totals("RAW"));
  out->rak = Amount(Totals("RAK"));
  out->rad = Amount(Totals("RAD"));
  if (DbfField* f = Totals("NUM")) out->num = f4long(f);
  out->brk = Amount(Totals("BRK"));
  return 0;
}

// ---- the readers' view --------------------------------------------------------------------

void SetLedgerReadersView(TableScan* view, FilterDefinition* filters) {
  g_readersView = view;
  g_readersFilters = filters;
}

TableScan* LedgerReadersView() { return g_readersView; }
FilterDefinition* LedgerReadersFilters() { return g_readersFilters; }

int RecomputeLedgerTotalsForReaders() {
  if (g_readersView) return RecomputeLedgerMonthTotals(g_readersView, g_readersFilters);
  if (!LedgerBinding.table) return -1;
  // Passing no filter set makes the recompute sum all twelve months again, whatever their marks
  // say.
  TableScan whole{};
  x4init(&whole, LedgerBinding.table, nullptr, 0);
  return RecomputeLedgerMonthTotals(&whole, nullptr);
}

void LedgerReadersFilterStatus(char* text) {
  text[0] = '\0';
  if (FilterActive(g_readersFilters)) MakeFilterStatusString(g_readersFilters, text);
}
