// Two stations over one firm's PIT-2 statements: while the other station
// holds the statements, Dopisz waits and, given up, opens nothing; while it
// holds the employee's card, the update of the card waits and, given up,
// leaves the card as it was and the statement stored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

class Pit2Stations : public pit11test::Pit11Test {
 protected:
  Pit2Stations() { folders.data = "firm"; }
  void Firm(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    Year(2023);
    Fields a = pit11test::kPersonA;
    for (const auto& f : Fields{{"ROD", "P"}, {"STA", "A"}, {"ULG", "T"}, {"RKO", "1"}}) a.push_back(f);
    AddPersons({a});
    ASSERT_EQ(OpenPit2Table(0), 0);
    d4close(Pit2Binding.table);
    Pit2Binding.table = nullptr;
    stationtest::ProbeTop() = top;
    g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  }
  void Finish(const std::string& top) {
    g4set_key_to(stationtest::kProbeKey, nullptr);
    std::ofstream(top + "/A.done") << "1";
    ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  }
};

// The other station holds the statements table, or record 1 of the cards,
// until the first one is done.
void Hold(EngineSettings* s, TableBinding* b, int32_t what) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(set_lock(b->table, what), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  d4unlock(b->table);
  d4close_all(s);
  b->table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(Pit2Stations, DISABLED_HoldsTheStatements) {
  stationtest::EnterFirm(env, s, std::getenv("QUIL_STATION_TOP"));
  ASSERT_EQ(OpenPit2Table(0), 0);
  Hold(s, &Pit2Binding, -1);
}

TEST_F(Pit2Stations, DISABLED_HoldsTheCard) {
  stationtest::EnterFirm(env, s, std::getenv("QUIL_STATION_TOP"));
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  Hold(s, &EmployeesBinding, 1);
}

TEST_F(Pit2Stations, ADopiszGivenUpWhileTheStatementsAreHeldOpensNothing) {
  const std::string top = stationtest::Top(data);
  Firm(top);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit2Stations.DISABLED_HoldsTheStatements"), 0);
  stationtest::CaptureLockWait(s);
  EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  Key('2');                     // " PIT-2 "
  Key(stationtest::kProbeKey);  // until the other station holds the statements
  Key('d');                     // waits for them, given up
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  Finish(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(InShots("Ewidencja pracowników"), 0) << AllShots();
  EXPECT_EQ(InShots("PIT-2(9)"), 0) << AllShots();
  EXPECT_TRUE(DbfRows(data + "/Q5PIT2.DBF", "KOP").empty());
}

TEST_F(Pit2Stations, AnUpdateGivenUpWhileTheCardIsHeldKeepsTheStatementAndTheCard) {
  const std::string top = stationtest::Top(data);
  Firm(top);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit2Stations.DISABLED_HoldsTheCard"), 0);
  Key('2');          // " PIT-2 "
  Key('d');          // " Dopisz "
  Key(kKeyEnter);    // the employee
  Key(kKeyEnter);    // the lists of C_1 and D_1
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);      // the print options
  Key(stationtest::kProbeKey);  // until the other station holds the card
  Key('t');          // "Czy zaktualizować dane pracownika ?": waits, given up
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunScreen([&] {
    stationtest::CaptureLockWait(s);
    EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
    PayrollMenuDispatch(4);
  });
  Finish(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(InShots("Bez aktualizacji"), 1) << AllShots();
  EXPECT_EQ(DbfRows(data + "/Q5PIT2.DBF", "KOP,NRO,C_1"), (std::vector<std::string>{"1|1|1"}));
  EXPECT_EQ(Persons("ZMN,RKO"), (std::vector<std::string>{"None|1"}));
}

}  // namespace
