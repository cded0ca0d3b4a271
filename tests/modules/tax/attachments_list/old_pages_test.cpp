// The editor's pages and rules of the working years before 2018 by period:
// PIT/M up to 2014 halving for both parents and from 2015 with B.2's
// advance halved to whole złoty, PIT/BR of 2016 and of 2017, PIT-28/A
// without the 2 % boxes in 2015 and with the rates across up to 2014,
// PIT/B's statements from 2017.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "env/screen/dialog/dialog_controls.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/pages/income_pages.h"
#include "modules/tax/attachments/pages/research_pages.h"
#include "platform/keys.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

namespace QUIL_FILE_SCOPE {

class OldPages : public listtest::ListFirm {
 protected:
  // A blank row of the kind current, the amounts set.
  void Row(char kind, std::initializer_list<listtest::Value> values) {
    Add(kind, 1, kPersonTaxpayer, values);
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, d4reccount(ReturnAttachmentsBinding.table)), 0);
  }
  double A(const char* name) { return AttachmentAmount(name); }
  // Whether the pages of the kind in the working year have a control of
  // the field.
  bool HasControl(char kind, int year, const char* field) {
    AttachmentContext* c = nullptr;
    EXPECT_EQ(AllocateAttachmentContext(&c, 1), 0);
    c->returnKind = kReturnPit28;
    ResetWigetsDefinition(c->controls, kAttachmentControlCount * static_cast<int>(sizeof(WigetDefinition)), 1);
    FindAttachmentForm(kind, year)->pages(c, 1);
    const bool found = WigetBySource(c->controls, BoundFieldSlot(&ReturnAttachmentsBinding, field)) != nullptr;
    FreeWigets(c->controls);
    FreeAttachmentContext(c, 1);
    return found;
  }
};

TEST_F(OldPages, PitMUpTo2014HalvesForBothParents) {
  struct Case {
    char parents;
    double income, advance;
  };
  for (const Case& c : {Case{'1', 50.01, 16.67}, Case{'2', 100.02, 33.34}}) {
    SCOPED_TRACE(c.parents);
    OpenYear(2014, kReturnPit36);
    Row(kAttachmentPitM, {{"O01", 100.02}, {"O03", 33.34}, {"A01", std::string(1, c.parents).c_str()}});
    ComputePitMSums2014();
    EXPECT_DOUBLE_EQ(A("O21"), 100.02);
    EXPECT_DOUBLE_EQ(A("O23"), c.income);
    EXPECT_DOUBLE_EQ(A("O24"), c.advance);
    TearDown();
    SetUp();
  }
  EXPECT_EQ(FindAttachmentForm(kAttachmentPitM, 2014)->pages, DefinePitMPages2014);
  EXPECT_EQ(FindAttachmentForm(kAttachmentPitM, 2015)->pages, DefinePitMPages);
}

TEST_F(OldPages, PitMOf2016HalvesTheAdvanceOfBothParentsToWholeZloty) {
  OpenYear(2016, kReturnPit36);
  Row(kAttachmentPitM, {{"O01", 100}, {"O27", 101}});
  ComputePitMSums();
  EXPECT_DOUBLE_EQ(A("O02"), 100);
  EXPECT_DOUBLE_EQ(A("O21"), 100);
  EXPECT_DOUBLE_EQ(A("O48"), 51);
}

TEST_F(OldPages, PitBRTakesTheRatesOfItsYear) {
  struct Case {
    int year;
    double o02, o08, o10;
  };
  for (const Case& c : {Case{2016, 300, 80, 380}, Case{2017, 500, 200, 800}}) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit36);
    Row(kAttachmentPitBR, {{"A02", "T"}, {"O01", 1000}, {"O13", 200}, {"O03", 100}, {"O04", 100}, {"O05", 100},
                           {"O06", 100}, {"O12", 100000}});
    ComputePitBRSumsBefore2018();
    EXPECT_DOUBLE_EQ(A("O02"), c.o02);
    EXPECT_DOUBLE_EQ(A("O07"), 400);
    EXPECT_DOUBLE_EQ(A("O08"), c.o08);
    EXPECT_DOUBLE_EQ(A("O10"), c.o10);
    EXPECT_DOUBLE_EQ(A("O11"), c.o10);
    if (c.year == 2017) {
      EXPECT_DOUBLE_EQ(A("O14"), 100);
      EXPECT_DOUBLE_EQ(A("O15"), 800);
    }
    TearDown();
    SetUp();
  }
}

TEST_F(OldPages, Pit28AEntersThe2PercentRevenueFrom2016AndRatesAcrossUpTo2014) {
  struct Case {
    int year;
    bool twoPercent, rental;
  };
  for (const Case& c : {Case{2014, false, true}, Case{2015, false, true}, Case{2016, true, true}}) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit28);
    Row(kAttachmentPit28A, {});
    EXPECT_EQ(HasControl(kAttachmentPit28A, c.year, "O08"), c.twoPercent);
    EXPECT_EQ(HasControl(kAttachmentPit28A, c.year, "O15"), c.twoPercent);
    EXPECT_EQ(HasControl(kAttachmentPit28A, c.year, "O07"), c.rental);
    EXPECT_TRUE(HasControl(kAttachmentPit28A, c.year, "O14"));
    TearDown();
    SetUp();
  }
}

// PIT-28/B before 2018: a share of 33.333 % of 1,000.00 is 333.33 to the
// partner, and the totals by rate add both partnerships' shares.
TEST_F(OldPages, Pit28BSharesTheSixRatesOfTheOlderForm) {
  OpenYear(2016, kReturnPit28);
  Add(kAttachmentPit28B, 1, kPersonTaxpayer, {{"M01", 33.333}, {"M02", 50}, {"O28", 200}});
  uitest::Type("1000");
  uitest::Key(kKeyEnter);
  uitest::Key(kKeyF2);
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  EXPECT_EQ(Edit(1, BoundFieldSlot(&ReturnAttachmentsBinding, "O02")), kAttachmentStored);
  EXPECT_EQ(Rows("O01,O14,O15,O41,O53"), (std::vector<std::string>{"1000.0|333.33|333.33|100.0|433.33"}));
}

// PIT/B's section E of the statements (A02-A04) exists from 2017.
TEST_F(OldPages, PitBStatementsStandFrom2017) {
  for (int year : {2016, 2017}) {
    SCOPED_TRACE(year);
    OpenYear(year, kReturnPit36);
    Row(kAttachmentPitB, {});
    for (const char* mark : {"A02", "A03", "A04"}) EXPECT_EQ(HasControl(kAttachmentPitB, year, mark), year == 2017) << mark;
    TearDown();
    SetUp();
  }
}

}  // namespace
