// PIT/BR of a joint return: each person's attachment from the person's main
// row and continuation rows, the other person's rows and the next return's
// rows never mixed in; the editions' differences.
#include <gtest/gtest.h>

#include "common/decl/entry_helpers.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace {

using attxmltest::Fields;

class PitBRXml : public attxmltest::AttachmentXml {
 protected:
  // Return 12 of 2021 with its rows in table order, and a main row of the
  // next return 13 that must never show.
  void Rows(char kind = '2', const Fields& taxpayerMain = {}) {
    Return(12, 2021, {{"TYP", std::string(1, kind)}, {"A01", "2"}});
    Return(13, 2021);
    Row('8', 12, 'M', 1,
        {{"K01", "1"}, {"A03", "T"}, {"A05", "T"}, {"I01", "INSTYTUT A"}, {"D01", "5260250274"},
         {"E01", "Anna"}, {"F01", "Kowalska"}});
    Fields main{{"K01", "1"},         {"A03", "T"},
                {"A05", "T"},         {"A08", "T"},
                {"DA0", "20210101"},  {"DA2", "20211231"},
                {"O01", "25000.00"},  {"I01", "POLITECHNIKA X"},
                {"I03", "UNIWERSYTET Y"}, {"G03", "NIEMCY"},
                {"D01", "526-025-02-74"}, {"E01", "Jan"},
                {"F01", "Kowalski"},  {"DA1", "19700115"}};
    main.insert(main.end(), taxpayerMain.begin(), taxpayerMain.end());
    Row('8', 12, 'P', 2, main);
    Row('8', 12, 'P', 3, {{"K01", "0"}, {"I01", "INSTYTUT Z"}});
    Row('8', 12, 'M', 4, {{"K01", "0"}, {"I01", "INSTYTUT W"}});
    Row('8', 12, 'P', 5, {{"K01", "0"}, {"I02", "CENTRUM Q"}});
    Row('8', 13, 'P', 1, {{"K01", "1"}, {"A03", "T"}, {"A05", "T"}, {"I01", "OBCY INSTYTUT"}});
    Current(12);
    ASSERT_EQ(SeekDeclAttachmentKind('8', 12), 0);
  }
  std::string Groups(const std::string& file, int attachment) {
    std::string out;
    const std::string base = Nth("Zalacznik_PIT_BR", attachment) + "//" + L("P_F");
    const int n = Count(file, base);
    for (int i = 1; i <= n; ++i) {
      if (!out.empty()) out += ';';
      out += Text(file, "(" + base + ")[" + std::to_string(i) + "]/*[1]");
    }
    return out;
  }
};

TEST_F(PitBRXml, EachPersonGetsTheGroupsOfItsOwnRowsInTableOrder) {
  Rows();
  const std::string f = Write([] { WritePitBRAttachmentsXmlV5(5, '2'); });
  ASSERT_EQ(Count(f, "//" + L("Zalacznik_PIT_BR")), 2);
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Eval(f, "name(" + first + ")"), "zbr36:Zalacznik_PIT_BR");
  EXPECT_EQ(Text(f, first + "//" + L("Nazwisko")), "KOWALSKI");
  EXPECT_EQ(Text(f, first + "//" + L("NIP")), "5260250274");
  EXPECT_EQ(Eval(f, "name(" + first + "//" + L("NIP") + ")"), "etd:NIP");
  EXPECT_EQ(Text(f, first + "//" + L("KodFormularza") + "/@kodSystemowy"), "PITBR (5)");
  EXPECT_EQ(Text(f, first + "//" + L("WariantFormularza")), "5");
  EXPECT_EQ(Text(f, first + "//" + L("P_9")), "1");
  // The status period is the return's whole year: no dates.
  EXPECT_EQ(Count(f, first + "//" + L("P_10")) + Count(f, first + "//" + L("P_11")), 0);
  EXPECT_EQ(Text(f, first + "//" + L("P_13")), "25000.00");
  for (const char* zero : {"P_37", "P_42", "P_44"}) EXPECT_EQ(Text(f, first + "//" + L(zero)), "0.00") << zero;
  EXPECT_EQ(Count(f, first + "//" + L("P_14")), 0);
  EXPECT_EQ(Count(f, first + "//" + L("P_61")) + Count(f, first + "//" + L("P_62")), 0);
  EXPECT_EQ(Groups(f, 1), "POLITECHNIKA X;UNIWERSYTET Y;INSTYTUT Z;CENTRUM Q");
  EXPECT_EQ(Text(f, "(" + first + "//" + L("P_F") + ")[2]/" + L("P_F64A")), "DE");
  EXPECT_EQ(Text(f, "(" + first + "//" + L("P_F") + ")[2]/@typ"), "G");
  EXPECT_EQ(Groups(f, 2), "INSTYTUT A;INSTYTUT W");
  EXPECT_EQ(Text(f, Nth("Zalacznik_PIT_BR", 2) + "//" + L("Nazwisko")), "KOWALSKA");
  EXPECT_EQ(Count(f, "//*[contains(., 'OBCY')]"), 0);
}

