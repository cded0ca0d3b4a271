/*
 * Computes a partner's monthly income-tax advance, by the tax scale or by the linear rate,
 * together with the monthly income rows for the health contribution. The amounts live in fields of
 * the advance table's current record, while the AdvanceWorkRecord carries the sums of the earlier
 * months and the settings between calls. The order matters: the earlier months are summed first,
 * which moves the table and puts it back, then the compute function fills the current month's
 * record from its own amounts and those sums. Stock differences come from the stock-taking table,
 * and the ledger totals are recomputed through a separately opened ledger.
 */
#include "modules/tax/advances/advance_compute.h"

#include <algorithm>
#include <cstring>

#include "common/decl/tax_year.h"
#include "common/ledger/ledger_totals.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/environment.h"
#include "env/screen/msgbox.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/advances/advance_record.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/scale_tax.h"

namespace {

enum : unsigned {
  kMsgEmptyLedger = 25,    // "Brak pozycji w księdze !"
  kMsgOpeningStock = 210,  // "Remanent początkowy z grudnia ub. roku."
};

// The working year whose stock adjustment counts also when it lowers the
// costs (before it only a rise of the costs counted in the health rows).
constexpr int kFirstYearWithAnyStockAdjustment = 2023;

int WorkingYear() { return EnvCurrent()->workingYear; }
double R2(double x) { return ROUND(x, 2); }
double Pos(double x) { return x > 0 ? x : 0; }

// The month's parts of the partner, by group (the zones count as business).
struct MonthFigures {
  double businessRevenue = 0, businessCosts = 0, rentalRevenue = 0, rentalCosts = 0;
  double Revenue() const { return businessRevenue + rentalRevenue; }
  double Costs() const { return businessCosts + rentalCosts; }
};

// Reads the partner's parts as stored in the current record. For the month being computed
// ShareSources must have written them first; for earlier months the table only has to stand on the
// right record.
MonthFigures ReadMonthFigures(const AdvanceKind& k) {
  MonthFigures m;
  for (int i = 0; i < k.sourceCount; ++i) {
    const AdvanceSource& s = k.sources[i];
    const double revenue = AdvanceAmount(k, s.partnerRevenue), costs = AdvanceAmount(k, s.partnerCosts);
    if (s.group == kSourceRental) {
      m.rentalRevenue += revenue;
      m.rentalCosts += costs;
    } else {
      m.businessRevenue += revenue;
      m.businessCosts += costs;
    }
  }
  return m;
}

// The partner's senior-relief flag of the month (N30, the month's
// character counted from 0).
bool ReliefMonth(int month) {
  DbfField* f = PartnerField("N30");
  // f4ptr points at the raw bytes of the field in the record, so the length test has to come
  // before the character is read.
  return f && month >= 0 && month < static_cast<int>(f4len(f)) && f4ptr(f)[month] == 'T';
}

// The limit of the revenue exempt under the PIT-0 reliefs: the whole
// revenue for the families and the return relief, the revenue of the
// flagged months for the seniors; 85528 at most.
double ReliefLimit(const AdvanceWorkRecord* w, double total, double monthRevenue) {
  if (!w->reliefApplies) return 0;
  const TaxYearFigures* f = TaxFiguresOfYear(WorkingYear());
  // Without figures for the year the cap is 0, and with it the exempt revenue.
  const double cap = f ? f->pit0Limit : 0;
  const int year = WorkingYear();
  // This test goes first, so the whole revenue counts even when senior months are flagged too. The
  // years ILP and ILI both belong to the relief. With a cap of 85528, a revenue of 100000 gives
  // 85528 and one of 60000 gives 60000.
  if (PartnerFlag("UR4") == 'T' ||
      (PartnerFlag("RE6") == 'T' && PartnerNumber("ILP") <= year && year <= PartnerNumber("ILI")))
    return std::min(total, cap);
  if (PartnerReliefMonthsSet())
    return std::min((ReliefMonth(w->month) ? monthRevenue : 0) + w->prevReliefMonthRevenue, cap);
  return 0;
}

// The month's stock adjustment of the partner's share in per cent.
double StockAdjustmentOf(AdvanceWorkRecord* w, double share, int month, int quarterFlag) {
  // The sign is turned because the result is added to the costs: a stock grown from 10000 to 14000
  // at a share of 50 per cent gives -2000, and a fallen stock raises the costs.
  return -R2(share * AdvanceStockDifference(w, month, quarterFlag) / 100);
}

// The partner's parts of each source of the current record.
void ShareSources(AdvanceWorkRecord* w) {
  const AdvanceKind& k = *w->kind;
  for (int i = 0; i < k.sourceCount; ++i) {
    const AdvanceSource& s = k.sources[i];
    const double share = AdvanceAmount(k, s.share);
    double revenue = AdvanceAmount(k, s.revenue) * share / 100, costs = AdvanceAmount(k, s.costs) * share / 100;
    // With roundShares 1000.55 at 33.33 per cent is stored as 333.48; without it the product goes
    // to the field unrounded by this code.
    if (k.roundShares) {
      revenue = R2(revenue);
      costs = R2(costs);
    }
    SetAdvanceAmount(k, s.partnerRevenue, revenue);
    SetAdvanceAmount(k, s.partnerCosts, costs);
    // Read back from the fields, not taken from the local values, so that the income agrees with
    // what the record really holds.
    w->sourceIncome[i] = AdvanceAmount(k, s.partnerRevenue) - AdvanceAmount(k, s.partnerCosts);
  }
}

// The share of business 1, by which the stock-taking difference counts.
double FirstShare(const AdvanceKind& k) { return AdvanceAmount(k, k.sources[0].share); }

// The health row of month i from the current record of that month.
void AddHealthRow(AdvanceWorkRecord* w, int i, const MonthFigures& m) {
  const AdvanceKind& k = *w->kind;
  HealthIncomeRow& row = w->healthRows[i];
  DbfField* zaw = AdvanceField(k, "ZAW");
  const bool suspended = zaw && f4ptr(zaw)[0] == 'Z';
  row = HealthIncomeRow{};
  row.suspended = suspended ? 1.0 : 0.0;
  // A suspended month adds no revenue or costs, yet its social contributions and base reduction
  // below still enter the running sums, and the cumulative figures are carried on through it.
  if (!suspended) {
    w->lastActiveMonth = i;
    row.monthRevenue = m.Revenue();
    row.monthCosts = m.Costs();
    w->activeBusinessRevenue += m.businessRevenue;
    w->activeRentalRevenue += m.rentalRevenue;
    w->activeCosts += row.monthCosts;
  }
  row.social = AdvanceAmount(k, k.social);
  w->runningSocial += row.social;
  row.baseReduction = AdvanceAmount(k, k.baseReduction);
  w->reductionSum += row.baseReduction;
  row.stockAdjustment = w->stockTakingOn ? R2(FirstShare(k) * (0 - AdvanceStockDifference(w, i, 0)) / 100) : 0;
  double stock = row.stockAdjustment;
  // Only the deduction is limited here; row.stockAdjustment keeps its sign. In 2022 an adjustment
  // of -2000 counts as 0, from 2023 on it lowers the deductions by 2000.
  if (WorkingYear() < kFirstYearWithAnyStockAdjustment && stock < 0) stock = 0;
  row.cumulativeRevenue = w->activeBusinessRevenue + w->activeRentalRevenue;
  row.cumulativeDeductions = w->activeCosts + w->runningSocial + w->reductionSum + stock;
  row.cumulativeIncome = Pos(row.cumulativeRevenue - row.cumulativeDeductions);
  // Relies on the months coming in rising order from 1 after ClearSums: the income of the row
  // before is added just once, when its successor is built.
  if (i > 1) w->paidHealthIncome += w->healthRows[i - 1].monthHealthIncome;
  // The month gets what the cumulative income exceeds the income already counted by. Cumulative
  // incomes of 5000, 3000 and 9000 give 5000, 0 and 4000: the loss of the second month is made up
  // before new income counts.
  row.monthHealthIncome = Pos(row.cumulativeIncome - w->paidHealthIncome);
}

// The earlier month's record into the tax sums.
void AddToPreviousSums(AdvanceWorkRecord* w, int i, const MonthFigures& m) {
  const AdvanceKind& k = *w->kind;
  w->prevBusinessRevenue += m.businessRevenue;
  w->prevBusinessCosts += m.businessCosts;
  w->prevRentalRevenue += m.rentalRevenue;
  w->prevRentalCosts += m.rentalCosts;
  w->prevSocial += AdvanceAmount(k, k.social);
  w->prevAdvances += AdvanceAmount(k, k.advance);
  w->prevLosses += AdvanceAmount(k, k.losses);
  // These fields feed sums that ComputeScale alone uses, so they are not read from a linear
  // record.
  if (!k.linear) {
    w->prevIncrease += AdvanceAmount(k, "R35");
    w->prevReduction += AdvanceAmount(k, "R40");
    w->prevZoneExempt += AdvanceAmount(k, "R114") + AdvanceAmount(k, "R130");
    w->prevDeduction47 += AdvanceAmount(k, "R47");
    w->prevDeduction48 += AdvanceAmount(k, "R48");
    w->prevDeduction50 += AdvanceAmount(k, "R50");
  }
  // The revenue of the months of the seniors' relief (the linear form: its
  // revenue, which is all business).
  if (ReliefMonth(i)) w->prevReliefMonthRevenue += m.Revenue();
}

// The month before lastActiveMonth that was not suspended (0: none).
void FindPreviousActiveMonth(AdvanceWorkRecord* w) {
  // With lastActiveMonth at 1 the value 1 set by ClearSums stays. Otherwise the health rows are
  // searched backwards, so they must be filled already: months 1 and 3 active and 2 suspended give
  // 1.
  if (w->lastActiveMonth <= 1) return;
  w->previousActiveMonth = 0;
  for (int i = w->lastActiveMonth - 1; i >= 1; --i)
    if (w->healthRows[i].suspended == 0) {
      w->previousActiveMonth = i;
      break;
    }
}

// The sums of the earlier months zeroed; the health rows stay (January's
// row 12 holds the previous year's December).
void ClearSums(AdvanceWorkRecord* w) {
  w->prevBusinessRevenue = w->prevBusinessCosts = w->prevRentalRevenue = w->prevRentalCosts = 0;
  w->prevSocial = w->prevAdvances = w->prevLosses = w->prevIncrease = w->prevReduction = w->prevZoneExempt = 0;
  w->prevDeduction47 = w->prevDeduction48 = w->prevDeduction50 = w->prevReliefMonthRevenue = 0;
  w->prevHealthDeduction = 0;
  w->activeBusinessRevenue = w->activeRentalRevenue = w->activeCosts = w->paidHealthIncome = 0;
  w->reductionSum = w->runningSocial = 0;
  // Both start at 1, not 0, so they name a valid month even when every month read is suspended.
  w->lastActiveMonth = w->previousActiveMonth = 1;
}

// Adds up months 1 to month - 1, for April the records of January to March. The sums are cleared
// first, so a repeated call does not double them, and for January they stay 0 without the table
// being touched.
int SumPreviousMonths(AdvanceWorkRecord* w, int month, int stockTaking) {
  ClearSums(w);
  w->month = month;
  w->stockTakingOn = stockTaking != 0;
  if (month <= 1) return 0;
  const AdvanceKind& k = *w->kind;
  DbfTable* t = AdvanceTable(k);
  if (!t) return -1;
  // The seeks below move the table off the record being edited, and the compute functions write to
  // whatever record is current; hence the return to this number at the end.
  const int32_t current = d4recno(t);
  int rc = 0;
  for (int i = 1; i < month; ++i) {
    if (SeekAdvancePeriod(t, w->partnerCode, i) != 0) {
      // A month without a record adds nothing and makes the result -1, but the later months are
      // still summed.
      rc = -1;
      continue;
    }
    const MonthFigures m = ReadMonthFigures(k);
    AddToPreviousSums(w, i, m);
    AddHealthRow(w, i, m);
    // Not a sum: the linear form's R78 is kept from the month directly before alone.
    if (i == month - 1 && k.linear) w->prevHealthDeduction = AdvanceAmount(k, "R78");
  }
  FindPreviousActiveMonth(w);
  if (d4go(t, current) != 0) rc = -1;
  return rc;
}

// Fills the record of the scale form from top to bottom. `a` reads back what `put` has stored, so
// the lines depend on their order: a field moved above one it uses would be computed from the
// previous run's value.
void ComputeScale(AdvanceWorkRecord* w) {
  const AdvanceKind& k = *w->kind;
  auto a = [&](const char* f) { return AdvanceAmount(k, f); };
  auto put = [&](const char* f, double v) { SetAdvanceAmount(k, f, v); };
  const int m = w->month;
  const int year = WorkingYear();
  ShareSources(w);
  const MonthFigures f = ReadMonthFigures(k);
  // R63 and R61 are built in two steps, business here and rental added below. The plain assignment
  // comes first, so computing the same record again does not add the rental part twice.
  put("R63", f.businessRevenue);
  put("R19", w->prevBusinessRevenue + f.businessRevenue);
  put("R61", f.businessCosts);
  put("R20", w->prevBusinessCosts + f.businessCosts);
  put("R21", Pos(a("R19") - a("R20")));
  put("R63", a("R63") + f.rentalRevenue);
  put("R23", w->prevRentalRevenue + f.rentalRevenue);
  put("R61", a("R61") + f.rentalCosts);
  put("R24", w->prevRentalCosts + f.rentalCosts);
  // R21 and R25 cut off a loss for each group, but R29 is taken from the joint totals. Business
  // 10000 less 12000 and rental 5000 less 1000 give 0 and 4000 here, yet R29 is 2000 when there is
  // no stock adjustment.
  put("R25", Pos(a("R23") - a("R24")));

  const double total = a("R19") + a("R23");
  // R63 must hold the rental revenue by now, since it serves as the month's revenue for the
  // seniors' relief.
  put("R22", std::min(total, ReliefLimit(w, total, a("R63"))));
  w->stockAdjustment = w->stockTakingOn ? StockAdjustmentOf(w, FirstShare(k), m, 1) : 0;
  put("R27", total);
  put("R28", a("R20") + a("R24") + w->stockAdjustment);
  put("R29", Pos(a("R27") - a("R28")));
  // Cleared first, so that a relief from an earlier computation does not remain when the
  // conditions below are not met.
  put("R26", 0);

  // The middle-class relief of the first months of 2022.
  const TaxYearFigures* figures = TaxFiguresOfYear(year);
  const MiddleClassRelief* mc = figures ? figures->middleClass : nullptr;
  const char n61 = PartnerFlag("N61");
  if (mc && m <= mc->lastMonth && (n61 == ' ' || n61 == 'T')) {
    // The income is measured after the exempt revenue and the costs. Below `from` or above `to`
    // there is no relief; an income exactly at `middle` still falls under the rising formula.
    const double x = Pos(a("R27") - a("R22") - a("R28"));
    if (x >= mc->from && x <= mc->middle)
      put("R26", R2((x * mc->riseRate - mc->riseConstant) / mc->divisor));
    else if (x > mc->middle && x <= mc->to)
      put("R26", R2((mc->fallConstant - x * mc->fallRate) / mc->divisor));
  }

  put("R35", a("R115") + a("R131"));
  put("R37", a("R35") + w->prevIncrease);
  // The zone exemption cannot exceed the zone's income: revenue 5000, costs 3000 and an entered
  // 2500 leave 2000, and a zone loss leaves 0. R42 and R43 need the limited values, so this comes
  // before them.
  put("R114", std::min(a("R114"), Pos(a("R112") - a("R113"))));
  put("R130", std::min(a("R130"), Pos(a("R128") - a("R129"))));
  put("R42", a("R114") + a("R130"));
  put("R43", a("R42") + w->prevZoneExempt);
  put("R30", a("R32") + w->prevLosses);
  put("R33", a("R34") + w->prevSocial);
  put("R41", a("R40") + w->prevReduction);

  // Inside a quarter only the amounts due are zeroed. The cumulative fields above are filled
  // already, and the quarter's last month works on the totals since January.
  if (w->quarterly == 'T' && !IsQuarterEndMonth(m)) {
    for (const char* name : {"R44", "R45", "R52", "R53", "R62"}) put(name, 0);
    return;
  }
  // The base is cumulative, cannot fall below 0 and is rounded to whole units before the scale is
  // applied.
  put("R44", ROUND(Pos(a("R29") + a("R37") + a("RE3") - a("R22") - a("R26") - a("R30") - a("R33") - a("R43") -
                       a("R41") - a("RE4")),
                   0));
  // Stays 0 when no scale is found for the month, and R45 is then stored as 0 instead of keeping
  // an old tax.
  double tax = 0;
  if (const TaxScaleRates* scale = AdvanceScaleOfMonth(year, m))
    tax = TaxByScale(*scale, a("R44"), PartnerFlag("COD") == 'N');
  put("R45", tax);
  put("R52", w->prevAdvances);
  put("R57", a("R47") + w->prevDeduction47);
  put("R58", a("R48") + w->prevDeduction48);
  put("R59", a("R50") + w->prevDeduction50);
  // The tax since January less the deductions and the earlier advances: 3000 - 500 - 1800 gives
  // 700. With 2600 already in advances the result is 0, and the surplus of 100 works on in the
  // next month, as the sums are cumulative.
  put("R53", ROUND(Pos(a("R45") - (a("R57") + a("R58") + a("R59")) - a("R52")), 0));
  put("R62", a("R53"));
}

// Same pattern as ComputeScale, with business figures alone. The stock adjustment is part of R20
// here, whereas the scale form leaves it out of R20 and adds it in R28.
void ComputeLinear(AdvanceWorkRecord* w) {
  const AdvanceKind& k = *w->kind;
  auto a = [&](const char* f) { return AdvanceAmount(k, f); };
  auto put = [&](const char* f, double v) { SetAdvanceAmount(k, f, v); };
  const int m = w->month;
  ShareSources(w);
  const MonthFigures f = ReadMonthFigures(k);
  w->stockAdjustment = w->stockTakingOn ? StockAdjustmentOf(w, FirstShare(k), m, 1) : 0;
  put("R75", f.businessRevenue);
  put("R76", f.businessCosts);
  put("R19", f.businessRevenue + w->prevBusinessRevenue);
  put("R20", f.businessCosts + w->prevBusinessCosts + w->stockAdjustment);
  put("R21", Pos(a("R19") - a("R20")));
  // The exempt revenue is limited by the cumulative business revenue; R75 is the month's part for
  // the seniors' relief and must be stored before this line.
  put("R29", std::min(a("R19"), ReliefLimit(w, a("R19"), a("R75"))));
  put("R23", a("R22") + w->prevLosses);
  put("R69", a("R24") + w->prevSocial);
  if (w->quarterly == 'T' && !IsQuarterEndMonth(m)) {
    // Nothing is due in the quarter's other months (nor to pay).
    for (const char* name : {"R27", "R28", "R31", "R32", "R41"}) put(name, 0);
    return;
  }
  // R23 and R69 already include the earlier months, while R26, R67, R68 and R78 are taken as they
  // stand in the record.
  put("R27", ROUND(Pos(a("R26") + a("R67") + a("R21") - a("R29") - (a("R23") + a("R69") + a("R68") + a("R78"))), 0));
  // The rate is in per cent. With a rate of 19 a base of 10001 gives 1900.19; less earlier
  // advances of 1000 that is 900.19, and R32 becomes 900.
  put("R28", a("R27") * MainOptions.linearTaxRate / 100);
  put("R31", w->prevAdvances);
  put("R32", ROUND(Pos(a("R28") - a("R31")), 0));
  put("R41", a("R32"));
}

// Empties the whole record and puts back the identity, the settings and the window data. A new
// member that has to survive a reset must be added to this list; stockMessageShown is not on it
// and returns to its default.
void Reset(AdvanceWorkRecord* w) {
  AdvanceWorkRecord kept = *w;
  *w = AdvanceWorkRecord{};
  w->kind = kept.kind;
  w->partnerCode = kept.partnerCode;
  w->quarterly = kept.quarterly;
  w->reliefApplies = kept.reliefApplies;
  w->month = kept.month;
  w->stockTakingOn = kept.stockTakingOn;
  w->quarterEndsOnly = kept.quarterEndsOnly;
  w->healthDeductionLimit = kept.healthDeductionLimit;
  w->controls = kept.controls;
  w->menuWindow = kept.menuWindow;
  w->printMenuWindow = kept.printMenuWindow;
  w->lastActiveMonth = w->previousActiveMonth = 1;
}

}  // namespace

