// The PIT-37 computation of every family of variants on record buffers:
// the tax base and the scale, the divisor, the rounding of the tax due,
// the limits with their warnings (once, not again on the next run), the
// part C deductions without PIT/O, the child relief's refund and the
// health contributions of 2021.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/decl/decl_tables.h"
#include "modules/tax/pit37/pit37_compute.h"
#include "tests/modules/tax/pit37/pit37_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using pit37test::Values;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// One row of the table: Run writes `given` into the return, computes under `rules` and reads back
// `expected`. In both lists a name with "N." is a field of the amounts row, any other a field of
// the return's own row.
struct Case {
  const char* name;
  int year;
  // Decides the divisor: in the rows below '2' and '4' halve the base and double the tax of the
  // half, while '1' taxes the whole base. With '4', 100000 gives N01 50000, whose tax 2400 is
  // doubled to 4800.
  char manner;
  // Given apart from the year, because one family covers several years that still differ: 2018 and
  // 2019 share k2018To2020, yet N06 of 100 leaves N03 at 0 in the first and gives 100 in the
  // second.
  Pit37Rules rules;
  Values given;
  std::vector<Values> attachments;  // PIT/O rows, ordinal 1 first
  // Only the boxes that matter to the case; a box left out is not checked.
  Values expected;
  // Windows stand in the order they appear. An empty list is a claim too: the computation must
  // then show no window at all.
  std::vector<std::vector<std::string>> messages;  // the lines of each window shown
};

class Pit37Compute : public pit37test::Pit37Return {
 protected:
  // Works on record 1 of newly opened tables, so a caller with several cases has to renew the
  // fixture between them. A failed ASSERT here leaves only this method, and the caller goes on.
  void Run(const Case& c) {
    SCOPED_TRACE(c.name);
    Open(c.year, c.manner);
    Put(c.given);
    for (std::size_t i = 0; i < c.attachments.size(); ++i) Attachment('6', static_cast<int>(i + 1), c.attachments[i]);
    // The computation works on the current records, so the return and its amounts row are made
    // current once everything has been put in.
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
    // Pictures taken earlier would spoil the count of windows below.
    Snapshots().clear();
    // The keys are queued before the screen runs: for each expected window a picture first, while
    // it still stands, then Enter to close it.
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      Snap();
      Key(kKeyEnter);
    }
    RunScreen([&] { ComputePit37(c.rules); });
    // Has to stop the case on a difference, since the loop below indexes the snapshots by the
    // expected count.
    ASSERT_EQ(Snapshots().size(), c.messages.size()) << AllShots();
    for (std::size_t i = 0; i < c.messages.size(); ++i)
      for (const std::string& line : c.messages[i]) EXPECT_TRUE(Shows(Snapshots()[i], line)) << Snapshots()[i];
    // Amount answers -1 for an unknown field, so the name is checked first and a misspelt box is
    // reported as such. The tolerance is well under one grosz and absorbs only the error of
    // doubles.
    for (const auto& [name, value] : c.expected) {
      DbfField* f = F(name);
      ASSERT_NE(f, nullptr) << name;
      EXPECT_NEAR(Amount(name), std::stod(value), 0.001) << name;
    }
  }
};

