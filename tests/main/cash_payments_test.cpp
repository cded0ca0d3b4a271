// Cash payments posted into the documents they pay: the paid amount and
// flag of sales and purchase documents and of their settlement rows
// recomputed from all the document's cash rows, the currency rate, the VAT
// date under the cash method, the split of a paid gross amount, and the
// document's lock released on every path; read back with python3-dbfread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cash/cash_book.h"
#include "env/dbf/dbf_lock.h"
#include "tests/main/cash_fixture.h"

namespace QUIL_FILE_SCOPE {

using cashtest::CashTest;

constexpr int kOwnTables = kPostOpenSales | kPostOpenPurchases | kPostOpenLedger;

class CashPaymentsTest : public CashTest {
 protected:
  // Writes a cash row for the document and posts it.
  void Pay(char type, double amount, const char* date, int kind, long rec) {
    AddCashRow(type, amount, date, kind, rec);
    ASSERT_EQ(PostCashPaymentToDocument(0, "gotowka", kOwnTables), 0) << AllShots();
  }
  std::vector<std::string> Sales() { return Read("Q5SPRZ25.DBF", "REC,KZA,ZAP,DAV,OZA"); }
  std::vector<std::string> Settlements() { return Read("Q5ROZL.DBF", "TYZ,REK,KWO,ZAP,ROL"); }
};

TEST_F(CashPaymentsTest, ReceiptsAddUpAndADeletedOneIsTakenOutBeforeItGoes) {
  AddSales({.rec = 1, .gross = 100});
  Pay(kCashReceipt, 60, "20250305", kSettlementSales, 1);
  EXPECT_EQ(Sales(), std::vector<std::string>{"1|60.0|N|None|gotowka"});
  Pay(kCashReceipt, 40, "20250306", kSettlementSales, 1);
  EXPECT_EQ(Sales(), std::vector<std::string>{"1|100.0|T|None|gotowka"});
  EXPECT_EQ(Settlements(), std::vector<std::string>{"1|1|100.0|100.0|R"});
  // The cash book's delete: the change -KWO first, then the row goes.
  DbfTable* cash = CashBookBinding.table;
  ASSERT_EQ(d4go(cash, 2), 0);
  ASSERT_EQ(PostCashPaymentToDocument(-f4double(BoundField(&CashBookBinding, "KWO")), nullptr, kOwnTables), 0);
  d4delete(cash);
  ASSERT_EQ(d4flush(cash), 0);
  EXPECT_EQ(Sales(), std::vector<std::string>{"1|60.0|N|None|gotowka"});
  EXPECT_EQ(Settlements(), std::vector<std::string>{"1|1|100.0|60.0|N"});
}

TEST_F(CashPaymentsTest, RatesPurchasesAndSourcesThatPayNothing) {
  AddSales({.rec = 3, .gross = 100, .rate = 4.0});
  Pay(kCashReceipt, 400, "20250305", kSettlementSales, 3);
  EXPECT_EQ(Read("Q5SPRZ25.DBF", "REC,KZA,ZAP"), std::vector<std::string>{"3|100.0|T"});

  AddPurchase(5, 100, "20250301");
  Pay(kCashPayment, -100, "20250305", kSettlementPurchases, 5);
  EXPECT_EQ(Read("Q5ZAKU25.DBF", "REC,KZA,ZAP"), std::vector<std::string>{"5|100.0|T"});
  std::vector<std::string> rows = Settlements();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], "2|5|100.0|100.0|R");

  // An import from sales and a row without a source pay no document.
  AddCashRow(kCashReceipt, 50, "20250305", kSettlementSalesImport, 3);
  EXPECT_EQ(PostCashPaymentToDocument(0, "x", kOwnTables), 0);
  AddCashRow(kCashReceipt, 50, "20250305", 0, 0);
  EXPECT_EQ(PostCashPaymentToDocument(0, "x", kOwnTables), 0);
  EXPECT_EQ(Read("Q5SPRZ25.DBF", "REC,KZA,ZAP"), std::vector<std::string>{"3|100.0|T"});
  EXPECT_EQ(Settlements(), rows);
}

