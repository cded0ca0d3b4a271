// The PIT/ZG, PIT/M and PIT/D pages in a headless dialog: the groups of
// PIT/ZG that exclude each other and its part by return kind, the PIT/M
// incomes, losses and halves, the PIT/D split groups with their limits and
// the identifier warnings.
#include <string>

#include <gtest/gtest.h>

#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/pages/income_pages.h"
#include "modules/tax/attachments/pages/research_pages.h"
#include "tests/modules/tax/attachments/pages/pages_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class IncomePages : public pagestest::Pages {};

// The editions from 2023 serve every later working year.
TEST(AttachmentPageRows, TheLastEditionsPagesServeTheLaterYears) {
  struct Case {
    char kind;
    int year;
    void (*pages)(AttachmentContext*, int);
  } cases[] = {
      {kAttachmentPitZG, 2022, DefinePitZGPages},      {kAttachmentPitZG, 2023, DefinePitZGPages2023},
      {kAttachmentPitZG, 2025, DefinePitZGPages2023},  {kAttachmentPitM, 2021, DefinePitMPages},
      {kAttachmentPitM, 2022, DefinePitMPages2022},    {kAttachmentPitM, 2025, DefinePitMPages2023},
      {kAttachmentPitBR, 2018, DefinePitBRPages2018},  {kAttachmentPitBR, 2022, DefinePitBRPages2018},
      {kAttachmentPitBR, 2025, DefinePitBRPages2023},  {kAttachmentPitD, 2025, DefinePitDPages},
      {kAttachmentPitUZ, 2025, DefinePitUZPages},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.year));
    ASSERT_NE(FindAttachmentForm(c.kind, c.year), nullptr);
    EXPECT_EQ(FindAttachmentForm(c.kind, c.year)->pages, c.pages);
  }
}

// PIT/ZG of 2022 on a PIT-36: an ust. 8 income hides and zeroes the ust. 9
// columns when its field is left; back to 0 shows them again.
TEST_F(IncomePages, PitZGOfTheOldLayoutExcludesTheOtherGroup) {
  Open(2022);
  context.returnKind = kReturnPit36;
  SetText("F02", "NIEMCY");
  SetAttachmentAmount("O06", 7);
  SetAttachmentAmount("O13", 3);
  Key(kKeyEnter);  // the country, to O01
  Type("100");
  Key(kKeyEnter);  // left: O02 and O03 hidden, the next is O04
  Snap();
  Key(kKeyUp);
  Type("0");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(DefinePitZGPages);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O01"), 0);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O06"), 0);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O13"), 0);
  for (const char* name : {"O02", "O03", "O06", "O13", "O19", "O01", "O04"}) EXPECT_FALSE(Hidden(name)) << name;
  // The old layout keeps its totals for the store.
  EXPECT_DOUBLE_EQ(AttachmentAmount("O20"), 0);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  // While O01 held 100 the ust. 9 columns were blank: the employment row
  // shows the one amount.
  bool employment = false;
  for (const std::string& line : screentest::Lines(Snapshots()[0]))
    if (line.find("Stosunek pracy") != std::string::npos)
      employment = line.find("100.00") != std::string::npos && line.find("0.00", line.find("100.00") + 6) == std::string::npos;
  EXPECT_TRUE(employment) << Snapshots()[0];
}

// From 2023 on a PIT-36 the totals follow on leaving a field; the business
// revenue never enters O20; an ust. 9 amount zeroes the ust. 8 group.
TEST_F(IncomePages, PitZGFrom2023KeepsItsTotals) {
  struct Case {
    const char* what;
    const char* typed[2];  // O01, then the next field reached (O04 or, with O01 0, O02)
    double o20, o21, o04;
    bool ust8Hidden;
  } cases[] = {
      {"ust. 8", {"100", "500"}, 109, 0, 500, false},
      {"ust. 9", {"0", "40"}, 0, 40, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(2024);
    context.returnKind = kReturnPit36;
    SetText("F02", "NIEMCY");
    // An ust. 8 income beside the one typed.
    if (!c.ust8Hidden) SetAttachmentAmount("O05", 9);
    Key(kKeyEnter);
    Type(c.typed[0]);
    Key(kKeyEnter);
    Type(c.typed[1]);
    Key(kKeyEnter);
    Key(kKeyEsc);
    Run(DefinePitZGPages2023);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O20"), c.o20);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O21"), c.o21);
    EXPECT_DOUBLE_EQ(AttachmentAmount("O04"), c.o04);
    EXPECT_EQ(Hidden("O05"), c.ust8Hidden);
    EXPECT_EQ(Hidden("O02"), !c.ust8Hidden);
  }
}

