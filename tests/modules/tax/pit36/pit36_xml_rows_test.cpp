// The row writers of the PIT-36 e-declarations into an open document,
// judged by xmllint: the twelve-month tables, the spouse's income rows of
// the 2017 and 2018 layouts, and the default file name.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/returns/pit/pit36_xml_rows.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

class Pit36XmlRows : public pit36test::Pit36Tables {
 protected:
  void SetUp() override {
    Pit36Tables::SetUp();
    AddReturn(7);
    AddRow(kPit36Amounts, 7);
  }
  // The amounts row written and the return positioned on it (`found`: the
  // row is the return's).
  void Ready(bool found = true) {
    Write(kPit36Amounts);
    GoToReturn(7);
    ASSERT_EQ(PositionPit36Return() & kPit36FoundAmounts, found ? kPit36FoundAmounts : 0);
  }
  int Count() { return std::stoi(XPath("count(//*[starts-with(local-name(),'P_')])")); }
};

TEST_F(Pit36XmlRows, BoxNamesAreTheNumberAfterP) {
  EXPECT_STREQ(PozName(401), "P_401");
  EXPECT_STREQ(PozName(7), "P_7");
  EXPECT_STREQ(PozName(60), "P_60");
}

// Only March set in table 1 from box 399: one element; a negative month
// keeps its sign; a table of zeros writes nothing.
TEST_F(Pit36XmlRows, AMonthlyTableWritesOnlyItsNonZeroMonths) {
  Put(kPit36Amounts, "N03", 500);
  Put(kPit36Amounts, "N37", -20);  // table 4, January
  Ready();
  OpenXml("monthly.xml");
  WriteMonthlyPozRows(399);
  WriteMonthlyPozRows2(411);  // all zero
  WriteMonthlyPozRows4(461);
  CloseXml();
  EXPECT_EQ(Elements(), "P_401 P_461");
  EXPECT_EQ(Text("P_401"), "500");
  EXPECT_EQ(Text("P_461"), "-20");
}

// Each table reads its own twelve fields: table k month m is N(12k-12+m),
// written in box first+m-1; tables 5 to 8 in the boxes of the 2017 layout.
TEST_F(Pit36XmlRows, EachTableReadsItsOwnFieldsIntoItsBoxes) {
  struct Case {
    int table, month;
    const char* field;
    int firstBox;
    const char* element;
  };
  const Case cases[] = {
      {1, 12, "N12", 425, "P_436"}, {2, 1, "N13", 437, "P_437"}, {3, 6, "N30", 449, "P_454"},
      {4, 12, "N48", 461, "P_472"}, {5, 1, "N49", 0, "P_276"},   {6, 7, "N67", 0, "P_294"},
      {7, 2, "N74", 0, "P_301"},    {8, 12, "N96", 0, "P_323"},
  };
  for (const Case& c : cases) Put(kPit36Amounts, c.field, c.table * 100 + c.month);
  Ready();
  OpenXml("tables.xml");
  WriteMonthlyPozRows(425);
  WriteMonthlyPozRows2(437);
  WriteMonthlyPozRows3(449);
  WriteMonthlyPozRows4(461);
  WriteMonthlyPozRows5();
  WriteMonthlyPozRows6();
  WriteMonthlyPozRows7();
  WriteMonthlyPozRows8();
  CloseXml();
  EXPECT_EQ(Count(), 8);
  for (const Case& c : cases) EXPECT_EQ(Text(c.element), std::to_string(c.table * 100 + c.month)) << c.element;
}

// Amounts that cancel out write no row, also when the binary fractions
// leave a remainder (0.10 + 0.20 - 0.30).
TEST_F(Pit36XmlRows, ASpouseRowThatSumsToZeroWritesNothing) {
  Put(kPit36Amounts, "O44", 100.00);
  Put(kPit36Amounts, "O45", -100.00);
  Put(kPit36Amounts, "O52", 0.10);
  Put(kPit36Amounts, "O53", 0.20);
  Put(kPit36Amounts, "O57", -0.30);
  Ready();
  OpenXml("cancel.xml");
  for (int layout : {0, 1}) {
    WriteSpouseSourceRowXml1(layout);
    WriteSpouseSourceRowXml3(layout);
  }
  CloseXml();
  EXPECT_EQ(Count(), 0);
}

