// The payroll calculator of the rules before 2022, working year 2021 with
// the fixed older rates of the menu: a table of cases over the three kinds
// of amount and the contract for specific work, the checks that leave the
// previous results, a typed cost, and the window on the headless console
// (the menu item, the printout, F8 from a caller).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/calculator/calculator.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/calculator/calculator_fixture.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class OlderCalculatorTest : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2021, "20210310");
  }
  void Load() {
    ASSERT_EQ(LoadPayrollParameters(), 0);
    ASSERT_EQ(LoadZusOptions(), 0);
    ZusOptions.rateFrom2018 = 1.67;
  }
  static std::string Plain(std::string shot) { return calctest::WithoutGroupSeparators(std::move(shot)); }
};

TEST_F(OlderCalculatorTest, TheBreakdownOfEachKindOfAmount) {
  Load();
  struct Case {
    const char* name;
    double amount;
    int amountKind, payKind;
    // expected
    double gross, pensionEe, pensionEr, disabilityEe, disabilityEr, sickness, accident, health, fp, fgsp, advance,
        net, totalCost;
  } cases[] = {
      {"gross", 5000.00, kOlderGross, kOlderSalary, 5000.00, 488.00, 488.00, 75.00, 325.00, 122.50, 83.50, 388.31,
       122.50, 5.00, 313, 3613.19, 6024.00},
      // The first gross that pays the amount.
      {"net paid by two grosses", 3613.19, kOlderNet, kOlderSalary, 4999.99, 488.00, 488.00, 75.00, 325.00, 122.50,
       83.50, 388.30, 122.50, 5.00, 313, 3613.19, 6023.99},
      {"net", 3000.00, kOlderNet, kOlderSalary, 4129.95, 403.08, 403.08, 61.95, 268.45, 101.18, 68.97, 320.74,
       101.18, 4.13, 243, 3000.00, 4975.76},
      {"cost", 6024.00, kOlderCost, kOlderSalary, 5000.00, 488.00, 488.00, 75.00, 325.00, 122.50, 83.50, 388.31,
       122.50, 5.00, 313, 3613.19, 6024.00},
      // No contributions; above 200 the cost is a fifth of the gross.
      {"work 1000", 1000.00, kOlderGross, kOlderWork, 1000.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 136, 864.00, 1000.00},
      {"work 200", 200.00, kOlderGross, kOlderWork, 200.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 34, 166.00, 200.00},
      {"work 150", 150.00, kOlderGross, kOlderWork, 150.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 26, 124.00, 150.00},
      {"work net", 864.00, kOlderNet, kOlderWork, 1000.00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 136, 864.00, 1000.00},
      // The formula's gross of a small net is negative: no gross below 0.
      {"no net", 0, kOlderNet, kOlderSalary, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"small net", 10.00, kOlderNet, kOlderSalary, 11.58, 1.13, 1.13, 0.17, 0.75, 0.28, 0.19, 0.00, 0.28, 0.01,
       0, 10.00, 13.94},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OlderCalculatorState st;
    OpenOlderCalculator(&st, 0, c.amount, c.payKind, 1);
    st.amountKind = c.amountKind;
    ASSERT_EQ(ComputeOlderCalculator(&st), -1);
    const double got[] = {st.gross,      st.pensionEmployee, st.pensionEmployer, st.disabilityEmployee,
                          st.disabilityEmployer, st.sickness, st.accident, st.health, st.fp, st.fgsp,
                          st.advance,    st.net,             st.totalCost};
    const double want[] = {c.gross,        c.pensionEe, c.pensionEr, c.disabilityEe, c.disabilityEr,
                           c.sickness,     c.accident,  c.health,    c.fp,           c.fgsp,
                           c.advance,      c.net,       c.totalCost};
    for (std::size_t i = 0; i < std::size(got); ++i) EXPECT_NEAR(got[i], want[i], 0.001) << "value " << i;
  }
}

