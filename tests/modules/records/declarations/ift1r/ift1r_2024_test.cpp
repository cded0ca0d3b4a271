// The IFT-1R of the working years from 2024 on the headless console: the
// sections N and O filled from the contracts above and up to 200, a third
// rate left out, the form's rates and taxes, the IFT-1R (17) file and the
// seven-page printout.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/print/printer.h"
#include "env/text/cp_literal.h"
#include "tests/modules/records/declarations/ift1r/ift1r_fixture.h"

namespace QUIL_FILE_SCOPE {

using ift1rtest::Ift1r2024;
using pit11test::Fields;
using uitest::Key;
using uitest::Snap;
using uitest::Type;

TEST_F(Ift1r2024, GenerujFillsSectionsNAndOAndFilesTheInformation) {
  Year(2024);
  Office();
  PersonMuller();
  MullersContracts();
  GenerateKeys(2);
  RunRegister();
  EXPECT_EQ(InShots("Dopisano 1 informacji IFT-1R."), 1) << AllShots();
  EXPECT_EQ(InShots("Dopisano 0 informacji IFT-1R."), 1) << AllShots();
  const auto rows = Informations(
      "L02,DA1,DA2,A01,A02,M05,O45,O46,O47,M06,O49,O50,O51,M07,O54,O55,O04,O05,O06,O08,O09,E04,N49");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0],
            "2024|2024-01-01|2024-12-31|1|1|20.0|400.0|5000.0|1000.0|10.0|0.0|3000.0|300.0|20.0|150.0|30.0|400.0|"
            "8000.0|1300.0|150.0|30.0|DE123456789|None");
  // Named as made: the automatic name in the characters of any file system.
  const std::string file = File("IFT-1 2024(0) Muller Hans.xml");
  ASSERT_TRUE(std::filesystem::exists(file)) << XmlFiles() << AllShots();
  EXPECT_EQ(quiltest::Run("xmllint --noout '" + file + "'"), 0);
  // The document without its layout: the elements in their order.
  std::string xml;
  for (char c : quiltest::ReadFile(file))
    if (c != '\n' && c != '\t') xml += c;
  const std::string n1 = "<P_N typ=\"G\"><P_N1>20.00</P_N1><P_N2>400.00</P_N2><P_N3>5000.00</P_N3>"
                         "<P_N4>1000.00</P_N4><P_N5>0.00</P_N5></P_N>";
  const std::string n2 = "<P_N typ=\"G\"><P_N1>10.00</P_N1><P_N2>0.00</P_N2><P_N3>3000.00</P_N3>"
                         "<P_N4>300.00</P_N4><P_N5>0.00</P_N5></P_N>";
  for (const std::string part :
       {std::string("<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2024/12/05/13610/\" "
                    "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/\">"),
        std::string("<KodFormularza kodSystemowy=\"IFT-1R (17)\" kodPodatku=\"PIT\" rodzajZobowiazania=\"Z\" "
                    "wersjaSchemy=\"1-0E\">IFT-1/IFT-1R</KodFormularza>"),
        std::string("<WariantFormularza>17</WariantFormularza>"), std::string("<CelZlozenia poz=\"P_7\">1</CelZlozenia>"),
        std::string("<OkresOd poz=\"P_4\">2024-01-01</OkresOd>"), std::string("<OkresDo poz=\"P_5\">2024-12-31</OkresDo>"),
        std::string("<Podmiot2 rola=\"Odbiorca Należności\">"), std::string("<OsobaFizZagr>"),
        std::string("<etd:NrId poz=\"P_26\">DE123456789</etd:NrId>"),
        std::string("<etd:RodzajNrId poz=\"P_27\">1</etd:RodzajNrId>"), std::string("<P_10>2</P_10>"),
        std::string("<P_10>2</P_10><P_62>400.00</P_62><P_63>8000.00</P_63><P_64>1300.00</P_64><P_65>0.00</P_65>"),
        n1, n2,
        std::string("<P_66>0.00</P_66><P_67>150.00</P_67><P_68>30.00</P_68><P_O typ=\"G\"><P_O1>20.00</P_O1>"),
        std::string("<P_O1>20.00</P_O1>"), std::string("<P_74>"), std::string("<Pouczenie>1</Pouczenie>")})
    EXPECT_NE(xml.find(part), std::string::npos) << part << "\n" << xml;
  // No other section, no second line of section O, no line D of the earlier forms.
  for (const char* absent : {"<P_35>", "<P_E", "<P_M", "<P_69>", "<P_P", "<P_D", "ORD-ZU"})
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
  EXPECT_EQ(xml.find("<P_O typ"), xml.rfind("<P_O typ"));
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK"), (std::vector<std::string>{"25|2024"}));
}

