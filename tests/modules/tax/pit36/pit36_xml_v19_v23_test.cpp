// The PIT-36 e-declarations of 2013 to 2016 over a stored return: the
// issue's computed return of 2016 in variant 23 read back by xmllint, the
// variant of each working year with its head, subject prefixes and
// statutory texts, the value forms, the attachment boxes, and a return
// year before 2013 refused with nothing written or registered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit36/xml/pit36_xml_v19_v23.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_export_fixture.h"

namespace QUIL_FILE_SCOPE {

using Fields = std::vector<std::pair<const char*, double>>;

// FixtureReturn stores the return and its three side rows, a test may then change fields and write
// them again, and Export produces the file. Q, Box, Has and Head are used after UseRegisteredFile,
// which turns them to the file that was registered.
class Pit36XmlV19 : public pit36test::Pit36Export {
 protected:
  void SetUp() override {
    Pit36Export::SetUp();
    ASSERT_EQ(d4go(TaxOfficesBinding.table, 1), 0);
    f4assign(Field(&TaxOfficesBinding, "XML"), "1435");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
  }
  // The return of Kowalski Jan of the working year, as computed.
  void FixtureReturn(int year, int returnYear = 0, const char* manner = "1", const char* nip = "5260001246") {
    // The tables are closed before the year changes and opened after it, so that they are opened
    // under the year asked for.
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", returnYear ? returnYear : year);
    Put(kPit36Return, "A01", manner);
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "A11", "3");
    Put(kPit36Return, "D01", nip);
    Put(kPit36Return, "F01", "Kowalski");
    Put(kPit36Return, "E01", "Jan");
    Put(kPit36Return, "DA1", "19800101");  // the attachments' person blocks require it
    if (*manner == '2') {
      Put(kPit36Return, "D02", "86020254321");
      Put(kPit36Return, "F05", "Kowalska");
      Put(kPit36Return, "E05", "Anna");
    }
    // The figures are stored, not computed here, so they have to agree by hand: 24802.86 less 4000
    // is 20802.86, rounded to 20803 in N02, and that less 16500 leaves 4303 in O54. Whoever
    // changes one must change those that follow from it.
    for (const auto& [name, value] : Fields{{"O09", 12000},    {"O11", 116665},   {"O35", 116665},
                                            {"N01", 116665},   {"O38", 24802.86}, {"O42", 24802.86},
                                            {"O43", 4000},     {"O50", 20802.86}, {"N02", 20803},
                                            {"O53", 16500},    {"O54", 4303},     {"O52", 4303},
                                            {"N03", 16500}})
      Put(kPit36Return, name, value);
    Write(kPit36Return);
    AddRow(kPit36Amounts, 1);
    // The later fields are sums of the two groups before them: O40 is 60000 + 120000, O41 is 1335
    // + 50000, O42 is 58665 + 70000 and O43 is 4500 + 12000.
    for (const auto& [name, value] :
         Fields{{"O01", 60000}, {"O02", 1335}, {"O03", 58665}, {"O05", 4500}, {"O09", 120000}, {"O10", 50000},
                {"O11", 70000}, {"O13", 12000}, {"O40", 180000}, {"O41", 51335}, {"O42", 128665}, {"O43", 16500},
                {"O105", 4303}})
      Put(kPit36Amounts, name, value);
    for (int n = 49; n <= 60; ++n) Put(kPit36Amounts, ("N" + std::to_string(n)).c_str(), 1000.0);
    Write(kPit36Amounts);
    AddRow(kPit36Continuation, 1);
    AddRow(kPit36Supplement, 1);
    GoToReturn(1);
    // 7 is three bits, as many as the rows added beside the return: amounts, continuation and
    // supplement. A smaller value means that a row was not found for this return.
    ASSERT_EQ(PositionPit36Return(), 7);
  }
  // An attachment row of the return.
  void Attachment(const char* kind, const char* person, long ordinal = 1) {
    AppendBlank(&ReturnAttachmentsBinding);
    f4assign(Field(&ReturnAttachmentsBinding, "TYP"), kind);
    f4assign(Field(&ReturnAttachmentsBinding, "A01"), person);
    f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), 1);
    f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), ordinal);
    f4assign(Field(&ReturnAttachmentsBinding, "I01"), "GAMMA SP. Z O.O.");
    f4assign(Field(&ReturnAttachmentsBinding, "I02"), "WARSZAWA");
    f4assign_long(Field(&ReturnAttachmentsBinding, "K01"), 1);
    ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
    d4flush(ReturnAttachmentsBinding.table);
  }
  void Export() {
    // The key is queued before the screen runs, ready for the message that waits for it. The
    // result 0 does not mean that a file was written: the refused return of 2012 gives 0 as well.
    uitest::Key(kKeyEnter);
    RunScreen([] { EXPECT_EQ(WritePit36XmlV19To25(1), 0); });
  }
  // The caller closes the predicate itself: Rok'] completes the step, and
  // KodFormularza']/@kodPodatku goes on to an attribute of the element.
  std::string Head(const std::string& what) const {
    return Q("string(/*/*[local-name()='Naglowek']/*[local-name()='" + what + ")");
  }
};

