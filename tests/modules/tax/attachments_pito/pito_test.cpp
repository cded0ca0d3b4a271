// The PIT/O rules and pages of the attachment editor: the child reliefs by
// the child's place in the family, the number of children of the older
// forms, the caps and limits, the hints by year, and the pages of 2023 and
// 2024 run on the headless console over a firm folder (dbfread).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/decl/tax_year.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/screen/keyboard.h"
#include "env/text/cp_literal.h"
#include "modules/tax/attachments/list/attachment_totals.h"
#include "modules/tax/attachments/pito/pito_pages.h"
#include "modules/tax/attachments/pito/pito_rules.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

using listtest::Value;

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PitORules : public listtest::ListFirm {
 protected:
  // A new PIT/O row of the year's return in the buffers, its context as
  // the editor prepares it (the slots' places 1 to 8, a spouse part).
  void NewRow(int year, char returnKind = kReturnPit37) {
    OpenYear(year, returnKind);
    ASSERT_EQ(StartAttachmentRow(kAttachmentPitO, 1, kPersonTaxpayer, true), 0);
    context = AttachmentContext{};
    context.attachmentKind = kAttachmentPitO;
    context.returnKind = returnKind;
    context.formVariant = AttachmentVariant(kAttachmentPitO, year);
    context.spouseFlag = 1;
    context.pitORowOrdinal = 1;
    for (int i = 0; i < 8; ++i) context.pitOLineNumbers[i] = i + 1;
    SetCurrentAttachmentContext(&context);
  }
  void TearDown() override {
    SetCurrentAttachmentContext(nullptr);
    ListFirm::TearDown();
  }
  double A(const char* name) { return AttachmentAmount(name); }
  // A control over the field, for the routines that read their control.
  WigetDefinition ControlOf(const char* name, int userValue = 0) {
    WigetDefinition c{};
    c.source = name[0] == 'Y' ? static_cast<const void*>(BoundFieldSlot(&ReturnAttachmentDetailsBinding, name + 2))
                              : static_cast<const void*>(BoundFieldSlot(&ReturnAttachmentsBinding, name));
    c.userValue = userValue;
    return c;
  }
  AttachmentContext context{};
};

// From 2022 the reliefs follow the months: the place of a child is its
// place among the slots with months for either person, so the spouse's
// child after the taxpayer's two is the family's third.
TEST_F(PitORules, ChildReliefsFollowTheChildsPlaceInTheFamily) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> months;
    std::vector<std::pair<const char*, double>> reliefs;
    double o21, o22;
    int children;
  };
  const Case cases[] = {
      {"four children of the taxpayer",
       {{"K03", 12}, {"Y.K06", 12}, {"Y.K08", 12}, {"Y.K10", 12}},
       {{"O39", 1112.04}, {"O41", 1112.04}, {"O43", 2000.04}, {"O45", 2700.00}},
       6924.12, 0, 4},
      {"the spouse's third child of the family",
       {{"K03", 12}, {"Y.K06", 12}, {"Y.K09", 12}},
       {{"O39", 1112.04}, {"O41", 1112.04}, {"O43", 0}, {"O44", 2000.04}},
       2224.08, 2000.04, 3},
      {"half a year each of one child",
       {{"K03", 6}, {"K04", 6}},
       {{"O39", 556.02}, {"O40", 556.02}},
       556.02, 556.02, 1},
      {"a gap between the children",
       {{"K03", 12}, {"Y.K10", 12}},
       {{"O39", 1112.04}, {"O45", 1112.04}},
       2224.08, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRow(2024);
    for (const auto& [field, months] : c.months) SetAttachmentAmount(field, months);
    EXPECT_EQ(ComputePitOChildReliefs(&context), c.children);
    PitOChildBoxes(&context, 0);
    PitOChildBoxes(&context, 1);
    for (const auto& [field, relief] : c.reliefs) EXPECT_DOUBLE_EQ(A(field), relief) << field;
    EXPECT_DOUBLE_EQ(A("O21"), c.o21);
    EXPECT_DOUBLE_EQ(A("O22"), c.o22);
    EXPECT_EQ(A("K02"), c.children);
    TearDown();
    SetUp();
  }
}

