// The amounts of a PIT-11 information from salary rows and contracts
// written straight into the year's tables.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "modules/records/declarations/pit11/pit11_amounts.h"
#include "modules/records/declarations/pit11/pit11_variants.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using pit11test::kPersonA;
using pit11test::kPersonB;

// Tests write the year's tables first, then call Fill with the employee's record number and read
// the boxes from the current register record. No row is appended, so the results live in the
// record buffer until the next fill blanks it.
class Pit11Amounts : public pit11test::Pit11Test {
 protected:
  // The register row of the year filled for the person: 0 or the fill's answer.
  int Fill(long person, int year) {
    // The employee must be current and the salaries and contracts open before the amounts are
    // filled from them.
    OpenFor(person, year);
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns int.
    EXPECT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    // Blanking removes the boxes of the person filled before; a new accumulator does the same for
    // the sums, which matters where one test fills several persons in turn.
    d4blank(AnnualReturnsBinding.table);
    acc = Pit11AccumulatorOfYear(year);
    return FillPit11Amounts(&acc);
  }
  // Amounts are sums of doubles, so they are compared within 0.001, well below one grosz.
  void ExpectBoxes(const std::vector<std::pair<const char*, double>>& boxes) {
    for (const auto& [name, value] : boxes) EXPECT_NEAR(Box(name), value, 0.001) << name;
  }
  Pit11Accumulator acc;
};

// The amounts agree with each other: contributions are 488.00 + 75.00 + 122.50 = 685.50, the base
// is 5000.00 - 685.50 - 250.00 = 4064.50, and POD is 313 + 334.37 = 647.37.
const Fields kSalaryA = {{"BRP", "5000.00"}, {"KEU", "488.00"}, {"KRU", "75.00"}, {"KCU", "122.50"},
                         {"KUZ", "250.00"},  {"DOP", "4064.50"}, {"OBP", "334.37"}, {"ODZ", "313"},
                         {"POD", "647.37"}};
// A month without tax: PSZ is 8000.00 less contributions of 1096.80, that is 6903.20, and KZU is 9
// % of it. OBP is 0, so a deductible health amount has to be worked out by the fill.
const Fields kYoungUntaxed = {{"BRP", "8000.00"}, {"KEU", "780.80"}, {"KRU", "120.00"}, {"KCU", "196.00"},
                              {"KUZ", "250.00"},  {"POD", "0"},      {"ODZ", "0"},      {"DOP", "0"},
                              {"PSZ", "6903.20"}, {"KZU", "621.29"}, {"OBP", "0"}};
const Fields kYoungTaxed = {{"BRP", "8000.00"}, {"KEU", "780.80"}, {"KRU", "120.00"}, {"KCU", "196.00"},
                            {"KUZ", "250.00"},  {"POD", "300"},    {"ODZ", "250"},    {"DOP", "2000.00"},
                            {"OBP", "150.00"}};

// Every box is twelve times the monthly amount: costs 12 x 250.00, contributions 12 x 685.50,
// health 12 x 334.37. N01 is 12 x 313 and so follows ODZ, not POD.
TEST_F(Pit11Amounts, TheEmploymentOfAYearGoesIntoRowE1) {
  Year(2021);
  AddPersons({kPersonA});
  AddSalaries(2021, MonthlyRows(1, 2021, 12, kSalaryA));
  ASSERT_EQ(Fill(1, 2021), 0);
  ExpectBoxes({{"O01", 60000.00}, {"O02", 3000.00}, {"O03", 57000.00}, {"N01", 3756}, {"O05", 8226.00},
               {"O06", 4012.44}, {"O52", 8226.00}, {"O54", 4012.44}, {"K01", 1}, {"O07", 0}, {"O18", 0}});
}

