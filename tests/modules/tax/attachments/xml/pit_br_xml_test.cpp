// PIT/BR of a joint return: each person's attachment from the person's main
// row and continuation rows, the other person's rows and the next return's
// rows never mixed in; the editions' differences.
#include <gtest/gtest.h>

#include "common/decl/decl_file.h"

#include "common/decl/entry_helpers.h"
#include "modules/tax/attachments/xml/pit_br_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using attxmltest::Fields;

// The tests share one sequence: Rows fills the tables and seeks the first row of kind '8' of
// return 12, Write runs a writer from there and gives back the file, and XPath queries check it.
// The person letter 'P' or 'M' and K01 ('1' main, '0' continuation) decide which attachment a row
// feeds.
class PitBRXml : public attxmltest::AttachmentXml {
 protected:
  // Return 12 of 2021 with its rows in table order, and a main row of the
  // next return 13 that must never show.
  void Rows(char kind = '2', const Fields& taxpayerMain = {}) {
    // TYP holds the return's kind as a one-character string. The tests that expect an attachment
    // hand the same kind to the writer, so the two have to be changed together.
    Return(12, 2021, {{"TYP", std::string(1, kind)}, {"A01", "2"}});
    Return(13, 2021);
    // Every scientific unit with its country and town, which the schemas
    // require.
    Row('8', 12, 'M', 1,
        {{"K01", "1"}, {"A03", "T"}, {"A05", "T"}, {"I01", "INSTYTUT A"}, {"G01", "POLSKA"}, {"F06", "Kraków"},
         {"D01", "5260250274"}, {"E01", "Anna"}, {"F01", "Kowalska"}});
    // One row can name several units in separate slots: I01, G01 and F06 make the first, I03, G03
    // and F16 the third, and here both are filled. D01 carries dashes on purpose, since the file
    // must show its digits alone.
    Fields main{{"K01", "1"},         {"A03", "T"},
                {"A05", "T"},         {"A08", "T"},
                {"DA0", "20210101"},  {"DA2", "20211231"},
                {"O01", "25000.00"},  {"I01", "POLITECHNIKA X"},
                {"G01", "POLSKA"},    {"F06", "Łódź"},
                {"I03", "UNIWERSYTET Y"}, {"G03", "NIEMCY"}, {"F16", "Berlin"},
                {"D01", "526-025-02-74"}, {"E01", "Jan"},
                {"F01", "Kowalski"},  {"DA1", "19700115"}};
    // The test's own pairs come last, so they override the defaults above. With {"DA0",
    // "20210301"} the row is set first to 1 January and then to 1 March, and March is what the
    // file shows.
    main.insert(main.end(), taxpayerMain.begin(), taxpayerMain.end());
    Row('8', 12, 'P', 2, main);
    Row('8', 12, 'P', 3, {{"K01", "0"}, {"I01", "INSTYTUT Z"}, {"G01", "POLSKA"}, {"F06", "Gdańsk"}});
    // The spouse's continuation row lies between two of the taxpayer's. A writer that stopped at
    // the first row of another person would lose row 5, and one that ignored the letter would put
    // INSTYTUT W in the wrong attachment.
    Row('8', 12, 'M', 4, {{"K01", "0"}, {"I01", "INSTYTUT W"}, {"G01", "POLSKA"}, {"F06", "Opole"}});
    // Only the second slot is filled in this row. The empty first slot must yield no group, and
    // must not end the search through the slots either.
    Row('8', 12, 'P', 5, {{"K01", "0"}, {"I02", "CENTRUM Q"}, {"G02", "POLSKA"}, {"F11", "Lublin"}});
    // This row directly follows the last one of return 12 and is also a main row of a 'P' person,
    // so only its return number tells it apart. A loop running past the end of the return would
    // write OBCY INSTYTUT.
    Row('8', 13, 'P', 1, {{"K01", "1"}, {"A03", "T"}, {"A05", "T"}, {"I01", "OBCY INSTYTUT"}});
    Current(12);
    // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
    // with a wrong row, so read this failure before the later ones.
    ASSERT_EQ(SeekDeclAttachmentKind('8', 12), 0);
  }
  // Gives the first child of each unit group, which is the unit's name, joined with ';' in file
  // order. Taking the child by position rather than by box name lets it serve editions that number
  // the name P_F62 as well as P_F63. No groups give an empty string.
  std::string Groups(const std::string& file, int attachment) {
    std::string out;
    const std::string base = Nth("Zalacznik_PIT_BR", attachment) + "//" + L("P_F");
    const int n = Count(file, base);
    for (int i = 1; i <= n; ++i) {
      if (!out.empty()) out += ';';
      // The parentheses make the index count over the whole attachment. Without them, //x[2] would
      // mean the second x within its own parent.
      out += Text(file, "(" + base + ")[" + std::to_string(i) + "]/*[1]");
    }
    return out;
  }
};

