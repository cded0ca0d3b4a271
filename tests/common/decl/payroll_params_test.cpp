// The payroll parameters of a year: a new year's table with its defaults
// (read back by dbfread), the figures of each year and the rules the load
// applies to stored values.
#include "common/decl/payroll_params.h"

#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "tests/common/decl/decl_fixture.h"

namespace {

using decltest::DeclTest;
using decltest::StoreRows;

class PayrollTest : public DeclTest {
 protected:
  std::string Table(int year) { return Common("Q5PAPL" + std::to_string(year % 100) + ".DBF"); }
  // Stores one decimal key of the year's table before the load reads it.
  void StoreDecimal(int key, double value) {
    ParamTable p{};
    ASSERT_EQ(OpenPayrollParamTable(&p, 0), 0);
    ParamPutDouble(&p, key, &value);
    ASSERT_EQ(ClosePass(&p), 0);
  }
};

TEST_F(PayrollTest, ANewYearsTableFillsItselfWithThatYearsDefaults) {
  struct Case {
    int year;
    const char* minimumWage;
    const char* hourly;
    const char* average;
    const char* cap;
    const char* ownersBasis;
    const char* healthBasis;
    const char* parental;
  };
  const Case cases[] = {
      {2025, "4666.0", "30.5", "8673.0", "260190.0", "5203.8", "3499.5", "5203.8"},
      {2026, "4806.0", "31.4", "9420.0", "282600.0", "5652.0", "3604.5", "5652.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    ASSERT_EQ(LoadPayrollParameters(), 0) << ui->all();
    auto rows = StoreRows(Table(c.year));
    EXPECT_EQ(rows.size(), 72u);
    for (const char* key : {"55 D", "59 D", "60 D"}) EXPECT_EQ(rows[key], c.minimumWage) << key;
    EXPECT_EQ(rows["99 D"], c.hourly);
    EXPECT_EQ(rows["23 D"], c.average);
    EXPECT_EQ(rows["54 D"], c.cap);
    EXPECT_EQ(rows["14 D"], c.ownersBasis);
    EXPECT_EQ(rows["15 D"], c.ownersBasis);
    EXPECT_EQ(rows["16 D"], c.healthBasis);
    EXPECT_EQ(rows["17 D"], c.parental);
    EXPECT_EQ(rows.count("18 D"), 0u);
    EXPECT_EQ(rows["61 I"], "2");
    EXPECT_EQ(rows["64 C"], "'83-10101023-0000261395100000'");
    EXPECT_EQ(rows["78 D"], "8549.18");
    EXPECT_EQ(rows["79 D"], "6221.04");
    EXPECT_EQ(PayrollParams.flag[kPayAbsenceAutomatic], 'N');
    for (double b : PayrollParams.parentalBasis) EXPECT_DOUBLE_EQ(b, PayrollParams.value[kPayParentalBasis]);
  }
}

TEST_F(PayrollTest, EachYearHasItsOwnHalfYearMinimumWagesAndHealthBases) {
  struct Case {
    int year;
    double half1, half2, hourly1, hourly2, january2024, healthJanuary;
  };
  const Case cases[] = {
      {2021, 0, 0, 0, 0, 0, 3499.5},           {2022, 3010, 3010, 19.7, 19.7, 0, 3499.5},
      {2023, 3490, 3600, 22.8, 23.5, 0, 3499.5}, {2024, 4242, 4300, 27.7, 28.1, 0, 3499.5},
      {2025, 4666, 4666, 30.5, 30.5, 4242, 3499.5}, {2026, 4806, 4806, 31.4, 31.4, 4242, 3499.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    ASSERT_EQ(LoadPayrollParameters(), 0) << ui->all();
    EXPECT_DOUBLE_EQ(PayrollParams.minimumWageHalf[0], c.half1);
    EXPECT_DOUBLE_EQ(PayrollParams.minimumWageHalf[1], c.half2);
    EXPECT_DOUBLE_EQ(PayrollParams.minimumHourlyHalf[0], c.hourly1);
    EXPECT_DOUBLE_EQ(PayrollParams.minimumHourlyHalf[1], c.hourly2);
    EXPECT_DOUBLE_EQ(PayrollParams.minimumWageJanuary2024, c.january2024);
    EXPECT_DOUBLE_EQ(PayrollParams.ownersHealthBasisJanuary, c.healthJanuary);
  }
  // 2026: February on the health minimum basis is the table's 3604.50.
  EXPECT_DOUBLE_EQ(PayrollParams.value[kPayOwnersHealthBasis], 3604.5);
}

// Key 78 is the basis published for the year itself: a stored value other
// than it is replaced from 2022; years before keep what was stored, and a
// year whose basis the table does not know yet keeps the stored one too.
TEST_F(PayrollTest, TheLumpSumHealthBasisIsTheOneOfTheYear) {
  struct Case {
    int year;
    double loaded;
  };
  const Case cases[] = {{2021, 7000}, {2022, 6221.04}, {2023, 6965.94}, {2024, 7767.85}, {2025, 8549.18},
                        {2026, 7000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    StoreDecimal(kPayLumpSumHealthBasis, 7000);
    StoreDecimal(kPayLumpSumHealthBasis2022, 1);
    ASSERT_EQ(LoadPayrollParameters(), 0) << ui->all();
    EXPECT_DOUBLE_EQ(PayrollParams.value[kPayLumpSumHealthBasis], c.loaded);
    EXPECT_DOUBLE_EQ(PayrollParams.value[kPayLumpSumHealthBasis2022], 6221.04);
  }
}

TEST_F(PayrollTest, SavingWritesTheFlagsAsNumbersAndFrom2022OnlyTheFirstParentalKey) {
  SetYear(2025);
  ASSERT_EQ(LoadPayrollParameters(), 0);
  ParamTable p{};
  ASSERT_EQ(OpenPayrollParamTable(&p, 0), 0);
  double stored18 = 1234.5;
  ParamPutDouble(&p, 18, &stored18);
  ASSERT_EQ(ClosePass(&p), 0);

  PayrollParams.flag[kPayAbsenceAutomatic] = 'T';
  PayrollParams.flag[kPayFixedAutomatic] = 'N';
  PayrollParams.parentalBasis[0] = 6000;
  PayrollParams.parentalBasis[1] = 7000;
  ASSERT_EQ(SavePayrollParameters(), 0) << ui->all();
  auto rows = StoreRows(Table(2025));
  EXPECT_EQ(rows["61 I"], "1");
  EXPECT_EQ(rows["62 I"], "2");
  EXPECT_EQ(rows["17 D"], "6000.0");
  EXPECT_EQ(rows["18 D"], "1234.5");

  ASSERT_EQ(LoadPayrollParameters(), 0);
  EXPECT_EQ(PayrollParams.flag[kPayAbsenceAutomatic], 'T');
  for (double b : PayrollParams.parentalBasis) EXPECT_DOUBLE_EQ(b, 6000);
}

TEST_F(PayrollTest, BeforeTwentyTwentyTwoTheFiveParentalKeysAreReadAndWritten) {
  SetYear(2021);
  ASSERT_EQ(LoadPayrollParameters(), 0);
  auto rows = StoreRows(Table(2021));
  for (const char* key : {"17 D", "18 D", "19 D", "20 D", "21 D"}) EXPECT_EQ(rows[key], "3155.4") << key;
  PayrollParams.parentalBasis[3] = 4000;
  ASSERT_EQ(SavePayrollParameters(), 0);
  EXPECT_EQ(StoreRows(Table(2021))["20 D"], "4000.0");
}

}  // namespace
