// The attachments list of a return: its title and columns by working year,
// the keys it refuses, the stamp under Alt+K, the empty-list warning, and
// the deletes that renumber the rows of the kind and refresh the totals on
// the first row of this return (dbfread).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "modules/tax/attachments/list/attachments_list.h"
#include "tests/modules/tax/attachments_list/list_fixture.h"

namespace QUIL_FILE_SCOPE {

using listtest::kOtherReturn;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kKeyAltK = 0x2500;

class AttachmentsListScreen : public listtest::ListFirm {};

TEST_F(AttachmentsListScreen, TheTitleAndColumnsFollowTheWorkingYear) {
  struct Case {
    int year;
    bool activity;  // the PIT/WZ activity column
  };
  for (const Case& c : {Case{2022, true}, Case{2023, false}}) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year, kReturnPit36);
    Add(kAttachmentPitB, 1, kPersonTaxpayer);
    Add(kAttachmentPitWZ, 1, kPersonSpouse, {{"K01", 3}});
    Add(kAttachmentPitO, 1, kPersonTaxpayer);
    Add(kAttachmentPitO, 1, kPersonTaxpayer, {}, kOtherReturn);
    Snapshots().clear();
    Snap();
    Key(kKeyEsc);
    RunList();
    ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
    const std::string& shot = Snapshots()[0];
    EXPECT_TRUE(Shows(shot, "ZAŁĄCZNIKI DO ZEZNANIA PIT-36")) << shot;
    EXPECT_TRUE(Shows(shot, "typ załącznika")) << shot;
    EXPECT_TRUE(Shows(shot, "dla kogo")) << shot;
    EXPECT_EQ(Shows(shot, "rodzaj PIT/WZ, PIT/WZR"), c.activity) << shot;
    EXPECT_EQ(Shows(shot, "sprzedaż przetworzonych produktów rolnych"), c.activity) << shot;
    EXPECT_TRUE(Shows(shot, "małżonek")) << shot;
    // The other return's PIT/O is not listed: one PIT/O line.
    int pitO = 0, spouse = 0;
    for (const std::string& line : screentest::Lines(shot)) {
      if (!Shows(line, "│    1│")) continue;
      pitO += Shows(line, "PIT/O ");
      if (Shows(line, "PIT/WZ")) {
        EXPECT_TRUE(Shows(line, "małżonek")) << line;
        ++spouse;
      }
      if (Shows(line, "PIT/B ")) EXPECT_FALSE(Shows(line, "małżonek")) << line;
    }
    EXPECT_EQ(pitO, 1) << shot;
    EXPECT_EQ(spouse, 1) << shot;
    TearDown();
    SetUp();
  }
}

TEST_F(AttachmentsListScreen, InsAndDelDoNothingAndAltKShowsTheRowsStamp) {
  OpenYear(2022, kReturnPit36);
  Add(kAttachmentPitB, 1, kPersonTaxpayer);
  Key(kKeyIns);
  Key(kKeyDel);
  Key(kKeyAltK);
  // The stamp's window drops the keys typed ahead: these come while it shows.
  Snap(100);
  Key(kKeyEsc, 200);  // the stamp's window
  Key(kKeyEsc, 300);
  RunList();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  EXPECT_TRUE(Shows(Snapshots()[0], "HISTORIA ZAPISU")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Kto  - ANNA NOWAK")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Co   - DOPISANIE")) << Snapshots()[0];
  EXPECT_EQ(Rows("TYP,LPO"), (std::vector<std::string>{"3|1"}));
}

TEST_F(AttachmentsListScreen, ModifyOnAReturnWithoutRowsWarnsThatThereIsNoRow) {
  OpenYear(2022, kReturnPit36);
  Add(kAttachmentPitB, 1, kPersonTaxpayer, {}, kOtherReturn);
  Key('m');
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  RunList();
  EXPECT_EQ(ShotShowing(" Brak pozycji !"), 0) << AllShots();
  EXPECT_EQ(Rows("TYP,REK,LPO"), (std::vector<std::string>{"3|99|1"}));
}

// ---- deleting -------------------------------------------------------------------------

