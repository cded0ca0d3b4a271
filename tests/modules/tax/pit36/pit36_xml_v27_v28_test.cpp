// The PIT-36 e-declarations of 2017 to 2020 over a stored return (no
// computation): the head and boxes of each variant read back by xmllint,
// the register row, the spouse's part only on a joint return, the boxes'
// conditions and order, the attachments embedded, and the refusals that
// write and register nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/text/convert.h"
#include "modules/tax/pit36/xml/pit36_xml_v25_v26.h"
#include "modules/tax/pit36/xml/pit36_xml_v27_v28.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_export_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

class Pit36XmlV27V28 : public pit36test::Pit36Export {
 protected:
  void SetUp() override {
    Pit36Export::SetUp();
    ASSERT_EQ(d4go(TaxOfficesBinding.table, 1), 0);
    f4assign(Field(&TaxOfficesBinding, "XML"), "1435");
    ASSERT_EQ(d4write(TaxOfficesBinding.table, 1), 0);
  }
  // The stored return of Kowalski Jan of the working year: employment
  // 60000.00 with costs 3000.00 and advances 4500.00, the tax 9164.88 and
  // 4665.00 to pay.
  void FixtureReturn(int year, const char* manner = "1") {
    year_ = year;
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    AddReturn(1);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "A01", manner);
    Put(kPit36Return, "A02", "1");
    Put(kPit36Return, "D01", "5260001246");
    Put(kPit36Return, "F01", "Kowalski");
    Put(kPit36Return, "E01", "Jan");
    Put(kPit36Return, "DA1", "19800101");  // the attachments' person blocks require it
    Put(kPit36Return, "E09", "NNNNNNNNNNNNN");
    Put(kPit36Return, "E10", "NNNNNNNNNNNNN");
    Put(kPit36Return, "O35", 57000.0);
    Put(kPit36Return, "N01", 57000.0);
    Put(kPit36Return, "O38", 9164.88);
    Put(kPit36Return, "O42", 9164.88);
    Put(kPit36Return, "N02", 9165.0);
    Put(kPit36Return, "O53", 4500.0);
    Put(kPit36Return, "O54", 4665.0);
    if (manner[0] == '2') {
      Put(kPit36Return, "D02", "86020254321");
      Put(kPit36Return, "F05", "Kowalska");
      Put(kPit36Return, "E05", "Anna");
      Put(kPit36Return, "DA2", "19860202");  // every person block requires it
    }
    Write(kPit36Return);
    AddRow(kPit36Amounts, 1);
    for (auto [name, value] : {std::pair{"O01", 60000.0}, {"O02", 3000.0}, {"O03", 57000.0}, {"O05", 4500.0},
                               {"O40", 60000.0}, {"O41", 3000.0}, {"O42", 57000.0}, {"O43", 4500.0}})
      Put(kPit36Amounts, name, value);
    Write(kPit36Amounts);
    AddRow(kPit36Continuation, 1);
    Write(kPit36Continuation);
    AddRow(kPit36Supplement, 1);
    Write(kPit36Supplement);
    GoToReturn(1);
    ASSERT_EQ(PositionPit36Return(), 7);
  }
  void Export(int automatic = 1) {
    Key(kKeyEnter);
    const int year = year_;
    RunScreen([year, automatic] {
      EXPECT_EQ(year <= 2018 ? WritePit36XmlV26(automatic)
                             : year == 2019 ? WritePit36XmlV27(automatic) : WritePit36XmlV28(automatic),
                0);
    });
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
  // The element names of PozycjeSzczegolowe in the file's order, one a line.
  std::string Positions() const {
    std::string names;
    const std::string xml = quiltest::ReadFile(path);
    for (std::size_t at = xml.find("<P_"); at != std::string::npos; at = xml.find("<P_", at + 1)) {
      const std::size_t end = xml.find_first_of(">/ ", at);
      names += xml.substr(at + 1, end - at - 1) + "\n";
    }
    return names;
  }
  std::string Head(const std::string& what) const {
    return Q("string(/*/*[local-name()='Naglowek']/*[local-name()='" + what + ")");
  }
  int year_ = 2020;
};

