// The PIT/WZ(R) pages with their entries' states and section letters, the
// PIT/B pages of 2018 with the warning of an empty kind of activity and of
// 2019-2021 by the row's ordinal, and the older PIT-28/B and PIT-28/A pages.
#include <string>

#include <gtest/gtest.h>

#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/pages/business_pages.h"
#include "modules/tax/attachments/pages/claims_pages.h"
#include "tests/modules/tax/attachments/pages/pages_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class EntryPages : public pagestest::Pages {
 protected:
  bool DateHidden(int buffer) {
    WigetDefinition* c = WigetBySource(Controls(), context.pitWZDates[buffer]);
    EXPECT_NE(c, nullptr) << buffer;
    return c && (c->state & kWsHidden);
  }
};

// The PIT/WZ rows: two pages in 2021 and 2022, four in the other years.
TEST(PitWZPageRows, The2023RowHasTheFourPageLayout) {
  struct Case {
    char kind;
    int year, variant;
    void (*pages)(AttachmentContext*, int);
  } cases[] = {
      {kAttachmentPitWZ, 2020, 1, DefinePitWZPages},      {kAttachmentPitWZ, 2021, 2, DefinePitWZPages2021},
      {kAttachmentPitWZ, 2022, 2, DefinePitWZPages2021},  {kAttachmentPitWZ, 2023, 2, DefinePitWZPages},
      {kAttachmentPitWZR, 2024, 2, DefinePitWZPages},     {kAttachmentPitWZR, 2021, 2, DefinePitWZPages2021},
      {kAttachmentPitB, 2018, 16, DefinePitBPages2018},   {kAttachmentPitB, 2020, 18, DefinePitBPages2019},
      {kAttachmentPit28B, 2020, 17, DefinePit28BPages2019}, {kAttachmentPit28B, 2018, 15, DefinePit28BPages2018},
      {kAttachmentPit28A, 2024, 17, DefinePit28APages},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.year));
    EXPECT_EQ(FindAttachmentForm(c.kind, c.year)->pages, c.pages);
    EXPECT_EQ(AttachmentVariant(c.kind, c.year), c.variant);
  }
}

// PIT/WZ of 2021: an entry whose amount is 0 loses its name, NIP, invoice
// and issue date when the amount is left; an amount shows them again.
TEST_F(EntryPages, AnEntryWithoutAmountHidesItsFields) {
  Open(2021);
  context.attachmentKind = kAttachmentPitWZ;
  SetAttachmentAmount("O06", 50);  // B.2
  Define(DefinePitWZPages2021);
  SetPitWZEntryStates(&context);
  EXPECT_TRUE(Hidden("I01"));
  EXPECT_TRUE(Hidden("D02"));
  EXPECT_TRUE(Hidden("I02"));
  EXPECT_TRUE(DateHidden(0));
  EXPECT_FALSE(Hidden("I03"));
  EXPECT_FALSE(DateHidden(2));
  // In the dialog: an amount typed for B.1 shows its fields.
  Type("120,50");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Run(DefinePitWZPages2021);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O03"), 120.5);
  EXPECT_FALSE(Hidden("I01"));
  EXPECT_FALSE(DateHidden(0));
}

// The section letters over the two-page layout by K01.
TEST_F(EntryPages, TheVariantDrawsTheSectionLetters) {
  struct Case {
    char kind;
    int variant;
    const char* letters[4];  // page 1 at rows 2 and 14, page 2
  } cases[] = {
      {kAttachmentPitWZ, 3, {"J", "K", "L", "M"}},
      {kAttachmentPitWZR, 3, {"F", "G", "H", "I"}},
      {kAttachmentPitWZ, 2, {"F", "G", "H", "I"}},
      {kAttachmentPitWZ, 1, {"B", "C", "D", "E"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + std::to_string(c.variant));
    Open(2022);
    Snapshots().clear();
    context.attachmentKind = c.kind;
    SetAttachmentAmount("K01", c.variant);
    Snap();
    Key(kKeyPgDn);
    Snap();
    Key(kKeyEsc);
    Run(DefinePitWZPages2021);
    ASSERT_EQ(Snapshots().size(), 2u);
    for (int page = 0; page < 2; ++page)
      for (int i = 0; i < 2; ++i) {
        // Row 1 of the window stands on the snapshot's row 3.
        const std::string row = RowOf(Snapshots()[page], 2 + 2 + 12 * i);
        ASSERT_GE(row.size(), 3u) << Snapshots()[page];
        EXPECT_EQ(row.substr(row.find("║") + 3, 1), c.letters[page * 2 + i]) << row;
      }
  }
}

// The four-page layout: an amount settled in the year hides and zeroes the
// one settled after it.
TEST_F(EntryPages, TheSettledAmountsExcludeEachOther) {
  Open(2023);
  SetAttachmentAmount("O17", 80);
  for (int i = 0; i < 2; ++i) Key(kKeyPgDn);  // page 3, D.1
  Type("200");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(DefinePitWZPages);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O16"), 200);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O17"), 0);
  EXPECT_TRUE(Hidden("O17"));
  EXPECT_FALSE(Hidden("I09"));
  EXPECT_FALSE(DateHidden(10));
}

