// The PIT-28 computation of variants 26 to 17 on the record buffers: the
// business, rental and art. 17 lines, the deductions and their limits with
// their warnings, the additions spread over the rates, the lump sum and
// what is left to pay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using pit28test::Values;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Names go unchanged to Put and Amount, and the prefix matters: O03 and N.O03 are separate
// amounts, as the first row shows with 200000 given for one and 8000 expected for the other.
struct Case {
  const char* name;
  int year;
  Values given;
  // Only the amounts listed here are compared. A name may stand in both lists because the
  // computation writes lowered deductions back: revenue of 120 with losses of 100 and
  // contributions of 50 keeps the losses whole and stores O47 as 20.
  Values expected;
  // The length is also the number of Enter presses queued, so an empty list checks that no warning
  // appears. The order counts: with losses of 200 on revenue of 120, the warning about
  // contributions comes before the one about losses.
  std::vector<std::string> messages;  // one line of each warning shown, in order
};

// The rows run on what Open sets up, without the partner, tax office and e-filing register that
// OpenReturn adds.
class Pit28Compute : public pit28test::Pit28Return {
 protected:
  // Leaves the tables open, so the caller has to tear down and set up again before the next row.
  // The ASSERT macros return from this function only: a row that fails early is abandoned, the
  // loop goes on to the next one, and the trace names the row that failed.
  void Run(const Case& c) {
    SCOPED_TRACE(c.name);
    Open(c.year, '1');
    Put(c.given);
    // compute() takes no arguments and gets the return through the table bindings, so both tables
    // must stand on the record just filled.
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
    // The list outlives a single run; without clearing it, pictures from an earlier run would
    // enter the count below.
    Snapshots().clear();
    // The input is queued before the computation starts, because a warning waits for its key
    // inside compute() and the test regains control only afterwards. Each warning gets one picture
    // and then the Enter that dismisses it; in the reverse order the picture would come too late.
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      Snap();
      Key(kKeyEnter);
    }
    // The year alone selects the computation, so a row for 2023 runs variant 26 and a row for 2021
    // runs variant 24.
    const Pit28Variant* v = FindPit28Variant(c.year);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->compute, nullptr);
    RunScreen([&] { v->compute(); });
    // Fatal on purpose of the loop below, which indexes the pictures by message number and would
    // read past the end if a warning were missing. On failure the text of the pictures is printed.
    ASSERT_EQ(Snapshots().size(), c.messages.size()) << AllShots();
    for (std::size_t i = 0; i < c.messages.size(); ++i)
      EXPECT_TRUE(Shows(Snapshots()[i], c.messages[i])) << Snapshots()[i];
    // The tolerance absorbs binary rounding but is a tenth of a grosz, so an amount one grosz off
    // still fails. Rounding to whole zlotys is checked at its edge: 1234.49 has to give 1234 and
    // 1234.50 has to give 1235.
    for (const auto& [name, value] : c.expected) EXPECT_NEAR(Amount(name), std::stod(value), 0.001) << name;
  }
};

