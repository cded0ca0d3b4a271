// The benefit calculation over Q5SRDN fixtures with the parameters of the
// year: the hire month's short path at each code's percentage, the full
// calculation of twelve months, the months counted by the days worked,
// the minimum base, a missing month and the end of the period moved by a
// benefit month before 2022 only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/records/payroll/components/benefit_calculation.h"
#include "tests/modules/records/payroll/components/components_fixture.h"

namespace QUIL_FILE_SCOPE {

using comptest::ComponentsTest;
using comptest::Fields;
using uitest::Key;
using uitest::Snap;

class BenefitCalculation : public ComponentsTest {
 protected:
  // The working year and its March salary of the employee hired on `hired`.
  void Setup(int year, const char* hired, const char* ktu = "011000") {
    ClearAll();
    char date[9];
    std::snprintf(date, sizeof date, "%04d0315", year);
    SetYear(year, date);
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"DAP", hired}, {"BRG", "5000"},
                 {"CPM", "N"}, {"CZG", "N"}}});
    AddSalaries(year, {{{"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"}, {"WY1", "1"}, {"WY2", "1"},
                        {"KTU", ktu}}});
  }
  // Twelve months of averages before March of the year: SPM as given, all
  // days worked unless the month is changed by `month`.
  void TwelveMonths(int year, const char* spm, const std::function<void(int, int, Fields&)>& month = nullptr) {
    std::vector<Fields> rows;
    int y = year - 1, m = 3;
    for (int i = 0; i < 12; ++i) {
      Fields f{{"KOD", "1"},  {"ROK", std::to_string(y)}, {"MIE", std::to_string(m)}, {"WY1", "1"}, {"WY2", "1"},
               {"IDR", "21"}, {"IDP", "21"},              {"SPM", spm},                {"CCW", "N"}};
      if (month) month(y, m, f);
      rows.push_back(f);
      if (++m > 12) m = 1, ++y;
    }
    Averages(rows);
  }
  double Amount(const char* code, int days, int reduced, int year = 0) {
    double amount = -1;
    RunScreen([&] {
      WithRow([&](PayrollListState*) {
        f4assign(C("KGS"), code);
        f4assign_long(C("KOD"), 1);
        amount = ComputeBenefitAmount(0, days, reduced, year ? year : env->workingYear, 3);
      });
    });
    return amount;
  }
  static void Set(Fields& f, const char* name, const std::string& value) {
    for (auto& e : f)
      if (std::string(e.first) == name) e.second = value;
  }
};

// The hire month: the base from the monthly pay, the amount at the code's
// own percentage (a maternity benefit at 100 %), the information told.
TEST_F(BenefitCalculation, TheHireMonthTakesThePayAtTheCodesPercentage) {
  struct Case {
    const char* code;
    int days, reduced;
    double amount;
  } cases[] = {{"S313", 10, 0, 1150.53}, {"S311", 10, 0, 1438.17}, {"S312", 10, 0, 1150.53},
               {"S399", 10, 0, 1438.17}, {"S321", 30, 0, 3235.88}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Setup(2025, "20250305");
    uitest::Snapshots().clear();
    Snap();
    Key(kKeyEnter);
    EXPECT_NEAR(Amount(c.code, c.days, c.reduced), c.amount, 0.001);
    EXPECT_NEAR(LastBenefitBase(), 4314.50, 0.001);
    EXPECT_GT(InShots("Zasiłek został obliczony na podstawie pensji zasadniczej pracownika."), 0) << AllShots();
  }
}

TEST_F(BenefitCalculation, TwelveCountedMonths) {
  struct Case {
    const char* code;
    int days, reduced;
    double amount;
  } cases[] = {{"S313", 10, 3, 1233.31}, {"S311", 10, 0, 1666.70}, {"S312", 10, 0, 1333.30},
               {"S399", 10, 0, 1666.70}, {"S338", 10, 0, 1166.70}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Setup(2025, "20200101");
    TwelveMonths(2025, "5000");
    EXPECT_NEAR(Amount(c.code, c.days, c.reduced), c.amount, 0.001);
    EXPECT_NEAR(LastBenefitBase(), 5000, 0.001);
  }
}

// A month counts when half its working days (rounded up) were worked.
TEST_F(BenefitCalculation, AMonthCountsByTheDaysWorked) {
  struct Case {
    const char* idp;
    double base;
  } cases[] = {{"10", 5000}, {"11", 4750}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.idp);
    Setup(2025, "20200101");
    TwelveMonths(2025, "5000", [&](int, int m, Fields& f) {
      if (m == 11) {
        Set(f, "IDP", c.idp);
        Set(f, "SPM", "2000");
      }
    });
    Amount("S313", 10, 0);
    EXPECT_NEAR(LastBenefitBase(), c.base, 0.001);
  }
}