class DeletingRows : public listtest::ListFirm {
 protected:
  // The list's `down`-th row from the top deleted through " Usuń ".
  void DeleteRow(int down, int declarationKind = 14) {
    for (int i = 0; i < down; ++i) Key(kKeyDown);
    Key('u');
    Snapshots().clear();
    Snap();
    Key('T');  // "Czy usunąć pozycję ?"
    Key(kKeyEsc);
    RunList(declarationKind);
    EXPECT_EQ(ShotShowing("Czy usunąć pozycję ?"), 0) << AllShots();
  }
};

TEST_F(DeletingRows, TheRowsOfTheKindAreNumberedFromOneAgain) {
  struct Case {
    const char* title;
    int year;
    char returnKind;
    char kind;
    std::vector<char> persons;  // the rows, in the order they are added
    int deleted;                // the row of the list deleted
    std::vector<std::string> left;  // TYP|A01|LPO of the live rows in record order
  };
  const Case cases[] = {
      {"PIT-28/B", 2022, kReturnPit28, kAttachmentPit28B, {'P', 'P', 'P'}, 1, {"2||1", "2||2"}},
      {"PIT/ZG across both persons", 2024, kReturnPit36, kAttachmentPitZG, {'P', 'M', 'P'}, 0,
       {"b|M|1", "b|P|2"}},
      {"PIT/B of 2018", 2018, kReturnPit36, kAttachmentPitB, {'P', 'P', 'P'}, 0, {"3|P|1", "3|P|2"}},
      // Rows of both persons with one number are listed in either order:
      // the row deleted is the only one with its number.
      {"PIT/WZ of each person", 2021, kReturnPit36, kAttachmentPitWZ, {'P', 'P', 'P', 'M'}, 2,
       {"a|P|1", "a|P|2", "a|M|1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    OpenYear(c.year, c.returnKind);
    int taxpayer = 0, spouse = 0, joint = 0;
    for (char person : c.persons) {
      const bool perPerson = c.kind == kAttachmentPitWZ || c.kind == kAttachmentPitB;
      const int ordinal = perPerson ? (person == 'P' ? ++taxpayer : ++spouse) : ++joint;
      Add(c.kind, ordinal, person);
    }
    DeleteRow(c.deleted, c.returnKind == kReturnPit28 ? 13 : 14);
    EXPECT_EQ(Rows("TYP,A01,LPO"), c.left);
    // The detail rows keep the row's number.
    std::vector<std::string> details;
    for (const std::string& row : Rows("REC,LPO")) details.push_back(row);
    EXPECT_EQ(Details("REK,LPO"), details);
    TearDown();
    SetUp();
  }
}

// A deleted row keeps its keys in the table: it is not counted when the
// next row is numbered.
TEST_F(DeletingRows, TheRowAddedAfterADeleteTakesTheNextNumber) {
  OpenYear(2024, kReturnPit38);
  for (int i = 1; i <= 3; ++i) Add(kAttachmentPitZG, i, kPersonTaxpayer);
  Key('u');
  Key('T');  // "Czy usunąć pozycję ?"
  Key('d');
  Type("NIEMCY");  // the country, which a PIT/ZG row requires
  Key(kKeyF2);
  Key(kKeyEsc);
  RunList(0);
  EXPECT_EQ(Rows("REC,LPO"), (std::vector<std::string>{"2|1", "3|2", "4|3"}));
  EXPECT_EQ(Details("REK,LPO"), (std::vector<std::string>{"2|1", "3|2", "4|3"}));
}

TEST_F(DeletingRows, APersonsNewFirstPitBRRowIsTheFirst) {
  OpenYear(2022, kReturnPit36);
  Add(kAttachmentPitBR, 1, kPersonTaxpayer, {{"K01", 1}});
  Add(kAttachmentPitBR, 2, kPersonTaxpayer, {{"K01", 0.0}});
  DeleteRow(0);
  EXPECT_EQ(Rows("LPO,K01"), (std::vector<std::string>{"1|1"}));
}

// The spouse's PIT/B rows of 2022 are numbered again and the spouse's
// first row recomputed with the partner amounts of the rows left; the
// taxpayer's rows stay as they are.
TEST_F(DeletingRows, ASpousesPitBRowRenumbersTheSpousesRowsAndRecomputesTheirFirstRow) {
  OpenYear(2022, kReturnPit36);
  Add(kAttachmentPitB, 1, 'P', {{"O36", 1000}, {"O01", 1000}, {"O25", 1000}, {"K01", 2}});
  Add(kAttachmentPitB, 1, 'M', {{"O36", 10000}, {"O01", 10000}, {"O02", 4000}, {"K01", 4}});
  Add(kAttachmentPitB, 2, 'P', {{"M01", 50}, {"O08", 700}});
  Add(kAttachmentPitB, 2, 'M', {{"M01", 50}, {"O08", 3000}, {"O10", 1000}});
  Add(kAttachmentPitB, 3, 'M', {{"M01", 50}, {"O08", 2000}, {"O10", 500}});
  Add(kAttachmentPitB, 4, 'M', {{"M01", 50}, {"O08", 400}, {"O10", 100}});
  // Listed: P1 and M1, P2 and M2, then M3 (the fifth), M4.
  DeleteRow(4);
  EXPECT_EQ(Rows("A01,LPO,K01,O25,O26,O27"),
            (std::vector<std::string>{"P|1|2|1000.0|None|None", "M|1|3|13400.0|5100.0|8300.0",
                                      "P|2|None|None|None|None", "M|2|None|None|None|None",
                                      "M|3|None|None|None|None"}));
}

// In 2021 the second of three PIT/O rows with the taxpayer's donations of
// kind '1' leaves the return's first row with the sum of the two left;
// another return's PIT/O rows, the first of them before this return's, are
// not touched.
TEST_F(DeletingRows, APitORowLeavesTheSumsOfTheRowsLeftOnThisReturnsFirstRow) {
  struct Case {
    int deleted;
    std::vector<std::string> left;  // REK|LPO|O01|O15 in record order
  };
  const Case cases[] = {
      {1, {"99|1|777.0|777.0", "12|1|150.0|150.0", "12|2|50.0|None"}},
      // Deleting the first row makes the second the first, with the sums.
      {0, {"99|1|777.0|777.0", "12|1|250.0|250.0", "12|2|50.0|None"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    OpenYear(2021, kReturnPit36);
    Add(kAttachmentPitO, 1, 'P', {{"D23", "11111111"}, {"O27", 777}, {"O01", 777}, {"O15", 777}}, kOtherReturn);
    for (int i = 0; i < 3; ++i) {
      const double amounts[] = {100, 200, 50};
      Add(kAttachmentPitO, i + 1, 'P', {{"D23", "11111111"}, {"O27", amounts[i]}, {"O01", amounts[i]}});
    }
    DeleteRow(c.deleted);
    EXPECT_EQ(Rows("REK,LPO,O01,O15"), c.left);
    TearDown();
    SetUp();
  }
}

// Every kind has its print row in every year: the text-form prints of this
// family print and reprint their kinds (each finding the edition of the
// year itself).
TEST(AttachmentPrints, EveryKindHasItsPrintRowAndTheFamilysKindsPrint) {
  for (char kind : {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b'})
    for (int year : {2018, 2022, 2023, 2024, 2025}) {
      SCOPED_TRACE(testing::Message() << kind << " " << year);
      const AttachmentPrintEntry* entry = FindAttachmentPrint(kind, year);
      ASSERT_NE(entry, nullptr);
      EXPECT_NE(entry->print, nullptr);
      // The PIT-28/B stored printouts of every year are reprinted by one entry.
      EXPECT_NE(entry->reprint, nullptr);
    }
  EXPECT_EQ(FindAttachmentPrint('z', 2022), nullptr);
  EXPECT_EQ(FindAttachmentPrint('6', 2024), FindAttachmentPrint('6', 2026));
  EXPECT_EQ(FindAttachmentPrint('2', 2021)->reprint, FindAttachmentPrint('2', 2022)->reprint);
}

}  // namespace
