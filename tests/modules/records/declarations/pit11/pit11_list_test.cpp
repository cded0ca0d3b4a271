// The PIT-11 register from 2022 on the headless console: Generuj over
// persons of every kind with the files it writes at once, judged by
// python3-dbfread and by xmllint against the form's schema; the send state
// copied from the e-filing register; the form; deleting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "env/dbf/dbf_write.h"
#include "env/print/page_file.h"
#include "env/text/cp_literal.h"
#include "modules/records/declarations/pit11/pit11_xml.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"
#include "tests/support/test_support.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

const Fields kA = {{"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"DAU", "19800510"}, {"PES", "80051012346"},
                   {"PLE", "M"}, {"TID", "P"}};
const Fields kB = {{"NAZ", "Nowak"}, {"IM1", "Anna"}, {"DAU", "19850315"}, {"PLE", "K"}, {"TID", " "}};
// B identified by her NIP, for the cases that need her file.
const Fields kBWithNip = {{"NAZ", "Nowak"}, {"IM1", "Anna"}, {"DAU", "19850315"}, {"PLE", "K"}, {"TID", "N"},
                          {"NIP", "5260250274"}};
const Fields kSalaryA = {{"BRP", "6000.00"}, {"KEU", "585.60"}, {"KRU", "90.00"},   {"KCU", "147.00"},
                         {"KUZ", "250.00"},  {"POD", "450"},    {"ODZ", "450"},     {"DOP", "4927.40"},
                         {"KZU", "466.97"}};
constexpr const char* kSchema = "/crd.gov.pl/wzor/2024/10/15/13535/schemat.xsd";

class Pit11List : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2024);
    AddOfficeAndPayer("1435", {{"NIP", "1234563218"}, {"NA1", "PIEKARNIA"}, {"NA2", "SP. Z O.O."}, {"FIZF", "N"}});
  }
  // A (salaries), B (a contract of mandate and property rights; without
  // NIP and PESEL unless given), D (only a flat-rate contract), E (a
  // salary, no office).
  void FourPersons(const Fields& b = kB) {
    bWithoutIdentifier = &b == &kB;
    AddPersons({Person(kA, "1471"), Person(b, "1471"),
                Person({{"NAZ", "Dudek"}, {"IM1", "Dawid"}, {"DAU", "19700101"}}, "1471"),
                Person({{"NAZ", "Ewert"}, {"IM1", "Ewa"}, {"DAU", "19700101"}}, "0")});
    std::vector<Fields> salaries = MonthlyRows(1, 2024, 12, kSalaryA);
    for (const Fields& r : MonthlyRows(4, 2024, 1, {{"BRP", "3000.00"}, {"DOP", "3000.00"}})) salaries.push_back(r);
    AddSalaries(2024, salaries);
    AddContracts(2024, {{{"KOD", "2"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20240310"}, {"BRU", "3000.00"},
                         {"KEU", "292.80"}, {"KRU", "45.00"}, {"UZW", "532.44"}, {"NPO", "213"}, {"POD", "213"},
                         {"DOP", "2129.76"}, {"KZU", "239.60"}},
                        {{"KOD", "2"}, {"TYP", "2"}, {"TYT", "6"}, {"DAR", "20240410"}, {"UZP", "50"},
                         {"BRU", "5000.00"}, {"UZW", "2500.00"}, {"NPO", "300"}},
                        {{"KOD", "3"}, {"TYP", "3"}, {"TYT", "5"}, {"DAR", "20240310"}, {"BRU", "150.00"}}});
  }
  void Generate() {
    Key('1');        // " PIT-11 "
    Key('g');        // " Generuj "
    Snap();
    if (bWithoutIdentifier) {
      Key(kKeyEnter);  // the warning of the person without NIP and PESEL: no file
      Snap();
    }
    Key(kKeyEnter);  // the warning of the person without an office
    Snap();
    Key(kKeyEnter);  // "Dopisano ..."
  }
  bool bWithoutIdentifier = false;
  void Leave() {
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
  }
  std::vector<std::string> Rows(const std::string& fields) { return Returns(fields); }
  // Row `row` of the e-filing register with the fields given.
  void SetRegisterRow(int32_t row, const Fields& fields) {
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
    DbfTable* t = EFilingRegisterBinding.table;
    ASSERT_EQ(d4go(t, row), 0);
    for (const auto& [name, value] : fields) {
      DbfField* f = BoundField(&EFilingRegisterBinding, name);
      if (f4type(f) == 'N') f4assign_long(f, std::atol(value.c_str()));
      else f4assign(f, value.c_str());
    }
    ASSERT_EQ(d4write(t, row), 0);
    d4close(t);
    EFilingRegisterBinding.table = nullptr;
  }
  long NextRec() { return static_cast<long>(Rows("REC").size()) + 1; }
  std::vector<std::string> Amounts(const std::string& fields) { return DbfRows(data + "/Q5PDRN.DBF", fields); }
  std::vector<std::string> XmlFiles() {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().extension() == ".xml") found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  // The print options taken as they stand, the preview printed, the
  // submenu and the lists left.
  void PrintAndLeave() {
    Key(kKeyF2);
    Key(kKeyF2, 100);    // the preview prints
    Snap(300);
    Key(kKeyEnter, 300);
    Key(kKeyEsc);        // the submenu
    Leave();
  }
  // " Drukuj " / " Informację " of A's information on the pre-printed
  // form, page 1 shifted by x and y (0, 0: none typed): the lines printed.
  std::vector<std::string> PrePrintedLines(int x, int y) {
    PrintIntoSpool();
    FourPersons();
    Generate();
    Key('r');
    Key('i');
    Key(kKeyEnter);      // the issuer's surname
    Key(kKeyEnter);      // and first name
    Key(kKeyEnter);      // zero amounts
    Type("T");           // on the pre-printed form
    if (x || y) {
      Key(kKeyEnter);    // from page
      Key(kKeyEnter);    // to page
      Type(std::to_string(x));
      Key(kKeyEnter);
      Type(std::to_string(y));
      Key(kKeyEnter);
    }
    PrintAndLeave();
    const std::string out = Printed();
    EXPECT_FALSE(out.empty()) << AllShots();
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
      lines.push_back(out.substr(at, end - at));
    return lines;
  }
  // xmllint's verdict on a file against the form's schema: "" when valid.
  std::string Invalid(const std::string& name) {
    const std::string xsd = quiltest::SchemaDir(), file = data + "/" + name;
    std::string out;
    quiltest::Run("XML_CATALOG_FILES='" + xsd + "/catalog.xml' xmllint --noout --nonet --schema '" + xsd + kSchema +
                      "' '" + file + "' 2>&1",
                  &out);
    return out == file + " validates\n" ? "" : out;
  }
};

