// The statistics of the ledger browse: the monthly totals of a filtered
// view, the account summary with its groups, the totals by account from
// the entries or from their register positions, and the chart's choice.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/ledger/ledger_totals.h"
#include "common/tables/private_tables.h"
#include "env/dbf/dbf_scan.h"
#include "env/text/cp_literal.h"
#include "main/ledger/account_list.h"
#include "main/ledger/prints/account_totals.h"
#include "main/ledger/prints/ledger_statistics.h"
#include "tests/main/ledger_corrections_fixture.h"

namespace QUIL_FILE_SCOPE {

using ledgercorrections::LedgerBooksTest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

// The field `i` of a row read as "a|b|c".
std::string Split(const std::string& row, int i) {
  std::size_t start = 0;
  for (int k = 0; k < i; ++k) start = row.find('|', start) + 1;
  return row.substr(start, row.find('|', start) - start);
}

class LedgerStatisticsTest : public LedgerBooksTest {
 protected:
  void Accounts() {
    AddAccount("100-0001", "Konto A", 1);
    AddAccount("100-0002", "Konto B", 2);
    AddAccount("200-0001", "Konto C", 3);
    Entry({{"LPO", "1"}, {"DAT", "20250105"}, {"NUM", "FV 1"}, {"PSP", "100"}, {"KON", "1"}});
    Entry({{"LPO", "2"}, {"DAT", "20250106"}, {"NUM", "FV 2"}, {"POP", "50"}, {"ZAK", "20"}, {"KON", "2"}});
    Entry({{"LPO", "3"}, {"DAT", "20250107"}, {"NUM", "R 3"}, {"INN", "30"}, {"KON", "3"}});
    Entry({{"LPO", "4"}, {"DAT", "20250108"}, {"NUM", "R 4"}, {"INN", "999"}, {"KON", "3"}, {"ANU", "A"}});
  }
  // The summary of a grouping over the whole ledger, as its work table holds it.
  std::vector<std::string> Summary(int grouping, int split) {
    EXPECT_EQ(OpenAccountsTable(0), 0);
    EXPECT_EQ(OpenLedgerTable(2025, 0), 0);
    TableScan whole{};
    x4init(&whole, LedgerTable(), nullptr, 0);
    EXPECT_EQ(AccumulateLedgerByAccount(split, &whole), 0);
    char name[kPrivateTableNameSize] = "";
    EXPECT_EQ(BuildAccountSummary(grouping, name), 0);
    auto rows = Read(File(name), "NUM,NAZ,PRZ,KOS,WYD");
    DropAccountSummary(name);
    d4close_all(s);
    return rows;
  }
};

TEST_F(LedgerStatisticsTest, AccountSummaryGivesGroupRowsInOrderOrOnlyAccountsAndTotal) {
  Accounts();
  const std::string stars(34, '*');
  EXPECT_EQ(Summary(kAccountsBothGroups, 0), (std::vector<std::string>{
                                                 "100-0001|Konto A|100.0|0.0|0.0",
                                                 "100-0002|Konto B|50.0|20.0|0.0",
                                                 "100*****|" + stars + "|150.0|20.0|0.0",
                                                 "1*******|" + stars + "|150.0|20.0|0.0",
                                                 "200-0001|Konto C|0.0|0.0|30.0",
                                                 "200*****|" + stars + "|0.0|0.0|30.0",
                                                 "2*******|" + stars + "|0.0|0.0|30.0",
                                                 "********|" + stars + "|150.0|20.0|30.0",
                                             }));
  EXPECT_EQ(Summary(kAccountsNoGroups, 0), (std::vector<std::string>{
                                               "100-0001|Konto A|100.0|0.0|0.0",
                                               "100-0002|Konto B|50.0|20.0|0.0",
                                               "200-0001|Konto C|0.0|0.0|30.0",
                                               "********|" + stars + "|150.0|20.0|30.0",
                                           }));
}

TEST_F(LedgerStatisticsTest, AccountSummaryRunsFromTheStatisticsMenu) {
  Accounts();
  // " Statystyka ", " Konta ": the filter window left as it is, grouping 4,
  // the registers ignored; a look at the summary.
  Key('t');
  Key('o');
  Key(kKeyEsc);
  Key('4');
  Box('T');  // "Czy ignorować konta z ewidencji?"
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_FALSE(uitest::Snapshots().empty()) << AllShots();
  const std::string& shot = uitest::Snapshots().back();
  EXPECT_TRUE(maintest::Shows(shot, "Zestawienie stanu kont 2025")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "100*****")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "Konto C")) << shot;
  EXPECT_TRUE(Said("Czy ignorować konta z ewidencji?")) << AllShots();
}