// Ten untaxed months make 80000.00, so the eleventh crosses the limit of 85528.00 by 2472.00. That
// share, 2472 / 8000 = 0.309, also splits its contributions (1096.80 to 338.91) and its health
// amount (150.00 to 46.35), while the costs of 250.00 stay whole on the taxable side. O10 is ten
// times 535.00, which is 7.75 % of 6903.20, plus the remaining 103.65.
TEST_F(Pit11Amounts, TheYoungPersonsRowThatCrossesTheLimitIsSplit) {
  Year(2021);
  AddPersons({kPersonB});
  std::vector<Fields> rows = MonthlyRows(1, 2021, 10, kYoungUntaxed);
  for (const Fields& r : MonthlyRows(1, 2021, 1, kYoungTaxed, 11)) rows.push_back(r);
  AddSalaries(2021, rows);
  ASSERT_EQ(Fill(1, 2021), 0);
  ExpectBoxes({{"O18", 2472.00}, {"O19", 250.00}, {"O20", 2222.00}, {"O11", 338.91}, {"O12", 46.35},
               {"N04", 250}, {"O64", 85528.00}, {"O25", 85528.00}, {"O09", 11725.89}, {"O10", 5453.65},
               {"O53", 338.91}, {"O55", 46.35}, {"O01", 0.00}, {"K01", 5}});
}

// The same rows without a relief: 80000.00 from the ten untaxed months, plus 2000.00 + 1096.80 +
// 250.00 = 3346.80 rebuilt from the taxed one, gives 83346.80.
TEST_F(Pit11Amounts, The2018FormPutsTheYoungPersonsRowsIntoRowE1) {
  Year(2018);
  AddPersons({kPersonB});
  std::vector<Fields> rows = MonthlyRows(1, 2018, 10, kYoungUntaxed);
  for (const Fields& r : MonthlyRows(1, 2018, 1, kYoungTaxed, 11)) rows.push_back(r);
  AddSalaries(2018, rows);
  ASSERT_EQ(Fill(1, 2018), 0);
  // The rows without a tax base keep their revenue; the taxed one is the
  // base with its contributions and costs.
  ExpectBoxes({{"O01", 83346.80}, {"O02", 2750.00}, {"N01", 250}, {"O05", 12064.80}, {"O18", 0}, {"O64", 0},
               {"O09", 0}, {"O11", 0}, {"K01", 1}});
}

// Costs equal to half of the revenue less contributions move the whole row from O01 and O02 to O07
// and O08; the income in O03 is still the difference, 5000.00 - 2157.25.
TEST_F(Pit11Amounts, CostsOfHalfTheRevenueLessContributionsGoToTheirOwnLine) {
  Year(2021);
  AddPersons({kPersonA});
  Fields half = kSalaryA;
  for (auto& [name, value] : half)
    if (std::string(name) == "KUZ") value = "2157.25";  // (5000.00 - 685.50) / 2
  AddSalaries(2021, MonthlyRows(1, 2021, 1, half));
  ASSERT_EQ(Fill(1, 2021), 0);
  ExpectBoxes({{"O07", 5000.00}, {"O08", 2157.25}, {"O01", 0}, {"O02", 0}, {"O03", 2842.75}, {"K01", 1}});
}

TEST_F(Pit11Amounts, OnlyRowsPaidWithinTheWorkingYearCount) {
  Year(2021);
  AddPersons({kPersonA});
  // MonthlyRows has already given both rows a DWY in 2021; the one added at the end has to take
  // effect, otherwise December would count too and O01 would be 10000.00.
  std::vector<Fields> rows = MonthlyRows(1, 2021, 2, kSalaryA, 11);
  rows[0].emplace_back("DWY", "20211231");  // November's list paid on the last day
  rows[1].emplace_back("DWY", "20220105");  // December's list paid in the next year
  AddSalaries(2021, rows);
  ASSERT_EQ(Fill(1, 2021), 0);
  ExpectBoxes({{"O01", 5000.00}, {"N01", 313}});
}