TEST_F(Pit36XmlV19, TheComputedReturnOf2016) {
  FixtureReturn(2016);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-36 2016(0) Kowalski Jan.xml");
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2016/08/18/3470/");
  EXPECT_EQ(Head("KodFormularza']/@kodSystemowy"), "PIT-36 (23)");
  EXPECT_EQ(Head("KodFormularza']/@kodPodatku"), "PIT");
  EXPECT_EQ(Head("KodFormularza']/@rodzajZobowiazania"), "Z");
  EXPECT_EQ(Head("KodFormularza']/@wersjaSchemy"), "1-1E");
  EXPECT_EQ(Head("WariantFormularza']"), "23");
  EXPECT_EQ(Head("CelZlozenia']"), "1");
  EXPECT_EQ(Head("CelZlozenia']/@poz"), "P_10");
  EXPECT_EQ(Head("Rok']"), "2016");
  EXPECT_EQ(Head("KodUrzedu']"), "1435");
  // An empty value means that the element must be absent. The other rows also fix the form of the
  // number: 60000 is written as 60000.00 in P_43, but 4500 as plain 4500 in P_47.
  const std::pair<const char*, const char*> boxes[] = {
      {"P_6", "1"},        {"P_43", "60000.00"}, {"P_44", "1335.00"},  {"P_45", "58665.00"}, {"P_46", ""},
      {"P_47", "4500"},    {"P_53", "120000.00"}, {"P_54", "50000.00"}, {"P_55", "70000.00"}, {"P_57", "12000"},
      {"P_90", "180000.00"}, {"P_91", "51335.00"}, {"P_92", "128665.00"}, {"P_93", "16500"},
      {"P_153", "12000.00"}, {"P_157", "116665.00"}, {"P_187", "116665.00"}, {"P_190", "116665"},
      {"P_191", "24802.86"}, {"P_195", "24802.86"}, {"P_196", "4000.00"}, {"P_205", "20802.86"},
      {"P_206", "20803"},  {"P_207", "16500.00"}, {"P_208", "4303.00"}, {"P_209", ""},  {"P_215", "16500"},
      {"P_228", "4303.00"}, {"P_229", "4303.00"}, {"P_230", ""},          {"P_280", "1000"}, {"P_291", "1000"},
  };
  for (const auto& [element, value] : boxes) {
    SCOPED_TRACE(element);
    // Box gives an empty text for a missing element as well, so absence has to be asked of Has.
    if (*value) {
      EXPECT_EQ(Box(element), value);
    } else {
      EXPECT_FALSE(Has(element));
    }
  }
  EXPECT_EQ(Q("string(/*/*[local-name()='Oswiadczenie'])"), "1");
  EXPECT_EQ(Q("string(/*/*[local-name()='Pouczenia'])"), "1");
  EXPECT_EQ(Q("count(//*[local-name()='Podmiot2'])"), "0");
  EXPECT_EQ(Q("count(/*/*[local-name()='Zalaczniki'])"), "0");
  const std::vector<std::string> rows = Register("KDE,ROK,NRK");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "14|2016|0");
  // This is N49 of the return, which the fixture leaves unset; the 1000 it stores under the same
  // name goes into the amounts row.
  EXPECT_EQ(ReturnField("N49"), "1");
}