// The first row traced: 147000 - 20565 and 27000 - 4113 add up to 149322, half of it is 74661. Its
// tax, 12 % less 3600, is 5359.32, doubled 10718.64 and rounded to 10719. The advances 14000 +
// 1200 less 10719 leave the overpayment 4481.
const Case kCases[] = {
    {"variant 30, jointly",
     2023,
     '2',
     Pit37Rules::kFrom2023,
     {{"N.O01", "150000"}, {"N.O02", "3000"}, {"N.O03", "147000"}, {"O25", "20565"}, {"N06", "14000"},
      {"N.O44", "30000"}, {"N.O45", "3000"}, {"N.O46", "27000"}, {"O26", "4113"}, {"N12", "1200"}},
     {},
     {{"N.O85", "27000"}, {"O09", "20565"}, {"O10", "4113"}, {"N.O05", "149322"}, {"N01", "74661"},
      {"O38", "10718.64"}, {"N02", "10719"}, {"N04", "0"}, {"N05", "4481"}, {"N.O106", "4481"}},
     {}},
    {"variant 30, individually above the first bracket",
     2023,
     '1',
     Pit37Rules::kFrom2023,
     {{"N.O01", "200000"}, {"N.O02", "3000"}, {"N.O03", "197000"}, {"N06", "40000"}},
     {},
     {{"N01", "197000"}, {"O38", "35440"}, {"N02", "35440"}, {"N05", "4560"}},
     {}},
    {"variant 30, a single parent halves the base and doubles the tax",
     2023,
     '4',
     Pit37Rules::kFrom2023,
     {{"N.O03", "100000"}},
     {},
     {{"N01", "50000"}, {"O38", "4800"}, {"N02", "4800"}, {"N04", "4800"}},
     {}},
    {"variant 30, the contributions cut to the income",
     2023,
     '1',
     Pit37Rules::kFrom2023,
     {{"N.O03", "50000"}, {"O25", "60000"}},
     {},
     {{"O09", "50000"}, {"N.O05", "0"}, {"N01", "0"}, {"O38", "0"}},
     {{"Ograniczono wysokość składek ZUS podatnika."}}},
    {"variant 30, the tax due rounded down",
     2023,
     '1',
     Pit37Rules::kFrom2023,
     {{"O39", "1234.49"}},
     {},
     {{"O50", "1234.49"}, {"N02", "1234"}},
     {}},
    {"variant 30, the tax due rounded half away from zero",
     2023,
     '1',
     Pit37Rules::kFrom2023,
     {{"O39", "1234.50"}},
     {},
     {{"N02", "1235"}},
     {}},
    // The health contributions of the refund go with it.
    {"variant 30, part C without PIT/O is zeroed with the child refund",
     2023,
     '1',
     Pit37Rules::kFrom2023,
     {{"N.O03", "100000"}, {"O45", "500"}, {"O27", "300"}, {"N.O107", "800"}, {"N.O109", "200"}},
     {},
     {{"O45", "0"}, {"O27", "0"}, {"N.O107", "0"}, {"N.O109", "0"}, {"N.O111", "0"}},
     {{"Brak załącznika PIT/O", "Kwoty odliczeń podatnika zostały wyzerowane."}}},
    {"variant 30, the child relief over two PIT/O rows",
     2023,
     '1',
     Pit37Rules::kFrom2023,
     {{"N.O03", "100000"}, {"O25", "1000"}, {"O27", "500"}},
     {{{"O39", "600"}, {"O21", "600"}, {"O25", "600"}}, {{"O39", "400"}}},
     {{"O45", "600"}, {"N.O109", "400"}, {"N.O107", "1500"}, {"N.O111", "400"}, {"O38", "8280"}, {"N02", "7680"},
      {"N05", "0"}, {"N.O106", "400"}},
     {}},
    {"variant 29",
     2022,
     '1',
     Pit37Rules::k2022,
     {{"N.O01", "60000"}, {"N.O02", "3000"}, {"N.O03", "57000"}, {"O09", "8226"}, {"N06", "4000"}},
     {},
     {{"N01", "48774"}, {"O38", "2252.88"}, {"N02", "2253"}, {"N05", "1747"}},
     {}},
    {"variant 29, part C without PIT/O cut to the tax and nothing else cleared",
     2022,
     '1',
     Pit37Rules::k2022,
     {{"N.O03", "40000"}, {"O45", "5000"}, {"N.O107", "700"}},
     {},
     {{"O38", "1200"}, {"O45", "1200"}, {"O50", "0"}, {"N.O107", "700"}},
     {{"Ograniczono odliczenia z części C. załącznika PIT/O."}}},
    {"variant 28, the health contributions from the tax",
     2021,
     '1',
     Pit37Rules::k2021,
     {{"N.O01", "60000"}, {"N.O02", "3000"}, {"N.O03", "57000"}, {"O09", "8226"}, {"N06", "4000"}, {"O43", "3780"}},
     {},
     {{"O11", "48774"}, {"O35", "48774"}, {"N01", "48774"}, {"O38", "7766.46"}, {"O42", "7766.46"},
      {"O50", "3986.46"}, {"N02", "3986"}, {"N03", "4000"}, {"N05", "14"}},
     {}},
    {"variant 28, the health contributions cut to the tax",
     2021,
     '1',
     Pit37Rules::k2021,
     {{"N.O01", "60000"}, {"N.O02", "3000"}, {"N.O03", "57000"}, {"O09", "8226"}, {"N06", "4000"}, {"O43", "9000"}},
     {},
     {{"O43", "7766.46"}, {"O50", "0"}, {"N02", "0"}, {"N05", "4000"}},
     {{"Ograniczono wysokość składki na zdrowotne podatnika"}}},
    {"variant 28, the housing deductions of part B.3 above the income left",
     2021,
     '1',
     Pit37Rules::k2021,
     {{"N.O03", "20000"}, {"O18", "25000"}},
     {},
     {{"O19", "20000"}, {"O20", "5000"}, {"O35", "0"}, {"N01", "0"}},
     {}},
    {"2017, the contracts of mandate left out of the totals and no income after deductions",
     2017,
     '1',
     Pit37Rules::kBefore2018,
     {{"N.O01", "1000"}, {"N.O03", "1000"}, {"O05", "500"}, {"O06", "100"}, {"N.O05", "77"}},
     {},
     {{"N.O40", "1000"}, {"N.O41", "0"}, {"N.O42", "1000"}, {"N.O05", "77"}, {"O11", "1000"}},
     {}},
    {"2018, the base from the income after deductions and the advances not summed",
     2018,
     '1',
     Pit37Rules::k2018To2020,
     {{"N.O03", "30000"}, {"O18", "1000"}, {"N06", "100"}},
     {},
     {{"N.O05", "30000"}, {"N01", "29000"}, {"N03", "0"}},
     {}},
    {"2019, the advances summed",
     2019,
     '1',
     Pit37Rules::k2018To2020,
     {{"N.O03", "30000"}, {"O18", "1000"}, {"N06", "100"}},
     {},
     {{"O19", "1000"}, {"O35", "29000"}, {"N01", "29000"}, {"N03", "100"}},
     {}},
};