// Under the cash method a paid document's VAT date follows the payment: a
// set date later than the payment moves back to it, an earlier one stays,
// a payment before the sale date moves nothing.
TEST_F(CashPaymentsTest, CashMethodMovesTheSalesVatDateToThePayment) {
  RegisterOptions.cashMethodVat = 'T';
  struct Case {
    const char* paid;
    const char* dav;
    bool told;
  } cases[] = {{"20250310", "20250310", true}, {"20250320", "20250315", false}, {"20250228", "20250315", false}};
  long rec = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paid);
    ui->shown.clear();
    AddSales({.rec = rec, .gross = 100, .daw = "20250301", .dav = "20250315"});
    Pay(kCashReceipt, 100, c.paid, kSettlementSales, rec);
    std::vector<std::string> rows = Read("Q5SPRZ25.DBF", "REC,DAV");
    std::vector<std::string> items = Read("Q5SPRE25.DBF", "REK,DAV");
    std::string dav = std::string(c.dav, 4) + "-" + std::string(c.dav + 4, 2) + "-" + std::string(c.dav + 6, 2);
    EXPECT_EQ(rows.back(), std::to_string(rec) + "|" + dav);
    EXPECT_EQ(items.back(), std::to_string(rec) + "|" + dav);
    EXPECT_EQ(Said("Skorygowano datę rozliczenia VAT !"), c.told) << ui->all();
    ++rec;
  }
}

TEST_F(CashPaymentsTest, CashMethodDatesAPaidPurchaseNoEarlierThanItsReceipt) {
  RegisterOptions.cashMethodVat = 'T';
  AddPurchase(7, 100, "20250405");
  Pay(kCashPayment, -100, "20250401", kSettlementPurchases, 7);
  EXPECT_EQ(Read("Q5ZAKU25.DBF", "REC,ZAP,DAV"), std::vector<std::string>{"7|T|2025-04-05"});
  EXPECT_EQ(Read("Q5ZAKE25.DBF", "REK,DAV"), (std::vector<std::string>{"7|2025-04-05", "7|2025-04-05"}));
  EXPECT_TRUE(Said("Skorygowano datę rozliczenia VAT !")) << ui->all();
}

// Kinds 9 and 11 split the paid gross over their positions; a failing split
// writes nothing into the document and still releases its lock, so that no
// station is left waiting for it.
TEST_F(CashPaymentsTest, SplitOfThePaidGrossAndTheLockReleasedWhenItFails) {
  AddSales({.rec = 20, .tyv = 9, .gross = 123});
  AddCashRow(kCashReceipt, 61.5, "20250305", kSettlementSales, 20);
  ASSERT_EQ(PostCashPaymentToDocument(0, nullptr, kOwnTables), 0);
  EXPECT_EQ(Read("Q5SPRZ25.DBF", "REC,KZA,NET,VAT"), std::vector<std::string>{"20|61.5|50.0|11.5"});
  EXPECT_EQ(Read("Q5SPRE25.DBF", "REK,WNE,WAV"), std::vector<std::string>{"20|50.0|11.5"});

  // The caller's tables, open and positioned: the split fails on the
  // positions' missing document tag.
  ASSERT_EQ(OpenSalesTable(2025, 0, 1), 0);
  ASSERT_EQ(OpenSalesItemsTable(2025, 0, 1), 0);
  DbfTag* tag = SalesItemsBinding.tags[3];
  SalesItemsBinding.tags[3] = nullptr;
  AddCashRow(kCashReceipt, 61.5, "20250306", kSettlementSales, 20);
  EXPECT_EQ(PostPaymentToSales(123, nullptr, 0, kSettlementSales), -1);
  SalesItemsBinding.tags[3] = tag;
  DbfTable* sales = SalesBinding.table;
  EXPECT_EQ(d4lock_test(sales, 1), 0) << "the document stays locked";
  EXPECT_EQ(Read("Q5SPRZ25.DBF", "REC,KZA"), std::vector<std::string>{"20|61.5"});
}

}  // namespace
