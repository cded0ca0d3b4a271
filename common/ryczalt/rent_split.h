// The split of the rent revenue of a year (from working year 2022) between
// the 8.5 % rate and the 12.5 % rate by the yearly limit (tax option 34):
// the rent of the year up to the limit is taxed at 8.5 %, every amount
// above it at 12.5 %, the entry that crosses the limit being split between
// both.  Run after every add, change, delete and renumbering of an entry,
// with the register locked by the caller, over the whole register in month
// and ordinal-number order.
#pragma once

// Walks the open register (RevenueTable) in month + LPO order: the running
// sum S of NAO; an entry with S above `limit` gets NAW = the lesser of NAO
// and S - limit, NAJ = NAO - NAW, else NAJ = NAO and NAW = 0; RAZ by the
// 2022 rule.  Only entries whose NAJ, NAW or RAZ change are written, and
// the month of every entry written is marked stale (once per month).  The
// table's tag and record are restored.  The number of entries rewritten,
// or -1 on a positioning error (a failing write is passed over).
long SplitRentByYearLimit(double limit);
