// The payroll parameters of a year: a new year's table with its defaults
// (read back by dbfread), the figures of each year and the rules the load
// applies to stored values.
#include "common/decl/payroll_params.h"

#include "common/tables/option_list.h"
#include "common/tables/settings.h"
#include "tests/common/decl/decl_fixture.h"

namespace QUIL_FILE_SCOPE {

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
    const char* lumpSumBasis;
  };
  const Case cases[] = {
      // From 2022 the single parental basis defaults to 5203.80 whatever the
      // year's owners' basis.
      {2022, "3010.0", "19.7", "5922.0", "177660.0", "3553.2", "3010.0", "5203.8", "6221.04"},
      {2023, "3490.0", "22.8", "6935.0", "208050.0", "4161.0", "3490.0", "5203.8", "6965.94"},
      {2024, "4242.0", "27.7", "7824.0", "234720.0", "4694.4", "4242.0", "5203.8", "7767.85"},
      {2025, "4666.0", "30.5", "8673.0", "260190.0", "5203.8", "3499.5", "5203.8", "8549.18"},
      {2026, "4806.0", "31.4", "9420.0", "282600.0", "5652.0", "3604.5", "5652.0", "9228.64"},
      // A year the table does not know yet starts from the last known basis.
      {2027, "4806.0", "31.4", "9420.0", "282600.0", "5652.0", "3604.5", "5652.0", "9228.64"},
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
    EXPECT_EQ(rows["78 D"], c.lumpSumBasis);
    EXPECT_EQ(rows["79 D"], "6221.04");
    EXPECT_EQ(PayrollParams.flag[kPayAbsenceAutomatic], 'N');
    for (double b : PayrollParams.parentalBasis) EXPECT_DOUBLE_EQ(b, PayrollParams.value[kPayParentalBasis]);
  }
}

// The health base of a parental leave (key 71, the permanent
// social-assistance allowance): the list's old 620.00 up to 2024, the
// allowance of 1229.00 for a new table of 2025 or 2026.
TEST_F(PayrollTest, ANewYearsSocialAllowanceIsThatOfTheYear) {
  for (const auto& [year, expected] : {std::pair{2024, "620.0"}, {2025, "1229.0"}, {2026, "1229.0"}}) {
    SCOPED_TRACE(year);
    SetYear(year);
    ASSERT_EQ(LoadPayrollParameters(), 0) << ui->all();
    EXPECT_EQ(StoreRows(Table(year))["71 D"], expected);
  }
}

// A new table of an earlier year takes that year's tax figures: the
// costs, the monthly reduction, the first bracket's rate for the salaries
// and the contracts, and the small contracts' flat rate (the dated rules of
// the fourth quarter of 2019 and of July 2022 change them later); from
// 2023 the list's own 250, 300, 12 and 12.
TEST_F(PayrollTest, ANewTableOfAnEarlierYearTakesThatYearsTaxFigures) {
  struct Case {
    int year;
    const char *costs, *reduction, *rate, *flat;
  };
  for (const Case& c : {Case{2015, "111.25", "46.33", "18.0", "18.0"},
                        Case{2019, "111.25", "46.33", "18.0", "17.0"}, Case{2021, "250.0", "43.76", "17.0", "17.0"},
                        Case{2022, "250.0", "425.0", "17.0", "17.0"}, Case{2023, "250.0", "300.0", "12.0", "12.0"},
                        Case{2026, "250.0", "300.0", "12.0", "12.0"}}) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    ASSERT_EQ(LoadPayrollParameters(), 0) << ui->all();
    std::map<std::string, std::string> rows = StoreRows(Table(c.year));
    EXPECT_EQ(rows["1 D"], c.costs);
    EXPECT_EQ(rows["2 D"], c.reduction);
    EXPECT_EQ(rows["3 D"], c.rate);
    EXPECT_EQ(rows["8 D"], c.rate);
    EXPECT_EQ(rows["11 D"], c.flat);
  }
}

