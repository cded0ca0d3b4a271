// The employee card of working years from 2023 on the headless console:
// the defaults and the number of a new person, the checks of its fields,
// the same person refused twice, the update of a record an older card
// wrote, the right to change a person, the visibility of the pay fields,
// and the two pages of a person's data; judged by dbfread over Q5PRAC.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/identifiers.h"
#include "common/tables/catalogue.h"
#include "env/text/codepage.h"
#include "modules/records/payroll/employees/employee_card.h"
#include "modules/records/payroll/employees/employee_form.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class Card : public emptest::EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    SetYear(2025, "20250310");
  }
  std::string FileBytes() const {
    std::ifstream in(data + "/Q5PRAC.DBF", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A new person on the card: kind, surname, family name, first name,
  // sex; the cursor on the father's name.
  static void TypeNewPerson(const char* surname, const char* first) {
    Key('d');
    Key(kKeyEnter);  // ROD
    Type(surname);
    Key(kKeyEnter);
    Key(kKeyEnter);  // NAR
    Type(first);
    Key(kKeyEnter);
    Key(kKeyEnter);  // PLE
  }
  // F2 on a new person's card: the title code it asks for typed
  // ("Pole nie może być puste." at the blank code), stored.
  static void SaveNewPerson() {
    Key(kKeyF2);
    Key(kKeyEnter);
    Type("011000");
    Key(kKeyF2);
  }
};

// A new person: the defaults of the card, the sex by the first name, and
// the number above every number kept, also when a person was packed away
// (the record count would give the number of a live person).
TEST_F(Card, ANewPersonStartsWithTheDefaultsAndTheNextFreeNumber) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "PIOTR"}, {"STA", "A"}, {"ROD", "P"}}});
  // The second person's number after a third was packed away.
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  Append(&EmployeesBinding, {{{"NAZ", "ZIELIŃSKA"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "P"}, {"REK", "3"},
                              {"WY1", "1"}, {"WY2", "1"}}});
  TypeNewPerson("KOWALSKA", "ANNA");
  SaveNewPerson();
  TypeNewPerson("KOWALSKI", "JAN");
  SaveNewPerson();
  Key(kKeyEsc);
  RunRegister();
  const std::vector<std::string> rows =
      Persons("NAZ,PLE,ROD,STA,TID,ZMN,ZMR,ROZ,RZ1,RZ2,BZA,BZR,ODR,DOR,RKO,OZR,OOZ,UPO,URO,USE,GUS,N50,RPO,REK");
  ASSERT_EQ(rows.size(), 4u) << rows[0] << "\n" << rows[1] << "\n" << rows[2] << AllShots();
  EXPECT_EQ(rows[2], "KOWALSKA|K|P|A|P|1|1|0|T|N|T|2025|2025|2029|1|100.0|12|N|N|N|N|N|0|4") << AllShots();
  EXPECT_EQ(rows[3], "KOWALSKI|M|P|A|P|1|1|0|T|N|T|2025|2025|2029|1|100.0|12|N|N|N|N|N|0|5");
  // The addition stamp.
  const std::vector<std::string> stamps = Persons("INF");
  EXPECT_NE(stamps[2].find_first_not_of(' '), std::string::npos);
}

