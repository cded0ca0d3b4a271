// The contracts register on the headless console: the list, the popup of
// a new contract and its choices, the filter of the list, copying a
// contract a month on, the change of its type, the running advance
// difference of a person (also after a delete) and the delete warning;
// the contracts table read back with python3-dbfread.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "modules/records/shell/records_menu.h"
#include "tests/modules/records/payroll/contracts/contracts_fixture.h"

namespace QUIL_FILE_SCOPE {

using contest::C;
using contest::Cd;
using contest::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

constexpr int kKeyCtrlF9 = kKeyCtrlF1 + 0x800;

class ContractsRegister : public contest::ContractsTest {
 protected:
  void SetUp() override {
    ContractsTest::SetUp();
    SetYear(2026, "20260301");
  }
  void RunRegister() { RunScreen([] { PayrollMenuDispatch(3); }); }
  void Persons() {
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "Z"}, {"DAU", "19800315"},
                 {"KTU", "041100"}, {"UBS", "T"}, {"UBZ", "T"}, {"FPU", "T"}, {"FGU", "T"}, {"RE1", "T"}},
                {{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}},
                {{"NAZ", "WÓJCIK"}, {"IM1", "PIOTR"}, {"STA", "N"}, {"ROD", "Z"}, {"DAU", "19900101"}},
                {{"NAZ", "ZIELIŃSKA"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "A"}, {"DAU", "19700101"}}});
  }
  // A contractor under 26 without the advances of the young (GUS 'N') and
  // without the reduction of the advance.
  static Fields YoungContractor() {
    return {{"NAZ", "MAZUR"}, {"IM1", "KUBA"}, {"STA", "A"}, {"ROD", "Z"}, {"DAU", "20020510"},
            {"GUS", "N"},     {"PLE", "M"},    {"KTU", "041100"}, {"UBS", "T"}, {"UBZ", "T"}, {"FPU", "T"},
            {"FGU", "T"},     {"ZMN", "0"},    {"ZMR", "0"}};
  }
  // A type 1, title 5 contract of the first person offered typed through
  // the popup and the form, dated `date` (DDMMYY); the amount typed (after
  // leaving it empty first, when asked), the form shot, stored with F2.
  static void TypeContract(const char* date, const char* amount, bool emptyFirst = false) {
    Key('d');
    Key(kKeyEnter);  // type 1
    Key(kKeyEnter);  // the person
    Key(kKeyEnter);  // title 5
    for (int i = 0; i < 3; ++i) Key(kKeyEnter);
    Type(date);
    for (int i = 0; i < 4; ++i) Key(kKeyEnter);
    if (emptyFirst) {
      Key(kKeyEnter);  // 0.00 left
      Key(kKeyUp);
    }
    Type(amount);
    Key(kKeyEnter);
    Snap();
    Key(kKeyF2);
    Key(kKeyEsc);  // the next contract's popup
    Key(kKeyEsc);
  }
  static Fields Contract(const char* rec, const char* bill, Fields more = {}) {
    Fields f = {{"KOD", "1"}, {"NAZ", "KOWALSKI"}, {"IMI", "JAN"}, {"TYP", "1"}, {"TYT", "5"},
                {"DAR", bill}, {"DAW", bill},      {"REC", rec},   {"BRU", "1000"}};
    for (auto& m : more) f.push_back(m);
    return f;
  }
};

TEST_F(ContractsRegister, TheListAndItsColumns) {
  Persons();
  AddContracts(2026, {Contract("1", "20260310")});
  Snap();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_FALSE(Snapshots().empty());
  const std::string& shot = Snapshots()[0];
  for (const char* text : {"Ewidencja umów zlecenia i umów o dzieło 2026", "data rach.", "data umowy", "nazwisko",
                           "kwota", "KOWALSKI", " Dopisz ", " Księguj ", " Przelew ", " PIT-R"})
    EXPECT_TRUE(maintest::Shows(shot, text)) << text << "\n" << shot;
  EXPECT_FALSE(maintest::Shows(shot, "różnica zal.")) << shot;
}

