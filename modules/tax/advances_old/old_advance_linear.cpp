// The linear-tax (PIT-5L) advance of a period before 2022: its computation
// on the sums of the periods 1 to n and its five screen pages.
#include <algorithm>

#include "common/tables/options.h"
#include "env/program/environment.h"
#include "env/screen/screen.h"
#include "env/text/qstr.h"
#include "modules/tax/advances_old/old_advance.h"
#include "modules/tax/returns/tax_resources.h"

namespace {

constexpr int kFirstYearWithCovidRows = 2020;
constexpr int kDeductionCol = 63, kPartsCol = 61;
constexpr int kDateCol = 31, kNumberCol = 43;
constexpr int kBusiness3 = 2;

int WorkingYear() { return EnvCurrent()->workingYear; }
double Max0(double x) { return x > 0 ? x : 0; }
double R4(double x) { return ROUND(x, 4); }

}  // namespace

// The tax is left unrounded: a base of 10000 at a rate of 19 gives 1900.
int LinearTax(double* tax, double base) {
  *tax = base * MainOptions.linearTaxRate / 100;
  return 0;
}

// Needs revenue and costs of the groups already in the work. Each row is written to the record
// before the rows below read it back, so the order of the puts is part of the computation.
int ComputePit5LCalculation(OldAdvanceWork* w) {
  const OldAdvanceKind& k = *w->kind;
  auto a = [&](const char* f) { return OldAmount(k, f); };
  auto put = [&](const char* f, double v) { SetOldAmount(k, f, v); };

  // Lowers the first group's costs in place, so a second run on the same work without refilling it
  // would subtract again. R47 is a percentage: 50 with a difference of 1000 takes off 500.00.
  w->costs[0] -= ROUND(a("R47") * OldStockDifference(w, w->period) * 0.01, 2);
  double revenue = 0, costs = 0, t[4] = {};
  for (int i = 0; i < k.groupCount; ++i) {
    const double d = w->revenue[i] - w->costs[i];
    w->income[i] = Max0(d);
    w->loss[i] = Max0(-d);
    revenue += w->revenue[i];
    costs += w->costs[i];
    // Incomes and losses are added group by group without netting: an income of 50 and a loss of
    // 20 give A65 = 50 and A66 = 20.
    if (i >= kBusiness3) {
      t[0] += w->revenue[i];
      t[1] += w->costs[i];
      t[2] += w->income[i];
      t[3] += w->loss[i];
    }
  }
  const char* business3[4] = {"A63", "A64", "A65", "A66"};
  for (int i = 0; i < 4; ++i) put(business3[i], t[i]);
  put("R19", revenue);
  put("R20", costs);
  // Here the groups are netted, so a loss in one does lower the income of another.
  put("R21", Max0(revenue - costs));
  put("R22", Max0(costs - revenue));

  put("R25", Max0(R4(R4(a("R21")) - R4(OldSum(w, "R23")) - R4(OldSum(w, "R24")) - OldSum(w, "R66"))));
  put("R27", ROUND(Max0(a("R25") + OldSum(w, "R26") + OldSum(w, "R67") - OldSum(w, "R68")), 0));
  double tax = 0;
  if (a("R27") > 0) LinearTax(&tax, a("R27"));
  put("R28", Max0(tax));
  put("R30", Max0(R4(R4(a("R28")) - R4(OldSum(w, "R29")))));
  put("R32", ROUND(Max0(a("R30") - a("R31")), 0));
  put("R33", a("R31") + a("R32"));
  // One decision amount carried from period to period; its used part not
  // rounded.
  put("R37", w->usedBefore);
  // The decision covers the advance only up to what is left of it: R32 = 251, R36 = 1000 and R37 =
  // 900 give R38 = 100 and R39 = 151. With R37 above R36 nothing is taken.
  put("R38", std::min(a("R32"), Max0(a("R36") - a("R37"))));
  put("R39", a("R32") - a("R38"));
  put("R41", a("R40") + a("R39"));
  put("P41", a("R42") + a("R41"));
  return 0;
}

void DefinePit5LCalculationFields(OldAdvanceWork* w) {
  const bool covid = WorkingYear() >= kFirstYearWithCovidRows;
  auto groups = [&](int first) {
    for (int i = 0; i < 2; ++i) DefineOldGroup(w, first + i, 4 + 7 * i, kPartsCol, true);
  };
  auto deduction = [&](int row, const char* name) { OldScreenField(w, row, kDeductionCol, name, true); };
  auto blank = [&](int row) {
    // Spaces hide the label that the page's text has in this row, so the rows below keep their
    // places.
    DefineWigetEx(row, 1, "                                                              ", 0, kWigetLabel);
  };
  OldPage(TaxResource<1033>, true);
  groups(0);
  OldPage(TaxResource<1034>, false);
  groups(2);
  OldPage(TaxResource<1035>, false);
  deduction(4, "R23");
  deduction(5, "R24");
  // The record's R66, R67 and R68 get a field only from 2020.
  covid ? deduction(6, "R66") : blank(6);
  deduction(7, "R26");
  if (covid) {
    deduction(8, "R67");
    deduction(9, "R68");
  } else {
    blank(8);
    blank(9);
  }
  deduction(10, "R29");
  for (int i = 0; i < 2; ++i) {
    OldScreenField(w, 13 + i, kDateCol, i == 0 ? "R351" : "R352", true);
    OldScreenField(w, 13 + i, kNumberCol, i == 0 ? "R341" : "R342", true);
  }
  OldScreenField(w, 15, kDeductionCol, "R36", true, kWigetNotNegative);
  deduction(17, "R40");
  deduction(18, "R42");
  OldPage(TaxResource<1036>, false);
  groups(4);
  OldPage(TaxResource<1037>, false);
  groups(6);
}