struct YearCase {
  int year;
  const char* path;
  const char* code;
  const char* schema;
  const char* variant;
  std::vector<std::pair<const char*, const char*>> boxes;  // "": absent
  const char* lastTwo;                                      // the last two children of the root
  const char* postOffices;                                  // Poczta elements
};

const YearCase kYearCases[] = {
      {2020,
       "http://crd.gov.pl/wzor/2021/01/21/10311/",
       "PIT-36 (28)",
       "1-0E",
       "28",
       {{"P_6", "1"},
        {"P_67", "60000.00"},
        {"P_68", "3000.00"},
        {"P_69", "57000.00"},
        {"P_70", ""},
        {"P_71", "4500"},
        {"P_120", "60000.00"},
        {"P_123", "4500"},
        {"P_192", "0.00"},
        {"P_213", "0.00"},
        {"P_225", "0.00"},
        {"P_250", "0.00"},
        {"P_253", "57000.00"},
        {"P_256", "57000"},
        {"P_257", "9164.88"},
        {"P_261", "9164.88"},
        {"P_268", "0.00"},
        {"P_270", "9165"},
        {"P_272", "4665.00"},
        {"P_273", ""},
        {"P_382", "0.00"},
        {"P_395", "0.00"},
        {"P_397", ""},
        {"P_124", ""},
        {"P_8", ""},
        {"P_11", ""},
        {"P_193", ""},
        {"P_399", ""},
        {"P_189_2", ""}},
       "Oswiadczenie Pouczenia", "0"},
      {2019,
       "http://crd.gov.pl/wzor/2020/01/21/9033/",
       "PIT-36 (27)",
       "1-1E",
       "27",
       {{"P_63", "60000.00"},
        {"P_64", "3000.00"},
        {"P_67", "4500"},
        {"P_116", "60000.00"},
        {"P_188", "0.00"},
        {"P_209", "0.00"},
        {"P_221", "57000.00"},
        {"P_224", "57000"},
        {"P_225", "9164.88"},
        {"P_229", "9164.88"},
        {"P_238", "9165"},
        {"P_240", "4665.00"},
        {"P_241", ""},
        {"P_250", ""},
        {"P_363", "0.00"},
        {"P_120", ""},
        {"P_189", ""}},
       "Oswiadczenie Pouczenia", "0"},
      {2018,
       "http://crd.gov.pl/wzor/2018/12/12/6398/",
       "PIT-36 (26)",
       "1-0E",
       "26",
       {{"P_6", "1"},
        {"P_43", "60000.00"},
        {"P_44", "3000.00"},
        {"P_45", "57000.00"},
        {"P_46", ""},
        {"P_47", "4500"},
        {"P_94", "60000.00"},
        {"P_95", "3000.00"},
        {"P_97", "4500"},
        {"P_198", "57000.00"},
        {"P_201", "57000"},
        {"P_202", "9164.88"},
        {"P_206", "9164.88"},
        {"P_213", "0.00"},
        {"P_215", "9165"},
        {"P_216", "4500.00"},
        {"P_217", "4665.00"},
        {"P_218", ""},
        {"P_338", ""},
        {"P_340", "0.00"},
        {"P_342", ""},
        {"P_420", ""},
        {"P_8", ""}},
       "Oswiadczenie Pouczenia", "1"},
      {2017,
       "http://crd.gov.pl/wzor/2017/12/20/4844/",
       "PIT-36 (25)",
       "1-0E",
       "25",
       {{"P_43", "60000.00"},
        {"P_47", "4500"},
        {"P_90", "60000.00"},
        {"P_187", "57000.00"},
        {"P_190", "57000"},
        {"P_191", "9164.88"},
        {"P_195", "9164.88"},
        {"P_205", "0.00"},
        {"P_206", "9165"},
        {"P_208", "4665.00"},
        {"P_209", ""},
        {"P_215", "0"},
        {"P_224", ""},
        {"P_226", "0.00"},
        {"P_324", "0.00"},
        {"P_228", ""},
        {"P_330", ""}},
       "Oswiadczenie Pouczenia", "1"},
};

class Pit36XmlYear : public Pit36XmlV27V28, public ::testing::WithParamInterface<YearCase> {};

