// The invoice of a receipt printed into the spool folder and read back by
// column: both variants' value columns, the totals with the rows by rate,
// the payment block's amount due or returned, the PROC/GTU line, the
// carry-over between pages, and the printouts that print nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tables/options.h"
#include "env/dbf/dbf_field.h"
#include "env/text/cp_literal.h"
#include "modules/retail/print/receipt_print.h"
#include "modules/retail/receipts/receipt_lines.h"
#include "tests/modules/retail/print/receipt_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using printtest_retail::Item;
using uitest::Key;
using uitest::Snap;
using uitest::Snapshots;

class ReceiptInvoicePrint : public printtest_retail::ReceiptPrintFirm {
 protected:
  // The invoice printed through the dispatch; `keys` answer " WYBIERZ ",
  // Enter closes the box that tells where the job went (a moment later: the
  // printing looks at the keyboard for Esc).
  void PrintInvoice(std::vector<int> keys) {
    for (int k : keys) Key(k);
    if (keys != std::vector<int>{kKeyEsc}) Key(kKeyEnter, 500);
    RunScreen([] { PrintReceiptDocument(1); });
  }
  bool Seen(const std::string& text) {
    for (const std::string& s : Snapshots())
      if (s.find(text) != std::string::npos) return true;
    return ui->all().find(text) != std::string::npos || Shown(text) > 0;
  }
  // The rate column (98) and the three value columns of the rows below
  // "w tym:", up to the first row without a rate.
  std::vector<std::string> Breakdown() {
    std::vector<std::string> rows;
    const std::vector<std::u32string> lines = Lines();
    const int from = RowOf("w tym:");
    for (int r = from + 1; r >= 1 && r < static_cast<int>(lines.size()); ++r) {
      const std::u32string& l = lines[static_cast<std::size_t>(r)];
      auto cell = [&](int col, int width) {
        if (static_cast<int>(l.size()) <= col) return std::string();
        std::string c = Narrow(l.substr(static_cast<std::size_t>(col), static_cast<std::size_t>(width)));
        const std::size_t a = c.find_first_not_of(' ');
        return a == std::string::npos ? std::string() : c.substr(a, c.find_last_not_of(' ') - a + 1);
      };
      if (cell(98, 4).empty()) break;
      rows.push_back(cell(98, 4) + "|" + cell(83, 11) + "|" + cell(104, 9) + "|" + cell(117, 11));
    }
    return rows;
  }
};

// The net-based variant has the net value in its first value column and
// the gross one in its last, the gross-based one the reverse; the unit
// price is the net or the gross one; the totals and the rows by rate
// (23 %, 8 % and the taxi rate) follow the variant.
TEST_F(ReceiptInvoicePrint, EachVariantHasItsValueColumns) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    const char* price;
    const char *first, *last, *totalFirst, *totalLast;
    std::vector<std::string> breakdown;
  } cases[] = {
      {"net-based", {kKeyEnter}, "20", "40.00", "49.20", "102.00", "114.16",
       {"23.0|40.00|9.20|49.20", "8.0|12.00|0.96|12.96", "4.0|50.00|2.00|52.00"}},
      {"gross-based", {kKeyDown, kKeyEnter}, "24.6", "49.20", "40.00", "114.16", "102.00",
       {"23.0|49.20|9.20|40.00", "8.0|12.96|0.96|12.00", "4.0|52.00|2.00|50.00"}},
  };
  AddReceipt(1, 1, "20260210", kNetItems, Pa1(), 3, 114.16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearSpool();
    PrintInvoice(c.keys);
    ASSERT_NE(RowOf("FAKTURA nr FR/3"), -1) << Printed();
    EXPECT_EQ(At("Kawa ziarnista", 4, 2), "1");
    EXPECT_EQ(ColumnOf("Kawa ziarnista"), 7);
    EXPECT_EQ(At("Kawa ziarnista", 48, 6), "szt");
    EXPECT_EQ(At("Kawa ziarnista", 55, 13), "2");
    EXPECT_EQ(At("Kawa ziarnista", 70, 12), c.price) << Printed();
    EXPECT_EQ(At("Kawa ziarnista", 83, 11), c.first);
    EXPECT_EQ(At("Kawa ziarnista", 98, 4), "23.0");
    EXPECT_EQ(At("Kawa ziarnista", 104, 9), "9.20");
    EXPECT_EQ(At("Kawa ziarnista", 117, 11), c.last);
    EXPECT_EQ(At("Przejazd", 98, 4), "4.0");
    // "RAZEM" of the totals (right-aligned to 76) and the payment's "RAZEM:".
    EXPECT_EQ(At("RAZEM", 71, 5), "RAZEM");
    EXPECT_EQ(At("RAZEM", 83, 11), c.totalFirst) << Printed();
    EXPECT_EQ(At("RAZEM", 104, 9), "12.16");
    EXPECT_EQ(At("RAZEM", 117, 11), c.totalLast);
    EXPECT_EQ(Breakdown(), c.breakdown) << Printed();
    EXPECT_EQ(At("RAZEM:", 16, 11), "114.16");
    EXPECT_EQ(At("ZAPŁACONO:", 16, 11), "114.16");
    // An exact payment: neither an amount due nor one returned.
    EXPECT_EQ(RowOf("DO ZAPŁATY"), -1);
    EXPECT_EQ(RowOf("DO ZWROTU"), -1);
    EXPECT_NE(RowOf("sto czternaście"), -1) << Printed();
    EXPECT_EQ(At("termin płatności:", 22, 10), "24-02-2026");
    EXPECT_EQ(At("forma:", 40, 25), "PRZELEW");
    EXPECT_EQ(At("uwagi:", 11, 70), "do paragonu nr PA/1");
    EXPECT_EQ(At("NABYWCA:", 15, 40), "Hurtownia Żółw");
    EXPECT_EQ(At("NABYWCA:", 110, 20), "7251801126");
    EXPECT_EQ(At("SPRZEDAWCA:", 15, 40), "Sklep Róża");
    EXPECT_EQ(At("nr konta:", 57, 40), "12 3456 7890 1234 5678 9012 3456");
    EXPECT_EQ(At("miejsce i data wystawienia:", 31, 30), "Kraków 10-02-2026");
    EXPECT_NE(At("wystawił:", 100, 30).find("Anna Wiśniewska"), std::string::npos) << Printed();
    EXPECT_EQ(Count("ORYGINAŁ / KOPIA"), 1);
  }
}

