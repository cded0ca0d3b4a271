// The ledger's month totals: stale marks, the recompute over a view with or
// without a filter set, and record 13, judged against an independent sum of
// the ledger file (python3-dbfread).
#include "common/ledger/ledger_totals.h"

#include <gtest/gtest.h>

#include <string>

#include "env/dbf/dbf.h"
#include "env/screen/browse/filters.h"
#include "tests/common/ledger_fixture.h"

namespace QUIL_FILE_SCOPE {

using ledgertest::Entry;

class LedgerTotalsTest : public ledgertest::LedgerTest {
 protected:
  // The dbfread check of the files: "" when every sum agrees.
  std::string Check(const std::string& months = "") {
    d4flush(LedgerBinding.table);
    d4flush(LedgerTotalsBinding.table);
    std::string out;
    std::string cmd = std::string("/usr/bin/python3 ") + QUIL_SOURCE_DIR + "/tests/common/ledger/ledger_totals_check.py '" + LedgerFile() +
                      "' '" + TotalsFile() + "'" + (months.empty() ? "" : " " + months) + " 2>&1";
    EXPECT_EQ(quiltest::Run(cmd, &out), 0) << "python3-dbfread is needed (scripts/setup installs it): " << out;
    EXPECT_NE(out.find("checked"), std::string::npos) << out;
    return out.substr(0, out.find("checked"));
  }
  LedgerMonthTotals Month(int m) {
    LedgerMonthTotals t{};
    EXPECT_EQ(ReadLedgerMonthTotals(m, &t), 0);
    return t;
  }
  // Writes a month record's sales sum and marks as they are stored.
  void Store(int m, double wyr, char sta, char fil) {
    DbfTable* t = LedgerTotalsBinding.table;
    ASSERT_EQ(d4go(t, m), 0);
    f4assign_double(BoundField(&LedgerTotalsBinding, "WYR"), wyr);
    f4assign_char(BoundField(&LedgerTotalsBinding, "STA"), sta);
    f4assign_char(BoundField(&LedgerTotalsBinding, "FIL"), fil);
    ASSERT_EQ(d4write(t, m), 0);
  }
  int Whole(const FilterDefinition* filters) {
    TableScan view{};
    x4init(&view, LedgerBinding.table, nullptr, 0);
    return RecomputeLedgerMonthTotals(&view, filters);
  }
  void AddYear() {
    Add({.date = "20250105", .num = "FV 1", .psp = 1000.10, .pop = 20.05, .zak = 300.33, .re2 = 5});
    Add({.date = "20250131", .num = "FV 2", .psp = 99999.99, .wyn = 1234.56, .inn = 0.01});
    Add({.date = "20250201", .num = "R 7", .zak = 10, .ubo = 2.5, .inn = 7.77, .anu = "K"});
    Add({.date = "20250315", .num = "anulowana", .psp = 5000, .zak = 400, .anu = "A"});
    Add({.date = "20250601", .num = "FV 3", .psp = 12.34, .inn = 56.78});
    Add({.date = "20251231", .num = "FV 4", .pop = 0.99, .ubo = 1.01, .wyn = 3000});
    Add({.date = "20250110", .num = "late", .psp = 1, .inn = 2});  // appended out of date order
  }
};

TEST_F(LedgerTotalsTest, RecomputeEqualsAnIndependentSumOfTheLedger) {
  OpenLedger();
  AddYear();
  ASSERT_EQ(Whole(nullptr), 0);
  EXPECT_EQ(Check(), "");
  // March holds only a cancelled entry: all zero; a cost correction counts.
  LedgerMonthTotals march = Month(3);
  EXPECT_EQ(march.raz, 0);
  EXPECT_EQ(march.rak, 0);
  EXPECT_DOUBLE_EQ(Month(2).rak, 20.27);
  for (int m = 1; m <= 12; ++m) {
    LedgerMonthTotals t = Month(m);
    EXPECT_EQ(t.sta, ' ') << m;
    EXPECT_EQ(t.fil, 'N') << m;
    EXPECT_EQ(t.rek, 0) << m;  // never written
  }
  LedgerMonthTotals y = Month(13);
  EXPECT_DOUBLE_EQ(y.wyr, 1000.10 + 99999.99 + 12.34 + 1);
  EXPECT_DOUBLE_EQ(y.rad, y.raz - y.rak);
  EXPECT_DOUBLE_EQ(y.brk, 5);
}

TEST_F(LedgerTotalsTest, StaleMonthsAreSummedAgainAndCurrentOnesKept) {
  OpenLedger();
  AddYear();
  FilterDefinition noFilter{};
  noFilter.off = 1;
  ASSERT_EQ(Whole(&noFilter), 0);  // a new table: every month stale
  EXPECT_EQ(Check(), "");

  // An added entry marks its month stale; a month that is current and was
  // summed over the whole ledger keeps its stored sums.
  Add({.date = "20250602", .num = "FV 5", .psp = 100});
  ASSERT_EQ(MarkLedgerMonthStale(6), 0);
  EXPECT_EQ(Month(6).sta, 'A');
  Store(4, 777, ' ', 'N');
  ASSERT_EQ(Whole(&noFilter), 0);
  EXPECT_EQ(Month(6).sta, ' ');
  EXPECT_DOUBLE_EQ(Month(6).wyr, 112.34);
  EXPECT_DOUBLE_EQ(Month(4).wyr, 777);                     // kept
  EXPECT_EQ(Check("1,2,3,5,6,7,8,9,10,11,12"), "");          // the rest, and record 13 from all twelve
  EXPECT_DOUBLE_EQ(Month(13).wyr, 1000.10 + 99999.99 + 112.34 + 1 + 777);

  // A month last summed under a filter, and any month without a filter
  // set (the tax module), is summed again.
  Store(5, 555, ' ', 'T');
  ASSERT_EQ(Whole(&noFilter), 0);
  EXPECT_EQ(Month(5).wyr, 0);
  EXPECT_EQ(Month(5).fil, 'N');
  ASSERT_EQ(Whole(nullptr), 0);
  EXPECT_EQ(Check(), "");
}

// Accepts the entries from 1 February on ("od dnia").
int FromFebruary(intptr_t) {
  const char* d = f4ptr(BoundField(&LedgerBinding, "DAT"));
  return std::string(d, 8) >= "20250201" ? kDbfFilterKeep : kDbfFilterSkip;
}

TEST_F(LedgerTotalsTest, AFilteredViewMarksEveryMonthAndTheNextWholeRecomputeClearsIt) {
  OpenLedger();
  AddYear();
  FilterDefinition active{};
  active.off = 0;
  TableScan view{};
  x4init(&view, LedgerBinding.table, FromFebruary, 0);
  ASSERT_EQ(RecomputeLedgerMonthTotals(&view, &active), 0);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(Month(m).fil, 'T') << m;
  EXPECT_EQ(Month(1).raz, 0);
  EXPECT_DOUBLE_EQ(Month(13).raz, 12.34 + 0.99);
  EXPECT_EQ(Check("2,3,4,5,6,7,8,9,10,11,12"), "");

  FilterDefinition off{};
  off.off = 1;
  ASSERT_EQ(Whole(&off), 0);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(Month(m).fil, 'N') << m;
  EXPECT_EQ(Check(), "");
}

TEST_F(LedgerTotalsTest, StaleMarksOutsideTheYearChangeNothing) {
  OpenLedger();
  ASSERT_EQ(Whole(nullptr), 0);
  std::string before = quiltest::ReadFile(TotalsFile());
  EXPECT_EQ(MarkLedgerMonthStale(0), 0);
  EXPECT_EQ(MarkLedgerMonthStale(13), 0);
  d4flush(LedgerTotalsBinding.table);
  EXPECT_EQ(quiltest::ReadFile(TotalsFile()), before);
  // An empty ledger sums to zeros everywhere.
  for (int m = 1; m <= 13; ++m) EXPECT_EQ(Month(m).raz, 0) << m;
  EXPECT_EQ(Check(), "");
}

TEST_F(LedgerTotalsTest, TheReadersRecomputeTheWholeLedgerWhenNoBrowseRegisteredAView) {
  OpenLedger();
  AddYear();
  SetLedgerReadersView(nullptr, nullptr);
  ASSERT_EQ(RecomputeLedgerTotalsForReaders(), 0);
  EXPECT_EQ(Check(), "");
  char status[256];
  LedgerReadersFilterStatus(status);
  EXPECT_STREQ(status, "");
  // Without the totals table the recompute fails instead of reading nothing.
  d4close(LedgerTotalsBinding.table);
  EXPECT_EQ(RecomputeLedgerTotalsForReaders(), -1);
  EXPECT_EQ(MarkLedgerMonthStale(3), -1);
}

}  // namespace
