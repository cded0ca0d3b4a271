// The arithmetic of a purchase position and the stock of a changed goods
// position.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "env/dbf/dbf_lock.h"
#include "env/screen/keyboard.h"
#include "modules/vat/positions/purchase_positions.h"
#include "modules/vat/positions/purchase_positions_state.h"
#include "tests/modules/vat/positions_fixture.h"
#include "tests/support/two_stations.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using postest::Doc;
using postest::Pos;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PositionEntryTest : public postest::PositionsScreen {
 protected:
  // A position of a new document, current, with the fields given.
  void Current(const Pos& p, int tyv = 1) {
    long rec = AddDoc(Doc{.tyv = tyv});
    int32_t n = AddPos(rec, p, tyv);
    ASSERT_EQ(d4go(PurchaseItemsBinding.table, n), 0);
  }
  double V(const char* name) { return f4double(P(name)); }
};

TEST_F(PositionEntryTest, AmountsFollowQuantityPriceAndRate) {
  struct Case {
    const char* what;
    int basis, withoutVat;
    Pos pos;
    double cen, ceb, wan, wav, wab;
  };
  Pos net{.ilo = 3, .cen = 33.33};
  Pos gross{.ilo = 3, .vas = 23};
  Pos bill{.ilo = 2, .cen = 10.555, .vas = 23};
  const Case cases[] = {
      {"net basis", kBasisNet, 0, net, 33.33, 41.00, 99.99, 23.00, 122.99},
      {"bill: no VAT", kBasisNet, 1, bill, 10.555, 10.555, 21.11, 0, 21.11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Current(c.pos);
    ASSERT_EQ(RecomputePurchasePosition(c.basis, c.withoutVat), 0);
    EXPECT_NEAR(V("CEN"), c.cen, 1e-9);
    EXPECT_NEAR(V("CEB"), c.ceb, 1e-9);
    EXPECT_NEAR(V("WAN"), c.wan, 1e-9);
    EXPECT_NEAR(V("WAV"), c.wav, 1e-9);
    EXPECT_NEAR(V("WAB"), c.wab, 1e-9);
  }
  // Gross basis: the gross from the gross price, the VAT out of it.
  Current(gross);
  f4assign_double(P("CEB"), 41);
  ASSERT_EQ(RecomputePurchasePosition(kBasisGross, 0), 0);
  EXPECT_NEAR(V("WAB"), 123.00, 1e-9);
  EXPECT_NEAR(V("WAV"), 23.00, 1e-9);
  EXPECT_NEAR(V("WAN"), 100.00, 1e-9);
  EXPECT_NEAR(V("CEN"), 33.33, 1e-9);
  // A value position (no price): the same from the value.
  Current(Pos{.wab = 50, .vas = 4});
  ASSERT_EQ(RecomputePurchasePositionValue(kBasisGross, 0), 0);
  EXPECT_NEAR(V("WAV"), 1.92, 1e-9);
  EXPECT_NEAR(V("WAN"), 48.08, 1e-9);
}

TEST_F(PositionEntryTest, AValueOfAHundredMillionIsRefused) {
  Current(Pos{.ilo = 20, .cen = 5000000, .wan = 5});
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(RecomputePurchasePosition(kBasisNet, 0), -1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Przekroczona maks. wartość netto !")) << Snapshots()[0];
  EXPECT_EQ(V("WAN"), 5);  // nothing stored
  // Just below the limit passes.
  f4assign_double(P("CEN"), 4999999.9995);
  EXPECT_EQ(RecomputePurchasePosition(kBasisNet, 0), 0);
  EXPECT_NEAR(V("WAN"), 99999999.99, 1e-6);
}

TEST_F(PositionEntryTest, HalfDeductionPutsHalfTheVatAside) {
  struct Case {
    const char* what;
    int kind;
    Pos pos;
    double krv;
  };
  const Case cases[] = {
      {"invoice, TAK 50%", 1, Pos{.wav = 23, .krv = 5, .czo = '4'}, -11.50},
      {"small-taxpayer invoice, Art.28b 50%", 6, Pos{.wav = 23.01, .czo = '9'}, -11.51},
      {"invoice, TAK", 1, Pos{.wav = 23, .krv = -11.5, .czo = '1'}, 0},
      {"correction: the VAT of the correction net", 3, Pos{.krn = -10, .czo = '1'}, -2.30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Current(c.pos, c.kind);
    SetPurchaseNonDeductibleVat(c.kind);
    EXPECT_NEAR(V("KRV"), c.krv, 1e-9);
  }
}

TEST_F(PositionEntryTest, AQuantityCorrectionGivesTheCorrectionAmounts) {
  Current(Pos{.ilk = -2, .cen = 10, .vas = 23}, 3);
  ASSERT_EQ(RecomputePurchaseCorrection(kBasisNet, 0), 0);
  EXPECT_NEAR(V("KRN"), -20, 1e-9);
  EXPECT_NEAR(V("KRV"), -4.6, 1e-9);
  f4assign_double(P("CEB"), 12.3);
  ASSERT_EQ(RecomputePurchaseCorrection(kBasisGross, 0), 0);
  EXPECT_NEAR(V("KRV"), -4.6, 1e-9);
  EXPECT_NEAR(V("KRN"), -20, 1e-9);
  ASSERT_EQ(RecomputePurchaseCorrection(kBasisNet, 1), 0);
  EXPECT_EQ(V("KRV"), 0);
}

// ---- the stock of a changed goods position --------------------------------------------

class ChangedPositionStock : public PositionEntryTest {
 protected:
  void SetUp() override {
    PositionEntryTest::SetUp();
    RegisterOptions.updateStockOnVatDocuments = 'T';
    Add({.code = "K1", .ilo = 15});
    Add({.code = "K2", .ilo = 0});
  }
  PositionMemory Before(const char* code, double quantity, char sta) {
    PositionMemory m{};
    std::snprintf(m.code, sizeof m.code, "%s", code);
    std::snprintf(m.name, sizeof m.name, "Towar");
    m.quantity = quantity;
    m.stockMark = sta;
    m.goodsOrService = 1;
    return m;
  }
};

TEST_F(ChangedPositionStock, TheStockFollowsTheNewCodeAndQuantity) {
  struct Case {
    const char* what;
    const char* oldCode;
    double oldQuantity;
    char oldSta;
    const char* newCode;
    double newQuantity;
    double k1, k2;
    char sta;
  };
  // K1 holds 15 with the old quantity counted in it when STA was 'T'.
  const Case cases[] = {
      {"quantity 5 changed to 3", "K1", 5, 'T', "K1", 3, 13, 0, 'T'},
      {"unchanged: nothing happens", "K1", 5, 'T', "K1", 5, 15, 0, 'T'},
      {"moved to other goods", "K1", 5, 'T', "K2", 5, 10, 5, 'T'},
      {"not counted before: only the new quantity", "K1", 5, 'N', "K1", 4, 19, 0, 'T'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Go("K1");
    f4assign_double(G(goods::kIlo), 15);
    d4write(t, d4recno(t));
    Go("K2");
    f4assign_double(G(goods::kIlo), 0);
    d4write(t, d4recno(t));
    Current(Pos{.kot = c.newCode, .na1 = "Towar", .zrp = 1, .ilo = c.newQuantity, .sta = c.oldSta});
    Key(kKeyEnter);  // the stock report's closing box
    EXPECT_EQ(ModifiedPositionStock(Before(c.oldCode, c.oldQuantity, c.oldSta), 1), 0);
    EXPECT_EQ(f4char(P("STA")), c.sta);
    EXPECT_EQ(Num("K1", goods::kIlo), c.k1);
    EXPECT_EQ(Num("K2", goods::kIlo), c.k2);
    platform::HeadlessClearScript();
  }
}

// Register option 43: a changed net price of the same goods becomes its
// purchase price once the user agrees.
TEST_F(ChangedPositionStock, AChangedPriceUpdatesThePurchasePrice) {
  RegisterOptions.updatePurchasePrice = 'T';
  Current(Pos{.kot = "K1", .na1 = "Towar", .zrp = 1, .ilo = 5, .cen = 12, .sta = 'T'});
  PositionMemory before = Before("K1", 5, 'T');
  before.price = 10;
  Key('T');        // "Czy aktualizować cenę  zakupu w spisie ?"
  Key(kKeyEsc);    // no new sale prices
  Key(kKeyEnter);  // the report's closing box
  EXPECT_EQ(ModifiedPositionStock(before, 1), 0);
  EXPECT_EQ(Num("K1", goods::kCzn), 12);
  EXPECT_EQ(Num("K1", goods::kIlo), 15);  // the quantity did not change
}

// The new goods cannot take the quantity after the old one went out of
// the stock: the old quantity goes back, and the stored position (STA 'T'
// for 5 of K1) stays true.
TEST_F(ChangedPositionStock, AFailedAdditionPutsTheOldQuantityBack) {
  Current(Pos{.kot = "K9", .na1 = "Brak", .zrp = 1, .ilo = 3, .sta = 'T'});
  Key(kKeyEnter);  // the error box of the missing goods
  Key(kKeyEsc);    // "Czy kontynuować ?": stop
  Key(kKeyEnter);  // closing boxes
  Key(kKeyEnter);
  EXPECT_EQ(ModifiedPositionStock(Before("K1", 5, 'T'), 1), -1);
  EXPECT_EQ(Num("K1", goods::kIlo), 15);
}

}  // namespace

// ---- the browse -------------------------------------------------------------------------

namespace QUIL_FILE_SCOPE {

class PositionsBrowse : public PositionEntryTest {};

TEST_F(PositionsBrowse, ANewGoodsPositionIsComputedAndAddsItsQuantityToTheStock) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  Add({.code = "K1", .name = "Papier", .ilo = 10, .czn = 33.33});
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  Key(kKeyIns);
  Type("K1");
  Key(kKeyEnter);  // the card fills the names and the price, the cursor moves on
  Snap();
  Key(kKeyF2);     // saved
  Key(kKeyEnter);  // the stock report's closing box
  Key(kKeyEsc);    // the next new position
  Key(kKeyEsc);    // the browse
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "wartość brutto.:       41.00")) << Snapshots()[0];
  EXPECT_EQ(PositionsOf(rec, "KOT,NA1,ILO,CEN,WAN,VAT,VAS,WAV,CEB,WAB,STA,ZRP"),
            std::vector<std::string>{"K1|Papier|1.0|33.33|33.33|1|23.0|7.67|41.0|41.0|T|1"});
  EXPECT_EQ(Num("K1", goods::kIlo), 11);
}

// A goods position of 5 adds 5 to the stock, changed to 3 it leaves 3
// there, and deleting the document's positions gives them back.
TEST_F(PositionsBrowse, TheStockFollowsAddChangeAndDeletion) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  Add({.code = "K1", .name = "Papier", .ilo = 10, .czn = 10});
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  Key(kKeyIns);
  Type("K1");
  Key(kKeyEnter);
  for (int i = 0; i < 7; ++i) Key(kKeyEnter);  // to the quantity
  Type("5");
  Key(kKeyF2);
  Key(kKeyEnter);  // the stock report's closing box
  Key(kKeyEsc);    // the next new position
  Key(0x3200);     // Alt+M: the position changed
  for (int i = 0; i < 9; ++i) Key(kKeyEnter);
  Type("3");
  Key(kKeyF2);
  Key(kKeyEnter);  // the stock report's closing box
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 1);
  EXPECT_EQ(PositionsOf(rec, "ILO,WAN,STA"), std::vector<std::string>{"3.0|30.0|T"});
  EXPECT_EQ(Num("K1", goods::kIlo), 13);
  GoDoc(rec);
  Key(kKeyEnter);
  EXPECT_EQ(DeletePurchasePositions(), 0);
  EXPECT_EQ(Num("K1", goods::kIlo), 10);
  EXPECT_TRUE(PositionsOf(rec, "ILO").empty());
}

