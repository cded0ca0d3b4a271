/*
 * Computes the tax of one settlement row in two passes: AccumulateEarlierMonths walks the
 * partner's earlier rows into the context, then ComputeLumpSumMonth works from the row's entered
 * fields and those sums. Both use the current row's record buffer by field name, and later steps
 * read back what earlier ones set, so the order of the steps matters. LoadRegisterRevenueOfMonth
 * supplies the E fields that the computation shares out. SplitRentalAtLimit is a separate walk
 * that rewrites rows under a table lock and does not use the context.
 */
#include "modules/tax/lumpsum/lumpsum_compute.h"

#include <algorithm>

#include "common/decl/decl_tables.h"
#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/lumpsum_record.h"
#include "modules/tax/returns/partner_helpers.h"

namespace {

enum : unsigned { kMsgNoRegisterEntries = 24 };  // "Brak pozycji w ewidencji ryczałtu."

int WorkingYear() { return EnvCurrent()->workingYear; }
double A(const char* name) { return RyczaltAmount(name); }
double A(char prefix, const char* suffix) { return RyczaltAmountOf(prefix, suffix); }
void Set(const char* name, double value) { SetRyczaltAmount(name, value); }
void Set(char prefix, const char* suffix, double value) { SetRyczaltAmountOf(prefix, suffix, value); }
double R2(double v) { return ROUND(v, 2); }
double Pos(double v) { return v > 0 ? v : 0; }
double Percent(double amount, double percent) { return amount * percent * 0.01; }

// The partner's senior-relief flag of a month: N30 holds month m at its
// character m (from 0).
bool ReliefMonth(int month) {
  // The length is tested before the character is read, so a shorter N30 gives no relief for the
  // months it does not reach; December needs at least 13 characters.
  DbfField* f = PartnerField("N30");
  return f && month >= 1 && static_cast<uint32_t>(month) < f4len(f) && f4ptr(f)[month] == 'T';
}

// ---- the earlier months ------------------------------------------------------------------

struct EarlierMonths {
  LumpSumWindowContext* c;
  int month;
  bool quarterEnd;
  // Running sums over the quarters ended before the month: what each group of deductions claimed
  // and what was applied of it.
  double first, applied1, second, applied2;
};

// r is the month of the row being walked, and A() reads that row, not the one being computed. Rows
// from the computed month on add nothing.
bool AddEarlierMonth(int r, void* user) {
  auto* e = static_cast<EarlierMonths*>(user);
  LumpSumWindowContext* c = e->c;
  if (r >= e->month) return false;
  if (r >= 1) {
    c->cumOCP += A("OCP");
    c->cumOCO += A("OCO");
    c->cumODZ += A("ODZ");
    c->cumODO += A("ODO");
    c->cumRevenue += A("RSR") + A("BIR");
    c->cumOZU += A("OZU");
    c->cumNPU += A("NPU");
    c->cumBusinessRental += A("SNA") + A("BNA");
    c->cumSUM += A("SUM");
    // The revenue figure of the health contribution never falls: the last
    // earlier month's value is the floor.
    c->prevPNA = A("PNA");
    if (ReliefMonth(r)) c->cumReliefSUM += A("SUM");
  }
  // For a quarter-end month the two months before it are also kept apart: for June these are April
  // and May, and ComputeLumpSumMonth adds June itself. Both rows are in the cum sums as well.
  if (c->quarterly && e->quarterEnd && (r == e->month - 2 || r == e->month - 1)) {
    c->q2OZU += A("OZU");
    c->q2OIN += A("OIN");
    c->q2OST += A("OST");
    c->q2NST += A("NST");
    c->q2OTP += A("OTP");
    c->q2SUM += A("SUM");
    for (int i = 0; i < kLumpSumRates; ++i) c->q2C[i] += A('C', kLumpSumRateSuffix[i]);
    c->q2CIR += A("CIR");
    c->q2RNP += A("RNP");
    c->q2RWP += A("RWP");
  }
  // The deductions of earlier quarters claimed and not applied.  The losses
  // of earlier years (KST) are applied with the second group, so they are
  // claimed there only: counted in both they would be carried into the
  // next quarter after they were applied.
  if (IsQuarterEndMonth(r)) {
    e->first += A("KZU");
    e->applied1 += A("OCO");
    // Running totals are compared because a quarter's applied amount can contain an older carry:
    // 500 claimed and 300 applied, then 100 claimed and 300 applied, takes the carry from 200 to
    // 0.
    c->carriedFirst = Pos(e->first - e->applied1);
    e->second += A("KZD") + A("KTP") + A("KST");
    e->applied2 += A("ODO");
    c->carriedSecond = Pos(e->second - e->applied2);
  }
  if (r == e->month - 1) {
    c->previousShare = A("UDZ");
    c->previousOtherShare = A("IUD");
    c->previousRentalShare = A("UNP");
  }
  return true;
}

// A share of 0 counts as not entered and takes the previous month's value.
void FillEmptyShare(const char* name, double previous) {
  if (A(name) == 0 && previous != 0) Set(name, previous);
}

}  // namespace

