// The annual returns' small helpers: the filing purpose's text, the return
// filed without the spouse, the stock-taking difference between periods, the
// amount capped by a limit field and the older PIT-36 monthly totals.
#include <string>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/screen/dialog/dialog_controls.h"
#include "env/text/codepage.h"
#include "env/text/msgtab.h"
#include "modules/tax/attachments/before2018/pit36_totals.h"
#include "modules/tax/attachments/return_helpers.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace QUIL_FILE_SCOPE {

class ReturnHelpers : public taxtest::ReturnTables {};

TEST_F(ReturnHelpers, FilingPurposeText) {
  const struct {
    char code;
    std::string text;
  } cases[] = {{'1', "złożenie"}, {'2', "korekta"}, {' ', ""}, {'3', ""}};
  for (const auto& c : cases) EXPECT_EQ(CodePageToUtf8(FilingPurposeText(c.code)), c.text) << c.code;
}

// '1' (individually) and '4' (single parent) have no spouse part; '2', '3'
// and a blank mark do.
TEST_F(ReturnHelpers, FiledWithoutSpouseByTaxationManner) {
  SetYear(2024);
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  AppendBlank(&AnnualReturnsBinding);
  const struct {
    const char* manner;
    bool withoutSpouse;
  } cases[] = {{"1", true}, {"4", true}, {"2", false}, {"3", false}, {" ", false}};
  for (const auto& c : cases) {
    f4assign(Field(&AnnualReturnsBinding, "A01"), c.manner);
    EXPECT_EQ(IsFiledWithoutSpouse(), c.withoutSpouse) << "'" << c.manner << "'";
    EXPECT_EQ(IsFiledWithoutSpouse2(), c.withoutSpouse) << "'" << c.manner << "'";
  }
}

TEST_F(ReturnHelpers, RemanentDifferenceBetweenPeriods) {
  SetYear(2024);
  ASSERT_EQ(OpenStockTakingTable(), 0);
  DbfTable* t = StockTakingBinding.table;
  ASSERT_EQ(d4reccount(t), 13);
  const struct {
    int32_t record;
    double value;
  } stock[] = {{1, 100}, {3, 1000}, {4, 1200}, {6, 1600}, {10, 2000}, {13, 2500}};
  for (const auto& s : stock) {
    ASSERT_EQ(d4go(t, s.record), 0);
    f4assign_double(Field(&StockTakingBinding, "REM"), s.value);
    ASSERT_EQ(d4write(t, s.record), 0);
  }
  d4close(t);
  StockTakingBinding.table = nullptr;

  const struct {
    char quarterly;
    int first, last;
    double difference;
  } cases[] = {
      {' ', 3, 5, 600},    // months: records 3 and 6
      {'N', 3, 5, 600},
      {'T', 4, 4, 500},    // quarters: records 10 and 13
      {'T', 1, 2, -100},   // records 1 and 7 (empty): the stock fell
      {' ', 1, 12, 2400},  // the whole year: records 1 and 13
      {' ', 0, 2, 1000},   // no record 0: the start counts 0
      {' ', 3, 13, 0},     // no record 14: no difference
      {'T', 4, 5, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RemanentDifference(c.quarterly, c.first, c.last), c.difference)
        << "'" << c.quarterly << "' " << c.first << "-" << c.last;
    EXPECT_EQ(StockTakingBinding.table, nullptr);  // closed again
  }
  // On the table already open, the same mapping.
  ASSERT_EQ(OpenStockTakingTable(), 0);
  EXPECT_DOUBLE_EQ(RemanentDifferenceOpen(' ', 3, 5), 600);
  EXPECT_DOUBLE_EQ(RemanentDifferenceOpen('T', 4, 4), 500);
  d4close(StockTakingBinding.table);
  StockTakingBinding.table = nullptr;

  // A year without its own stock-taking table has no difference.
  SetYear(2023);
  EXPECT_DOUBLE_EQ(RemanentDifference(' ', 3, 5), 0);
  EXPECT_DOUBLE_EQ(RemanentDifference('T', 4, 4), 0);
}

TEST_F(ReturnHelpers, AmountAboveTheLimitFieldIsRefused) {
  SetYear(2024);
  ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
  AppendBlank(&AnnualReturnsBinding);
  DbfField* limit = Field(&AnnualReturnsBinding, "O20");
  f4assign_double(limit, 1000);
  WigetDefinition control{};
  control.extra = reinterpret_cast<intptr_t>(limit);
  const struct {
    int16_t event;
    double typed;
    int answer;
  } cases[] = {
      {kWeValidate, 1000.01, 1}, {kWeValidate, 1000.00, 0}, {kWeValidate, 0, 0},
      {kWeStored, 1000.01, 0},   {kWeLeaving, 5000, 0},
  };
  for (const auto& c : cases) {
    WigetEvent e{};
    e.code = c.event;
    e.newDouble = c.typed;
    EXPECT_EQ(RejectAboveLimitField(&e, &control, 0), c.answer) << c.event << " " << c.typed;
    if (c.answer == 1) {
      ASSERT_EQ(e.message, MSGID(313));
      EXPECT_EQ(CodePageToUtf8(RcQStr(313)), "Za duża kwota !");
    } else {
      EXPECT_EQ(e.message, nullptr);
    }
  }
  // A control with no limit field lets every value through.
  WigetDefinition unlimited{};
  WigetEvent e{};
  e.code = kWeValidate;
  e.newDouble = 1e9;
  EXPECT_EQ(RejectAboveLimitField(&e, &unlimited, 0), 0);
}

// The twelve monthly amounts go to O29 with O13 and O87 emptied while O09
// and O10 are 0, else to O13.
TEST_F(ReturnHelpers, ZeroPit36Totals) {
  SetYear(2015);
  ASSERT_EQ(OpenReturnAmountsTable(0), 0);
  AppendBlank(&ReturnAmountsBinding);
  const struct {
    double o09, o10;
    double o29, o13, o87;
  } cases[] = {
      {0, 0, 1200, 0, 0},
      {1, 0, 77, 1200, 55},
      {0, 2, 77, 1200, 55},
      {0.5, 0.4, 1200, 0, 0},  // read as whole numbers: both 0
  };
  for (const auto& c : cases) {
    for (int n = 49; n <= 60; ++n)
      f4assign_double(Field(&ReturnAmountsBinding, ("N" + std::to_string(n)).c_str()), 100);
    f4assign_double(Field(&ReturnAmountsBinding, "O09"), c.o09);
    f4assign_double(Field(&ReturnAmountsBinding, "O10"), c.o10);
    f4assign_double(Field(&ReturnAmountsBinding, "O29"), 77);
    f4assign_double(Field(&ReturnAmountsBinding, "O13"), 33);
    f4assign_double(Field(&ReturnAmountsBinding, "O87"), 55);
    ASSERT_EQ(ZeroPit36Totals(), 0);
    SCOPED_TRACE(std::to_string(c.o09) + " " + std::to_string(c.o10));
    EXPECT_DOUBLE_EQ(f4double(Field(&ReturnAmountsBinding, "O29")), c.o29);
    EXPECT_DOUBLE_EQ(f4double(Field(&ReturnAmountsBinding, "O13")), c.o13);
    EXPECT_DOUBLE_EQ(f4double(Field(&ReturnAmountsBinding, "O87")), c.o87);
  }
  d4close(ReturnAmountsBinding.table);
  ReturnAmountsBinding.table = nullptr;
  EXPECT_EQ(ZeroPit36Totals(), -1);
}

}  // namespace
