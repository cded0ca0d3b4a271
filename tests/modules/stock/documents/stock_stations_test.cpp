// Two stations adding issue documents with automatic numbering at once:
// whatever both showed during entry (0), the one that completes second
// waits "Oczekiwanie na dostęp do danych." while the other holds the
// documents table and takes the next number.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/goods/stock_params.h"
#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/dbf_write.h"
#include "env/program/ui_hooks.h"
#include "modules/stock/documents/stock_documents.h"
#include "modules/stock/documents/stock_register.h"
#include "modules/stock/documents/stock_twins.h"
#include "tests/modules/stock/stock_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Type;

class StockStations : public stocktest::StockScreen {
 protected:
  StockStations() { folders.data = "firm"; }
  void SetUp() override {
    StockScreen::SetUp();
    SetYear(2026, "20260312");
    open_envr_win();
    ASSERT_EQ(LoadStockParams(), 0);
    StockParams.autoNumber = 'T';
    ASSERT_EQ(SaveStockParams(), 0);
  }
  static std::string& Top() { return stationtest::ProbeTop(); }
  static std::string& WaitText() { return stationtest::LockWaitText(); }
  void Enter() {
    Top() = stationtest::Top(data);
    stationtest::EnterFirm(env, s, Top());
    ASSERT_EQ(LoadStockParams(), 0);
    for (auto open : {OpenAccountsTable, OpenStockIssueItemsTable, OpenStockIssuesTable}) ASSERT_EQ(open(0), 0);
    // The highest number stored is 7.
    DbfTable* t = StockIssuesBinding.table;
    ASSERT_EQ(d4append_start(t, 0), 0);
    d4blank(t);
    f4assign_long(DocumentField(kIssueTwin, "NUM"), 7);
    f4assign(DocumentField(kIssueTwin, "DAT"), "20260301");
    f4assign_long(DocumentField(kIssueTwin, "REC"), 1);
    ASSERT_EQ(d4append(t), 0);
    d4flush(t);
    stationtest::CaptureLockWait(s);
    g4set_key_to(stationtest::kProbeKey, stationtest::LetOtherStationLock);
  }
  void TearDown() override {
    g4set_key_to(stationtest::kProbeKey, nullptr);
    StockScreen::TearDown();
  }
};

// The other station: the documents table locked whole, a document numbered
// after the highest one appended while it is held, then let go.
TEST_F(StockStations, DISABLED_Other) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  stationtest::EnterFirm(env, s, top);
  ASSERT_TRUE(stationtest::WaitForFile(std::string(top) + "/A.waiting"));
  for (auto open : {OpenStockIssueItemsTable, OpenStockIssuesTable}) ASSERT_EQ(open(0), 0);
  DbfTable* t = StockIssuesBinding.table;
  ASSERT_EQ(set_lock(t, -1), 0);
  std::ofstream(std::string(top) + "/B.locked") << "1";
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const long number = NextStockDocumentNumber(kIssueTwin);
  const long rec = d4reccount(t) + 1;
  ASSERT_EQ(d4append_start(t, 0), 0);
  d4blank(t);
  f4assign_long(DocumentField(kIssueTwin, "NUM"), number);
  f4assign(DocumentField(kIssueTwin, "DAT"), "20260312");
  f4assign_long(DocumentField(kIssueTwin, "REC"), rec);
  const int rc = d4append(t);
  d4flush(t);
  d4unlock(t);
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.result") << rc;
}

TEST_F(StockStations, TheSecondToCompleteWaitsAndTakesTheNextNumber) {
  Enter();
  ASSERT_EQ(stationtest::StartOtherStation(Top(), "StockStations.DISABLED_Other"), 0);
  Key('d');
  Type("120326");
  Key(kKeyEnter);
  Key(stationtest::kProbeKey);  // in the form: the other station takes the table
  Key(kKeyF2);
  Key('t');      // the save confirmed
  Key(kKeyEsc);  // the next document given up
  Key(kKeyEsc);
  RunScreen([] { IssueRegister(); });
  ASSERT_TRUE(stationtest::WaitForFile(Top() + "/B.result")) << stationtest::OtherOutput(Top());
  EXPECT_EQ(quiltest::ReadFile(Top() + "/B.result"), "0") << stationtest::OtherOutput(Top());
  EXPECT_EQ(WaitText(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(DbfRows(data + "/Q5MAWY26.DBF", "NUM,REC,AKT"),
            (std::vector<std::string>{"7|1|None", "9|2|0", "8|3|None"}))
      << AllShots();
}

}  // namespace
