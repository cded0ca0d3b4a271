// The car register: a private and a company car added through their
// forms, the kind switch and the active flag written at once, and the
// category texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/msgtab.h"
#include "modules/records/vehicles/vehicle_lists.h"
#include "tests/modules/records/vehicles/vehicles_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;
using vehiclestest::VehiclesTest;

class Cars : public VehiclesTest {
 protected:
  void RunRegister() {
    CloseTables();
    RunScreen([this] {
      OpenTables();
      VehicleRegister();
    });
  }
  static void Field(const char* text) {
    Key(0x19);
    Type(text);
    Key(kKeyEnter);
  }
};

TEST_F(Cars, APrivateAndACompanyCarAreStoredFromTheirForms) {
  Key(kKeyIns);
  Key(kKeyEnter);  // 1.PRYWATNY
  Field("Nowak Jan");
  Field("00950");
  Field("Warszawa");
  Field("Długa 5");
  Field("Fiat");
  Field("wx 1234a");
  Key(kKeyEnter);  // the fuel list on benzyna
  Key(kKeyEnter);  // the category list on "brak"
  Key(kKeyEnter);  // the engine classes on "pow 900 cm" for a car without one
  Key(kKeyEnter);  // the active flag as proposed: the car stored
  Key(kKeyDown);   // 2.SŁUŻBOWY
  Key(kKeyEnter);
  Field("Zieliński Piotr");
  Field("Opel");
  Field("wb 5005");
  Key(kKeyEnter);  // the fuel list
  Key(kKeyEnter);  // the category list
  Field("01012026");
  Field("45000");
  Field("31122026");
  Key(kKeyEnter);  // the active flag: the car stored
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows("Q5SAMO.DBF", "TYP,STA,KIE,NUM,ROP,KIM,POJ,ROS,RE1,RE2"),
            (std::vector<std::string>{"P|T|Nowak Jan|WX 1234A|1|benzyna|pow 900 cm|0||None",
                                      "S|T|Zieliński Piotr|WB 5005|1|benzyna||0|2026010120261231|45000.0"}))
      << Screens();
}

// F4 makes a private car a company one and keeps the owner; " Ustaw "
// switches the active flag and writes it.
TEST_F(Cars, TheKindSwitchAndTheActiveFlagAreWrittenAtOnce) {
  AddCars();
  Key(kKeyF4);
  Snap();
  Key(kKeyEnter);  // the message
  Key('u');        // " Ustaw "
  Key(kKeyEsc);
  RunRegister();
  EXPECT_NE(Screens().find("Zmieniono typ samochodu na SŁUŻBOWY."), std::string::npos) << Screens();
  const std::vector<std::string> rows = Rows("Q5SAMO.DBF", "TYP,STA,KIE,RE1");
  ASSERT_EQ(rows.size(), 3u);
  int switched = 0;
  for (const std::string& r : rows) switched += r == "S|N|Kowalska Anna|" || r == "S|N|Nowak Jan|";
  EXPECT_EQ(switched, 1) << rows[0] << "\n" << rows[1];
}

TEST_F(Cars, TheCategoryTextsComeFromTheMessagesByCode) {
  EXPECT_EQ(VehicleCategoryText(0), "brak");
  EXPECT_EQ(VehicleCategoryText(1), RcQStr(212));
  EXPECT_EQ(VehicleCategoryText(10), RcQStr(213));
  EXPECT_EQ(VehicleCategoryText(2), RcQStr(223));
  EXPECT_EQ(VehicleCategoryText(32), RcQStr(237));
  EXPECT_EQ(VehicleCategoryText(9), RcQStr(243));
  EXPECT_NE(std::string(RcQStr(212)).find("31.12.1992"), std::string::npos);
  EXPECT_NE(std::string(RcQStr(237)).find("motorower"), std::string::npos);
  const FuelKind* diesel = FuelOf('4');
  ASSERT_NE(diesel, nullptr);
  EXPECT_DOUBLE_EQ(diesel->density, 0.84);
  EXPECT_DOUBLE_EQ(FuelOf('1')->density, 0.755);
}

}  // namespace
