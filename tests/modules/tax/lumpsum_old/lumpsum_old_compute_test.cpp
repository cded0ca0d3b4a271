// The lump-sum advance of a period before 2022: the 2021 variant gathered
// from the register and the ZUS declaration, the rental split at the limit
// in both variants, deductions cut to the revenue and carried, the annual
// recomputation, and the preparation stopped when the wait for the table is
// given up.
#include <string>
#include <vector>

#include "tests/modules/tax/lumpsum_old/lumpsum_old_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using lumpsumoldtest::LumpSumOldFirm;
using zustest::Values;

class LumpSumOldCompute : public LumpSumOldFirm {};

// 2021: 10,000 of services at 8.5 % in January's register, the declaration
// paying 998.37 social and 381.81 health contributions: the deductions
// from revenue and from the tax taken from it; dbfread reads the row, and
// the tax recomputed by a script from the rates agrees.
TEST_F(LumpSumOldCompute, ServicesOf2021AreTaxedAfterTheContributions) {
  AddPartner(2021);
  SetRow(1, "UDZ", 100);
  RevenueOfMonth(1, kRevUsl, 10000);
  Zus(1, 998.37, 381.81);
  Compute(1);
  EXPECT_EQ(Rows("MIE,EUS,SUS,OZU,DUZ,ZUS,OUS,PUS,RUS,ORY,RNA")[0],
            "1|10000.0|10000.0|998.37|328.78|100.0|998.37|9002.0|765.17|328.78|436.0");
  const std::vector<std::string> check = Python(
      "t = list(dbfread.DBF('" + AdvancesFile() + "', encoding='latin-1'))[0]\n"
      "base = round(t['SUS'] - t['OZU'])\n"
      "tax = round(base * 0.085, 2)\n"
      "print(base, tax, round(tax - min(t['DUZ'], tax)))\n");
  ASSERT_FALSE(check.empty());
  EXPECT_EQ(check[0], "9002 765.17 436");
}

// The rental of 2021: UR1 shares it and scales the limit (50 % of 100,000);
// without a share or a rental both parts are 0; past the limit all of it
// is taxed at the higher rate.
TEST_F(LumpSumOldCompute, TheRentalOf2021IsSplitAtTheSharedLimit) {
  AddPartner(2021);
  const struct {
    const char* sr1;
    const char* ur1;
    const char* ir1;
    const char* ir2;
    const char* pr1;
    const char* er2;
  } cases[] = {{"80000", "50", "50000.0", "30000.0", "25000.0", "15000.0"},
               {"80000", "100", "80000.0", "0.0", "80000.0", "0.0"},
               {"80000", "0", "0.0", "0.0", "0.0", "0.0"},
               {"0", "50", "0.0", "0.0", "0.0", "0.0"}};
  for (const auto& c : cases) {
    Compute(1, 1, {{"UDZ", "100"}, {"SR1", c.sr1}, {"UR1", c.ur1}});
    EXPECT_EQ(Rows("IR1,IR2,PR1,ER2")[0], std::string(c.ir1) + "|" + c.ir2 + "|" + c.pr1 + "|" + c.er2)
        << c.sr1 << " " << c.ur1;
  }
  // Earlier rental above the limit (the register's 120,000 in January):
  // all of February's rental goes to the higher rate, none of it is a
  // negative lower part.
  Compute(1, 1, {{"UDZ", "100"}, {"WR1", "120000"}, {"SR1", "0"}, {"UR1", "0"}});
  Compute(2, 1, {{"SR1", "1000"}, {"UR1", "100"}});
  EXPECT_EQ(Rows("MIE,IR1,IR2")[1], "2|0.0|1000.0");
  // The 8.5 % rental is taxed with the services.
  Compute(1, 1, {{"UDZ", "100"}, {"WR1", "0"}, {"EUS", "10000"}, {"SR1", "20000"}, {"UR1", "100"}});
  EXPECT_EQ(Rows("SUS,PR1,ZUS,ZR1,PUS,RUS,PR2")[0], "10000.0|20000.0|100.0|66.67|30000.0|2550.0|0.0");
}

// 2020: with 95,000 of earlier rental an 8,000 rental crosses the limit
// (5,000 at 8.5 %, 3,000 at 12.5 %); after it all the rental goes to the
// higher rate.
TEST_F(LumpSumOldCompute, TheRentalOf2020CrossesTheLimitOnce) {
  AddPartner(2020);
  Compute(1, 1, {{"UDZ", "100"}, {"SR1", "95000"}});
  Compute(2, 1, {{"SR1", "8000"}});
  Compute(3, 1, {{"SR1", "1000"}});
  const std::vector<std::string> rows = Rows("MIE,IR1,IR2,PR1,RR1,PR2,RR2");
  EXPECT_EQ(rows[0], "1|95000.0|0.0|95000.0|8075.0|0.0|0.0");
  EXPECT_EQ(rows[1], "2|5000.0|3000.0|5000.0|425.0|3000.0|375.0");
  EXPECT_EQ(rows[2], "3|0.0|1000.0|0.0|0.0|1000.0|125.0");
}

