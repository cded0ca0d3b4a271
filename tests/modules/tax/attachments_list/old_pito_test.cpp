// The PIT/O pages of the working years before 2018 (headless console,
// dbfread): the child relief by the number of children and the year, with
// the income test of one child; the whole-year marks over the month marks
// stored as twelve characters; the donations of a further row on the first
// row; the limits of the internet and rehabilitation boxes; the page texts
// of the years.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "env/screen/keyboard.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class OldPitO : public listtest::ListFirm {
 protected:
  // The return's amounts record with its income (O42).
  void Income(double o42) {
    ASSERT_EQ(OpenReturnAmountsTable(0), 0);
    AppendBlank(&ReturnAmountsBinding);
    f4assign_long(Field(&ReturnAmountsBinding, "REK"), listtest::kReturnNumber);
    f4assign_double(Field(&ReturnAmountsBinding, "O42"), o42);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table)), 0);
  }
  // The editor on the row, entered on the field, the keys queued before.
  int EditAt(int32_t record, const char* field) {
    EXPECT_EQ(d4go(ReturnAttachmentsBinding.table, record), 0);
    return Edit(1, BoundFieldSlot(&ReturnAttachmentsBinding, field));
  }
  std::string Shots() const {
    std::string all;
    for (const std::string& s : Snapshots()) all += s + "\n";
    return all;
  }
};

// K02 typed on the first row: jointly the limit in halves, alone whole;
// the third and further children by the year's amounts.
TEST_F(OldPitO, TheNumberOfChildrenGivesTheReliefOfTheYear) {
  struct Case {
    int year;
    char manner;
    const char* children;
    std::string reliefs;  // O21|O22|O25|O26
  };
  const Case cases[] = {
      {2017, '2', "2", "1112.04|1112.04|1112.04|1112.04"},
      {2013, '1', "4", "6116.28|0.0|6116.28|0.0"},
      {2016, '1', "4", "6924.12|0.0|6924.12|0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit37, c.manner);
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    Type(c.children);
    Key(kKeyEnter);
    Key(kKeyF2);
    EXPECT_EQ(EditAt(1, "K02"), 15360) << Shots();
    const char* file = c.year < 2016 ? "/Q5PDRZ.DBF" : "/Q5PDRX.DBF";
    EXPECT_EQ(DbfRows(data + file, "O21,O22,O25,O26"), std::vector<std::string>{c.reliefs});
    TearDown();
    SetUp();
  }
}

// Jointly a typed relief above the limit of the children becomes the limit
// and the spouse takes what is left of it.
TEST_F(OldPitO, ATypedChildReliefIsHeldToTheLimitAndTheSpouseTakesTheRest) {
  struct Case {
    const char* typed;
    const char* reliefs;  // O21|O22
  };
  for (const Case& c : {Case{"3000", "2224.08|0.0"}, Case{"1000", "1000.0|1224.08"}}) {
    SCOPED_TRACE(c.typed);
    OpenYear(2017, kReturnPit37, '2');
    Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"K02", 2}, {"O21", 1112.04}, {"O22", 1112.04}});
    Type(c.typed);
    Key(kKeyEnter);
    Key(kKeyF2);
    EXPECT_EQ(EditAt(1, "O21"), 15360) << Shots();
    EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "O21,O22"), std::vector<std::string>{c.reliefs});
    TearDown();
    SetUp();
  }
}

// One child of a single filer: an income above 56,000.00 (after the
// contributions O09) takes no relief and says why.
TEST_F(OldPitO, OneChildTakesNoReliefAboveTheIncomeLimit) {
  struct Case {
    double income;
    const char* relief;
    bool warned;
  };
  for (const Case& c : {Case{57000.01, "0.0", true}, Case{57000.00, "1112.04", false}}) {
    SCOPED_TRACE(c.income);
    OpenYear(2015, kReturnPit36, '1');
    f4assign_double(Field(&AnnualReturnsBinding, "O09"), 1000);
    d4write(AnnualReturnsBinding.table, 1);
    Income(c.income);
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    Snapshots().clear();
    Type("1");
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);  // the warning, when shown
    Key(kKeyF2);
    Edit(1, BoundFieldSlot(&ReturnAttachmentsBinding, "K02"));
    EXPECT_EQ(DbfRows(data + "/Q5PDRZ.DBF", "O21"), std::vector<std::string>{c.relief});
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_EQ(Shows(Snapshots()[0], "Ulga nie przysługuje - za duży dochód."), c.warned) << Snapshots()[0];
    TearDown();
    SetUp();
  }
}

// A whole-year mark set to 'N' opens the child's months; marked months are
// stored as twelve characters of D06; the mark set back to 'T' clears them.
TEST_F(OldPitO, TheWholeYearMarkRulesTheMonthsStoredInTwelveCharacters) {
  OpenYear(2016, kReturnPit37, '1');
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"K02", 1}, {"A01", "T"}});
  Key('N');          // A01: not the whole year (a letter moves on)
  Key('T');          // January
  Key(kKeyEnter);    // February stays
  Key('T');          // March
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(EditAt(1, "A01"), 15360) << Shots();
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "A01,D06"), std::vector<std::string>{"N|TNTNNNNNNNNN"});
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Dziecko 1")) << Snapshots()[0];

  Key('T');  // the whole year again
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(EditAt(1, "A01"), 15360);
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "A01,D06"), std::vector<std::string>{"T|NNNNNNNNNNNN"});
}

