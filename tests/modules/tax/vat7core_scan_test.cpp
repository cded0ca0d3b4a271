// The register tables of a VAT return computation: the month scans with
// their edges, the opening that waits for another station's lock, and the
// share prompt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/vat/vat_decl_sums.h"
#include "env/dbf/dbf_field.h"
#include "tests/modules/tax/vat7core_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace vat7f;
using vat7test::Purchase;
using vat7test::Sale;

class Vat7Scan : public vat7test::Vat7Firm {};

TEST_F(Vat7Scan, APurchaseBelongsToTheMonthOfItsVatDate) {
  AddPurchases({{100.00, 23.00, "20190131"}, {200.00, 46.00, "20190201"}, {400.00, 92.00, "        "},
                {800.00, 184.00, "20190228"}, {1600.00, 368.00, "20190301"}});
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  struct Case {
    int month;
    double net, vat;
  } cases[] = {{1, 100, 23}, {2, 1000, 230}, {3, 1600, 368}, {4, 0, 0}, {12, 0, 0}};
  for (const Case& c : cases) {
    VatDeclSums sums{};
    EXPECT_EQ(ScanPurchaseItemsMonth(&sums, 2019, c.month, 0), 0);
    EXPECT_DOUBLE_EQ(sums.otherForTaxedNet, c.net) << c.month;
    EXPECT_DOUBLE_EQ(sums.otherForTaxedVat, c.vat) << c.month;
  }
  CloseVatRegisterTables();
}

// Before 2024 the purchases go through the accumulator by purchase kind,
// which takes a reverse-charge mark '5' as a purchase the buyer settles;
// from 2024 the purchase types decide and the mark is not read.
class Vat7ScanByYear : public vat7test::Vat7Firm, public ::testing::WithParamInterface<int> {
 protected:
  Vat7ScanByYear() { year = GetParam(); }
};

TEST_P(Vat7ScanByYear, TheReverseChargeMarkCountsBefore2024Only) {
  Purchase reverse{1000.00, 230.00, year == 2019 ? "20190310" : "20240310"};
  reverse.reverse = "5";
  AddPurchases({reverse});
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  VatDeclSums sums{};
  EXPECT_EQ(ScanPurchaseItemsMonth(&sums, year, 3, 0), 0);
  CloseVatRegisterTables();
  const bool marked = year < 2024;
  EXPECT_DOUBLE_EQ(sums.buyerPaysNet, marked ? 1000.00 : 0);
  EXPECT_DOUBLE_EQ(sums.buyerPaysVat, marked ? 230.00 : 0);
  EXPECT_DOUBLE_EQ(sums.otherForTaxedVat, 230.00);
}
INSTANTIATE_TEST_SUITE_P(Years, Vat7ScanByYear, ::testing::Values(2019, 2024));

TEST_F(Vat7Scan, SalesDocumentsThatAddNothingAndTheMarkOfTheirNumbers) {
  Sale advance{1, 1000.00, 230.00};
  advance.documentKind = 9;
  advance.nrm = 4;
  Sale oss{1, 50.00, 11.50};
  oss.supply = "4";
  AddSales({{1, 100.00, 23.00}, advance, oss});
  OpenReturns(3);
  SetVat7Mark(&Vat7Returns(), A(11), 'N');
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  VatDeclSums sums{};
  EXPECT_EQ(ScanSalesItemsMonth(&sums, 2019, 3, &Vat7Returns()), 0);
  EXPECT_DOUBLE_EQ(sums.basicNet, 100.00);
  EXPECT_DOUBLE_EQ(sums.basicVat, 23.00);
  EXPECT_EQ(Vat7Mark(&Vat7Returns(), A(11)), 'T');
  // Another month: nothing added and no mark.
  VatDeclSums april{};
  SetVat7Mark(&Vat7Returns(), A(11), 'N');
  EXPECT_EQ(ScanSalesItemsMonth(&april, 2019, 4, &Vat7Returns()), 0);
  EXPECT_DOUBLE_EQ(april.basicNet, 0);
  EXPECT_EQ(Vat7Mark(&Vat7Returns(), A(11)), 'N');
  CloseVatRegisterTables();
}

