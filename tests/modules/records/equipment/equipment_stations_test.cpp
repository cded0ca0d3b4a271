// Two stations adding equipment with one register number: the other
// station stores it while the first is in its form; the first is refused
// under the append's lock, keeps its form and stores another number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "modules/records/equipment/equipment_register.h"
#include "tests/modules/records/records_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;

class EquipmentStations : public rectest::RecordsScreen {
 protected:
  EquipmentStations() { folders.data = "firm"; }
  static void Field(const char* text) {
    Key(0x19);
    Type(text);
    Key(kKeyEnter);
  }
};

TEST_F(EquipmentStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(OpenEquipmentTable(0), 0);
  DbfTable* t = EquipmentBinding.table;
  d4blank(t);
  f4assign(BoundField(&EquipmentBinding, "DAZ"), "20260310");
  f4assign(BoundField(&EquipmentBinding, "NRE"), "W/1");
  f4assign(BoundField(&EquipmentBinding, "NA1"), "Krzeslo");
  f4assign(BoundField(&EquipmentBinding, "STA"), "A");
  d4changed(t, 0);
  const int rc = lock_and_append(t, nullptr, nullptr);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.result") << rc;
}

TEST_F(EquipmentStations, ANumberStoredMeanwhileIsRefusedUnderTheLock) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  SetYear(2026, "20260310");
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "EquipmentStations.DISABLED_Other"), 0);
  Key(kKeyIns);
  Key(kKeyEnter);  // DAZ
  Field("FV 12/2026");
  Field("w/1");
  Field("Biurko");
  Key(kKeyEnter);
  Field("100");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Field("2026");
  Key(0x19);
  Type("1");
  Key(stationtest::kProbeKey);  // in the form: the other station stores W/1
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // "Podany numer już istnieje!"
  Key(kKeyEnter);  // nothing saved, the form again
  Key(kKeyEnter);  // DAZ
  Key(kKeyEnter);  // NUM
  Field("W/2");
  Key(kKeyF2);
  Key(kKeyEsc);  // the next item
  Key(kKeyEsc);  // the list
  RunScreen([] {
    ASSERT_EQ(OpenEquipmentTable(0), 0);
    EquipmentBrowse();
  });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "0") << stationtest::OtherOutput(top);
  std::string shown;
  for (const std::string& shot : uitest::Snapshots()) shown += shot;
  EXPECT_NE(shown.find("Podany numer już istnieje!"), std::string::npos) << shown;
  d4close_all(s);
  EquipmentBinding.table = nullptr;
  EXPECT_EQ(DbfRows(data + "/Q5WYPO.DBF", "NRE,NA1"), (std::vector<std::string>{"W/1|Krzeslo", "W/2|Biurko"}));
}

}  // namespace