// Up to 2021 the number of children fills the first slots with the
// taxpayer's twelve months; 0 empties all six; one child's months of the
// two persons never pass 12.
TEST_F(PitORules, TheNumberOfChildrenFillsAndEmptiesTheSlotsUpTo2021) {
  NewRow(2020);
  SetAttachmentAmount("K02", 3);
  SetPitOChildrenCount(&context, 3);
  EXPECT_DOUBLE_EQ(A("O21"), 4224.12);
  EXPECT_DOUBLE_EQ(A("O21"), ChildReliefLimit(3));
  EXPECT_DOUBLE_EQ(A("O43"), 2000.04);
  EXPECT_EQ(A("L04"), 12);
  EXPECT_DOUBLE_EQ(A("O25"), 4224.12);

  SetAttachmentAmount("K02", 0);
  SetPitOChildrenCount(&context, 0);
  for (const char* name : {"K03", "L02", "L04", "O39", "O41", "O43", "O21", "O22", "O25"})
    EXPECT_EQ(A(name), 0) << name;

  SetChildMonths(&context, 1, 12, 0);
  EXPECT_DOUBLE_EQ(A("O39"), 1112.04);
  SetChildMonths(&context, 1, 12, 1);
  EXPECT_EQ(A("K03"), 0);
  EXPECT_EQ(A("O39"), 0);
  EXPECT_EQ(A("O21"), 0);
  EXPECT_DOUBLE_EQ(A("O40"), 1112.04);
  EXPECT_DOUBLE_EQ(A("O22"), 1112.04);
}

// The typed values refused, with the messages the user reads.
TEST_F(PitORules, BadCountsMonthsAndInternetAmountsAreRefused) {
  struct Case {
    WigetRoutine routine;
    double value;
    const char* message;  // null: accepted
  };
  const Case cases[] = {
      {PitOChildrenCountRoutine, 6, nullptr},       {PitOChildrenCountRoutine, 7, "Zła wartość!"_cp},
      {PitOChildMonthsRoutine, 12, nullptr},        {PitOChildMonthsRoutine, 13, "Nielegalny miesiąc !"_cp},
      {PitOChildMonthsRoutineSpouse, 13, "Nielegalny miesiąc !"_cp},
      {PitOInternetLimitRoutine, 760.00, nullptr},  {PitOInternetLimitRoutine, 760.01, "Maksymalna kwota odliczenia wynosi 760.00"},
  };
  NewRow(2020);
  WigetDefinition control = ControlOf("K03", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    WigetEvent e{};
    e.code = kWeValidate;
    e.newDouble = c.value;
    EXPECT_EQ(c.routine(&e, &control, 0), c.message ? 1 : 0);
    EXPECT_EQ(e.message ? std::string(e.message) : std::string(), c.message ? std::string(c.message) : std::string());
  }
}

// In the return's tax check of 2020 a typed child relief is held to the
// check's amount.
TEST_F(PitORules, TheTaxCheckCapsATypedChildRelief) {
  NewRow(2020, kReturnPit36);
  context.callerMode = 2;
  context.callerAmount = 1000.00;
  SetAttachmentAmount("K02", 1);
  SetChildMonths(&context, 1, 12, 0);
  SetAttachmentAmount("O21", 1112.04);
  WigetDefinition control = ControlOf("O21");
  WigetEvent e{};
  e.code = kWeStored;
  PitOChildReliefCapRoutine(&e, &control, 0);
  EXPECT_DOUBLE_EQ(A("O21"), 1000.00);
  EXPECT_DOUBLE_EQ(A("O25"), 1000.00);
}

