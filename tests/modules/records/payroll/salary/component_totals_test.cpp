// The totals of a salary row's components over the components table of
// the year, the pay reduction of an absence and the sick hours and days
// already booked, judged through the lists' work record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_nav.h"
#include "env/dbf/dbf_table.h"
#include "env/dbf/mdx/mdx.h"
#include "env/text/qstr.h"
#include "modules/records/payroll/salary/component_totals.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using uitest::Key;
using uitest::Snap;

class ComponentTotalsTest : public liststest::ListsTest {
 protected:
  // The row belongs to salary row 7 through REK, the number SumSalaryComponents is later asked
  // for. Person, month and list are fixed, so the cases differ only in code, amount and the three
  // T/N marks.
  static Fields Component(const char* code, const char* amount, const char* taxed, const char* insured,
                          const char* paid) {
    return {{"REK", "7"}, {"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"KGS", code}, {"KWO", amount},
            {"POD", taxed}, {"ZUS", insured}, {"PLC", paid}};
  }
};

// The pointer to a member lets a case name just the totals it is about; those it leaves out are
// not checked.
struct Total {
  const char* name;
  double ComponentTotals::*field;
  double value;
};

// Each kind of component in its totals; a wrong code is refused and the
// others still count; a row without components has nothing.
TEST_F(ComponentTotalsTest, TheTotalsOfTheComponentsOfARow) {
  // In the D510 case 30 per cent of 1000.01 is 300.003, rounded to 300, and 70 per cent is
  // 700.007, rounded to 700.01, so the two parts still add up to the whole amount.
  struct Case {
    const char* name;
    std::vector<Fields> rows;
    // A flag and not a count: the case with both D520 and D521 expects 1 too.
    int32_t found;
    std::vector<Total> totals;
    bool refused;
  } cases[] = {
      {"D510 split 70/30",
       {Component("D510", "1000.01", "T", "T", "T")},
       1,
       {{"DPI", &ComponentTotals::dpi, 700.01}, {"DZP", &ComponentTotals::dzp, 700.01},
        {"DNI", &ComponentTotals::dni, 300}, {"DZN", &ComponentTotals::dzn, 300},
        {"MOB", &ComponentTotals::mob, 1000.01}},
       false},
      {"D512 not paid out",
       {Component("D512", "600", "T", "T", "N")},
       1,
       {{"ZAK", &ComponentTotals::zak, 600}, {"ZAW", &ComponentTotals::zaw, 0}, {"DPI", &ComponentTotals::dpi, 0}},
       false},
      {"D512 paid out",
       {Component("D512", "600", "T", "T", "T")},
       1,
       {{"ZAK", &ComponentTotals::zak, 600}, {"ZAW", &ComponentTotals::zaw, 600}},
       false},
      {"taxed addition not paid out",
       {Component("D100", "250", "T", "N", "N")},
       1,
       {{"DPI", &ComponentTotals::dpi, 250}, {"PFP", &ComponentTotals::pfp, 250}, {"DZP", &ComponentTotals::dzp, 0}},
       false},
      {"D507 paid out",
       {Component("D507", "80", "T", "T", "T")},
       1,
       {{"PFP", &ComponentTotals::pfp, 80}, {"DPI", &ComponentTotals::dpi, 80}, {"DZP", &ComponentTotals::dzp, 80}},
       false},
      {"D520 and D521 by their code",
       {Component("D520", "120", "T", "T", "T"), Component("D521", "45", "T", "T", "T")},
       1,
       {{"ZER", &ComponentTotals::zer, 120}, {"PZW", &ComponentTotals::pzw, 45}, {"DPI", &ComponentTotals::dpi, 0}},
       false},
      {"sick pay and a deduction",
       {Component("S331", "900", "T", "N", "T"), Component("P311", "400", "T", "T", "T")},
       1,
       {{"SPI", &ComponentTotals::spi, 900}, {"WZC", &ComponentTotals::wzc, 900}, {"SZP", &ComponentTotals::szp, 0},
        {"PPI", &ComponentTotals::ppi, 400}, {"PZP", &ComponentTotals::pzp, 400}},
       false},
      {"a wrong code",
       {Component("X100", "500", "T", "T", "T"), Component("D100", "1000", "T", "T", "T")},
       1,
       {{"DPI", &ComponentTotals::dpi, 1000}, {"DZP", &ComponentTotals::dzp, 1000}},
       true},
      {"no components", {}, 0, {{"DPI", &ComponentTotals::dpi, 0}, {"MOB", &ComponentTotals::mob, 0}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case books its components under the same salary row, so those of the case before would
    // be added to the totals if they stayed.
    ClearDataFolder();
    SetYear(2025, "20250315");
    if (!c.rows.empty()) AddComponents(2025, c.rows);
    // Only a refused code brings up a message that waits for a key; in the other cases the Enter
    // would be left over in the queue.
    if (c.refused) {
      Snap();
      Key(kKeyEnter);
    }
    // Neither of the expected answers, so a call that leaves it unwritten is noticed.
    int32_t found = -1;
    PayrollListState st{};
    RunScreen([&] {
      st = WithLists([&](PayrollListState* s) {
        // The summing has to clear the old totals first: with no components the expected DPI is 0,
        // not 99.
        s->totals.dpi = 99;  // a total of an earlier row
        EXPECT_EQ(SumSalaryComponents(7, &found), 0);
      });
    });
    EXPECT_EQ(found, c.found);
    for (const Total& t : c.totals) EXPECT_NEAR(st.totals.*t.field, t.value, 0.001) << t.name;
    EXPECT_EQ(InShots("Błąd składników !") > 0, c.refused);
    // Shots of a refused case would otherwise be counted again by the next one, which expects no
    // message.
    uitest::Snapshots().clear();
  }
}

// The reduction of an absence by its hours or days and the employee's pay.
TEST_F(ComponentTotalsTest, ThePayReductionOfAnAbsence) {
  // By days, a month counts as 30: 28 days of a leap February take 4000 / 30 * 28 = 3733.33, while
  // a whole February takes the full 4000. By hours, half time (1/2) halves the month's 160 to 80,
  // so 16 hours take 4000 * 16 / 80 = 800. D100 is no absence and gives 0 whatever its hours and
  // days.
  struct Case {
    int year, month;
    const char* code;
    double hours, days, monthHours;
    const char* wy1;
    const char* wy2;
    double result;
  } cases[] = {
      {2025, 3, "P311", 0, 30, 168, "1", "1", 4000},    {2025, 2, "P311", 0, 28, 160, "1", "1", 4000},
      {2024, 2, "P311", 0, 29, 168, "1", "1", 4000},    {2024, 2, "P311", 0, 28, 168, "1", "1", 3733.33},
      {2025, 3, "P111", 16, 0, 160, "1", "2", 800},     {2025, 3, "D100", 16, 3, 160, "1", "1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.year) + "/" + std::to_string(c.month));
    ClearDataFolder();
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d15", c.year, c.month);
    SetYear(c.year, date);
    AddPersons({{{"NAZ", "NOWAK"}, {"DAU", "19800101"}, {"BRG", "4000"}, {"CPM", "N"}, {"CZG", "N"}}});
    AddSalaries(c.year, {{{"KOD", "1"}, {"MIE", std::to_string(c.month)}, {"WY1", c.wy1}, {"WY2", c.wy2}}});
    double result = -1;
    WithLists([&](PayrollListState*) {
      // The employee and the salary row are not passed to the call, so both tables must stand on
      // the right records before it.
      d4go(EmployeesBinding.table, 1);
      d4go(SalariesBinding.table, 1);
      AbsenceReductionAmount(c.month, c.code, c.hours, c.days, &result, c.monthHours);
    });
    // Rounded here because the expected values are given to two places.
    EXPECT_NEAR(ROUND(result, 2), c.result, 0.001);
  }
}

// A zero working time is told and nothing is written.
TEST_F(ComponentTotalsTest, AZeroWorkingTimeWritesNothing) {
  SetYear(2025, "20250315");
  AddPersons({{{"NAZ", "NOWAK"}, {"DAU", "19800101"}, {"BRG", "4000"}, {"CPM", "N"}}});
  // WY2 is the lower part of the working time fraction, so 0 would mean a division by zero.
  AddSalaries(2025, {{{"KOD", "1"}, {"MIE", "3"}, {"WY1", "1"}, {"WY2", "0"}}});
  double result = -1;
  Snap();
  Key(kKeyEnter);
  RunScreen([&] {
    WithLists([&](PayrollListState*) {
      d4go(EmployeesBinding.table, 1);
      d4go(SalariesBinding.table, 1);
      AbsenceReductionAmount(3, "P311", 0, 10, &result, 168);
    });
  });
  // The value set before the call is still there, so the caller can tell a refusal from a
  // reduction of 0.
  EXPECT_DOUBLE_EQ(result, -1);
  EXPECT_GT(InShots("Błąd wymiaru czasu pracy ( = 0 ? ) !"), 0);
}

// The overtime hours of ZUS code 12 and the sick days of January to the
// current component's month; the current stored component is left out and
// stays current with its tag and its unsaved values.
TEST_F(ComponentTotalsTest, TheSickDaysAndHoursBookedBefore) {
  SetYear(2025, "20250315");
  auto row = [](const char* month, const char* code, const char* zus, const char* hours, const char* from,
                const char* to) {
    return Fields{{"KOD", "1"}, {"MIE", month}, {"NRL", "1"}, {"KGS", code}, {"KZU", zus}, {"ILG", hours},
                  {"DOD", from}, {"DDO", to}};
  };
  // Hours: 8 of January and 16 of February make 24; the 40 are the current component's, the 30 are
  // April's and the 50 are another person's. Days: 3 to 7 February with both ends make 5, and the
  // March sickness without an end date adds none.
  AddComponents(2025, {row("1", "D100", "12", "8", "", ""), row("2", "D100", "12", "16", "", ""),
                       row("2", "S331", "", "0", "20250203", "20250207"), row("3", "S333", "", "0", "20250303", ""),
                       row("3", "D100", "12", "40", "", ""), row("4", "D100", "12", "30", "", ""),
                       {{"KOD", "2"}, {"MIE", "2"}, {"KGS", "D100"}, {"KZU", "12"}, {"ILG", "50"}}});
  int32_t hours = -1, days = -1;
  WithLists([&](PayrollListState*) {
    DbfTable* t = SalaryComponentsBinding.table;
    // A tag is selected on purpose, so that the check after the call can see whether the counting
    // put it back.
    d4tag_select(t, SalaryComponentsBinding.tags[0]);
    // Record 5 is the March component of 40 hours, the fifth of the rows added above.
    ASSERT_EQ(d4go(t, 5), 0);
    // The value lives only in the record buffer; moving to other rows without keeping it would
    // lose it or write it to the file.
    f4assign_double(BoundField(&SalaryComponentsBinding, "KWO"), 123.45);  // typed, not yet stored
    DbfTag* tag = d4tag_selected(t);
    EXPECT_EQ(CountPriorSickDaysAndHours(&hours, &days), 0);
    EXPECT_EQ(d4recno(t), 5);
    EXPECT_EQ(d4tag_selected(t), tag);
    EXPECT_DOUBLE_EQ(f4double(BoundField(&SalaryComponentsBinding, "KWO")), 123.45);
  });
  EXPECT_EQ(hours, 24);
  EXPECT_EQ(days, 5);
}

}  // namespace
