// The sums of the settlement report and the annual summary page: each
// month the owner's last declaration with its co-workers' records of the
// same number, the holiday month's contributions in the budget rows and
// out of the summary's totals.
#include <string>

#include "modules/tax/zus/zus_reports.h"
#include "tests/modules/tax/zus/zus_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace zustest;

class ZusReports : public ZusFirm {
 protected:
  // The owner (holiday month April) with a co-worker; March: owner and
  // co-worker number 1; April: the owner alone; May: owner and co-worker
  // number 1 and a correction of the owner's alone, number 2 (with a
  // surcharge of 10.00).
  void SetUp() override {
    ZusFirm::SetUp();
    owner = AddPerson(Owner({{"MWS", "4"}, {"CWS", "N"}}));
    coworker = AddPerson(Coworker(owner));
    for (long person : {owner, coworker}) MakeRecord(person, 3);
    MakeRecord(owner, 4);
    for (long person : {owner, coworker}) MakeRecord(person, 5);
    const long correction = MakeRecord(owner, 5, 2);
    DbfTable* t = OwnerZusContributionsBinding.table;
    ASSERT_EQ(d4go(t, static_cast<int32_t>(correction)), 0);
    f4assign_double(ZusField("DUS"), 10);
    ASSERT_EQ(d4write(t, static_cast<int32_t>(correction)), 0);
    ASSERT_EQ(d4go(PartnersBinding.table, static_cast<int32_t>(owner)), 0);
  }
  long owner = 0, coworker = 0;
};

TEST_F(ZusReports, TheSettlementSumsTakeEachMonthsLastDeclaration) {
  struct Case {
    int first, last;
    double insured, insuredPension, payerPension, budgetPension, budgetDisability, insuredSickness,
        budgetSickness, insuredAccident, payerAccident, budgetAccident, health, toTransfer, surcharges;
  };
  // March: the owner's 1015.78 / 416.30 / 127.49 / 86.90, the co-worker's
  // the same as the payer's and 419.94 health.  April (holiday, CWS 'N'):
  // pension, disability and accident to the budget, the sickness the
  // insured's.  May: the correction alone, the co-worker's number 1 left out.
  const Case cases[] = {
      {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {3, 3, 2, 1015.78, 1015.78, 0, 0, 254.98, 0, 86.90, 86.90, 0, 419.94, 3292.94, 0},
      {4, 4, 1, 0, 0, 1015.78, 416.30, 127.49, 0, 0, 0, 86.90, 0, 127.49, 0},
      {5, 5, 1, 1015.78, 0, 0, 0, 127.49, 0, 86.90, 0, 0, 0, 1646.47, 10},
      {1, 12, 4, 2031.56, 1015.78, 1015.78, 416.30, 509.96, 0, 173.80, 86.90, 86.90, 419.94, 5066.90, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "-" + std::to_string(c.last));
    const ZusReportSums s = SumOwnerZusMonths(owner, c.first, c.last);
    EXPECT_DOUBLE_EQ(s.insured, c.insured);
    EXPECT_NEAR(s.insuredPension, c.insuredPension, 0.001);
    EXPECT_NEAR(s.payerPension, c.payerPension, 0.001);
    EXPECT_NEAR(s.budgetPension, c.budgetPension, 0.001);
    EXPECT_NEAR(s.budgetDisability, c.budgetDisability, 0.001);
    EXPECT_NEAR(s.insuredSickness, c.insuredSickness, 0.001);
    EXPECT_NEAR(s.budgetSickness, c.budgetSickness, 0.001);
    EXPECT_NEAR(s.insuredAccident, c.insuredAccident, 0.001);
    EXPECT_NEAR(s.payerAccident, c.payerAccident, 0.001);
    EXPECT_NEAR(s.budgetAccident, c.budgetAccident, 0.001);
    EXPECT_NEAR(s.health, c.health, 0.001);
    EXPECT_NEAR(s.ToTransfer(), c.toTransfer, 0.001);
    EXPECT_NEAR(s.surcharges, c.surcharges, 0.001);
    EXPECT_NEAR(s.TotalToPay(), s.ToTransfer() + s.health + s.fund, 0.001);
  }
}

TEST_F(ZusReports, TheSummaryPageShowsTheMonthsAndTheTotalsWithoutTheHoliday) {
  const std::string page = ZusSummaryPageText(owner);
  ASSERT_EQ(page.size(), 53u * 81u);
  auto line = [&](int n) { return page.substr(static_cast<std::size_t>(n) * 81, 81); };
  auto cell = [&](int n, int col, int width = 11) { return line(n).substr(static_cast<std::size_t>(col), width); };
  EXPECT_EQ(line(0).substr(0, 14), "  Jan Kowalski");
  EXPECT_EQ(cell(2, 61, 4), "2025");
  EXPECT_NE(line(2).find(Utf8ToCodePage("PODSUMOWANIE SKŁADEK NA UBEZPIECZENIA w roku")), std::string::npos);
  // March (line 15): the owner's number, bases and contributions; the
  // co-worker's line under it.
  EXPECT_EQ(cell(15, 7, 2), " 1");
  EXPECT_EQ(cell(15, 13), "    5203.80");
  EXPECT_EQ(cell(15, 27), "    1646.47");
  EXPECT_EQ(cell(15, 41), "     127.49");
  EXPECT_EQ(cell(15, 55), "       0.00");
  EXPECT_EQ(cell(16, 27), "    1646.47");
  EXPECT_EQ(cell(16, 55), "    4666.00");
  EXPECT_EQ(cell(16, 69), "     419.94");
  // April (line 18): the holiday.
  EXPECT_EQ(cell(18, 27), "    wakacje");
  EXPECT_EQ(cell(18, 41), "    wakacje");
  EXPECT_EQ(cell(19, 27), std::string(11, ' '));
  // May (line 21): the correction; the co-worker's number 1 is not counted.
  EXPECT_EQ(cell(21, 7, 2), " 2");
  EXPECT_EQ(cell(22, 7, 2), "  ");
  EXPECT_EQ(cell(22, 27), std::string(11, ' '));
  // January has no record.
  EXPECT_EQ(cell(9, 7, 2), "  ");
  EXPECT_EQ(cell(9, 13), std::string(11, ' '));
  // Totals: the owner's social and FP of March and May, the co-worker's of
  // March, the sums.
  EXPECT_EQ(cell(45, 27), "    3292.94");
  EXPECT_EQ(cell(45, 41), "     254.98");
  EXPECT_EQ(cell(45, 69), "       0.00");
  EXPECT_EQ(cell(47, 27), "    1646.47");
  EXPECT_EQ(cell(47, 41), "     127.49");
  EXPECT_EQ(cell(47, 69), "     419.94");
  EXPECT_EQ(cell(49, 27), "    4939.41");
  EXPECT_EQ(cell(49, 41), "     382.47");
  EXPECT_EQ(cell(49, 69), "     419.94");
}

}  // namespace
