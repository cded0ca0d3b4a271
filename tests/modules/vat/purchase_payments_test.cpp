// The cash payment " KW " of a purchase document: the amount proposed at
// the book rate, the cash row it writes with the document's settlement
// row, an amount of 0 that writes nothing, and two stations paying at once
// getting consecutive cash numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/tables/special.h"
#include "env/io/folders.h"
#include "env/program/ui_hooks.h"
#include "main/main_program.h"
#include "modules/vat/registers/purchase_payments.h"
#include "tests/modules/vat/purchase_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace purchasetest;
using maintest::Shows;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;

class PurchasePayment : public PurchaseScreen {
 protected:
  void SetUp() override {
    PurchaseScreen::SetUp();
    // The firm's name and address for the voucher.
    ASSERT_NE(TaxpayerRecord(), nullptr);
    d4close(TaxpayerBinding.table);
    TaxpayerBinding.table = nullptr;
  }
  // An EUR purchase of 100.00 gross at the book rate 4.30, unpaid.
  long AddEuroPurchase(const std::string& number = "FV/EUR/1") {
    Document d;
    d.number = number;
    d.currency = "EUR";
    d.net = 81.30;
    d.vat = 18.70;
    d.gross = 100;
    d.vatRate = 4.25;
    d.bookRate = 4.30;
    long rec = AddDocument(d);
    AddPosition(rec, 1, {81.30, 18.70, 100});
    return rec;
  }
  // " Drukuj " -> " KW " on the pointed document.
  static void OpenKw() {
    Key('r');
    Key('k');
  }
};

TEST_F(PurchasePayment, KwProposesTheRestAtTheBookRateAndWritesTheCashRowAndTheSettlementRow) {
  long rec = AddEuroPurchase();
  OpenKw();
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);  // the voucher's print settings: not printed
  Snap();
  Key(kKeyEsc);  // the print menu
  Key(kKeyEsc);  // the register
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 3u);
  EXPECT_TRUE(Shows(Snapshots()[1], "Dowód wpłaty/wypłaty")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[2], "Wprowadź kwotę płatności")) << Snapshots()[2];
  EXPECT_TRUE(Shows(Snapshots()[0], "Wprowadź kwotę płatności")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[0], "430.00")) << Snapshots()[0];
  d4close_all(s);
  std::vector<std::string> cash = DbfRows(CashFile(), "TYP,TKA,NUM,KWO,DOK,WAL,TYZ,REK,ROK,DAT");
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0], "2|G|1|-430.0|FV/EUR/1|PLN|2|" + std::to_string(rec) + "|2025|2025-03-10") << cash[0];
  std::vector<std::string> settlement = DbfRows(SettlementsFile(), "TYZ,ROK,REK,DOK,KWO");
  ASSERT_EQ(settlement.size(), 1u);
  EXPECT_EQ(settlement[0], "2|2025|" + std::to_string(rec) + "|FV/EUR/1|430.0") << settlement[0];
  std::vector<std::string> document = DbfRows(DocumentsFile(), "KZA,ZAP");
  ASSERT_EQ(document.size(), 1u);
  EXPECT_EQ(document[0], "100.0|T") << document[0];
}

TEST_F(PurchasePayment, AnAmountOfZeroWritesNothing) {
  AddEuroPurchase();
  OpenKw();
  Key(kKeyDown);  // the amount paid
  Type("0");
  Snap();
  Key(kKeyF2);
  Snap();
  Key(kKeyEsc);
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(Shows(Snapshots()[0], "430.00")) << Snapshots()[0];
  // The window's help line names its own F2 only, and the register's F2
  // comes back when it closes.
  EXPECT_TRUE(Shows(Snapshots()[0], "[F2]-Zapisz")) << Snapshots()[0];
  EXPECT_FALSE(Shows(Snapshots()[0], "Podgląd")) << Snapshots()[0];
  EXPECT_TRUE(Shows(Snapshots()[1], "[F2]-Podgląd")) << Snapshots()[1];
  EXPECT_FALSE(Shows(Snapshots()[1], "Zapisz")) << Snapshots()[1];
  d4close_all(s);
  EXPECT_TRUE(DbfRows(CashFile(), "NUM").empty());
  EXPECT_FALSE(fs::exists(SettlementsFile()));
}

// " Pozycje " of an existing document: after its positions the header
// carries their sums and the settlement row is written.
// A paid document stays paid.
TEST_F(PurchasePayment, ThePositionsItemPutsTheSumsIntoTheHeaderAndWritesTheSettlementRow) {
  Document unpaid, paid;
  unpaid.number = "FV/7";
  paid.number = "FV/8";
  paid.zap = 'T';
  paid.paid = 246;
  long first = AddDocument(unpaid);
  AddPosition(first, 1, {200, 46, 246});
  long second = AddDocument(paid);
  AddPosition(second, 1, {200, 46, 246});
  for (int i = 0; i < 2; ++i) {
    Key('m');        // " Modyfikuj "
    Key('p');        // " Pozycje "
    Key(kKeyEsc);    // the positions
    Key(kKeyEsc);    // the menu
    Key(kKeyUp);
  }
  Key(kKeyEsc);      // the register
  RunRegister();
  d4close_all(s);
  std::vector<std::string> docs = DbfRows(DocumentsFile(), "NRV,NET,VAT,BRU,ZAP");
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0], "FV/7|200.0|46.0|246.0|N");
  EXPECT_EQ(docs[1], "FV/8|200.0|46.0|246.0|T");
  std::vector<std::string> settlement = DbfRows(SettlementsFile(), "ROL,REK,KWO,ZAP");
  ASSERT_EQ(settlement.size(), 2u);
  std::sort(settlement.begin(), settlement.end());
  EXPECT_EQ(settlement[0], "N|" + std::to_string(first) + "|246.0|0.0");
  EXPECT_EQ(settlement[1], "R|" + std::to_string(second) + "|246.0|246.0");
}

