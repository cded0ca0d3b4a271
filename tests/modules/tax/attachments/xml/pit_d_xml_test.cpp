// PIT/D of every edition: the header of each row of the family's table, the
// parts written by the interest paid and the housing expense, the spouse,
// and the identification of the persons.
#include <gtest/gtest.h>

#include <string>

#include "common/decl/entry_helpers.h"
#include "modules/tax/attachments/xml/pit_d_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using attxmltest::Fields;

// Each test puts one row of kind '4' on return 40 with PitDRow, runs a named writer through Write
// and queries the file. The row is read from the current return, so PitDRow has to come before
// Write.
class PitDXml : public attxmltest::AttachmentXml {
 protected:
  // Return 40 of the year with its PIT/D row (and `fields`), made current.
  void PitDRow(int year, const Fields& fields) {
    Open(year);
    Return(40, year);
    Fields all{{"D01", "80010112345"}, {"E01", "Jan"}, {"F01", "Kowalski"}, {"DA1", "19800101"}};
    // The base fields identify the taxpayer only. No amount is set by default, so the parts that
    // appear in the file are due to the test's own fields.
    all.insert(all.end(), fields.begin(), fields.end());
    Row('4', 40, 'P', 1, all);
    Current(40);
  }
  // Hides the fixture's Write to keep the writer's return code, which the base version does not
  // hand back. The call inside is qualified for that reason: unqualified, it would find this
  // function again. A null result means the test does not need the code.
  std::string Write(const std::function<int()>& writer, int* result = nullptr) {
    return AttachmentXml::Write([&] {
      const int rc = writer();
      if (result) *result = rc;
    });
  }
  static std::string Details(const std::string& f) { return Children(f, "//" + L("PozycjeSzczegolowe")); }
};

struct EditionCase {
  // One of "V31", "V30", "Pre2018" or "Xml"; any other text would end up at WritePitDXml, the last
  // return of the test's lambda.
  const char* entry;  // which named writer
  int variant;
  const char* path;
  const char* version;
  const char* idPrefix;  // the prefix of the person's identifier
};

class PitDEditions : public PitDXml, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(PitDEditions, EachEditionWritesItsHeader) {
  const EditionCase& c = GetParam();
  // The return is of 2022 for every case, also for variants of much earlier years. The header
  // therefore has to come from the writer and the variant, not from the working year.
  PitDRow(2022, {{"O17", "100.00"}});
  const std::string entry = c.entry;
  int rc = 1;
  const std::string f = Write(
      [&] {
        if (entry == "V31") return WritePitDXmlV31(false);
        if (entry == "V30") return WritePitDXmlV30(false);
        if (entry == "Pre2018") return WritePitDXmlPre2018(false, c.variant);
        return WritePitDXml(false, c.variant);
      },
      &rc);
  EXPECT_EQ(rc, 0);
  const std::string root = "//" + L("Zalacznik_PIT_D");
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zd:Zalacznik_PIT_D");
  // The path is the dated part of the schema's namespace, the one piece that differs between the
  // editions here.
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            std::string("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/") + c.path + "/eD/PITD/");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"),
            "PIT/D (" + std::to_string(c.variant) + ")");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodPodatku"), "PIT");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@wersjaSchemy"), c.version);
  EXPECT_EQ(Text(f, root + "//" + L("WariantFormularza")), std::to_string(c.variant));
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), std::string(c.idPrefix) + ":PESEL");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot1") + "/@rola"), "Podatnik");
  EXPECT_EQ(Text(f, "//" + L("P_27")), "100.00");
}

