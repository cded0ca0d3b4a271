// The attachments list of the working years before 2018: the title of the
// return's kind, a delete that numbers every kind's rows again across both
// persons, and the PIT/O totals of the first row by the rule of the year,
// both after a delete and after a store (dbfread).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/tax/attachments/before2018/old_pito_totals.h"
#include "modules/tax/attachments/list/attachments_list.h"
#include "modules/tax/attachments/return_checks.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

namespace QUIL_FILE_SCOPE {

using listtest::kOtherReturn;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class OldAttachmentsList : public listtest::ListFirm {
 protected:
  void RunOldList() {
    RunScreen([] { AttachmentsListOld(); });
  }
  // The list's `down`-th row from the top deleted through " Usuń ".
  void DeleteRow(int down) {
    for (int i = 0; i < down; ++i) Key(kKeyDown);
    Key('u');
    Key('T');  // "Czy usunąć pozycję ?"
    Key(kKeyEsc);
    RunOldList();
  }
  std::string Shots() const {
    std::string all;
    for (const std::string& s : Snapshots()) all += s + "\n";
    return all;
  }
};

TEST_F(OldAttachmentsList, APit36LOf2016ShowsItsTitleAndOnlyItsRows) {
  OpenYear(2016, kReturnPit36L);
  Add(kAttachmentPitB, 1, kPersonTaxpayer);
  Add(kAttachmentPitBR, 1, kPersonTaxpayer, {}, kOtherReturn);
  Snapshots().clear();
  Snap();
  Key(kKeyEsc);
  RunOldList();
  ASSERT_EQ(Snapshots().size(), 1u);
  const std::string& shot = Snapshots()[0];
  EXPECT_TRUE(Shows(shot, "ZAŁĄCZNIKI DO ZEZNANIA PIT-36L")) << shot;
  EXPECT_TRUE(Shows(shot, "PIT/B ")) << shot;
  EXPECT_FALSE(Shows(shot, "PIT/BR")) << shot;
  EXPECT_FALSE(Shows(shot, "rodzaj PIT/WZ")) << shot;
}

// The first of three PIT/B rows of the taxpayer and the spouse goes: the
// two left are numbered 1 and 2 in record order, whoever they belong to.
TEST_F(OldAttachmentsList, ADeleteNumbersTheKindsRowsAcrossBothPersons) {
  for (int year : {2015, 2016}) {
    SCOPED_TRACE(year);
    OpenYear(year, kReturnPit36);
    Add(kAttachmentPitB, 1, kPersonTaxpayer);
    Add(kAttachmentPitB, 2, kPersonSpouse);
    Add(kAttachmentPitB, 3, kPersonTaxpayer);
    DeleteRow(0);
    const char* file = year < 2016 ? "/Q5PDRZ.DBF" : "/Q5PDRX.DBF";
    EXPECT_EQ(DbfRows(data + file, "TYP,A01,LPO"), (std::vector<std::string>{"3|M|1", "3|P|2"}));
    TearDown();
    SetUp();
  }
}

// Three PIT/O rows of a 2017 return, the second deleted: the first row
// takes the donations of the rows left by their kinds (not all of them in
// O03), the child reliefs of all rows, and O26 counts the spouse's art.
// 27g relief; another return's rows stay as they were.
TEST_F(OldAttachmentsList, APitODeleteLeavesTheFirstRowWithTheTotalsOfTheYearsRule) {
  OpenYear(2017, kReturnPit37);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"B06", "44444"}, {"O27", 777}, {"O03", 777}}, kOtherReturn);
  Add(kAttachmentPitO, 1, kPersonTaxpayer,
      {{"B06", "12344"}, {"O27", 100}, {"O29", 20}, {"O49", 3}, {"O50", 40}, {"O05", 1000}, {"O21", 500},
       {"O22", 300}, {"O32", 50}, {"O18", 5}});
  Add(kAttachmentPitO, 2, kPersonTaxpayer, {{"B06", "22222"}, {"O27", 9000}, {"O21", 9}});
  Add(kAttachmentPitO, 3, kPersonTaxpayer, {{"B06", "21111"}, {"O27", 60}, {"O28", 6}, {"O21", 2}});
  DeleteRow(1);
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "REK,LPO,O01,O35,O37,O03,O02,O36,O38,O04,O15,O16,O21,O22,O25,O26"),
            (std::vector<std::string>{
                "99|1|None|None|None|777.0|None|None|None|None|None|None|None|None|None|None",
                "12|1|100.0|80.0|3.0|0.0|0.0|6.0|40.0|0.0|1183.0|46.0|502.0|300.0|502.0|355.0",
                "12|2|None|None|None|None|None|None|None|None|None|None|2.0|None|None|None"}));
}

// Before 2016 every donee counts in O03 (O04 the spouse's), whatever its
// kind; the store of any PIT/O row refreshes the first row.
TEST_F(OldAttachmentsList, Before2016EveryDonationIsInO03) {
  OpenYear(2015, kReturnPit36);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"O01", 5}, {"O27", 100}, {"O30", 7}});
  Add(kAttachmentPitO, 2, kPersonTaxpayer, {{"O27", 10}, {"O53", 1}});
  ASSERT_TRUE(CarryPitOTotalsOld());
  EXPECT_EQ(DbfRows(data + "/Q5PDRZ.DBF", "LPO,O01,O03,O04,O15,O16"),
            (std::vector<std::string>{"1|5.0|111.0|7.0|116.0|7.0", "2|None|None|None|None|None"}));
}

// A 2016 return's check opens the editor of these years on the row (its
// title without a variant number); after Esc the return is limited.
TEST_F(OldAttachmentsList, AReturnCheckOf2016OpensTheEditorOnTheRow) {
  OpenYear(2016, kReturnPit36);
  Add(kAttachmentPitD, 1, kPersonTaxpayer, {{"O01", 1500}, {"O03", 1500}});
  ASSERT_TRUE(FindAttachmentOfKind(kAttachmentPitD));
  DbfField* returnField = Field(&AnnualReturnsBinding, "O45");
  f4assign_double(returnField, 1500);
  Snapshots().clear();
  Key('T');  // "Czy chcesz skorygować załącznik?"
  Snap();
  Key(kKeyEsc);  // the editor
  Key(kKeyEsc);  // the question again
  RunScreen([&] { CheckAttachmentTotal(returnField, AttachmentField("O03"), 1000, 312, 207, AttachmentField("O03"), 1); });
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Maksymalna kwota odliczeń")) << Snapshots()[0];  // the editor with the limit
  EXPECT_FALSE(Shows(Snapshots()[0], "PIT/D(")) << Snapshots()[0];
  EXPECT_DOUBLE_EQ(f4double(returnField), 1000);
}

}  // namespace
