// The computation of the annual health settlement: the lump-sum factor by
// revenue, the three columns by the settled year's figures (the months of
// the two halves up to working year 2023, of the whole year from 2024), the
// changes of the form and the netted totals.
#include <gtest/gtest.h>

#include "modules/tax/returns/health_compute.h"

namespace QUIL_FILE_SCOPE {

TEST(HealthFactor, TheRevenueLimitsBelongToTheLowerFactor) {
  struct Case {
    double revenue, factor;
  };
  const Case cases[] = {{0, 0.6},        {60000.00, 0.6},  {60000.01, 1.0},
                        {300000.00, 1.0}, {300000.01, 1.8}, {1000000, 1.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revenue);
    for (int year : {2022, 2025, 2026}) EXPECT_DOUBLE_EQ(LumpSumHealthFactor(year, c.revenue), c.factor);
  }
  // The monthly base is rounded before it is multiplied by the months.
  EXPECT_DOUBLE_EQ(LumpSumHealthMonthBase(2023, 100000), 6965.94);
  EXPECT_DOUBLE_EQ(LumpSumHealthMonthBase(2024, 100000), 7767.85);
  EXPECT_DOUBLE_EQ(LumpSumHealthMonthBase(2024, 50000), 4660.71);
}

HealthColumns Columns(int fop, int zfo, int months) {
  HealthColumns c;
  c.fop = fop;
  c.ilr = 1;
  c.zfo = zfo;
  c.zfp = 1;
  c.imp = c.imk = months / 2;
  c.mzdr = months;
  return c;
}

TEST(HealthColumnsOfAYear, TheBasesComeFromTheSettledYearsFigures) {
  struct Case {
    const char* name;
    int workingYear;
    HealthColumns c;
    double rpwp, rskp, rpwl, rskl, rpwr, rskr;
  };
  auto with = [](HealthColumns c, double przp, double przl, double przr) {
    c.przp = przp;
    c.przl = przl;
    c.przr = przr;
    return c;
  };
  const Case cases[] = {
      // Up to 2023: the two halves' months at the settled year's minimum.
      {"2023 scale below the minimum", 2023, with(Columns(1, 1, 12), 10000, 0, 0), 36120.00, 3250.80, 0, 0, 0, 0},
      {"2023 linear at 4.9 %", 2023, with(Columns(2, 1, 12), 0, 100000, 0), 0, 0, 100000, 4900.00, 0, 0},
      {"2023 linear at its minimum", 2023, with(Columns(2, 1, 12), 0, 20000, 0), 0, 0, 36120.00, 3250.80, 0, 0},
      // From 2024 the months of the whole year.
      {"2024 lump sum", 2024, with(Columns(3, 1, 12), 0, 0, 100000), 0, 0, 0, 0, 83591.28, 7523.22},
      {"2024 lump sum, 8 months", 2024, with(Columns(3, 1, 8), 0, 0, 100000), 0, 0, 0, 0, 55727.52, 5015.48},
      // Settling 2024 from 2025: the minimum and the average wage of 2024.
      {"2025 scale", 2025, with(Columns(1, 1, 12), 30000, 0, 0), 50904.00, 4581.36, 0, 0, 0, 0},
      {"2025 scale above the minimum", 2025, with(Columns(1, 1, 12), 80000, 0, 0), 80000, 7200.00, 0, 0, 0, 0},
      {"2025 lump sum", 2025, with(Columns(3, 1, 12), 0, 0, 100000), 0, 0, 0, 0, 93214.20, 8389.28},
      {"2026 scale", 2026, with(Columns(1, 1, 12), 30000, 0, 0), 41994.00, 3779.46, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HealthColumns h = c.c;
    ComputeHealthColumns(&h, c.workingYear);
    EXPECT_DOUBLE_EQ(h.rpwp, c.rpwp);
    EXPECT_DOUBLE_EQ(h.rskp, c.rskp);
    EXPECT_DOUBLE_EQ(h.rpwl, c.rpwl);
    EXPECT_DOUBLE_EQ(h.rskl, c.rskl);
    EXPECT_DOUBLE_EQ(h.rpwr, c.rpwr);
    EXPECT_DOUBLE_EQ(h.rskr, c.rskr);
    EXPECT_EQ(h.forp, c.rpwp > 0 ? 'T' : 'N');
    EXPECT_EQ(h.forr, c.rpwr > 0 ? 'T' : 'N');
  }
}

// The changes of the form in 2022 (settled from working year 2023) move the
// months and the revenue between the columns.
TEST(HealthColumnsOfAYear, AChangeOfTheFormSplitsTheYear) {
  // Lump sum to the scale: the revenue less the costs is the scale income,
  // which the scale column counts at once.
  HealthColumns toScale = Columns(3, 2, 12);
  toScale.przr = 90000;
  toScale.kosr = 20000;
  ComputeHealthColumns(&toScale, 2023);
  EXPECT_DOUBLE_EQ(toScale.przp, 70000);
  EXPECT_DOUBLE_EQ(toScale.rpwp, 70000);
  EXPECT_DOUBLE_EQ(toScale.rskp, 6300.00);
  EXPECT_DOUBLE_EQ(toScale.rpwr, 0);

  // Lump sum until June: its months at the lump-sum base, the rest at the
  // scale's minimum.
  HealthColumns fromJuly = Columns(3, 3, 12);
  fromJuly.przr = 40000;
  ComputeHealthColumns(&fromJuly, 2023);
  EXPECT_DOUBLE_EQ(fromJuly.rpwr, 6 * 3732.62);
  EXPECT_DOUBLE_EQ(fromJuly.rskr, 2015.61);
  EXPECT_DOUBLE_EQ(fromJuly.rpwp, 6 * 3010.00);

  // A change to the lump sum in the working year ends the scale column.
  HealthColumns leaving = Columns(1, 1, 12);
  leaving.zfp = 6;
  leaving.przp = 50000;
  ComputeHealthColumns(&leaving, 2023);
  EXPECT_DOUBLE_EQ(leaving.rpwp, 0);
  EXPECT_EQ(leaving.forp, 'N');
}

TEST(HealthColumnsOfAYear, PaidContributionsAreNettedOverTheColumns) {
  HealthColumns c = Columns(1, 1, 12);
  c.przp = 30000;   // 4581.36 due
  c.sskp = 5000;    // paid over it
  ComputeHealthColumns(&c, 2025);
  EXPECT_DOUBLE_EQ(c.zapp, 0);
  EXPECT_NEAR(c.zwrp, 418.64, 1e-9);
  HealthTotals totals = HealthSettlementTotals(c);
  EXPECT_DOUBLE_EQ(totals.toPay, 0);
  EXPECT_NEAR(totals.toRefund, 418.64, 1e-9);

  // Taxed by lump sum, what was paid on the scale comes back and the
  // missing lump-sum part is netted with it.
  c.fop = 3;
  c.przr = 100000;
  c.sskr = 1000;
  ComputeHealthColumns(&c, 2025);
  totals = HealthSettlementTotals(c);
  EXPECT_DOUBLE_EQ(c.zwrp, 5000);
  EXPECT_DOUBLE_EQ(c.zapr, 7389.28);
  EXPECT_NEAR(totals.toPay, 2389.28, 1e-9);
  EXPECT_DOUBLE_EQ(totals.toRefund, 0);

  // The short form settles the working year's column only.
  HealthColumns simple;
  simple.ilr = 2;
  simple.rskl = 3000;
  simple.sskl = 3500;
  ComputeSimpleHealthColumns(&simple);
  EXPECT_DOUBLE_EQ(simple.zwrl, 500);
  EXPECT_DOUBLE_EQ(simple.zapl, 0);
  EXPECT_EQ(simple.forl, 'T');
  EXPECT_EQ(simple.forp, 'N');
}

}  // namespace