// The title picks the row of boxes, and for title 5 the type decides between O26 and O31. For
// title 6 the cost percentage decides: at 20 the revenue is in O36 with no costs in O38, at 50 it
// is in O37 with 200.00 in O38. Title 9 and type 3 reach none of the boxes checked.
TEST_F(Pit11Amounts, EachContractTitleFindsItsRow) {
  struct Case {
    const char* title;
    const char* type;
    const char* costPercent;
    std::vector<std::pair<const char*, double>> boxes;
  } cases[] = {
      {"6", "2", "20", {{"O36", 1000.00}, {"N08", 50}, {"O37", 0}, {"O38", 0}, {"O39", 1000.00}}},
      {"6", "2", "50", {{"O37", 1000.00}, {"O38", 200.00}, {"O36", 0}, {"N08", 50}, {"O39", 800.00}}},
      {"5", "1", "20", {{"O31", 1000.00}, {"O32", 200.00}, {"O33", 800.00}, {"N07", 50}, {"O34", 100.00}}},
      {"5", "2", "20", {{"O26", 1000.00}, {"O27", 200.00}, {"N06", 50}, {"O29", 100.00}, {"O31", 0}}},
      {"7", "1", "20", {{"O47", 1000.00}, {"O65", 200.00}, {"O48", 800.00}, {"N10", 50}, {"O50", 100.00}}},
      {"9", "1", "20", {{"O26", 0}, {"O31", 0}, {"O36", 0}, {"O47", 0}, {"N08", 0}}},
      {"6", "3", "20", {{"O36", 0}, {"N08", 0}, {"O52", 0}}},  // a flat-rate contract
  };
  Year(2021);
  // One person for each case, each with the case's contract.
  AddPersons(std::vector<Fields>(std::size(cases), kPersonA));
  std::vector<Fields> contracts;
  long person = 0;
  // KOD counts up from 1 to match the record numbers of the persons just added, so the loop below
  // must go through the cases in the same order.
  for (const Case& c : cases)
    contracts.push_back({{"KOD", std::to_string(++person)}, {"TYP", c.type}, {"TYT", c.title},
                         {"DAR", "20210520"}, {"BRU", "1000.00"}, {"UZP", c.costPercent}, {"UZW", "200.00"},
                         {"NPO", "49.60"}, {"KEU", "100.00"}, {"POD", "50"}, {"DOP", "700.00"}});
  AddContracts(2021, contracts);
  person = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("title ") + c.title + " type " + c.type + " costs " + c.costPercent);
    ASSERT_EQ(Fill(++person, 2021), 0);
    ExpectBoxes(c.boxes);
    EXPECT_EQ(Box("K01"), 5);  // no employment revenue
  }
}

TEST_F(Pit11Amounts, ExemptContractRevenueCountsAgainstTheLimitBeforeTheSalaries) {
  Year(2021);
  AddPersons({kPersonB});
  // A young person's commission contract without tax: 80000.00 exempt.
  AddContracts(2021, {{{"KOD", "1"}, {"TYP", "1"}, {"TYT", "5"}, {"DAR", "20210120"}, {"BRU", "80000.00"},
                       {"UZW", "16000.00"}, {"KEU", "1000.00"}, {"POD", "0"}}});
  AddSalaries(2021, MonthlyRows(1, 2021, 1, kYoungTaxed, 11));
  ASSERT_EQ(Fill(1, 2021), 0);
  // Only 5528.00 of the salary is still exempt.
  ExpectBoxes({{"O24", 80000.00}, {"O64", 5528.00}, {"O25", 85528.00}, {"O18", 2472.00}, {"O11", 338.91},
               {"O09", 1000.00 + 757.89}});
}

TEST_F(Pit11Amounts, TheLimitOfTheYoungFollowsTheYear) {
  // The limit of 2019 is five twelfths of the full one: 85528.00 x 5 / 12 = 35636.67.
  EXPECT_NEAR(YouthReliefLimit(2019), 35636.67, 0.001);
  EXPECT_NEAR(YouthReliefLimit(2020), 85528.00, 0.001);
  EXPECT_NEAR(YouthReliefLimit(2021), 85528.00, 0.001);
  Year(2019);
  AddPersons({kPersonB});
  // Paid without tax from August 2019: 5 x 8000.00 against the limit of
  // 2019; no advance, so no health contribution of the taxable part.
  AddSalaries(2019, MonthlyRows(1, 2019, 5, kYoungUntaxed, 8));
  // Four months reach 32000.00, so the fifth is split: 3636.67 is exempt and 4363.33 taxable, with
  // 1096.80 x 4363.33 / 8000 = 598.21 of its contributions.
  ASSERT_EQ(Fill(1, 2019), 0);
  ExpectBoxes({{"O64", 35636.67}, {"O18", 4363.33}, {"O19", 250.00}, {"O11", 598.21}, {"O12", 0}});
}