// After a new invoice is saved with options 43 and 22, each goods position
// gives its card the purchase price at the document's VAT rate.
TEST_F(PurchasePayment, GoodsPositionsGiveTheirCardsThePurchasePriceAtTheDocumentsRate) {
  ASSERT_EQ(OpenGoodsTable(0), 0);
  DbfTable* goods = GoodsBinding.table;
  ASSERT_EQ(d4append_start(goods, 0), 0);
  d4blank(goods);
  f4assign(BoundField(&GoodsBinding, "KOD"), "T1");
  f4assign(BoundField(&GoodsBinding, "NA1"), "Towar");
  f4assign_double(BoundField(&GoodsBinding, "CZN"), 1);
  ASSERT_EQ(d4append(goods), 0);
  ASSERT_EQ(d4flush(goods), 0);
  long rec = AddEuroPurchase();
  DbfTable* items = PurchaseItemsBinding.table;
  ASSERT_EQ(d4go(items, 1), 0);
  f4assign(BoundField(&PurchaseItemsBinding, "KOT"), "T1");
  f4assign_long(BoundField(&PurchaseItemsBinding, "ZRP"), 1);
  f4assign_double(BoundField(&PurchaseItemsBinding, "CEN"), 10);
  f4assign_double(BoundField(&PurchaseItemsBinding, "KVA"), 4.3);
  ASSERT_EQ(d4write(items, 1), 0);
  GoDocument(rec);
  Key('t');        // "Czy aktualizować cenę zakupu w spisie ?"
  for (int i = 0; i < 4; ++i) Key(kKeyEsc);
  EXPECT_EQ(UpdateGoodsPurchasePrices(items, PurchaseItemsBinding.tags[3], BoundField(&PurchaseItemsBinding, "REK"),
                                      1),
            0);
  platform::HeadlessClearScript();
  ASSERT_EQ(d4go(goods, 1), 0);
  EXPECT_DOUBLE_EQ(f4double(BoundField(&GoodsBinding, "CZN")), 43.0);
  // A correction changes no price.
  f4assign_double(BoundField(&GoodsBinding, "CZN"), 1);
  ASSERT_EQ(d4write(goods, 1), 0);
  EXPECT_EQ(UpdateGoodsPurchasePrices(items, PurchaseItemsBinding.tags[3], BoundField(&PurchaseItemsBinding, "REK"),
                                      3),
            0);
  ASSERT_EQ(d4go(goods, 1), 0);
  EXPECT_DOUBLE_EQ(f4double(BoundField(&GoodsBinding, "CZN")), 1.0);
}

// ---- two stations ------------------------------------------------------------------------

class PurchasePaymentStations : public PurchasePayment {
 protected:
  // Pays 10.00 of each of five documents through " KW ", from the last one
  // up, once the other station is there too.
  static void PayFive(const std::string& go) {
    ASSERT_EQ(WaitForFile(go), true);
    for (int i = 0; i < 5; ++i) {
      OpenKw();
      Key(kKeyDown);  // the amount paid
      Type("10");
      Key(kKeyF2);
      Key(kKeyEsc);   // the voucher's print settings
      Key(kKeyEsc);   // the print menu
      Key(kKeyUp);
    }
    Key(kKeyEsc);
    RunRegister();
  }
};

TEST_F(PurchasePaymentStations, DISABLED_Station) {
  const char* top = std::getenv("QUIL_PURCHASE_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  PayFive(std::string(top) + "/go");
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

TEST_F(PurchasePaymentStations, TwoStationsPayingAtOnceGetConsecutiveNumbers) {
  for (int i = 1; i <= 5; ++i) AddEuroPurchase("FV/EUR/" + std::to_string(i));
  // The firm's settlements table is there before the stations pay (two
  // stations making a missing table at once is not what is tested here).
  ASSERT_EQ(OpenSettlementsTable(0), 0);
  d4close(SettlementsBinding.table);
  SettlementsBinding.table = nullptr;
  const std::string top = Top();
  WorkIn(top);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  ASSERT_EQ(quiltest::Run("QUIL_PURCHASE_TOP=" + top + " " + self +
                          " --gtest_also_run_disabled_tests --gtest_filter=PurchasePaymentStations.DISABLED_Station > " +
                          top + "/B.out 2>&1 &"),
            0);
  ASSERT_TRUE(WaitForFile(top + "/B.ready")) << quiltest::ReadFile(top + "/B.out");
  std::ofstream(top + "/go") << "1";
  PayFive(top + "/go");
  ASSERT_TRUE(WaitForFile(top + "/B.done", 60)) << quiltest::ReadFile(top + "/B.out");
  d4close_all(s);
  std::vector<std::string> numbers = DbfRows(CashFile(), "NUM");
  std::vector<int> n;
  for (const std::string& row : numbers) n.push_back(std::atoi(row.c_str()));
  std::sort(n.begin(), n.end());
  ASSERT_FALSE(n.empty()) << quiltest::ReadFile(top + "/B.out");
  for (std::size_t i = 0; i < n.size(); ++i) EXPECT_EQ(n[i], static_cast<int>(i) + 1);
  EXPECT_EQ(n.size(), 10u) << quiltest::ReadFile(top + "/B.out");
}

}  // namespace
