// The equipment's status and the fixed assets' active mark that the items
// fill before their lists open, judged by dbfread before and after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "tests/modules/records/records_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class RecordsFills : public rectest::RecordsScreen {
 protected:
  struct Row {
    std::vector<std::pair<const char*, std::string>> fields;
  };
  // Needs the binding's table already open, and leaves it closed with the pointer null, so each
  // test can append only once per opening. A failed ASSERT here returns from the helper alone; the
  // test itself goes on.
  void Append(TableBinding* b, const std::vector<Row>& rows) {
    DbfTable* t = b->table;
    ASSERT_NE(t, nullptr);
    for (const Row& r : rows) {
      ASSERT_EQ(d4append_start(t, 0), 0);
      // Fields a row doesn't name stay blank, which is what the fill tests start from.
      d4blank(t);
      for (const auto& [name, value] : r.fields) f4assign(BoundField(b, name), value.c_str());
      ASSERT_EQ(d4append(t), 0);
    }
    d4close(t);
    b->table = nullptr;
  }
  // The item run: its list left.
  void RunItem(int type) {
    // Queued before the run, since the list reads its keys from the script.
    Key(kKeyEsc);  // the list
    RunScreen([&] { RecordsMenuDispatch(type); });
    EXPECT_EQ(OpenTables(), 0);
  }
};

// The disposal date picks the status: the row with DAL 20250531 gets N, the two without a date get
// A.
TEST_F(RecordsFills, BlankStatusesAreFilledWhenTheFirstIsBlank) {
  ASSERT_EQ(OpenEquipmentTable(0), 0);
  Append(&EquipmentBinding, {{{{"NA1", "Biurko"}}},
                             {{{"NA1", "Szafa"}, {"DAL", "20250531"}}},
                             {{{"NA1", "Krzesło"}}}});
  const std::string file = data + "/Q5WYPO.DBF";
  EXPECT_EQ(DbfRows(file, "STA,DAL"), (std::vector<std::string>{"|None", "|2025-05-31", "|None"}));
  RunItem(2);
  EXPECT_EQ(DbfRows(file, "STA,DAL"), (std::vector<std::string>{"A|None", "N|2025-05-31", "A|None"}));
}

// The first row decides for the whole table: with A there, the later rows keep their blank status,
// even the one with a disposal date.
TEST_F(RecordsFills, AFirstStatusSetLeavesTheTableAsItIs) {
  ASSERT_EQ(OpenEquipmentTable(0), 0);
  Append(&EquipmentBinding, {{{{"STA", "A"}}}, {{{"DAL", "20250531"}}}, {{}}});
  const std::string file = data + "/Q5WYPO.DBF";
  RunItem(2);
  EXPECT_EQ(DbfRows(file, "STA,DAL"), (std::vector<std::string>{"A|None", "|2025-05-31", "|None"}));
}

// Row one: 11000 + 1000 reaches the value of 12000, so N. Row two: 5000 + 1000 = 6000 falls short,
// so A. Row three has the same sums, but its DLI date makes it N.
TEST_F(RecordsFills, TheActiveMarkFollowsTheValuesAndTheDisposalDate) {
  ASSERT_EQ(OpenFixedAssetsTable(0), 0);
  Append(&FixedAssetsBinding, {{{{"WPZ", "12000.00"}, {"WUZ", "11000.00"}, {"AWO", "1000.00"}}},
                               {{{"WPZ", "12000.00"}, {"WUZ", "5000.00"}, {"AWO", "1000.00"}}},
                               {{{"WPZ", "12000.00"}, {"WUZ", "5000.00"}, {"AWO", "1000.00"}, {"DLI", "20250630"}}}});
  const std::string file = data + "/Q5AMOR25.DBF";
  EXPECT_EQ(DbfRows(file, "AKT"), (std::vector<std::string>{"", "", ""}));
  RunItem(3);
  EXPECT_EQ(DbfRows(file, "AKT"), (std::vector<std::string>{"N", "A", "N"}));
}

// With no first row to judge by, both items must still open and close their lists and add no row.
TEST_F(RecordsFills, EmptyTablesOpenWithoutAFill) {
  for (int type : {2, 3}) {
    SCOPED_TRACE(type);
    RunItem(type);
  }
  EXPECT_TRUE(DbfRows(data + "/Q5WYPO.DBF", "STA").empty());
  EXPECT_TRUE(DbfRows(data + "/Q5AMOR25.DBF", "AKT").empty());
}

}  // namespace
