// PIT/WZ of one person by kind and block, a date never made up; PIT/ZG one
// attachment per row of the return; PIT/UZ with and without the spouse.
#include <gtest/gtest.h>

#include <string>

#include "common/decl/decl_file.h"
#include "modules/tax/attachments/rows/attachment_seeks.h"
#include "modules/tax/attachments/xml/pit_uz_xml.h"
#include "modules/tax/attachments/xml/pit_wz_xml.h"
#include "modules/tax/attachments/xml/pit_zg_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using attxmltest::Day;
using attxmltest::Fields;

// Holds the claim rows that two of the tests share; the date of the first entry is a parameter, so
// a test can leave it empty without changing another field.
class PitWZXml : public attxmltest::AttachmentXml {
 protected:
  void Rows(const std::string& firstDate) {
    Return(40, 2021, {{"A01", "2"}});
    // One row carries several entries. The second here (I03, D03, I04, O04) is filled in except
    // for its amount, O06, which is zero. The single P_B and the total of 1000.00 expected below
    // show that such an entry is left out.
    Row('a', 40, 'P', 1,
        {{"K01", "1"}, {"D01", "5260250274"}, {"I01", "GAMMA SP. Z O.O."}, {"D02", "5213017228"},
         {"I02", "FV 12/2021"}, {"O01", firstDate}, {"O03", "1000.00"}, {"I03", "EPSILON"}, {"D03", "5260250274"},
         {"I04", "FV 1/2021"}, {"O04", Day("20210301")}, {"O06", "0"}});
    // No NIP is given for this entry, which is why the children of P_L expected below go from
    // P_L67 to P_L69.
    Row('a', 40, 'P', 2,
        {{"K01", "3"}, {"I09", "DELTA"}, {"I10", "FV 3/2021"}, {"O13", Day("20210201")}, {"O16", "250.00"}});
    // The spouse's row has the same K01 as the taxpayer's first. If the writer took it in, P_12
    // would come to 1700.00 instead of 1000.00.
    Row('a', 40, 'M', 1, {{"K01", "1"}, {"I01", "MALZONEK"}, {"O01", Day("20210110")}, {"O03", "700.00"}});
    Current(40);
    // The writer is called with the table standing on the taxpayer's first row, so this search
    // comes last, after the rows are added and the return is made current.
    ASSERT_TRUE(FindAttachmentOfKindPerson('a', 'P', 1));
  }
};

TEST_F(PitWZXml, ThePersonsEntriesByKindAndBlock) {
  Rows(Day("20210510"));
  const std::string f = Write([] { EXPECT_EQ(WritePitWZXmlV2(2, 0, 'P'), 0); });
  const std::string p = "//" + L("PozycjeSzczegolowe");
  EXPECT_EQ(Children(f, p), "P_B;P_12;P_L;P_72");
  EXPECT_EQ(Children(f, p + "/" + L("P_B")), "P_B7;P_B8;P_B9;P_B10;P_B11");
  EXPECT_EQ(Text(f, p + "/" + L("P_B") + "/" + L("P_B7")), "GAMMA SP. Z O.O.");
  EXPECT_EQ(Text(f, p + "/" + L("P_B") + "/" + L("P_B10")), "2021-05-10");
  EXPECT_EQ(Text(f, p + "/" + L("P_B") + "/" + L("P_B11")), "1000.00");
  EXPECT_EQ(Text(f, p + "/" + L("P_12")), "1000.00");
  EXPECT_EQ(Children(f, p + "/" + L("P_L")), "P_L67;P_L69;P_L70;P_L71");
  EXPECT_EQ(Text(f, p + "/" + L("P_L") + "/" + L("P_L70")), "2021-02-01");
  EXPECT_EQ(Text(f, p + "/" + L("P_72")), "250.00");
  EXPECT_EQ(Eval(f, "name(//" + L("Zalacznik_PIT_WZ") + ")"), "zwz36:Zalacznik_PIT_WZ");
  EXPECT_EQ(Text(f, "//" + L("Podmiot1") + "/" + L("NIP")), "5260250274");
}

