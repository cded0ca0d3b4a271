// The PIT-11 files of the editions whose schemas are stored, (24) of 2018,
// (25) of 2019 and (29) of 2024, for a payer of each kind (a company, a
// natural person) and a person of each kind (named by PESEL, by NIP, a
// foreign person with and without an identification number, one whose
// number lacks the country that issued it): Generuj on the headless
// console, which files each information it adds at once; each file judged
// by its edition's schema, or the export refused with the
// message naming the person and what is missing, with no file and no
// register row.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/modules/records/declarations/pit11/pit11_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/xml_schemas.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

const Fields kCompany = {{"NIP", "1234563218"}, {"NA1", "PIEKARNIA"}, {"NA2", "SP. Z O.O."}, {"FIZF", "N"}};
const Fields kNaturalPerson = {{"NIP", "1234563218"}, {"FIZF", "T"},       {"IM1F", "Jan"},
                               {"NAZF", "Nowak"},     {"DATF", "19700101"}};

struct PersonKind {
  const char* name;  // "Surname First", as the messages name the person
  bool withoutNipAndPesel;
  bool foreignNumber;  // AB123456
  Fields card;
  // The refusal of every edition that takes the NIP of nines (null: none).
  const char* refusal = nullptr;
};
const PersonKind kPersons[] = {
    {"Kowalski Jan", false, false, {{"NAZ", "Kowalski"}, {"IM1", "Jan"}, {"DAU", "19800510"}, {"PES", "80051012346"}, {"TID", "P"}}},
    {"Nowak Anna", false, false, {{"NAZ", "Nowak"}, {"IM1", "Anna"}, {"DAU", "19850315"}, {"TID", "N"}, {"NIP", "5260250274"}}},
    {"Kowalenko Iwan", true, true,
     {{"NAZ", "Kowalenko"}, {"IM1", "Iwan"}, {"DAU", "19900303"}, {"TID", "3"}, {"RE3", "AB123456"},
      {"RE1", "*UKRAINA"}}},
    {"Smith John", true, false, {{"NAZ", "Smith"}, {"IM1", "John"}, {"DAU", "19750101"}, {"TID", " "}}},
    {"Petrenko Olga", true, false,
     {{"NAZ", "Petrenko"}, {"IM1", "Olga"}, {"DAU", "19920202"}, {"TID", "1"}, {"RE3", "UA998877"}},
     "Brak kraju wydania numeru identyfikacyjnego dla Petrenko Olga"},
};
const Fields kSalary = {{"BRP", "6000.00"}, {"KEU", "585.60"}, {"KRU", "90.00"}, {"KCU", "147.00"},
                        {"KUZ", "250.00"},  {"POD", "450"},    {"ODZ", "450"},   {"DOP", "4927.40"}};

class Pit11Kinds : public pit11test::Pit11Test {
 protected:
  std::set<std::string> XmlFiles() {
    std::set<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(data))
      if (e.path().extension() == ".xml") found.insert(e.path().filename().string());
    return found;
  }
  // " Generuj " over the persons of the year, a refusal taken when one is
  // awaited: the files it wrote.
  std::vector<std::string> GenerateOne(bool refused) {
    const std::set<std::string> before = XmlFiles();
    uitest::Snapshots().clear();
    Key('1');        // " PIT-11 "
    Key('g');        // " Generuj "
    if (refused) {
      Snap();
      Key(kKeyEnter);  // the refusal
    }
    Snap();
    Key(kKeyEnter);  // "Dopisano 1 informacji PIT-11."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(InShots("Dopisano 1 informacji PIT-11."), 1) << AllShots();
    std::vector<std::string> made;
    for (const std::string& f : XmlFiles())
      if (!before.count(f)) made.push_back(f);
    return made;
  }
};

