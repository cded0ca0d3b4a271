// The partner shares a PIT/B builder gathers from the owner's advance rows
// of the working year: per activity slot (slot 0 the firm itself, the
// others the partnerships of the owner's record) the distinct share
// percentages in order of first appearance with the revenue, costs and
// (from 2022) PIT-0 exempt revenue of the year under each, the firm's
// costs corrected by the stock-taking difference of each run of periods
// under one share.
//
// One collector serves every working year; what the years do differently
// is a ShareCollectRules record.
#pragma once

struct TableBinding;

constexpr int kShareSlots = 12;
constexpr int kSharesPerSlot = 12;

// Where one slot's share, revenue and costs stand in an advance row.
struct ShareSlotFields {
  const char* share;
  const char* revenue;
  const char* costs;
};

// The advance tables the PIT/B builders read, by declaration kind number.
enum AdvanceTableKind {
  kLumpSumSettlement = 13,  // Q5RYZK/Q5RYZM, from 2022
  kScaleAdvances = 14,      // Q5PITK/Q5PITM
  kLinearAdvances = 15,     // Q5PILK/Q5PILM
};
// The binding, the number of slots and the slots' fields of the kind;
// null for another number.
TableBinding* AdvanceTableOf(int kind);
int AdvanceSlotCount(int kind);
const ShareSlotFields* AdvanceSlotFields(int kind);

struct ShareEntry {
  double share, revenue, costs, exempt;
};
struct ShareTable {
  ShareEntry entries[kShareSlots][kSharesPerSlot];
  int counts[kShareSlots];
  int ownActivities;  // entries with share 100
  int partnerships;   // entries with another share
  double pit0Limit;   // what is left of the PIT-0 exempt revenue
};

struct ShareCollectRules {
  // A row counts only with revenue or costs above 0 (from 2018).
  bool requireAmount;
  // A suspended period (ZAW 'Z') adds no revenue and no costs (2018-2021).
  bool suspendedAddsNothing;
  // The PIT-0 exempt revenue is taken period by period (from 2022).
  bool exemptRevenue;
  // The firm's costs are corrected by the stock-taking differences.
  bool stockTaking;
  // 'T': the periods are quarters (the last run ends at period 4).
  char quarterly;
  // The stock-taking table is already open (from 2022); otherwise each
  // difference opens and closes it.
  bool stockTableOpen;
  // Kind 13: the costs of a row (RE1) count in the first slot with a share
  // only.
  bool costsOnce;
};

// The rules of the working year for the advance table kind, read from the
// owner's record (quarterly marks POK, PLK, RE5) where the year asks.
ShareCollectRules ShareRulesOfYear(int year, int kind);

// Walks the current owner's rows of the advance table (KOD = the owner's
// record number in the partners table, in period order) and gathers slot
// `slot` into the table.  A slot with more than twelve distinct shares
// keeps the first twelve.
void CollectShares(ShareTable* table, int kind, int slot, const ShareCollectRules& rules);

// The collectors by the years' names: from 2022, 2018 to 2021 (the linear
// flag chooses PIT-5L), and before 2018.
void CollectShareRows(ShareTable* table, int kind, int slot);
void CollectShareRowsOld(ShareTable* table, bool linear, int slot);
void CollectActivityShares(ShareTable* table, bool linear, int activity);
