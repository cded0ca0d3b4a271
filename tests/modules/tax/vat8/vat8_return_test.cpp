// The VAT-8 and VAT-9M returns: the edition of a month, the settlement,
// the computation from the purchase positions, and the carry-over into the
// next month (a sent month left as it is, December into the next year's
// table, the working year's table open again).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/xml/export_register.h"
#include "tests/modules/tax/vat8/vat8_fixture.h"

namespace QUIL_FILE_SCOPE {

namespace fs = std::filesystem;
using namespace vat7f;
using uitest::Key;

class Vat8Return : public vat8test::Vat8Firm {
 protected:
  // The return of the month computed with the purchase positions open.
  void Compute() {
    ASSERT_EQ(OpenPurchaseItemsTable(year, 0), 0);
    RunScreen([&] { ComputeVat8Return(&state); });
    d4close(PurchaseItemsBinding.table);
    PurchaseItemsBinding.table = nullptr;
  }
};

TEST_F(Vat8Return, EachMonthHasItsEdition) {
  struct Case {
    int year, month, vat8, vat9m;
  } cases[] = {{2017, 1, 8, 7},  {2018, 6, 8, 7},  {2018, 7, 9, 8},   {2019, 10, 9, 8},
               {2019, 11, 10, 9}, {2020, 9, 10, 9}, {2020, 10, 11, 10}, {2024, 5, 11, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
    EXPECT_EQ(Vat8Variant(8, c.year, c.month), c.vat8);
    EXPECT_EQ(Vat8Variant(9, c.year, c.month), c.vat9m);
  }
}

// VAT-8: the taxes less the taxes of intra-Community acquisitions and the
// surplus carried; what is left over is carried forward.  VAT-9M: the sum
// of its taxes.
TEST_F(Vat8Return, TheSettlement) {
  struct Case {
    double o02, o04, o12, o13;
    double o14, o15, o16;
  } cases[] = {{100, 50, 30, 200, 0, 80, 120}, {100, 50, 30, 20, 100, 0, 120}, {0, 0, 0, 0, 0, 0, 0}};
  Kind(8, 2019, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.o13);
    SetV(O(2), c.o02);
    SetV(O(4), c.o04);
    SetV(O(12), c.o12);
    SetV(O(13), c.o13);
    SettleVat8Return(&TaxVatReturns, 8);
    EXPECT_EQ(V(O(14)), c.o14);
    EXPECT_EQ(V(O(15)), c.o15);
    EXPECT_EQ(V(O(16)), c.o16);
  }
  Kind(9, 2019, 3);
  for (int i = 0; i < 4; ++i) SetV(O(2 + 2 * i), 10.0 * (i + 1));
  SettleVat8Return(&TaxVatReturns, 9);
  EXPECT_EQ(V(O(9)), 100);
}

// Each purchase of the month into its box (a position of another month
// left out), the firm's data into the header, the surplus carried kept.
TEST_F(Vat8Return, TheComputationFromThePurchasesOfTheMonth) {
  Kind(8, 2019, 3);
  Purchase(2, "1", " ", 1000, 230, "20190305");   // intra-Community acquisition
  Purchase(2, "5", " ", 500, 115, "20190306");    // ... of a means of transport
  Purchase(2, "7", " ", 50, 11.5, "20190307");    // ... of motor fuels
  Purchase(3, "1", " ", 200, 46, "20190308");     // import of services
  Purchase(3, "6", " ", 100, 23, "20190309");     // ... under art.28b
  Purchase(4, "1", "5", 300, 69, "20190310");     // goods, the buyer the taxpayer
  Purchase(4, "1", "8", 400, 92, "20190311");     // services, the buyer the taxpayer
  Purchase(2, "1", " ", 9000, 2070, "20190405");  // another month
  SetV(O(13), 40);
  SetV(O(14), 777);
  SetVat7Mark(&TaxVatReturns, A(1), '2');
  vat7test::Set(TaxpayerBinding, "EMA", "biuro@firma.pl");
  ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
  Compute();
  const double expected[] = {1550, 357, 200, 46, 100, 23, 300, 69, 400, 92, 115, 12};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(V(static_cast<int16_t>(O(1) + i)), expected[i]) << "O" << i + 1;
  EXPECT_EQ(V(O(13)), 40);
  EXPECT_EQ(V(O(14)), 357 + 46 + 23 + 69 + 92 - (115 + 12 + 40));
  EXPECT_EQ(T(D(1)), "5250001009");
  EXPECT_EQ(V(ROK), 2019);
  EXPECT_EQ(T(DAT), "20190328");
  EXPECT_EQ(quiltest::Utf8(T(H(1)).c_str()), "Urząd Skarbowy Warszawa-Mokotów");
  EXPECT_EQ(T(A(1)), "2");
  EXPECT_EQ(T(A(3)), "T");  // a correction gets its ORD-ZU
  EXPECT_EQ(T(A(2)), "1");
  EXPECT_EQ(T(A(4)), "N");
  EXPECT_EQ(T(I(1)), "Firma Testowa");
  EXPECT_EQ(T(D(2)), "012345678");
  EXPECT_EQ(T(H(2)), "biuro@firma.pl");

  // VAT-9M of the same month: the import of services and the buyer's boxes.
  Kind(9, 2019, 3);
  Person(true);
  Compute();
  const double vat9m[] = {200, 46, 100, 23, 300, 69, 400, 92, 230};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(V(static_cast<int16_t>(O(1) + i)), vat9m[i]) << "O" << i + 1;
  EXPECT_EQ(T(A(1)), "1");
  EXPECT_EQ(T(A(2)), "2");
  EXPECT_EQ(T(I(1)), "Kowalski Jan 15-01-1970");
  EXPECT_EQ(T(D(2)), "");
}

TEST_F(Vat8Return, WithoutTheFirmsNipTheComputationWarnsAndGoesOn) {
  Kind(8, 2019, 3);
  vat7test::Set(TaxpayerBinding, "NIP", "");
  ASSERT_EQ(d4write(TaxpayerBinding.table, 1), 0);
  Purchase(2, "1", " ", 100, 23, "20190305");
  Compute();
  EXPECT_EQ(Shown("Brak NIP firmy !"), 1) << AllShots();
  EXPECT_EQ(V(O(2)), 23);
}

// The surplus and the signer of the saved month go into the next month;
// a next month already sent is left as it is and the user told so.
TEST_F(Vat8Return, TheCarryOverIntoTheNextMonth) {
  Kind(8, 2019, 3);
  SetV(O(15), 80);
  SetVat7Text(&TaxVatReturns, F(1), "Anna");
  SetVat7Text(&TaxVatReturns, F(2), "Nowak");
  SetVat7Text(&TaxVatReturns, E(1), "221234567");
  Write();
  RunScreen([&] { CarryOverVat8Return(&state); });
  EXPECT_EQ(d4recno(TaxVatReturns.table), 3);
  EXPECT_EQ(Row(Table(8, 2019), 4, "O13,F01,F02,E01"), "80|Anna|Nowak|221234567");
  EXPECT_NE(Row(Table(8, 2019), 4, "INF"), "");

  // April filed: its register row sent with its receipt.
  ASSERT_EQ(d4go(TaxVatReturns.table, 4), 0);
  char name[] = "VAT-8 2019-04(0) Firma Testowa.xml";
  long row = 0;
  RegisterExport(0, 19, 2019, 4, name, 0, &row);
  ASSERT_GT(row, 0);
  MarkSent(static_cast<int32_t>(row));
  ASSERT_EQ(d4go(TaxVatReturns.table, 3), 0);
  SetV(O(15), 95);
  Write();
  const std::string told = Answering({kKeyEnter}, [&] { CarryOverVat8Return(&state); });
  EXPECT_TRUE(Has(told, "Deklaracja następnego okresu została już wysłana - przeniesienia nie zapisano.")) << told;
  EXPECT_EQ(Row(Table(8, 2019), 4, "O13"), "80");
}

// December goes into January of the next year's table, made with its
// twelve records; the working year's table is open again on December, for
// the rest of the save chain and the list.  VAT-9M carries the signer only.
TEST_F(Vat8Return, DecemberGoesIntoTheNextYearsTable) {
  for (int kind : {8, 9}) {
    SCOPED_TRACE(kind);
    Kind(kind, 2019, 12);
    state.month = 12;
    const std::string next = Table(kind, 2020);
    ASSERT_FALSE(fs::exists(next));
    SetV(O(15), 80);
    SetVat7Text(&TaxVatReturns, F(1), "Anna");
    Write();
    RunScreen([&] { CarryOverVat8Return(&state); });
    ASSERT_NE(TaxVatReturns.table, nullptr);
    EXPECT_EQ(d4recno(TaxVatReturns.table), 12);
    EXPECT_EQ(V(O(15)), 80);
    EXPECT_EQ(DbfRows(next, "MIE").size(), 12u);
    EXPECT_EQ(Row(next, 1, "O13,F01"), kind == 8 ? "80|Anna" : "None|Anna");
    EXPECT_EQ(Row(Table(kind, 2019), 12, "O15"), "80");
  }
}

}  // namespace
