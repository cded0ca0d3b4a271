// PIT/B: one attachment per person from its rows (2019 to 2021), the two
// persons' rows interleaved by ordinal; one per row in the older editions.
#include <gtest/gtest.h>

#include <string>

#include "common/decl/entry_helpers.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using attxmltest::Fields;

// Checks the PIT/B attachments written from stored rows of kind '3', by edition. A test stores a
// return and its rows, makes the return current and seeks the first row of a person or of the
// kind; the writer goes on from that row, so the seek has to come before it. The editions from
// 2019 collect a person's rows into repeated partnership groups, summed contributions and one
// suspension text, while the older ones write the row they stand on. The derived fixtures reuse
// these helpers with other years and other writers.
class PitBXml : public attxmltest::AttachmentXml {
 protected:
  // Joint return 20 of 2021: in the order by ordinal the taxpayer's second
  // row lies behind the spouse's first.
  void Rows(bool contributions = true) {
    // The rows tell the pairs of boxes apart: O11 and O12 go to P_C18 and P_C19, O05 and O06 to
    // P_C20 and P_C21. Row 1 fills the first suspension entry (I14, D11, H01) and row 2 the second
    // (I15, D12, H02), so both sets of fields are read.
    Return(20, 2021, {{"A01", "2"}});
    Row('3', 20, 'P', 1,
        {{"D01", "5260250274"},
         {"E01", "Jan"},
         {"F01", "Kowalski"},
         {"I05", "ALFA SPÓŁKA JAWNA"},
         {"M01", "50.000"},
         {"D05", "5260250274"},
         {"O05", "0"},
         {"O11", "80000.00"},
         {"O12", "40000.00"},
         {"O33", contributions ? "1200.00" : "0"},
         {"O21", "0"},
         {"I14", "ALFA SPÓŁKA JAWNA"},
         {"D11", "5260250274"},
         {"H01", "01.03.2021-30.04.2021"}});
    Row('3', 20, 'M', 1, {{"E01", "Anna"}, {"I05", "GAMMA SP. J."}, {"O11", "10.00"}, {"O33", "70.00"}});
    Row('3', 20, 'P', 2,
        {{"I05", "DELTA SP. K."},
         {"O05", "10000.00"},
         {"O06", "5000.00"},
         {"O33", contributions ? "300.00" : "0"},
         {"I15", "BETA SP. K."},
         {"D12", "5252248481"},
         {"H02", "01.07.2021-31.08.2021"}});
    Current(20);
  }
  std::string Person(char person) {
    return Write([person] {
      // A failed ASSERT leaves only this lambda, not the test; it still keeps the writer from
      // running on a wrong row.
      ASSERT_TRUE(FindAttachmentOfKindPerson('3', person, 1));
      WritePitBXmlV19(person, 19);
    });
  }
};