// The standard maximums hinted: the IKZE one is the year's own.
TEST(PitOHints, TheStandardMaximumsByYear) {
  struct Case {
    const char* field;
    int year;
    double maximum;
  };
  const Case cases[] = {{"O33", 2022, 0},        {"O33", 2023, 12483.00}, {"O34", 2024, 14083.20},
                        {"O33", 2025, 15611.40}, {"O33", 2026, 16956.00}, {"O05", 2018, 2280.00},
                        {"O11", 2018, 0},        {"O12", 2019, 53000.00}, {"Y.O80", 2024, 250000.00},
                        {"O27", 2024, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PitOStandardMaximum(c.field, c.year), c.maximum) << c.field << c.year;
  EXPECT_DOUBLE_EQ(TaxFiguresOfYear(2024)->ikzeLimit, 14083.20);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

class PitOPages : public listtest::ListFirm {
 protected:
  const void* Source(const char* name) {
    return name[0] == 'Y' ? static_cast<const void*>(BoundFieldSlot(&ReturnAttachmentDetailsBinding, name + 2))
                          : static_cast<const void*>(BoundFieldSlot(&ReturnAttachmentsBinding, name));
  }
  std::string AllShots() {
    std::string all;
    for (const std::string& s : Snapshots()) all += s + "\n----\n";
    return all;
  }
};

// A PIT/O of 2024 on a jointly filed PIT-37: the amounts typed on its
// pages, the donations go into their kinds' boxes and the totals shown and
// stored follow.
TEST_F(PitOPages, TheDonationsOf2024GoIntoTheirBoxesAndTotals) {
  OpenYear(2024, kReturnPit37);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"D23", "11211111"}});
  struct Typed {
    const char* field;
    const char* text;
  };
  for (const Typed& t : {Typed{"O27", "100"}, Typed{"O29", "50,00"}, Typed{"O50", "30.00"}, Typed{"O09", "760.00"},
                         Typed{"O33", "1000"}}) {
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
    Type(t.text);
    Key(kKeyDown);  // leaves the amount
    Snapshots().clear();
    Snap();
    Key(kKeyF2);
    EXPECT_EQ(Edit(1, Source(t.field)), 15360) << t.field;
  }
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "RAZEM odliczenia od dochodu (przychodu)                1910.00         30.00"))
      << Snapshots()[0];
  EXPECT_EQ(Rows("O01,O35,O02,O36,O09,O33,O15,O16"),
            (std::vector<std::string>{"150.0|0.0|0.0|30.0|760.0|1000.0|1910.0|30.0"}));
}

// The limits of single amounts: the Internet expenses above 760.00 are
// refused (the editor stays on the field, nothing is stored); an amount
// above its standard maximum is warned of and kept.
TEST_F(PitOPages, AmountsAboveTheirMaximumsAreRefusedOrWarned) {
  struct Case {
    const char* field;
    const char* typed;
    const char* message;  // null: none
    bool refused;
    const char* stored;
  };
  const Case cases[] = {
      {"O09", "760.01", "Maksymalna kwota odliczenia wynosi 760.00", true, "None"},
      {"O05", "2280.01", "Standardowa maksymalna kwota odliczenia wynosi 2280.00", false, "2280.01"},
      {"O06", "2280.00", nullptr, false, "2280.0"},
      {"O33", "14083.21", "Standardowa maksymalna kwota odliczenia wynosi 14083.20", false, "14083.21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    OpenYear(2024, kReturnPit37);
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
    Snapshots().clear();
    Type(c.typed);
    Key(kKeyEnter);
    Snap();
    if (c.message) Key(kKeyEnter);  // the message
    Key(c.refused ? kKeyEsc : kKeyF2);
    EXPECT_EQ(Edit(1, Source(c.field)), c.refused ? 27 : 15360);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_EQ(Shows(Snapshots()[0], c.message ? c.message : "maksymalna kwota"), c.message != nullptr)
        << Snapshots()[0];
    EXPECT_EQ(Rows(c.field)[0], c.stored);
    TearDown();
    SetUp();
  }
}

// Kind '4' chosen for a donee of a PIT-28 is warned of and kept; the
// donation goes into the box of the separate acts.
TEST_F(PitOPages, ADonationUnderSeparateActsOnAPit28IsWarnedOf) {
  OpenYear(2024, kReturnPit28);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"O27", 100}, {"I01", "Fundacja"}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  Key(kKeyDown);   // the donee's kind
  Key(kKeyEnter);  // its list
  for (int i = 0; i < 5; ++i) Key(kKeyDown);
  Key(kKeyEnter);  // "6. wynikająca z odrębnych ustaw"
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyF2);
  EXPECT_EQ(Edit(1, Source("O27")), 15360);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Taka darowizna nie powinna wystąpić w załączniku do PIT-28!")) << Snapshots()[0];
  EXPECT_EQ(Rows("D23,O01,O03"), (std::vector<std::string>{"4111111111111|0.0|100.0"}));
}

