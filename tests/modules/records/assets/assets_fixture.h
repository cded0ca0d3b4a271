// The fixed-assets register of a firm of 2026 on the headless console: the
// assets and the tax book written straight into their tables, both read
// back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "modules/records/assets/depreciation.h"
#include "modules/records/assets/fixed_assets.h"
#include "tests/modules/records/records_fixture.h"

namespace assetstest {

using Fields = std::vector<std::pair<const char*, std::string>>;

class AssetsTest : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    SetYear(2026, "20260310");
  }
  void TearDown() override {
    for (TableBinding* b : {&FixedAssetsBinding, &LedgerBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    RecordsScreen::TearDown();
  }
  static void Append(TableBinding* b, const std::vector<Fields>& rows) {
    DbfTable* t = b->table;
    ASSERT_NE(t, nullptr);
    for (const Fields& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      for (const auto& [name, value] : r) {
        DbfField* f = BoundField(b, name);
        ASSERT_NE(f, nullptr) << name;
        if (f4type(f) == 'N') f4assign_double(f, std::atof(value.c_str()));
        else f4assign(f, value.c_str());
      }
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    b->table = nullptr;
  }
  static void AddAssets(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenFixedAssetsTable(0), 0);
    Append(&FixedAssetsBinding, rows);
  }
  static void AddBookEntries(int year, const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenLedgerTable(year, 0), 0);
    Append(&LedgerBinding, rows);
  }
  // The five assets of the month table: A put into use last year, B nearly
  // written off, C put into use on 15 March, D disposed of on 10 May, E not
  // depreciated.
  static void AddFiveAssets() {
    AddAssets({{{"NAZ", "A"}, {"WPZ", "12000"}, {"RMO", "100"}, {"RSO", "1200"}, {"DPU", "20250610"},
                {"DAN", "20250601"}, {"AKT", "A"}},
               {{"NAZ", "B"}, {"WPZ", "12000"}, {"WUZ", "11950"}, {"RMO", "100"}, {"RSO", "1200"},
                {"DPU", "20200101"}, {"DAN", "20200101"}, {"AKT", "A"}},
               {{"NAZ", "C"}, {"WPZ", "3600"}, {"RMO", "60"}, {"RSO", "720"}, {"DPU", "20260315"},
                {"DAN", "20260310"}, {"AKT", "A"}},
               {{"NAZ", "D"}, {"WPZ", "6000"}, {"RMO", "100"}, {"RSO", "1200"}, {"DPU", "20240101"},
                {"DAN", "20231220"}, {"DLI", "20260510"}, {"AKT", "A"}},
               {{"NAZ", "E"}, {"WPZ", "5000"}, {"RMO", "100"}, {"RSO", "1200"}, {"DPU", "20240101"},
                {"DAN", "20240101"}, {"AKT", "N"}}});
  }
  std::vector<std::string> Assets(const std::string& fields, int year = 2026) {
    d4close_all(s);
    FixedAssetsBinding.table = nullptr;
    return DbfRows(data + "/Q5AMOR" + std::to_string(year % 100) + ".DBF", fields);
  }
  std::vector<std::string> Book(const std::string& fields) {
    d4close_all(s);
    FixedAssetsBinding.table = nullptr;
    return DbfRows(data + "/Q5DANE26.DBF", fields);
  }
  // Every snapshot taken, and whether one shows the text (UTF-8).
  static std::string Screens() {
    std::string all;
    for (const std::string& shot : uitest::Snapshots()) all += shot + "\n----\n";
    return all;
  }
  static bool Said(const std::string& text) { return Screens().find(text) != std::string::npos; }
};

}  // namespace assetstest
