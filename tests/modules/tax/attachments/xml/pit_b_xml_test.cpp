// PIT/B: one attachment per person from its rows (2019 to 2021), the two
// persons' rows interleaved by ordinal; one per row in the older editions.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/attachments/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_b_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace {

using attxmltest::Fields;

class PitBXml : public attxmltest::AttachmentXml {
 protected:
  // Joint return 20 of 2021: in the order by ordinal the taxpayer's second
  // row lies behind the spouse's first.
  void Rows(bool contributions = true) {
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
  EXPECT_EQ(Count(f, second + "/" + L("P_C18")), 0);
  const std::string first = "(" + p + "/" + L("P_C") + ")[1]";
  EXPECT_EQ(Children(f, first), "P_C11;P_C12;P_C13;P_C14;P_C15;P_C16;P_C17;P_C18;P_C19");
  EXPECT_EQ(Text(f, first + "/" + L("P_C12")), "50.00");
  EXPECT_EQ(Text(f, first + "/" + L("P_C18")), "80000.00");
  EXPECT_EQ(Text(f, p + "/" + L("P_34")), "1500.00");
  EXPECT_EQ(Text(f, p + "/" + L("P_35")),
            "ALFA SPÓŁKA JAWNA 5260250274 01.03.2021-30.04.2021 BETA SP. K. 5252248481 01.07.2021-31.08.2021");
  EXPECT_EQ(Count(f, "//*[.='GAMMA SP. J.']"), 0);
  EXPECT_EQ(Text(f, "//" + L("Zalacznik_PIT_B") + "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/B (19)");
  // The table stands on the row it started from.
  EXPECT_EQ(f4int(BoundField(&ReturnAttachmentsBinding, "LPO")), 1);
  EXPECT_EQ(f4char(BoundField(&ReturnAttachmentsBinding, "A01")), 'P');
}

TEST_F(PitBXml, TheSpousesAttachmentHoldsOnlyItsOwnRows) {
  Rows();
  const std::string f = Person('M');
  const std::string p = "//" + L("PozycjeSzczegolowe");
  EXPECT_EQ(Count(f, p + "/" + L("P_C")), 1);
  EXPECT_EQ(Text(f, p + "/" + L("P_C") + "/" + L("P_C11")), "GAMMA SP. J.");
  EXPECT_EQ(Text(f, p + "/" + L("P_34")), "70.00");
  EXPECT_EQ(Count(f, p + "/" + L("P_35")), 0);
}

TEST_F(PitBXml, NoContributionsAreWrittenAsZero) {
  Rows(false);
  const std::string f = Person('P');
  EXPECT_EQ(Text(f, "//" + L("P_34")), "0.00");
}

TEST_F(PitBXml, TheSuspensionTextHoldsEveryRowsPieces) {
  Return(20, 2021);
  const std::string longName(70, 'N');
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
  const char* schema;
  const char* idName;    // the element name of the identifier
};

class PitBOld : public PitBXml, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PitBOld, OneAttachmentPerRowWithItsHeaderAndPersonBlock) {
  const RowCase& c = GetParam();
  Open(c.workingYear);
  Return(20, c.workingYear, {{"K01", "1"}}, {{"O09", "5000.00"}, {"O12", "0"}});
  Row('3', 20, 'P', 1,
      {{"D01", "5260250274"}, {"F01", "Nowak"}, {"I01", "Handel"}, {"D03", "012345678"}, {"I02", ""},
       {"O01", "5000.00"}});
  Current(20);
  ASSERT_TRUE(FindAttachmentOfKindPerson('3', 'P', 1));
  uitest::Snap();  // the warning seen and acknowledged
  uitest::Key(kKeyEnter);
  std::string f;
  RunScreen([&] { f = Write([&] { WritePitBXmlV12To15(1, 'P', c.variant, c.workingYear); }); });
  const std::string root = "//" + L("Zalacznik_PIT_B");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"), std::string("http://crd.gov.pl") + c.startTag);
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@wersjaSchemy"), c.schema);
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), c.idName);
  EXPECT_EQ(Text(f, root + "//" + L("P_3")), "1");
  EXPECT_EQ(Text(f, root + "//" + L("P_10")), "5000.00");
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
  const std::string f = Write([] { WritePitBXmlV16(0, 'P', 16, 2018, '5'); });
  const std::string root = "//" + L("Zalacznik_PIT_B");
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zb36s:Zalacznik_PIT_B");
  EXPECT_EQ(Count(f, root + "/" + L("Podmiot1")), 0);
  // Not the last row: no totals; variant 16 closes with A03 and A04.
  EXPECT_EQ(Count(f, root + "//" + L("P_52")), 0);
  EXPECT_EQ(Text(f, root + "//" + L("P_56")), "1");
  EXPECT_EQ(Text(f, root + "//" + L("P_57")), "2");
  EXPECT_EQ(Count(f, root + "//" + L("P_58")), 0);
}

}  // namespace
