// The sums of a purchase document's positions, the header compared with
// them, the header copied into the positions, and the deletion of all
// positions of a document with their stock given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/modules/vat/positions_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using postest::Doc;
using postest::Pos;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// Each test writes purchase documents and positions into the tables, points at one document with
// GoDoc and calls the code under test, which works on that current document. SumPurchasePositions
// leaves its result in the shared PositionSums, and PurchaseTotalsMatchPositions is given only the
// document kind, so the sums are made before it. CheckPurchaseTotalsOrWarn and
// DeletePurchasePositions are called without that step. Keys and snapshots for the boxes they open
// are queued before the call, and the outcome is read back from the tables.
class PositionSumsTest : public postest::PositionsScreen {};

// One position summed alone: the slots it must reach (others stay 0).
struct AccumulateCase {
  const char* what;
  int tyv;
  Pos pos;
  // Pairs of slot index and expected amount. An index must stay below the size of the array the
  // test copies it into: 12 totals, 9 cost columns, 4 purchase kinds.
  std::vector<std::pair<int, double>> totals;
  std::vector<std::pair<int, double>> costColumns;
  std::vector<std::pair<int, double>> purchaseKinds;
};

TEST_F(PositionSumsTest, EachKindOfPositionReachesItsSlots) {
  // CZO '4' leaves half of the VAT, 11.50, outside the deduction, and that half joins the cost:
  // 100 + 11.50 = 111.50 in slot 11, cost column 5 and kind 0. KRV reaches slot 6 with its sign
  // kept.
  Pos fvHalf{.wan = 100, .wav = 23, .wab = 123, .krv = -11.5, .czo = '4'};
  // TYW 7 scales the net to 100 * 0.75 = 75 for slot 11, cost column 7 and kind 0, while slots 0
  // to 2 keep the full amounts.
  Pos fv75{.wan = 100, .wav = 23, .wab = 123, .tyw = 7};
  // TYZ 2 moves the net of 100 from purchase kind 0 to kind 1.
  Pos investment{.wan = 100, .wav = 23, .wab = 123, .tyz = 2};
  // The amounts are not zero, so the empty lists demand that even the net, VAT and gross slots
  // ignore this position.
  Pos column9{.wan = 100, .wav = 23, .wab = 123, .tyw = 9};
  // The cost column and the kind take the gross of 123 here, while slot 11 stays at the net of
  // 100, so neither can be derived from the other.
  Pos exemptSales{.wan = 100, .wav = 23, .wab = 123, .czo = '2', .tys = 3};
  // KRV is 99 so that it cannot be mistaken for the computed VAT: slot 4 must hold 23, and half of
  // that makes the cost 100 + 11.50 = 111.50.
  Pos fkHalf{.krn = 100, .krv = 99, .czo = '4'};
  // TYW 8 takes 50 * 0.2 = 10 into cost column 8 and kind 0. Slot 11 stays 0 for this document
  // kind, unlike for the invoices above.
  Pos bill20{.wan = 50, .wab = 50, .vas = 0, .tyw = 8};
  // The cost is the net of 100 without the VAT of 7, and slots 3 to 11 stay 0.
  Pos rr{.wan = 100, .wav = 7, .wab = 107, .vas = 7};
  const AccumulateCase cases[] = {
      {"FV half deductible", 1, fvHalf,
       {{0, 100}, {1, 23}, {2, 123}, {3, -50}, {6, -11.5}, {8, 11.5}, {9, 11.5}, {10, 50}, {11, 111.5}},
       {{5, 111.5}}, {{0, 111.5}}},
      {"FV other costs 75 %", 1, fv75,
       {{0, 100}, {1, 23}, {2, 123}, {8, 23}, {9, 23}, {10, 100}, {11, 75}}, {{7, 75}}, {{0, 75}}},
      {"FV investment: no cost column, kind unscaled", 1, investment,
       {{0, 100}, {1, 23}, {2, 123}, {8, 23}, {9, 23}, {10, 100}, {11, 100}}, {}, {{1, 100}}},
      {"FV cost column 9 adds nothing", 1, column9, {}, {}, {}},
      {"FV for exempt sales, not deductible", 1, exemptSales,
       {{0, 100}, {1, 23}, {2, 123}, {8, 23}, {9, 23}, {10, 100}, {11, 100}}, {{5, 123}}, {{0, 123}}},
      {"FK half: the VAT of the correction net, not KRV", 3, fkHalf,
       {{3, 100}, {4, 23}, {5, 123}, {6, 11.5}, {7, -50}, {8, 11.5}, {9, 11.5}, {10, 50}, {11, 111.5}},
       {{5, 111.5}}, {{0, 111.5}}},
      {"RA other costs 20 %", 2, bill20, {{0, 50}, {2, 50}}, {{8, 10}}, {{0, 10}}},
      {"FR deductible", 5, rr, {{0, 100}, {1, 7}, {2, 107}}, {{5, 100}}, {{0, 100}}},
  };
  for (const AccumulateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Documents of earlier cases stay in the table, so each sum has to start from 0 and find its
    // own document's position.
    long rec = AddDoc(Doc{.tyv = c.tyv});
    AddPos(rec, c.pos, c.tyv);
    GoDoc(rec);
    ASSERT_EQ(SumPurchasePositions(), 0);
    // Slots a case does not name are expected to be 0, so an amount that strays into a wrong slot
    // fails as well.
    double totals[12] = {}, columns[9] = {}, kinds[4] = {};
    for (auto [i, v] : c.totals) totals[i] = v;
    for (auto [i, v] : c.costColumns) columns[i] = v;
    for (auto [i, v] : c.purchaseKinds) kinds[i] = v;
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(PositionSums.totals[i], totals[i], 1e-9) << "totals " << i;
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(PositionSums.byCostColumn[i], columns[i], 1e-9) << "column " << i;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(PositionSums.byPurchaseKind[i], kinds[i], 1e-9) << "kind " << i;
  }
}

