// The lump-sum month from 2022 computed as the window computes it: the
// register's revenue and the declarations' contributions taken, the tax by
// rate, the health contribution by the tier of the revenue so far written
// into the month's ZUS declaration, the PIT-0 exemption, the rental limits,
// a quarterly partner's quarter and the deductions carried between periods.
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "modules/tax/lumpsum/lumpsum_prints.h"
#include "tests/modules/tax/lumpsum/lumpsum_fixture.h"

namespace QUIL_FILE_SCOPE {

using lumpsumtest::LumpSumFirm;

// Services at 8.5 % of 10,000 a month; the owner pays 1,646.47 social
// contributions a month (December of the year before too).
class ServicesOwner : public LumpSumFirm {
 protected:
  void Start(lumpsumtest::Values more = {}) {
    AddOwner(more);
    SetRow(1, "UDZ", 100);
  }
  // Key 78 of the year's payroll table stored, the parameters loaded again.
  void StoreBase(double value) {
    ParamTable p{};
    ASSERT_EQ(OpenPayrollParamTable(&p, 0), 0);
    ParamPutDouble(&p, kPayLumpSumHealthBasis, &value);
    ASSERT_EQ(ClosePass(&p), 0);
    ASSERT_EQ(LoadPayrollParameters(), 0);
  }
  // The month's declaration: MIE|KOD|POT|PZD|NSP|KZ1|SWC.
  std::string Declaration(int month) {
    for (const std::string& r : Declarations("MIE,KOD,POT,PZD,NSP,KZ1,SWC"))
      if (r.rfind(std::to_string(month) + "|" + std::to_string(owner_) + "|", 0) == 0) return r;
    return "(none)";
  }
};

// The base is 60 % of 8,549.18 while the revenue less the contributions is
// at most 60,000, the whole of it up to 300,000 and 180 % above; the
// revenue figure never falls.
TEST_F(ServicesOwner, TheHealthContributionFollowsTheTierOfTheRevenueLessContributions) {
  Start();
  MonthlyRevenue(kRevUsl, 10000, 1, 8);
  RevenueOfMonth(9, kRevUsl, 250000);
  ComputeMonths(9);
  EXPECT_EQ(uitest::Snapshots().size(), 0u);
  EXPECT_EQ(platform::HeadlessExhaustedWaits(), 0) << AllShots();
  const std::vector<std::string> expected = {
      "1|1|R|5129.51|461.66|461.66|8353.53",    "2|1|R|5129.51|461.66|461.66|16707.06",
      "3|1|R|5129.51|461.66|461.66|25060.59",   "4|1|R|5129.51|461.66|461.66|33414.12",
      "5|1|R|5129.51|461.66|461.66|41767.65",   "6|1|R|5129.51|461.66|461.66|50121.18",
      "7|1|R|5129.51|461.66|461.66|58474.71",   "8|1|R|8549.18|769.43|769.43|66828.24",
      "9|1|R|15388.52|1384.97|1384.97|315181.77"};
  for (int m = 1; m <= 9; ++m) {
    EXPECT_EQ(Declaration(m), expected[static_cast<std::size_t>(m - 1)]);
    EXPECT_EQ(RowValue(m, "OZU"), "1646.47") << m;
  }
  EXPECT_EQ(RowValue(8, "PNA"), "66828.24");
}

// February: half of January's health contribution deducted, the base in
// whole zloty, the tax of 8.5 % and the tax due in whole zloty.
TEST_F(ServicesOwner, FebruaryDeductsHalfOfJanuarysHealthContribution) {
  Start();
  MonthlyRevenue(kRevUsl, 10000, 1, 2);
  ComputeMonths(2);
  EXPECT_EQ(Rows("MIE,UDZ,EUS,SUS,CUS,OZU,OIN,ORZ,PUS,RUS,RNA")[1],
            "2|100.0|10000.0|10000.0|10000.0|1646.47|230.83|1877.3|8123|690.46|690");
}

// The revenue figure of the contribution is never lower than the month
// before's, January's included.
TEST_F(ServicesOwner, ACorrectionInFebruaryDoesNotLowerTheRevenueFigure) {
  Start();
  RevenueOfMonth(1, kRevUsl, 10000);
  RevenueOfMonth(2, kRevUsl, -5000);
  ComputeMonths(2);
  EXPECT_EQ(RowValue(1, "PNA"), "8353.53");
  EXPECT_EQ(RowValue(2, "PNA"), "8353.53");
  EXPECT_EQ(Declaration(2), "2|1|R|5129.51|461.66|461.66|8353.53");
}

// Business rental (the register's) and private rental (entered in the
// row) of 60,000 each in each of two months: each is within its 100,000
// limit for 60,000 and 40,000, above it for 20,000, taxed at 12.5 %.
TEST_F(ServicesOwner, RentalIsSplitAtItsLimitInMonthOrder) {
  Start();
  for (int m = 1; m <= 2; ++m) {
    RevenueOfMonth(m, kRevNao, 60000);
    SetRow(m, "NPR", 60000);
    SetRow(m, "UNP", 100);
  }
  ComputeMonths(2);
  SplitRentalAtLimit(owner_);
  std::vector<std::string> rows = Rows("MIE,SNA,SR2,SNW,S85,S12,NPU,RNP,RWP,CUS,CNW");
  rows.resize(2);
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "1|60000.0|60000.0|0.0|60000.0|0.0|60000.0|60000.0|0.0|120000.0|0.0",
                      "2|60000.0|40000.0|20000.0|40000.0|20000.0|60000.0|40000.0|20000.0|80000.0|40000.0"}));
}