TEST_P(Pit36XmlYear, TheStoredReturnIsWrittenInTheYearsVariantAndRegistered) {
  {
    const YearCase& c = GetParam();
    FixtureReturn(c.year);
    Export();
    UseRegisteredFile();
    EXPECT_EQ(fileName, "PIT-36 " + std::to_string(c.year) + "(0) Kowalski Jan.xml");
    EXPECT_EQ(Q("namespace-uri(/*)"), c.path);
    EXPECT_EQ(Head("KodFormularza']/@kodSystemowy"), c.code);
    EXPECT_EQ(Head("KodFormularza']/@wersjaSchemy"), c.schema);
    EXPECT_EQ(Head("WariantFormularza']"), c.variant);
    EXPECT_EQ(Head("CelZlozenia']"), "1");
    EXPECT_EQ(Head("Rok']"), std::to_string(c.year));
    EXPECT_EQ(Head("KodUrzedu']"), "1435");
    EXPECT_EQ(Q("count(//*[local-name()='Podmiot2'])"), "0");
    EXPECT_EQ(Q("count(//*[local-name()='Podmiot1']//*[local-name()='Poczta'])"), c.postOffices);
    EXPECT_EQ(Q("count(/*/*[local-name()='Zalaczniki'])"), "0");
    for (const auto& [element, value] : c.boxes) {
      SCOPED_TRACE(element);
      if (*value) {
        EXPECT_EQ(Box(element), value);
      } else {
        EXPECT_FALSE(Has(element));
      }
    }
    EXPECT_EQ(Q("concat(local-name(/*/*[last()-1]), ' ', local-name(/*/*[last()]))"), c.lastTwo);
    const std::vector<std::string> rows = Register("KDE,ROK,NRK");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "14|" + std::to_string(c.year) + "|0");
    EXPECT_EQ(ReturnField("N49"), "1");
  }
}
INSTANTIATE_TEST_SUITE_P(Years, Pit36XmlYear, ::testing::ValuesIn(kYearCases),
                         [](const auto& info) { return std::to_string(info.param.year); });

// A joint return of 2020 writes the spouse, the spouse's rows and months;
// filed alone the same fields write none of them, while the marks 12 and 13
// of the spouse's column of part C are written either way.
class Pit36XmlManner : public Pit36XmlV27V28, public ::testing::WithParamInterface<const char*> {};

TEST_P(Pit36XmlManner, TheSpousesBoxesGoOnlyIntoAJointReturn) {
  {
    const char* manner = GetParam();
    FixtureReturn(2020, manner);
    Put(kPit36Return, "E10", "NNNNNNNNNNNTT");
    Put(kPit36Return, "O08", 100.0);
    Write(kPit36Return);
    Put(kPit36Amounts, "O44", 20000.0);
    Put(kPit36Amounts, "O45", 3000.0);
    Put(kPit36Amounts, "O46", 17000.0);
    Put(kPit36Amounts, "N13", 50.0);
    Put(kPit36Amounts, "N61", 700.0);
    Write(kPit36Amounts);
    Export();
    UseRegisteredFile();
    const bool joint = manner[0] == '2';
    EXPECT_EQ(Q("count(//*[local-name()='Podmiot2'])"), joint ? "1" : "0");
    EXPECT_EQ(Box("P_124"), joint ? "20000.00" : "");
    EXPECT_EQ(Box("P_126"), joint ? "17000.00" : "");
    EXPECT_EQ(Box("P_189_2"), joint ? "brak" : "");
    EXPECT_EQ(Box("P_191"), joint ? "100.00" : "");
    EXPECT_EQ(Box("P_326"), joint ? "700" : "");
    EXPECT_EQ(Box("P_411"), joint ? "50" : "");
    EXPECT_EQ(Box("P_59"), "1");
    EXPECT_EQ(Box("P_61"), "1");
  }
}
INSTANTIATE_TEST_SUITE_P(Manners, Pit36XmlManner, ::testing::Values("2", "1"),
                         [](const auto& info) { return std::string(info.param[0] == '2' ? "Joint" : "Alone"); });

