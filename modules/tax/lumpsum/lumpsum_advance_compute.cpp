/*
 * Prepares and computes one period's lump-sum advance for a partner, and recomputes the year from
 * the partner's rows. The current row of LumpSumTaxAdvancesBinding is the shared state: the steps
 * read and write its fields by name, while sums over other periods go into the
 * LumpSumAdvanceContext. A row of kVariants says which field plays which role, so both ranges of
 * years run through the same formulas. ComputeLumpSumAdvance fetches nothing itself: the register
 * revenue, shares and contributions must already be in the row and the earlier periods' sums in
 * the context.
 */
#include "modules/tax/lumpsum/lumpsum_advance_compute.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/program/memory.h"
#include "env/screen/dialog/validators.h"
#include "env/screen/msgbox.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/tax_resources.h"
#include "modules/tax/returns/zus_record.h"
#include "platform/keys.h"

namespace {

enum : unsigned {
  kMsgNoRegisterEntries = 24,  // "Brak pozycji w ewidencji ryczałtu."
  kMsgSocialFromZus = 49,      // "Czy przepisać składki na ubezpieczenia społeczne z deklaracji ZUS ?"
  kMsgHealthFromZus = 51,      // "Czy przepisać składkę na ubezpieczenie zdrowotne z deklaracji ZUS ?"
  kMsgFromArchive = 193,       // "Pobierz dane z archiwum."
};

// The row filter's two answers to the scan: keep the row or pass over it.
constexpr int kFilterKeep = 45, kFilterSkip = 40;
// Distinct from -1 so that a caller can tell a user who stopped waiting for the lock from a table
// error.
constexpr int kLockGivenUp = 50;

// The two variants.  2016-2020: the revenue of group RO from the register
// (ROL) without the partner's share, the rental revenue entered in SR1 and
// split at the limit into R1 and R2, the housing deductions from revenue.
// 2021: RO entered with its share, the rental from the register (RE1 at
// 8.5 %, ROL at 12.5 %) and entered, shared by UR1 and taxed at 8.5 %
// within services, the housing fields a decrease and an increase of revenue.
constexpr LumpSumAdvanceVariant kVariants[] = {
    {.firstYear = 2016,
     .lastYear = 2020,
     .groups = {{"HA", 3, "EHA", true, "IHA", "UHA", "SHA", "ZHA", "WHA", "OHA", "PHA", "RHA", -1, false},
                {"PR", 5.5, "EPR", true, "IPR", "UPR", "SPR", "ZPR", "WPR", "OPR", "PPR", "RPR", -1, false},
                {"US", 8.5, "EUS", true, "IUS", "UUS", "SUS", "ZUS", "WUS", "OUS", "PUS", "RUS", -1, false},
                {"NI", 10, "ENI", true, "INI", "UNI", "SNI", "ZNI", "WNI", "ONI", "PNI", "RNI", -1, false},
                {"UI", 17, "EUI", true, "IUI", "UUI", "SUI", "ZUI", "WUI", "OUI", "PUI", "RUI", -1, false},
                {"WZ", 20, "EWZ", true, "IWZ", "UWZ", "SWZ", "ZWZ", "WWZ", "OWZ", "PWZ", "RWZ", -1, false},
                {"RO", 2, "ERO", false, nullptr, nullptr, "SRO", "ZRO", nullptr, nullptr, "PRO", "RRO", -1, false},
                {"R1", 8.5, nullptr, false, nullptr, nullptr, "IR1", "ZR1", "WR1", "OR1", "PR1", "RR1", -1, true},
                {"R2", 12.5, nullptr, false, nullptr, nullptr, "IR2", "ZR2", "WR2", "OR2", "PR2", "RR2", -1, true}},
     .rentalShared = false,
     .revenueChanges = false,
     .partsFromRevenue = false,
     .housingRelief = true,
     .earlierRentalAlso = nullptr,
     .registerRental = "ERO",
     .registerLowerRental = nullptr,
     .screenPages = TaxResource<492>,
     .sheet = TaxResource<493>,
     .panel = TaxResource<876>,
     .panelRows = 13,
     .windowRows = 24},
    {.firstYear = 2021,
     .lastYear = 2021,
     .groups = {{"HA", 3, "EHA", true, "IHA", "UHA", "SHA", "ZHA", "WHA", "OHA", "PHA", "RHA", -1, false},
                {"PR", 5.5, "EPR", true, "IPR", "UPR", "SPR", "ZPR", "WPR", "OPR", "PPR", "RPR", -1, false},
                {"US", 8.5, "EUS", true, "IUS", "UUS", "SUS", "ZUS", "WUS", "OUS", "PUS", "RUS", -1, false},
                {"NI", 10, "ENI", true, "INI", "UNI", "SNI", "ZNI", "WNI", "ONI", "PNI", "RNI", -1, false},
                {"UI", 15, "EUI", true, "IUI", "UUI", "SUI", "ZUI", "WUI", "OUI", "PUI", "RUI", -1, false},
                {"WZ", 17, "EWZ", true, "IWZ", "UWZ", "SWZ", "ZWZ", "WWZ", "OWZ", "PWZ", "RWZ", -1, false},
                {"RO", 2, nullptr, false, "ERO", "URO", "SRO", "ZRO", "WRO", "ORO", "PRO", "RRO", -1, false},
                {"R1", 8.5, "WR1", true, "IR1", "UR1", "PR1", "ZR1", nullptr, nullptr, nullptr, nullptr, kLaUS, false},
                {"R2", 12.5, "ER1", true, "IR2", "UR1", "ER2", "ZR2", "WR2", "OR2", "PR2", "RR2", -1, false}},
     .rentalShared = true,
     .revenueChanges = true,
     .partsFromRevenue = true,
     .housingRelief = false,
     .earlierRentalAlso = "WR1",
     .registerRental = "ER1",
     .registerLowerRental = "WR1",
     .screenPages = TaxResource<778>,
     .sheet = TaxResource<779>,
     .panel = TaxResource<877>,
     .panelRows = 12,
     .windowRows = 25},
};

int WorkingYear() { return EnvCurrent()->workingYear; }
// A null name reads as 0, so a role that a variant lacks simply drops out of the sums; Set ignores
// a null name in the same way.
double A(const char* name) { return name ? LumpSumAdvanceAmount(name) : 0; }
void Set(const char* name, double v) {
  if (name) SetLumpSumAdvanceAmount(name, v);
}
double Pos(double v) { return v > 0 ? v : 0; }
// Not rounded: callers round where the amount has to be in whole grosze.
double Pct(double percent, double of) { return of * percent / 100; }

// The revenue a group is taxed on: its own and that of the groups taxed in it.
double TaxedRevenue(const LumpSumAdvanceVariant& v, int g) {
  // In 2021 R1 is taxed within US: with 1000 in SUS and 500 in PR1 the result for kLaUS is 1500.
  // Only one level is followed, so a group named in taxedWith must itself be taxed on its own.
  double sum = A(v.groups[g].revenue);
  for (int k = 0; k < kLumpSumAdvanceGroups; ++k)
    if (v.groups[k].taxedWith == g) sum += A(v.groups[k].revenue);
  return sum;
}

bool TaxedOwn(const LumpSumAdvanceGroup& g) { return g.taxedWith < 0; }

// A scan over the partner's rows of the table, under the table's lock when
// `locked`: every row goes to `visit`; the current row and its buffer are
// as they were afterwards.  0, 50 when the lock wait was given up, -1 on a
// table error.
template <typename Visit>
int WalkPartnerRows(long partner, bool locked, Visit visit) {
  DbfTable* t = LumpSumAdvanceTable();
  if (!t) return -1;
  // A lock the caller holds (the browse's action) stays held.
  const uint32_t lock = !locked || d4lock_test_file(t) == 1 ? 0u : uint32_t{kScanLock};
  // Unlock only what this call locked; otherwise the caller would lose its lock in the middle of
  // its own work.
  const uint32_t unlock = lock ? uint32_t{kScanUnlock} : 0u;
  TableScan scan{};
  const int rc = InitDbScan(&scan, t, LumpSumAdvancePartnerFilter, static_cast<intptr_t>(partner),
                            kScanSaveRecord | lock | kScanTop);
  // 2 means the wait for the lock was given up. No lock was obtained, so the clean-up restores the
  // row but leaves out the unlock flag.
  if (rc == 2) {
    DbScan(&scan, kScanBack | kScanRestoreRecord | kScanFreeRecord);
    return kLockGivenUp;
  }
  // A positive code other than 2 visits nothing and still counts as success, so the callers' sums
  // stay 0.
  int result = rc < 0 ? -1 : 0;
  if (rc == 0) {
    for (;;) {
      visit();
      const int moved = x4skip(&scan, 1);
      // 3 is the normal end of the filtered rows; another non-zero code is an error that ends the
      // walk but still passes through the clean-up below.
      if (moved == 3) break;
      if (moved != 0) {
        result = -1;
        break;
      }
    }
  }
  if (DbScan(&scan, unlock | kScanBack | kScanRestoreRecord | kScanFreeRecord) < 0) result = -1;
  return result;
}

}  // namespace

