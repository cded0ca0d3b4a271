// The tax-scale and linear advances before 2022 computed period by period
// on the sums of the earlier periods: the scale of 2021 (checked apart from
// the program over the table), the tax-scale table of 2018 and an empty
// one, the limitation by decisions, income with income and loss with loss,
// the linear rate, the decision amount carried, quarterly ledger totals,
// records out of period order, and the ZUS contributions of a first
// quarter without its December.
#include <gtest/gtest.h>

#include <string>

#include "common/decl/decl_tables.h"
#include "modules/tax/returns/zus_record.h"
#include "tests/modules/tax/advances_old/old_advance_fixture.h"

namespace QUIL_FILE_SCOPE {

using oldadvancetest::kSocial2021;
using oldadvancetest::OldAdvanceFirm;

// The deductible part of the health contribution of 2021 (7.75 of 9 %).
constexpr double kHealthDeducted2021 = 328.78;

// 2021, a monthly owner with 100 % of the firm, 20,000.00 revenue and
// 8,000.00 costs a month: the advances month by month, the 32 % above
// 85,528 from August, each month as the script recomputes it.
TEST_F(OldAdvanceFirm, TheScaleAdvancesOf2021AccumulateFromJanuaryAndAgreeWithTheScript) {
  AddOldOwner('1');
  for (int m = 1; m <= 12; ++m) {
    const double previous = m > 1 ? Row(m - 1, "R54") : 0;
    ASSERT_EQ(Engine(m, {{"R68", 100}, {"R69", 20000}, {"R70", 8000}, {"R34", kSocial2021},
                         {"R46", kHealthDeducted2021}, {"R52", previous}}),
              0)
        << m;
  }
  EXPECT_EQ(Row(1, "R44"), 11002);
  EXPECT_DOUBLE_EQ(Row(1, "R45"), 1345.22);
  EXPECT_DOUBLE_EQ(Row(1, "R51"), 1016.44);
  EXPECT_EQ(Row(1, "R53"), 1016);
  EXPECT_EQ(Row(1, "PRZ"), 1016);
  EXPECT_EQ(Row(2, "R44"), 22003);
  EXPECT_DOUBLE_EQ(Row(2, "R45"), 3215.39);
  EXPECT_EQ(Row(2, "R52"), 1016);
  EXPECT_EQ(Row(2, "R53"), 1542);
  EXPECT_EQ(Row(2, "R54"), 2558);
  EXPECT_DOUBLE_EQ(Row(12, "R27"), 240000);
  EXPECT_DOUBLE_EQ(Row(12, "R29"), 144000);

  std::string out;
  ASSERT_EQ(quiltest::Run(std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR +
                              "/tests/modules/tax/advances_old/scale_advances_2021_check.py '" + AdvanceFile() +
                              "' " + std::to_string(owner_) + " 2>&1",
                          &out),
            0)
      << out;
  std::string program;
  for (int m = 1; m <= 12; ++m)
    program += PrintfQStr("%i %.0f %.2f %.0f\n", m, Row(m, "R44"), Row(m, "R45"), Row(m, "R53"));
  EXPECT_EQ(out, program);
  EXPECT_GT(Row(8, "R44"), 85528);
}

// The years of the tax-scale table: 2018 takes its brackets; an empty table
// gives "Brak tabeli podatkowej!" and the period keeps what it held.
TEST_F(OldAdvanceFirm, TheTaxScaleTableOf2018GivesTheTaxAndAnEmptyOneWritesNothing) {
  AddOldOwner('1', {}, 2018, 900, 300);
  ASSERT_EQ(OpenTaxScaleTable(), 0);
  d4close(TaxScaleBinding.table);
  TaxScaleBinding.table = nullptr;
  uitest::Snap();
  uitest::Key(kKeyEsc);
  EXPECT_EQ(Engine(1, {{"R68", 100}, {"R69", 10000}, {"R70", 2000}, {"R32", 500}}), -1);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Brak tabeli podatkowej!"), std::string::npos) << AllShots();
  EXPECT_EQ(RowValueOf(1, "R32,R44,R45"), "None|None|None");

  ASSERT_EQ(OpenTaxScaleTable(), 0);
  for (const auto& r : {std::array<double, 3>{0, 0, 18}, std::array<double, 3>{85528, 15395.04, 32}}) {
    ASSERT_EQ(d4append_start(TaxScaleBinding.table, 0), 0);
    for (int i = 0; i < 3; ++i) f4assign_double(TaxScaleBinding.fields[i], r[static_cast<std::size_t>(i)]);
    ASSERT_EQ(d4append(TaxScaleBinding.table), 0);
  }
  d4close(TaxScaleBinding.table);
  TaxScaleBinding.table = nullptr;
  ASSERT_EQ(Engine(1, {{"R68", 100}, {"R69", 10000}, {"R70", 2000}, {"R32", 500}}), 0);
  EXPECT_EQ(Row(1, "R44"), 7500);
  EXPECT_DOUBLE_EQ(Row(1, "R45"), ROUND(7500 * 0.18 - 556.02, 2));
}

// A decision of 1000 in period 1 with advances due of 600 and 700: period
// 1 uses 600, period 2 the remaining 400.  A rental loss does not lower the
// business income; the partner's parts are rounded per record.
TEST_F(OldAdvanceFirm, TheDecisionsLimitTheAdvancesAndALossStaysALoss) {
  AddOldOwner('1');
  // 600 due: base 6642 (17 % less 525.12 = 604.02).
  ASSERT_EQ(Engine(1, {{"R68", 100}, {"R69", 6642}, {"R571", 1000}}), 0);
  EXPECT_EQ(Row(1, "R53"), 604);
  EXPECT_EQ(Row(1, "R59"), 604);
  EXPECT_EQ(Row(1, "R60"), 0);
  EXPECT_EQ(Row(1, "PRZ"), 0);
  ASSERT_EQ(Engine(2, {{"R68", 100}, {"R69", 4118}, {"R52", Row(1, "R54")}}), 0);
  EXPECT_EQ(Row(2, "R53"), 700);
  EXPECT_EQ(Row(2, "R58"), 604);
  EXPECT_EQ(Row(2, "R59"), 396);
  EXPECT_EQ(Row(2, "R60"), 304);
  EXPECT_EQ(Row(2, "R62"), 304);

  ASSERT_EQ(Engine(3, {{"R68", 100}, {"R69", 1000}, {"R134", 33.333}, {"R135", 1000}, {"R136", 2500}}), 0);
  EXPECT_DOUBLE_EQ(Row(3, "R19"), 11760);
  EXPECT_DOUBLE_EQ(Row(3, "R23"), 333.33);
  EXPECT_DOUBLE_EQ(Row(3, "R24"), 833.33);
  EXPECT_DOUBLE_EQ(Row(3, "R26"), 500);
  EXPECT_DOUBLE_EQ(Row(3, "R29"), 11760);
  EXPECT_DOUBLE_EQ(Row(3, "R30"), 500);
}

// Linear 2021: base 10,000 gives 1900.00 at the default rate and 1700.00 at
// 17 %; the decision amount of period 2 limits periods 2 and 3, its used
// part growing in R37.
TEST_F(OldAdvanceFirm, TheLinearAdvancesTakeTheRateAndCarryTheDecisionAmount) {
  AddOldOwner('2');
  MainOptions.linearTaxRate = 19;
  ASSERT_EQ(Engine(1, {{"R47", 100}, {"R48", 10000}}), 0);
  EXPECT_EQ(Row(1, "R27"), 10000);
  EXPECT_DOUBLE_EQ(Row(1, "R28"), 1900.00);
  EXPECT_EQ(Row(1, "R32"), 1900);
  MainOptions.linearTaxRate = 17;
  ASSERT_EQ(Engine(1, {{"R47", 100}, {"R48", 10000}}), 0);
  EXPECT_DOUBLE_EQ(Row(1, "R28"), 1700.00);
  MainOptions.linearTaxRate = 19;
  ASSERT_EQ(Engine(1, {{"R47", 100}, {"R48", 10000}}), 0);
  ASSERT_EQ(Engine(2, {{"R47", 100}, {"R48", 10000}, {"R31", Row(1, "R33")}, {"R36", 2500}}), 0);
  EXPECT_EQ(Row(2, "R32"), 1900);
  EXPECT_DOUBLE_EQ(Row(2, "R37"), 0);
  EXPECT_DOUBLE_EQ(Row(2, "R38"), 1900);
  EXPECT_DOUBLE_EQ(Row(2, "R39"), 0);
  ASSERT_EQ(Engine(3, {{"R47", 100}, {"R48", 10000}, {"R31", Row(2, "R33")}, {"R36", Row(2, "R36")}}), 0);
  EXPECT_DOUBLE_EQ(Row(3, "R37"), 1900);
  EXPECT_DOUBLE_EQ(Row(3, "R38"), 600);
  EXPECT_DOUBLE_EQ(Row(3, "R39"), 1300);
  EXPECT_DOUBLE_EQ(Row(3, "P41"), 1300);
  EXPECT_DOUBLE_EQ(Row(3, "R21"), 30000);
}

// A period whose earlier record is not the partner's: "Pobierz dane z
// archiwum." and nothing is written, the entries neither.
TEST_F(OldAdvanceFirm, RecordsOutOfPeriodOrderStopTheComputationWithoutWriting) {
  AddOldOwner('1');
  ASSERT_EQ(go_and_lock(Table(), RecordOf(2)), 0);
  f4assign_long(AdvanceField(Kind(), "KOD"), 999);
  ASSERT_EQ(write_and_unlock(Table()), 0);
  uitest::Snap();
  uitest::Key(kKeyEsc);
  EXPECT_EQ(Engine(3, {{"R68", 100}, {"R69", 5000}, {"R32", 100}}), -1);
  ASSERT_EQ(uitest::Snapshots().size(), 1u);
  EXPECT_NE(uitest::Snapshots()[0].find("Pobierz dane z archiwum."), std::string::npos) << AllShots();
  EXPECT_EQ(RowValueOf(3, "R69,R32,R44"), "None|None|None");
}

// A quarterly partner's ledger totals are the quarter's three months.
TEST_F(OldAdvanceFirm, AQuartersLedgerTotalsAreItsThreeMonths) {
  AddOldOwner('1', {{"POK", "T"}});
  MonthlyLedger(1000, 400, 1, 6);
  d4close(LedgerBinding.table);
  LedgerBinding.table = nullptr;
  RunScreen([] { RecomputeLedgerTotalsForAdvance(); });
  EXPECT_EQ(ow.quarterly, 'T');
  EXPECT_DOUBLE_EQ(LedgerPeriodRevenue(&ow, 2), 3000);
  EXPECT_DOUBLE_EQ(LedgerPeriodCosts(&ow, 2), 1200);
  EXPECT_DOUBLE_EQ(LedgerPeriodRevenue(&ow, 3), 0);
  StartOldAdvanceWork(&ow, kOldPit5, owner_);
  ow.quarterly = 'N';
  EXPECT_DOUBLE_EQ(LedgerPeriodRevenue(&ow, 2), 1000);
}

// The first quarter with the contributions of the month before: December
// of the year before with January and February.  Without December the
// quarter's contributions are not known: the question of the missing data,
// Esc stops, another answer goes on with nothing.
TEST_F(OldAdvanceFirm, AFirstQuarterWithoutItsDecemberAsksAboutTheMissingContributions) {
  AddOldOwner('1');
  TaxOptions.contributionsFromMonthBefore = 'T';
  double social = 0, health = 0, fp = 0;
  EXPECT_EQ(ZusPaidForPeriod('T', 1, owner_, &social, &health, &fp), 0);
  EXPECT_DOUBLE_EQ(social, 2 * kSocial2021 + 1646.47);  // the fixture's December of 2020 and January, February

  // The year before without the owner's December.
  OpenYear(2020);
  DbfTable* zus = OwnerZusContributionsBinding.table;
  for (int32_t r = 1; r <= d4reccount(zus); ++r) {
    ASSERT_EQ(go_and_lock(zus, r), 0);
    f4assign_long(ZusField("KOD"), 999);
    ASSERT_EQ(write_and_unlock(zus), 0);
  }
  d4flush(zus);
  OpenYear(2021);
  TaxOptions.contributionsFromMonthBefore = 'T';
  Box(kKeyEsc);
  Box('t');
  RunScreen([&] {
    EXPECT_EQ(ZusPaidForPeriod('T', 1, owner_, &social, &health, &fp), -1);
    EXPECT_EQ(ZusPaidForPeriod('T', 1, owner_, &social, &health, &fp), 1);
  });
  EXPECT_DOUBLE_EQ(social, 0);
  EXPECT_DOUBLE_EQ(health, 0);
  EXPECT_EQ(Said("Brak danych o składkach ZUS"), 2) << AllShots();
  EXPECT_EQ(Said("Czy kontynuować obliczenia?"), 2) << AllShots();
  // The other quarters are not affected.
  EXPECT_EQ(ZusPaidForPeriod('T', 2, owner_, &social, &health, &fp), 0);
  EXPECT_DOUBLE_EQ(social, 3 * kSocial2021);
}

}  // namespace