// The boxes' conditions and order: the year beside mark 3, mark 7 only
// without mark 6, the exempt income only with mark 2, the balance box of an
// overpayment, row 6 of the second months' grid kept at 0 when another of
// its columns is set, months that cancel out left out; variant 28 puts the
// taxpayer's column of H before the spouse's, variant 27 its own order.
TEST_F(Pit36XmlV27V28, EachBoxIsWrittenOnItsConditionInTheFormsOrder) {
  FixtureReturn(2020, "2");
  Put(kPit36Return, "E09", "NNNTNNTTNNNNN");
  Put(kPit36Return, "L02", 2018.0);
  Put(kPit36Return, "O25", 10.0);
  Put(kPit36Return, "O52", 0.0);
  Write(kPit36Return);
  Put(kPit36Amounts, "O09", 1000.0);
  Put(kPit36Amounts, "O14", 300.0);
  Put(kPit36Amounts, "O88", 250.0);
  Put(kPit36Amounts, "O105", 250.0);
  Put(kPit36Amounts, "N01", 100.0);
  Put(kPit36Amounts, "N02", -100.0);
  Put(kPit36Amounts, "N25", 40.0);
  Write(kPit36Amounts);
  Put(kPit36Continuation, "N149", 600.0);
  Write(kPit36Continuation);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Box("P_42"), "1");
  EXPECT_EQ(Box("P_62_1"), "2018");
  EXPECT_EQ(Box("P_48"), "1");
  EXPECT_FALSE(Has("P_50"));
  EXPECT_EQ(Box("P_77"), "1000.00");
  EXPECT_FALSE(Has("P_82"));  // mark 2 not set
  EXPECT_EQ(Box("P_397"), "250.00");
  EXPECT_FALSE(Has("P_395"));
  EXPECT_EQ(Box("P_303"), "0");
  EXPECT_EQ(Box("P_317"), "600");
  EXPECT_FALSE(Has("P_399"));
  EXPECT_FALSE(Has("P_400"));
  EXPECT_EQ(Box("P_423"), "40");
  const std::string order = Positions();
  EXPECT_NE(order.find("P_42\nP_62_1\nP_48"), std::string::npos) << order;
  EXPECT_NE(order.find("P_213\nP_215\nP_214"), std::string::npos) << order;
  EXPECT_NE(order.find("P_397\nP_396"), std::string::npos) << order;
}

TEST_F(Pit36XmlV27V28, Variant27NumbersAndOrdersItsOwnBoxes) {
  FixtureReturn(2019, "2");
  Put(kPit36Return, "E09", "NNTTNNNNNNNTT");
  Put(kPit36Return, "L02", 2018.0);
  Put(kPit36Return, "O10", 5.0);
  Put(kPit36Return, "O65", 7.0);
  Put(kPit36Return, "O66", 3.0);
  Put(kPit36Return, "E10", "NNNTNNNNNNNNN");
  Put(kPit36Return, "L03", 2017.0);
  for (const char* k : {"K01", "K13", "K07", "K11", "K14"}) Put(kPit36Return, k, 1.0);
  Write(kPit36Return);
  Put(kPit36Amounts, "O14", 300.0);
  Write(kPit36Amounts);
  Put(kPit36Continuation, "O175", 999.0);  // the PIT/ZG income has no place in 2019
  Write(kPit36Continuation);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Box("P_58_1"), "2018");
  EXPECT_FALSE(Has("P_62_1"));
  EXPECT_EQ(Box("P_63"), "60000.00");
  EXPECT_EQ(Box("P_78"), "300.00");  // exempt income with mark 2
  EXPECT_EQ(Box("P_446"), "1");
  for (const char* absent : {"P_225A", "P_258A", "P_477", "P_478", "P_490"}) EXPECT_FALSE(Has(absent)) << absent;
  const std::string order = Positions();
  EXPECT_NE(order.find("P_188\nP_189\nP_190\nP_191"), std::string::npos) << order;
  EXPECT_NE(order.find("P_445\nP_446\nP_456\nP_450\nP_447"), std::string::npos) << order;
  EXPECT_NE(order.find("P_42\nP_58_1\nP_43\nP_58_2"), std::string::npos) << order;
}

