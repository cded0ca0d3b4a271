// The dates of a sales document: the VAT date proposed by kind, delivery
// type and the cash method; the latest VAT date of an intra-community
// supply; the 180-day limit of a small taxpayer's invoice under the cash
// method; and the warning of a VAT date before the issue date.
#include <gtest/gtest.h>

#include <string>

#include "modules/vat/sales/sales_dates.h"
#include "tests/modules/vat/sales/sales_register_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace salesregtest;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class SalesDatesTest : public SalesRegisterScreen {};

TEST_F(SalesDatesTest, TheVatDateProposedByKindDeliveryAndCashMethod) {
  struct Case {
    char cashMethod;
    int kind;
    char type;
    char vatPayer;
    const char* dav;
  };
  // Issued on the 12th, sold on the 1st of March 2025.
  const Case cases[] = {
      {'N', 1, '1', 'T', "20250301"}, {'N', 1, '2', 'T', "20250312"}, {'N', 3, '1', 'T', "20250312"},
      {'T', 1, '1', 'T', "20250301"}, {'T', 1, '2', 'T', "20250312"}, {'T', 7, '1', 'T', "        "},
      {'T', 7, '1', 'N', "20250827"}, {'T', 7, '3', 'N', "20250827"},
  };
  for (const Case& c : cases) {
    RegisterOptions.cashMethodVat = c.cashMethod;
    Doc d;
    d.kind = c.kind;
    d.type = c.type;
    d.vatPayer = c.vatPayer;
    d.daw = "20250312";
    d.das = "20250301";
    d.dav = "20250101";
    AddDoc(d);
    ProposeSalesVatDate();
    EXPECT_EQ(std::string(f4ptr(SalesDoc(kSdDAV)), 8), c.dav)
        << c.cashMethod << " kind " << c.kind << " type " << c.type << " " << c.vatPayer;
  }
}

// An intra-community supply sold in December 2024 may have its VAT date up
// to the 15th of January; one day later is refused with the limit named.
TEST_F(SalesDatesTest, IntraCommunitySupplyUntilThe15thOfTheNextMonth) {
  Doc d;
  d.type = '2';
  d.daw = "20241220";
  d.das = "20241220";
  AddDoc(d);
  EXPECT_EQ(VatDateRuleCheck("20250115"), 0);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(VatDateRuleCheck("20250116"), -1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Data VAT nie może być większa niż 15.01.2025 !.")) << Snapshots()[0];
  char limit[9];
  IntraEuVatDateLimit("20251231", limit);
  EXPECT_STREQ(limit, "20260115");
}

// A small taxpayer's invoice to a buyer who is no VAT payer: the 180th day
// counted from the sale is the last.
TEST_F(SalesDatesTest, CashMethodInvoiceUpToThe180thDay) {
  Doc d;
  d.kind = 7;
  d.vatPayer = 'N';
  d.daw = d.das = "20250301";
  AddDoc(d);
  EXPECT_EQ(CashMethodVatDateCheck("20250827"), 0);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(CashMethodVatDateCheck("20250828"), -1);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Data VAT większa od 180 dnia od daty sprzedaży !")) << Snapshots()[0];
  SdSetChar(kSdRE3, 'T');
  EXPECT_EQ(CashMethodVatDateCheck("20251231"), 0) << "a VAT payer has no limit";
}

// A VAT date before the issue date is warned about and kept.
TEST_F(SalesDatesTest, AVatDateBeforeTheIssueDateIsWarnedAndKept) {
  Doc d;
  d.daw = "20250310";
  d.das = "20250310";
  AddDoc(d);
  Snap();
  Key(kKeyEnter);
  EXPECT_EQ(VatDateRuleCheck("20250305"), 0);
  ASSERT_EQ(Snapshots().size(), 1u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "Data VAT mniejsza od daty wystawienia !")) << Snapshots()[0];
}

}  // namespace
