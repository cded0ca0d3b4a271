// A session that ends (the terminal gone) while the form of a new purchase
// document is open leaves no half-typed document in the register.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace purchasetest;
using uitest::Key;
using uitest::Type;

class PurchaseShutdownTest : public PurchaseScreen {};

TEST_F(PurchaseShutdownTest, AHangupInTheFormOfANewDocumentDropsIt) {
  Document kept;
  kept.number = "FV/1/2025";
  AddDocument(kept);
  d4flush(PurchaseTable());
  Key(kKeyIns);
  Key(kKeyEnter);  // 1. FAKTURA
  Key(kKeyEnter);  // 1. KRAJOWE
  Type("FV/77");
  Key(kKeyEnter);
  Type("230325");  // the receipt date, into the appended record
  Key(kKeyEnter);
  platform::HeadlessQueueSignal(SIGHUP);
  Key(kKeyEnter);
  EXPECT_EXIT(
      {
        RunRegister();
        std::exit(0);
      },
      testing::ExitedWithCode(128 + SIGHUP), "");
  platform::HeadlessClearScript();
  d4close_all(s);
  std::vector<std::string> dates = DbfRows(DocumentsFile(), "DZK");
  ASSERT_EQ(dates.size(), 1u) << "only the stored document stays";
  EXPECT_EQ(dates[0], "2025-03-05");
}

}  // namespace
