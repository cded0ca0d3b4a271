// Two stations over one firm's PIT-11 register: while the other station
// holds the salary rows, Generuj waits for them; given up, it stores no
// information without the person's salaries.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_write.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

class Pit11Stations : public pit11test::Pit11Test {
 protected:
  Pit11Stations() { folders.data = "firm"; }
  // The other station: the salary rows of the year held until the first
  // station is done.
  void HoldTheSalariesOf(int year) {
    const char* top = std::getenv("QUIL_STATION_TOP");
    ASSERT_NE(top, nullptr);
    stationtest::EnterFirm(env, s, top);
    ASSERT_EQ(OpenSalariesTable(year, 0, 0), 0);
    ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
    ASSERT_EQ(set_lock(SalariesBinding.table, -1), 0);
    std::ofstream(std::string(top) + "/B.locked") << "1";
    ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
    d4unlock(SalariesBinding.table);
    d4close_all(s);
    SalariesBinding.table = nullptr;
    std::ofstream(std::string(top) + "/B.done") << "1";
  }
  // Person A with an office and three salary rows of the year, and the
  // office in the register.
  void PersonWithSalaries(int year) {
    Fields person = pit11test::kPersonA;
    for (const auto& f : Fields{{"KOU", "1471"}, {"ROD", "P"}, {"STA", "A"}, {"KRA", "POLSKA"},
                                {"WOJ", "MAZOWIECKIE"}, {"POW", "WARSZAWA"}, {"GMI", "WARSZAWA"}, {"NRD", "5"},
                                {"MIA", "WARSZAWA"}, {"KOD", "00-950"}})
      person.push_back(f);
    AddPersons({person});
    AddSalaries(year, MonthlyRows(1, year, 3, {{"BRP", "5000.00"}, {"DOP", "4064.50"}, {"ODZ", "313"}}));
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4append_start(TaxOfficesBinding.table, 0), 0);
    d4blank(TaxOfficesBinding.table);
    f4assign_long(BoundField(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(BoundField(&TaxOfficesBinding, "NAZ"), "US MOKOTOW");
    ASSERT_EQ(d4append(TaxOfficesBinding.table), 0);
    d4close(TaxOfficesBinding.table);
    TaxOfficesBinding.table = nullptr;
  }
};

// The other station holds the salary rows until the first one is done.
TEST_F(Pit11Stations, DISABLED_HoldsTheSalaries) { HoldTheSalariesOf(2021); }

TEST_F(Pit11Stations, AGenerujGivenUpWhileTheSalariesAreHeldStoresNothing) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  Year(2021);
  PersonWithSalaries(2021);
  AddContracts(2021, {{{"KOD", "1"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20210310"}, {"BRU", "2000.00"}}});

  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit11Stations.DISABLED_HoldsTheSalaries"), 0);
  stationtest::CaptureLockWait(s);
  EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  Key('1');                     // " PIT-11 "
  Key(stationtest::kProbeKey);  // until the other station holds the salaries
  Key('g');                     // " Generuj ": waits for them, given up
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(InShots("Dopisano 0 informacji PIT-11."), 1) << AllShots();
  EXPECT_TRUE(Returns("TYP").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The other station holds the annual returns (its register form open)
// until the first one is done.
TEST_F(Pit11Stations, DISABLED_HoldsTheReturns) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  ASSERT_EQ(set_lock(AnnualReturnsBinding.table, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.done"));
  d4unlock(AnnualReturnsBinding.table);
  d4close_all(s);
  AnnualReturnsBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(Pit11Stations, AGenerujGivenUpWhileTheRegisterIsHeldAddsNothing) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  Year(2021);
  Fields person = pit11test::kPersonA;
  for (const auto& f : Fields{{"KOU", "1471"}, {"ROD", "P"}, {"STA", "A"}, {"KRA", "POLSKA"}, {"WOJ", "MAZOWIECKIE"},
                              {"POW", "WARSZAWA"}, {"GMI", "WARSZAWA"}, {"NRD", "5"}, {"MIA", "WARSZAWA"},
                              {"KOD", "00-950"}})
    person.push_back(f);
  AddPersons({person});
  AddSalaries(2021, MonthlyRows(1, 2021, 3, {{"BRP", "5000.00"}, {"DOP", "4064.50"}, {"ODZ", "313"}}));
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  d4close(AnnualReturnsBinding.table);
  AnnualReturnsBinding.table = nullptr;

  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit11Stations.DISABLED_HoldsTheReturns"), 0);
  stationtest::CaptureLockWait(s);
  EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  Key('1');                     // " PIT-11 "
  Key(stationtest::kProbeKey);  // until the other station holds the register
  Key('g');                     // " Generuj ": waits for it, given up
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(InShots("Dopisano"), 0) << AllShots();
  EXPECT_TRUE(Returns("TYP").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The register from 2022: the other station holds the salary rows of 2024
// until the first one is done.
TEST_F(Pit11Stations, DISABLED_HoldsTheSalariesOf2024) { HoldTheSalariesOf(2024); }

// Station 1 holds the salaries: station 2's Dopisz waits for them and,
// given up, ends without the form; nothing is stored.
TEST_F(Pit11Stations, ADopiszGivenUpWhileTheSalariesAreHeldOpensNoForm) {
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  Year(2024);
  PersonWithSalaries(2024);

  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit11Stations.DISABLED_HoldsTheSalariesOf2024"), 0);
  stationtest::CaptureLockWait(s);
  EnvUiHooks()->lockWaitKey = [] { return static_cast<int>(kKeyEsc); };
  Key('1');                     // " PIT-11 "
  Key(stationtest::kProbeKey);  // until the other station holds the salaries
  Key('d');                     // " Dopisz "
  Key(kKeyEnter);               // the person: the salaries are waited for, given up
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  g4set_key_to(stationtest::kProbeKey, nullptr);
  std::ofstream(top + "/A.done") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(InShots("PIT-11(29)"), 0) << AllShots();
  EXPECT_TRUE(Returns("TYP").empty());
  EXPECT_TRUE(DbfRows(data + "/Q5PDRN.DBF", "REK").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The e-filing register shared while one station generates: the other
// station holds the register (its sending of a set of files runs) and,
// once this station waits for it in the middle of Generuj, sends the file
// the second person's information is to be written to (a row of another
// person of the same name: appended sent, or an unsent one marked sent).
// The file is then never written over, though the register was read at the
// start of the run.
constexpr const char* kFirstFile = "PIT-11 2024(0) Kowalski Jan 80051012346.xml";
constexpr const char* kSecondFile = "PIT-11 2024(0) Nowak Anna 85031512344.xml";

// The other person's row of the register naming the second file.
Fields OtherRow(const char* sent, const std::string& folder) {
  return Fields{{"KDE", "3"},          {"ROK", "2024"}, {"NIP", "1234563218"}, {"NPR", "99999999999"},
                {"NAP", "Nowak Anna"}, {"XKA", folder}, {"XNA", kSecondFile},  {"WYS", sent}};
}

// The other station: the register held whole until this station waits for
// it, then the second file sent as the case in top/case says, the register
// let go.
class Pit11RegisterOther : public Pit11Stations {};

TEST_F(Pit11RegisterOther, DISABLED_SendsTheSecondFile) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s", (std::string(top) + "/common").c_str());
  const std::string how = quiltest::ReadFile(std::string(top) + "/case");
  ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  DbfTable* t = EFilingRegisterBinding.table;
  ASSERT_EQ(set_lock(t, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  if (how == "mark") {
    ASSERT_EQ(d4go(t, 1), 0);
  } else {
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    for (const auto& [name, value] : OtherRow("T", env->dataDir.directory)) {
      DbfField* f = BoundField(&EFilingRegisterBinding, name);
      if (f4type(f) == 'N') f4assign_long(f, std::atol(value.c_str()));
      else f4assign(f, value.c_str());
    }
  }
  f4assign(BoundField(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(BoundField(&EFilingRegisterBinding, "NRF"), "REF-B");
  ASSERT_EQ(how == "mark" ? d4write(t, 1) : d4append(t), 0);
  ASSERT_EQ(d4flush(t), 0);
  d4unlock(t);
  d4close_all(s);
  EFilingRegisterBinding.table = nullptr;
  std::ofstream(std::string(top) + "/B.done") << "1";
}

class Pit11RegisterStations : public Pit11Stations, public ::testing::WithParamInterface<const char*> {};

TEST_P(Pit11RegisterStations, AFileTheOtherStationSendsDuringGenerujIsNotWrittenOver) {
  const std::string how = GetParam();
  const std::string top = stationtest::Top(data);
  stationtest::EnterFirm(env, s, top);
  Year(2024);
  AddOfficeAndPayer("1435", {{"NIP", "1234563218"}, {"NA1", "PIEKARNIA"}, {"FIZF", "N"}});
  AddPersons({Person({{"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"DAU", "19800510"}, {"PES", "80051012346"},
                      {"PLE", "M"}, {"TID", "P"}},
                     "1471"),
              Person({{"NAZ", "Nowak"}, {"IM1", "Anna"}, {"DAU", "19850315"}, {"PES", "85031512344"},
                      {"PLE", "K"}, {"TID", "P"}},
                     "1471")});
  std::vector<Fields> salaries = MonthlyRows(1, 2024, 2, {{"BRP", "5000.00"}, {"DOP", "4064.50"}, {"ODZ", "313"}});
  for (const Fields& r : MonthlyRows(2, 2024, 2, {{"BRP", "4000.00"}, {"DOP", "3251.60"}, {"ODZ", "250"}}))
    salaries.push_back(r);
  AddSalaries(2024, salaries);
  AddRegisterRows(how == "mark" ? std::vector<Fields>{OtherRow("N", data + "/")} : std::vector<Fields>{});
  std::ofstream(top + "/case") << how;

  stationtest::ProbeTop() = top;
  ASSERT_EQ(stationtest::StartOtherStation(top, "Pit11RegisterOther.DISABLED_SendsTheSecondFile"), 0);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.locked")) << stationtest::OtherOutput(top);
  stationtest::CaptureLockWait(s);
  EnvUiHooks()->lockWaitOpen = [](const char* text) {
    stationtest::LockWaitText() = quiltest::Utf8(text);
    std::ofstream(stationtest::ProbeTop() + "/A.waiting") << "1";
  };
  Key('1');        // " PIT-11 "
  Key('g');        // " Generuj ": waits for the register after the first file
  Snap();
  Key(kKeyEnter);  // the second file was sent meanwhile: not written over
  Snap();
  Key(kKeyEnter);  // "Dopisano ..."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  // The other station goes on in any case, once this one's run is over.
  std::ofstream(top + "/A.waiting") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(InShots("Plik został już wysłany do M.F. i nie zostanie zastąpiony:"), 1) << AllShots();
  EXPECT_EQ(InShots("Dopisano 2 informacji PIT-11."), 1) << AllShots();
  EXPECT_TRUE(std::filesystem::exists(data + "/" + kFirstFile));
  EXPECT_FALSE(std::filesystem::exists(data + "/" + kSecondFile));
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "NPR,WYS,NRF,XNA"),
            (std::vector<std::string>{"99999999999|T|REF-B|" + std::string(kSecondFile),
                                      "80051012346|||" + std::string(kFirstFile)}));
  EXPECT_EQ(Returns("RWS,A08,N49"), (std::vector<std::string>{"1|T|2", "2||None"}));
}

INSTANTIATE_TEST_SUITE_P(Sendings, Pit11RegisterStations, ::testing::Values("append", "mark"));

}  // namespace