// The year ranges do not overlap, so the first match is the only one. For null most of the
// computing functions return early, but SplitLumpSumAdvanceRevenue dereferences the variant
// unchecked.
const LumpSumAdvanceVariant* LumpSumAdvanceVariantOf(int year) {
  for (const LumpSumAdvanceVariant& v : kVariants)
    if (year >= v.firstYear && year <= v.lastYear) return &v;
  return nullptr;
}

// ---- the row --------------------------------------------------------------------------

DbfTable* LumpSumAdvanceTable() { return LumpSumTaxAdvancesBinding.table; }
DbfField* LumpSumAdvanceField(const char* name) { return BoundField(&LumpSumTaxAdvancesBinding, name); }
DbfField** LumpSumAdvanceSlot(const char* name) { return BoundFieldSlot(&LumpSumTaxAdvancesBinding, name); }
// An unknown field reads as 0 and the setter ignores it, so a misspelt name gives no error, only a
// missing amount.
double LumpSumAdvanceAmount(const char* name) {
  DbfField* f = LumpSumAdvanceField(name);
  return f ? f4double(f) : 0;
}
void SetLumpSumAdvanceAmount(const char* name, double value) {
  if (DbfField* f = LumpSumAdvanceField(name)) f4assign_double(f, value);
}
// A 0 typed on purpose cannot be told from an empty field and is overwritten too.
void SetFieldIfZero(DbfField* field, double value) {
  if (field && f4double(field) == 0) f4assign_double(field, value);
}
int LumpSumAdvancePartnerFilter(intptr_t partner) {
  DbfField* kod = LumpSumAdvanceField("KOD");
  return kod && f4long(kod) == static_cast<long>(partner) ? kFilterKeep : kFilterSkip;
}

