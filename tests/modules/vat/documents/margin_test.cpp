// The margin invoice printed to a print file: gross values only, its total
// in words, and the note of the margin procedure by the working year.
#include <gtest/gtest.h>

#include <string>

#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using salesprinttest::Pos;
using salesprinttest::SalesPrintTest;
using salesregtest::Doc;

// Prints the same one-position invoice under two working years and searches the text for what must
// and must not appear. Each pass switches the year first, then stores the invoice, adds its
// position, makes the document current and prints it.
class MarginTest : public SalesPrintTest {};

TEST_F(MarginTest, TheProcedureNoteFollowsTheYear) {
  struct Case {
    int year;
    std::vector<std::string> said, absent;
  };
  // The two wordings exclude each other: what one year must print is what the other must not.
  const Case cases[] = {
      {2025, {"Procedura marży", "- towary używane."}, {"Zastosowano szczególną procedurę"}},
      {2012,
       {"Zastosowano szczególną procedurę opodatkowania marży przewidzianą w art.",
        "ustawy z 11 marca 2004 r. o podatku od towarów i usług."},
       {"Procedura marży"}},
  };
  for (const Case& c : cases) {
    UseYear(c.year, 1);
    ASSERT_EQ(OpenSalesRecipientsTable(0, 0, 0), 0);
    RegisterOptions.option107 = 2;
    Doc d;
    d.kind = kSaleFM;
    d.gross = 1230;
    // Dated 10 March of the case's own year, 20120310 for 2012, so the document falls in the
    // working year.
    d.daw = d.das = d.dav = std::to_string(c.year) + "0310";
    long rec = AddInvoice(d);
    SdSetChar(kSdKSM, '2');
    // The field was set after AddInvoice had stored the record, so the record is written again
    // before printing.
    ASSERT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
    Pos p;
    p.name = "Rower używany";
    p.qty = 1;
    p.grossPrice = p.grossAfter = 1230;
    p.gross = 1230;
    // Net differs from gross on purpose: finding 1 230.00 but no 1 200.00 proves that the net
    // value stays off the page.
    p.net = 1200;
    p.vat = 30;
    AddPos(rec, p, kSaleFM);
    GoDoc(rec);
    std::string printed;
    ASSERT_EQ(Print(kSaleFM, &printed), 1) << c.year;
    // The whole page is compared for 2025; 2012 relies on the searches below.
    if (c.year == 2025) salesprinttest::ExpectGolden("margin_invoice.txt", printed);
    EXPECT_NE(LineWith(printed, "Rower używany").find("1 230.00"), std::string::npos) << printed;
    EXPECT_NE(LineWith(printed, "RAZEM:").find("1 230.00"), std::string::npos) << printed;
    EXPECT_NE(LineWith(printed, "słownie:").find("jeden tysiąc dwieście trzydzieści"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("w tym:"), std::string::npos);
    EXPECT_EQ(printed.find("1 200.00"), std::string::npos) << "no net value";
    for (const std::string& text : c.said) EXPECT_NE(printed.find(text), std::string::npos) << c.year << text << printed;
    for (const std::string& text : c.absent) EXPECT_EQ(printed.find(text), std::string::npos) << c.year << text;
  }
}

}  // namespace
