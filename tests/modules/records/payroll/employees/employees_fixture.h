// The employee register over a firm on the headless console: persons,
// salary rows and contracts written straight into their tables, the tables
// read back with python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_table.h"
#include "env/screen/envwin.h"
#include "env/text/codepage.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/records_fixture.h"

namespace emptest {

using Fields = std::vector<std::pair<const char*, std::string>>;

class EmployeesTest : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    SetYear(2022, "20220310");
    open_envr_win();  // the status line the searches ask on
  }
  void TearDown() override {
    for (TableBinding* b : {&EmployeesBinding, &SalariesBinding, &ContractsBinding, &TaxpayerBinding})
      if (b->table) {
        d4close(b->table);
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
        else f4assign(f, Utf8ToCodePage(value).c_str());
      }
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    b->table = nullptr;
  }
  // Persons numbered as the register numbers them (REK = record number).
  void AddPersons(std::vector<Fields> rows) {
    ASSERT_EQ(OpenEmployeesTable(0), 0);
    long rek = d4reccount(EmployeesBinding.table);
    for (Fields& r : rows) {
      r.emplace_back("REK", std::to_string(++rek));
      r.emplace_back("WY1", "1");
      r.emplace_back("WY2", "1");
    }
    Append(&EmployeesBinding, rows);
  }
  // Older data of a packed card file: the cards at `records` carry the
  // number of the next record (REK = record number + 1).
  void PackedCards(const std::vector<int32_t>& records) {
    ASSERT_EQ(OpenEmployeesTable(0), 0);
    for (int32_t r : records) {
      ASSERT_EQ(d4go(EmployeesBinding.table, r), 0);
      f4assign_long(BoundField(&EmployeesBinding, "REK"), r + 1);
      ASSERT_EQ(d4write(EmployeesBinding.table, r), 0);
    }
    d4close(EmployeesBinding.table);
    EmployeesBinding.table = nullptr;
  }
  // The taxpayer's fields given (texts in UTF-8), the others as they are.
  void SetTaxpayer(const Fields& fields) {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    DbfTable* t = TaxpayerBinding.table;
    ASSERT_EQ(d4go(t, 1), 0);
    for (const auto& [name, value] : fields) {
      DbfField* f = BoundField(&TaxpayerBinding, name);
      ASSERT_NE(f, nullptr) << name;
      f4assign(f, Utf8ToCodePage(value).c_str());
    }
    ASSERT_EQ(d4write(t, 1), 0);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  void AddSalaries(int year, const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenSalariesTable(year, 0, 0), 0);
    Append(&SalariesBinding, rows);
  }
  void AddContracts(int year, const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenContractsTable(year, 0), 0);
    Append(&ContractsBinding, rows);
  }
  std::vector<std::string> Persons(const std::string& fields) { return DbfRows(data + "/Q5PRAC.DBF", fields); }
  // How many snapshots show the text.
  static int InShots(const char* text) {
    int n = 0;
    for (const std::string& shot : uitest::Snapshots()) n += maintest::Shows(shot, text);
    return n;
  }
  // The payroll menu's " Pracownicy " on the queued keys.
  void RunRegister() { RunScreen([] { PayrollMenuDispatch(4); }); }
};

}  // namespace emptest
