// PIT/O of the returns from 2023: the boxes each return kind carries, the
// donees and children of every PIT/O row in one sequence with each row's
// own detail fields, the children's summary, the numbering of variant 28,
// the countries, and a countries table that cannot be opened.
#include <gtest/gtest.h>

#include <string>

#include "common/decl/entry_helpers.h"
#include "env/program/environment.h"
#include "modules/tax/attachments/xml/pit_o_xml.h"
#include "tests/modules/tax/attachments/xml/attachment_xml_fixture.h"

namespace QUIL_FILE_SCOPE {

using attxmltest::Fields;

// Goes into D01 of the rows and must come back as the first element of Podmiot1, where its name
// shows which PESEL prefix the writer chose.
constexpr const char* kTaxpayerPesel = "80010112345";
// Goes into D05, the first child slot of a row, and must come back as P_E1 of the first P_E group.
constexpr const char* kChildPesel = "15210112345";

// Fixture shared by the test classes below. Rows lays down a year with one full PIT/O row, Write
// runs the writer of one of the variants 27 to 29 over it, and Details and Group build the queries
// that read the result back. Tests of the other writers call AttachmentXml::Write with their own
// lambda, since the Write declared here hides the inherited one.
class PitOXml : public attxmltest::AttachmentXml {
 protected:
  // An attachment row with its detail row.
  void RowWithDetail(char kind, long returnNumber, int ordinal, const Fields& fields, const Fields& detail = {}) {
    Row(kind, returnNumber, 'P', ordinal, fields);
    // Attaches to the row added last, so it has to follow its own Row directly. With no detail
    // given it still adds a detail row, which keeps the missing detail warning out of tests that
    // are not about it.
    DetailOfLastRow(detail);
  }
  // The first PIT/O row of return 30 of the year, with `extra` fields.
  void Rows(int year, const Fields& extra = {}, const Fields& detail = {}) {
    // Opens the year anew, so a test may call Rows twice: the 2023 rows then take the place of
    // those of 2024.
    Open(year);
    Return(30, year);
    Return(31, year);
    // The amounts mostly differ so that a box filled from the wrong field shows up: O01 gives
    // 150.00 in P_11, O09 gives 760.00, O33 gives 1000.00 and O15 gives 1910.00. I01 with O27 and
    // I02 with O29 are the first two donees, and D05, K03 and O39 are the PESEL, months and relief
    // of the first child.
    Fields main{{"D01", kTaxpayerPesel}, {"E01", "Jan"},      {"F01", "Kowalski"},  {"DA1", "19800101"},
                {"I01", "Fundacja A"},   {"O27", "100.00"},   {"I02", "Fundacja B"}, {"O29", "50.00"},
                {"O01", "150.00"},       {"O09", "760.00"},   {"O33", "1000.00"},   {"O15", "1910.00"},
                {"D05", kChildPesel},    {"E05", "Ola"},      {"K03", "12"},        {"O39", "1112.04"},
                {"O21", "1112.04"},      {"O25", "1112.04"}};
    // Appended last because a field named twice takes its later value. An extra O01 of 200.00, for
    // example, replaces the 150.00 above, and an extra I02 left blank takes the second donee's
    // name away.
    main.insert(main.end(), extra.begin(), extra.end());
    RowWithDetail('6', 30, 1, main, detail);
    // The next return's PIT/O row never shows.
    RowWithDetail('6', 31, 1, {{"I01", "OBCA FUNDACJA"}, {"O27", "5.00"}});
    // Return 31 was touched last, so return 30 is made current again before a writer runs.
    Current(30);
  }
  // Runs a writer with the table on row 1 of return 30 and gives back what it wrote. A variant
  // other than 27 or 28 falls through to the writer of variant 29. The writer's return code goes
  // to `result` when a pointer is given.
  std::string Write(int variant, int kind, bool withSpouse = false, int* result = nullptr) {
    return AttachmentXml::Write([=] {
      // A failed ASSERT leaves only this lambda, so `result` would keep the caller's value. The
      // tests therefore preset rc to something other than what they expect: 1 where 0 is due, 0
      // where -1 is due.
      ASSERT_EQ(SeekDeclAttachment('6', 30, 1), 0);
      const int rc = variant == 27   ? WritePitOXmlV27(kind, withSpouse)
                     : variant == 28 ? WritePitOXmlV28(kind, withSpouse)
                                     : WritePitOXmlV29(kind, withSpouse);
      if (result) *result = rc;
    });
  }
  // The names of the boxes in document order, joined by semicolons. One comparison thus checks
  // which boxes are present, which are left out and how they are ordered; their values need
  // separate checks.
  static std::string Details(const std::string& f) { return Children(f, "//" + L("PozycjeSzczegolowe")); }
  // The parentheses make the index count over the whole document and not within one parent. The
  // index starts at 1, so Group("P_D", 2) is the second donee group written, whichever row or slot
  // it came from.
  static std::string Group(const std::string& element, int i) {
    return "(//" + L("PozycjeSzczegolowe") + "/" + L(element) + ")[" + std::to_string(i) + "]";
  }
};

// The plain case that the other tests vary. The boxes not listed in Details, such as P_37 or P_49,
// are absent because their fields are empty in the row.
TEST_F(PitOXml, APit37Of2024) {
  Rows(2024);
  int rc = 1;
  // rc starts as 1, so the 0 checked next can only come from the writer.
  const std::string f = Write(29, kPitOReturnPit37, false, &rc);
  EXPECT_EQ(rc, 0);
  const std::string root = "//" + L("Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zo3x:Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITO3X/");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/OD (29)");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@wersjaSchemy"), "1-0E");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza")), "PIT/O");
  EXPECT_EQ(Text(f, root + "//" + L("WariantFormularza")), "29");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot1") + "/@rola"), "Podatnik");
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), "etd:PESEL");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot1") + "/*[1]"), kTaxpayerPesel);
  // The spouse's block depends on the withSpouse argument, which is false here.
  EXPECT_EQ(Count(f, root + "/" + L("Podmiot2")), 0);
  EXPECT_EQ(Details(f), "P_11;P_D;P_D;P_27;P_31;P_42;P_48;P_48A;P_50;P_E;P_57");
  EXPECT_EQ(Text(f, "//" + L("P_11")), "150.00");
  EXPECT_EQ(Children(f, Group("P_D", 1)), "P_D1;P_D3;P_D4");
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/@typ"), "G");
  // Names are written in capitals: the row holds "Fundacja A".
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D1")), "FUNDACJA A");
  // The row has no country for this donee, and PL is what variant 29 writes for a blank one.
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D3")), "PL");
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D4")), "100.00");
  EXPECT_EQ(Text(f, Group("P_D", 2) + "/" + L("P_D4")), "50.00");
  EXPECT_EQ(Text(f, "//" + L("P_27")), "760.00");
  EXPECT_EQ(Text(f, "//" + L("P_31")), "1000.00");
  EXPECT_EQ(Text(f, "//" + L("P_42")), "1910.00");
  // P_48 is the number of children and P_48A the sum of their reliefs, here one child with
  // 1112.04. The test with three rows shows both adding up over rows.
  EXPECT_EQ(Text(f, "//" + L("P_48")), "1");
  EXPECT_EQ(Text(f, "//" + L("P_48A")), "1112.04");
  EXPECT_EQ(Text(f, "//" + L("P_50")), "1112.04");
  EXPECT_EQ(Children(f, Group("P_E", 1)), "P_E1;P_E5;P_E7;P_E11");
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E1")), kChildPesel);
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E5")), "12");
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E7")), "1112.04");
  EXPECT_EQ(Text(f, "//" + L("P_57")), "1112.04");
  // The donee of return 31 carries OBCA in its name, so its absence shows that the walk over the
  // rows stops at the end of return 30.
  EXPECT_EQ(Count(f, "//*[contains(., 'OBCA')]"), 0);
  // The countries table is closed again and the table stands on row 1.
  EXPECT_EQ(CountriesBinding.table, nullptr);
  EXPECT_EQ(f4int(BoundField(&ReturnAttachmentsBinding, "LPO")), 1);
  EXPECT_EQ(f4long(BoundField(&ReturnAttachmentsBinding, "REK")), 30);
}

// A17 holding T gives the box P_49 with 1 in variant 29. The same row is then written in variant
// 28, so the difference comes from the form and not from the data.
TEST_F(PitOXml, TheOnlyChildBeingDisabledIsMarkedFrom2024Only) {
  Rows(2024, {{"A17", "T"}});
  EXPECT_EQ(Text(Write(29, kPitOReturnPit37), "//" + L("P_49")), "1");
  Rows(2023, {{"A17", "T"}});
  const std::string f = Write(28, kPitOReturnPit37);
  // Variant 28 knows no such box: its P_49 is the relief of O21.
  EXPECT_EQ(Text(f, "//" + L("P_49")), "1112.04");
}

// One donee of the first slot with the country and amounts under test. The second donee keeps its
// default 50.00 and blank country, which is why a group remains even where the first donee is
// dropped.
struct DoneeCase {
  // Goes into G01. Case does not matter for the lookup: NIEMCY and Niemcy both give DE.
  const char* country;
  // Goes into O27, the taxpayer's share; the spouse's share below goes into O28. Their sum decides
  // whether the donee is written: 100.00 and 0 give a group, 100.00 and -100.00 give none.
  const char* taxpayer;
  const char* spouse;
  int groups;           // P_D groups written (of the first donee and the second one's 50.00)
  const char* code;     // P_D3 of the first group
  const char* warning;  // a text the user is shown, or null
};

class PitODonees : public PitOXml, public ::testing::WithParamInterface<DoneeCase> {};

// An unknown country does not stop the writing: ATLANTYDA is reported to the user, the donee is
// still written, and its code becomes PL.
TEST_P(PitODonees, TheCountryCodeAndTheAmountsDecide) {
  const DoneeCase& c = GetParam();
  Rows(2024, {{"G01", c.country}, {"O27", c.taxpayer}, {"O28", c.spouse}});
  std::string f;
  // Only a case that warns runs inside RunScreen. The Enter answering the message is queued
  // beforehand, because the write runs within RunScreen and the test gets no turn in between.
  if (c.warning) {
    uitest::Snap();
    uitest::Key(kKeyEnter);
    RunScreen([&] { f = Write(29, kPitOReturnPit37); });
  } else {
    f = Write(29, kPitOReturnPit37);
  }
  // An ASSERT, since the next query reads the first group and would say little if the count were
  // wrong.
  ASSERT_EQ(Count(f, "//" + L("P_D")), c.groups);
  // In the case whose amounts cancel out, the first group written is the second donee's. Its
  // country is blank, so the code is PL although G01 holds NIEMCY.
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D3")), c.code);
  if (c.warning) EXPECT_EQ(Said(c.warning), 1) << AllShots();
  // A blank country must fall back to PL silently, so the message is checked for absence too.
  if (!c.warning) EXPECT_EQ(Said("Nie znaleziono kodu kraju"), 0) << AllShots();
}

INSTANTIATE_TEST_SUITE_P(
    Countries, PitODonees,
    ::testing::Values(DoneeCase{"NIEMCY", "100.00", "0", 2, "DE", nullptr},
                      DoneeCase{"Niemcy", "100.00", "0", 2, "DE", nullptr},
                      DoneeCase{"ATLANTYDA", "100.00", "0", 2, "PL", "Nie znaleziono kodu kraju ATLANTYDA."},
                      DoneeCase{"", "100.00", "0", 2, "PL", nullptr},
                      // The amounts add up to zero: no group of the first donee.
                      DoneeCase{"NIEMCY", "100.00", "-100.00", 1, "PL", nullptr}));

// The spouse is asked for with true, yet the PIT-36L form takes no spouse columns. P_11 and P_27
// stay out although O01 and O09 are filled, and the children's summary P_48 and P_48A stays out
// although a child has a relief.
TEST_F(PitOXml, APit36LHasNoSpouseColumnsNoSummaryAndItsChildrenLast) {
  // D03 holds one character per child slot: N for the first child and T for the second, whose
  // PESEL is in D08. Only the T brings the mark P_E9. O79 comes from the detail row.
  Rows(2024,
       {{"O35", "11.00"}, {"O37", "12.00"}, {"O73", "13.00"}, {"O05", "14.00"}, {"O07", "15.00"}, {"O75", "16.00"},
        {"O17", "17.00"}, {"O19", "18.00"}, {"O63", "19.00"}, {"O02", "20.00"}, {"D03", "NT"}, {"D08", "16210112345"}},
       {{"O79", "21.00"}});
  const std::string f = AttachmentXml::Write([] {
    ASSERT_EQ(SeekDeclAttachment('6', 30, 1), 0);
    EXPECT_EQ(WritePitOXmlV29(kPitOReturnPit36L, true), 0);
  });
  EXPECT_EQ(Eval(f, "name(//" + L("Zalacznik_PIT_O") + ")"), "zo36lx:Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "namespace-uri(//" + L("Zalacznik_PIT_O") + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITO36LX/");
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@kodSystemowy"), "PPL/OD (29)");
  // The P_E groups stand after P_57 here, whereas the PIT-37 and PIT-28 forms put them before it.
  // The order is part of the form, so moving the children in the shared code would break one kind
  // or the other.
  EXPECT_EQ(Details(f), "P_17;P_D;P_D;P_31;P_37;P_42;P_57;P_E;P_E");
  // The first child's relief without the family mark, the second's mark
  // without relief: identification, and P_E9 for the mark.
  EXPECT_EQ(Children(f, Group("P_E", 1)), "P_E1");
  EXPECT_EQ(Children(f, Group("P_E", 2)), "P_E1;P_E9");
  EXPECT_EQ(Text(f, Group("P_E", 2) + "/" + L("P_E1")), "16210112345");
}

// O79, O23 and H02 are filled on purpose: they would bring P_37 and the other relief's boxes P_54
// to P_56 on a form that has them, and none of these may appear here.
TEST_F(PitOXml, APit28HasNoP37NoOtherReliefAndItsChildrenAfterP47) {
  Rows(2024, {{"O23", "300.00"}, {"H02", "ulga"}, {"O19", "7.00"}}, {{"O79", "21.00"}});
  const std::string f = Write(29, kPitOReturnPit28);
  EXPECT_EQ(Eval(f, "name(//" + L("Zalacznik_PIT_O") + ")"), "zo28:Zalacznik_PIT_O");
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@kodSystemowy"), "PPE/OD (29)");
  EXPECT_EQ(Details(f), "P_11;P_D;P_D;P_27;P_31;P_42;P_46;P_E;P_57");
  // Months and relief are present in K03 and O39, but this form takes just the child's
  // identification.
  EXPECT_EQ(Children(f, Group("P_E", 1)), "P_E1");
}

// The boxes P_54 to P_56 belong together: name, amount of O23 and amount of O24. O23 is empty
// here, and its box is still written as 0.00 instead of being left out like other empty amounts.
// O24 is written although no spouse was asked for.
TEST_F(PitOXml, AnotherReliefIsWrittenForPit37WithItsZero) {
  Rows(2024, {{"O24", "40.00"}, {"H02", "ulga inna"}});
  const std::string f = Write(29, kPitOReturnPit37);
  EXPECT_EQ(Text(f, "//" + L("P_54")), "ULGA INNA");
  EXPECT_EQ(Text(f, "//" + L("P_55")), "0.00");
  EXPECT_EQ(Text(f, "//" + L("P_56")), "40.00");
}

// The same child and reliefs as in the default row, with the spouse's fields added: K04 and O40
// are the spouse's months and relief for the child, and O22, O31 and O26 fill boxes of their own.
TEST_F(PitOXml, AJointPit36Of2023InVariant28) {
  Rows(2023,
       {{"D02", "81020212345"}, {"E02", "Anna"}, {"F02", "Kowalska"}, {"DA2", "19810202"}, {"K04", "12"},
        {"O40", "500.00"}, {"O22", "500.00"}, {"O31", "10.00"}, {"O26", "30.00"}, {"D04", "T"}});
  const std::string f = Write(28, kPitOReturnPit36, true);
  const std::string root = "//" + L("Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PITO3X/");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/OD (28)");
  EXPECT_EQ(Text(f, root + "//" + L("WariantFormularza")), "28");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot2") + "/@rola"), "Małżonek");
  EXPECT_EQ(Text(f, root + "/" + L("Podmiot2") + "/" + L("PESEL")), "81020212345");
  // Without a box for the only child, P_49 follows directly on the summary. O21 therefore stands
  // in P_49 and O22 in P_50, while variant 29 has O21 in P_50. P_48B, the spouse's sum, appears
  // only because O40 is filled.
  EXPECT_EQ(Details(f), "P_11;P_D;P_D;P_27;P_31;P_42;P_48;P_48A;P_49;P_48B;P_50;P_E;P_51;P_56;P_57");
  EXPECT_EQ(Text(f, "//" + L("P_48B")), "500.00");
  EXPECT_EQ(Text(f, "//" + L("P_49")), "1112.04");
  EXPECT_EQ(Text(f, "//" + L("P_50")), "500.00");
  EXPECT_EQ(Text(f, "//" + L("P_51")), "10.00");
  EXPECT_EQ(Text(f, "//" + L("P_56")), "1112.04");
  EXPECT_EQ(Text(f, "//" + L("P_57")), "30.00");
  // The order is not numeric: the taxpayer's months and relief, P_E5 and P_E7, come first, then
  // the spouse's P_E6 and P_E8. Sorting them by number would break the sequence. P_E10 comes from
  // D04 holding T.
  EXPECT_EQ(Children(f, Group("P_E", 1)), "P_E1;P_E5;P_E7;P_E6;P_E8;P_E10;P_E11");
  // Without the spouse (as every caller of variant 29 writes) neither the
  // spouse's block nor the spouse's months of the child.
  const std::string alone = Write(29, kPitOReturnPit36, false);
  // A second Write over the same rows works because Write seeks row 1 anew before calling the
  // writer.
  EXPECT_EQ(Count(alone, "//" + L("Podmiot2")), 0);
  // P_E10 stays, since the mark of D04 does not depend on withSpouse as the spouse's months and
  // relief do.
  EXPECT_EQ(Children(alone, Group("P_E", 1)), "P_E1;P_E5;P_E7;P_E10;P_E11");
}

// Groups are written row by row and, within a row, slot by slot, with numbering of neither rows
// nor slots in the output. Row 1 gives two donees, row 2 slots 1 and 8, row 3 slots 2 and 8.
TEST_F(PitOXml, TheRowsDoneesAndChildrenFollowInOneSequenceWithTheirOwnDetails) {
  Rows(2024);
  // The child of row 2 has a blank PESEL in D06, so P_E2 and P_E3 identify it by name instead of
  // P_E1. The first name is in the row itself, while surname, months and relief come from the
  // detail row.
  RowWithDetail('6', 30, 2, {{"I01", "Fundacja C"}, {"O27", "30.00"}, {"E14", "Piotr"}, {"D06", ""}},
                {{"F19", "Nowak"}, {"K16", "12"}, {"O81", "500.00"}, {"O85", "7.00"}});
  // For slot 8 the name I08 is a field of the row and the amount O85 one of its detail row. The
  // 9.00 must therefore meet "Fundacja E" and not the 7.00 of row 2.
  RowWithDetail('6', 30, 3, {{"I02", "Fundacja D"}, {"O29", "40.00"}, {"G02", "NIEMCY"}, {"I08", "Fundacja E"}},
                {{"O85", "9.00"}});
  Current(30);
  const std::string f = Write(29, kPitOReturnPit37);
  std::string donees;
  // Collects name and amount of each group as "name=amount;", so that a name paired with another
  // slot's amount shows as a difference, not just a wrong count.
  for (int i = 1; i <= Count(f, "//" + L("P_D")); ++i)
    donees += Text(f, Group("P_D", i) + "/" + L("P_D1")) + "=" + Text(f, Group("P_D", i) + "/" + L("P_D4")) + ";";
  // Donee 8 of row 2 is nameless with the amount of its own detail row.
  EXPECT_EQ(donees, "FUNDACJA A=100.00;FUNDACJA B=50.00;FUNDACJA C=30.00;=7.00;FUNDACJA D=40.00;FUNDACJA E=9.00;");
  // The fifth group is slot 2 of row 3, whose country is G02; the countries are paired with the
  // donees by slot.
  EXPECT_EQ(Text(f, Group("P_D", 5) + "/" + L("P_D3")), "DE");
  ASSERT_EQ(Count(f, "//" + L("P_E")), 2);
  EXPECT_EQ(Children(f, Group("P_E", 2)), "P_E2;P_E3;P_E5;P_E7;P_E11");
  EXPECT_EQ(Text(f, Group("P_E", 2) + "/" + L("P_E2")), "PIOTR");
  EXPECT_EQ(Text(f, Group("P_E", 2) + "/" + L("P_E3")), "NOWAK");
  EXPECT_EQ(Text(f, Group("P_E", 2) + "/" + L("P_E7")), "500.00");
  // One child in row 1 and one in row 2: the count is 2 and the sum 1112.04 + 500.00 = 1612.04.
  EXPECT_EQ(Text(f, "//" + L("P_48")), "2");
  EXPECT_EQ(Text(f, "//" + L("P_48A")), "1612.04");
  // The amounts of the parts come from row 1 alone.
  EXPECT_EQ(Text(f, "//" + L("P_50")), "1112.04");
  // The writer had to move on to row 3 for the last donee, so this shows that it goes back to the
  // row it started from. A caller may rely on that position.
  EXPECT_EQ(f4int(BoundField(&ReturnAttachmentsBinding, "LPO")), 1);
  EXPECT_EQ(f4long(BoundField(&ReturnAttachmentsBinding, "REK")), 30);
}

// Variant 27 (the returns of 2022): the pandemic donations after box 20,
// every later box four higher, seven donees per row.
TEST_F(PitOXml, APit37Of2022InVariant27) {
  // Several amounts are chosen to equal the number of the box they belong in: O69 holds 21.00 for
  // P_21, O72 24.00 for P_24, O03 25.00 for P_25, and in the detail row O77 39.00 for P_39 and O79
  // 41.00 for P_41. The blank I02 with O29 at 0 removes the second donee, so slot 7 becomes the
  // second group.
  Rows(2022,
       {{"O01", "200.00"}, {"I01", "Fundacja ABC"}, {"O27", "200.00"}, {"I02", ""}, {"O29", "0"},
        {"D05", "15230112340"}, {"O69", "21.00"}, {"O72", "24.00"}, {"O03", "25.00"}, {"O23", "5.00"},
        {"H02", "inna"}, {"I07", "Fundacja G"}, {"O67", "7.00"}, {"I08", "Fundacja H"}},
       {{"O79", "41.00"}, {"O77", "39.00"}, {"O85", "8.00"}});
  const std::string f = Write(27, kPitOReturnPit37);
  const std::string root = "//" + L("Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zo3x:Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/10/27/eD/PITO3X/");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), "PIT/OD (27)");
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@wersjaSchemy"), "1-0E");
  EXPECT_EQ(Text(f, root + "//" + L("WariantFormularza")), "27");
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), "etd:PESEL");
  // The shift by four is against variant 28: the children's count moves from P_48 to P_52 and O21
  // from P_49 to P_53. The donee groups follow P_25, after the added donation boxes.
  EXPECT_EQ(Details(f), "P_11;P_21;P_24;P_25;P_D;P_D;P_31;P_35;P_39;P_41;P_46;P_52;P_52A;P_53;P_E;"
                        "P_57;P_58;P_60");
  EXPECT_EQ(Text(f, "//" + L("P_11")), "200.00");
  EXPECT_EQ(Text(f, "//" + L("P_21")), "21.00");
  EXPECT_EQ(Text(f, "//" + L("P_24")), "24.00");
  EXPECT_EQ(Text(f, "//" + L("P_25")), "25.00");
  EXPECT_EQ(Children(f, Group("P_D", 1)), "P_D1;P_D3;P_D4");
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D1")), "FUNDACJA ABC");
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D3")), "PL");
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D4")), "200.00");
  // Donee 7 is written, donee 8 (a slot of the later forms) is not.
  EXPECT_EQ(Text(f, Group("P_D", 2) + "/" + L("P_D1")), "FUNDACJA G");
  EXPECT_EQ(Text(f, "//" + L("P_31")), "760.00");
  EXPECT_EQ(Text(f, "//" + L("P_39")), "39.00");
  EXPECT_EQ(Text(f, "//" + L("P_41")), "41.00");
  EXPECT_EQ(Text(f, "//" + L("P_52")), "1");
  EXPECT_EQ(Text(f, "//" + L("P_52A")), "1112.04");
  EXPECT_EQ(Text(f, "//" + L("P_53")), "1112.04");
  EXPECT_EQ(Children(f, Group("P_E", 1)), "P_E1;P_E5;P_E7;P_E11");
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E1")), "15230112340");
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E5")), "12");
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E7")), "1112.04");
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E11")), "1");
  EXPECT_EQ(Text(f, "//" + L("P_57")), "INNA");
  // O23 alone is filled, so P_57 and P_58 are written and no zero P_59 follows them.
  EXPECT_EQ(Text(f, "//" + L("P_58")), "5.00");
  EXPECT_EQ(Text(f, "//" + L("P_60")), "1112.04");
  EXPECT_EQ(f4int(BoundField(&ReturnAttachmentsBinding, "LPO")), 1);
}

// Expected output of one return kind for the same row. `root` includes the prefix, because it is
// compared with name(), which gives the qualified name.
struct V27KindCase {
  int kind;
  const char* root;
  const char* formCode;
  const char* details;
  const char* child;
};

class PitOV27Kinds : public PitOXml, public ::testing::WithParamInterface<V27KindCase> {};

// The spouse's columns stand on every kind's form of 2022; PIT-36L leaves
// out the taxpayer's columns marked for it and writes its children last,
// PIT-28 has no box 41 and no relief of another kind.
TEST_P(PitOV27Kinds, EachKindHasItsBoxes) {
  const V27KindCase& c = GetParam();
  // Again the amounts name their boxes: O02 12.00 for P_12, O35 13.00 for P_13, O64 18.00 for
  // P_18, O79 41.00 for P_41 and O80 42.00 for P_42. A box missing from a case's list is thus one
  // the form lacks, not one left empty by the data.
  Rows(2022, {{"O02", "12.00"}, {"O35", "13.00"}, {"O64", "18.00"}, {"O23", "5.00"}, {"H02", "inna"}, {"D03", "T"}},
       {{"O79", "41.00"}, {"O80", "42.00"}});
  const std::string f = Write(27, c.kind, true);
  EXPECT_EQ(Eval(f, "name(//" + L("Zalacznik_PIT_O") + ")"), c.root);
  EXPECT_EQ(Text(f, "//" + L("KodFormularza") + "/@kodSystemowy"), c.formCode);
  EXPECT_EQ(Details(f), c.details);
  // Although the spouse is asked for, no kind shows P_E6 or P_E8, since K04 and O40 are empty.
  // P_E9 comes from D03 holding T and appears on all three kinds.
  EXPECT_EQ(Children(f, Group("P_E", 1)), c.child);
}

// PIT-36 has the full set. PIT-36L lacks P_11, P_13 and P_31 and ends with P_E; PIT-28 lacks P_41,
// P_57 and P_58. The summary P_52 and P_52A, along with P_53, stands only on PIT-36 of these
// three.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PitOV27Kinds,
    ::testing::Values(
        V27KindCase{kPitOReturnPit28, "zo28:Zalacznik_PIT_O", "PPE/OD (27)",
                    "P_11;P_12;P_13;P_18;P_D;P_D;P_31;P_35;P_42;P_46;P_E;P_60", "P_E1;P_E9"},
        V27KindCase{kPitOReturnPit36L, "zo36lx:Zalacznik_PIT_O", "PPL/OD (27)",
                    "P_12;P_18;P_D;P_D;P_35;P_41;P_42;P_46;P_57;P_58;P_60;P_E", "P_E1;P_E9"},
        V27KindCase{kPitOReturnPit36, "zo3x:Zalacznik_PIT_O", "PIT/OD (27)",
                    "P_11;P_12;P_13;P_18;P_D;P_D;P_31;P_35;P_41;P_42;P_46;P_52;P_52A;P_53;P_E;P_57;P_58;P_60",
                    "P_E1;P_E5;P_E7;P_E9;P_E11"}));

// A PIT/O row without its detail row is warned of once; its detail boxes
// are left out as zero and the rest is written.
TEST_F(PitOXml, ARowWithoutItsDetailRowIsWarnedOfAndItsDetailFieldsAreZero) {
  Open(2022);
  Return(30, 2022);
  // Added with Row alone, so no detail row exists for it.
  Row('6', 30, 'P', 1, {{"D01", kTaxpayerPesel}, {"O01", "150.00"}, {"O25", "10.00"}});
  Row('6', 30, 'P', 2, {{"E14", "Piotr"}, {"O27", "3.00"}, {"I01", "Fundacja Z"}});
  // Belongs to row 2 only. Its O77 of 9.00 is a trap: if the boxes of row 1 were read from this
  // detail row, P_39 would appear in the list below.
  DetailOfLastRow({{"F19", "Nowak"}, {"K16", "12"}, {"O81", "500.00"}, {"O77", "9.00"}});
  Current(30);
  std::string f;
  uitest::Snap();
  uitest::Key(kKeyEnter);
  RunScreen([&] { f = Write(27, kPitOReturnPit37); });
  // Exactly one message, even though several fields of row 1 would come from the missing detail
  // row.
  EXPECT_EQ(Said("Błąd podczas eksportu załącznika PIT/O"), 1) << AllShots();
  // Row 1's detail box P_39 (Y O77) is absent; row 2's child reads its own.
  EXPECT_EQ(Details(f), "P_11;P_D;P_52;P_52A;P_53;P_E;P_60");
  // Row 1 has no child, so the first P_E group is the child of row 2. P_52A counts its relief as
  // well, which is why the summary is written. P_53 is in the list too, although neither row fills
  // O21.
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E3")), "NOWAK");
  EXPECT_EQ(Text(f, Group("P_E", 1) + "/" + L("P_E7")), "500.00");
}

TEST_F(PitOXml, WithoutThePrefixModeEveryNameIsBare) {
  Rows(2024);
  XmlPrefixMode = 0;
  const std::string f = Write(29, kPitOReturnPit37);
  // The attachment is the first element at the third level of the document, so its name is checked
  // by position, without relying on a name test.
  EXPECT_EQ(Eval(f, "name(/*/*/*[1])"), "Zalacznik_PIT_O");
  // Covers the element names of the whole output, including the PESEL of Podmiot1, which otherwise
  // has a prefix different from that of the attachment.
  EXPECT_EQ(Count(f, "//*[contains(name(), ':')]"), 0);
  // The same queries find the elements with and without a prefix, so L has to match on the local
  // name.
  EXPECT_EQ(Text(f, "//" + L("P_48A")), "1112.04");
}

TEST_F(PitOXml, ACountriesTableThatCannotBeOpenedFailsTheAttachmentAndWritesNothing) {
  Rows(2024);
  // Overwrites the table after Rows has set up the year, so the failure arises when the writer
  // opens it and not while the fixture is built.
  quiltest::WriteFile(dir->file("common/Q5KRAJ.DBF"), "not a table at all, not a table at all, no");
  int rc = 0;
  std::string f;
  // After the engine has logged the damaged table, the attachment warns.
  uitest::Snap();
  uitest::Key(kKeyEnter);
  RunScreen([&] { f = Write(29, kPitOReturnPit37, false, &rc); });
  EXPECT_EQ(rc, -1);
  // A failure must leave no trace of the attachment, not even an empty root element. An incomplete
  // one would otherwise end up in the return's document.
  EXPECT_EQ(Count(f, "//" + L("Zalacznik_PIT_O")), 0);
  EXPECT_GE(Said("podczas eksportu"), 1) << AllShots();
}

TEST_F(PitOXml, AKindNoEditionServesWritesNothing) {
  Rows(2024);
  int rc = 0;
  // The 27 is passed as the return kind, not as a variant; the variant is the valid 29. An
  // unserved kind ends in -1 without a message, so no screen is needed.
  const std::string f = Write(29, 27, false, &rc);
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(Count(f, "//" + L("Zalacznik_PIT_O")), 0);
}

// The members of the working years up to 2021, one fixture row through each:
// the root and its namespace, the form code, the boxes in order and the
// child's group.
struct OldCase {
  // Selects the writer function, separately from the variant, because one function serves several:
  // "25" takes 24 and 25, "23" takes 22 and 23, and "19" takes 19 to 22. Variant 22 is run through
  // both of its writers and must give the same form.
  const char* member;
  int variant;
  // Read only by the members "26" and "25"; the older two have no such argument.
  bool pit36L;
  const char* path;  // the namespace after .../mf/
  const char* formCode;
  const char* details;
  const char* child;
  const char* donee;
  const char* idName;  // the name of Podmiot1's first element
};

class PitOOldMembers : public PitOXml, public ::testing::WithParamInterface<OldCase> {};

TEST_P(PitOOldMembers, EachMemberWritesItsForm) {
  const OldCase& c = GetParam();
  // The working year only has to hold the rows; the form follows the variant passed in. Variants
  // 19 to 23 all run on 2018 and still give their own namespaces.
  const int year = c.variant >= 26 ? 2021 : c.variant >= 24 ? 2020 : 2018;
  Open(year);
  Return(30, year);
  // No detail row is added, so the expected boxes come from the fields of the row alone. O01 and
  // O05 are filled here and left empty in TheOlderMembersKeepTheirConditions, where a donee with
  // the same O27 is not written.
  Row('6', 30, 'P', 1,
      {{"D01", kTaxpayerPesel}, {"E01", "Jan"}, {"F01", "Kowalski"}, {"DA1", "19800101"}, {"O01", "150.00"},
       {"I01", "Fundacja A"}, {"O27", "100.00"}, {"O05", "50.00"}, {"K02", "1"}, {"D05", kChildPesel},
       {"K03", "12"}, {"O39", "1112.04"}, {"O21", "1112.04"}, {"O25", "1112.04"}, {"A11", "T"}});
  Current(30);
  // A std::string, because comparing the const char* with the literals below would compare
  // addresses.
  const std::string member = c.member;
  int rc = 1;
  const std::string f = AttachmentXml::Write([&] {
    ASSERT_EQ(SeekDeclAttachment('6', 30, 1), 0);
    // The last branch takes whatever is not named before it, so a new member needs its own branch
    // here.
    rc = member == "26"   ? WritePitOXmlV26(c.pit36L, false, c.variant)
         : member == "25" ? WritePitOXmlV25(c.pit36L, false, c.variant)
         : member == "23" ? WritePitOXmlV23(false, c.variant)
                          : WritePitOXmlV19To22(false, c.variant);
  });
  EXPECT_EQ(rc, 0);
  const std::string root = "//" + L("Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            std::string("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/") + c.path);
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), c.formCode);
  EXPECT_EQ(Text(f, root + "//" + L("WariantFormularza")), std::to_string(c.variant));
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), c.idName);
  EXPECT_EQ(Details(f), c.details);
  EXPECT_EQ(Children(f, Group("P_E", 1)), c.child);
  EXPECT_EQ(Children(f, Group("P_D", 1)), c.donee);
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D3")), "PL");
}

// The groups change between variants 22 and 23: a donee's amount is P_D10 up to 22 and P_D4 from
// 23, and the child's months P_E5 appear only from 23. Variant 19 has neither P_40A nor P_E9. The
// PESEL of variant 21 has the form's own prefix.
INSTANTIATE_TEST_SUITE_P(
    Members, PitOOldMembers,
    ::testing::Values(
        OldCase{"26", 26, false, "2021/12/23/eD/PITO3X/", "PIT/OD (26)", "P_11;P_D;P_27;P_46;P_46A;P_47;P_E;P_54",
                "P_E1;P_E5;P_E7;P_E9", "P_D1;P_D3;P_D4", "etd:PESEL"},
        OldCase{"26", 26, true, "2021/12/23/eD/PITO36LX/", "PPL/OD (26)", "P_11;P_D;P_27;P_46;P_46A;P_47;P_E;P_54",
                "P_E1;P_E5;P_E7;P_E9", "P_D1;P_D3;P_D4", "etd:PESEL"},
        OldCase{"25", 25, false, "2020/12/29/eD/PITO3X/", "PIT/OD (25)", "P_11;P_D;P_25;P_44;P_44A;P_45;P_E;P_52",
                "P_E1;P_E5;P_E7;P_E9", "P_D1;P_D3;P_D4", "etd:PESEL"},
        OldCase{"25", 25, true, "2021/02/08/eD/PITO36LX/", "PPL/OD (25)", "P_11;P_D;P_25;P_44;P_44A;P_45;P_E;P_52",
                "P_E1;P_E5;P_E7;P_E9", "P_D1;P_D3;P_D4", "etd:PESEL"},
        OldCase{"25", 24, false, "2019/12/19/eD/PITO3X/", "PIT/OD (24)", "P_11;P_D;P_21;P_40;P_40A;P_41;P_E;P_48",
                "P_E1;P_E5;P_E7;P_E9", "P_D1;P_D3;P_D4", "etd:PESEL"},
        OldCase{"23", 23, false, "2018/11/30/eD/PITO3X/", "PIT/OD (23)",
                "P_11;P_D;P_19;P_32;P_38;P_38A;P_39;P_E;P_46", "P_E1;P_E5;P_E7;P_E9", "P_D1;P_D3;P_D4", "etd:PESEL"},
        OldCase{"23", 22, false, "2016/06/13/eD/PITO3X/", "PIT/OD (22)",
                "P_11;P_D;P_19;P_23_1;P_34;P_40;P_40A;P_41;P_E;P_48", "P_E1;P_E7;P_E9", "P_D1;P_D3;P_D10",
                "etd:PESEL"},
        OldCase{"19", 22, false, "2016/06/13/eD/PITO3X/", "PIT/OD (22)",
                "P_11;P_D;P_19;P_23_1;P_34;P_40;P_40A;P_41;P_E;P_48", "P_E1;P_E7;P_E9", "P_D1;P_D3;P_D10",
                "etd:PESEL"},
        OldCase{"19", 21, false, "2015/12/31/eD/PITO3X/", "PIT/OD (21)",
                "P_11;P_D;P_19;P_23_1;P_34;P_40;P_40A;P_41;P_E;P_48", "P_E1;P_E7;P_E9", "P_D1;P_D3;P_D10",
                "zo3x:PESEL"},
        OldCase{"19", 19, false, "2013/11/20/eD/PITO3X/", "PIT/OD (19)", "P_11;P_D;P_19;P_23_1;P_34;P_40;P_41;P_E;P_48",
                "P_E1;P_E7", "P_D1;P_D3;P_D10", "etd:PESEL"}));

// The donations and their donees are written only when the donations add up
// to more than 0; the relief count of variant 26 sums the rows' counts; a
// member asked for a variant it does not serve writes nothing.
TEST_F(PitOXml, TheOlderMembersKeepTheirConditions) {
  Open(2021);
  Return(30, 2021);
  Row('6', 30, 'P', 1,
      {{"D01", kTaxpayerPesel}, {"I01", "Fundacja A"}, {"O27", "100.00"}, {"K02", "1"}, {"D05", kChildPesel},
       {"K03", "12"}, {"O39", "1112.04"}, {"O21", "1112.04"}});
  // The child sits in slot 2 of this row with slot 1 empty, and must still be written: D08, L02
  // and O41 are its PESEL, months and relief.
  Row('6', 30, 'P', 2, {{"K02", "2"}, {"D08", "16210112345"}, {"L02", "6"}, {"O41", "556.02"}});
  Current(30);
  int rc = 1;
  std::string f = AttachmentXml::Write([&] {
    ASSERT_EQ(SeekDeclAttachment('6', 30, 1), 0);
    rc = WritePitOXmlV26(false, false, 26);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Count(f, "//" + L("P_D")), 0);
  // K02 of the rows is added, 1 + 2 = 3, while only two P_E groups are written. The number is
  // therefore not a count of the groups, as P_48 and P_52 of the newer variants appear to be. The
  // relief sum is 1112.04 + 556.02 = 1668.06.
  EXPECT_EQ(Text(f, "//" + L("P_46")), "3");
  EXPECT_EQ(Text(f, "//" + L("P_46A")), "1668.06");
  ASSERT_EQ(Count(f, "//" + L("P_E")), 2);
  EXPECT_EQ(Text(f, Group("P_E", 2) + "/" + L("P_E5")), "6");
  // Each writer gets a variant just outside its range. The unary plus turns the lambdas into plain
  // function pointers; without it each would have its own type and auto could not deduce one for
  // the list.
  for (auto writer : {+[] { return WritePitOXmlV26(false, false, 25); }, +[] { return WritePitOXmlV25(false, false, 26); },
                      +[] { return WritePitOXmlV23(false, 24); }, +[] { return WritePitOXmlV19To22(false, 23); }}) {
    // Reset on every pass, as the -1 of the previous writer would otherwise satisfy the check.
    rc = 0;
    f = AttachmentXml::Write([&] {
      ASSERT_EQ(SeekDeclAttachment('6', 30, 1), 0);
      rc = writer();
    });
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(Count(f, "//" + L("Zalacznik_PIT_O")), 0);
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// The lump-sum form PPE/OD of the PIT-28, one member per variant over one
// fixture of three PIT/O rows of return 30 (and one of return 31): the
// boxes of the first row in the member's numbering, the donees of every
// row up to the member's slots, the country code, no spouse.
struct PpeOdCase {
  int variant;
  const char* path;  // the namespace after .../mf/
  // The number of P_D entries also shows how many slots the member reads: four for variants 25 and
  // 26, three for the older ones, which skip slot 7 of row 3.
  const char* details;
  const char* firstDonee;   // the elements of the first group
  const char* secondDonee;  // of the second (its country blank)
  const char* code;         // P_D3 of the first group
  const char* idName;
};

class PpeOdMembers : public PitOXml, public ::testing::WithParamInterface<PpeOdCase> {};

// Besides the order of boxes, this checks that the donees come from three rows while the amounts
// of the other boxes come from row 1 only.
TEST_P(PpeOdMembers, EachVariantWritesItsBoxesAndTheDoneesOfEveryRow) {
  const PpeOdCase& c = GetParam();
  // The variant gives the working year directly: 26 runs on 2021, 22 on 2017 and 19 on 2014.
  const int year = c.variant + 1995;
  Open(year);
  Return(30, year);
  Return(31, year);
  Row('6', 30, 'P', 1,
      {{"D01", kTaxpayerPesel}, {"E01", "Jan"}, {"F01", "Kowalski"}, {"DA1", "19800101"}, {"D02", "85010112345"},
       {"O01", "150.00"}, {"O63", "20.00"}, {"O03", "40.00"}, {"O05", "50.00"}, {"O09", "760.00"},
       {"H01", "ulga inna"}, {"O13", "30.00"}, {"O15", "1910.00"}, {"K02", "2"}, {"O21", "300.00"},
       {"O25", "1112.04"}, {"I01", "Fundacja A"}, {"G01", "NIEMCY"}, {"O27", "100.00"}, {"I02", "Fundacja B"},
       {"O29", "50.00"}, {"O28", "9.00"}});
  // O15 of 999.00 must not reach the output; the box for it has to keep the 1910.00 of row 1.
  Row('6', 30, 'P', 2, {{"I01", "Fundacja C"}, {"O27", "25.00"}, {"O15", "999.00"}});
  Row('6', 30, 'P', 3, {{"I07", "Fundacja G"}, {"O67", "7.00"}});
  Row('6', 31, 'P', 1, {{"I01", "OBCA FUNDACJA"}, {"O27", "5.00"}});
  Current(30);
  int rc = 1;
  const std::string f = AttachmentXml::Write([&] {
    ASSERT_EQ(SeekDeclAttachment('6', 30, 1), 0);
    rc = WritePpeOdXml(c.variant);
  });
  ASSERT_EQ(rc, 0);
  const std::string root = "//" + L("Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "name(" + root + ")"), "zo28:Zalacznik_PIT_O");
  EXPECT_EQ(Eval(f, "namespace-uri(" + root + ")"),
            std::string("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/") + c.path);
  EXPECT_EQ(Text(f, root + "//" + L("KodFormularza") + "/@kodSystemowy"), "PPE/OD (" + std::to_string(c.variant) + ")");
  EXPECT_EQ(Text(f, root + "//" + L("WariantFormularza")), std::to_string(c.variant));
  EXPECT_EQ(Eval(f, "name(" + root + "/" + L("Podmiot1") + "/*[1])"), c.idName);
  // The row has a spouse's PESEL in D02, so it is the form and not missing data that keeps the
  // block out.
  EXPECT_EQ(Count(f, root + "/" + L("Podmiot2")), 0);
  EXPECT_EQ(Details(f), c.details);
  EXPECT_EQ(Children(f, Group("P_D", 1)), c.firstDonee);
  EXPECT_EQ(Children(f, Group("P_D", 2)), c.secondDonee);
  EXPECT_EQ(Text(f, Group("P_D", 1) + "/" + L("P_D3")), c.code);
  // The third group is the first donee of row 2, so both donees of row 1 come before it.
  EXPECT_EQ(Text(f, Group("P_D", 3) + "/" + L("P_D1")), "FUNDACJA C");
  // Section C is the first row's, after the donees of the later rows.
  EXPECT_EQ(Text(f, "//" + L("PozycjeSzczegolowe") + "/" + L(c.variant >= 25 ? (c.variant == 26 ? "P_40" : "P_38")
                                                            : c.variant == 24 ? "P_34"
                                                            : c.variant == 23 ? "P_32"
                                                                              : "P_34")),
            "1910.00");
}

// From variant 24 the country is looked up and NIEMCY gives DE, while a blank country leaves P_D3
// out. Up to 23 P_D3 is written for both donees and is PL even for NIEMCY. The box of O15 moves as
// well: P_40 in 26, P_38 in 25, P_34 in 24, P_32 in 23 and P_34 before that.
INSTANTIATE_TEST_SUITE_P(
    Variants, PpeOdMembers,
    ::testing::Values(
        PpeOdCase{26, "2021/12/23/eD/PITO28/",
                  "P_4;P_11;P_17;P_25;P_D;P_D;P_D;P_D;P_27;P_31;P_37;P_38;P_40;P_46;P_47;P_54", "P_D1;P_D3;P_D4",
                  "P_D1;P_D4", "DE", "etd:PESEL"},
        PpeOdCase{25, "2020/12/29/eD/PITO28/",
                  "P_4;P_11;P_17;P_23;P_D;P_D;P_D;P_D;P_25;P_29;P_35;P_36;P_38;P_44;P_45;P_52", "P_D1;P_D3;P_D4",
                  "P_D1;P_D4", "DE", "etd:PESEL"},
        PpeOdCase{24, "2020/01/03/eD/PITO28/",
                  "P_4;P_11;P_17;P_D;P_D;P_D;P_21;P_23;P_25;P_27;P_29;P_31;P_32;P_34;P_36;P_38;P_43;P_48",
                  "P_D1;P_D3;P_D4", "P_D1;P_D4", "DE", "etd:PESEL"},
        PpeOdCase{23, "2018/12/17/eD/PITO28/", "P_4;P_11;P_17;P_D;P_D;P_D;P_19;P_21;P_29;P_30;P_32;P_46",
                  "P_D1;P_D3;P_D4", "P_D1;P_D3;P_D4", "PL", "etd:PESEL"},
        PpeOdCase{22, "2016/06/13/eD/PITO28/",
                  "P_4;P_11;P_17;P_D;P_D;P_D;P_19;P_21;P_25;P_29;P_31;P_32;P_34;P_36;P_38;P_43;P_48",
                  "P_D1;P_D3;P_D10", "P_D1;P_D3;P_D10", "PL", "etd:PESEL"},
        PpeOdCase{19, "2013/11/20/eD/PITO28/",
                  "P_4;P_11;P_17;P_D;P_D;P_D;P_19;P_21;P_25;P_29;P_31;P_32;P_34;P_36;P_38;P_43;P_48",
                  "P_D1;P_D3;P_D10", "P_D1;P_D3;P_D10", "PL", "zo28:PESEL"}));

// Variants 19 to 22 write the donees only while the first row holds
// donations under separate acts; a variant without a member writes nothing.
TEST_F(PitOXml, TheOlderPpeOdWritesItsDoneesOnlyWithDonationsAndAnUnknownVariantNothing) {
  // The year matches variant 21, which has no entry among the cases above: 21 + 1995 = 2016.
  Open(2016);
  Return(30, 2016);
  // The donee is complete with name and 100.00, but that alone does not bring a group. O25 shows
  // that the rest of the form is still written, as P_48.
  Row('6', 30, 'P', 1, {{"D01", kTaxpayerPesel}, {"I01", "Fundacja A"}, {"O27", "100.00"}, {"O25", "10.00"}});
  Current(30);
  std::string f = AttachmentXml::Write([] {
    ASSERT_EQ(SeekDeclAttachment('6', 30, 1), 0);
    EXPECT_EQ(WritePpeOdXml(21), 0);
  });
  EXPECT_EQ(Count(f, "//" + L("P_D")), 0);
  EXPECT_EQ(Text(f, "//" + L("P_48")), "10.00");
  f = AttachmentXml::Write([] {
    ASSERT_EQ(SeekDeclAttachment('6', 30, 1), 0);
    // Variant 27 of this form is written by WritePitOXmlV27 for the PIT-28 kind, so this function
    // has to refuse it and leave the document without the attachment.
    EXPECT_EQ(WritePpeOdXml(27), -1);
  });
  EXPECT_EQ(Count(f, "//" + L("Zalacznik_PIT_O")), 0);
}

}  // namespace