// The popup of a new contract: the type list first, then the persons the
// type allows (never an inactive one), then the titles (nine for type 1);
// Esc abandons the add.
TEST_F(ContractsRegister, TheNewContractsPopupAndItsChoices) {
  Persons();
  AddContracts(2026, {});
  Key('d');
  Snap();            // the type list
  Key(kKeyEnter);    // 1. zlecenia-dochodowy
  Snap();            // the persons
  Key(kKeyEsc);      // abandoned
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "1. zlecenia-dochodowy")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "6. o dzieło-os.zagran.")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "rodzaj umowy")) << Snapshots()[0];
  // Type 1 hides the kinds P and A and every inactive person.
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "KOWALSKI")) << Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(Snapshots()[1], "NOWAK")) << Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(Snapshots()[1], "WÓJCIK")) << Snapshots()[1];
  EXPECT_FALSE(maintest::Shows(Snapshots()[1], "ZIELIŃSKA")) << Snapshots()[1];
  EXPECT_TRUE(Contracts(2026, "REC").empty());
}

TEST_F(ContractsRegister, TheTitlesOfTheTypesAndTheForeignersPersons) {
  struct Case {
    int typeDowns;
    bool nineTitles;
    bool zielinska;
  } cases[] = {{0, true, false}, {1, false, false}, {4, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeDowns);
    NextCase();
    SetYear(2026, "20260301");
    Persons();
    AddContracts(2026, {});
    Key('d');
    for (int i = 0; i < c.typeDowns; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Snap();            // the persons
    Key(kKeyEnter);    // the first shown
    Snap();            // the titles
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    ASSERT_GE(Snapshots().size(), 2u);
    EXPECT_EQ(maintest::Shows(Snapshots()[0], "ZIELIŃSKA"), c.zielinska) << Snapshots()[0];
    EXPECT_FALSE(maintest::Shows(Snapshots()[0], "NOWAK")) << Snapshots()[0];
    EXPECT_TRUE(maintest::Shows(Snapshots()[1], "8. zarządzanie przedsiębiorstwem")) << Snapshots()[1];
    EXPECT_EQ(maintest::Shows(Snapshots()[1], "9. transport międzynarodowy"), c.nineTitles) << Snapshots()[1];
    EXPECT_TRUE(Contracts(2026, "REC").empty());
  }
}

// A contract added through the popup and the form: the person's card
// chooses the payment by transfer (RE1 'T'), the settlement fills it, the
// running number follows the highest one of the table.
TEST_F(ContractsRegister, AContractAddedGetsTheHighestNumberPlusOne) {
  Persons();
  AddContracts(2026, {Contract("7", "20260210")});
  Key('d');
  Key(kKeyEnter);  // type 1
  Key(kKeyEnter);  // KOWALSKI
  Key(kKeyEnter);  // title 5 (the current one)
  // The form: the code and the dates (the period's end takes its start),
  // the subject, then the amount.
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type("010326");
  for (int i = 0; i < 4; ++i) Key(kKeyEnter);
  Type("3000,00");
  Key(kKeyEnter);
  Key(kKeyF2);     // stored
  Key(kKeyEsc);    // the next popup
  Key(kKeyEsc);
  RunRegister();
  const std::vector<std::string> rows = Contracts(2026, "REC,KOD,TYP,TYT,PLA,BRU,NET,DAR");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  EXPECT_EQ(rows[1], "8|1|1|5|2|3000.0|2166.6|2026-03-01") << AllShots();
}

// A new contract of a past working year: the bill date offered is the
// working date, but the exemption from the Labour Fund and FGŚP by age is
// told for the bill date the user leaves, once, and never for the date
// offered before it is typed.
TEST_F(ContractsRegister, TheAgeExemptionIsToldForTheBillDateTyped) {
  SetYear(2021, "20211215");
  AddPersons({{{"NAZ", "ZIELIŃSKI"}, {"IM1", "PIOTR"}, {"STA", "A"}, {"ROD", "Z"}, {"PLE", "M"}, {"DAU", "19601202"},
               {"KTU", "041100"}, {"UBS", "T"}, {"UBZ", "T"}, {"FPU", "T"}, {"FGU", "T"}}});
  AddContracts(2021, {});
  Key('d');
  Key(kKeyEnter);  // type 1
  Key(kKeyEnter);  // ZIELIŃSKI
  Key(kKeyEnter);  // title 5
  Snap();          // the form, no bill date left yet
  Key(kKeyEnter);  // the code
  Key(kKeyEnter);  // the contract's date
  Type("150121");
  Key(kKeyEnter);  // the bill date left: 60 since January 2021
  Snap();
  Key(kKeyEnter);
  Key(kKeyUp);     // back to the bill date, left again
  Key(kKeyEnter);
  Snap();
  Key(kKeyEsc);    // the form abandoned
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 3u) << AllShots();
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "osiągnął wiek")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "Zleceniobiorca osiągnął wiek 60 lat i jest zwolniony"))
      << Snapshots()[1];
  EXPECT_EQ(InShots("osiągnął wiek"), 1) << AllShots();
}

