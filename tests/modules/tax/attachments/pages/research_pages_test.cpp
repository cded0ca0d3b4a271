// The PIT/BR pages: the sums of the layouts before 2018, of 2018-2022 and
// from 2023, the years of the carried-over costs, the research-centre
// states and the information on too high deductions, and the PIT/UZ
// differences.
#include <string>

#include <gtest/gtest.h>

#include "modules/tax/attachments/list/attachment_editor.h"
#include "modules/tax/attachments/pages/research_pages.h"
#include "tests/modules/tax/attachments/pages/pages_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class ResearchPages : public pagestest::Pages {
 protected:
  static void SetMark(const char* name, char c) { f4assign_char(AttachmentField(name), c); }
};

// Before 2018: 50 % of the costs for a micro, small or medium entrepreneur,
// 30 % for another; the deduction limited to the income.
TEST_F(ResearchPages, TheOldLayoutDeductsHalfOrThirtyPercent) {
  struct Case {
    char sme;
    double o08, o14, o11;
  } cases[] = {{'N', 300, 0, 800}, {'T', 500, 100, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sme);
    EmptyRecord(ReturnAttachmentsBinding.table);
    SetMark("A02", c.sme);
    SetAttachmentAmount("O03", 600);
    SetAttachmentAmount("O06", 400);
    SetAttachmentAmount("O01", 1000);
    SetAttachmentAmount("O13", 200);
    SetAttachmentAmount("O12", 800);
    ComputePitBRSumsBefore2018();
    EXPECT_DOUBLE_EQ(AttachmentAmount("O07"), 1000);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O08"), c.o08);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O02"), 500);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O14"), c.o14);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O15"), 500 + c.o14 + c.o08);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O11"), std::min(800.0, 500 + c.o14 + c.o08));
    (void)c.o11;
  }
}

// The old layout in the dialog: A02 typed 'T' recomputes at once.
TEST_F(ResearchPages, TheOldLayoutRecomputesWhileTyping) {
  Open(2017);
  SetMark("A02", 'N');
  SetAttachmentAmount("O03", 1000);
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // to A02
  Type("T");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Run(DefinePitBRPagesBefore2018);
  EXPECT_EQ(AttachmentMark("A02"), 'T');
  EXPECT_DOUBLE_EQ(AttachmentAmount("O08"), 500);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "500.00")) << Snapshots()[0];
}

// The centre's additional amount is capped at half the centre column up to
// 2022 and at the whole column from 2023; the deduction of the year is the
// smaller of the total and the income.
TEST_F(ResearchPages, TheCentreCapsAndTheIncomeLimit) {
  struct Case {
    bool from2023;
    double o14, o08;
  } cases[] = {{false, 500, 300}, {true, 1000, 600}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from2023);
    EmptyRecord(ReturnAttachmentsBinding.table);
    SetAttachmentAmount("O17", 600);
    SetAttachmentAmount("O25", 400);  // in the column, not in the cap of O08
    SetAttachmentAmount("O14", 1500);
    SetAttachmentAmount("O08", 1500);
    ComputePitBRSums(c.from2023);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O30"), 1000);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O14"), c.o14);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O08"), c.o08);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O33"), c.o14 + c.o08);
  }
  struct Limit {
    double o12, o11;
  } limits[] = {{5000, 5000}, {9000, 8000}, {8000, 8000}};
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.o12);
    EmptyRecord(ReturnAttachmentsBinding.table);
    SetAttachmentAmount("O01", 6000);
    SetAttachmentAmount("O02", 1500);  // carried over from an earlier year
    SetAttachmentAmount("O54", 500);
    SetAttachmentAmount("O12", l.o12);
    ComputePitBRSums(true);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O15"), 8000);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O11"), l.o11);
  }
}

