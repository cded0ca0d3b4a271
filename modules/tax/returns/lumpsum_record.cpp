/*
 * Gives the lump-sum code named access to the current row of the year's table, finds and walks a
 * partner's monthly rows, and supplies the rates and limits of a year. The accessors go through
 * RyczaltYearBinding and work on whatever row is current, so a caller positions the table first.
 * The two search functions put the index and position back afterwards. The last part prepares the
 * working block of a window and clears its sums between computations.
 */
#include "modules/tax/returns/lumpsum_record.h"

#include <cstdio>
#include <cstring>

#include "common/decl/decl_tables.h"
#include "common/decl/tax_year.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/program/environment.h"
#include "modules/tax/returns/partner_helpers.h"

const char* const kLumpSumRateSuffix[kLumpSumRates] = {"HA", "PR", "US", "NI", "KO", "NW", "ZD", "UI", "WZ"};
// Not the same list as the rates: NA appears only here and NW only there. An index into one must
// not be used for the other.
const char* const kLumpSumGroupSuffix[kLumpSumGroups] = {"HA", "PR", "US", "NA", "NI", "KO", "ZD", "UI", "WZ"};

LumpSumWindowContext* LumpSumContext = nullptr;

int LumpSumClassOfGroup(int group) {
  // Follows the order of kLumpSumGroupSuffix, so both must be changed together. US and NA share
  // one class, which also answers for a group out of range.
  static const int kClass[kLumpSumGroups] = {kLsHA, kLsPR, kLsUS, kLsUS, kLsNI, kLsKO, kLsZD, kLsUI, kLsWZ};
  return group >= 0 && group < kLumpSumGroups ? kClass[group] : kLsUS;
}

DbfTable* RyczaltTable() { return RyczaltYearBinding.table; }
DbfField* RyczaltField(const char* name) { return RyczaltTable() ? BoundField(&RyczaltYearBinding, name) : nullptr; }
DbfField** RyczaltSlot(const char* name) { return BoundFieldSlot(&RyczaltYearBinding, name); }

namespace {

const char* NameOf(char prefix, const char* suffix) {
  // One shared buffer: the next call overwrites the name, so it must be used at once and not kept.
  // Prefix 'C' with "HA" gives "CHA"; anything beyond 7 characters is cut.
  static char name[8];
  std::snprintf(name, sizeof name, "%c%s", prefix, suffix);
  return name;
}

}  // namespace

DbfField* RyczaltFieldOf(char prefix, const char* suffix) { return RyczaltField(NameOf(prefix, suffix)); }
DbfField** RyczaltSlotOf(char prefix, const char* suffix) { return RyczaltSlot(NameOf(prefix, suffix)); }

double RyczaltAmount(const char* name) {
  DbfField* f = RyczaltField(name);
  // A closed table or a missing field reads as 0, and the setters below do nothing in that case.
  // Callers cannot tell this from a stored 0.
  return f ? f4double(f) : 0;
}
double RyczaltAmountOf(char prefix, const char* suffix) { return RyczaltAmount(NameOf(prefix, suffix)); }
void SetRyczaltAmount(const char* name, double value) {
  if (DbfField* f = RyczaltField(name)) f4assign_double(f, value);
}
void SetRyczaltAmountOf(char prefix, const char* suffix, double value) {
  SetRyczaltAmount(NameOf(prefix, suffix), value);
}
long RyczaltPartnerOfRow() {
  DbfField* f = RyczaltField("KOD");
  return f ? f4long(f) : 0;
}
int RyczaltMonthOfRow() {
  DbfField* f = RyczaltField("MIE");
  return f ? f4int(f) : 0;
}
bool RyczaltAmountBlank(const char* name) {
  DbfField* f = RyczaltField(name);
  return !f || FieldIsEmpty(f);
}

