// Two stations on one settlements table: while the first has the change
// window open (the table locked), the other cannot lock it and gives up;
// the first writes its change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/records/settlements/settlements_register.h"
#include "tests/modules/records/records_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

// Plays one station in the test itself and the other through the disabled test, which
// StartOtherStation gets by name. Both enter the same firm folder under one top path, and the
// other station's outcome comes back through the file B.result there. The keys are queued first
// and consumed only when RunScreen runs the register, so the probe fires in the middle of the
// change.
class SettlementStations : public rectest::RecordsScreen {
 protected:
  SettlementStations() { folders.data = "firm"; }
};

// The DISABLED_ prefix keeps gtest from running this half in an ordinary run. Its full name is
// repeated as a string in the test below, so rename both together.
TEST_F(SettlementStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenSettlementsTable(0), 0);
  stationtest::TryToLockAll(s, SettlementsBinding.table, top);
}

TEST_F(SettlementStations, TheChangeWindowHoldsTheTableAgainstTheOtherStation) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  SetYear(2026, "20260310");
  ASSERT_EQ(OpenSettlementsTable(0), 0);
  DbfTable* t = SettlementsBinding.table;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(BoundField(&SettlementsBinding, "TYP"), "N");
  f4assign(BoundField(&SettlementsBinding, "DOK"), "FV 1/2026");
  f4assign(BoundField(&SettlementsBinding, "DAW"), "20260302");
  f4assign(BoundField(&SettlementsBinding, "DAP"), "20260316");
  ASSERT_EQ(d4append(t), 0);
  d4close_all(s);
  // d4close_all leaves the binding pointing at a closed table, so it is cleared by hand.
  SettlementsBinding.table = nullptr;
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "SettlementStations.DISABLED_Other"), 0);
  Key('m');
  Key(stationtest::kProbeKey);  // in the window: the other station tries the table
  Key(0x19);
  // Day, month, year: 310326 moves DAP from 2026-03-16 to 2026-03-31.
  Type("310326");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunScreen(SettlementsRegister);
  g4set_key_to(stationtest::kProbeKey, nullptr);
  // The other station finishes in its own time, so its result is awaited before it is read.
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  EXPECT_NE(quiltest::ReadFile(top + "/B.result"), "0") << stationtest::OtherOutput(top);
  d4close_all(s);
  EXPECT_EQ(DbfRows(data + "/Q5ROZL.DBF", "DOK,DAP"), std::vector<std::string>{"FV 1/2026|2026-03-31"});
}

}  // namespace
