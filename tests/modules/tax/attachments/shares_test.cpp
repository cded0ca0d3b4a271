// The partner share computations of the PIT-28/B and PIT/B rows, on the
// record buffers of a blank attachment row and its detail row: each case
// types the partnership's boxes and reads what the computation gave.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/tables/catalogue.h"
#include "common/tables/options.h"
#include "env/dbf/dbf.h"
#include "env/dbf/def/field_helpers.h"
#include "modules/tax/attachments/rows/row_fields.h"
#include "modules/tax/attachments/shares/shares.h"
#include "tests/modules/tax/attachments/return_tables_fixture.h"

namespace QUIL_FILE_SCOPE {

using Boxes = std::vector<std::pair<const char*, double>>;

class AttachmentShares : public taxtest::ReturnTables {
 protected:
  void SetUp() override {
    ReturnTables::SetUp();
    SetYear(2024);
    ASSERT_EQ(OpenReturnAttachmentsTable(0), 0);
    ASSERT_EQ(OpenReturnAttachmentDetailsTable(0), 0);
  }
  // A blank row (both buffers) with the boxes typed.
  static void Row(const Boxes& typed) {
    EmptyRecord(ReturnAttachmentsBinding.table);
    EmptyRecord(ReturnAttachmentDetailsBinding.table);
    for (const auto& [name, value] : typed) {
      ASSERT_NE(AttachmentField(name), nullptr) << name;
      SetAttachmentAmount(name, value);
    }
  }
  static void Expect(const Boxes& expected) {
    for (const auto& [name, value] : expected) EXPECT_DOUBLE_EQ(AttachmentAmount(name), value) << name;
  }
};

// PIT/B of 2019-2021 on the first row: the partner's revenue is the share
// of the partnership's, its costs are raised to the share of the
// partnership's when typed below it and stay when typed above.
TEST_F(AttachmentShares, PitBPartnerCostsAreRaisedToTheShareButNeverLowered) {
  struct Case {
    double typedPartnerCosts;
    double partnerCosts;
  } cases[] = {{0, 400}, {300, 400}, {500, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typedPartnerCosts);
    Row({{"LPO", 1}, {"M01", 50}, {"O07", 2000}, {"O09", 800}, {"O10", c.typedPartnerCosts}});
    ComputePitBShares(2020, 0, 0);
    Expect({{"O08", 1000}, {"O10", c.partnerCosts}, {"O11", 1200}, {"O05", 0},
            {"O12", 1000 - c.partnerCosts}, {"O06", 0}, {"O25", 1000}, {"O26", c.partnerCosts},
            {"O27", 1000 - c.partnerCosts}, {"O31", 1000 - c.partnerCosts}});
  }
}

// The first row's totals take in the other rows' partner amounts and the
// intellectual-property income; a later row changes no totals.
TEST_F(AttachmentShares, PitBTotalsLiveOnTheFirstRowOnly) {
  const Boxes typed = {{"O01", 10000}, {"O02", 4000}, {"M01", 25}, {"O07", 8000}, {"O09", 2000},
                       {"M02", 10}, {"O13", 1000}, {"O15", 3000}, {"O21", 500}, {"O25", 7}, {"O29", 7}};
  Boxes first = typed;
  first.push_back({"LPO", 1});
  Row(first);
  ComputePitBShares(2021, 3000, 9000);
  // Revenue 10000 + 2000 + 100 + 3000, costs 4000 + 500 + 300 + 9000; the
  // intellectual-property income is added to the income.
  Expect({{"O03", 6000}, {"O04", 0}, {"O17", 0}, {"O19", 2000}, {"O14", 100}, {"O16", 300}, {"O18", 0},
          {"O20", 200}, {"O25", 15100}, {"O26", 13800}, {"O27", 1300}, {"O28", 0}, {"O22", 0}, {"O23", 500},
          {"O24", 1800}, {"O29", 15100}, {"O30", 13800}, {"O31", 1800}, {"O32", 0}});
  // A loss above the intellectual-property income leaves a loss after it.
  Row({{"LPO", 1}, {"O01", 1000}, {"O02", 5000}, {"O21", 500}});
  ComputePitBShares(2021, 0, 0);
  Expect({{"O28", 4000}, {"O22", 3500}, {"O23", 0}, {"O24", 0}, {"O32", 3500}});
  Boxes second = typed;
  second.push_back({"LPO", 2});
  Row(second);
  ComputePitBShares(2021, 3000, 9000);
  Expect({{"O03", 6000}, {"O08", 2000}, {"O12", 1500}, {"O25", 7}, {"O29", 7}, {"O27", 0}});
}

// From 2022 the partnership's revenue is its total less the exempt
// revenue, the partner's revenue its share of the total less the exempt
// revenue, and part B is computed on the first row only.
TEST_F(AttachmentShares, PitBFrom2022TakesTheExemptRevenueOff) {
  Row({{"LPO", 1}, {"O36", 50000}, {"O37", 20000}, {"O02", 10000}, {"M01", 40}, {"O38", 30000},
       {"O39", 2000}, {"O09", 5000}, {"M02", 10}, {"O40", 1000}, {"O15", 3000}});
  ComputePitBShares(2023, 0, 0);
  Expect({{"O01", 30000}, {"O03", 20000}, {"O07", 28000}, {"O11", 23000}, {"O08", 10000}, {"O10", 2000},
          {"O12", 8000}, {"O13", 1000}, {"O19", 2000}, {"O14", 100}, {"O16", 300}, {"O20", 200},
          {"O25", 40100}, {"O26", 12300}, {"O27", 27800}, {"O31", 27800}});
  // An exempt revenue above the partner's share gives no negative revenue.
  Row({{"LPO", 2}, {"O36", 50000}, {"M01", 10}, {"O38", 10000}, {"O39", 3000}});
  ComputePitBShares(2024, 0, 0);
  Expect({{"O01", 0}, {"O08", 0}, {"O07", 7000}, {"O25", 0}});
}

// Before 2019 (and in 2018) own activities and three partnerships.
TEST_F(AttachmentShares, PitBOfTheOlderYearsTotalsOwnActivitiesAndThreePartnerships) {
  Row({{"O01", 1000}, {"O02", 400}, {"M01", 50}, {"O07", 2000}, {"O09", 800}});
  ComputeAttachmentFieldsOld();
  Expect({{"O03", 600}, {"O08", 1000}, {"O10", 400}, {"O11", 1200}, {"O12", 600},
          {"O25", 2000}, {"O26", 800}, {"O27", 1200}, {"O28", 0}});
  Row({{"O04", 100}, {"O05", 900}, {"M02", 33.333}, {"O13", 100}, {"O15", 50}, {"M03", 20}, {"O19", 10},
       {"O21", 1000}});
  ComputePitBFields();
  Expect({{"O06", -800}, {"O14", 33.33}, {"O16", 16.67}, {"O17", 50}, {"O18", 16.66}, {"O20", 2}, {"O22", 200},
          {"O23", -990}, {"O24", -198}, {"O25", 135.33}, {"O26", 1116.67}, {"O27", 0}, {"O28", 981.34}});
}

// PIT-28/B of 2018-2021: every rate of both partnerships, the art. 17
// columns and the detail row's two further rates.
TEST_F(AttachmentShares, Pit28BOf2021SharesEveryRateOfBothPartnerships) {
  Row({{"M01", 33.333}, {"O02", 1000}, {"O07", 300}, {"O65", 200}, {"O13", 90}, {"O75", 60}, {"Y.O78", 30},
       {"M02", 50}, {"O28", 500}, {"O33", 100}, {"O69", 40}, {"O70", 20}, {"Y.O84", 10}, {"Y.O86", 8}});
  ComputePit28BShares();
  Expect({{"O01", 1500}, {"O14", 500}, {"O15", 333.33}, {"O20", 100}, {"O67", 66.67}, {"O26", 30},
          {"Y.O79", 20}, {"Y.O82", 10}, {"O27", 640}, {"O40", 320}, {"O41", 250}, {"O46", 50}, {"O71", 20},
          {"O72", 10}, {"Y.O88", 5}, {"Y.O90", 4}, {"O53", 583.33}, {"O58", 150}, {"O73", 86.67}, {"O64", 30},
          {"O74", 10}, {"Y.O92", 5}, {"Y.O94", 14}, {"Y.O91", 20}});
}

// PIT-28/B before 2018: the six rates, the art. 17 amounts and the sums.
TEST_F(AttachmentShares, Pit28BOfTheOlderYearsSharesSixRates) {
  Row({{"M01", 50}, {"O02", 100}, {"O07", 300}, {"O08", 40}, {"O13", 60}, {"M02", 25}, {"O28", 400},
       {"O33", 80}, {"O34", 20}, {"O39", 12}});
  ComputeAttachmentSharesOld();
  Expect({{"O01", 400}, {"O14", 200}, {"O15", 50}, {"O20", 150}, {"O21", 20}, {"O26", 30}, {"O27", 480},
          {"O40", 120}, {"O41", 100}, {"O46", 20}, {"O47", 5}, {"O52", 3}, {"O53", 150}, {"O58", 170},
          {"O59", 25}, {"O64", 33}});
}

// PIT-28/B from 2022: the exempt revenue spread over the rates and the
// rental revenue split at the tax option's threshold.
TEST_F(AttachmentShares, Pit28BFrom2022SplitsTheExemptAndTheRentalRevenue) {
  TaxOptions.rentHigherRateThreshold = 100000;
  struct Case {
    const char* name;
    Boxes typed, expected;
  } cases[] = {
      {"exempt revenue by proportion",
       {{"M01", 50}, {"O02", 40000}, {"O05", 60000}, {"Y.O95", 85528}, {"Y.O105", 30000}},
       {{"O01", 100000}, {"Y.O96", 30000}, {"O15", 8000}, {"O18", 12000}, {"O14", 20000}, {"O67", 0}}},
      {"the limit left is the bound",
       {{"M01", 50}, {"O02", 40000}, {"O05", 60000}, {"Y.O95", 5000}, {"Y.O105", 30000}},
       {{"Y.O96", 5000}, {"O15", 18000}, {"O18", 27000}, {"O14", 45000}}},
      {"rental above the threshold",
       {{"M01", 50}, {"Y.O99", 60000}, {"Y.O100", 90000}, {"Y.O95", 0}, {"Y.O105", 30000}},
       {{"Y.O96", 0}, {"Y.O101", 30000}, {"O17", 10000}, {"O67", 20000}, {"O14", 30000}}},
      {"rental counted before above the threshold",
       {{"M01", 50}, {"Y.O99", 60000}, {"Y.O100", 120000}},
       {{"O17", 0}, {"O67", 30000}}},
      {"rental below the threshold",
       {{"M01", 50}, {"O04", 1000}, {"Y.O99", 60000}, {"Y.O100", 10000}},
       {{"O17", 30500}, {"O67", 0}}},
      {"second partnership takes what the first left",
       {{"M01", 50}, {"Y.O99", 60000}, {"Y.O100", 80000}, {"Y.O95", 10000}, {"Y.O105", 4000},
        {"M02", 20}, {"Y.O102", 100000}, {"O33", 50000}, {"Y.O97", 50000}},
       {{"Y.O96", 4000}, {"Y.O101", 26000}, {"O17", 20000}, {"O67", 6000}, {"O27", 150000}, {"Y.O98", 6000},
        {"Y.O104", 16000}, {"O46", 8000}, {"O40", 24000}, {"O43", 0}, {"O71", 16000}}},
      {"total revenue 0",
       {{"M01", 50}, {"Y.O95", 85528}, {"Y.O105", 30000}},
       {{"O01", 0}, {"Y.O96", 0}, {"O14", 0}, {"O15", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row(c.typed);
    SplitPit28BExemptRevenue();
    Expect(c.expected);
  }
}

}  // namespace