// F4 on the subject with an empty dictionary: the dictionary is offered,
// a subject is added there and, back in the list, chosen into the
// contract's subject lines.
TEST_F(ContractsRegister, ASubjectAddedFromTheContractsFormIsChosenIntoIt) {
  Persons();
  Key('d');
  Key(kKeyEnter);  // type 1
  Key(kKeyEnter);  // KOWALSKI
  Key(kKeyEnter);  // title 5
  // The code and the dates up to the subject.
  for (int i = 0; i < 3; ++i) Key(kKeyEnter);
  Type("010326");
  for (int i = 0; i < 2; ++i) Key(kKeyEnter);
  Key(kKeyF4);
  Key('t');  // "Czy dopisać ?"
  Key('d');
  Type("Szkolenie z obsługi kasy");
  Key(kKeyEnter);
  Type("dla sklepu w Łodzi");
  Key(kKeyF2);
  Key('t');        // "Czy zapisać pozycję ?"
  Key(kKeyEsc);    // the next new subject
  Key(kKeyEsc);    // the dictionary left: its list to choose from
  Key(kKeyEnter);  // chosen
  Snap();
  Key(kKeyEnter);
  Type("1500,00");
  Key(kKeyEnter);
  Key(kKeyF2);   // stored
  Key(kKeyEsc);  // the next popup
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("BŁĄD KRYTYCZNY"), 0) << AllShots();
  const std::vector<std::string> rows = Contracts(2026, "PR1,PR2,BRU");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  // The table keeps the program's code page: its Polish letters are read
  // on the form, the stored lines by their other characters.
  EXPECT_EQ(rows[0].substr(0, 15), "Szkolenie z obs") << rows[0];
  EXPECT_NE(rows[0].find("ugi kasy|dla sklepu w "), std::string::npos) << rows[0];
  EXPECT_EQ(rows[0].substr(rows[0].size() - 11), "odzi|1500.0") << rows[0];
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(maintest::Shows(Snapshots().back(), "Szkolenie z obsługi kasy")) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots().back(), "dla sklepu w Łodzi")) << AllShots();
}

// The filter of the list by month, person, kind and taxation.
TEST_F(ContractsRegister, TheFilterOfTheList) {
  Persons();
  AddContracts(2026, {Contract("1", "20260310"), Contract("2", "20260410", {{"TYP", "4"}}),
                      Contract("3", "20260315", {{"KOD", "2"}, {"TYP", "5"}})});
  struct Case {
    const char* name;
    ContractFilterItems items;
    std::vector<bool> kept;
  } cases[] = {
      {"month 3", {false, true, false, false, 0, "", "", 3, 0, 0}, {true, false, true}},
      {"person 2", {true, false, false, false, 2, "", "", 0, 0, 0}, {false, false, true}},
      {"o dzieło", {false, false, true, false, 0, "", "", 0, 2, 0}, {false, true, false}},
      {"zlecenia", {false, false, true, false, 0, "", "", 0, 1, 0}, {true, false, true}},
      {"scale", {false, false, false, true, 0, "", "", 0, 0, 1}, {true, false, false}},
      {"flat-rate", {false, false, false, true, 0, "", "", 0, 0, 2}, {false, true, false}},
      {"foreign", {false, false, false, true, 0, "", "", 0, 0, 3}, {false, false, true}},
  };
  WithLists([&](PayrollListState*) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ContractFilter().current = c.items;
      ContractFilter().noFilter = false;
      for (int r = 1; r <= 3; ++r) {
        ASSERT_EQ(d4go(ContractsBinding.table, r), 0);
        EXPECT_EQ(ContractListFilter(0) == 45, c.kept[r - 1]) << r;
      }
    }
    ContractFilter() = ContractFilterState{};
    ContractFilter().noFilter = true;
  });
}