void ResetPit5WorkRecord(AdvanceWorkRecord* w) { Reset(w); }
void ResetPit5LWorkRecord(AdvanceWorkRecord* w) { Reset(w); }

// The linear flag of w->kind decides which fields are summed, not which of the two functions is
// called.
int SumPit5PreviousMonths(AdvanceWorkRecord* w, int month, int stockTaking) {
  return SumPreviousMonths(w, month, stockTaking);
}
int SumPit5LPreviousMonths(AdvanceWorkRecord* w, int month, int stockTaking) {
  return SumPreviousMonths(w, month, stockTaking);
}

// Rebuilds the health rows of months 1 to `months`, the last one included, for the given partner.
// The running sums are only a tool here and are cleared again at the end, so SumPreviousMonths has
// to run before the next advance is computed. The table stays where the last seek left it.
int SumHealthRows(AdvanceWorkRecord* w, long partnerCode, int months, bool stockTaking) {
  const bool saved = w->stockTakingOn;
  // AddHealthRow takes the setting from the work record, so the argument is put there for the loop
  // and the former value restored afterwards.
  w->stockTakingOn = stockTaking;
  ClearSums(w);
  const AdvanceKind& k = *w->kind;
  DbfTable* t = AdvanceTable(k);
  int rc = t ? 0 : -1;
  for (int i = 1; t && i <= months; ++i) {
    if (SeekAdvancePeriod(t, partnerCode, i) != 0) {
      rc = -1;
      continue;
    }
    AddHealthRow(w, i, ReadMonthFigures(k));
  }
  w->stockTakingOn = saved;
  ClearSums(w);
  return rc;
}

