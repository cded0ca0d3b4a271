// The VAT RR invoice printed to a print file: the whole page against its
// golden file; the buyer's statement of the promotion fund's contribution
// only for a fund and a fee of at least 1 zł; a farmer's PESEL in the NIP
// field printed as "PESEL:"; "DO ZAPŁATY:" left out when the document is
// paid; a document without positions or a cancelled print dialog printing
// nothing; and the register's " Drukuj " / " Dokument " printing it at the
// basis of the register option or of the user's choice.
#include <gtest/gtest.h>

#include <string>

#include "modules/vat/documents/rr_print.h"
#include "tests/modules/vat/documents/purchase_prints_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace docprinttest;
using purchasetest::Document;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class RrPrint : public PurchasePrints {
 protected:
  // A VAT RR invoice of wheat: 10 t at `price` net, refund rate 7 %.
  long AddRr(double price, int fund, const std::string& nip = "85010112345", double paid = 0) {
    Document d;
    d.kind = kPurchaseFR;
    d.number = "RR/3/2025";
    d.seller = "Jan Rolnik";
    d.nip = nip;
    double net = ROUND(price * 10, 2), vat = ROUND(net * 0.07, 2);
    d.net = net;
    d.vat = vat;
    d.gross = net + vat;
    d.paid = paid;
    long rec = AddDoc(d);
    PdSetInt(kPdTYM, fund);
    PdSetText(kPdUWA, "dowód osobisty ABC123456"_cp);
    PdSetText(kPdOSM, "Anna Nowak");
    Rewrite(rec);
    AddItem(rec, kPurchaseFR, {.name = "Pszenica konsumpcyjna", .unit = "t", .quantity = 10, .price = price,
                               .grossPrice = ROUND(price * 1.07, 2), .net = net, .vat = vat, .gross = net + vat,
                               .vatKind = 9, .rate = 7});
    return rec;
  }
};