// The taxpayer's list is traced from the rows: row 2 gives POLITECHNIKA X and UNIWERSYTET Y from
// its two slots, row 3 INSTYTUT Z and row 5 CENTRUM Q. Rows 1 and 4 give the spouse's two units.
TEST_F(PitBRXml, EachPersonGetsTheGroupsOfItsOwnRowsInTableOrder) {
  Rows();
  const std::string f = Write([] { WritePitBRAttachmentsXmlV5(5, '2'); });
  ASSERT_EQ(Count(f, "//" + L("Zalacznik_PIT_BR")), 2);
  // The first attachment is the taxpayer's, although the spouse's main row stands before his in
  // the table. The order of the attachments thus does not follow the order of the rows.
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Eval(f, "name(" + first + ")"), "zbr36:Zalacznik_PIT_BR");
  // Names are stored in mixed case and written in capitals, so "Kowalski" is expected as KOWALSKI.
  EXPECT_EQ(Text(f, first + "//" + L("Nazwisko")), "KOWALSKI");
  EXPECT_EQ(Text(f, first + "//" + L("NIP")), "5260250274");
  EXPECT_EQ(Eval(f, "name(" + first + "//" + L("NIP") + ")"), "etd:NIP");
  EXPECT_EQ(Text(f, first + "//" + L("KodFormularza") + "/@kodSystemowy"), "PITBR (5)");
  EXPECT_EQ(Text(f, first + "//" + L("WariantFormularza")), "5");
  EXPECT_EQ(Text(f, first + "//" + L("P_9")), "1");
  // The status period is the return's whole year: no dates.
  EXPECT_EQ(Count(f, first + "//" + L("P_10")) + Count(f, first + "//" + L("P_11")), 0);
  EXPECT_EQ(Text(f, first + "//" + L("P_13")), "25000.00");
  // These boxes have no amount in the row and are still written, as zeros rather than left out.
  for (const char* zero : {"P_37", "P_42", "P_44"}) EXPECT_EQ(Text(f, first + "//" + L(zero)), "0.00") << zero;
  EXPECT_EQ(Count(f, first + "//" + L("P_14")), 0);
  EXPECT_EQ(Count(f, first + "//" + L("P_61")) + Count(f, first + "//" + L("P_62")), 0);
  EXPECT_EQ(Groups(f, 1), "POLITECHNIKA X;UNIWERSYTET Y;INSTYTUT Z;CENTRUM Q");
  // The second group comes from the third slot of row 2. Its own country NIEMCY has to be used,
  // not the POLSKA of the first slot in the same row.
  EXPECT_EQ(Text(f, "(" + first + "//" + L("P_F") + ")[2]/" + L("P_F64A")), "DE");
  EXPECT_EQ(Text(f, "(" + first + "//" + L("P_F") + ")[2]/@typ"), "G");
  EXPECT_EQ(Groups(f, 2), "INSTYTUT A;INSTYTUT W");
  EXPECT_EQ(Text(f, Nth("Zalacznik_PIT_BR", 2) + "//" + L("Nazwisko")), "KOWALSKA");
  // An element's string value includes the text of its descendants, so this one query finds the
  // foreign unit wherever it might have slipped in.
  EXPECT_EQ(Count(f, "//*[contains(., 'OBCY')]"), 0);
}