// ---- the computation -------------------------------------------------------------------

void ClearLumpSumAdvanceSums(LumpSumAdvanceContext* c) {
  // Partner, period kind and variant stay as they are; only the sums are reset.
  if (!c) return;
  c->earlierDeductions = c->earlierDeducted = c->earlierTaxDeductions = c->earlierTaxDeducted = 0;
  c->earlierRental = c->rentalLimit = 0;
  for (int g = 0; g < kLumpSumAdvanceGroups; ++g) c->individual[g] = c->partnership[g] = 0;
  c->year = LumpSumAdvanceYearSums{};
}

// The list also holds entries such as SR1, DUZ, URO and UR1. With URO and UR1 at 0,
// TakeOverLumpSumAdvanceShares can fill them from the period before, and with DUZ at 0 the health
// contribution is taken over without a question. OZU, OST, OIN, IRO and UDZ are not in the list
// and keep their values.
void ClearLumpSumAdvanceRow() {
  static const char* const kCleared[] = {
      "OKM", "OWM", "ORA", "DUZ", "DIN", "DUM", "DRA", "WHA", "WPR", "WUS", "WUI", "WWZ", "WNI", "OHA", "OPR",
      "OUS", "OUI", "OWZ", "ONI", "ORZ", "PHA", "PPR", "PUS", "PUI", "PWZ", "PNI", "RHA", "RPR", "RUS", "RUI",
      "RWZ", "RNI", "RRY", "ORY", "RNA", "ERO", "ER1", "ER2", "IR1", "IR2", "URO", "UR1", "SRO", "SR1", "ZRO",
      "ZR1", "ZR2", "WRO", "WR1", "WR2", "ORO", "OR1", "OR2", "PRO", "PR1", "PR2", "RRO", "RR1", "RR2"};
  for (const char* name : kCleared) Set(name, 0);
}

