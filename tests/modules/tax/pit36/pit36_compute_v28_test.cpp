// The PIT-36 computation of the working years 2017 to 2020 over the record
// buffers of a return: the scale tax of each year and manner, the
// contributions cut to the income left, PIT/O part C without its
// attachment, the bad debts of 2020 above the base, and an overpayment that
// never comes with an amount to pay.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "modules/tax/pit36/pit36_entry_context.h"
#include "modules/tax/returns/pit/pit36_return.h"
#include "platform/keys.h"
#include "tests/modules/tax/pit36/pit36_fixture.h"

namespace QUIL_FILE_SCOPE {

using uitest::Key;
using uitest::Snap;

// A field named with its table letter: "R:O38", "N:O11", "A:O148".
using Fields = std::vector<std::pair<const char*, double>>;

class Pit36ComputeV28 : public pit36test::Pit36Tables {
 protected:
  void NewReturn(int year, const char* manner) {
    ClosePit36ReturnTables();
    SetYear(year);
    ASSERT_EQ(OpenPit36ReturnTables(0), 0);
    rec = ++last;
    AddReturn(rec);
    Put(kPit36Return, "L01", year);
    Put(kPit36Return, "A01", manner);
    Put(kPit36Return, "A07", "N");
    Put(kPit36Return, "A08", "N");
    Write(kPit36Return);
    for (Pit36Table t : {kPit36Amounts, kPit36Continuation, kPit36Supplement}) AddRow(t, rec);
    GoToReturn(rec);
    ASSERT_EQ(PositionPit36Return(), 7);
  }
  static DbfField* F(const char* name) {
    const Pit36Table t = name[0] == 'N'   ? kPit36Amounts
                         : name[0] == 'A' ? kPit36Continuation
                         : name[0] == 'B' ? kPit36Supplement
                                          : kPit36Return;
    return Pit36Field(t, name + 2);
  }
  void Compute() {
    RunScreen([] { ComputePit36(0); });
  }
  long rec = 0, last = 0;
};

// One table: the year, the manner, the fields typed, the fields expected
// and a text a window shows ("" none).
TEST_F(Pit36ComputeV28, TableOfCases) {
  const struct {
    const char* name;
    int year;
    const char* manner;
    Fields typed, expected;
    const char* shown;
  } cases[] = {
      {"2020 alone, the scale tax of the whole base", 2020, "1", {{"N:O09", 100000.49}},
       {{"N:O11", 100000.49}, {"R:O35", 100000.49}, {"R:N01", 100000}, {"R:O38", 18828.93}}, ""},
      {"2020 jointly, twice the tax of half", 2020, "2", {{"N:O09", 100000}},
       {{"R:N01", 50000}, {"R:O38", 15949.76}}, ""},
      {"2019 alone", 2019, "1", {{"N:O09", 50000}}, {{"R:N01", 50000}, {"R:O38", 8326.70}}, ""},
      {"contributions above the income left are cut", 2020, "1",
       {{"N:O09", 30000}, {"N:O10", 10000}, {"R:O05", 5000}, {"R:O07", 5000}, {"R:O09", 20000}},
       {{"R:O09", 10000}, {"R:O11", 0}, {"R:O35", 0}}, "Ograniczono wysokość składek ZUS podatnika"},
      {"PIT/O part C without the attachment", 2019, "1", {{"N:O09", 50000}, {"R:O45", 300}}, {{"R:O45", 0}},
       "Kwoty odliczeń podatnika zostały wyzerowane."},
      {"2020 bad debts above the base", 2020, "1", {{"N:O09", 40000}, {"A:O140", 50000}},
       {{"A:O139", 40000}, {"A:O148", 40000}, {"A:O150", 10000}, {"A:O168", 40000}, {"A:O172", 0}, {"A:O173", 40000},
        {"R:O35", 0}},
       ""},
      {"advances above everything due", 2018, "1",
       {{"N:O09", 20000}, {"N:N49", 1000}, {"A:N130", 5000}},
       {{"R:N02", 3044}, {"N:O13", 1000}, {"A:N157", 5000}, {"R:N03", 5000}, {"R:O52", 0}, {"N:O88", 1956}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewReturn(c.year, c.manner);
    for (const auto& [name, value] : c.typed) f4assign_double(F(name), value);
    uitest::Snapshots().clear();
    if (*c.shown) {
      Snap();
      Key(kKeyEnter);
    }
    Compute();
    for (const auto& [name, value] : c.expected) EXPECT_NEAR(f4double(F(name)), value, 0.005) << name;
    if (*c.shown) {
      ASSERT_EQ(uitest::Snapshots().size(), 1u);
      EXPECT_NE(uitest::Snapshots()[0].find(c.shown), std::string::npos) << uitest::Snapshots()[0];
    }
    EXPECT_FALSE(f4double(F("R:O52")) > 0 && f4double(F("N:O88")) > 0);
  }
}

// The business income exempt from the advances is taxed in the return while
// its exemption is marked: up to 2018 by A07, from 2019 by mark 3 of E09.
TEST_F(Pit36ComputeV28, TheExemptBusinessIncomeCountsWhileMarked) {
  const struct {
    int year;
    const char *a07, *e09;
    double income;
  } cases[] = {{2018, "T", "NNNNNNNNNNNNNNNNNNNN", 15000},
               {2018, "N", "NNTNNNNNNNNNNNNNNNNN", 10000},
               {2019, "N", "NNTNNNNNNNNNNNNNNNNN", 15000},
               {2020, "N", "NNNNNNNNNNNNNNNNNNNN", 10000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.a07 + " " + c.e09);
    NewReturn(c.year, "1");
    Put(kPit36Return, "A07", c.a07);
    Put(kPit36Return, "E09", c.e09);
    f4assign_double(F("N:O09"), 10000);
    f4assign_double(F("N:O14"), 5000);
    Compute();
    EXPECT_DOUBLE_EQ(f4double(F("N:O42")), c.income);
    EXPECT_DOUBLE_EQ(f4double(F("R:O35")), c.income);
  }
}

// The computation of these years is one for PIT-36S too, and a second run
// gives the same figures.
TEST_F(Pit36ComputeV28, ThePit36SOf2018AndASecondRun) {
  NewReturn(2018, "1");
  Put(kPit36Return, "TYP", "5");
  f4assign_double(F("N:O09"), 60000);
  f4assign_double(F("N:O10"), 10000);
  f4assign_double(F("R:O07"), 1000);
  Compute();
  const double tax = f4double(F("R:O38"));
  EXPECT_DOUBLE_EQ(f4double(F("R:O11")), 49000);
  EXPECT_GT(tax, 0);
  Compute();
  EXPECT_DOUBLE_EQ(f4double(F("R:O38")), tax);
  EXPECT_DOUBLE_EQ(f4double(F("R:O11")), 49000);
}

}  // namespace
