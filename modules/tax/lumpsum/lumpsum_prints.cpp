/*
 * Fills and prints the lump-sum settlement pages for a month, a quarter or a year. The month page
 * takes its amounts from the table row that is current, so the caller positions the table first. A
 * period is recomputed instead: the partner's month rows are walked and summed into the window
 * context's period record, the sums are settled into bases and tax per rate class, and the page
 * fillers read that record. The context's private rental limit must be set before settling, and
 * the next computation overwrites the record, so computing and printing go together.
 */
#include "modules/tax/lumpsum/lumpsum_prints.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/fields.h"
#include "common/formatters.h"
#include "common/print_template.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/def/field_helpers.h"
#include "env/print/page_file.h"
#include "env/print/page_print.h"
#include "env/program/environment.h"
#include "env/text/cp_literal.h"
#include "env/text/msgtab.h"
#include "env/text/qstr.h"
#include "modules/tax/returns/lumpsum_record.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

enum : unsigned {
  kMsgYearTitle = 213,   // "Ryczałt dla %s za rok %4d"
  kMsgMonthTitle = 214,  // "Ryczałt dla %s za %s %4d"
};

constexpr int kWidth = 129, kMonthRows = 51, kPeriodRows = 56, kSummaryRows = 42;
constexpr int kPrintOptions = 2304;
// Amounts: width 10 with 2 decimals, no thousands groups; whole zloty.
constexpr unsigned kCents = PtAmount(10, 2u | 0x20u);
constexpr unsigned kZloty = PtAmount(10, 0u | 0x20u);
constexpr unsigned kPercent = PtAmount(6, 2u | 0x20u);

inline constexpr int (*PeriodPage)() = TaxResource<9>;
inline constexpr int (*MonthPage)() = TaxResource<1002>;
inline constexpr int (*QuarterlySummaryPage)() = TaxResource<2141>;
inline constexpr int (*MonthlySummaryPage)() = TaxResource<2142>;

// The columns of the revenue groups and rate classes on the pages.
constexpr int kGroupCol[kLumpSumGroups] = {8, 19, 30, 41, 52, 63, 85, 96, 107};
// Indexed like kLumpSumRateSuffix, as kGroupCol is like kLumpSumGroupSuffix. The two tables skip
// different columns (41 here, 74 there), so they cannot stand in for each other.
constexpr int kClassCol[kLumpSumRates] = {8, 19, 30, 52, 63, 74, 85, 96, 107};
constexpr int kRateCol[kLumpSumRates] = {17, 28, 39, 50, 61, 72, 83, 94, 105};
constexpr int kTotalCol = 118, kDeductionCol = 117;

int WorkingYear() { return EnvCurrent()->workingYear; }
// Reads from the row the lump-sum table stands on; the result changes when the table moves.
double A(const char* name) { return RyczaltAmount(name); }
// Cuts negative amounts to zero.
double Pos(double v) { return v > 0 ? v : 0; }

void Amount(PrintContext* ctx, int row, int col, double v, unsigned format = kCents) {
  PrintDouble(ctx, kPtCell, row, col, kPtValue, v, format);
}
void Text(PrintContext* ctx, int row, int col, const std::string& text) {
  PrintString(ctx, kPtCell, row, col, kPtValue, text.c_str(), 0u);
}
// The copy is bounded by f4len because the field's data is not a terminated string. A field that
// is not found gives an empty text.
std::string PartnerText(const char* name) {
  DbfField* f = PartnerField(name);
  return f ? Trim(std::string(f4ptr(f), f4len(f))) : std::string();
}
// A month outside 1 to 12 gives an empty name instead of reading past MonthTable.
std::string MonthName(int month) {
  return month >= 1 && month <= 12 ? Trim(MonthTable[month - 1].name) : std::string();
}

