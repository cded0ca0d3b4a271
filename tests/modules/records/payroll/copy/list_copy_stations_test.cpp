// Two stations: while a station working in the next year holds that
// year's salary rows and adds a salary of its own, a copy of December into
// January waits for them, and the copied salary and its component take the
// next number after the other station's row; while a station types a new
// salary of the month, unsaved, a copy of the month waits until it is
// stored and copies it as stored.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/firm/zus_options.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/ui_hooks.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class CopyStations : public liststest::ListsTest {
 protected:
  CopyStations() { folders.data = "firm"; }
  void BasicPayInTheDictionary() {
    ASSERT_EQ(OpenSalaryComponentTypesTable(0), 0);
    Append(&SalaryComponentTypesBinding, {{{"KGS", "D11"}, {"NA1", "Płaca zasadnicza"}, {"POD", "T"}, {"ZUS", "T"},
                                           {"SRE", "T"}, {"PLC", "T"}, {"OBN", "N"}, {"ROD", "1"}}});
  }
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

// The other station: a new March salary of NOWAK typed in the salary
// window and, once the first station waits for the rows, stored.
TEST_F(CopyStations, DISABLED_TypesASalary) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  SetYear(2026, "20260315");
  BasicPayInTheDictionary();  // of this station's own card-file folder
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.inlist"));
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, [](int, int) {
    std::ofstream(stationtest::ProbeTop() + "/B.typing") << "1";
    stationtest::WaitForFile(stationtest::ProbeTop() + "/A.waiting");
    return 0;
  });
  Key('d');
  Key(kKeyDown);                // NOWAK
  Key(kKeyEnter);
  Key(kKeyF2);                  // "PENSJA DLA" of March: the row appended,
                                // the cursor on the components entry
  Key(kKeyF3);                  // the components
  Key('d');
  uitest::Type("D11");
  Key(kKeyEnter);
  Key(kKeyF2);                  // the basic pay of the card
  Key(kKeyEsc);                 // back in the salary window
  Key(stationtest::kProbeKey);  // typed, unsaved, until the copy waits
  Key(kKeyF2);                  // stored
  Key(kKeyEsc);                 // the pick list of the next row
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(1); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(CopyStations, ACopyOfTheMonthWaitsForTheOtherStationsUnsavedSalary) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  SetYear(2026, "20260315");
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"},
               {"BRG", "6000"}, {"CPM", "N"}, {"KTU", "011000"}},
              {{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}, {"BRG", "5000"},
               {"CPM", "N"}}});
  AddSalaries(2026, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"},
                      {"DWY", "20260331"}, {"PER", "6000"}, {"BRP", "6000"}, {"KUZ", "250"}}});
  AddComponents(2026, {{{"KOD", "1"}, {"REK", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D11"}, {"KWO", "6000"},
                        {"DOD", "20260301"}, {"DDO", "20260331"}, {"POD", "T"}, {"ZUS", "T"}, {"PLC", "T"}}});
  BasicPayInTheDictionary();
  ASSERT_EQ(stationtest::StartOtherStation(top, "CopyStations.DISABLED_TypesASalary"), 0);
  stationtest::ProbeTop() = top;
  // In the lists, this station lets the other one begin its salary and
  // goes on once it is typing.
  g4set_key_to(stationtest::kProbeKey, [](int, int) {
    std::ofstream(stationtest::ProbeTop() + "/A.inlist") << "1";
    stationtest::WaitForFile(stationtest::ProbeTop() + "/B.typing");
    return 0;
  });
  stationtest::LockWaitText().clear();
  EnvUiHooks()->lockWaitOpen = [](const char* text) {
    stationtest::LockWaitText() = quiltest::Utf8(text);
    std::ofstream(stationtest::ProbeTop() + "/A.waiting") << "1";
  };
  EnvUiHooks()->lockWaitClose = [] {};
  Key(stationtest::kProbeKey);
  Key('o');
  for (int i = 0; i < 5; ++i) Key(kKeyEnter);  // March, list 1 into April, list 1
  Key('t');                     // copied once the other station has stored its salary
  Key(kKeyEnter);               // "Skopiowano pensji: 2"
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(1); });
  g4set_key_to(stationtest::kProbeKey, nullptr);
  // Should the copy not have waited, the other station goes on at once.
  std::ofstream(top + "/A.waiting") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(Salaries(2026, "KOD,MIE,BRP"),
            (std::vector<std::string>{"1|3|6000.0", "2|3|5000.0", "1|4|6000.0", "2|4|5000.0"}))
      << stationtest::OtherOutput(top) << AllShots();
  EXPECT_EQ(Components(2026, "KOD,MIE,KGS,KWO"),
            (std::vector<std::string>{"1|3|D11|6000.0", "2|3|D11|5000.0", "1|4|D11|6000.0", "2|4|D11|5000.0"}));
}

}  // namespace
