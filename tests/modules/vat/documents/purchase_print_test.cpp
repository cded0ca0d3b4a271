// The purchase printouts of the register's " Drukuj " / " Dokument ": the
// listing at the goods' sale prices A, B or C, the internal document
// and the internal correction, printed to a print file.  The amounts are
// checked against what a reader of the positions computes, the currency
// conversion and its line only when the amounts were converted, the page
// change with the carried sums, and the choice offered by document kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/goods/catalogue_helpers.h"
#include "modules/vat/documents/purchase_correction_print.h"
#include "modules/vat/documents/purchase_prints.h"
#include "tests/modules/vat/documents/purchase_prints_fixture.h"

namespace QUIL_FILE_SCOPE {

using namespace docprinttest;
using purchasetest::Document;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class PurchasePrintout : public PurchasePrints {
 protected:
  void SetUp() override {
    PurchasePrints::SetUp();
    ASSERT_EQ(OpenGoodsTable(0), 0);
  }
  // A goods card with its gross sale prices A, B and C.
  static void AddGoods(const char* code, double a, double b, double c) {
    DbfTable* goods = GoodsBinding.table;
    ASSERT_EQ(d4append_start(goods, 0), 0);
    d4blank(goods);
    f4assign(BoundField(&GoodsBinding, "KOD"), code);
    f4assign(BoundField(&GoodsBinding, "NA1"), "Towar");
    f4assign_double(BoundField(&GoodsBinding, "CSB"), a);
    f4assign_double(BoundField(&GoodsBinding, "CBB"), b);
    f4assign_double(BoundField(&GoodsBinding, "CCB"), c);
    ASSERT_EQ(d4append(goods), 0);
    ASSERT_EQ(d4flush(goods), 0);
  }
  // An invoice (or another kind) of positions at 23 % and 8 % and exempt:
  // `count` positions cycling over the three, in `currency` at `rate`.
  long AddInvoice(int kind, int count, const std::string& currency = "PLN", double rate = 1) {
    Document d;
    d.kind = kind;
    d.number = "ZAK/7/2025";
    d.currency = currency;
    d.vatRate = rate;
    long rec = AddDoc(d);
    for (int i = 0; i < count; ++i) {
      Item it;
      it.name = "Pozycja " + std::to_string(i + 1);
      it.quantity = 2;
      it.price = 50 + i;
      it.net = 2 * it.price;
      switch (i % 3) {
        case 0: it.vatKind = 1, it.rate = 23; break;
        case 1: it.vatKind = 2, it.rate = 8; break;
        default: it.vatKind = 4, it.rate = 0; break;
      }
      it.vat = ROUND(it.net * it.rate / 100, 2);
      it.gross = it.net + it.vat;
      it.grossPrice = ROUND(it.gross / 2, 2);
      AddItem(rec, kind, it);
    }
    return rec;
  }
};

// The listing at sale prices: p = the card's gross price of the
// letter, d = p x quantity, the VAT contained in d and the net d - VAT; a
// blank code and a code without a card print at 0, the latter after
// "Brak kodu towaru".
TEST_F(PurchasePrintout, TheSalePriceListingValuesThePositionsAtTheCardsSalePrices) {
  AddGoods("T1", 12.30, 24.60, 6.15);
  Document d;
  d.kind = kPurchaseFV;
  d.number = "ZAK/9/2025";
  long rec = AddDoc(d);
  AddItem(rec, kPurchaseFV, {.name = "Klej", .code = "T1", .quantity = 10, .net = 80, .vat = 18.4, .gross = 98.4});
  AddItem(rec, kPurchaseFV, {.name = "Bez kodu", .quantity = 3, .net = 30, .vat = 6.9, .gross = 36.9});
  AddItem(rec, kPurchaseFV, {.name = "Nieznany", .code = "XX", .quantity = 1, .net = 5, .vat = 1.15, .gross = 6.15});
  struct Case {
    char letter;
    const char* gross;
    const char* vat;
    const char* net;
  } cases[] = {{'A', "123.00", "23.00", "100.00"}, {'B', "246.00", "46.00", "200.00"}, {'C', "61.50", "11.50", "50.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    print.Clear();
    Snap(kAfterPrint);  // "Brak kodu towaru XX", shown while printing
    Key(kKeyEnter);
    PrintPurchaseAtSalePrices(c.letter);
    platform::HeadlessClearScript();
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(maintest::Shows(Snapshots().back(), "Brak kodu towaru XX")) << Snapshots().back();
    std::string printed = print.Printed();
    EXPECT_EQ(g_dialog.report, "FZB");
    EXPECT_NE(printed.find("SPECYFIKACJA DOKUMENTU ZAKUPU WG CEN SPRZEDAŻY"), std::string::npos) << printed;
    EXPECT_EQ(ColumnOf(LineWith(printed, "Typ ceny"), std::string(1, c.letter)), 24) << printed;
    std::vector<double> glue = NumbersOf(LineWith(printed, "Klej"), 60);
    ASSERT_EQ(glue.size(), 5u) << printed;  // price, gross, rate, VAT, net
    EXPECT_EQ(Amount(glue[1]), c.gross);
    EXPECT_EQ(Amount(glue[3]), c.vat);
    EXPECT_EQ(Amount(glue[4]), c.net);
    for (const char* zero : {"Bez kodu", "Nieznany"}) {
      std::vector<double> n = NumbersOf(LineWith(printed, zero), 60);
      ASSERT_EQ(n.size(), 5u) << printed;
      EXPECT_EQ(n[0] + n[1] + n[3] + n[4], 0) << zero;
    }
    std::string total = LineWith(printed, "RAZEM");
    EXPECT_EQ(ColumnOf(total, "RAZEM"), 76) << total;  // ending at column 80
    EXPECT_EQ(NumbersOf(total, 0), (std::vector<double>{glue[1], glue[3], glue[4]})) << total;
  }
}

// The internal document in złote converts every amount by the document's
// VAT rate and says so; in the document's currency it prints the amounts as
// stored and no conversion line; a document in złote never has one.
TEST_F(PurchasePrintout, TheConversionLineOnlyFollowsAConversion) {
  struct Case {
    const char* currency;
    double rate;
    char amountsIn;
    double factor;
    bool line;
  } cases[] = {
      {"EUR", 4.3, 'P', 4.3, true},
      {"EUR", 4.3, 'W', 1, false},
      {"EUR", 4.3, 'O', 1, false},
      {"PLN", 1, 'P', 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.currency) + " " + c.amountsIn);
    print.Clear();
    g_dialog.amountsIn = c.amountsIn;
    AddInvoice(kPurchaseFV, 1, c.currency, c.rate);
    ASSERT_EQ(PrintInternalPurchaseDocument(1), 0);
    std::string printed = print.Printed();
    EXPECT_EQ(g_dialog.report, "FZW");
    EXPECT_NE(printed.find("DOKUMENT WEWNĘTRZNY nr ZAK/7/2025"), std::string::npos) << printed;
    std::vector<double> row = NumbersOf(LineWith(printed, "Pozycja 1"), 60);
    ASSERT_EQ(row.size(), 5u) << printed;  // unit price, net, rate, VAT, gross
    EXPECT_DOUBLE_EQ(row[0], ROUND(50 * c.factor, 4));
    EXPECT_DOUBLE_EQ(row[1], ROUND(100 * c.factor, 2));
    EXPECT_DOUBLE_EQ(row[3], ROUND(23 * c.factor, 2));
    EXPECT_DOUBLE_EQ(row[4], ROUND(123 * c.factor, 2));
    EXPECT_EQ(printed.find("Dokument przeliczono") != std::string::npos, c.line) << printed;
    if (c.line) {
      EXPECT_NE(printed.find("Dokument przeliczono wg kursu: 1 EUR = 4.300000 PLN"), std::string::npos);
    }
  }
}

// A long internal document: each page but the last ends with "Do
// przeniesienia" and the running sums of the rows printed so far, the next
// one starts with the title, its page number and "Z przeniesienia" with the
// same sums; the rows by rate come in the order " zw.", 23, 8 and add up to
// "RAZEM".
TEST_F(PurchasePrintout, ALongInternalDocumentCarriesItsSumsOverThePages) {
  g_dialog.rows = 40;
  AddInvoice(kPurchaseFV, 30);
  ASSERT_EQ(PrintInternalPurchaseDocument(2), 0);
  std::string printed = print.Printed();
  EXPECT_EQ(g_dialog.report, "FWB");
  std::vector<std::string> pages = Pages(printed);
  ASSERT_GE(pages.size(), 2u) << printed;
  double running[3] = {0, 0, 0};
  int positions = 0;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const std::string& page = pages[n];
    EXPECT_LE(static_cast<int>(LinesOf(page).size()), 40) << page;
    char label[32];
    std::snprintf(label, sizeof label, "str. %02zu", n + 1);
    EXPECT_NE(page.find(label), std::string::npos) << page;
    if (n > 0) {
      EXPECT_NE(LineWith(page, label).find("DOKUMENT WEWNĘTRZNY nr ZAK/7/2025"), std::string::npos) << page;
      std::vector<double> in = NumbersOf(LineWith(page, "Z przeniesienia"), 0);
      ASSERT_EQ(in.size(), 3u) << page;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(in[i], running[i], 0.001);
    }
    for (const std::string& line : LinesOf(page)) {
      if (line.find("Pozycja ") == std::string::npos) continue;
      std::vector<double> v = NumbersOf(line, 80);  // value, rate (not exempt), VAT, other
      ASSERT_GE(v.size(), 3u) << line;
      running[0] += v[0];
      running[1] += v[v.size() - 2];
      running[2] += v[v.size() - 1];
      ++positions;
    }
    if (n + 1 < pages.size()) {
      std::string out = LineWith(page, "Do przeniesienia");
      EXPECT_EQ(ColumnOf(out, "Do przeniesienia"), 65) << out;
      std::vector<double> sums = NumbersOf(out, 0);
      ASSERT_EQ(sums.size(), 3u) << page;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(sums[i], running[i], 0.001);
    }
  }
  EXPECT_EQ(positions, 30);
  const std::string& last = pages.back();
  std::vector<double> total = NumbersOf(LineWith(last, "RAZEM"), 60);
  ASSERT_EQ(total.size(), 3u) << last;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(total[i], running[i], 0.001);
  // " zw.", then 23 and 8 %, each with its gross, VAT and net.
  std::vector<std::string> rates;
  double gross = 0;
  bool started = false;
  for (const std::string& line : LinesOf(last)) {
    if (line.find("w tym:") != std::string::npos) started = true;
    if (!started) continue;
    std::vector<double> v = NumbersOf(line, 80);
    if (v.empty()) break;
    if (line.find(" zw.") != std::string::npos) rates.push_back("zw");
    else if (line.find("23.0") != std::string::npos) rates.push_back("23");
    else if (line.find(" 8.0") != std::string::npos) rates.push_back("8");
    gross += v[0];
  }
  EXPECT_EQ(rates, (std::vector<std::string>{"zw", "23", "8"})) << last;
  EXPECT_NEAR(gross, total[0], 0.001);
}