// The editions' differences, each on the same rows.
struct EditionCase {
  // The code selects the edition and is not the form's variant: 4 and 42 both write PITBR (4) and
  // differ in the schema version, 1-0E against 2-0E.
  int code;
  char kind;
  const char* root;
  const char* formCode;
  const char* schema;
  // The number of Podmiot1 elements directly under the attachment's root, 0 where the edition
  // writes no person block.
  int podmiot;
  int postOffice;  // P_F73 written
};

class PitBREditions : public PitBRXml, public ::testing::WithParamInterface<EditionCase> {};

// E02 is added to the taxpayer's main row only, and it belongs to the first slot. An edition with
// the box therefore writes P_F73 once, not once for each of the attachment's four groups.
TEST_P(PitBREditions, WriteTheirHeaderPersonAndGroups) {
  const EditionCase& c = GetParam();
  Rows(c.kind, {{"E02", "POCZTA X"}});
  // Edition 42 is the one of 2020, whose schema is stored.
  const std::string f =
      Write([&] { WritePitBRAttachmentsXmlV5(c.code, c.kind); }, "zal.xml", c.code == 42 ? 2020 : 0);
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Eval(f, "name(" + first + ")"), c.root);
  EXPECT_EQ(Text(f, first + "//" + L("KodFormularza") + "/@kodSystemowy"), c.formCode);
  EXPECT_EQ(Text(f, first + "//" + L("KodFormularza") + "/@wersjaSchemy"), c.schema);
  EXPECT_EQ(Count(f, first + "/" + L("Podmiot1")), c.podmiot);
  EXPECT_EQ(Count(f, first + "//" + L("P_F73")), c.postOffice);
  // The list of units is the same for all the codes. The editions may change the header, the
  // person and the boxes, but not which rows are gathered.
  EXPECT_EQ(Groups(f, 1), "POLITECHNIKA X;UNIWERSYTET Y;INSTYTUT Z;CENTRUM Q");
}

// Kind '5' is the one case here with the zbr36s prefix and without the person block. The post
// office is written by codes 5 and 3 but by neither code of variant 4, so the box does not simply
// arrive with a later variant.
INSTANTIATE_TEST_SUITE_P(Codes, PitBREditions,
                         ::testing::Values(EditionCase{5, '2', "zbr36:Zalacznik_PIT_BR", "PITBR (5)", "1-0E", 1, 1},
                                           EditionCase{42, '2', "zbr36:Zalacznik_PIT_BR", "PITBR (4)", "2-0E", 1, 0},
                                           EditionCase{4, '2', "zbr36:Zalacznik_PIT_BR", "PITBR (4)", "1-0E", 1, 0},
                                           EditionCase{3, '5', "zbr36s:Zalacznik_PIT_BR", "PITBR (3)", "1-0E", 0, 1}));

// Only the start is moved, to 1 March; the end stays 31 December. Both dates must be written as
// soon as the period is not the whole year, even though one of them is the year's edge. A06 'T'
// asks for a research box, but A08 'T' wins.
TEST_F(PitBRXml, APeriodShorterThanTheYearIsWrittenAndTheCentreSuppressesTheResearchBoxes) {
  Rows('2', {{"DA0", "20210301"}, {"A06", "T"}});
  const std::string f = Write([] { WritePitBRAttachmentsXmlV5(5, '2'); });
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Text(f, first + "//" + L("P_10")), "2021-03-01");
  EXPECT_EQ(Text(f, first + "//" + L("P_11")), "2021-12-31");
  EXPECT_EQ(Count(f, first + "//" + L("P_62")), 0);
}

