// Automatic standard numbers of new sales documents when two stations add
// invoices to one firm at once, each station a process of its own running
// the register from a key script: the number is taken again under the
// locks of the save, so the forty invoices get the numbers 1 to 40 once
// each, and their record numbers follow each other without repeats.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesregtest;
using uitest::Key;

constexpr int kInvoicesPerStation = 20;

class SalesStations : public SalesRegisterScreen {
 public:
  // `count` invoices added one after another, each saved as it opens.
  static void AddInvoicesScript() {
    Key(kKeyIns);
    Key(kKeyEnter);    // 1. FAKTURA
    for (int i = 0; i < kInvoicesPerStation; ++i) {
      Key(kKeyEnter);  // 1. KRAJOWA
      Key(kKeyF2);     // saved
    }
    Key(kKeyEsc);      // the delivery pick of the next one
    Key(kKeyEsc);      // the register
  }

 protected:
  void StartStation(const std::string& test) {
    ASSERT_EQ(stationtest::StartOtherStation(Top(), "SalesStations." + test), 0);
  }
};

TEST_F(SalesStations, DISABLED_InvoicesStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/go"));
  AddInvoicesScript();
  RunRegister();
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(SalesStations, TwoStationsAddingAtOnceGetEachNumberOnce) {
  const std::string top = Top();
  WorkIn(top);
  StartStation("DISABLED_InvoicesStation");
  ASSERT_TRUE(WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
  std::ofstream(top + "/go") << "1";
  AddInvoicesScript();
  RunRegister();
  ASSERT_TRUE(WaitForFile(top + "/B.done", 120)) << stationtest::OtherOutput(top);
  d4close_all(s);
  std::vector<std::string> rows = DbfRows(DocsFile(), "NRV,REC,TYV");
  ASSERT_EQ(rows.size(), 2u * kInvoicesPerStation) << stationtest::OtherOutput(top);
  std::set<int> numbers, recs;
  for (const std::string& row : rows) {
    numbers.insert(std::atoi(row.c_str()));
    recs.insert(std::atoi(row.c_str() + row.find('|') + 1));
    EXPECT_EQ(row.substr(row.rfind('|') + 1), "1") << row;
  }
  EXPECT_EQ(numbers.size(), rows.size()) << "a number given twice";
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * kInvoicesPerStation);
  EXPECT_EQ(recs.size(), rows.size()) << "a record number given twice";
}

}  // namespace