TEST_F(LedgerStatisticsTest, PurchasePositionsSplitByTheirSlotsAndWithoutAccountsNothingIsSummed) {
  AddAccount("400-0001", "Koszty", 3);
  AddAccount("700-0001", "Inne", 4);
  // A purchase entry whose document has a position of kind 1 in slot 7
  // (75 %), deduction code 1, net 81.30: 60.98 of expenses; the entry's own
  // account gets nothing when the registers are not ignored.
  Entry({{"LPO", "1"}, {"DAT", "20250105"}, {"NUM", "FZ 1"}, {"ZRK", "2"}, {"INN", "100"}, {"KON", "4"}, {"REC", "5"}});
  Purchase({{"REC", "9"}, {"REK", "5"}, {"TRK", "1"}, {"DZA", "20250105"}});
  PurchaseItem({{"REK", "9"}, {"TYV", "1"}, {"TYW", "7"}, {"CZO", "1"}, {"TYS", "1"}, {"WAN", "81.30"},
                {"WAV", "18.70"}, {"WAB", "100"}, {"KON", "3"}});
  // A sale that is not posted in the entry's year counts nothing.
  Entry({{"LPO", "2"}, {"DAT", "20250106"}, {"NUM", "FV 2"}, {"ZRK", "1"}, {"PSP", "200"}, {"KON", "4"}, {"REC", "6"}});
  Sale({{"REC", "4"}, {"REK", "6"}, {"TRK", "1"}, {"DZA", "20240106"}});
  SalesItem({{"REK", "4"}, {"TYV", "1"}, {"TYP", "1"}, {"VAT", "1"}, {"WNE", "200"}, {"KON", "4"}});
  const std::string stars(34, '*');
  EXPECT_EQ(Summary(kAccountsNoGroups, 1),
            (std::vector<std::string>{"400-0001|Koszty|0.0|0.0|60.98", "700-0001|Inne|0.0|0.0|0.0",
                                      "********|" + stars + "|0.0|0.0|60.98"}));
  // With the registers ignored each entry counts whole for its own account.
  EXPECT_EQ(Summary(kAccountsNoGroups, 0)[1], "700-0001|Inne|200.0|0.0|100.0");

  // No accounts at all: the summation refuses.
  d4close_all(s);
  std::remove(File("Q5KONT.DBF").c_str());
  std::remove(File("Q5KONT.MDX").c_str());
  ASSERT_EQ(OpenAccountsTable(0), 0);
  ASSERT_EQ(OpenLedgerTable(2025, 0), 0);
  Box();
  EXPECT_EQ(AccumulateLedgerByAccount(0), -1);
  EXPECT_TRUE(Said("Brak zdefiniowanych kont!")) << AllShots();
}