TEST_F(Pit11Kinds, EachPayerAndPersonKindGetsAValidFileOrARefusalNamingWhatIsMissing) {
  struct Edition {
    int year;
    const char* schema;   // the wzor of the edition's schema
    bool takesNoNumber;   // the NIP of nines of a person without NIP and PESEL
  } editions[] = {{2018, "2018/12/06/6319", true},
                  {2019, "2020/07/10/9720", true},
                  {2024, "2024/10/15/13535", false}};
  AddOfficeAndPayer("1435");
  long record = 0;
  for (const Edition& e : editions)
    for (const Fields* payer : {&kCompany, &kNaturalPerson})
      for (const PersonKind& p : kPersons) {
        SCOPED_TRACE(std::to_string(e.year) + (payer == &kCompany ? " company, " : " natural person, ") + p.name);
        Year(e.year);
        SetTaxpayer(*payer);
        Fields card = Person(p.card, "1471");
        AddPersons({card});
        AddSalaries(e.year, MonthlyRows(++record, e.year, 1, kSalary));
        // A person without NIP and PESEL where the schema wants one, a foreign
        // number without its country: no file.
        const char* refusal = !e.takesNoNumber && p.withoutNipAndPesel ? "Brak numeru PESEL i NIP dla " : p.refusal;
        const bool refused = refusal != nullptr;
        const std::vector<std::string> made = GenerateOne(refused);
        if (refused) {
          const std::string shown = refusal == p.refusal ? std::string(refusal) : refusal + std::string(p.name);
          EXPECT_EQ(InShots(shown.c_str()), 1) << AllShots();
          EXPECT_TRUE(made.empty()) << testing::PrintToString(made);
          EXPECT_EQ(EFilingRows(), 0u);
          continue;
        }
        ASSERT_EQ(made.size(), 1u) << AllShots();
        EXPECT_EQ(EFilingRows(), 1u);
        const std::string file = data + "/" + made[0];
        ExpectValidByEdition(file, e.schema);
        const std::string xml = quiltest::ReadFile(file);
        EXPECT_NE(xml.find(payer == &kCompany ? "OsobaNiefizyczna>" : "OsobaFizyczna>"), std::string::npos) << xml;
        if (p.foreignNumber) EXPECT_NE(xml.find(">AB123456</NrId>"), std::string::npos) << xml;
        // The same person paid under the other payer files afresh.
        std::filesystem::remove(file);
        ClearEFilingRegister();
      }
}


// A correction of the information of 2018 and of 2019 carries its ORD-ZU
// attachment in the place and edition its form's schema takes.
TEST_F(Pit11Kinds, ACorrectionOfEachEditionCarriesItsOrdZu) {
  struct Edition {
    int year;
    const char* schema;
  } editions[] = {{2018, "2018/12/06/6319"}, {2019, "2020/07/10/9720"}};
  AddOfficeAndPayer("1435");
  long record = 0;
  for (const Edition& e : editions) {
    SCOPED_TRACE(e.year);
    Year(e.year);
    SetTaxpayer(kCompany);
    AddPersons({Person(kPersons[0].card, "1471")});
    AddSalaries(e.year, MonthlyRows(++record, e.year, 1, kSalary));
    uitest::Snapshots().clear();
    Key('1');
    Key('g');        // " Generuj ": the information filed
    Key(kKeyEnter);  // "Dopisano 1 informacji PIT-11."
    Key('d');        // " Dopisz " for the same person: a correction
    for (long i = 1; i < record; ++i) Key(kKeyDown);
    Key(kKeyEnter);
    Key(kKeyF2);     // the form as filled
    uitest::Type("Błędny przychód");
    Key(kKeyF2);     // the ORD-ZU reasons
    Key(kKeyEsc);    // the printout's options
    Key(kKeyEsc);    // those of the ORD-ZU sheet
    Key('t');        // "Czy eksportować do pliku XML ?"
    Key(kKeyEnter);  // the file name
    Key(kKeyEnter);  // the end of the export
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    const std::string file = data + "/PIT-11 " + std::to_string(e.year) + "(1) Kowalski Jan 80051012346.xml";
    ASSERT_TRUE(std::filesystem::exists(file)) << AllShots();
    ExpectValidByEdition(file, e.schema);
    const std::string xml = quiltest::ReadFile(file);
    EXPECT_NE(xml.find("Zalacznik_ORD-ZU"), std::string::npos) << xml;
    EXPECT_NE(xml.find(">2</CelZlozenia>"), std::string::npos) << xml;
  }
}


// The office list of 2018 holds the specialised offices; that of 2019
// leaves them out, and its file for such an office is refused naming the
// office and the person.
TEST_F(Pit11Kinds, ASpecialisedOfficeIsRefusedWhereTheEditionLeavesItOut) {
  AddOfficeAndPayer("1471");
  long record = 0;
  for (int year : {2018, 2019}) {
    SCOPED_TRACE(year);
    Year(year);
    AddPersons({Person(kPersons[0].card, "1471")});
    AddSalaries(year, MonthlyRows(++record, year, 1, kSalary));
    const std::vector<std::string> made = GenerateOne(year == 2019);
    if (year == 2018) {
      ASSERT_EQ(made.size(), 1u) << AllShots();
      ExpectValidByEdition(data + "/" + made[0], "2018/12/06/6319");
      continue;
    }
    EXPECT_EQ(InShots("Urząd skarbowy 1471 (urząd wyspecjalizowany)"), 1) << AllShots();
    EXPECT_EQ(InShots("nie przyjmuje informacji PIT-11 dla Kowalski Jan."), 1) << AllShots();
    EXPECT_TRUE(made.empty()) << testing::PrintToString(made);
    EXPECT_EQ(EFilingRows(), 1u);  // the file of 2018 only
  }
}

}  // namespace
