// The contract summary from 2022: the contracts by title (title 9 under
// the commission and specific-task contracts, title 0 only in the totals),
// blank zeros in the titles' columns and printed zeros in the totals', the
// employee's and the payer's columns, the filter's month and the PIT-11
// rows of the declarations' yearly sums.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "env/text/codepage.h"
#include "modules/records/payroll/contracts/contract_summary.h"
#include "modules/records/payroll/contracts/contracts_register.h"
#include "tests/modules/records/payroll/contracts/contracts_fixture.h"

namespace QUIL_FILE_SCOPE {

using contest::Fields;

class ContractSummary : public contest::ContractsTest {
 protected:
  static Fields Contract(const char* title, const char* gross) {
    return {{"TYP", "1"}, {"TYT", title}, {"KOD", "1"}, {"DAR", "20250331"}, {"BRU", gross}, {"KEU", "97.60"},
            {"KRU", "15.00"}, {"KCU", "24.50"}, {"KEP", "97.60"}, {"KRP", "65.00"}, {"KWP", "16.70"},
            {"KZU", "77.60"}, {"FUP", "24.50"}, {"FUG", "1.00"}, {"SEU", "20.00"}, {"SEP", "15.00"},
            {"NPO", "70.00"}, {"NET", "700.00"}};
  }
  // The page in the program's code page, where a column is a character.
  std::vector<std::string> Page(ContractSummarySums* sums) {
    std::vector<std::string> lines;
    WithLists([&](PayrollListState*) {
      ASSERT_EQ(SumFilteredContracts(sums), 0);
      lines = ContractSummaryPage(*sums);
    });
    return lines;
  }
};

TEST_F(ContractSummary, TheContractsByTitle) {
  SetYear(2025, "20250331");
  AddPersons({{{"NAZ", "WÓJCIK"}, {"IM1", "ŁUKASZ"}}});
  AddContracts(2025, {Contract("5", "1000"), Contract("9", "500"), Contract("0", "300"), Contract("1", "200"),
                      Contract("12", "999")});
  ContractFilter().noFilter = true;
  ContractSummarySums sums{};
  const std::vector<std::string> p = Page(&sums);
  EXPECT_EQ(sums.titles[5].count, 2);
  EXPECT_DOUBLE_EQ(sums.titles[5].gross, 1500);
  EXPECT_EQ(sums.titles[0].count, 1);
  EXPECT_EQ(sums.all.count, 4);
  EXPECT_DOUBLE_EQ(sums.all.gross, 2000);
  ASSERT_EQ(p.size(), 82u);
  EXPECT_EQ(p[0].substr(16, 4), "2025");
  // Title 5: the second block's middle column (row 15, column 60).
  EXPECT_EQ(p[23].substr(60, 10), "         2");
  EXPECT_EQ(p[24].substr(60, 10), "   1500.00");
  EXPECT_EQ(p[25].substr(72, 10), "    274.20");   // employee social
  EXPECT_EQ(p[25].substr(84, 10), "    358.60");   // payer social
  EXPECT_EQ(p[30].substr(72, 10), "    469.40");   // social 274.20, health 155.20, PPK 40.00
  // Title 1 counted, title 2 blank.
  EXPECT_EQ(p[8].substr(25, 10), "         1");
  EXPECT_EQ(p[8].substr(60, 10), "          ");
  EXPECT_EQ(p[9].substr(60, 10), "          ");
  // The totals: rows 38 to 47 of the ninth column (95).
  EXPECT_EQ(p[38].substr(95, 10), "         4");
  EXPECT_EQ(p[39].substr(95, 10), "   2000.00");
  EXPECT_EQ(p[47].substr(95, 10), "   2800.00");
  // The PIT-11 rows from the declarations' yearly sums: title 1 in E.5,
  // titles 5 and 9 (the latter's contributions of its assessment base, none
  // here) in E.6; gross with SEP.
  EXPECT_EQ(p[58].substr(27, 11), "     215.00");
  EXPECT_EQ(p[58].substr(69, 11), "         70");
  EXPECT_EQ(p[58].substr(83, 11), "     137.10");
  EXPECT_EQ(p[62].substr(27, 11), "    1530.00");
  EXPECT_EQ(p[62].substr(55, 11), "    1530.00");
  EXPECT_EQ(p[62].substr(69, 11), "        140");
  EXPECT_EQ(p[62].substr(83, 11), "     137.10");
  EXPECT_EQ(p[66].substr(27, 11), "       0.00");
}

TEST_F(ContractSummary, TheMonthOfTheFilter) {
  SetYear(2025, "20250331");
  AddPersons({{{"NAZ", "WÓJCIK"}, {"IM1", "ŁUKASZ"}}});
  AddContracts(2025, {Contract("5", "1000")});
  ContractFilterState& f = ContractFilter();
  f.noFilter = false;
  f.current = ContractFilterItems{};
  f.current.monthOn = true;
  f.current.month = 4;
  ContractSummarySums sums{};
  const std::vector<std::string> p = Page(&sums);
  f.noFilter = true;
  f.current = ContractFilterItems{};
  EXPECT_EQ(p[1].substr(16, 4), "   4");
  EXPECT_EQ(sums.all.count, 0);
  EXPECT_EQ(p[38].substr(95, 10), "         0");
  EXPECT_EQ(p[39].substr(95, 10), "      0.00");
}

}  // namespace