TEST_F(PitBRXml, WithoutTheCentreTheResearchBoxesFollowTheFlags) {
  // A08 'N' replaces the default 'T', so P_9 becomes "2". Now that the centre no longer holds them
  // back, both flags, A05 'T' from the defaults and A06 'T' from here, show as boxes.
  Rows('2', {{"A08", "N"}, {"A06", "T"}});
  const std::string f = Write([] { WritePitBRAttachmentsXmlV5(6, '2'); });
  const std::string first = Nth("Zalacznik_PIT_BR", 1);
  EXPECT_EQ(Text(f, first + "//" + L("P_9")), "2");
  EXPECT_EQ(Text(f, first + "//" + L("P_61_1")), "1");
  EXPECT_EQ(Text(f, first + "//" + L("P_61_2")), "1");
  // Variant 6: the groups numbered from 62, the post office never written.
  EXPECT_EQ(Text(f, "(" + first + "//" + L("P_F") + ")[1]/" + L("P_F62")), "POLITECHNIKA X");
}

// The unit's country code is required: a country the dictionary does not
// know is told, its code left out and the file refused.
TEST_F(PitBRXml, ACountryTheDictionaryDoesNotKnowIsToldAndTheFileRefused) {
  Rows('2', {{"G01", "ATLANTYDA"}});
  // The answers are queued before the screen runs: a snapshot and an Enter for each of the two
  // messages expected. Said later looks for the texts in these snapshots, so a third message would
  // need its own pair here.
  uitest::Snap();
  uitest::Key(kKeyEnter);
  uitest::Snap();
  uitest::Key(kKeyEnter);
  std::string f;
  RunScreen([&] { f = Write([] { WritePitBRAttachmentsXmlV5(5, '2'); }); });
  const std::string group = "(" + Nth("Zalacznik_PIT_BR", 1) + "//" + L("P_F") + ")[1]";
  EXPECT_EQ(Text(f, group + "/" + L("P_F63")), "POLITECHNIKA X");
  EXPECT_EQ(Count(f, group + "/" + L("P_F64A")), 0);
  EXPECT_EQ(Said("Nie znaleziono kodu kraju ATLANTYDA."), 1) << AllShots();
  EXPECT_EQ(Said("\"Kraj\" jednostki naukowej POLITECHNIKA X."), 1) << AllShots();
  EXPECT_TRUE(DeclFileRefused());
  // The unknown country costs only its own code. The group keeps its place, and the units after it
  // are still written although the file as a whole is refused.
  EXPECT_EQ(Groups(f, 1), "POLITECHNIKA X;UNIWERSYTET Y;INSTYTUT Z;CENTRUM Q");
}

TEST_F(PitBRXml, ASpouseWithoutAMainRowGetsNoAttachment) {
  Return(12, 2021);
  // The spouse's row has A03 and A05 set and names a unit, so K01 '0' is the only thing that keeps
  // an attachment from being written. Being first in the table, it also checks that the writer
  // goes on to the taxpayer's row behind it.
  Row('8', 12, 'M', 1, {{"K01", "0"}, {"I01", "INSTYTUT A"}, {"A03", "T"}, {"A05", "T"}});
  Row('8', 12, 'P', 2, {{"K01", "1"}, {"A03", "T"}, {"A05", "N"}, {"I01", "NIE PISANY"}});
  Current(12);
  ASSERT_EQ(SeekDeclAttachmentKind('8', 12), 0);
  const std::string f = Write([] { WritePitBRAttachmentsXmlV5(5, '2'); });
  EXPECT_EQ(Count(f, "//" + L("Zalacznik_PIT_BR")), 1);
  // A05 'N': no list part even though the row names a unit.
  EXPECT_EQ(Count(f, "//" + L("P_F")), 0);
}

// One edition of the older writer. The working year sets up the data and the variant is passed to
// the writer, so the two must be given as a matching pair.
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
  // O07 is given as "0" rather than left unset, to show that a zero amount counts as no amount.
  Row('8', 12, 'P', 1,
      {{"K01", "1"}, {"A03", "T"}, {"A05", "T"}, {"O01", "100.00"}, {"O07", "0"}, {"I01", "INSTYTUT X"},
       {"G01", "POLSKA"}, {"F06", "Kraków"}, {"D01", "5260250274"}});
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

