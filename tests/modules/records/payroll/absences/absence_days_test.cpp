// The working days between two dates by the weekends and the non-working
// days of Q5DNWO (a span on a weekend has none), the table without rows
// told, and an employee's absence days of a month as the ZUS settlement
// reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/official_lists.h"
#include "modules/records/payroll/absences/absence_days.h"
#include "tests/modules/records/payroll/absences/absences_fixture.h"
#include "tests/support/program_lists.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

class AbsenceDays : public abstest::AbsencesTest {};

TEST_F(AbsenceDays, TheWorkingDaysBetweenTwoDates) {
  DaysOff({{{"DAT", "20251111"}}});
  struct Case {
    const char* first;
    const char* last;
    int days;
  } cases[] = {{"20250307", "20250310", 2},  // Friday to Monday
               {"20251110", "20251111", 1},  // a holiday
               {"20250308", "20250309", 0},  // a weekend alone
               {"20250310", "20250307", 0},
               {"20250301", "20250331", 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + "-" + c.last);
    EXPECT_EQ(WorkingDaysBetween(c.first, c.last), c.days);
  }
}

TEST_F(AbsenceDays, AnEmptyTableOfDaysOffCountsTheWeekendsOnly) {
  quiltest::ProgramWithoutLists noHolidays({kDaysOffListResource});
  DaysOff({});
  Snap();
  Key(kKeyEnter);
  int days = -1;
  RunScreen([&] { days = WorkingDaysBetween("20251110", "20251111"); });
  EXPECT_EQ(days, 2);
  EXPECT_GT(InShots("Brak tabeli dni wolnych !"), 0) << AllShots();
}

TEST_F(AbsenceDays, TheAbsenceDaysOfAMonth) {
  Absences(2025, {{{"KOD", "1"}, {"KGS", "N800"}, {"DOD", "20250303"}, {"DDO", "20250305"}, {"ILR", "3"}},
                  {{"KOD", "1"}, {"KGS", "N999"}, {"DOD", "20250306"}, {"DDO", "20250307"}, {"ILR", "2"}},
                  {{"KOD", "1"}, {"KGS", "N313"}, {"DOD", "20250317"}, {"DDO", "20250321"}, {"ILR", "5"}},
                  {{"KOD", "2"}, {"KGS", "N313"}, {"DOD", "20250317"}, {"DDO", "20250321"}, {"ILR", "5"}},
                  {{"KOD", "1"}, {"KGS", "N313"}, {"DOD", "20250407"}, {"DDO", "20250408"}, {"ILR", "2"}}});
  ASSERT_EQ(OpenAbsencesTable(2025, 0), 0);
  int working = -1, unpaid = -1;
  EXPECT_EQ(SumMonthAbsenceDays(1, 3, &working, &unpaid), 0);
  EXPECT_EQ(working, 5);
  EXPECT_EQ(unpaid, 2);
  EXPECT_NE(SumMonthAbsenceDays(1, 5, &working, &unpaid), 0);
  EXPECT_EQ(working, 0);
}

}  // namespace