// A row with a value writes its revenue and income also at 0, leaves out
// the costs, loss and further amounts at 0 and writes the advance whole;
// the 2018 layout's boxes are four higher.
TEST_F(Pit36XmlRows, ASpouseRowWritesItsElementsByTheirRules) {
  Put(kPit36Amounts, "O44", 1000.00);
  Put(kPit36Amounts, "O93", 250.50);
  Put(kPit36Amounts, "O51", 1234.56);
  Put(kPit36Amounts, "O66", -5.00);
  Put(kPit36Amounts, "O67", 99.49);
  Ready();
  OpenXml("rows.xml");
  WriteSpouseSourceRowXml1(0);
  WriteSpouseSourceRowXml2(1);
  WriteSpouseSourceRowXml5(0);
  WriteSpouseSourceRowXml4(0);  // all zero
  CloseXml();
  EXPECT_EQ(Elements(), "P_94 P_96 P_98 P_99 P_105 P_106 P_107 P_115 P_117 P_118 P_119");
  EXPECT_EQ(Text("P_94"), "1000.00");
  EXPECT_EQ(Text("P_96"), "0.00");
  EXPECT_EQ(Text("P_98"), "0");
  EXPECT_EQ(Text("P_99"), "250.50");
  EXPECT_EQ(Text("P_105"), "0.00");
  EXPECT_EQ(Text("P_107"), "1235");
  EXPECT_EQ(Text("P_118"), "-5.00");
  EXPECT_EQ(Text("P_119"), "99");
}

// Without the return's amounts row every amount is 0: no row is written.
TEST_F(Pit36XmlRows, AReturnWithoutItsAmountsRowWritesNoRow) {
  Put(kPit36Amounts, "REK", 8);
  Put(kPit36Amounts, "O49", 700.00);
  Put(kPit36Amounts, "N01", 700);
  Ready(false);
  OpenXml("none.xml");
  WriteSpouseSourceRowXml2(0);
  WriteMonthlyPozRows(425);
  CloseXml();
  EXPECT_EQ(Count(), 0);
}

TEST_F(Pit36XmlRows, TheFileNameCarriesYearNumberAndTaxpayer) {
  struct Case {
    const char* surname;
    const char* firstName;
    int number;
    const char* name;
  };
  const Case cases[] = {
      {"Kowalski", "Jan", 0, "PIT-36 2020(0) Kowalski Jan.xml"},
      {"Kowalski", "Jan", 102, "PIT-36 2020(2) Kowalski Jan.xml"},
      {"Kowalski", "Jan", 100, "PIT-36 2020(0) Kowalski Jan.xml"},
      {"Kowalski", "Jan", 99, "PIT-36 2020(99) Kowalski Jan.xml"},
      // A full surname (25 characters) and first name (20) are cut at 39.
      {"Brzęczyszczykiewicz-Nowak", "Małgorzata Katarzyna", 0,
       "PIT-36 2020(0) Brzęczyszczykiewicz-Nowak Małgorzata Ka.xml"},
      {"", "", 0, "PIT-36 2020(0) .xml"},
      {"Nowak", "", 1, "PIT-36 2020(1) Nowak.xml"},
      {"", "Anna", 1, "PIT-36 2020(1) Anna.xml"},
      {"50%", "Jan", 3, "PIT-36 2020(3) 50% Jan.xml"},
  };
  GoToReturn(7);
  for (const Case& c : cases) {
    Put(kPit36Return, "F01", c.surname);
    Put(kPit36Return, "E01", c.firstName);
    EXPECT_EQ(quiltest::Utf8(Pit36XmlFileName(2020, c.number)), c.name) << c.surname << " " << c.number;
  }
}

}  // namespace
