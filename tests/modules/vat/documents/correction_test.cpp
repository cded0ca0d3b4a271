// The sales correction printed to a print file: a position moved from one
// VAT rate to another takes its old amounts out of the old rate's row and
// puts its new ones into the new rate's, the VAT decrease and the amount to
// return follow; a position entered without its values after the correction
// stops the printout before anything is printed.
#include <gtest/gtest.h>

#include <string>

#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using salesprinttest::Pos;
using salesprinttest::SalesPrintTest;
using salesregtest::Doc;

class CorrectionTest : public SalesPrintTest {
 protected:
  // An FK of one position: 100.00 net at 23 % corrected to 100.00 at 8 %.
  long AddRateChange(bool afterBlank) {
    Doc d;
    d.kind = kSaleFK;
    d.krn = 0;
    d.krv = -15;
    d.gross = -15;
    d.vat = -15;
    long rec = AddInvoice(d);
    SdSetText(kSdNUK, "FV 7/2025");
    SdSetText(kSdDAK, "20250303");
    SdSetText(kSdTYK, Utf8ToCodePage("zmiana stawki VAT").c_str());
    EXPECT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
    Pos p;
    p.name = "Książka";
    p.qty = 1;
    p.netPrice = p.netAfter = 100;
    p.grossPrice = p.grossAfter = 123;
    p.net = 100;
    p.vat = 23;
    p.gross = 123;
    p.kind = 1;
    p.rate = 23;
    p.kilo = 1;
    p.kcnr = 100;
    p.kcbr = 108;
    p.kwne = 100;
    p.kwav = 8;
    p.kwab = 108;
    p.kkind = 2;
    p.krate = 8;
    p.krv = -15;
    p.afterBlank = afterBlank;
    AddPos(rec, p, kSaleFK);
    GoDoc(rec);
    return rec;
  }
};

TEST_F(CorrectionTest, APositionMovedToAnotherRateLeavesItsOldRowAndEntersItsNewOne) {
  AddRateChange(false);
  std::string printed;
  ASSERT_EQ(Print(kSaleFK, &printed), 1);
  salesprinttest::ExpectGolden("correction_rate_change.txt", printed);
  EXPECT_NE(printed.find("do dokumentu nr FV 7/2025 z 03-03-2025"), std::string::npos) << printed;
  // The position's three rows: before, the change, after.
  std::string before = LineWith(printed, "Książka");
  EXPECT_NE(before.find("23.0"), std::string::npos) << before;
  std::string change = LineWith(printed, "KOREKTA");
  EXPECT_NE(change.find("-15.00"), std::string::npos) << change;
  std::string after = LineWith(printed, "PO KOR.");
  EXPECT_NE(after.find(" 8.0"), std::string::npos) << after;
  EXPECT_NE(after.find("108.00"), std::string::npos) << after;
  // The rows by rate: 23 % negative, 8 % positive, in that order.
  std::size_t from = printed.find("w tym:");
  ASSERT_NE(from, std::string::npos) << printed;
  std::string old = LineWith(printed, "23.0", from);
  std::string now = LineWith(printed, " 8.0", from);
  for (const char* amount : {"-100.00", "-23.00", "-123.00"}) EXPECT_NE(old.find(amount), std::string::npos) << old;
  for (const char* amount : {"100.00", "8.00", "108.00"}) EXPECT_NE(now.find(amount), std::string::npos) << now;
  EXPECT_EQ(now.find('-'), std::string::npos) << now;
  EXPECT_LT(printed.find(old), printed.find(now));
  std::string total = LineWith(printed, "RAZEM KOREKTY PLN");
  EXPECT_NE(total.find("-15.00"), std::string::npos) << total;
  // The VAT decrease as an absolute amount, and what is to be returned.
  std::string decrease = LineWith(printed, "wartość zmniejszenia podatku należnego:");
  ASSERT_NE(decrease, "") << printed;
  EXPECT_NE(decrease.find("15.00"), std::string::npos) << decrease;
  EXPECT_EQ(decrease.find("-15.00"), std::string::npos) << decrease;
  std::string back = LineWith(printed, "DO ZWROTU:");
  EXPECT_NE(back.find("15.00"), std::string::npos) << back;
  EXPECT_EQ(back.find("-15.00"), std::string::npos) << back;
  EXPECT_EQ(printed.find("DO ZAPŁATY"), std::string::npos);
  EXPECT_NE(LineWith(printed, "tytuł korekty:"), "");
  EXPECT_NE(printed.find("zmiana stawki VAT"), std::string::npos);
}

TEST_F(CorrectionTest, APositionWithoutItsValuesAfterTheCorrectionStopsThePrintout) {
  long rec = AddRateChange(true);
  uitest::Snapshots().clear();
  uitest::Snap();
  uitest::Key(kKeyEnter);
  std::string printed;
  EXPECT_EQ(Print(kSaleFK, &printed), 0);
  platform::HeadlessClearScript();
  EXPECT_EQ(printed, "");
  EXPECT_EQ(salesprinttest::g_settings.dialogs, 0);
  EXPECT_TRUE(Said("Ten dokument został wprowadzony starszą wersją programu.")) << Screens();
  EXPECT_TRUE(Said("Należy zmodyfikować pozycje dokumentu.")) << Screens();
  EXPECT_FALSE(salesprinttest::LockedElsewhere(DocsFile(), rec));
}

// A correction of a margin invoice: the six-column page, gross values
// only, no breakdown by rate and no VAT change.
TEST_F(CorrectionTest, AMarginInvoiceCorrectionShowsGrossValuesOnly) {
  Doc d;
  d.kind = kSaleFK;
  d.tym = 8;
  d.gross = -200;
  long rec = AddInvoice(d);
  Pos p;
  p.name = "Rower używany";
  p.qty = 1;
  p.grossPrice = p.grossAfter = 1230;
  p.gross = 1230;
  p.net = 1200;
  p.vat = 30;
  p.kilo = 1;
  p.kcbr = 1030;
  p.kwab = 1030;
  p.kwne = 1000;
  p.kwav = 30;
  p.kkind = 1;
  p.krate = 23;
  p.krn = -200;
  AddPos(rec, p, kSaleFK);
  GoDoc(rec);
  std::string printed;
  ASSERT_EQ(Print(kSaleFK, &printed), 1);
  EXPECT_NE(printed.find("| l.p. |"), std::string::npos) << printed;
  std::string change = LineWith(printed, "KOREKTA");
  EXPECT_NE(change.find("-200.00"), std::string::npos) << change;
  EXPECT_NE(LineWith(printed, "PO KOR.").find("1 030.00"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "RAZEM KOREKTY PLN").find("-200.00"), std::string::npos) << printed;
  for (const char* absent : {"w tym:", "bez podatku", "z podatkiem", "wartość zmniejszenia", "VAT[%]"})
    EXPECT_EQ(printed.find(absent), std::string::npos) << absent << "\n" << printed;
}

}  // namespace