// The code in the attribute has a slash in variant 1 and none in variant 2, while the element's
// text stays PIT/BR in both. The same unit name moves from box P_D22 to P_D28.
INSTANTIATE_TEST_SUITE_P(Years, PitBROld,
                         ::testing::Values(OldCase{2016, 1, "PIT/BR (1)", "P_D22", "P_21_1"},
                                           OldCase{2017, 2, "PITBR (2)", "P_D28", "P_25"}));

// Variant 7 of the returns from 2023.
class PitBR2023 : public PitBRXml {
 protected:
  // Makes return 50 of 2024 with a main row, its detail row and one continuation row, and seeks
  // the main row. It opens the year itself, so a test may call it again with other fields; the
  // extra pairs override the defaults.
  void Rows2024(const Fields& extra = {}) {
    Open(2024);
    Return(50, 2024);
    // Years and amounts are stored apart and joined into pairs. L02 2022 with O02 2000.00 gives
    // P_40 and P_41, while L03 is '0', so the 700.00 of O07 is not written. O36 300.00 has no year
    // here; its year is L06 of the detail row.
    Fields main{{"K01", "1"},           {"D01", "5260250274"},  {"E01", "Jan"},        {"F01", "Kowalski"},
                {"A08", "T"},           {"DA0", "20240301"},    {"DA2", "20241231"},   {"A02", "T"},
                {"O01", "10000.00"},    {"O17", "5000.00"},     {"O29", "10000.00"},   {"O30", "5000.00"},
                {"L02", "2022"},        {"O02", "2000.00"},     {"L03", "0"},          {"O07", "700.00"},
                {"O15", "15000.00"},    {"A03", "T"},           {"A04", "N"},          {"A05", "T"},
                {"I01", "Politechnika"}, {"G01", "POLSKA"},     {"F06", "Gdańsk"},     {"E02", "GDAŃSK 1"},
                {"O36", "300.00"}};
    main.insert(main.end(), extra.begin(), extra.end());
    Row('8', 50, 'P', 1, main);
    // This has to come straight after the main row, because it applies to the row added last.
    // After the continuation row the years would belong to row 2. L13 2020 has no amount and gives
    // nothing; L06 2021 joins O36 as P_48 and P_49.
    DetailOfLastRow({{"L13", "2020"}, {"L06", "2021"}});
    Row('8', 50, 'P', 2, {{"K01", "0"}, {"I03", "Instytut Q"}, {"G03", "POLSKA"}, {"F16", "Opole"}});
    Current(50);
    ASSERT_EQ(SeekDeclAttachmentKind('8', 50), 0);
  }
  // Lists the names of the boxes without prefix, joined with ';'. One comparison so checks which
  // boxes are there, which are missing and their order.
  static std::string Details(const std::string& f) { return Children(f, "//" + L("PozycjeSzczegolowe")); }
};

