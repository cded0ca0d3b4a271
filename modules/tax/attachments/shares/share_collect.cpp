/*
 * Walks one owner's rows in an advance table and adds up, for one activity slot, the revenue,
 * costs and exempt revenue under each distinct share. Field tables say which columns a slot reads,
 * and ShareRulesOfYear turns a working year into switches that the walk in CollectShares obeys.
 * The ShareTable is added to and not cleared here, so it must arrive with its counts zeroed and
 * pit0Limit set. That limit is used up from call to call, so the order in which slots are
 * collected decides which entries get the exemption.
 */
#include "modules/tax/attachments/shares/share_collect.h"

#include <cmath>
#include <cstdio>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/qstr.h"
#include "modules/tax/attachments/return_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

// Shares closer than this are one share: 33.3333 and 33.3331 fall into the same entry, 33.33 and
// 33.34 do not.
constexpr double kSameShare = 0.0005;

const ShareSlotFields kScaleSlots[kShareSlots] = {
    {"R68", "R69", "R70"},    {"R77", "R78", "R79"},    {"R86", "R87", "R88"}, {"R95", "R96", "R97"},
    {"A13", "A14", "A15"},    {"A22", "A23", "A24"},    {"A31", "A32", "A33"}, {"A40", "A41", "A42"},
    {"A49", "A50", "A51"},    {"A58", "A59", "A60"},    {"R109", "R110", "R111"}, {"R125", "R126", "R127"},
};
const ShareSlotFields kLinearSlots[8] = {
    {"R47", "R48", "R49"}, {"R56", "R57", "R58"}, {"A13", "A14", "A15"}, {"A22", "A23", "A24"},
    {"A31", "A32", "A33"}, {"A40", "A41", "A42"}, {"A49", "A50", "A51"}, {"A58", "A59", "A60"},
};
// Both slots name RE1 as their costs, so without costsOnce the same amount would be added under
// each.
const ShareSlotFields kLumpSumSlots[2] = {{"UDZ", "ERA", "RE1"}, {"IUD", "IRA", "RE1"}};

double Value(TableBinding* b, const char* name) {
  DbfField* f = BoundField(b, name);
  return f ? f4double(f) : 0;
}
char Mark(TableBinding* b, const char* name) {
  DbfField* f = BoundField(b, name);
  return f ? f4ptr(f)[0] : ' ';
}

// The period counts for the PIT-0 relief.
bool PeriodHasRelief(int period) {
  if (!PartnerReliefApplies()) return false;
  if (PartnerFlag("UR4") == 'T' || PartnerFlag("RE6") == 'T') return true;
  DbfField* months = PartnerField("N30");
  // The period itself is the index, so position 0 is never read and period 12 needs a field of at
  // least 13 characters.
  return months && period >= 1 && static_cast<uint32_t>(period) < f4len(months) && f4ptr(months)[period] == 'T';
}

// The slot's entry of the share, a new one when there is room; -1 when the
// slot is full.
int EntryOf(ShareTable* t, int slot, double share) {
  for (int i = 0; i < t->counts[slot]; ++i)
    if (std::fabs(t->entries[slot][i].share - share) < kSameShare) return i;
  if (t->counts[slot] >= kSharesPerSlot) return -1;
  const int i = t->counts[slot]++;
  // The two counters below move only when an entry is created, so a share repeated over twelve
  // periods counts once per slot.
  t->entries[slot][i] = ShareEntry{share, 0, 0, 0};
  (std::fabs(share - 100) < kSameShare ? t->ownActivities : t->partnerships) += 1;
  return i;
}

// A run of periods under one share: the stock-taking difference of its
// periods lowers the costs of the share's entry.
struct StockRun {
  bool open = false;
  double share = 0;
  int entry = -1;
  int start = 0;
};

void CloseRun(ShareTable* t, int slot, StockRun* run, int last, const ShareCollectRules& rules) {
  if (run->open && run->entry >= 0 && last >= run->start) {
    // A stock-taking table the caller holds open is read as it is: opening
    // it a second time would wait for the caller's own lock.
    const bool open = rules.stockTableOpen || StockTakingBinding.table;
    const double difference = open ? RemanentDifferenceOpen(rules.quarterly, run->start, last)
                                   : RemanentDifference(rules.quarterly, run->start, last);
    t->entries[slot][run->entry].costs -= difference;
  }
  run->open = false;
}

}  // namespace

TableBinding* AdvanceTableOf(int kind) {
  switch (kind) {
    case kLumpSumSettlement: return &RyczaltYearBinding;
    case kScaleAdvances: return &IncomeTaxAdvancesBinding;
    case kLinearAdvances: return &LinearTaxAdvancesBinding;
    default: return nullptr;
  }
}

int AdvanceSlotCount(int kind) {
  switch (kind) {
    case kLumpSumSettlement: return 2;
    case kScaleAdvances: return kShareSlots;
    case kLinearAdvances: return 8;
    default: return 0;
  }
}