// The partner's data of every page: NIP, name and birth date, address, the
// tax office.
void PartnerBlock(PrintContext* ctx) {
  Text(ctx, 4, 20, PartnerText("NIP"));
  std::string born;
  if (DbfField* d = PartnerField("DAU"); d && !FieldIsEmpty(d)) born = FullDateQStr(f4ptr(d));
  Text(ctx, 5, 20, TrimStringsToQStr_(PartnerText("NAZ").c_str(), PartnerText("IM1").c_str(), born.c_str(), nullptr));
  Text(ctx, 6, 20, TrimStringsToQStr_(PartnerText("KOD").c_str(), PartnerText("MIA").c_str(), nullptr));
  // The text built for NRM is a temporary that lives until the whole call ends, so its c_str()
  // stays valid here. The closing nullptr ends the argument list.
  Text(ctx, 7, 20,
       TrimStringsToQStr_(PartnerText("ULI").c_str(), PartnerText("NRD").c_str(),
                          PartnerText("NRM").empty() ? "" : ("/ " + PartnerText("NRM")).c_str(), nullptr));
  if (DbfField* office = BoundField(&TaxOfficesBinding, "NAZ"); office && TaxOfficesBinding.table)
    Text(ctx, 9, 20, Trim(std::string(f4ptr(office), f4len(office))));
}

// ---- the month --------------------------------------------------------------------------

struct MonthPrint {
  LumpSumWindowContext* context;
  int month;
};