TEST_F(Pit11List, GenerujFilesOneValidInformationForEachPersonWithIncome) {
  FourPersons();
  Generate();
  Key(kKeyDown);
  Key('e');          // " Export " of B's information: refused again
  Snap();
  Key(kKeyEnter);
  Leave();
  EXPECT_EQ(InShots("Brak urzędu skarbowego dla Ewert Ewa"), 1) << AllShots();
  // The schema of 2024 refuses the NIP of nines that stands for a person
  // without an identifier: B's information is added (it prints), but gets
  // no file and no register row.
  EXPECT_EQ(InShots("Brak numeru PESEL i NIP dla Nowak Anna"), 2) << AllShots();
  EXPECT_GE(InShots("Popraw dane pracownika"), 2) << AllShots();
  EXPECT_EQ(InShots("Dopisano 2 informacji PIT-11."), 1) << AllShots();
  const std::string office = AsRead("Urząd Skarbowy Warszawa-Mokotów");
  EXPECT_EQ(Rows("TYP,L01,RWS,REC,A01,A02,A03,A04,K01,K02,L02,H02,I01,D01,A08,N49"),
            (std::vector<std::string>{
                "8|2024|1|1|1|T|N|0|1|1|1471|" + office + "|Jan Nowak Prezes|80051012346|T|1",
                "8|2024|2|2|1|T|N|0|1|5|1471|" + office + "|Jan Nowak Prezes|9999999999||None"}))
      << AllShots();
  EXPECT_EQ(Amounts("REK,O14"), (std::vector<std::string>{"1|5603.64", "2|239.6"}));
  EXPECT_EQ(Rows("O01,O02,O03,N02,O07,O67,O34,O36,N07,O37,O50,O51,N10"),
            (std::vector<std::string>{"72000.0|3000.0|69000.0|5400|9871.2|9871.2|0.0|0.0|0|0.0|0.0|0.0|0",
                                      "0.0|0.0|0.0|0|0.0|337.8|3000.0|2467.56|213|337.8|2500.0|5000.0|300"}));
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK,OKR,CEL,NAP"),
            (std::vector<std::string>{"3|2024|0|1|Kowalski Jan"}));
  const std::vector<std::string> files = XmlFiles();
  ASSERT_EQ(files, (std::vector<std::string>{"PIT-11 2024(0) Kowalski Jan 80051012346.xml"}));
  EXPECT_EQ(Invalid(files[0]), "") << quiltest::ReadFile(data + "/" + files[0]);
  const std::string a = quiltest::ReadFile(data + "/" + files[0]);
  for (const char* part :
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2024/10/15/13535/\" "
        "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2024/07/08/eD/DefinicjeTypy/\">",
        "<KodFormularza kodSystemowy=\"PIT-11 (29)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" "
        "wersjaSchemy=\"4-0E\">PIT-11</KodFormularza>",
        "<WariantFormularza>29</WariantFormularza>", "<CelZlozenia poz=\"P_7\">1</CelZlozenia>", "<Rok>2024</Rok>",
        "<KodUrzedu>1435</KodUrzedu>", "<Podmiot1 rola=\"Płatnik/Składający\">", "<Podmiot2 rola=\"Podatnik\">",
        "<PESEL>80051012346</PESEL>", "<DataUrodzenia>1980-05-10</DataUrodzenia>", "<P_11>1</P_11>",
        "<P_28>1</P_28>", "<P_29>72000.00</P_29>", "<P_30>3000.00</P_30>", "<P_31>69000.00</P_31>",
        "<P_33>5400</P_33>", "<P_95>9871.20</P_95>", "<P_121>2</P_121>", "<P_122>5603.64</P_122>",
        "<Pouczenie>1</Pouczenie>"})
    EXPECT_NE(a.find(part), std::string::npos) << part << "\n" << a;
  for (const char* absent : {"<P_32>", "<P_34>", "<P_35>", "<P_96>", "<P_97>", "<P_106>", "<P_109>", "<P_113>",
                             "<P_123>", "ORD-ZU"})
    EXPECT_EQ(a.find(absent), std::string::npos) << absent;
  // A second run adds nothing (and writes no file for B again).
  bWithoutIdentifier = false;
  Generate();
  Leave();
  EXPECT_EQ(InShots("Dopisano 0 informacji PIT-11."), 1) << AllShots();
  EXPECT_EQ(Rows("RWS").size(), 2u);
  EXPECT_EQ(XmlFiles().size(), 1u);
}