// Adds to the context's sums without clearing them, so they have to be zero on entry. January
// returns at once, with no share filled in.
int AccumulateEarlierMonths(LumpSumWindowContext* c, int month) {
  if (!c || !RyczaltTable()) return -1;
  if (month <= 1) return 0;
  EarlierMonths e{c, month, IsQuarterEndMonth(month) != 0, 0, 0, 0, 0};
  if (ForEachPartnerRow(c->partnerRecord, AddEarlierMonth, &e) != 0) return -1;
  FillEmptyShare("UDZ", c->previousShare);
  FillEmptyShare("IUD", c->previousOtherShare);
  FillEmptyShare("UNP", c->previousRentalShare);
  return 0;
}

int LoadRegisterRevenueOfMonth(LumpSumWindowContext*, int month) {
  const int year = WorkingYear();
  // The register and its totals are opened here unless the caller holds
  // them open.
  const bool ownRegister = RevenueRegisterBinding.table == nullptr;
  // Ownership is noted for each table separately: one the caller had open keeps its binding, one
  // opened here is closed and its binding emptied before the row is filled.
  const bool ownTotals = RevenueTotalsBinding.table == nullptr;
  if (ownRegister && OpenRevenueRegister(year, 0) != 0) return 0;
  if (ownTotals && OpenRevenueTotalsTable(year) != 0) {
    if (ownRegister && RevenueRegisterBinding.table) d4close(RevenueRegisterBinding.table);
    if (ownRegister) RevenueRegisterBinding.table = nullptr;
    return 0;
  }
  // An empty register has no revenue, whatever totals an earlier register
  // left behind.
  int recomputed = -1;
  bool empty = false;
  if (DbfTable* reg = RevenueTable()) {
    empty = d4reccount(reg) == 0;
    if (empty) {
      Informacja(MSGID(kMsgNoRegisterEntries));
      recomputed = 0;
    } else {
      recomputed = LockAndRecomputeRevenueTotals();
    }
  }
  // The totals are copied into m before the tables close. For an empty register m stays zero and
  // counts as read, so the row gets zero revenue and the result is 1.
  RevenueMonthTotals m{};
  const bool read =
      recomputed == 0 && month >= 1 && month <= 12 && (empty || ReadRevenueMonthTotals(month, &m) == 0);
  if (ownRegister) {
    if (RevenueRegisterBinding.table) d4close(RevenueRegisterBinding.table);
    RevenueRegisterBinding.table = nullptr;
  }
  if (ownTotals) {
    if (RevenueTotalsBinding.table) d4close(RevenueTotalsBinding.table);
    RevenueTotalsBinding.table = nullptr;
  }
  // If the totals were not recomputed, the row keeps its earlier revenue. Otherwise the fields are
  // emptied first, so a failed read of the month leaves zeros.
  if (recomputed != 0) return 0;
  static const char* const kRegister[] = {"EHA", "EPR", "EUS", "ENA", "ENI", "EKO", "ENW", "EZD", "EUI", "EWZ", "ERA"};
  for (const char* name : kRegister) Set(name, 0);
  Set("PNA", 0);
  if (!read) return 0;
  Set("EHA", m.han);
  Set("EPR", m.pro);
  Set("EUS", m.usl);
  Set("ENA", m.rnn);
  Set("ENI", m.nie);
  Set("EKO", m.kom);
  Set("ENW", m.naw);
  Set("EZD", m.zdr);
  Set("EUI", m.uin);
  Set("EWZ", m.wza);
  Set("ERA", m.raz);
  return 1;
}

