// The attachment rows of the working years before 2018: the PIT-28/B and
// PIT-28/A rows of a lump-sum partner of 2017 (read back by dbfread), the
// PIT/UZ amounts from the return, and the older preparation on the
// headless console.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/before2018/old_rows.h"
#include "modules/tax/attachments/rows/attachment_rows.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "tests/modules/tax/attachments/lumpsum_partner_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class OldRows : public attachmentstest::LumpSumPartner {
 protected:
  int Year() const override { return 2017; }
  void Quarters() {
    Advance(1, {{"UDZ", 50}, {"EHA", 10000}});
    Advance(2, {{"UDZ", 30}, {"EUS", 20000}, {"UHA", 100}, {"IHA", 500}});
    Advance(3, {{"UDZ", 100}, {"EHA", 8000}, {"ERO", 300}});
    Advance(4, {{"UDZ", 100}, {"ENI", 1000}, {"UUS", 100}, {"IUS", 400}});
  }
  void SetReturn(const char* name, double value) {
    f4assign_double(BoundField(&AnnualReturnsBinding, name), value);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  }
  void SetReturnMark(const char* name, char mark) {
    f4assign_char(BoundField(&AnnualReturnsBinding, name), mark);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, d4recno(AnnualReturnsBinding.table)), 0);
  }
};

// Shares of 50 and 30 in some quarters and the whole in others: one
// PIT-28/B row of the six rates of these years, and the whole quarters in
// the PIT-28/A.
TEST_F(OldRows, SharesOf50And30GiveOnePit28BRowAndTheWholeQuartersThePit28A) {
  Quarters();
  ASSERT_TRUE(BuildPit28BRowsOld());
  EXPECT_EQ(Rows("REC,TYP,LPO,L01,M01,O02,O01,O14,O15,I01,D03,F02,M02,O30,O27,O40,O43,O55"),
            (std::vector<std::string>{
                "1|2|1|2017|50.0|10000.0|10000.0|5000.0|5000.0|Firma Testowa|5252248481|Nowak|30.0|20000.0|"
                "20000.0|6000.0|6000.0|6000.0"}));
  EXPECT_TRUE(DbfRows(data + "/Q5PDRY.DBF", "REK").empty());
  ASSERT_EQ(ImportPit28ARowsOld(false), 0);
  EXPECT_EQ(Buffer({"TYP", "LPO", "O01", "O02", "O03", "O04", "O07", "O08", "I01", "I02"}),
            "1|1|8500.00|0.00|0.00|1000.00|400.00|300.00|handel|00-950 Warszawa");
}

// PIT/UZ of a 2014 PIT-36: its amounts from the return and the second
// record; the deduction is never negative.
TEST_F(OldRows, APitUZTakesItsAmountsFromTheReturn) {
  SetYear(2014);
  struct Case {
    double o88, o52;
    const char* expected;  // TYP, LPO, O01, O02, O06, O08, O09
  } cases[] = {{500, 200, "7|1|1200.00|350.00|200.00|500.00|300.00"},
               {100, 200, "7|1|1200.00|350.00|200.00|100.00|0.00"}};
  SetReturn("O09", 1000);
  SetReturn("O43", 200);
  SetReturn("O10", 300);
  SetReturn("O44", 50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.o88);
    SetReturn("O52", c.o52);
    ASSERT_EQ(OpenReturnAmountsTable(0), 0);
    DbfTable* amounts = ReturnAmountsBinding.table;
    ASSERT_EQ(d4append_start(amounts, 0), 0);
    d4blank(amounts);
    f4assign_long(BoundField(&ReturnAmountsBinding, "REK"), 7);
    f4assign_double(BoundField(&ReturnAmountsBinding, "O88"), c.o88);
    ASSERT_EQ(d4append(amounts), 0);
    ASSERT_EQ(NewPitUZRowOld(), 0);
    EXPECT_EQ(Buffer({"TYP", "LPO", "O01", "O02", "O06", "O08", "O09"}), c.expected);
    d4close(amounts);
    ReturnAmountsBinding.table = nullptr;
  }
}

// The older preparation: a PIT-36 of 2014 offers PIT/UZ, a second PIT/D
// is refused with the list again, Esc prepares nothing.
TEST_F(OldRows, TheOlderPreparationOffersTheYearsKindsAndRefusesASecondPitD) {
  SetYear(2014);
  SetReturnMark("TYP", '2');
  SetReturnMark("A01", '1');
  AttachmentContext context{};
  int ordinal = 0;
  // PIT/D, the second in the list: prepared as row 1, then stored.
  Key(kKeyDown);
  Key(kKeyEnter);
  RunScreen([&] { EXPECT_EQ(PrepareAttachmentRowOld(&context, &ordinal), 1); });
  EXPECT_EQ(context.attachmentKind, kAttachmentPitD);
  EXPECT_EQ(ordinal, 1);
  ASSERT_GT(AppendAttachmentRow(false), 0);
  // A second PIT/D: the warning and the list again, left with Esc.
  Key(kKeyDown);
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Snap();
  Key(kKeyEsc);
  RunScreen([&] { EXPECT_EQ(PrepareAttachmentRowOld(&context, &ordinal), 0); });
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Taki załącznik jest już zapisany.")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "PIT/UZ")) << Snapshots()[1];
  EXPECT_EQ(Rows("TYP,LPO"), (std::vector<std::string>{"4|1"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A PIT-36L before 2016 takes PIT/B without a list; a PIT-37 starts its
// list on PIT/O, whose children's marks A15 and A16 came only with 2016.
TEST_F(OldRows, TheOlderReturnsOfferTheirKindsByYear) {
  struct Case {
    int year;
    char returnKind;
    int keys;  // Enter on the list; 0: no list is shown
    char kind;
    const char* marks;  // A10, A11, A15, A16
  } cases[] = {{2015, kReturnPit36L, 0, kAttachmentPitB, "|||"},
               {2015, kReturnPit37, 1, kAttachmentPitO, "T|N||"},
               {2016, kReturnPit37, 1, kAttachmentPitO, "T|N|T|T"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    SCOPED_TRACE(c.returnKind);
    SetYear(c.year);
    SetReturnMark("TYP", c.returnKind);
    AttachmentContext context{};
    int ordinal = 0;
    for (int i = 0; i < c.keys; ++i) Key(kKeyEnter);
    RunScreen([&] { EXPECT_EQ(PrepareAttachmentRowOld(&context, &ordinal), 1); });
    EXPECT_EQ(context.attachmentKind, c.kind);
    EXPECT_EQ(ordinal, 1);
    EXPECT_EQ(Buffer({"A10", "A11", "A15", "A16"}), c.marks);
  }
}

}  // namespace
