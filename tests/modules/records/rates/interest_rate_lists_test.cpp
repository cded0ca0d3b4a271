// The statutory-rate, tax-arrears-rate and days-off lists: their titles,
// menus and entry checks, the rights of their keys, judged on the screen
// and by dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/records/rates/interest_rate_lists.h"
#include "tests/modules/records/records_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class RateLists : public rectest::RecordsScreen {
 protected:
  void SetUp() override {
    RecordsScreen::SetUp();
    ASSERT_EQ(OpenStatutoryInterestRatesTable(0), 0);
  }
  void Run() {
    RunScreen(StatutoryRatesList);
  }
  std::vector<std::string> Rows() {
    return DbfRows(Common("Q5ODUS.DBF"), "DAT,STO,TYP");
  }
};

TEST_F(RateLists, TheTitlesAndTheDeleteLetter) {
  struct Case {
    int (*open)(int);
    int (*list)();
    const char* title;
  } cases[] = {
      {OpenStatutoryInterestRatesTable, StatutoryRatesList, "Odsetki ustawowe"},
      {OpenTaxArrearsInterestRatesTable, TaxArrearsRatesList, "Zaległości podatkowe"},
      {OpenNonWorkingDaysTable, DaysOffList, "Dni wolne od pracy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Snapshots().clear();
    ASSERT_EQ(c.open(0), 0);
    Snap();
    Key(kKeyEsc);
    RunScreen(c.list);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_TRUE(Shows(Snapshots()[0], c.title)) << Snapshots()[0];
    EXPECT_TRUE(Shows(RowOf(Snapshots()[0], 1), " Dopisz  Modyfikuj  Usuń")) << Snapshots()[0];
  }
}

// A day before 1993 keeps the cursor in the date; a rate of zero is
// refused without a word; the kind takes 'd' as 'D', answers any other
// letter, and becomes 'R' when it is entered blank.
TEST_F(RateLists, EntryChecksOfTheDayTheRateAndTheKind) {
  Key(kKeyIns);
  Type("311292");
  Key(kKeyEnter);
  Snap();           // the year's warning
  Key(kKeyEnter);
  Type("010193");
  Key(kKeyEnter);
  Type("0");
  Key(kKeyEnter);   // refused: still in the rate
  Type("11.25");
  Key(kKeyEnter);
  Key('x');
  Snap();           // the kind's information
  Key(kKeyEnter);
  Key('d');         // stored as 'D', the form accepted
  Type("010124");   // the next addition
  Key(kKeyEnter);
  Type("7");
  Key(kKeyEnter);
  Key(kKeyEnter);   // the blank kind became 'R'
  Key(kKeyEsc);
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Rok musi być większy od 1992 !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Wybierz 'R' lub 'D'")) << Snapshots()[1];
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1993-01-01|11.25|D", "2024-01-01|7.0|R"}));
}

// The keys take the rights of the menu's items: a user refused " Dopisz "
// cannot add with Ins either.
TEST_F(RateLists, TheKeysTakeTheItemsRights) {
  Refuse(15000);
  Key(kKeyIns);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Zabroniony dostęp !")) << Snapshots()[0];
  EXPECT_TRUE(Rows().empty());
}

}  // namespace