TEST_F(PitBR2023, ThePit36sAttachmentOf2024) {
  Rows2024();
  // Starts at a value the writer does not return on success, so the 0 checked below really comes
  // from the call.
  int rc = 1;
  const std::string f = Write([&] { rc = WritePitBRAttachmentsXmlV7(0); });
  EXPECT_EQ(rc, 0);
  const std::string root = "//" + L("Zalacznik_PIT_BR");
  EXPECT_EQ(Count(f, root), 1);
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zbr36:Zalacznik_PIT_BR");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2023/10/30/eD/PITBR36/");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), "PITBR (7)");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@wersjaSchemy"), "1-0E");
  EXPECT_EQ(Text(f, root + "//" + L("WariantFormularza")), "7");
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), "etd:NIP");
  // The pair with the year 0 is left out, and the year without amount; the
  // fifth pair has its year in the detail row.
  EXPECT_EQ(Details(f),
            "P_9;P_10;P_11;P_12;P_13;P_14;P_31;P_32;P_37;P_40;P_41;P_48;P_49;P_64;P_66;P_79;P_80;P_F;P_F");
  EXPECT_EQ(Text(f, "//" + L("P_9")), "1");
  EXPECT_EQ(Text(f, "//" + L("P_10")), "2024-03-01");
  EXPECT_EQ(Text(f, "//" + L("P_11")), "2024-12-31");
  EXPECT_EQ(Text(f, "//" + L("P_13")), "10000.00");
  EXPECT_EQ(Text(f, "//" + L("P_14")), "5000.00");
  EXPECT_EQ(Text(f, "//" + L("P_37")), "0.00");
  EXPECT_EQ(Text(f, "//" + L("P_40")), "2022");
  EXPECT_EQ(Text(f, "//" + L("P_41")), "2000.00");
  EXPECT_EQ(Text(f, "//" + L("P_48")), "2021");
  EXPECT_EQ(Text(f, "//" + L("P_49")), "300.00");
  EXPECT_EQ(Text(f, "//" + L("P_64")), "15000.00");
  EXPECT_EQ(Text(f, "//" + L("P_66")), "0.00");
  EXPECT_EQ(Text(f, "//" + L("P_79")), "1");
  EXPECT_EQ(Text(f, "//" + L("P_80")), "2");
  const std::string unit = "(//" + L("P_F") + ")[1]";
  // Empty values make no box: the row has no C01, so P_F88 is missing between the country and the
  // town. E02 is filled, yet this edition has no box for it.
  EXPECT_EQ(Children(f, unit), "P_F82;P_F83A;P_F90");
  EXPECT_EQ(Text(f, unit + "/" + L("P_F82")), "POLITECHNIKA");
  EXPECT_EQ(Text(f, unit + "/" + L("P_F83A")), "PL");
  EXPECT_EQ(Text(f, unit + "/" + L("P_F90")), "GDAŃSK");
  EXPECT_EQ(Text(f, "(//" + L("P_F") + ")[2]/" + L("P_F82")), "INSTYTUT Q");
}

struct StatusCase {
  const char* a08;
  const char* from;
  const char* status;  // P_9
  // 1 when the two dates are expected, 0 when neither is.
  int period;          // P_10 and P_11 written
  int basic;           // P_81_1 written
};

class PitBRStatus : public PitBR2023, public ::testing::WithParamInterface<StatusCase> {};

// Dates need both the status and a period shorter than the year. From 1 January with 'T' there are
// none, from 1 March with 'T' there are two, and from 1 March with 'N' there are none again.
TEST_P(PitBRStatus, TheStatusDecidesThePeriodAndTheResearchBoxes) {
  const StatusCase& c = GetParam();
  Rows2024({{"A08", c.a08}, {"DA0", c.from}});
  const std::string f = Write([] { WritePitBRAttachmentsXmlV7(0); });
  EXPECT_EQ(Text(f, "//" + L("P_9")), c.status);
  // The dates come as a pair. A single one would make the sum 1, which fails whether 0 or 2 is
  // expected.
  EXPECT_EQ(Count(f, "//" + L("P_10")) + Count(f, "//" + L("P_11")), 2 * c.period);
  EXPECT_EQ(Count(f, "//" + L("P_81_1")), c.basic);
  EXPECT_EQ(Count(f, "//" + L("P_81_2")), 0);
}

INSTANTIATE_TEST_SUITE_P(Marks, PitBRStatus,
                         ::testing::Values(StatusCase{"T", "20240101", "1", 0, 0},
                                           StatusCase{"T", "20240301", "1", 1, 0},
                                           StatusCase{"N", "20240301", "2", 0, 1},
                                           // A blank mark is no status too: the research box stays.
                                           StatusCase{" ", "20240301", "2", 0, 1}));

