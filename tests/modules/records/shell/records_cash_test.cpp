// " Kasa " of the records bar: the whole cash book, entries of every
// source, with the full menu; the document link of a purchase shows only
// its own entries, as it did before.
#include <gtest/gtest.h>

#include <string>

#include "env/text/msgtab.h"
#include "modules/records/shell/records_menu.h"
#include "modules/records/shell/records_resources.h"
#include "tests/main/cash_fixture.h"

extern const ResourceDirectory RecordsModuleResources;

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class RecordsCash : public cashtest::CashTest {
 protected:
  void SetUp() override {
    CashTest::SetUp();
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20250315", 9);
    // Two payments of one purchase, and a receipt of no document.
    AddPurchase(7, 300, "20250301");
    AddCashRow(kCashPayment, -100, "20250305", kSettlementPurchases, 7, 1);
    AddCashRow(kCashPayment, -200, "20250306", kSettlementPurchases, 7, 2);
    AddCashRow(kCashReceipt, 45.5, "20250307", 0, 0, 1);
    cashtest::Close(&CashBookBinding);
    // The firm's taxpayer record, which every item opens first.
    ASSERT_NE(TaxpayerRecord(), nullptr);
    cashtest::Close(&TaxpayerBinding);
    ActiveInstance = &RecordsModuleResources;
    EnvAddRcsObj(RecordsMessages, kMsgClassActive);
  }
  std::string AllShots() const {
    std::string all;
    for (const std::string& shot : Snapshots()) all += shot + "\n----\n";
    return all;
  }
};

TEST_F(RecordsCash, TheWholeBookFromTheMenuAndAPurchasesOwnEntriesFromItsLink) {
  Key(kKeyHome);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(RecordsMenuDispatch(16), 0);
  platform::HeadlessClearScript();
  EXPECT_EQ(s->openTables.count, 0);

  DocumentPaymentLink link{};
  link.direction = '2';
  link.kind = kSettlementPurchases;
  link.year = 2025;
  link.recordNumber = 7;
  link.amountDue = -300;
  std::snprintf(link.documentNumber, sizeof link.documentNumber, "FZ 7/2025");
  std::snprintf(link.currency, sizeof link.currency, "PLN");
  Key(kKeyHome);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(CashBookBrowse(&link, 1, 0), 0);
  platform::HeadlessClearScript();

  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  const std::string& whole = Snapshots()[0];
  EXPECT_TRUE(Shows(whole, "KASA")) << whole;
  for (const char* amount : {"-100.00", "-200.00", "45.50"}) EXPECT_TRUE(Shows(whole, amount)) << amount << whole;
  for (const char* item : {"Wpłata", "Wypłata", "Wyciąg", "Modyfikuj", "Usuń", "Drukuj", "Filtry", "Szukaj"}) EXPECT_TRUE(Shows(whole, item)) << whole;
  const std::string& linked = Snapshots()[1];
  for (const char* amount : {"-100.00", "-200.00"}) EXPECT_TRUE(Shows(linked, amount)) << amount << linked;
  EXPECT_FALSE(Shows(linked, "45.50")) << linked;
}

}  // namespace