// The editions' differences, each on the same rows.
struct EditionCase {
  int code;
  char kind;
  const char* root;
  const char* formCode;
  const char* schema;
  int podmiot;
  int postOffice;  // P_F73 written
};

class PitBREditions : public PitBRXml, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(PitBREditions, WriteTheirHeaderPersonAndGroups) {
  const EditionCase& c = GetParam();
  Rows(c.kind, {{"E02", "POCZTA X"}});
  const std::string f = Write([&] { WritePitBRAttachmentsXmlV5(c.code, c.kind); });
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Eval(f, "name(" + first + ")"), c.root);
  EXPECT_EQ(Text(f, first + "//" + L("KodFormularza") + "/@kodSystemowy"), c.formCode);
  EXPECT_EQ(Text(f, first + "//" + L("KodFormularza") + "/@wersjaSchemy"), c.schema);
  EXPECT_EQ(Count(f, first + "/" + L("Podmiot1")), c.podmiot);
  EXPECT_EQ(Count(f, first + "//" + L("P_F73")), c.postOffice);
  EXPECT_EQ(Groups(f, 1), "POLITECHNIKA X;UNIWERSYTET Y;INSTYTUT Z;CENTRUM Q");
}

INSTANTIATE_TEST_SUITE_P(Codes, PitBREditions,
                         ::testing::Values(EditionCase{5, '2', "zbr36:Zalacznik_PIT_BR", "PITBR (5)", "1-0E", 1, 1},
                                           EditionCase{42, '2', "zbr36:Zalacznik_PIT_BR", "PITBR (4)", "2-0E", 1, 0},
                                           EditionCase{4, '2', "zbr36:Zalacznik_PIT_BR", "PITBR (4)", "1-0E", 1, 0},
                                           EditionCase{3, '5', "zbr36s:Zalacznik_PIT_BR", "PITBR (3)", "1-0E", 0, 1}));

TEST_F(PitBRXml, APeriodShorterThanTheYearIsWrittenAndTheCentreSuppressesTheResearchBoxes) {
  Rows('2', {{"DA0", "20210301"}, {"A06", "T"}});
  const std::string f = Write([] { WritePitBRAttachmentsXmlV5(5, '2'); });
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Text(f, first + "//" + L("P_10")), "2021-03-01");
  EXPECT_EQ(Text(f, first + "//" + L("P_11")), "2021-12-31");
  EXPECT_EQ(Count(f, first + "//" + L("P_62")), 0);
}

TEST_F(PitBRXml, WithoutTheCentreTheResearchBoxesFollowTheFlags) {
  Rows('2', {{"A08", "N"}, {"A06", "T"}});
  const std::string f = Write([] { WritePitBRAttachmentsXmlV5(6, '2'); });
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Text(f, first + "//" + L("P_9")), "2");
  EXPECT_EQ(Text(f, first + "//" + L("P_61_1")), "1");
  EXPECT_EQ(Text(f, first + "//" + L("P_61_2")), "1");
  // Variant 6: the groups numbered from 62, the post office never written.
  EXPECT_EQ(Text(f, "(" + first + "//" + L("P_F") + ")[1]/" + L("P_F62")), "POLITECHNIKA X");
}