// The short form of value positions (register option 18): the value and
// the deduction of an invoice; "TAK 50%" puts half of the VAT aside.
TEST_F(PositionsBrowse, AValuePositionWithHalfDeduction) {
  RegisterOptions.noGoodsData = 'T';
  RegisterOptions.option120 = 5;
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  Key(kKeyIns);
  // The coded fields open their pick on Enter; Enter there takes the item.
  Key(kKeyEnter);  // "na sprzedaż"
  Key(kKeyEnter);
  Key(kKeyEnter);  // "typ zakupu"
  Key(kKeyEnter);
  Key(kKeyEnter);  // "typ kosztu"
  Key(kKeyEnter);
  Type("100");
  Key(kKeyEnter);
  Key(kKeyEnter);  // margin 'N'
  Key(kKeyDown);   // the VAT rate kept
  Key(kKeyEnter);  // VAT
  Key(kKeyEnter);  // non-deductible VAT
  Key(kKeyEnter);  // "czy odliczać VAT ?"
  Key(kKeyDown);   // "2. TAK 50%"
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 1);
  EXPECT_EQ(PositionsOf(rec, "WAN,VAT,WAV,WAB,CZO,KRV,TYS,TYZ,TYW,ZRP"),
            std::vector<std::string>{"100.0|1|23.0|123.0|4|-11.5|1|1|5|0"});
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "4. TAK 50%")) << Snapshots()[0];
}

