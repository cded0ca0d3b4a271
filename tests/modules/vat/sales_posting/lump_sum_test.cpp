// " Księguj " into the lump-sum register of 2025: rental sales posted out of
// month order split the year's rent between its two rates in month-and-
// number order, also after a re-post, and every month whose split changed
// is marked for its totals to be counted again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/print/page_file.h"
#include "common/posting/posting_engine.h"
#include "modules/vat/salesops/lump_sum_order.h"
#include "tests/modules/vat/posting/poster_test_support.h"
#include "tests/modules/vat/sales_posting/sales_posting_fixture.h"

namespace QUIL_FILE_SCOPE {

using postertest::AcceptRepost;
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
  AcceptRepost();
  RunRegister();
  EXPECT_TRUE(Said("POWTÓRNE KSIĘGOWANIE")) << Screens();
  EXPECT_EQ(Rows(RevenueFile(), "LPO").size(), 3u);
  EXPECT_EQ(SplitInRegister(), expected) << Screens();
  EXPECT_EQ(SplitCountedHere(), expected);
}

// Alt+G over rental sales of January, February and April after March's was
// posted alone: the batch leaves every entry split in month-and-number
// order as a split after each document would (March's 50,000.00 now
// 30,000.00 over the limit, April's wholly at the higher rate), and every
// month the batch wrote or whose split changed is marked, May not.
TEST_F(SalesLumpSumTest, ABatchPostingLeavesEveryEntrySplit) {
  PostRent(1, 3, 50000, 0);
  ASSERT_EQ(Rows(RevenueFile(), "LPO").size(), 1u) << Screens();
  MarkAllCounted();
  struct Sale {
    int number, month;
    double rent;
  };
  for (const Sale& sale : {Sale{2, 1, 60000}, Sale{3, 2, 20000}, Sale{4, 4, 10000}}) {
    Doc d;
    d.number = sale.number;
    char date[9];
    std::snprintf(date, sizeof date, "2025%02d10", sale.month);
    d.daw = d.das = d.dav = date;
    AddSale(d, {{sale.rent, 1, kRentRate, 0}});
  }
  // The list (by issue date) opens on April's document; January's is three
  // rows up.  " Księguj " is the fourth item of the menu.
  for (int i = 0; i < 3; ++i) Key(kKeyUp);
  for (int i = 0; i < 3; ++i) Key(kKeyRight);
  Key(0x2200);  // Alt+G
  Key('t');
  Snap(20);           // the run's lines
  Key(kKeyEnter);     // the window's last key
  Key(kKeyEsc, 20);   // the register
  ASSERT_EQ(RunRegister(), 0);
  EXPECT_TRUE(Said("Data -10-01-2025 FV 2 Lp.-2")) << Screens();
  EXPECT_TRUE(Said("Data -10-04-2025 FV 4 Lp.-4")) << Screens();
  const std::vector<std::string> expected = {"1|2|60000.00|0.00", "2|3|20000.00|0.00", "3|1|20000.00|30000.00",
                                             "4|4|0.00|10000.00"};
  ASSERT_EQ(SplitCountedHere(), expected) << "the script's own count";
  EXPECT_EQ(SplitInRegister(), expected) << Screens();
  std::vector<std::string> stale = Rows(RevenueTotalsFile(), "STA");
  ASSERT_GE(stale.size(), 5u);
  for (int month = 1; month <= 4; ++month) EXPECT_EQ(stale[month - 1], "A") << "month " << month;
  EXPECT_NE(stale[4], "A") << "May has no entry";
}

// A batch that posts January's 60,000.00 and then meets a stored entry no
// document claims (March's 50,000.00, whose document lost its posting
// marks) re-posts it in "POWTÓRNE KSIĘGOWANIE" (the whole rent shown on both
// sides) and leaves 10,000.00 of March's rent over the limit.
TEST_F(SalesLumpSumTest, ABatchRepostingAStoredEntryLeavesItSplit) {
  PostRent(1, 3, 50000, 0);
  ASSERT_EQ(Rows(RevenueFile(), "LPO").size(), 1u) << Screens();
  d4close_all(s);
  OpenTables(1);
  ASSERT_EQ(d4go(SalesTable(), 1), 0);
  SdSetInt(kSdTRK, 0);
  SdSetInt(kSdLPO, 0);
  SdSetInt(kSdREK, 0);
  SdSetText(kSdDZA, "        ");
  ASSERT_EQ(d4write(SalesTable(), 1), 0);
  ASSERT_EQ(d4flush(SalesTable()), 0);
  Doc d;
  d.number = 2;
  d.daw = d.das = d.dav = "20250110";
  AddSale(d, {{60000, 1, kRentRate, 0}});
  Snapshots().clear();
  Key(kKeyUp);  // January's document, the first of the list
  for (int i = 0; i < 3; ++i) Key(kKeyRight);
  Key(0x2200);  // Alt+G
  Key('t');
  Snap(20);
  AcceptRepost();
  Snap(20);
  Key(kKeyEnter);
  Key(kKeyEsc, 20);
  ASSERT_EQ(RunRegister(), 0);
  EXPECT_TRUE(Said("8,5/12,5          50000.00               8,5/12,5          50000.00")) << Screens();
  const std::vector<std::string> expected = {"1|2|60000.00|0.00", "3|1|40000.00|10000.00"};
  ASSERT_EQ(SplitCountedHere(), expected) << "the script's own count";
  EXPECT_EQ(SplitInRegister(), expected) << Screens();
  EXPECT_EQ(Rows(RevenueFile(), "LPO").size(), 2u) << "March's entry written over, not added";
}

