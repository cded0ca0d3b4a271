// The cash book opened from the ledger for its current entry (Ctrl+K) on
// the headless screen: only the entry's rows with their sum, no filters,
// search or summaries, a new receipt proposing what is still due, saved
// only by F2, and the entry marked paid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/main/ledger_screen_fixture.h"

namespace QUIL_FILE_SCOPE {

using ledgerscreen::LedgerScreenTest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kCtrlK = 11;

class CashFromLedgerTest : public LedgerScreenTest {
 protected:
  void SetUp() override {
    LedgerScreenTest::SetUp();
    std::snprintf(RegisterOptions.cashRegisterCode, sizeof RegisterOptions.cashRegisterCode, "K1  ");
    env->dateFromClock = 'N';
    std::memcpy(env->workingDate, "20250315", 9);
  }
  // An entry of revenue 100, and a cash row of 30 already paying it.
  void AddPaidPart() {
    ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
    DbfTable* t = LedgerTable();
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(LedgerField(kLedgerLpo), 1);
    f4assign(LedgerField(kLedgerDat), "20250310");
    f4assign(LedgerField(kLedgerNum), "FV 1/03");
    f4assign(LedgerField(kLedgerNa1), "Nabywca");
    f4assign(LedgerField(kLedgerZap), "N");
    f4assign_double(LedgerField(kLedgerPsp), 100);
    f4assign_long(LedgerField(kLedgerRec), 1);
    ASSERT_EQ(d4append(t), 0);
    ASSERT_EQ(d4flush(t), 0);
    d4close(t);
    ASSERT_EQ(OpenCashBookTable(0), 0);
    DbfTable* c = CashBookBinding.table;
    auto put = [](const char* name, const char* text) { f4assign(BoundField(&CashBookBinding, name), text); };
    auto num = [](const char* name, double v) { f4assign_double(BoundField(&CashBookBinding, name), v); };
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(d4append_start(c, 0), 0);
      d4blank(c);
      put("TYP", "1");
      put("TKA", "G");
      put("DAT", "20250311");
      put("PRE", "K1");
      num("NUM", i + 1);
      num("KWO", i == 0 ? 30 : 44);
      num("TYZ", i == 0 ? 3 : 0);
      num("ROK", 2025);
      num("REK", i == 0 ? 1 : 0);
      ASSERT_EQ(d4append(c), 0);
    }
    ASSERT_EQ(d4flush(c), 0);
    d4close(c);
    CashBookBinding.table = nullptr;
  }
};

TEST_F(CashFromLedgerTest, CtrlKShowsTheEntrysRowsAndPaysWhatIsStillDue) {
  AddPaidPart();
  Key(kCtrlK);
  Snap();                  // 0: the entry's list
  Key('r');
  Snap();                  // 1: the print submenu
  Key(kKeyEsc);
  Key('w');
  Snap();                  // 1: the new receipt
  for (int i = 0; i < 20; ++i) Key(kKeyEnter);
  Snap();                  // 2: Enter on the last field
  Key(kKeyF2);
  Snap();                  // 3: after F2
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_GE(Snapshots().size(), 5u) << AllShots();
  const std::string printMenu = Snapshots()[1];
  EXPECT_NE(printMenu.find(" Dokument"), std::string::npos) << printMenu;
  for (const char* item : {"Suma", "Tabulogram"}) EXPECT_EQ(printMenu.find(item), std::string::npos) << item;
  Snapshots().erase(Snapshots().begin() + 1);
  const std::string& list = Snapshots()[0];
  EXPECT_NE(list.find("KASA"), std::string::npos) << list;
  EXPECT_NE(list.find("suma wpłat/wypłat       30.00"), std::string::npos) << list;
  EXPECT_EQ(list.find("44.00"), std::string::npos) << list;
  for (const char* item : {" Filtry ", " Szukaj "}) EXPECT_EQ(list.find(item), std::string::npos) << item;
  EXPECT_NE(Snapshots()[1].find("kwota..............       70.00"), std::string::npos) << Snapshots()[1];
  EXPECT_NE(Snapshots()[2].find("kwota..............       70.00"), std::string::npos) << Snapshots()[2];
  EXPECT_EQ(Read(firm + "/Q5KASA.DBF", "TYZ,REK,KWO"),
            (std::vector<std::string>{"3|1|30.0", "0|0|44.0", "3|1|70.0"}));
  EXPECT_EQ(Read(LedgerFile(), "REC,ZAP"), std::vector<std::string>{"1|T"});
}

}  // namespace
