// The salary calculation over the record buffers of a salary row and its
// employee, with the lists' work record prepared as the salary window
// prepares it: a table of rows of the working years 2019 to 2026 with the
// parameters of their year, the employee's dates of the FP and FGŚP
// exemption, and a stored row left alone without a recalculation request.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/decl/payroll_params.h"
#include "env/dbf/dbf_field.h"
#include "env/dbf/dbf_table.h"
#include "modules/records/payroll/salary/salary_calculation.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;

Fields Merge(Fields base, const Fields& more) {
  for (const auto& m : more) {
    bool replaced = false;
    for (auto& e : base)
      if (std::string(e.first) == m.first) e.second = m.second, replaced = true;
    if (!replaced) base.push_back(m);
  }
  return base;
}

double Field(const char* name) { return f4double(BoundField(&SalariesBinding, name)); }
std::string Text(const char* name) {
  DbfField* f = BoundField(&SalariesBinding, name);
  return std::string(f4ptr(f), f4len(f));
}

class SalaryCalculation : public liststest::ListsTest {
 protected:
  static Fields Person(const Fields& more = {}) {
    return Merge({{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"DAU", "19800101"}, {"PLE", "M"}, {"KTU", "011000"},
                  {"CFP", "T"}, {"CFG", "T"}, {"ULG", "T"}, {"KUP", "T"}, {"ZMN", "1"}},
                 more);
  }
  // One row of the month, its employee and the prepared work record;
  // `prepare` adjusts the record, `run` enters the chain (the full
  // recalculation unless told).
  void Compute(int year, int month, const Fields& row, const Fields& person,
               const std::function<void(PayrollListState*)>& prepare,
               const std::function<void()>& check, const std::function<int()>& run = RecalculateSalary) {
    ClearDataFolder();
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d15", year, month);
    SetYear(year, date);
    AddPersons({Person(person)});
    AddSalaries(year, {Merge({{"KOD", "1"}, {"MIE", std::to_string(month)}, {"NRL", "1"}, {"DWY", date},
                              {"KUZ", "250"}},
                             row)});
    WithLists([&](PayrollListState* st) {
      ASSERT_EQ(d4go(EmployeesBinding.table, 1), 0);
      ASSERT_EQ(d4go(SalariesBinding.table, 1), 0);
      st->mode = 0;
      st->month = month;
      st->listNumber = 1;
      std::snprintf(st->paymentDate, sizeof st->paymentDate, "%s", date);
      st->paymentYear = year;
      st->computeAdvance = 1;
      st->secondBracketAllowed = 1;
      st->withholdAdvances = 1;
      st->monthlyReduction = 300;
      st->accidentRate = 1.67;
      st->taxRate = PayrollParams.value[3];
      st->ppkPaymentMonth = month;
      st->minimumWage = MinimumWageOfMonth(year, month);
      st->incomeWithReliefContracts = st->incomeYear;
      if (prepare) prepare(st);
      ASSERT_EQ(run(), 0);
      check();
    });
  }
};

struct Expected {
  const char* field;
  double value;
};

