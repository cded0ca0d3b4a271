// The detailed payroll list of a salary row: the person, the month and
// list, the component lines from row 10 with a second name on the next
// line, the box of sums and the computation block of the 2023+ template,
// and a row with more component lines than the page holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/records/payroll/lists/detailed_list.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using liststest::ListsTest;
using uitest::Key;
using uitest::Snap;

class DetailedList : public ListsTest {
 protected:
  // The folder is cleared before the rows are added, so the salary row is record 1 of a new table,
  // the record Page() goes to. Its REC of 1 is the number the components repeat in REK, next to
  // the same KOD, MIE and NRL.
  void SetUp() override {
    ListsTest::SetUp();
    ClearDataFolder();
    SetYear(2025, "20250315");
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"}}});
    AddSalaries(2025, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"IMI", "JAN"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"},
                        {"DWY", "20250331"}, {"BRP", "6000"}, {"DPI", "6000"}, {"DZP", "6000"}, {"KUZ", "250"},
                        {"DOP", "4927.40"}, {"POS", "12"}, {"WYP", "4420.43"}}});
  }
  // An empty `second` leaves NA2 blank, and the component then takes one row of the page instead
  // of two.
  static Fields Component(int i, const char* second = "") {
    return {{"KOD", "1"}, {"REK", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D11"}, {"KZU", "11"},
            {"NA1", "Płaca zasadnicza " + std::to_string(i)}, {"NA2", second}, {"KWO", "6000"},
            {"DOD", "20250301"}, {"DDO", "20250331"}, {"ILD", "31"}};
  }
  std::vector<std::string> Page() {
    std::vector<std::string> lines;
    WithLists([&](PayrollListState*) {
      // The page is made from the current salary record, so the move comes first. WithLists closes
      // the tables on return; only the finished lines outlive it.
      d4go(SalariesBinding.table, 1);
      lines = DetailedListPage(2025);
    });
    return lines;
  }
  // Cut in the program code page, where a character is one byte, and converted afterwards: "Płaca
  // zasadnicza 1" is 18 columns but 19 bytes in UTF-8.
  static std::string At(const std::vector<std::string>& l, int row, int col, int width) {
    return CodePageToUtf8(l[static_cast<std::size_t>(row)].substr(static_cast<std::size_t>(col), width));
  }
};

TEST_F(DetailedList, ThePageOfARow) {
  AddComponents(2025, {Component(1, "za marzec"), Component(2)});
  const std::vector<std::string> p = Page();
  ASSERT_EQ(p.size(), 63u);
  EXPECT_EQ(At(p, 5, 12, 8), "KOWALSKI");
  EXPECT_EQ(At(p, 5, 96, 7), " 3/2025");
  EXPECT_EQ(At(p, 6, 100, 3), "  1");
  EXPECT_EQ(At(p, 10, 2, 2), " 1");
  EXPECT_EQ(At(p, 10, 13, 18), "Płaca zasadnicza 1");
  EXPECT_EQ(At(p, 10, 49, 10), "   6000.00");
  EXPECT_EQ(At(p, 10, 59, 17), "01-03/25 31-03/25");
  EXPECT_EQ(At(p, 11, 13, 9), "za marzec");
  // The first component fills rows 10 and 11 with its two names, which pushes the second to row
  // 12.
  EXPECT_EQ(At(p, 12, 2, 2), " 2");
  EXPECT_EQ(At(p, 44, 60, 10), "   6000.00");
  EXPECT_EQ(At(p, 49, 19, 10), "   6000.00");
  EXPECT_EQ(At(p, 50, 91, 10), "   4927.40");
  EXPECT_EQ(At(p, 52, 94, 5), "12.00");
  EXPECT_EQ(At(p, 61, 93, 10), "31-03-2025");
}

TEST_F(DetailedList, MoreComponentsThanThePageHolds) {
  std::vector<Fields> many;
  for (int i = 1; i <= 32; ++i) many.push_back(Component(i));
  AddComponents(2025, many);
  // Queued ahead of the run: the screen is captured while the message stands, then Enter answers
  // it.
  Snap();
  Key(kKeyEnter);
  std::vector<std::string> p;
  RunScreen([&] { p = Page(); });
  EXPECT_GT(InShots("Przekroczona liczba składników do wydrukowania !"), 0) << AllShots();
  // One row each from row 10 puts component 31 on row 40; the 32nd is left out and row 41 holds
  // the rule.
  EXPECT_EQ(At(p, 40, 2, 2), "31");
  EXPECT_EQ(At(p, 41, 2, 2), "--");
}

}  // namespace