// TearDown and SetUp are called by hand so that each case begins with empty tables and its return
// is record 1 again. The last SetUp is matched by the TearDown that GoogleTest itself calls after
// the test.
TEST_F(Pit37Compute, EachFamilyComputesItsBoxes) {
  for (const Case& c : kCases) {
    Run(c);
    TearDown();
    SetUp();
  }
}

// The 9000 in O47 exceeds the tax on 40000, so it splits in two: O48 takes as much as the tax in
// O50, O49 keeps the rest, and nothing is left to pay in N02.
TEST_F(Pit37Compute, TheHousingDeductionsFromTheTaxOf2019StopAtTheTax) {
  Open(2019, '1');
  Put({{"N.O03", "40000"}, {"O47", "9000"}});
  RunScreen([] { ComputePit37(Pit37Rules::k2018To2020); });
  // With no tax the equalities below would hold without proving the limit.
  ASSERT_GT(Amount("O50"), 0);
  EXPECT_DOUBLE_EQ(Amount("O48"), Amount("O50"));
  EXPECT_NEAR(Amount("O49"), 9000 - Amount("O50"), 0.001);
  EXPECT_EQ(Amount("N02"), 0);
}

// The first run cuts 60000 to the income of 50000 and tells it in one window. The second starts
// from the figures the first left, with no key queued because no window is expected, and must keep
// the cut amount.
TEST_F(Pit37Compute, TheCutContributionsAreNotToldAgainWhileTheFiguresStay) {
  Open(2023, '1');
  Put({{"N.O03", "50000"}, {"O25", "60000"}});
  Snap();
  Key(kKeyEnter);
  RunScreen([] { ComputePit37V30(); });
  ASSERT_EQ(Snapshots().size(), 1u);
  Snapshots().clear();
  RunScreen([] { ComputePit37V30(); });
  EXPECT_TRUE(Snapshots().empty()) << AllShots();
  EXPECT_EQ(Amount("O09"), 50000);
}