// PIT/B of 2018: an amount left beside an empty kind of activity warns and
// goes there; with the kind filled the place of activity is asked for.
TEST_F(EntryPages, PitB2018AsksForTheKindAndPlaceOfActivity) {
  struct Case {
    const char* kind;
    const char* warning;
  } cases[] = {
      {"", "Pole 'Rodzaj działalności' musi być wypełnione!"},
      {"Handel", "Pole 'Miejsce prowadzenia działalności' musi być wypełnione!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Open(2018);
    Snapshots().clear();
    SetText("I01", c.kind);
    for (int i = 0; i < 7; ++i) Key(kKeyEnter);  // to the revenue O01
    Type("1000");
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);  // the warning
    Type("Sklep");   // typed where the warning went
    Key(kKeyEnter);
    Key(kKeyEsc);
    Run(DefinePitBPages2018);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], c.warning)) << Snapshots()[0];
    EXPECT_DOUBLE_EQ(AttachmentAmount("O01"), 1000);
    EXPECT_EQ(Text(*c.kind ? "I02" : "I01"), "Sklep");
    EXPECT_DOUBLE_EQ(AttachmentAmount("O03"), 1000);
  }
}

// PIT/B 2019-2021: the first row has three pages with part B and the
// totals, the others two without them.
TEST_F(EntryPages, PitBOf2020HasThreePagesOnTheFirstRow) {
  struct Case {
    int ordinal;
    bool own;
  } cases[] = {{1, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ordinal);
    Open(2020);
    Define(DefinePitBPages2019, c.ordinal);
    std::vector<WigetSlot> slots;
    EXPECT_EQ(WigetFlatten(Controls(), &slots), c.own ? 3 : 2);
    for (const char* name : {"O01", "O04", "O21", "O28", "O33"}) EXPECT_EQ(ControlOf(name) != nullptr, c.own) << name;
    EXPECT_NE(ControlOf("O13"), nullptr);
  }
  // 2019 has no part E.
  Open(2019);
  Define(DefinePitBPages2019, 1);
  EXPECT_EQ(ControlOf("O33"), nullptr);
  EXPECT_NE(ControlOf("I15"), nullptr);
}

// PIT-28/B of 2019-2020: the partnership's rates give the partner's share.
TEST_F(EntryPages, Pit28BOf2019SharesTheRates) {
  Open(2020);
  SetAttachmentAmount("M01", 25);
  Key(kKeyPgDn);
  Type("1000");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(DefinePit28BPages2019);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O02"), 1000);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O15"), 250);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O01"), 1000);
}

// PIT-28/A of 2018: the rent and farm rates only on a PIT-28.
TEST_F(EntryPages, Pit28AOf2018HasTheRentOnAPit28Only) {
  for (char kind : {kReturnPit28, kReturnPit36}) {
    SCOPED_TRACE(kind);
    Open(2018);
    context.returnKind = kind;
    Define(DefinePit28APages);
    EXPECT_EQ(ControlOf("O16") != nullptr, kind == kReturnPit28);
    EXPECT_NE(ControlOf("O17"), nullptr);
  }
  Open(2021);
  Define(DefinePit28APages);
  EXPECT_EQ(ControlOf("O16"), nullptr);
  EXPECT_NE(ControlOf("O07"), nullptr);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// PIT/B 2019-2021: a changed share recomputes the partner's amounts and a
// share of 100 is refused, as in the later layout.
TEST_F(EntryPages, PitBOf2020RecomputesAfterTheShare) {
  Open(2020);
  SetAttachmentAmount("LPO", 1);
  SetAttachmentAmount("O07", 1000);
  SetAttachmentAmount("O09", 400);
  for (int i = 0; i < 9; ++i) Key(kKeyEnter);  // names, NIP, part B, partnership 1 to its share
  Type("100");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("50");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Run(DefinePitBPages2019, 1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Za duży udział !")) << Snapshots()[0];
  EXPECT_DOUBLE_EQ(AttachmentAmount("M01"), 50);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O08"), 500);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O10"), 200);
  EXPECT_DOUBLE_EQ(AttachmentAmount("O12"), 300);
}

}  // namespace
