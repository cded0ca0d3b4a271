// The setup of a new salary row: the year-to-date figures from the other
// rows, the tax rate, reduction and costs by the period's rules and the
// employee's card, the PPK rates and payment month, judged through the
// lists' work record and by dbfread over the appended row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "common/firm/zus_options.h"
#include "modules/records/payroll/employees/employee_reliefs.h"
#include "modules/records/payroll/salary/salary_context.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using uitest::Key;
using uitest::Type;

class SalaryContext : public liststest::ListsTest {
 protected:
  // A new row for the first person of the pick list, on the list and month
  // the window proposes (list 1, the working date's month).
  PayrollListState NewRow(int* result = nullptr) {
    Key(kKeyEnter);  // the person
    Key(kKeyF2);     // "PENSJA DLA"
    int rc = 0;
    PayrollListState st{};
    RunScreen([&] { st = WithLists([&](PayrollListState*) { rc = NewSalaryRow(); }); });
    if (result) *result = rc;
    return st;
  }
  static Fields Person(Fields more = {}) {
    Fields f = {{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800101"},
                {"PLE", "M"},        {"TBL", "T"},   {"ULG", "T"}, {"KUP", "T"}, {"CKU", "N"},
                {"N50", "N"},        {"GUS", "N"},   {"MKO", "N"}, {"RKO", "1"}, {"ZMN", "1"}};
    for (auto& m : more) {
      bool replaced = false;
      for (auto& e : f)
        if (std::string(e.first) == m.first) e.second = m.second, replaced = true;
      if (!replaced) f.push_back(m);
    }
    return f;
  }
};

// The rate of the first bracket keeps an income that rounds to the
// threshold; the 32 % rate from the first złoty above it, unless the
// employee settles with a spouse (from 2023).
TEST_F(SalaryContext, TheSecondBracketByTheRoundedIncomeToDate) {
  struct Case {
    int year;
    const char* date;
    double firstRate;
    const char* income;
    const char* settlement;
    double rate;
  } cases[] = {
      {2021, "20210215", 17, "85528.49", "0", 17}, {2021, "20210215", 17, "85528.50", "0", 32},
      {2026, "20260215", 12, "120000.49", "0", 12}, {2026, "20260215", 12, "120000.50", "0", 32},
      {2026, "20260215", 12, "120000.50", "1", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.income + " ROZ " + c.settlement);
    ClearDataFolder();
    SetYear(c.year, c.date);
    SetPayrollParameter(3, c.firstRate);
    AddPersons({Person({{"ROZ", c.settlement}})});
    char january[9];
    std::snprintf(january, sizeof january, "%04d0131", c.year);
    AddSalaries(c.year, {{{"KOD", "1"}, {"MIE", "1"}, {"NRL", "1"}, {"DWY", january}, {"DOP", c.income},
                          {"BRP", "1000"}}});
    const PayrollListState st = NewRow();
    EXPECT_DOUBLE_EQ(st.taxRate, c.rate);
    EXPECT_DOUBLE_EQ(st.incomeYear, std::stod(c.income));
    const std::vector<std::string> rows = Salaries(c.year, "MIE,POS");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "2|" + std::to_string(static_cast<int>(c.rate)) + ".0");
  }
}

