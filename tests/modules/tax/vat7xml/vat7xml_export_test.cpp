// The export of a VAT-7 return: the file and its row in the e-filing
// register (kind 10 or 11, the return's M01), the renewal of an unsent row,
// the correction after a sent one, the refusals, and a file whose writing
// fails, which is never registered.
#include "modules/tax/vat7xml/vat7_xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "modules/tax/vat/vat7_list.h"
#include "tests/modules/tax/vat7xml/vat7xml_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace vat7f;
using uitest::Key;

class Vat7XmlExport : public vat7xmltest::XmlFirm {
 protected:
  // " Export " of the pointed return: the proposed name taken, the end
  // acknowledged; the keys before it answer the register's question.
  // With `again` the proposed file exists and is written over.
  void Export(std::initializer_list<int> before = {}, bool again = false) {
    for (int k : before) Key(k);
    Names().push_back("");                // the proposed file name
    if (again) ui->answers.push_back('T');  // "Podany zbiór już istnieje. Kontynuować ?"
    Key(kKeyEnter);                       // "Eksport zakończony."
    RunScreen([] { WriteVat7Xml(0); });
  }
  std::string File(const char* name) const { return (fs::current_path() / name).string(); }
  long M01() { return std::lround(Vat7Amount(&Vat7Returns(), M(1))); }
};

// A zero VAT-7(16): of the amounts only the boxes written always, the three
// yes/no boxes "2"; its first filing registered under kind 10 with number 0,
// and the row's number in M01.  Exported again while unsent, the row is
// renewed; once sent, the export asks and makes a correction numbered 1.
TEST_F(Vat7XmlExport, AZeroReturnItsRenewalAndItsCorrection) {
  Period(2016, 1);
  Export();
  const std::string first = File("VAT-7M 2016-01(0) Firma Testowa.xml");
  ASSERT_TRUE(fs::exists(first)) << AllShots() << testing::PrintToString(XmlFiles());
  std::string xml = quiltest::ReadFile(first), out;
  EXPECT_EQ(WellFormed(first, &out), 0) << out;
  EXPECT_EQ(Boxes(xml), (std::vector<int>{39, 40, 52, 55, 64, 65, 66})) << xml;
  for (const char* box : {"P_39", "P_40", "P_52", "P_55"}) EXPECT_EQ(Value(xml, box), "0") << box;
  for (const char* box : {"P_64", "P_65", "P_66"}) EXPECT_EQ(Value(xml, box), "2") << box;
  EXPECT_NE(xml.find("<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2016/01/18/3120/\" "
                     "xmlns:etd=\"http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/06/21/eD/DefinicjeTypy/\">"),
            std::string::npos)
      << xml;
  EXPECT_NE(xml.find("<KodFormularza kodSystemowy=\"VAT-7 (16)\" kodPodatku=\"VAT\" rodzajZobowiazania=\"Z\" "
                     "wersjaSchemy=\"1-0E\">VAT-7</KodFormularza>"),
            std::string::npos)
      << xml;
  EXPECT_EQ(Value(xml, "WariantFormularza"), "16");
  EXPECT_EQ(Value(xml, "CelZlozenia poz=\"P_7\""), "1");
  EXPECT_EQ(Value(xml, "Miesiac"), "1");
  EXPECT_EQ(Value(xml, "KodUrzedu"), "1471");
  EXPECT_EQ(Value(xml, "etd:REGON"), "012345678");
  EXPECT_FALSE(fs::exists(first + ".tmp"));
  EXPECT_EQ(RegisterRows(), (std::vector<std::string>{"10|2016|1|1|0|VAT-7M 2016-01(0) Firma Testowa.xml|"}));
  EXPECT_EQ(M01(), 1);
  EXPECT_EQ(Row(Yearly("Q5VATM", 2016), 1, "M01"), "1");

  // Unsent: the same row again.
  Export({}, true);
  EXPECT_EQ(RegisterRows(), (std::vector<std::string>{"10|2016|1|1|0|VAT-7M 2016-01(0) Firma Testowa.xml|"}));

  // Sent: the question; Esc writes no file and no row.
  MarkSent(1);
  const std::string asked = Answering({kKeyEsc}, [] { WriteVat7Xml(0); });
  EXPECT_TRUE(Has(asked, "Deklaracja wysłana do M.F.")) << asked;
  EXPECT_TRUE(Has(asked, "Czy wyeksportować jako korektę?")) << asked;
  EXPECT_FALSE(fs::exists(File("VAT-7M 2016-01(1) Firma Testowa.xml")));
  EXPECT_EQ(RegisterRows().size(), 1u);

  // Any other key: the correction.
  Export({'T'});
  const std::string correction = File("VAT-7M 2016-01(1) Firma Testowa.xml");
  ASSERT_TRUE(fs::exists(correction)) << AllShots();
  xml = quiltest::ReadFile(correction);
  EXPECT_EQ(Value(xml, "CelZlozenia poz=\"P_7\""), "2");
  EXPECT_EQ(RegisterRows(), (std::vector<std::string>{"10|2016|1|1|0|VAT-7M 2016-01(0) Firma Testowa.xml|T",
                                                      "10|2016|1|2|1|VAT-7M 2016-01(1) Firma Testowa.xml|"}));
  EXPECT_EQ(M01(), 2);
}

