// The yearly income card: the work table Q5PETM of the year read by
// dbfread after the card was filled from the employee's salary rows (the
// employer PPK in its tax month, none carried out of December, the running
// income, the deducted contributions after 2022), and a row of month 13
// that leaves nothing to print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/records/payroll/lists/income_card.h"
#include "modules/records/payroll/payroll_tables.h"
#include "tests/modules/records/payroll/lists/lists_fixture.h"

namespace QUIL_FILE_SCOPE {

using liststest::Fields;
using liststest::ListsTest;

class IncomeCard : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ClearDataFolder();
    SetYear(2025, "20250315");
    AddPersons({{{"NAZ", "KOWALSKI"}, {"IM1", "JAN"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19800514"}},
                {{"NAZ", "NOWAK"}, {"IM1", "ANNA"}, {"STA", "A"}, {"ROD", "P"}, {"DAU", "19850412"}}});
  }
  static Fields Month(const char* month, const char* person = "1") {
    return {{"KOD", person}, {"NAZ", "KOWALSKI"}, {"MIE", month},    {"NRL", "1"},   {"DWY", "20250310"},
            {"BRP", "6000"}, {"KEU", "585.60"},   {"KRU", "90.00"},  {"KCU", "147"}, {"KUZ", "250"},
            {"DOP", "4927.40"}, {"POP", "4927"},  {"POS", "12"},     {"POD", "591.24"}, {"ODL", "300"},
            {"KZU", "465.97"}, {"NPO", "291"},    {"WYP", "4420.43"}};
  }
  int Fill() {
    int rc = 99;
    WithLists([&](PayrollListState* st) {
      st->noFilter = 0;
      st->employeeOn = 1;
      st->employee = 1;
      rc = FillIncomeCard();
      if (SalaryWorkBinding.table) d4close(SalaryWorkBinding.table);
      SalaryWorkBinding.table = nullptr;
    });
    return rc;
  }
  std::vector<std::string> Card(const std::string& fields) { return DbfRows(data + "/Q5PETM25.DBF", fields); }
};

TEST_F(IncomeCard, TheMonthsOfTheYear) {
  Fields march = Month("3");
  march.emplace_back("RE2", "90");
  march.emplace_back("RE1", " 2.00 1.50 4     0.00");
  Fields december = Month("12");
  december.emplace_back("RE2", "90");
  december.emplace_back("RE1", " 2.00 1.50 1     0.00");
  AddSalaries(2025, {Month("1"), Month("2"), march, Month("1", "2"), december});
  ASSERT_EQ(Fill(), 0);
  const std::vector<std::string> rows = Card("MIE,NRL,BRP,ZAZ,KRP,KEU,PFE");
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], "1|-1|6000.0|4927.4|822.6|822.6|12.0");
  EXPECT_EQ(rows[2], "3|-1|6000.0|14782.2|822.6|822.6|12.0");
  EXPECT_EQ(rows[3], "4|-1|90.0|14782.2|0.0|0.0|0.0");  // March's PPK taxed in April
  EXPECT_EQ(rows[4], "5|-1|0.0|14782.2|0.0|0.0|0.0");
  EXPECT_EQ(rows[11], "12|-1|6000.0|19709.6|822.6|822.6|12.0");  // December's PPK taxed next year: nowhere
}

TEST_F(IncomeCard, AMonthOutsideTheYearLeavesNothingToPrint) {
  AddSalaries(2025, {Month("1"), Month("13")});
  EXPECT_EQ(Fill(), 1);
}

}  // namespace