TEST_F(PitBXml, TheTaxpayersRowBehindTheSpousesIsWrittenToo) {
  Rows();
  const std::string f = Person('P');
  const std::string p = "//" + L("PozycjeSzczegolowe");
  EXPECT_EQ(Count(f, p + "/" + L("P_C")), 2);
  const std::string second = "(" + p + "/" + L("P_C") + ")[2]";
  EXPECT_EQ(Text(f, second + "/" + L("P_C11")), "DELTA SP. K.");
  EXPECT_EQ(Text(f, second + "/" + L("P_C20")), "10000.00");
  EXPECT_EQ(Text(f, second + "/" + L("P_C21")), "5000.00");
  // This row has only O05 and O06, so the other pair must not appear, not even as zeros.
  EXPECT_EQ(Count(f, second + "/" + L("P_C18")), 0);
  const std::string first = "(" + p + "/" + L("P_C") + ")[1]";
  EXPECT_EQ(Children(f, first), "P_C11;P_C12;P_C13;P_C14;P_C15;P_C16;P_C17;P_C18;P_C19");
  EXPECT_EQ(Text(f, first + "/" + L("P_C12")), "50.00");
  EXPECT_EQ(Text(f, first + "/" + L("P_C18")), "80000.00");
  // 1200.00 + 300.00 from the taxpayer's two rows; the spouse's 70.00 lying between them would
  // make it 1570.00.
  EXPECT_EQ(Text(f, p + "/" + L("P_34")), "1500.00");
  // Each row fills only one of its two suspension entries; the empty one adds neither text nor a
  // second blank.
  EXPECT_EQ(Text(f, p + "/" + L("P_35")),
            "ALFA SPÓŁKA JAWNA 5260250274 01.03.2021-30.04.2021 BETA SP. K. 5252248481 01.07.2021-31.08.2021");
  EXPECT_EQ(Count(f, "//*[.='GAMMA SP. J.']"), 0);
  EXPECT_EQ(Text(f, "//" + L("Zalacznik_PIT_B") + "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/B (19)");
  // The table stands on the row it started from.
  EXPECT_EQ(f4int(BoundField(&ReturnAttachmentsBinding, "LPO")), 1);
  // Both persons have a row with ordinal 1, so the ordinal alone would not prove the position.
  EXPECT_EQ(f4char(BoundField(&ReturnAttachmentsBinding, "A01")), 'P');
}

TEST_F(PitBXml, TheSpousesAttachmentHoldsOnlyItsOwnRows) {
  Rows();
  const std::string f = Person('M');
  const std::string p = "//" + L("PozycjeSzczegolowe");
  EXPECT_EQ(Count(f, p + "/" + L("P_C")), 1);
  EXPECT_EQ(Text(f, p + "/" + L("P_C") + "/" + L("P_C11")), "GAMMA SP. J.");
  EXPECT_EQ(Text(f, p + "/" + L("P_34")), "70.00");
  // Without a suspended partnership the box is left out, whereas the contributions box is written
  // even for a zero sum.
  EXPECT_EQ(Count(f, p + "/" + L("P_35")), 0);
}

TEST_F(PitBXml, NoContributionsAreWrittenAsZero) {
  // Only the taxpayer's contributions become 0; the spouse's row keeps its 70.00, so the zero also
  // shows that nothing of it is added.
  Rows(false);
  const std::string f = Person('P');
  EXPECT_EQ(Text(f, "//" + L("P_34")), "0.00");
}

TEST_F(PitBXml, TheSuspensionTextHoldsEveryRowsPieces) {
  Return(20, 2021);
  const std::string longName(70, 'N');
  // Each row gives two entries of 94 characters, or 95 from row 10 on. With the blanks between
  // them the twenty rows make 3821 characters, well past the 3,499 at which the 2024 edition
  // stops.
  for (int i = 1; i <= 20; ++i)
    Row('3', 20, 'P', i,
        {{"I14", longName}, {"D11", "5260250274"}, {"H01", "01.01.2021-" + std::to_string(i)},
         {"I15", longName}, {"D12", "5252248481"}, {"H02", "01.02.2021-" + std::to_string(i)}});
  Current(20);
  const std::string f = Person('P');
  const std::string text = Text(f, "//" + L("P_35"));
  const std::string piece = longName + " 5260250274 01.01.2021-1 " + longName + " 5252248481 01.02.2021-1";
  EXPECT_EQ(text.substr(0, piece.size()), piece);
  EXPECT_GT(text.size(), 3500u);
  // The second entry of row 20 is the very last one; finding it whole at the end shows that the
  // long text was not cut.
  const std::string last = longName + " 5252248481 01.02.2021-20";
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
  EXPECT_EQ(text.find("  "), std::string::npos);
}

// The per-row editions by the working year of the export.
struct RowCase {
  int workingYear;
  int variant;
  const char* startTag;  // the namespace declared
  // The schema version expected in the header; 2015 and 2016 share variant 14 and differ in it and
  // in the namespace.
  const char* schema;
  const char* idName;    // the element name of the identifier
};

// The second base only adds GetParam(); the fixture and its row helpers come from PitBXml.
class PitBOld : public PitBXml, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PitBOld, OneAttachmentPerRowWithItsHeaderAndPersonBlock) {
  const RowCase& c = GetParam();
  Open(c.workingYear);
  Return(20, c.workingYear, {{"K01", "1"}}, {{"O09", "5000.00"}, {"O12", "0"}});
  // The blank I02 is the place of business and brings up the warning about box 9, which the test
  // answers below.
  Row('3', 20, 'P', 1,
      {{"D01", "5260250274"}, {"F01", "Nowak"}, {"I01", "Handel"}, {"D03", "012345678"}, {"I02", ""},
       {"O01", "5000.00"}});
  Current(20);
  ASSERT_TRUE(FindAttachmentOfKindPerson('3', 'P', 1));
  uitest::Snap();  // the warning seen and acknowledged
  uitest::Key(kKeyEnter);
  std::string f;
  // The warning stops the writer halfway, so the snapshot and the Enter key have to be queued
  // before this call.
  RunScreen([&] { f = Write([&] { WritePitBXmlV12To15(1, 'P', c.variant, c.workingYear); }); });
  const std::string root = "//" + L("Zalacznik_PIT_B");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"), std::string("http://crd.gov.pl") + c.startTag);
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@wersjaSchemy"), c.schema);
  // name() keeps the prefix, which is the point here: the 2015 edition puts the identifier under
  // zb36, the later ones under etd.
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), c.idName);
  EXPECT_EQ(Text(f, root + "//" + L("P_3")), "1");
  EXPECT_EQ(Text(f, root + "//" + L("P_10")), "5000.00");
  // The row has no amount for this box, yet it is written as zero and not left out.
  EXPECT_EQ(Text(f, root + "//" + L("P_11")), "0.00");
  // The blank place of business is left out after the warning.
  EXPECT_EQ(Count(f, root + "//" + L("P_9")), 0);
  EXPECT_GE(Said("poz.9 PIT/B"), 1) << AllShots();
  EXPECT_EQ(Text(f, root + "//" + L("P_52")), "5000.00");
  EXPECT_EQ(Text(f, root + "//" + L("P_55")), "0.00");
}