int SumEarlierLumpSumAdvances(LumpSumAdvanceContext* c, int period) {
  if (!c || !c->variant) return -1;
  // The context is left untouched here, so sums of a partner or period handled before must be
  // cleared first with ClearLumpSumAdvanceSums.
  if (period <= 1) return 0;
  const char* also = c->variant->earlierRentalAlso;
  // Summed in locals and copied to the context only after a complete walk, so a failure leaves no
  // partial sums there.
  double dra = 0, ory = 0, ora = 0, orz = 0, rental = 0;
  const int rc = WalkPartnerRows(c->partner, true, [&] {
    const long mie = f4long(LumpSumAdvanceField("MIE"));
    // For period 5 the rows 1 to 4 count; the current row and later ones are passed over.
    if (mie < 1 || mie >= period) return;
    dra += A("DRA");
    ory += A("ORY");
    ora += A("ORA");
    orz += A("ORZ");
    // IR1 holds only the part below the limit, so in 2016 to 2020 this sum stops growing once the
    // limit is used up. A null `also` adds 0.
    rental += A("IR1") + A(also);
  });
  if (rc != 0) return rc;
  c->earlierTaxDeductions = dra;
  c->earlierTaxDeducted = ory;
  c->earlierDeductions = ora;
  c->earlierDeducted = orz;
  c->earlierRental = rental;
  return 0;
}

int TakeOverLumpSumAdvanceShares(LumpSumAdvanceContext* c, int period) {
  DbfTable* t = LumpSumAdvanceTable();
  if (!c || !t) return -1;
  if (period <= 1) return 0;
  static const char* const kShares[] = {"UDZ", "UHA", "UPR", "UUS", "UUI", "UWZ", "UNI", "UR1", "URO"};
  // The walk moves the table off the current row, so the shares wait here and are written only
  // after the row has been restored.
  double previous[9] = {};
  bool found = false;
  const int rc = WalkPartnerRows(c->partner, false, [&] {
    if (f4long(LumpSumAdvanceField("MIE")) != period - 1) return;
    for (int i = 0; i < 9; ++i) previous[i] = A(kShares[i]);
    found = true;
  });
  if (rc != 0) return -1;
  // The partner's rows lack the period before: the year's data is not all
  // here.
  if (!found) {
    Uwaga(MSGID(kMsgFromArchive));
    return -1;
  }
  // Shares already entered for this period win over the previous ones.
  for (int i = 0; i < 9; ++i) SetFieldIfZero(LumpSumAdvanceField(kShares[i]), previous[i]);
  return 0;
}

int RebuildRevenueMonthTotals() {
  // A register that was already open is used as it is and stays open; only one opened here is
  // closed again.
  const bool own = RevenueRegisterBinding.table == nullptr;
  if (own && OpenRevenueRegister(WorkingYear(), 0) != 0) return -1;
  int rc = -1;
  if (DbfTable* reg = RevenueTable()) {
    if (d4reccount(reg) == 0)
      Informacja(MSGID(kMsgNoRegisterEntries));
    else
      rc = LockAndRecomputeRevenueTotals();
  }
  if (own && RevenueRegisterBinding.table) {
    d4close(RevenueRegisterBinding.table);
    RevenueRegisterBinding.table = nullptr;
  }
  return rc;
}