// Deductions of C.1 and D.1.1 above what section B leaves: one message
// from 2023, the values kept.
TEST_F(ResearchPages, TooHighDeductionsAreShown) {
  struct Case {
    double c1, d1, l;
    const char* shown;  // null: none
  } cases[] = {
      {100, 0, 50, "Za duża suma odliczeń w części C.1. !"},
      {100, 30, 50, "Za duża suma odliczeń w części C.1. i D.1.1. !"},
      {0, 100, 50, "Za duża suma odliczeń w części D.1.1. !"},
      {100, 0, 200, nullptr},
      {0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c1 * 1000 + c.d1 + c.l / 1000);
    Snapshots().clear();
    EmptyRecord(ReturnAttachmentsBinding.table);
    SetAttachmentAmount("O40", c.c1);
    SetAttachmentAmount("O45", c.d1);
    SetAttachmentAmount("O31", c.l);
    if (c.shown) {
      Snap();
      Key(kKeyEnter);
    }
    RunScreen([] { ComputePitBRSums(true); });
    ASSERT_EQ(Snapshots().size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_TRUE(Shows(Snapshots()[0], c.shown)) << Snapshots()[0];
      // One message only.
      EXPECT_FALSE(Shows(Snapshots()[0], "Popraw")) << Snapshots()[0];
    }
    EXPECT_DOUBLE_EQ(AttachmentAmount("O40"), c.c1);
  }
  // Up to 2022 the message names the boxes to mend.
  Snapshots().clear();
  SetAttachmentAmount("O40", 100);
  SetAttachmentAmount("O31", 50);
  Snap();
  Key(kKeyEnter);
  RunScreen([] { ComputePitBRSums(false); });
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Popraw pozycje 48-51.")) << Snapshots()[0];
}

// 2024: the years 2019-2023 are taken, others refused; 0 hides the pair's
// amount.
TEST_F(ResearchPages, TheCarriedOverYearsAreTheFiveBefore) {
  struct Case {
    long year;
    bool refused;
  } cases[] = {{2019, false}, {2023, false}, {2018, true}, {2024, true}, {0, false}};
  Define(DefinePitBRPages2023);
  // The twelve years, four on the row and eight on its detail row.
  for (const char* name : {"L02", "L03", "L04", "L05", "Y.L06", "Y.L07", "Y.L08", "Y.L09", "Y.L10", "Y.L11",
                           "Y.L12", "Y.L13"}) {
    WigetDefinition* c = ControlOf(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->routine, PitBRYearRule) << name;
  }
  WigetDefinition* year = ControlOf("L02");
  ASSERT_NE(year, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    WigetEvent e{};
    e.code = kWeValidate;
    e.newLong = c.year;
    e.newDouble = static_cast<double>(c.year);
    EXPECT_EQ(PitBRYearRule(&e, year, 0), c.refused ? 1 : 0);
    if (c.refused) EXPECT_EQ(e.message, MSGID(20125));
  }
  // In 2025 the window moves with the working year.
  Open(2025);
  Define(DefinePitBRPages2023);
  WigetEvent e{};
  e.code = kWeValidate;
  e.newLong = 2024;
  EXPECT_EQ(PitBRYearRule(&e, ControlOf("L02"), 0), 0);
  e.newLong = 2019;
  EXPECT_EQ(PitBRYearRule(&e, ControlOf("L02"), 0), 1);
}

TEST_F(ResearchPages, AYearTypedInTheDialog) {
  SetMark("A08", 'N');
  SetAttachmentAmount("L03", 2020);
  Key(kKeyPgDn);
  Key(kKeyPgDn);  // page 3: the first year, L02
  Type("2018");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message
  Type("2021");
  Key(kKeyEnter);  // to its amount, now shown
  Type("700");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Define(DefinePitBRPages2023);
  SetPitBRStates2023(&context);
  EXPECT_TRUE(Hidden("O02"));
  EXPECT_FALSE(Hidden("O07"));
  Snapshots().clear();
  Run(DefinePitBRPages2023);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Nielegalny rok !")) << Snapshots()[0];
  EXPECT_DOUBLE_EQ(AttachmentAmount("L02"), 2021);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O02"), 700);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O15"), 700);
}

