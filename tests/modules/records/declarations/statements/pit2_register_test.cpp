// The PIT-2 statements of 2023 on the headless console: a statement filled
// from the employee card, its form, its printout and the write-back into
// the card; the numbering and the card update over fixture rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/cp_literal.h"
#include "env/dbf/dbf_write.h"
#include "env/print/page_file.h"
#include "modules/records/declarations/statements/pit2_register.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace {

using pit11test::Fields;
using pit11test::kPersonA;
using uitest::Key;
using uitest::Snap;

class Pit2Statements : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2023);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
    f4assign(BoundField(&TaxpayerBinding, "NA2"), "Spółka z o.o."_cp);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    PrintIntoSpool();
  }
  // Employee A with the card of the examples: the reduction, joint
  // taxation, the relief for families (the older code 2), costs kind 1,
  // no advances, N50 empty.
  void PersonA(const Fields& more = {}) {
    Fields a = kPersonA;
    for (const auto& f : Fields{{"ROD", "P"}, {"STA", "A"}, {"ULG", "T"}, {"TBL", "N"}, {"PI0", "2"}, {"RKO", "1"},
                                {"CZU", "N"}})
      a.push_back(f);
    for (const auto& f : more) a.push_back(f);
    AddPersons({a});
  }
  std::vector<std::string> Statements(const std::string& fields) {
    return DbfRows(data + "/Q5PIT2.DBF", fields);
  }
  // Dopisz for the first employee of the pick list up to the open form.
  static void AddKeys() {
    Key('2');  // " PIT-2 "
    Key('d');  // " Dopisz "
    Key(kKeyEnter);  // the employee
    Snap();
    Key(kKeyEnter);  // the reductions' lists, opened on entering, kept
    Key(kKeyEnter);
  }
  // F2 on the form, the print options and the preview, then the question.
  static void SaveAndPrintKeys(int answer) {
    Key(kKeyF2);
    Key(kKeyF2);       // the print options
    Key(kKeyF2, 100);  // the preview prints
    Snap(300);
    Key(kKeyEnter, 300);
    Snap();
    Key(answer);  // "Czy zaktualizować dane pracownika ?"
    Snap();
  }
};

TEST_F(Pit2Statements, ANewStatementFromTheCardUpdatesTheCardWhenAsked) {
  PersonA();
  AddKeys();
  SaveAndPrintKeys('t');
  Key(kKeyEsc);  // the PIT-2 list
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("PIT-2(9)    nr 1"), 1) << AllShots();
  EXPECT_GE(InShots("Czy zaktualizować dane pracownika ?"), 1) << AllShots();
  EXPECT_EQ(Statements("KOP,NRO,C_1,D_1,E_1,E11,E12,F_1,G_1,G_2,G_3,G_4,I_1,J_1"),
            (std::vector<std::string>{"1|1|1|1|1|T|N|N|N|2023|2027|T|N|T"}));
  EXPECT_EQ(Persons("ZMN,ROZ,URO,N50,BZA,RKO"), (std::vector<std::string>{"1|1|T|T|N|1"}));
  const PrintoutKey key{6, 9, 1, 0, 2023};
  EXPECT_TRUE(PrintoutExists(&key));
}

}  // namespace
