// The payroll calculator of the rules from 2022: its computation as a
// table of cases over the parameters of 2025 (a gross, a net and a cost
// given, the raised tax, PPK, a contract and its rate chosen from the gross
// being split, a zero and an unreachable net), and the window on the
// headless console from the menu and from a contract.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "modules/records/payroll/calculator/calculator_2022.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/calculator/calculator_fixture.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Calculator2022 : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2025, "20250310");
  }
  void Load() {
    ASSERT_EQ(LoadPayrollParameters(), 0);
    ASSERT_EQ(LoadZusOptions(), 0);
  }
  static std::string Plain(std::string shot) { return calctest::WithoutGroupSeparators(std::move(shot)); }
};

TEST_F(Calculator2022, TheSplitOfEachAmountKind) {
  Load();
  struct Case {
    const char* name;
    double input;
    int amountKind, payKind, taxKind, share;
    bool ppk;
    // expected
    double gross, pensionEe, disabilityEe, sicknessEe, pensionEr, disabilityEr, accidentEr, fpEr, fgspEr, health,
        advance, net, cost, costOfIncome;
  } cases[] = {
      {"gross", 8000.00, kCalcGross, kCalcSalary, kCalcTaxNormal, 1, false, 8000.00, 780.80, 120.00, 196.00, 780.80,
       520.00, 133.60, 196.00, 8.00, 621.29, 498, 5783.91, 9638.40, 250.00},
      {"net", 5783.91, kCalcNet, kCalcSalary, kCalcTaxNormal, 1, false, 8000.00, 780.80, 120.00, 196.00, 780.80,
       520.00, 133.60, 196.00, 8.00, 621.29, 498, 5783.91, 9638.40, 250.00},
      {"cost", 9638.40, kCalcCost, kCalcSalary, kCalcTaxNormal, 1, false, 8000.00, 780.80, 120.00, 196.00, 780.80,
       520.00, 133.60, 196.00, 8.00, 621.29, 498, 5783.91, 9638.40, 250.00},
      // 6653 at 32 % less 300.
      {"raised tax", 8000.00, kCalcGross, kCalcSalary, kCalcTaxRaised, 1, false, 8000.00, 780.80, 120.00, 196.00,
       780.80, 520.00, 133.60, 196.00, 8.00, 621.29, 1829, 4452.91, 9638.40, 250.00},
      // The employer's 120.00 in the tax base (6773) and the cost, the
      // employee's 160.00 deducted.
      {"PPK", 8000.00, kCalcGross, kCalcSalary, kCalcTaxNormal, 1, true, 8000.00, 780.80, 120.00, 196.00, 780.80,
       520.00, 133.60, 196.00, 8.00, 621.29, 513, 5608.91, 9758.40, 250.00},
      {"contract", 1000.00, kCalcGross, kCalcContract, kCalcTaxNormal, 0, false, 1000.00, 97.60, 15.00, 24.50, 97.60,
       65.00, 16.70, 24.50, 1.00, 77.66, 83, 702.24, 1204.80, 172.58},
      {"zero", 0, kCalcNet, kCalcSalary, kCalcTaxNormal, 1, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 250.00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PayrollCalculatorState st;
    ResetPayrollCalculator(&st, c.input, c.payKind == kCalcContract ? 2 : 0);
    st.amountKind = c.amountKind;
    st.taxKind = c.taxKind;
    st.reducingShare = c.share;
    if (c.ppk) st.flags[kCalcPpk] = 'T';
    ASSERT_EQ(ComputePayrollCalculator(&st), 0);
    const double got[] = {st.gross, st.pensionEmployee, st.disabilityEmployee, st.sicknessEmployee,
                          st.pensionEmployer, st.disabilityEmployer, st.accidentEmployer, st.fpEmployer,
                          st.fgspEmployer, st.health, st.advance, st.net, st.totalCost, st.costOfIncome};
    const double want[] = {c.gross, c.pensionEe, c.disabilityEe, c.sicknessEe, c.pensionEr, c.disabilityEr,
                           c.accidentEr, c.fpEr, c.fgspEr, c.health, c.advance, c.net, c.cost, c.costOfIncome};
    for (std::size_t i = 0; i < std::size(got); ++i) EXPECT_NEAR(got[i], want[i], 0.001) << "value " << i;
    if (c.ppk) {
      EXPECT_NEAR(st.ppkEmployer, 120.00, 0.001);
      EXPECT_NEAR(st.ppkEmployee, 160.00, 0.001);
    }
  }
}

// The contract's rate follows the gross being split, also in the first
// computation: above the flat-rate limit (200.00) the contracts' 12 %, up
// to it the flat rate (18.00 in this fixture).
TEST_F(Calculator2022, TheContractRateFollowsTheGrossBeingSplit) {
  SetPayrollParameter(11, 18.00);
  Load();
  for (const auto& [input, rate, advance] : {std::tuple{1000.00, 12.0, 83.0}, {150.00, 18.0, 19.0},
                                             {1000.00, 12.0, 83.0}}) {
    SCOPED_TRACE(input);
    PayrollCalculatorState st;
    ResetPayrollCalculator(&st, input, 2);
    st.reducingShare = 0;
    ASSERT_EQ(ComputePayrollCalculator(&st), 0);
    EXPECT_DOUBLE_EQ(st.taxRate, rate);
    EXPECT_DOUBLE_EQ(st.advance, advance);
  }
  // The same state changed from 150.00 to 1000.00 takes the rate of 1000.00.
  PayrollCalculatorState st;
  ResetPayrollCalculator(&st, 150.00, 2);
  ASSERT_EQ(ComputePayrollCalculator(&st), 0);
  st.input = 1000.00;
  ASSERT_EQ(ComputePayrollCalculator(&st), 0);
  EXPECT_DOUBLE_EQ(st.taxRate, 12.0);
}

// A net no gross pays (a negative one) ends the search with the guard.
TEST_F(Calculator2022, AnUnreachableNetEndsTheSearch) {
  Load();
  PayrollCalculatorState st;
  ResetPayrollCalculator(&st, -100.00, 0);
  st.amountKind = kCalcNet;
  EXPECT_EQ(ComputePayrollCalculator(&st), -1);
}

// From the menu: the split of a typed gross on the screen, the printout
// in the preview with Alt+D, and Esc leaving without a question.
TEST_F(Calculator2022, TheWindowFromTheMenu) {
  Key(kKeyHome);
  Type("8000,00");
  Key(kKeyEnter);
  Snap();
  Key(0x2000);       // Alt+D: the print's settings
  Key(kKeyF2, 300);  // the page in the preview
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(11); });
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  const std::string shot = Plain(Snapshots()[0]);
  for (const char* text : {"KALKULATOR PŁACOWY", "780.80", "120.00", "196.00", "520.00", "133.60", "8.00",
                           "621.29", "498.00", "5783.91", "9638.40", "zdrowotne", "zaliczka", "do wypłaty",
                           "całkowity koszt", "BRUTTO", "PENSJA"})
    EXPECT_TRUE(maintest::Shows(shot, text)) << text << "\n" << Snapshots()[0];
  const std::string preview = Plain(Snapshots()[1]);
  for (const char* text : {"5783.91", "9638.40", "TAK", "NIE", "BRUTTO"})
    EXPECT_TRUE(maintest::Shows(preview, text)) << text << "\n" << Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(ui->all(), "Czy przepisać kwotę brutto?")) << AllShots();
}

