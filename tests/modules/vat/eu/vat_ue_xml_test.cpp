// The VAT-UE and VAT-UEK files through the list's " Export ": the form
// variant by the year and the period (its root, system code, schema version
// and call-off-stock group), the correction's before and after elements,
// the default file name, the file well-formed and registered only once
// written, a sent return refused, and the variants of the older years.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/vat/eu/vat_ue_list.h"
#include "modules/vat/eu/vat_ue_xml.h"
#include "tests/modules/vat/eu/eu_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

class VatUeXml : public eutest::EuScreen {
 protected:
  // " Export " / " VAT-UE " (0) or " Korekta " (1) of the proposed period,
  // the proposed file name taken; the file's text.
  std::string Export(int correction) {
    Key('x');
    Key(correction ? 'k' : 'v');
    uitest::Snap();
    Key(kKeyEnter);  // the period
    uitest::Snap();
    Key(kKeyEnter);  // the file name
    uitest::Snap();
    Key(kKeyEnter);  // "Eksport zakończony."
    Key(kKeyEsc);    // the list
    RunScreen([] { VatUeReturnsList(0); });
    const Strings files = XmlFiles();
    if (files.size() != 1) return "";
    return quiltest::ReadFile(files[0]);
  }
  // The e-filing register's rows (kind, year, period, file name).
  Strings Registered() {
    d4close_all(s);
    for (const auto& e : fs::recursive_directory_iterator(dir->path()))
      if (e.path().filename() == "Q5DEKL.DBF") return DbfRows(e.path().string(), "KDE,ROK,OKR,XNA");
    return {};
  }
  static bool WellFormed(const std::string& xml, std::string* out) {
    const std::string file = fs::temp_directory_path() / "e37d_vat_ue.xml";
    quiltest::WriteFile(file, xml);
    const int rc = quiltest::Run("xmllint --noout --nonet '" + file + "' 2>&1", out);
    fs::remove(file);
    return rc == 0;
  }
  void ClearFiles() {
    for (const std::string& f : XmlFiles()) fs::remove(f);
  }
};