// Deductions above the revenue are cut to it and carried into the next
// period; deductions from the tax above the tax leave nothing due and are
// carried too.
TEST_F(LumpSumOldCompute, DeductionsAboveTheRevenueOrTheTaxAreCarried) {
  AddPartner(2020);
  Compute(1, 1, {{"UDZ", "100"}, {"EUS", "1000"}, {"OZU", "1500"}, {"DUZ", "300"}});
  Compute(2, 1, {{"EUS", "10000"}});
  const std::vector<std::string> rows = Rows("MIE,ORA,OUS,ORZ,PUS,RUS,DRA,ORY,RNA");
  EXPECT_EQ(rows[0], "1|1500.0|1000.0|1000.0|0.0|0.0|300.0|0.0|0.0");
  EXPECT_EQ(rows[1], "2|0.0|500.0|500.0|9500.0|807.5|0.0|300.0|508.0");
}

// No revenue: no shares and no deductions reach a group; 2021's decrease of
// revenue above the revenue gives a base of 0, never a negative one.
TEST_F(LumpSumOldCompute, NoRevenueOrALargeDecreaseGiveNoBase) {
  AddPartner(2021);
  Compute(1, 1, {{"UDZ", "100"}, {"OZU", "500"}});
  EXPECT_EQ(Rows("RSR,ZUS,WUS,OUS,PUS,RNA")[0], "0.0|0.0|0.0|0.0|0.0|0.0");
  Compute(1, 1, {{"EHA", "1000"}, {"OKM", "5000"}});
  EXPECT_EQ(Rows("SHA,ZHA,OHA,PHA,RHA,RNA")[0], "1000.0|100.0|500.0|0.0|0.0|0.0");
}

// A quarterly partner's quarter sums its three months of the register.
TEST_F(LumpSumOldCompute, AQuarterSumsItsThreeMonths) {
  AddPartner(2021, true);
  SetRow(1, "UDZ", 50);
  for (int m = 1; m <= 4; ++m) RevenueOfMonth(m, kRevHan, 1000);
  Zus(1, 0, 0);
  Zus(2, 0, 0);
  Zus(3, 0, 0);
  Compute(1);
  EXPECT_EQ(Rows("MIE,EHA,SHA,PHA,RHA,RNA")[0], "1|3000.0|1500.0|1500.0|45.0|45.0");
}

// The year: the deductions spread once over the year's revenue (the
// periods' carried deductions play no part), the advances paid against the
// year's tax, "do zapłacenia" negative when more was paid.
TEST_F(LumpSumOldCompute, TheYearIsRecomputedFromItsRows) {
  AddPartner(2020);
  Compute(1, 1, {{"UDZ", "100"}, {"EHA", "1000"}, {"EWZ", "1000"}, {"OZU", "1500"}});
  Compute(2, 1, {{"EHA", "9000"}, {"EWZ", "9000"}});
  SetRow(1, "RE2", 100);
  SetRow(2, "RE2", 3000);
  ASSERT_EQ(ComputeLumpSumAdvanceYear(&context), 0);
  const LumpSumAdvanceYearSums& y = context.year;
  EXPECT_DOUBLE_EQ(y.total[kLaHA], 10000);
  EXPECT_DOUBLE_EQ(y.share[kLaWZ], 50);
  EXPECT_DOUBLE_EQ(y.deducted[kLaHA], 750);
  EXPECT_DOUBLE_EQ(y.base[kLaWZ], 9250);
  EXPECT_DOUBLE_EQ(y.taxBefore, 277.5 + 1850);
  EXPECT_DOUBLE_EQ(y.taxDue, 2128);
  EXPECT_DOUBLE_EQ(y.paidTotal, 3100);
  EXPECT_DOUBLE_EQ(y.toPay, -972);
  EXPECT_DOUBLE_EQ(y.due[2], Row(2, "RNA"));
}

// The other station holds the advances table; the wait for it given up
// while the earlier periods are summed stops the computation before the
// screen opens: the row keeps what it held.
TEST_F(LumpSumOldCompute, GivingUpTheWaitForTheEarlierPeriodsStopsTheScreen) {
  AddPartner(2021);
  Compute(1, 1, {{"UDZ", "100"}, {"EUS", "1000"}, {"OZU", "5000"}});
  Compute(2, 1, {{"EUS", "10000"}});
  const std::string before = Rows("MIE,OUS,PUS,RNA")[1];
  ASSERT_EQ(d4go(LumpSumAdvanceTable(), RowOf(2)), 0);
  vat7test::PurchaseLocker other;
  other.Start(dir->path(), s, kKeyEsc, [] {
    if (OpenLumpSumTaxAdvancesTable(0, 'N') != 0 || set_lock(LumpSumTaxAdvancesBinding.table, -1) != 0)
      return static_cast<DbfTable*>(nullptr);
    return LumpSumTaxAdvancesBinding.table;
  });
  EXPECT_EQ(LumpSumAdvanceScreen(&context, 2, 1), -1);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(ui->all().find("DANE DO OBLICZENIA"), std::string::npos);
  EXPECT_EQ(Rows("MIE,OUS,PUS,RNA")[1], before);
}

}  // namespace
