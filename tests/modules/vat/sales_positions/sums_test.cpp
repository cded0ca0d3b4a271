// The document totals kept in step with the positions: the sums with the
// GTU marks they set, the comparison with the header, the deletion of the
// positions with their stock, and a paid advance spread over the positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/vat/positions/sales_sums.h"
#include "tests/modules/vat/sales_positions/sales_positions_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using salestest::Doc;
using salestest::Pos;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesSums : public salestest::SalesScreen {
 protected:
  std::string Marks() { return std::string(f4ptr(D("NKK")), 13); }
  double Total(int slot) { return PositionSums.totals[slot]; }
};

TEST_F(SalesSums, ThePositionsSumIntoTotalsAndSetTheirGtuMarks) {
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.wne = 100, .wav = 23, .wab = 123, .re5 = 5});
  AddPos(rec, Pos{.vat = 2, .vas = 8, .wne = 50, .wav = 4, .wab = 54, .typ = 2, .re5 = 12});
  AddPos(rec, Pos{.vat = 4, .vas = 0, .wne = 10, .wav = 0, .wab = 10});
  long other = AddDoc(Doc{.nrv = 2});
  AddPos(other, Pos{.wne = 1000, .wav = 230, .wab = 1230, .re5 = 1});
  GoDoc(rec);
  ASSERT_EQ(SumSalesPositions(0), 0);
  EXPECT_NEAR(Total(kSumNet), 160, 1e-9);
  EXPECT_NEAR(Total(kSumVat), 27, 1e-9);
  EXPECT_NEAR(Total(kSumGross), 187, 1e-9);
  EXPECT_NEAR(PositionSums.byRevenueType[1], 110, 1e-9);  // the exempt one by its gross
  EXPECT_NEAR(PositionSums.byRevenueType[2], 50, 1e-9);
  EXPECT_EQ(SalesExemptSalesMark, 1);
  EXPECT_EQ(Marks(), "NNNNTNNNNNNTN");
  // Cleared in the window, the marks come back with the next sums.
  f4assign(D("NKK"), "NNNNNNNNNNNNNNN");
  ASSERT_EQ(SumSalesPositions(0), 0);
  EXPECT_EQ(Marks(), "NNNNTNNNNNNTN");
}

