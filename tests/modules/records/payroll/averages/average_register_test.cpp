// The register of the averages of pay on the headless console: the year
// and month of a new row, a month that has its row, Esc in the new row's
// form leaving no row, the form's working-time fraction and days; judged by
// dbfread over Q5SRDN.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/records/payroll/averages/average_register.h"
#include "tests/modules/records/payroll/components/components_fixture.h"

namespace QUIL_FILE_SCOPE {

using comptest::ComponentsTest;
using comptest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class AverageRegister : public ComponentsTest {
 protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    ClearAll();
    SetYear(2025, "20250315");
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"KTU", "011000"}, {"STA", "A"},
                 {"PMA", "0"}}});
    SetPayrollParameter(54, 260190);  // the year's ceiling of the pension base
  }
  void RunRegister() { RunScreen([] { PayrollMenuDispatch(6); }); }
  std::vector<std::string> Rows(const std::string& fields) { return DbfRows(data + "/Q5SRDN.DBF", fields); }
};

TEST_F(AverageRegister, TheYearAndMonthOfANewRow) {
  struct Case {
    int year, month;
    const char* refusal;
  } cases[] = {{2025, 3, nullptr},          {2024, 12, nullptr},
               {2024, 11, "Tylko grudzień."}, {2023, 12, "Nielegalny rok !"},
               {2026, 1, "Nielegalny rok !"}, {2025, 13, "Nielegalny miesiąc !"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
    const char* r = CheckAverageMonth(c.year, c.month, 2025);
    if (!c.refusal) EXPECT_EQ(r, nullptr);
    else EXPECT_EQ(r ? CodePageToUtf8(r) : std::string("(none)"), c.refusal);
  }
  EXPECT_EQ(FractionDays(21, 1, 2), 10);
  EXPECT_EQ(FractionDays(21, 1, 1), 21);
  EXPECT_EQ(FractionDays(21, 3, 0), 21);
  EXPECT_EQ(FractionDays(21, 3, 4), 15);
}

// " Dopisz ": refused years and months ask again, a month with its row is
// told, and Esc in the new row's form takes the row away.
TEST_F(AverageRegister, AddingAsksAgainAndEscLeavesNoRow) {
  Averages({{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"ROK", "2025"}, {"MIE", "3"}, {"DOM", "4321"}}});
  Key('d');
  Key(kKeyEnter);  // NOWAK
  auto ask = [](const char* year, const char* month) {
    Type(year);
    Key(kKeyEnter);
    Type(month);
    Key(kKeyEnter);
  };
  ask("2023", "12");
  Snap();
  Key(kKeyEnter);
  ask("2024", "11");
  Snap();
  Key(kKeyEnter);
  ask("2025", "3");
  Snap();
  Key(kKeyEnter);
  ask("2025", "4");
  Key(kKeyEnter);  // no components of April told
  Snap();
  Key(kKeyEsc);    // the form
  Key('t');        // given up
  Key(kKeyEsc);
  RunRegister();
  EXPECT_GT(InShots("Podstawy do średniego wynagrodzenia"), 0) << AllShots();
  EXPECT_GT(InShots("Nielegalny rok !"), 0) << AllShots();
  EXPECT_GT(InShots("Tylko grudzień."), 0) << AllShots();
  EXPECT_GT(InShots("Średnia za podany miesiąc już zapisana !"), 0) << AllShots();
  EXPECT_GT(InShots("skł.emerytalna"), 0) << AllShots();
  EXPECT_EQ(Rows("MIE,DOM"), (std::vector<std::string>{"3|4321.0"}));
}

// A row typed by hand (" Dopisz " of a month without salaries) is computed
// when it is stored: the contributions on the monthly pay typed and the
// base from it; a changed amount (" Modyfikuj ") computes them again.
TEST_F(AverageRegister, AHandTypedRowIsComputedWhenStored) {
  ClearAll();
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"KTU", "011000"}, {"STA", "A"},
               {"PMA", "0"}, {"WY1", "1"}, {"WY2", "1"}}});
  Key('d');
  Key(kKeyEnter);  // NOWAK
  Type("2025");
  Key(kKeyEnter);
  Type("4");
  Key(kKeyEnter);
  auto typed = [](const char* amount) {
    for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // the fraction and the working days
    Type("21");                                   // every working day worked
    Key(kKeyEnter);
    for (int i = 0; i < 3; ++i) Key(kKeyEnter);  // the rates
    Type(amount);
    Key(kKeyEnter);
    Key(kKeyF2);
  };
  typed("5000,00");
  Snap();
  Key('m');
  typed("6000.00");
  Key(kKeyEsc);
  RunRegister();
  // 9.76 + 1.50 + 2.45 % of 5000.00 is 685.50, of 6000.00 822.60; the
  // base is the pay less them.
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "685.50")) << AllShots();
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[0], "4314.50")) << AllShots();
  EXPECT_EQ(Rows("MIE,IDR,IDP,DOM,SMS,SPM"), (std::vector<std::string>{"4|21|21|6000.0|822.6|5177.4"}))
      << AllShots();
}

// The form: half the working time in a month of 21 working days gives 10
// days, and 11 days worked are refused.
TEST_F(AverageRegister, TheFormsFractionAndDays) {
  Averages({{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"ROK", "2025"}, {"MIE", "3"}, {"WY1", "1"},
             {"WY2", "1"}, {"IDR", "21"}, {"IDP", "21"}}});
  Key('m');
  Type("1");
  Key(kKeyEnter);
  Type("2");
  Key(kKeyEnter);
  Key(kKeyEnter);  // IDR as computed
  Type("11");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("9");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_GT(InShots("Ilość dni > od roboczych"), 0) << AllShots();
  EXPECT_EQ(Rows("WY1,WY2,IDR,IDP"), (std::vector<std::string>{"1|2|10|9"})) << AllShots();
}

}  // namespace