// A correction lowering a position's net by 100.00 at 23 %: the KOREKTA line
// with its amounts, "RAZEM KOREKTY", and the net, VAT and gross decrease in
// figures and in words; a half-deductible position's correction VAT is the
// VAT of its correction net.
TEST_F(PurchasePrintout, ACorrectionPrintsItsDecreaseInFiguresAndWords) {
  struct Case {
    char deduction;
    double krv;
    const char* vat;
    const char* gross;
    const char* vatWords;
  } cases[] = {
      {'1', -23, "23.00", "123.00", "dwadzieścia trzy złote zero groszy"},
      // Half-deductible: KRV holds half, the printout the whole VAT of -100.
      {'4', -11.5, "23.00", "123.00", "dwadzieścia trzy złote zero groszy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deduction);
    print.Clear();
    Document d;
    d.kind = kPurchaseFK;
    d.number = "KOR/1/2025";
    long rec = AddDoc(d);
    PdSetText(kPdNUK, "FV/100/2025");
    PdSetText(kPdDAK, "20250201");
    Rewrite(rec);
    AddItem(rec, kPurchaseFK, {.name = "Cement", .quantity = 10, .price = 50, .grossPrice = 61.5, .net = 500,
                               .vat = 115, .gross = 615, .krn = -100, .krv = c.krv, .ilk = -2,
                               .deduction = c.deduction});
    ASSERT_EQ(PrintInternalPurchaseCorrection(1), 0);
    std::string printed = print.Printed();
    ASSERT_EQ(Pages(printed).size(), 1u) << printed;
    EXPECT_NE(printed.find("FAKTURA KORYGUJĄCA wewnętrzna nr KOR/1/2025"), std::string::npos) << printed;
    std::string reference = LineWith(printed, "do dokumentu nr:");
    EXPECT_EQ(ColumnOf(reference, "FV/100/2025"), 22) << reference;
    EXPECT_EQ(ColumnOf(reference, "01-02-2025"), 55) << reference;
    EXPECT_EQ(ColumnOf(LineWith(printed, "Cement"), "1 Cement"), 3) << printed;
    std::string line = LineWith(printed, "KOREKTA ");
    EXPECT_EQ(ColumnOf(line, "-2"), 59) << line;  // the corrected quantity, zero decimals dropped
    std::vector<double> correction = NumbersOf(line, 70);
    ASSERT_EQ(correction.size(), 3u) << printed;  // net, VAT, gross
    EXPECT_EQ(Amount(correction[0]), "-100.00");
    EXPECT_EQ(Amount(-correction[1]), c.vat);
    EXPECT_EQ(Amount(-correction[2]), c.gross);
    EXPECT_EQ(NumbersOf(LineWith(printed, "RAZEM KOREKTY"), 0), correction);
    std::vector<std::string> lines = LinesOf(printed);
    struct Change {
      const char* caption;
      const char* amount;
      const char* words;
    } changes[] = {{"kwoty bez podatku:", "100.00", "sto złotych zero groszy"},
                   {"podatku należnego:", c.vat, c.vatWords},
                   {"kwoty brutto:", c.gross, "sto dwadzieścia trzy złote zero groszy"}};
    for (const Change& ch : changes) {
      for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].find(ch.caption) == std::string::npos) continue;
        EXPECT_EQ(ColumnOf(lines[i], "zmniejszenia "), 12) << lines[i];
        EXPECT_NE(lines[i].find(ch.amount), std::string::npos) << lines[i];
        EXPECT_NE(lines[i + 1].find(ch.words), std::string::npos) << lines[i + 1];
      }
    }
    EXPECT_NE(printed.find("w tym:"), std::string::npos);
    EXPECT_EQ(printed.find("Dokument przeliczono"), std::string::npos);
  }
}