INSTANTIATE_TEST_SUITE_P(
    Years, PitBOld,
    ::testing::Values(RowCase{2015, 14, "/xml/schematy/dziedzinowe/mf/2015/12/31/eD/PITB36/", "1-0E", "zb36:NIP"},
                      RowCase{2016, 14, "/xml/schematy/dziedzinowe/mf/2016/06/13/eD/PITB36/", "2-0E", "etd:NIP"},
                      RowCase{2017, 15, "/xml/schematy/dziedzinowe/mf/2017/12/07/eD/PITB36/", "1-0E", "etd:NIP"}));

TEST_F(PitBXml, APitBOfPit36SHasNoPersonBlockAndItsOwnPrefix) {
  Open(2018);
  Return(20, 2018, {{"K01", "1"}});
  Row('3', 20, 'P', 1, {{"D01", "5260250274"}, {"A03", "T"}});
  Current(20);
  ASSERT_TRUE(FindAttachmentOfKindPerson('3', 'P', 1));
  // The first argument is 0 here and 1 in the per-row test above, which expects the totals; it
  // marks the last row.
  const std::string f = Write([] { WritePitBXmlV16(0, 'P', 16, 2018, '5'); });
  const std::string root = "//" + L("Zalacznik_PIT_B");
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zb36s:Zalacznik_PIT_B");
  EXPECT_EQ(Count(f, root + "/" + L("Podmiot1")), 0);
  // Not the last row: no totals; variant 16 closes with A03 and A04.
  EXPECT_EQ(Count(f, root + "//" + L("P_52")), 0);
  // A mark of 'T' is written as 1; A04 is not set in the row and comes out as 2.
  EXPECT_EQ(Text(f, root + "//" + L("P_56")), "1");
  EXPECT_EQ(Text(f, root + "//" + L("P_57")), "2");
  EXPECT_EQ(Count(f, root + "//" + L("P_58")), 0);
}