// Boxes are set by hand and only the recalculation runs, with no salaries or contracts behind
// them.
TEST_F(Pit11Amounts, TheDerivedBoxesFollowTheTypedOnes) {
  Year(2021);
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  d4blank(AnnualReturnsBinding.table);
  auto set = [](const char* name, double v) { f4assign_double(BoundField(&AnnualReturnsBinding, name), v); };
  set("K01", 5);
  set("O01", 1000.00);
  set("O02", 1200.00);
  set("O14", 10.00);
  set("O71", 20.00);
  set("O57", 5.00);
  set("O59", 7.00);
  // Costs above the revenue give an income of 0, not -200.00. The typed K01 of 5 turns into 1
  // because O01 holds employment revenue, and O60 is the sum 5.00 + 7.00.
  RecalcPit11V25();
  ExpectBoxes({{"O03", 0}, {"K01", 1}, {"O52", 10.00}, {"O54", 20.00}, {"O60", 12.00}});
  set("O13", 300.00);
  set("O20", 40.00);
  // The record still holds the values from above. Here O14 is derived, so the typed 10.00 gives
  // way to the 300.00 of O13, and O52 follows O20 instead of O14.
  RecalcPit11V24();
  ExpectBoxes({{"O14", 300.00}, {"O52", 40.00}});
}

// Years on both sides of a change are listed, since one variant can span several schema versions:
// 2023 and 2024 are both variant 29 but differ in schema and ORD-ZU edition. 2031 shows that the
// last entry also serves later years.
TEST_F(Pit11Amounts, EachWorkingYearFindsItsVariant) {
  struct Case {
    int year, variant;
    Pit11Storage storage;
    const char* schemaVersion;
    int ordZu;
  } cases[] = {{2010, 20, Pit11Storage::kPerEmployee, "1-0E", 31},
               {2013, 20, Pit11Storage::kPerEmployee, "1-0E", 31},
               {2014, 21, Pit11Storage::kPerEmployee, "1-0E", 31},
               {2015, 23, Pit11Storage::kPerEmployee, "1-0E", 31},
               {2017, 23, Pit11Storage::kPerEmployee, "1-0E", 31},
               {2018, 24, Pit11Storage::kRegister, "1-0E", 3},
               {2019, 25, Pit11Storage::kRegister, "1-1E", 34},
               {2020, 26, Pit11Storage::kRegister, "1-0E", 34},
               {2021, 27, Pit11Storage::kRegister, "1-0E", 34},
               {2022, 29, Pit11Storage::kRegisterWithAmounts, "2-0E", 39},
               {2023, 29, Pit11Storage::kRegisterWithAmounts, "2-0E", 39},
               {2024, 29, Pit11Storage::kRegisterWithAmounts, "4-0E", 311},
               {2031, 29, Pit11Storage::kRegisterWithAmounts, "4-0E", 311}};
  for (const Case& c : cases) {
    const Pit11Variant* v = Pit11VariantOfYear(c.year);
    // A year without a variant would give a null pointer, so the test stops here before reading
    // through it.
    ASSERT_NE(v, nullptr) << c.year;
    EXPECT_EQ(v->variant, c.variant) << c.year;
    EXPECT_EQ(v->storage, c.storage) << c.year;
    EXPECT_STREQ(v->schemaVersion, c.schemaVersion) << c.year;
    EXPECT_EQ(v->ordZuEdition, c.ordZu) << c.year;
  }
}

}  // namespace
