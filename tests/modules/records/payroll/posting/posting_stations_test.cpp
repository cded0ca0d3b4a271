// Two stations over one firm's payroll lists: once a month's list has been
// posted into the book, first or again, and the station stays in the
// " Brutto  ZUS " submenu, the other station can take the salary rows
// whole (its add or copy does not wait).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class PostingStations : public liststest::ListsTest {
 protected:
  PostingStations() { folders.data = "firm"; }
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2026, "20260320");
  }
};

// The other station tries the salary rows each time the first one asks
// ("A.post1", "A.post2"), and writes what the lock answered.
TEST_F(PostingStations, DISABLED_TriesTheRows) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenSalariesTable(0, 0, 0), 0);
  s->lockAttempts = 2;
  for (const char* round : {"1", "2"}) {
    ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.post" + round));
    const int rc = d4lock_all(SalariesBinding.table);
    d4unlock(SalariesBinding.table);
    std::ofstream(std::string(top) + "/B.result" + round) << rc;
  }
  d4close_all(s);
  SalariesBinding.table = nullptr;
}

// In the submenu after a posting: the other station is asked to try the
// rows (its round counted from 1), and this one goes on once it answered.
int& Round() {
  static int round = 0;
  return round;
}
int AskTheOtherStation(int, int) {
  const std::string n = std::to_string(++Round());
  std::ofstream(stationtest::ProbeTop() + "/A.post" + n) << "1";
  stationtest::WaitForFile(stationtest::ProbeTop() + "/B.result" + n);
  return 0;
}

TEST_F(PostingStations, APostingFirstOrAgainLetsGoOfTheSalaryRows) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}}});
  AddSalaries(2026, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"IMI", "ANNA"}, {"MIE", "3"}, {"NRL", "1"},
                      {"DWY", "20260310"}, {"BRP", "5000"}, {"RE2", "75"}, {"ODB", "0"}}});
  AddComponents(2026, {{{"KOD", "1"}, {"REK", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D11"}, {"KWO", "5000"}}});
  stationtest::ProbeTop() = top;
  Round() = 0;
  g4set_key_to(stationtest::kProbeKey, AskTheOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "PostingStations.DISABLED_TriesTheRows"), 0);
  Key('k');
  Key('b');                     // " Brutto "
  Key('t');                     // the filter of the month
  Key(kKeyF2);
  Key(kKeyF2);                  // the engine's form
  Key('t');                     // " Czy dopisać pozycję ?"
  Key(kKeyEnter);               // the note of the cash book
  Key(stationtest::kProbeKey);  // in the submenu after the first posting
  Key('b');
  Key('t');
  Key(kKeyF2);
  Key(kKeyEnter);               // "POWTÓRNE KSIĘGOWANIE"
  Key('t');                     // "Czy zaksięgować ponownie ?"
  Key(kKeyF2);
  Key('t');
  Key(stationtest::kProbeKey);  // in the submenu after the re-posting
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(1); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  for (const char* round : {"1", "2"}) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result" + round)) << stationtest::OtherOutput(top) << AllShots();
    EXPECT_EQ(quiltest::ReadFile(top + "/B.result" + round), "0") << stationtest::OtherOutput(top) << AllShots();
  }
  EXPECT_EQ(Salaries(2026, "BRE,BLP"), (std::vector<std::string>{"1|1"})) << AllShots();
}

}  // namespace
