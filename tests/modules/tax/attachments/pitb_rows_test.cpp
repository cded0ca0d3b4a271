// The taxpayer's PIT/B rows built from the owner's advance rows of the
// year, read back from the firm's attachment table by dbfread: the own
// activity with its stock-taking correction, the partnerships by distinct
// share two (three before 2019) a row, the PIT-0 exempt revenue, the
// suspended periods and the totals on the first row.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/decl/decl_tables.h"
#include "common/tables/catalogue.h"
#include "common/tables/special.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "modules/tax/attachments/attachment_context.h"
#include "modules/tax/attachments/rows/pitb_rows.h"
#include "modules/tax/attachments/shares/share_collect.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

// The flat-rate taxpayer's costs as the PIT-28 return would compute them.
double g_pit28Costs = 0;
int g_pit28CostsCalls = 0;
double ComputePit28Costs() {
  ++g_pit28CostsCalls;
  return g_pit28Costs;
}

namespace QUIL_FILE_SCOPE {

using Values = std::vector<std::pair<const char*, double>>;
constexpr long kReturnNumber = 5;

class PitBRows : public taxtest::ReturnTables {
 protected:
  void TearDown() override {
    for (TableBinding* b : {&PartnersBinding, &IncomeTaxAdvancesBinding, &LinearTaxAdvancesBinding,
                            &RyczaltYearBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
    ReturnTables::TearDown();
  }
  // The year's tables with one return of the kind and the owner (record 1
  // of the partners table) current.
  void OpenYear(int year, char returnKind = '2', std::initializer_list<std::pair<const char*, const char*>> owner = {}) {
    SetYear(year);
    ASSERT_EQ(OpenAnnualReturnsTable(0, ' '), 0);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    if (year >= 2018) ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
    AppendBlank(&AnnualReturnsBinding);
    f4assign_char(Field(&AnnualReturnsBinding, "TYP"), returnKind);
    f4assign_long(Field(&AnnualReturnsBinding, "REC"), kReturnNumber);
    f4assign(Field(&AnnualReturnsBinding, "D01"), "5260250274");
    f4assign(Field(&AnnualReturnsBinding, "F01"), "Kowalski");
    ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
    ASSERT_EQ(OpenPartnersTable(0), 0);
    AppendBlank(&PartnersBinding);
    f4assign(Field(&PartnersBinding, "NAZ"), "Kowalski");
    f4assign(Field(&PartnersBinding, "P75"), "Spolka Alfa");
    f4assign(Field(&PartnersBinding, "P73"), "7740001454");
    f4assign(Field(&PartnersBinding, "A11"), "Spolka Beta");
    for (const auto& [name, value] : owner) f4assign(Field(&PartnersBinding, name), value);
    ASSERT_EQ(d4write(PartnersBinding.table, 1), 0);
    ASSERT_EQ(d4go(PartnersBinding.table, 1), 0);
  }
  // An advance row of partner `code` for the period.
  void Advance(TableBinding* b, int period, const Values& values, long code = 1, const char* zaw = nullptr) {
    AppendBlank(b);
    f4assign_long(Field(b, "KOD"), code);
    f4assign_int(Field(b, "MIE"), period);
    for (const auto& [name, value] : values) f4assign_double(Field(b, name), value);
    if (zaw) f4assign(Field(b, "ZAW"), zaw);
    ASSERT_EQ(d4write(b->table, d4recno(b->table)), 0);
  }
  void Stock(std::initializer_list<std::pair<int, double>> values) {
    ASSERT_EQ(OpenStockTakingTable(), 0);
    for (const auto& [record, value] : values) {
      ASSERT_EQ(d4go(StockTakingBinding.table, record), 0);
      f4assign_double(Field(&StockTakingBinding, "REM"), value);
      ASSERT_EQ(d4write(StockTakingBinding.table, record), 0);
    }
  }
  void Close() {
    for (TableBinding* b : {&AnnualReturnsBinding, &ReturnAttachmentsBinding, &ReturnAttachmentDetailsBinding,
                            &StockTakingBinding, &IncomeTaxAdvancesBinding, &LinearTaxAdvancesBinding,
                            &RyczaltYearBinding}) {
      if (b->table) d4close(b->table);
      b->table = nullptr;
    }
  }
  std::vector<std::string> Rows(const char* file, const char* fields) { return DbfRows(data + "/" + file, fields); }
};

// A PIT-36 of 2023: the own activity with the year's stock-taking growth
// taken off its costs, a partnership whose share changes in July in two
// blocks, the totals of both on the one row.
TEST_F(PitBRows, APit36Of2023GivesOneRowWithTheOwnActivityAndTwoShares) {
  OpenYear(2023);
  ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
  for (int month = 1; month <= 12; ++month)
    Advance(&IncomeTaxAdvancesBinding, month,
            {{"R68", 100}, {"R69", 10000}, {"R70", 6000}, {"R77", month <= 6 ? 50 : 40}, {"R78", 20000},
             {"R79", 10000}});
  // Another partner's rows stay out.
  Advance(&IncomeTaxAdvancesBinding, 1, {{"R68", 100}, {"R69", 99999}}, 2);
  Stock({{1, 5000}, {13, 8000}});
  EXPECT_TRUE(ComputeAttachmentTotals(false, kScaleAdvances));
  EXPECT_EQ(ReturnAttachmentsBinding.table ? d4recno(ReturnAttachmentsBinding.table) : 0, 1);
  Close();
  EXPECT_EQ(Rows("Q5PDRX.DBF", "TYP,REC,REK,LPO,A01,L01,D01"),
            (std::vector<std::string>{"3|1|5|1|P|2023|5260250274"}));
  EXPECT_EQ(Rows("Q5PDRX.DBF", "O36,O37,O01,O02,O03,O04"),
            (std::vector<std::string>{"120000.0|0.0|120000.0|69000.0|51000.0|0.0"}));
  EXPECT_EQ(Rows("Q5PDRX.DBF", "I05,D05,M01,O38,O07,O08,O09,O10,O11,O12"),
            (std::vector<std::string>{"Spolka Alfa|7740001454|50.0|120000.0|120000.0|60000.0|60000.0|30000.0|60000.0|30000.0"}));
  EXPECT_EQ(Rows("Q5PDRX.DBF", "I08,M02,O40,O13,O14,O15,O16,O18"),
            (std::vector<std::string>{"Spolka Alfa|40.0|120000.0|120000.0|48000.0|60000.0|24000.0|24000.0"}));
  EXPECT_EQ(Rows("Q5PDRX.DBF", "O25,O26,O27,O28,O24,O29,O30,O31,O34,O35"),
            (std::vector<std::string>{"228000.0|123000.0|105000.0|0.0|105000.0|228000.0|123000.0|105000.0|0.0|0.0"}));
  EXPECT_TRUE(Rows("Q5PDRY.DBF", "REK").empty());
}

// The firm's own share changing from 50 to 40 in July: each run of months
// has its own stock-taking difference, taken off its own entry's costs;
// before 2018 too, where the month of the change was once lost to both runs.
TEST_F(PitBRows, EachRunOfOneShareTakesItsOwnStockTakingDifference) {
  for (int year : {2021, 2017}) {
    SCOPED_TRACE(year);
    OpenYear(year);
    ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
    for (int month = 1; month <= 12; ++month)
      Advance(&IncomeTaxAdvancesBinding, month, {{"R68", month <= 6 ? 50 : 40}, {"R69", 1000}, {"R70", 500}});
    Stock({{1, 1000}, {7, 1600}, {13, 2500}});
    EXPECT_TRUE(year >= 2018 ? ComputeAttachmentTotals(false, kScaleAdvances) : BuildAttachmentRows(false));
    Close();
    // 6 x 500 less 600 (January to June), 6 x 500 less 900 (July to December).
    EXPECT_EQ(Rows("Q5PDRX.DBF", "M01,O07,O09,O10,M02,O13,O15,O16"),
              (std::vector<std::string>{"50.0|6000.0|2400.0|1200.0|40.0|6000.0|2100.0|840.0"}));
    TearDown();
    SetUp();
  }
}

// Three partnerships in 2020: two on the first row, the third on a second
// row; the first row's totals take in all three partner shares (revenue
// 1000 + 1000 + 1000 + 500, costs 400 + 500 + 200 + 100).
TEST_F(PitBRows, ThreePartnershipsIn2020GiveTwoRowsWithTheTotalsOnTheFirst) {
  OpenYear(2020);
  ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
  Advance(&IncomeTaxAdvancesBinding, 1,
          {{"R68", 100}, {"R69", 1000}, {"R70", 400}, {"R77", 50}, {"R78", 2000}, {"R79", 1000},
           {"R86", 25}, {"R87", 4000}, {"R88", 800}, {"R95", 10}, {"R96", 5000}, {"R97", 1000}});
  EXPECT_TRUE(ComputeAttachmentTotals(false, kScaleAdvances));
  Close();
  EXPECT_EQ(Rows("Q5PDRX.DBF", "LPO,M01,O08,M02,I08,O14,O01,O25,O26,O27"),
            (std::vector<std::string>{"1|50.0|1000.0|25.0|Spolka Beta|1000.0|1000.0|3500.0|1200.0|2300.0",
                                      "2|10.0|500.0|None||0.0|None|None|None|None"}));
}

// The PIT-0 relief from 2022: the exempt revenue is taken month by month
// until the year's limit is used up.
TEST_F(PitBRows, ThePit0ReliefExemptsRevenueUpToTheYearsLimit) {
  OpenYear(2023, '2', {{"UR4", "T"}});
  f4assign(Field(&AnnualReturnsBinding, "D03"), " T");
  ASSERT_EQ(d4write(AnnualReturnsBinding.table, 1), 0);
  ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
  for (int month = 1; month <= 12; ++month)
    Advance(&IncomeTaxAdvancesBinding, month, {{"R68", 100}, {"R69", 10000}, {"R70", 2000}});
  ASSERT_EQ(OpenStockTakingTable(), 0);
  EXPECT_TRUE(ComputeAttachmentTotals(true, kScaleAdvances));
  Close();
  EXPECT_EQ(Rows("Q5PDRX.DBF", "O36,O37,O01,O02,O03,O25,O27"),
            (std::vector<std::string>{"120000.0|85528.0|34472.0|24000.0|10472.0|34472.0|10472.0"}));
}

// A suspended month adds to the suspension boxes from 2022; before 2022
// it adds nothing at all.
TEST_F(PitBRows, ASuspendedMonthCountsInTheSuspensionBoxesFrom2022Only) {
  struct Case {
    int year;
    const char* expected;  // O01, O02, O34, O35
  } cases[] = {{2023, "2000.0|600.0|700.0|300.0"}, {2021, "1000.0|200.0|0.0|0.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    OpenYear(c.year);
    ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
    ASSERT_EQ(OpenStockTakingTable(), 0);
    Advance(&IncomeTaxAdvancesBinding, 1, {{"R68", 100}, {"R69", 1000}, {"R70", 200}});
    Advance(&IncomeTaxAdvancesBinding, 2, {{"R68", 100}, {"R69", 1000}, {"R70", 400}, {"R63", 700}, {"R61", 300}},
            1, "Z");
    EXPECT_TRUE(ComputeAttachmentTotals(false, kScaleAdvances));
    Close();
    EXPECT_EQ(Rows("Q5PDRX.DBF", "O01,O02,O34,O35"), (std::vector<std::string>{c.expected}));
    TearDown();
    SetUp();
  }
}

// The flat-rate costs are stored on the owner's first settlement row, not
// on another partner's first row of the table, and count once although
// the row's two slots both name them.
TEST_F(PitBRows, TheFlatRateCostsStandOnTheOwnersRowAndCountOnce) {
  OpenYear(2023, '1');
  ASSERT_EQ(OpenRyczaltYearTable(2023, 0, 0), 0);
  Advance(&RyczaltYearBinding, 1, {{"UDZ", 100}, {"ERA", 3000}}, 2);
  Advance(&RyczaltYearBinding, 1, {{"UDZ", 100}, {"ERA", 10000}, {"IUD", 50}, {"IRA", 4000}});
  Advance(&RyczaltYearBinding, 2, {{"UDZ", 100}, {"ERA", 10000}, {"IUD", 50}, {"IRA", 4000}});
  g_pit28Costs = 7000;
  g_pit28CostsCalls = 0;
  EXPECT_TRUE(ComputeAttachmentTotals(false, kLumpSumSettlement));
  EXPECT_EQ(g_pit28CostsCalls, 1);
  Close();
  EXPECT_EQ(Rows("Q5RYZM23.DBF", "KOD,MIE,RE1"),
            (std::vector<std::string>{"2|1|None", "1|1|7000.0", "1|2|None"}));
  EXPECT_EQ(Rows("Q5PDRX.DBF", "O01,O02,M01,O38,O09,O25,O26"),
            (std::vector<std::string>{"20000.0|7000.0|50.0|8000.0|0.0|24000.0|7000.0"}));
}

// Before 2018: five partnership shares and one own activity give two rows
// of three partnerships; quarterly advances end the last stock-taking run
// at the fourth quarter.
TEST_F(PitBRows, BeforeTheNewFormsFivePartnershipsFillTwoRowsOfThree) {
  OpenYear(2017, '2', {{"POK", "T"}});
  ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'T'), 0);
  for (int quarter = 1; quarter <= 4; ++quarter)
    Advance(&IncomeTaxAdvancesBinding, quarter,
            {{"R68", 100}, {"R69", 3000}, {"R70", 1000}, {"R77", 10}, {"R78", 100}, {"R86", 20}, {"R87", 100},
             {"R95", 30}, {"R96", 100}, {"A13", 40}, {"A14", 100}, {"A22", 50}, {"A23", 100}});
  Stock({{1, 1000}, {13, 1500}});
  EXPECT_TRUE(BuildAttachmentRows(false));
  Close();
  EXPECT_EQ(Rows("Q5PDRX.DBF", "LPO,O01,O02,O03,M01,M02,M03,O20,O25,O26,O27"),
            (std::vector<std::string>{"1|12000.0|3500.0|8500.0|10.0|20.0|30.0|120.0|12240.0|3500.0|8740.0",
                                      "2|None|None|0.0|40.0|50.0|None|0.0|360.0|0.0|360.0"}));
}

// No advance row with a share and an amount: no row and false.
TEST_F(PitBRows, NoSharesGiveNoRow) {
  OpenYear(2024);
  ASSERT_EQ(OpenIncomeTaxAdvancesTable(0, 'N'), 0);
  ASSERT_EQ(OpenStockTakingTable(), 0);
  Advance(&IncomeTaxAdvancesBinding, 1, {{"R68", 100}});
  Advance(&IncomeTaxAdvancesBinding, 2, {{"R68", 120}, {"R69", 1000}});
  EXPECT_FALSE(ComputeAttachmentTotals(false, kScaleAdvances));
  Close();
  EXPECT_TRUE(Rows("Q5PDRX.DBF", "LPO").empty());
}

}  // namespace
