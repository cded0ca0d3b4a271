// The cash book seen from the sales registers: Alt+F5 gives every paid
// document of the list its cash row once (a receipt for cash, a bank entry
// otherwise), the keys need the right of " Płatność ", a bank payment
// without a bank code is refused, and two registers adding rows at once on
// two stations never give one KP number twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "env/program/rights.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using stationtest::WaitForFile;

constexpr int kAltF5 = 0x6C00, kCtrlK = 11;
constexpr int kStationDocuments = 15;

class SalesCashTest : public SalesPostingScreen {
 public:
  // Alt+F5 with both questions answered yes (only paid documents) and the
  // count seen.
  static void AddRowsScript() {
    Key(kAltF5);
    Key('t');  // "Czy dopisać dokumenty kasowe ?"
    Key('t');  // "Czy sprawdzać "czy zapłacono?" ?"
    Snap();
    Key(kKeyEnter);
    Key(kKeyEsc);
  }
  // `count` paid cash sales of that kind numbered from 1.
  static void AddPaidSales(int kind, int count) {
    for (int i = 0; i < count; ++i) {
      Doc d;
      d.kind = kind;
      d.number = 1 + i;
      d.zap = 'T';
      d.form = "GOTÓWKA"_cp;
      AddSale(d, {{100, 1}});
    }
  }

 protected:
  void StartStation(const std::string& test) {
    ASSERT_EQ(stationtest::StartOtherStation(Top(), "SalesCashTest." + test), 0);
  }
};

// A paid cash sale gets a KP of its value, a paid bank sale without a bank
// code a bank entry of account 1, an unpaid one nothing; each paid one
// becomes paid in full with the row's note in its description.  Run again,
// nothing is added.
TEST_F(SalesCashTest, PaidDocumentsGetTheirRowOnce) {
  Doc cash;
  cash.number = 1;
  cash.zap = 'T';
  cash.form = "GOTÓWKA"_cp;
  AddSale(cash, {{100, 1}});
  Doc bank;
  bank.number = 2;
  bank.zap = 'T';
  AddSale(bank, {{200, 1}});
  Doc unpaid;
  unpaid.number = 3;
  AddSale(unpaid, {{300, 1}});
  AddRowsScript();
  RunRegister();
  EXPECT_TRUE(Said("Dopisano dokumentów kasowych: 2")) << Screens();
  std::vector<std::string> rows = Rows(CashFile(), "TYP,TKA,TYK,NUM,KWO,DAT,TYZ,ROK,REK");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "1|G|0|1|123.0|2025-03-10|1|2025|1");
  EXPECT_EQ(rows[1], "3|K|1|1|246.0|2025-03-10|1|2025|2");
  std::vector<std::string> docs = Rows(DocsFile(), "NRV,ZAP,KZA,OZA");
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_EQ(docs[0].substr(0, 10), "1|T|123.0|") << docs[0];
  EXPECT_NE(docs[0].find("KP"), std::string::npos) << docs[0];
  EXPECT_EQ(docs[1].substr(0, 10), "2|T|246.0|") << docs[1];
  EXPECT_EQ(docs[2], "3|N|0.0|");

  Snapshots().clear();
  AddRowsScript();
  RunRegister();
  EXPECT_TRUE(Said("Dopisano dokumentów kasowych: 0")) << Screens();
  EXPECT_EQ(Rows(CashFile(), "NUM").size(), 2u);
}

// Ctrl+K and Alt+F5 need the right of " Płatność " (1145); Ctrl+K on a bank
// payment without a bank code 1 to 6 says "Brak kodu banku."; nothing is
// written to the cash book.
TEST_F(SalesCashTest, RefusalsWriteNoRow) {
  Doc d;
  d.zap = 'T';
  AddSale(d, {{100, 1}});
  struct Case {
    int key;
    bool right;
    const char* said;
  };
  const Case cases[] = {
      {kCtrlK, false, "Zabroniony dostęp !"},
      {kAltF5, false, "Zabroniony dostęp !"},
      {kCtrlK, true, "Brak kodu banku."},
  };
  for (const Case& c : cases) {
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    if (!c.right) Refuse(1145);
    Snapshots().clear();
    Key(c.key);
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said(c.said)) << c.key << Screens();
    EXPECT_TRUE(Rows(CashFile(), "NUM").empty()) << c.key;
  }
}

// The auxiliary register's station: its paid documents' rows by Alt+F5.
TEST_F(SalesCashTest, DISABLED_AuxiliaryStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  registerKind_ = 2;
  WorkIn(top);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/go"));
  AddRowsScript();
  RunRegister();
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

// The basic and the auxiliary register add the KP rows of their paid
// documents at once, each on its own station: every KP number is given
// once, every document has one row.
TEST_F(SalesCashTest, TwoStationsNumberTheirRowsOnce) {
  const std::string top = Top();
  registerKind_ = 2;
  WorkIn(top);
  AddPaidSales(kSaleFP, kStationDocuments);
  registerKind_ = 1;
  OpenTables(1);
  AddPaidSales(kSaleFV, kStationDocuments);
  // The settlements table, as a firm has it before the stations work.
  ASSERT_EQ(OpenSettlementsTable(0), 0);
  d4close_all(s);
  OpenTables(1);
  StartStation("DISABLED_AuxiliaryStation");
  ASSERT_TRUE(WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
  std::ofstream(top + "/go") << "1";
  AddRowsScript();
  RunRegister();
  ASSERT_TRUE(WaitForFile(top + "/B.done", 120)) << stationtest::OtherOutput(top);
  std::vector<std::string> rows = Rows(CashFile(), "NUM,TYZ,REK");
  ASSERT_EQ(rows.size(), 2u * kStationDocuments) << stationtest::OtherOutput(top) << Screens();
  std::set<int> numbers;
  std::set<std::string> documents;
  for (const std::string& row : rows) {
    numbers.insert(std::atoi(row.c_str()));
    documents.insert(row.substr(row.find('|') + 1));
  }
  EXPECT_EQ(numbers.size(), rows.size()) << "a KP number given twice";
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * kStationDocuments);
  EXPECT_EQ(documents.size(), rows.size()) << "a document with two rows";
}

}  // namespace