// A donee whose two amounts become 0 loses its name, country and kind from
// the screen when the cursor leaves the amount (and the dialog empties the
// hidden texts on F2).
TEST_F(PitOPages, ADoneeWithoutAmountsLosesItsNameOnLeaving) {
  OpenYear(2024, kReturnPit37);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"O27", 100}, {"I01", "Fundacja Zielona"}, {"G01", "Polska"}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  Snap();
  Type("0");
  Key(kKeyEnter);
  Key(kKeyDown);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(Edit(1, Source("O27")), 15360);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Fundacja Zielona")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "organizacjom"));
  EXPECT_FALSE(Shows(Snapshots()[1], "Fundacja Zielona")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], "Polska"));
  EXPECT_FALSE(Shows(Snapshots()[1], "organizacjom"));
  EXPECT_EQ(Rows("O27,I01,O01"), (std::vector<std::string>{"0.0||0.0"}));
}

// Four children of the taxpayer, twelve months each: the reliefs by their
// places, the count on the row and on F2 the return's count in K05 with no
// warning of the limit (a warning would wait for a key the script has not).
TEST_F(PitOPages, FourChildrenGiveTheirReliefsAndTheCount) {
  OpenYear(2024, kReturnPit37);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"K03", 12}, {"Y.K06", 12}, {"Y.K08", 12}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  Type("12");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(Edit(1, Source("Y.K10")), 15360);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Przysługujące odliczenie                               2700.00")) << Snapshots()[0];
  EXPECT_EQ(Rows("O39,O41,O43,O45,O21,K02,K05"),
            (std::vector<std::string>{"1112.04|1112.04|2000.04|2700.0|6924.12|4|4"}));
}

// In 2024 the disability mark stands beside the number of children only
// while the row counts one child.
TEST_F(PitOPages, TheDisabilityMarkShowsOnlyForASingleChild) {
  struct Case {
    int year;
    std::vector<Value> months;
    bool shown;
  };
  // A working year after 2024 opens the pages of 2024.
  const Case cases[] = {{2024, {{"K03", 12}}, true},
                        {2024, {{"K03", 12}, {"Y.K06", 3}}, false},
                        {2024, {}, false},
                        {2025, {{"Y.K08", 12}}, true},
                        {2023, {{"K03", 12}}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.months.size());
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit37);
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    for (const Value& v : c.months) SetAttachmentAmount(v.name, v.amount);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAttachmentDetailsBinding.table, 1), 0);
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(Edit(1, Source("O17")), 27);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_EQ(Shows(Snapshots()[0], "niepełnosprawne NIE"), c.shown) << Snapshots()[0];
    TearDown();
    SetUp();
  }
}

