// The lump-sum taxpayer's cost summary of 2023 from the books of the year:
// the cost of each kind of purchase position, the salaries and contracts
// dated in the year only, the vouchers, and the information box with the
// total; an empty year shows zeros.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/tables/catalogue.h"
#include "env/dbf/dbf.h"
#include "env/text/codepage.h"
#include "modules/tax/attachments/rows/pit28_costs.h"
#include "platform/keys.h"
#include "tests/main/main_fixture.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using Row = std::vector<std::pair<const char*, std::string>>;

// Rows are written through the same table bindings that the code under test opens, so a test
// closes its books before it calls that code.
class Pit28Costs : public taxtest::ReturnTables {
 protected:
  // The year set here has to match the 2023 passed to the opening functions below, or the rows
  // would land in another year's books than the summary reads.
  void SetUp() override {
    ReturnTables::SetUp();
    SetYear(2023);
  }
  // The books are closed before the base class takes down what they were opened on.
  void TearDown() override {
    CloseBooks();
    ReturnTables::TearDown();
  }
  // Can be called at any time and repeatedly, as closed tables are skipped. Resetting the pointer
  // matters as much as closing: Add opens a table only when its pointer is null.
  void CloseBooks() {
    for (TableBinding* b : {&PurchaseItemsBinding, &SalariesBinding, &ContractsBinding, &VouchersBinding})
      if (b->table) {
        d4close(b->table);
        b->table = nullptr;
      }
  }
  // One row appended to the table, opened by `open` when it is closed.
  void Add(TableBinding* b, const std::function<int()>& open, const Row& row) {
    if (!b->table) ASSERT_EQ(open(), 0);
    AppendBlank(b);
    for (const auto& [name, value] : row) {
      // A name the table has no field for is passed over, and the rest of the row is still
      // written.
      DbfField* f = Field(b, name);
      if (!f) continue;
      // Numeric fields get a parsed number; the others, dates such as 20230131 included, take the
      // text as it stands.
      if (f4type(f) == 'N')
        f4assign_double(f, std::stod(value));
      else
        f4assign(f, value.c_str());
    }
    // Written and flushed at once, so the row is on disk when the code under test opens the table
    // itself.
    ASSERT_EQ(d4write(b->table, d4recno(b->table)), 0);
    ASSERT_EQ(d4flush(b->table), 0);
  }
  void Purchase(const Row& row) {
    Add(&PurchaseItemsBinding, [] { return OpenPurchaseItemsTable(2023, 0); }, row);
  }
  // The summary with its box read from the screen; the total.
  double Summary(std::string* box) {
    // Both are queued for the box that ComputePit28Costs will show, which is why clearing the
    // pictures two lines on does not lose this one.
    Snap();
    Key(kKeyEnter);
    Snapshots().clear();
    // A value no test expects, so that a computation that never returned a total is not taken for
    // an empty year's 0.
    double total = -1;
    RunScreen([&] { total = ComputePit28Costs(); });
    EXPECT_EQ(Snapshots().size(), 1u);
    // The count above is a non-fatal check, because ASSERT cannot be used in a function that
    // returns a value; an empty list therefore has to be caught here.
    if (!Snapshots().empty()) *box = Snapshots()[0];
    return total;
  }
};

