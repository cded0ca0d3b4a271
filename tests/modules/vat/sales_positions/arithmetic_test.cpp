// The arithmetic of a sales position: the net and gross chains, the margin
// position, the column after a correction, the value limit, the sale-type
// switch, the discount kept within its field and the default VAT kind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/vat/vat_kinds.h"
#include "modules/vat/positions/sales_position_form.h"
#include "tests/modules/vat/sales_positions/sales_positions_fixture.h"

namespace QUIL_FILE_SCOPE {

using maintest::Shows;
using salestest::Doc;
using salestest::Pos;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesArithmetic : public salestest::SalesScreen {
 protected:
  void SetUp() override {
    SalesScreen::SetUp();
    RegisterOptions.roundSalesPrices = 'N';
  }
  SalesPositionModes Modes(int kind, int priceMode) { return SalesModesOfDocument(kind, priceMode); }
};

TEST_F(SalesArithmetic, TheNetAndGrossChainsRoundEachValue) {
  struct Case {
    const char* what;
    int priceMode;
    Pos pos;
    double cnb, cnr, cbr, wne, wav, wab;
  };
  const Case cases[] = {
      // Three at 10.00 gross, no discount, 23 %.
      {"gross", 2, Pos{.ilo = 3, .cbb = 10}, 8.13, 8.13, 10, 24.39, 5.61, 30.00},
      {"net with discount", 1, Pos{.ilo = 2, .cnb = 10, .ras = 15}, 10, 8.5, 10.455, 17.00, 3.91, 20.91},
      {"net, 8 %", 1, Pos{.ilo = 3, .cnb = 0.3333, .vat = 2, .vas = 8}, 0.3333, 0.3333, 0.36, 1.00, 0.08, 1.08},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Current(c.pos, Doc{.try_ = c.priceMode});
    SalesPositionModes m = Modes(1, c.priceMode);
    ASSERT_EQ(c.priceMode == 2 ? GrossFromListPrice(m) : NetFromListPrice(m), 0);
    EXPECT_NEAR(V("CNB"), c.cnb, 1e-9);
    EXPECT_NEAR(V("CNR"), c.cnr, 1e-9);
    EXPECT_NEAR(V("CBR"), c.cbr, 1e-4);
    EXPECT_NEAR(V("WNE"), c.wne, 1e-9);
    EXPECT_NEAR(V("WAV"), c.wav, 1e-9);
    EXPECT_NEAR(V("WAB"), c.wab, 1e-9);
  }
}

// Register option 124: unit prices to the grosz instead of four places.
TEST_F(SalesArithmetic, PricesRoundToTheGroszByTheOption) {
  for (char option : {'N', 'T'}) {
    SCOPED_TRACE(option);
    RegisterOptions.roundSalesPrices = option;
    Current(Pos{.ilo = 3, .cnb = 3.3333});
    ASSERT_EQ(NetFromListPrice(Modes(1, 1)), 0);
    EXPECT_NEAR(V("CNR"), option == 'T' ? 3.33 : 3.3333, 1e-9);
    EXPECT_NEAR(V("WNE"), option == 'T' ? 9.99 : 10.00, 1e-9);
    EXPECT_NEAR(V("CBR"), option == 'T' ? 4.10 : 4.1000, 1e-9);
  }
}

// A margin invoice (kind 8): the VAT of the margin only, never below 0 when
// the purchase value is above the gross.
TEST_F(SalesArithmetic, AMarginPositionTaxesOnlyTheMargin) {
  struct Case {
    double zfm, wav, wne;
  };
  const Case cases[] = {{80, 3.74, 16.26}, {150, 0, -50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zfm);
    Current(Pos{.ilo = 1, .cbb = 100, .zfm = c.zfm}, Doc{.tyv = 8, .try_ = 2});
    SalesPositionModes m = Modes(8, 2);
    ASSERT_TRUE(m.margin);
    ASSERT_EQ(GrossFromListPrice(m), 0);
    RecalcMarginPosition(m);
    EXPECT_NEAR(V("WAB"), 100, 1e-9);
    EXPECT_NEAR(V("WAV"), c.wav, 1e-9);
    EXPECT_NEAR(V("WNE"), c.wne, 1e-9);
  }
}

// "PO KOREKCIE": the differences are the column after the correction less
// the one before it.
TEST_F(SalesArithmetic, ACorrectionKeepsTheDifferences) {
  Current(Pos{.ilo = 5, .cnr = 10, .wne = 50, .wav = 11.5, .wab = 61.5}, Doc{.tyv = 3});
  f4assign_double(P("KILO"), 3);
  f4assign_double(P("KCNB"), 10);
  f4assign_double(P("KRAS"), 0);
  f4assign_int(P("KVAT"), 1);
  f4assign_double(P("KVAS"), 23);
  SalesPositionModes m = Modes(3, 1);
  ASSERT_TRUE(m.correction);
  ASSERT_EQ(CorrectionNetFromListPrice(m), 0);
  EXPECT_NEAR(V("KWNE"), 30, 1e-9);
  EXPECT_NEAR(V("KWAV"), 6.9, 1e-9);
  EXPECT_NEAR(V("KWAB"), 36.9, 1e-9);
  EXPECT_NEAR(V("KRN"), V("KWNE") - V("WNE"), 1e-9);
  EXPECT_NEAR(V("KRV"), V("KWAV") - V("WAV"), 1e-9);
  EXPECT_NEAR(V("KRN"), -20, 1e-9);
  EXPECT_NEAR(V("KRV"), -4.6, 1e-9);
  // The gross column: the same differences from the gross after correction.
  f4assign_double(P("KCBR"), 12.3);
  ASSERT_EQ(CorrectionGrossFromPriceAfterDiscount(Modes(3, 2)), 0);
  EXPECT_NEAR(V("KWAB"), 36.9, 1e-9);
  EXPECT_NEAR(V("KRN"), -20, 1e-9);
  EXPECT_NEAR(V("KRV"), -4.6, 1e-9);
}

TEST_F(SalesArithmetic, AValueOfAHundredMillionIsRefused) {
  struct Case {
    const char* what;
    int kind, priceMode;
    int (*chain)(const SalesPositionModes&);
    const char* text;
  };
  const Case cases[] = {
      {"net", 1, 1, NetFromListPrice, "Przekroczona maks. wartość netto !"},
      {"gross", 1, 2, GrossFromListPrice, "Przekroczona maks. wartość brutto !"},
      {"correction net", 3, 1, CorrectionNetFromListPrice, "Przekroczona maks. wartość korekty netto !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Current(Pos{.ilo = 20, .cnb = 5000000, .cbb = 5000000, .wne = 5, .wab = 5}, Doc{.tyv = c.kind});
    f4assign_double(P("KILO"), 20);
    f4assign_double(P("KCNB"), 5000000);
    Snapshots().clear();
    Snap();
    Key(kKeyEnter);
    EXPECT_EQ(c.chain(Modes(c.kind, c.priceMode)), -1);
    ASSERT_EQ(Snapshots().size(), 1u);
    EXPECT_TRUE(Shows(Snapshots()[0], c.text)) << Snapshots()[0];
    EXPECT_EQ(V("WNE"), 5);  // nothing stored
    EXPECT_EQ(V("WAB"), 5);
    EXPECT_EQ(V("KWNE"), 0);
    platform::HeadlessClearScript();
  }
  // Just below the limit passes.
  Current(Pos{.ilo = 20, .cnb = 4999999.9995});
  EXPECT_EQ(NetFromListPrice(Modes(1, 1)), 0);
  EXPECT_NEAR(V("WNE"), 99999999.99, 1e-6);
}

// F4 on the sale type: the values of the new type again, each rounded as
// its field is, so that the net and the VAT make the gross.
TEST_F(SalesArithmetic, TheSaleTypeSwitchKeepsNetPlusVatEqualToGross) {
  struct Case {
    const char* what;
    int priceMode;
    char stm;
    double ilo, price;
    char stmAfter;
    int vat;
    double vas, wne, wav, wab;
  };
  const Case cases[] = {
      // Unrounded: 0.0546 net (0.05), 0.0044 VAT (0.00) but 0.0590 gross (0.06).
      {"6 -> 1, a net of a fraction of a grosz", 1, '6', 1, 0.0546, '1', 2, 8, 0.05, 0, 0.05},
      {"6 -> 1, net", 1, '6', 3, 0.3333, '1', 2, 8, 1.00, 0.08, 1.08},
      {"1 -> 6, net", 1, '1', 7, 1.2345, '6', 7, 0, 8.64, 0, 8.64},
      {"6 -> 1, gross", 2, '6', 3, 0.3333, '1', 2, 8, 0.93, 0.07, 1.00},
      {"2 -> 5", 1, '2', 2, 10, '5', 7, 0, 20, 0, 20},
      {"5 -> 2", 1, '5', 2, 10, '2', 3, 0, 20, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterOptions.roundSalesPrices = 'N';
    Current(Pos{.ilo = c.ilo, .cnr = c.price, .cbr = c.price, .vat = 7, .vas = 0}, Doc{.try_ = c.priceMode});
    f4assign_char(P("STM"), c.stm);
    ASSERT_EQ(SwitchSaleType(Modes(1, c.priceMode)), 0);
    EXPECT_EQ(f4char(P("STM")), c.stmAfter);
    EXPECT_EQ(f4long(P("VAT")), c.vat);
    EXPECT_NEAR(V("VAS"), c.vas, 1e-9);
    EXPECT_NEAR(V("WNE"), c.wne, 1e-9);
    EXPECT_NEAR(V("WAV"), c.wav, 1e-9);
    EXPECT_NEAR(V("WAB"), c.wab, 1e-9);
    EXPECT_NEAR(V("WNE") + V("WAV"), V("WAB"), 1e-9);
  }
  // A type that does not switch, and a value over the limit: nothing changes.
  Current(Pos{.ilo = 1, .cnr = 10, .wne = 10});
  f4assign_char(P("STM"), '3');
  EXPECT_EQ(SwitchSaleType(Modes(1, 1)), 1);
  Current(Pos{.ilo = 20, .cnr = 5000000, .vat = 7, .vas = 0, .wne = 5});
  f4assign_char(P("STM"), '6');
  Key(kKeyEnter);  // the limit's message
  EXPECT_EQ(SwitchSaleType(Modes(1, 1)), -1);
  EXPECT_EQ(f4char(P("STM")), '6');
  EXPECT_EQ(f4long(P("VAT")), 7);
  EXPECT_EQ(V("WNE"), 5);
}

// The discount fields hold N4.1: a discount stays within -9.9 and 99.9.
TEST_F(SalesArithmetic, ADiscountStaysWithinItsField) {
  const std::pair<double, double> cases[] = {{105, 99.9}, {100, 99.9}, {99.9, 99.9}, {50, 50},
                                             {-9.9, -9.9}, {-10, -9.9}, {-20, -9.9}};
  for (auto [in, out] : cases) EXPECT_NEAR(DiscountWithinField(in), out, 1e-9) << in;
}

TEST_F(SalesArithmetic, TheDefaultVatKindFollowsTheSaleTypeAndYear) {
  struct Case {
    int year;
    char stm, ttr;
    int option103, salesVatKind;
    int kind;
  };
  const Case cases[] = {
      {2025, '1', 'N', 0, 0, kVatBasic},        {2025, '1', 'N', 0, 2, kVatReduced1},
      {2025, '1', 'N', 2, 0, kVatExempt},       {2025, '1', 'N', 3, 0, kVatExempt},
      {2025, '2', 'N', 0, 0, kVatZero},         {2025, '3', 'N', 0, 0, kVatZero},
      {2025, '9', 'N', 0, 0, kVatZero},         {2025, '5', 'N', 0, 0, kVatNotSubject},
      {2025, '6', 'N', 0, 0, kVatNotSubject},   {2025, '4', 'N', 0, 0, kVatBasic},
      {2023, '2', 'N', 0, 0, kVatZeroExport},   {2023, '2', 'T', 0, 0, kVatNotSubject},
      {2023, '3', 'N', 0, 0, kVatZeroExport},   {2023, '4', 'N', 0, 0, kVatBasic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + " STM " + c.stm);
    SetYear(c.year);
    RegisterOptions.option103 = c.option103;
    RegisterOptions.salesVatKind = c.salesVatKind;
    Current(Pos{}, Doc{.stm = c.stm, .ttr = c.ttr});
    EXPECT_EQ(DefaultSalesVatKind(), c.kind);
  }
}

}  // namespace