TEST_F(Card, TheChecksOfTheFields) {
  struct RateCase {
    double rate;
    bool employeeAccepted, employerAccepted;
  };
  for (const RateCase& c : {RateCase{0, true, true}, {0.3, false, true}, {0.5, true, true}, {2.5, true, true},
                            {2.6, true, false}, {4, true, false}, {4.01, false, false}}) {
    EXPECT_EQ(EmployeePpkRateRefusal(c.rate) == nullptr, c.employeeAccepted) << c.rate;
    EXPECT_EQ(EmployerPpkRateRefusal(c.rate) == nullptr, c.employerAccepted) << c.rate;
  }
  EXPECT_EQ(CodePageToUtf8(EmployeePpkRateRefusal(0.3)),
            "Dopuszczalna wartość musi się zawierać w zakresie od 0,5 % do 4 %");
  EXPECT_EQ(CodePageToUtf8(EmployerPpkRateRefusal(2.6)),
            "Dopuszczalna wartość musi się zawierać w zakresie od 0 % do 2,5 %");
  for (double ok : {100.0, 81.5, 70.0}) EXPECT_EQ(MaternityPercentRefusal(ok), nullptr) << ok;
  for (double bad : {0.0, 90.0, 80.0}) EXPECT_EQ(CodePageToUtf8(MaternityPercentRefusal(bad)), "Dopuszczalne wartości: 100, 81.5 i 70 %") << bad;
  EXPECT_EQ(ReliefFromYearRefusal(2025, 2025), nullptr);
  EXPECT_EQ(ReliefFromYearRefusal(2020, 2025), nullptr);
  EXPECT_EQ(CodePageToUtf8(ReliefFromYearRefusal(2026, 2025)), "Błąd roku 'OD'.");
  EXPECT_NE(ReliefFromYearRefusal(0, 2025), nullptr);
  EXPECT_EQ(ReliefToYearRefusal(2029, 2025), nullptr);
  EXPECT_EQ(ReliefToYearRefusal(2025, 2025), nullptr);
  EXPECT_EQ(CodePageToUtf8(ReliefToYearRefusal(2030, 2025)), "Błąd roku 'DO'.");
  EXPECT_NE(ReliefToYearRefusal(2024, 2025), nullptr);
  EXPECT_NE(ReliefToYearRefusal(0, 2025), nullptr);
}

// The checks on the screen: a PPK rate of 0.3 refused and 0.5 taken, an
// employer's 2.6 refused; the year "OD" after the working year refused, a
// year "OD" moving "DO" four years on, "DO" five years on refused.
TEST_F(Card, TheCardRefusesAWrongRateAndYear) {
  TypeNewPerson("KOWALSKA", "ANNA");
  Key(kKeyPgDn);                                // page 2: BAN
  for (int i = 0; i < 10; ++i) Key(kKeyEnter);  // to KZR (STG hidden)
  Type("0.3");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("0.5");
  Key(kKeyEnter);
  Type("2.6");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("2.5");
  Key(kKeyEnter);
  Key(kKeyPgDn);  // page 3: UPO
  Type("T");      // a switch takes the letter and moves on
  Type("2026");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("2024");
  Key(kKeyEnter);
  Type("2029");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Type("2027");
  Key(kKeyEnter);
  SaveNewPerson();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 4u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "od 0,5 % do 4 %")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "od 0 % do 2,5 %")) << Snapshots()[1];
  EXPECT_TRUE(maintest::Shows(Snapshots()[2], "Błąd roku 'OD'.")) << Snapshots()[2];
  EXPECT_TRUE(maintest::Shows(Snapshots()[3], "Błąd roku 'DO'.")) << Snapshots()[3];
  EXPECT_EQ(Persons("KZR,KZP,UPO,ODR,DOR"), (std::vector<std::string>{"0.5|2.5|T|2024|2027"})) << AllShots();
}

// The birth date typed as a user types it: 31-02-2025 and 00-00-2025 are
// refused as illegal dates; six digits "150385" (the card stored 15-03-8501)
// are refused as a date typed in part, with the field's picture; each time
// the typed text stays in the field, and the whole date typed is stored.
TEST_F(Card, TheBirthDateIsRefusedUntilItIsARealDateTypedWhole) {
  TypeNewPerson("KOWALSKA", "ANNA");
  Key(kKeyEnter);  // IMO
  Key(kKeyEnter);  // IMM
  for (const char* typed : {"31022025", "00002025", "150385"}) {
    Type(typed);
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);  // closes the box
    Snap();
  }
  Type("15031985");
  Key(kKeyEnter);
  Snap();
  SaveNewPerson();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 7u) << AllShots();
  const char* shown[] = {"31-02-2025", "00-00-2025", "15-03-85"};
  for (int i = 0; i < 3; ++i) {
    const std::string& box = Snapshots()[static_cast<std::size_t>(2 * i)];
    EXPECT_TRUE(maintest::Shows(box, "Nielegalna data !")) << box;
    EXPECT_TRUE(maintest::Shows(box, shown[i])) << box;
    // The card still shows the typed text in the field (row 9 of the card).
    EXPECT_TRUE(maintest::Shows(Snapshots()[static_cast<std::size_t>(2 * i + 1)], shown[i]))
        << Snapshots()[static_cast<std::size_t>(2 * i + 1)];
  }
  EXPECT_TRUE(maintest::Shows(Snapshots()[4], "DD-MM-CCYY !")) << Snapshots()[4];
  EXPECT_FALSE(maintest::Shows(Snapshots()[6], "8501")) << Snapshots()[6];
  EXPECT_TRUE(maintest::Shows(Snapshots()[6], "15-03-1985")) << Snapshots()[6];
  EXPECT_EQ(Persons("NAZ,DAU"), (std::vector<std::string>{"KOWALSKA|1985-03-15"})) << AllShots();
}

