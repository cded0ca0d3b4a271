// The prints of the working years before 2018: the variant stamps of the
// years, the 2 % boxes of PIT-28/A from 2016, PIT-28/B's number from its
// return, PIT/M's choice of the parents up to 2014 and its stored amounts,
// PIT/BR's research units only with research and basic research, PIT/D's
// identifier captions, and the pre-printed form asked and obeyed.
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "tests/modules/tax/attachments_print/print_fixture.h"

namespace QUIL_FILE_SCOPE {

using printrows::FilledPage;
using uitest::Key;

class OldPrint : public printrows::PrintRows {};

TEST_F(OldPrint, TheYearsStampTheirVariantNumbers) {
  struct Case {
    char kind;
    int year, column;
    const char* stamp;
  };
  const Case cases[] = {{'4', 2014, 120, "24"}, {'4', 2015, 120, "25"}, {'4', 2016, 120, "26"},
                        {'1', 2017, 119, "17"}, {'1', 2014, 119, "15"}, {'3', 2015, 120, "14"},
                        {'5', 2014, 120, "6"},  {'8', 2016, 120, "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.year);
    OpenYear(c.year, '2');
    Add(c.kind, 1, 'P');
    FilledPage p = Fill(c.kind, 1);
    ASSERT_EQ(p.filled, 0);
    EXPECT_EQ(p.TextAt(63, c.column, static_cast<int>(std::string(c.stamp).size())), c.stamp) << p.TextRow(63);
    TearDown();
    SetUp();
  }
}

TEST_F(OldPrint, Pit28AFillsThe2PercentBoxesFrom2016) {
  for (int year : {2015, 2016}) {
    SCOPED_TRACE(year);
    OpenYear(year, '1');
    Add(kAttachmentPit28A, 1, 'P', {{"O08", 100}, {"O15", 200}, {"O09", 300}});
    FilledPage p = Fill(kAttachmentPit28A, 1);
    EXPECT_EQ(p.Blank(15, 11), year == 2015);
    EXPECT_EQ(p.Blank(16, 11), year == 2015);
    if (year == 2016) EXPECT_EQ(p.At(15, 11), "     100.00");
    EXPECT_EQ(p.At(17, 11), "     300.00");
    TearDown();
    SetUp();
  }
}

TEST_F(OldPrint, Pit28BTakesItsNumberFromTheReturn) {
  OpenYear(2016, '1');
  f4assign_long(Field(&AnnualReturnsBinding, "K07"), 3);
  d4write(AnnualReturnsBinding.table, 1);
  Add(kAttachmentPit28B, 1, 'P');
  EXPECT_EQ(Fill(kAttachmentPit28B, 1).At(6, 2), " 3");
}

TEST_F(OldPrint, PitMOf2014ChoosesTheParentsAndShowsTheStoredAmounts) {
  struct Case {
    const char* parents;
    int marked, empty;
  };
  for (const Case& c : {Case{"1", 28, 40}, Case{"2", 40, 28}}) {
    SCOPED_TRACE(c.parents);
    OpenYear(2014, '2');
    Add(kAttachmentPitM, 1, 'P', {{"A01", c.parents}, {"O23", 50.01}, {"O24", 0.0}});
    FilledPage p = Fill(kAttachmentPitM, 1);
    EXPECT_EQ(p.At(c.marked, 1), "X");
    EXPECT_EQ(p.At(c.empty, 1), " ");
    EXPECT_EQ(p.At(29, 12), "       50.01");
    EXPECT_EQ(p.At(30, 12), "        0.00");
    TearDown();
    SetUp();
  }
}

TEST_F(OldPrint, PitBRPrintsTheUnitsOnlyWithResearchAndBasicResearch) {
  struct Case {
    const char *research, *basic;
    bool units;
  };
  for (const Case& c : {Case{"T", "T", true}, Case{"T", "N", false}, Case{"N", "T", false}}) {
    SCOPED_TRACE(testing::Message() << c.research << c.basic);
    OpenYear(2017, '2');
    Add(kAttachmentPitBR, 1, 'P', {{"A03", c.research}, {"A05", c.basic}, {"I01", "Instytut"}, {"O13", 10}});
    FilledPage p1 = Fill(kAttachmentPitBR, 1);
    EXPECT_EQ(p1.At(13, 12), "       10.00");
    EXPECT_EQ(p1.At(25, 1), c.research[0] == 'T' && c.basic[0] == 'T' ? "X" : " ");
    FilledPage p2 = Fill(kAttachmentPitBR, 2);
    ASSERT_EQ(p2.filled, 0);
    EXPECT_EQ(p2.At(28, 8), c.units ? "Instytut" : "        ");
    TearDown();
    SetUp();
  }
}

TEST_F(OldPrint, PitDCaptionsBothIdentifiersOnTheDrawnForm) {
  OpenYear(2015, '2');
  Add(kAttachmentPitD, 1, 'P', {{"D01", "52602502740"}, {"D02", "7740001454"}});
  FilledPage p = Fill(kAttachmentPitD, 1);
  EXPECT_NE(p.TextRow(2).find("Numer PESEL podatnika"), std::string::npos) << p.TextRow(2);
  EXPECT_NE(p.TextRow(2).find("Identyfikator podatkowy NIP małżonka"), std::string::npos) << p.TextRow(2);
}

// Every form of these years asks for the pre-printed form; 'T' prints on the
// 79-column blank.
TEST_F(OldPrint, EveryFormAsksForThePrePrintedFormAndObeys) {
  for (char kind : {'1', '2', '3', '4', '5', '8'}) {
    SCOPED_TRACE(kind);
    OpenYear(2016, kind == '1' || kind == '2' ? '1' : '2');
    Add(kind, 1, 'P');
    const AttachmentPrintForm* f = FindAttachmentPrintForm(kind, 2016);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->prePrinted, kPrePrintedOffered);
    ASSERT_NE(f->slotsPrePrinted, nullptr);
    FilledPage pre = Fill(kind, 1, true);
    EXPECT_EQ(pre.filled, 0);
    EXPECT_EQ(pre.width, 79);
    TearDown();
    SetUp();
  }
}

// PIT/O before 2018: sections B and C on the first attachment only, a
// child's names and birth date only without its PESEL, its months marked
// where the field holds 'T', the reliefs of each child from 2014.
TEST_F(OldPrint, PitOFillsItsSectionsByVariant) {
  struct Case {
    int year;
    int page, child, pesel, months, amount, internet;  // the slots of child 1 on its page
  };
  const Case cases[] = {{2013, 3, 1, 100, 106, 0, 70}, {2015, 3, 1, 100, 106, 80, 70}, {2016, 3, 1, 100, 105, 130, 294}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, '2');
    Add(kAttachmentPitO, 1, 'P',
        {{"O01", 100}, {"O21", 50}, {"A12", "T"}, {"E05", "Ola"}, {"DA3", "20100315"}, {"D06", "TNT         "},
         {"O39", 30}, {"D08", "10250112345"}, {"E06", "Ewa"}});
    const long second = Add(kAttachmentPitO, 2, 'P', {{"O01", 900}, {"O21", 9}});
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(second - 1)), 0);
    FilledPage p1 = Fill(kAttachmentPitO, 1), p2 = Fill(kAttachmentPitO, 2);
    EXPECT_EQ(p1.At(11, 11), "     100.00");
    EXPECT_EQ(p1.At(c.internet, 1), "X");
    EXPECT_EQ(p2.At(41, 11), "      50.00");
    FilledPage e = Fill(kAttachmentPitO, c.page);
    EXPECT_EQ(e.At(c.pesel + 1, 3), "Ola");
    EXPECT_EQ(e.At(c.pesel + 3, 10), "15-03-2010");
    EXPECT_EQ(e.At(c.months, 1) + e.At(c.months + 1, 1) + e.At(c.months + 2, 1) + e.At(c.months + 3, 1), "X X ");
    if (c.amount) EXPECT_EQ(e.At(c.amount, 11), "      30.00");
    // Child 2 has a PESEL: no names.
    if (c.year < 2016) {
      EXPECT_EQ(e.At(130, 11), "10250112345");
      EXPECT_TRUE(e.Blank(131, 3));
    }
    // The second attachment: no sections B and C.
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, static_cast<int32_t>(second)), 0);
    EXPECT_TRUE(Fill(kAttachmentPitO, 1).Blank(11, 11));
    EXPECT_TRUE(Fill(kAttachmentPitO, 2).Blank(41, 11));
    TearDown();
    SetUp();
  }
  EXPECT_EQ(FindAttachmentPrintForm(kAttachmentPitO, 2013)->pages, 3);
  EXPECT_EQ(FindAttachmentPrintForm(kAttachmentPitO, 2017)->pages, 4);
}

}  // namespace