// The attachments of 2020 in their editions; the return stays registered
// once; Pouczenia after them.
TEST_F(Pit36XmlV27V28, TheAttachmentsOf2020AreEmbeddedInTheirEditions) {
  FixtureReturn(2020);
  Attachment("8", "P");
  Attachment("a", "P");
  Attachment("b", "P");
  f4assign(Field(&ReturnAttachmentsBinding, "F02"), "NIEMCY");  // the country, which PIT/ZG requires
  f4assign(Field(&ReturnAttachmentsBinding, "B01"), "DE");
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  Attachment("5", "P");
  Export();
  UseRegisteredFile();
  const struct {
    const char* element;
    const char* code;
    const char* schema;
  } cases[] = {
      {"Zalacznik_PIT_BR", "PITBR (4)", "2-0E"},
      {"Zalacznik_PIT_WZ", "PIT/WZ (1)", ""},
      {"Zalacznik_PIT_ZG", "PIT/ZG (7)", "2-0E"},
      {"Zalacznik_PIT_M", "PIT/M (7)", "4-0E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.element);
    const std::string a = "(//*[local-name()='Zalaczniki']/*[local-name()='" + std::string(c.element) + "'])[1]";
    EXPECT_EQ(Q("string(" + a + "//*[local-name()='KodFormularza']/@kodSystemowy)"), c.code) << quiltest::ReadFile(path);
    if (*c.schema) EXPECT_EQ(Q("string(" + a + "//*[local-name()='KodFormularza']/@wersjaSchemy)"), c.schema);
  }
  EXPECT_EQ(Q("local-name(/*/*[last()])"), "Pouczenia");
  EXPECT_EQ(Register("KDE").size(), 1u);
}

// The PIT/WZ (1) of 2020: a settled receivable without its
// invoice number (P_D23, which the schema requires) refuses the export
// with the attachment, its row and the field named, and leaves no file and
// no register row; with the number the file's PIT/WZ validates against its
// schema.
TEST_F(Pit36XmlV27V28, APitWZOf2020WithoutTheInvoiceNumberIsRefused) {
  FixtureReturn(2020);
  AppendBlank(&ReturnAttachmentsBinding);
  const std::pair<const char*, const char*> texts[] = {
      {"TYP", "a"}, {"A01", "P"}, {"I09", "DELTA SP. Z O.O."}, {"D06", "521-301-72-28"}};
  for (const auto& [name, value] : texts) f4assign(Field(&ReturnAttachmentsBinding, name), value);
  f4assign_long(Field(&ReturnAttachmentsBinding, "REK"), 1);
  f4assign_long(Field(&ReturnAttachmentsBinding, "LPO"), 1);
  f4assign_long(Field(&ReturnAttachmentsBinding, "K01"), 1);
  const char* const dates[] = {"20200115", "20200215", "20200320"};
  const char* const fields[] = {"O13", "O14", "O15"};
  for (int i = 0; i < 3; ++i)
    f4assign_double(Field(&ReturnAttachmentsBinding, fields[i]), static_cast<double>(date4long(dates[i])));
  f4assign_double(Field(&ReturnAttachmentsBinding, "O16"), 1234.56);
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, d4recno(ReturnAttachmentsBinding.table)), 0);
  d4flush(ReturnAttachmentsBinding.table);
  uitest::Snap();
  uitest::Key(kKeyEnter);  // the refusal
  RunScreen([] { EXPECT_EQ(WritePit36XmlV28(1), 0); });
  const std::string refused = AllShots();
  for (const char* line : {"Załącznik PIT/WZ nr 1: wypełnij pole", "\"Numer faktury\" (wpis 5).",
                           "Plik nie zostanie utworzony."})
    EXPECT_TRUE(maintest::Shows(refused, line)) << line << "\n" << refused;
  EXPECT_TRUE(Register("KDE").empty());
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
    EXPECT_NE(e.path().extension(), ".xml") << e.path();

  GoToReturn(1);
  ASSERT_EQ(d4go(ReturnAttachmentsBinding.table, 1), 0);
  f4assign(Field(&ReturnAttachmentsBinding, "I10"), "FV 17/2019");
  ASSERT_EQ(d4write(ReturnAttachmentsBinding.table, 1), 0);
  d4flush(ReturnAttachmentsBinding.table);
  Export();
  UseRegisteredFile();
  const quiltest::XmlJudgement judged = quiltest::JudgeXmlFile(path);
  EXPECT_EQ(judged.errors, "");
  ASSERT_EQ(judged.validated.size(), 1u);
  EXPECT_EQ(judged.validated[0].element, "Zalacznik_PIT_WZ");
  EXPECT_NE(judged.validated[0].schema.find("PIT_WZ(1)_Z36"), std::string::npos);
  EXPECT_EQ(Q("string(//*[local-name()='P_D23'])"), "FV 17/2019");
  EXPECT_EQ(Q("string(//*[local-name()='P_D22'])"), "5213017228");
}