TEST_F(PositionsBrowse, TheViewModeOnlyEnds) {
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.na1 = "Obsluga", .wan = 10, .wav = 2.3, .wab = 12.3});
  GoDoc(rec);
  Snap();
  Key(kKeyIns);  // no adding here
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(1, 1, kBasisNet), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], " Zakończ")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], " Dopisz "));
  EXPECT_TRUE(Shows(Snapshots()[0], "Obsluga"));
  EXPECT_TRUE(Shows(Snapshots()[0], "wartość brutto.:       12.30"));
  // The panel is narrower than its page: no line runs on into the next.
  EXPECT_TRUE(Shows(Snapshots()[0], "kod pozycji....:"));
  EXPECT_TRUE(Shows(Snapshots()[0], "║wartość netto..:"));
  EXPECT_EQ(PositionsOf(rec, "NA1").size(), 1u);
}

// A purchase for a sale taxed by margin is not taxed: kind 7 at 0 %.
TEST_F(PositionsBrowse, APurchaseForMarginSalesHasNoVat) {
  RegisterOptions.noGoodsData = 'T';
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  Key(kKeyIns);
  Key(kKeyDown);  // "na sprzedaż"
  Key(kKeyDown);  // "typ zakupu"
  Key(kKeyDown);  // "typ kosztu"
  Type("100");
  Key(kKeyEnter);
  Type("t");      // "zakup dla sprzedaży z marżą ?"
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 1);
  EXPECT_EQ(PositionsOf(rec, "CET,VAT,VAS,WAN,WAV,WAB"), std::vector<std::string>{"T|7|0.0|100.0|0.0|100.0"});
}

