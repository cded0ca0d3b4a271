// The per-employee PIT-11 of the years before 2018 filled from salary rows
// and contracts written straight into the year's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/records/declarations/pit11/pit11_amounts.h"
#include "modules/records/declarations/pit11/pit11_old_amounts.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;
using pit11test::kPersonA;

// Checks the yearly fill against salaries and a contract whose totals are known in advance. SetUp
// stores twelve equal salary rows and one contract for a single person, opens that person for 2017
// and leaves a blank PIT-11 record in the table's buffer. The tests type values into that buffer
// with Set, run FillPit11OldAmounts over it and read the outcome with Old.
class Pit11OldAmounts : public pit11test::Pit11Test {
 protected:
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2017);
    AddPersons({kPersonA});
    AddSalaries(2017, MonthlyRows(1, 2017, 12,
                                  {{"BRP", "4000.00"}, {"KEU", "390.40"}, {"KRU", "60.00"}, {"KCU", "98.00"},
                                   {"KUZ", "111.25"}, {"DOP", "3340.35"}, {"OBP", "267.50"}, {"ODZ", "287"}}));
    AddContracts(2017, {{{"KOD", "1"}, {"TYP", "2"}, {"TYT", "6"}, {"DAR", "20170315"}, {"BRU", "2000.00"},
                         {"UZP", "50"}, {"UZW", "1000.00"}, {"NPO", "180"}}});
    OpenFor(1, 2017);
    ASSERT_EQ(OpenPit11Table(0), 0);
    d4blank(Pit11Binding.table);
  }
  static void Set(const char* name, double v) { f4assign_double(BoundField(&Pit11Binding, name), v); }
};

TEST_F(Pit11OldAmounts, TheYearsSalariesAndContractsFillTheirRows) {
  Pit11Accumulator acc;
  ASSERT_EQ(FillPit11OldAmounts(&acc), 0);
  // Each salary field counts twelve times: 12 * 4000.00 = 48000.00, 12 * 111.25 = 1335.00, and
  // R01S is 12 * (390.40 + 60.00 + 98.00) = 6580.80.
  for (const auto& [name, value] : std::vector<std::pair<const char*, double>>{
           {"R01P", 48000.00}, {"R01K", 1335.00}, {"R01D", 46665.00}, {"R01Z", 3444}, {"R01S", 6580.80},
           {"R01L", 3210.00},  {"R10P", 2000.00}, {"R10K", 1000.00},  {"R10D", 1000.00}, {"R10Z", 180},
           {"RSPO", 6580.80},  {"RZDR", 3210.00}, {"ROSZ", 1},        {"R09P", 0},       {"RP01", 0}})
    EXPECT_NEAR(Old(name), value, 0.001) << name;
}

TEST_F(Pit11OldAmounts, TypedRowsThePayrollDoesNotFillAreKept) {
  Set("R02P", 700.00);
  Set("RZAG", 55.00);
  Set("R01P", 1.00);
  Set("R02S", 10.00);
  Set("ROSZ", 2);
  Pit11Accumulator acc;
  ASSERT_EQ(FillPit11OldAmounts(&acc), 0);
  EXPECT_NEAR(Old("R02P"), 700.00, 0.001);
  // R02D was not typed: the fill derives it from the typed 700.00, with no costs to take off.
  EXPECT_NEAR(Old("R02D"), 700.00, 0.001);
  EXPECT_NEAR(Old("RZAG"), 55.00, 0.001);
  EXPECT_NEAR(Old("R01P"), 48000.00, 0.001);  // the payroll's sum replaces a typed one
  // The typed 10.00 of R02S is added to the payroll's 6580.80.
  EXPECT_NEAR(Old("RSPO"), 6590.80, 0.001);
  EXPECT_EQ(Old("ROSZ"), 2);
}

}  // namespace