// The editions from 2022: a joint PIT-36 of 2024, the taxpayer's two rows
// and the spouse's one.
class PitB2022 : public PitBXml {
 protected:
  // The year is a parameter so that the same rows can be written by the writer of each edition.
  // Identifiers are stored with dashes and M01 with three decimals, to show what the writer makes
  // of them. The second taxpayer row has contributions but neither income nor loss, which is where
  // the editions differ.
  void Rows2024(int year = 2024) {
    Open(year);
    Return(40, year, {{"A01", "2"}});
    Row('3', 40, 'P', 1,
        {{"D01", "526-025-02-74"}, {"E01", "Jan"},          {"F01", "Kowalski"},  {"O01", "120000.00"},
         {"O02", "69000.00"},      {"O03", "51000.00"},     {"I05", "Spółka jawna"}, {"I06", "Kowalscy"},
         {"M01", "33.333"},        {"D05", "123-456-32-18"}, {"O07", "30000.00"}, {"O08", "10000.00"},
         {"O09", "12000.00"},      {"O10", "4000.00"},      {"O11", "18000.00"},  {"O12", "6000.00"},
         {"O25", "130000.00"},     {"O26", "73000.00"},     {"O27", "57000.00"},  {"O24", "57000.00"},
         {"O29", "130000.00"},     {"O30", "73000.00"},     {"O31", "57000.00"},  {"O33", "500.00"}});
    Row('3', 40, 'M', 1, {{"D01", "5252248481"}, {"I05", "Gamma"}, {"O07", "10.00"}, {"O33", "70.00"}});
    Row('3', 40, 'P', 2, {{"I05", "Beta"}, {"M01", "0"}, {"O33", "300.00"}});
    Current(40);
  }
  // Hides the one-argument Person of the base. The writer is passed in because the editions from
  // 2022 share one signature; its flag is false for a PIT-36 and true for a PIT-36L. The result is
  // checked inside the callback, as Write hands back only the XML.
  std::string Person(char person, int (*writer)(char, bool)) {
    return Write([=] {
      ASSERT_TRUE(FindAttachmentOfKindPerson('3', person, 1));
      EXPECT_EQ(writer(person, false), 0);
    });
  }
  static std::string Details(const std::string& f) { return Children(f, "//" + L("PozycjeSzczegolowe")); }
  // The parentheses make the index count over all groups found; without them it would count within
  // each parent.
  static std::string Group(int i) { return "(//" + L("P_C") + ")[" + std::to_string(i) + "]"; }
};