int32_t PartnerRowOfMonth(long partner, int month) {
  DbfTable* t = RyczaltTable();
  if (!t || !RyczaltYearBinding.tags[0]) return 0;
  // The caller may be browsing this table, so its index and record are remembered and restored.
  // The result is just a row number; the table is not left on that row.
  DbfTag* selected = d4tag_selected(t);
  d4tag_select(t, RyczaltYearBinding.tags[0]);
  const int32_t saved = d4recno(t);
  int32_t found = 0;
  if (SeekAdvancePeriod(t, partner, month) == 0 && !d4eof(t)) found = d4recno(t);
  d4tag_select(t, selected);
  if (saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
  return found;
}

int ForEachPartnerRow(long partner, bool (*visit)(int month, void* user), void* user) {
  DbfTable* t = RyczaltTable();
  if (!t || !RyczaltYearBinding.tags[0]) return -1;
  DbfTag* selected = d4tag_selected(t);
  const int32_t saved = d4recno(t);
  d4tag_select(t, RyczaltYearBinding.tags[0]);
  int result = 0;
  const int rc = SeekAdvancePeriod(t, partner, 1);
  if (rc < 0) {
    result = -1;
  } else if (rc == 0) {
    for (int step = 0; !d4eof(t) && RyczaltPartnerOfRow() == partner; ++step) {
      // The callback reads the row through the accessors above and may end the walk by returning
      // false, which is not an error. Deleted rows are passed over. If it moves the table it must
      // come back, because the skip goes on from the current row.
      if (!d4deleted(t) && !visit(RyczaltMonthOfRow(), user)) break;
      const int moved = d4skip(t, 1);
      if (moved < 0) {
        result = -1;
        break;
      }
      if (moved != 0) break;
    }
  }
  d4tag_select(t, selected);
  if (saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
  return result;
}

// ---- the year's rules ---------------------------------------------------------------------

namespace {

int WorkingYear() { return EnvCurrent()->workingYear; }

}  // namespace

double LumpSumRateOf(int year, int rateClass) {
  // The place of each rate class in the year's lump-sum rates.
  static const int kPlace[kLumpSumRates] = {0, 1, 2, 4, 5, 9, 6, 7, 8};
  if (rateClass < 0 || rateClass >= kLumpSumRates) return 0;
  double rates[11];
  LumpSumRatesOfYear(year, rates);
  return rates[kPlace[rateClass]] * 0.01;
}

double LumpSumPit0Limit(int year) {
  const TaxYearFigures* f = TaxFiguresOfYear(year);
  return f ? f->pit0Limit : 0;
}

double BusinessRentalLimit() { return TaxOptions.rentHigherRateThreshold; }

double PrivateRentalLimitOf(int year, int lastMonth, char kon) {
  const TaxYearFigures* f = TaxFiguresOfYear(year);
  // The joint limit needs kon 'T' and a period reaching its first month. If that month were 7, a
  // period ending in June would still get the general limit and one ending in July the joint one.
  if (kon == 'T' && f && f->jointRentalFirstMonth > 0 && lastMonth >= f->jointRentalFirstMonth)
    return f->jointRentalLimit;
  return BusinessRentalLimit();
}

// ---- the working block ----------------------------------------------------------------------

void ClearLumpSumAccumulators(LumpSumWindowContext* c) {
  // Clears sums only. The menus, partner, month and rental limit stay, so a computation can be
  // repeated in the same window.
  if (!c) return;
  c->cumOCP = c->cumOCO = c->cumODZ = c->cumODO = 0;
  c->cumRevenue = c->cumNPU = c->cumBusinessRental = c->cumOZU = c->cumSUM = c->prevPNA = c->cumReliefSUM = 0;
  c->q2OZU = c->q2OIN = c->q2OST = c->q2NST = c->q2OTP = c->q2SUM = c->q2CIR = c->q2RNP = c->q2RWP = 0;
  c->carriedFirst = c->carriedSecond = 0;
  c->periodTotal = c->afterChangesTotal = 0;
  for (int i = 0; i < kLumpSumRates; ++i) c->q2C[i] = c->periodRevenue[i] = c->share[i] = c->afterChanges[i] = 0;
  c->rentalWithin = c->rentalAbove = c->businessWithin = c->businessAbove = c->periodExempt = 0;
  c->carriedShown = 0;
  c->previousShare = c->previousOtherShare = c->previousRentalShare = 0;
  c->period = LumpSumPeriodSums{};
}

void PrepareLumpSumContext(LumpSumWindowContext* c, int month) {
  // Wipes the block byte by byte, so it must not hold members that own memory, such as strings. It
  // comes first because the fields set below would be lost.
  std::memset(static_cast<void*>(c), 0, sizeof *c);
  // Here -1 stands for no menu, as the 0 left by the wipe could pass for a real one.
  c->mainMenu = c->printMenu = c->archiveMenu = -1;
  c->partnerRecord = static_cast<int32_t>(CurrentPartnerCode());
  c->quarterly = PartnerFlag("RE5") == 'T' ? 1 : 0;
  c->reliefApplies = PartnerReliefApplies();
  c->month = month;
  c->privateRentalLimit = PrivateRentalLimitOf(WorkingYear(), month, PartnerFlag("KON"));
}
