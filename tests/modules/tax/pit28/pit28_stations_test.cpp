// Two stations on one firm folder with the PIT-28 list of 2021: while the
// other station holds the returns table (its window of a return runs),
// this station's " Export " and " Dopisz " wait with the engine's message;
// Esc gives up with no file, no register row and no return written;
// waiting on, a return added after the other station's takes the next
// REC (dbfread).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class Pit28Stations : public pit28test::Pit28Return {
 protected:
  // The stored return of 2021 and this station's tables closed, so that the
  // other station and the list see the files whole; the partner current.
  void Prepare() {
    OpenReturn(2021);
    Put({{"L01", "2021"}, {"F01", "NOWAK"}, {"E03", "ANNA"}, {"DAT", "20220310"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    CloseReturnTables();
    d4flush(EFilingRegisterBinding.table);
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  }
  // The other station: the returns table held whole, as its window holds it.
  static DbfTable* HoldReturns() {
    AnnualReturnsBinding.table = nullptr;
    if (OpenAnnualReturnsTable(0, ' ') != 0 || set_lock(AnnualReturnsBinding.table, -1) != 0) return nullptr;
    return AnnualReturnsBinding.table;
  }
  // When let go it has stored a return of its own, REC 2.
  static void StoreReturn(DbfTable* t) {
    if (d4append_start(t, 0) != 0) _exit(7);
    d4blank(t);
    f4assign(BoundField(&AnnualReturnsBinding, "TYP"), "1");
    f4assign_long(BoundField(&AnnualReturnsBinding, "REC"), 2);
    f4assign_long(BoundField(&AnnualReturnsBinding, "RWS"), 1);
    f4assign_long(BoundField(&AnnualReturnsBinding, "L01"), 2021);
    if (d4append(t) != 0 || d4flush(t) != 0) _exit(8);
  }
  std::vector<std::string> Returns() { return Read("Q5PDRR.DBF", "REC"); }
};

TEST_F(Pit28Stations, EscInTheWaitOfExportOrDopiszWritesNothing) {
  for (const int item : {'e', 'd'}) {
    SCOPED_TRACE(static_cast<char>(item));
    Prepare();
    vat7test::PurchaseLocker other;
    other.Start(data, s, kKeyEsc, HoldReturns);
    Key(item);
    Key(kKeyEsc);  // the list
    RunScreen([] { Pit28AdvancesMenuItem(0); });
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.") << AllShots();
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(Register("KDE").empty());
    EXPECT_EQ(Returns(), (std::vector<std::string>{"1"}));
    TearDown();
    SetUp();
  }
}

TEST_F(Pit28Stations, AReturnAddedAfterTheOtherStationsTakesTheNextRec) {
  Prepare();
  vat7test::PurchaseLocker other;
  other.Start(data, s, 0, HoldReturns, StoreReturn);
  Key('d');
  Key(kKeyF2);   // saved: the partner's second return is a correction
  Key(kKeyEsc);  // its ORD-ZU reasons left
  Key(kKeyEsc);  // the print options left
  Key(kKeyEsc);  // the ORD-ZU print left
  Key(kKeyEsc);  // no export
  Key(kKeyEsc);  // the list
  RunScreen([] { Pit28AdvancesMenuItem(0); });
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.") << AllShots();
  EXPECT_EQ(Returns(), (std::vector<std::string>{"1", "2", "3"})) << AllShots();
}

}  // namespace
