// Two firms on one data root, each adding, changing and deleting a partner
// through " Wspólnik " (the office chosen with F4) in its own process: the
// tax-office table of the common folder, which every firm reads, stays
// byte for byte as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "tests/modules/tax/partners/partners_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using namespace partnerstest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;
namespace fs = std::filesystem;

class PartnersOffices : public PartnersFirm {
 protected:
  // The firm's partner added with the office chosen from F4's list, changed
  // and deleted, each through the list.
  void AddChangeAndDelete(const char* surname, const char* nip, int officesDown) {
    Key('w');
    Key('d');
    Type(surname);
    Key(kKeyEnter);
    Type("Jan");
    Key(kKeyEnter);
    Key(kKeyEnter);  // the sex as set
    Type("15011980");
    Key(kKeyEnter);
    Type(nip);
    Key(kKeyEnter);
    Box(kKeyEnter);  // the micro-account information
    Key(kKeyEnter);  // PESEL
    Key(kKeyEnter);  // the identity document
    Key(kKeyEnter);  // its kind, from its list as it stands
    for (int i = 0; i < 11; ++i) Key(kKeyEnter);  // the address, the bank and the account
    Key(kKeyF4);
    for (int i = 0; i < officesDown; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Snap();
    Key(kKeyF2);
    Key('m');
    Type("Nowak");
    Key(kKeyF2);
    Snap();
    Key('u');
    Key('T');  // "Czy usunąć pozycję ?"
    LeaveList();
    EXPECT_EQ(RunClosed(), 0);
    ASSERT_EQ(uitest::Snapshots().size(), 3u) << AllShots();
    EXPECT_NE(RowOf(uitest::Snapshots()[1], 16).find("URZĄD SKARBOWY"), std::string::npos) << AllShots();
    EXPECT_NE(RowOf(uitest::Snapshots()[2], 5).find("Nowak"), std::string::npos) << AllShots();
    EXPECT_TRUE(Partners("NAZ").empty());
  }
  static std::string Offices(const std::string& common) { return quiltest::ReadFile(common + "/Q5USKA.DBF"); }
};

// The other firm's station: its own firm below the same root, the same
// common folder.
TEST_F(PartnersOffices, DISABLED_OtherFirm) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.ready"));
  d4close_all(s);
  ClearBindings();
  fs::create_directories(std::string(top) + "/firmb");
  stationtest::EnterFirm(env, s, top, "firmb");
  std::snprintf(env->sharedDir, sizeof env->sharedDir, "%s/common", top);
  OpenYear(2025);
  CloseTables();
  AddChangeAndDelete("Wiśniewski", "5260250274", 5);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(PartnersOffices, AddingChangingAndDeletingPartnersInTwoFirmsLeavesTheOfficesAsTheyWere) {
  const std::string top = stationtest::Top(data);
  const std::string common = top + "/common";
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  CloseTables();
  const std::string offices = Offices(common);
  const std::string index = quiltest::ReadFile(common + "/Q5USKA.MDX");
  ASSERT_GT(offices.size(), 10000u);
  ASSERT_EQ(stationtest::StartOtherStation(top, "PartnersOffices.DISABLED_OtherFirm"), 0);
  std::ofstream(top + "/A.ready") << "1";
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.done")) << stationtest::OtherOutput(top);
  AddChangeAndDelete("Kowalski", "5261040828", 2);
  EXPECT_EQ(stationtest::OtherOutput(top).find("Failure"), std::string::npos) << stationtest::OtherOutput(top);
  EXPECT_TRUE(Offices(common) == offices) << "Q5USKA.DBF changed";
  EXPECT_TRUE(quiltest::ReadFile(common + "/Q5USKA.MDX") == index) << "Q5USKA.MDX changed";
  // Nothing the stations did emptied an office.
  for (const std::string& row : DbfRows(common + "/Q5USKA.DBF", "KOD,XML")) EXPECT_NE(row, "None|") << row;
}

}  // namespace
