// The classification of salary components for the ZUS settlement, one
// component at a time over a person row: the parental leave's budget
// title (its base by the start month's group and the month's days, the
// person's own lower base, the health base of the social-assistance
// allowance, the question when the firm does not pay benefits), the
// child-raising allowance, the period codes of P398 and P399, and the
// limit of thirty periods a salary row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/options.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_write.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/zus/zus_classification.h"
#include "modules/records/payroll/zus/zus_settlement.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;
using uitest::Key;
using uitest::Snap;

DbfField* S(const char* name) { return BoundField(&ZusPersonContributionsBinding, name); }
double Sd(const char* name) { return f4double(S(name)); }

class ZusClassification : public liststest::ListsTest {
 protected:
  // The components classified in order over a fresh person row, with the
  // taxpayer's PLS and the card's ERW; `check` runs with the row current.
  void Classify(int year, const std::vector<Fields>& components, const std::function<void()>& check,
                const char* pls = "T", const char* erw = "0") {
    SetYear(year, "20260410");
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "PLS"), pls);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"ERW", erw}}});
    AddComponents(year, components);
    RunScreen([&] {
      ASSERT_EQ(LoadMainOptions(), 0);
      ASSERT_EQ(LoadPayrollParameters(), 0);
      ASSERT_EQ(OpenTaxpayerTable(), 0);
      ASSERT_EQ(OpenEmployeesTable(0), 0);
      ASSERT_EQ(OpenSalaryComponentsTable(0, 0, 0), 0);
      ASSERT_EQ(OpenZusPersonContributionsTable(0), 0);
      ASSERT_EQ(d4go(EmployeesBinding.table, 1), 0);
      DbfTable* s = ZusPersonContributionsBinding.table;
      ASSERT_EQ(d4append_blank(s), 0);
      ZusPerson() = ZusPersonWork{};
      ZusWorkspace() = ZusReportWorkspace{};
      ZusWorkspace().mayGoOnRca = true;
      DbfTable* k = SalaryComponentsBinding.table;
      for (int32_t r = 1; r <= d4reccount(k); ++r) {
        ASSERT_EQ(d4go(k, r), 0);
        ClassifyZusComponent();
      }
      check();
      d4changed(s, 0);
      CloseTables();
      if (ZusPersonContributionsBinding.table) d4close(ZusPersonContributionsBinding.table);
      ZusPersonContributionsBinding.table = nullptr;
    });
  }
  static Fields Leave(const char* code, const char* from, const char* to, const char* title = "121100") {
    return {{"REK", "1"}, {"KGS", code}, {"DOD", from}, {"DDO", to}, {"KTU", title}};
  }
};

// The parental leave's budget title of 2026 (parameter 17 = 5652.00, 71 =
// 1229.00) over the whole of March and its first half.
TEST_F(ZusClassification, TheParentalLeavesBudgetTitle) {
  struct Case {
    const char* to;
    double perw;
  } cases[] = {{"20260331", 5652.00}, {"20260315", 2734.84}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    ClearDataFolder();
    Classify(2026, {Leave("P121", "20260301", c.to)}, [&] {
      EXPECT_EQ(std::string(f4ptr(S("KUW")), 6), "121100");
      EXPECT_NEAR(Sd("PERW"), c.perw, 0.005);
      EXPECT_NEAR(Sd("KEPW"), ROUND(c.perw * 19.52 / 100, 2), 0.005);
      EXPECT_NEAR(Sd("KRPW"), ROUND(c.perw * 8 / 100, 2), 0.005);
      EXPECT_NEAR(Sd("PSZW"), 1229.00, 0.005);
      EXPECT_NEAR(Sd("KSZW"), 110.61, 0.005);
      ASSERT_EQ(ZusPerson().periods.size(), 1u);
      EXPECT_EQ(std::string(ZusPerson().periods[0].code), "121");
    });
  }
  EXPECT_NEAR(5652.00 * 19.52 / 100, 1103.27, 0.005);
  EXPECT_NEAR(5652.00 * 8 / 100, 452.16, 0.005);
}

