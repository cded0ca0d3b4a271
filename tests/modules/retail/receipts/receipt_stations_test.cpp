// Two stations adding receipts of one prefix at once: the second to save
// waits "Oczekiwanie na dostęp do danych." while the first holds the
// receipts table, and the two receipts end with numbers and record ids of
// their own; Esc in the wait leaves no receipt and gives the stock back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/running_number.h"
#include "env/dbf/dbf_lock.h"
#include "env/program/ui_hooks.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "modules/retail/receipts/receipt_numbers.h"
#include "modules/retail/receipts/receipt_register.h"
#include "tests/modules/retail/receipts/receipts_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

class ReceiptStations : public retailtest::ReceiptsFirm {
 protected:
  ReceiptStations() { folders.data = "firm"; }
  static std::string& Top() { return stationtest::ProbeTop(); }
  static std::string& WaitText() { return stationtest::LockWaitText(); }
  static int& EscWaits() {
    static int n = 0;
    return n;
  }
  void Enter() {
    Top() = stationtest::Top(data);
    stationtest::EnterFirm(env, s, Top());
    for (auto open : {OpenAccountsTable, OpenReceiptInvoicesTable, OpenReceiptItemsTable, OpenReceiptsTable})
      ASSERT_EQ(open(0), 0);
    stationtest::CaptureLockWait(s);
    EnvUiHooks()->lockWaitKey = [] {
      if (EscWaits() > 0) {
        --EscWaits();
        return 27;
      }
      return 0;
    };
    g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  }
  void TearDown() override {
    g4set_key_to(stationtest::kProbeKey, nullptr);
    ReceiptsFirm::TearDown();
  }
  // A receipt with one KAWA, the probe key pressed in its screen before F2.
  void AddWithProbe() {
    Key('d');
    Key(kKeyEnter);
    Key(kKeyEnter);  // the quantity 1
    Key(kKeyF4);
    Key(kKeyEnter);  // KAWA
    Key(kKeyF2);
    Key(kKeyEnter);  // the stock report
    Key(kKeyEsc);
    Key(kKeyEsc);    // out of the lines
    Key(stationtest::kProbeKey);
    Key(kKeyEnter);  // the remarks
    Key(kKeyF2);     // saved, after the other station let go
  }
};

// The other station: the receipts table locked whole, a receipt of the
// same prefix numbered and appended while it is held, then let go.
TEST_F(ReceiptStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  for (auto open : {OpenReceiptInvoicesTable, OpenReceiptItemsTable, OpenReceiptsTable}) ASSERT_EQ(open(0), 0);
  DbfTable* t = ReceiptsTable();
  ASSERT_EQ(set_lock(t, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ReceiptNumber n;
  std::snprintf(n.prefix, sizeof n.prefix, "PA");
  std::snprintf(n.suffix, sizeof n.suffix, "26");
  const long number = ProposeNextNumber(n);
  const long rec = NextRunningNumber(t, ReceiptField("REC"));
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign(ReceiptField("PRE"), "  PA");
  f4assign_long(ReceiptField("NRV"), number);
  f4assign(ReceiptField("POS"), "26");
  f4assign(ReceiptField("DSP"), "20260310");
  f4assign_long(ReceiptField("AKT"), 0);
  f4assign_long(ReceiptField("REC"), rec);
  const int rc = d4append(t);
  d4flush(t);
  d4unlock(t);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.result") << rc;
}

TEST_F(ReceiptStations, TheSecondToSaveWaitsAndTakesTheNextNumber) {
  Enter();
  ASSERT_EQ(stationtest::StartOtherStation(Top(), "ReceiptStations.DISABLED_Other"), 0);
  AddWithProbe();
  Key(kKeyEsc);  // the next receipt given up
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_TRUE(stationtest::WaitForFile(Top() + "/B.result")) << stationtest::OtherOutput(Top());
  EXPECT_EQ(quiltest::ReadFile(Top() + "/B.result"), "0") << stationtest::OtherOutput(Top());
  EXPECT_EQ(WaitText(), "Oczekiwanie na dostęp do danych.");
  // This station's header was appended first (REC 1), the other's receipt
  // took number 1 meanwhile.
  EXPECT_EQ(Receipts("NRV,REC,AKT"), (std::vector<std::string>{"2|1|0", "1|2|0"})) << AllShots();
  EXPECT_EQ(Items("KOT,REK,NRV"), (std::vector<std::string>{"KAWA|1|2"}));
}

TEST_F(ReceiptStations, EscInTheWaitLeavesNoReceiptAndTheStockWhole) {
  Enter();
  EscWaits() = 1;
  ASSERT_EQ(stationtest::StartOtherStation(Top(), "ReceiptStations.DISABLED_Other"), 0);
  AddWithProbe();
  Key(kKeyEnter);  // nothing saved: the screen again
  Key(kKeyEsc);    // given up
  Key(kKeyEnter);  // the stock given back
  Key(kKeyEsc);
  RunScreen([] { ReceiptRegister(); });
  ASSERT_TRUE(stationtest::WaitForFile(Top() + "/B.result")) << stationtest::OtherOutput(Top());
  EXPECT_EQ(WaitText(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(Receipts("NRV,REC,AKT"), (std::vector<std::string>{"1|2|0"})) << AllShots();
  EXPECT_TRUE(Items("KOT").empty());
  EXPECT_EQ(Stock(), (std::vector<std::string>{"KAWA|10.0"}));
}

}  // namespace