TEST_F(PayrollTest, EachYearHasItsOwnHalfYearMinimumWagesAndHealthBases) {
  struct Case {
    int year;
    double half1, half2, hourly1, hourly2, healthJanuary, healthRest;
  };
  // Before the table's first year nothing is known; a year after its last
  // keeps the last row.
  const Case cases[] = {
      {2007, 0, 0, 0, 0, 0, 0},
      {2022, 3010, 3010, 19.7, 19.7, 3010, 3010},
      {2023, 3490, 3600, 22.8, 23.5, 3010, 3490},
      {2024, 4242, 4300, 27.7, 28.1, 3490, 4242},
      {2025, 4666, 4666, 30.5, 30.5, 4242, 3499.5},
      {2026, 4806, 4806, 31.4, 31.4, 3499.5, 3604.5},
      {2027, 4806, 4806, 31.4, 31.4, 3499.5, 3604.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    ASSERT_EQ(LoadPayrollParameters(), 0) << ui->all();
    EXPECT_DOUBLE_EQ(PayrollParams.minimumWageHalf[0], c.half1);
    EXPECT_DOUBLE_EQ(PayrollParams.minimumWageHalf[1], c.half2);
    EXPECT_DOUBLE_EQ(PayrollParams.minimumHourlyHalf[0], c.hourly1);
    EXPECT_DOUBLE_EQ(PayrollParams.minimumHourlyHalf[1], c.hourly2);
    EXPECT_DOUBLE_EQ(PayrollParams.healthMinimum[0], c.healthJanuary);
    EXPECT_DOUBLE_EQ(PayrollParams.healthMinimum[1], c.healthRest);
    // The readers of the rows give the same, by month.
    EXPECT_DOUBLE_EQ(MinimumWageOfMonth(c.year, 6), c.half1);
    EXPECT_DOUBLE_EQ(MinimumWageOfMonth(c.year, 7), c.half2);
    EXPECT_DOUBLE_EQ(HealthMinimumBaseOfMonth(c.year, 1), c.healthJanuary);
    EXPECT_DOUBLE_EQ(HealthMinimumBaseOfMonth(c.year, 2), c.healthRest);
    EXPECT_DOUBLE_EQ(HealthMinimumBaseOfYear(c.year), c.healthRest);
  }
  // 2027: the health minimum basis keeps the last year's 3604.50.
  EXPECT_DOUBLE_EQ(PayrollParams.value[kPayOwnersHealthBasis], 3604.5);
  EXPECT_DOUBLE_EQ(LumpSumHealthBaseOfYear(2024), 7767.85);
  EXPECT_DOUBLE_EQ(LumpSumHealthBaseOfYear(2026), 9228.64);
  EXPECT_DOUBLE_EQ(LumpSumHealthBaseOfYear(2027), 9228.64);
  EXPECT_DOUBLE_EQ(LumpSumHealthBaseOfYear(2021), 0);
}

// Before 2022 the loaded block has no half-year minimum wages or hourly
// rates, while the ZUS readers still give the year's own minimum wage.
TEST_F(PayrollTest, BeforeTwentyTwentyTwoTheBlockHasNoHalfYearMinimumWages) {
  struct Case {
    int year;
    double minimumWage, health;
  };
  const Case cases[] = {{2008, 1126, 1126}, {2017, 2000, 2000}, {2021, 2800, 2800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SetYear(c.year);
    ASSERT_EQ(LoadPayrollParameters(), 0) << ui->all();
    for (int h = 0; h < 2; ++h) {
      EXPECT_DOUBLE_EQ(PayrollParams.minimumWageHalf[h], 0);
      EXPECT_DOUBLE_EQ(PayrollParams.minimumHourlyHalf[h], 0);
      EXPECT_DOUBLE_EQ(PayrollParams.healthMinimum[h], c.health);
    }
    EXPECT_DOUBLE_EQ(PayrollParams.value[kPayMinimumWage], c.minimumWage);
    EXPECT_DOUBLE_EQ(MinimumWageOfMonth(c.year, 3), c.minimumWage);
    EXPECT_DOUBLE_EQ(MinimumWageOfMonth(c.year, 9), c.minimumWage);
  }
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
                        {2026, 9228.64}, {2027, 7000}};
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
  // The year's own owners' bases and minimum wage.
  EXPECT_EQ(rows["14 D"], "3155.4");
  EXPECT_EQ(rows["16 D"], "4242.38");
  EXPECT_EQ(rows["55 D"], "2800.0");
  PayrollParams.parentalBasis[3] = 4000;
  ASSERT_EQ(SavePayrollParameters(), 0);
  EXPECT_EQ(StoreRows(Table(2021))["20 D"], "4000.0");
}

}  // namespace
