// A PIT-36 e-declaration exported on the tax module's firm: the partner
// (the person) with the code of a tax office that has its XML code, the
// e-filing register open, and the registered file read back by xmllint.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "platform/keys.h"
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
  // The file the register names, for the XPath queries of the fixture: of
  // its only row, or (`latest`) of its last.
  void UseRegisteredFile(bool latest = false) {
    const std::vector<std::string> rows = Register("XKA,XNA");
    if (!latest) {
      ASSERT_EQ(rows.size(), 1u);
    }
    ASSERT_FALSE(rows.empty());
    const std::string name = rows.back().substr(rows.back().find('|') + 1);
    fileName = name;
    std::string found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
      if (e.path().filename() == name) found = e.path().string();
    ASSERT_FALSE(found.empty()) << name;
    path = found;
    std::string out;
    ASSERT_EQ(quiltest::Run("xmllint --noout --nonet '" + path + "' 2>&1", &out), 0) << out;
  }
  std::string Q(const std::string& expression) const { return quiltest::XPath(path, expression); }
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

  // Each refusal of the writer on the current return (a person without an
  // office, an office without its code, a return of `year` filed and the
  // correction declined) shows its message and leaves no register row, no
  // N49 and no file.
  void ExpectRefusals(int year, const std::function<void()>& write) {
    const struct {
      const char* what;
      long office;
      bool filed;
      const char* message;
    } cases[] = {
        {"no office", 0, false, "Brak urzędu skarbowego wspólnika !"},
        {"office without a code", 9999, false, "Nie znaleziono kodu urzędu skarbowego."},
        {"filed", 1471, true, "Deklaracja złożona. Eksport zostanie przerwany."},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
      f4assign_long(Field(&PartnersBinding, "URZ"), c.office);
      ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
      GoToReturn(1);
      ASSERT_EQ(PositionPit36Return(), 7);
      if (c.filed) {
        // The filing registered, sent and confirmed; the correction declined.
        AppendBlank(&EFilingRegisterBinding);
        f4assign_long(Field(&EFilingRegisterBinding, "KDE"), 14);
        f4assign_long(Field(&EFilingRegisterBinding, "ROK"), year);
        f4assign(Field(&EFilingRegisterBinding, "NIP"), "5260001246");
        f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
        f4assign(Field(&EFilingRegisterBinding, "UPO"), "T");
        ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
        d4flush(EFilingRegisterBinding.table);
        uitest::Key(kKeyEsc);
      }
      uitest::Snapshots().clear();
      uitest::Snap();
      uitest::Key(kKeyEnter);
      RunScreen(write);
      ASSERT_FALSE(uitest::Snapshots().empty());
      EXPECT_NE(uitest::Snapshots().back().find(c.message), std::string::npos) << AllShots();
      EXPECT_EQ(Register("KDE").size(), c.filed ? 1u : 0u);
      EXPECT_NE(ReturnField("A03"), "T");
      EXPECT_TRUE(ReturnField("N49") == "0" || ReturnField("N49") == "None") << ReturnField("N49");
      for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
        EXPECT_NE(e.path().extension(), ".xml") << e.path();
      if (c.filed) {
        d4close(EFilingRegisterBinding.table);
        EFilingRegisterBinding.table = nullptr;
      }
    }
  }

  std::string path, fileName;
};

}  // namespace pit36test