// Variant 30 is written by two functions under different namespaces and versions, 2-0E and 1-0E.
// Variant 26 is served by both WritePitDXml and WritePitDXmlPre2018 and must come out the same.
// Variant 25 alone takes the attachment's own prefix for the identifier.
INSTANTIATE_TEST_SUITE_P(
    Editions, PitDEditions,
    ::testing::Values(EditionCase{"V31", 31, "2023/10/23", "1-0E", "etd"},
                      EditionCase{"V30", 30, "2022/10/27", "2-0E", "etd"},
                      EditionCase{"Xml", 30, "2021/12/23", "1-0E", "etd"},
                      EditionCase{"Xml", 29, "2020/12/29", "1-0E", "etd"},
                      EditionCase{"Xml", 28, "2019/12/19", "1-0E", "etd"},
                      EditionCase{"Xml", 27, "2018/11/30", "1-0E", "etd"},
                      EditionCase{"Xml", 26, "2016/06/13", "1-0E", "etd"},
                      EditionCase{"Pre2018", 26, "2016/06/13", "1-0E", "etd"},
                      EditionCase{"Pre2018", 25, "2015/12/31", "1-0E", "zd"},
                      EditionCase{"Pre2018", 24, "2014/11/28", "1-0E", "etd"},
                      EditionCase{"Pre2018", 23, "2013/11/20", "1-0E", "etd"}));

