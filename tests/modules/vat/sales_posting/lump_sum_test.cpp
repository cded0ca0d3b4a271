// " Księguj " into the lump-sum register of 2025: rental sales posted out of
// month order split the year's rent between its two rates in month-and-
// number order, also after a re-post, and every month whose split changed
// is marked for its totals to be counted again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace {

using namespace salespostingtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

constexpr int kRentRate = 4;  // RYT of rent from 2022
constexpr double kLimit = 100000;

class SalesLumpSumTest : public SalesPostingScreen {
 protected:
  void SetUp() override {
    SalesPostingScreen::SetUp();
    LumpSum();
    TaxOptions.rentHigherRateThreshold = kLimit;
  }
  // A rental sale of that month (sold and issued on the 10th) posted with
  // " Księguj "; `up` rows above the last document of the list.
  void PostRent(int number, int month, double rent, int up) {
    Doc d;
    d.number = number;
    char date[9];
    std::snprintf(date, sizeof date, "2025%02d10", month);
    d.daw = d.das = d.dav = date;
    AddSale(d, {{rent, 1, kRentRate, 0}});
    for (int i = 0; i < up; ++i) Key(kKeyUp);
    Key('g');
    Key(kKeyF2);
    Key('t');
    Key(kKeyEsc);
    RunRegister();
  }
  // Every month's totals taken as counted.
  void MarkAllCounted() {
    d4close_all(s);
    ASSERT_EQ(OpenRevenueTotalsTable(2025), 0);
    DbfTable* t = RevenueTotalsBinding.table;
    for (int32_t rec = 1; rec <= d4reccount(t); ++rec) {
      ASSERT_EQ(d4go(t, rec), 0);
      f4assign(BoundField(&RevenueTotalsBinding, "STA"), " ");
      ASSERT_EQ(d4write(t, rec), 0);
    }
    d4close_all(s);
    OpenTables(1);
  }

  // The split the register should hold, counted here from its own rows:
  // the entries in month and number order, the rent at the lower rate until
  // the year's rent passes the limit.  "month|number|low|high" per entry.
  std::vector<std::string> SplitCountedHere() {
    struct Entry {
      int month, lpo;
      double rent;
    };
    std::vector<Entry> entries;
    for (const std::string& row : Rows(RevenueFile(), "DPR,LPO,NAO")) {
      std::stringstream in(row);
      std::string date, lpo, rent;
      std::getline(in, date, '|');
      std::getline(in, lpo, '|');
      std::getline(in, rent, '|');
      entries.push_back({std::atoi(date.substr(5, 2).c_str()), std::atoi(lpo.c_str()), std::atof(rent.c_str())});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.month != b.month ? a.month < b.month : a.lpo < b.lpo; });
    std::vector<std::string> split;
    double sum = 0;
    for (const Entry& e : entries) {
      double before = sum;
      sum += e.rent;
      double high = sum <= kLimit ? 0 : std::min(e.rent, sum - std::max(before, kLimit));
      char text[80];
      std::snprintf(text, sizeof text, "%d|%d|%.2f|%.2f", e.month, e.lpo, e.rent - high, high);
      split.push_back(text);
    }
    return split;
  }
  // The split as the register holds it, in the same form and order.
  std::vector<std::string> SplitInRegister() {
    std::vector<std::string> split;
    for (const std::string& row : Rows(RevenueFile(), "DPR,LPO,NAJ,NAW")) {
      std::stringstream in(row);
      std::string date, lpo, low, high;
      std::getline(in, date, '|');
      std::getline(in, lpo, '|');
      std::getline(in, low, '|');
      std::getline(in, high, '|');
      char text[80];
      std::snprintf(text, sizeof text, "%d|%d|%.2f|%.2f", std::atoi(date.substr(5, 2).c_str()), std::atoi(lpo.c_str()),
                    std::atof(low.c_str()), std::atof(high.c_str()));
      split.push_back(text);
    }
    std::sort(split.begin(), split.end(), [](const std::string& a, const std::string& b) {
      int ma = std::atoi(a.c_str()), mb = std::atoi(b.c_str());
      return ma != mb ? ma < mb : std::atoi(a.c_str() + a.find('|') + 1) < std::atoi(b.c_str() + b.find('|') + 1);
    });
    return split;
  }
};

// 60,000.00 in January, 50,000.00 in March, then 20,000.00 in February:
// 60,000/0, 20,000/0 and 20,000/30,000 in month order, whatever the order
// of posting or of the register's records; the February posting changes
// March too, and both are marked; a re-post of March keeps the split.
TEST_F(SalesLumpSumTest, RentSplitsInMonthAndNumberOrder) {
  PostRent(1, 1, 60000, 0);
  PostRent(2, 3, 50000, 0);
  ASSERT_EQ(Rows(RevenueFile(), "LPO").size(), 2u) << Screens();
  MarkAllCounted();
  PostRent(3, 2, 20000, 1);  // the list ends on March's document
  const std::vector<std::string> expected = {"1|1|60000.00|0.00", "2|3|20000.00|0.00", "3|2|20000.00|30000.00"};
  ASSERT_EQ(SplitCountedHere(), expected) << "the script's own count";
  EXPECT_EQ(SplitInRegister(), expected) << Screens();
  std::vector<std::string> stale = Rows(RevenueTotalsFile(), "STA");
  ASSERT_GE(stale.size(), 3u);
  EXPECT_NE(stale[0], "A") << "January's split is as it was";
  EXPECT_EQ(stale[1], "A") << "February got its entry";
  EXPECT_EQ(stale[2], "A") << "March's split changed";

  // March's document posted again into its entry: the split stays in month
  // order (not in the order of the register's records).
  MarkAllCounted();
  Snapshots().clear();
  Key('g');  // the list opens on March's document, the last of its order
  Snap();
  Key(kKeyEnter);  // the old and the new entry seen
  Key('t');        // "Czy zaksięgować ponownie ?"
  Key(kKeyF2);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  EXPECT_EQ(Rows(RevenueFile(), "LPO").size(), 3u);
  EXPECT_EQ(SplitInRegister(), expected) << Screens();
  EXPECT_EQ(SplitCountedHere(), expected);
}

}  // namespace
