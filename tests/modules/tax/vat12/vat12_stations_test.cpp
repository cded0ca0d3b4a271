// Two stations on one VAT-12 table: " Oblicz " of the list waits while the
// other station holds the returns, then works on what the other one saved;
// Esc in the wait gives the action up.
#include <gtest/gtest.h>

#include <string>

#include "env/dbf/dbf_lock.h"
#include "tests/modules/tax/vat12/vat12_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using uitest::Key;
using vat7test::PurchaseLocker;

// The other station's handle of the returns.
VatReturnRecord g_other{};

DbfTable* LockReturns() {
  if (OpenVatReturnsTable(&g_other, 0, 2025, 12, 0) != 0 || set_lock(g_other.table, -1) != 0) return nullptr;
  return g_other.table;
}
// What the other station saved in May while it held the table.
void SignMay(DbfTable* t) {
  d4go(t, 5);
  SetVat7Text(&g_other, F(1), "Anna");
  d4write(t, 5);
  d4flush(t);
}

class Vat12Stations : public vat12test::Vat12Firm {
 protected:
  void SetUp() override {
    Vat12Firm::SetUp();
    AddSales({{12, 10000, 400, "20250515"}}, true);
    // The table exists before the other station opens it.
    Open(5);
  }
};

TEST_F(Vat12Stations, ComputeWaitsForTheOtherStationAndReadsWhatItSaved) {
  PurchaseLocker other;
  other.Start(dir->path(), s, 0, LockReturns, SignMay);
  Key(kKeyUp);  // from June to May
  Key('o');
  Key(kKeyF2);
  Key(kKeyEsc);  // no XML file
  Key(kKeyEsc);  // no print
  Key(kKeyEsc);  // no payment order
  Key(kKeyEsc);  // the list
  RunScreen([] { Vat12List(); });
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(Stored(2025, 5, "D01 O01 O02 O04 F01"), "5250001009|10000|400|400|Anna");
}

TEST_F(Vat12Stations, EscInTheWaitLeavesTheMonth) {
  PurchaseLocker other;
  other.Start(dir->path(), s, 27, LockReturns);
  Key(kKeyUp);
  Key('o');
  Key(kKeyEsc);  // the list
  RunScreen([] { Vat12List(); });
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_FALSE(PurchaseLocker::Text().empty());
  EXPECT_EQ(Stored(2025, 5, "D01 O01"), "|None");
}

}  // namespace
