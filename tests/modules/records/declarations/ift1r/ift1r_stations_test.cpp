// Two stations over one firm's IFT-1R register: while the other station
// holds the contracts, Dopisz and Generuj wait for them; given up, no form
// is shown and no information is stored without the person's contracts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "env/dbf/dbf_lock.h"
#include "tests/modules/records/declarations/ift1r/ift1r_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

class Ift1rStations : public ift1rtest::Ift1r2024 {
 protected:
  Ift1rStations() { folders.data = "firm"; }
};

// The other station holds the contracts of 2024 until the first one is done.
TEST_F(Ift1rStations, DISABLED_HoldsTheContracts) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenContractsTable(2024, 0), 0);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(set_lock(ContractsBinding.table, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  d4unlock(ContractsBinding.table);
  d4close_all(s);
  ContractsBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(Ift1rStations, AWaitForTheContractsGivenUpStoresNothing) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  Year(2024);
  Office();
  PersonMuller();
  MullersContracts();

  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Ift1rStations.DISABLED_HoldsTheContracts"), 0);
  stationtest::CaptureLockWait(s);
  EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  Key('i');                     // " IFT-1R "
  Key(stationtest::kProbeKey);  // until the other station holds the contracts
  Key('d');                     // " Dopisz ": the person, then the wait given up
  Key(kKeyEnter);
  Snap();
  Key('g');                     // " Generuj ": the wait given up at the person
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(InShots("stawka"), 0) << AllShots();
  EXPECT_EQ(InShots("Dopisano 0 informacji IFT-1R."), 1) << AllShots();
  EXPECT_TRUE(Informations("RWS").empty());
}

}  // namespace