// A copy a month later: its own number, the posting fields blank, the day
// cut to the real length of the month (29 February in a leap year).
TEST_F(ContractsRegister, ACopyIsAMonthLaterWithItsOwnNumber) {
  struct Case {
    int year;
    const char* bill;
    const char* copied;
  } cases[] = {{2026, "20260131", "2026-02-28"}, {2028, "20280131", "2028-02-29"}, {2026, "20260315", "2026-04-15"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bill);
    NextCase();
    SetYear(c.year, c.bill);
    Persons();
    AddContracts(c.year, {Contract("4", c.bill, {{"LPB", "3"}, {"DAB", c.bill}, {"RKB", "3"}, {"LPZ", "4"},
                                                  {"DAZ", c.bill}, {"RKZ", "4"}, {"DOD", c.bill}, {"DDO", c.bill}})});
    Key(3);          // Ctrl+C
    Key('t');        // "Czy kopiować umowę ?"
    Key(kKeyEsc);    // the form of the copy left as copied
    Key(kKeyEsc);
    RunRegister();
    const std::vector<std::string> rows = Contracts(c.year, "REC,DAR,DAW,DOD,DDO,LPB,DAB,RKB,LPZ,DAZ,RKZ");
    ASSERT_EQ(rows.size(), 2u) << AllShots();
    const std::string d(c.copied);
    EXPECT_EQ(rows[1], "5|" + d + "|" + d + "|" + d + "|" + d + "|0|None|0|0|None|0") << AllShots();
  }
}

// A December contract copied lands in January of the next year: refused,
// nothing appended and the table free again.
TEST_F(ContractsRegister, ACopyOutsideTheWorkingYearIsRefused) {
  Persons();
  AddContracts(2026, {Contract("1", "20261215")});
  Key(3);
  Key('t');
  Snap();
  Key(kKeyEnter);  // "Rok różny od rozrachunkowego!"
  Key(kKeyEsc);
  RunScreen([&] {
    ASSERT_EQ(LoadZusOptions(), 0);
    ASSERT_EQ(LoadPayrollParameters(), 0);
    PayrollMenuDispatch(3);
  });
  EXPECT_EQ(InShots("Rok różny od rozrachunkowego!"), 1) << AllShots();
  EXPECT_EQ(Contracts(2026, "REC").size(), 1u);
  ASSERT_EQ(OpenContractsTable(2026, 0), 0);
  EXPECT_EQ(d4lock_all(ContractsBinding.table), 0);
  d4unlock(ContractsBinding.table);
}

// Ctrl+F9 from the scale to the flat rate: the contract is settled again by
// the rules of its new type, and its 3000.00 gets the warning of the
// small flat-rate contracts' limit (200.00) that a new one gets.
TEST_F(ContractsRegister, AChangedTypeSettlesTheContractAgain) {
  Persons();
  AddContracts(2026, {Contract("1", "20260310", {{"BRU", "3000"}, {"UZP", "20"}, {"UZW", "532.44"},
                                                  {"POS", "12"}, {"POD", "256"}, {"NPO", "256"},
                                                  {"KTU", "041100"}})});
  Key(kKeyCtrlF9);
  Key('t');          // "Czy dokonać zmiany rodzaju umowy ?"
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyEnter);    // 3. zlecenia-ryczałt
  Snap();
  Key(kKeyEnter);    // the limit's warning
  Key(kKeyEsc);
  RunRegister();
  const std::vector<std::string> rows = Contracts(2026, "TYP,UZP,UZW,POS,POP,POD");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "3|0.0|0.0|12.0|3000.0|360.0") << AllShots();
  EXPECT_EQ(InShots("Za duża kwota umowy opodatkowanej ryczałtem !"), 1) << AllShots();
}

// The running difference POD - NPO of a person in bill-date order; a
// deleted contract's difference leaves the later ones.
TEST_F(ContractsRegister, TheRunningAdvanceDifference) {
  SetYear(2022, "20220301");
  Persons();
  AddContracts(2022, {Contract("1", "20220110", {{"POD", "110"}, {"NPO", "100"}}),
                      Contract("2", "20220310", {{"POD", "50"}, {"NPO", "45"}}),
                      Contract("3", "20220210", {{"POD", "30"}, {"NPO", "30"}}),
                      Contract("4", "20220215", {{"KOD", "2"}, {"POD", "90"}, {"NPO", "10"}})});
  WithLists([&](PayrollListState*) { EXPECT_EQ(RecalculateAdvanceDifferences(1), 0); });
  EXPECT_EQ(Contracts(2022, "REC,SZU"),
            (std::vector<std::string>{"1|10.0", "2|15.0", "3|10.0", "4|None"}));
  // Deleting the first contract (the list starts at the last record; Home
  // goes to the first bill).
  Key(kKeyHome);
  Key(kKeyDel);
  Key('t');
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Contracts(2022, "REC,SZU"), (std::vector<std::string>{"2|5.0", "3|0.0", "4|None"})) << AllShots();
}