// A correction longer than a page goes on on the next one after a form
// feed, the continuation header (title, page number, the column heads) and
// the carried correction sums, none of it past the page's length.
TEST_F(PurchasePrintout, ALongCorrectionChangesPageWithItsHeaderAndSums) {
  g_dialog.rows = 40;
  Document d;
  d.kind = kPurchaseFK;
  d.number = "KOR/2/2025";
  long rec = AddDoc(d);
  for (int i = 0; i < 20; ++i)
    AddItem(rec, kPurchaseFK, {.name = "Pozycja " + std::to_string(i + 1), .quantity = 1, .price = 10,
                               .net = 10, .vat = 2.3, .gross = 12.3, .krn = -1.0 - i, .krv = ROUND((-1.0 - i) * 0.23, 2),
                               .ilk = -1});
  ASSERT_EQ(PrintInternalPurchaseCorrection(1), 0);
  std::vector<std::string> pages = Pages(print.Printed());
  ASSERT_GE(pages.size(), 2u);
  double running[3] = {0, 0, 0};
  int corrections = 0;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE(n + 1);
    const std::string& page = pages[n];
    EXPECT_LE(static_cast<int>(LinesOf(page).size()), 40) << page;
    if (n > 0) {
      char label[32];
      std::snprintf(label, sizeof label, "str. %02zu", n + 1);
      EXPECT_NE(LineWith(page, label).find("FAKTURA KORYGUJĄCA wewnętrzna nr KOR/2/2025"), std::string::npos)
          << page;
      EXPECT_NE(page.find("nazwa towaru,usługi"), std::string::npos) << page;
      std::vector<double> in = NumbersOf(LineWith(page, "KOREKTY z przeniesienia"), 0);
      ASSERT_EQ(in.size(), 3u) << page;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(in[i], running[i], 0.001);
    }
    for (const std::string& line : LinesOf(page)) {
      if (line.find("KOREKTA ") == std::string::npos) continue;
      std::vector<double> v = NumbersOf(line, 70);
      ASSERT_EQ(v.size(), 3u) << line;
      for (int i = 0; i < 3; ++i) running[i] += v[i];
      ++corrections;
    }
    if (n + 1 < pages.size()) {
      std::vector<double> out = NumbersOf(LineWith(page, "KOREKTY do przeniesienia"), 0);
      ASSERT_EQ(out.size(), 3u) << page;
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], running[i], 0.001);
    }
  }
  EXPECT_EQ(corrections, 20);
  EXPECT_NEAR(running[0], -210, 0.001);
}

