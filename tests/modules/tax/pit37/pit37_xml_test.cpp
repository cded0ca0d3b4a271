// The PIT-37 e-declarations of variants 30 and 29 over computed returns: the
// file xmllint reads (header, boxes in their order, the attachments inside),
// the register row and the return's marks, the re-export, the 2024 edition,
// a correction with ORD-ZU, and the refusals that write and register nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/codepage.h"
#include "modules/tax/pit37/pit37_compute.h"
#include "modules/tax/pit37/pit37_return.h"
#include "modules/tax/pit37/pit37_variants.h"
#include "modules/tax/pit37/pit37_xml.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit37test::Values;
using uitest::Key;
using uitest::Snap;

class Pit37Xml : public pit37test::Pit37Return {
 protected:
  void SetUp() override {
    Pit37Return::SetUp();
    PartnerWithOffice("KOWALSKI", "JAN", "123-456-32-18", 1471, "1207");
    ASSERT_EQ(OpenEFilingRegisterTable(0), 0);
  }
  // The fixture return of the year, computed: employment 100000.00 with
  // costs 3000.00, contributions 13710.00 and advances 8500.
  void FixtureReturn(int year, char manner = '1', const Values& extra = {}) {
    Open(year, manner);
    Put({{"A02", "1"}, {"D01", "1234563218"}, {"F01", "KOWALSKI"}, {"E01", "JAN"}, {"DA1", "19800101"},
         {"RWS", "1"}, {"N.O01", "100000.00"}, {"N.O02", "3000.00"}, {"N.O03", "97000.00"}, {"O25", "13710.00"}, {"N06", "8500"}});
    Put(extra);
    Compute(year);
  }
  void Compute(int year) {
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_TRUE(PositionPit37Amounts());
    // The years before 2018 are refused before their amounts are read.
    if (year >= 2018)
      ComputePit37(year >= 2023   ? Pit37Rules::kFrom2023
                 : year == 2022 ? Pit37Rules::k2022
                 : year == 2021 ? Pit37Rules::k2021
                                  : Pit37Rules::k2018To2020);
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table)), 0);
    d4flush(AnnualReturnsBinding.table);
    d4flush(ReturnAmountsBinding.table);
  }
  // An attachment row of return 1 with its detail row, texts and amounts
  // by name.
  void Row(char kind, int ordinal, const Values& values, const Values& detail = {}) {
    auto put = [](TableBinding* b, const Values& v) {
      for (const auto& [name, value] : v) {
        DbfField* f = BoundField(b, name);
        ASSERT_NE(f, nullptr) << name;
        if (f4type(f) == 'N')
          f4assign_double(f, std::stod(value));
        else
          FldCopyString(f, Utf8ToCodePage(value).c_str());
      }
    };
    AppendBlank(&ReturnAttachmentsBinding);
    put(&ReturnAttachmentsBinding, {{"TYP", std::string(1, kind)}, {"REK", "1"}, {"A01", "P"},
                                    {"LPO", std::to_string(ordinal)}});
    put(&ReturnAttachmentsBinding, values);
    const int32_t record = d4recno(ReturnAttachmentsBinding.table);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, record), 0);
    d4flush(ReturnAttachmentsBinding.table);
    AppendBlank(&ReturnAttachmentDetailsBinding);
    put(&ReturnAttachmentDetailsBinding, {{"REK", std::to_string(record)}});
    put(&ReturnAttachmentDetailsBinding, detail);
    ASSERT_EQ(d4write(ReturnAttachmentDetailsBinding.table, d4recno(ReturnAttachmentDetailsBinding.table)), 0);
    d4flush(ReturnAttachmentDetailsBinding.table);
  }
  // The export through the variant's writer under the default name, its
  // closing window answered.
  void Export(int variant) {
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    d4tag_select(ReturnAttachmentsBinding.table, ReturnAttachmentsBinding.tags[2]);
    uitest::Snapshots().clear();
    Snap();
    Key(kKeyEnter);
    RunScreen([variant] {
      switch (variant) {
        case 30: WritePit37XmlV30(1); break;
        case 29: WritePit37XmlV29(1); break;
        case 28: WritePit37XmlV28(1); break;
        case 22: WritePit37XmlV22To24(1); break;
        default: WritePit37XmlV24To27(1); break;
      }
    });
    shots = AllShots();
  }
  std::string shots;
};

