// The sales invoice printed to a print file: the rows by VAT rate and the
// amount in words against independent readers of the positions table, the
// discount row, the carry-over of a long invoice, the copies, the English
// form, the simplified-invoice limit and an advance invoice of gross 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/modules/vat/documents/sales_print_fixture.h"

namespace QUIL_FILE_SCOPE {

using salesprinttest::ExpectGolden;
using salesprinttest::NetPos;
using salesprinttest::Pos;
using salesprinttest::SalesPrintTest;
using salesregtest::Doc;

class SalesInvoiceTest : public SalesPrintTest {
 protected:
  // The FV of the must-show: 2 x 100.00 at 23 % (listed at 125.00 less 20 %),
  // 3 x 33.33 at 8 % and 50.00 exempt.
  long AddThreeRateInvoice() {
    Doc d;
    d.net = 349.99;
    d.vat = 54.00;
    d.gross = 403.99;
    long rec = AddInvoice(d);
    Pos a = NetPos("Usługa projektowa", 2, 100, 1, 23);
    a.netPrice = 125;
    a.grossPrice = 153.75;
    a.discount = 20;
    AddPos(rec, a);
    AddPos(rec, NetPos("Książka", 3, 33.33, 2, 8));
    AddPos(rec, NetPos("Szkolenie", 1, 50, 4, 0));
    GoDoc(rec);
    return rec;
  }
};

TEST_F(SalesInvoiceTest, RatesAndWordsOfANetInvoiceAreWhatAReaderOfThePositionsComputes) {
  AddThreeRateInvoice();
  std::string printed;
  ASSERT_EQ(Print(kSaleFV, &printed), 1);
  ExpectGolden("invoice_fv_net.txt", printed);
  // The reader's sums per VAT kind in the printed order: exempt, 23 %, 8 %.
  d4flush(SalesItemsBinding.table);
  std::string out = Python("sums.py",
                           "import sys, dbfread\n"
                           "rows = list(dbfread.DBF(sys.argv[1], encoding='cp1250'))\n"
                           "def s(f, k=None): return sum(r[f] for r in rows if k is None or r['VAT'] == k)\n"
                           "for label, k in ((' zw.', 4), ('23.0', 1), (' 8.0', 2)):\n"
                           "    print('>%s|%.2f|%.2f|%.2f' % (label, s('WNE', k), s('WAV', k), s('WAB', k)))\n"
                           "print('>total|%.2f|%.2f|%.2f' % (s('WNE'), s('WAV'), s('WAB')))\n",
                           "'" + ItemsFile() + "'");
  std::vector<std::string> expected;
  for (const std::string& line : screentest::Lines(out))
    if (!line.empty() && line[0] == '>') expected.push_back(line.substr(1));
  ASSERT_EQ(expected.size(), 4u) << out;
  EXPECT_EQ(expected[3], "total|349.99|54.00|403.99");
  std::size_t from = printed.find("w tym:");
  ASSERT_NE(from, std::string::npos) << printed;
  std::size_t at = from;
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> part;
    std::string row = expected[static_cast<std::size_t>(i)];
    for (std::size_t bar; (bar = row.find('|')) != std::string::npos; row = row.substr(bar + 1))
      part.push_back(row.substr(0, bar));
    part.push_back(row);
    std::size_t found = printed.find(part[0], at);
    ASSERT_NE(found, std::string::npos) << part[0] << "\n" << printed;
    std::string line = LineWith(printed, part[0], at);
    EXPECT_NE(line.find(part[1]), std::string::npos) << line;
    if (part[2] != "0.00") EXPECT_NE(line.find(part[2]), std::string::npos) << line;
    EXPECT_NE(line.find(part[3]), std::string::npos) << line;
    at = found + 1;
  }
  std::string total = LineWith(printed, "RAZEM:");
  EXPECT_NE(total.find("403.99"), std::string::npos) << total;
  // The złote in words as num2words writes 403.
  std::string words = Python("words.py", "from num2words import num2words\nprint(num2words(403, lang='pl'))\n", "");
  while (!words.empty() && (words.back() == '\n' || words.back() == ' ')) words.pop_back();
  std::string said = LineWith(printed, "słownie:");
  EXPECT_NE(said.find("słownie:" + words + " "), std::string::npos) << said << "\n" << words;
  // The discount row under the position: the percent and the price after it.
  std::string first = LineWith(printed, "Usługa projektowa");
  EXPECT_NE(first.find("125.00"), std::string::npos) << first;
  std::string discount = LineWith(printed, "z rabatem");
  EXPECT_NE(discount.find("20.0 %"), std::string::npos) << discount;
  EXPECT_NE(discount.find("100.00"), std::string::npos) << discount;
  EXPECT_NE(discount.find("200.00"), std::string::npos) << discount;
}

