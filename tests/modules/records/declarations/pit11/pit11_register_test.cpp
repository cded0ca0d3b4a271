// The PIT-11 register of the employees list on the headless console:
// Generuj over persons of every kind, the rows read back with
// python3-dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_write.h"
#include "env/text/cp_literal.h"
#include "modules/records/declarations/pit11/pit11_amounts.h"
#include "modules/records/declarations/pit11/pit11_register.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using pit11test::kPersonA;
using uitest::Key;
using uitest::Snap;


class Pit11Register : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2021);
    AddOfficeAndPayer("1471");
  }
  // A (salaries, with an office), C (a commission contract only), D (only
  // flat-rate contracts), E (a salary, no office).
  void FourPersons() {
    AddPersons({Person(kPersonA, "1471"), Person({{"NAZ", "CIESIELSKI"}, {"IM1", "CEZARY"}, {"DAU", "19700101"},
                                                  {"TID", "N"}, {"NIP", "5260250274"}}, "1471"),
                Person({{"NAZ", "DUDEK"}, {"IM1", "DAWID"}, {"DAU", "19700101"}}, "1471"),
                Person({{"NAZ", "EWERT"}, {"IM1", "EWA"}, {"DAU", "19700101"}}, "0")});
    AddSalaries(2021, MonthlyRows(1, 2021, 12,
                                  {{"BRP", "5000.00"}, {"KEU", "488.00"}, {"KRU", "75.00"}, {"KCU", "122.50"},
                                   {"KUZ", "250.00"}, {"DOP", "4064.50"}, {"OBP", "334.37"}, {"ODZ", "313"}}));
    ASSERT_EQ(OpenSalariesTable(2021, 0, 0), 0);
    Append(&SalariesBinding, MonthlyRows(4, 2021, 1, {{"BRP", "3000.00"}}));
    AddContracts(2021, {{{"KOD", "2"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20210310"}, {"BRU", "2000.00"},
                         {"UZW", "400.00"}, {"NPO", "288"}},
                        {{"KOD", "3"}, {"TYP", "3"}, {"TYT", "5"}, {"DAR", "20210310"}, {"BRU", "150.00"}},
                        {{"KOD", "3"}, {"TYP", "4"}, {"TYT", "5"}, {"DAR", "20210410"}, {"BRU", "150.00"}}});
  }
  void Generate() {
    Key('1');       // " PIT-11 "
    Key('g');       // " Generuj "
    Snap();
    Key(kKeyEnter); // the warning of the person without an office
    Snap();
    Key(kKeyEnter); // "Dopisano ..."
  }
  std::vector<std::string> Rows(const std::string& fields) { return Returns(fields); }
};

TEST_F(Pit11Register, GenerujAddsOneInformationForEachPersonWithIncome) {
  FourPersons();
  Generate();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("Brak urzędu skarbowego dla EWERT EWA"), 1) << AllShots();
  EXPECT_EQ(InShots("Popraw dane pracownika"), 1);
  EXPECT_EQ(InShots("Dopisano 2 informacji PIT-11."), 1) << AllShots();
  const std::string today = "2022-04-15", office = AsRead("Urząd Skarbowy Warszawa-Mokotów");
  EXPECT_EQ(Rows("TYP,L01,RWS,REC,A03,A01,A02,K02,A04,DAT,L02,H04,I01,D01,K01"),
            (std::vector<std::string>{
                "8|2021|2|1|1|T|N|1|0|" + today + "|1471|" + office + "|Jan Nowak Prezes|5260250274|5",
                "8|2021|1|2|1|T|N|1|0|" + today + "|1471|" + office + "|Jan Nowak Prezes|80051412344|1"}))
      << AllShots();
  EXPECT_EQ(Rows("O01,O02,O03,N01,O05,O06,O52,O54,O31,O32,N07"),
            (std::vector<std::string>{"0.0|0.0|0.0|0|0.0|0.0|0.0|0.0|2000.0|400.0|288",
                                      "60000.0|3000.0|57000.0|3756|8226.0|4012.44|8226.0|4012.44|0.0|0.0|0"}));
  EXPECT_EQ(Rows("F01,E01,G01,E02,F05,C01,C02,F04,B01,E04"),
            (std::vector<std::string>{AsRead("CIESIELSKI|CEZARY|POLSKA|MAZOWIECKIE|ŁĄKOWA|5|12|WARSZAWA|00-950|WARSZAWA"),
                                      AsRead("KOWALSKI|JAN|POLSKA|MAZOWIECKIE|ŁĄKOWA|5|12|WARSZAWA|00-950|WARSZAWA")}));
}

