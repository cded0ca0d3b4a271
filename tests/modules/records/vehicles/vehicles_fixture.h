// The cars and their trips of a firm of 2026: the cars P1 and P2 (private,
// over and up to 900 cm) and S1 (a company car with its log from
// 01-01-2026 to 31-12-2026 at 45000 km) written straight into Q5SAMO, the
// trips into Q5PRZE26, read back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/text/codepage.h"
#include "modules/records/vehicles/trips_register.h"
#include "modules/records/vehicles/vehicle_register.h"
#include "tests/modules/records/records_fixture.h"

namespace vehiclestest {

using Fields = std::vector<std::pair<const char*, std::string>>;

// Unlike a fixture that closes after each write, Add leaves its table open, so a test can call the
// vehicle functions on it directly. Before a screen run the tests call CloseTables and open them
// again inside it; Rows closes them too, and OpenTables brings them back.
class VehiclesTest : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    SetYear(2026, "20260310");
    DbfTable* firm = TaxpayerRecord();
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "FIRMA TESTOWA");
    ASSERT_EQ(d4write(firm, 1), 0);
    d4close(firm);
    // OpenTables opens only what has a null binding, so the firm's table must not stay marked as
    // open.
    TaxpayerBinding.table = nullptr;
  }
  void TearDown() override {
    CloseTables();
    RecordsScreen::TearDown();
  }
  void CloseTables() {
    // The bills' table is not in this list; the tests that open it close it themselves, before
    // this TearDown runs.
    for (TableBinding* b : {&VehiclesBinding, &VehicleTripsBinding, &TripRoutesBinding, &TaxpayerBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  void Add(TableBinding* b, int (*open)(int), const std::vector<Fields>& rows) {
    // A second Add, or one after OpenTables, appends to the table already open.
    if (!b->table) ASSERT_EQ(open(0), 0);
    DbfTable* t = b->table;
    for (const Fields& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      // Without this a field left out of the row could carry over a value from the buffer.
      d4blank(t);
      for (const auto& [name, value] : r) {
        DbfField* f = BoundField(b, name);
        ASSERT_NE(f, nullptr) << name;
        if (f4type(f) == 'N') f4assign_double(f, std::atof(value.c_str()));
        else f4assign(f, Utf8ToCodePage(value).c_str());
      }
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
  }
  // The three cars, records 1 to 3.
  void AddCars() {
    // The order matters: trips and bills name a car by its record number, so KOD "1" is Nowak Jan,
    // though a list sorted by owner shows Kowalska Anna first. The company car's RE1 holds the
    // log's first and last day run together, 20260101 and 20261231, and RE2 its opening odometer.
    Add(&VehiclesBinding, OpenVehiclesTable,
        {{{"TYP", "P"}, {"STA", "T"}, {"KIE", "Nowak Jan"}, {"NUM", "WX 1234A"}, {"MAR", "Fiat"}, {"POJ", "pow 900 cm"},
          {"KOP", "00-950"}, {"MIA", "Warszawa"}, {"ULI", "Długa 5"}, {"ROP", "1"}, {"KIM", "benzyna"}},
         {{"TYP", "P"}, {"STA", "T"}, {"KIE", "Kowalska Anna"}, {"NUM", "WE 777"}, {"MAR", "Skoda"},
          {"POJ", "do  900 cm"}, {"ROP", "4"}},
         {{"TYP", "S"}, {"STA", "T"}, {"KIE", "Zieliński Piotr"}, {"NUM", "WB 5005"}, {"MAR", "Opel"},
          {"RE1", "2026010120261231"}, {"RE2", "45000"}, {"ROP", "4"}}});
  }
  void AddTrips(const std::vector<Fields>& rows) { Add(&VehicleTripsBinding, OpenVehicleTripsTable, rows); }
  void OpenTables() {
    // Each table is opened only if its binding is null, so this can follow AddCars and AddTrips,
    // whose tables are still open.
    if (!VehiclesBinding.table) ASSERT_EQ(OpenVehiclesTable(0), 0);
    if (!VehicleTripsBinding.table) ASSERT_EQ(OpenVehicleTripsTable(0), 0);
    if (!TaxpayerBinding.table) ASSERT_EQ(OpenTaxpayerTable(), 0);
  }
  std::vector<std::string> Rows(const std::string& file, const std::string& fields) {
    CloseTables();
    // Closes every table left, also those CloseTables does not know. A binding outside its list,
    // such as the bills', has to be closed and nulled before Rows is called, or it would point at
    // a closed table.
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(data + "/" + file, fields, "encoding='latin-1'");
    for (std::string& row : rows) row = maintest::FromCodePage(row);
    return rows;
  }
  static std::string Screens() {
    std::string all;
    // The dashed line keeps the screens apart in a failure message and stops a search from
    // matching across two of them.
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
};

}  // namespace vehiclestest
