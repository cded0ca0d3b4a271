// The rows of the account structure list: each grouping's subtotals after
// the groups of the synthetic accounts, read back by dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/work_tables.h"
#include "common/accounts/account_rows.h"
#include "tests/modules/vat/turnover/turnover_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace turnovertest;

// Writes account rows with Source, has Build turn them into the sum table for one grouping and
// compares what dbfread finds in the resulting file. The source is filled once per test and Build
// does not close it, while the sum table is created afresh on each call, so one source serves the
// groupings in turn. Source must come first, since Build adds no rows of its own.
class AccountStructure : public TurnoverScreen {
 protected:
  void Source(std::initializer_list<std::pair<const char*, double>> rows) {
    ASSERT_EQ(CreateAccountStructureTable(), 0);
    DbfTable* t = AccountStructureBinding.table;
    int rec = 0;
    for (const auto& [number, net] : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign(BoundField(&AccountStructureBinding, "NAZ"), (std::string("Konto ") + number).c_str());
      f4assign(BoundField(&AccountStructureBinding, "NUM"), number);
      f4assign_double(BoundField(&AccountStructureBinding, "NET"), net);
      // VAT, NIV and BRU are fixed multiples of NET, so a subtotal taken from the wrong column
      // shows: a net of 10 goes with 1, 11 and 12.
      f4assign_double(BoundField(&AccountStructureBinding, "VAT"), net / 10);
      f4assign_double(BoundField(&AccountStructureBinding, "NIV"), net * 1.1);
      f4assign_double(BoundField(&AccountStructureBinding, "BRU"), net * 1.2);
      f4assign_long(BoundField(&AccountStructureBinding, "REC"), ++rec);
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
  }
  std::vector<std::string> Build(int grouping) {
    EXPECT_EQ(CreateAccountStructureSumTable(), 0);
    EXPECT_EQ(BuildAccountStructureRows(grouping), 0);
    // DbfRows reads the file from disk, so the table is closed first.
    d4close(AccountStructureSumBinding.table);
    return DbfRows(data + "/Q5KONTES.DBF", "NUM,NET,VAT,NIV,BRU");
  }
};

TEST_F(AccountStructure, EachGroupingAppendsItsSubtotalsAfterTheGroups) {
  // Written out of order: the source is read by account number.
  Source({{"500", 5}, {"401", 1}, {"499-1", 3}, {"402", 2}, {"499-2", 4}});
  struct Case {
    int grouping;
    std::vector<std::string> numbers;
  } cases[] = {
      {kGroupNone, {"401", "402", "499-1", "499-2", "500"}},
      {kGroupLevel1, {"401", "402", "499-1", "499-2", "4*******", "500", "5*******"}},
      {kGroupLevel3, {"401", "401*****", "402", "402*****", "499-1", "499-2", "499*****", "500", "500*****"}},
      {kGroupBoth,
       {"401", "401*****", "402", "402*****", "499-1", "499-2", "499*****", "4*******", "500", "500*****",
        "5*******"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows = Build(c.grouping);
    std::vector<std::string> numbers;
    for (const std::string& r : rows) numbers.push_back(r.substr(0, r.find('|')));
    EXPECT_EQ(numbers, c.numbers) << c.grouping;
    if (c.grouping != kGroupBoth) continue;
    // The subtotals carry their group's four amounts.
    EXPECT_EQ(rows[6], "499*****|7.0|0.7|7.7|8.4");
    // 1 + 2 + 3 + 4 = 10: the 499 subtotal of 7 in the row above is not added in again, which
    // would give 17.
    EXPECT_EQ(rows[7], "4*******|10.0|1.0|11.0|12.0");
    EXPECT_EQ(rows[10], "5*******|5.0|0.5|5.5|6.0");
    std::vector<std::string> names = DbfRows(data + "/Q5KONTES.DBF", "NAZ");
    // Row 7 is the subtotal of group 4; the file still holds the kGroupBoth rows, as no Build has
    // run since.
    EXPECT_EQ(names[7], std::string(34, '*'));
  }
}

TEST_F(AccountStructure, AnEmptySourceGivesAnEmptyList) {
  Source({});
  EXPECT_TRUE(Build(kGroupBoth).empty());
}

}  // namespace
