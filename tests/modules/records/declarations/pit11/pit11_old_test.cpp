// The per-employee PIT-11 of the years before 2018 from the employees
// list on the headless console: Oblicz, Drukuj and Eksportuj of a person,
// the table read back with python3-dbfread, the XML file with xmllint.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/identifiers.h"
#include "env/dbf/dbf_write.h"
#include "env/print/page_file.h"
#include "env/text/cp_literal.h"
#include "modules/records/declarations/pit11/employee_identifier.h"
#include "modules/records/declarations/pit11/pit11_old.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using pit11test::kPersonA;
using uitest::Key;
using uitest::Snap;

// Runs the employees list from a scripted keyboard and judges it by what it leaves behind: table
// rows, spooled print, XML files and screen snapshots. A test first stores its data, then queues
// every key and snapshot, and only then calls RunRegister, which plays them. A missing or extra
// key therefore shifts all the later ones to the wrong window. SetUp supplies the tax office and
// the payer, PersonA the employee with a year of income, and Compute the keys of one whole Oblicz.
class Pit11Old : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2017);
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4append_start(TaxOfficesBinding.table, 0), 0);
    d4blank(TaxOfficesBinding.table);
    f4assign(BoundField(&TaxOfficesBinding, "NAZ"), "Urząd Skarbowy Warszawa-Mokotów"_cp);
    f4assign_long(BoundField(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(BoundField(&TaxOfficesBinding, "XML"), "1471");
    ASSERT_EQ(d4append(TaxOfficesBinding.table), 0);
    d4close(TaxOfficesBinding.table);
    // The binding outlives the table, so its pointer is cleared with the close and cannot be used
    // as an open table later.
    TaxOfficesBinding.table = nullptr;
    ASSERT_EQ(OpenTaxpayerTable(), 0);
    f4assign(BoundField(&TaxpayerBinding, "NIP"), "1234563218");
    f4assign(BoundField(&TaxpayerBinding, "NA1"), "Firma Testowa");
    f4assign(BoundField(&TaxpayerBinding, "NA2"), "Spółka z o.o."_cp);
    f4assign(BoundField(&TaxpayerBinding, "REG"), "123456785");
    // With N here the XML test expects the payer as etd:OsobaNiefizyczna.
    f4assign(BoundField(&TaxpayerBinding, "FIZF"), "N");
    // The payer's data goes into record 1 in place; nothing is appended, unlike the office above.
    ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // Pairs in more come last, after the defaults, and tests count on the later pair of a field
  // winning: {"NIP", ""} blanks the 5260250274 set here. The salaries and the contract are those
  // of 2017 whatever year the test works in.
  void PersonA(Fields more = {}) {
    Fields a = kPersonA;
    for (const auto& f : Fields{{"NIP", "5260250274"}, {"KOU", "1471"}, {"ROD", "P"}, {"STA", "A"},
                                {"KRA", "POLSKA"}, {"WOJ", "MAZOWIECKIE"}, {"POW", "WARSZAWA"},
                                {"GMI", "WARSZAWA"}, {"ULI", "ŁĄKOWA"}, {"NRD", "5"}, {"MIA", "WARSZAWA"},
                                {"KOD", "00-950"}, {"POC", "WARSZAWA"}, {"PDG", "N"}})
      a.push_back(f);
    for (const auto& f : more) a.push_back(f);
    AddPersons({a});
    AddSalaries(2017, MonthlyRows(1, 2017, 12,
                                  {{"BRP", "4000.00"}, {"KEU", "390.40"}, {"KRU", "60.00"}, {"KCU", "98.00"},
                                   {"KUZ", "111.25"}, {"DOP", "3340.35"}, {"OBP", "267.50"}, {"ODZ", "287"}}));
    AddContracts(2017, {{{"KOD", "1"}, {"TYP", "2"}, {"TYT", "6"}, {"DAR", "20170315"}, {"BRU", "2000.00"},
                         {"UZP", "50"}, {"UZW", "1000.00"}, {"NPO", "180"}}});
  }
  // Each stored row comes back as one string, its fields joined by | in the order asked for.
  std::vector<std::string> Rows(const std::string& fields) { return DbfRows(data + "/Q5PI1117.DBF", fields); }
  // The XML files the exports left in the firm folder.
  std::vector<std::string> XmlFiles() {
    std::vector<std::string> found;
    // The iteration order is unspecified, so comparing the result with a list is dependable for a
    // single file only. A name ending in .xml.tmp has the extension .tmp and is not counted.
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().extension() == ".xml") found.push_back(e.path().filename().string());
    return found;
  }
  // Oblicz for the first person: "Czy wyzerować dane ?" answered, the window
  // saved, the printout printed or its options left with Esc, the XML
  // question answered.
  void Compute(int reset, int exportAnswer, bool print = false) {
    Key('1');  // " PIT-11 "
    Key('o');  // " Oblicz "
    Key(kKeyEnter);  // the person
    Key(reset);
    Key(kKeyF2);
    if (print) {
      Key(kKeyF2);       // the print options
      Key(kKeyF2, 100);  // the preview prints
      Snap(300);
      Key(kKeyEnter, 300);  // after the printing, which a key typed ahead would stop
    } else {
      Key(kKeyEsc);      // the print options
    }
    Key(exportAnswer);
    // Any answer but Esc leads to one more message, which needs its own Enter. Without it the Esc
    // below would go to that message and the submenu would stay open.
    if (exportAnswer != kKeyEsc) {
      Snap();
      Key(kKeyEnter);  // the file's message
    }
    // This leaves the submenu but not the list; callers queue one more Esc before RunRegister.
    Key(kKeyEsc);  // the submenu
  }
};