// The paid amount against the total: the amount still due, the amount
// returned, or neither.
TEST_F(ReceiptInvoicePrint, ThePaidAmountGivesTheAmountDueOrReturned) {
  struct Case {
    double paid;
    const char* dueLabel;
    int labelCol;
    const char* amount;
  } cases[] = {{100.00, "DO ZAPŁATY:", 4, "14.16"}, {120.00, "DO ZWROTU:", 5, "5.84"}, {0.00, "DO ZAPŁATY:", 4, "114.16"}};
  long rec = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paid);
    ClearSpool();
    AddReceipt(rec, rec, "20260210", kNetItems, Pa1(), rec + 2, c.paid);
    ++rec;
    PrintInvoice({kKeyEnter});
    EXPECT_EQ(ColumnOf(c.dueLabel), c.labelCol) << Printed();
    EXPECT_EQ(At(c.dueLabel, 16, 11), c.amount) << Printed();
    EXPECT_EQ(At(c.dueLabel, 30, 3), "PLN");
  }
}

// With the marks' options on, the invoice row's procedure mark 1 and GTU
// mark 1 (character 16) print as the PROC/GTU line; with the print option
// off there is none.
TEST_F(ReceiptInvoicePrint, TheMarksOfTheInvoiceRowPrintAsTheProcGtuLine) {
  AddReceipt(1, 1, "20260210", kNetItems, Pa1(), 3, 114.16);
  ASSERT_EQ(SeekFirstReceiptItem(1), 0);
  DbfTable* v = InvoicesTable();
  d4go(v, 1);
  f4assign(InvoiceField("RE1"), "T              T");
  d4write(v, 1);
  d4flush(v);
  RegisterOptions.procedureAndGoodsMarks = 'T';
  RegisterOptions.printMarkCodes = 'T';
  PrintInvoice({kKeyEnter});
  EXPECT_EQ(At("PROC:", 4, 30), "PROC: WSTO_EE    GTU: 01") << Printed();
  EXPECT_EQ(ColumnOf("PROC: WSTO_EE    GTU: 01"), 4);
  ClearSpool();
  RegisterOptions.printMarkCodes = 'N';
  PrintInvoice({kKeyEnter});
  EXPECT_EQ(RowOf("PROC:"), -1);
  EXPECT_NE(RowOf("FAKTURA nr FR/3"), -1);
}

// A correction line is not printed as a line of the invoice but counts in
// its sums; an item with a discount shows it below its price.
TEST_F(ReceiptInvoicePrint, ACorrectionLineCountsInTheSumsOnly) {
  std::vector<Item> items = Pa1();
  items[0] = {"Kawa ziarnista", 1, 23, 2, 25.00, 30.75, 20.00, 24.60, 40.00, 9.20, 49.20, 'N', 20};
  items.push_back({"KOREKTA PODSUMOWANIA", 1, 23, 1, 0, 0, 0, 0, 0.00, 0.01, 0.01, 'T'});
  AddReceipt(1, 1, "20260210", kNetItems, items, 3, 114.17);
  PrintInvoice({kKeyEnter});
  EXPECT_EQ(RowOf("KOREKTA"), -1) << Printed();
  EXPECT_EQ(At("Kawa ziarnista", 70, 12), "25");
  EXPECT_EQ(At("z rabatem", 60, 4), "20.0") << Printed();
  EXPECT_EQ(At("z rabatem", 70, 12), "20");
  EXPECT_EQ(At("z rabatem", 83, 11), "40.00");
  EXPECT_EQ(At("Kawa ziarnista", 83, 11), "") << "the values go on the discounted price's row";
  EXPECT_EQ(At("RAZEM", 104, 9), "12.17");
  EXPECT_EQ(At("RAZEM", 117, 11), "114.17");
  EXPECT_EQ(At("Chleb", 4, 2), "2") << "the correction line takes no number";
}

