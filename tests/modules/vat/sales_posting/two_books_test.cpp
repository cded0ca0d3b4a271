// Two stations batch-posting into one ledger at once, each a process of its
// own running its register from a key script: this one the sales (Alt+G in
// " Sprzedaż "), the other the purchases (Alt+G in " Zakupy ").  Every entry
// number is given once, and every document keeps the number, identifier and
// date of its own entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "tests/modules/vat/purchase_fixture.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salespostingtest;
using stationtest::WaitForFile;
using uitest::Key;
using uitest::Snap;

constexpr int kAltG = 0x2200;
constexpr int kDocumentsPerStation = 12;

// The batch of a register whose first document is `up` rows above the one
// it opens on, " Księguj " `right` items to the right: the question
// answered, a space for each document the run visits (it reads a key
// pressed before each), its window's last key, the register left.
void BatchScript(int up, int right, int documents) {
  for (int i = 0; i < up; ++i) Key(kKeyUp);
  for (int i = 0; i < right; ++i) Key(kKeyRight);
  Key(kAltG);
  Key('t');
  for (int i = 0; i < documents; ++i) Key(' ');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
}

std::vector<std::string> Split(const std::string& row) {
  std::vector<std::string> parts;
  std::stringstream in(row);
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  return parts;
}

class PurchaseStation : public purchasetest::PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    RegisterOptions.option15 = 1;
    RegisterOptions.option79 = 1;
    RegisterOptions.useAccounts = 'N';
  }
};

TEST_F(PurchaseStation, DISABLED_PostsItsPurchases) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  for (int i = 1; i <= kDocumentsPerStation; ++i) {
    purchasetest::Document d;
    d.number = "FV/" + std::to_string(i);
    d.net = 100 * i;
    d.vat = 23 * i;
    d.gross = 123 * i;
    long rec = AddDocument(d);
    PdSetText(kPdOP1, "zakup");
    PdSetText(kPdOP2, "towarow");
    ASSERT_EQ(d4write(PurchaseTable(), static_cast<int32_t>(rec)), 0);
    AddPosition(rec, d.kind, {100.0 * i, 23.0 * i, 123.0 * i});
  }
  ASSERT_EQ(d4flush(PurchaseTable()), 0);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/go"));
  BatchScript(kDocumentsPerStation - 1, 1, kDocumentsPerStation);
  RunRegister();
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

class SalesAndPurchasesTest : public SalesPostingScreen {};

TEST_F(SalesAndPurchasesTest, TwoStationsPostIntoOneLedgerAtOnce) {
  const std::string top = Top();
  WorkIn(top);
  for (int i = 1; i <= kDocumentsPerStation; ++i) {
    Doc d;
    d.number = i;
    AddSale(d, {{10.0 * i, 1}});
  }
  // The year's ledger and its month totals, as a firm keeping its books
  // has them before the stations post.
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  ASSERT_EQ(OpenLedgerTotalsTable(2025), 0);
  d4close_all(s);
  OpenTables(1);
  ASSERT_EQ(stationtest::StartOtherStation(top, "PurchaseStation.DISABLED_PostsItsPurchases"), 0);
  ASSERT_TRUE(WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
  std::ofstream(top + "/go") << "1";
  BatchScript(kDocumentsPerStation - 1, 3, kDocumentsPerStation);
  RunRegister();
  ASSERT_TRUE(WaitForFile(top + "/B.done", 120)) << stationtest::OtherOutput(top);

  // The entries: numbers 1..2n once each, identifiers once each.
  std::map<std::string, std::vector<std::string>> entryOf;  // "ZRK|NUM" -> LPO, REC, DAT
  std::set<int> numbers, records;
  std::vector<std::string> entries = Rows(LedgerFile(), "LPO,REC,DAT,ZRK,NUM");
  ASSERT_EQ(entries.size(), 2u * kDocumentsPerStation) << Screens() << stationtest::OtherOutput(top);
  for (const std::string& row : entries) {
    std::vector<std::string> p = Split(row);
    ASSERT_EQ(p.size(), 5u) << row;
    numbers.insert(std::atoi(p[0].c_str()));
    records.insert(std::atoi(p[1].c_str()));
    entryOf[p[3] + "|" + p[4]] = {p[0], p[1], p[2]};
  }
  EXPECT_EQ(numbers.size(), entries.size()) << "an entry number given twice";
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * kDocumentsPerStation);
  EXPECT_EQ(records.size(), entries.size()) << "an entry identifier given twice";

  // Every document names its own entry.
  auto check = [&](const std::string& file, const std::string& source) {
    std::vector<std::string> docs = Rows(file, "NRV,LPO,REK,DZA");
    ASSERT_EQ(docs.size(), static_cast<std::size_t>(kDocumentsPerStation)) << file;
    for (const std::string& row : docs) {
      std::vector<std::string> p = Split(row);
      ASSERT_EQ(p.size(), 4u) << row;
      auto found = entryOf.find(source + "|" + p[0]);
      ASSERT_NE(found, entryOf.end()) << file << " " << row;
      EXPECT_EQ(p[1], found->second[0]) << row;
      EXPECT_EQ(p[2], found->second[1]) << row;
      EXPECT_EQ(p[3], found->second[2]) << row;
    }
  };
  check(DocsFile(), "1");
  check(data + "/Q5ZAKU25.DBF", "2");
}

}  // namespace