// A posted contract warns before it is deleted, and is deleted.
TEST_F(ContractsRegister, DeletingAPostedContractWarns) {
  Persons();
  AddContracts(2026, {Contract("1", "20260310", {{"DAB", "20260310"}, {"LPB", "5"}})});
  Key(kKeyDel);
  Key('t');
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("Dokument został zaksięgowany"), 1) << AllShots();
  EXPECT_EQ(InShots("Skoryguj zapis w księdze"), 1) << AllShots();
  EXPECT_TRUE(Contracts(2026, "REC").empty());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The form of title 9 has its own page with the exempt revenue and the
// reduction of the base; the other titles show neither.
TEST_F(ContractsRegister, TheFormOfTitleNine) {
  for (const char* title : {"5", "9"}) {
    SCOPED_TRACE(title);
    NextCase();
    SetYear(2026, "20260301");
    Persons();
    AddContracts(2026, {Contract("1", "20260310", {{"TYT", title}, {"IPI", "123.45"}, {"WYP", "67.89"}})});
    Key('m');
    Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    ASSERT_FALSE(Snapshots().empty());
    const bool nine = title[0] == '9';
    EXPECT_EQ(maintest::Shows(Snapshots()[0], "przychód zwolniony"), nine) << Snapshots()[0];
    EXPECT_EQ(maintest::Shows(Snapshots()[0], "123.45"), nine) << Snapshots()[0];
    EXPECT_EQ(maintest::Shows(Snapshots()[0], "67.89"), nine) << Snapshots()[0];
  }
}

