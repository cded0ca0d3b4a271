// The tax-scale (PIT-5) advance of a period before 2022: its computation on
// the sums of the periods 1 to n and its eleven screen pages.
#include <algorithm>

#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/qstr.h"
#include "modules/tax/advances_old/old_advance.h"
#include "modules/tax/returns/partner_helpers.h"
#include "modules/tax/returns/scale_tax.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

// From this working year the record has the COVID-19 donations and the
// bad-debt relief.
constexpr int kFirstYearWithCovidRows = 2020;
// From this working year the advances take the advance scale; before it
// the tax scale of the year.
constexpr int kFirstAdvanceScaleYear = 2017;
constexpr int kDeductionCol = 63, kKindCol = 11, kPartsCol = 61, kNarrowPartsCol = 57;
constexpr int kDateCol = 31, kNumberCol = 43, kDecisionAmountCol = 64, kIncreaseCol = 64;

int WorkingYear() { return EnvCurrent()->workingYear; }
double Max0(double x) { return x > 0 ? x : 0; }
double R4(double x) { return ROUND(x, 4); }

// The groups' places in the record's list.
constexpr int kBusiness1 = 0, kZone1 = 4, kRental1 = 6, kBusiness5 = 8, kRental3 = 14;

// Needs income and loss of the groups already worked out. The fields must come in the order
// revenue, costs, income, loss. Incomes and losses are summed apart, without netting one group
// against another.
void Totals(OldAdvanceWork* w, int first, int count, const char* fields[4]) {
  const OldAdvanceKind& k = *w->kind;
  double t[4] = {};
  for (int i = first; i < first + count; ++i) {
    t[0] += w->revenue[i];
    t[1] += w->costs[i];
    t[2] += w->income[i];
    t[3] += w->loss[i];
  }
  for (int i = 0; i < 4; ++i) SetOldAmount(k, fields[i], t[i]);
}

}  // namespace

// Returns 0, or -1 when the tax cannot be computed. Rows are written to the record and read back
// by later ones, so the steps cannot be reordered freely.
int ComputePit5Calculation(OldAdvanceWork* w) {
  const OldAdvanceKind& k = *w->kind;
  auto a = [&](const char* f) { return OldAmount(k, f); };
  auto put = [&](const char* f, double v) { SetOldAmount(k, f, v); };
  auto sum = [&](const char* f) { return R4(OldSum(w, f)); };

  // Changes the costs in place, before anything is derived from them, so a run needs freshly
  // filled costs. R68 is a percentage: 40 with a difference of 500 lowers the costs by 200.00, and
  // a negative difference raises them.
  w->costs[kBusiness1] -= ROUND(a("R68") * OldStockDifference(w, w->period) * 0.01, 2);
  for (int i = 0; i < k.groupCount; ++i) {
    const double d = w->revenue[i] - w->costs[i];
    // At most one of the two is above zero: revenue 100 and costs 130 give income 0 and loss 30.
    w->income[i] = Max0(d);
    w->loss[i] = Max0(-d);
  }
  const char* business5[4] = {"A63", "A64", "A65", "A66"};
  const char* rental3[4] = {"A109", "A110", "A111", "A112"};
  // Covers groups 8 to 13, and the next call groups 14 to 19.
  Totals(w, kBusiness5, 6, business5);
  Totals(w, kRental3, 6, rental3);

  double businessRevenue = 0, businessCosts = 0, rentalRevenue = 0, rentalCosts = 0;
  for (int i = 0; i < k.groupCount; ++i) {
    // Every group not of the rental kind counts as business.
    if (k.groups[i].kind == kOldRental) {
      rentalRevenue += w->revenue[i];
      rentalCosts += w->costs[i];
    } else {
      businessRevenue += w->revenue[i];
      businessCosts += w->costs[i];
    }
  }
  // Cleared first so that a partner flagged linear keeps no earlier business amounts; the lines
  // below then read zeros.
  for (const char* f : {"R19", "R20", "R21", "R22"}) put(f, 0);
  if (!w->linearPartner) {
    put("R19", businessRevenue);
    put("R20", businessCosts);
  }
  const double businessIncome = Max0(a("R19") - a("R20")), businessLoss = Max0(a("R20") - a("R19"));
  put("R23", rentalRevenue);
  put("R24", rentalCosts);
  put("R25", Max0(rentalRevenue - rentalCosts));
  put("R26", Max0(rentalCosts - rentalRevenue));
  // Income with income and loss with loss: a rental loss does not lower a
  // business income.
  put("R27", a("R19") + a("R23"));
  put("R28", a("R20") + a("R24"));
  // A business income of 100 with a rental loss of 30 gives R29 = 100 and R30 = 30, not a net 70.
  put("R29", businessIncome + a("R25"));
  put("R30", businessLoss + a("R26"));

  put("R33", Max0(R4(R4(a("R29")) - sum("R31") - sum("R32"))));
  double deductions = 0;
  for (const char* f : {"R34", "R35", "R37", "R39", "R40", "R41", "R64"}) deductions += sum(f);
  // RE3 raises the base and RE4 lowers it, and the result stops at zero.
  put("R42", Max0(R4(a("R33") - deductions + OldSum(w, "RE3") - OldSum(w, "RE4"))));
  put("R44", ROUND(a("R42") + OldSum(w, "R43"), 0));

  double tax = 0;
  // Without a positive base the scale is not called and the tax stays 0.
  if (a("R44") > 0) {
    const int noReduction = PartnerFlag("COD") == 'N';
    // The advance scale also needs the period and whether it is a month or a quarter; the scale of
    // the year depends on neither.
    const int rc = WorkingYear() < kFirstAdvanceScaleYear
                       ? ScaleTax(&tax, a("R44"), noReduction)
                       : ScaleAdvanceTax(&tax, a("R44"), noReduction, w->period, w->quarterly);
    // Leaves with the rows up to R44 already written and those from R45 on still holding their
    // earlier values.
    if (rc != 0) return -1;
  }
  put("R45", Max0(tax));
  put("R51", Max0(R4(R4(a("R45")) - sum("R46") - sum("R47") - sum("R48") - sum("R50"))));
  put("R53", ROUND(Max0(a("R51") - a("R52")), 0));
  put("R54", a("R52") + a("R53"));

  // What earlier periods have not used of the decisions, never below zero. With a total of 1000,
  // 900 used and R53 = 250, R59 becomes 100 and R60 150.
  const double remaining = Max0(w->decisionTotal - w->usedBefore);
  put("R59", ROUND(std::min(a("R53"), remaining), 0));
  put("R58", w->usedBefore);
  put("R60", a("R53") - a("R59"));
  put("R62", a("R61") + a("R60"));
  put("PRZ", a("R63") + a("R62"));
  return 0;
}

