// The attachment editor's frame on the headless console: the title, the
// window, the pages of the kind's edition row, Esc that appends nothing, F2
// that appends the row with its detail row, and the totals the store
// carries to the first PIT/B and PIT/O rows (dbfread).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "env/screen/keyboard.h"
#include "modules/tax/attachments/attachment_kinds.h"
#include "modules/tax/attachments/list/attachment_editor.h"
#include "modules/tax/attachments/list/attachment_totals.h"
#include "modules/tax/attachments/shares/share_pages.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

TEST(AttachmentEditorTitle, TheNumberedKindsShowTheRowsOrdinal) {
  struct Case {
    char kind;
    int variant, ordinal;
    const char* title;
  };
  const Case cases[] = {
      {kAttachmentPitZG, 8, 3, "PIT/ZG(8) nr 3"}, {kAttachmentPitD, 31, 1, "PIT/D(31)"},
      {kAttachmentPitO, 29, 1, "PIT/O(29) nr 1"}, {kAttachmentPit28A, 18, 1, "PIT-28/A(18)"},
      {kAttachmentPitM, 10, 2, "PIT/M(10)"},      {kAttachmentPit28B, 20, 12, "PIT-28/B(20) nr 12"},
      {kAttachmentPitUZ, 0, 1, "PIT/UZ(0)"},
  };
  for (const Case& c : cases) EXPECT_STREQ(AttachmentEditorTitle(c.kind, c.variant, c.ordinal), c.title);
}

// A working year after the last edition opens the last edition's pages.
TEST(AttachmentPages, AYearAfterTheLastEditionOpensItsPages) {
  EXPECT_EQ(FindAttachmentForm(kAttachmentPitB, 2022)->pages, DefinePitBPages2022);
  EXPECT_EQ(FindAttachmentForm(kAttachmentPit28B, 2021)->pages, DefinePit28BPages2021);
  for (char kind : {kAttachmentPitB, kAttachmentPit28B, kAttachmentPitO, kAttachmentPitBR, kAttachmentPitM,
                    kAttachmentPitZG, kAttachmentPitD})
    for (int year : {2025, 2026}) {
      SCOPED_TRACE(std::string(1, kind) + std::to_string(year));
      EXPECT_EQ(FindAttachmentForm(kind, year), FindAttachmentForm(kind, 2024));
    }
  EXPECT_EQ(AttachmentVariant(kAttachmentPitO, 2025), 29);
}

TEST(ChildReliefLimit, TheThirdAndFurtherChildrenRaiseTheLimitByTheAmountsOfTheYear) {
  struct Case {
    int year, children;
    double limit;
  };
  const Case cases[] = {{2022, 0, 0},        {2022, 1, 1112.04},  {2022, 2, 2224.08}, {2022, 3, 4224.12},
                        {2022, 4, 6924.12},  {2022, 6, 12324.12}, {2016, 4, 6924.12}, {2014, 3, 4224.12},
                        {2013, 2, 2224.08},  {2013, 3, 3892.20},  {2013, 4, 6116.28}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ChildReliefLimit(c.children, c.year), c.limit) << c.year << " " << c.children;
}

class Editor : public listtest::ListFirm {
 protected:
  // The screen row of the snapshot that shows the text, -1 when none.
  static int RowShowing(const std::string& shot, const std::string& text) {
    const std::vector<std::string> lines = screentest::Lines(shot);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (Shows(lines[i], text)) return static_cast<int>(i);
    return -1;
  }
};

