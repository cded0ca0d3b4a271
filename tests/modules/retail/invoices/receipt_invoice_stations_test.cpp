// Two stations issuing invoices of one prefix: while the other station
// holds the invoice headers (its number window open), this station's
// " Faktura " waits "Oczekiwanie na dostęp do danych." and is then proposed
// the number after the one the other station gave.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/program/ui_hooks.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_register.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class InvoiceStations : public retailtest::ReceiptsFirm {
 protected:
  InvoiceStations() { folders.data = "firm"; }
  static std::string& Top() { return stationtest::ProbeTop(); }
  void TearDown() override {
    g4set_key_to(stationtest::kProbeKey, nullptr);
    ReceiptsFirm::TearDown();
  }
  void AddReceipt(long number, const char* date, long invoice) {
    DbfTable* t = ReceiptsTable();
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign(ReceiptField("PRE"), "  PA");
    f4assign_long(ReceiptField("NRV"), number);
    f4assign(ReceiptField("DSP"), date);
    f4assign_double(ReceiptField("BRU"), 10);
    f4assign_long(ReceiptField("REC"), d4reccount(t) + 1);
    if (invoice) {
      f4assign_long(ReceiptField("TYF"), 9);
      f4assign(ReceiptField("PRF"), "  FR");
      f4assign_long(ReceiptField("NRF"), invoice);
    }
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
  }
};

// The other station: the invoice headers locked whole as its number window
// holds them, FR/3 given to PA/1 meanwhile, then let go.
TEST_F(InvoiceStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  OpenReceiptTables();
  DbfTable* v = InvoicesTable();
  DbfTable* t = ReceiptsTable();
  ASSERT_EQ(set_lock(v, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  int rc = set_lock(t, -1);
  if (rc == 0) {
    d4go(t, 1);
    f4assign_long(ReceiptField("TYF"), 9);
    f4assign(ReceiptField("PRF"), "  FR");
    f4assign_long(ReceiptField("NRF"), 3);
    rc = d4write(t, 1);
    d4flush(t);
    d4unlock(t);
  }
  d4unlock(v);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.result") << rc;
}

TEST_F(InvoiceStations, TheSecondWaitsForTheNumberWindowAndTakesTheNextNumber) {
  std::snprintf(RetailOptions.invoicePrefix, sizeof RetailOptions.invoicePrefix, "FR");
  RetailOptions.invoiceSuffix[0] = 0;
  Top() = stationtest::Top(data);
  stationtest::EnterFirm(env, s, Top());
  OpenReceiptTables();
  AddReceipt(1, "20260210", 0);
  AddReceipt(2, "20260212", 2);
  AddReceipt(4, "20260220", 0);
  d4bottom(ReceiptsTable());
  stationtest::CaptureLockWait(s);
  g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  ASSERT_EQ(stationtest::StartOtherStation(Top(), "InvoiceStations.DISABLED_Other"), 0);
  Key(stationtest::kProbeKey);
  Key('k');        // " Faktura " on PA/4: the wait, then the number window
  Snap();
  Key(kKeyF2);
  Key(kKeyF2);
  Key(kKeyEsc);    // the print list
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_TRUE(stationtest::WaitForFile(Top() + "/B.result")) << stationtest::OtherOutput(Top());
  EXPECT_EQ(quiltest::ReadFile(Top() + "/B.result"), "0") << stationtest::OtherOutput(Top());
  EXPECT_EQ(stationtest::LockWaitText(), "Oczekiwanie na dostęp do danych.");
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_NE(Snapshots()[0].find("-   FR/    4/"), std::string::npos) << AllShots();
  EXPECT_EQ(Receipts("NRV,NRF"), (std::vector<std::string>{"1|3", "2|2", "4|4"})) << AllShots();
}

}  // namespace