// F4 on the code lists the goods of the card file; the chosen one fills
// the position.
TEST_F(PositionsBrowse, TheGoodsListFillsTheCode) {
  Add({.code = "A1", .name = "Atrament", .czn = 12});
  Add({.code = "B2", .name = "Biurko", .czn = 300, .sta = 'N'});  // hidden from the list
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  Key(kKeyIns);
  Key(kKeyF4);
  Snap();
  Key(kKeyEnter);  // "A1"
  Key(kKeyEnter);  // the code field left: the card fills the position
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Atrament")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "c.brutto"));
  EXPECT_FALSE(Shows(Snapshots()[0], "Biurko"));
  EXPECT_EQ(PositionsOf(rec, "KOT,NA1,CEN,WAN,ZRP"), std::vector<std::string>{"A1|Atrament|12.0|12.0|1"});
}

// A correcting invoice enters the corrected quantity: its correction net
// and VAT follow from it.
TEST_F(PositionsBrowse, ACorrectionPositionTakesTheCorrectedQuantity) {
  long rec = AddDoc(Doc{.tyv = 3});
  GoDoc(rec);
  Key(kKeyIns);
  Key(kKeyEnter);  // no code
  Type("Zwrot");
  for (int i = 0; i < 8; ++i) Key(kKeyEnter);  // to the corrected quantity
  Type("-2");
  Key(kKeyEnter);
  Type("10");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 3, kBasisNet), 1);
  EXPECT_EQ(PositionsOf(rec, "NA1,ILK,CEN,KRN,KRV"), std::vector<std::string>{"Zwrot|-2.0|10.0|-20.0|-4.6"});
}

// With the gross basis the value entered is the gross one.
TEST_F(PositionsBrowse, AValuePositionOfTheGrossBasis) {
  RegisterOptions.noGoodsData = 'T';
  long rec = AddDoc(Doc{.try_ = 2});
  GoDoc(rec);
  Key(kKeyIns);
  Key(kKeyDown);  // "na sprzedaż"
  Key(kKeyDown);  // "typ zakupu"
  Key(kKeyDown);  // "typ kosztu"
  Type("123");
  Key(kKeyEnter);
  Snap();
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisGross), 1);
  EXPECT_EQ(PositionsOf(rec, "WAN,WAV,WAB"), std::vector<std::string>{"100.0|23.0|123.0"});
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "wartość netto..:      100.00")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "wartość brutto.:      123.00"));
}

// Register option 77 chooses the price columns of the purchase pick.
TEST_F(PositionsBrowse, TheGoodsListShowsThePricesTheOptionAsks) {
  Add({.code = "A1", .name = "Atrament", .czn = 12, .czb = 14.76});
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  RegisterOptions.option77 = 3;  // TYLKO BRUTTO
  Key(kKeyIns);
  Key(kKeyF4);
  Snap();
  Key(kKeyEsc);  // the list
  Key(kKeyEsc);  // the form
  Key(kKeyEsc);  // the browse
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "c.brutto")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "14.76"));
  EXPECT_FALSE(Shows(Snapshots()[0], "c.netto"));
}