TEST_F(LedgerStatisticsTest, RevenueStatisticsOfAFilteredViewEqualTheEntriesOfThePeriod) {
  Entry({{"LPO", "1"}, {"DAT", "20250115"}, {"NUM", "FV 1"}, {"PSP", "100"}});
  Entry({{"LPO", "2"}, {"DAT", "20250203"}, {"NUM", "FV 2"}, {"PSP", "250.50"}, {"ZAK", "10"}});
  Entry({{"LPO", "3"}, {"DAT", "20250214"}, {"NUM", "FV 3"}, {"POP", "40"}});
  Entry({{"LPO", "4"}, {"DAT", "20250220"}, {"NUM", "FV 4"}, {"PSP", "77"}, {"ANU", "A"}});
  Entry({{"LPO", "5"}, {"DAT", "20250310"}, {"NUM", "FV 5"}, {"PSP", "300"}});
  // " Statystyka ", " Przychody ": the filter window with 1 to 28 February.
  Key('t');
  Key('p');
  Key(kKeyEnter);
  Type("010225");
  Key(kKeyEnter);
  Key(kKeyDown);
  Key(kKeyEnter);
  Type("280225");
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap(50);
  Key(kKeyEsc);
  Box('T');  // the filters switched off
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_FALSE(uitest::Snapshots().empty()) << AllShots();
  const std::string& shot = uitest::Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(shot, "Roczna struktura przychodu. Dla roku -  2025")) << shot;
  EXPECT_TRUE(maintest::Shows(shot, "290.50")) << shot;
  EXPECT_FALSE(maintest::Shows(shot, "300.00")) << shot;
  // The months' sums and marks against an independent reading of the
  // ledger file.
  const std::string script = dir->file("months.py");
  quiltest::WriteFile(script,
                      "import sys, dbfread\n"
                      "from collections import defaultdict\n"
                      "rev = defaultdict(float); cost = defaultdict(float)\n"
                      "for r in dbfread.DBF(sys.argv[1]):\n"
                      "    d = r['DAT']\n"
                      "    if r['ANU'] == 'A' or not (d.month == 2 and 1 <= d.day <= 28): continue\n"
                      "    rev[d.month] += (r['PSP'] or 0) + (r['POP'] or 0)\n"
                      "    cost[d.month] += (r['ZAK'] or 0) + (r['UBO'] or 0) + (r['WYN'] or 0) + (r['INN'] or 0)\n"
                      "for m in range(1, 13): print('%d|T|%.2f|%.2f' % (m, rev[m], cost[m]))\n");
  std::string expected;
  ASSERT_EQ(quiltest::Run("/usr/bin/python3 " + script + " " + LedgerFile(), &expected), 0) << expected;
  std::string actual;
  auto totals = Read(File("Q5STAK25.DBF"), "MIE,FIL,RAZ,RAK");
  for (int m = 0; m < 12; ++m) {
    std::string row = totals[static_cast<std::size_t>(m)];
    std::string mie = row.substr(0, row.find('|'));
    char line[96];
    double raz = std::stod(Split(row, 2)), rak = std::stod(Split(row, 3));
    std::snprintf(line, sizeof line, "%d|%s|%.2f|%.2f\n", std::stoi(mie), Split(row, 1).c_str(), raz, rak);
    actual += line;
  }
  EXPECT_EQ(actual, expected);
}

TEST_F(LedgerStatisticsTest, ExpensesHaveAResearchColumnFrom2016Only) {
  for (int year : {2015, 2025}) {
    SCOPED_TRACE(year);
    d4close_all(s);
    year_ = year;
    env->workingYear = year;
    MainOptions.workingYear = year;
    Entry({{"LPO", "1"}, {"DAT", std::to_string(year) + "0115"}, {"NUM", "R 1"}, {"WYN", "100"}});
    const std::string shot = ShotAfter({'t', 'w', kKeyEsc});  // the filter window left as it is
    EXPECT_TRUE(maintest::Shows(shot, "Roczna struktura wydatków")) << shot;
    EXPECT_TRUE(maintest::Shows(shot, "wynagrodzenia")) << shot;
    EXPECT_EQ(maintest::Shows(shot, "B+R"), year > 2015) << shot;
  }
}

TEST_F(LedgerStatisticsTest, AFifthChartSeriesIsRefused) {
  Entry({{"LPO", "1"}, {"DAT", "20250115"}, {"NUM", "FV 1"}, {"PSP", "100"}});
  Key('t');
  Key('s');
  Key(kKeyEsc);  // the filter window
  for (char c : std::string("12345")) Key(c);
  Box();
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  EXPECT_TRUE(Said("Można wybrać tylko 4 dane do wykresów.")) << AllShots();
  EXPECT_EQ(MarkedChartSeries(), 4);
  // The marks stay for the next chart; the four are taken off again.
  for (char c : std::string("1234")) Key(c);
  Key(kKeyEsc);
  EXPECT_EQ(ChooseChartSeries(), 0);
  platform::HeadlessClearScript();
  EXPECT_EQ(MarkedChartSeries(), 0);
}

}  // namespace