void ComputePit5Advance(AdvanceWorkRecord* w) { ComputeScale(w); }
void ComputePit5LAdvance(AdvanceWorkRecord* w) { ComputeLinear(w); }
void ComputeAdvance(AdvanceWorkRecord* w) { w->kind->linear ? ComputeLinear(w) : ComputeScale(w); }

// The closing stock less the opening stock, not yet divided by shares. Record 1 holds the stock
// from December and record m + 1 the stock at the end of month m, so March closes with record 4.
double AdvanceStockDifference(AdvanceWorkRecord* w, int month, int quarterFlag) {
  DbfTable* t = StockTakingBinding.table;
  DbfField* rem = BoundField(&StockTakingBinding, "REM");
  if (!t || !rem || month < 1 || month > 12) return 0;
  const int o = TaxOptions.openingStockMonth;
  int opening = o + 1;
  bool fromDecember = false;
  // At a quarter's end an opening month later than the end of the quarter before cannot be used,
  // and December's stock is taken instead. For June an opening month of 3 gives record 4, one of 5
  // gives record 1; March takes record 1 in every case.
  if (w->quarterly == 'T' && quarterFlag) {
    if (month == 3)
      fromDecember = true, opening = 1;
    else if ((month == 6 && o > 3) || (month == 9 && o > 6) || (month == 12 && o > 9))
      fromDecember = true, opening = 1;
    // The message only when the opening month is not December already.
    if (month == 3 && o == 0) fromDecember = false;
  } else if (o >= month) {
    // The opening stock has to be older than the closing one: for April an opening month of 4
    // would compare record 5 with itself.
    fromDecember = true;
    opening = 1;
  }
  // The flag lives in the work record, so the message appears once for all the months summed,
  // until the record is reset.
  if (fromDecember && !w->stockMessageShown) {
    w->stockMessageShown = true;
    Uwaga(MSGID(kMsgOpeningStock));
  }
  const int32_t closing = month + 1;
  if (closing > d4reccount(t) || d4go(t, closing) != 0) return 0;
  const double end = f4double(rem);
  // A missing opening record counts as a stock of 0, whereas a missing closing record above ends
  // with no difference at all.
  const double start = opening <= d4reccount(t) && d4go(t, opening) == 0 ? f4double(rem) : 0;
  return end - start;
}

int RecomputeLedgerTotalsForAdvance() {
  // The binding is set aside and emptied, so the ledger opened here gets its own handle; closing
  // that one leaves the caller's table as it was.
  TableBinding saved = LedgerBinding;
  LedgerBinding.table = nullptr;
  if (OpenLedgerTable(WorkingYear(), 0) == 0 && LedgerBinding.table) {
    DbfTable* ledger = LedgerBinding.table;
    if (d4reccount(ledger) == 0) Uwaga(MSGID(kMsgEmptyLedger));
    // The totals are recomputed only under the lock. When the ledger cannot be opened or locked
    // the old totals remain, and the result is 0 all the same.
    if (set_lock(ledger, -1) == 0) {
      RecomputeLedgerTotalsForReaders();
      d4unlock(ledger);
    }
  }
  if (LedgerBinding.table) d4close(LedgerBinding.table);
  LedgerBinding = saved;
  return 0;
}

void KeepSharePercent(double value, DbfField* field) {
  // A share other than 0 is kept as entered; 0 counts as not filled in and is replaced by the
  // value.
  if (field && f4double(field) == 0) f4assign_double(field, value);
}
