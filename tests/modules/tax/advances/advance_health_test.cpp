// The monthly health contribution of the tax-scale and linear advances: the
// minimum base of each year and month, the rates of the two forms, the
// fixed January of 2022, the correction declaration offered when the stored
// base differs, and a January whose previous December could not be summed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "modules/tax/advances/advance_health.h"
#include "tests/modules/tax/advances/advance_fixture.h"

namespace QUIL_FILE_SCOPE {

using advancetest::AdvanceFirm;
using advancetest::kNo;
using advancetest::kYes;

// The base and contribution of a month on the income of the month before
// (January: the previous December), by year and form.
TEST_F(AdvanceFirm, TheHealthBaseIsTheIncomeOfTheMonthBeforeNeverBelowTheYearsMinimum) {
  const struct {
    int year, month;
    bool linear;
    double income, base, contribution;
  } cases[] = {
      // 2022: January fixed at 0.75 x 6221.04 whatever the income.
      {2022, 1, false, 50000, 4665.78, 419.92},
      {2022, 1, true, 0, 4665.78, 419.92},
      {2022, 5, false, 2500, 3010.00, 270.90},
      // 2023: the minimum wage of the year before in January, then 3490.
      {2023, 5, false, 2500, 3490.00, 314.10},
      // 2024: 3490 in January, 4242 after.
      {2024, 1, false, 2000, 3490.00, 314.10},
      {2024, 2, false, 2000, 4242.00, 381.78},
      // 2025: 4242 in January, 0.75 x 4666 after.
      {2025, 1, false, 2000, 4242.00, 381.78},
      {2025, 3, false, 2000, 3499.50, 314.96},
      {2025, 3, false, 10000, 10000.00, 900.00},
      {2025, 3, true, 10000, 10000.00, 490.00},
      // Linear at 4.9 % below the 9 % minimum: the minimum on the minimum base.
      {2025, 3, true, 5000, 3499.50, 314.96},
      {2025, 12, false, 13353.53, 13353.53, 1201.82},
      // 2026: 3499.50 in January, 0.75 x 4806 after.
      {2026, 1, false, 2000, 3499.50, 314.96},
      {2026, 2, false, 2000, 3604.50, 324.41},
      {2026, 2, true, 2000, 3604.50, 324.41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month) + (c.linear ? " linear" : " scale"));
    OpenYear(c.year);
    AdvanceWorkRecord work{};
    work.kind = c.linear ? &kPit5LAdvances : &kPit5Advances;
    work.healthRows[c.month > 1 ? c.month - 1 : 12].monthHealthIncome = c.income;
    const AdvanceHealthFigures h = AdvanceHealthOfMonth(&work, c.month);
    EXPECT_DOUBLE_EQ(h.base, c.base);
    EXPECT_DOUBLE_EQ(h.contribution, c.contribution);
  }
}

// March computed again after its declaration got another base: the
// question of a correction; Esc updates the same declaration, yes adds the
// month's second one with the computed base.
TEST_F(AdvanceFirm, AnotherStoredBaseOffersACorrectionDeclaration) {
  AddOwner('1');
  MonthlyLedger(25000, 10000);
  SetRow(1, "R68", 100);
  Compute(1, {kKeyEnter, kYes});
  Compute(2, {kYes});
  Compute(3, {kYes});
  ASSERT_EQ(Declaration(3, "NUM,PZD,NSP"), "1|13353.53|1201.82");

  const auto storeBase = [&](double base) {
    DbfTable* t = OwnerZusContributionsBinding.table;
    for (int32_t r = 1; r <= d4reccount(t); ++r) {
      ASSERT_EQ(d4go(t, r), 0);
      if (ZusNumber("MIE") != 3 || ZusNumber("KOD") != owner_) continue;
      ASSERT_EQ(go_and_lock(t, r), 0);
      f4assign_double(ZusField("PZD"), base);
      ASSERT_EQ(write_and_unlock(t), 0);
    }
    d4flush(t);
  };
  storeBase(5000);
  ASSERT_EQ(Declaration(3, "PZD"), "5000.0");
  const std::string refused = Compute(3, {kNo}, 1);
  EXPECT_NE(refused.find("Zmieniła się podstawa wymiaru składki zdrowotnej."), std::string::npos) << refused;
  EXPECT_NE(refused.find("na deklaracji m-c 03 nr 01     5000.00"), std::string::npos) << refused;
  EXPECT_NE(refused.find("obliczona                     13353.53"), std::string::npos) << refused;
  EXPECT_NE(refused.find("Czy chcesz dopisać korektę deklaracji ZUS ?"), std::string::npos) << refused;
  EXPECT_EQ(Declaration(3, "NUM,PZD,NSP"), "1|13353.53|1201.82");

  // The same base again: no question.
  EXPECT_EQ(Compute(3, {}, 1).find("korektę"), std::string::npos);

  storeBase(5000);
  Compute(3, {kYes}, 1);
  std::vector<std::string> march;
  for (const std::string& r : Declarations("MIE,KOD,NUM,POT,PZD,WZD,NSP,KZ1,SWC"))
    if (r.rfind("3|" + std::to_string(owner_) + "|", 0) == 0) march.push_back(r);
  const std::string code = std::to_string(owner_);
  EXPECT_EQ(march, (std::vector<std::string>{"3|" + code + "|1|P|5000.0|13353.53|1201.82|1201.82|13353.53",
                                              "3|" + code + "|2|P|13353.53|13353.53|1201.82|1201.82|13353.53"}));
}

// A previous December that cannot be summed whole (a month of the partner's
// records missing) is reported, and January's declaration keeps what it
// holds instead of a contribution on a part of December.
TEST_F(AdvanceFirm, AFailedDecemberLeavesJanuarysDeclarationAlone) {
  AddOwner('1', {}, 2026);
  PreviousYearRecords(40000, 10000, 1646.47, 7);
  MonthlyLedger(25000, 10000);
  SetRow(1, "R68", 100);
  const std::string before = Declaration(1, "NUM,POT,PZD,NSP,SWC");
  const std::string shots = Compute(1, {kNo, kKeyEnter, kYes});
  EXPECT_NE(shots.find("Błąd PIT zdrowotne grudzień    rc = -1"), std::string::npos) << shots;
  EXPECT_EQ(Declaration(1, "NUM,POT,PZD,NSP,SWC"), before);
  // The advance itself is computed.
  EXPECT_DOUBLE_EQ(Row(1, "R27"), 25000);

}

// January 2026 with an empty table of 2025: the warning, and the minimum
// base of January.
TEST_F(AdvanceFirm, JanuaryWithoutThePreviousYearsRecordsTakesTheMinimum) {
  AddOwner('1', {}, 2026);
  MonthlyLedger(25000, 10000);
  SetRow(1, "R68", 100);
  const std::string shots = Compute(1, {kKeyEnter, kYes});
  EXPECT_NE(shots.find("Brak danych za grudzień 2025"), std::string::npos) << shots;
  EXPECT_EQ(Declaration(1, "NUM,POT,PZD,NSP,SWC"), "1|P|3499.5|314.96|0.0");
}

}  // namespace
