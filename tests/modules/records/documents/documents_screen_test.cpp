// The documents' list as the user works it: a new document with its
// positions, the value of a position, the refusals, the copy with its
// positions, the delete of a posted document, and the printout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "tests/modules/records/documents/documents_fixture.h"

namespace QUIL_FILE_SCOPE {

using documentstest::DocumentsTest;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

class DocumentsScreen : public DocumentsTest {
 protected:
  void RunList() {
    CloseTables();
    RunScreen([] {
      ASSERT_EQ(OpenVoucherItemsTable(0), 0);
      ASSERT_EQ(OpenVouchersTable(0), 0);
      DocumentsBrowse();
    });
  }
  static void Field(const char* text) {
    Key(0x19);  // Ctrl+Y empties the field
    Type(text);
    Key(kKeyEnter);
  }
};

// Ins: the type, the proposed number, the form, then the positions; ILO x
// CEN gives the value and the document's total follows its positions.
TEST_F(DocumentsScreen, ANewDocumentTakesItsPositionsAndTheirTotal) {
  AddDocuments({{{"TYP", "2"}, {"NUM", "       7/A"}, {"DAT", "20260301"}, {"REC", "1"}}});
  Key(kKeyIns);
  Key(kKeyDown);  // 2. KSIĘGOWY
  Key(kKeyEnter);
  Key(kKeyEnter);  // NUM as proposed
  Key(kKeyEnter);  // DAT
  Field("Nowak");
  Field("Anna");
  Key(kKeyF2);
  // The positions of the new document.
  Key(kKeyIns);
  Field("Materiały biurowe");
  Key(kKeyEnter);
  Field("2,5");
  Field("40");
  Key(kKeyEnter);  // WAR
  Key(kKeyEnter);  // the column list: 1
  Key(kKeyEsc);    // the next position given up
  Key(kKeyEsc);    // the positions
  Key(kKeyEsc);    // the next document's type
  Key(kKeyEsc);    // the list
  RunList();
  EXPECT_EQ(Documents("TYP,NUM,NA1,NA2,RAZ,REC"),
            (std::vector<std::string>{"2|       7/A|||None|1", "2|       8/A|Nowak|Anna|100.0|2"}));
  EXPECT_EQ(Items("REK,NA1,ILO,CEN,WAR,RYT"), std::vector<std::string>{"2|Materiały biurowe|2.5|40.0|100.0|1"});
}

// The lump-sum code of a position shows its number and its whole text,
// each code of the year's list (2021's codes 7 and 8 the longest).
TEST_F(DocumentsScreen, APositionsLumpSumCodeShowsItsWholeText) {
  Year(2021);
  RegisterOptions.option15 = 2;
  AddDocuments({{{"TYP", "1"}, {"NUM", "1"}, {"DAT", "20210315"}, {"REC", "1"}}});
  AddPositions({{{"REK", "1"}, {"NA1", "Najem lokalu"}, {"WAR", "300"}, {"RYT", "8"}},
                {{"REK", "1"}, {"NA1", "Najem garażu"}, {"WAR", "20"}, {"RYT", "7"}}});
  Key('m');
  Key('p');  // " Pozycje "
  Snap();
  Key(kKeyDown);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunList();
  ASSERT_EQ(uitest::Snapshots().size(), 2u) << Screens();
  EXPECT_NE(uitest::Snapshots()[0].find(" 8 8.5 % najem"), std::string::npos) << uitest::Snapshots()[0];
  EXPECT_NE(uitest::Snapshots()[1].find(" 7 12.5 %"), std::string::npos) << uitest::Snapshots()[1];
}

// A new position's lump-sum code chosen from the list shows the chosen
// code's text on the form line: code 8 showed the text of the proposed
// code 1 ("8 8.5 %" for "8. 8.5 % najem") until the form was drawn again.
TEST_F(DocumentsScreen, AChosenLumpSumCodeShowsItsOwnTextOnTheFormLine) {
  Year(2021);
  RegisterOptions.option15 = 2;
  env->askConfirmations = 'T';
  AddDocuments({{{"TYP", "1"}, {"NUM", "1"}, {"DAT", "20210315"}, {"REC", "1"}}});
  Key('m');
  Key('p');  // " Pozycje "
  Key(kKeyIns);
  Field("Najem lokalu");
  Key(kKeyEnter);
  Field("1");
  Field("300");
  Key(kKeyEnter);  // WAR
  for (int k = 1; k < 8; ++k) Key(kKeyDown);
  Key(kKeyEnter);  // "8. 8.5 % najem"
  Snap();          // the question whether to save, over the form
  Key('t');
  Key(kKeyEsc);    // the next position given up
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunList();
  ASSERT_EQ(uitest::Snapshots().size(), 1u) << Screens();
  EXPECT_NE(uitest::Snapshots()[0].find("stawka......   8 8.5 % najem"), std::string::npos) << uitest::Snapshots()[0];
  EXPECT_EQ(Items("NA1,RYT"), std::vector<std::string>{"Najem lokalu|8"});
}

// A number the type holds and a date of another year are refused.
TEST_F(DocumentsScreen, ATakenNumberAndAnotherYearAreRefused) {
  AddDocuments({{{"TYP", "1"}, {"NUM", "         3"}, {"DAT", "20260301"}, {"REC", "1"}}});
  Key(kKeyIns);
  Key(kKeyEnter);  // 1. WEWNĘTRZNY
  Field("3");
  Snap();
  Key(kKeyEnter);
  Field("4");
  Field("010325");
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);  // the form
  Key(kKeyEsc);  // the list
  RunList();
  EXPECT_TRUE(Said("Podany numer już istnieje!")) << Screens();
  EXPECT_TRUE(Said("Rok różny od rozrachunkowego!")) << Screens();
  EXPECT_EQ(Documents("NUM").size(), 1u);
}