TEST_F(Pit37Xml, TheReturnOf2023IsWrittenRegisteredAndMarked) {
  FixtureReturn(2023);
  Export(30);
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-37 2023(0) KOWALSKI JAN.xml") << shots;
  EXPECT_EQ(Register("KDE,ROK,OKR,NRK"), std::vector<std::string>{"18|2023|0|0"});
  EXPECT_EQ(ReturnField("N49"), "1");
  EXPECT_EQ(ReturnField("A08"), "T");
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2023/11/06/12974/");
  EXPECT_EQ(Q("namespace-uri(//*[local-name()='NIP'])"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/");
  EXPECT_EQ(Head(L("KodFormularza")), "PIT-37");
  EXPECT_EQ(Head(L("KodFormularza") + "/@kodSystemowy"), "PIT-37 (30)");
  EXPECT_EQ(Head(L("KodFormularza") + "/@kodPodatku"), "PIT");
  EXPECT_EQ(Head(L("KodFormularza") + "/@rodzajZobowiazania"), "Z");
  EXPECT_EQ(Head(L("KodFormularza") + "/@wersjaSchemy"), "1-0E");
  EXPECT_EQ(Head(L("WariantFormularza")), "30");
  EXPECT_EQ(Head(L("CelZlozenia")), "1");
  EXPECT_EQ(Head(L("CelZlozenia") + "/@poz"), "P_7");
  EXPECT_EQ(Head(L("Rok")), "2023");
  EXPECT_EQ(Head(L("KodUrzedu")), "1207");
  EXPECT_EQ(Parts(), "Naglowek;Podmiot1;PozycjeSzczegolowe;Oswiadczenie;Pouczenia;");
  EXPECT_EQ(Boxes(),
            "P_9=1;P_50=0.00;P_52=100000.00;P_53=3000.00;P_54=97000.00;P_56=8500;P_83=100000.00;P_84=3000.00;"
            "P_85=97000.00;P_86=8500;P_122=13710.00;P_127=83290.00;P_129=83290;P_130=6394.80;P_135=6394.80;"
            "P_137=6395;"
            "P_139=2105;P_144=0.00;P_145=2105.00;P_146=0.00;");
}

// Exporting the unsent return again replaces its register row.
TEST_F(Pit37Xml, AReExportReplacesItsRegisterRow) {
  FixtureReturn(2023);
  Export(30);
  Export(30);
  EXPECT_EQ(Register("KDE,ROK,XNA"), std::vector<std::string>{"18|2023|PIT-37 2023(0) KOWALSKI JAN.xml"});
  EXPECT_EQ(ReturnField("N49"), "1");
}

TEST_F(Pit37Xml, AReturnOf2024IsWrittenInThe2024Edition) {
  FixtureReturn(2024);
  Row('6', 1, {{"D01", "1234563218"}, {"O01", "200.00"}});
  Export(30);
  UseRegisteredFile();
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2024/10/29/13556/");
  EXPECT_EQ(Head(L("KodFormularza") + "/@wersjaSchemy"), "2-0E");
  EXPECT_EQ(Q("namespace-uri(//" + L("Zalacznik_PIT_O") + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITO3X/");
  EXPECT_EQ(Q("string(//" + L("Zalacznik_PIT_O") + "//" + L("WariantFormularza") + ")"), "29");
  // Oswiadczenie and Pouczenia stand after the attachments.
  EXPECT_EQ(Parts(), "Naglowek;Podmiot1;PozycjeSzczegolowe;Oswiadczenie;Zalaczniki;Pouczenia;");
}

// A return of 2022 with a PIT/O and a PIT/D through the variant-29 writer:
// both attachments inside, each with its own prefix.
TEST_F(Pit37Xml, AReturnOf2022CarriesItsPitOAndPitD) {
  FixtureReturn(2022);
  Row('6', 1,
      {{"D01", "1234563218"}, {"E01", "JAN"}, {"F01", "KOWALSKI"}, {"O01", "200.00"}, {"I01", "Fundacja ABC"},
       {"O27", "200.00"}, {"D05", "15230112340"}, {"K03", "12"}, {"O39", "1112.04"}, {"O21", "1112.04"}});
  Row('4', 1, {{"D01", "1234563218"}, {"O01", "0"}, {"O08", "5000.00"}, {"H01", "remont"}});
  Export(29);
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-37 2022(0) KOWALSKI JAN.xml");
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2022/10/28/11885/");
  EXPECT_EQ(Head(L("CelZlozenia") + "/@poz"), "P_10");
  EXPECT_EQ(Head(L("WariantFormularza")), "29");
  EXPECT_EQ(Q("string(/*/" + L("PozycjeSzczegolowe") + "/*[1])"), "1");
  EXPECT_EQ(Q("local-name(/*/" + L("PozycjeSzczegolowe") + "/*[1])"), "P_6");
  const std::string o = "/*/" + L("Zalaczniki") + "/" + L("Zalacznik_PIT_O");
  EXPECT_EQ(Q("name(" + o + ")"), "zo3x:Zalacznik_PIT_O");
  EXPECT_EQ(Q("namespace-uri(" + o + ")"), "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/10/27/eD/PITO3X/");
  EXPECT_EQ(Q("string(" + o + "//" + L("KodFormularza") + "/@kodSystemowy)"), "PIT/OD (27)");
  EXPECT_EQ(Q("string(" + o + "//" + L("P_11") + ")"), "200.00");
  EXPECT_EQ(Q("string(" + o + "//" + L("P_D") + "/" + L("P_D1") + ")"), "FUNDACJA ABC");
  EXPECT_EQ(Q("string(" + o + "//" + L("P_D") + "/" + L("P_D3") + ")"), "PL");
  EXPECT_EQ(Q("string(" + o + "//" + L("P_52") + ")"), "1");
  EXPECT_EQ(Q("string(" + o + "//" + L("P_52A") + ")"), "1112.04");
  EXPECT_EQ(Q("string(" + o + "//" + L("P_E") + "/" + L("P_E5") + ")"), "12");
  EXPECT_EQ(Q("string(" + o + "//" + L("P_E") + "/" + L("P_E11") + ")"), "1");
  EXPECT_EQ(Q("name(" + o + "/" + L("Podmiot1") + "/*[1])"), "etd:NIP");
  const std::string d = "/*/" + L("Zalaczniki") + "/" + L("Zalacznik_PIT_D");
  EXPECT_EQ(Q("name(" + d + ")"), "zd:Zalacznik_PIT_D");
  EXPECT_EQ(Q("string(" + d + "//" + L("KodFormularza") + "/@wersjaSchemy)"), "2-0E");
  EXPECT_EQ(Q("count(" + d + "//" + L("P_10") + ")"), "0");
  EXPECT_EQ(Q("string(" + d + "//" + L("P_17") + ")"), "REMONT");
  EXPECT_EQ(Q("string(" + d + "//" + L("P_18") + ")"), "5000.00");
  EXPECT_EQ(Q("string(" + d + "//" + L("P_35") + ")"), "0.00");
  EXPECT_EQ(Q("name(" + d + "/" + L("Podmiot1") + "/*[1])"), "etd:NIP");
  EXPECT_EQ(Parts(), "Naglowek;Podmiot1;PozycjeSzczegolowe;Oswiadczenie;Zalaczniki;Pouczenia;");
}

// A correction: CelZlozenia 2, its kind, the ORD-ZU of its reasons.
TEST_F(Pit37Xml, ACorrectionCarriesItsKindAndOrdZu) {
  FixtureReturn(2023, '1', {{"A02", "2"}, {"A07", "1"}, {"I05", "Błędna kwota przychodu"}});
  Export(30);
  UseRegisteredFile();
  EXPECT_EQ(Head(L("CelZlozenia")), "2");
  EXPECT_EQ(Q("local-name(/*/" + L("PozycjeSzczegolowe") + "/*[1])"), "P_8");
  EXPECT_EQ(Q("string(/*/" + L("PozycjeSzczegolowe") + "/" + L("P_8") + ")"), "1");
  EXPECT_EQ(Q("count(/*/" + L("Zalaczniki") + "/" + L("Zalacznik_ORD-ZU") + ")"), "1") << Parts();
}

struct RefusalCase {
  const char* what;
  int year;
  long office;
  Values extra;
  const char* message;
};

class Pit37XmlRefusals : public Pit37Xml, public ::testing::WithParamInterface<RefusalCase> {};

// Each refusal shows its message and leaves no file, no register row and
// no mark on the return.
TEST_P(Pit37XmlRefusals, NothingIsWrittenOrRegistered) {
  const RefusalCase& c = GetParam();
  ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  f4assign_long(Field(&PartnersBinding, "URZ"), c.office);
  ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
  FixtureReturn(c.year, '1', c.extra);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  uitest::Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  RunScreen([] { WritePit37XmlV30(1); });
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots().back().find(c.message), std::string::npos) << AllShots();
  EXPECT_TRUE(Register("KDE").empty());
  EXPECT_NE(ReturnField("A08"), "T");
  EXPECT_TRUE(ReturnField("N49") == "0" || ReturnField("N49") == "None") << ReturnField("N49");
  EXPECT_TRUE(XmlFilesUnder(dir->file("")).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, Pit37XmlRefusals,
    ::testing::Values(RefusalCase{"no office", 2023, 0, {}, "Brak urzędu skarbowego wspólnika !"},
                      RefusalCase{"an office without its code", 2023, 9999, {}, "Nie znaleziono kodu urzędu skarbowego."},
                      RefusalCase{"before 2017", 2016, 1471, {}, "Eksport danych od roku 2017."},
                      RefusalCase{"a country the table does not know", 2023, 1471, {{"G01", "ATLANTYDA"}},
                                  "Nie znaleziono kodu kraju ATLANTYDA."}));

struct OldVariantCase {
  int year;
  int writer;  // 28, 27 for the writer of the years 2017 to 2020, 22 for the lists of 2015 to 2017
  int variant;
  const char* form;
  const char* version;
  const char* first;  // the first and the last box element
  const char* last;
  const char* pitO;   // the PIT/O's form code
  const char* person = "etd:OsobaFizyczna";  // the taxpayer's blocks
  const char* address = "etd:AdresZamieszkania";
};

class Pit37XmlOldVariants : public Pit37Xml, public ::testing::WithParamInterface<OldVariantCase> {};

// The variants before 2022: the root's namespace, the variant, the schema,
// the purpose's box, the first and last boxes, the taxpayer's person and
// address with "etd:", Oswiadczenie and Pouczenia before the attachments.
TEST_P(Pit37XmlOldVariants, EachIsWrittenWithItsEdition) {
  const OldVariantCase& c = GetParam();
  FixtureReturn(c.year, '1', {{"K05", "1"}});
  Row('6', 1, {{"D01", "1234563218"}, {"O05", "100.00"}});
  Export(c.writer);
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-37 " + std::to_string(c.year) + "(0) KOWALSKI JAN.xml");
  EXPECT_EQ(Q("namespace-uri(/*)"), std::string("http://crd.gov.pl/wzor/") + c.form);
  EXPECT_EQ(Head(L("WariantFormularza")), std::to_string(c.variant));
  EXPECT_EQ(Head(L("KodFormularza") + "/@kodSystemowy"), "PIT-37 (" + std::to_string(c.variant) + ")");
  EXPECT_EQ(Head(L("KodFormularza") + "/@wersjaSchemy"), c.version);
  EXPECT_EQ(Head(L("CelZlozenia") + "/@poz"), "P_10");
  EXPECT_EQ(Q("local-name(/*/" + L("PozycjeSzczegolowe") + "/*[1])"), c.first);
  EXPECT_EQ(Q("local-name(/*/" + L("PozycjeSzczegolowe") + "/*[last()])"), c.last);
  EXPECT_EQ(Q("string(/*/" + L("PozycjeSzczegolowe") + "/" + L("P_6") + ")"), "1");
  EXPECT_EQ(Q("name(/*/" + L("Podmiot1") + "/*[1])"), c.person);
  EXPECT_EQ(Q("name(/*/" + L("Podmiot1") + "/*[2])"), c.address);
  EXPECT_EQ(Parts(), c.year == 2015 && c.writer == 22
                         ? "Naglowek;Podmiot1;PozycjeSzczegolowe;Oswiadczenie;Pouczenie1;Pouczenie2;Zalaczniki;"
                         : "Naglowek;Podmiot1;PozycjeSzczegolowe;Oswiadczenie;Pouczenia;Zalaczniki;");
  EXPECT_EQ(Register("KDE,ROK"), std::vector<std::string>{"18|" + std::to_string(c.year)});
  EXPECT_EQ(ReturnField("N49"), "1");
  EXPECT_NE(ReturnField("A08"), "T");
  // The lists of 2015 to 2017 write the post office in the address; 2015
  // the statutory texts.
  EXPECT_EQ(Q("count(/*/" + L("Podmiot1") + "//" + L("Poczta") + ")"), c.writer == 22 ? "1" : "0");
  if (c.writer == 22 && c.year == 2015) {
    EXPECT_EQ(Q("substring(/*/" + L("Oswiadczenie") + ",1,36)"), "W przypadku zaznaczenia w poz. 6 kwa");
    EXPECT_EQ(Q("substring(/*/" + L("Pouczenie2") + ",1,20)"), "Za podanie nieprawdy");
  }
  // The PIT/O is its year's member.
  EXPECT_EQ(Q("string(//" + L("Zalacznik_PIT_O") + "//" + L("KodFormularza") + "/@kodSystemowy)"), c.pitO);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, Pit37XmlOldVariants,
    ::testing::Values(OldVariantCase{2021, 28, 28, "2022/01/03/11181/", "1-0E", "P_6", "P_141", "PIT/OD (26)"},
                      OldVariantCase{2020, 27, 27, "2021/01/05/10280/", "1-0E", "P_6", "P_137", "PIT/OD (25)"},
                      OldVariantCase{2019, 27, 26, "2020/01/15/9019/", "2-0E", "P_6", "P_137", "PIT/OD (24)"},
                      OldVariantCase{2018, 27, 25, "2018/12/10/6355/", "1-0E", "P_6", "P_128", "PIT/OD (23)"},
                      OldVariantCase{2017, 27, 24, "2017/12/20/4843/", "1-0E", "P_6", "P_142", "PIT/OD (22)"},
                      OldVariantCase{2017, 22, 24, "2017/12/20/4843/", "1-0E", "P_6", "P_142", "PIT/OD (22)"},
                      OldVariantCase{2016, 22, 23, "2016/06/28/3369/", "1-0E", "P_6", "P_142", "PIT/OD (22)"},
                      OldVariantCase{2015, 22, 22, "2016/01/05/3061/", "1-0E", "P_6", "P_142", "PIT/OD (21)",
                                     "OsobaFizyczna", "AdresZamieszkania"}));

// The writers of the earlier years refuse the returns before their first
// year: nothing written, nothing registered.
struct EarlyCase {
  int year;
  int (*writer)(int);
  const char* message;
};

class Pit37XmlEarlyYears : public Pit37Xml, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(Pit37XmlEarlyYears, TheOlderWritersRefuseTheYearsBeforeTheirFirst) {
  const EarlyCase& c = GetParam();
  FixtureReturn(c.year);
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  uitest::Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  RunScreen([&] { c.writer(1); });
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots().back().find(c.message), std::string::npos) << AllShots();
  EXPECT_TRUE(Register("KDE").empty());
  EXPECT_TRUE(XmlFilesUnder(dir->file("")).empty());
}

INSTANTIATE_TEST_SUITE_P(Years, Pit37XmlEarlyYears,
                         ::testing::Values(EarlyCase{2016, WritePit37XmlV24To27, "Eksport danych od roku 2017."},
                                           EarlyCase{2014, WritePit37XmlV22To24, "Eksport danych od roku 2015."}));

// A PIT/O that cannot be written (the countries table cannot be opened)
// stops the export: the return says it carries a PIT/O, so no file without
// it is written or registered.
TEST_F(Pit37Xml, APitOThatCannotBeWrittenStopsTheExport) {
  FixtureReturn(2023, '1', {{"K05", "1"}});
  Row('6', 1, {{"D01", "1234563218"}, {"O05", "100.00"}});
  quiltest::WriteFile(dir->file("common/Q5KRAJ.DBF"), "not a table at all, not a table at all, no");
  ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
  d4tag_select(ReturnAttachmentsBinding.table, ReturnAttachmentsBinding.tags[2]);
  uitest::Snapshots().clear();
  Snap();
  Key(kKeyEnter);
  RunScreen([] { WritePit37XmlV30(1); });
  EXPECT_NE(AllShots().find("podczas eksportu"), std::string::npos) << AllShots();
  EXPECT_TRUE(Register("KDE").empty());
  EXPECT_TRUE(XmlFilesUnder(dir->file("")).empty());
  EXPECT_NE(ReturnField("A08"), "T");
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The rows of the variants before 2019: a joint return whose taxpayer has
// employment and pensions and whose spouse has employment; with the return's
// manner individual the spouse's row is still written.
struct OldBoxesCase {
  int year;
  int writer;
  char manner;
  const char* boxes;
};

class Pit37XmlOldBoxes : public Pit37Xml, public ::testing::WithParamInterface<OldBoxesCase> {};

TEST_P(Pit37XmlOldBoxes, TheRowsAndTheTaxPartStandInTheirNumbers) {
  const OldBoxesCase& c = GetParam();
  Open(c.year, c.manner);
  Put({{"A02", "1"}, {"D01", "1234563218"}, {"F01", "KOWALSKI"}, {"E01", "JAN"}, {"D02", "80010112345"},
       {"F05", "KOWALSKA"}, {"E05", "ANNA"}, {"DA1", "19800101"}, {"DA2", "19820310"}, {"RWS", "1"},
       {"A13", "T"}, {"A14", "T"}, {"N.O01", "50000.00"}, {"N.O02", "1335.00"}, {"N.O03", "48665.00"}, {"N06", "4000"},
       {"N.O06", "12000.00"}, {"N.O07", "12000.00"}, {"N07", "900"},
       {"N.O40", "62000.00"}, {"N.O41", "1335.00"}, {"N.O42", "60665.00"}, {"N11", "4900"},
       {"N.O44", "30000.00"}, {"N.O45", "1335.00"}, {"N.O46", "28665.00"}, {"N12", "2500"},
       {"O09", "5000.00"}, {"N.O05", "55665.00"}, {"N01", "55665"}, {"O38", "9458.88"}, {"O43", "4000.00"},
       {"N02", "5459"}, {"N04", "559"}, {"K02", "1"}, {"A11", "2"}, {"H03", "ANNA KOWALSKA"}});
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(d4write(ReturnAmountsBinding.table, d4recno(ReturnAmountsBinding.table)), 0);
  Export(c.writer);
  UseRegisteredFile();
  EXPECT_EQ(Boxes(), c.boxes);
  EXPECT_EQ(Q("count(/*/" + L("Podmiot2") + ")"), c.manner == '2' ? "1" : "0");
}

// Variant 25: rows from 35 (pensions 42, totals 62), the spouse's from 66,
// the tax part from 97, the PIT/D count in 131 and no filer with it (no
// PIT/O and no PIT/2K: no 128, no 130).
// Variants 22 to 24: rows from 37 and 68, the tax part from 99; the filer of
// the PIT/D is written with one attached (up to '2' for a 2017 return in the
// later lists, up to '3' in the lists of 2015 to 2017).
INSTANTIATE_TEST_SUITE_P(
    Variants, Pit37XmlOldBoxes,
    ::testing::Values(
        OldBoxesCase{2018, 27, '2',
                     "P_6=2;P_7=1;P_8=1;P_35=50000.00;P_36=1335.00;P_37=48665.00;P_39=4000;P_42=12000.00;"
                     "P_43=12000.00;P_44=900;P_62=62000.00;P_63=1335.00;P_64=60665.00;P_65=4900;P_66=30000.00;"
                     "P_67=1335.00;P_68=28665.00;P_70=2500;P_97=5000.00;P_102=55665.00;P_104=55665;"
                     "P_105=9458.88;P_107=4000.00;P_113=5459;P_114=559;P_131=1;"},
        OldBoxesCase{2018, 27, '1',
                     "P_6=1;P_7=1;P_35=50000.00;P_36=1335.00;P_37=48665.00;P_39=4000;P_42=12000.00;"
                     "P_43=12000.00;P_44=900;P_62=62000.00;P_63=1335.00;P_64=60665.00;P_65=4900;P_66=30000.00;"
                     "P_67=1335.00;P_68=28665.00;P_70=2500;P_97=5000.00;P_102=55665.00;P_104=55665;"
                     "P_105=9458.88;P_107=4000.00;P_113=5459;P_114=559;P_131=1;"},
        OldBoxesCase{2016, 22, '2',
                     "P_6=2;P_7=1;P_8=1;P_37=50000.00;P_38=1335.00;P_39=48665.00;P_41=4000;P_44=12000.00;"
                     "P_45=12000.00;P_46=900;P_64=62000.00;P_65=1335.00;P_66=60665.00;P_67=4900;P_68=30000.00;"
                     "P_69=1335.00;P_70=28665.00;P_72=2500;P_99=5000.00;P_103=0.00;P_111=0.00;P_112=55665;"
                     "P_113=9458.88;P_115=0.00;P_116=4000.00;P_122=0.00;P_126=5459;P_127=0;P_128=559;"
                     "P_143=1;P_146=2;P_148=ANNA KOWALSKA;"}));

}  // namespace