TEST_F(PositionSumsTest, OnlyTheDocumentsOwnPositionsAreSummed) {
  long first = AddDoc(Doc{});
  long second = AddDoc(Doc{.nrv = "FV 2"});
  AddPos(first, Pos{.wan = 99.99, .wav = 23, .wab = 122.99});
  // This position lies between the two of the first document. A scan that stopped at it would give
  // a net of 99.99 instead of 100.00.
  AddPos(second, Pos{.wan = 1000, .wav = 230, .wab = 1230});
  AddPos(first, Pos{.wan = 0.01, .wav = 0, .wab = 0.01});
  GoDoc(first);
  ASSERT_EQ(SumPurchasePositions(), 0);
  EXPECT_NEAR(PositionSums.totals[kSumNet], 100.00, 1e-9);
  EXPECT_NEAR(PositionSums.totals[kSumVat], 23.00, 1e-9);
  EXPECT_NEAR(PositionSums.totals[kSumGross], 123.00, 1e-9);
  // A document without positions sums to nothing.
  long empty = AddDoc(Doc{.nrv = "FV 3"});
  // The call before left 123.00 in the gross slot, so the 0 below shows that the sums are reset
  // even when no position follows. An empty document is no error: the result is still 0.
  GoDoc(empty);
  ASSERT_EQ(SumPurchasePositions(), 0);
  EXPECT_EQ(PositionSums.totals[kSumGross], 0);
}