TEST_F(RrPrint, TheInvoiceOfAFarmerMatchesItsGoldenFile) {
  AddRr(240, 6);
  ASSERT_EQ(PrintVatRrInvoice(1), 0);
  std::string printed = print.Printed();
  ExpectGolden("rr_invoice_net.txt", printed);
  EXPECT_EQ(g_dialog.report, "FZR");
  ASSERT_EQ(Pages(printed).size(), 1u) << printed;
  // The farmer's 11 digits are a PESEL, under the template's "NIP" turned
  // into "PESEL:".
  std::string seller = LineWith(printed, "Jan Rolnik");
  EXPECT_EQ(ColumnOf(seller, "PESEL:"), 94) << seller;
  EXPECT_EQ(ColumnOf(seller, "85010112345"), 101) << seller;
  EXPECT_EQ(Count(printed, "NIP:"), 1) << printed;  // the buyer's
  EXPECT_NE(LineWith(printed, "DO ZAPŁATY:").find("2 568.00"), std::string::npos) << printed;
  EXPECT_NE(printed.find("dwa tysiące pięćset sześćdziesiąt osiem złotych zero groszy"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("FAKTURA VAT RR nr RR/3/2025"), std::string::npos) << printed;
}

TEST_F(RrPrint, TheFundStatementNeedsAFundAndAFeeOfAtLeastOneZloty) {
  struct Case {
    double price;
    int fund;
    bool statement;
    const char* fee;
    const char* value;
  } cases[] = {
      {240, 6, true, "kwoty 2 zł.", "Ziarna Zbóż i Przetworów Zbożowych, od wartośći netto w wysokośći 2400 zł."},
      {40, 6, false, "", ""},     // 400.00 net: a fee of 0
      {240, 1, false, "", ""},    // "1. BRAK"
      {150, 2, true, "kwoty 2 zł.", "Mięsa Wieprzowego, od wartośći netto w wysokośći 1500 zł."},  // 1.5 rounds up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price * 10);
    print.Clear();
    AddRr(c.price, c.fund);
    ASSERT_EQ(PrintVatRrInvoice(2), 0);
    std::string printed = print.Printed();
    EXPECT_EQ(g_dialog.report, "FRB");
    EXPECT_EQ(printed.find("Nabywca oświadcza") != std::string::npos, c.statement) << printed;
    if (!c.statement) continue;
    EXPECT_NE(printed.find(c.fee), std::string::npos) << printed;
    EXPECT_NE(printed.find(c.value), std::string::npos) << printed;
  }
}

TEST_F(RrPrint, ATenDigitNipStaysANipAndAPaidDocumentHasNothingToPay) {
  AddRr(240, 6, "5260250274", 2568);
  ASSERT_EQ(PrintVatRrInvoice(1), 0);
  std::string printed = print.Printed();
  EXPECT_EQ(printed.find("PESEL"), std::string::npos) << printed;
  EXPECT_EQ(ColumnOf(LineWith(printed, "Jan Rolnik"), "NIP:"), 96) << printed;
  EXPECT_EQ(printed.find("DO ZAPŁATY"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "ZAPŁACONO :").find("2 568.00"), std::string::npos) << printed;
}

TEST_F(RrPrint, WithoutPositionsOrWithTheDialogCancelledNothingIsPrinted) {
  Document d;
  d.kind = kPurchaseFR;
  d.number = "RR/4/2025";
  AddDoc(d);
  Key(kKeyEnter);  // " Brak pozycji !"
  EXPECT_EQ(PrintVatRrInvoice(1), -1);
  EXPECT_EQ(g_dialog.calls, 0);
  AddRr(240, 6);
  g_dialog.cancel = true;
  EXPECT_EQ(PrintVatRrInvoice(1), 0);
  EXPECT_EQ(g_dialog.calls, 1);
  EXPECT_EQ(print.Printed(), "");
  EXPECT_FALSE(PrnJobOpen());
}

// " Drukuj " -> " Dokument " of the register: option 50 "3. PYTAJ" asks the
// basis, a VAT RR document goes to its own printout without the choice of
// the other purchase printouts.
TEST_F(RrPrint, TheRegistersPrintItemAsksTheBasisAndPrintsTheInvoice) {
  RegisterOptions.option50 = 3;
  AddRr(240, 6);
  Key('r');
  Key('d');
  Snap();
  Key(kKeyDown);
  Key(kKeyEnter);  // "2. OD CEN BRUTTO"
  // The keys after the print job come later: a key waiting while it prints
  // asks whether to stop printing.
  Snap(kAfterPrint);
  Key(kKeyEsc);    // the print menu
  Key(kKeyEsc);    // the register
  RunRegister();
  ASSERT_EQ(Snapshots().size(), 2u);
  EXPECT_TRUE(maintest::Shows(Snapshots()[0], "2. OD CEN BRUTTO")) << Snapshots()[0];
  EXPECT_FALSE(maintest::Shows(Snapshots()[0], "CENA SPRZ.")) << Snapshots()[0];
  EXPECT_EQ(g_dialog.report, "FRB") << Snapshots()[1];
  std::string printed = print.Printed();
  EXPECT_NE(printed.find("FAKTURA VAT RR nr RR/3/2025"), std::string::npos) << printed;
  EXPECT_NE(LineWith(printed, "VAT[%]").find("z podatkiem"), std::string::npos) << printed;
}

// An invoice longer than a page: every page within the page length, "Do
// przeniesienia" at each page end and "Z przeniesienia" after the
// continuation header with the sums of the rows printed before, and the
// whole footer on the last page.
TEST_F(RrPrint, ALongInvoiceCarriesItsSumsAndKeepsItsFooterTogether) {
  g_dialog.rows = 45;
  long rec = AddRr(240, 6);
  // Twenty rows end the first page where the footer no longer fits.
  for (int i = 2; i <= 20; ++i)
    AddItem(rec, kPurchaseFR, {.name = "Owies " + std::to_string(i), .unit = "t", .quantity = 1, .price = 10.0 * i,
                               .net = 10.0 * i, .vat = ROUND(0.7 * i, 2), .gross = 10.0 * i + ROUND(0.7 * i, 2),
                               .vatKind = 9, .rate = 7});
  ASSERT_EQ(PrintVatRrInvoice(1), 0);
  std::vector<std::string> pages = Pages(print.Printed());
  ASSERT_GE(pages.size(), 2u) << print.Printed();
  double running = 0;
  int rows = 0;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const std::string& page = pages[n];
    EXPECT_LE(static_cast<int>(LinesOf(page).size()), 45) << page;
    if (n > 0) {
      char label[32];
      std::snprintf(label, sizeof label, "str. %02zu", n + 1);
      EXPECT_NE(LineWith(page, label).find("FAKTURA VAT RR nr RR/3/2025"), std::string::npos) << page;
      std::vector<double> in = NumbersOf(LineWith(page, "Z przeniesienia"), 0);
      ASSERT_EQ(in.size(), 3u) << page;
      EXPECT_NEAR(in[0], running, 0.001);
    }
    for (const std::string& line : LinesOf(page)) {
      if (line.find("Pszenica") == std::string::npos && line.find("Owies ") == std::string::npos) continue;
      running += NumbersOf(line, 80).at(0);
      ++rows;
    }
    if (n + 1 < pages.size()) {
      std::vector<double> out = NumbersOf(LineWith(page, "Do przeniesienia"), 0);
      ASSERT_EQ(out.size(), 3u) << page;
      EXPECT_NEAR(out[0], running, 0.001);
      EXPECT_EQ(page.find("słownie:"), std::string::npos) << page;
    }
  }
  EXPECT_EQ(rows, 20);
  const std::string& last = pages.back();
  for (const char* footer : {"RAZEM  :", "słownie:", "DO ZAPŁATY:", "Oświadczam", "podpis  osoby"})
    EXPECT_NE(last.find(footer), std::string::npos) << footer << "\n" << last;
  EXPECT_NEAR(NumbersOf(LineWith(last, "  RAZEM  "), 60).at(0), 2400 + 10.0 * 209, 0.001) << last;
}

// "Liczba kopii" 2 with "Drukować opis ORYGINAŁ i KOPIA?" 'T': three passes,
// the first "ORYGINAŁ", the others "KOPIA", each numbered from page 1.
TEST_F(RrPrint, TheCopiesArePrintedAfterTheOriginalEachFromPageOne) {
  RegisterOptions.printOriginalCopy = 'T';
  g_dialog.copies = 2;
  AddRr(240, 6);
  ASSERT_EQ(PrintVatRrInvoice(1), 0);
  std::vector<std::string> pages = Pages(print.Printed());
  ASSERT_EQ(pages.size(), 3u) << print.Printed();
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE(n);
    const char* mark = n == 0 ? "ORYGINAŁ" : "KOPIA";
    EXPECT_EQ(Count(pages[n], mark), 1) << pages[n];
    EXPECT_EQ(Count(pages[n], n == 0 ? "KOPIA" : "ORYGINAŁ"), 0) << pages[n];
    EXPECT_EQ(Count(pages[n], "str. 01"), 1) << pages[n];
  }
}

}  // namespace