// A centre partnership named without its NIP (which its group requires)
// refuses the file instead of leaving the partnership out; with its NIP
// the group is written, the NIP as its digits.
TEST_F(PitBR2023, APartnershipWithTheStatusOnlyWithItsNip) {
  // I04 names the partnership and D02, its NIP, is left unset. One snapshot and one Enter are
  // queued for the single message expected.
  Rows2024({{"I04", "Alfa sp. j."}, {"O44", "12.00"}, {"A09", "T"}});
  uitest::Snap();
  uitest::Key(kKeyEnter);
  RunScreen([&] { Write([] { WritePitBRAttachmentsXmlV7(0); }); });
  EXPECT_TRUE(DeclFileRefused());
  EXPECT_EQ(Said("\"NIP\" spółki ze statusem centrum."), 1) << AllShots();
  // The same fields are set up again with D02 added. The result goes to a file of its own, so the
  // checks below do not read the refused one.
  Rows2024({{"I04", "Alfa sp. j."}, {"O44", "12.00"}, {"A09", "T"}, {"D02", "526-025-02-74"}});
  const std::string f = Write([] { WritePitBRAttachmentsXmlV7(0); }, "nip.xml");
  EXPECT_EQ(Text(f, "//" + L("P_72")), "ALFA SP. J.");
  EXPECT_EQ(Text(f, "//" + L("P_73")), "5260250274");
  EXPECT_EQ(Text(f, "//" + L("P_74")), "1");
  EXPECT_EQ(Text(f, "//" + L("P_75")), "12.00");
}

TEST_F(PitBR2023, APit36LsAttachmentHasItsOwnRootAndNoPersonBlock) {
  Rows2024();
  // The argument 1 selects the attachment of the PIT-36L, where 0 gave the one of the PIT-36. The
  // return code is checked inside the lambda because only the file's text comes out of Write.
  const std::string f = Write([] { EXPECT_EQ(WritePitBRAttachmentsXmlV7(1), 0); });
  const std::string root = "//" + L("Zalacznik_PIT_BR");
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zbr36x:Zalacznik_PIT_BR");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2023/11/06/eD/PITBR36X/");
  EXPECT_EQ(Count(f, root + "/" + L("Podmiot1")), 0);
  EXPECT_EQ(Eval(f, "name((//" + L("P_F") + ")[1]/*[1])"), "zbr36x:P_F82");
}

// The unit groups of every edition from the same unit slot.
struct UnitCase {
  int variant;
  char returnKind;
  // The unit writers take different parameters, so the small functions below give them one
  // signature that a table of cases can hold.
  void (*writer)(int variant, char returnKind);
  const char* children;
  const char* prefix;
};

// The values come from the row that is current when the function runs, so Current must be called
// before. They are all passed by position: two swapped fields would still compile and would show
// only as text in the wrong box.
void PartD(int variant, char kind) {
  WritePitBRPartD(variant, RowField("I01"), RowField("G01"), RowField("F02"), RowField("F03"), RowField("F04"),
                  RowField("F05"), RowField("C01"), RowField("C02"), RowField("F06"), RowField("B01"),
                  RowField("E02"), kind);
}
void PartF(int variant, char kind) {
  WritePitBRPartF(variant, RowField("I01"), RowField("G01"), RowField("F02"), RowField("F03"), RowField("F04"),
                  RowField("F05"), RowField("C01"), RowField("C02"), RowField("F06"), RowField("B01"),
                  RowField("E02"), kind);
}
// This writer serves one edition, so the variant is ignored and the return's kind shrinks to a
// flag for the PIT-36L. E02 is not handed over, which is why variant 6 cannot write a post office.
void PartFV6(int, char kind) {
  WritePitBRPartFV6(RowField("I01"), RowField("G01"), RowField("F02"), RowField("F03"), RowField("F04"),
                    RowField("F05"), RowField("C01"), RowField("C02"), RowField("F06"), RowField("B01"),
                    kind == kPitBRPit36L);
}
void PartFV7(int, char kind) {
  WritePitBRPartFV7(RowField("I01"), RowField("G01"), RowField("F02"), RowField("F03"), RowField("F04"),
                    RowField("F05"), RowField("C01"), RowField("C02"), RowField("F06"), RowField("B01"),
                    kind == kPitBRPit36L);
}

