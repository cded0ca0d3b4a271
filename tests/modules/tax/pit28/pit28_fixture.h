// A PIT-28 return of the working year on the headless console: the return
// and its amounts row current, the partner with a tax office that has its
// XML code, the e-filing register open; the written file found through the
// register and read by xmllint.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace pit28test {

using pit37test::Values;

class Pit28Return : public pit37test::Pit37Return {
 protected:
  // The tables of the year with one PIT-28 return of the partner.
  void OpenReturn(int year, long office = 1471) {
    Open(year, '1');
    Put({{"TYP", "1"}, {"A01", "1"}, {"RWS", "1"}});
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    f4assign(Field(&PartnersBinding, "NAZ"), "KOWALSKI");
    f4assign(Field(&PartnersBinding, "IM1"), "JAN");
    f4assign(Field(&PartnersBinding, "NIP"), "1234563218");
    f4assign_long(Field(&PartnersBinding, "URZ"), office);
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(Field(&TaxOfficesBinding, "XML"), "1207");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
  }
  std::vector<std::string> Register(const char* fields) {
    d4flush(EFilingRegisterBinding.table);
    return DbfRows(dir->file("common") + "/Q5DEKL.DBF", fields);
  }
  // The XML files under the data root.
  std::vector<std::string> Files() {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
      if (e.path().extension() == ".xml") found.push_back(e.path().string());
    return found;
  }
  std::string FileNamed(const std::string& name) {
    for (const std::string& f : Files())
      if (std::filesystem::path(f).filename() == name) return f;
    return {};
  }
  // xmllint: well-formed (0), and the value of an XPath expression.
  static int Lint(const std::string& path, std::string* out) {
    return quiltest::Run("xmllint --noout --nonet '" + path + "' 2>&1", out);
  }
  static std::string Q(const std::string& path, const std::string& expression) {
    return quiltest::XPath(path, expression);
  }
  static std::string Box(const std::string& path, const std::string& element) {
    return Q(path, "string(/*/*[local-name()='PozycjeSzczegolowe']/*[local-name()='" + element + "'])");
  }
  static bool Has(const std::string& path, const std::string& element) {
    return Q(path, "count(/*/*[local-name()='PozycjeSzczegolowe']/*[local-name()='" + element + "'])") != "0";
  }
};

}  // namespace pit28test
