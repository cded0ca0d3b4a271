// The payroll lists' printouts: the title and subtitle of "LISTA PŁAC" by
// the period the filtered rows' components pay, and the salaries counted
// by month and list number; the counts sheet on the headless console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/records/payroll/lists/payroll_list_prints.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using liststest::ListsTest;
using uitest::Key;
using uitest::Snap;

class PayrollListPrints : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ClearDataFolder();
    SetYear(2025, "20250315");
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}}});
  }
  static Fields Salary(const char* month, const char* list, const char* rec, const char* paid) {
    return {{"KOD", "1"}, {"NAZ", "NOWAK"}, {"MIE", month}, {"NRL", list}, {"REC", rec}, {"DWY", paid}};
  }
  static Fields Component(const char* rec, const char* month, const char* list, const char* from) {
    return {{"KOD", "1"}, {"REK", rec}, {"MIE", month}, {"NRL", list}, {"KGS", "D11"}, {"DOD", from}, {"DDO", from}};
  }
  // The titles under a filter of the month (and list, when given).
  std::pair<std::string, std::string> Titles(int month, int list) {
    std::string title, subtitle;
    WithLists([&](PayrollListState* st) {
      st->noFilter = 0;
      st->monthOn = 1;
      st->monthValue = month;
      st->listOn = list > 0;
      st->listValue = list;
      EXPECT_TRUE(BuildPayrollListTitles(&title, &subtitle));
    });
    return {CodePageToUtf8(title), CodePageToUtf8(subtitle)};
  }
};

TEST_F(PayrollListPrints, TheTitlesNameThePeriodTheComponentsPay) {
  AddSalaries(2025, {Salary("3", "1", "1", "20250331"), Salary("2", "1", "2", "20250228"),
                     Salary("1", "1", "3", "20250131"), Salary("4", "1", "4", "20250430")});
  AddComponents(2025, {Component("1", "3", "1", "20250301"), Component("2", "2", "1", "20250115"),
                       Component("3", "1", "1", "20241220"), Component("3", "1", "1", "20250110")});
  struct Case {
    int month, list;
    const char* title;
    const char* subtitle;
  } cases[] = {
      {3, 1, "LISTA PŁAC nr 2025/03/001", "za marzec 2025   data wypłaty: 31-03-2025"},
      {3, 0, "LISTA PŁAC nr 2025/03", "za marzec 2025"},
      {2, 0, "LISTA PŁAC nr 2025/02", "za styczeń 2025"},  // January's components paid in February
      {1, 0, "LISTA PŁAC nr 2025/01", "za grudzień 2024, styczeń 2025"},
      {4, 0, "LISTA PŁAC nr 2025/04", "za kwiecień 2025"},  // no components: the filter month
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const auto [title, subtitle] = Titles(c.month, c.list);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(subtitle, c.subtitle);
  }
}

TEST_F(PayrollListPrints, TheSalariesByMonthAndList) {
  AddSalaries(2025, {Salary("3", "1", "1", "20250331"), Salary("3", "2", "2", "20250331"),
                     Salary("3", "12", "3", "20250331"), Salary("3", "0", "4", "20250331"),
                     Salary("13", "1", "5", "20250331"), Salary("5", "-1", "6", "20250531")});
  SalaryCountGrid grid;
  WithLists([&](PayrollListState*) { EXPECT_EQ(CountSalaryRows(&grid), 0); });
  EXPECT_EQ(grid.cells[3][1], 1);
  EXPECT_EQ(grid.cells[3][2], 1);
  EXPECT_EQ(grid.cells[3][10], 1);  // list 12 among ">=10"
  EXPECT_EQ(grid.cells[3][11], 4);  // the total counts list 0 too
  EXPECT_EQ(grid.cells[5][11], 0);  // a negative list number is not counted
  // The sheet from the lists' print menu.
  Key('r');
  Key('i');
  Key(kKeyF2, 300);  // the sheet in the preview
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(1); });
  EXPECT_GT(InShots("ILOŚĆ PENSJI w roku 2025"), 0) << AllShots();
  EXPECT_GT(InShots(" marzec         1   1                                1     4"), 0) << AllShots();
}

}  // namespace