// The rules of a period: the end of 2019 and the second half of 2022.
TEST_F(SalaryContext, TheRulesOfTheEndOf2019AndOfJuly2022) {
  struct Case {
    int year;
    const char* date;
    const char* gos;
    const char* increased;
    double rate, reduction, costs;
  } cases[] = {
      {2019, "20191015", "T", "N", 17.75, 43.76, 250},
      {2019, "20191015", "N", "T", 17, 43.76, 300},
      {2022, "20220715", "N", "N", 12, 300, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    ClearDataFolder();
    SetYear(c.year, c.date);
    SetPayrollParameter(3, 17);
    SetPayrollParameter(2, 43.76);
    AddPersons({Person({{"GOS", c.gos}, {"CKU", c.increased}})});
    const PayrollListState st = NewRow();
    EXPECT_DOUBLE_EQ(st.taxRate, c.rate);
    EXPECT_DOUBLE_EQ(st.monthlyReduction, c.reduction);
    const std::vector<std::string> rows = Salaries(c.year, "KUZ,ODL");
    ASSERT_EQ(rows.size(), 1u);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.1f|%.2f", c.costs, c.reduction);
    std::string e = expected;
    // dbfread shows the decimals it reads: 250.0, 43.76, 300.0
    if (e.size() > 3 && e.substr(e.size() - 3) == ".00") e = e.substr(0, e.size() - 1);
    EXPECT_EQ(rows[0], e);
  }
}

// From 2023: the reduction by the share, the settlement with a spouse and
// the income statements; the costs by their kind; a title of the
// insurance code 0920 pays no advance.
TEST_F(SalaryContext, TheReductionSharesCostsKindsAndTheTitleWithoutAdvance) {
  struct Case {
    Fields card;
    double rate, reduction;
    const char* costs;
  } cases[] = {
      {{{"ZMN", "2"}}, 12, 150, "250.0"},
      {{{"ZMN", "1"}, {"ROZ", "1"}, {"RZ1", "T"}}, 12, 600, "250.0"},
      {{{"ZMN", "3"}, {"RZ2", "T"}, {"ROZ", "2"}}, 12, 300, "250.0"},
      {{{"ZMN", "0"}, {"ZMR", "2"}}, 12, 150, "250.0"},
      {{{"RKO", "2"}}, 12, 300, "375.0"},
      {{{"RKO", "4"}}, 12, 300, "450.0"},
      {{{"RKO", "5"}}, 12, 300, "0.0"},
      {{{"KTU", "092000"}}, 0, 300, "250.0"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(++n);
    ClearDataFolder();
    SetYear(2026, "20260310");
    AddPersons({Person(c.card)});
    const PayrollListState st = NewRow();
    EXPECT_DOUBLE_EQ(st.taxRate, c.rate);
    EXPECT_DOUBLE_EQ(st.monthlyReduction, c.reduction);
    const std::vector<std::string> rows = Salaries(2026, "KUZ");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], c.costs);
  }
}

// A second list of the month: the costs and the deduction the first list
// took are not taken again.
TEST_F(SalaryContext, ASecondListOfTheMonthTakesNoCostsOrDeductionAgain) {
  SetYear(2026, "20260310");
  AddPersons({Person()});
  AddSalaries(2026, {{{"KOD", "1"}, {"MIE", "3"}, {"NRL", "1"}, {"DWY", "20260310"}, {"KUZ", "250"},
                      {"ODL", "300"}, {"BRP", "5000"}, {"DOP", "4064.50"}}});
  Key(kKeyEnter);
  Type("2");  // list 2
  Key(kKeyF2);
  PayrollListState st{};
  RunScreen([&] { st = WithLists([](PayrollListState*) { NewSalaryRow(); }); });
  EXPECT_EQ(st.costsTaken, 1);
  EXPECT_EQ(st.deductionTaken, 1);
  EXPECT_DOUBLE_EQ(st.grossMonth, 5000);
  EXPECT_DOUBLE_EQ(st.incomeYear, 4064.50);
  const std::vector<std::string> rows = Salaries(2026, "NRL,KUZ,ODL");
  ASSERT_EQ(rows.size(), 2u) << AllShots();
  EXPECT_EQ(rows[1], "2|0.0|0.0");
}

// The PPK rates of a new row: the employee's, and the employer's basic
// plus the additional rate of the ZUS options after the agreement date.
TEST_F(SalaryContext, ThePpkRatesAndPaymentMonthInRe1) {
  SetYear(2026, "20260310");
  AddPersons({Person({{"KZR", "2.00"}})});
  zusSetup = [] {
    ZusOptions.option2 = 0.5;
    std::snprintf(ZusOptions.date57, sizeof ZusOptions.date57, "20191001");
  };
  const PayrollListState st = NewRow();
  EXPECT_EQ(st.ppkOn, 1);
  EXPECT_DOUBLE_EQ(st.employerPpkRate, 2.0);
  EXPECT_DOUBLE_EQ(st.minimumWage, 4806.00);
  EXPECT_EQ(Salaries(2026, "RE1"), (std::vector<std::string>{" 2.00 2.00 3     0.00"}));
}