// Variant 22: each person as "OsobaFizyczna" followed by its residence
// address from the row, the boxes numbered from P_30.
TEST_F(PitDXml, Variant22WritesThePersonsWithTheirAddressesAndItsOwnNumbers) {
  // The taxpayer's address is Polish, with street, postcode and post office. The spouse's has G02
  // NIEMCY, which must lead to the foreign form of the address. O01 is not set, so no interest
  // part is expected.
  PitDRow(2013, {{"E02", "ŁÓDZKIE"}, {"F03", "Łódź"}, {"F04", "Łódź"}, {"F05", "Piotrkowska"}, {"C01", "5"},
                 {"F06", "Łódź"}, {"B01", "90-001"}, {"E03", "Łódź"}, {"D02", "81020212345"}, {"E04", "Anna"},
                 {"F07", "Kowalska"}, {"DA2", "19810202"}, {"G02", "NIEMCY"}, {"F12", "Berlin"}, {"B02", "10115"},
                 {"O08", "5000.00"}, {"H01", "remont"}, {"O17", "100.00"}});
  int rc = 1;
  const std::string f = Write([] { return WritePitDXmlPre2018(true, 22); }, &rc);
  EXPECT_EQ(rc, 0);
  const std::string root = "//" + L("Zalacznik_PIT_D");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2011/12/15/eD/PITD/");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/D (22)");
  EXPECT_EQ(Children(f, root + "/" + L("Podmiot1")), "OsobaFizyczna;AdresZamieszkania");
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1]/*[1])"), "etd:PESEL");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot1") + "//" + L("Ulica")), "PIOTRKOWSKA");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot1") + "//" + L("KodPocztowy")), "90-001");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot1") + "//" + L("Poczta")), "ŁÓDŹ");
  EXPECT_EQ(Children(f, root + "/" + L("Podmiot2")), "OsobaFizyczna;AdresZamieszkania");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot2") + "//" + L("Miejscowosc")), "BERLIN");
  EXPECT_EQ(Count(f, root + "/" + L("Podmiot2") + "//" + L("AdresZagr")), 1);
  // The numbers are those of the later editions plus 20: the housing part P_17 to P_26 becomes
  // P_37 to P_46, and part C P_27 to P_35 becomes P_47 to P_55. O17 thus lands in P_47 here and in
  // P_27 elsewhere.
  EXPECT_EQ(Details(f), "P_37;P_38;P_39;P_40;P_41;P_42;P_43;P_44;P_45;P_46;P_47;P_48;P_49;P_50;P_51;P_52;P_53;P_54;P_55");
  EXPECT_EQ(Text(f, "//" + L("P_37")), "REMONT");
  EXPECT_EQ(Text(f, "//" + L("P_47")), "100.00");
}

struct PartsCase {
  // What is added to a row that otherwise holds only the taxpayer's identification.
  Fields fields;
  const char* details;
};

class PitDParts : public PitDXml, public ::testing::WithParamInterface<PartsCase> {};

// B.1 only with interest paid, B.2 and B.3 only with a housing expense,
// part C always with its zeros.
TEST_P(PitDParts, TheAmountsDecideWhichPartsAreWritten) {
  PitDRow(2022, GetParam().fields);
  const std::string f = Write([] { return WritePitDXmlV30(false); });
  EXPECT_EQ(Details(f), GetParam().details);
}

// The nine boxes written even for a row without amounts. The longer lists below end with the same
// nine, so a change to part C has to be made in all three places.
constexpr const char* kPartC = "P_27;P_28;P_29;P_30;P_31;P_32;P_33;P_34;P_35";

// Interest O01 brings the seven boxes P_10 to P_16, and the housing expense O08 the ten boxes P_17
// to P_26. One filled amount is enough for the whole part, its empty boxes included.
INSTANTIATE_TEST_SUITE_P(
    Parts, PitDParts,
    ::testing::Values(
        PartsCase{{}, kPartC},
        PartsCase{{{"O01", "10.00"}}, "P_10;P_11;P_12;P_13;P_14;P_15;P_16;P_27;P_28;P_29;P_30;P_31;P_32;P_33;P_34;P_35"},
        PartsCase{{{"O08", "5000.00"}, {"H01", "remont"}},
                  "P_17;P_18;P_19;P_20;P_21;P_22;P_23;P_24;P_25;P_26;P_27;P_28;P_29;P_30;P_31;P_32;P_33;P_34;P_35"}));

TEST_F(PitDXml, AHousingExpenseOf2022WithItsKindAndZeros) {
  // O01 is given as "0" instead of being left out: a zero is no interest paid, so P_10 must not
  // appear.
  PitDRow(2022, {{"O01", "0"}, {"O08", "5000.00"}, {"H01", "remont"}, {"O13", "1250.50"}});
  const std::string f = Write([] { return WritePitDXmlV30(false); });
  EXPECT_EQ(Count(f, "//" + L("P_10")), 0);
  EXPECT_EQ(Text(f, "//" + L("P_17")), "REMONT");
  EXPECT_EQ(Text(f, "//" + L("P_18")), "5000.00");
  EXPECT_EQ(Text(f, "//" + L("P_23")), "1250.50");
  for (int box = 27; box <= 35; ++box) EXPECT_EQ(Text(f, "//" + L("P_" + std::to_string(box))), "0.00") << box;
  EXPECT_EQ(Eval(f, "name(//" + L("Podmiot1") + "/*[2])"), "etd:ImiePierwsze");
  // The person's name keeps its case, while the kind of expense "remont" is written in capitals.
  EXPECT_EQ(Text(f, "//" + L("Podmiot1") + "/" + L("Nazwisko")), "Kowalski");
  EXPECT_EQ(Count(f, "//" + L("Podmiot2")), 0);
}

// The spouse is written on the spouse flag alone, from D02, E04, F07, DA2.
TEST_F(PitDXml, TheSpouseFollowsTheFlag) {
  // The row carries the spouse's fields, and the true passed to the writer below is what asks for
  // Podmiot2. The earlier tests pass false and get one person.
  PitDRow(2022, {{"D02", "81020212345"}, {"E04", "Anna"}, {"F07", "Kowalska"}, {"DA2", "19810202"}});
  const std::string f = Write([] { return WritePitDXml(true, 28); });
  EXPECT_EQ(Text(f, "//" + L("Podmiot2") + "/@rola"), "Małżonek");
  EXPECT_EQ(Text(f, "//" + L("Podmiot2") + "/" + L("PESEL")), "81020212345");
  EXPECT_EQ(Text(f, "//" + L("Podmiot2") + "/" + L("ImiePierwsze")), "Anna");
  EXPECT_EQ(Text(f, "//" + L("Podmiot2") + "/" + L("Nazwisko")), "Kowalska");
}

// A variant outside a member's range writes nothing.
TEST_F(PitDXml, AVariantTheMemberDoesNotServeWritesNothing) {
  PitDRow(2022, {});
  // The plus turns each lambda into a plain function pointer. Each lambda has a type of its own,
  // and without a common type the braced list could not be looped over. The variants lie just
  // outside the ranges: 25 and 31 around 26 to 30, and 27 just above 26.
  for (auto writer : {+[] { return WritePitDXml(false, 25); }, +[] { return WritePitDXmlPre2018(false, 27); },
                      +[] { return WritePitDXml(false, 31); }}) {
    // Starts at 0, the code for success, so a writer that returned nothing useful could not pass
    // as -1.
    int rc = 0;
    const std::string f = Write(writer, &rc);
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(Count(f, "//" + L("Zalacznik_PIT_D")), 0);
  }
}

}  // namespace