// Needs the context prepared: the cum and q2 sums, privateRentalLimit and reliefApplies. A
// quarterly partner's revenue is filled in on any month, but the tax is computed on the quarter's
// last month for all three together.
void ComputeLumpSumMonth(LumpSumWindowContext* c) {
  if (!c || !RyczaltTable()) return;
  const int year = WorkingYear();
  const int month = RyczaltMonthOfRow();
  const bool quarterEnd = IsQuarterEndMonth(month) != 0;
  const bool q = c->quarterly && quarterEnd;
  const bool taxedMonth = !c->quarterly || quarterEnd;

  // The register share and the other revenue.
  const double udz = A("UDZ"), iud = A("IUD");
  double rsr = 0, bir = 0, ira = 0;
  for (int g = 0; g < kLumpSumGroups; ++g) {
    const char* sfx = kLumpSumGroupSuffix[g];
    // Rounded group by group, so RSR is the sum of the S values as stored. An E amount of 10 000
    // with UDZ 25 gives 2 500.
    const double s = R2(Percent(A('E', sfx), udz));
    Set('S', sfx, s);
    rsr += s;
    // A zero IUD clears the entered other revenue itself, not just the shared part, so IRA becomes
    // 0 along with BIR.
    if (iud == 0) Set('I', sfx, 0);
    const double i = A('I', sfx);
    ira += i;
    const double b = R2(Percent(i, iud));
    Set('B', sfx, b);
    bir += b;
  }
  if (iud == 0) {
    Set("INW", 0);
    Set("IR1", 0);
    Set("IR2", 0);
  }
  Set("RSR", rsr);
  Set("IRA", ira);
  Set("BIR", bir);

  // The private rental within and above its limit.
  const double npu = Pos(R2(Percent(A("NPR"), A("UNP")) - A("NST")));
  Set("NPU", npu);
  const double knp = c->cumNPU + npu;
  Set("KNP", knp);
  // The excess is capped at this month's own rental. With a limit of 100 000 and 95 000 before, 10
  // 000 now puts 5 000 above it; with 110 000 before, all 10 000 lies above.
  c->rentalAbove = std::min(Pos(knp - c->privateRentalLimit), npu);
  c->rentalWithin = Pos(npu - c->rentalAbove);
  Set("RNP", c->rentalWithin);
  Set("RWP", c->rentalAbove);

  // The business rental within and above option 34.
  const double b = A("SNA") + A("BNA");
  // The same split for SNA + BNA. S85 and S12 have to be set before the rates are summed below,
  // since they carry the two parts into kLsUS and kLsNW.
  c->businessAbove = std::min(Pos(c->cumBusinessRental + b - BusinessRentalLimit()), b);
  c->businessWithin = Pos(b - c->businessAbove);
  Set("S85", A("SUS") + A("BUS") + c->businessWithin);
  Set("S12", c->businessAbove);

  // The revenue by rate.
  double cr[kLumpSumRates];
  cr[kLsHA] = A("SHA") + A("BHA");
  cr[kLsPR] = A("SPR") + A("BPR");
  cr[kLsUS] = A("S85") + A("RNP");
  cr[kLsNI] = A("SNI") + A("BNI");
  cr[kLsKO] = A("SKO") + A("BKO");
  cr[kLsNW] = A("S12") + A("RWP");
  cr[kLsZD] = A("SZD") + A("BZD");
  cr[kLsUI] = A("SUI") + A("BUI");
  cr[kLsWZ] = A("SWZ") + A("BWZ");
  double cir = 0;
  for (int i = 0; i < kLumpSumRates; ++i) {
    Set('C', kLumpSumRateSuffix[i], cr[i]);
    cir += cr[i];
  }
  Set("CIR", cir);
  Set("SUM", cir);
  const double sum = A("SUM");
  double y = 0;
  for (int i = 0; i < kLumpSumRates; ++i) {
    c->periodRevenue[i] = A('C', kLumpSumRateSuffix[i]) + c->q2C[i];
    y += Pos(c->periodRevenue[i]);
  }
  c->periodTotal = A("CIR") + c->q2CIR;
  const double rnp = A("RNP"), rwp = A("RWP");
  // z is the period's revenue without the private rental; the second group of deductions is spread
  // over it.
  const double z = Pos(y - c->q2RNP - c->q2RWP - rnp - rwp);

  // The PIT-0 exemption: what lies below the limit of the revenue from
  // January.
  double zwo = 0;
  if (c->reliefApplies) {
    const double limit = LumpSumPit0Limit(year);
    // The excess over the limit is counted from January and taken off the period's revenue. With a
    // limit of 85 000, 80 000 before and 10 000 now, 5 000 lies above it and 5 000 is exempt.
    if (PartnerFlag("UR4") == 'T' ||
        (PartnerFlag("RE6") == 'T' && PartnerNumber("ILP") <= year && year <= PartnerNumber("ILI")))
      zwo = Pos(y - Pos(sum + c->cumSUM - limit));
    else if (PartnerReliefMonthsSet())
      zwo = ReliefMonth(month) ? Pos(y - Pos(sum + c->cumReliefSUM - limit)) : 0;
  }
  Set("ZWO", zwo);
  zwo = A("ZWO");
  c->periodExempt = zwo;
  Set("SUT", sum + c->q2SUM);

  const double ost = A("OST"), ozu = A("OZU"), oin = A("OIN"), otp = A("OTP");
  Set("ORA", ost + ozu + oin + otp);
  if (q) {
    Set("KST", ost + c->q2OST);
    Set("KSN", A("NST") + c->q2NST);
    Set("KZU", ozu + c->q2OZU);
    Set("KZD", oin + c->q2OIN);
    Set("KTP", otp + c->q2OTP);
  }
  c->afterChangesTotal = 0;
  for (double& v : c->afterChanges) v = 0;
  for (double& v : c->share) v = 0;
  c->carriedShown = q ? c->carriedFirst + c->carriedSecond : 0;

  if (y == 0 || zwo >= y || !taxedMonth) {
    // No tax this month: nothing spread, nothing applied; what was claimed
    // is carried on.
    for (const char* p : {"W", "O", "P", "R", "U"})
      for (int i = 0; i < kLumpSumRates; ++i) Set(p[0], kLumpSumRateSuffix[i], 0);
    for (const char* name : {"WR1", "WR2", "OR1", "OR2", "PR1", "PR2", "UR1", "UR2", "ORZ", "RRY", "RE3", "RE4", "RNA",
                             "ZAP", "OCO", "ODO"})
      Set(name, 0);
    // The claims stand in OCP and ODZ while OCO and ODO are 0, so a later month finds them
    // unapplied in cumOCP - cumOCO and cumODZ - cumODO.
    Set("OCP", ozu);
    Set("ODZ", oin + otp + ost);
    return;
  }

  // The shares of the rates in the period's revenue, and in its revenue
  // without the private rental.
  double zs[kLumpSumRates] = {};
  for (int i = 0; i < kLumpSumRates; ++i) {
    // y is above zero here, as the branch before has returned otherwise. A rate with negative
    // revenue gets share 0, just as y left it out, so the shares add up to 1.
    c->share[i] = std::max(0.0, c->periodRevenue[i] / y);
    Set('U', kLumpSumRateSuffix[i], c->share[i] * 100);
    if (z > 0) {
      double business = c->periodRevenue[i];
      // With 10 000 under kLsUS, 4 000 of it private rental, and z 12 000, this rate's zs is 0.5.
      if (i == kLsUS) business -= c->q2RNP + rnp;
      if (i == kLsNW) business -= c->q2RWP + rwp;
      zs[i] = std::max(0.0, business / z);
    }
  }

  // The two groups of deductions claimed this period.
  const double s = q ? A("KZU") : ozu;
  double social[kLumpSumRates] = {}, other[kLumpSumRates] = {};
  Set("OCP", 0);
  Set("ODZ", 0);
  if (s > 0 && y > 0) {
    Set("OCP", ozu);
    for (int i = 0; i < kLumpSumRates; ++i) social[i] = s * c->share[i];
  }
  const double e = q ? A("KZD") + A("KTP") + A("KST") : oin + otp + ost;
  if (e > 0 && z > 0) {
    Set("ODZ", e);
    for (int i = 0; i < kLumpSumRates; ++i) other[i] = e * zs[i];
  }

  // The rental losses shown against the private rental.
  double lossUS = 0, lossNW = 0;
  const double npr = A("NPR");
  if (q && rnp + c->q2RNP + rwp + c->q2RWP > 0 && A("KSN") > 0) {
    const double w = rnp + c->q2RNP, a = rwp + c->q2RWP;
    // Private rental of 6 000 within and 2 000 above the limit splits a KSN of 400 into 300 and
    // 100. This goes into the W fields alone; the deductions applied below are formed without it.
    lossUS = w * A("KSN") / (w + a);
    lossNW = a * A("KSN") / (w + a);
  } else if (!q && npr > 0 && ost > 0 && Percent(npr, A("UNP")) != 0) {
    const double whole = Percent(npr, A("UNP"));
    lossUS = rnp * ost / whole;
    lossNW = rwp * ost / whole;
  }
  for (int i = 0; i < kLumpSumRates; ++i) {
    double w = R2(social[i] + other[i]);
    if (i == kLsUS) w += lossUS;
    if (i == kLsNW) w += lossNW;
    Set('W', kLumpSumRateSuffix[i], w);
  }

  // What earlier months (quarters) claimed and did not apply.  A rate's
  // deductions are capped at its revenue less its part of the exemption:
  // exempt revenue takes no deduction, what does not fit is carried on.
  const double c1 = q ? c->carriedFirst : Pos(c->cumOCP - c->cumOCO);
  const double c2 = q ? c->carriedSecond : Pos(c->cumODZ - c->cumODO);
  double o1[kLumpSumRates], o2[kLumpSumRates], taxable[kLumpSumRates], oco = 0, odo = 0;
  for (int i = 0; i < kLumpSumRates; ++i) {
    taxable[i] = Pos(c->periodRevenue[i] - zwo * c->share[i]);
    // A claim of 1 000 and a carry of 200 at a share of 0.6 ask for 720; with 700 taxable, 700 is
    // applied and 20 stays unapplied.
    o1[i] = Pos(std::min(social[i] + R2(c1 * c->share[i]), taxable[i]));
    oco += o1[i];
  }
  for (int i = 0; i < kLumpSumRates; ++i) {
    double room = taxable[i] - o1[i];
    // The second group may not reduce private rental, so that rental is taken off the room the
    // first group left in its two rates.
    if (i == kLsUS) room -= c->q2RNP + rnp;
    if (i == kLsNW) room -= c->q2RWP + rwp;
    o2[i] = std::min(other[i] + R2(zs[i] * c2), Pos(room));
    odo += o2[i];
  }
  Set("OCO", oco);
  Set("ODO", odo);
  const double changes = A("DLW") - A("DLM");
  double orz = 0, rry = 0;
  for (int i = 0; i < kLumpSumRates; ++i) {
    const char* sfx = kLumpSumRateSuffix[i];
    const double o = R2(o1[i] + o2[i]);
    Set('O', sfx, o);
    orz += o;
    c->afterChanges[i] = changes * c->share[i] + c->periodRevenue[i] - zwo * c->share[i];
    c->afterChangesTotal += c->afterChanges[i];
    // The base is rounded to whole zlotys before the rate is applied, the tax of a rate to the
    // grosz, and the total once at the end: 1 001 at 0.12 and 1 006 at 0.085 give 120.12 and
    // 85.51, RRY 205.63 and RNA 206.
    const double base = ROUND(c->afterChanges[i] - o, 0);
    Set('P', sfx, base);
    const double tax = R2(base * LumpSumRateOf(year, i));
    Set('R', sfx, tax);
    rry += tax;
  }
  for (const char* name : {"OR1", "OR2", "WR1", "WR2"}) Set(name, 0);
  Set("ORZ", orz);
  Set("RRY", rry);
  Set("RNA", ROUND(rry, 0));
}