// A January row whose employee's December rows pay the employer PPK in
// January: paid in February, with the December rows' sum carried.
TEST_F(SalaryContext, JanuaryCarriesTheDecemberPpk) {
  SetYear(2026, "20260115");
  AddPersons({Person({{"KZR", "2.00"}})});
  AddSalaries(2025, {{{"KOD", "1"}, {"MIE", "12"}, {"NRL", "1"}, {"RE1", " 2.00 2.00 1     0.00"}, {"RE2", "75"}},
                     {{"KOD", "1"}, {"MIE", "12"}, {"NRL", "2"}, {"RE1", " 2.00 2.00 1     0.00"}, {"RE2", "25.50"}}});
  zusSetup = [] {
    ZusOptions.option2 = 0.5;
    std::snprintf(ZusOptions.date57, sizeof ZusOptions.date57, "20191001");
  };
  const PayrollListState st = NewRow();
  EXPECT_EQ(st.ppkCarriedFromPrevious, 1);
  EXPECT_EQ(st.ppkPaymentMonth, 2);
  EXPECT_DOUBLE_EQ(st.employerPpkCarried, 100.50);
  EXPECT_EQ(Salaries(2026, "RE1"), (std::vector<std::string>{" 2.00 2.00 2   100.50"}));
}

// A second January list after one that took the December rows' carried
// employer PPK of 0.50 carries nothing again: a carried sum below one
// złoty counts as taken.
TEST_F(SalaryContext, ASecondListDoesNotCarryTheGroszeOfTheFirstAgain) {
  SetYear(2026, "20260115");
  AddPersons({Person({{"KZR", "2.00"}})});
  AddSalaries(2025, {{{"KOD", "1"}, {"MIE", "12"}, {"NRL", "1"}, {"RE1", " 2.00 2.00 1     0.00"}, {"RE2", "0.20"}},
                     {{"KOD", "1"}, {"MIE", "12"}, {"NRL", "2"}, {"RE1", " 2.00 2.00 1     0.00"}, {"RE2", "0.30"}}});
  AddSalaries(2026, {{{"KOD", "1"}, {"MIE", "1"}, {"NRL", "1"}, {"RE1", " 2.00 2.00 2     0.50"}}});
  zusSetup = [] {
    ZusOptions.option2 = 0.5;
    std::snprintf(ZusOptions.date57, sizeof ZusOptions.date57, "20191001");
  };
  Key(kKeyEnter);      // the person
  Key(kKeyBackspace);  // "PENSJA DLA": list 2
  Type("2");
  Key(kKeyF2);
  PayrollListState st{};
  RunScreen([&] { st = WithLists([&](PayrollListState*) { NewSalaryRow(); }); });
  EXPECT_EQ(st.listNumber, 2);
  EXPECT_DOUBLE_EQ(st.employerPpkCarried, 0);
}

// The second row of an employee, month and list is refused and the window
// comes again; a February list of a leap year is paid on the 29th.
TEST_F(SalaryContext, ASecondRowOfTheListIsRefusedAndFebruaryEndsOnThe29th) {
  SetYear(2028, "20280210");
  AddPersons({Person()});
  int rc = 0;
  PayrollListState st = NewRow(&rc);
  EXPECT_EQ(rc, 0);
  EXPECT_STREQ(st.paymentDate, "20280229");
  Key(kKeyEnter);
  Key(kKeyF2);     // the same list and month
  Key(kKeyEnter);  // "Pensja za podany miesiąc już zapisana !"
  Key(kKeyEsc);    // the window again, left
  RunScreen([&] { st = WithLists([&](PayrollListState*) { rc = NewSalaryRow(); }); });
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(Salaries(2028, "DWY").size(), 1u);
}

TEST_F(SalaryContext, NoBirthDateNoRow) {
  SetYear(2026, "20260310");
  AddPersons({Person({{"DAU", ""}})});
  Key(kKeyEnter);
  Key(kKeyEnter);  // "Brak daty urodzenia pracownika!"
  int rc = 0;
  RunScreen([&] { WithLists([&](PayrollListState*) { rc = NewSalaryRow(); }); });
  EXPECT_EQ(rc, 27);
  EXPECT_TRUE(Salaries(2026, "KOD").empty());
}

}  // namespace