TEST_F(PositionSumsTest, TheHeaderIsComparedWithThePositions) {
  struct Case {
    const char* what;
    Doc doc;
    Pos pos;
    int expected;
  };
  // For a correction the net must agree, and the positions' KRV of 23 may equal the header's KRV
  // or twice it: 2 * 11.50 = 23 passes, 2 * 10 = 20 does not.
  const Case cases[] = {
      {"invoice in step", Doc{.net = 100, .vat = 23, .bru = 123}, Pos{.wan = 100, .wav = 23, .wab = 123}, 0},
      {"invoice VAT apart", Doc{.net = 100, .vat = 23.01, .bru = 123}, Pos{.wan = 100, .wav = 23, .wab = 123}, -1},
      {"invoice gross apart", Doc{.net = 100, .vat = 23, .bru = 124}, Pos{.wan = 100, .wav = 23, .wab = 123}, -1},
      {"correction: KRV of the positions", Doc{.tyv = 3, .krn = 100, .krv = 23}, Pos{.krn = 100, .krv = 23}, 0},
      {"correction: twice the header KRV", Doc{.tyv = 3, .krn = 100, .krv = 11.5}, Pos{.krn = 100, .krv = 23}, 0},
      {"correction: neither", Doc{.tyv = 3, .krn = 100, .krv = 10}, Pos{.krn = 100, .krv = 23}, -1},
      {"correction: net apart", Doc{.tyv = 3, .krn = 90, .krv = 23}, Pos{.krn = 100, .krv = 23}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    long rec = AddDoc(c.doc);
    AddPos(rec, c.pos, c.doc.tyv);
    GoDoc(rec);
    // Fills the sums for this case. Without it the comparison would meet those of the previous
    // case.
    ASSERT_EQ(SumPurchasePositions(), 0);
    EXPECT_EQ(PurchaseTotalsMatchPositions(c.doc.tyv), c.expected);
  }
}

TEST_F(PositionSumsTest, TheHeaderIsCopiedIntoThePositionsBeforeTheCheck) {
  long rec = AddDoc(Doc{.tyv = 6, .stm = 4, .ttr = 'T', .nrv = "MP 7", .dav = "20250405", .net = 10, .vat = 2.3,
                        .bru = 12.3, .wal = "EUR", .kva = 4.25, .kks = 4.3});
  AddPos(rec, Pos{.wan = 10, .wav = 2.3, .wab = 12.3, .czo = '5'});
  // A net of 0 keeps the sum at the header's 10, so the check still passes, and the other CZO
  // shows how the copying treats a second code.
  AddPos(rec, Pos{.wan = 0, .czo = '4'});
  GoDoc(rec);
  ASSERT_EQ(CheckPurchaseTotalsOrWarn(6), 0);
  // The position's CZO '5' comes out as 1 with 5 in RE3, while CZO '4' stays 4 and shows 5 in RE3
  // too. The remaining columns are alike in both rows.
  EXPECT_EQ(PositionsOf(rec, "TYV,NRV,DAV,STM,STV,CZO,RE3,WAL,KVA,KKS"),
            (std::vector<std::string>{"6|MP 7|2025-04-05|4|T|1|5|EUR|4.25|4.3",
                                      "6|MP 7|2025-04-05|4|T|4|5|EUR|4.25|4.3"}));
}

TEST_F(PositionSumsTest, AHeaderApartFromItsPositionsIsRefusedWithAWarning) {
  long rec = AddDoc(Doc{.net = 100, .vat = 23, .bru = 123});
  // Net and VAT agree with the header and only the gross differs, 122 against 123, which is enough
  // for the refusal.
  AddPos(rec, Pos{.wan = 100, .wav = 23, .wab = 122});
  GoDoc(rec);
  // The script must be queued before the call, because the warning waits for its key inside it.
  // The snapshot comes first, while the box is still open.
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(CheckPurchaseTotalsOrWarn(1), -1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Nie zgadza się podsumowanie dokumentu z sumą pozycji !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Skontroluj pozycje !"));
}

TEST_F(PositionSumsTest, DeletingRemovesOnlyTheDocumentsPositions) {
  long first = AddDoc(Doc{});
  long second = AddDoc(Doc{.nrv = "FV 2"});
  AddPos(first, Pos{.na1 = "a"});
  AddPos(second, Pos{.na1 = "b"});
  // The other document's position lies between the two to delete, so the deletion has to pass over
  // it and go on.
  AddPos(first, Pos{.na1 = "c"});
  GoDoc(first);
  EXPECT_EQ(DeletePurchasePositions(), 0);
  EXPECT_TRUE(PositionsOf(first, "NA1").empty());
  EXPECT_EQ(PositionsOf(second, "NA1"), std::vector<std::string>{"b"});
  // The remaining document can still be summed, so the deletion leaves the tables usable.
  GoDoc(second);
  ASSERT_EQ(SumPurchasePositions(), 0);
}

TEST_F(PositionSumsTest, DeletingGivesTheStockBack) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  Add({.code = "K1", .ilo = 15});
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.kot = "K1", .zrp = 1, .ilo = 5, .sta = 'T'});
  // STA 'N' keeps this quantity out of the update: 15 - 5 = 10 is expected below, where taking
  // both positions would leave 8.
  AddPos(rec, Pos{.kot = "K1", .zrp = 1, .ilo = 2, .sta = 'N'});
  GoDoc(rec);
  Key(kKeyEnter);  // the stock report's closing box
  EXPECT_EQ(DeletePurchasePositions(), 0);
  EXPECT_TRUE(PositionsOf(rec, "NA1").empty());
  EXPECT_EQ(Num("K1", goods::kIlo), 10);
}