TEST_F(Pit36XmlV27V28, RefusalsWriteAndRegisterNothing) {
  FixtureReturn(2020);
  ExpectRefusals(2020, [] { WritePit36XmlV28(1); });
}

// A second export before the filing is sent writes version 0 again; after
// the register marks it sent and received, the correction it offers is
// version 1 with purpose 2, and the kind of correction (Q5PDRA.A21) is box
// P_11 of the 2019 and 2020 forms; the 2017 and 2018 forms have no such box
// (their box 11 is the taxpayer's surname, in the subject block).
class Pit36XmlCorrection : public Pit36XmlV27V28, public ::testing::WithParamInterface<int> {};

TEST_P(Pit36XmlCorrection, ASentFilingIsCorrectedByVersionOneWithTheKindOfCorrection) {
  const int year = GetParam();
  FixtureReturn(year);
  Put(kPit36Continuation, "A21", "2");
  Write(kPit36Continuation);
  Export();
  GoToReturn(1);
  ASSERT_EQ(PositionPit36Return(), 7);
  Export();
  EXPECT_EQ(Register("NRK,CEL"), (std::vector<std::string>{"0|1"})) << AllShots();
  UseRegisteredFile();
  EXPECT_FALSE(Has("P_11"));
  ASSERT_EQ(d4go(EFilingRegisterBinding.table, 1), 0);
  f4assign(Field(&EFilingRegisterBinding, "WYS"), "T");
  f4assign(Field(&EFilingRegisterBinding, "UPO"), "T");
  ASSERT_EQ(d4write(EFilingRegisterBinding.table, 1), 0);
  d4flush(EFilingRegisterBinding.table);
  GoToReturn(1);
  ASSERT_EQ(PositionPit36Return(), 7);
  Key('T');  // the correction offered
  Export();
  EXPECT_EQ(Register("NRK,CEL"), (std::vector<std::string>{"0|1", "1|2"})) << AllShots();
  UseRegisteredFile(true);
  EXPECT_EQ(fileName, "PIT-36 " + std::to_string(year) + "(1) Kowalski Jan.xml");
  EXPECT_EQ(Head("CelZlozenia']"), "2");
  EXPECT_EQ(Box("P_11"), year >= 2019 ? "2" : "");
}
INSTANTIATE_TEST_SUITE_P(Years, Pit36XmlCorrection, ::testing::Values(2020, 2019, 2018, 2017),
                         [](const auto& info) { return std::to_string(info.param); });

