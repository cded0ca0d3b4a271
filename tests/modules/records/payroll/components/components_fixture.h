// The components of a salary row over a firm on the headless console: the
// payroll lists' tables with the pay-component dictionary, the averages of
// pay and the absence register written straight into their tables.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "modules/records/payroll/working_calendar.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace comptest {

using liststest::Fields;

class ComponentsTest : public liststest::ListsTest {
 protected:
  void TearDown() override {
    CloseOwn();
    ListsTest::TearDown();
  }
  static void CloseOwn() {
    for (TableBinding* b : {&SalaryComponentTypesBinding, &PayAveragesBinding, &AbsencesBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  }
  // Every table of the cases gone, the dictionary's too.
  void ClearAll() {
    CloseOwn();
    ClearDataFolder();
    for (const auto& e : std::filesystem::directory_iterator(data)) {
      const std::string name = e.path().filename().string();
      for (const char* stem : {"Q5SRDN", "Q5NIEO"})
        if (name.rfind(stem, 0) == 0) std::filesystem::remove(e.path());
    }
    std::filesystem::remove(Common("Q5PELI.DBF"));
    std::filesystem::remove(Common("Q5PELI.MDX"));
  }
  // A dictionary of just these entries: a new one is opened without the
  // list a new installation starts with.
  void Dictionary(const std::vector<Fields>& rows) {
    const ResourceDirectory* program = ExecutableInstance;
    ExecutableInstance = liststest::ProgramWithoutPayComponents();
    const int opened = OpenSalaryComponentTypesTable(0);
    ExecutableInstance = program;
    ASSERT_EQ(opened, 0);
    Append(&SalaryComponentTypesBinding, rows);
  }
  // One dictionary entry: code, name, amount and the answers T.
  static Fields Entry(const char* code, const char* amount = "0") {
    return {{"KGS", code}, {"NA1", std::string("Składnik ") + code}, {"KWO", amount}, {"POD", "T"},
            {"ZUS", "T"},  {"SRE", "T"},                              {"PLC", "T"},   {"OBN", "N"}};
  }
  void Averages(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenPayAveragesTable(0), 0);
    Append(&PayAveragesBinding, rows);
  }
  void Absences(int year, const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenAbsencesTable(year, 0), 0);
    Append(&AbsencesBinding, rows);
  }
  // The firm's right to pay benefits (PLS of the taxpayer record).
  void FirmPaysBenefits(bool may) {
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    DbfTable* t = TaxpayerBinding.table;
    if (d4reccount(t) == 0) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(BoundField(&TaxpayerBinding, "PLS"), may ? "T" : "N");
      ASSERT_EQ(d4append(t), 0);
    } else {
      d4go(t, 1);
      f4assign(BoundField(&TaxpayerBinding, "PLS"), may ? "T" : "N");
      d4write(t, 1);
    }
    d4flush(t);
    d4close(t);
    TaxpayerBinding.table = nullptr;
  }
  // The lists' tables open with salary row 1 and its employee current, the
  // working year's calendar loaded and an empty component buffer.
  PayrollListState WithRow(const std::function<void(PayrollListState*)>& body) {
    return WithLists([&](PayrollListState* st) {
      d4go(SalariesBinding.table, 1);
      d4go(EmployeesBinding.table, f4long(BoundField(&SalariesBinding, "KOD")));
      PayrollYearParams(env->workingYear);
      // A new record's buffer, as the list's adding makes it.
      d4append_start(SalaryComponentsBinding.table, 0);
      d4blank(SalaryComponentsBinding.table);
      d4changed(SalaryComponentsBinding.table, 0);
      body(st);
    });
  }
  static DbfField* C(const char* name) { return BoundField(&SalaryComponentsBinding, name); }
  static void SetC(const char* name, const std::string& value) {
    DbfField* f = C(name);
    if (f4type(f) == 'N') f4assign_double(f, std::atof(value.c_str()));
    else f4assign(f, value.c_str());
  }
};

}  // namespace comptest