// Older data: the card file packed, so that the third and fourth cards
// carry the numbers 4 and 5, and the lists linked their salaries by the
// record numbers 3 and 4.  Entering the payroll links those salaries to the
// cards' numbers once; a young person's contract typed then meets his
// salaries of 84000.00 (the relief ends at the year's limit: net 2313.60,
// where a contract that missed them was exempt whole, net 2422.60), and so
// does the contract of a new person numbered above every card's number
// after a deletion.
TEST_F(ContractsRegister, AContractMeetsThePersonsSalariesByTheCardsNumber) {
  SetYear(2026, "20260610");
  const Fields young = {{"STA", "A"}, {"ROD", "Z"}, {"DAU", "20020510"}, {"GUS", "N"}, {"PLE", "M"},
                        {"KTU", "041100"}, {"UBS", "T"}, {"UBZ", "T"}, {"FPU", "T"}, {"FGU", "T"},
                        {"ZMN", "0"}, {"ZMR", "0"}};
  Fields mazur = young;
  mazur.insert(mazur.end(), {{"NAZ", "MAZUR"}, {"IM1", "KUBA"}});
  AddPersons({{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}},
              {{"NAZ", "WÓJCIK"}, {"IM1", "PIOTR"}, {"STA", "A"}, {"ROD", "P"}},
              {{"NAZ", "ZIELIŃSKA"}, {"IM1", "EWA"}, {"STA", "A"}, {"ROD", "P"}},
              mazur});
  PackedCards({3, 4});
  // Five months of 16800.00 each for MAZUR, one month for ZIELIŃSKA.
  auto salary = [](const char* kod, int month, const char* amount) {
    char paid[16];
    std::snprintf(paid, sizeof paid, "2026%02d28", month);
    return Fields{{"KOD", kod},   {"MIE", std::to_string(month)}, {"NRL", "1"}, {"DWY", paid},
                  {"BRP", amount}, {"PER", amount},               {"PFG", amount}};
  };
  std::vector<Fields> salaries{salary("3", 1, "5000")};
  for (int m = 1; m <= 5; ++m) salaries.push_back(salary("4", m, "16800"));
  AddSalaries(2026, salaries);
  AddContracts(2026, {});
  CloseTables();
  // The contract of 3000.00 of 10-06-26: type 1, MAZUR (the only person
  // type 1 offers), title 5.
  auto typeContract = [&] {
    Key('d');
    Key(kKeyEnter);
    Key(kKeyEnter);
    Key(kKeyEnter);
    for (int i = 0; i < 3; ++i) Key(kKeyEnter);
    Type("100626");
    for (int i = 0; i < 4; ++i) Key(kKeyEnter);
    Type("3000,00");
    Key(kKeyEnter);
    Key(kKeyF2);
    Key(kKeyEsc);                 // the next contract's popup
    Key(kKeyEsc);
    RunRegister();
  };
  typeContract();
  EXPECT_EQ(Contracts(2026, "KOD,BRU,NET,DAR"), (std::vector<std::string>{"5|3000.0|2313.6|2026-06-10"}))
      << AllShots();
  EXPECT_EQ(Salaries(2026, "KOD"), (std::vector<std::string>{"4", "5", "5", "5", "5", "5"}));

  // NOWAK deleted; a new person numbered 6, young, with his salaries.
  Key(kKeyDown);
  Key('u');
  Key('t');                     // "Czy usunąć pozycję ?"
  Key('d');
  Key(kKeyEnter);               // the kind
  Type("KOT");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("JAN");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEnter);               // a new person's title code asked for
  Type("041100");
  Key(kKeyF2);
  Key(kKeyEsc);
  RunScreen([] { PayrollMenuDispatch(4); });
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  DbfTable* persons = EmployeesBinding.table;
  ASSERT_EQ(d4reccount(persons), 5) << AllShots();
  ASSERT_EQ(d4go(persons, 5), 0);
  EXPECT_EQ(f4long(BoundField(&EmployeesBinding, "REK")), 6);
  for (const auto& [name, value] : young) f4assign(BoundField(&EmployeesBinding, name), value.c_str());
  ASSERT_EQ(d4write(persons, 5), 0);
  ASSERT_EQ(d4go(persons, 4), 0);
  f4assign_char(BoundField(&EmployeesBinding, "STA"), 'N');  // MAZUR no longer offered
  ASSERT_EQ(d4write(persons, 4), 0);
  salaries.clear();
  for (int m = 1; m <= 5; ++m) salaries.push_back(salary("6", m, "16800"));
  AddSalaries(2026, salaries);
  CloseTables();
  typeContract();
  const std::vector<std::string> contracts = Contracts(2026, "KOD,NET");
  ASSERT_EQ(contracts.size(), 2u) << AllShots();
  EXPECT_EQ(contracts[1], "6|2313.6") << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A young person whose exempt limit his salaries used up: his contract is
// taxed at the scale's 12 % on the income above it, also when the amount
// was first left empty (a pass with nothing taxed) and then typed.  The
// rate box, the advance and the stored row say the same as a contract
// whose amount is typed at once.
TEST_F(ContractsRegister, AYoungPersonsTaxedContractKeepsTheRateAfterAnEmptyAmount) {
  for (const bool emptyFirst : {false, true}) {
    SCOPED_TRACE(emptyFirst ? "empty amount first" : "amount typed at once");
    NextCase();
    SetYear(2026, "20260610");
    AddPersons({YoungContractor()});
    std::vector<Fields> salaries;
    for (int m = 1; m <= 6; ++m) {
      const std::string paid = "2026" + std::string(m < 10 ? "0" : "") + std::to_string(m) + "05";
      salaries.push_back({{"KOD", "1"}, {"MIE", std::to_string(m)}, {"NRL", "1"}, {"DWY", paid},
                          {"BRP", "16800"}, {"PER", "16800"}, {"PFG", "16800"}});
    }
    AddSalaries(2026, salaries);
    AddContracts(2026, {});
    CloseTables();
    TypeContract("100626", "3000,00", emptyFirst);
    RunRegister();
    ASSERT_FALSE(Snapshots().empty());
    const std::string& form = Snapshots()[0];
    EXPECT_TRUE(maintest::Shows(form, "12.00")) << form;
    EXPECT_TRUE(maintest::Shows(form, "2129.76")) << form;
    EXPECT_TRUE(maintest::Shows(form, "2166.60")) << form;
    EXPECT_EQ(Contracts(2026, "BRU,IZU,DOP,POP,POS,POD,NPO,NET"),
              (std::vector<std::string>{"3000.0|0.0|2129.76|2130.0|12.0|256.0|256.0|2166.6"}))
        << AllShots();
  }
}