TEST_F(SalesSums, TheHeaderIsComparedWithThePositions) {
  struct Case {
    const char* what;
    Doc doc;
    int match;
  };
  const Case cases[] = {
      {"invoice in step", Doc{.net = 100, .vat = 23, .bru = 123}, 0},
      {"invoice one grosz off", Doc{.net = 100, .vat = 23.01, .bru = 123}, -1},
      {"correction in step", Doc{.tyv = 3, .krn = -20, .krv = -4.6}, 0},
      {"correction off", Doc{.tyv = 3, .krn = -20, .krv = -4.5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    long rec = AddDoc(c.doc);
    AddPos(rec, Pos{.wne = 100, .wav = 23, .wab = 123, .krn = -20, .krv = -4.6}, c.doc.tyv);
    GoDoc(rec);
    ASSERT_EQ(SumSalesPositions(0), 0);
    EXPECT_EQ(SalesTotalsMatchPositions(c.doc.tyv, 0), c.match);
    EXPECT_EQ(SalesTotalsMatchPositions(c.doc.tyv, 1), 0);  // skipped
  }
  // The check writes the header's fields into the positions and tells of a
  // difference.
  long rec = AddDoc(Doc{.nrv = 7, .dav = "20250402", .net = 10, .vat = 2.3, .bru = 12.3});
  AddPos(rec, Pos{.wne = 10, .wav = 2.3, .wab = 12.31});
  GoDoc(rec);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(CheckSalesTotalsOrWarn(1), -1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Nie zgadza się podsumowanie dokumentu z sumą pozycji !")) << Snapshots()[0];
  EXPECT_EQ(PositionsOf(rec, "NRV,DAV"), std::vector<std::string>{"7|2025-04-02"});
}

// Positions taken over from advance invoices are computed again from
// quantity and price when asked, the net being the gross less its VAT.
TEST_F(SalesSums, AdvancePositionsAreComputedAgainFromTheirPrices) {
  long rec = AddDoc(Doc{.try_ = 1});
  AddPos(rec, Pos{.ilo = 3, .cnr = 3.33, .wne = 1, .wav = 1, .wab = 1, .odc = 'Z'});
  GoDoc(rec);
  ASSERT_EQ(SumSalesPositions(1), 0);
  EXPECT_NEAR(Total(kSumGross), 12.29, 1e-9);  // 3 x 3.33 x 1.23 = 12.2877
  EXPECT_NEAR(Total(kSumVat), 2.30, 1e-9);
  EXPECT_NEAR(Total(kSumNet), 9.99, 1e-9);
  ASSERT_EQ(SumSalesPositions(0), 0);
  EXPECT_NEAR(Total(kSumGross), 1, 1e-9);
}

// With the lump-sum booking target the sums go by rate, up to the bound of
// the year's rate list.
TEST_F(SalesSums, LumpSumRatesAreSummedUpToTheYearsBound) {
  RegisterOptions.option15 = 2;
  long rec = AddDoc(Doc{});
  int32_t first = AddPos(rec, Pos{.wne = 100, .wav = 23, .wab = 123});
  int32_t second = AddPos(rec, Pos{.wne = 40, .wav = 9.2, .wab = 49.2});
  DbfTable* t = SalesItemsBinding.table;
  const std::pair<int32_t, int> rates[] = {{first, 9}, {second, 10}};
  for (auto [n, rate] : rates) {
    ASSERT_EQ(d4go(t, n), 0);
    f4assign_int(P("RYT"), rate);
    ASSERT_EQ(d4write(t, n), 0);
  }
  GoDoc(rec);
  for (int year : {2025, 2021}) {
    SCOPED_TRACE(year);
    SetYear(year);
    ASSERT_EQ(SumSalesPositions(0), 0);
    EXPECT_NEAR(PositionSums.byFlatRate[9], year == 2025 ? 100 : 0, 1e-9);
    // Rate 10 is past every year's list: summed nowhere.
    double byRates = 0;
    for (double v : PositionSums.byFlatRate) byRates += v;
    EXPECT_NEAR(byRates, year == 2025 ? 100 : 0, 1e-9);
    EXPECT_NEAR(Total(kSumNet), 140, 1e-9);
  }
}

// ---- deleting the positions -----------------------------------------------------------

class SalesPositionsDeletion : public SalesSums {
 protected:
  void SetUp() override {
    SalesSums::SetUp();
    RegisterOptions.updateStockOnVatDocuments = 'T';
    Add({.code = "K1", .ilo = 10});
    Add({.code = "K2", .ilo = 20});
  }
};

TEST_F(SalesPositionsDeletion, TheStockComesBackAndThePositionsGo) {
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.kot = "K1", .na1 = "Towar", .zrp = 1, .ilo = 3, .sta = 'T'});
  AddPos(rec, Pos{.kot = "K2", .na1 = "Towar", .zrp = 1, .ilo = 5, .sta = 'N'});
  AddPos(rec, Pos{.kot = "K2", .na1 = "Towar", .zrp = 1, .ilo = 4, .sta = 'T'});
  long other = AddDoc(Doc{.nrv = 2});
  AddPos(other, Pos{.kot = "K1", .na1 = "Towar", .zrp = 1, .ilo = 1, .sta = 'T'});
  GoDoc(rec);
  Key(kKeyEnter);  // the stock report's closing box
  EXPECT_EQ(DeleteSalesPositions(1), 0);
  EXPECT_TRUE(PositionsOf(rec, "KOT").empty());
  EXPECT_EQ(PositionsOf(other, "KOT"), std::vector<std::string>{"K1"});
  EXPECT_EQ(Num("K1", goods::kIlo), 13);
  EXPECT_EQ(Num("K2", goods::kIlo), 24);  // the uncounted 5 stays out
}

// The stock update stopped on the second position: nothing is deleted, the
// caller keeps the document, and what the first position's update changed
// is put back, so positions, marks and stock agree again.
TEST_F(SalesPositionsDeletion, AStopOfTheStockKeepsEveryPositionAndItsStock) {
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.kot = "K1", .na1 = "Towar", .zrp = 1, .ilo = 3, .sta = 'T'});
  AddPos(rec, Pos{.kot = "K9", .na1 = "Brak", .zrp = 1, .ilo = 2, .sta = 'T'});
  AddPos(rec, Pos{.kot = "K2", .na1 = "Towar", .zrp = 1, .ilo = 4, .sta = 'T'});
  GoDoc(rec);
  Key(kKeyEnter);  // the error box of the missing goods
  Key(kKeyEsc);    // "Czy kontynuować ?": stop
  Key(kKeyEnter);  // closing boxes
  Key(kKeyEnter);
  EXPECT_EQ(DeleteSalesPositions(1), 1);
  EXPECT_EQ(PositionsOf(rec, "KOT,STA"), (std::vector<std::string>{"K1|T", "K9|T", "K2|T"}));
  EXPECT_EQ(Num("K1", goods::kIlo), 10);
  EXPECT_EQ(Num("K2", goods::kIlo), 20);
}

