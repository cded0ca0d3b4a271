// The averages of pay of a month computed from the salary components and
// judged by dbfread over Q5SRDN: a full, a counted and a short month, the
// quarterly base over the days of its period, the yearly ceiling passed
// (set B, the employee's card updated, set C the month after), and a
// failed component search that leaves a corrected row alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/records/payroll/averages/month_average.h"
#include "tests/modules/records/payroll/components/components_fixture.h"

namespace QUIL_FILE_SCOPE {

using comptest::ComponentsTest;
using comptest::Fields;
using uitest::Key;
using uitest::Snap;

class MonthAverage : public ComponentsTest {
 protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    ClearAll();
    SetYear(2025, "20250315");
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"DAP", "20200101"}, {"PMA", "0"}}});
  }
  static Fields Component(const char* code, const char* amount, const char* month, const char* from,
                          const char* to, const char* kind = "1") {
    return {{"KOD", "1"}, {"MIE", month}, {"NRL", "1"}, {"REK", "1"}, {"KGS", code}, {"KWO", amount},
            {"DOD", from}, {"DDO", to},  {"ROD", kind}, {"ZUS", "T"}, {"SRE", "T"}, {"POD", "T"}};
  }
  int Compute(int month, int year = 2025) {
    int rc = 99;
    RunScreen([&] {
      WithLists([&](PayrollListState*) {
        rc = ComputeMonthAverage(1, month, year);
        CloseOwn();
      });
    });
    return rc;
  }
  std::vector<std::string> Rows(const std::string& fields) { return DbfRows(data + "/Q5SRDN.DBF", fields); }
};

TEST_F(MonthAverage, AFullACountedAndAShortMonth) {
  struct Case {
    const char* name;
    int absent;
    const char* deduction;
    const char* row;
  } cases[] = {
      {"full", 0, nullptr, "5000.0|0.0|21|21|685.5|4314.5"},
      {"counted: 6 days absent, the deduction not taken off", 6, "1000", "5000.0|1000.0|21|15|685.5|4314.5"},
      {"short: 11 days absent", 11, "1000", "5000.0|1000.0|21|10|0.0|0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(data + "/Q5SRDN.DBF");
    std::filesystem::remove(data + "/Q5SRDN.MDX");
    std::filesystem::remove(data + "/Q5PESK25.DBF");
    std::filesystem::remove(data + "/Q5PESK25.MDX");
    std::vector<Fields> rows{Component("D11", "5000", "3", "20250301", "20250331")};
    if (c.deduction) {
      Fields p = Component("P311", c.deduction, "3", "20250303", "20250331", "0");
      p.emplace_back("ILD", std::to_string(c.absent));
      rows.push_back(p);
    }
    AddComponents(2025, rows);
    EXPECT_EQ(Compute(3), 0);
    EXPECT_EQ(Rows("DOM,POM,IDR,IDP,SMS,SPM"), (std::vector<std::string>{c.row}));
  }
}

TEST_F(MonthAverage, TheQuarterlyBaseOverTheDaysOfItsPeriod) {
  Averages({{{"KOD", "1"}, {"ROK", "2025"}, {"MIE", "1"}, {"IDR", "21"}, {"IDP", "0"}, {"WY1", "1"}, {"WY2", "1"}},
            {{"KOD", "1"}, {"ROK", "2025"}, {"MIE", "2"}, {"IDR", "21"}, {"IDP", "21"}, {"WY1", "1"}, {"WY2", "1"}}});
  AddComponents(2025, {Component("D221", "3000", "3", "20250101", "20250331", "2")});
  EXPECT_EQ(Compute(3), 0);
  const std::vector<std::string> rows = Rows("MIE,DOK,SKS,SPK");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], "3|3000.0|411.3|3883.05");
}

// The month whose base passes the year's ceiling: set B, the question, the
// card's PMA '2' and DPM from that month; the next month uses set C.
TEST_F(MonthAverage, TheYearsCeilingPassed) {
  SetPayrollParameter(54, 20000);
  AddComponents(2025, {Component("D11", "15000", "1", "20250101", "20250131"),
                       Component("D11", "15000", "2", "20250201", "20250228"),
                       Component("D11", "15000", "3", "20250301", "20250331")});
  EXPECT_EQ(Compute(1), 0);
  Snap();
  Key('T');
  EXPECT_EQ(Compute(2), 0);
  EXPECT_EQ(Compute(3), 0);
  EXPECT_GT(InShots("Przekroczona max. podstawa składek !"), 0) << AllShots();
  const std::vector<std::string> rows = Rows("MIE,PMA,SMS");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "1|N|2056.5");
  // Set B: 5000 of the ceiling left at 9.76 % and 1.5 %, sickness on all.
  EXPECT_EQ(rows[1], "2|T|930.5");
  EXPECT_EQ(rows[2], "3|T|367.5");   // set C: sickness only
  EXPECT_EQ(Persons("PMA,DPM"), (std::vector<std::string>{"2|2025-02-01"}));
}

// Both component searches failing leave the month's row as it was.
TEST_F(MonthAverage, AFailedSearchWritesNothing) {
  Averages({{{"KOD", "1"}, {"ROK", "2025"}, {"MIE", "3"}, {"DOM", "4321"}, {"IDR", "21"}, {"IDP", "21"}}});
  // The components tables of the month and the next cannot be opened: a
  // directory in their place.
  std::filesystem::remove(data + "/Q5PESK25.DBF");
  std::filesystem::create_directory(data + "/Q5PESK25.DBF");
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);
  int rc = 99;
  platform::HeadlessClearScript();
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  ASSERT_EQ(OpenPayAveragesTable(0), 0);
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);
  rc = ComputeMonthAverage(1, 3, 2025);
  platform::HeadlessClearScript();
  std::filesystem::remove_all(data + "/Q5PESK25.DBF");
  EXPECT_EQ(rc, -1);
  CloseTables();
  CloseOwn();
  EXPECT_EQ(Rows("MIE,DOM"), (std::vector<std::string>{"3|4321.0"}));
}

}  // namespace