// The PESEL on the card goes through the program's PESEL check, which main
// option 32 turns on: then a wrong check digit is told ("Błędny PESEL !")
// and kept as typed; with the option off nothing is said.
TEST_F(Card, AWrongPeselIsToldWhenTheOptionAsksAndKeptAsTyped) {
  for (char option : {'T', 'N'}) {
    IdentifierCheckSettings()->checkPesel = option;
    TypeNewPerson(option == 'T' ? "KOWALSKA" : "NOWAK", "ANNA");
    for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // IMO IMM DAU MIE
    Type("90051512345");
    Key(kKeyEnter);
    Snap();
    Key(kKeyEnter);  // closes the warning (or passes the NIP)
    SaveNewPerson();
    Key(kKeyEsc);
    RunRegister();
    IdentifierCheckSettings()->checkPesel = 'N';
    EXPECT_EQ(maintest::Shows(Snapshots().back(), "Błędny PESEL !"), option == 'T') << option << Snapshots().back();
  }
  EXPECT_EQ(Persons("NAZ,PES"), (std::vector<std::string>{"KOWALSKA|90051512345", "NOWAK|90051512345"}))
      << AllShots();
}

// The kind list opens as the card opens: a PgDn there closes it and turns
// the page, keeping the kind (the PgDn moved the list to its last item,
// which F2 then stored: "A. ZLECENIOBIORCA ZAGRANICZNY").
TEST_F(Card, APgDnInTheOpenKindListKeepsTheKind) {
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"RKO", "1"}, {"OZR", "100"}}});
  Key('m');
  Key(kKeyPgDn);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 1u) << AllShots();
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "ZLECENIOBIORCA ZAGRANICZNY")) << Snapshots()[0];
  EXPECT_EQ(Persons("NAZ,ROD"), (std::vector<std::string>{"KOWALSKI|P"})) << AllShots();
}

// The same surname, first name and PESEL as another person's is refused
// when the field is left; the person's own record is not reported.
TEST_F(Card, TheSamePersonIsNotWrittenTwice) {
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"PES", "80051412344"}, {"STA", "A"}, {"ROD", "P"},
               {"ZMN", "1"}, {"ZMR", "1"}, {"RZ1", "T"}, {"RZ2", "N"}, {"BZA", "T"}, {"BZR", "2025"},
               {"ODR", "2025"}, {"DOR", "2029"}, {"RKO", "1"}, {"OZR", "100"}, {"UKS", "T"}, {"CZU", "T"},
               {"CTZ", "T"}, {"KUP", "T"}, {"GUS", "N"}, {"UPO", "N"}, {"URO", "N"}, {"USE", "N"}, {"N50", "N"}}});
  // The person's own card, PESEL left: no report.
  Key('m');
  for (int i = 0; i < 9; ++i) Key(kKeyEnter);  // ROD .. MIE
  Snap();
  Key(kKeyEnter);  // PES
  Snap();
  Key(kKeyEsc);
  // A new person with the same three.
  TypeNewPerson("KOWALSKI", "JAN");
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);  // IMO IMM DAU MIE
  Type("80051412344");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("jest już zapisany w kartotece!"), 1) << AllShots();
  EXPECT_EQ(InShots("Pracownik KOWALSKI JAN"), 1);
  EXPECT_EQ(InShots("PESEL 80051412344"), 1);
  EXPECT_EQ(Persons("NAZ").size(), 1u);
}