TEST_F(Pit28Costs, EachKindOfPurchasePositionCostsItsShare) {
  struct Case {
    const char* what;
    Row row;
    // What this row adds to the sum. In the first case half of the VAT of 230 joins the net 1000,
    // and 75 % of 1115 is 836.25. The lowering FK takes 75 % of -200 and so reduces the sum by
    // 150.
    double cost;
  };
  const std::vector<Case> cases = {
      {"FV half-deductible at 75 %", {{"TYV", "1"}, {"WAN", "1000"}, {"WAV", "230"}, {"CZO", "4"}, {"TYW", "7"}},
       836.25},
      {"FV deducted at 20 %", {{"TYV", "1"}, {"WAN", "1000"}, {"WAV", "230"}, {"CZO", "1"}, {"TYW", "8"}}, 200},
      {"MP undeducted", {{"TYV", "6"}, {"WAN", "500"}, {"WAV", "115"}, {"CZO", "2"}}, 500},
      {"FK half-deductible", {{"TYV", "3"}, {"KRN", "1000"}, {"VAS", "23"}, {"KRV", "230"}, {"CZO", "9"}}, 1115},
      {"FK lowering at 75 %", {{"TYV", "3"}, {"KRN", "-200"}, {"KRV", "-46"}, {"CZO", "1"}, {"TYW", "7"}}, -150},
      {"RK pair without share", {{"TYV", "4"}, {"KRN", "100"}, {"KRV", "23"}, {"TYW", "7"}}, 123},
      {"RA gross at 75 %", {{"TYV", "2"}, {"WAN", "100"}, {"WAV", "23"}, {"WAB", "123"}, {"TYW", "7"}}, 92.25},
      {"FR gross", {{"TYV", "5"}, {"WAN", "1000"}, {"WAV", "70"}, {"WAB", "1070"}}, 1070},
      {"kind 0", {{"TYV", "0"}, {"WAN", "999"}, {"WAB", "999"}}, 0},
  };
  // The rows pile up in one table, so each case is judged by the growth of the sum.
  double before = 0;
  EXPECT_EQ(SumPurchaseCosts(), 0);
  for (const Case& c : cases) {
    Purchase(c.row);
    // Closed so that SumPurchaseCosts opens the table itself; the null pointer checked below then
    // shows that it also closed it.
    CloseBooks();
    const double now = SumPurchaseCosts();
    EXPECT_NEAR(now - before, c.cost, 0.001) << c.what;
    EXPECT_EQ(PurchaseItemsBinding.table, nullptr) << "closed again: " << c.what;
    // Taken from the actual sum, not the expected one, so a wrong case does not make the following
    // ones fail too.
    before = now;
  }
}

TEST_F(Pit28Costs, TheBoxShowsEachBookAndTheTotalOfTheYearsRows) {
  Purchase({{"TYV", "1"}, {"WAN", "1000"}, {"WAV", "230"}, {"CZO", "4"}, {"TYW", "7"}});
  // The six amounts from KEP to FEP make up the 35.00 of the contributions line: 10 + 20 + 1.5 + 2
  // + 0.5 + 1.
  auto salary = [&](const char* date, const char* gross) {
    Add(&SalariesBinding, [] { return OpenSalariesTable(2023, 0, 0); },
        {{"DWY", date}, {"BRP", gross}, {"RE2", "100"}, {"ODB", "50"}, {"KEP", "10"}, {"KRP", "20"},
         {"KWP", "1.5"}, {"FPP", "2"}, {"FGP", "0.5"}, {"FEP", "1"}});
  };
  salary("20230131", "5000");
  salary("20221231", "7000");  // paid in the year before: not a cost of 2023
  // SEP joins the gross, 1200 + 30, and the other five amounts give the 15.00 of contributions.
  auto contract = [&](const char* date, const char* gross) {
    Add(&ContractsBinding, [] { return OpenContractsTable(2023, 0); },
        {{"DAR", date}, {"BRU", gross}, {"SEP", "30"}, {"FUP", "5"}, {"FUG", "1"}, {"KEP", "2"}, {"KRP", "3"},
         {"KWP", "4"}});
  };
  contract("20230615", "1200");
  // Dated after the year, where the left-out salary is dated before it, so both ends of the year
  // are covered.
  contract("20240105", "900");
  for (const char* amount : {"150.10", "49.90"})
    Add(&VouchersBinding, [] { return OpenVouchersTable(0); }, {{"TYP", "1"}, {"RAZ", amount}});
  CloseBooks();
  std::string box;
  // 836.25 + (5050 + 35) + (1230 + 15) + 200
  EXPECT_NEAR(Summary(&box), 7366.25, 0.001);
  // The padding belongs to the expected text, so the alignment of the amounts is checked along
  // with their values.
  for (const char* line : {"Obliczenie kosztów", "ewidencja zakupów            836.25",
                           "pensje - brutto             5050.00", "pensje - składki ZUS          35.00",
                           "umowy  - brutto             1230.00", "umowy  - składki ZUS          15.00",
                           "dowody wewnętrzne            200.00", "RAZEM                       7366.25"})
    EXPECT_TRUE(Shows(box, line)) << line << "\n" << box;
  for (TableBinding* b : {&PurchaseItemsBinding, &SalariesBinding, &ContractsBinding, &VouchersBinding})
    EXPECT_EQ(b->table, nullptr);
}

// No book gets a row here, yet the box must still appear, since Summary expects exactly one
// picture.
TEST_F(Pit28Costs, AnEmptyYearShowsZerosEverywhere) {
  std::string box;
  EXPECT_EQ(Summary(&box), 0);
  for (const char* line : {"ewidencja zakupów              0.00", "pensje - brutto                0.00",
                           "umowy  - składki ZUS           0.00", "RAZEM                          0.00"})
    EXPECT_TRUE(Shows(box, line)) << line << "\n" << box;
}

}  // namespace
