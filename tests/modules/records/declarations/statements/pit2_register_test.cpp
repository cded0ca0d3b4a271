// The PIT-2 statements of 2023 on the headless console: a statement filled
// from the employee card, its form, its printout and the write-back into
// the card; the numbering and the card update over fixture rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_write.h"
#include "env/print/page_file.h"
#include "env/text/cp_literal.h"
#include "env/text/qstr.h"
#include "modules/records/declarations/statements/pit2_register.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "tests/env/print/print_fixture.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using pit11test::kPersonA;
using uitest::Key;
using uitest::Snap;

class Pit2Statements : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2023);
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
    f4assign(BoundField(&TaxpayerBinding, "NA2"), "Spółka z o.o."_cp);
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
    PrintIntoSpool();
  }
  // Employee A with the card of the examples: the reduction, joint
  // taxation, the relief for families (the older code 2), costs kind 1,
  // no advances, N50 empty.
  void PersonA(const Fields& more = {}) {
    Fields a = kPersonA;
    for (const auto& f : Fields{{"ROD", "P"}, {"STA", "A"}, {"ULG", "T"}, {"TBL", "N"}, {"PI0", "2"}, {"RKO", "1"},
                                {"CZU", "N"}})
      a.push_back(f);
    for (const auto& f : more) a.push_back(f);
    AddPersons({a});
  }
  // Statements written straight into the table (REK of their person in KOP).
  void AddStatements(const std::vector<Fields>& rows) {
    ASSERT_EQ(OpenPit2Table(0), 0);
    Append(&Pit2Binding, rows);
  }
  std::vector<std::string> Statements(const std::string& fields) {
    return DbfRows(data + "/Q5PIT2.DBF", fields);
  }
  // Dopisz for the first employee of the pick list up to the open form.
  static void AddKeys() {
    Key('2');  // " PIT-2 "
    Key('d');  // " Dopisz "
    Key(kKeyEnter);  // the employee
    Snap();
  }
  // Enter on the lists of C_1 and D_1, opened as each is entered: kept.
  static void KeepReductionsKeys() {
    Key(kKeyEnter);
    Key(kKeyEnter);
  }
  // F2 on the form, the print options and the preview, then the question.
  static void SaveAndPrintKeys(int answer) {
    Key(kKeyF2);
    Key(kKeyF2);       // the print options
    Key(kKeyF2, 100);  // the preview prints
    Snap(300);
    Key(kKeyEnter, 300);
    Snap();
    Key(answer);  // "Czy zaktualizować dane pracownika ?"
    Snap();
  }
};

TEST_F(Pit2Statements, ANewStatementFromTheCardUpdatesTheCardWhenAsked) {
  PersonA();
  AddKeys();
  KeepReductionsKeys();
  SaveAndPrintKeys('t');
  Key(kKeyEsc);  // the PIT-2 list
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("PIT-2(9)    nr 1"), 1) << AllShots();
  EXPECT_GE(InShots("Czy zaktualizować dane pracownika ?"), 1) << AllShots();
  EXPECT_EQ(Statements("KOP,NRO,C_1,D_1,E_1,E11,E12,F_1,G_1,G_2,G_3,G_4,I_1,J_1"),
            (std::vector<std::string>{"1|1|1|1|1|T|N|N|N|2023|2027|T|N|T"}));
  EXPECT_EQ(Persons("ZMN,ROZ,URO,N50,BZA,RKO"), (std::vector<std::string>{"1|1|T|T|N|1"}));
  const PrintoutKey key{6, 9, 1, 0, 2023};
  EXPECT_TRUE(PrintoutExists(&key));
}

// A statement saved without printing ("Czy zaktualizować dane pracownika ?"
// then answered by `answer`).
void SaveWithoutPrintKeys(int answer) {
  Key(kKeyF2);
  Key(kKeyEsc);  // the print options: nothing printed
  Key(answer);
}

// Older data: the card file packed, so that the cards of KOWALSKI and NOWAK
// at records 1 and 2 carry the numbers 2 and 3.  The statement keeps the
// person's number and the update reaches his card (not the card at the
// record of that number, and not "Bez aktualizacji").
TEST_F(Pit2Statements, TheUpdateFindsTheCardByThePersonsNumber) {
  PersonA();
  AddPersons({pit11test::kPersonB});
  PackedCards({1, 2});
  const std::string nowak = Persons("REK,ZMN,ROZ,URO,N50,BZA,RKO").at(1);
  AddKeys();
  KeepReductionsKeys();
  SaveWithoutPrintKeys('t');
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("Bez aktualizacji"), 0) << AllShots();
  EXPECT_EQ(Statements("KOP,NRO,C_1"), (std::vector<std::string>{"2|1|1"})) << AllShots();
  EXPECT_EQ(Persons("REK,ZMN,ROZ,URO,N50,BZA,RKO"), (std::vector<std::string>{"2|1|1|T|T|N|1", nowak}));
}