TEST_F(Pit11Register, ASecondGenerujAddsNothing) {
  FourPersons();
  Generate();
  Generate();
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("Dopisano 0 informacji PIT-11."), 1) << AllShots();
  EXPECT_EQ(InShots("Dopisano 2 informacji PIT-11."), 1) << AllShots();
  EXPECT_EQ(Rows("RWS").size(), 2u);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

class Pit11Header : public Pit11Register {
 protected:
  // The header of a new information for person `person`, as Dopisz fills it.
  int Header(long person) {
    EXPECT_EQ(OpenEmployeesTable(0), 0);
    EXPECT_EQ(d4go(EmployeesBinding.table, person), 0);
    EXPECT_EQ(OpenTaxOfficesTable(0), 0);
    EXPECT_EQ(OpenTaxpayerTable(), 0);
    EXPECT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    Pit11Accumulator acc;
    return FillPit11Header(&acc, 0);
  }
  static std::string Field(const char* name) {
    std::string v(f4ptr(BoundField(&AnnualReturnsBinding, name)), f4len(BoundField(&AnnualReturnsBinding, name)));
    return v.substr(0, v.find_last_not_of(' ') + 1);
  }
  void TearDown() override {
    if (TaxOfficesBinding.table) d4close(TaxOfficesBinding.table);
    TaxOfficesBinding.table = nullptr;
    Pit11Register::TearDown();
  }
};

TEST_F(Pit11Header, TheIdentifierFollowsTheEmployeesKind) {
  struct Case {
    const char* what;
    Fields card;
    std::string d01, a04, e03, g02;
    long k01;
  } cases[] = {
      {"runs a business", {{"PDG", "T"}, {"TID", "P"}}, "5260250274", "0", "", "", 1},
      {"identified by NIP", {{"TID", "N"}}, "5260250274", "0", "", "", 1},
      {"foreign number", {{"TID", "1"}, {"RE3", "X123"}, {"RE1", "*NIEMCY"}}, "", "1", "X123", "NIEMCY", 1},
      {"no kind", {{"TID", " "}}, "9999999999", "0", "", "", 1},
      {"identified by PESEL, increased costs", {{"TID", "P"}, {"CKU", "T"}}, "80051412344", "0", "", "", 3},
  };
  std::vector<Fields> persons;
  for (const Case& c : cases) {
    Fields card = Person(kPersonA, "1471");
    card.emplace_back("NIP", "5260250274");
    for (const auto& f : c.card) card.push_back(f);
    persons.push_back(card);
  }
  AddPersons(persons);
  long person = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Header(++person), 0);
    EXPECT_EQ(Field("D01"), c.d01);
    EXPECT_EQ(Field("A04"), c.a04);
    EXPECT_EQ(Field("E03"), c.e03);
    EXPECT_EQ(Field("G02"), c.g02);
    EXPECT_EQ(f4long(BoundField(&AnnualReturnsBinding, "K01")), c.k01);
    EXPECT_EQ(Field("A03"), "1");
    EXPECT_EQ(Field("I01"), "Jan Nowak Prezes");
  }
}