// Seventy positions run over a page: the carried sums are those of the rows
// printed before the page end, as a reader of the print file adds them, and
// the next page starts with the same sums and its own page number.
TEST_F(SalesInvoiceTest, ALongInvoiceCarriesTheSumsOfThePrintedRowsOverThePageEnd) {
  Doc d;
  long rec = AddInvoice(d);
  double net = 0, vat = 0;
  for (int i = 1; i <= 70; ++i) {
    Pos p = NetPos("Pozycja " + std::to_string(i), 1, 10 + i * 0.37, 1, 23);
    net += p.net;
    vat += p.vat;
    AddPos(rec, p);
  }
  SdSetNumber(kSdNET, net);
  SdSetNumber(kSdVAT, vat);
  SdSetNumber(kSdBRU, net + vat);
  ASSERT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
  GoDoc(rec);
  std::string printed;
  ASSERT_EQ(Print(kSaleFV, &printed), 1);
  std::vector<std::string> pages = Pages(printed);
  ASSERT_GE(pages.size(), 2u) << printed;
  EXPECT_NE(pages[0].find("str. 01"), std::string::npos);
  EXPECT_NE(pages[1].find("str. 02"), std::string::npos) << pages[1];
  // The reader: per page, the net, VAT and gross columns of the position
  // rows added up, and the numbers of its carry rows.
  std::string out = Python("carry.py",
                           "import re, sys\n"
                           "pages = open(sys.argv[1], encoding='utf-8').read().split('\\f')\n"
                           "run = [0.0, 0.0, 0.0]\n"
                           "for n, page in enumerate(pages):\n"
                           "    for line in page.split('\\n'):\n"
                           "        if re.match(r'^ *\\| *\\d+\\|', line):\n"
                           "            for i, (a, b) in enumerate(((83, 94), (102, 113), (117, 128))):\n"
                           "                run[i] += float(line[a:b].replace(' ', '').replace('|', '') or 0)\n"
                           "        if 'przeniesienia' in line:\n"
                           "            nums = re.findall(r'\\d{1,3}(?: \\d{3})*\\.\\d\\d', line)\n"
                           "            print('>%d|%s|%s' % (n, line.split()[0], '|'.join(x.replace(' ', '') for x in nums)))\n"
                           "    if n == 0: print('>rows|%.2f|%.2f|%.2f' % tuple(run))\n",
                           "'" + PrintFile(printed) + "'");
  std::vector<std::string> said;
  for (const std::string& line : screentest::Lines(out))
    if (!line.empty() && line[0] == '>') said.push_back(line.substr(1));
  ASSERT_EQ(said.size(), 3u) << out;
  ASSERT_EQ(said[1].rfind("rows|", 0), 0u) << out;
  std::string rows = said[1].substr(5);
  EXPECT_EQ(said[0], "0|Do|" + rows) << out;
  EXPECT_EQ(said[2], "1|Z|" + rows) << out;
  // The totals of the last page are those of the document.
  std::string total = LineWith(printed, "RAZEM PLN");
  EXPECT_NE(total.find(salesprinttest::Amount(net + vat)), std::string::npos) << total;
}