class PitBRUnits : public PitBRXml, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(PitBRUnits, NameTheirElementsByTheEdition) {
  const UnitCase& c = GetParam();
  Return(12, 2021);
  // Five values are filled and F02 is given as an empty string, which must behave like a field not
  // set. For variant 3 the result is P_F63, P_F64A, P_F69, P_F71 and P_F73, the gaps being the
  // empty fields.
  Row('8', 12, 'P', 1,
      {{"I01", "Instytut"}, {"G01", "NIEMCY"}, {"F06", "Berlin"}, {"C01", "5"}, {"E02", "Poczta"}, {"F02", ""}});
  Current(12);
  // The group inside an element declaring the prefixes it may carry.
  const char* outer =
      "Zalacznik_PIT_BR xmlns:zbr36=\"urn:a\" xmlns:zbr36s=\"urn:b\" xmlns:zbr36x=\"urn:c\"";
  // The unit writer produces only the group. Without the enclosing element its prefix would be
  // undeclared and the file could not be queried by namespace.
  const std::string f = Write([&] {
    XmlElement(2, kXmlOpenTag, outer);
    c.writer(c.variant, c.returnKind);
    XmlElement(2, 0, outer);
  });
  const std::string group = "//" + L("Zalacznik_PIT_BR") + "/*[1]";
  EXPECT_EQ(Children(f, group), c.children);
  EXPECT_EQ(Eval(f, "name(" + group + ")").substr(0, std::string(c.prefix).size()), c.prefix);
  EXPECT_EQ(Text(f, group + "/*[2]"), "DE");
  EXPECT_EQ(Text(f, group + "/@typ"), "G");
}

// Variant 3 appears twice with the same boxes, since there the return's kind changes only the
// prefix. Variant 4 drops P_F73 and variant 5 has it again.
INSTANTIATE_TEST_SUITE_P(
    Editions, PitBRUnits,
    ::testing::Values(UnitCase{1, kPitBRPit36, PartD, "P_D22;P_D23A;P_D28;P_D30;P_D32", "zbr36:P_D"},
                      UnitCase{2, kPitBRPit36, PartD, "P_D28;P_D29A;P_D34;P_D36;P_D38", "zbr36:P_D"},
                      UnitCase{3, kPitBRPit36, PartF, "P_F63;P_F64A;P_F69;P_F71;P_F73", "zbr36:P_F"},
                      UnitCase{3, kPitBRPit36S, PartF, "P_F63;P_F64A;P_F69;P_F71;P_F73", "zbr36s:P_F"},
                      UnitCase{4, kPitBRPit36, PartF, "P_F63;P_F64A;P_F69;P_F71", "zbr36:P_F"},
                      UnitCase{5, kPitBRPit36, PartF, "P_F63;P_F64A;P_F69;P_F71;P_F73", "zbr36:P_F"},
                      UnitCase{6, kPitBRPit36L, PartFV6, "P_F62;P_F63A;P_F68;P_F70", "zbr36x:P_F"},
                      UnitCase{7, kPitBRPit36, PartFV7, "P_F82;P_F83A;P_F88;P_F90", "zbr36:P_F"}));

TEST_F(PitBRXml, NoEditionWritesNothingAndSaysSo) {
  Rows();
  int rc = 0;
  // No edition pairs variant 7 with this kind of return, so the search result stands for none. The
  // writer must answer -1 and leave the file without an attachment, although the rows themselves
  // are complete.
  const std::string f = Write([&] { rc = WritePitBRAttachmentsXml(FindPitBRXmlEdition(7, kPitBRPit36S)); });
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(Count(f, "//" + L("Zalacznik_PIT_BR")), 0);
}

}  // namespace