// The part of PIT/ZG from 2023 follows the return kind.
TEST_F(IncomePages, PitZGFrom2023ShowsThePartOfTheReturnKind) {
  struct Case {
    char kind;
    std::initializer_list<const char*> editable, absent;
  } cases[] = {
      {kReturnPit36, {"O01", "O04", "O19"}, {"O11", "O23", "O25"}},
      {kReturnPit36L, {"O23", "O24"}, {"O01", "O04", "O20", "O25", "O28"}},
      {kReturnPit38, {"O25", "O26", "O27", "O28"}, {"O01", "O23", "O24"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    context.returnKind = c.kind;
    Define(DefinePitZGPages2023);
    for (const char* name : c.editable) {
      WigetDefinition* control = ControlOf(name);
      ASSERT_NE(control, nullptr) << name;
      EXPECT_EQ(control->type & kWigetReadOnly, 0u) << name;
    }
    for (const char* name : c.absent) EXPECT_EQ(ControlOf(name), nullptr) << name;
    // Beside the shown head, only the country is entered.
    EXPECT_EQ(ControlOf("F01")->type & kWigetReadOnly, kWigetReadOnly);
    EXPECT_EQ(ControlOf("F02")->type & kWigetReadOnly, 0u);
  }
}

// PIT/M: income and loss of a line, the totals, the half of the advances
// in whole złoty and what B.3 adds.
TEST_F(IncomePages, PitMSums) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<const char*, double>> typed, expected;
  } cases[] = {
      {"loss", {{"O09", 1000}, {"O10", 1500}}, {{"O11", 0}, {"O12", 500}, {"O19", 1000}, {"O21", 0}}},
      {"income", {{"O14", 2000}, {"O15", 500}, {"O09", 100}}, {{"O16", 1500}, {"O17", 0}, {"O21", 1600}, {"O20", 500}}},
      {"halves", {{"O37", 101}, {"O13", 10}, {"O33", 300.03}},
       {{"O46", 101}, {"O48", 51}, {"O22", 10}, {"O24", 61}, {"O45", 300.03}, {"O47", 150.02}, {"O23", 150.02}}},
      {"old lines", {{"O01", 50}, {"O25", 20}, {"O27", 3}},
       {{"O02", 50}, {"O26", 20}, {"O21", 50}, {"O45", 20}, {"O47", 10}, {"O48", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyRecord(ReturnAttachmentsBinding.table);
    for (const auto& [name, value] : c.typed) SetAttachmentAmount(name, value);
    ComputePitMSums();
    for (const auto& [name, value] : c.expected) EXPECT_DOUBLE_EQ(AttachmentAmount(name), value) << name;
  }
}

// The PIT/M pages of 2023 compute while typing.
TEST_F(IncomePages, PitMPagesOf2023ComputeWhileTyping) {
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // the child's identification
  Type("1000,00");
  Key(kKeyEnter);
  Type("1500.00");
  Key(kKeyEnter);
  Snap();
  Key(kKeyPgDn);
  Type("101");  // B.2 advance of the property rights, in whole złoty
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Run(DefinePitMPages2023);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O11"), 0);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O12"), 500);
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "500.00")) << Snapshots()[0];
}

// PIT/D on a PIT-28: the total goes into the PIT-28 part; a part above the
// total is refused; the other part takes the rest.
TEST_F(IncomePages, PitDSplitsTheTotalOfAPit28) {
  context.returnKind = kReturnPit28;
  Key(kKeyPgDn);
  Type("1000");
  Key(kKeyEnter);
  Type("1000.01");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the message
  Type("400");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(DefinePitDPages);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Za duża kwota !")) << Snapshots()[0];
  EXPECT_DOUBLE_EQ(AttachmentAmount("O01"), 1000);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O02"), 400);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O03"), 600);
}

// The savings in a housing account: 11,340.00 at most.
TEST_F(IncomePages, PitDSavingsHaveTheirLimit) {
  context.returnKind = kReturnPit37;
  for (int i = 0; i < 3; ++i) Key(kKeyPgDn);
  Type("11340.01");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("11340.00");
  Key(kKeyEnter);
  Type("60");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(DefinePitDPages);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "Maksymalna kwota odliczenia wynosi 11340.00")) << Snapshots()[0];
  EXPECT_DOUBLE_EQ(AttachmentAmount("O17"), 11340);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O19"), 11400);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O21"), 11400);  // the PIT-36/37 part of a PIT-37
  EXPECT_DOUBLE_EQ(AttachmentAmount("O20"), 0);
}

