// Payments of sales documents: Ctrl+P adds what is paid at the book rate to
// the paid amount, " KP " writes a numbered cash receipt and the document
// follows its cash rows, a negative amount makes a cash payment (KW), the
// cash offer after a cash sale, and two stations writing receipts at once
// get distinct consecutive numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "env/program/rights.h"
#include "modules/vat/salesops/sales_payments.h"
#include "tests/modules/vat/sales_ops/sales_ops_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesopstest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;
using uitest::Type;
using stationtest::WaitForFile;

constexpr int kStationReceipts = 8;

class SalesPaymentsTest : public SalesOpsScreen {
 public:
  // " Drukuj " / " KP " on the pointed document with the amount typed
  // (none: the proposal kept), F2, and the voucher not printed.
  static void KpScript(const char* amount = nullptr, bool written = true) {
    Key('r');
    Key('k');
    Snap();
    if (amount) {
      Key(kKeyDown);
      Type(amount);
    }
    Key(kKeyF2);
    if (written) Key(kKeyEsc);  // the voucher's print settings
    Key(kKeyEsc);               // the print menu
  }
  // `count` unpaid cash sales of 100.00 net.
  static void AddCashSales(int count) {
    for (int i = 0; i < count; ++i) {
      Doc d;
      d.number = 1 + i;
      d.form = "GOTÓWKA"_cp;
      AddSale(d, {{100, 1}});
    }
  }
};

// Ctrl+P on an EUR document of 100.00 at KKS 4.5 with 20.00 paid shows
// the remaining 360.00 PLN; paying 180.00 PLN adds 40.00 EUR (KZA 60.00)
// and stores the description; a document whose KKS is 0 converts at 1; Esc
// stores nothing; without the right of " Płatność " nothing opens.
TEST_F(SalesPaymentsTest, CtrlPAddsThePaymentAtTheBookRate) {
  struct Case {
    double rate;
    const char* typed;
    int closing;
    bool right;
    const char* shown;
    std::string kza;
  } cases[] = {
      {4.5, "180", kKeyF2, true, "360.00", "60.0"},
      {0, "50", kKeyF2, true, "80.00", "70.0"},
      {4.5, "180", kKeyEsc, true, "360.00", "20.0"},
      {4.5, "180", kKeyF2, false, "Zabroniony dostęp !", "20.0"},
  };
  int number = 0;
  for (const Case& c : cases) {
    OpenTables(1);
    Doc d;
    d.number = ++number;
    d.paid = 20;
    long rec = AddForeignSale(d, {{81.30, 1}}, "EUR", c.rate);
    SdSetNumber(kSdBRU, 100);
    ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
    std::memset(env->rightsTable, 0xFF, kRightsBytes);
    if (!c.right) Refuse(1145);
    Snapshots().clear();
    Key(kKeyEnd);
    Key(kCtrlP);
    Snap();
    if (c.right) {
      Type(c.typed);
      Key(kKeyEnter);  // the date kept
      Key(kKeyEnter);
      Type("wpłata gotówką"_cp);
      Key(c.closing);
    } else {
      Key(kKeyEsc);
    }
    Key(kKeyEsc);
    RunRegister();
    EXPECT_TRUE(Said(c.shown)) << c.rate << Screens();
    std::vector<std::string> docs = Docs("KZA,ZAP");
    ASSERT_EQ(docs.size(), static_cast<std::size_t>(rec));
    EXPECT_EQ(docs.back().substr(0, docs.back().find('|')), c.kza) << c.rate << " " << c.closing;
    EXPECT_EQ(docs.back().back(), 'N');
  }
}

// " KP " proposes the remaining amount in PLN, writes a KP row of the
// document numbered from 1 with its number, buyer and settlement key, and
// the document's paid amount and paid mark follow its rows; the second
// receipt of the rest is number 2 and pays the document in full.  An
// amount of 0 writes nothing.
TEST_F(SalesPaymentsTest, KpWritesANumberedReceiptAndTheDocumentFollows) {
  Doc d;
  d.number = 7;
  d.form = "GOTÓWKA"_cp;
  long rec = AddSale(d, {{100, 1}});
  KpScript("100");
  KpScript("0", false);
  KpScript();
  RunRegister();
  EXPECT_TRUE(Said("Wprowadź kwotę płatności")) << Screens();
  EXPECT_TRUE(Said("123.00")) << Screens();
  std::vector<std::string> cash = Rows(CashFile(), "TYP,TKA,TYK,NUM,KWO,DAT,DOK,NA1,TYZ,ROK,REK,WAL");
  ASSERT_EQ(cash.size(), 2u) << Screens();
  EXPECT_EQ(cash[0], "1|G|0|1|100.0|2025-03-10|7|Odbiorca|1|2025|" + std::to_string(rec) + "|PLN");
  EXPECT_EQ(cash[1], "1|G|0|2|23.0|2025-03-10|7|Odbiorca|1|2025|" + std::to_string(rec) + "|PLN");
  std::vector<std::string> docs = Docs("KZA,ZAP");
  EXPECT_EQ(docs[0], "123.0|T");
}

