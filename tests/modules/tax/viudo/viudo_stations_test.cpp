// Two stations on one VIU-DO table: preparing a return waits while the
// other station holds the rows, then builds them; Esc in the wait leaves
// the return as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "tests/modules/tax/viudo/viudo_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using vat7test::PurchaseLocker;
using Strings = std::vector<std::string>;

// The other station holds the rows table whole.
DbfTable* LockRows() {
  if (OpenViuDoRowsTable(0) != 0 || set_lock(ViuDoRowsBinding.table, -1) != 0) return nullptr;
  return ViuDoRowsBinding.table;
}

class ViuDoStations : public viudotest::ViuDoFirm {
 protected:
  void SetUp() override {
    ViuDoFirm::SetUp();
    ThirdQuarter();
    AddRate(3, "GBP", 0.85);
    record = NewReturn(3);
  }
  long record = 0;
};

TEST_F(ViuDoStations, PreparingWaitsForTheOtherStationThenBuildsTheRows) {
  PurchaseLocker other;
  other.Start(dir->path(), s, 0, LockRows);
  Key(kKeyEnter);  // "Aktualizacja ewidencji VAT-VIU zakończona."
  int rc = -1;
  RunScreen([&] { rc = PrepareViuDo(0, record); });
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(Returns("KWA,KWO"), Strings{"3|490.0"});
  EXPECT_EQ(Rows("KKR,VAT"), (Strings{"DE|190.0", "FR|100.0", "XI|200.0"}));
}

TEST_F(ViuDoStations, EscInTheWaitLeavesTheReturnAsItWas) {
  PurchaseLocker other;
  other.Start(dir->path(), s, 27, LockRows);
  int rc = 0;
  RunScreen([&] { rc = PrepareViuDo(0, record); });
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_EQ(rc, -1);
  EXPECT_FALSE(PurchaseLocker::Text().empty());
  EXPECT_EQ(Returns("KWA,KWO"), Strings{"3|None"});
  EXPECT_TRUE(Rows("KKR").empty());
  // The return is not left locked: this station prepares it afterwards.
  Key(kKeyEnter);
  RunScreen([&] { rc = PrepareViuDo(0, record); });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Returns("KWO"), Strings{"490.0"});
}

}  // namespace