// Payments of 200.00 and of 200.01 land in sections O and N; a third rate
// above 200 is left out of the lines and told.
TEST_F(Ift1r2024, TheContractsByAmountClassAndRate) {
  struct Case {
    std::vector<Fields> contracts;
    const char* expected;  // M05,O46,O47,M06,O50,O51,M07,O54,O55
    const char* told;
  } cases[] = {
      {{Paid("1", "200", "20", "40"), Paid("1", "200.01", "20", "40")},
       "20.0|200.01|40.0|0.0|0.0|0.0|20.0|200.0|40.0", nullptr},
      {{Paid("1", "1000", "20", "200"), Paid("1", "1000", "10", "100"), Paid("1", "1000", "5", "50")},
       "20.0|1000.0|200.0|10.0|1000.0|100.0|0.0|0.0|0.0", "Hans Müller - więcej niż dwie stawki podatku w umowach!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ClearDataFolder();
    Year(2024);
    Office();
    PersonMuller();
    AddContracts(2024, c.contracts);
    Key('i');
    Key('g');
    Snap();
    if (c.told) Key(kKeyEnter);  // the warning
    Key(kKeyEnter);              // "Dopisano ..."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    ASSERT_EQ(Informations("M05,O46,O47,M06,O50,O51,M07,O54,O55").size(), 1u) << AllShots();
    EXPECT_EQ(Informations("M05,O46,O47,M06,O50,O51,M07,O54,O55")[0], c.expected);
    if (c.told) {
      EXPECT_EQ(InShots(c.told), 1) << AllShots();
      EXPECT_EQ(InShots("Uzupełnij informację ręcznie."), 1);
    }
    uitest::Snapshots().clear();
  }
}

// " Dopisz ": a tax from its taxable amount by the section's decimals, a
// rate refused above 100 and below 0, a changed rate leaving its tax.
TEST_F(Ift1r2024, TheFormComputesTheTaxOfALineFromItsTaxableAmount) {
  Year(2024);
  Office();
  PersonMuller();
  MullersContracts();
  Key('i');
  Key('d');
  Key(kKeyEnter);   // Müller
  Snap();
  Key(kKeyPgDn);    // section E, line 1: the rate
  Type("19");
  Key(kKeyEnter);
  Key(kKeyEnter);   // exempt
  Type("1234");
  Key(kKeyEnter);   // taxable: the tax follows
  for (int i = 0; i < 13; ++i) Key(kKeyEnter);  // to section G's first rate
  Type("19");
  Key(kKeyEnter);
  Key(kKeyEnter);
  Type("1234,56");
  Key(kKeyEnter);
  Snap();
  Key(kKeyPgDn);    // section K, line 1
  for (int i = 0; i < 24; ++i) Key(kKeyEnter);  // to section N's first rate
  Type("101");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);   // the refusal
  Type("-1");
  Key(kKeyEnter);
  Snap();
  Key(kKeyEnter);   // the refusal
  Type("100");
  Key(kKeyEnter);   // accepted; the tax of the line stays
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);     // the print options
  Key(kKeyEsc);     // no XML file
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_GT(InShots("Za duża stawka !"), 0) << AllShots();
  EXPECT_GT(InShots("Stawka nie może być ujemna!"), 0) << AllShots();
  const auto rows = Informations("K01,N27,N28,K05,O16,O17,M05,O46,O47,O04,O05,O06,N01,N02,N03,O01,O02,O03");
  ASSERT_EQ(rows.size(), 1u) << AllShots();
  EXPECT_EQ(rows[0],
            "19|1234|234|19|1234.56|234.57|100.0|5000.0|1000.0|400.0|8000.0|1300.0|0|1234|234|0.0|1234.56|234.57")
      << AllShots();
  EXPECT_FALSE(std::filesystem::exists(File("IFT-1 2024(0) Müller Hans.xml")));
}