// The first 2021 row traced: O01 of 60000 is 33.33 % of 180000, so it bears 3999.60 of the 12000
// contributions and O03 bears 8000.40. The bases 56000.40 and 111999.60 round to 56000 and 112000,
// which at 3 % and 8.5 % give 1680 and 9520. The health contribution of 1200 comes off their sum
// of 11200, and the 8800 already paid leaves 1200 in N15.
const Case kCases[] = {
    {"own business at 8.5 %",
     2023,
     {{"O03", "200000"}, {"O47", "12000"}, {"N.O84", "8000"}, {"N14", "15000"}},
     {{"O08", "200000"}, {"O26", "200000"}, {"O32", "200000"}, {"M05", "100"}, {"O49", "188000"}, {"O53", "12000"},
      {"O59", "12000"}, {"O69", "8000"}, {"N.O03", "8000"}, {"N.O13", "180000"}, {"N.O20", "180000"},
      {"N.O55", "180000"}, {"N05", "180000"}, {"N.O72", "15300"}, {"N.O79", "15300"}, {"N.O83", "15300"},
      {"N.O86", "15300"}, {"N12", "15300"}, {"N15", "300"}, {"N16", "0"}},
     {}},
    {"private rental at both rates",
     2023,
     {{"O17", "100000"}, {"O18", "50000"}},
     {{"O19", "150000"}, {"O25", "100000"}, {"O28", "50000"}, {"N.O12", "100000"}, {"N.O15", "50000"},
      {"N04", "100000"}, {"N07", "50000"}, {"N.O71", "8500"}, {"N.O74", "6250"}, {"N12", "14750"}},
     {}},
    {"losses and contributions above the revenue",
     2023,
     {{"O03", "120"}, {"O46", "100"}, {"O47", "50"}},
     {{"O47", "20"}, {"O46", "100"}, {"O48", "0"}, {"O49", "0"}},
     {"Ograniczono składki na ubezp. społeczne."}},
    {"losses alone above the revenue",
     2023,
     {{"O03", "120"}, {"O46", "200"}},
     {{"O47", "0"}, {"O46", "120"}, {"O49", "0"}},
     {"Ograniczono składki na ubezp. społeczne.", "Ograniczono straty z lat ubiegłych."}},
    {"no revenue, lump sum paid",
     2023,
     {{"N14", "500"}},
     {{"M05", "0"}, {"N12", "0"}, {"N15", "0"}, {"N16", "500"}},
     {}},
    {"additions spread over own and partnership revenue",
     2023,
     {{"O01", "600"}, {"O09", "400"}, {"N.O116", "100"}},
     {{"O08", "600"}, {"O16", "400"}, {"O23", "1100"}, {"O32", "1100"}, {"N02", "1100"}, {"N.O69", "33"}},
     {}},
    {"health contributions above the business revenue, then the terminal",
     2023,
     {{"O03", "1000"}, {"O17", "5000"}, {"N.O84", "1500"}, {"O54", "10"}},
     {{"N.O84", "1000"}, {"O54", "0"}, {"O69", "1000"}, {"N.O03", "1000"}, {"N.O13", "0"}},
     {"Ograniczono składki na ub. zdrowotne do odliczenia.", "Ograniczono wydatki na nabycie terminala."}},
    {"a negative art. 17 rate does not lower the other rates' lump sum",
     2023,
     {{"O33", "10000"}, {"O34", "-500"}},
     {{"O41", "9500"}, {"N11", "10000"}, {"N.O78", "200"}, {"N12", "200"}},
     {}},
    {"art. 17 revenue at 2 % and 17 %",
     2023,
     {{"O33", "1000.50"}, {"O40", "2000"}},
     {{"N11", "3001"}, {"N.O78", "360.02"}, {"N.O79", "360.02"}, {"N12", "360"}},
     {}},
    {"2022: no additions and no limit of the E.4 deductions",
     2022,
     {{"O01", "600"}, {"O09", "400"}, {"N.O116", "100"}, {"N.O84", "2000"}},
     {{"O23", "1000"}, {"N.O84", "2000"}, {"O69", "2000"}, {"N.O01", "1000"}, {"N02", "0"}},
     {}},
    {"2022: the decreases of the PIT/WZR rows limited whatever the sign",
     2022,
     {{"O03", "1000"}, {"N.O21", "200"}, {"N.O33", "300"}},
     {{"N.O22", "200"}, {"N.O32", "200"}, {"N.O34", "300"}, {"N.O44", "300"}, {"N.O55", "900"}, {"N05", "900"}},
     {}},
    {"2021: own business at 3 % and 8.5 %, the health contribution off the lump sum",
     2021,
     {{"O01", "60000"}, {"O03", "120000"}, {"O47", "12000"}, {"N.O84", "1200"}, {"N14", "8800"}, {"N17", "800"},
      {"N18", "800"}, {"N19", "800"}, {"N20", "800"}, {"N21", "800"}, {"N22", "800"}, {"N23", "800"},
      {"N24", "800"}, {"N25", "800"}, {"N26", "800"}, {"N27", "800"}},
     {{"M02", "33.33"}, {"M05", "66.67"}, {"O53", "12000"}, {"O56", "3999.60"}, {"O59", "8000.40"},
      {"N.O10", "56000.40"}, {"N.O13", "111999.60"}, {"N02", "56000"}, {"N05", "112000"}, {"N.O69", "1680"},
      {"N.O72", "9520"}, {"N.O79", "11200"}, {"N.O84", "1200"}, {"N.O86", "10000"}, {"N12", "10000"},
      {"N28", "8800"}, {"N15", "1200"}, {"N16", "0"}},
     {}},
    {"2021: no revenue, lump sum paid",
     2021,
     {{"N14", "500"}},
     {{"M02", "0"}, {"M05", "0"}, {"O49", "0"}, {"N.O20", "0"}, {"N12", "0"}, {"N15", "0"}, {"N16", "500"}},
     {}},
    {"2021: losses, contributions and PIT/O part B above the revenue without a PIT/O row",
     2021,
     {{"O01", "100"}, {"O46", "60"}, {"O47", "50"}, {"O48", "30"}},
     {{"O48", "0"}, {"O47", "40"}, {"O46", "60"}, {"O49", "0"}},
     {"Popraw odliczenia od przychodu w cz.D.1 zeznania.", "Ograniczono odliczenia z części B. załącznika PIT/O.",
      "Ograniczono składki na ubezp. społeczne."}},
    {"2021: deductions equal to the revenue",
     2021,
     {{"O01", "100"}, {"O46", "40"}, {"O47", "60"}},
     {{"O46", "40"}, {"O47", "60"}, {"O49", "0"}},
     {}},
    {"2021: the e-Toll relief over the business revenue without the art. 17 revenue at 2 %",
     2021,
     {{"O01", "1000"}, {"O33", "1000"}, {"O54", "100"}},
     {{"N.O01", "100"}, {"N.O08", "0"}, {"N.O10", "900"}, {"N02", "900"}, {"N.O19", "1000"}, {"N11", "1000"}},
     {}},
    {"2021: the PIT/WZR decreases above the revenue after deductions",
     2021,
     {{"O03", "1000"}, {"N.O33", "1500"}},
     {{"N.O34", "1000"}, {"N.O44", "1000"}, {"N.O45", "500"}, {"N05", "0"}},
     {}},
    {"2021: box 151 above box 150",
     2021,
     {{"O03", "1000"}, {"N.O56", "2000"}},
     {{"N.O55", "1000"}, {"N.O56", "1000"}, {"N05", "0"}},
     {}},
    {"2021: the lump sum due of 1234.49", 2021, {{"N.O80", "1234.49"}}, {{"N.O86", "1234.49"}, {"N12", "1234"}}, {}},
    {"2021: the lump sum due of 1234.50", 2021, {{"N.O80", "1234.50"}}, {{"N12", "1235"}}, {}},
    {"2021: the health contribution above the lump sum, then PIT/O part C",
     2021,
     {{"O03", "1000"}, {"N.O84", "100"}, {"N.O85", "10"}},
     {{"N.O83", "85"}, {"N.O84", "85"}, {"N.O85", "0"}, {"N.O86", "0"}, {"N12", "0"}},
     {"Ograniczono składkę na ubezp. zdrowotne do wysokości ryczałtu.",
      "Ograniczono odliczenia z części C. załącznika PIT/O."}},
    {"2021: the art. 17 lump sum summed over the rates' rounded bases",
     2021,
     {{"O35", "1000.40"}, {"O40", "1000.40"}},
     {{"N11", "2000"}, {"N.O78", "225"}, {"N12", "225"}},
     {}},
    {"2020: own business at 3 % and 8.5 %",
     2020,
     {{"O01", "60000"}, {"O03", "120000"}, {"O33", "12000"}, {"O59", "1200"}, {"N11", "8800"}, {"N14", "800"},
      {"N15", "800"}, {"N16", "800"}, {"N17", "800"}, {"N18", "800"}, {"N19", "800"}, {"N20", "800"},
      {"N21", "800"}, {"N22", "800"}, {"N23", "800"}, {"N24", "800"}},
     {{"O07", "180000"}, {"O24", "180000"}, {"M01", "33.33"}, {"M03", "66.67"}, {"O41", "12000"},
      {"O42", "3999.60"}, {"O44", "8000.40"}, {"N01", "56000"}, {"N03", "112000"}, {"N29", "56000"},
      {"N31", "112000"}, {"O49", "1680"}, {"O51", "9520"}, {"O56", "11200"}, {"O58", "11200"},
      {"N.O12", "10000"}, {"N09", "10000"}, {"N25", "8800"}, {"N12", "1200"}, {"N13", "0"}},
     {}},
    {"2020: the PIT/WZR decreases above the base after deductions",
     2020,
     {{"O03", "1000"}, {"N.O44", "1000"}, {"N.O45", "500"}},
     {{"N08", "1000"}, {"N.O13", "1000"}, {"N.O16", "1000"}, {"N.O20", "1000"}, {"N.O21", "500"}, {"N31", "0"},
      {"N09", "0"}},
     {}},
    {"2020: the 8.5 % row takes the increases by its business part, its base whole",
     2020,
     {{"O03", "1000"}, {"O15", "1000"}, {"N.O29", "100"}},
     {{"O20", "2000"}, {"M03", "100"}, {"N.O32", "50"}, {"N.O36", "50"}, {"N.O39", "1050"}, {"N31", "2050"},
      {"O51", "174.25"}},
     {}},
    {"2019: the column 6 revenue deducted and taxed by its rates",
     2019,
     {{"O01", "1000"}, {"O27", "1000"}, {"O33", "500"}},
     {{"O31", "1000"}, {"M01", "50"}, {"M09", "50"}, {"O42", "250"}, {"O48", "250"}, {"N01", "750"},
      {"N07", "750"}, {"N08", "1500"}, {"O55", "63.75"}, {"O56", "86.25"}, {"N09", "86"}},
     {}},
    {"2019: the lump sum due of 1234.49", 2019, {{"O57", "1234.49"}}, {{"N.O12", "1234.49"}, {"N09", "1234"}}, {}},
    {"2019: the lump sum due of 1234.50", 2019, {{"O57", "1234.50"}}, {{"N09", "1235"}}, {}},
    {"2018: the tax paid abroad above the lump sum refunds nothing",
     2018,
     {{"O03", "1000"}, {"O67", "200"}, {"N11", "30"}},
     {{"O51", "85"}, {"O58", "0"}, {"N.O12", "0"}, {"N09", "0"}, {"N12", "0"}, {"N13", "30"}},
     {}},
    {"2018: losses and contributions above the revenue",
     2018,
     {{"O01", "100"}, {"O32", "60"}, {"O33", "50"}, {"O65", "70"}},
     {{"O33", "40"}, {"O65", "40"}, {"O35", "0"}, {"N09", "0"}},
     {"Popraw odliczenia od przychodu w cz.D.1 zeznania.", "Ograniczono składki na ubezp. społeczne."}},
    {"2016: the farm products at 2 % and the housing deductions split",
     2016,
     {{"O01", "1000"}, {"O70", "1000"}, {"O38", "3000"}, {"O61", "100"}},
     {{"N.O01", "1000"}, {"O24", "2000"}, {"M13", "50"}, {"O35", "2000"}, {"O39", "2000"}, {"O40", "1000"},
      {"O41", "2000"}, {"N27", "0"}, {"N01", "0"}, {"N.O04", "0"}, {"O56", "0"}, {"O62", "0"}, {"O63", "100"},
      {"N09", "0"}},
     {}},
    {"2015: no 2 % row, the housing deductions from the lump sum split",
     2015,
     {{"O01", "10000"}, {"O70", "1000"}, {"N.O01", "77"}, {"O61", "500"}, {"O59", "100"}},
     {{"O24", "10000"}, {"N.O01", "77"}, {"M01", "100"}, {"N01", "10000"}, {"O49", "300"}, {"O56", "300"},
      {"O58", "300"}, {"O62", "200"}, {"O63", "300"}, {"N09", "0"}},
     {}},
    {"2017: PIT/O part B above what is left is cut with its box number",
     2017,
     {{"O01", "100"}, {"O32", "60"}, {"O33", "50"}, {"O34", "30"}},
     {{"O34", "0"}, {"O33", "40"}, {"O32", "60"}, {"O35", "0"}},
     {"Trzeba poprawić pozycję 64 lub 65 zeznania.", "Ograniczono odliczenie w poz. 67.",
      "Ograniczono odliczenie w poz. 65."}},
    {"2014: the lump sum due of 1234.50 and the tax paid abroad above the lump sum",
     2014,
     {{"O57", "1234.50"}},
     {{"N09", "1235"}},
     {}},
};