// ---- the rental split ------------------------------------------------------------------------

namespace {

struct RentalSplit {
  double limit, total, within;
  DbfTable* table;
};

bool SplitRow(int, void* user) {
  auto* s = static_cast<RentalSplit*>(user);
  const double sna = A("SNA"), bna = A("BNA"), c = sna + bna;
  if (c <= 0) return true;
  s->total += c;
  // The total already includes this row. With a limit of 100 000, rows of 60 000, 50 000 and 10
  // 000 get 60 000, 40 000 and 0 within it, which is why the rows have to come in month order.
  const double f = s->total < s->limit ? c : s->limit - s->within;
  Set("SR2", f * sna / c);
  Set("SNW", (c - f) * sna / c);
  Set("BR2", f * bna / c);
  Set("BNW", (c - f) * bna / c);
  const double udz = A("UDZ"), iud = A("IUD");
  // Turns the partner's part back into the whole amount: SR2 500 with UDZ 25 gives ER2 2 000. A
  // zero share gives 0 instead of a division by zero.
  Set("ER2", udz > 0 ? A("SR2") / udz * 100 : 0);
  Set("ENW", udz > 0 ? A("SNW") / udz * 100 : 0);
  Set("IR2", iud > 0 ? A("BR2") / iud * 100 : 0);
  Set("INW", iud > 0 ? A("BNW") / iud * 100 : 0);
  d4write(s->table, d4recno(s->table));
  s->within += f;
  return true;
}

}  // namespace

int SplitRentalAtLimit(long partner) {
  DbfTable* t = RyczaltTable();
  if (!t) return 0;
  if (set_lock(t, -1) != 0) {
    d4unlock(t);
    return 0;
  }
  RentalSplit split{BusinessRentalLimit(), 0, 0, t};
  ForEachPartnerRow(partner, SplitRow, &split);
  d4flush(t);
  d4unlock(t);
  return 0;
}
