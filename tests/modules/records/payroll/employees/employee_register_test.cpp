// The employee register on the headless console: the status key, the
// search, the delete refused while a salary row or contract refers to the
// person, the pick mode, and the form's defaults, checks and storing,
// judged by dbfread over Q5PRAC.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "modules/records/payroll/employees/employee_register.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Register : public emptest::EmployeesTest {
 protected:
  void ThreePersons() {
    AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", ""}, {"ROD", "P"}, {"DAP", "20210301"}},
                {{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAP", "20200115"}},
                {{"NAZ", "ŻÓŁW"}, {"IM1", "ŁUKASZ"}, {"STA", "N"}, {"ROD", "Z"}, {"DAP", "20220201"}}});
  }
};

TEST_F(Register, TheListAndF7SwitchesTheStatus) {
  ThreePersons();
  Snap();
  Key(kKeyDown);  // NOWAK, whose status is blank
  Key(kKeyF7);
  Snap();
  Key(kKeyF7);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  const std::string& list = Snapshots()[0];
  for (const char* text : {"Ewidencja pracowników", "kod ZUS", "nazwisko", "imię", "data przy", "data zwol",
                           "KOWALSKI", "ŻÓŁW"})
    EXPECT_TRUE(maintest::Shows(list, text)) << text << "\n" << list;
  EXPECT_EQ(Persons("REK,STA"), (std::vector<std::string>{"1|N", "2|A", "3|N"}));
}

TEST_F(Register, ASearchPastEveryNameShowsNoItemAndTheListFromTheTop) {
  ThreePersons();
  Key('s');
  Type("ŻŻŻ");
  Snap();
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);  // the warning
  Key('s');
  Type("NO");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Szukaj pracownika - ŻŻŻ")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Brak pozycji !")) << Snapshots()[1];
  // After "NO" the list stands on the first person at or after it: NOWAK.
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "kod wewnętrzny.     1")) << Snapshots()[2];
}

// A person a contract or a salary row of the working year refers to is
// kept with the reason; so is one an earlier year's salary row refers to,
// as the rows of every year name their person by its record number.
TEST_F(Register, DeleteIsRefusedWhileAnyYearRefersToThePerson) {
  ThreePersons();
  AddPersons({{{"NAZ", "WIŚNIEWSKA"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "P"}}});
  AddContracts(2022, {{{"KOD", "2"}, {"NAZ", "KOWALSKI"}, {"DAR", "20220131"}}});
  AddSalaries(2022, {{{"KOD", "1"}, {"NAZ", "NOWAK"}, {"MIE", "1"}, {"NRL", "1"}}});
  AddSalaries(2021, {{{"KOD", "3"}, {"NAZ", "ŻÓŁW"}, {"MIE", "12"}, {"NRL", "1"}}});
  // Order by name: KOWALSKI, NOWAK, WIŚNIEWSKA, ŻÓŁW.
  Key('u');
  Snap();
  Key(kKeyEnter);  // the contract's reason
  Key(kKeyDown);
  Key('u');
  Snap();
  Key(kKeyEnter);  // the salary's reason
  Key(kKeyDown);
  Key(kKeyDown);
  Key('u');
  Snap();
  Key(kKeyEnter);  // the 2021 salary's reason
  Key(kKeyUp);
  Key('u');
  Key('T');  // "Czy usunąć pozycję ?"
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 3u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Pracownikowi wystawiono umowę")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Pracownikowi wypłacono pensję")) << Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "Pracownikowi wypłacono pensję")) << Snapshots()[2];
  EXPECT_EQ(InShots("co wyklucza jego usunięcie !"), 3);
  // Only the person nothing refers to is gone.
  EXPECT_EQ(Persons("REK"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(Register, InPickModeDeleteIsRefused) {
  ThreePersons();
  Key('u');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunScreen([] {
    OpenEmployeesTable(0);
    OpenSalariesTable(0, 0, 0);
    OpenContractsTable(0, 0);
    OpenTaxOfficesTable(0);
    OpenEmployeeRegisterForPick();
    d4close_all(&EnvCurrent()->engineSettings);
    for (TableBinding* b : {&EmployeesBinding, &SalariesBinding, &ContractsBinding, &TaxOfficesBinding})
      b->table = nullptr;
  });
  EXPECT_EQ(InShots("Opcja dostępna tylko z menu PRACOWNIK !"), 1) << AllShots();
  EXPECT_EQ(Persons("NAZ").size(), 3u);
}

// A new person: the sex from the first name as it is typed, the defaults
// of a new card, and the internal code equal to the record number; Esc
// stores nothing.
TEST_F(Register, AddFillsTheDefaultsAndNumbersThePerson) {
  ThreePersons();
  Key('d');
  Key(kKeyEnter);  // ROD
  Type("011000");  // KTU, which a new person needs
  Key(kKeyEnter);
  Type("MAZUR");
  Key(kKeyEnter);
  Type("KUBA");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key('d');
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("KOT");
  Key(kKeyEnter);
  Type("JAN");
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const std::vector<std::string> rows = Persons("NAZ,IM1,PLE,ROD,STA,TBL,OOZ,WY1,WY2,KUZ,REK");
  ASSERT_EQ(rows.size(), 4u) << AllShots();
  EXPECT_EQ(rows[3], "MAZUR|KUBA|K|P|A|T|12|1|1|250.0|4") << AllShots();
}

// Without the right to change persons the changed card is not stored.
TEST_F(Register, ModifyWithoutTheRightStoresNothing) {
  ThreePersons();
  AddSalaries(2022, {{{"KOD", "2"}, {"NAZ", "KOWALSKI"}, {"MIE", "1"}, {"NRL", "1"}}});
  Refuse(5304);
  Key('m');
  Snap();
  Key(kKeyEnter);  // the warning about the paid person
  Key(kKeyEnter);  // ROD
  Key(kKeyEnter);  // KTU
  Type("KOWALSKA");
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);  // "Zabroniony dostęp !"
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("Pracownikowi wypłacono pensję lub wystawiono umowę."), 1) << AllShots();
  EXPECT_EQ(InShots("Nie wolno na jego miejsce wprowadzić danych innej osoby!"), 1);
  EXPECT_EQ(InShots("Zabroniony dostęp !"), 1) << AllShots();
  const std::vector<std::string> names = Persons("NAZ");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1], "KOWALSKI");
}

