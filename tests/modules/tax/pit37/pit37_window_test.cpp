// The PIT-37 entry window on the headless console: a new return typed and
// saved with F2 (its rows as another program reads them), a new return
// given up with Esc (gone with its amounts row), and a change given up
// with Esc, which leaves both rows as they were stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit37/pit37_list.h"
#include "modules/tax/pit37/pit37_window.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace {

using uitest::Key;
using uitest::Type;

class Pit37Window : public pit37test::Pit37Return {
 protected:
  void SetUp() override {
    Pit37Return::SetUp();
    SetYear(2023);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    f4assign(Field(&PartnersBinding, "NAZ"), "Kowalski");
    f4assign(Field(&PartnersBinding, "NIP"), "1234563218");
    f4assign_long(Field(&PartnersBinding, "URZ"), 1228);
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    // The office the return is addressed to: its code is required.
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    AppendBlank(&TaxOfficesBinding);
    f4assign_long(Field(&TaxOfficesBinding, "KOD"), 1228);
    f4assign(Field(&TaxOfficesBinding, "XML"), "1228");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, d4recno(TaxOfficesBinding.table)), 0);
    OpenAttachmentTables(2023);
  }
  // Page 3: the employment revenue, the costs and the advance.
  void TypeEmployment(const char* revenue, const char* costs, const char* advance) {
    Key(kKeyEnter);  // the manner chosen from its list as it stands
    Key(kKeyPgDn);
    Key(kKeyPgDn);
    Type(revenue);
    Key(kKeyEnter);
    Type(costs);
    Key(kKeyEnter);
    Type(advance);
    Key(kKeyEnter);
  }
  Pit37ListContext list;
};

TEST_F(Pit37Window, ANewReturnSavedWithF2IsStoredComputedAndStamped) {
  TypeEmployment("100000.00", "3000", "8500");
  Key(kKeyF2);
  Key('t');       // save
  Key(kKeyEsc);   // no print: the options given up
  Key(kKeyEsc);   // no export
  RunScreen([&] { EditPit37(&list, 0); });
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "REC,A02,N01,N02,N05"), (std::vector<std::string>{"1|1|97000|8040|460"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "REK,O01,O02,O03,O42"),
            (std::vector<std::string>{"1|100000.0|3000.0|97000.0|97000.0"}));
  const std::vector<std::string> stamps = Read("Q5PDRR.DBF", "INF");
  ASSERT_EQ(stamps.size(), 1u);
  EXPECT_FALSE(stamps[0].empty());
}

TEST_F(Pit37Window, ANewReturnGivenUpGoesWithItsAmountsRow) {
  TypeEmployment("100", "0", "0");
  Key(kKeyEsc);
  RunScreen([&] { EditPit37(&list, 0); });
  CloseAllTables();
  EXPECT_TRUE(Read("Q5PDRR.DBF", "REC").empty());
  EXPECT_TRUE(Read("Q5PDRN.DBF", "REK").empty());
}

// The amounts row typed into and given up must not be written by the moves
// that read the rows again.
TEST_F(Pit37Window, AChangeGivenUpLeavesBothRowsAsStored) {
  AddReturn(2023, '1', 1);
  Put({{"RWS", "1"}, {"N.O01", "100000"}, {"N.O02", "3000"}, {"N.O03", "97000"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
  TypeEmployment("5", "5400.01", "1");
  Key(kKeyEnter);  // the costs' warning
  Key(kKeyEsc);
  RunScreen([&] { EditPit37(&list, 1); });
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRN.DBF", "O01,O02,O03"), (std::vector<std::string>{"100000.0|3000.0|97000.0"}));
  EXPECT_EQ(Read("Q5PDRR.DBF", "N06"), (std::vector<std::string>{"None"}));
}

}  // namespace