// A net of a salary is paid to the grosz by the gross found; a net no
// gross pays (the tax's rounding jumps over it) ends at the smallest gross
// that pays at least it.
TEST_F(OlderCalculatorTest, ANetIsPaidExactlyOrByTheSmallestGrossAboveIt) {
  Load();
  int unreachable = 0;
  for (double net = 2000.00; net < 2600.00; net += 13.37) {
    const double wanted = ROUND(net, 2);
    SCOPED_TRACE(wanted);
    OlderCalculatorState st;
    OpenOlderCalculator(&st, 0, wanted, kOlderSalary, 1);
    ASSERT_EQ(ComputeOlderCalculator(&st), -1);
    EXPECT_GE(st.net, wanted - 0.001);
    if (std::fabs(st.net - wanted) < 0.001) continue;
    ++unreachable;
    OlderCalculatorState below = st;
    below.amountKind = kOlderGross;
    below.amount = ROUND(st.gross - 0.01, 2);
    ASSERT_EQ(ComputeOlderCalculator(&below), -1);
    EXPECT_LT(below.net, wanted);
  }
  EXPECT_GT(unreachable, 0);  // the fixture holds such a net
}

// A failed check leaves the previous results; a typed cost survives until
// the kind of remuneration is chosen again.
TEST_F(OlderCalculatorTest, FailedChecksKeepTheResultsAndATypedCostStays) {
  Load();
  OlderCalculatorState st;
  OpenOlderCalculator(&st, 0, 3000.00, kOlderSalary, 1);
  ASSERT_EQ(ComputeOlderCalculator(&st), -1);
  const double gross = st.gross;
  st.cost = 9999.00;
  st.costTyped = true;
  st.amount = 100.00;
  EXPECT_EQ(ComputeOlderCalculator(&st), kOlderTaxTooHigh);
  EXPECT_STREQ(OlderCalculatorMessage(st.error), "Za duża stopa podatku, koszty uzysku lub odliczenie."_cp);
  EXPECT_DOUBLE_EQ(st.gross, gross);
  st.cost = 250;
  st.amount = 3000.00;
  st.taxRate = 0.9999;
  EXPECT_EQ(ComputeOlderCalculator(&st), kOlderHealthTooHigh);
  EXPECT_DOUBLE_EQ(st.gross, gross);

  // A mandate contract with a typed cost of 10.00: the cost stays through
  // computations, the defaults of a new choice drop it.
  OpenOlderCalculator(&st, 0, 1000.00, kOlderMandate, 1);
  st.amountKind = kOlderGross;
  st.cost = 10.00;
  st.costTyped = true;
  ASSERT_EQ(ComputeOlderCalculator(&st), -1);
  st.amount = 2000.00;
  ASSERT_EQ(ComputeOlderCalculator(&st), -1);
  EXPECT_DOUBLE_EQ(st.cost, 10.00);
  SetOlderCalculatorDefaults(&st);
  ASSERT_EQ(ComputeOlderCalculator(&st), -1);
  EXPECT_NEAR(st.cost, (2000.00 - st.pensionEmployee - st.disabilityEmployee - st.sickness) * 0.2, 1e-9);
}

// From the menu: a gross typed with a comma, the split on the screen, F8
// ignored, the printout in the preview.
TEST_F(OlderCalculatorTest, TheWindowFromTheMenu) {
  Key(kKeyDown);   // the kind of amount
  Key(kKeyEnter);
  Key('1');        // "Brutto"
  Key(kKeyUp);
  Key(kKeyEnter);
  Type("5000,00");
  Key(kKeyEnter);
  Key(kKeyF8);     // no hand-back from the menu
  Snap();
  Key(kKeyF2);     // the print's settings
  Key(kKeyF2, 300);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(10); });
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  const std::string shot = Plain(Snapshots()[0]);
  for (const char* text : {"Kalkulator płacowy", "Brutto", "5000.00", "3613.19", "6024.00", "388.31", "313.00"})
    EXPECT_TRUE(maintest::Shows(shot, text)) << text << "\n" << Snapshots()[0];
  const std::string preview = Plain(Snapshots()[1]);
  for (const char* text : {"KALKULATOR PŁACOWY", "3613.19", "6024.00"})
    EXPECT_TRUE(maintest::Shows(preview, text)) << text << "\n" << Snapshots()[1];
}

// From a caller that takes the gross: F8 returns 0x4200 with the gross.
TEST_F(OlderCalculatorTest, F8HandsTheGrossBack) {
  Load();
  Key(kKeyF8);
  int result = 0;
  RunScreen([&] { result = PayrollCalculator(1, 1234.56, kOlderMandate, 1); });
  EXPECT_EQ(result, 0x4200);
  EXPECT_DOUBLE_EQ(OlderCalculator.gross, 1234.56);
}

}  // namespace
