// The PIT-28/A and PIT-28/B rows of a lump-sum partner built from the
// quarterly flat-rate advances of 2021, as another program (dbfread) reads
// the appended rows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/rows/pit28_rows.h"
#include "tests/modules/tax/attachments/lumpsum_partner_fixture.h"

namespace QUIL_FILE_SCOPE {

// Builds a partner's attachment rows from advances set up first, then compares them with expected
// text. Rows reads what reached the table file, while Buffer reads the current record, so a row
// that was never appended can still be checked.
class Pit28Rows : public attachmentstest::LumpSumPartner {};

TEST_F(Pit28Rows, ThePartnersSharesPairedGiveTwoPit28BRowsAndTheWholeShareThePit28A) {
  QuarterlyAdvances();
  ASSERT_TRUE(BuildPit28BRows());
  // Each share applies to its own amounts: 50 % of 10000 gives 5000, and in the second row 40 % of
  // 5000 gives 2000.
  EXPECT_EQ(Rows("REC,REK,TYP,LPO,L01,M01,O02,O01,O15,O14,I01,I02,D03,D04,I03,I04,I05,F02,E02,F03"),
            (std::vector<std::string>{
                "1|7|2|1|2021|50.0|10000.0|10000.0|5000.0|5000.0|Firma Testowa|spółka cywilna|5252248481|"
                "012345678|00-950 Warszawa|Warszawa Polna 5/2|handel|Nowak|Adam|",
                "2|7|2|2|2021|40.0|0.0|5000.0|0.0|2000.0|Firma Testowa|spółka cywilna|5252248481|"
                "012345678|00-950 Warszawa|Warszawa Polna 5/2|handel|Nowak|Adam|",
            }));
  // The 30 % share fills the second slot of row 1 (20000 gives 6000); the 40 % share stays
  // unpaired, so M02 is 0 there.
  EXPECT_EQ(Rows("LPO,M02,O30,O27,O43,O55,O05,O18,I06,F07"),
            (std::vector<std::string>{"1|30.0|20000.0|20000.0|6000.0|6000.0|0.0|0.0|Firma Testowa|Nowak",
                                      "2|0.0|0.0|0.0|0.0|0.0|5000.0|2000.0||"}));
  EXPECT_TRUE(DbfRows(data + "/Q5PDRY.DBF", "REK").empty());
  // The quarter held whole feeds the PIT-28/A instead.
  ASSERT_EQ(ImportPit28ARows(false, kReturnPit28), 0);
  EXPECT_EQ(Buffer({"TYP", "LPO", "O01", "O03", "O04", "I01", "I02", "I03"}),
            "1|1|8000.00|0.00|0.00|handel|00-950 Warszawa|Warszawa Polna 5/2");
}

TEST_F(Pit28Rows, APartnerWithoutAShareBelowWholeGetsNoPit28BRow) {
  Advance(1, {{"UDZ", 100}, {"EHA", 8000}});
  // A share of 0 makes no row either, despite its revenue.
  Advance(2, {{"UDZ", 0}, {"EHA", 100}});
  EXPECT_FALSE(BuildPit28BRows());
  EXPECT_TRUE(Rows("LPO").empty());
}

TEST_F(Pit28Rows, ThePit28AOfAPit28ReturnAddsTheReliefsAndIsAppendedWhenAsked) {
  Advance(1, {{"UDZ", 100}, {"EHA", 8000}, {"IR1", 100}, {"IR2", 50}, {"ERO", 30}});
  // EPR falls under the 50 % share and stays out of O01, while IPR has a whole share in UPR. IR1
  // adds up regardless: 100 + 10 = 110.
  Advance(2, {{"UDZ", 50}, {"EPR", 999}, {"UPR", 100}, {"IPR", 700}, {"IR1", 10}});
  ASSERT_EQ(ImportPit28ARows(true, kReturnPit28), 0);
  ASSERT_EQ(ImportPit28ARows(true, kReturnPit28S), 0);
  // The PIT-28S row gets the same revenue but no reliefs.
  EXPECT_EQ(Rows("REC,TYP,LPO,O01,O02,O07,O16,O08"),
            (std::vector<std::string>{"1|1|1|8000.0|700.0|110.0|50.0|30.0", "2|1|1|8000.0|700.0|None|None|None"}));
}

}  // namespace