// A quarterly return: kind 11, Kwartal instead of Miesiac, the letter K.
TEST_F(Vat7XmlExport, AQuarterlyReturnIsRegisteredUnderItsKind) {
  Period(2016, 2, 2);
  Export();
  const std::string file = File("VAT-7K 2016-02(0) Firma Testowa.xml");
  ASSERT_TRUE(fs::exists(file)) << AllShots();
  const std::string xml = quiltest::ReadFile(file);
  EXPECT_EQ(Value(xml, "Kwartal"), "2");
  EXPECT_EQ(Value(xml, "Miesiac"), "<none>");
  EXPECT_EQ(Value(xml, "WariantFormularza"), "10");
  EXPECT_EQ(RegisterRows(), (std::vector<std::string>{"11|2016|2|1|0|VAT-7K 2016-02(0) Firma Testowa.xml|"}));
}

// Refusals: no NIP in the return, Esc at the file name: no file, no row.
TEST_F(Vat7XmlExport, NothingIsWrittenOrRegisteredWhenTheExportStops) {
  Period(2019, 3);
  SetVat7Text(&Vat7Returns(), D(1), nullptr);
  RunScreen([] { WriteVat7Xml(0); });
  EXPECT_EQ(Shown("Deklaracja niewypełniona !"), 1) << AllShots();
  SetVat7Text(&Vat7Returns(), D(1), "5250001009");
  Names().push_back("\x1b");  // the file name
  RunScreen([] { WriteVat7Xml(0); });
  EXPECT_EQ(Proposed(), (std::vector<std::string>{"VAT-7M 2019-03(0) Firma Testowa.xml"}));
  EXPECT_TRUE(XmlFiles().empty());
  EXPECT_TRUE(RegisterRows().empty());
  EXPECT_EQ(M01(), 0);
}

// A file whose writing fails (its medium takes nothing) keeps no name and
// no register row, and M01 stays as it was.
TEST_F(Vat7XmlExport, AFileCutShortIsNeitherKeptNorRegistered) {
  Period(2019, 3);
  const std::string name = File("VAT-7M 2019-03(0) Firma Testowa.xml");
  fs::create_symlink("/dev/full", name + ".tmp");
  Names().push_back("");  // the proposed file name
  RunScreen([] { WriteVat7Xml(0); });
  EXPECT_FALSE(fs::exists(name));
  EXPECT_FALSE(fs::is_symlink(name + ".tmp"));
  EXPECT_TRUE(RegisterRows().empty()) << AllShots();
  EXPECT_EQ(M01(), 0);
  EXPECT_EQ(Shown("Eksport zakończony."), 0);
}

// A firm that never opened the retail module has no receipt tables: its
// VAT-7 of 2019 is computed from its registers alone through the list's
// " Oblicz " (one invoice of 1000.00 net at 23 %: boxes 19 and 20), saved
// with F2 and exported; no receipt table is made.
TEST_F(Vat7XmlExport, AFirmWithoutReceiptTablesComputesAndExportsItsReturn) {
  Period(2019, 3);
  CloseReturns();
  for (const char* stem : {"Q5PARO", "Q5PARE", "Q5PARA"}) {
    fs::remove(Yearly(stem, 2019));
    fs::remove(Yearly(stem, 2019).replace(Yearly(stem, 2019).size() - 3, 3, "MDX"));
  }
  AddSales({{1, 1000.00, 230.00}});
  ASSERT_EQ(OpenVatReturnsTable(&Vat7Returns(), 1, 2019, 1, 0), 0);
  Key(kKeyHome);   // January
  Key(kKeyDown);
  Key(kKeyDown);   // March
  Key(kKeyEnter);  // " Oblicz "
  Key(kKeyF2);     // the computed return saved
  Key('T');        // "Czy eksportować do pliku XML ?"
  Key(kKeyEnter);  // the file named
  Key(kKeyEsc);    // no print
  Key(kKeyEsc);    // no transfer order
  Key(kKeyEsc);    // the list
  RunScreen([] { Vat7ReturnsList(kVat7Family); });
  EXPECT_EQ(Shown("Brak pliku Q5PARO19.DBF. Deklaracja nie została obliczona."), 0) << AllShots();
  EXPECT_EQ(Row(Yearly("Q5VATM", 2019), 3, "O09,O10"), "1000|230") << AllShots();
  const std::string file = File("VAT-7M 2019-03(0) Firma Testowa.xml");
  ASSERT_TRUE(fs::exists(file)) << AllShots() << testing::PrintToString(XmlFiles());
  std::string xml = quiltest::ReadFile(file), out;
  EXPECT_EQ(WellFormed(file, &out), 0) << out;
  EXPECT_EQ(Value(xml, "P_19"), "1000") << xml;
  EXPECT_EQ(Value(xml, "P_20"), "230") << xml;
  // Nothing of the retail module is made by the computation.
  for (const char* stem : {"Q5PARO", "Q5PARE", "Q5PARA"}) EXPECT_FALSE(fs::exists(Yearly(stem, 2019))) << stem;
}

// After the entry window's save the name is made without asking, and the
// window names the file.
TEST_F(Vat7XmlExport, TheAutomaticExportNamesItsFile) {
  Period(2019, 3);
  const std::string told = Answering({kKeyEnter}, [] { WriteVat7Xml(1); });
  EXPECT_TRUE(fs::exists(File("VAT-7M 2019-03(0) Firma Testowa.xml"))) << AllShots();
  EXPECT_TRUE(Has(told, "Dane deklaracji VAT wyeksportowane do pliku:")) << told;
  EXPECT_TRUE(Has(told, "VAT-7M 2019-03(0) Firma Testowa.xml")) << told;
  EXPECT_TRUE(Proposed().empty());
  EXPECT_EQ(RegisterRows().size(), 1u);
}

}  // namespace