TEST_F(Pit11Old, ObliczStoresThePersonsInformation) {
  PersonA();
  Compute('t', kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  // Fields with decimals are read back as floats, so 48000.00 shows as 48000.0, while whole-number
  // fields such as R01Z show as 3444.
  EXPECT_EQ(Rows("KOPR,R01P,R01K,R01D,R01Z,R01S,R01L,R10P,R10K,R10D,R10Z,RSPO,RZDR,ROSZ,PITR,RE1C,KOR"),
            (std::vector<std::string>{
                "1|48000.0|1335.0|46665.0|3444|6580.8|3210.0|2000.0|1000.0|1000.0|180|6580.8|3210.0|1|N|T|N"}))
      << AllShots();
}

TEST_F(Pit11Old, ThePrintoutOfTheInformation) {
  PrintIntoSpool();
  PersonA();
  Compute('t', kKeyEsc, true);
  Key(kKeyEsc);
  RunRegister();
  const std::string out = Printed();
  ASSERT_FALSE(out.empty()) << AllShots();
  // The leading blanks are part of the check: each amount is right-aligned to ten characters, so
  // 3444 has six blanks before it and 48000.00 has two.
  for (const char* part : {"1234563218", "PIT-11 (23)", "Numer PESEL", "80051412344", "  48000.00", "   1335.00",
                           "  46665.00", "      3444", "   6580.80", "Urząd Skarbowy Warszawa-Mokotów", "KOWALSKI",
                           "ŁĄKOWA"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
  const PrintoutKey key{1, 7, 1, 0, 2017};
  EXPECT_TRUE(PrintoutExists(&key));
}

TEST_F(Pit11Old, EscAtTheResetQuestionKeepsTheTypedRows) {
  PersonA();
  ASSERT_EQ(OpenPit11Table(0), 0);
  Append(&Pit11Binding, {{{"KOPR", "1"}, {"R02P", "700.00"}, {"RZAG", "55.00"}, {"R01P", "1.00"}, {"ROSZ", "2"},
                          {"PITR", "T"}}});
  Compute(kKeyEsc, kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  // R02P, RZAG, ROSZ and PITR keep what was typed. R01P changes from 1.00 to the payroll's
  // 48000.00, and R02D, left blank in the stored row, becomes 700.00.
  EXPECT_EQ(Rows("R02P,R02D,RZAG,R01P,ROSZ,PITR"), (std::vector<std::string>{"700.0|700.0|55.0|48000.0|2|T"}));
}

TEST_F(Pit11Old, AWindowLeftWithEscStoresNoRow) {
  PersonA();
  Key('1');
  Key('o');
  Key(kKeyEnter);
  Key('t');
  // Esc takes the place of F2, so neither the print options nor the XML question follows and the
  // next key already belongs to the submenu.
  Key(kKeyEsc);  // the window
  Key('d');      // " Drukuj "
  Key(kKeyEnter);
  // The snapshot must be queued before the Enter that closes the message, or the texts checked
  // below would not be found.
  Snap();
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(Rows("KOPR").empty());
  EXPECT_EQ(InShots("PIT-11 niewypełniony!"), 1) << AllShots();
  EXPECT_EQ(InShots("Uruchom OBLICZ."), 1);
}

TEST_F(Pit11Old, TheXmlFileOfTheInformation) {
  PersonA();
  Compute('t', 't');
  Key(kKeyEsc);
  RunRegister();
  // The name ends with the card's NIP although the XML inside identifies the person by PESEL.
  ASSERT_EQ(XmlFiles(), (std::vector<std::string>{"PIT-11 2017(0) KOWALSKI JAN 5260250274.xml"})) << AllShots();
  const std::string file = data + "/" + XmlFiles()[0];
  // The quotes keep the blanks of the file name in one argument. Without a schema xmllint tells
  // only whether the file is well formed, so the contents are compared as text below.
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + file + "'"), 0);
  const std::string xml = quiltest::ReadFile(file);
  for (const char* part : {
           "<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2016/01/11/3066/\" "
           "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/\">",
           "<KodFormularza kodSystemowy=\"PIT-11 (23)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" "
           "wersjaSchemy=\"1-0E\">PIT-11</KodFormularza>",
           "<WariantFormularza>23</WariantFormularza>", "<CelZlozenia poz=\"P_6\">1</CelZlozenia>",
           "<Rok>2017</Rok>", "<KodUrzedu>1471</KodUrzedu>", "<Podmiot1 rola=\"Płatnik\">", "<etd:OsobaNiefizyczna>",
           "<etd:PESEL>80051412344</etd:PESEL>", "<P_10>1</P_10>", "<P_28>1</P_28>", "<P_29>48000.00</P_29>",
           "<P_30>1335.00</P_30>", "<P_31>46665.00</P_31>", "<P_33>3444</P_33>", "<P_57>0.00</P_57>",
           "<P_58>1000.00</P_58>", "<P_59>180</P_59>", "<P_60>2000.00</P_60>", "<P_61>1000.00</P_61>",
           "<P_70>6580.80</P_70>", "<P_72>3210.00</P_72>", "<P_76>2</P_76>",
           "<Pouczenie>Za uchybienie obowiązkom płatnika grozi odpowiedzialność przewidziana w Kodeksie karnym "
           "skarbowym.</Pouczenie>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  // These elements must be missing altogether, unlike P_57, which is written even as 0.00. ORD-ZU
  // belongs to a correction, and this is a first information.
  for (const char* absent : {"<P_32>", "<P_34>", "<P_35>", "<P_71>", "<P_73>", "<P_74>", "<P_75>", "ORD-ZU"})
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
  // The e-filing register holds the file; its row is kept in RE1N.
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK,XNA"),
            (std::vector<std::string>{"3|2017|PIT-11 2017(0) KOWALSKI JAN 5260250274.xml"}));
  // The register's first row gives 1.0; a failed export leaves the field blank, which reads as
  // None.
  EXPECT_EQ(Rows("RE1N"), (std::vector<std::string>{"1.0"}));
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The e-declaration of a stored information, written through Eksportuj.
class Pit11OldXml : public Pit11Old {
 protected:
  // The file of the person's information of the year with the row's fields.
  std::string Export(int year, const Fields& row) {
    Year(year);
    // Files of an earlier call are removed, so the one file expected at the end can only come from
    // this run.
    for (const std::string& f : XmlFiles()) std::filesystem::remove(data + "/" + f);
    // The choice list offers persons with a salary of the year.
    if (year != 2017) AddSalaries(year, MonthlyRows(1, year, 1, {{"BRP", "100.00"}}));
    EXPECT_EQ(OpenPit11Table(0), 0);
    Fields r = {{"KOPR", "1"}, {"ROSZ", "1"}, {"R01P", "48000.00"}, {"R01K", "1335.00"}, {"R01D", "46665.00"},
                {"R01Z", "3444"}, {"PITR", "N"}, {"RE1C", "T"}};
    // The case's fields follow the defaults and override them, as ROSZ 5 does over the 1 above.
    r.insert(r.end(), row.begin(), row.end());
    Append(&Pit11Binding, {r});
    Key('1');
    Key('e');        // " Eksportuj "
    Key(kKeyEnter);  // the person
    Key(kKeyEnter);  // the file name as made
    Snap();
    Key(kKeyEnter);  // "Eksport zakończony."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    const std::vector<std::string> files = XmlFiles();
    // ASSERT macros need a function returning void, so this check is an EXPECT and the empty
    // return below guards files[0].
    EXPECT_EQ(files.size(), 1u) << AllShots();
    if (files.empty()) return "";
    EXPECT_EQ(quiltest::Run("xmllint --noout '" + data + "/" + files[0] + "'"), 0);
    return quiltest::ReadFile(data + "/" + files[0]);
  }
};

TEST_F(Pit11OldXml, EachYearWritesItsVariant) {
  // One field changes the outcome in most cases. For 2015 a ROSZ of 5 must still come out as P_28
  // 1. For 2016 KOR T turns CelZlozenia into 2 and attaches ORD-ZU with the reason from KW1. For
  // 2017 RE1C N turns P_10 into 2 and gives the address with its own numbered elements and
  // KodKraju instead of etd:AdresPol.
  struct Case {
    int year;
    Fields row;
    std::vector<std::string> present, absent;
  } cases[] = {
      {2014,
       {},
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2014/12/08/1887/\"", "kodSystemowy=\"PIT-11 (21)\"",
        "<WariantFormularza>21</WariantFormularza>", "<P_24>1</P_24>", "<P_25>48000.00</P_25>", "<P_29>3444</P_29>",
        "<P_72>2</P_72>", "<AdresZamieszkania rodzajAdresu=\"RAD\">\n\t\t\t<etd:AdresPol>",
        "<etd:Miejscowosc>WARSZAWA</etd:Miejscowosc>"},
       {"<P_10>", "<P_76>", "poz=\"P_25\""}},
      {2013,
       {},
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2013/10/11/1327/\"", "kodSystemowy=\"PIT-11 (20)\"",
        "<Podmiot2 rola=\"Podatnik\" poz=\"P_10A\">", "<P_24>1</P_24>"},
       {"<P_10>"}},
      {2015, {{"ROSZ", "5"}}, {"<P_28>1</P_28>"}, {"<P_28>5</P_28>"}},
      {2016,
       {{"KOR", "T"}, {"KW1", "Błędny przychód"}},
       {"<CelZlozenia poz=\"P_6\">2</CelZlozenia>", "</Pouczenie>\n\t<Zalaczniki>", "ORD-ZU",
        "Błędny przychód", "</Zalaczniki>\n</Deklaracja>"},
       {}},
      {2017,
       {{"RE1C", "N"}},
       {"<P_10>2</P_10>", "<AdresZamieszkania rodzajAdresu=\"RAD\">\n\t\t\t<KodKraju poz=\"P_18A\">PL</KodKraju>",
        "<Miejscowosc poz=\"P_25\">WARSZAWA</Miejscowosc>", "<Ulica poz=\"P_22\">ŁĄKOWA</Ulica>"},
       {}},
  };
  // The person is added once and shared by all cases; Export adds what each year needs.
  PersonA();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::string xml = Export(c.year, c.row);
    for (const std::string& part : c.present) EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    for (const std::string& part : c.absent) EXPECT_EQ(xml.find(part), std::string::npos) << part << "\n" << xml;
  }
}

TEST_F(Pit11OldXml, APersonWithoutPeselOrNipIsWrittenWithTheEmptyNip) {
  Year(2017);
  PersonA({{"PES", ""}, {"NIP", ""}});
  EXPECT_EQ(OpenPit11Table(0), 0);
  Append(&Pit11Binding, {{{"KOPR", "1"}, {"ROSZ", "1"}, {"R01P", "100.00"}, {"PITR", "N"}, {"RE1C", "T"}}});
  Key('1');
  Key('e');
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEnter);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  // An ASSERT, because the next line indexes the first file.
  ASSERT_EQ(XmlFiles().size(), 1u) << AllShots();
  const std::string xml = quiltest::ReadFile(data + "/" + XmlFiles()[0]);
  EXPECT_NE(xml.find("<etd:NIP>9999999999</etd:NIP>"), std::string::npos) << xml;
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// Turns both number checks on for its tests. The settings are shared by the whole process, so
// SetUp copies them before changing anything and TearDown puts the copy back, which gtest does
// even after a failed ASSERT.
class Pit11Identifier : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    saved_ = *IdentifierCheckSettings();
    IdentifierCheckSettings()->checkNip = 'T';
    IdentifierCheckSettings()->checkPesel = 'T';
  }
  void TearDown() override {
    *IdentifierCheckSettings() = saved_;
    Pit11Test::TearDown();
  }
  IdentifierSettings saved_{};
};