// A third PIT/ZG of 2024 on a PIT-38 (which offers no other kind): Esc
// appends nothing; F2 appends the row and its detail row, stamped.
TEST_F(Editor, ANewRowIsAppendedWithItsDetailRowOnlyOnF2) {
  OpenYear(2024, kReturnPit38);
  Add(kAttachmentPitZG, 1, kPersonTaxpayer);
  Add(kAttachmentPitZG, 2, kPersonTaxpayer);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(Edit(0), 27);
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "PIT/ZG(8) nr 3")) << Snapshots()[0];
  EXPECT_EQ(RowShowing(Snapshots()[0], "PIT/ZG(8) nr 3"), 2) << Snapshots()[0];
  EXPECT_EQ(Rows("TYP,LPO").size(), 2u);
  EXPECT_EQ(Details("REK").size(), 2u);

  Type("NIEMCY");  // the country, which a PIT/ZG row requires
  Key(kKeyF2);
  EXPECT_EQ(Edit(0), 15360);
  EXPECT_EQ(Rows("TYP,REC,REK,LPO,L01"),
            (std::vector<std::string>{"b|1|12|1|2024", "b|2|12|2|2024", "b|3|12|3|2024"}));
  EXPECT_EQ(Details("TYP,REK,LPO"), (std::vector<std::string>{"b|1|1", "b|2|2", "b|3|3"}));
  char today[10] = {};
  ClockDateText(today, sizeof today);
  const std::string stamp = std::string("DANNA NOWAK     ") + today;
  EXPECT_EQ(Stamp(&ReturnAttachmentsBinding, 3).substr(0, stamp.size()), stamp);
  EXPECT_EQ(Stamp(&ReturnAttachmentDetailsBinding, 3).substr(0, stamp.size()), stamp);
}

// A PIT/O of 2023 opens one row higher than the other kinds, 26 rows high.
TEST_F(Editor, APitOFrom2023OpensOneRowHigherAndTaller) {
  struct Case {
    int year;
    const char* title;
    int titleRow;
  };
  for (const Case& c : {Case{2023, "PIT/O(28) nr 1", 1}, Case{2022, "PIT/O(27) nr 1", 2},
                        Case{2025, "PIT/O(29) nr 1", 1}}) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit37);
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    EXPECT_EQ(Edit(1), 27);
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    EXPECT_EQ(RowShowing(Snapshots()[0], c.title), c.titleRow) << Snapshots()[0];
    TearDown();
    SetUp();
  }
}

// PIT/B of 2022: storing the person's second row carries the person's
// totals to the first; in 2018 nothing is carried.
TEST_F(Editor, StoringAPitBRowCarriesThePersonsTotalsToTheFirstRow) {
  struct Case {
    int year;
    std::string first;  // K01|O25|O26|O27|O24|O29|O30|O31 of row 1
  };
  for (const Case& c : {Case{2022, "2|70000.0|25000.0|45000.0|45000.0|70000.0|25000.0|45000.0"},
                        Case{2018, "None|None|None|None|None|None|None|None"}}) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit36);
    Add(kAttachmentPitB, 1, kPersonTaxpayer, {{"O36", 50000}, {"O01", 50000}, {"O02", 20000}});
    Add(kAttachmentPitB, 1, kPersonSpouse, {{"O36", 9000}, {"O01", 9000}});
    Add(kAttachmentPitB, 2, kPersonTaxpayer, {{"M01", 50}, {"O38", 40000}, {"O07", 40000}, {"O08", 20000},
                                              {"O09", 10000}, {"O10", 5000}});
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 3), 0);
    Key(kKeyF2);
    EXPECT_EQ(Edit(1), 15360);
    const std::vector<std::string> rows = Rows("K01,O25,O26,O27,O24,O29,O30,O31");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], c.first);
    // The spouse's first row is not the taxpayer's.
    EXPECT_EQ(Rows("A01,O25")[1], c.year == 2022 ? "M|None" : "M|None");
    TearDown();
    SetUp();
  }
}