// After deleted rows were packed away, the count of rows no longer gives a
// free link number: a new row takes one above every row's.
TEST_F(Pit11Header, ANewRowsLinkIsAboveEveryRowsLink) {
  AddPersons({Person(kPersonA, "1471")});
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  Append(&AnnualReturnsBinding, {{{"TYP", "1"}, {"REC", "7"}, {"L01", "2021"}}});
  ASSERT_EQ(Header(1), 0);
  EXPECT_EQ(f4long(BoundField(&AnnualReturnsBinding, "REC")), 8);
}

TEST_F(Pit11Header, ASecondInformationOfThePersonIsACorrection) {
  AddPersons({Person(kPersonA, "1471")});
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  Append(&AnnualReturnsBinding, {{{"TYP", "8"}, {"RWS", "1"}, {"REC", "1"}, {"L01", "2021"}}});
  ASSERT_EQ(Header(1), 0);
  EXPECT_EQ(Field("A03"), "2");
  // While generating the person is skipped.
  Pit11Accumulator acc;
  EXPECT_EQ(FillPit11Header(&acc, 1), 1);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using uitest::Type;

TEST_F(Pit11Register, ATypedEmploymentRevenueRecomputesTheRow) {
  FourPersons();
  Generate();
  Key('m');          // C's information, the first by date and record
  Key(kKeyPgDn);     // the first amount page: E.1 revenue
  Type("1000,00");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);    // the printout's options
  Key(kKeyEsc);    // no file
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows("RWS,O01,O03,K01"), (std::vector<std::string>{"2|1000.0|1000.0|1", "1|60000.0|57000.0|1"}))
      << AllShots();
}

TEST_F(Pit11Register, DopiszForAPersonWithAnInformationIsACorrectionWithItsReasons) {
  FourPersons();
  Generate();
  Key('d');
  Key(kKeyDown);   // EWERT
  Key(kKeyDown);   // KOWALSKI
  Key(kKeyEnter);
  Key(kKeyF2);     // the form as filled
  Type("Błędny przychód");
  Key(kKeyF2);     // the ORD-ZU reasons
  Key(kKeyEsc);    // the printout's options
  Key(kKeyEsc);    // those of the ORD-ZU sheet
  Key(kKeyEsc);    // no file
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows("RWS,A03,REC,O01"), (std::vector<std::string>{"2|1|1|0.0", "1|1|2|60000.0", "1|2|3|60000.0"}))
      << AllShots();
  EXPECT_EQ(Rows("I03"), (std::vector<std::string>{"", "", AsRead("Błędny przychód")}));
}

TEST_F(Pit11Register, EscInTheFormStoresNothing) {
  FourPersons();
  Generate();
  Key('d');
  Key(kKeyEnter);  // CIESIELSKI
  Key(kKeyEsc);
  Key('m');
  Type("X");
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(Rows("RWS,O01").size(), 2u) << AllShots();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using uitest::Type;

// The office is chosen from the list only: letters typed into its field
// are refused, F4 copies the office's name and code.
TEST_F(Pit11Register, TheOfficeFieldTakesNoTyping) {
  FourPersons();
  Generate();
  Key('m');        // C's information
  Key(kKeyEnter);  // past the date of filling, to the office
  Type("XYZ");
  Key(kKeyF2);
  Key(kKeyEsc);    // the printout's options
  Key(kKeyEsc);    // no file
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  std::vector<std::string> rows = Rows("RWS,H04,L02");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  EXPECT_EQ(rows[0], AsRead("2|Urząd Skarbowy Warszawa-Mokotów|1471")) << AllShots();
  // F4 copies the name and the code of the office chosen in the list (the
  // first of the dictionary).
  Key('1');
  Key('m');
  Key(kKeyEnter);
  Key(kKeyF4);
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);    // the printout's options
  Key(kKeyEsc);    // no file
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  rows = Rows("RWS,H04,L02");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  EXPECT_EQ(rows[0], AsRead("2|DOLNOŚLĄSKI URZĄD SKARBOWY WE WROCŁAWIU|34")) << AllShots();
}

}  // namespace