// Without the stock option, or for a pro forma settlement of the auxiliary
// register under options 58 and 47, the stock is left alone.
TEST_F(SalesPositionsDeletion, TheStockIsLeftAloneWhenTheOptionsSaySo) {
  struct Case {
    const char* what;
    char option22, option58, option47;
    int akt, mode;
  };
  const Case cases[] = {
      {"option 22 'N'", 'N', 'N', 'N', 0, 1},
      {"auxiliary register without option 58", 'T', 'N', 'N', 0, 2},
      {"pro forma settlement, options 58 and 47", 'T', 'T', 'T', 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterOptions.updateStockOnVatDocuments = c.option22;
    RegisterOptions.stockRulesForAuxiliarySales = c.option58;
    RegisterOptions.updateStockOnProForma = c.option47;
    long rec = AddDoc(Doc{.akt = c.akt});
    AddPos(rec, Pos{.kot = "K1", .na1 = "Towar", .zrp = 1, .ilo = 3, .sta = 'T'});
    GoDoc(rec);
    EXPECT_EQ(DeleteSalesPositions(c.mode), 0);
    EXPECT_TRUE(PositionsOf(rec, "KOT").empty());
    EXPECT_EQ(Num("K1", goods::kIlo), 10);
  }
}

// ---- a paid advance --------------------------------------------------------------------

TEST_F(SalesSums, APaidAdvanceIsSpreadByTheGrossOfThePositions) {
  long rec = AddDoc(Doc{.tyv = 11, .try_ = 2});
  AddPos(rec, Pos{.ilo = 1, .cbr = 100, .wab = 100}, 11);
  AddPos(rec, Pos{.ilo = 3, .cbr = 100, .vat = 2, .vas = 8, .wab = 300}, 11);
  GoDoc(rec);
  f4assign_double(D("KZA"), 200);
  ASSERT_EQ(SplitAdvanceOverPositions(200), 0);
  EXPECT_EQ(PositionsOf(rec, "WNE,WAV,WAB"), (std::vector<std::string>{"40.65|9.35|100.0", "138.89|11.11|300.0"}));
  EXPECT_NE(f4char(D("ZAP")), 'T');
  // A payment above the gross is capped, and the advance is paid.
  f4assign_double(D("KZA"), 500);
  Snap();
  Key(kKeyEnter);
  ASSERT_EQ(SplitAdvanceOverPositions(500), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Kwota zapłacona jest większa od wartości brutto!")) << Snapshots()[0];
  EXPECT_EQ(PositionsOf(rec, "WNE,WAV"), (std::vector<std::string>{"81.3|18.7", "277.78|22.22"}));
  EXPECT_EQ(f4char(D("ZAP")), 'T');
}

}  // namespace