// Variant 27 takes no return before 2017: nothing is written or registered.
TEST_F(Pit36XmlV27V28, Variant27RefusesAReturnBefore2017) {
  FixtureReturn(2019);
  Put(kPit36Return, "L01", 2016.0);
  Write(kPit36Return);
  uitest::Snapshots().clear();
  uitest::Snap();
  Export();
  ASSERT_FALSE(uitest::Snapshots().empty());
  EXPECT_NE(AllShots().find("Eksport danych od roku 2017."), std::string::npos) << AllShots();
  EXPECT_EQ(Register("KDE").size(), 0u);
  EXPECT_TRUE(ReturnField("N49") == "0" || ReturnField("N49") == "None") << ReturnField("N49");
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir->file("")))
    EXPECT_NE(e.path().extension(), ".xml") << e.path();
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// 2017 and 2018: a row is written when its amounts do not sum to 0 (a
// negative sum too); the spouse's rows and months only on a joint return;
// the overpayment whenever nothing is to pay; a PIT/B box of its own count.
TEST_F(Pit36XmlV27V28, The2018RowsTheSpouseAndTheOverpaymentFollowTheirConditions) {
  for (const char* manner : {"1", "2"}) {
    SCOPED_TRACE(manner);
    FixtureReturn(2018, manner);
    Put(kPit36Return, "O54", 0.0);
    Put(kPit36Return, "K13", 1.0);
    Write(kPit36Return);
    Put(kPit36Amounts, "O06", -100.0);  // pensions: a negative sum
    Put(kPit36Amounts, "O09", 100.0);   // business: cancels out
    Put(kPit36Amounts, "O11", -100.0);
    Put(kPit36Amounts, "O44", 20000.0);  // the spouse's employment
    Put(kPit36Amounts, "O46", 20000.0);
    Put(kPit36Amounts, "O88", 335.0);
    Put(kPit36Amounts, "N13", 40.0);
    Write(kPit36Amounts);
    Export();
    UseRegisteredFile();
    const bool joint = manner[0] == '2';
    EXPECT_EQ(Box("P_50"), "-100.00");
    EXPECT_FALSE(Has("P_53"));
    EXPECT_EQ(Box("P_98"), joint ? "20000.00" : "");
    EXPECT_EQ(Box("P_354"), joint ? "40" : "");
    EXPECT_EQ(Box("P_218"), "0.00");
    EXPECT_FALSE(Has("P_217"));
    EXPECT_EQ(Box("P_340"), "335.00");
    EXPECT_EQ(Box("P_421"), "1");
    EXPECT_FALSE(Has("P_420"));
    TearDown();
    SetUp();
  }
}