// Gross 8000.00 in 2025 with the costs 250.00 and the reduction 300.00,
// and its variants: raised costs, the second bracket within the month, the
// yearly ceiling, the parameters of 2026, PPK, part time below the minimum
// wage, the titles 0920 and 0511.
TEST_F(SalaryCalculation, TheAmountsOfARowByItsYearAndSettings) {
  const Fields gross8000 = {{"DPI", "8000"}, {"DZP", "8000"}};
  const Fields gross5000 = {{"DPI", "5000"}, {"DZP", "5000"}};
  struct Case {
    const char* name;
    int year;
    Fields row, person;
    std::function<void(PayrollListState*)> prepare;
    std::vector<Expected> expected;
  } cases[] = {
      {"gross 8000",
       2025,
       gross8000,
       {},
       nullptr,
       {{"BRP", 8000}, {"PER", 8000}, {"KEU", 780.80}, {"KEP", 780.80}, {"KRU", 120}, {"KRP", 520},
        {"KCU", 196}, {"KWP", 133.60}, {"FPP", 196}, {"FGP", 8}, {"PSZ", 6903.20}, {"DOP", 6653.20},
        {"POS", 12}, {"POP", 6653}, {"POD", 798.36}, {"ODL", 300}, {"KZU", 621.29}, {"OBP", 0}, {"NPO", 498},
        {"ODZ", 498}, {"ZAZ", 5783.91}, {"WYP", 5783.91}}},
      {"raised costs",
       2025,
       Merge(gross8000, {{"KUZ", "300"}}),
       {},
       nullptr,
       {{"DOP", 6603.20}, {"POD", 792.36}, {"NPO", 492}, {"WYP", 5789.91}}},
      {"second bracket within the month",
       2025,
       gross8000,
       {},
       [](PayrollListState* st) {
         st->incomeYear = st->incomeWithReliefContracts = 118000;
         st->grossYear = 141000;
         st->costsYear = 2750;
         st->socialYear = 20250;
       },
       {{"POS", 32}, {"POD", 1728.96}, {"NPO", 1429}, {"KZU", 621.29}, {"WYP", 4852.91}}},
      {"yearly ceiling",
       2025,
       gross5000,
       {},
       [](PayrollListState* st) { st->pensionBaseYear = 259000; },
       {{"PER", 1190}, {"KEU", 116.14}, {"KRU", 17.85}, {"KCU", 122.50}, {"FPP", 122.50}, {"FGP", 5},
        {"PSZ", 4743.51}, {"KZU", 426.92}, {"NPO", 239}, {"WYP", 4077.59}}},
      {"minimum wage of 2026",
       2026,
       {{"DPI", "4806"}, {"DZP", "4806"}},
       {},
       nullptr,
       {{"KEU", 469.07}, {"KRU", 72.09}, {"KCU", 117.75}, {"KRP", 312.39}, {"KWP", 80.26}, {"FPP", 117.75},
        {"FGP", 4.81}, {"PSZ", 4147.09}, {"KZU", 373.24}, {"POP", 3897}, {"NPO", 168}, {"WYP", 3605.85}}},
      {"ceiling of 2026",
       2026,
       gross5000,
       {},
       [](PayrollListState* st) { st->pensionBaseYear = 280000; },
       {{"PER", 2600}, {"KEU", 253.76}, {"KRU", 39}}},
      {"PPK paid in the salary month",
       2025,
       gross8000,
       {},
       [](PayrollListState* st) {
         st->employeePpkRate = 2;
         st->employerPpkRate = 1.5;
         st->ppkOn = 1;
       },
       {{"PFE", 160}, {"RE2", 120}, {"DOP", 6773.20}, {"NPO", 513}, {"KZU", 621.29}, {"WYP", 5608.91}}},
      {"part time below the minimum wage",
       2026,
       {{"DPI", "2403"}, {"DZP", "2403"}},
       {},
       [](PayrollListState*) { PayrollParams.flag[72] = 'N'; },
       {{"FPP", 0}, {"FGP", 2.40}}},
      {"title 0920", 2025, gross8000, {{"KTU", "092000"}}, nullptr, {{"POS", 0}, {"FPP", 0}, {"FGP", 0}, {"KCU", 0}}},
      {"title 0511",
       2025,
       gross8000,
       {{"KTU", "051100"}},
       nullptr,
       {{"PER", 0}, {"PCW", 0}, {"PSZ", 0}, {"FPP", 0}, {"FGP", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Compute(c.year, 3, c.row, c.person, c.prepare, [&] {
      for (const Expected& e : c.expected) EXPECT_NEAR(Field(e.field), e.value, 0.001) << e.field;
      if (std::string(c.name) == "PPK paid in the salary month")
        EXPECT_EQ(Text("RE1").substr(0, 21), " 2.00 1.50 3     0.00");
    });
  }
}

// The middle-class relief of the first half of 2022 at the edges of its
// bases, with 50.00 already granted in the month.
TEST_F(SalaryCalculation, TheMiddleClassReliefOf2022) {
  struct Case {
    const char* gross;
    double uks;
  } cases[] = {{"5701", -48.08}, {"5700.99", -50}, {"7000", 462.35}, {"11141", -48.73}, {"11141.01", -50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gross);
    Compute(2022, 3, {{"DPI", c.gross}, {"DZP", c.gross}}, {{"UKS", " "}},
            [](PayrollListState* st) {
              st->middleClassMonth = 50;
              st->secondThreshold = 120000;
            },
            [&] { EXPECT_NEAR(Field("UKS"), c.uks, 0.001); });
  }
}

// A stored rate of 17.8 before 2020 taxes at 17.75 %, entered at the tax.
TEST_F(SalaryCalculation, TheRateOf17Point8Before2020) {
  Compute(2019, 3, {{"DOP", "1000"}, {"POP", "1000"}}, {},
          [](PayrollListState* st) {
            st->taxRate = 17.8;
            st->secondBracketAllowed = 0;
          },
          [] {
            EXPECT_NEAR(Field("POS"), 17.8, 0.001);
            EXPECT_NEAR(Field("POD"), 177.50, 0.001);
          },
          RecalcFromTax);
}

// The FP exemption age: reached in the birth month for a birth on the 1st,
// a month later otherwise, in January after a December birth.
TEST_F(SalaryCalculation, TheFundExemptionAge) {
  struct Case {
    int year, month;
    const char* born;
    double fp;
  } cases[] = {
      {2025, 2, "19650301", 196}, {2025, 3, "19650301", 0},  {2025, 3, "19650302", 196},
      {2025, 4, "19650302", 0},   {2025, 1, "19641215", 0},  {2024, 12, "19641215", 196},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.born) + " " + std::to_string(c.year) + "/" + std::to_string(c.month));
    Compute(c.year, c.month, {{"DPI", "8000"}, {"DZP", "8000"}}, {{"DAU", c.born}}, nullptr, [&] {
      EXPECT_NEAR(Field("FPP"), c.fp, 0.001);
      EXPECT_NEAR(Field("FGP"), c.fp == 0 ? 0 : 8, 0.001);
    });
  }
}

// In message mode the exemption is shown and the amount kept.
TEST_F(SalaryCalculation, TheExemptionAgeShownInMessageMode) {
  double amount = 196;
  Compute(2025, 3, {{"DPI", "8000"}, {"DZP", "8000"}}, {{"DAU", "19650301"}}, nullptr, [&] {
    uitest::Snap();
    uitest::Key(kKeyEnter);
    RunScreen([&] { CheckFundExemptionAge(&amount, 1); });
  });
  EXPECT_DOUBLE_EQ(amount, 196);
  EXPECT_GT(InShots("Pracownik osiągnął wiek 60 lat i jest zwolniony"), 0);
  EXPECT_GT(InShots("z opłacania składek na FP i FGŚP."), 0);
}

// The employee's dates of the FP exemption and of the FEP period.
TEST_F(SalaryCalculation, TheExemptionUntilADateAndTheFepPeriod) {
  struct Case {
    int month;
    Fields person;
    double fp, fep;
  } cases[] = {
      {3, {{"DFP", "20250331"}}, 0, 0},
      {4, {{"DFP", "20250331"}}, 196, 0},
      {3, {{"DFP", "20260131"}}, 0, 0},
      {3, {{"PSP", "20250301"}}, 196, 120},
      {3, {{"PSP", "20250401"}}, 196, 0},
      {3, {{"PSP", "20240101"}, {"PSK", "20250228"}}, 196, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    Compute(2025, c.month, {{"DPI", "8000"}, {"DZP", "8000"}}, c.person,
            [](PayrollListState* st) { st->specialConditionsJob = 1; },
            [&] {
              EXPECT_NEAR(Field("FPP"), c.fp, 0.001);
              EXPECT_NEAR(Field("FEP"), c.fep, 0.001);
            });
  }
}

// A stored row being modified is not touched by any step until a
// recalculation is asked for.
TEST_F(SalaryCalculation, AStoredRowKeepsItsAmountsWithoutARequest) {
  const std::vector<int (*)()> steps = {
      RecalculateSalary,   CalcGrossAndBases,       CalcPensionEmployee, CalcPensionEmployer,
      CalcDisabilityEmployee, CalcDisabilityEmployer, CalcSickness,     CalcAccident,
      CalcHealthBase,      CalcPpkEmployer,         CalcIncome,          CalcTaxBase,
      CalcTax,             CalcHealthContribution,  CalcHealthDeduction, CalcAdvancePayable,
      CalcComputedPay,     CalcNetPay,              CalcPpkEmployee,     RecalcFromPension,
      RecalcFromSickness,  RecalcFromTax,           RecalcFromHealth};
  Compute(2025, 3, {{"DPI", "8000"}, {"DZP", "8000"}, {"BRP", "1234.56"}, {"KEU", "11"}, {"WYP", "99"}}, {},
          [](PayrollListState* st) { st->mode = 1; },
          [&] {
            DbfTable* t = SalariesBinding.table;
            const std::string before(d4record(t), d4record_width(t));
            for (int (*step)() : steps) {
              EXPECT_EQ(step(), 0);
              EXPECT_EQ(std::string(d4record(t), d4record_width(t)), before);
            }
            CurrentPayrollList()->recalculateInModify = 1;
            RecalculateSalary();
            EXPECT_NEAR(Field("BRP"), 8000, 0.001);
          },
          [] { return 0; });
}

}  // namespace