TEST_F(VatUeXml, TheVariantFollowsTheYearAndThePeriod) {
  struct Case {
    int year, month;
    const char* name;
    Strings present, absent;
  } cases[] = {
      {2020, 5, "VAT-UE 2020-05(0) Testowa.xml",
       {"xmlns=\"http://crd.gov.pl/wzor/2017/01/11/3846/\"", "kodSystemowy=\"VAT-UE (4)\" wersjaSchemy=\"1-0E\"",
        "<WariantFormularza>4</WariantFormularza>", "<Miesiac>5</Miesiac>", "<KodUrzedu>1471</KodUrzedu>",
        "<etd:NIP>5260250274</etd:NIP>", "<P_Da>DE</P_Da>", "<P_Db>123456789</P_Db>", "<P_Dc>1235</P_Dc>",
        "<P_Dd>1</P_Dd>", "<Pouczenie>1</Pouczenie>"},
       {"Grupa4", "P_Ca"}},
      {2020, 6, "VAT-UE 2020-06M(0) Testowa.xml",
       {"xmlns=\"http://crd.gov.pl/wzor/2020/07/03/9690/\"", "kodSystemowy=\"VAT-UE (5)\" wersjaSchemy=\"1-0E\"",
        "<etd:OsobaNiefizyczna>", "<etd:PelnaNazwa>Firma Testowa Spółka z o.o.</etd:PelnaNazwa>", "<Grupa4>",
        "<P_Ca>NL</P_Ca>\n\t\t\t<P_Cb>777</P_Cb>\n\t\t\t<P_Cd>2</P_Cd>\n\t\t</Grupa4>",
        "<P_Cb>888</P_Cb>\n\t\t\t<P_Cc>55566</P_Cc>\n\t\t</Grupa4>"},
       {"P_Cd>2</P_Cd>\n\t\t\t<P_Cc"}},
      {2021, 1, "VAT-UE 2021-01M(0) Testowa.xml",
       {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2021/01/12/10293/\"",
        "kodSystemowy=\"VAT-UE (5)\" wersjaSchemy=\"2-0E\"", "<P_Cc>55566</P_Cc>"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year * 100 + c.month);
    SetDate(c.year, c.month + 1);
    AddUeRows({{c.month, 'S', "de", "123-456-789", 1235},
               {c.month, 'M', "NL", "777", 0, 'T'},
               {c.month, 'M', "NL", "888", 0, 'N', 'N', "", "", 0, 'N', "555-66", ""}});
    const std::string xml = Export(0);
    ASSERT_FALSE(xml.empty()) << Screens();
    EXPECT_TRUE(fs::exists(data + "/" + c.name)) << XmlFiles().at(0);
    for (const std::string& p : c.present) EXPECT_NE(xml.find(p), std::string::npos) << p << "\n" << xml;
    for (const std::string& a : c.absent) EXPECT_EQ(xml.find(a), std::string::npos) << a;
    std::string out;
    EXPECT_TRUE(WellFormed(xml, &out)) << out;
    EXPECT_TRUE(Said("Eksport zakończony.")) << Screens();
    ClearFiles();
  }
}

// A correction writes only the corrected rows: one removed (1500 to 0)
// gives the before-elements alone, one added (0 to 300) the after-elements
// alone; the file is registered as kind 6 once written.
TEST_F(VatUeXml, ACorrectionWritesTheBeforeAndAfterElementsOfTheCorrectedRows) {
  AddUeRows({{4, 'S', "DE", "123456789", 1500, 'N', 'T', "DE", "123456789", 0, 'N'},
             {4, 'S', "FR", "1", 0, 'N', 'T', "FR", "2", 300, 'T'},
             {4, 'Z', "IT", "9", 800}});
  const std::string xml = Export(1);
  ASSERT_FALSE(xml.empty()) << Screens();
  for (const char* p : {"<Deklaracja xmlns=\"http://crd.gov.pl/wzor/2021/01/26/10316/\"",
                        "kodSystemowy=\"VATUEK (5)\" wersjaSchemy=\"2-1E\">VAT-UEK</KodFormularza>",
                        "<CelZlozenia>1</CelZlozenia>",
                        "<Grupa1>\n\t\t\t<P_DBa>DE</P_DBa>\n\t\t\t<P_DBb>123456789</P_DBb>\n\t\t\t<P_DBc>1500</P_DBc>\n"
                        "\t\t\t<P_DBd>1</P_DBd>\n\t\t</Grupa1>",
                        "<Grupa1>\n\t\t\t<P_DJa>FR</P_DJa>\n\t\t\t<P_DJb>2</P_DJb>\n\t\t\t<P_DJc>300</P_DJc>\n"
                        "\t\t\t<P_DJd>2</P_DJd>\n\t\t</Grupa1>"})
    EXPECT_NE(xml.find(p), std::string::npos) << p << "\n" << xml;
  EXPECT_EQ(xml.find("IT"), std::string::npos);
  EXPECT_TRUE(fs::exists(data + "/VAT-UEK 2025-04M(1) Testowa.xml"));
  EXPECT_EQ(Registered(), Strings{"6|2025|4|VAT-UEK 2025-04M(1) Testowa.xml"});
}

// A period without corrected rows has no correction; an empty period asks
// before its return, and Esc writes nothing.
TEST_F(VatUeXml, NothingIsWrittenWithoutDataOrWhenTheQuestionIsRefused) {
  AddUeRows({{5, 'S', "DE", "1", 20, 'N', 'T', "DE", "1", 30}});
  for (int correction : {1, 0}) {
    SCOPED_TRACE(correction);
    uitest::Snapshots().clear();
    Key('x');
    Key(correction ? 'k' : 'v');
    Key(kKeyEnter);  // April: no rows
    uitest::Snap();
    Key(kKeyEsc);
    Key(kKeyEsc);
    RunScreen([] { VatUeReturnsList(0); });
    EXPECT_TRUE(Said(correction ? "Brak danych do korekty." : "Czy chcesz eksportować pustą informację VAT-UE ?"))
        << Screens();
  }
  EXPECT_TRUE(XmlFiles().empty());
  EXPECT_TRUE(Registered().empty());
}

// The variants of the older years, the quarterly option deciding in 2013.
TEST_F(VatUeXml, TheOlderYearsVariants) {
  struct Case {
    int year, period;
    bool quarterly;
    int variant;
    const char* code;
    const char* closing;
    bool tns;
  } cases[] = {
      {2012, 12, false, 2, "VAT-UE (2)", "Oswiadczenie", false}, {2013, 6, false, 2, "VAT-UE (2)", "Oswiadczenie", false},
      {2013, 7, false, 3, "VAT-UE (3)", "Pouczenie", true},     {2013, 2, true, 2, "VAT-UE (2)", "Oswiadczenie", false},
      {2013, 3, true, 3, "VAT-UE (3)", "Pouczenie", true},      {2016, 12, false, 3, "VAT-UE (3)", "Pouczenie", true},
      {2017, 1, false, 4, "VAT-UE (4)", "Pouczenie", false},    {2019, 12, false, 4, "VAT-UE (4)", "Pouczenie", false},
  };
  for (const Case& c : cases) {
    const VatUeVariant& v = VatUeVariantOf(c.year, c.period, c.quarterly);
    EXPECT_EQ(v.number, c.variant) << c.year << "/" << c.period;
    EXPECT_STREQ(v.systemCode[0], c.code);
    EXPECT_STREQ(v.closingTag, c.closing);
    EXPECT_EQ(v.tns, c.tns);
    EXPECT_FALSE(v.movements);
  }
}

}  // namespace