// PIT/O of 2024: each row's own donees are summed once into the first row,
// whichever row is stored; storing a continuation row refreshes the first
// row's totals of incomes, children and reliefs.
TEST_F(Editor, StoringAnyPitORowLeavesTheFirstRowWithEveryRowsDonationsOnce) {
  for (int stored : {1, 2, 3}) {
    SCOPED_TRACE(stored);
    OpenYear(2024, kReturnPit37, '1');
    const double amounts[] = {100, 200, 50};
    for (int i = 0; i < 3; ++i)
      Add(kAttachmentPitO, i + 1, kPersonTaxpayer,
          {{"D23", "11111111"}, {"O27", amounts[i]}, {"K02", i == 1 ? 1 : 0}, {"O39", i == 1 ? 1112.04 : 0},
           {"O17", 5}});
    for (int pass = 0; pass < 2; ++pass) {  // stored twice: no row counted again
      ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, stored), 0);
      Key(kKeyF2);
      EXPECT_EQ(Edit(1), 15360);
    }
    const std::vector<std::string> rows = Rows("LPO,O01,O15,K05,O21,O25");
    ASSERT_EQ(rows.size(), 3u);
    // Row 1 keeps its own child relief (none, shown on its page as 0.00)
    // when it is stored itself.
    EXPECT_EQ(rows[0], stored == 1 ? "1|350.0|350.0|1|0.0|5.0" : "1|350.0|350.0|1|1112.04|1117.04");
    EXPECT_EQ(rows[1].substr(0, 7), "2|200.0");
    EXPECT_EQ(rows[2].substr(0, 6), "3|50.0");
    TearDown();
    SetUp();
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A row whose e-declaration requires a field the user left empty: F2 stores
// the row all the same and says which field the export needs, naming the
// attachment and its row; a row with the field says nothing.
TEST_F(Editor, F2SaysWhichRequiredFieldTheRowLacks) {
  struct Case {
    const char* name;
    int year;
    char returnKind, kind;
    std::vector<listtest::Value> values;
    const char* missing;  // the second line, "" when nothing is missing
  };
  using V = listtest::Value;
  const Case cases[] = {
      {"PIT-28/B without the NIP", 2023, kReturnPit28, kAttachmentPit28B,
       {V("I01", "ALFA SP. J."), V("M01", 50)}, "\"NIP\" spółki 1."},
      {"PIT-28/B whole", 2023, kReturnPit28, kAttachmentPit28B,
       {V("I01", "ALFA SP. J."), V("D03", "5213017228"), V("M01", 50)}, ""},
      {"PIT-28/B of 2022 without the share", 2022, kReturnPit28, kAttachmentPit28B,
       {V("I01", "ALFA SP. J."), V("D03", "5213017228")}, "\"Udział\" spółki 1 (więcej niż 0 i mniej niż 100)."},
      {"PIT/D housing without its kind", 2022, kReturnPit37, kAttachmentPitD, {V("O08", 5000)},
       "\"Rodzaj\" wydatków mieszkaniowych."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenYear(c.year, c.returnKind);
    EXPECT_EQ(StartAttachmentRow(c.kind, 1, kPersonTaxpayer, true), 0);
    for (const V& v : c.values) {
      if (!v.text.empty())
        f4assign(AttachmentField(v.name), Utf8ToCodePage(v.text).c_str());
      else
        SetAttachmentAmount(v.name, v.amount);
    }
    const long record = AppendAttachmentRow(true);
    ASSERT_GT(record, 0);
    ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, record), 0);
    Snapshots().clear();
    Key(kKeyF2);
    if (*c.missing) {
      Snap();
      Key(kKeyEnter);
    }
    EXPECT_EQ(Edit(1), 15360);
    const std::string shots = AllShots();
    if (*c.missing) {
      const std::string title = std::string("Załącznik ") + AttachmentTitle(c.kind) + " nr 1: wypełnij pole";
      for (const std::string& line : {title, std::string(c.missing), std::string("Bez niego e-deklaracja nie zostanie utworzona.")})
        EXPECT_TRUE(Shows(shots, line)) << line << "\n" << shots;
    } else {
      EXPECT_EQ(shots.find("wypełnij pole"), std::string::npos) << shots;
    }
    TearDown();
    SetUp();
  }
}

}  // namespace QUIL_FILE_SCOPE
