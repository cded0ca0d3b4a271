// The PIT-28 computation of variants 26 and 25 on the record buffers: the
// business, rental and art. 17 lines, the deductions and their limits with
// their warnings, the additions spread over the rates, the lump sum and
// what is left to pay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/tax/pit28/pit28_compute.h"
#include "modules/tax/pit28/pit28_variants.h"
#include "tests/modules/tax/pit28/pit28_fixture.h"

namespace {

using maintest::Shows;
using pit28test::Values;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

struct Case {
  const char* name;
  int year;
  Values given;
  Values expected;
  std::vector<std::string> messages;  // one line of each warning shown, in order
};

class Pit28Compute : public pit28test::Pit28Return {
 protected:
  void Run(const Case& c) {
    SCOPED_TRACE(c.name);
    Open(c.year, '1');
    Put(c.given);
    ASSERT_EQ(d4go(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(d4go(ReturnAmountsBinding.table, 1), 0);
    Snapshots().clear();
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      Snap();
      Key(kKeyEnter);
    }
    const Pit28Variant* v = FindPit28Variant(c.year);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->compute, nullptr);
    RunScreen([&] { v->compute(); });
    ASSERT_EQ(Snapshots().size(), c.messages.size()) << AllShots();
    for (std::size_t i = 0; i < c.messages.size(); ++i)
      EXPECT_TRUE(Shows(Snapshots()[i], c.messages[i])) << Snapshots()[i];
    for (const auto& [name, value] : c.expected) EXPECT_NEAR(Amount(name), std::stod(value), 0.001) << name;
  }
};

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
};

TEST_F(Pit28Compute, EveryCaseOfTheTable) {
  for (const Case& c : kCases) {
    Run(c);
    TearDown();
    SetUp();
  }
}

// The revenue with additions as the window's page 2 and the writer see
// it; the stored amounts stay.
TEST_F(Pit28Compute, TheAdditionsAreSpreadOverTheRatesOfBothColumns) {
  Open(2023, '1');
  Put({{"O01", "600"}, {"O09", "400"}, {"N.O116", "100"}});
  Pit28RateRevenues r;
  RunScreen([&] { ComputePit28V26(&r); });
  EXPECT_NEAR(r.own[0], 660, 1e-9);
  EXPECT_NEAR(r.partnership[0], 440, 1e-9);
  EXPECT_NEAR(r.ownTotal, 660, 1e-9);
  EXPECT_NEAR(r.partnershipTotal, 440, 1e-9);
  EXPECT_NEAR(Amount("O01"), 600, 1e-9);
  EXPECT_NEAR(Amount("O09"), 400, 1e-9);
  // Without own and partnership revenue the additions are not spread.
  Put({{"O01", "0"}, {"O09", "0"}});
  const Pit28RateRevenues none = ApportionRevenueAdditions();
  EXPECT_EQ(none.ownTotal + none.partnershipTotal, 0);
  EXPECT_NEAR(ComputePit28RateRevenues().ownTotal, 0, 1e-9);
  EXPECT_DOUBLE_EQ(SumPit28RevenueDeductions(), 0);
}

TEST(Pit28Variants, EachYearFindsItsVariantAndEdition) {
  struct Case {
    int year;
    int variant;
    unsigned root;
    const char* version;
  } cases[] = {{2021, 24, 470, "1-0E"}, {2022, 25, 504, "1-0E"}, {2023, 26, 532, "1-0E"}, {2024, 26, 535, "2-0E"},
               {2026, 26, 535, "2-0E"}};
  for (const Case& c : cases) {
    const Pit28Variant* v = FindPit28Variant(c.year);
    ASSERT_NE(v, nullptr) << c.year;
    EXPECT_EQ(v->variant, c.variant);
    const Pit28XmlEdition* e = FindPit28XmlEdition(v, c.year);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rootMessage, c.root) << c.year;
    EXPECT_STREQ(e->schemaVersion, c.version);
  }
  // The variants up to 2020 serve their lists only: no e-declaration edition.
  ASSERT_NE(FindPit28Variant(2020), nullptr);
  EXPECT_EQ(FindPit28Variant(2020)->variant, 23);
  EXPECT_EQ(FindPit28XmlEdition(FindPit28Variant(2020), 2020), nullptr);
  EXPECT_EQ(FindPit28Variant(2013), nullptr);
  EXPECT_STREQ(Pit28SystemCode(*Pit28VariantRecord(26)), "PIT-28 (26)");
}

}  // namespace
