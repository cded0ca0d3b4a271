// The field rules of a salary component over a component buffer and a
// salary row: the dates of the salary month, the prorated allowances,
// overtime and hours, day counts, late certificates, counts of benefits
// and the insurance title code; and the working hours of a month.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "modules/records/payroll/components/component_fields.h"
#include "modules/records/payroll/working_calendar.h"
#include "tests/modules/records/payroll/components/components_fixture.h"

namespace QUIL_FILE_SCOPE {

using comptest::ComponentsTest;
using comptest::Fields;
using uitest::Key;

// Fills a blank component buffer, calls the function that runs when a form field is left, and
// compares its return value, the values it puts into the buffer and the messages it shows. The
// keys and snapshots that answer the message boxes are queued before RunScreen starts. WithRow
// then makes salary row 1 and its employee current and loads the year's calendar before the body
// touches the buffer. Buffer values are read inside that body, while message texts are searched
// for in the snapshots once the screen has ended. The last test leaves the form aside and asks the
// calendar for the hours of single months.
class ComponentFields : public ComponentsTest {};

struct Case {
  const char* name;
  int year, month;
  Fields person;                    // beside the name and birth date
  Fields component;
  // Takes no arguments, so ComponentDaysLeft, which needs a flag, goes in through a lambda.
  std::function<int()> leave;       // the field left
  int result;                       // 0 accepted, -1 refused
  // Fields of the component buffer with their values after the call, compared within 0.001. That
  // pins rounding to two decimals: an unrounded 107.142857 would fail against 107.14.
  std::vector<std::pair<const char*, double>> expect;
  const char* message;              // the message shown, or null
  int messages = 1;                 // the boxes answered
  // Runs inside WithRow after the calendar has been loaded, so a change to PayrollCalendarData is
  // still in force when the field is left.
  std::function<void()> setup = nullptr;
};

// A message does not by itself mean a refusal. P311 from 3 to 7 March spans five days: 5 entered
// shows a warning and returns 0, 6 entered returns -1. A January salary also takes a start date in
// December of the year before, but not in November.
TEST_F(ComponentFields, TheRulesOfTheFields) {
  // CZG decides the pricing: N starts from BRG and the month's hours, T from the hourly STG, as in
  // 150 h x 20 = 3000 for D11.
  const Fields monthly{{"BRG", "6000"}, {"CZG", "N"}};
  const Fields hourly{{"STG", "20"}, {"CZG", "T"}};
  // D507 is paid by thirtieths of RE2, but a span covering the whole month gives it in full: 300 /
  // 30 x 15 = 150 for 1-15 March, 300 for all 28 days of February 2025, and 300 / 30 x 28 = 280
  // for the same dates in the leap year 2024. D121 on a monthly pay goes through the month's
  // hours: 6000 / 168 x 1.5 x 2 = 107.14. With those hours set to 0 the amount is 0 and a message
  // names the year.
  Case cases[] = {
      {"D507 1-15 March", 2025, 3, monthly,
       {{"KGS", "D507"}, {"RE2", "300"}, {"DOD", "20250301"}, {"DDO", "20250315"}}, ComponentEndDateLeft, 0,
       {{"KWO", 150}}, nullptr, 0},
      {"D507 1-31 March", 2025, 3, monthly,
       {{"KGS", "D507"}, {"RE2", "300"}, {"DOD", "20250301"}, {"DDO", "20250331"}}, ComponentEndDateLeft, 0,
       {{"KWO", 300}}, nullptr, 0},
      {"D507 1-28 February 2025", 2025, 2, monthly,
       {{"KGS", "D507"}, {"RE2", "300"}, {"DOD", "20250201"}, {"DDO", "20250228"}}, ComponentEndDateLeft, 0,
       {{"KWO", 300}}, nullptr, 0},
      {"D507 1-28 February 2024", 2024, 2, monthly,
       {{"KGS", "D507"}, {"RE2", "300"}, {"DOD", "20240201"}, {"DDO", "20240228"}}, ComponentEndDateLeft, 0,
       {{"KWO", 280}}, nullptr, 0},
      {"D507 1-29 February 2024 from the start", 2024, 2, monthly,
       {{"KGS", "D507"}, {"RE2", "300"}, {"DOD", "20240201"}, {"DDO", "20240229"}}, ComponentStartDateLeft, 0,
       {{"KWO", 300}}, nullptr, 0},
      {"D123 3 hours by the hour", 2025, 3, hourly, {{"KGS", "D123"}, {"ILG", "3"}}, ComponentHoursLeft, 0,
       {{"KWO", 100}}, nullptr, 0},
      {"D121 2 hours of a monthly pay", 2025, 3, monthly, {{"KGS", "D121"}, {"ILG", "2"}}, ComponentHoursLeft, 0,
       {{"KWO", 107.14}}, nullptr, 0},
      {"D121 without the month's norm", 2025, 3, monthly, {{"KGS", "D121"}, {"ILG", "2"}}, ComponentHoursLeft, 0,
       {{"KWO", 0}}, "Wypełnij ilość godzin w m-cu w parametrach płacowych dla roku 2025 !", 1,
       [] { PayrollCalendarData.hoursOfMonth[3] = 0; }},
      {"D11 hours by the hour", 2025, 3, hourly, {{"KGS", "D11"}, {"ILG", "150"}}, ComponentHoursLeft, 0,
       {{"KWO", 3000}}, nullptr, 0},
      {"January accepts December", 2025, 1, monthly, {{"KGS", "D121"}, {"DOD", "20241215"}},
       ComponentStartDateLeft, 0, {}, nullptr, 0},
      {"January refuses November", 2025, 1, monthly, {{"KGS", "D121"}, {"DOD", "20241115"}},
       ComponentStartDateLeft, -1, {}, "Miesiąc poza zakresem !"},
      {"a P code of 5 days, 5 entered", 2025, 3, monthly,
       {{"KGS", "P311"}, {"DOD", "20250303"}, {"DDO", "20250307"}, {"ILD", "5"}}, [] { return ComponentDaysLeft(false); },
       0, {{"ILD", 5}}, "Prawdopodobnie zła liczba dni roboczych!"},
      {"a P code of 5 days, 6 entered", 2025, 3, monthly,
       {{"KGS", "P311"}, {"DOD", "20250303"}, {"DDO", "20250307"}, {"ILD", "6"}}, [] { return ComponentDaysLeft(false); },
       -1, {}, "Liczba dni większa od zakresu dat !"},
      {"S313 certificate 10 days late", 2025, 3, monthly,
       {{"KGS", "S313"}, {"DOD", "20250303"}, {"DDO", "20250317"}, {"DDZ", "20250313"}}, ComponentDeliveryDateLeft,
       0, {{"IDO", 7}}, nullptr, 0},
      {"S313 certificate in time", 2025, 3, monthly,
       {{"KGS", "S313"}, {"DOD", "20250303"}, {"DDO", "20250317"}, {"DDZ", "20250310"}}, ComponentDeliveryDateLeft,
       0, {{"IDO", 0}}, nullptr, 0},
      {"S211 twelve benefits", 2025, 3, monthly, {{"KGS", "S211"}, {"ILS", "12"}}, ComponentCountLeft, -1, {},
       "Liczba zasiłków musi mieścić się w zakresie od 1 do 11."},
      {"S311 of title 011000", 2025, 3, monthly, {{"KGS", "S311"}, {"KTU", "011000"}}, ComponentTitleLeft, -1, {},
       "Dla podanego składnika kod musi zaczynać się od '12' !"},
      {"S311 of title 124000", 2025, 3, monthly, {{"KGS", "S311"}, {"KTU", "124000"}}, ComponentTitleLeft, 0, {},
       nullptr, 0},
      {"S313 days left with Up", 2025, 3, monthly,
       {{"KGS", "S313"}, {"DOD", "20250303"}, {"DDO", "20250307"}, {"ILD", "5"}, {"KWO", "12.34"}},
       [] { return ComponentDaysLeft(true); }, 0, {{"KWO", 12.34}}, nullptr, 0},
      {"S313 end in another month", 2025, 3, monthly,
       {{"KGS", "S313"}, {"DOD", "20250303"}, {"DDO", "20250402"}}, ComponentEndDateLeft, -1, {},
       "Data \"DO\" musi zawierać się w miesiącu daty \"OD\"."},
      {"S313 end gives the days", 2025, 3, monthly,
       {{"KGS", "S313"}, {"DOD", "20250303"}, {"DDO", "20250312"}}, ComponentEndDateLeft, 0, {{"ILD", 10}}, nullptr,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // WithRow opens record 1, so records left by the previous case would be tested instead of the
    // ones appended below.
    ClearAll();
    char date[9];
    // Eight digits and the terminating null fill the nine bytes exactly.
    std::snprintf(date, sizeof date, "%04d%02d15", c.year, c.month);
    SetYear(c.year, date);
    Fields person{{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19850412"}, {"DAP", "20200101"}};
    person.insert(person.end(), c.person.begin(), c.person.end());
    AddPersons({person});
    // WithRow uses KOD as the employee's record number, so it must be 1, the only person added.
    AddSalaries(c.year, {{{"KOD", "1"}, {"MIE", std::to_string(c.month)}, {"NRL", "1"}, {"REC", "1"},
                          {"WY1", "1"}, {"WY2", "1"}, {"KTU", "011000"}}});
    // Without this a message shown in an earlier case could satisfy the search of this one.
    uitest::Snapshots().clear();
    // The snapshot is queued ahead of Enter so that it catches the box while it is still open.
    for (int i = 0; i < c.messages; ++i) {
      uitest::Snap();
      Key(kKeyEnter);
    }
    // Neither 0 nor -1, so a body that never ran fails the comparison.
    int result = 99;
    RunScreen([&] {
      WithRow([&](PayrollListState*) {
        if (c.setup) c.setup();
        for (const auto& [name, value] : c.component) SetC(name, value);
        SetComponentFormMode(0);
        result = c.leave();
        for (const auto& [name, value] : c.expect) EXPECT_NEAR(f4double(C(name)), value, 0.001) << name;
      });
    });
    EXPECT_EQ(result, c.result);
    if (c.message) EXPECT_GT(InShots(c.message), 0) << AllShots();
  }
}

// The overtime over the year's limit is told and the entry goes on.
TEST_F(ComponentFields, OvertimeOverTheYearsLimitWarns) {
  SetYear(2025, "20250315");
  AddPersons({{{"NAZ", "NOWAK"}, {"DAU", "19850412"}, {"BRG", "6000"}, {"CZG", "N"}}});
  AddSalaries(2025, {{{"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"REC", "1"}, {"WY1", "1"}, {"WY2", "1"}}});
  // The 148 hours stored for February and the 3 entered for March make 151 in the year, which is
  // over the limit.
  AddComponents(2025, {{{"KOD", "1"}, {"MIE", "2"}, {"NRL", "1"}, {"REK", "9"}, {"KGS", "D121"}, {"KZU", "12"},
                        {"ILG", "148"}}});
  uitest::Snap();
  Key(kKeyEnter);
  int result = 99;
  RunScreen([&] {
    WithRow([&](PayrollListState*) {
      // WithRow hands over a blanked buffer, so the employee, month and list number have to be set
      // here along with the code and the hours.
      for (const auto& [name, value] :
           Fields{{"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", "D121"}, {"KZU", "12"}, {"ILG", "3"}})
        SetC(name, value);
      result = ComponentHoursLeft();
      // 6000 / 168 x 1.5 x 3 = 160.714, stored as 160.71; the warning does not stop the pricing.
      EXPECT_NEAR(f4double(C("KWO")), 160.71, 0.001);
    });
  });
  EXPECT_EQ(result, 0);
  EXPECT_GT(InShots("Przekroczona ilość godzin nadliczbowych w roku !"), 0) << AllShots();
}

// An amount against the count of benefits or of days.
TEST_F(ComponentFields, TheAmountAgainstItsCount) {
  // S211 needs count and amount together, so either one without the other is refused. S313 with
  // days needs an amount, but no days and no amount pass. D11 passes with all of them zero.
  struct AmountCase {
    const char* code;
    const char* count;
    const char* days;
    double amount;
    int result;
  } cases[] = {{"S211", "3", "0", 0, -1}, {"S211", "3", "0", 120, 0}, {"S211", "0", "0", 10, -1},
               {"S313", "0", "5", 0, -1}, {"S313", "0", "0", 0, 0},   {"D11 ", "0", "0", 0, 0}};
  SetYear(2025, "20250315");
  AddPersons({{{"NAZ", "NOWAK"}, {"DAU", "19850412"}}});
  AddSalaries(2025, {{{"KOD", "1"}, {"MIE", "3"}, {"WY1", "1"}, {"WY2", "1"}}});
  // All cases share one screen run, so one Enter for each refused case is queued in advance.
  for (const AmountCase& c : cases)
    if (c.result != 0) Key(kKeyEnter);
  RunScreen([&] {
    WithRow([&](PayrollListState*) {
      for (const AmountCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.count + " " + c.days);
        SetC("KGS", c.code);
        SetC("ILS", c.count);
        SetC("ILD", c.days);
        EXPECT_EQ(CheckComponentAmount(c.amount), c.result);
      }
    });
  });
}

// The hours of a month of the working year, and of an earlier year from
// the calendar of the year before the working year.
TEST_F(ComponentFields, TheWorkingHoursOfAMonth) {
  SetYear(2025, "20250315");
  int hours = -1;
  EXPECT_EQ(PayrollYearParams(2025), 0);
  EXPECT_TRUE(MonthWorkingHours(3, 2025, &hours));
  // March 2025 has 21 weekdays: 21 x 8 = 168.
  EXPECT_EQ(hours, 168);
  EXPECT_TRUE(MonthWorkingHours(12, 2024, &hours));
  // December 2024 has 22 weekdays, less 25 and 26 December: 20 x 8 = 160.
  EXPECT_EQ(hours, 160);
  EXPECT_EQ(PayrollCalendarData.year, 2025);  // the working year's again
  Key(kKeyEnter);
  // A year after the working year is refused, and the 160 left from the call before is overwritten
  // with 0.
  RunScreen([&] { EXPECT_FALSE(MonthWorkingHours(3, 2026, &hours)); });
  EXPECT_EQ(hours, 0);
}

}  // namespace
