// " Rejestr 1 " of the purchase positions list: one row of Q5EZAP per
// document (the last one too) before the totals row of "*", a position
// without deduction in BEO with its net plus VAT and its gross in BRU, the
// non-deductible half of a 50 % invoice in BEO, a bill in BEO, a position
// with a blank deduction code nowhere; printed to the print file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/poslists/poslists_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace poslisttest;
using uitest::Key;

class PurchaseSheetTest : public PositionsListScreen {};

TEST_F(PurchaseSheetTest, RejestrOneHasARowPerDocumentAndTheTotals) {
  Doc a;
  a.number = "FV/1";
  Add(a, {{.net = 100, .vat = 23, .gross = 123},
          {.net = 10, .vat = 2.3, .gross = 12.3, .czo = '2'},
          {.net = 5, .vat = 0, .gross = 5, .czo = ' '}});
  Doc half;
  half.number = "FV/2";
  half.dav = "20250306";
  Add(half, {{.net = 200, .vat = 46, .gross = 246, .czo = '4', .tys = 2}});
  Doc bill;
  bill.kind = 2;
  bill.number = "RA/1";
  bill.dav = "20250307";
  bill.name1 = "Zakład Usług Ślusarskich"_cp;
  Add(bill, {{.net = 60, .vat = 0, .gross = 60, .vatKind = 4, .rate = 0}});
  Key('e');  // " Menu "
  Key('e');  // " Ewidencja "
  Key('r');  // " Drukuj "
  Key('1');  // " Rejestr 1 "
  Key(kKeyF2);  // "Zapamiętaj"
  Key(kKeyF2);  // the columns as they are
  Key(kKeyEsc, kAfterPrint);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  d4close_all(s);
  const std::vector<std::string> rows =
      DbfRows(data + "/Q5EZAP25.DBF", "LPO,NUM,BRU,NOPO,VOPO,NLPO,VLPO,BEO,OZN");
  ASSERT_EQ(rows.size(), 4u) << Screens();
  EXPECT_EQ(rows[0], "    1|FV/1|135.3|100.0|23.0|0.0|0.0|12.3|");
  EXPECT_EQ(rows[1], "    2|FV/2|246.0|0.0|0.0|100.0|23.0|23.0|");
  EXPECT_EQ(rows[2], "    3|RA/1|60.0|0.0|0.0|0.0|0.0|60.0|");
  EXPECT_EQ(rows[3], "*****|******************************|441.3|100.0|23.0|100.0|23.0|95.3|");
  const std::string out = Printed();
  EXPECT_NE(out.find("Rejestr zakupów."), std::string::npos) << out;
  EXPECT_NE(out.find("Zakład Usług Ślusarskich"), std::string::npos) << out;
  EXPECT_NE(out.find("441.30"), std::string::npos) << out;
  // The column names are printed in the program's code page.
  EXPECT_NE(out.find("wartość"), std::string::npos) << out;
  EXPECT_NE(out.find("s.łącz"), std::string::npos) << out;
}

}  // namespace
