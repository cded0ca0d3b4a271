// The payroll lists over a firm on the headless console: persons, salary
// rows, components and contracts written straight into their tables; the
// lists' hooks run with their work record; the tables read back with
// python3-dbfread.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "common/tables/official_lists.h"
#include "common/tables/special.h"
#include "env/program/environment.h"
#include "env/text/resource_dir.h"
#include "modules/records/payroll/lists/payroll_list_state.h"
#include "modules/records/payroll/salary/salary_year_rules.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"

namespace liststest {

using emptest::Fields;

// Rows dbfread decoded as latin-1 (one character a byte) back in UTF-8
// from the program code page.
inline std::vector<std::string> Utf8Rows(const std::vector<std::string>& latin1) {
  std::vector<std::string> out;
  for (const std::string& row : latin1) {
    std::string bytes;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(row[i]);
      if (c >= 0xC0 && i + 1 < row.size()) {
        bytes += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(row[i + 1]) & 0x3F));
        ++i;
      } else {
        bytes += static_cast<char>(c);
      }
    }
    out.push_back(CodePageToUtf8(bytes));
  }
  return out;
}

// The program's resources without the pay components a new installation
// starts with, for the cases that build a dictionary of their own: with it
// as the program's instance a new dictionary stays empty.
inline const ResourceDirectory* ProgramWithoutPayComponents() {
  static const std::vector<ResourceEntry> entries = [] {
    std::vector<ResourceEntry> kept;
    for (int i = 0; ExecutableInstance && i < ExecutableInstance->count; ++i)
      if (ExecutableInstance->entries[i].id != kPayComponentsListResource) kept.push_back(ExecutableInstance->entries[i]);
    return kept;
  }();
  static const ResourceDirectory directory{"without pay components", entries.data(), static_cast<int>(entries.size())};
  return &directory;
}

class ListsTest : public emptest::EmployeesTest {
 protected:
  void TearDown() override {
    CloseTables();
    EmployeesTest::TearDown();
  }
  static void CloseTables() {
    for (TableBinding* b : {&EmployeesBinding, &SalariesBinding, &ContractsBinding, &SalaryComponentsBinding,
                            &SecondSalariesBinding, &TransferOrdersBinding, &TaxpayerBinding, &LedgerBinding,
                            &ZusDeclarationsBinding, &ZusCodesBinding, &TaxOfficesBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  }
  // The persons, salary rows, components and contracts of every year gone
  // (between the cases of a table).
  void ClearDataFolder() {
    CloseTables();
    for (const auto& e : std::filesystem::directory_iterator(data)) {
      const std::string name = e.path().filename().string();
      for (const char* stem : {"Q5PRAC", "Q5PENS", "Q5PESK", "Q5UMOW", "Q5DANE", "Q5ZUSR", "Q5PLEW"})
        if (name.rfind(stem, 0) == 0) std::filesystem::remove(e.path());
    }
  }
  void AddComponents(int year, const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenSalaryComponentsTable(year, 0, 0), 0);
    Append(&SalaryComponentsBinding, rows);
  }
  std::vector<std::string> Salaries(int year, const std::string& fields) {
    char file[32];
    std::snprintf(file, sizeof file, "/Q5PENS%02d.DBF", year % 100);
    return DbfRows(data + file, fields);
  }
  // The same with the texts in UTF-8.
  std::vector<std::string> SalariesText(int year, const std::string& fields) {
    char file[32];
    std::snprintf(file, sizeof file, "/Q5PENS%02d.DBF", year % 100);
    return Utf8Rows(DbfRows(data + file, fields, "encoding='latin-1'"));
  }
  std::vector<std::string> Components(int year, const std::string& fields) {
    char file[32];
    std::snprintf(file, sizeof file, "/Q5PESK%02d.DBF", year % 100);
    return DbfRows(data + file, fields);
  }
  // The tables of the payroll lists open, the payroll settings loaded, a
  // fresh work record current; `body` runs with them; the work record as
  // it was left.
  PayrollListState WithLists(const std::function<void(PayrollListState*)>& body) {
    PayrollListState st{};
    EXPECT_EQ(LoadZusOptions(), 0);
    EXPECT_EQ(LoadPayrollParameters(), 0);
    if (zusSetup) zusSetup();
    EXPECT_EQ(OpenTaxpayerTable(), 0);
    EXPECT_EQ(OpenEmployeesTable(0), 0);
    EXPECT_EQ(OpenContractsTable(0, 0), 0);
    EXPECT_EQ(OpenSalaryComponentsTable(0, 0, 0), 0);
    EXPECT_EQ(OpenSalariesTable(0, 0, 0), 0);
    st.noFilter = 1;
    st.componentsEntry[0] = ' ';
    st.secondThreshold = SalaryFiguresOfYear(env->workingYear).secondThreshold;
    PayrollListState* previous = CurrentPayrollList();
    SetCurrentPayrollList(&st);
    body(&st);
    SetCurrentPayrollList(previous);
    CloseTables();
    return st;
  }
  // Settings of the ZUS options after they were loaded.
  std::function<void()> zusSetup;
  // The payroll parameter of the working year stored.
  void SetPayrollParameter(int key, double value) {
    ASSERT_EQ(LoadPayrollParameters(), 0);
    PayrollParams.value[key] = value;
    ASSERT_EQ(SavePayrollParameters(), 0);
  }
};

}  // namespace liststest