TEST_F(PitBRXml, ACountryTheDictionaryDoesNotKnowIsToldAndItsCodeLeftOut) {
  Rows('2', {{"G01", "ATLANTYDA"}});
  uitest::Snap();
  uitest::Key(kKeyEnter);
  std::string f;
  RunScreen([&] { f = Write([] { WritePitBRAttachmentsXmlV5(5, '2'); }); });
  const std::string group = "(" + Nth("Zalacznik_PIT_BR", 1) + "//" + L("P_F") + ")[1]";
  EXPECT_EQ(Text(f, group + "/" + L("P_F63")), "POLITECHNIKA X");
  EXPECT_EQ(Count(f, group + "/" + L("P_F64A")), 0);
  EXPECT_EQ(Said("ATLANTYDA"), 1) << AllShots();
  EXPECT_EQ(Groups(f, 1), "POLITECHNIKA X;UNIWERSYTET Y;INSTYTUT Z;CENTRUM Q");
}

TEST_F(PitBRXml, ASpouseWithoutAMainRowGetsNoAttachment) {
  Return(12, 2021);
  Row('8', 12, 'M', 1, {{"K01", "0"}, {"I01", "INSTYTUT A"}, {"A03", "T"}, {"A05", "T"}});
  Row('8', 12, 'P', 2, {{"K01", "1"}, {"A03", "T"}, {"A05", "N"}, {"I01", "NIE PISANY"}});
  Current(12);
  ASSERT_EQ(SeekDeclAttachmentKind('8', 12), 0);
  const std::string f = Write([] { WritePitBRAttachmentsXmlV5(5, '2'); });
  EXPECT_EQ(Count(f, "//" + L("Zalacznik_PIT_BR")), 1);
  // A05 'N': no list part even though the row names a unit.
  EXPECT_EQ(Count(f, "//" + L("P_F")), 0);
}

struct OldCase {
  int workingYear;
  int variant;
  const char* formCode;
  const char* firstGroupBox;  // the unit's name of the list group
  const char* research;       // the research box of A05
};

class PitBROld : public PitBRXml, public ::testing::WithParamInterface<OldCase> {};

TEST_P(PitBROld, EditionsUpTo2017) {
  const OldCase& c = GetParam();
  Open(c.workingYear);
  Return(12, c.workingYear);
  Row('8', 12, 'P', 1,
      {{"K01", "1"}, {"A03", "T"}, {"A05", "T"}, {"O01", "100.00"}, {"O07", "0"}, {"I01", "INSTYTUT X"},
       {"D01", "5260250274"}});
  Current(12);
  ASSERT_EQ(SeekDeclAttachmentKind('8', 12), 0);
  const std::string f = Write([&] { WritePitBRAttachmentsXmlV1To2(c.variant); });
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Text(f, first + "//" + L("KodFormularza") + "/@kodSystemowy"), c.formCode);
  EXPECT_EQ(Text(f, first + "//" + L("KodFormularza")), "PIT/BR");
  EXPECT_EQ(Text(f, first + "//" + L("P_8")), "100.00");
  // No relief amount (O07): its block is left out.
  EXPECT_EQ(Count(f, first + "//" + L("P_10")), 0);
  EXPECT_EQ(Text(f, first + "//" + L(c.firstGroupBox)), "INSTYTUT X");
  EXPECT_EQ(Text(f, first + "//" + L(c.research)), "1");
}

INSTANTIATE_TEST_SUITE_P(Years, PitBROld,
                         ::testing::Values(OldCase{2016, 1, "PIT/BR (1)", "P_D22", "P_21_1"},
                                           OldCase{2017, 2, "PITBR (2)", "P_D28", "P_25"}));

}  // namespace
