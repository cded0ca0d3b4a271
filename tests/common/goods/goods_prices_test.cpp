// The price arithmetic of goods: sale prices from net or gross by the price
// base and the rounding option, prices from margins, the markdown (never
// negative, values of a negative stock 0, margins untouched without a
// purchase price, the marker on a changed price A, only the listed goods)
// and the recalculation from the VAT kinds.
#include "common/goods/goods_prices.h"

#include <gtest/gtest.h>

#include "tests/common/goods/goods_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace goodstest;

class GoodsPrices : public GoodsScreen {};

TEST_F(GoodsPrices, SalePriceFieldsFollowThePriceBaseAndTheRounding) {
  struct Case {
    char trc, rounding;
    bool typedNet;
    double typed, expectNet, expectGross;
  } cases[] = {
      {'T', 'N', true, 10.1234, 10.1234, 12.4518},
      {'T', 'T', true, 10.1234, 10.1234, 12.45},
      // The base typed on its own side only: the other price stays.
      {'T', 'T', false, 99.99, 1.00, 99.99},
      {'N', 'T', true, 99.99, 99.99, 1.23},
      {'N', 'N', false, 12.4518, 10.1234, 12.4518},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.trc) + c.rounding + (c.typedNet ? " net" : " gross"));
    StockParams.roundPrices = c.rounding;
    std::string code = "P" + std::to_string(++n);
    Add({.code = code, .ilo = 2, .csn = 1.00, .csb = 1.23, .trc = c.trc});
    Go(code);
    f4assign_double(G(c.typedNet ? kCsn : kCsb), c.typed);
    if (c.typedNet) ValidSaleNetA(nullptr);
    else ValidSaleGrossA(nullptr);
    EXPECT_DOUBLE_EQ(f4double(G(kCsn)), c.expectNet);
    EXPECT_DOUBLE_EQ(f4double(G(kCsb)), c.expectGross);
    EXPECT_DOUBLE_EQ(f4double(G(kWsb)), ROUND(2 * c.expectGross, 2));
    d4changed(t, 0);
  }
}

TEST_F(GoodsPrices, AMarginOnThePurchasePriceGivesBothSalePrices) {
  Add({.code = "T", .ilo = 3, .czn = 10.00, .czb = 12.30});
  Add({.code = "N", .ilo = -3, .czn = 10.00, .czb = 12.30, .trc = 'N'});
  for (const char* code : {"T", "N"}) {
    SCOPED_TRACE(code);
    Go(code);
    ApplyMarginA(50);
    ApplyMarginC(-150);
    EXPECT_DOUBLE_EQ(f4double(G(kCsn)), 15.00);
    EXPECT_DOUBLE_EQ(f4double(G(kCsb)), 18.45);
    EXPECT_DOUBLE_EQ(f4double(G(kWsn)), code[0] == 'T' ? 45.00 : 0);
    EXPECT_DOUBLE_EQ(f4double(G(kCcn)), 0);
    EXPECT_DOUBLE_EQ(f4double(G(kCcb)), 0);
  }
}

TEST_F(GoodsPrices, MarkdownNeverGoesNegativeAndLeavesNoNegativeValues) {
  Add({.code = "A1", .ilo = 4, .czn = 8, .csn = 10, .csb = 12.3, .cbn = 20, .cbb = 24.6, .ccn = 30, .ccb = 36.9});
  // Issued beyond its stock: the values count the stock as none.
  Add({.code = "A2", .ilo = -5, .czn = 8, .csn = 10, .csb = 12.3, .cbn = 10, .cbb = 12.3, .ccn = 10, .ccb = 12.3});
  ASSERT_EQ(MarkDownGoods(nullptr, 0, {-100, -150, 10}, false), 0);
  Go("A1");
  EXPECT_EQ(f4double(G(kCsn)), 0);
  EXPECT_EQ(f4double(G(kCsb)), 0);
  EXPECT_EQ(f4double(G(kWsb)), 0);
  EXPECT_EQ(f4double(G(kCbn)), 0);
  EXPECT_EQ(f4double(G(kCbb)), 0);
  EXPECT_DOUBLE_EQ(f4double(G(kCcn)), 33);
  EXPECT_DOUBLE_EQ(f4double(G(kCcb)), 40.59);
  EXPECT_DOUBLE_EQ(f4double(G(kWcb)), 162.36);
  Go("A2");
  EXPECT_DOUBLE_EQ(f4double(G(kCcn)), 11);
  for (int f : {kWsn, kWsb, kWbn, kWbb, kWcn, kWcb}) EXPECT_EQ(f4double(G(f)), 0) << f;
  // The file holds what the pass wrote, and the table is free again.
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,CCN,WCN"), (std::vector<std::string>{"A1|33.0|132.0", "A2|11.0|0.0"}));
  EXPECT_EQ(set_lock(t, -1), 0);
  d4unlock(t);
}