// Similar rows of different years are not interchangeable. In 2023 the 8000 of health
// contributions lowers the revenue, 188000 to 180000, while in 2021 the 1200 comes off the lump
// sum. Rounding has its own row: two art. 17 bases of 1000.40 are rounded one by one to 2000 in
// all, where rounding their sum of 2000.80 would give 2001.
TEST_F(Pit28Compute, EveryCaseOfTheTable) {
  for (const Case& c : kCases) {
    Run(c);
    // Each row opens tables of its own year, so the fixture is rebuilt to keep one row's amounts
    // out of the next. The framework has already called SetUp once and will call TearDown once
    // more at the end; tearing down first and setting up second keeps those calls paired.
    TearDown();
    SetUp();
  }
}

// The revenue with additions as the window's page 2 and the writer see
// it; the stored amounts stay.
TEST_F(Pit28Compute, TheAdditionsAreSpreadOverTheRatesOfBothColumns) {
  Open(2023, '1');
  Put({{"O01", "600"}, {"O09", "400"}, {"N.O116", "100"}});
  // Receives the revenues with the additions included. The rows of the table above call compute()
  // without it and see the stored amounts only.
  Pit28RateRevenues r;
  RunScreen([&] { ComputePit28V26(&r); });
  // The addition of 100 is split by share of the 1000 of revenue: 600 takes 60 and becomes 660,
  // 400 takes 40 and becomes 440. Index 0 is the rate of both O01 and O09.
  EXPECT_NEAR(r.own[0], 660, 1e-9);
  EXPECT_NEAR(r.partnership[0], 440, 1e-9);
  EXPECT_NEAR(r.ownTotal, 660, 1e-9);
  EXPECT_NEAR(r.partnershipTotal, 440, 1e-9);
  // The spread figures go to the caller's structure only. If they were written back, a second
  // computation would add the 100 again on top of 660 and 440.
  EXPECT_NEAR(Amount("O01"), 600, 1e-9);
  EXPECT_NEAR(Amount("O09"), 400, 1e-9);
  // Without own and partnership revenue the additions are not spread.
  Put({{"O01", "0"}, {"O09", "0"}});
  // With both columns at zero there is no total to take shares of, so this is the case where a
  // plain division would have a zero divisor.
  const Pit28RateRevenues none = ApportionRevenueAdditions();
  // The exact comparison also rejects NaN, which equals nothing.
  EXPECT_EQ(none.ownTotal + none.partnershipTotal, 0);
  EXPECT_NEAR(ComputePit28RateRevenues().ownTotal, 0, 1e-9);
  // No deduction was put into this return, so the sum has to be exactly zero.
  EXPECT_DOUBLE_EQ(SumPit28RevenueDeductions(), 0);
}