// A cost decrease takes only a value below zero.
TEST_F(DocumentsScreen, ACostDecreaseTakesOnlyANegativeValue) {
  AddDocuments({{{"TYP", "5"}, {"NUM", "         1"}, {"DAT", "20260301"}, {"REC", "1"}}});
  Key('m');
  Key('p');  // " Pozycje "
  Key(kKeyIns);
  Field("Hurtownia");
  Field("FV/9");
  Field("010226");
  Field("10");
  Snap();
  Key(kKeyEnter);
  Field("-10");
  Key(kKeyEnter);  // the column list: 1
  Key(kKeyEsc);    // the next position given up
  Key(kKeyEsc);    // the positions
  Key(kKeyEsc);    // the submenu
  Key(kKeyEsc);    // the list
  RunList();
  EXPECT_TRUE(Said("Wartość musi być mniejsza od zera.")) << Screens();
  EXPECT_EQ(Items("NA2,WAR,RYT"), std::vector<std::string>{"FV/9|-10.0|1"});
  EXPECT_EQ(Documents("RAZ"), std::vector<std::string>{"-10.0"});
}

// Ctrl+C: the copy, numbered next and dated the working date, with copies
// of the positions; the source's positions stay as they were.
TEST_F(DocumentsScreen, ACopyTakesThePositionsAlong) {
  AddDocuments({{{"TYP", "1"}, {"NUM", "         4"}, {"DAT", "20260301"}, {"RAZ", "30"}, {"REC", "5"},
                 {"LPO", "3"}, {"DAZ", "20260301"}, {"REK", "9"}, {"TRK", "1"}}});
  AddPositions({{{"REK", "5"}, {"NA1", "A"}, {"WAR", "10"}}, {{"REK", "5"}, {"NA1", "B"}, {"WAR", "20"}}});
  Key(3);  // Ctrl+C
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  RunList();
  EXPECT_TRUE(Said("KOPIOWANIE DOWODU")) << Screens();
  EXPECT_TRUE(Said("sporządził(a)")) << Screens();
  // The window's text is read whole, without the error of a short resource.
  EXPECT_EQ(ui->all().find("ERRCODE"), std::string::npos) << ui->all();
  EXPECT_EQ(Documents("NUM,DAT,RAZ,REC,LPO,DAZ,REK"),
            (std::vector<std::string>{"         4|2026-03-01|30.0|5|3|2026-03-01|9", "         5|2026-03-10|30.0|6|0|None|None"}));
  EXPECT_EQ(Items("REK,NA1,WAR"), (std::vector<std::string>{"5|A|10.0", "5|B|20.0", "6|A|10.0", "6|B|20.0"}));
}

// F3 shows the current document's positions in place of its panel, with
// the columns of its type, and F3 again the document.
TEST_F(DocumentsScreen, F3ShowsThePositionsOfTheDocument) {
  AddDocuments({{{"TYP", "1"}, {"NUM", "         1"}, {"DAT", "20260301"}, {"REC", "1"}},
                {{"TYP", "6"}, {"NUM", "         2"}, {"DAT", "20260302"}, {"REC", "2"}}});
  AddPositions({{{"REK", "1"}, {"NA1", "Papier"}, {"WAR", "10"}},
                {{"REK", "2"}, {"NA1", "Hurtownia"}, {"NA2", "FV/77"}, {"WAR", "20"}}});
  Key(kKeyF3);
  Snap();
  Key(kKeyUp);
  Snap();
  Key(kKeyF3);
  Snap();
  Key(kKeyEsc);
  RunList();
  ASSERT_EQ(uitest::Snapshots().size(), 3u);
  const std::string& correction = uitest::Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(correction, "nr dokumentu")) << correction;
  EXPECT_TRUE(maintest::Shows(correction, "FV/77")) << correction;
  const std::string& ordinary = uitest::Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(ordinary, "Papier")) << ordinary;
  EXPECT_FALSE(maintest::Shows(ordinary, "FV/77")) << ordinary;
  EXPECT_TRUE(maintest::Shows(uitest::Snapshots()[2], "typ dowodu")) << uitest::Snapshots()[2];
}