// A second PIT/O row of 2016 with a religious donation of 100.00: stored,
// the first row's O35 holds it and its part-B total follows.
TEST_F(OldPitO, AFurtherRowsDonationIsOnTheFirstRow) {
  OpenYear(2016, kReturnPit36, '1');
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"B06", "1     "}, {"O27", 50}, {"O01", 50}, {"O05", 10}});
  Add(kAttachmentPitO, 2, kPersonTaxpayer, {{"B06", "2     "}});
  Type("100");
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(EditAt(2, "O27"), 15360) << Shots();
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "LPO,O01,O35,O15"),
            (std::vector<std::string>{"1|50.0|100.0|160.0", "2|0.0|100.0|100.0"}));
}

// The internet expenses above 760.00 are refused; rehabilitation above
// 2,280.00 is only warned of.
TEST_F(OldPitO, InternetAboveItsMaximumIsRefusedRehabilitationOnlyWarned) {
  OpenYear(2017, kReturnPit37, '1');
  Add(kAttachmentPitO, 1, kPersonTaxpayer);
  Type("760,01");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the refusal
  Key(kKeyHome);
  Type("760,00");
  Key(kKeyEnter);
  Key(kKeyF2);
  EXPECT_EQ(EditAt(1, "O09"), 15360) << Shots();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Maksymalna kwota odliczenia wynosi 760.00")) << Snapshots()[0];
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "O09,O15"), std::vector<std::string>{"760.0|760.0"});

  Snapshots().clear();
  Type("2280,01");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyF2);
  EXPECT_EQ(EditAt(1, "O05"), 15360) << Shots();
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Standardowa maksymalna kwota odliczenia wynosi 2280.00")) << Snapshots()[0];
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "O05"), std::vector<std::string>{"2280.01"});
}

// The pages of the years: before 2016 seven (the first ones saying so), no
// donation kinds and five children; from 2016 eight with the kinds.
TEST_F(OldPitO, ThePagesFollowTheYear) {
  struct Case {
    int year;
    const char* page4;  // the count on the donees' page
    bool kinds;
  };
  for (const Case& c : {Case{2015, "4/7", false}, Case{2016, "4/8", true}}) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit37, '1');
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    EditAt(1, "D01");
    Snap();
    Key(kKeyEsc);
    EditAt(1, "O27");
    ASSERT_EQ(Snapshots().size(), 2u) << Shots();
    EXPECT_TRUE(Shows(Snapshots()[0], "PIT/O nr 1")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], c.year < 2016 ? "1/7" : "1/8")) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[1], c.page4)) << Snapshots()[1];
    EXPECT_EQ(Shows(Snapshots()[1], "Rodzaj:"), c.kinds) << Snapshots()[1];
    TearDown();
    SetUp();
  }
}

}  // namespace
namespace QUIL_FILE_SCOPE {

// The kind of donee 2 of 2016 stands above its amount: its list closed
// without a choice and the amount passed, Up from the amount reaches the
// kind again; chosen there, it gives the donation's box.
TEST_F(OldPitO, ADoneesKindIsReachedAgainAfterItsListWasClosed) {
  OpenYear(2016, kReturnPit37, '1');
  Add(kAttachmentPitO, 1, kPersonTaxpayer);
  Snapshots().clear();
  Key(kKeyEnter);  // from D.1's post office to D.2's kind: its list opens
  Snap();
  Key(kKeyEsc);    // closed without a choice: back on the post office
  Key(kKeyDown);   // the kind
  Key(kKeyDown);   // the amount
  Key(kKeyUp);     // the kind again
  Snap();
  Key(kKeyEnter);  // its list
  Key(kKeyUp);
  Key(kKeyUp);     // "2. na cele kultu religijnego"
  Key(kKeyEnter);
  Type("100");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(EditAt(1, "E03"), 15360) << Shots();
  ASSERT_EQ(Snapshots().size(), 3u) << Shots();
  EXPECT_TRUE(Shows(Snapshots()[0], "1. na działalność pożytku publicznego")) << Snapshots()[0];
  ASSERT_EQ(uitest::Carets().size(), 3u);
  EXPECT_EQ(uitest::Carets()[1].row, 11) << Snapshots()[1];
  EXPECT_EQ(uitest::Carets()[1].col, 30) << Snapshots()[1];
  EXPECT_TRUE(Shows(Snapshots()[2], "D.2 DAROWIZNA 2     Rodzaj: na cele kultu religijnego")) << Snapshots()[2];
  EXPECT_EQ(DbfRows(data + "/Q5PDRX.DBF", "B06,O29,O35,O03,O15"),
            std::vector<std::string>{"42444|100.0|100.0|0.0|100.0"});
}

}  // namespace