// A partner flagged linear gets six of the eleven pages, those of business groups being left out.
// Fields follow the OldPage call of the page they stand on, so the calls must keep their order.
void DefinePit5CalculationFields(OldAdvanceWork* w) {
  const bool business = !w->linearPartner;
  const bool covid = WorkingYear() >= kFirstYearWithCovidRows;
  auto groups = [&](int first, int count, int partsCol) {
    // Each group takes seven rows, starting at rows 4, 11 and 18.
    for (int i = 0; i < count; ++i) DefineOldGroup(w, first + i, 4 + 7 * i, partsCol, true);
  };
  auto deduction = [&](int row, const char* name, bool offered) {
    OldScreenField(w, row, kDeductionCol, name, offered);
  };
  // A row the working year does not know: its label covered.
  auto blank = [&](int row) { DefineWigetEx(row, 1, "                                                              ", 0, kWigetLabel); };
  // Goes to whichever page is opened first: 1022 with business, otherwise 1025.
  bool first = true;
  if (business) {
    OldPage(TaxResource<1022>, first);
    first = false;
    groups(kBusiness1, 2, kPartsCol);
    OldPage(TaxResource<1023>, false);
    groups(kBusiness1 + 2, 2, kPartsCol);
    OldPage(TaxResource<1024>, false);
    for (int i = 0; i < 2; ++i) {
      // These blocks are nine rows apart, at 5 and 14, because each has two more fields below the
      // group, in rows 11 and 12 and rows 20 and 21.
      const int row = 5 + 9 * i;
      DefineOldGroup(w, kZone1 + i, row, kNarrowPartsCol, true);
      OldScreenField(w, row + 6, 34, i == 0 ? "R114" : "R130", true);
      OldScreenField(w, row + 7, kIncreaseCol, i == 0 ? "R115" : "R131", true);
    }
  }
  OldPage(TaxResource<1025>, first);
  groups(kRental1, 2, kNarrowPartsCol);

  OldPage(TaxResource<1026>, false);
  // For a partner flagged linear the field is still defined but passed as not offered, so the rows
  // of the page stay in place.
  deduction(4, "R31", business);
  deduction(5, "R32", true);
  deduction(6, "R34", true);
  deduction(7, "R35", true);
  deduction(8, "R37", true);
  OldScreenField(w, 9, kKindCol, "R36", true);
  deduction(10, "R39", true);
  OldScreenField(w, 11, kKindCol, "R38", true);
  if (covid)
    deduction(12, "R64", true);
  else
    blank(12);

  OldPage(TaxResource<1027>, false);
  deduction(4, "R40", business);
  deduction(5, "R41", business);
  deduction(6, "R43", true);
  if (covid) {
    deduction(8, "RE3", business);
    deduction(9, "RE4", business);
  } else {
    // Row 7 is covered as well, although it has no field in the later years either.
    for (int row : {7, 8, 9}) blank(row);
  }

  OldPage(TaxResource<1028>, false);
  deduction(4, "R46", true);
  deduction(5, "R47", business);
  deduction(6, "R48", business);
  deduction(7, "R50", true);
  OldScreenField(w, 8, kKindCol, "R49", true);
  deduction(9, "R52", true);
  for (int i = 0; i < 2; ++i) {
    OldScreenField(w, 12 + i, kDateCol, i == 0 ? "R561" : "R562", true);
    OldScreenField(w, 12 + i, kNumberCol, i == 0 ? "R551" : "R552", true);
    // The amounts of the two decisions, limited to values that are not negative.
    OldScreenField(w, 12 + i, kDecisionAmountCol, i == 0 ? "R571" : "R572", true, kWigetNotNegative);
  }
  deduction(15, "R61", true);
  deduction(16, "R63", true);

  if (business) {
    OldPage(TaxResource<1029>, false);
    // Groups 8 to 10 here and 11 to 13 on the next page, the same ones the computation totals into
    // A63 to A66.
    groups(kBusiness5, 3, kPartsCol);
    OldPage(TaxResource<1030>, false);
    groups(kBusiness5 + 3, 3, kPartsCol);
  }
  OldPage(TaxResource<1031>, false);
  // The further rentals, groups 14 to 19, are shown to every partner, three to a page.
  groups(kRental3, 3, kPartsCol);
  OldPage(TaxResource<1032>, false);
  groups(kRental3 + 3, 3, kPartsCol);
}