TEST_F(GoodsPrices, MarginsFollowOnlyWhereThereIsAPurchasePriceAndWithinTheirRange) {
  Add({.code = "M1", .ilo = 1, .czn = 10, .csn = 20, .csb = 24.6, .cbn = 100, .cbb = 123, .mra = 100, .mrb = 5});
  Add({.code = "M0", .ilo = 1, .czn = 0, .csn = 20, .csb = 24.6, .mra = 7, .mrb = 8, .mrc = 9});
  ASSERT_EQ(MarkDownGoods(nullptr, 0, {-10, 0, 0}, true), 0);
  // 18 on 10 is 80 %; 100 on 10 is 900 %; C at 0 is -100 %, outside, kept.
  EXPECT_DOUBLE_EQ(Num("M1", kMra), 80);
  EXPECT_DOUBLE_EQ(Num("M1", kMrb), 900);
  EXPECT_DOUBLE_EQ(Num("M1", kMrc), 0);
  EXPECT_DOUBLE_EQ(Num("M0", kMra), 7);
  EXPECT_DOUBLE_EQ(Num("M0", kMrb), 8);
  EXPECT_DOUBLE_EQ(Num("M0", kMrc), 9);
}

int OnlyCodesStartingB(intptr_t) { return f4ptr(goods::G(goods::kKod))[0] == 'B' ? 45 : 40; }

TEST_F(GoodsPrices, MarkdownMarksAChangedPriceAOfTheListedGoodsOnly) {
  StockParams.markOnChange = 'T';
  Add({.code = "B1", .csn = 10, .csb = 12.3, .cbn = 10, .cbb = 12.3});
  Add({.code = "B2", .cbn = 10, .cbb = 12.3});  // price A 0: unchanged by any rate
  Add({.code = "C1", .csn = 10, .csb = 12.3});
  ASSERT_EQ(MarkDownGoods(OnlyCodesStartingB, 0, {50, 50, 0}, false), 0);
  EXPECT_EQ(Text("B1", kZna), std::string(1, kMarker));
  EXPECT_EQ(Text("B2", kZna), " ");
  EXPECT_DOUBLE_EQ(Num("B2", kCbb), 18.45);
  EXPECT_EQ(Text("C1", kZna), " ");
  EXPECT_DOUBLE_EQ(Num("C1", kCsn), 10);
}

TEST_F(GoodsPrices, RecalculationTakesTheRatesOfTheKindsAndTheBaseSide) {
  Add({.code = "R1", .ilo = 2, .czn = 10, .csn = 10, .csb = 0, .vzt = 2, .vst = 8, .vzs = 0, .vss = 0});
  Add({.code = "R2", .ilo = -1, .czn = 10, .csb = 10.8, .vzt = 4, .vst = 2, .vzs = 23, .vss = 0, .trc = 'N'});
  ASSERT_EQ(RecalcGoods(nullptr, 0), 0);
  EXPECT_DOUBLE_EQ(Num("R1", kVzs), 8);
  EXPECT_DOUBLE_EQ(Num("R1", kCzb), 10.8);
  EXPECT_DOUBLE_EQ(Num("R1", kWzb), 21.6);
  EXPECT_DOUBLE_EQ(Num("R1", kVss), 5);
  EXPECT_DOUBLE_EQ(Num("R1", kCsb), 10.5);
  EXPECT_DOUBLE_EQ(Num("R2", kVzs), 0);
  EXPECT_DOUBLE_EQ(Num("R2", kCzb), 10);
  EXPECT_DOUBLE_EQ(Num("R2", kCsn), 10);
  EXPECT_EQ(Num("R2", kWsn), 0);
  EXPECT_EQ(Num("R2", kWzn), 0);
}

TEST_F(GoodsPrices, TheKindsOfGoodsSetTheirOwnRates) {
  struct {
    int kind;
    double rate;
  } cases[] = {{1, 23}, {2, 8}, {8, 5}, {9, 7}, {12, 4}, {3, 0}, {4, 0}, {14, 0}, {0, 0}};
  MainOptions.vatRate5 = 4;
  for (auto c : cases) EXPECT_DOUBLE_EQ(GoodsRateOfKind(c.kind), c.rate) << c.kind;
}

}  // namespace