// A young person's first contract of the year just above the exempt limit
// (86000.00 against 85528.00): the contributions exceed the 472.00 taxed,
// so the contract has neither income nor costs; the costs box and the
// stored costs say 0.00, never a negative amount.
TEST_F(ContractsRegister, TheCostsAboveTheYoungsLimitAreNeverNegative) {
  SetYear(2026, "20260115");
  AddPersons({YoungContractor()});
  AddContracts(2026, {});
  CloseTables();
  TypeContract("150126", "86000,00");
  RunRegister();
  ASSERT_FALSE(Snapshots().empty());
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "koszt uzysku...  20.0%        0.00")) << Snapshots()[0];
  EXPECT_EQ(Contracts(2026, "BRU,IZU,UZW,DOP,POD"), (std::vector<std::string>{"86000.0|85528.0|0.0|0.0|0.0"}))
      << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The filter window that " Drukuj " / " wg Urzędów " (and " Filtry ")
// opens over the contract's panel is the framed "FILTRY" window of the
// other lists: its title on a line of its own, every item's line between
// the side frames, and nothing of the panel showing through it.
TEST_F(ContractsRegister, TheFilterWindowIsFramedOverThePanel) {
  Persons();
  AddContracts(2026, {Contract("1", "20260310")});
  Key('r');
  Key('w');
  Snap();
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  ASSERT_FALSE(Snapshots().empty());
  std::vector<std::string> lines;
  std::istringstream in(Snapshots()[0]);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::size_t title = 0;
  while (title < lines.size() && lines[title].find("FILTRY") == std::string::npos) ++title;
  ASSERT_LT(title, lines.size()) << Snapshots()[0];
  // The title line holds the title alone, the panel covered.
  const std::string& head = lines[title];
  EXPECT_EQ(head.substr(head.find_first_not_of(' ')), "FILTRY") << Snapshots()[0];
  for (const char* item : {"pracownik......", "miesiąc........", "typ umowy......", "opodatkowanie..", "Zapamiętaj"}) {
    std::size_t at = title;
    while (at < lines.size() && lines[at].find(item) == std::string::npos) ++at;
    ASSERT_LT(at, lines.size()) << item << "\n" << Snapshots()[0];
    std::string line = lines[at];
    line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_EQ(line.rfind("║", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - std::string("║").size()), "║") << line;
    for (const char* panel : {"przedm", "kwota", "koszty", "dochód", "podate"})
      EXPECT_EQ(line.find(panel), std::string::npos) << panel << "\n" << line;
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The first contractor of a firm, made from the contract's person list
// ("Brak pozycji w kartotece ! Czy dopisać ?" T): his new card is not
// stored without the insurance title code, which the ZUS settlement and
// its KEDU file carry; F2 with it blank says the field may not be empty
// and goes to it on its page; the code typed, the card is stored with it.
TEST_F(ContractsRegister, ANewContractorsCardAsksForTheTitleCode) {
  AddContracts(2026, {});
  Key('d');
  Key(kKeyEnter);  // 1. zlecenia-dochodowy
  Key('t');        // "Brak pozycji w kartotece ! Czy dopisać ?"
  Key('d');        // the register's " Dopisz "
  Key(kKeyDown);   // the kind: Z. ZLECENIOBIORCA
  Key(kKeyEnter);
  Type("NOWAK");
  Key(kKeyEnter);
  Key(kKeyEnter);  // no family name
  Type("JAN");
  Key(kKeyEnter);
  Key(kKeyEnter);  // the sex as its list offers it
  Key(kKeyF2);
  Snap();          // the refusal
  Key(kKeyEnter);
  Snap();          // the card at the title code
  Type("041100");
  Key(kKeyF2);
  Key(kKeyEsc);    // the register
  Key(kKeyEsc);    // the contract's popup
  Key(kKeyEsc);
  RunRegister();
  ASSERT_GE(Snapshots().size(), 2u) << AllShots();
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Pole nie może być puste.")) << Snapshots()[0];
  EXPECT_TRUE(maintest::Shows(Snapshots()[1], "kod tytułu ubezpieczenia")) << Snapshots()[1];
  EXPECT_EQ(DbfRows(data + "/Q5PRAC.DBF", "ROD,NAZ,IM1,KTU"), std::vector<std::string>{"Z|NOWAK|JAN|041100"})
      << AllShots();
}

}  // namespace
