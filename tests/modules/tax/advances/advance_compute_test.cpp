// The tax-scale and linear advances from 2022 computed month by month: the
// month gathered from the ledger and the ZUS declarations as the window
// gets it, the scale of the month, the middle-class relief of 2022, the
// PIT-0 limit, the linear health deduction and its cap, quarterly partners
// and suspended months.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/tax/advances/advance_fixture.h"

namespace QUIL_FILE_SCOPE {

using advancetest::AdvanceFirm;
using advancetest::kNo;
using advancetest::kSocial2025;
using advancetest::kYes;

// 2025, a monthly owner with the tax-reducing amount, 25000 revenue and
// 10000 costs a month in the ledger, 1646.47 social contributions a month.
TEST_F(AdvanceFirm, TheScaleAdvancesOf2025FollowTheLedgerAndTheDeclarationsMonthByMonth) {
  AddOwner('1');
  MonthlyLedger(25000, 10000);
  SetRow(1, "R68", 100);
  // January: no December of 2024, then the social contributions copied.
  const std::string january = Compute(1, {kKeyEnter, kYes});
  EXPECT_NE(january.find("Brak danych za grudzień 2024"), std::string::npos) << january;
  for (int m = 2; m <= 10; ++m) Compute(m, {kYes});

  std::vector<double> due;
  for (int m = 1; m <= 4; ++m) due.push_back(Row(m, "R53"));
  EXPECT_EQ(due, (std::vector<double>{0, 0, 1207, 1603}));
  EXPECT_EQ(Row(2, "R68"), 100);  // the share carried from January
  EXPECT_DOUBLE_EQ(Row(9, "R27"), 225000);
  EXPECT_DOUBLE_EQ(Row(9, "R33"), ROUND(9 * kSocial2025, 2));
  EXPECT_EQ(Row(9, "R44"), 120182);
  EXPECT_DOUBLE_EQ(Row(9, "R45"), 10858.24);
  EXPECT_EQ(Row(9, "R53"), 1639);
  EXPECT_EQ(Row(10, "R53"), 4273);
  EXPECT_EQ(Row(10, "R62"), 4273);

  // Each month's health contribution went into its declaration: January
  // the minimum of January, March 9 % of February's income.
  EXPECT_EQ(Declaration(1, "NUM,POT,PZD,NSP"), "1|P|4242.0|381.78");
  EXPECT_EQ(Declaration(3, "NUM,POT,SWC,PZD,WZD,NSP,KZ1"), "1|P|13353.53|13353.53|13353.53|1201.82|1201.82");

  // The advances recomputed apart from the program.
  std::string out;
  ASSERT_EQ(quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR +
                              "/tests/modules/tax/advances/scale_advances_check.py '" + AdvanceFile() + "' " +
                              std::to_string(owner_) + " 2>&1",
                          &out),
            0)
      << out;
  std::string program;
  for (int m = 1; m <= 10; ++m)
    program += PrintfQStr("%i %.0f %.2f %.0f\n", m, Row(m, "R44"), Row(m, "R45"), Row(m, "R53"));
  EXPECT_EQ(out.substr(0, program.size()), program);
}

// 2022: the middle-class relief of months 1 to 5 on the income from
// January, and the scale of the first half year up to May.
TEST_F(AdvanceFirm, TheMiddleClassReliefAndTheScaleOf2022GoByTheMonth) {
  AddOwner('1', {{"N61", "T"}}, 2022);
  ComputeRecord(5, {{"R69", 100000}});
  EXPECT_DOUBLE_EQ(Row(5, "R26"), 12435.29);
  EXPECT_EQ(Row(5, "R44"), 87565);
  EXPECT_DOUBLE_EQ(Row(5, "R45"), ROUND(87565 * 0.17 - 5100, 2));
  // June: no relief, the scale of July with its 3600.
  ComputeRecord(6, {{"R69", 0}});
  EXPECT_EQ(Row(6, "R26"), 0);
  EXPECT_DOUBLE_EQ(Row(6, "R45"), ROUND(100000 * 0.12 - 3600, 2));
  // Less than May's advance: nothing more is due.
  EXPECT_EQ(Row(6, "R52"), Row(5, "R53"));
  EXPECT_EQ(Row(6, "R53"), 0);

  // Without the relief's flag, and above its band, none.
  const struct {
    const char* n61;
    double income, relief;
  } cases[] = {{"N", 100000, 0}, {"T", 68411, 0}, {"T", 68412, ROUND((68412 * 0.0668 - 4566) / 0.17, 2)},
               {"T", 133692, ROUND((9829 - 133692 * 0.0735) / 0.17, 2)}, {"T", 133693, 0}};
  for (const auto& c : cases) {
    ASSERT_EQ(go_and_lock(PartnersBinding.table, static_cast<int32_t>(owner_)), 0);
    f4assign(PartnerField("N61"), c.n61);
    ASSERT_EQ(write_and_unlock(PartnersBinding.table), 0);
    ComputeRecord(5, {{"R69", c.income}});
    EXPECT_DOUBLE_EQ(Row(5, "R26"), c.relief) << c.n61 << " " << c.income;
  }
}