// Deleting a posted document warns that its entry stays, and takes its
// positions along.
TEST_F(DocumentsScreen, DeletingAPostedDocumentWarnsAndTakesItsPositions) {
  AddDocuments({{{"TYP", "1"}, {"NUM", "         1"}, {"DAT", "20260301"}, {"REC", "1"}, {"DAZ", "20260301"}},
                {{"TYP", "1"}, {"NUM", "         2"}, {"DAT", "20260302"}, {"REC", "2"}}});
  AddPositions({{{"REK", "1"}, {"WAR", "10"}}, {{"REK", "2"}, {"WAR", "20"}}});
  Key(kKeyUp);
  Key(kKeyDel);
  Key('t');  // "Czy usunąć pozycję ?"
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunList();
  EXPECT_TRUE(Said("Dokument został zaksięgowany")) << Screens();
  EXPECT_TRUE(Said("Skoryguj zapis w księdze")) << Screens();
  EXPECT_EQ(Documents("NUM"), std::vector<std::string>{"         2"});
  EXPECT_EQ(Items("REK"), std::vector<std::string>{"2"});
}

}  // namespace

namespace QUIL_FILE_SCOPE {

class DocumentPrints : public DocumentsScreen {
 protected:
  void SetUp() override {
    DocumentsScreen::SetUp();
    PrintIntoSpool();
  }
  // The printed lines, without their trailing blanks.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string text = Printed(), line;
    for (char c : text) {
      if (c == '\f') continue;
      if (c != '\n') {
        line += c;
        continue;
      }
      line.erase(line.find_last_not_of(" \r") + 1);
      lines.push_back(line);
      line.clear();
    }
    return lines;
  }
  // The text at a line and column of the printout (UTF-8 lines).
  static std::string At(const std::vector<std::string>& lines, std::size_t line, int col, int width) {
    if (line >= lines.size()) return "";
    const std::string narrow = Utf8ToCodePage(lines[line]);
    if (static_cast<std::size_t>(col) >= narrow.size()) return "";
    return CodePageToUtf8(narrow.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(width)));
  }
};

// The document's page: the title centred on line 6, the quantity without
// trailing zeros, the total and the book's entry number.
TEST_F(DocumentPrints, TheDocumentsPageCarriesTitleQuantityTotalAndEntry) {
  AddDocuments({{{"TYP", "2"}, {"NUM", "       8/A"}, {"DAT", "20260305"}, {"REC", "1"}, {"LPO", "17"},
                 {"UWA", "Uwagi do dowodu"}}});
  AddPositions({{{"REK", "1"}, {"NA1", "Papier"}, {"ILO", "2.5"}, {"CEN", "40"}, {"WAR", "100"}, {"RYT", "1"}}});
  Key('r');
  Key('d');
  Key(kKeyEsc, 500);  // once the print has run
  Key(kKeyEsc);       // the submenu
  Key(kKeyEsc);
  RunList();
  const std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 26u) << Printed();
  const std::string title = "DOWÓD KSIĘGOWY Nr 8/A";
  const int left = 7 + (106 - 21) / 2;
  EXPECT_EQ(At(lines, 6, left, 21), title) << Printed();
  EXPECT_EQ(At(lines, 0, 100, 10), "05-03-2026");
  EXPECT_EQ(At(lines, 12, 60, 13), "       2.5   ");
  EXPECT_EQ(At(lines, 12, 81, 9), "    40.00");
  EXPECT_EQ(At(lines, 15, 98, 11), "     100.00");
  EXPECT_EQ(At(lines, 18, 14, 15), "Uwagi do dowodu");
  EXPECT_EQ(At(lines, 24, 30, 2), "17");
}

// A payment-increase document prints the payment document under each
// position; a document without positions prints nothing.
TEST_F(DocumentPrints, ACostIncreasePrintsThePaymentDocument) {
  AddDocuments({{{"TYP", "6"}, {"NUM", "         1"}, {"DAT", "20260305"}, {"REC", "1"}},
                {{"TYP", "1"}, {"NUM", "         2"}, {"DAT", "20260306"}, {"REC", "2"}}});
  AddPositions({{{"REK", "1"}, {"NA1", "Hurtownia"}, {"NA2", "FV/1"}, {"WAR", "10"}, {"RE1", "KP/5"}}});
  Key('r');
  Key('d');
  Snap();
  Key(kKeyEnter);  // " Brak pozycji !" of the last document
  Key(kKeyUp);
  Key('d');
  Key(kKeyEsc, 500);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunList();
  EXPECT_TRUE(Said(" Brak pozycji !")) << Screens();
  const std::vector<std::string> lines = Lines();
  ASSERT_GE(lines.size(), 14u) << Printed();
  EXPECT_EQ(At(lines, 13, 9, 17), "dokument zapłaty:");
  EXPECT_EQ(At(lines, 13, 42, 4), "KP/5");
  EXPECT_EQ(At(lines, 12, 92, 2), "03");
}

// The list and the tabulogram print nothing when their filters are left
// with Esc.
TEST_F(DocumentPrints, ListsLeftInTheirFiltersPrintNothing) {
  AddDocuments({{{"TYP", "1"}, {"NUM", "         2"}, {"DAT", "20260306"}, {"REC", "2"}}});
  Key('r');
  Key('z');
  Key(kKeyEsc);  // the filters
  Key('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunList();
  EXPECT_EQ(Printed(), "");
}

}  // namespace
