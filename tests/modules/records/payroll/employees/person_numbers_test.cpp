// The one-time move of older salary rows to their cards' numbers, cut short
// by a station killed in the middle of it and finished at the next entry of
// the payroll.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "modules/records/payroll/payroll_tables.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"

namespace QUIL_FILE_SCOPE {

using emptest::Fields;
using uitest::Key;

class PersonNumbers : public emptest::EmployeesTest {
 protected:
  // Older data: the card file packed, so that the cards at records 3 and 4
  // carry the numbers 4 and 5, and the lists linked their salaries by the
  // record numbers: two of ZIELIŃSKA's (3), three of MAZUR's (4), one of
  // NOWAK's (1).
  void OlderData() {
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}},
                {{"NAZ", "WÓJCIK"}, {"IM1", "PIOTR"}, {"STA", "A"}, {"ROD", "P"}},
                {{"NAZ", "ZIELIŃSKA"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "P"}},
                {{"NAZ", "MAZUR"}, {"IM1", "KUBA"}, {"STA", "A"}, {"ROD", "P"}}});
    PackedCards({3, 4});
    std::vector<Fields> rows;
    for (const char* kod : {"3", "4", "1", "3", "4", "4"})
      rows.push_back({{"KOD", kod}, {"MIE", "1"}, {"NRL", "1"}, {"BRP", "5000"}});
    AddSalaries(2022, rows);
  }
  std::vector<std::string> SalaryPersons() { return DbfRows(data + "/Q5PENS22.DBF", "KOD"); }
  bool Journal() const { return std::filesystem::exists(data + "/Q5PRAC.JRN"); }
};

// The move in a station killed (kill -9) after `stop` rows, then the
// payroll entered: every salary meets its person's card, each card is
// marked once, and no journal is left.  `stop` 0: the move not cut short.
TEST_F(PersonNumbers, AMoveCutShortIsFinishedWithoutMovingARowTwice) {
  const std::vector<std::string> right = {"4", "5", "1", "4", "5", "5"};
  struct Case {
    long stop;
    std::vector<std::string> cut;  // the salaries' numbers the killed station left
  } cases[] = {
      {0, {}},
      {1, {"4", "4", "1", "3", "4", "4"}},
      // ZIELIŃSKA's salaries moved to 4: taken again for the card at
      // record 4, they would go to MAZUR.
      {3, {"4", "5", "1", "4", "4", "4"}},
      {5, {"4", "5", "1", "4", "5", "5"}},  // every row moved, no card marked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop);
    for (const char* f : {"Q5PRAC.DBF", "Q5PRAC.MDX", "Q5PENS22.DBF", "Q5PENS22.MDX"})
      std::filesystem::remove(data + "/" + f);
    OlderData();
    if (c.stop > 0) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        static long stop;
        stop = c.stop;
        AlignPersonNumbersRowMoved = [](long moved) {
          if (moved == stop) raise(SIGKILL);
        };
        if (chdir(data.c_str()) != 0) _exit(3);
        AlignPersonNumbers();
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      EXPECT_EQ(SalaryPersons(), c.cut);
      EXPECT_TRUE(Journal());
      EXPECT_EQ(Persons("RE2"), (std::vector<std::string>{"None", "None", "None", "None"}));
    }
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(SalaryPersons(), right);
    EXPECT_FALSE(Journal());
    EXPECT_EQ(Persons("REK,RE2"), (std::vector<std::string>{"1|None", "2|None", "4|1.0", "5|1.0"}));
    // A second entry moves nothing.
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(SalaryPersons(), right);
  }
}

}  // namespace QUIL_FILE_SCOPE