// Generuj over many persons whose files the e-filing register names
// already (rows of another person of the same name): the file of a sent row
// is never written over; the file of an unsent row, of a deleted sent row
// and of a sent row in another folder is written and registered.  Every
// person's file is looked for as a whole pass over the register finds it.
TEST_F(Pit11List, GenerujOverManyPersonsKeepsTheSentFilesTheRegisterNames) {
  constexpr int kPersons = 12;
  std::vector<Fields> persons, salaries;
  std::vector<std::string> pesels, files;
  for (int i = 1; i <= kPersons; ++i) {
    const std::string surname = std::string("Nazwisko") + static_cast<char>('A' + i - 1);
    pesels.push_back(Pesel(i, i));
    char born[9];
    std::snprintf(born, sizeof born, "198001%02d", i);
    persons.push_back(Person({{"NAZ", surname}, {"IM1", "Jan"}, {"DAU", born}, {"PES", pesels.back()},
                              {"PLE", "M"}, {"TID", "P"}},
                             "1471"));
    for (const Fields& r : MonthlyRows(i, 2024, 1, kSalaryA)) salaries.push_back(r);
    files.push_back("PIT-11 2024(0) " + surname + " Jan " + pesels.back() + ".xml");
  }
  AddPersons(persons);
  AddSalaries(2024, salaries);
  const auto other = [&](int person, const char* sent, const std::string& folder) {
    return Fields{{"KDE", "3"},         {"ROK", "2024"},          {"NIP", "1234563218"}, {"NPR", "99999999999"},
                  {"NAP", "Inny Jan"},  {"XKA", folder},          {"XNA", files[person - 1]}, {"WYS", sent}};
  };
  AddRegisterRows({other(3, "T", data + "/"), other(5, "N", data + "/"), other(7, "T", data + "/"),
                   other(9, "T", data + "/inny/")},
                  {3});
  Key('1');        // " PIT-11 "
  Key('g');        // " Generuj "
  Snap();
  Key(kKeyEnter);  // the sent file of person 3
  Snap();
  Key(kKeyEnter);  // "Dopisano ..."
  Leave();
  EXPECT_EQ(InShots("Plik został już wysłany do M.F. i nie zostanie zastąpiony:"), 1) << AllShots();
  EXPECT_EQ(InShots("Dopisano 12 informacji PIT-11."), 1) << AllShots();
  std::vector<std::string> written, registered = {"3|99999999999|T|" + files[2], "3|99999999999|N|" + files[4],
                                                  "3|99999999999|T|" + files[8]};
  std::vector<std::string> informations;
  int row = 4;
  for (int i = 1; i <= kPersons; ++i) {
    const bool sent = i == 3;
    if (!sent) {
      written.push_back(files[i - 1]);
      registered.push_back("3|" + pesels[i - 1] + "||" + files[i - 1]);
    }
    informations.push_back(std::to_string(i) + (sent ? "||None" : "|T|" + std::to_string(++row)));
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(XmlFiles(), written);
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,NPR,WYS,XNA"), registered);
  EXPECT_EQ(Rows("RWS,A08,N49"), informations);
  EXPECT_EQ(Invalid(files[11]), "");
}

// Without the payer's identification Generuj adds no information and
// writes no file (each added one would be filed at once), and the export
// of an information writes no file and no register row; the warning names
// what is missing and where it is mended.  The payer's NIP typed with a
// path character is written as its digits and the file validates.
TEST_F(Pit11List, WithoutThePayersIdentificationNoFileIsWritten) {
  struct Case {
    const char* name;
    Fields payer;
    std::vector<const char*> missing;
  } cases[] = {
      {"a firm", {{"NIP", ""}, {"NA1", ""}, {"NA2", ""}, {"FIZF", "N"}}, {"NIP", "pełna nazwa"}},
      {"a natural person", {{"FIZF", "T"}, {"IM1F", ""}, {"NAZF", ""}, {"DATF", ""}},
       {"imię", "nazwisko", "data urodzenia"}},
  };
  FourPersons(kBWithNip);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTaxpayer({{"NIP", "1234563218"}, {"NA1", "PIEKARNIA"}, {"FIZF", "N"}});
    SetTaxpayer(c.payer);
    uitest::Snapshots().clear();
    Key('1');
    Key('g');
    Snap();          // the warning
    Key(kKeyEnter);
    Leave();
    ASSERT_FALSE(uitest::Snapshots().empty());
    const std::string& warning = uitest::Snapshots()[0];
    EXPECT_TRUE(maintest::Shows(warning, "Brak danych płatnika wymaganych w pliku:")) << warning;
    EXPECT_TRUE(maintest::Shows(warning, "Popraw dane firmy ADMINISTRATOR/PODATNIK.")) << warning;
    for (const char* part : c.missing) EXPECT_TRUE(maintest::Shows(warning, part)) << part << "\n" << warning;
    EXPECT_EQ(InShots("Dopisano"), 0) << AllShots();
    EXPECT_TRUE(Rows("REC").empty());
    EXPECT_TRUE(XmlFiles().empty());
    EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
  }

  // Informations made while the payer was whole; then his NIP gone:
  // " Export " writes nothing.
  SetTaxpayer({{"NIP", "1234563218"}, {"NA1", "PIEKARNIA"}, {"FIZF", "N"}});
  Generate();
  Leave();
  ASSERT_EQ(XmlFiles().size(), 2u) << AllShots();
  for (const std::string& f : XmlFiles()) std::filesystem::remove(data + "/" + f);
  SetTaxpayer({{"NIP", " "}});
  uitest::Snapshots().clear();
  Key('1');
  Key('e');
  Snap();
  Key(kKeyEnter);
  Leave();
  EXPECT_TRUE(maintest::Shows(AllShots(), "Brak danych płatnika wymaganych w pliku:")) << AllShots();
  EXPECT_TRUE(XmlFiles().empty());
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE").size(), 2u);

  // The NIP typed with a path character: its digits in the file.
  SetTaxpayer({{"NIP", "123/456-32-18"}});
  Key('1');
  Key('e');
  Key(kKeyEnter);  // the file's name as offered
  Key(kKeyEnter);  // the export's end
  Leave();
  const std::vector<std::string> files = XmlFiles();
  ASSERT_EQ(files.size(), 1u) << AllShots();
  const std::string xml = quiltest::ReadFile(data + "/" + files[0]);
  EXPECT_NE(xml.find("<NIP>1234563218</NIP>"), std::string::npos) << xml;
  EXPECT_EQ(Invalid(files[0]), "") << xml;
}