// From a contract: the pay kind cannot be entered, the exit asks whether
// to copy the gross, and yes gives F8 and the gross; Esc gives 0.
TEST_F(Calculator2022, FromAContractTheGrossIsCopiedBack) {
  for (const auto& [answer, result] : {std::pair{int('t'), 0x4200}, {int(kKeyEsc), 0}}) {
    SCOPED_TRACE(result);
    Key(kKeyEnter);    // the amount
    Key(kKeyEnter);    // the amount kind
    Snap();            // on the tax kind: the pay kind passed over
    Key(kKeyEsc);
    Snap();
    Key(answer);       // "Czy przepisać kwotę brutto?"
    RunScreen([&, result = result] {
      ASSERT_EQ(LoadPayrollParameters(), 0);
      ASSERT_EQ(LoadZusOptions(), 0);
      const CalculatorContractFlags flags{'T', 'N', 'T', 'T', 'T', 'T', 0, 0};
      double gross = -1;
      EXPECT_EQ(PayrollCalculator2022(1000.00, 2, &flags, &gross), result);
      if (result) EXPECT_DOUBLE_EQ(gross, 1000.00);
    });
    ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], "UMOWA")) << AllShots();
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], "[F4]-Lista")) << AllShots();
    EXPECT_TRUE(maintest::Shows(Snapshots()[0], "1204.80")) << AllShots();
    EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Czy przepisać kwotę brutto?")) << AllShots();
    Snapshots().clear();
  }
}

// A net no gross pays, typed into the window, shows the module's warning
// and keeps the last computation.
TEST_F(Calculator2022, TheWindowWarnsOfANetNoGrossPays) {
  Key(kKeyHome);
  Type("8000,00");
  Key(kKeyEnter);
  Key(kKeyF4);                 // the amount kind's list
  Key(kKeyDown);
  Key(kKeyEnter);              // "2. DO WYPŁATY": 8000.00 is now the net
  Key(kKeyUp);
  Key(kKeyUp);
  Type("-100");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);              // the warning
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(11); });
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Nie można wyznaczyć kwoty brutto.")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(ui->all(), "Darmeko")) << AllShots();
}

// Opened from a salary: the row's PPK rates set the PPK flag, the
// employee's costs kind 3 the raised costs and the reducing share 2 the
// half reduction.
TEST_F(Calculator2022, FromASalaryTheRowAndTheEmployeeSetTheKinds) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"RKO", "3"}, {"ZMN", "2"}}});
  AddSalaries(2025, {{{"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"RE1", " 2.00 1.50 3     0.00"}}});
  Snap();
  Key(kKeyEsc);
  Key('t');
  WithLists([&](PayrollListState*) {
    d4go(SalariesBinding.table, 1);
    d4go(EmployeesBinding.table, 1);
    double gross = 0;
    RunScreen([&] { EXPECT_EQ(PayrollCalculator2022(8000.00, 1, nullptr, &gross), 0x4200); });
    EXPECT_DOUBLE_EQ(gross, 8000.00);
  });
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string shot = Snapshots()[0];
  // 300.00 raised costs, 150 of the reduction, the PPK row shown.
  for (const char* text : {"PODWYŻSZONY", "1/24", "300.00", "150.00", "160.00", "120.00"})
    EXPECT_TRUE(maintest::Shows(shot, text)) << text << "\n" << shot;
}

}  // namespace