// "Liczba kopii" n prints n + 1 passes, each from page 1; with the option of
// the copy marks the first says "ORYGINAŁ" and the others " KOPIA  ", and
// without copies the one pass says "ORYGINAŁ / KOPIA" (from 2013).
TEST_F(SalesInvoiceTest, TheCopiesArePassesOfTheirOwnWithTheirMarks) {
  AddThreeRateInvoice();
  RegisterOptions.printOriginalCopy = 'T';
  struct Case {
    int copies;
    std::vector<std::string> marks;
  };
  const Case cases[] = {
      {2, {"ORYGINAŁ", " KOPIA  ", " KOPIA  "}},
      {0, {"ORYGINAŁ / KOPIA"}},
  };
  for (const Case& c : cases) {
    salesprinttest::g_settings.copies = c.copies;
    std::string printed;
    ASSERT_EQ(Print(kSaleFV, &printed), 1);
    std::vector<std::string> pages = Pages(printed);
    ASSERT_EQ(pages.size(), c.marks.size()) << c.copies << "\n" << printed;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      std::string first = screentest::Lines(pages[i]).size() > 1 ? screentest::Lines(pages[i])[1] : "";
      // The printer drops the blanks that end a line.
      std::string mark = c.marks[i].substr(c.marks[i].find_first_not_of(' '));
      mark = mark.substr(0, mark.find_last_not_of(' ') + 1);
      EXPECT_EQ(first.substr(first.size() - std::min(first.size(), mark.size())), mark) << c.copies << " pass " << i << "\n" << pages[i].substr(0, 300);
      EXPECT_EQ(Count(pages[i], "ORYGINAŁ"), c.marks[i].find("ORYGINAŁ") != std::string::npos ? 1 : 0);
      EXPECT_NE(pages[i].find("str. 01"), std::string::npos) << i;
      EXPECT_EQ(pages[i].find("str. 02"), std::string::npos) << i;
    }
  }
}

// The amount due decides the simplified invoice: up to the PLN limit
// (450.00 as a new firm has it) converted with the document's rate, a EUR
// document against the EUR limit (100.00) as it stands.
TEST_F(SalesInvoiceTest, TheSimplifiedInvoiceLimitIsTheAmountDueInItsCurrency) {
  RegisterOptions.option107 = 1;  // "1. TAK"
  ASSERT_DOUBLE_EQ(RegisterOptions.simplifiedInvoiceLimitPln, 450);
  ASSERT_DOUBLE_EQ(RegisterOptions.simplifiedInvoiceLimitEur, 100);
  struct Case {
    double gross;
    const char* currency;
    double exchange;
    bool simplified;
  };
  const Case cases[] = {
      {450.00, "PLN", 1, true},   {450.01, "PLN", 1, false}, {100.00, "EUR", 4.3, true},
      {100.01, "EUR", 4.3, false}, {100.00, "USD", 4.5, true}, {100.00, "USD", 4.5001, false},
      {99.00, "USD", 4.6, false},
  };
  int number = 0;
  for (const Case& c : cases) {
    Doc d;
    d.number = ++number;
    d.gross = c.gross;
    d.net = ROUND(c.gross / 1.23, 2);
    d.vat = c.gross - d.net;
    long rec = AddInvoice(d, c.currency, c.exchange);
    Pos p = NetPos("Towar", 1, d.net, 1, 23);
    p.vat = d.vat;
    p.gross = c.gross;
    p.exchange = c.exchange;
    AddPos(rec, p);
    GoDoc(rec);
    std::string printed;
    int rc = Print(kSaleFV, &printed);
    std::string label = std::to_string(c.gross) + " " + c.currency;
    if (c.simplified) {
      EXPECT_EQ(rc, 0) << label;
      EXPECT_NE(printed.find("FAKTURA UPROSZCZONA nr " + std::to_string(number)), std::string::npos)
          << label << "\n" << printed;
    } else {
      EXPECT_EQ(rc, 1) << label;
      EXPECT_EQ(printed.find("UPROSZCZONA"), std::string::npos) << label;
      EXPECT_NE(printed.find("FAKTURA nr " + std::to_string(number)), std::string::npos) << label << "\n" << printed;
    }
  }
}

