// The PIT-36 residence address: the Polish block with its required parts
// written empty, the post office on request, a foreign one with its
// country's code or, for a country the dictionary lacks, without it.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/attachments/xml/attachment_xml.h"
#include "modules/tax/attachments/xml/pit36_address_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using attxmltest::Fields;

// Runs the PIT-36 address writer over one row of fields and checks the XML block that comes out.
// Each test first stores its row under declaration 60 and makes that declaration current; the
// write then takes the fields from the current row. A Polish address, a foreign one and one with
// an unknown country go through the same call, so the country name alone decides which block and
// which boxes are expected.
class Pit36Address : public attxmltest::AttachmentXml {
 protected:
  void Address(const Fields& fields) {
    Return(60, 2021);
    Row('8', 60, 'P', 1, fields);
    Current(60);
  }
  std::string Write(bool prefixElement, bool withPostOffice) {
    // The base's name has to be spelled out, because this two-flag Write hides it.
    return AttachmentXml::Write([=] {
      WriteAddressXmlPit36(2, RowField("G01"), RowField("F02"), RowField("F03"), RowField("F04"), RowField("F05"),
                           RowField("C01"), RowField("C02"), RowField("F06"), RowField("B01"), RowField("E02"),
                           prefixElement, withPostOffice);
    });
  }
};

TEST_F(Pit36Address, APolishAddressWritesItsRequiredPartsEvenWhenBlank) {
  Address({{"G01", "Polska"}, {"C01", "5"}, {"F06", "Gdańsk"}, {"B01", "80-001"}, {"E02", "Gdańsk 1"}});
  const std::string f = Write(true, true);
  const std::string outer = "//" + L("AdresZamieszkania");
  EXPECT_EQ(Eval(f, "name(" + outer + ")"), "etd:AdresZamieszkania");
  EXPECT_EQ(Text(f, outer + "/@rodzajAdresu"), "RAD");
  const std::string pol = outer + "/" + L("AdresPol");
  EXPECT_EQ(Eval(f, "name(" + pol + ")"), "etd:AdresPol");
  EXPECT_EQ(Children(f, pol), "KodKraju;Wojewodztwo;Powiat;Gmina;NrDomu;Miejscowosc;KodPocztowy;Poczta");
  EXPECT_EQ(Text(f, pol + "/" + L("KodKraju")), "PL");
  // The list of children proves only that the element is there; this count shows it holds neither
  // text nor a child.
  EXPECT_EQ(Eval(f, "count(" + pol + "/" + L("Wojewodztwo") + "/node())"), "0");
  EXPECT_EQ(Text(f, pol + "/" + L("Miejscowosc")), "GDAŃSK");
  EXPECT_EQ(Text(f, pol + "/" + L("Poczta")), "GDAŃSK 1");
  // The spouse's block of the later years: the outer name bare, no post office.
  const std::string bare = Write(false, false);
  // The path found the prefixed element above and finds the bare one here, so only name() tells
  // the two apart.
  EXPECT_EQ(Eval(bare, "name(" + outer + ")"), "AdresZamieszkania");
  EXPECT_EQ(Children(bare, pol), "KodKraju;Wojewodztwo;Powiat;Gmina;NrDomu;Miejscowosc;KodPocztowy");
}

TEST_F(Pit36Address, AForeignAddressCarriesItsCountrysCode) {
  Address({{"G01", "Niemcy"}, {"F06", "Berlin"}, {"F05", "Hauptstrasse"}, {"C01", "7"}});
  const std::string f = Write(true, true);
  const std::string zagr = "//" + L("AdresZagr");
  // Blank parts are dropped in a foreign block, unlike the Polish one.
  EXPECT_EQ(Children(f, zagr), "KodKraju;Miejscowosc;Ulica;NrDomu");
  EXPECT_EQ(Text(f, zagr + "/" + L("KodKraju")), "DE");
}

TEST_F(Pit36Address, AForeignCountryTheDictionaryLacksIsToldAndItsCodeLeftOut) {
  Address({{"G01", "Atlantyda"}, {"F06", "Poseidonia"}});
  uitest::Snap();
  // The key is queued before the write starts, since the message comes up in the middle of it.
  uitest::Key(kKeyEnter);
  std::string f;
  RunScreen([&] { f = Write(true, true); });
  EXPECT_EQ(Children(f, "//" + L("AdresZagr")), "Miejscowosc");
  EXPECT_EQ(Said("Nie znaleziono kodu kraju ATLANTYDA."), 1) << AllShots();
}

}  // namespace