// The forms up to 2021: the number of children typed fills the slots with
// the taxpayer's twelve months, a count above six and a month above twelve
// are refused.
TEST_F(PitOPages, TheNumberOfChildrenTypedUpTo2021) {
  struct Case {
    int year;
    const char* field;
    const char* typed;
    const char* message;  // null: accepted and stored
    const char* stored;   // K02|K03|L04|O21|O43
  };
  const Case cases[] = {
      {2020, "K02", "3", nullptr, "3|12|12|4224.12|2000.04"},
      {2021, "K02", "3", nullptr, "3|12|12|4224.12|2000.04"},
      {2018, "K02", "2", nullptr, "2|12|0|2224.08|0.0"},
      {2019, "K02", "7", "Zła wartość!", "None|None|None|None|None"},
      {2020, "K03", "13", "Nielegalny miesiąc !", "None|None|None|None|None"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit37);
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    if (std::string(c.field) == "K03") {
      // The months of a slot in use.
      SetAttachmentAmount("K02", 1);
      ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, 1), 0);
    }
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
    Snapshots().clear();
    Type(c.typed);
    Key(kKeyEnter);
    Snap();
    if (c.message) Key(kKeyEnter);
    Key(c.message ? kKeyEsc : kKeyF2);
    EXPECT_EQ(Edit(1, Source(c.field)), c.message ? 27 : 15360);
    ASSERT_EQ(Snapshots().size(), 1u);
    if (c.message) EXPECT_TRUE(Shows(Snapshots()[0], c.message)) << Snapshots()[0];
    const std::string stored = Rows("K02,K03,L04,O21,O43")[0];
    EXPECT_EQ(stored, std::string(c.field) == "K03" ? "1|None|None|None|None" : c.stored);
    TearDown();
    SetUp();
  }
}

// The part-E totals row of 2020 and 2021 shows the number of children of
// all the return's PIT/O rows before the two relief totals; 2019 has no
// such count.
TEST_F(PitOPages, TheTotalsRowCountsTheChildrenOfEveryRow) {
  for (int year : {2019, 2021}) {
    SCOPED_TRACE(year);
    OpenYear(year, kReturnPit37);
    Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"K02", 2}, {"O39", 1112.04}});
    Add(kAttachmentPitO, 2, kPersonTaxpayer, {{"K02", 1}, {"O39", 1112.04}});
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    Edit(1, Source("O17"));
    ASSERT_FALSE(Snapshots().empty());
    const std::string& shot = Snapshots()[0];
    std::string totals;
    for (std::size_t at = 0, end; at < shot.size(); at = end + 1) {
      end = shot.find('\n', at);
      if (end == std::string::npos) end = shot.size();
      const std::string line = shot.substr(at, end - at);
      if (line.find("podsumowanie wszystkich") != std::string::npos) totals = line;
    }
    ASSERT_FALSE(totals.empty()) << shot;
    EXPECT_EQ(totals.find(" 3 ") != std::string::npos, year == 2021) << totals;
    EXPECT_NE(totals.find("2224.08"), std::string::npos) << totals;
    TearDown();
    SetUp();
  }
}

