// Goods codes filling purchase positions, and the collector files read
// into positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/vat/positions/goods_pick.h"
#include "tests/modules/vat/positions_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using postest::Doc;
using postest::Pos;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

// The fill routines take no record argument: they write into the current position and read the
// current document. A test therefore has to stand on both records before it calls them.
class GoodsPickTest : public postest::PositionsScreen {
 protected:
  double V(const char* name) { return f4double(P(name)); }
  // The position is a default `Pos` (name "Pozycja", VAT kind 1 at 23 %, ZRP 0, TYW 5), so
  // different values found afterwards come from the fill. The document's TYV is passed on because
  // AddPos would otherwise write 1.
  void CurrentPosition(const Doc& d) {
    long rec = AddDoc(d);
    GoDoc(rec);
    int32_t n = AddPos(rec, Pos{}, d.tyv);
    ASSERT_EQ(d4go(PurchaseItemsBinding.table, n), 0);
  }
};

TEST_F(GoodsPickTest, AGoodsCardFillsThePositionInTheDocumentsCurrency) {
  Add({.code = "K1", .name = "Papier", .czn = 40, .vzt = 2, .vzs = 8, .more = {"A4"}});
  struct Case {
    const char* what;
    Doc doc;
    int vat;
    double vas, cen, ceb;
  };
  // CEB follows from CEN and the rate in VAS: 40 * 1.08 = 43.2, 40 / 4 = 10 and 10 * 1.08 = 10.8,
  // 40 * 1.07 = 42.8. In the last two cases the document overrides the card's kind 2 at 8 %.
  const Case cases[] = {
      {"PLN: the card's purchase price", Doc{}, 2, 8, 40, 43.2},
      {"EUR at 4: the price divided by the rate", Doc{.wal = "EUR", .kva = 4}, 2, 8, 10, 10.8},
      {"VAT RR invoice: the farmers' refund rate", Doc{.tyv = 5}, 9, 7, 40, 42.8},
      {"acquisition type 13: not taxed", Doc{.stm = 13}, 7, 0, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentPosition(c.doc);
    ASSERT_EQ(FillFromGoodsCard("K1", 1, kPickPurchase), 0);
    // f4ptr points into the record buffer, where a field has no terminator of its own, so the
    // length must be given.
    EXPECT_EQ(std::string(f4ptr(P("NA1")), 6), "Papier");
    EXPECT_EQ(std::string(f4ptr(P("NA2")), 2), "A4");
    EXPECT_EQ(f4int(P("VAT")), c.vat);
    EXPECT_NEAR(V("VAS"), c.vas, 1e-9);
    EXPECT_NEAR(V("CEN"), c.cen, 1e-4);
    EXPECT_NEAR(V("CEB"), c.ceb, 1e-4);
    EXPECT_EQ(f4int(P("ZRP")), 1);
  }
}

TEST_F(GoodsPickTest, AServiceCardFillsAServicePosition) {
  // The shown set-up opens the purchase tables but not the services, so this test opens that table
  // before it binds fields of it.
  ASSERT_EQ(OpenServicesTable(0), 0);
  DbfTable* st = ServicesBinding.table;
  ASSERT_EQ(d4append_start(st, 0), 0);
  d4blank(st);
  f4assign(goods::S(goods::kSKod), "U1");
  f4assign(goods::S(goods::kSNa1), "Transport");
  f4assign_int(goods::S(goods::kSVtz), 2);
  f4assign_double(goods::S(goods::kSCzn), 100);
  f4assign_char(goods::S(goods::kSTyk), '2');
  f4assign_char(goods::S(goods::kSSta), 'A');
  ASSERT_EQ(d4append(st), 0);
  d4flush(st);
  CurrentPosition(Doc{});
  ASSERT_EQ(FillFromServiceCard("U1", 1, kPickPurchase), 0);
  EXPECT_EQ(std::string(f4ptr(P("NA1")), 9), "Transport");
  EXPECT_EQ(f4int(P("ZRP")), 2);
  EXPECT_EQ(f4int(P("VAT")), 2);
  // The position started with TYW 5 and VAT kind 1, so both values of 2 were written by the fill.
  EXPECT_EQ(f4int(P("TYW")), 2);
  EXPECT_NEAR(V("CEN"), 100, 1e-9);
  EXPECT_NEAR(V("CEB"), 108, 1e-9);
  // An unknown service code is refused.
  Snap();
  // Keys are queued before the call and consumed while it runs; the snapshot queued first catches
  // the message before Enter closes it.
  Key(kKeyEnter);
  EXPECT_EQ(FillFromServiceCard("U9", 1, kPickPurchase), -1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Niezdefiniowany kod pozycji!")) << Snapshots()[0];
}

TEST_F(GoodsPickTest, AnUnknownCodeOffersToAddTheGoods) {
  Add({.code = "K10"});
  CurrentPosition(Doc{});
  Snap();
  // Esc declines the offer, and the fill then reports -1.
  Key(kKeyEsc);
  // "K1" is not "K10": the code is sought whole.
  EXPECT_EQ(FillFromGoodsCard("K1", 1, kPickPurchase), -1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Czy dopisać towar do spisu?")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "Niezdefiniowany kod towaru"));
}

// ---- the collector import -----------------------------------------------------------------

long g_document = 0;
// The import calls plain functions without arguments, so the document number reaches them through
// a global. PositionsOf selects rows by REK; a position without it would not be found.
int FillDocumentFields() {
  f4assign_long(BoundField(&PurchaseItemsBinding, "REK"), g_document);
  f4assign_int(BoundField(&PurchaseItemsBinding, "TYV"), 1);
  return 0;
}
// The count plus one is the number of the next record, which holds only while the new position is
// not yet appended.
int NumberPosition() {
  f4assign_long(BoundField(&PurchaseItemsBinding, "REC"), d4reccount(PurchaseItemsBinding.table) + 1);
  return 0;
}
int g_stockCalls = 0;
// Stands in for the stock update: it counts calls and leaves the quantities alone.
int CountStock() {
  ++g_stockCalls;
  return 0;
}
const CollectorImportRoutines kRoutines{FillDocumentFields, NumberPosition, CountStock};

class CollectorTest : public GoodsPickTest {
 protected:
  // The import needs a current document and the folder set in StockParams. The counter is a global
  // that outlives a test, so it starts from zero here.
  void SetUp() override {
    GoodsPickTest::SetUp();
    folder = dir->file("kolektor");
    std::filesystem::create_directory(folder);
    std::snprintf(StockParams.collectorDir, sizeof StockParams.collectorDir, "%s", folder.c_str());
    Add({.code = "K1", .name = "Papier", .czn = 10});
    g_document = AddDoc(Doc{});
    GoDoc(g_document);
    g_stockCalls = 0;
  }
  std::string folder;
};

// K1 gives 2 * 10 = 20 net. K7 has no card but still gets a position, with a warning as its name,
// price 0 and ZRP 0.
TEST_F(CollectorTest, ALineOfCodeAndQuantityBecomesAPositionAndTheFileIsArchived) {
  quiltest::WriteFile(folder + "/A.tbc", "K1,2\r\nK7,1\r\n");
  Key(kKeyEnter);  // the file "A.tbc"
  Key(kKeyEnter);  // " Niezdefiniowany kod towaru !" of K7
  Key('T');        // "Czy archiwować zbiór kolektora ?"
  EXPECT_EQ(ImportCollectorFile(&kRoutines), 0);
  EXPECT_EQ(PositionsOf(g_document, "KOT,NA1,ILO,CEN,WAN,ZRP"),
            (std::vector<std::string>{"K1|Papier|2.0|10.0|20.0|1", "K7|UWAGA !!! BRAK KODU W SPISIE|1.0|0.0|0.0|0"}));
  EXPECT_EQ(g_stockCalls, 1);  // the unknown code is not counted for the stock
  // Archiving shows as a change of extension from .tbc to .tbx.
  EXPECT_FALSE(std::filesystem::exists(folder + "/A.tbc"));
  EXPECT_TRUE(std::filesystem::exists(folder + "/A.tbx"));
}

// The bad line comes first, so the valid K1 line after it shows that the import stops instead of
// skipping. No position is left and the file keeps its name, ready for another run.
TEST_F(CollectorTest, ALineWithoutACommaStopsTheImport) {
  quiltest::WriteFile(folder + "/A.tbc", "ABC\r\nK1,2\r\n");
  Key(kKeyEnter);  // the file
  Snap();
  Key(kKeyEnter);  // "Błąd zbioru wejściowego !"
  Snap();
  Key(kKeyEnter);  // "Zakończono błędnie !"
  EXPECT_EQ(ImportCollectorFile(&kRoutines), -1);
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Błąd zbioru wejściowego !")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "Zakończono błędnie !")) << Snapshots()[1];
  EXPECT_TRUE(PositionsOf(g_document, "KOT").empty());
  EXPECT_TRUE(std::filesystem::exists(folder + "/A.tbc"));
}

// An empty folder is not an error: the message is shown and the result is 0.
TEST_F(CollectorTest, AFolderWithoutCollectorFilesSaysSo) {
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(ImportCollectorFile(&kRoutines), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(Shows(Snapshots()[0], "Brak zbiorów kolektora.")) << Snapshots()[0];
}

}  // namespace
