// The IFT-1R register on the headless console: Generuj over a person paid
// under contracts with foreign persons, the D.10 lines by rate, the rows
// python3-dbfread reads back, and the persons left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/text/cp_literal.h"
#include "tests/modules/records/declarations/ift1r/ift1r_fixture.h"

namespace QUIL_FILE_SCOPE {

using ift1rtest::Ift1rRegister;
using pit11test::Fields;
using uitest::Key;
using uitest::Snap;

// The keys hold two rounds of Generuj: the first adds the person and reports 1, the second finds
// the information already there and reports 0, so exactly one row may exist at the end.
TEST_F(Ift1rRegister, GenerujFillsTheInformationOnceFromTheContractsByRate) {
  Year(2021);
  Office();
  PersonH();
  Contracts(2021);
  GenerateKeys(2);
  RunRegister();
  EXPECT_EQ(InShots("Dopisano 1 informacji IFT-1R."), 1) << AllShots();
  EXPECT_EQ(InShots("Dopisano 0 informacji IFT-1R."), 1) << AllShots();
  // The count is asserted first because the checks below index row 0. Each rate has its own trio
  // of base, rate and tax: 1500.0 at 20 gives 300.0 and 2000.0 at 10 gives 200.0. The row keeps
  // the office as 1471, while the file further down carries its XML code 1449.
  ASSERT_EQ(Informations("L02,A01,DA1,DA2,A02,E04,G02,O05,K10,O06,O08,K11,O09,L01,H02,RWS").size(), 1u);
  EXPECT_EQ(Informations("L02,A01,DA1,DA2,A02,E04,G02,O05,K10,O06,O08,K11,O09,L01,H02,RWS")[0],
            "2021|1|2021-01-01|2021-12-31|3|AB123456|UKRAINA|1500.0|20|300.0|2000.0|10|200.0|1471|"
            "US DLA NIEREZYDENTOW|1");
  // AsRead turns the Polish letters into the form in which the reader returns code-page bytes, so
  // a plain UTF-8 literal would not match here.
  EXPECT_EQ(Informations("F02,F03,G01")[0], AsRead("LWÓW|LWÓW|UKRAINA"));
  // The information is filed at once.
  const std::string file = data + "/IFT-1 2021(0) KOWALENKO IWAN.xml";
  ASSERT_TRUE(std::filesystem::exists(file)) << AllShots();
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + file + "'"), 0);
  const std::string xml = quiltest::ReadFile(file);
  // Each fragment is searched for on its own, so neither order nor nesting is checked here. P_D71
  // to P_D73 occur with two sets of values, one for each rate.
  for (const char* part :
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2021/01/15/10301/\" "
        "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/07/06/eD/DefinicjeTypy/\">",
        "<KodFormularza kodSystemowy=\"IFT-1R (16)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" "
        "wersjaSchemy=\"1-0E\">IFT-1/IFT-1R</KodFormularza>",
        "<WariantFormularza>16</WariantFormularza>", "<CelZlozenia poz=\"P_7\">1</CelZlozenia>",
        "<OkresOd poz=\"P_4\">2021-01-01</OkresOd>", "<OkresDo poz=\"P_5\">2021-12-31</OkresDo>",
        "<KodUrzedu>1449</KodUrzedu>", "<Podmiot1 rola=\"Płatnik/Podmiot Wypłacający\">",
        "<Podmiot2 rola=\"Odbiorca Należności\">", "<OsobaFizZagr>", "<MiejsceUrodzenia>LWÓW</MiejsceUrodzenia>",
        "<NrId poz=\"P_25\">AB123456</NrId>", "<RodzajNrId poz=\"P_26\">3</RodzajNrId>",
        "<etd:Wojewodztwo>MAZOWIECKIE</etd:Wojewodztwo>", "<etd:Ulica>PROSTA</etd:Ulica>", "<P_D>",
        "<P_D70>0.00</P_D70>", "<P_D71>1500.00</P_D71>", "<P_D72>20</P_D72>",
        "<P_D73>300.00</P_D73>", "<P_D71>2000.00</P_D71>", "<P_D72>10</P_D72>", "<P_D73>200.00</P_D73>",
        "<P_75>", "<Pouczenie>1</Pouczenie>"})
    EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  // ORD-ZU belongs to a correction, so a first filing must not carry it.
  for (const char* absent : {"<P_70>", "<P_34>", "ORD-ZU"}) EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
  // A single register row also shows that the second Generuj filed nothing again.
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK"), (std::vector<std::string>{"25|2021"}));
  EXPECT_EQ(Informations("N49")[0], "1");
}