// A person of a specialised tax office: the 2024 schema leaves those
// offices out, so his information gets no file and no register row, and
// the message names the office and the person.
TEST_F(Pit11List, ASpecialisedOfficeIsRefusedWithItsMessage) {
  ASSERT_EQ(OpenTaxOfficesTable(0), 0);
  DbfTable* offices = TaxOfficesBinding.table;
  const int32_t last = d4reccount(offices);
  ASSERT_EQ(d4go(offices, last), 0);
  ASSERT_EQ(f4long(BoundField(&TaxOfficesBinding, "KOD")), 1471);
  f4assign(BoundField(&TaxOfficesBinding, "XML"), "1471");
  ASSERT_EQ(d4write(offices, last), 0);
  d4close(offices);
  TaxOfficesBinding.table = nullptr;
  FourPersons(kBWithNip);
  Key('1');
  Key('g');
  for (int i = 0; i < 3; ++i) {
    Snap();
    Key(kKeyEnter);  // A's office, B's office, the person without an office
  }
  Key(kKeyEnter);  // "Dopisano ..."
  Leave();
  EXPECT_EQ(InShots("Urząd skarbowy 1471 (urząd wyspecjalizowany)"), 2) << AllShots();
  EXPECT_EQ(InShots("nie przyjmuje informacji PIT-11 dla Kowalski Jan."), 1) << AllShots();
  EXPECT_EQ(InShots("nie przyjmuje informacji PIT-11 dla Nowak Anna."), 1) << AllShots();
  EXPECT_EQ(Rows("RWS").size(), 2u);
  EXPECT_TRUE(XmlFiles().empty());
  EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
}