// The limits are those left by the latest computation, so it has to run before they are read. Part
// B may take what the contributions leave of each income: 50000 - 5000 = 45000 for the taxpayer,
// 20000 - 1000 = 19000 for the spouse.
TEST_F(Pit37Compute, TheLimitsOfTheAttachmentsAreKeptForTheWindow) {
  Open(2023, '2');
  Put({{"N.O03", "50000"}, {"O25", "5000"}, {"N.O46", "20000"}, {"O26", "1000"}});
  RunScreen([] { ComputePit37V30(); });
  const Pit37Limits& l = LastPit37Limits();
  EXPECT_EQ(l.taxpayerPartB, 45000);
  EXPECT_EQ(l.spousePartB, 19000);
  EXPECT_NEAR(l.partC, Amount("O38") + Amount("O39"), 0.001);
}

// The years before 2017 take the tax from the user's scale table: the 2015
// and 2016 scale (18 % less 556.02, above 85528 14839.02 and 32 %) gives the
// tax of a base in either bracket.
class Pit37ComputeBefore2017 : public Pit37Compute, public ::testing::WithParamInterface<Case> {};

TEST_P(Pit37ComputeBefore2017, TheTaxComesFromTheScaleTable) {
  const Case& c = GetParam();
  // The year is set ahead of Run, because the scale table is opened and filled before Run opens
  // the return.
  SetYear(c.year);
  ASSERT_EQ(OpenTaxScaleTable(), 0);
  // PODS is where a bracket starts, PODA the amount added to PROC per cent, negative in the first
  // row. So 30000 gives 5400 - 556.02 = 4843.98, and 100000 gives 14839.02 + 32 % of 14472 =
  // 19470.06.
  for (const auto& [bound, base, rate] : {std::tuple{"0", "-556.02", "18"}, std::tuple{"85528", "14839.02", "32"}}) {
    AppendBlank(&TaxScaleBinding);
    f4assign_double(Field(&TaxScaleBinding, "PODS"), std::stod(bound));
    f4assign_double(Field(&TaxScaleBinding, "PODA"), std::stod(base));
    f4assign_double(Field(&TaxScaleBinding, "PROC"), std::stod(rate));
    ASSERT_EQ(d4write(TaxScaleBinding.table, d4recno(TaxScaleBinding.table)), 0);
  }
  d4close(TaxScaleBinding.table);
  // d4close leaves the old pointer in the binding; null marks the table as not open.
  TaxScaleBinding.table = nullptr;
  Run(c);
}

// Each Case becomes a test with a fixture of its own, so nothing has to be renewed by hand between
// the years.
INSTANTIATE_TEST_SUITE_P(
    Years, Pit37ComputeBefore2017,
    ::testing::Values(Case{"2016, the first bracket",
                           2016,
                           '1',
                           Pit37Rules::kBefore2018,
                           {{"N.O01", "33000"}, {"N.O02", "3000"}, {"N.O03", "30000"}, {"N06", "5000"}},
                           {},
                           {{"N.O42", "30000"}, {"O11", "30000"}, {"N01", "30000"}, {"O38", "4843.98"}},
                           {}},
                      Case{"2015, the second bracket",
                           2015,
                           '1',
                           Pit37Rules::kBefore2018,
                           {{"N.O01", "100000"}, {"N.O03", "100000"}},
                           {},
                           {{"N01", "100000"}, {"O38", "19470.06"}},
                           {}}));

}  // namespace