TEST_F(Pit11Identifier, TheNipOrThePeselIsChosenByTheCardAndTheAnswers) {
  // A byNip of 1 means the NIP, 0 the PESEL. The bad numbers differ from the valid ones in the
  // check digit alone: the weighted sum of 8005141234 is 106, so the last digit must be 10 - 6 = 4
  // and a 5 fails. Esc at the question keeps the number the card called for: NIP for a business,
  // PESEL otherwise.
  struct Case {
    const char* what;
    Fields card;
    std::vector<int> keys;
    int byNip;
    std::vector<const char*> shown;
  } cases[] = {
      {"business with a valid NIP", {{"PDG", "T"}, {"NIP", "5260250274"}}, {}, 1, {}},
      {"business with a bad NIP, PESEL chosen",
       {{"PDG", "T"}, {"NIP", "5260250275"}, {"PES", "80051412344"}},
       {'t'},
       0,
       {"Pracownik prowadzi działalność gospodarczą.", "Błędny NIP !", "Czy wpisać PESEL pracownika?"}},
      {"business with a bad NIP, Esc", {{"PDG", "T"}, {"NIP", "5260250275"}}, {kKeyEsc}, 1, {}},
      {"bad PESEL, valid NIP chosen",
       {{"PES", "80051412345"}, {"NIP", "5260250274"}},
       {'t'},
       1,
       {"Błędny PESEL !", "Czy wpisać NIP pracownika?"}},
      {"bad PESEL, valid NIP, Esc", {{"PES", "80051412345"}, {"NIP", "5260250274"}}, {kKeyEsc, kKeyEnter}, 0, {}},
      {"valid PESEL", {{"PES", "80051412344"}, {"NIP", "5260250274"}}, {}, 0, {}},
  };
  std::vector<Fields> persons;
  for (const Case& c : cases) persons.push_back(c.card);
  AddPersons(persons);
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  long person = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // InShots must count the texts of this case alone.
    uitest::Snapshots().clear();
    // Persons were added in the order of the cases, so record n holds the card of case n.
    ASSERT_EQ(d4go(EmployeesBinding.table, ++person), 0);
    if (!c.keys.empty()) uitest::Snap();
    for (int k : c.keys) uitest::Key(k);
    // Neither valid answer, so a choice that did not run cannot pass.
    int byNip = -1;
    RunScreen([&] { byNip = ChooseEmployeeIdentifier(); });
    EXPECT_EQ(byNip, c.byNip);
    for (const char* text : c.shown) EXPECT_EQ(InShots(text), 1) << text << AllShots();
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A file that cannot be made (a folder holds the name of the file being
// written) is neither registered nor kept in the information.
TEST_F(Pit11OldXml, AFileThatCannotBeWrittenIsNotRegistered) {
  Year(2017);
  PersonA();
  EXPECT_EQ(OpenPit11Table(0), 0);
  Append(&Pit11Binding, {{{"KOPR", "1"}, {"ROSZ", "1"}, {"R01P", "100.00"}, {"PITR", "N"}, {"RE1C", "T"}}});
  const std::string taken = data + "/PIT-11 2017(0) KOWALSKI JAN 5260250274.xml.tmp";
  // A folder under the temporary name makes opening that file for writing fail, even for a user
  // with full rights.
  std::filesystem::create_directory(taken);
  Key('1');
  Key('e');
  Key(kKeyEnter);  // the person
  Key(kKeyEnter);  // the file name as made
  Snap();
  Key(kKeyEnter);  // the writer's message
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_TRUE(std::filesystem::is_directory(taken));
  // The register may not exist at all if nothing was ever entered; both that and an empty table
  // are accepted.
  if (std::filesystem::exists(Common("Q5DEKL.DBF"))) EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
  EXPECT_EQ(Rows("RE1N"), (std::vector<std::string>{"None"})) << AllShots();
  EXPECT_EQ(InShots("Eksport zakończony."), 0) << AllShots();
  EXPECT_FALSE(std::filesystem::exists(data + "/PIT-11 2017(0) KOWALSKI JAN 5260250274.xml"));
}

}  // namespace