// The variant of each working year, its head and its texts; the subject
// blocks' prefixes.
struct YearCase {
  int year, returnYear;
  const char *path, *variant, *schema, *declaration, *instruction3, *role;
  const char* personPrefix;  // of the taxpayer's OsobaFizyczna and AdresZamieszkania
};
class Pit36XmlV19Years : public Pit36XmlV19, public ::testing::WithParamInterface<YearCase> {};

TEST_P(Pit36XmlV19Years, EachWorkingYearWritesItsVariant) {
  const YearCase& c = GetParam();
  FixtureReturn(c.year, c.returnYear);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Q("namespace-uri(/*)"), c.path);
  EXPECT_EQ(Head("WariantFormularza']"), c.variant);
  EXPECT_EQ(Head("KodFormularza']/@wersjaSchemy"), c.schema);
  const std::string declaration = c.declaration;
  // Compares only the start of the text, over the length of the expected one. size() counts bytes
  // and XPath counts characters, so the expected text has to be ASCII; a Polish letter in it would
  // ask for too many characters.
  EXPECT_EQ(Q("substring(/*/*[local-name()='Oswiadczenie'], 1, " + std::to_string(declaration.size()) + ")"),
            declaration);
  const std::string third = c.instruction3;
  // An expected text of length 0 asks for no characters and matches whatever is there, so this
  // comparison binds only the two rows of variant 19.
  EXPECT_EQ(Q("substring(/*/*[local-name()='Pouczenie3'], 1, " + std::to_string(third.size()) + ")"), third);
  EXPECT_EQ(Q("string(/*/*[local-name()='Podmiot1']/@poz)"), c.role);
  const std::string prefix = *c.personPrefix ? std::string(c.personPrefix) + ":" : "";
  // name() keeps the prefix that local-name() would drop. Variant 22 writes these two elements
  // without one, while AdresPol inside the address stays in etd in every row.
  EXPECT_EQ(Q("name(/*/*[local-name()='Podmiot1']/*[1])"), prefix + "OsobaFizyczna");
  EXPECT_EQ(Q("name(/*/*[local-name()='Podmiot1']/*[2])"), prefix + "AdresZamieszkania");
  EXPECT_EQ(Q("name(/*/*[local-name()='Podmiot1']/*[2]/*[1])"), "etd:AdresPol");
}
// Two rows share the working year 2014, so the test name needs the return year too: 2014_0 and
// 2014_2013. googletest rejects repeated names.
INSTANTIATE_TEST_SUITE_P(
    Years, Pit36XmlV19Years,
    ::testing::Values(YearCase{2013, 0, "http://crd.gov.pl/wzor/2013/11/25/1384/", "19", "1-0E",
                               "W przypadku zaznaczenia w poz.6 ", "Za podanie nieprawdy", "P_1A", "etd"},
                      YearCase{2014, 0, "http://crd.gov.pl/wzor/2014/12/31/1961/", "20", "1-1E",
                               "W przypadku zaznaczenia w poz. 6", "", "", "etd"},
                      YearCase{2014, 2013, "http://crd.gov.pl/wzor/2013/11/25/1384/", "19", "1-0E",
                               "W przypadku zaznaczenia w poz.6 ", "Za podanie nieprawdy", "P_1A", "etd"},
                      YearCase{2015, 0, "http://crd.gov.pl/wzor/2016/01/05/3059/", "22", "1-0E",
                               "W przypadku zaznaczenia w poz. 6", "", "", ""}),
    [](const auto& info) { return std::to_string(info.param.year) + "_" + std::to_string(info.param.returnYear); });

// A return of a year before 2013 is refused: nothing written or registered.
TEST_F(Pit36XmlV19, AReturnBefore2013IsRefused) {
  FixtureReturn(2013, 2012);
  uitest::Snapshots().clear();
  // The snapshot is queued ahead of the Enter that Export adds, so it is taken while the message
  // is still on the screen.
  uitest::Snap();
  Export();
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(uitest::Snapshots()[0].find("Eksport danych od roku 2013."), std::string::npos) << AllShots();
  EXPECT_TRUE(Register("KDE").empty());
}

