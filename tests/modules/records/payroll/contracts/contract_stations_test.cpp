// Two stations over one firm's contracts: while one station copies a
// contract (here a December one, refused with its message while the
// table is held) the other cannot lock the table; once the message is
// answered the table is free at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/contracts/contracts_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class ContractStations : public contest::ContractsTest {
 protected:
  ContractStations() { folders.data = "firm"; }
  void SetUp() override {
    ContractsTest::SetUp();
    SetYear(2026, "20261215");
  }
};

TEST_F(ContractStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenContractsTable(2026, 0), 0);
  stationtest::TryToLockAll(s, ContractsBinding.table, top);
  ContractsBinding.table = nullptr;
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  ASSERT_EQ(OpenContractsTable(2026, 0), 0);
  s->lockAttempts = 1;
  const int rc = d4lock_all(ContractsBinding.table);
  d4unlock(ContractsBinding.table);
  d4close_all(s);
  ContractsBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.after") << rc;
}

TEST_F(ContractStations, ACopyHoldsTheTableUntilItEnds) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "Z"}, {"DAU", "19800315"}}});
  AddContracts(2026, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20261215"},
                       {"DAW", "20261215"}, {"REC", "1"}, {"BRU", "1000"}}});
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "ContractStations.DISABLED_Other"), 0);
  Key(3);                       // Ctrl+C
  Key('t');                     // "Czy kopiować umowę ?"
  Key(stationtest::kProbeKey);  // while "Rok różny od rozrachunkowego!" is shown
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(3); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  EXPECT_NE(quiltest::ReadFile(top + "/B.result"), "0") << stationtest::OtherOutput(top);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.after")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.after"), "0") << stationtest::OtherOutput(top);
  EXPECT_EQ(Contracts(2026, "REC").size(), 1u);
}

}  // namespace
