// The interest engine: days late after the due date moved past weekends
// and days off, each late day at the rate in force on it, and the failures
// a caller must not take for a computed result.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/tables/official_lists.h"
#include "tests/modules/vat/interest/interest_fixture.h"
#include "tests/support/program_lists.h"

namespace QUIL_FILE_SCOPE {

using namespace interesttest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class InterestEngineTest : public InterestScreen {
 protected:
  struct Result {
    int rc = 99;
    double arrears = -1, statutory = -1;
    int days = -1;
  };
  static Result Compute(const char* due, const char* paid, double amount) {
    Result r;
    r.rc = ComputeLateInterest(due, paid, amount, &r.arrears, &r.statutory, &r.days);
    return r;
  }
};

// Yearly factor of a rate over 365 days.
double Yearly(double amount, double rate, int days) { return amount * 0.01 * rate * days / 365; }

TEST_F(InterestEngineTest, LateDaysAtTheRatesInForce) {
  PublishedRates();
  WriteDaysOff({"20250516"});
  OpenTables();
  struct Case {
    const char* name;
    const char* due;
    const char* paid;
    int days;
    int oldRateDays;  // days at 11.25 % / 14.5 %, the rest at 10.75 % / 13.5 %
  };
  const Case cases[] = {
      // 2025-04-30 is a Wednesday: the days off after it do not move it.
      {"across the rate change", "20250430", "20250520", 20, 7},
      // Saturday 2025-05-10 moves to Monday 2025-05-12: nothing late.
      {"due on Saturday, paid on Monday", "20250510", "20250512", 0, 0},
      // Friday 2025-05-16 is a day off: Monday 2025-05-19, one day late.
      {"due on a Friday off", "20250516", "20250520", 1, 0},
      // Paid on the day the new rate starts: that day at the new rate.
      {"rate change on the payment day", "20250430", "20250508", 8, 7},
      // The new rate starts on the due date: every late day at it.
      {"rate change on the due date", "20250508", "20250518", 10, 0},
      {"paid before the due date", "20250430", "20250420", 0, 0},
      // 2025-05-01 (a day off), then 2025-05-02 a Friday: moved one day.
      {"due on a day off", "20250501", "20250505", 3, 3},
  };
  for (const Case& c : cases) {
    Result r = Compute(c.due, c.paid, 10000);
    ASSERT_EQ(r.rc, 0) << c.name;
    EXPECT_EQ(r.days, c.days) << c.name;
    const int newDays = c.days - c.oldRateDays;
    EXPECT_NEAR(r.statutory, Yearly(10000, 11.25, c.oldRateDays) + Yearly(10000, 10.75, newDays), 1e-9) << c.name;
    EXPECT_NEAR(r.arrears, Yearly(10000, 14.5, c.oldRateDays) + Yearly(10000, 13.5, newDays), 1e-9) << c.name;
  }
  // The published example: 59.86 of statutory and 75.89 of tax-arrears
  // interest, unrounded by the engine.
  Result r = Compute("20250430", "20250520", 10000);
  EXPECT_EQ(std::round(r.statutory * 100) / 100, 59.86);
  EXPECT_EQ(std::round(r.arrears * 100) / 100, 75.89);
  EXPECT_NE(r.arrears, std::round(r.arrears * 100) / 100);
}

// TYP 'R' divides by 365 also in a leap year; any other TYP is a daily rate.
TEST_F(InterestEngineTest, YearlyAndDailyRates) {
  WriteRates(OpenStatutoryInterestRatesTable, &StatutoryInterestRatesBinding, {{"20200101", 8, 'R'}});
  WriteRates(OpenTaxArrearsInterestRatesTable, &TaxArrearsInterestRatesBinding, {{"20200101", 0.05, 'D'}});
  WriteDaysOff({"20200101"});
  OpenTables();
  // 2024-02-26 is a Monday; ten days to 2024-03-07 over 29 February.
  Result r = Compute("20240226", "20240307", 1000);
  ASSERT_EQ(r.rc, 0);
  EXPECT_EQ(r.days, 10);
  EXPECT_NEAR(r.statutory, 1000 * 0.01 * 8 * 10 / 365.0, 1e-9);
  EXPECT_NEAR(r.arrears, 1000 * 0.01 * 0.05 * 10, 1e-9);
}

// An empty days-off or rate table, and a late day before a table's first
// rate, are failures with their alarm: the outputs stay 0, nothing is
// charged at a rate nobody entered.
TEST_F(InterestEngineTest, MissingTablesAndRatesFail) {
  struct Case {
    const char* name;
    bool daysOff, statutory, arrears;
    const char* due;
    int rc;
    const char* alarm;
  };
  const Case cases[] = {
      {"no days off", false, true, true, "20250430", kInterestNoTable, "Brak tabeli dni wolnych !"},
      {"no statutory rates", true, false, true, "20250430", kInterestNoTable, "Brak tabeli odsetek ustawowych !"},
      {"no tax-arrears rates", true, true, false, "20250430", kInterestNoTable,
       "Brak tabeli odsetek zaległości podatkowych !"},
      // The tables start on 2023-10-05: a debt due on 2023-09-29 (a Friday).
      {"due before the first rate", true, true, true, "20230929", kInterestNoRate,
       "Brak stawki odsetek zaległości podatkowych na dzień 30-09-2023 !"},
  };
  for (const Case& c : cases) {
    // Without days off: a program without the holidays leaves the table empty.
    std::optional<quiltest::ProgramWithoutLists> noHolidays;
    if (!c.daysOff) noHolidays.emplace(std::initializer_list<int>{kDaysOffListResource});
    RemoveTables();
    if (c.statutory)
      WriteRates(OpenStatutoryInterestRatesTable, &StatutoryInterestRatesBinding, {{"20231005", 11.25, 'R'}});
    if (c.arrears)
      WriteRates(OpenTaxArrearsInterestRatesTable, &TaxArrearsInterestRatesBinding, {{"20231005", 14.5, 'R'}});
    if (c.daysOff) WriteDaysOff({"20250501"});
    OpenTables();
    Snapshots().clear();
    Snap();
    Key(kKeyEnter);
    Result r = Compute(c.due, "20250520", 10000);
    platform::HeadlessClearScript();
    EXPECT_EQ(r.rc, c.rc) << c.name;
    EXPECT_EQ(r.statutory, 0) << c.name;
    EXPECT_EQ(r.arrears, 0) << c.name;
    EXPECT_EQ(r.days, 0) << c.name;
    EXPECT_TRUE(Said(c.alarm)) << c.name << Screens();
  }
}

}  // namespace