// A record an older card wrote: the card shows the newer fields filled
// from the older ones where they are empty (the relief code 1 the return,
// 2 families 4+, 3 working seniors); the table keeps the record as it was
// until the user saves a change.
TEST_F(Card, AnOlderRecordIsBroughtUpToDate) {
  struct Case {
    const char* name;  // the list goes by the name
    const char* pi0;
    const char* ulg;
    const char* tbl;
    const char* kup;
    const char* cku;
    std::vector<const char*> pay, reliefs;  // shown on pages 2 and 3
  };
  const Case cases[] = {
      {"NOWAK", "2", "T", "T", "T", "N",
       {"- pozostali.... 1/12 kwoty", "rozliczenie roczne.. indywidualnie", "koszty uzyskania.... jednego stosunku pracy  "},
       {"powrót.............................................. NIE", "rodzin 4+.......................................... TAK",
        "seniorów............................... NIE", "[%]................. 100.00"}},
      {"NOWICKI", "3", "N", "N", "T", "T",
       {"- pozostali.... NIE", "rozliczenie roczne.. z małżonkiem", "jednego stosunku pracy, podwyższone"},
       {"powrót.............................................. NIE", "rodzin 4+.......................................... NIE",
        "seniorów............................... TAK"}},
      {"NOWOSAD", "1", "T", "T", "N", "N",
       {"- pozostali.... 1/12 kwoty", "rozliczenie roczne.. indywidualnie", "koszty uzyskania.... BRAK"},
       {"powrót.............................................. TAK", "w latach od  2025 do 2029",
        "rodzin 4+.......................................... NIE"}},
  };
  for (const Case& c : cases)
    AddPersons({{{"NAZ", c.name}, {"IM1", "ADAM"}, {"PI0", c.pi0}, {"ULG", c.ulg}, {"TBL", c.tbl}, {"KUP", c.kup},
                 {"CKU", c.cku}, {"STA", "A"}, {"ROD", "P"}}});
  const std::string before = FileBytes();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Key('m');
    Key(kKeyEnter);  // ROD as it is
    Key(kKeyPgDn);
    Snap();
    Key(kKeyPgDn);
    Snap();
    Key(kKeyEsc);
    Key(kKeyDown);
  }
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2 * std::size(cases)) << AllShots();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].pi0);
    for (const char* text : cases[i].pay)
      EXPECT_TRUE(maintest::Shows(Snapshots()[2 * i], text)) << text << "\n" << Snapshots()[2 * i];
    for (const char* text : cases[i].reliefs)
      EXPECT_TRUE(maintest::Shows(Snapshots()[2 * i + 1], text)) << text << "\n" << Snapshots()[2 * i + 1];
  }
  EXPECT_TRUE(FileBytes() == before);
}

// A card of older data whose PIT-2 and PIT-0 fields are blank: the card
// shows them filled from the older fields (the reduction 1/12 by ULG, the
// settlement with the spouse by TBL, families 4+ by PI0 2), but a save
// that changed nothing stores none of them, and Esc stores nothing.
TEST_F(Card, SavingAnUnchangedOlderCardKeepsItsBlankFields) {
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ADAM"}, {"PI0", "2"}, {"ULG", "T"}, {"TBL", "N"}, {"KUP", "T"},
               {"STA", "A"}, {"ROD", "P"}, {"PLE", "M"}}});
  const char* const kFilled = "N50,ZMN,ZMR,ROZ,URO,BZA,UPO,USE,GUS,RZ1,RZ2,BZR,ODR,DOR,RKO,OZR,RPO,UKS,CZU,CTZ";
  const std::vector<std::string> blank = Persons(kFilled);
  const std::string before = FileBytes();
  Key('m');
  Key(kKeyEnter);  // ROD as it is
  Key(kKeyPgDn);
  Snap();          // page 2: the reductions and the settlement
  Key(kKeyPgDn);
  Snap();          // page 3: the reliefs
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "zmniejszenie zaliczki - RSP.......... 1/12 kwoty")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "rozliczenie roczne.. z małżonkiem")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "ulga dla rodzin 4+.......................................... TAK"))
      << Snapshots()[1];
  EXPECT_TRUE(FileBytes() == before);

  Key('m');
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Persons(kFilled), blank) << AllShots();
}

