// The PIT-36L computation: a new return of the fixture partner built from
// its PIT/B row and the monthly advances (read back by dbfread), the year's
// health cap, and the rules of the variants over record buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf.h"
#include "modules/tax/pit36l/pit36l_compute.h"
#include "modules/tax/pit36l/pit36l_list.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36l/pit36l_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;

using Pit36LCompute = pit36ltest::Pit36LTables;

// The expected figures follow from each other: O01 300000 less O02 180000 gives O03 120000; less
// O10 18000 and O36 12900 leaves O11 89100, whose 19% is O19 16929. Against the 18000 in O26 that
// leaves 1071 in O28 and O41, and O27 stays 0.
TEST_F(Pit36LCompute, ANewReturnOf2025IsComputedFromItsPitBRowAndTheAdvances) {
  FixtureReturn(2025);
  // The columns come back joined by '|' in the order named here, so adding or moving a field means
  // changing the expected string at the same place.
  const std::vector<std::string> rows = Rows("Q5PDRR.DBF", "TYP,L01,A01,A14,B02,D01,B04,REC,RWS,O01,O02,O03,O10,O36,"
                                                           "O11,N03,O19,O22,O24,N04,O26,O27,O28,N01,O40,O41");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0],
            "3|2025|1|1|PLN|526-000-12-46|NNNNNN|1|1|300000.0|180000.0|120000.0|18000.0|12900.0|89100.0|89100|"
            "16929.0|16929.0|16929.0|16929|18000.0|0.0|1071.0|18000|0.0|1071.0");
  // The continuation row carries in REK the REC of its return, here 1, and O121 holds the same
  // 12900 that the return deducts in O36.
  const std::vector<std::string> next = Rows("Q5PDRA.DBF", "REK,O121,N136,N157,N158,N159");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0], "1|12900.0|18000|18000|18000|0");
}

