// The worksheet "DANE DO OBLICZEN" of the entry window's F5: the input VAT
// by the deductible share and the split of the sales without a rate, from a
// computation's results, printed in two pages on F2 against a golden file;
// Esc prints nothing.
#include <gtest/gtest.h>

#include <string>

#include "modules/tax/vat/vat7_compute.h"
#include "modules/tax/vat7print/vat7_worksheet.h"
#include "platform/keys.h"
#include "tests/modules/tax/vat7print/vat7print_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace vat7f;
using uitest::Key;

class Vat7Worksheet : public vat7printtest::PrintFirm {
 protected:
  // March 2019 with a share of 80 %, mixed-use purchases, the year's
  // correction, and 12,300 of sales without a rate split by the purchases
  // for resale; the documents' sales as the scan leaves them.
  void SetUp() override {
    PrintFirm::SetUp();
    std::snprintf(env->firmName1, sizeof env->firmName1, "Firma Testowa");
    Period(2019, 3);
    state.form = FindVat7Variant(2019, 0, 3);
    SetBox(L(1), 80);
    SetBox(P(4), 1000);
    SetBox(P(5), 500);
    SetBox(P(7), 200);
    SetBox(P(13), 400);
    SetBox(P(14), 600);
    SetBox(P(30), 50);
    SetBox(O(35), 30);
    SetBox(O(36), -20);
    SetBox(P(3), 12300);
    SetBox(P(20), 1000);
    SetBox(P(22), 500);
    SetBox(P(24), 3500);
    ApplyDeductionShare(&state);
    SplitSalesWithoutRate(&state);
    state.sums.exemptNet = 700;
    state.sums.reduced2Net = 100;
    state.sums.reduced2Vat = 5;
    state.sums.basicNet = 10000;
    state.sums.basicVat = 2300;
  }
};

TEST_F(Vat7Worksheet, F2PrintsTheTwoPagesOfTheWorksheet) {
  Key(kKeyF2, 100);
  RunScreen([&] { PrintVat7Worksheet(&state); });
  const std::string printed = Printed();
  ExpectGolden("worksheet_2019_03.txt", printed);
  auto pages = Pages(printed);
  ASSERT_EQ(pages.size(), 2u) << printed;
  EXPECT_EQ(pages[0].rfind("Firma Testowa\nDane do obliczenia podatku VAT metodą uproszczoną za m-c 3/2019\n", 0), 0u)
      << pages[0];
  EXPECT_TRUE(Has(pages[0], "PODZIAŁ PODATKU NALICZONEGO za  03/2019")) << pages[0];
  EXPECT_TRUE(Has(pages[0], "DANE DO OBLICZENIA PODATKU VAT METODĄ UPROSZCZONĄ"));
  EXPECT_TRUE(Has(pages[1], "z dokumentów")) << pages[1];
  EXPECT_FALSE(Has(pages[1], "PODZIAŁ"));
}

// The figures at their places (rows and columns from 1): the share, the
// input VAT after it, the weights and the split of the gross by rate.
TEST_F(Vat7Worksheet, TheFiguresStandAtTheirPlaces) {
  std::string text(78 * 70, ' ');
  FillVat7Worksheet(&state, text.data());
  auto at = [&](int row, int col, int width) {
    return quiltest::Utf8(text.substr(static_cast<std::size_t>((row - 1) * 78 + col - 1), static_cast<std::size_t>(width)).c_str());
  };
  EXPECT_EQ(at(4, 43, 3), " 80");
  EXPECT_EQ(at(8, 31, 11), "    1700.00");   // P04 + P05 + P07
  EXPECT_EQ(at(8, 48, 11), "    1050.00");   // P13 + P14 + P30
  EXPECT_EQ(at(9, 31, 11), "    1360.00");   // 80 % of it
  EXPECT_EQ(at(11, 48, 11), "     820.00");  // P15 + O36: 80 % of 1050, less 20
  EXPECT_EQ(at(12, 31, 11), "     300.00");  // not deducted of P04 + P05
  EXPECT_EQ(at(23, 48, 9), "  20.0000");     // 1000 of 5000
  EXPECT_EQ(at(27, 48, 9), "  70.0000");
  EXPECT_EQ(at(29, 31, 11), "    5000.00");
  EXPECT_EQ(at(32, 31, 11), "   12300.00");
  EXPECT_EQ(at(40, 31, 11), "    8610.00");  // 70 % of the gross at 23 %
  EXPECT_EQ(at(40, 48, 11), "    7000.00");
  EXPECT_EQ(at(40, 64, 11), "    1610.00");
  EXPECT_EQ(at(36, 48, 11), "    2460.00");  // exempt: net is the gross
  EXPECT_EQ(at(36, 64, 11), "       0.00");
  EXPECT_EQ(at(67, 48, 11), "   17000.00");  // 23 %: documents and split
  EXPECT_EQ(at(67, 64, 11), "    3910.00");
  EXPECT_EQ(at(69, 48, 11), "   21431.43");  // 3160 + 1271.43 + 17000
}

TEST_F(Vat7Worksheet, EscPrintsNothing) {
  Key(kKeyEsc);
  RunScreen([&] { PrintVat7Worksheet(&state); });
  EXPECT_TRUE(Printed().empty());
}

}  // namespace