int GatherRegisterRevenue(LumpSumAdvanceContext* c, int period) {
  if (!c || !c->variant) return 0;
  const LumpSumAdvanceVariant& v = *c->variant;
  RebuildRevenueMonthTotals();
  const bool ownTotals = RevenueTotalsBinding.table == nullptr;
  if (ownTotals && OpenRevenueTotalsTable(WorkingYear()) != 0) return 0;
  // Quarter 2 covers months 3 * 2 - 2 = 4 to 6; a monthly period is its own single month.
  const int first = c->periodKind == 'T' ? 3 * period - 2 : period;
  const int last = c->periodKind == 'T' ? 3 * period : period;
  double han = 0, pro = 0, usl = 0, uin = 0, wza = 0, nie = 0, rol = 0, re1 = 0;
  int ok = 1;
  for (int m = first; m <= last; ++m) {
    RevenueMonthTotals t{};
    // An unreadable month ends the loop. The months summed so far are still stored below, and the
    // caller learns of the gap from the 0 returned.
    if (ReadRevenueMonthTotals(m, &t) != 0) {
      ok = 0;
      break;
    }
    han += t.han, pro += t.pro, usl += t.usl, uin += t.uin, wza += t.wza, nie += t.nie;
    rol += t.naw, re1 += t.naj;
  }
  if (ownTotals && RevenueTotalsBinding.table) {
    d4close(RevenueTotalsBinding.table);
    RevenueTotalsBinding.table = nullptr;
  }
  Set("EHA", han);
  Set("EPR", pro);
  Set("EUS", usl);
  Set("EUI", uin);
  Set("EWZ", wza);
  Set("ENI", nie);
  // The same register total lands in ERO up to 2020 and in ER1 in 2021, where WR1 takes the
  // lower-rate rental besides.
  Set(v.registerRental, rol);
  if (v.registerLowerRental) Set(v.registerLowerRental, re1);
  return ok;
}

int TakeLumpSumAdvanceContributions(LumpSumAdvanceContext* c, int period) {
  double social = 0, health = 0, fp = 0;
  const int rc = ZusPaidForPeriod(c->periodKind == 'T' ? 'T' : 'N', period, c->partner, &social, &health, &fp);
  // A non-zero result leaves the row's contributions as they were.
  if (rc != 0) return rc;
  const double amount = social + (TaxOptions.labourFundInContributions == 'T' ? fp : 0);
  const struct {
    const char* field;
    double value;
    unsigned question;
  } taken[] = {{"OZU", amount, kMsgSocialFromZus}, {"DUZ", health, kMsgHealthFromZus}};
  // An empty field is filled without asking. A different entry is replaced unless the user presses
  // Esc; comparing at two decimals keeps binary noise from raising the question.
  for (const auto& k : taken) {
    if (A(k.field) == 0)
      Set(k.field, k.value);
    else if (ROUND(k.value, 2) != ROUND(A(k.field), 2) && Pytanie(MSGID(k.question)) != kKeyEsc)
      Set(k.field, k.value);
  }
  // Provisional: ComputeLumpSumAdvance writes SRO again from the RO group's register and other
  // revenue.
  Set("SRO", A("ERO"));
  return 0;
}

