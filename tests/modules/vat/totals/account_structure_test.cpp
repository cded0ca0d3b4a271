// " Konta " of the purchase positions list: one row of Q5KONTE per ledger
// account, the positions without an account in one row with REC 99999,
// a totals row of "*", every amount of a foreign position (its net too)
// at the VAT rate; a half-deductible position with half its net; and the
// whole road from the list's print menu to the account structure list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/work_tables.h"
#include "env/dbf/dbf_scan.h"
#include "env/dbf/mdx/mdx.h"
#include "modules/vat/poslists/positions_lists.h"
#include "modules/vat/poslists/purchase_list_filter.h"
#include "modules/vat/totals/account_structure.h"
#include "tests/modules/vat/poslists/poslists_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace poslisttest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class AccountStructureTest : public PositionsListScreen {
 protected:
  void SetUp() override {
    PositionsListScreen::SetUp();
    savedUseAccounts = RegisterOptions.useAccounts;
    RegisterOptions.useAccounts = 'T';
    ASSERT_EQ(OpenAccountsTable(0), 0);
    Account("402-0001", "Zużycie materiałów"_cp, 1);
    Account("403-0001", "Usługi obce"_cp, 2);
  }
  // The accounts table is no fixture's: close it before the fixture closes
  // all tables, so that no later test finds its binding dangling.
  void TearDown() override {
    if (AccountsBinding.table) d4close(AccountsBinding.table);
    AccountsBinding = TableBinding{};
    RegisterOptions.useAccounts = savedUseAccounts;
    PositionsListScreen::TearDown();
  }
  char savedUseAccounts = 'N';
  static void Account(const char* number, const char* name, long rec) {
    DbfTable* t = AccountsBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(BoundField(&AccountsBinding, "NUM"), number);
    f4assign(BoundField(&AccountsBinding, "NAZ"), name);
    f4assign_long(BoundField(&AccountsBinding, "REC"), rec);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
  }
  // The last position appended booked to the account.
  static void Book(long account) {
    DbfTable* t = PurchaseItemsBinding.table;
    ASSERT_EQ(d4go(t, d4reccount(t)), 0);
    f4assign_long(BoundField(&PurchaseItemsBinding, "KON"), account);
    ASSERT_EQ(d4write(t, d4reccount(t)), 0);
  }
  // Two positions of account 1 (one of them half-deductible), one in EUR
  // of account 2, one without an account.
  void Register() {
    Doc a;
    a.number = "FV/1";
    long rec = Add(a, {{.net = 100, .vat = 23, .gross = 123}});
    Book(1);
    AddPos(rec, a, {.net = 200, .vat = 46, .gross = 246, .czo = '4'});
    Book(1);
    Doc e;
    e.number = "FV/EUR";
    e.currency = "EUR";
    e.vatRate = 4.2;
    Add(e, {{.net = 10, .vat = 2.3, .gross = 12.3}});
    Book(2);
    Doc n;
    n.number = "FV/3";
    Add(n, {{.net = 5, .vat = 1.15, .gross = 6.15}});
  }
  std::vector<std::string> Structure() {
    d4close_all(s);
    std::vector<std::string> rows = DbfRows(data + "/Q5KONTE.DBF", "NUM,NET,VAT,NIV,BRU,REC");
    OpenTables();
    return rows;
  }
};

// The rows as the builder leaves them, at the VAT rate: account 1 with the
// whole 100 and half of 200 net and both VATs (23 + 46 deducted in part is
// still VAT of the row), the EUR position at 4.2 for all its amounts.
TEST_F(AccountStructureTest, OneRowPerAccountAllAmountsConverted) {
  Register();
  DbfTable* items = PurchaseItemsBinding.table;
  PurchaseListFilter filter{};
  filter.noFilter = 1;
  filter.relateAccounts = 1;
  TableScan scan{};
  x4init(&scan, items, PositionsListFilterTest, reinterpret_cast<intptr_t>(&filter));
  ASSERT_EQ(CreateAccountStructureTable(), 0);
  d4tag_select(AccountStructureBinding.table, AccountStructureBinding.tags[1]);
  ASSERT_EQ(FillAccountStructure(&scan, {0, 0, 0, PurchaseAccountAmounts}), 0);
  EXPECT_EQ(Structure(), (std::vector<std::string>{
                             "402-0001|200.0|69.0|269.0|369.0|1",
                             "403-0001|42.0|9.66|51.66|51.66|2",
                             "|5.0|1.15|6.15|6.15|99999",
                             "********|247.0|79.81|326.81|426.81|None",
                         }));
}

// " Drukuj " / " Konta ": the filter window, the basis "1. dla VAT", the
// grouping "1. BEZ GRUP", question 107, then the structure list.
TEST_F(AccountStructureTest, KontaFromTheListShowsTheStructure) {
  Register();
  Key('e');  // " Menu "
  Key('e');  // " Ewidencja "
  Key('r');  // " Drukuj "
  Key('k');  // " Konta "
  Key(kKeyF2);     // "Zapamiętaj"
  Key(kKeyEnter);  // "1. dla VAT"
  Key(kKeyEnter);  // "1. BEZ GRUP"
  Key('t');        // "Czy budować strukturę kont ?"
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Struktura kont zakupów")) << Screens();
  // The view titles itself with the basis chosen for it, "1. dla VAT".
  EXPECT_TRUE(Shows(Snapshots()[0], "Struktura kont zakupów w PLN dla rozliczenia VAT")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Usługi obce")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "51.66")) << Snapshots()[0];
}

}  // namespace