// The centre mark from 2023: 'N' clears C.1, sets A02 'N' and hides the
// centre's fields; 'T' fills the empty dates with the working year.
TEST_F(ResearchPages, TheCentreStatesFrom2023) {
  Define(DefinePitBRPages2023);
  SetMark("A08", 'N');
  SetMark("A02", 'T');
  SetAttachmentAmount("O40", 100);
  SetAttachmentAmount("O43", 5);
  SetPitBRStates2023(&context);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O40"), 0);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O43"), 0);
  EXPECT_EQ(AttachmentMark("A02"), 'N');
  for (const char* name : {"O17", "O14", "O33", "I04", "O44", "DA0", "A02", "A05"}) EXPECT_TRUE(Hidden(name)) << name;
  EXPECT_FALSE(Hidden("O01"));
  SetMark("A08", 'T');
  SetPitBRStates2023(&context);
  EXPECT_EQ(Text("DA0"), "20240101");
  EXPECT_EQ(Text("DA2"), "20241231");
  for (const char* name : {"O17", "O14", "I04", "DA0", "A05"}) EXPECT_FALSE(Hidden(name)) << name;
}

// The research and basic-research marks: the units' fields follow, an
// empty country of a unit becomes POLSKA.
TEST_F(ResearchPages, TheResearchMarksClearAndFillTheUnits) {
  SetMark("A08", 'T');
  SetMark("A03", 'T');
  SetText("I01", "Instytut");
  SetText("G02", "NIEMCY");
  SetMark("A05", 'T');
  for (int i = 0; i < 4; ++i) Key(kKeyPgDn);  // page 5
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // to A03
  Type("N");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Run(DefinePitBRPages2023);
  ASSERT_EQ(Snapshots().size(), 1u);
  // A05 and A06 are gone from the page.
  EXPECT_FALSE(Shows(Snapshots()[0], "TAK")) << Snapshots()[0];
  EXPECT_EQ(AttachmentMark("A03"), 'N');
  EXPECT_EQ(AttachmentMark("A05"), 'N');
  EXPECT_EQ(Text("I01"), "");
  EXPECT_EQ(Text("G02"), "");
  EXPECT_TRUE(Hidden("I01"));
  // Basic research with research: the empty countries become POLSKA.
  SetMark("A03", 'T');
  SetMark("A05", 'T');
  SetText("G02", "NIEMCY");
  Define(DefinePitBRPages2023);
  WigetEvent e{};
  e.code = kWeStored;
  WigetDefinition* a05 = ControlOf("A05");
  ASSERT_NE(a05, nullptr);
  a05->routine(&e, a05, 0);
  EXPECT_EQ(Text("G01"), "POLSKA");
  EXPECT_EQ(Text("G02"), "NIEMCY");
  EXPECT_EQ(Text("G03"), "POLSKA");
}

// 2018 shows the post offices of the units; 2019-2022 do not.
TEST_F(ResearchPages, OnlyThe2018UnitsHavePostOffices) {
  for (int year : {2018, 2019, 2020, 2022}) {
    SCOPED_TRACE(year);
    Open(year);
    Define(DefinePitBRPages2018);
    EXPECT_EQ(ControlOf("E02") != nullptr, year == 2018);
    EXPECT_NE(ControlOf("I03"), nullptr);
  }
}

// A wrong NIP warns and stays.
TEST_F(ResearchPages, AWrongNipWarns) {
  Key(kKeyEnter);
  Key(kKeyEnter);  // the names
  Type("5261040829");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  Run(DefinePitBRPages2023);
  EXPECT_EQ(Shown("Błędny NIP !"), 1) << AllShots();
  EXPECT_EQ(Text("D01"), "5261040829");
}

// PIT/UZ: the difference due is the smaller of the contributions and the
// deductions; what is left to pay and to refund.
TEST_F(ResearchPages, PitUZDifferences) {
  struct Case {
    double o01, o03, o06, o08;
    double o05, o07, o09;
  } cases[] = {{500, 300, 1000, 0, 300, 700, 0}, {200, 900, 100, 50, 200, 0, 150}};
  for (const Case& c : cases) {
    EmptyRecord(ReturnAttachmentsBinding.table);
    SetAttachmentAmount("O01", c.o01);
    SetAttachmentAmount("O03", c.o03);
    SetAttachmentAmount("O06", c.o06);
    SetAttachmentAmount("O08", c.o08);
    Define(DefinePitUZPages);
    WigetEvent e{};
    e.code = kWeStored;
    WigetDefinition* o01 = ControlOf("O01");
    o01->routine(&e, o01, 0);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O05"), c.o05);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O07"), c.o07);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O09"), c.o09);
  }
}

}  // namespace