// The order matters: the rental split feeds the revenues, these give the total and the shares, and
// the shares divide the deductions before base and tax. Most amounts are read back from the row
// after storing, so later steps work on what the field holds.
void ComputeLumpSumAdvance(LumpSumAdvanceContext* c) {
  if (!c || !c->variant || !LumpSumAdvanceTable()) return;
  const LumpSumAdvanceVariant& v = *c->variant;
  const double udz = A("UDZ");

  // The rental revenue entered, split at the limit of the year.
  double limit = TaxOptions.rentHigherRateThreshold;
  const double sr1 = A("SR1");
  bool split = true;
  if (v.rentalShared) {
    // With UR1 at 50 and a limit of 100000, the limit of this partner is 50000.
    limit = A("UR1") * limit * 0.01;
    c->rentalLimit = limit;
    split = sr1 > 0 && A("UR1") > 0;
  }
  if (split) {
    // Once the limit is passed, all the rental goes to the higher rate.
    const double above = std::min(sr1, Pos(sr1 + c->earlierRental - limit));
    Set("IR2", above);
    Set("IR1", sr1 - above);
  } else {
    Set("IR1", 0);
    Set("IR2", 0);
  }

  // The revenue of every group and the total.
  double rsr = 0;
  for (const LumpSumAdvanceGroup& g : v.groups) {
    // The split groups already have their revenue in IR1 and IR2 and only join the total. For the
    // others, 1000 in EHA at UDZ 50 and 200 in IHA at UHA 25 give 500 + 50 = 550 in SHA.
    if (!g.fromRentalSplit) {
      double s = 0;
      if (g.registered) s += g.registeredShared ? ROUND(Pct(udz, A(g.registered)), 2) : A(g.registered);
      if (g.other) s += ROUND(Pct(A(g.otherShare), A(g.other)), 2);
      Set(g.revenue, s);
    }
    rsr += A(g.revenue);
  }
  Set("RSR", rsr);
  rsr = A("RSR");

  for (int i = 0; i < kLumpSumAdvanceGroups; ++i) {
    const LumpSumAdvanceGroup& g = v.groups[i];
    // A group taxed in another still gets a share of its own revenue, which its host's share
    // already includes. With RSR 3000, SUS 1000 and PR1 500, US shows 50 and R1 16.67, so the
    // shares may add up to more than 100.
    const double s = TaxedOwn(g) ? TaxedRevenue(v, i) : A(g.revenue);
    Set(g.share, rsr > 0 && s > 0 ? ROUND(s / rsr * 100, 2) : 0);
  }

  // OKM and OWM count as deductions only up to 2020; in 2021 they change the base through
  // `change`, so they must not appear in both places.
  const double ora = A("OST") + A("OZU") + A("OIN") + A("IRO") + (v.revenueChanges ? 0 : A("OKM") + A("OWM"));
  Set("ORA", ora);
  // Deductions of earlier periods that found no revenue to absorb them; they are offered again in
  // this period.
  const double carried = c->earlierDeductions - c->earlierDeducted;
  const double change = v.revenueChanges ? A("OWM") - A("OKM") : 0;
  double orz = 0, rry = 0;
  for (int i = 0; i < kLumpSumAdvanceGroups; ++i) {
    const LumpSumAdvanceGroup& g = v.groups[i];
    if (!TaxedOwn(g)) continue;
    const double s = TaxedRevenue(v, i);
    const double z = A(g.share);
    // With ORA 1000 and a third of the revenue, the rounded share 33.33 gives 333.30, while
    // dividing by the revenue gives 333.33.
    double w = 0;
    if (!v.partsFromRevenue)
      w = ROUND(Pct(z, A("ORA")), 2);
    else if (A("ORA") > 0 && rsr > 0)
      w = ROUND(A("ORA") * s / rsr, 2);
    Set(g.part, w);
    double o = 0;
    // RO has no such field up to 2020, so its whole revenue is taxed. Elsewhere a part of 800 plus
    // 50 % of 200 carried is 900; against a revenue of 700 only 700 is deducted, and the rest
    // stays in ORA minus ORZ for later periods.
    if (g.deducted) {
      o = std::min(A(g.part) + ROUND(z * carried * 0.01, 2), s);
      Set(g.deducted, o);
      o = A(g.deducted);
    }
    orz += o;
    // The base is in whole zlotys. In 2021 the group takes its share of the revenue change, and a
    // decrease larger than what is left gives 0, not a negative base.
    const double base = v.revenueChanges ? Pos(ROUND(z * change * 0.01 + (s - o), 0)) : ROUND(s - o, 0);
    Set(g.base, base);
    Set(g.tax, ROUND(A(g.base) * g.rate * 0.01, 2));
    rry += A(g.tax);
  }
  Set("ORZ", orz);
  Set("RRY", rry);
  Set("DRA", A("DUZ") + A("DIN") + A("DUM"));
  // Capped at the tax: DRA 300 with 50 unused from before against a tax of 320 uses 320, and the
  // remaining 30 carries on.
  Set("ORY", std::min(A("DRA") + c->earlierTaxDeductions - c->earlierTaxDeducted, A("RRY")));
  Set("RNA", ROUND(A("RRY") - A("ORY"), 0));
}

// Adds to the arrays without zeroing them, so that the annual computation can call it row after
// row; the caller must start them at 0.
void SplitLumpSumAdvanceRevenue(const LumpSumAdvanceContext* c, double individual[], double partnership[]) {
  const LumpSumAdvanceVariant& v = *c->variant;
  const double udz = A("UDZ");
  for (int i = 0; i < kLumpSumAdvanceGroups; ++i) {
    const LumpSumAdvanceGroup& g = v.groups[i];
    auto add = [&](double amount, double share, bool shared) {
      // 1000 at 100 % goes whole to individual; 1000 at 40 % puts 400 into partnership. Amounts
      // that take no share count as individual.
      if (!shared || share == 100)
        individual[i] += amount;
      else
        partnership[i] += ROUND(Pct(share, amount), 2);
    };
    if (g.fromRentalSplit) add(A(g.revenue), 100, false);
    if (g.registered) add(A(g.registered), udz, g.registeredShared);
    if (g.other) add(A(g.other), A(g.otherShare), true);
  }
}