TEST_F(Pit2Statements, DecliningTheUpdateKeepsTheStatementAndLeavesTheCard) {
  PersonA();
  AddKeys();
  KeepReductionsKeys();
  SaveWithoutPrintKeys(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Statements("KOP,NRO,C_1,I_1"), (std::vector<std::string>{"1|1|1|N"})) << AllShots();
  EXPECT_EQ(Persons("ZMN,ZMR,ROZ,URO,N50,BZA,RKO"), (std::vector<std::string>{"None|None|None||||1"}));
  EXPECT_TRUE(Printed().empty());
}

// The number follows the person's highest whatever the order of the list;
// the withdrawals are entered only from the second statement on (the same
// keys reach C_2 in the second and D_3 in the first).
TEST_F(Pit2Statements, TheNextStatementsNumberAndItsWithdrawals) {
  PersonA();
  AddPersons({pit11test::kPersonB});
  struct Case {
    std::vector<Fields> earlier;
    const char* title;
    int enters;           // Enter on the lists before "t"
    const char* answers;  // NRO, C_2, D_3 of the new statement
  } cases[] = {
      {{}, "PIT-2(9)    nr 1", 2, "1|N|T"},
      {{{{"KOP", "2"}, {"NRO", "1"}, {"DAT", "20230102"}, {"NAZ", "NOWAK"}},
        {{"KOP", "1"}, {"NRO", "1"}, {"DAT", "20230601"}, {"NAZ", "KOWALSKI"}},
        {{"KOP", "2"}, {"NRO", "2"}, {"DAT", "20230301"}, {"NAZ", "NOWAK"}}},
       "PIT-2(9)    nr 2",
       1,
       "2|T|N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove(data + "/Q5PIT2.DBF");
    std::filesystem::remove(data + "/Q5PIT2.MDX");
    AddStatements(c.earlier);
    uitest::Snapshots().clear();
    AddKeys();
    for (int i = 0; i < c.enters; ++i) Key(kKeyEnter);
    uitest::Type("t");  // C_2; the first statement's D_3
    Key(kKeyEnter);     // the list the cursor moved on to (D_1; E_1 on page 2)
    SaveWithoutPrintKeys(kKeyEsc);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(InShots(c.title), 1) << AllShots();
    const std::vector<std::string> rows = Statements("KOP,NRO,C_2,D_3");
    ASSERT_EQ(rows.size(), c.earlier.size() + 1) << AllShots();
    EXPECT_EQ(rows.back(), std::string("1|") + c.answers) << AllShots();
  }
}

// E11 answered N sets E12 to T.
TEST_F(Pit2Statements, TheSecondAnswerOfTheJointTaxationFollowsTheFirst) {
  PersonA({{"RZ1", "T"}, {"RZ2", "N"}});
  AddKeys();
  KeepReductionsKeys();
  Key(kKeyPgDn);
  Key(kKeyEnter);  // E_1's list: 1 kept
  uitest::Type("n");  // E11
  Snap();
  SaveWithoutPrintKeys(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Statements("E_1,E11,E12"), (std::vector<std::string>{"1|N|T"})) << AllShots();
}

// The printout of a stored statement from the list's " Drukuj ": the
// boxes by the answers, the option of box 10 not chosen struck out.
TEST_F(Pit2Statements, ThePrintoutStrikesTheOptionNotChosen) {
  PersonA();
  struct Case {
    const char* e1;
    const char* e11;
    bool prePrinted;
    std::vector<const char*> shown, absent;
    int dashesRow;  // of page 1 (from 1): 62 dashes from column 9; 0 none
  } cases[] = {
      {"1", "T", false,
       {"Numer PESEL podatnika", "80051412344", " 10. [X] wspólnie", "  6. [X] 1/12", " 14. [X] pkt 152",
        "29. 2023", "30. 2027", "nie przekroczy kwoty 120 000 zł", " 22. Data wypełnienia", "01-03-2023"},
       {"mój dochód przekroczy kwotę"},
       0},
      {"2", "N", false, {" 28. [X] jako osoba", "mój dochód przekroczy kwotę"}, {"nie przekroczy kwoty 120 000 zł"}, 0},
      {"0", "T", false, {"nie przekroczy kwoty 120 000 zł", "mój dochód przekroczy kwotę", " 10. [ ]", " 28. [ ]"}, {}, 0},
      {"1", "T", true, {"80051412344", "KOWALSKI"}, {"Numer PESEL"}, 46},
      {"1", "N", true, {}, {}, 45},
      {"0", "T", true, {}, {}, 0},
  };
  int record = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.e1) + c.e11 + (c.prePrinted ? " pre-printed" : ""));
    AddStatements({{{"KOP", "1"}, {"NRO", "1"}, {"DAT", "20230301"}, {"NIP", "80051412344"}, {"NAZ", "KOWALSKI"},
                    {"IM1", "JAN"}, {"DAU", "19800514"}, {"C_1", "1"}, {"E_1", c.e1}, {"E11", c.e11},
                    {"E12", c.e11[0] == 'T' ? "N" : "T"}, {"G_1", "T"}, {"G_2", "2023"}, {"G_3", "2027"}}});
    ++record;
    std::filesystem::remove_all(data + "/spool");
    uitest::Snapshots().clear();
    Key('2');
    Key(kKeyEnd);  // the statement just added
    Key('r');
    if (c.prePrinted) {
      Key(kKeyDown);
      uitest::Type("t");  // "Czy na oryginalnym formularzu"
    }
    Key(kKeyF2);
    Key(kKeyF2, 100);  // the preview prints
    Key(kKeyEnter, 300);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    const std::vector<std::string> pages = printtest::FormFeedPages(Printed());
    ASSERT_EQ(pages.size(), 2u) << Printed() << AllShots();
    const std::string all = pages[0] + pages[1];
    for (const char* part : c.shown) EXPECT_NE(all.find(part), std::string::npos) << part << "\n" << all;
    for (const char* part : c.absent) EXPECT_EQ(all.find(part), std::string::npos) << part << "\n" << all;
    // The stored page 1: the struck row's 62 dashes from column 9.
    const PrintoutKey key{6, 9, record, 0, 2023};
    PrintJob job{};
    ASSERT_EQ(PageFileOpenStored(&key, &job), 0);
    std::string text(static_cast<std::size_t>(job.pageWidth * job.pageHeight), ' '), bold = text;
    int width = 0, height = 0, feeds = 0, margin = 0;
    ASSERT_EQ(PageFileReadPage(1, text.data(), bold.data(), &width, &height, &feeds, &margin), 0);
    close_tmp_edit_file(nullptr, 1);
    EXPECT_EQ(width, c.prePrinted ? 79 : 129);
    int row = 0, at = -1;
    for (int r = 0; r < height; ++r) {
      const std::string line = bold.substr(static_cast<std::size_t>(r * width), static_cast<std::size_t>(width));
      if (const std::size_t d = line.find(std::string(62, '-')); d != std::string::npos) {
        row = r + 1;
        at = static_cast<int>(d);
      }
    }
    EXPECT_EQ(row, c.dashesRow);
    if (c.dashesRow) EXPECT_EQ(at, 9);
  }
}

