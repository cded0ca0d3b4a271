// The revenue register's monthly totals: the companion table of a year
// (Q5STRY up to 2021, Q5STRB from 2022; OpenRevenueTotalsTable) with one
// record per month (1 to 12) and record 13 for the year, summed per rate.
// The sums are never kept up to date entry by entry: every change of an
// entry marks its month stale, and every reader recomputes first.  The
// recompute is shared with the tax module, which runs it over the whole
// register without a filter.
//
// In the old table ROL stands for NAW and RE1 for NAJ; KOM, ZDR and RNN
// exist only from 2022.
#pragma once
#include <cstdint>

struct TableScan;
struct FilterDefinition;

// One record of the totals, read by ReadRevenueMonthTotals (missing fields
// read as 0).
struct RevenueMonthTotals {
  char mie[3];
  char sta;  // 'A' stale, ' ' current
  char fil;  // 'T' summed over a filtered view, 'N' over the whole register
  double han, pro, usl, naj, naw, nie, kom, zdr, uin, wza, raz, rnn;
  long num;  // the month's first ordinal number for the renumbering
};

// Marks month 1..12 stale under its record lock, written and flushed.  -1
// when the month lies outside 1..12 or the record cannot be locked or
// written.
int MarkRevenueMonthStale(int month);

// Adds the entries of `month` visible through the view into the month's
// slots of the recompute in progress (seek of day 1 of the month of the
// totals' year in the date tag).  0, or -1 on a positioning error or with
// no recompute running.
int AccumulateRevenueMonth(TableScan* view, int month);

// Rebuilds records 1 to 12 (every month, whatever its mark) from the view
// and record 13 as their sums; FIL "T" when `filters` has an active
// filter.  0, or -1 at the first failure (months already written stay).
int RecomputeRevenueMonthTotals(TableScan* view, const FilterDefinition* filters);

// Reads record 1..13.  0, or -1.
int ReadRevenueMonthTotals(int record, RevenueMonthTotals* totals);
// The month start numbers of the renumbering (NUM of records 1 to 12):
// read, and written record by record under lock.  0 or -1.
int ReadRevenueStartNumbers(long numbers[12]);
int WriteRevenueStartNumbers(const long numbers[12]);

// ---- the view the register's readers use ---------------------------------------------
// The register browse registers its filtered view and filter set while it
// runs; with nothing registered the whole register is read without filter.
void SetRevenueReadersView(TableScan* view, FilterDefinition* filters);
TableScan* RevenueReadersView();
FilterDefinition* RevenueReadersFilters();
// Recomputes over the registered view (or the whole register).  0 or -1.
int RecomputeRevenueTotalsForReaders();
// Locks the whole register table (-1 when the lock fails), recomputes over
// the readers' view and unlocks.
int LockAndRecomputeRevenueTotals();
