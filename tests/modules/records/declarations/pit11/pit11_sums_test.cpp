// The yearly payroll and contract sums of a person and the PIT-11 boxes of
// the form from 2022 filled from them, over salary rows and contracts
// written straight into the year's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/records/declarations/pit11/pit11_record.h"
#include "modules/records/declarations/pit11/pit11_sums.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "tests/modules/records/declarations/pit11/pit11_fixture.h"

namespace QUIL_FILE_SCOPE {

using pit11test::Fields;

// Born 1980, so 44 in the 2024 tests, below the retirement age and past the age of the young
// person tested further down; the rows stay ordinary employment.
const Fields kA = {{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"DAU", "19800510"}, {"PES", "80051012346"},
                   {"PLE", "M"}, {"TID", "P"}};
const Fields kB = {{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850315"}, {"PLE", "K"}};

// Each test writes persons and rows into the year's tables, calls Fill for one record number, then
// reads the boxes from the two open record buffers or the raw figures from sums.
class Pit11Sums : public pit11test::Pit11Test {
 protected:
  // The base set-up runs first, then the year is fixed at 2024, the year that Fill and the rows
  // below also use.
  void SetUp() override {
    Pit11Test::SetUp();
    Year(2024);
  }
  // The amounts table is closed here, ahead of the base teardown; the null check lets a test end
  // with it open or already closed by TearDownTables.
  void TearDown() override {
    if (ReturnAmountsBinding.table) d4close(ReturnAmountsBinding.table);
    ReturnAmountsBinding.table = nullptr;
    Pit11Test::TearDown();
  }
  // The information of the person filled from the year's rows: both
  // buffers blank with the costs code "BRAK", as a new information has it.
  int Fill(long person) {
    // Selects the person by record number for the year; the filling then works from what this call
    // has positioned, so it comes before the two register tables are opened and blanked.
    OpenFor(person, 2024);
    EXPECT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    EXPECT_EQ(OpenReturnAmountsTable(0), 0);
    d4blank(AnnualReturnsBinding.table);
    d4blank(ReturnAmountsBinding.table);
    // 5 is the starting costs code. A case that expects K02 to be 5 therefore checks that the
    // filling left it alone.
    f4assign_long(BoundField(&AnnualReturnsBinding, "K02"), 5);
    return FillPit11FromPayroll(&sums);
  }
  // Closes what a Fill left open and nulls the bindings, so that the next person's rows can be
  // added and the tables opened afresh. A test that calls Fill more than once needs this between
  // the calls.
  void TearDownTables() {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAmountsBinding, &EmployeesBinding, &SalariesBinding,
                            &ContractsBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  }
  // Boxes: "O01" of Q5PDRR, "PDRN.O14" of the amounts row.
  void ExpectBoxes(const std::vector<std::pair<std::string, double>>& boxes) {
    for (const auto& [name, value] : boxes) {
      // rfind with position 0 matches at the very start only, so it is a prefix test; adding 5
      // skips "PDRN." and leaves the bare field name, as in "PDRN.O14" to "O14".
      const double v = name.rfind("PDRN.", 0) == 0 ? Pit11Amount(name.c_str() + 5) : Pit11Box(name.c_str());
      EXPECT_NEAR(v, value, 0.001) << name;
    }
  }
  // The person number 1 is a placeholder that the case loop overwrites, and the date lies inside
  // 2024. The given amounts are appended after these two fields.
  static Fields Contract(const Fields& amounts) {
    Fields c = {{"KOD", "1"}, {"DAR", "20240315"}};
    c.insert(c.end(), amounts.begin(), amounts.end());
    return c;
  }
  PayrollSums sums;
};

// The row is consistent in itself: contributions 585.60 + 90.00 + 147.00 = 822.60, and 6000.00 -
// 822.60 - 250.00 of costs = 4927.40. Over twelve rows that gives O07 = 9871.20 and O02 = 3000.00.
const Fields kSalaryA = {{"BRP", "6000.00"}, {"KEU", "585.60"}, {"KRU", "90.00"},   {"KCU", "147.00"},
                         {"KUZ", "250.00"},  {"POD", "450"},    {"ODZ", "450"},     {"DOP", "4927.40"},
                         {"KZU", "466.97"}};

// Runs the cases as successive persons in the same tables, so a case also shows that the rows of
// earlier persons are not counted in.
TEST_F(Pit11Sums, TheBoxesOfTheYearFromSalariesAndContracts) {
  // Worked figures: in the half-costs case 10000.00 - 1371.00 = 8629.00, half of which is 4314.50,
  // equal to KUZ, so revenue and costs move from O01 and O02 to O05 and O06. In the last case the
  // other-source 2500.00 exceeds the income 2338.70, so O01 keeps 3000.00 - 2500.00 = 500.00 and
  // the advance of 200 lands in N16, not N02.
  struct Case {
    const char* what;
    Fields person;
    std::vector<Fields> salaries, contracts;
    std::vector<std::pair<std::string, double>> boxes;
  } cases[] = {
      {"A: twelve rows of employment", kA, MonthlyRows(1, 2024, 12, kSalaryA), {},
       {{"O01", 72000.00}, {"O02", 3000.00}, {"O03", 69000.00}, {"N02", 5400}, {"O07", 9871.20},
        {"O67", 9871.20}, {"PDRN.O14", 5603.64}, {"K02", 1}}},
      {"costs of half the revenue less contributions", kA,
       MonthlyRows(1, 2024, 1,
                   {{"BRP", "10000.00"}, {"KEU", "976.00"}, {"KRU", "150.00"}, {"KCU", "245.00"},
                    {"KUZ", "4314.50"}, {"POD", "600"}, {"ODZ", "600"}, {"DOP", "5685.50"}}),
       {},
       {{"O05", 10000.00}, {"O06", 4314.50}, {"O01", 0.00}, {"O03", 5685.50}, {"N02", 600}, {"K02", 5}}},
      {"B: a contract of mandate", kB, {},
       {Contract({{"TYT", "5"}, {"TYP", "1"}, {"BRU", "3000.00"}, {"KEU", "292.80"}, {"KRU", "45.00"},
                  {"UZW", "532.44"}, {"NPO", "213"}, {"POD", "213"}, {"DOP", "2129.76"}, {"KZU", "239.60"}})},
       {{"O34", 3000.00}, {"O35", 532.44}, {"O36", 2467.56}, {"N07", 213}, {"O37", 337.80},
        {"PDRN.O14", 239.60}, {"O67", 337.80}, {"K02", 5}}},
      {"B: property rights with costs of 50 %", kB, {},
       {Contract({{"TYT", "6"}, {"TYP", "2"}, {"UZP", "50"}, {"BRU", "5000.00"}, {"UZW", "2500.00"},
                  {"NPO", "300"}})},
       {{"O51", 5000.00}, {"O52", 2500.00}, {"O49", 0.00}, {"O50", 2500.00}, {"N10", 300}}},
      {"a flat-rate contract adds nothing", kB, {},
       {Contract({{"TYT", "5"}, {"TYP", "3"}, {"BRU", "3000.00"}, {"NPO", "360"}})},
       {{"O34", 0}, {"O29", 0}, {"N07", 0}, {"N06", 0}}},
      // The December list paid in January is not summed, but its costs set
      // the costs code once the employment has revenue.
      {"a row paid in the next year", kA,
       [] {
         // Eleven rows without costs give O01 = 33000.00 and O02 = 0; counting the twelfth would
         // give 36000.00 and 300.00.
         std::vector<Fields> rows = MonthlyRows(1, 2024, 11, {{"BRP", "3000.00"}, {"DOP", "3000.00"}});
         // The month is 12 but the payment date falls in 2025, which is what keeps the row out of
         // the sums.
         rows.push_back({{"KOD", "1"}, {"MIE", "12"}, {"NRL", "1"}, {"DWY", "20250110"}, {"BRP", "3000.00"},
                         {"KUZ", "300.00"}, {"DOP", "2700.00"}});
         return rows;
       }(),
       {},
       {{"O01", 33000.00}, {"O02", 0}, {"K02", 3}}},
      // The other-source part reaching the row's income leaves a row
      // without tax: its advance goes with the other source.
      {"other sources above the income", kA,
       MonthlyRows(1, 2024, 1,
                   {{"BRP", "3000.00"}, {"KEU", "292.80"}, {"KRU", "45.00"}, {"KCU", "73.50"}, {"KUZ", "250.00"},
                    {"DOP", "2338.70"}, {"ODB", "2500.00"}, {"POD", "200"}, {"ODZ", "200"}}),
       {},
       {{"O01", 500.00}, {"O02", 250.00}, {"O07", 411.30}, {"N02", 0}, {"PDRN.O19", 2500.00}, {"N16", 200}}},
  };
  // Counts record numbers: one person is appended per case, so the third case is record 3 and its
  // rows must carry KOD 3.
  long person = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++person;
    AddPersons({c.person});
    // Copies, because the cases are read through a const reference and the person number has to be
    // rewritten.
    std::vector<Fields> salaries = c.salaries, contracts = c.contracts;
    for (Fields& r : salaries)
      for (auto& [name, value] : r)
        if (std::string(name) == "KOD") value = std::to_string(person);
    for (Fields& r : contracts)
      for (auto& [name, value] : r)
        if (std::string(name) == "KOD") value = std::to_string(person);
    if (!salaries.empty()) AddSalaries(2024, salaries);
    if (!contracts.empty()) AddContracts(2024, contracts);
    ASSERT_EQ(Fill(person), 0);
    ExpectBoxes(c.boxes);
    // Must come before the next case appends its person and rows.
    TearDownTables();
  }
}

// A young person's untaxed rows stay exempt up to the yearly limit; the
// taxed row that passes it goes to E.2 with its share of the contributions.
TEST_F(Pit11Sums, TheYoungPersonsRowThatPassesTheLimitIsSplit) {
  // Born on 1 January 2000, so 24 throughout 2024.
  AddPersons({{{"NAZ", "MŁODY"}, {"IM1", "JAN"}, {"DAU", "20000101"}, {"PLE", "M"}}});
  const Fields untaxed = {{"BRP", "8000.00"}, {"KEU", "780.80"}, {"KRU", "120.00"}, {"KCU", "196.00"},
                          {"KUZ", "250.00"},  {"POD", "0"},      {"ODZ", "0"},      {"DOP", "0"}};
  const Fields taxed = {{"BRP", "8000.00"}, {"KEU", "780.80"}, {"KRU", "120.00"}, {"KCU", "196.00"},
                        {"KUZ", "250.00"},  {"POD", "300"},    {"ODZ", "250"},    {"DOP", "2000.00"}};
  // Ten rows reach 80000.00, leaving 5528.00 below the limit of 85528.00.
  std::vector<Fields> rows = MonthlyRows(1, 2024, 10, untaxed);
  // The eleventh row brings the total to 88000.00, which is 2472.00 over the limit.
  for (const Fields& r : MonthlyRows(1, 2024, 1, taxed, 11)) rows.push_back(r);
  AddSalaries(2024, rows);
  ASSERT_EQ(Fill(1), 0);
  // O15 is the row's contributions in proportion: 1096.80 * 2472 / 8000 = 338.91. O69 keeps the
  // rest of the eleven rows, 12064.80 - 338.91 = 11725.89. N03 follows ODZ, 250, and not POD, 300.
  ExpectBoxes({{"O09", 2472.00}, {"O10", 250.00}, {"O11", 2222.00}, {"N03", 250}, {"O15", 338.91},
               {"O68", 338.91}, {"PDRN.O08", 85528.00}, {"PDRN.O07", 85528.00}, {"O69", 11725.89},
               {"O01", 0}, {"K02", 5}});
}

// Rows and contracts that the other branches leave: the sums themselves.
TEST_F(Pit11Sums, RetiredYoungAndInternationalTransport) {
  // The order fixes the record numbers 1, 2 and 3 that the rows below and the Fill calls refer to.
  AddPersons({{{"NAZ", "STARY"}, {"IM1", "JAN"}, {"DAU", "19550101"}, {"PLE", "M"}},
              {{"NAZ", "MŁODA"}, {"IM1", "EWA"}, {"DAU", "20010101"}, {"PLE", "K"}},
              {{"NAZ", "KIEROWCA"}, {"IM1", "PIOTR"}, {"DAU", "19800101"}, {"PLE", "M"}}});
  // Retired, no tax, costs within 1.00 of half the revenue less contributions.
  AddSalaries(2024, MonthlyRows(1, 2024, 1,
                                {{"BRP", "4000.00"}, {"KEU", "390.40"}, {"KRU", "60.00"}, {"KCU", "98.00"},
                                 {"KUZ", "1726.60"}, {"POD", "0"}, {"DOP", "1725.00"}}));
  AddContracts(2024,
               {// Young, taxed, costs and contributions reaching the income: all exempt.
                {{"KOD", "2"}, {"DAR", "20240310"}, {"TYT", "5"}, {"TYP", "1"}, {"BRU", "1000.00"},
                 {"UZW", "200.00"}, {"KEU", "97.60"}, {"KRU", "15.00"}, {"KCU", "24.50"}, {"DOP", "300.00"},
                 {"POD", "50"}, {"NPO", "50"}},
                // International transport: contributions of the gross less the
                // exempt part, up to the assessment base.
                {{"KOD", "3"}, {"DAR", "20240310"}, {"TYT", "9"}, {"TYP", "1"}, {"BRU", "4000.00"},
                 {"IPI", "1000.00"}, {"PER", "2500.00"}, {"KEU", "390.40"}, {"POD", "200"}, {"NPO", "200"},
                 {"UZW", "500.00"}}});
  ASSERT_EQ(Fill(1), 0);
  EXPECT_NEAR(sums.e3Revenue50, 4000.00, 0.001);
  EXPECT_NEAR(sums.e3Costs50, 1726.60, 0.001);
  // The whole revenue went to the half-costs sum, none to the ordinary ones.
  EXPECT_NEAR(sums.e1Revenue + sums.e3Revenue, 0, 0.001);
  ExpectBoxes({{"O21", 4000.00}, {"O22", 1726.60}, {"O19", 2273.40}});
  TearDownTables();
  ASSERT_EQ(Fill(2), 0);
  // The contract carries an advance of 50, yet its full 1000.00 is exempt: costs 200.00 and
  // contributions 137.10 together exceed the income of 300.00.
  EXPECT_NEAR(sums.youthExemptContracts, 1000.00, 0.001);
  EXPECT_NEAR(sums.youthExemptSocialContracts, 137.10, 0.001);
  EXPECT_NEAR(sums.e7Revenue + sums.e6Revenue + sums.e8Revenue, 0, 0.001);
  ExpectBoxes({{"PDRN.O09", 1000.00}, {"O69", 137.10}, {"O39", 0}});
  TearDownTables();
  ASSERT_EQ(Fill(3), 0);
  // The gross less the exempt part is 4000.00 - 1000.00 = 3000.00, capped by the base of 2500.00;
  // the three parts are 9.76 %, 1.5 % and 2.45 % of 2500.00.
  EXPECT_NEAR(sums.e6Social, 342.75, 0.001);  // 244.00 + 37.50 + 61.25
  EXPECT_NEAR(sums.e6Revenue, 3000.00, 0.001);
  ExpectBoxes({{"O34", 3000.00}, {"O37", 342.75}, {"N07", 200}});
}

// The age counts as reached from the day after the birthday, 65 years for "M" and 60 for "K". Born
// on 29 February 1964, a woman has it on 29 February 2024 already, although that year has the day
// itself.
TEST_F(Pit11Sums, TheRetirementBirthdayOf29FebruaryIsCountedOn28February) {
  struct Case {
    const char *sex, *born, *date;
    bool reached;
  } cases[] = {{"M", "19590228", "20240228", false}, {"M", "19590228", "20240229", true},
               {"K", "19640229", "20240228", false}, {"K", "19640229", "20240229", true},
               {"K", "19640301", "20240301", false}, {"K", "19640301", "20240302", true}};
  std::vector<Fields> persons;
  for (const Case& c : cases) persons.push_back({{"NAZ", "X"}, {"PLE", c.sex}, {"DAU", c.born}});
  AddPersons(persons);
  ASSERT_EQ(OpenEmployeesTable(0), 0);
  int32_t person = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sex) + " " + c.born + " " + c.date);
    // The check is given just a date, so the person's record must be current first; the
    // pre-increment starts at record 1 and follows the order in which the persons were added.
    ASSERT_EQ(d4go(EmployeesBinding.table, ++person), 0);
    EXPECT_EQ(RetirementAgeReached(c.date), c.reached);
  }
}

}  // namespace
