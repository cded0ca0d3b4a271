// Two stations over one firm's payroll lists: while one station is in the
// "PENSJA DLA" window of a new row or types it in the salary window, the
// other cannot lock the salary rows (its add waits for it); afterwards each
// stores a row of its own person, with row numbers of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include <chrono>
#include <thread>

#include "env/dbf/dbf_lock.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

class PayrollStations : public liststest::ListsTest {
 protected:
  PayrollStations() { folders.data = "firm"; }
  void SetUp() override {
    ListsTest::SetUp();
    SetYear(2026, "20260310");
  }
  void RunLists() { RunScreen([] { PayrollMenuDispatch(1); }); }
};

TEST_F(PayrollStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenSalariesTable(0, 0, 0), 0);
  stationtest::TryToLockAll(s, SalariesBinding.table, top);
  SalariesBinding.table = nullptr;
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.saved"));
  Key('d');
  Key(kKeyDown);   // WÓJCIK
  Key(kKeyEnter);
  Key(kKeyF2);     // "PENSJA DLA"
  Key(kKeyF2);     // the salary window
  Key(kKeyEsc);    // the pick list of the next row
  Key(kKeyEsc);
  RunLists();
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(PayrollStations, TheSecondStationsAddWaitsForTheFirstsRow) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}},
              {{"NAZ", "WÓJCIK"}, {"IM1", "PIOTR"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19900101"}}});
  AddSalaries(2026, {});
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "PayrollStations.DISABLED_Other"), 0);
  Key('d');
  Key(kKeyEnter);               // NOWAK
  Key(stationtest::kProbeKey);  // while this station is in "PENSJA DLA"
  Key(kKeyF2);
  Key(kKeyF2);                  // the salary window
  Key(kKeyEsc);                 // the pick list of the next row
  Key(kKeyEsc);
  RunLists();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  EXPECT_NE(quiltest::ReadFile(top + "/B.result"), "0") << stationtest::OtherOutput(top);
  std::ofstream(top + "/A.saved") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(Salaries(2026, "KOD,MIE,NRL,REC"), (std::vector<std::string>{"1|3|1|1", "2|3|1|2"}))
      << stationtest::OtherOutput(top);
}

// The other station holds the salary components for three seconds once
// the first one has typed its row, then lets them go.
TEST_F(PayrollStations, DISABLED_HoldsTheComponents) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenSalaryComponentsTable(0, 0, 0), 0);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(d4lock_file(SalaryComponentsBinding.table), 0);
  std::ofstream(std::string(top) + "/B.result") << "locked";
  std::this_thread::sleep_for(std::chrono::seconds(3));
  d4unlock(SalaryComponentsBinding.table);
  d4close_all(s);
  SalaryComponentsBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

// A new row stored while the other station holds the components waits for
// them and is written as typed; it is never deleted for the wait.
TEST_F(PayrollStations, ARowStoredWhileTheOtherStationHoldsTheComponentsWaitsAndKeepsIt) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  // The engine's own attempts end before the other station lets go.
  s->lockAttempts = 1;
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}}});
  AddSalaries(2026, {});
  AddComponents(2026, {});
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "PayrollStations.DISABLED_HoldsTheComponents"), 0);
  Key('d');
  Key(kKeyEnter);               // NOWAK
  Key(kKeyF2);                  // "PENSJA DLA": the row appended
  Key(kKeyEnter);               // the payment date
  Key(kKeyEnter);               // the components entry
  Type("250,00");               // the costs
  Key(kKeyEnter);
  Key(stationtest::kProbeKey);  // until the other station holds the components
  Key(kKeyF2);                  // stored: waits for them
  Key(kKeyEsc);                 // the pick list of the next row
  Key(kKeyEsc);
  RunLists();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "locked") << stationtest::OtherOutput(top);
  EXPECT_EQ(Salaries(2026, "KOD,MIE,REC,KUZ"), (std::vector<std::string>{"1|3|1|250.0"})) << AllShots();
}

// The other station, once the first one has typed its row (still unsaved),
// tries to take the salary rows; then, once that row is saved, again.
TEST_F(PayrollStations, DISABLED_TriesTheRows) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenSalariesTable(0, 0, 0), 0);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  s->lockAttempts = 2;
  const int typing = d4lock_file(SalariesBinding.table);
  d4unlock(SalariesBinding.table);
  std::ofstream(std::string(top) + "/B.result") << typing;
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.saved"));
  const int saved = d4lock_file(SalariesBinding.table);
  d4unlock(SalariesBinding.table);
  d4close_all(s);
  SalariesBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << saved;
}

// While a new row is typed in the salary window, unsaved, the rows stay
// held: the other station cannot take them (its copy or posting would wait)
// until the row is stored as typed; then it can.
TEST_F(PayrollStations, ANewRowHoldsTheRowsUntilItIsStored) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  // The engine's own attempts end before the other station lets go.
  s->lockAttempts = 1;
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}}});
  AddSalaries(2026, {});
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "PayrollStations.DISABLED_TriesTheRows"), 0);
  Key('d');
  Key(kKeyEnter);               // NOWAK
  Key(kKeyF2);                  // "PENSJA DLA": the row appended
  Key(kKeyEnter);               // the payment date
  Key(kKeyEnter);               // the components entry
  Type("250,00");               // the costs
  Key(kKeyEnter);
  Key(stationtest::kProbeKey);  // the other station tries the rows
  Key(kKeyF2);                  // stored
  Key(kKeyEsc);                 // the pick list of the next row
  Key(kKeyEsc);
  RunLists();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::ofstream(top + "/A.saved") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "50") << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.done"), "0") << stationtest::OtherOutput(top);
  EXPECT_EQ(Salaries(2026, "KOD,MIE,REC,KUZ"), (std::vector<std::string>{"1|3|1|250.0"})) << AllShots();
}

}  // namespace