// What a document has paid without a cash row (Ctrl+P, the rate
// difference) stays paid after a " KP ": the receipt adds to it, and its
// note is added to the payment description.
TEST_F(SalesPaymentsTest, KpAddsToWhatWasPaidBefore) {
  Doc d;
  d.paid = 20;
  d.form = "GOTÓWKA"_cp;
  long rec = AddSale(d, {{100, 1}});
  SdSetText(kSdOZA, "przelew");
  ASSERT_EQ(d4write(SalesTable(), static_cast<int32_t>(rec)), 0);
  KpScript("50");
  RunRegister();
  EXPECT_TRUE(Said("103.00")) << Screens();
  std::vector<std::string> docs = Docs("KZA,ZAP,OZA");
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(docs[0].substr(0, 20), "70.0|N|przelew *KP 1") << docs[0];
  EXPECT_EQ(Rows(CashFile(), "KWO"), std::vector<std::string>{"50.0"});
}

// A negative amount (a correction paid back) makes a cash payment row KW,
// numbered in its own sequence.
TEST_F(SalesPaymentsTest, ANegativeAmountMakesAPaymentRow) {
  Doc d;
  d.kind = kSaleFK;
  long rec = AddSale(d, {{-50, 1}});
  GoDoc(rec);
  Key(kKeyEsc);  // the voucher's print settings
  // (The voucher is not printed: its settings are left with Esc.)
  AddSalesCashEntry("20250311", -61.5);
  platform::HeadlessClearScript();
  std::vector<std::string> cash = Rows(CashFile(), "TYP,NUM,KWO,DAT,REK");
  ASSERT_EQ(cash.size(), 1u);
  EXPECT_EQ(cash[0], "2|1|-61.5|2025-03-11|" + std::to_string(rec));
}

// After a cash sale is saved the paid amount is offered for the cash book
// (option "Zapłacone dokumenty automatycznie dopisywać do kasy?"); a
// transfer, an option 'N' or Esc add nothing.
TEST_F(SalesPaymentsTest, TheCashOfferAfterASaleAddsItsRow) {
  struct Case {
    const char* form;
    char option;
    int closing;
    int rows;
  } cases[] = {
      {"GOTÓWKA"_cp, 'T', kKeyF2, 1},
      {"ZAPŁACONO GOTÓWKĄ"_cp, 'T', kKeyEsc, 0},
      {"PRZELEW", 'T', kKeyF2, 0},
      {"GOTÓWKA"_cp, 'N', kKeyF2, 0},
  };
  for (const Case& c : cases) {
    OpenTables(1);
    const std::size_t before = Rows(CashFile(), "KWO").size();
    RegisterOptions.paidToCashBook = c.option;
    Doc d;
    d.form = c.form;
    d.paid = 123;
    d.zap = 'T';
    AddSale(d, {{100, 1}});
    Snapshots().clear();
    Key(c.closing);
    Key(kKeyEsc);  // the voucher's print settings
    int added = AskSalesCashPayment();
    platform::HeadlessClearScript();
    EXPECT_EQ(added, c.rows) << c.form << c.option;
    EXPECT_EQ(Rows(CashFile(), "KWO").size(), before + static_cast<std::size_t>(c.rows)) << c.form << c.option;
    // The row is the payment the document holds already.
    EXPECT_EQ(Docs("KZA").back(), "123.0") << c.form << c.option;
  }
}

// The second station: " KP " on each of its documents.
TEST_F(SalesPaymentsTest, DISABLED_ReceiptStation) {
  const char* top = std::getenv("QUIL_STATION_TOP");
  ASSERT_NE(top, nullptr);
  WorkIn(top);
  std::ofstream(std::string(top) + "/B.ready") << "1";
  ASSERT_TRUE(WaitForFile(std::string(top) + "/go"));
  // The station's documents are the second half of the list, from its end.
  Key(kKeyEnd);
  for (int i = 0; i < kStationReceipts; ++i) {
    KpScript();
    Key(kKeyUp);
  }
  Key(kKeyEsc);
  RunRegister();
  d4close_all(s);
  std::ofstream(std::string(top) + "/B.done") << "1";
}

// Two stations write " KP " receipts at once, each for its own documents:
// every receipt of the year has its own number, from 1 without a gap.
TEST_F(SalesPaymentsTest, TwoStationsNumberTheirReceiptsApart) {
  const std::string top = Top();
  WorkIn(top);
  AddCashSales(2 * kStationReceipts);
  // The settlements table, as a firm has it before the stations work (two
  // stations making a missing table at once is not what is tested here).
  ASSERT_EQ(OpenSettlementsTable(0), 0);
  d4close_all(s);
  OpenTables(1);
  ASSERT_EQ(stationtest::StartOtherStation(Top(), "SalesPaymentsTest.DISABLED_ReceiptStation"), 0);
  ASSERT_TRUE(WaitForFile(top + "/B.ready")) << stationtest::OtherOutput(top);
  std::ofstream(top + "/go") << "1";
  Key(kKeyHome);
  for (int i = 0; i < kStationReceipts; ++i) {
    KpScript();
    Key(kKeyDown);
  }
  Key(kKeyEsc);
  RunRegister();
  ASSERT_TRUE(WaitForFile(top + "/B.done", 120)) << stationtest::OtherOutput(top);
  std::vector<std::string> rows = Rows(CashFile(), "NUM,REK");
  ASSERT_EQ(rows.size(), 2u * kStationReceipts) << stationtest::OtherOutput(top) << Screens();
  std::set<int> numbers;
  std::set<std::string> documents;
  for (const std::string& row : rows) {
    numbers.insert(std::atoi(row.c_str()));
    documents.insert(row.substr(row.find('|') + 1));
  }
  EXPECT_EQ(numbers.size(), rows.size()) << "a KP number given twice";
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), 2 * kStationReceipts);
  EXPECT_EQ(documents.size(), rows.size()) << "a document paid twice";
}

}  // namespace