// The edition of 2019 has no line for the 10 % rate: the contract of 2000.00 is left out with a
// warning, and the second trio stays at zero although the contract exists.
TEST_F(Ift1rRegister, InTheYear2019OnlyTheFirstRateHasALine) {
  Year(2019);
  Office();
  PersonH();
  Contracts(2019);
  Key('i');
  Key('g');
  // The snapshot has to come before the Enter that closes the warning, or the text would not be
  // there to count.
  Snap();          // the rate left out
  Key(kKeyEnter);
  Key(kKeyEnter);  // "Dopisano ..."
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("umowy o stawce 10% nie zostały ujęte w informacji!"), 1) << AllShots();
  EXPECT_EQ(Informations("O05,K10,O06,O08,K11,O09")[0], "1500.0|20|300.0|0.0|0|0.0");
}

// Each case spoils one field of an otherwise complete person: an empty MIE makes the data
// incomplete, and a KOU of 0 means no tax office. Either way the reason is shown and no row is
// stored.
TEST_F(Ift1rRegister, APersonLeftOutTellsWhy) {
  struct Case {
    Fields change;
    const char* shown;
  } cases[] = {{{{"MIE", ""}}, "IWAN KOWALENKO - dane są niekompletne!"},
               {{{"KOU", "0"}}, "Brak urzędu skarbowego dla KOWALENKO IWAN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Both cases share one test body, so the person and contracts of the previous case must go
    // before the next are written.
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
    // The screens are dropped so that the counts of the next case start from nothing.
    uitest::Snapshots().clear();
  }
}

// " Drukuj " → " Informację " prints the year's two pages with the boxes by
// number and keeps them as the row's printout, which " Archiwum " shows again.
TEST_F(Ift1rRegister, ThePrintoutOfTheYearsFormAndItsArchive) {
  // Output goes to the spool from the start, as Printed() reads it back after the run.
  PrintIntoSpool();
  Year(2021);
  Office();
  PersonH();
  Contracts(2021);
  Key('i');
  Key('g');
  Key(kKeyEnter);    // "Dopisano ..."
  Key('r');
  Key('i');
  Key(kKeyF2);       // the options
  Snap(300);         // the preview
  Key(kKeyF2, 100);  // prints
  Key(kKeyEnter, 300);
  uitest::Snapshots().clear();
  // The archive is opened only after printing, since it is the printing that gives the row a
  // stored printout to show.
  Key('r');
  Key('a');
  Snap(300);         // the stored printout
  Key(kKeyEsc);
  Key(kKeyEsc);      // "Czy zapisać do archiwum ?": no
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  // Both pages must be there, with dates as day-month-year where the file has year-month-day, and
  // the kind of document in words rather than as a code.
  const std::string out = Printed();
  for (const char* part : {"QuillanerWIN   IFT-1R (16)   1/2", "QuillanerWIN   IFT-1R (16)   2/2", "KOWALENKO",
                           "AB123456", "paszport", "UKRAINA", "1500.00", "300.00", "2000.00", "01-01-2021",
                           "US DLA NIEREZYDENTOW", "[X] złożenie informacji"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
  EXPECT_GT(InShots("KOWALENKO"), 0) << AllShots();
}

}  // namespace