TEST_F(PitB2022, TheTaxpayersAttachmentOf2024) {
  Rows2024();
  const std::string f = Person('P', WritePitBXmlV21For2024);
  const std::string root = "//" + L("Zalacznik_PIT_B");
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zb36:Zalacznik_PIT_B");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITB36/");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/B (21)");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@wersjaSchemy"), "2-0E");
  EXPECT_EQ(Text(f, root + "//" + L("WariantFormularza")), "21");
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), "etd:NIP");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot1") + "/*[1]"), "5260250274");
  // The order is part of the check: P_36 stands between P_31 and P_32. P_26 and P_28 are there
  // although the rows hold no amount for them, and come out as 0.00 below.
  EXPECT_EQ(Details(f), "P_7;P_8;P_9;P_C;P_C;P_22;P_23;P_24;P_26;P_28;P_29;P_30;P_31;P_36;P_32");
  EXPECT_EQ(Text(f, "//" + L("P_7")), "120000.00");
  EXPECT_EQ(Text(f, "//" + L("P_8")), "69000.00");
  EXPECT_EQ(Text(f, "//" + L("P_9")), "51000.00");
  EXPECT_EQ(Children(f, Group(1)), "P_C11;P_C12;P_C13;P_C14;P_C15;P_C16;P_C17;P_C18;P_C19");
  EXPECT_EQ(Text(f, Group(1) + "/" + L("P_C11")), "Spółka jawna Kowalscy");
  // 33.333 is written with two decimals.
  EXPECT_EQ(Text(f, Group(1) + "/" + L("P_C12")), "33.33");
  EXPECT_EQ(Text(f, Group(1) + "/" + L("P_C13")), "1234563218");
  EXPECT_EQ(Text(f, Group(1) + "/" + L("P_C19")), "6000.00");
  // Neither income nor loss: neither pair.
  EXPECT_EQ(Children(f, Group(2)), "P_C11;P_C12;P_C14;P_C15;P_C16;P_C17");
  // A share entered as 0 is still written, while the identifier this row lacks leaves P_C13 out of
  // the group.
  EXPECT_EQ(Text(f, Group(2) + "/" + L("P_C12")), "0.00");
  EXPECT_EQ(Text(f, "//" + L("P_22")), "130000.00");
  EXPECT_EQ(Text(f, "//" + L("P_23")), "73000.00");
  EXPECT_EQ(Text(f, "//" + L("P_24")), "57000.00");
  EXPECT_EQ(Text(f, "//" + L("P_26")), "0.00");
  EXPECT_EQ(Text(f, "//" + L("P_28")), "0.00");
  EXPECT_EQ(Text(f, "//" + L("P_29")), "57000.00");
  // 500.00 + 300.00; the spouse's 70.00 belongs to the other attachment.
  EXPECT_EQ(Text(f, "//" + L("P_36")), "800.00");
  EXPECT_EQ(Text(f, "//" + L("P_32")), "57000.00");
  // XPath compares strings case-sensitively, so both spellings are looked for.
  EXPECT_EQ(Count(f, "//*[.='GAMMA' or .='Gamma']"), 0);
  EXPECT_EQ(f4int(BoundField(&ReturnAttachmentsBinding, "LPO")), 1);
  EXPECT_EQ(f4char(BoundField(&ReturnAttachmentsBinding, "A01")), 'P');
}

TEST_F(PitB2022, TheSpousesAttachmentHoldsOnlyTheSpousesRow) {
  Rows2024();
  const std::string f = Person('M', WritePitBXmlV21For2024);
  EXPECT_EQ(Count(f, "//" + L("P_C")), 1);
  EXPECT_EQ(Text(f, Group(1) + "/" + L("P_C11")), "Gamma");
  EXPECT_EQ(Text(f, "//" + L("Podmiot1") + "/*[1]"), "5252248481");
  // No totals after adding: the contributions stay out with them.
  EXPECT_EQ(Count(f, "//" + L("P_36")), 0);
  // The spouse's row has O33 of 70.00, but no P_36 comes of it; P_26, P_28 and P_29 are written
  // all the same.
  EXPECT_EQ(Details(f), "P_C;P_26;P_28;P_29");
}

struct EditionCase {
  // Called with the person mark, or a blank for every row, and the PIT-36L flag.
  int (*writer)(char, bool);
  int taxYear;
  const char* ns;
  // The namespace path of the PIT-36L attachment; the one above is that of the PIT-36.
  const char* nsL;
  const char* code;
  const char* schema;
  const char* zeroGroup;  // the children of the partnership group without income and loss
};

class PitBEditions2022 : public PitB2022, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(PitBEditions2022, HeaderAndTheGroupWithoutResult) {
  const EditionCase& c = GetParam();
  Rows2024(c.taxYear);
  const std::string f = Person('P', c.writer);
  const std::string root = "//" + L("Zalacznik_PIT_B");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"), std::string("http://crd.gov.pl") + c.ns);
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), c.code);
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@wersjaSchemy"), c.schema);
  // Group 2 is the taxpayer's row without a result. The editions of 2022 and 2023 still write
  // P_C18 and P_C19 for it, the one of 2024 neither pair.
  EXPECT_EQ(Children(f, Group(2)), c.zeroGroup);
  // A PIT-36L's attachment: its own prefix, no person block, every row
  // whatever its person mark.
  Return(41, c.taxYear);
  Row('3', 41, 'P', 1, {{"D01", "5260250274"}, {"I05", "Alfa"}, {"O29", "10.00"}, {"O33", "500.00"}});
  Row('3', 41, 'M', 2, {{"I05", "Beta"}, {"O33", "70.00"}});
  Current(41);
  const std::string l = Write([&] {
    // Seeks by kind alone, without a person, so that the writer starts at the first row of the
    // return and takes in the rows of both marks.
    ASSERT_EQ(SeekDeclAttachmentKind('3', 41), 0);
    EXPECT_EQ(c.writer(' ', true), 0);
  }, "zal36l.xml");
  EXPECT_EQ(Eval(l, "name(" + root + ")"), "zb36x:Zalacznik_PIT_B");
  EXPECT_EQ(Eval(l, "namespace-uri(" + root + ")"), std::string("http://crd.gov.pl") + c.nsL);
  EXPECT_EQ(Count(l, root + "/" + L("Podmiot1")), 0);
  EXPECT_EQ(Count(l, "//" + L("P_C")), 2);
  // 500.00 of the 'P' row and 70.00 of the 'M' row: here the person mark does not split the sum.
  EXPECT_EQ(Text(l, "//" + L("P_36")), "570.00") << Details(l);
}

// 2023 and 2024 carry the same form code, PIT/B (21), and are told apart only by namespace, schema
// version and the group without a result. A writer paired with the wrong year would therefore pass
// the check of the code.
INSTANTIATE_TEST_SUITE_P(
    Variants, PitBEditions2022,
    ::testing::Values(EditionCase{WritePitBXmlV20, 2022, "/xml/schematy/dziedzinowe/mf/2022/12/05/eD/PITB36/",
                                  "/xml/schematy/dziedzinowe/mf/2022/12/15/eD/PITB36X/", "PIT/B (20)", "1-0E",
                                  "P_C11;P_C12;P_C14;P_C15;P_C16;P_C17;P_C18;P_C19"},
                      EditionCase{WritePitBXmlV21, 2023, "/xml/schematy/dziedzinowe/mf/2023/10/30/eD/PITB36/",
                                  "/xml/schematy/dziedzinowe/mf/2023/11/06/eD/PITB36X/", "PIT/B (21)", "1-0E",
                                  "P_C11;P_C12;P_C14;P_C15;P_C16;P_C17;P_C18;P_C19"},
                      EditionCase{WritePitBXmlV21For2024, 2024, "/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITB36/",
                                  "/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITB36X/", "PIT/B (21)", "2-0E",
                                  "P_C11;P_C12;P_C14;P_C15;P_C16;P_C17"}));

TEST_F(PitB2022, ALossAndAnIncomeOfOnePartnershipAreBothWrittenFrom2024) {
  Open(2024);
  Return(40, 2024);
  // O05 and O06 fill one pair of boxes. Of the other pair only O12 is set, yet P_C18 is expected
  // beside P_C19: one amount is enough to bring out both boxes.
  Row('3', 40, 'P', 1, {{"I05", "Alfa"}, {"O05", "100.00"}, {"O06", "50.00"}, {"O12", "7.00"}});
  Current(40);
  EXPECT_EQ(Children(Person('P', WritePitBXmlV21For2024), Group(1)),
            "P_C11;P_C12;P_C14;P_C15;P_C16;P_C17;P_C18;P_C19;P_C20;P_C21");
  // The same row through the 2023 writer: the pair P_C20 and P_C21 displaces the other one.
  EXPECT_EQ(Children(Person('P', WritePitBXmlV21), Group(1)), "P_C11;P_C12;P_C14;P_C15;P_C16;P_C17;P_C20;P_C21");
}

TEST_F(PitB2022, TheSuspensionPiecesAreSeparatedAndCutAtTheBuffersEnd) {
  Open(2024);
  Return(40, 2024);
  const std::string longName(70, 'N');
  // A row gives 131 characters, or 132 from row 10 on. With the blanks between the rows all thirty
  // would make 3980, so the text has to end before the last row.
  for (int i = 1; i <= 30; ++i)
    Row('3', 40, 'P', i,
        {{"I14", longName}, {"D11", "5260250274"}, {"H01", "01.01.2024-31.05"}, {"I15", "SPÓŁKA B"},
         {"D12", "5252248481"}, {"H02", "01.02.2024-" + std::to_string(i)}});
  Current(40);
  const std::string text = Text(Person('P', WritePitBXmlV21For2024), "//" + L("P_37"));
  const std::string piece = longName + " 5260250274 01.01.2024-31.05 SPÓŁKA B 5252248481 01.02.2024-1 " + longName;
  // The expected start runs on into the name of row 2, so the blank between two rows is checked
  // along with those inside a row.
  EXPECT_EQ(text.substr(0, piece.size()), piece);
  // 3,499 characters at most (the text's 'Ó' and 'Ł' are one character of
  // the program's code page each and two bytes here).
  const std::size_t wide = 2 * 30;
  // The allowance counts two extra bytes for each of the thirty rows, more than the cut text can
  // hold, so this is an upper bound only. The lower bound that follows shows that the buffer was
  // nearly filled.
  EXPECT_LE(text.size(), 3499u + wide);
  EXPECT_GT(text.size(), 3400u);
  EXPECT_EQ(text.find("01.02.2024-30"), std::string::npos);
  EXPECT_EQ(text.find("  "), std::string::npos);
  // The cut must not leave the separator of an entry that no longer fitted.
  EXPECT_NE(text.back(), ' ');
}

}  // namespace