// With the PIT-0 relief the exemption covers the revenue of the year up to
// 85,528: two months whole, the third in part, the fourth nothing.  Exempt
// revenue takes no deduction: what the third month's taxable 4,472 cannot
// take of the three months' social contributions (467.41) is deducted in
// the fourth, with the health contributions not deducted before.
TEST_F(ServicesOwner, TheReliefExemptsOnlyWhatLiesBelowItsLimit) {
  Start({{"UR4", "T"}});
  MonthlyRevenue(kRevUsl, 30000, 1, 4);
  ComputeMonths(4);
  std::vector<std::string> rows = Rows("MIE,ZWO,OIN,OCO,ODO,PUS,RNA");
  rows.resize(4);
  EXPECT_EQ(rows, (std::vector<std::string>{"1|30000.0|None|0.0|0.0|0|0", "2|30000.0|230.83|0.0|0.0|0|0",
                                            "3|25528.0|230.83|4472.0|0.0|0|0",
                                            "4|0.0|384.72|2113.88|846.38|27040|2298"}));
}

// A table of the year that holds another base (7,767.85 was stored for
// every year from 2024 by earlier loads) computes with the year's own, and
// a year the program does not know yet with the stored one.
TEST_F(ServicesOwner, TheBaseIsTheAverageWageBaseOfTheWorkingYear) {
  Start();
  StoreBase(7767.85);
  MonthlyRevenue(kRevUsl, 10000, 1, 1);
  Compute(1);
  EXPECT_EQ(Declaration(1), "1|1|R|5129.51|461.66|461.66|8353.53");

  // 2026: the average wage of the fourth quarter of 2025, 9,228.64.
  OpenYear(2026);
  StoreBase(7767.85);
  long owner = AddPerson(lumpsumtest::LumpSumOwner());
  OpenTables(owner);
  SetRow(1, "UDZ", 100);
  MonthlyRevenue(kRevUsl, 10000, 1, 1);
  Compute(1);
  EXPECT_EQ(Declaration(1).substr(0, 22), "1|1|R|5537.18|498.35|4");

  OpenYear(2027);
  StoreBase(9000);
  owner = AddPerson(lumpsumtest::LumpSumOwner());
  OpenTables(owner);
  SetRow(1, "UDZ", 100);
  MonthlyRevenue(kRevUsl, 10000, 1, 1);
  Compute(1);
  EXPECT_EQ(Declaration(1).substr(0, 20), "1|1|R|5400.0|486.0|4");
}

// ---- a quarterly partner ----------------------------------------------------------------------

class QuarterlyOwner : public ServicesOwner {
 protected:
  void Start(lumpsumtest::Values more = {}) {
    more.push_back({"RE5", "T"});
    ServicesOwner::Start(more);
  }
};

// The quarter's first two months owe nothing; its last month takes the
// quarter's revenue and contributions.
TEST_F(QuarterlyOwner, TheQuartersTaxIsDueOnItsLastMonth) {
  Start();
  MonthlyRevenue(kRevUsl, 10000, 1, 3);
  ComputeMonths(3);
  std::vector<std::string> rows = Rows("MIE,SUT,KZU,KZD,ORZ,PUS,RNA");
  rows.resize(3);
  EXPECT_EQ(rows, (std::vector<std::string>{"1|10000.0|None|None|0.0|0|0", "2|10000.0|None|None|0.0|0|0",
                                            "3|30000.0|4939.41|461.66|5401.07|24599|2091"}));
}

// A loss of earlier years claimed in January is deducted in the first
// quarter and not carried into the second.
TEST_F(QuarterlyOwner, ALossDeductedInAQuarterIsNotCarriedIntoTheNext) {
  Start();
  SetRow(1, "OST", 3000);
  MonthlyRevenue(kRevUsl, 10000, 1, 6);
  ComputeMonths(6);
  EXPECT_DOUBLE_EQ(context.carriedShown, 0);
  std::vector<std::string> rows = Rows("MIE,KST,KZU,KZD,ORZ,PUS");
  EXPECT_EQ(rows[2], "3|3000.0|4939.41|461.66|8401.07|21599");
  EXPECT_EQ(rows[5], "6|0.0|4939.41|692.49|5631.9|24368");
}

// The settlement of a period takes what the months before it took of the
// relief: the year's 85,528 exempt in the first quarter, nothing in the
// second.
TEST_F(QuarterlyOwner, APeriodsExemptionIsWhatTheMonthsBeforeItLeft) {
  Start({{"UR4", "T"}});
  MonthlyRevenue(kRevUsl, 30000, 1, 6);
  ComputeMonths(6);
  struct Case {
    int period;
    double exempt;
  };
  for (const Case& c : {Case{3, 85528}, Case{6, 0}, Case{kLumpSumYearPeriod, 85528}}) {
    SCOPED_TRACE(c.period);
    PrepareLumpSumContext(&context, c.period == kLumpSumYearPeriod ? 12 : c.period);
    ASSERT_EQ(ComputeLumpSumPeriod(&context, c.period), 0);
    EXPECT_DOUBLE_EQ(context.period.exempt, c.exempt);
  }
}

}  // namespace
