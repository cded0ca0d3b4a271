// The attendance sheet of a month: the month's title, a line per day with
// its weekday, "święto" on a day of the non-working days table, the
// closing block after the last day (a leap February and a 31-day month),
// the employee's name and fraction, and the sheets for every active
// employee of the kinds that work under contract of employment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/text/codepage.h"
#include "modules/records/payroll/employees/working_time.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;

class WorkingTime : public emptest::EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    SetYear(2025, "20251110");
  }
  void TearDown() override {
    if (NonWorkingDaysBinding.table) d4close(NonWorkingDaysBinding.table);
    NonWorkingDaysBinding.table = nullptr;
    EmployeesTest::TearDown();
  }
  std::vector<std::string> Sheet(int month, int year) {
    std::vector<std::string> page;
    RunScreen([&] {
      OpenNonWorkingDaysTable(0);
      page = WorkingTimePage(month, year);
      for (std::string& l : page) l = CodePageToUtf8(l);
    });
    return page;
  }
};

TEST_F(WorkingTime, TheDaysOfAMonthWithItsHoliday) {
  ASSERT_EQ(OpenNonWorkingDaysTable(0), 0);
  Append(&NonWorkingDaysBinding, {{{"DAT", "20251111"}}});
  const std::vector<std::string> p = Sheet(11, 2025);
  ASSERT_EQ(p.size(), 81u);
  EXPECT_EQ(p[1].substr(58, 13), "listopad 2025");
  EXPECT_EQ(p[10].substr(2, 12), " 1  sobota  ");
  // The 10th, a Monday, and the 11th, a holiday.
  EXPECT_NE(p[28].find("10  poniedziałek"), std::string::npos) << p[28];
  EXPECT_NE(p[30].find("11  wtorek"), std::string::npos) << p[30];
  EXPECT_NE(p[30].find("święto"), std::string::npos) << p[30];
  EXPECT_EQ(p[28].find("święto"), std::string::npos) << p[28];
  // The 30th on row 69; the closing block follows on 70 to 72.
  EXPECT_NE(p[69].find("30  niedziela"), std::string::npos) << p[69];
  EXPECT_NE(p[71].find("RAZEM"), std::string::npos) << p[71];
  EXPECT_EQ(p[73].find_first_not_of(' '), std::string::npos) << p[73];
  EXPECT_EQ(p[74].find_first_not_of(' '), std::string::npos) << p[74];
}

TEST_F(WorkingTime, TheClosingBlockFollowsTheLastDay) {
  struct Case {
    int month, year, lastRow;
  };
  for (const Case& c : {Case{2, 2024, 67}, Case{2, 2025, 65}, Case{1, 2025, 71}}) {
    const std::vector<std::string> p = Sheet(c.month, c.year);
    const int last = c.month == 2 ? (c.year == 2024 ? 29 : 28) : 31;
    EXPECT_NE(p[static_cast<std::size_t>(c.lastRow)].find(std::to_string(last) + "  "), std::string::npos)
        << c.year << "\n" << p[static_cast<std::size_t>(c.lastRow)];
    EXPECT_NE(p[static_cast<std::size_t>(c.lastRow + 2)].find("RAZEM"), std::string::npos) << c.year;
    for (int r = c.lastRow + 4; r <= 74; ++r)
      EXPECT_EQ(p[static_cast<std::size_t>(r)].find_first_not_of(' '), std::string::npos) << c.year << " " << r;
  }
}

// Every active employee of kind P or W gets a sheet with his name and
// fraction; the others none.
TEST_F(WorkingTime, TheSheetsOfEveryActiveEmployee) {
  PrintIntoSpool();
  AddPersons({{{"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"STA", "A"}, {"ROD", "P"}},
              {{"NAZ", "NOWAK"}, {"IM1", "EWA"}, {"STA", "N"}, {"ROD", "P"}},
              {{"NAZ", "ZIELIŃSKI"}, {"IM1", "ADAM"}, {"STA", "A"}, {"ROD", "Z"}},
              {{"NAZ", "WÓJCIK"}, {"IM1", "ŁUCJA"}, {"STA", "A"}, {"ROD", "W"}}});
  uitest::Key(kKeyF2);             // the print settings
  uitest::Key(kKeyEnter, 300);     // "Wydruk zapisano w pliku"
  RunScreen([&] {
    OpenEmployeesTable(0);
    OpenNonWorkingDaysTable(0);
    PrintWorkingTimeAll(3);
  });
  const std::string out = Printed();
  EXPECT_NE(out.find("KOWALSKI JAN"), std::string::npos) << out;
  EXPECT_NE(out.find("WÓJCIK ŁUCJA"), std::string::npos);
  EXPECT_EQ(out.find("NOWAK"), std::string::npos);
  EXPECT_EQ(out.find("ZIELIŃSKI"), std::string::npos);
  EXPECT_NE(out.find("marzec 2025"), std::string::npos);
  EXPECT_NE(out.find("1/1"), std::string::npos);
}

}  // namespace