// The card written back from a statement: the costs kind by F_1 within its
// pair, ZMR by the resignation, N50 and BZA as the opposite answers.
TEST_F(Pit2Statements, TheCardTakesTheStatementsAnswers) {
  struct Case {
    const char* rko;
    Fields statement;
    const char* card;  // RKO, ZMN, ZMR, N50, BZA, BZR
  } cases[] = {
      {"1", {{"F_1", "T"}, {"C_1", "2"}, {"D_1", "3"}, {"D_3", "N"}, {"I_1", "T"}, {"J_1", "N"}}, "3|2|3|N|T|0"},
      {"3", {{"F_1", "N"}, {"D_1", "2"}, {"D_3", "T"}, {"I_1", "N"}, {"J_1", "T"}, {"J_2", "2023"}}, "1|0|0|T|N|2023"},
      {"2", {{"F_1", "T"}}, "4|0|0|T|T|0"},
      {"4", {{"F_1", "N"}}, "2|0|0|T|T|0"},
      {"0", {{"F_1", "T"}}, "0|0|0|T|T|0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rko);
    std::filesystem::remove(data + "/Q5PRAC.DBF");
    std::filesystem::remove(data + "/Q5PRAC.MDX");
    PersonA({{"RKO", c.rko}});
    std::filesystem::remove(data + "/Q5PIT2.DBF");
    std::filesystem::remove(data + "/Q5PIT2.MDX");
    Fields row = {{"KOP", "1"}, {"NRO", "1"}, {"E11", "T"}, {"E12", "N"}, {"G_1", "N"}, {"H_1", "N"}, {"H_2", "N"}};
    row.insert(row.end(), c.statement.begin(), c.statement.end());
    AddStatements({row});
    RunScreen([] {
      ASSERT_EQ(OpenEmployeesTable(0), 0);
      ASSERT_EQ(OpenPit2Table(0), 0);
      ASSERT_EQ(d4go(Pit2Binding.table, 1), 0);
      EXPECT_EQ(UpdateEmployeeFromPit2(), 0);
      for (TableBinding* b : {&EmployeesBinding, &Pit2Binding}) {
        d4close(b->table);
        b->table = nullptr;
      }
    });
    EXPECT_EQ(Persons("RKO,ZMN,ZMR,N50,BZA,BZR"), (std::vector<std::string>{c.card}));
  }
}

// A statement whose card cannot be read changes no card: "Bez
// aktualizacji".
TEST_F(Pit2Statements, AStatementWithoutItsCardUpdatesNothing) {
  PersonA();
  AddStatements({{{"KOP", "7"}, {"NRO", "1"}, {"C_1", "3"}}});
  Snap();
  Key(kKeyEnter);
  RunScreen([] {
    ASSERT_EQ(OpenEmployeesTable(0), 0);
    ASSERT_EQ(OpenPit2Table(0), 0);
    ASSERT_EQ(d4go(Pit2Binding.table, 1), 0);
    UpdateEmployeeFromPit2();
    for (TableBinding* b : {&EmployeesBinding, &Pit2Binding}) {
      d4close(b->table);
      b->table = nullptr;
    }
  });
  EXPECT_EQ(InShots("Bez aktualizacji"), 1) << AllShots();
  EXPECT_EQ(Persons("ZMN"), (std::vector<std::string>{"None"}));
}

// The list's person filter keeps the chosen employee's statements.
TEST_F(Pit2Statements, ThePersonFilterKeepsTheChosenEmployeesStatements) {
  PersonA();
  AddPersons({pit11test::kPersonB});
  AddStatements({{{"KOP", "1"}, {"NRO", "1"}, {"DAT", "20230102"}, {"NAZ", "KOWALSKI"}, {"NIP", "80051412344"}},
                 {{"KOP", "2"}, {"NRO", "1"}, {"DAT", "20230103"}, {"NAZ", "NOWAK"}, {"NIP", "98051012345"}}});
  Key('2');
  Key('f');
  Key(kKeyEnter);  // "pracownik": the pick list
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);  // NOWAK
  Key(kKeyEnter);  // the name shown, confirmed
  Snap();
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyDown);  // " Zapamiętaj "
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const std::string list = uitest::Snapshots().back();
  EXPECT_TRUE(maintest::Shows(list, "98051012345")) << AllShots();
  ASSERT_GE(uitest::Snapshots().size(), 3u) << AllShots();
  EXPECT_FALSE(maintest::Shows(list, "80051412344")) << AllShots();
  EXPECT_GE(InShots("pracownik...... NOWAK ANNA"), 1) << AllShots();
}

// The pick-list filters that decide by one card field.
TEST_F(Pit2Statements, TheEmployeePickFilters) {
  AddPersons({{{"NAZ", "A"}, {"STA", "A"}, {"ROD", "P"}},
              {{"NAZ", "B"}, {"STA", "N"}, {"ROD", "W"}},
              {{"NAZ", "C"}, {"STA", " "}, {"ROD", "Z"}}});
  RunScreen([] {
    ASSERT_EQ(OpenEmployeesTable(0), 0);
    const char* expected[] = {"A: 45 45 45", "B: 40 40 45", "C: 40 45 40"};
    for (int r = 1; r <= 3; ++r) {
      ASSERT_EQ(d4go(EmployeesBinding.table, r), 0);
      const std::string got = PrintfQStr("%c: %d %d %d", 'A' + r - 1, ActiveEmployeeFilter(0),
                                         SkipInactiveEmployeeFilter(0), WorkerKindFilter(0));
      EXPECT_EQ(got, expected[r - 1]);
    }
    d4close(EmployeesBinding.table);
    EmployeesBinding.table = nullptr;
  });
}

}  // namespace