// A leave from 1 to 14 February of the leap working year 2024 with its
// parameter 17 = 4694.40 is divided by 29 days; a person's own base of
// 500.00 below it is taken instead.
TEST_F(ZusClassification, TheBaseDividedByTheMonthsDays) {
  ClearDataFolder();
  SetYear(2024, "20260410");
  ASSERT_EQ(LoadPayrollParameters(), 0);
  PayrollParams.value[kPayParentalBasis] = 4694.40;
  for (double& b : PayrollParams.parentalBasis) b = 4694.40;
  ASSERT_EQ(SavePayrollParameters(), 0);
  Classify(2024, {Leave("P121", "20240201", "20240214")}, [&] {
    EXPECT_NEAR(PayrollParams.parentalBasis[0], 4694.40, 0.005);
    EXPECT_NEAR(Sd("PERW"), 2266.26, 0.005);
  });
  ClearDataFolder();
  Classify(2024, {Leave("P121", "20240201", "20240229")}, [&] { EXPECT_NEAR(Sd("PERW"), 500.00, 0.005); }, "T",
           "500");
}

// A whole month's leave in a firm that does not pay benefits itself asks
// whether the person goes on the RCA; Esc keeps the person off it and
// leaves no budget title.
TEST_F(ZusClassification, TheRcaQuestionOfALeave) {
  Snap();
  Key(kKeyEsc);
  Classify(2026, {Leave("P121", "20260301", "20260331")}, [&] {
    EXPECT_TRUE(ZusPerson().nrca);
    EXPECT_FALSE(ZusWorkspace().mayGoOnRca);
    EXPECT_EQ(std::string(f4ptr(S("KUW")), 6), "      ");
    EXPECT_EQ(Sd("PERW"), 0);
  }, "N");
  EXPECT_EQ(InShots("przebywa na urlopie wychowawczym."), 1);
  EXPECT_EQ(InShots("Czy umieścić na raporcie RCA ?"), 1);
}

// A second child-raising allowance is refused; P398 and P399 are periods
// 313 and 331 without an amount.
TEST_F(ZusClassification, TheAllowanceAndTheSpecialPeriods) {
  Snap();
  Key(kKeyEnter);
  Classify(2026,
           {{{"REK", "1"}, {"KGS", "S502"}, {"KWO", "400"}, {"DOD", "20260301"}, {"DDO", "20260331"}},
            {{"REK", "1"}, {"KGS", "S502"}, {"KWO", "300"}, {"DOD", "20260301"}, {"DDO", "20260331"}},
            {{"REK", "1"}, {"KGS", "P398"}, {"KWO", "50"}, {"DOD", "20260310"}, {"DDO", "20260311"}, {"KCH", "B"}},
            {{"REK", "1"}, {"KGS", "P399"}, {"KWO", "60"}, {"DOD", "20260312"}, {"DDO", "20260312"}}},
           [&] {
             EXPECT_NEAR(ZusPerson().s502, 400, 0.005);
             std::vector<std::string> periods;
             for (const ZusBreakPeriod& p : ZusPerson().periods)
               periods.push_back(std::string(p.code) + "|" + std::to_string(p.days) + "|" +
                                 std::to_string(static_cast<int>(p.amount)));
             EXPECT_EQ(periods, (std::vector<std::string>{"121|0|0", "313|2|0", "331|1|0"}));
           });
  EXPECT_EQ(InShots("Błędna ilość zasiłków wychowawczych !"), 1);
}

// Thirty periods a salary row: the thirty-first is dropped.
TEST_F(ZusClassification, AtMostThirtyPeriodsARow) {
  std::vector<Fields> components;
  for (int i = 1; i <= 31; ++i) {
    char day[9];
    std::snprintf(day, sizeof day, "202603%02d", i);
    components.push_back({{"REK", "1"}, {"KGS", "S313"}, {"KWO", "10"}, {"DOD", day}, {"DDO", day}});
  }
  Snap();
  Key(kKeyEnter);  // the error line shown
  Classify(2026, components, [&] { EXPECT_EQ(ZusPerson().periods.size(), 30u); });
}

}  // namespace