// Who attaches the PIT/D (A11) and to which form (A12): the form box reads
// A12, a return whose A12 is blank the old A11; the proxy's boxes only for
// the spouse.
TEST_F(Pit36XmlV27V28, ThePitDFormIsReadFromItsOwnField) {
  const struct {
    int year;
    const char* a12;
    const char* who;
    const char* form;
    const char* whoValue;
    const char* formValue;
  } cases[] = {
      {2018, "3", "P_433", "P_434", "2", "3"},
      {2018, "", "P_433", "P_434", "2", "2"},
      {2017, "3", "P_343", "P_344", "2", "3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.a12);
    FixtureReturn(c.year);
    Put(kPit36Return, "A11", "2");
    Put(kPit36Return, "A12", c.a12);
    Put(kPit36Return, "H02", "85010112345 NOWAK ANNA");
    Put(kPit36Return, "H03", "US WARSZAWA-MOKOTÓW");
    Write(kPit36Return);
    Export();
    UseRegisteredFile();
    EXPECT_EQ(Box(c.who), c.whoValue);
    EXPECT_EQ(Box(c.form), c.formValue);
    EXPECT_EQ(Box(c.year == 2018 ? "P_435" : "P_345"), "85010112345 NOWAK ANNA US WARSZAWA-MOKOTÓW");
    TearDown();
    SetUp();
  }
}

// 2017: the box of the research reliefs counts the persons who have one; the
// group of the attachments' counts is written when one of them is set, its
// count then written as 0.
TEST_F(Pit36XmlV27V28, The2017AttachmentGroupAndTheReliefCount) {
  FixtureReturn(2017);
  Put(kPit36Return, "K13", 1.0);
  Write(kPit36Return);
  Put(kPit36Amounts, "O113", 10.0);
  Put(kPit36Amounts, "O114", 20.0);
  Write(kPit36Amounts);
  Export();
  UseRegisteredFile();
  EXPECT_EQ(Box("P_330"), "0");
  EXPECT_EQ(Box("P_336"), "2");
  EXPECT_EQ(Box("P_161"), "10.00");
}

// Two PIT/B rows of the taxpayer: two attachments of variant 16, the totals
// in the last; the spouse's row of a return filed alone is left out.
TEST_F(Pit36XmlV27V28, The2018PitBRowsAreEachAnAttachment) {
  FixtureReturn(2018);
  Put(kPit36Return, "K01", 2.0);
  Write(kPit36Return);
  Attachment("3", "P", 1);
  Attachment("3", "P", 2);
  Attachment("3", "M", 3);
  Export();
  UseRegisteredFile();
  const std::string b = "//*[local-name()='Zalaczniki']/*[local-name()='Zalacznik_PIT_B']";
  EXPECT_EQ(Q("count(" + b + ")"), "2") << quiltest::ReadFile(path);
  EXPECT_EQ(Q("string((" + b + ")[1]//*[local-name()='KodFormularza']/@kodSystemowy)"), "PIT/B (16)");
  EXPECT_EQ(Q("count((" + b + ")[1]//*[local-name()='P_52'])"), "0");
  EXPECT_EQ(Q("count((" + b + ")[2]//*[local-name()='P_52'])"), "1");
}

TEST_F(Pit36XmlV27V28, The2017FormRefusesAnEarlierReturn) {
  FixtureReturn(2017);
  Put(kPit36Return, "L01", 2016.0);
  Write(kPit36Return);
  uitest::Snapshots().clear();
  uitest::Snap();
  Export();
  EXPECT_NE(AllShots().find("Eksport danych od roku 2017."), std::string::npos) << AllShots();
  EXPECT_EQ(Register("KDE").size(), 0u);
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// PIT-36S of 2018: its own form, file name and register kind, the taxpayer
// without an address, the 1 % with one decimal, a count of PIT/BR without
// PIT/B, December's row with only the tax paid, the amount to pay or the
// overpayment, a PIT/BR row of its own edition.
TEST_F(Pit36XmlV27V28, APit36SReturnIsWrittenInItsOwnForm) {
  FixtureReturn(2018);
  Put(kPit36Return, "TYP", "5");
  Put(kPit36Return, "F01", "Nowak");
  Put(kPit36Return, "E01", "Anna");
  Put(kPit36Return, "O62", 12.30);
  Put(kPit36Return, "F09", "0000012345");
  Put(kPit36Return, "K13", 1.0);
  Put(kPit36Return, "O54", 0.0);
  Put(kPit36Return, "O55", 12.0);
  Write(kPit36Return);
  Put(kPit36Amounts, "O09", 100000.0);
  Put(kPit36Amounts, "O11", 100000.0);
  Write(kPit36Amounts);
  Put(kPit36Continuation, "N149", 600.0);
  Write(kPit36Continuation);
  Attachment("8", "P");
  Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(WritePit36SXml(1), 0); });
  UseRegisteredFile();
  EXPECT_EQ(fileName, "PIT-36S 2018(0) Nowak Anna.xml");
  EXPECT_EQ(Q("namespace-uri(/*)"), "http://crd.gov.pl/wzor/2018/12/12/6397/");
  EXPECT_EQ(Head("KodFormularza']/@kodSystemowy"), "PIT36S (26)");
  EXPECT_EQ(Head("KodFormularza']"), "PIT-36S");
  EXPECT_EQ(Head("WariantFormularza']"), "26");
  EXPECT_EQ(Q("count(//*[local-name()='Podmiot2'])"), "0");
  EXPECT_EQ(Q("count(/*/*[local-name()='Podmiot1']//*[local-name()='AdresZamieszkania'])"), "0");
  EXPECT_EQ(Q("string(/*/*[local-name()='Podmiot1']//*[local-name()='Nazwisko'])"), "Nowak");
  for (const auto& [element, value] : std::vector<std::pair<std::string, std::string>>{
           {"P_6", "1"}, {"P_53", "100000.00"}, {"P_55", "100000.00"}, {"P_54", ""}, {"P_416", "12.3"},
           {"P_415", "0000012345"}, {"P_421", "1"}, {"P_420", ""}, {"P_218", "12.00"}, {"P_217", ""},
           {"P_248", "0"}, {"P_262", "600"}, {"P_247", ""}, {"P_340", "0.00"}, {"P_338", ""}, {"P_98", ""}}) {
    SCOPED_TRACE(element);
    EXPECT_EQ(Box(element), value);
  }
  const std::string br = "/*/*[local-name()='Zalaczniki']/*[local-name()='Zalacznik_PIT_BR']";
  EXPECT_EQ(Q("count(" + br + ")"), "1") << quiltest::ReadFile(path);
  EXPECT_EQ(Q("name(" + br + ")"), "zbr36s:Zalacznik_PIT_BR");
  EXPECT_EQ(Q("count(" + br + "//*[local-name()='Podmiot1'])"), "0");
  const std::vector<std::string> rows = Register("KDE,ROK,NRK");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "22|2018|0");
}

}  // namespace