// A base below the minimum is raised to the year's minimum wage net of
// the employee's contributions, but for title 0120.
TEST_F(BenefitCalculation, TheMinimumBase) {
  struct Case {
    int year;
    const char* ktu;
    double base;
    bool note;
  } cases[] = {{2025, "011000", 4026.29, true}, {2026, "011000", 4147.10, true}, {2025, "012000", 3000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.ktu);
    Setup(c.year, "20200101", c.ktu);
    TwelveMonths(c.year, "3000");
    Amount("S313", 10, 0);
    EXPECT_NEAR(LastBenefitBase(), c.base, 0.001);
    EXPECT_EQ(std::string(BenefitSheetNote()).empty(), !c.note);
  }
}

TEST_F(BenefitCalculation, AMissingMonthBeforeGivesNothing) {
  Setup(2025, "20200101");
  TwelveMonths(2025, "5000", [](int, int m, Fields& f) {
    if (m == 2) Set(f, "MIE", "7");  // no February
  });
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(Amount("S313", 10, 0), 0);
  EXPECT_GT(InShots("Brak danych o średniej za 2/2025!"), 0) << AllShots();
  EXPECT_GT(InShots("Uzupełnij dane !"), 0);
}

// Before 2022 a benefit month in the three months before the end moves the
// period before it; from 2022 it stays.
TEST_F(BenefitCalculation, ABenefitMonthMovesThePeriodBefore2022) {
  struct Case {
    int year;
    double base;
  } cases[] = {{2021, 5000}, {2022, 4666.67}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Setup(c.year, "20150101");
    std::vector<Fields> earlier;
    // The months of the year before the twelve, for the moved period.
    for (int m = 1; m <= 2; ++m)
      earlier.push_back({{"KOD", "1"}, {"ROK", std::to_string(c.year - 1)}, {"MIE", std::to_string(m)},
                         {"WY1", "1"}, {"WY2", "1"}, {"IDR", "21"}, {"IDP", "21"}, {"SPM", "5000"}, {"CCW", "N"}});
    earlier.push_back({{"KOD", "1"}, {"ROK", std::to_string(c.year - 2)}, {"MIE", "12"}, {"WY1", "1"}, {"WY2", "1"},
                       {"IDR", "21"}, {"IDP", "21"}, {"SPM", "5000"}, {"CCW", "N"}});
    Averages(earlier);
    TwelveMonths(c.year, "5000", [](int, int m, Fields& f) {
      if (m == 12) {
        Set(f, "CCW", "T");
        Set(f, "SPM", "1000");
      }
    });
    Amount("S313", 10, 0);
    EXPECT_NEAR(LastBenefitBase(), c.base, 0.001);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

int g_dialogs = 0;
int CountingDialog(void* table, const char* report, const char* title, int width, int flags) {
  ++g_dialogs;
  return rectest::SpoolDialog(table, report, title, width, flags);
}

// The sheet is shown first: leaving it with Esc starts no print job; F2
// there prints job "SRD" with the sheet's values.
TEST_F(BenefitCalculation, TheSheetIsShownBeforeAnyPrintAndF2PrintsIt) {
  Setup(2025, "20200101");
  TwelveMonths(2025, "5000");
  PrintIntoSpool();
  SetPrintSettingsDialog(CountingDialog);
  auto run = [&] {
    double amount = -1;
    RunScreen([&] {
      WithRow([&](PayrollListState*) {
        f4assign(C("KGS"), "S313");
        f4assign_long(C("KOD"), 1);
        amount = ComputeBenefitAmount(1, 10, 3, 2025, 3);
      });
    });
    return amount;
  };
  g_dialogs = 0;
  Snap();
  Key(kKeyEsc);
  EXPECT_NEAR(run(), 1233.31, 0.001);
  EXPECT_EQ(g_dialogs, 0);
  EXPECT_GT(InShots("Obliczenie kwoty świadczenia"), 0) << AllShots();
  EXPECT_GT(InShots("kwota świadczenia S313 ..    1 233.31"), 0) << AllShots();
  EXPECT_TRUE(Printed().empty()) << Printed();
  Key(kKeyF2);
  Key(kKeyEnter, 300);  // the folder the pages went to
  EXPECT_NEAR(run(), 1233.31, 0.001);
  EXPECT_EQ(g_dialogs, 1);
  const std::string printed = Printed();
  EXPECT_NE(printed.find("podstawa wymiaru.........    5 000.00"), std::string::npos) << printed;
  EXPECT_NE(printed.find("kwota świadczenia S313 ..    1 233.31"), std::string::npos) << printed;
}

}  // namespace