// Deleting a goods position from the list gives its quantity back.
TEST_F(PositionsBrowse, ADeletedGoodsPositionGivesItsStockBack) {
  Add({.code = "K1", .name = "Papier", .ilo = 15});
  long rec = AddDoc(Doc{});
  AddPos(rec, Pos{.kot = "K1", .na1 = "Papier", .zrp = 1, .ilo = 5, .sta = 'T'});
  GoDoc(rec);
  Key(kKeyDel);
  Key('T');        // "Czy usunąć pozycję ?"
  Key(kKeyEnter);  // the stock report's closing box
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 1);
  EXPECT_TRUE(PositionsOf(rec, "KOT").empty());
  EXPECT_EQ(Num("K1", goods::kIlo), 10);
}

// F5 on the non-deductible VAT of an invoice puts half of the VAT there.
TEST_F(PositionsBrowse, F5PutsHalfTheVatAside) {
  RegisterOptions.noGoodsData = 'T';
  long rec = AddDoc(Doc{});
  GoDoc(rec);
  Key(kKeyIns);
  for (int i = 0; i < 3; ++i) Key(kKeyDown);  // the three picks
  Type("100");
  Key(kKeyEnter);
  Key(kKeyEnter);  // margin 'N'
  Key(kKeyDown);   // the VAT rate
  Key(kKeyEnter);  // VAT 23.00
  Key(kKeyF5);     // "50% VAT"
  Key(kKeyF2);
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 1);
  EXPECT_EQ(PositionsOf(rec, "WAV,KRV,CZO"), std::vector<std::string>{"23.0|-11.5|4"});
}

// A bill's positions have no VAT: the form has no VAT lines.
TEST_F(PositionsBrowse, ABillPositionHasNoVatLines) {
  long rec = AddDoc(Doc{.tyv = 2});
  AddPos(rec, Pos{.na1 = "Obsluga", .wan = 10, .wab = 10, .vas = 0, .czo = '2'}, 2);
  GoDoc(rec);
  Snap();
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 2, kBasisNet), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "wartość brutto.:       10.00")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "stawka VAT"));
}

// ---- two stations --------------------------------------------------------------------------

// While the stock report of a new goods position waits for its key, the
// other station appends to the positions table: the report holds no lock
// of the table.
class PositionStations : public PositionsBrowse {
 protected:
  void WorkIn(const std::string& top) {
    stationtest::EnterFirm(env, s, top);
    ASSERT_EQ(OpenGoodsTable(0), 0);
    t = GoodsBinding.table;
    ASSERT_EQ(OpenPurchasesTable(0, 0), 0);
    ASSERT_EQ(OpenPurchaseItemsTable(0, 0), 0);
  }
};

TEST_F(PositionStations, DISABLED_Appending) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  stationtest::TryToLockAll(s, PurchaseItemsBinding.table, top);
}

TEST_F(PositionStations, TheStockReportHoldsNoLockOfThePositions) {
  RegisterOptions.updateStockOnVatDocuments = 'T';
  Add({.code = "K1", .name = "Papier", .ilo = 10, .czn = 10});
  long rec = AddDoc(Doc{});
  const std::string top = stationtest::Top(data);
  WorkIn(top);
  GoDoc(rec);
  stationtest::ProbeTop() = top;
  g4set_key_to(stationtest::kProbeKey, stationtest::ProbeOtherStation);
  ASSERT_EQ(stationtest::StartOtherStation(top, "PositionStations.DISABLED_Appending"), 0);
  Key(kKeyIns);
  Type("K1");
  Key(kKeyEnter);
  Key(kKeyF2);
  Key(stationtest::kProbeKey);  // while the stock report waits
  Key(kKeyEnter);  // the stock report's closing box
  Key(kKeyEsc);
  Key(kKeyEsc);
  EXPECT_EQ(EditPurchasePositions(0, 1, kBasisNet), 1);
  g4set_key_to(stationtest::kProbeKey, nullptr);
  ASSERT_TRUE(stationtest::WaitForFile(top + "/B.result")) << stationtest::OtherOutput(top);
  EXPECT_EQ(quiltest::ReadFile(top + "/B.result"), "0") << stationtest::OtherOutput(top);
  EXPECT_EQ(PositionsOf(rec, "ILO,STA"), std::vector<std::string>{"1.0|T"});
  EXPECT_EQ(Num("K1", goods::kIlo), 11);
}

}  // namespace