const ShareSlotFields* AdvanceSlotFields(int kind) {
  switch (kind) {
    case kLumpSumSettlement: return kLumpSumSlots;
    case kScaleAdvances: return kScaleSlots;
    case kLinearAdvances: return kLinearSlots;
    default: return nullptr;
  }
}

ShareCollectRules ShareRulesOfYear(int year, int kind) {
  ShareCollectRules r{};
  r.requireAmount = year >= 2018;
  r.suspendedAddsNothing = year >= 2018 && year < 2022;
  r.exemptRevenue = year >= 2022;
  r.stockTaking = kind == kScaleAdvances || kind == kLinearAdvances;
  r.stockTableOpen = year >= 2022;
  r.costsOnce = kind == kLumpSumSettlement;
  r.quarterly = 'N';
  if (year < 2022) {
    const char settled = PartnerFlag(kind == kLinearAdvances ? "PLK" : "POK");
    if (settled == 'T' || (year >= 2018 && PartnerFlag("RE5") == 'T')) r.quarterly = 'T';
  }
  return r;
}

void CollectShares(ShareTable* t, int kind, int slot, const ShareCollectRules& rules) {
  TableBinding* b = AdvanceTableOf(kind);
  const ShareSlotFields* slots = AdvanceSlotFields(kind);
  if (!t || !b || !b->table || !slots || slot < 0 || slot >= AdvanceSlotCount(kind)) return;
  const ShareSlotFields& f = slots[slot];
  DbfTable* table = b->table;
  DbfField* kod = BoundField(b, "KOD");
  if (!kod) return;
  KeptPosition keep(table);
  if (b->tags[0]) d4tag_select(table, b->tags[0]);
  const long code = CurrentPartnerCode();
  // Blank-padded on the left to the three characters the seek compares: code 7 becomes two blanks
  // and a 7.
  char key[8];
  std::snprintf(key, sizeof key, "%3ld", code);
  const bool correct = rules.stockTaking && slot == 0;
  const int lastPeriod = rules.quarterly == 'T' ? 4 : 12;
  StockRun run;
  int period = 0;
  for (int rc = d4seek_n(table, key, 3); rc == 0 && !d4eof(table) && f4long(kod) == code; rc = d4skip(table, 1)) {
    if (d4deleted(table)) continue;
    // The period is the position among the undeleted rows and is not read from the row, so a
    // deleted row must be skipped before this count.
    ++period;
    const double share = Value(b, f.share);
    double revenue = Value(b, f.revenue), costs = Value(b, f.costs);
    // The settlement's costs stand once in a row: the first slot with a
    // share takes them.
    if (rules.costsOnce && slot > 0 && Value(b, slots[0].share) > 0) costs = 0;
    const bool valid = share > 0 && share <= 100 + kSameShare;
    int entry = -1;
    if (valid && (!rules.requireAmount || revenue > 0 || costs > 0)) {
      // The entry is made before a suspended period is zeroed, so such a period still registers
      // its share, with no amounts.
      entry = EntryOf(t, slot, share);
      if (rules.suspendedAddsNothing && Mark(b, "ZAW") == 'Z') revenue = costs = 0;
      if (entry >= 0) {
        ShareEntry& e = t->entries[slot][entry];
        e.revenue += revenue;
        e.costs += costs;
        if (rules.exemptRevenue && PeriodHasRelief(period)) {
          // The exemption is taken from the partner's part, while e.revenue holds the whole. With
          // 1000 left, revenue 3000 at 50 % gives min(1000, 1500) = 1000, and later periods get
          // nothing.
          const double exempt = std::fmin(t->pit0Limit, ROUND(revenue * share / 100, 2));
          if (exempt > 0) {
            e.exempt += exempt;
            t->pit0Limit -= exempt;
          }
        }
      }
    }
    if (!correct) continue;
    // A run ends at the period before its share changes, and the open run
    // at the last period.
    if (run.open && std::fabs(share - run.share) >= kSameShare) CloseRun(t, slot, &run, period - 1, rules);
    // A run needs an entry to correct, so it starts at the first row that got one; a later row
    // without an entry but with the same share leaves it open.
    if (!run.open && entry >= 0) run = StockRun{true, share, entry, period};
    if (run.open && period >= lastPeriod) CloseRun(t, slot, &run, period, rules);
  }
}

void CollectShareRows(ShareTable* t, int kind, int slot) {
  // 2022 stands for every later year too, because the rules compare the year only with 2018 and
  // 2022.
  CollectShares(t, kind, slot, ShareRulesOfYear(2022, kind));
}

void CollectShareRowsOld(ShareTable* t, bool linear, int slot) {
  const int kind = linear ? kLinearAdvances : kScaleAdvances;
  CollectShares(t, kind, slot, ShareRulesOfYear(2018, kind));
}

void CollectActivityShares(ShareTable* t, bool linear, int activity) {
  const int kind = linear ? kLinearAdvances : kScaleAdvances;
  CollectShares(t, kind, activity, ShareRulesOfYear(2017, kind));
}
