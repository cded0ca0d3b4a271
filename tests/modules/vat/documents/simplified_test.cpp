// The simplified invoice and the receipt printed to a print file: one
// currency for the rows and the totals of a document in a foreign currency,
// the VAT rows of the simplified invoice, and what the receipt leaves out.
#include <gtest/gtest.h>

#include <string>

#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using salesprinttest::NetPos;
using salesprinttest::Pos;
using salesprinttest::SalesPrintTest;
using salesregtest::Doc;

class SimplifiedTest : public SalesPrintTest {
 protected:
  // Two positions of a document in `currency` at `exchange`: 10.00 at 23 %
  // and 20.00 at 8 % (gross 12.30 and 21.60).
  long AddTwoRates(int kind, const std::string& currency, double exchange) {
    Doc d;
    d.kind = kind;
    d.net = 30;
    d.vat = 3.9;
    d.gross = 33.9;
    long rec = AddInvoice(d, currency, exchange);
    for (Pos p : {NetPos("Kawa", 1, 10, 1, 23), NetPos("Herbata", 2, 10, 2, 8)}) {
      p.exchange = exchange;
      AddPos(rec, p, kind);
    }
    GoDoc(rec);
    return rec;
  }
};

// A document in EUR: the rows show the same PLN amounts the totals add up,
// so the rows add up to "RAZEM".
TEST_F(SimplifiedTest, TheRowsOfAForeignCurrencyDocumentAddUpToItsTotal) {
  RegisterOptions.option107 = 1;
  AddTwoRates(kSaleFV, "EUR", 4.3);
  std::string printed;
  ASSERT_EQ(Print(kSaleFV, &printed), 0);
  salesprinttest::ExpectGolden("simplified_eur.txt", printed);
  ASSERT_NE(printed.find("FAKTURA UPROSZCZONA nr 1"), std::string::npos) << printed;
  std::string kawa = LineWith(printed, "Kawa"), herbata = LineWith(printed, "Herbata");
  // Gross price after discount and gross value at the position's rate.
  EXPECT_NE(kawa.find("52.89"), std::string::npos) << kawa;
  EXPECT_NE(herbata.find("46.44"), std::string::npos) << herbata;
  EXPECT_NE(herbata.find("92.88"), std::string::npos) << herbata;
  std::string total = LineWith(printed, "RAZEM");
  EXPECT_NE(total.find("145.77"), std::string::npos) << total;
  // The VAT by rate, in PLN as well: 23 % of 43.00 and 8 % of 86.00.
  EXPECT_NE(LineWith(printed, "23 %").find("9.89"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, " 8 %").find("6.88"), std::string::npos) << printed;
  EXPECT_NE(printed.find("NIP nabywcy:"), std::string::npos);
  EXPECT_NE(printed.find("data dokonania"), std::string::npos);
}

// The receipt of a bill: its title, no sale date, no buyer's NIP, no VAT.
TEST_F(SimplifiedTest, TheReceiptHasNoSaleDateNoBuyerNumberAndNoVatRows) {
  RegisterOptions.option51 = 3;  // "3. PARAGON"
  AddTwoRates(kSaleRA, "PLN", 1);
  std::string printed;
  ASSERT_EQ(Print(kSaleRA, &printed), 0);
  ASSERT_NE(printed.find("PARAGON nr 1"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "RAZEM").find("33.90"), std::string::npos) << printed;
  for (const char* absent : {"NIP nabywcy", "PESEL nabywcy", "data dokonania", "VAT", "23 %", "FAKTURA"})
    EXPECT_EQ(printed.find(absent), std::string::npos) << absent << "\n" << printed;
}

}  // namespace
