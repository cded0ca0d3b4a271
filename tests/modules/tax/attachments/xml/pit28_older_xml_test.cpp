// The PIT-28 attachments of the return years 2013 to 2020 written into an
// open declaration: PIT-28/B of all rows in one (2019, 2020) and one per
// row (up to 2018), PIT/WZR of 2020, PIT-28/A by variant; their roots and
// namespaces, the boxes and the sums.
#include <gtest/gtest.h>

#include <string>

#include "common/decl/entry_helpers.h"
#include "env/text/convert.h"
#include "modules/tax/attachments/xml/pit28a_xml.h"
#include "modules/tax/attachments/xml/pit28b_xml.h"
#include "modules/tax/attachments/xml/pit_wzr_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using attxmltest::Fields;

class Pit28OlderXml : public attxmltest::AttachmentXml {
 protected:
  static std::string Root(const std::string& f, const char* element) {
    return Eval(f, "name(//" + L(element) + ")") + " " + Eval(f, "namespace-uri(//" + L(element) + ")");
  }
  static std::string At(const std::string& f, const std::string& path) { return Text(f, "//" + path); }
};

// Two rows with both partnerships each: four groups in row order, the
// twelve totals of the taxpayer's shares over all four; the suspensions
// keep only the entries that fit whole.
TEST_F(Pit28OlderXml, ThePit28BOf2020ListsEveryRowsPartnershipsAndSumsThem) {
  Open(2020);
  Return(30, 2020, {{"K07", "2"}});
  for (int row = 1; row <= 2; ++row)
    Row('2', 30, 'P', row,
        {{"I01", "SPÓŁKA " + std::to_string(row)}, {"D03", "525-000-00-15"}, {"M01", "50"},
         {"O01", std::to_string(1000 * row)}, {"O02", "100"}, {"O15", std::to_string(10 * row)},
         {"O26", "1"}, {"I06", "DRUGA"}, {"D05", "5250000015"}, {"M02", "30"}, {"O27", "500"},
         {"O41", std::to_string(5 * row)}});
  // Forty-two suspended partnerships of 87 characters each: forty fit.
  const std::string name(70, 'Z');
  for (int row = 3; row <= 23; ++row)
    Row('2', 30, 'P', row,
        {{"I03", name}, {"D04", "5250000015"}, {"H01", "01-03"}, {"I04", name}, {"D06", "5250000015"},
         {"H02", "04-06"}});
  Row('2', 31, 'P', 1, {{"O01", "9999"}, {"O15", "9999"}});  // another return's
  Current(30);
  int rc = 1;
  const std::string f = Write([&] { rc = WritePit28BXmlV23(17); });
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(Root(f, "Zalacznik_PIT-28_B"),
            "z28b:Zalacznik_PIT-28_B http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/12/29/eD/PIT28B/");
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT28B (17)");
  EXPECT_EQ(At(f, L("P_6")), "1");
  ASSERT_EQ(Count(f, "//" + L("P_C")), 4);
  EXPECT_EQ(Text(f, "(//" + L("P_C") + ")[1]/" + L("P_C7")), "SPÓŁKA 1");
  EXPECT_EQ(Text(f, "(//" + L("P_C") + ")[1]/" + L("P_C8")), "5250000015");
  EXPECT_EQ(Text(f, "(//" + L("P_C") + ")[1]/" + L("P_C9")), "50.00");
  EXPECT_EQ(Text(f, "(//" + L("P_C") + ")[3]/" + L("P_C10")), "2000.00");
  EXPECT_EQ(Text(f, "(//" + L("P_C") + ")[2]/" + L("P_C7")), "DRUGA");
  EXPECT_EQ(Text(f, "(//" + L("P_C") + ")[2]/" + L("P_C10")), "500.00");
  EXPECT_EQ(At(f, L("P_36")), "45.00");  // 10 + 5 + 20 + 10
  EXPECT_EQ(At(f, L("P_47")), "2.00");
  EXPECT_EQ(At(f, L("P_40")), "0.00");
  EXPECT_EQ(Eval(f, "string-length(//" + L("P_48") + ")"), std::to_string(40 * 87));
  EXPECT_EQ(Eval(f, "substring(//" + L("P_48") + ", 3471)"), "0015 04-06");
}

