// A PIT-36 e-declaration exported on the tax module's firm: the partner
// (the person) with the code of a tax office that has its XML code, the
// e-filing register open, and the registered file read back by xmllint.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace pit36test {

class Pit36Export : public Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    f4assign(Field(&PartnersBinding, "NAZ"), "KOWALSKI");
    f4assign(Field(&PartnersBinding, "IM1"), "JAN");
    f4assign(Field(&PartnersBinding, "NIP"), "526-000-12-46");
    f4assign_long(Field(&PartnersBinding, "URZ"), 1471);
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(Field(&TaxOfficesBinding, "XML"), "1207");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  void TearDown() override {
    for (TableBinding* b : {&PartnersBinding, &TaxOfficesBinding, &EFilingRegisterBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    Pit36Tables::TearDown();
  }
  std::vector<std::string> Register(const char* fields) {
    d4flush(EFilingRegisterBinding.table);
    return DbfRows(dir->file("common") + "/Q5DEKL.DBF", fields);
  }
  // The file the register names, for the XPath queries of the fixture.
  void UseRegisteredFile() {
    const std::vector<std::string> rows = Register("XKA,XNA");
    ASSERT_EQ(rows.size(), 1u);
    const std::string name = rows[0].substr(rows[0].find('|') + 1);
    fileName = name;
    std::string found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
      if (e.path().filename() == name) found = e.path().string();
    ASSERT_FALSE(found.empty()) << name;
    path = found;
    std::string out;
    ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + path + "' 2>&1", &out), 0) << out;
  }
  std::string Q(const std::string& expression) const {
    std::string out;
    quiltest::Run("xmllint --nonet --xpath \"" + expression + "\" '" + path + "' 2>/dev/null", &out);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  std::string Box(const std::string& element) const {
    return Q("string(/*/*[local-name()='PozycjeSzczegolowe']/*[local-name()='" + element + "'])");
  }
  bool Has(const std::string& element) const {
    return Q("count(/*/*[local-name()='PozycjeSzczegolowe']/*[local-name()='" + element + "'])") != "0";
  }
  std::string ReturnField(const char* name) {
    d4flush(AnnualReturnsBinding.table);
    const std::vector<std::string> rows = DbfRows(data + "/Q5PDRR.DBF", name);
    return rows.empty() ? std::string() : rows.back();
  }

  std::string path, fileName;
};

}  // namespace pit36test