// " Ewidencja " over the accepted filter: the persons in hire-date order,
// numbered from 1; the status filter 'T' keeps the active persons only.
TEST_F(Register, TheEmploymentRegisterPrintsInHireDateOrder) {
  PrintIntoSpool();
  ThreePersons();
  Key('r');
  Key('e');
  Key(kKeyF2);           // the filters as they are (none on)
  Key(kKeyF2);           // the columns as they are
  Key(kKeyEnter, 300);   // "Wydruk zapisano w pliku"
  Key(kKeyEsc);          // the print menu
  Key(kKeyEsc);
  RunRegister();
  const std::string out = Printed();
  EXPECT_NE(out.find("Ewidencja zatrudnienia."), std::string::npos) << out << AllShots();
  const std::size_t kowalski = out.find("KOWALSKI"), nowak = out.find("NOWAK"), zolw = out.find("ŁUKASZ");
  ASSERT_NE(kowalski, std::string::npos) << out;
  ASSERT_NE(nowak, std::string::npos) << out;
  ASSERT_NE(zolw, std::string::npos) << out;
  EXPECT_LT(kowalski, nowak);
  EXPECT_LT(nowak, zolw);
  // The numbers in front of the three rows.
  for (const auto& [name, number] : {std::pair{"KOWALSKI", "1"}, {"NOWAK", "2"}, {"ŁUKASZ", "3"}}) {
    const std::size_t at = out.find(name);
    const std::size_t line = out.rfind('\n', at);
    const std::string row = out.substr(line + 1, at - line - 1);
    EXPECT_NE(row.find(std::string(" ") + number + "|"), std::string::npos) << row;
  }
}

// The status filter: 'T' shows the active persons ('A'), 'N' the inactive
// ones; a person with a blank status is shown by neither.
TEST_F(Register, TheStatusFilter) {
  ThreePersons();  // NOWAK blank, KOWALSKI 'A', ŻÓŁW 'N'
  for (const char* answer : {"T", "N"}) {
    Key('f');
    Key(kKeyEnter);
    Type(answer);  // the answer ends the item
    Key(kKeyF2);   // " Zapamiętaj "
    Snap();
  }
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "KOWALSKI")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "NOWAK")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "ŻÓŁW")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "ŻÓŁW")) << Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(Snapshots()[1], "NOWAK")) << Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(Snapshots()[1], "KOWALSKI")) << Snapshots()[1];
}

// An old card's PIT-0 mark 'T' opens as the senior's code for a person of
// retirement age and as the families' code otherwise; the costs are the
// basic-costs parameter again.
TEST_F(Register, AnOldCardOpensWithTheReliefCodeByAgeAndTheCurrentCosts) {
  AddPersons({{{"NAZ", "ADAMSKA"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "P"}, {"PLE", "K"}, {"DAU", "19600301"},
               {"PI0", "T"}, {"KUZ", "111"}},
              {{"NAZ", "BORSUK"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"PLE", "M"}, {"DAU", "19900301"},
               {"PI0", "T"}, {"KUZ", "111"}}});
  for (int i = 0; i < 2; ++i) {
    Key('m');
    Key(kKeyEnter);  // the kind
    Key(kKeyEnter);  // the insurance code
    Key(kKeyF2);
    if (i == 0) Key(kKeyDown);
  }
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Persons("NAZ,PI0,KUZ"), (std::vector<std::string>{"ADAMSKA|3|250.0", "BORSUK|2|250.0"})) << AllShots();
}

// The older card of older data: the blank UKS, CZU, CTZ, KUP, GUS and
// PI0 it shows filled are stored blank again by a save that changed
// nothing, while the costs it always takes again are stored.
TEST_F(Register, AnOldCardSavedUnchangedKeepsItsBlankFields) {
  AddPersons({{{"NAZ", "ADAMSKA"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "P"}, {"PLE", "K"}, {"DAU", "19900301"},
               {"KUZ", "111"}}});
  Key('m');
  Key(kKeyEnter);  // the kind
  Key(kKeyEnter);  // the insurance code
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Persons("UKS,CZU,CTZ,KUP,GUS,PI0,KUZ"), (std::vector<std::string>{"||||||250.0"})) << AllShots();
}

}  // namespace
