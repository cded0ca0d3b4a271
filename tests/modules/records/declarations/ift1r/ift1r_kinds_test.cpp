// The IFT-1R files of the editions whose schemas are stored, (15) of 2019
// and (16) of 2021, for a payer of each kind (a company, a natural person, a
// company abroad) and a foreign person with and without his identification
// number: Generuj on the headless console files each information at once;
// the file is judged by its edition's schema, or refused with the message
// naming what is missing (the person's number, the payer's address, an
// office the edition's office list lacks), with no file and no register row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/modules/records/declarations/ift1r/ift1r_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/xml_schemas.h"

namespace QUIL_FILE_SCOPE {

using ift1rtest::Ift1rRegister;
using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

const Fields kCompany = {{"NIP", "1234563218"}, {"NA1", "PIEKARNIA"}, {"NA2", "SP. Z O.O."}, {"FIZF", "N"}};
// A natural person living where the firm is.
const Fields kNaturalPerson = {{"FIZF", "T"},          {"IM1F", "Jan"},      {"NAZF", "Nowak"},
                               {"DATF", "19700101"},   {"KRAF", "POLSKA"},   {"WOJF", "MAŁOPOLSKIE"},
                               {"POWF", "KRAKÓW"},     {"GMIF", "KRAKÓW"},   {"ULIF", "DŁUGA"},
                               {"NRDF", "3"},          {"MIAF", "KRAKÓW"},   {"KODF", "31-147"},
                               {"POCF", "KRAKÓW"}};
const Fields kCompanyAbroad = {{"KRA", "NIEMCY"}, {"MIA", "BERLIN"}, {"ULI", "HAUPTSTRASSE"}, {"KOD", "10115"},
                               {"WOJ", ""},       {"POW", ""},       {"GMI", ""}};

class Ift1rKinds : public Ift1rRegister {
 protected:
  std::vector<std::string> XmlFiles() {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().extension() == ".xml") found.push_back(e.path().filename().string());
    return found;
  }
  // The year begun afresh: no persons, contracts, informations, files or
  // register rows; the office with its XML code and the payer's address.
  void Fresh(int year, const char* office = "1449") {
    ClearDataFolder();
    for (const std::string& f : XmlFiles()) std::filesystem::remove(data + "/" + f);
    ClearEFilingRegister();
    uitest::Snapshots().clear();
    Year(year);
    Office(office);
  }
  // The keys of " Generuj " with the warnings it shows before "Dopisano"
  // (in 2019 first the rate of 10 % the edition has no line for).
  static void QueueGenerate(int year, bool refused) {
    Key('i');  // " IFT-1R "
    Key('g');  // " Generuj "
    for (int i = (year == 2019) + (refused ? 1 : 0); i > 0; --i) {
      Snap();
      Key(kKeyEnter);
    }
    Snap();
    Key(kKeyEnter);  // "Dopisano 1 informacji IFT-1R."
  }
};

TEST_F(Ift1rKinds, EachPayerAndPersonKindGetsAValidFileOrARefusalNamingWhatIsMissing) {
  struct Case {
    const char* name;
    std::vector<Fields> payer;  // over the company of the fixture, in turn
    Fields person;              // over H of the examples
    std::vector<const char*> refusal;  // the lines of the refusal; none: a valid file
    std::vector<const char*> parts;    // of a valid file
  } cases[] = {
      {"a company", {kCompany}, {}, {},
       {"<OsobaNiefizyczna><NIP>1234563218</NIP><PelnaNazwa>PIEKARNIA SP. Z O.O.</PelnaNazwa></OsobaNiefizyczna>",
        "<etd:AdresPol><etd:KodKraju>PL</etd:KodKraju><etd:Wojewodztwo>MAZOWIECKIE</etd:Wojewodztwo>",
        "<NrId poz=\"P_25\">AB123456</NrId><RodzajNrId poz=\"P_26\">3</RodzajNrId>"}},
      {"a natural person", {kCompany, kNaturalPerson}, {}, {},
       {"<OsobaFizyczna><etd:NIP>1234563218</etd:NIP><etd:ImiePierwsze>JAN</etd:ImiePierwsze>",
        "<etd:Wojewodztwo>MAŁOPOLSKIE</etd:Wojewodztwo>", "<etd:Miejscowosc>KRAKÓW</etd:Miejscowosc>"}},
      {"a company abroad", {kCompany, kCompanyAbroad}, {}, {},
       {"<etd:AdresZagr><etd:KodKraju>DE</etd:KodKraju><etd:KodPocztowy>10115</etd:KodPocztowy>"
        "<etd:Miejscowosc>BERLIN</etd:Miejscowosc>"}},
      {"a person without his number", {kCompany}, {{"RE3", ""}},
       {"Brak danych osoby KOWALENKO IWAN wymaganych w pliku:", "numer identyfikacyjny (NrId)",
        "Popraw dane informacji IFT-1R."},
       {}},
      {"a payer without his voivodeship", {kCompany, {{"WOJ", ""}}}, {},
       {"Brak danych płatnika wymaganych w pliku:", "województwo", "Popraw dane firmy ADMINISTRATOR/PODATNIK."},
       {}},
  };
  struct Edition {
    int year;
    const char* schema;
  } editions[] = {{2019, "2019/12/19/8976"}, {2021, "2021/01/15/10301"}};
  for (const Edition& e : editions)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(e.year) + " " + c.name);
      Fresh(e.year);
      for (const Fields& p : c.payer) SetTaxpayer(p);
      PersonH(c.person);
      Contracts(e.year);
      QueueGenerate(e.year, !c.refusal.empty());
      Key(kKeyEsc);
      Key(kKeyEsc);
      RunRegister();
      EXPECT_EQ(InShots("Dopisano 1 informacji IFT-1R."), 1) << AllShots();
      const std::vector<std::string> files = XmlFiles();
      if (!c.refusal.empty()) {
        for (const char* line : c.refusal) EXPECT_EQ(InShots(line), 1) << line << "\n" << AllShots();
        EXPECT_TRUE(files.empty()) << testing::PrintToString(files);
        EXPECT_EQ(EFilingRows(), 0u);
        continue;
      }
      ASSERT_EQ(files.size(), 1u) << AllShots();
      EXPECT_EQ(EFilingRows(), 1u);
      const std::string file = data + "/" + files[0];
      ExpectValidByEdition(file, e.schema);
      std::string xml;
      for (char ch : quiltest::ReadFile(file))
        if (ch != '\n' && ch != '\t') xml += ch;
      for (const char* part : c.parts) EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
    }
}