// A stock update the user stops must not leave the document deleted with
// some of its positions: the deletion stops before any position goes, and
// the stock the first position had given back already goes in again, so
// that the document, its positions and the stock agree as before.
TEST_F(PositionSumsTest, AStoppedStockUpdatePutsBackWhatItChanged) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  Add({.code = "K1", .ilo = 15});
  Add({.code = "K2", .ilo = 4});
  long rec = AddDoc(Doc{.bru = 123});
  AddPos(rec, Pos{.kot = "K1", .na1 = "jest", .zrp = 1, .ilo = 5, .sta = 'T'});
  // This position never changed the stock, so K2 must stay at 4. Putting back without regard to
  // STA would raise it to 5.
  AddPos(rec, Pos{.kot = "K2", .na1 = "bez stanu", .zrp = 1, .ilo = 1, .sta = 'N'});
  // K9 has no goods record and comes last, so K1 has already gone from 15 to 10 when the question
  // appears and there is something to put back.
  AddPos(rec, Pos{.kot = "K9", .na1 = "brak", .zrp = 1, .ilo = 2, .sta = 'T'});
  GoDoc(rec);
  Key(kKeyEnter);  // the error box of the missing goods
  Key(kKeyEsc);    // "Czy kontynuować ?": stop
  Key(kKeyEnter);  // the stock report's closing box
  Snap();          // the stock put back
  Key(kKeyEnter);
  // The result 1 tells a stopped deletion from a finished one, which gives 0.
  EXPECT_EQ(DeletePurchasePositions(), 1);
  EXPECT_EQ(DbfRows(DocsFile(), "REC,BRU"), std::vector<std::string>{"1|123.0"});
  EXPECT_EQ(PositionsOf(rec, "NA1,STA"), (std::vector<std::string>{"jest|T", "bez stanu|N", "brak|T"}));
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,ILO"), (std::vector<std::string>{"K1|15.0", "K2|4.0"}));
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "AKTUALIZACJA ILOŚCI")) << Snapshots()[0];
}

// A missing goods record the user passes over does not stop the deletion:
// the rest of the stock goes back and every position goes.
TEST_F(PositionSumsTest, AMissingGoodsRecordPassedOverDeletesTheDocumentsPositions) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  Add({.code = "K1", .ilo = 15});
  long rec = AddDoc(Doc{});
  // The missing record comes first, so the drop of K1 from 15 to 10 proves that the update went on
  // after it.
  AddPos(rec, Pos{.kot = "K9", .na1 = "brak", .zrp = 1, .ilo = 2, .sta = 'T'});
  AddPos(rec, Pos{.kot = "K1", .na1 = "jest", .zrp = 1, .ilo = 5, .sta = 'T'});
  GoDoc(rec);
  Key(kKeyEnter);  // the error box of the missing goods
  Key('T');        // "Czy kontynuować ?": go on
  Key(kKeyEnter);  // the stock report's closing box
  EXPECT_EQ(DeletePurchasePositions(), 0);
  EXPECT_TRUE(PositionsOf(rec, "NA1").empty());
  EXPECT_EQ(DbfRows(GoodsFile(), "KOD,ILO"), std::vector<std::string>{"K1|10.0"});
}

}  // namespace
