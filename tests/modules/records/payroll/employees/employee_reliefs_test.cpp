// The age and relief tests of a person and the form's value checks, over
// cards held in the employees table's record buffer.
#include <gtest/gtest.h>

#include <string>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/dbf/dbf_table.h"
#include "modules/records/payroll/employees/employee_form.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "tests/modules/records/payroll/employees/employees_fixture.h"

namespace QUIL_FILE_SCOPE {

class Reliefs : public emptest::EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    ASSERT_EQ(OpenEmployeesTable(0), 0);
    d4blank(EmployeesBinding.table);
  }
  static void Card(const char* born, char sex, const char* more = nullptr, char value = 0) {
    d4blank(EmployeesBinding.table);
    f4assign(BoundField(&EmployeesBinding, "DAU"), born);
    f4assign_char(BoundField(&EmployeesBinding, "PLE"), sex);
    if (more) f4assign_char(BoundField(&EmployeesBinding, more), value);
  }
};

TEST_F(Reliefs, TheYouthReliefEndsOnThe26thBirthdayAndStartsInAugust2019) {
  struct Case {
    const char* born;
    const char* date;
    int applies;
  } cases[] = {
      {"20000229", "20260228", 1},  // 2026 has no 29 February: the birthday is the 28th
      {"20000229", "20260301", 0},
      {"20020229", "20280229", 1},  // 2028 has one: the relief lasts until the 29th
      {"20020229", "20280301", 0},
      {"20000101", "20190731", 0},  // before the relief existed
      {"20000101", "20190801", 1},
      {"19950615", "20210615", 1},
      {"19950615", "20210616", 0},
      {"        ", "20220101", 0},  // no birth date
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.born) + " on " + c.date);
    Card(c.born, 'K');
    EXPECT_EQ(YouthReliefAppliesOnDate(c.date), c.applies);
  }
}

TEST_F(Reliefs, TheRetirementAgeIsReachedTheDayAfterTheBirthday) {
  struct Case {
    const char* born;
    char sex;
    const char* date;
    int reached;
  } cases[] = {
      {"19570310", 'M', "20220310", 0}, {"19570310", 'M', "20220311", 1}, {"19620310", 'K', "20220311", 1},
      {"19620310", 'M', "20220311", 0},  // a man of 60 is not yet there
      {"19630229", 'M', "20280229", 0},  // 65 on 29 February 2028
      {"19630229", 'M', "20280301", 1}, {"19640229", 'K', "20240229", 0}, {"19640229", 'K', "20240301", 1},
      {"19650229", 'K', "20250301", 1},  // 2025: the birthday falls on the 28th
      {"19650229", 'K', "20250228", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.born) + " " + c.sex + " on " + c.date);
    Card(c.born, c.sex);
    EXPECT_EQ(RetirementAgeReachedOn(c.date), c.reached);
  }
}

TEST_F(Reliefs, TheZeroPitReliefsByYearAndCode) {
  struct Case {
    int year;
    const char* born;
    char sex;
    const char* field;
    char value;
    const char* date;
    int relief;
  } cases[] = {
      {2022, "19900101", 'K', "PI0", '2', "20220310", 1},  // families 4+ by the code
      {2022, "19900101", 'K', "PI0", '1', "20220310", 1},
      {2022, "19900101", 'K', "PI0", '3', "20220310", 0},  // a senior code for a young person
      {2022, "19600101", 'K', "PI0", '3', "20220310", 1},
      {2022, "19900101", 'K', "PI0", 'N', "20220310", 0},
      {2023, "19900101", 'K', "PI0", '2', "20230310", 0},  // from 2023 the code no longer counts
      {2023, "19900101", 'K', "URO", 'T', "20230310", 1},
      {2023, "19600101", 'K', "USE", 'T', "20230310", 1},
      {2023, "19700101", 'K', "USE", 'T', "20230310", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " " + c.field + "=" + c.value);
    env->workingYear = c.year;
    Card(c.born, c.sex, c.field, c.value);
    EXPECT_EQ(HasZeroPitRelief(c.date), c.relief);
  }
  // The relief for returning residents counts in the years of its range.
  env->workingYear = 2023;
  Card("19900101", 'M', "UPO", 'T');
  f4assign_long(BoundField(&EmployeesBinding, "ODR"), 2022);
  f4assign_long(BoundField(&EmployeesBinding, "DOR"), 2025);
  EXPECT_EQ(HasZeroPitRelief("20230310"), 1);
  EXPECT_EQ(HasZeroPitRelief("20260310"), 0);
}

TEST_F(Reliefs, TheSexFromTheFirstNameAndTheFormsChecks) {
  EXPECT_EQ(SexFromFirstName("ANNA             "), 'K');
  EXPECT_EQ(SexFromFirstName("KUBA"), 'K');
  EXPECT_EQ(SexFromFirstName("Ola"), 'K');
  EXPECT_EQ(SexFromFirstName("JAN"), 'M');
  EXPECT_EQ(SexFromFirstName("                 "), 'K');

  struct Rate {
    double rate;
    bool employeeRefused, employerRefused;
  } rates[] = {{0, false, false},    {0.4, true, false},  {0.5, false, false}, {2.5, false, false},
               {2.51, false, true}, {4, false, true},    {4.01, true, true}};
  for (const Rate& r : rates) {
    SCOPED_TRACE(r.rate);
    EXPECT_EQ(EmployeePpkRateRefusal(r.rate) != nullptr, r.employeeRefused);
    EXPECT_EQ(EmployerPpkRateRefusal(r.rate) != nullptr, r.employerRefused);
  }

  // The senior's PIT-0 code by the working year 2022.
  Card("19640501", 'M');
  EXPECT_EQ(ZeroPitReliefValid('3'), 0);
  EXPECT_EQ(ZeroPitReliefValid('2'), 1);
  Card("19620501", 'K');
  EXPECT_EQ(ZeroPitReliefValid('3'), 1);

  EXPECT_EQ(ReliefToDateValid("20220501", "20220430"), 0);
  EXPECT_EQ(ReliefToDateValid("20220501", "20220501"), 1);
  EXPECT_EQ(ReliefToDateValid("20220501", "        "), 1);
}

}  // namespace
