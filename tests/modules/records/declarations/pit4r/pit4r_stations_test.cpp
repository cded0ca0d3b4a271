// Two stations over one firm's PIT-4R register: while the other station
// holds the advances table, Oblicz waits for it; given up, the month is
// neither computed, saved, printed nor paid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "modules/records/payroll/payroll_tables.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

class Pit4rStations : public pit11test::Pit11Test {
 protected:
  Pit4rStations() { folders.data = "firm"; }
};

// The other station holds the advances until the first one is done.
TEST_F(Pit4rStations, DISABLED_HoldsTheAdvances) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  Year(2022);
  ASSERT_EQ(OpenPit4AdvancesTable(), 0);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(set_lock(Pit4AdvancesBinding.table, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  d4unlock(Pit4AdvancesBinding.table);
  d4close_all(s);
  Pit4AdvancesBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(Pit4rStations, AnObliczGivenUpWhileTheMonthIsHeldComputesNothing) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  Year(2022);
  PrintIntoSpool();
  AddPersons({{{"NAZ", "A"}}});
  AddSalaries(2022, {{{"KOD", "1"}, {"MIE", "1"}, {"NRL", "1"}, {"DWY", "20220131"}, {"ODZ", "313"}}});
  ASSERT_EQ(OpenPit4AdvancesTable(), 0);
  d4close(Pit4AdvancesBinding.table);
  Pit4AdvancesBinding.table = nullptr;

  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit4rStations.DISABLED_HoldsTheAdvances"), 0);
  stationtest::CaptureLockWait(s);
  EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  Key('p');                     // " PIT "
  Key(stationtest::kProbeKey);  // until the other station holds the advances
  Key('o');                     // " Oblicz " on January: waits, given up
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(1); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(DbfRows(data + "/Q5PZAL22.DBF", "MIE,Z01,INF")[0], "1|None|") << AllShots();
  EXPECT_EQ(InShots("Czy wystawić przelew ?"), 0) << AllShots();
  EXPECT_TRUE(Printed().empty());
}

}  // namespace