// Opening a person already paid tells that no other person may take the
// record; without the right to change persons nothing is written.
TEST_F(Card, ModifyWithoutTheRightLeavesTheFileAsItWas) {
  AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"ZMN", "1"}, {"ZMR", "1"},
               {"ROZ", "0"}, {"RZ1", "T"}, {"RZ2", "N"}, {"BZA", "T"}, {"BZR", "2025"}, {"ODR", "2025"},
               {"DOR", "2029"}, {"RKO", "1"}, {"OZR", "100"}, {"UKS", "T"}, {"CZU", "T"}, {"CTZ", "T"},
               {"KUP", "T"}, {"GUS", "N"}, {"UPO", "N"}, {"URO", "N"}, {"USE", "N"}, {"N50", "N"}, {"RPO", "0"},
               {"PLE", "M"}}});
  AddSalaries(2025, {{{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"MIE", "1"}, {"NRL", "1"}}});
  const std::string before = FileBytes();
  Refuse(5304);
  Key('m');
  Snap();
  Key(kKeyEnter);  // the warning about the paid person
  Key(kKeyEnter);  // ROD
  Type("KOWALSKA");
  Key(kKeyEnter);
  Key(kKeyF2);
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("Pracownikowi wypłacono pensję lub wystawiono umowę."), 1) << AllShots();
  EXPECT_EQ(InShots("Nie wolno na jego miejsce wprowadzić danych innej osoby!"), 1);
  EXPECT_EQ(InShots("Zabroniony dostęp !"), 1);
  EXPECT_TRUE(FileBytes() == before);
}

// Paid by the hour: the hourly rate is entered next and the basic pay is
// hidden; with the switch off the hourly rate is passed over.
TEST_F(Card, AnHourlyRateHidesTheBasicPay) {
  TypeNewPerson("KOWALSKA", "ANNA");
  Key(kKeyPgDn);                               // page 2: BAN
  for (int i = 0; i < 6; ++i) Key(kKeyEnter);  // to BRG
  Type("5000");
  Key(kKeyEnter);
  Key(kKeyEnter);  // ZPZ
  Type("T");       // CZG, the letter moves on
  Snap();
  Type("30.50");  // STG
  Key(kKeyEnter);
  SaveNewPerson();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 1u) << AllShots();
  const std::string& page = Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(page, "stawka godzinowa............................................ 30.50") ||
              maintest::Shows(page, "stawka godzinowa............................................")) << page;
  EXPECT_FALSE(maintest::Shows(page, "5000")) << page;
  EXPECT_EQ(Persons("CZG,STG,BRG"), (std::vector<std::string>{"T|30.5|5000.0"})) << AllShots();
}

// " Dane ": two pages of 78 columns, the switches as "TAK" / "NIE" from
// 2023 and as a cross mark before.
TEST_F(Card, ThePersonsDataOnTwoPages) {
  AddPersons({{{"NAZ", "WÓJCIK"}, {"IM1", "ŁUCJA"}, {"STA", "A"}, {"ROD", "P"}, {"PLE", "K"}, {"CZG", "T"},
               {"STG", "30.50"}, {"UPO", "T"}, {"ODR", "2025"}, {"DOR", "2029"}, {"BZA", "N"}, {"BZR", "2025"},
               {"ZMN", "2"}, {"RKO", "3"}, {"DAP", "20250301"}}});
  std::vector<std::vector<std::string>> current, older;
  RunScreen([&] {
    OpenEmployeesTable(0);
    d4go(EmployeesBinding.table, 1);
    current = EmployeeDataPages(2025);
    older = EmployeeDataPages(2022);
  });
  ASSERT_EQ(current.size(), 2u);
  ASSERT_EQ(older.size(), 2u);
  std::string one, two, old;
  for (const std::string& l : current[0]) {
    EXPECT_LE(l.size(), 78u);
    one += CodePageToUtf8(l) + "\n";
  }
  for (const std::string& l : current[1]) two += CodePageToUtf8(l) + "\n";
  for (const std::string& l : older[0]) old += CodePageToUtf8(l) + "\n";
  EXPECT_LE(current[0].size(), 54u);
  EXPECT_LE(older[0].size(), 58u);
  for (const char* text : {"WÓJCIK", "ŁUCJA", "1. kobieta", "opłacany godzinowo........................ TAK",
                           "30.50", "3. 1/24 kwoty zmniejszającej (150 zł)", "3. jednego stosunku pracy, podwyższone",
                           "data przyjęcia............................ 01-03-2025"})
    EXPECT_NE(one.find(text), std::string::npos) << text << "\n" << one;
  EXPECT_EQ(one.find("data zwolnienia"), std::string::npos) << one;
  for (const char* text : {"TAK  stosować w latach od 2025 do 2029", "NIE  w roku 2025"})
    EXPECT_NE(two.find(text), std::string::npos) << text << "\n" << two;
  EXPECT_NE(old.find("opłacany godzinowo........................ [X]"), std::string::npos) << old;
}

}  // namespace