// The split rules by return kind and by share.
TEST_F(IncomePages, PitDSplitRules) {
  struct Step {
    const char* field;
    int userValue;
    double value;
  };
  struct Case {
    const char* what;
    char kind;
    std::initializer_list<Step> steps;
    std::initializer_list<std::pair<const char*, double>> expected;
  } cases[] = {
      {"PIT-36", kReturnPit36, {{"O10", 8, 900}}, {{"O11", 0}, {"O12", 900}}},
      {"PIT-36S", kReturnPit36S, {{"O19", 16, 50}}, {{"O20", 0}, {"O21", 50}}},
      {"PIT-36L", kReturnPit36L, {{"O01", 0, 700}}, {{"O02", 0}, {"O03", 0}}},
      {"a new total zeroes the shares", kReturnPit28, {{"O04", 3, 5}, {"O01", 0, 700}}, {{"O02", 700}, {"O04", 0}}},
      {"taxpayer share", kReturnPit28, {{"O01", 0, 700}, {"O04", 3, 300}}, {{"O05", 400}}},
      {"spouse share", kReturnPit36, {{"O01", 0, 700}, {"O07", 6, 200}}, {{"O06", 500}}},
      {"spouse share 0 with a taxpayer share", kReturnPit36, {{"O01", 0, 700}, {"O06", 5, 100}, {"O07", 6, 0}}, {{"O06", 700}}},
      {"spouse share 0 alone", kReturnPit36, {{"O01", 0, 700}, {"O07", 6, 0}}, {{"O06", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmptyRecord(ReturnAttachmentsBinding.table);
    context.returnKind = c.kind;
    Define(DefinePitDPages);
    for (const Step& s : c.steps) {
      SetAttachmentAmount(s.field, s.value);
      WigetEvent e{};
      e.code = kWeStored;
      WigetDefinition* control = ControlOf(s.field);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(control->userValue, s.userValue);
      PitDSplitRule(&e, control, 0);
    }
    for (const auto& [name, value] : c.expected) EXPECT_DOUBLE_EQ(AttachmentAmount(name), value) << name;
  }
  // Each share is refused above its part.
  SetAttachmentAmount("O02", 300);
  WigetEvent e{};
  e.code = kWeValidate;
  e.newDouble = 300.01;
  EXPECT_EQ(PitDSplitRule(&e, ControlOf("O05"), 0), 1);
  EXPECT_EQ(PitDSplitRule(&e, ControlOf("O04"), 0), 1);
  e.newDouble = 300;
  EXPECT_EQ(PitDSplitRule(&e, ControlOf("O05"), 0), 0);
}

// Opened by a return check with a limit, page 2 shows the limit, at column
// 50 on a return without a spouse part, at 58 with one.
TEST_F(IncomePages, PitDShowsTheCallersLimit) {
  context.callerAmount = 5000;
  context.callerMode = 0;
  Define(DefinePitDPages);
  EXPECT_EQ(WigetBySource(Controls(), &context.callerAmount), nullptr);
  int columns[2] = {};
  for (int spouse = 0; spouse < 2; ++spouse) {
    context.callerMode = 1;
    context.spouseFlag = spouse;
    Define(DefinePitDPages);
    WigetDefinition* limit = WigetBySource(Controls(), &context.callerAmount);
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->type & kWigetReadOnly, kWigetReadOnly);
    columns[spouse] = limit->col;
  }
  EXPECT_EQ(columns[1] - columns[0], 8);
  context.spouseFlag = 0;
  Key(kKeyPgDn);
  Snap();
  Key(kKeyEsc);
  Run(DefinePitDPages);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Maksymalna kwota odliczeń")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "5000.00")) << Snapshots()[0];
}

// A wrong NIP or PESEL warns and stays.
TEST_F(IncomePages, IdentifiersWarnAndStay) {
  Type("5261040829");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  Run(DefinePitDPages);
  EXPECT_EQ(Shown("Błędny NIP lub PESEL !"), 1) << AllShots();
  EXPECT_EQ(Text("D01"), "5261040829");
  Type("5261040829");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEsc);
  Open(2024);
  Run(DefinePitUZPages);
  EXPECT_EQ(Shown("Błędny NIP lub PESEL !"), 2) << AllShots();
}

}  // namespace
