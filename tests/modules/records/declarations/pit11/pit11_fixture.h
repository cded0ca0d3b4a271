// The PIT-11 informations over a firm on the headless console: persons,
// salary rows and contracts written straight into their tables, then the
// tables opened as the register and the per-employee information open them.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/text/codepage.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/xml_schemas.h"

namespace pit11test {

using emptest::Fields;

// The registered address of the persons of the registers' tests.
inline const Fields kAddress = {{"KRA", "POLSKA"}, {"WOJ", "MAZOWIECKIE"}, {"POW", "WARSZAWA"}, {"GMI", "WARSZAWA"},
                                {"ULI", "ŁĄKOWA"},   {"NRD", "5"},          {"NRM", "12"},      {"MIA", "WARSZAWA"},
                                {"KOD", "00-950"},  {"POC", "WARSZAWA"}};

class Pit11Test : public emptest::EmployeesTest {
 protected:
  // The payer's identification the files need: a firm with its NIP and
  // full name (the tests give more or other fields of their own).
  void SetUp() override {
    EmployeesTest::SetUp();
    SetTaxpayer({{"NIP", "1234563218"}, {"NA1", "FIRMA TESTOWA"}, {"FIZF", "N"}});
  }
  void TearDown() override {
    for (TableBinding* b : {&AnnualReturnsBinding, &Pit11Binding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    EmployeesTest::TearDown();
  }
  void Year(int year) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d0415", year + 1);
    SetYear(year, date);
    ASSERT_EQ(LoadPayrollParameters(), 0);
  }
  // An active employee with the address and the tax office given.
  static Fields Person(Fields who, const char* office) {
    who.insert(who.end(), kAddress.begin(), kAddress.end());
    who.emplace_back("KOU", office);
    who.emplace_back("ROD", "P");
    who.emplace_back("STA", "A");
    return who;
  }
  // The office 1471 of the persons (its XML code given) and the payer "Jan
  // Nowak Prezes" with the fields given.
  void AddOfficeAndPayer(const char* xmlCode, const std::vector<std::pair<const char*, const char*>>& payer = {}) {
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4append_start(TaxOfficesBinding.table, 0), 0);
    d4blank(TaxOfficesBinding.table);
    f4assign(BoundField(&TaxOfficesBinding, "SKN"), "US MOKOTOW");
    f4assign(BoundField(&TaxOfficesBinding, "NAZ"), Utf8ToCodePage("Urząd Skarbowy Warszawa-Mokotów").c_str());
    f4assign_long(BoundField(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(BoundField(&TaxOfficesBinding, "XML"), xmlCode);
    ASSERT_EQ(d4append(TaxOfficesBinding.table), 0);
    d4close(TaxOfficesBinding.table);
    TaxOfficesBinding.table = nullptr;
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "IMIP"), "Jan");
    f4assign(BoundField(&TaxpayerBinding, "NAZP"), "Nowak");
    f4assign(BoundField(&TaxpayerBinding, "ZN2"), "Prezes");
    for (const auto& [name, value] : payer) f4assign(BoundField(&TaxpayerBinding, name), value);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // A person's salary rows of months 1 to `months`, paid on the 10th of
  // each month of the year, with the same amounts.
  static std::vector<Fields> MonthlyRows(long person, int year, int months, const Fields& amounts, int first = 1) {
    std::vector<Fields> rows;
    for (int m = first; m < first + months; ++m) {
      char paid[9];
      std::snprintf(paid, sizeof paid, "%04d%02d10", year, m);
      Fields r = {{"KOD", std::to_string(person)}, {"MIE", std::to_string(m)}, {"NRL", "1"}, {"DWY", paid}};
      r.insert(r.end(), amounts.begin(), amounts.end());
      rows.push_back(r);
    }
    return rows;
  }
  // The employee's tables of the year open, the employee current.
  void OpenFor(long person, int year) {
    ASSERT_EQ(OpenEmployeesTable(0), 0);
    ASSERT_EQ(d4go(EmployeesBinding.table, person), 0);
    ASSERT_EQ(OpenSalariesTable(year, 0, 0), 0);
    ASSERT_EQ(OpenContractsTable(year, 0), 0);
  }
  // The program's code-page bytes of a UTF-8 text as python3-dbfread shows
  // them read as Latin-1 (each byte one character).
  static std::string AsRead(const std::string& utf8) {
    std::string out;
    for (unsigned char b : Utf8ToCodePage(utf8)) {
      if (b < 0x80) {
        out += static_cast<char>(b);
      } else {
        out += static_cast<char>(0xC0 | (b >> 6));
        out += static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    return out;
  }
  // Rows of the e-filing register (common folder) with the fields given;
  // the rows at `deleted` (record numbers) then marked deleted.
  void AddRegisterRows(const std::vector<Fields>& rows, const std::vector<int32_t>& deleted = {}) {
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    Append(&EFilingRegisterBinding, rows);
    if (deleted.empty()) return;
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    DbfTable* t = EFilingRegisterBinding.table;
    for (int32_t r : deleted) {
      ASSERT_EQ(d4go(t, r), 0);
      d4delete(t);
      ASSERT_EQ(d4write(t, r), 0);
    }
    d4close(t);
    EFilingRegisterBinding.table = nullptr;
  }
  // A PESEL of a man born on the day of January 1980 with the serial
  // number, its check digit computed.
  static std::string Pesel(int day, int serial) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "8001%02d%03d1", day % 100, serial % 1000);
    static const int kWeights[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += (digits[i] - '0') * kWeights[i];
    return std::string(digits, 10) + static_cast<char>('0' + (10 - sum % 10) % 10);
  }
  std::vector<std::string> Returns(const std::string& fields) {
    return DbfRows(data + "/Q5PDRR.DBF", fields, "encoding='latin-1'");
  }
  // The rows of the e-filing register of the common folder (0 without it).
  std::size_t EFilingRows() {
    return std::filesystem::exists(Common("Q5DEKL.DBF")) ? DbfRows(Common("Q5DEKL.DBF"), "KDE").size() : 0;
  }
  // The e-filing register gone: the next export files as the first one.
  void ClearEFilingRegister() {
    for (const auto& f : std::filesystem::directory_iterator(Common("")))
      if (f.path().filename().string().rfind("Q5DEKL", 0) == 0) std::filesystem::remove(f.path());
  }
  // The file valid as a whole against the stored schema of its edition
  // (`wzor`: the schema's date and number, "2024/10/15/13535").
  static void ExpectValidByEdition(const std::string& file, const char* wzor) {
    const quiltest::XmlJudgement judged = quiltest::JudgeXmlFile(file);
    EXPECT_EQ(judged.errors, "") << quiltest::ReadFile(file);
    ASSERT_FALSE(judged.validated.empty()) << quiltest::ReadFile(file);
    EXPECT_EQ(judged.validated[0].element, "");
    EXPECT_NE(judged.validated[0].schema.find(wzor), std::string::npos) << judged.validated[0].schema;
  }
  static double Box(const char* name) { return f4double(BoundField(&AnnualReturnsBinding, name)); }
  static double Old(const char* name) { return f4double(BoundField(&Pit11Binding, name)); }
};

// Employee A of the examples: born 1980, no relief for the young.
inline const Fields kPersonA = {{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"DAU", "19800514"}, {"PES", "80051412344"},
                                {"PLE", "M"}, {"TID", "P"}};
// Employee B: born 1998, young for every payment up to 2024.
inline const Fields kPersonB = {{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19980510"}, {"PLE", "K"}};

}  // namespace pit11test