// B identified by her NIP: her file carries her contracts and validates.
TEST_F(Pit11List, APersonsContractsFillTheFile) {
  FourPersons(kBWithNip);
  Generate();
  Leave();
  EXPECT_EQ(InShots("Brak numeru PESEL i NIP"), 0) << AllShots();
  EXPECT_EQ(InShots("Dopisano 2 informacji PIT-11."), 1) << AllShots();
  EXPECT_EQ(Rows("RWS,D01,A08,N49"), (std::vector<std::string>{"1|80051012346|T|1", "2|5260250274|T|2"}));
  const std::vector<std::string> files = XmlFiles();
  ASSERT_EQ(files, (std::vector<std::string>{"PIT-11 2024(0) Kowalski Jan 80051012346.xml",
                                             "PIT-11 2024(0) Nowak Anna 5260250274.xml"}));
  EXPECT_EQ(Invalid(files[1]), "") << quiltest::ReadFile(data + "/" + files[1]);
  const std::string b = quiltest::ReadFile(data + "/" + files[1]);
  for (const char* part : {"<NIP>5260250274</NIP>", "<P_58>3000.00</P_58>", "<P_59>532.44</P_59>",
                           "<P_60>2467.56</P_60>", "<P_61>213</P_61>", "<P_70>0.00</P_70>", "<P_71>2500.00</P_71>",
                           "<P_72>300</P_72>", "<P_73>5000.00</P_73>", "<P_74>2500.00</P_74>", "<P_95>337.80</P_95>",
                           "<P_122>239.60</P_122>"})
    EXPECT_NE(b.find(part), std::string::npos) << part << "\n" << b;
  for (const char* absent : {"<P_28>", "<P_29>", "<P_33>", "<P_35>"})
    EXPECT_EQ(b.find(absent), std::string::npos) << absent;
}

// The send state of the register rows comes into the list; a sent
// information is changed only after the question, one with its receipt
// never; a register row of another declaration resets the information.
TEST_F(Pit11List, TheSendStateLocksTheInformation) {
  FourPersons(kBWithNip);
  Generate();
  Leave();
  SetRegisterRow(1, {{"WYS", "T"}, {"NRF", "ABC123"}});
  Key('1');
  Key('m');         // A's information
  Snap();
  Key(kKeyEsc);     // the question: not modified
  Leave();
  EXPECT_EQ(InShots("Informacja została wysłana do M.F. !"), 1) << AllShots();
  EXPECT_EQ(InShots("Czy na pewno chcesz ją modyfikować ?"), 1) << AllShots();
  EXPECT_EQ(Rows("RWS,A08,A09,A10,H01,N49"),
            (std::vector<std::string>{"1|T|T|N|ABC123|1", "2|T|N|N||2"}));
  SetRegisterRow(1, {{"UPO", "T"}});
  // The second register row now holds another declaration.
  SetRegisterRow(2, {{"KDE", "5"}, {"NAP", "Inny Podatnik"}});
  Key('1');
  Snap();
  Key(kKeyEnter);   // "Błąd aktualizacji statusu !" of B's information
  Key('m');
  Snap();
  Key(kKeyEnter);   // "... i pobrano UPO!"
  Key('u');
  Key('t');         // "Czy usunąć pozycję ?"
  Snap();
  Key(kKeyEnter);   // "... Nie można jej usunąć."
  Leave();
  EXPECT_EQ(InShots("Błąd aktualizacji statusu !"), 1) << AllShots();
  EXPECT_EQ(InShots("PIT-11 dla Nowak Anna za rok 2024"), 1) << AllShots();
  EXPECT_EQ(InShots("Informacja została wysłana do M.F. i pobrano UPO!"), 1) << AllShots();
  EXPECT_EQ(InShots("Nie można jej modyfikować."), 1) << AllShots();
  EXPECT_EQ(InShots("Nie można jej usunąć."), 1) << AllShots();
  EXPECT_EQ(Rows("RWS,A08,A09,A10,H01,N49"),
            (std::vector<std::string>{"1|T|T|T|ABC123|1", "2|N|N|N||0"}));
}