// Returns the number of pages filled: 0 when the page could not be begun, otherwise 1.
int FillMonthPage(PrintContext* ctx, void* user) {
  const auto* m = static_cast<MonthPrint*>(user);
  PrintDefinePage(ctx, nullptr, kWidth, kMonthRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  LayPrintTemplate(ctx, MonthPage());
  Text(ctx, 1, 57, PrintfQStr("%s %d", MonthName(m->month).c_str(), WorkingYear()));
  PartnerBlock(ctx);
  for (int g = 0; g < kLumpSumGroups; ++g) {
    // The field is chosen by a one-letter prefix and the group's suffix. The totals in the last
    // column are read from their own fields, not added up here.
    Amount(ctx, 15, kGroupCol[g], RyczaltAmountOf('S', kLumpSumGroupSuffix[g]));
    Amount(ctx, 17, kGroupCol[g], RyczaltAmountOf('B', kLumpSumGroupSuffix[g]));
  }
  Amount(ctx, 15, kTotalCol, A("RSR"));
  Amount(ctx, 17, kTotalCol, A("BIR"));
  Amount(ctx, 19, 41, A("NPU"));
  for (int i = 0; i < kLumpSumRates; ++i) {
    Amount(ctx, 21, kClassCol[i], RyczaltAmountOf('C', kLumpSumRateSuffix[i]));
    Amount(ctx, 23, kClassCol[i] + 1, RyczaltAmountOf('U', kLumpSumRateSuffix[i]), kPercent);
    Amount(ctx, 42, kRateCol[i], RyczaltAmountOf('O', kLumpSumRateSuffix[i]));
    Amount(ctx, 44, kRateCol[i], RyczaltAmountOf('P', kLumpSumRateSuffix[i]), kZloty);
    Amount(ctx, 46, kRateCol[i], RyczaltAmountOf('R', kLumpSumRateSuffix[i]));
  }
  Amount(ctx, 21, kTotalCol, A("CIR"));
  // For a quarterly partner the last month of a quarter prints the K fields and their sum; the
  // other months, and all months of a monthly partner, print the O fields and the stored ORA.
  // March thus shows KST for the first partner and OST for the second.
  const bool quarter = m->context && m->context->quarterly && IsQuarterEndMonth(m->month);
  const char* const deductions[4] = {quarter ? "KST" : "OST", quarter ? "KZU" : "OZU", quarter ? "KZD" : "OIN",
                                     quarter ? "KTP" : "OTP"};
  double sum = 0;
  for (int k = 0; k < 4; ++k) {
    Amount(ctx, 27 + k, kDeductionCol, A(deductions[k]));
    sum += A(deductions[k]);
  }
  Amount(ctx, 32, kDeductionCol, quarter ? sum : A("ORA"));
  Amount(ctx, 34, kDeductionCol, A("DLM"));
  Amount(ctx, 35, kDeductionCol, A("DLW"));
  Amount(ctx, 36, kDeductionCol, A("ZWO"));
  Amount(ctx, 42, kTotalCol, A("ORZ"));
  Amount(ctx, 46, kTotalCol, A("RRY"));
  Amount(ctx, 48, kTotalCol, A("RNA"), kZloty);
  PrintEndPage(ctx);
  return 1;
}

// ---- the period ----------------------------------------------------------------------------

struct PeriodWalk {
  LumpSumWindowContext* c;
  int first, last;
  // What is left of the relief's limit; ExemptionFactor lowers it month by month.
  double pool;
  bool relief;
  // Rental sums of the year's months before the period, needed because the rental limits are used
  // up from January on.
  double privateBefore, businessBefore;
  double privateOfPeriod;
};

// The exempt part of the month's revenue taken from the pool of the relief;
// the factor that leaves the rest.
double ExemptionFactor(PeriodWalk* w, int month, double* exempt) {
  *exempt = 0;
  // A factor of 1 with nothing exempt leaves the month's revenue whole and the pool untouched.
  if (!w->relief) return 1;
  DbfField* n30 = PartnerField("N30");
  // The month itself is the index, so January is read from the second character and December needs
  // a field of at least 13. A shorter field counts as no flag.
  const bool monthFlag = n30 && month >= 1 && static_cast<uint32_t>(month) < f4len(n30) && f4ptr(n30)[month] == 'T';
  if (!(PartnerFlag("UR4") == 'T' || PartnerFlag("RE6") == 'T' || monthFlag)) return 1;
  const double r = A("RSR") + A("BIR");
  // With 10000 in the pool and 8000 of revenue, 8000 is exempt and the factor is 0. The next month
  // with 8000 gets the remaining 2000 and the factor 1 - 2000/8000 = 0.75. Revenue of zero or less
  // takes nothing from the pool.
  const double e = std::min(w->pool, Pos(r));
  *exempt = e;
  w->pool -= e;
  return r > 0 ? 1 - e / r : 1;
}

// Called for each row of the walk. The rows must come in month order: the pool is spent as they
// pass, and the first month after the period returns false.
bool AddPeriodMonth(int m, void* user) {
  auto* w = static_cast<PeriodWalk*>(user);
  LumpSumPeriodSums& p = w->c->period;
  if (m < w->first) {
    // The months before the period used the relief's pool and the rental
    // limits already.
    double exempt = 0;
    // Called for its effect on the pool alone; the exempt amount belongs to an earlier period and
    // is dropped.
    ExemptionFactor(w, m, &exempt);
    w->privateBefore += A("NPU");
    w->businessBefore += A("SNA") + A("BNA");
    return true;
  }
  if (m > w->last) return false;
  for (int g = 0; g < kLumpSumGroups; ++g) {
    p.share[g] += RyczaltAmountOf('S', kLumpSumGroupSuffix[g]);
    p.other[g] += RyczaltAmountOf('B', kLumpSumGroupSuffix[g]);
  }
  p.shareTotal += A("RSR");
  p.otherTotal += A("BIR");
  for (int i = 0; i < kLumpSumRates; ++i) p.revenue[i] += RyczaltAmountOf('C', kLumpSumRateSuffix[i]);
  p.revenueTotal += A("CIR");
  p.s85 += A("S85");
  p.s12 += A("S12");
  p.privateRental += A("NPU");
  w->privateOfPeriod += A("NPU");
  p.ost += A("OST");
  p.ozu += A("OZU");
  p.oin += A("OIN");
  p.otp += A("OTP");
  // The guard keeps the index inside the twelve slots. Months outside the period keep the zeros
  // set before the walk.
  if (m >= 1 && m <= 12) {
    p.due[m - 1] = A("RNA");
    p.paid[m - 1] = A("ZAP");
  }
  double exempt = 0;
  // Must run once per month, since every call draws on the pool. The one factor is applied to all
  // revenue groups alike; the private rental stays outside it.
  const double u = ExemptionFactor(w, m, &exempt);
  p.exempt += exempt;
  for (int g = 0; g < kLumpSumGroups; ++g)
    p.afterExemption[g] +=
        u * (RyczaltAmountOf('S', kLumpSumGroupSuffix[g]) + RyczaltAmountOf('B', kLumpSumGroupSuffix[g]));
  // These two are taken from the period's last month and not summed. They stay zero when that
  // month has no row.
  if (m == w->last) {
    p.dlm = A("DLM");
    p.dlw = A("DLW");
  }
  return true;
}

// Turns the walked sums into revenue, deduction, base and tax per rate class. It needs the
// finished walk and the context's private rental limit.
void SettlePeriod(PeriodWalk* w) {
  LumpSumWindowContext* c = w->c;
  LumpSumPeriodSums& p = c->period;
  const int year = WorkingYear();
  double business[kLumpSumRates] = {};
  for (int g = 0; g < kLumpSumGroups; ++g)
    if (g != kLgNA) business[LumpSumClassOfGroup(g)] += p.afterExemption[g];
  // The business rental within and above option 34, counting what the
  // months before the period had.
  const double na = p.afterExemption[kLgNA];
  // With a limit of, say, 100000, 90000 before the period and 20000 in it, 10000 falls above and
  // 10000 within. With 150000 before, the outer min holds the part above at 20000, so the part
  // within never goes negative.
  p.businessAbove = std::min(Pos(w->businessBefore + na - BusinessRentalLimit()), na);
  p.businessWithin = na - p.businessAbove;
  business[kLsUS] += p.businessWithin;
  business[kLsNW] += p.businessAbove;
  // The private rental above its limit.
  const double privateRental = w->privateOfPeriod;
  // Split in the same way, against the limit the caller has put into the context.
  p.privateAbove = std::min(Pos(w->privateBefore + privateRental - c->privateRentalLimit), privateRental);
  p.privateWithin = privateRental - p.privateAbove;
  double t0 = 0;
  for (int i = 0; i < kLumpSumRates; ++i) {
    p.byRate[i] = business[i];
    t0 += business[i];
  }
  // The private rental is added to byRate but not to business or t0, because the second pair of
  // deductions below is shared out over business revenue alone.
  p.byRate[kLsUS] += p.privateWithin;
  p.byRate[kLsNW] += p.privateAbove;
  const double t = t0 + p.privateWithin + p.privateAbove;
  p.byRateTotal = t;
  double share[kLumpSumRates] = {};
  // The first pair is spread over all revenue, the second over business revenue. With 6000 of
  // business revenue in one class, 4000 of private rental in another, a = 1000 and b = 600, the
  // first class gets 600 + 600 = 1200 and the second 400.
  const double a = p.ost + p.ozu, b = p.oin + p.otp;
  for (int i = 0; i < kLumpSumRates; ++i) {
    share[i] = t != 0 ? p.byRate[i] / t : 0;
    p.percent[i] = ROUND(share[i] * 100, 2);
    // Each share is rounded and capped by the class's revenue, so the total can differ from the
    // amounts entered.
    p.deduction[i] = std::min(p.byRate[i], ROUND(share[i] * a, 2));
    if (t0 > 0 && b > 0) p.deduction[i] += std::min(business[i], ROUND(b * business[i] / t0, 2));
  }
  // Leaves out OIN and OTP when there was no business revenue to take them from.
  p.deductionsPrinted = t0 > 0 && b > 0 ? p.ost + p.ozu + p.oin + p.otp : a;
  const double d = p.dlw - p.dlm;
  p.deductionTotal = p.baseTotal = p.taxTotal = 0;
  for (int i = 0; i < kLumpSumRates; ++i) {
    p.deductionTotal += p.deduction[i];
    // The difference of DLW and DLM is shared out by revenue, and the base is rounded to whole
    // zloty before the rate is applied. Revenue 6000.40, deduction 1200, share 0.6 and d = 100
    // give 4860.40, so 4860; at a rate of 0.085 the tax is 413.10. Pos holds the base at zero when
    // deductions exceed the revenue.
    p.base[i] = Pos(ROUND(p.byRate[i] - p.deduction[i] + share[i] * d, 0));
    p.baseTotal += p.base[i];
    p.tax[i] = ROUND(p.base[i] * LumpSumRateOf(year, i), 2);
    p.taxTotal += p.tax[i];
  }
}

// Adds all twelve slots, so a quarter's totals cover just its own three months. A positive
// difference means more was due than paid.
void TotalsOfDueAndPaid(LumpSumPeriodSums* p) {
  p->dueTotal = p->paidTotal = 0;
  for (int m = 0; m < 12; ++m) {
    p->dueTotal += p->due[m];
    p->paidTotal += p->paid[m];
  }
  p->difference = p->dueTotal - p->paidTotal;
}

struct PeriodPrint {
  LumpSumWindowContext* context;
  int period;
};

int FillPeriodPage(PrintContext* ctx, const PeriodPrint* pp) {
  const LumpSumPeriodSums& p = pp->context->period;
  PrintDefinePage(ctx, nullptr, kWidth, kPeriodRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  LayPrintTemplate(ctx, PeriodPage());
  // The year is tested first because 13 / 3 would give 4 and print as the fourth quarter.
  const std::string when = pp->period == kLumpSumYearPeriod ? PrintfQStr("rok %i", WorkingYear())
                                                            : PrintfQStr("%s %i", QuarterRoman(pp->period / 3), WorkingYear());
  Text(ctx, 1, 57, when);
  PartnerBlock(ctx);
  for (int g = 0; g < kLumpSumGroups; ++g) {
    Amount(ctx, 15, kGroupCol[g], p.share[g]);
    Amount(ctx, 17, kGroupCol[g], p.other[g]);
  }
  Amount(ctx, 15, kTotalCol, p.shareTotal);
  Amount(ctx, 17, kTotalCol, p.otherTotal);
  Amount(ctx, 19, 41, p.privateRental);
  // The private rental has a single column in this row, so the same amount is also the row's
  // total.
  Amount(ctx, 19, kTotalCol, p.privateRental);
  for (int i = 0; i < kLumpSumRates; ++i) {
    Amount(ctx, 21, kClassCol[i], p.revenue[i]);
    // Row 21 shows revenue as stored in the month rows; this one shows it after the exemption and
    // the split of the rentals. It stays zero when the settlement was skipped.
    Amount(ctx, 27, kClassCol[i], p.byRate[i]);
    Amount(ctx, 29, kClassCol[i] + 1, p.percent[i], kPercent);
    Amount(ctx, 47, kRateCol[i], p.deduction[i]);
    Amount(ctx, 49, kRateCol[i], p.base[i], kZloty);
    Amount(ctx, 51, kRateCol[i], p.tax[i]);
  }
  Amount(ctx, 21, kTotalCol, p.revenueTotal);
  Amount(ctx, 23, kDeductionCol, p.exempt);
  Amount(ctx, 27, kTotalCol, p.byRateTotal);
  const double deductions[4] = {p.ost, p.ozu, p.oin, p.otp};
  for (int k = 0; k < 4; ++k) Amount(ctx, 33 + k, kDeductionCol, deductions[k]);
  Amount(ctx, 38, kDeductionCol, p.deductionsPrinted);
  Amount(ctx, 40, kDeductionCol, p.dlm);
  Amount(ctx, 41, kDeductionCol, p.dlw);
  Amount(ctx, 47, kTotalCol, p.deductionTotal);
  Amount(ctx, 49, kTotalCol, p.baseTotal, kZloty);
  Amount(ctx, 51, kTotalCol, p.taxTotal);
  Amount(ctx, 53, kTotalCol, ROUND(p.taxTotal, 0), kZloty);
  PrintEndPage(ctx);
  return 1;
}

int FillYearSummary(PrintContext* ctx, const PeriodPrint* pp) {
  const LumpSumPeriodSums& p = pp->context->period;
  const bool quarterly = pp->context->quarterly != 0;
  PrintDefinePage(ctx, nullptr, kWidth, kSummaryRows, 0, 0, nullptr, nullptr, 0);
  if (!PrintBeginPage(ctx)) return 0;
  LayPrintTemplate(ctx, quarterly ? QuarterlySummaryPage() : MonthlySummaryPage());
  const int periods = quarterly ? 4 : 12;
  for (int k = 0; k < periods; ++k) {
    // A quarter's due and paid amounts are read from its last month: k = 0 gives 3 and k = 3 gives
    // 12.
    const int month = quarterly ? 3 * (k + 1) : k + 1;
    Amount(ctx, 4 + 2 * k, 69, p.due[month - 1], kZloty);
    Amount(ctx, 4 + 2 * k, 88, p.paid[month - 1], kZloty);
  }
  const double due = ROUND(p.dueTotal, 0), tax = ROUND(p.taxTotal, 0), paid = p.paidTotal;
  // The monthly rows lie 16 below the quarterly ones: eight more periods at two rows each.
  const int rows[5] = {quarterly ? 14 : 30, quarterly ? 16 : 32, quarterly ? 18 : 34, quarterly ? 21 : 37,
                       quarterly ? 23 : 39};
  Amount(ctx, rows[0], 69, due, kZloty);
  Amount(ctx, rows[0], 88, paid, kZloty);
  Amount(ctx, rows[1], 69, tax, kZloty);
  // Keeps its sign: negative when the recomputed tax is higher than the sum due month by month.
  Amount(ctx, rows[2], 69, due - tax, kZloty);
  // At most one of these two rows is above zero: tax 1200 against 1000 paid prints 200 here and 0
  // below.
  Amount(ctx, rows[3], 69, Pos(tax - paid), kZloty);
  Amount(ctx, rows[4], 69, Pos(paid - tax), kZloty);
  PrintEndPage(ctx);
  return 1;
}

// The page count must agree with the one given to PrintStoredPages: two for the year, one for a
// quarter.
int FillPeriodPages(PrintContext* ctx, void* user) {
  const auto* pp = static_cast<PeriodPrint*>(user);
  int pages = FillPeriodPage(ctx, pp);
  if (pp->period == kLumpSumYearPeriod) pages += FillYearSummary(ctx, pp);
  return pages;
}

}  // namespace

int ComputeLumpSumPeriod(LumpSumWindowContext* c, int period) {
  if (!c) return -1;
  const int last = period == kLumpSumYearPeriod ? 12 : period;
  // A quarter is named by its last month, so period 6 covers months 4 to 6.
  const int first = period == kLumpSumYearPeriod ? 1 : period - 2;
  // The walk only adds, so sums left from an earlier period must be cleared first.
  c->period = LumpSumPeriodSums{};
  PeriodWalk w{c, first, last, 0, c->reliefApplies != 0, 0, 0, 0};
  if (w.relief) w.pool = LumpSumPit0Limit(WorkingYear());
  if (ForEachPartnerRow(c->partnerRecord, AddPeriodMonth, &w) != 0) return -1;
  // Without revenue the bases and tax stay zero, but the due and paid amounts are still totalled.
  if (c->period.revenueTotal > 0) SettlePeriod(&w);
  TotalsOfDueAndPaid(&c->period);
  return 0;
}

int PrintLumpSumMonth(LumpSumWindowContext* c, int month) {
  DbfTable* t = RyczaltTable();
  if (!c || !t) return -1;
  const int32_t row = PartnerRowOfMonth(c->partnerRecord, month);
  if (row <= 0) return -1;
  const int32_t saved = d4recno(t);
  // FillMonthPage reads the current row, so the table has to stay on this one until the printing
  // returns.
  if (saved != row) d4go(t, row);
  const std::string title =
      PrintfQStr(MSGID(kMsgMonthTitle), PartnerText("NAZ").c_str(), MonthName(month).c_str(), WorkingYear());
  const PrintoutKey key{kLumpSumStoredOwner, kLumpSumStoredMonth, c->partnerRecord, month, WorkingYear()};
  // Holds pointers to the title and the key, which must therefore outlive the call that prints.
  const StoredPrintout printout{TaxpayerBinding.table, "SUM", "Rozliczenie ryczałtu"_cp, kWidth, kPrintOptions,
                                title.c_str(), &key};
  MonthPrint m{c, month};
  PrintStoredPages(printout, kMonthRows, 1, FillMonthPage, &m);
  // The window's row is restored only if it was a real record; past the end of the table d4recno
  // gives a number above the record count.
  if (saved != row && saved >= 1 && saved <= d4reccount(t)) d4go(t, saved);
  if (month == 12) PrintLumpSumPeriod(c, kLumpSumYearPeriod);
  return 0;
}

void PrintLumpSumPeriod(LumpSumWindowContext* c, int period) {
  if (!c || !RyczaltTable()) return;
  const int last = period == kLumpSumYearPeriod ? kLumpSumYearPeriod : period;
  // Has to precede the computation, which splits the private rental by this limit.
  c->privateRentalLimit = PrivateRentalLimitOf(WorkingYear(), last, PartnerFlag("KON"));
  if (ComputeLumpSumPeriod(c, period) != 0) return;
  const bool year = period == kLumpSumYearPeriod;
  const std::string surname = PartnerText("NAZ");
  const std::string title = year ? PrintfQStr(MSGID(kMsgYearTitle), surname.c_str(), WorkingYear())
                                 : PrintfQStr(MSGID(kMsgMonthTitle), surname.c_str(), QuarterRoman(period / 3),
                                              WorkingYear());
  // The year shares the month's kind and is told apart by period 13. A quarter needs its own kind,
  // because its period 3, 6, 9 or 12 is also a month's number.
  const PrintoutKey key{kLumpSumStoredOwner, static_cast<uint8_t>(year ? kLumpSumStoredMonth : kLumpSumStoredQuarter),
                        c->partnerRecord,
                        period, WorkingYear()};
  const StoredPrintout printout{TaxpayerBinding.table, "SUR",
                                year ? "Roczne rozliczenie ryczałtu"_cp : "Kwartalne rozliczenie ryczałtu"_cp, kWidth,
                                kPrintOptions, title.c_str(), &key};
  PeriodPrint pp{c, period};
  PrintStoredPages(printout, kPeriodRows, year ? 2 : 1, FillPeriodPages, &pp);
}