// Each form opens its own pages: the number of pages and the text of the
// first.
TEST_F(PitOPages, EachYearOpensItsOwnForm) {
  struct Case {
    int year;
    const char* title;
    const char* firstPage;
    const char* page;  // a text of the page shown when the editor starts on O17
  };
  const Case cases[] = {
      {2018, "PIT/O(23) nr 1", "1.NIP/PESEL", "3.Ulga na dzieci: liczba dzieci"},
      {2019, "PIT/O(24) nr 1", "- na cele kształcenia zawodowego", "podsumowanie wszystkich części E"},
      {2020, "PIT/O(25) nr 1", "- na przeciwdziałanie COVID-19", "D.2 OBDAROWANY (2)"},
      {2021, "PIT/O(26) nr 1", "- na odbudowę pałaców i kamienic", "podsumowanie wszystkich części E   dzieci"},
      {2022, "PIT/O(27) nr 1", "9.Wydatki w ramach ulgi na zabytki", "3.Ulga na dzieci: liczba dzieci"},
      {2023, "PIT/O(28) nr 1", "11.Inne ulgi", "D.1 OBDAROWANY (1) Kwota darowizny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit36);
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(Edit(1), 27);
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(Edit(1, Source("O17")), 27);
    ASSERT_EQ(Snapshots().size(), 2u);
    EXPECT_TRUE(Shows(Snapshots()[0], c.title)) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[0], c.firstPage)) << Snapshots()[0];
    EXPECT_TRUE(Shows(Snapshots()[1], c.page)) << Snapshots()[1];
    TearDown();
    SetUp();
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using PitOCheck = PitOPages;

// Opened from the return's tax check of 2020 with the most the return
// allows, a typed child relief above it is cut to it; the check's lines
// stand below the tax total.
TEST_F(PitOCheck, TheTaxCheckCutsATypedChildReliefToTheReturnsAmount) {
  OpenYear(2020, kReturnPit36);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"K02", 1}, {"K03", 12}, {"O39", 1112.04}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  Type("1112.04");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  RunScreen([&] { OpenAttachmentEditor(2, Source("O21"), 1000.00); });
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Maksymalna kwota odliczeń")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "UWAGA !"));
  EXPECT_EQ(Rows("O21,O25"), (std::vector<std::string>{"1000.0|1000.0"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Up to 2021 a child's names and birth date are asked only while its PESEL
// is empty: typing the PESEL takes them off the screen when the cursor
// leaves it, and the stored row keeps the PESEL instead.
TEST_F(PitOPages, AChildsPeselTakesItsNamesOffTheScreen) {
  OpenYear(2019, kReturnPit37);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"K02", 1}, {"E05", "Zofia"}, {"F07", "Kowalska"}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  Snap();
  Type("02070803628");
  Key(kKeyDown);
  Snap();
  Key(kKeyF2);
  EXPECT_EQ(Edit(1, Source("D05")), 15360);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Zofia")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[1], "Zofia")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], "Kowalska"));
  EXPECT_EQ(Rows("D05,E05,F07"), (std::vector<std::string>{"02070803628||"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// From 2022 the spouse's months on an earlier slot move the taxpayer's
// later child to the third place: the taxpayer's box follows at once.
TEST_F(PitOPages, TheSpousesMonthsMoveTheTaxpayersChildToItsPlace) {
  OpenYear(2024, kReturnPit37);
  Add(kAttachmentPitO, 1, kPersonTaxpayer, {{"K03", 12}, {"Y.K08", 12}});
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  Type("12");
  Key(kKeyDown);
  Key(kKeyF2);
  EXPECT_EQ(Edit(1, Source("Y.K07")), 15360);
  EXPECT_EQ(Rows("O39,O42,O43,O21,O22,K02"),
            (std::vector<std::string>{"1112.04|1112.04|2000.04|3112.08|1112.04|3"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The reliefs typed in 2018 and 2019 are held to the slot's months at its
// rate; on a continuation row every slot takes the further child's rate.
TEST_F(PitORules, ATypedReliefAboveItsMonthsIsRefused) {
  struct Case {
    int ordinal, slot;
    double typed;
    bool refused;
  };
  const Case cases[] = {{1, 1, 1112.04, false}, {1, 1, 1112.05, true}, {1, 3, 2000.04, false},
                        {1, 3, 2000.05, true},  {2, 1, 2700.00, false}, {2, 1, 2700.01, true}};
  NewRow(2019);
  for (const char* months : {"K03", "L04"}) SetAttachmentAmount(months, 12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    context.pitORowOrdinal = c.ordinal;
    WigetDefinition control = ControlOf(PitOChildReliefField(c.slot, 0), c.slot);
    WigetEvent e{};
    e.code = kWeValidate;
    e.newDouble = c.typed;
    EXPECT_EQ(PitOChildAmountRoutine(&e, &control, 0), c.refused ? 1 : 0);
    if (c.refused) EXPECT_STREQ(e.message, "Za duża kwota !"_cp);
  }
}

}  // namespace
