// Two stations opening a new year's lump-sum month table at once: the one
// that waits for the other's lock finds the months there and adds none.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf_lock.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

class Pit8arStations : public pit11test::Pit11Test {
 protected:
  Pit8arStations() { folders.data = "firm"; }
  void TearDown() override {
    if (LumpSumMonthsBinding.table) {
      d4close(LumpSumMonthsBinding.table);
      LumpSumMonthsBinding.table = nullptr;
    }
    Pit11Test::TearDown();
  }
};

// The other station: makes the table, holds it while the first one waits,
// appends the twelve months and lets it go.
TEST_F(Pit8arStations, DISABLED_MakesTheMonths) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  Year(2026);
  ASSERT_EQ(OpenCatalogueTable("Q5P8AR  .DBF", 2026, 0, &LumpSumMonthsBinding), 0);
  DbfTable* t = LumpSumMonthsBinding.table;
  ASSERT_EQ(set_lock(t, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  for (int m = 1; m <= 12; ++m) {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(BoundField(&LumpSumMonthsBinding, "MIE"), m);
    ASSERT_EQ(d4append(t), 0);
  }
  d4flush(t);
  d4unlock(t);
  d4close_all(s);
  LumpSumMonthsBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(Pit8arStations, TwoStationsMakeANewYearsTwelveMonthsOnce) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  Year(2026);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit8arStations.DISABLED_MakesTheMonths"), 0);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.locked")) << stationtest::OtherOutput(top);
  stationtest::ProbeTop() = top;
  s->lockAttempts = 1;
  // Told the other station as soon as this one waits for its lock.
  EnvUiHooks()->lockWaitOpen = [](const char*) { std::ofstream(stationtest::ProbeTop() + "/A.waiting") << "1"; };
  EnvUiHooks()->lockWaitClose = [] {};
  ASSERT_EQ(OpenLumpSumMonthsTable(), 0);
  d4close(LumpSumMonthsBinding.table);
  LumpSumMonthsBinding.table = nullptr;
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  const std::vector<std::string> rows = DbfRows(data + "/Q5P8AR26.DBF", "MIE,C01,KOR");
  ASSERT_EQ(rows.size(), 12u) << stationtest::OtherOutput(top);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(rows[static_cast<std::size_t>(m - 1)], std::to_string(m) + "|None|");
}

}  // namespace