// A joint return of 2016 whose spouse has no NIP or PESEL: the export is
// refused naming the spouse; no file, no register row.
TEST_F(Pit36XmlV19, AJointReturnWithoutTheSpousesIdentifierIsRefused) {
  FixtureReturn(2016, 0, "2");
  // The joint fixture gives the spouse a PESEL, so it is cleared afterwards; the return then
  // differs from that fixture in the identifier alone.
  Put(kPit36Return, "D02", "");
  Write(kPit36Return);
  uitest::Snapshots().clear();
  uitest::Snap();
  uitest::Key(kKeyEnter);
  RunScreen([] { WritePit36XmlV19To25(1); });
  for (const char* line : {"Brak NIP lub PESEL małżonka:", "Anna Kowalska", "Eksport zostanie przerwany."})
    EXPECT_NE(AllShots().find(line), std::string::npos) << line << "\n" << AllShots();
  EXPECT_TRUE(Register("KDE").empty());
  // Searches the subfolders too, so a file with this extension left behind anywhere under the
  // test's directory fails.
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
    EXPECT_NE(e.path().extension(), ".xml") << e.path();
}

// The attachments of a 2015 and a 2016 return: a taxpayer's PIT/B in
// variant 14, a spouse's PIT/B of an individual return left out, the PIT/O
// numbered 1, and the ORD-ZU of a correction with reasons (variant 3 in
// 2016, 2 in 2015); a correction without reasons has none.
struct AttachmentCase {
  int year;
  const char* reason;
  const char* ordZu;       // the ORD-ZU's variant, "" none
  const char* pitBSchema;  // of the PIT/B edition 14 of the year
};
class Pit36XmlV19Attachments : public Pit36XmlV19, public ::testing::WithParamInterface<AttachmentCase> {};

TEST_P(Pit36XmlV19Attachments, TheAttachmentsOfTheYear) {
  const AttachmentCase& c = GetParam();
  FixtureReturn(c.year);
  // Purpose 2 makes the return a correction in every row, so whether an ORD-ZU appears depends on
  // the reason alone, which is what the two rows of 2016 compare.
  Put(kPit36Return, "A02", "2");
  Put(kPit36Return, "I05", c.reason);
  Write(kPit36Return);
  Attachment("3", "P");
  // The spouse's row has the same kind and ordinal as the taxpayer's; the count of 1 below holds
  // because the return is filed alone.
  Attachment("3", "M");
  Attachment("6", "P", 1);
  Export();
  UseRegisteredFile();
  const std::string z = "/*/*[local-name()='Zalaczniki']";
  EXPECT_EQ(Q("count(" + z + "/*[local-name()='Zalacznik_PIT_B'])"), "1");
  EXPECT_EQ(Q("string(" + z + "/*[local-name()='Zalacznik_PIT_B']//*[local-name()='KodFormularza']/@wersjaSchemy)"),
            c.pitBSchema);
  EXPECT_EQ(Q("string(" + z + "/*[local-name()='Zalacznik_PIT_B']//*[local-name()='WariantFormularza'])"), "14");
  EXPECT_EQ(Q("count(" + z + "/*[local-name()='Zalacznik_PIT_O'])"), "1");
  // string() of a missing element is empty, so the row without reasons passes when there is no
  // ORD-ZU to read a variant from.
  EXPECT_EQ(Q("string(" + z + "//*[local-name()='Zalacznik_ORD-ZU']//*[local-name()='WariantFormularza'])"), c.ordZu);
}
INSTANTIATE_TEST_SUITE_P(Cases, Pit36XmlV19Attachments,
                         ::testing::Values(AttachmentCase{2016, "Błędna kwota", "3", "2-0E"},
                                           AttachmentCase{2016, "", "", "2-0E"},
                                           AttachmentCase{2015, "Błędna kwota", "2", "1-0E"}),
                         [](const auto& info) {
                           // The year alone would give 2016 twice, and the reason itself cannot
                           // serve, since googletest takes only ASCII letters, digits and
                           // underscores in these names.
                           return std::to_string(info.param.year) + (*info.param.reason ? "_reasons" : "_none");
                         });

// Variants 19 and 20 write the income of art. 45 ust. 3c from its grosze.
TEST_F(Pit36XmlV19, TheOlderFormsWriteTheIncomeStoredInGrosze) {
  FixtureReturn(2014);
  // The field holds grosze: 123456 divided by 100 is the 1234.56 read from P_307. Working year
  // 2014 with no other return year gives variant 20.
  Put(kPit36Return, "N14", 123456.0);
  Write(kPit36Return);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Box("P_307"), "1234.56");
}

}  // namespace
