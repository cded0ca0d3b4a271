// The PIT-28 of 2021 through its list on the headless console: a PIT-28/B
// typed in its editor adds the partnership's art. 17 revenue to box 52 once,
// and the taxpayer's own revenue typed into box 52 afterwards is kept whole
// beside it, however often the attachments' pass runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit28/pit28_list.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Pit28TypedBoxes : public pit28test::Pit28Return {
 protected:
  // The return of 2021 with the taxpayer's own art. 17 revenue at 3 %, the
  // list's own tables closed (the list opens them), the partner current.
  void Return2021(const char* own) {
    OpenReturn(2021);
    Put({{"L01", "2021"}, {"A05", "3"}, {"DAT", "20220310"}, {"O34", own}});
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, 1), 0);
    CloseReturnTables();
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  }
  void List() {
    RunScreen([] { Pit28MenuItem(0); });
  }
  // The line of the snapshot that begins with the text.
  static std::string LineOf(const std::string& shot, const std::string& begin) {
    for (const std::string& line : screentest::Lines(shot))
      if (line.rfind(begin, 0) == 0) return line;
    return {};
  }
};

// The return: own art. 17 revenue at 3 % of 1000.00, a PIT-28/B of a
// partnership with 1000.00 of it at a share of 50 (a share of 100 refused
// first): box 52 shows 1500.00; the taxpayer then types his own 1200.00 into
// box 52, and the box holds 1700.00 at once and after the pass.
TEST_F(Pit28TypedBoxes, TheOwnRevenueTypedIntoBox52IsKeptBesideThePartnerships) {
  Return2021("1000");
  Key('z');
  Key('d');
  Key(kKeyEnter);  // PIT-28/B
  Type("Spółka Jawna");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("5260250274");
  Key(kKeyEnter);
  Type("100");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the refusal
  for (int i = 0; i < 4; ++i) Key(kKeyBackspace);
  Type("50");
  Key(kKeyEnter);
  for (int i = 0; i < 7; ++i) Key(kKeyEnter);  // the partnership's activity at the seven rates
  Type("1000");  // its art. 17 revenue at 3 %
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);  // the attachments: the pass
  Snap();
  Key('m');
  Key(kKeyPgDn);
  Key(kKeyPgDn);
  Snap();
  Key(kKeyEnter);  // box 51
  Type("1200");    // box 52
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);  // the print options
  Key(kKeyEsc);  // no export
  Key('z');
  Key(kKeyEsc);  // the pass again
  Snap();
  Key(kKeyEsc);
  List();
  ASSERT_EQ(Snapshots().size(), 5u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Za duży udział !")) << Snapshots()[0];
  // The rates of 2021: 15 % and 17 % after 12.5 % (no 20 %).
  EXPECT_FALSE(LineOf(Snapshots()[0], "║  15 %").empty()) << Snapshots()[0];
  EXPECT_TRUE(LineOf(Snapshots()[0], "║  20 %").empty()) << Snapshots()[0];
  // Box 52 (page 3, the art. 17 column) before and after the typing; the
  // lump sum due of the list from 1500.00 and 1700.00 at 3 %.
  EXPECT_TRUE(Shows(RowOf(Snapshots()[1], 5), "45")) << Snapshots()[1];
  EXPECT_TRUE(Shows(LineOf(Snapshots()[2], "║ 3 %"), "1500.00")) << Snapshots()[2];
  EXPECT_TRUE(Shows(LineOf(Snapshots()[3], "║ 3 %"), "1700.00")) << Snapshots()[3];
  EXPECT_TRUE(Shows(RowOf(Snapshots()[4], 5), "51")) << Snapshots()[4];
  CloseAllTables();
  EXPECT_EQ(Read("Q5PDRR.DBF", "O34,O41,K07,N12"), (std::vector<std::string>{"1700.0|1700.0|1|51"}));
  EXPECT_EQ(Read("Q5PDRN.DBF", "O100"), (std::vector<std::string>{"500.0"}));
}

}  // namespace