// An entry without its date (required by the schemas): no date is made up,
// the file is refused naming the attachment, its row, the entry and the
// field.
TEST_F(PitWZXml, AnEntryWithoutItsDateRefusesTheFile) {
  // A numeric date field of 0 stands for an empty date.
  Rows("0");
  // The snapshot and the Enter are queued before the writer runs, because the message comes up in
  // the middle of the writing and has to be captured and then closed.
  uitest::Snap();
  uitest::Key(kKeyEnter);
  std::string f;
  RunScreen([&] { f = Write([] { WritePitWZXmlV2(2, 0, 'P'); }); });
  EXPECT_TRUE(DeclFileRefused());
  const std::string group = "//" + L("P_B");
  // The rest of the entry is still written; P_B10, the date, is missing and has no made-up value
  // in its place.
  EXPECT_EQ(Children(f, group), "P_B7;P_B8;P_B9;P_B11");
  EXPECT_EQ(Said("Załącznik PIT/WZ nr 1: wypełnij pole"), 1) << AllShots();
  EXPECT_EQ(Said("\"Data\" (wpis 1)."), 1) << AllShots();
  EXPECT_EQ(Said("Plik nie zostanie utworzony."), 1) << AllShots();
}

// In this edition the block follows the group of fields an entry sits in, not K01: the third group
// (I09, O13 to O17) goes to P_D though K01 is 1, and the first group goes to P_B though K01 is 3.
TEST_F(PitWZXml, TheFirstEditionTakesEveryKindAndTotalsTheSettledPart) {
  Open(2020);
  Return(40, 2020);
  Row('a', 40, 'P', 1,
      {{"K01", "1"}, {"I09", "DELTA"}, {"D06", "521-301-72-28"}, {"I10", "FV 7/2019"}, {"O13", Day("20200201")},
       {"O14", Day("20200301")}, {"O15", Day("20200401")}, {"O16", "100.00"}, {"O17", "40.00"}});
  Row('a', 40, 'P', 2, {{"K01", "3"}, {"I01", "ZETA"}, {"I02", "R 2/2020"}, {"O01", Day("20200105")},
                        {"O02", Day("20200205")}, {"O03", "300.00"}});
  Current(40);
  ASSERT_TRUE(FindAttachmentOfKindPerson('a', 'P', 1));
  const std::string f = Write([] { EXPECT_EQ(WritePitWZXmlV1(1, 0), 0); });
  const std::string p = "//" + L("PozycjeSzczegolowe");
  // Blocks come in the order of their letters, not of the rows: P_B is filled from row 2 and P_D
  // from row 1.
  EXPECT_EQ(Children(f, p), "P_B;P_13;P_D;P_29");
  EXPECT_EQ(Children(f, p + "/" + L("P_D")), "P_D21;P_D22;P_D23;P_D24;P_D25;P_D26;P_D27;P_D28");
  // The NIP as its digits.
  EXPECT_EQ(Text(f, p + "/" + L("P_D") + "/" + L("P_D22")), "5213017228");
  EXPECT_EQ(Text(f, p + "/" + L("P_13")), "300.00");
  // The total of P_D is taken from O17 (40.00), not from the full amount in O16 (100.00).
  EXPECT_EQ(Text(f, p + "/" + L("P_29")), "40.00");
}

class PitZGXml : public attxmltest::AttachmentXml {
 protected:
  void Rows() {
    Return(50, 2021);
    Row('b', 50, 'P', 1, {{"B01", "DE"}, {"F01", "Kowalski"}, {"O11", "500.00"}, {"O14", "70.00"}});
    // The ordinals run on across both persons, so the spouse's row stands between the taxpayer's
    // two, and the export has to keep it there.
    Row('b', 50, 'M', 2, {{"B01", "CZ"}, {"F01", "Kowalska"}});
    Row('b', 50, 'P', 3, {{"B01", "US"}, {"F01", "Kowalski"}});
    // A row of another return; a fourth attachment, or FR among the countries, would mean that the
    // writer ran past return 50.
    Row('b', 51, 'P', 1, {{"B01", "FR"}});
    Current(50);
    ASSERT_TRUE(FindAttachmentOfKind('b'));
  }
};

TEST_F(PitZGXml, EveryRowOfTheReturnIsAnAttachmentInTableOrder) {
  Rows();
  const std::string f = Write([] { EXPECT_EQ(WritePitZGXmlV7(73, 0), 0); });
  ASSERT_EQ(Count(f, "//" + L("Zalacznik_PIT_ZG")), 3);
  const char* const countries[] = {"DE", "CZ", "US"};
  const char* const surnames[] = {"Kowalski", "Kowalska", "Kowalski"};
  for (int i = 1; i <= 3; ++i) {
    // XPath positions start at 1 and the arrays at 0, hence i - 1.
    EXPECT_EQ(Text(f, Nth("Zalacznik_PIT_ZG", i) + "//" + L("P_7")), countries[i - 1]);
    EXPECT_EQ(Text(f, Nth("Zalacznik_PIT_ZG", i) + "/" + L("Podmiot1") + "/" + L("Nazwisko")), surnames[i - 1]);
  }
  const std::string first = Nth("Zalacznik_PIT_ZG", 1) + "//" + L("PozycjeSzczegolowe");
  EXPECT_EQ(Children(f, first), "P_7;P_18;P_21");
  EXPECT_EQ(Text(f, first + "/" + L("P_18")), "500.00");
  EXPECT_EQ(Text(f, Nth("Zalacznik_PIT_ZG", 1) + "//" + L("KodFormularza") + "/@wersjaSchemy"), "3-0E");
}