TEST_F(Vat7Scan, TheAuxiliaryRegisterAddsAdvanceAndCorrectionDocumentsNotToReceipts) {
  Sale toReceipt{1, 400.00, 92.00};
  toReceipt.documentKind = 3;
  toReceipt.sort = "3";
  Sale correction{1, 20.00, 4.60};
  correction.documentKind = 3;
  correction.sort = " ";
  Sale advance{1, 300.00, 69.00};
  advance.documentKind = 9;
  Sale invoice{1, 8000.00, 1840.00};  // an invoice of the auxiliary register
  AddSales({toReceipt, correction, advance, invoice}, true);
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  VatDeclSums sums{};
  EXPECT_EQ(ScanAuxSalesItemsMonth(&sums, 2019, 3), 0);
  EXPECT_DOUBLE_EQ(sums.basicNet, 320.00);
  EXPECT_DOUBLE_EQ(sums.basicVat, 73.60);
  CloseVatRegisterTables();
}

TEST_F(Vat7Scan, AMissingRegisterTableOpensNone) {
  d4close_all(s);
  fs::remove(Yearly("Q5ZAKU", 2019));
  EXPECT_EQ(OpenVatRegisterTables(), -1);
  EXPECT_EQ(SalesBinding.table, nullptr);
  EXPECT_EQ(SecondSalesItemsBinding.table, nullptr);
  EXPECT_EQ(PurchasesBinding.table, nullptr);
  EXPECT_EQ(ReceiptsBinding.table, nullptr);
  // Nothing was created in its place, and the user knows why nothing is
  // computed.
  EXPECT_FALSE(fs::exists(Yearly("Q5ZAKU", 2019)));
  EXPECT_EQ(Shown("Brak pliku Q5ZAKU19.DBF. Deklaracja nie została obliczona."), 1) << AllShots();
}

// The receipt tables belong to the retail module: a firm that never opened
// it has none, and the return is computed from the other registers without
// any message and without making them.  A set with only some of them is
// damaged, and is told as a missing table.
void RemoveYearly(const std::string& dbf) {
  fs::remove(dbf);
  fs::remove(dbf.substr(0, dbf.size() - 3) + "MDX");
}

TEST_F(Vat7Scan, WithoutReceiptTablesTheOthersOpenAndNoneIsMade) {
  AddPurchases({{100.00, 23.00, "20190310"}});
  d4close_all(s);
  for (const char* stem : {"Q5PARO", "Q5PARE", "Q5PARA"}) RemoveYearly(Yearly(stem, 2019));
  ASSERT_EQ(OpenVatRegisterTables(), 0) << AllShots();
  EXPECT_EQ(ReceiptsBinding.table, nullptr);
  EXPECT_EQ(ReceiptItemsBinding.table, nullptr);
  EXPECT_EQ(ReceiptInvoicesBinding.table, nullptr);
  VatDeclSums sums{};
  EXPECT_EQ(ScanPurchaseItemsMonth(&sums, 2019, 3, 0), 0);
  EXPECT_DOUBLE_EQ(sums.otherForTaxedVat, 23.00);
  CloseVatRegisterTables();
  for (const char* stem : {"Q5PARO", "Q5PARE", "Q5PARA"}) EXPECT_FALSE(fs::exists(Yearly(stem, 2019))) << stem;
  EXPECT_TRUE(AllShots().find("Brak pliku") == std::string::npos) << AllShots();
}

TEST_F(Vat7Scan, APartialSetOfReceiptTablesIsToldAndOpensNone) {
  d4close_all(s);
  RemoveYearly(Yearly("Q5PARE", 2019));
  EXPECT_EQ(OpenVatRegisterTables(), -1);
  EXPECT_EQ(Shown("Brak pliku Q5PARE19.DBF. Deklaracja nie została obliczona."), 1) << AllShots();
  for (TableBinding* b : {&SalesBinding, &PurchaseItemsBinding, &ReceiptInvoicesBinding, &ReceiptsBinding})
    EXPECT_EQ(b->table, nullptr);
  EXPECT_FALSE(fs::exists(Yearly("Q5PARE", 2019)));
}

// ---- two stations ---------------------------------------------------------------------

class Vat7Stations : public vat7test::Vat7Firm {
 protected:
  void SetUp() override {
    Vat7Firm::SetUp();
    d4close_all(s);
    platform::SetVirtualClock(false);
    top_ = fs::path(data).parent_path().string();
  }
  std::string top_;
  vat7test::PurchaseLocker stationB;
};