// Deleting an information takes its amounts row and its own unsent
// register row; the row of another declaration that its number named
// stays.
TEST_F(Pit11List, DeletingKeepsAnotherDeclarationsRegisterRow) {
  FourPersons(kBWithNip);
  Generate();
  Leave();
  SetRegisterRow(2, {{"KDE", "5"}, {"NAP", "Inny Podatnik"}});
  Key('1');
  Key(kKeyEnter);   // "Błąd aktualizacji statusu !"
  Key(kKeyDown);
  Key('u');         // B's information
  Key('t');
  Key(kKeyHome);
  Key('u');         // A's
  Key('t');
  Leave();
  EXPECT_TRUE(Rows("RWS").empty()) << AllShots();
  EXPECT_TRUE(Amounts("REK").empty());
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,NAP"), (std::vector<std::string>{"5|Inny Podatnik"}));
}

// Modyfikuj: Esc to the question keeps the typed amounts, any other answer
// sums the payroll again; a new Dopisz for the same person is a correction.
TEST_F(Pit11List, ModifyKeepsTypedAmountsUnlessSummedAgain) {
  FourPersons();
  Generate();
  Key('m');
  Key(kKeyEsc);      // "Czy chcesz ponownie podsumować pensje?": kept
  Key(kKeyPgDn);     // the employment rows
  Key(kKeyEnter);    // past the costs code
  Key(kKeyEnter);    // past the revenue
  Type("3100,00");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);      // the printout
  Key(kKeyEsc);      // no file
  Leave();
  EXPECT_EQ(Rows("RWS,O01,O02,O03"), (std::vector<std::string>{"1|72000.0|3100.0|68900.0", "2|0.0|0.0|0.0"}))
      << AllShots();
  Key('1');
  Key('m');
  Key('t');          // summed again
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Leave();
  EXPECT_EQ(Rows("RWS,O02,O03"), (std::vector<std::string>{"1|3000.0|69000.0", "2|0.0|0.0"})) << AllShots();
}

// The form's pages show each box with its number and label.
TEST_F(Pit11List, TheFormShowsTheBoxesByNumber) {
  FourPersons();
  Generate();
  Key('m');
  Key(kKeyEsc);      // not summed again
  Snap();
  Key(kKeyPgDn);    // the employment rows, the costs code's list open
  Snap();
  Key(kKeyEsc);      // the list
  Key(kKeyEsc);      // the form
  Leave();
  for (const char* label :
       {"Nieograniczony obowiązek podatkowy", " 29 przychód", " 33 zaliczka", " 35 koszty art.22"})
    EXPECT_GE(InShots(label), 1) << label << "\n" << AllShots();
}

