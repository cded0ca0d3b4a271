// The bills of the cars: the fuel weight by the quantity rule, the upgrade
// of a bill made before the fuel fields, the year summary's page and the
// settlement of a private car's bills against its trips.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/tables/options.h"
#include "modules/records/shell/records_page.h"
#include "modules/records/shell/records_resources.h"
#include "modules/records/vehicles/bills_register.h"
#include "tests/modules/records/vehicles/vehicles_fixture.h"

namespace QUIL_FILE_SCOPE {

using vehiclestest::VehiclesTest;

class Bills : public VehiclesTest {
 protected:
  void SetUp() override {
    VehiclesTest::SetUp();
    MainOptions.vatRatesFrom2011[0] = 23;
  }
  void AddBills(const std::vector<vehiclestest::Fields>& rows) {
    Add(&VehicleBillsBinding, OpenVehicleBillsTable, rows);
  }
  void CloseBills() {
    if (VehicleBillsBinding.table) d4close(VehicleBillsBinding.table);
    VehicleBillsBinding.table = nullptr;
  }
  void TearDown() override {
    CloseBills();
    VehiclesTest::TearDown();
  }
};

// Only a fuel bill (a quantity above 1) has a weight.
TEST_F(Bills, OnlyAFuelBillHasAWeight) {
  struct Case {
    double quantity;
    char fuel;
    double weight;
  };
  for (const Case& c : {Case{40, '1', 30.20}, Case{50, '4', 42.00}, Case{1, '1', 0}, Case{0.5, '4', 0},
                        Case{40, ' ', 0}, Case{10, '2', 5.00}}) {
    EXPECT_DOUBLE_EQ(BillFuelWeight(c.quantity, c.fuel), c.weight) << c.quantity << " " << c.fuel;
  }
}

// A bill without a fuel code gets the car's fuel, the price, the net and
// VAT values of the basic rate and no weight; one with a fuel code stays.
TEST_F(Bills, ABillMadeBeforeTheFuelFieldsIsUpgraded) {
  AddCars();
  AddBills({{{"KOD", "1"}, {"DAT", "20260305"}, {"WAR", "123.00"}, {"OP1", "Myjnia"}},
            {{"KOD", "1"}, {"DAT", "20260306"}, {"WAR", "50.00"}, {"ROP", "4"}, {"ILO", "1"}}});
  OpenTables();
  if (!VehicleBillsBinding.table) ASSERT_EQ(OpenVehicleBillsTable(0), 0);
  DbfTable* t = VehicleBillsBinding.table;
  ASSERT_EQ(d4go(t, 1), 0);
  EXPECT_TRUE(UpgradeOldBill());
  ASSERT_EQ(d4write(t, 1), 0);
  ASSERT_EQ(d4go(t, 2), 0);
  EXPECT_FALSE(UpgradeOldBill());
  CloseBills();
  EXPECT_EQ(Rows("Q5RASA26.DBF", "ROP,KIM,ILO,CEB,CEN,WAN,WAV,VAT,VAS,WAB"),
            (std::vector<std::string>{"1|PRYWATNY|1.0|123.0|100.0|100.0|23.0|1|23.0|0.0",
                                      "4||1.0|None|None|None|None|None|None|None"}));
}

// The summary of March: petrol and diesel bills in their fuel columns,
// the car wash among the other expenses, the month and year totals.
TEST_F(Bills, TheYearSummaryPutsEachBillInItsFuelColumn) {
  AddCars();
  AddBills({{{"KOD", "1"}, {"DAT", "20260302"}, {"ROP", "1"}, {"ILO", "40"}, {"CEB", "6.29"}, {"WAR", "251.60"},
             {"WAB", "30.20"}},
            {{"KOD", "2"}, {"DAT", "20260303"}, {"ROP", "4"}, {"ILO", "50"}, {"CEB", "6.49"}, {"WAR", "324.50"},
             {"WAB", "42.00"}},
            {{"KOD", "1"}, {"DAT", "20260304"}, {"ROP", "1"}, {"ILO", "1"}, {"CEB", "40"}, {"WAR", "40.00"}}});
  OpenTables();
  if (!VehicleBillsBinding.table) ASSERT_EQ(OpenVehicleBillsTable(0), 0);
  BillYearSums sums;
  ASSERT_EQ(SumBills(nullptr, &sums), 0);
  RecordsPage page(61, 130, BillsSummaryPage);
  FillBillsSummary(sums, "", &page);
  const std::string quantity = page.Row(15), weight = page.Row(16), value = page.Row(17);
  EXPECT_EQ(Trim(quantity.substr(22, 13)), "40.0000") << quantity;
  EXPECT_EQ(Trim(quantity.substr(70, 13)), "50.0000") << quantity;
  EXPECT_EQ(Trim(weight.substr(22, 11)), "30.20") << weight;
  EXPECT_EQ(Trim(weight.substr(70, 11)), "42.00") << weight;
  EXPECT_EQ(Trim(value.substr(22, 11)), "251.60") << value;
  EXPECT_EQ(Trim(value.substr(70, 11)), "324.50") << value;
  EXPECT_EQ(Trim(value.substr(102, 11)), "40.00") << value;
  EXPECT_EQ(Trim(value.substr(116, 11)), "616.10") << value;
  EXPECT_EQ(Trim(page.Row(57).substr(38, 13)), "0.0000") << page.Row(57);
  EXPECT_EQ(Trim(page.Row(59).substr(116, 11)), "616.10") << page.Row(59);
  EXPECT_EQ(Trim(page.Row(59).substr(38, 11)), "0.00") << page.Row(59);
}

// The bills are booked up to the cumulative value of the trips; a shortfall
// is made good when the trips catch up.
TEST_F(Bills, TheSettlementBooksUpToTheCumulativeTrips) {
  AddCars();
  AddBills({{{"KOD", "1"}, {"DAT", "20260110"}, {"WAR", "300.00"}},
            {{"KOD", "1"}, {"DAT", "20260210"}, {"WAR", "100.00"}},
            {{"KOD", "1"}, {"DAT", "20260310"}, {"WAR", "50.00"}},
            {{"KOD", "2"}, {"DAT", "20260310"}, {"WAR", "999.00"}}});
  AddTrips({{{"KOD", "1"}, {"DAT", "20260115"}, {"WAR", "141.45"}},
            {{"KOD", "1"}, {"DAT", "20260215"}, {"WAR", "287.50"}}});
  OpenTables();
  if (!VehicleBillsBinding.table) ASSERT_EQ(OpenVehicleBillsTable(0), 0);
  BillSettlement s;
  ASSERT_EQ(SettleCarBills(1, &s), 0);
  EXPECT_DOUBLE_EQ(s.toBook[1], 141.45);
  EXPECT_DOUBLE_EQ(s.toBook[2], 258.55);
  EXPECT_DOUBLE_EQ(s.toBook[3], 28.95);
  for (int m = 4; m <= 12; ++m) EXPECT_DOUBLE_EQ(s.toBook[m], 0) << m;
  ASSERT_EQ(d4go(VehiclesBinding.table, 1), 0);
  RecordsPage page(21, 66);
  FillBillSettlement(s, &page);
  EXPECT_EQ(Trim(page.Row(19).substr(7, 11)), "450.00") << page.Row(19);
  EXPECT_EQ(Trim(page.Row(19).substr(22, 11)), "428.95") << page.Row(19);
  EXPECT_EQ(Trim(page.Row(19).substr(37, 11)), "") << page.Row(19);
  EXPECT_EQ(Trim(page.Row(8).substr(37, 11)), "28.95") << page.Row(8);
  EXPECT_EQ(Trim(page.Row(1).substr(20, 20)), "Nowak Jan") << page.Row(1);
}

// " Rozlicz " shows the settlement's page first, with no print settings
// over it (Esc leaves it unprinted); F2 there asks the print settings and
// prints the firm's name and the page.
TEST_F(Bills, TheSettlementIsPreviewedBeforeThePrintIsSetUp) {
  AddCars();
  AddBills({{{"KOD", "1"}, {"DAT", "20260110"}, {"WAR", "300.00"}}});
  AddTrips({{{"KOD", "1"}, {"DAT", "20260115"}, {"WAR", "141.45"}}});
  uitest::Key('z');
  uitest::Key(kKeyEnter);  // the first private car, Kowalska Anna
  uitest::Snap();
  uitest::Key(kKeyEsc);    // the page left unprinted
  uitest::Key(kKeyEsc);
  auto run = [this] {
    RunScreen([this] {
      OpenTables();
      if (!VehicleBillsBinding.table) ASSERT_EQ(OpenVehicleBillsTable(0), 0);
      VehicleBillsRegister();
    });
  };
  run();
  ASSERT_EQ(uitest::Snapshots().size(), 1u) << Screens();
  const std::string& shown = uitest::Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(shown, "Rozliczenie przejazdów.")) << shown;
  EXPECT_TRUE(maintest::Shows(shown, "Rok rozliczeniowy -")) << shown;
  EXPECT_TRUE(maintest::Shows(shown, "Nr rejestracyjny  -")) << shown;

  PrintIntoSpool();
  std::snprintf(env->firmName1, sizeof env->firmName1, "%s", "FIRMA TESTOWA");
  uitest::Key('z');
  uitest::Key(kKeyDown);   // Nowak Jan
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyF2);
  uitest::Key(kKeyEnter, 300);  // the box that says where the print went
  uitest::Key(kKeyEsc);
  run();
  const std::string printed = Printed();
  EXPECT_NE(printed.find("FIRMA TESTOWA"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Rozliczenie dla   - Nowak Jan"), std::string::npos) << printed;
  EXPECT_LT(printed.find("FIRMA TESTOWA"), printed.find("Rok rozliczeniowy -")) << printed;
}

}  // namespace