// " Drukuj " / " Dokument ": an invoice is offered the internal document
// beside the three sale prices, a purchase of kind 2 only the prices.
TEST_F(PurchasePrintout, TheChoiceOffersTheInternalDocumentToInvoicesAndCorrectionsOnly) {
  RegisterOptions.option50 = 1;
  struct Case {
    int kind;
    int positions;
    bool internal;
  } cases[] = {{kPurchaseFV, 2, true}, {kPurchaseRA, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.positions);
    print.Clear();
    Snapshots().clear();
    AddInvoice(c.kind, c.positions);
    Key('r');
    Key('d');
    Snap();
    if (c.internal) {
      for (int i = 0; i < 3; ++i) Key(kKeyDown);
      Key(kKeyEnter);  // "4. WEWNĘTRZNY"
    } else {
      Key(kKeyEsc);
    }
    Key(kKeyEsc, kAfterPrint);  // the print menu
    Key(kKeyEsc);               // the register
    RunRegister();
    ASSERT_FALSE(Snapshots().empty());
    const std::string& choice = Snapshots()[0];
    EXPECT_TRUE(maintest::Shows(choice, "3. CENA SPRZ. C")) << choice;
    EXPECT_EQ(maintest::Shows(choice, "4. WEWNĘTRZNY"), c.internal) << choice;
    std::string printed = print.Printed();
    EXPECT_EQ(printed.find("DOKUMENT WEWNĘTRZNY") != std::string::npos, c.internal) << printed;
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A document without positions: " Brak pozycji !" and nothing printed,
// not even the print settings asked; the settings cancelled: nothing.
TEST_F(PurchasePrintout, WithoutPositionsOrWithTheSettingsCancelledNothingIsPrinted) {
  Document d;
  d.kind = kPurchaseFV;
  AddDoc(d);
  for (int (*print)(int) : {PrintInternalPurchaseDocument, PrintInternalPurchaseCorrection}) {
    Snap();
    Key(kKeyEnter);
    EXPECT_EQ(print(1), -1);
    platform::HeadlessClearScript();
    ASSERT_FALSE(Snapshots().empty());
    EXPECT_TRUE(maintest::Shows(Snapshots().back(), "Brak pozycji !")) << Snapshots().back();
  }
  Key(kKeyEnter);
  PrintPurchaseAtSalePrices('A');
  platform::HeadlessClearScript();
  EXPECT_EQ(g_dialog.calls, 0);
  AddInvoice(kPurchaseFV, 2);
  g_dialog.cancel = true;
  EXPECT_EQ(PrintInternalPurchaseDocument(1), 0);
  PrintPurchaseAtSalePrices('B');
  EXPECT_EQ(g_dialog.calls, 2);
  EXPECT_EQ(print.Printed(), "");
  EXPECT_FALSE(PrnJobOpen());
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A document without a due date prints its "termin płat." blank, not the
// dashes of an empty date.
TEST_F(PurchasePrintout, ABlankDueDateIsPrintedBlank) {
  struct Case {
    int kind;
    int (*print)(int);
  } cases[] = {{kPurchaseFV, PrintInternalPurchaseDocument}, {kPurchaseFK, PrintInternalPurchaseCorrection}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    print.Clear();
    long rec = AddInvoice(c.kind, 1);
    PdSetText(kPdDPL, "");
    Rewrite(rec);
    ASSERT_EQ(c.print(1), 0);
    std::string due = LineWith(print.Printed(), "termin płat.:");
    ASSERT_FALSE(due.empty()) << print.Printed();
    EXPECT_EQ(due.find("-  -"), std::string::npos) << due;
  }
}

}  // namespace

namespace QUIL_FILE_SCOPE {

// A correction in euro printed with "Kwoty w" in both currencies: the totals
// as stored, then a "PLN" row with them converted by the document's VAT
// rate, and no conversion line (nothing was converted); in złote: every
// amount converted and the conversion line, no "PLN" row.
TEST_F(PurchasePrintout, ACorrectionInEuroShowsItsTotalsInZlotyToo) {
  struct Case {
    char amountsIn;
    bool plnRow;
    bool line;
    double factor;
  } cases[] = {{'O', true, false, 1}, {'P', false, true, 4.3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amountsIn);
    print.Clear();
    g_dialog.amountsIn = c.amountsIn;
    Document d;
    d.kind = kPurchaseFK;
    d.number = "KOR/3/2025";
    d.currency = "EUR";
    d.vatRate = 4.3;
    long rec = AddDoc(d);
    AddItem(rec, kPurchaseFK, {.name = "Cement", .quantity = 1, .price = 500, .net = 500, .vat = 115, .gross = 615,
                               .krn = -100, .krv = -23, .ilk = 0});
    ASSERT_EQ(PrintInternalPurchaseCorrection(1), 0);
    std::string printed = print.Printed();
    std::vector<double> totals = NumbersOf(LineWith(printed, "RAZEM KOREKTY"), 0);
    ASSERT_EQ(totals.size(), 3u) << printed;
    EXPECT_NEAR(totals[0], -100 * c.factor, 0.001);
    EXPECT_NEAR(totals[2], -123 * c.factor, 0.001);
    std::string pln;
    for (const std::string& line : LinesOf(printed))
      if (ColumnOf(line, "PLN") == 77) pln = line;
    EXPECT_EQ(!pln.empty(), c.plnRow) << printed;
    if (c.plnRow) {
      EXPECT_EQ(NumbersOf(pln, 0), (std::vector<double>{-430, -98.9, -528.9})) << pln;
    }
    EXPECT_EQ(printed.find("Dokument przeliczono wg kursu: 1 EUR = 4.300000 PLN") != std::string::npos, c.line)
        << printed;
  }
}

}  // namespace