// A recipient without an office, or with an incomplete card, gets no form.
TEST_F(Ift1r2024, DopiszRefusesAnIncompleteRecipient) {
  struct Case {
    Fields change;
    const char* shown;
  } cases[] = {{{{"MIE", ""}}, "Hans Müller - dane są niekompletne!"},
               {{{"KOU", "0"}}, "Brak urzędu skarbowego dla Müller Hans"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ClearDataFolder();
    Year(2024);
    Office();
    PersonMuller(c.change);
    MullersContracts();
    Key('i');
    Key('d');
    Key(kKeyEnter);  // Müller
    Snap();
    Key(kKeyEnter);  // the reason: back in the list, which stays open
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    EXPECT_EQ(InShots(c.shown), 1) << AllShots();
    EXPECT_EQ(InShots("stawka"), 0);
    EXPECT_TRUE(Informations("RWS").empty());
    uitest::Snapshots().clear();
  }
}

// Two recipients of one payer: each his own file "(0)" and register row.
TEST_F(Ift1r2024, EachRecipientIsNumberedApart) {
  Year(2024);
  Office();
  PersonMuller();
  PersonMuller({}, "Schmidt", "DE987654321");
  MullersContracts("1");
  MullersContracts("2");
  GenerateKeys(1);
  RunRegister();
  EXPECT_TRUE(std::filesystem::exists(File("IFT-1 2024(0) Muller Hans.xml"))) << XmlFiles() << AllShots();
  EXPECT_TRUE(std::filesystem::exists(File("IFT-1 2024(0) Schmidt Hans.xml"))) << XmlFiles();
  EXPECT_EQ(DbfRows(Common("Q5DEKL.DBF"), "KDE,ROK"), (std::vector<std::string>{"25|2024", "25|2024"}));
}

// " Drukuj " → " Informację ": the seven pages with the boxes by number,
// the TIN's kind left blank, stored as the row's printout.
TEST_F(Ift1r2024, ThePrintoutOfTheSevenPages) {
  PrintIntoSpool();
  Year(2024);
  Office();
  PersonMuller();
  MullersContracts();
  Key('i');
  Key('g');
  Key(kKeyEnter);   // "Dopisano ..."
  Key('r');
  Key('i');
  Snap();           // the options
  Key(kKeyF2);
  Snap(300);        // the preview
  Key(kKeyF2, 100); // prints
  Snap(300);
  Key(kKeyEnter, 300);
  Key(kKeyEsc);
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  const std::string out = Printed();
  for (const char* part : {"QuillanerWIN   IFT-1R (17)   1/7", "QuillanerWIN   IFT-1R (17)   7/7", "DE123456789",
                           "01-01-2024", "31-12-2024", "8000.00", "1300.00", "5000.00", "US DLA NIEREZYDENTOW"})
    EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
  EXPECT_EQ(out.find("numer identyfikacyjny TIN"), std::string::npos);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

using ift1rtest::Ift1r2024;
using uitest::Key;
using uitest::Snap;

// A file is registered only when it is whole and carries its office: an
// office without its XML code, or a file that cannot be made, leaves no
// file and no row of the e-filing register.
TEST_F(Ift1r2024, AFileWithoutItsOfficeOrCutShortIsNotRegistered) {
  struct Case {
    bool officeCode;
    const char* shown;
  } cases[] = {{false, "Nie znaleziono kodu urzędu skarbowego."}, {true, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.officeCode);
    ClearDataFolder();
    std::filesystem::remove(Common("Q5DEKL.DBF"));
    Year(2024);
    Office();
    if (!c.officeCode) {
      ASSERT_EQ(OpenTaxOfficesTable(0), 0);
      ASSERT_EQ(d4go(TaxOfficesBinding.table, d4reccount(TaxOfficesBinding.table)), 0);
      f4assign(BoundField(&TaxOfficesBinding, "XML"), "");
      ASSERT_EQ(d4write(TaxOfficesBinding.table, d4recno(TaxOfficesBinding.table)), 0);
      d4close(TaxOfficesBinding.table);
      TaxOfficesBinding.table = nullptr;
    }
    const std::string taken = File("IFT-1 2024(0) Muller Hans.xml.tmp");
    if (c.officeCode) std::filesystem::create_directory(taken);
    PersonMuller();
    MullersContracts();
    Key('i');
    Key('g');
    Snap();
    Key(kKeyEnter);  // the office's or the writer's message
    Key(kKeyEnter);  // "Dopisano ..."
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunRegister();
    if (c.shown) EXPECT_EQ(InShots(c.shown), 1) << AllShots();
    EXPECT_EQ(Informations("RWS").size(), 1u) << AllShots();
    EXPECT_FALSE(std::filesystem::exists(File("IFT-1 2024(0) Muller Hans.xml")));
    if (std::filesystem::exists(Common("Q5DEKL.DBF"))) EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
    std::filesystem::remove_all(taken);
    uitest::Snapshots().clear();
  }
}

// Without the payer's identification Generuj adds no information (each
// would be filed at once): the warning, no file, no register row.
TEST_F(Ift1r2024, WithoutThePayersIdentificationGenerujAddsNothing) {
  Year(2024);
  Office();
  PersonMuller();
  MullersContracts();
  SetTaxpayer({{"NIP", ""}, {"NA1", ""}});
  Key('i');
  Key('g');
  Snap();
  Key(kKeyEnter);  // the warning
  Key(kKeyEsc);
  Key(kKeyEsc);
  RunRegister();
  EXPECT_EQ(InShots("Brak danych płatnika wymaganych w pliku:"), 1) << AllShots();
  EXPECT_EQ(InShots("Dopisano"), 0) << AllShots();
  EXPECT_TRUE(Informations("RWS").empty());
  EXPECT_FALSE(std::filesystem::exists(File("IFT-1 2024(0) Muller Hans.xml")));
  if (std::filesystem::exists(Common("Q5DEKL.DBF"))) EXPECT_TRUE(DbfRows(Common("Q5DEKL.DBF"), "KDE").empty());
}

}  // namespace
