// The tax by the scale: the scale of each working year, the scale in force
// from July 2022 and the advances' cumulative base of 2017 to 2021, with the
// tax-scale table of the years before 2017.
#include "modules/tax/returns/scale_tax.h"

#include <string>

#include "common/decl/decl_tables.h"
#include "common/decl/tax_year.h"
#include "common/tables/official_lists.h"
#include "env/dbf/dbf.h"
#include "tests/modules/tax/tax_fixture.h"
#include "tests/support/program_lists.h"

namespace QUIL_FILE_SCOPE {

class ScaleTaxTest : public taxtest::TaxScreen {
 protected:
  double Tax(int year, double income, int noReduction = 0) {
    UseYear(year);
    double tax = -99999;
    EXPECT_EQ(ScaleTax(&tax, income, noReduction), 0) << year << " " << income;
    return tax;
  }
  double Advance(int year, double base, int period, char quarterly = 'N', int noReduction = 0) {
    UseYear(year);
    double tax = -99999;
    EXPECT_EQ(ScaleAdvanceTax(&tax, base, noReduction, period, quarterly), 0);
    return tax;
  }
  void UseYear(int year) { env->workingYear = MainOptions.workingYear = year; }
  // The tax-scale table of the year with its rows (lower bound, fixed tax,
  // rate).
  void ScaleRows(int year, std::initializer_list<std::array<double, 3>> rows) {
    UseYear(year);
    ASSERT_EQ(OpenTaxScaleTable(), 0);
    DbfTable* t = TaxScaleBinding.table;
    for (const auto& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      for (int i = 0; i < 3; ++i) f4assign_double(TaxScaleBinding.fields[i], r[static_cast<std::size_t>(i)]);
      ASSERT_EQ(d4append(t), 0);
    }
    d4close(t);
    TaxScaleBinding.table = nullptr;
  }
};

TEST_F(ScaleTaxTest, TheScaleFromJuly2022) {
  const struct {
    double income;
    int noReduction;
    double tax;
  } cases[] = {
      {120000, 0, 10800.00}, {120001, 0, 10800.32}, {120000, 1, 14400.00}, {120001, 1, 14400.32},
      {30000, 0, 0.00},      {20000, 0, 0.00},      {50000, 0, 2400.00},   {0, 0, 0},   {-500, 1, 0},
  };
  for (int year : {2021, 2022, 2030}) {
    UseYear(year);
    for (const auto& c : cases) {
      double tax = -1;
      EXPECT_EQ(ScaleTax2022(&tax, c.income, c.noReduction), 0);
      EXPECT_DOUBLE_EQ(tax, c.tax) << year << " " << c.income;
    }
  }
}

// From 2023 the tax of a year is the 12 % scale: only 2022 keeps the scale
// of its first half year.
TEST_F(ScaleTaxTest, EachWorkingYearTaxesByItsOwnScale) {
  EXPECT_DOUBLE_EQ(Tax(2022, 50000), 3400.00);
  EXPECT_DOUBLE_EQ(Tax(2022, 130000), 18500.00);
  EXPECT_DOUBLE_EQ(Tax(2022, 130000, 1), 23600.00);
  for (int year : {2023, 2024, 2025, 2026, 2027}) {
    EXPECT_DOUBLE_EQ(Tax(year, 50000), 2400.00) << year;
    EXPECT_DOUBLE_EQ(Tax(year, 120001), 10800.32) << year;
  }
  // The bands of the tax-reducing amount, 2017 to 2021 (not clamped).
  EXPECT_DOUBLE_EQ(Tax(2021, 85528), 14014.64);
  EXPECT_DOUBLE_EQ(Tax(2021, 127000), 27810.80);
  EXPECT_DOUBLE_EQ(Tax(2021, 10500), 842.44);
  EXPECT_DOUBLE_EQ(Tax(2020, 5000), -510.00);
  EXPECT_DOUBLE_EQ(Tax(2019, 50000), 8326.70);
  EXPECT_DOUBLE_EQ(Tax(2018, 10000), 713.59);
  EXPECT_DOUBLE_EQ(Tax(2017, 6600), 0.00);
  EXPECT_DOUBLE_EQ(Tax(2017, 11000), 1423.98);
  EXPECT_DOUBLE_EQ(Tax(2025, 0), 0);
}

TEST_F(ScaleTaxTest, YearsBefore2017ReadTheTaxScaleTable) {
  ScaleRows(2016, {{0, -556.02, 18}, {85528, 14839.02, 32}});
  EXPECT_NEAR(Tax(2016, 85528), 14839.02, 1e-6);
  EXPECT_NEAR(Tax(2016, 100000), 19470.06, 1e-6);
  EXPECT_NEAR(Tax(2016, 50000, 1), 9000.00, 1e-6);
  // The advances of 2017 and 2018 read it too: the reduction is left out
  // above the second row's bound.
  ScaleRows(2018, {{0, 0, 18}, {85528, 15395.04, 32}});
  EXPECT_NEAR(Advance(2018, 50000, 5), 9000 - 556.02, 1e-6);
  EXPECT_NEAR(Advance(2018, 100000, 5), 15395.04 + 14472 * 0.32, 1e-6);
  // An empty table (a program without the law's scales): "Brak tabeli
  // podatkowej!" and -1.
  quiltest::ProgramWithoutLists noScales({kTaxScaleListResource});
  UseYear(2015);
  double tax = 0;
  uitest::Snap();
  uitest::Key(kKeyEsc);
  RunScreen([&] { EXPECT_EQ(ScaleTax(&tax, 1000, 0), -1); });
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Brak tabeli podatkowej!"), std::string::npos) << AllShots();
  EXPECT_EQ(TaxScaleBinding.table, nullptr);
}

TEST_F(ScaleTaxTest, TheAdvancesOf2017To2021OnTheCumulativeBase) {
  EXPECT_NEAR(Advance(2021, 50000, 3), 7974.88, 1e-6);
  EXPECT_NEAR(Advance(2021, 100000, 3), 19170.80, 1e-6);
  EXPECT_NEAR(Advance(2021, 50000, 3, 'N', 1), 8500.00, 1e-6);
  // 2019: 18 % up to August (the second quarter), 17.75 % from September.
  EXPECT_NEAR(Advance(2019, 10000, 8), 1800 - 556.02, 1e-6);
  EXPECT_NEAR(Advance(2019, 10000, 9), 1775 - 548.30, 1e-6);
  EXPECT_NEAR(Advance(2019, 10000, 2, 'T'), 1800 - 556.02, 1e-6);
  EXPECT_NEAR(Advance(2019, 10000, 3, 'T'), 1775 - 548.30, 1e-6);
  EXPECT_NEAR(Advance(2019, 100000, 9), 15181.22 + 14472 * 0.32, 1e-6);
}

TEST_F(ScaleTaxTest, TheTaxYearTableGivesEachYearItsRowOrTheLastBefore) {
  EXPECT_EQ(TaxFiguresOfYear(2016), nullptr);
  const struct {
    int year, row;
    double cap, pit0;
  } cases[] = {{2021, 2020, 0, 0},       {2022, 2022, 8700, 85528},  {2023, 2023, 10200, 85528},
               {2024, 2024, 11600, 85528}, {2025, 2025, 12900, 85528}, {2026, 2026, 14100, 85528},
               {2031, 2026, 14100, 85528}};
  for (const auto& c : cases) {
    const TaxYearFigures* f = TaxFiguresOfYear(c.year);
    ASSERT_NE(f, nullptr) << c.year;
    EXPECT_EQ(f->year, c.row);
    EXPECT_EQ(f->linearHealthDeductionCap, c.cap) << c.year;
    EXPECT_EQ(f->pit0Limit, c.pit0) << c.year;
  }
  // The advances of 2022 take the scale of the first half year up to May.
  EXPECT_EQ(AdvanceScaleOfMonth(2022, 5)->lowRate, 0.17);
  EXPECT_EQ(AdvanceScaleOfMonth(2022, 6)->lowRate, 0.12);
  EXPECT_EQ(AdvanceScaleOfMonth(2025, 1)->lowRate, 0.12);
  EXPECT_EQ(AdvanceScaleOfMonth(2021, 12), nullptr);
}

}  // namespace