// The office of the non-residents' files in 2019 is any office of the full
// list; the edition of 2020 and 2021 leaves the specialised offices out, and
// its file for such an office is refused naming the office and the person.
TEST_F(Ift1rKinds, ASpecialisedOfficeIsRefusedWhereTheEditionLeavesItOut) {
  for (int year : {2019, 2021}) {
    SCOPED_TRACE(year);
    Fresh(year, "1471");
    PersonH();
    Contracts(year);
    QueueGenerate(year, year == 2021);
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(InShots("Dopisano 1 informacji IFT-1R."), 1) << AllShots();
    if (year == 2019) {
      ASSERT_EQ(XmlFiles().size(), 1u) << AllShots();
      const std::string file = data + "/" + XmlFiles()[0];
      EXPECT_EQ(quiltest::XmlFileErrors(file), "");
      EXPECT_NE(quiltest::ReadFile(file).find("<KodUrzedu>1471</KodUrzedu>"), std::string::npos);
      continue;
    }
    EXPECT_EQ(InShots("Urząd skarbowy 1471 (urząd wyspecjalizowany)"), 1) << AllShots();
    EXPECT_EQ(InShots("nie przyjmuje informacji IFT-1R dla KOWALENKO IWAN."), 1) << AllShots();
    EXPECT_TRUE(XmlFiles().empty());
    EXPECT_EQ(EFilingRows(), 0u);
  }
}


// " Dopisz " for a person with an information is a correction: its ORD-ZU
// attachment is the edition the form's schema imports.
TEST_F(Ift1rKinds, ACorrectionOfEachEditionCarriesItsOrdZu) {
  struct Edition {
    int year;
    const char* schema;
  } editions[] = {{2019, "2019/12/19/8976"}, {2021, "2021/01/15/10301"}};
  for (const Edition& e : editions) {
    SCOPED_TRACE(e.year);
    Fresh(e.year);
    PersonH();
    Contracts(e.year);
    QueueGenerate(e.year, false);
    Key('d');        // " Dopisz ": the same person
    Key(kKeyEnter);
    if (e.year == 2019) Key(kKeyEnter);  // the rate left out again
    Key(kKeyF2);     // the form as filled
    uitest::Type("Błędna kwota dochodu");
    Key(kKeyF2);     // the ORD-ZU reasons
    Key(kKeyEsc);    // the printout's options
    Key(kKeyEsc);    // those of the ORD-ZU sheet
    Key('t');        // "Czy eksportować do pliku XML ?"
    Key(kKeyEnter);  // the file name
    Key(kKeyEnter);  // "Eksport zakończony."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    const std::string file = data + "/IFT-1 " + std::to_string(e.year) + "(1) KOWALENKO IWAN.xml";
    ASSERT_TRUE(std::filesystem::exists(file)) << AllShots();
    ExpectValidByEdition(file, e.schema);
    const std::string xml = quiltest::ReadFile(file);
    EXPECT_NE(xml.find("<CelZlozenia poz=\"P_7\">2</CelZlozenia>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("Zalacznik_ORD-ZU"), std::string::npos) << xml;
  }
}

}  // namespace