// Up to 2018 every row is an attachment of its own: the return's count,
// the first partnership, the second only with a business total, the row's
// totals.
TEST_F(Pit28OlderXml, ThePit28BOf2018IsOneElementPerRow) {
  Open(2018);
  Return(30, 2018, {{"K07", "2"}});
  Row('2', 30, 'P', 1,
      {{"I01", "ALFA"}, {"I02", "SC"}, {"D03", "5250000015"}, {"M01", "50"}, {"O01", "1000"}, {"O02", "300"},
       {"O14", "500"}, {"O27", "200"}, {"M02", "25"}, {"I06", "BETA"}, {"O40", "50"}, {"O53", "7"}});
  Row('2', 30, 'P', 2, {{"I01", "GAMMA"}, {"M01", "10"}, {"O01", "80"}});
  Current(30);
  int rc = 1;
  const std::string f = Write([&] { rc = WritePit28BXmlV21(15); });
  ASSERT_EQ(rc, 0);
  ASSERT_EQ(Count(f, "//" + L("Zalacznik_PIT-28_B")), 2);
  EXPECT_EQ(Eval(f, "namespace-uri(//" + L("Zalacznik_PIT-28_B") + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2018/12/17/eD/PIT28B/");
  const std::string first = "(//" + L("Zalacznik_PIT-28_B") + ")[1]/" + L("PozycjeSzczegolowe");
  EXPECT_EQ(Children(f, first), "P_6;P_7;P_8;P_9;P_10;P_11;P_23;P_36;P_38;P_39;P_52;P_65");
  EXPECT_EQ(Text(f, first + "/" + L("P_6")), "2");
  EXPECT_EQ(Text(f, first + "/" + L("P_7")), "ALFA SC");
  EXPECT_EQ(Text(f, first + "/" + L("P_23")), "500.00");
  const std::string second = "(//" + L("Zalacznik_PIT-28_B") + ")[2]/" + L("PozycjeSzczegolowe");
  EXPECT_EQ(Children(f, second), "P_6;P_7;P_9;P_10;P_23");
  EXPECT_EQ(Write([&] { rc = WritePit28BXmlV21(14); }, "none.xml").empty(), false);
  EXPECT_EQ(rc, -1);
}

// PIT/WZR of 2020: a row with only its second part-B entry writes that
// entry and the sum; part D writes an entry whose amount within the year
// is 0 without that amount; a date of day 0 is left out.
TEST_F(Pit28OlderXml, ThePitWzrOf2020WritesTheEntriesWithTheirAmounts) {
  Open(2020);
  Return(30, 2020);
  const double day = static_cast<double>(date4long("20200115"));
  Row('9', 30, 'P', 1,
      {{"I03", "DŁUŻNIK"}, {"D03", "5250000015"}, {"I04", "FV 1/2020"}, {"O04", std::to_string(day)},
       {"O05", std::to_string(day + 14)}, {"O06", "123.45"}, {"I09", "WIERZYCIEL"}, {"I10", "FV 9/2019"},
       {"O13", std::to_string(day)}, {"O14", std::to_string(day + 14)}, {"O15", std::to_string(day + 30)},
       {"O16", "0"}, {"O17", "50"}});
  Current(30);
  int rc = 1;
  const std::string f = Write([&] { rc = WritePitWzrXml2020(1); });
  ASSERT_EQ(rc, 0);
  EXPECT_EQ(Root(f, "Zalacznik_PIT_WZR"),
            "zwzr:Zalacznik_PIT_WZR http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2020/12/29/eD/PITWZR/");
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@kodSystemowy"), "PITWZR (1)");
  EXPECT_EQ(Children(f, "//" + L("PozycjeSzczegolowe")), "P_B;P_13;P_D;P_29");
  EXPECT_EQ(Children(f, "//" + L("P_B")), "P_B7;P_B8;P_B9;P_B10;P_B11;P_B12");
  EXPECT_EQ(At(f, L("P_B7")), "DŁUŻNIK");
  EXPECT_EQ(At(f, L("P_B10")), "2020-01-15");
  EXPECT_EQ(At(f, L("P_13")), "123.45");
  EXPECT_EQ(Children(f, "//" + L("P_D")), "P_D21;P_D23;P_D24;P_D25;P_D26;P_D28");
  EXPECT_EQ(At(f, L("P_29")), "50.00");
}

// PIT-28/A: variant 18 numbers its seventeen amounts from P_8 to P_24 with
// the 12.5 % boxes from O16 and O17; variant 15 has no such boxes.
TEST_F(Pit28OlderXml, ThePit28AByVariant) {
  Open(2018);
  Return(30, 2018);
  Fields amounts{{"I01", "handel"}, {"I02", "00-950"}, {"I03", "Warszawa"}};
  for (int n = 1; n <= 17; ++n) {
    char field[4];
    std::snprintf(field, sizeof field, "O%02d", n);
    amounts.push_back({strdup(field), std::to_string(n)});
  }
  Row('1', 30, 'P', 1, amounts);
  Current(30);
  ASSERT_EQ(SeekDeclAttachment('1', 30, 1), 0);
  std::string f = Write([] { EXPECT_EQ(WritePit28AXml(18), 0); });
  EXPECT_EQ(Root(f, "Zalacznik_PIT-28_A"),
            "z28a:Zalacznik_PIT-28_A http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2018/12/17/eD/PIT28A/");
  std::string boxes = "P_6;P_7";
  for (int b = 8; b <= 24; ++b) boxes += ";P_" + std::to_string(b);
  EXPECT_EQ(Children(f, "//" + L("PozycjeSzczegolowe")), boxes);
  EXPECT_EQ(At(f, L("P_7")), "00-950 Warszawa");
  EXPECT_EQ(At(f, L("P_15")), "16.00");
  EXPECT_EQ(At(f, L("P_22")), "17.00");
  EXPECT_EQ(At(f, L("P_24")), "14.00");
  ASSERT_EQ(SeekDeclAttachment('1', 30, 1), 0);
  f = Write([] { EXPECT_EQ(WritePit28AXmlV20(16), 0); }, "v16.xml");
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@wersjaSchemy"), "2-0E");
  EXPECT_EQ(At(f, L("P_15")), "8.00");
  EXPECT_EQ(At(f, L("P_22")), "14.00");
  EXPECT_EQ(Count(f, "//" + L("P_23")), 0);
  EXPECT_EQ(WritePit28AXmlV20(18), -1);
}

}  // namespace
