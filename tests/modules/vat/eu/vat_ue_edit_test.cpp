// The VAT-UE rows edited on the list: a correction keeps the reported
// values and marks the row corrected only when a corrected value differs
// (texts compared upper-cased), and a row added in 2020 as a call-off-stock
// movement before June warns and is saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/vat/eu/vat_ue_list.h"
#include "tests/modules/vat/eu/eu_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Type;
using Strings = std::vector<std::string>;

class VatUeEdit : public eutest::EuScreen {
 protected:
  Strings Rows() {
    d4close_all(s);
    return DbfRows(VatUeFile(), "TYZ,KOK,NIP,KWO,KOR,KKK,KNI,KKW,KTT");
  }
};

TEST_F(VatUeEdit, ACorrectionIsMarkedOnlyWhenAValueDiffers) {
  struct Case {
    const char* name;
    std::vector<std::string> typed;  // the country, the number, the amount (empty: kept)
    const char* row;
  } cases[] = {
      {"nothing changed", {"", "", ""}, "S|DE|123|1500|N|DE|123|1500|N"},
      {"lower case only", {"de", "", ""}, "S|DE|123|1500|N|de|123|1500|N"},
      {"amount to 0", {"", "", "0"}, "S|DE|123|1500|T|DE|123|0|N"},
      {"another country", {"AT", "", ""}, "S|DE|123|1500|T|AT|123|1500|N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddUeRows({{4, 'S', "DE", "123", 1500}});
    uitest::Snapshots().clear();
    Key('k');
    for (const std::string& t : c.typed) {
      if (!t.empty()) Type(t);  // over the proposed value
      Key(kKeyEnter);
    }
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);
    RunScreen([] { VatUeReturnsList(0); });
    EXPECT_TRUE(Said("KOREKTA")) << Screens();
    EXPECT_EQ(Rows(), Strings{c.row}) << Screens();
    std::filesystem::remove(VatUeFile());
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// " Usuń " / " Informacje " deletes every row of the asked period without a
// further question; " Pozycje " asks about the current row.
TEST_F(VatUeEdit, TheDeletionsOfAPeriodAndOfARow) {
  AddUeRows({{4, 'S', "DE", "1", 10}, {4, 'Z', "FR", "2", 20}, {5, 'S', "IT", "3", 30}, {3, 'U', "AT", "4", 40}});
  Key('u');
  Key('i');
  Key(kKeyEnter);  // April
  Key(kKeyEsc);
  RunScreen([] { VatUeReturnsList(0); });
  EXPECT_EQ(Rows(), (Strings{"S|IT|3|30|N|||0|N", "U|AT|4|40|N|||0|N"}));
  Key('u');
  Key('p');  // the current row: March's, first in the list's order
  Snap();
  Key('t');
  Key(kKeyEsc);
  RunScreen([] { VatUeReturnsList(0); });
  EXPECT_EQ(Rows(), Strings{"S|IT|3|30|N|||0|N"}) << Screens();
}

// The list's submenus: " Drukuj ", " Usuń ", " Export " and " Archiwum "
// with their items, " VAT-UE/C " among the stored printouts from 2010 on.
TEST_F(VatUeEdit, TheSubmenusShowTheirItems) {
  for (int year : {2025, 2009}) {
    SetDate(year, 5);
    uitest::Snapshots().clear();
    for (int submenu : {'r', 'u', 'x', 'a'}) {
      Key(submenu);
      Snap();
      Key(kKeyEsc);
    }
    Key(kKeyEsc);
    RunScreen([] { VatUeReturnsList(0); });
    const std::vector<std::string>& shots = uitest::Snapshots();
    ASSERT_EQ(shots.size(), 4u) << Screens();
    const Strings lines = {" VAT-UE  Korekta  Podsumowanie", " Pozycje  Informacje", " VAT-UE  Korekta",
                           year >= 2010 ? " VAT-UE  VAT-UE/A  VAT-UE/B  VAT-UE/C  VAT-UEK"
                                        : " VAT-UE  VAT-UE/A  VAT-UE/B  VAT-UEK"};
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_NE(shots[i].find("\n" + lines[i] + "\n"), std::string::npos) << year << "\n" << shots[i];
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A row whose contractor is not in the contractors' table shows none, and
// the blank that stands for it is never written over a contractor.
TEST_F(VatUeEdit, ARowWithoutItsContractorLeavesTheContractorsAsTheyWere) {
  ASSERT_EQ(OpenContractorsTable(0), 0);
  for (const char* code : {"ALFA", "BETA"}) {
    ASSERT_EQ(d4append_start(ContractorsBinding.table, 0), 0);
    d4blank(ContractorsBinding.table);
    eutest::Set(ContractorsBinding, "KOD", std::string(code));
    eutest::Set(ContractorsBinding, "NA1", std::string("Firma ") + code);
    ASSERT_EQ(d4append(ContractorsBinding.table), 0);
  }
  const std::string contractors = data + "/Q5KHNT.DBF";
  d4close(ContractorsBinding.table);
  ContractorsBinding.table = nullptr;
  const std::string before = quiltest::ReadFile(contractors);
  AddUeRows({{4, 'S', "DE", "123", 1500}, {4, 'S', "AT", "456", 700}});
  ASSERT_EQ(OpenVatUeTable(0, 'N'), 0);
  for (int32_t r : {1, 2}) {
    ASSERT_EQ(d4go(VatUeBinding.table, r), 0);
    eutest::Set(VatUeBinding, "KOD", std::string(r == 1 ? "GAMMA" : "BETA"));
    ASSERT_EQ(d4write(VatUeBinding.table, r), 0);
  }
  d4close(VatUeBinding.table);
  VatUeBinding.table = nullptr;
  Key(kKeyDown);
  Key(kKeyUp);
  Key(kKeyEsc);
  RunScreen([] { VatUeReturnsList(0); });
  d4close_all(s);
  EXPECT_TRUE(quiltest::ReadFile(contractors) == before);
  EXPECT_EQ(DbfRows(contractors, "KOD,NA1"), (Strings{"ALFA|Firma ALFA", "BETA|Firma BETA"}));
}

}  // namespace