int ComputeLumpSumAdvanceYear(LumpSumAdvanceContext* c) {
  if (!c || !c->variant) return -1;
  const LumpSumAdvanceVariant& v = *c->variant;
  LumpSumAdvanceYearSums& y = c->year;
  y = LumpSumAdvanceYearSums{};
  // The year is computed afresh from the rows' entries and revenues, not by adding up the periods'
  // taxes, so its rounding can differ from theirs.
  const int rc = WalkPartnerRows(c->partner, true, [&] {
    SplitLumpSumAdvanceRevenue(c, y.individual, y.partnership);
    y.ost += A("OST"), y.ozu += A("OZU"), y.oin += A("OIN"), y.okm += A("OKM"), y.owm += A("OWM");
    y.iro += A("IRO"), y.duz += A("DUZ"), y.din += A("DIN"), y.dum += A("DUM");
    const long mie = f4long(LumpSumAdvanceField("MIE"));
    // Guards the arrays of 13, where index 0 is unused; a row with another MIE still counts in the
    // sums above.
    if (mie >= 1 && mie <= 12) {
      y.due[mie] = A("RNA");
      y.paid[mie] = A("RE2");
    }
  });
  if (rc != 0) return rc == kLockGivenUp ? -1 : rc;
  for (int i = 0; i < kLumpSumAdvanceGroups; ++i) {
    y.individualTotal += y.individual[i];
    y.partnershipTotal += y.partnership[i];
    y.total[i] = y.individual[i] + y.partnership[i];
  }
  // Only after the totals are complete does a host group receive its guest's revenue. The grand
  // total comes from the separate sums below, so this revenue is not counted twice.
  for (int i = 0; i < kLumpSumAdvanceGroups; ++i)
    if (v.groups[i].taxedWith >= 0) y.total[v.groups[i].taxedWith] += y.total[i];
  y.grandTotal = y.individualTotal + y.partnershipTotal;
  y.deductions = y.ost + y.ozu + y.oin + y.iro + (v.revenueChanges ? 0 : y.okm + y.owm);
  const double change = v.revenueChanges ? y.owm - y.okm : 0;
  for (int i = 0; i < kLumpSumAdvanceGroups; ++i) {
    const LumpSumAdvanceGroup& g = v.groups[i];
    if (!TaxedOwn(g)) continue;
    y.share[i] = y.grandTotal != 0 ? ROUND(y.total[i] / y.grandTotal * 100, 2) : 0;
    // Capped at the group's revenue. The whole year is taken at once, so nothing is carried from
    // period to period here.
    y.deducted[i] = g.deducted ? std::min(ROUND(y.deductions * y.share[i] * 0.01, 2), y.total[i]) : 0;
    y.deductedTotal += y.deducted[i];
    y.base[i] = v.revenueChanges ? Pos(ROUND(y.total[i] - y.deducted[i] + change * y.share[i] * 0.01, 0))
                                 : ROUND(y.total[i] - y.deducted[i], 0);
    y.tax[i] = ROUND(y.base[i] * g.rate * 0.01, 2);
    y.taxBefore += y.tax[i];
  }
  y.taxDeductionsUsed = std::min(y.taxBefore, y.duz + y.din + y.dum);
  y.taxDue = ROUND(y.taxBefore - y.taxDeductionsUsed, 0);
  // Quarterly partners number their rows 1 to 4, so only these hold payments.
  const int periods = c->periodKind == 'T' ? 4 : 12;
  for (int p = 1; p <= periods; ++p) y.paidTotal += y.paid[p];
  // Negative when more was paid than is due: 5000 due and 5300 paid give -300.
  y.toPay = y.taxDue - y.paidTotal;
  return 0;
}
