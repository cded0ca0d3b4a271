// Two stations over one firm's PIT-37 returns: while the other station
// holds the returns table (as its entry window does), " Export " of the list
// waits for it; given up, it writes no file and registers nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf_lock.h"
#include "modules/tax/pit37/pit37_list.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
namespace fs = std::filesystem;

class Pit37Stations : public pit37test::Pit37Return {
 protected:
  Pit37Stations() { folders.data = "firm"; }
};

// The other station holds the returns table until the first one is done.
TEST_F(Pit37Stations, DISABLED_HoldsTheReturns) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  SetYear(2019);
  ASSERT_EQ(OpenAnnualReturnsTable(0, '0'), 0);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(set_lock(AnnualReturnsBinding.table, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  d4unlock(AnnualReturnsBinding.table);
  d4close_all(s);
  AnnualReturnsBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(Pit37Stations, AnExportGivenUpWhileTheReturnsAreHeldWritesNothing) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  SetYear(2019);
  ASSERT_EQ(OpenPartnersTable(0), 0);
  AppendBlank(&PartnersBinding);
  f4assign(Field(&PartnersBinding, "NAZ"), "Kowalski");
  ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  OpenAttachmentTables(2019);
  AddReturn(2019, '1', 1);
  Put({{"RWS", "1"}, {"D01", "1234563218"}, {"F01", "KOWALSKI"}, {"E01", "JAN"}, {"B03", "1009"},
       {"DAT", "20200410"}, {"N.O01", "60000"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  // The list opens the return tables itself.
  CloseReturnTables();

  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit37Stations.DISABLED_HoldsTheReturns"), 0);
  stationtest::CaptureLockWait(s);
  EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  Key(stationtest::kProbeKey);  // until the other station holds the returns
  Key('e');                     // " Export ": waits for them, given up
  Snap();
  Key(kKeyEsc);
  RunScreen([] { Pit37ListBefore2022(0); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  CloseAllTables();
  for (const auto& e : fs::recursive_directory_iterator(top))
    EXPECT_NE(e.path().extension(), ".xml") << e.path();
  EXPECT_TRUE(DbfRows(top + "/common/Q5DEKL.DBF", "KDE").empty());
  EXPECT_EQ(Read("Q5PDRR.DBF", "N49,A08"), (std::vector<std::string>{"None|"}));
}

}  // namespace
