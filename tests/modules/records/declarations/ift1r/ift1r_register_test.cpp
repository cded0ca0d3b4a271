// The IFT-1R register on the headless console: Generuj over a person paid
// under contracts with foreign persons, the D.10 lines by rate, the rows
// python3-dbfread reads back, and the persons left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/cp_literal.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace {

using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

class Ift1rRegister : public pit11test::Pit11Test {
 protected:
  void Office() {
    ASSERT_EQ(OpenTaxOfficesTable(0), 0);
    ASSERT_EQ(d4append_start(TaxOfficesBinding.table, 0), 0);
    d4blank(TaxOfficesBinding.table);
    f4assign_long(BoundField(&TaxOfficesBinding, "KOD"), 1471);
    f4assign(BoundField(&TaxOfficesBinding, "NAZ"), "US DLA NIEREZYDENTOW");
    f4assign(BoundField(&TaxOfficesBinding, "XML"), "1471");
    ASSERT_EQ(d4append(TaxOfficesBinding.table), 0);
    d4close(TaxOfficesBinding.table);
    TaxOfficesBinding.table = nullptr;
  }
  // H of the examples, with `changes` over his card.
  void PersonH(const Fields& changes = {}) {
    Fields h = {{"NAZ", "KOWALENKO"}, {"IM1", "IWAN"}, {"TID", "3"}, {"RE3", "AB123456"}, {"RE1", "*UKRAINA"},
                {"DAU", "19900303"}, {"MIE", "LWÓW"},   {"KOU", "1471"}, {"ROD", "P"}, {"STA", "A"},
                {"ZKR", "UKRAINA"}, {"ZMI", "LWÓW"},   {"ZUL", "SZEWCZENKI"}, {"ZND", "5"}, {"ZKO", "79000"}};
    for (const auto& [name, value] : changes)
      for (auto& f : h)
        if (std::string(f.first) == name) f.second = value;
    AddPersons({h});
  }
  static Fields Contract(const char* rate, const char* revenue, const char* tax, const char* billed = "20210310") {
    return {{"KOD", "1"}, {"TYP", "5"}, {"DAR", billed}, {"POS", rate}, {"POP", revenue}, {"POD", tax}};
  }
  void Contracts(int year) {
    const std::string y = std::to_string(year);
    AddContracts(year, {Contract("20", "1000", "200", (y + "0310").c_str()),
                        Contract("20", "500", "100", (y + "0410").c_str()),
                        Contract("10", "2000", "200", (y + "0510").c_str()),
                        Contract("19", "800", "0", (y + "0610").c_str())});
  }
  // The persons, contracts and informations gone (between the cases of a table).
  void ClearDataFolder() {
    for (TableBinding* b : {&EmployeesBinding, &ContractsBinding, &AnnualReturnsBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
    for (const auto& e : std::filesystem::directory_iterator(data)) {
      const std::string name = e.path().filename().string();
      for (const char* stem : {"Q5PRAC", "Q5UMOW", "Q5PDRR"})
        if (name.rfind(stem, 0) == 0) std::filesystem::remove(e.path());
    }
  }
  std::vector<std::string> Informations(const std::string& fields) {
    std::vector<std::string> kept;
    for (const std::string& r : Returns("TYP," + fields))
      if (r.rfind("a|", 0) == 0) kept.push_back(r.substr(2));
    return kept;
  }
  static void GenerateKeys(int times) {
    Key('i');  // " IFT-1R "
    for (int i = 0; i < times; ++i) {
      Key('g');
      Snap();
      Key(kKeyEnter);  // "Dopisano ..."
    }
    Key(kKeyEsc);
    Key(kKeyEsc);
  }
};

TEST_F(Ift1rRegister, GenerujFillsTheInformationOnceFromTheContractsByRate) {
  Year(2021);
  Office();
  PersonH();
  Contracts(2021);
  GenerateKeys(2);
  RunRegister();
  EXPECT_EQ(InShots("Dopisano 1 informacji IFT-1R."), 1) << AllShots();
  EXPECT_EQ(InShots("Dopisano 0 informacji IFT-1R."), 1) << AllShots();
  ASSERT_EQ(Informations("L02,A01,DA1,DA2,A02,E04,G02,O05,K10,O06,O08,K11,O09,L01,H02,RWS").size(), 1u);
  EXPECT_EQ(Informations("L02,A01,DA1,DA2,A02,E04,G02,O05,K10,O06,O08,K11,O09,L01,H02,RWS")[0],
            "2021|1|2021-01-01|2021-12-31|3|AB123456|UKRAINA|1500.0|20|300.0|2000.0|10|200.0|1471|"
            "US DLA NIEREZYDENTOW|1");
  EXPECT_EQ(Informations("F02,F03,G01")[0], AsRead("LWÓW|LWÓW|UKRAINA"));
  // The information is filed at once.
  const std::string file = data + "/IFT-1 2021(0) KOWALENKO IWAN.xml";
  ASSERT_TRUE(std::filesystem::exists(file)) << AllShots();
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + file + "'"), 0);
  const std::string xml = quiltest::ReadFile(file);
  for (const char* part :
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2021/01/15/10301/\" "
        "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/07/06/eD/DefinicjeTypy/\">",
        "<KodFormularza kodSystemowy=\"IFT-1R (16)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" "
        "wersjaSchemy=\"1-0E\">IFT-1/IFT-1R</KodFormularza>",
        "<WariantFormularza>16</WariantFormularza>", "<CelZlozenia poz=\"P_7\">1</CelZlozenia>",
        "<OkresOd poz=\"P_4\">2021-01-01</OkresOd>", "<OkresDo poz=\"P_5\">2021-12-31</OkresDo>",
        "<KodUrzedu>1471</KodUrzedu>", "<Podmiot1 rola=\"Płatnik/Podmiot Wypłacający\">",
        "<Podmiot2 rola=\"Odbiorca Należności\">", "<OsobaFizZagr>", "<etd:MiejsceUrodzenia>LWÓW</etd:MiejsceUrodzenia>",
        "<etd:NrId poz=\"P_25\">AB123456</etd:NrId>", "<etd:RodzajNrId poz=\"P_26\">3</etd:RodzajNrId>",
        "<P_D typ=\"G\">", "<P_D70>0.00</P_D70>", "<P_D71>1500.00</P_D71>", "<P_D72>20</P_D72>",
        "<P_D73>300.00</P_D73>", "<P_D71>2000.00</P_D71>", "<P_D72>10</P_D72>", "<P_D73>200.00</P_D73>",
        "<P_75>", "<Pouczenie>1</Pouczenie>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  for (const char* absent : {"<P_70>", "<P_34>", "ORD-ZU"}) EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK"), (std::vector<std::string>{"25|2021"}));
  EXPECT_EQ(Informations("N49")[0], "1");
}

