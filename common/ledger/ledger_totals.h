// The ledger's monthly totals: the companion table Q5STAK of a year, one
// record per month (1 to 12) and record 13 for the year, with the ledger's
// column sums.  The sums are never kept up to date entry by entry: every
// change of an entry marks its month stale, and every reader recomputes
// before it reads.  The recompute honours the filter of the view it is
// given, and every month record says whether its sums came from a filtered
// view (FIL "T") or not ("N").
//
// The totals table is opened by OpenLedgerTotalsTable (common/tables/
// special.h), which remembers the year whose dates the month sums seek; the
// ledger itself by OpenLedgerTable.  Both must be open.
#pragma once
#include <cstdint>

struct TableScan;
struct FilterDefinition;

// One record of the totals table, read by ReadLedgerMonthTotals (empty
// amounts read as 0).
struct LedgerMonthTotals {
  char mie[3];  // " 1" .. "12", "**" in record 13
  char sta;     // 'A' stale, ' ' current
  char fil;     // 'T' summed over a filtered view, 'N' over the whole ledger, ' ' never summed
  double wyr;   // column 7: revenue from sales (PSP)
  double usl;   // column 8: other revenue (POP)
  double raz;   // column 9: total revenue
  double zak;   // column 10: purchase of goods and materials
  double ubo;   // column 11: incidental purchase costs
  double rek;   // advertising, never written by the recompute
  double wyn;   // column 12: salaries
  double inn;   // column 13: other expenses
  double raw;   // column 14: total expenses (WYN + INN)
  double rak;   // total costs (ZAK + UBO + WYN + INN)
  double rad;   // income (revenue less costs)
  long num;     // first entry number of the month (the renumbering's)
  double brk;   // research and development costs (RE2)
};

// Marks month 1..12 stale (record `month`, STA "A") under its record lock,
// written and flushed.  0, or -1 when the record cannot be locked or
// written.  A month outside 1..12 changes nothing and returns 0.  Called
// for the month of every added, changed, cancelled, restored or deleted
// entry; a failure must refuse the change.
int MarkLedgerMonthStale(int month);

// Adds the entries of one month of the view (cancelled ones excepted) into
// the month's slots of the recompute in progress: seeks day 1 of the month
// of the totals' year in the ledger's date tag and walks the view while the
// month lasts.  0, or -1 on a positioning error or with no recompute running.
int SumLedgerMonth(TableScan* view, int month);

// Brings records 1 to 13 up to date from the entries visible through
// `view` (a view over the ledger table; its routine may filter).  `filters`
// is the filter set of the view or null: with none every month is summed
// again; with a set that has no active filter only stale months and months
// last summed under a filter are summed; with an active filter every month
// is summed over the view and marked "T".  Record 13 then gets the sums of
// records 1 to 12.  0, or -1 at the first failure (months already written
// stay written).  The caller holds the ledger's lock so that no entry
// changes meanwhile.
int RecomputeLedgerMonthTotals(TableScan* view, const FilterDefinition* filters);

// Reads record 1..13 of the totals table.  0, or -1 when it cannot be read.
int ReadLedgerMonthTotals(int record, LedgerMonthTotals* totals);

// ---- the view the ledger's readers use ----------------------------------------------
// The ledger browse registers its filtered view and filter set while it
// runs, so that the prints, statistics and the income computation started
// from its menus recompute over what the user filtered.  With nothing
// registered the readers use the whole ledger without a filter set.

void SetLedgerReadersView(TableScan* view, FilterDefinition* filters);
// The registered view and filter set (null when none).
TableScan* LedgerReadersView();
FilterDefinition* LedgerReadersFilters();
// Recomputes over the registered view (or the whole ledger); 0 or -1.  The
// caller holds the ledger's lock.
int RecomputeLedgerTotalsForReaders();
// The status text of the registered filter set's active filters ("" when
// none) into `text` (at least 256 bytes).
void LedgerReadersFilterStatus(char* text);