// Items beyond the page: "Do przeniesienia" closes the page with the sums
// of the lines printed so far, the next page starts with the title, its
// number and "Z przeniesienia" with the same sums; the totals are those
// of every line.
TEST_F(ReceiptInvoicePrint, ItemsBeyondThePageCarryTheirSumsOver) {
  std::vector<Item> items;
  for (int i = 0; i < 20; ++i)
    items.push_back({"Towar z długą nazwą", 1, 23, 1, 10.00, 12.30, 10.00, 12.30, 10.00, 2.30, 12.30, 'N', 0,
                     "drugi wiersz nazwy", "trzeci wiersz"});
  AddReceipt(1, 1, "20260210", kNetItems, items, 3, 0);
  PrintInvoice({kKeyEnter});
  const std::string out = Printed();
  ASSERT_EQ(Count("Do przeniesienia"), 1) << out;
  ASSERT_EQ(Count("Z przeniesienia"), 1);
  const std::string carried = At("Do przeniesienia", 83, 11);
  const int before = std::stoi(carried.substr(0, carried.find('.')));
  EXPECT_EQ(before % 10, 0) << carried;
  EXPECT_GT(before, 0);
  EXPECT_LT(before, 200);
  EXPECT_EQ(At("Z przeniesienia", 83, 11), carried);
  EXPECT_EQ(At("Z przeniesienia", 102, 11), At("Do przeniesienia", 102, 11));
  EXPECT_EQ(At("Z przeniesienia", 117, 11), At("Do przeniesienia", 117, 11));
  // Row 22 of the second page: the title, the number and "str. 02".
  EXPECT_EQ(ColumnOf("FAKTURA nr FR/3  "), 4) << out;
  EXPECT_NE(RowOf("str. 02"), -1);
  EXPECT_GT(RowOf("Z przeniesienia"), RowOf("Do przeniesienia"));
  EXPECT_EQ(At("RAZEM", 83, 11), "200.00");
  EXPECT_EQ(At("RAZEM", 117, 11), "246.00");
  EXPECT_EQ(RowOf("|20|"), RowOf("termin płatności") - 4) << out;
}

// The last item fits but the closing block does not: the page ends with
// the totals ("RAZEM" with the sums) and "Następna strona.", the block
// follows on the next page under its title row.
TEST_F(ReceiptInvoicePrint, AClosingBlockThatDoesNotFitGoesToTheNextPage) {
  std::vector<Item> items;
  for (int i = 0; i < 12; ++i)
    items.push_back({"Towar", 1, 23, 1, 10.00, 12.30, 10.00, 12.30, 10.00, 2.30, 12.30, 'N', 0, "drugi wiersz",
                     "trzeci wiersz"});
  AddReceipt(1, 1, "20260210", kNetItems, items, 3, 0);
  PrintInvoice({kKeyEnter});
  const std::string out = Printed();
  EXPECT_EQ(Count("Do przeniesienia"), 0) << out;
  ASSERT_EQ(Count("Następna strona."), 1) << out;
  EXPECT_EQ(ColumnOf("Następna strona."), 130 - 16);
  EXPECT_EQ(At("RAZEM", 83, 11), "120.00") << out;
  EXPECT_EQ(At("RAZEM", 117, 11), "147.60");
  EXPECT_LT(RowOf("RAZEM"), RowOf("Następna strona."));
  EXPECT_LT(RowOf("Następna strona."), RowOf("str. 02"));
  EXPECT_LT(RowOf("str. 02"), RowOf("termin płatności"));
  EXPECT_EQ(At("termin płatności", 71, 5), "RAZEM");
}

// A receipt without items prints nothing in any of the three printouts
// ("Pusty paragon!"); Esc in " WYBIERZ " prints no invoice.
TEST_F(ReceiptInvoicePrint, AnEmptyReceiptOrEscPrintsNothing) {
  AddReceipt(1, 1, "20260210", kNetItems, {}, 3, 0);
  struct Case {
    const char* what;
    std::vector<int> keys;
    int kind;
    bool warned;
  } cases[] = {{"invoice", {kKeyEnter}, 1, true}, {"paper receipt", {}, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshots().clear();
    for (int k : c.keys) Key(k);
    Snap();
    Key(kKeyEnter);
    const int kind = c.kind;
    RunScreen([kind] { PrintReceiptDocument(kind); });
    EXPECT_TRUE(Seen("Pusty paragon!")) << AllShots();
    EXPECT_EQ(Printed(), "");
  }
  Key(kKeyEnter);
  RunScreen([] { EXPECT_EQ(PrintFiscalReceipt(), -1); });
  AddReceipt(2, 2, "20260210", kNetItems, Pa1(), 4, 0);
  PrintInvoice({kKeyEsc});
  EXPECT_EQ(Printed(), "");
}

}  // namespace
