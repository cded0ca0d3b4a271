// The trips of the cars: the remembered rates, the filter with the month's
// real last day, the sum, a trip added through the form, and the mileage
// log's pages of a company and of a private car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/fields.h"
#include "modules/records/vehicles/mileage_log.h"
#include "tests/modules/records/vehicles/vehicles_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;
using vehiclestest::VehiclesTest;

class Trips : public VehiclesTest {
 protected:
  // A trip's lines after its car: the date as proposed, "Urząd",
  // "Warszawa-Piaseczno", 40 km, the rate typed (as proposed when null),
  // the driver as taken from the car; the list left.
  static void TripOfTheCarKeys(const char* rate) {
    Key(kKeyEnter);  // DAT as proposed
    Type("Urząd");
    Key(kKeyEnter);
    Type("Warszawa-Piaseczno");
    Key(kKeyEnter);
    Type("40");
    Key(kKeyEnter);
    if (rate) Type(rate);
    Key(kKeyEnter);
    Key(kKeyEnter);  // RE1 as taken from the car
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
  void AddFixtureTrips() {
    AddTrips({{{"KOD", "1"}, {"DAT", "20260302"}, {"CEL", "Klient"}, {"TRA", "Warszawa-Radom"}, {"ILO", "123"},
               {"CEK", "1.15"}, {"WAR", "141.45"}, {"POD", "PRYWATNY"}, {"POJ", "pow 900 cm"}, {"RE1", "Nowak Jan"}},
              {{"KOD", "2"}, {"DAT", "20260305"}, {"CEL", "Bank"}, {"TRA", "Warszawa"}, {"ILO", "37"},
               {"CEK", "0.89"}, {"WAR", "32.93"}, {"POD", "PRYWATNY"}, {"POJ", "do  900 cm"}},
              {{"KOD", "3"}, {"DAT", "20260306"}, {"CEL", "Dostawa"}, {"TRA", "Łódź-Kutno"}, {"ILO", "210"},
               {"CEK", "0"}, {"WAR", "0"}, {"POD", "SŁUŻBOWY"}, {"RE1", "Zieliński Piotr"}},
              {{"KOD", "3"}, {"DAT", "20260402"}, {"CEL", "Serwis"}, {"TRA", "Łódź"}, {"ILO", "90"},
               {"POD", "SŁUŻBOWY"}, {"RE1", "Zieliński Piotr"}},
              {{"KOD", "3"}, {"DAT", "20260420"}, {"CEL", "Targi"}, {"TRA", "Łódź-Poznań"}, {"ILO", "60"},
               {"POD", "SŁUŻBOWY"}, {"RE1", "Zieliński Piotr"}}});
  }
  static TripsFilter Filter(const char* from, const char* to, long car) {
    TripsFilter f;
    f.accepted = true;
    if (from) {
      f.fromOn = true;
      std::snprintf(f.from, sizeof f.from, "%s", from);
    }
    if (to) {
      f.toOn = true;
      std::snprintf(f.to, sizeof f.to, "%s", to);
    }
    if (car) {
      f.carOn = true;
      f.car = car;
    }
    return f;
  }
};

// The newest private trip of each class gives its rate; company trips give
// none.
TEST_F(Trips, TheRatesComeFromTheNewestPrivateTripOfEachClass) {
  AddCars();
  AddTrips({{{"KOD", "1"}, {"DAT", "20260302"}, {"ILO", "123"}, {"CEK", "1.10"}, {"POD", "PRYWATNY"},
             {"POJ", "pow 900 cm"}},
            {{"KOD", "2"}, {"DAT", "20260305"}, {"ILO", "37"}, {"CEK", "0.89"}, {"POD", "PRYWATNY"},
             {"POJ", "do  900 cm"}},
            {{"KOD", "3"}, {"DAT", "20260306"}, {"ILO", "210"}, {"CEK", "9.99"}, {"POD", "SŁUŻBOWY"}},
            {{"KOD", "1"}, {"DAT", "20260410"}, {"ILO", "250"}, {"CEK", "1.15"}, {"POD", "PRYWATNY"},
             {"POJ", "pow 900 cm"}}});
  OpenTables();
  TripRates rates;
  ASSERT_EQ(RememberTripRates(&rates), 0);
  EXPECT_DOUBLE_EQ(rates.over900, 1.15);
  EXPECT_DOUBLE_EQ(rates.upTo900, 0.89);
  // A company trip last: only the newest over-900 rate before it.
  AddTrips({{{"KOD", "3"}, {"DAT", "20260420"}, {"ILO", "60"}, {"CEK", "9.99"}, {"POD", "SŁUŻBOWY"}}});
  ASSERT_EQ(RememberTripRates(&rates), 0);
  EXPECT_DOUBLE_EQ(rates.over900, 1.15);
  EXPECT_DOUBLE_EQ(rates.upTo900, 0);
}

// "do dnia" from a date-from alone is the month's real last day: the trips
// of 29 February 2028 are in February.
TEST_F(Trips, TheFilterEndsOnTheMonthsRealLastDay) {
  struct Case {
    const char* from;
    const char* to;
  };
  for (const Case& c : {Case{"20260301", "20260331"}, Case{"20260201", "20260228"}, Case{"20280201", "20280229"},
                        Case{"20260415", "20260430"}}) {
    TripsFilter f = Filter(c.from, nullptr, 0);
    SetFilterEndOfMonth(&f);
    EXPECT_TRUE(f.toOn);
    EXPECT_EQ(std::string(f.to), c.to) << c.from;
  }
  SetYear(2028, "20280210");
  AddCars();
  AddTrips({{{"KOD", "1"}, {"DAT", "20280229"}, {"ILO", "10"}, {"WAR", "11.50"}, {"POD", "PRYWATNY"}},
            {{"KOD", "1"}, {"DAT", "20280301"}, {"ILO", "20"}, {"WAR", "23.00"}, {"POD", "PRYWATNY"}}});
  OpenTables();
  TripsFilter february = Filter("20280201", nullptr, 1);
  SetFilterEndOfMonth(&february);
  double value = 0, kilometres = 0;
  SumTrips(february, &value, &kilometres);
  EXPECT_DOUBLE_EQ(kilometres, 10);
  EXPECT_DOUBLE_EQ(value, 11.50);
}

TEST_F(Trips, TheSumGoesOverTheFilteredTrips) {
  AddCars();
  AddFixtureTrips();
  OpenTables();
  double value = 0, kilometres = 0;
  SumTrips(Filter("20260301", "20260331", 1), &value, &kilometres);
  EXPECT_DOUBLE_EQ(value, 141.45);
  EXPECT_DOUBLE_EQ(kilometres, 123);
  SumTrips(TripsFilter{}, &value, &kilometres);
  EXPECT_DOUBLE_EQ(kilometres, 123 + 37 + 210 + 90 + 60);
}

// A private trip added through the form takes the car's class, owner and
// the remembered rate of its class, and its value.
TEST_F(Trips, APrivateTripTakesTheCarAndTheRememberedRate) {
  AddCars();
  AddFixtureTrips();
  CloseTables();
  Key(kKeyIns);
  Key(kKeyDown);   // the car list by owner: Nowak (P1), the second
  Key(kKeyEnter);
  TripOfTheCarKeys(nullptr);
  RunScreen([this] {
    OpenTables();
    TripsRegister();
  });
  const std::vector<std::string> rows = Rows("Q5PRZE26.DBF", "KOD,DAT,ILO,CEK,WAR,POD,POJ,RE1");
  ASSERT_EQ(rows.size(), 6u) << Screens();
  EXPECT_EQ(rows.back(), "1|2026-03-10|40|1.15|46.0|PRYWATNY|pow 900 cm|Nowak Jan");
}

// The company log of April: the registration, the log's first and last
// day, its odometer, the April trips numbered from 1, their total and the
// odometer on the date-to: 45000 + 210 before the period + 150.
TEST_F(Trips, TheCompanyLogCarriesTheOdometerOverThePeriod) {
  AddCars();
  AddFixtureTrips();
  OpenTables();
  const std::vector<MileageLogPage> pages = BuildMileageLog(Filter("20260401", "20260430", 3), 0);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string>& l = pages[0].lines;
  ASSERT_EQ(l.size(), 13u + 4u + 3u);
  EXPECT_EQ(l[4].substr(79, 7), "WB 5005") << l[4];
  EXPECT_EQ(l[7].substr(43, 10), "01-01-2026") << l[7];
  EXPECT_EQ(Trim(l[7].substr(75, 8)), "45000") << l[7];
  EXPECT_EQ(l[8].substr(43, 10), "31-12-2026") << l[8];
  EXPECT_EQ(l[13].substr(3, 4), "   1");
  EXPECT_EQ(l[13].substr(8, 8), "02-04/26");
  EXPECT_EQ(l[15].substr(3, 4), "   2");
  // The footer: the rule, the totals (the template's line 16), the
  // odometer (line 17).
  EXPECT_EQ(l[18].substr(94, 5), "  150") << l[18];
  EXPECT_EQ(maintest::FromCodePage(l[19].substr(3, 22)), "Stan licznika na dzień") << l[19];
  EXPECT_EQ(l[19].substr(26, 10), "30-04-2026") << l[19];
  EXPECT_EQ(l[19].substr(36, 1), ":");
  EXPECT_EQ(Trim(l[19].substr(37, 9)), "45360") << l[19];
}

TEST_F(Trips, ThePrivateLogShowsTheOwnerTheRateAndTheValue) {
  AddCars();
  AddFixtureTrips();
  OpenTables();
  const std::vector<MileageLogPage> pages = BuildMileageLog(Filter("20260301", "20260331", 1), 0);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string>& l = pages[0].lines;
  ASSERT_EQ(l.size(), 13u + 2u + 3u);
  EXPECT_EQ(l[5].substr(16, 9), "Nowak Jan") << l[5];
  EXPECT_EQ(Trim(l[13].substr(75, 11)), "1.1500") << l[13];
  EXPECT_EQ(Trim(l[13].substr(87, 11)), "141.45") << l[13];
  EXPECT_EQ(Trim(l[16].substr(68, 5)), "123") << l[16];
  EXPECT_EQ(Trim(l[16].substr(86, 12)), "141.45") << l[16];
  // A car without trips in the filter has no log.
  EXPECT_TRUE(BuildMileageLog(Filter("20260501", "20260531", 1), 0).empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A car is active unless its STA is 'N': the trip's car list of a firm
// whose cars carry 'A' (an older register's mark) and 'N' offers the 'A'
// car and hides the other, and the trip is added with it.
TEST_F(Trips, TheCarListOffersEveryCarNotMarkedInactive) {
  Add(&VehiclesBinding, OpenVehiclesTable,
      {{{"TYP", "P"}, {"STA", "A"}, {"KIE", "Nowak Jan"}, {"NUM", "WX 1234A"}, {"MAR", "Fiat"}, {"POJ", "pow 900 cm"},
        {"ROP", "1"}, {"KIM", "benzyna"}},
       {{"TYP", "P"}, {"STA", "N"}, {"KIE", "Kowalska Anna"}, {"NUM", "WE 777"}, {"MAR", "Skoda"},
        {"POJ", "do  900 cm"}, {"ROP", "4"}}});
  CloseTables();
  Key(kKeyIns);
  Snap();          // the car list
  Key(kKeyEnter);  // its first car
  TripOfTheCarKeys("1,15");
  RunScreen([this] {
    OpenTables();
    TripsRegister();
  });
  EXPECT_EQ(AllShots().find("Brak pozycji w kartotece"), std::string::npos) << AllShots();
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots()[0].find("Nowak Jan"), std::string::npos) << uitest::Snapshots()[0];
  EXPECT_EQ(uitest::Snapshots()[0].find("Kowalska Anna"), std::string::npos) << uitest::Snapshots()[0];
  EXPECT_EQ(Rows("Q5PRZE26.DBF", "KOD,ILO,CEK,WAR,POJ,RE1"),
            std::vector<std::string>{"1|40|1.15|46.0|pow 900 cm|Nowak Jan"})
      << Screens();
}

}  // namespace