// The English form: its title word, its captions, no breakdown by rate and
// no amount in words.
TEST_F(SalesInvoiceTest, TheEnglishInvoiceHasItsTitleAndNoBreakdownByRate) {
  AddThreeRateInvoice();
  salesprinttest::g_settings.language = 1;
  std::string printed;
  ASSERT_EQ(Print(kSaleFV, &printed), 1);
  ExpectGolden("invoice_fv_english.txt", printed);
  EXPECT_NE(printed.find("INVOICE No 1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("VENDOR:"), std::string::npos);
  EXPECT_NE(printed.find("PURCHASER:"), std::string::npos);
  EXPECT_NE(LineWith(printed, "TOTAL PLN").find("403.99"), std::string::npos) << printed;
  for (const char* absent : {"w tym:", "FAKTURA", "słownie", "uwagi", "ORYGINAŁ"})
    EXPECT_EQ(printed.find(absent), std::string::npos) << absent << "\n" << printed;
}

// An advance invoice whose gross is 0 has no advance shares: its advance
// block prints zeros, not what a division by 0 gives.
TEST_F(SalesInvoiceTest, AnAdvanceInvoiceOfGrossZeroPrintsZeroShares) {
  Doc d;
  d.kind = kSaleZP;
  d.paid = 100;
  long rec = AddInvoice(d);
  Pos a = NetPos("Zaliczka", 1, 100, 1, 23);
  AddPos(rec, a, kSaleZP);
  Pos b = NetPos("Rozliczenie", 1, -100, 1, 23);
  b.gross = -123;
  AddPos(rec, b, kSaleZP);
  GoDoc(rec);
  std::string printed;
  ASSERT_EQ(Print(kSaleZP, &printed), 1);
  std::string block = LineWith(printed, "ZALICZKA RAZEM");
  ASSERT_NE(block, "") << printed;
  EXPECT_EQ(Count(block, "0.00"), 3) << block;
  for (const char* bad : {" nan", "-nan", " inf", "-inf"}) EXPECT_EQ(printed.find(bad), std::string::npos) << bad;
}

// Nothing to print: a document without positions says " Brak pozycji !",
// and cancelling the print settings prints nothing; the document is
// unlocked afterwards either way.
TEST_F(SalesInvoiceTest, NothingIsPrintedWithoutPositionsOrAfterACancelledDialog) {
  Doc d;
  long empty = AddInvoice(d);
  d.number = 2;
  long full = AddInvoice(d);
  AddPos(full, NetPos("Towar", 1, 10, 1, 23));
  struct Case {
    long rec;
    bool cancel;
    int rc;
    int dialogs;
    const char* said;
  };
  const Case cases[] = {{empty, false, -1, 0, "Brak pozycji !"}, {full, true, 0, 1, nullptr}};
  for (const Case& c : cases) {
    salesprinttest::g_settings = salesprinttest::Settings{};
    salesprinttest::g_settings.cancel = c.cancel;
    uitest::Snapshots().clear();
    GoDoc(c.rec);
    uitest::Snap();
    uitest::Key(kKeyEnter);
    std::string printed;
    EXPECT_EQ(Print(kSaleFV, &printed), c.rc) << c.rec;
      platform::HeadlessClearScript();
    EXPECT_EQ(printed, "") << c.rec;
    EXPECT_EQ(salesprinttest::g_settings.dialogs, c.dialogs) << c.rec;
    if (c.said) EXPECT_TRUE(Said(c.said)) << Screens();
    EXPECT_FALSE(salesprinttest::LockedElsewhere(DocsFile(), c.rec)) << c.rec;
  }
}

// The document stays locked for the whole printout: while the print
// settings are asked another open of the register's table (another
// station) finds its record locked; afterwards it is free again.
TEST_F(SalesInvoiceTest, TheDocumentIsLockedWhileItPrints) {
  long rec = AddThreeRateInvoice();
  static std::string file;
  static long record;
  static bool lockedInDialog;
  file = DocsFile();
  record = rec;
  lockedInDialog = false;
  salesprinttest::g_inDialog = [] { lockedInDialog = salesprinttest::LockedElsewhere(file, record); };
  d4unlock(SalesTable());  // the fixture's own write
  EXPECT_FALSE(salesprinttest::LockedElsewhere(file, record));
  std::string printed;
  ASSERT_EQ(Print(kSaleFV, &printed), 1);
  EXPECT_TRUE(lockedInDialog);
  EXPECT_FALSE(salesprinttest::LockedElsewhere(file, record));
}

// A document without a due date prints its caption and no date.
TEST_F(SalesInvoiceTest, AMissingDueDatePrintsNoDate) {
  AddThreeRateInvoice();
  SdSetText(kSdDPL, "");
  ASSERT_EQ(d4write(SalesTable(), d4recno(SalesTable())), 0);
  std::string printed;
  ASSERT_EQ(Print(kSaleFV, &printed), 1);
  std::string due = LineWith(printed, "termin płatności:");
  ASSERT_NE(due, "") << printed;
  EXPECT_EQ(due.substr(0, due.find("RAZEM")).find('-'), std::string::npos) << due;
}

// A collective invoice lists the pro forma invoices it settles (on the
// auxiliary register's handle, REK = its REC) with their amounts; the label
// "ZBIORCZA" stands only when it settles more than one.
TEST_F(SalesInvoiceTest, ACollectiveInvoiceListsTheProFormaInvoicesItSettles) {
  RegisterOptions.printFinalInvoiceList = 'T';
  RegisterOptions.printListAmounts = 'T';
  struct Case {
    int settled;
    bool label;
  };
  const Case cases[] = {{1, false}, {2, true}};
  // The items in the order of the tag (equal keys in the engine's order).
  const std::string items[] = {"nr PF/1 z 01-03-2025 na kwotę 123.00 PLN", "nr PF/2 z 02-03-2025 na kwotę 246.00 PLN"};
  int number = 0;
  for (const Case& c : cases) {
    Doc d;
    d.number = ++number;
    d.akt = 2;
    d.net = 100 * c.settled;
    d.vat = 23 * c.settled;
    d.gross = 123 * c.settled;
    long rec = AddInvoice(d);
    AddPos(rec, NetPos("Towar", c.settled, 100, 1, 23));
    DbfTable* t = SecondSalesBinding.table;
    ASSERT_NE(t, nullptr);
    auto f = [](const char* name) { return BoundField(&SecondSalesBinding, name); };
    for (int i = 1; i <= c.settled; ++i) {
      d4changed(t, 0);
      ASSERT_EQ(d4append_start(t, 0), 0);
      d4blank(t);
      f4assign_long(f("TYV"), kSalePF);
      f4assign_long(f("NRV"), i);
      f4assign(f("PRE"), "PF");
      f4assign(f("RE4"), "T");
      f4assign(f("DAW"), i == 1 ? "20250301" : "20250302");
      f4assign_double(f("BRU"), 123 * i);
      f4assign_long(f("REK"), rec);
      f4assign_long(f("REC"), d4reccount(t) + 1);
      ASSERT_EQ(d4append(t), 0);
    }
    ASSERT_EQ(d4flush(t), 0);
    GoDoc(rec);
    std::string printed;
    ASSERT_EQ(Print(kSaleFV, &printed), 1);
    std::string title = LineWith(printed, "FAKTURA nr " + std::to_string(number));
    ASSERT_NE(title, "") << printed;
    EXPECT_EQ(title.find("ZBIORCZA") != std::string::npos, c.label) << title;
    std::string list = LineWith(printed, "Na podstawie faktur pro forma: nr ");
    ASSERT_NE(list, "") << printed;
    for (int i = 0; i < c.settled; ++i) EXPECT_NE(list.find(items[i]), std::string::npos) << list;
    EXPECT_EQ(Count(list, ", "), c.settled - 1) << list;
    EXPECT_EQ(list.substr(list.find_last_not_of(' ')), ".") << list;
    // The pro formas of this case belong to no other invoice.
    d4close(t);
    ASSERT_EQ(OpenSalesTable(0, 0, 4), 0);
  }
}

// Positions that end too low for the closing block: the page ends with the
// totals and "Następna strona.", and the closing block follows on the next
// page under a one-row title with its page number.
TEST_F(SalesInvoiceTest, AClosingBlockThatDoesNotFitGoesOnToTheNextPage) {
  Doc d;
  d.net = 360;
  d.vat = 82.8;
  d.gross = 442.8;
  long rec = AddInvoice(d);
  for (int i = 1; i <= 36; ++i) AddPos(rec, NetPos("Pozycja " + std::to_string(i), 1, 10, 1, 23));
  GoDoc(rec);
  std::string printed;
  ASSERT_EQ(Print(kSaleFV, &printed), 1);
  std::vector<std::string> pages = Pages(printed);
  ASSERT_EQ(pages.size(), 2u) << printed;
  EXPECT_NE(pages[0].find("Pozycja 36"), std::string::npos);
  std::vector<std::string> first = screentest::Lines(pages[0]);
  while (!first.empty() && first.back().find_first_not_of(' ') == std::string::npos) first.pop_back();
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first.back().substr(first.back().find_first_not_of(' ')), "Następna strona.");
  std::string totals = first[first.size() - 2];
  for (const char* amount : {"RAZEM", "360.00", "82.80", "442.80"})
    EXPECT_NE(totals.find(amount), std::string::npos) << totals;
  EXPECT_EQ(pages[0].find("słownie"), std::string::npos);
  std::vector<std::string> second = screentest::Lines(pages[1]);
  ASSERT_GE(second.size(), 3u);
  EXPECT_NE(second[0].find("FAKTURA nr 1"), std::string::npos) << pages[1];
  EXPECT_NE(second[0].find("str. 02"), std::string::npos) << pages[1];
  EXPECT_EQ(pages[1].find("Pozycja"), std::string::npos);
  EXPECT_NE(LineWith(pages[1], "RAZEM PLN").find("442.80"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("słownie:czterysta czterdzieści dwa złote"), std::string::npos) << pages[1];
}

// A bill by the register option of bills: with VAT at net or gross prices,
// or without VAT on the six-column form, whose values, total and amount to
// pay are the net or the gross of the positions.
TEST_F(SalesInvoiceTest, ABillPrintsByItsPriceModeWithOrWithoutVat) {
  struct Case {
    int mode;
    bool withVat;
    const char* value;  // the position's value
    const char* total;  // "RAZEM:" of the left part
  };
  const Case cases[] = {
      {1, true, "200.00", "246.00"}, {2, true, "246.00", "246.00"},
      {4, false, "200.00", "200.00"}, {5, false, "246.00", "246.00"},
  };
  int number = 0;
  for (const Case& c : cases) {
    RegisterOptions.option51 = c.mode;
    Doc d;
    d.kind = kSaleRA;
    d.number = ++number;
    d.net = 200;
    d.vat = 46;
    d.gross = 246;
    long rec = AddInvoice(d);
    Pos p = NetPos("Usługa", 2, 100, 1, 23);
    AddPos(rec, p, kSaleRA);
    GoDoc(rec);
    std::string printed;
    ASSERT_EQ(Print(kSaleRA, &printed), 0) << c.mode;
    if (c.mode == 4) ExpectGolden("bill_without_vat_net.txt", printed);
    EXPECT_EQ(printed.find("VAT[%]") != std::string::npos, c.withVat) << c.mode << "\n" << printed;
    EXPECT_EQ(printed.find("w tym:") != std::string::npos, c.withVat) << c.mode;
    std::string row = LineWith(printed, "Usługa");
    EXPECT_NE(row.find(c.value), std::string::npos) << c.mode << "\n" << row;
    EXPECT_NE(LineWith(printed, "RAZEM:").find(c.total), std::string::npos) << c.mode << "\n" << printed;
    // What is to pay is the total the bill shows.
    EXPECT_NE(LineWith(printed, "DO ZAPŁATY:").find(c.total), std::string::npos) << c.mode << "\n" << printed;
  }
}

// The price-mode menus of the options "PYTAJ": Esc prints nothing, the
// second item prints at gross prices.
TEST_F(SalesInvoiceTest, ThePriceModeMenuPrintsTheChosenBasisOrNothing) {
  RegisterOptions.option50 = 3;  // invoices and corrections: "3. PYTAJ"
  RegisterOptions.option51 = 6;  // bills: "6. PYTAJ"
  struct Case {
    int kind;
    bool choose;  // the second item, else Esc
    int rc;
  };
  const Case cases[] = {{kSaleFV, false, 0}, {kSaleRA, false, 0}, {kSaleFV, true, 1}, {kSaleRA, true, 0}};
  int number = 0;
  for (const Case& c : cases) {
    Doc d;
    d.kind = c.kind;
    d.number = ++number;
    d.net = 200;
    d.vat = 46;
    d.gross = 246;
    long rec = AddInvoice(d);
    AddPos(rec, NetPos("Usługa", 2, 100, 1, 23), c.kind);
    GoDoc(rec);
    salesprinttest::g_settings = salesprinttest::Settings{};
    uitest::Snapshots().clear();
    uitest::Snap();
    if (c.choose) uitest::Key(kKeyDown);
    uitest::Key(c.choose ? kKeyEnter : kKeyEsc);
    std::string printed;
    EXPECT_EQ(Print(c.kind, &printed), c.rc) << c.kind;
    platform::HeadlessClearScript();
    EXPECT_TRUE(Said("WYBIERZ")) << Screens();
    EXPECT_TRUE(Said(c.kind == kSaleRA ? "3. PARAGON" : "2. OD CEN BRUTTO")) << Screens();
    EXPECT_EQ(salesprinttest::g_settings.dialogs, c.choose ? 1 : 0) << c.kind;
    if (!c.choose) {
      EXPECT_EQ(printed, "") << c.kind;
      continue;
    }
    // At gross prices: the price column shows the gross price and the
    // first value column the gross value.
    std::string row = LineWith(printed, "Usługa");
    EXPECT_NE(row.find("123.00"), std::string::npos) << row;
    EXPECT_NE(row.find("246.00"), std::string::npos) << row;
    EXPECT_NE(printed.find("z podatkiem"), std::string::npos);
  }
}

}  // namespace