// The posting order of a lump-sum posting: the books' page with "RYCZAŁT",
// the taxpayer's name and address, the entry's number and date from the
// posting request, the buyer, number, texts and amount of the document;
// kept among the stored printouts under the entry.
TEST_F(SalesLumpSumTest, PostingOrderOfARegisterPosting) {
  // The printer fonts the page's print settings name, as the program's
  // folder holds them (built beside the test programs).
  const std::filesystem::path built =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
  for (const auto& e : std::filesystem::directory_iterator(built))
    if (e.path().extension() == ".fnt")
      std::filesystem::copy_file(e.path(), std::filesystem::path(Top()) / "prog" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  int goErrors = s->goErrors;
  s->goErrors = 0;
  OpenTaxpayerTable();
  s->goErrors = goErrors;
  ASSERT_NE(TaxpayerBinding.table, nullptr);
  ASSERT_EQ(d4append_start(TaxpayerBinding.table, 0), 0);
  d4blank(TaxpayerBinding.table);
  f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
  f4assign(BoundField(&TaxpayerBinding, "KOD"), "00-950");
  f4assign(BoundField(&TaxpayerBinding, "MIA"), "Warszawa");
  ASSERT_EQ(d4append(TaxpayerBinding.table), 0);
  ASSERT_EQ(d4flush(TaxpayerBinding.table), 0);
  d4close(TaxpayerBinding.table);
  TaxpayerBinding.table = nullptr;

  Doc d;
  d.number = 12;
  AddSale(d, {{100, 1}});
  SdSetText(kSdKOP, "30-001");
  SdSetText(kSdMIA, "Kraków"_cp);
  SdSetText(kSdULI, "Długa 5"_cp);
  PostingRequest request{};
  request.entryNumber = 7;
  request.entryRecord = 3;
  std::memcpy(request.postingDate, "20250310", 9);
  std::snprintf(request.note15, sizeof request.note15, "1 EUR = 4.3 PLN");
  std::snprintf(request.description1, sizeof request.description1, "sprzedaz");
  CurrentPostingRequest = &request;
  // The print settings (F2 a moment after the window opened), then a look
  // at the page editor: the printing's test for Esc does not see the later
  // keys.
  Key(kKeyF2, 50);
  Snap(50);
  Key(kKeyEsc);
  PrintLumpSumPostingOrderForFirm(1234.5);
  CurrentPostingRequest = nullptr;
  platform::HeadlessClearScript();
  EXPECT_EQ(TaxpayerBinding.table, nullptr) << "the taxpayer data closed again";
  ASSERT_TRUE(Said("POLECENIE KSIĘGOWANIA")) << Screens();

  PrintoutKey key{4, 1, 3, 0, 2025};
  PrintJob job{};
  ASSERT_EQ(PageFileOpenStored(&key, &job), 0);
  std::vector<char> text(130 * 26), bold(130 * 26);
  int width = 0, height = 0, feeds = 0, margin = 0;
  ASSERT_EQ(PageFileReadPage(1, text.data(), bold.data(), &width, &height, &feeds, &margin), 0);
  close_tmp_edit_file(nullptr, 1);
  ASSERT_EQ(width, 130);
  auto row = [&](int r) {
    std::string out;
    for (int i = 0; i < width; ++i) {
      char a = text[static_cast<std::size_t>(r * width + i)];
      char b = bold[static_cast<std::size_t>(r * width + i)];
      out += a && a != ' ' ? a : b ? b : ' ';
    }
    return out;
  };
  EXPECT_NE(row(0).find("Firma Testowa"), std::string::npos) << row(0);
  EXPECT_EQ(row(3).substr(116, 7), "RYCZAŁT"_cp) << row(3);
  EXPECT_NE(row(4).substr(119).find('7'), std::string::npos) << row(4);
  EXPECT_NE(row(7).find("Odbiorca"), std::string::npos) << row(7);
  EXPECT_NE(row(9).find("30-001 Kraków"_cp), std::string::npos) << row(9);
  EXPECT_NE(row(10).find("Długa 5"_cp), std::string::npos) << row(10);
  EXPECT_EQ(row(12).substr(24, 10), "10-03-2025") << row(12);
  EXPECT_EQ(row(17).substr(4, 2), "12") << row(17);
  EXPECT_EQ(row(17).substr(43, 24), "1 EUR = 4.3 PLN sprzedaz") << row(17);
  EXPECT_NE(row(17).substr(110).find("1234.50"), std::string::npos) << row(17);
}

}  // namespace