TEST_F(Ift1rRegister, InTheYear2019OnlyTheFirstRateHasALine) {
  Year(2019);
  Office();
  PersonH();
  Contracts(2019);
  Key('i');
  Key('g');
  Snap();          // the rate left out
  Key(kKeyEnter);
  Key(kKeyEnter);  // "Dopisano ..."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("umowy o stawce 10% nie zostały ujęte w informacji!"), 1) << AllShots();
  EXPECT_EQ(Informations("O05,K10,O06,O08,K11,O09")[0], "1500.0|20|300.0|0.0|0|0.0");
}

TEST_F(Ift1rRegister, APersonLeftOutTellsWhy) {
  struct Case {
    Fields change;
    const char* shown;
  } cases[] = {{{{"MIE", ""}}, "IWAN KOWALENKO - dane są niekompletne!"},
               {{{"KOU", "0"}}, "Brak urzędu skarbowego dla KOWALENKO IWAN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ClearDataFolder();
    Year(2021);
    Office();
    PersonH(c.change);
    Contracts(2021);
    Key('i');
    Key('g');
    Snap();
    Key(kKeyEnter);  // the reason
    Key(kKeyEnter);  // "Dopisano 0 ..."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(InShots(c.shown), 1) << AllShots();
    EXPECT_TRUE(Informations("RWS").empty());
    uitest::Snapshots().clear();
  }
}

}  // namespace
