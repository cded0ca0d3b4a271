// The PIT-28 lists up to 2021 opened from the lump-sum advances menu: the
// title and columns of each generation, the rows of the person, year and
// kind only, the years before 2013 refused, and a deletion that takes the
// return's attachment and amounts rows along (read back by dbfread).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/text/cp_literal.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class Pit28OlderList : public pit28test::Pit28Return {
 protected:
  // A further return (and its amounts row) of the kind, person and year,
  // both amounts columns holding `amount`.
  void Another(long rec, const char* kind, long person, int year, const char* amount) {
    AddReturn(year, '1', rec);
    Put({{"TYP", kind}, {"RWS", std::to_string(person)}, {"N12", amount}, {"N15", amount}, {"DAT", "20220310"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  }
  // The list's own tables closed, so that the list opens them itself; the
  // partner stays current.
  void CloseReturnTables() {
    Pit28Return::CloseReturnTables();
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  }
  // The list run from the menu item with the parameter; the screen seen
  // once, then Esc.
  std::string Shown(int parameter) {
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    RunScreen([&] { Pit28AdvancesMenuItem(parameter); });
    return Snapshots().empty() ? std::string() : Snapshots()[0];
  }
};

TEST_F(Pit28OlderList, EachGenerationHasItsTitleColumnsAndRows) {
  const struct {
    int year;
    int parameter;
    const char* title;
    std::vector<std::string> columns;  // in their order
    std::vector<std::string> absent;
  } cases[] = {
      {2021, 0, "PIT-28(24)", {"data wypeł.", "cel", "PIT-28/B", "PIT/O", "PIT/D", "PIT/WZR", "do zapłaty", "nadpłata"},
       {"PIT-28/A", "exp"}},
      {2020, 0, "PIT-28(23)", {"data wypeł.", "cel", "PIT-28/B", "PIT/O", "PIT/D", "PIT/WZR", "do zapłaty"},
       {"PIT-28/A"}},
      {2019, 0, "PIT-28(22)", {"data wypeł.", "cel", "PIT-28/B", "PIT/O", "PIT/D", "do zapłaty"},
       {"PIT-28/A", "PIT/WZR"}},
      {2018, 1, "PIT-28S(21)", {"data wypeł.", "cel", "PIT-28/A", "PIT-28/B", "PIT/O", "PIT/D", "do zapłaty"},
       {"PIT/WZR"}},
      {2016, 0, "PIT-28", {"data wypeł.", "cel", "PIT/O", "PIT/D", "PIT-28/A", "PIT-28/B", "do zapłaty"},
       {"PIT/WZR", "PIT-28("}},
      {2014, 0, "PIT-28", {"data wypeł.", "cel", "PIT/O", "PIT/D", "PIT-28/A", "PIT-28/B"}, {"PIT/WZR"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    OpenReturn(c.year);
    const char* kind = c.parameter ? "7" : "1";
    Put({{"TYP", kind}, {"N12", "1111"}, {"N15", "1111"}, {"DAT", "20220310"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    Another(2, kind, 2, c.year, "2222");             // another person
    Another(3, kind, 1, c.year - 1, "3333");         // another year
    Another(4, c.parameter ? "1" : "7", 1, c.year, "4444");  // another kind
    CloseReturnTables();
    const std::string screen = Shown(c.parameter);
    EXPECT_NE(screen.find(c.title), std::string::npos) << screen;
    size_t at = 0;
    for (const std::string& column : c.columns) {
      const size_t found = screen.find(column, at);
      ASSERT_NE(found, std::string::npos) << column << "\n" << screen;
      at = found + column.size();
    }
    for (const std::string& column : c.absent) EXPECT_EQ(screen.find(column), std::string::npos) << column;
    EXPECT_NE(screen.find("1111"), std::string::npos) << screen;
    for (const char* other : {"2222", "3333", "4444"}) EXPECT_EQ(screen.find(other), std::string::npos) << other;
    TearDown();
    SetUp();
  }
}

TEST_F(Pit28OlderList, UpTo2012TheListIsRefused) {
  OpenReturn(2012);
  CloseReturnTables();
  const std::string screen = Shown(0);
  EXPECT_NE(screen.find("Ta wersja programu obsługuje deklaracje od roku 2013."), std::string::npos) << screen;
}

// Usuń asks (T yes), then the return goes with its attachment and amounts rows;
// the other return keeps its own.  Esc to the question keeps everything.
TEST_F(Pit28OlderList, DeleteTakesTheAttachmentAndAmountsRowsOfThatReturnOnly) {
  for (int answer : {static_cast<int>(kKeyEsc), static_cast<int>('t')}) {
    SCOPED_TRACE(answer);
    OpenReturn(2016);
    Put({{"DAT", "20170301"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    Attachment('O', 1, {});
    Attachment('D', 1, {});
    Another(2, "1", 1, 2016, "2222");
    Put({{"DAT", "20170302"}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 2), 0);
    Attachment('O', 1, {});
    CloseReturnTables();
    Snapshots().clear();
    Key('u');
    Snap();
    Key(answer);
    Snap();
    Key(kKeyEsc);
    RunScreen([] { Pit28AdvancesMenuItem(0); });
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_NE(Snapshots()[0].find("Czy usunąć pozycję ?"), std::string::npos) << AllShots();
    const bool gone = answer == 't';
    const std::string dir = data + "/";
    using Rows = std::vector<std::string>;
    EXPECT_EQ(DbfRows(dir + "Q5PDRR.DBF", "REC"), gone ? Rows{"2"} : Rows({"1", "2"})) << AllShots();
    EXPECT_EQ(DbfRows(dir + "Q5PDRX.DBF", "REK"), gone ? Rows{"2"} : Rows({"1", "1", "2"}));
    EXPECT_EQ(DbfRows(dir + "Q5PDRN.DBF", "REK"), gone ? Rows{"2"} : Rows({"1", "2"})) << AllShots();
    TearDown();
    SetUp();
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Two returns of one filling date stand in the order of their record
// numbers, whatever their link numbers; an unknown purpose shows blank.
TEST_F(Pit28OlderList, ReturnsOfOneDateListByRecordNumber) {
  OpenReturn(2021);
  Put({{"REC", "9"}, {"N15", "1111"}, {"DAT", "20220315"}, {"A01", "2"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  Another(3, "1", 1, 2021, "2222");
  Put({{"DAT", "20220315"}, {"A01", "3"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 2), 0);
  CloseReturnTables();
  const std::string screen = Shown(0);
  const size_t first = screen.find("1111"), second = screen.find("2222");
  ASSERT_NE(first, std::string::npos) << screen;
  ASSERT_NE(second, std::string::npos) << screen;
  EXPECT_LT(first, second) << screen;
  EXPECT_NE(screen.find("korekta"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("złożenie"), std::string::npos) << screen;
}

}  // namespace
