// Two stations over one firm's absence register: " Suma " sums under the
// table's lock, so while the other station holds the register (adding an
// absence) the summary waits for it and then counts what it added.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "env/dbf/dbf_lock.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/absences/absences_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

class AbsenceStations : public abstest::AbsencesTest {
 protected:
  AbsenceStations() { folders.data = "firm"; }
};

// The other station: once the first one is about to sum, it holds the
// whole register for three seconds and adds a day of absence meanwhile.
TEST_F(AbsenceStations, DISABLED_AddsWhileHolding) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenAbsencesTable(0, 0), 0);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  DbfTable* t = AbsencesBinding.table;
  ASSERT_EQ(d4lock_all(t), 0);
  std::ofstream(std::string(top) + "/B.result") << "locked";
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign_long(BoundField(&AbsencesBinding, "KOD"), 1);
  f4assign(BoundField(&AbsencesBinding, "KGS"), "N800");
  f4assign(BoundField(&AbsencesBinding, "DOD"), "20250317");
  f4assign(BoundField(&AbsencesBinding, "DDO"), "20250317");
  f4assign_long(BoundField(&AbsencesBinding, "ILD"), 1);
  f4assign_long(BoundField(&AbsencesBinding, "ILR"), 1);
  f4assign_long(BoundField(&AbsencesBinding, "ILG"), 8);
  ASSERT_EQ(d4append(t), 0);
  d4flush(t);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  d4unlock(t);
  d4close_all(s);
  AbsencesBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(AbsenceStations, TheSummaryWaitsForTheOtherStationAndCountsItsEntry) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  // The engine's own attempts end before the other station lets go: the
  // summary waits in the locking layer's loop.
  s->lockAttempts = 1;
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}}});
  Absences(2025, {{{"KOD", "1"}, {"KGS", "N800"}, {"NAZ", "NOWAK"}, {"DOD", "20250310"}, {"DDO", "20250312"},
                   {"ILD", "3"}, {"ILR", "3"}, {"ILG", "24"}}});
  ASSERT_EQ(OpenNonWorkingDaysTable(0), 0);
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "AbsenceStations.DISABLED_AddsWhileHolding"), 0);
  Key(stationtest::kProbeKey);  // until the other station holds the register
  Key('s');
  Key(kKeyF2, uitest::kWhenAsked);  // the sheet in the preview
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(5); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "locked") << stationtest::OtherOutput(top);
  EXPECT_GT(InShots("urlop wypoczynkowy                                       4             4"), 0)
      << AllShots() << stationtest::OtherOutput(top);
}

}  // namespace