TEST_F(PitZGXml, TheEditionFrom2023LeavesOutO11ToO13) {
  Rows();
  const std::string f = Write([] { EXPECT_EQ(WritePitZGXmlV8(kPitZGPit36), 0); });
  const std::string first = Nth("Zalacznik_PIT_ZG", 1) + "//" + L("PozycjeSzczegolowe");
  EXPECT_EQ(Children(f, first), "P_7;P_18");
  // The same box number has another source here: P_18 takes O14 (70.00), while in edition 7 above
  // it takes O11 (500.00).
  EXPECT_EQ(Text(f, first + "/" + L("P_18")), "70.00");
  EXPECT_EQ(Text(f, Nth("Zalacznik_PIT_ZG", 1) + "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/ZG (8)");
}

TEST_F(PitZGXml, The2022Pit36LWritesItsAmountsAlsoWhenZero) {
  Rows();
  const std::string f = Write([] { EXPECT_EQ(WritePitZGXmlV7For2022(1), 0); });
  const std::string first = Nth("Zalacznik_PIT_ZG", 1);
  EXPECT_EQ(Eval(f, "name(" + first + ")"), "zg36lx:Zalacznik_PIT_ZG");
  EXPECT_EQ(Count(f, first + "/" + L("Podmiot1")), 0);
  // The first row holds 500.00 in O11 and 70.00 in O14, yet neither brings in a box of its own;
  // P_30 and P_31 are written though the row has nothing for them.
  EXPECT_EQ(Children(f, first + "//" + L("PozycjeSzczegolowe")), "P_7;P_30;P_31");
  EXPECT_EQ(Text(f, first + "//" + L("P_30")), "0.00");
}

class PitUZXml : public attxmltest::AttachmentXml {};

TEST_F(PitUZXml, WithoutASpouseAndWithZerosWhereTheBoxesAreOptional) {
  Open(2014);
  Return(60, 2014);
  // O02 is left empty, so P_11 is absent from the boxes expected below, whereas P_13 is written as
  // 0.00 although it has no amount either.
  Row('7', 60, 'P', 1,
      {{"D01", "85010112345"}, {"E01", "Jan"}, {"F01", "Nowak"}, {"O01", "100.00"}, {"O03", "5.00"},
       {"O09", "9.00"}});
  Current(60);
  ASSERT_TRUE(FindAttachmentOfKind('7'));
  const std::string f = Write([] { WritePitUZXmlV1(); });
  EXPECT_EQ(Count(f, "//" + L("Podmiot2")), 0);
  EXPECT_EQ(Text(f, "//" + L("Podmiot1") + "/@rola"), "Podatnik");
  EXPECT_EQ(Children(f, "//" + L("PozycjeSzczegolowe")), "P_3;P_10;P_12;P_13;P_14;P_17;P_18");
  EXPECT_EQ(Text(f, "//" + L("P_13")), "0.00");
  EXPECT_EQ(Text(f, "//" + L("P_10")), "100.00");
  EXPECT_EQ(Eval(f, "name(//" + L("Zalacznik_PIT_UZ") + ")"), "zuz:Zalacznik_PIT_UZ");
}

TEST_F(PitUZXml, TheSpouseIsTheSecondSubject) {
  Open(2014);
  Return(60, 2014);
  // The fields ending in 2 describe the spouse, and filling them is what brings in Podmiot2. The
  // spouse's amount, O02, goes to P_11.
  Row('7', 60, 'P', 1,
      {{"D01", "5260250274"}, {"D02", "85010112345"}, {"E02", "Zofia"}, {"F02", "Nowak"}, {"DA2", "19850101"},
       {"O02", "1.00"}});
  Current(60);
  ASSERT_TRUE(FindAttachmentOfKind('7'));
  const std::string f = Write([] { WritePitUZXmlV1(); });
  EXPECT_EQ(Text(f, "//" + L("Podmiot2") + "/@rola"), "Małżonek");
  // D02 holds eleven digits here and is written as a PESEL, not as a NIP.
  EXPECT_EQ(Text(f, "//" + L("Podmiot2") + "/" + L("PESEL")), "85010112345");
  EXPECT_EQ(Text(f, "//" + L("P_11")), "1.00");
}

}  // namespace
