// The revenue register's record layouts and rate columns, its month totals
// against sums dbfread computes from the file, the stale marks and the rent
// split by the yearly limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/ryczalt/rent_split.h"
#include "common/ryczalt/revenue_register.h"
#include "common/ryczalt/revenue_totals.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_lock.h"
#include "env/dbf/dbf_scan.h"
#include "env/screen/browse/filters.h"
#include "tests/main/ryczalt_fixture.h"

namespace QUIL_FILE_SCOPE {

using ryczalttest::Entry;
using ryczalttest::RevenueTest;

TEST_F(RevenueTest, TheRateLayoutFollowsTheWorkingYear) {
  struct Case {
    int year, layout, formCount, formFirst;
  } cases[] = {{2015, kRevenueUpTo2020, 7, kRevUsl}, {2020, kRevenueUpTo2020, 7, kRevUsl},
               {2021, kRevenue2021, 8, kRevHan},     {2022, kRevenueFrom2022, 9, kRevHan},
               {2025, kRevenueFrom2022, 9, kRevHan}};
  for (const Case& c : cases) {
    EXPECT_EQ(RevenueLayoutOfYear(c.year), c.layout) << c.year;
    EXPECT_EQ(RevenueLayoutFor(c.year).formCount, c.formCount) << c.year;
    EXPECT_EQ(RevenueLayoutFor(c.year).formFields[0], c.formFirst) << c.year;
  }
}

// A 2021 register is the old table: its 12.5 % and rent 8.5 % amounts
// live in RE2 and RE4 and count in RAZ; the fields of the new layout do
// not exist there.
TEST_F(RevenueTest, A2021RegisterKeepsItsRentRatesInTheReserveFields) {
  OpenRegister(2021);
  EXPECT_EQ(RevenueField(kRevNao), nullptr);
  EXPECT_EQ(RevenueField(kRevKom), nullptr);
  ASSERT_NE(RevenueField(kRevNaw), nullptr);
  Add({.dpr = "20210315", .num = "FV 1", .amounts = {{kRevUsl, 100}, {kRevNaw, 12.5}, {kRevNaj, 8.5}}});
  auto rows = Python("for r in dbfread.DBF(r'" + RegisterFile() +
                     "'):\n    print(r['DAD'], r['RE2'], r['RE4'], r['RAZ'])\n");
  ASSERT_GE(rows.size(), 1u);
  EXPECT_EQ(rows[0], "2021-03-15 12.5 8.5 121.0");
}

// From 2022 RAZ leaves out NAO, which its parts stand for.
TEST_F(RevenueTest, From2022TheTotalNeverIncludesTheRentAsEntered) {
  OpenRegister(2025);
  Add({.dpr = "20250110", .amounts = {{kRevHan, 10}, {kRevNao, 200}, {kRevKom, 5}}});
  EXPECT_DOUBLE_EQ(f4double(RevenueField(kRevRaz)), 215);  // HAN + NAJ (= NAO before a split) + KOM
  f4assign_double(RevenueField(kRevNaj), 150);
  f4assign_double(RevenueField(kRevNaw), 50);
  EXPECT_DOUBLE_EQ(RevenueEntryTotal(2025), 215);
}

// The split of a year's rent: (month, rent) entries in month order and the
// expected 12.5 % part of each, with the limit of 100,000.00.
struct SplitCase {
  const char* name;
  std::vector<std::pair<const char*, double>> rents;
  std::vector<double> high;
};

TEST_F(RevenueTest, RentUpToTheLimitStaysAtTheLowerRateAndEveryGroszAboveMovesUp) {
  const SplitCase cases[] = {
      {"exactly the limit", {{"20250110", 60000}, {"20250210", 40000}}, {0, 0}},
      {"one grosz above", {{"20250110", 60000}, {"20250210", 40000.01}}, {0, 0.01}},
      {"above within one entry", {{"20250110", 99000}, {"20250210", 3000}, {"20250310", 500}}, {0, 2000, 500}},
      {"a correction below again", {{"20250110", 101000}, {"20250210", -2000}, {"20250310", 500}}, {1000, 0, 0}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    CloseAll();
    std::remove(RegisterFile().c_str());
    std::remove((RegisterFile().substr(0, RegisterFile().size() - 3) + "MDX").c_str());
    OpenRegister(2025);
    for (auto [date, rent] : c.rents) Add({.dpr = date, .amounts = {{kRevNao, rent}, {kRevUsl, 1}}});
    ASSERT_GE(SplitRentByYearLimit(100000), 0);
    for (std::size_t i = 0; i < c.high.size(); ++i) {
      ASSERT_EQ(d4go(RevenueTable(), static_cast<int32_t>(i + 1)), 0);
      EXPECT_DOUBLE_EQ(f4double(RevenueField(kRevNaw)), c.high[i]) << i;
      EXPECT_NEAR(f4double(RevenueField(kRevNaj)), c.rents[i].second - c.high[i], 0.001) << i;
      EXPECT_NEAR(f4double(RevenueField(kRevRaz)), c.rents[i].second + 1, 0.001) << i;
    }
  }
}

// An early entry added later re-splits the entries after it, and every
// month whose entry was rewritten is marked stale, not only the month of
// the entry added.
TEST_F(RevenueTest, AnEarlyEntryAddedLaterResplitsAndMarksTheMonthOfEveryRewrittenEntry) {
  OpenRegister(2025);
  Add({.dpr = "20250310", .amounts = {{kRevNao, 70000}}});
  Add({.dpr = "20250610", .amounts = {{kRevNao, 30000}}});
  ASSERT_EQ(SplitRentByYearLimit(100000), 0);  // nothing to change yet
  ASSERT_EQ(LockAndRecomputeRevenueTotals(), 0);
  Add({.dpr = "20250110", .amounts = {{kRevNao, 5000}}});
  ASSERT_EQ(SplitRentByYearLimit(100000), 1);  // only the June entry changes
  RevenueMonthTotals t{};
  ASSERT_EQ(ReadRevenueMonthTotals(6, &t), 0);
  EXPECT_EQ(t.sta, 'A');
  ASSERT_EQ(ReadRevenueMonthTotals(3, &t), 0);
  EXPECT_EQ(t.sta, ' ');
  ASSERT_EQ(d4go(RevenueTable(), 2), 0);
  EXPECT_DOUBLE_EQ(f4double(RevenueField(kRevNaw)), 5000);
  EXPECT_DOUBLE_EQ(f4double(RevenueField(kRevNaj)), 25000);
}

// After the split and the recompute every month's totals equal a sum over
// the file made by dbfread; RNN = NAJ + NAW; record 13 the sum of 1 to 12.
TEST_F(RevenueTest, MonthTotalsEqualAnIndependentSumOverTheFile) {
  OpenRegister(2025);
  const char* dates[] = {"20250105", "20250131", "20250214", "20250401", "20250402", "20251231"};
  for (int i = 0; i < 30; ++i)
    Add({.dpr = dates[i % 6],
         .amounts = {{kRevHan, 10.01 * i}, {kRevPro, 1.5}, {kRevUsl, 7}, {kRevNao, 9000.33}, {kRevNie, 0.1},
                     {kRevKom, 2}, {kRevZdr, 3}, {kRevUin, 4}, {kRevWza, 5}}});
  ASSERT_GE(SplitRentByYearLimit(100000), 1);
  ASSERT_EQ(LockAndRecomputeRevenueTotals(), 0);
  CloseAll();
  auto lines = Python(
      "rows = list(dbfread.DBF(r'" + RegisterFile() + "'))\n"
      "tot = list(dbfread.DBF(r'" + TotalsFile() + "'))\n"
      "v = lambda x: x or 0\n"
      "fields = ['HAN','PRO','USL','NAJ','NAW','NIE','KOM','ZDR','UIN','WZA','RAZ']\n"
      "bad = 0\n"
      "for m in range(1, 13):\n"
      "    for f in fields:\n"
      "        s = round(sum(v(r[f]) for r in rows if r['DPR'].month == m), 2)\n"
      "        if abs(s - v(tot[m-1][f])) > 0.001: bad += 1; print('month', m, f, s, tot[m-1][f])\n"
      "    if abs(round(sum(v(r['NAO']) for r in rows if r['DPR'].month == m), 2) - v(tot[m-1]['RNN'])) > 0.001: bad += 1\n"
      "    if abs(v(tot[m-1]['RNN']) - v(tot[m-1]['NAJ']) - v(tot[m-1]['NAW'])) > 0.001: bad += 1; print('rnn', m)\n"
      "    if tot[m-1]['STA'] != '' or tot[m-1]['FIL'] != 'N': bad += 1; print('mark', m)\n"
      "for f in fields + ['RNN']:\n"
      "    if abs(sum(v(tot[m][f]) for m in range(12)) - v(tot[12][f])) > 0.001: bad += 1; print('year', f)\n"
      "print('naw', round(sum(v(r['NAW']) for r in rows), 2))\n"
      "print('bad', bad)\n");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "naw 170009.9") << lines[0];
  EXPECT_EQ(lines.back(), "bad 0") << lines[0];
}

int OnlyJanuary(intptr_t) {
  DbfField* d = RevenueField(kRevDpr);
  return f4ptr(d)[5] == '1' && f4ptr(d)[4] == '0' ? 45 : 40;
}

// A filtered recompute stores the filtered sums with FIL "T"; the next one
// over the whole register brings back the full sums and "N".  A month
// without entries holds zeros.
TEST_F(RevenueTest, AFilteredRecomputeMarksItsMonthsAndTheNextWholeOneRestoresThem) {
  OpenRegister(2025);
  Add({.dpr = "20250110", .amounts = {{kRevHan, 100}}});
  Add({.dpr = "20250310", .amounts = {{kRevHan, 50}}});
  FilterDefinition filters{};
  filters.off = 0;
  TableScan view{};
  x4init(&view, RevenueTable(), OnlyJanuary, 0);
  ASSERT_EQ(RecomputeRevenueMonthTotals(&view, &filters), 0);
  RevenueMonthTotals t{};
  ASSERT_EQ(ReadRevenueMonthTotals(3, &t), 0);
  EXPECT_EQ(t.fil, 'T');
  EXPECT_DOUBLE_EQ(t.han, 0);
  ASSERT_EQ(RecomputeRevenueTotalsForReaders(), 0);
  ASSERT_EQ(ReadRevenueMonthTotals(3, &t), 0);
  EXPECT_EQ(t.fil, 'N');
  EXPECT_DOUBLE_EQ(t.han, 50);
  ASSERT_EQ(ReadRevenueMonthTotals(2, &t), 0);
  EXPECT_DOUBLE_EQ(t.raz, 0);
  ASSERT_EQ(ReadRevenueMonthTotals(13, &t), 0);
  EXPECT_DOUBLE_EQ(t.han, 150);
}

// The old totals table of 2021: the 12.5 % rent in ROL, the 8.5 % rent in RE1.
TEST_F(RevenueTest, The2021TotalsCarryTheRentInRolAndRe1) {
  OpenRegister(2021);
  Add({.dpr = "20210510", .amounts = {{kRevNaw, 125}, {kRevNaj, 85}, {kRevWza, 17}}});
  ASSERT_EQ(RecomputeRevenueTotalsForReaders(), 0);
  CloseAll();
  auto lines = Python("t = list(dbfread.DBF(r'" + TotalsFile() +
                      "'))\nprint(t[4]['ROL'], t[4]['RE1'], t[4]['WZA'], t[4]['RAZ'], t[12]['RAZ'])\n");
  ASSERT_GE(lines.size(), 1u);
  EXPECT_EQ(lines[0], "125.0 85.0 17.0 227.0 227.0");
}

TEST_F(RevenueTest, AMonthOutsideTheYearCannotBeMarked) {
  OpenRegister(2025);
  EXPECT_EQ(MarkRevenueMonthStale(0), -1);
  EXPECT_EQ(MarkRevenueMonthStale(13), -1);
  EXPECT_EQ(MarkRevenueMonthStale(12), 0);
}

}  // namespace