TEST_F(AdvanceFirm, ThePit0ReliefExemptsTheRevenueUpToItsLimit) {
  AddOwner('1', {{"UR4", "T"}});
  ComputeRecord(1, {{"R69", 90000}, {"R70", 10000}});
  EXPECT_DOUBLE_EQ(Row(1, "R22"), 85528);
  EXPECT_EQ(Row(1, "R44"), 0);
  ComputeRecord(2, {{"R69", 50000}});
  EXPECT_DOUBLE_EQ(Row(2, "R22"), 85528);
  EXPECT_EQ(Row(2, "R44"), 140000 - 10000 - 85528);
  // Without the relief the whole revenue is taxed.
  ASSERT_EQ(go_and_lock(PartnersBinding.table, static_cast<int32_t>(owner_)), 0);
  f4assign(PartnerField("UR4"), "N");
  ASSERT_EQ(write_and_unlock(PartnersBinding.table), 0);
  StartAdvanceWork(&w, Kind(), owner_);
  ComputeRecord(2, {{"R69", 50000}});
  EXPECT_EQ(Row(2, "R22"), 0);
  EXPECT_EQ(Row(2, "R44"), 130000);
}

// A partner's share of each source: the parts rounded, the income by the
// share; the quarterly partner owes nothing in the months inside a quarter.
TEST_F(AdvanceFirm, SharesAndQuartersShapeTheAdvance) {
  AddOwner('1', {{"RE5", "T"}});
  ComputeRecord(1, {{"R68", 50}, {"R69", 101.01}, {"R70", 0.01}});
  EXPECT_DOUBLE_EQ(Row(1, "R71"), 50.51);
  EXPECT_DOUBLE_EQ(Row(1, "R72"), 0.01);
  const struct {
    int month;
    bool due;
  } months[] = {{2, false}, {3, true}, {4, false}, {6, true}};
  for (const auto& c : months) {
    ComputeRecord(c.month, {{"R69", 40000}});
    EXPECT_EQ(Row(c.month, "R53") > 0, c.due) << c.month;
    EXPECT_EQ(Row(c.month, "R62"), Row(c.month, "R53")) << c.month;
  }
}

// 2025, linear, revenue 40000, costs 10000, social 1646.47 and health
// 1389.32 a month (4.9 % of the month's 28353.53 from December 2024 on).
TEST_F(AdvanceFirm, TheLinearHealthDeductionStopsAtTheYearsCap) {
  december_health_ = 1389.32;
  AddOwner('2');
  PreviousYearRecords(40000, 10000, kSocial2025);
  MonthlyLedger(40000, 10000);
  SetRow(1, "R47", 100);
  // January: the stock-taking question of December, social and health
  // copied; the other months likewise without December.
  Compute(1, {kNo, kYes, kYes});
  EXPECT_EQ(Declaration(1, "POT,SWC,PZD,NSP"), "L|28353.53|28353.53|1389.32");
  for (int m = 2; m <= 12; ++m) Compute(m, {kYes, kYes});

  const struct {
    int month;
    double deduction;
  } rows[] = {{1, 1389.32}, {2, 2778.64}, {9, 12503.88}, {10, 12900}, {11, 12900}, {12, 12900}};
  for (const auto& r : rows) EXPECT_DOUBLE_EQ(Row(r.month, "R78"), r.deduction) << r.month;
  EXPECT_EQ(Row(12, "R27"), 327342);
  EXPECT_DOUBLE_EQ(Row(12, "R28"), 62194.98);
  EXPECT_EQ(Row(12, "R31") + Row(12, "R32"), 62195);
}

// A suspended month keeps its revenue out of the health income: the next
// month's contribution is the minimum.
TEST_F(AdvanceFirm, ASuspendedMonthGivesTheNextOneTheMinimumHealthContribution) {
  AddOwner('1');
  MonthlyLedger(25000, 10000);
  SetRow(1, "R68", 100);
  Compute(1, {kKeyEnter, kYes});
  ASSERT_EQ(go_and_lock(Table(), RecordOf(2)), 0);
  f4assign(AdvanceField(Kind(), "ZAW"), "Z");
  ASSERT_EQ(write_and_unlock(Table()), 0);
  Compute(2, {kYes});
  Compute(3, {kYes});
  EXPECT_EQ(Declaration(3, "PZD,NSP,SWC"), "3499.5|314.96|0.0");
  EXPECT_EQ(w.healthRows[2].suspended, 1);
  EXPECT_EQ(w.healthRows[2].monthHealthIncome, 0);
}

}  // namespace