TEST_F(Vat7Stations, TheOpeningWaitsWhileAnotherStationLocksThePurchasePositions) {
  AddPurchases({{4000.00, 920.00}});
  d4close_all(s);
  stationB.Start(top_, s, 0);
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  // The tables are this station's now: the month is scanned whole.
  VatDeclSums sums{};
  EXPECT_EQ(ScanPurchaseItemsMonth(&sums, 2019, 3, 0), 0);
  EXPECT_DOUBLE_EQ(sums.otherForTaxedVat, 920.00);
  CloseVatRegisterTables();
  EXPECT_EQ(stationB.Finish(), 0);
}

// With the receipt tables present they are locked with the others: a
// station holding the receipt items makes the computation wait.
TEST_F(Vat7Stations, TheOpeningWaitsWhileAnotherStationLocksTheReceiptItems) {
  stationB.Start(top_, s, 0, [] {
    if (OpenReceiptItemsTable(0) != 0 || set_lock(ReceiptItemsBinding.table, -1) != 0) return (DbfTable*)nullptr;
    return ReceiptItemsBinding.table;
  });
  ASSERT_EQ(OpenVatRegisterTables(), 0);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  EXPECT_NE(ReceiptItemsBinding.table, nullptr);
  CloseVatRegisterTables();
  EXPECT_EQ(stationB.Finish(), 0);
}

TEST_F(Vat7Stations, EscInTheWaitGivesUpWithNoTableLeftOpen) {
  stationB.Start(top_, s, 27);
  EXPECT_EQ(OpenVatRegisterTables(), -1);
  EXPECT_EQ(vat7test::PurchaseLocker::Text(), "Oczekiwanie na dostęp do danych.");
  EXPECT_EQ(SalesBinding.table, nullptr);
  EXPECT_EQ(PurchaseItemsBinding.table, nullptr);
  EXPECT_EQ(ReceiptsBinding.table, nullptr);
  EXPECT_EQ(stationB.Finish(), 0);
}

// ---- the share of taxed sales ------------------------------------------------------------

TEST_F(Vat7Scan, TheShareComesFromTheYearsReturnsOrIsAsked) {
  OpenReturns(2);
  SetBox(L(1), 0);
  WriteReturn();
  ASSERT_EQ(d4go(Vat7Returns().table, 5), 0);
  SetBox(L(1), 73);
  WriteReturn();
  CloseReturns();
  EXPECT_EQ(AskSalesShare(2019, 6, 1, 1, 0), 73);
  // A year without returns asks, proposing 100; above 100 is refused.
  uitest::Snap();
  uitest::Type("101");
  uitest::Key(kKeyF2);
  uitest::Snap();
  uitest::Key(kKeyEnter);
  uitest::Type("85");
  uitest::Key(kKeyF2);
  RunScreen([&] { EXPECT_EQ(AskSalesShare(2017, 1, 1, 1, 0), 85); });
  ASSERT_EQ(uitest::Snapshots().size(), 2u);
  EXPECT_TRUE(Has(uitest::Snapshots()[0], "Wpisz wartość współczynnika dla roku 2017.")) << uitest::Snapshots()[0];
  EXPECT_TRUE(Has(uitest::Snapshots()[0], "sprzedaż opodatkowana / sprzedaż [%] =  100"))
      << uitest::Snapshots()[0];
  EXPECT_TRUE(Has(uitest::Snapshots()[1], "Wartość poza zakresem.")) << uitest::Snapshots()[1];
}

TEST_F(Vat7Scan, ANewJpkRecordTakesTheShareOfTheRecordBefore) {
  VatReturnRecord jpk{};
  ASSERT_EQ(OpenVatReturnsTable(&jpk, 1, 2020, 13, 0), 0);
  struct Row {
    int month, correction, share;
  } rows[] = {{4, 0, 60}, {5, 0, 70}, {5, 1, 0}};
  for (const Row& r : rows) {
    ASSERT_EQ(d4append_start(jpk.table, 0), 0);
    d4blank(jpk.table);
    SetVat7Amount(&jpk, MIE, r.month);
    SetVat7Amount(&jpk, K(3), r.correction);
    SetVat7Amount(&jpk, L(1), r.share);
    ASSERT_EQ(d4append(jpk.table), 0);
  }
  const int32_t current = d4recno(jpk.table);
  EXPECT_EQ(AskSalesShare(2020, 5, 0, 13, 1, &jpk), 70);
  EXPECT_EQ(d4recno(jpk.table), current);
  EXPECT_EQ(AskSalesShare(2020, 5, 0, 13, 0, &jpk), 60);
  EXPECT_EQ(d4recno(jpk.table), current);
  d4close(jpk.table);
}

}  // namespace