// The health contributions' cap of the year (the largest R78 is 13500).
TEST_F(Pit36LCompute, TheHealthDeductionTakesTheCapOfTheReturnsYear) {
  // The member's name gives the order of the joined values, O121 first because it is read from the
  // other table. For 2023: 120000 - 18000 - 10200 = 91800, 19% of it is 17442, and 18000 - 17442
  // leaves 558. In 2026 the whole 13500 is deducted.
  const struct {
    int year;
    const char* o121_o36_n03_o19_o41;
  } cases[] = {
      {2023, "10200.0|10200.0|91800|17442.0|558.0"},
      {2024, "11600.0|11600.0|90400|17176.0|824.0"},
      {2025, "12900.0|12900.0|89100|16929.0|1071.0"},
      {2026, "13500.0|13500.0|88500|16815.0|1185.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    FixtureReturn(c.year);
    // The last row is the one compared, so the check doesn't depend on whether rows of the earlier
    // years are still in the table.
    const std::string ret = Rows("Q5PDRR.DBF", "O36,N03,O19,O41").back();
    const std::string next = Rows("Q5PDRA.DBF", "O121").back();
    EXPECT_EQ(next + "|" + ret, c.o121_o36_n03_o19_o41);
  }
}

// A second return of the year is a correction and takes the first one's
// tax-share request and additional information, with a number of its own.
TEST_F(Pit36LCompute, ASecondReturnIsACorrectionWithTheFirstOnesRequest) {
  // These fields are set on the first return alone; their values in row 2 can therefore only come
  // from InitNewPit36LReturn, which also makes A01 2.
  FixtureReturn(2025);
  Set("F05", "0000001234");
  Set("O32", 123.4);
  Set("I04", "CEL");
  Set("A04", "T");
  Set("I02", "INFORMACJA");
  WriteReturn();
  ASSERT_EQ(InitNewPit36LReturn(), 0);
  WriteReturn();
  const std::vector<std::string> rows = Rows("Q5PDRR.DBF", "REC,A01,F05,O32,I04,A04,I02");
  EXPECT_EQ(rows, (std::vector<std::string>{"1|1|0000001234|123.4|CEL|T|INFORMACJA",
                                            "2|2|0000001234|123.4|CEL|T|INFORMACJA"}));
  EXPECT_EQ(Rows("Q5PDRA.DBF", "REK"), (std::vector<std::string>{"1", "2"}));
}

// The rules of the variants, each case on a blank return of its year.
TEST_F(Pit36LCompute, TheRulesOfTheVariants) {
  struct Case {
    const char* name;
    int year;
    std::vector<std::pair<const char*, double>> given;
    int warnings;
    std::vector<std::pair<const char*, double>> expected;
  };
  // How the less obvious cases work out: 19% of 1000 is 190, and O20 of -90.50 brings it to 99.50,
  // rounded to 100. Losses of 800 leave 200 of the income, so contributions of 500 are cut to 200
  // with one warning. The loss 5000 - 1000 = 4000 grows by 700 to 4700 and falls by 300 to 4400,
  // while O64 and O65 are cleared. Of the costs 1500.50, 1000 is used and 500.50 remains. Without
  // a loss, 1000 + 30 - 20 = 1010.
  const std::vector<Case> cases = {
      {"base rounded, tax of the base", 2025, {{"O01", 1234.49}}, 0,
       {{"O03", 1234.49}, {"N03", 1234}, {"O19", 234.46}}},
      {"tax due rounded up from .50", 2025, {{"O01", 1000}, {"O20", 99.50 - 190}}, 0,
       {{"O22", 99.50}, {"O24", 99.50}, {"N04", 100}}},
      {"losses, then the contributions capped", 2025, {{"O01", 1000}, {"O09", 800}, {"O10", 500}}, 1,
       {{"O09", 800}, {"O10", 200}, {"O11", 0}}},
      {"business loss with PIT/WZ amounts", 2025,
       {{"O01", 1000}, {"O02", 5000}, {"O50", 700}, {"O51", 300}, {"O64", 50}, {"O65", 40}}, 0,
       {{"O04", 4000}, {"O16", 4000}, {"O49", 700}, {"O54", 4700}, {"O55", 300}, {"O56", 4400}, {"O57", 0},
        {"O64", 0}, {"O65", 0}}},
      {"PIT/ZG income and tax", 2025, {{"O01", 10000}, {"O68", 2000}, {"O69", 300}}, 0,
       {{"O03", 12000}, {"N03", 12000}}},
      {"variant 18: the qualified costs up to the income", 2021, {{"O01", 1000}, {"O43", 1500.5}}, 0,
       {{"O11", 1000}, {"O44", 1000}, {"O45", 500.5}}},
      {"variant 19: the increases from PIT/WZ without a loss", 2022, {{"O01", 1000}, {"O51", 30}, {"O50", 20}},
       0, {{"O64", 30}, {"O65", 20}, {"O66", 1010}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseYear(c.year);
    BlankReturn();
    PositionPit36LContinuation();
    for (const auto& [field, value] : c.given) Set(field, value);
    // One Enter is queued for each warning the case expects, before the computation runs and waits
    // for it.
    for (int i = 0; i < c.warnings; ++i) Key(kKeyEnter);
    RunScreen([] { ComputePit36L(); });
    // The tolerance is there because amounts such as 234.46 have no exact binary value.
    for (const auto& [field, value] : c.expected) EXPECT_NEAR(Get(field), value, 0.001) << field;
  }
}

// The joint cap is 85528, used up in the order O70, O71, O25: 50000 leaves 35528 for O71 and
// nothing for O25. The letters of the argument stand for the three in that order, and 'N' zeroes
// its amount.
TEST_F(Pit36LCompute, TheExemptRevenuesShareTheirJointCap) {
  UseYear(2022);
  BlankReturn();
  Set("O70", 50000);
  Set("O71", 40000);
  Set("O25", 30000);
  CapExemptRevenue("TTT");
  EXPECT_EQ(Get("O70"), 50000);
  EXPECT_EQ(Get("O71"), 35528);
  EXPECT_EQ(Get("O25"), 0);
  // The first call has overwritten O25, so it is set again; with O71 out, 50000 + 30000 fits under
  // the cap and stays whole.
  Set("O25", 30000);
  CapExemptRevenue("TNT");
  EXPECT_EQ(Get("O71"), 0);
  EXPECT_EQ(Get("O25"), 30000);
}

// The message of the capped contributions, and none for the losses.
TEST_F(Pit36LCompute, OnlyTheCappedItemIsTold) {
  UseYear(2025);
  BlankReturn();
  PositionPit36LContinuation();
  Set("O01", 1000);
  Set("O09", 800);
  Set("O10", 500);
  uitest::Snap();
  Key(kKeyEnter);
  RunScreen([] { ComputePit36L(); });
  const std::string shots = AllShots();
  EXPECT_NE(shots.find("Ograniczono wysokość składek ZUS podatnika"), std::string::npos) << shots;
  EXPECT_EQ(shots.find("Ograniczono straty"), std::string::npos);
}

// A quarterly table of 2022 names its quarters by their last month.
TEST_F(Pit36LCompute, AQuarterlyTableOf2022FillsTheQuartersLastMonths) {
  UseYear(2022);
  f4assign(Field(&PartnersBinding, "RE5"), "T");
  ASSERT_EQ(OpenLinearTaxAdvancesTable(0, 'T'), 0);
  // Each amount is derived from its month, so a value found in a box tells which row it came from.
  for (int month : {3, 6, 9, 12}) {
    AppendBlank(&LinearTaxAdvancesBinding);
    f4assign_long(Field(&LinearTaxAdvancesBinding, "KOD"), 1);
    f4assign_long(Field(&LinearTaxAdvancesBinding, "MIE"), month);
    f4assign_double(Field(&LinearTaxAdvancesBinding, "R32"), month * 100);
    f4assign_double(Field(&LinearTaxAdvancesBinding, "P41"), month * 10);
    d4write(LinearTaxAdvancesBinding.table, d4recno(LinearTaxAdvancesBinding.table));
  }
  BlankReturn();
  PositionPit36LContinuation();
  ImportPitLAdvances(0);
  EXPECT_EQ(Get("N41"), 600);       // June
  EXPECT_EQ(Get("A.N135"), 60);
  EXPECT_EQ(Get("N47"), 1200);      // December
  EXPECT_EQ(Get("A.N156"), 120);
  // N36 is January's box, five before June's N41; a month that ends no quarter stays 0.
  EXPECT_EQ(Get("N36"), 0);
}

// With questions: a changed month is asked about; Esc keeps the old value.
TEST_F(Pit36LCompute, TheImportAsksBeforeAChangedMonth) {
  FixtureReturn(2025);
  // Record 6 is June, whose advance the return already holds as 1500.
  ASSERT_EQ(d4go(LinearTaxAdvancesBinding.table, 6), 0);
  f4assign_double(Field(&LinearTaxAdvancesBinding, "R32"), 2000);
  d4write(LinearTaxAdvancesBinding.table, 6);
  PositionPit36LContinuation();
  uitest::Snap();
  Key(kKeyEsc);
  RunScreen([] { ImportPitLAdvances(1); });
  EXPECT_NE(AllShots().find("Czy przepisać zaliczkę za Czerwiec?"), std::string::npos) << AllShots();
  EXPECT_EQ(Get("N41"), 1500);
  uitest::Snap();
  // The refused import left the difference in place, so the same question comes again and is now
  // accepted. N01 then rises by the 500 added to June, from 18000 to 18500.
  Key('T');
  RunScreen([] { ImportPitLAdvances(1); });
  EXPECT_EQ(Get("N41"), 2000) << AllShots();
  EXPECT_EQ(Get("N01"), 18500);
}

}  // namespace