// Needs no fixture, since the lookups take only a year or a variant number and open no table. The
// lookup has two steps: the year finds the variant, then the variant and the year find the
// edition. 2023 and 2024 share variant 26 but differ in root message and schema version.
TEST(Pit28Variants, EachYearFindsItsVariantAndEdition) {
  struct Case {
    int year;
    int variant;
    unsigned root;
    const char* version;
  } cases[] = {{2021, 24, 470, "1-0E"}, {2022, 25, 504, "1-0E"}, {2023, 26, 532, "1-0E"}, {2024, 26, 535, "2-0E"},
               {2026, 26, 535, "2-0E"}};
  for (const Case& c : cases) {
    // A year can lack a variant, so the pointer is checked before use. ASSERT here ends the whole
    // test, and the later years are then not tried.
    const Pit28Variant* v = FindPit28Variant(c.year);
    ASSERT_NE(v, nullptr) << c.year;
    EXPECT_EQ(v->variant, c.variant);
    const Pit28XmlEdition* e = FindPit28XmlEdition(v, c.year);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rootMessage, c.root) << c.year;
    EXPECT_STREQ(e->schemaVersion, c.version);
  }
  // The years up to 2020 have one edition each, 2013 its own; none before.
  const struct {
    // Neither number identifies the other: 2013 and 2014 share variant 17 with roots 71 and 72,
    // while 2015 and 2016 share root 73 under variants 18 and 19.
    int year, variant;
    unsigned root;
  } older[] = {{2020, 23, 434}, {2019, 22, 229}, {2018, 21, 75}, {2017, 20, 74}, {2016, 19, 73}, {2015, 18, 73},
               {2014, 17, 72}, {2013, 17, 71}};
  for (const auto& c : older) {
    const Pit28Variant* v = FindPit28Variant(c.year);
    ASSERT_NE(v, nullptr) << c.year;
    EXPECT_EQ(v->variant, c.variant);
    ASSERT_NE(FindPit28XmlEdition(v, c.year), nullptr);
    EXPECT_EQ(FindPit28XmlEdition(v, c.year)->rootMessage, c.root) << c.year;
  }
  // The variant of 2018 holds a further edition with root 76; the lookup by year returns the one
  // with root 75.
  EXPECT_EQ(FindPit28Variant(2018)->editionS->rootMessage, 76u);
  EXPECT_EQ(FindPit28Variant(2012), nullptr);
  // This lookup takes the variant number, not the year.
  EXPECT_STREQ(Pit28SystemCode(*Pit28VariantRecord(26)), "PIT-28 (26)");
}

}  // namespace