// " Drukuj " / " Informację " on the plain form: the boxes of the form
// from the information, stored as the printout of its record.
TEST_F(Pit11List, ThePrintoutOfTheInformation) {
  PrintIntoSpool();
  FourPersons();
  Generate();
  Key('r');            // " Drukuj "
  Key('i');            // " Informację "
  PrintAndLeave();
  const std::string out = Printed();
  ASSERT_FALSE(out.empty()) << AllShots();
  for (const char* part : {"1234563218", "PIT-11 (29)", "2024", "Numer PESEL", "80051012346", "  72000.00",
                           "   3000.00", "  69000.00", "      5400", "   9871.20", "   5603.64",
                           "Urząd Skarbowy Warszawa-Mokotów", "Kowalski", "ŁĄKOWA", "Jan Nowak Prezes"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
  const PrintoutKey key{6, 7, 1, 0, 2024};
  EXPECT_TRUE(PrintoutExists(&key));
}

// A foreign person identified by a TIN: the kind's text in box 14.
TEST_F(Pit11List, AForeignPersonsIdentifierKindIsPrinted) {
  PrintIntoSpool();
  AddPersons({Person({{"NAZ", "Schmidt"}, {"IM1", "Hans"}, {"DAU", "19800510"}, {"PLE", "M"}, {"TID", "1"},
                      {"RE3", "X123"}, {"RE1", "*NIEMCY"}},
                     "1471")});
  AddSalaries(2024, MonthlyRows(1, 2024, 2, kSalaryA));
  Key('1');
  Key('g');
  Key(kKeyEnter);      // "Brak numeru PESEL i NIP ...": the schema takes no foreign number alone
  Key(kKeyEnter);      // "Dopisano ..."
  Key('r');
  Key('i');
  PrintAndLeave();
  EXPECT_EQ(Rows("A04,E01,G01,D01"), (std::vector<std::string>{"1|X123|NIEMCY|"})) << AllShots();
  const std::string out = Printed();
  for (const char* part : {"numer identyfikacyjny TIN", "X123", "NIEMCY", "Schmidt"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
}

// On the pre-printed form only the values print, on blank pages; the
// label of the identifier not given is crossed out (13 dashes from column
// 8 of row 42 for a PESEL), as is that of the payer's (6 dashes from column
// 18 of the first row for a NIP).
TEST_F(Pit11List, ThePrePrintedFormGetsTheValuesOnly) {
  const std::vector<std::string> lines = PrePrintedLines(0, 0);
  ASSERT_GE(lines.size(), 42u);
  EXPECT_EQ(lines[0].substr(0, 24), std::string(18, ' ') + "------") << Printed();
  EXPECT_EQ(lines[41].substr(0, 21), std::string(8, ' ') + std::string(13, '-')) << Printed();
  EXPECT_NE(Printed().find("80051012346"), std::string::npos);
  EXPECT_EQ(Printed().find("Identyfikator podatkowy NIP"), std::string::npos) << Printed();
}

// The pre-printed form's pages move by the shifts typed with the options:
// page 1 one line down (X) and two columns right (Y).
TEST_F(Pit11List, ThePrePrintedFormMovesByTheShifts) {
  const std::vector<std::string> lines = PrePrintedLines(1, 2);
  ASSERT_GE(lines.size(), 43u);
  EXPECT_EQ(lines[0].find_first_not_of(' '), std::string::npos) << Printed();
  EXPECT_EQ(lines[1].substr(0, 26), std::string(20, ' ') + "------") << Printed();
  EXPECT_EQ(lines[42].substr(0, 23), std::string(10, ' ') + std::string(13, '-')) << Printed();
}

// A correction after a sent first filing: the next version of the file,
// its purpose a correction, and the reasons attached; the schema accepts it.
TEST_F(Pit11List, ACorrectionCarriesItsReasons) {
  FourPersons();
  Generate();
  Leave();
  SetRegisterRow(1, {{"WYS", "T"}});
  Key('1');
  Key('d');
  Key(kKeyDown);       // Kowalski
  Key(kKeyEnter);
  Key(kKeyF2);         // the form as filled
  Type("Błędny przychód");
  Key(kKeyF2);         // the ORD-ZU reasons
  Key(kKeyEsc);        // the printout's options
  Key(kKeyEsc);        // those of the ORD-ZU sheet
  Key('t');            // "Czy eksportować do pliku XML ?"
  Snap();
  Key(kKeyEnter);      // the file name
  Snap();
  Key(kKeyEnter);      // the end of the export
  Leave();
  EXPECT_EQ(Rows("RWS,A01,REC,I03"),
            (std::vector<std::string>{"1|1|1|", "2|1|2|", AsRead("1|2|3|Błędny przychód")}))
      << AllShots();
  const std::string name = "PIT-11 2024(1) Kowalski Jan 80051012346.xml";
  ASSERT_TRUE(std::filesystem::exists(data + "/" + name)) << AllShots();
  EXPECT_EQ(Invalid(name), "");
  const std::string xml = quiltest::ReadFile(data + "/" + name);
  EXPECT_NE(xml.find("<CelZlozenia poz=\"P_7\">2</CelZlozenia>"), std::string::npos) << xml;
  const std::size_t attachment = xml.find("Zalacznik_ORD-ZU"), end = xml.find("</Deklaracja>");
  EXPECT_NE(attachment, std::string::npos) << xml;
  EXPECT_LT(attachment, end);
  // B, without NIP and PESEL, has no file and no register row.
  EXPECT_EQ(Rows("N49"), (std::vector<std::string>{"1", "None", "2"}));
}

// The file of a register row of each variant, written straight from the
// row (the register of 2018 to 2021 keeps its own layout).
TEST_F(Pit11List, EachVariantWritesItsFile) {
  struct Case {
    int year;
    Fields row;
    std::vector<std::string> parts, absent;
  } cases[] = {
      {2023,
       {{"TYP", "8"}, {"A01", "1"}, {"A02", "T"}, {"A03", "N"}, {"K02", "5"}, {"G02", "Konstantynopolitańczykiewicz"},
        {"E03", "Maria"}, {"D01", "80051012346"}, {"DA1", "19800510"}, {"O34", "100.00"}},
       // The name part is cut at 39 characters; the name made without asking
       // is written without Polish letters.
       {"PIT-11 2023(0) Konstantynopolitanczykiewicz Maria 8005.xml",
        "xmlns=\"http://crd.gov.pl/wzor/2023/07/11/12684/\"",
        "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/03/15/eD/DefinicjeTypy/\"",
        "kodSystemowy=\"PIT-11 (29)\"", "wersjaSchemy=\"2-0E\"", "<PESEL>80051012346</PESEL>",
        "<P_58>100.00</P_58>"},
       {"<P_28>", "<P_29>"}},
      // The schema of 2023 is not at hand: the NIP of nines is written.
      {2023,
       {{"TYP", "8"}, {"A01", "1"}, {"A02", "T"}, {"A03", "N"}, {"K02", "5"}, {"G02", "Nowak"}, {"E03", "Anna"},
        {"D01", "9999999999"}, {"DA1", "19850315"}, {"O34", "100.00"}},
       {"PIT-11 2023(0) Nowak Anna 9999999999.xml", "<NIP>9999999999</NIP>"},
       {"<PESEL>"}},
      {2021,
       {{"TYP", "8"}, {"A03", "1"}, {"A01", "T"}, {"A02", "N"}, {"K01", "5"}, {"F01", "Kowalski"}, {"E01", "Jan"},
        {"D01", "80051012346"}, {"DA1", "19800510"}, {"O01", "1000.00"}, {"O03", "1000.00"}, {"O66", "1500.00"}},
       {"PIT-11 2021(0) Kowalski Jan 80051012346.xml", "xmlns=\"http://crd.gov.pl/wzor/2021/03/04/10477/\"",
        "kodSystemowy=\"PIT-11 (27)\"", "wersjaSchemy=\"1-0E\"", "<CelZlozenia poz=\"P_7\">1</CelZlozenia>",
        "<etd:PESEL>80051012346</etd:PESEL>", "<etd:Nazwisko>KOWALSKI</etd:Nazwisko>", "<P_11>1</P_11>",
        "<P_28>1</P_28>", "<P_29>1000.00</P_29>", "<P_64>1500.00</P_64>", "<P_65>1500.00</P_65>", "<P_66>0</P_66>",
        "<P_96>2</P_96>"},
       {"<P_70>", "<P_89>"}},
      {2019,
       {{"TYP", "8"}, {"A03", "1"}, {"A01", "T"}, {"A02", "T"}, {"K01", "2"}, {"F01", "Kowalski"}, {"E01", "Jan"},
        {"D01", "5260250274"}, {"DA1", "19800510"}, {"O01", "1000.00"}},
       {"PIT-11 2019(0) Kowalski Jan 5260250274.xml", "xmlns=\"http://crd.gov.pl/wzor/2020/07/10/9720/\"",
        "kodSystemowy=\"PIT-11 (25)\"", "wersjaSchemy=\"1-1E\"", "<etd:NIP>5260250274</etd:NIP>",
        "<P_28>2</P_28>", "<P_83>0.00</P_83>", "<P_89>1</P_89>"},
       {"<P_64>", "<P_96>"}},
      {2018,
       {{"TYP", "8"}, {"A03", "1"}, {"A01", "N"}, {"K01", "1"}, {"F01", "Kowalski"}, {"E01", "Jan"},
        {"D01", "80051012346"}, {"DA1", "19800510"}, {"O01", "1000.00"}},
       {"PIT-11 2018(0) Kowalski Jan 80051012346.xml", "xmlns=\"http://crd.gov.pl/wzor/2018/12/06/6319/\"",
        "kodSystemowy=\"PIT-11 (24)\"", "<CelZlozenia poz=\"P_6\">1</CelZlozenia>", "<P_10>2</P_10>",
        "<etd:PESEL>80051012346</etd:PESEL>", "<P_82>0.00</P_82>", "<P_85>2</P_85>"},
       {"<P_11>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    Year(c.year);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    Fields row = c.row;
    row.emplace_back("L01", std::to_string(c.year));
    row.emplace_back("L02", "1471");
    row.emplace_back("REC", std::to_string(NextRec()));
    Append(&AnnualReturnsBinding, {row});
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    ASSERT_EQ(OpenReturnAmountsTable(0), 0);
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, d4reccount(AnnualReturnsBinding.table)), 0);
    const int rc = c.year >= 2022 ? WritePit11Xml(0, 1) : c.year >= 2019 ? WritePit11XmlV25(0, 1) : WritePit11XmlV24(0, 1);
    EXPECT_EQ(rc, 0);
    d4close(ReturnAmountsBinding.table);
    ReturnAmountsBinding.table = nullptr;
    d4close(AnnualReturnsBinding.table);
    AnnualReturnsBinding.table = nullptr;
    const std::string& name = c.parts[0];
    ASSERT_TRUE(std::filesystem::exists(data + "/" + name)) << name << "\n" << testing::PrintToString(XmlFiles());
    const std::string xml = quiltest::ReadFile(data + "/" + name);
    EXPECT_EQ(quiltest::Run("xmllint --noout '" + data + "/" + name + "'"), 0);
    for (std::size_t i = 1; i < c.parts.size(); ++i) EXPECT_NE(xml.find(c.parts[i]), std::string::npos) << c.parts[i] << "\n" << xml;
    for (const std::string& a : c.absent) EXPECT_EQ(xml.find(a), std::string::npos) << a;
  }
}

}  // namespace
