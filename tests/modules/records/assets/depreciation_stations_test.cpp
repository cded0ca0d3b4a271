// Two stations over one firm's fixed assets: while one posts the month's
// depreciation, the other cannot lock the register; afterwards its own
// posting finds the month posted and changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/modules/records/assets/assets_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using assetstest::AssetsTest;
using uitest::Key;

class DepreciationStations : public AssetsTest {
 protected:
  DepreciationStations() { folders.data = "firm"; }
};

// The other station: its lock of the register while the first posts, then,
// once the first has posted, a posting of its own.
TEST_F(DepreciationStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  stationtest::TryToLockAll(s, FixedAssetsBinding.table, top);
  FixedAssetsBinding.table = nullptr;
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.posted"));
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  uitest::Snap();
  Key(kKeyEnter);  // "Amortyzację już dopisano !"
  int rc = -2;
  RunScreen([&] { rc = PostMonthDepreciation(2026, 0); });
  std::ofstream(std::string(top) + "/B.done") << rc << (Said("Amortyzację już dopisano !") ? " posted" : " not");
}

TEST_F(DepreciationStations, TheSecondStationWaitsAndFindsTheMonthPosted) {
  AddFiveAssets();
  AddBookEntries(2026, {{{"LPO", "1"}, {"DAT", "20260312"}, {"ZRK", "2"}, {"ZAK", "10"}}});
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "DepreciationStations.DISABLED_Other"), 0);
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  Key(stationtest::kProbeKey);  // in the engine's window, the register locked
  Key(kKeyF2);
  Key('t');
  int rc = -2;
  RunScreen([&] { rc = PostMonthDepreciation(2026, 0); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  EXPECT_NE(quiltest::ReadFile(top + "/B.result"), "0") << "the register was held";
  d4close_all(s);
  FixedAssetsBinding.table = nullptr;
  std::ofstream(top + "/A.posted") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.done"), "0 posted") << stationtest::OtherOutput(top);
  EXPECT_EQ(Book("ZRK,INN"), (std::vector<std::string>{"2|None", "4|250.0"}));
  EXPECT_EQ(Assets("AWO"), (std::vector<std::string>{"100.0", "50.0", "None", "100.0", "None"}));
}

}  // namespace
