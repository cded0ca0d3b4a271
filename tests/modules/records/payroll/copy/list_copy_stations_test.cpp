// Two stations: while a station working in the next year holds that
// year's salary rows and adds a salary of its own, a copy of December into
// January waits for them, and the copied salary and its component take the
// next number after the other station's row.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/zus_options.h"
#include "env/dbf/dbf_lock.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class CopyStations : public liststest::ListsTest {
 protected:
  CopyStations() { folders.data = "firm"; }
};

// The station of the next year: holds its salary rows, adds one, lets go.
TEST_F(CopyStations, DISABLED_NextYear) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  SetYear(2026, "20260105");
  ASSERT_EQ(OpenSalariesTable(0, 0, 0), 0);
  DbfTable* t = SalariesBinding.table;
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(d4lock_file(t), 0);
  std::ofstream(std::string(top) + "/B.result") << "locked";
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign_long(BoundField(&SalariesBinding, "KOD"), 2);
  f4assign_long(BoundField(&SalariesBinding, "MIE"), 1);
  f4assign_long(BoundField(&SalariesBinding, "NRL"), 2);
  f4assign_long(BoundField(&SalariesBinding, "REC"), d4reccount(t) + 1);
  ASSERT_EQ(d4append(t), 0);
  d4flush(t);
  d4unlock(t);
  d4close_all(s);
  SalariesBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(CopyStations, ACopyIntoTheNextYearWaitsForItsRowsAndNumbersAfterTheirs) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  SetYear(2025, "20251215");
  ASSERT_EQ(LoadZusOptions(), 0);
  ZusOptions.rateFrom2018 = 1.67;
  ASSERT_EQ(SaveZusOptions(), 0);
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"},
               {"BRG", "6000"}, {"CPM", "N"}, {"ZMN", "1"}, {"KTU", "011000"}}});
  AddSalaries(2025, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "12"}, {"NRL", "1"}, {"REC", "1"},
                      {"DWY", "20251231"}, {"PER", "6000"}, {"POS", "12"}, {"ODL", "300"}, {"KUZ", "250"}}});
  AddComponents(2025, {{{"KOD", "1"}, {"REK", "1"}, {"MIE", "12"}, {"NRL", "1"}, {"KGS", "D11"}, {"KWO", "6000"},
                        {"DOD", "20251201"}, {"DDO", "20251231"}, {"POD", "T"}, {"ZUS", "T"}, {"PLC", "T"}}});
  AddSalaries(2026, {});
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "CopyStations.DISABLED_NextYear"), 0);
  Key(stationtest::kProbeKey);  // until the other station holds next year's rows
  Key('o');
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);
  Key('t');                     // copied once the other station lets go
  Key(kKeyEnter);               // "Skopiowano pensji: 1"
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(1); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(Salaries(2026, "KOD,MIE,NRL,REC"), (std::vector<std::string>{"2|1|2|1", "1|1|1|2"}))
      << stationtest::OtherOutput(top) << AllShots();
  EXPECT_EQ(Components(2026, "REK,KGS"), (std::vector<std::string>{"2|D11"}));
}

}  // namespace
